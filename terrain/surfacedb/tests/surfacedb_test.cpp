// Flat triangles removed from small contour terrains at survey coordinates,
// and the structure text.
#include "surfacedb/surfacedb.h"

#include "makerlibs/corelib.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "testkit/sandbox.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kX0 = 500000.0, kY0 = 3000000.0;

AcGePoint3d At(double dx, double dy, double z) {
    return AcGePoint3d(kX0 + dx, kY0 + dy, z);
}

// The contour lines of a case, owned, and the pointer array the function takes.
struct Contours {
    std::vector<std::unique_ptr<AcGePoint3dArray>> lines;
    AcGeVoidPointerArray pointers;

    void Add(const std::vector<AcGePoint3d>& points) {
        auto line = std::make_unique<AcGePoint3dArray>();
        for (const AcGePoint3d& p : points)
            line->append(p);
        pointers.append(line.get());
        lines.push_back(std::move(line));
    }
};

std::unique_ptr<CTin> MakeTin(const std::vector<AcGePoint3d>& points, const std::vector<int>& triangles) {
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : points)
        pts.append(p);
    AcArray<int> tris;
    for (int i : triangles)
        tris.append(i);
    return std::make_unique<CTin>(pts, tris);
}

struct Tri {
    AcGePoint3d a, b, c;
};

std::vector<Tri> Triangles(CTin& tin) {
    std::vector<Tri> out;
    CTinTriangleIterator it;
    tin.GetTriangles(it, 1);
    CTinTriangle t;
    while (it.GetNext(t)) {
        CTerrainPoint a, b, c;
        t.GetVertices(a, b, c);
        out.push_back({a.GetPoint(), b.GetPoint(), c.GetPoint()});
    }
    return out;
}

int FlatCount(CTin& tin) {
    int n = 0;
    for (const Tri& t : Triangles(tin))
        n += (t.a.z == t.b.z && t.b.z == t.c.z) ? 1 : 0;
    return n;
}

// The ladder of flat triangles between A0..An (y = 0) and B0..Bn (y = 10,
// each 3 right of its A), at elevation 10, closed on the right by the apex P
// (elevation 11). The one contour runs An ... A0, B0 ... Bn, so its closing
// segment Bn-An is the only edge of the ladder's end that may flip; each
// flat triangle's way out leads through its flat neighbour, the whole chain
// long.
struct Ladder {
    std::vector<AcGePoint3d> points;
    std::vector<int> triangles;
    Contours contours;

    explicit Ladder(int n) {
        const double step = 10.0;
        for (int i = 0; i <= n; ++i)
            points.push_back(At(i * step, 0, 10.0)); // A_i = i
        for (int i = 0; i <= n; ++i)
            points.push_back(At(i * step + 3.0, 10.0, 10.0)); // B_i = n + 1 + i
        points.push_back(At(n * step + 8.0, 5.0, 11.0));
        const int b = n + 1, p = 2 * n + 2;
        for (int i = 0; i < n; ++i) {
            triangles.insert(triangles.end(), {i, i + 1, b + i});
            triangles.insert(triangles.end(), {i + 1, b + i + 1, b + i});
        }
        triangles.insert(triangles.end(), {n, p, b + n});
        std::vector<AcGePoint3d> line;
        for (int i = n; i >= 0; --i)
            line.push_back(points[std::size_t(i)]);
        for (int i = 0; i <= n; ++i)
            line.push_back(points[std::size_t(b + i)]);
        contours.Add(line);
    }

    // The ladder's triangles as given.
    std::unique_ptr<CTin> Given() const { return MakeTin(points, triangles); }
    // The ladder triangulated from its points with the contour as a break
    // line, as the road library builds a terrain from contours (the
    // parallelograms' shorter diagonals are the ones given).
    std::unique_ptr<CTin> FromContours() const {
        AcGePoint3dArray pts;
        for (const AcGePoint3d& q : points)
            pts.append(q);
        return std::make_unique<CTin>(pts, contours.pointers, 0.0, 0.0, 0.0);
    }
};

TEST(MinimizeFlatTriangles, NoFlatTriangleLeavesTheTerrainAlone) {
    // Two contours, 10 and 11, every triangle spans both.
    std::vector<AcGePoint3d> pts{At(0, 0, 10),  At(20, 0, 10),  At(40, 0, 10),
                                 At(0, 15, 11), At(20, 15, 11), At(40, 15, 11)};
    auto tin = MakeTin(pts, {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4});
    Contours c;
    c.Add({pts[0], pts[1], pts[2]});
    c.Add({pts[3], pts[4], pts[5]});
    const std::vector<Tri> before = Triangles(*tin);
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), &c.pointers, 1, 0, 0, 0), 0);
    const std::vector<Tri> after = Triangles(*tin);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].a, before[i].a);
        EXPECT_EQ(after[i].b, before[i].b);
        EXPECT_EQ(after[i].c, before[i].c);
    }
}

// Flat triangles that must stay: the count removed and the flat ones left.
struct KeptCase {
    const char* name;
    std::vector<AcGePoint3d> points;
    std::vector<int> triangles;
    std::vector<std::vector<int>> contours; // point indices
};

TEST(MinimizeFlatTriangles, FlatTrianglesThatCannotGoStay) {
    const std::vector<AcGePoint3d> square{At(0, 0, 10), At(20, 0, 10), At(0, 20, 10), At(30, 25, 12)};
    const KeptCase cases[] = {
        // 0-1 on one contour, 2 on another of the same elevation: the
        // triangle is on no single contour although the flip 1-2 is open.
        {"two contours of one elevation", square, {0, 1, 2, 1, 3, 2}, {{0, 1}, {2}}},
        // Every edge a contour segment or on the hull.
        {"contour and hull edges only", square, {0, 1, 2, 1, 3, 2}, {{0, 2, 1}}},
        {"a lone flat triangle", {At(0, 0, 10), At(20, 0, 10), At(0, 20, 10)}, {0, 1, 2}, {{0, 1, 2}}},
    };
    for (const KeptCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto tin = MakeTin(k.points, k.triangles);
        Contours c;
        for (const auto& line : k.contours) {
            std::vector<AcGePoint3d> pts;
            for (int i : line)
                pts.push_back(k.points[std::size_t(i)]);
            c.Add(pts);
        }
        const int flat = FlatCount(*tin);
        ASSERT_EQ(flat, 1);
        EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), &c.pointers), 0);
        EXPECT_EQ(FlatCount(*tin), flat);
    }
}

TEST(MinimizeFlatTriangles, TheFlatNeighbourGoesFirst) {
    // A0 A1 B0 and A1 B1 B0 are flat; A0 A1 B0 reaches the apex only through
    // A1 B1 B0. Flipping A1-B0 first would leave two flat triangles.
    Ladder ladder(1);
    auto tin = ladder.Given();
    ASSERT_EQ(FlatCount(*tin), 2);
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), &ladder.contours.pointers), 2);
    EXPECT_EQ(FlatCount(*tin), 0);
    // A fan round the apex: every triangle holds it.
    for (const Tri& t : Triangles(*tin))
        EXPECT_TRUE(t.a.z == 11.0 || t.b.z == 11.0 || t.c.z == 11.0);
}

TEST(MinimizeFlatTriangles, ALongChainOfFlatNeighboursKeepsToTheHeap) {
    // 10^4 flat triangles, each leading to the next: a walk that recursed once
    // per neighbour would run out of stack.
    Ladder ladder(5000);
    auto tin = ladder.FromContours();
    ASSERT_EQ(FlatCount(*tin), 10000);
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), &ladder.contours.pointers, 1, 0, 0, 0), 10000);
    EXPECT_EQ(FlatCount(*tin), 0);
}

TEST(MinimizeFlatTriangles, AClosedRingOfFlatNeighboursEnds) {
    // Four flat triangles round V, each leading to the next through a spoke
    // that is no contour segment (V sits elsewhere on the line): the walk
    // comes back to the triangle it started from and must not go round
    // again. Every spoke's flip would pass through V, so all four stay.
    const std::vector<AcGePoint3d> pts{At(0, 0, 10), At(10, 0, 10), At(0, 10, 10), At(-10, 0, 10),
                                       At(0, -10, 10)};
    auto tin = MakeTin(pts, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    Contours c;
    c.Add({pts[1], pts[2], pts[3], pts[4], At(40, 40, 10), pts[0], At(60, 40, 10)});
    ASSERT_EQ(FlatCount(*tin), 4);
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), &c.pointers), 0);
    EXPECT_EQ(FlatCount(*tin), 4);
}

TEST(MinimizeFlatTriangles, NullArgumentsRemoveNothing) {
    Ladder ladder(1);
    auto tin = ladder.Given();
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(nullptr, &ladder.contours.pointers), 0);
    EXPECT_EQ(surfacedb::MinimizeFlatTriangles(tin.get(), nullptr), 0);
    EXPECT_EQ(FlatCount(*tin), 2);
}

class WriteTinStructureTest : public ::testing::Test {
protected:
    std::vector<std::wstring> Lines(const std::wstring& path) {
        CStringArray lines;
        EXPECT_TRUE(corelib::ReadTextLines(path.c_str(), lines, 0));
        std::vector<std::wstring> out;
        for (int i = 0; i < lines.GetSize(); ++i)
            out.emplace_back(static_cast<const wchar_t*>(lines[i]));
        return out;
    }
    std::wstring File(const char* name) const { return (m_sandbox.Root() / name).wstring(); }

    suitetest::Sandbox m_sandbox;
};

TEST_F(WriteTinStructureTest, OneTriangleIsFifteenLines) {
    auto tin = MakeTin({At(0, 0, 10), At(20, 0, 10.5), At(0, 20, 11.25)}, {0, 1, 2});
    const std::wstring path = File("one.txt");
    ASSERT_TRUE(surfacedb::WriteTinStructure(tin.get(), path.c_str()));
    const std::vector<std::wstring> lines = Lines(path);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], L"NEW STRUC");
    EXPECT_EQ(lines[1], L"NEW POHEDRON");
    EXPECT_EQ(lines[2], L"NEW POGON");
    EXPECT_EQ(lines[3], L"NEW POINT");
    EXPECT_EQ(lines[4].substr(0, 6), L"POS E ");
    EXPECT_EQ(lines[5], L"END");
    EXPECT_EQ(lines[12], L"END");
    EXPECT_EQ(lines[13], L"END");
    EXPECT_EQ(lines[14], L"END");
    std::vector<std::wstring> positions{lines[4], lines[7], lines[10]};
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<std::wstring>{L"POS E 500000.000 N 3000000.000 U 10.000",
                                                    L"POS E 500000.000 N 3000020.000 U 11.250",
                                                    L"POS E 500020.000 N 3000000.000 U 10.500"}));
}

TEST_F(WriteTinStructureTest, AnEmptyTerrainIsTwoLines) {
    CTin tin;
    const std::wstring path = File("empty.txt");
    ASSERT_TRUE(surfacedb::WriteTinStructure(&tin, path.c_str()));
    EXPECT_EQ(Lines(path), (std::vector<std::wstring>{L"NEW STRUC", L"END"}));
}

TEST_F(WriteTinStructureTest, AFailedWriteIsReported) {
    // The writer's failure is the result (a folder that does not exist).
    auto tin = MakeTin({At(0, 0, 10), At(20, 0, 10.5), At(0, 20, 11.25)}, {0, 1, 2});
    const std::wstring path = File("missing/one.txt");
    EXPECT_FALSE(surfacedb::WriteTinStructure(tin.get(), path.c_str()));
    EXPECT_FALSE(surfacedb::WriteTinStructure(nullptr, File("none.txt").c_str()));
}

} // namespace

namespace {

TEST(SurfacedbModule, LoadsAndUnloadsInTheHost) {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"surfacedb.dll", false)) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"surfacedb"));
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"surfacedb.dll")) << acrxDynamicLinker->lastError();
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"surfacedb"));
}

} // namespace
