/*
 * Joins the edges of two roads at their facing ends. RoadConnect gathers the left and right edges
 * of both roads, requires the same layout, picks one connector from the types of the two given
 * entities and runs it on the edges pair by pair within one edit group. A connector opens its two
 * edges, works out where they meet and moves their joint ends there. Its flags are read in
 * opposite senses: true means the end point for the first entity but the start point for the
 * second, hence the !o2 in the connectors.
 */
#include "roadcore/model/roadjoin.h"

#include "editgroup.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/model/edgesel.h"

#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector2d.h"

#include <cmath>

namespace RoadPub {

namespace {

// Edge distances are measured from survey coordinates: their rounding.
constexpr double kLayoutSlack = 1e-6;
// A crossing first in the host's order is taken unless the other is nearer
// by more than this.
constexpr double kNearerTol = 0.0001;

const AcGeTol kMeet(kMeetTol, kMeetTol);

// The null test comes first, so that a missing name is refused before it is looked up.
bool JoinIdOf(const ads_name name, AcDbObjectId& id) {
    return name != nullptr && acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

// The joint end of a line edge and its other end.
struct LineJoint {
    bool atEnd = false;
    AcGePoint2d joint, other;
};
LineJoint JointOf(const AcDbLine& line, bool atEnd) {
    LineJoint j;
    j.atEnd = atEnd;
    j.joint = ge::to2d(atEnd ? line.endPoint() : line.startPoint());
    j.other = ge::to2d(atEnd ? line.startPoint() : line.endPoint());
    return j;
}
void MoveJoint(AcDbLine& line, const LineJoint& j, const AcGePoint2d& to) {
    if (j.atEnd)
        line.setEndPoint(ge::to3d(to));
    else
        line.setStartPoint(ge::to3d(to));
}

// The joint vertex of a polyline edge and the other vertex of its joint
// segment.
struct PlineJoint {
    bool atEnd = false;
    unsigned joint = 0, other = 0;
    AcGePoint2d jointPt, otherPt;
};
// With 5 vertices the joint at the end is vertex 4 and the other is 3; at the start they are 0 and
// 1. Fewer than two vertices leave no joint segment. Callers extend the straight line through
// these two points, whatever the segment's bulge.
bool JointOf(const AcDbPolyline& pl, bool atEnd, PlineJoint& j) {
    const unsigned n = pl.numVerts();
    if (n < 2) return false;
    j.atEnd = atEnd;
    j.joint = atEnd ? n - 1 : 0;
    j.other = atEnd ? n - 2 : 1;
    return pl.getPointAt(j.joint, j.jointPt) == Acad::eOk && pl.getPointAt(j.other, j.otherPt) == Acad::eOk;
}

// Where the ray from `from` through `through` meets the circle: of two, the
// one nearer `near` (the first unless the second is nearer by more than
// `margin`). False when it misses.
bool RayCircle(const AcGePoint2d& from, const AcGePoint2d& through, const AcGePoint2d& centre, double radius,
               const AcGePoint2d& near, double margin, AcGePoint2d& at) {
    // The direction is not normalised, so t is 0 at `from` and 1 at `through`, and a negative t
    // lies behind the ray. From (0,0) through (10,0), a circle of radius 5 about (20,0) is met at
    // t = 1.5 and 2.5; with `near` at (10,0) the result is (15,0).
    const AcGeVector2d d = through - from;
    double t[2];
    const int n = ge::intersectLineCircle(from, d, centre, radius, kMeet, t);
    int found = 0;
    AcGePoint2d hits[2];
    for (int i = 0; i < n; ++i)
        if (t[i] >= -ge::kParamTol) hits[found++] = from + d * t[i];
    if (found == 0) return false;
    at = hits[0];
    if (found == 2 && hits[1].distanceTo(near) < hits[0].distanceTo(near) - margin) at = hits[1];
    return true;
}

// Where the rays from a0 through a1 and from b0 through b1 cross.
bool RaysCross(const AcGePoint2d& a0, const AcGePoint2d& a1, const AcGePoint2d& b0, const AcGePoint2d& b1,
               AcGePoint2d& at) {
    double t = 0, u = 0;
    if (!ge::intersectLines(a0, a1 - a0, b0, b1 - b0, kMeet, t, u)) return false;
    // Both parameters must not be negative, but they have no upper limit: a crossing beyond the
    // joint extends an edge and one before it shortens the edge.
    if (t < -ge::kParamTol || u < -ge::kParamTol) return false;
    at = a0 + (a1 - a0) * t;
    return true;
}

double AngleFrom(const AcGePoint3d& centre, const AcGePoint2d& p) {
    return ge::angleOf(p.x - centre.x, p.y - centre.y);
}

// Sets the arc's joint angle: its end angle when the joint is its end.
void SetJointAngle(AcDbArc& arc, bool atEnd, double angle) {
    if (atEnd)
        arc.setEndAngle(angle);
    else
        arc.setStartAngle(angle);
}

AcGePoint2d ArcEnd(const AcDbArc& arc, bool atEnd) {
    AcGePoint3d p;
    if (atEnd)
        arc.getEndPoint(p);
    else
        arc.getStartPoint(p);
    return ge::to2d(p);
}

// A polyline's parameter is the vertex number at its vertices, so this is the length from the
// start to vertex i.
double VertexDist(const AcDbPolyline& pl, unsigned i) {
    double d = 0;
    pl.getDistAtParam(static_cast<double>(i), d);
    return d;
}

// The bulge of the part of segment i (from vertex i) that covers the
// fraction of its length.
double PartBulge(const AcDbPolyline& pl, unsigned i, double fraction) {
    // The bulge is the tangent of a quarter of the sweep and so does not shrink in proportion; the
    // sweep does. Half of a semicircle (bulge 1, sweep 180 degrees) sweeps 90 degrees and has a
    // bulge of about 0.414, not 0.5. A straight segment stays at 0.
    double bulge = 0;
    pl.getBulgeAt(i, bulge);
    return ge::sweepBulge(ge::bulgeSweep(bulge) * fraction);
}

// Cuts the polyline where it crosses at `c` (distance d along it): at its
// joint end the vertices at or beyond d go and c becomes the joint vertex.
void TrimAt(AcDbPolyline& pl, bool atEnd, const AcGePoint2d& c, double d) {
    const unsigned n = pl.numVerts();
    if (atEnd) {
        // Finds the last vertex before the cut. With vertices at 0, 10, 20 and 30 and d = 24,
        // `last` becomes 2, and the segment from 20 to 30 keeps 0.4 of its sweep.
        unsigned last = n - 1;
        while (last > 0 && VertexDist(pl, last) >= d)
            --last;
        // Segment `last` now ends at c: part of its length.
        const double from = VertexDist(pl, last), to = VertexDist(pl, last + 1);
        const double bulge = to > from ? PartBulge(pl, last, (d - from) / (to - from)) : 0;
        // The distances and the bulge above had to be read first, as removing vertices changes
        // them. Going down from the top keeps the remaining indices valid.
        for (unsigned i = n - 1; i > last; --i)
            pl.removeVertexAt(i);
        pl.setBulgeAt(last, bulge);
        pl.addVertexAt(last + 1, c, 0);
        return;
    }
    // Finds the first vertex beyond the cut. With vertices at 0, 10, 20 and 30 and d = 14, `first`
    // is 2; vertices 0 and 1 go, and the part from 14 to 20 keeps 0.6 of its segment's sweep.
    unsigned first = 0;
    while (first < n && VertexDist(pl, first) <= d)
        ++first;
    // No segment contains the cut when d lies before the start or at or beyond the end, so nothing
    // is removed.
    if (first == 0 || first == n) return;
    const double from = VertexDist(pl, first - 1), to = VertexDist(pl, first);
    const double bulge = to > from ? PartBulge(pl, first - 1, (to - d) / (to - from)) : 0;
    // Index 0 is removed repeatedly because the remaining vertices move down each time.
    for (unsigned i = 0; i < first; ++i)
        pl.removeVertexAt(0);
    // A bulge belongs to the vertex where its segment starts, so the new joint vertex carries it
    // here; at the other end, vertex `last` does.
    pl.addVertexAt(0, c, bulge);
}

// The arc and polyline edges meeting, whichever comes first.
bool ArcWithPline(AcDbArc& arc, bool arcAtEnd, AcDbPolyline& pl, bool plAtEnd) {
    // Works in two ways. Where the edges do not yet cross, the joint vertex moves to the point
    // where its segment's line meets the arc's circle. Where they do cross, the polyline is cut at
    // the crossing. In both cases the arc's joint end is then turned to that same point.
    PlineJoint pj;
    if (!JointOf(pl, plAtEnd, pj)) return false;
    const AcGePoint3d centre = arc.center();
    AcGePoint2d x;
    // If the line misses the circle, the arc's own joint end is the meeting point, so the polyline
    // alone has to move.
    if (!RayCircle(pj.otherPt, pj.jointPt, ge::to2d(centre), arc.radius(), pj.jointPt, 0, x))
        x = ArcEnd(arc, arcAtEnd);
    AcGePoint3dArray crossings;
    arc.intersectWith(&pl, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
    if (crossings.isEmpty()) {
        pl.setPointAt(pj.joint, x);
        SetJointAngle(arc, arcAtEnd, AngleFrom(centre, x));
        return true;
    }
    AcGePoint3d c = crossings[0];
    AcGePoint3d onPl;
    double d = 0;
    // The crossing is projected onto the polyline first, because getDistAtPoint needs a point on
    // the curve. A failure here returns before either entity has been changed.
    if (pl.getClosestPointTo(c, onPl) != Acad::eOk || pl.getDistAtPoint(onPl, d) != Acad::eOk) return false;
    TrimAt(pl, plAtEnd, ge::to2d(c), d);
    SetJointAngle(arc, arcAtEnd, AngleFrom(centre, ge::to2d(c)));
    return true;
}

using Connector = bool (*)(const ads_name, bool, const ads_name, bool);

// Gives LineConnectLine the signature the table needs. The flags are dropped because that function
// finds the joint ends from the crossing.
bool LineLine(const ads_name e1, bool, const ads_name e2, bool) {
    return LineConnectLine(e1, e2);
}

// Rows stand for the first entity and columns for the second, both in the order line, arc,
// polyline: ARC with LINE gives table[1][0], ArcConnectLine. Another type gives null, which
// RoadConnect refuses.
Connector ChooseConnector(const CString& first, const CString& second) {
    auto kind = [](const CString& type) {
        if (type.CompareNoCase(L"LINE") == 0) return 0;
        if (type.CompareNoCase(L"ARC") == 0) return 1;
        if (type.CompareNoCase(L"LWPOLYLINE") == 0) return 2;
        return -1;
    };
    static const Connector table[3][3] = {
        {LineLine, LineConnectArc, LineConnectPline},
        {ArcConnectLine, ArcConnectArc, ArcConnectPline},
        {PlineConnectLine, PlineConnectArc, PlineConnectPline},
    };
    const int a = kind(first), b = kind(second);
    return a < 0 || b < 0 ? nullptr : table[a][b];
}

// Pairs the edges by position, so both lists must be in the same order. A pair whose names cannot
// be had is skipped and the others go on; the connector's own result is not passed on.
void ConnectSide(Connector connect, const CArray<RoadEnt, RoadEnt&>& first, bool o1,
                 const CArray<RoadEnt, RoadEnt&>& second, bool o2) {
    for (INT_PTR i = 0; i < first.GetSize() && i < second.GetSize(); ++i) {
        ads_name e1, e2;
        if (acdbGetAdsName(e1, first[i].id) != Acad::eOk || acdbGetAdsName(e2, second[i].id) != Acad::eOk)
            continue;
        connect(e1, o1, e2, o2);
    }
}

} // namespace

// The checks that can refuse the join all come before the edit group is opened, so a false result
// means no edge was touched. True means that the connectors were run, not that every pair met.
bool RoadConnect(SptIdEpt a, SptIdEpt b) {
    ads_name na, nb;
    if (acdbGetAdsName(na, a.id) != Acad::eOk || acdbGetAdsName(nb, b.id) != Acad::eOk) return false;
    CString typeA, typeB;
    if (!KV::EntGetData(na, 0, typeA) || !KV::EntGetData(nb, 0, typeB)) return false;
    if (typeA.CompareNoCase(L"POLYLINE") == 0 || typeB.CompareNoCase(L"POLYLINE") == 0) return false;
    const Connector connect = ChooseConnector(typeA, typeB);
    if (connect == nullptr) return false;
    Road first, second;
    if (!first.GetRoadEnt(na, a.spt, a.ept, true) || !second.GetRoadEnt(nb, b.spt, b.ept, true)) return false;
    if (IsSameBkLx(first, second) != 1) return false;
    const bool o1 = a.Order_Pt(), o2 = b.Order_Pt();
    // Both sides are edited within one group, and Keep is called after the second side is
    // finished.
    roadmodel::EditGroup group;
    ConnectSide(connect, first.m_LRoadEnt, o1, second.m_LRoadEnt, o2);
    ConnectSide(connect, first.m_RRoadEnt, o1, second.m_RRoadEnt, o2);
    group.Keep();
    return true;
}

int IsSameBkLx(Road r1, Road r2) {
    // Compares edges index by index, so order counts as well as spacing. Two empty sides are the
    // same. The slack is added so that a difference of just kLayoutTol is not refused through
    // rounding.
    auto same = [](const CArray<RoadEnt, RoadEnt&>& x, const CArray<RoadEnt, RoadEnt&>& y) {
        if (x.GetSize() != y.GetSize()) return false;
        for (INT_PTR i = 0; i < x.GetSize(); ++i)
            if (std::fabs(x[i].dist - y[i].dist) > kLayoutTol + kLayoutSlack) return false;
        return true;
    };
    return same(r1.m_LRoadEnt, r2.m_LRoadEnt) && same(r1.m_RRoadEnt, r2.m_RRoadEnt) ? 1 : 0;
}

bool LineConnectLine(const ads_name e1, const ads_name e2) {
    // Parallel lines have no single crossing, so they are turned away before anything is opened.
    if (IsPX(e1, e2, kParallelTol) == 1) return false;
    AcDbObjectId id1, id2;
    // The same entity on both sides is refused, since it would have to be opened for writing
    // twice.
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2) || id1 == id2) return false;
    AcDbObjectPointer<AcDbLine> l1(id1, AcDb::kForWrite);
    AcDbObjectPointer<AcDbLine> l2(id2, AcDb::kForWrite);
    if (l1.openStatus() != Acad::eOk || l2.openStatus() != Acad::eOk) return false;
    const AcGePoint2d s1 = ge::to2d(l1->startPoint()), s2 = ge::to2d(l2->startPoint());
    const AcGeVector2d d1 = ge::to2d(l1->endPoint()) - s1, d2 = ge::to2d(l2->endPoint()) - s2;
    double t = 0, u = 0;
    if (!ge::intersectLines(s1, d1, s2, d2, ge::kCurveTol, t, u)) return false;
    // The parameter t runs from 0 at the line's start to 1 at its end and may lie outside that
    // range. For a line from 0 to 10, a crossing at 12 gives 1.2 and moves the end there; one at 3
    // gives 0.3 and moves the start, leaving 3 to 10.
    const AcGePoint2d x = s1 + d1 * t;
    // Each line's end nearer the crossing is its joint end.
    const LineJoint j1 = JointOf(*l1, t >= 0.5), j2 = JointOf(*l2, u >= 0.5);
    MoveJoint(*l1, j1, x);
    MoveJoint(*l2, j2, x);
    return true;
}

bool LineConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbArc> arc(id2, AcDb::kForWrite);
    if (arc.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbLine> line(id1, AcDb::kForWrite);
    if (line.openStatus() != Acad::eOk) return false;
    const LineJoint j = JointOf(*line, o1);
    AcGePoint2d x;
    // The line's direction decides the meeting point, and the arc follows on its own circle,
    // keeping its centre and radius. A miss returns before either is changed.
    if (!RayCircle(j.other, j.joint, ge::to2d(arc->center()), arc->radius(), j.joint, 0, x)) return false;
    SetJointAngle(*arc, !o2, AngleFrom(arc->center(), x));
    MoveJoint(*line, j, x);
    return true;
}

bool ArcConnectLine(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbArc> arc(id1, AcDb::kForWrite);
    if (arc.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbLine> line(id2, AcDb::kForWrite);
    if (line.openStatus() != Acad::eOk) return false;
    const LineJoint j = JointOf(*line, !o2);
    AcGePoint2d x;
    // As in LineConnectArc, but the second crossing has to be nearer by more than kNearerTol to be
    // preferred, so near ties go to the first.
    if (!RayCircle(j.other, j.joint, ge::to2d(arc->center()), arc->radius(), j.joint, kNearerTol, x))
        return false;
    SetJointAngle(*arc, o1, AngleFrom(arc->center(), x));
    MoveJoint(*line, j, x);
    return true;
}

bool ArcConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2) || id1 == id2) return false;
    AcDbObjectPointer<AcDbArc> a1(id1, AcDb::kForWrite);
    AcDbObjectPointer<AcDbArc> a2(id2, AcDb::kForWrite);
    if (a1.openStatus() != Acad::eOk || a2.openStatus() != Acad::eOk) return false;
    int meeting = 0;
    for (bool end1 : {false, true})
        for (bool end2 : {false, true})
            if (ArcEnd(*a1, end1).distanceTo(ArcEnd(*a2, end2)) <= kArcsMeetTol) ++meeting;
    // Exactly one pair of ends already touching means the arcs are joined, and they are left
    // alone. With no pair or several touching, the joint is worked out from the circles.
    if (meeting == 1) return true;
    AcGePoint2d hits[2];
    const int n = ge::intersectCircles(ge::to2d(a1->center()), a1->radius(), ge::to2d(a2->center()),
                                       a2->radius(), kMeet, hits);
    if (n == 0) return false;
    // Read before the angles are set, because it depends on the arc's present joint end. Of two
    // crossings, the one nearer to it is taken.
    const AcGePoint2d near = ArcEnd(*a1, o1);
    const AcGePoint2d x = n == 2 && hits[1].distanceTo(near) < hits[0].distanceTo(near) ? hits[1] : hits[0];
    SetJointAngle(*a1, o1, AngleFrom(a1->center(), x));
    SetJointAngle(*a2, !o2, AngleFrom(a2->center(), x));
    return true;
}

bool LineConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbPolyline> pl(id2, AcDb::kForWrite);
    AcDbObjectPointer<AcDbLine> line(id1, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk || line.openStatus() != Acad::eOk) return false;
    PlineJoint pj;
    if (!JointOf(*pl, !o2, pj)) return false;
    const LineJoint j = JointOf(*line, o1);
    AcGePoint2d x;
    if (!RaysCross(j.other, j.joint, pj.otherPt, pj.jointPt, x)) return false;
    // The polyline may hardly move here: the crossing must lie within kMeetTol of its joint
    // vertex, so in effect the line is brought to the polyline. PlineConnectLine has no such
    // limit.
    if (x.distanceTo(pj.jointPt) > kMeetTol) return false;
    pl->setPointAt(pj.joint, x);
    MoveJoint(*line, j, x);
    return true;
}

bool PlineConnectLine(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbPolyline> pl(id1, AcDb::kForWrite);
    AcDbObjectPointer<AcDbLine> line(id2, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk || line.openStatus() != Acad::eOk) return false;
    PlineJoint pj;
    if (!JointOf(*pl, o1, pj)) return false;
    const LineJoint j = JointOf(*line, !o2);
    AcGePoint2d x;
    // Either edge may be lengthened or shortened to reach the crossing, provided it does not lie
    // behind the far point of its joint segment.
    if (!RaysCross(pj.otherPt, pj.jointPt, j.other, j.joint, x)) return false;
    pl->setPointAt(pj.joint, x);
    MoveJoint(*line, j, x);
    return true;
}

bool ArcConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbArc> arc(id1, AcDb::kForWrite);
    if (arc.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbPolyline> pl(id2, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk) return false;
    return ArcWithPline(*arc, o1, *pl, !o2);
}

bool PlineConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2)) return false;
    AcDbObjectPointer<AcDbArc> arc(id2, AcDb::kForWrite);
    if (arc.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbPolyline> pl(id1, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk) {
        acutPrintf(L"\n打开实体错误!");
        return false;
    }
    // The arc is the second entity here, so its flag is the inverted one and the polyline's is
    // used as given, the reverse of ArcConnectPline.
    return ArcWithPline(*arc, !o2, *pl, o1);
}

// The first polyline stays as it is and lends its joint point; the joint vertex of the second is
// moved onto it. No crossing is computed, so the direction of the second one's joint segment can
// change.
bool PlineConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2) {
    AcDbObjectId id1, id2;
    if (!JoinIdOf(e1, id1) || !JoinIdOf(e2, id2) || id1 == id2) return false;
    AcDbObjectPointer<AcDbCurve> first(id1, AcDb::kForRead);
    if (first.openStatus() != Acad::eOk) return false;
    AcGePoint3d joint;
    if ((o1 ? first->getEndPoint(joint) : first->getStartPoint(joint)) != Acad::eOk) return false;
    first.close();
    AcDbObjectPointer<AcDbPolyline> pl(id2, AcDb::kForWrite);
    PlineJoint pj;
    if (pl.openStatus() != Acad::eOk || !JointOf(*pl, !o2, pj)) return false;
    pl->setPointAt(pj.joint, ge::to2d(joint));
    return true;
}

// Tells by 1 or 0 whether the straight lines between the curves' ends are parallel; opposite
// directions count as parallel. Arcs and polylines are judged by these chords too. A closed curve
// has a chord of no length and gives 0, as does one that cannot be measured.
int IsPX(const ads_name e1, const ads_name e2, double tol) {
    AcGePoint3d s1, en1, m1, s2, en2, m2;
    ads_name a = {e1[0], e1[1]}, b = {e2[0], e2[1]};
    if (!CurvePub::GetCurvePt(a, s1, en1, m1) || !CurvePub::GetCurvePt(b, s2, en2, m2)) return 0;
    const AcGeVector3d v1 = en1 - s1, v2 = en2 - s2;
    const AcGeTol t(tol, tol);
    if (v1.isZeroLength(t) || v2.isZeroLength(t)) return 0;
    return v1.isParallelTo(v2, t) ? 1 : 0;
}

// The same test for two pairs of points, seen in plan: the z values are ignored.
int IsPX(const ads_point p1, const ads_point p2, const ads_point p3, const ads_point p4, AcGeTol tol) {
    const AcGeVector2d v1(p2[0] - p1[0], p2[1] - p1[1]), v2(p4[0] - p3[0], p4[1] - p3[1]);
    if (v1.isZeroLength(tol) || v2.isZeroLength(tol)) return 0;
    return v1.isParallelTo(v2, tol) ? 1 : 0;
}

} // namespace RoadPub
