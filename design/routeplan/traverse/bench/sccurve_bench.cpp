// The S/C pair solver for every drag mode on one pair at survey coordinates
// (both corners turning 40°, 300 apart on the common tangent): 10,000 calls a
// mode, each from the same pair, as one mouse sample costs one call. Prints
// one figure a line as "name: value unit".
#include "routeplan/curves/solvers.h"
#include "routeplan/traverse/traverscjig.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "roadcore/curves/curveformulas.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
using HhQx::CQxData;
using HhQx::CQxdy;

constexpr double kE = 500000.25, kN = 3000000.75;
using ge::kPi;
constexpr int kCalls = 10000;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// A symmetric curve of spirals 60 whose tangents are 150 at the corner.
CQxData Corner(const AcGePoint3d& far1, const AcGePoint3d& ip, const AcGePoint3d& far2) {
    CQxData c;
    c.nQxType = 1;
    // The four points are the ends of two tangent lines, far1 to ip and ip to far2, so the corner
    // point is given twice.
    for (const AcGePoint3d& p : {far1, ip, ip, far2})
        c.m_traversePts.append(p);
    // The corner has to be calculated first, because the solver below reads its turning angle.
    if (!c.CalcJd()) Fail("no corner");
    double R = 300, Ls = 60;
    if (SolveSymCurveByT(150, c.dTurnAng1, 0, R, Ls, 1e30) <= 0) Fail("no first design");
    CQxdy s1, arc, s2;
    s1.SetValue(1, 2, 1e8, R, Ls, HhQx::Length);
    // Each spiral turns Ls / (2R), so the pair takes Ls / R off the whole angle and the arc keeps
    // the rest. At 40° with R near 329, that is about 230 - 60 = 170.
    arc.SetValue(2, 1, R, R, R * (c.dTurnAng1 - Ls / R), HhQx::Length);
    arc.R2 = R;
    s2.SetValue(-2, 2, R, 1e8, Ls, HhQx::Length);
    c.m_qxdyArr.Add(s1);
    c.m_qxdyArr.Add(arc);
    c.m_qxdyArr.Add(s2);
    double T1 = 0, T2 = 0;
    if (!c.CalcCurveT(T1, T2)) Fail("no tangents");
    // The start point lies T1 back from the corner along the first tangent, and is set before the
    // end point is calculated.
    c.m_spt = c.m_jd - AcGeVector3d(std::cos(c.dAng0), std::sin(c.dAng0), 0) * T1;
    c.CalcEndPt();
    return c;
}

} // namespace

int main() {
    // The second corner's last tangent returns to direction 0, so the pair turns 40° one way and
    // 40° back. The tangents of 150 on either side fill the 300 between the corners exactly.
    const AcGePoint3d jd1(kE + 300, kN, 0), jd2 = ge::polar(jd1, 40 * kPi / 180, 300);
    const CQxData first = Corner(AcGePoint3d(kE, kN, 0), jd1, jd2);
    const CQxData second = Corner(jd1, jd2, ge::polar(jd2, 0, 300));
    double T1 = 0, T2 = 0, E1 = 0, E2 = 0;
    CQxData probe = first;
    probe.CalcCurveT(T1, T2);
    probe.CalcCurveE(E1, E2);
    // Every run asks for a value the first curve already has, so no mode is measured on a far-off
    // target.
    const double R = first.m_qxdyArr[1].R1, Ls = first.m_qxdyArr[0].L;
    const struct {
        int mode, type;
        double value;
    } runs[] = {
        {SC_SPIRAL, SC_DRAG_LS1, Ls},  {SC_RADIUS_KEEP_A, SC_DRAG_R, R}, {SC_RADIUS_KEEP_LS, SC_DRAG_R, R},
        {SC_T_LS, SC_DRAG_T1, T1},     {SC_T_R, SC_DRAG_T1, T1},         {SC_T1_LS1_LS2, SC_DRAG_T1, T1},
        {SC_T1_LS1_R, SC_DRAG_T1, T1}, {SC_T1_LS2_R, SC_DRAG_T1, T1},    {SC_T2_LS1_LS2, SC_DRAG_T2, T2},
        {SC_T2_LS1_R, SC_DRAG_T2, T2}, {SC_T2_LS2_R, SC_DRAG_T2, T2},    {SC_E_LS, SC_DRAG_E, E1},
        {SC_E_R, SC_DRAG_E, E1},       {SC_E_LS1_LS2, SC_DRAG_E, E1},    {SC_E_LS1_R, SC_DRAG_E, E1},
        {SC_E_LS2_R, SC_DRAG_E, E1},
    };
    for (const auto& run : runs) {
        CTraverSCJig jig;
        jig.m_dragMode = run.mode;
        jig.m_dragType = run.type;
        jig.m_ipDistance = 300;
        jig.m_otherRadius = second.m_qxdyArr[1].R1;
        int solved = 0;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            // Both records are set again before each call, so that no call starts from the result
            // of the last one. The copying is inside the timed loop and counts towards the printed
            // rate.
            jig.m_curve = first;
            jig.m_otherCurve = second;
            solved += jig.CalcCurveT(run.value) ? 1 : 0;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("mode %d: %.0f calls/s (%d of %d solved)\n", run.mode, kCalls / seconds, solved, kCalls);
    }
    return 0;
}
