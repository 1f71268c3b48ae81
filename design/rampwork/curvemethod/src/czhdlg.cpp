/*
 * Designs a spiral between a straight line and a circle, either new from two picked entities or by
 * editing a drawn one. CZHCurvecraft::Run has Pick settle the input, draws a first curve, copies
 * the geometry into m_dialog and runs it modally. In the dialog, a changed value is solved first;
 * after that the drawn pieces are erased and the new curve drawn. The dialog edits working copies
 * of line and circle while the picked ones stay hidden. OK keeps the copies and erases the picked
 * entities, Cancel does the reverse, and Run then brings the curve, road and station data into
 * line with the outcome.
 */
#include "rampwork/curvemethod/czhdlg.h"

#include "dialoghelpers.h"
#include "rampwork/curvemethod/workingcopies.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/values.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/standards/plancheck.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/controls.h"
#include "win/msgbox.h"

#include <exception>

namespace rampwork::curvemethod {

namespace {

using platform::dialogstyle::kChild;
using H = CZHDlg;

// CAcUiDialog files the stored dialog data under this name. Changing it makes OnInitDialog look in
// a new place, so the lock and trim options users saved before would no longer be found.
constexpr const wchar_t* kZhDialogName = L"routeplan:CZHDlg";

// Labels 244 to 246 carry SS_NOTIFY because a static control reports clicks only with that style;
// without it the value help could not open. WS_GROUP splits the four radio buttons into two pairs,
// so choosing a direction leaves the choice between moving the circle and moving the line alone.
// The combo box has no CBS_SORT, which keeps its entries in the order they are added.
const platform::ResourceRegistration kZhResources({
    .dialogs = {{.id = H::IDD,
                 .caption = L"曲线法设计直圆缓和曲线",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 260, 190},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {246, L"Static", L"圆半径R:", kChild | SS_LEFT | SS_NOTIFY, {7, 9, 60, 8}},
                     {H::IDC_R, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {70, 7, 70, 12}},
                     {H::IDC_R_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {144, 7, 12, 12}},
                     {244, L"Static", L"缓和段参数A:", kChild | SS_LEFT | SS_NOTIFY, {7, 25, 60, 8}},
                     {H::IDC_A, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {70, 23, 70, 12}},
                     {H::IDC_A_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {144, 23, 12, 12}},
                     {245, L"Static", L"缓和段长度Ls:", kChild | SS_LEFT | SS_NOTIFY, {7, 41, 60, 8}},
                     {H::IDC_LS, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, {70, 39, 70, 12}},
                     {H::IDC_LS_DRAG, L"Button", L"", kChild | BS_PUSHBUTTON, {144, 39, 12, 12}},
                     {H::IDC_LOCK, L"Button", L"锁定", kChild | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, {165, 7, 30, 12}},
                     {static_cast<UINT>(-1), L"Static", L"缓和段控制参数:", kChild | SS_LEFT, {7, 59, 60, 8}},
                     {H::IDC_CONTROL, L"ComboBox", L"", kChild | CBS_DROPDOWNLIST | WS_TABSTOP, {70, 57, 40, 60}},
                     {H::IDC_CLOCKWISE, L"Button", L"顺时针", kChild | BS_AUTORADIOBUTTON | WS_GROUP, {7, 77, 45, 10}},
                     {H::IDC_COUNTER, L"Button", L"逆时针", kChild | BS_AUTORADIOBUTTON, {55, 77, 45, 10}},
                     {H::IDC_MOVE_CIRCLE, L"Button", L"移动圆", kChild | BS_AUTORADIOBUTTON | WS_GROUP, {120, 77, 45, 10}},
                     {H::IDC_MOVE_LINE, L"Button", L"移动直线", kChild | BS_AUTORADIOBUTTON, {168, 77, 50, 10}},
                     {H::IDC_TRIM_LINE, L"Button", L"修剪直线", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {7, 95, 50, 10}},
                     {H::IDC_TRIM_CIRCLE, L"Button", L"修剪圆", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, {60, 95, 45, 10}},
                     {H::IDC_LINE_POS, L"Button", L"直线位置", kChild | BS_PUSHBUTTON, {7, 112, 50, 14}},
                     {H::IDC_LINE_ANGLE, L"Button", L"直线角度", kChild | BS_PUSHBUTTON, {62, 112, 50, 14}},
                     {H::IDC_CENTRE, L"Button", L"圆心位置", kChild | BS_PUSHBUTTON, {117, 112, 50, 14}},
                     {H::IDC_ADJUST_VIEW, L"Button", L"调整视区", kChild | BS_PUSHBUTTON | WS_TABSTOP, {7, 168, 55, 14}},
                     {H::IDC_REFRESH, L"Button", L"刷新图形", kChild | BS_PUSHBUTTON | WS_TABSTOP, {67, 168, 55, 14}},
                     {IDOK, L"Button", L"确定", kChild | BS_PUSHBUTTON | WS_TABSTOP, {140, 168, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | BS_PUSHBUTTON | WS_TABSTOP, {200, 168, 50, 14}}}}},
});

} // namespace

// The two direction buttons use ranges of a single id because a range handler receives the id,
// which OnDirection needs to tell them apart. The last range also catches the labels: STN_CLICKED
// and BN_CLICKED share the value 0, so a click on a notifying static arrives as a button click.
// OnButton sorts out which ids it acts on.
BEGIN_MESSAGE_MAP(CZHDlg, CAcUiDialog)
ON_EN_KILLFOCUS(CZHDlg::IDC_R, &CZHDlg::OnRChanged)
ON_EN_KILLFOCUS(CZHDlg::IDC_A, &CZHDlg::OnSpiralChanged)
ON_EN_KILLFOCUS(CZHDlg::IDC_LS, &CZHDlg::OnSpiralChanged)
ON_CONTROL_RANGE(BN_CLICKED, CZHDlg::IDC_CLOCKWISE, CZHDlg::IDC_CLOCKWISE, &CZHDlg::OnDirection)
ON_CONTROL_RANGE(BN_CLICKED, CZHDlg::IDC_COUNTER, CZHDlg::IDC_COUNTER, &CZHDlg::OnDirection)
ON_BN_CLICKED(CZHDlg::IDC_LOCK, &CZHDlg::OnOptionChanged)
ON_BN_CLICKED(CZHDlg::IDC_TRIM_LINE, &CZHDlg::ReadControls)
ON_CBN_SELCHANGE(CZHDlg::IDC_CONTROL, &CZHDlg::OnOptionChanged)
ON_BN_CLICKED(CZHDlg::IDC_ADJUST_VIEW, &CZHDlg::OnAdjustView)
// The drags and the labels of the values.
ON_CONTROL_RANGE(BN_CLICKED, 244, CZHDlg::IDC_A_DRAG, &CZHDlg::OnButton)
END_MESSAGE_MAP()

CZHDlg::CZHDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CZHDlg::~CZHDlg() = default;

// Replaces the members with what the boxes show, and the boxes hold five decimals, so m_R, m_A and
// m_Ls can lose precision here. A caller that may have to go back must save its values beforehand,
// as OnRChanged, OnDirection and OnSpiralChanged do.
void CZHDlg::ReadControls() {
    m_R = EditValue(*this, IDC_R);
    m_A = EditValue(*this, IDC_A);
    m_Ls = EditValue(*this, IDC_LS);
    m_lock = IsDlgButtonChecked(IDC_LOCK) ? 1 : 0;
    m_trimLine = IsDlgButtonChecked(IDC_TRIM_LINE) ? 1 : 0;
    m_trimCircle = IsDlgButtonChecked(IDC_TRIM_CIRCLE) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // GetCurSel gives -1 when nothing is selected; that becomes 0, the entry for control by A.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    m_move = IsDlgButtonChecked(IDC_MOVE_LINE) ? 1 : 0;
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

// Setting text from code raises no EN_KILLFOCUS, so this can be called inside the edit handlers
// without starting them again.
void CZHDlg::WriteControls() {
    SetDlgItemText(IDC_R, DL::ConvertDoubleToString(m_R, 5));
    SetDlgItemText(IDC_A, DL::ConvertDoubleToString(m_A, 5));
    SetDlgItemText(IDC_LS, DL::ConvertDoubleToString(m_Ls, 5));
    CheckDlgButton(IDC_LOCK, m_lock);
    CheckDlgButton(IDC_TRIM_LINE, m_trimLine);
    CheckDlgButton(IDC_TRIM_CIRCLE, m_trimCircle);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    // CheckDlgButton does not clear the other button of a radio pair, so both buttons of each pair
    // are set explicitly.
    CheckDlgButton(IDC_MOVE_CIRCLE, m_move == 0);
    CheckDlgButton(IDC_MOVE_LINE, m_move == 1);
    CheckDlgButton(IDC_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_COUNTER, m_direction == 1);
}

BOOL CZHDlg::OnInitDialog() {
    SetDialogName(kZhDialogName);
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLockLs", &m_lock}, {L"m_bCutCircle", &m_trimCircle}, {L"m_bCutLine", &m_trimLine}};
    // An option that was never stored keeps the member's present value. Only a stored 1 counts as
    // on; a stored 2, for instance, reads as 0.
    for (const auto& stored : kStored) {
        DWORD value = 0;
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // The positions matter: m_control holds the index, 0 for A and 1 for Ls, and OnSpiralChanged
    // and UpdateControlStates test those numbers. The entries must also exist before
    // SyncValuesFromCurve, whose WriteControls selects one.
    control->AddString(L"A");
    control->AddString(L"Ls");
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    // Shown without activation so that the keyboard focus stays with this dialog. Creation may
    // fail, which is why later uses test the window handle first.
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}});
    // Working copies: the circle cloned, the line made anew on "AXIS".
    m_pickedCircle = m_circle;
    m_pickedLine = m_line;
    AcDbCurve* picked = nullptr;
    if (acdbOpenObject(picked, m_pickedCircle, AcDb::kForRead) == Acad::eOk) {
        // clone() yields an object that belongs to the caller until it is appended to the
        // database. After a successful append it has to be closed, not deleted; after a failed one
        // it must be deleted here. In that case m_circle still equals m_pickedCircle, which
        // Cleanup recognises.
        auto* copy = AcDbCurve::cast(picked->clone());
        picked->close();
        AcDbObjectId id;
        if (copy != nullptr && KV::Append(copy, id) == Acad::eOk) {
            copy->close();
            m_circle = id;
        } else {
            delete copy;
        }
    }
    MakeAxisLayer();
    auto* line = new AcDbLine(m_lineStart, m_lineEnd);
    line->setLayer(kAxisLayer);
    AcDbObjectId lineId;
    if (KV::Append(line, lineId) == Acad::eOk) {
        line->close();
        m_line = lineId;
    } else {
        delete line;
    }
    // From here on Cleanup has copies to erase and picked entities to show again; before this
    // point it stops after the curve pieces.
    m_copiesMade = true;
    AcDbObjectIdArray hidden;
    hidden.append(m_pickedCircle);
    hidden.append(m_pickedLine);
    DL::MakeVisible(hidden, false);
    SyncValuesFromCurve();
    UpdateControlStates();
    m_curve.DrawArrow(true);
    return TRUE;
}

void CZHDlg::SyncValuesFromCurve() {
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        const HhQx::CQxdy& spiral = m_curve.m_qxdyArr[0];
        // The values are cut to the five decimals the boxes show. ReadControls then returns the
        // same numbers when nothing was typed, and the comparison in OnSpiralChanged can tell a
        // real edit from a passing focus. A curve without elements leaves the three members as
        // they were.
        m_R = CutDecimals(spiral.R2, 5);
        m_Ls = CutDecimals(spiral.L, 5);
        m_A = CutDecimals(spiral.A, 5);
    }
    m_direction = m_curve.k == -1 ? 1 : 0;
    WriteControls();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
}

// Solves from the boxes on a copy, so a failed calculation leaves m_curve and its link to the
// drawn pieces untouched. On success the old pieces are still in the drawing: callers keep the
// previous curve and erase through it afterwards. The length goes through a local and is taken
// over only from a successful solve.
bool CZHDlg::SolveCurve() {
    ReadControls();
    HhQx::CQxData curve = m_curve;
    CString error;
    double length = m_Ls;
    // The direction comes from m_directionSign, not from the m_direction that ReadControls has
    // just refreshed: 1 (counter-clockwise) is passed as -1, and 0 (clockwise) as 1.
    if (!HhqxGlobe::CalcZHQxData(m_centre, m_lineStart, m_lineEnd, length, m_R, m_directionSign == 1 ? -1 : 1, curve,
                                 error)) {
        InfoBox(error);
        return false;
    }
    m_Ls = length;
    m_curve = curve;
    return ApplyCircles();
}

// Writes radius, centre and line ends to the working entities. The line is not attempted once the
// circle has failed, and each failure shows its own message, so callers need not report it.
bool CZHDlg::ApplyCircles() {
    Acad::ErrorStatus es = WriteCircle(m_circle, &m_R, &m_centre);
    if (es != Acad::eOk) {
        ErrorBox(L"程序错误：无法修改圆半径，请重试。错误代码：%d", es);
        return false;
    }
    es = WriteLine(m_line, m_lineStart, m_lineEnd);
    if (es != Acad::eOk) ErrorBox(L"程序错误：无法修改直线端点，请重试。错误代码：%d", es);
    return es == Acad::eOk;
}

void CZHDlg::Redraw() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    DL::ClearScreen();
    m_curve.DrawArrow(true);
    // Has to come last: LiveCheck fills the data window with its report, and the plain
    // ShowQxdyData above would replace that with an empty one.
    LiveCheck();
}

void CZHDlg::LiveCheck() {
    if (!m_liveCheck) return;
    CPMGuiFanJianCha checker;
    CPMGuiFanJianCha::QxDataArray curves;
    curves.Add(m_curve);
    // The checker works with the enum type, so a local carries the grade in and is copied back to
    // keep a grade the checker may have changed.
    auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
    const CString report = checker.RealTimeCheck(curves, m_checkRoadName, grade, m_speed, m_fourth);
    m_grade = grade;
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), report);
}

void CZHDlg::OnRChanged() {
    const double kept = m_R;
    // The comparison uses the cut value because the box shows no more than five decimals. With m_R
    // = 250.00000012 the box reads 250, and comparing against the full value would start a new
    // solve each time the focus left the box.
    if (EditValue(*this, IDC_R) == CutDecimals(m_R, 5)) return; // the focus only passed through
    HhQx::CQxData old = m_curve;
    if (!SolveCurve()) {
        // SolveCurve has already read the rejected radius into m_R, so it is put back. Restoring
        // the box must precede SetFocus: when Enter brought us here, moving the focus raises
        // EN_KILLFOCUS and runs this method again, and the restored text makes that call return at
        // the first test.
        m_R = kept;
        WriteControls();
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    EraseCurvePieces(old);
    m_Ls = CutDecimals(m_Ls, 5);
    // A follows from the solved length and the new radius by the clothoid relation A² = R · Ls.
    // With Ls = 50 and R = 450, A becomes 150.
    m_A = CutDecimals(HhQx::GetSpiralA(m_Ls, m_R), 5);
    WriteControls();
    Redraw();
}

void CZHDlg::OnSpiralChanged() {
    const double keptA = m_A, keptLs = m_Ls;
    ReadControls();
    if (m_A == keptA && m_Ls == keptLs) return; // the focus only passed through
    if (m_curve.m_qxdyArr.GetSize() != 1) return;
    // The controlling parameter is taken as typed and the other derived from it: under control by
    // A, A = 100 and R = 200 give Ls = 50. The refit below receives A and no length, so under
    // control by Ls this conversion is what makes the typed length count.
    if (m_control == 1)
        m_A = HhQx::GetSpiralA(m_Ls, m_R);
    else
        m_Ls = HhQx::GetSpiralLen(m_A, m_R);
    // On copies, the drawn spiral kept until the refit succeeded.
    AcGePoint3d centre = m_centre, start = m_lineStart, end = m_lineEnd;
    HhQx::CQxData refit = m_curve;
    if (!HhqxGlobe::CalcCurveCircLineForZH(m_A, m_move == 0, false, centre, start, end, refit)) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        m_A = keptA;
        m_Ls = keptLs;
        WriteControls();
        return;
    }
    // Must run while m_curve still describes the drawn spiral; once refit is assigned, the ids of
    // the old pieces would be lost. Centre and line ends are taken over together with the curve so
    // that the three always describe the same fit.
    EraseCurvePieces(m_curve);
    m_centre = centre;
    m_lineStart = start;
    m_lineEnd = end;
    m_curve = refit;
    // Replaces the derived values with those of the fitted curve. ApplyCircles comes after it
    // because it writes m_R to the circle.
    SyncValuesFromCurve();
    ApplyCircles();
    Redraw();
}

void CZHDlg::OnDirection(UINT id) {
    // Set before SolveCurve, which reads the sign. The curve drawn so far is kept in a local
    // because a successful solve replaces m_curve, and its pieces are erased only after that
    // success.
    m_directionSign = id == IDC_COUNTER ? 1 : 0;
    const double kept = m_R;
    HhQx::CQxData old = m_curve;
    if (!SolveCurve()) {
        m_R = kept;
        WriteControls();
        return;
    }
    EraseCurvePieces(old);
    SyncValuesFromCurve();
    Redraw();
}

void CZHDlg::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

// Exactly one of A and Ls can be edited while unlocked: with m_control at 1, Ls and its drag
// button are on and those of A are off. The lock turns off both, along with the radius, the
// control choice and the line drags. The centre can be dragged even when locked.
void CZHDlg::UpdateControlStates() {
    const bool locked = m_lock == 1;
    const bool byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    for (int id : {IDC_CONTROL, IDC_R, IDC_R_DRAG, IDC_LINE_POS, IDC_LINE_ANGLE})
        enable(id, !locked);
    enable(IDC_A, !locked && byA);
    enable(IDC_A_DRAG, !locked && byA);
    enable(IDC_LS, !locked && !byA);
    enable(IDC_LS_DRAG, !locked && !byA);
    enable(IDC_CENTRE, true);
}

void CZHDlg::OnAdjustView() {
    AdjustViewAside(*this, [this] { m_curve.DrawArrow(true); });
}

void CZHDlg::OnButton(UINT id) {
    if (m_help.ShowFor(this, static_cast<int>(id))) return; // a value's label
    if (id != IDC_R_DRAG && id != IDC_CENTRE && id != IDC_LINE_POS && id != IDC_LINE_ANGLE && id != IDC_A_DRAG &&
        id != IDC_LS_DRAG)
        return;
    // After an accepted drag just the entity that drag changed is written. A drag of A or Ls may
    // have moved either the circle or the line, depending on m_move, so ApplyCircles writes both;
    // it reports its own errors, which leaves es at eOk and the null message unused.
    if (RunDrag(id)) {
        Acad::ErrorStatus es = Acad::eOk;
        const wchar_t* message = nullptr;
        if (id == IDC_R_DRAG) {
            es = WriteCircle(m_circle, &m_R, nullptr);
            message = L"程序错误：无法修改圆半径，请重试。错误代码：%d";
        } else if (id == IDC_CENTRE) {
            es = WriteCircle(m_circle, nullptr, &m_centre);
            message = L"程序错误：无法修改圆心，请重试。错误代码：%d";
        } else if (id == IDC_LINE_POS || id == IDC_LINE_ANGLE) {
            es = WriteLine(m_line, m_lineStart, m_lineEnd);
            message = L"程序错误：无法修改直线端点，请重试。错误代码：%d";
        } else {
            ApplyCircles();
        }
        if (es != Acad::eOk) ErrorBox(message, es);
        DL::ClearScreen();
    }
    m_curve.DrawArrow(true);
}

// Runs one interactive drag and returns true only if it was accepted. Curve and geometry members
// are updated here; writing the working circle and line is left to OnButton.
bool CZHDlg::RunDrag(UINT button) {
    const struct {
        UINT button;
        int code;
    } kDrags[] = {{IDC_R_DRAG, 17}, {IDC_CENTRE, 18}, {IDC_LINE_POS, 19}, {IDC_LINE_ANGLE, 20}, {IDC_A_DRAG, 33},
                  {IDC_LS_DRAG, 34}};
    int code = 0;
    for (const auto& row : kDrags)
        if (row.button == button) code = row.code;
    if (code == 0) return false;
    HhQx::CQxData drawn = m_curve;
    // Brings typed values into the curve first, so the drag starts from what the boxes show. If
    // they cannot be solved, no drag begins.
    if (!SolveCurve()) return false;
    if (m_curve.m_qxdyArr.GetSize() > 0 && drawn.m_qxdyArr.GetSize() > 0)
        m_curve.m_qxdyArr[0].entId = drawn.m_qxdyArr[0].entId;
    DynamicCurveJig jig(m_curve);
    jig.dataWindow = m_dataWindow.get();
    jig.zhCentre = m_centre;
    jig.centre1 = m_centre;
    jig.lineStart = m_lineStart;
    jig.lineEnd = m_lineEnd;
    jig.keepCentreToLine = m_lock == 1;
    jig.variant = m_move;
    // Paired with CompleteEditorCommand below. The catch blocks therefore only set a flag:
    // returning from them would leave the dialog in the state meant for editor input.
    BeginEditorCommand();
    bool failed = false;
    try {
        jig.doit(code == 17 ? m_R : 0, 8, 0, code);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"动态拖动时发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), kCurveDialogCaption, MB_ICONERROR);
        failed = true;
    } catch (...) {
        ::MessageBox(adsw_acadMainWnd(), L"发生未知错误，\n请重新启动AutoCAD后重试。", kCurveDialogCaption, MB_ICONERROR);
        failed = true;
    }
    if (!failed && jig.accepted) {
        EraseCurvePieces(m_curve);
        m_curve = jig.curve;
        m_curve.Draw(kAxisLayer, false);
        DL::ClearScreen();
        const HhQx::CQxdy& spiral = m_curve.m_qxdyArr[0];
        // Only what the drag could move is taken from the jig: the radius for 17, the centre for
        // 18, the line ends for 19 and 20. A drag of A or Ls takes the radius plus one side: with
        // m_move at 0 the centre changes and the line ends stay, with 1 it is the other way round.
        if (code == 17) {
            m_R = spiral.R2;
        } else if (code == 18) {
            m_centre = jig.zhCentre;
        } else if (code == 19 || code == 20) {
            m_lineStart = jig.lineStart;
            m_lineEnd = jig.lineEnd;
        } else {
            m_R = spiral.R2;
            if (m_move == 0) {
                m_centre = jig.zhCentre;
            } else {
                m_lineStart = jig.lineStart;
                m_lineEnd = jig.lineEnd;
            }
        }
    }
    SyncValuesFromCurve();
    CompleteEditorCommand();
    if (failed) {
        // Posted, not sent, so this handler finishes before the dialog closes. Closing goes
        // through OnCancel, and its Cleanup brings the picked entities back.
        PostMessage(WM_CLOSE);
        return false;
    }
    LiveCheck();
    return jig.accepted;
}

BOOL CZHDlg::PreTranslateMessage(MSG* msg) {
    m_tips.Relay(msg);
    // Enter applies the box that has the focus and is then swallowed, so it never reaches the
    // default dialog handling, even with the focus on a button. OK has to be clicked or pressed
    // with another key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        const int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
        if (id == IDC_R) OnRChanged();
        if (id == IDC_A || id == IDC_LS) OnSpiralChanged();
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CZHDlg::OnOK() {
    // Keeps the ids of the pieces now in the drawing, since SolveCurve replaces m_curve and they
    // are erased only further down.
    HhQx::CQxData drawn = m_curve;
    if (!SolveCurve()) return; // the dialog stays open
    // SolveCurve has just read the controls again, so the stored options match the check boxes at
    // this moment.
    SetDialogData(L"m_bLockLs", static_cast<DWORD>(m_lock == 1 ? 1 : 0));
    SetDialogData(L"m_bCutCircle", static_cast<DWORD>(m_trimCircle == 1 ? 1 : 0));
    SetDialogData(L"m_bCutLine", static_cast<DWORD>(m_trimLine == 1 ? 1 : 0));
    // Ends the modal loop but does not yet destroy the window, so the members and the data window
    // remain usable below. The drawing work finishes before DoModal returns to Run.
    CAcUiDialog::OnOK();
    EraseCurvePieces(drawn);
    MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    m_curve.WriteExtendData(true, L"");
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        // Taken after Draw, because trimming cuts the circle and the line against the spiral now
        // in the drawing.
        const AcDbObjectId piece = m_curve.m_qxdyArr[0].entId;
        if (m_trimCircle == 1) TrimWorkingCircle(m_circle, piece);
        if (m_trimLine == 1) HhqxGlobe::ClipLine(m_line, piece);
    }
    // Receives the ids of both the working and the picked entities, so it runs before the picked
    // ones are erased.
    HhqxGlobe::DealRoadQx(m_curve, m_initial, m_line, m_circle, m_pickedCircle, m_pickedLine);
    KV::Erase(m_pickedCircle);
    KV::Erase(m_pickedLine);
    m_curve.DrawArrow(true);
    LiveCheck();
}

// Undoes the dialog's work: erases the curve pieces and the copies, shows the picked entities and
// points m_circle and m_line back at them. Where no copy could be made the ids are equal, and the
// comparison keeps the picked entity from being erased. Clearing m_copiesMade turns a repeated
// call into little more than erasing curve pieces.
void CZHDlg::Cleanup() {
    EraseCurvePieces(m_curve);
    if (!m_copiesMade) return;
    if (m_circle != m_pickedCircle) KV::Erase(m_circle);
    if (m_line != m_pickedLine) KV::Erase(m_line);
    AcDbObjectIdArray picked;
    picked.append(m_pickedCircle);
    picked.append(m_pickedLine);
    DL::MakeVisible(picked, true);
    m_circle = m_pickedCircle;
    m_line = m_pickedLine;
    m_copiesMade = false;
}

void CZHDlg::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    Cleanup();
}

BOOL CZHDlg::DestroyWindow() {
    // The help and data windows are closed while the dialog window still exists.
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

// ---- the flow -----------------------------------------------------------

bool CZHCurvecraft::FindJoined() {
    // Finds the line and the arc that meet the curve and loads their geometry. If the search
    // yields two lines, the first is used. The second arc search runs only when the first finds
    // nothing.
    AcDbObjectId line1, line2;
    HhqxGlobe::SearchLineConnectQX(m_curve, line1, line2);
    m_line = !line1.isNull() ? line1 : line2;
    if (m_line.isNull()) {
        acutPrintf(L"\n提示：没有搜索到与曲线相连的直线，无法继续设计，请重试。");
        return false;
    }
    AcDbLine* line = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(line, m_line, AcDb::kForRead);
    if (es != Acad::eOk) {
        acutPrintf(L"\n提示：程序错误，无法继续。错误代码：%d", static_cast<int>(es));
        return false;
    }
    m_lineStart = line->startPoint();
    m_lineEnd = line->endPoint();
    line->close();
    if (!HhqxGlobe::SearchQxConnectArc(m_curve, m_circle, m_R, m_centre, true) &&
        !HhqxGlobe::SearchQxConnectArc(m_curve, m_circle, m_R, m_centre, false)) {
        acutPrintf(L"\n提示：没有搜索到与曲线相连的圆弧，无法继续设计，请重试。");
        return false;
    }
    return true;
}

void CZHCurvecraft::Orient() {
    if (m_curve.m_qxdyArr.GetSize() == 0) return;
    const HhQx::CQxdy& spiral = m_curve.m_qxdyArr[0];
    // The dialog reads the circle's radius from R2 of the first element, so the smaller radius has
    // to sit at that end. With R1 = 200 and a larger R2 the curve is turned round.
    if (spiral.R2 > spiral.R1) m_curve.Reverse(); // it ran from the circle to the line
}

int CZHCurvecraft::Pick(AcDbObjectId entity, bool given) {
    auto editCurve = [this]() {
        m_edit = true;
        HhqxGlobe::PutCurveInView(m_curve);
        if (!FindJoined()) return RTERROR;
        Orient();
        return RTNORM;
    };
    if (given) {
        m_picked = entity;
        if (!m_curve.GetQxData(entity, true) || m_curve.m_qxdyArr.GetSize() == 0) return RTERROR;
        return editCurve();
    }
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,LINE", RTNONE));
    // A result of 2 is a pick, 3 and 4 leave the command, and anything else asks again. A picked
    // polyline leads to editing an existing curve; the path for a line leaves m_edit alone, so Run
    // goes on to ask for the circle.
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        AcDbObjectId id;
        const int rc = DL::mentsel(L"\n请选择缓和曲线或直线 <回车退出>:", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return RTERROR;
        if (rc != 2) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        // Type and end points are read before close(), since the pointer must not be used
        // afterwards.
        const bool polyline = curve->isKindOf(AcDbPolyline::desc());
        AcGePoint3d s, e;
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        curve->close();
        m_picked = id;
        if (polyline) {
            // Starts each attempt from an empty curve, so nothing from a rejected pick is carried
            // into the next one.
            m_curve = HhQx::CQxData();
            if (!m_curve.GetQxData(id, true) || m_curve.m_qxdyArr.GetSize() == 0) {
                acutPrintf(L"\n提示：无法提取直圆形曲线信息，请重新选择。");
                continue;
            }
            if (m_curve.nQxType != 6) {
                acutPrintf(L"\n提示：所选曲线不是直圆形曲线，请重新选择。");
                m_curve = HhQx::CQxData();
                continue;
            }
            return editCurve();
        }
        m_line = id;
        m_lineStart = s;
        m_lineEnd = e;
        // The highlight outlasts this method; Run removes it when the circle has been chosen and
        // also when that prompt is left.
        KV::Highlight(m_line, AcDbFullSubentPath(), 0);
        return RTNORM;
    }
}

int CZHCurvecraft::Run(AcDbObjectId entity, bool given) {
    int drawIps = 0, labels = 0, liveCheck = 0;
    HhQx::GetLineTypeDesignSet(drawIps, labels, liveCheck);
    if (Pick(entity, given) != RTNORM) return RTERROR;
    ads_name name;
    CString app = m_stakeApp;
    if (acdbGetAdsName(name, m_picked) == Acad::eOk && KV::GetEntAppName(name, app)) {
        m_staked = true;
        m_stakeApp = app;
    }
    AcDbObjectIdArray hidden;
    if (m_edit) {
        CString stakeApp = m_stakeApp;
        HhqxGlobe::GetRoadEntity(m_picked, m_roadEntity, stakeApp, m_roadName, m_others, m_startStake);
        // Both the initial curve and the hidden id are taken before Draw, so they refer to the
        // spiral that was picked and not to the one drawn for the dialog. Cancel shows that entity
        // again, OK erases it.
        m_initial = m_curve;
        if (m_curve.m_qxdyArr.GetSize() > 0) hidden.append(m_curve.m_qxdyArr[0].entId);
        DL::MakeVisible(hidden, false);
        MakeAxisLayer();
        m_curve.Draw(kAxisLayer, true);
    } else {
        const modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,CIRCLE", RTNONE));
        for (;;) {
            CString keywords;
            AcGePoint3d pick;
            const int rc = DL::mentsel(L"\n请选择圆或者圆弧 <回车退出>:", keywords, filter.get(), m_circle, pick);
            // Only a pick with readable circle data ends the loop normally. A pick whose data
            // cannot be read ends the command, just as leaving the prompt does.
            if (rc == 2 && HhqxGlobe::GetArcBjYx(m_circle, m_R, m_centre)) break;
            if (rc == 2 || rc == 3 || rc == 4) {
                KV::Unhighlight(m_line, AcDbFullSubentPath(), 0);
                return RTERROR;
            }
        }
        KV::Unhighlight(m_line, AcDbFullSubentPath(), 0);
        if (!HhqxGlobe::IsSamePlane(m_line, m_circle)) {
            ::MessageBox(adsw_acadMainWnd(), L"所选的两个实体不在同一个平面上，无法进行设计。", kCurveDialogCaption, MB_ICONERROR);
            return RTERROR;
        }
        CString error;
        // The 1 is what SolveCurve passes for clockwise, so a new design starts in that direction.
        if (!HhqxGlobe::CalcZHQxData(m_centre, m_lineStart, m_lineEnd, m_Ls, m_R, 1, m_curve, error)) {
            acutPrintf(L"\n%s", error.GetString());
            return RTERROR;
        }
        MakeAxisLayer();
        m_curve.Draw(kAxisLayer, true);
        m_initial = m_curve;
    }
    m_curve.DrawArrow(true);
    KV::FlushAcadGraphicsQueue();

    m_dialog.m_line = m_line;
    m_dialog.m_circle = m_circle;
    m_dialog.m_curve = m_curve;
    m_dialog.m_initial = m_initial;
    m_dialog.m_Ls = m_Ls;
    m_dialog.m_R = m_R;
    m_dialog.m_lineStart = m_lineStart;
    m_dialog.m_lineEnd = m_lineEnd;
    m_dialog.m_centre = m_centre;
    // Both members are needed: m_direction sets the radio buttons, m_directionSign steers
    // SolveCurve. If k is -1 and only the first were set, the first solve could turn the curve to
    // the other side.
    if (m_edit) m_dialog.m_direction = m_dialog.m_directionSign = m_curve.k == -1 ? 1 : 0;
    // The road of the curve for the real-time check.
    if (m_initial.m_qxdyArr.GetSize() > 0 && !m_initial.m_qxdyArr[0].entId.isNull()) {
        const AcDbObjectId first = m_initial.m_qxdyArr[0].entId;
        KV::EntGetData(first, 1070, m_dialog.m_grade, L"VORLZYXX");
        double speed = 0;
        // The speed is stored as a real and loses its fraction here, so 60.5 becomes 60. Without a
        // stored value the dialog keeps its own.
        if (KV::EntGetData(first, 1040, speed, L"VORLZYXX")) m_dialog.m_speed = static_cast<int>(speed);
        KV::EntGetData(first, 1000, m_dialog.m_checkRoadName, L"VORLZYXX");
    }
    m_dialog.m_liveCheck = liveCheck;
    // Makes this module's resources the current ones while the dialog runs; the pop must follow on
    // every result, so it stands before the result is tested.
    acDocManager->pushResourceHandle(platform::ThisModule());
    const INT_PTR result = m_dialog.DoModal();
    acDocManager->popResourceHandle();
    if (result != IDOK) {
        if (m_edit)
            DL::MakeVisible(hidden, true);
        else if (m_curve.m_qxdyArr.GetSize() > 0)
            KV::Erase(m_curve.m_qxdyArr[0].entId);
        // After a cancel the dialog's ids point at the picked entities again, and m_R, m_centre
        // and the line ends here were never touched by the dialog. Writing them restores the
        // geometry from before the design.
        WriteCircle(m_dialog.m_circle, &m_R, &m_centre);
        WriteLine(m_dialog.m_line, m_lineStart, m_lineEnd);
        return RTNORM;
    }
    if (m_curve.m_qxdyArr.GetSize() > 0) KV::Erase(m_curve.m_qxdyArr[0].entId);
    if (m_edit) {
        KV::Erase(hidden);
        if (m_staked && m_others.GetSize() > 0) {
            for (INT_PTR c = 0; c < m_others.GetSize(); ++c)
                for (INT_PTR e = 0; e < m_others[c].m_qxdyArr.GetSize(); ++e) {
                    AcDbObjectId& id = m_others[c].m_qxdyArr[e].entId;
                    // The road's other curves may still refer to the picked line or circle, which
                    // OK has erased. Such ids, and m_roadEntity below, are switched to the working
                    // copies before ModiRoadStk uses them.
                    if (id == m_line) id = m_dialog.m_line;
                    else if (id == m_circle) id = m_dialog.m_circle;
                }
            if (m_roadEntity == m_line) m_roadEntity = m_dialog.m_line;
            if (m_roadEntity == m_circle) m_roadEntity = m_dialog.m_circle;
            // Mid(5) drops the first five characters of the application name; a name of five or
            // fewer yields an empty string.
            HhqxGlobe::ModiRoadStk(m_others, m_dialog.m_curve, m_roadEntity, m_stakeApp.Mid(5), m_roadName,
                                   m_startStake, HhQx::CQxData());
        }
    }
    HhqxGlobe::SetRoadInfo(m_dialog.m_line, m_dialog.m_circle, m_dialog.m_curve);
    return RTNORM;
}

} // namespace rampwork::curvemethod
