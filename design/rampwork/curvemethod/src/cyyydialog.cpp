/*
 * Runs the dialog that joins three circles by two transition curves, one between circles 1 and 2
 * and one between circles 2 and 3. Edits pass through ReadControls into the members, the solvers
 * compute both curves from them, and SyncValuesFromCurve writes the solved values back to the
 * controls. The work is done on copies of the picked circles, with the originals kept for OnOK to
 * replace or Cleanup to restore. Since solving replaces the curve data, the ids of the drawn
 * pieces are collected before a solve and erased after it succeeds.
 */
#include "rampwork/curvemethod/cyyydialog.h"

#include "dialoghelpers.h"
#include "dragguard.h"
#include "rampwork/curvemethod/workingcopies.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/combinationaccept.h"
#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/sketchmap.h"
#include "rampwork/curvemethod/values.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"

#include "commonkit/debugtrace.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <exception>
#include <utility>
#include <vector>

namespace rampwork::curvemethod {

namespace {

using D = CYYYDialog;

// The saved lock and trim options are kept under this name, so changing it loses sight of earlier
// settings.
constexpr const wchar_t* kDialogName = L"routeplan:CYYYDialog";
// How far past a whole turn a spiral may turn.
constexpr double kTurnSlack = 0.0001;
constexpr double kTwoPi = 2 * ge::kPi;

// The value edits with their labels, in the order of the members.
struct ValueRow {
    UINT id;
    const wchar_t* label;
    UINT labelId; // the label's own id (its help page follows its text)
};
// Both groups need seven rows, with the two radii last: the template loop runs to seven and places
// the drag buttons beside rows six and seven.
constexpr ValueRow kFirstGroup[] = {{D::IDC_A1, L"缓和段参数A1:", 251},    {D::IDC_LS1, L"缓和段长度Ls1:", 250},
                                    {D::IDC_A2, L"缓和段参数A2:", 248},    {D::IDC_LS2, L"缓和段长度Ls2:", 249},
                                    {D::IDC_RATIO1, L"比例(A1/A2):", 256}, {D::IDC_R1, L"第一个圆半径R1:", 254},
                                    {D::IDC_R2, L"第二个圆半径R2:", 255}};
constexpr ValueRow kSecondGroup[] = {{D::IDC_A3, L"缓和段参数A3:", 257},        {D::IDC_LS3, L"缓和段长度Ls3:", 258},
                                     {D::IDC_A4, L"缓和段参数A4:", 259},        {D::IDC_LS4, L"缓和段长度Ls4:", 260},
                                     {D::IDC_RATIO2, L"比例(A3/A4):", 261},     {D::IDC_R2_SECOND, L"第二个圆半径R2:", 262},
                                     {D::IDC_R3, L"第三个圆半径R3:", 263}};
// The edits in which PreTranslateMessage lets Enter run the value edit; a new value edit belongs
// here too.
constexpr UINT kValueEdits[] = {D::IDC_A1, D::IDC_LS1, D::IDC_A2, D::IDC_LS2, D::IDC_RATIO1, D::IDC_R1,
                                D::IDC_R2, D::IDC_A3,  D::IDC_LS3, D::IDC_A4, D::IDC_LS4,   D::IDC_RATIO2,
                                D::IDC_R2_SECOND, D::IDC_R3};

// Builds the dialog template in code. Positions and sizes are in dialog units, and the two curves
// share one layout, shifted sideways.
platform::DialogTemplate DialogResource() {
    platform::DialogTemplate t{.id = D::IDD,
                               .caption = L"曲线法设计扩展-圆圆圆",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 420, 300},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // The usual id for plain labels that no code looks up.
    const UINT staticId = static_cast<UINT>(-1);
    AddControl(t, staticId, L"Static", L"缓和段控制参数:", SS_LEFT, 7, 7, 60, 8);
    AddControl(t, D::IDC_CONTROL, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 70, 5, 40, 60);
    AddControl(t, staticId, L"Static", L"圆1圆2间曲线类型:", SS_LEFT, 120, 7, 70, 8);
    AddControl(t, D::IDC_C1, L"Button", L"C型", BS_AUTORADIOBUTTON | WS_GROUP, 190, 6, 30, 10);
    AddControl(t, D::IDC_S1, L"Button", L"S型", BS_AUTORADIOBUTTON, 222, 6, 30, 10);
    AddControl(t, staticId, L"Static", L"圆2圆3间曲线类型:", SS_LEFT, 260, 7, 70, 8);
    // WS_GROUP starts a new radio group here; without it this pair would join C1 and S1, and
    // choosing a type for one curve would clear the other's.
    AddControl(t, D::IDC_C2, L"Button", L"C型", BS_AUTORADIOBUTTON | WS_GROUP, 330, 6, 30, 10);
    AddControl(t, D::IDC_S2, L"Button", L"S型", BS_AUTORADIOBUTTON, 362, 6, 30, 10);
    // The two curves' groups side by side.
    for (int g = 0; g < 2; ++g) {
        // The first group starts at 7, the second at 7 + 205 = 212.
        const short x0 = static_cast<short>(7 + 205 * g);
        const ValueRow* rows = g == 0 ? kFirstGroup : kSecondGroup;
        AddControl(t, staticId, L"Static", g == 0 ? L"圆1圆2间曲线设计方式1: 定缓和段参数" : L"圆2圆3间曲线设计方式1: 定缓和段参数",
            SS_LEFT, x0, 22, 150, 8);
        AddControl(t, g == 0 ? D::IDC_LOCK1 : D::IDC_LOCK2, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
            static_cast<short>(x0 + 160), 20, 30, 12);
        for (int r = 0; r < 7; ++r) {
            const short y = static_cast<short>(36 + 16 * r);
            // SS_NOTIFY makes a label report clicks. STN_CLICKED has the same code as BN_CLICKED,
            // so such a click can reach OnDrag through its id range, and OnDrag then shows the
            // help.
            AddControl(t, rows[r].labelId, L"Static", rows[r].label, SS_LEFT | SS_NOTIFY, x0, static_cast<short>(y + 2), 75,
                8);
            AddControl(t, rows[r].id, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, static_cast<short>(x0 + 80), y, 70,
                12);
        }
        // The offset 36 + 16 * 5 = 116 is the y of row index 5, the group's first radius; the next
        // button sits at 132 beside the second.
        AddControl(t, g == 0 ? D::IDC_R1_DRAG : D::IDC_R2_SECOND_DRAG, L"Button", L"", BS_PUSHBUTTON,
            static_cast<short>(x0 + 152), 36 + 16 * 5, 12, 12);
        AddControl(t, g == 0 ? D::IDC_R2_DRAG : D::IDC_R3_DRAG, L"Button", L"", BS_PUSHBUTTON, static_cast<short>(x0 + 152),
            36 + 16 * 6, 12, 12);
        AddControl(t, staticId, L"Static", L"改变缓和段数据时", SS_LEFT, x0, 152, 70, 8);
        AddControl(t, g == 0 ? D::IDC_MOVE1_C1 : D::IDC_MOVE2_C2, L"Button", g == 0 ? L"移动圆1" : L"移动圆2",
            BS_AUTORADIOBUTTON | WS_GROUP, x0, 164, 50, 10);
        AddControl(t, g == 0 ? D::IDC_MOVE1_C2 : D::IDC_MOVE2_C3, L"Button", g == 0 ? L"移动圆2" : L"移动圆3", BS_AUTORADIOBUTTON,
            static_cast<short>(x0 + 55), 164, 50, 10);
        AddControl(t, g == 0 ? D::IDC_MOVE1_NONE : D::IDC_MOVE2_NONE, L"Button", L"不移动圆", BS_AUTORADIOBUTTON,
            static_cast<short>(x0 + 110), 164, 50, 10);
        AddControl(t, staticId, L"Static", L"缓和段控制:", SS_LEFT, x0, 182, 50, 8);
        AddControl(t, g == 0 ? D::IDC_MODE1 : D::IDC_MODE2, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP,
            static_cast<short>(x0 + 55), 180, 80, 60);
        AddControl(t, g == 0 ? D::IDC_CENTRE1 : D::IDC_CENTRE2_SECOND, L"Button", g == 0 ? L"圆心1" : L"圆心2", BS_PUSHBUTTON,
            x0, 198, 40, 14);
        AddControl(t, g == 0 ? D::IDC_CENTRE2 : D::IDC_CENTRE3, L"Button", g == 0 ? L"圆心2" : L"圆心3", BS_PUSHBUTTON,
            static_cast<short>(x0 + 45), 198, 40, 14);
    }
    AddControl(t, staticId, L"Static", L"修剪选项", SS_LEFT, 7, 222, 40, 8);
    AddControl(t, D::IDC_TRIM1, L"Button", L"修剪圆1", BS_AUTOCHECKBOX | WS_TABSTOP, 50, 221, 45, 10);
    AddControl(t, D::IDC_TRIM2, L"Button", L"修剪圆2", BS_AUTOCHECKBOX | WS_TABSTOP, 100, 221, 45, 10);
    AddControl(t, D::IDC_TRIM3, L"Button", L"修剪圆3", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 221, 45, 10);
    AddDirectionOptions(t, D::IDC_CLOCKWISE, D::IDC_COUNTER, 212, 221);
    AddFootButtons(t, 270, 68,
                   {{D::IDC_ADJUST_VIEW, L"调整视区"}, {D::IDC_SKETCH, L"查看示意图"}, {D::IDC_REFRESH, L"刷新图形"}},
                   L"退出");
    return t;
}

const platform::ResourceRegistration kYyyResources({.dialogs = {DialogResource()}});

} // namespace

// A value takes effect when its edit loses focus. The range entry for OnSpiral relies on the A and
// Ls edits having ids between IDC_A1 and IDC_LS4. MFC uses the first entry that matches, so the
// order counts where ranges overlap.
BEGIN_MESSAGE_MAP(CYYYDialog, CAcUiDialog)
ON_EN_KILLFOCUS(CYYYDialog::IDC_R1, &CYYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYYYDialog::IDC_R2, &CYYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYYYDialog::IDC_R3, &CYYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYYYDialog::IDC_RATIO1, &CYYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYYYDialog::IDC_RATIO2, &CYYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYYYDialog::IDC_R2_SECOND, &CYYYDialog::OnSecondR2)
ON_CONTROL_RANGE(EN_KILLFOCUS, CYYYDialog::IDC_A1, CYYYDialog::IDC_LS4, &CYYYDialog::OnSpiral)
ON_CONTROL_RANGE(BN_CLICKED, CYYYDialog::IDC_CLOCKWISE, CYYYDialog::IDC_COUNTER, &CYYYDialog::OnDirection)
ON_CONTROL_RANGE(BN_CLICKED, CYYYDialog::IDC_C1, CYYYDialog::IDC_S1, &CYYYDialog::OnType)
ON_BN_CLICKED(CYYYDialog::IDC_C2, &CYYYDialog::OnRefresh)
ON_BN_CLICKED(CYYYDialog::IDC_S2, &CYYYDialog::OnRefresh)
ON_BN_CLICKED(CYYYDialog::IDC_LOCK1, &CYYYDialog::OnLock1)
ON_BN_CLICKED(CYYYDialog::IDC_LOCK2, &CYYYDialog::OnLock2)
ON_CBN_SELCHANGE(CYYYDialog::IDC_MODE1, &CYYYDialog::OnOptionChanged)
ON_CBN_SELCHANGE(CYYYDialog::IDC_MODE2, &CYYYDialog::OnOptionChanged)
ON_CBN_SELCHANGE(CYYYDialog::IDC_CONTROL, &CYYYDialog::OnOptionChanged)
ON_BN_CLICKED(CYYYDialog::IDC_ADJUST_VIEW, &CYYYDialog::OnAdjustView)
ON_BN_CLICKED(CYYYDialog::IDC_SKETCH, &CYYYDialog::OnSketch)
// The drag buttons lie among other controls' ids: last, so that the others'
// own entries come first (OnDrag ignores every id but a drag button's).
ON_CONTROL_RANGE(BN_CLICKED, CYYYDialog::IDC_R2_SECOND_DRAG, CYYYDialog::IDC_CENTRE1, &CYYYDialog::OnDrag)
END_MESSAGE_MAP()

CYYYDialog::CYYYDialog(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CYYYDialog::~CYYYDialog() = default;

// Copies the controls into the members without checking the values. In m_A and m_Ls, curve c owns
// the slots 2 * c and 2 * c + 1, so the second curve's spirals are at 2 and 3. Callers that may
// have to undo an edit save the old members first.
void CYYYDialog::ReadControls() {
    const UINT spirals[4][2] = {{IDC_A1, IDC_LS1}, {IDC_A2, IDC_LS2}, {IDC_A3, IDC_LS3}, {IDC_A4, IDC_LS4}};
    for (int i = 0; i < 4; ++i) {
        m_A[i] = EditValue(*this, static_cast<int>(spirals[i][0]));
        m_Ls[i] = EditValue(*this, static_cast<int>(spirals[i][1]));
    }
    m_ratio[0] = EditValue(*this, IDC_RATIO1);
    m_ratio[1] = EditValue(*this, IDC_RATIO2);
    m_R[0] = EditValue(*this, IDC_R1);
    // Circle 2 has two edits but is read from this one alone; OnSecondR2 copies the other here
    // before a solve.
    m_R[1] = EditValue(*this, IDC_R2);
    m_R[2] = EditValue(*this, IDC_R3);
    m_lock[0] = IsDlgButtonChecked(IDC_LOCK1) ? 1 : 0;
    m_lock[1] = IsDlgButtonChecked(IDC_LOCK2) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    auto* mode1 = static_cast<CComboBox*>(GetDlgItem(IDC_MODE1));
    auto* mode2 = static_cast<CComboBox*>(GetDlgItem(IDC_MODE2));
    // GetCurSel gives -1 when nothing is selected; the first entry then stands in, so that the
    // index stays usable as a mode.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    m_lockMode[0] = mode1->GetCurSel() < 0 ? 0 : mode1->GetCurSel();
    m_lockMode[1] = mode2->GetCurSel() < 0 ? 0 : mode2->GetCurSel();
    // 0 moves the first circle of the pair, 1 the second and 2 neither; with no button checked the
    // result is 0.
    m_move[0] = IsDlgButtonChecked(IDC_MOVE1_C2) ? 1 : IsDlgButtonChecked(IDC_MOVE1_NONE) ? 2 : 0;
    m_move[1] = IsDlgButtonChecked(IDC_MOVE2_C3) ? 1 : IsDlgButtonChecked(IDC_MOVE2_NONE) ? 2 : 0;
    m_trim[0] = IsDlgButtonChecked(IDC_TRIM1) ? 1 : 0;
    m_trim[1] = IsDlgButtonChecked(IDC_TRIM2) ? 1 : 0;
    m_trim[2] = IsDlgButtonChecked(IDC_TRIM3) ? 1 : 0;
    // 1 asks for the C-type, which is also the result when neither button is checked.
    m_cFlag[0] = IsDlgButtonChecked(IDC_S1) ? 0 : 1;
    m_cFlag[1] = IsDlgButtonChecked(IDC_S2) ? 0 : 1;
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

// The counterpart of ReadControls, with circle 2's radius going to both of its edits. Setting text
// raises no EN_KILLFOCUS, so writing the values does not start another solve.
void CYYYDialog::WriteControls() {
    const UINT spirals[4][2] = {{IDC_A1, IDC_LS1}, {IDC_A2, IDC_LS2}, {IDC_A3, IDC_LS3}, {IDC_A4, IDC_LS4}};
    for (int i = 0; i < 4; ++i) {
        SetEditValue(*this, static_cast<int>(spirals[i][0]), m_A[i]);
        SetEditValue(*this, static_cast<int>(spirals[i][1]), m_Ls[i]);
    }
    SetEditValue(*this, IDC_RATIO1, m_ratio[0]);
    SetEditValue(*this, IDC_RATIO2, m_ratio[1]);
    SetEditValue(*this, IDC_R1, m_R[0]);
    SetEditValue(*this, IDC_R2, m_R[1]);
    SetEditValue(*this, IDC_R2_SECOND, m_R[1]);
    SetEditValue(*this, IDC_R3, m_R[2]);
    CheckDlgButton(IDC_LOCK1, m_lock[0]);
    CheckDlgButton(IDC_LOCK2, m_lock[1]);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    static_cast<CComboBox*>(GetDlgItem(IDC_MODE1))->SetCurSel(m_lockMode[0]);
    static_cast<CComboBox*>(GetDlgItem(IDC_MODE2))->SetCurSel(m_lockMode[1]);
    // CheckRadioButton marks one of the two circle buttons even when m_move is 2. The third button
    // is therefore set on its own, and the two marks are then taken away.
    CheckRadioButton(IDC_MOVE1_C1, IDC_MOVE1_C2, m_move[0] == 1 ? IDC_MOVE1_C2 : IDC_MOVE1_C1);
    CheckDlgButton(IDC_MOVE1_NONE, m_move[0] == 2);
    if (m_move[0] == 2) CheckDlgButton(IDC_MOVE1_C1, 0), CheckDlgButton(IDC_MOVE1_C2, 0);
    CheckRadioButton(IDC_MOVE2_C2, IDC_MOVE2_C3, m_move[1] == 1 ? IDC_MOVE2_C3 : IDC_MOVE2_C2);
    CheckDlgButton(IDC_MOVE2_NONE, m_move[1] == 2);
    if (m_move[1] == 2) CheckDlgButton(IDC_MOVE2_C2, 0), CheckDlgButton(IDC_MOVE2_C3, 0);
    CheckDlgButton(IDC_TRIM1, m_trim[0]);
    CheckDlgButton(IDC_TRIM2, m_trim[1]);
    CheckDlgButton(IDC_TRIM3, m_trim[2]);
    CheckRadioButton(IDC_C1, IDC_S1, m_cFlag[0] == 1 ? IDC_C1 : IDC_S1);
    CheckRadioButton(IDC_C2, IDC_S2, m_cFlag[1] == 1 ? IDC_C2 : IDC_S2);
    CheckRadioButton(IDC_CLOCKWISE, IDC_COUNTER, m_direction == 1 ? IDC_COUNTER : IDC_CLOCKWISE);
}

// Loads the saved options, fills the lists, opens the data window and makes the working copies
// before any curve value is shown. The control states come after the sync, because they depend on
// the number of pieces and on the members.
BOOL CYYYDialog::OnInitDialog() {
    // The name has to be in place before the saved data is asked for below.
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLockLs1", &m_lock[0]}, {L"m_bLockLs2", &m_lock[1]}, {L"m_bCutCircle1", &m_trim[0]},
                   {L"m_bCutCircle2", &m_trim[1]}, {L"m_bCutCircle3", &m_trim[2]}};
    for (const auto& stored : kStored) {
        DWORD value = 0;
        // A value that was never saved leaves the member as it was; a stored number other than 1
        // counts as off.
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    // The index is what counts: UpdateControlStates takes 0 as editing by A and anything else as
    // editing by Ls.
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    control->AddString(L"A");
    control->AddString(L"Ls");
    // The order of the entries is the lock mode that KeptSpiralValue switches on: 0 keeps the
    // ratio, 1 the first length, 2 the second. The other list follows the same order.
    auto* mode1 = static_cast<CComboBox*>(GetDlgItem(IDC_MODE1));
    for (const wchar_t* item : {L"锁定参数比例", L"锁定Ls1", L"锁定Ls2"})
        mode1->AddString(item);
    auto* mode2 = static_cast<CComboBox*>(GetDlgItem(IDC_MODE2));
    for (const wchar_t* item : {L"锁定参数比例", L"锁定Ls3", L"锁定Ls4"})
        mode2->AddString(item);

    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}, {IDC_LOCK1, kLockFirstTip}, {IDC_LOCK2, kLockSecondTip}, {IDC_C1, kCFirstTip}, {IDC_S1, kSFirstTip}, {IDC_C2, kCSecondTip}, {IDC_S2, kSSecondTip}});
    if (!MakeWorkingCopies()) {
        EndDialog(IDCANCEL); // nothing to design on: ended as a cancel
        return TRUE;
    }
    // Type 8 is the C-type and 7 the S-type. Another type, such as the egg-shaped 9, leaves the
    // flag alone.
    if (m_curve1.nQxType == 8) m_cFlag[0] = 1;
    if (m_curve1.nQxType == 7) m_cFlag[0] = 0;
    if (m_curve2.nQxType == 8) m_cFlag[1] = 1;
    if (m_curve2.nQxType == 7) m_cFlag[1] = 0;
    SyncValuesFromCurve();
    UpdateControlStates();
    DrawArrows();
    return TRUE;
}

// Keeps the picked ids in m_picked, while m_ids goes on to hold the working circles that the
// dialog changes. Cleanup needs both sets to tell a copy from an original.
bool CYYYDialog::MakeWorkingCopies() {
    for (int i = 0; i < 3; ++i)
        m_picked[i] = m_ids[i];
    // A picked entity that cannot be copied leaves nothing behind.
    if (!curvemethod::MakeWorkingCopies(this, m_picked, m_ids, 3)) return false;
    // Cleanup touches the circles only while this is set.
    m_copiesMade = true;
    return true;
}

// Takes the spiral values from the solved pieces, cuts them and the radii to five decimals, and
// shows them. The members therefore hold what the edits show, and a later ReadControls starts from
// those numbers.
void CYYYDialog::SyncValuesFromCurve() {
    for (double& r : m_R)
        r = CutDecimals(r, 5);
    // A k of -1 shows as the counter button, matching the -1 that SolveCurve passes on for that
    // direction.
    m_direction = m_curve1.k == -1 ? 1 : 0;
    const HhQx::CQxData* curves[2] = {&m_curve1, &m_curve2};
    for (int c = 0; c < 2; ++c) {
        const HhQx::CQxData& curve = *curves[c];
        // A curve with no pieces keeps its earlier values.
        if (curve.m_qxdyArr.GetSize() == 0) continue;
        double& A1 = m_A[2 * c];
        double& Ls1 = m_Ls[2 * c];
        double& A2 = m_A[2 * c + 1];
        double& Ls2 = m_Ls[2 * c + 1];
        A1 = CutDecimals(curve.m_qxdyArr[0].A, 5);
        Ls1 = CutDecimals(curve.m_qxdyArr[0].L, 5);
        // An egg-shaped curve has a single spiral, so both rows show it and the ratio is 1.
        if (curve.nQxType == 9 || curve.m_qxdyArr.GetSize() < 2) {
            DebugPrintf(L"\n 卵形");
            A2 = A1;
            Ls2 = Ls1;
            m_ratio[c] = 1;
        } else {
            DebugPrintf(L"\n C形或S形");
            A2 = CutDecimals(curve.m_qxdyArr[1].A, 5);
            Ls2 = CutDecimals(curve.m_qxdyArr[1].L, 5);
            // With A1 = 150 and A2 = 100 the ratio becomes 1.5; a zero A2 gives 0 instead of a
            // division by zero.
            m_ratio[c] = A2 != 0 ? CutDecimals(A1 / A2, 5) : 0;
        }
    }
    WriteControls();
    ShowBothCurves();
}

// Reads the controls, solves both curves and then writes the circles. The curves change only when
// both solve, but the other members already hold the new input by then, so a caller that wants the
// old values back must have saved them.
bool CYYYDialog::SolveCurve() {
    ReadControls();
    const int s1 = m_directionSign == 1 ? -1 : 1;
    int firstType = 0;
    const bool solved = SolveCurvesOnCopies(
        m_curve1, m_curve2,
        [&](HhQx::CQxData& curve, CString& error) {
            const bool ok = SolveCircleCircleCurve(m_centre[0], m_centre[1], m_R[0], m_R[1], m_lockMode[0],
                                                   m_ratio[0], m_Ls[0], m_Ls[1], m_cFlag[0], s1, curve, error);
            // Taken from the copy being solved, since m_curve1 is not replaced until the second
            // curve has succeeded as well. The second solver reads it to choose its turn.
            firstType = curve.nQxType;
            return ok;
        },
        [&](HhQx::CQxData& curve, CString& error) {
            // After an S-type curve the route turns about circle 2 the other way.
            const int s2 = firstType == 7 ? -s1 : s1;
            return SolveCircleCircleCurve(m_centre[1], m_centre[2], m_R[1], m_R[2], m_lockMode[1], m_ratio[1],
                                          m_Ls[2], m_Ls[3], m_cFlag[1], s2, curve, error);
        });
    return solved && ApplyCircles();
}

// Brings the working circles into line with m_R and m_centre. It stops with a message at the first
// circle that cannot be written.
bool CYYYDialog::ApplyCircles() {
    for (int i = 0; i < 3; ++i) {
        const Acad::ErrorStatus es = WriteCircle(m_ids[i], m_R[i], m_centre[i]);
        if (es != Acad::eOk) {
            ErrorBox(L"程序错误：无法修改圆半径，请重试。错误代码：%d", es);
            return false;
        }
    }
    return true;
}

// Appends the ids of the drawn pieces of both curves. With spiralsOnly a curve gives at most its
// first two: of three pieces, the third is left out. Pieces with a null id have no entity and are
// skipped.
void CYYYDialog::CollectPieces(AcDbObjectIdArray& ids, bool spiralsOnly) const {
    for (const HhQx::CQxData* curve : {&m_curve1, &m_curve2}) {
        const INT_PTR count = spiralsOnly ? std::min<INT_PTR>(curve->m_qxdyArr.GetSize(), 2) : curve->m_qxdyArr.GetSize();
        for (INT_PTR i = 0; i < count; ++i)
            if (!curve->m_qxdyArr[i].entId.isNull()) ids.append(curve->m_qxdyArr[i].entId);
    }
}

void CYYYDialog::ShowBothCurves() {
    // The window may not have been created, or may have been closed since; both are tested before
    // it is used.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve1, m_curve2, L"");
}

void CYYYDialog::DrawArrows() {
    m_curve1.DrawArrow(true);
    m_curve2.DrawArrow(true);
}

// The layer must exist before the curves are drawn on it. The arrows follow ClearScreen, the same
// order OnDrag uses.
void CYYYDialog::DrawBothCurves() {
    MakeAxisLayer();
    m_curve1.Draw(kAxisLayer, true);
    m_curve2.Draw(kAxisLayer, true);
    DL::ClearScreen();
    DrawArrows();
}

// Solves again from the controls and swaps the drawing. On failure the drawn pieces stay, because
// nothing is erased until the solve has succeeded, and the radii and ratios return to their former
// values.
void CYYYDialog::OnRefresh() {
    // Saved before SolveCurve, whose ReadControls overwrites these members.
    const double R[3] = {m_R[0], m_R[1], m_R[2]};
    const double ratio[2] = {m_ratio[0], m_ratio[1]};
    AcDbObjectIdArray pieces;
    // Collected now because a successful solve replaces the curves, and with them the ids of the
    // pieces on screen.
    CollectPieces(pieces, false);
    if (!SolveCurve()) {
        for (int i = 0; i < 3; ++i)
            m_R[i] = R[i];
        m_ratio[0] = ratio[0];
        m_ratio[1] = ratio[1];
        WriteControls();
        // With the focus on a button, the next change of focus raises no EN_KILLFOCUS from a value
        // edit and so does not repeat the failed solve.
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    KV::Erase(pieces);
    SyncValuesFromCurve();
    DrawBothCurves();
    UpdateControlStates();
}

// Without this copy the new radius would be lost, because ReadControls takes circle 2's radius
// from IDC_R2.
void CYYYDialog::OnSecondR2() {
    // The second view of R2 written into the first one, then the refresh.
    SetEditValue(*this, IDC_R2, CutDecimals(EditValue(*this, IDC_R2_SECOND), 5));
    OnRefresh();
}

// SolveCurve takes the turn from m_directionSign: 1, for the counter button, gives -1, and 0 gives
// 1.
void CYYYDialog::OnDirection(UINT id) {
    m_directionSign = id == IDC_COUNTER ? 1 : 0;
    OnRefresh();
}

void CYYYDialog::OnType(UINT) {
    OnRefresh();
}

// At most one curve is locked: turning this lock on releases the other, in the member and on the
// button. Nothing is solved; only the controls are enabled or disabled to match.
void CYYYDialog::OnLock1() {
    ReadControls();
    if (m_lock[0] == 1) {
        m_lock[1] = 0;
        CheckDlgButton(IDC_LOCK2, 0);
    }
    UpdateControlStates();
}

// The mirror of OnLock1.
void CYYYDialog::OnLock2() {
    ReadControls();
    if (m_lock[1] == 1) {
        m_lock[0] = 0;
        CheckDlgButton(IDC_LOCK1, 0);
    }
    UpdateControlStates();
}

// A new mode only changes which controls are enabled; it enters the curves at the next solve.
void CYYYDialog::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

// Splits the id into curve, quantity and spiral: IDC_LS4 means the second curve, a length, and the
// second spiral.
void CYYYDialog::OnSpiral(UINT id) {
    const bool first = id == IDC_A1 || id == IDC_LS1 || id == IDC_A2 || id == IDC_LS2;
    const bool editedA = id == IDC_A1 || id == IDC_A2 || id == IDC_A3 || id == IDC_A4;
    const bool editedFirstSpiral = id == IDC_A1 || id == IDC_LS1 || id == IDC_A3 || id == IDC_LS3;
    SpiralEdit(first ? 0 : 1, editedA, editedFirstSpiral);
}

// Fits one curve to edited spiral values by moving a circle, where SolveCurve keeps the circles
// and finds the spirals. The work is done on local copies of the centres and curves, so up to the
// commit at the end a failure needs only the spiral values put back.
void CYYYDialog::SpiralEdit(int c, bool editedA, bool editedFirst) {
    // Saved before ReadControls replaces them with the edited text.
    const double keptA[2] = {m_A[2 * c], m_A[2 * c + 1]}, keptLs[2] = {m_Ls[2 * c], m_Ls[2 * c + 1]};
    auto putBack = [&] {
        m_A[2 * c] = keptA[0], m_A[2 * c + 1] = keptA[1];
        m_Ls[2 * c] = keptLs[0], m_Ls[2 * c + 1] = keptLs[1];
        WriteControls();
    };
    ReadControls();
    // The radius at each spiral's circle end.
    const double radius[2] = {c == 0 ? m_R[0] : m_R[1], c == 0 ? m_R[1] : m_R[2]};
    // Both spirals are converted, not just the edited one, so that A and Ls agree in both rows.
    // For a clothoid A² = R·Ls, so A = 100 on a radius of 200 goes with Ls = 50.
    for (int s = 0; s < 2; ++s) {
        double& A = m_A[2 * c + s];
        double& Ls = m_Ls[2 * c + s];
        if (editedA)
            Ls = HhQx::GetSpiralLen(A, radius[s]);
        else
            A = HhQx::GetSpiralA(Ls, radius[s]);
    }
    // Both spirals are checked before any geometry is worked out. The limit is about 6.28329
    // radians, so an angle of 6.2832 passes and 6.29 is refused.
    for (int s = 0; s < 2; ++s) {
        if (HhQx::GetSpiralBeta(m_A[2 * c + s], radius[s]) > kTwoPi + kTurnSlack) {
            InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
            putBack();
            return;
        }
    }
    HhQx::CQxData& edited = c == 0 ? m_curve1 : m_curve2;
    if (edited.m_qxdyArr.GetSize() < 2) { // egg-shaped: one spiral for both rows
        m_A[2 * c + 1] = m_A[2 * c];
        m_Ls[2 * c + 1] = m_Ls[2 * c];
    }
    // The members still describe the drawn curves here, so their ids can be collected before the
    // commit replaces them.
    AcDbObjectIdArray pieces;
    CollectPieces(pieces, true);

    // The calculation writes the moved centre into this array; the members stay untouched until
    // every step has succeeded.
    AcGePoint3d centre[3] = {m_centre[0], m_centre[1], m_centre[2]};
    HhQx::CQxData curve1 = m_curve1, curve2 = m_curve2;
    HhQx::CQxData& refit = c == 0 ? curve1 : curve2;
    // The shape comes from the curve as last solved, not from the type buttons.
    const bool sShape = refit.nQxType == 7;
    // Curve c lies between circles c and c + 1, so the second curve gets centres 1 and 2.
    // m_move[c] tells which of the pair may move.
    if (!HhqxGlobe::CalcCurveAndCircForYY(m_A[2 * c], m_A[2 * c + 1], radius[0], radius[1], m_move[c],
                                          centre[c], centre[c + 1], refit, editedFirst, sShape)) {
        InfoBox(c == 0 ? L"参数不合适，不能计算第一段缓和曲线。" : L"参数不合适，不能计算第二段缓和曲线。");
        putBack();
        return;
    }
    // Circle 2 moved: the other curve follows it.
    const bool circle2Moved = (c == 0 && m_move[0] == 1) || (c == 1 && m_move[1] == 0);
    // Circle 2 is the second of the first pair and the first of the second pair, which is why the
    // test compares m_move[0] with 1 and m_move[1] with 0.
    if (circle2Moved) {
        HhQx::CQxData& other = c == 0 ? curve2 : curve1;
        // Solved apart from the old curve, whose k is passed along so that the turn stays the
        // same. The result replaces it only on success.
        HhQx::CQxData solved;
        CString error;
        const bool ok = c == 0 ? SolveCircleCircleCurve(centre[1], centre[2], m_R[1], m_R[2], m_lockMode[1],
                                                        m_ratio[1], m_Ls[2], m_Ls[3], m_cFlag[1], other.k, solved, error)
                               : SolveCircleCircleCurve(centre[0], centre[1], m_R[0], m_R[1], m_lockMode[0],
                                                        m_ratio[0], m_Ls[0], m_Ls[1], m_cFlag[0], other.k, solved, error);
        if (!ok) {
            InfoBox(CString(c == 0 ? L"不能生成第二段曲线：" : L"不能生成第一段曲线：") + error);
            InfoBox(c == 0 ? L"参数不合适，不能计算第二段缓和曲线。" : L"参数不合适，不能计算第一段缓和曲线。");
            putBack();
            return;
        }
        other = solved;
    }
    // Every step succeeded: the geometry and the curves change together.
    for (int i = 0; i < 3; ++i)
        m_centre[i] = centre[i];
    KV::Erase(pieces);
    m_curve1 = curve1;
    m_curve2 = curve2;
    // Comes before ApplyCircles, so that the circles are written with the radii already cut to
    // five decimals.
    SyncValuesFromCurve();
    ApplyCircles();
    DrawBothCurves();
    UpdateControlStates();
}

// Enables the controls that fit the locks, the number of pieces and the A or Ls choice, and
// corrects move choices that no longer apply. It works from the members, so handlers that react to
// a control call ReadControls first.
void CYYYDialog::UpdateControlStates() {
    const bool L1 = m_lock[0] == 1, L2 = m_lock[1] == 1;
    // One piece means a single spiral for the whole curve, two mean separate spirals at either
    // end.
    const INT_PTR N1 = m_curve1.m_qxdyArr.GetSize(), N2 = m_curve2.m_qxdyArr.GetSize();
    const bool byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_R1, !L1);
    enable(IDC_R1_DRAG, !L1);
    enable(IDC_R3, !L2);
    enable(IDC_R3_DRAG, !L2);
    // Circle 2 belongs to both curves, so either lock freezes its radius.
    for (int id : {IDC_R2, IDC_R2_DRAG, IDC_R2_SECOND, IDC_R2_SECOND_DRAG})
        enable(id, !L1 && !L2);
    enable(IDC_A1, !L1 && byA);
    enable(IDC_LS1, !L1 && !byA);
    // The second spiral's edits open only when there is a second piece; with one piece they merely
    // repeat the first row.
    enable(IDC_A2, !L1 && byA && N1 == 2);
    enable(IDC_LS2, !L1 && !byA && N1 == 2);
    enable(IDC_A3, !L2 && byA);
    enable(IDC_LS3, !L2 && !byA);
    enable(IDC_A4, !L2 && byA && N2 == 2);
    enable(IDC_LS4, !L2 && !byA && N2 == 2);
    enable(IDC_MODE1, !L1 && N1 != 1);
    enable(IDC_RATIO1, !L1 && m_lockMode[0] == 0 && N1 != 1);
    enable(IDC_MODE2, !L2 && N2 != 1);
    enable(IDC_RATIO2, !L2 && m_lockMode[1] == 0 && N2 != 1);
    enable(IDC_MOVE1_NONE, N1 != 1);
    // The choice to move no circle is withdrawn for a single-spiral curve, so a stored 2 falls
    // back to the first circle.
    if (N1 == 1 && m_move[0] == 2) m_move[0] = 0;
    enable(IDC_MOVE2_NONE, N2 != 1);
    if (N2 == 1 && m_move[1] == 2) m_move[1] = 0;
    // With a lock on, circle 2 stays where it is.
    enable(IDC_MOVE1_C2, !L1 && !L2);
    enable(IDC_MOVE2_C2, !L1 && !L2);
    // A choice that would move circle 2 is turned to the outer circle instead: circle 1 for the
    // first curve, circle 3 for the second. The choice to move neither circle stays.
    if (L1 || L2) {
        if (m_move[0] == 1) m_move[0] = 0;
        if (m_move[1] == 0) m_move[1] = 1;
    }
    for (int id : {IDC_CENTRE1, IDC_CENTRE2, IDC_CENTRE2_SECOND, IDC_CENTRE3})
        enable(id, true);
    // Written again because m_move may have changed just above.
    CheckRadioButton(IDC_MOVE1_C1, IDC_MOVE1_C2, m_move[0] == 1 ? IDC_MOVE1_C2 : IDC_MOVE1_C1);
    CheckDlgButton(IDC_MOVE1_NONE, m_move[0] == 2);
    // For m_move 2 the call above has marked the first button, so that one mark is all there is to
    // clear.
    if (m_move[0] == 2) CheckDlgButton(IDC_MOVE1_C1, 0);
    CheckRadioButton(IDC_MOVE2_C2, IDC_MOVE2_C3, m_move[1] == 1 ? IDC_MOVE2_C3 : IDC_MOVE2_C2);
    CheckDlgButton(IDC_MOVE2_NONE, m_move[1] == 2);
    if (m_move[1] == 2) CheckDlgButton(IDC_MOVE2_C2, 0);
}

// The callback lets the helper have the arrows drawn again.
void CYYYDialog::OnAdjustView() {
    AdjustViewAside(*this, [this] { DrawArrows(); });
}

void CYYYDialog::OnSketch() {
    ShowSketchPicture(3);
}

namespace {

// The drags: what is dragged, its code and type for the jig, and whether
// the jig gets both curves or the second alone.
struct DragRow {
    // The button's control id, by which RowOfButton finds the row.
    UINT button;
    int circle;  // 0 to 2
    bool centre; // else the radius
    // Handed to the jig's doit: type as the second argument, code as the fourth.
    int code, type;
    bool both;
};
// Circle 2's two radius buttons do the same thing, as do its two centre buttons. The drags of
// circle 3 leave the first curve alone, so they carry the second curve only.
constexpr DragRow kDrags[] = {
    {D::IDC_R1_DRAG, 0, false, 21, 6, true},        {D::IDC_CENTRE1, 0, true, 23, 2, true},
    {D::IDC_R2_DRAG, 1, false, 31, 8, true},        {D::IDC_R2_SECOND_DRAG, 1, false, 31, 8, true},
    {D::IDC_CENTRE2, 1, true, 32, 8, true},         {D::IDC_CENTRE2_SECOND, 1, true, 32, 8, true},
    {D::IDC_R3_DRAG, 2, false, 22, 8, false},       {D::IDC_CENTRE3, 2, true, 24, 2, false},
};

} // namespace

// Receives every id in its message range that no earlier entry took, so it first tries the help
// and then ignores ids without a drag row. After an accepted drag it writes the circle itself,
// since RunDrag updates the curves and members only.
void CYYYDialog::OnDrag(UINT id) {
    if (m_help.ShowFor(this, static_cast<int>(id))) return; // a value's label
    const DragRow* row = RowOfButton(kDrags, id);
    if (row == nullptr) return;
    const bool accepted = RunDrag(id);
    if (accepted) {
        const int c = row->circle;
        // Only the dragged property is passed, the radius or the centre; the other pointer is
        // null.
        const Acad::ErrorStatus es =
            WriteCircle(m_ids[c], row->centre ? nullptr : &m_R[c], row->centre ? &m_centre[c] : nullptr);
        if (es != Acad::eOk) {
            CString format;
            // Format fills in the circle number and the property here, while %%d comes out as %d
            // and is left for ErrorBox to fill with the error code.
            if (c == 2)
                format = row->centre ? L"程序错误：无法修改圆心，请重试。错误代码：%d"
                                     : L"程序错误：无法修改圆半径，请重试。错误代码：%d";
            else
                format.Format(L"程序错误：无法修改圆%d的%s，请重试。错误代码：%%d", c + 1, row->centre ? L"圆心" : L"半径");
            ErrorBox(format.GetString(), es);
        }
        DL::ClearScreen();
    }
    // The arrows are drawn again whether or not the drag was accepted.
    DrawArrows();
}

// Solves from the current controls, runs the jig on the result and takes over its curves if the
// user accepts. Returns true only for an accepted drag; the caller then writes the circle to the
// drawing.
bool CYYYDialog::RunDrag(UINT button) {
    const DragRow* row = RowOfButton(kDrags, button);
    if (row == nullptr) return false;
    // Collected before SolveCurve replaces the curves that hold these ids.
    AcDbObjectIdArray pieces;
    CollectPieces(pieces, false);
    // The jig works on the drawn entities: the solved curves get their ids.
    HhQx::CQxData drawn1 = m_curve1, drawn2 = m_curve2;
    if (!SolveCurve()) return false;
    // Pieces are matched by position, up to the shorter of the two lists: if two pieces were
    // solved and one was drawn, only the first gets an id.
    for (auto [solved, drawn] : {std::pair{&m_curve1, &drawn1}, std::pair{&m_curve2, &drawn2}})
        for (INT_PTR i = 0; i < solved->m_qxdyArr.GetSize() && i < drawn->m_qxdyArr.GetSize(); ++i)
            solved->m_qxdyArr[i].entId = drawn->m_qxdyArr[i].entId;

    DynamicCurveJig jig(row->both ? m_curve1 : m_curve2);
    jig.dataWindow = m_dataWindow.get();
    if (row->both) {
        jig.nextCurve = m_curve2;
        jig.centre1 = m_centre[0], jig.centre2 = m_centre[1], jig.centre3 = m_centre[2];
        jig.radius1 = m_R[0], jig.radius2 = m_R[1], jig.radius3 = m_R[2];
        // Here the first lock goes into keepCentreToLine and the second into keepCentreDistance.
        // In the single-curve branch below, the second lock takes the keepCentreToLine slot.
        jig.keepCentreToLine = m_lock[0] == 1;
        jig.keepCentreDistance = m_lock[1] == 1;
        jig.allowReverse = m_cFlag[0] == 0;
        jig.nextAllowReverse = m_cFlag[1] == 0;
        jig.linkKind = m_lockMode[0];
        // The same kept value that SolveCurve would use, so the drag obeys the chosen lock mode.
        // With mode 0, ratio 1.2 and radii 300 and 600 it is 1.44 * 600 / 300 = 2.88;
        // baseLinkParam carries the plain ratio.
        jig.linkParam = KeptSpiralValue(m_lockMode[0], m_ratio[0], m_R[0], m_R[1], m_Ls[0], m_Ls[1]);
        jig.baseLinkParam = m_ratio[0];
        jig.nextLinkKind = m_lockMode[1];
        jig.nextLinkParam = KeptSpiralValue(m_lockMode[1], m_ratio[1], m_R[1], m_R[2], m_Ls[2], m_Ls[3]);
        jig.nextBaseLinkParam = m_ratio[1];
    } else {
        // The jig's first-curve slots take the second curve.
        jig.centre1 = m_centre[1], jig.centre2 = m_centre[2];
        jig.radius1 = m_R[1], jig.radius2 = m_R[2];
        jig.keepCentreToLine = m_lock[1] == 1;
        jig.allowReverse = m_cFlag[1] == 0;
        jig.linkKind = m_lockMode[1];
        jig.linkParam = KeptSpiralValue(m_lockMode[1], m_ratio[1], m_R[1], m_R[2], m_Ls[2], m_Ls[3]);
        jig.baseLinkParam = m_ratio[1];
    }
    // A radius drag starts from the present radius, a centre drag from 0.
    const double start = row->centre ? 0 : m_R[row->circle];
    BeginEditorCommand();
    if (!RunGuardedDrag(*this, kCurveDialogCaption, L"AutoCAD", [&] { jig.doit(start, row->type, 0, row->code); })) return false;
    if (jig.accepted) {
        // The old pieces are erased before the jig's curves are drawn in their place. A drag of
        // circle 3 replaces the second curve alone and leaves the first one's entities standing.
        if (row->both) {
            KV::Erase(pieces);
            m_curve1 = jig.curve;
            m_curve2 = jig.nextCurve;
            m_curve1.Draw(kAxisLayer, false);
            m_curve2.Draw(kAxisLayer, false);
        } else {
            // Works on the drawn entities because their ids were copied into the solved curve
            // before the jig ran.
            EraseCurvePieces(m_curve2);
            m_curve2 = jig.curve;
            m_curve2.Draw(kAxisLayer, false);
        }
        const AcGePoint3d centres[3] = {jig.centre1, jig.centre2, jig.centre3};
        const double radii[3] = {jig.radius1, jig.radius2, jig.radius3};
        // With both curves the slot equals the circle's index. With the second curve alone,
        // circles 2 and 3 fill slots 0 and 1, so circle index 2 reads slot 1.
        const int slot = row->both ? row->circle : row->circle - 1; // the jig's slot of the circle
        // Only the value that was dragged is taken back; the other centres and radii keep their
        // members.
        if (row->centre)
            m_centre[row->circle] = centres[slot];
        else
            m_R[row->circle] = radii[slot];
    }
    // Runs after a refused drag too, because SolveCurve has already changed the members.
    SyncValuesFromCurve();
    CompleteEditorCommand();
    UpdateControlStates();
    return jig.accepted;
}

BOOL CYYYDialog::PreTranslateMessage(MSG* msg) {
    m_tips.Relay(msg);
    // Enter in a value edit is used up here; passed on, it would act as the dialog's default
    // button.
    if (EnterRunsValueEdit(*this, msg, kValueEdits)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Solves once more so that the last edits count, saves the options, closes the dialog and then
// makes the result final. The old pieces are collected before the solve and erased after it.
void CYYYDialog::OnOK() {
    AcDbObjectIdArray pieces;
    CollectPieces(pieces, false);
    if (!SolveCurve()) return; // the failure was shown; the dialog stays open
    // The names must match those that OnInitDialog reads.
    const struct {
        const wchar_t* name;
        int value;
    } kStored[] = {{L"m_bLockLs1", m_lock[0]}, {L"m_bLockLs2", m_lock[1]}, {L"m_bCutCircle1", m_trim[0]},
                   {L"m_bCutCircle2", m_trim[1]}, {L"m_bCutCircle3", m_trim[2]}};
    for (const auto& stored : kStored)
        SetDialogData(stored.name, static_cast<DWORD>(stored.value == 1 ? 1 : 0));
    CAcUiDialog::OnOK();
    KV::Erase(pieces);
    CombinationElements elements;
    // working holds the circles to be trimmed, picked the originals that AcceptCombination erases.
    for (int i = 0; i < 3; ++i) {
        elements.working[i] = m_ids[i];
        elements.picked[i] = m_picked[i];
        elements.trim[i] = m_trim[i] == 1;
    }
    AcceptCombination(m_curve1, m_curve2, elements, false, false);
    // Trimming may have changed an id, so the members take the ids back.
    for (int i = 0; i < 3; ++i)
        m_ids[i] = elements.working[i];
}

// Undoes the dialog's work: erases the curves and the working circles, then shows the picked
// circles again. The curves go even when no copies were made.
void CYYYDialog::Cleanup() {
    EraseCurvePieces(m_curve1);
    EraseCurvePieces(m_curve2);
    if (!m_copiesMade) return;
    AcDbObjectIdArray picked;
    for (int i = 0; i < 3; ++i) {
        // Where both ids are equal the entity is the picked one, which must not be erased.
        if (m_ids[i] != m_picked[i]) KV::Erase(m_ids[i]);
        m_ids[i] = m_picked[i];
        picked.append(m_picked[i]);
    }
    DL::MakeVisible(picked, true);
    // A second call then leaves the restored circles alone.
    m_copiesMade = false;
}

// The cleanup can follow the base call because it uses the members and the drawing, not the
// controls.
void CYYYDialog::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    Cleanup();
}

// The help and data windows are closed before the dialog's own window goes.
BOOL CYYYDialog::DestroyWindow() {
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::curvemethod
