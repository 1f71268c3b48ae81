// The composite's preparation reads the terrains in chunks of their pools on
// the machine's threads: the degenerate-triangle test, the extent and the
// triangle list. The list must hold the same triangles, corners, boxes and
// extent, to the last bit, as the walk that gathered the live triangles
// window by window (kept here as the reference), for any number of threads.
#include "geom.h"
#include "network.h"
#include "parallel.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using trimesh::WorkerLimit;

using trimesh::CTinImp;
using trimesh::Pool;
using trimesh::Snapshot;
using trimesh::Triangle;
using trimesh::TriangleList;
using trimesh::Vertex;

// ---- the list and the test as they were

void ReferenceBuild(TriangleList& list, CTinImp& tin, const double* window) {
    auto& tris = list.tris;
    auto& boxes = list.boxes;
    tris.clear();
    boxes.clear();
    list.xmin = list.ymin = list.xmax = list.ymax = 0;
    const double t = tin.Tolerance();
    tris.reserve(tin.mesh.triangles.Live());
    boxes.reserve(4 * tin.mesh.triangles.Live());
    constexpr std::size_t kWindow = std::size_t(1) << 12, kChunk = 512;
    std::vector<const Triangle*> live[2];
    for (std::vector<const Triangle*>& w : live)
        w.reserve(kWindow);
    std::vector<char> in(kWindow);
    Pool<Triangle>::Cursor cursor(tin.mesh.triangles);
    auto gather = [&](std::vector<const Triangle*>& w) { CTinImp::NextLiveWindow(cursor, w, kWindow); };
    gather(live[0]);
    for (int cur = 0; !live[cur].empty(); cur = 1 - cur) {
        const std::vector<const Triangle*>& now = live[cur];
        const std::size_t at = tris.size();
        tris.resize(at + now.size());
        boxes.resize(4 * (at + now.size()));
        trimesh::ParallelChunks(
            now.size(), kChunk,
            [&](int, std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    double* b = &boxes[4 * (at + i)];
                    TriangleList::Take(now[i], tris[at + i], b);
                    in[i] = !(window && (b[0] - t > window[2] || b[1] - t > window[3] ||
                                         window[0] > b[2] + t || window[1] > b[3] + t));
                }
            },
            [&] { gather(live[1 - cur]); });
        std::size_t kept = at;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!in[i]) continue;
            const double* b = &boxes[4 * (at + i)];
            if (kept == 0) {
                list.xmin = b[0];
                list.ymin = b[1];
                list.xmax = b[2];
                list.ymax = b[3];
            } else {
                list.xmin = std::min(list.xmin, b[0]);
                list.ymin = std::min(list.ymin, b[1]);
                list.xmax = std::max(list.xmax, b[2]);
                list.ymax = std::max(list.ymax, b[3]);
            }
            if (kept != at + i) {
                tris[kept] = tris[at + i];
                std::copy(b, b + 4, &boxes[4 * kept]);
            }
            ++kept;
        }
        tris.resize(kept);
        boxes.resize(4 * kept);
    }
}

bool ReferenceHasDegenerateTriangle(CTinImp& tin) {
    const double t2 = tin.Tolerance() * tin.Tolerance();
    bool found = false;
    tin.ForEachLive([&](const Triangle* t) {
        if (found || t->attr != 0.0) return;
        for (int i = 0; i < 3 && !found; ++i) {
            const Vertex* p = t->v[i];
            const Vertex* a = t->v[(i + 1) % 3];
            const Vertex* b = t->v[(i + 2) % 3];
            found = trimesh::PointNearSegment(p->x, p->y, trimesh::MakeSegment(a->x, a->y, b->x, b->y), t2);
        }
    });
    return found;
}

// The list as bytes: count, extent, corners and boxes.
std::vector<std::uint8_t> Bytes(const TriangleList& list) {
    std::vector<std::uint8_t> out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    const double extent[4] = {list.xmin, list.ymin, list.xmax, list.ymax};
    const std::size_t n = list.tris.size();
    put(&n, sizeof n);
    put(extent, sizeof extent);
    put(list.tris.data(), n * sizeof(TriangleList::Corners));
    put(list.boxes.data(), list.boxes.size() * sizeof(double));
    return out;
}

// A jittered grid of side × side points 2 m apart over a band 3:1, a few
// removed triangles and deleted points (dead records among the live ones).
void MakeTerrain(CTin& tin, int side) {
    std::uint32_t r = 99;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return double(r >> 8) / double(1u << 24);
    };
    AcGePoint3dArray pts;
    for (int i = 0; i < 3 * side; ++i)
        for (int j = 0; j < side; ++j)
            pts.append(AcGePoint3d(kX0 + i * 2.0 + next(), kY0 + j * 2.0 + next(), 50.0 + next()));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(pts, last, status, nullptr), 1);
    for (double f : {0.1, 0.35, 0.6, 0.85}) {
        CTinTriangle t;
        if (tin.FindTriangle(kX0 + f * 6.0 * side, kY0 + (1 - f) * 2.0 * side, t)) tin.HideTriangle(t);
    }
    for (int k = 0; k < 200 && k * 7 < pts.length(); ++k)
        tin.DeletePoint(AcGePoint3d(pts[k * 7].x, pts[k * 7].y, 0));
}

TEST(ListThreads, ListDegenerateTestAndExtentAreAsTheWalkForAnyThreadCount) {
    CTin tin;
    MakeTerrain(tin, 60); // about 21,000 triangles: several chunks
    CTinImp& imp = *tin.Imp();
    ASSERT_GT(imp.mesh.triangles.Handed(), imp.mesh.triangles.Live()); // dead records in the pool
    const double w = 6.0 * 60;
    const double part[4] = {kX0 + 0.3 * w, kY0 - 5, kX0 + 0.55 * w, kY0 + 40}; // a box in the middle
    const double beside[4] = {kX0 - 50, kY0 - 50, kX0 - 20, kY0 - 20};         // nothing in it
    const double* windows[] = {nullptr, part, beside};
    for (const double* window : windows) {
        SCOPED_TRACE(window == nullptr ? "whole" : window == part ? "part" : "beside");
        TriangleList want;
        ReferenceBuild(want, imp, window);
        for (int limit : {1, 3, 8}) {
            SCOPED_TRACE(limit);
            WorkerLimit guard(limit);
            TriangleList got;
            got.Build(imp, window);
            EXPECT_EQ(Bytes(got), Bytes(want));
        }
        if (window == part) {
            EXPECT_GT(want.Count(), 100);
        }
        if (window == beside) {
            EXPECT_EQ(want.Count(), 0);
        }
    }
    // the degenerate test, at tolerances that find some and none
    for (double tolerance : {1e-7, 0.5}) {
        SCOPED_TRACE(tolerance);
        imp.SetTolerance(tolerance);
        const bool want = ReferenceHasDegenerateTriangle(imp);
        EXPECT_EQ(want, tolerance > 0.1);
        for (int limit : {1, 3, 8}) {
            WorkerLimit guard(limit);
            EXPECT_EQ(imp.HasDegenerateTriangle(), want) << limit;
        }
    }
}

// A first terrain with degenerate triangles at its tolerance goes into the
// composite as its cleaned copy (the test runs on the corners the extent's
// chunks read): the same surface as the composite of that copy, which has
// none left.
TEST(ListThreads, CompositeOfADegenerateFirstTerrainTakesItsCleanedCopy) {
    CTin design, ground;
    MakeTerrain(design, 16);
    MakeTerrain(ground, 20);
    CTinImp& a = *design.Imp();
    a.SetTolerance(0.02);
    ASSERT_TRUE(a.HasDegenerateTriangle());
    CTinImp clean;
    clean.SetTolerance(a.Tolerance());
    {
        Snapshot s;
        a.TakeSnapshot(s);
        ASSERT_TRUE(clean.RebuildFrom(s));
    }
    clean.RemoveThinTriangles(1, 0.0);
    ASSERT_FALSE(clean.HasDegenerateTriangle());
    auto stream = [](CTinImp& t) {
        Snapshot s;
        t.TakeSnapshot(s);
        return trimesh::WriteSnapshot(s);
    };
    CTinImp want;
    want.SetTolerance(1e-7);
    ASSERT_EQ(want.Composite(clean, *ground.Imp()), 1);
    for (int limit : {1, 3, 8}) {
        WorkerLimit guard(limit);
        CTinImp got;
        got.SetTolerance(1e-7);
        ASSERT_EQ(got.Composite(a, *ground.Imp()), 1) << limit;
        EXPECT_EQ(stream(got), stream(want)) << limit;
    }
}

} // namespace
