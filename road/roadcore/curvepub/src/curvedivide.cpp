// Curves turned into points: result-buffer point lists and point arrays.
#include "roadcore/curvepub/curvedivide.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "drafting/rbutil.h"
#include "ge/acutgeom.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "ge/predicates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A division or fit point this near (in plan) to one already gathered is
// the same point.
constexpr double kSamePointDist = 0.5;

// Turns an entity name into an object id. Failure comes back as a null id rather than a status, so
// the functions taking an ads_name test isNull() before they open anything.
AcDbObjectId IdOf(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Makes one list item from a point. The item comes from acutNewRb, so whoever ends up with the
// finished list must release it with acutRelRb.
resbuf* PointItem(int type, const AcGePoint3d& p) {
    resbuf* rb = acutNewRb(type);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    return rb;
}

// n + 1 points on the circle about the centre from angle `from` by steps of
// (to − from)/n (n = 0 counts as 1; a negative n gives the first only).
resbuf* CirclePoints(const double centre[3], double radius, double from, double to, int n) {
    if (n == 0) n = 1;
    const double step = (to - from) / n;
    resbuf* head = nullptr;
    resbuf* last = nullptr;
    // Each angle is worked out from the start and not by adding to the previous one, so rounding
    // does not build up along the circle.
    for (int i = 0; i <= std::max(n, 0); ++i) {
        double p[3];
        acutPolar(centre, from + i * step, radius, p);
        resbuf* rb = PointItem(RT3DPOINT, AcGePoint3d(p[0], p[1], p[2]));
        (head ? last->rbnext : head) = rb;
        last = rb;
    }
    return head;
}

// The interior points of a plane arc in n parts, each handed to `add`.
template <class Add> int ArcInterior(const AcGeCircArc2d& arc, int n, Add add) {
    // Both ends are left out: an arc from 0 to 90 degrees with n = 3 gives the points at 30 and 60
    // and returns 2. With n of 1 or less nothing is added.
    for (int i = 1; i < n; ++i) {
        const AcGePoint2d p = arc.evalPoint(arc.startAng() + i * (arc.endAng() - arc.startAng()) / n);
        // A plane arc carries no elevation, so z is set to 0.
        add(AcGePoint3d(p.x, p.y, 0));
    }
    return n - 1;
}

} // namespace

// The list is passed by reference because DividePLineOf starts with a null list and ignores the
// returned pointer; the first chain has to reach the caller's variable.
resbuf* AppendRb(resbuf*& list, resbuf* chain) {
    return KV::AppendRb(list, chain);
}

resbuf* KV_rbAdd(resbuf*& list, resbuf* chain) {
    return AppendRb(list, chain);
}

// Turns the chain round in place by pointing each item at the one before it. Nothing is allocated,
// the old head becomes the tail, and a null chain gives null. Use only the returned pointer as the
// head afterwards.
resbuf* reverse_buf(resbuf* chain) {
    resbuf* reversed = nullptr;
    while (chain != nullptr) {
        // Saved first, since the next line overwrites the only link to the rest of the chain.
        resbuf* next = chain->rbnext;
        chain->rbnext = reversed;
        reversed = chain;
        chain = next;
    }
    return reversed;
}

namespace {

resbuf* DivideArcOf(const AcDbEntity* ent, int n) {
    // The starting values describe a full turn, so a circle only has to fill in its radius and
    // centre. Its last point then falls on its first: n = 4 gives 0, 90, 180, 270 and 360 degrees.
    double s = 0, e = ge::kTwoPi, r = 0;
    AcGePoint3d c;
    if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        s = arc->startAngle();
        e = arc->endAngle();
        r = arc->radius();
        c = arc->center();
    } else if (const AcDbCircle* circle = AcDbCircle::cast(ent)) {
        r = circle->radius();
        c = circle->center();
    } else {
        return nullptr;
    }
    // Keeps the sweep counter-clockwise when the arc passes angle zero. From 350 to 10 degrees the
    // end becomes 370, so n = 2 gives 350, 360 and 370, not a run backwards through 180.
    if (e < s) e += ge::kTwoPi;
    const double centre[3] = {c.x, c.y, c.z};
    return CirclePoints(centre, r, s, e, n);
}

} // namespace

// Takes arcs and circles. Null means the name could not be resolved, the entity could not be
// opened or it is of another type.
resbuf* DivideArc(ads_name entity, int n) {
    const AcDbObjectId id = IdOf(entity);
    if (id.isNull()) return nullptr;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return nullptr;
    return DivideArcOf(ent.object(), n);
}

// Divides the counter-clockwise arc from `first` to `second` and appends the n + 1 points to
// `list`. The two points only give directions from the centre; the distance comes from `radius`.
// Since `list` is passed by value, the caller must take the result from the return value.
resbuf* DivideArc(double* centre, double radius, double* first, double* second, int n, resbuf* list) {
    const double a1 = acutAngle(centre, first);
    double a2 = acutAngle(centre, second);
    if (a2 < a1) a2 += ge::kTwoPi;
    return AppendRb(list, CirclePoints(centre, radius, a1, a2, n));
}

// Appends the interior points without looking for duplicates, unlike the function of the same name
// in CurvePub.
int DivideArc(const AcGeCircArc2d& arc, AcGePoint3dArray& points, int n) {
    return ArcInterior(arc, n, [&](const AcGePoint3d& p) { points.append(p); });
}

namespace {

// Walks the segments between successive vertices. A straight one adds its start as RTPOINT; an arc
// adds n + 1 RT3DPOINT items with both ends, so its end vertex comes again with the next segment.
// Three vertices, an arc and then a line, with n = 4 give 5 + 1 + 1 = 7 items.
resbuf* DividePLineOf(const AcDbEntity* curve, int n) {
    // Declared out here because `pl` may point to it until the function returns.
    AcDbPolyline flat;
    const AcDbPolyline* pl = AcDbPolyline::cast(curve);
    if (pl == nullptr) {
        const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(curve);
        if (p2 == nullptr || p2->toPolyline(flat) != Acad::eOk) return nullptr;
        flat.setElevation(0);
        pl = &flat;
    }
    const unsigned count = pl->numVerts();
    resbuf* list = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        AcGePoint3d p;
        pl->getPointAt(i, p);
        // The last vertex has no successor in this walk, so it is added alone and i + 1 stays in
        // range below.
        if (i + 1 == count) {
            AppendRb(list, PointItem(RTPOINT, p));
            break;
        }
        double bulge = 0;
        pl->getBulgeAt(i, bulge);
        AcGePoint2d a, b;
        pl->getPointAt(i, a);
        pl->getPointAt(i + 1, b);
        ge::BulgeArc geom;
        // Where no arc can be made from the bulge the segment counts as straight, and its end is
        // left to the next vertex.
        if (!ge::bulgeToArc(a, b, bulge, ge::kTightTol, geom)) {
            AppendRb(list, PointItem(RTPOINT, p));
            continue;
        }
        // The division runs counter-clockwise: a clockwise arc is divided
        // from its far end and turned round.
        AcGePoint3d q;
        pl->getPointAt(i + 1, q);
        double centre[3] = {geom.center.x, geom.center.y, p.z};
        double from[3] = {p.x, p.y, p.z}, to[3] = {q.x, q.y, q.z};
        if (bulge > 0) {
            AppendRb(list, DivideArc(centre, geom.radius, from, to, n, nullptr));
        } else {
            AppendRb(list, reverse_buf(DivideArc(centre, geom.radius, to, from, n, nullptr)));
        }
    }
    return list;
}

} // namespace

resbuf* DividePLine(ads_name entity, int n) {
    const AcDbObjectId id = IdOf(entity);
    if (id.isNull()) return nullptr;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return nullptr;
    return DividePLineOf(curve.object(), n);
}

resbuf* GetDivideEntPt(ads_name entity, int n) {
    const AcDbObjectId id = IdOf(entity);
    if (id.isNull()) return nullptr;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return nullptr;
    return GetDivideEntPt(ent.object(), n);
}

// Chooses the division by entity type. A line gives its two ends whatever n is. A circle gives
// null here, although DivideArcOf could divide one.
resbuf* GetDivideEntPt(const AcDbEntity* ent, int n) {
    if (ent == nullptr) return nullptr;
    if (const AcDbLine* line = AcDbLine::cast(ent)) {
        resbuf* list = PointItem(RTPOINT, line->startPoint());
        list->rbnext = PointItem(RTPOINT, line->endPoint());
        return list;
    }
    if (AcDbPolyline::cast(ent) || AcDb2dPolyline::cast(ent)) return DividePLineOf(ent, n);
    if (AcDbArc::cast(ent)) return DivideArcOf(ent, n);
    return nullptr;
}

namespace CurvePub {

// Each point is compared with everything already in `points`, including what the caller put there.
// On a nearly straight arc 1.2 long with its start already gathered, n = 4 offers points at about
// 0.3, 0.6 and 0.9, and only 0.6 is kept. The return value is n - 1, the number offered, not the
// number appended.
int DivideArc(const AcGeCircArc2d& arc, AcGePoint3dArray& points, int n) {
    return ArcInterior(arc, n, [&](const AcGePoint3d& p) {
        if (PointPub::FindPointAtPointArray(points, p, kSamePointDist) < 0) points.append(p);
    });
}

// Appends to `points` without clearing it and returns how many were added, or -1 for an entity
// that cannot be opened or is not a polyline, line or arc.
int GetVertex(const AcDbObjectId& entity, AcGePoint3dArray& points) {
    AcDbObjectPointer<AcDbEntity> ent(entity, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return -1;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent.object())) {
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            points.append(p);
        }
        return static_cast<int>(pl->numVerts());
    }
    if (AcDbLine::cast(ent.object()) || AcDbArc::cast(ent.object())) {
        const AcDbCurve* curve = AcDbCurve::cast(ent.object());
        AcGePoint3d s, e;
        // Both ends are read before either is appended, so a failure leaves the array as it was.
        if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return -1;
        points.append(s);
        points.append(e);
        return 2;
    }
    return -1;
}

// Divides by length along the curve, not by parameter, so the parts are equally long even where
// the parameter runs unevenly. With distances 10 and 50 and n = 4 the interior points lie at 20,
// 30 and 40, five points in all. With n of 1 or less only the two ends are added.
Acad::ErrorStatus DivideCurveEnt(const AcDbCurve* curve, double firstParam, double secondParam,
                                 AcGePoint3dArray& points, int n) {
    if (curve == nullptr) return Acad::eNullHandle;
    // The points run in the direction of rising parameter, whichever way round the caller gave the
    // limits.
    if (secondParam < firstParam) std::swap(firstParam, secondParam);
    AcGePoint3d p1, p2;
    double d1 = 0, d2 = 0;
    Acad::ErrorStatus es;
    // All four queries come before the first append, so an error status means `points` is
    // unchanged.
    if ((es = curve->getPointAtParam(firstParam, p1)) != Acad::eOk ||
        (es = curve->getPointAtParam(secondParam, p2)) != Acad::eOk ||
        (es = curve->getDistAtParam(firstParam, d1)) != Acad::eOk ||
        (es = curve->getDistAtParam(secondParam, d2)) != Acad::eOk)
        return es;
    points.append(p1);
    for (int i = 1; i < n; ++i) {
        AcGePoint3d p;
        // An interior point that cannot be evaluated is left out and the status stays eOk, so
        // there can be fewer than n + 1 points.
        if (curve->getPointAtDist(d1 + i * (d2 - d1) / n, p) == Acad::eOk) points.append(p);
    }
    points.append(p2);
    return Acad::eOk;
}

Acad::ErrorStatus DivideCurveEnt(const AcDbCurve* curve, AcGePoint3dArray& points, int n) {
    if (curve == nullptr) return Acad::eNullHandle;
    double s = 0, e = 0;
    Acad::ErrorStatus es;
    if ((es = curve->getStartParam(s)) != Acad::eOk || (es = curve->getEndParam(e)) != Acad::eOk) return es;
    return DivideCurveEnt(curve, s, e, points, n);
}

// Polylines keep their vertices and only their arcs are divided by n; lines give their ends; other
// curves are divided as a whole. Only the polyline branch drops near duplicates, so a last vertex
// lying on the first is not repeated.
Acad::ErrorStatus GetCurveFitPoints(const AcDbCurve* curve, AcGePoint3dArray& points, int n) {
    if (curve == nullptr) return Acad::eNullHandle;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(curve)) {
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            if (PointPub::FindPointAtPointArray(points, p, kSamePointDist) < 0) points.append(p);
            // The vertex goes in before the interior of the arc that starts there, which keeps the
            // points in order along the polyline.
            if (pl->segType(i) == AcDbPolyline::kArc) {
                AcGeCircArc2d arc;
                if (pl->getArcSegAt(i, arc) == Acad::eOk) CurvePub::DivideArc(arc, points, n);
            }
        }
        return Acad::eOk;
    }
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        points.append(line->startPoint());
        points.append(line->endPoint());
        return Acad::eOk;
    }
    return DivideCurveEnt(curve, points, n);
}

// Tells into how many parts of about `segmentLength` the curve divides. A length of 97 with parts
// of 10 gives 9.7 and so 10; a length of 4 gives 0. Zero also stands for a null curve, a failed
// query or a part length that is not positive, so test it before dividing by it.
int GetCurveSegNum(const AcDbCurve* curve, double segmentLength) {
    // Written as a negated comparison so that NaN is refused too.
    if (curve == nullptr || !(segmentLength > 0)) return 0;
    double end = 0, length = 0;
    if (curve->getEndParam(end) != Acad::eOk || curve->getDistAtParam(end, length) != Acad::eOk) return 0;
    // Rounded as the number is shown without decimals.
    double shown = 0;
    KV::ReadPlainNumber(KV::FloatToStr(length / segmentLength, 0), shown);
    return static_cast<long>(shown);
}

// Measures along the curve, in either order of the points; both must lie on it or the parameter
// query fails. On a closed curve of length 100, points at 5 and 95 give 90, not the 10 across the
// start. `distance` is set only on success.
Acad::ErrorStatus GetDist(const AcDbCurve* curve, const AcGePoint3d& first, const AcGePoint3d& second,
                          double& distance) {
    if (curve == nullptr) return Acad::eNullHandle;
    double t1 = 0, t2 = 0, d1 = 0, d2 = 0;
    Acad::ErrorStatus es;
    if ((es = curve->getParamAtPoint(first, t1)) != Acad::eOk ||
        (es = curve->getParamAtPoint(second, t2)) != Acad::eOk ||
        (es = curve->getDistAtParam(t1, d1)) != Acad::eOk ||
        (es = curve->getDistAtParam(t2, d2)) != Acad::eOk)
        return es;
    distance = std::fabs(d2 - d1);
    return Acad::eOk;
}

// Returns the index of the first segment that holds the point within `tol`, or -1. A point on a
// vertex shared by segments 2 and 3 therefore gives 2.
int GetSegAtPoint(const AcDbObjectId& polyline, const AcGePoint3d& point, const AcGeTol& tol) {
    AcDbObjectPointer<AcDbPolyline> pl(polyline, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) return -1;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        const AcDbPolyline::SegType type = pl->segType(i);
        if (type == AcDbPolyline::kLine) {
            AcGeLineSeg3d seg;
            if (pl->getLineSegAt(i, seg) == Acad::eOk && seg.isOn(point, tol)) return static_cast<int>(i);
        } else if (type == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            if (pl->getArcSegAt(i, arc) == Acad::eOk && arc.isOn(point, tol)) return static_cast<int>(i);
        }
    }
    return -1;
}

bool GetVertexAtPoint(const AcDbObjectId& polyline, const AcGePoint3d& point, AcGePoint3d& vertex,
                      double limit) {
    AcGePoint3dArray vertices;
    {
        // The inner block closes the polyline as soon as its vertices are copied; the search works
        // on the copy.
        AcDbObjectPointer<AcDbPolyline> pl(polyline, AcDb::kForRead);
        if (pl.openStatus() != Acad::eOk) return false;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            vertices.append(p);
        }
    }
    if (vertices.isEmpty()) return false;
    // The nearest vertex; of equally near ones the earliest.
    int best = 0;
    for (int i = 1; i < vertices.length(); ++i)
        if (vertices[i].distanceTo(point) < vertices[best].distanceTo(point)) best = i;
    const double d = vertices[best].distanceTo(point);
    // The limit is strict and a negative one means no limit. A vertex 2 away fails with limit 2
    // and passes with limit -1; limit 0 refuses even an exact hit. `vertex` is untouched when this
    // returns false.
    if (!(d < limit || limit < 0)) return false;
    vertex = vertices[best];
    return true;
}

// Finds crossings that the curves reach or miss by less than `tolerance`. Both are extended to get
// the candidates, then each candidate is measured against the unextended curves. With tolerance
// 0.1, a line ending 0.05 short of the other still counts, one ending 2 short does not. Returns
// the number appended, 0 also on failure.
int intersectWith(const AcDbCurve* first, const AcDbCurve* second, AcGePoint3dArray& points,
                  double tolerance) {
    if (first == nullptr || second == nullptr) return 0;
    AcGePoint3dArray hits;
    if (first->intersectWith(second, AcDb::kExtendBoth, hits) != Acad::eOk) return 0;
    int added = 0;
    for (int i = 0; i < hits.length(); ++i) {
        AcGePoint3d on1, on2;
        if (first->getClosestPointTo(hits[i], on1, false) != Acad::eOk ||
            second->getClosestPointTo(hits[i], on2, false) != Acad::eOk)
            continue;
        if (hits[i].distanceTo(on1) < tolerance && hits[i].distanceTo(on2) < tolerance) {
            points.append(hits[i]);
            ++added;
        }
    }
    return added;
}

// Finds i so that `point` lies between points[i] and points[i + 1] by parameter; the points must
// be in rising parameter order. With parameters 0, 10 and 20, a point at 10 gives 0, the earlier
// interval. One at 25 gives 2 on an open curve and -1 on a closed one. A failed query also gives
// -1.
int FindCurvePoints(const AcDbCurve* curve, const AcGePoint3dArray& points, const AcGePoint3d& point) {
    if (curve == nullptr) return -1;
    const int m = points.length();
    double p = 0;
    if (curve->getParamAtPoint(point, p) != Acad::eOk) return -1;
    DebugPrintf(L"\nParam:%.3f,%d", p, m);
    // Stands when no interval matches, that is for a point beyond the last one; with no points at
    // all it is already -1.
    int result = m - 1;
    for (int i = 0; i < m; ++i) {
        double pi = 0, pn = 0;
        if (curve->getParamAtPoint(points[i], pi) != Acad::eOk ||
            curve->getParamAtPoint(points[(i + 1) % m], pn) != Acad::eOk)
            return -1;
        DebugPrintf(L"\nindex:%d,StartParam:%.3f,NextParam:%.3f", i, pi, pn);
        // A point before the first one belongs to no interval, so the search ends at once.
        if (i == 0 && pi > p) {
            result = -1;
            break;
        }
        if (pi <= p && p <= pn) {
            result = i;
            break;
        }
    }
    if (curve->isClosed() && result == m - 1) result = -1;
    return result;
}

// Builds the hull in plan, counter-clockwise. The square (0,0), (2,0), (2,2), (0,2) with an extra
// (1,0) gives (2,0), (2,2), (0,2), (0,0). Fewer than three points leave `hull` untouched; points
// all on one line give just the two extremes.
void ConvHull(const AcGePoint3dArray& points, AcGePoint3dArray& hull) {
    if (points.length() < 3) return;
    // Monotone chain over the points sorted by x, then y; the turns are
    // decided exactly, so collinear points drop out at any magnitude.
    std::vector<AcGePoint3d> sorted(points.asArrayPtr(), points.asArrayPtr() + points.length());
    std::sort(sorted.begin(), sorted.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Relies on the sort, since std::unique only compares neighbours. Points that differ only in z
    // count as one.
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(),
                    [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x == b.x && a.y == b.y; }),
        sorted.end());
    auto turnsLeft = [](const AcGePoint3d& o, const AcGePoint3d& a, const AcGePoint3d& b) {
        return ge::orient2d(&o.x, &a.x, &b.x) > 0;
    };
    std::vector<AcGePoint3d> chain;
    for (const AcGePoint3d& p : sorted) { // the lower side, left to right
        while (chain.size() >= 2 && !turnsLeft(chain[chain.size() - 2], chain.back(), p))
            chain.pop_back();
        chain.push_back(p);
    }
    // The rightmost point ends the lower side and starts the upper one; this bound stops the
    // second pass from popping it or anything before it.
    const size_t lower = chain.size() + 1;
    // Starts at the second last point, because the last is already on the chain. Testing before
    // the decrement keeps the unsigned index from wrapping past zero.
    for (size_t k = sorted.size() - 1; k-- > 0;) { // the upper side, back
        while (chain.size() >= lower && !turnsLeft(chain[chain.size() - 2], chain.back(), sorted[k]))
            chain.pop_back();
        chain.push_back(sorted[k]);
    }
    if (chain.size() > 1) chain.pop_back(); // the first point again
    // The pivot first: lowest y, of those the largest x.
    size_t pivot = 0;
    for (size_t i = 1; i < chain.size(); ++i)
        if (chain[i].y < chain[pivot].y || (chain[i].y == chain[pivot].y && chain[i].x > chain[pivot].x))
            pivot = i;
    // Cleared only now, when the input has been copied, so the same array may serve as input and
    // result.
    hull.setLogicalLength(0);
    for (size_t i = 0; i < chain.size(); ++i)
        hull.append(chain[(pivot + i) % chain.size()]);
}

// Gives a direction, not a unit vector: for a line the whole vector from start to end, whatever
// `point` is, and otherwise the first derivative at the place GetPtOnCurve finds. `tangent` is
// written only when the result is true.
bool GetTang(ads_name entity, AcGePoint3d point, AcGeVector3d& tangent) {
    if (ads_name_nil(entity)) return false;
    const AcDbObjectId id = IdOf(entity);
    if (id.isNull()) return false;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    if (const AcDbLine* line = AcDbLine::cast(curve.object())) {
        tangent = line->endPoint() - line->startPoint();
        return true;
    }
    // GetPtOnCurve works from the id, so the curve is closed before that call and opened again for
    // the derivative.
    curve.close();
    AcGePoint3d on;
    if (!GetPtOnCurve(id, point, on, 0)) return false;
    if (curve.open(id, AcDb::kForRead) != Acad::eOk) return false;
    AcGeVector3d d;
    // Evaluated at `on`, not at `point`, because the derivative needs a point lying on the curve.
    if (curve->getFirstDeriv(on, d) != Acad::eOk) return false;
    tangent = d;
    return true;
}

} // namespace CurvePub
