// The spiral from a line to a circle.
#include "routeplan/curves/zhdlg.h"

#include "roadcore/curves/curveformulas.h"

#include "drafting/cadvar.h"
#include "drafting/settings.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

// A solved length below this is no spiral (the solver gives 0 when it does
// not converge).
constexpr double kShortestSpiral = 0.001;
// Shown when no spiral fits: it says the distance between line and circle is unsuitable and asks
// the user to change it.
const wchar_t* const kBadDistance = L"直线与圆距离不合适,无法配置缓和曲线,请调整直线与圆之间的距离!";

using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kRadio;
// Read-only, so the picked coordinates and the radius can be seen and copied but not typed over.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kLabel = kChild | SS_LEFT;

using D = CZHDlg;

// A namespace-scope object, so the template is registered during static initialization, before a
// dialog is built from IDD. The labels share the id 0xFFFF because no code looks them up. WS_GROUP
// on the first radio button starts the group that holds both directions.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"曲线法设计直圆缓和曲线",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 230, 150},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {0xFFFF, L"Static", L"X1", kLabel, {7, 9, 15, 8}},
                          {D::IDC_X1, L"Edit", L"", kEdit, {25, 7, 80, 12}},
                          {0xFFFF, L"Static", L"Y1", kLabel, {115, 9, 15, 8}},
                          {D::IDC_Y1, L"Edit", L"", kEdit, {133, 7, 80, 12}},
                          {0xFFFF, L"Static", L"X2", kLabel, {7, 27, 15, 8}},
                          {D::IDC_X2, L"Edit", L"", kEdit, {25, 25, 80, 12}},
                          {0xFFFF, L"Static", L"Y2", kLabel, {115, 27, 15, 8}},
                          {D::IDC_Y2, L"Edit", L"", kEdit, {133, 25, 80, 12}},
                          {0xFFFF, L"Static", L"R", kLabel, {7, 45, 15, 8}},
                          {D::IDC_R, L"Edit", L"", kEdit, {25, 43, 80, 12}},
                          {0xFFFF, L"Static", L"Xc", kLabel, {7, 63, 15, 8}},
                          {D::IDC_XC, L"Edit", L"", kEdit, {25, 61, 80, 12}},
                          {0xFFFF, L"Static", L"Yc", kLabel, {115, 63, 15, 8}},
                          {D::IDC_YC, L"Edit", L"", kEdit, {133, 61, 80, 12}},
                          {D::IDC_CLOCKWISE, L"Button", L"顺时针", kRadio | WS_GROUP, {25, 81, 50, 10}},
                          {D::IDC_ANTICLOCKWISE, L"Button", L"逆时针", kRadio, {85, 81, 50, 10}},
                          {0xFFFF, L"Static", L"A", kLabel, {7, 99, 15, 8}},
                          {D::IDC_A, L"Static", L"", kLabel, {25, 99, 80, 8}},
                          {0xFFFF, L"Static", L"Ls", kLabel, {115, 99, 15, 8}},
                          {D::IDC_LS, L"Static", L"", kLabel, {133, 99, 80, 8}},
                          {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {55, 128, 50, 14}},
                          {IDCANCEL, L"Button", L"退出", kButton, {125, 128, 50, 14}},
                      }}},
        });

} // namespace

CZHDlg::CZHDlg(CWnd* parent) : CCircleSpiralDlg(IDD, parent) {
    for (int id : {IDC_R, IDC_X1, IDC_Y1, IDC_X2, IDC_Y2, IDC_XC, IDC_YC})
        AddPickedBox(id);
}

CZHDlg::~CZHDlg() = default;

// Writes the picked geometry into m_texts under the control ids that the constructor registered. A
// box added there needs its text here too.
void CZHDlg::FillPickedTexts() {
    m_texts[IDC_R] = Fixed(L"%.5f", m_R1);
    m_texts[IDC_X1] = Fixed(L"%.5f", m_lineStart.x), m_texts[IDC_Y1] = Fixed(L"%.5f", m_lineStart.y);
    m_texts[IDC_X2] = Fixed(L"%.5f", m_lineEnd.x), m_texts[IDC_Y2] = Fixed(L"%.5f", m_lineEnd.y);
    m_texts[IDC_XC] = Fixed(L"%.5f", m_centre1.x), m_texts[IDC_YC] = Fixed(L"%.5f", m_centre1.y);
}

void CZHDlg::DoDataExchange(CDataExchange* dx) {
    CCircleSpiralDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_A, m_A);
    DDX_Text(dx, IDC_LS, m_Ls);
}

// Solves the spiral length, then places the spiral from the foot of the perpendicular. Until the
// length is accepted nothing in the drawing is touched, so a failed solve leaves the earlier
// design standing.
bool CZHDlg::Design() {
    m_curve.nQxType = 6;
    const double R = m_R1;
    const double C[3] = {m_centre1.x, m_centre1.y, 0};
    const double P1[3] = {m_lineStart.x, m_lineStart.y, 0}, P2[3] = {m_lineEnd.x, m_lineEnd.y, 0};
    double foot[3] = {0, 0, 0};
    // Stays 0 when the radius is not positive or the line has no length, so both cases end in the
    // message below.
    double Ls = 0;
    // Qtyd is true for a line without length.
    if (R > 0 && !KV::Qtyd(C, P1, P2, foot)) {
        // A spiral shifts the circle away from its tangent line, so d must be slightly more than
        // R. With R 500 and Ls 80 the shift is about 80²/(24·500) = 0.53.
        const double d = std::hypot(C[0] - foot[0], C[1] - foot[1]);
        double unused1 = 0, unused2 = 0;
        Ls = HhqxGlobe::aitjin(HhqxGlobe::eFUN5, kSpiralSolveTol, kSpiralSolveSteps, Ls, unused1, unused2, R,
                               d, 1, 1.0);
    }
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(Ls >= kShortestSpiral)) {
        KV::ShowMessage(kBadDistance, L"!");
        return false;
    }
    // A² = R·Ls: R 500 and Ls 80 give 200.00000.
    m_A = Fixed(L"%.5f", std::sqrt(R * Ls));
    m_Ls = Fixed(L"%.5f", Ls);
    UpdateData(FALSE);

    const AcGePoint3d F(foot[0], foot[1], 0);
    const int s = m_direction ? -1 : 1;
    // The heading at the foot is the radius direction turned a quarter circle, so it follows from
    // the chosen turn and not from the order of the line's ends. With the centre due north of the
    // line and s = -1, the foot lies at 3π/2 and the heading is east.
    const double u = KV::MakeAngleIn2PI(ge::angleOf(F.x - C[0], F.y - C[1]) - s * ge::kPi / 2);
    HhQx::CQxdy spiral;
    spiral.SetValue(-1, 2, kSpiralStraightRadius, R, Ls, HhQx::Length);
    double a = 0, chord = 0, tStart = 0, tEnd = 0, q = 0, p = 0;
    spiral.CalcCurve(a, chord, tStart, tEnd, q, p);
    // q is the distance along the line from the spiral's start to the foot, about Ls/2, so the
    // start lies that far back against the heading.
    const AcGePoint3d TS = F - ge::directionAt(u) * q;
    // CalcEndPt also fills spiral.ept, so it has to run before SC is read.
    const double v = spiral.CalcEndPt(TS, u, s);
    const AcGePoint3d SC = spiral.ept;

    EraseDesign();
    HhQx::CQxData record;
    record.nQxType = 6;
    record.nJdType = 1;
    record.k = s;
    record.dAng0 = u;
    record.m_spt = TS;
    record.m_ept = SC;
    record.m_qxdyArr.Add(spiral);
    // Start, a stub along the start tangent, a stub back along the end tangent, end: the outer
    // legs carry the two tangent directions.
    record.m_traversePts.append(TS);
    record.m_traversePts.append(TS + ge::directionAt(u) * kSpiralStub);
    record.m_traversePts.append(SC - ge::directionAt(v) * kSpiralStub);
    record.m_traversePts.append(SC);
    ShowWindow(SW_HIDE);
    m_spiral1Id = DrawAndTag(record);
    return true;
}
