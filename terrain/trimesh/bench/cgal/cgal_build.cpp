// The comparison figure of the build: CGAL's 2-D Delaunay triangulation
// (exact predicates, inexact constructions) of the same plan points, inserted
// as one range (CGAL sorts a range spatially before it inserts it). Built
// into the benchmark only where CGAL is installed; never part of the kernel.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <chrono>
#include <vector>

double CgalBuildPointsPerSecond(const double* xy, int count, std::size_t& faces) {
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Point = Kernel::Point_2;
    std::vector<Point> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(xy[2 * i], xy[2 * i + 1]);
    CGAL::Delaunay_triangulation_2<Kernel> dt;
    auto t0 = std::chrono::steady_clock::now();
    dt.insert(points.begin(), points.end());
    auto t1 = std::chrono::steady_clock::now();
    faces = dt.number_of_faces();
    return count / std::chrono::duration<double>(t1 - t0).count();
}
