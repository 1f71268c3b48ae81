/*
 * Deletes a road, or the stretch of it between the junctions on either side of a picked point. The
 * picked entity is first traced to its centre line, and the crossings on that line decide between
 * the whole road and a stretch. Either way the outermost edges and invisible construction lines
 * are chained into a closed outline, and the road entities inside it are erased. For a stretch,
 * the crossing roads' edges are then joined again and the centre line is broken. One undo group
 * spans these changes, so a failure part way takes them all back.
 */
#include "roadcore/model/roaddelete.h"

#include "editgroup.h"
#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/edgeedit.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadedges.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <memory>
#include <vector>

namespace RoadPub {

namespace {

constexpr const wchar_t* kDeleteAxisLayer = L"Axis";
constexpr const wchar_t* kCentreTypes = L"LINE,*POLYLINE,ARC";
constexpr const wchar_t* kCentreLayers = L"AXIS";
// Clearing takes edges and centre lines alike, whereas the search for junctions looks at the layer
// in kCentreLayers alone.
constexpr const wchar_t* kClearLayers = L"AXIS,road,Xroad,road-1";

bool DeleteIdOf(const ads_name name, AcDbObjectId& id) {
    return acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

bool DeleteNameOf(AcDbObjectId id, ads_name& name) {
    return acdbGetAdsName(name, id) == Acad::eOk;
}

bool DeleteEnds(const ads_name entity, AcGePoint3d& start, AcGePoint3d& end) {
    ads_name copy = {entity[0], entity[1]};
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(copy, start, end, middle);
}

bool DeleteEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(id, start, end, middle);
}

bool OnAnEnd(const ads_name entity, const AcGePoint3d& point) {
    ads_name copy = {entity[0], entity[1]};
    return PointPub::IsSptOrEpt(copy, point, kDelEndTol);
}

bool OnAnEnd(AcDbObjectId id, const AcGePoint3d& point) {
    ads_name name;
    return DeleteNameOf(id, name) && OnAnEnd(name, point);
}

// The outline's pieces: a host selection set, and the construction lines
// drawn for it, which are all erased when the deletion ends.
class Outline {
public:
    Outline() { m_set.createEmpty(); }
    // Lines already consumed by the chaining are in the list too; RemoveObject cannot open those
    // and skips them.
    ~Outline() {
        for (AcDbObjectId id : m_lines)
            RemoveObject(id);
    }
    void Add(AcDbObjectId id) { m_set.add(id); }
    void Add(const ads_name name) { m_set.add(name); }
    // An invisible construction line; put in the set unless it starts the
    // chain.
    AcDbObjectId Line(const AcGePoint3d& from, const AcGePoint3d& to, bool inSet = true) {
        // The id is recorded even for a line kept out of the set, so the destructor erases that
        // one as well.
        const AcDbObjectId id = CurvePub::AddAcDbLine(from, to, true, AcDb::kInvisible);
        if (id.isNull()) return id;
        m_lines.push_back(id);
        if (inSet) Add(id);
        return id;
    }
    // Chains the set from `start` into an outline (the pieces chained are
    // erased) and clears what is left inside it; false when nothing chains.
    bool Clear(AcDbObjectId start) {
        ads_name first, set;
        if (!DeleteNameOf(start, first)) return false;
        m_set.asAdsName(set);
        auto outline = std::make_unique<AcDbPolyline>();
        const bool chained = PLineJoin(first, set, outline.get()) && outline->numVerts() > 1;
        m_set.free();
        if (chained) DelRoad(outline.get());
        return chained;
    }

private:
    Tarvel::CAcSelSet m_set;
    std::vector<AcDbObjectId> m_lines;
};

AcGePoint3d Nearest(AcDbObjectId curve, const AcGePoint3d& point) {
    // Preset to the point itself, which is what comes back if the call leaves `on` unset.
    AcGePoint3d on = point;
    CurvePub::GetPtOnCurve(curve, point, on, 0);
    return on;
}

// One edge of the deleted stretch at a junction: the outline goes from the
// edge's end towards the junction along what continues it (a kerb fillet)
// or to the crossing road's edge, across to the crossing centre line and
// along it to the junction's point. False when neither is found.
bool EdgeStep(AcDbObjectId edge, const AcGePoint3d& es, const AcGePoint3d& ee, const IntEnt& junction,
              double towards, Outline& outline, AcGePoint3dArray& points, bool lastStartsChain,
              AcDbObjectId& chainStart) {
    // Picks the edge's end on the junction's side: for an edge from (0,0) to (10,0) and a junction
    // to the east, that is (10,0).
    const AcGePoint3d x0 = DL::IsSameDirect(towards, ge::planAngle(ee - es)) ? ee : es;
    ads_name edgeName, found;
    if (!DeleteNameOf(edge, edgeName)) return false;
    AcGePoint3d x, f;
    if (GetConectEnt(edgeName, found, x0)) {
        AcDbObjectId joined;
        AcGePoint3d s, e;
        if (!DeleteIdOf(found, joined) || !DeleteEnds(joined, s, e)) return false;
        outline.Add(joined);
        // The joining entity touches the edge at one end, so the outline goes on from its other
        // end.
        x = x0.isEqualTo(s) ? e : s;
        f = Nearest(junction.id, x);
        outline.Line(f, x);
    } else {
        AcDbObjectId crossing;
        AcGePoint3d s, e;
        if (!GetCrossEnt(edgeName, found, x0) || !DeleteIdOf(found, crossing) || !DeleteEnds(crossing, s, e))
            return false;
        // Compares distances from the junction along the crossing centre line. If the foot of x0
        // is 4 away and that of `s` 12, the outline goes to `s`; if the foot of `s` is no farther
        // than that of x0, it goes to `e`.
        const AcGePoint3d f1 = Nearest(junction.id, x0), f2 = Nearest(junction.id, s);
        if (f1.distanceTo(junction.pt) < f2.distanceTo(junction.pt)) {
            x = s;
            f = f2;
        } else {
            x = e;
            f = Nearest(junction.id, e);
        }
        outline.Line(x0, x);
        outline.Line(f, x);
    }
    // Two points go in for each edge, first the one on the centre line and then the one on the
    // crossing road's edge. Rejoin relies on this order.
    points.append(f);
    points.append(x);
    // Each edge's last line ends at the junction's point, which is where the left and right halves
    // of the outline meet.
    chainStart = outline.Line(f, junction.pt, !lastStartsChain);
    return !chainStart.isNull();
}

// Joins the crossing road's edges interrupted at a junction again: the
// entities met beyond the two points of each side of the deleted stretch.
void Rejoin(const AcGePoint3dArray& p, AcDbObjectId crossingCentre) {
    // Four points mean that both edges were stepped: the first pair belongs to the left edge and
    // the second to the right.
    if (p.length() != 4) return;
    ads_name centre;
    CString type;
    if (!DeleteNameOf(crossingCentre, centre) || !KV::EntGetData(centre, 0, type)) return;
    // The crossing centre line's type stands for its edges as well: it is both what GetEnt looks
    // for and what decides how the two parts are joined.
    const bool lines = type.CompareNoCase(L"Line") == 0;
    for (const wchar_t* layer : {L"XRoad", L"road"}) {
        ads_name a, b;
        if (!GetEnt(p[0], p[1], a, layer, type) || !GetEnt(p[2], p[3], b, layer, type)) continue;
        if (lines)
            LineJoinLine(a, b);
        else
            ArcJoinArc(a, b);
    }
}

// The whole road: the outline between its outermost edges (or the centre
// line where a side has none) closed across both ends.
bool DelWholeRoad(const ads_name centre, const AcGePoint3d& s, const AcGePoint3d& e, const AcGePoint3d& q) {
    Road road;
    // When GetRoadEnt fails, the answer is true with the drawing untouched, as no group has been
    // opened yet.
    if (!road.GetRoadEnt(centre, s, e, q, true, -1, -1)) return true;
    AcDbObjectId centreId;
    if (!DeleteIdOf(centre, centreId)) return false;
    // The last entry of each list is the outermost edge. If one side has no edge, the centre line
    // takes its place as that side of the outline.
    const AcDbObjectId left =
        road.m_LRoadEnt.IsEmpty() ? centreId : road.m_LRoadEnt[road.m_LRoadEnt.GetSize() - 1].id;
    const AcDbObjectId right =
        road.m_RRoadEnt.IsEmpty() ? centreId : road.m_RRoadEnt[road.m_RRoadEnt.GetSize() - 1].id;
    AcGePoint3d s1, e1, s2, e2;
    if (!DeleteEnds(left, s1, e1) || !DeleteEnds(right, s2, e2)) return false;
    roadmodel::EditGroup group;
    bool cleared = false;
    {
        CadView::ozm_zm2pt(s1, s2);
        CadView::ozm_zm2pt(e1, e2);
        // The Outline goes at the end of this block, before Done, so the erasing of its
        // construction lines falls within the same undo group.
        Outline outline;
        outline.Add(left);
        outline.Add(right);
        outline.Line(s1, s2);
        // The line across the far end starts the chain and is therefore kept out of the set, while
        // the one across the near end is a member of it.
        cleared = outline.Clear(outline.Line(e1, e2, false));
    }
    return group.Done(cleared);
}

} // namespace

bool DelRoad(const ads_name entity, const ads_point pick) {
    CString layer;
    if (!KV::EntGetData(entity, 8, layer)) return false;
    // GetAxis is handed these copies, so the caller's entity and pick point stay as they were when
    // an edge was picked.
    ads_name centre = {entity[0], entity[1]};
    double at[3] = {pick[0], pick[1], pick[2]};
    if (layer.CompareNoCase(kDeleteAxisLayer) != 0 && !GetAxis(centre, at)) return false;
    AcGePoint3d q, s, e;
    if (!CurvePub::GetPtOnCurve(centre, AcGePoint3d(at[0], at[1], at[2]), q, 0) || !DeleteEnds(centre, s, e))
        return false;

    modulekit::RbList filter;
    filter.Add(acutBuildList(0, kCentreTypes, 8, kCentreLayers, 0));
    CArray<IntEnt, IntEnt&> crossings;
    const bool searched = GetIntEntArray(centre, filter.Head(), crossings, true, s);
    if (searched) {
        // Continuations: a road going on from this one's end.
        for (INT_PTR i = crossings.GetSize() - 1; i >= 0; --i)
            if (OnAnEnd(crossings[i].id, crossings[i].pt) && OnAnEnd(centre, crossings[i].pt))
                crossings.RemoveAt(i);
        // Crossings that leave this road's edges whole are no junctions.
        for (INT_PTR i = crossings.GetSize() - 1; i >= 0; --i) {
            // A road cut by a junction has no edge at that point. Where edges are found on both
            // sides of the crossing point, nothing interrupts the road there.
            Road road;
            if (road.GetRoadEnt(centre, s, e, crossings[i].pt, true, -1, -1) && !road.m_LRoadEnt.IsEmpty() &&
                !road.m_RRoadEnt.IsEmpty())
                crossings.RemoveAt(i);
        }
    }
    if (!searched || crossings.IsEmpty()) return DelWholeRoad(centre, s, e, q);

    CArray<IntEnt, IntEnt&> startSide, endSide;
    const AcGeVector3d toStart = s - q;
    // The search from `s` is expected to give the crossings in order along the road. With the
    // start at 0, the pick at 50 and crossings at 10, 30, 70 and 90 on a straight road, startSide
    // gets 10 and 30 and endSide 70 and 90. The nearest junctions are then the last of startSide
    // and the first of endSide.
    for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
        if ((crossings[i].pt - q).isCodirectionalTo(toStart))
            startSide.Add(crossings[i]);
        else
            endSide.Add(crossings[i]);
    }
    // A crossing road that ends at the meeting point forms a T. Only the nearest junction on each
    // side is tested, as the deletion reaches no farther than those.
    const bool tStart = !startSide.IsEmpty() &&
                        OnAnEnd(startSide[startSide.GetSize() - 1].id, startSide[startSide.GetSize() - 1].pt);
    const bool tEnd = !endSide.IsEmpty() && OnAnEnd(endSide[0].id, endSide[0].pt);
    if (tStart || tEnd) {
        acutPrintf(L"\n丁字路口不做处理。");
        return false;
    }
    return DelRoad(centre, q, startSide, endSide);
}

// Expects both lists ordered from the road's start, as the overload above fills them. Either may
// be empty, in which case the stretch runs to that end of the road.
bool DelRoad(const ads_name centre, const AcGePoint3d& point, CArray<IntEnt, IntEnt&>& startSide,
             CArray<IntEnt, IntEnt&>& endSide) {
    AcGePoint3d as, ae;
    if (!DeleteEnds(centre, as, ae)) return false;
    Road road;
    if (!road.GetRoadEnt(centre, as, ae, point, true, -1, -1)) return true;
    if (road.m_LRoadEnt.IsEmpty() || road.m_RRoadEnt.IsEmpty()) {
        acutPrintf(L"\n选择点不合适，请重新选择。");
        return false;
    }
    const AcDbObjectId el = road.m_LRoadEnt[road.m_LRoadEnt.GetSize() - 1].id;
    const AcDbObjectId er = road.m_RRoadEnt[road.m_RRoadEnt.GetSize() - 1].id;
    AcGePoint3d ls, le, rs, re;
    if (!DeleteEnds(el, ls, le) || !DeleteEnds(er, rs, re)) return false;

    // Opened after the checks that change nothing. On an early return below, the Outline is
    // destroyed first and this guard after it, so the undo also covers the construction lines.
    roadmodel::EditGroup group;
    AcGePoint3dArray startPoints, endPoints;
    bool cleared = false;
    {
        Outline outline;
        outline.Add(el);
        outline.Add(er);
        AcDbObjectId chainStart;
        // Steps the left edge and then the right, so `points` ends up with four entries and
        // chainStart with the right edge's line. `endSideRight` keeps that line out of the set,
        // which is wanted only where the chain is to start from it.
        const auto side = [&](const IntEnt& junction, AcGePoint3dArray& points, bool endSideRight) {
            const double towards = ge::planAngle(junction.pt - point);
            return EdgeStep(el, ls, le, junction, towards, outline, points, false, chainStart) &&
                   EdgeStep(er, rs, re, junction, towards, outline, points, endSideRight, chainStart);
        };
        if (!startSide.IsEmpty() && !side(startSide[startSide.GetSize() - 1], startPoints, false))
            return false;
        if (!endSide.IsEmpty()) {
            if (!side(endSide[0], endPoints, true)) return false;
        } else {
            // Without a junction at the end, a line between the end points of the two edges closes
            // the outline and starts the chain.
            chainStart = outline.Line(le, re, false);
        }
        cleared = outline.Clear(chainStart);
    }
    if (!cleared) return false;

    // Done after the clearing, so that GetEnt meets the remaining parts of the crossing road's
    // edges and not the pieces just erased.
    if (!startSide.IsEmpty()) Rejoin(startPoints, startSide[startSide.GetSize() - 1].id);
    if (!endSide.IsEmpty()) Rejoin(endPoints, endSide[0].id);

    AcDbObjectId centreId;
    // A centre line lying wholly inside the outline is erased by the clearing, and then there is
    // nothing to break. The inner block also closes the curve again before the command works on
    // it.
    bool opens = false;
    if (DeleteIdOf(centre, centreId)) {
        AcDbObjectPointer<AcDbCurve> curve(centreId, AcDb::kForRead);
        opens = curve.openStatus() == Acad::eOk;
    }
    if (opens) {
        if (!startSide.IsEmpty() || !endSide.IsEmpty()) {
            // With the centre line from 0 to 100 and junctions at 30 and 70, the break takes out
            // 30 to 70. Without a junction at the start it takes out 0 to 70.
            const AcGePoint3d from = startSide.IsEmpty() ? as : startSide[startSide.GetSize() - 1].pt;
            const AcGePoint3d to = endSide.IsEmpty() ? ae : endSide[0].pt;
            const ads_point p1 = {from.x, from.y, from.z}, p2 = {to.x, to.y, to.z};
            acedCommand(RTSTR, L"break", RTLB, RTENAME, centre, RTPOINT, p1, RTLE, RTPOINT, p2, RTNONE);
        } else {
            DebugPrintf(L"DelRoad: a stretch without a junction on either side");
        }
    }
    group.Keep();
    return true;
}

// Erases only what lies wholly within the outline, so roads that reach beyond it stay. False
// covers both an outline without area and one with nothing inside.
bool DelRoad(AcDbPolyline* outline) {
    if (outline == nullptr) return false;
    // Closed first, so that the points taken from it below follow the closing segment as well.
    outline->setClosed(true);
    AcGePoint3dArray points;
    CurvePub::AsPointArray(outline, points, kDelOutlineArcParts, kDelOutlineGrow);
    if (points.length() < 3) return false;
    // The view is set to the outline before the selection, which depends on what the host
    // displays.
    CadView::view_ptb(points);
    modulekit::RbList filter;
    filter.Add(acutBuildList(0, kCentreTypes, 8, kClearLayers, 0));
    Tarvel::CAcSelSet set;
    if (set.windowPolygonSelect(points, filter.Head()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    if (ids.isEmpty()) return false;
    KV::Erase(ids);
    return true;
}

bool DelRoad(AcDbObjectId outline) {
    // Opened for write because the overload it calls sets the polyline closed.
    AcDbObjectPointer<AcDbPolyline> pl(outline, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk) return false;
    return DelRoad(pl.object());
}

} // namespace RoadPub
