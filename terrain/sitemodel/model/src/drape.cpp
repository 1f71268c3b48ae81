// Draping plan curves over a surface.
#include "sitemodel/model/drape.h"

#include "sitemodel/model/surface.h"

#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"
#include "dbframe/objrelgraph.h"

#include "ge/line2d.h"
#include "mfc/exceptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace sitemodel {
namespace {

// Lays plan arcs and lines on a triangulated surface and builds feature lines from the result. An
// arc is walked from edge to edge: the current location gives the edges that may come next, the
// crossing ahead on the arc becomes the next point, and a helix segment joins the two. Lines are
// cut by the surface's own section. The pieces go into one chain, which is then split at gaps and
// joined again where a ring closes. At the top, existing feature lines are flattened to polylines,
// draped and replaced in their drawing.
constexpr double kTwoPi = 6.283185307179586;
// Joints of the draped chain this close are one (the kernel's section
// points of neighbouring segments).
const AcGeTol kJointTol(1e-8, 1e-8);

// Gives the plan direction in the range 0 up to, but not including, 2π: -π/2 becomes 3π/2. The
// final fmod matters for a tiny negative angle, where adding 2π rounds to exactly 2π and would
// otherwise not read as 0.
double Direction(const AcGePoint2d& centre, const AcGePoint2d& to) {
    double angle = (to - centre).angle();
    while (angle < 0.0)
        angle += kTwoPi;
    return std::fmod(angle, kTwoPi);
}

AcGePoint2d Plan(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

// Only the directions of the two points from the centre are used in plan, so a point slightly off
// the circle is pulled onto it. The elevation runs from from.z to to.z. The segment is new, and
// callers hand it straight to a chain.
CCivilGeHelixSeg* Helix(const AcGeCircArc2d& arc, const AcGePoint3d& from, const AcGePoint3d& to) {
    return new CCivilGeHelixSeg(arc.center(), arc.radius(), Direction(arc.center(), Plan(from)),
                                Direction(arc.center(), Plan(to)), from.z, to.z, arc.isClockWise());
}

using EdgeEnds = TinEdgeEnds;

void EdgesOfFace(const CTinTriangle& face, std::vector<EdgeEnds>& edges) {
    TinEdge e[3];
    face.GetEdges(e[0], e[1], e[2]);
    for (const TinEdge& edge : e) {
        CTerrainPoint a, b;
        edge.GetOrigin(a);
        edge.GetDestination(b);
        edges.emplace_back(a, b);
    }
}

// An edge as its unordered pair of vertex records.
std::pair<void*, void*> Key(const EdgeEnds& edge) {
    // Two neighbouring triangles name their shared edge in opposite directions. Ordering the
    // record addresses gives both the same key: (p, q) and (q, p) are equal. The addresses
    // identify the vertices, so the surface must not change while keys are in use.
    void* a = edge.first.GetRecord();
    void* b = edge.second.GetRecord();
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

} // namespace

// Returns the edges an arc can cross next from a location: the outline of the star at a vertex
// (kind 2), the other edges of the adjoining triangles on an edge (kind 1), otherwise the three
// edges of the triangle. Edges on which the point already lies are left out for the first two
// kinds. An empty result ends the walk.
std::vector<TinEdgeEnds> CrossingCandidates(Tin& tin, const TinLocation& at) {
    std::vector<EdgeEnds> edges;
    CTerrainPoint vertex;
    TinEdge edge;
    if (at.GetKind() == 2 && at.GetVertex(vertex)) {
        // The outline of the vertex's star.
        TinVertexCirculator around;
        if (!tin.CirculateVertex(vertex, around)) return edges;
        std::vector<CTerrainPoint> ring;
        CTerrainPoint next;
        while (around.Next(next))
            ring.push_back(next);
        // The modulo closes the ring: four neighbours give the edges 0-1, 1-2, 2-3 and 3-0.
        for (std::size_t i = 0; i < ring.size(); ++i)
            edges.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
        return edges;
    }
    if (at.GetKind() == 1 && at.GetEdge(edge)) {
        // Two steps of NextEdge go round the triangle and yield its other two sides.
        TinEdge second, third;
        tin.NextEdge(edge, second);
        tin.NextEdge(second, third);
        for (const TinEdge* e : {&second, &third}) {
            CTerrainPoint a, b;
            e->GetOrigin(a);
            e->GetDestination(b);
            edges.emplace_back(a, b);
        }
        TinEdge twin;
        CTinTriangle across;
        // The far side counts only if there is a triangle and it is visible. An edge on the border
        // or next to a hidden triangle therefore gives two candidates, an inner edge four.
        if (tin.GetTwin(edge, twin) && tin.GetOppositeTriangle(edge, across) && across.IsVisible()) {
            TinEdge a2, a3;
            tin.NextEdge(twin, a2);
            tin.NextEdge(a2, a3);
            for (const TinEdge* e : {&a2, &a3}) {
                CTerrainPoint a, b;
                e->GetOrigin(a);
                e->GetDestination(b);
                edges.emplace_back(a, b);
            }
        }
        return edges;
    }
    CTinTriangle face;
    at.GetTriangle(face);
    if (face.GetRecord() != nullptr) EdgesOfFace(face, edges);
    return edges;
}

// Measures the sweep from the arc's start to the point in the arc's own direction, from 0 to below
// 2π. A point off the arc is first moved to the closest point on it. For a clockwise arc starting
// at 0.1, a point at direction 0.2 gives -0.1 and so about 6.18. The end of a full circle reads 0,
// like its start.
double AngleOnArc(const AcGeCircArc2d& arc, const AcGePoint2d& point) {
    const AcGePoint2d on = arc.isOn(point) ? point : arc.closestPointTo(point);
    const double start = Direction(arc.center(), arc.startPoint());
    const double at = Direction(arc.center(), on);
    double sweep = arc.isClockWise() ? start - at : at - start;
    if (sweep < 0.0) sweep += kTwoPi;
    return std::fmod(sweep, kTwoPi);
}

double AngleOnArc(const AcGeCircArc2d& arc, const AcGePoint3d& point) {
    return AngleOnArc(arc, Plan(point));
}

// Finds the nearest crossing of the arc with an edge, in plan, whose sweep lies beyond `after`.
// The elevation comes from the edge, not from the arc. `crossing` is written only on success.
bool NextArcCrossing(const AcGeCircArc2d& arc, const AcGePoint3d& segmentStart, const AcGePoint3d& segmentEnd,
                     double after, AcGePoint3d& crossing) {
    const AcGeLineSeg2d trace(Plan(segmentStart), Plan(segmentEnd));
    // An edge without plan length has no direction to cross, and would give a division by zero in
    // the interpolation below.
    if (trace.length() <= 0.0) return false;
    int count = 0;
    AcGePoint2d hits[2];
    if (!arc.intersectWith(trace, count, hits[0], hits[1]) || count == 0) return false;
    bool found = false;
    double best = 0.0;
    AcGePoint2d chosen;
    for (int i = 0; i < count; ++i) {
        const double angle = AngleOnArc(arc, hits[i]);
        // Only forward along the arc.
        if (!(angle > after + ge::kParamTol)) continue;
        if (!found || angle < best) {
            found = true;
            best = angle;
            chosen = hits[i];
        }
    }
    if (!found) return false;
    const AcGeVector2d along = Plan(segmentEnd) - Plan(segmentStart);
    // The share of the edge at the hit, by projection onto it. On an edge from (0,0,10) to
    // (10,0,20) a hit at x = 4 gives 40 / 100 = 0.4 and an elevation of 14. The clamp keeps
    // rounding from carrying the elevation past the edge's ends.
    const double t = std::clamp((chosen - Plan(segmentStart)).dotProduct(along) / along.lengthSqrd(), 0.0, 1.0);
    crossing = AcGePoint3d(chosen.x, chosen.y, segmentStart.z + (segmentEnd.z - segmentStart.z) * t);
    return true;
}

// Appends one helix per crossing and returns the last point reached, which is `from` itself if
// nothing was crossed. The stretch from there to the arc's end is left to the caller.
AcGePoint3d DrapeArcFrom(Tin& tin, const AcGeCircArc2d& arc, const TinLocation& start, const AcGePoint3d& from,
                         CCivilGeCompositeCurve3d& chain) {
    // Each step enters a new edge here and edges already entered are skipped, so the loop ends
    // after at most as many steps as the surface has edges.
    std::set<std::pair<void*, void*>> crossed;
    TinLocation at = start;
    AcGePoint3d point = from;
    bool hasPrevious = false;
    AcGePoint3d previous;
    for (;;) {
        const double angle = AngleOnArc(arc, point);
        bool moved = false;
        for (const EdgeEnds& edge : CrossingCandidates(tin, at)) {
            if (crossed.count(Key(edge)) != 0) continue;
            AcGePoint3d crossing;
            if (!NextArcCrossing(arc, edge.first.GetPoint(), edge.second.GetPoint(), angle, crossing)) continue;
            // Stops a step straight back to the point before, which can be met again through
            // another edge ending in the same vertex.
            if (hasPrevious && crossing.isEqualTo(previous)) continue;
            TinLocation next;
            // The crossing is located before anything is appended, so on failure the chain still
            // ends at the returned point.
            if (!tin.Locate(crossing.x, crossing.y, next)) return point;
            chain.AppendCurve(Helix(arc, point, crossing));
            crossed.insert(Key(edge));
            previous = point;
            hasPrevious = true;
            point = crossing;
            at = next;
            moved = true;
            // The remaining candidates belong to the location just left, so the loop collects new
            // ones from the crossing.
            break;
        }
        if (!moved) return point;
    }
}

// Drapes one arc and appends it to the chain. The start must lie on the surface, the end need not.
// After the walk either a closing helix runs from the last crossing to the end, or, with no
// crossing at all, one helix covers the arc if both ends share a triangle or an edge.
bool DrapeArc(Tin& tin, const AcGeCircArc2d& arc, CCivilGeCompositeCurve3d& chain) {
    const AcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    double z0 = 0.0;
    if (!tin.Interpolate(s.x, s.y, z0)) return false;
    const AcGePoint3d p0(s.x, s.y, z0);
    double z1 = 0.0;
    const bool endOn = tin.Interpolate(e.x, e.y, z1) != 0;
    TinLocation at;
    if (!tin.Locate(p0.x, p0.y, at)) return false;
    const AcGePoint3d reached = DrapeArcFrom(tin, arc, at, p0, chain);
    // An end off the surface keeps the elevation last reached.
    const AcGePoint3d p1(e.x, e.y, endOn ? z1 : reached.z);
    if (!reached.isEqualTo(p0)) {
        if (!reached.isEqualTo(p1)) chain.AppendCurve(Helix(arc, reached, p1));
        return true;
    }
    TinLocation endAt;
    if (!tin.Locate(p1.x, p1.y, endAt)) return false;
    CTinTriangle a, b;
    at.GetTriangle(a);
    endAt.GetTriangle(b);
    TinEdge ea, eb;
    // With no crossing found, a single helix is right only when the arc stays in one triangle or
    // along one edge. Ends in different places mean the walk got stuck, and the arc is refused.
    const bool sameFace = at.GetKind() == 0 && endAt.GetKind() == 0 && a == b;
    const bool sameEdge = at.GetKind() == 1 && endAt.GetKind() == 1 && at.GetEdge(ea) && endAt.GetEdge(eb) && ea == eb;
    if (!sameFace && !sameEdge) return false;
    chain.AppendCurve(Helix(arc, p0, p1));
    return true;
}

// Each member gives its start as a vertex and the last one also its end, so n members make n + 1
// vertices. Points are appended to the list without clearing it. On success the caller owns the
// polyline.
bool CurveToPolyline(const CCivilGeCompositeCurve3d& chain, AcDbPolyline*& polyline, AcGePoint3dArray& points) {
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    polyline = new AcDbPolyline();
    const CCivilGeCurve3d* last = nullptr;
    for (const CCivilGeCurve3d* member : members) {
        if (member == nullptr) continue;
        double bulge = 0.0;
        if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(member)) {
            // A polyline stores an arc as the tangent of a quarter of its angle, negative for
            // clockwise: a sweep of π/2 gives tan(π/8), about 0.414. Lines keep 0.
            bulge = std::tan(helix->Sweep() / 4.0);
            if (helix->IsClockWise()) bulge = -bulge;
        }
        const AcGePoint3d start = member->StartPoint();
        points.append(start);
        polyline->addVertexAt(polyline->numVerts(), Plan(start), bulge, -1.0, -1.0);
        last = member;
    }
    // A chain without members leaves the pointer null, so a caller has nothing to free after a
    // false result.
    if (last == nullptr) {
        delete polyline;
        polyline = nullptr;
        return false;
    }
    const AcGePoint3d end = last->EndPoint();
    points.append(end);
    polyline->addVertexAt(polyline->numVerts(), Plan(end), 0.0, -1.0, -1.0);
    return true;
}

// The polyline carries the plan alone; the collected elevations are dropped, since draping finds
// new ones.
bool FeatureLineToPolyline(const CCivilDbFeatureLine& line, AcDbPolyline*& polyline) {
    AcGePoint3dArray points;
    return CurveToPolyline(line.Curve(), polyline, points);
}

// Works in two passes: the segments are draped in order into one chain, then the chain is cut
// wherever neighbouring members do not meet. The new feature lines are appended to `lines` and
// belong to the caller.
void DrapePolyline(const AcDbPolyline& polyline, Tin& tin, AcArray<CCivilDbFeatureLine*>& lines) {
    CCivilGeCompositeCurve3d all;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        const AcDbPolyline::SegType type = polyline.segType(i);
        if (type == AcDbPolyline::kArc) {
            AcGeCircArc2d arc;
            // The result is not checked: after an arc that cannot be draped the work goes on with
            // the next segment, and the split below deals with the gap.
            if (polyline.getArcSegAt(i, arc) == Acad::eOk) DrapeArc(tin, arc, all);
        } else if (type == AcDbPolyline::kLine) {
            AcGeLineSeg2d segment;
            if (polyline.getLineSegAt(i, segment) != Acad::eOk) continue;
            CSetOfPolylinesIterator section;
            const AcGePoint2d a = segment.startPoint(), b = segment.endPoint();
            tin.Section(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0), section);
            // Each section polyline in order: a gap in the surface between
            // two of them stays a gap.
            while (section.NextPolyline()) {
                AcGePoint3dArray collected;
                AcGePoint3d p;
                while (section.NextPoint(p))
                    collected.append(p);
                // Four section points make three lines; a section of one point or none makes
                // nothing.
                for (int k = 0; k + 1 < collected.length(); ++k)
                    all.AppendLine(collected[k], collected[k + 1]);
            }
        }
    }
    // The continuous pieces.
    AcArray<CCivilGeCurve3d*> members;
    all.GetCurves(members);
    std::vector<std::unique_ptr<CCivilGeCompositeCurve3d>> pieces;
    for (const CCivilGeCurve3d* member : members) {
        // The pieces outlive the local chain, so they are built from clones.
        CCivilGeCurve3d* copy = member->Clone();
        if (!pieces.empty() && pieces.back()->Count() > 0 &&
            member->StartPoint().isEqualTo(pieces.back()->EndPoint(), kJointTol)) {
            // The start is set to exactly the previous end, so a difference within the joint
            // tolerance does not remain as a hair gap in the piece.
            copy->SetStartPoint(pieces.back()->EndPoint());
            pieces.back()->AppendCurve(copy);
            continue;
        }
        pieces.push_back(std::make_unique<CCivilGeCompositeCurve3d>());
        pieces.back()->AppendCurve(copy);
    }
    // If the last piece ends where the first begins, the source was a ring cut at its start
    // vertex. One piece is closed; with A, B and C the result is C+A and B.
    if (!pieces.empty() && pieces.front()->StartPoint().isEqualTo(pieces.back()->EndPoint())) {
        if (pieces.size() == 1) {
            pieces.front()->SetStartPoint(pieces.front()->EndPoint());
            pieces.front()->SetClosed(true);
        } else {
            pieces.back()->SetEndPoint(pieces.front()->StartPoint());
            AcArray<CCivilGeCurve3d*> first;
            pieces.front()->GetCurves(first);
            for (const CCivilGeCurve3d* member : first)
                pieces.back()->AppendCurve(member->Clone());
            // The move frees the old first piece, whose members have just been cloned, and leaves
            // a null pointer at the back. It must be popped, or the loop below would build a
            // feature line on null.
            pieces.front() = std::move(pieces.back());
            pieces.pop_back();
        }
    }
    for (auto& piece : pieces)
        lines.append(new CCivilDbFeatureLine(piece.release()));
}

// Replaces each feature line by its draped pieces. Only a surface that cannot be opened gives an
// error; a line that cannot be read, draped or opened for writing is skipped and stays as it was,
// and the result is still eOk.
Acad::ErrorStatus DrapeFeatureLines(const AcDbObjectId& surfaceId, const AcDbObjectIdArray& featureLineIds) {
    CCivilDbSurfaceTin* surface = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(surface, surfaceId, AcDb::kForRead); es != Acad::eOk) return es;
    Tin copy;
    // One copy serves the whole run. Draping takes a non-const Tin, while the surface object is
    // open for reading only.
    Tin::CopyFrom(copy, *surface->GetTin());
    for (const AcDbObjectId& id : featureLineIds) {
        CCivilDbFeatureLine* source = nullptr;
        if (acdbOpenObject(source, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbPolyline* plan = nullptr;
        if (!FeatureLineToPolyline(*source, plan)) {
            source->close();
            continue;
        }
        AcArray<CCivilDbFeatureLine*> pieces;
        // MFC exceptions are thrown as pointers and released with Delete. DrapePolyline appends
        // its lines at the very end, so a throw while draping leaves `pieces` empty and the line
        // is skipped below.
        try {
            DrapePolyline(*plan, copy, pieces);
        } catch (CException* e) {
            e->Delete();
        }
        delete plan;
        // The source is upgraded to write only once there is something to replace it with.
        // Otherwise the pieces are still outside any database and have to be deleted here.
        if (pieces.isEmpty() || source->upgradeOpen() != Acad::eOk) {
            for (CCivilDbFeatureLine* piece : pieces)
                delete piece;
            source->close();
            continue;
        }
        // The layer of feature lines in the lines' own drawing.
        AcDbDatabase* db = source->database();
        AcDbObjectId layer;
        if (Tarvel::CCivilDbVarsObjectLayer* vars = Tarvel::CCivilDbVarsObjectLayer::GetVars(AcDb::kForRead, db)) {
            vars->GetLayerId(CCivilDbFeatureLine::desc(), layer);
            vars->close();
        }
        for (CCivilDbFeatureLine* piece : pieces) {
            // The properties copied from the source include its layer, so the feature line layer
            // has to be set afterwards to take effect.
            piece->setPropertiesFrom(source);
            if (!layer.isNull()) piece->setLayer(layer);
        }
        CCivilDbFeatureLine* first = pieces[0];
        // The first piece takes over the source's id and handle, with its extended data and
        // extension dictionary, so references to the old line now reach the new one.
        // eObjectToBeDeleted is the success value here.
        const Acad::ErrorStatus handed = source->handOverTo(first, true, true);
        if (handed == Acad::eObjectToBeDeleted) {
            if (Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db)) graph->AddObject(first);
            // After the swap the source no longer belongs to the database and must be deleted, not
            // closed. If the swap fails it is the other way round: the piece is deleted and the
            // source closed unchanged.
            first->close();
            delete source;
        } else {
            delete first;
            source->close();
        }
        for (int i = 1; i < pieces.length(); ++i) {
            AcDbObjectId added;
            // The other pieces are added only after a successful swap, so a failed one does not
            // leave partial copies beside the original. A piece with a null id never entered a
            // database and is freed; one that has an id belongs to the database and must not be
            // deleted.
            if (handed != Acad::eObjectToBeDeleted ||
                Tarvel::addToCurrentSpaceAndClose(pieces[i], added, acdbHostApplicationServices()->workingDatabase()) !=
                    Acad::eOk)
                if (pieces[i]->objectId().isNull()) delete pieces[i];
        }
    }
    surface->close();
    return Acad::eOk;
}

} // namespace sitemodel
