// The plane fits solve their normal equations in centred form (about the
// weighted centroid, or about P0), so that survey coordinates keep their
// digits.
#include "cutfill/earthwork/bestplane.h"

#include "ge/getol.h"

#include <cmath>

namespace cutfill {
namespace {

// The 2 × 2 system a·x + b·y = e, b·x + c·y = f; false when singular
// against the size of its diagonal.
bool Solve2(double a, double b, double c, double e, double f, double& x, double& y) {
    // Determinant of the symmetric matrix. For sums of squares and products it falls towards zero
    // as the points approach a line, so it is judged against a*c, not against a fixed limit: a =
    // 4, b = 2, c = 4 gives 12 against 16. The negated comparisons also reject NaN.
    const double d = a * c - b * b;
    if (!(a > 0) || !(c > 0) || d <= ge::kRelTol * a * c) return false;
    x = (c * e - b * f) / d;
    y = (a * f - b * e) / d;
    return true;
}

} // namespace

// Two passes: the weighted means must be complete before the second moments are taken about them.
// Two points of weight 1 at x = 0 and x = 10 give meanX = 5 and sxx = 25 + 25 = 50.
PlaneSums SumPoints(const std::vector<PlanePoint>& points) {
    PlaneSums s;
    for (const PlanePoint& p : points) {
        s.w += p.weight;
        s.meanX += p.weight * p.x;
        s.meanY += p.weight * p.y;
        s.meanZ += p.weight * p.z;
    }
    // No points, or weights that sum to zero: return before the divisions, with the second moments
    // never accumulated.
    if (!(s.w != 0)) return s;
    s.meanX /= s.w;
    s.meanY /= s.w;
    s.meanZ /= s.w;
    for (const PlanePoint& p : points) {
        const double u = p.x - s.meanX, v = p.y - s.meanY, r = p.z - s.meanZ;
        s.sxx += p.weight * u * u;
        s.sxy += p.weight * u * v;
        s.syy += p.weight * v * v;
        s.sxz += p.weight * u * r;
        s.syz += p.weight * v * r;
    }
    return s;
}

// Least-squares plane z = ix·x + iy·y + bg0 from the sums of SumPoints, which must come from the
// same points. On a fault the caller's plane is left as it was.
PlaneFault FitPlane(const std::vector<PlanePoint>& points, const PlaneSums& sums, Plane& plane) {
    if (points.size() < 3) return PlaneFault::kTooFewPoints;
    double ix = 0, iy = 0;
    if (!Solve2(sums.sxx, sums.sxy, sums.syy, sums.sxz, sums.syz, ix, iy)) return PlaneFault::kCollinear;
    plane.ix = ix;
    plane.iy = iy;
    // The fitted plane passes through the weighted centroid: means 10, 20, 5 with slopes 0.1 and
    // 0.05 give 5 - 1 - 1 = 3.
    plane.bg0 = sums.meanZ - ix * sums.meanX - iy * sums.meanY;
    return PlaneFault::kNone;
}

// Height by which to raise the plane so that the surplus earth is spread over the whole area. Cut
// 500 and fill 300 over 1000, without borrow or spoil, give +0.2; a negative result lowers the
// plane.
double BalanceShift(const EarthworkTotals& totals, const Balance& balance) {
    const double area = totals.fillA + totals.cutA;
    if (!(area > 0)) return 0;
    return ((balance.ky * balance.borrow + totals.cutV) - (balance.spoil + totals.fillV)) / area;
}

// Difference between the two sides as a percentage of all volumes: fill 300 and cut 500 alone give
// 200 * 100 / 800 = 25. A sum below 1 counts as balanced, which also avoids dividing by zero.
double Imbalance(const EarthworkTotals& totals, const Balance& balance) {
    const double s = totals.fillV + totals.cutV + balance.borrow + balance.spoil;
    if (std::fabs(s) < 1.0) return 0;
    return std::fabs((balance.spoil + totals.fillV) - (balance.borrow + totals.cutV)) * 100 / s;
}

PlaneFault ConstrainedPlane(const std::vector<PlanePoint>& points, const PlaneSums& sums,
                            const PlaneConstraints& c, const EarthworkTotals& totals, const Balance& balance,
                            Plane& plane) {
    // Work on a copy, so that every early return with a fault leaves the caller's plane unchanged.
    Plane out = plane;
    switch (c.mode) {
    case 1: {
        // bg0 fixed: the slopes about the origin of (x, y, z − bg).
        double a = 0, b = 0, cc = 0, e = 0, f = 0;
        for (const PlanePoint& p : points) {
            const double r = p.z - c.bg;
            a += p.weight * p.x * p.x;
            b += p.weight * p.x * p.y;
            cc += p.weight * p.y * p.y;
            e += p.weight * p.x * r;
            f += p.weight * p.y * r;
        }
        // Two points are enough here because only the two slopes are unknown; points in line with
        // the origin are caught by Solve2.
        if (points.size() < 2) return PlaneFault::kTooFewPoints;
        if (!Solve2(a, b, cc, e, f, out.ix, out.iy)) return PlaneFault::kCollinear;
        out.bg0 = c.bg;
        break;
    }
    case 2:
        if (points.empty()) return PlaneFault::kTooFewPoints;
        if (!(sums.syy > 0)) return PlaneFault::kCollinear;
        out.ix = c.ix;
        // With ix given, the least-squares condition for iy alone remains: syz = 30, ix = 0.1, sxy
        // = 100 and syy = 200 give (30 - 10) / 200 = 0.1. Points that all share one y have syy = 0
        // and cannot determine it.
        out.iy = (sums.syz - c.ix * sums.sxy) / sums.syy;
        out.bg0 = sums.meanZ - out.ix * sums.meanX - out.iy * sums.meanY;
        break;
    case 3:
        if (points.empty()) return PlaneFault::kTooFewPoints;
        if (!(sums.sxx > 0)) return PlaneFault::kCollinear;
        out.iy = c.iy;
        out.ix = (sums.sxz - c.iy * sums.sxy) / sums.sxx;
        out.bg0 = sums.meanZ - out.ix * sums.meanX - out.iy * sums.meanY;
        break;
    case 4:
        if (points.empty()) return PlaneFault::kTooFewPoints;
        out.ix = c.ix;
        out.iy = c.iy;
        // Both slopes given: only the level is fitted, so a single point suffices.
        out.bg0 = sums.meanZ - c.ix * sums.meanX - c.iy * sums.meanY;
        break;
    // Slopes and P0 define the plane completely, so neither the points nor their sums are used.
    case 5:
        out.ix = c.ix;
        out.iy = c.iy;
        out.bg0 = c.p0.z - (c.ix * c.p0.x + c.iy * c.p0.y);
        break;
    case 6: {
        double a = 0, b = 0, cc = 0, e = 0, f = 0;
        for (const PlanePoint& p : points) {
            // Offsets are taken from P0, because the plane must pass through it; the centroid sums
            // do not fit this condition.
            const double u = p.x - c.p0.x, v = p.y - c.p0.y, r = p.z - c.p0.z;
            a += p.weight * u * u;
            b += p.weight * u * v;
            cc += p.weight * v * v;
            e += p.weight * u * r;
            f += p.weight * v * r;
        }
        if (points.size() < 2) return PlaneFault::kTooFewPoints;
        if (!Solve2(a, b, cc, e, f, out.ix, out.iy)) return PlaneFault::kCollinear;
        out.bg0 = c.p0.z - (c.p0.x * out.ix + c.p0.y * out.iy);
        break;
    }
    case 7: {
        const double dx2 = c.p2.x - c.p1.x, dy2 = c.p2.y - c.p1.y, dz2 = c.p2.z - c.p1.z;
        const double dx3 = c.p3.x - c.p1.x, dy3 = c.p3.y - c.p1.y, dz3 = c.p3.z - c.p1.z;
        const double d = dx2 * dy3 - dx3 * dy2;
        // d divided by this product of side lengths is the sine of the angle at P1, so the
        // collinearity test does not depend on the triangle's size. Coinciding points make the
        // product zero.
        const double scale = std::hypot(dx2, dy2) * std::hypot(dx3, dy3);
        if (!(scale > 0) || std::fabs(d) <= ge::kRelTol * scale) return PlaneFault::kCollinear;
        // P1 (0,0,10), P2 (10,0,11) and P3 (0,10,12) give d = 100, ix = 10 / 100 = 0.1, iy = 20 /
        // 100 = 0.2 and bg0 = 10.
        out.ix = (dy3 * dz2 - dy2 * dz3) / d;
        out.iy = (dz3 * dx2 - dz2 * dx3) / d;
        out.bg0 = c.p1.z - c.p1.x * out.ix - c.p1.y * out.iy;
        break;
    }
    default: {
        // FitPlane overwrites bg0 in the copy, so the incoming level is kept aside. Mode 0 moves
        // that level by the balance shift; the remaining modes keep it and take only the fitted
        // slopes.
        const double bg0 = plane.bg0;
        if (const PlaneFault fault = FitPlane(points, sums, out); fault != PlaneFault::kNone) return fault;
        out.bg0 = c.mode == 0 ? bg0 + BalanceShift(totals, balance) : bg0;
        break;
    }
    }
    plane = out;
    return PlaneFault::kNone;
}

} // namespace cutfill
