// Sub-area polygons clipped by their region's boundary, and grid lines
// fitted to a boundary.
#include "cutfill/subareas/subareas.h"

#include "cutfill/polygons/polyclip.h"

#include "roadcore/frame/cadview.h"

#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/plane.h"

#include <cwctype>
#include <limits>
#include <memory>
#include <vector>

namespace cutfill {
namespace {

// Whether the entity carries a region's application.
bool HasRegionApp(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    // A null name asks for the data of all applications. The chain is the caller's own copy, so
    // the entity can be closed before the walk; 1001 items hold the application names.
    modulekit::RbChain data(entity->xData(nullptr));
    entity->close();
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && IsRegionApp(rb->resval.rstring)) return true;
    return false;
}

// The region boundaries a selection found, in its order.
std::vector<AcDbObjectId> Boundaries(const wchar_t* mode, const resbuf* points) {
    std::vector<AcDbObjectId> found;
    // The A* pattern lets in names that merely begin with A, so HasRegionApp tests the hits again
    // with the stricter IsRegionApp.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE", 8, L"PP-TF-BJ", -3, 1001, L"A*", 0));
    ads_name set;
    // A selection that finds nothing also ends here, and there is no set to free in that case.
    if (acedSSGet(mode, points, nullptr, filter.get(), set) != RTNORM) return found;
    std::int32_t n = 0;
    acedSSLength(set, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk && HasRegionApp(id))
            found.push_back(id);
    }
    acedSSFree(set);
    return found;
}

// An empty point list counts as a failure, so callers that get true have at least one vertex.
bool ReadBoundary(AcDbObjectId id, AcGePoint3dArray& points) {
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk && read_lwpolyline_points(name, points) == 1 &&
           !points.isEmpty();
}

} // namespace

// Accepts A or a followed by one or more digits up to the end: "A12" passes, while "A", "A1b" and
// null do not. RegionApp relies on this when the number is read from the second character on.
bool IsRegionApp(const wchar_t* app) {
    if (app == nullptr || (app[0] != L'A' && app[0] != L'a') || app[1] == 0) return false;
    for (const wchar_t* c = app + 1; *c != 0; ++c)
        if (!std::iswdigit(*c)) return false;
    return true;
}

// Tries the boundaries that the polygon touches or contains first, and those that may surround it
// only if there are none. clipped is written on success alone.
bool ClipByRegionBoundary(const AcGePoint3dArray& polygon, AcGePoint3dArray& clipped) {
    AcDbExtents extents;
    for (const AcGePoint3d& p : polygon)
        extents.addPoint(AcGePoint3d(p.x, p.y, 0));
    // A crossing selection depends on what the view displays, so the view on the polygon's extents
    // is set up before Boundaries runs.
    CadView::CCadView view(extents.minPoint(), extents.maxPoint(), 1, 1);
    modulekit::RbChain points;
    resbuf* tail = nullptr;
    for (const AcGePoint3d& p : polygon) {
        const ads_point at = {p.x, p.y, 0};
        resbuf* item = acutBuildList(RTPOINT, at, 0);
        if (tail == nullptr)
            points.reset(item);
        else
            tail->rbnext = item;
        tail = item;
    }
    // Only the copy is oriented; a polygon wholly inside a boundary is handed back in its given
    // order.
    AcGePoint3dArray own = polygon;
    orient_polygon(own, 0);
    const std::vector<AcDbObjectId> crossing = Boundaries(L"CP", points.get());
    if (!crossing.empty()) {
        AcGePoint3dArray boundary;
        // The first boundary found decides. If it can't be read, the method gives up instead of
        // trying the next.
        if (!ReadBoundary(crossing.front(), boundary)) return false;
        std::vector<_IntersMPoly> pieces;
        intersect_polygons(own, boundary, pieces);
        // A result must be one piece: a polygon that the boundary cuts in two, or that shares no
        // area with it, gives false.
        if (pieces.size() != 1) return false;
        clipped = pieces.front().points;
        return true;
    }
    // A polygon that no boundary crosses may lie wholly inside one.
    for (AcDbObjectId id : Boundaries(L"X", nullptr)) {
        AcGePoint3dArray boundary;
        if (!ReadBoundary(id, boundary)) continue;
        // Testing the vertices is enough here, because an edge leaving the boundary between two of
        // them would have crossed it and been found above.
        bool inside = true;
        for (const AcGePoint3d& p : own)
            inside = inside && point_in_polygon(boundary, p) <= 0;
        if (inside) {
            clipped = polygon;
            return true;
        }
    }
    return false;
}

// False means the boundary could not be opened. True with badSet means the selection set could not
// be read; true without it means the set was gone through, with unsuitable entities skipped and
// left unchanged.
bool FitLinesToBoundary(AcDbObjectId boundaryId, const ads_name lines, bool& badSet) {
    badSet = false;
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) return false;
    std::int32_t n = 0;
    if (acedSSLength(lines, &n) != RTNORM) {
        boundary->close();
        badSet = true;
        return true;
    }
    const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(lines, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        if (id == boundaryId) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        // Extends the line but not the boundary, so a line that stops short still finds its
        // crossings. Two are needed, one for each end.
        if (boundary->intersectWith(line, AcDb::kExtendArg, plan, crossings) == Acad::eOk &&
            crossings.length() >= 2) {
            const AcGePoint3d start = line->startPoint(), end = line->endPoint();
            int nearStart = 0, nearEnd = 0;
            double bestStart = std::numeric_limits<double>::max(), bestEnd = bestStart;
            for (int k = 0; k < crossings.length(); ++k) {
                const double toStart =
                    AcGePoint2d(crossings[k].x, crossings[k].y).distanceTo(AcGePoint2d(start.x, start.y));
                const double toEnd =
                    AcGePoint2d(crossings[k].x, crossings[k].y).distanceTo(AcGePoint2d(end.x, end.y));
                if (toStart < bestStart) {
                    bestStart = toStart;
                    nearStart = k;
                }
                if (toEnd < bestEnd) {
                    bestEnd = toEnd;
                    nearEnd = k;
                }
            }
            // For crossings at 0 and 100, a line from 40 to 60 gets different ones and becomes 0
            // to 100. A line from 10 to 20 has 0 nearest to both ends, so its end has to move on
            // to 100 or the line would shrink to a point.
            if (nearStart == nearEnd) {
                // One crossing nearest both ends: the other end takes the
                // nearest of the rest.
                bestEnd = std::numeric_limits<double>::max();
                for (int k = 0; k < crossings.length(); ++k) {
                    if (k == nearStart) continue;
                    const double toEnd =
                        AcGePoint2d(crossings[k].x, crossings[k].y).distanceTo(AcGePoint2d(end.x, end.y));
                    if (toEnd < bestEnd) {
                        bestEnd = toEnd;
                        nearEnd = k;
                    }
                }
            }
            // The crossings lie in the projection plane, so just x and y are taken and the line's
            // own end heights are kept.
            line->setStartPoint(AcGePoint3d(crossings[nearStart].x, crossings[nearStart].y, start.z));
            line->setEndPoint(AcGePoint3d(crossings[nearEnd].x, crossings[nearEnd].y, end.z));
        }
        line->close();
    }
    boundary->close();
    return true;
}

} // namespace cutfill
