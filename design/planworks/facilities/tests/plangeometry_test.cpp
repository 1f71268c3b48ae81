// Plan operations of the roadside facilities on drawn road edges.
#include "plantest.h"

#include "planworks/facilities/plangeometry.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <cmath>
#include <numbers>

namespace {

using plantest::P;

constexpr double kGeometryTestTol = 1e-6;

class PlanGeometryTest : public plantest::PlanTest {
protected:
    AcDbObjectId ArcAt(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    struct LineShape {
        AcGePoint3d start, end;
        std::wstring layer;
    };
    static LineShape ReadLine(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        LineShape shape{line->startPoint(), line->endPoint(), static_cast<const wchar_t*>(line->layer())};
        line->close();
        return shape;
    }
    struct ArcShape {
        AcGePoint3d centre;
        double radius, start, end;
    };
    static ArcShape ReadArc(AcDbObjectId id) {
        AcDbArc* arc = nullptr;
        EXPECT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eOk);
        const ArcShape shape{arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()};
        arc->close();
        return shape;
    }
    static void ExpectNear(const AcGePoint3d& got, const AcGePoint3d& want) {
        EXPECT_NEAR(got.x, want.x, kGeometryTestTol);
        EXPECT_NEAR(got.y, want.y, kGeometryTestTol);
    }
    static double Degrees(double radians) {
        double degrees = radians * 180 / std::numbers::pi;
        if (degrees < -kGeometryTestTol) degrees += 360;
        if (degrees >= 360 - kGeometryTestTol) degrees -= 360;
        return degrees;
    }
};

TEST_F(PlanGeometryTest, TangentArcLeavesItsStartAlongTheTangent) {
    struct Row {
        AcGeVector3d tangent;
        double start, end; // degrees
    };
    for (const Row row : {Row{AcGeVector3d(1, 0, 0), 270, 0}, Row{AcGeVector3d(-1, 0, 0), 0, 270},
                          Row{AcGeVector3d(1, 0, 5), 270, 0}}) {
        AcDbObjectId id;
        ASSERT_TRUE(planworks::DrawTangentArc(P(0, 0), P(9, 9), row.tangent, 9, id));
        const ArcShape arc = ReadArc(id);
        ExpectNear(arc.centre, P(0, 9));
        EXPECT_NEAR(arc.radius, 9, kGeometryTestTol);
        EXPECT_NEAR(Degrees(arc.start), row.start, kGeometryTestTol) << row.tangent.x;
        EXPECT_NEAR(Degrees(arc.end), row.end, kGeometryTestTol) << row.tangent.x;
    }
}

TEST_F(PlanGeometryTest, SortPointsByAxisMergesNeighboursCloserThanTheSamePoint) {
    struct Row {
        int axis;
        std::vector<AcGePoint3d> in, out;
    };
    const Row rows[] = {
        {0, {P(0, 0), P(0.0005, 1), P(2, 0)}, {P(0, 0), P(2, 0)}},
        {0, {P(2, 0), P(0.0005, 1), P(0, 0)}, {P(0, 0), P(2, 0)}},
        {1, {P(0, 3), P(1, -1), P(2, 1)}, {P(1, -1), P(2, 1), P(0, 3)}},
        {0, {P(0, 0), P(0.002, 1)}, {P(0, 0), P(0.002, 1)}},
    };
    for (const Row& row : rows) {
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : row.in)
            points.append(p);
        planworks::SortPointsByAxis(points, row.axis);
        ASSERT_EQ(points.length(), static_cast<int>(row.out.size()));
        for (int i = 0; i < points.length(); ++i)
            ExpectNear(points[i], row.out[i]);
    }
}

TEST_F(PlanGeometryTest, SplitLineBetweenGivesTheSamePiecesInEitherOrder) {
    for (const bool reversed : {false, true}) {
        const AcDbObjectId line = Line(P(0, 0), P(100, 0), L"Axis");
        AcDbObjectIdArray pieces;
        const AcGePoint3d near = P(30, 2), far = P(60, -3);
        ASSERT_TRUE(planworks::SplitLineBetween(line, reversed ? far : near, reversed ? near : far, pieces));
        ASSERT_EQ(pieces.length(), 2);
        EXPECT_EQ(pieces[0], line);
        const LineShape kept = ReadLine(pieces[0]), rest = ReadLine(pieces[1]);
        ExpectNear(kept.start, P(0, 0));
        ExpectNear(kept.end, P(30, 0));
        ExpectNear(rest.start, P(60, 0));
        ExpectNear(rest.end, P(100, 0));
        EXPECT_EQ(rest.layer, L"Axis");
    }
}

TEST_F(PlanGeometryTest, TrimLineToFeetKeepsTheLineRunningItsWay) {
    const AcDbObjectId leftward = Line(P(100, 0), P(0, 0));
    AcGePoint3d first = P(20, 4), second = P(70, -4);
    ASSERT_TRUE(planworks::TrimLineToFeet(leftward, first, second));
    const LineShape line = ReadLine(leftward);
    ExpectNear(line.start, P(70, 0));
    ExpectNear(line.end, P(20, 0));
    ExpectNear(first, P(70, 0));
    ExpectNear(second, P(20, 0));
}

TEST_F(PlanGeometryTest, NearestPointsAndEndsStayOnTheCurve) {
    const AcDbObjectId line = Line(P(0, 0), P(10, 0));
    ExpectNear(planworks::ClosestPointOnCurve(line, P(15, 3)), P(10, 0));
    AcGePoint3d end = P(-1, -1);
    planworks::FarEndOfCurve(line, P(2, 0), end);
    ExpectNear(end, P(10, 0));
    planworks::FarEndOfCurve(line, P(5, 7), end);
    ExpectNear(end, P(0, 0));
    EXPECT_EQ(planworks::NearerPointToCurve(line, P(5, 2), P(5, -2)), 1);
    EXPECT_EQ(planworks::NearerPointToCurve(line, P(5, 3), P(12, 0)), 2);
}

TEST_F(PlanGeometryTest, PointAlongWithinCurveNeedsTheLineToReachIt) {
    const AcDbObjectId line = Line(P(0, 0), P(30, 0));
    const AcGeVector3d east(1, 0, 0);
    struct Row {
        AcGeVector3d direction;
        double distance;
        bool within;
    };
    for (const Row row :
         {Row{east, 20, true}, Row{east, 20.0 + 1e-9, true}, Row{east, 20.01, false}, Row{-east, 10, true},
          Row{-east, 10.5, false}, Row{east, 0, false}, Row{east, -5, false}})
        EXPECT_EQ(planworks::IsPointAlongWithinCurve(line, P(10, 1), row.direction, row.distance), row.within)
            << row.direction.x << " " << row.distance;
}

TEST_F(PlanGeometryTest, CrossingsAreTakenInPlanWithTheRightExtensions) {
    const AcDbObjectId arc = ArcAt(P(0, 0), 10, 0, std::numbers::pi / 2);
    const AcDbObjectId shortLine = Line(AcGePoint3d(plantest::kE + 5, plantest::kN - 5, 7),
                                        AcGePoint3d(plantest::kE + 5, plantest::kN - 1, 7));
    AcGePoint3d crossing;
    ASSERT_EQ(planworks::IntersectCurveWithLine(arc, shortLine, crossing), 1);
    ExpectNear(crossing, P(5, std::sqrt(75.0)));
    ExpectNear(planworks::IntersectLineThroughPoints(shortLine, P(-20, 6), P(-19, 6)), P(5, 6));
    ExpectNear(planworks::IntersectLineThroughPoints(arc, P(-20, 20), P(-19, 20)), AcGePoint3d::kOrigin);
    EXPECT_EQ(planworks::ArcCrossesRay(arc, AcGeVector3d(1, 1, 0), crossing), 1);
    ExpectNear(crossing, P(std::sqrt(50.0), std::sqrt(50.0)));
    EXPECT_EQ(planworks::ArcCrossesRay(arc, AcGeVector3d(-1, 0, 0), crossing), 0);
}

TEST_F(PlanGeometryTest, MoveArcEndMovesTheStartOnlyWhenTheFirstPointIsTheEnd) {
    const AcDbObjectId arc = ArcAt(P(0, 0), 10, 0, std::numbers::pi / 2);
    ASSERT_TRUE(planworks::MoveArcEnd(arc, AcGePoint3d(plantest::kE, plantest::kN + 10, 3), P(10, 10)));
    EXPECT_NEAR(Degrees(ReadArc(arc).start), 45, kGeometryTestTol);
    EXPECT_NEAR(Degrees(ReadArc(arc).end), 90, kGeometryTestTol);
    ASSERT_TRUE(planworks::MoveArcEnd(arc, P(50, 50), P(-10, 10)));
    EXPECT_NEAR(Degrees(ReadArc(arc).start), 45, kGeometryTestTol);
    EXPECT_NEAR(Degrees(ReadArc(arc).end), 135, kGeometryTestTol);
}

TEST_F(PlanGeometryTest, ErasedEntitiesGiveNeutralResults) {
    const AcDbObjectId line = Line(P(0, 0), P(10, 0));
    const AcDbObjectId arc = ArcAt(P(0, 0), 10, 0, 1);
    const AcDbObjectId gone = Line(P(0, 5), P(10, 5));
    ASSERT_EQ(Tarvel::eraseEntity(gone), Acad::eOk);
    AcGePoint3d point = P(1, 1), other = P(2, 2);
    ExpectNear(planworks::ClosestPointOnCurve(gone, P(3, 3)), AcGePoint3d::kOrigin);
    planworks::FarEndOfCurve(gone, P(3, 3), point);
    ExpectNear(point, P(1, 1));
    EXPECT_EQ(planworks::NearerPointToCurve(gone, P(3, 3), P(4, 4)), 0);
    EXPECT_FALSE(planworks::IsPointAlongWithinCurve(gone, P(0, 5), AcGeVector3d(1, 0, 0), 1));
    EXPECT_EQ(planworks::IntersectCurveWithLine(arc, gone, point), 0);
    EXPECT_EQ(planworks::ArcCrossesRay(line, AcGeVector3d(1, 0, 0), point), 0);
    EXPECT_FALSE(planworks::TrimLineToFeet(gone, point, other));
    EXPECT_FALSE(planworks::MoveArcEnd(line, point, other));
    AcDbObjectIdArray pieces;
    EXPECT_FALSE(planworks::SplitLineBetween(arc, point, other, pieces));
    EXPECT_EQ(pieces.length(), 0);
}

} // namespace
