// The intersection module's terrain surface over the kernel or the older
// elevation-model surface.
#include "roadcore/sectiondata/tinwrapper.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "modulekit/modelspacebatch.h"
#include "surfacedb/surfacedb.h"
#include "trimesh/tin.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/hostrelease.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "mfc/exceptions.h"

#include <cmath>

namespace {

// The triangulation's own coordinate tolerance: points this close merge.
constexpr double kKernelTolerance = 1e-7;
// Elevations within this count as equal in the range of the surface.
constexpr double kSameLevel = 0.0001;
// The range's starting values: the lowest from far above, the highest from
// far below.
constexpr double kLowStart = 1e30, kHighStart = -1e30;
// A piece shorter than the step by no more than this is not divided.
constexpr double kStepSlack = 0.00001;
// Shown in the status bar while DrawFaces runs. It promises the user that ESC cancels, which the
// acedUsrBrk test in that loop carries out.
const wchar_t* const kProgress = L"正在生成三角网，ESC取消";

// Appends three corners without clearing the array first. Callers that read corners 0 to 2 must
// therefore pass an empty array, as DrawFaces does by declaring a new one for each triangle.
void Corners(const CTinTriangle& t, AcGePoint3dArray& corners) {
    CTerrainPoint a, b, c;
    t.GetVertices(a, b, c);
    corners.append(a.GetPoint());
    corners.append(b.GetPoint());
    corners.append(c.GetPoint());
}

// The centroid as the crossing of two medians; false when they do not meet.
bool Centroid(const AcGePoint3dArray& v, AcGePoint3d& at) {
    // Works in plan only and returns elevation 0. For (0,0), (6,0), (0,6) the medians end at (3,3)
    // and (0,3) and cross at (2,2). DrawFaces skips a triangle whose medians give no crossing when
    // it has a boundary to test.
    const AcGePoint2d p0(v[0].x, v[0].y), p1(v[1].x, v[1].y), p2(v[2].x, v[2].y);
    const AcGePoint2d m12((p1.x + p2.x) / 2, (p1.y + p2.y) / 2), m02((p0.x + p2.x) / 2, (p0.y + p2.y) / 2);
    AcGePoint2d c;
    if (!ge::intersectSegments(p0, m12, p1, m02, AcGeTol(), c)) return false;
    at = AcGePoint3d(c.x, c.y, 0);
    return true;
}

// Draws `count` triangles that `corners` gives by number.
template <class Corners>
bool DrawFaces(int count, Corners corners, unsigned scale, AcDbCurve* boundary, const wchar_t* layer,
               AcDbObjectIdArray& ids) {
    // The status bar is taken over here, so each way out of the function has to restore it.
    acedSetStatusBarProgressMeter(kProgress, 0, count);
    if (layer != nullptr && *layer != 0) DL::MakeLayer(layer, true);
    const modulekit::ModelSpaceBatch batch; // one open of model space for every face
    for (int i = 0; i < count; ++i) {
        // Faces drawn before the cancel stay in the drawing, and their ids are already in the
        // caller's array. The false result is what tells the caller that the set is incomplete.
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return false;
        }
        acedSetStatusBarProgressMeterPos(i);
        AcGePoint3dArray v;
        if (!corners(i, v) || v.length() < 3) continue;
        // A triangle belongs to the boundary when its centroid does, so triangles on the edge are
        // kept or dropped whole and are not cut. Without a boundary each triangle is drawn.
        if (boundary != nullptr) {
            AcGePoint3d centre;
            if (!Centroid(v, centre) || !CurvePub::IsInsideCurve(boundary, centre)) continue;
        }
        for (AcGePoint3d& p : v)
            p.z *= scale;
        // A face takes four corners; repeating the third one makes it a triangle. The elevations
        // were multiplied just before, so the scale exaggerates height and leaves the plan as it
        // is.
        auto* face = new AcDbFace(v[0], v[1], v[2], v[2], true, true, true, true);
        if (layer != nullptr && *layer != 0) face->setLayer(layer);
        AcDbObjectId id;
        // A face that was not added still belongs to this code and must be deleted. The run goes
        // on with the next triangle.
        if (DL::postToDatabase(face, true, id) != Acad::eOk) {
            delete face;
            continue;
        }
        ids.append(id);
    }
    acedRestoreStatusBar();
    return true;
}

} // namespace

// Both surfaces are created whatever the mode, so neither pointer is null here; m_bOldTin then
// decides in the methods which one answers.
CTinVORL::CTinVORL() : m_pTin(std::make_shared<CTin>()), m_DemTin(std::make_shared<KVDem::CTin>()) {
    m_pTin->SetTolerance(kKernelTolerance);
}

bool CTinVORL::IsUseOldTin() {
    return GetOSVer() == L"Win2000" && GetCADVer() == L"R15.0";
}

void CTinVORL::SetPoints(const AcGePoint3dArray& points) {
    if (m_bOldTin) {
        m_DemTin->SetPoints(points);
        return;
    }
    // The new surface is built aside, so that a refused point set leaves the
    // surface and its triangle cache as they were.
    CTin fresh;
    fresh.SetTolerance(m_pTin->GetTolerance());
    CTerrainPoint last;
    AcArray<int> status;
    if (!fresh.InsertPoints(points, last, status, nullptr)) {
        m_bCreated = false;
        return;
    }
    // The cache must be rebuilt right after the copy, since GetSize, GetTriangle by number and the
    // elevation range read m_arrTriangles and not the surface itself.
    m_pTin->CopyFrom(fresh);
    InterTriangle();
    m_bCreated = true;
}

// The older surface is triangulated here. The kernel surface was already built by SetPoints, so
// for it this only reports whether the last point set was accepted.
bool CTinVORL::Create() {
    return m_bOldTin ? m_DemTin->Create() : m_bCreated;
}

bool CTinVORL::InsertBreakline(const AcGePoint3dArray& points, CTerrainPoint& vertex,
                               CTinErrorReporter* reporter) {
    // Reports success without inserting anything when the older surface is in use.
    if (m_bOldTin) return true;
    // The triangle cache is not refreshed here, so triangle numbers and GetSize go on describing
    // the surface as it was at the last InterTriangle.
    return m_pTin->InsertBreakline(points, vertex, reporter) != 0;
}

TinStat CTinVORL::InsertPoint(AcGePoint3d point, CTerrainPoint& vertex, CTinErrorReporter* reporter) {
    return m_pTin->InsertPoint(point, vertex, reporter);
}

// Takes a snapshot of the surface's triangles in iteration order. A triangle's place in it is the
// number that GetTriangle accepts and Interpolate returns, so numbers kept from before a rebuild
// may mean other triangles afterwards.
void CTinVORL::InterTriangle() {
    if (m_bOldTin) return;
    m_arrTriangles.clear();
    // The live triangles: the hidden ones reach the kernel's bounding corners.
    CTinTriangleIterator it;
    m_pTin->GetTriangles(it, 1);
    CTinTriangle t;
    while (it.GetNext(t))
        m_arrTriangles.push_back(t);
    m_nTriangles = static_cast<int>(m_arrTriangles.size());
}

// The contour array comes by value, so the address passed on is that of a local copy. A failure is
// shown to the user and gives 0, so callers see no exception.
int CTinVORL::MinimizeFlatTriangles(AcGeVoidPointerArray contours) {
    if (m_bOldTin) return 0;
    try {
        return surfacedb::MinimizeFlatTriangles(m_pTin.get(), &contours, 1, 0, 0, 0);
    } catch (CException* e) {
        wchar_t reason[512] = {0};
        e->GetErrorMessage(reason, 512);
        // MFC exceptions caught by pointer are released with their own Delete. The reason is
        // copied into the buffer first because the object is gone after this.
        e->Delete();
        CString text;
        text.Format(L"发生错误，错误原因：%s\n请重新启动AutoCAD后重试。", reason);
        KV::MsgOk(nullptr, text);
    } catch (...) {
        KV::MsgOk(nullptr, L"发生未知错误，\n请重新启动AutoCAD后重试。");
    }
    return 0;
}

int CTinVORL::GetSize() {
    return m_bOldTin ? m_DemTin->GetSize() : m_nTriangles;
}

bool CTinVORL::GetTriangle(int n, AcGePoint3dArray& corners) {
    if (m_bOldTin) return m_DemTin->GetTriangle(n, corners);
    // Bounds are checked against the cache itself, so a negative number or one past the end gives
    // false and leaves the array untouched.
    if (n < 0 || n >= static_cast<int>(m_arrTriangles.size())) return false;
    Corners(m_arrTriangles[static_cast<std::size_t>(n)], corners);
    return true;
}

bool CTinVORL::GetTriangle(const AcGePoint2d& at, AcGePoint3dArray& corners) {
    if (m_bOldTin) return m_DemTin->GetTriangle(at, corners);
    CTinTriangle t;
    if (!m_pTin->FindTriangle(at.x, at.y, t)) return false;
    Corners(t, corners);
    return true;
}

// Sets the point's elevation and returns the number of the triangle under it, or -1 with the
// elevation unchanged. The number is found by comparing with the cached triangles one after
// another, so the cost of a call grows with the size of the surface.
int CTinVORL::Interpolate(AcGePoint3d& point) {
    if (m_bOldTin) return m_DemTin->Interpolate(point);
    double z = 0;
    if (!m_pTin->Interpolate(point.x, point.y, z)) return -1;
    CTinTriangle t;
    if (!m_pTin->FindTriangle(point.x, point.y, t)) return -1;
    for (std::size_t i = 0; i < m_arrTriangles.size(); ++i) {
        if (m_arrTriangles[i] == t) {
            point.z = z;
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CTinVORL::GetContour(double interval, KVDem::ContourArray& nodes) {
    if (m_bOldTin) return m_DemTin->GetContour(interval, nodes);
    // Written as a negated comparison so that a NaN interval is refused along with zero and
    // negative ones.
    if (!(interval > 0)) return false;
    double high = 0, low = 0;
    FindGroundMaxAndMin(high, low);
    for (const double level : ::CTin::ContourLevels(low, high, interval)) {
        DebugPrintf(L"\n fGroundMin = %f", level);
        CSetOfPolylinesIterator lines;
        m_pTin->Contour(level, lines);
        // A level can cross the surface in several separate lines, and each becomes its own node.
        // The points are flat, so the height is carried by the node's elevation.
        for (int k = 0; k < lines.NumPolylines(); ++k) {
            KVDem::Contour_Node node;
            for (const AcGePoint3d& p : lines.Polyline(k))
                node.m_arrPoints.append(AcGePoint2d(p.x, p.y));
            node.m_dElevation = level;
            nodes.Add(node);
        }
    }
    return true;
}

bool CTinVORL::DrawTin(CTinVORL tin, unsigned scale, AcDbCurve* boundary, const wchar_t* layer,
                       AcDbObjectIdArray& ids) {
    // The lambda hides where triangles come from, so DrawFaces can serve both kinds of surface
    // with the same boundary, layer and cancel handling.
    return DrawFaces(
        tin.GetSize(), [&tin](int n, AcGePoint3dArray& v) { return tin.GetTriangle(n, v); }, scale, boundary,
        layer, ids);
}

bool CTinVORL::DrawTin(unsigned scale, AcDbCurve* boundary, const wchar_t* layer, AcDbObjectIdArray& ids) {
    const KVDem::CTin& surface = *m_DemTin;
    return DrawFaces(
        surface.GetSize(), [&surface](int n, AcGePoint3dArray& v) { return surface.GetTriangle(n, v); },
        scale, boundary, layer, ids);
}

Acad::ErrorStatus CTinVORL::DivideCurveEnt(AcDbCurve* curve, AcGePoint3dArray& points, double step) {
    const AcDbPolyline* line = AcDbPolyline::cast(curve);
    // A step below 1 would be cut to zero in the integer division further down. The negated test
    // also turns away NaN.
    if (line == nullptr || !(step >= 1)) return Acad::eInvalidInput;
    AcGePoint3d previous;
    line->getStartPoint(previous);
    for (unsigned i = 0; i < line->numVerts(); ++i) {
        AcGePoint3d vertex;
        line->getPointAt(i, vertex);
        // In the first round the previous point is the start itself, so the distance is 0 and the
        // first vertex is simply appended.
        const double d = previous.distanceTo(vertex);
        if (d - step > kStepSlack) {
            const int n = static_cast<int>(d) / static_cast<int>(step);
            double from = 0;
            line->getDistAtPoint(previous, from);
            for (int k = 1; k <= n; ++k) {
                AcGePoint3d p;
                if (line->getPointAtDist(from + k * step, p) == Acad::eOk) points.append(p);
            }
        }
        points.append(vertex);
        previous = vertex;
    }
    return Acad::eOk;
}

CString CTinVORL::GetOSVer() {
    // No system of the family the older surface was kept for.
    return L"";
}

CString CTinVORL::GetCADVer() {
    return acdbHostReleaseText();
}

bool CTinVORL::FindGroundMaxAndMin(double& max, double& min) {
    // The starting values are far outside real elevations, so the first triangle replaces both.
    // The range comes from the cached triangles, not directly from the surface.
    min = kLowStart;
    max = kHighStart;
    for (const CTinTriangle& t : m_arrTriangles) {
        AcGePoint3dArray v;
        Corners(t, v);
        const double high = Max(v[0].z, v[1].z, v[2].z), low = Min(v[0].z, v[1].z, v[2].z);
        if (low < min + kSameLevel) min = low;
        if (high - max > kSameLevel) max = high;
    }
    return false;
}

double CTinVORL::Max(double a, double b, double c) {
    // Values within the tolerance count as equal, and then the later argument wins. Max(5, 3, 7)
    // finds 5 above 3, compares 5 with 7 and returns 7.
    if (a - b > kSameLevel) return a - c > kSameLevel ? a : c;
    return b - c > kSameLevel ? b : c;
}

double CTinVORL::Min(double a, double b, double c) {
    // Here a tie goes to the earlier argument. Min(5, 3, 7) finds 5 not below 3, then takes 3 over
    // 7.
    if (a - b < kSameLevel) return a - c < kSameLevel ? a : c;
    return b - c < kSameLevel ? b : c;
}
