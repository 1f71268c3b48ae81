/*
 * Lets the user fit two spirals between a shared straight and a circle at each end, working on
 * copies of the picked entities until the dialog closes. An edit is read into the members, one or
 * both curves are refitted, and the result is written back to the controls, the working circles
 * and line, and the drawing. Index 0 or 1 in the paired arrays selects the circle and its curve,
 * while the entity arrays hold the line in slot 0 and the circles in slots 1 and 2. Each curve's
 * data carries the ids of its drawn pieces, so those must be collected or erased before the data
 * is replaced.
 */
#include "rampwork/curvemethod/cyzydialog.h"

#include "dialoghelpers.h"
#include "dragguard.h"
#include "rampwork/curvemethod/workingcopies.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/combinationaccept.h"
#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/sketchmap.h"
#include "rampwork/curvemethod/values.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"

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

#include <cmath>
#include <exception>
#include <utility>

namespace rampwork::curvemethod {

namespace {

using Y = CYZYDialog;

// The locks and trim options are saved under this name, so changing it cuts the dialog off from
// values stored earlier.
constexpr const wchar_t* kYzyDialogName = L"routeplan:CYZYDialog";
// How far past a whole turn a spiral may turn.
constexpr double kYzyTurnSlack = 0.0001;
// A distance between the spirals this small is no straight at all.
constexpr double kYzyLeastDistance = 1e-6;

// The edits that PreTranslateMessage passes to EnterRunsValueEdit, giving it the chance to take a
// key press before the base class does.
constexpr UINT kYzyValueEdits[] = {Y::IDC_A1, Y::IDC_LS1, Y::IDC_A2, Y::IDC_LS2, Y::IDC_R1, Y::IDC_R2,
                                   Y::IDC_DISTANCE};

// The two sides are built by one loop, so a change to the layout there applies to both circles.
platform::DialogTemplate YzyDialogResource() {
    platform::DialogTemplate t{.id = Y::IDD,
                               .caption = L"曲线法设计扩展-圆直圆",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 400, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Shared by captions that no code looks up or listens to.
    const UINT staticId = static_cast<UINT>(-1);
    for (int g = 0; g < 2; ++g) {
        // The left column starts at 7 and the right one at 7 + 197 = 204.
        const short x0 = static_cast<short>(7 + 197 * g);
        const struct {
            UINT label, edit;
            const wchar_t* text;
        } kRows[] = {{g == 0 ? 251u : 248u, g == 0 ? Y::IDC_A1 : Y::IDC_A2, g == 0 ? L"缓和段参数A1:" : L"缓和段参数A2:"},
                     {g == 0 ? 250u : 249u, g == 0 ? Y::IDC_LS1 : Y::IDC_LS2, g == 0 ? L"缓和段长度Ls1:" : L"缓和段长度Ls2:"},
                     {g == 0 ? 254u : 255u, g == 0 ? Y::IDC_R1 : Y::IDC_R2, g == 0 ? L"第一个圆半径R1:" : L"第二个圆半径R2:"}};
        for (int r = 0; r < 3; ++r) {
            const short y = static_cast<short>(10 + 16 * r);
            // SS_NOTIFY makes the label report clicks, which a plain static would not; OnDrag
            // answers those with help on the value.
            AddControl(t, kRows[r].label, L"Static", kRows[r].text, SS_LEFT | SS_NOTIFY, x0, static_cast<short>(y + 2), 70, 8);
            AddControl(t, kRows[r].edit, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, static_cast<short>(x0 + 72), y,
                70, 12);
        }
        AddControl(t, g == 0 ? Y::IDC_LOCK1 : Y::IDC_LOCK2, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
            static_cast<short>(x0 + 150), 10, 30, 12);
        AddControl(t, g == 0 ? Y::IDC_R1_DRAG : Y::IDC_R2_DRAG, L"Button", L"", BS_PUSHBUTTON, static_cast<short>(x0 + 145), 42,
            12, 12);
        AddControl(t, staticId, L"Static", L"改变缓和段数据时", SS_LEFT, x0, 62, 70, 8);
        // WS_GROUP starts a fresh radio group on each side, so choosing what moves for circle 1
        // does not clear the choice for circle 2.
        AddControl(t, g == 0 ? Y::IDC_MOVE1_CIRCLE : Y::IDC_MOVE2_CIRCLE, L"Button", g == 0 ? L"移动圆1" : L"移动圆2",
            BS_AUTORADIOBUTTON | WS_GROUP, x0, 74, 45, 10);
        AddControl(t, g == 0 ? Y::IDC_MOVE1_LINE : Y::IDC_MOVE2_LINE, L"Button", L"移动直线", BS_AUTORADIOBUTTON,
            static_cast<short>(x0 + 50), 74, 50, 10);
        AddControl(t, g == 0 ? Y::IDC_LINE_POS : Y::IDC_LINE_POS2, L"Button", L"直线位置", BS_PUSHBUTTON, x0, 90, 50, 14);
        AddControl(t, g == 0 ? Y::IDC_LINE_ANGLE : Y::IDC_LINE_ANGLE2, L"Button", L"直线角度", BS_PUSHBUTTON,
            static_cast<short>(x0 + 55), 90, 50, 14);
        AddControl(t, g == 0 ? Y::IDC_CENTRE1 : Y::IDC_CENTRE2, L"Button", g == 0 ? L"圆心1位置" : L"圆心2位置", BS_PUSHBUTTON,
            static_cast<short>(x0 + 110), 90, 55, 14);
    }
    AddControl(t, staticId, L"Static", L"缓和段间直线长度", SS_LEFT, 7, 112, 70, 8);
    AddControl(t, Y::IDC_DISTANCE, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 122, 70, 12);
    AddControl(t, staticId, L"Static", L"缓和段控制参数:", SS_LEFT, 7, 142, 60, 8);
    // For a drop-down list the height of 60 covers the opened list as well as the closed box.
    // There is no sort style, so the entries keep the order in which they are added.
    AddControl(t, Y::IDC_CONTROL, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 70, 140, 40, 60);
    AddControl(t, staticId, L"Static", L"修剪选项", SS_LEFT, 7, 162, 40, 8);
    AddControl(t, Y::IDC_TRIM1, L"Button", L"修剪圆1", BS_AUTOCHECKBOX | WS_TABSTOP, 50, 161, 45, 10);
    AddControl(t, Y::IDC_TRIM_LINE, L"Button", L"修剪直线", BS_AUTOCHECKBOX | WS_TABSTOP, 100, 161, 50, 10);
    AddControl(t, Y::IDC_TRIM2, L"Button", L"修剪圆2", BS_AUTOCHECKBOX | WS_TABSTOP, 155, 161, 45, 10);
    AddDirectionOptions(t, Y::IDC_CLOCKWISE, Y::IDC_COUNTER, 7, 179);
    AddFootButtons(t, 226, 65,
                   {{Y::IDC_SKETCH, L"查看示意图"}, {Y::IDC_ADJUST_VIEW, L"调整视区"}, {Y::IDC_REFRESH, L"刷新图形"}},
                   L"取消");
    return t;
}

// A namespace-scope object, so the template is registered during static initialisation and not
// when a dialog is constructed.
const platform::ResourceRegistration kYzyResources({.dialogs = {YzyDialogResource()}});

// Ties a drag button to the code handed to the jig and to what is changed afterwards. The field
// centre matters only for a circle drag: it decides whether the new centre or the new radius is
// taken over.
struct YzyDragRow {
    UINT button;
    int code;
    int circle; // 0 or 1 for a circle drag, -1 for the line
    bool centre;
};
// The line is shared, so the line buttons of both sides lead to the same drags, 27 for its
// position and 28 for its angle.
constexpr YzyDragRow kYzyDrags[] = {
    {Y::IDC_R1_DRAG, 17, 0, false},   {Y::IDC_CENTRE1, 18, 0, true},    {Y::IDC_R2_DRAG, 17, 1, false},
    {Y::IDC_CENTRE2, 18, 1, true},    {Y::IDC_LINE_POS, 27, -1, false}, {Y::IDC_LINE_POS2, 27, -1, false},
    {Y::IDC_LINE_ANGLE, 28, -1, false}, {Y::IDC_LINE_ANGLE2, 28, -1, false},
};

} // namespace

// Edits take effect when they lose the focus. The spiral entry covers a range, so the A and Ls ids
// must stay consecutive. The move radios and the two circle trim boxes have no handler of their
// own; their state is picked up by the next ReadControls.
BEGIN_MESSAGE_MAP(CYZYDialog, CAcUiDialog)
ON_EN_KILLFOCUS(CYZYDialog::IDC_R1, &CYZYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYZYDialog::IDC_R2, &CYZYDialog::OnRefresh)
ON_EN_KILLFOCUS(CYZYDialog::IDC_DISTANCE, &CYZYDialog::OnDistance)
ON_CONTROL_RANGE(EN_KILLFOCUS, CYZYDialog::IDC_A1, CYZYDialog::IDC_LS2, &CYZYDialog::OnSpiral)
ON_BN_CLICKED(CYZYDialog::IDC_CLOCKWISE, &CYZYDialog::OnRefresh)
ON_BN_CLICKED(CYZYDialog::IDC_COUNTER, &CYZYDialog::OnRefresh)
ON_BN_CLICKED(CYZYDialog::IDC_LOCK1, &CYZYDialog::OnLock1)
ON_BN_CLICKED(CYZYDialog::IDC_LOCK2, &CYZYDialog::OnLock2)
ON_BN_CLICKED(CYZYDialog::IDC_TRIM_LINE, &CYZYDialog::ReadControls)
ON_CBN_SELCHANGE(CYZYDialog::IDC_CONTROL, &CYZYDialog::OnOptionChanged)
ON_BN_CLICKED(CYZYDialog::IDC_ADJUST_VIEW, &CYZYDialog::OnAdjustView)
ON_BN_CLICKED(CYZYDialog::IDC_SKETCH, &CYZYDialog::OnSketch)
// The drag buttons lie among other controls' ids: last, so that the others'
// own entries come first (OnDrag ignores every id but a drag button's).
ON_CONTROL_RANGE(BN_CLICKED, CYZYDialog::IDC_R1_DRAG, CYZYDialog::IDC_LINE_ANGLE, &CYZYDialog::OnDrag)
END_MESSAGE_MAP()

CYZYDialog::CYZYDialog(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here, where the data window's class is complete, as its owning pointer needs that to
// delete it.
CYZYDialog::~CYZYDialog() = default;

// The result is signed. With the second curve starting towards +x, start points at x = 0 and x =
// -12 give a length of 12 and a negative dot product, hence -12: the spirals overlap along the
// line.
double CYZYDialog::SpiralDistance(const HhQx::CQxData& first, const HhQx::CQxData& second) {
    const AcGeVector3d between = second.m_spt - first.m_spt;
    const double length = between.length();
    // Ahead or behind along the second curve's start direction.
    return between.dotProduct(ge::directionAt(second.dAng0)) < 0 ? -length : length;
}

// Overwrites the value members with whatever the controls hold, so a handler that may have to put
// a value back must save it before calling this.
void CYZYDialog::ReadControls() {
    m_A[0] = EditValue(*this, IDC_A1);
    m_Ls[0] = EditValue(*this, IDC_LS1);
    m_A[1] = EditValue(*this, IDC_A2);
    m_Ls[1] = EditValue(*this, IDC_LS2);
    m_R[0] = EditValue(*this, IDC_R1);
    m_R[1] = EditValue(*this, IDC_R2);
    m_distance = EditValue(*this, IDC_DISTANCE);
    m_lock[0] = IsDlgButtonChecked(IDC_LOCK1) ? 1 : 0;
    m_lock[1] = IsDlgButtonChecked(IDC_LOCK2) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // GetCurSel gives -1 when nothing is selected; that counts as the first entry, A.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    // Only the line button of each pair is read: 0 then means that the circle moves.
    m_move[0] = IsDlgButtonChecked(IDC_MOVE1_LINE) ? 1 : 0;
    m_move[1] = IsDlgButtonChecked(IDC_MOVE2_LINE) ? 1 : 0;
    // The trim flags run circle 1, line, circle 2, unlike the entity ids, which start with the
    // line.
    m_trim[0] = IsDlgButtonChecked(IDC_TRIM1) ? 1 : 0;
    m_trim[1] = IsDlgButtonChecked(IDC_TRIM_LINE) ? 1 : 0;
    m_trim[2] = IsDlgButtonChecked(IDC_TRIM2) ? 1 : 0;
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

// Setting texts, checks and the selection from code raises none of the notifications in the
// message map, so handlers can call this without starting themselves again.
void CYZYDialog::WriteControls() {
    SetEditValue(*this, IDC_A1, m_A[0]);
    SetEditValue(*this, IDC_LS1, m_Ls[0]);
    SetEditValue(*this, IDC_A2, m_A[1]);
    SetEditValue(*this, IDC_LS2, m_Ls[1]);
    SetEditValue(*this, IDC_R1, m_R[0]);
    SetEditValue(*this, IDC_R2, m_R[1]);
    SetEditValue(*this, IDC_DISTANCE, m_distance);
    CheckDlgButton(IDC_LOCK1, m_lock[0]);
    CheckDlgButton(IDC_LOCK2, m_lock[1]);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    // CheckDlgButton does not clear the other radio of a pair, so both are set from the same flag.
    CheckDlgButton(IDC_MOVE1_CIRCLE, m_move[0] == 0);
    CheckDlgButton(IDC_MOVE1_LINE, m_move[0] == 1);
    CheckDlgButton(IDC_MOVE2_CIRCLE, m_move[1] == 0);
    CheckDlgButton(IDC_MOVE2_LINE, m_move[1] == 1);
    CheckDlgButton(IDC_TRIM1, m_trim[0]);
    CheckDlgButton(IDC_TRIM_LINE, m_trim[1]);
    CheckDlgButton(IDC_TRIM2, m_trim[2]);
    CheckDlgButton(IDC_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_COUNTER, m_direction == 1);
}

BOOL CYZYDialog::OnInitDialog() {
    // Set before any stored value is read, because the dialog data is filed under this name.
    SetDialogName(kYzyDialogName);
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLockLs1", &m_lock[0]}, {L"m_bLockLs2", &m_lock[1]}, {L"m_bCutCircle1", &m_trim[0]},
                   {L"m_bCutCircle2", &m_trim[2]}, {L"m_bCutLine", &m_trim[1]}};
    for (const auto& stored : kStored) {
        DWORD value = 0;
        // A name with nothing stored leaves the member as it was, and a stored value other than 1
        // counts as off.
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // The position is the meaning: index 0 must be A and index 1 Ls, as UpdateControlStates
    // enables the edits by m_control == 0.
    control->AddString(L"A");
    control->AddString(L"Ls");
    // Created before the first sync, which already shows the curves in it. SW_SHOWNOACTIVATE keeps
    // the focus in this dialog.
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}, {IDC_LOCK1, kLockFirstTip}, {IDC_LOCK2, kLockSecondTip}});
    if (!MakeWorkingCopies()) {
        EndDialog(IDCANCEL); // nothing to design on: ended as a cancel
        return TRUE;
    }
    SyncValuesFromCurve();
    UpdateControlStates();
    DrawArrows();
    return TRUE;
}

bool CYZYDialog::MakeWorkingCopies() {
    // The picked ids are saved first, since m_ids holds the working copies from here on. Cleanup
    // needs both sets to tell a copy from an original.
    for (int i = 0; i < 3; ++i)
        m_picked[i] = m_ids[i];
    // A picked entity that cannot be copied leaves nothing behind.
    if (!curvemethod::MakeWorkingCopies(this, m_picked, m_ids, 3)) return false;
    m_copiesMade = true;
    return true;
}

// The curves are the source here: A, Ls, direction and distance are derived again from them,
// replacing what was typed. It must therefore run after the curves have been updated, and it also
// refreshes the controls and the data window.
void CYZYDialog::SyncValuesFromCurve() {
    for (double& r : m_R)
        r = CutDecimals(r, 5);
    const HhQx::CQxData* curves[2] = {&m_curve1, &m_curve2};
    for (int c = 0; c < 2; ++c) {
        // A curve without elements has nothing to read, so its last A and Ls stay.
        if (curves[c]->m_qxdyArr.GetSize() == 0) continue;
        m_Ls[c] = CutDecimals(curves[c]->m_qxdyArr[0].L, 5);
        m_A[c] = CutDecimals(curves[c]->m_qxdyArr[0].A, 5);
    }
    m_direction = m_curve1.k == 1 ? 1 : 0;
    m_distance = CutDecimals(SpiralDistance(m_curve1, m_curve2), 5);
    WriteControls();
    ShowBothCurves();
}

int CYZYDialog::FirstTurn() const {
    return m_direction == 1 ? 1 : -1;
}

// Both curves run outwards from the line, in opposite directions. With a horizontal line and both
// circles below it, the left curve turns by 1 and the right one by -1; with the circles on
// opposite sides both turn the same way. So same side flips the sign.
int CYZYDialog::SecondTurn(int first) const {
    return HhqxGlobe::ArePtsSameSideOfLine(m_lineStart, m_lineEnd, m_centre[0], m_centre[1]) ? -first : first;
}

bool CYZYDialog::SolveCurve() {
    // Read first, because both turns depend on the direction just chosen.
    ReadControls();
    const int s1 = FirstTurn(), s2 = SecondTurn(s1);
    const bool solved = SolveCurvesOnCopies(
        m_curve1, m_curve2,
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveLineCircleCurve(m_centre[0], m_lineStart, m_lineEnd, m_R[0], s1, curve, error);
        },
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveLineCircleCurve(m_centre[1], m_lineStart, m_lineEnd, m_R[1], s2, curve, error);
        });
    // The entities are written only when both fits have succeeded, so a failed fit leaves the
    // circles and the line alone.
    return solved && ApplyElements();
}

// Writes the members to the entities in m_ids, stopping at the first error. Circle c sits in slot
// c + 1 and the line in slot 0.
bool CYZYDialog::ApplyElements() {
    Acad::ErrorStatus es = WriteCircle(m_ids[1], m_R[0], m_centre[0]);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改圆1半径，请重试。错误代码：%d", es);
        return false;
    }
    es = WriteCircle(m_ids[2], m_R[1], m_centre[1]);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改圆2半径，请重试。错误代码：%d", es);
        return false;
    }
    es = WriteLine(m_ids[0], m_lineStart, m_lineEnd);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改直线端点，请重试。错误代码：%d", es);
        return false;
    }
    return true;
}

// Adds to the list without clearing it, and passes over elements that have no entity.
void CYZYDialog::CollectPieces(AcDbObjectIdArray& ids) const {
    for (const HhQx::CQxData* curve : {&m_curve1, &m_curve2})
        for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i)
            if (!curve->m_qxdyArr[i].entId.isNull()) ids.append(curve->m_qxdyArr[i].entId);
}

void CYZYDialog::ShowBothCurves() {
    // The window may have failed to open or been closed already, so its handle is checked as well
    // as the pointer.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve1, m_curve2, L"");
}

// The first curve runs from the line towards circle 1, against the route:
// its arrows reversed.
void CYZYDialog::DrawArrows() {
    m_curve1.DrawArrow(false);
    m_curve2.DrawArrow(true);
}

void CYZYDialog::DrawBothCurves() {
    // The layer has to exist before the curves are drawn on it. The arrows come last, after the
    // screen has been cleared.
    MakeAxisLayer();
    m_curve1.Draw(kAxisLayer, true);
    m_curve2.Draw(kAxisLayer, true);
    DL::ClearScreen();
    DrawArrows();
}

void CYZYDialog::OnRefresh() {
    // The radii are saved before SolveCurve reads the edits over them, and the ids of the drawn
    // pieces are gathered before the curves that hold them are replaced.
    const double R[2] = {m_R[0], m_R[1]};
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    if (!SolveCurve()) {
        m_R[0] = R[0];
        m_R[1] = R[1];
        // The old pieces are still in the drawing at this point; only the radii go back. The focus
        // then moves to a button, away from the edit that set off the refit.
        WriteControls();
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    // Erased only after the solve has succeeded, through the ids gathered beforehand.
    KV::Erase(pieces);
    SyncValuesFromCurve();
    DrawBothCurves();
}

// Changes one spiral and then moves either its circle or the line to suit, as the move radios say.
// If the line moves, the other curve is refitted too.
void CYZYDialog::OnSpiral(UINT id) {
    const int c = id == IDC_A1 || id == IDC_LS1 ? 0 : 1;
    const double keptA = m_A[c], keptLs = m_Ls[c];
    auto putBack = [&] {
        m_A[c] = keptA;
        m_Ls[c] = keptLs;
        WriteControls();
    };
    ReadControls();
    // The value just typed leads and the other follows from the radius. On a clothoid A² = R·Ls,
    // so A = 50 with R = 100 goes with Ls = 25.
    if (id == IDC_A1 || id == IDC_A2)
        m_Ls[c] = HhQx::GetSpiralLen(m_A[c], m_R[c]);
    else
        m_A[c] = HhQx::GetSpiralA(m_Ls[c], m_R[c]);
    // The turning angle is Ls / 2R on a clothoid. A full turn is the limit, and the slack lets a
    // value of exactly 2π pass despite rounding.
    if (HhQx::GetSpiralBeta(m_A[c], m_R[c]) > 2 * ge::kPi + kYzyTurnSlack) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        putBack();
        return;
    }
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    // The refit on copies, the old spiral left drawn until the commit.
    AcGePoint3d centre[2] = {m_centre[0], m_centre[1]};
    AcGePoint3d start = m_lineStart, end = m_lineEnd;
    HhQx::CQxData curves[2] = {m_curve1, m_curve2};
    if (!HhqxGlobe::CalcCurveCircLineForZH(m_A[c], m_move[c] == 0, false, centre[c], start, end, curves[c])) {
        InfoBox(c == 0 ? L"参数不合适，不能计算第一段缓和曲线。" : L"参数不合适，不能计算第二段缓和曲线。");
        putBack();
        return;
    }
    if (m_move[c] == 1) { // the line moved: the other curve follows it
        // With c = 0 this is 1 and the other way round. The other circle keeps its centre, radius
        // and turn; only its spiral is fitted again to the moved line. When the circle moves
        // instead, the line stays and this step is not needed.
        const int other = 1 - c;
        double length = 0;
        CString error;
        if (!HhqxGlobe::CalcZHQxData(centre[other], start, end, length, m_R[other], curves[other].k, curves[other],
                                     error)) {
            InfoBox(CString(other == 1 ? L"不能生成第二段缓和曲线：" : L"不能生成第一段曲线：") + error);
            putBack();
            return;
        }
    }
    // All fits are done, so centres, line and curves are taken over together. An earlier return
    // leaves every one of them unchanged.
    m_centre[0] = centre[0];
    m_centre[1] = centre[1];
    m_lineStart = start;
    m_lineEnd = end;
    m_curve1 = curves[0];
    m_curve2 = curves[1];
    KV::Erase(pieces);
    // Comes before ApplyElements, so the circles are written with the same five-decimal radii that
    // the edits show.
    SyncValuesFromCurve();
    ApplyElements();
    DrawBothCurves();
}

void CYZYDialog::OnDistance() {
    const double kept = m_distance;
    ReadControls();
    // The distance may be negative, so its size is tested. Zero is refused because that shape
    // belongs to another command.
    if (std::fabs(m_distance) < kYzyLeastDistance) {
        m_distance = kept;
        SetEditValue(*this, IDC_DISTANCE, kept);
        InfoBox(L"距离不允许输入0，如果您想设计S型曲线，请使用“基本线元法”->“S型”命令进行设计。");
        return;
    }
    // Circle 2 and its curve slide along the line.
    const AcGePoint3d start = m_curve1.m_spt + ge::directionAt(m_curve2.dAng0) * m_distance;
    // If curve 1 starts at x = 0, curve 2 at x = 30 towards +x, and 50 is typed, the new start is
    // x = 50 and the shift 20. Measured again by SpiralDistance this gives 50, and a typed -10
    // likewise gives -10.
    const AcGeVector3d shift = start - m_curve2.m_spt;
    m_centre[1] += shift;
    m_curve2.m_spt += shift;
    m_curve2.m_ept += shift;
    for (int i = 0; i < m_curve2.m_traversePts.length(); ++i)
        m_curve2.m_traversePts[i] += shift;
    // The shift changed the curve data but not the drawn pieces, so these are erased and drawn
    // afresh at the end.
    EraseCurvePieces(m_curve1);
    EraseCurvePieces(m_curve2);
    SyncValuesFromCurve();
    ApplyElements();
    DrawBothCurves();
}

void CYZYDialog::OnLock1() {
    ReadControls();
    // At most one curve stays locked by these handlers: locking the first releases the second. The
    // box has already toggled when the click arrives, so ReadControls sees its new state.
    if (m_lock[0] == 1) m_lock[1] = 0;
    WriteControls();
    UpdateControlStates();
}

void CYZYDialog::OnLock2() {
    ReadControls();
    // The mirror of OnLock1: locking the second curve releases the first.
    if (m_lock[1] == 1) m_lock[0] = 0;
    WriteControls();
    UpdateControlStates();
}

void CYZYDialog::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

// Derives which controls are usable from the locks and the chosen parameter. It can also change
// m_move, so it must run after ReadControls and not before it.
void CYZYDialog::UpdateControlStates() {
    const bool L1 = m_lock[0] == 1, L2 = m_lock[1] == 1;
    const bool byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    // A lock freezes its own curve's radius and spiral values. The line drags need both curves
    // free.
    enable(IDC_R1, !L1);
    enable(IDC_R1_DRAG, !L1);
    enable(IDC_R2, !L2);
    enable(IDC_R2_DRAG, !L2);
    for (int id : {IDC_LINE_POS, IDC_LINE_ANGLE, IDC_LINE_POS2, IDC_LINE_ANGLE2})
        enable(id, !L1 && !L2);
    // Just one of A and Ls can be typed per side, the one chosen in the combo box; OnSpiral works
    // out the other.
    enable(IDC_A1, !L1 && byA);
    enable(IDC_LS1, !L1 && !byA);
    enable(IDC_A2, !L2 && byA);
    enable(IDC_LS2, !L2 && !byA);
    // The line is shared: a locked curve keeps it in place.
    enable(IDC_MOVE1_LINE, !L2);
    // Disabling the button is not enough if the line was already chosen: the flag falls back to
    // moving the circle, and the radios are set again below. With curve 2 locked, a change to
    // spiral 1 can thus move only circle 1.
    if (L2 && m_move[0] == 1) m_move[0] = 0;
    enable(IDC_MOVE2_LINE, !L1);
    if (L1 && m_move[1] == 1) m_move[1] = 0;
    for (int id : {IDC_CENTRE1, IDC_CENTRE2, IDC_DISTANCE})
        enable(id, true);
    CheckDlgButton(IDC_MOVE1_CIRCLE, m_move[0] == 0);
    CheckDlgButton(IDC_MOVE1_LINE, m_move[0] == 1);
    CheckDlgButton(IDC_MOVE2_CIRCLE, m_move[1] == 0);
    CheckDlgButton(IDC_MOVE2_LINE, m_move[1] == 1);
}

void CYZYDialog::OnAdjustView() {
    AdjustViewAside(*this, [this] { DrawArrows(); });
}

void CYZYDialog::OnSketch() {
    ShowSketchPicture(1);
}

void CYZYDialog::OnDrag(UINT id) {
    // Clicks on value labels arrive through the same range entry as the drag buttons, so help gets
    // the first look at the id.
    if (m_help.ShowFor(this, static_cast<int>(id))) return; // a value's label
    const YzyDragRow* row = RowOfButton(kYzyDrags, id);
    if (row == nullptr) return;
    // RunDrag updates the members and curves; the dragged circle or the line in the drawing is
    // written only here, and only for an accepted drag.
    if (RunDrag(id)) {
        Acad::ErrorStatus es = Acad::eOk;
        CString message;
        if (row->circle >= 0) {
            es = WriteCircle(m_ids[1 + row->circle], m_R[row->circle], m_centre[row->circle]);
            // The doubled percent sign survives Format as %d, which ErrorBox then fills with the
            // error code. The circle number is shown from 1, so index 1 reads as circle 2.
            message.Format(L"程序错误：无法修改圆%d的%s，请重试。错误代码：%%d", row->circle + 1,
                           row->centre ? L"圆心" : L"半径");
        } else {
            es = WriteLine(m_ids[0], m_lineStart, m_lineEnd);
            message = L"程序错误：无法修改直线端点，请重试。错误代码：%d";
        }
        if (es != Acad::eOk) ErrorBox(message.GetString(), es);
        DL::ClearScreen();
    }
    // Runs after a refused drag as well, so the arrows are back on screen either way.
    DrawArrows();
}

// Sets up the jig from the current design, runs it, and takes its result over only if it was
// accepted. The return value tells OnDrag whether there is an entity to write.
bool CYZYDialog::RunDrag(UINT button) {
    const YzyDragRow* row = RowOfButton(kYzyDrags, button);
    if (row == nullptr) return false;
    const bool circleDrag = row->circle >= 0;
    HhQx::CQxData* curves[2] = {&m_curve1, &m_curve2};
    DynamicCurveJig jig(circleDrag ? *curves[row->circle] : m_curve1);
    jig.dataWindow = m_dataWindow.get();
    jig.lineStart = m_lineStart;
    jig.lineEnd = m_lineEnd;
    if (circleDrag) {
        // In a circle drag centre1 is the dragged circle, whichever it is, and centre2 the fixed
        // one. Dragging circle 2 therefore puts m_centre[1] in centre1.
        const int other = 1 - row->circle;
        jig.zhCentre = m_centre[row->circle];
        jig.centre1 = m_centre[row->circle];
        jig.centre2 = m_centre[other];
        jig.keepCentreToLine = m_lock[row->circle] == 1;
        jig.baseTurn = curves[other]->k;
        jig.recomputeTurn = true;
    } else {
        // A line drag affects both spirals, so the jig also gets the second curve and both centres
        // and radii.
        jig.nextCurve = m_curve2;
        jig.zhCentre = m_centre[0];
        jig.centre1 = m_centre[0];
        jig.centre2 = m_centre[1];
        jig.radius1 = m_R[0];
        jig.radius2 = m_R[1];
        jig.keepCentreToLine = m_lock[0] == 1;
        jig.keepCentreDistance = m_lock[1] == 1;
        jig.baseTurn = m_curve1.k;
    }
    // Only a radius drag, code 17, starts from a value. The test also guards the index, as circle
    // is -1 in the line rows.
    const double start = row->code == 17 ? m_R[row->circle] : 0;
    BeginEditorCommand();
    if (!RunGuardedDrag(*this, kCurveDialogCaption, L"AutoCAD", [&] { jig.doit(start, 8, 0, row->code); })) return false;
    if (jig.accepted) {
        if (circleDrag) {
            HhQx::CQxData& curve = *curves[row->circle];
            // The old pieces go while the curve still holds their ids; the next line overwrites
            // them.
            EraseCurvePieces(curve);
            curve = jig.curve;
            curve.Draw(kAxisLayer, false);
            DL::ClearScreen();
            if (row->centre)
                m_centre[row->circle] = jig.zhCentre;
            else if (curve.m_qxdyArr.GetSize() > 0)
                m_R[row->circle] = curve.m_qxdyArr[0].R2;
        } else {
            // Both curves are replaced together with the line's ends, since each is fitted to that
            // line.
            EraseCurvePieces(m_curve1);
            EraseCurvePieces(m_curve2);
            m_curve1 = jig.curve;
            m_curve2 = jig.nextCurve;
            m_curve1.Draw(kAxisLayer, false);
            m_curve2.Draw(kAxisLayer, false);
            m_lineStart = jig.lineStart;
            m_lineEnd = jig.lineEnd;
        }
    }
    // Runs even if the drag was not accepted, which brings the controls and the data window back
    // to the design being kept.
    SyncValuesFromCurve();
    CompleteEditorCommand();
    return jig.accepted;
}

BOOL CYZYDialog::PreTranslateMessage(MSG* msg) {
    // The tips see each message first, including those that the Enter handling then consumes.
    m_tips.Relay(msg);
    if (EnterRunsValueEdit(*this, msg, kYzyValueEdits)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CYZYDialog::OnOK() {
    // Everything needed from the controls, and the options to store, is dealt with before the base
    // OnOK ends the dialog.
    ReadControls();
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    const struct {
        const wchar_t* name;
        int value;
    } kStored[] = {{L"m_bLockLs1", m_lock[0]}, {L"m_bLockLs2", m_lock[1]}, {L"m_bCutCircle1", m_trim[0]},
                   {L"m_bCutCircle2", m_trim[2]}, {L"m_bCutLine", m_trim[1]}};
    for (const auto& stored : kStored)
        SetDialogData(stored.name, static_cast<DWORD>(stored.value == 1 ? 1 : 0));
    CAcUiDialog::OnOK();
    // In the combination's order: circle 1, the line, circle 2.
    CombinationElements elements;
    // Maps the combination's order to the entity slots: position 0 takes slot 1, circle 1;
    // position 1 takes slot 0, the line; position 2 takes slot 2. The trim flags are already in
    // the combination's order and are indexed directly.
    const int slot[3] = {1, 0, 2};
    const char kinds[3] = {'Y', 'Z', 'Y'};
    for (int i = 0; i < 3; ++i) {
        elements.working[i] = m_ids[slot[i]];
        elements.picked[i] = m_picked[slot[i]];
        elements.kinds[i] = kinds[i];
        elements.trim[i] = m_trim[i] == 1;
    }
    AcceptCombination(m_curve1, m_curve2, elements, true, false);
    // The working ids are copied back through the same mapping, so m_ids follows any change made
    // to them during the acceptance.
    for (int i = 0; i < 3; ++i)
        m_ids[slot[i]] = elements.working[i];
}

// Removes the spirals and working copies and makes the picked entities visible again. Clearing
// m_copiesMade lets a second call skip the entity part.
void CYZYDialog::Cleanup() {
    EraseCurvePieces(m_curve1);
    EraseCurvePieces(m_curve2);
    if (!m_copiesMade) return;
    AcDbObjectIdArray picked;
    for (int i = 0; i < 3; ++i) {
        // An id equal to the picked one is the original and must not be erased; a null id has
        // nothing to erase.
        if (m_ids[i] != m_picked[i] && !m_ids[i].isNull()) KV::Erase(m_ids[i]);
        m_ids[i] = m_picked[i];
        picked.append(m_picked[i]);
    }
    DL::MakeVisible(picked, true);
    m_copiesMade = false;
}

void CYZYDialog::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    // Needs only the entity ids and curve data, not the controls, so it can follow the end of the
    // dialog.
    Cleanup();
}

BOOL CYZYDialog::DestroyWindow() {
    // The help and data windows are closed before this dialog's own window goes.
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::curvemethod
