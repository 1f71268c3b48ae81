// Polylines of straight segments, 2d and 3d.
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/polyline2d.h"
#include "ge/polyline3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The segment index a parameter falls in (the last segment for the end).
int segmentOf(double param, int numPoints) {
    if (numPoints < 2) return 0;
    const double f = std::floor(param);
    return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(numPoints - 2)));
}

// The mitred offset of a chain of points; side(d) is the unit vector to the
// right of the unit direction d.
template <class PA, class P, class V, class Side>
bool offsetChain(const PA& in, double dist, const Side& side, PA& out) {
    // Non-degenerate segments as (start, end) pairs.
    AcArray<P> starts, ends;
    for (int i = 0; i + 1 < in.length(); ++i) {
        const V d = in[i + 1] - in[i];
        if (d.length() <= AcGeContext::gTol.equalPoint()) continue;
        const V s = side(d / d.length()) * dist;
        starts.append(in[i] + s);
        ends.append(in[i + 1] + s);
    }
    const int n = starts.length();
    if (n == 0) return false;
    const bool closed = in.length() > 2 && in.first().isEqualTo(in.last());
    // The corner point between offset segment a and b (their lines' crossing).
    auto corner = [&](int a, int b, P& p) {
        const V da = ends[a] - starts[a], db = ends[b] - starts[b];
        // Closest points of the two lines; they cross as the segments are coplanar.
        const double aa = da.dotProduct(da), ab = da.dotProduct(db), bb = db.dotProduct(db);
        const double den = aa * bb - ab * ab;
        // Lines whose squared sine of their angle is below this are parallel.
        constexpr double kParallelSineSquared = 1e-24;
        if (den <= kParallelSineSquared * aa * bb) return false;
        const V w = starts[a] - starts[b];
        const double t = (ab * db.dotProduct(w) - bb * da.dotProduct(w)) / den;
        p = starts[a] + da * t;
        return true;
    };
    P first = starts[0];
    if (closed) corner(n - 1, 0, first);
    out.append(first);
    for (int i = 0; i + 1 < n; ++i) {
        P p;
        if (corner(i, i + 1, p)) {
            out.append(p);
        } else {
            out.append(ends[i]);
            if (!ends[i].isEqualTo(starts[i + 1])) out.append(starts[i + 1]);
        }
    }
    out.append(closed ? first : ends[n - 1]);
    return true;
}

} // namespace

#define GE_POLYLINE_COMMON(Poly, Curve, Entity, Point, Vector, PointArray, VectorArray, Matrix, BoundBlock)  \
    Poly& Poly::setFitPointAt(int index, const Point& point) {                                               \
        mPoints[index] = point;                                                                              \
        return *this;                                                                                        \
    }                                                                                                        \
    Poly& Poly::set(const PointArray& points) {                                                              \
        mPoints = points;                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    Point Poly::startPoint() const {                                                                         \
        return mPoints.isEmpty() ? Point() : mPoints.first();                                                \
    }                                                                                                        \
    Point Poly::endPoint() const {                                                                           \
        return mPoints.isEmpty() ? Point() : mPoints.last();                                                 \
    }                                                                                                        \
    bool Poly::isEqualTo(const AcGeEntity##Entity& other, const AcGeTol& tol) const {                        \
        if (other.type() != type()) return false;                                                            \
        const auto& o = static_cast<const Poly&>(other);                                                     \
        if (o.mPoints.length() != mPoints.length()) return false;                                            \
        for (int i = 0; i < mPoints.length(); ++i)                                                           \
            if (!mPoints[i].isEqualTo(o.mPoints[i], tol)) return false;                                      \
        return true;                                                                                         \
    }                                                                                                        \
    AcGeEntity##Entity& Poly::transformBy(const Matrix& xfm) {                                               \
        for (auto& p : mPoints)                                                                              \
            p.transformBy(xfm);                                                                              \
        return *this;                                                                                        \
    }                                                                                                        \
    void Poly::getInterval(AcGeInterval& intrvl) const {                                                     \
        intrvl.set(0.0, std::max(mPoints.length() - 1, 0));                                                  \
    }                                                                                                        \
    Curve& Poly::reverseParam() {                                                                            \
        mPoints.reverse();                                                                                   \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Poly::setInterval(const AcGeInterval& intrvl) {                                                     \
        if (!intrvl.isBounded() || mPoints.length() < 2) return false;                                       \
        const double lo = intrvl.lowerBound(), hi = intrvl.upperBound();                                     \
        PointArray pts;                                                                                      \
        pts.append(evalPoint(lo));                                                                           \
        for (int i = static_cast<int>(std::floor(lo)) + 1; i < hi && i < mPoints.length(); ++i)              \
            if (i > lo) pts.append(mPoints[i]);                                                              \
        pts.append(evalPoint(hi));                                                                           \
        mPoints = pts;                                                                                       \
        return true;                                                                                         \
    }                                                                                                        \
    Point Poly::evalPoint(double param) const {                                                              \
        const int n = mPoints.length();                                                                      \
        if (n == 0) return Point();                                                                          \
        if (n == 1) return mPoints[0];                                                                       \
        const int i = segmentOf(param, n);                                                                   \
        return mPoints[i] + (mPoints[i + 1] - mPoints[i]) * (param - i);                                     \
    }                                                                                                        \
    Point Poly::evalPoint(double param, int numDeriv, VectorArray& derivArray) const {                       \
        const int n = mPoints.length();                                                                      \
        for (int k = 1; k <= numDeriv; ++k) {                                                                \
            const int i = segmentOf(param, n);                                                               \
            derivArray.append(k == 1 && n >= 2 ? mPoints[i + 1] - mPoints[i] : Vector());                    \
        }                                                                                                    \
        return evalPoint(param);                                                                             \
    }                                                                                                        \
    double Poly::paramOf(const Point& pnt, const AcGeTol&) const {                                           \
        const int n = mPoints.length();                                                                      \
        if (n < 2) return 0.0;                                                                               \
        double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;                              \
        for (int i = 0; i + 1 < n; ++i) {                                                                    \
            const Vector d = mPoints[i + 1] - mPoints[i];                                                    \
            const double len2 = d.lengthSqrd();                                                              \
            const double f = len2 > 0 ? std::clamp((pnt - mPoints[i]).dotProduct(d) / len2, 0.0, 1.0) : 0.0; \
            const double dist = (mPoints[i] + d * f - pnt).lengthSqrd();                                     \
            if (dist < best) {                                                                               \
                best = dist;                                                                                 \
                bestParam = i + f;                                                                           \
            }                                                                                                \
        }                                                                                                    \
        return bestParam;                                                                                    \
    }                                                                                                        \
    Point Poly::closestPointTo(const Point& pnt, const AcGeTol& tol) const {                                 \
        return evalPoint(paramOf(pnt, tol));                                                                 \
    }                                                                                                        \
    double Poly::length(double fromParam, double toParam, double) const {                                    \
        const int n = mPoints.length();                                                                      \
        if (n < 2) return 0.0;                                                                               \
        if (fromParam > toParam) std::swap(fromParam, toParam);                                              \
        double sum = 0.0;                                                                                    \
        for (int i = segmentOf(fromParam, n); i <= segmentOf(toParam, n); ++i) {                             \
            const double a = i == segmentOf(fromParam, n) ? fromParam : i;                                   \
            const double b = i == segmentOf(toParam, n) ? toParam : i + 1;                                   \
            sum += (b - a) * mPoints[i].distanceTo(mPoints[i + 1]);                                          \
        }                                                                                                    \
        return sum;                                                                                          \
    }                                                                                                        \
    double Poly::paramAtLength(double datumParam, double len, bool posParamDir, double) const {              \
        const int n = mPoints.length();                                                                      \
        if (n < 2) return 0.0;                                                                               \
        double pos = std::clamp(datumParam, 0.0, static_cast<double>(n - 1));                                \
        double left = len;                                                                                   \
        while (left > 0.0) {                                                                                 \
            if (posParamDir ? pos >= n - 1 : pos <= 0.0) break;                                              \
            const int i = posParamDir ? segmentOf(pos, n) : segmentOf(std::ceil(pos) - 1, n);                \
            const double segLen = mPoints[i].distanceTo(mPoints[i + 1]);                                     \
            const double room = (posParamDir ? i + 1 - pos : pos - i) * segLen;                              \
            if (segLen > 0.0 && left <= room) return pos + (posParamDir ? 1.0 : -1.0) * left / segLen;       \
            left -= room;                                                                                    \
            pos = posParamDir ? i + 1 : i;                                                                   \
        }                                                                                                    \
        return pos;                                                                                          \
    }                                                                                                        \
    void Poly::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                          \
        piece1 = piece2 = nullptr;                                                                           \
        const int n = mPoints.length();                                                                      \
        if (param <= ge::kZeroLength) {                                                                      \
            piece2 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        if (param >= n - 1 - 1e-12) {                                                                        \
            piece1 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        Poly* a = copy();                                                                                    \
        Poly* b = copy();                                                                                    \
        a->setInterval(AcGeInterval(0.0, param));                                                            \
        b->setInterval(AcGeInterval(param, n - 1.0));                                                        \
        piece1 = a;                                                                                          \
        piece2 = b;                                                                                          \
    }                                                                                                        \
    BoundBlock Poly::boundBlock() const {                                                                    \
        BoundBlock box;                                                                                      \
        for (const auto& p : mPoints)                                                                        \
            box.extend(p);                                                                                   \
        return box;                                                                                          \
    }

GE_POLYLINE_COMMON(AcGePolyline2d, AcGeCurve2d, 2d, AcGePoint2d, AcGeVector2d, AcGePoint2dArray,
                   AcGeVector2dArray, AcGeMatrix2d, AcGeBoundBlock2d)
GE_POLYLINE_COMMON(AcGePolyline3d, AcGeCurve3d, 3d, AcGePoint3d, AcGeVector3d, AcGePoint3dArray,
                   AcGeVector3dArray, AcGeMatrix3d, AcGeBoundBlock3d)

bool AcGePolyline2d::area(double startParam, double endParam, double& value, const AcGeTol&) const {
    // Shoelace over the chain from startParam to endParam closed by its chord.
    AcGePolyline2d part(*this);
    if (mPoints.length() < 2 || !part.setInterval(AcGeInterval(startParam, endParam))) {
        value = 0.0;
        return mPoints.length() >= 2;
    }
    const AcGePoint2dArray& p = part.mPoints;
    double twice = 0.0;
    for (int i = 0; i < p.length(); ++i) {
        const AcGePoint2d& a = p[i];
        const AcGePoint2d& b = p[(i + 1) % p.length()];
        twice += a.x * b.y - b.x * a.y;
    }
    value = (endParam >= startParam ? 0.5 : -0.5) * twice;
    return true;
}

int AcGePolyline2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2dArray& points,
                                  const AcGeTol& tol) const {
    int found = 0;
    for (int i = 0; i + 1 < mPoints.length(); ++i) {
        AcGePoint2d at;
        if (!AcGeLineSeg2d(mPoints[i], mPoints[i + 1]).intersectWith(line, at, tol)) continue;
        // The vertex between two segments is met by both.
        if (found > 0 && at.isEqualTo(points.last(), tol)) continue;
        points.append(at);
        ++found;
    }
    return found;
}

void AcGePolyline2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                      AcGe::OffsetCrvExtType, const AcGeTol&) const {
    AcGePoint2dArray pts;
    auto right = [](const AcGeVector2d& d) { return AcGeVector2d(d.y, -d.x); };
    if (offsetChain<AcGePoint2dArray, AcGePoint2d, AcGeVector2d>(mPoints, distance, right, pts))
        offsetCurveList.append(new AcGePolyline2d(pts));
}

void AcGePolyline3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                      AcGeCurve3dPtrArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                      const AcGeTol& tol) const {
    const AcGeVector3d n = planeNormal.normal();
    if (n.isZeroLength(tol)) return;
    AcGePoint3dArray pts;
    auto right = [n](const AcGeVector3d& d) { return d.crossProduct(n); };
    if (offsetChain<AcGePoint3dArray, AcGePoint3d, AcGeVector3d>(mPoints, distance, right, pts))
        offsetCurveList.append(new AcGePolyline3d(pts));
}

AcGePoint3d AcGePolyline3d::projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                               const AcGeTol& tol) const {
    const AcGeVector3d d = projectDirection.normal();
    if (d.isZeroLength() || mPoints.length() < 2) return closestPointTo(pnt, tol);
    auto flat = [&d](const AcGeVector3d& v) { return v - d * v.dotProduct(d); };
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i + 1 < mPoints.length(); ++i) {
        const AcGeVector3d seg = flat(mPoints[i + 1] - mPoints[i]);
        const AcGeVector3d w = flat(pnt - mPoints[i]);
        const double len2 = seg.lengthSqrd();
        const double f = len2 > 0 ? std::clamp(w.dotProduct(seg) / len2, 0.0, 1.0) : 0.0;
        const double dist = (w - seg * f).lengthSqrd();
        if (dist < best) {
            best = dist;
            bestParam = i + f;
        }
    }
    return evalPoint(bestParam);
}
