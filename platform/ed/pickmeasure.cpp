// What a pick measures and what it takes. Each entity within the pick's
// reach is measured by the plan distance from the picked point to what it
// draws (a curve to its nearest point in plan, a text to its box as drawn, a
// hatch to its boundary and its pattern, a filled area to its outline and 0
// inside it, any other entity to the primitives it draws), the entities
// taken in the order they are drawn (the block's draw-order table when it
// keeps one). The pick takes what the user sees there:
// - what a fill drawn after it covers at its point nearest the pick is
//   hidden and yields to the fill;
// - inside a fill or a text's box (the topmost that holds the point), the
//   nearest of what is drawn over it there within the pick box (a line
//   drawn over a label, a frame's edge through it), the fill or the text
//   itself when nothing is;
// - else the nearest; of equally near ones the topmost.
// Only what may be taken is looked at for what hides it, and only the fills
// whose extents hold its point, so a pick among many fills costs about what
// a pick among as many lines does.
// acedSSNearest takes the same of a selection's entities.
#include "pickmeasure.h"

#include "edimpl.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"
#include "ge/winding.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace ed::detail {
namespace {

constexpr int kMaxPickDepth = 16;
constexpr double kFar = 1e300;

// What one entity draws about a point: the nearest of its lines (curves,
// outlines, a text's box) and where on it, whether the point lies inside a
// filled area or inside a text's box it draws, and whether it draws a filled
// area at all (so that it may hide what is drawn before it).
struct Measure {
    double line = kFar;
    AcGePoint2d on;
    bool inFill = false;
    bool inText = false;
    bool fills = false;
    // The plan extents of what it draws, when they are known: outside them
    // it holds no point.
    bool boxed = false;
    AcGePoint2d lo, hi;

    bool mayHold(const AcGePoint2d& p) const {
        return !boxed || (p.x >= lo.x - ge::kOnCurveTol && p.x <= hi.x + ge::kOnCurveTol &&
                          p.y >= lo.y - ge::kOnCurveTol && p.y <= hi.y + ge::kOnCurveTol);
    }

    // 0 inside an area, else the distance to the nearest line.
    double distance() const { return inFill || inText ? 0 : line; }
    // The point of the entity nearest `at`: `at` itself inside an area.
    AcGePoint2d nearest(const AcGePoint2d& at) const { return inFill || inText ? at : on; }
};

// What an outline closes round: a filled area (a fill, a mask, a solid
// polygon) hides what lies under it; a text's box does not.
enum class Area { kFill, kTextBox };

// The nearest in plan of what is measured to one point: a line or curve by
// its nearest point, an area by its outline and whether it holds the point.
class PlanNearest {
public:
    explicit PlanNearest(const AcGePoint3d& given) : mGiven(given), mAt(ge::to2d(given)) {}

    const Measure& measure() const { return mM; }
    void extents(const AcGePoint3d& lo, const AcGePoint3d& hi) {
        mM.boxed = true;
        mM.lo = ge::to2d(lo);
        mM.hi = ge::to2d(hi);
    }

    void point(const AcGePoint3d& p) { take(ge::to2d(p)); }
    void segment(const AcGePoint2d& a, const AcGePoint2d& b) {
        take(a == b ? a : AcGeLineSeg2d(a, b).closestPointTo(mAt));
    }
    // The chain through the points, closed back to the first when asked.
    void chain(const AcGePoint2dArray& pts, bool closed) {
        const int n = pts.length();
        if (n == 1) take(pts[0]);
        for (int i = 0; i + 1 < n; ++i)
            segment(pts[i], pts[i + 1]);
        if (closed && n > 2) segment(pts[n - 1], pts[0]);
    }
    // A closed outline round an area.
    void area(const AcGePoint2dArray& ring, Area kind) {
        chain(ring, true);
        if (kind == Area::kFill) mM.fills = true;
        if (ring.length() > 2 && ge::windingNumber(ring, mAt) != 0) (kind == Area::kFill ? mM.inFill : mM.inText) = true;
    }
    // A filled area (of loops counted elsewhere) that holds the point or not.
    void fill(bool holds) {
        mM.fills = true;
        mM.inFill = mM.inFill || holds;
    }
    // A curve in space, by its point nearest in plan.
    void curve(const AcGeCurve3d& c) {
        point(c.projClosestPointTo(mGiven, AcGeVector3d::kZAxis));
    }
    // One primitive of a world draw, drawn through `m` into the world.
    void primitive(const AcGiPrimitive& p, const AcGeMatrix3d& m);

private:
    void take(const AcGePoint2d& on) {
        const double d = on.distanceTo(mAt);
        if (d < mM.line) {
            mM.line = d;
            mM.on = on;
        }
    }
    AcGePoint2dArray plan(const std::vector<AcGePoint3d>& pts, const AcGeMatrix3d& m) const {
        AcGePoint2dArray out;
        for (const AcGePoint3d& p : pts)
            out.append(ge::to2d(m * p));
        return out;
    }
    void arc(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& start, double radius,
             double sweep, const AcGeMatrix3d& m) {
        if (radius <= 0 || normal.isZeroLength() || start.isZeroLength()) return;
        AcGeCircArc3d c(center, sweep < 0 ? -normal : normal, start, radius, 0, std::fabs(sweep));
        c.transformBy(m);
        curve(c);
    }

    AcGePoint3d mGiven;
    AcGePoint2d mAt;
    Measure mM;
};

void PlanNearest::primitive(const AcGiPrimitive& p, const AcGeMatrix3d& m) {
    const AcGeMatrix3d w = m * p.transform;
    switch (p.kind) {
    case AcGiPrimitive::kPolyline:
        chain(plan(p.points, w), false);
        return;
    case AcGiPrimitive::kPolygon:
        if (p.traits.fillType == kAcGiFillAlways)
            area(plan(p.points, w), Area::kFill);
        else
            chain(plan(p.points, w), true);
        return;
    case AcGiPrimitive::kCircle:
    case AcGiPrimitive::kArc:
        if (!p.points.empty()) arc(p.points[0], p.normal, p.startVector, p.radius, p.sweep, w);
        return;
    case AcGiPrimitive::kPline: {
        // Straight pieces and bulged ones as the arcs they are.
        const size_t n = p.points.size();
        const AcGeVector3d normal = p.normal.isZeroLength() ? AcGeVector3d::kZAxis : p.normal.normal();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = i + 1 < n ? i + 1 : (p.closed ? 0 : n);
            if (j == n || j == i) {
                if (n == 1) point(w * p.points[0]);
                continue;
            }
            const double bulge = i < p.bulges.size() ? p.bulges[i] : 0;
            AcGePoint3d center;
            double sweep = 0;
            if (ge::bulgeToArc(p.points[i], p.points[j], bulge, normal, ge::kTightTol, center, sweep))
                arc(center, normal, p.points[i] - center, (p.points[i] - center).length(), sweep, w);
            else
                segment(ge::to2d(w * p.points[i]), ge::to2d(w * p.points[j]));
        }
        return;
    }
    case AcGiPrimitive::kText: {
        // The box as laid out: its corners lower left, lower right, upper
        // right, upper left.
        std::vector<AcGePoint3d> corners;
        acgiPrimitiveOutline(p, corners);
        if (corners.size() != 4) return;
        AcGePoint2dArray box;
        for (const AcGePoint3d& c : corners)
            box.append(ge::to2d(m * c));
        area(box, Area::kTextBox);
        return;
    }
    case AcGiPrimitive::kXline:
    case AcGiPrimitive::kRay: {
        if (p.points.size() < 2) return;
        const AcGePoint2d a = ge::to2d(w * p.points[0]), b = ge::to2d(w * p.points[1]);
        if (a == b)
            take(a);
        else if (p.kind == AcGiPrimitive::kXline)
            take(AcGeLine2d(a, b).closestPointTo(mAt));
        else
            take(AcGeRay2d(a, b).closestPointTo(mAt));
        return;
    }
    case AcGiPrimitive::kMesh: {
        // Its rows and its columns of vertices.
        const size_t rows = p.rows, cols = p.columns;
        if (rows * cols > p.points.size()) return;
        const AcGePoint2dArray pts = plan(p.points, w);
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < cols; ++c) {
                const int at = static_cast<int>(r * cols + c);
                if (c + 1 < cols) segment(pts[at], pts[at + 1]);
                if (r + 1 < rows) segment(pts[at], pts[at + static_cast<int>(cols)]);
            }
        if (rows * cols == 1) take(pts[0]);
        return;
    }
    case AcGiPrimitive::kShell: {
        // The edges of its faces: a count (negative for a hole) and as many
        // vertex indices.
        const AcGePoint2dArray pts = plan(p.points, w);
        for (size_t k = 0; k < p.faces.size();) {
            const size_t count = static_cast<size_t>(std::abs(p.faces[k]));
            AcGePoint2dArray face;
            for (size_t v = 1; v <= count && k + v < p.faces.size(); ++v) {
                const Adesk::Int32 index = p.faces[k + v];
                if (index >= 0 && index < pts.length()) face.append(pts[index]);
            }
            chain(face, true);
            k += count + 1;
        }
        return;
    }
    case AcGiPrimitive::kExtents:
        return;
    }
}

// A hatch by its boundary and, inside its area (the loops alternate: the
// point is inside when an odd number of them wind round it), a solid fill
// holding the point, else by its pattern's lines.
void measureHatch(const AcDbHatch* hatch, const AcGeMatrix3d& m, PlanNearest& near, const AcGePoint3d& given) {
    int around = 0;
    for (int i = 0; i < hatch->numLoops(); ++i) {
        AcGePoint2dArray outline, ring;
        if (hatch->getLoopOutline(i, outline) != Acad::eOk) continue;
        for (const AcGePoint2d& p : outline)
            ring.append(ge::to2d(m * hatch->toWorld(p)));
        near.chain(ring, true);
        if (ring.length() > 2 && ge::windingNumber(ring, ge::to2d(given)) != 0) ++around;
    }
    const bool inside = around % 2 != 0;
    if (hatch->isSolidFill()) {
        near.fill(inside);
        return;
    }
    if (!inside) return;
    AcDbHatch pattern;
    pattern.copyFrom(hatch);
    pattern.evaluateHatch();
    for (int i = 0; i < pattern.numHatchLines(); ++i) {
        AcGePoint2d a, b;
        if (pattern.getHatchLineDataAt(i, a, b) != Acad::eOk) continue;
        near.segment(ge::to2d(m * hatch->toWorld(a)), ge::to2d(m * hatch->toWorld(b)));
    }
}

// What an entity drawn through `m` (`inv` its inverse) draws about `given`
// (world), in plan. One that lies farther than `reach` may measure nothing.
Measure measure(AcDbEntity* e, const AcGeMatrix3d& m, const AcGeMatrix3d& inv, const AcGePoint3d& given,
                double reach) {
    AcGePoint3d local = given;
    local.transformBy(inv);
    PlanNearest near(given);
    if (AcDbCurve* c = AcDbCurve::cast(e)) {
        // A pick looks down the view: the curve's nearest point in plan, so
        // that a line climbing to its elevation is picked where it is drawn.
        // A curve that cannot be seen along the view (inside a tilted block)
        // falls back to its nearest point in space.
        AcGeVector3d view = AcGeVector3d::kZAxis;
        view.transformBy(inv);
        AcGePoint3d on;
        if (c->getClosestPointTo(local, view, on) == Acad::eOk || c->getClosestPointTo(local, on) == Acad::eOk) {
            near.point(m * on);
            return near.measure();
        }
        // A curve class that cannot answer (a module's entity that draws
        // itself) is measured by what it draws, below.
    } else if (AcDbPoint* pt = AcDbPoint::cast(e)) {
        near.point(m * pt->position());
        return near.measure();
    } else if (AcDbText* t = AcDbText::cast(e)) {
        // A text (an attribute, an attribute definition) by its box as it
        // is drawn: from its alignment point when it is justified, turned,
        // leaning and as wide as its width factor makes it.
        AcGePoint3d box[4];
        t->corners(box);
        AcGePoint2dArray q;
        for (const AcGePoint3d& c : box)
            q.append(ge::to2d(m * c));
        near.area(q, Area::kTextBox);
        return near.measure();
    }
    // Only what may reach the point is drawn and measured. A multiline text
    // draws its lines unwrapped, as long as they are: its extents without
    // the frame's width hold them.
    AcDbExtents ext;
    bool bounded = false;
    if (const AcDbMText* mt = AcDbMText::cast(e); mt && mt->width() > 0) {
        AcDbMText unwrapped;
        bounded = unwrapped.copyFrom(mt) == Acad::eOk && unwrapped.setWidth(0) == Acad::eOk &&
                  unwrapped.getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
    } else {
        bounded = e->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
    }
    AcGePoint3d lo, hi;
    if (bounded) {
        ext.transformBy(m);
        lo = ext.minPoint();
        hi = ext.maxPoint();
    }
    const bool nearBox = bounded && given.x >= lo.x - reach && given.x <= hi.x + reach && given.y >= lo.y - reach &&
                         given.y <= hi.y + reach;
    if (bounded && !nearBox) return Measure();
    if (bounded) near.extents(lo, hi);
    if (const AcDbHatch* hatch = AcDbHatch::cast(e)) {
        measureHatch(hatch, m, near, given);
    } else if (const AcDbWipeout* wipeout = AcDbWipeout::cast(e)) {
        // A wipeout masks its whole polygon, frame shown or not.
        AcGePoint2dArray ring;
        for (const AcGePoint3d& p : wipeout->getVertices())
            ring.append(ge::to2d(m * p));
        near.area(ring, Area::kFill);
    } else {
        // Anything else (a multiline text line by line, a solid, a
        // dimension, a module's entity) by the primitives it draws.
        AcGiRecordingDraw drawn(e->database());
        drawn.drawEntity(e);
        for (const AcGiPrimitive& p : drawn.primitives())
            near.primitive(p, m);
        // One that draws nothing here (a module's entity that draws only
        // in a real view) counts inside its extents as at the pick box's
        // edge.
        if (drawn.primitives().empty()) {
            Measure none;
            if (nearBox) {
                none.line = reach;
                none.on = ge::to2d(given);
            }
            return none;
        }
    }
    return near.measure();
}

// The entities of a block in the order they are drawn: its draw-order table's
// when it keeps one, else the order they were added in.
AcDbObjectIdArray drawOrder(AcDbBlockTableRecord* owner) {
    AcDbSortentsTable* table = nullptr;
    if (acdbGetSortentsTable(owner, table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectIdArray ids;
        const bool kept = table->blockId() == owner->objectId() && table->getFullDrawOrder(ids) == Acad::eOk;
        table->close();
        if (kept) return ids;
    }
    return owner->entityIds();
}

// One entity within the pick's reach: the pick it gives, the matrix from the
// world to its coordinates, what it draws about the point and its place in
// the draw order (later is drawn over earlier).
struct Reached {
    PickHit hit;
    AcGeMatrix3d toLocal;
    Measure at;
    int order = 0;
};

// A pick at one point: the entities within its reach, visited in the order
// they are drawn, and what the user sees of them there.
class Picker {
public:
    // What the pick measures within `reach`; inside a fill what is drawn
    // over it counts within `overReach` (the pick box) alone.
    Picker(const AcGePoint3d& given, double reach, double overReach)
        : mGiven(given), mAt(ge::to2d(given)), mReach(reach), mOverReach(overReach) {}

    // The entities of a block drawn through `m` (of the current space's own
    // only those `accept` takes, when given), in its draw order.
    void block(AcDbObjectId ownerId, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs,
               const SelectionFilter* accept);
    // One entity (open for read) drawn through `m`, inside `refs`; a block
    // reference by its contents, then its attributes.
    void entity(AcDbEntity* e, const AcGeMatrix3d& m, const AcGeMatrix3d& inv, std::vector<AcDbObjectId>& refs);
    // What the user sees under the point, within the pick's reach: false
    // when nothing is there.
    bool choose(PickHit& hit) const;

private:
    void take(AcDbEntity* leaf, const AcGeMatrix3d& m, const AcGeMatrix3d& inv,
              const std::vector<AcDbObjectId>& refs);
    // What the entity reached draws about another point.
    Measure at(const Reached& r, const AcGePoint2d& p) const;
    // A fill drawn after the entity (the `i`th reached) covers its point
    // nearest the pick.
    bool hidden(size_t i) const;
    // Whether the `i`th reached shows at the pick, asked once.
    bool shown(size_t i, std::vector<signed char>& known) const;
    // Of what is reached and shows, the nearest; of equally near ones the
    // topmost.
    const Reached* nearest(std::vector<signed char>& known) const;

    AcGePoint3d mGiven;
    AcGePoint2d mAt;
    double mReach, mOverReach;
    std::vector<Reached> mReached; // in the order they are drawn
    std::vector<size_t> mFills;    // those that draw a filled area, likewise
    int mOrder = 0;
};

void Picker::block(AcDbObjectId ownerId, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs,
                   const SelectionFilter* accept) {
    if (static_cast<int>(refs.size()) > kMaxPickDepth) return;
    AcGeMatrix3d inv;
    if (!m.inverse(inv, ge::kZeroLength)) return;
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, ownerId, AcDb::kForRead) != Acad::eOk) return;
    const AcDbObjectIdArray ids = drawOrder(owner);
    owner->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (!accept || !refs.empty() || accept->matches(e)) entity(e, m, inv, refs);
        e->close();
    }
}

void Picker::entity(AcDbEntity* e, const AcGeMatrix3d& m, const AcGeMatrix3d& inv,
                    std::vector<AcDbObjectId>& refs) {
    AcDbBlockReference* br = AcDbBlockReference::cast(e);
    if (br == nullptr) {
        take(e, m, inv, refs);
        return;
    }
    refs.push_back(e->objectId());
    block(br->blockTableRecord(), m * br->blockTransform(), refs, nullptr);
    // Attributes are in world coordinates of the reference's space.
    AcDbObjectIterator* ai = br->attributeIterator();
    for (; ai && !ai->done(); ai->step()) {
        AcDbEntity* a = nullptr;
        if (acdbOpenObject(a, ai->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        take(a, m, inv, refs);
        a->close();
    }
    delete ai;
    refs.pop_back();
}

void Picker::take(AcDbEntity* leaf, const AcGeMatrix3d& m, const AcGeMatrix3d& inv,
                  const std::vector<AcDbObjectId>& refs) {
    const int order = mOrder++;
    const Measure at = measure(leaf, m, inv, mGiven, mReach);
    if (at.distance() > mReach || at.distance() >= kFar) return;
    Reached r;
    r.hit.leaf = leaf->objectId();
    r.hit.refs = refs;
    r.hit.toWorld = m;
    r.toLocal = inv;
    r.at = at;
    r.order = order;
    if (at.fills) mFills.push_back(mReached.size());
    mReached.push_back(std::move(r));
}

Measure Picker::at(const Reached& r, const AcGePoint2d& p) const {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, r.hit.leaf, AcDb::kForRead) != Acad::eOk) return Measure();
    const Measure there = measure(e, r.hit.toWorld, r.toLocal, AcGePoint3d(p.x, p.y, mGiven.z), kFar);
    e->close();
    return there;
}

bool Picker::hidden(size_t i) const {
    const Reached& r = mReached[i];
    const AcGePoint2d p = r.at.nearest(mAt);
    // The fills drawn after it, and of them only those whose extents hold
    // its point are measured there.
    for (auto f = std::upper_bound(mFills.begin(), mFills.end(), i); f != mFills.end(); ++f) {
        const Reached& over = mReached[*f];
        if (!over.at.mayHold(p)) continue;
        // Strictly inside: a line along a fill's edge still shows.
        const Measure there = at(over, p);
        if (there.inFill && there.line > ge::kOnCurveTol) return true;
    }
    return false;
}

bool Picker::shown(size_t i, std::vector<signed char>& known) const {
    if (known[i] < 0) known[i] = hidden(i) ? 0 : 1;
    return known[i] == 1;
}

const Reached* Picker::nearest(std::vector<signed char>& known) const {
    // Nearest first: only as many are asked whether they show as it takes
    // to find the nearest that does.
    std::vector<size_t> byDistance(mReached.size());
    for (size_t i = 0; i < byDistance.size(); ++i)
        byDistance[i] = i;
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](size_t a, size_t b) {
        return mReached[a].at.distance() < mReached[b].at.distance();
    });
    const Reached* best = nullptr;
    double least = kFar;
    for (size_t i : byDistance) {
        const Reached& r = mReached[i];
        if (best && r.at.distance() > least + ge::kOnCurveTol) break;
        if (!shown(i, known)) continue;
        if (!best) least = r.at.distance();
        if (!best || r.order > best->order) best = &r;
    }
    return best;
}

bool Picker::choose(PickHit& hit) const {
    // Whether each shows at the point (no fill drawn after it covers it
    // there): -1 until asked.
    std::vector<signed char> known(mReached.size(), -1);
    // The area the point lies in: the topmost fill or text box that holds
    // it and shows.
    size_t area = mReached.size();
    for (size_t i = mReached.size(); i-- > 0;) {
        const Measure& m = mReached[i].at;
        if ((m.inFill || m.inText) && shown(i, known)) {
            area = i;
            break;
        }
    }
    const Reached* best = nullptr;
    if (area < mReached.size()) {
        // Inside it the pick takes the nearest of what is drawn over it there
        // within the pick box (a line over a fill or through a label), the
        // area's own entity when nothing is.
        const Reached& under = mReached[area];
        std::vector<const Reached*> over;
        for (size_t i = area + 1; i < mReached.size(); ++i) {
            const Reached& r = mReached[i];
            if (r.at.distance() > mOverReach) continue;
            const Measure there = at(under, r.at.nearest(mAt));
            if ((there.inFill || there.inText || there.line <= ge::kOnCurveTol) && shown(i, known)) over.push_back(&r);
        }
        double least = kFar;
        for (const Reached* r : over)
            least = std::min(least, r->at.distance());
        for (const Reached* r : over)
            if (r->at.distance() <= least + ge::kOnCurveTol && (!best || r->order > best->order)) best = r;
        if (best == nullptr) best = &under;
    } else {
        best = nearest(known);
    }
    if (best == nullptr) return false;
    hit = best->hit;
    return true;
}

} // namespace

bool PickIn(AcDbObjectId ownerId, const AcGePoint3d& given, double reach, PickHit& hit,
            const SelectionFilter* accept) {
    Picker picker(given, reach, reach);
    std::vector<AcDbObjectId> refs;
    picker.block(ownerId, AcGeMatrix3d::kIdentity, refs, accept);
    return picker.choose(hit);
}

} // namespace ed::detail

int acedSSNearest(const ads_name ss, const ads_point pt, ads_name ent, const ads_name picked) {
    std::int32_t count = 0;
    if (!ent || !pt || acedSSLength(ss, &count) != RTNORM || count <= 0) return RTERROR;
    if (picked && (picked[0] != 0 || picked[1] != 0) && acedSSMemb(picked, ss) == RTNORM) {
        ads_name_set(picked, ent);
        return RTNORM;
    }
    // The members by their spaces, each space's in its draw order.
    std::map<AcDbObjectId, std::set<AcDbObjectId>> bySpace;
    std::vector<AcDbObjectId> members;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        AcDbEntity* e = nullptr;
        if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        if (members.empty()) ads_name_set(name, ent); // the first when none can be measured
        members.push_back(id);
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        bySpace[e->ownerId()].insert(id);
        e->close();
    }
    if (members.empty()) return RTERROR;
    std::vector<AcDbObjectId> drawn;
    for (auto& [spaceId, ids] : bySpace) {
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, spaceId, AcDb::kForRead) == Acad::eOk) {
            for (const AcDbObjectId& id : ed::detail::drawOrder(space))
                if (ids.erase(id) != 0) drawn.push_back(id);
            space->close();
        }
        drawn.insert(drawn.end(), ids.begin(), ids.end());
    }
    ed::detail::Picker picker(AcGePoint3d(pt[0], pt[1], pt[2]), std::numeric_limits<double>::max(),
                              ed::detail::PickBoxReach());
    for (const AcDbObjectId& id : drawn) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        std::vector<AcDbObjectId> refs;
        picker.entity(e, AcGeMatrix3d::kIdentity, AcGeMatrix3d::kIdentity, refs);
        e->close();
    }
    ed::detail::PickHit hit;
    ads_name name;
    if (picker.choose(hit) && acdbGetAdsName(name, hit.refs.empty() ? hit.leaf : hit.refs.front()) == Acad::eOk)
        ads_name_set(name, ent);
    return RTNORM;
}
