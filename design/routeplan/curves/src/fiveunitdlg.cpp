// The five-element curve dialog.
#include "routeplan/curves/fiveunitdlg.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/roadredraw.h"

#include "routeplan/curves/unitdialogrunner.h"

#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/msgbox.h"

#include <cmath>
#include <initializer_list>

namespace {

// The least radius, arc and spiral the curve takes; radii closer than this
// are one radius; a tangent may pass its line (or fall short of its least
// length) by this much.
constexpr double kLeast = 0.001;
using ge::kTwoPi;
const wchar_t* const kCaption = L"Tarvel提示";

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;
// A static control reports clicks only with SS_NOTIFY, which the help labels depend on.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;

using D = CFiveUnitCurveDlg;

// One parameter: its label, edit and drag button on a row.
struct Row {
    int label, edit, button;
    const wchar_t* name;
};
// The order is shared with DoDataExchange, which pairs these rows by index with its lists of edits
// and texts: the ten inputs come first, then T1 and T2. Reordering one without the other binds an
// edit to the wrong member. T1 and T2 have no label id because their labels do not react to
// clicks.
constexpr Row kRows[] = {
    {D::IDC_A1_LABEL, D::IDC_A1, D::IDC_A1_BUTTON, L"A1:"},
    {D::IDC_LS1_LABEL, D::IDC_LS1, D::IDC_LS1_BUTTON, L"Ls1:"},
    {D::IDC_R1_LABEL, D::IDC_R1, D::IDC_R1_BUTTON, L"R1:"},
    {D::IDC_LY1_LABEL, D::IDC_LY1, D::IDC_LY1_BUTTON, L"Ly1:"},
    {D::IDC_A2_LABEL, D::IDC_A2, D::IDC_A2_BUTTON, L"A2:"},
    {D::IDC_LS2_LABEL, D::IDC_LS2, D::IDC_LS2_BUTTON, L"Ls2:"},
    {D::IDC_R2_LABEL, D::IDC_R2, D::IDC_R2_BUTTON, L"R2:"},
    {D::IDC_LY2_LABEL, D::IDC_LY2, D::IDC_LY2_BUTTON, L"Ly2:"},
    {D::IDC_A3_LABEL, D::IDC_A3, D::IDC_A3_BUTTON, L"A3:"},
    {D::IDC_LS3_LABEL, D::IDC_LS3, D::IDC_LS3_BUTTON, L"Ls3:"},
    {0xFFFF, D::IDC_T1, D::IDC_T1_BUTTON, L"T1:"},
    {0xFFFF, D::IDC_T2, D::IDC_T2_BUTTON, L"T2:"},
};

// Builds the control list from fixed entries plus a label, edit and button for each row of kRows,
// so a new parameter row needs no layout code here.
std::vector<platform::DialogControlTemplate> Controls() {
    std::vector<platform::DialogControlTemplate> controls = {
        {D::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {200, 7, 90, 60}},
        {0xFFFF, L"Static", L"计算方式:", kLabel, {7, 9, 40, 8}},
        {D::IDC_CALC_MODE, L"ComboBox", L"", kDropList, {50, 7, 90, 80}},
        {D::IDC_STEP, L"Button", L"步长", kCheck, {7, 26, 35, 10}},
        {D::IDC_STEP_LIST, L"ComboBox", L"", kDropList, {50, 24, 50, 80}},
    };
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const Row& row = kRows[i];
        // Even rows go left and odd rows right, 18 units per pair. Row 5, Ls2, lands at x = 150, y
        // = 70 + 18 * 2 = 106.
        const short x = static_cast<short>(i % 2 == 0 ? 7 : 150), y = static_cast<short>(70 + 18 * (i / 2));
        // T1 and T2 are results: their edits are read-only, though they can be dragged by their
        // buttons.
        const bool tangent = row.edit == D::IDC_T1 || row.edit == D::IDC_T2;
        controls.push_back({static_cast<UINT>(row.label),
                            L"Static",
                            row.name,
                            tangent ? kLabel : kLink,
                            {x, static_cast<short>(y + 2), 22, 8}});
        controls.push_back({static_cast<UINT>(row.edit),
                            L"Edit",
                            L"",
                            kEdit | (tangent ? ES_READONLY : 0),
                            {static_cast<short>(x + 24), y, 55, 12}});
        controls.push_back({static_cast<UINT>(row.button),
                            L"Button",
                            L"",
                            kButton,
                            {static_cast<short>(x + 81), y, 12, 12}});
    }
    controls.push_back({IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {120, 188, 50, 14}});
    controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {175, 188, 50, 14}});
    controls.push_back(
        {CCurveDesignDlg::IDC_ADJUST_VIEW, L"Button", L"调整视区", kButton, {230, 188, 55, 14}});
    return controls;
}

// Runs during static initialisation. Controls reads compile-time tables, so it does not depend on
// the order in which other objects are built.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = D::IDD,
                 .caption = L"单交点五单元平曲线设计",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 300, 210},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 9,
                 .controls = Controls()}},
});

// The order carries meaning: the first three modes take A as given and the last three Ls, while
// the index modulo 3 tells which arc length is given (0 none, both equal; 1 Ly1; 2 Ly2).
const wchar_t* const kModes[] = {L"A+圆曲线等长", L"A+Ly1", L"A+Ly2", L"Ls+圆曲线等长", L"Ls+Ly1", L"Ls+Ly2"};

// A number of an edit of the dialog (its numeric edit admits numbers only;
// an empty one is 0).
double Num(const CString& text) {
    // The value stays 0 if nothing can be read.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The direction from one point to another in [0, 2π).
double DirectionOf(const AcGePoint3d& from, const AcGePoint3d& to) {
    return KV::MakeAngleIn2PI(std::atan2(to.y - from.y, to.x - from.x));
}

// A zero name stands for no entity and is passed over, as is one that no longer resolves to an
// object.
void EraseEntity(const ads_name name) {
    AcDbObjectId id;
    if ((name[0] != 0 || name[1] != 0) && acdbGetObjectId(id, name) == Acad::eOk) KV::Erase(id);
}

} // namespace

BEGIN_MESSAGE_MAP(CFiveUnitCurveDlg, CCurveDesignDlg)
ON_CBN_SELCHANGE(CFiveUnitCurveDlg::IDC_CALC_MODE, &CFiveUnitCurveDlg::OnSelchangeCalcMode)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_STEP, &CFiveUnitCurveDlg::OnStepSwitch)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_A1_BUTTON, &CFiveUnitCurveDlg::OnDragA1)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_LS1_BUTTON, &CFiveUnitCurveDlg::OnDragLs1)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_R1_BUTTON, &CFiveUnitCurveDlg::OnDragR1)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_LY1_BUTTON, &CFiveUnitCurveDlg::OnDragLy1)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_A2_BUTTON, &CFiveUnitCurveDlg::OnDragA2)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_LS2_BUTTON, &CFiveUnitCurveDlg::OnDragLs2)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_R2_BUTTON, &CFiveUnitCurveDlg::OnDragR2)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_LY2_BUTTON, &CFiveUnitCurveDlg::OnDragLy2)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_A3_BUTTON, &CFiveUnitCurveDlg::OnDragA3)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_LS3_BUTTON, &CFiveUnitCurveDlg::OnDragLs3)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_T1_BUTTON, &CFiveUnitCurveDlg::OnDragT1)
ON_BN_CLICKED(CFiveUnitCurveDlg::IDC_T2_BUTTON, &CFiveUnitCurveDlg::OnDragT2)
// The parameter labels (after the buttons, whose click has the same code).
ON_CONTROL_RANGE(STN_CLICKED, CFiveUnitCurveDlg::IDC_A1_LABEL, CFiveUnitCurveDlg::IDC_LY2_LABEL,
                 &CFiveUnitCurveDlg::OnHelpLabel)
END_MESSAGE_MAP()

CFiveUnitCurveDlg::CFiveUnitCurveDlg(CWnd* parent) : CCurveDesignDlg(IDD, parent) {}

CFiveUnitCurveDlg::~CFiveUnitCurveDlg() = default;

// Binds the controls before moving any text, because the same call both attaches the edits and
// exchanges their values.
void CFiveUnitCurveDlg::DoDataExchange(CDataExchange* dx) {
    CCurveDesignDlg::DoDataExchange(dx);
    CNumEdit* edits[] = {&m_editA1,  &m_editLs1, &m_editR1,  &m_editLy1, &m_editA2,
                         &m_editLs2, &m_editR2,  &m_editLy2, &m_editA3,  &m_editLs3};
    CString* texts[] = {&m_A1, &m_Ls1, &m_R1, &m_Ly1, &m_A2, &m_Ls2,
                        &m_R2, &m_Ly2, &m_A3, &m_Ls3, &m_T1, &m_T2};
    // Stops at ten: the T1 and T2 edits are bound separately below, but their texts do take part
    // in the twelve-row loop.
    for (int i = 0; i < 10; ++i)
        DDX_Control(dx, kRows[i].edit, *edits[i]);
    DDX_Control(dx, IDC_T1, m_editT1);
    DDX_Control(dx, IDC_T2, m_editT2);
    DDX_Control(dx, IDC_CALC_MODE, m_modeList);
    DDX_Control(dx, IDC_STEP_LIST, m_stepList);
    DDX_Control(dx, IDC_PICTURE, m_picture);
    for (int i = 0; i < 12; ++i)
        DDX_Text(dx, kRows[i].edit, *texts[i]);
    DDX_CBString(dx, IDC_CALC_MODE, m_calcMode);
    DDX_Check(dx, IDC_STEP, m_step);
    DDX_CBString(dx, IDC_STEP_LIST, m_stepText);
}

// Fills the lists, then sets m_calcMode before UpdateData(FALSE), which writes the members to the
// controls. ApplyModeRule comes last as it reads m_calcMode and needs the controls to exist.
BOOL CFiveUnitCurveDlg::OnInitDialog() {
    CCurveDesignDlg::OnInitDialog();
    for (const Row& row : kRows) {
        // A stock icon is shared by the system, so the dialog does not have to destroy it.
        if (auto* button = static_cast<CButton*>(GetDlgItem(row.button)))
            button->SetIcon(::LoadIcon(nullptr, IDI_APPLICATION));
    }
    for (const wchar_t* mode : kModes)
        m_modeList.AddString(mode);
    m_modeList.SetCurSel(0);
    for (const wchar_t* step : {L"0.001", L"0.01", L"0.1", L"1", L"10", L"100"})
        m_stepList.AddString(step);
    m_stepList.SetCurSel(0);
    if (CWnd* list = GetDlgItem(IDC_STEP_LIST)) list->EnableWindow(m_step != FALSE);
    if (IsSwitchback()) {
        ShowPicture(IDB_SWITCHBACK);
        SetWindowText(L"五单元回头曲线设计");
    } else {
        ShowPicture(IDB_FIVE_UNIT);
    }
    m_calcMode = kModes[0];
    UpdateData(FALSE);
    ApplyModeRule();
    return TRUE;
}

// Gives the help page for a clicked label; parameters of the same sort share a page, and null
// means there is none.
const wchar_t* CFiveUnitCurveDlg::HelpPageOf(int labelId) const {
    switch (labelId) {
    case IDC_A1_LABEL:
    case IDC_A2_LABEL:
    case IDC_A3_LABEL:
        return L"A.HTM";
    case IDC_LS1_LABEL:
    case IDC_LS2_LABEL:
    case IDC_LS3_LABEL:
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

// Remembers the id even before the picture control exists; in that case nothing is loaded.
void CFiveUnitCurveDlg::ShowPicture(int id) {
    m_pictureId = id;
    if (m_picture.GetSafeHwnd() == nullptr) return;
    // The static control does not own the bitmap, so m_bitmap keeps it alive. The new one is put
    // on the control before the move releases the old one, which the control would otherwise still
    // be using. A failed load leaves the previous picture.
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(static_cast<UINT>(id))) return;
    m_picture.SetBitmap(*bitmap);
    m_bitmap = std::move(bitmap);
}

// Finds the mode by its text in m_calcMode, so callers need UpdateData(TRUE) first after a change
// in the list. An unknown text counts as the first mode.
int CFiveUnitCurveDlg::CalcModeIndex() const {
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i)
        if (m_calcMode.CompareNoCase(kModes[i]) == 0) return i;
    return kAEqual;
}

// Makes the computed values read-only and offers drag buttons for the given ones. In mode 4
// (Ls+Ly1) the Ls edits and Ly1 can be typed, while the A edits and Ly2 are results. R1 and R2 are
// given in all modes.
void CFiveUnitCurveDlg::ApplyModeRule() {
    const int mode = CalcModeIndex();
    const bool byA = mode < kLsEqual;
    const int arcs = mode % 3; // 0 equal arcs, 1 Ly1 given, 2 Ly2 given
    const struct {
        CEdit* edit;
        bool result;
    } edits[] = {{&m_editA1, !byA},  {&m_editA2, !byA}, {&m_editA3, !byA},       {&m_editLs1, byA},
                 {&m_editLs2, byA},  {&m_editLs3, byA}, {&m_editLy1, arcs != 1}, {&m_editLy2, arcs != 2},
                 {&m_editR1, false}, {&m_editR2, false}};
    for (const auto& e : edits)
        if (e.edit->GetSafeHwnd() != nullptr) e.edit->SetReadOnly(e.result);
    const struct {
        int button;
        bool shown;
    } buttons[] = {{IDC_A1_BUTTON, byA},        {IDC_A2_BUTTON, byA},        {IDC_A3_BUTTON, byA},
                   {IDC_LS1_BUTTON, !byA},      {IDC_LS2_BUTTON, !byA},      {IDC_LS3_BUTTON, !byA},
                   {IDC_LY1_BUTTON, arcs == 1}, {IDC_LY2_BUTTON, arcs == 2}, {IDC_R1_BUTTON, true},
                   {IDC_R2_BUTTON, true},       {IDC_T1_BUTTON, true},       {IDC_T2_BUTTON, true}};
    for (const auto& b : buttons) {
        CWnd* button = GetDlgItem(b.button);
        if (button == nullptr) continue;
        button->ShowWindow(b.shown ? SW_SHOW : SW_HIDE);
        // Disabled as well as hidden, so that a hidden button cannot be worked from the keyboard.
        button->EnableWindow(b.shown);
    }
}

// The new choice has to reach m_calcMode before the rule is applied, or the edits would follow the
// old mode.
void CFiveUnitCurveDlg::OnSelchangeCalcMode() {
    UpdateData(TRUE);
    ApplyModeRule();
    m_modeList.SetFocus();
}

void CFiveUnitCurveDlg::OnStepSwitch() {
    UpdateData(TRUE);
    if (CWnd* list = GetDlgItem(IDC_STEP_LIST)) list->EnableWindow(m_step != FALSE);
}

// Checks the typed radii and settles the case of equal ones. It may rewrite the middle spiral's
// text, so DesignCurve calls it before reading any number.
bool CFiveUnitCurveDlg::ValidateRadii() {
    const struct {
        double R;
        CNumEdit* edit;
        const wchar_t* message;
    } radii[] = {{Num(m_R1), &m_editR1, L"R1无效"}, {Num(m_R2), &m_editR2, L"R2无效"}};
    // The first bad radius is reported, gets the focus and ends the check.
    for (const auto& r : radii) {
        if (!HhQx::IsInfinite(r.R) && r.R >= kLeast) continue;
        ::MessageBox(GetSafeHwnd(), r.message, kCaption, MB_OK | MB_ICONERROR);
        r.edit->SetFocus();
        return false;
    }
    if (std::fabs(Num(m_R1) - Num(m_R2)) > kLeast) return true;
    // One radius: no spiral can join the two arcs.
    const bool byA = CalcModeIndex() < kLsEqual;
    CString& middle = byA ? m_A2 : m_Ls2;
    // A middle spiral that is already zero needs no question.
    if (Num(middle) < kLeast) return true;
    const wchar_t* question = byA ? L"R1与R2相同, 第二段缓和曲线参数无效, 是否继续?"
                                  : L"R1与R2相同, 第二段缓和曲线长度无效, 是否继续?";
    if (::MessageBox(GetSafeHwnd(), question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    // The user agreed to drop the middle spiral: its given value becomes 0 in both the member and
    // the edit, and the design that follows leaves the unit out.
    middle = L"0";
    UpdateData(FALSE);
    return true;
}

// Computes the curve from the typed values, checks it against the traverse and replaces the drawn
// one. The members must be up to date with the edits. All the work is on a copy, so a refusal on
// the way leaves m_curve and the drawing unchanged.
bool CFiveUnitCurveDlg::DesignCurve() {
    if (!ValidateRadii()) return false;
    HhQx::CQxData copy = m_curve;
    if (!copy.CalcJd()) {
        KV::MsgOk(GetSafeHwnd(), L"计算交点失败!");
        return false;
    }
    const double R1 = Num(m_R1), R2 = Num(m_R2);
    double Ly1 = Num(m_Ly1), Ly2 = Num(m_Ly2);
    double Ls1 = Num(m_Ls1), Ls2 = Num(m_Ls2), Ls3 = Num(m_Ls3);
    double A1 = Num(m_A1), A2 = Num(m_A2), A3 = Num(m_A3);
    const int mode = CalcModeIndex();
    // One of A and Ls is given and the other derived; the last argument tells which of them is
    // passed in. The spirals run from straight to R1, from R1 to R2 and from R2 to straight.
    if (mode < kLsEqual) {
        Ls1 = HhQx::GetSpiralPara(A1, HhQx::kInfiniteRadius, R1, HhQx::Parameter);
        Ls2 = HhQx::GetSpiralPara(A2, R1, R2, HhQx::Parameter);
        Ls3 = HhQx::GetSpiralPara(A3, R2, HhQx::kInfiniteRadius, HhQx::Parameter);
    } else {
        A1 = HhQx::GetSpiralPara(Ls1, HhQx::kInfiniteRadius, R1, HhQx::Length);
        // Between equal radii the curvature does not change, so a spiral there has no finite
        // parameter; 0 stands for no spiral.
        A2 = std::fabs(R1 - R2) <= kLeast ? 0 : HhQx::GetSpiralPara(Ls2, R1, R2, HhQx::Length);
        A3 = HhQx::GetSpiralPara(Ls3, R2, HhQx::kInfiniteRadius, HhQx::Length);
    }
    // A missing spiral turns nothing, and its zero parameter is kept out of the formula.
    auto turn = [](double A, double from, double to) {
        return A > 0 ? HhQx::GetSpiralTurnAng(A, from, to) : 0;
    };
    // What is left of the whole turn for the two arcs, once the spirals have taken their share.
    const double theta = copy.dTurnAng1 + copy.dTurnAng2 - turn(A1, HhQx::kInfiniteRadius, R1) -
                         turn(A2, R1, R2) - turn(A3, R2, HhQx::kInfiniteRadius);
    // The arcs must satisfy Ly1 / R1 + Ly2 / R2 = theta. With theta = 0.5, R1 = 100 and R2 = 150,
    // equal arcs are 0.5 / (0.01 + 0.00667) = 30 long; with Ly1 = 20 given, Ly2 is (0.5 - 0.2) *
    // 150 = 45.
    if (mode % 3 == 0)
        Ly1 = Ly2 = theta / (1 / R1 + 1 / R2);
    else if (mode % 3 == 1)
        Ly2 = (theta - Ly1 / R1) * R2;
    else
        Ly1 = (theta - Ly2 / R2) * R1;
    // Fails when the spirals, or the other arc, already use up the turn. Written as a negation so
    // that a NaN is refused too.
    if (!(Ly1 >= kLeast)) {
        KV::MsgOk(GetSafeHwnd(), L"前圆曲线计算错误,请重新输入已知参数设计!");
        return false;
    }
    if (!(Ly2 >= kLeast)) {
        KV::MsgOk(GetSafeHwnd(), L"后圆曲线计算错误,请重新输入已知参数设计!");
        return false;
    }

    // Lays out three to five units: both arcs are always there, while a spiral no longer than
    // kLeast is left out and the order numbers close up. Without the three spirals, for example,
    // the arcs alone remain.
    copy.m_qxdyArr.RemoveAll();
    int order = 1;
    HhQx::CQxdy element;
    if (Ls1 > kLeast)
        copy.m_qxdyArr.Add(element.SetValue(order++, 2, HhQx::kInfiniteRadius, R1, A1, HhQx::Parameter));
    copy.m_qxdyArr.Add(element.SetValue(order++, 1, R1, R1, Ly1, HhQx::Length));
    if (Ls2 > kLeast) copy.m_qxdyArr.Add(element.SetValue(order++, 2, R1, R2, A2, HhQx::Parameter));
    copy.m_qxdyArr.Add(element.SetValue(order++, 1, R2, R2, Ly2, HhQx::Length));
    if (Ls3 > kLeast)
        copy.m_qxdyArr.Add(element.SetValue(order++, 2, R2, HhQx::kInfiniteRadius, A3, HhQx::Parameter));
    // The last unit carries -2 instead of its number, whichever unit it turns out to be.
    copy.m_qxdyArr[copy.m_qxdyArr.GetSize() - 1].nIndex = -2;

    double T1 = 0, T2 = 0;
    if (!copy.CalcCurveT(T1, T2)) {
        ::MessageBox(GetSafeHwnd(), L"半径值不合理，请修改半径!", kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // The tangent limits are the distances from the intersection to the outer traverse points;
    // without four points there is nothing to compare and the check is skipped.
    if (m_curve.m_traversePts.length() >= 4) {
        const double far1 = copy.m_jd.distanceTo(m_curve.m_traversePts[0]);
        const double far2 = copy.m_jd.distanceTo(m_curve.m_traversePts[3]);
        CString values;
        if (IsSwitchback()) {
            // The switchback's tangents reach at least the far ends.
            if (T1 > 0 && T2 > 0) {
                // With far1 = 80 a tangent of 79.9995 passes, being short by less than kLeast, and
                // one of 79.99 is refused. A negative T1 or T2 skips both tests.
                if (far1 - T1 >= kLeast) {
                    values.Format(L"T1=%.3f,Tmin1=%.3f", T1, far1);
                    KV::MsgOk(GetSafeHwnd(),
                              values +
                                  L"\n切线1长度小于允许的最小长度,请减小R1,或减小Ls1,或增大R2,或增大Ls3!");
                    return false;
                }
                if (far2 - T2 >= kLeast) {
                    values.Format(L"T2=%.3f,Tmin2=%.3f", T2, far2);
                    KV::MsgOk(GetSafeHwnd(),
                              values +
                                  L"\n切线2长度小于允许的最小长度,请增大R1,或增大Ls1,或减小R2,或减小Ls3!");
                    return false;
                }
            }
        } else {
            // The bound counts as within, the two lengths compared within
            // the relative tolerance of their size.
            if (T1 - far1 > kLeast + ge::kRelTol * far1) {
                values.Format(L"T1=%.3f,Tmax1=%.3f", T1, far1);
                KV::MsgOk(GetSafeHwnd(), values + L"\n切线1长度超出允许的最大长度,请减小R或Ls!");
                return false;
            }
            if (T2 - far2 > kLeast + ge::kRelTol * far2) {
                values.Format(L"T2=%.3f,Tmax2=%.3f", T2, far2);
                KV::MsgOk(GetSafeHwnd(), values + L"\n切线2长度超出允许的最大长度,请减小R或Ls!");
                return false;
            }
        }
    }

    // The window is shown again before the result is looked at, so a failed replacement does not
    // leave it hidden.
    ShowWindow(SW_HIDE);
    const bool replaced = ReplaceDrawnCurve(copy);
    ShowWindow(SW_SHOW);
    if (!replaced) return false;
    // The data window may not exist or may have been closed, so both the pointer and its handle
    // are checked.
    if (CShowCurveDataDlg* data = CurveDataWindow(); data != nullptr && data->GetSafeHwnd() != nullptr)
        data->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Erases the straight lines that the new switchback no longer needs. It runs when m_curve is
// already the new curve, while the lines are looked up through the old one they were joined to.
void CFiveUnitCurveDlg::DropLinesBehindEnds(const HhQx::CQxData& old) {
    if (m_curve.m_traversePts.length() < 4) return;
    // CalcEndPt comes before m_ept is read below; its angle can exceed a full turn and is brought
    // back to [0, 2π).
    const double endDir = KV::MakeAngleIn2PI(std::fmod(m_curve.CalcEndPt(), kTwoPi));
    AcDbObjectId before, after;
    HhqxGlobe::SearchLineConnectQX(old, before, after);
    // The first line stays only if the way from the new start to the first traverse point runs
    // along dAng0. If no line joined the old curve, the picked line is taken instead, provided the
    // pick was of lines.
    if (!DL::IsSameDirect(m_curve.dAng0, DirectionOf(m_curve.m_spt, m_curve.m_traversePts[0]))) {
        if (before.isValid())
            KV::Erase(before);
        else if (m_pick == SEL_LINE)
            EraseEntity(m_line1);
    }
    if (!DL::IsSameDirect(endDir, DirectionOf(m_curve.m_ept, m_curve.m_traversePts[3]))) {
        if (after.isValid())
            KV::Erase(after);
        else if (m_pick == SEL_LINE)
            EraseEntity(m_line2);
    }
}

// Fits the traverse points to a switchback whose tangents came out negative. Directions are judged
// against the old curve's traverse, and the points changed are those of m_curve.
void CFiveUnitCurveDlg::FollowEnds(const HhQx::CQxData& old, double T1, double T2) {
    AcGePoint3dArray& P = m_curve.m_traversePts;
    if (P.length() < 4 || old.m_traversePts.length() < 4) return;
    const double d0 = old.dAng0;
    // The end is computed on a copy, so that m_curve keeps its own state.
    HhQx::CQxData ends(m_curve);
    const double endDir = KV::MakeAngleIn2PI(std::fmod(ends.CalcEndPt(), kTwoPi));
    const AcGePoint3d start = m_curve.m_spt, end = ends.m_ept, ip = m_curve.m_jd;
    // Besides a far point on the wrong side, a side shrunk to nothing is replaced, since two
    // coinciding points give no direction.
    if (T1 < 0 && (!DL::IsSameDirect(d0, DirectionOf(start, old.m_traversePts[0])) ||
                   P[0].distanceTo(P[1]) <= kLeast)) {
        P[0] = start;
        P[1] = ip;
    }
    if (T2 < 0 && (!DL::IsSameDirect(endDir, DirectionOf(end, old.m_traversePts[3])) ||
                   P[2].distanceTo(P[3]) <= kLeast)) {
        P[2] = ip;
        P[3] = end;
    }
    // Keeps both sides ordered along the route, P[0] to P[1] in the start direction and P[2] to
    // P[3] in the end direction, whatever the steps before did to them.
    if (!DL::IsSameDirect(d0, DirectionOf(P[0], P[1]))) std::swap(P[0], P[1]);
    if (!DL::IsSameDirect(endDir, DirectionOf(P[2], P[3]))) std::swap(P[2], P[3]);
}

// Swaps the drawn curve for the given one and refreshes lines, road and texts. Both DesignCurve
// and an accepted drag end here; dragType names the value dragged, so that its text is renewed as
// well. False means that the new curve could not be computed or drawn.
bool CFiveUnitCurveDlg::ReplaceDrawnCurve(HhQx::CQxData curve, int dragType) {
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) return false;
    // The start lies one tangent away from the intersection: behind it, or ahead of it for kind
    // 14. With the intersection at x = 100, direction 0 and T1 = 30, that is 70 or 130.
    const AcGeVector3d along(std::cos(curve.dAng0), std::sin(curve.dAng0), 0);
    curve.m_spt = curve.nQxType == 14 ? curve.m_jd + along * T1 : curve.m_jd - along * T1;
    // The new curve is drawn and tagged before the old one goes, so that a
    // failure leaves the drawing as it was.
    if (!DrawAndTag(curve)) return false;
    // Kept because the switchback steps below need the former curve after m_curve is overwritten.
    // EraseOldCurve has to run while m_curve is still that curve.
    const HhQx::CQxData old = m_curve;
    EraseOldCurve();
    m_curve = curve;
    // The order matters for a switchback: unneeded lines go before the new curve is connected to
    // the axis, and the traverse points follow afterwards, before the road update uses the curve.
    if (IsSwitchback()) DropLinesBehindEnds(old);
    ConnectCurveToAxisLines(m_curve, m_pick);
    if (IsSwitchback()) FollowEnds(old, T1, T2);
    UpdateRoadAfterCurve(m_curve, m_pick, m_line1, m_arc, m_line2);

    // The texts need five units at fixed places, but the drawn curve may lack spirals. The filling
    // is done on a copy so that m_curve keeps just its real units. If it fails, the texts stay as
    // they are, yet the result is true because the curve is already replaced.
    HhQx::CQxData five(m_curve);
    if (!HhQx::Fill5UnitCurveSperialData(five) || five.m_qxdyArr.GetSize() != 5) return true;
    const auto& e = five.m_qxdyArr;
    const int mode = CalcModeIndex();
    // Dragging T1 or T2 can alter any parameter, so all the texts are renewed.
    const bool byA = mode < kLsEqual, all = dragType == 0 || dragType == 1;
    const struct {
        CString* text;
        double value;
        bool result;
        int dragType;
    } texts[] = {
        {&m_A1, e[0].A, !byA, 5},   {&m_Ls1, e[0].L, byA, 2},
        {&m_R1, e[1].R1, false, 6}, {&m_Ly1, e[1].L, mode % 3 != 1, 11},
        {&m_A2, e[2].A, !byA, 7},   {&m_Ls2, e[2].L, byA, 3},
        {&m_R2, e[3].R1, false, 8}, {&m_Ly2, e[3].L, mode % 3 != 2, 12},
        {&m_A3, e[4].A, !byA, 9},   {&m_Ls3, e[4].L, byA, 4},
    };
    // Typed values keep the user's text unless they were dragged. In mode 0, dragging R1 (6)
    // rewrites R1, the three Ls and both Ly, while A1 to A3 and R2 stay as typed.
    for (const auto& t : texts)
        if (t.result || all || t.dragType == dragType) *t.text = CurveValueText(t.value);
    m_T1 = CurveValueText(T1);
    m_T2 = CurveValueText(T2);
    m_curve.DrawArrow(true);
    m_designed = true;
    UpdateData(FALSE);
    return true;
}

void CFiveUnitCurveDlg::WriteBackTexts() {
    // The replacement here writes its own texts.
}

// With the live check on, runs the standards check and puts its report in the data window;
// otherwise it leaves the window alone.
void CFiveUnitCurveDlg::ShowCheckReport() {
    if (!m_liveCheck) return;
    const CString report = RunStandardsCheck();
    if (CShowCurveDataDlg* data = CurveDataWindow(); data != nullptr && data->GetSafeHwnd() != nullptr)
        data->ShowQxdyData(m_curve, HhQx::CQxData(), report);
}

// Does not call the base class, so the dialog stays open and the user can design again with other
// values.
void CFiveUnitCurveDlg::OnOK() {
    UpdateData(TRUE);
    if (DesignCurve()) ShowCheckReport();
}

// The typed values are designed first, so the drag starts from a curve that agrees with the edits;
// if that fails there is no drag.
void CFiveUnitCurveDlg::OnDragButton(int dragType) {
    UpdateData(TRUE);
    if (DesignCurve()) DragParameter(dragType);
}

// Runs the interactive drag of one value and takes over its result. It returns true even if the
// user cancels.
bool CFiveUnitCurveDlg::DragParameter(int dragType) {
    const int mode = CalcModeIndex();
    const int para = mode < kLsEqual ? HhQx::Parameter : HhQx::Length;
    // T1 and T2 have drag modes of their own; for the rest the mode tells how the arcs are
    // settled. In mode 4, dragging R2 (8) gives Length and drag mode 9.
    const int dragMode = dragType == 0 ? 7 : dragType == 1 ? 8 : mode % 3 == 0 ? 11 : mode % 3 == 1 ? 9 : 10;
    // Indexed by dragType, so the order is fixed by the codes that the buttons pass. Code 10 has
    // no text and starts from 0, as does a code outside the table.
    CString* const texts[] = {&m_T1, &m_T2, &m_Ls1, &m_Ls2,  &m_Ls3, &m_A1, &m_R1,
                              &m_A2, &m_R2, &m_A3,  nullptr, &m_Ly1, &m_Ly2};
    const double value = dragType >= 0 && dragType < 13 && texts[dragType] ? Num(*texts[dragType]) : 0;
    // The drag changes a copy, so cancelling needs no undoing of m_curve.
    HhQx::CQxData curve = m_curve;
    BeginEditorCommand();
    const bool accepted = RunJig(curve, value, dragType, para, dragMode, DragStep());
    CompleteEditorCommand();
    if (accepted)
        ReplaceDrawnCurve(curve, dragType);
    else
        KV::FlushAcadGraphicsQueue();
    // First clears the old report by passing an empty one; ShowCheckReport then fills in a new one
    // if the live check is on.
    if (CShowCurveDataDlg* data = CurveDataWindow(); data != nullptr && data->GetSafeHwnd() != nullptr)
        data->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    ShowCheckReport();
    return true;
}

// Wraps the dialog in the common runner, with a table that ties each edit id to the member holding
// its text. A parameter added to the dialog needs an entry here too for the runner to reach it.
std::unique_ptr<CurveUnitDialog> CreateFiveUnitCurveDialog(CWnd* parent) {
    using D = CFiveUnitCurveDlg;
    return std::make_unique<UnitDialogRunner<D>>(parent, UnitDialogRunner<D>::Texts{{D::IDC_A1, &D::m_A1},
                                                                                    {D::IDC_A2, &D::m_A2},
                                                                                    {D::IDC_A3, &D::m_A3},
                                                                                    {D::IDC_LS1, &D::m_Ls1},
                                                                                    {D::IDC_LS2, &D::m_Ls2},
                                                                                    {D::IDC_LS3, &D::m_Ls3},
                                                                                    {D::IDC_R1, &D::m_R1},
                                                                                    {D::IDC_R2, &D::m_R2},
                                                                                    {D::IDC_LY1, &D::m_Ly1},
                                                                                    {D::IDC_LY2, &D::m_Ly2},
                                                                                    {D::IDC_T1, &D::m_T1},
                                                                                    {D::IDC_T2, &D::m_T2}});
}
