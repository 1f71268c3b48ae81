// Entity kinds, the entity bases' transformation helpers, intervals and
// bounding boxes.
#include "ge/boundblock.h"
#include "ge/entity2d.h"
#include "ge/entity3d.h"
#include "ge/interval.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The base kind of each kind (kObject for the roots).
AcGe::EntityId parentKind(AcGe::EntityId id) {
    using namespace AcGe;
    // Gives a single step up the hierarchy; kindDerivesFrom repeats it to reach the more distant
    // bases. A new kind needs an entry here, or isKindOf will not recognise its bases.
    switch (id) {
    case kPointEnt2d:
    case kCurve2d:
    case kBoundBlock2d:
    case kClipBoundary2d:
        return kEntity2d;
    case kPosition2d:
    case kPointOnCurve2d:
        return kPointEnt2d;
    case kCircArc2d:
    case kEllipArc2d:
    case kConic2d:
    case kLinearEnt2d:
    case kSplineEnt2d:
    case kCompositeCrv2d:
    case kOffsetCurve2d:
    case kTrimmedCrv2d:
    case kTrimmedCurve2d:
    case kExternalCurve2d:
    case kEnvelope2d:
    case kSegmentChain2d:
        return kCurve2d;
    case kLine2d:
    case kLineSeg2d:
    case kRay2d:
        return kLinearEnt2d;
    case kPolyline2d:
    case kNurbCurve2d:
    case kCubicSplineCurve2d:
    case kDSpline2d:
        return kSplineEnt2d;
    case kAugPolyline2d:
        return kPolyline2d;

    case kPointEnt3d:
    case kCurve3d:
    case kSurface:
    case kBoundBlock3d:
    case kCurveCurveInt2d:
    case kCurveCurveInt3d:
        return kEntity3d;
    case kPosition3d:
    case kPointOnCurve3d:
    case kPointOnSurface:
        return kPointEnt3d;
    case kCircArc3d:
    case kEllipArc3d:
    case kConic3d:
    case kLinearEnt3d:
    case kSplineEnt3d:
    case kCompositeCrv3d:
    case kOffsetCurve3d:
    case kTrimmedCurve3d:
    case kExternalCurve3d:
    case kHelix:
        return kCurve3d;
    case kLine3d:
    case kLineSeg3d:
    case kRay3d:
        return kLinearEnt3d;
    case kPolyline3d:
    case kNurbCurve3d:
    case kCubicSplineCurve3d:
    case kDSpline3d:
    case kPolynomCurve3d:
    case kBezierCurve3d:
        return kSplineEnt3d;
    case kAugPolyline3d:
        return kPolyline3d;
    case kPlanarEnt:
    case kSphere:
    case kCylinder:
    case kTorus:
    case kCone:
    case kEllipCone:
    case kEllipCylinder:
    case kNurbSurface:
    case kTrimmedSurface:
    case kOffsetSurface:
    case kExternalSurface:
    case kExternalBoundedSurface:
    case kCurveBoundedSurface:
    case kSpunSurface:
        return kSurface;
    case kPlane:
    case kBoundedPlane:
        return kPlanarEnt;
    // The two entity roots end here, as does a kind without an entry, and kObject stops the walk.
    default:
        return kObject;
    }
}

// Compares the kind itself before climbing, so a kind counts as derived from itself. Asking
// whether kLineSeg3d is a kCurve3d tests kLineSeg3d, then kLinearEnt3d, then kCurve3d, and
// succeeds on the third.
bool kindDerivesFrom(AcGe::EntityId id, AcGe::EntityId wanted) {
    // The longest chain in the table, from kAugPolyline3d up to kEntity3d, takes five tests. The
    // limit of 16 only matters if an edit made the table circular, where the loop would otherwise
    // not end.
    for (int guard = 0; guard < 16 && id != AcGe::kObject; ++guard, id = parentKind(id))
        if (id == wanted) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- entities

bool AcGeEntity2d::isKindOf(AcGe::EntityId entType) const {
    return kindDerivesFrom(type(), entType);
}

// Like the three helpers below, builds a matrix and hands it to the virtual transformBy, so a kind
// that implements transformBy gets all four movements.
AcGeEntity2d& AcGeEntity2d::translateBy(const AcGeVector2d& v) {
    return transformBy(AcGeMatrix2d::translation(v));
}
AcGeEntity2d& AcGeEntity2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
    return transformBy(AcGeMatrix2d::rotation(angle, wrtPoint));
}
AcGeEntity2d& AcGeEntity2d::mirror(const AcGeLine2d& line) {
    return transformBy(AcGeMatrix2d::mirroring(line));
}
AcGeEntity2d& AcGeEntity2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
    return transformBy(AcGeMatrix2d::scaling(factor, wrtPoint));
}

bool AcGeEntity3d::isKindOf(AcGe::EntityId entType) const {
    return kindDerivesFrom(type(), entType);
}

AcGeEntity3d& AcGeEntity3d::translateBy(const AcGeVector3d& v) {
    return transformBy(AcGeMatrix3d::translation(v));
}
AcGeEntity3d& AcGeEntity3d::rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint) {
    return transformBy(AcGeMatrix3d::rotation(angle, vec, wrtPoint));
}
AcGeEntity3d& AcGeEntity3d::mirror(const AcGePlane& plane) {
    return transformBy(AcGeMatrix3d::mirroring(plane));
}
AcGeEntity3d& AcGeEntity3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
    return transformBy(AcGeMatrix3d::scaling(factor, wrtPoint));
}

// ---------------------------------------------------------------- AcGeInterval

AcGeInterval::AcGeInterval(double tol) : mTol(tol) {}

AcGeInterval::AcGeInterval(double lower, double upper, double tol) : mTol(tol) {
    set(lower, upper);
}

AcGeInterval::AcGeInterval(bool boundedBelow, double bound, double tol) : mTol(tol) {
    set(boundedBelow, bound);
}

double AcGeInterval::length() const {
    // -1 marks an unbounded interval, which keeps it apart from a bounded one of length 0.
    return isBounded() ? mUpper - mLower : -1.0;
}

AcGeInterval& AcGeInterval::set(double lower, double upper) {
    // Bounds given in the wrong order are exchanged, so set(5, 2) stores 2..5 and the direction is
    // lost.
    if (upper < lower) std::swap(lower, upper);
    mLower = lower;
    mUpper = upper;
    mBoundedBelow = mBoundedAbove = true;
    return *this;
}

AcGeInterval& AcGeInterval::set(bool boundedBelow, double bound) {
    mBoundedBelow = boundedBelow;
    mBoundedAbove = !boundedBelow;
    // The bound goes into both members, but only the one whose flag is set has meaning; the
    // queries check the flag before using the number.
    mLower = mUpper = bound;
    return *this;
}

AcGeInterval& AcGeInterval::set() {
    mBoundedBelow = mBoundedAbove = false;
    mLower = mUpper = 0.0;
    return *this;
}

AcGeInterval& AcGeInterval::setUpper(double upper) {
    mUpper = upper;
    mBoundedAbove = true;
    // A new upper bound below the lower one trades places with it: setUpper(1) on 2..5 gives 1..2,
    // so the value passed in ends up as the lower bound.
    if (mBoundedBelow && mLower > mUpper) std::swap(mLower, mUpper);
    return *this;
}

AcGeInterval& AcGeInterval::setLower(double lower) {
    mLower = lower;
    mBoundedBelow = true;
    if (mBoundedAbove && mLower > mUpper) std::swap(mLower, mUpper);
    return *this;
}

bool AcGeInterval::contains(double val) const {
    // An open side rejects nothing, and a bounded one is widened by the interval's own tolerance.
    if (mBoundedBelow && val < mLower - mTol) return false;
    if (mBoundedAbove && val > mUpper + mTol) return false;
    return true;
}

bool AcGeInterval::contains(const AcGeInterval& other) const {
    // Where this interval is bounded the other must be too, since an open side would reach beyond
    // it.
    if (mBoundedBelow && (!other.mBoundedBelow || other.mLower < mLower - mTol)) return false;
    if (mBoundedAbove && (!other.mBoundedAbove || other.mUpper > mUpper + mTol)) return false;
    return true;
}

bool AcGeInterval::intersectWith(const AcGeInterval& other, AcGeInterval& result) const {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity stands in for a missing bound, so max and min need no separate cases for open
    // sides.
    const double lo = std::max(mBoundedBelow ? mLower : -inf, other.mBoundedBelow ? other.mLower : -inf);
    const double hi = std::min(mBoundedAbove ? mUpper : inf, other.mBoundedAbove ? other.mUpper : inf);
    // A gap of up to this interval's tolerance still counts as touching. With a tolerance of 0.1,
    // the intervals 0..1 and 1.05..2 give lo = 1.05 and hi = 1, and the result shrinks to the
    // single value 1.05.
    if (lo > hi + mTol) return false;
    // Both limits are already in locals, so result may be the same object as other. When the
    // function returns false, result is untouched.
    result = AcGeInterval(mTol);
    if (std::isfinite(lo) && std::isfinite(hi))
        result.set(lo, std::max(lo, hi));
    else if (std::isfinite(lo))
        result.set(true, lo);
    else if (std::isfinite(hi))
        result.set(false, hi);
    return true;
}

bool AcGeInterval::isEqualAtUpper(double value) const {
    return mBoundedAbove && std::fabs(mUpper - value) <= mTol;
}

bool AcGeInterval::isEqualAtLower(double value) const {
    return mBoundedBelow && std::fabs(mLower - value) <= mTol;
}

// Uses this interval's tolerance only, so swapping the two operands can change the answer when
// their tolerances differ.
bool AcGeInterval::isEqualTo(const AcGeInterval& other) const {
    if (mBoundedBelow != other.mBoundedBelow || mBoundedAbove != other.mBoundedAbove) return false;
    if (mBoundedBelow && std::fabs(mLower - other.mLower) > mTol) return false;
    if (mBoundedAbove && std::fabs(mUpper - other.mUpper) > mTol) return false;
    return true;
}

// ------------------------------------------------------------- bounding boxes

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2) {
    // The points may be any two opposite corners; sorting each coordinate gives the min <= max
    // order that the other methods depend on.
    mMin.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
    mMax.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
    mEmpty = false;
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGePoint2d& p) {
    // An empty block takes the point as both corners, so whatever its corners held before does not
    // enter the result.
    if (mEmpty) return set(p, p);
    mMin.set(std::min(mMin.x, p.x), std::min(mMin.y, p.y));
    mMax.set(std::max(mMax.x, p.x), std::max(mMax.y, p.y));
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGeBoundBlock2d& other) {
    // An empty block adds nothing; its stored corners must not be read as points.
    if (other.mEmpty) return *this;
    extend(other.mMin);
    return extend(other.mMax);
}

AcGeBoundBlock2d& AcGeBoundBlock2d::swell(double delta) {
    if (mEmpty) return *this;
    mMin -= AcGeVector2d(delta, delta);
    mMax += AcGeVector2d(delta, delta);
    // A negative delta can push the sides past each other, and that axis then collapses to its
    // middle. For x from 0 to 2 and a delta of -3 the sides become 3 and -1, so both are set to 1.
    if (mMin.x > mMax.x) mMin.x = mMax.x = (mMin.x + mMax.x) / 2;
    if (mMin.y > mMax.y) mMin.y = mMax.y = (mMin.y + mMax.y) / 2;
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::transformBy(const AcGeMatrix2d& m) {
    if (mEmpty) return *this;
    // All the corners are needed, because after a rotation any of them may be the extreme one. The
    // result is the axis-aligned box around the turned box, so it can be larger than the content
    // needs: a unit square turned by 45° grows to a width of about 1.41, and turning it back gives
    // 2, not 1.
    const AcGePoint2d corners[4] = {mMin, {mMax.x, mMin.y}, mMax, {mMin.x, mMax.y}};
    mEmpty = true;
    for (const auto& c : corners)
        extend(m * c);
    return *this;
}

bool AcGeBoundBlock2d::contains(const AcGePoint2d& p, const AcGeTol& tol) const {
    const double t = tol.equalPoint();
    return !mEmpty && p.x >= mMin.x - t && p.x <= mMax.x + t && p.y >= mMin.y - t && p.y <= mMax.y + t;
}

bool AcGeBoundBlock2d::isDisjoint(const AcGeBoundBlock2d& o, const AcGeTol& tol) const {
    const double t = tol.equalPoint();
    // An empty block is disjoint from everything, including another empty one. Blocks that only
    // touch, or lie within the tolerance of each other, are not disjoint.
    if (mEmpty || o.mEmpty) return true;
    return o.mMin.x > mMax.x + t || o.mMax.x < mMin.x - t || o.mMin.y > mMax.y + t || o.mMax.y < mMin.y - t;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    mMin.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
    mMax.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
    mEmpty = false;
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::extend(const AcGePoint3d& p) {
    if (mEmpty) return set(p, p);
    mMin.set(std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z));
    mMax.set(std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z));
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::extend(const AcGeBoundBlock3d& other) {
    if (other.mEmpty) return *this;
    extend(other.mMin);
    return extend(other.mMax);
}

AcGeBoundBlock3d& AcGeBoundBlock3d::swell(double delta) {
    if (mEmpty) return *this;
    for (unsigned int i = 0; i < 3; ++i) {
        mMin[i] -= delta;
        mMax[i] += delta;
        if (mMin[i] > mMax[i]) mMin[i] = mMax[i] = (mMin[i] + mMax[i]) / 2;
    }
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::transformBy(const AcGeMatrix3d& m) {
    if (mEmpty) return *this;
    // The corners are copied first because extend overwrites mMin and mMax from the first
    // transformed point onwards.
    const AcGePoint3d lo = mMin, hi = mMax;
    mEmpty = true;
    // The three low bits of i choose the high or low side for x, y and z, which covers the eight
    // corners. For i = 5 (binary 101) the corner is hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        extend(m * AcGePoint3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    return *this;
}

bool AcGeBoundBlock3d::contains(const AcGePoint3d& p, const AcGeTol& tol) const {
    if (mEmpty) return false;
    const double t = tol.equalPoint();
    for (unsigned int i = 0; i < 3; ++i)
        if (p[i] < mMin[i] - t || p[i] > mMax[i] + t) return false;
    return true;
}

bool AcGeBoundBlock3d::isDisjoint(const AcGeBoundBlock3d& o, const AcGeTol& tol) const {
    if (mEmpty || o.mEmpty) return true;
    const double t = tol.equalPoint();
    // A gap along one axis is enough to separate the blocks, so the loop stops at the first one
    // found.
    for (unsigned int i = 0; i < 3; ++i)
        if (o.mMin[i] > mMax[i] + t || o.mMax[i] < mMin[i] - t) return true;
    return false;
}
