// A sub-area's boundary and its new corners with their natural and design
// elevations, the region's number and the next sub-area number.
#include "cutfill/subareas/subareas.h"

#include "cutfill/networks/tinbuild.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/plane.h"
#include "trimesh/tin.h"

#include <cwchar>
#include <memory>
#include <vector>

namespace cutfill {
namespace {

// The half side of the window that finds an elevation point at a corner.
constexpr double kCornerWindow = 0.0001;
// How far the region's extents grow along their diagonal at each end.
constexpr double kExtentsGrowth = 2.0;

// A selection set freed with its holder.
struct Set {
    ads_name name = {0, 0};
    bool made = false;
    // made records whether a set exists; the other members test it, so a failed selection behaves
    // like an empty one.
    Set(const wchar_t* mode, const void* a, const void* b, const resbuf* filter) {
        made = acedSSGet(mode, a, b, filter, name) == RTNORM;
    }
    ~Set() {
        if (made) acedSSFree(name);
    }
    // A copy would free the same selection set twice.
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    std::int32_t Length() const {
        std::int32_t n = 0;
        if (made) acedSSLength(name, &n);
        return n;
    }
    bool At(std::int32_t i, ads_name out) const { return made && acedSSName(name, i, out) == RTNORM; }
};

// Builds the point chain for a crossing-polygon selection, flattened to z = 0. The first node goes
// to the owner and later ones are linked behind it; no points give an empty chain.
modulekit::RbChain PointList(const AcGePoint3dArray& points) {
    modulekit::RbChain list;
    resbuf* tail = nullptr;
    for (const AcGePoint3d& p : points) {
        const ads_point at = {p.x, p.y, 0};
        resbuf* item = acutBuildList(RTPOINT, at, 0);
        if (tail == nullptr)
            list.reset(item);
        else
            tail->rbnext = item;
        tail = item;
    }
    return list;
}

// GetxData reports success with 0. On false the callers fall back to another source: Network to
// the point's own z, CornerElevation to the network.
bool ElevationOf(AcDbObjectId id, const wchar_t* app, double& value) {
    OxData data(id);
    return data.GetxData(app, 1040, value, 0) == 0;
}

// A network of the elevation points of the application in the window.
std::unique_ptr<CTin> Network(const ads_point low, const ads_point high, const wchar_t* app) {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"POINT", 8, L"PP-TF-PT", -3, 1001, app, 0));
    Set points(L"C", low, high, filter.get());
    AcGePoint3dArray at;
    for (std::int32_t i = 0; i < points.Length(); ++i) {
        ads_name name;
        AcDbObjectId id;
        if (!points.At(i, name) || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbPoint* point = nullptr;
        if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d p = point->position();
        point->close();
        double value = 0;
        // A point without a readable value stays in the network at its drawn height.
        if (ElevationOf(id, app, value)) p.z = value;
        at.append(p);
    }
    auto tin = std::make_unique<CTin>();
    tin->SetTolerance(kTinTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    // Null stands for "no network", either because no point was found or because the insertion
    // failed; CornerElevation tests for it.
    if (at.isEmpty() || !tin->InsertPoints(at, last, status, nullptr)) return nullptr;
    return tin;
}

// An elevation point right at the corner wins over the interpolated surface, so a given value is
// returned unaltered. The network is asked second, and kNoCornerElevation is the answer when
// neither has a height.
double CornerElevation(const AcGePoint3d& p, const wchar_t* layers, const wchar_t* app, CTin* tin) {
    const ads_point a = {p.x + kCornerWindow, p.y + kCornerWindow, 0};
    const ads_point b = {p.x - kCornerWindow, p.y - kCornerWindow, 0};
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"POINT", 8, layers, -3, 1001, app, 0));
    Set points(L"C", a, b, filter.get());
    ads_name name;
    AcDbObjectId id;
    double value = 0;
    if (points.At(0, name) && acdbGetObjectId(id, name) == Acad::eOk && ElevationOf(id, app, value))
        return value;
    if (tin != nullptr && tin->Interpolate(p.x, p.y, value)) return value;
    return kNoCornerElevation;
}

// The first application on the entity that names a region.
CString RegionApp(const ads_name entity) {
    // The inner chain is a temporary that lives until the end of this full expression, long enough
    // for the call to read it.
    modulekit::RbChain data(acdbEntGetX(entity, modulekit::RbChain(acutBuildList(RTSTR, L"*", 0)).get()));
    bool inXData = false;
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext) {
        // Extended data starts at the -3 marker; items before it belong to the entity itself and
        // are passed over.
        if (rb->restype == -3) inXData = true;
        if (inXData && rb->restype == 1001 && IsRegionApp(rb->resval.rstring)) return rb->resval.rstring;
    }
    return CString();
}

} // namespace

// Compares x and y within the tolerance and ignores z. It walks the flat chain, so points inside
// nested lists are found too; a null list gives false.
bool IsPointInResultList(const AcGePoint3d& point, const resbuf* list) {
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
        if ((rb->restype == RTPOINT || rb->restype == RT3DPOINT) &&
            KV::IsDoubleEQ(rb->resval.rpoint[0], point.x, kPolygonCornerTol) &&
            KV::IsDoubleEQ(rb->resval.rpoint[1], point.y, kPolygonCornerTol))
            return true;
    return false;
}

// Draws the sub-area's outline, finds its region and next number, and returns ((number outline
// next centroid) ((point natural design) ...)), with nil in place of an empty corner list. The
// caller takes over the returned chain. The polygon must have at least one point, since its first
// is read at once.
resbuf* SubAreaCorners(const AcGePoint3dArray& polygon) {
    if (!DL::MakeDrawingLayer(L"TF-SUB-BJ", true)) return nullptr;
    AcGePoint3dArray closed = polygon;
    closed.append(polygon.first());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* blocks = nullptr;
    if (db == nullptr || db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    // Closed before the result is tested, so the table is released on both paths.
    blocks->close();
    if (opened != Acad::eOk) return nullptr;
    AcGePoint3dArray flat;
    for (const AcGePoint3d& p : closed)
        flat.append(AcGePoint3d(p.x, p.y, 0));
    auto* outline = new AcDb2dPolyline(AcDb::k2dSimplePoly, flat, 0, true, 0.25, 0.25);
    outline->setDatabaseDefaults(db);
    outline->setLayer(L"TF-SUB-BJ");
    AcDbObjectId outlineId;
    // Until the append succeeds the entity belongs to this method and must be deleted; afterwards
    // the database owns it and it is closed instead.
    if (space->appendAcDbEntity(outlineId, outline) != Acad::eOk) {
        delete outline;
        space->close();
        return nullptr;
    }
    outline->close();
    space->close();
    ads_name outlineName;
    acdbGetAdsName(outlineName, outlineId);
    // The centroid of the polygon (about its first point).
    double cx = 0, cy = 0, twice = 0;
    // Each edge adds its cross product, and twice ends as double the signed area. A square of side
    // 10 gives twice = 200 and cx = 3000, so cx / 600 = 5. Working from the first point keeps the
    // products small at large coordinates, and the drawing direction cancels out in the division.
    for (int i = 0; i + 1 < closed.length(); ++i) {
        const double x0 = closed[i].x - closed[0].x, y0 = closed[i].y - closed[0].y;
        const double x1 = closed[i + 1].x - closed[0].x, y1 = closed[i + 1].y - closed[0].y;
        const double cross = x0 * y1 - x1 * y0;
        twice += cross;
        cx += (x0 + x1) * cross;
        cy += (y0 + y1) * cross;
    }
    ads_point centroid = {0, 0, 0};
    // A polygon without area has no centroid by this formula; the point stays at the origin and
    // the division by zero is avoided.
    if (twice != 0) {
        centroid[0] = closed[0].x + cx / (3 * twice);
        centroid[1] = closed[0].y + cy / (3 * twice);
    }
    AcDbExtents extents;
    for (const AcGePoint3d& p : polygon)
        extents.addPoint(AcGePoint3d(p.x, p.y, 0));
    // Set up before the crossing selections below, which depend on what is displayed.
    CadView::CCadView view(extents.minPoint(), extents.maxPoint(), 1, 1);
    const modulekit::RbChain crossingPolygon = PointList(polygon);
    modulekit::RbChain lineFilter(acutBuildList(RTDXF0, L"LINE", 8, L"PP-TF-WG", 0));
    Set lines(L"CP", crossingPolygon.get(), nullptr, lineFilter.get());
    if (lines.Length() == 0) return nullptr;
    // The region of the grid points in the sub-area.
    CString region = L"A*";
    // If no point names a region, the number stays 0 and the region stays the pattern A*, which
    // the marker filters below then match against any name starting with A.
    int number = 0;
    {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"POINT", 8, L"PP-TF-PT", -3, 1001, L"A*", 0));
        Set points(L"CP", crossingPolygon.get(), nullptr, filter.get());
        for (std::int32_t i = 0; i < points.Length(); ++i) {
            ads_name name;
            if (!points.At(i, name)) continue;
            const CString app = RegionApp(name);
            if (app.IsEmpty()) continue;
            region = app;
            number = 0;
            // The digits after the letter are the region's number: "A12" gives 12. The first point
            // that names a region ends the search.
            KV::ReadWholeInt(app.Mid(1), number);
            break;
        }
    }
    DebugPrintf(L"\nsApp = %s", region.GetString());
    // The next sub-area number of the region.
    int next = 1;
    {
        const CString pattern = region + L"*";
        modulekit::RbChain filter(
            acutBuildList(RTDXF0, L"INSERT", 8, L"PP-TF-BH", -3, 1001, pattern.GetString(), 1001, L"SUB", 0));
        Set markers(L"X", nullptr, nullptr, filter.get());
        for (std::int32_t i = 0; i < markers.Length(); ++i) {
            ads_name name;
            int sub = 0;
            // Takes one more than the highest number in use, so gaps are not refilled: 1, 2 and 5
            // give 6. With no marker it stays 1.
            if (markers.At(i, name) && KV::EntGetData(name, 1070, sub, L"SUB") && sub + 1 > next)
                next = sub + 1;
        }
    }
    // The region's marker and its extents.
    CString extentsText;
    {
        modulekit::RbChain filter(
            acutBuildList(RTDXF0, L"INSERT", 8, L"PP-TF-BH", -3, 1001, region.GetString(), 0));
        Set markers(L"X", nullptr, nullptr, filter.get());
        ads_name marker;
        // Covers both a failed selection and an empty one.
        if (!markers.At(0, marker)) {
            acutPrintf(L"\n没有找到统计区域的土方编号.");
            return nullptr;
        }
        KV::EntGetData(marker, 1000, extentsText, L"WGBH");
        DebugPrintf(L"sBH = %s", extentsText.GetString());
        if (extentsText.IsEmpty()) {
            acutPrintf(L"\n要统计的区域土方编号有问题,请检查!");
            return nullptr;
        }
    }
    // Items 0 and 1 of the stored text are the two corner points, each a list of three numbers.
    auto corner = [&](int item) {
        const CString point = KV::Nth(extentsText, item, false);
        // The extents as this module wrote them.
        double xyz[3] = {};
        for (int k = 0; k < 3; ++k)
            KV::ReadPlainNumber(KV::Nth(point, k, false), xyz[k]);
        return AcGePoint3d(xyz[0], xyz[1], xyz[2]);
    };
    AcGePoint3d c1 = corner(0), c2 = corner(1);
    // The vector runs from c2 to c1, so adding it to one and subtracting it from the other moves
    // both outwards. For (0, 0) and (30, 40) it is (-1.2, -1.6), giving (-1.2, -1.6) and (31.2,
    // 41.6). Equal corners have no direction, so they are left in place.
    AcGeVector3d grow = c1 - c2;
    if (grow.length() > 0) grow = grow.normal() * kExtentsGrowth;
    c1 += grow;
    c2 -= grow;
    const ads_point low = {c1.x, c1.y, 0}, high = {c2.x, c2.y, 0};
    const ads_point low2 = {c1.x, c1.y}, high2 = {c2.x, c2.y};
    // The point selections in Network and CornerElevation are window selections on the display, so
    // the whole region has to be in view before they run.
    acedCommand(RTSTR, L"zoom", RTSTR, L"W", RTPOINT, low2, RTPOINT, high2, RTNONE);
    // Both networks cover the region, not just the sub-area, and are built once for use by all
    // corners.
    const std::unique_ptr<CTin> natural = Network(low, high, L"ZRBG");
    const std::unique_ptr<CTin> design = Network(low, high, L"SJBG");
    // The corners: crossings with the grid lines, then the vertices.
    modulekit::RbChain corners;
    resbuf* tail = nullptr;
    // Appends one (point natural design) entry unless the corner is already in the list, which
    // keeps a shared corner from appearing twice.
    auto add = [&](const AcGePoint3d& p) {
        if (IsPointInResultList(p, corners.get())) return;
        const double zn = CornerElevation(p, L"PP-TF-PT,PP-DX-PT", L"ZRBG", natural.get());
        const double zd = CornerElevation(p, L"PP-TF-PT,PP-SJ-PT", L"SJBG", design.get());
        // A missing design height is only traced; the corner still goes into the list with
        // kNoCornerElevation as its value.
        if (zd == kNoCornerElevation) DebugPrintf(L"\n(%.3f %.3f) 无设计标高", p.x, p.y);
        const ads_point at = {p.x, p.y, 0};
        resbuf* item = acutBuildList(RTLB, RT3DPOINT, at, RTREAL, zn, RTREAL, zd, RTLE, 0);
        if (tail == nullptr)
            corners.reset(item);
        else
            tail->rbnext = item;
        // An entry is several nodes long, so tail has to move to its last one; linking the next
        // entry to the first node would cut off the rest.
        while (item->rbnext != nullptr)
            item = item->rbnext;
        tail = item;
    };
    AcDb2dPolyline* drawn = nullptr;
    if (acdbOpenObject(drawn, outlineId, AcDb::kForRead) != Acad::eOk) return nullptr;
    drawn->close();
    // The boundary's crossings are taken on its lightweight form.
    AcDbPolyline sub;
    // Built from the open polygon and then closed by its flag, so the first vertex isn't repeated.
    // It is a local object that isn't added to the drawing.
    for (int i = 0; i < polygon.length(); ++i)
        sub.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(polygon[i].x, polygon[i].y));
    sub.setClosed(true);
    const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    for (std::int32_t i = 0; i < lines.Length(); ++i) {
        ads_name name;
        AcDbObjectId id;
        if (!lines.At(i, name) || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbEntity* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        // Neither side is extended, so a grid line counts only where it really meets the boundary.
        sub.intersectWith(line, AcDb::kOnBothOperands, plan, crossings);
        line->close();
        for (const AcGePoint3d& p : crossings)
            add(p);
    }
    // Coming after the crossings, a vertex that lies on a grid line is already listed and is
    // skipped.
    for (const AcGePoint3d& p : polygon)
        add(p);
    // Opens two lists but closes just the inner one; the outer is closed by the last node appended
    // below.
    resbuf* answer = acutBuildList(RTLB, RTLB, RTSHORT, static_cast<short>(number), RTENAME, outlineName,
                                   RTSHORT, static_cast<short>(next), RTPOINT, centroid, RTLE, 0);
    resbuf* end = answer;
    while (end->rbnext != nullptr)
        end = end->rbnext;
    if (corners != nullptr) {
        end->rbnext = acutBuildList(RTLB, 0);
        end = end->rbnext;
        // release hands the nodes over to the answer, so that corners doesn't free them when the
        // method returns.
        end->rbnext = corners.release();
        while (end->rbnext != nullptr)
            end = end->rbnext;
        end->rbnext = acutBuildList(RTLE, 0);
    } else {
        end->rbnext = acutBuildList(RTNIL, 0);
    }
    end = answer;
    while (end->rbnext != nullptr)
        end = end->rbnext;
    end->rbnext = acutBuildList(RTLE, 0);
    return answer;
}

} // namespace cutfill
