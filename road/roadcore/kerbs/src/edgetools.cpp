// Cuts, breaks, joins and crossings of edge entities (edgetools.h), and the
// walks along chains of them (edgewalks.h).
#include "roadcore/kerbs/edgetools.h"
#include "edgewalks.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/crossing.h"

#include "commonkit/debugtrace.h"
#include "drafting/arxtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <cmath>

namespace {

using EdgeCurvePtr = AcDbObjectPointer<AcDbCurve>;

constexpr const wchar_t* kEdgeToolsUnit = L".\\CrossDeal";

// The crossings of two curves in plan, `a` keeping its points.
bool Crossings(const AcDbCurve* a, const AcDbCurve* b, AcGePoint3dArray& points,
               AcDb::Intersect mode = AcDb::kOnBothOperands) {
    // Cleared first, so a caller can try several modes with the same array and never see points
    // left from an earlier try. The crossing is taken in plan, so curves at different heights can
    // still meet.
    points.setLogicalLength(0);
    return a->intersectWith(b, mode, AcGePlane::kXYPlane, points) == Acad::eOk && points.length() > 0;
}

// Use both points only when this gives true: when the start can't be read, the end isn't asked for
// and stays as the caller left it.
bool EdgeEnds(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end) {
    return curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
}

// The distance from the point to the curve (not extended); false when the
// host gives no nearest point.
bool EdgeDistanceTo(const AcDbCurve* curve, const AcGePoint3d& point, double& distance) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(point, on) != Acad::eOk) return false;
    distance = on.distanceTo(point);
    return true;
}

bool Contains(const AcDbObjectIdArray& ids, AcDbObjectId id) {
    return ids.contains(id);
}

// The line's or arc's ends moved; erased when they come too near.
void EraseWhenShort(AcDbCurve* curve) {
    // The curve must be open for write. What counts is the straight distance between the ends, not
    // the length along the curve. A curve whose ends can't be read is left alone.
    AcGePoint3d start, end;
    if (EdgeEnds(curve, start, end) && start.distanceTo(end) < JckPub::kShortEdge) curve->erase();
}

// Cuts away the stretch from `end` up to the break point: first a vertex is made at the break
// point, then the vertices on the side of `end` are dropped until that one is reached. True also
// covers the case where so little is left that the polyline is erased.
bool BreakPolyline(AcDbPolyline* pl, const AcGePoint3d& breakPt, const AcGePoint3d& end) {
    AcGePoint3d start, last, on;
    if (!EdgeEnds(pl, start, last)) return false;
    if (pl->getClosestPointTo(breakPt, on) != Acad::eOk) {
        DebugPrintf(L"\n 求直线上的最近点失败.文件:%s 行:%d", kEdgeToolsUnit, 2007);
        return false;
    }
    // The start is tested first, so on a polyline whose two ends coincide the start counts as the
    // end to cut from.
    const bool fromStart = end.distanceTo(start) < JckPub::kVertexTol;
    const bool fromEnd = !fromStart && end.distanceTo(last) < JckPub::kVertexTol;
    if (!fromStart && !fromEnd) return false; // neither end: left as it was

    // The break point becomes a vertex of the segment that holds it; an arc
    // segment is split into two arcs of its circle.
    double param = 0;
    // The new vertex takes the plan position of the break point itself, while the parameter below
    // comes from the nearest point on the polyline.
    const AcGePoint2d at(breakPt.x, breakPt.y);
    if (pl->getParamAtPoint(on, param) == Acad::eOk && pl->numVerts() >= 2) {
        const unsigned segments = pl->numVerts() - 1;
        unsigned i = static_cast<unsigned>(std::floor(param));
        // At the last vertex the parameter equals the segment count. With 4 vertices there are 3
        // segments, and parameter 3.0 would give index 3; it is held to 2, so that vertices 2 and
        // 3 can both be read.
        if (i >= segments) i = segments - 1;
        AcGePoint2d p0, p1;
        pl->getPointAt(i, p0);
        pl->getPointAt(i + 1, p1);
        // A break point that already falls on a vertex of the segment needs no new one; adding it
        // would leave a segment of almost no length.
        if (p0.distanceTo(at) >= JckPub::kVertexTol && p1.distanceTo(at) >= JckPub::kVertexTol) {
            double bulge = 0;
            pl->getBulgeAt(i, bulge);
            // The bulge is the tangent of a quarter of the sweep, so it can't be divided directly:
            // the sweep is split and each share turned back into a bulge. A half circle (bulge 1,
            // sweep pi) broken at f = 0.25 gives sweeps pi/4 and 3pi/4, hence bulges of about
            // 0.199 and 0.668.
            const double sweep = ge::bulgeSweep(bulge);
            const double f = param - i;
            // A vertex holds the bulge of the segment that follows it: vertex i keeps the first
            // share, and the vertex added after it carries the second.
            pl->setBulgeAt(i, bulge == 0 ? 0 : ge::sweepBulge(sweep * f));
            pl->addVertexAt(i + 1, at, bulge == 0 ? 0 : ge::sweepBulge(sweep * (1 - f)));
        }
    }
    AcGePoint2d v;
    if (fromStart) {
        // Drops leading vertices until the one at the break point comes first. The count is tested
        // before each read, so the loop also ends when the polyline runs empty.
        while (pl->numVerts() > 0 && pl->getPointAt(0u, v) == Acad::eOk &&
               v.distanceTo(at) >= JckPub::kVertexTol)
            pl->removeVertexAt(0);
    } else {
        while (pl->numVerts() > 0 && pl->getPointAt(pl->numVerts() - 1, v) == Acad::eOk &&
               v.distanceTo(at) >= JckPub::kVertexTol)
            pl->removeVertexAt(pl->numVerts() - 1);
    }
    // What is left is erased when it has fewer than two vertices or when its ends coincide.
    if (pl->numVerts() < 2 || (EdgeEnds(pl, start, last) && start.distanceTo(last) < JckPub::kVertexTol))
        pl->erase();
    return true;
}

} // namespace

namespace JckPub {

// Moves the end of the entity that lies at `end` to the break point. A line or arc for which `end`
// matches neither end keeps its shape and still gives true, while a polyline gives false in that
// case, as do other kinds of entity. The entity may be gone afterwards, so open it again with
// care.
bool EntBreak(AcDbObjectId id, const AcGePoint3d& breakPt, const AcGePoint3d& end) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk) {
        DebugPrintf(L"\n以写的方式打开失败.文件:%s行:%d", kEdgeToolsUnit, 1922);
        return false;
    }
    if (auto* line = AcDbLine::cast(entity.object())) {
        if (KV::IsPointEQ(end, line->startPoint()))
            line->setStartPoint(breakPt);
        else if (KV::IsPointEQ(end, line->endPoint()))
            line->setEndPoint(breakPt);
        EraseWhenShort(line);
        return true;
    }
    if (auto* arc = AcDbArc::cast(entity.object())) {
        AcGePoint3d start, last;
        EdgeEnds(arc, start, last);
        // Centre and radius stay as they are; the break point counts only by its direction from
        // the centre. With the centre at (0,0), a break point at (3,3) puts the arc's end at 45
        // degrees, whatever the radius.
        const double angle = ge::planAngle(breakPt - arc->center());
        if (KV::IsPointEQ(end, start))
            arc->setStartAngle(angle);
        else if (KV::IsPointEQ(end, last))
            arc->setEndAngle(angle);
        EraseWhenShort(arc);
        return true;
    }
    if (auto* pl = AcDbPolyline::cast(entity.object())) return BreakPolyline(pl, breakPt, end);
    return false;
}

// Shortens the curve at the point nearest `cut`, taking away the part on the side of `side`. For a
// line from (0,0) to (10,0), cut (4,1) and side (9,0), the cut falls at (4,0). The way to the side
// agrees with the line's direction, so the end point moves and (0,0) to (4,0) is left.
bool CutEnt(AcDbObjectId id, AcGePoint3d cut, AcGePoint3d side) {
    EdgeCurvePtr curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) {
        DebugPrintf(L"\n剪切实体失败,文件:%s行:%d", kEdgeToolsUnit, 1849);
        return false;
    }
    AcGePoint3d onCut, onSide;
    if (curve->getClosestPointTo(cut, onCut) != Acad::eOk ||
        curve->getClosestPointTo(side, onSide) != Acad::eOk)
        return false;
    const AcGeVector3d toSide = side - onCut;
    AcGeVector3d deriv;
    // The direction is wanted where the side point lies, since on a bent curve it can differ from
    // that at the cut; the cut point is the fallback.
    if (curve->getFirstDeriv(onSide, deriv) != Acad::eOk && curve->getFirstDeriv(onCut, deriv) != Acad::eOk) {
        DebugPrintf(L"\n两个点求一阶导失败,文件:%s行:%d", kEdgeToolsUnit, 1870);
        return false;
    }
    AcGePoint3d start, end;
    if (!EdgeEnds(curve, start, end)) return false;
    // Going with the curve's direction from the cut leads to its end, going against it to its
    // start; that end is the one given up.
    const AcGePoint3d moved = DL::IsSameDirect(ge::planAngle(toSide), ge::planAngle(deriv)) ? end : start;
    // EntBreak opens the same entity for write, which the host refuses while it is still open for
    // read here.
    curve.close();
    return EntBreak(id, onCut, moved);
}

// Finds the cut point from a second curve, then cuts as the overload above does. The cutter is
// only read.
bool CutEnt(AcDbObjectId id, AcGePoint3d side, AcDbObjectId cutterId) {
    EdgeCurvePtr curve(id, AcDb::kForRead);
    EdgeCurvePtr cutter(cutterId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk || cutter.openStatus() != Acad::eOk) {
        DebugPrintf(L"\n打开实体失败了!");
        return false;
    }
    AcGePoint3dArray points;
    // Exactly one crossing is required: with two or more it would be unclear which one to cut at,
    // so nothing is changed.
    if (!Crossings(curve, cutter, points) || points.length() != 1) return false;
    const AcGePoint3d at = points[0];
    curve.close();
    cutter.close();
    return CutEnt(id, at, side);
}

bool JoinCurve(AcDbObjectId id, AcGePoint3d point, double tol) {
    AcGePoint3d onExtended, onCurve, start, end;
    {
        // The block ends the read access before the curve is opened for write below.
        EdgeCurvePtr curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        if (curve->getClosestPointTo(point, onExtended, true) != Acad::eOk ||
            curve->getClosestPointTo(point, onCurve) != Acad::eOk || !EdgeEnds(curve, start, end))
            return false;
    }
    if (onExtended.distanceTo(point) > tol) return false;
    // Reached already: the point lies on the curve itself.
    const double magnitude = std::fmax(std::fabs(point.x), std::fabs(point.y));
    if (onCurve.distanceTo(onExtended) <= ge::pointTol(AcGeContext::gTol, magnitude)) return false;
    EdgeCurvePtr curve(id, AcDb::kForWrite);
    if (curve.openStatus() != Acad::eOk) return false;
    // The end nearer the target is the one extended; on a tie it is the start.
    const bool atStart = end.distanceTo(onExtended) >= start.distanceTo(onExtended);
    return curve->extend(atStart, onExtended) == Acad::eOk;
}

// Compares the four pairs of ends, heights included. An end that touches the other curve somewhere
// along its middle does not count as connected.
bool EntsIsConnect(const AcDbObjectId& one, const AcDbObjectId& two, double tol) {
    EdgeCurvePtr a(one, AcDb::kForRead);
    EdgeCurvePtr b(two, AcDb::kForRead);
    if (a.openStatus() != Acad::eOk || b.openStatus() != Acad::eOk) return false;
    AcGePoint3d s1, e1, s2, e2;
    if (!EdgeEnds(a, s1, e1) || !EdgeEnds(b, s2, e2)) return false;
    const AcGeTol same(tol, tol);
    return s1.isEqualTo(s2, same) || s1.isEqualTo(e2, same) || e1.isEqualTo(s2, same) ||
           e1.isEqualTo(e2, same);
}

// Gives the first member that runs parallel to the entity, each direction taken at the curve's
// point nearest `point`. How far apart the curves lie is not tested, so the order of `ids` decides
// between several parallel members. `found` is written only on success.
bool EntsIsXQ(const AcDbObjectIdArray& ids, const AcDbObjectId& entityId, const AcGePoint3d& point,
              AcDbObjectId& found) {
    if (ids.isEmpty()) return false;
    EdgeCurvePtr entity(entityId, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    AcGePoint3d onEntity;
    AcGeVector3d direction;
    if (entity->getClosestPointTo(point, onEntity) != Acad::eOk ||
        entity->getFirstDeriv(onEntity, direction) != Acad::eOk)
        return false;
    // The second value is the one the parallel test uses. Curves drawn in opposite directions
    // count as parallel too.
    const AcGeTol parallel(kShortEdge, kShortEdge);
    for (int i = 0; i < ids.length(); ++i) {
        EdgeCurvePtr member(ids[i], AcDb::kForRead);
        if (member.openStatus() != Acad::eOk) continue;
        AcGePoint3d on;
        AcGeVector3d d;
        if (member->getClosestPointTo(point, on) != Acad::eOk || member->getFirstDeriv(on, d) != Acad::eOk)
            continue;
        if (!d.isParallelTo(direction, parallel)) continue;
        found = ids[i];
        return true;
    }
    return false;
}

// Draws a half circle with a and b as the ends of its diameter, bulging to the side that
// `direction` points to. For a (0,0) and b (10,0), the centre is (5,0) and the middle is (5,5) or
// (5,-5).
void DrawArc(const AcGePoint3d& a, const AcGePoint3d& b, double direction, CString layer) {
    const AcGePoint3d centre(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    const double radius = 0.5 * a.distanceTo(b);
    // The vector a -> b turned a quarter to the left in plan. It is as long as the diameter, so
    // half of it leads from the centre to the arc's middle.
    const AcGeVector3d turned(-(b.y - a.y), b.x - a.x, 0);
    const AcGePoint3d middle =
        DL::IsSameDirect(direction, ge::planAngle(turned)) ? centre + turned * 0.5 : centre - turned * 0.5;
    // a, middle, b clockwise when the middle lies left of a -> b.
    const bool clockwise =
        ge::sideOfLine(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), AcGePoint2d(middle.x, middle.y)) > 0;
    const double angleA = ge::planAngle(a - centre), angleB = ge::planAngle(b - centre);
    // An arc entity runs counterclockwise from its start angle to its end angle. With the middle
    // at (5,5) in the example, the arc must start at b (angle 0) and end at a (angle pi), so the
    // angles are swapped.
    auto* arc = new AcDbArc(centre, radius, clockwise ? angleB : angleA, clockwise ? angleA : angleB);
    arc->setLayer(layer.GetString());
    AcDbObjectId id;
    // Until it is appended the arc belongs to this function and must be deleted on failure;
    // afterwards the database owns it and it is only closed.
    if (KV::Append(arc, id) != Acad::eOk) {
        delete arc;
        return;
    }
    arc->close();
}

// Gives the distance from the centre to the farthest crossing between the edges of the two roads.
// Just the last entity of each side's list is looked at, so all four lists must hold one.
bool GetRangleRadius(const AcGePoint3d& centre, const Road& one, const Road& two, double& radius) {
    if (one.m_LRoadEnt.IsEmpty() || one.m_RRoadEnt.IsEmpty() || two.m_LRoadEnt.IsEmpty() ||
        two.m_RRoadEnt.IsEmpty())
        return false;
    const AcDbObjectId firstIds[] = {one.m_LRoadEnt[one.m_LRoadEnt.GetSize() - 1].id,
                                     one.m_RRoadEnt[one.m_RRoadEnt.GetSize() - 1].id};
    const AcDbObjectId secondIds[] = {two.m_LRoadEnt[two.m_LRoadEnt.GetSize() - 1].id,
                                      two.m_RRoadEnt[two.m_RRoadEnt.GetSize() - 1].id};
    EdgeCurvePtr first[2], second[2];
    for (int i = 0; i < 2; ++i) {
        if (first[i].open(firstIds[i], AcDb::kForRead) != Acad::eOk) return false;
        if (second[i].open(secondIds[i], AcDb::kForRead) != Acad::eOk) return false;
    }
    bool any = false;
    double widest = 0;
    // Each edge of one road is paired with both edges of the other. Pairs that don't cross are
    // passed over: with crossings found at 5 and 7 from the centre, the radius is 7.
    for (auto& a : first)
        for (auto& b : second) {
            AcGePoint3dArray points;
            if (!Crossings(a, b, points)) continue;
            any = true;
            for (int k = 0; k < points.length(); ++k)
                if (centre.distanceTo(points[k]) > widest) widest = centre.distanceTo(points[k]);
        }
    // Without a crossing the caller's radius stays untouched rather than becoming 0.
    if (!any) return false;
    radius = widest;
    return true;
}

// Gives the point nearest the reference among the crossings and the two ends of `two`. An end of
// `two` can therefore win even when the curves cross, and true does not mean that a crossing was
// found.
bool GetInters(const AcDbObjectId& oneId, const AcDbObjectId& twoId, const AcGePoint3d& reference,
               AcGePoint3d& result) {
    EdgeCurvePtr one(oneId, AcDb::kForRead);
    EdgeCurvePtr two(twoId, AcDb::kForRead);
    if (one.openStatus() != Acad::eOk || two.openStatus() != Acad::eOk) {
        KV::ShowMessage(L"打开实体失败!", nullptr);
        return false;
    }
    AcGePoint3dArray points;
    // Crossings on the curves as drawn come first, then those with `two` extended, then those with
    // `one` extended. A later try is made only when the one before found nothing.
    if (!Crossings(one, two, points) && !Crossings(one, two, points, AcDb::kExtendArg))
        Crossings(one, two, points, AcDb::kExtendThis);
    AcGePoint3d start, end;
    EdgeEnds(two, start, end);
    AcGePoint3dArray candidates;
    // The ends go in first, so there is at least one candidate to start from; on equal distances
    // the earlier candidate stays.
    candidates.append(start);
    candidates.append(end);
    candidates.append(points);
    int best = 0;
    for (int i = 1; i < candidates.length(); ++i)
        if (reference.distanceTo(candidates[i]) < reference.distanceTo(candidates[best])) best = i;
    result = candidates[best];
    return true;
}

} // namespace JckPub

// Takes a direct crossing if there is one. Otherwise each curve is followed outward, from its end
// nearer the other curve, into a chain of connected entities, and the first crossing between the
// two chains is used.
bool CalEnt_EntJd(const AcDbObjectId& a, const AcDbObjectId& b, AcGePoint3d& result) {
    AcGePoint3d nearA, nearB;
    {
        EdgeCurvePtr ca(a, AcDb::kForRead);
        EdgeCurvePtr cb(b, AcDb::kForRead);
        if (ca.openStatus() != Acad::eOk || cb.openStatus() != Acad::eOk) {
            DebugPrintf(L"333");
            return false;
        }
        AcGePoint3dArray points;
        if (Crossings(ca, cb, points)) {
            result = points[0];
            return true;
        }
        AcGePoint3d sa, ea, sb, eb;
        double dsa = 0, dea = 0, dsb = 0, deb = 0;
        if (!EdgeEnds(ca, sa, ea) || !EdgeEnds(cb, sb, eb) || !EdgeDistanceTo(cb, sa, dsa) || !EdgeDistanceTo(cb, ea, dea) ||
            !EdgeDistanceTo(ca, sb, dsb) || !EdgeDistanceTo(ca, eb, deb))
            return false;
        // Each curve's two ends are measured against the other curve; the nearer one is where its
        // chain sets out, the start on a tie.
        nearA = dea < dsa ? ea : sa;
        nearB = deb < dsb ? eb : sb;
    }
    // The chain from `from` outward through its end `at`, up to the entity
    // that reaches across `across`.
    auto chainOf = [](AcDbObjectId from, AcGePoint3d at, const AcGePoint3d& across) {
        AcDbObjectIdArray chain;
        chain.append(from);
        AcDbObjectId current = from;
        for (int step = 0; step < roadkerbs::kMaxCrossChain; ++step) {
            AcDbObjectId next;
            AcDbObjectIdArray all;
            // The chain stops at a dead end or when it would come back to an entity it already
            // holds.
            if (!RoadPub::GetConectEnt(current, at, next, all) || Contains(chain, next)) break;
            // Added before its ends are tested, so that the entity that reaches across is itself
            // part of the chain and can be crossed.
            chain.append(next);
            current = next;
            AcGePoint3d s, e;
            {
                EdgeCurvePtr c(next, AcDb::kForRead);
                if (c.openStatus() != Acad::eOk || !EdgeEnds(c, s, e)) break;
            }
            // Seen from both ends, a point still ahead lies in the same direction. For `across` at
            // (10,0), a piece from (0,0) to (5,0) lets the walk go on, while one from (5,0) to
            // (15,0) sees it in opposite directions and ends it.
            if (!DL::IsSameDirect(ge::planAngle(across - s), ge::planAngle(across - e))) break;
            // The walk goes on from the far end, the one that is not joined to the entity before.
            at = s.distanceTo(at) < JckPub::kVertexTol ? e : s;
        }
        return chain;
    };
    const AcDbObjectIdArray chainA = chainOf(a, nearA, nearB);
    const AcDbObjectIdArray chainB = chainOf(b, nearB, nearA);
    // Chain order decides: the entities nearest `a` are tried first, each against the chain of `b`
    // from its near end outward.
    for (int i = 0; i < chainA.length(); ++i) {
        EdgeCurvePtr ca(chainA[i], AcDb::kForRead);
        if (ca.openStatus() != Acad::eOk) continue;
        for (int j = 0; j < chainB.length(); ++j) {
            EdgeCurvePtr cb(chainB[j], AcDb::kForRead);
            if (cb.openStatus() != Acad::eOk) continue;
            AcGePoint3dArray points;
            if (!Crossings(ca, cb, points)) continue;
            result = points[0];
            return true;
        }
    }
    DebugARXPrintf(L"\nCalEnt_EntJd 失败");
    return false;
}

// Gives the first target in list order that the entity meets, not the nearest one. Meeting means a
// crossing or, failing that, an end of the entity lying within kMeetTol of the target. `hit` is
// set before the test, so it means something only when this gives true.
bool EntsMeetPt(const AcDbObjectIdArray& targets, AcDbObjectId entityId, AcGePoint3d& result,
                AcDbObjectId& hit) {
    EdgeCurvePtr entity(entityId, AcDb::kForRead);
    AcGePoint3d start, end;
    if (entity.openStatus() != Acad::eOk || !EdgeEnds(entity, start, end)) {
        DebugPrintf(L"Inter打开失败");
        return false;
    }
    for (int i = 0; i < targets.length(); ++i) {
        EdgeCurvePtr target(targets[i], AcDb::kForRead);
        if (target.openStatus() != Acad::eOk) continue;
        hit = targets[i];
        AcGePoint3dArray points;
        // No plane is given here, so unlike Crossings this asks for a meeting in space and not
        // just in plan.
        if (entity->intersectWith(target, AcDb::kOnBothOperands, points) == Acad::eOk &&
            points.length() > 0) {
            result = points[0];
            return true;
        }
        double ds = 0, de = 0;
        if (!EdgeDistanceTo(target, start, ds) || !EdgeDistanceTo(target, end, de)) continue;
        if (std::fmin(ds, de) >= roadkerbs::kMeetTol) continue;
        // The end closer to the target becomes the meeting point, the end point on a tie.
        result = de <= ds ? end : start;
        return true;
    }
    return false;
}

namespace {

// The entity joined to `current` at its end nearer `direction`.
bool NextInChain(AcDbObjectId current, const AcGePoint3d& direction, AcDbObjectId& next) {
    return RoadPub::GetConectEnt(current, next, direction);
}

} // namespace

// Tests the start entity and then one connected entity after another until one meets a target.
// `direction` stays the same point throughout: at each step it picks the end by which the walk
// leaves. On success the last entry of `visited` is the entity that met the target.
bool WalkToMeet(const AcDbObjectIdArray& targets, AcDbObjectId start, AcGePoint3d direction,
                AcGePoint3d& result, AcDbObjectIdArray& visited) {
    visited.setLogicalLength(0);
    if (start.isNull()) {
        DebugPrintf(L"无效");
        return false;
    }
    AcDbObjectId current = start;
    for (int step = 0; step < roadkerbs::kMaxWalk; ++step) {
        visited.append(current);
        AcDbObjectId hit;
        if (EntsMeetPt(targets, current, result, hit)) return true;
        AcDbObjectId next;
        // An entity met before ends the walk; otherwise a closed chain, or two entities leading to
        // each other, would use up all the steps.
        if (!NextInChain(current, direction, next) || Contains(visited, next)) return false;
        current = next;
    }
    return false;
}

// The same walk as WalkToMeet, but stopped by a crossing in plan with a single entity that the
// caller already holds open. Near misses don't count here.
bool SearchEntInr(const AcDbEntity* probe, AcDbObjectId start, AcGePoint3d direction, AcGePoint3d& result,
                  AcDbObjectIdArray& visited) {
    visited.setLogicalLength(0);
    if (probe == nullptr) return false;
    AcDbObjectId current = start;
    for (int step = 0; step < roadkerbs::kMaxWalk; ++step) {
        visited.append(current);
        {
            EdgeCurvePtr curve(current, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                DebugPrintf(L"SearchEntInr 打开实体失败");
                return false;
            }
            AcGePoint3dArray points;
            if (probe->intersectWith(curve, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) ==
                    Acad::eOk &&
                points.length() > 0) {
                result = points[0];
                return true;
            }
        }
        AcDbObjectId next;
        if (!NextInChain(current, direction, next) || Contains(visited, next)) return false;
        current = next;
    }
    return false;
}

// Builds a chain from `start` towards the point, then walks from `other` towards the same point
// until it meets that chain. `chain` holds the first walk and `visited` the second.
bool ChainMeetPt(AcDbObjectId start, AcDbObjectId other, AcGePoint3d point, AcDbObjectIdArray& chain,
                 AcDbObjectIdArray& visited, AcGePoint3d& result) {
    chain.setLogicalLength(0);
    visited.setLogicalLength(0);
    double last = 0;
    {
        EdgeCurvePtr curve(start, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || !EdgeDistanceTo(curve, point, last)) return false;
    }
    AcDbObjectId current = start;
    for (int step = 0; step < roadkerbs::kMaxWalk; ++step) {
        chain.append(current);
        AcDbObjectId next;
        // A chain that ends before it has turned away from the point counts as failure, whereas
        // coming back on itself just closes the collection.
        if (!NextInChain(current, point, next)) return false;
        if (Contains(chain, next)) break;
        double distance = 0;
        {
            EdgeCurvePtr curve(next, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk || !EdgeDistanceTo(curve, point, distance)) return false;
        }
        // The chain grows while the entities come no farther from the point. Distances 9, 4, 4, 6
        // keep the first three: equal ones go on, and the fourth is not added.
        if (distance > last) break;
        last = distance;
        current = next;
    }
    return WalkToMeet(chain, other, point, result, visited);
}

// Walks from `start` to the first entity that meets a target, cuts that one at the meeting point
// and erases those in between, keeping `start` itself. The drawing is changed only after a meeting
// has been found. Read `result` together with the return value, as it can be set on false too.
bool CutChainToMeet(const AcDbObjectIdArray& targets, AcDbObjectId start, AcGePoint3d direction,
                    AcGePoint3d side, AcGePoint3d& result) {
    if (start.isNull()) {
        DebugPrintf(L"无效");
        return false;
    }
    AcDbObjectIdArray walked;
    AcDbObjectId current = start;
    AcGePoint3d meeting;
    bool met = false;
    for (int step = 0; step < roadkerbs::kMaxWalk && !met; ++step) {
        walked.append(current);
        AcDbObjectId hit;
        if (EntsMeetPt(targets, current, meeting, hit)) {
            met = true;
            break;
        }
        AcDbObjectId next;
        // Besides being found as the next one, the entity must truly touch with an end, within
        // kMeetTol. Where the chain breaks off, `result` becomes the last entity's point nearest
        // `direction`, though the answer is false.
        if (!NextInChain(current, direction, next) ||
            !JckPub::EntsIsConnect(current, next, roadkerbs::kMeetTol)) {
            EdgeCurvePtr curve(current, AcDb::kForRead);
            AcGePoint3d on;
            if (curve.openStatus() == Acad::eOk && curve->getClosestPointTo(direction, on) == Acad::eOk)
                result = on;
            return false;
        }
        if (Contains(walked, next)) return false; // back on itself: no point to cut at
        current = next;
    }
    if (!met) return false;
    result = meeting;
    // The start entity itself met the target: `result` holds the meeting point, and nothing is cut
    // or erased.
    if (walked.length() < 2) return false;
    // The part of the last entity towards `side` is removed.
    JckPub::CutEnt(walked.last(), meeting, side);
    // The first and the last entity are left out: of four walked, those at 1 and 2 are erased, 0
    // stays whole and 3 is the one just cut.
    for (int i = 1; i + 1 < walked.length(); ++i)
        KV::Erase(walked[i]);
    EdgeCurvePtr curve(start, AcDb::kForRead);
    AcGePoint3d s, e;
    if (curve.openStatus() != Acad::eOk || !EdgeEnds(curve, s, e)) return true;
    // After the cut the caller gets the end of `start` nearer `direction`, where the erased
    // stretch began, in place of the meeting point. If `start` can't be read, the meeting point
    // stands.
    result = direction.distanceTo(e) <= direction.distanceTo(s) ? e : s;
    return true;
}

// A curve whose length can't be measured counts as length 0 and so is erased for a positive
// minimum. One exactly as long as the minimum stays.
void EraseShortCurve(const AcDbObjectId& id, double minimum) {
    if (id.isNull()) return;
    double length = 0;
    if (!CurvePub::GetCurveLength(id, length)) length = 0;
    if (length < minimum) KV::Erase(id);
}
