// Cones.
#include "ge/cone.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

AcGeCone::AcGeCone() = default;

// Without a reference axis or angles given, the cone takes a full turn, with angle zero along a
// perpendicular of the axis.
AcGeCone::AcGeCone(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin, double baseRadius,
                   const AcGeVector3d& axisOfSymmetry) {
    // The zero-length fallback in set() would come too late here, because perpVector() is called
    // on this axis while the arguments are still being built.
    const AcGeVector3d axis = axisOfSymmetry.isZeroLength() ? AcGeVector3d::kZAxis : axisOfSymmetry;
    set(cosineAngle, sineAngle, baseOrigin, baseRadius, axis, axis.perpVector(), AcGeInterval(), 0.0, kTwoPi);
}

AcGeCone::AcGeCone(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin, double baseRadius,
                   const AcGeVector3d& axisOfSymmetry, const AcGeVector3d& refAxis,
                   const AcGeInterval& height, double startAngle, double endAngle) {
    set(cosineAngle, sineAngle, baseOrigin, baseRadius, axisOfSymmetry, refAxis, height, startAngle,
        endAngle);
}

AcGeCone& AcGeCone::set(double cosineAngle, double sineAngle, const AcGePoint3d& baseOrigin,
                        double baseRadius, const AcGeVector3d& axisOfSymmetry, const AcGeVector3d& refAxis,
                        const AcGeInterval& height, double startAngle, double endAngle) {
    mOrigin = baseOrigin;
    mAxis = axisOfSymmetry.isZeroLength() ? AcGeVector3d::kZAxis : axisOfSymmetry.normal();
    // Dropping the part along the axis leaves a reference square to it, so mRef and mAxis × mRef
    // form the right-angled frame that angleOf() and evalPoint() rely on. With axis (0,0,1), a
    // reference of (1,0,5) becomes (1,0,0). A reference parallel to the axis leaves nothing, hence
    // the fallback.
    AcGeVector3d r = refAxis - mAxis * refAxis.dotProduct(mAxis);
    if (r.isZeroLength()) r = mAxis.perpVector();
    mRef = r.normal();
    mBaseRadius = std::fabs(baseRadius);
    mCos = cosineAngle;
    mSin = sineAngle;
    // Radius, apex and intersection work from this ratio; the stored sine and cosine serve only
    // halfAngle().
    mSlope = cosineAngle != 0.0 ? sineAngle / cosineAngle : 0.0;
    mHeight = height;
    return setAngles(startAngle, endAngle);
}

AcGeCone& AcGeCone::setAngles(double startAngle, double endAngle) {
    mStart = startAngle;
    mEnd = endAngle;
    // Whole turns are added until the end is not below the start: 3π/2 to π/2 becomes 3π/2 to
    // 5π/2. Equal angles stay an empty sweep, and the next step cuts longer sweeps to one turn, so
    // mStart <= mEnd <= mStart + 2π holds for the range tests.
    if (mEnd < mStart) mEnd += kTwoPi * std::ceil((mStart - mEnd) / kTwoPi);
    if (mEnd - mStart > kTwoPi) mEnd = mStart + kTwoPi;
    return *this;
}

AcGeCone& AcGeCone::setHeight(const AcGeInterval& height) {
    mHeight = height;
    return *this;
}

double AcGeCone::halfAngle() const {
    return std::atan2(mSin, mCos);
}

AcGePoint3d AcGeCone::apex() const {
    if (mSlope == 0.0) return mOrigin; // a cylinder has no apex
    // Solves baseRadius + h·slope = 0 for the height: radius 2 and slope −0.5 give h = 4.
    return mOrigin + mAxis * (-mBaseRadius / mSlope);
}

bool AcGeCone::isClosed(const AcGeTol&) const {
    return mEnd - mStart >= kTwoPi - 1e-12;
}

// The radial vector need not have unit length, since atan2 depends only on the ratio of its
// components, but it must be non-zero to have an angle. Callers test for that first.
double AcGeCone::angleOf(const AcGeVector3d& radial) const {
    const AcGeVector3d w = mAxis.crossProduct(mRef);
    double a = std::atan2(radial.dotProduct(w), radial.dotProduct(mRef));
    // Representative in [start, start + 2π).
    a = std::fmod(a - mStart, kTwoPi);
    // fmod keeps the sign of its first argument. With start 3π/2 and a raw angle of 0 it gives
    // −3π/2, which becomes π/2 here, so the result is 2π.
    if (a < 0) a += kTwoPi;
    return mStart + a;
}

bool AcGeCone::angleInRange(double angle, double slack) const {
    // Expects an angle from angleOf(), which is never below mStart, so no plain lower test is
    // needed. The second test catches angles just before the start, which angleOf() reports as
    // almost a full turn later.
    return angle <= mEnd + slack || angle >= mStart + kTwoPi - slack;
}

bool AcGeCone::heightInRange(double height, double slack) const {
    if (mHeight.isBoundedBelow() && height < mHeight.lowerBound() - slack) return false;
    if (mHeight.isBoundedAbove() && height > mHeight.upperBound() + slack) return false;
    return true;
}

AcGePoint3d AcGeCone::evalPoint(const AcGePoint2d& param) const {
    const double h = param.x, a = param.y;
    const AcGeVector3d w = mAxis.crossProduct(mRef);
    return mOrigin + mAxis * h + (mRef * std::cos(a) + w * std::sin(a)) * radiusAt(h);
}

void AcGeCone::getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const {
    intrvlU = mHeight;
    intrvlV.set(mStart, mEnd);
}

AcGePoint2d AcGeCone::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const {
    const AcGeVector3d v = pnt - mOrigin;
    const double h = v.dotProduct(mAxis);
    const AcGeVector3d radial = v - mAxis * h;
    // The height is the projection onto the axis, so for a point off the surface it differs from
    // the height closestPointTo() finds. A point on the axis has no angle and gets the start
    // angle.
    return {h, radial.isZeroLength() ? mStart : angleOf(radial)};
}

AcGePoint3d AcGeCone::closestPointTo(const AcGePoint3d& pnt, const AcGeTol&) const {
    // Work in the half-plane through the axis at the point's angle (clamped
    // into the angle range): the cone is a ray (ρ = R + k h) there.
    const AcGeVector3d v = pnt - mOrigin;
    const double h = v.dotProduct(mAxis);
    const AcGeVector3d radial = v - mAxis * h;
    double angle = radial.isZeroLength() ? mStart : angleOf(radial);
    if (!angleInRange(angle, 0.0)) {
        // The angle lies in the gap between the end and the next turn of the start, so the nearer
        // edge wins and a tie goes to the end. For a range 0 to π/2, an angle of π is π/2 past the
        // end and π short of the start, giving π/2.
        const double toEnd = angle - mEnd, toStart = mStart + kTwoPi - angle;
        angle = toEnd <= toStart ? mEnd : mStart;
    }
    const AcGeVector3d w = mAxis.crossProduct(mRef);
    const AcGeVector3d dir = mRef * std::cos(angle) + w * std::sin(angle);
    // Measured along the chosen generator, this turns negative when the clamped angle is more than
    // a quarter turn from the point.
    const double rho = radial.dotProduct(dir);
    // Generator: (ρ, h) = (R, 0) + s·(k, 1); the part with ρ >= 0 and h in range.
    double lo = mHeight.isBoundedBelow() ? mHeight.lowerBound() : -std::numeric_limits<double>::infinity();
    double hi = mHeight.isBoundedAbove() ? mHeight.upperBound() : std::numeric_limits<double>::infinity();
    // The radius reaches zero at −R/k. A widening cone exists only above that height and a
    // narrowing one only below it, so the limit cuts off the other nappe.
    if (mSlope > 0) lo = std::max(lo, -mBaseRadius / mSlope);
    if (mSlope < 0) hi = std::min(hi, -mBaseRadius / mSlope);
    // Perpendicular foot on the generator. With R = 1 and k = 1, a point at ρ = 3, h = 0 gives s =
    // (2·1 + 0)/2 = 1, where the radius is 2.
    double s = ((rho - mBaseRadius) * mSlope + h) / (mSlope * mSlope + 1.0);
    // std::clamp needs its lower bound not to exceed the upper one, which could happen when the
    // height range lies beyond the apex.
    s = std::clamp(s, lo, std::max(lo, hi));
    return evalPoint({s, angle});
}

bool AcGeCone::intersectWith(const AcGeLinearEnt3d& linEnt, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                             const AcGeTol& tol) const {
    numInt = 0;
    const AcGePoint3d p = linEnt.pointOnLine();
    const AcGeVector3d d = linEnt.direction();
    if (d.isZeroLength()) return false;
    const AcGeVector3d q = p - mOrigin;
    const double v0 = q.dotProduct(mAxis), dv = d.dotProduct(mAxis);
    const AcGeVector3d w0 = q - mAxis * v0, dw = d - mAxis * dv;
    // |w0 + t dw|² = (R + k (v0 + t dv))²
    const double k = mSlope, r0 = mBaseRadius + k * v0;
    // Coefficients of A t² + 2B t + C = 0. The factor 2 is kept out of B, so the discriminant is
    // B² − AC and the linear root is −C/(2B).
    const double A = dw.dotProduct(dw) - k * k * dv * dv;
    const double B = w0.dotProduct(dw) - k * dv * r0;
    const double C = w0.dotProduct(w0) - r0 * r0;
    double ts[2];
    int n = 0;
    // Below the first the quadratic term vanishes (the equation is linear);
    // below the second the linear one too (no root).
    constexpr double kNoQuadratic = 1e-14, kNoLinear = 1e-300;
    if (std::fabs(A) <= kNoQuadratic) {
        if (std::fabs(B) > kNoLinear) ts[n++] = -C / (2.0 * B);
    } else {
        const double disc = B * B - A * C;
        if (disc < 0.0) {
            // Grazing within tolerance counts as touching.
            const double t = -B / A;
            const AcGePoint3d x = p + d * t;
            if (closestPointTo(x, tol).distanceTo(x) <= tol.equalPoint()) ts[n++] = t;
        } else {
            const double root = std::sqrt(disc);
            ts[n++] = (-B - root) / A;
            if (root > 0.0) ts[n++] = (-B + root) / A;
        }
        // A negative A swaps the order of the roots; sorting makes p1 the earlier hit along the
        // line's direction.
        if (n == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
    }
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d x = p + d * ts[i];
        const AcGeVector3d v = x - mOrigin;
        const double h = v.dotProduct(mAxis);
        // Squaring the radius lets in roots on both nappes; a negative radius marks the wrong one.
        if (radiusAt(h) < -tol.equalPoint()) continue; // the other nappe
        if (!heightInRange(h, tol.equalPoint())) continue;
        const AcGeVector3d radial = v - mAxis * h;
        // Turns the distance tolerance into an angle: 0.01 at radius 2 allows 0.005 radians. At
        // the apex every angle passes.
        const double slack = radiusAt(h) > 0 ? tol.equalPoint() / radiusAt(h) : kTwoPi;
        if (!radial.isZeroLength() && !angleInRange(angleOf(radial), slack)) continue;
        // Beyond a segment's or ray's ends (within what coordinates of the
        // point's magnitude can tell apart).
        if (linEnt.closestPointTo(x, tol).distanceTo(x) > ge::pointTolAt(tol, x)) continue;
        (numInt == 0 ? p1 : p2) = x;
        ++numInt;
    }
    return numInt > 0;
}

bool AcGeCone::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kCone) return false;
    const auto& o = static_cast<const AcGeCone&>(other);
    // Slopes are compared, so a sine and cosine scaled by one factor still match, while angle
    // ranges a full turn apart do not.
    return mOrigin.isEqualTo(o.mOrigin, tol) && mAxis.isEqualTo(o.mAxis, tol) &&
           mRef.isEqualTo(o.mRef, tol) && std::fabs(mBaseRadius - o.mBaseRadius) <= tol.equalPoint() &&
           std::fabs(mSlope - o.mSlope) <= tol.equalVector() && mHeight.isEqualTo(o.mHeight) &&
           std::fabs(mStart - o.mStart) <= tol.equalVector() && std::fabs(mEnd - o.mEnd) <= tol.equalVector();
}

AcGeEntity3d& AcGeCone::transformBy(const AcGeMatrix3d& xfm) {
    // Rigid motions and uniform scaling keep a cone a cone.
    const AcGeVector3d axis = xfm * mAxis;
    // The stored axis has unit length, so its transformed length is the uniform scale factor. It
    // must be taken before the axis is normalised again. Radius and heights are lengths and scale
    // with it; slope and angles stay.
    const double scale = axis.length();
    mOrigin = xfm * mOrigin;
    mRef = (xfm * mRef).normal();
    mAxis = axis.normal();
    mBaseRadius *= scale;
    if (mHeight.isBounded())
        mHeight.set(mHeight.lowerBound() * scale, mHeight.upperBound() * scale);
    else if (mHeight.isBoundedBelow())
        mHeight.set(true, mHeight.lowerBound() * scale);
    else if (mHeight.isBoundedAbove())
        mHeight.set(false, mHeight.upperBound() * scale);
    return *this;
}
