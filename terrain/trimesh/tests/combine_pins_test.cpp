// Volumes between surfaces, the composite and the paste on generated corridor
// surfaces (points alone, and with break lines and removed regions) against
// pinned results: the volumes to the last bit, the built terrains by a digest
// of their stream. A faster path through these builds must leave every pin as
// it is.
#include "parallel.h"
#include "surveyorigin.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using trimesh::WorkerLimit;

// A ground (20 m wide) and a design surface (12 m, inside it) of about n
// points each along a 1 km diagonal corridor.
AcGePoint3dArray CorridorPoints(int n, double start, double length, double width, unsigned seed,
                                bool ground) {
    int across = std::max(2, int(std::sqrt(double(n) * width / length)));
    int along = std::max(2, n / across);
    double su = length / along, sv = width / across, c = std::sqrt(0.5);
    unsigned s = seed;
    auto jitter = [&s] {
        s = s * 1103515245u + 12345u;
        return (double((s >> 8) & 0xffff) / 65535.0 - 0.5) * 0.6;
    };
    AcGePoint3dArray a;
    for (int i = 0; i < along; ++i)
        for (int k = 0; k < across; ++k) {
            double u = start + (i + 0.5 + jitter()) * su, v = (k + 0.5 + jitter()) * sv - width / 2;
            double z = ground ? 100 + 0.002 * u + 0.01 * v + 0.5 * std::sin(u / 9.7)
                              : 100 + 0.002 * u + 0.02 * std::fabs(v);
            a.append(AcGePoint3d(kX0 + c * u - c * v, kY0 + c * u + c * v, z));
        }
    return a;
}

void Corridor(CTin& ground, CTin& design, int n) {
    CTerrainPoint last;
    AcArray<int> status;
    ground.SetTolerance(1e-7);
    design.SetTolerance(1e-7);
    ASSERT_EQ(ground.InsertPoints(CorridorPoints(n, -20, 1040, 20, 7, true), last, status, nullptr), 1);
    ASSERT_EQ(design.InsertPoints(CorridorPoints(n, 0, 1000, 12, 8, false), last, status, nullptr), 1);
}

std::uint64_t Bits(double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

std::uint64_t StreamDigest(CTin& tin) {
    AcArray<BYTE> data;
    EXPECT_EQ(tin.Save(data), 1);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < data.length(); ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h ^ std::uint64_t(data.length());
}

TEST(CombinePins, VolumesBetweenCorridorSurfacesToTheLastBit) {
    CTin ground, design;
    Corridor(ground, design, 10000);
    AcArray<CTin*> others;
    others.append(&design);
    AcGeDoubleArray below, above;
    ground.VolumesBetween(others, below, above);
    ASSERT_EQ(below.length(), 1);
    ASSERT_EQ(above.length(), 1);
    EXPECT_EQ(Bits(below[0]), 4654582635659262378ull) << std::hexfloat << below[0];
    EXPECT_EQ(Bits(above[0]), 4656901207035630725ull) << std::hexfloat << above[0];
}

TEST(CombinePins, CompositeAndPasteOfCorridorSurfacesGiveThePinnedStreams) {
    CTin ground, design;
    Corridor(ground, design, 3000);
    CTin composite;
    composite.SetTolerance(1e-7);
    ASSERT_EQ(composite.Composite(&design, &ground), 1);
    EXPECT_EQ(StreamDigest(composite), 8799592758841374942ull);
    CTin pasted(ground);
    ASSERT_EQ(pasted.PasteFrom(design, false), 1);
    EXPECT_EQ(StreamDigest(pasted), 9338587807374541455ull);
}

// The overlay passes split their pairs over the threads and put what the
// chunks found together in the walk's order: one thread, three and eight give
// the same composite stream and the same volume bits (the pins above run
// with the machine's threads).
TEST(CombinePins, CompositeAndVolumesDoNotDependOnTheNumberOfThreads) {
    CTin ground, design;
    Corridor(ground, design, 1000);
    AcArray<CTin*> others;
    others.append(&design);
    std::uint64_t first[3] = {0, 0, 0}; // below, above, composite stream
    for (int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        trimesh::SetWorkerLimit(workers);
        AcGeDoubleArray below, above;
        ground.VolumesBetween(others, below, above);
        CTin composite;
        composite.SetTolerance(1e-7);
        const int built = composite.Composite(&design, &ground);
        trimesh::SetWorkerLimit(0);
        ASSERT_EQ(below.length(), 1);
        ASSERT_EQ(above.length(), 1);
        ASSERT_EQ(built, 1);
        const std::uint64_t got[3] = {Bits(below[0]), Bits(above[0]), StreamDigest(composite)};
        if (workers == 1) {
            EXPECT_GT(below[0] + above[0], 0.0);
            std::copy(got, got + 3, first);
        }
        EXPECT_EQ(got[0], first[0]);
        EXPECT_EQ(got[1], first[1]);
        EXPECT_EQ(got[2], first[2]);
    }
}

// The volumes over several windows of the base list and of the walk (the
// calling thread walks and adds up beside the overlay): the same bits with
// one thread, three and eight.
TEST(CombinePins, VolumesOverSeveralWindowsDoNotDependOnTheNumberOfThreads) {
    CTin ground, design;
    Corridor(ground, design, 3000);
    AcArray<CTin*> others;
    others.append(&design);
    others.append(nullptr);
    others.append(&design);
    std::vector<std::uint64_t> first;
    for (int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        trimesh::SetWorkerLimit(workers);
        AcGeDoubleArray below, above;
        ground.VolumesBetween(others, below, above);
        trimesh::SetWorkerLimit(0);
        ASSERT_EQ(below.length(), 3);
        ASSERT_EQ(above.length(), 3);
        const std::vector<std::uint64_t> got = {Bits(below[0]), Bits(above[0]), Bits(below[1]),
                                                Bits(above[1]), Bits(below[2]), Bits(above[2])};
        EXPECT_EQ(got[0], got[4]);
        EXPECT_EQ(got[1], got[5]);
        EXPECT_EQ(got[2], 0u);
        EXPECT_EQ(got[3], 0u);
        if (workers == 1) {
            EXPECT_GT(below[0] + above[0], 0.0);
            first = got;
        }
        EXPECT_EQ(got, first);
    }
}

// A square of half-side `half` round (u, v) of the corridor.
AcGePoint3dArray SquareAt(double u, double v, double half) {
    const double c = std::sqrt(0.5);
    AcGePoint3dArray a;
    for (auto [du, dv] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
        const double pu = u + du, pv = v + dv;
        a.append(AcGePoint3d(kX0 + c * pu - c * pv, kY0 + c * pu + c * pv, 0));
    }
    return a;
}

TEST(CombinePins, PasteAndVolumesOverBreakLinesAndHolesGiveThePinnedResults) {
    CTin ground, design;
    Corridor(ground, design, 4000);
    // the design's edges of carriageway as break lines a little above it
    const double c = std::sqrt(0.5);
    for (double v : {-3.0, 3.0}) {
        AcGePoint3dArray line;
        for (double u = 5; u <= 995; u += 55)
            line.append(AcGePoint3d(kX0 + c * u - c * v, kY0 + c * u + c * v, 100.1 + 0.002 * u + 0.06));
        CTerrainPoint vertex;
        ASSERT_EQ(design.InsertBreakline(line, vertex, nullptr), 1);
    }
    // a removed region inside each surface, one with its outline inserted
    ASSERT_EQ(ground.SetInnerBoundary(SquareAt(300, 2, 4), 0, 1, 1, 0, 0), 1);
    ASSERT_EQ(design.SetInnerBoundary(SquareAt(700, -1, 2.5), 0, 0, 1, 0, 0), 1);
    AcArray<CTin*> others;
    others.append(&design);
    AcGeDoubleArray below, above;
    ground.VolumesBetween(others, below, above);
    ASSERT_EQ(below.length(), 1);
    ASSERT_EQ(above.length(), 1);
    CTin pasted(ground);
    ASSERT_EQ(pasted.PasteFrom(design, false), 1);
    EXPECT_EQ(Bits(below[0]), 4654301641029879085ull) << std::hexfloat << below[0];
    EXPECT_EQ(Bits(above[0]), 4656760005089873998ull) << std::hexfloat << above[0];
    EXPECT_EQ(StreamDigest(pasted), 5594929619297163112ull);
}

std::vector<std::wstring> g_trace;

void KeepTrace(const wchar_t* text) {
    // the phase times differ from run to run
    if (std::wstring(text).rfind(L"KV::准备", 0) != 0) g_trace.push_back(text);
}

// The paste's preparation runs its two halves side by side and its overlap
// check over chunks of nodes: the result, the stream and the trace lines
// must not depend on the number of threads.
TEST(CombinePins, PasteGivesTheSameTerrainAndTraceWhateverTheThreadCount) {
    CTin ground, design;
    Corridor(ground, design, 3000);
    const std::uint64_t groundDigest = StreamDigest(ground);
    CTin empty;
    empty.SetTolerance(1e-7);
    struct Row {
        const char* name;
        CTin* source; // null: the destination itself
        int result;
        std::uint64_t digest; // 0: compared between thread counts only
        const wchar_t* trace; // a line the trace must hold, or null
    } rows[] = {
        {"design into ground", &design, 1, 9338587807374541455ull, nullptr},
        {"empty source", &empty, 0, groundDigest, L"KV::生成源曲面边界失败!"},
        {"into itself", nullptr, -1, 0, nullptr},
    };
    const trimesh::TraceSink previous = trimesh::SetKernelTraceSink(&KeepTrace);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int firstResult = 0;
        std::uint64_t firstDigest = 0;
        std::vector<std::wstring> firstTrace;
        for (int limit : {1, 3, 8}) {
            SCOPED_TRACE(limit);
            WorkerLimit workers(limit);
            CTin pasted(ground);
            g_trace.clear();
            const int result = pasted.PasteFrom(row.source ? *row.source : pasted, false);
            const std::uint64_t digest = StreamDigest(pasted);
            if (row.result >= 0) {
                EXPECT_EQ(result, row.result);
            }
            if (row.digest) {
                EXPECT_EQ(digest, row.digest);
            }
            if (row.trace) {
                EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), row.trace), g_trace.end());
            }
            if (limit == 1) {
                firstResult = result;
                firstDigest = digest;
                firstTrace = g_trace;
                continue;
            }
            EXPECT_EQ(result, firstResult);
            EXPECT_EQ(digest, firstDigest);
            EXPECT_EQ(g_trace, firstTrace);
        }
    }
    trimesh::SetKernelTraceSink(previous);
}

} // namespace
