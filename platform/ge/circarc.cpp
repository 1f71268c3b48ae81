// Circular arcs in 2d and 3d.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "meetings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Circular arcs in 2d and 3d, each held as a centre, a radius, a unit reference direction and an
// angle range from mStart to mEnd that spans at most one turn. In 2d a clockwise flag gives the
// direction of travel; in 3d the arc runs counter-clockwise about its normal, so the normal
// carries it. The constructors and shape setters lead to one full set() for each class, which
// brings the angles into order. Point queries turn a point into an angle at or above mStart, test
// that against the range and evaluate back to a point. Intersections first find candidates on
// whole circles and infinite lines or planes, then drop those outside the arc's range or the other
// entity.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Brings end to [start, start + 2π] (raising it by whole turns when below).
void fixSweep(double start, double& end) {
    // Only the end moves, so the start keeps the value the caller gave. From start 3π/2 and end
    // π/2 the gap is half a turn, which rounds up to one, so the end becomes 5π/2 and the sweep π.
    // Equal angles stay equal and give a zero sweep, not a full circle.
    if (!(end >= start)) end += kTwoPi * std::ceil((start - end) / kTwoPi);
    if (end < start) end = start; // rounding
    // A sweep of more than a turn is cut to exactly one, so the range never covers a point twice
    // except at the ends of a full circle.
    if (end - start > kTwoPi) end = start + kTwoPi;
}

// Whether three points make an arc, given their triangle's sides a, b, c,
// twice its area and the largest coordinate: they lie farther than the point
// tolerance from one line (the triangle's height over its longest side) and
// the circle through them, of radius abc / (2 · twiceArea), is at most
// ge::kMaxArcRadius.
bool threePointArc(double a, double b, double c, double twiceArea, double magnitude) {
    // The height over the longest side is twiceArea / longest, and the test is multiplied out so
    // that it needs no division. For (0,0), (1,1), (2,0) the sides are √2, √2 and 2 and twiceArea
    // is 2: the height is 1 and the radius 4 / 4 = 1.
    const double longest = std::max({a, b, c});
    if (longest == 0.0 || twiceArea <= ge::pointTol(AcGeContext::gTol, magnitude) * longest) return false;
    return a * b * c / (2.0 * twiceArea) <= ge::kMaxArcRadius;
}

// The representative of angle a in [start, start + 2π).
double reduceFrom(double start, double a) {
    // fmod keeps the sign of its first argument, so a negative remainder needs one turn added.
    // With start 3π/2 and a = 0 the remainder is -3π/2, which becomes π/2, and the result is 2π.
    double r = std::fmod(a - start, kTwoPi);
    if (r < 0) r += kTwoPi;
    // A tiny negative remainder plus 2π can round to 2π itself, which would break the half-open
    // range.
    if (r >= kTwoPi) r = 0.0;
    return start + r;
}

// The points where the infinite line p + t·d (d unit) meets the circle of
// centre c and radius r in the line's plane, ordered along d; one point (the
// foot of the centre) when they would lie within tol of each other
// (ge::lineCircleChord). Relative to p, so that the centre's distance from
// the line keeps its digits at survey coordinates. (In the plane,
// ge::intersectLineCircle, exact near tangency.)
template <class P, class V>
int lineMeetsCircle(const P& c, double r, const P& p, const V& d, double tol, P out[2]) {
    // tc is the distance along d from p to the foot of the centre, which is why d must be a unit
    // vector. With p = (-5,3), d = (1,0), centre (0,0) and r = 5, tc is 5, the centre lies 3 from
    // the line and half the chord is 4, giving (-4,3) and (4,3).
    const V w = c - p;
    const double tc = w.dotProduct(d);
    double half;
    const int n = ge::lineCircleChord((w - d * tc).length(), r, tol, half);
    if (n == 1) out[0] = p + d * tc;
    if (n == 2) {
        out[0] = p + d * (tc - half);
        out[1] = p + d * (tc + half);
    }
    return n;
}

} // namespace

// ================================================================ AcGeCircArc2d

AcGeCircArc2d::AcGeCircArc2d() = default;

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius) {
    set(cent, radius);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, bool isClockWise) {
    set(cent, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                             const AcGePoint2d& endPoint) {
    set(startPoint, point, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                             bool bulgeFlag) {
    set(startPoint, endPoint, bulge, bulgeFlag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius) {
    // The full range from 0 to 2π makes a closed circle that starts on the positive X axis.
    return set(cent, radius, 0.0, kTwoPi, AcGeVector2d::kXAxis, false);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                                  const AcGeVector2d& refVec, bool isClockWise) {
    mCenter = cent;
    // A negative radius counts as its size. The reference is made a unit vector because evalPoint
    // uses it with its perpendicular as a frame and scales by mRadius alone; a zero reference
    // falls back to the X axis.
    mRadius = std::fabs(radius);
    mStart = startAngle;
    mEnd = endAngle;
    mRef = refVec.isZeroLength() ? AcGeVector2d::kXAxis : refVec.normal();
    mClockwise = isClockWise;
    normaliseAngles();
    return *this;
}

void AcGeCircArc2d::normaliseAngles() {
    // Every setter that stores caller angles must end here: angleParam, paramOnArc and paramOf
    // rely on mEnd lying between mStart and mStart + 2π.
    fixSweep(mStart, mEnd);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                                  const AcGePoint2d& endPoint) {
    AcGe::ErrorCondition error;
    return set(startPoint, point, endPoint, error);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                                  AcGe::ErrorCondition& error) {
    // Working relative to p3 keeps the products small when the points lie far from the origin. If
    // the points make no arc, the error is set and this arc stays as it was.
    const AcGeVector2d a = p1 - p3, b = p2 - p3;
    const double cross = a.crossProduct(b);
    if (!threePointArc(a.length(), b.length(), (p2 - p1).length(), std::fabs(cross),
                       std::max(p1.coordMagnitude(p2), p3.coordMagnitude(p3)))) {
        error = AcGe::kLinearlyDependentArg1Arg2Arg3;
        return *this;
    }
    error = AcGe::kOk;
    // The centre is the point equally far from all three. For (1,0), (0,1), (-1,0): a = (2,0), b =
    // (1,1), d = 4, a2 = 4, b2 = 2, so c = (-1 + 4/4, 0 + (4 - 4)/4) = (0,0).
    const double d = 2.0 * cross, a2 = a.lengthSqrd(), b2 = b.lengthSqrd();
    const AcGePoint2d c(p3.x + (b.y * a2 - a.y * b2) / d, p3.y + (a.x * b2 - b.x * a2) / d);
    // The points turn clockwise when (p2 − p1) × (p3 − p2) < 0.
    const bool cw = (p2 - p1).crossProduct(p3 - p2) < 0.0;
    // evalPoint negates the parameter of a clockwise arc, so the angles are negated here to match.
    // Going clockwise from (-1,0) over (0,1) to (1,0), the start is π and the end 0, raised to 2π;
    // the parameter 3π/2 then evaluates to (0,1).
    const double s = cw ? -1.0 : 1.0;
    double start = s * (p1 - c).angle(), end = s * (p3 - c).angle();
    if (start < 0) start += kTwoPi;
    if (end < 0) end += kTwoPi;
    if (end <= start) end += kTwoPi;
    return set(c, c.distanceTo(p1), start, end, AcGeVector2d::kXAxis, cw);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag) {
    AcGe::ErrorCondition error;
    return set(startPoint, endPoint, bulge, bulgeFlag, error);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag, AcGe::ErrorCondition& error) {
    const double c = startPoint.distanceTo(endPoint);
    // Ends within the point tolerance give no direction for the chord, and the height form below
    // divides by its length. On this error, as on the next, the arc is left unchanged.
    if (c <= AcGeContext::gTol.equalPoint()) {
        error = AcGe::kEqualArg1Arg2;
        return *this;
    }
    // With bulgeFlag the value is the tangent of a quarter of the sweep; without it, it is the
    // arc's height above the chord, converted by 2h / c. A height of 1 on a chord of 2 gives a
    // bulge of 1, a half circle.
    const double b = bulgeFlag ? bulge : 2.0 * bulge / c;
    // A zero bulge, or one so small that the radius passes ge::kMaxArcRadius,
    // makes a line.
    ge::BulgeArc arc;
    // The finite test comes first, so a NaN or infinite bulge, given or overflowed in the
    // division, never reaches the conversion.
    if (!std::isfinite(b) ||
        !ge::bulgeToArc(startPoint, endPoint, b, AcGeTol(AcGeContext::gTol.equalPoint(), 0.0), arc)) {
        error = AcGe::kLinearlyDependentArg1Arg2Arg3;
        return *this;
    }
    error = AcGe::kOk;
    // The sign of the bulge becomes the clockwise flag, so the sweep is stored by its size and the
    // start angle is negated for a clockwise arc, as evalPoint expects.
    const bool cw = b < 0.0;
    double start = cw ? -arc.startAngle : arc.startAngle;
    if (start < 0) start += kTwoPi;
    return set(arc.center, arc.radius, start, start + std::fabs(arc.sweep), AcGeVector2d::kXAxis, cw);
}

double AcGeCircArc2d::bulge() const {
    // The inverse of the bulge form of set(): a quarter circle gives tan(π/8), about 0.414,
    // negative when clockwise.
    return (mClockwise ? -1.0 : 1.0) * std::tan((mEnd - mStart) / 4.0);
}

AcGeCircArc2d& AcGeCircArc2d::setCenter(const AcGePoint2d& cent) {
    mCenter = cent;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRadius(double radius) {
    mRadius = std::fabs(radius);
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng) {
    mStart = startAng;
    mEnd = endAng;
    normaliseAngles();
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& vec) {
    // The angles are measured from this direction, so changing it turns the arc about its centre.
    // A zero vector is ignored and the old reference stays.
    if (!vec.isZeroLength()) mRef = vec.normal();
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setToComplement() {
    // The complement runs on from the old end to the old start one turn later, in the same
    // direction: 0 to π/2 becomes π/2 to 2π. Both values are taken before either member is
    // overwritten. A full circle leaves a zero sweep.
    const double start = mEnd, end = mStart + kTwoPi;
    mStart = start;
    mEnd = end;
    normaliseAngles();
    return *this;
}

bool AcGeCircArc2d::isInside(const AcGePoint2d& pnt, const AcGeTol& tol) const {
    // This tests the whole disc, whatever the arc's range, and a point within the tolerance of the
    // circle is not inside.
    return pnt.distanceTo(mCenter) < mRadius - ge::pointTolAt(tol, pnt);
}

double AcGeCircArc2d::angleParam(const AcGePoint2d& pnt) const {
    // The point's angle is taken in the frame of mRef and its perpendicular, negated for a
    // clockwise arc, and moved to [mStart, mStart + 2π). The distance from the centre does not
    // matter, so points off the circle work too.
    const AcGeVector2d v = pnt - mCenter;
    const double a = std::atan2(mRef.crossProduct(v), mRef.dotProduct(v)) * (mClockwise ? -1.0 : 1.0);
    return reduceFrom(mStart, a);
}

bool AcGeCircArc2d::paramOnArc(double param, double slack) const {
    // Expects a parameter from angleParam. The second test catches points just before the start,
    // which lie almost a turn above it: with the range 0 to π/2 and slack 0.01, a point at -0.005
    // arrives as about 6.278, above 6.273, and counts as on the arc.
    return param <= mEnd + slack || param >= mStart + kTwoPi - slack;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const {
    const double a = mClockwise ? -param : param;
    const double c = std::cos(a), s = std::sin(a);
    return mCenter + (mRef * c + mRef.perpVector() * s) * mRadius;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const {
    const double sense = mClockwise ? -1.0 : 1.0;
    double factor = mRadius;
    // Each derivative of a sine or cosine is a quarter turn ahead, so the k-th one is the point
    // direction turned by k·π/2. For a clockwise arc each derivation also brings a factor of -1.
    // The vectors are appended, so entries already in the array stay in front.
    for (int k = 1; k <= numDeriv; ++k) {
        factor *= sense;
        const double a = sense * param + k * kPi / 2;
        derivArray.append((mRef * std::cos(a) + mRef.perpVector() * std::sin(a)) * factor);
    }
    return evalPoint(param);
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& pnt, const AcGeTol& tol) const {
    // All points of the arc are equally near to its centre, so the start is returned by
    // convention.
    if (pnt.distanceTo(mCenter) == 0.0) return mStart;
    const double t = angleParam(pnt);
    if (t <= mEnd) return t;
    // A distance along the arc divided by the radius is an angle. Points that overshoot an end by
    // no more than this snap to that end, which keeps the result within [mStart, mEnd].
    const double slack = mRadius > 0 ? ge::pointTolAt(tol, pnt) / mRadius : 0.0;
    if (t <= mEnd + slack) return mEnd;
    if (t >= mStart + kTwoPi - slack) return mStart;
    // Off the arc's range: the nearer end.
    return pnt.distanceTo(evalPoint(mStart)) <= pnt.distanceTo(evalPoint(mEnd)) ? mStart : mEnd;
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
    return evalPoint(paramOf(pnt, tol));
}

bool AcGeCircArc2d::isClosed(const AcGeTol&) const {
    // Closure is judged on the angles with a fixed margin for rounding; the tolerance passed in
    // plays no part.
    return mEnd - mStart >= kTwoPi - 1e-12;
}

bool AcGeCircArc2d::isPeriodic(double& period) const {
    if (!isClosed()) return false;
    period = kTwoPi;
    return true;
}

void AcGeCircArc2d::getInterval(AcGeInterval& intrvl) const {
    intrvl.set(mStart, mEnd);
}

AcGeCurve2d& AcGeCircArc2d::reverseParam() {
    // Flipping the direction negates angles, so parameter u becomes shift - u, where shift is a
    // whole number of turns that brings the new start into [0, 2π). The range 0 to π/2
    // counter-clockwise becomes 3π/2 to 2π clockwise, and the new start evaluates to the old end.
    const double shift = kTwoPi * std::ceil(mEnd / kTwoPi);
    const double start = shift - mEnd, end = shift - mStart;
    mClockwise = !mClockwise;
    mStart = start;
    mEnd = end;
    return *this;
}

bool AcGeCircArc2d::setInterval(const AcGeInterval& intrvl) {
    // An arc needs both ends, so an interval without them is refused and nothing changes.
    if (!intrvl.isBounded()) return false;
    setAngles(intrvl.lowerBound(), intrvl.upperBound());
    return true;
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const {
    return std::fabs(toParam - fromParam) * mRadius;
}

double AcGeCircArc2d::paramAtLength(double datumParam, double len, bool posParamDir, double) const {
    if (mRadius == 0.0) return datumParam;
    // The result stops at the ends of the arc. On radius 2, a length of 3 from parameter 0 gives
    // 1.5 if the range reaches that far. A zero radius has no length to measure, so the datum
    // comes back as it is.
    return std::clamp(datumParam + (posParamDir ? 1.0 : -1.0) * len / mRadius, mStart, mEnd);
}

bool AcGeCircArc2d::area(double startParam, double endParam, double& value, const AcGeTol&) const {
    // This is the area between the arc and its chord, the sector less the triangle, negative for a
    // clockwise arc. A half circle of radius 2 gives 0.5 · 4 · (π - 0) = 2π.
    const double sweep = endParam - startParam;
    value = (mClockwise ? -1.0 : 1.0) * 0.5 * mRadius * mRadius * (sweep - std::sin(sweep));
    return true;
}

void AcGeCircArc2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                     AcGe::OffsetCrvExtType, const AcGeTol& tol) const {
    // Positive distances go to the right of travel, which is outward on a counter-clockwise arc
    // and inward on a clockwise one: radius 5 at distance 2 gives 7 or 3. A radius that shrinks to
    // the tolerance or below adds nothing to the list. A single arc has no corners, so the
    // extension type is not used.
    const double r = mRadius + (mClockwise ? -distance : distance);
    if (r <= tol.equalPoint()) return;
    auto* c = copy();
    c->mRadius = r;
    offsetCurveList.append(c);
}

AcGeBoundBlock2d AcGeCircArc2d::boundBlock() const {
    // The box is spanned by the two ends and those of the four axis extremes that the arc passes.
    // For radius 1 about the origin from 0 to 2π/3, the extremes at (1,0) and (0,1) count and the
    // ends give x down to -0.5, so the box is -0.5 to 1 by 0 to 1.
    AcGeBoundBlock2d box(startPoint(), endPoint());
    const AcGeVector2d dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& d : dirs)
        if (paramOnArc(angleParam(mCenter + d), 0.0)) box.extend(mCenter + d * mRadius);
    return box;
}

bool AcGeCircArc2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kCircArc2d) return false;
    const auto& o = static_cast<const AcGeCircArc2d&>(other);
    // Comparing end points instead of angles lets arcs with different reference directions be
    // equal. The sweeps must be compared as well, since a full circle and an arc of zero sweep
    // share both ends; the difference is multiplied by the radius to make it a length.
    return mCenter.isEqualTo(o.mCenter, tol) && std::fabs(mRadius - o.mRadius) <= tol.equalPoint() &&
           mClockwise == o.mClockwise && startPoint().isEqualTo(o.startPoint(), tol) &&
           endPoint().isEqualTo(o.endPoint(), tol) &&
           std::fabs((mEnd - mStart) - (o.mEnd - o.mStart)) * mRadius <= tol.equalPoint();
}

AcGeEntity2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& xfm) {
    // The image of the unit reference gives both the new direction and the scale, so its length
    // must be read before it is normalised. The angles stay the same. The scale is the one along
    // mRef, so the result is exact for moves, turns, mirrors and uniform scaling.
    const AcGeVector2d ref = xfm * mRef;
    mCenter = xfm * mCenter;
    mRadius *= ref.length();
    if (!ref.isZeroLength()) mRef = ref.normal();
    // perpVector turns the same way before and after a mirroring, so the flag has to flip.
    // Mirrored in the X axis, the point at π/2 goes from (0,1) to (0,-1), which the clockwise arc
    // gives.
    if (xfm.det() < 0.0) mClockwise = !mClockwise;
    return *this;
}

// The arc as the meetings see it (ge/src/meetings.h).
auto AcGeCircArc2d::meetingView() const {
    // The distance tolerance becomes an angle for the range test. Both lambdas hold this arc by
    // pointer, so the view must not outlive the arc. The return type is deduced, so this body has
    // to stand before the functions that call it.
    auto inRange = [this](const AcGePoint2d& x, double tol) {
        return paramOnArc(angleParam(x), mRadius > 0 ? tol / mRadius : 0.0);
    };
    auto onCurve = [this, inRange](const AcGePoint2d& x, double tol) {
        return std::fabs(x.distanceTo(mCenter) - mRadius) <= tol && inRange(x, tol);
    };
    // A closed circle is passed with no ends, since the place where it starts is not a boundary.
    return ge::meet::bounded<AcGePoint2d>(inRange, onCurve, isClosed() ? 0 : 2, startPoint(), endPoint());
}

bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
    intn = 0;
    AcGeVector2dArray dv;
    // The line is taken as its point at parameter 0 and its derivative there, so candidates are o
    // + v·t with t in units of v, which need not have unit length.
    const AcGePoint2d o = line.evalPoint(0.0, 1, dv);
    const AcGeVector2d v = dv[0];
    if (v.isZeroLength()) return false;
    double t[2];
    AcGePoint2d cand[2], pts[2];
    const int n = ge::intersectLineCircle(o, v, mCenter, mRadius, tol, t);
    for (int i = 0; i < n; ++i)
        cand[i] = o + v * t[i];
    // The candidates lie on the infinite line and the whole circle; this step holds them to the
    // extent of both entities. p1 and p2 are written only for points found, so callers must look
    // at intn first.
    intn = ge::meet::keep(cand, n, ge::meet::linear<AcGePoint2d, AcGeVector2d, AcGeVector2dArray>(line),
                          meetingView(), tol, pts);
    // Ordered along the line.
    if (intn == 2 && (pts[1] - pts[0]).dotProduct(v) < 0) std::swap(pts[0], pts[1]);
    if (intn > 0) p1 = pts[0];
    if (intn > 1) p2 = pts[1];
    return intn > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const {
    intn = 0;
    // Concentric: none, or the same circle.
    if (mCenter.isEqualTo(arc.mCenter, tol)) return false;
    AcGePoint2d cand[2], pts[2];
    // Both arcs are treated as whole circles here, and their ranges are applied in the next step.
    // Circles of radius 5 with centres at (0,0) and (6,0) give candidates at (3,4) and (3,-4).
    const int n = ge::intersectCircles(mCenter, mRadius, arc.mCenter, arc.mRadius, tol, cand);
    intn = ge::meet::keep(cand, n, meetingView(), arc.meetingView(), tol, pts);
    if (intn > 0) p1 = pts[0];
    if (intn > 1) p2 = pts[1];
    return intn > 0;
}

bool AcGeCircArc2d::tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol) const {
    AcGe::ErrorCondition error;
    return tangent(pnt, line, tol, error);
}

bool AcGeCircArc2d::tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol,
                            AcGe::ErrorCondition& error) const {
    // This must come first, since the derivative used below shrinks to nothing with the radius and
    // would give no direction.
    if (mRadius <= tol.equalPoint()) {
        error = AcGe::kDegenerateGeometry;
        return false;
    }
    // paramOf returns an end for a point beyond the arc, so evaluating it and comparing with the
    // point rejects points off the circle and points off the range in one test.
    const double t = paramOf(pnt, tol);
    const AcGePoint2d on = evalPoint(t);
    if (!on.isEqualTo(pnt, tol)) {
        error = AcGe::kArg1TooBig; // the point is off the arc
        return false;
    }
    AcGeVector2dArray d;
    evalPoint(t, 1, d);
    // The line runs in the arc's direction of travel. It is left untouched on both failures.
    line.set(on, d[0].normal());
    error = AcGe::kOk;
    return true;
}

// ================================================================ AcGeCircArc3d

AcGeCircArc3d::AcGeCircArc3d() = default;

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius) {
    set(cent, nrm, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle) {
    set(cent, nrm, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                             const AcGePoint3d& endPoint) {
    set(startPoint, pnt, endPoint);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius) {
    // With no reference given, any direction square to the normal serves as the start of the
    // circle. A zero normal falls back to the Z axis.
    const AcGeVector3d n = nrm.isZeroLength() ? AcGeVector3d::kZAxis : nrm.normal();
    return set(cent, n, n.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle) {
    mCenter = cent;
    mRadius = std::fabs(radius);
    setAxes(nrm, refVec);
    mStart = startAngle;
    mEnd = endAngle;
    normaliseAngles();
    return *this;
}

void AcGeCircArc3d::normaliseAngles() {
    fixSweep(mStart, mEnd);
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
    // The normal has to be set first, because the reference is then made square to it by removing
    // its part along the normal: normal (0,0,1) and refVec (1,0,5) give (1,0,0). A reference along
    // the normal leaves nothing, so a perpendicular is used in its place.
    mNormal = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    AcGeVector3d r = refVec - mNormal * refVec.dotProduct(mNormal);
    if (r.isZeroLength()) r = mNormal.perpVector();
    mRef = r.normal();
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                                  const AcGePoint3d& endPoint) {
    AcGe::ErrorCondition error;
    return set(startPoint, pnt, endPoint, error);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                  AcGe::ErrorCondition& error) {
    const AcGeVector3d a = p1 - p3, b = p2 - p3;
    const AcGeVector3d axb = a.crossProduct(b);
    if (!threePointArc(a.length(), b.length(), (p2 - p1).length(), axb.length(),
                       std::max(p1.coordMagnitude(p2), p3.coordMagnitude(p3)))) {
        error = AcGe::kLinearlyDependentArg1Arg2Arg3;
        return *this;
    }
    error = AcGe::kOk;
    // The vector form of the 2d centre. For (1,0,0), (0,1,0), (-1,0,0): a = (2,0,0), b = (1,1,0),
    // axb = (0,0,2); (0,4,0) × (0,0,2) = (8,0,0), and divided by 8 and added to p3 it gives the
    // origin.
    const AcGePoint3d c =
        p3 + (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb.lengthSqrd());
    // The normal is taken from the way the points turn, so travel from p1 over p2 to p3 is
    // counter-clockwise about it and no direction flag is needed. The reference points at p1, so
    // the range starts at 0.
    const AcGeVector3d n = (p2 - p1).crossProduct(p3 - p2).normal();
    const AcGeVector3d ref = (p1 - c).normal();
    double end = ref.angleTo(p3 - c, n);
    if (end <= 0.0) end = kTwoPi;
    return set(c, n, ref, c.distanceTo(p1), 0.0, end);
}

void AcGeCircArc3d::getPlane(AcGePlane& plane) const {
    // The plane's axes are those that angles are measured in, with the centre as origin.
    plane.set(mCenter, mRef, mNormal.crossProduct(mRef));
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& cent) {
    mCenter = cent;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius) {
    mRadius = std::fabs(radius);
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle) {
    mStart = startAngle;
    mEnd = endAngle;
    normaliseAngles();
    return *this;
}

bool AcGeCircArc3d::isInside(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    // The point must lie in the arc's plane within the tolerance before its distance from the
    // centre is compared. As in 2d, the whole disc counts, not just the arc's range.
    const double pt = ge::pointTolAt(tol, pnt);
    if (std::fabs((pnt - mCenter).dotProduct(mNormal)) > pt) return false;
    return pnt.distanceTo(mCenter) < mRadius - pt;
}

double AcGeCircArc3d::angleParam(const AcGePoint3d& pnt) const {
    const AcGeVector3d v = pnt - mCenter;
    // mRef and w span the arc's plane. Both are square to the normal, so any height of the point
    // above the plane drops out of the two products, and the angle is that of its projection.
    const AcGeVector3d w = mNormal.crossProduct(mRef);
    return reduceFrom(mStart, std::atan2(v.dotProduct(w), v.dotProduct(mRef)));
}

bool AcGeCircArc3d::paramOnArc(double param, double slack) const {
    return param <= mEnd + slack || param >= mStart + kTwoPi - slack;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const {
    const AcGeVector3d w = mNormal.crossProduct(mRef);
    return mCenter + (mRef * std::cos(param) + w * std::sin(param)) * mRadius;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const {
    const AcGeVector3d w = mNormal.crossProduct(mRef);
    // No sign is needed as in 2d, because the direction of travel is already in the normal and so
    // in w.
    for (int k = 1; k <= numDeriv; ++k) {
        const double a = param + k * kPi / 2;
        derivArray.append((mRef * std::cos(a) + w * std::sin(a)) * mRadius);
    }
    return evalPoint(param);
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    const AcGeVector3d v = pnt - mCenter;
    // A point anywhere on the axis is equally far from the whole arc and has no angle, so its part
    // along the normal is removed before the test for zero.
    const AcGeVector3d inPlane = v - mNormal * v.dotProduct(mNormal);
    if (inPlane.lengthSqrd() == 0.0) return mStart;
    const double t = angleParam(pnt);
    if (t <= mEnd) return t;
    const double slack = mRadius > 0 ? ge::pointTolAt(tol, pnt) / mRadius : 0.0;
    if (t <= mEnd + slack) return mEnd;
    if (t >= mStart + kTwoPi - slack) return mStart;
    return pnt.distanceTo(evalPoint(mStart)) <= pnt.distanceTo(evalPoint(mEnd)) ? mStart : mEnd;
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    return evalPoint(paramOf(pnt, tol));
}

bool AcGeCircArc3d::isClosed(const AcGeTol&) const {
    return mEnd - mStart >= kTwoPi - 1e-12;
}

bool AcGeCircArc3d::isPeriodic(double& period) const {
    if (!isClosed()) return false;
    period = kTwoPi;
    return true;
}

bool AcGeCircArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const {
    getPlane(plane);
    return true;
}

void AcGeCircArc3d::getInterval(AcGeInterval& intrvl) const {
    intrvl.set(mStart, mEnd);
}

AcGeCurve3d& AcGeCircArc3d::reverseParam() {
    // Negating the normal reverses w and so the sense of all angles, while mRef stays. The range
    // is mirrored about a whole number of turns to match, so the same points are passed in the
    // opposite order.
    const double shift = kTwoPi * std::ceil(mEnd / kTwoPi);
    const double start = shift - mEnd, end = shift - mStart;
    mNormal.negate();
    mStart = start;
    mEnd = end;
    return *this;
}

bool AcGeCircArc3d::setInterval(const AcGeInterval& intrvl) {
    if (!intrvl.isBounded()) return false;
    setAngles(intrvl.lowerBound(), intrvl.upperBound());
    return true;
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const {
    return std::fabs(toParam - fromParam) * mRadius;
}

double AcGeCircArc3d::paramAtLength(double datumParam, double len, bool posParamDir, double) const {
    if (mRadius == 0.0) return datumParam;
    return std::clamp(datumParam + (posParamDir ? 1.0 : -1.0) * len / mRadius, mStart, mEnd);
}

void AcGeCircArc3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                     AcGeCurve3dPtrArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                     const AcGeTol& tol) const {
    // The offset stays in the arc's plane, so a plane normal that is not parallel to the arc's
    // adds nothing. The sign of the dot product tells whether the arc runs counter-clockwise as
    // seen from planeNormal, where a positive distance enlarges the radius.
    if (!mNormal.isParallelTo(planeNormal, tol)) return;
    const bool ccw = mNormal.dotProduct(planeNormal) > 0.0;
    const double r = mRadius + (ccw ? distance : -distance);
    if (r <= tol.equalPoint()) return;
    auto* c = copy();
    c->mRadius = r;
    offsetCurveList.append(c);
}

AcGeBoundBlock3d AcGeCircArc3d::boundBlock() const {
    AcGeBoundBlock3d box(startPoint(), endPoint());
    const AcGeVector3d w = mNormal.crossProduct(mRef);
    for (unsigned int i = 0; i < 3; ++i) {
        // Extremes of coordinate i: angle atan2(w_i, ref_i) and its opposite.
        const double a = std::atan2(w[i], mRef[i]);
        // Coordinate i varies as ref_i·cos t + w_i·sin t, which peaks at a and is lowest half a
        // turn on. If the plane is square to axis i, both terms are zero and a is 0; the point
        // added is then simply another point of the arc.
        for (double t : {a, a + kPi}) {
            const double p = reduceFrom(mStart, t);
            if (paramOnArc(p, 0.0)) box.extend(evalPoint(p));
        }
    }
    return box;
}

bool AcGeCircArc3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kCircArc3d) return false;
    const auto& o = static_cast<const AcGeCircArc3d&>(other);
    // The normals must agree in sense, not just be parallel, since opposite normals mean opposite
    // travel.
    return mCenter.isEqualTo(o.mCenter, tol) && std::fabs(mRadius - o.mRadius) <= tol.equalPoint() &&
           mNormal.isEqualTo(o.mNormal, tol) && startPoint().isEqualTo(o.startPoint(), tol) &&
           endPoint().isEqualTo(o.endPoint(), tol) &&
           std::fabs((mEnd - mStart) - (o.mEnd - o.mStart)) * mRadius <= tol.equalPoint();
}

AcGeEntity3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& xfm) {
    // Both axes of the plane are carried over and the normal is rebuilt from them, which handles
    // mirroring without a special case. Negating x for an arc about Z gives u = (-1,0,0), v =
    // (0,1,0) and the normal (0,0,-1), so the direction of travel comes out right.
    const AcGeVector3d u = xfm * mRef, v = xfm * mNormal.crossProduct(mRef);
    mCenter = xfm * mCenter;
    mRadius *= u.length();
    const AcGeVector3d n = u.crossProduct(v);
    // A transform that flattens the plane leaves no normal to compute, so the old axes stay,
    // though the centre and radius have already changed.
    if (!n.isZeroLength() && !u.isZeroLength()) {
        mNormal = n.normal();
        mRef = u.normal();
    }
    return *this;
}

// The arc as the meetings see it (ge/src/meetings.h).
auto AcGeCircArc3d::meetingView() const {
    auto inRange = [this](const AcGePoint3d& x, double tol) {
        return paramOnArc(angleParam(x), mRadius > 0 ? tol / mRadius : 0.0);
    };
    // The height above the plane and the distance from the circle within it are tested separately,
    // because the angle test alone ignores both.
    auto onCurve = [this, inRange](const AcGePoint3d& x, double tol) {
        const AcGeVector3d v = x - mCenter;
        const double off = v.dotProduct(mNormal);
        return std::fabs(off) <= tol && std::fabs((v - mNormal * off).length() - mRadius) <= tol &&
               inRange(x, tol);
    };
    return ge::meet::bounded<AcGePoint3d>(inRange, onCurve, isClosed() ? 0 : 2, startPoint(), endPoint());
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
    intn = 0;
    const AcGeVector3d d = line.direction();
    if (d.isZeroLength()) return false;
    AcGePoint3d cand[2], pts[2];
    int n = 0;
    AcGeVector3dArray dv;
    const AcGePoint3d p = line.evalPoint(0.0, 1, dv);
    // The tolerance is taken at the line's real position. The coordinates passed on below are
    // relative to the centre and no longer show how far out the geometry lies.
    const double pt = ge::pointTolAt(tol, p);
    if (std::fabs(d.dotProduct(mNormal)) <= tol.equalVector()) {
        // Parallel to the arc's plane: in it, or no crossing. In the plane's
        // own coordinates about the centre (exact for an arc in a plane of
        // the coordinate axes), as in 2d.
        const AcGeVector3d w = p - mCenter;
        if (std::fabs(w.dotProduct(mNormal)) > pt) return false;
        const AcGeVector3d u = mRef, v = mNormal.crossProduct(mRef);
        double t[2];
        n = ge::intersectLineCircle(AcGePoint2d(w.dotProduct(u), w.dotProduct(v)),
                                    AcGeVector2d(dv[0].dotProduct(u), dv[0].dotProduct(v)),
                                    AcGePoint2d::kOrigin, mRadius, AcGeTol(pt, tol.equalVector()), t);
        for (int i = 0; i < n; ++i)
            cand[i] = p + dv[0] * t[i];
    } else {
        // A line that crosses the plane does so at one point, which is a candidate only if it is
        // on the circle. From (3,4,10) along (0,0,-1) to the plane z = 0 about the origin, t is 10
        // and the point (3,4,0), at distance 5, so radius 5 accepts it. The branch keeps the
        // divisor away from zero.
        const double t = (mCenter - p).dotProduct(mNormal) / d.dotProduct(mNormal);
        cand[0] = p + d * t;
        if (std::fabs(cand[0].distanceTo(mCenter) - mRadius) <= ge::pointTolAt(tol, cand[0])) n = 1;
    }
    intn = ge::meet::keep(cand, n, ge::meet::linear<AcGePoint3d, AcGeVector3d, AcGeVector3dArray>(line),
                          meetingView(), tol, pts);
    if (intn == 2 && (pts[1] - pts[0]).dotProduct(d) < 0) std::swap(pts[0], pts[1]);
    if (intn > 0) p1 = pts[0];
    if (intn > 1) p2 = pts[1];
    return intn > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
    intn = 0;
    AcGePoint3d cand[2], pts[2];
    int n = 0;
    const double pt = ge::pointTolAt(tol, mCenter);
    // Normals of either sense count as parallel, as two arcs in one plane may run opposite ways.
    const bool coplanar = mNormal.isParallelTo(arc.mNormal, tol) &&
                          std::fabs((arc.mCenter - mCenter).dotProduct(mNormal)) <= pt;
    if (coplanar) {
        // In this arc's plane coordinates about its centre, as in 2d.
        if (mCenter.isEqualTo(arc.mCenter, tol)) return false;
        const AcGeVector3d w = arc.mCenter - mCenter;
        const AcGeVector3d u = mRef, v = mNormal.crossProduct(mRef);
        AcGePoint2d in2d[2];
        n = ge::intersectCircles(AcGePoint2d::kOrigin, mRadius, AcGePoint2d(w.dotProduct(u), w.dotProduct(v)),
                                 arc.mRadius, AcGeTol(pt, tol.equalVector()), in2d);
        for (int i = 0; i < n; ++i)
            cand[i] = mCenter + u * in2d[i].x + v * in2d[i].y;
    } else {
        // Circles in different planes can only meet on the line common to both planes. That line
        // is cut with this circle, which gives at most two points, so cand cannot overflow.
        AcGePlane own, theirs;
        getPlane(own);
        arc.getPlane(theirs);
        AcGeLine3d meet;
        if (!own.intersectWith(theirs, meet, tol)) return false;
        AcGePoint3d onOwn[2];
        const int m = lineMeetsCircle(mCenter, mRadius, meet.pointOnLine(), meet.direction(), pt, onOwn);
        // Points of this circle in the other arc's plane: those on its circle.
        for (int i = 0; i < m; ++i)
            if (std::fabs(onOwn[i].distanceTo(arc.mCenter) - arc.mRadius) <= ge::pointTolAt(tol, onOwn[i]))
                cand[n++] = onOwn[i];
    }
    intn = ge::meet::keep(cand, n, meetingView(), arc.meetingView(), tol, pts);
    if (intn > 0) p1 = pts[0];
    if (intn > 1) p2 = pts[1];
    return intn > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGePlanarEnt& plane, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const {
    intn = 0;
    AcGePlane own;
    getPlane(own);
    AcGePoint3d o;
    AcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    AcGeLine3d meet;
    // The given plane is first taken as unbounded, to find the line it shares with the arc's
    // plane. If there is no such line, no points are reported.
    if (!own.intersectWith(AcGePlane(o, u, v), meet, tol)) return false;
    AcGePoint3d pts[2];
    const int n = lineMeetsCircle(mCenter, mRadius, meet.pointOnLine(), meet.direction(),
                                  ge::pointTolAt(tol, mCenter), pts);
    for (int i = 0; i < n; ++i) {
        // The plane's own test, with its point tolerance widened to the point's.
        const double pt = ge::pointTolAt(tol, pts[i]);
        // A point must lie within the arc's range and, since the entity may be a bounded part of
        // its plane, also pass the entity's own test.
        if (!paramOnArc(angleParam(pts[i]), mRadius > 0 ? pt / mRadius : 0.0) ||
            !plane.isOn(pts[i], AcGeTol(pt, tol.equalVector())))
            continue;
        (intn == 0 ? p1 : p2) = pts[i];
        ++intn;
    }
    return intn > 0;
}

bool AcGeCircArc3d::tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol) const {
    // The same checks as in 2d, with a plain false for each failure: no tangent on a vanishing
    // radius, and none for a point off the arc. The line is set only on success.
    if (mRadius <= tol.equalPoint()) return false;
    const double t = paramOf(pnt, tol);
    const AcGePoint3d on = evalPoint(t);
    if (!on.isEqualTo(pnt, tol)) return false;
    AcGeVector3dArray d;
    evalPoint(t, 1, d);
    line.set(on, d[0].normal());
    return true;
}
