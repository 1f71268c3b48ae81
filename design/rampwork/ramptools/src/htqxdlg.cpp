/*
 * Runs the dialog that designs a switchback, a spiral, an arc and a spiral turning more than a
 * half circle between two guide lines. Text members mirror the edit boxes: handlers read the
 * controls, recompute the dependent value and write them back, with m_filling muting the
 * notifications this causes. ApplyValues turns the texts into a checked curve in m_curve, which
 * the refresh, drag and OK paths need before they erase the old pieces and draw new ones. SetInput
 * has to run before the dialog opens. OK alone fits the guide lines and stores the curve's data;
 * cancel erases the drawn pieces.
 */
#include "rampwork/ramptools/htqxdlg.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/bitmaps.h"
#include "rampwork/curvemethod/values.h"
#include "rampwork/ramptools/switchback.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/standards/plancheck.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/msgbox.h"

#include <cmath>
#include <exception>

namespace rampwork::ramptools {

namespace {

using platform::dialogstyle::kChild;
using HD = CHtqxDlg;
using curvemethod::CutDecimals;
using curvemethod::kAxisLayer;

// The host files the dialog's remembered settings under this name, so a new name loses them.
constexpr const wchar_t* kHtqxDialogName = L"VUZ:CHtqxDlg";
constexpr const wchar_t* kHtqxCaption = L"Tarvel提示";
// Both the display of an infinite radius and the word RadiusOf recognises, so the two stay in step
// through this one constant.
constexpr const wchar_t* kHtqxInfinite = L"无穷大";
constexpr const wchar_t* kHtqxRoadInfoApp = L"VORLZYXX";
// How far the turning of the spirals may pass the curve's turning before the
// values give no switchback.
constexpr double kHtqxTurnTol = 0.00001;
// Points of the drawn pieces that count as one while the curve is walked.
constexpr double kHtqxWalkPointTol = 0.002;
// An end of a guide line this close to the tangent point is at it.
constexpr double kHtqxAtPoint = road::kSamePoint;

// The index into this list is what the dialog remembers between sessions, and the drag reads the
// shown text as a number. Reordering the entries changes the meaning of a stored index.
const wchar_t* const kHtqxSteps[] = {L"0.001", L"0.01", L"0.1", L"1", L"10", L"100"};

// A plan of the switchback between its two guide lines.
std::vector<BYTE> HtqxPicture() {
    constexpr int w = 160, h = 100;
    return curvemethod::BitmapBytes(w, h, [](int x, int y) -> std::uint32_t {
        // Both lines start from (20, 85): one runs along row 85, the other moves two pixels across
        // per row and is at x = 80 in row 55. The circle of radius 28 about (110, 55) is left out
        // up to x = 90, which opens it towards the lines.
        const bool line1 = y == 85 && x > 20 && x < 90;
        const bool line2 = std::abs((x - 20) - (85 - y) * 2) < 1 && y > 50 && x < 90;
        const double dx = x - 110.0, dy = y - 55.0;
        const bool turn = std::fabs(std::sqrt(dx * dx + dy * dy) - 28) < 1 && x > 90;
        if (line1 || line2) return 0x000000;
        return turn ? 0xC02020 : 0xFFFFFF;
    });
}

platform::DialogControlTemplate HtqxEdit(UINT id, int x, int y, bool readOnly = false) {
    return {id, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | (readOnly ? ES_READONLY : 0),
            {static_cast<short>(x), static_cast<short>(y), 60, 12}};
}
// SS_NOTIFY makes the static text report clicks, which OnLabel depends on. The text sits 2 units
// lower than the given y, which centres its 8 units on the 12 of the edit box beside it.
platform::DialogControlTemplate HtqxLabel(UINT id, const wchar_t* text, int x, int y) {
    return {id, L"Static", text, kChild | SS_LEFT | SS_NOTIFY, {static_cast<short>(x), static_cast<short>(y + 2), 22, 8}};
}
platform::DialogControlTemplate HtqxDragButton(UINT id, int x, int y) {
    return {id, L"Button", L"", kChild | BS_PUSHBUTTON | WS_TABSTOP, {static_cast<short>(x), static_cast<short>(y), 12, 12}};
}

// Rs, Re, T1 and T2 are read-only boxes: the radii come with the curve and the tangent lengths are
// results. The controls with id -1 are not addressed by the code.
const platform::ResourceRegistration kHtqxResources({
    .dialogs = {{.id = HD::IDD,
                 .caption = L"回头曲线设计",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 330, 200},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{HD::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {7, 7, 110, 80}},
                              HtqxLabel(HD::IDC_LABEL_R, L"R:", 125, 8),
                              HtqxEdit(HD::IDC_R, 150, 8),
                              HtqxDragButton(HD::IDC_R_DRAG, 214, 8),
                              HtqxLabel(static_cast<UINT>(-1), L"Rs:", 125, 24),
                              HtqxEdit(HD::IDC_RS, 150, 24, true),
                              HtqxLabel(static_cast<UINT>(-1), L"Re:", 230, 24),
                              HtqxEdit(HD::IDC_RE, 255, 24, true),
                              HtqxLabel(HD::IDC_LABEL_A1, L"A1:", 125, 40),
                              HtqxEdit(HD::IDC_A1, 150, 40),
                              HtqxDragButton(HD::IDC_A1_DRAG, 214, 40),
                              HtqxLabel(HD::IDC_LABEL_A2, L"A2:", 230, 40),
                              HtqxEdit(HD::IDC_A2, 255, 40),
                              HtqxDragButton(HD::IDC_A2_DRAG, 318, 40),
                              HtqxLabel(HD::IDC_LABEL_LS1, L"Ls1:", 125, 56),
                              HtqxEdit(HD::IDC_LS1, 150, 56),
                              HtqxDragButton(HD::IDC_LS1_DRAG, 214, 56),
                              HtqxLabel(HD::IDC_LABEL_LS2, L"Ls2:", 230, 56),
                              HtqxEdit(HD::IDC_LS2, 255, 56),
                              HtqxDragButton(HD::IDC_LS2_DRAG, 318, 56),
                              HtqxLabel(static_cast<UINT>(-1), L"T1:", 125, 72),
                              HtqxEdit(HD::IDC_T1, 150, 72, true),
                              HtqxDragButton(HD::IDC_T1_DRAG, 214, 72),
                              HtqxLabel(static_cast<UINT>(-1), L"T2:", 230, 72),
                              HtqxEdit(HD::IDC_T2, 255, 72, true),
                              HtqxDragButton(HD::IDC_T2_DRAG, 318, 72),
                              {HD::IDC_SYMMETRIC, L"Button", L"对 称", kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {7, 94, 40, 10}},
                              {static_cast<UINT>(-1), L"Static", L"缓和段:", kChild | SS_LEFT, {55, 95, 30, 8}},
                              {HD::IDC_CONTROL, L"ComboBox", L"", kChild | CBS_DROPDOWNLIST | WS_TABSTOP, {88, 93, 40, 60}},
                              {HD::IDC_STEP_ON, L"Button", L"步长:", kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {140, 94, 35, 10}},
                              {HD::IDC_STEP, L"ComboBox", L"", kChild | CBS_DROPDOWNLIST | WS_TABSTOP, {178, 93, 50, 80}},
                              {HD::IDC_LOCK_LS, L"Button", L"锁定缓和曲线长度", kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {7, 110, 90, 10}},
                              {HD::IDC_ADJUST_VIEW, L"Button", L"调整视区", kChild | BS_PUSHBUTTON | WS_TABSTOP,
                               {7, 176, 55, 14}},
                              {HD::IDC_REFRESH, L"Button", L"刷新图形", kChild | BS_PUSHBUTTON | WS_TABSTOP,
                               {67, 176, 55, 14}},
                              {IDOK, L"Button", L"确定", kChild | BS_PUSHBUTTON | WS_TABSTOP, {200, 176, 55, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | BS_PUSHBUTTON | WS_TABSTOP,
                               {265, 176, 55, 14}}}}},
    .binaries = {{.type = RT_BITMAP, .name = HD::IDB_PICTURE, .bytes = HtqxPicture()}},
});

// Values pass through the dialog as text of three decimals and are read back from it, so this
// rounding reaches the curve: an A of 63.24555 is designed as 63.246.
CString HtqxThree(double value) {
    return DL::ConvertDoubleToString(value, 3);
}

CString HtqxRadiusText(double radius) {
    return HhQx::IsInfinite(radius) ? CString(kHtqxInfinite) : HtqxThree(radius);
}

// A number of the dialog's texts by the typed rule; 0 for none.
double HtqxNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The length of a clothoid of parameter A between the radii (0 without one).
double HtqxSpiralLength(double A, double Ra, double Rb) {
    return HhQx::GetSpiralPara(A, Ra, Rb, HhQx::Parameter);
}

// The shift p and tangent offset q of a spiral element, its radii exchanged
// when asked.
void HtqxShiftOf(HhQx::CQxdy element, bool exchange, double& p, double& q) {
    if (exchange) std::swap(element.R1, element.R2);
    double a = 0, chord = 0, t1 = 0, t2 = 0;
    p = q = 0;
    element.CalcCurve(a, chord, t1, t2, q, p);
}

// Whether the entity opens for write (the host refuses one on a locked layer).
bool HtqxWritable(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    entity->close();
    return true;
}

} // namespace

// OnLabel receives clicks only from ids between IDC_LABEL_R and IDC_LABEL_A1, so the id of a label
// with help has to lie in that range.
BEGIN_MESSAGE_MAP(CHtqxDlg, CAcUiDialog)
ON_BN_CLICKED(CHtqxDlg::IDC_R_DRAG, &CHtqxDlg::OnDragR)
ON_BN_CLICKED(CHtqxDlg::IDC_A1_DRAG, &CHtqxDlg::OnDragA1)
ON_BN_CLICKED(CHtqxDlg::IDC_A2_DRAG, &CHtqxDlg::OnDragA2)
ON_BN_CLICKED(CHtqxDlg::IDC_LS1_DRAG, &CHtqxDlg::OnDragLs1)
ON_BN_CLICKED(CHtqxDlg::IDC_LS2_DRAG, &CHtqxDlg::OnDragLs2)
ON_BN_CLICKED(CHtqxDlg::IDC_T1_DRAG, &CHtqxDlg::OnDragT1)
ON_BN_CLICKED(CHtqxDlg::IDC_T2_DRAG, &CHtqxDlg::OnDragT2)
ON_BN_CLICKED(CHtqxDlg::IDC_SYMMETRIC, &CHtqxDlg::OnSymmetric)
ON_CBN_SELCHANGE(CHtqxDlg::IDC_CONTROL, &CHtqxDlg::OnControl)
ON_BN_CLICKED(CHtqxDlg::IDC_STEP_ON, &CHtqxDlg::OnStepOn)
ON_BN_CLICKED(CHtqxDlg::IDC_LOCK_LS, &CHtqxDlg::OnLockLs)
ON_BN_CLICKED(CHtqxDlg::IDC_REFRESH, &CHtqxDlg::OnRefresh)
ON_BN_CLICKED(CHtqxDlg::IDC_ADJUST_VIEW, &CHtqxDlg::OnAdjustView)
ON_EN_CHANGE(CHtqxDlg::IDC_R, &CHtqxDlg::OnRChanged)
ON_EN_CHANGE(CHtqxDlg::IDC_A1, &CHtqxDlg::OnA1Changed)
ON_EN_CHANGE(CHtqxDlg::IDC_LS1, &CHtqxDlg::OnLs1Changed)
ON_EN_CHANGE(CHtqxDlg::IDC_RS, &CHtqxDlg::OnRsChanged)
ON_EN_CHANGE(CHtqxDlg::IDC_RE, &CHtqxDlg::OnReChanged)
ON_EN_CHANGE(CHtqxDlg::IDC_A2, &CHtqxDlg::OnA2Changed)
ON_EN_CHANGE(CHtqxDlg::IDC_LS2, &CHtqxDlg::OnLs2Changed)
ON_CONTROL_RANGE(STN_CLICKED, CHtqxDlg::IDC_LABEL_R, CHtqxDlg::IDC_LABEL_A1, &CHtqxDlg::OnLabel)
END_MESSAGE_MAP()

CHtqxDlg::CHtqxDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here because deleting the data window through its unique_ptr needs the complete
// CShowCurveDataDlg type.
CHtqxDlg::~CHtqxDlg() = default;

// Fills the members the dialog opens with. For a curve that is already drawn, OnInitDialog may
// replace the road name, grade and speed with those stored on its first piece.
void CHtqxDlg::SetInput(const SwitchbackHandOver& handOver) {
    m_curve = handOver.curve;
    m_initial = handOver.initial;
    m_line1 = handOver.line1;
    m_line2 = handOver.line2;
    m_dT1 = handOver.T1;
    m_dT2 = handOver.T2;
    m_bSymmetric = handOver.symmetric ? TRUE : FALSE;
    m_roadName = handOver.roadName;
    m_grade = handOver.grade;
    m_speed = handOver.speed;
    m_liveCheck = handOver.liveCheck;
}

// The counterpart of HtqxRadiusText: the word for infinite becomes kInfiniteRadius again, other
// text is read as a number, 0 if there is none.
double CHtqxDlg::RadiusOf(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed == kHtqxInfinite) return HhQx::kInfiniteRadius;
    return HtqxNumber(trimmed);
}

void CHtqxDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_R, m_editR);
    DDX_Control(dx, IDC_A1, m_editA1);
    DDX_Control(dx, IDC_A2, m_editA2);
    DDX_Control(dx, IDC_LS1, m_editLs1);
    DDX_Control(dx, IDC_LS2, m_editLs2);
}

// Handlers call this before they compute, because WriteControls later puts the members back into
// the boxes and would overwrite fresh input with old text. Without a window the members keep their
// values. T1 and T2 are not read, as they are results.
void CHtqxDlg::ReadControls() {
    if (GetSafeHwnd() == nullptr) return;
    GetDlgItemText(IDC_R, m_strR);
    GetDlgItemText(IDC_RS, m_strRs);
    GetDlgItemText(IDC_RE, m_strRe);
    GetDlgItemText(IDC_A1, m_strA1);
    GetDlgItemText(IDC_A2, m_strA2);
    GetDlgItemText(IDC_LS1, m_strLs1);
    GetDlgItemText(IDC_LS2, m_strLs2);
    m_bSymmetric = IsDlgButtonChecked(IDC_SYMMETRIC) ? TRUE : FALSE;
    m_bBuChang = IsDlgButtonChecked(IDC_STEP_ON) ? TRUE : FALSE;
    m_bLockLs = IsDlgButtonChecked(IDC_LOCK_LS) ? TRUE : FALSE;
    const int control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the last valid choice then stays.
    if (control >= 0) m_nSpiralControl = control;
    const int step = static_cast<CComboBox*>(GetDlgItem(IDC_STEP))->GetCurSel();
    if (step >= 0) m_nBuChang = step;
}

// The controls filled from the members; the text-changed notifications this
// raises are the dialog's own and run no handler.
void CHtqxDlg::WriteControls() {
    if (GetSafeHwnd() == nullptr) return;
    // An edit box sends its change notification from within SetDlgItemText, so a flag held for the
    // length of this method catches them. Leaving the method before the flag is cleared would
    // silence the handlers for good.
    m_filling = true;
    SetDlgItemText(IDC_R, m_strR);
    SetDlgItemText(IDC_RS, m_strRs);
    SetDlgItemText(IDC_RE, m_strRe);
    SetDlgItemText(IDC_A1, m_strA1);
    SetDlgItemText(IDC_A2, m_strA2);
    SetDlgItemText(IDC_LS1, m_strLs1);
    SetDlgItemText(IDC_LS2, m_strLs2);
    SetDlgItemText(IDC_T1, HtqxThree(m_dT1));
    SetDlgItemText(IDC_T2, HtqxThree(m_dT2));
    CheckDlgButton(IDC_SYMMETRIC, m_bSymmetric ? 1 : 0);
    CheckDlgButton(IDC_STEP_ON, m_bBuChang ? 1 : 0);
    CheckDlgButton(IDC_LOCK_LS, m_bLockLs ? 1 : 0);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_nSpiralControl);
    static_cast<CComboBox*>(GetDlgItem(IDC_STEP))->SetCurSel(m_nBuChang);
    m_filling = false;
}

BOOL CHtqxDlg::OnInitDialog() {
    // The name has to be set before the base class initialises, since the host's saved dialog data
    // is looked up by it.
    SetDialogName(kHtqxDialogName);
    CAcUiDialog::OnInitDialog();
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_editR.SetInputFloat(100, 0.001, 1000000, 0, 1, nullptr);
    for (CSuperEdit* edit : {&m_editA1, &m_editA2, &m_editLs1, &m_editLs2})
        edit->SetInputFloat(0, 0, 1000000, 0, 1, nullptr);
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    control->AddString(L"A");
    control->AddString(L"Ls");
    auto* steps = static_cast<CComboBox*>(GetDlgItem(IDC_STEP));
    for (const wchar_t* step : kHtqxSteps)
        steps->AddString(step);
    DWORD stored = 0;
    if (GetDialogData(L"m_bLockLs", stored)) m_bLockLs = stored == 1 ? TRUE : FALSE;
    // The stored index may not fit the list, so it is checked against the list's size; otherwise
    // the member's present value stays.
    if (GetDialogData(L"m_nBuChang", stored) && stored < std::size(kHtqxSteps)) m_nBuChang = static_cast<int>(stored);
    if (GetDialogData(L"m_bBuChang", stored)) m_bBuChang = stored == 1 ? TRUE : FALSE;
    GetDlgItem(IDC_STEP)->EnableWindow(m_bBuChang);
    if (CBitmap bitmap; bitmap.LoadBitmap(IDB_PICTURE))
        if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))) picture->SetBitmap(bitmap);
    // Puts the remembered options into the check boxes and lists. The value boxes are filled with
    // the curve's numbers only by ShowCurveValues below.
    WriteControls();
    UpdateControlStates();
    ShowCurveValues();
    if (m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    m_tips.Create(this, {{IDC_LOCK_LS, L"该选项仅用于拖动或直接修改圆曲线半径R时锁定缓和曲线长度，拖动或修改其他参数时该选项不起作用。"},
                         {IDC_REFRESH, curvemethod::kRefreshTip}});
    // A first piece that has an entity id was drawn earlier, and the road data stored with it
    // takes precedence over what SetInput brought. The group codes are those of extended data:
    // 1070 an integer, 1040 a real, 1000 a string.
    if (m_curve.m_qxdyArr.GetSize() > 0 && !m_curve.m_qxdyArr[0].entId.isNull()) {
        const AcDbObjectId first = m_curve.m_qxdyArr[0].entId;
        KV::EntGetData(first, 1070, m_grade, kHtqxRoadInfoApp);
        double speed = 0;
        if (KV::EntGetData(first, 1040, speed, kHtqxRoadInfoApp)) m_speed = static_cast<int>(speed);
        KV::EntGetData(first, 1000, m_roadName, kHtqxRoadInfoApp);
        m_fourth = 0;
    }
    // Until here the change handlers return at once, so filling the boxes during the set-up
    // recomputes nothing.
    m_opened = true;
    return TRUE;
}

// Brings the enabled state of the controls in line with the symmetry and the choice between A and
// Ls. It works from the members, so callers read the controls first. With symmetry on, the second
// side is greyed out and its texts are overwritten with those of the first.
void CHtqxDlg::UpdateControlStates() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    if (m_bSymmetric) {
        for (int id : {IDC_T2_DRAG, IDC_T2, IDC_RE, IDC_LS2_DRAG, IDC_LS2, IDC_A2_DRAG, IDC_A2})
            enable(id, false);
        m_strRe = m_strRs;
        m_strA2 = m_strA1;
        m_strLs2 = m_strLs1;
        m_dT2 = m_dT1;
        WriteControls();
    } else {
        for (int id : {IDC_T2_DRAG, IDC_T2, IDC_RE, IDC_LS2_DRAG, IDC_A2_DRAG})
            enable(id, true);
    }
    // The list holds A first and Ls second. Only the chosen one can be edited, because the other
    // follows from it and the radii.
    const bool byA = m_nSpiralControl == 0;
    enable(IDC_A1_DRAG, byA);
    enable(IDC_A1, byA);
    enable(IDC_LS1_DRAG, !byA);
    enable(IDC_LS1, !byA);
    // In the symmetric case the second side must stay disabled as set above, so only the first
    // side is switched there.
    if (!m_bSymmetric) {
        enable(IDC_A2_DRAG, byA);
        enable(IDC_A2, byA);
        enable(IDC_LS2_DRAG, !byA);
        enable(IDC_LS2, !byA);
    }
}

void CHtqxDlg::ShowCurveValues() {
    // The rows below rely on the order spiral, arc, spiral; a curve with fewer elements leaves the
    // boxes as they are.
    if (m_curve.m_qxdyArr.GetSize() < 3) return;
    const HhQx::CQxdy& first = m_curve.m_qxdyArr[0];
    const HhQx::CQxdy& arc = m_curve.m_qxdyArr[1];
    const HhQx::CQxdy& last = m_curve.m_qxdyArr[2];
    m_strR = HtqxThree(arc.R1);
    // The outer radii are the start radius of the first spiral and the end radius of the last;
    // their inner ones equal R.
    m_strRs = HtqxRadiusText(first.R1);
    m_strRe = HtqxRadiusText(last.R2);
    m_strA1 = HtqxThree(first.A);
    m_strLs1 = HtqxThree(first.L);
    m_strA2 = HtqxThree(last.A);
    m_strLs2 = HtqxThree(last.L);
    WriteControls();
}

void CHtqxDlg::Message(const wchar_t* text) {
    ::MessageBox(GetSafeHwnd(), text, kHtqxCaption, MB_ICONINFORMATION);
}

// Checks that the values give a switchback, then places the curve on the first guide line. The
// total turning alpha is fixed by the guide lines, and the spirals may not use more than that. On
// success it sets the start and end of work and the shown T1 and T2; on failure it shows a message
// and changes none of them. The elements of work must already carry their radii, A and L.
bool CHtqxDlg::CheckAndComputeTangents(HhQx::CQxData& work) {
    const bool byA = m_nSpiralControl == 0;
    const double R = HtqxNumber(m_strR), Rs = RadiusOf(m_strRs), Re = RadiusOf(m_strRe);
    const double beta1 = HhQx::GetSpiralTurnAng(HtqxNumber(m_strA1), Rs, R);
    const double beta2 = HhQx::GetSpiralTurnAng(HtqxNumber(m_strA2), R, Re);
    const double alpha = work.dTurnAng1;
    const wchar_t* both = byA ? L"圆曲线半径R或者缓和曲线参数A1、A2不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。"
                              : L"圆曲线半径R或者缓和曲线长度Ls1、Ls2不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。";
    // A single spiral has to stay below the whole turning by the tolerance; this and the next test
    // name the side at fault before the sum is checked.
    if (beta1 - alpha > -kHtqxTurnTol) {
        Message(byA ? L"圆曲线半径R或者缓和曲线参数A1不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。"
                    : L"圆曲线半径R或者缓和曲线长度Ls1不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。");
        return false;
    }
    if (beta2 - alpha > -kHtqxTurnTol) {
        Message(byA ? L"圆曲线半径R或者缓和曲线参数A2不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。"
                    : L"圆曲线半径R或者缓和曲线长度Ls2不合适，无法设计回头曲线。\n\n请修改其中一个参数的数值。");
        return false;
    }
    // The sum may reach alpha, even pass it by the tolerance. The arc's length is then zero or
    // minutely negative, and OnOK drops such a piece.
    if (beta1 + beta2 - alpha > kHtqxTurnTol) {
        Message(both);
        return false;
    }
    const HhQx::CQxdy& first = work.m_qxdyArr[0];
    const HhQx::CQxdy& last = work.m_qxdyArr[2];
    double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    // With straight outer ends Rs is larger than R, so the first spiral goes in as it is and the
    // last one reversed. Both shifts are then measured from the outer, straight end towards the
    // arc.
    HtqxShiftOf(first, first.R2 > first.R1, p1, q1);
    HtqxShiftOf(last, first.R1 > first.R2, p2, q2);
    // The arc's centre lies at one distance from the intersection point, seen from both lines: (R
    // + p1) / cos w = (R + p2) / cos u with u + w = theta. Solving that for u gives the line
    // below. With equal shifts both are theta / 2: a turning of 240 degrees leaves theta = 120 and
    // u = w = 60 degrees.
    const double theta = 2 * ge::kPi - alpha;
    const double u = std::fabs(std::atan((std::cos(theta) - (R + p1) / (R + p2)) / std::sin(theta)));
    const double w = theta - u;
    // Both part angles must lie strictly between 0 and 90 degrees, where the tangents below are
    // finite and positive. Theta below 180 degrees means that the curve turns more than a half
    // circle.
    if (!(w > 0 && w < ge::kPi / 2 - kHtqxTurnTol && u > 0 && u < ge::kPi / 2 - kHtqxTurnTol && theta < ge::kPi - kHtqxTurnTol)) {
        Message(both);
        return false;
    }
    // For w = 60 degrees, R = 50, p1 = 1 and q1 = 15 this is 1.732 * 51 - 15 = 73.335. A large q
    // makes T negative, which puts the tangent point on the other side of the intersection; OnOK
    // and FitLine tell the two cases apart by the sign.
    const double T1 = std::tan(w) * (R + p1) - q1;
    const double T2 = std::tan(u) * (R + p2) - q2;
    // A positive T1 puts the start past the intersection point along the first heading. The
    // elements are then chained, each starting at the end point and heading of the one before, and
    // the last end becomes the curve's end.
    work.m_spt = work.m_jd + ge::directionAt(work.dAng0) * T1;
    AcGePoint3d at = work.m_spt;
    double direction = work.dAng0;
    for (INT_PTR i = 0; i < work.m_qxdyArr.GetSize(); ++i) {
        direction = work.m_qxdyArr[i].CalcEndPt(at, direction, work.k);
        at = work.m_qxdyArr[i].ept;
    }
    work.m_ept = at;
    m_dT1 = CutDecimals(T1, 3);
    m_dT2 = CutDecimals(T2, 3);
    WriteControls();
    return true;
}

// Builds the new values into a copy, and m_curve takes them over only once the check has passed.
// After a false return m_curve is unchanged, and callers must not erase or draw.
bool CHtqxDlg::ApplyValues() {
    ReadControls();
    if (m_curve.m_qxdyArr.GetSize() < 3) return false;
    const double R = HtqxNumber(m_strR), Rs = RadiusOf(m_strRs), Re = RadiusOf(m_strRe);
    const double A1 = HtqxNumber(m_strA1), A2 = HtqxNumber(m_strA2);
    const double beta1 = HhQx::GetSpiralTurnAng(A1, Rs, R);
    const double beta2 = HhQx::GetSpiralTurnAng(A2, R, Re);
    HhQx::CQxData work = m_curve;
    HhQx::CQxdy& first = work.m_qxdyArr[0];
    HhQx::CQxdy& arc = work.m_qxdyArr[1];
    HhQx::CQxdy& last = work.m_qxdyArr[2];
    arc.R1 = arc.R2 = R;
    // The arc takes the turning the spirals leave over: alpha = 4.1888 with two spirals of 0.3 rad
    // and R = 50 gives 3.5888 * 50 = 179.44.
    arc.L = (work.dTurnAng1 - beta1 - beta2) * R;
    first.A = A1;
    first.R1 = CutDecimals(Rs, 3);
    first.R2 = R;
    first.L = HtqxNumber(m_strLs1);
    last.R1 = R;
    last.R2 = CutDecimals(Re, 3);
    last.A = A2;
    last.L = HtqxNumber(m_strLs2);
    if (!CheckAndComputeTangents(work)) return false;
    // The drawn pieces stay with the curve until it is drawn again.
    m_curve = work;
    return true;
}

// Works on the entity ids held in m_curve, so it has to run before m_curve is replaced or drawn
// again; afterwards the old pieces could no longer be found. Null and already erased ids are
// skipped, which allows repeated calls.
void CHtqxDlg::EraseCurve() {
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        AcDbObjectId& id = m_curve.m_qxdyArr[i].entId;
        if (!id.isNull() && !id.isErased()) KV::Erase(id);
    }
}

// With the check switched off the report is empty, but the data window still gets the current
// curve.
void CHtqxDlg::LiveCheck() {
    CString report;
    if (m_liveCheck) {
        CPMGuiFanJianCha checker;
        CPMGuiFanJianCha::QxDataArray curves;
        curves.Add(m_curve);
        // The grade goes through a variable of the enum type and back into the member, so a value
        // changed by the check is kept.
        auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
        report = checker.RealTimeCheck(curves, m_roadName, grade, m_speed, m_fourth);
        m_grade = grade;
    }
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), report);
}

// --- dependent values -------------------------------------------------------

void CHtqxDlg::OnRChanged() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    const double R = HtqxNumber(m_strR);
    // An empty or half-typed radius leaves the other values as they are until a usable one is
    // there.
    if (R <= 0) return;
    // One side: with the lengths locked the parameter follows the kept
    // length (A² = L·Ra·Rb/|Ra − Rb|), else the length the kept parameter.
    auto side = [this, R](CString& A, CString& Ls, double other) {
        // With Ls = 50, an infinite outer radius and R = 100, the locked case gives A = 70.711.
        // Unlocked, keeping that A and changing R to 200 gives Ls = 25.
        if (m_bLockLs)
            A = HtqxThree(HhQx::GetSpiralPara(HtqxNumber(Ls), other, R, HhQx::Length));
        else
            Ls = HtqxThree(HtqxSpiralLength(HtqxNumber(A), other, R));
    };
    side(m_strA1, m_strLs1, RadiusOf(m_strRs));
    if (m_bSymmetric) {
        m_strA2 = m_strA1;
        m_strLs2 = m_strLs1;
    } else {
        side(m_strA2, m_strLs2, RadiusOf(m_strRe));
    }
    WriteControls();
}

// A1 stays as typed and Ls1 follows: A1 = 80 with an infinite Rs and R = 100 gives 6400 / 100 =
// 64. The write at the end runs muted, so the new Ls1 does not start OnLs1Changed and recompute A1
// from a rounded length.
void CHtqxDlg::OnA1Changed() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    m_strLs1 = HtqxThree(HtqxSpiralLength(HtqxNumber(m_strA1), RadiusOf(m_strRs), HtqxNumber(m_strR)));
    if (m_bSymmetric) {
        m_strA2 = m_strA1;
        m_strLs2 = m_strLs1;
    }
    WriteControls();
}

// The reverse of OnA1Changed: a length of 64 with an infinite Rs and R = 100 gives A1 = 80.
void CHtqxDlg::OnLs1Changed() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    m_strA1 = HtqxThree(HhQx::GetSpiralPara(HtqxNumber(m_strLs1), RadiusOf(m_strRs), HtqxNumber(m_strR), HhQx::Length));
    if (m_bSymmetric) {
        m_strLs2 = m_strLs1;
        m_strA2 = m_strA1;
    }
    WriteControls();
}

void CHtqxDlg::OnRsChanged() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    // A1 is kept and the length refitted, whichever of the two is currently chosen for editing.
    m_strLs1 = HtqxThree(HtqxSpiralLength(HtqxNumber(m_strA1), RadiusOf(m_strRs), HtqxNumber(m_strR)));
    if (m_bSymmetric) {
        m_strRe = m_strRs;
        m_strLs2 = m_strLs1;
    }
    WriteControls();
}

void CHtqxDlg::OnReChanged() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    m_strLs2 = HtqxThree(HtqxSpiralLength(HtqxNumber(m_strA2), HtqxNumber(m_strR), RadiusOf(m_strRe)));
}

void CHtqxDlg::OnA2Changed() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    // The second spiral runs from the arc outwards, hence R first and Re second. No symmetric case
    // is needed, since the box is disabled then.
    m_strLs2 = HtqxThree(HtqxSpiralLength(HtqxNumber(m_strA2), HtqxNumber(m_strR), RadiusOf(m_strRe)));
    WriteControls();
}

void CHtqxDlg::OnLs2Changed() {
    if (m_filling || !m_opened) return;
    ++m_dependentRuns;
    ReadControls();
    m_strA2 = HtqxThree(HhQx::GetSpiralPara(HtqxNumber(m_strLs2), HtqxNumber(m_strR), RadiusOf(m_strRe), HhQx::Length));
    WriteControls();
}

// --- buttons ----------------------------------------------------------------

void CHtqxDlg::OnSymmetric() {
    // The box has just changed on screen only; UpdateControlStates looks at the member, so it is
    // read first.
    ReadControls();
    UpdateControlStates();
}

void CHtqxDlg::OnControl() {
    ReadControls();
    UpdateControlStates();
}

void CHtqxDlg::OnStepOn() {
    ReadControls();
    GetDlgItem(IDC_STEP)->EnableWindow(m_bBuChang);
}

void CHtqxDlg::OnLockLs() {
    // Only remembers the choice; it takes effect at the next change or drag of R.
    ReadControls();
}

void CHtqxDlg::OnRefresh() {
    // Refused values leave the drawn curve in place. Once they are accepted, the old pieces are
    // erased first, while m_curve still holds their ids.
    if (!ApplyValues()) return;
    EraseCurve();
    curvemethod::MakeAxisLayer();
    m_curve.Draw(kAxisLayer, false);
    DL::ClearScreen();
    m_curve.DrawArrow(true);
    LiveCheck();
}

void CHtqxDlg::OnAdjustView() {
    ShowWindow(SW_HIDE);
    ads_point point;
    acedInitGet(0, nullptr);
    // The point prompt merely keeps the command waiting while the user pans and zooms; its answer
    // is not used. The dialog is hidden meanwhile so that the drawing can be reached.
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    m_curve.DrawArrow(true);
    ShowWindow(SW_SHOW);
}

void CHtqxDlg::OnLabel(UINT id) {
    // The spiral parameters' labels show A.HTM, the lengths' LS.HTML, R's
    // R.HTML.
    if (id == IDC_LABEL_A1 || id == IDC_LABEL_A2) m_help.Show(this, L"A.HTM");
    if (id == IDC_LABEL_LS1 || id == IDC_LABEL_LS2) m_help.Show(this, L"LS.HTML");
    if (id == IDC_LABEL_R) m_help.Show(this, L"R.HTML");
}

void CHtqxDlg::OnDragR() {
    ReadControls();
    // Locked lengths select another mode of the jig, so that a drag of R can keep Ls where it
    // would otherwise keep A.
    DragParameter(m_strR, m_nSpiralControl == 0 ? HhQx::Parameter : HhQx::Length, m_bLockLs ? 13 : 12, 6);
}
void CHtqxDlg::OnDragA1() {
    ReadControls();
    // The drags of A1 and A2 share a mode and differ in the type number that picks the side; Ls1
    // and Ls2, and T1 and T2, are paired in the same way.
    DragParameter(m_strA1, HhQx::Parameter, 14, 5);
}
void CHtqxDlg::OnDragA2() {
    ReadControls();
    DragParameter(m_strA2, HhQx::Parameter, 14, 7);
}
void CHtqxDlg::OnDragLs1() {
    ReadControls();
    DragParameter(m_strLs1, HhQx::Length, 15, 2);
}
void CHtqxDlg::OnDragLs2() {
    ReadControls();
    DragParameter(m_strLs2, HhQx::Length, 15, 3);
}
void CHtqxDlg::OnDragT1() {
    ReadControls();
    // ReadControls does not read T1 and T2, so the value comes from the member instead of a text.
    DragParameter(HtqxThree(m_dT1), m_nSpiralControl == 0 ? HhQx::Parameter : HhQx::Length, 16, 0);
}
void CHtqxDlg::OnDragT2() {
    ReadControls();
    DragParameter(HtqxThree(m_dT2), m_nSpiralControl == 0 ? HhQx::Parameter : HhQx::Length, 16, 1);
}

// Lets the user drag one value in the drawing and takes the result over if it was accepted. The
// value may refer to one of the text members, so it has to be used before ShowCurveValues rewrites
// them.
void CHtqxDlg::DragParameter(const CString& value, int kind, int mode, int type) {
    if (!ApplyValues()) return;
    DynamicCurveJig jig(m_curve);
    double step = 0;
    if (m_bBuChang) {
        CString text;
        GetDlgItem(IDC_STEP)->GetWindowText(text);
        // The step stays 0 when stepping is off or the list shows no positive number.
        step = HtqxNumber(text);
        if (step <= 0) step = 0;
    }
    jig.stepLength = step;
    jig.symmetricSpirals = m_bSymmetric != FALSE;
    jig.deflection = m_curve.dTurnAng1;
    jig.dataWindow = m_dataWindow.get();
    // Hands control to the drawing editor; CompleteEditorCommand below must follow on each path to
    // bring the dialog back. Both catch blocks therefore only note the failure and let the method
    // run on.
    BeginEditorCommand();
    bool failed = false;
    try {
        jig.doit(HtqxNumber(value), type, kind, mode);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"动态拖动时发生错误，错误原因：%s\n请重新启动CAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), kHtqxCaption, MB_ICONERROR);
        failed = true;
    } catch (...) {
        ::MessageBox(adsw_acadMainWnd(), L"动态拖动时发生未知错误，\n请重新启动CAD后重试。", kHtqxCaption, MB_ICONERROR);
        failed = true;
    }
    if (!failed && jig.accepted) {
        // The old pieces go before m_curve is replaced, since their ids are taken from it.
        EraseCurve();
        m_curve = jig.curve;
        curvemethod::MakeAxisLayer();
        m_curve.Draw(kAxisLayer, false);
        double T1 = 0, T2 = 0;
        if (m_curve.CalcCurveT(T1, T2)) {
            m_dT1 = CutDecimals(T1, 3);
            m_dT2 = CutDecimals(T2, 3);
        }
        DL::ClearScreen();
    }
    // Also runs after a refused or failed drag, where it restores the boxes from the unchanged
    // curve.
    ShowCurveValues();
    CompleteEditorCommand();
    m_tips.Activate(true);
    m_curve.DrawArrow(true);
    LiveCheck();
    // Posted rather than called, so this handler finishes before the dialog closes. The close goes
    // the way of cancel and erases the drawn curve.
    if (failed) PostMessage(WM_CLOSE);
}

// --- OK and cancel ----------------------------------------------------------

bool CHtqxDlg::CanWriteAll() const {
    // Tested before OnOK writes anything, so that a locked layer cannot leave the curve changed
    // and a guide line not. Elements that have no entity yet cannot stand in the way.
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = m_curve.m_qxdyArr[i].entId;
        if (!id.isNull() && !HtqxWritable(id)) return false;
    }
    AcDbLine* line = nullptr;
    for (const AcDbObjectId& id : {m_line1, m_line2}) {
        if (id.isNull()) continue; // no guide line found at that end: none to fit
        if (!HtqxWritable(id)) return false;
        // Opening through an AcDbLine pointer fails for other entity types, so a guide that is no
        // line is refused here and not halfway through OnOK.
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
        line->close();
    }
    return true;
}

// A guide line cut, stretched or moved so that it meets the curve at P; its
// reference direction runs from the intersection point I to P when T > 0,
// else from P to I.
void CHtqxDlg::FitLine(AcDbObjectId id, const AcGePoint3d& P, double T, bool first) {
    if (id.isNull()) return;
    AcDbLine* line = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(line, id, AcDb::kForWrite);
    if (es != Acad::eOk) {
        DebugPrintf(first ? L"\nstatus1=%d" : L"\nstatus2=%d", static_cast<int>(es));
        return;
    }
    const AcGePoint3d& I = m_curve.m_jd;
    // Either way d points along the line from the part to keep towards the part that the curve
    // replaces. What lies past P in this direction is surplus.
    const AcGeVector3d d = T > 0 ? (P - I).normal() : (I - P).normal();
    AcGePoint3d start = line->startPoint(), end = line->endPoint();
    // An end already at P counts as fitted and is not treated as lying beyond, so round-off does
    // not move the line.
    auto at = [&P](const AcGePoint3d& q) { return q.distanceTo(P) <= kHtqxAtPoint; };
    auto beyond = [&](const AcGePoint3d& q) { return !at(q) && (q - P).dotProduct(d) > 0; };
    const bool startBeyond = beyond(start), endBeyond = beyond(end);
    if (startBeyond && !endBeyond) {
        start = P;
    } else if (endBeyond && !startBeyond) {
        end = P;
    } else if (startBeyond && endBeyond) {
        const AcGeVector3d shift = P - (start.distanceTo(I) > end.distanceTo(I) ? start : end);
        start += shift;
        end += shift;
    } else if (!at(start) && !at(end)) {
        // Neither beyond: the end the line points to along d comes to P.
        if ((end - start).dotProduct(d) > 0)
            end = P;
        else
            start = P;
    }
    line->setStartPoint(start);
    line->setEndPoint(end);
    line->setLayer(kAxisLayer);
    line->close();
}

// Writes the design in a fixed order: checks, then drawing, then numbering and the end point, then
// the stored data, then the guide lines. A refusal in the first two steps keeps the dialog open.
void CHtqxDlg::OnOK() {
    if (!ApplyValues()) return;
    if (!CanWriteAll()) {
        ::MessageBox(GetSafeHwnd(), L"曲线或导线不能修改（实体无法打开或所在图层已锁定），请检查后重试。", kHtqxCaption,
                     MB_ICONERROR);
        return; // the dialog stays open, nothing written
    }
    // The options are remembered on OK only; a cancelled dialog leaves the stored ones as they
    // were.
    SetDialogData(L"m_bLockLs", static_cast<DWORD>(m_bLockLs ? 1 : 0));
    SetDialogData(L"m_bBuChang", static_cast<DWORD>(m_bBuChang ? 1 : 0));
    SetDialogData(L"m_nBuChang", static_cast<DWORD>(m_nBuChang));
    EraseCurve();
    curvemethod::MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    // Runs backwards because RemoveAt moves the later elements down. A spiral or arc without
    // length is taken out of the drawing as well as the array, before the numbering.
    for (INT_PTR i = m_curve.m_qxdyArr.GetSize() - 1; i >= 0; --i)
        if (m_curve.m_qxdyArr[i].L <= 0) {
            if (!m_curve.m_qxdyArr[i].entId.isNull()) KV::Erase(m_curve.m_qxdyArr[i].entId);
            m_curve.m_qxdyArr.RemoveAt(i);
        }
    // Numbered in order; the walk from the start takes each piece's far end.
    AcGePoint3d running = m_curve.m_spt;
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy& element = m_curve.m_qxdyArr[i];
        element.nIndex = static_cast<int>(i + 1);
        AcDbCurve* piece = nullptr;
        // A piece that cannot be opened keeps its number, but the walk does not advance over it.
        if (acdbOpenObject(piece, element.entId, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d s, e;
        piece->getStartPoint(s);
        piece->getEndPoint(e);
        piece->close();
        // A piece may be drawn against the direction of travel. If its end is the point already
        // reached, the walk goes on from its start: from (0, 0), a piece drawn from (10, 0) to (0,
        // 0) leads to (10, 0).
        running = e.distanceTo(running) <= kHtqxWalkPointTol ? s : e;
    }
    m_curve.m_ept = running;
    const INT_PTR n = m_curve.m_qxdyArr.GetSize();
    // The last index marks the end of the curve: three pieces get 1, 2, -2, and a sole one gets
    // -1.
    if (n > 0) m_curve.m_qxdyArr[n - 1].nIndex = n == 1 ? -1 : -2;
    const AcGePoint3d I = m_curve.m_jd, S = m_curve.m_spt, E = m_curve.m_ept;
    m_curve.m_traversePts.setLogicalLength(0);
    // Two pairs of points, each in the direction of travel: the first runs along the entry
    // tangent, the second along the exit tangent. The sign of T tells whether the intersection
    // point comes before or after the tangent point. With a T of 0 the points of a pair would
    // coincide, so the list stays empty.
    if (m_dT1 != 0 && m_dT2 != 0) {
        m_curve.m_traversePts.append(m_dT1 > 0 ? I : S);
        m_curve.m_traversePts.append(m_dT1 > 0 ? S : I);
        m_curve.m_traversePts.append(m_dT2 > 0 ? E : I);
        m_curve.m_traversePts.append(m_dT2 > 0 ? I : E);
    }
    // Comes after the numbering, the end point and the tangent points, as the stored data has to
    // include them.
    m_curve.WriteExtendData(true, L"");
    FitLine(m_line1, S, m_dT1, true);
    FitLine(m_line2, E, m_dT2, false);
    HhqxGlobe::DealRoadQx(m_curve, m_initial, m_line1, m_line2, AcDbObjectId(), AcDbObjectId());
    m_curve.DrawArrow(true);
    LiveCheck();
    CAcUiDialog::OnOK();
}

// Escape and the close after a failed drag end here too. The pieces erased are those m_curve holds
// now, including any that came in through SetInput.
void CHtqxDlg::OnCancel() {
    DL::ClearScreen();
    EraseCurve();
    CAcUiDialog::OnCancel();
}

BOOL CHtqxDlg::PreTranslateMessage(MSG* msg) {
    // The tips have to see mouse messages before the dialog handles them.
    m_tips.Relay(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CHtqxDlg::DestroyWindow() {
    // The data window is a window of its own and is taken down first. Resetting the pointer makes
    // a later LiveCheck skip it.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    m_help.Destroy();
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::ramptools
