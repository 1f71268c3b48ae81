// The lane curves on main lines drawn by the test: the offset crossing on
// the left for every kind of main line, the outline with its width checks
// and a crossing far along an arc element, the lane curve's placement, and
// the main line pick's radius.
#include "ramptest.h"

#include "rampwork/ramptools/lane.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curves/curveformulas.h"

#include "db/dbents.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using ramptest::At;
using namespace rampwork::ramptools;

class LaneTest : public ramptest::RampTest {
protected:
    // The entity open for read while the function runs.
    template <class F> static void WithCurve(AcDbObjectId id, F&& f) {
        AcDbCurve* curve = nullptr;
        ASSERT_EQ(acdbOpenObject(curve, id, AcDb::kForRead), Acad::eOk);
        f(curve);
        curve->close();
    }
};

TEST_F(LaneTest, APositiveOffsetCrossesOnTheLeftOfEveryKindOfMainLine) {
    // Each main line passes through (500, 0) heading +x there; the crossing
    // line runs up through x 500: the crossing at +8 lies 8 to its left.
    const struct {
        const char* what;
        std::function<AcDbObjectId()> make;
    } kRows[] = {
        {"line", [this] { return Line(At(0, 0), At(1000, 0)); }},
        {"arc", [this] { return Arc(At(500, 1000), 1000, ge::kPi * 1.4, ge::kPi * 1.6); }},
        {"circle", [this] { return Circle(At(500, 1000), 1000); }},
        {"polyline", [this] {
             auto* pl = new AcDbPolyline();
             pl->addVertexAt(0, AcGePoint2d(At(0, 0).x, At(0, 0).y));
             pl->addVertexAt(1, AcGePoint2d(At(1000, 0).x, At(1000, 0).y));
             return Post(pl);
         }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId main = row.make();
        AcDbLine cross(At(500, -50), At(500, 50));
        for (double W : {8.0, -8.0}) {
            WithCurve(main, [&](AcDbCurve* curve) {
                AcGePoint3d point;
                ASSERT_TRUE(IntersectOffsetCurve(curve, &cross, W, point));
                EXPECT_NEAR(point.y - At(0, 0).y, W, 1e-6) << "left for +W, right for −W";
                EXPECT_EQ(CurvePub::IsLeftOfCurve(curve, point), W > 0);
            });
        }
    }
}

TEST_F(LaneTest, TheLaneCurveStartsBesideTheMainLineTowardsTheSidePoint) {
    const AcGeVector3d along(1, 0, 0);
    const struct {
        const char* what;
        double sideY;
        int turn;
    } kRows[] = {{"side point on the left", 50, -1}, {"side point on the right", -50, 1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        HhQx::CQxData lane;
        const double deflection = 0.05;
        ASSERT_TRUE(BuildLaneCurve(true, At(300, 0), At(400, row.sideY), along, deflection, 10, HhQx::kInfiniteRadius,
                                   100, 50, 200, lane));
        EXPECT_EQ(lane.nQxType, kLaneCurveType);
        EXPECT_EQ(lane.k, row.turn);
        EXPECT_TRUE(lane.m_spt.isEqualTo(At(300, row.turn < 0 ? 10 : -10)));
        EXPECT_NEAR(lane.dAng0, -row.turn * deflection, 1e-12);
        ASSERT_EQ(lane.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(lane.m_qxdyArr[0].nType, 0);
        EXPECT_EQ(lane.m_qxdyArr[0].L, 50);
        EXPECT_EQ(lane.m_qxdyArr[1].nIndex, -2);
        EXPECT_NEAR(lane.m_qxdyArr[1].L, 200.0 * 200 / 100, 1e-9) << "A² = R·L";
    }
    // A spiral turning past a full circle: refused, the curve as it was.
    HhQx::CQxData lane;
    lane.nQxType = 3;
    EXPECT_FALSE(BuildLaneCurve(true, At(300, 0), At(400, 50), along, 0, 10, HhQx::kInfiniteRadius, 10, 50, 200, lane));
    EXPECT_EQ(lane.nQxType, 3);
}

TEST_F(LaneTest, TheOutlineChecksItsWidths) {
    const AcDbObjectId main = Line(At(0, 0), At(1000, 0));
    HhQx::CQxData lane;
    ASSERT_TRUE(BuildLaneCurve(true, At(300, 0), At(400, 50), AcGeVector3d(1, 0, 0), 0.05, 3.5, HhQx::kInfiniteRadius,
                               100, 50, 200, lane));
    const struct {
        double W1, W2, W3;
        const wchar_t* error;
    } kRows[] = {{3.5, 3.0, 6, L"参数错误：W2小于W1。"}, {3.5, 4, 3.9, L"参数错误：W3小于W2。"}};
    for (const auto& row : kRows) {
        WithCurve(main, [&](AcDbCurve* curve) {
            CString error;
            AcGePoint3dArray points;
            EXPECT_FALSE(CollectLaneOutline(At(300, 0), curve, lane, row.W1, row.W2, row.W3, error, false, points));
            EXPECT_EQ(error, row.error);
        });
    }
}

TEST_F(LaneTest, ACrossingFarAlongAnArcElementIsFound) {
    // An arc element of R 2000 leaving a line at 1°: it reaches 15 and 30
    // from the main line far beyond the start of the element.
    const AcDbObjectId main = Line(At(0, 0), At(2000, 0));
    HhQx::CQxData lane;
    const double deflection = ge::kPi / 180;
    ASSERT_TRUE(BuildLaneCurve(false, At(100, 0), At(200, 50), AcGeVector3d(1, 0, 0), deflection, 10, 2000, 100, 800,
                               300, lane));
    ed::ClearTransientGraphics();
    WithCurve(main, [&](AcDbCurve* curve) {
        CString error;
        AcGePoint3dArray points;
        ASSERT_TRUE(CollectLaneOutline(At(100, 0), curve, lane, 10, 15, 30, error, true, points));
        ASSERT_EQ(points.length(), 6) << "(P1, start), then W2 and W3 on the arc element";
        EXPECT_TRUE(points[1].isEqualTo(lane.m_spt));
        EXPECT_NEAR(points[2].y - At(0, 0).y, 15, 1e-6);
        EXPECT_NEAR(points[4].y - At(0, 0).y, 30, 1e-6);
        EXPECT_NEAR(points[5].y, At(0, 0).y, 1e-9) << "the foot on the main line";
        EXPECT_NEAR(points[5].x, points[4].x, 1e-9);
        // By hand: the arc from y 10 at 1° reaches y 30 where
        // cos θ = cos 1° − 20/2000, x = 2000 (sin θ − sin 1°) from its start.
        const double theta = std::acos(std::cos(deflection) - 20.0 / 2000);
        EXPECT_NEAR(points[4].x - At(100, 0).x, 2000 * (std::sin(theta) - std::sin(deflection)), 1e-6);
    });
    EXPECT_EQ(ed::VisibleVectors().size(), 3u) << "each pair on screen";
}

TEST_F(LaneTest, TheMainLinePickGivesTheRadiusThere) {
    const AcDbObjectId line = Line(At(0, 0), At(1000, 0));
    // A curve polyline: a line and an arc element of the road library.
    HhQx::CQxData road;
    road.nQxType = 10;
    road.m_spt = At(0, 500);
    road.dAng0 = 0;
    road.k = 1;
    HhQx::CQxdy straight, arc;
    straight.SetValue(1, 0, HhQx::kInfiniteRadius, HhQx::kInfiniteRadius, 100, HhQx::Length);
    straight.R2 = HhQx::kInfiniteRadius;
    straight.L = 100;
    arc.nIndex = -2;
    arc.nType = 1;
    arc.R1 = arc.R2 = 300;
    arc.L = 200;
    road.m_qxdyArr.Add(straight);
    road.m_qxdyArr.Add(arc);
    EnsureTestLayer(L"AXIS");
    road.Draw(L"AXIS", true);
    ASSERT_TRUE(road.WriteExtendData(true, L""));
    const AcDbObjectId piece = road.m_qxdyArr[1].entId;
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(acdbOpenObject(curve, piece, AcDb::kForRead), Acad::eOk);
    AcGePoint3d nearEnd;
    double a = 0, b = 0;
    curve->getStartParam(a);
    curve->getEndParam(b);
    curve->getPointAtParam(a + (b - a) * 0.9, nearEnd);
    curve->close();
    const struct {
        const char* what;
        std::wstring pick;
        double radius;
    } kRows[] = {{"a line", Pick(line, At(400, 0)), HhQx::kInfiniteRadius},
                 {"near the end of a curve's arc", Pick(piece, nearEnd), 300}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        Script(row.pick);
        AcDbObjectId id;
        AcGePoint3d point;
        double radius = 0;
        ASSERT_TRUE(PickMainLine(id, point, radius));
        EXPECT_NEAR(radius, row.radius, 1e-9);
    }
    Script(L"\n");
    AcDbObjectId id;
    AcGePoint3d point;
    double radius = 0;
    EXPECT_FALSE(PickMainLine(id, point, radius)) << "Enter";
}

} // namespace
