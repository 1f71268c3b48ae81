// The roads' elevations from the centre, the entry points and the cross
// slopes, the corner control points by the crown, and the pre-design check.
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/roadcove.h"

#include "junctiontest.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using junctionwork::CCrosswayAttribute;
using junctionwork::CCrosswayRoad;
using junctiontest::kX0;
using junctiontest::kY0;

// Coordinates are given relative to the survey origin; the elevation is taken as it is.
AcGePoint3d P(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

// The attribute takes ownership of the road, and the returned pointer is a plain reference into
// it. The third side points, at index 2, are left for the elevation calculation to fill.
CCrosswayRoad* AddRoad(CCrosswayAttribute& attribute, AcGePoint3d entry, AcGePoint3d left0, AcGePoint3d left1,
                       AcGePoint3d right0, AcGePoint3d right1) {
    CCrosswayRoad* road = attribute.AddRoad(std::make_unique<CCrosswayRoad>());
    road->m_ptEntry = entry;
    road->m_ptLeft[0] = left0;
    road->m_ptLeft[1] = left1;
    road->m_ptRight[0] = right0;
    road->m_ptRight[1] = right1;
    return road;
}

// Two roads from the east and the south of a centre at elevation 10.
void TwoRoads(CCrosswayAttribute& attribute) {
    // Both entries lie 30 from the centre and 0.3 below it, which gives each road a grade of -0.3
    // / 30 = -0.01 when measured straight.
    attribute.m_ptCentre = P(0, 0, 10.0);
    AddRoad(attribute, P(30, 0, 9.7), P(30, 6), P(22, 6), P(30, -6), P(22, -6));
    AddRoad(attribute, P(0, -30, 9.7), P(10, -30), P(10, -22), P(-8, -30), P(-8, -22));
}

// No boundary is passed, which is enough for the grades, the side points and the left third
// points; the right ones are tested with a boundary further down.
TEST(RoadElevationsTest, SidePointsFollowTheCrossSlope) {
    CCrosswayAttribute attribute;
    TwoRoads(attribute);
    ASSERT_TRUE(attribute.CalcRoadElevations(nullptr));
    const CCrosswayRoad& east = *attribute.Road(0);
    EXPECT_NEAR(east.m_dGrade, -0.01, 1e-12);
    EXPECT_NEAR(east.m_ptRight[0].z, 9.7 - 0.015 * 6, 1e-12);
    // Along the axis the road has dropped 0.3 × 22 / 30 = 0.22 at this point, and the cross slope
    // takes off 0.015 × 6 = 0.09 more, giving 9.69.
    EXPECT_NEAR(east.m_ptRight[1].z, 10.0 - 0.3 * 22 / 30 - 0.015 * 6, 1e-12);
    // The east road's right side meets the south road's left side at (10, -6).
    EXPECT_NEAR(east.m_ptLeft[2].x, kX0 + 10, 1e-9);
    EXPECT_NEAR(east.m_ptLeft[2].y, kY0 - 6, 1e-9);
    // The two roads disagree where their sides meet, and the mean is taken. From the east: 10 -
    // 0.1 - 0.015 × 6 = 9.81; from the south: 10 - 0.06 - 0.015 × 10 = 9.79; the corner gets 9.80.
    EXPECT_NEAR(east.m_ptLeft[2].z, (9.81 + 9.79) / 2, 1e-9);
}

TEST(RoadElevationsTest, ParallelFacingRaysTakeTheMidpointOfTheTurningPoints) {
    CCrosswayAttribute attribute;
    attribute.m_ptCentre = P(0, 0, 10.0);
    // This road's right side runs east along y = -5 and the next road's left side runs west along
    // y = -6, so the two never intersect. The corner falls back to the middle of (20, -5) and (30,
    // -6), which is (25, -5.5).
    AddRoad(attribute, P(30, 0, 10.0), P(30, 6), P(20, 6), P(10, -5), P(20, -5));
    AddRoad(attribute, P(-30, 0, 10.0), P(40, -6), P(30, -6), P(-30, 6), P(-20, 6));
    ASSERT_TRUE(attribute.CalcRoadElevations(nullptr));
    const AcGePoint3d& corner = attribute.Road(0)->m_ptLeft[2];
    EXPECT_NEAR(corner.x, kX0 + 25, 1e-9);
    EXPECT_NEAR(corner.y, kY0 - 5.5, 1e-9);
}

TEST(RoadElevationsTest, TheRightControlPointLiesOnTheBoundaryAndTheCrown) {
    AcDbPolyline square;
    const double corners[4][2] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
    for (unsigned i = 0; i < 4; ++i)
        square.addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
    square.setClosed(true);
    for (int crown : {7, 1, 3}) {
        SCOPED_TRACE(crown);
        CCrosswayAttribute attribute;
        TwoRoads(attribute);
        attribute.m_nCrownType = crown;
        // A limit this steep leaves the crown alone to decide the elevation of the corner.
        attribute.m_dMaxCrossSlope = 1.0; // no limit here
        ASSERT_TRUE(attribute.CalcRoadElevations(&square));
        const CCrosswayRoad& east = *attribute.Road(0);
        const AcGePoint3d& left3 = east.m_ptLeft[2];
        const AcGePoint3d& right3 = east.m_ptRight[2];
        EXPECT_NEAR(right3.x, kX0 + 30, 1e-6); // on the boundary, along the ray through left3
        // The ray from the centre through (10, -6) reaches x = 30 at three times that distance,
        // hence y = -18.
        EXPECT_NEAR(right3.y, kY0 - 18, 1e-6);
        const double L = std::hypot(30.0, 18.0);
        junctionwork::CRoadCove cove;
        // Works backwards from the result: a crown as long as the ray, falling from the centre to
        // the computed corner, must pass through the left point a third of the way out. This ties
        // the two third points together for each crown form without fixing the corner's elevation
        // in the test.
        cove.Setup(crown, L, 10.0 - right3.z, 1.4, 1.0 / 3);
        double drop = 0.0;
        ASSERT_TRUE(cove.HeightDiffer(std::hypot(10.0, 6.0), drop));
        EXPECT_NEAR(10.0 - drop, left3.z, 1e-7);
        EXPECT_LT(right3.z, left3.z);
    }
    // A limit on the cross slope lowers the corner less and moves the left
    // control point 3 onto the limited crown.
    CCrosswayAttribute limited;
    TwoRoads(limited);
    limited.m_dMaxCrossSlope = 0.001;
    ASSERT_TRUE(limited.CalcRoadElevations(&square));
    const double L = std::hypot(30.0, 18.0);
    // The limit acts over the whole ray of about 34.99, so the corner may lie at most about 0.035
    // below the centre, at roughly 9.965.
    EXPECT_NEAR(limited.Road(0)->m_ptRight[2].z, 10.0 - L * 0.001, 1e-9);
}

TEST(CornerOrderTest, TheCornersWhosePointsFollowOnTheBoundary) {
    // A clockwise square: walked counter-clockwise after its reversal.
    AcDbPolyline square;
    const double corners[4][2] = {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}};
    for (unsigned i = 0; i < 4; ++i)
        square.addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
    square.setClosed(true);
    // Counter-clockwise, the walk goes up the east side, west along the top and down the west
    // side. The first two cases meet next kerb, turning point and kerb in that order; the third
    // swaps the first two, and the last puts one point a whole unit inside the square.
    const struct {
        const char* name;
        AcGePoint3d nextKerb, turning, kerb;
        int added;
    } cases[] = {
        {"in order", P(30, -10), P(30, 0), P(30, 10), 1},
        {"around the corner", P(30, 10), P(10, 30), P(-30, 0), 1},
        {"out of order", P(30, 0), P(30, -10), P(30, 10), 0},
        {"off the boundary", P(29, -10), P(30, 0), P(30, 10), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCrosswayAttribute attribute;
        CCrosswayRoad* road = attribute.AddRoad(std::make_unique<CCrosswayRoad>());
        CCrosswayRoad* next = attribute.AddRoad(std::make_unique<CCrosswayRoad>());
        road->m_ptRight[2] = P(30, -18.005); // found within 0.01
        road->m_ptRight[0] = c.turning;
        road->m_ptRight[1] = c.kerb;
        next->m_ptLeft[1] = c.nextKerb;
        // Keeps the second road from adding a corner of its own, so the count depends on the first
        // road alone and is 0 or 1.
        next->m_ptRight[2] = P(-100, -100); // its corner is off the boundary
        AcGePoint3dArray points;
        EXPECT_EQ(attribute.CollectCornerThirdPoints(&square, points), c.added);
        ASSERT_EQ(points.length(), c.added);
        // A plain line in place of the closed polyline yields no corner. The array still holds the
        // earlier points, so the returned count is checked here and not the length.
        AcDbLine line(P(0, 0), P(1, 0));
        EXPECT_EQ(attribute.CollectCornerThirdPoints(&line, points), 0);
    }
}

class CrosswayCheckTest : public junctiontest::JunctionTest {
protected:
    // Draws a ridge from plan coordinates; the elevations of the points are dropped. The check is
    // an EXPECT because a fatal ASSERT can't be used in a function that returns a value.
    static AcDbObjectId Ridge(std::initializer_list<AcGePoint3d> points) {
        auto* pline = new AcDbPolyline();
        unsigned i = 0;
        for (const AcGePoint3d& p : points)
            pline->addVertexAt(i++, AcGePoint2d(p.x, p.y));
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(pline, id), Acad::eOk);
        pline->close();
        return id;
    }
};

TEST_F(CrosswayCheckTest, RidgePiecesGiveTheRoadsTheirLengthAlongTheRidge) {
    // The east ridge bends through (15, 10); the south one is straight and
    // joins it at the centre.
    AcDbObjectIdArray ridges;
    // This ridge is drawn inwards and the south one outwards, so the pieces must be found
    // whichever way a ridge runs. Both start or end 10 beyond the entry, and that part must not
    // count.
    ridges.append(Ridge({P(40, 0), P(30, 0), P(15, 10), P(0, 0)}));
    ridges.append(Ridge({P(0, 0), P(0, -40)}));
    CCrosswayAttribute attribute;
    TwoRoads(attribute);
    ASSERT_TRUE(attribute.ParseRidges(ridges));
    // Two legs of √(15² + 10²) ≈ 18.03 between entry and centre, about 36.06 together.
    const double bent = 2 * std::hypot(15.0, 10.0);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(attribute.Road(i)->m_pRidge) << i;
    EXPECT_NEAR(attribute.Road(0)->RidgeLength(attribute.m_ptCentre), bent, 1e-6);
    EXPECT_NEAR(attribute.Road(1)->RidgeLength(attribute.m_ptCentre), 30.0, 1e-6);
    ASSERT_TRUE(attribute.CalcRoadElevations(nullptr));
    // The fall of 0.3 is now spread over the ridge's length and not over the straight 30, so the
    // grade eases from -0.01 to about -0.0083.
    EXPECT_NEAR(attribute.Road(0)->m_dGrade, -0.3 / bent, 1e-9);
    EXPECT_FALSE(attribute.ParseRidges(AcDbObjectIdArray()));
}

// A missing attribute and too few roads each set a text of their own, while a missing control
// point block fails with an empty one. Callers therefore have to go by the returned value, not by
// whether there is a text.
TEST_F(CrosswayCheckTest, TheControlPointsOfTheRoads) {
    CCrosswayAttribute one;
    one.AddRoad(std::make_unique<CCrosswayRoad>());
    junctionwork::CCrosswayCheck single(&one, AcDbObjectId::kNull, AcDbObjectIdArray());
    EXPECT_FALSE(single.CheckControlPoints());
    EXPECT_EQ(single.ErrorText(), L"道路数目不能少于2条");
    junctionwork::CCrosswayCheck none(nullptr, AcDbObjectId::kNull, AcDbObjectIdArray());
    EXPECT_FALSE(none.CheckControlPoints());
    EXPECT_EQ(none.ErrorText(), L"交叉口属性没有定义");
    CCrosswayAttribute two;
    TwoRoads(two);
    junctionwork::CCrosswayCheck missing(&two, AcDbObjectId::kNull, AcDbObjectIdArray());
    EXPECT_FALSE(missing.CheckControlPoints()); // no block in the drawing
    EXPECT_TRUE(missing.ErrorText().IsEmpty());
}

TEST_F(CrosswayCheckTest, EntryPointsOnTheBoundaryAndARidge) {
    auto* square = new AcDbPolyline();
    const double corners[4][2] = {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}}; // clockwise
    for (unsigned i = 0; i < 4; ++i)
        square->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
    square->setClosed(true);
    AcDbObjectId boundary, east, south;
    ASSERT_EQ(KV::Append(square, boundary), Acad::eOk);
    square->close();
    // Each ridge runs from the centre through its road's entry and 10 past the boundary, so the
    // entries lie on both a ridge and the square.
    for (auto [to, id] : {std::pair{P(40, 0), &east}, {P(0, -40), &south}}) {
        auto* line = new AcDbLine(P(0, 0), to);
        ASSERT_EQ(KV::Append(line, *id), Acad::eOk);
        line->close();
    }
    CCrosswayAttribute attribute;
    TwoRoads(attribute);
    AcDbObjectIdArray ridges;
    ridges.append(east);
    ridges.append(south);
    EXPECT_TRUE(junctionwork::CCrosswayCheck(&attribute, boundary, ridges).CheckEntryPoints());
    // With the south ridge left out, the south entry is still on the boundary but on no ridge, and
    // that alone must fail the check.
    AcDbObjectIdArray eastOnly;
    eastOnly.append(east);
    EXPECT_FALSE(junctionwork::CCrosswayCheck(&attribute, boundary, eastOnly).CheckEntryPoints());
    EXPECT_TRUE(junctionwork::CCrosswayCheck(&attribute, boundary, ridges).CheckCentrePoint());
    AcGePoint3dArray keys;
    // Eleven matches the centre and the five points set on each of the two roads. The order
    // matters too: the centre comes first, followed by the first road's entry.
    EXPECT_EQ(junctionwork::CCrosswayCheck(&attribute, boundary, ridges).CollectKeyPoints(keys), 11);
    EXPECT_EQ(keys[0], attribute.m_ptCentre);
    EXPECT_EQ(keys[1], attribute.Road(0)->m_ptEntry);
    // The entry slides 0.1 inwards along its ridge, so it is the boundary condition that fails
    // here.
    attribute.Road(1)->m_ptEntry = P(0, -29.9);
    EXPECT_FALSE(junctionwork::CCrosswayCheck(&attribute, boundary, ridges).CheckEntryPoints());
    // A ridge inside the junction that misses the centre.
    AcDbObjectIdArray astray = ridges;
    // Added to a copy, so the two good ridges stay as they were. They still meet at the centre,
    // which shows that one stray ridge is enough to fail the check.
    astray.append(Ridge({P(-20, 10), P(-20, 20)}));
    EXPECT_FALSE(junctionwork::CCrosswayCheck(&attribute, boundary, astray).CheckCentrePoint());
}

} // namespace
