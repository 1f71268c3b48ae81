/*
 * Runs a modal dialog that fits one curve between a line and circle 1 and another between circles
 * 1 and 2, on working copies of the picked entities. ReadControls moves the controls into members,
 * the solvers turn members into m_curve1 and m_curve2, and SyncValuesFromCurve carries the results
 * back to members and controls. DrawBothCurves then puts the pieces into the drawing. Handlers
 * that replace a curve must first keep the ids of its drawn pieces, because the curve data is the
 * record of them. OK hands over the curves as last drawn, while Cancel erases pieces and copies
 * and shows the picked entities again.
 */
#include "rampwork/curvemethod/czyydialog.h"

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
#include "hostui/hostwnd.h"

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
#include "ui/controls.h"
#include "win/msgbox.h"

#include <exception>
#include <utility>

namespace rampwork::curvemethod {

namespace {

using Z = CZYYDialog;

// The stored lock and trim choices are kept under this name, so after a change of name the old
// choices are no longer found.
constexpr const wchar_t* kZyyDialogName = L"routeplan:CZYYDialog";
// How far past a whole turn a spiral may turn.
constexpr double kZyyTurnSlack = 0.0001;

// The value edits in which PreTranslateMessage handles Enter. A new value edit needs an entry here
// as well as its kill-focus entry in the message map.
constexpr UINT kZyyValueEdits[] = {Z::IDC_A1, Z::IDC_LS1, Z::IDC_A2, Z::IDC_LS2, Z::IDC_A3,
                                Z::IDC_LS3, Z::IDC_RATIO, Z::IDC_R1, Z::IDC_R2};

// Builds the template in memory, so positions and sizes are dialog units, not pixels.
platform::DialogTemplate ZyyDialogResource() {
    platform::DialogTemplate t{.id = Z::IDD,
                               .caption = L"曲线法设计扩展-直圆圆",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 400, 290},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Shared by the texts that no code looks up or listens to.
    const UINT staticId = static_cast<UINT>(-1);
    // The labels have real ids within 244 to 256, the range the message map sends to OnLabel.
    const struct {
        UINT label, edit;
        const wchar_t* text;
        short x, y;
    } kValues[] = {
        {244, Z::IDC_A1, L"缓和段参数A1:", 7, 20},    {245, Z::IDC_LS1, L"缓和段长度Ls1:", 7, 36},
        {251, Z::IDC_A2, L"缓和段参数A2:", 200, 20},  {250, Z::IDC_LS2, L"缓和段长度Ls2:", 200, 36},
        {248, Z::IDC_A3, L"缓和段参数A3:", 200, 52},  {249, Z::IDC_LS3, L"缓和段长度Ls3:", 200, 68},
        {256, Z::IDC_RATIO, L"比例(A2/A3):", 200, 84}, {254, Z::IDC_R1, L"第一个圆半径R1:", 200, 100},
        {255, Z::IDC_R2, L"第二个圆半径R2:", 200, 116},
    };
    for (const auto& v : kValues) {
        // SS_NOTIFY makes a static text report clicks, and without it OnLabel would not be called.
        // The offset of 2 centres a label of height 8 on an edit of height 12: for A1 the label
        // lies at y 22 and the edit at y 20.
        AddControl(t, v.label, L"Static", v.text, SS_LEFT | SS_NOTIFY, v.x, static_cast<short>(v.y + 2), 70, 8);
        AddControl(t, v.edit, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, static_cast<short>(v.x + 75), v.y, 70, 12);
    }
    AddControl(t, Z::IDC_LOCK1, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 160, 20, 30, 12);
    AddControl(t, Z::IDC_LOCK2, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 355, 20, 30, 12);
    AddControl(t, Z::IDC_R1_DRAG, L"Button", L"", BS_PUSHBUTTON, 347, 100, 12, 12);
    AddControl(t, Z::IDC_R2_DRAG, L"Button", L"", BS_PUSHBUTTON, 347, 116, 12, 12);
    AddControl(t, staticId, L"Static", L"改变缓和段数据时", SS_LEFT, 7, 56, 70, 8);
    // WS_GROUP starts a new set of radio buttons. Without it, a choice here and a choice in the
    // sets further down would clear each other.
    AddControl(t, Z::IDC_MOVE_CIRCLE, L"Button", L"移动圆", BS_AUTORADIOBUTTON | WS_GROUP, 7, 68, 45, 10);
    AddControl(t, Z::IDC_MOVE_LINE, L"Button", L"移动直线", BS_AUTORADIOBUTTON, 55, 68, 50, 10);
    AddControl(t, Z::IDC_LINE_POS, L"Button", L"直线位置", BS_PUSHBUTTON, 7, 84, 50, 14);
    AddControl(t, Z::IDC_LINE_ANGLE, L"Button", L"直线角度", BS_PUSHBUTTON, 62, 84, 50, 14);
    AddControl(t, staticId, L"Static", L"改变缓和段数据时", SS_LEFT, 200, 136, 70, 8);
    AddControl(t, Z::IDC_MOVE2_C1, L"Button", L"移动圆1", BS_AUTORADIOBUTTON | WS_GROUP, 200, 148, 45, 10);
    AddControl(t, Z::IDC_MOVE2_C2, L"Button", L"移动圆2", BS_AUTORADIOBUTTON, 250, 148, 45, 10);
    AddControl(t, Z::IDC_MOVE2_NONE, L"Button", L"不移动圆", BS_AUTORADIOBUTTON, 300, 148, 50, 10);
    AddControl(t, staticId, L"Static", L"缓和段控制:", SS_LEFT, 200, 166, 50, 8);
    // There is no CBS_SORT, so the items keep the order in which OnInitDialog adds them, and their
    // indexes serve as m_lockMode.
    AddControl(t, Z::IDC_MODE, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 255, 164, 80, 60);
    AddControl(t, Z::IDC_CENTRE1, L"Button", L"圆心1", BS_PUSHBUTTON, 200, 182, 40, 14);
    AddControl(t, Z::IDC_CENTRE2, L"Button", L"圆心2", BS_PUSHBUTTON, 245, 182, 40, 14);
    AddControl(t, staticId, L"Static", L"修剪选项", SS_LEFT, 7, 206, 40, 8);
    AddControl(t, Z::IDC_TRIM_LINE, L"Button", L"修剪直线", BS_AUTOCHECKBOX | WS_TABSTOP, 50, 205, 50, 10);
    AddControl(t, Z::IDC_TRIM1, L"Button", L"修剪圆1", BS_AUTOCHECKBOX | WS_TABSTOP, 105, 205, 45, 10);
    AddControl(t, Z::IDC_TRIM2, L"Button", L"修剪圆2", BS_AUTOCHECKBOX | WS_TABSTOP, 155, 205, 45, 10);
    AddDirectionOptions(t, Z::IDC_CLOCKWISE, Z::IDC_COUNTER, 7, 221);
    AddControl(t, staticId, L"Static", L"缓和段控制参数:", SS_LEFT, 7, 238, 60, 8);
    AddControl(t, Z::IDC_CONTROL, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 70, 236, 40, 60);
    AddControl(t, staticId, L"Static", L"圆圆段曲线类型:", SS_LEFT, 200, 222, 60, 8);
    AddControl(t, Z::IDC_C, L"Button", L"C型", BS_AUTORADIOBUTTON | WS_GROUP, 265, 221, 30, 10);
    AddControl(t, Z::IDC_S, L"Button", L"S型", BS_AUTORADIOBUTTON, 300, 221, 30, 10);
    AddFootButtons(t, 266, 65,
                   {{Z::IDC_ADJUST_VIEW, L"调整视区"}, {Z::IDC_SKETCH, L"查看示意图"}, {Z::IDC_REFRESH, L"刷新图形"}},
                   L"退出");
    return t;
}

// Registration happens while static objects are constructed, before a dialog can ask for the
// template.
const platform::ResourceRegistration kZyyResources({.dialogs = {ZyyDialogResource()}});

// The drags: code and type for the jig, and which curves it gets.
struct ZyyDragRow {
    UINT button;
    int code, type;
};
// OnDrag and RunDrag branch on these codes: 19 and 20 change the line, 25 and 26 the radius and
// centre of circle 1, 22 and 24 those of circle 2. An unknown code would fall into the circle 2
// branches, so a new row needs its own tests there.
constexpr ZyyDragRow kZyyDrags[] = {{Z::IDC_LINE_POS, 19, 8}, {Z::IDC_LINE_ANGLE, 20, 8}, {Z::IDC_R1_DRAG, 25, 6},
                              {Z::IDC_CENTRE1, 26, 6},  {Z::IDC_R2_DRAG, 22, 8},    {Z::IDC_CENTRE2, 24, 2}};

} // namespace

// MFC takes the first entry that matches. BN_CLICKED and STN_CLICKED are both 0, so an id range
// given for labels also catches buttons whose ids lie within it, and the reverse.
BEGIN_MESSAGE_MAP(CZYYDialog, CAcUiDialog)
ON_EN_KILLFOCUS(CZYYDialog::IDC_R1, &CZYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CZYYDialog::IDC_R2, &CZYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CZYYDialog::IDC_RATIO, &CZYYDialog::OnRefresh)
ON_EN_KILLFOCUS(CZYYDialog::IDC_A1, &CZYYDialog::OnFirstSpiral)
ON_EN_KILLFOCUS(CZYYDialog::IDC_LS1, &CZYYDialog::OnFirstSpiral)
ON_CONTROL_RANGE(EN_KILLFOCUS, CZYYDialog::IDC_A2, CZYYDialog::IDC_LS3, &CZYYDialog::OnSecondSpiral)
ON_CONTROL_RANGE(BN_CLICKED, CZYYDialog::IDC_CLOCKWISE, CZYYDialog::IDC_COUNTER, &CZYYDialog::OnDirection)
ON_BN_CLICKED(CZYYDialog::IDC_C, &CZYYDialog::OnRefresh)
ON_BN_CLICKED(CZYYDialog::IDC_S, &CZYYDialog::OnRefresh)
ON_BN_CLICKED(CZYYDialog::IDC_LOCK1, &CZYYDialog::OnLock1)
ON_BN_CLICKED(CZYYDialog::IDC_LOCK2, &CZYYDialog::OnLock2)
ON_BN_CLICKED(CZYYDialog::IDC_TRIM_LINE, &CZYYDialog::ReadControls)
ON_CBN_SELCHANGE(CZYYDialog::IDC_MODE, &CZYYDialog::OnOptionChanged)
ON_CBN_SELCHANGE(CZYYDialog::IDC_CONTROL, &CZYYDialog::OnOptionChanged)
ON_BN_CLICKED(CZYYDialog::IDC_ADJUST_VIEW, &CZYYDialog::OnAdjustView)
ON_BN_CLICKED(CZYYDialog::IDC_SKETCH, &CZYYDialog::OnSketch)
ON_CONTROL_RANGE(STN_CLICKED, 244, 256, &CZYYDialog::OnLabel)
// The drag buttons lie among other controls' ids: last, so that the others'
// own entries come first (OnDrag ignores every id but a drag button's).
ON_CONTROL_RANGE(BN_CLICKED, CZYYDialog::IDC_R1_DRAG, CZYYDialog::IDC_LINE_ANGLE, &CZYYDialog::OnDrag)
END_MESSAGE_MAP()

CZYYDialog::CZYYDialog(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here so that m_dataWindow is destroyed where CShowCurveDataDlg is a complete type.
CZYYDialog::~CZYYDialog() = default;

// Overwrites the members with what the controls show. A handler that may have to go back must save
// the old values before it calls this.
void CZYYDialog::ReadControls() {
    const UINT spirals[3][2] = {{IDC_A1, IDC_LS1}, {IDC_A2, IDC_LS2}, {IDC_A3, IDC_LS3}};
    for (int i = 0; i < 3; ++i) {
        m_A[i] = EditValue(*this, static_cast<int>(spirals[i][0]));
        m_Ls[i] = EditValue(*this, static_cast<int>(spirals[i][1]));
    }
    m_ratio = EditValue(*this, IDC_RATIO);
    m_R[0] = EditValue(*this, IDC_R1);
    m_R[1] = EditValue(*this, IDC_R2);
    m_lock[0] = IsDlgButtonChecked(IDC_LOCK1) ? 1 : 0;
    m_lock[1] = IsDlgButtonChecked(IDC_LOCK2) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
    // GetCurSel gives -1 when nothing is selected, and that is read as the first item.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    m_lockMode = mode->GetCurSel() < 0 ? 0 : mode->GetCurSel();
    m_move1 = IsDlgButtonChecked(IDC_MOVE_LINE) ? 1 : 0;
    // With none of the three buttons checked, the result is 0, which means circle 1 moves.
    m_move2 = IsDlgButtonChecked(IDC_MOVE2_C2) ? 1 : IsDlgButtonChecked(IDC_MOVE2_NONE) ? 2 : 0;
    m_trim[0] = IsDlgButtonChecked(IDC_TRIM_LINE) ? 1 : 0;
    m_trim[1] = IsDlgButtonChecked(IDC_TRIM1) ? 1 : 0;
    m_trim[2] = IsDlgButtonChecked(IDC_TRIM2) ? 1 : 0;
    m_cFlag = IsDlgButtonChecked(IDC_S) ? 0 : 1;
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

// The reverse of ReadControls, with the same index for each spiral. Setting checks and combo
// selections from code sends no click or selection message, so handlers can call this without
// starting themselves again.
void CZYYDialog::WriteControls() {
    const UINT spirals[3][2] = {{IDC_A1, IDC_LS1}, {IDC_A2, IDC_LS2}, {IDC_A3, IDC_LS3}};
    for (int i = 0; i < 3; ++i) {
        SetEditValue(*this, static_cast<int>(spirals[i][0]), m_A[i]);
        SetEditValue(*this, static_cast<int>(spirals[i][1]), m_Ls[i]);
    }
    SetEditValue(*this, IDC_RATIO, m_ratio);
    SetEditValue(*this, IDC_R1, m_R[0]);
    SetEditValue(*this, IDC_R2, m_R[1]);
    CheckDlgButton(IDC_LOCK1, m_lock[0]);
    CheckDlgButton(IDC_LOCK2, m_lock[1]);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    static_cast<CComboBox*>(GetDlgItem(IDC_MODE))->SetCurSel(m_lockMode);
    CheckDlgButton(IDC_MOVE_CIRCLE, m_move1 == 0);
    CheckDlgButton(IDC_MOVE_LINE, m_move1 == 1);
    CheckDlgButton(IDC_MOVE2_C1, m_move2 == 0);
    CheckDlgButton(IDC_MOVE2_C2, m_move2 == 1);
    CheckDlgButton(IDC_MOVE2_NONE, m_move2 == 2);
    CheckDlgButton(IDC_TRIM_LINE, m_trim[0]);
    CheckDlgButton(IDC_TRIM1, m_trim[1]);
    CheckDlgButton(IDC_TRIM2, m_trim[2]);
    CheckDlgButton(IDC_C, m_cFlag == 1);
    CheckDlgButton(IDC_S, m_cFlag == 0);
    CheckDlgButton(IDC_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_COUNTER, m_direction == 1);
}

// The order matters: the combo boxes need their items and the data window must exist before
// SyncValuesFromCurve selects items and shows the curves.
BOOL CZYYDialog::OnInitDialog() {
    SetDialogName(kZyyDialogName);
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLockLs1", &m_lock[0]}, {L"m_bLockLs2", &m_lock[1]}, {L"m_bCutCircle1", &m_trim[1]},
                   {L"m_bCutCircle2", &m_trim[2]}, {L"m_bCutLine", &m_trim[0]}};
    for (const auto& stored : kStored) {
        DWORD value = 0;
        // A choice that was not stored leaves the member as it was, and a stored value other than
        // 1 counts as off.
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    // The position in the list is the value of m_control: 0 for A, 1 for Ls.
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    control->AddString(L"A");
    control->AddString(L"Ls");
    auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
    for (const wchar_t* item : {L"锁定参数比例", L"锁定Ls2", L"锁定Ls3"})
        mode->AddString(item);
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}, {IDC_LOCK1, kLockFirstTip}, {IDC_LOCK2, kLockSecondTip}, {IDC_C, kCSecondTip}, {IDC_S, kSSecondTip}});
    if (!MakeWorkingCopies()) {
        EndDialog(IDCANCEL); // nothing to design on: ended as a cancel
        return TRUE;
    }
    // The type button follows the curve that was passed in: 8 checks the C type and 7 the S type.
    // With another type m_cFlag keeps its value.
    if (m_curve2.nQxType == 8) m_cFlag = 1;
    if (m_curve2.nQxType == 7) m_cFlag = 0;
    SyncValuesFromCurve();
    UpdateControlStates();
    DrawArrows();
    return TRUE;
}

// Keeps the picked ids in m_picked, because m_ids is from here on the list of working entities:
// the line at 0, circle 1 at 1, circle 2 at 2.
bool CZYYDialog::MakeWorkingCopies() {
    for (int i = 0; i < 3; ++i)
        m_picked[i] = m_ids[i];
    // A picked entity that cannot be copied leaves nothing behind.
    if (!curvemethod::MakeWorkingCopies(this, m_picked, m_ids, 3)) return false;
    // Tells Cleanup that there are copies to erase and picked entities to show again.
    m_copiesMade = true;
    return true;
}

// Takes the shown figures from the curves, so the edits hold what was really solved and not what
// was typed. The radii are the exception: they come from m_R and are only cut to five decimals.
void CZYYDialog::SyncValuesFromCurve() {
    for (double& r : m_R)
        r = CutDecimals(r, 5);
    m_direction = m_curve1.k == -1 ? 1 : 0;
    // For another type, or a curve without pieces, the first A and Ls keep their previous values.
    if (m_curve1.nQxType == 6 && m_curve1.m_qxdyArr.GetSize() > 0) {
        m_Ls[0] = CutDecimals(m_curve1.m_qxdyArr[0].L, 5);
        m_A[0] = CutDecimals(m_curve1.m_qxdyArr[0].A, 5);
    }
    if (m_curve2.m_qxdyArr.GetSize() > 0) {
        m_A[1] = CutDecimals(m_curve2.m_qxdyArr[0].A, 5);
        m_Ls[1] = CutDecimals(m_curve2.m_qxdyArr[0].L, 5);
        // With a single spiral between the circles, the third pair of values repeats the second
        // and the ratio is 1.
        if (m_curve2.nQxType == 9 || m_curve2.m_qxdyArr.GetSize() < 2) {
            DebugPrintf(L"\n 卵形");
            m_A[2] = m_A[1];
            m_Ls[2] = m_Ls[1];
            m_ratio = 1;
        } else {
            DebugPrintf(L"\n C形或S形");
            m_A[2] = CutDecimals(m_curve2.m_qxdyArr[1].A, 5);
            m_Ls[2] = CutDecimals(m_curve2.m_qxdyArr[1].L, 5);
            // With A2 = 100 and A3 = 80 the ratio is 1.25. A zero A3 gives 0 instead of a division
            // by zero.
            m_ratio = m_A[2] != 0 ? CutDecimals(m_A[1] / m_A[2], 5) : 0;
        }
    }
    WriteControls();
    ShowBothCurves();
}

// Solves both curves from the controls, the centres and the line ends. The controls are read
// first, so a caller that has computed new values must write them to the edits beforehand or they
// are lost.
bool CZYYDialog::SolveCurve() {
    ReadControls();
    // The direction comes from m_directionSign, which OnDirection sets, and not from the
    // m_direction just read. Sign 1 gives s = -1, and any other value gives 1.
    const int s = m_directionSign == 1 ? -1 : 1;
    // Both solvers use the same m_centre[0] and m_R[0], which is what joins the two curves on
    // circle 1.
    const bool solved = SolveCurvesOnCopies(
        m_curve1, m_curve2,
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveLineCircleCurve(m_centre[0], m_lineStart, m_lineEnd, m_R[0], s, curve, error);
        },
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveCircleCircleCurve(m_centre[0], m_centre[1], m_R[0], m_R[1], m_lockMode, m_ratio, m_Ls[1],
                                          m_Ls[2], m_cFlag, s, curve, error);
        });
    // The entities are written only if solving succeeded, so a failed solve leaves the line and
    // circles alone.
    return solved && ApplyElements();
}

bool CZYYDialog::ApplyElements() {
    Acad::ErrorStatus es = WriteCircle(m_ids[1], m_R[0], m_centre[0]);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改圆半径，请重试。错误代码：%d", es);
    } else {
        es = WriteLine(m_ids[0], m_lineStart, m_lineEnd);
        if (es != Acad::eOk) ErrorBox(L"程序错误：无法修改直线端点，请重试。错误代码：%d", es);
    }
    // The line takes index 0 of m_ids, so circle i is found at 1 + i.
    for (int i = 0; i < 2; ++i) {
        es = WriteCircle(m_ids[1 + i], m_R[i], m_centre[i]);
        if (es != Acad::eOk) {
            ErrorBox(L"程序错误：无法修改圆半径，请重试。错误代码：%d", es);
            return false;
        }
    }
    return true;
}

// Must run before a solve or an assignment replaces the curves, since the entity ids are held in
// their pieces. Pieces without an entity are left out.
void CZYYDialog::CollectPieces(AcDbObjectIdArray& ids) const {
    for (const HhQx::CQxData* curve : {&m_curve1, &m_curve2})
        for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i)
            if (!curve->m_qxdyArr[i].entId.isNull()) ids.append(curve->m_qxdyArr[i].entId);
}

// The window may have failed to open or may already be closed, hence the test of its handle as
// well as of the pointer.
void CZYYDialog::ShowBothCurves() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve1, m_curve2, L"");
}

void CZYYDialog::DrawArrows() {
    m_curve1.DrawArrow(true);
    m_curve2.DrawArrow(true);
}

// The layer is made before pieces are drawn on it. The arrows come last, so that ClearScreen
// cannot take them away again.
void CZYYDialog::DrawBothCurves() {
    MakeAxisLayer();
    m_curve1.Draw(kAxisLayer, true);
    m_curve2.Draw(kAxisLayer, true);
    DL::ClearScreen();
    DrawArrows();
}

// Saves the radii and ratio before SolveCurve reads the edits. If R1 was 500 and an unusable 5 is
// typed, the failed solve puts 500 back into both the member and the edit.
void CZYYDialog::OnRefresh() {
    const double R[2] = {m_R[0], m_R[1]};
    const double ratio = m_ratio;
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    if (!SolveCurve()) {
        m_R[0] = R[0];
        m_R[1] = R[1];
        m_ratio = ratio;
        WriteControls();
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    // The old pieces go only now that the new curves exist, so a failed solve leaves the drawing
    // as it was.
    KV::Erase(pieces);
    SyncValuesFromCurve();
    DrawBothCurves();
    UpdateControlStates();
}

// Changes the first spiral by moving circle 1 or the line until the new A fits, and then solves
// both curves again from the moved geometry.
void CZYYDialog::OnFirstSpiral() {
    const double keptA = m_A[0], keptLs = m_Ls[0];
    ReadControls();
    // The rest applies to a first curve with exactly one piece. Otherwise the values stay as read
    // and nothing is drawn.
    if (m_curve1.m_qxdyArr.GetSize() != 1) return;
    // The selected parameter leads and the other is derived from it and R1.
    if (m_control == 1)
        m_A[0] = HhQx::GetSpiralA(m_Ls[0], m_R[0]);
    else
        m_Ls[0] = HhQx::GetSpiralLen(m_A[0], m_R[0]);
    auto putBack = [&] {
        m_A[0] = keptA;
        m_Ls[0] = keptLs;
        WriteControls();
    };
    // The refit on copies: the drawn spiral stays until everything succeeded.
    AcGePoint3d centre = m_centre[0], start = m_lineStart, end = m_lineEnd;
    HhQx::CQxData refit = m_curve1;
    // Works on local copies of the centre, line ends and curve. m_move1 decides which side gives
    // way: 0 moves the circle, 1 the line.
    if (!HhqxGlobe::CalcCurveCircLineForZH(m_A[0], m_move1 == 0, false, centre, start, end, refit)) {
        InfoBox(L"参数不合适，不能生成直圆段曲线，请修改后重试。");
        putBack();
        return;
    }
    const AcGePoint3d oldCentre = m_centre[0], oldStart = m_lineStart, oldEnd = m_lineEnd;
    m_centre[0] = centre, m_lineStart = start, m_lineEnd = end;
    // SolveCurve starts by reading the edits, so the derived value has to stand there first.
    // Otherwise the old figure would overwrite it.
    SetEditValue(*this, IDC_A1, m_A[0]);
    SetEditValue(*this, IDC_LS1, m_Ls[0]);
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    if (!SolveCurve()) { // its message was shown; nothing has moved
        m_centre[0] = oldCentre, m_lineStart = oldStart, m_lineEnd = oldEnd;
        putBack();
        return;
    }
    KV::Erase(pieces);
    SyncValuesFromCurve();
    DrawBothCurves();
    UpdateControlStates();
}

// Handles both spirals between the circles. An id in the mapped range other than A2, LS2 and A3 is
// treated as LS3.
void CZYYDialog::OnSecondSpiral(UINT id) {
    const bool firstSpiral = id == IDC_A2 || id == IDC_LS2;
    // The index into m_A and m_Ls, where 0 belongs to the spiral between line and circle 1.
    const int s = firstSpiral ? 1 : 2;
    const double keptA = m_A[s], keptLs = m_Ls[s];
    auto putBack = [&] {
        m_A[s] = keptA;
        m_Ls[s] = keptLs;
        WriteControls();
    };
    ReadControls();
    // Each spiral is measured against the circle it joins: the second against R1, the third
    // against R2.
    const double radius = firstSpiral ? m_R[0] : m_R[1];
    if (id == IDC_A2 || id == IDC_A3)
        m_Ls[s] = HhQx::GetSpiralLen(m_A[s], radius);
    else
        m_A[s] = HhQx::GetSpiralA(m_Ls[s], radius);
    // With 2π about 6.28319, the limit is about 6.28329. The slack lets through a spiral of just
    // one turn that rounding has pushed slightly over.
    if (HhQx::GetSpiralBeta(m_A[s], radius) > 2 * ge::kPi + kZyyTurnSlack) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        putBack();
        return;
    }
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    // A curve with a single piece has one parameter, so both arguments of the fit below must be
    // equal.
    if (m_curve2.m_qxdyArr.GetSize() < 2) {
        m_Ls[2] = m_Ls[1];
        m_A[2] = m_A[1];
    }
    // Results go into locals, so each failure below can return with the centres and curves
    // unchanged and needs to put back only the two edited values.
    AcGePoint3d centre[2] = {m_centre[0], m_centre[1]};
    HhQx::CQxData second = m_curve2, first = m_curve1;
    if (!HhqxGlobe::CalcCurveAndCircForYY(m_A[1], m_A[2], m_R[0], m_R[1], m_move2, centre[0], centre[1], second,
                                          firstSpiral, second.nQxType == 7)) {
        InfoBox(L"参数不合适，不能计算圆圆段缓和曲线。");
        putBack();
        return;
    }
    if (m_move2 == 0) { // circle 1 moved: the first curve follows it
        double length = 0;
        CString error;
        // The line stays where it is, and the first curve is computed again from the new centre of
        // circle 1.
        if (!HhqxGlobe::CalcZHQxData(centre[0], m_lineStart, m_lineEnd, length, m_R[0], first.k, first, error)) {
            InfoBox(CString(L"不能生成直圆段缓和曲线：") + error);
            putBack();
            return;
        }
    }
    // Everything has succeeded, so centres and curves are taken over together. The ids of the old
    // pieces are already in the list to erase.
    m_centre[0] = centre[0];
    m_centre[1] = centre[1];
    m_curve1 = first;
    m_curve2 = second;
    KV::Erase(pieces);
    SyncValuesFromCurve();
    // Runs after SyncValuesFromCurve, so the circles are written with the radii cut to five
    // decimals, the same ones the edits show.
    ApplyElements();
    DrawBothCurves();
    UpdateControlStates();
}

// The sign must be set before OnRefresh, whose solve reads it.
void CZYYDialog::OnDirection(UINT id) {
    m_directionSign = id == IDC_COUNTER ? 1 : 0;
    OnRefresh();
}

void CZYYDialog::OnType(UINT) {
    OnRefresh();
}

// The two locks exclude each other, so setting this one clears the second. The move choice has to
// leave circle 1 because UpdateControlStates disables that button while the first lock is on.
void CZYYDialog::OnLock1() {
    ReadControls();
    if (m_lock[0] == 1) {
        m_lock[1] = 0;
        if (m_move2 == 0) m_move2 = 1; // circle 1 stays with the locked first curve
        WriteControls();
    }
    UpdateControlStates();
}

// Mirrors OnLock1: the first lock is cleared, and the choice to move the circle gives way because
// its button is disabled while the second lock is on.
void CZYYDialog::OnLock2() {
    ReadControls();
    if (m_lock[1] == 1) {
        m_lock[0] = 0;
        if (m_move1 == 0) m_move1 = 1; // the line moves instead of circle 1
        WriteControls();
    }
    UpdateControlStates();
}

void CZYYDialog::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

// Derives the enabled controls from the locks, the leading parameter and the number of pieces in
// the second curve. With only the second lock set and A leading, A1 can be edited, while Ls1, both
// radii and the values of the second and third spirals cannot.
void CZYYDialog::UpdateControlStates() {
    const bool L1 = m_lock[0] == 1, L2 = m_lock[1] == 1;
    const bool pair = m_curve2.m_qxdyArr.GetSize() == 2;
    const bool byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_A1, !L1 && byA);
    enable(IDC_LS1, !L1 && !byA);
    enable(IDC_A2, !L2 && byA);
    enable(IDC_LS2, !L2 && !byA);
    enable(IDC_A3, !L2 && byA && pair);
    enable(IDC_LS3, !L2 && !byA && pair);
    enable(IDC_MODE, pair);
    // The ratio is an input only in mode 0, which keeps it fixed, and only when there are two
    // spirals to compare.
    enable(IDC_RATIO, pair && !L2 && m_lockMode == 0);
    enable(IDC_MOVE2_NONE, pair);
    // Keeping both circles in place is offered only for two spirals. When the curve drops to one,
    // the choice falls back to circle 1, and the checks at the end show this.
    if (!pair && m_move2 == 2) m_move2 = 0;
    enable(IDC_R1, !L1 && !L2);
    enable(IDC_R1_DRAG, !L1 && !L2);
    enable(IDC_R2, !L2);
    enable(IDC_R2_DRAG, !L2);
    enable(IDC_LINE_POS, !L1);
    enable(IDC_LINE_ANGLE, !L1);
    enable(IDC_CENTRE1, true);
    enable(IDC_CENTRE2, true);
    enable(IDC_MOVE2_C1, !L1);
    enable(IDC_MOVE_CIRCLE, !L2);
    CheckDlgButton(IDC_MOVE2_C1, m_move2 == 0);
    CheckDlgButton(IDC_MOVE2_C2, m_move2 == 1);
    CheckDlgButton(IDC_MOVE2_NONE, m_move2 == 2);
}

void CZYYDialog::OnAdjustView() {
    AdjustViewAside(*this, [this] { DrawArrows(); });
}

void CZYYDialog::OnSketch() {
    ShowSketchPicture(0);
}

void CZYYDialog::OnLabel(UINT id) {
    m_help.ShowFor(this, static_cast<int>(id));
}

// Runs the drag and then writes only the element it changed to its working entity. RunDrag has by
// then put the new values into the members.
void CZYYDialog::OnDrag(UINT id) {
    if (m_help.ShowFor(this, static_cast<int>(id))) return; // a value's label
    const ZyyDragRow* row = RowOfButton(kZyyDrags, id);
    if (row == nullptr) return;
    if (RunDrag(id)) {
        Acad::ErrorStatus es = Acad::eOk;
        const wchar_t* message = nullptr;
        if (row->code == 19 || row->code == 20) {
            es = WriteLine(m_ids[0], m_lineStart, m_lineEnd);
            message = L"程序错误：无法修改直线端点，请重试。错误代码：%d";
        } else if (row->code == 25 || row->code == 26) {
            es = WriteCircle(m_ids[1], m_R[0], m_centre[0]);
            message = row->code == 25 ? L"程序错误：无法修改圆1的半径，请重试。错误代码：%d"
                                      : L"程序错误：无法修改圆1的圆心，请重试。错误代码：%d";
        } else {
            es = WriteCircle(m_ids[2], m_R[1], m_centre[1]);
            message = row->code == 22 ? L"程序错误：无法修改圆2的半径，请重试。错误代码：%d"
                                      : L"程序错误：无法修改圆2的圆心，请重试。错误代码：%d";
        }
        if (es != Acad::eOk) ErrorBox(message, es);
        DL::ClearScreen();
    }
    DrawArrows();
}

// Solves first so that the jig starts from curves matching the controls, then runs the drag and
// takes over its result. Returns true only when the user accepted a position.
bool CZYYDialog::RunDrag(UINT button) {
    const ZyyDragRow* row = RowOfButton(kZyyDrags, button);
    if (row == nullptr) return false;
    const bool line = row->code == 19 || row->code == 20;
    const bool circle1 = row->code == 25 || row->code == 26;
    // A solve leaves new curve data that does not know the drawn entities. The ids are copied
    // across piece by piece, so that EraseCurvePieces can still find them after the drag.
    HhQx::CQxData drawn1 = m_curve1, drawn2 = m_curve2;
    if (!SolveCurve()) return false;
    for (auto [solved, drawn] : {std::pair{&m_curve1, &drawn1}, std::pair{&m_curve2, &drawn2}})
        for (INT_PTR i = 0; i < solved->m_qxdyArr.GetSize() && i < drawn->m_qxdyArr.GetSize(); ++i)
            solved->m_qxdyArr[i].entId = drawn->m_qxdyArr[i].entId;

    // A drag of the line or circle 1 works on the first curve, a drag of circle 2 on the second.
    DynamicCurveJig jig(line || circle1 ? m_curve1 : m_curve2);
    // The jig gets a plain pointer, and m_dataWindow remains the owner.
    jig.dataWindow = m_dataWindow.get();
    jig.zhCentre = m_centre[0];
    jig.lineStart = m_lineStart;
    jig.lineEnd = m_lineEnd;
    if (!line) {
        // Circle 1 belongs to both curves, so the second one has to follow while it is dragged.
        if (circle1) jig.nextCurve = m_curve2;
        jig.centre1 = m_centre[0];
        jig.centre2 = m_centre[1];
        jig.radius1 = m_R[0];
        jig.radius2 = m_R[1];
        // The lock that counts depends on the circle: the first for circle 1, the second for
        // circle 2.
        jig.keepCentreToLine = circle1 ? m_lock[0] == 1 : m_lock[1] == 1;
        jig.keepCentreDistance = circle1 && m_lock[1] == 1;
        jig.allowReverse = m_cFlag == 0;
        jig.linkKind = m_lockMode;
        jig.linkParam = KeptSpiralValue(m_lockMode, m_ratio, m_R[0], m_R[1], m_Ls[1], m_Ls[2]);
        jig.baseLinkParam = m_ratio;
    }
    // A radius drag starts from the current radius, and the other drags pass 0.
    const double start = row->code == 25 ? m_R[0] : row->code == 22 ? m_R[1] : 0;
    BeginEditorCommand();
    if (!RunGuardedDrag(*this, kCurveDialogCaption, L"AutoCAD", [&] { jig.doit(start, row->type, 0, row->code); })) return false;
    if (jig.accepted) {
        if (line || circle1) {
            // Erasing comes before the assignment, which would overwrite the ids of the drawn
            // pieces.
            EraseCurvePieces(m_curve1);
            m_curve1 = jig.curve;
            m_curve1.Draw(kAxisLayer, false);
            if (circle1) {
                EraseCurvePieces(m_curve2);
                m_curve2 = jig.nextCurve;
                m_curve2.Draw(kAxisLayer, false);
            }
        } else {
            EraseCurvePieces(m_curve2);
            m_curve2 = jig.curve;
            m_curve2.Draw(kAxisLayer, false);
        }
        if (line) {
            m_lineStart = jig.lineStart;
            m_lineEnd = jig.lineEnd;
            DL::ClearScreen();
        } else if (row->code == 25) {
            // The new R1 is read from the end radius of the first curve's first piece, and with no
            // pieces the old radius stays.
            if (m_curve1.m_qxdyArr.GetSize() > 0) m_R[0] = m_curve1.m_qxdyArr[0].R2;
        } else if (row->code == 26) {
            m_centre[0] = jig.centre1;
        } else if (row->code == 22) {
            m_R[1] = jig.radius2;
        } else {
            m_centre[1] = jig.centre2;
        }
    }
    // Needed after a refused drag too, because the solve at the start has already replaced the
    // curves.
    SyncValuesFromCurve();
    CompleteEditorCommand();
    if (!line) UpdateControlStates();
    return jig.accepted;
}

// The tips see each message first, since a handled Enter returns early. Returning TRUE stops that
// Enter from going on to the dialog, where it would press the default button.
BOOL CZYYDialog::PreTranslateMessage(MSG* msg) {
    m_tips.Relay(msg);
    if (EnterRunsValueEdit(*this, msg, kZyyValueEdits)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Reads the controls and stores the choices before the base class ends the dialog, then passes the
// result on.
void CZYYDialog::OnOK() {
    ReadControls();
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    const struct {
        const wchar_t* name;
        int value;
    } kStored[] = {{L"m_bLockLs1", m_lock[0]}, {L"m_bLockLs2", m_lock[1]}, {L"m_bCutCircle1", m_trim[1]},
                   {L"m_bCutCircle2", m_trim[2]}, {L"m_bCutLine", m_trim[0]}};
    for (const auto& stored : kStored)
        SetDialogData(stored.name, static_cast<DWORD>(stored.value == 1 ? 1 : 0));
    CAcUiDialog::OnOK();
    // The curves as last drawn: no computation.
    CombinationElements elements;
    // The four arrays in elements share one order with m_ids: the line first, then circle 1 and
    // circle 2.
    const char kinds[3] = {'Z', 'Y', 'Y'};
    for (int i = 0; i < 3; ++i) {
        elements.working[i] = m_ids[i];
        elements.picked[i] = m_picked[i];
        elements.kinds[i] = kinds[i];
        elements.trim[i] = m_trim[i] == 1;
    }
    AcceptCombination(m_curve1, m_curve2, elements, false, false);
    // The ids are copied back so that m_ids matches whatever AcceptCombination left in the working
    // list.
    for (int i = 0; i < 3; ++i)
        m_ids[i] = elements.working[i];
}

// Undoes the design: drawn pieces and working copies are erased and the picked entities become
// visible. The flag is cleared at the end, so a second call does not repeat the part about the
// copies.
void CZYYDialog::Cleanup() {
    EraseCurvePieces(m_curve1);
    EraseCurvePieces(m_curve2);
    if (!m_copiesMade) return;
    AcDbObjectIdArray picked;
    for (int i = 0; i < 3; ++i) {
        // The comparison protects the picked entity: where the working id is still the picked one,
        // there is no copy to erase.
        if (m_ids[i] != m_picked[i] && !m_ids[i].isNull()) KV::Erase(m_ids[i]);
        m_ids[i] = m_picked[i];
        picked.append(m_picked[i]);
    }
    DL::MakeVisible(picked, true);
    m_copiesMade = false;
}

// The base call only ends the modal loop and the object lives on, so Cleanup can still use the
// members afterwards.
void CZYYDialog::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    Cleanup();
}

// The help and data windows are closed while the dialog's own window still exists.
BOOL CZYYDialog::DestroyWindow() {
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::curvemethod
