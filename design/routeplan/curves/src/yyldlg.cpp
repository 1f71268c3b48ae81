// The egg spiral between two nested circles.
#include "routeplan/curves/yyldlg.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/planegeom.h"

#include <cmath>
#include <utility>

namespace {

// Covers both refusals in Design: circles that are not nested, and a search that finds no A.
const wchar_t* const kBadCentres = L"圆心距离不合适，不能配置缓和曲线!";

using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kRadio;
// Read-only because the boxes only show what was picked; the numbers can be selected and copied
// but not typed over.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kLabel = kChild | SS_LEFT;

using D = CYYLDlg;

const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"曲线法设计圆圆卵型缓和曲线",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 230, 132},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {0xFFFF, L"Static", L"R1", kLabel, {7, 9, 15, 8}},
                          {D::IDC_R1, L"Edit", L"", kEdit, {25, 7, 80, 12}},
                          {0xFFFF, L"Static", L"R2", kLabel, {115, 9, 15, 8}},
                          {D::IDC_R2, L"Edit", L"", kEdit, {133, 7, 80, 12}},
                          {0xFFFF, L"Static", L"x1", kLabel, {7, 27, 15, 8}},
                          {D::IDC_X1, L"Edit", L"", kEdit, {25, 25, 80, 12}},
                          {0xFFFF, L"Static", L"y1", kLabel, {115, 27, 15, 8}},
                          {D::IDC_Y1, L"Edit", L"", kEdit, {133, 25, 80, 12}},
                          {0xFFFF, L"Static", L"x2", kLabel, {7, 45, 15, 8}},
                          {D::IDC_X2, L"Edit", L"", kEdit, {25, 43, 80, 12}},
                          {0xFFFF, L"Static", L"y2", kLabel, {115, 45, 15, 8}},
                          {D::IDC_Y2, L"Edit", L"", kEdit, {133, 43, 80, 12}},
                          {D::IDC_CLOCKWISE, L"Button", L"顺时针", kRadio | WS_GROUP, {25, 63, 50, 10}},
                          {D::IDC_ANTICLOCKWISE, L"Button", L"逆时针", kRadio, {85, 63, 50, 10}},
                          {0xFFFF, L"Static", L"A", kLabel, {7, 81, 15, 8}},
                          {D::IDC_A, L"Static", L"", kLabel, {25, 81, 80, 8}},
                          {0xFFFF, L"Static", L"Ls", kLabel, {115, 81, 15, 8}},
                          {D::IDC_LS, L"Static", L"", kLabel, {133, 81, 80, 8}},
                          {IDOK, L"Button", L"设计", kButton | BS_DEFPUSHBUTTON, {55, 110, 50, 14}},
                          {IDCANCEL, L"Button", L"退出", kButton, {125, 110, 50, 14}},
                      }}},
        });

} // namespace

CYYLDlg::CYYLDlg(CWnd* parent) : CCircleSpiralDlg(IDD, parent) {
    // These six ids are the keys FillPickedTexts writes in m_texts, so a box added here needs its
    // text there too.
    for (int id : {IDC_R1, IDC_R2, IDC_X1, IDC_Y1, IDC_X2, IDC_Y2})
        AddPickedBox(id);
}

CYYLDlg::~CYYLDlg() = default;

// The texts are rounded to five decimals for display only. Design works from the radii and centres
// themselves, so nothing is lost through the boxes.
void CYYLDlg::FillPickedTexts() {
    m_texts[IDC_R1] = Fixed(L"%.5f", m_R1), m_texts[IDC_R2] = Fixed(L"%.5f", m_R2);
    m_texts[IDC_X1] = Fixed(L"%.5f", m_centre1.x), m_texts[IDC_Y1] = Fixed(L"%.5f", m_centre1.y);
    m_texts[IDC_X2] = Fixed(L"%.5f", m_centre2.x), m_texts[IDC_Y2] = Fixed(L"%.5f", m_centre2.y);
}

// Runs in both directions: UpdateData(FALSE) copies m_A and m_Ls to their labels, so Design must
// set them before it calls that.
void CYYLDlg::DoDataExchange(CDataExchange* dx) {
    CCircleSpiralDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_A, m_A);
    DDX_Text(dx, IDC_LS, m_Ls);
}

// Solves the spiral parameter A first, then the shape, then the position, and touches the drawing
// only once A is known to be usable. A refused pair of circles therefore leaves the previous
// design standing.
bool CYYLDlg::Design() {
    m_curve.nQxType = 9;
    // The spiral runs from the big circle to the small one; picked the other
    // way round, the direction is seen from the small one.
    const bool bigFirst = m_R1 >= m_R2;
    double Rb = m_R1, Rs = m_R2;
    AcGePoint3d Ob(m_centre1.x, m_centre1.y, 0), Os(m_centre2.x, m_centre2.y, 0);
    if (!bigFirst) {
        std::swap(Rb, Rs);
        std::swap(Ob, Os);
    }
    // Swapping the circles reverses the travel, which flips the turn. With R1 = 50, R2 = 100 and
    // m_direction true, Rb becomes 100, anticlockwise is false and s is 1.
    const bool anticlockwise = bigFirst ? m_direction : !m_direction;
    const int s = anticlockwise ? -1 : 1;
    const double D = Ob.distanceTo(Os);
    // Stays negative when the nesting test fails, so that case ends in the same refusal as a
    // failed search.
    double A = -1;
    // The small circle must lie inside the big one.
    if (Rs > 0 && Rb - Rs - D > 0) {
        // The test above guarantees Rb > Rs, so the divisor is positive; equal radii never get
        // here.
        const double Re = Rb * Rs / (Rb - Rs);
        // First guess from gap = L²/(24·Re). For Rb = 100, Rs = 50, D = 49 the gap is 1 and Re is
        // 100, so L0 is about 49 and A about 70. Ddf then refines A against the real distance.
        const double L0 = std::sqrt(24 * (Rb - Rs - D) * Re);
        A = std::sqrt(std::fabs(L0) * Re);
        A = HhqxGlobe::Ddf(A, D, Rb, Rs, false);
    }
    // Ddf gives −1 when its search fails and 0 when the refinement does.
    if (!(A > 0)) {
        KV::MsgOk(GetSafeHwnd(), kBadCentres);
        return false;
    }
    const double Ls = HhQx::GetSpiralPara(A, Rb, Rs, HhQx::Parameter);
    HhQx::CQxdy spiral;
    spiral.SetValue(-1, 2, Rb, Rs, A, HhQx::Parameter);
    double a = 0, chord = 0, tStart = 0, tEnd = 0, q = 0, p = 0;
    spiral.CalcCurve(a, chord, tStart, tEnd, q, p);
    const double world1[3] = {Ob.x, Ob.y, 0}, world2[3] = {Os.x, Os.y, 0};
    double origin[3] = {0, 0, 0}, theta = 0, across = 0;
    // In the spiral's own frame it starts at the origin along x, with the big centre at (0, Rb)
    // and the small one at (q, Rs + p). Matching these to the world centres gives the start point
    // and its tangent angle theta.
    HhqxGlobe::CalZbGx(0, q, Rb, Rs + p, world1, world2, anticlockwise, origin, theta, across);
    const AcGePoint3d S(origin[0], origin[1], 0);
    // Also sets spiral.ept, so it must run before E is read and before the spiral goes into the
    // record. phi is the tangent angle at that end.
    const double phi = spiral.CalcEndPt(S, theta, s);
    const AcGePoint3d E = spiral.ept;

    EraseDesign();
    HhQx::CQxData record;
    record.nQxType = 9;
    record.nJdType = 1;
    record.k = s;
    record.dAng0 = theta;
    record.m_spt = S;
    record.m_ept = E;
    record.m_traversePts.append(S);
    // The inner traverse points only mark the end tangents: a short step forward from S and a
    // short step back from E.
    record.m_traversePts.append(S + ge::directionAt(theta) * kSpiralStub);
    record.m_traversePts.append(E - ge::directionAt(phi) * kSpiralStub);
    record.m_traversePts.append(E);
    record.m_qxdyArr.Add(spiral);
    ShowWindow(SW_HIDE);
    m_spiral1Id = DrawAndTag(record);

    m_A = Fixed(L"%.4f", A);
    m_Ls = Fixed(L"%.4f", Ls);
    UpdateData(FALSE);
    return true;
}
