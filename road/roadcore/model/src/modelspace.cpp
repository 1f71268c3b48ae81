/*
 * Finds curves ending near a point, builds a closed outline around a curve, and adds or erases
 * single entities. The outline is made from a copy of the curve: both ends are extended, the copy
 * is offset to either side, and the points of the second side are reversed and appended to those
 * of the first. Results go out as host selection sets and result buffer chains, which the caller
 * has to free.
 */
#include "roadcore/model/modelspace.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace RoadPub {

namespace {

// The outline: 1 unit either side of the curve, 3 units beyond its ends,
// each side divided into this many parts.
constexpr double kSideOffset = 1.0;
constexpr double kEndReach = 3.0;
constexpr double kBoundaryHalf = 1.0;
constexpr int kOutlineParts = 100;

// A failed query gives 0, the same as a curve without length.
double LengthOf(const AcDbCurve& curve) {
    double end = 0, length = 0;
    if (curve.getEndParam(end) != Acad::eOk || curve.getDistAtParam(end, length) != Acad::eOk) return 0;
    return length;
}

// Extends the curve's end nearer the pick point (by length) to the boundary
// segment 2 units long, square to `angle`, kEndReach beyond the pick point:
// the nearest hit beyond that end that keeps the whole curve. Nothing when
// the curve's extension misses the boundary or already passes it.
void ExtendTowards(std::unique_ptr<AcDbCurve>& curve, const AcGePoint3d& pick, double angle) {
    if (curve->isClosed()) return;
    const AcGePoint3d reach = ge::polar(pick, angle, kEndReach);
    AcDbLine boundary(ge::polar(reach, angle + ge::kPi / 2, kBoundaryHalf),
                      ge::polar(reach, angle - ge::kPi / 2, kBoundaryHalf));
    AcGePoint3d start, end, on;
    double param = 0, along = 0;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk ||
        curve->getClosestPointTo(pick, on) != Acad::eOk || curve->getParamAtPoint(on, param) != Acad::eOk ||
        curve->getDistAtParam(param, along) != Acad::eOk)
        return;
    const double total = LengthOf(*curve);
    // On a curve 10 long, a pick whose foot is 3 from the start extends the start, and one at 5 or
    // more extends the end.
    const bool atStart = along < total / 2;
    AcGePoint3dArray hits;
    // kExtendThis lengthens the curve only, so a hit has to lie within the short boundary line
    // itself.
    if (curve->intersectWith(&boundary, AcDb::kExtendThis, hits) != Acad::eOk) return;
    std::unique_ptr<AcDbCurve> best;
    double bestGain = -1;
    for (int i = 0; i < hits.length(); ++i) {
        // extend changes the curve it is called on, so each hit is tried on its own copy and
        // `curve` is replaced only once the best is known.
        std::unique_ptr<AcDbCurve> copy(AcDbCurve::cast(curve->clone()));
        if (!copy || copy->extend(atStart, hits[i]) != Acad::eOk) continue;
        const double gain = LengthOf(*copy) - total;
        if (gain <= ge::kOnCurveTol) continue;
        AcGePoint3d a, b;
        // Both old ends must still lie on the extended copy; otherwise part of the original curve
        // was lost.
        if (copy->getClosestPointTo(start, a) != Acad::eOk || copy->getClosestPointTo(end, b) != Acad::eOk ||
            !a.isEqualTo(start, AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol)) ||
            !b.isEqualTo(end, AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol)))
            continue;
        if (bestGain < 0 || gain < bestGain) {
            bestGain = gain;
            best = std::move(copy);
        }
    }
    if (best) curve = std::move(best);
}

// The offset curve's division points; null when no offset could be made.
resbuf* OffsetPoints(const AcDbCurve& curve, const AcGePoint3d& side) {
    AcDbCurve* offset = nullptr;
    if (!CurvePub::OffsetCurve(&curve, kSideOffset, side, offset) || offset == nullptr) return nullptr;
    std::unique_ptr<AcDbCurve> owned(offset);
    return GetDivideEntPt(owned.get(), kOutlineParts);
}

} // namespace

// `out` is written only when the answer is true, and the caller then owns that selection set.
bool GetSsNearPt(const resbuf* filter, const double* point, double halfSize, ads_name out) {
    if (point == nullptr) return false;
    const AcGePoint3d centre(point[0], point[1], point[2]);
    AcGePoint3dArray corners;
    // The corners lie on the diagonals: a halfSize of 1 puts them √2 from the centre, at 1 unit
    // either way in x and y.
    for (int k = 0; k < 4; ++k)
        corners.append(ge::polar(centre, ge::kPi / 4 + k * ge::kPi / 2, std::sqrt(2.0) * halfSize));
    if (CadView::view_ptb(corners) == 2) return false;

    resbuf* polygon = nullptr;
    // Each item is put in front of the chain, so going from corner 3 down to 0 leaves them in the
    // order 0 to 3.
    for (int k = 3; k >= 0; --k) {
        resbuf* item = acutNewRb(RTPOINT);
        item->resval.rpoint[0] = corners[k].x;
        item->resval.rpoint[1] = corners[k].y;
        item->resval.rpoint[2] = corners[k].z;
        item->rbnext = polygon;
        polygon = item;
    }
    ads_name found;
    const int rc = acedSSGet(L"CP", polygon, nullptr, filter, found);
    acutRelRb(polygon);
    if (rc != RTNORM) return false;

    const AcGeTol nearEnd(kNearEndTol, kNearEndTol);
    std::int32_t count = 0;
    acedSSLength(found, &count);
    bool any = false;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        ads_name entity;
        if (acedSSName(found, i, entity) != RTNORM) continue;
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(entity, start, end, middle)) continue;
        // The polygon also catches curves that merely pass through; only those with an end near
        // the centre are kept.
        if (!start.isEqualTo(centre, nearEnd) && !end.isEqualTo(centre, nearEnd)) continue;
        // The set is created at the first match, so no empty set is left behind when nothing
        // qualifies.
        if (!any) {
            acedSSAdd(nullptr, nullptr, out);
            any = true;
        }
        acedSSAdd(entity, out, out);
    }
    // The host allows only a limited number of open selection sets, so the working one is released
    // here.
    acedSSFree(found);
    return any;
}

resbuf* GetSsWin(const ads_name curveName, AcGePoint3d p1, AcGePoint3d p2, double a1, double a2) {
    AcDbObjectId id;
    if (curveName == nullptr || acdbGetObjectId(id, curveName) != Acad::eOk) return nullptr;
    std::unique_ptr<AcDbCurve> work;
    {
        // The inner block closes the drawing's curve as soon as it is copied; all that follows
        // works on the copy.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return nullptr;
        work.reset(AcDbCurve::cast(curve->clone()));
    }
    if (!work) return nullptr;
    ExtendTowards(work, p2, a2);
    // Adding π turns the direction backwards: with p1 at the origin and a1 = 0, the boundary
    // stands at x = -3.
    ExtendTowards(work, p1, a1 + ge::kPi);
    // With p1 at the origin and a1 = 0, the side points are (0, -1) on the right and (0, 1) on the
    // left.
    const AcGePoint3d right = ge::polar(p1, a1 + 3 * ge::kPi / 2, kSideOffset);
    const AcGePoint3d left = ge::polar(p1, a1 + ge::kPi / 2, kSideOffset);
    resbuf* outline = OffsetPoints(*work, right);
    resbuf* back = OffsetPoints(*work, left);
    // Both offsets run the same way as the curve, so the second is reversed to make the points go
    // round the outline.
    if (back != nullptr) KV_rbAdd(outline, reverse_buf(back));
    return outline;
}

// A null `id` afterwards tells of failure; the entity is then neither closed nor deleted here and
// stays with the caller.
void addToModelSpace(AcDbObjectId& id, AcDbEntity* entity) {
    id = AcDbObjectId::kNull;
    if (entity == nullptr) return;
    AcDbObjectId added;
    if (Tarvel::addToModelSpace(entity, added) == Acad::eOk) id = added;
}

void addToModelSpaceAndClose(AcDbObjectId& id, AcDbEntity* entity) {
    addToModelSpace(id, entity);
    if (!id.isNull()) entity->close();
}

// An id that cannot be opened, such as that of an erased entity, is passed over silently, so
// callers may give ids that are already gone.
void RemoveObject(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

} // namespace RoadPub
