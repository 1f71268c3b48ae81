// Junction sub-areas: the corners and road legs of a crossroads in order
// round the boundary, what a straight kerb edge gives, and the base points
// of the grid methods.
#include "junctionwork/division/subareas.h"

#include "divisiontest.h"

#include "ge/planpoint.h"

namespace {

using divisiontest::At;
using divisiontest::kX0;
using divisiontest::kY0;

class SubareasTest : public divisiontest::DivisionTest {};

TEST_F(SubareasTest, ACrossroadsGivesCornerRoadCornerRoad) {
    Crossroads();
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    ASSERT_TRUE(set.CreateSubareas());
    ASSERT_EQ(set.Pointers().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        junctionwork::CCrosswaySubarea* s = junctionwork::SubareaAt(set, i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_type, i % 2 == 0 ? junctionwork::kSubareaCorner : junctionwork::kSubareaRoad);
        ASSERT_NE(s->m_region, nullptr);
        if (s->m_type == junctionwork::kSubareaRoad) {
            // The reference point is a ridge end on the boundary, the road
            // runs from it towards the centre, square to the boundary's leg.
            const AcGePoint3d r(s->m_reference.x - kX0, s->m_reference.y - kY0, 0);
            EXPECT_NEAR(std::fabs(r.x) + std::fabs(r.y), divisiontest::kLeg, 1e-6);
            EXPECT_NEAR(std::min(std::fabs(r.x), std::fabs(r.y)), 0, 1e-6);
            EXPECT_NEAR(s->m_direction.dotProduct(AcGeVector3d(-r.x, -r.y, 0).normal()), 1, 1e-9);
            // The leg's region reaches from one bisector to the next.
            AcDbExtents e;
            ASSERT_EQ(s->m_region->getGeomExtents(e), Acad::eOk);
            EXPECT_GT(e.maxPoint().distanceTo(e.minPoint()), 2 * divisiontest::kHalfWidth);
        } else {
            // A corner's kerb edge lies on the boundary, its inner edge on
            // the ridges.
            ASSERT_NE(s->m_kerbEdge, nullptr);
            ASSERT_NE(s->m_innerEdge, nullptr);
            std::unique_ptr<AcDbLine> bisector(s->GetBisector());
            ASSERT_NE(bisector, nullptr);
            EXPECT_NEAR(bisector->startPoint().distanceTo(At(0, 0)), 0, 1e-6);
            const AcGeVector3d way = bisector->endPoint() - bisector->startPoint();
            EXPECT_NEAR(std::fabs(way.x), std::fabs(way.y), 1e-6); // along a diagonal
        }
    }
    set.ClearSubareas();
    EXPECT_TRUE(set.Pointers().empty());
}

TEST_F(SubareasTest, TheGridBasePointIsWhereTheRoadEdgesMeet) {
    Crossroads();
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    AcGePoint3dArray points;
    ASSERT_TRUE(set.GetGridBasePoints(points));
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(ge::planDistance(points[0], At(0, 0)), 0, 1e-6);
    EXPECT_TRUE(set.Pointers().empty());
}

TEST_F(SubareasTest, KerbEdgesWithTooFewBendsGiveNoCorner) {
    // A square junction with the ridges crossing at its centre: each kerb
    // edge bends only once, at the square's corner, which is no kerb.
    m_boundary = Add(Square(-20, -20, 20, 20), L"PP-DL-JCKBJ");
    Line(-21, 0, 21, 0, L"RROAD");
    Line(0, -21, 0, 21, L"RROAD");
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    ASSERT_TRUE(set.CreateCornerSubareas());
    EXPECT_TRUE(set.Pointers().empty());
    EXPECT_FALSE(set.CreateSubareas());
}

TEST_F(SubareasTest, ALongStraightKerbPieceKeepsItsCorner) {
    // The crossroads with its right leg 40 long beyond the kerb: the corner
    // sub-areas on either side of it are still made, their kerbs at the
    // leg's corners.
    const double h = divisiontest::kHalfWidth, c = divisiontest::kHalfWidth + divisiontest::kKerbRadius;
    const double l = divisiontest::kLeg, far = c + 40;
    const double b = -std::tan(M_PI / 8);
    m_boundary = Add(Polygon({{{far, -h}, 0}, {{far, h}, 0}, {{c, h}, b}, {{h, c}, 0}, {{h, l}, 0}, {{-h, l}, 0},
                              {{-h, c}, b}, {{-c, h}, 0}, {{-l, h}, 0}, {{-l, -h}, 0}, {{-c, -h}, b}, {{-h, -c}, 0},
                              {{-h, -l}, 0}, {{h, -l}, 0}, {{h, -c}, b}, {{c, -h}, 0}}),
                     L"PP-DL-JCKBJ");
    Line(-l - 1, 0, far + 1, 0, L"RROAD");
    Line(0, -l - 1, 0, l + 1, L"RROAD");
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    ASSERT_TRUE(set.CreateSubareas());
    EXPECT_EQ(set.Pointers().size(), 8u);
}

} // namespace
