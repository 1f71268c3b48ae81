// The convex curve dialog.
#include "routeplan/curves/txdlg.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/cursor.h"
#include "ui/dialog.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kTangentSlack = 0.001; // a tangent may pass its line by this much
const wchar_t* const kTooLarge = L"输入的值过大,无解,请重新调整!";

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;
// SS_NOTIFY makes a static control send click notifications to the dialog. A label with kLabel
// stays silent, so a label that should react to a click needs this style.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;

using D = CTxDlg;

// Positions and sizes are in dialog units. The order of the controls matters: WS_GROUP opens a new
// group that runs to the next control with that style, so the two mode buttons and the three drag
// buttons form separate radio groups. A control put in between joins the group it falls into. The
// id 0xFFFF marks texts that the code never addresses.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"凸形曲线设计",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 250, 190},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {D::IDC_BASIC, L"Button", L"基本参数", kRadio | WS_GROUP, {7, 7, 50, 10}},
                          {D::IDC_DYNAMIC, L"Button", L"动态设计", kRadio, {62, 7, 50, 10}},
                          {D::IDC_SYMMETRIC, L"Button", L"对  称", kCheck | WS_GROUP, {120, 7, 40, 10}},
                          {D::IDC_DRAG_TANGENT, L"Button", L"拖动切线", kRadio | WS_GROUP, {7, 22, 50, 10}},
                          {D::IDC_DRAG_CIRCLE, L"Button", L"拖动圆曲线", kRadio, {62, 22, 55, 10}},
                          {D::IDC_DRAG_SPIRAL, L"Button", L"拖动缓和段", kRadio, {122, 22, 55, 10}},
                          {0xFFFF, L"Static", L"缓和段", kLabel, {7, 39, 30, 8}},
                          {D::IDC_SPIRAL_KIND, L"ComboBox", L"", kDropList, {40, 37, 40, 60}},
                          {D::IDC_METHOD_LABEL, L"Static", L"参数控制", kLabel, {87, 39, 35, 8}},
                          {D::IDC_METHOD, L"ComboBox", L"", kDropList, {125, 37, 70, 80}},
                          {D::IDC_R_LABEL, L"Static", L"R :", kLink, {7, 58, 20, 8}},
                          {D::IDC_R, L"Edit", L"", kEdit, {30, 56, 60, 12}},
                          {D::IDC_R_BUTTON, L"Button", L"", kButton, {92, 56, 12, 12}},
                          {D::IDC_A1_LABEL, L"Static", L"A1:", kLink, {7, 76, 20, 8}},
                          {D::IDC_A1, L"Edit", L"", kEdit, {30, 74, 60, 12}},
                          {D::IDC_A1_BUTTON, L"Button", L"", kButton, {92, 74, 12, 12}},
                          {D::IDC_A2_LABEL, L"Static", L"A2:", kLink, {130, 76, 20, 8}},
                          {D::IDC_A2, L"Edit", L"", kEdit, {153, 74, 60, 12}},
                          {D::IDC_A2_BUTTON, L"Button", L"", kButton, {215, 74, 12, 12}},
                          {D::IDC_LS1_LABEL, L"Static", L"Ls1:", kLink, {7, 94, 20, 8}},
                          {D::IDC_LS1, L"Edit", L"", kEdit, {30, 92, 60, 12}},
                          {D::IDC_LS1_BUTTON, L"Button", L"", kButton, {92, 92, 12, 12}},
                          {D::IDC_LS2_LABEL, L"Static", L"Ls2:", kLink, {130, 94, 20, 8}},
                          {D::IDC_LS2, L"Edit", L"", kEdit, {153, 92, 60, 12}},
                          {D::IDC_LS2_BUTTON, L"Button", L"", kButton, {215, 92, 12, 12}},
                          {0xFFFF, L"Static", L"T1:", kLabel, {7, 112, 20, 8}},
                          {D::IDC_T1, L"Edit", L"", kEdit, {30, 110, 60, 12}},
                          {D::IDC_T1_BUTTON, L"Button", L"", kButton, {92, 110, 12, 12}},
                          {0xFFFF, L"Static", L"T2:", kLabel, {130, 112, 20, 8}},
                          {D::IDC_T2, L"Edit", L"", kEdit, {153, 110, 60, 12}},
                          {D::IDC_T2_BUTTON, L"Button", L"", kButton, {215, 110, 12, 12}},
                          {D::IDC_STEP, L"Button", L"步长", kCheck, {7, 132, 35, 10}},
                          {D::IDC_STEP_LIST,
                           L"ComboBox",
                           L"",
                           kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
                           {45, 130, 50, 80}},
                          {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {80, 168, 50, 14}},
                          {IDCANCEL, L"Button", L"退出", kButton, {135, 168, 50, 14}},
                          {CCurveDesignDlg::IDC_ADJUST_VIEW,
                           L"Button",
                           L"调整视区",
                           kButton,
                           {190, 168, 53, 14}},
                      }}},
        });

// A number of an edit of the dialog (its numeric edit admits numbers only;
// an empty one is 0).
double Num(const CString& text) {
    // An empty edit thus counts as 0. ValidateInputs turns that down if the edit is an input, and
    // OnOK computes the value anew if it is not.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

// Notifications without an entry here, such as those of the design, exit and view buttons, go on
// to the map of CCurveDesignDlg.
BEGIN_MESSAGE_MAP(CTxDlg, CCurveDesignDlg)
ON_BN_CLICKED(CTxDlg::IDC_BASIC, &CTxDlg::OnBasicMode)
ON_BN_CLICKED(CTxDlg::IDC_DYNAMIC, &CTxDlg::OnDynamicMode)
ON_BN_CLICKED(CTxDlg::IDC_SYMMETRIC, &CTxDlg::OnSymmetric)
ON_CBN_SELCHANGE(CTxDlg::IDC_SPIRAL_KIND, &CTxDlg::OnSpiralKindChanged)
ON_CBN_SELCHANGE(CTxDlg::IDC_METHOD, &CTxDlg::OnControlMethodChanged)
ON_BN_CLICKED(CTxDlg::IDC_DRAG_CIRCLE, &CTxDlg::OnDragCircleMode)
ON_BN_CLICKED(CTxDlg::IDC_DRAG_SPIRAL, &CTxDlg::OnDragSpiralMode)
ON_BN_CLICKED(CTxDlg::IDC_STEP, &CTxDlg::OnStepSwitch)
ON_BN_CLICKED(CTxDlg::IDC_R_BUTTON, &CTxDlg::OnDragR)
ON_BN_CLICKED(CTxDlg::IDC_A1_BUTTON, &CTxDlg::OnDragA1)
ON_BN_CLICKED(CTxDlg::IDC_A2_BUTTON, &CTxDlg::OnDragA2)
ON_BN_CLICKED(CTxDlg::IDC_LS1_BUTTON, &CTxDlg::OnDragLs1)
ON_BN_CLICKED(CTxDlg::IDC_LS2_BUTTON, &CTxDlg::OnDragLs2)
END_MESSAGE_MAP()

CTxDlg::CTxDlg(CWnd* parent) : CCurveDesignDlg(IDD, parent) {}

CTxDlg::~CTxDlg() = default;

// Runs on each UpdateData: TRUE reads the controls into the members, FALSE writes the members out.
// A member changed in code is therefore lost at the next read unless ShowTexts has put it into its
// control first. m_method, m_control and m_dragMode are not exchanged; the handlers set them.
void CTxDlg::DoDataExchange(CDataExchange* dx) {
    CCurveDesignDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_R, m_editR);
    DDX_Control(dx, IDC_A1, m_editA1);
    DDX_Control(dx, IDC_A2, m_editA2);
    DDX_Control(dx, IDC_LS1, m_editLs1);
    DDX_Control(dx, IDC_LS2, m_editLs2);
    DDX_Control(dx, IDC_T1, m_editT1);
    DDX_Control(dx, IDC_T2, m_editT2);
    DDX_Control(dx, IDC_SPIRAL_KIND, m_spiralKind);
    DDX_Control(dx, IDC_METHOD, m_methodList);
    DDX_Control(dx, IDC_STEP_LIST, m_stepList);
    DDX_Text(dx, IDC_R, m_R);
    DDX_Text(dx, IDC_A1, m_A1);
    DDX_Text(dx, IDC_A2, m_A2);
    DDX_Text(dx, IDC_LS1, m_Ls1);
    DDX_Text(dx, IDC_LS2, m_Ls2);
    DDX_Text(dx, IDC_T1, m_T1);
    DDX_Text(dx, IDC_T2, m_T2);
    DDX_Check(dx, IDC_SYMMETRIC, m_symmetric);
    DDX_Check(dx, IDC_STEP, m_step);
    DDX_CBString(dx, IDC_STEP_LIST, m_stepText);
}

BOOL CTxDlg::OnInitDialog() {
    // The base call comes first because it binds the list and edit members to their windows, and
    // the calls below need those windows.
    CCurveDesignDlg::OnInitDialog();
    // The list has CBS_SORT, so the order here does not decide the order shown. Sorted as text,
    // "0.001" comes first and is what SetCurSel(0) picks in OnStepSwitch.
    for (const wchar_t* step : {L"0.1", L"0.01", L"0.001", L"1", L"10", L"100"})
        m_stepList.AddString(step);
    m_method = 0;
    // This compares the formatted texts, not numbers, so two values that differ only beyond the
    // shown digits count as equal. One matching pair is enough.
    m_symmetric = m_Ls1 == m_Ls2 || m_A1 == m_A2;
    m_control = 0;
    m_spiralKind.AddString(L"A");
    m_spiralKind.AddString(L"Ls");
    m_spiralKind.SetCurSel(0);
    // Must follow the line that sets m_symmetric. OnBasicMode below ends in OnSymmetric, which
    // reads the check box back, so a box not yet updated would overwrite the value found above.
    ShowTexts();
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_BASIC);
    // T1 and T2 are results. No mode of this dialog opens these two edits for typing.
    Enable(IDC_T1, false);
    Enable(IDC_T2, false);
    UpdateInputStates();
    OnBasicMode();
    m_editR.SetFocus();
    // FALSE tells the system that the focus was set here; with TRUE it would move to the first
    // control in tab order.
    return FALSE;
}

// Both edits of a pair share one page. A null result means that the label has no page.
const wchar_t* CTxDlg::HelpPageOf(int labelId) const {
    switch (labelId) {
    case IDC_A1_LABEL:
    case IDC_A2_LABEL:
        return L"A.HTM";
    case IDC_LS1_LABEL:
    case IDC_LS2_LABEL:
        return L"LS.HTML";
    case IDC_R_LABEL:
        return L"R.HTML";
    default:
        return nullptr;
    }
}

void CTxDlg::ShowTexts() {
    UpdateData(FALSE);
}

void CTxDlg::Enable(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// An active drag button carries an icon and is enabled; an inactive one is blank and disabled. The
// icon is a shared system icon, so nobody has to destroy it.
void CTxDlg::SetDragIcon(int id, bool on) {
    auto* button = static_cast<CButton*>(GetDlgItem(id));
    if (button == nullptr) return;
    button->SetIcon(on ? ::LoadIcon(nullptr, IDI_APPLICATION) : nullptr);
    button->EnableWindow(on);
}

// Decides which values the user gives; the others are solved for in OnOK. A symmetric curve takes
// R alone. Otherwise m_control picks the pair: by A it is R with A1, R with A2, or A1 with A2, and
// by Ls it is R with Ls1 or R with Ls2. The flags set here drive both the edits' state and
// ValidateInputs, so the two cannot disagree.
void CTxDlg::UpdateInputStates() {
    const bool byA = SpiralsByA();
    // R is locked in one case only, A1 + A2 on an asymmetric curve, because there it follows from
    // the two parameters and the turning angle.
    m_inputR = m_symmetric || !(byA && m_control == 2);
    m_inputA1 = !m_symmetric && byA && (m_control == 0 || m_control == 2);
    m_inputA2 = !m_symmetric && byA && (m_control == 1 || m_control == 2);
    m_inputLs1 = !m_symmetric && !byA && m_control == 0;
    m_inputLs2 = !m_symmetric && !byA && m_control == 1;
    Enable(IDC_R, m_inputR);
    Enable(IDC_A1, m_inputA1);
    Enable(IDC_A2, m_inputA2);
    Enable(IDC_LS1, m_inputLs1);
    Enable(IDC_LS2, m_inputLs2);
}

// Rebuilds the list of input pairs from the check box and the spiral kind. It also serves as the
// refresh step of OnBasicMode and of OnSpiralKindChanged in basic mode.
void CTxDlg::OnSymmetric() {
    UpdateData(TRUE);
    if (m_symmetric) {
        m_methodList.ResetContent();
        Enable(IDC_METHOD, false);
        Enable(IDC_SPIRAL_KIND, false);
    } else {
        Enable(IDC_METHOD, true);
        Enable(IDC_SPIRAL_KIND, true);
        m_methodList.ResetContent();
        // The position of an item in this list becomes m_control, and UpdateInputStates and OnOK
        // branch on that number. Reordering the items means changing both.
        if (SpiralsByA()) {
            for (const wchar_t* item : {L"R + A1", L"R + A2", L"A1 + A2"})
                m_methodList.AddString(item);
        } else {
            for (const wchar_t* item : {L"R + Ls1", L"R + Ls2"})
                m_methodList.AddString(item);
        }
        m_methodList.SetCurSel(0);
    }
    // SetCurSel sends no CBN_SELCHANGE, so OnControlMethodChanged does not run and m_control has
    // to be reset by hand, before the input states are derived from it.
    m_control = 0;
    UpdateInputStates();
}

void CTxDlg::OnBasicMode() {
    m_method = 0;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_BASIC);
    for (int id : {IDC_R_BUTTON, IDC_A1_BUTTON, IDC_A2_BUTTON, IDC_LS1_BUTTON, IDC_LS2_BUTTON, IDC_T1_BUTTON,
                   IDC_T2_BUTTON})
        SetDragIcon(id, false);
    Enable(IDOK, true);
    Enable(IDC_SYMMETRIC, true);
    for (int id : {IDC_DRAG_TANGENT, IDC_DRAG_CIRCLE, IDC_DRAG_SPIRAL, IDC_STEP, IDC_STEP_LIST})
        Enable(id, false);
    // Only provisional: OnSymmetric at the end locks the list again if the curve is symmetric, so
    // that call has to stay last.
    Enable(IDC_METHOD, true);
    SetDlgItemText(IDC_METHOD_LABEL, L"参数控制");
    OnSymmetric();
}

// Here values change by dragging, not typing, so the edits and the design button are locked. The
// spiral kind list is left to the drag modes: OnDragCircleMode locks it and OnDragSpiralMode opens
// it.
void CTxDlg::OnDynamicMode() {
    UpdateData(TRUE);
    m_method = 1;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_DYNAMIC);
    // The element type is spelled out so that IDOK and the dialog's own ids can share one list
    // without the compiler having to deduce a common type.
    for (int id : std::initializer_list<int>{IDC_T1, IDC_T2, IDC_R, IDC_LS1, IDC_LS2, IDC_A1, IDC_A2,
                                             IDC_METHOD, IDOK, IDC_SYMMETRIC, IDC_DRAG_TANGENT})
        Enable(id, false);
    Enable(IDC_DRAG_CIRCLE, true);
    Enable(IDC_DRAG_SPIRAL, true);
    Enable(IDC_STEP, true);
    Enable(IDC_STEP_LIST, m_step != FALSE);
    SetDlgItemText(IDC_METHOD_LABEL, L"控制方式");
    OnDragCircleMode();
}

// Common start of both drag modes. It blanks every drag button, so the caller must light its own
// buttons after this call, not before.
void CTxDlg::EnterDragMode() {
    for (int id : {IDC_R_BUTTON, IDC_A1_BUTTON, IDC_A2_BUTTON, IDC_LS1_BUTTON, IDC_LS2_BUTTON, IDC_T1_BUTTON,
                   IDC_T2_BUTTON})
        SetDragIcon(id, false);
    m_control = 0;
}

void CTxDlg::OnDragCircleMode() {
    m_dragMode = 1;
    // CheckRadioButton clears all ids from the first to the second before it checks the third, so
    // the ids of the three drag buttons must stay in one unbroken run.
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_CIRCLE);
    EnterDragMode();
    Enable(IDC_SPIRAL_KIND, false);
    Enable(IDC_METHOD, false);
    SetDragIcon(IDC_R_BUTTON, true);
}

void CTxDlg::OnDragSpiralMode() {
    m_dragMode = 2;
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_SPIRAL);
    EnterDragMode();
    Enable(IDC_SPIRAL_KIND, true);
    m_methodList.ResetContent();
    Enable(IDC_METHOD, false);
    const bool byA = SpiralsByA();
    // Only the pair that fits the chosen spiral kind is lit. OnSpiralKindChanged calls this method
    // again in spiral mode to swap the A pair for the Ls pair.
    SetDragIcon(byA ? IDC_A1_BUTTON : IDC_LS1_BUTTON, true);
    SetDragIcon(byA ? IDC_A2_BUTTON : IDC_LS2_BUTTON, true);
}

// Nothing is done while R is being dragged, since the kind list is locked then.
void CTxDlg::OnSpiralKindChanged() {
    if (m_method == 0)
        OnSymmetric();
    else if (m_dragMode == 2)
        OnDragSpiralMode();
}

void CTxDlg::OnControlMethodChanged() {
    m_control = m_methodList.GetCurSel();
    if (m_method == 0) UpdateInputStates();
}

void CTxDlg::OnStepSwitch() {
    // Selecting comes before UpdateData so that m_stepText takes up the selected step along with
    // the state of the check box. Switching the step off also returns the list to its first entry.
    m_stepList.SetCurSel(0);
    UpdateData(TRUE);
    Enable(IDC_STEP_LIST, m_step != FALSE);
}

// A button acts only if it belongs to the current drag mode and, for the spirals, to the chosen
// kind; otherwise the call ends without effect. The drag starts from the number now in the edit,
// hence the UpdateData before the texts are read.
void CTxDlg::OnDragParam(int button) {
    if (m_method != 1) return;
    UpdateData(TRUE);
    const bool byA = SpiralsByA();
    const int para = byA ? HhQx::Parameter : HhQx::Length;
    switch (button) {
    case IDC_R_BUTTON:
        // The R drag passes the A or Ls choice on too, so the selection in the kind list still
        // counts although the list is locked in this mode.
        if (m_dragMode == 1) DragParam(Num(m_R), 6, para, 4);
        return;
    case IDC_A1_BUTTON:
        if (m_dragMode == 2 && byA) DragParam(Num(m_A1), 5, para, 3);
        return;
    case IDC_A2_BUTTON:
        if (m_dragMode == 2 && byA) DragParam(Num(m_A2), 7, para, 3);
        return;
    case IDC_LS1_BUTTON:
        if (m_dragMode == 2 && !byA) DragParam(Num(m_Ls1), 2, para, 3);
        return;
    case IDC_LS2_BUTTON:
        if (m_dragMode == 2 && !byA) DragParam(Num(m_Ls2), 3, para, 3);
        return;
    default:
        return;
    }
}

// Always returns false, so that a check can report and fail in one statement. Selecting the whole
// text lets the next keystroke replace the bad value.
bool CTxDlg::Refuse(CNumEdit& edit, const wchar_t* message) {
    KV::MsgOk(GetSafeHwnd(), message);
    edit.SetFocus();
    edit.SetSel(0, -1);
    return false;
}

// Checks only the values the user gives in the current setting; the others may hold results of an
// earlier design and are about to be computed. The first failure ends the check, so one message
// appears at a time. Writing !(x > 0) refuses zero and also a value that is not a number.
bool CTxDlg::ValidateInputs(double R, double A1, double A2, double Ls1, double Ls2) {
    if (m_inputLs1 && !(Ls1 > 0)) return Refuse(m_editLs1, L"第一缓和曲线长必须是不小于0的实数!");
    if (m_inputLs2 && !(Ls2 > 0)) return Refuse(m_editLs2, L"第二缓和曲线长必须是不小于0的实数!");
    if (m_inputA1 && !(A1 > 0)) return Refuse(m_editA1, L"第一缓和曲线参量必须是不小于0的实数!");
    if (m_inputA2 && !(A2 > 0)) return Refuse(m_editA2, L"第二缓和曲线参量必须是不小于0的实数!");
    if (m_inputR && !(R > 0)) return Refuse(m_editR, L"圆曲线半径必须是不小于0的实数!");
    // kInfiniteRadius stands for the straight end of a spiral in the elements OnOK builds, so a
    // real radius has to stay below it.
    if (m_inputR && R >= HhQx::kInfiniteRadius) return Refuse(m_editR, L"半径太大!");
    return true;
}

// Solves the missing values from the given pair, checks the tangents and only then touches the
// drawing. The two spirals meet without an arc between them, so their angles must add up to the
// turning angle: beta1 + beta2 = alpha. Each case below rests on this, with beta = Ls / (2R) and A
// * A = R * Ls.
void CTxDlg::OnOK() {
    UpdateData(TRUE);
    UpdateInputStates();
    double Tmax1 = 0, Tmax2 = 0;
    // The limits are the distances from the intersection point to the first and the fourth
    // traverse point. With fewer than four points both stay 0, and any tangent longer than the
    // slack is refused below.
    if (m_curve.m_traversePts.length() >= 4) {
        Tmax1 = m_curve.m_traversePts[0].distanceTo(m_curve.m_jd);
        Tmax2 = m_curve.m_traversePts[3].distanceTo(m_curve.m_jd);
    }
    const double alpha = m_curve.dTurnAng1;
    double R = Num(m_R), A1 = Num(m_A1), A2 = Num(m_A2), Ls1 = Num(m_Ls1), Ls2 = Num(m_Ls2);
    if (!ValidateInputs(R, A1, A2, Ls1, Ls2)) return;

    auto tooLarge = [this] { KV::MsgOk(GetSafeHwnd(), kTooLarge); };
    const bool byA = SpiralsByA();
    if (m_symmetric) {
        // Each spiral turns through half of alpha, so Ls = R * alpha. For alpha = 0.5 and R = 200,
        // A is 141.42 and Ls is 100, which gives 100 / 400 = 0.25 for each side.
        A1 = A2 = R * std::sqrt(alpha);
        Ls1 = Ls2 = A1 * A1 / R;
    } else if (byA && m_control == 0) {
        // The first spiral uses up beta1 and the second gets the rest. With alpha = 0.5, R = 200
        // and A1 = 100, beta1 is 0.125, A2 is 173.21, Ls1 is 50 and Ls2 is 150. A1 = 200 would
        // give beta1 = 0.5, leave nothing for the second spiral and be refused.
        const double beta1 = A1 * A1 / (2 * R * R);
        if (!(beta1 < alpha)) return tooLarge();
        A2 = R * std::sqrt(2 * (alpha - beta1));
        Ls1 = A1 * A1 / R;
        Ls2 = A2 * A2 / R;
    } else if (byA && m_control == 1) {
        const double beta2 = A2 * A2 / (2 * R * R);
        if (!(beta2 < alpha)) return tooLarge();
        A1 = R * std::sqrt(2 * (alpha - beta2));
        Ls1 = A1 * A1 / R;
        Ls2 = A2 * A2 / R;
    } else if (byA) {
        // R is chosen so that the two angles add up to alpha. A1 = 60, A2 = 80 and alpha = 0.5
        // give R = 100, angles 0.18 and 0.32, and lengths 36 and 64.
        R = std::sqrt((A1 * A1 + A2 * A2) / (2 * alpha));
        const double beta1 = A1 * A1 / (2 * R * R), beta2 = A2 * A2 / (2 * R * R);
        // The angles already add up to alpha, so this catches a degenerate alpha: at 0, R becomes
        // infinite, both angles become 0, and 0 < 0 fails.
        if (!(beta1 < alpha && beta2 < alpha)) return tooLarge();
        Ls1 = A1 * A1 / R;
        Ls2 = A2 * A2 / R;
    } else if (m_control == 0) {
        // The same split by length: alpha = 0.5, R = 200 and Ls1 = 50 give beta1 = 0.125 and Ls2 =
        // 400 * 0.375 = 150.
        const double beta1 = Ls1 / (2 * R);
        if (!(beta1 < alpha)) return tooLarge();
        Ls2 = 2 * R * (alpha - beta1);
        A1 = std::sqrt(R * Ls1);
        A2 = std::sqrt(R * Ls2);
    } else {
        const double beta2 = Ls2 / (2 * R);
        if (!(beta2 < alpha)) return tooLarge();
        Ls1 = 2 * R * (alpha - beta2);
        A1 = std::sqrt(R * Ls1);
        A2 = std::sqrt(R * Ls2);
    }
    // The solved values are shown before the tangent checks, so the user still sees them when the
    // curve is refused below and can judge what to change.
    m_R = CurveValueText(R);
    m_A1 = CurveValueText(A1);
    m_A2 = CurveValueText(A2);
    m_Ls1 = CurveValueText(Ls1);
    m_Ls2 = CurveValueText(Ls2);
    ShowTexts();

    HhQx::CQxData curve = m_curve;
    // The elements of the present curve must go first, or the two new spirals would be added
    // behind them. This is done on the local curve, so a refusal below returns without having
    // assigned m_curve.
    curve.m_qxdyArr.RemoveAll();
    HhQx::CQxdy element;
    // A length of 0, as a symmetric curve gets from a turning angle of 0, ends the design here
    // without a message.
    if (!(Ls1 > 0)) return;
    // The entry spiral runs from the straight to R, the exit spiral below from R to the straight.
    // Both are given by A, whichever values were typed, since every case above has filled in A1
    // and A2.
    curve.m_qxdyArr.Add(element.SetValue(1, 2, HhQx::kInfiniteRadius, R, A1, HhQx::Parameter));
    if (!(Ls2 > 0)) return;
    curve.m_qxdyArr.Add(element.SetValue(2, 2, R, HhQx::kInfiniteRadius, A2, HhQx::Parameter));

    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) {
        KV::ShowMessage(L"半径值不合理，请修改半径!", L"!");
        return;
    }
    CString text;
    // With Tmax1 = 100, a tangent of 100.0005 passes and one of 100.002 is refused. The slack
    // keeps rounding from rejecting a curve that just fits.
    if (T1 - Tmax1 > kTangentSlack) {
        text.Format(L"T1=%.3f,,Tmax1=%.3f", T1, Tmax1);
        KV::MsgOk(GetSafeHwnd(), text + L"\n切线1长度超出允许的最大长度,请减小R或L1!");
        return;
    }
    if (T2 - Tmax2 > kTangentSlack) {
        text.Format(L"T2=%.3f,Tmax2=%.3f", T2, Tmax2);
        KV::MsgOk(GetSafeHwnd(), text + L"\n切线2长度超出允许的最大长度,,请减小R或L1!");
        return;
    }
    // Index 1 exists here, because the length checks above return before fewer than two elements
    // could get this far.
    curve.m_qxdyArr[1].nIndex = -2;

    // The dialog is out of the way only while the drawing is changed, and comes back whatever
    // ReplaceDrawnCurve returns.
    ShowWindow(SW_HIDE);
    ReplaceDrawnCurve(curve);
    ShowWindow(SW_SHOW);
}

// Fills the edits from the elements of m_curve, in the order OnOK builds them: entry spiral, then
// exit spiral. Values of a missing element are shown as 0.
void CTxDlg::WriteBackTexts() {
    const auto& units = m_curve.m_qxdyArr;
    double R = 0, A1 = 0, Ls1 = 0, A2 = 0, Ls2 = 0;
    if (units.GetSize() > 0) {
        // R is the end radius of the entry spiral; its start radius is the straight's
        // kInfiniteRadius.
        R = units[0].R2;
        A1 = units[0].A;
        Ls1 = units[0].L;
    }
    if (units.GetSize() > 1) {
        A2 = units[1].A;
        Ls2 = units[1].L;
    }
    double T1 = 0, T2 = 0;
    m_curve.CalcCurveT(T1, T2);
    m_R = CurveValueText(R);
    m_A1 = CurveValueText(A1);
    m_Ls1 = CurveValueText(Ls1);
    m_A2 = CurveValueText(A2);
    m_Ls2 = CurveValueText(Ls2);
    m_T1 = CurveValueText(T1);
    m_T2 = CurveValueText(T2);
    ShowTexts();
}
