// The line and circle drag modes: a spiral from a line to a circle rebuilt
// when the radius, the centre or the line moves, spirals between two
// circles rebuilt when a radius grows, and the two-curve modes that store
// both curves or neither.
#include "roadcore/curvetools/curvedragjig.h"

#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"

#include "mfc/cstring.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using HhQx::CQxData;

constexpr double kDragLineEast = 500000.25, kDragLineNorth = 3000000.75;

class LineCircleDrag : public suitetest::DrawingTest {};

AcGePoint3d DragLineAt(double x, double y) {
    return {kDragLineEast + x, kDragLineNorth + y, 0};
}

// A circle of radius 200 two units above the line y = 0 (survey
// coordinates), joined from the line by a spiral turning left.
struct ZhJig : DynamicCurveJig {
    explicit ZhJig(int mode) {
        dragMode = mode;
        lineStart = DragLineAt(0, 0);
        lineEnd = DragLineAt(300, 0);
        zhCentre = centre1 = DragLineAt(120, 202);
        centreToLine = 202;
        lineLength = 300;
        double Ls = 0;
        CString message;
        built = HhqxGlobe::CalcZHQxData(zhCentre, lineStart, lineEnd, Ls, 200, -1, curve, message);
    }
    bool built = false;
};

double LineDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d u = (b - a).normal();
    const AcGeVector3d d = p - a;
    return std::fabs(u.x * d.y - u.y * d.x);
}

TEST_F(LineCircleDrag, RadiusOfALineToCircleCurve) {
    ZhJig jig(17);
    ASSERT_TRUE(jig.built);
    const CQxData start = jig.curve;
    // Larger than the centre's distance to the line: refused at once.
    EXPECT_FALSE(jig.GetNewQxData(203));
    EXPECT_EQ(jig.curve.m_qxdyArr[0].R2, start.m_qxdyArr[0].R2);
    ASSERT_TRUE(jig.GetNewQxData(199));
    EXPECT_NEAR(jig.curve.m_qxdyArr[0].R2, 199, 1e-9);
    EXPECT_EQ(jig.curve.nQxType, 6);
    EXPECT_EQ(jig.curve.m_qxdyArr[0].nIndex, -1);
}

TEST_F(LineCircleDrag, CentreKeptAtItsDistanceFromTheLine) {
    ZhJig jig(18);
    ASSERT_TRUE(jig.built);
    jig.keepCentreToLine = true;
    jig.cursorPoint = DragLineAt(150, 260); // away from the line
    ASSERT_TRUE(jig.GetNewQxData(0));
    EXPECT_LT(jig.zhCentre.distanceTo(DragLineAt(150, 202)), 1e-6);
    EXPECT_EQ(jig.centre1, jig.zhCentre);
    EXPECT_EQ(jig.cursorPoint, jig.zhCentre);
    EXPECT_NEAR(LineDistance(jig.zhCentre, jig.lineStart, jig.lineEnd), 202, 1e-6);
}

TEST_F(LineCircleDrag, LineMovesKeepingItsLengthAndDirection) {
    ZhJig jig(19);
    ASSERT_TRUE(jig.built);
    jig.cursorPoint = DragLineAt(170, -1);
    ASSERT_TRUE(jig.GetNewQxData(-3));
    EXPECT_LT(jig.lineStart.distanceTo(DragLineAt(20, -1)), 1e-6);
    EXPECT_LT(jig.lineEnd.distanceTo(DragLineAt(320, -1)), 1e-6);
    EXPECT_EQ(jig.zhCentre, DragLineAt(120, 202));
    // The curve now starts on the moved line.
    EXPECT_NEAR(LineDistance(jig.curve.m_spt, jig.lineStart, jig.lineEnd), 0, 1e-6);
}

TEST_F(LineCircleDrag, RadiusBetweenTwoLinesMustStayOffBoth) {
    ZhJig jig(29);
    ASSERT_TRUE(jig.built);
    jig.centreToSecondLine = 150;
    jig.nextCurve = jig.curve;
    const CQxData start = jig.curve;
    EXPECT_FALSE(jig.GetNewQxData(180)); // off the first line, not the second
    EXPECT_EQ(jig.radius1, 0);
    EXPECT_EQ(jig.curve.m_qxdyArr[0].R2, start.m_qxdyArr[0].R2);
}

TEST_F(LineCircleDrag, ALineSharedByTwoCurvesMovesForBothOrNeither) {
    // Circle 1 (200) above the line, circle 2 (250) below it, 2 units off.
    ZhJig jig(27);
    ASSERT_TRUE(jig.built);
    jig.lineEnd = DragLineAt(800, 0);
    jig.lineLength = 800;
    jig.centre2 = DragLineAt(500, -252);
    CString message;
    double Ls = 0;
    ASSERT_TRUE(
        HhqxGlobe::CalcZHQxData(jig.centre2, jig.lineStart, jig.lineEnd, Ls, 250, 1, jig.nextCurve, message));
    const CQxData curve = jig.curve, next = jig.nextCurve;
    const AcGePoint3d start = jig.lineStart, end = jig.lineEnd;

    // Moved 3 down the line would cross circle 2: neither changes.
    jig.cursorPoint = DragLineAt(400, -3);
    EXPECT_FALSE(jig.GetNewQxData(0));
    EXPECT_EQ(jig.lineStart, start);
    EXPECT_EQ(jig.lineEnd, end);
    EXPECT_EQ(jig.curve.m_spt, curve.m_spt);
    EXPECT_EQ(jig.nextCurve.m_spt, next.m_spt);

    // 1 down: both curves start on the moved line.
    jig.cursorPoint = DragLineAt(400, -1);
    ASSERT_TRUE(jig.GetNewQxData(0));
    EXPECT_LT(jig.lineStart.distanceTo(DragLineAt(0, -1)), 1e-6);
    EXPECT_LT(jig.lineEnd.distanceTo(DragLineAt(800, -1)), 1e-6);
    EXPECT_NEAR(LineDistance(jig.curve.m_spt, jig.lineStart, jig.lineEnd), 0, 1e-6);
    EXPECT_NEAR(LineDistance(jig.nextCurve.m_spt, jig.lineStart, jig.lineEnd), 0, 1e-6);
    EXPECT_NEAR(jig.nextCurve.m_qxdyArr[0].R2, 250, 1e-9);
}

// Circle 2 placed where spirals of 80 and 100 from circles of 200 and 300
// of one turn meet at a point of infinite radius.
struct YyJig : DynamicCurveJig {
    explicit YyJig(int mode) {
        dragMode = mode;
        double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
        HhqxGlobe::CalHhqxPQ(80, 200, p1, q1);
        HhqxGlobe::CalHhqxPQ(100, 300, p2, q2);
        const double dx = -q2 - q1, dy = (300 + p2) - (200 + p1);
        const double heading = 0.3;
        centre1 = DragLineAt(-70, 25);
        const double d = std::hypot(dx, dy);
        centre2 = {centre1.x + d * std::cos(heading), centre1.y + d * std::sin(heading), 0};
        radius1 = 200;
        radius2 = 300;
        linkKind = 1; // the first spiral's length given
        linkParam = 80;
        curve.k = 1;
        CString message;
        built = HhqxGlobe::CalcYYCQxData(centre1, centre2, 200, 300, 80, 1, 1, curve, message, false);
    }
    bool built = false;
};

TEST_F(LineCircleDrag, FirstCircleGrowingAroundTheSecondMakesAnEgg) {
    YyJig jig(21);
    ASSERT_TRUE(jig.built);
    EXPECT_EQ(jig.curve.nQxType, 8);
    const double d = jig.centre1.distanceTo(jig.centre2);
    ASSERT_TRUE(jig.GetNewQxData(300 + d + 1));
    EXPECT_EQ(jig.curve.nQxType, 9);
    EXPECT_EQ(jig.radius1, 300 + d + 1);
}

TEST_F(LineCircleDrag, AFailedRefreshOfTheAdjacentSCurveLeavesIt) {
    YyJig jig(21);
    ASSERT_TRUE(jig.built);
    // The adjacent S curve cannot be rebuilt: no length for its spiral.
    jig.nextCurve = jig.curve;
    jig.nextCurve.nQxType = 7;
    jig.nextCurve.k = -1;
    jig.centre3 = DragLineAt(600, 400);
    jig.radius3 = 250;
    jig.nextLinkKind = 1;
    jig.nextLinkParam = 0;
    const CQxData before = jig.nextCurve;
    ASSERT_TRUE(jig.GetNewQxData(200));
    EXPECT_EQ(jig.curve.nQxType, 8);
    EXPECT_EQ(jig.nextCurve.k, -1);
    EXPECT_EQ(jig.nextCurve.nQxType, 7);
    ASSERT_EQ(jig.nextCurve.m_qxdyArr.GetSize(), before.m_qxdyArr.GetSize());
    EXPECT_EQ(jig.nextCurve.m_qxdyArr[0].L, before.m_qxdyArr[0].L);
    EXPECT_EQ(jig.nextCurve.m_spt, before.m_spt);
}

TEST_F(LineCircleDrag, SharedRadiusRefusedByOneCurveChangesNeither) {
    // A line-to-circle curve on circle 1 and the pair from circle 1 to
    // circle 2, whose spiral length the link no longer gives.
    YyJig pair(21);
    ASSERT_TRUE(pair.built);
    ZhJig jig(25);
    ASSERT_TRUE(jig.built);
    jig.nextCurve = pair.curve;
    jig.centre1 = jig.zhCentre;
    jig.centre2 = {jig.zhCentre.x + 300, jig.zhCentre.y + 200, 0};
    jig.radius1 = 200;
    jig.radius2 = 300;
    jig.linkKind = 1;
    jig.linkParam = 0;
    const CQxData curve = jig.curve, next = jig.nextCurve;
    EXPECT_FALSE(jig.GetNewQxData(190));
    EXPECT_EQ(jig.radius1, 200);
    EXPECT_EQ(jig.curve.m_qxdyArr[0].R2, curve.m_qxdyArr[0].R2);
    EXPECT_EQ(jig.nextCurve.m_qxdyArr[0].R1, next.m_qxdyArr[0].R1);
    EXPECT_EQ(jig.nextCurve.m_spt, next.m_spt);
}

} // namespace
