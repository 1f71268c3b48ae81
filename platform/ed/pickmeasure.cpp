// What a pick measures: the plan distance from the picked point to what an
// entity draws (a curve to its nearest point in plan, a text to its box as
// drawn, a hatch to its boundary and its pattern, a filled area to its
// outline and 0 inside it, any other entity to the primitives it draws),
// the nearest entity of a space within the pick's reach, and the nearest
// entity of a selection set (acedSSNearest).
#include "pickmeasure.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"
#include "ge/winding.h"
#include "gi/gidraw.h"

#include <cmath>
#include <limits>

namespace ed::detail {
namespace {

constexpr int kMaxPickDepth = 16;
constexpr double kFar = 1e300;

// The nearest in plan of what is measured to one point: a line or curve by
// its nearest point, an area by its outline and, when filled, 0 inside.
class PlanNearest {
public:
    explicit PlanNearest(const AcGePoint3d& given) : mGiven(given), mAt(ge::to2d(given)) {}

    double distance() const { return mDist; }
    bool inArea() const { return mInArea; }

    void point(const AcGePoint3d& p) { take(ge::to2d(p).distanceTo(mAt)); }
    void segment(const AcGePoint2d& a, const AcGePoint2d& b) {
        take(a == b ? a.distanceTo(mAt) : AcGeLineSeg2d(a, b).distanceTo(mAt));
    }
    // The chain through the points, closed back to the first when asked.
    void chain(const AcGePoint2dArray& pts, bool closed) {
        const int n = pts.length();
        if (n == 1) take(pts[0].distanceTo(mAt));
        for (int i = 0; i + 1 < n; ++i)
            segment(pts[i], pts[i + 1]);
        if (closed && n > 2) segment(pts[n - 1], pts[0]);
    }
    // A closed outline; a filled one covers what it winds round.
    void area(const AcGePoint2dArray& ring, bool filled) {
        chain(ring, true);
        if (filled && ring.length() > 2 && ge::windingNumber(ring, mAt) != 0) inside();
    }
    // The point lies inside an area drawn filled.
    void inside() {
        if (mDist > 0) {
            mDist = 0;
            mInArea = true;
        }
    }
    // A curve in space, by its point nearest in plan.
    void curve(const AcGeCurve3d& c) {
        point(c.projClosestPointTo(mGiven, AcGeVector3d::kZAxis));
    }
    // One primitive of a world draw, drawn through `m` into the world.
    void primitive(const AcGiPrimitive& p, const AcGeMatrix3d& m);

private:
    void take(double d) {
        if (d < mDist) {
            mDist = d;
            mInArea = false;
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
    double mDist = kFar;
    bool mInArea = false;
};

void PlanNearest::primitive(const AcGiPrimitive& p, const AcGeMatrix3d& m) {
    const AcGeMatrix3d w = m * p.transform;
    switch (p.kind) {
    case AcGiPrimitive::kPolyline:
        chain(plan(p.points, w), false);
        return;
    case AcGiPrimitive::kPolygon:
        area(plan(p.points, w), p.traits.fillType == kAcGiFillAlways);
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
        area(box, true);
        return;
    }
    case AcGiPrimitive::kXline:
    case AcGiPrimitive::kRay: {
        if (p.points.size() < 2) return;
        const AcGePoint2d a = ge::to2d(w * p.points[0]), b = ge::to2d(w * p.points[1]);
        if (a == b)
            take(a.distanceTo(mAt));
        else if (p.kind == AcGiPrimitive::kXline)
            take(AcGeLine2d(a, b).distanceTo(mAt));
        else
            take(AcGeRay2d(a, b).distanceTo(mAt));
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
        if (rows * cols == 1) take(pts[0].distanceTo(mAt));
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
// point is inside when an odd number of them wind round it), 0 for a solid
// fill, else by its pattern's lines.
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
    if (around % 2 == 0) return;
    if (hatch->isSolidFill()) {
        near.inside();
        return;
    }
    AcDbHatch pattern;
    pattern.copyFrom(hatch);
    pattern.evaluateHatch();
    for (int i = 0; i < pattern.numHatchLines(); ++i) {
        AcGePoint2d a, b;
        if (pattern.getHatchLineDataAt(i, a, b) != Acad::eOk) continue;
        near.segment(ge::to2d(m * hatch->toWorld(a)), ge::to2d(m * hatch->toWorld(b)));
    }
}

// The plan distance from `given` (world) to an entity drawn through `m`
// (`inv` its inverse); `inArea` tells that it is 0 because the point lies
// inside an area the entity draws. Farther than `reach` may answer kFar.
double pickDistance(AcDbEntity* e, const AcGeMatrix3d& m, const AcGeMatrix3d& inv, const AcGePoint3d& given,
                    double reach, bool& inArea) {
    inArea = false;
    AcGePoint3d local = given;
    local.transformBy(inv);
    auto planDist = [&](AcGePoint3d onLocal) {
        onLocal.transformBy(m);
        return ge::planDistance(onLocal, given);
    };
    if (AcDbCurve* c = AcDbCurve::cast(e)) {
        // A pick looks down the view: the curve's nearest point in plan, so
        // that a line climbing to its elevation is picked where it is drawn.
        // A curve that cannot be seen along the view (inside a tilted block)
        // falls back to its nearest point in space.
        AcGeVector3d view = AcGeVector3d::kZAxis;
        view.transformBy(inv);
        AcGePoint3d on;
        if (c->getClosestPointTo(local, view, on) == Acad::eOk) return planDist(on);
        if (c->getClosestPointTo(local, on) == Acad::eOk) return planDist(on);
        // A curve class that cannot answer (a module's entity that draws
        // itself) is measured by what it draws, below.
    } else if (AcDbPoint* pt = AcDbPoint::cast(e)) {
        return planDist(pt->position());
    } else if (AcDbText* t = AcDbText::cast(e)) {
        // A text (an attribute, an attribute definition) by its box as it
        // is drawn: from its alignment point when it is justified, turned,
        // leaning and as wide as its width factor makes it.
        AcGePoint3d box[4];
        t->corners(box);
        AcGePoint2dArray q;
        for (const AcGePoint3d& c : box)
            q.append(ge::to2d(m * c));
        PlanNearest near(given);
        near.area(q, true);
        inArea = near.inArea();
        return near.distance();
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
    if (bounded && !nearBox) return kFar;
    PlanNearest near(given);
    if (const AcDbHatch* hatch = AcDbHatch::cast(e)) {
        measureHatch(hatch, m, near, given);
    } else if (const AcDbWipeout* wipeout = AcDbWipeout::cast(e)) {
        // A wipeout masks its whole polygon, frame shown or not.
        AcGePoint2dArray ring;
        for (const AcGePoint3d& p : wipeout->getVertices())
            ring.append(ge::to2d(m * p));
        near.area(ring, true);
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
        if (drawn.primitives().empty()) return nearBox ? reach : kFar;
    }
    inArea = near.inArea();
    return near.distance();
}

void pickEntity(AcDbEntity* e, const AcGeMatrix3d& m, const AcGeMatrix3d& inv, std::vector<AcDbObjectId>& refs,
                const AcGePoint3d& given, double reach, PickHit& best) {
    // At the same distance an area yields to what is drawn after it.
    auto take = [&](AcDbEntity* leaf, std::vector<AcDbObjectId> path) {
        bool inArea = false;
        const double d = pickDistance(leaf, m, inv, given, reach, inArea);
        if (d > reach || d >= kFar || d > best.dist || (d == best.dist && !best.inArea)) return;
        best.dist = d;
        best.inArea = inArea;
        best.leaf = leaf->objectId();
        best.refs = std::move(path);
        best.toWorld = m;
    };
    AcDbBlockReference* br = AcDbBlockReference::cast(e);
    if (br == nullptr) {
        take(e, refs);
        return;
    }
    // Attributes are in world coordinates of the reference's space.
    std::vector<AcDbObjectId> inside = refs;
    inside.push_back(e->objectId());
    AcDbObjectIterator* ai = br->attributeIterator();
    for (; ai && !ai->done(); ai->step()) {
        AcDbEntity* a = nullptr;
        if (acdbOpenObject(a, ai->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        take(a, inside);
        a->close();
    }
    delete ai;
    refs.push_back(e->objectId());
    PickIn(br->blockTableRecord(), m * br->blockTransform(), refs, given, reach, best, nullptr);
    refs.pop_back();
}

} // namespace

void PickIn(AcDbObjectId ownerId, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs,
            const AcGePoint3d& given, double reach, PickHit& best, const SelectionFilter* accept) {
    if (static_cast<int>(refs.size()) > kMaxPickDepth) return;
    AcGeMatrix3d inv;
    if (!m.inverse(inv, ge::kZeroLength)) return;
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, ownerId, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectIdArray ids = owner->entityIds();
    owner->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (!accept || !refs.empty() || accept->matches(e)) pickEntity(e, m, inv, refs, given, reach, best);
        e->close();
    }
}

void PickEntity(AcDbEntity* e, const AcGeMatrix3d& m, std::vector<AcDbObjectId>& refs, const AcGePoint3d& given,
                double reach, PickHit& best) {
    AcGeMatrix3d inv;
    if (e && m.inverse(inv, ge::kZeroLength)) pickEntity(e, m, inv, refs, given, reach, best);
}

} // namespace ed::detail

int acedSSNearest(const ads_name ss, const ads_point pt, ads_name ent, const ads_name picked) {
    std::int32_t count = 0;
    if (!ent || !pt || acedSSLength(ss, &count) != RTNORM || count <= 0) return RTERROR;
    if (picked && (picked[0] != 0 || picked[1] != 0) && acedSSMemb(picked, ss) == RTNORM) {
        ads_name_set(picked, ent);
        return RTNORM;
    }
    const AcGePoint3d given(pt[0], pt[1], pt[2]);
    ed::detail::PickHit best;
    bool chosen = false;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        AcDbEntity* e = nullptr;
        if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        if (!chosen) {
            // The first one when none can be measured.
            ads_name_set(name, ent);
            chosen = true;
        }
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        ed::detail::PickHit hit;
        std::vector<AcDbObjectId> refs;
        ed::detail::PickEntity(e, AcGeMatrix3d::kIdentity, refs, given, std::numeric_limits<double>::max(), hit);
        e->close();
        if (hit.leaf.isNull() || hit.dist > best.dist || (hit.dist == best.dist && !best.inArea)) continue;
        best.dist = hit.dist;
        best.inArea = hit.inArea;
        best.leaf = hit.leaf;
        ads_name_set(name, ent);
    }
    return chosen ? RTNORM : RTERROR;
}
