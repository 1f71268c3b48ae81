// The C- and S-shaped spiral pairs between two circles apart.
#include "routeplan/curves/yyscdlg.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/message.h"
#include "drafting/settings.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/planegeom.h"
#include "ui/dialog.h"

#include <cmath>

namespace {

// Used for a typed value of 0 or less, a solver that finds no length, and a solved pair that does
// not close.
const wchar_t* const kBadInput = L"输入的参数不合适，不能配置缓和曲线!";
// The S pair's words for a ratio of 0 or less.
const wchar_t* const kBadRatioS = L"输入的参数不合适,不能配置缓和曲线!";
// Start values of the length solvers.
constexpr double kStartC = 1;
constexpr double kStartS = 0.001;
// How closely the solved pair must bring the circles' centres to their
// distance.
constexpr double kClosureTol = 0.001;

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;

using D = CCirclePairSpiralDlg;

// Both dialogs share this layout and its ids; only the id and caption differ. The three mode
// buttons must stay together in the order ratio, Ls1, Ls2, because their position becomes m_mode.
// WS_GROUP on the ratio box ends their group, and the direction buttons start another.
platform::DialogTemplate PairTemplate(UINT id, const wchar_t* caption) {
    return {.id = id,
            .caption = caption,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            .rect = {0, 0, 240, 170},
            .fontName = L"MS Shell Dlg",
            .fontSize = 9,
            .controls = {
                {0xFFFF, L"Static", L"R1", kLabel, {7, 9, 15, 8}},
                {D::IDC_R1, L"Edit", L"", kEdit | ES_READONLY, {25, 7, 80, 12}},
                {0xFFFF, L"Static", L"R2", kLabel, {120, 9, 15, 8}},
                {D::IDC_R2, L"Edit", L"", kEdit | ES_READONLY, {138, 7, 80, 12}},
                {0xFFFF, L"Static", L"x1", kLabel, {7, 27, 15, 8}},
                {D::IDC_X1, L"Edit", L"", kEdit | ES_READONLY, {25, 25, 80, 12}},
                {0xFFFF, L"Static", L"y1", kLabel, {120, 27, 15, 8}},
                {D::IDC_Y1, L"Edit", L"", kEdit | ES_READONLY, {138, 25, 80, 12}},
                {0xFFFF, L"Static", L"x2", kLabel, {7, 45, 15, 8}},
                {D::IDC_X2, L"Edit", L"", kEdit | ES_READONLY, {25, 43, 80, 12}},
                {0xFFFF, L"Static", L"y2", kLabel, {120, 45, 15, 8}},
                {D::IDC_Y2, L"Edit", L"", kEdit | ES_READONLY, {138, 43, 80, 12}},
                {D::IDC_BY_RATIO, L"Button", L"定(Ls1/Ls2)", kRadio | WS_GROUP, {7, 63, 60, 10}},
                {D::IDC_BY_LS1, L"Button", L"定Ls1", kRadio, {7, 79, 60, 10}},
                {D::IDC_BY_LS2, L"Button", L"定Ls2", kRadio, {7, 95, 60, 10}},
                {D::IDC_RATIO, L"Edit", L"", kEdit | WS_GROUP, {70, 62, 60, 12}},
                {D::IDC_LS1, L"Edit", L"", kEdit, {70, 78, 60, 12}},
                {D::IDC_LS2, L"Edit", L"", kEdit, {70, 94, 60, 12}},
                {D::IDC_CLOCKWISE, L"Button", L"顺时针", kRadio | WS_GROUP, {145, 63, 50, 10}},
                {D::IDC_ANTICLOCKWISE, L"Button", L"逆时针", kRadio, {145, 79, 50, 10}},
                {0xFFFF, L"Static", L"A1:", kLabel, {7, 115, 15, 8}},
                {D::IDC_A1, L"Static", L"", kLabel, {25, 115, 60, 8}},
                {0xFFFF, L"Static", L"A2:", kLabel, {90, 115, 15, 8}},
                {D::IDC_A2, L"Static", L"", kLabel, {108, 115, 60, 8}},
                {0xFFFF, L"Static", L"Ls:", kLabel, {170, 115, 15, 8}},
                {D::IDC_LS, L"Static", L"", kLabel, {188, 115, 50, 8}},
                {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {60, 148, 50, 14}},
                {IDCANCEL, L"Button", L"退出", kButton, {130, 148, 50, 14}},
            }};
}

const platform::ResourceRegistration kResources({
    .dialogs = {PairTemplate(CYYCDlg::IDD, L"曲线法设计圆圆C型缓和曲线"),
                PairTemplate(CYYSCDlg::IDD, L"曲线法设计圆圆S型缓和曲线")},
});

// The long tangent, tangent offset q and shift p of a spiral from its
// straight end.
struct SpiralShape {
    double TL = 0, q = 0, p = 0;
    // The spiral must be set up with its straight end first: CalcCurve gives the start tangent
    // before the end tangent, and only then is the first of them the long one.
    explicit SpiralShape(const HhQx::CQxdy& spiral) {
        double a = 0, chord = 0, TK = 0;
        spiral.CalcCurve(a, chord, TL, TK, q, p);
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CCirclePairSpiralDlg, CCircleSpiralDlg)
ON_BN_CLICKED(CCirclePairSpiralDlg::IDC_BY_RATIO, &CCirclePairSpiralDlg::OnByRatio)
ON_BN_CLICKED(CCirclePairSpiralDlg::IDC_BY_LS1, &CCirclePairSpiralDlg::OnByLs1)
ON_BN_CLICKED(CCirclePairSpiralDlg::IDC_BY_LS2, &CCirclePairSpiralDlg::OnByLs2)
END_MESSAGE_MAP()

CCirclePairSpiralDlg::CCirclePairSpiralDlg(UINT templateId, CWnd* parent, bool sShape)
    : CCircleSpiralDlg(templateId, parent), m_sShape(sShape) {
    // FillPickedTexts must supply a text for each id registered here.
    for (int id : {IDC_R1, IDC_R2, IDC_X1, IDC_Y1, IDC_X2, IDC_Y2})
        AddPickedBox(id);
}

CCirclePairSpiralDlg::~CCirclePairSpiralDlg() = default;

// The C and S dialogs differ in their template and in this flag, which Design reads wherever the
// two shapes part.
CYYCDlg::CYYCDlg(CWnd* parent) : CCirclePairSpiralDlg(IDD, parent, false) {}
CYYCDlg::~CYYCDlg() = default;

CYYSCDlg::CYYSCDlg(CWnd* parent) : CCirclePairSpiralDlg(IDD, parent, true) {}
CYYSCDlg::~CYYSCDlg() = default;

void CCirclePairSpiralDlg::FillPickedTexts() {
    m_texts[IDC_R1] = Fixed(L"%.5f", m_R1), m_texts[IDC_R2] = Fixed(L"%.5f", m_R2);
    m_texts[IDC_X1] = Fixed(L"%.5f", m_centre1.x), m_texts[IDC_Y1] = Fixed(L"%.5f", m_centre1.y);
    m_texts[IDC_X2] = Fixed(L"%.5f", m_centre2.x), m_texts[IDC_Y2] = Fixed(L"%.5f", m_centre2.y);
}

// The first exchange also attaches the three edit objects to their windows, so EnableModeEdits and
// Refuse can work only after it.
void CCirclePairSpiralDlg::DoDataExchange(CDataExchange* dx) {
    CCircleSpiralDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_RATIO, m_editRatio);
    DDX_Control(dx, IDC_LS1, m_editLs1);
    DDX_Control(dx, IDC_LS2, m_editLs2);
    DDX_Radio(dx, IDC_BY_RATIO, m_mode);
    DDX_Text(dx, IDC_RATIO, m_ratio);
    DDX_Text(dx, IDC_LS1, m_Ls1);
    DDX_Text(dx, IDC_LS2, m_Ls2);
    DDX_Text(dx, IDC_A1, m_A1);
    DDX_Text(dx, IDC_A2, m_A2);
    DDX_Text(dx, IDC_LS, m_LsSum);
}

BOOL CCirclePairSpiralDlg::OnInitDialog() {
    // Mode and ratio are set before the base initialisation so that its first exchange shows them.
    // EnableModeEdits has to follow, since it needs the attached edits.
    m_mode = 0;
    m_ratio = L"1";
    CCircleSpiralDlg::OnInitDialog();
    EnableModeEdits();
    return TRUE;
}

void CCirclePairSpiralDlg::SetMode(int mode) {
    // Saves what has been typed before the boxes are rewritten below. It also reloads m_mode from
    // the buttons, so the new mode is assigned after it.
    UpdateData(TRUE);
    m_mode = mode;
    EnableModeEdits();
    UpdateData(FALSE);
}

// Only the box of the fixed quantity is open for typing; Design fills the other two with results.
void CCirclePairSpiralDlg::EnableModeEdits() {
    m_editRatio.EnableWindow(m_mode == 0);
    m_editLs1.EnableWindow(m_mode == 1);
    m_editLs2.EnableWindow(m_mode == 2);
}

// Shows the current texts, reports, then selects the whole entry of the active mode so that typing
// replaces it. The false result lets Design return this call directly.
bool CCirclePairSpiralDlg::Refuse(const wchar_t* message) {
    UpdateData(FALSE);
    KV::MsgOk(GetSafeHwnd(), message);
    CNumEdit& edit = m_mode == 0 ? m_editRatio : m_mode == 1 ? m_editLs1 : m_editLs2;
    edit.SetFocus();
    edit.SetSel(0, -1);
    return false;
}

// Reads the one fixed quantity, solves for the missing length, checks that the pair fits the
// circles, and only then updates the results and replaces the drawing. Spirals are computed
// outward from their common point, but recorded as one route from circle 1 to circle 2.
bool CCirclePairSpiralDlg::Design() {
    m_curve.nQxType = m_sShape ? 7 : 8;
    const double R1 = m_R1, R2 = m_R2;
    double D = std::hypot(m_centre2.x - m_centre1.x, m_centre2.y - m_centre1.y);
    // Blanked early so that a refusal, which refreshes the dialog, does not leave old parameters
    // on show.
    m_A1.Empty();
    m_A2.Empty();
    if (!m_sShape) m_LsSum.Empty();
    // DDX_Radio yields -1 when no button is checked. The mode is used below as an offset, so it
    // must be 0, 1 or 2.
    if (m_mode < 0 || m_mode > 2) m_mode = 0;

    double fixed = 0;
    ui::ReadTypedNumber(m_mode == 0 ? m_ratio : m_mode == 1 ? m_Ls1 : m_Ls2, fixed);
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(fixed > 0)) return Refuse(m_sShape && m_mode == 0 ? kBadRatioS : kBadInput);
    // The mode is added to the shape's base value, so the enumerators for ratio, Ls1 and Ls2 must
    // follow each other in that order. S with Ls2 fixed gives eFUN7 + 2.
    const auto which =
        static_cast<HhqxGlobe::eFUN>((m_sShape ? HhqxGlobe::eFUN7 : HhqxGlobe::eFUN8) + m_mode);
    double sought = 0, given = fixed;
    const double solved = HhqxGlobe::aitjin(which, kSpiralSolveTol, kSpiralSolveSteps, sought, given, D, R1,
                                            R2, 1, m_sShape ? kStartS : kStartC);
    if (!(solved > 0)) return Refuse(kBadInput);
    // With a fixed ratio the solver returns L2: ratio 1.5 and solved 40 give L1 = 60 and L2 = 40.
    // In the other modes it returns whichever length was not typed.
    const double L1 = m_mode == 0 ? fixed * solved : m_mode == 1 ? fixed : solved;
    const double L2 = m_mode == 0 ? solved : m_mode == 1 ? solved : fixed;
    // From A² = L·R: a length of 60 on a radius of 240 gives A = 120.
    const double A1 = std::sqrt(L1 * R1), A2 = std::sqrt(L2 * R2);

    // Spiral 1 runs from the common point to circle 1, spiral 2 from there
    // to circle 2 the other way; S by their parameters, C by their lengths.
    HhQx::CQxdy spiral1, spiral2;
    const HhQx::CurvePara para = m_sShape ? HhQx::Parameter : HhQx::Length;
    spiral1.SetValue(-1, 2, kSpiralStraightRadius, R1, m_sShape ? A1 : L1, para);
    spiral2.SetValue(-1, 2, kSpiralStraightRadius, R2, m_sShape ? A2 : L2, para);
    const SpiralShape shape1(spiral1), shape2(spiral2);
    // The centres in the frame of the common point; the pair must close on
    // the distance of the circles.
    const double y1 = shape1.p + R1;
    // An S pair has its centres on opposite sides of the common tangent, a C pair on the same
    // side. With y1 = 101 and shape2.p + R2 = 80.5, the offset across the tangent is 181.5 for S
    // and 20.5 for C.
    const double y2 = m_sShape ? -(shape2.p + R2) : shape2.p + R2;
    // The spirals leave the common point in opposite directions, so their q values add up along
    // the tangent. A positive solver result alone is not enough; the pair must also reproduce D.
    if (!(L1 > 0 && L2 > 0) || std::fabs(std::hypot(shape1.q + shape2.q, y1 - y2) - D) > kClosureTol)
        return Refuse(kBadInput);

    m_A1 = Fixed(L"%.5f", A1);
    m_A2 = Fixed(L"%.5f", A2);
    m_LsSum = Fixed(L"%.5f", L1 + L2);
    // The typed quantity keeps the user's own text; only the two derived ones are rewritten,
    // rounded to five decimals.
    if (m_mode != 1) m_Ls1 = Fixed(L"%.5f", L1);
    if (m_mode != 2) m_Ls2 = Fixed(L"%.5f", L2);
    if (m_mode != 0) m_ratio = Fixed(L"%.5f", L1 / L2);
    UpdateData(FALSE);

    EraseDesign();
    const double world1[3] = {m_centre1.x, m_centre1.y, 0}, world2[3] = {m_centre2.x, m_centre2.y, 0};
    double origin[3] = {0, 0, 0}, theta = 0, across = 0;
    // The frame's x axis points from the common point towards circle 1, which puts centre 2 at -q.
    // That is against the direction of travel, hence the negated direction.
    HhqxGlobe::CalZbGx(shape1.q, -shape2.q, y1, y2, world1, world2, !m_direction, origin, theta, across);
    const AcGePoint3d P0(origin[0], origin[1], 0);
    // Turn sides from the common point outward, and of the records as
    // travelled from circle 1 to circle 2.
    const int out = m_direction ? 1 : -1;
    // Seen outward from the common point, the S spirals turn the same way and the C spirals
    // opposite ways. Reversing spiral 1 for its record flips its sign: with m_direction true, S
    // records turn -1 then 1, C records -1 and -1.
    const int turn1 = out, turn2 = m_sShape ? out : -out;
    const int record1Turn = -turn1, record2Turn = turn2;
    const double phi1 = spiral1.CalcEndPt(P0, theta, turn1);
    const AcGePoint3d E1 = spiral1.ept;
    const double gamma = KV::MakeAngleIn2PI(theta + ge::kPi);
    spiral2.CalcEndPt(P0, gamma, turn2);
    const AcGePoint3d E2 = spiral2.ept;

    // Spiral 1 again, but from circle 1 to the straight end, as its record is travelled. CalcEndPt
    // was run on the outward spiral, so the end points are set here by hand, exchanged.
    HhQx::CQxdy back;
    back.SetValue(-1, 2, R1, kSpiralStraightRadius, m_sShape ? A1 : L1, para);
    back.spt = E1;
    back.ept = P0;
    // The end tangents of each spiral meet on the common tangent, one long tangent away from P0.
    const AcGePoint3d I1 = P0 + ge::directionAt(theta) * shape1.TL,
                      I2 = P0 + ge::directionAt(gamma) * shape2.TL;

    HhQx::CQxData record1;
    record1.nJdType = 1;
    record1.nQxType = m_curve.nQxType;
    record1.k = record1Turn;
    record1.m_spt = E1;
    record1.m_ept = P0;
    // phi1 is the outward tangent at circle 1; the record sets out from there the other way, hence
    // the half turn.
    record1.dAng0 = KV::MakeAngleIn2PI(phi1 + ge::kPi);
    record1.m_qxdyArr.Add(back);
    // The traverse takes two inner points, and here both fall on the tangent intersection, so I1
    // is entered twice.
    for (const AcGePoint3d& point : {E1, I1, I1, P0})
        record1.m_traversePts.append(point);

    HhQx::CQxData record2;
    record2.nJdType = 1;
    record2.nQxType = m_curve.nQxType;
    record2.k = record2Turn;
    record2.m_spt = P0;
    record2.m_ept = E2;
    // This spiral is already travelled outward, so its start angle and turn need no reversal.
    record2.dAng0 = gamma;
    record2.m_qxdyArr.Add(spiral2);
    for (const AcGePoint3d& point : {P0, I2, I2, E2})
        record2.m_traversePts.append(point);

    // The pair is drawn as two separate objects, each with its own id.
    m_spiral1Id = DrawAndTag(record1);
    m_spiral2Id = DrawAndTag(record2);
    return true;
}
