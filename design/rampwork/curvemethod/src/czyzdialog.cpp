/*
 * Fits a spiral between each of two lines and one shared circle, working on copies of three picked
 * entities. Data goes from the controls into members, through a solve that derives both curves
 * from centre, lines and radius, then back to the controls, the drawn pieces and the entities. A
 * typed spiral value works the other way round and shifts the centre or a line to suit it. An edit
 * erases the old pieces only after its new fit succeeds. OK hands everything to the combination
 * step, while Cancel erases the work and shows the picked entities again.
 */
#include "rampwork/curvemethod/czyzdialog.h"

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

using W = CZYZDialog;

constexpr const wchar_t* kZyzDialogName = L"routeplan:CZYZDialog";
// How far past a whole turn a spiral may turn.
constexpr double kZyzTurnSlack = 0.0001;

// The edits in which Enter runs the field's own handler. In an edit missing from this list Enter
// would be swallowed with no effect.
constexpr UINT kZyzValueEdits[] = {W::IDC_A1, W::IDC_LS1, W::IDC_A2, W::IDC_LS2, W::IDC_R, W::IDC_R_SECOND};

// Builds the template in code. The two halves differ only in ids, texts and x (7 for the first, 7
// + 197 = 204 for the second), so a control added inside the loop appears on both sides and needs
// an id for each.
platform::DialogTemplate ZyzDialogResource() {
    platform::DialogTemplate t{.id = W::IDD,
                               .caption = L"曲线法设计扩展-直圆直",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 400, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    const UINT staticId = static_cast<UINT>(-1);
    for (int g = 0; g < 2; ++g) {
        const short x0 = static_cast<short>(7 + 197 * g);
        AddControl(t, staticId, L"Static", g == 0 ? L"第一段直线与圆之间曲线设计参数" : L"第二段直线与圆之间曲线设计参数",
            SS_LEFT, x0, 5, 150, 8);
        const struct {
            UINT label, edit;
            const wchar_t* text;
        } kRows[] = {{g == 0 ? 251u : 248u, g == 0 ? W::IDC_A1 : W::IDC_A2, g == 0 ? L"缓和段参数A1:" : L"缓和段参数A2:"},
                     {g == 0 ? 250u : 249u, g == 0 ? W::IDC_LS1 : W::IDC_LS2, g == 0 ? L"缓和段长度Ls1:" : L"缓和段长度Ls2:"},
                     {g == 0 ? 254u : 255u, g == 0 ? W::IDC_R : W::IDC_R_SECOND, L"圆半径R:"}};
        // Rows lie 16 units apart, at y 20, 36 and 52. The small radius drag button below uses y
        // 52 to line up with the third row.
        for (int r = 0; r < 3; ++r) {
            const short y = static_cast<short>(20 + 16 * r);
            // SS_NOTIFY makes a label report clicks. STN_CLICKED has the same code, 0, as
            // BN_CLICKED, so a BN_CLICKED range entry can receive it, and OnDrag offers the id to
            // the help first.
            AddControl(t, kRows[r].label, L"Static", kRows[r].text, SS_LEFT | SS_NOTIFY, x0, static_cast<short>(y + 2), 70, 8);
            AddControl(t, kRows[r].edit, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, static_cast<short>(x0 + 72), y,
                70, 12);
        }
        AddControl(t, g == 0 ? W::IDC_LOCK1 : W::IDC_LOCK2, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
            static_cast<short>(x0 + 150), 20, 30, 12);
        AddControl(t, g == 0 ? W::IDC_R_DRAG1 : W::IDC_R_DRAG2, L"Button", L"", BS_PUSHBUTTON, static_cast<short>(x0 + 145), 52,
            12, 12);
        AddControl(t, staticId, L"Static", L"改变缓和段数据时", SS_LEFT, x0, 72, 70, 8);
        // WS_GROUP starts a new radio group on each side. Without it the four move buttons could
        // act as one group, and a choice for one line would clear the other's.
        AddControl(t, g == 0 ? W::IDC_MOVE1_CIRCLE : W::IDC_MOVE2_CIRCLE, L"Button", L"移动圆", BS_AUTORADIOBUTTON | WS_GROUP, x0,
            84, 45, 10);
        AddControl(t, g == 0 ? W::IDC_MOVE1_LINE : W::IDC_MOVE2_LINE, L"Button", g == 0 ? L"移动直线1" : L"移动直线2",
            BS_AUTORADIOBUTTON, static_cast<short>(x0 + 50), 84, 55, 10);
        AddControl(t, g == 0 ? W::IDC_LINE1_POS : W::IDC_LINE2_POS, L"Button", g == 0 ? L"直线1位置" : L"直线2位置",
            BS_PUSHBUTTON, x0, 100, 50, 14);
        AddControl(t, g == 0 ? W::IDC_LINE1_ANGLE : W::IDC_LINE2_ANGLE, L"Button", g == 0 ? L"直线1角度" : L"直线2角度",
            BS_PUSHBUTTON, static_cast<short>(x0 + 55), 100, 50, 14);
        AddControl(t, g == 0 ? W::IDC_CENTRE_1 : W::IDC_CENTRE_2, L"Button", L"圆心位置", BS_PUSHBUTTON,
            static_cast<short>(x0 + 110), 100, 50, 14);
    }
    AddControl(t, staticId, L"Static", L"缓和段控制参数:", SS_LEFT, 7, 126, 60, 8);
    // The style has no CBS_SORT, so entries keep the order in which they are added, and index 0
    // stays "A" as m_control expects.
    AddControl(t, W::IDC_CONTROL, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 70, 124, 40, 60);
    AddControl(t, staticId, L"Static", L"修剪选项", SS_LEFT, 7, 146, 40, 8);
    AddControl(t, W::IDC_TRIM_LINE1, L"Button", L"修剪直线1", BS_AUTOCHECKBOX | WS_TABSTOP, 50, 145, 55, 10);
    AddControl(t, W::IDC_TRIM_CIRCLE, L"Button", L"修剪圆", BS_AUTOCHECKBOX | WS_TABSTOP, 110, 145, 45, 10);
    AddControl(t, W::IDC_TRIM_LINE2, L"Button", L"修剪直线2", BS_AUTOCHECKBOX | WS_TABSTOP, 160, 145, 55, 10);
    AddDirectionOptions(t, W::IDC_DIR_CLOCKWISE, W::IDC_DIR_COUNTER, 7, 163);
    AddFootButtons(t, 226, 65,
                   {{W::IDC_ADJUST_VIEW, L"调整视区"}, {W::IDC_SKETCH, L"查看示意图"}, {W::IDC_REFRESH, L"刷新图形"}},
                   L"退出");
    return t;
}

// A namespace-scope object: the template is built and registered during static initialisation,
// before any dialog of this class can be constructed in normal running.
const platform::ResourceRegistration kZyzResources({.dialogs = {ZyzDialogResource()}});

// Ties a drag button to the arguments its jig run needs and to the element that the drag changes.
struct ZyzDragRow {
    UINT button;
    int code, type;
    int line; // 0 or 1 for a line drag, -1 for the circle
};
// Codes 19 and 20 move or turn a line, 29 changes the radius and 30 the centre. Both sides' radius
// and centre buttons share a code because there is only one circle.
constexpr ZyzDragRow kZyzDrags[] = {
    {W::IDC_LINE1_POS, 19, 8, 0}, {W::IDC_LINE1_ANGLE, 20, 8, 0}, {W::IDC_LINE2_POS, 19, 8, 1},
    {W::IDC_LINE2_ANGLE, 20, 8, 1}, {W::IDC_R_DRAG1, 29, 8, -1},  {W::IDC_R_DRAG2, 29, 8, -1},
    {W::IDC_CENTRE_1, 30, 8, -1},  {W::IDC_CENTRE_2, 30, 8, -1},
};

} // namespace

BEGIN_MESSAGE_MAP(CZYZDialog, CAcUiDialog)
ON_EN_KILLFOCUS(CZYZDialog::IDC_R, &CZYZDialog::OnRefresh)
ON_EN_KILLFOCUS(CZYZDialog::IDC_R_SECOND, &CZYZDialog::OnSecondR)
ON_CONTROL_RANGE(EN_KILLFOCUS, CZYZDialog::IDC_A1, CZYZDialog::IDC_LS2, &CZYZDialog::OnSpiral)
ON_CONTROL_RANGE(BN_CLICKED, CZYZDialog::IDC_DIR_CLOCKWISE, CZYZDialog::IDC_DIR_COUNTER, &CZYZDialog::OnDirection)
ON_BN_CLICKED(CZYZDialog::IDC_LOCK1, &CZYZDialog::OnLock1)
ON_BN_CLICKED(CZYZDialog::IDC_LOCK2, &CZYZDialog::OnLock2)
ON_CBN_SELCHANGE(CZYZDialog::IDC_CONTROL, &CZYZDialog::OnOptionChanged)
ON_BN_CLICKED(CZYZDialog::IDC_ADJUST_VIEW, &CZYZDialog::OnAdjustView)
ON_BN_CLICKED(CZYZDialog::IDC_SKETCH, &CZYZDialog::OnSketch)
// The drag buttons lie among other controls' ids: last, so that the others'
// own entries come first (OnDrag ignores every id but a drag button's).
ON_CONTROL_RANGE(BN_CLICKED, CZYZDialog::IDC_R_DRAG1, CZYZDialog::IDC_LINE1_ANGLE, &CZYZDialog::OnDrag)
END_MESSAGE_MAP()

CZYZDialog::CZYZDialog(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here, where CShowCurveDataDlg is a complete type, as the unique_ptr holding the data
// window needs for its deletion.
CZYZDialog::~CZYZDialog() = default;

// Copies the controls into the members, replacing what a previous fit left there. A handler that
// may have to go back must save the old values before calling this, or before SolveCurve, which
// calls it too.
void CZYZDialog::ReadControls() {
    m_A[0] = EditValue(*this, IDC_A1);
    m_Ls[0] = EditValue(*this, IDC_LS1);
    m_A[1] = EditValue(*this, IDC_A2);
    m_Ls[1] = EditValue(*this, IDC_LS2);
    // Only the first radius edit is read. OnSecondR copies the second one into it beforehand,
    // otherwise a radius typed there would be lost.
    m_R = EditValue(*this, IDC_R);
    m_lock[0] = IsDlgButtonChecked(IDC_LOCK1) ? 1 : 0;
    m_lock[1] = IsDlgButtonChecked(IDC_LOCK2) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // GetCurSel gives -1 when nothing is selected, which counts as the first entry, A.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    m_move[0] = IsDlgButtonChecked(IDC_MOVE1_LINE) ? 1 : 0;
    m_move[1] = IsDlgButtonChecked(IDC_MOVE2_LINE) ? 1 : 0;
    m_trim[0] = IsDlgButtonChecked(IDC_TRIM_LINE1) ? 1 : 0;
    m_trim[1] = IsDlgButtonChecked(IDC_TRIM_CIRCLE) ? 1 : 0;
    m_trim[2] = IsDlgButtonChecked(IDC_TRIM_LINE2) ? 1 : 0;
    m_direction = IsDlgButtonChecked(IDC_DIR_COUNTER) ? 1 : 0;
}

// Setting text, checks or the selection from code sends no EN_KILLFOCUS, BN_CLICKED or
// CBN_SELCHANGE, so handlers can call this without starting themselves again.
void CZYZDialog::WriteControls() {
    SetEditValue(*this, IDC_A1, m_A[0]);
    SetEditValue(*this, IDC_LS1, m_Ls[0]);
    SetEditValue(*this, IDC_A2, m_A[1]);
    SetEditValue(*this, IDC_LS2, m_Ls[1]);
    SetEditValue(*this, IDC_R, m_R);
    SetEditValue(*this, IDC_R_SECOND, m_R);
    CheckDlgButton(IDC_LOCK1, m_lock[0]);
    CheckDlgButton(IDC_LOCK2, m_lock[1]);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    // CheckDlgButton does not clear the other buttons of a radio group, so both buttons of each
    // pair are set.
    CheckDlgButton(IDC_MOVE1_CIRCLE, m_move[0] == 0);
    CheckDlgButton(IDC_MOVE1_LINE, m_move[0] == 1);
    CheckDlgButton(IDC_MOVE2_CIRCLE, m_move[1] == 0);
    CheckDlgButton(IDC_MOVE2_LINE, m_move[1] == 1);
    CheckDlgButton(IDC_TRIM_LINE1, m_trim[0]);
    CheckDlgButton(IDC_TRIM_CIRCLE, m_trim[1]);
    CheckDlgButton(IDC_TRIM_LINE2, m_trim[2]);
    CheckDlgButton(IDC_DIR_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_DIR_COUNTER, m_direction == 1);
}

// Restores the stored options, opens the data window and makes the working copies before anything
// is shown. The name is set first because the stored values are kept under it.
BOOL CZYZDialog::OnInitDialog() {
    SetDialogName(kZyzDialogName);
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLockLs1", &m_lock[0]}, {L"m_bLockLs2", &m_lock[1]}, {L"m_bCutLine1", &m_trim[0]},
                   {L"m_bCutCircle", &m_trim[1]}, {L"m_bCutLine2", &m_trim[2]}};
    for (const auto& stored : kStored) {
        DWORD value = 0;
        // A value that was never stored leaves the member as it was; of the stored ones only 1
        // means on.
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    control->AddString(L"A");
    control->AddString(L"Ls");
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    // Shown without activation, so that the keyboard focus stays with this dialog.
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}, {IDC_LOCK1, kLockFirstTip}, {IDC_LOCK2, kLockSecondTip}});
    if (!MakeWorkingCopies()) {
        EndDialog(IDCANCEL); // nothing to design on: ended as a cancel
        return TRUE;
    }
    // Writes the members, restored options included, into the controls. UpdateControlStates then
    // works from those same members.
    SyncValuesFromCurve();
    UpdateControlStates();
    DrawArrows();
    return TRUE;
}

// On entry m_ids holds the picked entities; on success it holds their copies and m_picked the
// originals. Cleanup relies on m_copiesMade to know that this swap took place.
bool CZYZDialog::MakeWorkingCopies() {
    for (int i = 0; i < 3; ++i)
        m_picked[i] = m_ids[i];
    // A picked entity that cannot be copied leaves nothing behind.
    if (!curvemethod::MakeWorkingCopies(this, m_picked, m_ids, 3)) return false;
    m_copiesMade = true;
    return true;
}

// Brings the members into line with the fitted curves and shows them. Values are cut to five
// decimals, the number the edits display, so reading them back changes nothing.
void CZYZDialog::SyncValuesFromCurve() {
    m_R = CutDecimals(m_R, 5);
    // A k of -1 on the first curve is the counter-clockwise choice; the second curve is solved
    // with the opposite sign and is not asked.
    m_direction = m_curve1.k == -1 ? 1 : 0;
    const HhQx::CQxData* curves[2] = {&m_curve1, &m_curve2};
    for (int c = 0; c < 2; ++c) {
        // A curve without pieces keeps its last Ls and A.
        if (curves[c]->m_qxdyArr.GetSize() == 0) continue;
        m_Ls[c] = CutDecimals(curves[c]->m_qxdyArr[0].L, 5);
        m_A[c] = CutDecimals(curves[c]->m_qxdyArr[0].A, 5);
    }
    WriteControls();
    ShowBothCurves();
}

// Solves both curves from the centre, the lines and R, then writes the circle and lines. A and Ls
// are results here, not inputs: whatever the edits held for them is replaced when the caller syncs
// from the curve.
bool CZYZDialog::SolveCurve() {
    ReadControls();
    const int s = m_directionSign == 1 ? -1 : 1;
    const bool solved = SolveCurvesOnCopies(
        m_curve1, m_curve2,
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveLineCircleCurve(m_centre, m_line[0][0], m_line[0][1], m_R, s, curve, error);
        },
        [&](HhQx::CQxData& curve, CString& error) {
            return SolveLineCircleCurve(m_centre, m_line[1][0], m_line[1][1], m_R, -s, curve, error);
        });
    return solved && ApplyElements();
}

bool CZYZDialog::ApplyElements() {
    Acad::ErrorStatus es = WriteCircle(m_ids[2], m_R, m_centre);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改圆1半径，请重试。错误代码：%d", es);
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        es = WriteLine(m_ids[i], m_line[i][0], m_line[i][1]);
        if (es != Acad::eOk) {
            ErrorBox(L"程序错误：无法修改直线端点，请重试。错误代码：%d", es);
            return false;
        }
    }
    return true;
}

// Gathers the ids of the pieces now drawn. Callers do this before a new fit, because the fit can
// replace the records that hold the ids.
void CZYZDialog::CollectPieces(AcDbObjectIdArray& ids) const {
    for (const HhQx::CQxData* curve : {&m_curve1, &m_curve2})
        if (curve->m_qxdyArr.GetSize() > 0 && !curve->m_qxdyArr[0].entId.isNull())
            ids.append(curve->m_qxdyArr[0].entId);
}

void CZYZDialog::ShowBothCurves() {
    // The window may have failed to open or be closed already, so its handle is checked as well as
    // the pointer.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->ShowQxdyData(m_curve1, m_curve2, L"");
}

// The second curve runs from line 2 towards the circle: its arrows reversed.
void CZYZDialog::DrawArrows() {
    m_curve1.DrawArrow(true);
    m_curve2.DrawArrow(false);
}

// The layer must exist before pieces are drawn on it, and the arrows come after the clearing so
// that they are not wiped with the old ones.
void CZYZDialog::DrawBothCurves() {
    MakeAxisLayer();
    m_curve1.Draw(kAxisLayer, true);
    m_curve2.Draw(kAxisLayer, true);
    DL::ClearScreen();
    DrawArrows();
}

// Solves again from the controls and swaps the drawing. The old pieces go only after success, so a
// failed solve leaves the previous curves in the drawing.
void CZYZDialog::OnRefresh() {
    // SolveCurve overwrites m_R with the typed number, so the last good radius is kept for the way
    // back.
    const double R = m_R;
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    if (!SolveCurve()) {
        m_R = R;
        WriteControls();
        // The focus goes to a button and not to a radius edit, which would run this handler again
        // on losing it.
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    KV::Erase(pieces);
    SyncValuesFromCurve();
    DrawBothCurves();
}

void CZYZDialog::OnSecondR() {
    // The second radius field is R.
    SetEditValue(*this, IDC_R, CutDecimals(EditValue(*this, IDC_R_SECOND), 5));
    OnRefresh();
}

void CZYZDialog::OnDirection(UINT id) {
    m_directionSign = id == IDC_DIR_COUNTER ? 1 : 0;
    OnRefresh();
}

// Fits the curve to a typed A or Ls, the reverse of SolveCurve. The edits of the first side give
// index 0, the others index 1. Nothing in the drawing changes until each needed calculation has
// succeeded.
void CZYZDialog::OnSpiral(UINT id) {
    const int c = id == IDC_A1 || id == IDC_LS1 ? 0 : 1;
    const double keptA = m_A[c], keptLs = m_Ls[c];
    auto putBack = [&] {
        m_A[c] = keptA;
        m_Ls[c] = keptLs;
        WriteControls();
    };
    ReadControls();
    // The typed value leads and its partner follows at the current R. For a clothoid A² = R·Ls, so
    // A 100 on R 200 goes with Ls 50. Only A is passed on to the fit, so a typed Ls counts through
    // the A derived from it.
    if (id == IDC_A1 || id == IDC_A2)
        m_Ls[c] = HhQx::GetSpiralLen(m_A[c], m_R);
    else
        m_A[c] = HhQx::GetSpiralA(m_Ls[c], m_R);
    if (HhQx::GetSpiralBeta(m_A[c], m_R) > 2 * ge::kPi + kZyzTurnSlack) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        putBack();
        return;
    }
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    // The refit on copies, the old spiral left drawn until the commit.
    AcGePoint3d centre = m_centre;
    AcGePoint3d line[2][2] = {{m_line[0][0], m_line[0][1]}, {m_line[1][0], m_line[1][1]}};
    HhQx::CQxData curves[2] = {m_curve1, m_curve2};
    // The second argument picks what gives way: true moves the centre, false moves the line.
    if (!HhqxGlobe::CalcCurveCircLineForZH(m_A[c], m_move[c] == 0, false, centre, line[c][0], line[c][1], curves[c])) {
        InfoBox(c == 0 ? L"参数不合适，不能计算第一段缓和曲线。" : L"参数不合适，不能计算第二段缓和曲线。");
        putBack();
        return;
    }
    if (m_move[c] == 0) { // the centre moved: the other curve follows it
        const int other = 1 - c;
        double length = 0;
        CString error;
        // The other spiral is solved afresh against the moved centre, with the same R and its own
        // turning sign. When a line moved instead, the centre is unchanged and the other curve
        // still fits.
        if (!HhqxGlobe::CalcZHQxData(centre, line[other][0], line[other][1], length, m_R, curves[other].k,
                                     curves[other], error)) {
            // The text names the curve that could not follow.
            InfoBox(CString(other == 0 ? L"不能生成第一段缓和曲线：" : L"不能生成第二段缓和曲线：") + error);
            putBack();
            return;
        }
    }
    // From here on the fit is accepted. The piece ids were gathered above, so overwriting the
    // curve records does not lose track of the old drawing.
    m_centre = centre;
    for (int l = 0; l < 2; ++l)
        for (int p = 0; p < 2; ++p)
            m_line[l][p] = line[l][p];
    m_curve1 = curves[0];
    m_curve2 = curves[1];
    KV::Erase(pieces);
    SyncValuesFromCurve();
    ApplyElements();
    DrawBothCurves();
}

// The two locks exclude each other: switching one on releases the other, so that one side stays
// free to adjust.
void CZYZDialog::OnLock1() {
    ReadControls();
    if (m_lock[0] == 1) m_lock[1] = 0;
    WriteControls();
    UpdateControlStates();
}

void CZYZDialog::OnLock2() {
    ReadControls();
    if (m_lock[1] == 1) m_lock[0] = 0;
    WriteControls();
    UpdateControlStates();
}

void CZYZDialog::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

// Enables what the locks and the control parameter allow. With lock 1 on and A chosen, for
// example, A2 is the only value edit left open: A1 and Ls1 are locked, Ls2 follows from A2, and R
// belongs to both curves.
void CZYZDialog::UpdateControlStates() {
    const bool L1 = m_lock[0] == 1, L2 = m_lock[1] == 1;
    const bool byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_LINE1_POS, !L1);
    enable(IDC_LINE1_ANGLE, !L1);
    enable(IDC_LINE2_POS, !L2);
    enable(IDC_LINE2_ANGLE, !L2);
    for (int id : {IDC_R, IDC_R_SECOND, IDC_R_DRAG1, IDC_R_DRAG2})
        enable(id, !L1 && !L2);
    enable(IDC_A1, !L1 && byA);
    enable(IDC_LS1, !L1 && !byA);
    enable(IDC_A2, !L2 && byA);
    enable(IDC_LS2, !L2 && !byA);
    // Moving the circle for one side would refit the other side too, so it is barred while that
    // other side is locked, and the choice falls over to moving the line.
    enable(IDC_MOVE1_CIRCLE, !L2);
    if (L2 && m_move[0] == 0) m_move[0] = 1;
    enable(IDC_MOVE2_CIRCLE, !L1);
    if (L1 && m_move[1] == 0) m_move[1] = 1;
    // The centre stays open to dragging even under a lock; RunDrag passes the locks to the jig,
    // which receives them as constraints.
    enable(IDC_CENTRE_1, true);
    enable(IDC_CENTRE_2, true);
    CheckDlgButton(IDC_MOVE1_CIRCLE, m_move[0] == 0);
    CheckDlgButton(IDC_MOVE1_LINE, m_move[0] == 1);
    CheckDlgButton(IDC_MOVE2_CIRCLE, m_move[1] == 0);
    CheckDlgButton(IDC_MOVE2_LINE, m_move[1] == 1);
}

void CZYZDialog::OnAdjustView() {
    AdjustViewAside(*this, [this] { DrawArrows(); });
}

void CZYZDialog::OnSketch() {
    ShowSketchPicture(2);
}

// Runs the drag of the clicked button, then writes the changed line or circle to its working
// entity. RunDrag has already updated the members and curves by then.
void CZYZDialog::OnDrag(UINT id) {
    if (m_help.ShowFor(this, static_cast<int>(id))) return; // a value's label
    const ZyzDragRow* row = RowOfButton(kZyzDrags, id);
    if (row == nullptr) return;
    if (RunDrag(id)) {
        Acad::ErrorStatus es = Acad::eOk;
        const wchar_t* message = nullptr;
        if (row->line >= 0) {
            es = WriteLine(m_ids[row->line], m_line[row->line][0], m_line[row->line][1]);
            message = L"程序错误：无法修改直线端点，请重试。错误代码：%d";
        } else {
            es = WriteCircle(m_ids[2], m_R, m_centre);
            message = row->code == 29 ? L"程序错误：无法修改圆半径，请重试。错误代码：%d"
                                      : L"程序错误：无法修改圆心，请重试。错误代码：%d";
        }
        if (es != Acad::eOk) ErrorBox(message, es);
        DL::ClearScreen();
    }
    // Drawn again even after a cancelled drag.
    DrawArrows();
}

// Drags one element with the jig and takes over its result. Returns true only when the user
// accepted, which tells OnDrag to write the entity.
bool CZYZDialog::RunDrag(UINT button) {
    const ZyzDragRow* row = RowOfButton(kZyzDrags, button);
    if (row == nullptr) return false;
    HhQx::CQxData drawn[2] = {m_curve1, m_curve2};
    // Brings members and curves up to date with the controls before the jig copies them.
    if (!SolveCurve()) return false;
    HhQx::CQxData* curves[2] = {&m_curve1, &m_curve2};
    for (int c = 0; c < 2; ++c)
        if (curves[c]->m_qxdyArr.GetSize() > 0 && drawn[c].m_qxdyArr.GetSize() > 0)
            curves[c]->m_qxdyArr[0].entId = drawn[c].m_qxdyArr[0].entId;

    const bool lineDrag = row->line >= 0;
    // The jig starts from the curve of the dragged line. A circle drag changes both curves, so it
    // takes the first here and the second as nextCurve.
    DynamicCurveJig jig(lineDrag && row->line == 1 ? m_curve2 : m_curve1);
    jig.dataWindow = m_dataWindow.get();
    jig.zhCentre = m_centre;
    if (lineDrag) {
        jig.lineStart = m_line[row->line][0];
        jig.lineEnd = m_line[row->line][1];
        jig.keepCentreToLine = m_lock[row->line] == 1;
    } else {
        jig.nextCurve = m_curve2;
        jig.centre1 = m_centre;
        jig.lineStart = m_line[0][0];
        jig.lineEnd = m_line[0][1];
        jig.secondLineStart = m_line[1][0];
        jig.secondLineEnd = m_line[1][1];
        jig.radius1 = m_R;
        // In a circle drag lock 1 and lock 2 become two different constraints; in a line drag only
        // that line's own lock counts.
        jig.keepCentreToLine = m_lock[0] == 1;
        jig.keepCentreDistance = m_lock[1] == 1;
    }
    BeginEditorCommand();
    // The radius drag (29) starts from the present radius; the other drags pass 0.
    if (!RunGuardedDrag(*this, kCurveDialogCaption, L"AutoCAD", [&] { jig.doit(row->code == 29 ? m_R : 0, row->type, 0, row->code); })) return false;
    if (jig.accepted) {
        // Erases the old piece before the record is overwritten, since the record is what holds
        // its id.
        auto replace = [](HhQx::CQxData& curve, const HhQx::CQxData& with) {
            if (curve.m_qxdyArr.GetSize() > 0 && !curve.m_qxdyArr[0].entId.isNull())
                KV::Erase(curve.m_qxdyArr[0].entId);
            curve = with;
            curve.Draw(kAxisLayer, false);
        };
        if (lineDrag) {
            replace(*curves[row->line], jig.curve);
            m_line[row->line][0] = jig.lineStart;
            m_line[row->line][1] = jig.lineEnd;
            DL::ClearScreen();
        } else {
            replace(m_curve1, jig.curve);
            replace(m_curve2, jig.nextCurve);
            // Only the dragged quantity is taken back from the jig, either the radius or the
            // centre.
            if (row->code == 29)
                m_R = jig.radius1;
            else
                m_centre = jig.centre1;
        }
    }
    SyncValuesFromCurve();
    CompleteEditorCommand();
    return jig.accepted;
}

BOOL CZYZDialog::PreTranslateMessage(MSG* msg) {
    m_tips.Relay(msg);
    if (EnterRunsValueEdit(*this, msg, kZyzValueEdits)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Solves once more so that the result matches the controls, stores the options, closes the dialog
// and passes the elements on. The old pieces are erased only after the solve has succeeded.
void CZYZDialog::OnOK() {
    ReadControls();
    AcDbObjectIdArray pieces;
    CollectPieces(pieces);
    if (!SolveCurve()) return; // the failure was shown; the dialog stays open
    const struct {
        const wchar_t* name;
        int value;
    } kStored[] = {{L"m_bLockLs1", m_lock[0]}, {L"m_bLockLs2", m_lock[1]}, {L"m_bCutLine1", m_trim[0]},
                   {L"m_bCutCircle", m_trim[1]}, {L"m_bCutLine2", m_trim[2]}};
    for (const auto& stored : kStored)
        SetDialogData(stored.name, static_cast<DWORD>(stored.value == 1 ? 1 : 0));
    CAcUiDialog::OnOK();
    KV::Erase(pieces);
    // In the combination's order: line 1, the circle, line 2.
    CombinationElements elements;
    // m_ids and m_picked keep the circle last, while the combination wants it in the middle, so
    // position 1 takes slot 2 and position 2 takes slot 1. m_trim is already in combination order
    // and is indexed directly.
    const int slot[3] = {0, 2, 1};
    const char kinds[3] = {'Z', 'Y', 'Z'};
    const int trim[3] = {m_trim[0], m_trim[1], m_trim[2]};
    for (int i = 0; i < 3; ++i) {
        elements.working[i] = m_ids[slot[i]];
        elements.picked[i] = m_picked[slot[i]];
        elements.kinds[i] = kinds[i];
        elements.trim[i] = trim[i] == 1;
    }
    AcceptCombination(m_curve1, m_curve2, elements, false, true);
    // The ids are read back through the same slots, because the elements were handed over for the
    // call to work on.
    for (int i = 0; i < 3; ++i)
        m_ids[slot[i]] = elements.working[i];
}

// Undoes the dialog's work: curve pieces and copies are erased and the picked entities shown
// again. Resetting m_copiesMade keeps a second call from touching the entities.
void CZYZDialog::Cleanup() {
    EraseCurvePieces(m_curve1);
    EraseCurvePieces(m_curve2);
    if (!m_copiesMade) return;
    AcDbObjectIdArray picked;
    for (int i = 0; i < 3; ++i) {
        // An id equal to its picked one is the user's own entity and must not be erased.
        if (m_ids[i] != m_picked[i] && !m_ids[i].isNull()) KV::Erase(m_ids[i]);
        m_ids[i] = m_picked[i];
        picked.append(m_picked[i]);
    }
    DL::MakeVisible(picked, true);
    m_copiesMade = false;
}

void CZYZDialog::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    Cleanup();
}

// The help and data windows are closed first, while the dialog's own window still exists.
BOOL CZYZDialog::DestroyWindow() {
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

} // namespace rampwork::curvemethod
