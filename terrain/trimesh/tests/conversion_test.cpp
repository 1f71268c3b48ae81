// The composite's conversion after its network (the fill, the thin-triangle
// removal, the replacement) and the rebuild it runs on: the terrain, its
// stream, its record order and the state later edits read (free records, the
// mesh's random draws, the edit counter) are the ones the former path gave,
// for any number of threads; the rebuild links every edge to its twin as a
// table of all directed edges finds it.
#include "check.h"
#include "parallel.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using trimesh::kWorkerLimits;
using trimesh::WorkerLimit;

using trimesh::CTinImp;
using trimesh::Mesh;
using trimesh::Snapshot;

// About n jittered points along a straight corridor of the given length and
// width, rising along it.
AcGePoint3dArray Strip(int n, double start, double length, double width, unsigned seed, double slope) {
    const int across = std::max(2, int(std::sqrt(double(n) * width / length)));
    const int along = std::max(2, n / across);
    const double su = length / along, sv = width / across, c = 0.8, s = 0.6;
    unsigned r = seed;
    auto jitter = [&r] {
        r = r * 1103515245u + 12345u;
        return (double((r >> 8) & 0xffff) / 65535.0 - 0.5) * 0.6;
    };
    AcGePoint3dArray a;
    for (int i = 0; i < along; ++i)
        for (int k = 0; k < across; ++k) {
            const double u = start + (i + 0.5 + jitter()) * su, v = (k + 0.5 + jitter()) * sv - width / 2;
            a.append(AcGePoint3d(kX0 + c * u - s * v, kY0 + s * u + c * v,
                                 100 + slope * u + 0.3 * std::sin(u / 7.3) + 0.02 * std::fabs(v)));
        }
    return a;
}

std::uint64_t Digest(CTin& tin) {
    AcArray<BYTE> data;
    EXPECT_EQ(tin.Save(data), 1);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < data.length(); ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h ^ std::uint64_t(data.length());
}

// What later edits of a terrain depend on besides its stream: the free
// records of its pools, the mesh's random draws and the edit counter.
std::vector<std::uint64_t> State(const CTin& tin) {
    const CTinImp& t = *tin.Imp();
    return {t.mesh.vertices.Handed(), t.mesh.vertices.Live(),        t.mesh.triangles.Handed(),
            t.mesh.triangles.Live(),  t.mesh.subsegs.Handed(),       t.mesh.subsegs.Live(),
            t.mesh.randomSeed,        std::uint64_t(t.mesh.samples), std::uint64_t(t.editCount)};
}

struct Outcome {
    std::vector<std::uint64_t> digests, state;
};

// The composite of a design strip over a ground strip, then edits that see
// its record order and random draws: points inserted (located by sampling),
// one deleted (its records freed), one more inserted (taking freed records).
Outcome CompositeAndEdit(int points) {
    CTin ground, design, composite;
    CTerrainPoint last;
    AcArray<int> status;
    ground.SetTolerance(1e-7);
    design.SetTolerance(1e-7);
    composite.SetTolerance(1e-7);
    EXPECT_EQ(ground.InsertPoints(Strip(points, -15, 330, 24, 3, 0.01), last, status, nullptr), 1);
    EXPECT_EQ(design.InsertPoints(Strip(points, 0, 300, 14, 4, 0.012), last, status, nullptr), 1);
    Outcome r;
    EXPECT_EQ(composite.Composite(&design, &ground), 1);
    r.digests.push_back(Digest(composite));
    r.state = State(composite);
    EXPECT_EQ(trimesh::CheckMesh(composite.Imp()->mesh, false), "");
    for (int i = 0; i < 6; ++i) {
        CTerrainPoint v;
        composite.InsertPoint(AcGePoint3d(kX0 + 20.3 + 31.7 * i, kY0 + 17.9 + 23.3 * i, 103.0 + i), v,
                              nullptr);
    }
    composite.DeletePoint(AcGePoint3d(kX0 + 20.3 + 31.7 * 2, kY0 + 17.9 + 23.3 * 2, 0));
    CTerrainPoint v;
    composite.InsertPoint(AcGePoint3d(kX0 + 151.1, kY0 + 101.7, 104.5), v, nullptr);
    r.digests.push_back(Digest(composite));
    const std::vector<std::uint64_t> after = State(composite);
    r.state.insert(r.state.end(), after.begin(), after.end());
    return r;
}

// Pinned from the composite before its conversion was made faster: the
// stream and the state after it and after the later edits.
TEST(Conversion, CompositeAndLaterEditsAreThePinnedOnesForAnyThreadCount) {
    std::vector<Outcome> runs;
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        runs.push_back(CompositeAndEdit(1200));
    }
    const std::vector<std::uint64_t> digests = {2289272641917274423ull, 11200038993535891217ull};
    // (vertices, triangles, constraint records: handed out and live; the
    // random seed, the samples a location draws, the edit counter)
    const std::vector<std::uint64_t> state = {10329, 10329, 20659, 20659, 0, 0, 1,     1,  1,
                                              10335, 10335, 20671, 20671, 0, 0, 87621, 13, 9};
    EXPECT_EQ(runs[0].digests, digests);
    EXPECT_EQ(runs[0].state, state);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].digests, runs[0].digests) << kWorkerLimits[i];
        EXPECT_EQ(runs[i].state, runs[0].state) << kWorkerLimits[i];
    }
}

// The same composite taken in windows of one and of three chunks (its
// design strip's triangles make about twenty such windows, more than the
// take's rings hold): the windows go round the rings, several at once, and
// are taken in the walk's order.
TEST(Conversion, CompositeInManySmallWindowsIsThePinnedOneForAnyThreadCount) {
    struct WindowGuard {
        explicit WindowGuard(std::size_t triangles) { trimesh::SetCompositeWindow(triangles); }
        ~WindowGuard() { trimesh::SetCompositeWindow(0); }
    };
    const std::vector<std::uint64_t> digests = {2289272641917274423ull, 11200038993535891217ull};
    for (std::size_t window : {std::size_t(128), std::size_t(384)}) {
        WindowGuard small(window);
        for (int limit : kWorkerLimits) {
            SCOPED_TRACE(testing::Message() << "window " << window << ", limit " << limit);
            WorkerLimit guard(limit);
            EXPECT_EQ(CompositeAndEdit(1200).digests, digests);
        }
    }
}

// Records handed out many at once are the ones as many calls of Alloc hand
// out, in the same order and with the same pool state after them: across
// blocks, after a reservation, from a partly used block, with freed records
// waiting for reuse.
TEST(Conversion, RecordsHandedOutAtOnceAreThoseOfOneCallAfterAnother) {
    constexpr std::size_t kBlock = trimesh::Pool<trimesh::Vertex>::kPerBlock;
    struct Case {
        const char* name;
        std::size_t reserve, before, freed, n;
    } cases[] = {
        {"fresh pool, several blocks", 0, 0, 0, 3 * kBlock + 17},
        {"reserved room", 40000, 0, 0, 40000},
        {"partly used block", 0, kBlock - 5, 0, 2 * kBlock},
        {"freed records first", 0, 300, 7, 100},
    };
    // each handed-out record as its place in pool order
    auto places = [](trimesh::Pool<trimesh::Vertex>& pool, const std::vector<trimesh::Vertex*>& got) {
        std::unordered_map<const trimesh::Vertex*, std::size_t> at;
        for (std::size_t k = 0; k < pool.Handed(); ++k)
            at[pool.ItemAt(k)] = k;
        std::vector<std::size_t> out;
        for (const trimesh::Vertex* v : got)
            out.push_back(at.at(v));
        out.insert(out.end(), {pool.Handed(), pool.Live()});
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prepare = [&](trimesh::Pool<trimesh::Vertex>& pool) {
            std::vector<trimesh::Vertex*> first;
            for (std::size_t i = 0; i < c.before; ++i)
                first.push_back(pool.Alloc());
            for (std::size_t i = 0; i < c.freed; ++i)
                pool.Free(first[13 * i + 5]);
            if (c.reserve) pool.Reserve(c.reserve);
        };
        trimesh::Pool<trimesh::Vertex> one;
        prepare(one);
        std::vector<trimesh::Vertex*> expected;
        for (std::size_t i = 0; i < c.n; ++i)
            expected.push_back(one.Alloc());
        const std::vector<std::size_t> want = places(one, expected);
        for (int limit : kWorkerLimits) {
            SCOPED_TRACE(limit);
            WorkerLimit guard(limit);
            trimesh::Pool<trimesh::Vertex> many;
            prepare(many);
            std::vector<trimesh::Vertex*> got(c.n);
            many.AllocMany(c.n, got.data());
            EXPECT_EQ(places(many, got), want);
            expected.assign(1, many.Alloc()); // and the next call goes on from there
            got.assign(1, one.Alloc());
            EXPECT_EQ(places(many, expected).front(), places(one, got).front());
            one.Free(got.front());
        }
    }
}

// A jittered grid of side × side points 3 m apart (several buckets of
// origins in the rebuild's edge table), a break line across it and a few
// triangles removed.
void Grid(CTin& tin, int side) {
    AcGePoint3dArray pts;
    std::uint32_t r = 777;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return double(r >> 8) / double(1u << 24);
    };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            pts.append(AcGePoint3d(kX0 + i * 3.0 + next(), kY0 + j * 3.0 + next(), 90.0 + 0.1 * i + next()));
    AcGePoint3dArray line;
    line.append({kX0 + 1.2, kY0 + 2.3, 91});
    line.append({kX0 + side * 3.0 - 4.1, kY0 + side * 3.0 - 2.8, 95});
    AcGeVoidPointerArray lines;
    lines.append(&line);
    CTin built(pts, lines, 0, 0, 0);
    tin = built;
    for (double f : {0.3, 0.6}) {
        CTinTriangle t;
        if (tin.FindTriangle(kX0 + f * side * 3.0, kY0 + (1 - f) * side * 3.0, t)) tin.HideTriangle(t);
    }
}

// The rebuild's links against the plain reference: every directed edge in a
// map, the neighbour across edge k of a triangle (corner k to corner k + 1
// of its triple) the triangle holding that edge the other way round, none
// (the outside) where no triangle does.
TEST(Conversion, RebuiltLinksAreTheTwinsOfATableOfAllDirectedEdges) {
    CTin source;
    Grid(source, 120);
    Snapshot s;
    source.Imp()->TakeSnapshot(s);
    ASSERT_GT(s.PointCount(), 3 * 4096); // several buckets of origins
    const std::size_t T = std::size_t(s.TriangleCount());
    std::map<std::pair<int, int>, std::pair<int, int>> directed;
    for (std::size_t i = 0; i < T; ++i)
        for (int k = 0; k < 3; ++k)
            directed[{s.corners[3 * i + std::size_t(k)], s.corners[3 * i + std::size_t(k + 1) % 3]}] = {
                int(i), k};
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        CTinImp donor, tin;
        ASSERT_TRUE(donor.RebuildFrom(s));
        ASSERT_TRUE(tin.RebuildFrom(s, &donor.mesh));
        std::vector<trimesh::Triangle*> tris;
        std::unordered_map<const trimesh::Triangle*, int> place{{tin.mesh.dummytri(), -1}};
        trimesh::Pool<trimesh::Triangle>::Cursor c(tin.mesh.triangles);
        while (trimesh::Triangle* t = c.Next()) {
            place[t] = int(tris.size());
            tris.push_back(t);
        }
        ASSERT_EQ(tris.size(), T);
        int linked = 0;
        for (std::size_t i = 0; i < T; ++i)
            for (int k = 0; k < 3; ++k) {
                const int a = s.corners[3 * i + std::size_t(k)],
                          b = s.corners[3 * i + std::size_t(k + 1) % 3];
                const auto twin = directed.find({b, a});
                const trimesh::OTri got = Mesh::Dec(tris[i]->nb[k]);
                if (twin == directed.end()) {
                    EXPECT_EQ(place.at(got.t), -1) << i << "/" << k;
                    continue;
                }
                ++linked;
                EXPECT_EQ(place.at(got.t), twin->second.first) << i << "/" << k;
                EXPECT_EQ(got.o, twin->second.second) << i << "/" << k;
            }
        EXPECT_GT(linked, int(2 * T));
        if (limit == kWorkerLimits[2]) {
            EXPECT_EQ(trimesh::CheckMesh(tin.mesh, false), "");
        }
    }
}

} // namespace
