/*
 * Cuts a stretch out of a curve, merges two collinear lines or two arcs of one circle, and chains
 * lines, arcs and polylines into one polyline. Apart from the single-point break, which runs the
 * BREAK command, the edits happen under an EditGroup: success returns through group.Done(true),
 * failure leaves without that call. Chaining copies the selection into EntData records, then lets
 * GrowAtStart and GrowAtEnd use them up one at a time until neither end finds a neighbour. In a
 * merge the first entity survives and sets the direction, and the second is erased.
 */
#include "roadcore/model/edgeedit.h"

#include "editgroup.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/modelspace.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace RoadPub {

namespace {

// The piece of a two-piece split that lies on the middle of the cut stretch.
constexpr double kMiddleTol = 0.00001;

bool EdgeEditIdOf(const ads_name name, AcDbObjectId& id) {
    return name != nullptr && acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

// The difference is used as it stands, so the caller must first lift an end angle that lies below
// the start: an arc from 270 to 0 degrees has to arrive as 270 to 360, or the sweep would be -270
// instead of 90.
double ArcBulge(double startAng, double endAng) {
    return ge::sweepBulge(endAng - startAng);
}

// The candidate pieces of a chain from the members of the set.
std::vector<EntData> Candidates(const ads_name ss) {
    std::vector<EntData> out;
    std::int32_t n = 0;
    // A null or zero set name, or a set without a length, simply yields no candidates, so a chain
    // may consist of its first entity alone.
    if (ss == nullptr || (ss[0] == 0 && ss[1] == 0) || acedSSLength(ss, &n) != RTNORM) return out;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(ss, i, member) != RTNORM || !EdgeEditIdOf(member, id)) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        EntData d;
        d.id = id;
        if (AcDbLine::cast(curve.object())) {
            d.type = 1;
        } else if (const AcDbArc* arc = AcDbArc::cast(curve.object())) {
            d.type = 2;
            d.startAng = arc->startAngle();
            d.endAng = arc->endAngle();
            if (d.endAng < d.startAng) d.endAng += ge::kTwoPi;
        } else if (const AcDbPolyline* pl = AcDbPolyline::cast(curve.object())) {
            // With fewer than two vertices there is no segment to add to a chain.
            if (pl->numVerts() < 2) continue;
            d.type = 3;
        } else {
            continue;
        }
        AcGePoint3d s, e;
        if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) continue;
        // Heights are dropped here: ends are matched in plan only.
        d.ptStart = ge::to2d(s);
        d.ptEnd = ge::to2d(e);
        out.push_back(d);
    }
    return out;
}

struct Vertex {
    AcGePoint2d pt;
    double bulge = 0;
};

// Vertices in drawn order, each bulge describing the segment from that vertex to the next. A
// polyline that cannot be opened gives an empty list, which is why the callers test the size
// before using it.
std::vector<Vertex> VerticesOf(AcDbObjectId id) {
    std::vector<Vertex> out;
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) return out;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        Vertex v;
        pl->getPointAt(i, v.pt);
        pl->getBulgeAt(i, v.bulge);
        out.push_back(v);
    }
    return out;
}

// Ends nearer than kChainTol as drawn: the rounding of survey coordinates
// does not bring a gap of kChainTol within it.
bool Joins(const AcGePoint2d& a, const AcGePoint2d& b) {
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    return a.distanceTo(b) < kChainTol - ge::pointTol(ge::kTightTol, size);
}

// Grows the polyline at its start by the first candidate ending there;
// false when none does.
bool GrowAtStart(AcDbPolyline& pl, std::vector<EntData>& pieces) {
    AcGePoint2d p;
    pl.getPointAt(0, p);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const EntData d = pieces[k];
        // When both ends of a piece touch, the end match wins and the piece keeps its own
        // direction.
        const bool endHere = Joins(d.ptEnd, p);
        if (!endHere && !Joins(d.ptStart, p)) continue;
        if (d.type == 1) {
            pl.addVertexAt(0, endHere ? d.ptStart : d.ptEnd, 0);
        } else if (d.type == 2) {
            const double bulge = ArcBulge(d.startAng, d.endAng);
            // The inserted vertex carries the bulge of the segment leading to the old start.
            // Walking the arc from its end to its start turns the other way, hence the changed
            // sign.
            pl.addVertexAt(0, endHere ? d.ptStart : d.ptEnd, endHere ? bulge : -bulge);
        } else {
            const std::vector<Vertex> v = VerticesOf(d.id);
            if (v.size() < 2) continue;
            if (endHere) {
                // The last vertex is left out because the chain's own start stands for it. For A,
                // B, C with C at the start, B goes in first and then A in front of it, giving A,
                // B, start. The decrement inside the condition keeps the unsigned index from
                // running below zero.
                for (size_t i = v.size() - 1; i-- > 0;)
                    pl.addVertexAt(0, v[i].pt, v[i].bulge);
            } else {
                // Reversed piece: with A at the start, B is inserted with A's negated bulge, then
                // C with B's, giving C, B, start. Each bulge moves to the other end of its
                // segment.
                for (size_t i = 1; i < v.size(); ++i)
                    pl.addVertexAt(0, v[i].pt, -v[i - 1].bulge);
            }
        }
        RemoveObject(d.id);
        // Dropping the record makes each successful call shorten the list, so the caller's loop
        // must end.
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }
    return false;
}

// The same at the polyline's end.
bool GrowAtEnd(AcDbPolyline& pl, std::vector<EntData>& pieces) {
    // The polyline must already have a vertex, since the count is unsigned and would wrap at zero.
    const unsigned last = pl.numVerts() - 1;
    AcGePoint2d q;
    pl.getPointAt(last, q);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const EntData d = pieces[k];
        const bool startHere = Joins(d.ptStart, q);
        if (!startHere && !Joins(d.ptEnd, q)) continue;
        if (d.type == 1) {
            // The last vertex's bulge had no segment to shape until now. It must be set for the
            // new one, or a leftover value would bend a straight line.
            pl.setBulgeAt(last, 0);
            pl.addVertexAt(pl.numVerts(), startHere ? d.ptEnd : d.ptStart, 0);
        } else if (d.type == 2) {
            const double bulge = ArcBulge(d.startAng, d.endAng);
            pl.setBulgeAt(last, startHere ? bulge : -bulge);
            pl.addVertexAt(pl.numVerts(), startHere ? d.ptEnd : d.ptStart, 0);
        } else {
            const std::vector<Vertex> v = VerticesOf(d.id);
            if (v.size() < 2) continue;
            if (startHere) {
                pl.setBulgeAt(last, v[0].bulge);
                for (size_t i = 1; i < v.size(); ++i)
                    pl.addVertexAt(pl.numVerts(), v[i].pt, i + 1 < v.size() ? v[i].bulge : 0);
            } else {
                // For A, B, C with C at the chain's end, the old last vertex takes B's negated
                // bulge, B takes A's, and A, the new end, takes 0.
                pl.setBulgeAt(last, -v[v.size() - 2].bulge);
                for (size_t i = v.size() - 1; i-- > 0;)
                    pl.addVertexAt(pl.numVerts(), v[i].pt, i > 0 ? -v[i - 1].bulge : 0);
            }
        }
        RemoveObject(d.id);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }
    return false;
}

} // namespace

// The same point is given as first and second break point, so the curve is divided there without
// losing any length.
bool EntBreak(const ads_name ent, const ads_point pt) {
    return acedCommand(RTSTR, L"break", RTENAME, ent, RTPOINT, pt, RTPOINT, pt, RTNONE) == RTNORM;
}

bool EntBreak(const ads_name ent, AcGePoint3d p1, AcGePoint3d p2) {
    AcDbObjectId id;
    if (!EdgeEditIdOf(ent, id)) return false;
    roadmodel::EditGroup group;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForWrite);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start, end;
    double d1 = 0, d2 = 0, endParam = 0, length = 0;
    // The given points are kept apart because p1 and p2 are overwritten with their nearest
    // positions on the curve.
    const AcGePoint3d given1 = p1, given2 = p2;
    if (curve->getClosestPointTo(given1, p1) != Acad::eOk ||
        curve->getClosestPointTo(given2, p2) != Acad::eOk || curve->getDistAtPoint(p1, d1) != Acad::eOk ||
        curve->getDistAtPoint(p2, d2) != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
        curve->getEndPoint(end) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
        curve->getDistAtParam(endParam, length) != Acad::eOk)
        return false;
    const double m = (d1 + d2) / 2;
    // Both points fall on the same spot, so there is nothing to cut and the unchanged curve counts
    // as success.
    if (std::fabs(d1 - d2) <= ge::kZeroLength) return group.Done(true);
    AcGePoint3d middle;
    if (curve->getPointAtDist(m, middle) != Acad::eOk) return false;

    AcGeDoubleArray params;
    for (const AcGePoint3d& p : {p1, p2}) {
        // A point this close to an end gives no split parameter, so the cut then runs out to that
        // end and only two pieces arise.
        if (p.distanceTo(start) <= kBreakEndTol || p.distanceTo(end) <= kBreakEndTol) continue;
        double param = 0;
        if (curve->getParamAtPoint(p, param) != Acad::eOk) return false;
        params.append(param);
    }
    // Without a split point the curve is erased whole.
    if (params.isEmpty()) {
        curve->erase();
        return group.Done(true);
    }
    // The points may be given in either order, but the split needs its parameters ascending along
    // the curve.
    std::sort(params.begin(), params.end());
    AcDbVoidPtrArray pieces;
    if (curve->getSplitCurves(params, pieces) != Acad::eOk || pieces.isEmpty()) {
        // The pieces belong to this function until they are appended, so they are deleted on
        // failure.
        for (void* p : pieces)
            delete static_cast<AcDbEntity*>(p);
        return false;
    }
    int drop = -1;
    // Three pieces mean both points were inside, and the middle one is the cut. With two, the cut
    // may be either: on a length of 10 cut from 0 to 4, the split is at 4 and the middle at 2 lies
    // on the first piece, which is dropped.
    if (pieces.length() == 3) {
        drop = 1;
    } else if (pieces.length() == 2) {
        for (int i = 0; i < 2; ++i) {
            AcGePoint3d near;
            auto* c = static_cast<AcDbCurve*>(pieces[i]);
            if (c->getClosestPointTo(middle, near) == Acad::eOk && near.distanceTo(middle) < kMiddleTol) {
                drop = i;
                break;
            }
        }
    }
    bool ok = true;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        // After one failed append the remaining pieces are deleted too, as nothing else owns them.
        if (i == drop || !ok) {
            delete piece;
            continue;
        }
        AcDbObjectId made;
        if (KV::Append(piece, made) != Acad::eOk) {
            delete piece;
            ok = false;
            continue;
        }
        piece->close();
    }
    // The source curve is erased only once all kept pieces are in the drawing.
    if (!ok) return false;
    curve->erase();
    curve.close();
    KV::FlushAcadGraphicsQueue();
    return group.Done(true);
}

// Stretches the first line over both and erases the second. A gap between them is no obstacle: 0
// to 10 and 12 to 20 become 0 to 20. The same entity given twice is refused, since it would be
// erased as its own partner.
bool LineJoinLine(const ads_name line1, const ads_name line2) {
    AcDbObjectId id1, id2;
    if (!EdgeEditIdOf(line1, id1) || !EdgeEditIdOf(line2, id2) || id1 == id2) return false;
    roadmodel::EditGroup group;
    AcDbObjectPointer<AcDbLine> first(id1, AcDb::kForWrite);
    AcDbObjectPointer<AcDbLine> second(id2, AcDb::kForWrite);
    if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) return false;
    const AcGePoint3d s1 = first->startPoint(), e1 = first->endPoint();
    const AcGePoint3d s2 = second->startPoint(), e2 = second->endPoint();
    const AcGeVector3d w1 = e1 - s1, w2 = e2 - s2;
    // The offset of the second line from the first, from whichever of its
    // ends is not the first's start.
    const AcGeVector3d w3 = s2.isEqualTo(s1) ? e2 - s1 : s2 - s1;
    // Parallel directions alone would admit two side-by-side lines; the offset must run along the
    // first line as well.
    if (w1.isZeroLength() || !w1.isParallelTo(w2) || (!w3.isZeroLength() && !w1.isParallelTo(w3)))
        return false;
    const AcGeVector3d u = w1.normal();
    // The union of both along the first line's direction.
    AcGePoint3d low = s1, high = e1;
    // Positions are measured from the first line's start, so its ends are 0 and its length. With a
    // length of 10 and a second line from 15 to 8, only 15 moves an end and the result is 0 to 15.
    double lowAt = 0, highAt = w1.length();
    for (const AcGePoint3d& p : {s2, e2}) {
        const double at = (p - s1).dotProduct(u);
        if (at < lowAt) lowAt = at, low = p;
        if (at > highAt) highAt = at, high = p;
    }
    first->setStartPoint(low);
    first->setEndPoint(high);
    second->erase();
    return group.Done(true);
}

bool ArcJoinArc(const ads_name arc1, const ads_name arc2) {
    AcDbObjectId id1, id2;
    if (!EdgeEditIdOf(arc1, id1) || !EdgeEditIdOf(arc2, id2) || id1 == id2) return false;
    roadmodel::EditGroup group;
    AcDbObjectPointer<AcDbArc> first(id1, AcDb::kForWrite);
    AcDbObjectPointer<AcDbArc> second(id2, AcDb::kForWrite);
    if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) return false;
    const double r = first->radius();
    // Both arcs must lie on one circle within the tolerance, and the radius must be usable as a
    // divisor for the slack below.
    if (std::fabs(r - second->radius()) > kArcJoinTol ||
        first->center().distanceTo(second->center()) > kArcJoinTol || r <= ge::kZeroLength)
        return false;
    // Angles from the first arc's start, counter-clockwise.
    const double start1 = first->startAngle();
    const double sweep1 = ge::normalizeAngle(first->endAngle() - start1);
    const double sweep2 = ge::normalizeAngle(second->endAngle() - second->startAngle());
    const double from2 = ge::normalizeAngle(second->startAngle() - start1);
    // The length tolerance expressed as an angle at this radius.
    const double slack = kArcJoinTol / r;
    double low = 0, high = sweep1;
    // First 0 to 90 degrees, second 80 to 150: 80 is within the first, so high becomes 80 + 70 =
    // 150. With a second from 300 to 20, its end at 300 + 80 - 360 = 20 reaches the first, so low
    // becomes -60 and high stays 90.
    if (from2 <= sweep1 + slack) {
        high = std::max(sweep1, from2 + sweep2); // the second goes on from within the first
    } else if (from2 + sweep2 - ge::kTwoPi >= -slack) {
        low = from2 - ge::kTwoPi; // the second leads into the first
        high = std::max(sweep1, from2 + sweep2 - ge::kTwoPi);
    } else {
        return false; // a gap
    }
    // A full turn cannot be told from the two normalized angles, so such a union is refused before
    // anything changes.
    if (high - low >= ge::kTwoPi) return false;
    first->setStartAngle(ge::normalizeAngle(start1 + low));
    first->setEndAngle(ge::normalizeAngle(start1 + high));
    second->erase();
    return group.Done(true);
}

// A polyline as first entity grows in place and pline may be null. A line or arc is rewritten into
// pline, which the caller owns and must add to the drawing, and the original is erased.
bool PLineJoin(const ads_name first, const ads_name ss, AcDbPolyline* pline) {
    AcDbObjectId firstId;
    if (!EdgeEditIdOf(first, firstId)) return false;
    // The first entity is taken out of the caller's set, otherwise the chain could find itself
    // among its candidates.
    if (ss != nullptr && (ss[0] != 0 || ss[1] != 0) && acedSSMemb(first, ss) == RTNORM) acedSSDel(first, ss);
    roadmodel::EditGroup group;
    AcDbObjectPointer<AcDbCurve> head(firstId, AcDb::kForWrite);
    if (head.openStatus() != Acad::eOk) return false;
    AcDbPolyline* target = nullptr;
    if (const AcDbLine* line = AcDbLine::cast(head.object())) {
        if (pline == nullptr) return false;
        pline->reset(false, 0);
        pline->addVertexAt(0, ge::to2d(line->startPoint()), 0);
        pline->addVertexAt(1, ge::to2d(line->endPoint()), 0);
        target = pline;
    } else if (const AcDbArc* arc = AcDbArc::cast(head.object())) {
        if (pline == nullptr) return false;
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        double endAng = arc->endAngle();
        if (endAng < arc->startAngle()) endAng += ge::kTwoPi;
        pline->reset(false, 0);
        pline->addVertexAt(0, ge::to2d(s), ArcBulge(arc->startAngle(), endAng));
        pline->addVertexAt(1, ge::to2d(e), 0);
        target = pline;
    } else if (AcDbPolyline* own = AcDbPolyline::cast(head.object())) {
        if (own->numVerts() < 2) return false;
        target = own;
    } else {
        return false;
    }
    if (target == pline) {
        // Layer and colour are taken over before the original is erased and closed.
        pline->setLayer(head->layer());
        pline->setColorIndex(head->colorIndex());
        head->erase();
        head.close();
    }
    std::vector<EntData> pieces = Candidates(ss);
    // The start is grown until nothing fits before the end is tried, so a piece that fits both is
    // used at the start.
    while (GrowAtStart(*target, pieces)) {
    }
    while (GrowAtEnd(*target, pieces)) {
    }
    return group.Done(true);
}

bool PLineJoin(const ads_name first, const ads_name ss, AcDbObjectId& newId) {
    newId = AcDbObjectId();
    AcDbObjectId firstId;
    if (!EdgeEditIdOf(first, firstId)) return false;
    bool grownInPlace = false;
    {
        // Opening as a polyline serves as the type test; the inner scope closes it again before
        // the other overload opens it for write.
        AcDbObjectPointer<AcDbPolyline> own(firstId, AcDb::kForRead);
        grownInPlace = own.openStatus() == Acad::eOk;
    }
    roadmodel::EditGroup group;
    auto pline = std::make_unique<AcDbPolyline>();
    if (!PLineJoin(first, ss, pline.get())) return false;
    if (grownInPlace) {
        // The first entity keeps its id, and the scratch polyline is freed unused.
        newId = firstId;
        return group.Done(true);
    }
    addToModelSpaceAndClose(newId, pline.get());
    if (newId.isNull()) return false;
    // Ownership is given up only once an id proves the polyline was added; on failure the pointer
    // still frees it.
    pline.release();
    return group.Done(true);
}

} // namespace RoadPub
