// Lines, segments and rays in 2d and 3d.
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Implements straight lines, segments and rays in 2d and 3d on one stored form: an origin mPoint
// and a vector mDir whose length is the distance covered per unit of parameter. One macro writes
// the bodies that both dimensions share, and the functions after it hold what exists in one
// dimension or differs between them. The concrete types set their extent through getInterval(),
// which bounds() turns into two plain numbers for projection, overlap and crossing tests. The
// crossing tests first solve for the unbounded carriers, then compare the resulting parameters
// with those bounds. Tolerances are distances, so they are divided by the length of mDir before
// they are compared with parameters.
const AcGeLine2d AcGeLine2d::kXAxis(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
const AcGeLine2d AcGeLine2d::kYAxis(AcGePoint2d(0, 0), AcGeVector2d(0, 1));
// The axis vectors have length 1, so a parameter on one of these lines equals the coordinate along
// that axis. The constants are set up during static initialisation, whose order between source
// files the language leaves open, so an initialiser of a static object elsewhere must not rely on
// them.
const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0));
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));

namespace {

// Stands for a missing bound. Comparisons, std::min, std::max and std::clamp handle it with no
// special case, but evaluating a point at it does not work: infinity times a zero component of
// mDir is NaN. That is why overlap() tests std::isfinite before it calls evalPoint() on a limit.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Turns an interval into a pair of numbers that can be compared directly. A segment gives 0 and 1,
// a ray 0 and +infinity, a line -infinity and +infinity. bounds() gets the interval from the
// virtual getInterval(), so a base-class body works with the limits of the concrete type.
void boundsOf(const AcGeInterval& iv, double& lo, double& hi) {
    // The bound is read after the interval has said that it has one; an open side takes the
    // infinite value instead.
    lo = iv.isBoundedBelow() ? iv.lowerBound() : -kInf;
    hi = iv.isBoundedAbove() ? iv.upperBound() : kInf;
}

// True when t lies in [lo, hi] with slack.
bool within(double t, double lo, double hi, double slack) {
    // The slack is in parameter units, not in distance. With limits 0 and 1 and a slack of 0.0001,
    // t = 1.00005 passes and t = 1.0002 does not. An infinite limit stays infinite after the slack
    // is applied, and a NaN t fails both comparisons and is refused.
    return t >= lo - slack && t <= hi + slack;
}

} // namespace

// Bodies shared by the 2d and 3d linear entities.
#define GE_LINEAR_COMMON(Linear, Curve, Entity, Line, Seg, Ray, Point, Vector, VectorArray, Matrix)          \
    Vector Linear::direction() const {                                                                       \
        return mDir.normal();                                                                                \
    }                                                                                                        \
    void Linear::getLine(Line& line) const {                                                                 \
        line.set(mPoint, mDir);                                                                              \
    }                                                                                                        \
    void Linear::bounds(double& lo, double& hi) const {                                                      \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        boundsOf(iv, lo, hi);                                                                                \
    }                                                                                                        \
    Point Linear::evalPoint(double param, int numDeriv, VectorArray& derivArray) const {                     \
        for (int i = 0; i < numDeriv; ++i)                                                                   \
            derivArray.append(i == 0 ? mDir : Vector());                                                     \
        return mPoint + mDir * param;                                                                        \
    }                                                                                                        \
    double Linear::paramOf(const Point& pnt, const AcGeTol&) const {                                         \
        const double len2 = mDir.lengthSqrd();                                                               \
        if (len2 == 0.0) return 0.0;                                                                         \
        double lo, hi;                                                                                       \
        bounds(lo, hi);                                                                                      \
        return std::clamp((pnt - mPoint).dotProduct(mDir) / len2, lo, hi);                                   \
    }                                                                                                        \
    Point Linear::closestPointTo(const Point& pnt, const AcGeTol& tol) const {                               \
        return evalPoint(paramOf(pnt, tol));                                                                 \
    }                                                                                                        \
    double Linear::length(double fromParam, double toParam, double) const {                                  \
        return std::fabs(toParam - fromParam) * mDir.length();                                               \
    }                                                                                                        \
    double Linear::paramAtLength(double datumParam, double len, bool posParamDir, double) const {            \
        const double speed = mDir.length();                                                                  \
        if (speed == 0.0) return datumParam;                                                                 \
        double lo, hi;                                                                                       \
        bounds(lo, hi);                                                                                      \
        return std::clamp(datumParam + (posParamDir ? 1.0 : -1.0) * len / speed, lo, hi);                    \
    }                                                                                                        \
    bool Linear::isLinear(Line& line, const AcGeTol&) const {                                                \
        getLine(line);                                                                                       \
        return true;                                                                                         \
    }                                                                                                        \
    AcGeEntity##Entity& Linear::transformBy(const Matrix& xfm) {                                             \
        mPoint.transformBy(xfm);                                                                             \
        mDir.transformBy(xfm);                                                                               \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Linear::isEqualTo(const AcGeEntity##Entity& other, const AcGeTol& tol) const {                      \
        if (other.type() != type()) return false;                                                            \
        const auto& o = static_cast<const Linear&>(other);                                                   \
        return mPoint.isEqualTo(o.mPoint, tol) && (mPoint + mDir).isEqualTo(o.mPoint + o.mDir, tol);         \
    }                                                                                                        \
    bool Linear::isParallelTo(const Linear& line, const AcGeTol& tol) const {                                \
        return mDir.isParallelTo(line.mDir, tol);                                                            \
    }                                                                                                        \
    bool Linear::isPerpendicularTo(const Linear& line, const AcGeTol& tol) const {                           \
        return mDir.isPerpendicularTo(line.mDir, tol);                                                       \
    }                                                                                                        \
    bool Linear::isColinearTo(const Linear& line, const AcGeTol& tol) const {                                \
        if (!isParallelTo(line, tol)) return false;                                                          \
        const Vector w = line.mPoint - mPoint;                                                               \
        const Vector d = direction();                                                                        \
        return (w - d * w.dotProduct(d)).length() <= ge::pointTolAt(tol, line.mPoint);                       \
    }                                                                                                        \
    bool Linear::overlap(const Linear& line, Linear*& result, const AcGeTol& tol) const {                    \
        result = nullptr;                                                                                    \
        if (!isColinearTo(line, tol)) return false;                                                          \
        double lo, hi, olo, ohi;                                                                             \
        bounds(lo, hi);                                                                                      \
        line.bounds(olo, ohi);                                                                               \
        const double len2 = mDir.lengthSqrd();                                                               \
        auto mapParam = [&](double s) {                                                                      \
            if (std::isinf(s)) return (s > 0) == (line.mDir.dotProduct(mDir) > 0) ? kInf : -kInf;            \
            return (line.evalPoint(s) - mPoint).dotProduct(mDir) / len2;                                     \
        };                                                                                                   \
        double a = mapParam(olo), b = mapParam(ohi);                                                         \
        if (a > b) std::swap(a, b);                                                                          \
        const double from = std::max(lo, a), to = std::min(hi, b);                                           \
        if (!(to - from > ge::pointTolAt(tol, mPoint) / std::sqrt(len2))) return false;                      \
        if (std::isfinite(from) && std::isfinite(to))                                                        \
            result = new Seg(evalPoint(from), evalPoint(to));                                                \
        else if (std::isfinite(from))                                                                        \
            result = new Ray(evalPoint(from), mDir);                                                         \
        else if (std::isfinite(to))                                                                          \
            result = new Ray(evalPoint(to), -mDir);                                                          \
        else                                                                                                 \
            result = new Line(mPoint, mDir);                                                                 \
        return true;                                                                                         \
    }                                                                                                        \
    Line& Line::set(const Point& pnt, const Vector& vec) {                                                   \
        mPoint = pnt;                                                                                        \
        mDir = vec;                                                                                          \
        return *this;                                                                                        \
    }                                                                                                        \
    Line& Line::set(const Point& pnt1, const Point& pnt2) {                                                  \
        return set(pnt1, pnt2 - pnt1);                                                                       \
    }                                                                                                        \
    void Line::getInterval(AcGeInterval& intrvl) const {                                                     \
        intrvl.set();                                                                                        \
    }                                                                                                        \
    Curve& Line::reverseParam() {                                                                            \
        mDir.negate();                                                                                       \
        return *this;                                                                                        \
    }                                                                                                        \
    void Line::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                          \
        piece1 = new Ray(evalPoint(param), -mDir);                                                           \
        piece2 = new Ray(evalPoint(param), mDir);                                                            \
    }                                                                                                        \
    Seg& Seg::set(const Point& pnt1, const Point& pnt2) {                                                    \
        return set(pnt1, pnt2 - pnt1);                                                                       \
    }                                                                                                        \
    Seg& Seg::set(const Point& pnt, const Vector& vec) {                                                     \
        mPoint = pnt;                                                                                        \
        mDir = vec;                                                                                          \
        return *this;                                                                                        \
    }                                                                                                        \
    void Seg::getInterval(AcGeInterval& intrvl) const {                                                      \
        intrvl.set(0.0, 1.0);                                                                                \
    }                                                                                                        \
    Curve& Seg::reverseParam() {                                                                             \
        mPoint += mDir;                                                                                      \
        mDir.negate();                                                                                       \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Seg::setInterval(const AcGeInterval& intrvl) {                                                      \
        if (!intrvl.isBounded()) return false;                                                               \
        const Point a = evalPoint(intrvl.lowerBound()), b = evalPoint(intrvl.upperBound());                  \
        set(a, b);                                                                                           \
        return true;                                                                                         \
    }                                                                                                        \
    void Seg::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                           \
        piece1 = piece2 = nullptr;                                                                           \
        const double eps = 1e-12;                                                                            \
        if (param <= eps) {                                                                                  \
            piece2 = copy();                                                                                 \
        } else if (param >= 1.0 - eps) {                                                                     \
            piece1 = copy();                                                                                 \
        } else {                                                                                             \
            piece1 = new Seg(startPoint(), evalPoint(param));                                                \
            piece2 = new Seg(evalPoint(param), endPoint());                                                  \
        }                                                                                                    \
    }                                                                                                        \
    Ray& Ray::set(const Point& pnt, const Vector& vec) {                                                     \
        mPoint = pnt;                                                                                        \
        mDir = vec;                                                                                          \
        return *this;                                                                                        \
    }                                                                                                        \
    Ray& Ray::set(const Point& pnt1, const Point& pnt2) {                                                    \
        return set(pnt1, pnt2 - pnt1);                                                                       \
    }                                                                                                        \
    void Ray::getInterval(AcGeInterval& intrvl) const {                                                      \
        intrvl.set(true, 0.0);                                                                               \
    }                                                                                                        \
    /* A ray cannot run the other way over the same points: it stays as it is. */                            \
    Curve& Ray::reverseParam() {                                                                             \
        return *this;                                                                                        \
    }                                                                                                        \
    void Ray::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                           \
        piece1 = piece2 = nullptr;                                                                           \
        if (param <= ge::kZeroLength) {                                                                      \
            piece2 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        piece1 = new Seg(mPoint, evalPoint(param));                                                          \
        piece2 = new Ray(evalPoint(param), mDir);                                                            \
    }

GE_LINEAR_COMMON(AcGeLinearEnt2d, AcGeCurve2d, 2d, AcGeLine2d, AcGeLineSeg2d, AcGeRay2d, AcGePoint2d,
                 AcGeVector2d, AcGeVector2dArray, AcGeMatrix2d)
GE_LINEAR_COMMON(AcGeLinearEnt3d, AcGeCurve3d, 3d, AcGeLine3d, AcGeLineSeg3d, AcGeRay3d, AcGePoint3d,
                 AcGeVector3d, AcGeVector3dArray, AcGeMatrix3d)

// ------------------------------------------------------------------ 2d only

void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const {
    // pnt becomes parameter 0 of perpLine and need not lie on this entity. The bounds are not
    // consulted, so for a segment the perpendicular may pass beyond its ends. An entity along
    // (3,0) with pnt (1,5) gives the vertical line x = 1.
    perpLine.set(pnt, mDir.perpVector());
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                                    const AcGeTol& tol) const {
    const double l1 = mDir.length(), l2 = line.mDir.length();
    // A zero-length vector has no direction to cross, and both lengths are divisors in the bounds
    // test further down.
    if (l1 == 0.0 || l2 == 0.0) return false;
    const double cross = mDir.crossProduct(line.mDir);
    // |cross| equals l1·l2 times the sine of the angle between the vectors, so scaling the
    // tolerance by both lengths makes this a test of the angle alone. With lengths 100 and 10 and
    // a vector tolerance of 0.001, the limit is 1. It also keeps a zero cross away from the two
    // divisions below.
    if (std::fabs(cross) <= l1 * l2 * tol.equalVector()) return false; // parallel or collinear
    const AcGeVector2d w = line.mPoint - mPoint;
    // Crossing both sides of the equation with line.mDir removes s and leaves t; crossing with
    // mDir in the next line removes t and leaves s. Both share the same divisor, so its sign
    // cancels out when the vectors turn the other way.
    const double t = w.crossProduct(line.mDir) / cross;
    const double s = w.crossProduct(mDir) / cross;
    double lo, hi, olo, ohi;
    bounds(lo, hi);
    line.bounds(olo, ohi);
    const AcGePoint2d at = evalPoint(t);
    // The point tolerance is taken at the crossing itself, so the point has to be evaluated before
    // the bounds are checked.
    const double pt = ge::pointTolAt(tol, at);
    // Dividing by each length turns the distance into that entity's own parameter units. With pt =
    // 0.01 and l1 = 4 the slack is 0.0025, so t = 1.002 still counts as on a segment. The
    // parameter is not clamped afterwards, so the returned point may lie up to pt past an end.
    if (!within(t, lo, hi, pt / l1) || !within(s, olo, ohi, pt / l2)) return false;
    intPnt = at;
    return true;
}

// A straight piece coincides with its own chord and encloses nothing, so the answer is zero
// whatever the parameters are, and the call succeeds for lines and rays too.
bool AcGeLinearEnt2d::area(double, double, double& value, const AcGeTol&) const {
    value = 0.0;
    return true;
}

// A positive distance moves the copy to the right of the direction of travel: (d.y, -d.x) for d =
// (1,0) is (0,-1), so a distance of 2 takes a segment on the X axis to y = -2. A negative distance
// goes left. One straight piece has no corners to fill or extend, so the extension type is not
// used.
void AcGeLinearEnt2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                       AcGe::OffsetCrvExtType, const AcGeTol& tol) const {
    const AcGeVector2d d = direction();
    // Without a direction there is no side to move to; the list is left as it was, with nothing
    // appended and no error reported.
    if (d.isZeroLength(tol)) return;
    // copy() is virtual, so a ray gives a ray and a segment a segment. The new object is passed on
    // through the list as a raw pointer and is not deleted here.
    AcGeCurve2d* c = copy();
    c->translateBy(AcGeVector2d(d.y, -d.x) * distance);
    offsetCurveList.append(c);
}

// The midpoint becomes parameter 0 of the result. For the segment (0,0)–(4,0) this is the vertical
// line through (2,0).
void AcGeLineSeg2d::getBisector(AcGeLine2d& line) const {
    line.set(midPoint(), mDir.perpVector());
}

// The two ends of a straight segment are enough to span its box. They are passed in travel order,
// not sorted per axis: a segment from (5,0) to (1,3) hands over exactly those two points.
AcGeBoundBlock2d AcGeLineSeg2d::boundBlock() const {
    return {startPoint(), endPoint()};
}

// ------------------------------------------------------------------ 3d only

namespace {

// Parameters of the closest points of two unbounded lines; false when parallel.
bool closestParams(const AcGePoint3d& p1, const AcGeVector3d& d1, const AcGePoint3d& p2,
                   const AcGeVector3d& d2, double tolVec, double& t, double& s) {
    // Minimises the squared distance between p1 + t·d1 and p2 + s·d2, where the joining vector is
    // perpendicular to both directions. For p1 = (0,0,0), d1 = (2,0,0), p2 = (1,-1,3), d2 =
    // (0,4,0): a = 4, b = 0, c = 16, d = -2, e = 4, so den = 64, t = 32/64 = 0.5 and s = 16/64 =
    // 0.25. The closest points are (1,0,0) and (1,0,3).
    const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
    // A zero direction leaves its parameter undetermined. Here and on the next return t and s are
    // not written, so callers must not read them after a false result.
    if (a == 0.0 || c == 0.0) return false;
    // The cross product's length is the product of both lengths times the sine of the angle, and
    // std::sqrt(a * c) is that product of lengths, so tolVec limits the sine whatever the scale of
    // the vectors.
    if (d1.crossProduct(d2).length() <= std::sqrt(a * c) * tolVec) return false;
    const AcGeVector3d w0 = p1 - p2;
    const double d = d1.dotProduct(w0), e = d2.dotProduct(w0);
    // This equals the squared length of d1 × d2, so the parallel test above is what keeps it from
    // being zero in the divisions.
    const double den = a * c - b * b;
    t = (b * e - c * d) / den;
    s = (a * e - b * d) / den;
    return true;
}

} // namespace

// Differs from the 2d solution in that two lines in space usually miss each other: it finds the
// closest pair on the unbounded carriers, requires the two points to coincide, and then checks the
// bounds.
bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                                    const AcGeTol& tol) const {
    double t, s;
    if (!closestParams(mPoint, mDir, line.mPoint, line.mDir, tol.equalVector(), t, s)) return false;
    const AcGePoint3d q1 = evalPoint(t), q2 = line.evalPoint(s);
    // The gap is measured on the unbounded carriers, before any limits apply, so lines that pass
    // each other at a distance are dropped even when both parameters lie within range.
    if (!q1.isEqualTo(q2, tol)) return false; // skew
    double lo, hi, olo, ohi;
    bounds(lo, hi);
    line.bounds(olo, ohi);
    const double pt = ge::pointTolAt(tol, q1);
    // Both lengths are non-zero here because closestParams() has already refused zero vectors.
    // Each slack uses its own entity's length, since the same distance is a different parameter
    // step on each.
    if (!within(t, lo, hi, pt / mDir.length()) || !within(s, olo, ohi, pt / line.mDir.length())) return false;
    // Within tolerance the two candidate points may differ slightly; the one on this entity is
    // returned, so exchanging the two entities can shift the result by that small gap.
    intPnt = q1;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt,
                                    const AcGeTol& tol) const {
    // The plane's own intersectWith() does the work and receives this entity as a whole, so both
    // the entity's limits and those of a bounded plane are its responsibility.
    return plane.intersectWith(*this, intPnt, tol);
}

// Flattens both entities along projDir and crosses the flat images, so entities that are skew in
// space can still meet. With projDir along Z, the segments (0,0,0)–(2,0,0) and (1,-1,5)–(1,1,5)
// give t = s = 0.5 and the points (1,0,0) and (1,0,5). The two output points are written on
// success alone.
bool AcGeLinearEnt3d::projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                                        AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                                        const AcGeTol& tol) const {
    const AcGeVector3d n = projDir.normal();
    // With a zero n the flattening below would remove nothing, and the closest points in space
    // would be reported as a projected crossing.
    if (n.isZeroLength()) return false;
    // Removes the component along n, which must have unit length for this formula to hold. The
    // mapping is linear, so the flat image of mPoint + t·mDir is the flat origin plus t times the
    // flat vector. A parameter found on the image is therefore valid on the original entity.
    auto flat = [&](const AcGeVector3d& v) { return v - n * v.dotProduct(n); };
    const AcGePoint3d p1 = AcGePoint3d::kOrigin + flat(mPoint.asVector());
    const AcGePoint3d p2 = AcGePoint3d::kOrigin + flat(line.mPoint.asVector());
    const AcGeVector3d d1 = flat(mDir), d2 = flat(line.mDir);
    double t, s;
    // An entity that runs along projDir flattens to a point; when its flat vector is exactly zero,
    // this call returns false. No check that the two points coincide is needed afterwards, because
    // both images lie in one plane, where lines that are not parallel do meet.
    if (!closestParams(p1, d1, p2, d2, tol.equalVector(), t, s)) return false;
    double lo, hi, olo, ohi;
    bounds(lo, hi);
    line.bounds(olo, ohi);
    const double pt = ge::pointTolAt(tol, evalPoint(t));
    // The slack is divided by the flattened lengths, not the full ones, so the tolerance is a
    // distance as seen in the projection. A steep entity with a short image gets a larger slack in
    // its own parameter.
    if (!within(t, lo, hi, pt / d1.length()) || !within(s, olo, ohi, pt / d2.length())) return false;
    // The parameters go back into the original entities here, which restores the positions along
    // projDir that the flattening had removed.
    pntOnThisLine = evalPoint(t);
    pntOnOtherLine = line.evalPoint(s);
    return true;
}

// Finds the nearest pair with the bounds of both entities respected, by projecting back and forth
// between them from a good starting point. Only t is used from the first solution, since the first
// projection produces the matching point on the other entity.
AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGeLinearEnt3d& line, AcGePoint3d& pntOnOtherLine,
                                            const AcGeTol& tol) const {
    double t, s;
    double lo, hi;
    bounds(lo, hi);
    if (!closestParams(mPoint, mDir, line.mPoint, line.mDir, tol.equalVector(), t, s)) {
        // Parallel: start from a bounded end of this entity, or its origin.
        t = std::isfinite(lo) ? lo : (std::isfinite(hi) ? hi : 0.0);
    }
    // The solution on the unbounded carriers may lie past an end. For (0,0,0)–(1,0,0) against
    // (3,1,0)–(3,2,0), t is 3 and becomes 1, so the search starts at (1,0,0).
    t = std::clamp(t, lo, hi);
    // Alternate projections: converges for the convex distance between
    // two bounded lines in a few rounds.
    AcGePoint3d p = evalPoint(t);
    for (int i = 0; i < 4; ++i) {
        // closestPointTo() for a point clamps its parameter to the entity's bounds, so each step
        // lands on the entity and never on its extension. From (1,0,0), the segment
        // (3,1,0)–(3,2,0) answers with its start (3,1,0), and projecting that back gives (1,0,0)
        // again. The distance cannot grow from one step to the next.
        pntOnOtherLine = line.closestPointTo(p, tol);
        p = closestPointTo(pntOnOtherLine, tol);
    }
    // The loop ends by moving p, so the other point is computed once more; this makes it the
    // nearest one to the p that is returned.
    pntOnOtherLine = line.closestPointTo(p, tol);
    return p;
}

// The entity's vector serves as the plane's normal, and pnt alone fixes the position. A vector
// (0,0,5) with pnt (1,2,3) gives the plane z = 3. The entity's bounds play no part, so a segment
// need not reach that plane.
void AcGeLinearEnt3d::getPerpPlane(const AcGePoint3d& pnt, AcGePlane& plane) const {
    plane.set(pnt, mDir);
}

// Both conditions are needed: the origin test alone would accept an entity that pierces the plane
// at mPoint, and the direction test alone would accept one running parallel at a height, such as z
// = 5 over the plane z = 0.
bool AcGeLinearEnt3d::isOn(const AcGePlane& plane, const AcGeTol& tol) const {
    return plane.isOn(mPoint, tol) && mDir.isPerpendicularTo(plane.normal(), tol);
}

// Being parallel to a plane means being perpendicular to its normal, hence the opposite test on
// the vector. Position is not looked at, so an entity lying in the plane also counts as parallel.
bool AcGeLinearEnt3d::isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const {
    return mDir.isPerpendicularTo(plane.normal(), tol);
}

// The mirror case of the parallel test: the vector must run along the normal, in either sense.
// Whether the entity reaches a bounded plane is not checked.
bool AcGeLinearEnt3d::isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const {
    return mDir.isParallelTo(plane.normal(), tol);
}

// Infinitely many planes contain a line, so this returns one choice among them, with a normal
// perpendicular to mDir. Callers must not take a difference between two such planes as proof that
// two entities are not coplanar. A zero vector gives no perpendicular, so the Z axis is used as
// the normal.
bool AcGeLinearEnt3d::isPlanar(AcGePlane& plane, const AcGeTol&) const {
    plane.set(mPoint, mDir.isZeroLength() ? AcGeVector3d::kZAxis : mDir.perpVector());
    return true;
}

// The 3d counterpart of the 2d offset, with the side set by planeNormal. Direction X with normal Z
// gives X × Z = -Y, so a positive distance moves to the same side as in 2d; reversing the normal
// reverses the side. The extension type is again unused.
void AcGeLinearEnt3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                       AcGeCurve3dPtrArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                       const AcGeTol& tol) const {
    const AcGeVector3d side = direction().crossProduct(planeNormal.normal());
    // The cross product vanishes when the entity runs along the plane normal, where no sideways
    // direction exists. The list then stays unchanged.
    if (side.isZeroLength(tol)) return;
    AcGeCurve3d* c = copy();
    // When the entity is tilted out of the plane the cross product is shorter than 1. Normalising
    // it again keeps the shift at the full distance: at 30 degrees to the normal its length is
    // 0.5, and a distance of 2 would otherwise move the copy by 1.
    c->translateBy(side.normal() * distance);
    offsetCurveList.append(c);
}

// The segment's own vector is the plane's normal, so (0,0,0)–(4,0,0) gives the plane x = 2.
void AcGeLineSeg3d::getBisector(AcGePlane& plane) const {
    plane.set(midPoint(), mDir);
}

// As in 2d, the ends go in as start and end, without sorting the coordinates into a minimum and a
// maximum corner first.
AcGeBoundBlock3d AcGeLineSeg3d::boundBlock() const {
    return {startPoint(), endPoint()};
}
