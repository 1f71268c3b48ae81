// griddata on small data sets at survey coordinates.
#include "numeric/griddata.h"

#include "delaunay.h"

#include "testing/oracle.h"
#include "testing/splineoracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using numeric::Matrix;
using numeric::Method;
using numeric::Status;

constexpr double kX0 = 500000.0, kY0 = 3000000.0;
// The accuracy promised where a method reproduces its data exactly.
constexpr double kReproduced = 1e-9;

struct Sample {
    double x, y, z;
};

struct Columns {
    Matrix x, y, z;
};

// Data given as offsets from the survey origin.
Columns columns(const std::vector<Sample>& samples) {
    std::vector<double> x, y, z;
    for (const Sample& s : samples) {
        x.push_back(kX0 + s.x);
        y.push_back(kY0 + s.y);
        z.push_back(s.z);
    }
    return {Matrix::column(x), Matrix::column(y), Matrix::column(z)};
}

// Query points as offsets from the survey origin (one row).
struct Queries {
    Matrix x, y;
};
Queries queries(const std::vector<std::array<double, 2>>& at) {
    Queries q{Matrix(1, at.size()), Matrix(1, at.size())};
    for (std::size_t k = 0; k < at.size(); ++k) {
        q.x[k] = kX0 + at[k][0];
        q.y[k] = kY0 + at[k][1];
    }
    return q;
}

Matrix interpolate(const Columns& d, const Queries& q, Method m) {
    Matrix zi;
    const Status s = numeric::griddata(d.x, d.y, d.z, q.x, q.y, m, zi);
    EXPECT_EQ(s, Status::kOk) << numeric::statusMessage(s);
    return zi;
}

// Scattered points over a 200 x 150 m field with its corners, so that the
// hull is the field.
std::vector<std::array<double, 2>> scattered(int count) {
    std::vector<std::array<double, 2>> at{{0, 0}, {200, 0}, {200, 150}, {0, 150}};
    unsigned s = 12345;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return static_cast<double>((s >> 8) & 0xFFFF) / 65536.0;
    };
    for (int k = 0; k < count; ++k) at.push_back({200 * next(), 150 * next()});
    return at;
}

std::vector<Sample> sampled(const std::vector<std::array<double, 2>>& at, const std::function<double(double, double)>& f) {
    std::vector<Sample> out;
    for (const auto& p : at) out.push_back({p[0], p[1], f(p[0], p[1])});
    return out;
}

// A grid of queries over the field, its edges included.
std::vector<std::array<double, 2>> fieldGrid() {
    std::vector<std::array<double, 2>> at;
    for (double x = 0; x <= 200; x += 12.5)
        for (double y = 0; y <= 150; y += 7.5) at.push_back({x, y});
    return at;
}

TEST(GridData, LinearAndCubicReproducePlanes) {
    const auto plane = [](double x, double y) { return 12.5 + 0.013 * x - 0.021 * y; };
    const auto at = scattered(40);
    const auto grid = fieldGrid();
    for (Method m : {Method::kLinear, Method::kCubic}) {
        SCOPED_TRACE(static_cast<int>(m));
        const Matrix zi = interpolate(columns(sampled(at, plane)), queries(grid), m);
        ASSERT_EQ(zi.size(), grid.size());
        for (std::size_t k = 0; k < grid.size(); ++k)
            EXPECT_NEAR(zi[k], plane(grid[k][0], grid[k][1]), kReproduced) << grid[k][0] << "," << grid[k][1];
    }
}

// Cubic is the reference Clough–Tocher interpolant: scipy's, with its global
// estimate of the gradients iterated to the end, on sparse data over a
// field of 1000 x 800 m, at queries over the whole field (those within 20 m
// of the hull, where a local estimate overshoots, among them).
TEST(GridData, CubicIsTheReferenceCloughTocher) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    const auto f = [](double x, double y) { return 52 + 12 * std::sin(x / 150) * std::cos(y / 120); };
    std::vector<std::array<double, 2>> at;
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int k = 0; k < 200; ++k) at.push_back({1000 * next(), 800 * next()});
    const auto samples = sampled(at, f);
    std::vector<std::array<double, 2>> grid;
    for (double x = -5; x <= 1005; x += 12.5)
        for (double y = -5; y <= 805; y += 10) grid.push_back({x, y});
    const Matrix zi = interpolate(columns(samples), queries(grid), Method::kCubic);
    ASSERT_EQ(zi.size(), grid.size());

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "griddata_cubic_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path input = dir / "data.txt", output = dir / "values.txt";
    {
        std::ofstream out(input);
        out.precision(17);
        out << kX0 << " " << kY0 << "\n" << samples.size() << "\n";
        for (const Sample& s : samples) out << kX0 + s.x << " " << kY0 + s.y << " " << s.z << "\n";
        out << grid.size() << "\n";
        for (const auto& q : grid) out << kX0 + q[0] << " " << kY0 + q[1] << "\n";
    }
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    const std::string command = python + " " + std::string(src ? src : ".") +
                                "/platform/numeric/tests/cloughtocher_reference.py " + input.string() + " > " +
                                output.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(output);
    std::size_t inside = 0;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        std::string text;
        ASSERT_TRUE(in >> text) << k;
        const double reference = text == "nan" ? std::nan("") : std::stod(text);
        if (std::isnan(reference)) {
            EXPECT_TRUE(std::isnan(zi[k])) << grid[k][0] << "," << grid[k][1];
            continue;
        }
        ++inside;
        EXPECT_NEAR(zi[k], reference, 1e-8) << grid[k][0] << "," << grid[k][1];
    }
    EXPECT_GT(inside, grid.size() / 2);
    std::filesystem::remove_all(dir);
}

TEST(GridData, CubicHasAContinuousSlopeAcrossEdges) {
    // Away from a polynomial the pieces still join with continuous slope:
    // across every edge of the triangulation and every inner edge of the
    // split triangles, the slopes on either side agree to within the step
    // times the curvature (a kink would leave its jump).
    const auto at = scattered(25);
    const auto f = [](double x, double y) { return std::sin(x / 30) * std::cos(y / 25) * 10; };
    const auto data = columns(sampled(at, f));
    std::vector<numeric::PlanePoint> points;
    for (const auto& p : at) points.push_back({kX0 + p[0], kY0 + p[1]});
    numeric::Delaunay dt;
    ASSERT_TRUE(dt.build(points));
    std::vector<std::array<double, 4>> crossings; // a point on an edge and the edge's direction
    for (std::size_t t = 0; t < dt.triangleCount(); ++t) {
        if (dt.isGhost(static_cast<int>(t))) continue;
        const auto& tri = dt.triangle(static_cast<int>(t));
        double c[2] = {0, 0};
        for (int v : tri.v)
            for (int k = 0; k < 2; ++k) c[k] += (dt.point(v)[k] - (k ? kY0 : kX0)) / 3;
        for (int i = 0; i < 3; ++i) {
            const auto& a = dt.point(tri.v[i]);
            const auto& b = dt.point(tri.v[(i + 1) % 3]);
            const double ax = a[0] - kX0, ay = a[1] - kY0, bx = b[0] - kX0, by = b[1] - kY0;
            if (!dt.isGhost(tri.n[(i + 2) % 3])) crossings.push_back({(ax + bx) / 2, (ay + by) / 2, bx - ax, by - ay});
            crossings.push_back({(ax + c[0]) / 2, (ay + c[1]) / 2, c[0] - ax, c[1] - ay});
        }
    }
    // The change of slope across the edge over a step h: h times the
    // curvature where the slope is continuous, the jump itself at a kink.
    const auto slopeChange = [&data](const std::array<double, 4>& e, double h) {
        const double len = std::hypot(e[2], e[3]);
        const double nx = -e[3] / len * h, ny = e[2] / len * h;
        const Matrix z = interpolate(data, queries({{e[0] - nx, e[1] - ny}, {e[0], e[1]}, {e[0] + nx, e[1] + ny}}),
                                     Method::kCubic);
        return std::fabs((z[2] - z[1]) / h - (z[1] - z[0]) / h);
    };
    for (const auto& e : crossings) {
        const double coarse = slopeChange(e, 1e-3), fine = slopeChange(e, 1e-4);
        EXPECT_LT(fine, coarse / 5 + 1e-6) << e[0] << "," << e[1];
    }
}

TEST(GridData, LinearInsideOneTriangleIsBarycentric) {
    // A (0, 0) 10, B (10, 0) 20, C (0, 10) 40 and D well off ABC's
    // circumcircle, so that ABC is a triangle of the triangulation.
    const auto data = columns({{0, 0, 10}, {10, 0, 20}, {0, 10, 40}, {12, 11, 100}});
    struct Row {
        double x, y, z;
    } rows[] = {
        {2, 3, 0.5 * 10 + 0.2 * 20 + 0.3 * 40}, // inside
        {5, 0, 15},                             // on the hull edge AB
        {10, 0, 20},                            // at B
        {1, 1, 0.8 * 10 + 0.1 * 20 + 0.1 * 40},
    };
    for (const Row& r : rows) {
        const Matrix zi = interpolate(data, queries({{r.x, r.y}}), Method::kLinear);
        EXPECT_NEAR(zi[0], r.z, kReproduced) << r.x << "," << r.y;
    }
}

TEST(GridData, NearestTakesTheNearestAndTiesGoToTheFirstGiven) {
    // The corners of a 4 m square and one point inside, given out of
    // coordinate order: (4, 4) before (4, 0), (0, 4) after (4, 4).
    const auto data = columns({{0, 0, 1}, {4, 4, 4}, {0, 4, 3}, {4, 0, 2}, {2, 1, 5}});
    struct Row {
        double x, y, z;
    } rows[] = {
        {2, 0.4, 5},  // the inner point
        {0.5, 3.9, 3},
        {3.9, 0.2, 2},
        {4, 2, 4},    // (4, 0) and (4, 4) at 2 m: (4, 4) is given first
        {2, 4, 4},    // (0, 4) and (4, 4) at 2 m: (4, 4) again
        {0, 0, 1},    // on a data point
    };
    for (const Row& r : rows) {
        const Matrix zi = interpolate(data, queries({{r.x, r.y}}), Method::kNearest);
        EXPECT_EQ(zi[0], r.z) << r.x << "," << r.y;
    }
}

TEST(GridData, V4PassesThroughTheDataAndIsTheBiharmonicSpline) {
    std::vector<Sample> samples;
    for (const auto& p : scattered(12)) samples.push_back({p[0], p[1], 80 + std::sin(p[0] / 40) * 5 + p[1] / 30});
    const auto data = columns(samples);
    std::vector<std::array<double, 2>> at;
    for (const Sample& s : samples) at.push_back({s.x, s.y});
    const Matrix zi = interpolate(data, queries(at), Method::kV4);
    for (std::size_t k = 0; k < samples.size(); ++k) EXPECT_NEAR(zi[k], samples[k].z, kReproduced) << k;

    // Smooth between the data: second differences along a line shrink with
    // the square of the step, through data points too (the Green's function
    // has a continuous gradient at 0).
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        const double mx = (samples[k].x + samples[k + 1].x) / 2, my = (samples[k].y + samples[k + 1].y) / 2;
        for (const auto& p : {std::array<double, 2>{mx, my}, std::array<double, 2>{samples[k].x, samples[k].y}}) {
            const double h = 0.01;
            const Matrix d = interpolate(data, queries({{p[0] - h, p[1]}, {p[0], p[1]}, {p[0] + h, p[1]}}), Method::kV4);
            EXPECT_LT(std::fabs(d[0] - 2 * d[1] + d[2]), 1e-4) << k;
        }
    }

    // Two points, z 1 at A and 3 at B = A + (2, 0): the weights are 3 / g(2)
    // and 1 / g(2) with g(r) = r²(ln r − 1), g(2) = 4(ln 2 − 1).
    const double ln2 = std::log(2.0);
    const auto two = columns({{0, 0, 1}, {2, 0, 3}});
    struct Row {
        double x, y, z;
    } rows[] = {
        {1, 0, 1 / (1 - ln2)},              // both at r = 1, g = −1
        {1, 1, (2 - ln2) / (1 - ln2)},      // both at r² = 2
        {0, 0, 1},
        {2, 0, 3},
        {-2, 0, (3 * 4 * (ln2 - 1) + 16 * (2 * ln2 - 1)) / (4 * (ln2 - 1))}, // r 2 and 4, outside
    };
    for (const Row& r : rows) {
        const Matrix z2 = interpolate(two, queries({{r.x, r.y}}), Method::kV4);
        EXPECT_NEAR(z2[0], r.z, kReproduced) << r.x << "," << r.y;
    }
}

TEST(GridData, PointsCloserThanTheDuplicateDistanceMergeIntoTheirMeanValue) {
    // (5, 5) with z 1 and a second point with z 3 beside it: closer than the
    // duplicate distance they act as (5, 5) once with z 2, for every method
    // and everywhere; farther, as two points.
    const std::vector<Sample> around{{0, 0, 7}, {10, 0, 4}, {10, 10, 6}, {0, 10, 9}, {3, 8, 5}};
    std::vector<Sample> once = around;
    once.push_back({5, 5, 2});
    const struct {
        const char* name;
        double dx, dy;
        bool merged;
    } rows[] = {
        {"at the same place", 0, 0, true},
        {"a point measured twice, 1e-6 apart", 1e-6, 0, true},
        {"just within the distance", 0.0007, 0.0007, true},
        {"just beyond it", 0.0011, 0, false},
    };
    for (const auto& r : rows) {
        std::vector<Sample> twice = around;
        twice.push_back({5, 5, 1});
        twice.push_back({5 + r.dx, 5 + r.dy, 3});
        std::vector<std::array<double, 2>> at{{5, 5}, {5 + r.dx, 5 + r.dy}};
        for (double x = 0; x <= 10; x += 1.25)
            for (double y = 0; y <= 10; y += 2.5) at.push_back({x, y});
        for (Method m : {Method::kLinear, Method::kCubic, Method::kNearest, Method::kV4}) {
            SCOPED_TRACE(testing::Message() << r.name << ", method " << static_cast<int>(m));
            const Matrix a = interpolate(columns(twice), queries(at), m);
            if (!r.merged) {
                // Each point keeps its own value.
                EXPECT_NEAR(a[0], 1, kReproduced);
                EXPECT_NEAR(a[1], 3, kReproduced);
                continue;
            }
            const Matrix b = interpolate(columns(once), queries(at), m);
            EXPECT_NEAR(a[0], 2, kReproduced);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t k = 0; k < a.size(); ++k)
                EXPECT_NEAR(a[k], b[k], kReproduced) << at[k][0] << "," << at[k][1];
        }
    }
}

TEST(GridData, OutsideTheHullLinearCubicAndNearestGiveNaN) {
    // A triangle (0, 0), (10, 0), (0, 10) and a point inside it.
    const auto data = columns({{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {2, 2, 4}});
    const std::vector<std::array<double, 2>> outside{{-1e-6, 5}, {5, -1e-6}, {5.000001, 5}, {30, 30}, {-500, 20}};
    const std::vector<std::array<double, 2>> inside{{0, 5}, {5, 0}, {5, 5}, {0, 0}, {1, 1}};
    for (Method m : {Method::kLinear, Method::kCubic, Method::kNearest}) {
        SCOPED_TRACE(static_cast<int>(m));
        const Matrix out = interpolate(data, queries(outside), m);
        for (std::size_t k = 0; k < out.size(); ++k) EXPECT_TRUE(std::isnan(out[k])) << k;
        const Matrix in = interpolate(data, queries(inside), m);
        for (std::size_t k = 0; k < in.size(); ++k) EXPECT_TRUE(std::isfinite(in[k])) << k;
    }
    const Matrix v4 = interpolate(data, queries(outside), Method::kV4);
    for (std::size_t k = 0; k < v4.size(); ++k) EXPECT_TRUE(std::isfinite(v4[k])) << k;
    // A query that is not a number has no value.
    Queries q = queries({{1, 1}});
    q.x[0] = std::nan("");
    for (Method m : {Method::kLinear, Method::kCubic, Method::kNearest, Method::kV4}) {
        Matrix zi;
        EXPECT_EQ(numeric::griddata(data.x, data.y, data.z, q.x, q.y, m, zi), Status::kOk);
        EXPECT_TRUE(std::isnan(zi[0]));
    }
}

TEST(GridData, DataAMethodCannotUseGivesAStatus) {
    const std::vector<Sample> two{{0, 0, 1}, {5, 5, 2}};
    const std::vector<Sample> collinear{{0, 0, 1}, {2, 1, 2}, {4, 2, 3}, {8, 4, 5}};
    // Three samples of which two share their place: two distinct points.
    const std::vector<Sample> merged{{0, 0, 1}, {5, 5, 2}, {0, 0, 3}};
    // Two points e apart (at the origin, where e is exact): g(e) = 0.
    const double e = std::exp(1.0);
    struct Row {
        const char* name;
        std::vector<Sample> data;
        Method method;
        Status status;
    } rows[] = {
        {"linear, two points", two, Method::kLinear, Status::kTooFewPoints},
        {"cubic, two points", two, Method::kCubic, Status::kTooFewPoints},
        {"linear, two after merging", merged, Method::kLinear, Status::kTooFewPoints},
        {"linear, collinear", collinear, Method::kLinear, Status::kCollinear},
        {"cubic, collinear", collinear, Method::kCubic, Status::kCollinear},
        {"nearest, no data", {}, Method::kNearest, Status::kNoData},
        {"v4, no data", {}, Method::kV4, Status::kNoData},
        {"linear, no data", {}, Method::kLinear, Status::kTooFewPoints},
        {"v4, one point", {{0, 0, 1}}, Method::kV4, Status::kSingular},
        {"nearest, collinear", collinear, Method::kNearest, Status::kOk},
        {"v4, collinear", collinear, Method::kV4, Status::kOk},
        {"unknown method", collinear, static_cast<Method>(3), Status::kUnknownMethod},
        {"not a number", {{0, 0, 1}, {1, 0, std::nan("")}, {0, 1, 2}}, Method::kLinear, Status::kNonFiniteData},
    };
    const Queries q = queries({{1, 0.5}, {3, 3}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto d = columns(r.data);
        Matrix zi(1, 1, 7.0);
        const Status s = numeric::griddata(d.x, d.y, d.z, q.x, q.y, r.method, zi);
        EXPECT_EQ(s, r.status) << numeric::statusMessage(s);
        if (s == Status::kOk) EXPECT_EQ(zi.size(), 2u);
        else EXPECT_TRUE(zi.empty());
    }
    // The singular system, at the origin, where the distance is exactly e:
    // the two points are named.
    {
        const Matrix x = Matrix::column({0, e}), y = Matrix::column({0, 0}), z = Matrix::column({1, 2});
        Matrix zi;
        numeric::Details details;
        EXPECT_EQ(numeric::griddata(x, y, z, x, y, Method::kV4, zi, nullptr, &details), Status::kSingular);
        EXPECT_EQ(details.distinct, 2u);
        EXPECT_EQ(details.nearest[0], 0u);
        EXPECT_EQ(details.nearest[1], 1u);
        EXPECT_EQ(details.nearestDistance, e);
        EXPECT_EQ(details.extent, e);
    }
    // Shapes that do not agree.
    {
        const auto d = columns(collinear);
        Matrix zi;
        EXPECT_EQ(numeric::griddata(d.x, d.y, Matrix::column({1, 2}), q.x, q.y, Method::kNearest, zi),
                  Status::kSizeMismatch);
        EXPECT_EQ(numeric::griddata(d.x, d.y, d.z, q.x, Matrix(2, 1), Method::kNearest, zi), Status::kSizeMismatch);
    }
    // Nearest on collinear data: the segment is the hull.
    {
        const auto d = columns(collinear);
        const Matrix zi = interpolate(d, queries({{2, 1}, {5, 2.5}, {1, 0.5}, {1, 1}, {10, 5}}), Method::kNearest);
        EXPECT_EQ(zi[0], 2);
        EXPECT_EQ(zi[1], 3); // (4, 2) nearer than (8, 4)
        EXPECT_EQ(zi[2], 1); // midway between (0, 0) and (2, 1): the first given
        EXPECT_TRUE(std::isnan(zi[3]));
        EXPECT_TRUE(std::isnan(zi[4]));
    }
}

// A refusal names the points behind it: how many distinct points there are,
// the ends of the line they lie on, the two nearest points of a singular v4
// system or the point whose value misses and the point nearest it (by their
// indices in the data, a merged point by its first), and how far apart they
// are in how large an area.
TEST(GridData, ARefusalNamesThePointsBehindIt) {
    // On the line y = x / 2, given out of order; the last is (4, 2) again.
    const std::vector<Sample> collinear{{4, 2, 3}, {0, 0, 1}, {8, 4, 5}, {2, 1, 2}, {4, 2.0005, 3}};
    const std::vector<Sample> measuredTwice{
        {0, 0, 40}, {1e4, 0, 50}, {0.0015, 0, 64}, {0, 1e4, 45}, {1e4, 1e4, 55}};
    const struct {
        const char* name;
        std::vector<Sample> data;
        Method method;
        Status status;
        std::size_t distinct;
        std::size_t points[2]; // the line's ends, or the nearest two
        double distance, extent;
    } rows[] = {
        {"linear, two distinct of three",
         {{0, 0, 1}, {5, 5, 2}, {0, 0.0002, 3}},
         Method::kLinear,
         Status::kTooFewPoints,
         2,
         {0, 0},
         0,
         0},
        {"cubic, collinear", collinear, Method::kCubic, Status::kCollinear, 4, {1, 2}, 0, 0},
        {"v4, a point measured twice 1.5 mm apart among points 10 km away",
         measuredTwice,
         Method::kV4,
         Status::kIllConditioned,
         5,
         {0, 2},
         0.0015,
         1e4},
    };
    const Queries q = queries({{1, 1}});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto d = columns(r.data);
        Matrix zi;
        numeric::Details details;
        EXPECT_EQ(numeric::griddata(d.x, d.y, d.z, q.x, q.y, r.method, zi, nullptr, &details), r.status);
        EXPECT_EQ(details.distinct, r.distinct);
        if (r.status == Status::kCollinear) {
            EXPECT_EQ(details.ends[0], r.points[0]);
            EXPECT_EQ(details.ends[1], r.points[1]);
        }
        if (r.method == Method::kV4) {
            EXPECT_EQ(details.nearest[0], r.points[0]);
            EXPECT_EQ(details.nearest[1], r.points[1]);
            EXPECT_NEAR(details.nearestDistance, r.distance, 1e-6);
            EXPECT_NEAR(details.extent, r.extent, 1e-6);
        }
    }
}

TEST(GridData, DataThatIsNotANumberIsRefusedWithItsIndex) {
    const double nan = std::nan(""), inf = INFINITY;
    const struct {
        const char* name;
        std::size_t index;
        double x, y, z;
    } rows[] = {
        {"an elevation", 3, 4, 4, nan},
        {"an easting", 0, nan, 0, 1},
        {"a northing", 5, 9, inf, 1},
    };
    for (const auto& r : rows) {
        std::vector<Sample> samples{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}, {5, 2, 5}, {2, 5, 6}};
        samples[r.index] = {r.x, r.y, r.z};
        // A later point that is not a number either: the first is told.
        samples.push_back({nan, 1, 1});
        const auto d = columns(samples);
        const Queries q = queries({{1, 1}});
        for (Method m : {Method::kLinear, Method::kCubic, Method::kNearest, Method::kV4}) {
            SCOPED_TRACE(testing::Message() << r.name << ", method " << static_cast<int>(m));
            Matrix zi;
            numeric::Details details;
            EXPECT_EQ(numeric::griddata(d.x, d.y, d.z, q.x, q.y, m, zi, nullptr, &details), Status::kNonFiniteData);
            EXPECT_EQ(details.point, r.index);
            EXPECT_TRUE(zi.empty());
        }
    }
}

namespace {

std::vector<std::array<double, 3>> points(const Columns& d) {
    std::vector<std::array<double, 3>> out;
    for (std::size_t k = 0; k < d.x.size(); ++k) out.push_back({d.x[k], d.y[k], d.z[k]});
    return out;
}

std::vector<std::array<double, 2>> places(const Queries& q) {
    std::vector<std::array<double, 2>> out;
    for (std::size_t k = 0; k < q.x.size(); ++k) out.push_back({q.x[k], q.y[k]});
    return out;
}

} // namespace

// v4 refuses only data whose values a double-precision spline cannot give to
// the millimetre, judged by the spline computed exactly (60 digits) and
// what double precision gives of it (LAPACK's solve refined once): two
// points a short way apart among points far away, with elevations of 40 to
// 64 m or 2,000 m more. Where double precision holds the millimetre the
// answer is the exact spline's to the millimetre, however badly conditioned
// the system (10 m apart in a 100 km square: a condition number of 1e9);
// where it is off by more than that, v4 refuses and names the point.
TEST(GridData, V4RefusesOnlyWhereItsValuesMissTheMillimetre) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    const struct {
        const char* name;
        double apart, square, raise;
    } rows[] = {
        {"10 mm apart in a 100 km square", 0.01, 1e5, 0},
        {"1.5 mm apart in a 10 km square", 0.0015, 1e4, 0},
        {"1.5 mm apart in a 100 km square", 0.0015, 1e5, 0},
        {"1.1 mm apart in a 200 km square, elevations of 3,000 m", 0.0011, 2e5, 3000},
        {"10 mm apart in a 1 km square, elevations of 2,000 m", 0.01, 1e3, 2000},
        {"10 m apart in a 100 km square", 10, 1e5, 0},
        {"10 mm apart in a 100 m square", 0.01, 100, 0},
        {"1 m apart in a 1 km square, elevations of 2,000 m", 1, 1e3, 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<Sample> samples{{0, 0, 40 + r.raise},
                                          {r.apart, 0, 64 + r.raise},
                                          {r.square, 0, 50 + r.raise},
                                          {0, r.square, 45 + r.raise},
                                          {r.square, r.square, 55 + r.raise}};
        std::vector<std::array<double, 2>> at{{0, 0}, {r.apart / 2, 0}, {r.square / 3, r.square / 7}};
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) at.push_back({r.square * i / 6, r.square * j / 6});
        const auto d = columns(samples);
        const Queries q = queries(at);
        Matrix zi;
        numeric::Details details;
        const Status status = numeric::griddata(d.x, d.y, d.z, q.x, q.y, Method::kV4, zi, nullptr, &details);

        const auto ref = platform::test::BiharmonicReference(python, points(d), places(q));
        ASSERT_TRUE(ref.computed) << ref.command;
        // The rows keep clear of the millimetre, where the judgment of the
        // error (an estimate of its size) could decide either way.
        const double resolution = numeric::kElevationResolution;
        ASSERT_TRUE(ref.doubleError < resolution / 10 || ref.doubleError > 3 * resolution) << ref.doubleError;
        const Status expected = ref.doubleError < resolution ? Status::kOk : Status::kIllConditioned;
        EXPECT_EQ(status, expected) << numeric::statusMessage(status) << ", off by " << ref.doubleError
                                    << ", judged " << details.valueError;
        if (status != Status::kOk) {
            EXPECT_TRUE(zi.empty());
            EXPECT_GT(details.valueError, resolution);
            // The points named are the close pair.
            EXPECT_EQ(details.nearest[0], 0u);
            EXPECT_EQ(details.nearest[1], 1u);
            EXPECT_NEAR(details.nearestDistance, r.apart, 1e-9);
            EXPECT_NEAR(details.extent, r.square, 1e-6);
            continue;
        }
        EXPECT_LE(details.valueError, resolution);
        for (std::size_t k = 0; k < at.size(); ++k)
            EXPECT_NEAR(zi[k], ref.values[k], resolution) << at[k][0] << "," << at[k][1];
    }
}

// Survey data answer, within the millimetre of the spline solved
// independently, on a 21 × 21 grid over their extents; their systems'
// condition numbers (1e9 to 1e11) once had them refused.
TEST(GridData, V4AnswersSurveysAsTheIndependentSplineDoes) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    for (const auto& survey : platform::test::Surveys()) {
        SCOPED_TRACE(survey.name);
        std::vector<double> x, y, z;
        for (const auto& p : survey.points) {
            x.push_back(p[0]);
            y.push_back(p[1]);
            z.push_back(p[2]);
        }
        const auto grid = platform::test::GridOverExtents(survey.points);
        Matrix xi(1, grid.size()), yi(1, grid.size()), zi;
        for (std::size_t k = 0; k < grid.size(); ++k) {
            xi[k] = grid[k][0];
            yi[k] = grid[k][1];
        }
        numeric::Details details;
        ASSERT_EQ(numeric::griddata(Matrix::column(x), Matrix::column(y), Matrix::column(z), xi, yi, Method::kV4, zi,
                                    nullptr, &details),
                  Status::kOk);
        EXPECT_LT(details.valueError, numeric::kElevationResolution / 1000);
        const auto ref = platform::test::BiharmonicReference(python, survey.points, grid);
        ASSERT_TRUE(ref.computed) << ref.command;
        double worst = 0;
        for (std::size_t k = 0; k < grid.size(); ++k) worst = std::max(worst, std::fabs(zi[k] - ref.values[k]));
        EXPECT_LT(worst, numeric::kElevationResolution);
    }
}

namespace {

using Point3 = std::array<double, 3>;
using Point2 = std::array<double, 2>;

// A lines × lines grid about the middle of the points' extents, `times`
// their size.
std::vector<Point2> gridAbout(const std::vector<Point3>& points, double times, int lines) {
    double lo[2] = {points[0][0], points[0][1]}, hi[2] = {lo[0], lo[1]};
    for (const auto& p : points)
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
    std::vector<Point2> grid;
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < lines; ++c) {
            const double u = static_cast<double>(c) / (lines - 1) - 0.5, v = static_cast<double>(r) / (lines - 1) - 0.5;
            grid.push_back({(lo[0] + hi[0]) / 2 + times * (hi[0] - lo[0]) * u,
                            (lo[1] + hi[1]) / 2 + times * (hi[1] - lo[1]) * v});
        }
    return grid;
}

} // namespace

// v4 judges its values where it gives them, at every query as at the data
// points, and answers only to the millimetre of the spline solved
// independently, with a judged error no smaller than the true one. Beside
// two points close together the rounding of the system's values in double
// comes back many times over between the data points, and more so far out
// of them: kerb tops 5 to 7 mm beside survey points along a corridor (once
// answered up to 4.5 mm off, judged 0.4 mm), a pair 1.2 or 1.5 mm apart in a
// 1 km square on grids three and ten times its extent (up to 1.6 and 20 mm
// off). Where even the exact weights' values cannot be summed to the
// millimetre (a grid a hundred times the extent) the data are refused,
// naming the pair.
TEST(GridData, V4HoldsTheMillimetreAtEveryQuery) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    const struct {
        const char* name;
        std::vector<Point3> points;
        std::vector<std::pair<double, int>> grids; // times the extent, lines
        std::size_t pair[2];                        // the pair a refusal names
    } rows[] = {
        {"5,000 corridor points, 50 kerb tops 5-7 mm beside them", platform::test::KerbCorridor(1, 5000, 50), {{1, 20}}, {0, 0}},
        {"a pair 1.2 mm apart in a 1 km square", platform::test::SquareWithPair(1, 0.0012), {{1, 21}, {3, 21}, {10, 21}, {100, 5}},
         {0, 31}},
        {"a pair 1.5 mm apart in a 1 km square", platform::test::SquareWithPair(2, 0.0015), {{1, 21}, {3, 21}, {10, 21}}, {0, 31}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Point2> all;
        for (const auto& [times, lines] : row.grids) {
            const auto grid = gridAbout(row.points, times, lines);
            all.insert(all.end(), grid.begin(), grid.end());
        }
        const auto ref = platform::test::BiharmonicReference(python, row.points, all);
        ASSERT_TRUE(ref.computed) << ref.command;
        Matrix x(row.points.size(), 1), y(row.points.size(), 1), z(row.points.size(), 1);
        for (std::size_t k = 0; k < row.points.size(); ++k) {
            x[k] = row.points[k][0];
            y[k] = row.points[k][1];
            z[k] = row.points[k][2];
        }
        std::size_t first = 0;
        for (const auto& [times, lines] : row.grids) {
            SCOPED_TRACE(testing::Message() << "a grid " << times << " times the extent");
            const auto grid = gridAbout(row.points, times, lines);
            Matrix xi(1, grid.size()), yi(1, grid.size()), zi;
            for (std::size_t k = 0; k < grid.size(); ++k) {
                xi[k] = grid[k][0];
                yi[k] = grid[k][1];
            }
            numeric::Details details;
            const Status status = numeric::griddata(x, y, z, xi, yi, Method::kV4, zi, nullptr, &details);
            EXPECT_LE(details.valueError, numeric::kElevationResolution);
            if (times >= 100) {
                EXPECT_EQ(status, Status::kIllConditioned);
                EXPECT_GT(details.queryError, numeric::kElevationResolution);
                EXPECT_TRUE(zi.empty());
                EXPECT_EQ(details.nearest[0], row.pair[0]);
                EXPECT_EQ(details.nearest[1], row.pair[1]);
            } else {
                ASSERT_EQ(status, Status::kOk) << "judged " << details.queryError;
                double worst = 0;
                for (std::size_t k = 0; k < grid.size(); ++k)
                    worst = std::max(worst, std::fabs(zi[k] - ref.values[first + k]));
                EXPECT_LT(worst, numeric::kElevationResolution);
                // The independent spline's own rounding (tens of µm beside
                // the kerb tops) is no error of ours.
                EXPECT_GE(details.queryError + ref.ownError, worst) << "the independent spline within " << ref.ownError;
                EXPECT_LE(details.queryError, numeric::kElevationResolution);
            }
            first += grid.size();
        }
    }
}

// A data point is judged after the last correction as a query is: where
// what that correction changes there misses the millimetre, the weights get
// another pass instead of a refusal. Steep pairs 1.5 and 2 mm apart (50 m
// apart in elevation) in a 1 km square, once refused at the data points,
// are answered to the millimetre of the exact spline at the data points and
// on a grid over the square, their judged errors no smaller than the true
// ones.
TEST(GridData, V4GivesTheDataPointsTheQueriesLastPass) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    const struct {
        unsigned seed;
        double apart;
    } rows[] = {{2, 0.0015}, {4, 0.0015}, {5, 0.0015}, {7, 0.0015}, {7, 0.002}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "seed " << row.seed << ", " << row.apart * 1000 << " mm apart");
        const std::vector<Point3> points = platform::test::SquareWithPair(row.seed, row.apart, 50);
        std::vector<Point2> at;
        for (const Point3& p : points) at.push_back({p[0], p[1]});
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) at.push_back({500000 + 100.0 * i, 3000000 + 100.0 * j});
        const auto ref = platform::test::BiharmonicReference(python, points, at);
        ASSERT_TRUE(ref.computed) << ref.command;
        Matrix x(points.size(), 1), y(points.size(), 1), z(points.size(), 1), xi(1, at.size()), yi(1, at.size()), zi;
        for (std::size_t k = 0; k < points.size(); ++k) {
            x[k] = points[k][0];
            y[k] = points[k][1];
            z[k] = points[k][2];
        }
        for (std::size_t k = 0; k < at.size(); ++k) {
            xi[k] = at[k][0];
            yi[k] = at[k][1];
        }
        numeric::Details details;
        ASSERT_EQ(numeric::griddata(x, y, z, xi, yi, Method::kV4, zi, nullptr, &details), Status::kOk)
            << "judged " << details.valueError << " at the data points";
        EXPECT_LE(details.valueError, numeric::kElevationResolution);
        EXPECT_LE(details.queryError, numeric::kElevationResolution);
        double worst = 0;
        for (std::size_t k = 0; k < at.size(); ++k) worst = std::max(worst, std::fabs(zi[k] - ref.values[k]));
        EXPECT_LT(worst, numeric::kElevationResolution);
        EXPECT_GE(details.queryError + ref.ownError, worst) << "the independent spline within " << ref.ownError;
    }
}

// A Progress hears v4's solve and sums from 0 to 1, and stops them.
TEST(GridData, V4TellsItsProgressAndStopsWhenAsked) {
    struct Recorder : numeric::Progress {
        std::vector<double> heard;
        double stopAt = 2; // answers false from this share on
        bool advance(double done) override {
            heard.push_back(done);
            return done < stopAt;
        }
    };
    std::vector<Sample> samples;
    for (const auto& p : scattered(60))
        samples.push_back({p[0], p[1], 50 + p[0] / 20 - p[1] / 30});
    const auto d = columns(samples);
    const Queries q = queries(fieldGrid());
    {
        Recorder all;
        Matrix zi;
        ASSERT_EQ(numeric::griddata(d.x, d.y, d.z, q.x, q.y, Method::kV4, zi, &all), Status::kOk);
        ASSERT_GT(all.heard.size(), 10u);
        EXPECT_GT(all.heard.front(), 0);
        for (std::size_t k = 1; k < all.heard.size(); ++k)
            EXPECT_GE(all.heard[k], all.heard[k - 1]);
        EXPECT_EQ(all.heard.back(), 1);
        EXPECT_EQ(zi.size(), q.x.size());
    }
    // Stopped in the solve and in the sums over the queries.
    for (double stopAt : {0.0, 0.9}) {
        SCOPED_TRACE(stopAt);
        Recorder stopping;
        stopping.stopAt = stopAt;
        Matrix zi(1, 1, 7.0);
        EXPECT_EQ(numeric::griddata(d.x, d.y, d.z, q.x, q.y, Method::kV4, zi, &stopping), Status::kCancelled);
        EXPECT_TRUE(zi.empty());
        ASSERT_FALSE(stopping.heard.empty());
        EXPECT_LT(stopping.heard.back(), 1);
        EXPECT_GE(stopping.heard.back(), stopAt);
    }
}

// A v4 system larger than its share of the memory available is refused
// before anything is computed, with what it needs and what there is: one of
// 0.9 times what is available, which the machine's memory would hold, and
// one larger than the machine's memory.
TEST(GridData, V4RefusesASystemLargerThanItsShareOfTheMemoryBeforeStarting) {
    const double physical = numeric::physicalMemoryBytes();
    ASSERT_GT(physical, 0);
    for (const bool beyondTheMachine : {true, false}) {
        SCOPED_TRACE(beyondTheMachine ? "more than the machine's memory" : "0.9 times the memory available");
        const double available = numeric::availableMemoryBytes();
        ASSERT_GT(available, 0);
        ASSERT_LE(available, physical);
        const double memory = beyondTheMachine ? physical : 0.9 * available;
        // side² points on a 1 m grid: (side²)² doubles are more than `memory`.
        const auto side = static_cast<std::size_t>(std::sqrt(std::sqrt(memory / sizeof(double)))) + 1;
        std::vector<double> x, y, z;
        for (std::size_t i = 0; i < side; ++i)
            for (std::size_t j = 0; j < side; ++j) {
                x.push_back(kX0 + static_cast<double>(i));
                y.push_back(kY0 + static_cast<double>(j));
                z.push_back(50);
            }
        struct Silent : numeric::Progress {
            int calls = 0;
            bool advance(double) override {
                ++calls;
                return true;
            }
        } progress;
        const Queries q = queries({{1, 1}});
        Matrix zi;
        numeric::Details details;
        EXPECT_EQ(numeric::griddata(Matrix::column(x), Matrix::column(y), Matrix::column(z), q.x, q.y,
                                    Method::kV4, zi, &progress, &details),
                  Status::kTooLarge);
        // The system, and little beside it.
        const double system = static_cast<double>(x.size()) * static_cast<double>(x.size()) * sizeof(double);
        EXPECT_GE(details.neededBytes, system);
        EXPECT_LE(details.neededBytes, 1.01 * system);
        // What was available when asked: not the machine's memory, and near
        // what the test saw (other programs come and go).
        EXPECT_LT(details.memoryBytes, physical);
        EXPECT_GT(details.memoryBytes, 0.5 * available);
        EXPECT_EQ(progress.calls, 0);
        EXPECT_TRUE(zi.empty());
    }
}

TEST(GridData, MeshgridOfColonRangesFeedsTheGrid) {
    // The grid interpolation's use: a linear plane over a meshgrid keeps the
    // meshgrid's shape, rows along y.
    const auto data = columns({{0, 0, 0}, {20, 0, 20}, {20, 10, 30}, {0, 10, 10}});
    const numeric::MeshGrid g =
        numeric::meshgrid(numeric::colon(kX0, 5, kX0 + 25), numeric::colon(kY0, 5, kY0 + 10));
    Matrix zi;
    ASSERT_EQ(numeric::griddata(data.x, data.y, data.z, g.X, g.Y, Method::kLinear, zi), Status::kOk);
    ASSERT_EQ(zi.rows(), 3u);
    ASSERT_EQ(zi.cols(), 6u);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 6; ++c) {
            if (c == 5)
                EXPECT_TRUE(std::isnan(zi(r, c)));
            else
                EXPECT_NEAR(zi(r, c), 5.0 * c + 5.0 * r, kReproduced) << r << "," << c;
        }
}

} // namespace
