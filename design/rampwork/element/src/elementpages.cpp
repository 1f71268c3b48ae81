// The element pages: what they share (the page curve, the computations
// with and without the start offsets, the drag of a value, the start-point
// button, Enter and the help labels) and the line, arc and clothoid pages.
#include "rampwork/element/aeamdlg.h"

#include "aeamres.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/element/aeamjig.h"
#include "rampwork/ramptools/angles.h"
#include "rampwork/ramptools/elements.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadstore/htmlview.h"
#include "roadstore/superedit.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/cursor.h"
#include "win/msgbox.h"
#include "ui/dialog.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <initializer_list>

namespace rampwork::element {
namespace {

using curvemethod::kAxisLayer;

// The range of the value edits.
constexpr double kLeastValue = 0.0001;
constexpr double kHugeValue = 1e30;
// The decimals the fields show and the computations then use.
constexpr int kShownDecimals = 5;

// Goes through the shown text and back, so a member holds exactly the number its field displays.
// Digits past the fifth decimal therefore do not reach a computation that starts from the fields.
double Rounded(double value) {
    double rounded = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, kShownDecimals), rounded);
    return rounded;
}

// The page owns the message box, which keeps the box in front of it and blocks it until answered.
// Without a page the box has no owner.
void ShowError(CWnd* page, const CString& text) {
    ::MessageBox(page != nullptr ? page->GetSafeHwnd() : nullptr, text.GetString(), L"Tarvel提示",
                 MB_ICONERROR);
}

} // namespace

// ---------------------------------------------------------------------------
// What the pages share

BEGIN_MESSAGE_MAP(CAeamElementPage, CAcUiTabChildDialog)
ON_BN_CLICKED(CAeamElementPage::IDC_PICK_START, &CAeamElementPage::OnPickStart)
ON_CONTROL_RANGE(EN_KILLFOCUS, 206, 215, &CAeamElementPage::OnValueKillFocus)
END_MESSAGE_MAP()

CAeamElementPage::CAeamElementPage() = default;

CAeamElementPage::~CAeamElementPage() = default;

// The base azimuth and start stay as given here while m_curve changes with every edit. Offsets are
// applied to this base, so repeated computations do not add up: a base of 1.0 with a left angle of
// 0.2 gives 1.2 each time, not 1.4 on the second run.
void CAeamElementPage::SetPageCurve(const HhQx::CQxData& curve) {
    m_curve = curve;
    m_baseAzimuth = curve.dAng0;
    m_baseStart = curve.m_spt;
}

// The order counts: SetUpControls puts the loaded icon on the buttons, and RefreshFields ends by
// filling the data window, which must exist by then. The page curve has to be set before, since
// the fields are filled from it.
BOOL CAeamElementPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    {
        // The braces end the scope right after the icon is loaded, so the module's resources are
        // no longer pushed while the controls and the data window are made.
        ResourceScope resources;
        m_icon = LoadIcon(AeamResources(), MAKEINTRESOURCE(IDI_PICK));
    }
    SetUpControls();
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    // The data window appears without taking the focus, so typing stays in the dialog.
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    RefreshFields();
    return TRUE;
}

// The help and data windows belong to the page and go before it. Each handle is tested because the
// window may never have been created or may already be closed; only then is the C++ object
// released.
BOOL CAeamElementPage::DestroyWindow() {
    if (m_help && m_help->GetSafeHwnd() != nullptr) m_help->DestroyWindow();
    m_help.reset();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    return CAcUiTabChildDialog::DestroyWindow();
}

BOOL CAeamElementPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Enter recomputes in a value edit and never closes the dialog.
        CWnd* focus = GetFocus();
        // Only a direct child of the page counts. With the focus anywhere else the id is 0 and no
        // edit is recomputed.
        const int id = focus != nullptr && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
        if (IsValueEdit(id)) RecomputeFromEdit(id);
        // Reports the key as handled in every case; passed on, it would press the dialog's default
        // button, which is OK.
        return TRUE;
    }
    return CAcUiTabChildDialog::PreTranslateMessage(msg);
}

// The message map covers a whole range of ids, so IsValueEdit picks out the edits that drive the
// element. Leaving an edit recomputes even when its text is unchanged.
void CAeamElementPage::OnValueKillFocus(UINT id) {
    if (IsValueEdit(static_cast<int>(id))) RecomputeFromEdit(static_cast<int>(id));
}

// A page that lacks the button is simply skipped. The icon must have been loaded already.
void CAeamElementPage::SetIconOn(int id) {
    if (auto* button = static_cast<CButton*>(GetDlgItem(id))) button->SetIcon(m_icon);
}

void CAeamElementPage::ShowValue(int id, double value) {
    SetDlgItemText(id, DL::ConvertDoubleToString(value, kShownDecimals));
}

// An edit's number by the typed rule; 0 while it holds none.
double CAeamElementPage::ValueOf(int id) const {
    CString text;
    GetDlgItemText(id, text);
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// Does nothing without a live data window, so callers need not check whether its creation
// succeeded.
void CAeamElementPage::ShowData() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
}

// The help window is created on the first click and reused by the later ones.
void CAeamElementPage::ShowHelp(const wchar_t* page) {
    if (!m_help) m_help = std::make_unique<CHtmlViewDlg>();
    m_helpPage = page;
    m_help->ShowDialog(page, this);
}

// Removes the drawn entities but keeps the geometry in m_curve. Clearing the ids makes a second
// call harmless, which matters because a computation may erase first and TakeElement then erases
// again.
void CAeamElementPage::EraseElement() {
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy& element = m_curve.m_qxdyArr[i];
        if (!element.entId.isNull()) KV::Erase(element.entId);
        element.entId = AcDbObjectId();
    }
}

// The layer is made before anything is drawn on it, and the direction arrow comes last, after the
// screen has been cleared.
void CAeamElementPage::Redraw() {
    curvemethod::MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    DL::ClearScreen();
    m_curve.DrawArrow(true);
}

// The single way a rebuilt element replaces the current one. The erase must come before the
// assignment, because the ids of the drawn entities are known only through the old m_curve.
void CAeamElementPage::TakeElement(const HhQx::CQxData& copy) {
    EraseElement();
    m_curve = copy;
    RefreshFields();
    Redraw();
}

// Rebuilds the element from the base start and direction, the offset page and the page's own
// fields. Returns false, with m_curve's geometry unchanged, when the angle offset is refused or
// Build fails; only Build's failure shows a message here.
bool CAeamElementPage::ComputeWithOffsets() {
    ReadFields();
    if (ErasesFirst()) EraseElement();
    double angle = 0;
    bool angleLeft = true;
    if (m_offsetPage != nullptr && !m_offsetPage->GetAngleOffset(angle, angleLeft)) return false;
    // Left adds to the azimuth and right subtracts, as angles grow counterclockwise. Without an
    // offset page the angle stays 0 and the base azimuth is used as it is.
    const double azimuth = angleLeft ? m_baseAzimuth + angle : m_baseAzimuth - angle;
    double distance = 0;
    bool distanceLeft = true;
    // With a base azimuth of 0, a left distance of 5 moves the start 5 along direction π/2,
    // whatever the angle offset. A distance of 0 leaves the start at the base.
    if (m_offsetPage != nullptr) m_offsetPage->GetDistanceOffset(distance, distanceLeft);
    // The sideways shift is across the base direction, not the turned one.
    const AcGePoint3d start =
        m_baseStart + ge::directionAt(m_baseAzimuth + (distanceLeft ? ge::kPi / 2 : -ge::kPi / 2)) * distance;
    // Build works on a copy, so a failure part of the way through cannot leave m_curve half
    // changed.
    HhQx::CQxData copy = m_curve;
    CString error;
    if (!Build(start, azimuth, copy, error)) {
        ShowError(this, error);
        return false;
    }
    TakeElement(copy);
    return true;
}

// Computes first, so the drag starts from the element that the fields and offsets describe, and
// gives up if that fails. The dialog's editor command is opened around the jig to let the user
// work in the drawing, and must be completed on every path after it was begun, whether the drag
// was accepted or not.
void CAeamElementPage::DragValue(double initialValue, int dragMode) {
    if (!ComputeWithOffsets()) return;
    ICDynamicCurveJig jig(m_curve);
    jig.dataWindow = m_dataWindow.get();
    jig.lockMode = DragLock(dragMode);
    if (m_mainDlg != nullptr) m_mainDlg->BeginEditorCommand();
    jig.Run(initialValue, dragMode);
    // A cancelled drag skips this block and keeps the element computed above. On acceptance the
    // old entities are erased while m_curve still holds their ids, and the queue is flushed so
    // that the new drawing appears at once.
    if (jig.accepted) {
        EraseElement();
        m_curve = jig.curve;
        curvemethod::MakeAxisLayer();
        m_curve.Draw(kAxisLayer, false);
        KV::FlushAcadGraphicsQueue();
    }
    RefreshFields();
    ShowData();
    m_curve.DrawArrow(true);
    if (m_mainDlg != nullptr) m_mainDlg->CompleteEditorCommand();
}

// Clears the drawn element and the data window, then ends the dialog with -1. That differs from
// IDOK and IDCANCEL, so the caller can tell the wish for a new start point from a normal close.
void CAeamElementPage::OnPickStart() {
    EraseElement();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    if (m_mainDlg != nullptr) m_mainDlg->EndDialog(-1);
}

// ---------------------------------------------------------------------------
// The line page

BEGIN_MESSAGE_MAP(CAeamLinePage, CAeamElementPage)
ON_BN_CLICKED(CAeamElementPage::IDC_DRAG_END, &CAeamLinePage::OnDragEnd)
ON_BN_CLICKED(CAeamElementPage::IDC_DRAG_LENGTH, &CAeamLinePage::OnDragLength)
ON_CONTROL(STN_CLICKED, CAeamLinePage::IDC_LENGTH_LABEL, &CAeamLinePage::OnLabel)
END_MESSAGE_MAP()

CAeamLinePage::CAeamLinePage() : m_lengthEdit(std::make_unique<CSuperEdit>()) {}

CAeamLinePage::~CAeamLinePage() = default;

// The edits are created in the constructor but can be attached only here, once the dialog's
// windows exist.
void CAeamLinePage::SetUpControls() {
    for (int id : std::initializer_list<int>{IDC_PICK_START, IDC_DRAG_END, IDC_DRAG_LENGTH})
        SetIconOn(id);
    m_lengthEdit->SubclassDlgItem(IDC_LENGTH, this);
    m_lengthEdit->SetInputFloat(200, kLeastValue, kHugeValue, 0, 1, L"");
}

// The azimuth is normalised in the curve itself, not only in the shown value, so later rebuilds
// start from the normalised angle. A curve without elements keeps the last length.
void CAeamLinePage::RefreshFields() {
    m_curve.dAng0 = ramptools::NormalizeAngle(m_curve.dAng0);
    m_dAzimuth = Rounded(m_curve.dAng0);
    if (m_curve.m_qxdyArr.GetSize() > 0) m_dLen = Rounded(m_curve.m_qxdyArr[0].L);
    m_dStartX = Rounded(m_curve.m_spt.x);
    m_dStartY = Rounded(m_curve.m_spt.y);
    m_dEndX = Rounded(m_curve.m_ept.x);
    m_dEndY = Rounded(m_curve.m_ept.y);
    // The members are filled before this test, so a page whose window does not exist yet still has
    // values for Build to use.
    if (GetSafeHwnd() == nullptr) return;
    ShowValue(IDC_VALUE1, m_dAzimuth);
    ShowValue(IDC_START_X, m_dStartX);
    ShowValue(IDC_START_Y, m_dStartY);
    ShowValue(IDC_END_X, m_dEndX);
    ShowValue(IDC_END_Y, m_dEndY);
    ShowValue(IDC_LENGTH, m_dLen);
    ShowData();
}

// Without a window the length from the last RefreshFields stays in force.
void CAeamLinePage::ReadFields() {
    if (GetSafeHwnd() != nullptr) m_dLen = ValueOf(IDC_LENGTH);
}

bool CAeamLinePage::Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) {
    return ramptools::BuildLineElement(start, m_dLen, azimuth, out, error);
}

// Builds from the curve's current start and azimuth, which already contain the offsets; applying
// them again would shift the element twice. A length of 0.0001 or less, and so also text that
// holds no number, is replaced by the previous one: typing 0 over 50 brings 50 back.
void CAeamLinePage::RecomputeFromEdit(int) {
    const double kept = m_dLen;
    ReadFields();
    if (m_dLen <= kLeastValue) {
        m_dLen = kept;
        ShowValue(IDC_LENGTH, m_dLen);
    }
    HhQx::CQxData copy = m_curve;
    CString error;
    if (!ramptools::BuildLineElement(m_curve.m_spt, m_dLen, m_curve.dAng0, copy, error)) {
        ShowError(this, error);
        return;
    }
    TakeElement(copy);
}

// The read comes before the call because m_dLen is passed by value; DragValue's own read would be
// too late to change the jig's starting value.
void CAeamLinePage::OnDragEnd() {
    ReadFields();
    DragValue(m_dLen, 0);
}

void CAeamLinePage::OnDragLength() {
    ReadFields();
    DragValue(m_dLen, 1);
}

void CAeamLinePage::OnLabel() {
    ShowHelp(L"LINELEN.HTML");
}

// ---------------------------------------------------------------------------
// The arc page

BEGIN_MESSAGE_MAP(CAeamArcPage, CAeamElementPage)
ON_BN_CLICKED(CAeamArcPage::IDC_LEFT, &CAeamArcPage::OnTurn)
ON_BN_CLICKED(CAeamArcPage::IDC_RIGHT, &CAeamArcPage::OnTurn)
ON_BN_CLICKED(CAeamArcPage::IDC_LOCK_NONE, &CAeamArcPage::OnLock)
ON_BN_CLICKED(CAeamArcPage::IDC_LOCK_LENGTH, &CAeamArcPage::OnLock)
ON_BN_CLICKED(CAeamArcPage::IDC_LOCK_RADIUS, &CAeamArcPage::OnLock)
ON_BN_CLICKED(CAeamElementPage::IDC_DRAG_END, &CAeamArcPage::OnDragEnd)
ON_BN_CLICKED(CAeamElementPage::IDC_DRAG_LENGTH, &CAeamArcPage::OnDragLength)
ON_BN_CLICKED(CAeamArcPage::IDC_DRAG_RADIUS, &CAeamArcPage::OnDragRadius)
ON_CONTROL(STN_CLICKED, CAeamArcPage::IDC_LENGTH_LABEL, &CAeamArcPage::OnLengthLabel)
ON_CONTROL(STN_CLICKED, CAeamArcPage::IDC_RADIUS_LABEL, &CAeamArcPage::OnRadiusLabel)
END_MESSAGE_MAP()

CAeamArcPage::CAeamArcPage()
    : m_lengthEdit(std::make_unique<CSuperEdit>()), m_radiusEdit(std::make_unique<CSuperEdit>()) {}

CAeamArcPage::~CAeamArcPage() = default;

void CAeamArcPage::SetUpControls() {
    for (int id : std::initializer_list<int>{IDC_PICK_START, IDC_DRAG_END, IDC_DRAG_LENGTH, IDC_DRAG_RADIUS})
        SetIconOn(id);
    m_lengthEdit->SubclassDlgItem(IDC_LENGTH, this);
    m_lengthEdit->SetInputFloat(100, kLeastValue, kHugeValue, 0, 1, L"");
    m_radiusEdit->SubclassDlgItem(IDC_RADIUS, this);
    m_radiusEdit->SetInputFloat(100, kLeastValue, kHugeValue, 0, 1, L"");
    // CheckRadioButton clears the whole id range before it checks one button, so the three lock
    // ids must be consecutive. The lock is taken from m_nLock, so a choice made earlier comes back
    // when the page is created again.
    CheckRadioButton(IDC_LOCK_NONE, IDC_LOCK_RADIUS,
                     m_nLock == 1   ? IDC_LOCK_LENGTH
                     : m_nLock == 2 ? IDC_LOCK_RADIUS
                                    : IDC_LOCK_NONE);
}

void CAeamArcPage::RefreshFields() {
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        m_dRad = Rounded(m_curve.m_qxdyArr[0].R1);
        m_dLen = Rounded(m_curve.m_qxdyArr[0].L);
        // The turn angle of an arc is its length over its radius, in radians: 50 over 200 gives
        // 0.25. A radius of 0 shows 0 instead of dividing.
        m_dDeflection = m_dRad > 0 ? Rounded(m_dLen / m_dRad) : 0;
    }
    m_dStartX = Rounded(m_curve.m_spt.x);
    m_dStartY = Rounded(m_curve.m_spt.y);
    m_dEndX = Rounded(m_curve.m_ept.x);
    m_dEndY = Rounded(m_curve.m_ept.y);
    // The curve stores the turn as a sign, -1 for left, while the page stores 0 for left and 1 for
    // right. Build converts it back, so both places must keep the same mapping.
    m_nTurn = m_curve.k != -1 ? 1 : 0;
    if (GetSafeHwnd() == nullptr) return;
    ShowValue(IDC_VALUE1, m_dDeflection);
    ShowValue(IDC_START_X, m_dStartX);
    ShowValue(IDC_START_Y, m_dStartY);
    ShowValue(IDC_END_X, m_dEndX);
    ShowValue(IDC_END_Y, m_dEndY);
    ShowValue(IDC_LENGTH, m_dLen);
    ShowValue(IDC_RADIUS, m_dRad);
    CheckRadioButton(IDC_LEFT, IDC_RIGHT, m_nTurn == 1 ? IDC_RIGHT : IDC_LEFT);
    ShowData();
}

// Without a window the members keep what RefreshFields put there. The lock is stored as 1 for
// length, 2 for radius and 0 for none, the same numbers SetUpControls turns back into buttons.
void CAeamArcPage::ReadFields() {
    if (GetSafeHwnd() == nullptr) return;
    m_dLen = ValueOf(IDC_LENGTH);
    m_dRad = ValueOf(IDC_RADIUS);
    m_nTurn = IsDlgButtonChecked(IDC_RIGHT) ? 1 : 0;
    m_nLock = IsDlgButtonChecked(IDC_LOCK_LENGTH) ? 1 : IsDlgButtonChecked(IDC_LOCK_RADIUS) ? 2 : 0;
}

// The radius goes before the length in this call; both are doubles, so the compiler would not
// notice them swapped.
bool CAeamArcPage::Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) {
    return ramptools::BuildArcElement(start, m_dRad, m_dLen, azimuth, m_nTurn == 1 ? 1 : -1, out, error);
}

void CAeamArcPage::RecomputeFromEdit(int) {
    ReadFields();
    HhQx::CQxData copy = m_curve;
    CString error;
    // The curve's own turn, not the radio pair's; a refused value keeps the
    // element as it is.
    if (!ramptools::BuildArcElement(m_curve.m_spt, m_dRad, m_dLen, m_curve.dAng0, m_curve.k, copy, error))
        return;
    TakeElement(copy);
}

// Takes the path through Build, which uses the turn just read from the radio buttons.
// RecomputeFromEdit would keep the curve's old turn and the click would have no effect.
void CAeamArcPage::OnTurn() {
    ComputeWithOffsets();
}

// Only stores the choice; the element itself does not change until the next edit or drag.
void CAeamArcPage::OnLock() {
    ReadFields();
}

void CAeamArcPage::OnDragEnd() {
    ReadFields();
    DragValue(m_dLen, 2);
}

void CAeamArcPage::OnDragLength() {
    ReadFields();
    DragValue(m_dLen, 3);
}

// The radius drag starts from the radius, unlike the other two drags of this page, which start
// from the length.
void CAeamArcPage::OnDragRadius() {
    ReadFields();
    DragValue(m_dRad, 4);
}

void CAeamArcPage::OnLengthLabel() {
    ShowHelp(L"LEN.HTML");
}

void CAeamArcPage::OnRadiusLabel() {
    ShowHelp(L"R.HTML");
}

// ---------------------------------------------------------------------------
// The clothoid page

BEGIN_MESSAGE_MAP(CAeamClothoidPage, CAeamElementPage)
ON_BN_CLICKED(CAeamClothoidPage::IDC_LEFT, &CAeamClothoidPage::OnTurn)
ON_BN_CLICKED(CAeamClothoidPage::IDC_RIGHT, &CAeamClothoidPage::OnTurn)
ON_BN_CLICKED(CAeamClothoidPage::IDC_LOCK_NONE, &CAeamClothoidPage::OnLock)
ON_BN_CLICKED(CAeamClothoidPage::IDC_LOCK_LENGTH, &CAeamClothoidPage::OnLock)
ON_BN_CLICKED(CAeamClothoidPage::IDC_LOCK_A, &CAeamClothoidPage::OnLock)
ON_BN_CLICKED(CAeamClothoidPage::IDC_LOCK_END_RADIUS, &CAeamClothoidPage::OnLock)
ON_BN_CLICKED(CAeamElementPage::IDC_DRAG_LENGTH, &CAeamClothoidPage::OnDragLength)
ON_BN_CLICKED(CAeamClothoidPage::IDC_DRAG_END_RADIUS, &CAeamClothoidPage::OnDragEndRadius)
ON_BN_CLICKED(CAeamClothoidPage::IDC_DRAG_A, &CAeamClothoidPage::OnDragA)
ON_CONTROL(STN_CLICKED, CAeamClothoidPage::IDC_A_LABEL, &CAeamClothoidPage::OnALabel)
ON_CONTROL(STN_CLICKED, CAeamClothoidPage::IDC_LENGTH_LABEL, &CAeamClothoidPage::OnLengthLabel)
END_MESSAGE_MAP()

CAeamClothoidPage::CAeamClothoidPage()
    : m_lengthEdit(std::make_unique<CSuperEdit>()), m_aEdit(std::make_unique<CSuperEdit>()),
      m_endRadiusEdit(std::make_unique<CSuperEdit>()) {}

CAeamClothoidPage::~CAeamClothoidPage() = default;

void CAeamClothoidPage::SetUpControls() {
    for (int id : std::initializer_list<int>{IDC_PICK_START, IDC_DRAG_END, IDC_DRAG_LENGTH, IDC_DRAG_A,
                                             IDC_DRAG_END_RADIUS})
        SetIconOn(id);
    // The end point is not dragged on this page.
    if (CWnd* endButton = GetDlgItem(IDC_DRAG_END)) endButton->ShowWindow(SW_HIDE);
    const struct {
        CSuperEdit* edit;
        int id;
    } kEdits[] = {
        {m_lengthEdit.get(), IDC_LENGTH}, {m_aEdit.get(), IDC_A}, {m_endRadiusEdit.get(), IDC_END_RADIUS}};
    for (const auto& e : kEdits) {
        e.edit->SubclassDlgItem(e.id, this);
        e.edit->SetInputFloat(100, kLeastValue, kHugeValue, 0, 1, L"");
    }
    // As on the arc page, the four lock ids must be consecutive, from no lock to end radius.
    CheckRadioButton(IDC_LOCK_NONE, IDC_LOCK_END_RADIUS,
                     m_nLock == 1   ? IDC_LOCK_LENGTH
                     : m_nLock == 2 ? IDC_LOCK_A
                     : m_nLock == 3 ? IDC_LOCK_END_RADIUS
                                    : IDC_LOCK_NONE);
    // Runs after the lock buttons are set, so that the page opens with the locked field already
    // disabled.
    EnableByLock();
}

// Goes through all three rows each time, so changing the lock also enables the field that was
// locked before. With lock 0 no row matches and everything is enabled.
void CAeamClothoidPage::EnableByLock() {
    const struct {
        int lock;
        int edit, button;
    } kLocked[] = {
        {1, IDC_LENGTH, IDC_DRAG_LENGTH}, {2, IDC_A, IDC_DRAG_A}, {3, IDC_END_RADIUS, IDC_DRAG_END_RADIUS}};
    for (const auto& row : kLocked)
        for (int id : std::initializer_list<int>{row.edit, row.button})
            if (CWnd* item = GetDlgItem(id)) item->EnableWindow(m_nLock == row.lock ? FALSE : TRUE);
}

void CAeamClothoidPage::RefreshFields() {
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        const HhQx::CQxdy& element = m_curve.m_qxdyArr[0];
        m_dStartRad = Rounded(element.R1);
        m_dEndRad = Rounded(element.R2);
        m_dLen = Rounded(element.L);
        m_dA = Rounded(element.A);
        // The turn angle is computed from the element's full values and rounded once, rather than
        // from members that are already rounded.
        m_dDeflection = Rounded(HhQx::GetSpiralTurnAng(element.A, element.R1, element.R2));
    }
    m_dStartX = Rounded(m_curve.m_spt.x);
    m_dStartY = Rounded(m_curve.m_spt.y);
    m_dEndX = Rounded(m_curve.m_ept.x);
    m_dEndY = Rounded(m_curve.m_ept.y);
    m_nTurn = m_curve.k != -1 ? 1 : 0;
    if (GetSafeHwnd() == nullptr) return;
    ShowValue(IDC_VALUE1, m_dDeflection);
    ShowValue(IDC_START_X, m_dStartX);
    ShowValue(IDC_START_Y, m_dStartY);
    ShowValue(IDC_END_X, m_dEndX);
    ShowValue(IDC_END_Y, m_dEndY);
    ShowValue(IDC_LENGTH, m_dLen);
    ShowValue(IDC_A, m_dA);
    ShowValue(IDC_END_RADIUS, m_dEndRad);
    // The word is for reading only: the field cannot be edited and ReadFields leaves the start
    // radius alone, so this text is never parsed as a number.
    if (HhQx::IsInfinite(m_dStartRad))
        SetDlgItemText(IDC_START_RADIUS, L"无穷大");
    else
        ShowValue(IDC_START_RADIUS, m_dStartRad);
    CheckRadioButton(IDC_LEFT, IDC_RIGHT, m_nTurn == 1 ? IDC_RIGHT : IDC_LEFT);
    ShowData();
}

// The start radius is missing on purpose from what is read; it comes from the curve through
// RefreshFields.
void CAeamClothoidPage::ReadFields() {
    if (GetSafeHwnd() == nullptr) return;
    m_dLen = ValueOf(IDC_LENGTH);
    m_dA = ValueOf(IDC_A);
    m_dEndRad = ValueOf(IDC_END_RADIUS);
    m_nTurn = IsDlgButtonChecked(IDC_RIGHT) ? 1 : 0;
    m_nLock = IsDlgButtonChecked(IDC_LOCK_LENGTH)       ? 1
              : IsDlgButtonChecked(IDC_LOCK_A)          ? 2
              : IsDlgButtonChecked(IDC_LOCK_END_RADIUS) ? 3
                                                        : 0;
}

// Driven by the length, so A follows from the radii and the length. From an infinite start radius,
// an end radius of 200 and a length of 50 give A = 100, as A² = R · L.
bool CAeamClothoidPage::Build(const AcGePoint3d& start, double azimuth, HhQx::CQxData& out, CString& error) {
    return ramptools::BuildSpiralElement(start, azimuth, m_nTurn == 1 ? 1 : -1, m_dStartRad, m_dEndRad,
                                         m_dLen, HhQx::Length, out, error);
}

// The edited field and the lock together decide which value gives way. Start, azimuth, turn and
// start radius come from the curve, at full precision and with the offsets already in them, not
// from the rounded fields.
void CAeamClothoidPage::RecomputeFromEdit(int id) {
    ReadFields();
    const double Rs = m_curve.m_qxdyArr.GetSize() > 0 ? m_curve.m_qxdyArr[0].R1 : m_dStartRad;
    const double currentEnd = m_curve.m_qxdyArr.GetSize() > 0 ? m_curve.m_qxdyArr[0].R2 : m_dEndRad;
    const AcGePoint3d start = m_curve.m_spt;
    const double azimuth = m_curve.dAng0;
    const int turn = m_curve.k;
    HhQx::CQxData copy = m_curve;
    CString error;
    bool built = false;
    if (id == IDC_A) {
        // With the length locked, a new A must change the end radius: from an infinite start, A =
        // 100 and a length of 50 need 200. Under the other locks the end radius stays and the
        // length follows from A.
        if (m_nLock == 1) m_dEndRad = ramptools::SpiralEndRadius(m_dA, Rs, m_dLen, currentEnd);
        built = ramptools::BuildSpiralElement(start, azimuth, turn, Rs, m_dEndRad, m_dA, HhQx::Parameter,
                                              copy, error);
    } else if (id == IDC_LENGTH) {
        // With A locked, the end radius gives way: from an infinite start, A = 100 and a length of
        // 80 lead to 125. Otherwise the end radius stays and A follows from the length.
        if (m_nLock == 2) m_dEndRad = ramptools::SpiralEndRadius(m_dA, Rs, m_dLen, currentEnd);
        built = ramptools::BuildSpiralElement(start, azimuth, turn, Rs, m_dEndRad, m_dLen, HhQx::Length, copy,
                                              error);
    } else if (id == IDC_END_RADIUS) {
        // The curve's own length avoids the rounding of the field. With A = 100 locked and an
        // infinite start, changing the end radius from 200 to 250 shortens the length from 50 to
        // 40; without that lock the length stays 50 and A becomes about 111.8.
        const double length = m_curve.m_qxdyArr.GetSize() > 0 ? m_curve.m_qxdyArr[0].L : m_dLen;
        built = m_nLock == 2 ? ramptools::BuildSpiralElement(start, azimuth, turn, Rs, m_dEndRad, m_dA,
                                                             HhQx::Parameter, copy, error)
                             : ramptools::BuildSpiralElement(start, azimuth, turn, Rs, m_dEndRad, length,
                                                             HhQx::Length, copy, error);
    }
    // A refused value keeps the element as it is, without a message.
    if (built) TakeElement(copy);
}

// Goes through Build for the same reason as on the arc page: only that path uses the turn from the
// radio buttons.
void CAeamClothoidPage::OnTurn() {
    ComputeWithOffsets();
}

// The read must come first, because EnableByLock works from m_nLock and would otherwise apply the
// previous lock.
void CAeamClothoidPage::OnLock() {
    ReadFields();
    EnableByLock();
}

// The drag modes are numbered across the pages: 0 and 1 for the line, 2 to 4 for the arc, 6 to 8
// here. A new drag needs a number that none of the pages uses.
void CAeamClothoidPage::OnDragLength() {
    ReadFields();
    DragValue(m_dLen, 6);
}

void CAeamClothoidPage::OnDragEndRadius() {
    ReadFields();
    DragValue(m_dLen, 7);
}

void CAeamClothoidPage::OnDragA() {
    ReadFields();
    DragValue(m_dLen, 8);
}

void CAeamClothoidPage::OnALabel() {
    ShowHelp(L"A.HTM");
}

// Opens a different help page from the length label of the arc page, although both labels read
// "L:".
void CAeamClothoidPage::OnLengthLabel() {
    ShowHelp(L"LS.HTML");
}

} // namespace rampwork::element
