// The land model's terrain on small surfaces at survey coordinates: the
// kernel's answers under the land model's names, checked against values
// worked out by hand.
#include "sitemodel/base/tin.h"

#include "testkit/kittest.h"

#include "ge/getol.h"
#include "mfc/cstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kX = 500000.0, kY = 3000000.0;
// How closely interpolated elevations at survey coordinates are checked.
constexpr double kElevationTol = 1e-6;

// The plane z = 100 + 0.1 (x - kX) + 0.2 (y - kY).
double Plane(double x, double y) {
    return 100.0 + 0.1 * (x - kX) + 0.2 * (y - kY);
}

AcGePoint3d At(double dx, double dy) {
    return AcGePoint3d(kX + dx, kY + dy, Plane(kX + dx, kY + dy));
}

// The corners of a 20 by 20 square and its centre, on the plane.
void FillSquare(Tin& tin) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {At(0, 0), At(20, 0), At(20, 20), At(0, 20), At(10, 10)})
        points.append(p);
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
}

AcGePoint3dArray Ring(double from, double to) {
    AcGePoint3dArray ring;
    for (const AcGePoint3d& p : {At(from, from), At(to, from), At(to, to), At(from, to)})
        ring.append(p);
    return ring;
}

bool On(Tin& tin, double dx, double dy, double* z = nullptr) {
    double value = 0.0;
    const bool on = tin.Interpolate(kX + dx, kY + dy, value) != 0;
    if (z != nullptr) *z = value;
    return on;
}

class TinTest : public suitetest::KitTest {};

TEST_F(TinTest, TheTerrainAnswersThePlaneItWasBuiltOn) {
    Tin tin;
    EXPECT_DOUBLE_EQ(tin.GetTolerance(), Tin::kTolerance);
    EXPECT_EQ(tin.TestState(), 0);
    FillSquare(tin);
    EXPECT_EQ(tin.TestState(), 1);
    const struct {
        double dx, dy;
    } rows[] = {{5.0, 5.0}, {15.0, 2.5}, {10.0, 10.0}, {19.0, 18.0}};
    for (const auto& row : rows) {
        double z = 0.0;
        ASSERT_TRUE(On(tin, row.dx, row.dy, &z)) << row.dx << "," << row.dy;
        EXPECT_NEAR(z, Plane(kX + row.dx, kY + row.dy), kElevationTol);
    }
    EXPECT_FALSE(On(tin, 25.0, 5.0));
    tin.Clear();
    EXPECT_EQ(tin.TestState(), 0);
}

// (0, 1, 0) keeps what lies inside the outer ring; (1, 1, 1) removes what
// lies inside a further ring.
TEST_F(TinTest, BoundariesKeepTheOuterRingsInsideAndRemoveTheFurtherRingsInside) {
    Tin tin;
    FillSquare(tin);
    ASSERT_EQ(tin.AddBoundary(Ring(2.0, 18.0), 0, 1, 0, nullptr), 1);
    EXPECT_FALSE(On(tin, 1.0, 1.0));
    EXPECT_TRUE(On(tin, 3.0, 3.0));
    ASSERT_EQ(tin.AddBoundary(Ring(8.0, 12.0), 1, 1, 1, nullptr), 1);
    EXPECT_FALSE(On(tin, 10.0, 10.0));
    double z = 0.0;
    ASSERT_TRUE(On(tin, 5.0, 15.0, &z));
    EXPECT_NEAR(z, Plane(kX + 5.0, kY + 15.0), kElevationTol);
}

// A segment between two new 3-D points becomes a break line through both
// at their own elevations.
TEST_F(TinTest, ASegmentIsABreakLineThroughBothPoints) {
    Tin tin;
    FillSquare(tin);
    const AcGePoint3d from(kX + 2.0, kY + 4.0, 150.0), to(kX + 18.0, kY + 4.0, 150.0);
    CTerrainPoint vertex;
    ASSERT_EQ(tin.InsertSegment(from, to, vertex, nullptr), 1);
    for (const AcGePoint3d& p : {from, to, AcGePoint3d(kX + 10.0, kY + 4.0, 150.0)}) {
        double z = 0.0;
        ASSERT_TRUE(On(tin, p.x - kX, p.y - kY, &z));
        EXPECT_NEAR(z, 150.0, kElevationTol);
    }
}

TEST_F(TinTest, TrianglesGoOutAndComeBack) {
    Tin tin;
    FillSquare(tin);
    CTinTriangle triangle;
    ASSERT_TRUE(tin.FindTriangle(kX + 10.0, kY + 2.0, triangle));
    ASSERT_TRUE(tin.MarkOutside(triangle));
    EXPECT_FALSE(On(tin, 10.0, 2.0));
    ASSERT_TRUE(tin.MarkInside(triangle));
    EXPECT_TRUE(On(tin, 10.0, 2.0));
}

// The centre's neighbours are the four corners, each next to the one before.
TEST_F(TinTest, TheNeighboursOfAVertexComeInTheirOrderAroundIt) {
    Tin tin;
    FillSquare(tin);
    TinLocation at;
    ASSERT_TRUE(tin.Locate(kX + 10.0, kY + 10.0, at));
    CTerrainPoint centre;
    ASSERT_TRUE(at.GetVertex(centre));
    TinVertexCirculator around;
    ASSERT_TRUE(tin.CirculateVertex(centre, around));
    std::vector<AcGePoint3d> neighbours;
    CTerrainPoint next;
    while (around.Next(next))
        neighbours.push_back(next.GetPoint());
    ASSERT_EQ(neighbours.size(), 4u);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        const AcGePoint3d& a = neighbours[i];
        const AcGePoint3d& b = neighbours[(i + 1) % neighbours.size()];
        // Neighbouring corners share an x or a y.
        EXPECT_TRUE(std::abs(a.x - b.x) < AcGeContext::gTol.equalPoint() ||
                    std::abs(a.y - b.y) < kElevationTol)
            << i;
    }
}

TEST_F(TinTest, AnInnerEdgeHasATwinAndATriangleAcrossAHullEdgeNone) {
    Tin tin;
    FillSquare(tin);
    CTinTriangle triangle;
    ASSERT_TRUE(tin.FindTriangle(kX + 10.0, kY + 2.0, triangle));
    TinEdge edges[3];
    triangle.GetEdges(edges[0], edges[1], edges[2]);
    int inner = 0, hull = 0;
    for (const TinEdge& edge : edges) {
        TinEdge twin;
        CTinTriangle across;
        const bool hasTwin = tin.GetTwin(edge, twin) != 0;
        const bool hasAcross = tin.GetOppositeTriangle(edge, across) != 0 && across.IsVisible();
        if (hasAcross) {
            ++inner;
            EXPECT_TRUE(hasTwin);
        } else {
            ++hull;
        }
    }
    // The triangle on the square's lower side: two edges to the centre, one
    // on the hull.
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(hull, 1);
}

TEST_F(TinTest, TheTerrainFileLoadsByItsBaseName) {
    Tin tin;
    FillSquare(tin);
    const CString folder = L"T:\\agent";
    std::filesystem::create_directories(Native(L"T:\\agent"));
    ASSERT_TRUE(tin.Save(folder, L"base.tin"));
    Tin loaded;
    ASSERT_EQ(loaded.LoadFiles(folder, L"base"), 1);
    double z = 0.0;
    ASSERT_TRUE(On(loaded, 5.0, 5.0, &z));
    EXPECT_NEAR(z, Plane(kX + 5.0, kY + 5.0), kElevationTol);
    Tin missing;
    EXPECT_EQ(missing.LoadFiles(folder, L"other"), 0);
    EXPECT_EQ(missing.TestState(), 0);
}

TEST_F(TinTest, CopiesAndCombinationsKeepTheElevations) {
    Tin upper;
    FillSquare(upper);
    Tin copy;
    ASSERT_EQ(Tin::CopyFrom(copy, upper), 1);
    double z = 0.0;
    ASSERT_TRUE(On(copy, 12.0, 7.0, &z));
    EXPECT_NEAR(z, Plane(kX + 12.0, kY + 7.0), kElevationTol);

    // A level surface 90 under the plane's square: the combination is the
    // plane less 90.
    Tin level;
    AcGePoint3dArray points;
    for (double dx : {0.0, 20.0})
        for (double dy : {0.0, 20.0})
            points.append(AcGePoint3d(kX + dx, kY + dy, 90.0));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(level.InsertPoints(points, last, status, nullptr), 1);
    Tin difference;
    ASSERT_EQ(Tin::Combine(difference, upper, level), 1);
    ASSERT_TRUE(On(difference, 5.0, 5.0, &z));
    EXPECT_NEAR(z, Plane(kX + 5.0, kY + 5.0) - 90.0, kElevationTol);
}

} // namespace
