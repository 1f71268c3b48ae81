// The S/C curve dialog: its controls, the recalculation of the pair, the
// drags and the buttons.
#include "routeplan/traverse/traverscdlg.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/traverse/traverscjig.h"

#include "roadcore/curves/centreline.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/standards/plancheck.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"

#include <cmath>

using HhQx::CQxData;

namespace {

// An edit whose value moved by no more than this is left alone.
constexpr double kUnchanged = 1e-5;
// The slack takes up the binary rounding of a value shown with five
// decimals.
constexpr double kUnchangedSlack = 1e-9;
constexpr double kMostValue = 1e30;
// The ratio box's bounds: input bounds.
constexpr double kLeastRatio = 0.001;

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;

using D = CTraverSCDlg;

// Value edits and drag buttons by segment, in SCValue order.
constexpr int kEdits[2][SCV_COUNT] = {{1071, 1072, 1069, 1076, 1073, 1074, 1077, 1078},
                                      {1082, 1075, 1070, 1083, 1084, 1081, 1079, 1080}};
// The columns must keep the order of kEdits and kLabels: radius, external distance, A1, A2, Ls1,
// Ls2, T1, T2. The ids themselves do not run in that order, so a value is found from an id only by
// searching the table.
constexpr int kDrags[2][SCV_COUNT] = {{1188, 1189, 1184, 1185, 1186, 1187, 1190, 1191},
                                      {1196, 1197, 1192, 1193, 1194, 1195, 1198, 1199}};
// The order within a row is the number DDX_Radio stores in m_mode: 0 spirals, 1 tangent, 2
// external distance.
constexpr int kModes[2][3] = {{D::IDC_MODE1, D::IDC_MODE1_T, D::IDC_MODE1_E},
                              {D::IDC_MODE2, D::IDC_MODE2_T, D::IDC_MODE2_E}};
constexpr int kSpiralCombos[2] = {D::IDC_SPIRAL1, D::IDC_SPIRAL2};
constexpr int kMethodCombos[2] = {D::IDC_METHOD1, D::IDC_METHOD2};
constexpr int kSymmetric[2] = {D::IDC_SYM1, D::IDC_SYM2};
constexpr int kLocks[2] = {D::IDC_LOCK1, D::IDC_LOCK2};

const wchar_t* const kLabels[SCV_COUNT] = {L"圆弧半径R1:",   L"外距E:",         L"缓和段参数A1:",
                                           L"缓和段参数A2:", L"缓和段长度Ls1:", L"缓和段长度Ls2:",
                                           L"切线长T1:",     L"切线长T2:"};

// These texts are more than captions. UpdateControlStates takes them apart to choose the open
// edits, and DragModeOf compares them whole, so a changed text must be changed there too. The
// first entry is the default.
const wchar_t* const kTangentMethods[] = {L"T+Ls",     L"T+R",        L"T1+Ls1+Ls2", L"T1+Ls1+R",
                                          L"T1+Ls2+R", L"T2+Ls1+Ls2", L"T2+Ls1+R",   L"T2+Ls2+R"};
const wchar_t* const kExternalMethods[] = {L"E+Ls", L"E+R", L"E+Ls1+Ls2", L"E+Ls1+R", L"E+Ls2+R"};

// Builds the dialog template in code. Both segments get the same layout, the second shifted 186
// units to the right, with ids taken from the tables above so that the controls and the data
// exchange stay in step.
platform::ResourceTable Template() {
    platform::DialogTemplate d{.id = D::IDD,
                               .caption = L"导线法S/C型曲线",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 378, 249},
                               .fontName = L"宋体",
                               .fontSize = 9};
    auto add = [&d](int id, const wchar_t* cls, const wchar_t* text, DWORD style, short x, short y, short cx,
                    short cy) {
        d.controls.push_back({static_cast<UINT>(id), cls, text, style, {x, y, cx, cy}});
    };
    const wchar_t* groups[2] = {L"第一根导线与公切线间曲线设计参数", L"第二根导线与公切线间曲线设计参数"};
    for (int s = 0; s < 2; ++s) {
        const short x = static_cast<short>(7 + 186 * s);
        add(0xFFFF, L"Button", groups[s], kChild | BS_GROUPBOX, x, 5, 180, 200);
        add(0xFFFF, L"Static", L"控制方式:", kLabel, short(x + 5), 17, 40, 8);
        // WS_GROUP on the first button opens the radio group, and WS_GROUP on the spiral combo box
        // below closes it. DDX_Radio counts the buttons of one group, so a control moved in
        // between or a lost flag would upset the mode number.
        add(kModes[s][0], L"Button", L"缓和段控制", kRadio | WS_GROUP, short(x + 5), 28, 55, 10);
        add(kModes[s][1], L"Button", L"切线控制", kRadio, short(x + 62), 28, 50, 10);
        add(kModes[s][2], L"Button", L"外距控制", kRadio, short(x + 115), 28, 50, 10);
        add(0xFFFF, L"Static", L"缓和段:", kLabel, short(x + 5), 44, 30, 8);
        add(kSpiralCombos[s], L"ComboBox", L"", kDropList | WS_GROUP, short(x + 35), 42, 40, 60);
        add(kSymmetric[s], L"Button", L"对称", kCheck, short(x + 80), 43, 35, 10);
        add(kLocks[s], L"Button", L"", WS_CHILD | BS_AUTOCHECKBOX | BS_PUSHLIKE, short(x + 150), 42, 16, 14);
        add(0xFFFF, L"Static", L"控制参数:", kLabel, short(x + 5), 60, 38, 8);
        add(kMethodCombos[s], L"ComboBox", L"", kDropList, short(x + 45), 58, 80, 100);
        for (int v = 0; v < SCV_COUNT; ++v) {
            // The rows are 15 units apart from 76 on: the eighth starts at 76 + 15 * 7 = 181 and
            // its edit ends at 193, inside the group box that ends at 205.
            const short y = static_cast<short>(76 + 15 * v);
            const wchar_t* label = v == SCV_R && s == 1 ? L"圆弧半径R2:" : kLabels[v];
            add(0xFFFF, L"Static", label, kLabel, short(x + 5), short(y + 2), 65, 8);
            add(kEdits[s][v], L"Edit", L"", kEdit, short(x + 72), y, 70, 12);
            add(kDrags[s][v], L"Button", L"", kButton, short(x + 145), y, 14, 12);
        }
    }
    add(D::IDC_RATIO_CHECK, L"Button", L"第一段圆弧与第二段圆弧的半径比(R1/R2):", kCheck, 7, 212, 170, 10);
    add(D::IDC_RATIO, L"Edit", L"", kEdit, 180, 210, 60, 12);
    add(D::IDC_ADJUST_VIEW, L"Button", L"调整视区", kButton, 7, 229, 55, 14);
    add(D::IDC_REFRESH, L"Button", L"刷新图形", kButton, 67, 229, 55, 14);
    add(D::IDC_SKETCH, L"Button", L"查看示意图", WS_CHILD | WS_TABSTOP, 127, 229, 55, 14);
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, 260, 229, 50, 14);
    add(IDCANCEL, L"Button", L"取消", kButton, 318, 229, 50, 14);
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialization, so the template is in place before a dialog asks for it
// by its id.
const platform::ResourceRegistration kResources(Template());

// The drag mode of a T1, T2 or E button by the segment's method; −1 when
// the method does not drag that value.
int DragModeOf(int value, const CString& method) {
    const struct {
        int value;
        const wchar_t* method;
        int mode;
    } modes[] = {
        {SCV_T1, L"T+Ls", SC_T_LS},
        {SCV_T1, L"T+R", SC_T_R},
        {SCV_T1, L"T1+Ls1+Ls2", SC_T1_LS1_LS2},
        {SCV_T1, L"T1+Ls1+R", SC_T1_LS1_R},
        {SCV_T1, L"T1+Ls2+R", SC_T1_LS2_R},
        {SCV_T2, L"T2+Ls1+Ls2", SC_T2_LS1_LS2},
        {SCV_T2, L"T2+Ls1+R", SC_T2_LS1_R},
        {SCV_T2, L"T2+Ls2+R", SC_T2_LS2_R},
        {SCV_E, L"E+Ls", SC_E_LS},
        {SCV_E, L"E+R", SC_E_R},
        {SCV_E, L"E+Ls1+Ls2", SC_E_LS1_LS2},
        {SCV_E, L"E+Ls1+R", SC_E_LS1_R},
        {SCV_E, L"E+Ls2+R", SC_E_LS2_R},
    };
    // Value and method must both fit. T1 under "T1+Ls1+R" gives SC_T1_LS1_R, while T2 under the
    // same method finds no row and gives -1.
    for (const auto& m : modes)
        if (m.value == value && method == m.method) return m.mode;
    return -1;
}

// The segment and value of an edit or drag button.
bool Locate(const int (&ids)[2][SCV_COUNT], UINT id, int& segment, int& value) {
    // The caller's variables serve as the loop counters, so on a match they hold the place found.
    // Without a match they end past the tables (2 and SCV_COUNT), and the caller must not use them
    // as indexes.
    for (segment = 0; segment < 2; ++segment)
        for (value = 0; value < SCV_COUNT; ++value)
            if (ids[segment][value] == static_cast<int>(id)) return true;
    return false;
}

// The record with the elements that have a length: the curve as drawn.
CQxData WithoutEmptyElements(const CQxData& curve) {
    CQxData c = curve;
    // Runs from the last element down, so that a removal does not shift the ones still to be
    // looked at. The negated test also drops a length that is not a number.
    for (INT_PTR i = c.m_qxdyArr.GetSize() - 1; i >= 0; --i)
        if (!(c.m_qxdyArr[i].L > 0)) c.m_qxdyArr.RemoveAt(i);
    return c;
}

// Gives the entity of the outermost element that has been drawn, seen from the start of the curve
// or from its end. Elements without an entity are passed over, and a curve with none drawn gives a
// null id.
AcDbObjectId FirstDrawn(const CQxData& c, bool fromEnd) {
    const INT_PTR n = c.m_qxdyArr.GetSize();
    for (INT_PTR k = 0; k < n; ++k) {
        const AcDbObjectId id = c.m_qxdyArr[fromEnd ? n - 1 - k : k].entId;
        if (!id.isNull()) return id;
    }
    return AcDbObjectId();
}

} // namespace

IMPLEMENT_DYNAMIC(CTraverSCDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CTraverSCDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTraverSCDlg::OnKeepFocus)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE1, &CTraverSCDlg::OnControlModeChanged)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE1_T, &CTraverSCDlg::OnControlModeChanged)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE1_E, &CTraverSCDlg::OnControlModeChanged)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE2, &CTraverSCDlg::OnControlModeChanged)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE2_T, &CTraverSCDlg::OnControlModeChanged)
ON_BN_CLICKED(CTraverSCDlg::IDC_MODE2_E, &CTraverSCDlg::OnControlModeChanged)
ON_CBN_SELCHANGE(CTraverSCDlg::IDC_SPIRAL1, &CTraverSCDlg::OnMethodChanged)
ON_CBN_SELCHANGE(CTraverSCDlg::IDC_METHOD1, &CTraverSCDlg::OnMethodChanged)
ON_CBN_SELCHANGE(CTraverSCDlg::IDC_SPIRAL2, &CTraverSCDlg::OnMethodChanged)
ON_CBN_SELCHANGE(CTraverSCDlg::IDC_METHOD2, &CTraverSCDlg::OnMethodChanged)
ON_CONTROL_RANGE(EN_KILLFOCUS, CTraverSCDlg::IDC_FIRST_EDIT, CTraverSCDlg::IDC_LAST_EDIT,
                 &CTraverSCDlg::OnKillFocusParam)
ON_EN_KILLFOCUS(CTraverSCDlg::IDC_RATIO, &CTraverSCDlg::OnKillFocusRatio)
ON_BN_CLICKED(CTraverSCDlg::IDC_SYM1, &CTraverSCDlg::OnSymmetric1)
ON_BN_CLICKED(CTraverSCDlg::IDC_SYM2, &CTraverSCDlg::OnSymmetric2)
ON_BN_CLICKED(CTraverSCDlg::IDC_RATIO_CHECK, &CTraverSCDlg::OnRatioCheck)
ON_BN_CLICKED(CTraverSCDlg::IDC_LOCK1, &CTraverSCDlg::OnLock1)
ON_BN_CLICKED(CTraverSCDlg::IDC_LOCK2, &CTraverSCDlg::OnLock2)
ON_CONTROL_RANGE(BN_CLICKED, CTraverSCDlg::IDC_FIRST_DRAG, CTraverSCDlg::IDC_LAST_DRAG,
                 &CTraverSCDlg::OnDragParam)
ON_BN_CLICKED(CTraverSCDlg::IDC_ADJUST_VIEW, &CTraverSCDlg::OnAdjustView)
ON_BN_CLICKED(CTraverSCDlg::IDC_REFRESH, &CTraverSCDlg::OnRefresh)
ON_BN_CLICKED(IDOK, &CTraverSCDlg::OnBtnOK)
ON_BN_CLICKED(IDCANCEL, &CTraverSCDlg::OnBtnCancel)
END_MESSAGE_MAP()

CTraverSCDlg::CTraverSCDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {
    m_method[0] = m_method[1] = kTangentMethods[0];
}

CTraverSCDlg::~CTraverSCDlg() = default;

int CTraverSCDlg::EditOf(int segment, int value) {
    return kEdits[segment][value];
}

int CTraverSCDlg::DragOf(int segment, int value) {
    return kDrags[segment][value];
}

// Moves every control's value at once, in either direction. UpdateData(FALSE) therefore overwrites
// whatever stands in the controls, and a handler has to read them with UpdateData(TRUE) before it
// changes members and writes back.
void CTraverSCDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (int s = 0; s < 2; ++s) {
        for (int v = 0; v < SCV_COUNT; ++v) {
            DDX_Control(dx, kEdits[s][v], m_edits[s][v]);
            DDX_Text(dx, kEdits[s][v], m_values[s][v]);
        }
        DDX_Control(dx, kSpiralCombos[s], m_spiralCombo[s]);
        DDX_Control(dx, kMethodCombos[s], m_methodCombo[s]);
        DDX_Radio(dx, kModes[s][0], m_mode[s]);
        DDX_CBString(dx, kSpiralCombos[s], m_spiralKind[s]);
        DDX_CBString(dx, kMethodCombos[s], m_method[s]);
        DDX_Check(dx, kSymmetric[s], m_symmetric[s]);
        DDX_Check(dx, kLocks[s], m_lock[s]);
    }
    DDX_Control(dx, IDC_RATIO, m_ratioEdit);
    DDX_Text(dx, IDC_RATIO, m_ratio);
    DDX_Check(dx, IDC_RATIO_CHECK, m_ratioSwitch);
}

BOOL CTraverSCDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_dataWindow = std::make_unique<CShowCurveDataDlg>(this);
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOW);
    // The order matters: the combo boxes are filled before the states are derived from their
    // choices, and the values are loaded from the curves before the recalculation solves from
    // them. Anchor 0 in the calls below means that no control started the recalculation.
    InitControls();
    UpdateControlStates();
    LoadSegmentValues();
    // The segment whose spirals differ keeps them; the other one follows.
    if (std::fabs(m_values[0][SCV_A1] - m_values[0][SCV_A2]) <= kScTol)
        RecalcFromSegment2(0);
    else
        RecalcFromSegment1(0);
    // A failed recalculation leaves the curves as they were handed in, without having drawn their
    // arrows, so they are drawn here in either case.
    DrawArrows();
    for (int s = 0; s < 2; ++s)
        for (int v = 0; v < SCV_COUNT; ++v)
            m_edits[s][v].SetInputFloat(m_values[s][v], 0, kMostValue, 0, 0, L"");
    m_ratioEdit.SetInputFloat(m_ratio, kLeastRatio, kMostValue, 0, 0, L"");
    return TRUE;
}

void CTraverSCDlg::InitControls() {
    UpdateData(FALSE); // makes the controls the members are attached to
    for (int s = 0; s < 2; ++s) {
        m_spiralCombo[s].ResetContent();
        m_spiralCombo[s].AddString(L"A");
        m_spiralCombo[s].AddString(L"Ls");
        m_spiralCombo[s].SetCurSel(0);
        m_spiralKind[s] = L"A";
        m_methodCombo[s].ResetContent();
        for (const wchar_t* m : kTangentMethods)
            m_methodCombo[s].AddString(m);
        m_methodCombo[s].SetCurSel(0);
        m_method[s] = kTangentMethods[0];
    }
    // The ratio can be typed only after its check box is switched on; OnRatioCheck opens the edit.
    if (CWnd* ratio = GetDlgItem(IDC_RATIO)) ratio->EnableWindow(FALSE);
}

void CTraverSCDlg::FillMethods(int segment) {
    // Spiral control uses no method, so the list is left as it is.
    if (m_mode[segment] != 1 && m_mode[segment] != 2) return;
    CComboBox& combo = m_methodCombo[segment];
    combo.ResetContent();
    if (m_mode[segment] == 1)
        for (const wchar_t* m : kTangentMethods)
            combo.AddString(m);
    else
        for (const wchar_t* m : kExternalMethods)
            combo.AddString(m);
    combo.SetCurSel(0);
    // SetCurSel sends no selection message, so the member has to be set along with the list.
    // Otherwise it would still name a method of the other kind.
    m_method[segment] = m_mode[segment] == 1 ? kTangentMethods[0] : kExternalMethods[0];
}

// Derives from the lock, the mode, the spiral kind and the method which controls are open. It ends
// by writing all members to the controls, so the caller must have read them first.
void CTraverSCDlg::UpdateControlStates() {
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    for (int s = 0; s < 2; ++s) {
        // Everything starts closed and each case opens only its own inputs. A locked segment opens
        // none, so its edits and drag buttons are all disabled.
        bool edits[SCV_COUNT] = {}, drags[SCV_COUNT] = {};
        const bool locked = m_lock[s] != 0;
        for (int r : kModes[s])
            enable(r, !locked);
        if (locked) {
            enable(kSpiralCombos[s], false);
            enable(kMethodCombos[s], false);
            enable(kSymmetric[s], false);
        } else if (m_mode[s] == 0) {
            enable(kSpiralCombos[s], true);
            enable(kMethodCombos[s], false);
            enable(kSymmetric[s], true);
            // Any choice but "Ls", an empty one included, counts as control by A.
            const bool byA = m_spiralKind[s] != L"Ls";
            const int first = byA ? SCV_A1 : SCV_LS1, second = byA ? SCV_A2 : SCV_LS2;
            edits[first] = drags[first] = edits[SCV_R] = drags[SCV_R] = true;
            // In a symmetric curve the second spiral follows the first, so its edit and button
            // open only when the box is off.
            if (m_symmetric[s] == 0) edits[second] = drags[second] = true;
        } else {
            enable(kSpiralCombos[s], false);
            enable(kMethodCombos[s], true);
            enable(kSymmetric[s], false);
            const CString m = m_method[s].IsEmpty() ? CString(kTangentMethods[0]) : m_method[s];
            // The test for "T2" comes before the fallback, so "T+Ls" and "T+R" as well as the "T1"
            // methods lead with T1. Only the lead value can be dragged; the others are typed.
            const int lead = m[0] == L'E' ? SCV_E : (m.Left(2) == L"T2" ? SCV_T2 : SCV_T1);
            edits[lead] = drags[lead] = true;
            // The inputs after the lead value.
            const int plus = m.Find(L'+');
            // For "T1+Ls2+R" the rest is "Ls2+R", which opens the edits of Ls2 and R beside T1.
            // For "T+Ls" it is "Ls", which opens Ls1 alone, since one length serves both spirals.
            const CString rest = plus < 0 ? CString() : m.Mid(plus + 1);
            const bool symmetricMethod = rest == L"Ls" || rest == L"R";
            if (rest == L"Ls") edits[SCV_LS1] = true;
            if (rest == L"R" || rest.Find(L"+R") >= 0) edits[SCV_R] = true;
            if (rest.Find(L"Ls1") >= 0) edits[SCV_LS1] = true;
            if (rest.Find(L"Ls2") >= 0) edits[SCV_LS2] = true;
            // Under tangent or external control the method decides the symmetry. The box is
            // disabled, and the UpdateData at the end shows the flag set here.
            m_symmetric[s] = symmetricMethod ? 1 : 0;
        }
        for (int v = 0; v < SCV_COUNT; ++v) {
            enable(kEdits[s][v], edits[v]);
            enable(kDrags[s][v], drags[v]);
        }
    }
    UpdateData(FALSE);
}

void CTraverSCDlg::ShowData(bool check) {
    CString report;
    if (check && m_liveCheck != 0) {
        CPMGuiFanJianCha checker;
        CPMGuiFanJianCha::QxDataArray curves;
        curves.Add(m_segment[0]);
        curves.Add(m_segment[1]);
        // The checker works on a local grade of the enumeration's type, and the value it leaves
        // there is stored back into the member.
        auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
        report = checker.RealTimeCheck(curves, m_roadName, grade, m_speed, m_thirdCheck);
        m_grade = grade;
    }
    // The data window is refreshed even when no check was made; the report is then empty.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd())
        m_dataWindow->ShowQxdyData(m_segment[0], m_segment[1], report);
}

// Fills the values from the two curves, the opposite way to RecalcFrom, then shows them and runs
// the check. A segment without elements keeps the values it had.
void CTraverSCDlg::LoadSegmentValues() {
    for (int s = 0; s < 2; ++s) {
        CQxData three = m_segment[s];
        if (three.m_qxdyArr.GetSize() == 0) continue;
        // The spirals and the arc are read by position (0, 1, 2), so a copy is brought to three
        // elements first. The segment itself keeps the elements it has.
        three.MakeToThreeCell();
        double* v = m_values[s];
        if (three.m_qxdyArr.GetSize() >= 3) {
            v[SCV_R] = three.m_qxdyArr[1].R1;
            v[SCV_A1] = three.m_qxdyArr[0].A;
            v[SCV_LS1] = three.m_qxdyArr[0].L;
            v[SCV_A2] = three.m_qxdyArr[2].A;
            v[SCV_LS2] = three.m_qxdyArr[2].L;
        }
        // The tangents and the external distance of the curve as drawn.
        CQxData drawn = WithoutEmptyElements(m_segment[s]);
        double E1 = 0, E2 = 0, T1 = 0, T2 = 0;
        drawn.CalcCurveE(E1, E2);
        v[SCV_E] = E1;
        // When the tangents cannot be calculated, the earlier T1 and T2 stay.
        if (drawn.CalcCurveT(T1, T2)) {
            v[SCV_T1] = T1;
            v[SCV_T2] = T2;
        }
        // The members are rounded too, so that reading an untouched edit back does not look like a
        // change.
        for (double& x : m_values[s])
            x = Round(x);
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
    ShowData(true);
}

// Replaces a segment and its drawing by a new curve. This is the step that changes the drawing, so
// it is called only once the new curve is accepted.
void CTraverSCDlg::Redraw(int segment, const CQxData& curve, bool fine) {
    CQxData& target = m_segment[segment];
    // The old entities are erased while the old record still holds their ids; after the assignment
    // those ids would be lost.
    for (INT_PTR i = 0; i < target.m_qxdyArr.GetSize(); ++i)
        if (!target.m_qxdyArr[i].entId.isNull()) KV::Erase(target.m_qxdyArr[i].entId);
    target = curve;
    // The new record can be a copy of the old one, and its ids would then name the entities just
    // erased.
    for (INT_PTR i = 0; i < target.m_qxdyArr.GetSize(); ++i)
        target.m_qxdyArr[i].entId = AcDbObjectId();
    target.Draw(L"AXIS", fine);
    target.DrawArrow(true);
    target.WriteExtendData(true, L"");
}

void CTraverSCDlg::DrawArrows() {
    m_segment[0].DrawArrow(true);
    m_segment[1].DrawArrow(true);
}

bool CTraverSCDlg::RecalcFromSegment1(int anchor) {
    return RecalcFrom(0, anchor);
}

bool CTraverSCDlg::RecalcFromSegment2(int anchor) {
    return RecalcFrom(1, anchor);
}

// Solves the pair with one segment leading: the driving one from its own inputs, then the other
// from the tangent that is left to it. The anchor is the id of the control that started it, or 0
// when the dialog opens. On failure the segments and their drawing are unchanged, but m_values may
// already have been altered, so handlers call RestoreValues.
bool CTraverSCDlg::RecalcFrom(int driving, int anchor) {
    const int derived = 1 - driving;
    const wchar_t* unfit[2] = {L"\n第一段数据不合适!", L"\n第二段数据不合适!"};
    // All building is done on copies, and m_segment is replaced only after both curves are built
    // and meet.
    CQxData copies[2] = {m_segment[0], m_segment[1]};
    copies[driving].m_qxdyArr.RemoveAll();
    if (!SolveSegment(driving, anchor, false) || !BuildSegmentCurve(anchor, copies[driving], driving == 0)) {
        DebugPrintf(unfit[driving]);
        return false;
    }
    // With the first segment driving, the second gets what remains between the corners: 300
    // between them and a T2 of 140 leave it a T1 of 160.
    const double L = m_segment[0].m_jd.distanceTo(m_segment[1].m_jd);
    if (driving == 0)
        m_values[1][SCV_T1] = L - m_values[0][SCV_T2];
    else
        m_values[0][SCV_T1] = L - m_values[1][SCV_T1];
    copies[derived].m_qxdyArr.RemoveAll();
    if (!SolveSegment(derived, anchor, true) || !BuildSegmentCurve(anchor, copies[derived], derived == 0)) {
        DebugPrintf(unfit[derived]);
        return false;
    }
    copies[0].CalcEndPt();
    copies[1].CalcEndPt();
    const AcGePoint3d& e = copies[0].m_ept;
    const AcGePoint3d& s = copies[1].m_spt;
    // Two solved curves are not yet a pair. The first must end where the second starts, within
    // kScTol, or the result is refused and nothing is redrawn.
    if (e.distanceTo(s) > kScTol) {
        NoSolution(anchor);
        DebugPrintf(L"\n第一段的终点与第二段的起点不重合\n[%f %f %f]\n[%f %f %f]", e.x, e.y, e.z, s.x, s.y,
                    s.z);
        return false;
    }
    DL::ClearScreen();
    RoundValues();
    Redraw(0, copies[0], true);
    Redraw(1, copies[1], true);
    if (GetSafeHwnd()) UpdateData(FALSE);
    KV::FlushAcadGraphicsQueue();
    // At anchor 0 the check is skipped, since OnInitDialog has just run it through
    // LoadSegmentValues.
    ShowData(anchor != 0);
    return true;
}

void CTraverSCDlg::OnControlModeChanged() {
    // The new mode has to be read first, because FillMethods chooses its list by m_mode, and the
    // states then depend on the method it sets.
    if (!UpdateData(TRUE)) return;
    FillMethods(0);
    FillMethods(1);
    UpdateControlStates();
}

void CTraverSCDlg::OnMethodChanged() {
    if (!UpdateData(TRUE)) return;
    UpdateControlStates();
}

void CTraverSCDlg::OnKillFocusParam(UINT id) {
    int segment = 0, value = 0;
    if (!Locate(kEdits, id, segment, value)) return;
    // The values are saved before the edits are read, so the saved set holds the numbers from
    // before the typing. It serves both for the comparison below and for going back after a
    // failure.
    SaveValues();
    if (!UpdateData(TRUE)) return;
    double* v = m_values[segment];
    // Leaving an edit without typing must not redraw the pair. A step from 60.00000 to 60.00001 is
    // ignored, while 60.00002 starts a recalculation.
    if (std::fabs(v[value] - m_saved[segment][value]) <= kUnchanged + kUnchangedSlack) return;
    // Only the first value of each pair is passed on, because it is the one left open for input
    // when the curve is symmetric.
    if (m_symmetric[segment] != 0) {
        if (value == SCV_A1) v[SCV_A2] = v[SCV_A1];
        if (value == SCV_LS1) v[SCV_LS2] = v[SCV_LS1];
        if (value == SCV_T1) v[SCV_T2] = v[SCV_T1];
    }
    if (!RecalcFrom(segment, static_cast<int>(id))) RestoreValues();
    UpdateData(FALSE);
}

void CTraverSCDlg::OnKillFocusRatio() {
    SaveValues();
    if (!UpdateData(TRUE)) return;
    if (std::fabs(m_ratio - m_savedRatio) <= kUnchanged + kUnchangedSlack) return;
    // The first segment leads, so a new ratio acts on the second one.
    if (!RecalcFromSegment1(IDC_RATIO)) RestoreValues();
    UpdateData(FALSE);
}

void CTraverSCDlg::OnSymmetric(int segment) {
    SaveValues();
    if (!UpdateData(TRUE)) return;
    // Switching symmetry on carries the first spiral and tangent over to the second and solves
    // again, anchored at the edit of the spiral kind in use. Switching it off changes no value and
    // only opens the second spiral's controls.
    if (m_symmetric[segment] != 0) {
        double* v = m_values[segment];
        v[SCV_A2] = v[SCV_A1];
        v[SCV_LS2] = v[SCV_LS1];
        v[SCV_T2] = v[SCV_T1];
        const int anchor =
            m_spiralKind[segment] == L"Ls" ? kEdits[segment][SCV_LS1] : kEdits[segment][SCV_A1];
        if (!RecalcFrom(segment, anchor)) {
            RestoreValues();
            UpdateData(FALSE);
            return;
        }
    }
    UpdateControlStates();
}

void CTraverSCDlg::OnRatioCheck() {
    SaveValues();
    if (!UpdateData(TRUE)) return;
    CWnd* edit = GetDlgItem(IDC_RATIO);
    if (m_ratioSwitch != 0) {
        if (edit) edit->EnableWindow(TRUE);
        // The ratio is R1/R2, so R1 = 300 with a ratio of 1.5 gives R2 = 200. A ratio of zero or
        // less is not divided by, and R2 stays.
        if (m_ratio > 0) m_values[1][SCV_R] = m_values[0][SCV_R] / m_ratio;
        UpdateData(FALSE);
        if (!RecalcFromSegment1(IDC_RATIO)) RestoreValues();
    } else if (edit) {
        edit->EnableWindow(FALSE);
    }
    UpdateData(FALSE);
}

void CTraverSCDlg::OnLock(int segment) {
    if (!UpdateData(TRUE)) return;
    // At most one segment is locked: locking one releases the other, while releasing one does not
    // lock the other.
    if (m_lock[segment] != 0) m_lock[1 - segment] = 0;
    UpdateControlStates();
}

void CTraverSCDlg::OnDragParam(UINT id) {
    int segment = 0, value = 0;
    if (!Locate(kDrags, id, segment, value)) return;
    if (!UpdateData(TRUE)) return;
    const int other = 1 - segment;
    // These defaults serve the four spiral drags, which share the mode SC_SPIRAL and differ only
    // in the type.
    int type = SC_DRAG_R, mode = SC_SPIRAL;
    bool spiral = false;
    switch (value) {
    case SCV_R:
        type = SC_DRAG_R;
        // The spiral kind says what stays fixed while the radius moves: the length under "Ls",
        // otherwise the parameter A.
        mode = m_spiralKind[segment] == L"Ls" ? SC_RADIUS_KEEP_LS : SC_RADIUS_KEEP_A;
        break;
    case SCV_A1:
        type = SC_DRAG_A1, spiral = true;
        break;
    case SCV_A2:
        type = SC_DRAG_A2, spiral = true;
        break;
    case SCV_LS1:
        type = SC_DRAG_LS1, spiral = true;
        break;
    case SCV_LS2:
        type = SC_DRAG_LS2, spiral = true;
        break;
    default:
        type = value == SCV_T1 ? SC_DRAG_T1 : value == SCV_T2 ? SC_DRAG_T2 : SC_DRAG_E;
        mode = DragModeOf(value, m_method[segment]);
        // This return, like those above, comes before BeginEditorCommand, so the editor is never
        // left waiting for its closing call.
        if (mode < 0) return;
    }
    CTraverSCJig jig;
    jig.m_ratioSwitch = m_ratioSwitch;
    jig.m_ratio = m_ratio;
    jig.m_dataWindow = m_dataWindow.get();
    // The jig works on copies of both curves, so a drag that is not accepted leaves the segments
    // and their drawing as they were.
    jig.m_curve = m_segment[segment];
    jig.m_otherCurve = m_segment[other];
    jig.m_otherRadius = m_values[other][SCV_R];
    if (spiral) jig.m_symmetric = m_symmetric[segment];

    // Gives control to the editor so that the user can pick in the drawing. CompleteEditorCommand
    // must follow on every path, accepted or not, to give it back to the dialog.
    BeginEditorCommand();
    jig.DragParameter(segment, m_values[segment][value], type, mode);
    if (jig.m_accepted) {
        Redraw(segment, jig.m_curve, false);
        Redraw(other, jig.m_otherCurve, false);
        DrawArrows();
        KV::FlushAcadGraphicsQueue();
        // After a drag the curves are the source, so the values are read back from them and not
        // solved again.
        LoadSegmentValues();
    }
    CompleteEditorCommand();
}

void CTraverSCDlg::OnAdjustView() {
    BeginEditorCommand();
    ads_point point;
    acedInitGet(0, nullptr);
    // The picked point is not used. The prompt only holds the dialog back while the user moves the
    // view, and any answer to it ends the wait.
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    DrawArrows();
    CompleteEditorCommand();
}

void CTraverSCDlg::OnRefresh() {
    ShowData(true);
}

void CTraverSCDlg::OnBtnOK() {
    // Without both curves there is nothing to accept, and the dialog stays open.
    if (m_segment[0].m_qxdyArr.GetSize() == 0 || m_segment[1].m_qxdyArr.GetSize() == 0) return;
    UpdateData(TRUE);
    // EndDialog only marks the dialog as finished; the rest of the handler still runs before
    // DoModal returns.
    EndDialog(IDOK);
    DL::ClearScreen();
    // The first line is cut at the first drawn element of the first curve, the second line at the
    // last drawn element of the second. These are the outer ends of the pair.
    HhqxGlobe::ClipLine(m_firstLine, FirstDrawn(m_segment[0], false));
    HhqxGlobe::ClipLine(m_secondLine, FirstDrawn(m_segment[1], true));
    if (!m_tangentLine.isNull()) KV::Erase(m_tangentLine);
}

void CTraverSCDlg::OnBtnCancel() {
    DL::ClearScreen();
    EndDialog(IDCANCEL);
    // The curves are erased and the three lines are left untouched, since only OnBtnOK cuts or
    // removes them.
    EraseQxDataEnts(m_segment[0]);
    EraseQxDataEnts(m_segment[1]);
}

void CTraverSCDlg::OnCancel() {
    // Closing through the virtual handler has to erase the curves as well; the base version would
    // leave them in the drawing.
    OnBtnCancel();
}

BOOL CTraverSCDlg::DestroyWindow() {
    // The data window is a separate modeless window, so it is closed here, before the dialog that
    // owns it.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->DestroyWindow();
    return CAcUiDialog::DestroyWindow();
}

// Hands the inputs to a new dialog and runs it. The two curves are copied back whatever the
// answer, so after a cancel the caller must go by the returned value: the entities of those curves
// have been erased.
INT_PTR TraverSCDialogRunner::DoModal() {
    CTraverSCDlg dialog;
    dialog.m_firstLine = m_firstLine;
    dialog.m_secondLine = m_secondLine;
    dialog.m_tangentLine = m_tangentLine;
    dialog.m_segment[0] = m_curve1;
    dialog.m_segment[1] = m_curve2;
    dialog.m_liveCheck = m_liveCheck ? 1 : 0;
    dialog.m_grade = m_grade;
    dialog.m_speed = m_speed;
    dialog.m_roadName = m_roadName;
    const INT_PTR answer = dialog.DoModal();
    m_curve1 = dialog.m_segment[0];
    m_curve2 = dialog.m_segment[1];
    return answer;
}
