// The compound and egg curve dialog.
#include "routeplan/curves/txfqxdlg.h"

#include "routeplan/curves/compoundcurve.h"

#include "routeplan/curves/unitdialogrunner.h"

#include "commonkit/message.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/cursor.h"

#include <initializer_list>

namespace {

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;
// The click notification that SS_NOTIFY switches on is what brings a label to OnHelpLabel through
// the message map.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;

using D = CTxFqxDlg;

// One row of a parameter: label, edit and drag button.
platform::DialogControlTemplate LinkAt(UINT id, const wchar_t* text, short x, short y) {
    // The three helpers share one origin. For x = 7 and y = 72 the label spans 7 to 29, the edit
    // 31 to 86 and the button 88 to 100. The label sits 2 units lower so that its text lines up
    // with the 12 unit high edit.
    return {id, L"Static", text, kLink, {x, static_cast<short>(y + 2), 22, 8}};
}
platform::DialogControlTemplate EditAt(UINT id, short x, short y) {
    // Adding to a short gives an int, and a braced initializer does not allow the narrowing back,
    // hence the cast.
    return {id, L"Edit", L"", kEdit, {static_cast<short>(x + 24), y, 55, 12}};
}
platform::DialogControlTemplate ButtonAt(UINT id, short x, short y) {
    return {id, L"Button", L"", kButton, {static_cast<short>(x + 81), y, 12, 12}};
}

// As WS_GROUP starts a new radio group, the curve form, the working mode and the drag mode are
// three independent choices. A radio button inserted between them joins the group before it.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"复曲线 卵形曲线设计",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 300, 250},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {D::IDC_WITH_SPIRALS, L"Button", L"有缓和段", kRadio | WS_GROUP, {7, 7, 50, 10}},
                          {D::IDC_WITHOUT_SPIRALS, L"Button", L"无缓和段", kRadio, {62, 7, 50, 10}},
                          {D::IDC_EGG, L"Button", L"卵形曲线", kRadio, {117, 7, 50, 10}},
                          {D::IDC_BASIC, L"Button", L"基本参数", kRadio | WS_GROUP, {7, 22, 50, 10}},
                          {D::IDC_DYNAMIC, L"Button", L"动态设计", kRadio, {62, 22, 50, 10}},
                          {D::IDC_DRAG_TANGENT, L"Button", L"拖动切线", kRadio | WS_GROUP, {7, 37, 50, 10}},
                          {D::IDC_DRAG_RADIUS, L"Button", L"拖动圆曲线半径", kRadio, {62, 37, 70, 10}},
                          {D::IDC_DRAG_SPIRAL, L"Button", L"拖动缓和段", kRadio, {137, 37, 55, 10}},
                          {0xFFFF, L"Static", L"缓和段:", kLabel, {7, 54, 30, 8}},
                          {D::IDC_SPIRAL_KIND, L"ComboBox", L"", kDropList, {40, 52, 40, 60}},
                          {0xFFFF, L"Static", L"设计参数", kLabel, {87, 54, 35, 8}},
                          {D::IDC_DESIGN_PARAM, L"ComboBox", L"", kDropList, {125, 52, 110, 80}},
                          {D::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {240, 7, 53, 60}},
                          LinkAt(D::IDC_R1_LABEL, L"R1:", 7, 72),
                          EditAt(D::IDC_R1, 7, 72),
                          ButtonAt(D::IDC_R1_BUTTON, 7, 72),
                          LinkAt(D::IDC_R2_LABEL, L"R2:", 150, 72),
                          EditAt(D::IDC_R2, 150, 72),
                          ButtonAt(D::IDC_R2_BUTTON, 150, 72),
                          LinkAt(D::IDC_A1_LABEL, L"A1:", 7, 90),
                          EditAt(D::IDC_A1, 7, 90),
                          ButtonAt(D::IDC_A1_BUTTON, 7, 90),
                          LinkAt(D::IDC_A2_LABEL, L"A2:", 150, 90),
                          EditAt(D::IDC_A2, 150, 90),
                          ButtonAt(D::IDC_A2_BUTTON, 150, 90),
                          LinkAt(D::IDC_LS1_LABEL, L"Ls1:", 7, 108),
                          EditAt(D::IDC_LS1, 7, 108),
                          ButtonAt(D::IDC_LS1_BUTTON, 7, 108),
                          LinkAt(D::IDC_LS2_LABEL, L"Ls2:", 150, 108),
                          EditAt(D::IDC_LS2, 150, 108),
                          ButtonAt(D::IDC_LS2_BUTTON, 150, 108),
                          LinkAt(D::IDC_LY1_LABEL, L"Ly1:", 7, 126),
                          EditAt(D::IDC_LY1, 7, 126),
                          ButtonAt(D::IDC_LY1_BUTTON, 7, 126),
                          LinkAt(D::IDC_LY2_LABEL, L"Ly2:", 150, 126),
                          EditAt(D::IDC_LY2, 150, 126),
                          ButtonAt(D::IDC_LY2_BUTTON, 150, 126),
                          {0xFFFF, L"Static", L"Lf:", kLabel, {7, 146, 22, 8}},
                          EditAt(D::IDC_LF, 7, 144),
                          ButtonAt(D::IDC_LF_BUTTON, 7, 144),
                          {0xFFFF, L"Static", L"Af:", kLabel, {150, 146, 22, 8}},
                          EditAt(D::IDC_AF, 150, 144),
                          ButtonAt(D::IDC_AF_BUTTON, 150, 144),
                          {0xFFFF, L"Static", L"T1:", kLabel, {7, 164, 22, 8}},
                          EditAt(D::IDC_T1, 7, 162),
                          ButtonAt(D::IDC_T1_BUTTON, 7, 162),
                          {0xFFFF, L"Static", L"T2:", kLabel, {150, 164, 22, 8}},
                          EditAt(D::IDC_T2, 150, 162),
                          ButtonAt(D::IDC_T2_BUTTON, 150, 162),
                          {D::IDC_STEP, L"Button", L"步长", kCheck, {7, 184, 35, 10}},
                          {D::IDC_STEP_LIST,
                           L"ComboBox",
                           L"",
                           kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
                           {45, 182, 50, 80}},
                          {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {120, 228, 50, 14}},
                          {IDCANCEL, L"Button", L"退出", kButton, {175, 228, 50, 14}},
                          {CCurveDesignDlg::IDC_ADJUST_VIEW,
                           L"Button",
                           L"调整视区",
                           kButton,
                           {230, 228, 55, 14}},
                      }}},
        });

// The edits that can become an input in some form. The lengths Ly, the middle spiral's Lf and Af,
// and the tangents are results and therefore not listed.
constexpr int kNumericEdits[] = {D::IDC_R1, D::IDC_R2, D::IDC_A1, D::IDC_A2, D::IDC_LS1, D::IDC_LS2};
// The button of every row, including the rows of results, so that one loop brings them all back to
// the inactive state before a mode lights its own.
constexpr int kDragButtons[] = {D::IDC_R1_BUTTON,  D::IDC_R2_BUTTON,  D::IDC_A1_BUTTON,  D::IDC_A2_BUTTON,
                                D::IDC_LS1_BUTTON, D::IDC_LS2_BUTTON, D::IDC_LY1_BUTTON, D::IDC_LY2_BUTTON,
                                D::IDC_LF_BUTTON,  D::IDC_AF_BUTTON,  D::IDC_T1_BUTTON,  D::IDC_T2_BUTTON};

// A number of an edit of the dialog (its numeric edit admits numbers only;
// an empty one is 0).
double Num(const CString& text) {
    // An empty edit gives 0, which ValidateInputs refuses if the edit is an input at that moment.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

// Label clicks are mapped by a range of ids, so a label reaches OnHelpLabel only if its id lies
// from IDC_R1_LABEL to IDC_R2_LABEL.
BEGIN_MESSAGE_MAP(CTxFqxDlg, CCurveDesignDlg)
ON_BN_CLICKED(CTxFqxDlg::IDC_BASIC, &CTxFqxDlg::OnBasicMode)
ON_BN_CLICKED(CTxFqxDlg::IDC_DYNAMIC, &CTxFqxDlg::OnDynamicMode)
ON_BN_CLICKED(CTxFqxDlg::IDC_WITH_SPIRALS, &CTxFqxDlg::OnWithSpirals)
ON_BN_CLICKED(CTxFqxDlg::IDC_WITHOUT_SPIRALS, &CTxFqxDlg::OnWithoutSpirals)
ON_BN_CLICKED(CTxFqxDlg::IDC_EGG, &CTxFqxDlg::OnEggCurve)
ON_CBN_SELCHANGE(CTxFqxDlg::IDC_SPIRAL_KIND, &CTxFqxDlg::OnSpiralKindChanged)
ON_CBN_SELCHANGE(CTxFqxDlg::IDC_DESIGN_PARAM, &CTxFqxDlg::OnDesignParamChanged)
ON_BN_CLICKED(CTxFqxDlg::IDC_DRAG_RADIUS, &CTxFqxDlg::OnDragRadiusMode)
ON_BN_CLICKED(CTxFqxDlg::IDC_DRAG_SPIRAL, &CTxFqxDlg::OnDragSpiralMode)
ON_BN_CLICKED(CTxFqxDlg::IDC_STEP, &CTxFqxDlg::OnStepSwitch)
ON_BN_CLICKED(CTxFqxDlg::IDC_R1_BUTTON, &CTxFqxDlg::OnDragR1)
ON_BN_CLICKED(CTxFqxDlg::IDC_R2_BUTTON, &CTxFqxDlg::OnDragR2)
ON_BN_CLICKED(CTxFqxDlg::IDC_A1_BUTTON, &CTxFqxDlg::OnDragA1)
ON_BN_CLICKED(CTxFqxDlg::IDC_A2_BUTTON, &CTxFqxDlg::OnDragA2)
ON_BN_CLICKED(CTxFqxDlg::IDC_LS1_BUTTON, &CTxFqxDlg::OnDragLs1)
ON_BN_CLICKED(CTxFqxDlg::IDC_LS2_BUTTON, &CTxFqxDlg::OnDragLs2)
ON_CONTROL_RANGE(STN_CLICKED, CTxFqxDlg::IDC_R1_LABEL, CTxFqxDlg::IDC_R2_LABEL, &CTxFqxDlg::OnHelpLabel)
END_MESSAGE_MAP()

CTxFqxDlg::CTxFqxDlg(CWnd* parent) : CCurveDesignDlg(IDD, parent) {}

CTxFqxDlg::~CTxFqxDlg() = default;

// Serves both directions of UpdateData. The form buttons and the list selections are not part of
// it: SetForm keeps m_form, and m_param is set wherever the parameter list is filled or its
// selection read.
void CTxFqxDlg::DoDataExchange(CDataExchange* dx) {
    CCurveDesignDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_R1, m_editR1);
    DDX_Control(dx, IDC_R2, m_editR2);
    DDX_Control(dx, IDC_A1, m_editA1);
    DDX_Control(dx, IDC_A2, m_editA2);
    DDX_Control(dx, IDC_LS1, m_editLs1);
    DDX_Control(dx, IDC_LS2, m_editLs2);
    DDX_Control(dx, IDC_LY1, m_editLy1);
    DDX_Control(dx, IDC_LY2, m_editLy2);
    DDX_Control(dx, IDC_LF, m_editLf);
    DDX_Control(dx, IDC_AF, m_editAf);
    DDX_Control(dx, IDC_T1, m_editT1);
    DDX_Control(dx, IDC_T2, m_editT2);
    DDX_Control(dx, IDC_SPIRAL_KIND, m_spiralKind);
    DDX_Control(dx, IDC_DESIGN_PARAM, m_paramList);
    DDX_Control(dx, IDC_STEP_LIST, m_stepList);
    DDX_Control(dx, IDC_PICTURE, m_picture);
    DDX_Text(dx, IDC_R1, m_R1);
    DDX_Text(dx, IDC_R2, m_R2);
    DDX_Text(dx, IDC_A1, m_A1);
    DDX_Text(dx, IDC_A2, m_A2);
    DDX_Text(dx, IDC_LS1, m_Ls1);
    DDX_Text(dx, IDC_LS2, m_Ls2);
    DDX_Text(dx, IDC_LY1, m_Ly1);
    DDX_Text(dx, IDC_LY2, m_Ly2);
    DDX_Text(dx, IDC_LF, m_Lf);
    DDX_Text(dx, IDC_AF, m_Af);
    DDX_Text(dx, IDC_T1, m_T1);
    DDX_Text(dx, IDC_T2, m_T2);
    DDX_Check(dx, IDC_STEP, m_step);
    DDX_CBString(dx, IDC_STEP_LIST, m_stepText);
}

BOOL CTxFqxDlg::OnInitDialog() {
    CCurveDesignDlg::OnInitDialog();
    for (const wchar_t* step : {L"0.1", L"0.01", L"0.001", L"1", L"10", L"100"})
        m_stepList.AddString(step);
    // Only a starting picture. OnBasicMode below ends in SetForm, which shows the one that fits
    // the curve.
    ShowPicture(IDB_WITH_SPIRALS);
    m_spiralKind.AddString(L"A");
    m_spiralKind.AddString(L"Ls");
    m_spiralKind.SetCurSel(0);
    // These six edits show results. No handler of this dialog enables them.
    for (int id : {IDC_LY1, IDC_LY2, IDC_LF, IDC_AF, IDC_T1, IDC_T2})
        Enable(id, false);
    // OnBasicMode leads to SetForm, which reads the controls back into the members. The texts must
    // therefore be in the edits before that call, or the read would replace them with what the
    // edits held.
    ShowTexts();
    OnBasicMode();
    ShowTexts();
    UpdateInputStates();
    m_editR1.SetFocus();
    // FALSE keeps the focus that was just set on R1.
    return FALSE;
}

const wchar_t* CTxFqxDlg::HelpPageOf(int labelId) const {
    switch (labelId) {
    case IDC_A1_LABEL:
    case IDC_A2_LABEL:
        return L"A.HTM";
    case IDC_LS1_LABEL:
    case IDC_LS2_LABEL:
        return L"LS.HTML";
    case IDC_LY1_LABEL:
    case IDC_LY2_LABEL:
        return L"LEN.HTML";
    case IDC_R1_LABEL:
    case IDC_R2_LABEL:
        return L"R.HTML";
    default:
        return nullptr;
    }
}

void CTxFqxDlg::Enable(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// The icon marks a button that can start a drag. It is a shared system icon, so replacing or
// removing it needs no cleanup.
void CTxFqxDlg::SetDragIcon(int id, bool on) {
    auto* button = static_cast<CButton*>(GetDlgItem(id));
    if (button == nullptr) return;
    button->SetIcon(on ? ::LoadIcon(nullptr, IDI_APPLICATION) : nullptr);
    button->EnableWindow(on);
}

// Loads the new bitmap before letting go of the old one. If loading fails, the old picture stays
// on show, while m_pictureId already holds the new id.
void CTxFqxDlg::ShowPicture(int id) {
    m_pictureId = id;
    if (m_picture.GetSafeHwnd() == nullptr) return;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(static_cast<UINT>(id))) return;
    m_picture.SetBitmap(*bitmap);
    // The static control uses the bitmap but does not own it, so m_bitmap has to keep it alive.
    // The assignment destroys the previous bitmap and so must come after SetBitmap has moved the
    // control to the new one.
    m_bitmap = std::move(bitmap);
}

// Locks everything first and leaves it to SetForm, through UpdateInputStates, to open the edits
// the form needs.
void CTxFqxDlg::OnBasicMode() {
    m_method = 0;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_BASIC);
    for (int id : kDragButtons)
        SetDragIcon(id, false);
    for (int id : kNumericEdits)
        Enable(id, false);
    Enable(IDC_LY1, false);
    Enable(IDC_LY2, false);
    Enable(IDOK, true);
    for (int id : {IDC_DRAG_TANGENT, IDC_DRAG_RADIUS, IDC_DRAG_SPIRAL, IDC_STEP, IDC_STEP_LIST})
        Enable(id, false);
    for (int id : {IDC_SPIRAL_KIND, IDC_DESIGN_PARAM, IDC_WITH_SPIRALS, IDC_WITHOUT_SPIRALS, IDC_EGG})
        Enable(id, true);
    // The form follows the type of the present curve, not the radio button chosen last: 4 means
    // two arcs, 5 an egg curve, and every other type falls back to the form with spirals.
    // Returning from dynamic mode therefore also resets the parameter list and the spiral kind.
    if (m_curve.nQxType == 4)
        OnWithoutSpirals();
    else if (m_curve.nQxType == 5)
        OnEggCurve();
    else
        OnWithSpirals();
}

// The form cannot change while dragging, so its three buttons are locked together with the design
// button. The edits and the drag buttons are handled by EnterDragMode, reached through
// OnDragRadiusMode at the end.
void CTxFqxDlg::OnDynamicMode() {
    UpdateData(TRUE);
    m_method = 1;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_DYNAMIC);
    // The cast and the unary plus turn every entry into an int, so that the braced list has a
    // single element type.
    for (int id :
         {static_cast<int>(IDOK), +IDC_DRAG_TANGENT, +IDC_WITH_SPIRALS, +IDC_WITHOUT_SPIRALS, +IDC_EGG})
        Enable(id, false);
    for (int id : {IDC_DRAG_RADIUS, IDC_DRAG_SPIRAL, IDC_STEP})
        Enable(id, true);
    Enable(IDC_STEP_LIST, m_step != FALSE);
    m_spiralKind.SetCurSel(1);
    Enable(IDC_SPIRAL_KIND, false);
    // Has to come after m_method is set, because that decides which items the list gets: here the
    // three rules for the arc lengths instead of the input pairs.
    FillParamList();
    // Two arcs have no spiral to drag.
    if (m_curve.nQxType == 4) Enable(IDC_DRAG_SPIRAL, false);
    OnDragRadiusMode();
}

// Common path of the three form buttons. The spiral kind is settled before the two calls at the
// end, since FillParamList picks its items by it and UpdateInputStates its edits.
void CTxFqxDlg::SetForm(int form, int picture) {
    UpdateData(TRUE);
    ShowPicture(picture);
    m_form = form;
    CheckRadioButton(IDC_WITH_SPIRALS, IDC_EGG,
                     form == 0   ? IDC_WITH_SPIRALS
                     : form == 1 ? IDC_WITHOUT_SPIRALS
                                 : IDC_EGG);
    if (form == 0) {
        m_spiralKind.SetCurSel(0);
        Enable(IDC_SPIRAL_KIND, true);
    } else {
        // Two arcs have no spiral, so the kind list shows no selection. An egg curve takes both
        // outer spirals by length, so the list is fixed on Ls.
        m_spiralKind.SetCurSel(form == 1 ? -1 : 1);
        Enable(IDC_SPIRAL_KIND, false);
    }
    FillParamList();
    UpdateInputStates();
}

void CTxFqxDlg::OnWithSpirals() {
    SetForm(0, IDB_WITH_SPIRALS);
}

void CTxFqxDlg::OnWithoutSpirals() {
    SetForm(1, IDB_WITHOUT_SPIRALS);
}

void CTxFqxDlg::OnEggCurve() {
    SetForm(2, IDB_EGG);
}

// The position of an item becomes m_param. In basic mode 0 means that the values of the first arc
// are given and 1 those of the second. In dynamic mode 0, 1 and 2 stand for a fixed Ly1, a fixed
// Ly2 and equal arcs. The order of the texts is therefore part of the logic.
void CTxFqxDlg::FillParamList() {
    static const wchar_t* const kArcControls[] = {L"固定第一圆曲线长(Ly1)", L"固定第二圆曲线长(Ly2)",
                                                  L"两圆曲线等长(Ly1 = Ly2)"};
    static const wchar_t* const kArcs[] = {L"R1", L"R2"};
    static const wchar_t* const kEgg[] = {L"R1 + Ls1 + Ls2", L"R2 + Ls1 + Ls2"};
    static const wchar_t* const kByA[] = {L"R1 + A1", L"R2 + A2"};
    static const wchar_t* const kByLs[] = {L"R1 + Ls1", L"R2 + Ls2"};
    m_paramList.ResetContent();
    if (m_method == 1) {
        for (const wchar_t* item : kArcControls)
            m_paramList.AddString(item);
    } else {
        const wchar_t* const* items = m_form == 1 ? kArcs : m_form == 2 ? kEgg : SpiralsByA() ? kByA : kByLs;
        // Each basic list has exactly two items; a third would need this count changed and a
        // meaning in UpdateInputStates.
        for (int i = 0; i < 2; ++i)
            m_paramList.AddString(items[i]);
    }
    m_paramList.SetCurSel(0);
    // SetCurSel does not trigger OnDesignParamChanged, so m_param is brought into step here.
    m_param = 0;
}

// In dynamic mode the kind is fixed and locked, so there is nothing to refresh. In basic mode the
// items change between A and Ls and the selection goes back to the first.
void CTxFqxDlg::OnSpiralKindChanged() {
    if (m_method != 0) return;
    UpdateData(TRUE);
    FillParamList();
    UpdateInputStates();
}

void CTxFqxDlg::OnDesignParamChanged() {
    m_param = m_paramList.GetCurSel();
    if (m_method == 0) {
        UpdateInputStates();
        return;
    }
    // In dynamic mode the choice only says how the arcs behave during a drag. OnDragParam reads it
    // from m_param, and no edit opens for typing.
    Enable(IDC_LY1, false);
    Enable(IDC_LY2, false);
}

// Derives the given values from form, spiral kind and m_param. Exactly one radius is an input.
// With spirals, the A or Ls of the same side joins it: by A with m_param = 1, only R2 and A2 are
// open. Two arcs need nothing more, and an egg curve takes both Ls1 and Ls2. ValidateInputs relies
// on the same flags.
void CTxFqxDlg::UpdateInputStates() {
    const bool first = m_param == 0;
    const bool spirals = m_form == 0, byA = spirals && SpiralsByA();
    m_inputR1 = first;
    m_inputR2 = !first;
    m_inputA1 = byA && first;
    m_inputA2 = byA && !first;
    m_inputLs1 = (spirals && !byA && first) || m_form == 2;
    m_inputLs2 = (spirals && !byA && !first) || m_form == 2;
    Enable(IDC_R1, m_inputR1);
    Enable(IDC_R2, m_inputR2);
    Enable(IDC_A1, m_inputA1);
    Enable(IDC_A2, m_inputA2);
    Enable(IDC_LS1, m_inputLs1);
    Enable(IDC_LS2, m_inputLs2);
    // Only the egg curve has a middle spiral. Both the members and the edits are cleared, because
    // clearing one alone would be undone by the next UpdateData in one direction or the other.
    if (m_form != 2) {
        m_Lf.Empty();
        m_Af.Empty();
        SetDlgItemText(IDC_LF, L"");
        SetDlgItemText(IDC_AF, L"");
    }
}

// Brings the dialog to a state with no active drag button and no open edit, so callers light their
// buttons afterwards. The parameter list stays open, because the rule for the arc lengths can be
// changed between drags.
void CTxFqxDlg::EnterDragMode() {
    for (int id : kDragButtons)
        SetDragIcon(id, false);
    for (int id : kNumericEdits)
        Enable(id, false);
    Enable(IDC_LY1, false);
    Enable(IDC_LY2, false);
    Enable(IDC_SPIRAL_KIND, false);
    Enable(IDC_DESIGN_PARAM, true);
    // Reads the selection again instead of resetting it, so switching between radius and spiral
    // dragging keeps the chosen arc rule.
    m_param = m_paramList.GetCurSel();
}

void CTxFqxDlg::OnDragRadiusMode() {
    m_dragMode = 1;
    // This clears every id between the first two arguments, so the ids of the drag buttons must
    // follow each other without a gap.
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_RADIUS);
    EnterDragMode();
    SetDragIcon(IDC_R1_BUTTON, true);
    SetDragIcon(IDC_R2_BUTTON, true);
}

void CTxFqxDlg::OnDragSpiralMode() {
    m_dragMode = 2;
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_SPIRAL);
    EnterDragMode();
    // All four spiral buttons are lit, whatever the kind list shows, since each row of the table
    // in OnDragParam carries its own choice of A or Ls.
    for (int id : {IDC_A1_BUTTON, IDC_A2_BUTTON, IDC_LS1_BUTTON, IDC_LS2_BUTTON})
        SetDragIcon(id, true);
}

void CTxFqxDlg::OnStepSwitch() {
    // The first read fetches the state of the check box. The second, after the selection, is
    // needed to bring the chosen step into m_stepText. The list is sorted as text, so that step is
    // 0.001.
    UpdateData(TRUE);
    if (m_step) {
        Enable(IDC_STEP_LIST, true);
        m_stepList.SetCurSel(0);
        UpdateData(TRUE);
    } else {
        Enable(IDC_STEP_LIST, false);
    }
}

// Looks the button up in a table that ties it to its drag mode, to the codes for DragParam and to
// the text that holds its starting value. A button without a row does nothing.
void CTxFqxDlg::OnDragParam(int button) {
    if (m_method != 1) return;
    UpdateData(TRUE);
    const struct {
        int button, dragMode, type, para;
        // A pointer to a member, so that the table can be constant and the text is read only for
        // the row that matches.
        CString CTxFqxDlg::*text;
    } drags[] = {
        {IDC_R1_BUTTON, 1, 6, HhQx::Length, &CTxFqxDlg::m_R1},
        {IDC_R2_BUTTON, 1, 8, HhQx::Length, &CTxFqxDlg::m_R2},
        {IDC_A1_BUTTON, 2, 5, HhQx::Parameter, &CTxFqxDlg::m_A1},
        {IDC_A2_BUTTON, 2, 9, HhQx::Parameter, &CTxFqxDlg::m_A2},
        {IDC_LS1_BUTTON, 2, 2, HhQx::Length, &CTxFqxDlg::m_Ls1},
        {IDC_LS2_BUTTON, 2, 4, HhQx::Length, &CTxFqxDlg::m_Ls2},
    };
    for (const auto& drag : drags) {
        if (drag.button != button) continue;
        // A button of the other drag mode is ignored. The bounds on m_param also catch -1, which
        // GetCurSel returns when nothing is selected.
        if (drag.dragMode != m_dragMode || m_param < 0 || m_param > 2) return;
        // The arc rule goes in as 9, 10 or 11. Dragging R2 with the second rule selected, for
        // example, calls DragParam with 8, HhQx::Length and 10.
        DragParam(Num(this->*drag.text), drag.type, drag.para, 9 + m_param);
        return;
    }
}

// Shows the message, puts the cursor into the edit with its whole text selected, and adds a line
// on the command line. The fixed result false lets a check return this call directly.
bool CTxFqxDlg::Refuse(CNumEdit& edit, const wchar_t* message) {
    KV::MsgOk(GetSafeHwnd(), message);
    edit.SetFocus();
    edit.SetSel(0, -1);
    acutPrintf(L"\n数据不合法.....");
    return false;
}

// Looks only at the edits that UpdateInputStates has marked as inputs and stops at the first bad
// one. The rest may be empty or left from an earlier design. The form !(x > 0) refuses 0, and with
// it an empty edit.
bool CTxFqxDlg::ValidateInputs() {
    if (m_inputLs1 && !(Num(m_Ls1) > 0)) return Refuse(m_editLs1, L"第一缓和曲线长必须是不小于0的实数!");
    if (m_inputLs2 && !(Num(m_Ls2) > 0)) return Refuse(m_editLs2, L"第二缓和曲线长必须是不小于0的实数!");
    if (m_inputA1 && !(Num(m_A1) > 0)) return Refuse(m_editA1, L"第一缓和曲线参量必须是不小于0的实数!");
    if (m_inputA2 && !(Num(m_A2) > 0)) return Refuse(m_editA2, L"第二缓和曲线参量必须是不小于0的实数!");
    if (m_inputR1 && !(Num(m_R1) > 0)) return Refuse(m_editR1, L"第一圆曲线半径必须是不小于0的实数!");
    if (m_inputR2 && !(Num(m_R2) > 0)) return Refuse(m_editR2, L"第二圆曲线半径必须是不小于0的实数!");
    return true;
}

void CTxFqxDlg::OnOK() {
    UpdateData(TRUE);
    // Designing from typed values belongs to basic mode. The button is locked in dynamic mode, and
    // this test ends a call that arrives there all the same.
    if (m_method != 0 || !ValidateInputs()) return;
    // Carries values both ways: it goes into the solver with the six typed or displayed numbers,
    // and the texts below are taken from it, together with Lf, Af, Ly1 and Ly2.
    CompoundCurveValues v;
    v.R1 = Num(m_R1);
    v.R2 = Num(m_R2);
    v.A1 = Num(m_A1);
    v.A2 = Num(m_A2);
    v.Ls1 = Num(m_Ls1);
    v.Ls2 = Num(m_Ls2);
    HhQx::CQxData curve = m_curve;
    // An empty text means that a solution was found; otherwise it is the message to show. The
    // solver gets the local curve, so m_curve is not handed over before a solution exists.
    const CString refusal = SolveCompoundCurve(m_form, SpiralsByA(), m_param, v, curve);
    if (!refusal.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), refusal);
        return;
    }
    ShowWindow(SW_HIDE);
    const bool replaced = ReplaceDrawnCurve(curve);
    // The dialog is shown again before the result is tested, so it does not stay hidden when the
    // replacement fails. In that case the texts remain as the user left them.
    ShowWindow(SW_SHOW);
    if (!replaced) return;
    // The solution's own values, not those read back from the elements.
    m_R1 = CurveValueText(v.R1);
    m_R2 = CurveValueText(v.R2);
    m_A1 = CurveValueText(v.A1);
    m_A2 = CurveValueText(v.A2);
    m_Ls1 = CurveValueText(v.Ls1);
    m_Ls2 = CurveValueText(v.Ls2);
    m_Lf = CurveValueText(v.Lf);
    m_Af = CurveValueText(v.Af);
    m_Ly1 = CurveValueText(v.Ly1);
    m_Ly2 = CurveValueText(v.Ly2);
    // The tangents are not part of v. They are computed from m_curve, which is why this follows
    // ReplaceDrawnCurve.
    WriteTangents();
    ShowTexts();
}

// Sets only the two members, so the caller has to follow with ShowTexts. If the tangents cannot be
// computed, the former texts stay.
void CTxFqxDlg::WriteTangents() {
    double T1 = 0, T2 = 0;
    if (!m_curve.CalcCurveT(T1, T2)) return;
    // With two intersection points, the tangents are first measured from m_jd and then shortened
    // to start at m_jd1 and m_jd2. A computed T1 of 150 with m_jd1 lying 40 from m_jd is shown as
    // 110.
    if (m_curve.nJdType == 2) {
        T1 -= m_curve.m_jd.distanceTo(m_curve.m_jd1);
        T2 -= m_curve.m_jd.distanceTo(m_curve.m_jd2);
    }
    m_T1 = CurveValueText(T1);
    m_T2 = CurveValueText(T2);
}

// Fills the edits from the elements of the present curve, whose order depends on its type. If no
// layout matches, the values of arcs and spirals stay as they are and only the tangents are
// refreshed.
void CTxFqxDlg::WriteBackTexts() {
    const auto& e = m_curve.m_qxdyArr;
    // Positions of: first arc, second arc, entry spiral, exit spiral, middle
    // spiral (−1: the curve has none, shown as 0).
    struct Layout {
        int type, count, arc1, arc2, spiral1, spiral2, middle;
    };
    // Type 3 is spiral, arc, arc, spiral; type 4 is two arcs; type 5 is spiral, arc, spiral, arc,
    // spiral, so its arcs sit at 1 and 3 and its middle spiral at 2.
    static const Layout kLayouts[] = {
        {3, 4, 1, 2, 0, 3, -1}, {4, 2, 0, 1, -1, -1, -1}, {5, 5, 1, 3, 0, 4, 2}};
    for (const Layout& layout : kLayouts) {
        // The count is tested along with the type, because the positions in the layout are used as
        // indexes without a further check.
        if (layout.type != m_curve.nQxType || layout.count != e.GetSize()) continue;
        auto arc = [&](int at, CString& R, CString& Ly) {
            R = CurveValueText(e[at].R1);
            Ly = CurveValueText(e[at].L);
        };
        // A position of -1 must not reach the array, so the test comes before each access and
        // gives 0 instead. For two arcs this sets A1, A2, Ls1, Ls2, Af and Lf to the text for 0.
        auto spiral = [&](int at, CString& A, CString& Ls) {
            A = CurveValueText(at < 0 ? 0 : e[at].A);
            Ls = CurveValueText(at < 0 ? 0 : e[at].L);
        };
        arc(layout.arc1, m_R1, m_Ly1);
        arc(layout.arc2, m_R2, m_Ly2);
        spiral(layout.spiral1, m_A1, m_Ls1);
        spiral(layout.spiral2, m_A2, m_Ls2);
        spiral(layout.middle, m_Af, m_Lf);
    }
    WriteTangents();
    ShowTexts();
}

// Wraps the dialog in a runner and passes ownership to the caller. The list pairs each edit with
// the member that holds its text, so an edit added to the dialog needs a pair here for the runner
// to know it. The spiral kind, the parameter list and the step are not among them.
std::unique_ptr<CurveUnitDialog> CreateTxFqxDialog(CWnd* parent) {
    using D = CTxFqxDlg;
    return std::make_unique<UnitDialogRunner<D>>(parent, UnitDialogRunner<D>::Texts{{D::IDC_R1, &D::m_R1},
                                                                                    {D::IDC_R2, &D::m_R2},
                                                                                    {D::IDC_A1, &D::m_A1},
                                                                                    {D::IDC_A2, &D::m_A2},
                                                                                    {D::IDC_LS1, &D::m_Ls1},
                                                                                    {D::IDC_LS2, &D::m_Ls2},
                                                                                    {D::IDC_LY1, &D::m_Ly1},
                                                                                    {D::IDC_LY2, &D::m_Ly2},
                                                                                    {D::IDC_LF, &D::m_Lf},
                                                                                    {D::IDC_AF, &D::m_Af},
                                                                                    {D::IDC_T1, &D::m_T1},
                                                                                    {D::IDC_T2, &D::m_T2}});
}
