// Spiral curves built between a line and a circle or between two circles,
// their refits while dragging, the turn-back spiral length and the fit check
// of a curve against its intersection point.
#include "roadcore/curves/curveconstruct.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "mfc/cstring.h"

#include <cmath>
#include <utility>

namespace HhqxGlobe {

namespace {

using HhQx::CQxData;
using HhQx::CQxdy;

// The infinite end radius a construction gives a new spiral, and the one a
// refit gives it.
constexpr double kBuiltInfinite = 1e10;
constexpr double kRefitInfinite = 1e8;
// The length of the traverse stubs at the ends of a built curve.
constexpr double kStub = 0.01;
// How much more than a full circle a spiral may turn.
constexpr double kTurnSlack = 0.0001;
// How far outside the circle the line must pass.
constexpr double kClearance = 0.00001;
// Tolerance and start value of the spiral-length solvers.
constexpr double kSolverTol = 0.001;
constexpr double kPairStart = 0.001;
// Iterations of the solvers, and while dragging.
constexpr int kIterations = 1000;
constexpr int kFastIterations = 20;
// The shortest spiral a line–circle curve accepts, the shortest of a pair.
constexpr double kShortestZH = 0.0001;
constexpr double kShortestPair = 0.001;
// Radii this close make no egg: the egg construction's own margin, tighter
// than road::kSameRadius, so that nearly equal circles still get their spiral.
constexpr double kEggSameRadius = 0.0001;
// How far the egg spiral may end off the small circle, and how closely its
// end tangent must follow the circle.
constexpr double kEggOnCircle = 0.00001;
constexpr double kEggTangent = 0.001;
// How far a pair may end off circle 2, and how closely its end direction
// must follow the circle (radians).
constexpr double kPairOnCircle = 0.002;
constexpr double kPairTangent = 0.0001;
// The turn-back search: the fit of the tangent, the first step as a share of
// Ls, the most steps.
constexpr double kTangentFit = 0.00001;
constexpr double kFirstStep = 0.005;
constexpr int kMostSteps = 10000;
// How much the elements may turn past the deflection, and the tangents
// exceed the legs, in the fit check.
constexpr double kFitSlack = 0.001;

const wchar_t kCrossing[] = L"\n提示：直线与圆相交，不能配置缓和曲线。";
const wchar_t kTooFarNoLength[] =
    L"\n提示：直线与圆之间的距离太远,无法配置缓和曲线,请调整直线与圆之间的距离。";
const wchar_t kTooFarTurning[] =
    L"\n提示：直线与圆之间的距离太远，无法配置缓和曲线,请调整直线与圆之间的距离。";
const wchar_t kEggDistance[] = L"圆心距离不合适，不能配置缓和曲线!";
const wchar_t kEggTurning[] = L"\n计算得到的缓和曲线转角大于360度，不能配置缓和曲线。";
const wchar_t kBadInput[] = L"输入的参数不合适，不能配置缓和曲线。";
const wchar_t kRatioFirst[] = L"输入的比例不合适，不能计算第一段缓和曲线。";
const wchar_t kRatioSecond[] = L"输入的比例不合适，不能计算第二段缓和曲线。";
const wchar_t kFirstTurning[] = L"\n参数不合适或者两圆距离太远，计算出的第一段缓和曲线转角大于360度。";
const wchar_t kSecondTurning[] = L"\n参数不合适或者两圆距离太远，计算出的第二段缓和曲线转角大于360度。";
const wchar_t kNoTurnBack[] = L"\n提示：无法求出缓和段长度，不能设计回头曲线。";

bool TurnsPastCircle(double A, double R) {
    return HhQx::GetSpiralBeta(A, R) - ge::kTwoPi > kTurnSlack;
}

// The four traverse points of a stretch from S (direction a) to E (direction b).
void AppendStubs(AcGePoint3dArray& traverse, const AcGePoint3d& S, double a, const AcGePoint3d& E, double b) {
    traverse.append(S);
    traverse.append(S + ge::directionAt(a) * kStub);
    traverse.append(E - ge::directionAt(b) * kStub);
    traverse.append(E);
}

// Moves the curve's ends and elements by v.
void MoveCurve(CQxData& curve, const AcGeVector3d& v) {
    curve.m_spt += v;
    curve.m_ept += v;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        curve.m_qxdyArr[i].spt += v;
        curve.m_qxdyArr[i].ept += v;
    }
}

// The C (sShape false) and S pairs.
bool CalcPair(bool sShape, const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2,
              double value, int mode, int turn, CQxData& curve, CString& message, bool fast) {
    const int limit = fast ? kFastIterations : kIterations;
    double D = ge::planDistance(centre1, centre2);
    double L1 = 0, L2 = 0;
    if (mode == kPairFirstLen || mode == kPairSecondLen) {
        if (value <= 0) {
            message = kBadInput;
            return false;
        }
        double given = value, sought = 0;
        const eFUN which =
            mode == kPairFirstLen ? (sShape ? eFUN7_1 : eFUN8_1) : (sShape ? eFUN7_2 : eFUN8_2);
        const double solved = aitjin(which, kSolverTol, limit, sought, given, D, R1, R2, 1, kPairStart);
        if (solved == 0 || solved == kPairStart) {
            message = kBadInput;
            return false;
        }
        L1 = mode == kPairFirstLen ? value : solved;
        L2 = mode == kPairFirstLen ? solved : value;
    } else if (mode == kPairRatio) {
        if (value <= 0) {
            message = kBadInput;
            return false;
        }
        // The solver takes the ratio of at most 1: a larger one is solved
        // with the circles exchanged.
        const bool exchanged = value > 1;
        double k = exchanged ? 1 / value : value;
        const double a = exchanged ? R2 : R1, b = exchanged ? R1 : R2;
        double sought = 0;
        const double solved =
            aitjin(sShape ? eFUN7 : eFUN8, kSolverTol, limit, sought, k, D, a, b, 1, kPairStart);
        L1 = exchanged ? solved : k * solved;
        L2 = exchanged ? k * solved : solved;
        if (!sShape) {
            DebugPrintf(L"\n L1=%.3f,L2=%.3f", L1, L2);
            DebugPrintf(L"\n A1=%.3f,A2=%.3f", HhQx::GetSpiralA(L1, R1), HhQx::GetSpiralA(L2, R2));
        }
        if (L1 < kShortestPair) {
            message = kRatioFirst;
            return false;
        }
        if (L2 < kShortestPair) {
            message = kRatioSecond;
            return false;
        }
    } else {
        message = kBadInput;
        return false;
    }

    const double A1 = std::sqrt(L1 * R1), A2 = std::sqrt(L2 * R2);
    if (TurnsPastCircle(A1, R1)) {
        if (!sShape)
            DebugPrintf(L"\n 000转角大于360度,dQxAng=%.3f", HhQx::GetSpiralBeta(A1, R1) * 180 / ge::kPi);
        message = kFirstTurning;
        return false;
    }
    if (TurnsPastCircle(A2, R2)) {
        if (!sShape)
            DebugPrintf(L"\n 111转角大于360度,dQxAng=%.3f", HhQx::GetSpiralBeta(A2, R2) * 180 / ge::kPi);
        message = kSecondTurning;
        return false;
    }

    // Both spirals start at the point of infinite radius O: in its frame
    // spiral 1 runs towards +x and spiral 2 towards −x.
    const HhQx::CurvePara para = sShape ? HhQx::Parameter : HhQx::Length;
    CQxdy first, second;
    first.SetValue(1, 2, kBuiltInfinite, R1, sShape ? A1 : L1, para);
    second.SetValue(-2, 2, kBuiltInfinite, R2, sShape ? A2 : L2, para);
    double a = 0, chord = 0, t1 = 0, t2 = 0, q1 = 0, p1 = 0, q2 = 0, p2 = 0;
    first.CalcCurve(a, chord, t1, t2, q1, p1);
    second.CalcCurve(a, chord, t1, t2, q2, p2);
    const double y2 = sShape ? -(R2 + p2) : R2 + p2;
    const double world1[3] = {centre1.x, centre1.y, 0}, world2[3] = {centre2.x, centre2.y, 0};
    double origin[3] = {0, 0, 0}, phi = 0, across = 0;
    CalZbGx(q1, -q2, R1 + p1, y2, world1, world2, turn != -1, origin, phi, across);
    const AcGePoint3d O(origin[0], origin[1], 0);

    const double end1 = first.CalcEndPt(O, phi, -turn);
    const AcGePoint3d S1 = first.ept;
    const double dS = sShape ? end1 + ge::kPi : KV::MakeAngleIn2PI(end1 + ge::kPi);
    const double dO = KV::MakeAngleIn2PI(phi + ge::kPi);
    const double theta2 = second.CalcEndPt(O, dO, sShape ? -turn : turn);
    const AcGePoint3d E2 = second.ept;

    const double d = ge::planDistance(E2, centre2) - R2;
    DebugPrintf(L"\n 缓和段终点与圆有距离,修正dDist=%f", d);
    if (sShape ? d > kPairOnCircle : std::fabs(d) > kPairOnCircle) {
        message = kBadInput;
        return false;
    }
    // The circle's tangent where E2 lies, against the spiral's end direction:
    // parallel either way.
    const AcGeVector3d radial = ge::planVector(centre2, E2);
    AcGeVector3d tangent(-radial.y * turn, radial.x * turn, 0);
    const double stored = sShape ? theta2 : KV::MakeAngleIn2PI(theta2 + ge::kPi);
    const double between =
        tangent.length() > 0 ? tangent.normal().angleTo(ge::directionAt(stored)) : ge::kPi / 2;
    DebugPrintf(sShape ? L"\n YYS 终点夹角=%.3f" : L"\n YYC 终点夹角=%.3f", between);
    if (!KV::IsDoubleEQ(between, 0, kPairTangent) && !KV::IsDoubleEQ(between, ge::kPi, kPairTangent)) {
        DebugPrintf(sShape ? L"\n YYS 错误，返回" : L"\n YYC 错误，返回");
        message = kBadInput;
        return false;
    }

    // Spiral 1 as travelled: from circle 1 to O.
    first.R1 = R1;
    first.R2 = kBuiltInfinite;
    first.spt = S1;
    first.ept = O;
    curve.nQxType = sShape ? 7 : 8;
    curve.nJdType = 1;
    curve.k = turn;
    curve.m_spt = S1;
    curve.m_ept = E2;
    curve.dAng0 = dS;
    curve.m_qxdyArr.RemoveAll();
    curve.m_qxdyArr.Add(first);
    curve.m_qxdyArr.Add(second);
    curve.m_traversePts.setLogicalLength(0);
    AppendStubs(curve.m_traversePts, S1, dS, O, dO);
    AppendStubs(curve.m_traversePts, O, dO, E2, theta2);
    return true;
}

// The tangent of a turn-back curve of spiral length Ls at the deflection
// alpha; R, p and q written.
double TurnBackTangent(double Ls, double alpha, double& R, double& p, double& q) {
    R = 2 * Ls / alpha;
    p = HhQx::Cal_HHQX_P(R, Ls);
    q = HhQx::Cal_HHQX_Q(R, Ls);
    return std::tan(ge::kPi - Ls / R) * (R + p) - q;
}

} // namespace

bool CalcZHQxData(const AcGePoint3d& centre, const AcGePoint3d& P1, const AcGePoint3d& P2, double& Ls,
                  double R, int turn, CQxData& curve, CString& message) {
    const AcGePoint3d C = ge::withZ(centre, 0), a = ge::withZ(P1, 0), b = ge::withZ(P2, 0);
    // A line without length or a circle without radius gives no spiral.
    if (R <= 0 || KV::IsPointEQ(a, b)) {
        message = kBadInput;
        return false;
    }
    double foot[3] = {0, 0, 0};
    const double c[3] = {C.x, C.y, 0}, pa[3] = {a.x, a.y, 0}, pb[3] = {b.x, b.y, 0};
    KV::Qtyd(c, pa, pb, foot);
    const AcGePoint3d F(foot[0], foot[1], 0);
    const double d0 = C.distanceTo(F);
    if (d0 - R < kClearance) {
        message = kCrossing;
        return false;
    }
    double unused1 = 0, unused2 = 0;
    Ls = aitjin(eFUN5, kSolverTol, kIterations, Ls, unused1, unused2, R, d0, 1, d0);
    if (Ls < kShortestZH) {
        message = kTooFarNoLength;
        return false;
    }
    if (TurnsPastCircle(HhQx::GetSpiralA(Ls, R), R)) {
        message = kTooFarTurning;
        return false;
    }
    const double normal = ge::planAngle(F - C);
    const double phi = KV::MakeAngleIn2PI(normal - turn * ge::kPi / 2);
    const AcGePoint3d S = F - ge::directionAt(phi) * HhQx::Cal_HHQX_Q(R, Ls);

    CQxdy spiral;
    spiral.SetValue(-1, 2, kBuiltInfinite, R, Ls, HhQx::Length);
    const double thetaE = spiral.CalcEndPt(S, phi, turn);
    // The series place the end a little off the circle: the centre the
    // spiral implies is moved onto the circle's, the element with it.
    const AcGePoint3d implied = spiral.ept + ge::directionAt(thetaE - turn * ge::kPi / 2) * R;
    const AcGeVector3d shift = C - implied;
    spiral.spt += shift;
    spiral.ept += shift;

    curve.nQxType = 6;
    curve.k = turn;
    curve.dAng0 = phi;
    curve.m_spt = spiral.spt;
    curve.m_ept = spiral.ept;
    curve.nJdType = 1;
    curve.m_qxdyArr.RemoveAll();
    curve.m_qxdyArr.Add(spiral);
    curve.m_traversePts.setLogicalLength(0);
    AppendStubs(curve.m_traversePts, spiral.spt, phi, spiral.ept, thetaE);
    return true;
}

bool CalcYYLQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double& A,
                   int turn, CQxData& curve, CString& message, bool fast) {
    AcGePoint3d big = ge::withZ(centre1, 0), small = ge::withZ(centre2, 0);
    double Rb = R1, Rs = R2;
    const bool swapped = R1 - R2 < -kEggSameRadius;
    if (swapped) {
        std::swap(big, small);
        std::swap(Rb, Rs);
        turn = -turn;
    } else if (!(R1 - R2 > kEggSameRadius)) {
        return false;
    }
    const double D = big.distanceTo(small);
    const double u = (Rb - Rs) - D;
    // The small circle must lie inside the big one for the estimate to exist.
    if (u <= 0 || Rs <= 0) {
        message = kEggDistance;
        return false;
    }
    const double L0 = std::fabs(std::sqrt(24 * Rb * Rs * u / (Rb - Rs)));
    A = std::fabs(std::sqrt(L0 * Rb * Rs / (Rb - Rs)));
    A = Ddf(A, D, Rb, Rs, fast);
    if (A == -1) {
        message = kEggDistance;
        return false;
    }
    if (HhQx::GetSpiralTurnAng(A, R1, R2) - ge::kTwoPi > kTurnSlack) {
        message = kEggTurning;
        return false;
    }
    CQxdy spiral;
    spiral.SetValue(-1, 2, Rb, Rs, A, HhQx::Parameter);
    double a = 0, chord = 0, t1 = 0, t2 = 0, q = 0, p = 0;
    spiral.CalcCurve(a, chord, t1, t2, q, p);
    const double world1[3] = {big.x, big.y, 0}, world2[3] = {small.x, small.y, 0};
    double origin[3] = {0, 0, 0}, phi = 0, across = 0;
    CalZbGx(0, q, Rb, Rs + p, world1, world2, turn == -1, origin, phi, across);
    const AcGePoint3d S(origin[0], origin[1], 0);
    const double thetaE = spiral.CalcEndPt(S, phi, turn);
    const AcGePoint3d E = spiral.ept;
    if (E.distanceTo(small) - Rs > kEggOnCircle) {
        message = kBadInput;
        return false;
    }
    const AcGeVector3d radial = E - small;
    const AcGeVector3d tangent = AcGeVector3d(-radial.y, radial.x, 0).normal();
    const AcGeTol tol(kEggTangent, kEggTangent);
    const AcGeVector3d end = ge::directionAt(thetaE);
    if (radial.length() == 0 || (!tangent.isEqualTo(end, tol) && !tangent.isEqualTo(-end, tol))) {
        message = kBadInput;
        return false;
    }
    curve.nQxType = 9;
    curve.nJdType = 1;
    curve.k = turn;
    curve.m_spt = S;
    curve.m_ept = E;
    curve.dAng0 = phi;
    curve.m_traversePts.setLogicalLength(0);
    AppendStubs(curve.m_traversePts, S, phi, E, thetaE);
    curve.m_qxdyArr.RemoveAll();
    curve.m_qxdyArr.Add(spiral);
    if (swapped) curve.Reverse();
    return true;
}

bool CalcYYCQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double value,
                   int mode, int turn, CQxData& curve, CString& message, bool fast) {
    return CalcPair(false, centre1, centre2, R1, R2, value, mode, turn, curve, message, fast);
}

bool CalcYYSQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double value,
                   int mode, int turn, CQxData& curve, CString& message, bool fast) {
    return CalcPair(true, centre1, centre2, R1, R2, value, mode, turn, curve, message, fast);
}

bool CalcCurveCircLineForZH(double A, bool moveCircle, bool eraseOld, AcGePoint3d& centre, AcGePoint3d& P1,
                            AcGePoint3d& P2, CQxData& curve) {
    if (curve.m_qxdyArr.IsEmpty()) return false;
    const double R = curve.m_qxdyArr[0].R2;
    if (TurnsPastCircle(A, R)) return false;
    if (eraseOld) KV::Erase(curve.m_qxdyArr[0].entId);

    CQxdy spiral;
    spiral.SetValue(-1, 2, kRefitInfinite, R, A, HhQx::Parameter);
    const double thetaE = spiral.CalcEndPt(curve.m_spt, curve.dAng0, curve.k);
    curve.m_ept = spiral.ept;
    curve.m_qxdyArr.RemoveAll();
    curve.m_qxdyArr.Add(spiral);
    const AcGePoint3d implied = spiral.ept + ge::directionAt(thetaE - curve.k * ge::kPi / 2) * R;
    if (moveCircle) {
        centre = implied;
        return true;
    }
    // The curve and its line follow the circle.
    const AcGeVector3d shift = centre - implied;
    P1 += shift;
    P2 += shift;
    MoveCurve(curve, shift);
    return true;
}

bool CalcCurveAndCircForYY(double A1, double A2, double R1, double R2, int refitKind, AcGePoint3d& centre1,
                           AcGePoint3d& centre2, CQxData& curve, bool firstSpiral, bool sShape) {
    const bool pair = curve.m_qxdyArr.GetSize() == 2;
    if (pair && refitKind == 2) {
        CString discarded;
        const int mode = firstSpiral ? kPairFirstLen : kPairSecondLen;
        const double value = firstSpiral ? HhQx::GetSpiralLen(A1, R1) : HhQx::GetSpiralLen(A2, R2);
        return sShape
                   ? CalcYYSQxData(centre1, centre2, R1, R2, value, mode, curve.k, curve, discarded, false)
                   : CalcYYCQxData(centre1, centre2, R1, R2, value, mode, curve.k, curve, discarded, false);
    }
    CQxdy first;
    double theta = 0;
    if (pair) {
        CQxdy second;
        first.SetValue(1, 2, R1, kRefitInfinite, A1, HhQx::Parameter);
        second.SetValue(-2, 2, kRefitInfinite, R2, A2, HhQx::Parameter);
        const double middle = first.CalcEndPt(curve.m_spt, curve.dAng0, curve.k);
        theta = second.CalcEndPt(first.ept, middle, sShape ? -curve.k : curve.k);
        curve.m_ept = second.ept;
        curve.m_qxdyArr.RemoveAll();
        curve.m_qxdyArr.Add(first);
        curve.m_qxdyArr.Add(second);
    } else {
        first.SetValue(-1, 2, R1, R2, A1, HhQx::Parameter);
        theta = first.CalcEndPt(curve.m_spt, curve.dAng0, curve.k);
        curve.m_ept = first.ept;
        curve.m_qxdyArr.RemoveAll();
        curve.m_qxdyArr.Add(first);
    }
    const double quarter = (sShape && pair ? 1 : -1) * curve.k * ge::kPi / 2;
    const AcGePoint3d implied = curve.m_ept + ge::directionAt(theta + quarter) * R2;
    if (refitKind == 0) {
        // Circle 2 stays: circle 1 and the curve follow it.
        const AcGeVector3d shift = centre2 - implied;
        centre1 += shift;
        MoveCurve(curve, shift);
    } else if (refitKind == 1) {
        centre2 = implied;
    }
    return true;
}

bool CalcHTQXLs(double T, double alpha, double& R, double& Ls) {
    // Without a deflection or a start length there is no radius to step.
    if (!(alpha > 0) || !(Ls > 0)) {
        acutPrintf(kNoTurnBack);
        return false;
    }
    double p = 0, q = 0;
    double t = TurnBackTangent(Ls, alpha, R, p, q);
    DebugPrintf(L"\n初始 dT=%.3f,dTmp=%.3f,dLs=%.3f", T, t, Ls);
    int count = 0;
    if (std::fabs(t - T) >= kTangentFit) {
        double step = t < T ? kFirstStep * Ls : -kFirstStep * Ls;
        do {
            Ls += step;
            const double previous = t;
            t = TurnBackTangent(Ls, alpha, R, p, q);
            if (R < 0 || p < 0 || q < 0) return false;
            ++count;
            if (t < 0) {
                step *= 2;
                continue;
            }
            if (std::fabs(t - T) < kTangentFit) break;
            if (step * (T - t) < 0) step = -step;
            if (std::fabs(T - previous) < std::fabs(T - t)) step *= 0.1;
            if (t <= T / 2) step *= 2;
        } while (std::fabs(t - T) > kTangentFit && count < kMostSteps);
    }
    DebugPrintf(L"\ndR=%.3f,dP=%.3f,dQ=%.3f", R, p, q);
    DebugPrintf(L"\n结束 i=%d,dT=%.3f,dTmp=%.3f,dLs=%.3f", count, T, t, Ls);
    if (t - T < -kTangentFit || count == kMostSteps) {
        acutPrintf(kNoTurnBack);
        return false;
    }
    return true;
}

bool CheckQxData(CQxData curve) {
    double sum = 0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        double a = 0, chord = 0, t1 = 0, t2 = 0, q = 0, p = 0;
        sum += curve.m_qxdyArr[i].CalcCurve(a, chord, t1, t2, q, p);
    }
    // The tangents, the IP and its deflections as the traverse gives them.
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) return false;
    const AcGePoint3dArray& P = curve.m_traversePts;
    if (P.length() < 4) return false;
    if (curve.nJdType == 1 && sum - kFitSlack > curve.dTurnAng1) return false;
    if (curve.nJdType == 2 && sum - kFitSlack > curve.dTurnAng1 + curve.dTurnAng2) return false;
    // The legs to the previous and the next intersection point.
    const double d1 = ge::planDistance(curve.m_jd, P[0]), d2 = ge::planDistance(curve.m_jd, P[3]);
    if (curve.nQxType == 12) return true;
    if (curve.nQxType == 14) return !(T1 > 0 && T2 > 0 && (d1 - T1 >= kFitSlack || d2 - T2 >= kFitSlack));
    if (curve.nJdType != 1 && curve.nJdType != 2) return false;
    return !(d1 + kFitSlack < T1 || d2 + kFitSlack < T2);
}

} // namespace HhqxGlobe
