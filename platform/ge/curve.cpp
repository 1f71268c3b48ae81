// The numerical forms of the curve protocol, shared by 2d and 3d curves.
//
// Lengths integrate |C'(t)| by adaptive 5-point Gauss-Legendre quadrature;
// closest points sample the parameter range, then refine each local minimum
// by safeguarded Newton iterations on (C(t) − P)·C'(t) = 0. Kinds with exact
// formulas (lines, circular arcs, polylines, composites) override these.
#include "ge/curve2d.h"
#include "ge/curve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Stands in for infinity, in parameter units. The closest point search and the default sampling
// look no farther than this along an unbounded curve.
constexpr double kUnboundedReach = 1e6;

// Gives a finite range whatever the interval is. A curve bounded only below at 5 is searched from
// 5 to 1000005, and one without bounds is searched evenly about parameter 0.
template <class Curve> void searchRangeOf(const Curve& c, double& lo, double& hi) {
    AcGeInterval iv;
    c.getInterval(iv);
    if (iv.isBounded()) {
        iv.getBounds(lo, hi);
    } else if (iv.isBoundedBelow()) {
        lo = iv.lowerBound();
        hi = lo + kUnboundedReach;
    } else if (iv.isBoundedAbove()) {
        hi = iv.upperBound();
        lo = hi - kUnboundedReach;
    } else {
        lo = -kUnboundedReach;
        hi = kUnboundedReach;
    }
}

// Length of the first derivative, the integrand of every arc length here. A curve that returns no
// derivative counts as standing still, which also makes the Newton steps in curveParamAtLength()
// fall back to bisection.
template <class Curve, class VA> double speed(const Curve& c, double t) {
    VA d;
    c.evalPoint(t, 1, d);
    return d.length() > 0 ? d[0].length() : 0.0;
}

// 5-point Gauss-Legendre on [a, b].
template <class F> double gauss5(const F& f, double a, double b) {
    // Nodes on [−1, 1], paired by index with the weights that follow, so the two tables must keep
    // the same order. The rule integrates polynomials up to degree 9 exactly and never evaluates
    // the interval's ends.
    static const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                0.9061798459386640};
    static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
    // Maps the nodes to [a, b]: the midpoint plus a node times the half width. On [2, 6] the
    // middle node falls on 4 and the others within 2 of it. The half width is signed, so swapped
    // limits negate the result.
    const double m = 0.5 * (a + b), h = 0.5 * (b - a);
    double s = 0.0;
    for (int i = 0; i < 5; ++i)
        s += w[i] * f(m + h * x[i]);
    return s * h;
}

// Compares one estimate over the interval with the sum over its two halves and splits again where
// they disagree. The caller passes in the estimate for the whole, so each level computes only the
// two halves, and these become the "whole" of the next level.
template <class F> double adaptive(const F& f, double a, double b, double whole, double tol, int depth) {
    const double m = 0.5 * (a + b);
    const double left = gauss5(f, a, m), right = gauss5(f, m, b);
    const double sum = left + right;
    // The relative floor stops the recursion from chasing rounding noise when the integral is
    // large: for a sum of 1000 a difference of 1e-10 is accepted even if tol is smaller. When the
    // depth runs out, the finer estimate is returned as it is.
    if (depth <= 0 || std::fabs(sum - whole) <= std::max(tol, 1e-13 * std::fabs(sum))) return sum;
    // Each half gets half the tolerance, so the accepted differences of all the leaves add up to
    // no more than the tolerance asked for, apart from the rounding floor and the depth limit.
    return adaptive(f, a, m, left, tol / 2, depth - 1) + adaptive(f, m, b, right, tol / 2, depth - 1);
}

// Splits the range evenly before the adaptive rule starts, so that a single coarse estimate does
// not hide detail by chance agreement. The number of pieces must be at least 1. Limits in
// descending order give a negated integral, so pieceLength() and area() order theirs first.
template <class F> double integrate(const F& f, double a, double b, double tol, int pieces) {
    if (a == b) return 0.0;
    double s = 0.0;
    for (int i = 0; i < pieces; ++i) {
        // Both ends come from the index instead of a running sum, so one piece ends on exactly the
        // value where the next begins and no gap or overlap builds up.
        const double p = a + (b - a) * i / pieces, q = a + (b - a) * (i + 1) / pieces;
        // The tolerance has a floor of 1e-13 before it is shared out, so a zero tolerance still
        // ends early on smooth curves instead of always splitting down to the depth limit.
        s += adaptive(f, p, q, gauss5(f, p, q), std::max(tol, 1e-13) / pieces, 24);
    }
    return s;
}

// The cut parameters from `from` to `to` (either order): the curve's break
// parameters in between, refined evenly so that there are at least
// minPieces pieces.
std::vector<double> cutsBetween(double from, double to, const AcGeDoubleArray& breaks, int minPieces) {
    // All the work is done in ascending order and the list is turned round at the end if the
    // caller runs backwards.
    const double lo = std::min(from, to), hi = std::max(from, to);
    std::vector<double> c{lo};
    // The comparison is strict, so breaks equal to either end add no extra cut. The breaks may
    // come in any order because the list is sorted afterwards. Repeated breaks give pieces of zero
    // width, which integrate to 0.
    for (double b : breaks)
        if (b > lo && b < hi) c.push_back(b);
    c.push_back(hi);
    std::sort(c.begin(), c.end());
    const int have = static_cast<int>(c.size()) - 1;
    if (have > 0 && have < minPieces) {
        // Rounds up, so the total never falls short of minPieces. With 3 pieces between breaks and
        // 16 wanted, each = (16 + 3 − 1)/3 = 6 in integer division, giving 18 pieces.
        const int each = (minPieces + have - 1) / have;
        std::vector<double> fine{c[0]};
        // The last step of each piece takes the stored cut itself and not the interpolated value.
        // Rounding would otherwise move a cut off the break, leaving a kink inside a piece, where
        // the quadrature converges slowly.
        for (int i = 0; i < have; ++i)
            for (int j = 1; j <= each; ++j)
                fine.push_back(j == each ? c[i + 1] : c[i] + (c[i + 1] - c[i]) * j / each);
        c.swap(fine);
    }
    // curveParamAtLength() walks these cuts outwards from its datum, so a backward march needs
    // them descending.
    if (from > to) std::reverse(c.begin(), c.end());
    return c;
}

// Length between two parameters, never negative: the limits are swapped when the march runs
// backwards. One starting piece is enough because the callers have already cut the range with
// cutsBetween().
template <class Curve, class VA> double pieceLength(const Curve& c, double a, double b, double tol) {
    if (a > b) std::swap(a, b);
    return integrate([&](double t) { return speed<Curve, VA>(c, t); }, a, b, tol, 1);
}

template <class Curve, class VA>
double curveLength(const Curve& c, double from, double to, double tol, const AcGeDoubleArray& breaks) {
    // Cutting at the breaks keeps each integrand smooth within its piece, and at least 16 pieces
    // keep a curve with no breaks from being judged by one estimate. Equal ends give only empty
    // pieces and a length of 0.
    const std::vector<double> cuts = cutsBetween(from, to, breaks, 16);
    double sum = 0.0;
    // The tolerance is shared evenly so that the sum stays within it: over 16 pieces a tolerance
    // of 0.016 leaves 0.001 for each.
    const double each = tol / std::max<size_t>(cuts.size() - 1, 1);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        sum += pieceLength<Curve, VA>(c, cuts[i], cuts[i + 1], each);
    return sum;
}

// Finds the parameter a given arc length away from the datum in two stages. It first adds up whole
// pieces until the one holding the target is reached, then solves for the position inside that
// piece. The length is a distance; the direction comes only from the flag.
template <class Curve, class VA>
double curveParamAtLength(const Curve& c, double datum, double len, bool forward, double tol,
                          const AcGeDoubleArray& breaks) {
    // Zero and negative lengths do not move, and a negative length does not reverse the direction.
    if (len <= 0.0) return datum;
    AcGeInterval iv;
    c.getInterval(iv);
    const double dir = forward ? 1.0 : -1.0;
    double bound;
    if (forward && iv.isBoundedAbove()) {
        bound = iv.upperBound();
    } else if (!forward && iv.isBoundedBelow()) {
        bound = iv.lowerBound();
    } else {
        // Unbounded that way: widen until the length is reached.
        double step = 1.0;
        // The trial bound lies 1, 2, 4, 8 … parameter units from the datum until the stretch is
        // long enough. The limit of 60 doublings ends the loop on a curve whose length never gets
        // there, such as one that stands still.
        bound = datum + dir * step;
        for (int i = 0; i < 60 && curveLength<Curve, VA>(c, datum, bound, tol, breaks) < len; ++i) {
            step *= 2.0;
            bound = datum + dir * step;
        }
    }
    // The datum already lies at or past the end in the direction of travel, so there is nothing to
    // march over. Going forward from 12 on a curve that ends at 10 gives 10.
    if ((bound - datum) * dir <= 0.0) return bound;
    // March piece by piece, then solve inside the piece that holds the length.
    const std::vector<double> cuts = cutsBetween(datum, bound, breaks, 16);
    double acc = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        const double piece = pieceLength<Curve, VA>(c, a, b, tol);
        // A piece that falls short of the target is used up whole. With pieces of length 3 and 4
        // and a target of 5, the first is passed with acc = 3 and the second is solved for the
        // remaining 2. An exact match enters the solver with the start value s = 1.
        if (acc + piece < len) {
            acc += piece;
            continue;
        }
        // Length still to cover inside this piece, measured from the end a, which is the end
        // nearer the datum in both directions.
        const double r = len - acc;
        // Safeguarded Newton on s in [0, 1], t = a + s (b − a).
        double lo = 0.0, hi = 1.0, s = piece > 0 ? r / piece : 0.0;
        // The length from a grows with s, so the sign of f tells which side of the root s is on.
        // That keeps the root inside [lo, hi], while the first guess takes the speed as constant
        // over the piece: 2 of 4 starts at s = 0.5.
        for (int it = 0; it < 60; ++it) {
            const double t = a + s * (b - a);
            // Measured afresh from a each time and not added to the previous step, so errors do
            // not pile up over the iterations.
            const double f = pieceLength<Curve, VA>(c, a, t, tol) - r;
            if (std::fabs(f) <= std::max(tol, 1e-14 * len)) break;
            if (f < 0)
                lo = s;
            else
                hi = s;
            // Derivative of the length with respect to s. The absolute value is needed because b −
            // a is negative on a backward march, though the length still grows with s.
            const double slope = speed<Curve, VA>(c, t) * std::fabs(b - a);
            double next = slope > 0 ? s - f / slope : 0.5 * (lo + hi);
            // A Newton step that leaves the bracket, as happens near a point of almost zero speed,
            // is replaced by bisection. Writing the test in negated form also sends a NaN to
            // bisection, since its comparisons are false.
            if (!(next >= lo && next <= hi)) next = 0.5 * (lo + hi);
            // The step no longer changes s in floating point, so further rounds would repeat the
            // same value.
            if (next == s) break;
            s = next;
        }
        return a + s * (b - a);
    }
    // The curve is shorter than the length asked for, so the answer stops at its end, or at the
    // last trial bound on an unbounded curve.
    return bound;
}

// Closest point search. Project maps a vector to the space the distance is
// measured in (identity, or the plane normal to a projection direction).
template <class Curve, class P, class V, class VA, class Project>
double closestParam(const Curve& c, const P& q, const Project& project, int kClosestSamples) {
    double lo, hi;
    searchRangeOf(c, lo, hi);
    // Whatever count the curve suggests, at least 8 intervals are sampled. This also keeps the
    // divisions that follow away from zero.
    kClosestSamples = std::max(kClosestSamples, 8);
    std::vector<double> params(kClosestSamples + 1), dists(kClosestSamples + 1);
    for (int i = 0; i <= kClosestSamples; ++i) {
        params[i] = lo + (hi - lo) * i / kClosestSamples;
        // Squared distances order the samples just as the distances would and save the square
        // roots. The refined distance further on is squared too, so the two can be compared
        // directly.
        dists[i] = project(c.evalPoint(params[i]) - q).lengthSqrd();
    }
    // The first sample seeds the result, and later ones replace it only when strictly nearer, so
    // among equally near points the one met first is kept.
    double bestT = params[0], bestD = dists[0];
    for (int i = 0; i <= kClosestSamples; ++i) {
        // Every dip of the sampled distance is refined, not only the lowest, because the true
        // minimum may lie beside a sample that is not the nearest. Squared distances 4, 1, 3, 2 at
        // the end of a range would start refinement at the 1 and at the final 2. Equal neighbours
        // count, so a flat stretch is not missed.
        const bool localMin =
            (i == 0 || dists[i] <= dists[i - 1]) && (i == kClosestSamples || dists[i] <= dists[i + 1]);
        if (!localMin) continue;
        // The minimum is sought between the neighbouring samples; at either end of the range the
        // bracket covers one side only.
        const double a = params[std::max(i - 1, 0)], b = params[std::min(i + 1, kClosestSamples)];
        double t = params[i];
        for (int it = 0; it < 60; ++it) {
            VA d;
            const P p = c.evalPoint(t, 2, d);
            const V w = project(p - q), d1 = project(d[0]), d2 = project(d[1]);
            // With half the squared distance as the function, g is its slope and gp its second
            // derivative. Projecting the derivatives as well as the difference is valid only
            // because the projection is linear, which any new one passed in must be too.
            const double g = d1.dotProduct(w), gp = d2.dotProduct(w) + d1.dotProduct(d1);
            // Newton heads for a minimum only where the second derivative is positive. Elsewhere
            // the step goes halfway to the bracket end on the downhill side: left when the
            // distance grows with t, right otherwise.
            double next = gp > 0 ? t - g / gp : (g > 0 ? 0.5 * (a + t) : 0.5 * (t + b));
            // Holds the step inside the bracket, so one search cannot run off to another dip or
            // past the curve's end. When the minimum is at an end, the clamped step repeats the
            // same t and the loop stops.
            next = std::clamp(next, a, b);
            // A Newton step below this fraction of the parameter is rounding.
            constexpr double kNewtonStep = 1e-15;
            if (std::fabs(next - t) <= kNewtonStep * (1.0 + std::fabs(t))) {
                t = next;
                break;
            }
            t = next;
        }
        // The point must be evaluated again because t has moved since the last evaluation in the
        // loop.
        const double dist = project(c.evalPoint(t) - q).lengthSqrd();
        if (dist < bestD) {
            bestD = dist;
            bestT = t;
        }
        // Newton may settle on a point worse than the sample it started from, so the sample itself
        // is also a candidate and the result is never farther than the nearest sample.
        if (dists[i] < bestD) {
            bestD = dists[i];
            bestT = params[i];
        }
    }
    return bestT;
}

// Used for ordinary closest points, where the distance is measured in the full space of the curve.
struct Identity {
    template <class V> V operator()(const V& v) const { return v; }
};

// Appends points after t0 up to and including t1, in curve order. The start point is left to the
// caller, so neighbouring calls share their joint without storing it twice. Only end points of
// accepted intervals are stored; the middle point is kept when the interval is split there.
template <class Curve, class P, class PA, class DA>
void adaptiveSamples(const Curve& c, double t0, const P& p0, double t1, const P& p1, double eps, PA& pts,
                     DA& params, int depth) {
    const double tm = 0.5 * (t0 + t1);
    const P pm = c.evalPoint(tm);
    // The middle alone is not enough: an S-shaped stretch can cross its chord exactly there and
    // look straight. The quarter points reveal the bulges on both sides.
    const double tq = 0.5 * (t0 + tm), tr = 0.5 * (tm + t1);
    // Chord deviation at the middle and quarter points.
    auto deviation = [&](const P& p, const P& a, const P& b) {
        const auto ab = b - a;
        const double len2 = ab.lengthSqrd();
        // A chord of zero length has no direction, so the plain distance to its end is used, which
        // also avoids dividing by zero.
        if (len2 == 0.0) return (p - a).length();
        // Clamping measures to the chord as a segment and not to its endless line, so a curve that
        // runs straight out past the chord's end and turns back still counts as deviating.
        const double s = std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0);
        return (p - (a + ab * s)).length();
    };
    const double dev = std::max(
        {deviation(pm, p0, p1), deviation(c.evalPoint(tq), p0, p1), deviation(c.evalPoint(tr), p0, p1)});
    if (depth > 0 && dev > eps) {
        // The first half goes before the second so that points and parameters come out in order.
        // The depth limit bounds the output even if the curve never gets within eps: a depth of 16
        // allows at most 65536 end points.
        adaptiveSamples(c, t0, p0, tm, pm, eps, pts, params, depth - 1);
        adaptiveSamples(c, tm, pm, t1, p1, eps, pts, params, depth - 1);
        return;
    }
    pts.append(p1);
    params.append(t1);
}

} // namespace

// Both dimensions share the bodies below; the macro keeps them identical.
#define GE_CURVE_COMMON(Curve, Point, Vector, PointArray, VectorArray, BoundBlock, PointOnCurve, PointKind)  \
    void Curve::searchRange(double& lo, double& hi) const {                                                  \
        searchRangeOf(*this, lo, hi);                                                                        \
    }                                                                                                        \
    void Curve::getInterval(AcGeInterval& intrvl, Point& start, Point& end) const {                          \
        getInterval(intrvl);                                                                                 \
        double lo, hi;                                                                                       \
        searchRange(lo, hi);                                                                                 \
        start = evalPoint(lo);                                                                               \
        end = evalPoint(hi);                                                                                 \
    }                                                                                                        \
    bool Curve::setInterval(const AcGeInterval&) {                                                           \
        return false;                                                                                        \
    }                                                                                                        \
    Point Curve::evalPoint(double param) const {                                                             \
        VectorArray d;                                                                                       \
        return evalPoint(param, 0, d);                                                                       \
    }                                                                                                        \
    Point Curve::closestPointTo(const Point& pnt, const AcGeTol&) const {                                    \
        return evalPoint(                                                                                    \
            closestParam<Curve, Point, Vector, VectorArray>(*this, pnt, Identity(), searchSamples()));       \
    }                                                                                                        \
    void Curve::getClosestPointTo(const Point& pnt, PointOnCurve& pntOnCrv, const AcGeTol& tol) const {      \
        pntOnCrv.setCurve(*this);                                                                            \
        pntOnCrv.setParameter(paramOf(closestPointTo(pnt, tol), tol));                                       \
    }                                                                                                        \
    double Curve::distanceTo(const Point& pnt, const AcGeTol& tol) const {                                   \
        return closestPointTo(pnt, tol).distanceTo(pnt);                                                     \
    }                                                                                                        \
    double Curve::paramOf(const Point& pnt, const AcGeTol&) const {                                          \
        return closestParam<Curve, Point, Vector, VectorArray>(*this, pnt, Identity(), searchSamples());     \
    }                                                                                                        \
    bool Curve::isOn(const Point& pnt, const AcGeTol& tol) const {                                           \
        double param;                                                                                        \
        return isOn(pnt, param, tol);                                                                        \
    }                                                                                                        \
    bool Curve::isOn(const Point& pnt, double& param, const AcGeTol& tol) const {                            \
        const Point c = closestPointTo(pnt, tol);                                                            \
        if (!c.isEqualTo(pnt, tol)) return false;                                                            \
        param = paramOf(c, tol);                                                                             \
        return true;                                                                                         \
    }                                                                                                        \
    bool Curve::isOn(double param, const AcGeTol& tol) const {                                               \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        iv.setTolerance(tol.equalPoint());                                                                   \
        return iv.contains(param);                                                                           \
    }                                                                                                        \
    bool Curve::isClosed(const AcGeTol& tol) const {                                                         \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (!iv.isBounded()) return false;                                                                   \
        return evalPoint(iv.lowerBound()).isEqualTo(evalPoint(iv.upperBound()), tol);                        \
    }                                                                                                        \
    bool Curve::isPeriodic(double&) const {                                                                  \
        return false;                                                                                        \
    }                                                                                                        \
    bool Curve::hasStartPoint(Point& startPnt) const {                                                       \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (!iv.isBoundedBelow()) return false;                                                              \
        startPnt = evalPoint(iv.lowerBound());                                                               \
        return true;                                                                                         \
    }                                                                                                        \
    bool Curve::hasEndPoint(Point& endPnt) const {                                                           \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (!iv.isBoundedAbove()) return false;                                                              \
        endPnt = evalPoint(iv.upperBound());                                                                 \
        return true;                                                                                         \
    }                                                                                                        \
    bool Curve::isDegenerate(AcGe::EntityId& degenerateType, const AcGeTol& tol) const {                     \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (!iv.isBounded() || length() > tol.equalPoint()) return false;                                    \
        degenerateType = PointKind;                                                                          \
        return true;                                                                                         \
    }                                                                                                        \
    double Curve::length(double fromParam, double toParam, double tol) const {                               \
        AcGeDoubleArray breaks;                                                                              \
        getBreakParams(breaks);                                                                              \
        return curveLength<Curve, VectorArray>(*this, fromParam, toParam, tol, breaks);                      \
    }                                                                                                        \
    double Curve::length() const {                                                                           \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (!iv.isBounded()) return 0.0;                                                                     \
        return length(iv.lowerBound(), iv.upperBound());                                                     \
    }                                                                                                        \
    double Curve::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const {         \
        AcGeDoubleArray breaks;                                                                              \
        getBreakParams(breaks);                                                                              \
        return curveParamAtLength<Curve, VectorArray>(*this, datumParam, len, posParamDir, tol, breaks);     \
    }                                                                                                        \
    void Curve::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                         \
        piece1 = piece2 = nullptr;                                                                           \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        const double eps = 1e-12 * (1.0 + std::fabs(param));                                                 \
        if (iv.isBoundedBelow() && param <= iv.lowerBound() + eps) {                                         \
            piece2 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        if (iv.isBoundedAbove() && param >= iv.upperBound() - eps) {                                         \
            piece1 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        AcGeInterval first(iv.tolerance()), second(iv.tolerance());                                          \
        if (iv.isBoundedBelow())                                                                             \
            first.set(iv.lowerBound(), param);                                                               \
        else                                                                                                 \
            first.set(false, param);                                                                         \
        if (iv.isBoundedAbove())                                                                             \
            second.set(param, iv.upperBound());                                                              \
        else                                                                                                 \
            second.set(true, param);                                                                         \
        piece1 = copy();                                                                                     \
        piece2 = copy();                                                                                     \
        if (!piece1->setInterval(first) || !piece2->setInterval(second)) {                                   \
            delete piece1;                                                                                   \
            delete piece2;                                                                                   \
            piece1 = piece2 = nullptr;                                                                       \
        }                                                                                                    \
    }                                                                                                        \
    BoundBlock Curve::boundBlock() const {                                                                   \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        return boundBlock(iv);                                                                               \
    }                                                                                                        \
    BoundBlock Curve::boundBlock(const AcGeInterval& range) const {                                          \
        BoundBlock box;                                                                                      \
        double lo, hi;                                                                                       \
        searchRange(lo, hi);                                                                                 \
        if (range.isBoundedBelow()) lo = std::max(lo, range.lowerBound());                                   \
        if (range.isBoundedAbove()) hi = std::min(hi, range.upperBound());                                   \
        PointArray pts;                                                                                      \
        AcGeDoubleArray params;                                                                              \
        getSamplePoints(lo, hi, 1e-9 * (1.0 + evalPoint(lo).distanceTo(evalPoint(hi))), pts, params);        \
        for (const auto& p : pts)                                                                            \
            box.extend(p);                                                                                   \
        return box;                                                                                          \
    }                                                                                                        \
    void Curve::getSamplePoints(int numSample, PointArray& pointArray) const {                               \
        AcGeDoubleArray params;                                                                              \
        getSamplePoints(numSample, pointArray, params);                                                      \
    }                                                                                                        \
    void Curve::getSamplePoints(int numSample, PointArray& pointArray, AcGeDoubleArray& paramArray) const {  \
        double lo, hi;                                                                                       \
        searchRange(lo, hi);                                                                                 \
        if (numSample < 2) numSample = 2;                                                                    \
        for (int i = 0; i < numSample; ++i) {                                                                \
            const double t = i == numSample - 1 ? hi : lo + (hi - lo) * i / (numSample - 1);                 \
            pointArray.append(evalPoint(t));                                                                 \
            paramArray.append(t);                                                                            \
        }                                                                                                    \
    }                                                                                                        \
    void Curve::getSamplePoints(double fromParam, double toParam, double approxEps, PointArray& pointArray,  \
                                AcGeDoubleArray& paramArray) const {                                         \
        const Point p0 = evalPoint(fromParam);                                                               \
        pointArray.append(p0);                                                                               \
        paramArray.append(fromParam);                                                                        \
        if (fromParam == toParam) return;                                                                    \
        /* Start from 8 pieces so that a closed curve is not seen as a point. */                             \
        double t0 = fromParam;                                                                               \
        Point a = p0;                                                                                        \
        for (int i = 1; i <= 8; ++i) {                                                                       \
            const double t1 = i == 8 ? toParam : fromParam + (toParam - fromParam) * i / 8;                  \
            const Point b = evalPoint(t1);                                                                   \
            adaptiveSamples(*this, t0, a, t1, b, std::max(approxEps, 1e-12), pointArray, paramArray, 16);    \
            t0 = t1;                                                                                         \
            a = b;                                                                                           \
        }                                                                                                    \
    }                                                                                                        \
    void Curve::getTrimmedOffset(double, GE_OFFSET_EXTRA AcArray<Curve*>&, AcGe::OffsetCrvExtType,           \
                                 const AcGeTol&) const {}                                                    \
    Vector PointOnCurve::deriv(int order) const {                                                            \
        if (!mCurve || order < 1) return Vector();                                                           \
        VectorArray d;                                                                                       \
        mCurve->evalPoint(mParam, order, d);                                                                 \
        return d.length() >= order ? d[order - 1] : Vector();                                                \
    }

#define GE_OFFSET_EXTRA
// The dimension-specific macro is expanded at each use, so redefining it in between gives the 3d
// getTrimmedOffset() its extra vector argument. The default evalPoint(param) calls the derivative
// form with order 0, so a curve kind has to supply that form. Closest points, lengths, boxes and
// sampling are all built on it and on getInterval(). A split at or beyond an end gives one copy
// and one null; a split inside gives two copies owned by the caller, or two nulls when
// setInterval() refuses.
GE_CURVE_COMMON(AcGeCurve2d, AcGePoint2d, AcGeVector2d, AcGePoint2dArray, AcGeVector2dArray, AcGeBoundBlock2d,
                AcGePointOnCurve2d, AcGe::kPointEnt2d)
#undef GE_OFFSET_EXTRA
#define GE_OFFSET_EXTRA const AcGeVector3d&,
GE_CURVE_COMMON(AcGeCurve3d, AcGePoint3d, AcGeVector3d, AcGePoint3dArray, AcGeVector3dArray, AcGeBoundBlock3d,
                AcGePointOnCurve3d, AcGe::kPointEnt3d)
#undef GE_OFFSET_EXTRA

bool AcGeCurve2d::isLinear(AcGeLine2d&, const AcGeTol&) const {
    // The line argument is left untouched, so callers may read it only after a true result. A kind
    // of curve that can be straight has to override this to be recognised.
    return false;
}
bool AcGeCurve3d::isLinear(AcGeLine3d&, const AcGeTol&) const {
    return false;
}

// Signed area between the stretch of curve and its chord, positive when the closed outline runs
// counter-clockwise. A quarter of the unit circle from (1,0) to (0,1) gives π/4 from the arc and
// −1/2 from the chord, about 0.285.
bool AcGeCurve2d::area(double startParam, double endParam, double& value, const AcGeTol& tol) const {
    // Green's theorem: ½∮(x dy − y dx) over the curve and the closing chord.
    auto f = [&](double t) {
        AcGeVector2dArray d;
        const AcGePoint2d p = evalPoint(t, 1, d);
        return 0.5 * (p.x * d[0].y - p.y * d[0].x);
    };
    // Integrates in ascending order and applies the sign afterwards, so a reversed range gives
    // exactly the negated value. The 16 pieces guard against chance agreement on curves whose
    // integrand swings back and forth.
    double a =
        integrate(f, std::min(startParam, endParam), std::max(startParam, endParam), tol.equalPoint(), 16);
    if (endParam < startParam) a = -a;
    const AcGePoint2d s = evalPoint(startParam), e = evalPoint(endParam);
    // The chord runs from the end back to the start, and its share of the integral has this closed
    // form. It vanishes when the two points coincide, so a closed curve gets its own area.
    value = a + 0.5 * (e.x * s.y - s.x * e.y);
    return true;
}

// Finds the curve point that looks nearest when viewed along the direction. The result lies on the
// curve itself and not in the viewing plane, so it can be far from the given point along that
// direction.
AcGePoint3d AcGeCurve3d::projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                            const AcGeTol& tol) const {
    const AcGeVector3d d = projectDirection.normal();
    // Without a direction there is nothing to project along, so the ordinary closest point is
    // returned.
    if (d.isZeroLength()) return closestPointTo(pnt, tol);
    // Removes the part along the direction, which must have unit length for this formula. For the
    // direction (0,0,1), a difference of (3,4,9) becomes (3,4,0) and counts as distance 5.
    auto project = [d](const AcGeVector3d& v) { return v - d * v.dotProduct(d); };
    return evalPoint(closestParam<AcGeCurve3d, AcGePoint3d, AcGeVector3d, AcGeVector3dArray>(
        *this, pnt, project, searchSamples()));
}

// Judges the curve by samples: it builds a plane from them and then measures each one against it.
// The plane is filled in before the final check, so after a false result it holds a candidate and
// not an answer.
bool AcGeCurve3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const {
    AcGePoint3dArray pts;
    // The samples cover the search range, so an unbounded curve is judged on the finite part that
    // searchRange() gives.
    getSamplePoints(33, pts);
    // Normal from the points farthest apart and the point farthest from their line.
    const AcGePoint3d a = pts.first();
    // Finds the sample farthest from the first one. Using the last sample instead would fail on a
    // closed curve, where it coincides with the first.
    int ib = 0;
    for (int i = 0; i < pts.length(); ++i)
        if (pts[i].distanceTo(a) > pts[ib].distanceTo(a)) ib = i;
    const AcGeVector3d ab = pts[ib] - a;
    AcGeVector3d n;
    // The cross product's length is |ab| times the distance of p from the line, so the longest one
    // belongs to the sample farthest off the line. That sample fixes the normal best, as one
    // almost on the line would give a direction made mostly of rounding.
    for (const auto& p : pts) {
        const AcGeVector3d c = ab.crossProduct(p - a);
        if (c.lengthSqrd() > n.lengthSqrd()) n = c;
    }
    // Since n carries the factor |ab|, scaling the tolerance by it tests the distance from the
    // line: with |ab| = 10 and a tolerance of 0.01, a length up to 0.1 means that all samples lie
    // within 0.01. The lower limit of 1 keeps the threshold from vanishing when the samples almost
    // coincide.
    if (n.length() <= tol.equalPoint() * std::max(ab.length(), 1.0)) {
        // A line (or a point): any plane containing it.
        const AcGeVector3d dir = ab.isZeroLength(tol) ? AcGeVector3d::kXAxis : ab.normal();
        // Any normal perpendicular to the line's direction gives a plane that contains the line,
        // so the choice is arbitrary and callers cannot count on a particular one.
        plane.set(a, dir.perpVector());
        return true;
    }
    plane.set(a, n);
    // Three samples fixed the plane, so the rest have to be checked. The tolerance is taken at
    // each point because coordinates far from the origin carry larger rounding errors.
    for (const auto& p : pts)
        if (std::fabs(plane.signedDistanceTo(p)) > ge::pointTolAt(tol, p)) return false;
    return true;
}
