// The intersection module's terrain surface over its two engines: counts,
// refused point sets, contours, elevations, drawing and dividing polylines.
#include "sectiontest.h"

#include "roadcore/sectiondata/tinwrapper.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/hostrelease.h"
#include "trimesh/tin.h"

#include <set>
#include <vector>

namespace {

using sectiontest::SectionDataTest;

// Expectations are written as offsets from this origin. A double near 3000000 moves in steps of
// about 4.7e-10, just under the tolerance, and the offsets used here, such as 10.5, are exact.
constexpr double kTinWrapperE = 500000.0, kTinWrapperN = 3000000.0;
constexpr double kTinWrapperTol = 1e-9;

// A 3 × 3 grid at spacing 10, z = 10 + x / 10 + y / 5 (offsets from kTinWrapperE, kTinWrapperN).
AcGePoint3dArray Grid() {
    // The nine points lie on one plane, so an interpolated elevation doesn't depend on which
    // diagonal splits a square. Four squares give the 8 triangles the tests count. For i = 1, j =
    // 2 the point is at offset (10, 20) with z = 10 + 1 + 4 = 15.
    AcGePoint3dArray points;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            points.append(AcGePoint3d(kTinWrapperE + 10 * i, kTinWrapperN + 10 * j, 10 + i + 2 * j));
    return points;
}

// The flag is cleared before SetPoints because it picks the engine that receives the points; in
// the other order they would go to the older surface. The kernel builds its surface in SetPoints,
// so several tests use the result without calling Create.
CTinVORL Kernel(const AcGePoint3dArray& points) {
    CTinVORL tin;
    tin.m_bOldTin = false;
    tin.SetPoints(points);
    return tin;
}

class TinWrapperTest : public SectionDataTest {};

TEST_F(TinWrapperTest, ANewWrapperCountsTheGridSurfaceUntilTheKernelIsChosen) {
    CTinVORL tin;
    EXPECT_TRUE(tin.m_bOldTin);
    EXPECT_FALSE(tin.m_bCreated);
    EXPECT_EQ(tin.GetSize(), 0);
    // The older engine only takes the points here; its triangles appear with Create, so the count
    // stays 0 in between.
    tin.SetPoints(Grid());
    EXPECT_EQ(tin.GetSize(), 0) << "not triangulated yet";
    ASSERT_TRUE(tin.Create());
    EXPECT_EQ(tin.GetSize(), 8);
    AcGePoint3d at(kTinWrapperE + 5, kTinWrapperN + 12, 0);
    EXPECT_GE(tin.Interpolate(at), 0);
    EXPECT_NEAR(at.z, 10 + 0.5 + 2.4, kTinWrapperTol);

    // Switching the flag carries no points across. Each engine has its own surface, so Create
    // fails until SetPoints runs again under the new flag.
    tin.m_bOldTin = false;
    EXPECT_EQ(tin.GetSize(), 0) << "the kernel holds nothing yet";
    EXPECT_FALSE(tin.Create());
    tin.SetPoints(Grid());
    EXPECT_TRUE(tin.Create());
    EXPECT_EQ(tin.GetSize(), 8);
    EXPECT_FALSE(tin.IsUseOldTin());
    // The older surface needs both the system and the host text to match. Setting the host half
    // alone must not change the answer.
    acdbSetHostReleaseText(L"R15.0");
    EXPECT_FALSE(tin.IsUseOldTin()) << "no such system here";
    // The text is set through a free function and not on the wrapper, so it is cleared before the
    // test ends.
    acdbSetHostReleaseText(nullptr);
}

TEST_F(TinWrapperTest, ARefusedPointSetKeepsTheSurfaceAndItsTriangles) {
    // With no earlier surface to fall back on, a refused empty set leaves the wrapper at 0
    // triangles.
    CTinVORL fresh = Kernel(AcGePoint3dArray());
    EXPECT_FALSE(fresh.Create());
    EXPECT_EQ(fresh.GetSize(), 0);

    CTinVORL tin = Kernel(Grid());
    ASSERT_TRUE(tin.Create());
    // Create reports the refusal, yet the 8 triangles of the earlier grid stay and still answer
    // queries.
    tin.SetPoints(AcGePoint3dArray());
    EXPECT_FALSE(tin.Create());
    EXPECT_EQ(tin.GetSize(), 8);
    // Offset (15, 5) is the centre of a square and so lies on the edge two triangles share. The
    // lookup by number and the lookup by point must settle on the same one.
    AcGePoint3d at(kTinWrapperE + 15, kTinWrapperN + 5, 0);
    const int n = tin.Interpolate(at);
    ASSERT_GE(n, 0);
    EXPECT_NEAR(at.z, 10 + 1.5 + 1, kTinWrapperTol);
    AcGePoint3dArray corners;
    ASSERT_TRUE(tin.GetTriangle(n, corners));
    ASSERT_EQ(corners.length(), 3);
    AcGePoint3dArray same;
    ASSERT_TRUE(tin.GetTriangle(AcGePoint2d(kTinWrapperE + 15, kTinWrapperN + 5), same));
    // Sets make the corner order irrelevant. The square's corners have elevations 11, 12, 13 and
    // 14, and its two triangles differ in one of them, so equal sets mean the same triangle.
    EXPECT_EQ(std::set<double>({corners[0].z, corners[1].z, corners[2].z}),
              std::set<double>({same[0].z, same[1].z, same[2].z}));
}

TEST_F(TinWrapperTest, OutsideAndNumbersBeyondTheCache) {
    for (bool old : {true, false}) {
        CTinVORL tin;
        tin.m_bOldTin = old;
        tin.SetPoints(Grid());
        ASSERT_TRUE(tin.Create()) << old;
        // One unit left of the grid. The starting z of 7 shows that a miss leaves the point as it
        // was passed in.
        AcGePoint3d outside(kTinWrapperE - 1, kTinWrapperN + 5, 7);
        EXPECT_EQ(tin.Interpolate(outside), -1) << old;
        EXPECT_EQ(outside.z, 7) << old;
        AcGePoint3dArray corners;
        EXPECT_FALSE(tin.GetTriangle(AcGePoint2d(kTinWrapperE - 1, kTinWrapperN + 5), corners)) << old;
        // Triangles are numbered from 0, so 8 is the first number past the end; -1 is what
        // Interpolate returns for a miss and must be refused as well.
        EXPECT_FALSE(tin.GetTriangle(8, corners)) << old;
        EXPECT_FALSE(tin.GetTriangle(-1, corners)) << old;
        EXPECT_EQ(corners.length(), 0) << old;
    }
}

TEST_F(TinWrapperTest, KernelContoursAtTheMultiplesOfTheInterval) {
    CTinVORL tin = Kernel(Grid()); // elevations 10 to 16
    const struct {
        double interval;
        std::set<double> levels;
    } rows[] = {
        {20, {}},         // no multiple of 20 within the range
        {7, {14}},        // one, though the interval is larger than the range
        {2.5, {12.5, 15}}, // 10 is the lowest corner itself: no line there
    };
    for (const auto& row : rows) {
        KVDem::ContourArray nodes;
        // Finding no contour still counts as success, as the interval of 20 shows; an interval of
        // 0 is what fails.
        EXPECT_TRUE(tin.GetContour(row.interval, nodes)) << row.interval;
        // A set, because one level may come back as several contours. The levels are exact in
        // binary, so they can be compared without a tolerance.
        std::set<double> levels;
        for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
            levels.insert(nodes[i].m_dElevation);
            EXPECT_GE(nodes[i].m_arrPoints.length(), 2);
        }
        EXPECT_EQ(levels, row.levels) << row.interval;
    }
    KVDem::ContourArray nodes;
    EXPECT_FALSE(tin.GetContour(0, nodes));
}

TEST_F(TinWrapperTest, DrawingSkipsCentroidsOutsideTheBoundaryAndStopsAtEsc) {
    CTinVORL tin = Kernel(Grid());
    // The left column of squares, x from -1 to 10.5.
    AcDbPolyline boundary(4);
    // Centroids in the left column lie at x offsets of about 3.3 and 6.7, those in the next at
    // 13.3 and 16.7. The edge at 10.5 cuts into the second column without reaching a centroid, so
    // 4 of the 8 triangles are drawn.
    boundary.addVertexAt(0, AcGePoint2d(kTinWrapperE - 1, kTinWrapperN - 1));
    boundary.addVertexAt(1, AcGePoint2d(kTinWrapperE + 10.5, kTinWrapperN - 1));
    boundary.addVertexAt(2, AcGePoint2d(kTinWrapperE + 10.5, kTinWrapperN + 21));
    boundary.addVertexAt(3, AcGePoint2d(kTinWrapperE - 1, kTinWrapperN + 21));
    boundary.setClosed(true);
    AcDbObjectIdArray ids;
    ASSERT_TRUE(tin.DrawTin(tin, 1, &boundary, nullptr, ids));
    ASSERT_EQ(ids.length(), 4);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbFace> face(id, AcDb::kForRead);
        ASSERT_EQ(face.openStatus(), Acad::eOk);
        AcGePoint3d p;
        for (Adesk::UInt16 k = 0; k < 3; ++k) {
            face->getVertexAt(k, p);
            EXPECT_LE(p.x, kTinWrapperE + 10);
            EXPECT_NEAR(p.z, 10 + (p.x - kTinWrapperE) / 10 + (p.y - kTinWrapperN) / 5, kTinWrapperTol) << "scale 1";
        }
        AcGePoint3d third, fourth;
        // A face entity has four corners; a triangle is stored by repeating the third.
        face->getVertexAt(2, third);
        face->getVertexAt(3, fourth);
        EXPECT_EQ(third, fourth);
    }

    // DrawTin appends to the array, so it is emptied before each new count.
    ids.setLogicalLength(0);
    ASSERT_TRUE(tin.DrawTin(tin, 2, nullptr, nullptr, ids));
    EXPECT_EQ(ids.length(), 8);
    AcDbObjectPointer<AcDbFace> face(ids[0], AcDb::kForRead);
    AcGePoint3d p;
    face->getVertexAt(0, p);
    // The scale multiplies z alone; x and y keep their plan values and can be used to work out the
    // expected elevation.
    EXPECT_NEAR(p.z, 2 * (10 + (p.x - kTinWrapperE) / 10 + (p.y - kTinWrapperN) / 5), kTinWrapperTol);
    face.close();

    // ESC at the second triangle: one face stays.
    ids.setLogicalLength(0);
    Script(L"<break:1>");
    EXPECT_FALSE(tin.DrawTin(tin, 1, nullptr, nullptr, ids));
    EXPECT_EQ(ids.length(), 1);

    // The second form draws the older surface, whatever the flag.
    CTinVORL grid;
    grid.SetPoints(Grid());
    ASSERT_TRUE(grid.Create());
    // The kernel of this wrapper was given no points, so the 4 faces below can come from nowhere
    // but the older surface.
    grid.m_bOldTin = false;
    ids.setLogicalLength(0);
    EXPECT_TRUE(grid.DrawTin(1, &boundary, nullptr, ids));
    EXPECT_EQ(ids.length(), 4);
}

TEST_F(TinWrapperTest, CopiesShareBothSurfaces) {
    CTinVORL tin = Kernel(Grid());
    {
        // The inner scope ends the copy's life while the original goes on, which takes the use
        // count from 2 back to 1 and must leave the surface usable.
        CTinVORL copy(tin);
        EXPECT_EQ(copy.m_pTin, tin.m_pTin);
        EXPECT_EQ(copy.m_DemTin, tin.m_DemTin);
        EXPECT_EQ(copy.GetSize(), 8);
        EXPECT_EQ(tin.m_pTin.use_count(), 2);
    }
    EXPECT_EQ(tin.m_pTin.use_count(), 1);
    AcGePoint3d at(kTinWrapperE + 5, kTinWrapperN + 5, 0);
    EXPECT_GE(tin.Interpolate(at), 0);
}

TEST_F(TinWrapperTest, DividingAPolyline) {
    AcDbPolyline line(3);
    line.addVertexAt(0, AcGePoint2d(kTinWrapperE, kTinWrapperN));
    line.addVertexAt(1, AcGePoint2d(kTinWrapperE + 25, kTinWrapperN));
    line.addVertexAt(2, AcGePoint2d(kTinWrapperE + 25, kTinWrapperN + 3));
    struct Case {
        double step;
        Acad::ErrorStatus status;
        std::vector<double> xs; // offsets from kTinWrapperE
    };
    // With step 10 the 25 long piece gains points at 10 and 20, and the 3 long piece stays whole;
    // its two ends share x = 25, hence the repeated value. With step 30 just the vertices remain.
    const Case cases[] = {
        {10, Acad::eOk, {0, 10, 20, 25, 25}},
        {30, Acad::eOk, {0, 25, 25}},
        {0.5, Acad::eInvalidInput, {}},
        {-2, Acad::eInvalidInput, {}},
    };
    // Dividing works from the curve alone, so the wrapper needs no points.
    CTinVORL tin;
    for (const Case& c : cases) {
        AcGePoint3dArray points;
        EXPECT_EQ(tin.DivideCurveEnt(&line, points, c.step), c.status) << c.step;
        std::vector<double> xs;
        for (const AcGePoint3d& p : points)
            xs.push_back(p.x - kTinWrapperE);
        EXPECT_EQ(xs, c.xs) << c.step;
    }
    AcDbLine notAPolyline(AcGePoint3d(kTinWrapperE, kTinWrapperN, 0), AcGePoint3d(kTinWrapperE + 20, kTinWrapperN, 0));
    AcGePoint3dArray points;
    EXPECT_EQ(tin.DivideCurveEnt(&notAPolyline, points, 5), Acad::eInvalidInput);
}

TEST_F(TinWrapperTest, FlatTriangleReductionRunsOnTheKernelOnly) {
    AcGePoint3dArray ring;
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
        ring.append(AcGePoint3d(kTinWrapperE + dx, kTinWrapperN + dy, 10));
    AcGeVoidPointerArray contours;
    // The array holds the address of the ring, not a copy, so the ring must outlive both calls.
    contours.append(&ring);
    CTinVORL grid;
    EXPECT_EQ(grid.MinimizeFlatTriangles(contours), 0);
    AcGePoint3dArray points = ring;
    // The raised centre belongs to all four triangles, so none is flat and 0 is a valid result.
    points.append(AcGePoint3d(kTinWrapperE + 10, kTinWrapperN + 10, 12));
    CTinVORL tin = Kernel(points);
    EXPECT_GE(tin.MinimizeFlatTriangles(contours), 0);
}

} // namespace
