/*
 * Moves one end of a road's centre line to a boundary and brings the road's edges along, and joins
 * two entities with a fillet arc. JZ_Road_Ent chooses and moves the end, then searches for edges
 * from where that end used to be, so the search relies on the centre line having moved already;
 * LengthenLine and LengthenArc do only the edge part and need the same. Edges are gathered first
 * and changed afterwards, by a shift for lines and a change of angle for arcs. LineArcDj stands
 * apart and works through the editor's fillet command and FILLETRAD.
 */
#include "roadcore/model/roadends.h"

#include "editgroup.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadmarks.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <utility>

namespace RoadPub {

namespace {

constexpr const wchar_t* kDirectionApp = L"RAVOV";
constexpr const wchar_t* kStakeDefApps = L"DOZI_*";
// The edge search starts this many shifts back from the moved end.
constexpr double kSearchBack = 1.01;
// And this far (radians) inside the arc's old start or end.
constexpr double kSearchInsideArc = 0.01;

AcGeTol PointTol(double tol) {
    return AcGeTol(tol, tol);
}

double Dist(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b);
}

// The distance from the point to the boundary's point nearest it; false when
// the boundary does not read as a curve.
bool DistToBoundary(const ads_name boundary, const AcGePoint3d& p, double& dist) {
    ads_name b;
    DL::copyEname(b, boundary);
    AcGePoint3d on;
    if (!CurvePub::GetPtOnCurve(b, p, on, 0)) return false;
    dist = Dist(p, on);
    return true;
}

// Which end moves: 1 the end, 0 the start, -1 neither.
int ChooseEnd(double dPick, double dS, double dE) {
    // An end moves only if it is nearer the boundary than the pick; if both are, the nearer one
    // goes, and the start on a tie. For dPick 10, dS 4 with dE 3 gives 1, dS 4 with dE 40 gives 0,
    // and dS 12 with dE 40 gives -1.
    if (dPick > dS) return (dPick > dE && dS > dE) ? 1 : 0;
    return dPick > dE ? 1 : -1;
}

// The edges across the centre line at the search point.
bool EdgesAt(const ads_name centre, const AcGePoint3d& search, Road& road) {
    AcGePoint3d s, e, m;
    ads_name c;
    DL::copyEname(c, centre);
    if (!CurvePub::GetCurvePt(c, s, e, m)) return false;
    return road.GetRoadEnt(c, s, e, search, true, -1, -1);
}

template <class Fn> bool ForEachEdge(const Road& road, Fn fn) {
    for (const auto* list : {&road.m_LRoadEnt, &road.m_RRoadEnt})
        for (int i = 0; i < list->GetSize(); ++i)
            if (!fn(list->GetAt(i).id)) return false;
    return true;
}

// The road's straight edges across the centre line near the end to move;
// false when none is found or one is no line. Nothing is changed.
bool FindLineEdges(const ads_name centre, bool atStart, const AcGeVector3d& shift, AcDbObjectIdArray& edges) {
    AcGePoint3d s, e, m;
    ads_name c;
    DL::copyEname(c, centre);
    if (!CurvePub::GetCurvePt(c, s, e, m)) return false;
    // The centre line must already hold its new end. For an end taken from x = 100 out to 110 the
    // shift is 10 and the search runs at 110 - 10.1 = 99.9, just inside the old end, which the
    // edges still reach.
    const AcGePoint3d search = (atStart ? s : e) - shift * kSearchBack;
    Road road;
    if (!EdgesAt(centre, search, road)) return false;
    return ForEachEdge(road, [&](AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return false;
        edges.append(id);
        return true;
    });
}

void ShiftLineEdges(const AcDbObjectIdArray& edges, bool atStart, const AcGeVector3d& shift) {
    for (int i = 0; i < edges.length(); ++i) {
        AcDbObjectPointer<AcDbLine> line(edges[i], AcDb::kForWrite);
        if (line.openStatus() != Acad::eOk) continue;
        if (atStart)
            line->setStartPoint(line->startPoint() + shift);
        else
            line->setEndPoint(line->endPoint() + shift);
    }
}

// The road's curved edges across the arc centre line near the end to turn
// (edges that are no arcs left out); false when the centre line is no arc
// or no edge is found.
bool FindArcEdges(const ads_name centre, bool atStart, double change, AcDbObjectIdArray& arcs) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, centre) != Acad::eOk) return false;
    AcGePoint3d search;
    {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return false;
        // Just inside the old end: the edges still end there (a search
        // outside the old start found none when the start was extended).
        const double angle = atStart ? arc->startAngle() - change + kSearchInsideArc
                                     : arc->endAngle() - change - kSearchInsideArc;
        // The angle above is worked back from the turned end. A start turned from 1.0 to 0.8 has
        // change -0.2 and is searched at 0.8 + 0.2 + 0.01 = 1.01; an end turned from 2.0 to 2.3 is
        // searched at 1.99.
        const AcGePoint3d c = arc->center();
        search =
            AcGePoint3d(c.x + arc->radius() * std::cos(angle), c.y + arc->radius() * std::sin(angle), c.z);
    }
    Road road;
    if (!EdgesAt(centre, search, road)) return false;
    return ForEachEdge(road, [&](AcDbObjectId edge) {
        AcDbObjectPointer<AcDbArc> arc(edge, AcDb::kForRead);
        if (arc.openStatus() == Acad::eOk) arcs.append(edge);
        return true;
    });
}

// The edges get the centre line's change of angle, not a length: on concentric arcs the same turn
// brings each end to the same radial line, whatever the radius.
void TurnArcEdges(const AcDbObjectIdArray& arcs, bool atStart, double change) {
    for (int i = 0; i < arcs.length(); ++i) {
        AcDbObjectPointer<AcDbArc> arc(arcs[i], AcDb::kForWrite);
        if (arc.openStatus() != Acad::eOk) continue;
        if (atStart)
            arc->setStartAngle(arc->startAngle() + change);
        else
            arc->setEndAngle(arc->endAngle() + change);
    }
}

void WriteDirectionPoint(const ads_name centre, const AcGePoint3d& start, double angle) {
    const double from[3] = {start.x, start.y, start.z};
    double to[3];
    acutPolar(from, angle, kDirectionPointDist, to);
    OxData(centre).SetxData(kDirectionApp, 1011, to);
}

} // namespace

// The caller has moved the centre line by shift before this call. The search comes before the
// group, so a road with an edge that is no line is refused with no edge touched and no group
// opened.
bool LengthenLine(const ads_name centre, bool atStart, AcGeVector3d shift) {
    AcDbObjectIdArray edges;
    if (!FindLineEdges(centre, atStart, shift, edges)) return false;
    roadmodel::EditGroup group;
    ShiftLineEdges(edges, atStart, shift);
    return group.Commit();
}

bool LengthenArc(const ads_name centre, bool atStart, double change) {
    AcDbObjectIdArray arcs;
    if (!FindArcEdges(centre, atStart, change, arcs)) return false;
    roadmodel::EditGroup group;
    TurnArcEdges(arcs, atStart, change);
    return group.Commit();
}

bool JZ_Road_Ent(const ads_name centre, const ads_name boundary, AcGePoint3d pick, double fallback) {
    ads_name c, b;
    DL::copyEname(c, centre);
    DL::copyEname(b, boundary);
    AcGePoint3dArray crossings;
    if (!GetInsectPt(c, b, crossings, AcDb::kExtendThis)) return false;
    // No crossing, or more than two, is refused. Of two, the one nearer the pick is used, the
    // second on a tie.
    if (crossings.length() != 1 && crossings.length() != 2) return false;
    AcGePoint3d x = crossings[0];
    if (crossings.length() == 2 && Dist(crossings[1], pick) <= Dist(crossings[0], pick)) x = crossings[1];

    double dPick = 0;
    if (!DistToBoundary(boundary, pick, dPick)) return false;
    // A pick on the boundary has a distance near 0, which an end could hardly undercut, so
    // ChooseEnd would answer -1. The caller's fallback then stands in as the distance.
    if (dPick < kPickOnBoundary) dPick = fallback;

    CString type;
    if (!KV::EntGetData(c, 0, type)) return false;

    // A centre line without a stake definition keeps its direction point.
    bool keepDirection = false;
    double direction = 0;
    if (!DL::IsHaveApp(c, kStakeDefApps)) {
        double point[3];
        if (KV::EntGetData(c, 1011, point, kDirectionApp)) {
            AcGePoint3d s, e, m;
            if (CurvePub::GetCurvePt(c, s, e, m)) {
                // The angle is taken now, while the start is still the old one: the stored point
                // has meaning only as seen from the start, and the start may be the end that
                // moves.
                const double from[3] = {s.x, s.y, s.z};
                direction = acutAngle(from, point);
                keepDirection = true;
            }
        }
    }

    AcDbObjectId id;
    if (acdbGetObjectId(id, c) != Acad::eOk) return false;
    if (type.CompareNoCase(L"Line") == 0) {
        AcGePoint3d p, q;
        {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk) return false;
            p = line->startPoint();
            q = line->endPoint();
        }
        double dS = 0, dE = 0;
        if (!DistToBoundary(boundary, p, dS) || !DistToBoundary(boundary, q, dE)) return false;
        const int end = ChooseEnd(dPick, dS, dE);
        if (end < 0) return false;
        const bool atStart = end == 0;
        const AcGeVector3d shift = x - (atStart ? p : q);
        AcGePoint3d newStart;
        roadmodel::EditGroup group;
        {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
            if (line.openStatus() != Acad::eOk) return false;
            if (atStart)
                line->setStartPoint(x);
            else
                line->setEndPoint(x);
            // Read after the change and kept outside the block, so that the line is closed before
            // its direction point is written.
            newStart = line->startPoint();
        }
        if (keepDirection) WriteDirectionPoint(c, newStart, direction);
        AcDbObjectIdArray edges;
        if (!FindLineEdges(c, atStart, shift, edges)) return false;
        ShiftLineEdges(edges, atStart, shift);
        return group.Commit();
    }
    if (type.CompareNoCase(L"Arc") == 0) {
        AcGePoint3d p, q, centrePt;
        double startAngle = 0, endAngle = 0;
        {
            AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
            if (arc.openStatus() != Acad::eOk) return false;
            arc->getStartPoint(p);
            arc->getEndPoint(q);
            centrePt = arc->center();
            startAngle = arc->startAngle();
            endAngle = arc->endAngle();
        }
        double dS = 0, dE = 0;
        if (!DistToBoundary(boundary, p, dS) || !DistToBoundary(boundary, q, dE)) return false;
        const int end = ChooseEnd(dPick, dS, dE);
        if (end < 0) return false;
        const bool atStart = end == 0;
        const double angle = ge::angleOf(x.x - centrePt.x, x.y - centrePt.y);
        // The signed turn is left as it is, even across angle 0. A start at 6.2 turned to 0.1 has
        // change -6.1, and an edge starting at 6.2 gets 6.2 - 6.1 = 0.1 as well.
        const double change = angle - (atStart ? startAngle : endAngle);
        AcGePoint3d newStart;
        roadmodel::EditGroup group;
        {
            AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForWrite);
            if (arc.openStatus() != Acad::eOk) return false;
            if (atStart)
                arc->setStartAngle(angle);
            else
                arc->setEndAngle(angle);
            arc->getStartPoint(newStart);
        }
        if (keepDirection) {
            AcGeVector3d tangent;
            double along = direction;
            // On an arc the direction differs from point to point, so the tangent at the new start
            // replaces the old angle. If it runs against the old direction it is turned by pi: 3.3
            // against an old 0.1 becomes 6.44, brought back to 0.16. Without a tangent the old
            // angle is written.
            if (CurvePub::GetTang(c, newStart, tangent)) {
                along = ge::angleOf(tangent.x, tangent.y);
                if (!DL::IsSameDirect(direction, along)) along = ge::normalizeAngle(along + ge::kPi);
            }
            WriteDirectionPoint(c, newStart, along);
        }
        AcDbObjectIdArray arcs;
        if (!FindArcEdges(c, atStart, change, arcs)) return false;
        TurnArcEdges(arcs, atStart, change);
        return group.Commit();
    }
    return false;
}

namespace {

// The point one fifth of the way along the entity from the crossing, on the
// side the pick should take.
AcGePoint3d FilletPick(const ads_name e, const AcGePoint3d& crossing, double towardsRef) {
    ads_name n;
    DL::copyEname(n, e);
    AcGePoint3d s, end, m;
    CurvePub::GetCurvePt(n, s, end, m);
    const AcGeTol tol = PointTol(road::kSamePoint);
    // At an end of the entity there is only one way to go, so the pick lies towards the other end.
    if (crossing.isEqualTo(s, tol)) return GetQuarterPt(n, crossing, end);
    if (crossing.isEqualTo(end, tol)) return GetQuarterPt(n, crossing, s);
    AcGePoint3d d;
    if (CurvePub::GetPtOnCurve(n, crossing, d, 0)) {
        double angle = 0;
        CurvePub::GetAngAtPt(n, d, angle);
        return DL::IsSameDirect(towardsRef, angle) ? GetQuarterPt(n, d, s) : GetQuarterPt(n, d, end);
    }
    // The crossing lies off the entity, so the pick is measured from the nearer end towards the
    // far one, and from the start on a tie.
    return Dist(crossing, s) > Dist(crossing, end) ? GetQuarterPt(n, end, s) : GetQuarterPt(n, s, end);
}

bool IsPolyline(const ads_name e) {
    CString type;
    KV::EntGetData(e, 0, type);
    return type == L"POLYLINE" || type == L"LWPOLYLINE";
}

// FILLETRAD as it was when the guard began.
class FilletRadiusKept {
public:
    // Success is remembered because after a failed read m_radius is not the drawing's value, and
    // writing it back would change the setting the guard is there to keep.
    FilletRadiusKept() { m_read = KV::GetCADVar(L"filletrad", m_radius) == RTNORM; }
    ~FilletRadiusKept() {
        if (m_read) KV::SetCADVar(L"filletrad", m_radius);
    }
    FilletRadiusKept(const FilletRadiusKept&) = delete;
    FilletRadiusKept& operator=(const FilletRadiusKept&) = delete;

private:
    double m_radius = 0;
    bool m_read = false;
};

} // namespace

bool LineArcDj(const ads_name e1, const ads_name e2, double radius, AcGePoint3d ref, ads_name arc,
               AcGePoint3d& onFirst, AcGePoint3d& onSecond) {
    if (IsPolyline(e1) || IsPolyline(e2)) return false;
    AcGePoint3dArray crossings;
    if (!GetInsectPt(e1, e2, crossings, AcDb::kExtendBoth) || crossings.isEmpty()) return false;
    AcGePoint3d c = crossings[0];
    for (int i = 1; i < crossings.length(); ++i)
        if (Dist(c, ref) > Dist(crossings[i], ref)) c = crossings[i];
    const double a = ge::angleOf(ref.x - c.x, ref.y - c.y);
    const AcGePoint3d pick1 = FilletPick(e1, c, a), pick2 = FilletPick(e2, c, a);

    const double p1[3] = {pick1.x, pick1.y, pick1.z}, p2[3] = {pick2.x, pick2.y, pick2.z};
    // The radius query sets FILLETRAD too.
    FilletRadiusKept kept;
    modulekit::RbChain call(
        acutBuildList(RTSTR, L"kv_js_f_max", RTENAME, e1, RT3DPOINT, p1, RTENAME, e2, RT3DPOINT, p2, 0));
    resbuf* answer = nullptr;
    if (acedInvoke(call.get(), &answer) != RTNORM) {
        acutRelRb(answer);
        return false;
    }
    // An answer that is no real number counts as 0 and is refused below. A limit of 12 accepts
    // radius 12 and refuses 12.5; a negative answer sets no limit.
    const double largest = (answer != nullptr && answer->restype == RTREAL) ? answer->resval.rreal : 0.0;
    acutRelRb(answer);

    KV::SetCADVar(L"filletrad", radius);
    if (largest == 0.0 || (largest > 0 && radius > largest)) return false;

    ads_name before = {0, 0};
    // The last entity is noted so that the result can be told from one that was there before: if
    // the name is the same after the fillet, no new entity was added and the call fails.
    const bool hadLast = acdbEntLast(before) == RTNORM;
    KV::SetCADVar(L"filletrad", radius);
    if (acedCommand(RTSTR, L"fillet", RTLB, RTENAME, e1, RT3DPOINT, p1, RTLE, RTLB, RTENAME, e2, RT3DPOINT,
                    p2, RTLE, RTNONE) != RTNORM)
        return false;

    // Only an arc the fillet made is its result.
    ads_name last;
    if (acdbEntLast(last) != RTNORM) return false;
    if (hadLast && last[0] == before[0] && last[1] == before[1]) return false;
    AcDbObjectId arcId;
    if (acdbGetObjectId(arcId, last) != Acad::eOk) return false;
    AcGePoint3d s, e;
    {
        AcDbObjectPointer<AcDbArc> made(arcId, AcDb::kForRead);
        if (made.openStatus() != Acad::eOk) return false;
        made->getStartPoint(s);
        made->getEndPoint(e);
    }
    ads_name first;
    DL::copyEname(first, e1);
    AcGePoint3d s1, e1End, m1;
    // Read after the fillet, since the command can trim e1 back to the arc. An arc runs
    // counterclockwise whichever entity was picked first, so if s is at neither end of e1 the two
    // points are swapped and onFirst belongs to e1. If e1 cannot be read, the arc's own order
    // stays.
    if (CurvePub::GetCurvePt(first, s1, e1End, m1)) {
        const AcGeTol tol = PointTol(road::kSamePoint);
        if (!s.isEqualTo(s1, tol) && !s.isEqualTo(e1End, tol)) std::swap(s, e);
    }
    CStringArray removed;
    OxData(last).DeleteXData(nullptr, removed);
    // The results are set only here, so a false return leaves the caller's arc, onFirst and
    // onSecond as they were.
    arc[0] = last[0];
    arc[1] = last[1];
    onFirst = s;
    onSecond = e;
    return true;
}

} // namespace RoadPub
