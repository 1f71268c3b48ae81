// The shared operations of the region search: orders, setting, filter,
// layers, progress line, view, planar geometry and selections.
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/searchtol.h"

#include "roadcore/frame/settingsfile.h"

#include "drafting/cadvar.h"
#include "drafting/ucs.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/planegeom.h"
#include "ge/predicates.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

namespace {

// Position in the four-character spinner, shared by each ShowProgress call that spins, so the
// spinner runs on from one stage of the work to the next.
int g_nSpinIndex = 0;

// Compares x first, and y only where the two x values lie within grade of each other; z takes no
// part. With a grade of 0.01, (1.000, 5) and (1.004, 2) are ordered by y, so the second comes
// first. Points within grade on both axes give false both ways round, which an ordered container
// takes as equal keys.
bool LessByGrade(const AcGePoint3d& a, const AcGePoint3d& b, double grade) {
    if (std::fabs(a.x - b.x) > grade) return a.x < b.x;
    if (std::fabs(a.y - b.y) > grade) return a.y < b.y;
    return false;
}

double Orient(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    const double pa[2] = {a.x, a.y};
    const double pb[2] = {b.x, b.y};
    const double pc[2] = {c.x, c.y};
    return ge::orient2d(pa, pb, pc);
}

// A plain bounding box test, borders included. It tells that p is on the segment only when p is
// already known to be in line with a and b, which SegmentsMeet settles first by a zero
// orientation.
bool WithinBox(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
    return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
           p.y <= std::fmax(a.y, b.y);
}

// Whether the closed segments a–b and c–d meet (touching included), in plan,
// decided by exact orientations.
bool SegmentsMeet(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d) {
    const double o1 = Orient(a, b, c);
    const double o2 = Orient(a, b, d);
    const double o3 = Orient(c, d, a);
    const double o4 = Orient(c, d, b);
    // A true crossing: c and d lie strictly on opposite sides of a–b, and a and b strictly on
    // opposite sides of c–d. One of the two alone would also hold where a segment meets only the
    // prolongation of the other.
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    // What is left is a touch: an end in line with the other segment and within its box. This also
    // covers overlapping segments on one line, where all four orientations are zero.
    return (o1 == 0 && WithinBox(a, b, c)) || (o2 == 0 && WithinBox(a, b, d)) ||
           (o3 == 0 && WithinBox(c, d, a)) || (o4 == 0 && WithinBox(c, d, b));
}

} // namespace

bool CBorderSearch::LessByTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
    return LessByGrade(a, b, tol);
}

// A finer order than LessByTol: with a tol of 0.01, points 0.005 apart in x are distinct here but
// equal there.
bool CBorderSearch::LessByTenthTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
    return LessByGrade(a, b, tol / 10);
}

bool CBorderSearch::LessByMilliTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
    return LessByGrade(a, b, tol / 1000);
}

double CBorderSearch::ReadSearchTolerance() {
    const CString text = DL::GetIniVal(L"AreaSearchTol", L"0.01", L"Waste-All");
    // The settings' number rule; a value that is none, or 0 or less, is told
    // on the command line and the default taken.
    double value = 0;
    // Only a copy is trimmed, so the message below shows the setting as it was read.
    if (!KV::ReadPlainNumber(CString(text).Trim(), value) || value <= 0) {
        acutPrintf(L"\n区域搜索容差 AreaSearchTol 设置错误(%s)，按 0.01 搜索。", text.GetString());
        return cellnumbers::kDefaultAreaSearchTol;
    }
    return value;
}

double CBorderSearch::GetSearchScale() {
    return cellnumbers::kSearchScale;
}

// The caller owns the returned chain and has to release it. A null or empty layer means any layer
// and a colour of -1 any colour; the conditions that are present must all hold for an entity to be
// selected.
resbuf* CBorderSearch::BuildCurveFilter(const wchar_t* layer, int colour) {
    // Group code 0 takes a comma-separated list of entity types; 8 below is the layer name and 62
    // the colour index.
    resbuf* filter = acutBuildList(0, L"LINE,ARC,POLYLINE,LWPOLYLINE,ELLIPSE", RTNONE);
    resbuf* last = filter;
    if (layer != nullptr && *layer != L'\0') {
        last->rbnext = acutBuildList(8, layer, RTNONE);
        last = last->rbnext;
    }
    if (colour != -1) last->rbnext = acutBuildList(62, static_cast<short>(colour), RTNONE);
    return filter;
}

// An entity that cannot be opened gives an empty name, which callers can tell from a real layer
// because layer names are not empty.
CString CBorderSearch::GetEntityLayer(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return CString();
    return CString(entity->layer());
}

// Returns the layer's id, or a null id when it can neither be found nor made. The colour is used
// only for a new layer; one that exists keeps its own.
AcDbObjectId CBorderSearch::EnsureLayer(const wchar_t* layer, int colour) {
    AcDbDatabase* db = acdbCurDwg();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(layer, id) == Acad::eOk) {
        table->close();
        // An existing layer is switched on, unlocked and thawed, so that its entities can be
        // displayed, selected and changed. The id is returned even if the record cannot be opened
        // for writing.
        AcDbObjectPointer<AcDbLayerTableRecord> record(id, AcDb::kForWrite);
        if (record.openStatus() == Acad::eOk) {
            record->setIsOff(false);
            record->setIsLocked(false);
            record->setIsFrozen(false);
        }
        return id;
    }
    auto* record = new AcDbLayerTableRecord;
    record->setName(layer);
    record->setIsFrozen(false);
    record->setIsOff(false);
    record->setIsLocked(false);
    AcCmColor colourOf;
    colourOf.setColorIndex(static_cast<std::uint16_t>(colour));
    record->setColor(colourOf);
    // The table was opened for reading and needs write access to take a record. Until add succeeds
    // the record belongs to this method, hence the delete on failure; afterwards the database owns
    // it and it is only closed.
    if (table->upgradeOpen() != Acad::eOk || table->add(id, record) != Acad::eOk) {
        table->close();
        delete record;
        return AcDbObjectId::kNull;
    }
    record->close();
    table->close();
    return id;
}

// The leading carriage return makes each call write over the line before it, and a shorter text
// leaves the tail of a longer one standing. The result is false once the user has pressed the
// break key.
bool CBorderSearch::ShowProgress(const wchar_t* text, bool spin) {
    static constexpr wchar_t kSpinner[] = L"\\|-/";
    if (spin) {
        acutPrintf(L"\r %s%c", text, kSpinner[g_nSpinIndex]);
        g_nSpinIndex = (g_nSpinIndex + 1) % 4;
    } else {
        acutPrintf(L"\r %s", text);
    }
    return acedUsrBrk() == 0;
}

// Rebuilds the visible rectangle from its centre and height; vsmax and vsmin serve only for the
// ratio of width to height. With a viewsize of 100, a ratio of 2 and centre (0, 0), the corners
// are (-100, -50) and (100, 50).
void CBorderSearch::GetViewCorners(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
    double vsmax[3] = {1, 1, 0};
    double vsmin[3] = {0, 0, 0};
    double centre[3] = {0, 0, 0};
    double size = 1.0;
    KV::GetCADVar(L"vsmax", vsmax);
    KV::GetCADVar(L"vsmin", vsmin);
    KV::GetCADVar(L"viewsize", size);
    KV::GetCADVar(L"viewctr", centre);
    const double height = vsmax[1] - vsmin[1];
    // A flat extent would divide by zero, so the view is then taken as square.
    const double ratio = height != 0 ? (vsmax[0] - vsmin[0]) / height : 1.0;
    const AcGeVector3d half(size * ratio / 2, size / 2, 0);
    const AcGePoint3d middle(centre[0], centre[1], centre[2]);
    lowerLeft = middle - half;
    upperRight = middle + half;
}

// Zooms only when needed, and only outwards: the window is the present view grown just enough to
// take in the point.
void CBorderSearch::ZoomToShowPoint(const AcGePoint3d& point) {
    // The view variables are in the user's coordinates, so the point is converted before it is
    // compared with them.
    const AcGePoint3d at = KV::wcs2ucsPt3(point);
    AcGePoint3d lowerLeft, upperRight;
    GetViewCorners(lowerLeft, upperRight);
    AcDbExtents grown(lowerLeft, upperRight);
    grown.addPoint(at);
    const AcGePoint3d low = grown.minPoint();
    const AcGePoint3d high = grown.maxPoint();
    // Unchanged corners mean the point is already in view, and the ZOOM command is spared.
    if (low.x == lowerLeft.x && low.y == lowerLeft.y && high.x == upperRight.x && high.y == upperRight.y)
        return;
    const ads_point from = {low.x, low.y, low.z};
    const ads_point to = {high.x, high.y, high.z};
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RT3DPOINT, from, RT3DPOINT, to, RTNONE);
}

void CBorderSearch::ZoomToShowCurve(AcDbObjectId curve) {
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
        if (open.openStatus() != Acad::eOk) return;
        open->getStartPoint(start);
        open->getEndPoint(end);
    }
    ZoomToShowPoint(start);
    // The second call reads the view left by the first and can only widen it, so the start stays
    // visible.
    ZoomToShowPoint(end);
}

// The comparison is strict: with a tol of 0 even identical points are not near. IsSamePoint2d is
// the test for exact equality.
bool CBorderSearch::IsNear2d(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
    return std::hypot(a.x - b.x, a.y - b.y) < tol;
}

// True when b is farther from the reference than a; equal distances give false.
bool CBorderSearch::IsFarther2d(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& reference) {
    return std::hypot(b.x - reference.x, b.y - reference.y) >
           std::hypot(a.x - reference.x, a.y - reference.y);
}

// The distance to the nearer of the two points a and b, not to the segment between them. For p (5,
// 1), a (0, 0) and b (10, 0) it is about 5.1, not 1.
double CBorderSearch::MinDistance2d(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::fmin(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

bool CBorderSearch::IsSamePoint2d(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.x == b.x && a.y == b.y;
}

// The sign of the area is dropped, so the result does not depend on the direction in which the
// points run.
double CBorderSearch::GetPolygonArea(const AcGePoint3dArray& points) {
    return std::fabs(ge::polygonArea(points));
}

// The middle of the bounding box, not the centre of gravity: (0, 0), (4, 0) and (0, 2) give (2,
// 1). Fewer than three points give false and leave centre untouched.
bool CBorderSearch::GetPointsCentre(const AcGePoint3dArray& points, AcGePoint3d& centre) {
    if (points.length() < 3) return false;
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < points.length(); ++i) {
        minX = std::fmin(minX, points[i].x);
        maxX = std::fmax(maxX, points[i].x);
        minY = std::fmin(minY, points[i].y);
        maxY = std::fmax(maxY, points[i].y);
    }
    centre.set((minX + maxX) / 2, (minY + maxY) / 2, 0.0);
    return true;
}

// Puts the point between the ends of the first edge whose ends it both sees, and compares areas:
// -1 when the area shrinks, 1 when it grows, 0 when it hardly changes or no edge qualifies. In a
// square of side 10 from the origin, (5, 5) lowers the area from 100 to 75; (15, 5) is blocked
// from (0, 0), and on the right-hand edge raises it to 125.
int CBorderSearch::ClassifyPointByArea(AcGePoint3dArray& polygon, const AcGePoint3d& point) {
    const int n = polygon.length();
    if (n < 3) return 1;
    const double before = GetPolygonArea(polygon);
    // The segment from the point to a vertex is blocked by an edge it meets
    // away from the vertex itself.
    auto blocked = [&](const AcGePoint3d& vertex) {
        for (int j = 0; j < n; ++j) {
            const AcGePoint3d& a = polygon[j];
            const AcGePoint3d& b = polygon[(j + 1) % n];
            // Edges that share the vertex would always meet the segment there, so they are passed
            // over.
            if (IsSamePoint2d(vertex, a) || IsSamePoint2d(vertex, b)) continue;
            if (SegmentsMeet(point, vertex, a, b)) return true;
        }
        return false;
    };
    for (int i = 0; i < n; ++i) {
        if (blocked(polygon[i]) || blocked(polygon[(i + 1) % n])) continue;
        polygon.insertAt(i + 1, point);
        const double after = GetPolygonArea(polygon);
        // The polygon is the caller's array, so the trial point is taken out again before any
        // return. The edge tests also count on its n points.
        polygon.removeAt(i + 1);
        const double change = before - after;
        if (change < -cellnumbers::kAreaChange) return 1;
        if (change > cellnumbers::kAreaChange) return -1;
        return 0;
    }
    return 0;
}

// Appends four corners without emptying the array. For (0, 0) to (10, 0) and a margin of 1 they
// are (-1, 1), (11, 1), (11, -1) and (-1, -1): the segment is lengthened by the margin at both
// ends and widened by it on both sides.
void CBorderSearch::MakeSegmentBox(const AcGePoint3d& p1, const AcGePoint3d& p2, double margin,
                                   AcGePoint3dArray& corners) {
    const AcGeVector3d v = (p2 - p1).normal() * margin;
    const AcGePoint3d e1 = p1 - v;
    const AcGePoint3d e2 = p2 + v;
    const AcGeVector3d w(-v.y, v.x, v.z); // v turned by a quarter about z
    corners.append(e1 + w);
    corners.append(e2 + w);
    corners.append(e2 - w);
    corners.append(e1 - w);
}

// Takes world coordinates and converts them, since the selection works in the user's. The ids are
// emptied first, so a false result leaves none behind from an earlier call.
bool CBorderSearch::SelectCrossingBox(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                      const resbuf* filter, AcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    ArxDbgSelSet set;
    if (set.crossingSelect(KV::wcs2ucsPt3(corner1), KV::wcs2ucsPt3(corner2), filter) !=
        ArxDbgSelSet::kSelected)
        return false;
    set.asArray(ids);
    return !ids.isEmpty();
}

bool CBorderSearch::FindCurvesEndingAt(const AcGePoint3d& point, AcDbObjectIdArray& ids, const resbuf* filter,
                                       double tol) {
    ids.setLogicalLength(0);
    AcDbObjectIdArray found;
    const AcGeVector3d reach(tol, tol, 0);
    if (!SelectCrossingBox(point - reach, point + reach, filter, found)) return false;
    for (const AcDbObjectId& id : found) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        const double toStart = std::hypot(start.x - point.x, start.y - point.y);
        const double toEnd = std::hypot(end.x - point.x, end.y - point.y);
        // The crossing box also catches curves that merely pass by the point; only those with an
        // end within tol, the limit included, are kept.
        if (std::fmin(toStart, toEnd) <= tol) ids.append(id);
    }
    return !ids.isEmpty();
}

// Compares start, end and the point at the middle parameter, in plan. The middle one tells an arc
// from its chord. Direction counts: a line drawn the other way round pairs start with end and is
// not the same.
bool CBorderSearch::IsSameCurve(AcDbObjectId a, AcDbObjectId b) {
    if (a == b) return true;
    AcDbObjectPointer<AcDbCurve> first(a, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> second(b, AcDb::kForRead);
    if (first.openStatus() != Acad::eOk || second.openStatus() != Acad::eOk) return false;
    auto points = [](AcDbCurve* curve, AcGePoint3d(&out)[3]) {
        double s = 0, e = 0;
        curve->getStartParam(s);
        curve->getEndParam(e);
        curve->getStartPoint(out[0]);
        curve->getEndPoint(out[1]);
        curve->getPointAtParam(s + (e - s) / 2, out[2]);
    };
    AcGePoint3d p[3], q[3];
    points(first.object(), p);
    points(second.object(), q);
    for (int i = 0; i < 3; ++i)
        if (!IsNear2d(p[i], q[i], cellnumbers::kSameCurveDistance)) return false;
    return true;
}

bool CBorderSearch::FindDuplicateCurve(AcDbObjectId curve, const resbuf* filter, AcDbObjectId& duplicate) {
    AcDbExtents extents;
    {
        AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
        if (open.openStatus() != Acad::eOk) return false;
        if (open->getGeomExtents(extents) != Acad::eOk) return false;
    }
    AcDbObjectIdArray found;
    if (!SelectCrossingBox(extents.minPoint(), extents.maxPoint(), filter, found)) return false;
    for (const AcDbObjectId& id : found) {
        // The selection can return the curve itself, which is no duplicate. The first match wins,
        // and duplicate is written only when the result is true.
        if (id == curve || !IsSameCurve(id, curve)) continue;
        duplicate = id;
        return true;
    }
    return false;
}
