// Contours on generated terrains against pinned results: the polylines, their
// point order and closure, level by level, on terrains with levels through
// vertices and flat triangles, break lines, removed regions, and edits between
// the calls (an edit must drop whatever the contours keep between calls).
// The pins were taken from the scan over every triangle that contours were
// first drawn with (the cliffs' from the index of single triangles that
// followed it, which gave the scan's polylines); any change of a point, of
// the order or of the closure changes the digest.
#include "surveyorigin.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kContourSide = 400.0;

// Elevations on a half-metre step: many vertices lie on the levels below,
// and neighbouring equal corners make flat triangles.
double ContourGround(double x, double y) {
    double u = x - kX0, v = y - kY0;
    double z = 20.0 + 8.0 * std::sin(u / 60.0) * std::cos(v / 45.0) + 0.02 * u;
    return std::round(z * 2.0) / 2.0;
}

struct Rng {
    std::mt19937_64 g;
    explicit Rng(unsigned seed) : g(seed) {}
    double Next() { return double(g() >> 11) * 0x1.0p-53; }
};

AcGePoint3dArray ContourScattered(int n, unsigned seed) {
    Rng r(seed);
    AcGePoint3dArray a;
    for (int i = 0; i < n; ++i) {
        double x = kX0 + kContourSide * r.Next(), y = kY0 + kContourSide * r.Next();
        a.append(AcGePoint3d(x, y, ContourGround(x, y)));
    }
    return a;
}

// A regular grid: co-circular squares, rows of equal elevations.
AcGePoint3dArray Grid(int side) {
    AcGePoint3dArray a;
    double step = kContourSide / (side - 1);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            double x = kX0 + i * step, y = kY0 + j * step;
            a.append(AcGePoint3d(x, y, ContourGround(x, y)));
        }
    return a;
}

AcGePoint3dArray ContourSquare(double cx, double cy, double half) {
    AcGePoint3dArray a;
    a.append(AcGePoint3d(cx - half, cy - half, 0));
    a.append(AcGePoint3d(cx + half, cy - half, 0));
    a.append(AcGePoint3d(cx + half, cy + half, 0));
    a.append(AcGePoint3d(cx - half, cy + half, 0));
    return a;
}

struct ContourDigest {
    std::uint64_t hash = 1469598103934665603ull;
    int lines = 0, points = 0, closed = 0;
    void Add(std::uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            hash ^= (v >> (8 * k)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    void Add(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        Add(v);
    }
    // Every level from lo to hi in steps of `step` (through vertices), and
    // half a step off them.
    void Levels(CTin& tin, double lo, double hi, double step) {
        for (double level = lo; level <= hi; level += step / 2) {
            CSetOfPolylinesIterator set;
            tin.Contour(level, set);
            Add(level);
            Add(std::uint64_t(set.NumPolylines()));
            for (int i = 0; i < set.NumPolylines(); ++i) {
                const AcGePoint3dArray& line = set.Polyline(i);
                ++lines;
                points += line.length();
                if (line.length() > 2 && line[0].x == line[line.length() - 1].x &&
                    line[0].y == line[line.length() - 1].y)
                    ++closed;
                Add(std::uint64_t(line.length()));
                for (int k = 0; k < line.length(); ++k) {
                    Add(line[k].x);
                    Add(line[k].y);
                    Add(line[k].z);
                }
            }
        }
    }
};

void Fill(CTin& tin, const AcGePoint3dArray& pts) {
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(pts, last, status, nullptr), 1);
}

enum class Extra { None, Breaklines, Holes, Edits, Cliffs };

struct ContourCase {
    const char* name;
    bool grid;
    int points;
    unsigned seed;
    Extra extra;
    std::uint64_t hash;
    int lines, points_, closed;
};

// Two cliffs of 25 m across the ground: tall triangles among low ones.
AcGePoint3dArray Cliffs(int n, unsigned seed) {
    AcGePoint3dArray a = ContourScattered(n, seed);
    for (int i = 0; i < a.length(); ++i) {
        double u = a[i].x - kX0, v = a[i].y - kY0;
        if (u > 150 && u < 230) a[i].z += 25.0;
        if (v > 300) a[i].z -= 25.0;
    }
    return a;
}

void Build(CTin& tin, const ContourCase& c) {
    tin.SetTolerance(1e-7);
    if (c.extra == Extra::Cliffs) {
        // Points deleted and others inserted after them: the new triangles
        // take the places of the deleted ones all over the pool.
        AcGePoint3dArray pts = Cliffs(c.points, c.seed);
        Fill(tin, pts);
        int deleted = 0;
        for (int i = 0; i < pts.length(); i += 7)
            deleted += tin.DeletePoint(pts[i]);
        EXPECT_GT(deleted, pts.length() / 8);
        Fill(tin, Cliffs(c.points / 5, c.seed + 1));
        return;
    }
    Fill(tin, c.grid ? Grid(c.points) : ContourScattered(c.points, c.seed));
    if (c.extra == Extra::Breaklines || c.extra == Extra::Holes) {
        Rng r(c.seed + 100);
        for (int k = 0; k < 6; ++k) {
            double x = kX0 + 40 + 320 * r.Next(), y = kY0 + 40 + 320 * r.Next(), a = 6.283 * r.Next();
            AcGePoint3dArray line;
            for (int i = 0; i <= 5; ++i) {
                double px = x + 12.0 * i * std::cos(a), py = y + 12.0 * i * std::sin(a);
                line.append(AcGePoint3d(px, py, ContourGround(px, py) + 0.5));
            }
            CTerrainPoint v;
            ASSERT_EQ(tin.InsertBreakline(line, v, nullptr), 1);
        }
    }
    if (c.extra == Extra::Holes) {
        ASSERT_EQ(tin.SetInnerBoundary(ContourSquare(kX0 + 120, kY0 + 130, 35), 0, 0, 1, 0, 0), 1);
        ASSERT_EQ(tin.SetInnerBoundary(ContourSquare(kX0 + 280, kY0 + 250, 50), 0, 1, 1, 0, 0), 1);
        ASSERT_EQ(tin.SetInnerBoundary(ContourSquare(kX0 + 200, kY0 + 200, 170), 0, 1, 0, 0, 0), 1);
    }
}

TEST(Contour, GivesThePinnedPolylinesOnGeneratedTerrains) {
    const ContourCase cases[] = {
        {"scattered", false, 4000, 1, Extra::None, 0xd0648d79e2ef24c7ull, 1326, 10025, 26},
        {"grid", true, 60, 0, Extra::None, 0x88d557ebe4cb9cf8ull, 1288, 9053, 32},
        {"breaklines", false, 3000, 2, Extra::Breaklines, 0xf972d289fa6ff927ull, 1039, 8727, 31},
        {"holes", false, 3000, 3, Extra::Holes, 0x5da004c84e556dedull, 724, 6090, 12},
        {"edits", false, 2500, 4, Extra::Edits, 0xaddac23d8e9c3155ull, 2791, 40290, 243},
        {"cliffs", false, 6000, 6, Extra::Cliffs, 0x7f6794935bb3ba5dull, 2492, 41709, 109},
    };
    for (const ContourCase& c : cases) {
        CTin tin;
        Build(tin, c);
        ContourDigest d;
        d.Levels(tin, 10.0, 32.0, 1.0);
        if (c.extra == Extra::Cliffs) d.Levels(tin, -14.0, 56.0, 2.0);
        if (c.extra == Extra::Edits) {
            // Each edit between the calls: an elevation, a hidden and a shown
            // triangle, a shift of every elevation, a new point.
            AcGePoint3dArray pts = ContourScattered(c.points, c.seed);
            ASSERT_EQ(tin.SetElevation(pts[10], pts[10].z + 3.0), 1);
            d.Levels(tin, 14.0, 26.0, 1.0);
            CTinTriangle t;
            ASSERT_EQ(tin.FindTriangle(pts[20].x + 0.01, pts[20].y, t), 1);
            ASSERT_EQ(tin.HideTriangle(t), 1);
            d.Levels(tin, 14.0, 26.0, 1.0);
            ASSERT_EQ(tin.ShowTriangle(t), 1);
            d.Levels(tin, 14.0, 26.0, 1.0);
            tin.AdjustElevations(0.25);
            d.Levels(tin, 14.0, 26.0, 1.0);
            AcGePoint3dArray one;
            one.append(AcGePoint3d(kX0 + 201.5, kY0 + 198.25, 40.0));
            Fill(tin, one);
            d.Levels(tin, 14.0, 40.0, 1.0);
        }
        EXPECT_EQ(d.hash, c.hash) << c.name;
        EXPECT_EQ(d.lines, c.lines) << c.name;
        EXPECT_EQ(d.points, c.points_) << c.name;
        EXPECT_EQ(d.closed, c.closed) << c.name;
    }
}

TEST(Contour, ALevelThatIsNoNumberGivesNoPolylines) {
    // (the scan over every triangle gave polylines of points that were no
    // numbers either)
    CTin tin;
    Fill(tin, ContourScattered(500, 5));
    CSetOfPolylinesIterator set;
    for (double level : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        tin.Contour(level, set);
        EXPECT_EQ(set.NumPolylines(), 0) << level;
    }
    tin.Contour(20.25, set);
    EXPECT_GT(set.NumPolylines(), 0);
}

TEST(ContourLevels, TheMultiplesOfTheIntervalFromTheLowestUpToBelowTheHighest) {
    const struct {
        const char* what;
        double lowest, highest, interval, base;
        std::vector<double> levels;
    } rows[] = {
        {"between levels", 12.34, 12.8, 0.1, 0, {12.4, 12.5, 12.6, 12.7}},
        {"the lowest on a level, the highest on one", 12.3, 12.6, 0.1, 0, {12.3, 12.4, 12.5}},
        {"below zero", -2.35, -2.05, 0.1, 0, {-2.3, -2.2, -2.1}},
        {"a metre over four and a half", 100.2, 104.9, 1, 0, {101, 102, 103, 104}},
        {"half a metre", 10, 11.2, 0.5, 0, {10, 10.5, 11}},
        {"from a base", 101.3, 108.9, 2, 1, {103, 105, 107}},
        {"a range within one interval", 12.31, 12.39, 0.1, 0, {}},
        {"a flat surface on a level", 12.3, 12.3, 0.1, 0, {}},
        {"no interval", 10, 20, 0, 0, {}},
        {"a negative interval", 10, 20, -1, 0, {}},
        {"bounds that are no numbers", std::nan(""), 20, 1, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<double> levels = CTin::ContourLevels(row.lowest, row.highest, row.interval, row.base);
        ASSERT_EQ(levels.size(), row.levels.size());
        for (size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], row.levels[i], 1e-9) << i;
    }
}

TEST(ContourLevels, AgreeWithWholeMillimetresOnRandomRanges) {
    // Bounds and intervals in whole millimetres: the levels are the multiples
    // of the interval from the lowest (inclusive) to the highest (exclusive),
    // counted in integers.
    std::mt19937 random(271);
    std::uniform_int_distribution<long long> bound(-50000, 400000), span(0, 30000), step(1, 5000);
    for (int n = 0; n < 500; ++n) {
        const long long low = bound(random), high = low + span(random), interval = step(random);
        std::vector<long long> want;
        for (long long k = low / interval - 1; k * interval < high; ++k)
            if (k * interval >= low) want.push_back(k * interval);
        const std::vector<double> got = CTin::ContourLevels(low / 1000.0, high / 1000.0, interval / 1000.0);
        ASSERT_EQ(got.size(), want.size()) << low << " " << high << " " << interval;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i] / 1000.0, 1e-9) << low << " " << high << " " << interval << " " << i;
    }
}

TEST(ContourLevels, AnIndexContourIsAMultipleOfFiveIntervalsFromZero) {
    const struct {
        double level, interval;
        bool index;
    } rows[] = {
        {0, 0.1, true},       {0.5, 0.1, true},   {12.5, 0.1, true},   {12.4, 0.1, false}, {-2.5, 0.1, true},
        {-2.4, 0.1, false},   {10, 0.5, true},    {10.5, 0.5, false},  {12.5, 0.5, true},  {10.05, 0.05, false},
        {10.25, 0.05, true},  {105, 1, true},     {104, 1, false},     {10, 0, false},     {10, -2, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CTin::IsIndexLevel(row.level, row.interval), row.index) << row.level << " " << row.interval;
    // Levels made as the maps make them, k intervals up: every fifth k.
    for (double interval : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0})
        for (long long k = -40; k <= 40; ++k)
            EXPECT_EQ(CTin::IsIndexLevel(k * interval, interval), k % 5 == 0) << k << " " << interval;
}

TEST(ContourLevels, AMapCountingFromItsLowestContourHasItsIndexContoursFromThere) {
    const struct {
        double level, interval, base;
        bool index;
    } rows[] = {
        {10.05, 0.1, 10.05, true}, {10.15, 0.1, 10.05, false}, {10.55, 0.1, 10.05, true}, {11.05, 0.1, 10.05, true},
        {10.95, 0.1, 10.05, false}, {5.02, 0.1, 5.02, true},   {5.52, 0.1, 5.02, true},   {6.02, 0.1, 5.02, true},
        {5.12, 0.1, 5.02, false},  {10.25, 0.04, 10.05, true}, {10.21, 0.04, 10.05, false}, {10.5, 0.1, 10.05, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CTin::IsIndexLevel(row.level, row.interval, row.base), row.index)
            << row.level << " from " << row.base << " by " << row.interval;
}

} // namespace
