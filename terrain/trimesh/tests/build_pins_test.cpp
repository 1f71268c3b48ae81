// Builds of generated terrains against pinned terrain streams: scattered
// points, points added to a built terrain, break lines and removed regions.
// The pins were taken before the vertex records of a build were laid out in
// insertion order; any change of a triangle, of a vertex number or of the
// order of the stream changes the digest. The caller's order of the points
// stays what GetPoints gives.
#include "parallel.h"
#include "surveyorigin.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr double kSide = 400.0;

double Ground(double x, double y) {
    double u = x - kX0, v = y - kY0;
    return 20.0 + 8.0 * std::sin(u / 60.0) * std::cos(v / 45.0) + 0.02 * u;
}

AcGePoint3dArray Scattered(int n, unsigned seed) {
    std::mt19937_64 g(seed);
    auto next = [&g] { return double(g() >> 11) * 0x1.0p-53; };
    AcGePoint3dArray a;
    for (int i = 0; i < n; ++i) {
        double x = kX0 + kSide * next(), y = kY0 + kSide * next();
        a.append(AcGePoint3d(x, y, Ground(x, y)));
    }
    return a;
}

AcGePoint3dArray Square(double cx, double cy, double half) {
    AcGePoint3dArray a;
    a.append(AcGePoint3d(cx - half, cy - half, 0));
    a.append(AcGePoint3d(cx + half, cy - half, 0));
    a.append(AcGePoint3d(cx + half, cy + half, 0));
    a.append(AcGePoint3d(cx - half, cy + half, 0));
    return a;
}

AcGePoint3dArray Breakline(unsigned seed) {
    std::mt19937_64 g(seed);
    auto next = [&g] { return double(g() >> 11) * 0x1.0p-53; };
    double x = kX0 + 40 + 320 * next(), y = kY0 + 40 + 320 * next(), a = 6.283 * next();
    AcGePoint3dArray line;
    for (int i = 0; i <= 5; ++i) {
        double px = x + 12.0 * i * std::cos(a), py = y + 12.0 * i * std::sin(a);
        line.append(AcGePoint3d(px, py, Ground(px, py) + 0.5));
    }
    return line;
}

std::uint64_t Digest(const AcArray<BYTE>& data) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < data.length(); ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h ^ std::uint64_t(data.length());
}

enum class Build { Points, TwoBatches, Breaklines, Holes, Constructor };

struct Case {
    const char* name;
    Build build;
    int points;
    unsigned seed;
    std::uint64_t digest;
};

TEST(BuildPins, GeneratedTerrainsGiveThePinnedStreamsAndKeepThePointOrder) {
    const Case cases[] = {
        {"points", Build::Points, 5000, 1, 0x235bcc2b919beb43ull},
        {"two batches", Build::TwoBatches, 4000, 2, 0x73836f68ba207c51ull},
        {"break lines", Build::Breaklines, 3000, 3, 0x5b45be392df50b4aull},
        {"holes", Build::Holes, 3000, 4, 0x8b702be4e0f25a6dull},
        {"constructor", Build::Constructor, 3000, 5, 0xeff1f41327dcb70dull},
    };
    for (const Case& c : cases) {
        const AcGePoint3dArray pts = Scattered(c.points, c.seed);
        AcArray<AcGePoint3dArray> lines;
        for (unsigned k = 0; k < 6; ++k)
            lines.append(Breakline(c.seed * 100 + k));
        CTin* tin = nullptr;
        CTerrainPoint last;
        AcArray<int> status;
        if (c.build == Build::Constructor) {
            AcGeVoidPointerArray refs;
            for (int k = 0; k < lines.length(); ++k)
                refs.append(&lines[k]);
            tin = new CTin(pts, refs, 0, 0, 0);
        } else {
            tin = new CTin();
            tin->SetTolerance(1e-7);
            if (c.build == Build::TwoBatches) {
                AcGePoint3dArray first, second;
                for (int i = 0; i < pts.length(); ++i)
                    (i < pts.length() / 4 ? first : second).append(pts[i]);
                ASSERT_EQ(tin->InsertPoints(first, last, status, nullptr), 1);
                ASSERT_EQ(tin->InsertPoints(second, last, status, nullptr), 1);
            } else {
                ASSERT_EQ(tin->InsertPoints(pts, last, status, nullptr), 1);
            }
            if (c.build == Build::Breaklines || c.build == Build::Holes)
                for (int k = 0; k < lines.length(); ++k) {
                    CTerrainPoint v;
                    ASSERT_EQ(tin->InsertBreakline(lines[k], v, nullptr), 1) << c.name;
                }
            if (c.build == Build::Holes) {
                ASSERT_EQ(tin->SetInnerBoundary(Square(kX0 + 120, kY0 + 130, 35), 0, 0, 1, 0, 0), 1);
                ASSERT_EQ(tin->SetInnerBoundary(Square(kX0 + 280, kY0 + 250, 50), 0, 1, 1, 0, 0), 1);
            }
        }
        // The points come back in the caller's order (break line vertices after them).
        CTerrainPointIterator it;
        tin->GetPoints(it);
        CTerrainPoint p;
        for (int i = 0; i < pts.length(); ++i) {
            ASSERT_EQ(it.NextPoint(p), 1) << c.name << " " << i;
            AcGePoint3d q = p.GetPoint();
            ASSERT_TRUE(q.x == pts[i].x && q.y == pts[i].y) << c.name << " " << i;
        }
        AcArray<BYTE> saved, again;
        ASSERT_EQ(tin->Save(saved), 1);
        EXPECT_EQ(Digest(saved), c.digest) << c.name << " 0x" << std::hex << Digest(saved);
        CTin loaded;
        ASSERT_EQ(loaded.Load(saved), 1);
        ASSERT_EQ(loaded.Save(again), 1);
        EXPECT_TRUE(again == saved) << c.name;
        delete tin;
    }
}

// The build spreads its passes over the points (copy, checks, spatial
// order, the records of the run, the statuses) over the machine's threads;
// the terrain must not depend on how many there are. The points are enough
// for several chunks of each pass, with exact repeats and points within the
// tolerance of others (merged, their statuses and elevations given in input
// order), and once with a point that is no number (the copy of the usable
// points).
TEST(BuildPins, TheBuildIsTheSameToTheBitOnAnyNumberOfThreads) {
    struct Run {
        std::vector<BYTE> stream;
        std::vector<int> status;
        std::vector<double> points;
    };
    auto build = [](const AcGePoint3dArray& pts) {
        CTin tin;
        tin.SetTolerance(1e-3);
        CTerrainPoint last;
        AcArray<int> status;
        EXPECT_EQ(tin.InsertPoints(pts, last, status, nullptr), 1);
        Run r;
        AcArray<BYTE> saved;
        EXPECT_EQ(tin.Save(saved), 1);
        r.stream.assign(saved.asArrayPtr(), saved.asArrayPtr() + saved.length());
        r.status.assign(status.asArrayPtr(), status.asArrayPtr() + status.length());
        CTerrainPointIterator it;
        tin.GetPoints(it);
        CTerrainPoint p;
        while (it.NextPoint(p) == 1) {
            const AcGePoint3d q = p.GetPoint();
            r.points.insert(r.points.end(), {q.x, q.y, q.z});
        }
        return r;
    };
    AcGePoint3dArray pts = Scattered(20000, 7);
    for (int i = 0; i < 1500; i += 7) {
        AcGePoint3d again = pts[i * 11];
        again.z += 1.0; // a repeat: the later elevation wins
        pts.append(again);
        pts.append(AcGePoint3d(pts[i].x + 2e-4, pts[i].y - 3e-4, pts[i].z)); // within the tolerance
    }
    AcGePoint3dArray withNaN = pts;
    withNaN[10001].y = std::numeric_limits<double>::quiet_NaN();
    for (const AcGePoint3dArray* input : {&pts, &withNaN}) {
        trimesh::SetWorkerLimit(1);
        const Run one = build(*input);
        ASSERT_FALSE(one.stream.empty());
        EXPECT_EQ(std::count(one.status.begin(), one.status.end(), 1), 2 * 215);
        for (int workers : {3, 8}) {
            trimesh::SetWorkerLimit(workers);
            const Run many = build(*input);
            EXPECT_TRUE(many.stream == one.stream) << workers << " threads";
            EXPECT_TRUE(many.status == one.status) << workers << " threads";
            EXPECT_TRUE(many.points == one.points) << workers << " threads";
        }
        trimesh::SetWorkerLimit(0);
    }
}

} // namespace
