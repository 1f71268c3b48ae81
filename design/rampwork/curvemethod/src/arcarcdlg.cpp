/*
 * Joins two circles or arcs by a C-, S- or egg-shaped transition curve, either newly computed or
 * taken from the drawing for editing. CArcArcCurveDesign::Run picks the input, draws a first
 * curve, fills a modal dialog and afterwards puts the drawing back or completes the replacement.
 * CArcArcDlgBase holds what both dialogs share, while CYYSCDlg and CYYLDlg add the solving and
 * their spiral fields. A typed value runs through ReadControls, a solve on a copy, erasing of the
 * old pieces, SyncValuesFromCurve and Redraw. The dialogs change working copies in m_ids; m_picked
 * keeps the originals until OK or cancel settles which set stays.
 */
#include "rampwork/curvemethod/arcarcdlg.h"

#include "dialoghelpers.h"
#include "dragguard.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/curvemethod/values.h"
#include "rampwork/curvemethod/workingcopies.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/standards/plancheck.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"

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

#include <algorithm>
#include <cmath>
#include <exception>

namespace rampwork::curvemethod {

namespace {

using B = CArcArcDlgBase;
using SC = CYYSCDlg;
using EG = CYYLDlg;

// Margin in radians on the full-turn limit in both OnSpiral handlers, so that a spiral turning by
// 2π is not refused because of rounding.
constexpr double kArcArcTurnSlack = 0.0001;

// The controls both dialogs have.
void CommonControls(platform::DialogTemplate& t, UINT clockwise, UINT counter) {
    // The plain caption below gets id -1 and no SS_NOTIFY, as nothing reacts to it. The value
    // labels need both their own id and SS_NOTIFY: without the style a static control sends no
    // STN_CLICKED and OnLabel would never run for it.
    const UINT s = static_cast<UINT>(-1);
    AddControl(t, 254, L"Static", L"第一个圆半径R1:", SS_LEFT | SS_NOTIFY, 7, 90, 70, 8);
    AddControl(t, B::IDC_R1, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, 88, 70, 12);
    AddControl(t, B::IDC_R1_DRAG, L"Button", L"", BS_PUSHBUTTON, 154, 88, 12, 12);
    AddControl(t, 255, L"Static", L"第二个圆半径R2:", SS_LEFT | SS_NOTIFY, 7, 106, 70, 8);
    AddControl(t, B::IDC_R2, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, 104, 70, 12);
    AddControl(t, B::IDC_R2_DRAG, L"Button", L"", BS_PUSHBUTTON, 154, 104, 12, 12);
    AddControl(t, B::IDC_LOCK, L"Button", L"锁定", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 175, 7, 30, 12);
    AddControl(t, s, L"Static", L"缓和段控制参数:", SS_LEFT, 175, 26, 60, 8);
    AddControl(t, B::IDC_CONTROL, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 175, 36, 40, 60);
    // WS_GROUP starts a set of radio buttons that clear one another. The direction pair below
    // starts its own set, so choosing a direction leaves the choice of the moving circle alone.
    AddControl(t, B::IDC_MOVE_C1, L"Button", L"移动圆1", BS_AUTORADIOBUTTON | WS_GROUP, 7, 124, 45, 10);
    AddControl(t, B::IDC_MOVE_C2, L"Button", L"移动圆2", BS_AUTORADIOBUTTON, 55, 124, 45, 10);
    AddControl(t, clockwise, L"Button", L"顺时针", BS_AUTORADIOBUTTON | WS_GROUP, 7, 140, 45, 10);
    AddControl(t, counter, L"Button", L"逆时针", BS_AUTORADIOBUTTON, 55, 140, 45, 10);
    AddControl(t, B::IDC_TRIM1, L"Button", L"修剪圆1", BS_AUTOCHECKBOX | WS_TABSTOP, 110, 140, 45, 10);
    AddControl(t, B::IDC_TRIM2, L"Button", L"修剪圆2", BS_AUTOCHECKBOX | WS_TABSTOP, 160, 140, 45, 10);
    AddControl(t, B::IDC_CENTRE1, L"Button", L"圆心1", BS_PUSHBUTTON, 175, 88, 40, 14);
    AddControl(t, B::IDC_CENTRE2, L"Button", L"圆心2", BS_PUSHBUTTON, 175, 104, 40, 14);
    AddControl(t, B::IDC_ADJUST_VIEW, L"Button", L"调整视区", BS_PUSHBUTTON | WS_TABSTOP, 7, 170, 50, 14);
    AddControl(t, B::IDC_REFRESH, L"Button", L"刷新图形", BS_PUSHBUTTON | WS_TABSTOP, 62, 170, 50, 14);
    AddControl(t, IDOK, L"Button", L"确定", BS_PUSHBUTTON | WS_TABSTOP, 130, 170, 45, 14);
    AddControl(t, IDCANCEL, L"Button", L"退出", BS_PUSHBUTTON | WS_TABSTOP, 180, 170, 45, 14);
}

platform::DialogTemplate ScResource() {
    platform::DialogTemplate t{.id = SC::IDD,
                               .caption = L"曲线法设计圆圆S型缓和曲线",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 240, 192},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // The label ids have to stay within the STN_CLICKED range 248 to 256 of the CYYSCDlg message
    // map, or a click on the label opens no help.
    const struct {
        UINT label, edit;
        const wchar_t* text;
        short y;
    } kRows[] = {{251, SC::IDC_A1, L"缓和段参数A1:", 7},  {250, SC::IDC_LS1, L"缓和段长度Ls1:", 23},
                 {248, SC::IDC_A2, L"缓和段参数A2:", 39},  {249, SC::IDC_LS2, L"缓和段长度Ls2:", 55},
                 {256, SC::IDC_RATIO, L"比例(A1/A2):", 71}};
    for (const auto& r : kRows) {
        // The label sits 2 units below the top of its edit so that the texts line up: the A1 row
        // with y = 7 has its edit at 7 and its label at 9.
        AddControl(t, r.label, L"Static", r.text, SS_LEFT | SS_NOTIFY, 7, static_cast<short>(r.y + 2), 70, 8);
        AddControl(t, r.edit, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, r.y, 70, 12);
    }
    const struct {
        UINT button;
        short y;
    } kSpiralDrags[] = {{SC::IDC_A1_DRAG, 7}, {SC::IDC_LS1_DRAG, 23}, {SC::IDC_A2_DRAG, 39}, {SC::IDC_LS2_DRAG, 55}};
    for (const auto& d : kSpiralDrags)
        AddControl(t, d.button, L"Button", L"", BS_PUSHBUTTON, 154, d.y, 12, 12);
    AddControl(t, SC::IDC_MOVE_NONE, L"Button", L"不移动圆", BS_AUTORADIOBUTTON, 103, 124, 50, 10);
    AddControl(t, SC::IDC_MODE, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, 175, 56, 60, 60);
    CommonControls(t, SC::IDC_CLOCKWISE, SC::IDC_COUNTER);
    return t;
}

platform::DialogTemplate EggResource() {
    platform::DialogTemplate t{.id = EG::IDD,
                               .caption = L"曲线法设计圆圆卵型缓和曲线",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 240, 192},
                               .fontName = L"宋体",
                               .fontSize = 9};
    AddControl(t, 244, L"Static", L"缓和段参数A:", SS_LEFT | SS_NOTIFY, 7, 9, 70, 8);
    AddControl(t, EG::IDC_A, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, 7, 70, 12);
    AddControl(t, 245, L"Static", L"缓和段长度Ls:", SS_LEFT | SS_NOTIFY, 7, 25, 70, 8);
    AddControl(t, EG::IDC_LS, L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, 23, 70, 12);
    AddControl(t, EG::IDC_A_DRAG, L"Button", L"", BS_PUSHBUTTON, 154, 7, 12, 12);
    AddControl(t, EG::IDC_LS_DRAG, L"Button", L"", BS_PUSHBUTTON, 154, 23, 12, 12);
    CommonControls(t, EG::IDC_CLOCKWISE, EG::IDC_COUNTER);
    return t;
}

// No code below uses this object by name. Constructing it while the module loads is what registers
// both templates, so they are there before a dialog is built from its IDD.
const platform::ResourceRegistration kArcArcResources({.dialogs = {ScResource(), EggResource()}});

} // namespace

// ---- the frame the two share --------------------------------------------

CArcArcDlgBase::CArcArcDlgBase(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(templateId, parent, resources) {}

// Defined here and not inline because destroying m_dataWindow needs the complete type
// CShowCurveDataDlg, which curvedatadlg.h supplies.
CArcArcDlgBase::~CArcArcDlgBase() = default;

// Reads the fields common to both dialogs; the derived versions call it first and then add their
// own. It overwrites m_R with whatever stands in the edits, so a caller that may fail afterwards
// has to save the old radii beforehand, as OnRadius does.
void CArcArcDlgBase::ReadControls() {
    m_R[0] = EditValue(*this, IDC_R1);
    m_R[1] = EditValue(*this, IDC_R2);
    m_lock = IsDlgButtonChecked(IDC_LOCK) ? 1 : 0;
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    // GetCurSel gives -1 when nothing is selected; that counts as entry 0, the A entry.
    m_control = control->GetCurSel() < 0 ? 0 : control->GetCurSel();
    m_move = IsDlgButtonChecked(IDC_MOVE_C2) ? 1 : 0;
    m_trim[0] = IsDlgButtonChecked(IDC_TRIM1) ? 1 : 0;
    m_trim[1] = IsDlgButtonChecked(IDC_TRIM2) ? 1 : 0;
}

// Counterpart of ReadControls. With m_move at 2, a value that CYYSCDlg uses, neither of the two
// circle buttons is checked here and the derived version checks its third one.
void CArcArcDlgBase::WriteControls() {
    SetEditValue(*this, IDC_R1, m_R[0]);
    SetEditValue(*this, IDC_R2, m_R[1]);
    CheckDlgButton(IDC_LOCK, m_lock);
    static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL))->SetCurSel(m_control);
    CheckDlgButton(IDC_MOVE_C1, m_move == 0);
    CheckDlgButton(IDC_MOVE_C2, m_move == 1);
    CheckDlgButton(IDC_TRIM1, m_trim[0]);
    CheckDlgButton(IDC_TRIM2, m_trim[1]);
}

// Prepares the controls before any value is written into them, then swaps the picked circles for
// working copies and shows the curve that Run handed over. It solves nothing itself.
BOOL CArcArcDlgBase::OnInitDialog() {
    // The name has to be set before the base class initialises and before GetDialogData, since
    // stored values are kept under the dialog's name.
    SetDialogName(DialogName());
    CAcUiDialog::OnInitDialog();
    const struct {
        const wchar_t* name;
        int* value;
    } kStored[] = {{L"m_bLock", &m_lock}, {L"m_bCutCircle1", &m_trim[0]}, {L"m_bCutCircle2", &m_trim[1]}};
    for (const auto& stored : kStored) {
        DWORD value = 0;
        // A value that was never stored leaves the member as constructed, for example the trims of
        // 1 in CYYLDlg. A stored value other than 1 counts as off.
        if (GetDialogData(stored.name, value)) *stored.value = value == 1 ? 1 : 0;
    }
    // The order of the entries defines m_control: 0 is A and 1 is Ls, which UpdateControlStates
    // relies on. They have to be added before WriteControls selects one of them.
    auto* control = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROL));
    control->AddString(L"A");
    control->AddString(L"Ls");
    m_dataWindow = std::make_unique<CShowCurveDataDlg>();
    // Shown without activation so that the dialog keeps the keyboard focus. If creation fails, the
    // GetSafeHwnd tests before the ShowQxdyData calls skip the display and the dialog works on
    // without it.
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
    m_tips.Create(this, {{IDC_REFRESH, kRefreshTip}, {IDC_LOCK, L"动态拖动时锁定缓和曲线参数不变。\n(直接输入参数时不起作用)"}});
    // Saves the original ids before m_ids is given the copies. Accept erases the entities in
    // m_picked, and OnCancel makes them visible again.
    for (int i = 0; i < 2; ++i)
        m_picked[i] = m_ids[i];
    // A picked circle that cannot be copied leaves nothing behind and ends
    // the dialog as a cancel.
    if (!MakeWorkingCopies(this, m_picked, m_ids, 2)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Set only once the copies exist, because OnCancel takes it as leave to erase the entities in
    // m_ids.
    m_copiesMade = true;
    SyncValuesFromCurve();
    UpdateControlStates();
    m_curve.DrawArrow(true);
    return TRUE;
}

// Writes the radii and centres in the members to the working circles. It stops at the first
// failure, reports it and returns false, which the SolveCurve methods pass on as their own result.
bool CArcArcDlgBase::ApplyCircles() {
    for (int i = 0; i < 2; ++i) {
        const Acad::ErrorStatus es = WriteCircle(m_ids[i], m_R[i], m_centre[i]);
        if (es != Acad::eOk) {
            ErrorBox(L"程序错误：无法修改圆半径，请重试。错误代码：%d", es);
            return false;
        }
    }
    return true;
}

// Draws m_curve as new pieces but erases none of the old ones. Callers have to call
// EraseCurvePieces on the previous curve first, or both stay in the drawing. ClearScreen stands
// before DrawArrow because the other order would wipe the new arrows.
void CArcArcDlgBase::Redraw() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    DL::ClearScreen();
    m_curve.DrawArrow(true);
    LiveCheck();
}

// Shows the curve data a second time, now with the checker's report, so it has to run after the
// display with an empty report. Run leaves m_liveCheck at 0 for C-type curves, and then nothing
// happens here.
void CArcArcDlgBase::LiveCheck() {
    if (!m_liveCheck) return;
    CPMGuiFanJianCha checker;
    CPMGuiFanJianCha::QxDataArray curves;
    curves.Add(m_curve);
    // The grade passes through a local of the enum type and is copied back, so that a change made
    // by the check reaches the int member.
    auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
    const CString report = checker.RealTimeCheck(curves, m_roadName, grade, m_speed, m_fourth);
    m_grade = grade;
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), report);
}

// Sets m_directionSign, which is what SolveCurve uses; m_direction only mirrors the radio buttons.
// Clockwise gives 0 and a solver sign of 1, counter-clockwise gives 1 and a sign of -1. The curve
// is then solved again in the same way as for a new radius.
void CArcArcDlgBase::OnDirection(UINT id) {
    m_directionSign = (id == CYYSCDlg::IDC_COUNTER || id == CYYLDlg::IDC_COUNTER) ? 1 : 0;
    OnRadius();
}

// Solves again from the edits, for a new radius, ratio or direction. The old curve is copied first
// because SolveCurve replaces m_curve, and the copy holds the entity ids of the pieces still in
// the drawing. They are erased only after success, so a refused value leaves the drawn curve in
// place.
void CArcArcDlgBase::OnRadius() {
    const double R[2] = {m_R[0], m_R[1]};
    HhQx::CQxData old = m_curve;
    if (!SolveCurve()) {
        // SolveCurve has already read the refused radii into m_R, so the members have to be
        // restored before WriteControls can show the old values.
        m_R[0] = R[0];
        m_R[1] = R[1];
        WriteControls();
        // Moves the focus to a button, so no value edit is left active after the refusal.
        if (CWnd* adjust = GetDlgItem(IDC_ADJUST_VIEW)) adjust->SetFocus();
        return;
    }
    EraseCurvePieces(old);
    SyncValuesFromCurve();
    Redraw();
    // A new radius can turn a two-spiral curve into a single egg spiral or back, which changes the
    // controls that apply.
    UpdateControlStates();
}

// Turns a button into the drag code that RunDrag and the jig work with: 21 and 22 for the radii,
// 23 and 24 for the centres, and 35 (A) or 36 (Ls) from SpiralDragOf. An unknown button gives 0
// and is ignored. The circles are written only when the drag was accepted.
void CArcArcDlgBase::OnDragButton(UINT id) {
    int spiral = 0;
    int code = SpiralDragOf(id, spiral);
    int circle = -1;
    if (code == 0) {
        if (id == IDC_R1_DRAG) code = 21, circle = 0;
        if (id == IDC_R2_DRAG) code = 22, circle = 1;
        if (id == IDC_CENTRE1) code = 23, circle = 0;
        if (id == IDC_CENTRE2) code = 24, circle = 1;
    }
    if (code == 0) return;
    const int type = code == 21 ? 6 : code == 22 ? 8 : 2;
    if (RunDrag(code, type, spiral)) {
        // A radius or centre drag concerns one circle, so that one alone is written. A spiral drag
        // has no circle index and may have moved either circle, so both are written.
        if (circle >= 0) {
            const Acad::ErrorStatus es = WriteCircle(m_ids[circle], m_R[circle], m_centre[circle]);
            if (es != Acad::eOk) {
                CString format;
                // Formatted in two steps: the first fills in the circle number and turns %%d into
                // %d, which ErrorBox then fills with the error code. For circle index 0 the text
                // names 圆1.
                format.Format(code <= 22 ? L"程序错误：无法修改圆%d的半径，请重试。错误代码：%%d"
                                         : L"程序错误：无法修改圆%d的圆心，请重试。错误代码：%%d",
                              circle + 1);
                ErrorBox(format.GetString(), es);
            }
        } else {
            ApplyCircles();
        }
        DL::ClearScreen();
    }
    // Runs after a refused drag as well, so the arrows are there again in both cases.
    m_curve.DrawArrow(true);
}

// Lets the user drag one value and takes over the jig's result if it was accepted. The ids of the
// drawn pieces are collected first, because both a solve and the jig's result replace m_curve, and
// the old entities could not be found afterwards. Returns true only for an accepted drag, and the
// caller then writes the circles.
bool CArcArcDlgBase::RunDrag(int code, int type, int spiral) {
    ReadControls();
    AcDbObjectIdArray pieces;
    // Elements without an entity are left out; the list is meant for erasing and may hold only
    // real ids.
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i)
        if (!m_curve.m_qxdyArr[i].entId.isNull()) pieces.append(m_curve.m_qxdyArr[i].entId);
    if (SolvesBeforeDrag()) {
        // The jig works on the drawn entities: the solved curve gets their ids.
        const HhQx::CQxData drawn = m_curve;
        if (!SolveCurve()) return false;
        // Ids are matched by position up to the shorter curve. If two pieces were drawn and the
        // solve gives one, that one gets the first id, and the second piece is still in the erase
        // list.
        for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize() && i < drawn.m_qxdyArr.GetSize(); ++i)
            m_curve.m_qxdyArr[i].entId = drawn.m_qxdyArr[i].entId;
    }
    // Kept for TakeSpiralDrag, which has to know how many elements the curve had before the drag.
    const HhQx::CQxData before = m_curve;
    DynamicCurveJig jig(m_curve);
    jig.dataWindow = m_dataWindow.get();
    jig.centre1 = m_centre[0];
    jig.centre2 = m_centre[1];
    jig.radius1 = m_R[0];
    jig.radius2 = m_R[1];
    // The lock button reaches the jig as keepCentreToLine and the choice of the moving circle as
    // variant. PrepareJig runs after these shared settings and adds those of the dialog.
    jig.keepCentreToLine = m_lock == 1;
    jig.variant = m_move;
    PrepareJig(jig, code, spiral);
    // The value the drag starts from. Radius codes index m_R directly, so 22 gives m_R[1]. Centre
    // drags have no single number and start with 0.
    double value = 0;
    if (code == 21 || code == 22) value = m_R[code - 21];
    if (code == 35 || code == 36) {
        // spiral counts from 1 and elements from 0. If the second spiral is asked for but the
        // curve has a single element, the first one supplies the value.
        const int s = spiral == 2 ? 1 : 0;
        const HhQx::CQxdy& element = m_curve.m_qxdyArr[s < m_curve.m_qxdyArr.GetSize() ? s : 0];
        value = code == 35 ? element.A : element.L;
    }
    BeginEditorCommand();
    if (!RunGuardedDrag(*this, kCurveDialogCaption, L"CAD", [&] { jig.doit(value, type, 0, code); })) return false;
    if (jig.accepted) {
        // The pieces listed at the start go before the accepted curve is drawn, so that there are
        // never two curves side by side.
        KV::Erase(pieces);
        m_curve = jig.curve;
        MakeAxisLayer();
        m_curve.Draw(kAxisLayer, false);
        // Only the member belonging to the dragged control is taken from the jig; the other radius
        // and centre keep their values.
        if (code == 21) m_R[0] = jig.radius1;
        if (code == 22) m_R[1] = jig.radius2;
        if (code == 23) m_centre[0] = jig.centre1;
        if (code == 24) m_centre[1] = jig.centre2;
        if (code == 35 || code == 36) {
            // A spiral drag moves a circle to make the new spiral fit. With m_move at 0 circle 1
            // gets its new centre, otherwise the centre of circle 2 is taken.
            if (m_move == 0)
                m_centre[0] = jig.centre1;
            else
                m_centre[1] = jig.centre2;
            TakeSpiralDrag(before);
        }
    }
    // Done after a refused drag too: ReadControls at the start took the edit texts into the
    // members, and this brings members and edits back in line with m_curve.
    SyncValuesFromCurve();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    CompleteEditorCommand();
    m_tips.Activate(true);
    LiveCheck();
    UpdateControlStates();
    return jig.accepted;
}

void CArcArcDlgBase::OnLabel(UINT id) {
    m_help.ShowFor(this, static_cast<int>(id));
}

// Changes which controls are enabled and what the next solve or drag uses. The curve itself is not
// computed again.
void CArcArcDlgBase::OnOptionChanged() {
    ReadControls();
    UpdateControlStates();
}

void CArcArcDlgBase::OnAdjustView() {
    // The callback draws the direction arrows again, as they are not entities that the new view
    // would show by itself.
    AdjustViewAside(*this, [this] { m_curve.DrawArrow(true); });
}

// Messages go to the tooltips first, since a message consumed below would not reach them
// otherwise. An Enter handled for a value edit must end here: passed on to the base class, it
// would trigger the dialog's default button.
BOOL CArcArcDlgBase::PreTranslateMessage(MSG* msg) {
    m_tips.Relay(msg);
    if (EnterRunsValueEdit(*this, msg, ValueEdits())) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Completes the design on OK. The options are stored first; the base OnOK only requests the end of
// the modal loop, so the drawing work after it still runs before DoModal returns. The final curve
// has to be drawn before trimming, because the trims need the ids of the new pieces. The originals
// go last, as DealRoadQx is still given their ids.
void CArcArcDlgBase::Accept() {
    HhQx::CQxData drawn = m_curve;
    SetDialogData(L"m_bLock", static_cast<DWORD>(m_lock == 1 ? 1 : 0));
    SetDialogData(L"m_bCutCircle1", static_cast<DWORD>(m_trim[0] == 1 ? 1 : 0));
    SetDialogData(L"m_bCutCircle2", static_cast<DWORD>(m_trim[1] == 1 ? 1 : 0));
    CAcUiDialog::OnOK();
    EraseCurvePieces(drawn);
    MakeAxisLayer();
    m_curve.Draw(kAxisLayer, true);
    m_curve.WriteExtendData(true, L"");
    const INT_PTR count = m_curve.m_qxdyArr.GetSize();
    if (count > 0) {
        // Circle 1 is trimmed at the first piece and circle 2 at the last. For an egg curve count
        // is 1, so both are trimmed at the same piece.
        if (m_trim[0] == 1) TrimWorkingCircle(m_ids[0], m_curve.m_qxdyArr[0].entId);
        if (m_trim[1] == 1) TrimWorkingCircle(m_ids[1], m_curve.m_qxdyArr[count - 1].entId);
    }
    HhqxGlobe::DealRoadQx(m_curve, m_initial, m_ids[0], m_ids[1], m_picked[0], m_picked[1]);
    KV::Erase(m_picked[0]);
    KV::Erase(m_picked[1]);
    m_curve.DrawArrow(true);
}

// Undoes the dialog's changes: the drawn curve and the working copies are erased and the hidden
// originals shown again. Without copies it stops early, since m_ids then names no entity of the
// dialog's own.
void CArcArcDlgBase::OnCancel() {
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
    EraseCurvePieces(m_curve);
    if (!m_copiesMade) return;
    AcDbObjectIdArray picked;
    for (int i = 0; i < 2; ++i) {
        // An id equal to the picked one is the user's own entity and must not be erased.
        if (m_ids[i] != m_picked[i]) KV::Erase(m_ids[i]);
        m_ids[i] = m_picked[i];
        picked.append(m_picked[i]);
    }
    DL::MakeVisible(picked, true);
    // Keeps a second call from erasing or showing anything through ids that have been handed back.
    m_copiesMade = false;
}

BOOL CArcArcDlgBase::DestroyWindow() {
    // The help and data windows are separate from the dialog and have to be closed before its own
    // window goes.
    CloseCurveWindows(m_help, m_dataWindow);
    return CAcUiDialog::DestroyWindow();
}

// ---- the C- and S-type dialog -------------------------------------------

BEGIN_MESSAGE_MAP(CYYSCDlg, CAcUiDialog)
ON_EN_KILLFOCUS(CArcArcDlgBase::IDC_R1, &CYYSCDlg::OnRadiusOrRatio)
ON_EN_KILLFOCUS(CArcArcDlgBase::IDC_R2, &CYYSCDlg::OnRadiusOrRatio)
ON_EN_KILLFOCUS(CYYSCDlg::IDC_RATIO, &CYYSCDlg::OnRadiusOrRatio)
ON_CONTROL_RANGE(EN_KILLFOCUS, CYYSCDlg::IDC_A1, CYYSCDlg::IDC_LS2, &CYYSCDlg::OnSpiral)
ON_CONTROL_RANGE(BN_CLICKED, CYYSCDlg::IDC_CLOCKWISE, CYYSCDlg::IDC_COUNTER, &CYYSCDlg::OnDirection)
ON_CONTROL_RANGE(BN_CLICKED, CYYSCDlg::IDC_A1_DRAG, CYYSCDlg::IDC_LS2_DRAG, &CYYSCDlg::OnDragButton)
ON_BN_CLICKED(CYYSCDlg::IDC_LS1_DRAG, &CYYSCDlg::OnLs1Drag)
ON_BN_CLICKED(CArcArcDlgBase::IDC_LOCK, &CYYSCDlg::OnOptionChanged)
ON_CBN_SELCHANGE(CArcArcDlgBase::IDC_CONTROL, &CYYSCDlg::OnOptionChanged)
ON_CBN_SELCHANGE(CYYSCDlg::IDC_MODE, &CYYSCDlg::OnModeChanged)
ON_BN_CLICKED(CArcArcDlgBase::IDC_ADJUST_VIEW, &CYYSCDlg::OnAdjustView)
ON_CONTROL_RANGE(STN_CLICKED, 248, 256, &CYYSCDlg::OnLabel)
END_MESSAGE_MAP()

CYYSCDlg::CYYSCDlg(CWnd* parent, HINSTANCE resources) : CArcArcDlgBase(IDD, parent, resources) {}

// The template carries the S-type caption, so the C type replaces it. The entries define
// m_lockMode: 0 keeps the ratio, 1 keeps Ls1 and 2 keeps Ls2. One has to be selected before
// ReadControls first runs, because an empty selection is read as 0.
BOOL CYYSCDlg::OnInitDialog() {
    const BOOL done = CArcArcDlgBase::OnInitDialog();
    if (m_scMode == 0) SetWindowText(L"曲线法设计圆圆C型缓和曲线");
    auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
    for (const wchar_t* item : {L"锁定参数比例", L"锁定Ls1", L"锁定Ls2"})
        mode->AddString(item);
    mode->SetCurSel(m_lockMode);
    return done;
}

std::span<const UINT> CYYSCDlg::ValueEdits() const {
    // Static, because the returned span only points at the array and is used after this function
    // has returned.
    static constexpr UINT kEdits[] = {IDC_A1, IDC_LS1, IDC_A2, IDC_LS2, IDC_RATIO, IDC_R1, IDC_R2};
    return kEdits;
}

void CYYSCDlg::ReadControls() {
    CArcArcDlgBase::ReadControls();
    m_A[0] = EditValue(*this, IDC_A1);
    m_Ls[0] = EditValue(*this, IDC_LS1);
    m_A[1] = EditValue(*this, IDC_A2);
    m_Ls[1] = EditValue(*this, IDC_LS2);
    m_ratio = EditValue(*this, IDC_RATIO);
    // Has to follow the base call, which sets m_move to 0 or 1 from its own two buttons; the third
    // button overrides that with 2.
    m_move = IsDlgButtonChecked(IDC_MOVE_NONE) ? 2 : m_move;
    auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
    m_lockMode = mode->GetCurSel() < 0 ? 0 : mode->GetCurSel();
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

void CYYSCDlg::WriteControls() {
    CArcArcDlgBase::WriteControls();
    SetEditValue(*this, IDC_A1, m_A[0]);
    SetEditValue(*this, IDC_LS1, m_Ls[0]);
    SetEditValue(*this, IDC_A2, m_A[1]);
    SetEditValue(*this, IDC_LS2, m_Ls[1]);
    SetEditValue(*this, IDC_RATIO, m_ratio);
    CheckDlgButton(IDC_MOVE_NONE, m_move == 2);
    CheckDlgButton(IDC_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_COUNTER, m_direction == 1);
}

// Solves the curve from the edits on a copy, so m_curve stays as it is when no solution exists.
// The position of the circles comes before the dialog's type. With centres 100 apart, radii 30 and
// 40 are apart and give an S in S mode; 60 and 60 cut and give a C in either mode; 150 and 30 are
// nested and give an egg. True also means that the circles were written.
bool CYYSCDlg::SolveCurve() {
    ReadControls();
    // A sign of 1 belongs to the clockwise button and -1 to the other one.
    const int sign = m_directionSign == 0 ? 1 : -1;
    HhQx::CQxData curve = m_curve;
    CString error;
    bool done = false;
    const CirclePair pair = CirclePosition(m_centre[0], m_R[0], m_centre[1], m_R[1]);
    if (pair == CirclePair::kNested) {
        double A = 0;
        done = HhqxGlobe::CalcYYLQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], A, sign, curve, error, true);
    } else {
        // The one quantity held during the solve, chosen by the lock mode from the ratio and the
        // two lengths. It is passed together with m_lockMode, which tells the solver how to read
        // it.
        const double kept = KeptSpiralValue(m_lockMode, m_ratio, m_R[0], m_R[1], m_Ls[0], m_Ls[1]);
        done = pair == CirclePair::kCutting || m_scMode == 0
                   ? HhqxGlobe::CalcYYCQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], kept, m_lockMode, sign,
                                              curve, error, true)
                   : HhqxGlobe::CalcYYSQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], kept, m_lockMode, sign,
                                              curve, error, true);
    }
    if (!done) {
        InfoBox(error);
        return false;
    }
    m_curve = curve;
    return ApplyCircles();
}

// Takes radii, A, Ls and direction from the curve and writes them to the controls. Cutting to 5
// decimals matters beyond display: the edit handlers compare members with what they read back, and
// 123.4500004 against an edit showing 123.45 would look like a new input whenever the focus
// passes.
void CYYSCDlg::SyncValuesFromCurve() {
    for (double& r : m_R)
        r = CutDecimals(r, 5);
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        const HhQx::CQxdy& first = m_curve.m_qxdyArr[0];
        // An egg curve has one element, so the second row shows the values of the first.
        const HhQx::CQxdy& second = m_curve.m_qxdyArr.GetSize() > 1 ? m_curve.m_qxdyArr[1] : first;
        m_Ls[0] = CutDecimals(first.L, 5);
        m_A[0] = CutDecimals(first.A, 5);
        m_Ls[1] = CutDecimals(second.L, 5);
        m_A[1] = CutDecimals(second.A, 5);
    }
    m_direction = m_curve.k == -1 ? 1 : 0;
    WriteControls();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
}

// Leaving an edit runs this handler even if nothing was typed, so the edits are first compared
// with the members cut to the displayed 5 decimals. A solve on every loss of focus would erase and
// redraw the curve for nothing.
void CYYSCDlg::OnRadiusOrRatio() {
    if (EditValue(*this, IDC_R1) == CutDecimals(m_R[0], 5) && EditValue(*this, IDC_R2) == CutDecimals(m_R[1], 5) &&
        EditValue(*this, IDC_RATIO) == CutDecimals(m_ratio, 5))
        return; // the focus only passed through
    const double ratio = EditValue(*this, IDC_RATIO);
    OnRadius();
    m_ratio = ratio; // the ratio keeps the value typed
    SetEditValue(*this, IDC_RATIO, m_ratio);
}

// Chooses what the next solve or drag keeps fixed; the current curve stays. The ratio edit makes
// sense only while the ratio is the kept quantity.
void CYYSCDlg::OnModeChanged() {
    ReadControls();
    if (CWnd* ratio = GetDlgItem(IDC_RATIO)) ratio->EnableWindow(m_lock == 0 && m_lockMode == 0);
}

// Handles a typed A or Ls. The other value of the pair follows from A² = R·Ls: A1 = 60 with R1 =
// 100 gives Ls1 = 36 and a turn of 36 / 200 = 0.18 rad. The curve is then refitted by moving a
// circle as m_move says. Each refusal restores the two values saved at the start, before the
// message appears.
void CYYSCDlg::OnSpiral(UINT id) {
    const int s = id == IDC_A1 || id == IDC_LS1 ? 0 : 1;
    // Saved before ReadControls overwrites them; needed both to detect a real change and to
    // restore after a refusal.
    const double keptA = m_A[s], keptLs = m_Ls[s];
    ReadControls();
    if (m_A[s] == keptA && m_Ls[s] == keptLs) return;
    if (id == IDC_A1 || id == IDC_A2)
        m_Ls[s] = HhQx::GetSpiralLen(m_A[s], m_R[s]);
    else
        m_A[s] = HhQx::GetSpiralA(m_Ls[s], m_R[s]);
    // Refuses a spiral that turns by more than one full circle before any refit is tried.
    if (HhQx::GetSpiralBeta(m_A[s], m_R[s]) > 2 * ge::kPi + kArcArcTurnSlack) {
        m_A[s] = keptA;
        m_Ls[s] = keptLs;
        WriteControls();
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        return;
    }
    if (m_curve.m_qxdyArr.GetSize() == 1) { // an egg: the second row mirrors the first
        m_A[1] = m_A[0];
        m_Ls[1] = m_Ls[0];
    }
    // The ratio follows the typed value, so A1 = 60 and A2 = 40 show 1.5. With A2 at zero the old
    // ratio stays, which avoids dividing by zero.
    m_ratio = m_A[1] != 0 ? CutDecimals(m_A[0] / m_A[1], 5) : m_ratio;
    // On copies: the drawn curve stays until the refit succeeded.
    AcGePoint3d c1 = m_centre[0], c2 = m_centre[1];
    HhQx::CQxData refit = m_curve;
    if (!HhqxGlobe::CalcCurveAndCircForYY(m_A[0], m_A[1], m_R[0], m_R[1], m_move, c1, c2, refit, s == 0,
                                          refit.nQxType == 7)) {
        m_A[s] = keptA;
        m_Ls[s] = keptLs;
        WriteControls();
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        return;
    }
    // The erase has to come before m_curve is replaced, because it works on the ids that the old
    // curve holds.
    EraseCurvePieces(m_curve);
    m_centre[0] = c1;
    m_centre[1] = c2;
    m_curve = refit;
    SyncValuesFromCurve();
    // The refit may have moved a centre and so far only the members know it; this brings the
    // working circles to the new place.
    ApplyCircles();
    Redraw();
    UpdateControlStates();
}

// Enables the controls that apply now. The lock turns off spirals and radii, m_control selects the
// A or the Ls fields, and the second row needs a curve that does not consist of one element.
// Unlocked, with Ls selected and two spirals, Ls1 and Ls2 can be edited while A1 and A2 cannot.
void CYYSCDlg::UpdateControlStates() {
    const bool locked = m_lock == 1, byA = m_control == 0;
    const bool pair = m_curve.m_qxdyArr.GetSize() != 1;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_CONTROL, !locked);
    enable(IDC_A1, !locked && byA);
    enable(IDC_LS1, !locked && !byA);
    enable(IDC_A2, !locked && byA && pair);
    enable(IDC_LS2, !locked && !byA && pair);
    enable(IDC_A1_DRAG, !locked && byA);
    enable(IDC_LS1_DRAG, !locked && !byA);
    enable(IDC_A2_DRAG, !locked && byA && pair);
    enable(IDC_LS2_DRAG, !locked && !byA && pair);
    for (int id : {static_cast<int>(IDC_R1), static_cast<int>(IDC_R2), static_cast<int>(IDC_R1_DRAG),
                   static_cast<int>(IDC_R2_DRAG)})
        enable(id, !locked);
    enable(IDC_MOVE_NONE, pair);
    enable(IDC_MODE, pair);
    enable(IDC_RATIO, pair && m_lockMode == 0);
    // With a single spiral between fixed radii, a new A or Ls requires another distance between
    // the centres, so one circle has to move. A choice of no movement therefore falls back to
    // circle 1.
    if (!pair && m_move == 2) {
        m_move = 0;
        CheckDlgButton(IDC_MOVE_NONE, 0);
        CheckDlgButton(IDC_MOVE_C1, 1);
    }
}

// Gives 35 for an A button and 36 for an Ls button, with the spiral counted from 1. For other
// buttons it returns 0, and OnDragButton then tries the radius and centre buttons.
int CYYSCDlg::SpiralDragOf(UINT id, int& spiral) const {
    spiral = id == IDC_A1_DRAG || id == IDC_LS1_DRAG ? 1 : 2;
    if (id == IDC_A1_DRAG || id == IDC_A2_DRAG) return 35;
    if (id == IDC_LS1_DRAG || id == IDC_LS2_DRAG) return 36;
    spiral = 0;
    return 0;
}

// linkKind has two readings that depend on code: for a spiral drag it is the number of the spiral,
// 1 or 2; for radius and centre drags it is the lock mode 0 to 2, with the kept value in
// linkParam.
void CYYSCDlg::PrepareJig(DynamicCurveJig& jig, int code, int spiral) {
    jig.allowReverse = m_curve.nQxType == 7;
    if (code == 35 || code == 36) {
        jig.linkKind = spiral; // the spiral dragged, the other kept
        return;
    }
    jig.linkKind = m_lockMode;
    jig.linkParam = KeptSpiralValue(m_lockMode, m_ratio, m_R[0], m_R[1], m_Ls[0], m_Ls[1]);
    jig.baseLinkParam = m_ratio;
}

// Runs before SyncValuesFromCurve, which refreshes A and Ls but not the ratio; the ratio has to be
// derived here to be shown correctly. The second spiral is taken only if there were two elements
// before the drag and still are afterwards.
void CYYSCDlg::TakeSpiralDrag(const HhQx::CQxData& before) {
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        m_A[0] = CutDecimals(m_curve.m_qxdyArr[0].A, 5);
        m_Ls[0] = CutDecimals(m_curve.m_qxdyArr[0].L, 5);
    }
    if (before.m_qxdyArr.GetSize() == 2 && m_curve.m_qxdyArr.GetSize() > 1) {
        m_A[1] = CutDecimals(m_curve.m_qxdyArr[1].A, 5);
        m_Ls[1] = CutDecimals(m_curve.m_qxdyArr[1].L, 5);
    }
    if (m_A[1] != 0) m_ratio = CutDecimals(m_A[0] / m_A[1], 5);
}

void CYYSCDlg::OnOK() {
    // Brings in the lock and trim options, which Accept stores and acts on. Unlike the egg dialog,
    // this one does not solve again.
    ReadControls();
    Accept(); // the curve as last drawn
}

// ---- the egg-shaped dialog ----------------------------------------------

BEGIN_MESSAGE_MAP(CYYLDlg, CAcUiDialog)
ON_EN_KILLFOCUS(CArcArcDlgBase::IDC_R1, &CYYLDlg::OnRadiusEgg)
ON_EN_KILLFOCUS(CArcArcDlgBase::IDC_R2, &CYYLDlg::OnRadiusEgg)
ON_CONTROL_RANGE(EN_KILLFOCUS, CYYLDlg::IDC_A, CYYLDlg::IDC_A, &CYYLDlg::OnSpiral)
ON_CONTROL_RANGE(EN_KILLFOCUS, CYYLDlg::IDC_LS, CYYLDlg::IDC_LS, &CYYLDlg::OnSpiral)
ON_CONTROL_RANGE(BN_CLICKED, CYYLDlg::IDC_CLOCKWISE, CYYLDlg::IDC_COUNTER, &CYYLDlg::OnDirection)
ON_CONTROL_RANGE(BN_CLICKED, CArcArcDlgBase::IDC_R1_DRAG, CYYLDlg::IDC_A_DRAG, &CYYLDlg::OnDragButton)
ON_BN_CLICKED(CArcArcDlgBase::IDC_LOCK, &CYYLDlg::OnOptionChanged)
ON_CBN_SELCHANGE(CArcArcDlgBase::IDC_CONTROL, &CYYLDlg::OnOptionChanged)
ON_BN_CLICKED(CArcArcDlgBase::IDC_ADJUST_VIEW, &CYYLDlg::OnAdjustView)
ON_CONTROL_RANGE(STN_CLICKED, 244, 255, &CYYLDlg::OnLabel)
END_MESSAGE_MAP()

CYYLDlg::CYYLDlg(CWnd* parent, HINSTANCE resources) : CArcArcDlgBase(IDD, parent, resources) {
    m_trim[0] = m_trim[1] = 1; // both circles end at the spiral unless stored otherwise
}

BOOL CYYLDlg::OnInitDialog() {
    return CArcArcDlgBase::OnInitDialog();
}

std::span<const UINT> CYYLDlg::ValueEdits() const {
    static constexpr UINT kEdits[] = {IDC_A, IDC_LS, IDC_R1, IDC_R2};
    return kEdits;
}

void CYYLDlg::ReadControls() {
    CArcArcDlgBase::ReadControls();
    m_A = EditValue(*this, IDC_A);
    m_Ls = EditValue(*this, IDC_LS);
    m_direction = IsDlgButtonChecked(IDC_COUNTER) ? 1 : 0;
}

void CYYLDlg::WriteControls() {
    CArcArcDlgBase::WriteControls();
    SetEditValue(*this, IDC_A, m_A);
    SetEditValue(*this, IDC_LS, m_Ls);
    CheckDlgButton(IDC_CLOCKWISE, m_direction == 0);
    CheckDlgButton(IDC_COUNTER, m_direction == 1);
}

// As long as one circle lies inside the other this gives the egg curve, otherwise a C curve with
// equal parameters (ratio 1.0, mode 0). With centres 20 apart, radii 100 and 50 are nested, while
// 100 and 90 differ by only 10 and lead to the C branch. m_curve is replaced only after success.
bool CYYLDlg::SolveCurve() {
    ReadControls();
    const int sign = m_directionSign == 0 ? 1 : -1;
    HhQx::CQxData curve = m_curve;
    CString error;
    bool done = false;
    if (CirclePosition(m_centre[0], m_R[0], m_centre[1], m_R[1]) == CirclePair::kNested) {
        double A = 0;
        done = HhqxGlobe::CalcYYLQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], A, sign, curve, error, true);
    } else {
        done = HhqxGlobe::CalcYYCQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], 1.0, 0, sign, curve, error, true);
    }
    if (!done) {
        InfoBox(error);
        return false;
    }
    m_curve = curve;
    return ApplyCircles();
}

void CYYLDlg::SyncValuesFromCurve() {
    for (double& r : m_R)
        r = CutDecimals(r, 5);
    if (m_curve.m_qxdyArr.GetSize() > 0) {
        m_Ls = CutDecimals(m_curve.m_qxdyArr[0].L, 5);
        m_A = CutDecimals(m_curve.m_qxdyArr[0].A, 5);
    }
    m_direction = m_curve.k == -1 ? 1 : 0;
    WriteControls();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
}

void CYYLDlg::OnRadiusEgg() {
    if (EditValue(*this, IDC_R1) == CutDecimals(m_R[0], 5) && EditValue(*this, IDC_R2) == CutDecimals(m_R[1], 5)) return;
    // A and Ls are the first element's (SyncValuesFromCurve), whatever pair
    // the radii give: the egg relation would be wrong for a C pair and
    // divide by zero for equal radii.
    OnRadius();
}

// Handles a typed A or Ls of the single spiral, which joins two finite radii, so Ls = A²·|1/R1 −
// 1/R2|. A = 60 with radii 100 and 50 gives Ls = 3600 · 0.01 = 36, and a turn of 18 · (0.01 +
// 0.02) = 0.54 rad. Refusals restore both old values.
void CYYLDlg::OnSpiral(UINT id) {
    const double keptA = m_A, keptLs = m_Ls;
    ReadControls();
    if (m_A == keptA && m_Ls == keptLs) return;
    if (id == IDC_A)
        m_Ls = HhQx::GetSpiralPara(m_A, m_R[0], m_R[1], HhQx::Parameter);
    else
        m_A = HhQx::GetSpiralPara(m_Ls, m_R[0], m_R[1], HhQx::Length);
    if (HhQx::GetSpiralTurnAng(m_A, m_R[0], m_R[1]) > 2 * ge::kPi + kArcArcTurnSlack) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        m_A = keptA;
        m_Ls = keptLs;
        WriteControls();
        return;
    }
    AcGePoint3d c1 = m_centre[0], c2 = m_centre[1];
    HhQx::CQxData refit = m_curve;
    // A is passed for both spirals because there is just one. Centres and curve are local copies,
    // so a failed refit changes neither the members nor the drawing.
    if (!HhqxGlobe::CalcCurveAndCircForYY(m_A, m_A, m_R[0], m_R[1], m_move, c1, c2, refit, true, false)) {
        InfoBox(L"参数不合适，不能生成曲线，请修改后重试。");
        m_A = keptA;
        m_Ls = keptLs;
        WriteControls();
        return;
    }
    EraseCurvePieces(m_curve);
    m_centre[0] = c1;
    m_centre[1] = c2;
    m_curve = refit;
    SyncValuesFromCurve();
    ApplyCircles();
    Redraw();
}

// There is one spiral row here, so only the lock and the choice between A and Ls count; the number
// of elements plays no part.
void CYYLDlg::UpdateControlStates() {
    const bool locked = m_lock == 1, byA = m_control == 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
    };
    for (int id : {static_cast<int>(IDC_CONTROL), static_cast<int>(IDC_R1), static_cast<int>(IDC_R2),
                   static_cast<int>(IDC_R1_DRAG), static_cast<int>(IDC_R2_DRAG)})
        enable(id, !locked);
    enable(IDC_A, !locked && byA);
    enable(IDC_LS, !locked && !byA);
    enable(IDC_A_DRAG, !locked && byA);
    enable(IDC_LS_DRAG, !locked && !byA);
}

int CYYLDlg::SpiralDragOf(UINT id, int& spiral) const {
    spiral = 1;
    if (id == IDC_A_DRAG) return 35;
    if (id == IDC_LS_DRAG) return 36;
    spiral = 0;
    return 0;
}

// The same ratio 1.0 and mode 0 that SolveCurve passes for its C branch, so dragging and typing
// follow one rule. Code and spiral make no difference.
void CYYLDlg::PrepareJig(DynamicCurveJig& jig, int, int) {
    jig.linkKind = 0;
    jig.linkParam = 1.0;
    jig.baseLinkParam = 1.0;
}

// Copies the result for the one spiral; an empty curve keeps the old values. The state before the
// drag does not matter, as there is no second row.
void CYYLDlg::TakeSpiralDrag(const HhQx::CQxData&) {
    if (m_curve.m_qxdyArr.GetSize() == 0) return;
    m_A = CutDecimals(m_curve.m_qxdyArr[0].A, 5);
    m_Ls = CutDecimals(m_curve.m_qxdyArr[0].L, 5);
}

void CYYLDlg::OnOK() {
    if (!SolveCurve()) return; // the message was shown; the dialog stays open
    Accept();
}

// ---- the flows ------------------------------------------------------------

namespace {

// The kind numbers are those of nQxType and also of m_kind: 7 is S, 8 is C and 9 is the egg, which
// falls under the default here.
const wchar_t* KindName(int kind) {
    return kind == 8 ? L"C" : kind == 7 ? L"S" : L"L";
}

// The refusal of an existing curve of another kind for this command.
CString WrongKind(int command, int type) {
    // The two tables are ordered differently: names runs egg, C, S and commandNames runs C, S,
    // egg, so each has its own index. For command 8 on a curve of type 7, of is 2 (S形), self is 0
    // (IC_C) and the command recommended is IC_S.
    const wchar_t* names[] = {L"卵形", L"C形", L"S形"};
    const int of = type == 9 ? 0 : type == 8 ? 1 : type == 7 ? 2 : -1;
    const wchar_t* commandNames[] = {L"IC_C", L"IC_S", L"IC_L"};
    const int self = command == 8 ? 0 : command == 7 ? 1 : 2;
    CString text;
    // A curve of none of the three kinds has no command to recommend, so the message only says
    // what was expected.
    if (of < 0) {
        text.Format(L"\n提示：所选曲线不是圆圆%s曲线，请重新选择。", command == 9 ? L"卵形" : command == 8 ? L"C形" : L"S形");
        return text;
    }
    const wchar_t* use = type == 9 ? L"IC_L" : type == 8 ? L"IC_C" : L"IC_S";
    text.Format(L"\n提示：所选曲线是圆圆%s曲线，不允许使用本命令(%s)进入设计，请使用\"%s\"命令。", names[of],
                commandNames[self], use);
    return text;
}

} // namespace

// Finds the arcs joined to the start and to the end of the existing curve and fills id, radius and
// centre of both. An edit cannot go on without both of them, as the dialog solves from the
// circles.
bool CArcArcCurveDesign::FindCircles() {
    if (!HhqxGlobe::SearchQxConnectArc(m_curve, m_circle[0], m_R[0], m_centre[0], false)) {
        acutPrintf(L"\n提示：没有搜索到与曲线起点相连的圆弧，无法继续设计，请重试。");
        return false;
    }
    if (!HhqxGlobe::SearchQxConnectArc(m_curve, m_circle[1], m_R[1], m_centre[1], true)) {
        acutPrintf(L"\n提示：没有搜索到与曲线终点相连的圆弧，无法继续设计，请重试。");
        return false;
    }
    return true;
}

// Gets the first entity, given by the caller or picked. A curve sets m_edit and brings both
// circles with it through FindCircles; a circle or arc fills only entry 0, and Run then asks for
// the second. Unsuitable picks ask again, while a curve whose circles cannot be found ends the
// command.
int CArcArcCurveDesign::SelectFirst(AcDbObjectId entity, bool given) {
    if (given) {
        m_curveEntity = entity;
        if (!m_curve.GetQxData(entity, true) || m_curve.m_qxdyArr.GetSize() == 0) return RTERROR;
        m_edit = true;
        HhqxGlobe::PutCurveInView(m_curve);
        return FindCircles() ? RTNORM : RTERROR;
    }
    // The pattern also lets through older polyline types that are not AcDbPolyline; the class test
    // in the loop turns those away.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,CIRCLE,ARC", RTNONE));
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        AcDbObjectId id;
        const int rc = DL::mentsel(L"\n请选择圆、圆弧或者缓和曲线 <回车退出>:", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return RTERROR;
        // Only a result of 2 goes on with an entity. Results 3 and 4 have left already, and the
        // rest ask again.
        if (rc != 2) {
            acutPrintf(L"\n提示：没有选中指定类型的实体，请重新选择。");
            continue;
        }
        AcDbEntity* picked = nullptr;
        if (acdbOpenObject(picked, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        const bool circle = picked->isKindOf(AcDbCircle::desc()) || picked->isKindOf(AcDbArc::desc());
        const bool polyline = picked->isKindOf(AcDbPolyline::desc());
        // The class tests are done first so that the entity can be closed here; the calls below
        // work by id and may have to open it themselves.
        picked->close();
        KV::Highlight(id, AcDbFullSubentPath(), 0);
        if (circle) {
            // The highlight stays on for a circle, so the user sees it while picking the second
            // one. Run removes it after that pick.
            m_circle[0] = id;
            HhqxGlobe::GetArcBjYx(id, m_R[0], m_centre[0]);
            return RTNORM;
        }
        if (!polyline) {
            acutPrintf(L"\n提示：选择错误，请重新选择。");
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
            continue;
        }
        m_curve = HhQx::CQxData();
        if (!m_curve.GetQxData(id, true) || m_curve.m_qxdyArr.GetSize() == 0) {
            acutPrintf(L"\n提示：无法提取圆圆%s形曲线信息，请重新选择。",
                       m_kind == 9 ? L"卵" : KindName(m_kind));
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
            continue;
        }
        if (m_curve.nQxType != m_kind) {
            acutPrintf(WrongKind(m_kind, m_curve.nQxType).GetString());
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
            // The refused curve must not stay in m_curve: the next pick may be a circle, and Run
            // then computes a new curve into the same member.
            m_curve = HhQx::CQxData();
            continue;
        }
        m_curveEntity = id;
        m_edit = true;
        HhqxGlobe::PutCurveInView(m_curve);
        if (!FindCircles()) {
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
            return RTERROR;
        }
        KV::Unhighlight(id, AcDbFullSubentPath(), 0);
        return RTNORM;
    }
}

// Runs the whole command: selection, a first curve on the axis layer, the dialog, then restoring
// or finishing. An edited curve is only hidden while the dialog runs and erased after OK. The
// members m_circle, m_R and m_centre keep the starting state, and the cancel path writes it back.
// A cancelled dialog also returns RTNORM.
int CArcArcCurveDesign::Run(AcDbObjectId curve, bool fromArgument) {
    if (SelectFirst(curve, fromArgument) != RTNORM) return RTERROR;
    AcDbObjectIdArray hidden;
    if (m_edit) {
        CString app = m_stakeApp;
        HhqxGlobe::GetRoadEntity(m_curveEntity, m_roadEntity, app, m_roadName, m_others, m_startStake);
        m_stakeApp = app;
        // Has to be copied before Draw gives m_curve new pieces, so that m_initial still names the
        // original entities; road data and labels are looked up through it.
        m_initial = m_curve;
        // The pieces to hide are the spirals between the circles: one for an egg, at most two for
        // the other kinds.
        const INT_PTR spirals = m_kind == 9 ? 1 : std::min<INT_PTR>(2, m_curve.m_qxdyArr.GetSize());
        for (INT_PTR i = 0; i < spirals && i < m_curve.m_qxdyArr.GetSize(); ++i)
            hidden.append(m_curve.m_qxdyArr[i].entId);
        DL::MakeVisible(hidden, false);
        MakeAxisLayer();
        m_curve.Draw(kAxisLayer, true);
    } else {
        ads_name entity;
        ads_point pick;
        const bool picked = HhqxGlobe::Sel_ArcORCircle(entity, pick, L"\n请选择另一个弧或圆 <回车退出>");
        KV::Unhighlight(m_circle[0], AcDbFullSubentPath(), 0);
        if (!picked || acdbGetObjectId(m_circle[1], entity) != Acad::eOk ||
            !HhqxGlobe::GetArcBjYx(m_circle[1], m_R[1], m_centre[1])) {
            if (picked) KV::Unhighlight(m_circle[1], AcDbFullSubentPath(), 0);
            return 1;
        }
        KV::Unhighlight(m_circle[1], AcDbFullSubentPath(), 0);
        if (m_circle[1] == m_circle[0]) {
            acutPrintf(L"\n提示：两次选择的是同一个圆,请重新选取。");
            return 1;
        }
        // Each kind requires its own position of the circles: C anything but nested, S apart, egg
        // nested. Centres 100 apart with radii 60 and 60 cut each other, so the C command
        // continues and the S command stops with a hint to IC_C.
        const CirclePair pair = CirclePosition(m_centre[0], m_R[0], m_centre[1], m_R[1]);
        if (m_kind == 8 && pair == CirclePair::kNested) {
            acutPrintf(L"\n提示：两圆相含,不能设计C型曲线缓和段。请使用IC_L命令设计卵形曲线。");
            return 1;
        }
        if (m_kind == 7 && pair != CirclePair::kApart) {
            acutPrintf(L"\n提示：两圆不相离,不能设计S型曲线缓和段。");
            acutPrintf(pair == CirclePair::kNested ? L"请使用IC_L命令设计卵形曲线。" : L"请使用IC_C命令设计C形曲线。");
            return 1;
        }
        if (m_kind == 9 && pair != CirclePair::kNested) {
            acutPrintf(L"\n提示：两圆不相含,不能设计卵型曲线缓和段。");
            acutPrintf(pair == CirclePair::kApart ? L"请使用IC_C命令设计C形曲线，或者IC_S命令设计S型曲线。"
                                                  : L"请使用IC_C命令设计C形曲线。");
            return 1;
        }
        if (!HhqxGlobe::IsSamePlane(m_circle[0], m_circle[1])) {
            ::MessageBox(adsw_acadMainWnd(), L"所选的两个实体不在同一个平面上，无法进行设计。", kCurveDialogCaption,
                         MB_ICONERROR);
            return RTERROR;
        }
        CString error;
        bool done = false;
        if (m_kind == 9) {
            double A = 0;
            done = HhqxGlobe::CalcYYLQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], A, 1, m_curve, error, false);
        } else if (m_kind == 8) {
            // New C and S curves start in mode 0 with the ratio of the radii: R1 = 100 and R2 = 50
            // give 2.0. The dialog can change this later.
            done = HhqxGlobe::CalcYYCQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], m_R[0] / m_R[1], 0, 1, m_curve,
                                            error, false);
        } else {
            done = HhqxGlobe::CalcYYSQxData(m_centre[0], m_centre[1], m_R[0], m_R[1], m_R[0] / m_R[1], 0, 1, m_curve,
                                            error, false);
        }
        if (!done) {
            acutPrintf(L"\n%s", error.GetString());
            return RTERROR;
        }
        MakeAxisLayer();
        m_curve.Draw(kAxisLayer, true);
        // Copied after Draw in this case, so m_initial carries the ids of the pieces just drawn.
        m_initial = m_curve;
    }
    m_curve.DrawArrow(true);
    KV::FlushAcadGraphicsQueue();

    // The label switches are read and left off (the new curve is never
    // labelled); an edited curve's intersection-point and parameter labels
    // go while the dialog runs and come back after a cancel, for every kind.
    int drawIps = 0, drawLabels = 0, liveCheck = 0;
    HhQx::GetLineTypeDesignSet(drawIps, drawLabels, liveCheck);
    HhQx::CurveArray labelled;
    labelled.Add(m_initial);
    CDimPCurveInterPoint ipLabels;
    CDimPCCParam paramLabels;
    bool hadIpLabels = false, hadParamLabels = false;
    int ipIndex = 0;
    if (m_edit) {
        HhQx::CurveArray road;
        ads_name name;
        CString app = L"DOZI_*";
        if (acdbGetAdsName(name, m_curveEntity) == Acad::eOk && KV::GetEntAppName(name, app))
            HhQx::GetQxDataArr_DefineZh(m_curveEntity, road, app);
        else
            HhQx::GetQxDataArr_NoDefineZh(m_curveEntity, road, true);
        ipIndex = HhQx::GetQxInter(road, m_curveEntity);
        // The results say whether there were labels to remove; only those are created again after
        // a cancel.
        hadIpLabels = ipLabels.DelOldDim(labelled);
        hadParamLabels = paramLabels.DelOldDim(labelled);
    }

    std::unique_ptr<CArcArcDlgBase> dialog;
    if (m_kind == 9) {
        dialog = std::make_unique<CYYLDlg>(nullptr, platform::ThisModule());
    } else {
        auto sc = std::make_unique<CYYSCDlg>(nullptr, platform::ThisModule());
        // Without this setting the shared dialog keeps its S-type title and solves circles that
        // are apart as an S.
        if (m_kind == 8) sc->m_scMode = 0;
        dialog = std::move(sc);
    }
    // The dialog gets its own copies of the values. Those of this class must not follow its
    // changes, since the cancel path needs the starting radii and centres.
    for (int i = 0; i < 2; ++i) {
        dialog->m_ids[i] = m_circle[i];
        dialog->m_R[i] = m_R[i];
        dialog->m_centre[i] = m_centre[i];
    }
    dialog->m_curve = m_curve;
    dialog->m_initial = m_initial;
    // The road of the curve, and the check switch for S-type and egg curves.
    if (m_initial.m_qxdyArr.GetSize() > 0 && !m_initial.m_qxdyArr[0].entId.isNull()) {
        // Reads grade, speed and road name from the data on the first piece under the group codes
        // 1070 (integer), 1040 (real) and 1000 (string). The speed comes as a real number and
        // replaces the dialog's value only if it was found.
        const AcDbObjectId first = m_initial.m_qxdyArr[0].entId;
        KV::EntGetData(first, 1070, dialog->m_grade, L"VORLZYXX");
        double speed = 0;
        if (KV::EntGetData(first, 1040, speed, L"VORLZYXX")) dialog->m_speed = static_cast<int>(speed);
        KV::EntGetData(first, 1000, dialog->m_roadName, L"VORLZYXX");
    }
    dialog->m_liveCheck = m_kind == 8 ? 0 : liveCheck;
    dialog->m_direction = dialog->m_directionSign = m_curve.k == -1 ? 1 : 0;
    // Makes this module the source of resources while the dialog runs. Push and pop have to stay
    // paired, or later dialogs of the host would search the wrong module.
    acDocManager->pushResourceHandle(platform::ThisModule());
    const INT_PTR result = dialog->DoModal();
    acDocManager->popResourceHandle();
    // Reached by a cancel and also when OnInitDialog ended the dialog because the circles could
    // not be copied.
    if (result != IDOK) {
        if (m_edit) {
            DL::MakeVisible(hidden, true);
            if (hadIpLabels)
                ipLabels.RealTimeDim(labelled, ipIndex, AcGePoint3d(), AcGePoint3d(), AcDbObjectId(), AcDbObjectId());
            if (hadParamLabels) paramLabels.RealTimeDim(labelled);
        } else {
            EraseCurvePieces(m_curve);
        }
        // Sets both picked circles to the radius and centre they had before the dialog was opened.
        for (int i = 0; i < 2; ++i)
            WriteCircle(m_circle[i], m_R[i], m_centre[i]);
        return RTNORM;
    }
    // These are the pieces Run drew before the dialog. The accepted curve was drawn separately by
    // Accept and is held by the dialog's own m_curve.
    EraseCurvePieces(m_curve);
    if (m_edit) {
        KV::Erase(hidden);
        // The prefix is compared without regard to case, and Mid(5) below passes on what follows
        // it: DOZI_ABC gives ABC.
        const bool staked = m_stakeApp.GetLength() >= 5 && m_stakeApp.Left(5).CompareNoCase(L"DOZI_") == 0;
        if (staked && m_others.GetSize() > 0) {
            for (INT_PTR c = 0; c < m_others.GetSize(); ++c)
                for (INT_PTR e = 0; e < m_others[c].m_qxdyArr.GetSize(); ++e) {
                    // Accept erased the picked circles and left the working ones in their place,
                    // so elements of the neighbouring curves that name an old circle have to name
                    // its replacement before the stationing is updated.
                    AcDbObjectId& id = m_others[c].m_qxdyArr[e].entId;
                    if (id == m_circle[0]) id = dialog->m_ids[0];
                    else if (id == m_circle[1]) id = dialog->m_ids[1];
                }
            // The road's own entity may be one of the replaced circles as well and needs the same
            // exchange.
            if (m_roadEntity == m_circle[0]) m_roadEntity = dialog->m_ids[0];
            if (m_roadEntity == m_circle[1]) m_roadEntity = dialog->m_ids[1];
            HhqxGlobe::ModiRoadStk(m_others, dialog->m_curve, m_roadEntity, m_stakeApp.Mid(5), m_roadName,
                                   m_startStake, HhQx::CQxData());
        }
    }
    // Done for new and edited curves alike, with the ids the dialog ended with, because the picked
    // circles are gone by now.
    HhqxGlobe::SetRoadInfo(dialog->m_ids[0], dialog->m_ids[1], dialog->m_curve);
    return RTNORM;
}

} // namespace rampwork::curvemethod
