// Terrain from the drawing: elevations at a point from the elevation points
// around it, terrains built from the elevation points and terrain lines, and
// the list of terrains.
#include "roadcore/sectiondata/terrainaccess.h"

#include "roadcore/sectiondata/elevpointrules.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "drafting/rbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "trimesh/tin.h"
#include "trimesh/tinhandles.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/point2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// Computes elevations from the drawing's point entities, either directly or through triangulated
// terrains. p_ptbg selects the points around a query, keeps the nearest one of each quadrant and
// interpolates natural and design values according to how many quadrants hold one. The
// Init_Triangle functions select by layer and application instead; the Dtm one hands its terrain
// to the caller, while the DL ones keep theirs in a static list reached by handle.
// GetPtElev_Triangle reads a terrain that has been built before, and a terrain in the list can be
// used only until Destory_Triangle removes it.
constexpr double kNoValue = -5001.0;
// Tolerances of the terrains made here: the kernel's, and the one that
// merges repeated points.
constexpr double kTinTolerance = 1e-7, kSamePoint = 1e-6;
// Searches around the point: the first radius, the step to the second and
// the largest.
constexpr double kFirstRadius = 50, kRadiusStep = 400, kLastRadius = 500;
// A point this close in x and in y is the query point itself.
constexpr double kOnPoint = 0.01;
// Terrain lines: a tagged bank line's arcs are sampled at this length; other
// lines by this step and chord height.
constexpr double kArcSampleStep = 1.0, kLineSampleStep = 10, kLineChord = 0.01;
const wchar_t* const kTooFewPoints = L"\n 标高离散点少于三个,不能构造三角网";

// The polygon's directions: multiples of 24° (as given, six decimals) with
// 90°, 180° and 270° between them; the fifteen multiples of 24° make the
// search polygon.
constexpr int kDirections = 18;
// kOnPolygon and kSectors refer to these entries by position, so a direction that is added or
// moved has to change in all three tables. Entries 4, 9 and 14 are the 90°, 180° and 270° axes;
// they bound the sectors but are left off the search polygon.
constexpr std::array<double, kDirections> kAngles = {
    0.0,      0.418879, 0.837758,         1.256637,         1.5707963267948966, 1.675516,
    2.094395, 2.513274, 2.932153,         3.14159265358979, 3.351032,           3.769911,
    4.18879,  4.607669, 4.71238898038469, 5.026548,         5.445427,           5.864306};
constexpr std::array<bool, kDirections> kOnPolygon = {true, true, true,  true,  false, true,
                                                      true, true, true,  false, true,  true,
                                                      true, true, false, true,  true,  true};
// The directions of each quadrant's sector, by index into kAngles.
const std::vector<int> kSectors[4] = {
    {0, 1, 2, 3, 4}, {4, 5, 6, 7, 8, 9}, {9, 10, 11, 12, 13, 14}, {14, 15, 16, 17, 0}};

struct Found {
    ads_name name;
    AcGePoint3d at;
};

// Numbers the quadrants counter-clockwise from the positive x axis and gives a point on an axis to
// exactly one of them: (5, 0) falls in 0, (0, 5) in 0, (-5, 0) in 1 and (0, -5) in 3.
int Quadrant(double dx, double dy) {
    if (dy >= 0) return dx >= 0 ? 0 : 1;
    return dx < 0 ? 2 : 3;
}

// A set that selected nothing or failed gives an empty list, so callers can loop over the result
// without testing the status. An entity whose name or group 10 position cannot be read is left
// out, so the list may be shorter than the set.
std::vector<Found> Entities(const Tarvel::CAcSelSet& set) {
    std::vector<Found> out;
    if (set.status() != Tarvel::CAcSelSet::kSelected) return out;
    ads_name ss;
    set.asAdsName(ss);
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        Found f;
        if (acedSSName(ss, i, f.name) != RTNORM) continue;
        double at[3] = {0, 0, 0};
        if (!KV::EntGetData(f.name, 10, at)) continue;
        f.at = AcGePoint3d(at[0], at[1], at[2]);
        out.push_back(f);
    }
    return out;
}

double DesignValue(const Found& f) {
    return elevpoints::GetXDataReal(f.name, L"SJBG");
}

// The design values of the points; false when one lacks its real.
template <std::size_t N>
bool DesignValues(const std::array<const Found*, N>& points, std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = DesignValue(*points[i]);
        // A value equal to kNoValue counts as absent, and one such point spoils the whole group.
        // The values before it are already written, so the array must not be used after false.
        if (values[i] == kNoValue) return false;
    }
    return true;
}

AcGePoint3d WithZ(const AcGePoint3d& p, double z) {
    return AcGePoint3d(p.x, p.y, z);
}

// The reals (1040) of the application's extended data, in order.
std::vector<double> XDataReals(const AcDbObject* object, const wchar_t* app) {
    std::vector<double> out;
    // xData allocates a chain that the caller has to release, so the holder keeps it for the
    // length of the function and the reals are copied out. Without data of this application the
    // chain is null and the result is empty.
    modulekit::RbChain data(object->xData(app));
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1040) out.push_back(rb->resval.rreal);
    return out;
}

bool HasXData(const AcDbObject* object, const wchar_t* app) {
    modulekit::RbChain data(object->xData(app));
    return data != nullptr;
}

// The points of a lightweight polyline tagged "ZRDK": each vertex at its
// real, arc segments sampled every 1.0 of length from their start vertex,
// the elevation by length between the vertices' reals.
bool TaggedLine(const AcDbPolyline* line, const std::vector<double>& reals, AcGePoint3dArray& points) {
    const unsigned n = line->numVerts();
    // Vertices and reals are paired by index, so a line with fewer reals than vertices is refused
    // before anything is appended. Surplus reals are ignored.
    if (n == 0 || reals.size() < n) return false;
    // A closed line has one more segment, from the last vertex back to the first; for an open line
    // the last vertex is written and then leaves the loop body early.
    const unsigned segments = line->isClosed() ? n : n - 1;
    for (unsigned i = 0; i < n; ++i) {
        AcGePoint3d at;
        line->getPointAt(i, at);
        points.append(WithZ(at, reals[i]));
        if (i >= segments) continue;
        double bulge = 0;
        line->getBulgeAt(i, bulge);
        if (bulge == 0) continue;
        // The wrap matters for the closing segment of a closed line, whose far elevation is that
        // of vertex 0.
        const unsigned j = (i + 1) % n;
        double from = 0, to = 0;
        line->getDistAtParam(i, from);
        // Vertex i lies at parameter i, so the two distances bound this segment. When the end
        // cannot be measured the arc is left out and its start vertex stays.
        if (line->getDistAtParam(i + 1, to) != Acad::eOk) continue;
        const double length = to - from;
        // For an arc of length 2.5 between the reals 100 and 105 the samples fall at 0, 1 and 2
        // with elevations 100, 102 and 104. The end vertex is not written here but by the next
        // turn or by the closing step. A zero length never enters the loop, so the division cannot
        // meet it.
        for (double d = 0; d < length; d += kArcSampleStep) {
            AcGePoint3d p;
            if (line->getPointAtDist(from + d, p) != Acad::eOk) break;
            points.append(WithZ(p, reals[i] + (reals[j] - reals[i]) * d / length));
        }
    }
    // The first vertex is repeated so that the point list itself closes; a reader of the list has
    // no closed flag to go by.
    if (line->isClosed()) {
        AcGePoint3d first;
        line->getPointAt(0, first);
        points.append(WithZ(first, reals[0]));
    }
    return true;
}

// The list owns its terrains. Adding one may move the owning pointers but not the terrains
// themselves, so a CTin pointer given out earlier survives the growth of the list.
std::vector<std::unique_ptr<CTin>>& Tins() {
    static std::vector<std::unique_ptr<CTin>> tins;
    return tins;
}

// Turns a handle, which is an index into the list, into its terrain. Out-of-range handles,
// including the -1 of a failed build, give null, which the callers use as their failure test.
CTin* Listed(int handle) {
    auto& tins = Tins();
    if (handle < 0 || handle >= static_cast<int>(tins.size())) return nullptr;
    return tins[static_cast<std::size_t>(handle)].get();
}

// Four quadrants: the lower of the values of the first two triangles that
// hold the point; false when fewer than two do.
bool LowerOfTwoTriangles(const AcGePoint3d& at, const std::array<AcGePoint3d, 4>& p, double& value) {
    // The corners come in quadrant order, so they run round the point. Triangles 0 and 2 split the
    // figure along corners 0 and 2, triangles 1 and 3 along corners 1 and 3; a point inside a
    // convex figure thus gets one value from each split. With corners (1,1), (-1,1), (-1,-1),
    // (1,-1) at 10, 20, 10, 20, the point (0.5, 0) lies in {2,3,0} and {3,0,1}, which give 12.5
    // and 17.5, and 12.5 is returned.
    static constexpr int kTriangles[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
    std::vector<const int*> passed;
    for (int t = 0; t < 4 && passed.size() < 2; ++t) {
        // The last two are tried only while fewer than two have passed.
        const int* v = kTriangles[t];
        if (elevpoints::IsPointInTriangle(at, p[v[0]], p[v[1]], p[v[2]])) passed.push_back(v);
    }
    if (passed.size() < 2) return false;
    const double a = elevpoints::PlaneElevation(at, p[passed[0][0]], p[passed[0][1]], p[passed[0][2]]);
    const double b = elevpoints::PlaneElevation(at, p[passed[1][0]], p[passed[1][1]], p[passed[1][2]]);
    value = std::min(a, b);
    return true;
}

// Returns true on every path, even when no point was found. An output for which there is no value
// keeps what the caller put there, so callers should preset both. The z of the query point is set
// to 0.
bool PointElevation(double point[3], const CString& app, const wchar_t* layer, double& design,
                    double& natural) {
    point[2] = 0;
    const AcGePoint3d query(point[0], point[1], 0);
    const bool all = app.CompareNoCase(L"ALL") == 0;
    const bool naturalOnly = app.CompareNoCase(L"ZRBG") == 0;
    const bool designOnly = app.CompareNoCase(L"SJBG") == 0;
    // Several application names in one -3 group are combined with AND, so for ALL a point has to
    // carry both kinds of data.
    modulekit::RbChain filter(
        all ? acutBuildList(RTDXF0, L"POINT", 8, layer, -3, 1001, L"SJBG", 1001, L"ZRBG", 0)
            : acutBuildList(RTDXF0, L"POINT", 8, layer, -3, 1001, app.GetString(), 0));

    // The searches zoom so that the polygon shows; the view is put back.
    AcDbViewTableRecord view;
    CadView::CCadView::GetCurrentView(view);
    bool zoomed = false;

    std::vector<Found> quadrants[4];
    const auto empty = [&] {
        int n = 0;
        for (const auto& q : quadrants)
            n += q.empty() ? 1 : 0;
        return n;
    };
    bool onPoint = false;
    // The radius takes only the values 50 and 450, as the next step of 850 exceeds the limit. The
    // second turn runs only while some quadrant is still without a point.
    for (double r = kFirstRadius; r <= kLastRadius && empty() > 0 && !onPoint; r += kRadiusStep) {
        AcGePoint3d around[kDirections];
        AcGePoint3dArray polygon;
        for (int i = 0; i < kDirections; ++i) {
            around[i] = AcGePoint3d(query.x + r * std::cos(kAngles[static_cast<std::size_t>(i)]),
                                    query.y + r * std::sin(kAngles[static_cast<std::size_t>(i)]), 0);
            if (kOnPolygon[static_cast<std::size_t>(i)]) polygon.append(around[i]);
        }
        // Selection by polygon finds only what the current view displays, so the view has to cover
        // the polygon before either search below.
        if (CadView::view_ptb(polygon) != 1) zoomed = true;
        // While nothing has been found the whole polygon is searched and the points are sorted
        // into quadrants. Once one quadrant has a point, the wider turn searches only the sectors
        // of the empty ones, so near points already found are not joined by farther ones.
        if (empty() == 4) {
            Tarvel::CAcSelSet set;
            set.crossingPolygonSelect(polygon, filter.get());
            for (const Found& f : Entities(set)) {
                const double dx = f.at.x - query.x, dy = f.at.y - query.y;
                if (std::fabs(dx) <= kOnPoint && std::fabs(dy) <= kOnPoint) {
                    // A point on the location is its elevation: nothing else
                    // is searched (another quadrant's sector would take it
                    // again and make a degenerate plane).
                    for (auto& q : quadrants)
                        q.clear();
                    // One filled quadrant leads to the single-point case below, which takes the
                    // point's own values. Three quadrants are still empty, so the flag is needed
                    // to end the radius loop.
                    quadrants[0].assign(1, f);
                    onPoint = true;
                    break;
                }
                quadrants[Quadrant(dx, dy)].push_back(f);
            }
            continue;
        }
        for (int q = 0; q < 4; ++q) {
            if (!quadrants[q].empty()) continue;
            // The sector starts at the query point and follows its directions outward; for
            // quadrant 1 these are entries 4 to 9, from 90° to 180°.
            AcGePoint3dArray sector;
            sector.append(query);
            for (int i : kSectors[q])
                sector.append(around[i]);
            Tarvel::CAcSelSet set;
            set.windowPolygonSelect(sector, filter.get());
            quadrants[q] = Entities(set);
        }
    }
    if (zoomed) CadView::CCadView::SetCurrentView(view, 1);

    // The nearest point of each quadrant (the first of equals).
    std::vector<const Found*> nearest;
    // The pointers refer into the quadrant lists, which must not change from here on. Empty
    // quadrants are skipped, so the position in nearest equals the quadrant number only when all
    // four are filled.
    for (const auto& q : quadrants) {
        if (q.empty()) continue;
        const Found* best = &q.front();
        double bestDistance = AcGePoint2d(best->at.x, best->at.y).distanceTo(AcGePoint2d(query.x, query.y));
        for (const Found& f : q) {
            const double d = AcGePoint2d(f.at.x, f.at.y).distanceTo(AcGePoint2d(query.x, query.y));
            if (d < bestDistance) {
                best = &f;
                bestDistance = d;
            }
        }
        nearest.push_back(best);
    }

    const bool writeNatural = !designOnly;
    const bool writeDesign = !naturalOnly;
    // The number of filled quadrants picks the method: one point gives its own values, two go
    // through TwoPointValues, three define a plane, and four are compared as triangles.
    switch (nearest.size()) {
    case 0:
        return true;
    case 1: {
        const std::array<const Found*, 1> p = {nearest[0]};
        std::array<double, 1> s{};
        if (writeNatural) natural = p[0]->at.z;
        if (writeDesign && DesignValues(p, s)) design = s[0];
        return true;
    }
    case 2: {
        const std::array<const Found*, 2> p = {nearest[0], nearest[1]};
        std::array<double, 2> s{};
        // The interpolation yields both results at once, so it also runs when a design value is
        // missing; its design result is then dropped.
        const bool haveDesign = DesignValues(p, s);
        double n = 0, d = 0;
        elevpoints::TwoPointValues(query, p[0]->at, p[1]->at, s[0], s[1], n, d);
        if (writeNatural) natural = n;
        if (writeDesign && haveDesign) design = d;
        return true;
    }
    case 3: {
        const std::array<const Found*, 3> p = {nearest[0], nearest[1], nearest[2]};
        std::array<double, 3> s{};
        // No test is made here that the query lies inside the triangle; with one quadrant empty it
        // may lie outside, and the plane is then extended to it.
        if (writeNatural) natural = elevpoints::PlaneElevation(query, p[0]->at, p[1]->at, p[2]->at);
        if (writeDesign && DesignValues(p, s))
            design = elevpoints::PlaneElevation(query, WithZ(p[0]->at, s[0]), WithZ(p[1]->at, s[1]),
                                                WithZ(p[2]->at, s[2]));
        return true;
    }
    default:
        break;
    }
    // Four quadrants: only the three named kinds write here.
    const std::array<const Found*, 4> p = {nearest[0], nearest[1], nearest[2], nearest[3]};
    const bool fourNatural = naturalOnly || all, fourDesign = designOnly || all;
    std::array<double, 4> s{};
    const bool haveDesign = DesignValues(p, s);
    const std::array<AcGePoint3d, 4> zr = {p[0]->at, p[1]->at, p[2]->at, p[3]->at};
    // May hold the placeholder elevation of a point without a design value, so it is read only
    // after haveDesign has been tested.
    const std::array<AcGePoint3d, 4> sj = {WithZ(p[0]->at, s[0]), WithZ(p[1]->at, s[1]),
                                           WithZ(p[2]->at, s[2]), WithZ(p[3]->at, s[3])};
    double value = 0;
    // The natural result has to be stored before the design call, which reuses the same variable.
    if (LowerOfTwoTriangles(query, zr, value)) {
        if (fourNatural) natural = value;
        if (fourDesign && haveDesign && LowerOfTwoTriangles(query, sj, value)) design = value;
        return true;
    }
    // Degenerate neighbours: the nearest point's values.
    const Found* closest = p[0];
    for (const Found* f : p)
        if (AcGePoint2d(f->at.x, f->at.y).distanceTo(AcGePoint2d(query.x, query.y)) <
            AcGePoint2d(closest->at.x, closest->at.y).distanceTo(AcGePoint2d(query.x, query.y)))
            closest = f;
    if (fourNatural) natural = closest->at.z;
    const double own = DesignValue(*closest);
    if (fourDesign && own != kNoValue) design = own;
    return true;
}

} // namespace

namespace Dtm {

// The layer comes first here, whereas the DL functions take the application first; both are
// strings, so swapped arguments still compile. The caller owns the returned terrain, which does
// not enter the list behind the handles. Null means fewer than three points, which is also
// printed, or a failed insertion, which is not.
CTin* Init_Triangle(const CString& layer, const CString& app) {
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"POINT", 8, layer.GetString(), -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    set.filterOnlySelect(filter.get());
    AcGePoint3dArray points;
    for (const Found& f : Entities(set)) {
        double z = f.at.z;
        KV::EntGetData(f.name, 1040, z, L"ZRBG");
        points.append(WithZ(f.at, z));
    }
    if (points.length() < 3) {
        acutPrintf(kTooFewPoints);
        return nullptr;
    }
    auto tin = std::make_unique<CTin>();
    tin->SetTolerance(kTinTolerance);
    PointPub::RemovaSamePoint(points, kSamePoint);
    CTerrainPoint last;
    AcArray<int> status;
    if (!tin->InsertPoints(points, last, status, nullptr)) return nullptr;
    return tin.release();
}

// False is returned only when an allocation fails; finding no points still gives true.
bool p_ptbg(double point[3], const CString& app, const wchar_t* layer, double& design, double& natural) {
    try {
        return PointElevation(point, app, layer, design, natural);
    } catch (const std::bad_alloc&) {
        acdbFail(L"\nError:p_ptbg malloc.");
        return false;
    }
}

} // namespace Dtm

namespace DL {

// Appends to both lists and returns the number of points in the merged point list plus the
// vertices of the lines added by this call: 5 points and lines of 10 and 4 vertices give 19.
// Points the caller had already put in the list take part in the merging and are counted.
int GetTinTerrainPoints(const CString& app, const CString& layer, AcGePoint3dArray& points,
                        AcArray<AcGePoint3dArray>& lines, double tolerance) {
    AcGePoint3dArray found;
    {
        modulekit::RbChain filter(
            acutBuildList(RTDXF0, L"POINT", 8, layer.GetString(), -3, 1001, app.GetString(), 0));
        Tarvel::CAcSelSet set;
        set.filterOnlySelect(filter.get());
        AcDbObjectIdArray ids;
        set.asArray(ids);
        for (int i = 0; i < ids.length(); ++i) {
            AcDbPoint* p = nullptr;
            if (acdbOpenObject(p, ids[i], AcDb::kForRead) != Acad::eOk) {
                DebugPrintf(L"\nUnexpect open point failed...:%d", i);
                continue;
            }
            const std::vector<double> reals = XDataReals(p, app.GetString());
            const AcGePoint3d at = p->position();
            p->close();
            // The first real of the application replaces the drawn z; a point that carries the
            // application without a real is dropped.
            if (!reals.empty()) found.append(WithZ(at, reals.front()));
        }
    }

    CString tagged, plain, tag;
    if (app.CompareNoCase(L"ZRBG") == 0) {
        tagged = L"PP-DX-DKXZ";
        tag = L"ZRDK";
        plain = L"PP-DX-DGXZ";
    } else if (app.CompareNoCase(L"SJBG") == 0) {
        tagged = L"PP-DX-DKXS";
        tag = L"SJDK";
        plain = L"PP-DX-DGXS";
    }
    AcArray<AcGePoint3dArray> found_lines;
    // Other applications have no line layers, so they yield points alone. In the filter, lines on
    // the first layer need the tag as well, while those on the second are taken by layer only.
    if (!tagged.IsEmpty()) {
        modulekit::RbChain filter(acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"*POLYLINE,SPLINE", 8,
                                                tagged.GetString(), -3, 1001, tag.GetString(), -4, L"AND>",
                                                -4, L"<AND", RTDXF0, L"*POLYLINE,SPLINE", 8,
                                                plain.GetString(), -4, L"AND>", -4, L"OR>", 0));
        Tarvel::CAcSelSet set;
        set.filterOnlySelect(filter.get());
        AcDbObjectIdArray ids;
        set.asArray(ids);
        acedSetStatusBarProgressMeter(L"正在抽取地形信息", 0, ids.length());
        // An entity that does not open is passed over, and the loop has no early return, so the
        // status bar is restored afterwards.
        for (int i = 0; i < ids.length(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray line;
            if (auto* point = AcDbPoint::cast(e)) {
                found.append(point->position());
            } else if (auto* lw = AcDbPolyline::cast(e); lw != nullptr && HasXData(lw, L"ZRDK")) {
                if (!TaggedLine(lw, XDataReals(lw, L"ZRDK"), line)) {
                    DebugPrintf(L"\nUnexpect bank line without a real for each vertex");
                    line.setLogicalLength(0);
                }
            } else if (AcDbPolyline::cast(e) || AcDb2dPolyline::cast(e) || AcDbSpline::cast(e)) {
                CurvePub::GetSamplePoints(AcDbCurve::cast(e), line, kLineSampleStep, kLineChord);
            }
            e->close();
            if (line.length() > 0) found_lines.append(line);
        }
        acedRestoreStatusBar();
    }

    points.append(found);
    PointPub::RemovaSamePoint(points, tolerance);
    int total = points.length();
    for (AcGePoint3dArray& line : found_lines) {
        // Lines are thinned one by one and kept apart from the points, because their vertex order
        // is needed when they are inserted as breaklines.
        PointPub::ReducePointArray(line, tolerance);
        total += line.length();
        lines.append(line);
    }
    return total;
}

// Returns the new terrain's handle, or -1 when the points and line vertices together number fewer
// than three or the points cannot be inserted. The terrain enters the list only at the end, so a
// failed build leaves the list as it was.
int Init_Triangle(const CString& app, const CString& layer) {
    AcGePoint3dArray points;
    AcArray<AcGePoint3dArray> lines;
    if (GetTinTerrainPoints(app, layer, points, lines, kSamePoint) < 3) {
        acutPrintf(kTooFewPoints);
        return -1;
    }
    auto tin = std::make_unique<CTin>();
    tin->SetTolerance(kTinTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    // Lines alone may supply the three points, in which case the terrain is built from breaklines
    // only.
    if (!points.isEmpty() && !tin->InsertPoints(points, last, status, nullptr)) return -1;
    for (const AcGePoint3dArray& line : lines) {
        if (line.isEmpty()) continue;
        CTerrainPoint vertex;
        // A line that is refused is only traced and the build goes on, so a valid handle does not
        // prove that all lines are in the terrain.
        if (!tin->InsertBreakline(line, vertex, nullptr))
            DebugPrintf(L"\nunexpect InsertBreakline failed...");
    }
    auto& tins = Tins();
    tins.push_back(std::move(tin));
    return static_cast<int>(tins.size()) - 1;
}

// A failed build gives -1, which Listed turns into null. The list keeps ownership of the terrain,
// so the caller must not delete the pointer.
bool Init_Triangle(const CString& app, const CString& layer, CTin*& tin) {
    tin = Listed(Init_Triangle(app, layer));
    return tin != nullptr;
}

// Erasing the entry also frees the terrain, and a pointer obtained for it from Init_Triangle
// dangles afterwards.
bool Destory_Triangle(int handle) {
    if (Listed(handle) == nullptr) return false;
    auto& tins = Tins();
    tins.erase(tins.begin() + handle);
    return true;
}

// Reads x and y and writes z only on success; otherwise the point keeps its old elevation.
bool GetPtElev_Triangle(CTin* tin, AcGePoint3d& point) {
    if (tin == nullptr) return false;
    double z = 0;
    if (!tin->Interpolate(point.x, point.y, z)) return false;
    point.z = z;
    return true;
}

bool GetPtElev_Triangle(int handle, AcGePoint3d& point) {
    return GetPtElev_Triangle(Listed(handle), point);
}

} // namespace DL
