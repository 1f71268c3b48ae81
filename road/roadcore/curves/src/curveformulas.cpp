// Spiral parameters, the p and q series, clothoid coordinates, the egg
// search and the reading of arcs and circles.
#include "roadcore/curves/curveformulas.h"

#include "roadcore/curves/curveelement.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"
#include "roadstore/dltools.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace HhQx {

bool IsInfinite(double radius) {
    return radius >= kInfiniteRadius - kInfiniteRadiusTol;
}

double GetSpiralBeta(double A, double R) {
    if (!(A > 0 && R > 0) || IsInfinite(R)) return 0;
    return A * A / (2 * R * R);
}

double GetSpiralLen(double A, double R) {
    if (!(A > 0 && R > 0) || IsInfinite(R)) return 0;
    return A * A / R;
}

double GetSpiralA(double L, double R) {
    if (!(L > 0 && R > 0) || IsInfinite(R)) return 0;
    return std::sqrt(L * R);
}

double GetSpiralTurnAng(double A, double R1, double R2) {
    return std::fabs(GetSpiralBeta(A, R1) - GetSpiralBeta(A, R2));
}

double GetSpiralPara(double value, double R1, double R2, CurvePara kind) {
    double Re;
    if (!IsInfinite(R1) && !IsInfinite(R2)) {
        if (R1 == R2) return 0; // no clothoid joins two equal radii
        Re = R1 * R2 / std::fabs(R1 - R2);
    } else {
        Re = R1 < R2 ? R1 : R2;
    }
    if (!(Re > 0)) return 0;
    if (kind == Parameter) return value * value / Re;
    return std::sqrt(value * Re);
}

double Cal_HHQX_P(double R, double L) {
    if (R <= 0) return -1;
    const double L2 = L * L, L4 = L2 * L2, L6 = L4 * L2;
    return L2 / (24 * R) - L4 / (2688 * R * R * R) + L6 / (506880 * std::pow(R, 5));
}

double Cal_HHQX_Q(double R, double L) {
    if (R <= 0) return -1;
    const double L3 = L * L * L, L5 = L3 * L * L, L7 = L5 * L * L;
    return L / 2 - L3 / (240 * R * R) + L5 / (34560 * std::pow(R, 4)) - L7 / (8386560 * std::pow(R, 6));
}

bool GetJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           AcGePoint3d& point) {
    // Lines crossing at a tiny angle still meet (as the host's line
    // intersection decides, with its nearly exact tolerance).
    const AcGePoint2d a(P1.x, P1.y), c(P3.x, P3.y);
    const AcGeVector2d da(P2.x - P1.x, P2.y - P1.y), dc(P4.x - P3.x, P4.y - P3.y);
    double t = 0, u = 0;
    if (!ge::intersectLines(a, da, c, dc, ge::kTightTol, t, u)) return false;
    const AcGePoint2d x = a + da * t;
    point.set(x.x, x.y, 0);
    return true;
}

} // namespace HhQx

namespace HhqxGlobe {

void CalHhqxPQ(double L, double R, double& p, double& q) {
    if (L == 0 || R == 0) {
        p = q = 0;
        return;
    }
    const double L2 = L * L, L3 = L2 * L, L4 = L2 * L2, L5 = L4 * L, L6 = L4 * L2, L7 = L6 * L;
    p = L2 / (24 * R) - L4 / (2688 * R * R * R) + L6 / (506880 * std::pow(R, 5));
    q = L / 2 - L3 / (240 * R * R) + L5 / (34560 * std::pow(R, 4)) - L7 / (8386560 * std::pow(R, 6));
}

double qjc(double x) {
    if (x <= 0) return 0;
    double product = 1;
    // Once infinite (from 171! on) the product stays so; stopping there also
    // ends the loop where f − 1 can no longer be told from f.
    for (double f = x; f >= 1 && !std::isinf(product); f -= 1)
        product *= f;
    return product;
}

namespace {

// qjc of 0 … 201 worked out once (the same products, so the same values):
// the series of CalHhqxPt asks for them term by term.
double Factorial(int k) {
    static const auto table = [] {
        std::array<double, 202> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = qjc(static_cast<double>(i));
        return values;
    }();
    return k >= 0 && k < static_cast<int>(table.size()) ? table[k] : qjc(k);
}

} // namespace

void CalHhqxPt(double l, double Ls, double R, double N, double& x, double& y) {
    x = y = 0;
    if (Ls == 0) return;
    const double theta = l * l / (2 * Ls * R);
    double sx = 0, sy = 0;
    for (int n = 0; n < N; ++n) {
        const double sign = n % 2 == 0 ? 1.0 : -1.0;
        // 0! is 1; qjc gives the others. From 171! on the factorial is
        // infinite in double precision and the term adds nothing.
        const double fx = n == 0 ? 1.0 : Factorial(2 * n);
        const double fy = Factorial(2 * n + 1);
        if (std::isfinite(fx)) sx += sign * std::pow(theta, 2 * n) / ((4 * n + 1) * fx);
        if (std::isfinite(fy)) sy += sign * std::pow(theta, 2 * n + 1) / ((4 * n + 3) * fy);
    }
    x = l * sx;
    y = l * sy;
}

namespace {

// The centre of the circle that osculates the clothoid of parameter A where
// it reaches radius R.
AcGePoint2d OsculatingCentre(double A, double R) {
    const double l = A * A / R;
    double x = 0, y = 0;
    CalHhqxPt(l, l, R, 20, x, y);
    const double tau = l / (2 * R);
    return {x - R * std::sin(tau), y + R * std::cos(tau)};
}

} // namespace

double CalCC(double R1, double R2, double A) {
    return OsculatingCentre(A, R1).distanceTo(OsculatingCentre(A, R2));
}

double Ddf(double& A, double D, double R1, double R2, bool fast) {
    double c = CalCC(R1, R2, A);
    // The distance is met within the first at once, within the second while
    // stepping (metres).
    constexpr double kDdfExact = 1e-10, kDdfStepped = 1e-8;
    if (std::fabs(D - c) < kDdfExact) return A;
    double step = c < D ? -0.01 * A : 0.01 * A;
    const int limit = fast ? 20 : 1000;
    int count = 0;
    double previous = A;
    do {
        previous = A;
        A += step;
        if (A > 10 * R2 || A < 0) return -1;
        ++count;
        const double last = c;
        c = CalCC(R1, R2, A);
        if (std::fabs(D - c) < kDdfStepped) return A;
        if (((step > 0 && last < c) || (step < 0 && last > c)) && std::fabs(last - D) < 0.1 * D) {
            step *= -0.2;
        } else if ((step < 0 && c > D) || (step > 0 && c < D)) {
            break; // D has been passed
        }
    } while (std::fabs(D - c) > kDdfExact && count < limit);
    if (count == limit) return -1;
    double zero = 0, distance = D;
    A = aitjin(eFUN6, 0.0001, limit, A, zero, distance, R1, R2, 1, std::max(A, previous));
    return A;
}

namespace {

// The corner of the lines a0→a1 and b0→b1 (both unbounded), in plan, with z
// on the first line; false when they are parallel.
bool Corner(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
            AcGePoint3d& corner) {
    const AcGeVector2d da(a1.x - a0.x, a1.y - a0.y), db(b1.x - b0.x, b1.y - b0.y);
    double t = 0, u = 0;
    if (!ge::intersectLines(AcGePoint2d(a0.x, a0.y), da, AcGePoint2d(b0.x, b0.y), db, ge::kTightTol, t, u))
        return false;
    corner.set(a0.x + da.x * t, a0.y + da.y * t, a0.z + (a1.z - a0.z) * t);
    return true;
}

double Heading(const AcGePoint3d& from, const AcGePoint3d& to) {
    return ge::angleOf(to.x - from.x, to.y - from.y);
}

// The deflection in degrees from direction a to b and the four directions of
// the corner; true when it turns left.
bool CornerDirections(double a, double b, double directions[4], double& deflection) {
    const bool left = DL::IfTurnLeft(a, b);
    deflection = std::fabs(a - b) * 180 / ge::kPi;
    if (deflection > 180) deflection = 360 - deflection;
    const double s = left ? -1 : 1;
    directions[0] = a;
    directions[1] = std::fmod(a - s * 0.5 * ge::kPi, ge::kTwoPi);
    directions[2] = std::fmod(b + ge::kPi, ge::kTwoPi);
    directions[3] = std::fmod(b - s * 0.5 * ge::kPi, ge::kTwoPi);
    return left;
}

} // namespace

bool CalJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           const AcGePoint3d& P5, const AcGePoint3d& P6, AcGePoint3d& corner1, AcGePoint3d& corner2,
           double directions[8], double& deflection1, double& deflection2, int& sameSide) {
    AcGePoint3d x;
    if (Corner(P1, P2, P5, P6, x)) corner1.set(x.x, x.y, corner1.z);
    if (Corner(P5, P6, P3, P4, x)) corner2.set(x.x, x.y, corner2.z);
    const double a = Heading(P1, P2), b = Heading(P5, P6), c = Heading(P3, P4);
    const bool left1 = CornerDirections(a, b, directions, deflection1);
    const bool left2 = CornerDirections(b, c, directions + 4, deflection2);
    sameSide = left1 == left2 ? 1 : 0;
    return left1;
}

bool CalJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           AcGePoint3d& corner, double directions[4], double& deflection) {
    Corner(P1, P2, P3, P4, corner);
    return CornerDirections(Heading(P1, P2), Heading(P3, P4), directions, deflection);
}

bool GetArcBjYx(AcDbObjectId id, double& radius, AcGePoint3d& centre) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    if (const AcDbArc* arc = AcDbArc::cast(entity.object())) {
        radius = arc->radius();
        centre = arc->center();
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(entity.object())) {
        radius = circle->radius();
        centre = circle->center();
        return true;
    }
    return false;
}

void CalZbGx(double x1, double x2, double y1, double y2, const double world1[3], const double world2[3],
             bool orientation, double origin[3], double& direction1, double& direction2) {
    const AcGePoint2d P1 = orientation ? AcGePoint2d(x1, y1) : AcGePoint2d(y1, x1);
    const AcGePoint2d P2 = orientation ? AcGePoint2d(x2, y2) : AcGePoint2d(y2, x2);
    const double turn = ge::kTwoPi;
    const double worldAngle = ge::angleOf(world2[0] - world1[0], world2[1] - world1[1]);
    const double localAngle = ge::angleOf(P2.x - P1.x, P2.y - P1.y);
    const double c = std::fmod(worldAngle + turn - localAngle, turn);
    if (orientation) {
        direction1 = c;
        direction2 = c + ge::kPi / 2;
    } else {
        direction2 = c;
        direction1 = c + ge::kPi / 2;
    }
    // From world point 1 back along the local y axis by P1's second
    // coordinate, then back along the x axis by its first.
    const double a = c + 1.5 * ge::kPi, b = c + ge::kPi;
    origin[0] = world1[0] + P1.y * std::cos(a) + P1.x * std::cos(b);
    origin[1] = world1[1] + P1.y * std::sin(a) + P1.x * std::sin(b);
    origin[2] = 0;
}

} // namespace HhqxGlobe
