// Polylines of straight segments, 2d and 3d.
#include "ge/chainoffset.h"

#include "chainspace.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "ge/polyline2d.h"
#include "ge/polyline3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The segment index a parameter falls in (the last segment for the end).
int segmentOf(double param, int numPoints) {
    // Without two points there is no segment. The 0 returned is then no valid start for reading
    // points i and i + 1, so callers check the count first.
    if (numPoints < 2) return 0;
    const double f = std::floor(param);
    // Four points have the segments 0 to 2: parameter 1.7 falls in segment 1, and the end
    // parameter 3 is pulled back from 3 to 2, so that point i + 1 still exists. Parameters below 0
    // or past the end get the first or last segment, which lets evalPoint run on along the end
    // segments' lines. The clamp is done in double, before the cast, because converting a value
    // outside the range of int is undefined.
    return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(numPoints - 2)));
}

// The trimmed offset (ge/chainoffset.h) of a chain of points in the plane,
// its corners extended to meet as a polyline's are: each chain as points,
// or, where a corner could only be rounded (a reversal, a corner beyond
// reach), as a composite of segments and arcs.
template <class Emit>
void offsetPoints(const AcGePoint2dArray& in, double dist, const AcGeTol& tol, const Emit& emit) {
    // Point i starts piece i, so n points give n - 1 pieces; an empty array or a single point
    // leaves the chain empty.
    std::vector<ge::ChainPiece> chain;
    for (int i = 0; i + 1 < in.length(); ++i)
        chain.push_back(ge::chainSegment(in[i], in[i + 1]));
    // A chain is closed when its last point repeats the first within the tolerance; no flag is
    // stored for it. More than two points are asked for because two coinciding points are one
    // segment without length, not a loop.
    const bool closed = in.length() > 2 && in.first().isEqualTo(in.last(), tol);
    // One chain in may give several chains out, or none, and emit runs once for each. All these
    // calls happen before this function returns, so an emit that captures its caller's locals by
    // reference is fine, but it must copy what it wants to keep of c.
    for (const ge::OffsetChain& c : ge::offsetChain(chain, closed, dist, AcGe::kExtend, tol))
        emit(c);
}

} // namespace

// The bodies shared by the 2d and 3d polylines. A parameter is a point index plus the fraction
// towards the next point: 2.25 lies a quarter of the way from point 2 to point 3, and n points
// span 0 to n - 1 whatever the segment lengths. paramOf clamps to each segment and keeps the first
// of equally near ones, while evalPoint does not clamp and extrapolates past the ends. setInterval
// replaces the points, so the new first point has parameter 0 afterwards. Comments inside the body
// must not use the double slash: lines are joined first, and it would swallow the rest.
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

// Entity is pasted onto AcGeEntity, so 2d names AcGeEntity2d. As an example for both classes, take
// points (0,0), (4,0), (4,2). length from 0.5 to 1.5 adds 0.5 · 4 and 0.5 · 2, which is 3.
// paramAtLength from 0 forwards over 5 uses up the 4 of segment 0, then finds the remaining 1
// halfway along segment 1 and returns 1.5; a length beyond the end stops at the end parameter.
// getSplitCurves returns new copies through its pointers, and at either end one of the two stays
// null with the whole curve in the other.
GE_POLYLINE_COMMON(AcGePolyline2d, AcGeCurve2d, 2d, AcGePoint2d, AcGeVector2d, AcGePoint2dArray,
                   AcGeVector2dArray, AcGeMatrix2d, AcGeBoundBlock2d)
GE_POLYLINE_COMMON(AcGePolyline3d, AcGeCurve3d, 3d, AcGePoint3d, AcGeVector3d, AcGePoint3dArray,
                   AcGeVector3dArray, AcGeMatrix3d, AcGeBoundBlock3d)

bool AcGePolyline2d::area(double startParam, double endParam, double& value, const AcGeTol&) const {
    // Shoelace over the chain from startParam to endParam closed by its chord.
    AcGePolyline2d part(*this);
    // The count is tested on its own because setInterval, too, refuses fewer than two points, and
    // the two refusals give different results below. The trimming works on the copy, since it
    // replaces the points and this method is const.
    if (mPoints.length() < 2 || !part.setInterval(AcGeInterval(startParam, endParam))) {
        value = 0.0;
        // False is kept for a polyline without any segment; with two or more points the call
        // succeeds, and an interval that setInterval turns down counts as zero area.
        return mPoints.length() >= 2;
    }
    // polygonArea closes the trimmed points from last to first, which supplies the chord, and is
    // positive for a counter-clockwise run. For (0,0), (1,0), (1,1), (0,1) the range 0 to 3 gives
    // 1, and the range 0 to 2 gives the triangle's 0.5. A chain trimmed to two points has area 0.
    const double area = ge::polygonArea(part.mPoints);
    value = endParam >= startParam ? area : -area;
    return true;
}

// Takes the segments in order, so the points come out in the order in which the polyline reaches
// them. They are appended to what the array already holds, and the result counts just the points
// added here.
int AcGePolyline2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2dArray& points,
                                  const AcGeTol& tol) const {
    // Besides being the result, this guards the comparison with points.last(): while it is 0 the
    // last entry, if there is one, belongs to the caller and must not suppress a crossing.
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

// Turns each offset chain into one new curve appended to the list: a polyline when all its pieces
// are straight, else a composite curve of segments and arcs, since a polyline stores points alone
// and cannot hold an arc. The curves are allocated here and not freed here, so they are left to
// whoever holds the list.
void AcGePolyline2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                      AcGe::OffsetCrvExtType, const AcGeTol& tol) const {
    offsetPoints(mPoints, distance, tol, [&](const ge::OffsetChain& c) {
        const bool straight =
            std::none_of(c.pieces.begin(), c.pieces.end(), [](const ge::ChainPiece& p) { return p.arc; });
        if (straight) {
            // The pieces are taken to join end to start, so their start points plus the last end
            // describe the whole chain: three pieces give four points. The chain must have at
            // least one piece, because back() is undefined on an empty vector.
            AcGePoint2dArray pts;
            for (const ge::ChainPiece& p : c.pieces)
                pts.append(p.start);
            pts.append(c.pieces.back().end);
            offsetCurveList.append(new AcGePolyline2d(pts));
            return;
        }
        // Holds temporary curves that this function allocates and must free itself once the
        // composite is built.
        AcGeCurve2dPtrArray pieces;
        for (const ge::ChainPiece& p : c.pieces) {
            if (!p.arc) {
                pieces.append(new AcGeLineSeg2d(p.start, p.end));
                continue;
            }
            // The angle of the arc's start about its centre, from -π to π. It needs no
            // normalizing, as the end angle is formed by adding the signed sweep to it.
            const double a = std::atan2(p.start.y - p.center.y, p.start.x - p.center.x);
            // A clockwise arc is given with its angles measured clockwise from the X axis, which
            // negates them and keeps the end above the start. An arc starting at the top of its
            // circle, a = π/2, with sweep -π/2 runs from -π/2 to 0 in that measure, that is from
            // the top to the point on +X.
            pieces.append(p.sweep >= 0 ? new AcGeCircArc2d(p.center, p.radius, a, a + p.sweep)
                                       : new AcGeCircArc2d(p.center, p.radius, -a, -a - p.sweep,
                                                           AcGeVector2d::kXAxis, true));
        }
        // Building the composite has to come before the deletion below, which in turn relies on
        // the composite keeping no pointer to these pieces.
        offsetCurveList.append(new AcGeCompositeCurve2d(pieces));
        for (AcGeCurve2d* p : pieces)
            delete p;
    });
}

// Flattens the points into plane coordinates, offsets them with the same helper as the 2d class,
// and maps each resulting chain back with the same origin and axes. Points off the plane lose
// their height over it, so the results lie in the plane even when the polyline does not.
void AcGePolyline3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                      AcGeCurve3dPtrArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                      const AcGeTol& tol) const {
    // In the plane through the first point normal to planeNormal, then back.
    const AcGeVector3d n = planeNormal.normal();
    // Without a direction there is no plane, and without points there is no origin to read from
    // mPoints[0]; in both cases the list stays as it was.
    if (n.isZeroLength(tol) || mPoints.isEmpty()) return;
    AcGeVector3d xAxis, yAxis;
    // yAxis is n × xAxis, so counter-clockwise in the flat coordinates is counter-clockwise seen
    // from the tip of n. Reversing planeNormal therefore mirrors the flat chain, and with it the
    // sense of left and right.
    ge::arbitraryAxes(n, xAxis, yAxis);
    // With the first point as origin the flat coordinates stay as small as the polyline itself, so
    // one far from the world origin loses fewer digits in the products below.
    const AcGePoint3d origin = mPoints[0];
    AcGePoint2dArray flat;
    // The dot products with two unit axes give the plane coordinates and drop the part along n.
    // With the axes along X and Y and the origin (10,5,3), the point (12,6,4) becomes (2,1), which
    // the mapping below returns to (12,6,3).
    for (const AcGePoint3d& p : mPoints)
        flat.append(AcGePoint2d((p - origin).dotProduct(xAxis), (p - origin).dotProduct(yAxis)));
    // The inverse of the flattening for points in the plane; it must use the very origin and axes
    // used above, or the result would be shifted or turned.
    auto space = [&](const AcGePoint2d& p) { return origin + xAxis * p.x + yAxis * p.y; };
    offsetPoints(flat, distance, tol, [&](const ge::OffsetChain& c) {
        const bool straight =
            std::none_of(c.pieces.begin(), c.pieces.end(), [](const ge::ChainPiece& p) { return p.arc; });
        if (straight) {
            // As in 2d, n joined pieces give n + 1 points, here each taken back to space first.
            AcGePoint3dArray pts;
            for (const ge::ChainPiece& p : c.pieces)
                pts.append(space(p.start));
            pts.append(space(c.pieces.back().end));
            offsetCurveList.append(new AcGePolyline3d(pts));
            return;
        }
        // A chain with arcs goes to the helper in its flat form, together with the frame it was
        // flattened in, n included.
        offsetCurveList.append(ge::chainInSpace(c, origin, xAxis, yAxis, n));
    });
}

// Finds the point of the polyline that looks nearest to pnt when seen along projectDirection. Both
// are compared with their parts along that direction removed, but the result lies on the polyline
// itself, not on its projection.
AcGePoint3d AcGePolyline3d::projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                               const AcGeTol& tol) const {
    const AcGeVector3d d = projectDirection.normal();
    // A zero direction leaves nothing to project along, so the ordinary closest point is used. It
    // also covers short polylines: the single point, or a default point when there is none.
    if (d.isZeroLength() || mPoints.length() < 2) return closestPointTo(pnt, tol);
    // Takes away the component along d, which is right only because d has unit length: with d =
    // (0,0,1), (3,4,5) becomes (3,4,0).
    auto flat = [&d](const AcGeVector3d& v) { return v - d * v.dotProduct(d); };
    // Starting from infinity lets the first segment with a finite distance set the parameter.
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i + 1 < mPoints.length(); ++i) {
        const AcGeVector3d seg = flat(mPoints[i + 1] - mPoints[i]);
        const AcGeVector3d w = flat(pnt - mPoints[i]);
        const double len2 = seg.lengthSqrd();
        // A segment parallel to the direction shrinks to a single point when flattened, so its
        // start stands for it and the division by zero is avoided. The clamp keeps the foot
        // between the segment's ends.
        const double f = len2 > 0 ? std::clamp(w.dotProduct(seg) / len2, 0.0, 1.0) : 0.0;
        // Squared distances order the candidates just as distances do, so no root is taken.
        const double dist = (w - seg * f).lengthSqrd();
        // The strict comparison keeps the earliest of equally near places, for instance where the
        // polyline crosses itself in this view.
        if (dist < best) {
            best = dist;
            bestParam = i + f;
        }
    }
    // The parameter was found on the flattened segments but holds for the real ones, as flattening
    // keeps fractions. For the segment (0,0,0) to (10,0,10), the point (4,3,0) and the Z
    // direction, f is 0.4 and the result (4,0,4), whereas the nearest point in space would be
    // (2,0,2).
    return evalPoint(bestParam);
}
