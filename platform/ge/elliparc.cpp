// Elliptical arcs in 2d and 3d.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "meetings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Moves only the end angle: a start of 3π/2 with an end of π/2 gives (start - end) / 2π = 0.5,
// rounded up to one turn, so the end becomes 5π/2. Equal angles stay equal and give an empty
// sweep, not a full turn.
void fixSweep(double start, double& end) {
    if (!(end >= start)) end += kTwoPi * std::ceil((start - end) / kTwoPi);
    // Adding whole turns can round to just below the start, so the end is pulled back to keep end
    // >= start.
    if (end < start) end = start;
    if (end - start > kTwoPi) end = start + kTwoPi;
}

// Tests an angle from any turn against the sweep by first bringing it into the turn that begins at
// start. With a range of π..2π and t = -π/2, fmod gives -3π/2, r becomes π/2 and p is 3π/2, which
// is in range. The slack is in radians.
bool paramInRange(double start, double end, double t, double slack) {
    double r = std::fmod(t - start, kTwoPi);
    if (r < 0) r += kTwoPi;
    const double p = start + r;
    // An angle a hair before the start wraps to almost start + 2π, far beyond the end of a short
    // arc. The second test accepts it, so the start has the same slack as the end.
    return p <= end + slack || p >= start + kTwoPi - slack;
}

// Crossings of the infinite line p + s·d with the ellipse in local unit-circle
// coordinates: local(v) maps a vector from the centre to (x/a, y/b).
// Returns the line parameters of the crossings (1 for a tangent).
template <class P, class V, class Local>
int lineEllipse(const P& c, const P& p, const V& d, double minRadius, double tol, const Local& local,
                double s[2]) {
    // Substituting the line into |q|² = 1 gives A·s² + 2B·s + C = 0, where B is half the usual
    // linear coefficient; the roots are therefore (-B ± √(B² - AC)) / A. For radii 2 and 1 and the
    // line from (-5, 0) along (1, 0), A = 0.25, B = -1.25 and C = 5.25, so s is 3 and 7, at x = -2
    // and x = 2.
    const AcGeVector2d q0 = local(p - c), dq = local(d);
    const double A = dq.lengthSqrd(), B = q0.dotProduct(dq), C = q0.lengthSqrd() - 1.0;
    if (A == 0.0) return 0;
    const double sStar = -B / A;
    // Distance from the centre to the line in unit-circle space, where 1 means touching.
    // Multiplying its difference from 1 by the smaller radius turns it into a length that never
    // exceeds the true gap.
    const double nearest = std::sqrt((q0 + dq * sStar).lengthSqrd());
    const double disc = B * B - A * C;
    // Tangent: the closest approach touches the ellipse within tol.
    if (std::fabs(nearest - 1.0) * minRadius <= tol) {
        s[0] = sStar;
        return 1;
    }
    // This has to follow the tangent test: a line that misses by less than tol has a negative
    // discriminant but still counts as one touch.
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    // A is positive here, so s[0] < s[1] and the callers report crossings in the line's own
    // direction.
    s[0] = (-B - root) / A;
    s[1] = (-B + root) / A;
    return 2;
}

} // namespace

// ================================================================ AcGeEllipArc2d

AcGeEllipArc2d::AcGeEllipArc2d() = default;

AcGeEllipArc2d::AcGeEllipArc2d(const AcGeCircArc2d& arc) {
    set(arc);
}

AcGeEllipArc2d::AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis,
                               const AcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle) {
    set(cent, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

AcGeEllipArc2d& AcGeEllipArc2d::set(const AcGeCircArc2d& arc) {
    const AcGeVector2d ref = arc.refVec();
    // A clockwise circle gets its minor axis on the clockwise side, and the general set keeps that
    // side, so isClockWise gives the same answer for the ellipse.
    const AcGeVector2d minor = arc.isClockWise() ? -ref.perpVector() : ref.perpVector();
    return set(arc.center(), ref, minor, arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
}

AcGeEllipArc2d& AcGeEllipArc2d::set(const AcGePoint2d& cent, const AcGeVector2d& majorAxis,
                                    const AcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle) {
    mCenter = cent;
    mMajor = majorAxis.isZeroLength() ? AcGeVector2d::kXAxis : majorAxis.normal();
    // Only the side of minorAxis matters, not its length or exact angle. With a major axis of (2,
    // 0) and a minor of (1, -3) the cross product is -6, so the stored minor axis is (0, -1). A
    // zero or parallel minor axis gives 0 and falls to the counter-clockwise side.
    const double side = mMajor.crossProduct(minorAxis) < 0.0 ? -1.0 : 1.0;
    mMinor = mMajor.perpVector() * side;
    // A negative radius loses its sign and does not flip the axis. The radii are not sorted
    // either, so the "major" one may be the smaller; code that needs the smaller radius takes the
    // minimum of both.
    mMajorRadius = std::fabs(majorRadius);
    mMinorRadius = std::fabs(minorRadius);
    mStart = startAngle;
    mEnd = endAngle;
    fixSweep(mStart, mEnd);
    return *this;
}

bool AcGeEllipArc2d::isCircular(const AcGeTol& tol) const {
    return std::fabs(mMajorRadius - mMinorRadius) <= tol.equalPoint();
}

// Tests against the whole ellipse, ignoring the start and end angles. A point on the outline, or
// inside it by no more than the tolerance, is not inside.
bool AcGeEllipArc2d::isInside(const AcGePoint2d& pnt, const AcGeTol& tol) const {
    if (mMajorRadius == 0.0 || mMinorRadius == 0.0) return false;
    const AcGeVector2d v = pnt - mCenter;
    const double x = v.dotProduct(mMajor) / mMajorRadius, y = v.dotProduct(mMinor) / mMinorRadius;
    // For radii 4 and 2 and a point 2 along the major axis, x = 0.5 and the value is (0.5 - 1)·2 =
    // -1, well below the negative tolerance, so the point is inside.
    return (std::sqrt(x * x + y * y) - 1.0) * std::min(mMajorRadius, mMinorRadius) <
           -ge::pointTolAt(tol, pnt);
}

AcGeEllipArc2d& AcGeEllipArc2d::setCenter(const AcGePoint2d& cent) {
    mCenter = cent;
    return *this;
}

AcGeEllipArc2d& AcGeEllipArc2d::setMajorRadius(double rad) {
    mMajorRadius = std::fabs(rad);
    return *this;
}

AcGeEllipArc2d& AcGeEllipArc2d::setMinorRadius(double rad) {
    mMinorRadius = std::fabs(rad);
    return *this;
}

// The stored end can differ from endAngle, since fixSweep moves it to at most one turn after the
// start; read it back with endAng.
AcGeEllipArc2d& AcGeEllipArc2d::setAngles(double startAngle, double endAngle) {
    mStart = startAngle;
    mEnd = endAngle;
    fixSweep(mStart, mEnd);
    return *this;
}

// Solves for the infinite line and the full ellipse first, then drops the crossings outside the
// arc's sweep or the line's own extent. p1 and p2 are written only for crossings that survive, so
// the caller must look at intn before reading them.
bool AcGeEllipArc2d::intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                   const AcGeTol& tol) const {
    intn = 0;
    if (mMajorRadius == 0.0 || mMinorRadius == 0.0) return false;
    const AcGeVector2d d = line.direction();
    if (d.isZeroLength()) return false;
    auto local = [this](const AcGeVector2d& v) {
        return AcGeVector2d(v.dotProduct(mMajor) / mMajorRadius, v.dotProduct(mMinor) / mMinorRadius);
    };
    double s[2];
    const double minR = std::min(mMajorRadius, mMinorRadius);
    const int n = lineEllipse(mCenter, line.pointOnLine(), d, minR, ge::pointTolAt(tol, mCenter), local, s);
    const auto onLine = ge::meet::linear<AcGePoint2d, AcGeVector2d, AcGeVector2dArray>(line);
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d q = line.pointOnLine() + d * s[i];
        const AcGeVector2d l = local(q - mCenter);
        const double pt = ge::pointTolAt(tol, q);
        // atan2 on the scaled coordinates gives the parametric angle, not the geometric one: with
        // radii 2 and 1 the point (1.414, 0.707) has parameter 45° but lies at about 26.6°.
        // Dividing the length tolerance by the smaller radius gives the largest angle that such a
        // length can span on the curve.
        if (!paramInRange(mStart, mEnd, std::atan2(l.y, l.x), pt / std::max(minR, 1e-300))) continue;
        if (!onLine.inRange(q, pt)) continue;
        (intn == 0 ? p1 : p2) = q;
        ++intn;
    }
    return intn > 0;
}

// Compares the stored definition, not the point set: two full ellipses that start at different
// angles are unequal, as are an arc and its reverse. The type check must come first because the
// cast relies on it.
bool AcGeEllipArc2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kEllipArc2d) return false;
    const auto& o = static_cast<const AcGeEllipArc2d&>(other);
    return mCenter.isEqualTo(o.mCenter, tol) && mMajor.isEqualTo(o.mMajor, tol) &&
           mMinor.isEqualTo(o.mMinor, tol) && std::fabs(mMajorRadius - o.mMajorRadius) <= tol.equalPoint() &&
           std::fabs(mMinorRadius - o.mMinorRadius) <= tol.equalPoint() &&
           std::fabs(mStart - o.mStart) <= tol.equalVector() && std::fabs(mEnd - o.mEnd) <= tol.equalVector();
}

// Maps the two scaled semi-axis vectors and reads the new radii from their lengths. A parameter
// keeps naming the image of the same point, so the angles need no change; a mirroring shows up as
// a flipped minor axis.
AcGeEntity2d& AcGeEllipArc2d::transformBy(const AcGeMatrix2d& xfm) {
    const AcGeVector2d u = xfm * (mMajor * mMajorRadius), v = xfm * (mMinor * mMinorRadius);
    mCenter = xfm * mCenter;
    mMajorRadius = u.length();
    mMinorRadius = v.length();
    // A semi-axis of zero length has no direction to read, so the old unit axis is kept instead of
    // dividing by zero.
    if (mMajorRadius > 0) mMajor = u / mMajorRadius;
    if (mMinorRadius > 0) mMinor = v / mMinorRadius;
    return *this;
}

void AcGeEllipArc2d::getInterval(AcGeInterval& intrvl) const {
    intrvl.set(mStart, mEnd);
}

// Negating the minor axis makes the new curve at s equal the old one at -s, so the range becomes
// -end..-start. The whole-turn shift brings the new start into 0..2π: an arc 0..π/2 becomes
// 3π/2..2π.
AcGeCurve2d& AcGeEllipArc2d::reverseParam() {
    const double shift = kTwoPi * std::ceil(mEnd / kTwoPi);
    // Both bounds are computed before either member is written, since each depends on an old
    // value.
    const double start = shift - mEnd, end = shift - mStart;
    mMinor.negate();
    mStart = start;
    mEnd = end;
    return *this;
}

// The interval may extend the arc as well as trim it, but fixSweep caps the result at one turn. An
// unbounded interval leaves the arc unchanged.
bool AcGeEllipArc2d::setInterval(const AcGeInterval& intrvl) {
    if (!intrvl.isBounded()) return false;
    setAngles(intrvl.lowerBound(), intrvl.upperBound());
    return true;
}

// The parameter is not checked against the range, so values outside the sweep give points on the
// rest of the ellipse.
AcGePoint2d AcGeEllipArc2d::evalPoint(double param) const {
    return mCenter + mMajor * (mMajorRadius * std::cos(param)) + mMinor * (mMinorRadius * std::sin(param));
}

AcGePoint2d AcGeEllipArc2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const {
    for (int k = 1; k <= numDeriv; ++k) {
        // Each derivative of cosine or sine is the same function a quarter turn ahead, so order k
        // only needs the angle param + k·π/2. For k = 1, cos(t + π/2) = -sin t. The centre is
        // constant and drops out.
        const double a = param + k * kPi / 2;
        derivArray.append(mMajor * (mMajorRadius * std::cos(a)) + mMinor * (mMinorRadius * std::sin(a)));
    }
    return evalPoint(param);
}

bool AcGeEllipArc2d::isClosed(const AcGeTol&) const {
    // The small allowance, in radians, absorbs rounding in sweeps such as those left by
    // reverseParam; the caller's tolerance plays no part.
    return mEnd - mStart >= kTwoPi - 1e-12;
}

// ================================================================ AcGeEllipArc3d

AcGeEllipArc3d::AcGeEllipArc3d() = default;

AcGeEllipArc3d::AcGeEllipArc3d(const AcGeCircArc3d& arc) {
    set(arc);
}

AcGeEllipArc3d::AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis,
                               const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle) {
    set(cent, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGeCircArc3d& arc) {
    // Normal × reference vector points a quarter turn counter-clockwise about the normal, so
    // normal() of the ellipse reproduces the circle's normal.
    return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(),
               arc.radius(), arc.startAng(), arc.endAng());
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& majorAxis,
                                    const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle) {
    mCenter = cent;
    mMajor = majorAxis.isZeroLength() ? AcGeVector3d::kXAxis : majorAxis.normal();
    // Removes the part of minorAxis along the major axis: with a major of (1, 0, 0) and a minor of
    // (3, 2, 0) this leaves (0, 2, 0), later normalised to (0, 1, 0).
    AcGeVector3d minor = minorAxis - mMajor * minorAxis.dotProduct(mMajor);
    // A zero or parallel minor axis leaves nothing to normalise. Z × major keeps an ellipse with a
    // horizontal major axis horizontal; it vanishes when the major axis is itself along Z, and
    // then some perpendicular is taken.
    if (minor.isZeroLength()) minor = AcGeVector3d::kZAxis.crossProduct(mMajor);
    if (minor.isZeroLength()) minor = mMajor.perpVector();
    mMinor = minor.normal();
    mMajorRadius = std::fabs(majorRadius);
    mMinorRadius = std::fabs(minorRadius);
    mStart = startAngle;
    mEnd = endAngle;
    fixSweep(mStart, mEnd);
    return *this;
}

void AcGeEllipArc3d::getPlane(AcGePlane& plane) const {
    plane.set(mCenter, mMajor, mMinor);
}

bool AcGeEllipArc3d::isCircular(const AcGeTol& tol) const {
    return std::fabs(mMajorRadius - mMinorRadius) <= tol.equalPoint();
}

bool AcGeEllipArc3d::isInside(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    if (mMajorRadius == 0.0 || mMinorRadius == 0.0) return false;
    const AcGeVector3d v = pnt - mCenter;
    const double pt = ge::pointTolAt(tol, pnt);
    // The scaled coordinates ignore height above the plane, so without this test a point far above
    // the centre would count as inside.
    if (std::fabs(v.dotProduct(normal())) > pt) return false;
    const double x = v.dotProduct(mMajor) / mMajorRadius, y = v.dotProduct(mMinor) / mMinorRadius;
    return (std::sqrt(x * x + y * y) - 1.0) * std::min(mMajorRadius, mMinorRadius) < -pt;
}

AcGeEllipArc3d& AcGeEllipArc3d::setCenter(const AcGePoint3d& cent) {
    mCenter = cent;
    return *this;
}

AcGeEllipArc3d& AcGeEllipArc3d::setMajorRadius(double rad) {
    mMajorRadius = std::fabs(rad);
    return *this;
}

AcGeEllipArc3d& AcGeEllipArc3d::setMinorRadius(double rad) {
    mMinorRadius = std::fabs(rad);
    return *this;
}

AcGeEllipArc3d& AcGeEllipArc3d::setAngles(double startAngle, double endAngle) {
    mStart = startAngle;
    mEnd = endAngle;
    fixSweep(mStart, mEnd);
    return *this;
}

// Splits on the line's direction: a line parallel to the plane can cross the outline twice and is
// solved as in 2d, while any other line meets the plane in one point, which must lie on the
// outline itself. A line passing through the interior gives no crossing.
bool AcGeEllipArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                   const AcGeTol& tol) const {
    intn = 0;
    if (mMajorRadius == 0.0 || mMinorRadius == 0.0) return false;
    const AcGeVector3d d = line.direction();
    if (d.isZeroLength()) return false;
    const AcGeVector3d n = normal();
    const AcGePoint3d p = line.pointOnLine();
    auto local = [this](const AcGeVector3d& v) {
        return AcGeVector2d(v.dotProduct(mMajor) / mMajorRadius, v.dotProduct(mMinor) / mMinorRadius);
    };
    const double minR = std::min(mMajorRadius, mMinorRadius);
    double s[2];
    int count = 0;
    const double ptc = ge::pointTolAt(tol, mCenter);
    if (std::fabs(d.dotProduct(n)) <= tol.equalVector()) {
        if (std::fabs((p - mCenter).dotProduct(n)) > ptc) return false;
        count = lineEllipse(mCenter, p, d, minR, ptc, local, s);
    } else {
        // Parameter where the line pierces the plane; the branch keeps the divisor above the
        // vector tolerance. For the plane z = 0, a line from (1, 0, 5) along (0, 0, -1) gives -5 /
        // -1 = 5 and the point (1, 0, 0).
        s[0] = (mCenter - p).dotProduct(n) / d.dotProduct(n);
        const AcGeVector2d l = local(p + d * s[0] - mCenter);
        if (std::fabs(l.length() - 1.0) * minR <= ptc) count = 1;
    }
    const auto onLine = ge::meet::linear<AcGePoint3d, AcGeVector3d, AcGeVector3dArray>(line);
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d q = p + d * s[i];
        const AcGeVector2d l = local(q - mCenter);
        const double pt = ge::pointTolAt(tol, q);
        if (!paramInRange(mStart, mEnd, std::atan2(l.y, l.x), pt / std::max(minR, 1e-300))) continue;
        if (!onLine.inRange(q, pt)) continue;
        (intn == 0 ? p1 : p2) = q;
        ++intn;
    }
    return intn > 0;
}

bool AcGeEllipArc3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kEllipArc3d) return false;
    const auto& o = static_cast<const AcGeEllipArc3d&>(other);
    return mCenter.isEqualTo(o.mCenter, tol) && mMajor.isEqualTo(o.mMajor, tol) &&
           mMinor.isEqualTo(o.mMinor, tol) && std::fabs(mMajorRadius - o.mMajorRadius) <= tol.equalPoint() &&
           std::fabs(mMinorRadius - o.mMinorRadius) <= tol.equalPoint() &&
           std::fabs(mStart - o.mStart) <= tol.equalVector() && std::fabs(mEnd - o.mEnd) <= tol.equalVector();
}

AcGeEntity3d& AcGeEllipArc3d::transformBy(const AcGeMatrix3d& xfm) {
    const AcGeVector3d u = xfm * (mMajor * mMajorRadius), v = xfm * (mMinor * mMinorRadius);
    mCenter = xfm * mCenter;
    mMajorRadius = u.length();
    mMinorRadius = v.length();
    if (mMajorRadius > 0) mMajor = u / mMajorRadius;
    if (mMinorRadius > 0) mMinor = v / mMinorRadius;
    return *this;
}

void AcGeEllipArc3d::getInterval(AcGeInterval& intrvl) const {
    intrvl.set(mStart, mEnd);
}

// Works as in 2d, but negating the minor axis also flips normal(), so the arc still runs
// counter-clockwise about its own normal.
AcGeCurve3d& AcGeEllipArc3d::reverseParam() {
    const double shift = kTwoPi * std::ceil(mEnd / kTwoPi);
    const double start = shift - mEnd, end = shift - mStart;
    mMinor.negate();
    mStart = start;
    mEnd = end;
    return *this;
}

bool AcGeEllipArc3d::setInterval(const AcGeInterval& intrvl) {
    if (!intrvl.isBounded()) return false;
    setAngles(intrvl.lowerBound(), intrvl.upperBound());
    return true;
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param) const {
    return mCenter + mMajor * (mMajorRadius * std::cos(param)) + mMinor * (mMinorRadius * std::sin(param));
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const {
    for (int k = 1; k <= numDeriv; ++k) {
        const double a = param + k * kPi / 2;
        derivArray.append(mMajor * (mMajorRadius * std::cos(a)) + mMinor * (mMinorRadius * std::sin(a)));
    }
    return evalPoint(param);
}

bool AcGeEllipArc3d::isClosed(const AcGeTol&) const {
    return mEnd - mStart >= kTwoPi - 1e-12;
}

// The arc is planar by construction, so no tolerance is needed and the answer holds even for zero
// radii or an empty sweep.
bool AcGeEllipArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const {
    getPlane(plane);
    return true;
}
