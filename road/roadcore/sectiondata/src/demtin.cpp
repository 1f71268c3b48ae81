// The elevation-model library's terrain surface over the terrain kernel.
#include "roadcore/sectiondata/demtin.h"

#include "trimesh/tin.h"
#include "trimesh/tinhandles.h"

#include "ge/getol.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>

namespace KVDem {

namespace {

// The triangulation's own coordinate tolerance: points this close merge.
constexpr double kSurfaceTolerance = 1e-7;

} // namespace

CTin::CTin() = default;
CTin::~CTin() = default;

// Only stores the points; queries keep answering from the previous triangles until Create
// succeeds.
void CTin::SetPoints(const AcGePoint3dArray& points) {
    m_points = points;
}

bool CTin::Create() {
    if (m_points.length() < 3) return false;
    // The global CTin is the kernel's triangulation, not this class. It is built in a local and
    // moved into the member at the end, so a failed Create keeps the former surface and triangles.
    auto surface = std::make_unique<::CTin>();
    surface->SetTolerance(kSurfaceTolerance);
    CTerrainPoint last;
    AcArray<int> status;
    if (!surface->InsertPoints(m_points, last, status, nullptr)) return false;
    std::vector<Triangle> triangles;
    CTinTriangleIterator it;
    surface->GetTriangles(it, 1);
    CTinTriangle t;
    while (it.GetNext(t)) {
        CTerrainPoint a, b, c;
        t.GetVertices(a, b, c);
        triangles.push_back({{a.GetPoint(), b.GetPoint(), c.GetPoint()}});
    }
    if (triangles.empty()) return false;
    m_surface = std::move(surface);
    m_triangles = std::move(triangles);
    return true;
}

int CTin::GetSize() const {
    return static_cast<int>(m_triangles.size());
}

// The three corners are appended, so the caller has to empty the array if it wants this triangle
// alone.
bool CTin::GetTriangle(int n, AcGePoint3dArray& corners) const {
    if (n < 0 || n >= GetSize()) return false;
    for (const AcGePoint3d& p : m_triangles[static_cast<std::size_t>(n)].corner)
        corners.append(p);
    return true;
}

bool CTin::GetTriangle(const AcGePoint2d& at, AcGePoint3dArray& corners) const {
    AcGePoint3d p(at.x, at.y, 0);
    const int n = Interpolate(p);
    return n >= 0 && GetTriangle(n, corners);
}

// Searches the triangles in order and returns the index of the first that contains the point in
// plan, or -1. The elevation is written only on a hit.
int CTin::Interpolate(AcGePoint3d& point) const {
    const AcGeTol tol;
    const AcGePoint2d q(point.x, point.y);
    for (std::size_t i = 0; i < m_triangles.size(); ++i) {
        const AcGePoint3d* c = m_triangles[i].corner;
        const AcGePoint2d a(c[0].x, c[0].y), b(c[1].x, c[1].y), d(c[2].x, c[2].y);
        const int s1 = ge::sideOfLine(a, b, q, tol), s2 = ge::sideOfLine(b, d, q, tol),
                  s3 = ge::sideOfLine(d, a, q, tol);
        // Corners may run clockwise or anticlockwise, so a point is inside when no two sides
        // disagree; a point on an edge counts as inside.
        const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        if (!inside) continue;
        // The plane through the corners.
        const double det = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
        // A triangle with no area in plan has no plane to read an elevation from, and dividing by
        // its determinant would fail.
        if (det == 0) continue;
        // For corners (0,0,10), (10,0,20) and (0,10,30) and the point (2,3), det is 100, u is 0.2
        // and v is 0.3, so the elevation is 10 + 0.2*10 + 0.3*20 = 18.
        const double u = ((q.x - a.x) * (d.y - a.y) - (d.x - a.x) * (q.y - a.y)) / det;
        const double v = ((b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y)) / det;
        point.z = c[0].z + u * (c[1].z - c[0].z) + v * (c[2].z - c[0].z);
        return static_cast<int>(i);
    }
    return -1;
}

bool CTin::GetContour(double interval, ContourArray& nodes) const {
    // Written as a negation so that a NaN interval is refused along with zero and negative ones.
    if (!(interval > 0) || m_surface == nullptr || m_triangles.empty()) return false;
    double low = m_triangles.front().corner[0].z, high = low;
    for (const Triangle& t : m_triangles)
        for (const AcGePoint3d& p : t.corner) {
            low = std::min(low, p.z);
            high = std::max(high, p.z);
        }
    // Each polyline of each level becomes its own node, appended to what the caller's array
    // already holds. Its points are kept in plan only, as the level is stored once on the node.
    for (const double level : ::CTin::ContourLevels(low, high, interval)) {
        CSetOfPolylinesIterator lines;
        m_surface->Contour(level, lines);
        for (int i = 0; i < lines.NumPolylines(); ++i) {
            Contour_Node node;
            for (const AcGePoint3d& p : lines.Polyline(i))
                node.m_arrPoints.append(AcGePoint2d(p.x, p.y));
            node.m_dElevation = level;
            nodes.Add(node);
        }
    }
    return true;
}

} // namespace KVDem
