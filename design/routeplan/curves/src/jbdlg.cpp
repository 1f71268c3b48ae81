// The basic curve dialog.
#include "routeplan/curves/jbdlg.h"

#include "routeplan/curves/solvers.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "win/cursor.h"
#include "ui/dialog.h"

#include <cmath>
#include <iterator>

namespace {

constexpr double kTangentSlack = 0.001; // a tangent may pass its line by this much
// Shown both when a solver finds nothing and when the spirals would leave no length for the
// circular arc.
const wchar_t* const kNoSolution = L"该曲线在已知条件处无解,请重新输入已知参数设计!";

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;
// SS_NOTIFY lets a static control report clicks to its parent, which a plain kLabel does not. The
// labels of R, A1, A2, Ls1 and Ls2 use it, and HelpPageOf gives those same five a page.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;

using D = CJbDlg;

// The dialog template, with its rectangles in dialog units. WS_GROUP on the first button of each
// radio row keeps the four design methods and the three drag methods as separate groups. Controls
// with id 0xFFFF are captions that no code addresses. The step list is CBS_DROPDOWN, so a step can
// be typed as well as picked.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"基本型曲线设计",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 260, 200},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {D::IDC_BASIC, L"Button", L"基本参数", kRadio | WS_GROUP, {7, 7, 50, 10}},
                          {D::IDC_TANGENT, L"Button", L"切线控制", kRadio, {62, 7, 50, 10}},
                          {D::IDC_EXTERNAL, L"Button", L"外距控制", kRadio, {117, 7, 50, 10}},
                          {D::IDC_DYNAMIC, L"Button", L"动态设计", kRadio, {172, 7, 50, 10}},
                          {D::IDC_DRAG_TANGENT, L"Button", L"拖动切线", kRadio | WS_GROUP, {7, 22, 50, 10}},
                          {D::IDC_DRAG_ARC, L"Button", L"拖动圆曲线", kRadio, {62, 22, 55, 10}},
                          {D::IDC_DRAG_SPIRAL, L"Button", L"拖动缓和段", kRadio, {122, 22, 55, 10}},
                          {0xFFFF, L"Static", L"缓和段:", kLabel, {7, 39, 30, 8}},
                          {D::IDC_SPIRAL_KIND, L"ComboBox", L"", kDropList, {40, 37, 40, 60}},
                          {D::IDC_ITEM_LABEL, L"Static", L"控制参数", kLabel, {87, 39, 35, 8}},
                          {D::IDC_ITEM, L"ComboBox", L"", kDropList, {125, 37, 70, 80}},
                          {D::IDC_SYMMETRIC, L"Button", L"对 称", kCheck | WS_GROUP, {200, 38, 40, 10}},
                          {D::IDC_R_LABEL, L"Static", L"R:", kLink, {7, 58, 20, 8}},
                          {D::IDC_R, L"Edit", L"", kEdit, {30, 56, 60, 12}},
                          {D::IDC_R_BUTTON, L"Button", L"", kButton, {92, 56, 12, 12}},
                          {0xFFFF, L"Static", L"E:", kLabel, {130, 58, 20, 8}},
                          {D::IDC_E, L"Edit", L"", kEdit, {153, 56, 60, 12}},
                          {D::IDC_E_BUTTON, L"Button", L"", kButton, {215, 56, 12, 12}},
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
                           kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                           {45, 130, 50, 80}},
                          {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {90, 178, 50, 14}},
                          {IDCANCEL, L"Button", L"退出", kButton, {145, 178, 50, 14}},
                          {CCurveDesignDlg::IDC_ADJUST_VIEW,
                           L"Button",
                           L"调整视区",
                           kButton,
                           {200, 178, 53, 14}},
                      }}},
        });

// The order matters: CurrentInputs, OnItemChanged and OnOK work with the index, not the text.
// Items 0 and 1 describe a symmetric curve, 2 to 4 start from the first tangent, and 5 to 7 repeat
// 2 to 4 for the second tangent. Moving an entry means changing those three methods.
const wchar_t* const kTangentItems[] = {L"T+Ls",     L"T+R",        L"T1+Ls1+Ls2", L"T1+Ls1+R",
                                        L"T1+Ls2+R", L"T2+Ls1+Ls2", L"T2+Ls1+R",   L"T2+Ls2+R"};
// Same order as the first five tangent items, so from index 2 on the two spirals are separate
// quantities here too.
const wchar_t* const kExternalItems[] = {L"E+Ls", L"E+R", L"E+Ls1+Ls2", L"E+Ls1+R", L"E+Ls2+R"};
// Index 0 is A and index 1 is Ls. This fills the spiral combo as well, and many tests of
// GetCurSel() against 0 or 1 depend on it.
const wchar_t* const kBasicItems[] = {L"A", L"Ls"};
// Index 1 makes OnDragR keep A; any other selection keeps the spiral lengths.
const wchar_t* const kArcItems[] = {L"R + Ls", L"R + A"};

// A number of an edit of the dialog (its numeric edit admits numbers only;
// an empty one is 0).
double Num(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

// Changes of A and Ls have handlers in this map but changes of R do not. After R is edited, the
// paired value of each spiral is brought up to date by the next change of A or Ls, or by OnOK.
BEGIN_MESSAGE_MAP(CJbDlg, CCurveDesignDlg)
ON_BN_CLICKED(CJbDlg::IDC_BASIC, &CJbDlg::OnBasic)
ON_BN_CLICKED(CJbDlg::IDC_TANGENT, &CJbDlg::OnTangent)
ON_BN_CLICKED(CJbDlg::IDC_EXTERNAL, &CJbDlg::OnExternal)
ON_BN_CLICKED(CJbDlg::IDC_DYNAMIC, &CJbDlg::OnDynamic)
ON_BN_CLICKED(CJbDlg::IDC_DRAG_ARC, &CJbDlg::OnDragArc)
ON_BN_CLICKED(CJbDlg::IDC_DRAG_SPIRAL, &CJbDlg::OnDragSpiral)
ON_CBN_SELCHANGE(CJbDlg::IDC_SPIRAL_KIND, &CJbDlg::OnSpiralKindChanged)
ON_CBN_SELCHANGE(CJbDlg::IDC_ITEM, &CJbDlg::OnItemChanged)
ON_BN_CLICKED(CJbDlg::IDC_SYMMETRIC, &CJbDlg::OnSymmetric)
ON_BN_CLICKED(CJbDlg::IDC_STEP, &CJbDlg::OnStep)
ON_EN_CHANGE(CJbDlg::IDC_A1, &CJbDlg::OnA1Changed)
ON_EN_CHANGE(CJbDlg::IDC_LS1, &CJbDlg::OnLs1Changed)
ON_EN_CHANGE(CJbDlg::IDC_A2, &CJbDlg::OnA2Changed)
ON_EN_CHANGE(CJbDlg::IDC_LS2, &CJbDlg::OnLs2Changed)
ON_BN_CLICKED(CJbDlg::IDC_T1_BUTTON, &CJbDlg::OnPointT1)
ON_BN_CLICKED(CJbDlg::IDC_T2_BUTTON, &CJbDlg::OnPointT2)
ON_BN_CLICKED(CJbDlg::IDC_E_BUTTON, &CJbDlg::OnPointE)
ON_BN_CLICKED(CJbDlg::IDC_R_BUTTON, &CJbDlg::OnDragR)
ON_BN_CLICKED(CJbDlg::IDC_A1_BUTTON, &CJbDlg::OnDragA1)
ON_BN_CLICKED(CJbDlg::IDC_LS1_BUTTON, &CJbDlg::OnDragLs1)
ON_BN_CLICKED(CJbDlg::IDC_A2_BUTTON, &CJbDlg::OnDragA2)
ON_BN_CLICKED(CJbDlg::IDC_LS2_BUTTON, &CJbDlg::OnDragLs2)
END_MESSAGE_MAP()

CJbDlg::CJbDlg(CWnd* parent) : CCurveDesignDlg(IDD, parent) {
    m_stepText = L"0.1";
}

CJbDlg::~CJbDlg() = default;

// The controls are attached before the texts are exchanged. The change handlers test the window
// handle of their edit and do nothing until it has been attached here.
void CJbDlg::DoDataExchange(CDataExchange* dx) {
    CCurveDesignDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_R, m_editR);
    DDX_Control(dx, IDC_E, m_editE);
    DDX_Control(dx, IDC_A1, m_editA1);
    DDX_Control(dx, IDC_LS1, m_editLs1);
    DDX_Control(dx, IDC_T1, m_editT1);
    DDX_Control(dx, IDC_A2, m_editA2);
    DDX_Control(dx, IDC_LS2, m_editLs2);
    DDX_Control(dx, IDC_T2, m_editT2);
    DDX_Control(dx, IDC_SPIRAL_KIND, m_spiralKind);
    DDX_Control(dx, IDC_ITEM, m_itemList);
    DDX_Control(dx, IDC_STEP_LIST, m_stepList);
    DDX_Text(dx, IDC_R, m_R);
    DDX_Text(dx, IDC_E, m_E);
    DDX_Text(dx, IDC_A1, m_A1);
    DDX_Text(dx, IDC_LS1, m_Ls1);
    DDX_Text(dx, IDC_T1, m_T1);
    DDX_Text(dx, IDC_A2, m_A2);
    DDX_Text(dx, IDC_LS2, m_Ls2);
    DDX_Text(dx, IDC_T2, m_T2);
    DDX_Check(dx, IDC_SYMMETRIC, m_symmetric);
    DDX_Check(dx, IDC_STEP, m_step);
    DDX_CBString(dx, IDC_STEP_LIST, m_stepText);
}

// The spiral combo has to be filled before OnBasic runs, because OnBasic selects its first entry.
// OnBasic also brings the enabling of the controls in line with the starting method.
BOOL CJbDlg::OnInitDialog() {
    CCurveDesignDlg::OnInitDialog();
    for (const wchar_t* step : {L"0.001", L"0.01", L"0.1", L"1", L"10", L"100"})
        m_stepList.AddString(step);
    for (const wchar_t* kind : kBasicItems)
        m_spiralKind.AddString(kind);
    m_spiralKind.SetCurSel(0);
    // Symmetry is judged by comparing the displayed texts, not numbers, so two empty texts count
    // as equal. One matching pair, Ls or A, is enough.
    m_symmetric = m_Ls1 == m_Ls2 || m_A1 == m_A2;
    ShowTexts();
    m_item = 0;
    OnBasic();
    return TRUE;
}

// Returns the help page for a clickable label, or null for a label that has none.
const wchar_t* CJbDlg::HelpPageOf(int labelId) const {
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

// Only the basic method lets the user choose between A and Ls for typed input. The tangent and
// external methods take lengths, so the answer is false there whatever the combo shows. The drag
// handlers read the combo themselves, since this also gives false in the dynamic method.
bool CJbDlg::SpiralsByA() const {
    return m_method == 0 ? m_spiralKind.GetCurSel() == 0 : false;
}

void CJbDlg::Enable(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// Icon and enabling go together: a button without the icon cannot be pressed. An id with no
// control is ignored.
void CJbDlg::SetDragIcon(int id, bool on) {
    auto* button = static_cast<CButton*>(GetDlgItem(id));
    if (button == nullptr) return;
    button->SetIcon(on ? ::LoadIcon(nullptr, IDI_APPLICATION) : nullptr);
    button->EnableWindow(on);
}

// Refills the item list and goes back to its first entry. With a count of 0 the array is not
// touched, so null may be passed, and the list is left with no selection while m_item is still 0.
void CJbDlg::FillItems(const wchar_t* const* items, int count) {
    m_itemList.ResetContent();
    for (int i = 0; i < count; ++i)
        m_itemList.AddString(items[i]);
    m_itemList.SetCurSel(count > 0 ? 0 : -1);
    m_item = 0;
}

// Tells which quantities the chosen method and item take as given; the rest are results.
// ApplyEnabling opens the edits from it and OnOK checks the same set, so both stay in step. In the
// dynamic method nothing is given, and every edit ends up disabled.
CJbDlg::Inputs CJbDlg::CurrentInputs() const {
    Inputs in;
    switch (m_method) {
    case 0:
        in.R = in.first = in.second = true;
        break;
    case 1: {
        const bool side2 = m_item >= 5;
        in.T1 = !side2;
        in.T2 = side2;
        // Subtracting 3 folds the second-tangent items onto the first-tangent ones. Item 6,
        // T2+Ls1+R, becomes kind 3, so R and the first spiral are given while T2 replaces T1.
        const int kind = side2 ? m_item - 3 : m_item; // 0 T+Ls, 1 T+R, 2 +Ls1+Ls2, 3 +Ls1+R, 4 +Ls2+R
        in.R = kind == 1 || kind == 3 || kind == 4;
        in.first = kind == 0 || kind == 2 || kind == 3;
        in.second = kind == 2 || kind == 4;
        break;
    }
    case 2:
        in.E = true;
        in.R = m_item == 1 || m_item == 3 || m_item == 4;
        in.first = m_item == 0 || m_item == 2 || m_item == 3;
        in.second = m_item == 2 || m_item == 4;
        break;
    default:
        break;
    }
    return in;
}

// Sets every value edit and drag button from the current method, item, spiral kind and symmetry,
// so these must be up to date before the call. All drag icons are cleared first, which is why
// OnDragArc and OnDragSpiral set theirs after calling this.
void CJbDlg::ApplyEnabling() {
    for (int id : {IDC_R_BUTTON, IDC_A1_BUTTON, IDC_LS1_BUTTON, IDC_T1_BUTTON, IDC_E_BUTTON, IDC_A2_BUTTON,
                   IDC_LS2_BUTTON, IDC_T2_BUTTON})
        SetDragIcon(id, false);
    const Inputs in = CurrentInputs();
    const bool byA = SpiralsByA();
    Enable(IDC_R, in.R);
    Enable(IDC_A1, in.first && byA);
    Enable(IDC_LS1, in.first && !byA);
    // In a symmetric curve the second side follows the first, so its edits stay closed even when
    // the second spiral is among the inputs.
    Enable(IDC_A2, in.second && byA && !m_symmetric);
    Enable(IDC_LS2, in.second && !byA && !m_symmetric);
    Enable(IDC_T1, in.T1);
    Enable(IDC_T2, in.T2 && !m_symmetric);
    Enable(IDC_E, in.E);
    if (m_method == 1) SetDragIcon(in.T2 ? IDC_T2_BUTTON : IDC_T1_BUTTON, true);
    if (m_method == 2) SetDragIcon(IDC_E_BUTTON, true);
}

// Undoes what the other methods changed: the design button that OnDynamic disables, and the spiral
// kind and symmetry boxes that EnterSolvedMethod locks. The symmetry state itself is carried over
// from the method before.
void CJbDlg::OnBasic() {
    m_method = 0;
    // CheckRadioButton clears every button in the id range before checking one, so the ids from
    // IDC_BASIC to IDC_DYNAMIC must be consecutive.
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_BASIC);
    Enable(IDOK, true);
    Enable(IDC_SPIRAL_KIND, true);
    Enable(IDC_SYMMETRIC, true);
    FillItems(kBasicItems, 2);
    Enable(IDC_ITEM, false);
    m_spiralKind.SetCurSel(0);
    m_item = 0;
    for (int id : {IDC_DRAG_TANGENT, IDC_DRAG_ARC, IDC_DRAG_SPIRAL, IDC_STEP, IDC_STEP_LIST})
        Enable(id, false);
    SetDlgItemText(IDC_ITEM_LABEL, L"控制参数");
    ApplyEnabling();
}

// Shared entry to the tangent method (1) and the external method (2). Spirals are fixed to
// lengths, the form the solvers work with, and OnOK derives A from them afterwards. The first item
// has only two quantities, so the curve starts out symmetric.
void CJbDlg::EnterSolvedMethod(int method) {
    m_method = method;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, method == 1 ? IDC_TANGENT : IDC_EXTERNAL);
    Enable(IDOK, true);
    if (method == 1)
        FillItems(kTangentItems, static_cast<int>(std::size(kTangentItems)));
    else
        FillItems(kExternalItems, static_cast<int>(std::size(kExternalItems)));
    Enable(IDC_ITEM, true);
    m_spiralKind.SetCurSel(1);
    Enable(IDC_SPIRAL_KIND, false);
    // The member and the check box are set together. Otherwise the next UpdateData(TRUE) would
    // read the old box state back into the member.
    m_symmetric = TRUE;
    CheckDlgButton(IDC_SYMMETRIC, BST_CHECKED);
    Enable(IDC_SYMMETRIC, false);
    for (int id : {IDC_DRAG_TANGENT, IDC_DRAG_ARC, IDC_DRAG_SPIRAL, IDC_STEP, IDC_STEP_LIST})
        Enable(id, false);
    SetDlgItemText(IDC_ITEM_LABEL, L"控制参数");
    ApplyEnabling();
}

void CJbDlg::OnTangent() {
    EnterSolvedMethod(1);
}

void CJbDlg::OnExternal() {
    EnterSolvedMethod(2);
}

// Here curves are shaped through the drag buttons, so the design button is off. It always starts
// with dragging the arc, and OnDragArc does the rest of the setup.
void CJbDlg::OnDynamic() {
    m_method = 3;
    CheckRadioButton(IDC_BASIC, IDC_DYNAMIC, IDC_DYNAMIC);
    Enable(IDOK, false);
    SetDlgItemText(IDC_ITEM_LABEL, L"控制方式");
    Enable(IDC_DRAG_TANGENT, false);
    Enable(IDC_DRAG_ARC, true);
    Enable(IDC_DRAG_SPIRAL, true);
    Enable(IDC_STEP, true);
    // The box is asked directly because m_step holds only what the last data exchange read.
    Enable(IDC_STEP_LIST, IsDlgButtonChecked(IDC_STEP) == BST_CHECKED);
    Enable(IDC_SPIRAL_KIND, true);
    OnDragArc();
}

// Leaves the R button as the only active drag button. The item list then chooses what stays fixed
// while R changes, and OnDragR reads it when the drag starts.
void CJbDlg::OnDragArc() {
    m_dragMethod = 1;
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_ARC);
    FillItems(kArcItems, 2);
    Enable(IDC_ITEM, true);
    ApplyEnabling();
    SetDragIcon(IDC_R_BUTTON, true);
    m_symmetric = FALSE;
    CheckDlgButton(IDC_SYMMETRIC, BST_UNCHECKED);
    Enable(IDC_SYMMETRIC, false);
}

// Needs no item list, since each spiral has its own button. The spiral kind decides whether the A
// pair or the Ls pair is active, so OnSpiralKindChanged calls this again to move the icons.
void CJbDlg::OnDragSpiral() {
    m_dragMethod = 2;
    CheckRadioButton(IDC_DRAG_TANGENT, IDC_DRAG_SPIRAL, IDC_DRAG_SPIRAL);
    FillItems(nullptr, 0);
    Enable(IDC_ITEM, false);
    ApplyEnabling();
    const bool byA = m_spiralKind.GetCurSel() == 0;
    SetDragIcon(byA ? IDC_A1_BUTTON : IDC_LS1_BUTTON, true);
    SetDragIcon(byA ? IDC_A2_BUTTON : IDC_LS2_BUTTON, true);
    m_symmetric = FALSE;
    CheckDlgButton(IDC_SYMMETRIC, BST_UNCHECKED);
    Enable(IDC_SYMMETRIC, false);
}

// In the basic method the kind also serves as the item. While the arc is being dragged nothing
// needs updating here, because OnDragR reads the combo itself.
void CJbDlg::OnSpiralKindChanged() {
    if (m_method == 0) {
        m_item = m_spiralKind.GetCurSel();
        ApplyEnabling();
    } else if (m_method == 3 && m_dragMethod == 2) {
        OnDragSpiral();
    }
}

void CJbDlg::OnItemChanged() {
    m_item = m_itemList.GetCurSel();
    // Dragging the arc uses the list only at the start of a drag, so no edit has to be opened or
    // closed.
    if (m_method == 3) return;
    // An item with three quantities gives both spirals: not symmetric.
    if ((m_method == 1 || m_method == 2) && m_item >= 2) {
        m_symmetric = FALSE;
        CheckDlgButton(IDC_SYMMETRIC, BST_UNCHECKED);
    } else if (m_method == 1 || m_method == 2) {
        m_symmetric = TRUE;
        CheckDlgButton(IDC_SYMMETRIC, BST_CHECKED);
    }
    ApplyEnabling();
}

// Ticking the box copies the first side over the second, and the second side's former values are
// lost. Unticking keeps the values and only opens the second side's edits.
void CJbDlg::OnSymmetric() {
    UpdateData(TRUE);
    if (m_symmetric) {
        m_A2 = m_A1;
        m_Ls2 = m_Ls1;
        ShowTexts();
    }
    ApplyEnabling();
}

void CJbDlg::OnStep() {
    UpdateData(TRUE);
    Enable(IDC_STEP_LIST, m_step != FALSE);
}

// Writes the members to the controls with m_writing set, so the change handlers of A and Ls can
// tell a program write from typing and return at once. Code that shows new texts should go through
// here.
void CJbDlg::ShowTexts() {
    m_writing = true;
    UpdateData(FALSE);
    m_writing = false;
}

// Derives the length from A by A * A = R * Ls: with R = 200 and A1 = 100, Ls1 becomes 10000 / 200
// = 50. Without a positive R the length is 0. In a symmetric curve both values are copied to the
// second side.
void CJbDlg::OnA1Changed() {
    if (m_method != 0 || m_spiralKind.GetCurSel() != 0 || !m_editA1.GetSafeHwnd() || m_writing) return;
    UpdateData(TRUE);
    const double R = Num(m_R), A1 = Num(m_A1);
    m_Ls1 = CurveValueText(R > 0 ? A1 * A1 / R : 0);
    if (m_symmetric) {
        m_Ls2 = m_Ls1;
        m_A2 = m_A1;
    }
    ShowTexts();
}

// The inverse of OnA1Changed: R = 200 and Ls1 = 50 give A1 = sqrt(10000) = 100. The combo test
// lets only the quantity chosen for input drive the other one.
void CJbDlg::OnLs1Changed() {
    if (m_method != 0 || m_spiralKind.GetCurSel() != 1 || !m_editLs1.GetSafeHwnd() || m_writing) return;
    UpdateData(TRUE);
    const double R = Num(m_R), Ls1 = Num(m_Ls1);
    m_A1 = CurveValueText(R > 0 && Ls1 > 0 ? std::sqrt(R * Ls1) : 0);
    if (m_symmetric) {
        m_A2 = m_A1;
        m_Ls2 = m_Ls1;
    }
    ShowTexts();
}

// Works like OnA1Changed for the second side, but a symmetric curve is skipped because its second
// side is copied from the first.
void CJbDlg::OnA2Changed() {
    if (m_method != 0 || m_spiralKind.GetCurSel() != 0 || m_symmetric || !m_editA2.GetSafeHwnd() || m_writing)
        return;
    UpdateData(TRUE);
    const double R = Num(m_R), A2 = Num(m_A2);
    m_Ls2 = CurveValueText(R > 0 ? A2 * A2 / R : 0);
    ShowTexts();
}

void CJbDlg::OnLs2Changed() {
    if (m_method != 0 || m_spiralKind.GetCurSel() != 1 || m_symmetric || !m_editLs2.GetSafeHwnd() ||
        m_writing)
        return;
    UpdateData(TRUE);
    const double R = Num(m_R), Ls2 = Num(m_Ls2);
    m_A2 = CurveValueText(R > 0 && Ls2 > 0 ? std::sqrt(R * Ls2) : 0);
    ShowTexts();
}

// Lets the user show a tangent length or external distance in the drawing, measured from the
// intersection point m_jd. It fills only the edit; the curve is not recomputed until OnOK.
void CJbDlg::PointLength(bool external) {
    if (m_method != (external ? 2 : 1)) return;
    // Reads the edits first, so that ShowTexts at the end does not replace freshly typed values
    // with older members.
    UpdateData(TRUE);
    BeginEditorCommand();
    const ads_point ip = {m_curve.m_jd.x, m_curve.m_jd.y, m_curve.m_jd.z};
    ads_real distance = 0;
    const int answer = acedGetDist(
        ip, external ? L"\n请点示外距长(或输入精确值)>>" : L"\n请点示切线长(或输入精确值)>>", &distance);
    // Comes before the test of the answer, so the editor command is completed after a cancelled
    // prompt too. On cancel the texts stay as they were.
    CompleteEditorCommand();
    if (answer != RTNORM) return;
    if (external)
        m_E = CurveValueText(distance);
    else if (m_item >= 5)
        m_T2 = CurveValueText(distance);
    else
        m_T1 = CurveValueText(distance);
    ShowTexts();
}

// Does nothing unless the dynamic method is dragging the arc. The starting radius is the one in
// the edit, read just before the drag.
void CJbDlg::OnDragR() {
    if (m_method != 3 || m_dragMethod != 1) return;
    UpdateData(TRUE);
    // "R + Ls" keeps the spiral lengths (mode 2), "R + A" keeps A (mode 1).
    const int mode = m_itemList.GetCurSel() == 1 ? 1 : 2;
    const int para = m_spiralKind.GetCurSel() == 0 ? HhQx::Parameter : HhQx::Length;
    DragParam(Num(m_R), 6, para, mode);
}

// Common part of the spiral drags. A button whose quantity differs from the combo's choice is
// ignored. The value comes by reference and is converted after UpdateData, so a caller that passes
// a member text gets what the edit holds now.
void CJbDlg::DragSpiral(int type, const CString& value, bool byA) {
    if (m_method != 3 || m_dragMethod != 2 || (m_spiralKind.GetCurSel() == 0) != byA) return;
    UpdateData(TRUE);
    DragParam(Num(value), type, byA ? HhQx::Parameter : HhQx::Length, 0);
}

// Shows the message, then puts the cursor in the edit with its whole text selected so that typing
// replaces it.
bool CJbDlg::Refuse(CNumEdit& edit, const wchar_t* message) {
    KV::ShowMessage(message, L"!");
    edit.SetFocus();
    edit.SetSel(0, -1);
    return false;
}

// Checks the inputs, solves for the missing quantities, shows all of them, then builds the curve
// from its elements and draws it. Each failure returns before ReplaceDrawnCurve, so the drawn
// curve stays as it was. The base OnOK is not called here, so designing does not end the dialog.
void CJbDlg::OnOK() {
    UpdateData(TRUE);
    const Inputs in = CurrentInputs();
    const double alpha = m_curve.dTurnAng1;
    double Tmax1 = 0, Tmax2 = 0;
    // Each limit is the distance from an outer traverse point to the intersection point. With
    // fewer than four points both limits stay 0, and the tangent checks further down refuse
    // anything longer than the slack.
    if (m_curve.m_traversePts.length() >= 4) {
        Tmax1 = m_curve.m_traversePts[0].distanceTo(m_curve.m_jd);
        Tmax2 = m_curve.m_traversePts[3].distanceTo(m_curve.m_jd);
    }
    double R = Num(m_R), E = Num(m_E), T1 = Num(m_T1), T2 = Num(m_T2);
    double A1 = Num(m_A1), A2 = Num(m_A2), Ls1 = Num(m_Ls1), Ls2 = Num(m_Ls2);
    // Only quantities that count as input are checked, and the negated comparison also rejects a
    // value that is not a number. A and Ls are not checked here, since 0 simply means no spiral on
    // that side.
    if (in.T1 && !(T1 > 0)) return void(Refuse(m_editT1, L"第一切线长必须是大于0的实数!"));
    if (in.T2 && !(T2 > 0)) return void(Refuse(m_editT2, L"第二切线长必须是大于0的实数!"));
    if (in.R && !(R > 0)) return void(Refuse(m_editR, L"圆曲线半径必须是大于0的实数!"));
    if (in.E && !(E > 0)) return void(Refuse(m_editE, L"圆曲线外距必须是大于0的实数!"));

    auto noSolution = [this] { KV::MsgOk(GetSafeHwnd(), kNoSolution); };
    int found = 1;
    if (m_method == 0) {
        const bool byA = m_spiralKind.GetCurSel() == 0;
        if (m_symmetric) {
            A2 = A1;
            Ls2 = Ls1;
        }
        if (byA) {
            // R is an input of this method and has passed the check above, so the division cannot
            // meet a zero.
            Ls1 = A1 * A1 / R;
            Ls2 = A2 * A2 / R;
        } else {
            A1 = Ls1 > 0 ? std::sqrt(R * Ls1) : 0;
            A2 = Ls2 > 0 ? std::sqrt(R * Ls2) : 0;
        }
    } else if (m_method == 1) {
        if (m_item == 0 || m_item == 1) {
            // The two-quantity items: 0 asks for R from the tangent and Ls, 1 asks for Ls from the
            // tangent and R. One length serves both sides.
            found = SolveSymCurveByT(T1, alpha, m_item == 0 ? 0 : 1, R, Ls1, 1e30);
            Ls2 = Ls1;
        } else {
            const bool side2 = m_item >= 5;
            const int kind = side2 ? m_item - 3 : m_item;
            // The tangent's own spiral comes first: an exit tangent is the
            // entry tangent of the curve run backwards.
            double& own = side2 ? Ls2 : Ls1;
            double& other = side2 ? Ls1 : Ls2;
            // 0 seeks R, 1 the tangent's own spiral, 2 the other one.
            const int seek = kind == 2 ? 0 : ((kind == 3) != side2 ? 2 : 1);
            found = SolveUnsymCurveByT(side2 ? T2 : T1, alpha, seek, R, own, other);
        }
    } else if (m_method == 2) {
        switch (m_item) {
        case 0:
        case 1:
            found = SolveSymCurveByE(E, alpha, m_item == 0 ? 0 : 1, R, Ls1);
            Ls2 = Ls1;
            break;
        case 2: {
            // The search works on a copy, so R changes only when a positive radius comes back.
            double seekR = R;
            const double r =
                HhqxGlobe::aitjin(HhqxGlobe::eFUN3, 0.001, 1000, seekR, Ls1, Ls2, E, alpha, 1, 1);
            found = r > 0 ? 1 : 0;
            if (found) R = r;
            break;
        }
        case 3:
            // Here R and Ls1 are given and the second spiral is sought; the default case seeks the
            // first.
            found = SolveUnsymCurveByE(E, R, alpha, 2, Ls1, Ls2);
            break;
        default:
            found = SolveUnsymCurveByE(E, R, alpha, 1, Ls1, Ls2);
            break;
        }
    }
    if (m_method != 0) {
        // From here on R is positive, which the square roots and the arc check depend on.
        if (found <= 0 || !(R > 0)) return noSolution();
        A1 = Ls1 > 0 ? std::sqrt(R * Ls1) : 0;
        A2 = Ls2 > 0 ? std::sqrt(R * Ls2) : 0;
    }
    m_R = CurveValueText(R);
    m_A1 = CurveValueText(A1);
    m_A2 = CurveValueText(A2);
    m_Ls1 = CurveValueText(Ls1);
    m_Ls2 = CurveValueText(Ls2);
    ShowTexts();
    // A spiral turns through Ls / (2R), so this is the arc length left between the two spirals.
    // With alpha = 0.5, R = 200 and both lengths 50 it is 100 - 50 = 50; with both 100 it is 0 and
    // the design is refused. The texts are already updated by then, so the user sees the values
    // that failed.
    if (alpha * R - (Ls1 + Ls2) / 2 <= 0) return noSolution();

    // Built on a copy, so that a curve refused further down leaves m_curve unchanged.
    HhQx::CQxData curve = m_curve;
    curve.m_qxdyArr.RemoveAll();
    const double beta1 = Ls1 > 0 ? HhQx::GetSpiralTurnAng(A1, HhQx::kInfiniteRadius, R) : 0;
    const double beta2 = Ls2 > 0 ? HhQx::GetSpiralTurnAng(A2, R, HhQx::kInfiniteRadius) : 0;
    int order = 1;
    HhQx::CQxdy element;
    if (Ls1 > 0)
        curve.m_qxdyArr.Add(element.SetValue(order++, 2, HhQx::kInfiniteRadius, R, A1, HhQx::Parameter));
    // The arc turns through whatever the spirals leave of the total angle. It is always added,
    // while a spiral of zero length gets no element, so the array holds one to three elements.
    curve.m_qxdyArr.Add(element.SetValue(order++, 1, R, R, (alpha - beta1 - beta2) * R, HhQx::Length));
    if (Ls2 > 0)
        curve.m_qxdyArr.Add(element.SetValue(order++, 2, R, HhQx::kInfiniteRadius, A2, HhQx::Parameter));

    double newT1 = 0, newT2 = 0;
    if (!curve.CalcCurveT(newT1, newT2)) {
        KV::ShowMessage(L"半径值不合理，请修改半径!", L"!");
        return;
    }
    CString text;
    // Example: with a limit of 120, a tangent of 120.0005 passes and one of 120.002 is refused.
    if (newT1 - Tmax1 > kTangentSlack) {
        text.Format(L"T1=%.3f,,Tmax1=%.3f", newT1, Tmax1);
        KV::MsgOk(GetSafeHwnd(), text + L"\n切线1长度超出允许的最大长度,请减小R或L1!");
        return;
    }
    if (newT2 - Tmax2 > kTangentSlack) {
        text.Format(L"T2=%.3f,Tmax2=%.3f", newT2, Tmax2);
        KV::MsgOk(GetSafeHwnd(), text + L"\n切线2长度超出允许的最大长度,,请减小R或L1!");
        return;
    }
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    // The last element gets a negative end mark in place of its running number: -2 after other
    // elements, -1 when the arc stands alone. The arc is always present, so count - 1 is a valid
    // index.
    curve.m_qxdyArr[count - 1].nIndex = count == 1 ? -1 : -2;

    ShowWindow(SW_HIDE);
    ReplaceDrawnCurve(curve);
    ShowWindow(SW_SHOW);
}

// The reverse of OnOK: takes the values out of the elements of m_curve and shows them. A side
// without a spiral gets 0 for both A and Ls. Any count other than one to three brings a message
// and leaves the texts alone.
void CJbDlg::WriteBackTexts() {
    const auto& units = m_curve.m_qxdyArr;
    double R = 0, A1 = 0, Ls1 = 0, A2 = 0, Ls2 = 0;
    switch (units.GetSize()) {
    case 1:
        R = units[0].R1;
        break;
    case 2:
        // Two elements mean one spiral, and its place tells the side: type 2 in front is the entry
        // spiral, otherwise the arc comes first and the spiral belongs to the exit.
        if (units[0].nType == 2) {
            A1 = units[0].A;
            Ls1 = units[0].L;
            R = units[1].R1;
        } else {
            R = units[0].R1;
            A2 = units[1].A;
            Ls2 = units[1].L;
        }
        break;
    case 3:
        A1 = units[0].A;
        Ls1 = units[0].L;
        R = units[1].R1;
        A2 = units[2].A;
        Ls2 = units[2].L;
        break;
    default:
        KV::MsgOk(GetSafeHwnd(), L"曲线单元信息不正确，请重新设计！");
        return;
    }
    double E1 = 0, E2 = 0, T1 = 0, T2 = 0;
    m_curve.CalcCurveE(E1, E2);
    m_curve.CalcCurveT(T1, T2);
    m_R = CurveValueText(R);
    m_E = CurveValueText(E1);
    m_A1 = CurveValueText(A1);
    m_Ls1 = CurveValueText(Ls1);
    m_A2 = CurveValueText(A2);
    m_Ls2 = CurveValueText(Ls2);
    m_T1 = CurveValueText(T1);
    m_T2 = CurveValueText(T2);
    ShowTexts();
}
