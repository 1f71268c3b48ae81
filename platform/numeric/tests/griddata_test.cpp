// griddata on small data sets at survey coordinates.
#include "numeric/griddata.h"

#include "delaunay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

TEST(GridData, LinearAndCubicReproducePlanesCubicQuadratics) {
    const auto plane = [](double x, double y) { return 12.5 + 0.013 * x - 0.021 * y; };
    const auto quadratic = [](double x, double y) {
        return 3 + 0.002 * x * x - 0.001 * x * y + 0.0005 * y * y - 0.04 * x;
    };
    struct Row {
        const char* name;
        Method method;
        std::function<double(double, double)> f;
    } rows[] = {
        {"linear, plane", Method::kLinear, plane},
        {"cubic, plane", Method::kCubic, plane},
        {"cubic, quadratic", Method::kCubic, quadratic},
    };
    const auto at = scattered(40);
    const auto grid = fieldGrid();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Matrix zi = interpolate(columns(sampled(at, r.f)), queries(grid), r.method);
        ASSERT_EQ(zi.size(), grid.size());
        for (std::size_t k = 0; k < grid.size(); ++k)
            EXPECT_NEAR(zi[k], r.f(grid[k][0], grid[k][1]), kReproduced) << grid[k][0] << "," << grid[k][1];
    }
    // Linear does not reproduce the quadratic: the test above can tell.
    const Matrix linear = interpolate(columns(sampled(at, quadratic)), queries({{101, 77}}), Method::kLinear);
    EXPECT_GT(std::fabs(linear[0] - quadratic(101, 77)), 1e-3);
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

TEST(GridData, PointsAtOneSpotMergeIntoTheirMeanValue) {
    // (5, 5) twice with z 1 and 3 acts as (5, 5) once with z 2, for every
    // method and everywhere.
    const std::vector<Sample> around{{0, 0, 7}, {10, 0, 4}, {10, 10, 6}, {0, 10, 9}, {3, 8, 5}};
    std::vector<Sample> twice = around, once = around;
    twice.push_back({5, 5, 1});
    twice.push_back({5, 5, 3});
    once.push_back({5, 5, 2});
    std::vector<std::array<double, 2>> at{{5, 5}};
    for (double x = 0; x <= 10; x += 1.25)
        for (double y = 0; y <= 10; y += 2.5) at.push_back({x, y});
    for (Method m : {Method::kLinear, Method::kCubic, Method::kNearest, Method::kV4}) {
        SCOPED_TRACE(static_cast<int>(m));
        const Matrix a = interpolate(columns(twice), queries(at), m);
        const Matrix b = interpolate(columns(once), queries(at), m);
        EXPECT_NEAR(a[0], 2, kReproduced);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], kReproduced) << at[k][0] << "," << at[k][1];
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
    // The singular system, at the origin, where the distance is exactly e.
    {
        const Matrix x = Matrix::column({0, e}), y = Matrix::column({0, 0}), z = Matrix::column({1, 2});
        Matrix zi;
        EXPECT_EQ(numeric::griddata(x, y, z, x, y, Method::kV4, zi), Status::kSingular);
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

TEST(GridData, MeshgridOfColonRangesFeedsTheGrid) {
    // The grid interpolation's use: a linear plane over a meshgrid keeps the
    // meshgrid's shape, rows along y.
    const auto data = columns({{0, 0, 0}, {20, 0, 20}, {20, 10, 30}, {0, 10, 10}});
    const numeric::MeshGrid g = numeric::meshgrid(numeric::colon(kX0, 5, kX0 + 25), numeric::colon(kY0, 5, kY0 + 10));
    Matrix zi;
    ASSERT_EQ(numeric::griddata(data.x, data.y, data.z, g.X, g.Y, Method::kLinear, zi), Status::kOk);
    ASSERT_EQ(zi.rows(), 3u);
    ASSERT_EQ(zi.cols(), 6u);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 6; ++c) {
            if (c == 5) EXPECT_TRUE(std::isnan(zi(r, c)));
            else EXPECT_NEAR(zi(r, c), 5.0 * c + 5.0 * r, kReproduced) << r << "," << c;
        }
}

} // namespace
