// Joining and ordering loose curves, reversing them, and points on curves.
#include "roadcore/curvepub/curvejoin.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/numlists.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "dbframe/geometry.h"
#include "drafting/settings.h"
#include "ge/acarray.h"
#include "ge/circarc2d.h"
#include "ge/compositecurve2d.h"
#include "ge/curve2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace CurvePub {
namespace {

// Every nearest-distance search starts here.
constexpr double kFarthest = std::numeric_limits<float>::max();

// Narrows through AcDbObject with no runtime check. Anything but a curve behind the pointer is
// undefined behaviour, so the arrays handled here may hold curves and nulls and nothing else.
AcDbCurve* DbCurve(void* p) {
    return static_cast<AcDbCurve*>(static_cast<AcDbObject*>(p));
}
// Equally unchecked. Arrays of drawing curves and arrays of plane geometry share the type
// AcArray<void*>, so the compiler cannot tell them apart; the choice of DbChain or GeChain has to
// match what the array really holds.
AcGeCurve2d* GeCurve(void* p) {
    return static_cast<AcGeCurve2d*>(p);
}

// The second read is skipped when the first fails, so after a false result neither point may be
// used, even though s may already have been written.
bool DbEnds(const AcDbCurve* c, AcGePoint3d& s, AcGePoint3d& e) {
    return c->getStartPoint(s) == Acad::eOk && c->getEndPoint(e) == Acad::eOk;
}

// Where the nearest-end search of a chain looks next, and how a curve is
// turned round, for the two kinds of curve arrays.
struct DbChain {
    // A chained curve is turned so that its start touches the curve before it, which leaves its
    // end point as the place to search from. A false result ends the walk.
    static bool End(void* c, AcGePoint3d& at) { return DbCurve(c)->getEndPoint(at) == Acad::eOk; }
    static int Find(const AcArray<void*>& curves, const AcGePoint3d& p, bool& atStart, double tol) {
        return FindNearCurveAtCurveArray(curves, p, atStart, tol);
    }
    static void Reverse(void* c) { ReverseCurve(DbCurve(c)); }
    // Suits curves that live in memory and belong to the array. An object that is resident in a
    // database must not be deleted this way.
    static void Delete(void* c) { delete static_cast<AcDbObject*>(c); }
};

// Offers SortChain the same operations as DbChain, but over plane points; that is why SortChain
// takes the point type as a second template parameter.
struct GeChain {
    static bool End(void* c, AcGePoint2d& at) { return GeCurve(c)->hasEndPoint(at); }
    static int Find(const AcArray<void*>& curves, const AcGePoint2d& p, bool& atStart, double tol) {
        return FindNearGeCurve2dAtCurveArray(curves, p, atStart, tol);
    }
    // Turns the direction of the curve in place and leaves its shape alone, so the pointer in the
    // chain stays valid.
    static void Reverse(void* c) { GeCurve(c)->reverseParam(); }
    static void Delete(void* c) { delete GeCurve(c); }
};

// The chain from the first curve; the curves it does not reach go to
// `dropped` (still owned).
template <class Ops, class Point>
void SortChain(AcArray<void*>& curves, double tol, AcArray<void*>& dropped) {
    // A single curve is already a chain: it is neither turned nor moved to dropped, and an empty
    // array stays empty.
    if (curves.length() < 2) return;
    AcArray<void*> chain;
    void* first = curves[0];
    // A curve that has been taken leaves a null in its slot. The searches skip nulls, so the curve
    // cannot find itself again, and the indexes of the others stay put while the walk goes on.
    curves[0] = nullptr;
    if (first == nullptr) {
        // With a null in slot 0 there is no curve to start from, so the rest counts as not reached
        // and the array comes back empty.
        for (int i = 1; i < curves.length(); ++i)
            if (curves[i]) dropped.append(curves[i]);
        curves.setLogicalLength(0);
        return;
    }
    chain.append(first);
    Point end;
    bool atStart = false;
    // The walk runs one way, out of the end of the first curve. If nothing lies there, the first
    // curve is turned round and its other end is tried once. A curve lying in the middle of a path
    // therefore gathers one side of it, and the curves on the other side end up in dropped.
    int found = Ops::End(first, end) ? Ops::Find(curves, end, atStart, tol) : -1;
    if (found < 0) {
        Ops::Reverse(first);
        found = Ops::End(first, end) ? Ops::Find(curves, end, atStart, tol) : -1;
    }
    while (found >= 0) {
        void* next = curves[found];
        curves[found] = nullptr;
        // The curve was met at its end, so it is turned to run away from the chain. Example: the
        // chain ends at (5,0) and the next curve runs from (9,0) to (5,0). The nearest point is
        // its end, atStart is false, and after turning it runs from (5,0) to (9,0), so the search
        // goes on from (9,0).
        if (!atStart) Ops::Reverse(next);
        chain.append(next);
        found = Ops::End(next, end) ? Ops::Find(curves, end, atStart, tol) : -1;
    }
    // What is left in the slots was never reached. The pointers are moved over before the array is
    // overwritten, as they would otherwise be lost.
    for (int i = 0; i < curves.length(); ++i)
        if (curves[i]) dropped.append(curves[i]);
    curves = chain;
}

// Here the curves that were not reached are destroyed, not handed back. A caller that still needs
// them must look for gaps in the chain beforehand, and no other pointer to them may be used
// afterwards.
template <class Ops, class Point> void SortAndDelete(AcArray<void*>& curves, double tol) {
    AcArray<void*> dropped;
    SortChain<Ops, Point>(curves, tol, dropped);
    for (int i = 0; i < dropped.length(); ++i)
        Ops::Delete(dropped[i]);
}

// Hands the curve over without deleting it: from here on the array no longer owns it and the
// receiver does. Indexes above the removed one shift down by one.
void TakeOut(AcArray<void*>& curves, int index, void*& taken) {
    taken = curves[index];
    curves.removeAt(index);
}

} // namespace

// ---- joining lines --------------------------------------------------------------

AcDbPolyline* PolylineAddLine(AcDbPolyline*& polyline, const AcDbLine* line) {
    // A null line leaves the polyline as it is, and a null polyline is handed straight back.
    if (polyline == nullptr || line == nullptr) return polyline;
    AcGePoint2d end(0, 0);
    if (polyline->numVerts() > 0) polyline->getPointAt(polyline->numVerts() - 1, end);
    const AcGePoint3d s3 = line->startPoint(), t3 = line->endPoint();
    // The polyline is flat, so the heights of the line's ends are dropped here and play no part in
    // choosing the nearer end.
    AcGePoint2d s(s3.x, s3.y), t(t3.x, t3.y);
    // The end nearer to the last vertex goes in first, and the far end becomes the last vertex
    // that the next line is measured from. Example: with the last vertex at (5,0) and a line from
    // (9,0) to (5.1,0), t is 0.1 away and s is 4 away, so they are swapped and (5.1,0) is added
    // before (9,0). Equal distances swap too.
    if (!(t.distanceTo(end) > s.distanceTo(end))) std::swap(s, t);
    polyline->addVertexAt(polyline->numVerts(), s, 0);
    polyline->addVertexAt(polyline->numVerts(), t, 0);
    return polyline;
}

// Lines are chained in array order with no search for the nearest one, so the caller has to put
// them in order first. Every curve is deleted, including those that are not lines and added
// nothing; the pointers left in the caller's array must not be used again. The returned polyline
// belongs to the caller, and it is null when the array held no line.
AcDbPolyline* CurveJoin(const AcArray<AcDbCurve*>& curves, bool) {
    auto* polyline = new AcDbPolyline();
    for (int i = 0; i < curves.length(); ++i)
        if (const AcDbLine* line = AcDbLine::cast(curves[i])) PolylineAddLine(polyline, line);
    for (int i = 0; i < curves.length(); ++i)
        delete curves[i];
    if (polyline->numVerts() == 0) {
        delete polyline;
        return nullptr;
    }
    return polyline;
}

// ---- nearest ends and sorting --------------------------------------------------------

int FindNearCurveAtCurveArray(const AcArray<void*>& curves, const AcGePoint3d& point, bool& atStart,
                              double tolerance) {
    if (curves.isEmpty()) {
        DL::ArxTrace(L"曲线数目小于1");
        return -1;
    }
    // This start value lies above ordinary tolerances, so when no curve qualifies the test after
    // the loop also ends in -1.
    double best = kFarthest;
    int index = -1;
    for (int i = 0; i < curves.length(); ++i) {
        const AcDbCurve* c = curves[i] ? DbCurve(curves[i]) : nullptr;
        // Rays, construction lines and circles are passed over because they do not have two free
        // ends to join at.
        if (c == nullptr || AcDbRay::cast(c) || AcDbXline::cast(c) || AcDbCircle::cast(c)) continue;
        AcGePoint3d s, e;
        if (!DbEnds(c, s, e)) continue;
        const double ds = point.distanceTo(s), de = point.distanceTo(e);
        const double m = ds < de ? ds : de;
        // The comparison is strict, so of several equally near curves the first in the array wins.
        if (m < best) {
            best = m;
            index = i;
            // Tells which end was met. When both are equally far, as on a closed curve whose ends
            // coincide, it is false, and SortChain then turns the curve.
            atStart = de > ds;
        }
    }
    // A distance equal to the tolerance still passes. After a result of -1 atStart means nothing,
    // as it may have been set by a curve that was too far away.
    if (best > tolerance) {
        DL::ArxTrace(L"超过最大精度:%.6f", best);
        return -1;
    }
    return index;
}

// The same search in the plane, without trace messages. Curves that are unbounded at either side
// report no start or end point and are skipped, and an empty array gives -1.
int FindNearGeCurve2dAtCurveArray(const AcArray<void*>& curves, const AcGePoint2d& point, bool& atStart,
                                  double tolerance) {
    double best = kFarthest;
    int index = -1;
    for (int i = 0; i < curves.length(); ++i) {
        const AcGeCurve2d* c = curves[i] ? GeCurve(curves[i]) : nullptr;
        AcGePoint2d s, e;
        if (c == nullptr || !c->hasStartPoint(s) || !c->hasEndPoint(e)) continue;
        const double ds = point.distanceTo(s), de = point.distanceTo(e);
        const double m = ds < de ? ds : de;
        if (m < best) {
            best = m;
            index = i;
            atStart = de > ds;
        }
    }
    return best > tolerance ? -1 : index;
}

// Curves that do not connect within the tolerance are deleted, so the array can come back shorter
// than it went in.
void SortCurveArray(AcArray<void*>& curves, double tolerance) {
    SortAndDelete<DbChain, AcGePoint3d>(curves, tolerance);
}

// Works like SortCurveArray, for arrays of AcGeCurve2d.
void SortGeCurve2dArray(AcArray<void*>& curves, double tolerance) {
    SortAndDelete<GeChain, AcGePoint2d>(curves, tolerance);
}

// ---- joining into one curve -------------------------------------------------------------

AcDbCurve* CurvesComposite(AcArray<void*>& curves, bool ordered, double tolerance) {
    // The joining is done on plane copies, so the drawing curves stay untouched until the result
    // exists. On every failure the copies are freed, null is returned and the caller still owns
    // all the input curves.
    AcArray<void*> geo;
    for (int i = 0; i < curves.length(); ++i) {
        if (curves[i] == nullptr) continue;
        AcGeCurve2d* g = nullptr;
        // One curve that cannot be converted gives up the whole join; leaving it out would put a
        // gap in the result.
        if (convertDbCurveToGeCurve(DbCurve(curves[i]), g) != Acad::eOk || g == nullptr) {
            DeleteAcGeEntity2dPtrArray(geo);
            return nullptr;
        }
        geo.append(g);
    }
    if (geo.isEmpty()) return nullptr;
    // With ordered set, the caller vouches for order and direction and no tolerance is applied.
    // Otherwise the copies are sorted and turned here, and the order of the caller's array does
    // not change.
    if (!ordered) {
        AcArray<void*> dropped;
        SortChain<GeChain, AcGePoint2d>(geo, tolerance, dropped);
        if (!dropped.isEmpty()) { // a curve that does not join the chain
            DeleteAcGeEntity2dPtrArray(dropped);
            DeleteAcGeEntity2dPtrArray(geo);
            return nullptr;
        }
    }
    AcDbCurve* out = nullptr;
    {
        // The inner block ends the life of the composite before the curves it was built from are
        // deleted below.
        AcGeCompositeCurve2d composite(geo);
        convertGeCurveToDbCurve(&composite, out);
    }
    DeleteAcGeEntity2dPtrArray(geo);
    // The result replaces its sources, so they are destroyed on success. Any other copy of these
    // pointers is dead from here on.
    if (out != nullptr) DL::DeleteAcDbObjectPtrArray(curves);
    return out;
}

// Splits the array into connected groups and turns each group into one curve where that works.
// Each round takes the first remaining curve, collects what connects to it and takes those curves
// out of the array, so the loop ends when the array is empty. Null entries are dropped on the way.
void CurvesCompositeToMulti(AcArray<void*>& curves, double tolerance) {
    AcArray<void*> results;
    while (!curves.isEmpty()) {
        void* first = nullptr;
        TakeOut(curves, 0, first);
        if (first == nullptr) continue;
        AcArray<void*> chain;
        chain.append(first);
        // Outwards from the first curve's start, then (the chain turned
        // round) from its end.
        for (int side = 0; side < 2; ++side) {
            AcGePoint3d s, e;
            if (DbEnds(DbCurve(first), s, e)) {
                // Example: A comes first, B touches its start and C its end. Side 0 gathers A, B;
                // the reversal makes that B, A; side 1 then adds C, giving B, A, C. The outermost
                // curve thus stands in front, which matters because SortChain walks one way from
                // element 0.
                AcGePoint3d at = side == 0 ? s : e;
                bool atStart = false;
                for (int found; !curves.isEmpty() &&
                                (found = FindNearCurveAtCurveArray(curves, at, atStart, tolerance)) >= 0;) {
                    void* next = nullptr;
                    TakeOut(curves, found, next);
                    chain.append(next);
                    AcGePoint3d ns, ne;
                    if (!DbEnds(DbCurve(next), ns, ne)) break;
                    // The curve was met at one end, so the search goes on from its other end.
                    // Nothing is turned here; that is left to CurvesComposite.
                    at = atStart ? ne : ns;
                }
            }
            if (side == 0) chain.reverse();
        }
        // A curve with no neighbours is kept as the original object and is not converted.
        if (chain.length() == 1) {
            results.append(first);
            continue;
        }
        // CurvesComposite gets a copy of the list, so chain still holds the pointers if the join
        // fails and the originals have to be kept.
        AcArray<void*> joining = chain;
        if (AcDbCurve* joined = CurvesComposite(joining, false, tolerance)) {
            results.append(joined);
        } else {
            results.append(chain); // kept as they were rather than lost
        }
    }
    curves = results;
}

// ---- reversing ---------------------------------------------------------------------------

int reverseLWPolyline(AcDbPolyline* polyline) {
    if (polyline == nullptr) return 0;
    // A polyline in the drawing that is open for read is raised to write before its vertices are
    // changed. One without a database needs no opening.
    if (polyline->database() != nullptr && polyline->isReadEnabled() && !polyline->isWriteEnabled())
        polyline->upgradeOpen();
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0, startWidth = -1, endWidth = -1;
    };
    const unsigned n = polyline->numVerts();
    if (n == 0) return 1;
    std::vector<Vertex> reversed;
    for (unsigned k = n; k-- > 0;) {
        // A vertex stores the bulge and widths of the segment that leaves it. Turned round, the
        // segment leaving vertex k is the old one from k - 1, and for vertex 0 the old closing
        // segment n - 1. Example: in 0, 1, 2 a bulge of 0.5 at vertex 0 shapes 0 to 1; reversed to
        // 2, 1, 0 it belongs at vertex 1, as -0.5.
        const unsigned before = k == 0 ? n - 1 : k - 1;
        Vertex v;
        double bulge = 0, sw = 0, ew = 0;
        polyline->getPointAt(k, v.point);
        polyline->getBulgeAt(before, bulge);
        polyline->getWidthsAt(before, sw, ew);
        // The arc is now run through from the other side, so its bulge changes sign, and the
        // widths at its two ends change places.
        v.bulge = -bulge;
        v.startWidth = ew;
        v.endWidth = sw;
        reversed.push_back(v);
    }
    // The closed flag is read before the vertices go and is set again once they are all back.
    const bool closed = polyline->isClosed();
    // Removing from the last index down keeps the indexes still to come valid.
    for (unsigned k = n; k-- > 0;)
        polyline->removeVertexAt(k);
    for (unsigned k = 0; k < n; ++k)
        polyline->addVertexAt(k, reversed[k].point, reversed[k].bulge, reversed[k].startWidth,
                              reversed[k].endWidth);
    polyline->setClosed(closed);
    return 1;
}

// Polylines and lines are turned in place and give 1; other curves, and null, are left as they are
// and give 0.
int ReverseCurve(AcDbCurve* curve) {
    if (AcDbPolyline* pl = AcDbPolyline::cast(curve)) return reverseLWPolyline(pl);
    if (AcDbLine* line = AcDbLine::cast(curve)) {
        // Both ends are copied before either is written, otherwise the second write would use a
        // point already replaced.
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        line->setStartPoint(e);
        line->setEndPoint(s);
        return 1;
    }
    return 0;
}

// Opens the curve for write, and the smart pointer closes it on leaving. A result of 0 can mean
// that it could not be opened or that its kind is not turned.
int ReverseCurve(AcDbObjectId curve) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForWrite);
    if (c.openStatus() != Acad::eOk) return 0;
    return ReverseCurve(c.object());
}

// The array owns its curves: short ones are deleted and taken out. With a minimum of 0.5, lengths
// of 0.3, 0.5 and 2 leave the last two. Nulls and curves whose length cannot be read stay.
void RemoveCurveIfToShort(AcArray<void*>& curves, double minimum) {
    for (int i = 0; i < curves.length();) {
        AcDbCurve* c = curves[i] ? DbCurve(curves[i]) : nullptr;
        double end = 0, length = 0;
        if (c != nullptr && c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, length) == Acad::eOk &&
            length < minimum) {
            delete c;
            curves.removeAt(i);
            // The index does not advance after a removal, because the next curve has moved into
            // this slot.
            continue;
        }
        ++i;
    }
}

// ---- points on curves -------------------------------------------------------------------------

int FindInCurvePoints(const AcDbCurve* curve, const AcGePoint3dArray& points, AcGePoint3dArray& found,
                      double tolerance, AcGePlane plane, int extend) {
    if (curve == nullptr) return 0;
    // The foot is sought along the Z axis, and the distance is then measured in the given plane.
    // The original point is collected, not its foot on the curve.
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d on;
        if (curve->getClosestPointTo(points[i], AcGeVector3d::kZAxis, on, extend != 0) == Acad::eOk &&
            PointPub::PlaneDist(points[i], on, plane) <= tolerance)
            found.append(points[i]);
    }
    // Counts the whole array, including points the caller had in it before the call.
    return found.length();
}

bool FindCurveMinPoint(const AcDbCurve* curve, const AcGePoint3d& first, const AcGePoint3d& second,
                       AcGePoint3d& middle) {
    if (curve == nullptr) return false;
    double d1 = 0, d2 = 0;
    AcGePoint3d m;
    // Halfway is measured along the curve, not in a straight line: distances of 10 and 30 give the
    // point at 20. The order of the two points does not matter, and middle is written only when
    // all three calls succeed.
    if (curve->getDistAtPoint(first, d1) != Acad::eOk || curve->getDistAtPoint(second, d2) != Acad::eOk ||
        curve->getPointAtDist((d1 + d2) / 2, m) != Acad::eOk)
        return false;
    middle = m;
    return true;
}

bool GetCurvePointsParameters(const AcDbCurve* curve, const AcGePoint3dArray& points,
                              AcGeDoubleArray& params) {
    if (curve == nullptr) return false;
    for (int i = 0; i < points.length(); ++i) {
        double p = 0;
        // A point for which the curve gives no parameter is left out, so params can be shorter
        // than points and the indexes of the two need not match.
        if (curve->getParamAtPoint(points[i], p) == Acad::eOk) params.append(p);
    }
    return true;
}

bool CurveConvertPointsToParameters(const AcDbCurve* curve, const AcGePoint3dArray& points,
                                    AcGeDoubleArray& params) {
    return GetCurvePointsParameters(curve, points, params);
}

namespace {

// The first plan crossing of two curves on both of them.
bool FirstCrossing(const AcDbCurve* a, const AcDbCurve* b, AcGePoint3d& at) {
    AcGePoint3dArray hits;
    if (a == nullptr || b == nullptr ||
        a->intersectWith(b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits) != Acad::eOk || hits.isEmpty())
        return false;
    at = hits[0];
    return true;
}

// Half of the length along the curve, which can differ from the middle of its parameter range.
bool HalfWay(const AcDbCurve* c, AcGePoint3d& at) {
    double end = 0, length = 0;
    return c != nullptr && c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, length) == Acad::eOk &&
           c->getPointAtDist(length / 2, at) == Acad::eOk;
}

} // namespace

// The middle is counted in segments, not measured. Example: 4 vertices give 3 pieces, and the
// answer is the middle of piece 1; 5 vertices give 4 pieces, and the answer is where pieces 1 and
// 2 meet, at vertex 2. Closed polylines are refused because they have no ends to count from.
bool FindCurveMidPoint(const AcDbPolyline* polyline, AcGePoint3d& middle) {
    if (polyline == nullptr || polyline->isClosed()) return false;
    AcGePoint3dArray inner;
    for (unsigned i = 1; i + 1 < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        polyline->getPointAt(i, p);
        inner.append(p);
    }
    // Vertices that coincide are merged first, so that the curve is not split twice at one place.
    PointPub::ReducePointArray(inner, KV::GetPointEQ());
    AcDbVoidPtrArray pieces;
    if (!inner.isEmpty() && polyline->getSplitCurves(inner, pieces) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(pieces);
        return false;
    }
    const int n = pieces.length();
    bool ok = false;
    AcGePoint3d at;
    if (n % 2 == 1) {
        const AcDbCurve* piece = DbCurve(pieces[n / 2]);
        double s = 0, e = 0;
        ok = piece->getStartParam(s) == Acad::eOk && piece->getEndParam(e) == Acad::eOk &&
             piece->getPointAtParam((s + e) / 2, at) == Acad::eOk;
    } else if (n > 0) {
        ok = FirstCrossing(DbCurve(pieces[n / 2 - 1]), DbCurve(pieces[n / 2]), at);
    }
    // The pieces are new objects owned here, and they are freed whether or not a middle was found.
    DL::DeleteAcDbObjectPtrArray(pieces);
    if (ok) middle = at;
    return ok;
}

// The same count over an array whose curves already follow one another: an odd number gives the
// half length of the middle curve, an even number the crossing of the two in the middle. The
// curves are neither changed nor freed.
bool FindCurveArrayMidPoint(AcArray<void*>& curves, AcGePoint3d& middle) {
    const int n = curves.length();
    if (n == 0) return false;
    AcGePoint3d at;
    const bool ok = n % 2 == 1 ? HalfWay(curves[n / 2] ? DbCurve(curves[n / 2]) : nullptr, at)
                               : FirstCrossing(curves[n / 2 - 1] ? DbCurve(curves[n / 2 - 1]) : nullptr,
                                               curves[n / 2] ? DbCurve(curves[n / 2]) : nullptr, at);
    if (ok) middle = at;
    return ok;
}

bool GetCurveFarVert(const AcDbCurve* curve, const AcGePoint3d& point, AcGePoint3d& farEnd) {
    AcGePoint3d s, e;
    if (curve == nullptr || !DbEnds(curve, s, e)) return false;
    // Compared in plan, so heights do not count. When both ends are equally far, the start is
    // returned.
    farEnd = PointPub::PlaneDist(e, point) > PointPub::PlaneDist(s, point) ? e : s;
    return true;
}

bool GetTwoCurveNearPoint(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3d& end) {
    AcGePoint3d s, e, cs, ce;
    if (first == nullptr || second == nullptr || !DbEnds(first, s, e) ||
        second->getClosestPointTo(s, cs, false) != Acad::eOk ||
        second->getClosestPointTo(e, ce, false) != Acad::eOk)
        return false;
    // Picks the end of the first curve that lies nearer to the second one in plan, for instance to
    // see where two curves should be joined. Equal distances give the end point.
    end = PointPub::PlaneDist(e, ce) > PointPub::PlaneDist(s, cs) ? s : e;
    return true;
}

bool GetCurveIntersect(const AcDbObjectId& first, const AcDbObjectId& second, AcGePoint3dArray& points,
                       double tolerance) {
    AcDbObjectPointer<AcDbCurve> a(first, AcDb::kForRead);
    if (a.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbCurve> b(second, AcDb::kForRead);
    if (b.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray hits;
    // Both curves are extended for the search, so that a crossing just beyond an end is found too;
    // the loop then keeps those near the real curves. Example: a line stopping 0.05 short of the
    // other curve gives a crossing that stays with a tolerance of 0.1 and goes with 0.01.
    a->intersectWith(b, AcDb::kExtendBoth, AcGePlane::kXYPlane, hits);
    for (int i = 0; i < hits.length(); ++i) {
        AcGePoint3d on1, on2;
        if (a->getClosestPointTo(hits[i], on1, false) != Acad::eOk ||
            b->getClosestPointTo(hits[i], on2, false) != Acad::eOk)
            continue;
        if (PointPub::PlaneDist(hits[i], on1) < tolerance && PointPub::PlaneDist(hits[i], on2) < tolerance)
            points.append(hits[i]);
    }
    // True means that both curves could be opened; points may still have gained nothing.
    return true;
}

void AdjustPoint(const AcDbCurve* curve, AcGePoint3d& point, double, int extend) {
    if (curve == nullptr) return;
    AcGePoint3d on;
    if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, on, extend != 0) != Acad::eOk) return;
    // Moves the point onto the curve in plan and keeps its own height.
    point.set(on.x, on.y, point.z);
}

void GetSamplePoints(const AcDbCurve* curve, AcGePoint3dArray& points, double first, double second) {
    if (curve == nullptr) return;
    if (!AcDbSpline::cast(curve)) {
        Tarvel::getCurveSamplePoints(curve, points, first, second, 0, 0);
        return;
    }
    double end = 0, length = 0;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(first > 0) || curve->getEndParam(end) != Acad::eOk ||
        curve->getDistAtParam(end, length) != Acad::eOk)
        return;
    // Rounding down and adding one keeps the spacing below the step asked for. A length of 10 with
    // a step of 3 gives 4 pieces, so 5 points 2.5 apart, with both ends included.
    const double pieces = std::floor(length / first) + 1;
    // Checked before the conversion to int, which would be undefined for a value out of range; NaN
    // fails this test as well.
    if (!(pieces <= Tarvel::kMaxSamplePoints)) return;
    const int n = static_cast<int>(pieces);
    for (int i = 0; i <= n; ++i) {
        AcGePoint3d p;
        if (curve->getPointAtDist(i * length / n, p) == Acad::eOk) points.append(p);
    }
}

namespace {

// The direction of a polyline segment at one of its ends (a line's own
// direction, an arc's tangent there).
bool SegmentDirection(const AcDbPolyline* pl, unsigned seg, const AcGePoint2d& at, AcGeVector2d& dir) {
    // On an arc the direction changes from point to point, so it is taken at the vertex itself. A
    // straight segment has one direction, and its length does not matter to the parallel test that
    // follows.
    if (pl->segType(seg) == AcDbPolyline::kArc) {
        AcGeCircArc2d arc;
        AcGeLine2d tangent;
        if (pl->getArcSegAt(seg, arc) != Acad::eOk || !arc.tangent(at, tangent, ge::kCurveTol)) return false;
        dir = tangent.direction();
        return true;
    }
    AcGeLineSeg2d line;
    if (pl->getLineSegAt(seg, line) != Acad::eOk) return false;
    dir = line.endPoint() - line.startPoint();
    return true;
}

} // namespace

void GetPolylineInflexion(const AcDbPolyline* polyline, AcGePoint3dArray& points, bool typeChanges) {
    if (polyline == nullptr) return;
    const unsigned n = polyline->numVerts();
    const bool closed = polyline->isClosed();
    for (unsigned i = 0; i < n; ++i) {
        AcGePoint3d p;
        polyline->getPointAt(i, p);
        // The ends of an open polyline touch a single segment, so there is nothing to compare and
        // they are always reported.
        if (!closed && (i == 0 || i + 1 == n)) {
            points.append(p);
            continue;
        }
        const unsigned before = i == 0 ? n - 1 : i - 1;
        AcGePoint2d at;
        polyline->getPointAt(i, at);
        AcGeVector2d here, there;
        if (!SegmentDirection(polyline, i, at, here) || !SegmentDirection(polyline, before, at, there))
            continue;
        // A corner: the two segments are not parallel where they meet. The test ignores the sense
        // of the vectors, so it does not matter which way a tangent points.
        if (!here.isParallelTo(there, AcGeContext::gTol)) points.append(p);
        const bool arcHere = polyline->segType(i) == AcDbPolyline::kArc;
        const bool arcThere = polyline->segType(before) == AcDbPolyline::kArc;
        // On request, a smooth passage from line to arc or back is reported as well, although it
        // has no corner.
        if (typeChanges && arcHere != arcThere) points.append(p);
        // Where two arcs meet the vertex is reported even if they share a tangent, since curvature
        // may change there.
        if (arcHere && arcThere) points.append(p);
    }
}

void GetCurveInflexion(const AcDbCurve* curve, AcGePoint3dArray& points) {
    // Other kinds of curve add nothing, and smooth passages between line and arc are not reported
    // through this route.
    if (const AcDbPolyline* pl = AcDbPolyline::cast(curve)) GetPolylineInflexion(pl, points, false);
}

} // namespace CurvePub
