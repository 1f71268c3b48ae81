// A centre line's curves at an intersection: crossings with another axis and
// with the circle about the intersection, the nearest curve, points moved
// along it; and the queries on a road's edges the corners ask.
#include "kerbfixture.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/axisids.h"
#include "roadcore/kerbs/kerbradius.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace kerbtest;

class AxisIdsTest : public KerbTest {
protected:
    static JckPub::CAxisIds Axis(std::initializer_list<AcDbObjectId> ids) {
        JckPub::CAxisIds axis;
        for (AcDbObjectId id : ids)
            axis.m_ids.append(id);
        return axis;
    }
    static bool Erase(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        return entity.openStatus() == Acad::eOk && entity->erase() == Acad::eOk;
    }
};

TEST_F(AxisIdsTest, TwoAxesCrossOrNot) {
    const JckPub::CAxisIds ew = Axis({AxisLine(P(-50, 0), P(0, 0)), AxisLine(P(0, 0), P(50, 0))});
    const JckPub::CAxisIds ns = Axis({AxisLine(P(10, -50), P(10, 50))});
    const JckPub::CAxisIds apart = Axis({AxisLine(P(-50, 20), P(50, 20.5))});
    AcGePoint3dArray points;
    ASSERT_TRUE(ew.GetInterPts(ns, points));
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(Same(points[0], P(10, 0)));
    points.append(P(0, 0));
    EXPECT_FALSE(ew.GetInterPts(apart, points));
    EXPECT_EQ(points.length(), 0);
    ASSERT_TRUE(ns.GetInterPt(ew.m_ids[1], points));
    EXPECT_EQ(points.length(), 1);
    EXPECT_FALSE(ns.GetInterPt(AcDbObjectId(), points));

    JckPub::CAxisIds copy(ew);
    EXPECT_EQ(copy.m_ids.length(), 2);
    copy = ns;
    EXPECT_EQ(copy.m_ids.length(), 1);
    copy.InitValue();
    EXPECT_TRUE(copy.m_ids.isEmpty());
}

TEST_F(AxisIdsTest, AnAxisThroughTheCircleGivesTwoPoints) {
    const AcDbObjectId circle = Circle(P(0, 0), 10);
    JckPub::CAxisIds axis = Axis({AxisLine(P(-50, 0), P(50, 0))});
    AcGePoint3dArray points;
    ASSERT_TRUE(axis.GetCircleInter(circle, points));
    EXPECT_EQ(points.length(), 2);
    EXPECT_EQ(axis.m_ids.length(), 1) << "nothing added";
    EXPECT_FALSE(axis.GetCircleInter(axis.m_ids[0], points)) << "no circle";
    JckPub::CAxisIds empty;
    EXPECT_FALSE(empty.GetCircleInter(circle, points));
}

TEST_F(AxisIdsTest, AnAxisEndingInsideTheCircleIsFollowedOut) {
    const AcDbObjectId circle = Circle(P(0, 0), 10);
    const AcDbObjectId first = AxisLine(P(-50, 0), P(3, 0));
    const AcDbObjectId second = AxisLine(P(3, 0), P(50, 0));
    AxisLine(P(3, 0), P(3, 40)); // joined there too, but not tangent
    JckPub::CAxisIds axis = Axis({first});
    AcGePoint3dArray points;
    ASSERT_TRUE(axis.GetCircleInter(circle, points));
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(Same(points[0], P(-10, 0)));
    EXPECT_TRUE(Same(points[1], P(10, 0)));
    ASSERT_EQ(axis.m_ids.length(), 2);
    EXPECT_EQ(axis.m_ids[1], second);
}

TEST_F(AxisIdsTest, AnAxisMissingTheCircleIsFollowedFromBothEnds) {
    const AcDbObjectId circle = Circle(P(0, 0), 10);
    const AcDbObjectId west = AxisLine(P(-3, 0), P(-50, 0));
    const AcDbObjectId inner1 = AxisLine(P(-3, 0), P(0, 0));
    const AcDbObjectId inner2 = AxisLine(P(0, 0), P(3, 0));
    const AcDbObjectId east = AxisLine(P(3, 0), P(50, 0));
    JckPub::CAxisIds axis = Axis({inner1, inner2});
    AcGePoint3dArray points;
    ASSERT_TRUE(axis.GetCircleInter(circle, points));
    ASSERT_EQ(axis.m_ids.length(), 4);
    EXPECT_EQ(axis.m_ids[0], west) << "from the start: in front";
    EXPECT_EQ(axis.m_ids[3], east) << "from the end: behind";
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(Same(points[0], P(-10, 0)));
    EXPECT_TRUE(Same(points[1], P(10, 0)));
}

TEST_F(AxisIdsTest, ARingMissingTheCircleStops) {
    const AcDbObjectId circle = Circle(P(0, 0), 10);
    // Two half circles of radius 5 about (100, 0): a closed ring of tangent curves.
    const AcDbObjectId upper = Arc(P(100, 0), 5, 0, 180, L"Axis");
    Arc(P(100, 0), 5, 180, 360, L"Axis");
    JckPub::CAxisIds axis = Axis({upper});
    AcGePoint3dArray points;
    EXPECT_FALSE(axis.GetCircleInter(circle, points));
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(axis.m_ids.length(), 2) << "each curve once";
}

TEST_F(AxisIdsTest, TheNearestCurveAndAnAxisWhollyErased) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(10, 0));
    const AcDbObjectId b = AxisLine(P(10, 0), P(20, 0));
    JckPub::CAxisIds axis = Axis({a, b});
    AcDbObjectId id;
    AcGePoint3d nearest;
    ASSERT_TRUE(axis.GetObjectIdOnCurve(P(14, 3), id, nearest));
    EXPECT_EQ(id, b);
    EXPECT_TRUE(Same(nearest, P(14, 0)));
    ASSERT_TRUE(axis.GetObjectIdOnCurve(P(10, 3), id, nearest));
    EXPECT_EQ(id, a) << "equally near: the first";

    ASSERT_TRUE(Erase(a) && Erase(b));
    id = AcDbObjectId();
    nearest = P(1, 1);
    EXPECT_FALSE(axis.GetObjectIdOnCurve(P(14, 3), id, nearest));
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(Same(nearest, P(1, 1)));
}

TEST_F(AxisIdsTest, APointMovesAwayFromTheIntersectionIntoTheNextCurves) {
    // The intersection lies east at (30, 0): inward is 0. The arm is the
    // curve (0, 0)-(20, 0) and, west of it, a curve drawn either way.
    const struct {
        bool towardCentre; // the arm curve runs toward the intersection
        bool westReversed; // the west curve runs from (0, 0) westward
        double distance;
        AcGePoint3d moved;
        bool onWest;
    } rows[] = {
        {true, false, 5, P(10, 0), false}, {false, false, 5, P(10, 0), false},
        {true, false, 20, P(-5, 0), true}, {true, true, 20, P(-5, 0), true},
        {false, true, 20, P(-5, 0), true}, {false, false, 15, P(0, 0), false},
    };
    for (const auto& row : rows) {
        const AcDbObjectId arm = row.towardCentre ? AxisLine(P(0, 0), P(20, 0)) : AxisLine(P(20, 0), P(0, 0));
        const AcDbObjectId west =
            row.westReversed ? AxisLine(P(0, 0), P(-30, 0)) : AxisLine(P(-30, 0), P(0, 0));
        const JckPub::CAxisIds axis = Axis({arm});
        AcGePoint3d moved;
        AcDbObjectId on;
        ASSERT_TRUE(axis.GetMovePt(arm, P(15, 0), 0, row.distance, moved, on)) << row.distance;
        EXPECT_TRUE(Same(moved, row.moved)) << row.distance << " " << moved.x - modeltest::kE;
        EXPECT_EQ(on, row.onWest ? west : arm);
        ASSERT_TRUE(Erase(arm) && Erase(west));
    }
    const AcDbObjectId lone = AxisLine(P(0, 0), P(20, 0));
    AcGePoint3d moved;
    AcDbObjectId on;
    EXPECT_FALSE(Axis({lone}).GetMovePt(lone, P(15, 0), 0, 40, moved, on)) << "the axis ends first";
    EXPECT_FALSE(Axis({lone}).GetMovePt(AcDbObjectId(), P(15, 0), 0, 4, moved, on));
    EXPECT_TRUE(Same(moved, P(15, 0)));
}

TEST_F(AxisIdsTest, TheRoadEdgesACornerAsksAbout) {
    const auto edge = [&](const wchar_t* layer, double y) {
        return RoadEnt{Line(P(0, y), P(50, y), layer), y};
    };
    const struct {
        std::vector<const wchar_t*> left, right;
        int result, leftIndex, rightIndex;
        bool simple;
    } rows[] = {
        {{L"ROAD"}, {L"road"}, 3, 0, 0, true},
        {{L"Road-1", L"ROAD", L"ROAD"}, {L"XROAD"}, 1, 1, -1, false},
        {{L"XROAD"}, {L"Road-1", L"ROAD"}, 2, -1, 1, false},
        {{}, {}, 0, -1, -1, false},
        {{L"ROAD"}, {L"XROAD"}, 1, 0, -1, false},
    };
    for (const auto& row : rows) {
        Road road;
        double y = 1;
        for (const wchar_t* layer : row.left) {
            RoadEnt e = edge(layer, y++);
            road.m_LRoadEnt.Add(e);
        }
        for (const wchar_t* layer : row.right) {
            RoadEnt e = edge(layer, -(y++));
            road.m_RRoadEnt.Add(e);
        }
        int left = 7, right = 7;
        EXPECT_EQ(JckPub::GetLastRoadIndex(road, left, right), row.result);
        EXPECT_EQ(left, row.leftIndex);
        EXPECT_EQ(right, row.rightIndex);
        EXPECT_EQ(JckPub::IsSimpleRoad(road), row.simple);
    }
}

} // namespace
