// The snapshot, the rebuild from it and the fill of a network run their
// per-item work on the machine's threads: the records, their links, the
// streams and the refusals must be the same for any number of threads.
#include "check.h"
#include "parallel.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using trimesh::kWorkerLimits;
using trimesh::WorkerLimit;

using trimesh::CTinImp;
using trimesh::Mesh;
using trimesh::Snapshot;

// A jittered grid of side × side points 5 m apart (about 2 side² triangles,
// several chunks of the passes), two crossing break lines and a few removed
// triangles.
void MakeTerrain(CTin& tin, int side) {
    AcGePoint3dArray pts;
    std::uint32_t r = 12345;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return double(r >> 8) / double(1u << 24);
    };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            // Drawn in this order whatever order a compiler evaluates
            // arguments in (the digests below depend on it).
            const double dz = next(), dy = next(), dx = next();
            pts.append(AcGePoint3d(kX0 + i * 5.0 + dx * 2.0, kY0 + j * 5.0 + dy * 2.0,
                                   100.0 + 10.0 * std::sin(i * 0.1) + j * 0.05 + dz));
        }
    const double w = side * 5.0;
    AcGePoint3dArray a, b;
    a.append({kX0 + 3.1, kY0 + 7.3, 101});
    a.append({kX0 + w - 6.2, kY0 + w - 4.9, 104});
    b.append({kX0 + 2.7, kY0 + w - 8.1, 102});
    b.append({kX0 + w - 3.3, kY0 + 5.6, 103});
    AcGeVoidPointerArray lines;
    lines.append(&a);
    lines.append(&b);
    CTin built(pts, lines, 0, 0, 0);
    tin = built;
    for (double f : {0.21, 0.5, 0.77, 0.93}) {
        CTinTriangle t;
        if (tin.FindTriangle(kX0 + f * w, kY0 + (1 - f) * w, t)) tin.HideTriangle(t);
    }
}

// Every triangle record in pool order as numbers: its corners' vertex
// numbers, each link as the neighbour's place in pool order and its
// orientation, and whether a constraint lies on each edge; then the hull link.
std::vector<std::int64_t> Records(CTinImp& tin) {
    Snapshot numbered; // numbers the vertices
    tin.TakeSnapshot(numbered);
    Mesh& m = tin.mesh;
    std::unordered_map<const trimesh::Triangle*, std::int64_t> place{{m.dummytri(), -1}};
    {
        trimesh::Pool<trimesh::Triangle>::Cursor c(m.triangles);
        std::int64_t n = 0;
        while (trimesh::Triangle* t = c.Next())
            place[t] = n++;
    }
    std::vector<std::int64_t> out;
    auto link = [&](std::uintptr_t e) {
        const trimesh::OTri o = Mesh::Dec(e);
        return place.at(o.t) * 4 + o.o;
    };
    trimesh::Pool<trimesh::Triangle>::Cursor c(m.triangles);
    while (trimesh::Triangle* t = c.Next()) {
        if (Mesh::IsDead(t)) continue;
        for (int k = 0; k < 3; ++k) {
            out.push_back(t->v[k] ? t->v[k]->number : -2);
            out.push_back(link(t->nb[k]));
            out.push_back(Mesh::SDec(t->ss[k]).s == m.dummysub() ? 0 : 1);
        }
        std::int64_t attr;
        std::memcpy(&attr, &t->attr, 8);
        out.push_back(attr);
    }
    out.push_back(link(m.dummytri()->nb[0]));
    return out;
}

std::vector<std::uint8_t> Extents(const CTinImp& tin) {
    const double v[] = {tin.mesh.xmin,
                        tin.mesh.xmax,
                        tin.mesh.ymin,
                        tin.mesh.ymax,
                        tin.m_zMin,
                        tin.m_zMax,
                        tin.mesh.xminextreme,
                        double(tin.mesh.invertices),
                        double(tin.mesh.edges)};
    std::vector<std::uint8_t> b(sizeof v);
    std::memcpy(b.data(), v, sizeof v);
    return b;
}

struct Result {
    std::vector<std::uint8_t> stream, rebuiltStream, extents;
    std::vector<std::int64_t> records;
};

TEST(RebuildThreads, SnapshotAndRebuildAreTheSameForAnyThreadCount) {
    CTin source;
    MakeTerrain(source, 100);
    ASSERT_GT(source.Imp()->mesh.triangles.Live(), 16384u); // more than one chunk
    std::vector<Result> results;
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        Result r;
        Snapshot s;
        source.Imp()->TakeSnapshot(s);
        r.stream = trimesh::WriteSnapshot(s);
        ASSERT_GT(s.SegmentCount(), 0);
        // into the storage of a terrain about to go, as the replacement does
        CTinImp donor, rebuilt;
        ASSERT_TRUE(donor.RebuildFrom(s));
        ASSERT_TRUE(rebuilt.RebuildFrom(s, &donor.mesh));
        Snapshot again;
        rebuilt.TakeSnapshot(again);
        r.rebuiltStream = trimesh::WriteSnapshot(again);
        r.extents = Extents(rebuilt);
        r.records = Records(rebuilt);
        if (limit == kWorkerLimits[2]) {
            EXPECT_EQ(trimesh::CheckMesh(rebuilt.mesh), "");
        }
        results.push_back(std::move(r));
    }
    EXPECT_EQ(results[0].rebuiltStream, results[0].stream);
    for (std::size_t i = 1; i < results.size(); ++i) {
        EXPECT_EQ(results[i].stream, results[0].stream) << kWorkerLimits[i];
        EXPECT_EQ(results[i].rebuiltStream, results[0].rebuiltStream) << kWorkerLimits[i];
        EXPECT_EQ(results[i].extents, results[0].extents) << kWorkerLimits[i];
        EXPECT_EQ(results[i].records, results[0].records) << kWorkerLimits[i];
    }
}

// The snapshot and the elevation range of a terrain whose pools have dead
// records in every chunk (deleted points), and whose lowest elevation comes
// as 0 and -0: the same as one walk through the pools gives, to the bit.
TEST(RebuildThreads, SnapshotOfPoolsWithDeadRecordsIsThePoolWalkForAnyThreadCount) {
    CTin source;
    MakeTerrain(source, 130);
    // every 37th point of the pool goes (dead records all through the pools),
    // and points at 0 and -0 take the last freed places (in two chunks)
    std::vector<AcGePoint3d> gone;
    {
        trimesh::Pool<trimesh::Vertex>::Cursor c(source.Imp()->mesh.vertices);
        for (int n = 0; trimesh::Vertex* v = c.Next(); ++n)
            if (n % 37 == 5) gone.emplace_back(v->x, v->y, v->z);
    }
    for (const AcGePoint3d& p : gone)
        source.DeletePoint(p);
    for (int i = 3; i < 130; i += 6)
        for (int j = 5; j < 130; j += 9) {
            CTerrainPoint v;
            const double z = (i + j) % 2 ? 0.0 : -0.0;
            ASSERT_EQ(
                source.InsertPoint(AcGePoint3d(kX0 + i * 5.0 + 2.5, kY0 + j * 5.0 + 2.5, z), v, nullptr), 0);
        }
    CTinImp& tin = *source.Imp();
    ASSERT_GT(tin.mesh.vertices.Handed(), tin.mesh.vertices.Live());
    ASSERT_GT(tin.mesh.vertices.Handed(), 16384u); // more than one chunk
    // the walk
    std::vector<double> points;
    std::vector<int> corners, states;
    int hull = -1;
    std::unordered_map<const trimesh::Vertex*, int> number;
    for (int i = 0; i < 3; ++i)
        number[&tin.mesh.bounding[i]] = i;
    double low = FLT_MAX, high = -FLT_MAX;
    {
        trimesh::Pool<trimesh::Vertex>::Cursor c(tin.mesh.vertices);
        while (trimesh::Vertex* v = c.Next()) {
            if (v->type != trimesh::kDeadVertex) {
                if (v->z < low) low = v->z;
                if (v->z > high) high = v->z;
            }
            if (v->type == trimesh::kDeadVertex || v->type == trimesh::kUndeadVertex) continue;
            number[v] = int(3 + points.size() / 3);
            points.insert(points.end(), {v->x, v->y, v->z});
        }
    }
    ASSERT_EQ(low, 0.0);
    {
        trimesh::Pool<trimesh::Triangle>::Cursor c(tin.mesh.triangles);
        while (trimesh::Triangle* t = c.Next()) {
            if (Mesh::IsDead(t)) continue;
            if (t == tin.mesh.HullStart().t) hull = int(states.size());
            for (int k : {1, 2, 0})
                corners.push_back(number.at(t->v[k]));
            states.push_back(int(t->attr));
        }
    }
    auto bits = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, 8);
        return b;
    };
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        Snapshot s;
        tin.TakeSnapshot(s);
        EXPECT_EQ(s.points, points);
        EXPECT_EQ(s.corners, corners);
        EXPECT_EQ(s.states, states);
        EXPECT_EQ(s.hullTriangle, hull);
        EXPECT_EQ(s.hullOrientation, tin.mesh.HullStart().o);
        tin.UpdateElevationRange();
        EXPECT_EQ(bits(tin.m_zMin), bits(low));
        EXPECT_EQ(bits(tin.m_zMax), bits(high));
    }
}

// Damage placed in the last chunks of the passes: refused alike for any
// number of threads, with the same trace, and the terrain left as it was.
TEST(RebuildThreads, DamagedSnapshotsAreRefusedAlikeForAnyThreadCount) {
    CTin source;
    MakeTerrain(source, 90);
    Snapshot good;
    source.Imp()->TakeSnapshot(good);
    const int P = good.PointCount(), T = good.TriangleCount();
    const std::size_t last = std::size_t(T) - 1;
    // a live triangle late in the table whose corners are all points
    std::size_t late = last;
    while (good.corners[3 * late] < 3 || good.corners[3 * late + 1] < 3 || good.corners[3 * late + 2] < 3)
        --late;
    struct Case {
        const char* name;
        std::function<void(Snapshot&)> damage;
    } cases[] = {
        {"vertex number out of range", [&](Snapshot& s) { s.corners[3 * last + 1] = P + 3; }},
        {"repeated corner", [&](Snapshot& s) { s.corners[3 * late + 2] = s.corners[3 * late]; }},
        {"unknown state", [&](Snapshot& s) { s.states[last] = 2; }},
        {"clockwise triangle", [&](Snapshot& s) { std::swap(s.corners[3 * late], s.corners[3 * late + 1]); }},
        {"edge shared by three triangles",
         [&](Snapshot& s) {
             std::copy(&s.corners[3 * late], &s.corners[3 * late] + 3, &s.corners[3 * (late - 1)]);
         }},
        {"segment on no edge",
         [&](Snapshot& s) {
             s.segments.back() = s.corners[3 * late];
             s.segments[s.segments.size() - 2] = s.corners[3 * (late / 2)];
         }},
        {"non-finite elevation", [&](Snapshot& s) { s.points[3 * std::size_t(P - 1) + 2] = std::nan(""); }},
        {"point outside the bounding triangle",
         [&](Snapshot& s) { s.points[3 * std::size_t(P - 2)] = s.bounding[0] - 1.0; }},
    };
    std::vector<std::wstring> notes;
    static std::vector<std::wstring>* collect = nullptr;
    collect = &notes;
    trimesh::TraceSink old =
        trimesh::SetKernelTraceSink([](const wchar_t* text) { collect->push_back(text); });
    // the damaged snapshots, and their streams for the loader; traces[case][limit]
    std::vector<Snapshot> bad(std::size(cases), good);
    std::vector<AcArray<BYTE>> data(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].damage(bad[i]);
        const std::vector<std::uint8_t> stream = trimesh::WriteSnapshot(bad[i]);
        data[i].setLogicalLength(int(stream.size()));
        std::memcpy(data[i].asArrayPtr(), stream.data(), stream.size());
    }
    std::vector<std::vector<std::vector<std::wstring>>> traces(std::size(cases));
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        // a refused rebuild leaves both the terrain and the storage offered to it as they were
        CTinImp target, spare;
        ASSERT_TRUE(target.RebuildFrom(good));
        ASSERT_TRUE(spare.RebuildFrom(good));
        const std::vector<std::int64_t> before = Records(target);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_FALSE(target.RebuildFrom(bad[i], &spare.mesh));
            notes.clear();
            CTin loaded;
            EXPECT_EQ(loaded.Load(data[i]), 0);
            EXPECT_EQ(loaded.GetPointCount(), 0);
            traces[i].push_back(notes);
        }
        EXPECT_EQ(Records(target), before);
        EXPECT_EQ(Records(spare), before);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (std::size_t j = 1; j < std::size(kWorkerLimits); ++j)
            EXPECT_EQ(traces[i][j], traces[i][0]) << cases[i].name << ", " << kWorkerLimits[j] << " threads";
    trimesh::SetKernelTraceSink(old);
}

// The fill of a network into a terrain (the build from triangles) gives the
// same terrain for any number of threads; some triangles come clockwise.
TEST(RebuildThreads, FillFromANetworkIsTheSameForAnyThreadCount) {
    const int side = 95;
    std::vector<trimesh::P3> points;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            points.push_back(
                {kX0 + i * 4.0 + (j % 3) * 0.7, kY0 + j * 4.0 + (i % 5) * 0.3, 50.0 + i * 0.1 - j * 0.02});
    std::vector<int> triangles;
    for (int i = 0; i + 1 < side; ++i)
        for (int j = 0; j + 1 < side; ++j) {
            const int a = i * side + j, b = a + side, c = b + 1, d = a + 1;
            if ((i * 7 + j) % 5 == 0) {
                triangles.insert(triangles.end(), {a, c, b, a, d, c}); // clockwise
            } else if ((i + j) % 41 != 3) {
                triangles.insert(triangles.end(), {a, b, c, a, c, d});
            }
        }
    ASSERT_GT(triangles.size() / 3, 16384u); // more than one chunk
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::vector<std::int64_t>> records;
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        CTinImp tin;
        tin.SetTolerance(1e-7);
        ASSERT_EQ(tin.BuildFromTriangles(points, triangles), 1);
        Snapshot s;
        tin.TakeSnapshot(s);
        streams.push_back(trimesh::WriteSnapshot(s));
        records.push_back(Records(tin));
        if (limit == kWorkerLimits[2]) {
            EXPECT_EQ(trimesh::CheckMesh(tin.mesh, false), "");
        }
    }
    for (std::size_t i = 1; i < streams.size(); ++i) {
        EXPECT_EQ(streams[i], streams[0]) << kWorkerLimits[i];
        EXPECT_EQ(records[i], records[0]) << kWorkerLimits[i];
    }
}

std::uint64_t Fnv(const std::vector<std::uint8_t>& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t c : b)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// With a coarse tolerance many triangles of the jittered grid are flat (a
// corner within the tolerance of the opposite edge): the removal flips them
// away or deletes the corner, and those changes reshape triangles further
// on in the list. The same terrain for any thread count, and the one the
// removal gave before its flatness test ran ahead in chunks (the digest).
TEST(RebuildThreads, RemovingFlatTrianglesIsTheSameForAnyThreadCount) {
    CTin source;
    MakeTerrain(source, 100);
    Snapshot s;
    source.Imp()->TakeSnapshot(s);
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::vector<std::int64_t>> records;
    for (int limit : kWorkerLimits) {
        SCOPED_TRACE(limit);
        WorkerLimit guard(limit);
        CTinImp tin;
        ASSERT_TRUE(tin.RebuildFrom(s));
        tin.SetTolerance(0.6);
        EXPECT_EQ(tin.RemoveThinTriangles(1, 0.0), 1);
        Snapshot after;
        tin.TakeSnapshot(after);
        streams.push_back(trimesh::WriteSnapshot(after));
        records.push_back(Records(tin));
        if (limit == kWorkerLimits[2]) {
            EXPECT_EQ(trimesh::CheckMesh(tin.mesh, false), "");
        }
    }
    EXPECT_EQ(Fnv(streams[0]), 0x87593f0d4055ad61ull);
    EXPECT_LT(streams[0].size(), trimesh::WriteSnapshot(s).size()); // corners were deleted
    for (std::size_t i = 1; i < streams.size(); ++i) {
        EXPECT_EQ(streams[i], streams[0]) << kWorkerLimits[i];
        EXPECT_EQ(records[i], records[0]) << kWorkerLimits[i];
    }
}

} // namespace
