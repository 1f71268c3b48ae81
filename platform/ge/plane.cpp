// Planes and the point/vector functions that take a plane.
#include "ge/plane.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Represents planes and parallelograms as an origin plus two axis vectors, which may have any
// length and need not be perpendicular. The normal is derived from the axes whenever it is needed,
// so the order of the axes decides which side it points to. Points become plane coordinates
// through one small solver, which the bounds tests and clipping rely on too. Line crossings share
// one routine that asks a virtual bounds check whether the hit counts. Two planes first give an
// unbounded line, which the parallelogram versions then cut down in plane coordinates.
const AcGePlane AcGePlane::kXYPlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);

namespace {

// Unit axes of a plane with the given normal by the arbitrary-axis rule.
void axesForNormal(const AcGeVector3d& normal, AcGeVector3d& u, AcGeVector3d& v) {
    AcGeVector3d n = normal;
    // A zero normal falls back to Z, which keeps the divisions by length below from dividing by
    // zero.
    if (n.lengthSqrd() == 0.0) n = AcGeVector3d::kZAxis;
    n /= n.length();
    u = n.perpVector();
    u /= u.length();
    // n and u are perpendicular unit vectors here, so v needs no normalising, and u × v gives back
    // n.
    v = n.crossProduct(u);
}

// Plane coordinates of w (a vector from the origin) over axes u, v.
AcGePoint2d solveInPlane(const AcGeVector3d& u, const AcGeVector3d& v, const AcGeVector3d& w) {
    // Dotting w = a·u + b·v with u and with v gives two equations for a and b, solved by Cramer's
    // rule. Skewed axes therefore work: u = (2,0,0), v = (1,1,0), w = (3,1,0) give uu = 4, uv = 2,
    // vv = 2, wu = 6, wv = 4, det = 4 and the result (1, 1). Any part of w along the normal drops
    // out of both dot products.
    const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
    const double wu = w.dotProduct(u), wv = w.dotProduct(v);
    const double det = uu * vv - uv * uv;
    // Parallel or zero axes span no plane; a default point is returned instead of dividing by
    // zero.
    if (det == 0.0) return {};
    return {(wu * vv - wv * uv) / det, (wv * uu - wu * uv) / det};
}

// Clips the parametric 2d line p + t·d, t in [t0, t1], to the unit square.
bool clipToUnitSquare(const AcGePoint2d& p, const AcGeVector2d& d, double& t0, double& t1, double eps) {
    // t0 and t1 are both input and output: each side pair can only narrow the range passed in.
    // With p = (-1, 0.5), d = (1, 0) and eps 0, an unlimited range becomes [1, 2] from x, and y
    // leaves it alone. They may already be changed when the result is false.
    const double pc[2] = {p.x, p.y}, dc[2] = {d.x, d.y};
    for (int i = 0; i < 2; ++i) {
        // A direction component below this is none (the line is parallel to that side).
        constexpr double kNoDirection = 1e-300;
        if (std::fabs(dc[i]) < kNoDirection) {
            // With no movement along this coordinate, the line is either inside the strip for
            // every t or outside it for every t.
            if (pc[i] < -eps || pc[i] > 1.0 + eps) return false;
            continue;
        }
        double a = (-eps - pc[i]) / dc[i], b = (1.0 + eps - pc[i]) / dc[i];
        // A negative direction component meets the upper side first, so the two crossings are put
        // in ascending order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // Equality counts as a hit, so a line that only touches a corner yields a range of zero
    // length.
    return t0 <= t1;
}

} // namespace

// ------------------------------------------------------------- AcGeSurface

void AcGeSurface::getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const {
    intrvlU.set();
    intrvlV.set();
}

double AcGeSurface::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    // closestPointTo is virtual, so for a parallelogram this measures to the bounded shape, not to
    // its infinite plane.
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

bool AcGeSurface::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

// ----------------------------------------------------------- AcGePlanarEnt

AcGeVector3d AcGePlanarEnt::normal() const {
    return mU.crossProduct(mV).normal();
}

void AcGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const {
    const AcGeVector3d n = normal();
    a = n.x;
    b = n.y;
    c = n.z;
    // The origin satisfies the equation, which fixes d: origin (0,0,5) with normal Z gives (0, 0,
    // 1, -5).
    d = -n.dotProduct(mOrigin.asVector());
}

void AcGePlanarEnt::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
    origin = mOrigin;
    axis1 = mU;
    axis2 = mV;
}

AcGePoint3d AcGePlanarEnt::closestPointTo(const AcGePoint3d& pnt, const AcGeTol&) const {
    const AcGeVector3d n = normal();
    // Because n has unit length, the dot product is the signed distance to step back along it.
    return pnt - n * (pnt - mOrigin).dotProduct(n);
}

AcGePoint2d AcGePlanarEnt::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const {
    // A point off the plane gets the coordinates of its perpendicular foot, since the solver
    // ignores the normal part.
    return solveInPlane(mU, mV, pnt - mOrigin);
}

bool AcGePlanarEnt::withinBounds(const AcGePoint2d&, const AcGeTol&) const {
    // This is the hook intersectWith consults; AcGeBoundedPlane overrides it to reject hits
    // outside the parallelogram.
    return true;
}

AcGePoint3d AcGePlanarEnt::closestPointToLinearEnt(const AcGeLinearEnt3d& line, AcGePoint3d& pointOnLine,
                                                   const AcGeTol& tol) const {
    // At a crossing the same point serves as the nearest one on both entities.
    if (intersectWith(line, pointOnLine, tol)) return pointOnLine;
    // Parallel or out of range: the line's end nearest the plane.
    AcGeInterval range;
    line.getInterval(range);
    const AcGeVector3d n = normal();
    double best = std::numeric_limits<double>::infinity();
    // A side without a bound uses parameter 0 instead. On an unbounded line parallel to the plane
    // that loses nothing, as all its points are equally far away.
    const double params[2] = {range.isBoundedBelow() ? range.lowerBound() : 0.0,
                              range.isBoundedAbove() ? range.upperBound() : 0.0};
    for (double t : params) {
        const AcGePoint3d p = line.evalPoint(t);
        const double d = std::fabs((p - mOrigin).dotProduct(n));
        if (d < best) {
            best = d;
            pointOnLine = p;
        }
    }
    // The virtual call keeps the returned point inside the parallelogram when this is a bounded
    // plane.
    return closestPointTo(pointOnLine, tol);
}

bool AcGePlanarEnt::intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& point,
                                  const AcGeTol& tol) const {
    const AcGeVector3d n = normal();
    const AcGePoint3d p0 = linEnt.evalPoint(0.0);
    // d is the step for one unit of parameter, so t below is in the same units as the entity's
    // interval and can be compared with its bounds.
    const AcGeVector3d d = linEnt.evalPoint(1.0) - p0;
    const double len = d.length();
    if (len == 0.0) return false;
    const double denom = d.dotProduct(n);
    // Dividing by the length leaves the sine of the angle between line and plane, so the parallel
    // test does not depend on how long the step is.
    if (std::fabs(denom) / len <= tol.equalVector()) return false;
    // For the plane z = 5, p0 = (0,0,1) and d = (0,0,2), this is 4 / 2 = 2, which lands on z = 5.
    const double t = (mOrigin - p0).dotProduct(n) / denom;
    AcGeInterval range;
    linEnt.getInterval(range);
    // The point tolerance is a distance; dividing by the step length turns it into a parameter
    // allowance at the ends.
    const double slack = tol.equalPoint() / len;
    if (range.isBoundedBelow() && t < range.lowerBound() - slack) return false;
    if (range.isBoundedAbove() && t > range.upperBound() + slack) return false;
    const AcGePoint3d hit = p0 + d * t;
    if (!withinBounds(paramOf(hit, tol), tol)) return false;
    // The output is written only after every test has passed, so a false result leaves the
    // caller's point untouched.
    point = hit;
    return true;
}

bool AcGePlanarEnt::isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const {
    // A line runs along the plane when its direction is at right angles to the normal, hence the
    // opposite test here and in isPerpendicularTo.
    return linEnt.direction().isPerpendicularTo(normal(), tol);
}

bool AcGePlanarEnt::isParallelTo(const AcGePlanarEnt& other, const AcGeTol& tol) const {
    return normal().isParallelTo(other.normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const {
    return linEnt.direction().isParallelTo(normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGePlanarEnt& other, const AcGeTol& tol) const {
    return normal().isPerpendicularTo(other.normal(), tol);
}

bool AcGePlanarEnt::isCoplanarTo(const AcGePlanarEnt& other, const AcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    // Once the planes are known to be parallel, the distance of a single point decides whether
    // they coincide.
    return std::fabs((other.mOrigin - mOrigin).dotProduct(normal())) <= tol.equalPoint();
}

AcGeEntity3d& AcGePlanarEnt::transformBy(const AcGeMatrix3d& xfm) {
    // The axes are transformed rather than a stored normal, so the normal stays perpendicular to
    // the plane even under uneven scaling. They are not renormalised: after scaling by 2, one unit
    // of plane coordinate covers twice the distance.
    mOrigin.transformBy(xfm);
    mU.transformBy(xfm);
    mV.transformBy(xfm);
    return *this;
}

// --------------------------------------------------------------- AcGePlane

AcGePlane::AcGePlane() : AcGePlanarEnt(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis) {}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV) {
    set(pntU, org, pntV);
}

AcGePlane::AcGePlane(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    set(org, uAxis, vAxis);
}

AcGePlane::AcGePlane(double a, double b, double c, double d) {
    set(a, b, c, d);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    mOrigin = origin;
    axesForNormal(normal, mU, mV);
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV) {
    // The distances to pntU and pntV become the axis lengths, so pntU itself has plane coordinates
    // (1, 0) and pntV has (0, 1).
    return set(org, pntU - org, pntV - org);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    // The axes are kept as given, neither normalised nor made perpendicular. They must not be
    // parallel, or there is no normal and no plane coordinates.
    mOrigin = org;
    mU = uAxis;
    mV = vAxis;
    return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d) {
    const AcGeVector3d n(a, b, c);
    const double len2 = n.lengthSqrd();
    // This picks the plane's point nearest the world origin. For (0, 0, 2, -10), len2 is 4 and the
    // point is (0,0,2) · 10/4 = (0,0,5). With a zero normal the world origin is used, and
    // axesForNormal then supplies Z.
    const AcGePoint3d origin = len2 > 0.0 ? (n * (-d / len2)).asPoint() : AcGePoint3d::kOrigin;
    return set(origin, n);
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& pnt) const {
    return (pnt - mOrigin).dotProduct(normal());
}

bool AcGePlane::intersectWith(const AcGePlane& other, AcGeLine3d& resultLine, const AcGeTol& tol) const {
    const AcGeVector3d n1 = normal(), n2 = other.normal();
    const AcGeVector3d dir = n1.crossProduct(n2);
    const double len2 = dir.lengthSqrd();
    // The cross product of two unit normals has the sine of their angle as its length. Coincident
    // planes also end here, as they share no single line.
    if (std::sqrt(len2) <= tol.equalVector()) return false;
    const double h1 = n1.dotProduct(mOrigin.asVector()), h2 = n2.dotProduct(other.mOrigin.asVector());
    const double c = n1.dotProduct(n2);
    // p is the combination of n1 and n2 that satisfies both plane equations, using len2 = 1 - c².
    // For x = 2 and y = 3, c is 0, len2 is 1 and p is (2,3,0). Both normals must be unit length
    // for this to hold.
    const AcGeVector3d p = (n1 * (h1 - h2 * c) + n2 * (h2 - h1 * c)) / len2;
    resultLine.set(p.asPoint(), dir.normal());
    return true;
}

bool AcGePlane::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const {
    // The type check must come first, because it is what makes the cast below valid.
    if (other.type() != AcGe::kPlane) return false;
    const auto& o = static_cast<const AcGePlane&>(other);
    // The representation is compared, not the geometry: the same plane with another origin or
    // other axes is unequal.
    return mOrigin.isEqualTo(o.mOrigin, tol) && mU.isEqualTo(o.mU, tol) && mV.isEqualTo(o.mV, tol);
}

// -------------------------------------------------------- AcGeBoundedPlane

AcGeBoundedPlane::AcGeBoundedPlane()
    : AcGePlanarEnt(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis) {}

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& uVec,
                                   const AcGeVector3d& vVec)
    : AcGePlanarEnt(origin, uVec, vVec) {}

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2)
    : AcGePlanarEnt(origin, p1 - origin, p2 - origin) {}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& origin, const AcGeVector3d& uVec,
                                        const AcGeVector3d& vVec) {
    mOrigin = origin;
    mU = uVec;
    mV = vVec;
    return *this;
}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& p1, const AcGePoint3d& origin,
                                        const AcGePoint3d& p2) {
    return set(origin, p1 - origin, p2 - origin);
}

bool AcGeBoundedPlane::withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const {
    // The distance tolerance is converted separately for each axis: with mU of length 4, a
    // tolerance of 0.01 becomes 0.0025 in u. The tiny floor prevents a division by zero for a zero
    // axis.
    const double eu = tol.equalPoint() / std::max(mU.length(), 1e-300);
    const double ev = tol.equalPoint() / std::max(mV.length(), 1e-300);
    return param.x >= -eu && param.x <= 1.0 + eu && param.y >= -ev && param.y <= 1.0 + ev;
}

bool AcGeBoundedPlane::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    // The base version is named explicitly to get the foot on the infinite plane; the virtual one
    // would already move it to an edge.
    const AcGePoint3d foot = AcGePlanarEnt::closestPointTo(pnt, tol);
    return foot.distanceTo(pnt) <= tol.equalPoint() && withinBounds(paramOf(foot, tol), tol);
}

void AcGeBoundedPlane::getEnvelope(AcGeInterval& intrvlU, AcGeInterval& intrvlV) const {
    intrvlU.set(0.0, 1.0);
    intrvlV.set(0.0, 1.0);
}

AcGePoint3d AcGeBoundedPlane::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
    const AcGePoint3d foot = AcGePlanarEnt::closestPointTo(pnt, tol);
    // A foot within tolerance of an edge is returned as it is, so it may lie slightly outside the
    // exact parallelogram.
    if (withinBounds(paramOf(foot, tol), tol)) return foot;
    // The corners are listed in order around the outline, so each neighbouring pair is an edge and
    // the modulo closes the loop. Swapping the last two would make diagonals of two of them.
    const AcGePoint3d c[4] = {mOrigin, mOrigin + mU, mOrigin + mU + mV, mOrigin + mV};
    AcGePoint3d best = c[0];
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3d q = AcGeLineSeg3d(c[i], c[(i + 1) % 4]).closestPointTo(pnt, tol);
        const double d = q.distanceTo(pnt);
        if (d < bestDist) {
            bestDist = d;
            best = q;
        }
    }
    return best;
}

bool AcGeBoundedPlane::intersectWith(const AcGePlane& plane, AcGeLineSeg3d& result,
                                     const AcGeTol& tol) const {
    // A temporary unbounded plane with the same axes lets the plane-plane routine find the line
    // before it is cut to size.
    AcGePlane own(mOrigin, mU, mV);
    AcGeLine3d line;
    if (!own.intersectWith(plane, line, tol)) return false;
    // b lies one direction step past a, so pb - pa is the change in plane coordinates per unit of
    // t. The t range found in 2d therefore applies directly to the 3d line.
    const AcGePoint3d a = line.pointOnLine(), b = a + line.direction();
    const AcGePoint2d pa = paramOf(a, tol), pb = paramOf(b, tol);
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    // Clipping is exact here, with no tolerance at the edges. A line in the plane moves in at
    // least one coordinate, so a successful clip makes both infinite limits finite.
    if (!clipToUnitSquare(pa, pb - pa, t0, t1, 0.0)) return false;
    result.set(a + line.direction() * t0, a + line.direction() * t1);
    return true;
}

bool AcGeBoundedPlane::intersectWith(const AcGeBoundedPlane& other, AcGeLineSeg3d& result,
                                     const AcGeTol& tol) const {
    AcGePlane own(mOrigin, mU, mV), theirs(other.mOrigin, other.mU, other.mV);
    AcGeLine3d line;
    if (!own.intersectWith(theirs, line, tol)) return false;
    const AcGePoint3d a = line.pointOnLine(), b = a + line.direction();
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    const AcGePoint2d pa = paramOf(a, tol), pb = paramOf(b, tol);
    if (!clipToUnitSquare(pa, pb - pa, t0, t1, 0.0)) return false;
    const AcGePoint2d qa = other.paramOf(a, tol), qb = other.paramOf(b, tol);
    // The second clip starts from the range the first one left, giving the overlap: 0 to 4
    // followed by 3 to 7 leaves 3 to 4. Both clips must use the same a and b, or their t values
    // would not be comparable.
    if (!clipToUnitSquare(qa, qb - qa, t0, t1, 0.0)) return false;
    result.set(a + line.direction() * t0, a + line.direction() * t1);
    return true;
}

bool AcGeBoundedPlane::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const {
    if (other.type() != AcGe::kBoundedPlane) return false;
    const auto& o = static_cast<const AcGeBoundedPlane&>(other);
    // The same parallelogram described from another corner, or with its axes swapped, compares as
    // unequal.
    return mOrigin.isEqualTo(o.mOrigin, tol) && mU.isEqualTo(o.mU, tol) && mV.isEqualTo(o.mV, tol);
}

// ------------------------------------------- points and vectors on planes

AcGeVector3d::AcGeVector3d(const AcGePlanarEnt& plane, const AcGeVector2d& v) {
    set(plane, v);
}

AcGeVector3d& AcGeVector3d::set(const AcGePlanarEnt& plane, const AcGeVector2d& v) {
    AcGePoint3d origin;
    AcGeVector3d u, w;
    plane.getCoordSystem(origin, u, w);
    // A vector has no position, so the plane's origin is fetched but plays no part.
    return *this = u * v.x + w * v.y;
}

AcGeVector2d AcGeVector3d::convert2d(const AcGePlanarEnt& plane) const {
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // Any component along the normal is lost, so only vectors lying in the plane survive a round
    // trip through set.
    return solveInPlane(u, v, *this).asVector();
}

double AcGeVector3d::angleOnPlane(const AcGePlanarEnt& plane) const {
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    const AcGeVector3d n = plane.normal();
    // Removing the normal component leaves the vector's shadow on the plane, which is what the
    // angle is measured to.
    const AcGeVector3d w = *this - n * dotProduct(n);
    // A vector exactly along the normal has no direction within the plane, so its angle is given
    // as 0.
    if (w.lengthSqrd() == 0.0) return 0.0;
    return u.angleTo(w, n);
}

AcGePoint3d::AcGePoint3d(const AcGePlanarEnt& plane, const AcGePoint2d& p) {
    set(plane, p);
}

AcGePoint3d& AcGePoint3d::set(const AcGePlanarEnt& plane, const AcGePoint2d& p) {
    return *this = plane.evalPoint(p);
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlanarEnt& plane) const {
    return plane.paramOf(*this);
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const {
    return plane.closestPointTo(*this);
}

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const {
    const AcGeVector3d n = plane.normal();
    const double len = projectDirection.length();
    const double denom = projectDirection.dotProduct(n);
    // A zero direction, or one running along the plane, never reaches it, so the perpendicular
    // projection is used instead. There is no tolerance parameter, so the global one applies.
    if (len == 0.0 || std::fabs(denom) / len <= AcGeContext::gTol.equalVector()) return orthoProject(plane);
    // From (0,0,4) to the XY plane along (1,0,-2), t is -4 / -2 = 2 and the result is (2,0,0). A
    // negative t is accepted, so a plane behind the point is reached as well.
    const double t = (plane.pointOnPlane() - *this).dotProduct(n) / denom;
    return *this + projectDirection * t;
}
