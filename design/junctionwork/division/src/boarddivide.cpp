// The board division of a crossroads and the board-line routines.
#include "junctionwork/division/boarddivide.h"

#include "junctionwork/boards/roadcentre.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/plane.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

// A spacing below this fills nothing.
constexpr double kLeastSpacing = 1e-10;
// Curve ends this near close the copy of a boundary.
constexpr double kClosingGap = 0.1;
// A kept piece lies this far inside the boundary at least.
constexpr double kInsideMargin = 0.01;
// Curves meet end to end within this when regions are joined.
constexpr double kRegionJoin = 0.01;
// A region wider than this many spacings, or an offset run longer than
// this, is refused: the spacing is no board size.
constexpr double kMostLines = 100000;
// Consecutive crossings of an offset nearer than this share of the distance
// are one touch of the region.
constexpr double kTouchShare = 0.5;
// Two corner points nearer than this are one corner.
constexpr double kSameCorner = 2 * kCornerMarkRadius;

// Keeps an object open for as long as the variable lives. Many routines below put it in a block of
// its own so that the curve is closed before OFFSET or a trim works on it.
template <class T> struct Opened {
    AcDbObjectPointer<T> ptr;
    Opened(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead) : ptr(id, mode) {}
    bool ok() const { return ptr.openStatus() == Acad::eOk && ptr.object() != nullptr; }
    T* operator->() const { return ptr.object(); }
    T* get() const { return ptr.object(); }
};

// Empties the array first, so the count belongs to this pair alone. The curves are intersected as
// projected on the XY plane, so lines at different heights still meet; a null curve gives 0.
int Crossings(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect type, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    if (a == nullptr || b == nullptr) return 0;
    a->intersectWith(b, type, AcGePlane::kXYPlane, points);
    return points.length();
}

// A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1).
AcGeVector3d PlanPerp(const AcGeVector3d& v) {
    return AcGeVector3d(-v.y, v.x, 0);
}

double PlanAngle(const AcGeVector3d& v) {
    return std::atan2(v.y, v.x);
}

// The line is outside the drawing and belongs to the caller until it is appended or deleted. The
// direction is made a unit vector here, so callers may pass one of any length except zero.
AcDbXline* NewXLine(const AcGePoint3d& through, const AcGeVector3d& direction) {
    auto* xline = new AcDbXline();
    xline->setBasePoint(through);
    xline->setUnitDir(direction.normal());
    return xline;
}

void MarkAsBoard(AcDbEntity* entity) {
    entity->setLayer(kBoardLayer);
    entity->setColorIndex(256);
}

// Takes over the entity in both outcomes: appended and closed, or deleted on failure. The caller
// must not touch the pointer afterwards.
bool AppendBoard(AcDbEntity* entity, AcDbObjectId* out = nullptr) {
    MarkAsBoard(entity);
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    if (out != nullptr) *out = id;
    return true;
}

bool BoardLineBetween(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectId* out = nullptr) {
    return AppendBoard(new AcDbLine(a, b), out);
}

// Frees the curves and empties the array, so calling it again on the same array does no harm. The
// cast is needed because deleting through a void pointer would not run the destructor.
void DeleteCurves(AcArray<void*>& curves) {
    for (void* item : curves)
        delete static_cast<AcDbCurve*>(item);
    curves.setLogicalLength(0);
}

double DistAtEnd(const AcDbCurve* curve) {
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
}

// The newest entity of the drawing after OFFSET of the base by the
// distance through the side point; false when the command made none.
bool OffsetOnce(const ads_name base, double distance, const AcGePoint3d& side, AcDbObjectId& made) {
    // The command itself returns no id, so the last entity is noted before and after it; an
    // unchanged name means that no offset was made.
    ads_name before = {0, 0};
    acdbEntLast(before);
    OffsetByCommand(base, side, distance);
    ads_name last = {0, 0};
    if (acdbEntLast(last) != RTNORM || (last[0] == before[0] && last[1] == before[1])) return false;
    // If the base itself is the last entity, it must not be taken for the new offset, since
    // callers go on to change or erase the result.
    if (last[0] == base[0] && last[1] == base[1]) return false;
    return acdbGetObjectId(made, last) == Acad::eOk;
}

bool MarkIdAsBoard(AcDbObjectId id) {
    Opened<AcDbEntity> e(id, AcDb::kForWrite);
    if (!e.ok()) return false;
    MarkAsBoard(e.get());
    return true;
}

// The clipped pieces of a transverse construction line: one board line for
// two crossings, the inside pieces for more; the line goes.
void ClipToRegion(const AcDbCurve* region, AcDbXline* line) {
    // Takes over the line. Two crossings mean one stretch inside, drawn directly as a segment;
    // more mean a region with a bay or a notch, where the stretches have to be sorted into inside
    // and outside.
    AcGePoint3dArray points;
    const int n = Crossings(line, region, AcDb::kOnBothOperands, points);
    if (n == 2) {
        BoardLineBetween(points[0], points[1]);
        delete line;
    } else if (n < 2) {
        delete line;
    } else {
        // The split copies the properties of the line to the pieces, so the line must carry the
        // board layer and colour before it is cut.
        MarkAsBoard(line);
        SplitByBoundary(region, line, true);
    }
}

void SortBySide(const AcDbCurve* curve, const AcGePoint3dArray& points, int count, AcGePoint3dArray& left,
                AcGePoint3dArray& right) {
    for (int i = 0; i < points.length() && i < count; ++i) {
        if (CurvePub::IsLeftOfCurve(curve, points[i])) left.append(points[i]);
        else right.append(points[i]);
    }
}

// The inside pieces of a copy (outside the drawing) become board lines;
// the copy goes.
void TrimCopy(const AcDbCurve* boundary, AcDbCurve* copy) {
    // Zero means that nothing was trimmed and the copy still belongs to this code; otherwise the
    // trim has already disposed of it and deleting it here would free it twice.
    if (CurvePub::TrimOutsideCurve(boundary, copy, true) == 0) delete copy;
}

AcDbCurve* Clone(const AcDbCurve* curve) {
    return curve == nullptr ? nullptr : AcDbCurve::cast(curve->clone());
}

} // namespace

// ---- common steps ---------------------------------------------------------

bool GetCurveIntersections(AcDbObjectId first, AcDbObjectId second, AcGePoint3dArray& points) {
    // True means that the intersection was computed, even if it found no point, so callers also
    // test the number of points. The points are added to the array without clearing it, unlike in
    // Crossings.
    Opened<AcDbCurve> a(first);
    if (!a.ok()) return false;
    Opened<AcDbCurve> b(second);
    if (!b.ok()) return false;
    return a->intersectWith(b.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) == Acad::eOk;
}

// Compares each point's distance to the curve and keeps the earlier point on a tie. An empty array
// gives the origin, so callers make sure there is a point.
AcGePoint3d GetNearestPointToCurve(const AcGePoint3dArray& points, const AcDbCurve* curve) {
    AcGePoint3d best = AcGePoint3d::kOrigin;
    double bestDistance = 0;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d on;
        if (curve->getClosestPointTo(points[i], on) != Acad::eOk) continue;
        const double d = on.distanceTo(points[i]);
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = points[i];
        }
    }
    return best;
}

AcGePoint3d GetFarthestPointFromCurve(const AcGePoint3dArray& points, const AcDbCurve* curve) {
    AcGePoint3d best = AcGePoint3d::kOrigin;
    // Starting below zero lets a point lying exactly on the curve, at distance 0, still be chosen
    // when there is none farther away.
    double bestDistance = -1;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d on;
        if (curve->getClosestPointTo(points[i], on) != Acad::eOk) continue;
        const double d = on.distanceTo(points[i]);
        if (d > bestDistance) {
            bestDistance = d;
            best = points[i];
        }
    }
    return best;
}

// The id comes back both as the result and through the first parameter, and is null when the line
// could not be appended. The line is still open after appending, which is what lets its visibility
// be set before it is closed.
AcDbObjectId CreateLineEntity(AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end, bool draw,
                              bool visible) {
    id = AcDbObjectId::kNull;
    auto* line = new AcDbLine(start, end);
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return id;
    }
    line->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
    line->close();
    if (draw) KV::FlushAcadGraphicsQueue();
    return id;
}

bool CreateBoardLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    MakeJunctionLayer(kBoardLayer, true);
    AcDbObjectId id;
    if (!KV::CreateLine(start, end, id)) return false;
    Opened<AcDbEntity> line(id, AcDb::kForWrite);
    if (line.ok()) line->setLayer(kBoardLayer);
    return true;
}

// The layer decides, compared without regard to case; any kind of curve on it counts, but not a
// text or a block.
bool IsBoardLine(const AcDbEntity* entity) {
    return entity != nullptr && AcDbCurve::cast(entity) != nullptr &&
           CString(entity->layer()).CompareNoCase(kBoardLayer) == 0;
}

AcDbCurve* GetClosedCurveCopy(const AcDbCurve* curve, double tolerance) {
    return curve == nullptr ? nullptr : CurvePub::GetCloseCurve(curve, tolerance);
}

// Cuts the entity at its crossings with the boundary and appends the pieces that lie inside. With
// `eraseEntity` the source goes afterwards; otherwise it stays beside its pieces.
bool SplitByBoundary(const AcDbCurve* boundary, AcDbEntity* entity, bool eraseEntity) {
    MakeJunctionLayer(kBoardLayer, true);
    // The inside test needs a closed loop, so a boundary whose ends lie up to 0.1 apart is closed
    // in a copy first.
    std::unique_ptr<AcDbCurve> closed(GetClosedCurveCopy(boundary, kClosingGap));
    if (closed == nullptr || entity == nullptr) return false;
    // An entity in the drawing is erased, for which it must be open for write; one outside the
    // drawing is deleted, so the caller's pointer is dead afterwards.
    auto dispose = [&] {
        if (!eraseEntity) return;
        if (entity->objectId().isNull()) delete entity;
        else entity->erase();
    };
    AcGePoint3dArray points;
    // Without a crossing there is nothing to cut, so no piece is made and the entity is only
    // disposed of.
    if (Crossings(entity, closed.get(), AcDb::kOnBothOperands, points) == 0) {
        dispose();
        return true;
    }
    AcArray<void*> pieces;
    auto* curve = AcDbCurve::cast(entity);
    if (curve == nullptr) {
        dispose();
        return true;
    }
    // A construction line has no ends, so it needs its own way of splitting.
    if (AcDbXline::cast(curve) != nullptr) CurvePub::SplitXLine(curve, points, pieces);
    else CurvePub::SplitCurves(curve, points, pieces);
    for (void* item : pieces) {
        auto* piece = static_cast<AcDbCurve*>(item);
        if (piece == nullptr) continue;
        // The outer pieces of a construction line run on without end and so cannot lie inside a
        // closed boundary; the stretches between crossings are finite and go on to the test.
        if (AcDbRay::cast(piece) != nullptr || AcDbXline::cast(piece) != nullptr) {
            delete piece;
            continue;
        }
        double start = 0, end = 0;
        piece->getStartParam(start);
        piece->getEndParam(end);
        AcGePoint3d middle, on;
        // No crossing lies within a piece, so one point decides for the whole of it; the middle is
        // farthest from the cut ends, which lie on the boundary.
        piece->getPointAtParam((start + end) / 2, middle);
        closed->getClosestPointTo(middle, on);
        // The margin drops pieces that run along the boundary itself: a middle 0.004 from it is
        // dropped, one 0.5 inside is kept.
        if (CurvePub::IsInsideCurve(closed.get(), middle) == 0 || on.distanceTo(middle) < kInsideMargin) {
            delete piece;
            continue;
        }
        // Reads the layer and colour of the source, so the source is disposed of only after this
        // loop.
        piece->setPropertiesFrom(entity);
        AcDbObjectId id;
        if (KV::Append(piece, id) != Acad::eOk) delete piece;
        else piece->close();
    }
    dispose();
    return true;
}

bool TrimCurvesToBoundary(const AcDbCurve* boundary, const AcDbObjectIdArray& ids) {
    for (AcDbObjectId id : ids) {
        // A plain pointer is used in place of Opened because the trim may erase and close the
        // curve itself, and a second close at the end of the scope would then be wrong.
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) return false;
        // Trimmed, the curve is erased and closed; untouched, still open.
        if (CurvePub::TrimOutsideCurve(boundary, curve, true) == 0) curve->close();
    }
    return true;
}

// Enter gives no keyword and so counts as yes; a typed N in either case leaves the lines
// untrimmed.
void AskAutoTrim(AcDbObjectId boundaryId, const AcDbObjectIdArray& ids) {
    acedInitGet(0, L"Y N");
    wchar_t answer[64] = {0};
    const int status = acedGetKword(L"\n是否自动修剪(y/n)?<y>:", answer, 64);
    if (status == RTNORM && CString(answer).CompareNoCase(L"N") == 0) return;
    Opened<AcDbCurve> boundary(boundaryId);
    if (!boundary.ok()) return;
    std::unique_ptr<AcDbCurve> copy(Clone(boundary.get()));
    // The trim works with the copy, so the boundary is closed before the lines are changed.
    boundary.ptr.close();
    TrimCurvesToBoundary(copy.get(), ids);
}

// Draws offsets of the base at every multiple of the step that is less than the distance to the
// side point. With a point 10 away and a step of 3 the lines lie at 3, 6 and 9. A failed offset
// ends the run, and those already made stay in `ids`.
bool OffsetToPoint(const ads_name base, const AcGePoint3d& side, double step, AcDbObjectIdArray& ids) {
    MakeJunctionLayer(kBoardLayer, true);
    AcDbObjectId baseId;
    if (acdbGetObjectId(baseId, base) != Acad::eOk) return false;
    double reach = 0;
    {
        Opened<AcDbCurve> curve(baseId);
        if (!curve.ok()) return false;
        AcGePoint3d on;
        // The curve is extended for this, so a side point beyond its end is measured square to it
        // and not to the end point.
        curve->getClosestPointTo(side, on, true);
        reach = on.distanceTo(side);
    }
    // Written as a negated comparison so that a step that is not a number is refused as well; the
    // second part bounds the length of the loop.
    if (!(step > kLeastSpacing) || reach / step > kMostLines) return false;
    for (double c = step; c < reach; c += step) {
        AcDbObjectId made;
        if (!OffsetOnce(base, c, side, made) || !MarkIdAsBoard(made)) return false;
        ids.append(made);
    }
    return true;
}

// Offsets the base, then each offset in turn, moving towards the side point until the new curve no
// longer runs through the region. The offsets kept are trimmed at the end.
bool OffsetUntilOutside(const AcDbCurve* region, AcDbObjectId base, const AcGePoint3d& side, double distance) {
    MakeJunctionLayer(kBoardLayer, true);
    if (region == nullptr || !(distance > kLeastSpacing)) return false;
    AcDbObjectIdArray kept;
    AcDbObjectId current = base;
    for (int n = 0; n < kMostLines; ++n) {
        ads_name name;
        if (acdbGetAdsName(name, current) != Acad::eOk) break;
        AcDbObjectId made;
        if (!OffsetOnce(name, distance, side, made)) break;
        Opened<AcDbCurve> curve(made, AcDb::kForWrite);
        if (!curve.ok()) break;
        MarkAsBoard(curve.get());
        AcGePoint3dArray points;
        // The offset is extended for the test, so a base too short to reach across the region does
        // not stop the run early.
        const int count = Crossings(curve.get(), region, AcDb::kExtendThis, points);
        // Two crossings close together mean the curve just grazes the region: with a distance of
        // 4, crossings 1.8 apart end the run and crossings 5 apart let it go on.
        if (count < 2 || (count == 2 && points[0].distanceTo(points[1]) <= distance * kTouchShare)) {
            curve->erase();
            break;
        }
        kept.append(made);
        current = made;
    }
    // The trim waits until the run is over because every offset is the base of the next one; a
    // trimmed curve is erased and could not be offset again.
    return TrimCurvesToBoundary(region, kept);
}

// ---- board lines in regions -----------------------------------------------

bool CreateParallelLinesInRegion(const AcDbCurve* region, const AcGePoint3d& through, double angle, double spacing) {
    // Fills the region with lines at whole multiples of the spacing, counted from a line through
    // the given point. The point may lie outside the region, so regions given the same point,
    // angle and spacing get lines that match up.
    if (region == nullptr || !(spacing >= kLeastSpacing)) return false;
    MakeJunctionLayer(kBoardLayer, true);
    const AcGeVector3d u(std::cos(angle), std::sin(angle), 0);
    const AcGeVector3d n = PlanPerp(u);
    AcDbExtents extents;
    if (region->getGeomExtents(extents) != Acad::eOk) return false;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    double least = 0, most = 0;
    bool first = true;
    for (const AcGePoint3d corner : {AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(hi.x, lo.y, 0), AcGePoint3d(lo.x, hi.y, 0),
                                     AcGePoint3d(hi.x, hi.y, 0)}) {
        // The signed distance of each corner of the bounding box from the line through the point.
        // The least and the greatest bound the lines that can touch the region.
        const double t = (corner - AcGePoint3d(through.x, through.y, 0)).dotProduct(n);
        least = first ? t : std::min(least, t);
        most = first ? t : std::max(most, t);
        first = false;
    }
    if ((most - least) / spacing > kMostLines) return false;
    // For a range of -7 to 12 and a spacing of 5, k starts at -1 and the lines lie at -5, 0, 5 and
    // 10. Multiplying k afresh keeps rounding errors from adding up.
    for (double k = std::ceil(least / spacing); k * spacing <= most; k += 1) {
        auto* line = NewXLine(through + n * (k * spacing), u);
        ClipToRegion(region, line);
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Draws lines square to the guide across the region, one through the foot of the base point and
// the rest at steps both ways along the guide. A step too small to use draws nothing and still
// returns true.
bool CreatePerpLinesAlongCurve(const AcDbCurve* region, const AcGePoint3d& base, AcDbObjectId guideId, double step) {
    MakeJunctionLayer(kBoardLayer, true);
    Opened<AcDbCurve> guide(guideId);
    if (!guide.ok() || region == nullptr) return false;
    if (!(step > kLeastSpacing)) return true;
    AcGePoint3d on;
    guide->getClosestPointTo(base, on);
    double d0 = 0;
    guide->getDistAtPoint(on, d0);
    const double length = DistAtEnd(guide.get());
    auto lineAt = [&](double d) {
        AcGePoint3d at;
        AcGeVector3d tangent;
        if (guide->getPointAtDist(d, at) != Acad::eOk || guide->getFirstDeriv(at, tangent) != Acad::eOk) return;
        if (tangent.isZeroLength()) return;
        std::unique_ptr<AcDbXline> line(NewXLine(at, PlanPerp(tangent)));
        AcGePoint3dArray points;
        // Exactly two crossings are drawn, as one segment; a line that misses the region or cuts
        // it more often is left out. The construction line itself is freed at the end of the call.
        if (Crossings(line.get(), region, AcDb::kOnBothOperands, points) == 2) BoardLineBetween(points[0], points[1]);
    };
    for (double d = d0; d < length; d += step)
        lineAt(d);
    // The first run has already drawn the line at the foot, so this one starts a step before it.
    // On a guide of length 20 with the foot at 8 and a step of 5, the lines lie at 8, 13, 18 and
    // then 3.
    for (double d = d0 - step; d > 0; d -= step)
        lineAt(d);
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Draws lines square to the guide across each region, stepping inwards from both ends of the
// guide. Once the guide has been tried, the regions are freed here and the array is empty, so
// callers must not use or free them again.
bool CreatePerpLinesBetweenCurves(AcArray<void*>& regions, AcDbObjectId guideId, double step) {
    MakeJunctionLayer(kBoardLayer, true);
    for (void* item : regions)
        if (item == nullptr) return false;
    Opened<AcDbCurve> guide(guideId);
    if (!guide.ok()) {
        DeleteCurves(regions);
        return false;
    }
    const double length = DistAtEnd(guide.get());
    double endParam = 0, half = 0;
    guide->getEndParam(endParam);
    // The distance at half the end parameter, which is where the two runs stop.
    guide->getDistAtParam(endParam / 2, half);
    auto lineAt = [&](double d) {
        AcGePoint3d at;
        AcGeVector3d tangent;
        if (guide->getPointAtDist(d, at) != Acad::eOk || guide->getFirstDeriv(at, tangent) != Acad::eOk) return;
        if (tangent.isZeroLength()) return;
        std::unique_ptr<AcDbXline> line(NewXLine(at, PlanPerp(tangent)));
        // One square line is tried against all the regions, so a guide that passes through both
        // mouths serves them in one walk.
        for (void* item : regions) {
            AcGePoint3dArray points;
            if (Crossings(line.get(), static_cast<AcDbCurve*>(item), AcDb::kOnBothOperands, points) == 2)
                BoardLineBetween(points[0], points[1]);
        }
    };
    if (step > kLeastSpacing && length / step < kMostLines) {
        // With a length of 30, the middle at 15 and a step of 4, this run draws at 4, 8 and 12 and
        // the next at 26, 22 and 18. Any odd length is thus left in the middle and not at the
        // ends.
        for (double d = step; d < half; d += step)
            lineAt(d);
        for (double d = length - step; d > half; d -= step)
            lineAt(d);
    }
    DeleteCurves(regions);
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Divides the mouths lengthwise by the board width, following the second ridge, and then crosswise
// by the board length. The mouths are freed on every way out.
bool DivideMouthRegions(AcArray<void*>& mouths, AcDbObjectId ridge1, AcDbObjectId ridge2, double boardLength,
                        double boardWidth) {
    {
        Opened<AcDbCurve> second(ridge2);
        if (!second.ok()) {
            DeleteCurves(mouths);
            return false;
        }
        // A straight ridge can be followed by plain parallel lines; a curved one needs true
        // offsets, made further down with OFFSET.
        if (auto* line = AcDbLine::cast(second.get())) {
            const double angle = PlanAngle(line->startPoint() - line->endPoint());
            for (void* item : mouths) {
                auto* region = static_cast<AcDbCurve*>(item);
                AcGePoint3dArray points;
                const int n = Crossings(line, region, AcDb::kExtendThis, points);
                // The point lies on the ridge line, so the ridge itself is one of the grid lines.
                // The ridge was extended to find it, which also serves a mouth that it does not
                // quite reach.
                if (n == 1 || n == 2) CreateParallelLinesInRegion(region, points[0], angle, boardWidth);
            }
        } else {
            AcGePoint3d ends[2];
            {
                Opened<AcDbCurve> first(ridge1);
                if (!first.ok()) {
                    DeleteCurves(mouths);
                    return false;
                }
                // The ends of the first ridge give the side points for offsetting the second
                // ridge, one run towards each end.
                first->getStartPoint(ends[0]);
                first->getEndPoint(ends[1]);
            }
            // The second ridge is the base of the OFFSET runs below, so it must not be held open
            // here.
            second.ptr.close();
            for (void* item : mouths)
                for (const AcGePoint3d& end : ends)
                    OffsetUntilOutside(static_cast<AcDbCurve*>(item), ridge2, end, boardWidth);
        }
    }
    return CreatePerpLinesBetweenCurves(mouths, ridge2, boardLength);
}

// ---- corner points ----------------------------------------------------------

int ProcessCrosswayBoards(const AcDbObjectIdArray& ids) {
    // Intersects each pair of curves once and puts one corner mark at each place where they meet.
    // The result is 0 in all cases, also after a cancel.
    MakeJunctionLayer(kCornerPointLayer, true);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    const int n = ids.length();
    acedSetStatusBarProgressMeter(L"正在进行板块处理，ESC取消", 0, std::max(0, (n - 2) * (n - 1) / 2));
    std::vector<AcGePoint3d> corners;
    bool cancelled = false;
    int done = 0;
    try {
        for (int i = 0; i < n && !cancelled; ++i) {
            Opened<AcDbEntity> a(ids[i]);
            if (!a.ok()) continue;
            for (int j = i + 1; j < n; ++j) {
                acedSetStatusBarProgressMeterPos(++done);
                // Esc is looked for at every pair, as the number of pairs grows with the square of
                // the number of lines.
                if (acedUsrBrk()) {
                    cancelled = true;
                    break;
                }
                Opened<AcDbCurve> b(ids[j]);
                if (!b.ok()) continue;
                AcGePoint3dArray points;
                Crossings(a.get(), b.get(), AcDb::kOnBothOperands, points);
                for (const AcGePoint3d& p : points) {
                    const AcGePoint3d plan(p.x, p.y, p.z);
                    // Where several lines meet, each pair of them reports the same place; a
                    // crossing nearer than two mark radii to an earlier corner is that corner
                    // again.
                    if (std::any_of(corners.begin(), corners.end(),
                                    [&](const AcGePoint3d& c) { return c.distanceTo(plan) < kSameCorner; }))
                        continue;
                    AcDbObjectId mark;
                    // The place is remembered only when its mark was made, so a later pair
                    // crossing there tries once more.
                    if (CreateCornerMarker(plan, mark)) corners.push_back(plan);
                }
            }
            KV::FlushAcadGraphicsQueue();
        }
    } catch (...) {
        acutPrintf(L"\n未知错误！");
    }
    // The transaction is ended and not aborted, so after a cancel or an error the marks made up to
    // then stay in the drawing.
    db->transactionManager()->endTransaction();
    if (cancelled) acutPrintf(L"\n用户取消操作!");
    acedRestoreStatusBar();
    return 0;
}

// ---- the division -------------------------------------------------------------

CJckBKHF::CJckBKHF() = default;
CJckBKHF::~CJckBKHF() = default;

// Points both ridge members at new straight lines between the two places where each ridge cuts the
// boundary. The real ridges stay in the drawing; a ridge that does not cut the boundary exactly
// twice makes it fail.
bool CJckBKHF::ReplaceRidgesByChords() {
    for (AcDbObjectId* ridge : {&m_ridge1, &m_ridge2}) {
        AcGePoint3dArray points;
        if (!GetCurveIntersections(*ridge, m_boundary, points) || points.length() != 2) return false;
        AcDbObjectId chord;
        CreateLineEntity(chord, points[0], points[1], false, true);
        if (chord.isNull()) return false;
        *ridge = chord;
    }
    return true;
}

// Offsets the base by one board width after another until the last offset reaches or passes the
// farthest side point. Callers use that last id as the line dividing the centre from a mouth, so
// the order of `ids` matters.
void CJckBKHF::OffsetRidgeBySteps(AcDbObjectId base, const AcGePoint3dArray& sidePoints, AcDbObjectIdArray& ids) {
    MakeJunctionLayer(kBoardLayer, true);
    ids.setLogicalLength(0);
    AcGePoint3d far, foot;
    {
        Opened<AcDbCurve> curve(base);
        if (!curve.ok() || sidePoints.isEmpty()) return;
        far = GetFarthestPointFromCurve(sidePoints, curve.get());
        curve->getClosestPointTo(far, foot, true);
    }
    const double reach = far.distanceTo(foot);
    // The farthest point mirrored outwards from its foot on the curve: the same side as the side
    // points, but twice as far out.
    const AcGePoint3d beyond = far + (far - foot);
    const double w = m_boardWidth;
    if (!(w > kLeastSpacing) || reach / w > kMostLines) return;
    ads_name name;
    if (acdbGetAdsName(name, base) != Acad::eOk) return;
    // For a farthest point at 9 and a width of 4, the limit is 13 and the offsets lie at 4, 8 and
    // 12; for one at 8 they lie at 4 and 8, the last passing through the point.
    for (double d = w; d < w + reach; d += w) {
        AcDbObjectId made;
        if (!OffsetOnce(name, d, beyond, made)) return;
        MarkIdAsBoard(made);
        ids.append(made);
    }
}

// Fills the array with construction lines square to the direction from J to K, going outwards
// until one misses the boundary. They stay outside the drawing, and the caller has to free or clip
// them.
bool CJckBKHF::CreateTransverseXLines(AcArray<void*>& lines, const AcGePoint3d& J, const AcGePoint3d& K,
                                      bool fromCrossing) {
    DeleteCurves(lines);
    Opened<AcDbCurve> boundary(m_boundary);
    if (!boundary.ok() || J.isEqualTo(K) || !(m_boardWidth > kLeastSpacing) || !(m_boardLength > kLeastSpacing))
        return false;
    const AcGeVector3d u = (K - J).normal();
    // Starting one width along leaves out the line through J itself, so two opposite runs from the
    // same J do not both draw it.
    double t = fromCrossing ? 0 : m_boardWidth;
    for (int n = 0; n < kMostLines; ++n) {
        const AcGePoint3d at = J + u * t;
        auto* line = NewXLine(at, PlanPerp(u));
        AcGePoint3dArray points;
        if (Crossings(line, boundary.get(), AcDb::kOnBothOperands, points) == 0) {
            delete line;
            break;
        }
        lines.append(line);
        const AcGeVector3d ahead = K - at;
        // The step is the board width up to K and the board length beyond it. With K at 10, width
        // 4 and length 5 the lines lie at 0, 4, 8, 12, 17 and 22.
        t += !ahead.isZeroLength() && ahead.dotProduct(u) > 0 ? m_boardWidth : m_boardLength;
    }
    return true;
}

// Goes outwards through the transverse lines and, where each meets the second ridge, lays a line
// in the main direction. The first such line with all the kerb points on one side is the dividing
// line; the id stays null when none qualifies.
bool CJckBKHF::FindDividingLine(AcDbObjectId& id, AcArray<void*>& lines) {
    id = AcDbObjectId::kNull;
    Opened<AcDbCurve> ridge(m_ridge2);
    Opened<AcDbCurve> boundary(m_boundary);
    if (!ridge.ok() || !boundary.ok()) return false;
    for (void* item : lines) {
        AcGePoint3dArray points;
        if (Crossings(ridge.get(), static_cast<AcDbCurve*>(item), AcDb::kExtendBoth, points) != 1) return false;
        auto* line = NewXLine(points[0], m_mainDirection);
        AcGePoint3dArray cuts;
        // A candidate that no longer cuts the boundary twice cannot part off a mouth, so the
        // search ends without a result.
        if (Crossings(line, boundary.get(), AcDb::kOnBothOperands, cuts) < 2) {
            delete line;
            return false;
        }
        AcGePoint3dArray left, right;
        SortBySide(line, m_kerbPointsB, m_kerbPointsB.length(), left, right);
        if (left.isEmpty() || right.isEmpty()) {
            // The line goes into the drawing because BuildRegions takes its curves by id; the
            // caller trims or erases it later.
            if (KV::Append(line, id) != Acad::eOk) {
                delete line;
                return false;
            }
            line->close();
            return true;
        }
        delete line;
    }
    return false;
}

// Cuts out the stretch of the curve that crosses the second ridge, between the nearest boundary
// crossings on either side. The new curve belongs to the caller, and its two ends are added to
// `points`; null when the curve does not cross the ridge exactly once.
AcDbCurve* CJckBKHF::GetSpanAcrossRidge(AcDbObjectId curveId, AcGePoint3dArray& points) {
    AcGePoint3dArray crossings;
    if (!GetCurveIntersections(m_boundary, curveId, crossings)) return nullptr;
    Opened<AcDbCurve> ridge(m_ridge2);
    Opened<AcDbCurve> curve(curveId);
    if (!ridge.ok() || !curve.ok()) return nullptr;
    AcGePoint3dArray left, right;
    SortBySide(ridge.get(), crossings, crossings.length(), left, right);
    AcGePoint3dArray across;
    if (left.isEmpty() || right.isEmpty() ||
        Crossings(curve.get(), ridge.get(), AcDb::kOnBothOperands, across) != 1)
        return nullptr;
    AcGePoint3dArray ends;
    // A curve may cut the boundary more than twice; the crossings nearest the ridge on each side
    // are the ones that bound the stretch across it.
    ends.append(GetNearestPointToCurve(left, ridge.get()));
    ends.append(GetNearestPointToCurve(right, ridge.get()));
    points.append(ends[0]);
    points.append(ends[1]);
    return CurvePub::FindPointInCurveSeg(curve.get(), ends, across[0]);
}

// Parts the junction along two dividing lines into a central region, which is returned, and the
// mouths outside them. The mouths may be filled even when the result is null, so the caller has to
// free them in that case too.
AcDbCurve* CJckBKHF::BuildRegions(AcDbObjectId lineA, AcDbObjectId lineB, AcArray<void*>& mouths) {
    AcGePoint3dArray points;
    AcDbCurve* spanA = GetSpanAcrossRidge(lineA, points);
    if (spanA == nullptr) return nullptr;
    AcDbCurve* spanB = GetSpanAcrossRidge(lineB, points);
    // The two calls add two end points each, so the four points are where the dividing lines cut
    // the boundary.
    if (spanB == nullptr || points.length() != 4) {
        delete spanA;
        delete spanB;
        return nullptr;
    }
    std::unique_ptr<AcDbCurve> a(spanA), b(spanB);
    AcGePoint3dArray r;
    if (!GetCurveIntersections(m_boundary, m_ridge1, r) || r.length() != 2) return nullptr;
    Opened<AcDbCurve> boundary(m_boundary);
    if (!boundary.ok()) return nullptr;
    // The four points part the boundary into pieces. Those met by the main ridge close the central
    // region, and those met by the second ridge, further down, close the mouths.
    std::unique_ptr<AcDbCurve> e0(CurvePub::FindPointInCurveSeg(boundary.get(), points, r[0]));
    std::unique_ptr<AcDbCurve> e1(CurvePub::FindPointInCurveSeg(boundary.get(), points, r[1]));
    if (e0 == nullptr || e1 == nullptr) return nullptr;
    AcGePoint3dArray q;
    Opened<AcDbCurve> ridge2(m_ridge2);
    if (ridge2.ok() && Crossings(boundary.get(), ridge2.get(), AcDb::kOnBothOperands, q) == 2) {
        DeleteCurves(mouths);
        for (const AcGePoint3d& at : {q[0], q[1]})
            if (AcDbCurve* piece = CurvePub::FindPointInCurveSeg(boundary.get(), points, at)) mouths.append(piece);
        // The dividing stretches border the centre as well as the mouths, so the mouths get copies
        // and the originals are kept for the centre.
        mouths.append(Clone(a.get()));
        mouths.append(Clone(b.get()));
        CurvePub::CurvesCompositeToMulti(mouths, kRegionJoin);
    }
    AcArray<void*> parts;
    parts.append(a.get());
    parts.append(b.get());
    parts.append(e0.get());
    parts.append(e1.get());
    AcDbCurve* central = CurvePub::CurvesComposite(parts, false, kRegionJoin);
    if (central != nullptr) {
        // Joined: the parts are the composite's now (deleted by it).
        a.release();
        b.release();
        e0.release();
        e1.release();
    }
    return central;
}

// Draws offsets of the first ridge out to the kerb points on both sides, then square lines along
// the second ridge in the two mouths beyond them. It needs two kerb points on each side.
bool CJckBKHF::DivideAlongRidge() {
    AcGePoint3dArray left, right;
    {
        Opened<AcDbCurve> ridge(m_ridge1);
        if (!ridge.ok()) return false;
        SortBySide(ridge.get(), m_kerbPointsB, m_kerbPointsB.length(), left, right);
    }
    if (left.length() != 2 || right.length() != 2) return false;
    AcDbObjectIdArray onLeft, onRight;
    OffsetRidgeBySteps(m_ridge1, left, onLeft);
    OffsetRidgeBySteps(m_ridge1, right, onRight);
    if (onLeft.isEmpty() || onRight.isEmpty()) return false;
    AcArray<void*> mouths;
    // Only the mouths are wanted here, so the central region is freed at once. This must come
    // before the trim, which replaces the offsets by new pieces and so makes their ids useless.
    delete BuildRegions(onLeft.last(), onRight.last(), mouths);
    AcDbObjectIdArray all = onLeft;
    all.append(onRight);
    {
        Opened<AcDbCurve> boundary(m_boundary);
        if (boundary.ok()) {
            std::unique_ptr<AcDbCurve> copy(Clone(boundary.get()));
            boundary.ptr.close();
            TrimCurvesToBoundary(copy.get(), all);
        }
    }
    if (mouths.length() == 2) return CreatePerpLinesBetweenCurves(mouths, m_ridge2, m_boardLength);
    DeleteCurves(mouths);
    return false;
}

// Parts off the mouths of the second road and grids the centre along the main direction; when no
// such parting is found, the whole junction gets one grid. The square lines are made first, as the
// search for the dividing lines goes through them.
bool CJckBKHF::DivideAlongMainRoad() {
    std::unique_ptr<AcDbCurve> boundary;
    AcGePoint3dArray left, right;
    {
        Opened<AcDbCurve> b(m_boundary);
        Opened<AcDbCurve> ridge(m_ridge2);
        if (!b.ok() || !ridge.ok()) return false;
        boundary.reset(Clone(b.get()));
        SortBySide(ridge.get(), m_kerbPointsB, m_kerbPointsB.length(), left, right);
    }
    if (left.length() != 2 || right.length() != 2) {
        acutPrintf(L"\n本道路不适合用此方法进行板块划分!!!");
        return false;
    }
    AcGePoint3d J;
    {
        Opened<AcDbCurve> main(m_ridge1);
        Opened<AcDbCurve> ridge(m_ridge2);
        if (!main.ok() || !ridge.ok()) return false;
        // The kerb points are moved to their feet on the main ridge, so the distances below are
        // measured along that ridge.
        for (AcGePoint3dArray* side : {&left, &right})
            for (AcGePoint3d& p : *side) {
                AcGePoint3d on;
                main->getClosestPointTo(p, on);
                p = on;
            }
        AcGePoint3dArray crossing;
        if (ridge->intersectWith(main.get(), AcDb::kOnBothOperands, crossing) != Acad::eOk || crossing.isEmpty())
            return false;
        J = crossing[0];
    }
    // The farther foot on each side marks how far the close spacing by board width has to go
    // before the wider spacing by board length begins.
    const AcGePoint3d K = left[0].distanceTo(J) > left[1].distanceTo(J) ? left[0] : left[1];
    const AcGePoint3d L = right[0].distanceTo(J) > right[1].distanceTo(J) ? right[0] : right[1];
    AcArray<void*> onLeft, onRight;
    // The left run includes the line through J and the right run leaves it out, so it is drawn
    // once.
    if (!CreateTransverseXLines(onLeft, J, K, true) || !CreateTransverseXLines(onRight, J, L, false)) {
        DeleteCurves(onLeft);
        DeleteCurves(onRight);
        return false;
    }
    AcDbObjectId d1, d2;
    FindDividingLine(d1, onLeft);
    FindDividingLine(d2, onRight);
    AcArray<void*> mouths;
    std::unique_ptr<AcDbCurve> central;
    // A null first divider needs no test of its own: BuildRegions cannot open it and returns null,
    // which leads to the single grid below.
    if (!d2.isNull()) central.reset(BuildRegions(d1, d2, mouths));
    const double mainAngle = PlanAngle(m_mainDirection);
    if (central != nullptr && mouths.length() == 2) {
        AcDbObjectIdArray dividers;
        dividers.append(d1);
        dividers.append(d2);
        // Trimmed only now, because BuildRegions needed the dividers whole and under their own
        // ids.
        TrimCurvesToBoundary(boundary.get(), dividers);
        for (AcArray<void*>* lines : {&onLeft, &onRight}) {
            for (void* item : *lines)
                ClipToRegion(central.get(), static_cast<AcDbXline*>(item));
            // Clipping has used up the lines, so the array is only emptied; DeleteCurves here
            // would free them a second time.
            lines->setLogicalLength(0);
        }
        KV::FlushAcadGraphicsQueue();
        CreateParallelLinesInRegion(central.get(), J, mainAngle, m_boardWidth);
        central.reset();
        DivideMouthRegions(mouths, m_ridge1, m_ridge2, m_boardLength, m_boardWidth);
        return true;
    }
    if (!d2.isNull()) DebugPrintf(L"pCurve22 == NULL");
    // Without a centre and exactly two mouths nothing is parted off, and the same lines are
    // clipped to the whole boundary.
    DeleteCurves(mouths);
    for (AcArray<void*>* lines : {&onLeft, &onRight}) {
        for (void* item : *lines)
            ClipToRegion(boundary.get(), static_cast<AcDbXline*>(item));
        lines->setLogicalLength(0);
    }
    CreateParallelLinesInRegion(boundary.get(), J, mainAngle, m_boardWidth);
    // The dividers served only the parting that failed, so they must not stay among the board
    // lines.
    for (AcDbObjectId d : {d1, d2})
        if (!d.isNull()) KV::Erase(d);
    return true;
}

// The first ridge leads: its copy and its offsets become the long joints, the centre gets joints
// square to it, and the two mouths are divided along the second ridge.
bool CJckBKHF::DivideByMethodOne() {
    MakeJunctionLayer(kBoardLayer, true);
    std::unique_ptr<AcDbCurve> boundary;
    AcGePoint3dArray left, right;
    {
        Opened<AcDbCurve> b(m_boundary);
        Opened<AcDbCurve> ridge(m_ridge1);
        if (!b.ok() || !ridge.ok()) return false;
        boundary.reset(Clone(b.get()));
        SortBySide(ridge.get(), m_kerbPointsA, m_kerbPointsA.length(), left, right);
        if (left.length() != 2 || right.length() != 2) {
            // Both curves are closed before the message box, so that none stays open while it
            // waits for the user.
            b.ptr.close();
            ridge.ptr.close();
            KV::MsgBox(nullptr, L"LeftPtArr.length() != 2 || RightPtArr.length() != 2", MB_OK);
            return false;
        }
        // A trimmed copy of the ridge becomes the middle board line, and the ridge itself stays
        // for the steps that follow.
        if (AcDbCurve* copy = Clone(ridge.get())) {
            MarkAsBoard(copy);
            ridge.ptr.close();
            TrimCopy(boundary.get(), copy);
        }
    }
    AcDbObjectIdArray onLeft, onRight;
    OffsetRidgeBySteps(m_ridge1, left, onLeft);
    OffsetRidgeBySteps(m_ridge1, right, onRight);
    AcGePoint3dArray crossing;
    if (!GetCurveIntersections(m_ridge1, m_ridge2, crossing) || crossing.isEmpty()) {
        KV::MsgBox(nullptr, L"两条路脊线没有交点", MB_OK);
        return false;
    }
    if (onLeft.isEmpty() || onRight.isEmpty()) return false;
    AcArray<void*> mouths;
    // The outermost offset on each side is the line dividing the centre from a mouth.
    std::unique_ptr<AcDbCurve> central(BuildRegions(onLeft.last(), onRight.last(), mouths));
    if (central == nullptr) {
        DeleteCurves(mouths);
        return false;
    }
    // The joints are counted from the crossing of the ridges, so one of them passes through it.
    CreatePerpLinesAlongCurve(central.get(), crossing[0], m_ridge1, m_boardLength);
    central.reset();
    AcDbObjectIdArray all = onLeft;
    all.append(onRight);
    // The offsets are trimmed after the regions were built from them; the other order would leave
    // the ids of the dividing lines erased.
    TrimCurvesToBoundary(boundary.get(), all);
    if (mouths.length() == 2) return DivideMouthRegions(mouths, m_ridge1, m_ridge2, m_boardLength, m_boardWidth);
    DeleteCurves(mouths);
    return false;
}

// Works with straight chords in place of the ridges, so curved ridges also give one fixed main
// direction for the grid.
bool CJckBKHF::DivideByMethodTwo() {
    MakeJunctionLayer(kBoardLayer, true);
    if (!ReplaceRidgesByChords()) {
        KV::MsgBox(nullptr, L"错误号:BKKV__2_1", MB_OK);
        return false;
    }
    {
        Opened<AcDbCurve> chord(m_ridge1);
        if (!chord.ok()) {
            chord.ptr.close();
            KV::MsgBox(nullptr, L"错误号:BKKV__2_2", MB_OK);
            return false;
        }
        AcGePoint3d start, end;
        chord->getStartPoint(start);
        chord->getEndPoint(end);
        m_mainDirection = (end - start).normal();
    }
    DebugPrintf(L"\n---------------------------2----------------------");
    const bool divided = DivideAlongMainRoad();
    // From the replacement on, these ids name the temporary chords, so the real ridges are not
    // touched. They go whether or not the division succeeded.
    KV::Erase(m_ridge1);
    KV::Erase(m_ridge2);
    return divided;
}

// Treats both roads alike: the division along the first ridge is run once for each ridge, and both
// ridges are then drawn as board lines.
bool CJckBKHF::DivideByMethodThree() {
    MakeJunctionLayer(kBoardLayer, true);
    {
        Opened<AcDbCurve> b(m_boundary);
        Opened<AcDbCurve> r1(m_ridge1);
        Opened<AcDbCurve> r2(m_ridge2);
        if (!b.ok() || !r1.ok() || !r2.ok()) return false;
    }
    const bool first = DivideAlongRidge();
    // DivideAlongRidge takes the first ridge as its base, so exchanging the ids repeats it for the
    // other road, with the kerb points sorted afresh about the new base. The ids stay exchanged
    // afterwards, which does not matter to the loop below.
    std::swap(m_ridge1, m_ridge2);
    const bool second = DivideAlongRidge();
    Opened<AcDbCurve> b(m_boundary);
    if (!b.ok()) return false;
    std::unique_ptr<AcDbCurve> boundary(Clone(b.get()));
    b.ptr.close();
    for (AcDbObjectId id : {m_ridge1, m_ridge2}) {
        AcDbCurve* copy = nullptr;
        {
            Opened<AcDbCurve> ridge(id);
            if (!ridge.ok()) continue;
            copy = Clone(ridge.get());
        }
        if (copy == nullptr) continue;
        MarkAsBoard(copy);
        TrimCopy(boundary.get(), copy);
    }
    // The second pass and the ridge lines are drawn even when the first pass failed; the result is
    // true only if both passes succeeded.
    return first && second;
}

} // namespace junctionwork
