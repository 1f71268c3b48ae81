// Vertices inserted into polylines at survey coordinates, elevations kept
// in step.
#include "sitemodel/model/landutil.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbents2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vertexinsert_test {

// Checks that the three insertion functions add vertices to lightweight, 2-D and 3-D polylines and
// keep a parallel elevation list in step. Test geometry is written as small offsets from a large
// survey origin, which the expected values add back or subtract. Lightweight polylines are tested
// on the stack, outside any drawing, while the 2-D and 3-D ones are first added to model space.
// Those stay open for write during the insertion, and the test closes them.
constexpr double kX = 500000.0, kY = 3000000.0;
// Doubles near 3,000,000 lie about 5e-10 apart, so this tolerance leaves ample room for rounding
// at survey coordinates.
constexpr double kTol = 1e-6;
const AcGeTol kGeTol(1e-6, 1e-6);

AcGePoint3d P(double dx, double dy) {
    return AcGePoint3d(kX + dx, kY + dy, 0.0);
}

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : list)
        points.append(p);
    return points;
}

class VertexInsertTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    // The entity in model space, still open for write.
    void Add(AcDbEntity* entity) {
        AcDbObjectId id;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Tarvel::addToModelSpace(entity, id, Db()), Acad::eOk);
    }
};

TEST_F(VertexInsertTest, APointOnASegmentSplitsItWithItsElevation) {
    AcDbPolyline line;
    line.addVertexAt(0, AcGePoint2d(kX, kY));
    line.addVertexAt(1, AcGePoint2d(kX + 10, kY));
    AcGeDoubleArray elevations;
    elevations.append(100.0);
    elevations.append(110.0);
    // The point lies 5 along a segment of 10, so its elevation is 100 + 5/10 * (110 - 100) = 105,
    // inserted between the two given ones.
    ASSERT_TRUE(sitemodel::InsertPolylineVertices(&line, Points({P(5, 0)}), elevations, kGeTol));
    ASSERT_EQ(line.numVerts(), 3u);
    AcGePoint2d at;
    line.getPointAt(1, at);
    EXPECT_NEAR(at.x, kX + 5, kTol);
    ASSERT_EQ(elevations.length(), 3);
    EXPECT_NEAR(elevations[1], 105.0, kTol);
    // Beyond the end the closest point is the last vertex: nothing.
    ASSERT_TRUE(sitemodel::InsertPolylineVertices(&line, Points({P(20, 0)}), elevations, kGeTol));
    EXPECT_EQ(line.numVerts(), 3u);
    // Wrong elevation count: refused.
    AcGeDoubleArray wrong;
    // One elevation against three vertices: the list has to be empty or match the vertex count.
    wrong.append(1.0);
    EXPECT_FALSE(sitemodel::InsertPolylineVertices(&line, Points({P(2, 0)}), wrong, kGeTol));
}

TEST_F(VertexInsertTest, EachVertexLandsRightAfterTheStartOfItsSegment) {
    AcDbPolyline line;
    for (double x : {0.0, 10.0, 20.0})
        line.addVertexAt(line.numVerts(), AcGePoint2d(kX + x, kY));
    // An empty list means that no elevations are kept, and the insertion still succeeds.
    AcGeDoubleArray none;
    // The points are given against the line's direction, and each falls in a different segment.
    // The result must follow the line, 0, 5, 10, 15, 20, whatever order they come in.
    ASSERT_TRUE(sitemodel::InsertPolylineVertices(&line, Points({P(15, 0), P(5, 0)}), none, kGeTol));
    ASSERT_EQ(line.numVerts(), 5u);
    const double expected[] = {0, 5, 10, 15, 20};
    for (unsigned i = 0; i < 5; ++i) {
        AcGePoint2d at;
        line.getPointAt(i, at);
        EXPECT_NEAR(at.x - kX, expected[i], kTol) << i;
    }
}

// A half circle (bulge 1): split in the lightweight polyline, whole in the
// 2-D one.
TEST_F(VertexInsertTest, AHalfCircleIsSplitInTheLightweightPolylineOnly) {
    AcDbPolyline light;
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is tan(180/4 degrees), a half
    // circle.
    light.addVertexAt(0, AcGePoint2d(kX, kY), 1.0);
    light.addVertexAt(1, AcGePoint2d(kX + 10, kY));
    AcGeDoubleArray none;
    // The top of the half circle through (0,0) and (10,0) turning
    // counter-clockwise is (5, -5).
    ASSERT_TRUE(sitemodel::InsertPolylineVertices(&light, Points({P(5, -5)}), none, kGeTol));
    ASSERT_EQ(light.numVerts(), 3u);
    double bulge = 0.0;
    light.getBulgeAt(0, bulge);
    // The top point halves the arc into two quarter circles, each with bulge tan(90/4 degrees),
    // about 0.414. Leaving 1.0 on either half would change the curve.
    EXPECT_NEAR(bulge, std::tan(3.141592653589793 / 8.0), kTol);
    light.getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, std::tan(3.141592653589793 / 8.0), kTol);

    AcGePoint3dArray corners;
    corners.append(P(0, 0));
    corners.append(P(10, 0));
    // Allocated with new because the drawing owns the polyline once it is added; it is closed
    // afterwards, not deleted.
    auto* flat = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners);
    Add(flat);
    AcDbVertex* first = nullptr;
    ASSERT_EQ(flat->openVertex(first, flat->vertexIds()[0], AcDb::kForWrite), Acad::eOk);
    AcDb2dVertex::cast(first)->setBulge(1.0);
    // Closed before the insertion, which works on the same polyline and its vertices.
    first->close();
    // Passing over a curved segment still counts as success, so only the vertex count shows that
    // nothing was inserted.
    ASSERT_TRUE(sitemodel::Insert2dPolylineVertices(flat, Points({P(5, -5)}), none, kGeTol));
    EXPECT_EQ(flat->numVertices(), 2);
    flat->close();
    // A straight 2-D segment is split.
    auto* straight = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners);
    Add(straight);
    // The point lies 1 off the line, far beyond the tolerance, and still yields a vertex: the
    // distance from the line does not rule a point out.
    ASSERT_TRUE(sitemodel::Insert2dPolylineVertices(straight, Points({P(4, 1)}), none, kGeTol));
    EXPECT_EQ(straight->numVertices(), 3);
    straight->close();
    // And a 3-D one, with its elevation.
    AcGePoint3dArray rising;
    rising.append(AcGePoint3d(kX, kY, 100.0));
    rising.append(AcGePoint3d(kX + 10, kY, 110.0));
    auto* line3d = new AcDb3dPolyline(AcDb::k3dSimplePoly, rising);
    Add(line3d);
    AcGeDoubleArray z;
    z.append(100.0);
    z.append(110.0);
    // The point's own height equals the line's there, 100 + 0.3 * 10 = 103, so the check below
    // holds whichever of the two supplies the elevation.
    ASSERT_TRUE(sitemodel::Insert3dPolylineVertices(line3d, Points({AcGePoint3d(kX + 3, kY, 103.0)}), z, kGeTol));
    EXPECT_EQ(line3d->numVertices(), 3);
    line3d->close();
    ASSERT_EQ(z.length(), 3);
    EXPECT_NEAR(z[1], 103.0, kTol);
}

} // namespace vertexinsert_test
