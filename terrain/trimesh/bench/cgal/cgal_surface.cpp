// CGAL's Delaunay triangulation (exact predicates) of given points as the
// reference surface of the benchmark's check of the kernel: its triangles
// and the linear interpolation over them. Built into the benchmark only
// where CGAL is installed; never part of the kernel.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <utility>
#include <vector>

namespace {

using CheckKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CheckVertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, CheckKernel>;
using CheckStructure = CGAL::Triangulation_data_structure_2<CheckVertexBase>;
using CheckDelaunay = CGAL::Delaunay_triangulation_2<CheckKernel, CheckStructure>;

} // namespace

struct CgalSurface {
    CheckDelaunay dt;
    std::vector<double> xyz;
};

CgalSurface* CgalTriangulate(const double* xyz, int count) {
    auto* s = new CgalSurface;
    s->xyz.assign(xyz, xyz + 3 * count);
    std::vector<std::pair<CheckKernel::Point_2, int>> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(CheckKernel::Point_2(xyz[3 * i], xyz[3 * i + 1]), i);
    s->dt.insert(points.begin(), points.end());
    return s;
}

void CgalFree(CgalSurface* s) {
    delete s;
}

void CgalTriangles(const CgalSurface* s, std::vector<int>& corners) {
    corners.clear();
    for (auto f = s->dt.finite_faces_begin(); f != s->dt.finite_faces_end(); ++f)
        for (int k = 0; k < 3; ++k)
            corners.push_back(f->vertex(k)->info());
}

bool CgalInterpolate(const CgalSurface* s, double x, double y, double& z) {
    CheckDelaunay::Locate_type type;
    int li = 0;
    auto f = s->dt.locate(CheckKernel::Point_2(x, y), type, li);
    if (type == CheckDelaunay::OUTSIDE_CONVEX_HULL || type == CheckDelaunay::OUTSIDE_AFFINE_HULL)
        return false;
    if (type == CheckDelaunay::VERTEX) {
        z = s->xyz[3 * std::size_t(f->vertex(li)->info()) + 2];
        return true;
    }
    if (s->dt.is_infinite(f)) f = f->neighbor(li); // on a hull edge
    const double* p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = &s->xyz[3 * std::size_t(f->vertex(k)->info())];
    // the plane through the corners, from the first one
    const double ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
    const double vx = p[2][0] - p[0][0], vy = p[2][1] - p[0][1], vz = p[2][2] - p[0][2];
    const double d = ux * vy - uy * vx;
    const double dx = x - p[0][0], dy = y - p[0][1];
    const double a = (dx * vy - dy * vx) / d, b = (ux * dy - uy * dx) / d;
    z = p[0][2] + a * uz + b * vz;
    return true;
}
