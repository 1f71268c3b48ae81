// The grid cell search: the network of a region's grid lines and boundary
// pieces, its closed cells inside the boundary, and their corner points and
// cell markers.
#include "cellnumbers/cells/gridsearch.h"

#include "cellnumbers/regions/regionnumbers.h"
#include "cellnumbers/search/pointindex.h"
#include "cellnumbers/search/searchtol.h"
#include "cellnumbers/search/tracestamp.h"

#include "drafting/arxtrace.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/model/roadmarks.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>

namespace {

// The text goes through "%s", so a percent sign in it is printed and not read as a format.
void Trace(const wchar_t* text) {
    cellnumbers::TraceTimeStamp();
    DebugARXPrintf(L"%s", text);
}

void Erase(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // An id that cannot be opened for writing is passed over, so one bad id does not stop EraseAll
    // from reaching the rest.
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

void EraseAll(const AcDbObjectIdArray& ids) {
    for (AcDbObjectId id : ids)
        Erase(id);
}

// The region's data on a corner point or a cell marker, between braces.
resbuf* RegionTag(const CString& name) {
    // The region's name is the application name (1001). The filter in SearchCells asks for that
    // name, so an entity without this tag would survive the next search of the region.
    return acutBuildList(1001, static_cast<const wchar_t*>(name), 1002, L"{", 1000, L"@", 1002, L"}", RTNONE);
}

// The points of the walked outline where the walk passes from one of the
// region's curves to the next: the outline's points that are an end of one
// of them.
AcGePoint3dArray WalkCorners(const AcDbObjectIdArray& curves, const AcGePoint3dArray& outline, double tol) {
    // Made with a tenth of the tolerance, the same as the vertex index in SearchCells, so both
    // tell points apart alike.
    cellnumbers::PointIndex ends(tol / 10.0);
    for (AcDbObjectId id : curves) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d start;
        AcGePoint3d end;
        if (curve->getStartPoint(start) == Acad::eOk) ends.Insert(start);
        if (curve->getEndPoint(end) == Acad::eOk) ends.Insert(end);
        curve->close();
    }
    AcGePoint3dArray corners;
    // The outline's order is kept, which makes the corners come out in walking order. A point part
    // way along an arc is no curve's end and drops out; the arc's two ends stay.
    for (const AcGePoint3d& p : outline)
        if (ends.Find(p) >= 0) corners.append(p);
    return corners;
}

} // namespace

CString CornerListText(const std::vector<CString>& quotedHandles) {
    CString text;
    // The count comes first and the handles follow, each after a blank; an empty list gives "(0)".
    text.Format(L"(%d", static_cast<int>(quotedHandles.size()));
    for (const CString& handle : quotedHandles) {
        text += L" ";
        text += handle;
    }
    text += L")";
    return text;
}

AcGePoint3d CellMarkerPoint(const AcGePoint3dArray& outline) {
    const int n = outline.length();
    if (n < 3) return AcGePoint3d::kOrigin;
    // The area centroid, taken about the first point (survey coordinates
    // would lose the digits of a small cell in the products).
    const AcGePoint3d& o = outline[0];
    // For a square of side 10 the cross products are 0, 100, 100 and 0, so twiceArea is 200; cx
    // gathers 20 * 100 + 10 * 100 = 3000, and 3000 / (3 * 200) puts the centre 5 from the first
    // point.
    double twiceArea = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x0 = outline[i].x - o.x;
        const double y0 = outline[i].y - o.y;
        const double x1 = outline[(i + 1) % n].x - o.x;
        const double y1 = outline[(i + 1) % n].y - o.y;
        // A clockwise outline turns the sign of the cross products, but area and moments turn
        // together, so the quotient stays the same.
        const double cross = x0 * y1 - x1 * y0;
        twiceArea += cross;
        cx += (x0 + x1) * cross;
        cy += (y0 + y1) * cross;
    }
    AcGePoint3d centre;
    CBorderSearch::GetPointsCentre(outline, centre);
    // Points all on one line have no area to divide by; the centre from GetPointsCentre stands
    // then.
    if (std::fabs(twiceArea) > 0.0)
        centre = AcGePoint3d(o.x + cx / (3.0 * twiceArea), o.y + cy / (3.0 * twiceArea), 0.0);
    AcGePoint3dArray polygon(outline);
    // Only a negative class counts as inside here; any other result goes on to the span search.
    if (CBorderSearch::ClassifyPointByArea(polygon, centre) < 0) return centre;
    // Across the outline at the centre's height: the widest span inside.
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = outline[i];
        const AcGePoint3d& b = outline[(i + 1) % n];
        // An edge counts only when exactly one of its ends is above the height. That skips level
        // edges, whose b.y - a.y would be a zero divisor, and makes the number of crossings of the
        // closed outline even.
        if ((a.y > centre.y) == (b.y > centre.y)) continue;
        xs.push_back(a.x + (centre.y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // Once sorted, the crossings pair up as entry and exit, hence the step of two below. A thin L
    // with its centroid at (9.75, 4.75) is crossed at x = 0 and x = 2, which gives x = 1.
    std::sort(xs.begin(), xs.end());
    double best = -1.0;
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // Of equally wide spans the first one stays; the start value of -1 lets even a span of no
        // width be taken.
        if (xs[i + 1] - xs[i] <= best) continue;
        best = xs[i + 1] - xs[i];
        centre.x = (xs[i] + xs[i + 1]) / 2.0;
    }
    return centre;
}

// The tolerance is read once, at construction; a later change of the setting does not reach this
// object.
CGridSearch::CGridSearch(const AcDbObjectIdArray& curves)
    : m_curveIds(curves), m_tol(cellnumbers::RegionTolerance(ReadSearchTolerance())) {}

void CGridSearch::SetBoundary(AcDbObjectId boundary) {
    // Kept before the polyline is opened: BuildGrid and IsOffBoundary open this id as any curve,
    // so it is needed even when there are no pieces.
    m_boundaryId = boundary;
    AcDbPolyline* outline = nullptr;
    if (acdbOpenObject(outline, boundary, AcDb::kForRead) != Acad::eOk) return;
    AcDbVoidPtrArray pieces;
    // The exploded pieces are new entities outside the drawing until AppendPieces adds them;
    // BuildGrid erases them on each of its paths.
    outline->explode(pieces);
    outline->close();
    m_boundaryPieceIds.append(cellnumbers::AppendPieces(pieces));
}

bool CGridSearch::BuildGrid() {
    // Cleared first, so a build that fails leaves no cells of an earlier one behind.
    m_cells.clear();
    Trace(L"开始创建网格...");
    if (m_curveIds.isEmpty()) {
        // No grid line of the region: nothing to split the boundary into
        // cells.
        EraseAll(m_boundaryPieceIds);
        m_boundaryPieceIds.setLogicalLength(0);
        acutPrintf(L"\n 分析网格失败！");
        return false;
    }
    AcDbObjectIdArray network;
    int made = 0;
    {
        CAcModuleResourceOverride resources;
        // The pieces join a copy: they are erased a few lines below, and m_curveIds must not keep
        // their ids.
        AcDbObjectIdArray curves(m_curveIds);
        curves.append(m_boundaryPieceIds);
        made = DefineBoundaryLines(curves, m_networkLayer, 1, network);
        EraseAll(m_boundaryPieceIds);
        m_boundaryPieceIds.setLogicalLength(0);
    }
    if (made == 0) {
        acutPrintf(L"\n创建辅助线失败，不能分析网格。");
        return false;
    }
    Trace(L"创建网格ＯＫ...");
    Trace(L"开始搜索网格...");
    std::vector<AcDbObjectIdArray> regions;
    std::vector<AcGePoint3dArray> outlines;
    SearchRegions(network, regions, outlines);
    Trace(L"搜索网格ＯＫ");
    Trace(L"构建网格数组");
    if (regions.empty()) {
        EraseAll(network);
        acutPrintf(L"\n 分析网格失败！");
        Trace(L"网格数组ＯＫ");
        return false;
    }
    // The corners are told by the network's curves: read them before the
    // network goes.
    std::vector<GRIDCELL> found;
    // Regions and outlines belong together by index, so the loop stops at the shorter of the two.
    for (size_t i = 0; i < regions.size() && i < outlines.size(); ++i) {
        GRIDCELL cell(WalkCorners(regions[i], outlines[i], m_tol));
        cell.outline = outlines[i];
        found.push_back(cell);
    }
    // Done before the boundary is opened, so the early return below leaves no network lines in the
    // drawing.
    EraseAll(network);
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundaryId, AcDb::kForRead) != Acad::eOk) return false;
    for (GRIDCELL& cell : found) {
        bool inside = true;
        // The whole outline is tested, not just the corners, so an arc that bulges over the
        // boundary rules the cell out too. A single point outside is enough.
        for (const AcGePoint3d& p : cell.outline)
            inside = inside && CurvePub::IsInsideCurve(boundary, p) != 0;
        if (inside) m_cells.push_back(cell);
    }
    boundary->close();
    // True even when no cell was kept; SearchCells then clears the region's old points and makes
    // none.
    return true;
}

void CGridSearch::CollectVertices(cellnumbers::PointIndex& vertices) const {
    Trace(L"得到所有的顶点");
    if (m_cells.empty()) return;
    for (const GRIDCELL& cell : m_cells)
        for (const AcGePoint3d& p : cell.points)
            vertices.Insert(p);
    Trace(L"得到所有的顶点完成");
}

bool CGridSearch::IsOffBoundary(const AcGePoint3d& point) const {
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundaryId, AcDb::kForRead) != Acad::eOk) return true;
    AcGePoint3d closest;
    // With false the closest point stays on the curve itself and is not sought on its extension.
    const Acad::ErrorStatus status = boundary->getClosestPointTo(point, closest, false);
    boundary->close();
    if (status != Acad::eOk) return true;
    return !IsNear2d(point, closest, m_tol);
}

bool CGridSearch::MapVertexPoints(const cellnumbers::PointIndex& vertices, VertexMap& handles) {
    Trace(L"创建点和构建点映射");
    // One slot for each vertex. A slot left empty means its point could not be made, and
    // CreateCentrePoints leaves that corner out of the lists.
    handles.assign(static_cast<size_t>(vertices.Size()), CString());
    for (int at : vertices.InOrder()) {
        const AcGePoint3d& p = vertices[at];
        auto* point = new AcDbPoint(p);
        point->setLayer(cellnumbers::kPointLayer);
        point->setColorIndex(1);
        AcDbObjectId id;
        if (KV::Append(point, id) != Acad::eOk) {
            // A refused point never came under the drawing's ownership, so it is freed here; an
            // accepted one is only closed.
            delete point;
            continue;
        }
        point->close();
        const bool inner = IsOffBoundary(p);
        cellnumbers::WriteAppData(id, acutBuildList(1001, static_cast<const wchar_t*>(m_regionName), 1070,
                                                    static_cast<short>(inner ? 1 : 0), 1040,
                                                    inner ? 1.0 : 0.25, RTNONE));
        // The slot is the vertex's index, not its place in the drawing order, because Find gives
        // that index back later.
        handles[static_cast<size_t>(at)] = L"\"" + cellnumbers::HandleText(id) + L"\"";
    }
    Trace(L"构建点映射ＯＫ");
    return true;
}

bool CGridSearch::CreateCentrePoints(const cellnumbers::PointIndex& vertices, const VertexMap& handles) {
    Trace(L"创建中心点");
    for (const GRIDCELL& cell : m_cells) {
        std::vector<CString> corners;
        for (const AcGePoint3d& p : cell.points) {
            const int at = vertices.Find(p);
            if (at >= 0 && !handles[static_cast<size_t>(at)].IsEmpty())
                corners.push_back(handles[static_cast<size_t>(at)]);
        }
        // Taken from the outline and not the corners, so the points along an arc shape the
        // centroid.
        const AcGePoint3d centre = CellMarkerPoint(cell.outline);
        const double where[3] = {centre.x, centre.y, centre.z};
        AcDbObjectId marker;
        if (!RoadPub::vorl_ins_sysblk(kCellMarkerBlock, where, 1.0, 1.0, 0.0, marker)) return false;
        // The temporary corner text lives until this statement ends, so its pointer holds while
        // the list is built.
        cellnumbers::WriteAppData(marker, acutBuildList(1001, kCornerListApp, 1000,
                                                        static_cast<const wchar_t*>(CornerListText(corners)),
                                                        RTNONE));
        // A second application on the same marker: the corner list is found by its own name, the
        // marker by the region's.
        cellnumbers::WriteAppData(marker, RegionTag(m_regionName));
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, marker, AcDb::kForWrite) == Acad::eOk) {
            entity->setLayer(cellnumbers::kPointLayer);
            // Colour 256 is ByLayer.
            entity->setColorIndex(256);
            entity->close();
        }
    }
    Trace(L"创建中心点ＯＫ");
    return true;
}

bool CGridSearch::SearchCells() {
    {
        ArxDbgRbList filter(acutBuildList(0, L"POINT,INSERT", 8, cellnumbers::kPointLayer, -3, 1001,
                                          static_cast<const wchar_t*>(m_regionName), RTNONE));
        ArxDbgSelSet old;
        AcDbObjectIdArray ids;
        // When nothing is selected ids stays empty and nothing is erased.
        if (old.allSelect(filter.data()) == ArxDbgSelSet::kSelected) old.asArray(ids);
        EraseAll(ids);
    }
    cellnumbers::PointIndex vertices(m_tol / 10.0);
    CollectVertices(vertices);
    // The old points and markers are already gone here, so a region without cells ends up with
    // none.
    if (vertices.Empty()) return true;
    // The corners and markers go onto their layer, made when the drawing
    // lacks it (the test driver makes no layer of its own).
    layerInfo pointLayer(cellnumbers::kPointLayer, true);
    VertexMap handles;
    // The points must exist before the markers, whose lists quote the points' handles.
    MapVertexPoints(vertices, handles);
    return CreateCentrePoints(vertices, handles);
}
