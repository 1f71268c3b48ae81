// The earthwork area, its corner grid, net and natural ground elevations.
#include "junctionwork/earthwork/ewkmodel.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"
#include "roadcore/sectiondata/tinwrapper.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "drafting/entcreate.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace junctionwork {
namespace {

// Corners nearer than this in plan are one.
constexpr double kSameCorner = 1.0;
// Arc segments of the boundary give this many parts of corners.
constexpr int kArcParts = 32;
// The grid's spacing without a junction.
constexpr double kLoneGridStep = 8.0;
// The mark's measures per unit of the drawing scale.
constexpr double kMarkRadiusPerScale = 1.0 / 100;
// Text height in circle radii. At scale 1000 the circle's radius is 1000 / 100 = 10 and the text
// is 12 high.
constexpr double kMarkTextFactor = 1.2;
// Stands in when no scale can be read or the one read is zero or negative.
constexpr int kDefaultScale = 1000;
constexpr int kNetColour = 150;
// The 1000 string that tells an area's application from others on the same entity. AppendSlopeLine
// writes the same text as a literal, so the two must change together.
constexpr const wchar_t* kAreaMark = L"@";

// Accepts one A in either case followed by nothing but digits: "A7" and "a12" pass, while "A",
// "A1b" and null fail. DefineEwkBoundaryFn builds its names as "A%d" to fit this.
bool IsAreaAppName(const wchar_t* name) {
    if (name == nullptr || (name[0] != L'A' && name[0] != L'a') || name[1] == 0) return false;
    for (const wchar_t* c = name + 1; *c != 0; ++c)
        if (!std::iswdigit(*c)) return false;
    return true;
}

// Measured in plan, so two points at different heights over the same spot count as near. An empty
// array gives false.
bool PlanNear(const AcGePoint3dArray& points, const AcGePoint3d& p, double within) {
    return std::any_of(points.begin(), points.end(),
                       [&](const AcGePoint3d& q) { return ge::planDistance(p, q) < within; });
}

// The point is first put on z = 0. The distance test after IsInsideCurve takes in points lying on
// the line itself, such as vertices and the crossings of grid lines with the boundary, within a
// millionth of kSameCorner.
bool InsideOrOn(const AcDbCurve* boundary, const AcGePoint3d& p) {
    const AcGePoint3d plan(p.x, p.y, 0);
    AcGePoint3d on;
    boundary->getClosestPointTo(plan, on);
    return CurvePub::IsInsideCurve(boundary, plan) != 0 || ge::planDistance(on, plan) < kSameCorner * 1e-6;
}

// The application must be registered before this runs, or setXData refuses the list; the callers
// call acdbRegApp first. The cast is needed because acutBuildList takes variable arguments and
// would not convert a CString.
void WriteAreaMark(AcDbEntity* entity, const CString& app) {
    resbuf* data = acutBuildList(1001, static_cast<const wchar_t*>(app), 1000, kAreaMark, 0);
    entity->setXData(data);
    acutRelRb(data);
}

// lo and hi hold real extents only when this returns true.
bool Extents(AcDbObjectId id, AcGePoint3d& lo, AcGePoint3d& hi) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents box;
    const bool ok = e->getGeomExtents(box) == Acad::eOk;
    e->close();
    lo = box.minPoint();
    hi = box.maxPoint();
    return ok;
}

// Adds to ids without clearing them, and leaves them as they were when nothing is selected.
void Crossing(const AcGePoint3d& lo, const AcGePoint3d& hi, const resbuf* filter, AcDbObjectIdArray& ids) {
    ArxDbgSelSet set;
    if (set.crossingSelect(lo, hi, filter) == ArxDbgSelSet::kSelected) set.asArray(ids);
}

int DrawingScale() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
    return scale;
}

// Takes just the entities that carry the boundary's own area mark, so a neighbouring area whose
// box overlaps keeps its drawing.
void EraseAreaOf(AcDbObjectId boundary, const wchar_t* layer, const wchar_t* types) {
    AcDbObjectIdArray ids;
    GetEwkAreaEntities(boundary, layer, types, ids);
    KV::Erase(ids);
}

// Goes by layer, type and box instead of the area mark, because the slope outlines and hachures
// are drawn without one. The type list given by EraseEwkSlopeDrawing does not match LWPOLYLINE, so
// a slope line cut from a boundary polyline stays for the next run.
void EraseByExtents(AcDbObjectId boundary, const wchar_t* layer, const wchar_t* types) {
    AcGePoint3d lo, hi;
    if (!Extents(boundary, lo, hi)) return;
    resbuf* filter = acutBuildList(8, layer, RTDXF0, types, 0);
    AcDbObjectIdArray ids;
    Crossing(lo, hi, filter, ids);
    acutRelRb(filter);
    KV::Erase(ids);
}

// An id can still be found for an erased object, so the object is also opened once. Bad handle
// text, an unknown handle and an object that won't open all come back as kNull.
AcDbObjectId HandleObject(const wchar_t* text) {
    AcDbHandle handle(text);
    AcDbObjectId id;
    if (handle.isNull() || acdbCurDwg()->getAcDbObjectId(id, false, handle) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    object->close();
    return id;
}

// The junction handle written under the area application, "" when none.
CString JunctionHandle(const AcDbEntity* boundary, const CString& app) {
    CString handle;
    // Reads the 1005 item that DefineEwkBoundaryFn writes after the area mark. If there were
    // several, the last would win.
    resbuf* data = boundary->xData(app);
    for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1005 && rb->resval.rstring != nullptr) handle = rb->resval.rstring;
    acutRelRb(data);
    return handle;
}

// The number sits in the 1070 item under kEwkNumberApp. Without one the argument is left as it was
// and false is returned.
bool MarkNumber(const AcDbEntity* entity, int& number) {
    resbuf* data = entity->xData(kEwkNumberApp);
    bool found = false;
    for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1070) {
            number = rb->resval.rint;
            found = true;
        }
    acutRelRb(data);
    return found;
}

} // namespace

bool GetEwkAreaApp(const AcDbEntity* entity, CString& app) {
    if (entity == nullptr) return false;
    // Null asks for the data of all applications at once, since the area's name isn't known yet.
    resbuf* data = entity->xData(nullptr);
    bool found = false;
    // Extended data comes in groups, each led by a 1001 item with the application's name. This
    // remembers the group being read, so an "@" counts only below a name such as "A3" and not
    // below some other application. It points into the list, hence the copy into app before the
    // list is released.
    const wchar_t* current = nullptr;
    for (resbuf* rb = data; rb != nullptr && !found; rb = rb->rbnext) {
        if (rb->restype == 1001) current = rb->resval.rstring;
        else if (rb->restype == 1000 && IsAreaAppName(current) && rb->resval.rstring != nullptr &&
                 std::wstring(rb->resval.rstring) == kAreaMark) {
            app = current;
            found = true;
        }
    }
    acutRelRb(data);
    return found;
}

// Here the name is known, so just that application's data is read. An empty name belongs to no
// area and gives false.
bool IsInEwkArea(const AcDbEntity* entity, const CString& app) {
    if (entity == nullptr || app.IsEmpty()) return false;
    resbuf* data = entity->xData(app);
    bool found = false;
    for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1000 && rb->resval.rstring != nullptr && std::wstring(rb->resval.rstring) == kAreaMark)
            found = true;
    acutRelRb(data);
    return found;
}

// Extended data is replaced per application, so writing one value leaves the entity's area mark
// and its other values in place. The entity must not be open elsewhere, as it is opened for write
// here.
bool SetEwkValue(AcDbObjectId id, const wchar_t* app, double value) {
    acdbRegApp(app);
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    resbuf* data = acutBuildList(1001, app, 1040, value, 0);
    e->setXData(data);
    acutRelRb(data);
    e->close();
    return true;
}

// When the application has no 1040 item, value stays untouched, so callers preset it or look at
// the result. The entity must not be null.
bool GetEwkValue(const AcDbEntity* entity, const wchar_t* app, double& value) {
    resbuf* data = entity->xData(app);
    bool found = false;
    for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1040) {
            value = rb->resval.rreal;
            found = true;
        }
    acutRelRb(data);
    return found;
}

// kNoElevation stands for a corner that can't be opened, one without a value, and one where
// CalcEwkCornerGroundElev stored that same value after a failed interpolation. The caller cannot
// tell these apart.
double GetEwkCornerElev(AcDbObjectId corner, bool design) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, corner, AcDb::kForRead) != Acad::eOk) return kNoElevation;
    double value = kNoElevation;
    if (!GetEwkValue(e, design ? kDesignElevApp : kNaturalElevApp, value)) value = kNoElevation;
    e->close();
    return value;
}

// Works in two passes: a crossing selection over the boundary's box narrows the candidates by
// layer and type, then the area mark decides. ids is added to and not cleared. A boundary without
// an area application or without extents yields nothing.
void GetEwkAreaEntities(AcDbObjectId boundary, const wchar_t* layer, const wchar_t* types, AcDbObjectIdArray& ids) {
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return;
    CString app;
    const bool hasApp = GetEwkAreaApp(b, app);
    AcDbExtents box;
    const bool boxed = b->getGeomExtents(box) == Acad::eOk;
    b->close();
    if (!hasApp || !boxed) return;
    resbuf* filter = acutBuildList(8, layer, RTDXF0, types, 0);
    AcDbObjectIdArray found;
    Crossing(box.minPoint(), box.maxPoint(), filter, found);
    acutRelRb(filter);
    for (AcDbObjectId id : found) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (IsInEwkArea(e, app)) ids.append(id);
        e->close();
    }
}

// The net's triangles are 3D polylines, whose DXF name is POLYLINE.
void EraseEwkNet(AcDbObjectId boundary) {
    EraseAreaOf(boundary, kEwkNetLayer, L"POLYLINE");
}
void EraseEwkZeroLines(AcDbObjectId boundary) {
    EraseAreaOf(boundary, kEwkZeroLineLayer, L"LINE");
}
void EraseEwkCornerPoints(AcDbObjectId boundary) {
    EraseAreaOf(boundary, kEwkCornerLayer, L"POINT");
}
void EraseEwkLabels(AcDbObjectId boundary) {
    // The labels and the table's texts carry the area's application; the
    // table may stand anywhere.
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return;
    CString app;
    const bool hasApp = GetEwkAreaApp(b, app);
    b->close();
    if (!hasApp) return;
    resbuf* filter = acutBuildList(8, kEwkLabelLayer, RTDXF0, L"TEXT", 0);
    ArxDbgSelSet all;
    AcDbObjectIdArray found, ids;
    if (all.allSelect(filter) == ArxDbgSelSet::kSelected) all.asArray(found);
    acutRelRb(filter);
    for (AcDbObjectId id : found) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (IsInEwkArea(e, app)) ids.append(id);
        e->close();
    }
    KV::Erase(ids);
}
void EraseEwkSlopeDrawing(AcDbObjectId boundary) {
    EraseByExtents(boundary, kEwkSlopeLayer, L"LINE,POLYLINE");
}

// Follows the handle stored on the boundary. kNull covers a boundary that won't open, one without
// an area mark, one without a handle, and a junction that can no longer be opened.
AcDbObjectId GetEwkJunction(AcDbObjectId boundary) {
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    CString app, handle;
    if (GetEwkAreaApp(b, app)) handle = JunctionHandle(b, app);
    b->close();
    return handle.IsEmpty() ? AcDbObjectId::kNull : HandleObject(handle);
}

// With one boundary in the drawing it is taken without asking; with several the user picks.
// boundary is set only when true is returned.
bool SelectEarthworkBoundary(AcDbObjectId& boundary) {
    resbuf* filter = acutBuildList(8, kEwkBoundaryLayer, RTDXF0, L"*POLYLINE", 0);
    ArxDbgSelSet all;
    AcDbObjectIdArray ids;
    if (all.allSelect(filter) == ArxDbgSelSet::kSelected) all.asArray(ids);
    if (ids.isEmpty()) {
        acutRelRb(filter);
        acutPrintf(L"\n图中没有可以操作的土方边界！");
        return false;
    }
    // The filter is still needed for the picking loop below, so each way out has to release it
    // itself.
    if (ids.length() == 1) {
        acutRelRb(filter);
        boundary = ids[0];
        return true;
    }
    // Status 4 gives up and status 2 takes the pick; any other status asks again.
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        AcDbObjectId picked;
        const int status = DL::mentsel(L"\n请选择一个土方边界线:", keywords, filter, picked, at);
        if (status == 4) {
            acutRelRb(filter);
            return false;
        }
        if (status == 2) {
            acutRelRb(filter);
            boundary = picked;
            return true;
        }
    }
}

// ---- the earthwork object ----------------------------------------------------

CCrosswayEarthwork::CCrosswayEarthwork(AcDbObjectId boundary) : m_idBoundary(boundary) {
    AcDbEntity* b = nullptr;
    // If the boundary can't be read, m_strApp stays empty, and CreateCornerPoints later refuses to
    // draw.
    if (acdbOpenObject(b, boundary, AcDb::kForRead) != Acad::eOk) return;
    GetEwkAreaApp(b, m_strApp);
    const CString handle = m_strApp.IsEmpty() ? CString() : JunctionHandle(b, m_strApp);
    b->close();
    const AcDbObjectId junction = handle.IsEmpty() ? AcDbObjectId::kNull : HandleObject(handle);
    if (junction.isNull()) {
        m_dGridStep = kLoneGridStep;
        return;
    }
    CCrosswayAttribute attribute;
    CCrosswayEntitySet set(junction);
    set.ReadAttribute(attribute);
    // The junction's board length becomes the spacing of the grid. BuildCornerPositions turns down
    // a value that is not positive.
    m_dGridStep = attribute.m_dBoardLength;
}

CCrosswayEarthwork::~CCrosswayEarthwork() = default;

// Fills m_arrCorners in one of two ways. Three or more board corner marks within the boundary are
// used as they are; otherwise corners come from the boundary's vertices, points along its arcs,
// and the crossings of a square grid. In both cases two corners are at least kSameCorner apart in
// plan.
bool CCrosswayEarthwork::BuildCornerPositions() {
    m_arrCorners.setLogicalLength(0);
    // A copy is worked on, so the boundary in the drawing isn't held open during the selection.
    // Anything but an AcDbPolyline is refused, because vertices and arc segments are read below.
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(m_idBoundary));
    auto* pline = AcDbPolyline::cast(boundary.get());
    if (pline == nullptr) return false;
    AcDbExtents box;
    if (pline->getGeomExtents(box) != Acad::eOk) return false;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    // The junction's board corners inside (or on) the boundary.
    resbuf* filter = acutBuildList(8, kCornerPointLayer, 0);
    AcDbObjectIdArray marks;
    Crossing(lo, hi, filter, marks);
    acutRelRb(filter);
    AcGePoint3dArray corners;
    for (AcDbObjectId id : marks) {
        AcDbCircle* circle = nullptr;
        // The selection went by layer alone. Opening as AcDbCircle fails for other kinds of
        // entity, which are skipped that way.
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d c = circle->center();
        circle->close();
        if (InsideOrOn(pline, c) && !PlanNear(corners, c, kSameCorner)) corners.append(c);
    }
    // Fewer than three points can't make a triangle, so the marks are then dropped and the grid
    // takes over.
    if (corners.length() >= 3) {
        m_arrCorners = corners;
        return true;
    }
    // A square grid from the lower left corner of the extents.
    auto add = [&](const AcGePoint3d& p) {
        if (!PlanNear(m_arrCorners, p, kSameCorner)) m_arrCorners.append(p);
    };
    // Vertices and arc points go in before the grid crossings. As the first of two near points is
    // kept, a crossing within 1.0 of a vertex gives way to it and the outline keeps its true
    // corners.
    const unsigned vertices = pline->numVerts();
    for (unsigned i = 0; i < vertices; ++i) {
        AcGePoint3d v;
        pline->getPointAt(i, v);
        add(v);
        // Without inner points an arc would enter the net as its chord alone.
        if (pline->segType(i) == AcDbPolyline::kArc) {
            AcGeCircArc2d arc;
            pline->getArcSegAt(i, arc);
            AcGePoint3dArray inner;
            ::DivideArc(arc, inner, kArcParts);
            for (const AcGePoint3d& p : inner)
                add(p);
        }
    }
    // Written as a negation so that NaN is refused too. A step of zero would keep the loops below
    // from ending, and the limit of 100000 steps per direction bounds the number of lines. A width
    // of 40 with step 8 gives six lines, at 0, 8, 16, 24, 32 and 40.
    if (!(m_dGridStep > 0) || (hi.x - lo.x) / m_dGridStep > 1e5 || (hi.y - lo.y) / m_dGridStep > 1e5) return false;
    std::vector<std::unique_ptr<AcDbCurve>> lines;
    for (double x = lo.x; x <= hi.x; x += m_dGridStep) {
        auto* l = new AcDbXline();
        l->setBasePoint(AcGePoint3d(x, lo.y, 0));
        l->setUnitDir(AcGeVector3d::kYAxis);
        lines.emplace_back(l);
    }
    for (double y = lo.y; y <= hi.y; y += m_dGridStep) {
        auto* l = new AcDbXline();
        l->setBasePoint(AcGePoint3d(lo.x, y, 0));
        l->setUnitDir(AcGeVector3d::kXAxis);
        lines.emplace_back(l);
    }
    // The boundary joins the list as its last line, so the same loop also finds where the grid
    // meets the outline.
    lines.emplace_back(AcDbCurve::cast(pline->clone()));
    // With j starting after i, a pair is intersected once. The grid lines are infinite, so
    // crossings beyond the boundary turn up as well and InsideOrOn drops them.
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            AcGePoint3dArray points;
            lines[i]->intersectWith(lines[j].get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
            for (const AcGePoint3d& p : points)
                if (!PlanNear(m_arrCorners, p, kSameCorner) && InsideOrOn(pline, p)) m_arrCorners.append(p);
        }
    return true;
}

// Needs m_arrCorners filled by BuildCornerPositions and an area application to mark the points
// with. Later steps find the corners again through that mark, as GetEwkAreaEntities does.
bool CCrosswayEarthwork::CreateCornerPoints() {
    if (m_arrCorners.length() <= 2 || m_strApp.IsEmpty()) return false;
    MakeJunctionLayer(kEwkCornerLayer, false);
    acdbRegApp(m_strApp);
    acedSetStatusBarProgressMeter(L"正在生成土方角点", 0, m_arrCorners.length() - 1);
    for (int i = 0; i < m_arrCorners.length(); ++i) {
        auto* point = new AcDbPoint(m_arrCorners[i]);
        point->setLayer(kEwkCornerLayer);
        // Colour 256 is ByLayer.
        point->setColorIndex(256);
        WriteAreaMark(point, m_strApp);
        AcDbObjectId id;
        // Once appended, the point belongs to the database and must be closed, not deleted. After
        // a failure it still belongs to this code.
        if (KV::Append(point, id) != Acad::eOk) delete point;
        else point->close();
        acedSetStatusBarProgressMeterPos(i);
    }
    acedRestoreStatusBar();
    return true;
}

// The order is fixed: corner positions, then the drawn corner points, then a triangulation of the
// same positions. The result is false when any of these can't be made.
bool CCrosswayEarthwork::CreateNet() {
    MakeJunctionLayer(kEwkNetLayer, false);
    if (!BuildCornerPositions() || !CreateCornerPoints()) return false;
    std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(m_idBoundary));
    if (boundary == nullptr) return false;
    CTinVORL tin;
    tin.m_bOldTin = false;
    tin.SetPoints(m_arrCorners);
    // Corners in a line make no triangle: no net.
    if (!tin.Create() || tin.GetSize() <= 0) return false;
    acdbRegApp(m_strApp);
    const int count = tin.GetSize();
    acedSetStatusBarProgressMeter(L"正在生成网格", 0, std::max(0, count - 1));
    for (int n = 0; n < count; ++n) {
        acedSetStatusBarProgressMeterPos(n);
        AcGePoint3dArray corners;
        if (!tin.GetTriangle(n, corners) || corners.length() < 3) continue;
        // A triangulation may span bays of the outline, so each edge's middle is tested against
        // the boundary. One middle outside is tolerated, as happens for the chord of an arc that
        // bends inwards; with two or three outside the triangle is left out.
        int outside = 0;
        for (int k = 0; k < 3; ++k) {
            const AcGePoint3d& a = corners[k];
            const AcGePoint3d& b = corners[(k + 1) % 3];
            const AcGePoint3d middle((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
            if (!InsideOrOn(boundary.get(), middle)) ++outside;
        }
        if (outside >= 2) continue;
        AcGePoint3dArray three;
        for (int k = 0; k < 3; ++k)
            three.append(corners[k]);
        // The last argument closes the polyline, so three vertices draw all three sides.
        auto* face = new AcDb3dPolyline(AcDb::k3dSimplePoly, three, true);
        face->setLayer(kEwkNetLayer);
        face->setColorIndex(kNetColour);
        WriteAreaMark(face, m_strApp);
        AcDbObjectId id;
        if (KV::Append(face, id) != Acad::eOk) delete face;
        else face->close();
    }
    acedRestoreStatusBar();
    return true;
}

// ---- natural ground -------------------------------------------------------------

bool CalcEwkCornerGroundElev(AcDbObjectId boundary, int& failed, bool all) {
    // Works out which corners need a value, triangulates the survey points and interpolates at
    // each corner. With all false, only corners without a stored natural elevation are done. One
    // that holds kNoElevation from an earlier run counts as having a value. failed counts the
    // corners without a result.
    failed = 0;
    AcDbObjectIdArray area;
    GetEwkAreaEntities(boundary, kEwkCornerLayer, L"POINT", area);
    AcDbObjectIdArray corners;
    for (AcDbObjectId id : area) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        double value = 0;
        if (all || !GetEwkValue(e, kNaturalElevApp, value)) corners.append(id);
        e->close();
    }
    // Fewer than three corner points in the area means there is no net to work on, so the user is
    // told to make it first.
    if (all && corners.length() < 3) {
        acutPrintf(L"\n请首先进行土方三角网处理！");
        return false;
    }
    // Nothing is missing, so this is a success with failed at 0.
    if (!all && corners.isEmpty()) return true;
    resbuf* filter = acutBuildList(8, kSurveyPointLayer, RTDXF0, L"POINT", 0);
    ArxDbgSelSet survey;
    AcDbObjectIdArray surveyIds;
    if (survey.allSelect(filter) == ArxDbgSelSet::kSelected) survey.asArray(surveyIds);
    acutRelRb(filter);
    AcGePoint3dArray terrain;
    for (AcDbObjectId id : surveyIds) {
        AcDbPoint* p = nullptr;
        if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
        terrain.append(p->position());
        p->close();
    }
    if (terrain.isEmpty()) {
        acutPrintf(L"\n图面上没有自然标高离散点，不能进行计算。");
        return false;
    }
    CTinVORL tin;
    tin.m_bOldTin = false;
    tin.SetPoints(terrain);
    // A failed triangulation does not end the run: each corner visited then gets kNoElevation and
    // is counted as failed.
    const bool made = tin.Create();
    acdbRegApp(kNaturalElevApp);
    KV::FlushAcadGraphicsQueue();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    db->transactionManager()->startTransaction();
    acedSetStatusBarProgressMeter(L"正在计算土方角点自然标高", 0, corners.length());
    try {
        for (int i = 0; i < corners.length(); ++i) {
            // A user break keeps the values written so far and still ends in true. Corners not
            // reached are not part of failed.
            if (acedUsrBrk()) {
                acutPrintf(L"\n用户取消操作!");
                break;
            }
            AcDbPoint* p = nullptr;
            if (acdbOpenObject(p, corners[i], AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d at = p->position();
            // The point has to be closed here, because SetEwkValue opens it for write and that
            // fails while it is open for read.
            p->close();
            // Goes in with z = 0 and comes back with the ground's elevation in z. A negative
            // result counts as no elevation.
            AcGePoint3d plan(at.x, at.y, 0);
            if (!made || tin.Interpolate(plan) < 0) {
                SetEwkValue(corners[i], kNaturalElevApp, kNoElevation);
                ads_point mark = {at.x, at.y, 0};
                ads_name drawn;
                RoadPub::Draw_CircVector(mark, drawn);
                ++failed;
            } else {
                SetEwkValue(corners[i], kNaturalElevApp, plan.z);
            }
            acedSetStatusBarProgressMeterPos(i + 1);
        }
    } catch (...) {
        acutPrintf(L"未知错误！");
    }
    // Placed after the catch, so the transaction ends and the status bar is restored after a break
    // or an exception too.
    db->transactionManager()->endTransaction();
    acedRestoreStatusBar();
    return true;
}

// ---- the LISP functions ------------------------------------------------------------

int DefineEwkBoundaryFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    MakeJunctionLayer(kEwkBoundaryLayer, false);
    MakeJunctionLayer(kEwkMarkLayer, false);
    AcDbObjectId junction;
    std::unique_ptr<AcDbCurve> clone;
    // clone owns the copied polyline until it is in the database; pline is just a typed view of
    // it. A cancelled selection and a boundary of another kind both leave pline null.
    if (SelectCrosswayBoundary(junction)) clone.reset(CopyOfCurve(junction));
    auto* pline = AcDbPolyline::cast(clone.get());
    if (pline == nullptr) {
        acutPrintf(L"\n定义土方边界不成功!!!");
        return RTNORM;
    }
    CString junctionHandle;
    {
        AcDbObject* j = nullptr;
        if (acdbOpenObject(j, junction, AcDb::kForRead) == Acad::eOk) {
            AcDbHandle h;
            j->getAcDbHandle(h);
            // Room for the 16 hexadecimal digits of a 64-bit handle and the closing zero.
            wchar_t text[17] = {0};
            h.getIntoAsciiBuffer(text);
            junctionHandle = text;
            j->close();
        }
    }
    // The earlier area of the same junction goes: its boundary (found by
    // the junction's handle) and its number mark (by that area's number).
    resbuf* boundaries = acutBuildList(8, kEwkBoundaryLayer, 0);
    ArxDbgSelSet earlier;
    AcDbObjectIdArray olds;
    if (earlier.allSelect(boundaries) == ArxDbgSelSet::kSelected) earlier.asArray(olds);
    acutRelRb(boundaries);
    std::vector<int> oldNumbers;
    // Ids are gathered here and erased after the loops, since the entities are open for read while
    // they are examined.
    AcDbObjectIdArray gone;
    for (AcDbObjectId id : olds) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        CString app;
        if (GetEwkAreaApp(e, app) && JunctionHandle(e, app).CompareNoCase(junctionHandle) == 0) {
            gone.append(id);
            // The area's number after its letter, as this module wrote it.
            int number = 0;
            KV::ReadWholeInt(app.Mid(1), number);
            oldNumbers.push_back(number);
        }
        e->close();
    }
    resbuf* markFilter = acutBuildList(8, kEwkMarkLayer, 0);
    ArxDbgSelSet markSet;
    AcDbObjectIdArray marks;
    if (markSet.allSelect(markFilter) == ArxDbgSelSet::kSelected) markSet.asArray(marks);
    acutRelRb(markFilter);
    // Only marks that stay count towards the largest number. With marks 1, 2 and 3, redefining the
    // area numbered 2 gives 4, while redefining number 3 leaves 2 as the largest and gives 3
    // again.
    int largest = 0;
    for (AcDbObjectId id : marks) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        int number = 0;
        if (MarkNumber(e, number)) {
            if (std::find(oldNumbers.begin(), oldNumbers.end(), number) != oldNumbers.end()) gone.append(id);
            else largest = std::max(largest, number);
        }
        e->close();
    }
    DebugPrintf(L"\n----------------------%d", gone.length());
    KV::Erase(gone);

    DL::DelEntAllApp(pline);
    pline->setLayer(kEwkBoundaryLayer);
    pline->setConstantWidth(0);
    pline->setColorIndex(256);
    AcDbObjectId boundaryId;
    if (KV::Append(pline, boundaryId) != Acad::eOk) {
        acutPrintf(L"\n定义土方边界不成功!!!");
        return RTNORM;
    }
    // The database owns the polyline now. Releasing earlier would leak it on a failed append, and
    // not releasing would delete an entity that is in the drawing.
    clone.release();
    AcGePoint3d start;
    // Read while the polyline is still open; the number mark is placed at this point further down.
    pline->getStartPoint(start);
    const int number = largest + 1;
    const CString app = platform::Format(L"A%d", number).c_str();
    acdbRegApp(app);
    // The layout the readers rely on: the application's name, the "@" mark, then the junction's
    // handle as a 1005 item. GetEwkAreaApp needs the first two and JunctionHandle the third.
    resbuf* data = acutBuildList(1001, static_cast<const wchar_t*>(app), 1000, kAreaMark, 1005,
                                 static_cast<const wchar_t*>(junctionHandle), 0);
    pline->setXData(data);
    acutRelRb(data);
    pline->close();
    acutPrintf(L"\n土方边界定义成功!!!");

    // The number mark: a circle and the number in an anonymous block.
    const double s = DrawingScale();
    AcDbBlockTable* table = nullptr;
    if (acdbCurDwg()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return RTNORM;
    auto* block = new AcDbBlockTableRecord;
    // The name "*U" makes the database assign a unique anonymous block name.
    block->setName(L"*U");
    block->setOrigin(AcGePoint3d::kOrigin);
    AcDbObjectId blockId;
    if (table->add(blockId, block) != Acad::eOk) {
        delete block;
        table->close();
        return RTNORM;
    }
    table->close();
    auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, s * kMarkRadiusPerScale);
    // Colour 0 is ByBlock: circle and number take the colour of the reference, which is ByLayer.
    circle->setColorIndex(0);
    block->appendAcDbEntity(circle);
    circle->close();
    auto* text = new AcDbText(AcGePoint3d::kOrigin, platform::Format(L"%d", number).c_str(), AcDbObjectId::kNull,
                              s * kMarkRadiusPerScale * kMarkTextFactor, 0);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextVertMid);
    // Text that isn't left-aligned is placed by its alignment point, so this is what centres the
    // number in the circle.
    text->setAlignmentPoint(AcGePoint3d::kOrigin);
    text->setColorIndex(0);
    block->appendAcDbEntity(text);
    text->close();
    block->close();
    acdbRegApp(kEwkNumberApp);
    auto* reference = new AcDbBlockReference(start, blockId);
    reference->setLayer(kEwkMarkLayer);
    reference->setColorIndex(256);
    // A 1070 item is a 16-bit integer, hence the cast. MarkNumber reads it back when an area is
    // defined again.
    resbuf* numberData = acutBuildList(1001, kEwkNumberApp, 1070, static_cast<short>(number), 0);
    reference->setXData(numberData);
    acutRelRb(numberData);
    AcDbObjectId referenceId;
    if (KV::Append(reference, referenceId) != Acad::eOk) delete reference;
    else reference->close();
    return RTNORM;
}

// Rebuilds the net from nothing. The natural and design elevations are stored on the corner
// points, so erasing those drops the elevations too and they have to be computed again afterwards.
// LISP gets T when the net was made and nil when not; leaving the selection keeps the void result.
int EwkNetProcessFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    AcDbObjectId boundary;
    if (!SelectEarthworkBoundary(boundary)) return RTNORM;
    EraseEwkNet(boundary);
    EraseEwkZeroLines(boundary);
    EraseEwkCornerPoints(boundary);
    CCrosswayEarthwork earthwork(boundary);
    if (earthwork.CreateNet()) acedRetT();
    else acedRetNil();
    return RTNORM;
}

} // namespace junctionwork
