// TRIM and EXTEND. The cutting (boundary) edges are selected first, Enter
// taking every visible entity; then each object picked is cut back to the
// edges around the pick, or lengthened at the end nearest the pick to the
// first edge it meets. A fence takes every object it crosses, picked at the
// crossing. Edges meet objects in plan (the UCS and the view are the
// world's plan on this host) unless the projection is None, when they must
// meet in space; with EDGEMODE 1 the edges count as extended without limit.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ed::detail {
namespace {

// Coincidence of points on curves, in drawing units.
constexpr double kTol = ge::kOnCurveTol;
// Parameters closer than this are one cut.
constexpr double kParamTol = ge::kParamTol;

// The kind decides the prompts and messages, and which of trimAt and extendAt handles a pick.
enum class Kind { kTrim, kExtend };
// What became of one pick. report turns all but kDone into a message. kGone means the id no longer
// opens, and kCannot covers both unsuitable objects and geometry calls that failed.
enum class Result { kDone, kNoEdge, kCannot, kLocked, kGone };

using Owned = std::unique_ptr<AcDbEntity>;

AcGePoint3d toWorld(const ads_point p) {
    return ToPoint(p);
}

// Leaves z out, so a fence drawn at elevation 0 still matches objects at other heights.
double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Entities whose plan geometry the database intersects directly.
bool isPlanCurve(const AcDbEntity* e) {
    return AcDbLine::cast(e) || AcDbArc::cast(e) || AcDbCircle::cast(e) || AcDbPolyline::cast(e);
}

// The parts of an edge that intersect: the entity itself, the lightweight
// form of a 2d polyline, or what it explodes to (3d polylines, splines as
// chords, block references …).
struct Shapes {
    std::vector<const AcDbEntity*> parts;
    std::vector<Owned> owned;
};

void shapesOf(const AcDbEntity* e, Shapes& out, int depth = 0) {
    if (isPlanCurve(e)) {
        out.parts.push_back(e);
        return;
    }
    if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(e)) {
        auto pl = std::make_unique<AcDbPolyline>();
        if (p2->toPolyline(*pl) == Acad::eOk) {
            out.parts.push_back(pl.get());
            out.owned.push_back(std::move(pl));
        }
        return;
    }
    // Limits how deep nested blocks are opened up. The test stands after the direct cases, so a
    // plan curve or 2d polyline found at depth 4 still counts, while anything there that would
    // need another explode adds nothing.
    if (depth >= 4) return;
    AcDbVoidPtrArray pieces;
    Acad::ErrorStatus es = e->explode(pieces);
    // The pieces get owners before the status is looked at, so those handed over by a failed
    // explode are freed too.
    std::vector<Owned> got;
    for (int i = 0; i < pieces.length(); ++i)
        got.emplace_back(static_cast<AcDbEntity*>(pieces[i]));
    if (es != Acad::eOk) return;
    for (auto& g : got) {
        // The plain pointer is taken before the move empties g. Ownership goes to out first, so
        // the piece outlives this call; growing the vector moves only the owners, not the
        // entities, and the pointers in parts stay valid.
        const AcDbEntity* raw = g.get();
        out.owned.push_back(std::move(g));
        shapesOf(raw, out, depth + 1);
    }
}

// The object as the curve the command works on: the entity itself, or the
// lightweight equivalent of a 2d polyline (written back afterwards).
struct Work {
    const AcDbCurve* curve = nullptr;
    std::unique_ptr<AcDbPolyline> lw;
    bool old2d = false;
};

bool workOf(const AcDbEntity* e, Work& w) {
    if (isPlanCurve(e)) {
        w.curve = AcDbCurve::cast(e);
        return true;
    }
    if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(e)) {
        w.lw = std::make_unique<AcDbPolyline>();
        // Fewer than two vertices make no segment to cut or lengthen, so such a polyline is
        // refused.
        if (p2->toPolyline(*w.lw) != Acad::eOk || w.lw->numVerts() < 2) return false;
        w.curve = w.lw.get();
        w.old2d = true;
        return true;
    }
    return false;
}

// Takes over e in every case: on success it is closed and belongs to the database, on failure it
// is deleted. The caller must not touch the pointer afterwards, only the id, which is null on
// failure.
AcDbObjectId appendTo(AcDbObjectId owner, AcDbEntity* e) {
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, owner, AcDb::kForWrite) != Acad::eOk) {
        delete e;
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id;
    Acad::ErrorStatus es = btr->appendAcDbEntity(id, e);
    btr->close();
    if (es != Acad::eOk) {
        delete e;
        return AcDbObjectId::kNull;
    }
    e->close();
    return id;
}

// The edges and what became of the objects the command changed.
struct Session {
    Kind kind = Kind::kTrim;
    std::vector<AcDbObjectId> edges;
    // An object split or replaced: the ids that now carry it.
    std::map<AcDbObjectId, std::vector<AcDbObjectId>> became;

    void replaced(AcDbObjectId id, const std::vector<AcDbObjectId>& now) {
        became[id] = now;
        // A cut edge goes on cutting with its pieces. When every visible entity is an edge and a
        // line is split in two, the new half joins the list here. The old id is already there, so
        // it is not added twice.
        if (std::find(edges.begin(), edges.end(), id) != edges.end())
            for (AcDbObjectId n : now)
                if (n != id) edges.push_back(n);
    }
    // The live ids descending from id (id itself when unchanged).
    void live(AcDbObjectId id, std::vector<AcDbObjectId>& out, int depth = 0) const {
        auto it = became.find(id);
        // An id with no entry has not been changed and stands for itself. The depth limit ends the
        // walk however long the chain of replacements is.
        if (it == became.end() || depth > 64) {
            out.push_back(id);
            return;
        }
        for (AcDbObjectId n : it->second) {
            // A piece that kept the old id maps to itself; following it again would recurse on the
            // same entry.
            if (n == id)
                out.push_back(n);
            else
                live(n, out, depth + 1);
        }
    }
};

// This and inPlan read the variables on each call, so an answer given to Edge or Project holds
// from the next pick on.
bool edgesExtended() {
    return GetVarNumber(L"EDGEMODE") == 1;
}
bool inPlan() {
    // Modes 1 and 2 both count as plan; only 0 asks for a meeting in space.
    return GetVarNumber(L"PROJMODE") != 0;
}

// Where the edges meet the object (points on the object). extendObject
// prolongs the object's open ends (lines along their direction, arcs round
// their circle).
std::vector<AcGePoint3d> hitsOn(const AcDbCurve* obj, AcDbObjectId self, const Session& s,
                                bool extendObject) {
    bool extEdges = edgesExtended();
    bool plan = inPlan();
    // The object is "this" and the edge the argument. Extending always prolongs the object and
    // trimming never does; EDGEMODE decides separately whether the edge is prolonged, which gives
    // the four cases.
    AcDb::Intersect how = extendObject ? (extEdges ? AcDb::kExtendBoth : AcDb::kExtendThis)
                                       : (extEdges ? AcDb::kExtendArg : AcDb::kOnBothOperands);
    std::vector<AcGePoint3d> out;
    for (AcDbObjectId id : s.edges) {
        // With every visible entity as an edge the object is in the list itself, and it must not
        // be cut by its own geometry.
        if (id == self) continue;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue; // erased since
        Shapes sh;
        shapesOf(e, sh);
        for (const AcDbEntity* part : sh.parts) {
            AcGePoint3dArray pts;
            if (obj->intersectWith(part, how, pts) != Acad::eOk) continue;
            for (const AcGePoint3d& p : pts) {
                if (!plan) {
                    // Without projection the edge must pass through the point.
                    const AcDbCurve* c = AcDbCurve::cast(part);
                    // The point p lies on the object, so its distance to the edge shows whether
                    // they meet in space: an edge 3 above the object gives 3 and is skipped.
                    // extEdges is passed on so that an extended edge is also measured beyond its
                    // ends.
                    AcGePoint3d on;
                    if (!c || c->getClosestPointTo(p, on, extEdges) != Acad::eOk || on.distanceTo(p) > kTol)
                        continue;
                }
                // Several edges through one point, or two segments sharing a corner, report the
                // same point more than once. Only the first is kept.
                bool dup = false;
                for (const AcGePoint3d& q : out)
                    if (q.distanceTo(p) <= kTol) dup = true;
                if (!dup) out.push_back(p);
            }
        }
        e->close();
    }
    return out;
}

// A computed point may be too far off the curve for getParamAtPoint by rounding alone, so the
// second try first moves it to the nearest point on the curve.
bool paramOf(const AcDbCurve* c, const AcGePoint3d& p, double& t) {
    if (c->getParamAtPoint(p, t) == Acad::eOk) return true;
    AcGePoint3d on;
    return c->getClosestPointTo(p, on) == Acad::eOk && c->getParamAtPoint(on, t) == Acad::eOk;
}

// Puts the lightweight polyline's vertices into a 2d polyline open for
// write (its old vertices are erased).
void setVertices(AcDb2dPolyline* p2, const AcDbPolyline& lw) {
    AcDbObjectIdArray old = p2->vertexIds();
    for (const AcDbObjectId& vid : old) {
        AcDbVertex* v = nullptr;
        if (p2->openVertex(v, vid, AcDb::kForWrite) == Acad::eOk) {
            v->erase();
            v->close();
        }
    }
    // Bulges and widths are copied with the points, so arcs and tapered segments survive the round
    // trip. The vertices get z = 0, and the height stays with the polyline's own elevation.
    for (unsigned i = 0; i < lw.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0, sw = 0, ew = 0;
        lw.getPointAt(i, p);
        lw.getBulgeAt(i, bulge);
        lw.getWidthsAt(i, sw, ew);
        auto* v = new AcDb2dVertex(AcGePoint3d(p.x, p.y, 0), bulge, sw, ew);
        AcDbObjectId vid;
        // A refused vertex still belongs to this function and is deleted here.
        if (p2->appendVertex(vid, v) != Acad::eOk) {
            delete v;
            continue;
        }
        // as2d fills a polyline that is not yet in a database, where a vertex may come back
        // without an id. Only one that has an id is closed.
        if (!vid.isNull()) v->close();
    }
    // The vertices now describe the finished shape directly, so a polyline that was fitted or
    // splined must not keep that type.
    if (p2->polyType() != AcDb::k2dSimplePoly) p2->setPolyType(AcDb::k2dSimplePoly);
    if (lw.isClosed())
        p2->makeClosed();
    else
        p2->makeOpen();
}

// Elevation and normal come from the lightweight piece, thickness and the general properties from
// the object it was cut from. The caller owns the result until appendTo takes it.
AcDb2dPolyline* as2d(const AcDbPolyline& lw, const AcDb2dPolyline* like) {
    auto* p2 = new AcDb2dPolyline(AcDb::k2dSimplePoly, AcGePoint3dArray(), lw.elevation(), false);
    p2->setNormal(lw.normal());
    p2->setThickness(like->thickness());
    p2->setPropertiesFrom(like);
    setVertices(p2, lw);
    return p2;
}

// Gives the open-for-write entity the geometry of a piece of the same
// class; false when that cannot be done in place.
bool assign(AcDbEntity* e, const AcDbEntity* piece) {
    // A circle cut to an arc fails here, and replace then appends the arc as a new entity.
    // Changing in place, where it can be done, keeps the object's id.
    if (piece->isA() != e->isA()) return false;
    if (auto* l = AcDbLine::cast(e)) {
        const AcDbLine* p = AcDbLine::cast(piece);
        l->setStartPoint(p->startPoint());
        l->setEndPoint(p->endPoint());
        return true;
    }
    if (auto* a = AcDbArc::cast(e)) {
        const AcDbArc* p = AcDbArc::cast(piece);
        // The angles are enough, since a piece of an arc has the same centre, radius and plane.
        a->setStartAngle(p->startAngle());
        a->setEndAngle(p->endAngle());
        return true;
    }
    if (auto* pl = AcDbPolyline::cast(e)) {
        const AcDbPolyline* p = AcDbPolyline::cast(piece);
        // All old vertices go first, so that the indices below build the new list from 0 in order.
        pl->reset(false, 0);
        for (unsigned i = 0; i < p->numVerts(); ++i) {
            AcGePoint2d v;
            double bulge = 0, sw = 0, ew = 0;
            p->getPointAt(i, v);
            p->getBulgeAt(i, bulge);
            p->getWidthsAt(i, sw, ew);
            pl->addVertexAt(i, v, bulge, sw, ew);
        }
        // A closed polyline that was trimmed is open afterwards, so the flag has to follow the
        // piece.
        pl->setClosed(p->isClosed());
        return true;
    }
    return false;
}

// Replaces the object by the pieces kept (the first in its place when it
// can be), recording the change.
void replace(Session& s, AcDbObjectId id, std::vector<Owned>& kept, bool old2d) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
    std::vector<AcDbObjectId> now;
    size_t next = 0;
    bool inPlace = false;
    if (old2d) {
        auto* p2 = AcDb2dPolyline::cast(e);
        const AcDbPolyline* lw = AcDbPolyline::cast(kept[0].get());
        if (p2 && lw) {
            setVertices(p2, *lw);
            inPlace = true;
        }
    } else {
        inPlace = assign(e, kept[0].get());
    }
    if (inPlace) {
        // next skips the piece already written into the original, so that it is not appended a
        // second time.
        now.push_back(id);
        next = 1;
    }
    AcDbObjectId owner = e->ownerId();
    for (size_t i = next; i < kept.size(); ++i) {
        AcDbEntity* piece = nullptr;
        if (old2d) {
            const AcDbPolyline* lw = AcDbPolyline::cast(kept[i].get());
            const AcDb2dPolyline* like = AcDb2dPolyline::cast(e);
            if (!lw || !like) continue;
            piece = as2d(*lw, like);
        } else {
            // release hands the piece to appendTo, which deletes it on failure; leaving it in kept
            // as well would free it twice.
            piece = kept[i].release();
            piece->setPropertiesFrom(e);
        }
        AcDbObjectId nid = appendTo(owner, piece);
        if (!nid.isNull()) now.push_back(nid);
    }
    // The erase waits until here because the owner and the properties of the new pieces are read
    // from e.
    if (!inPlace) e->erase();
    e->close();
    s.replaced(id, now);
}

Result trimAt(Session& s, AcDbObjectId id, const AcGePoint3d& pick) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return Result::kGone;
    // Closes the entity on every early return. It refers to e itself, so setting e to null after a
    // close by hand keeps it from closing twice.
    struct Closer {
        AcDbEntity*& e;
        ~Closer() {
            if (e) e->close();
        }
    } closer{e};
    if (db::isOnLockedLayer(e)) return Result::kLocked;
    Work w;
    if (!workOf(e, w)) return Result::kCannot;
    const AcDbCurve* c = w.curve;
    bool closed = c->isClosed();
    double t0 = 0, t1 = 0;
    AcGePoint3d sp, ep, on;
    if (c->getStartParam(t0) != Acad::eOk || c->getEndParam(t1) != Acad::eOk ||
        c->getStartPoint(sp) != Acad::eOk || c->getEndPoint(ep) != Acad::eOk)
        return Result::kCannot;
    std::vector<double> ts;
    for (const AcGePoint3d& h : hitsOn(c, id, s, false)) {
        // An open object is not cut where it only touches an edge with its end.
        if (!closed && (h.distanceTo(sp) <= kTol || h.distanceTo(ep) <= kTol)) continue;
        double t;
        if (!paramOf(c, h, t)) continue;
        // On a closed curve the end is the same point as the start. A hit there could come back as
        // either parameter, so both become the start and count as one cut.
        if (closed && t >= t1 - kParamTol) t = t0;
        ts.push_back(t);
    }
    // unique compares only neighbours, so equal cuts have to be brought together by sorting first.
    std::sort(ts.begin(), ts.end());
    ts.erase(
        std::unique(ts.begin(), ts.end(), [](double a, double b) { return std::fabs(a - b) <= kParamTol; }),
        ts.end());
    double tp = 0;
    if (c->getClosestPointTo(pick, on) != Acad::eOk || !paramOf(c, on, tp)) return Result::kCannot;
    AcGeDoubleArray cuts;
    size_t drop = 0, expected = 0;
    if (!closed) {
        bool hasLo = false, hasHi = false;
        double lo = 0, hi = 0;
        // ts ascends, so lo ends as the last cut before the pick and hi is the first after it. A
        // cut within kParamTol of the pick is on neither side and is ignored.
        for (double t : ts) {
            if (t < tp - kParamTol) {
                lo = t;
                hasLo = true;
            } else if (t > tp + kParamTol && !hasHi) {
                hi = t;
                hasHi = true;
            }
        }
        if (!hasLo && !hasHi) return Result::kNoEdge;
        if (hasLo) cuts.append(lo);
        if (hasHi) cuts.append(hi);
        // With cuts at 3 and 7 and the pick at 5, three pieces come back and number 1 goes. With
        // only the cut at 7 there are two, and number 0 goes.
        drop = hasLo ? 1 : 0;
        expected = static_cast<size_t>(cuts.length()) + 1;
    } else {
        // A closed object needs two cuts; the piece between them around the
        // pick goes.
        if (ts.size() < 2) return Result::kNoEdge;
        // These starting values handle the wrap: with no cut before the pick, the last one before
        // the start of the curve applies, and with none after it, the first. A circle cut at 0 and
        // pi and picked at 3 pi / 2 gives lo = pi and hi = 0.
        double lo = ts.back(), hi = ts.front();
        for (double t : ts)
            if (t < tp) lo = t;
        for (auto it = ts.rbegin(); it != ts.rend(); ++it)
            if (*it > tp) hi = *it;
        cuts.append(lo);
        cuts.append(hi);
        // Piece 0 runs from the smaller to the larger cut and piece 1 passes through the curve's
        // start. The pick is in piece 0 when lo < hi and otherwise in piece 1.
        drop = lo < hi ? 0 : 1;
        expected = 2;
    }
    AcDbVoidPtrArray parts;
    Acad::ErrorStatus es = c->getSplitCurves(cuts, parts);
    std::vector<Owned> pieces;
    for (int i = 0; i < parts.length(); ++i)
        pieces.emplace_back(static_cast<AcDbEntity*>(parts[i]));
    // drop is an index into a known number of pieces. With any other count it could name the wrong
    // one, so the object is left alone.
    if (es != Acad::eOk || pieces.size() != expected) return Result::kCannot;
    std::vector<Owned> kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != drop) kept.push_back(std::move(pieces[i]));
    // replace opens the object for write, so the read has to end first. From here on c may not be
    // used.
    e->close();
    e = nullptr;
    replace(s, id, kept, w.old2d);
    return Result::kDone;
}

// The distance along the curve at its end parameter, or 0 when it cannot be had.
double lengthOf(const AcDbCurve* c) {
    double t1 = 0, d = 0;
    if (c->getEndParam(t1) != Acad::eOk || c->getDistAtParam(t1, d) != Acad::eOk) return 0;
    return d;
}

Result extendAt(Session& s, AcDbObjectId id, const AcGePoint3d& pick) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return Result::kGone;
    struct Closer {
        AcDbEntity*& e;
        ~Closer() {
            if (e) e->close();
        }
    } closer{e};
    if (db::isOnLockedLayer(e)) return Result::kLocked;
    Work w;
    // A closed curve has no end to move, which is why circles are refused here although workOf
    // accepts them.
    if (!workOf(e, w) || w.curve->isClosed()) return Result::kCannot;
    const AcDbCurve* c = w.curve;
    AcGePoint3d sp, ep, on;
    double tp = 0, along = 0;
    if (c->getStartPoint(sp) != Acad::eOk || c->getEndPoint(ep) != Acad::eOk ||
        c->getClosestPointTo(pick, on) != Acad::eOk || !paramOf(c, on, tp) ||
        c->getDistAtParam(tp, along) != Acad::eOk)
        return Result::kCannot;
    double total = lengthOf(c);
    // The end is chosen by distance along the curve and not straight across. A pick exactly in the
    // middle moves the end point.
    bool atStart = along < total / 2;
    // The nearest edge beyond the end: the extension that keeps the whole
    // object and adds the least.
    double bestGain = -1;
    AcGePoint3d best;
    for (const AcGePoint3d& h : hitsOn(c, id, s, true)) {
        // Each hit is tried on a copy, so the object itself changes only once the best hit is
        // known.
        Owned copy(AcDbEntity::cast(c->clone()));
        AcDbCurve* cc = AcDbCurve::cast(copy.get());
        if (!cc || cc->extend(atStart, h) != Acad::eOk) continue;
        // Hits on the object as it stands add no length and are passed over. For a line from 0 to
        // 5 extended at its start, boundaries at -3 and -8 gain 3 and 8, and -3 wins.
        double gain = lengthOf(cc) - total;
        if (gain <= kTol) continue;
        AcGePoint3d a, b;
        // Both old end points must still lie on the lengthened copy; otherwise the extension gave
        // up part of the object and does not count.
        if (cc->getClosestPointTo(sp, a) != Acad::eOk || cc->getClosestPointTo(ep, b) != Acad::eOk ||
            a.distanceTo(sp) > kTol || b.distanceTo(ep) > kTol)
            continue;
        if (bestGain < 0 || gain < bestGain) {
            bestGain = gain;
            best = h;
        }
    }
    if (bestGain < 0) return Result::kNoEdge;
    std::unique_ptr<AcDbPolyline> longer;
    // A 2d polyline is lengthened in its lightweight form before anything is opened for write, so
    // a failure leaves the drawing as it was.
    if (w.old2d) {
        longer.reset(AcDbPolyline::cast(w.lw->clone()));
        if (!longer || longer->extend(atStart, best) != Acad::eOk) return Result::kCannot;
    }
    e->close();
    e = nullptr;
    AcDbEntity* wr = nullptr;
    if (acdbOpenObject(wr, id, AcDb::kForWrite) != Acad::eOk) return Result::kGone;
    Acad::ErrorStatus es = Acad::eOk;
    if (longer) {
        if (auto* p2 = AcDb2dPolyline::cast(wr)) setVertices(p2, *longer);
    } else if (AcDbCurve* cw = AcDbCurve::cast(wr)) {
        // Repeats on the real object the extension that already succeeded on a copy with the same
        // end and point.
        es = cw->extend(atStart, best);
    }
    wr->close();
    return es == Acad::eOk ? Result::kDone : Result::kCannot;
}

Result actAt(Session& s, AcDbObjectId id, const AcGePoint3d& pick) {
    return s.kind == Kind::kTrim ? trimAt(s, id, pick) : extendAt(s, id, pick);
}

void report(const Session& s, Result r) {
    switch (r) {
    case Result::kDone:
        break;
    case Result::kNoEdge:
        acutPrintf(s.kind == Kind::kTrim ? L"\nObject does not intersect an edge."
                                         : L"\nNo edge in that direction.");
        break;
    case Result::kCannot:
        acutPrintf(s.kind == Kind::kTrim ? L"\nCannot TRIM this object." : L"\nCannot EXTEND this object.");
        break;
    case Result::kLocked:
        acutPrintf(L"\nThe object is on a locked layer.");
        break;
    case Result::kGone:
        acutPrintf(L"\nNo object found.");
        break;
    }
}

// Fence points in world coordinates; RTCAN on Esc.
int askFence(std::vector<AcGePoint3d>& pts) {
    ads_point p, prev;
    int rc = acedGetPoint(nullptr, L"Specify first fence point: ", p);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    pts.push_back(toWorld(p));
    ads_point_set(p, prev);
    while (true) {
        acedInitGet(0, L"Undo");
        rc = acedGetPoint(prev, L"Specify next fence point or [Undo]: ", p);
        if (rc == RTNONE) return RTNORM;
        if (rc == RTCAN) return RTCAN;
        if (rc == RTKWORD) {
            // The first point always stays; Undo takes back only the ones after it.
            if (pts.size() > 1) pts.pop_back();
            continue;
        }
        if (rc != RTNORM) return rc;
        pts.push_back(toWorld(p));
        ads_point_set(p, prev);
    }
}

// Every object the fence crosses, at each crossing, in fence order.
void fenceAct(Session& s, const std::vector<AcGePoint3d>& fence) {
    struct Crossing {
        AcDbObjectId id;
        AcGePoint3d at;
        size_t leg;
        double along;
    };
    // All crossings are gathered before anything is cut, because cutting adds and erases entities
    // and would change what the fence meets.
    std::vector<Crossing> found;
    for (AcDbObjectId id : VisibleEntities()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        Work w;
        if (workOf(e, w)) {
            for (size_t k = 0; k + 1 < fence.size(); ++k) {
                AcGePoint3d a(fence[k].x, fence[k].y, 0), b(fence[k + 1].x, fence[k + 1].y, 0);
                // Two equal fence points give a leg without length or direction, which is skipped.
                if (planDistance(a, b) <= kTol) continue;
                AcDbLine leg(a, b);
                AcGePoint3dArray pts;
                if (w.curve->intersectWith(&leg, AcDb::kOnBothOperands, pts) != Acad::eOk) continue;
                for (const AcGePoint3d& p : pts)
                    found.push_back({id, p, k, planDistance(a, p)});
            }
        }
        e->close();
    }
    // Orders by leg and then by distance from the start of the leg. The stable sort leaves equal
    // crossings in the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Crossing& x, const Crossing& y) {
        return x.leg != y.leg ? x.leg < y.leg : x.along < y.along;
    });
    for (const Crossing& c : found) {
        // The object may have been cut already: the piece still under the
        // crossing takes it, if any.
        std::vector<AcDbObjectId> now;
        s.live(c.id, now);
        AcDbObjectId target;
        for (AcDbObjectId n : now) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, n, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d on;
            const AcDbCurve* cv = AcDbCurve::cast(e);
            // A circle crossed twice shows why this is needed: the first crossing removes the arc
            // under the fence, and the second point is then on no remaining piece, so target stays
            // null.
            if (cv && cv->getClosestPointTo(c.at, on) == Acad::eOk && planDistance(on, c.at) <= kTol)
                target = n;
            // Closed before actAt, which opens the same object again and finally for write.
            e->close();
            if (!target.isNull()) break;
        }
        if (target.isNull()) continue;
        Result r = actAt(s, target, c.at);
        // A fence may well cross objects that no edge touches, so that result stays quiet here,
        // while a single pick does report it.
        if (r != Result::kDone && r != Result::kNoEdge) report(s, r);
    }
}

void printSettings() {
    double proj = GetVarNumber(L"PROJMODE");
    acutPrintf(L"\nCurrent settings: Projection=%s, Edge=%s",
               proj == 0   ? L"None"
               : proj == 2 ? L"View"
                           : L"UCS",
               edgesExtended() ? L"Extend" : L"None");
}

int askProjection() {
    acedInitGet(0, L"None Ucs View");
    wchar_t kw[16];
    int rc = acedGetKword(L"Enter a projection option [None/Ucs/View] <Ucs>: ", kw, 16);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    std::wstring k = kw;
    SetVarNumber(L"PROJMODE", k == L"None" ? 0 : k == L"View" ? 2 : 1);
    return RTNORM;
}

int askEdgeMode() {
    acedInitGet(0, L"Extend No");
    wchar_t kw[16];
    int rc = acedGetKword(L"Enter an implied edge extension mode [Extend/No extend] <No extend>: ", kw, 16);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    // The answer is kept in the variable itself, where hitsOn reads it at the next pick. run does
    // not put the old value back when the command ends.
    SetVarNumber(L"EDGEMODE", std::wstring(kw) == L"Extend" ? 1 : 0);
    return RTNORM;
}

int run(Kind kind) {
    if (!CurDb()) return RTERROR;
    Session s;
    s.kind = kind;
    printSettings();
    acutPrintf(kind == Kind::kTrim ? L"\nSelect cutting edges ..." : L"\nSelect boundary edges ...");
    const wchar_t* prompts[2] = {L"Select objects or <select all>: ", L"Remove objects: "};
    ads_name ss;
    int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss);
    if (rc == RTCAN) return RTCAN;
    // Only a finished selection is read as a set. Every other result except Esc counts as Enter
    // and takes all visible entities.
    if (rc == RTNORM) {
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        // The ids are copied out so that the selection set can be freed before picking starts. A
        // name that no longer leads to an object is left out.
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name en;
            AcDbObjectId id;
            if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk)
                s.edges.push_back(id);
        }
        acedSSFree(ss);
    } else {
        s.edges = VisibleEntities(); // Enter: everything visible
    }
    const wchar_t* prompt = kind == Kind::kTrim ? L"Select object to trim or [Fence/Project/Edge]: "
                                                : L"Select object to extend or [Fence/Project/Edge]: ";
    while (true) {
        // The keywords hold for the next input call only, so they are set again on each pass.
        acedInitGet(0, L"Fence Project Edge");
        ads_name en;
        ads_point pt;
        rc = acedEntSel(prompt, en, pt);
        // Esc ends the command, but the objects already changed stay changed.
        if (rc == RTCAN) return RTCAN;
        if (rc == RTKWORD) {
            wchar_t kw[32];
            // acedEntSel only says that a keyword was typed; the word itself has to be fetched
            // before the next prompt.
            acedGetInput(kw, 32);
            std::wstring k = kw;
            if (k == L"Fence") {
                std::vector<AcGePoint3d> fence;
                if ((rc = askFence(fence)) != RTNORM) return rc;
                // Fewer than two points make no leg, and the command simply goes back to the
                // object prompt.
                if (fence.size() >= 2) fenceAct(s, fence);
            } else if (k == L"Project") {
                if ((rc = askProjection()) != RTNORM) return rc;
            } else if (k == L"Edge") {
                if ((rc = askEdgeMode()) != RTNORM) return rc;
            }
            continue;
        }
        if (rc == RTERROR) {
            // acedEntSel gives RTERROR both for Enter and for a pick that hits nothing, and ERRNO
            // tells them apart. A miss must not end the command.
            if (GetVarNumber(L"ERRNO") == 52) return RTNORM; // Enter ends
            acutPrintf(L"\nNo object found.");
            continue;
        }
        if (rc != RTNORM) return rc;
        AcDbObjectId id;
        if (acdbGetObjectId(id, en) != Acad::eOk) {
            acutPrintf(L"\nNo object found.");
            continue;
        }
        report(s, actAt(s, id, toWorld(pt)));
    }
}

int cmdTrim() {
    return run(Kind::kTrim);
}
int cmdExtend() {
    return run(Kind::kExtend);
}

} // namespace

// Adds the two commands to the caller's table without touching what is already in it.
void AddTrimCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"TRIM", cmdTrim});
    out.push_back({L"EXTEND", cmdExtend});
}

} // namespace ed::detail
