// Cone daylight and arc walks on level grids of 10 m cells at elevation 0,
// at survey coordinates: a fan 1 above the ground at slope -0.5 meets it on
// a plan circle of radius 2, whatever the apex sits on (a cell, an edge, a
// grid vertex); sections within one triangle; arc walks across angle 0,
// inside one triangle, through grid vertices; long traces on a large grid.
#include "sitemodel/model/conetrace.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace conetrace_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// How closely positions and elevations are checked.
constexpr double kTol = 1e-6;

// A grid of n by n cells of the given size, level at 0 or rising by `rise`
// per metre east.
void Grid(Tin& tin, int n, double size, double rise = 0.0) {
    AcGePoint3dArray points;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            points.append(AcGePoint3d(kX + i * size, kY + j * size, rise * i * size));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
}

double PlanAngle(const AcGePoint3d& centre, const AcGePoint3d& p) {
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    return a < 0.0 ? a + 2.0 * kPi : a;
}

// Every member a line on the ground at plan distance r from the centre,
// joined end to start, each spanning under 2° (a step of whole degrees
// within a triangle); the total counter-clockwise sweep.
double CheckCircle(const CCivilGeCompositeCurve3d& chain, const AcGePoint3d& centre, double r) {
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    double total = 0.0;
    for (int i = 0; i < members.length(); ++i) {
        const AcGePoint3d a = members[i]->StartPoint(), b = members[i]->EndPoint();
        EXPECT_NE(dynamic_cast<CCivilGeLineSeg3d*>(members[i]), nullptr);
        for (const AcGePoint3d& p : {a, b}) {
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), r, kTol) << i;
            EXPECT_NEAR(p.z, 0.0, kTol) << i;
        }
        if (i > 0) {
            EXPECT_TRUE(members[i - 1]->EndPoint().isEqualTo(a, AcGeTol(kTol, kTol))) << i;
        }
        double step = PlanAngle(centre, b) - PlanAngle(centre, a);
        if (step < 0.0) step += 2.0 * kPi;
        EXPECT_LT(step, 2.0 * kDegree) << i;
        total += step;
    }
    return total;
}

TEST(ConeDayLight, AFanAboveLevelGroundMeetsItOnACircleOfTwiceTheHeightOverTheSlope) {
    Tin tin;
    Grid(tin, 4, 10.0);
    struct Case {
        const char* name;
        double x, y, z; // apex, local
        double a0, a1;
    };
    const Case cases[] = {
        {"apex in a cell", 15.0, 13.0, 1.0, 0.0, 2.0 * kPi},
        {"apex on a diagonal", 15.0, 15.0, 1.0, 0.0, 2.0 * kPi},
        {"apex on a grid vertex", 20.0, 20.0, 1.0, 0.0, 2.0 * kPi},
        {"circle through four grid vertices (radius 10)", 20.0, 20.0, 5.0, 0.0, 2.0 * kPi},
        {"quarter turn", 20.0, 20.0, 1.0, 0.0, kPi / 2.0},
        {"across angle 0", 15.0, 13.0, 1.0, 350.0 * kDegree, 370.0 * kDegree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGePoint3d apex(kX + c.x, kY + c.y, c.z);
        const double r = 2.0 * c.z;
        CCivilGeCompositeCurve3d out;
        ASSERT_TRUE(sitemodel::ConeDayLight(tin, -0.5, apex, 0.0, c.z, c.a0, c.a1, false, out));
        ASSERT_GT(out.Count(), 0);
        EXPECT_NEAR(CheckCircle(out, apex, r), c.a1 - c.a0, 1e-9);
        AcArray<CCivilGeCurve3d*> members;
        out.GetCurves(members);
        const AcGePoint3d s = members[0]->StartPoint(), e = members[members.length() - 1]->EndPoint();
        EXPECT_TRUE(s.isEqualTo(AcGePoint3d(apex.x + r * std::cos(c.a0), apex.y + r * std::sin(c.a0), 0.0),
                                AcGeTol(kTol, kTol)));
        EXPECT_TRUE(e.isEqualTo(AcGePoint3d(apex.x + r * std::cos(c.a1), apex.y + r * std::sin(c.a1), 0.0),
                                AcGeTol(kTol, kTol)));
    }
}

// Toward the centre from a ring of radius 5 at elevation 1 (the centre at
// 1 - 0.5·5 so that the ring is at 1), fill 0.5: the daylight is the ring
// shrunk by 2, radius 3.
TEST(ConeDayLight, TowardTheCentreTheDaylightLiesInsideTheRing) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d centre(kX + 20.0, kY + 20.0, 1.0 + 0.5 * 5.0);
    CCivilGeCompositeCurve3d out;
    ASSERT_TRUE(sitemodel::ConeDayLight(tin, -0.5, centre, 5.0, 1.0, 0.0, kPi, true, out));
    EXPECT_NEAR(CheckCircle(out, centre, 3.0), kPi, 1e-9);
}

TEST(ConeDayLight, FailsWhenTheFirstSlopeLineMissesTheGroundAndForAZeroSlope) {
    Tin tin;
    Grid(tin, 4, 10.0);
    CCivilGeCompositeCurve3d out;
    // Rising away from a ground below: no hit.
    EXPECT_FALSE(sitemodel::ConeDayLight(tin, 0.5, AcGePoint3d(kX + 20, kY + 20, 1.0), 0.0, 1.0, 0.0, kPi, false, out));
    EXPECT_FALSE(sitemodel::ConeDayLight(tin, 0.0, AcGePoint3d(kX + 20, kY + 20, 1.0), 0.0, 1.0, 0.0, kPi, false, out));
    EXPECT_EQ(out.Count(), 0);
}

// The start ray's daylight near the border, the end one off the surface: the
// trace runs to the border and stops there.
TEST(ConeDayLight, WithoutAnEndHitTheTraceStopsAtTheBorder) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d apex(kX + 1.0, kY + 20.0, 1.0);
    CCivilGeCompositeCurve3d out;
    ASSERT_TRUE(sitemodel::ConeDayLight(tin, -0.5, apex, 0.0, 1.0, 0.0, kPi, false, out));
    // The circle of radius 2 about x = 1 leaves the surface at x = 0, at 120°.
    const double sweep = CheckCircle(out, apex, 2.0);
    EXPECT_NEAR(sweep, 2.0 * kPi / 3.0, 1e-9);
}

TEST(AppendConeArcInTriangle, ASectionIsOneLineUnderTwoDegreesAndAStepPerWholeDegreeAbove) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d apex(kX + 15.0, kY + 12.0, 1.0);
    AcGeCone cone;
    ASSERT_TRUE(sitemodel::SlopeCone(-0.5, apex, 0.0, 0.0, 2.0 * kPi, false, cone));
    CTinTriangle triangle;
    ASSERT_TRUE(tin.FindTriangle(apex.x + 2.0, apex.y + 0.01, triangle));
    struct Case {
        double degrees;
        int lines;
    };
    for (const Case& c : {Case{1.5, 1}, Case{2.0, 2}, Case{10.0, 10}, Case{10.5, 10}}) {
        SCOPED_TRACE(c.degrees);
        const double a = c.degrees * kDegree;
        const AcGePoint3d from(apex.x + 2.0, apex.y, 0.0), to(apex.x + 2.0 * std::cos(a), apex.y + 2.0 * std::sin(a), 0.0);
        CCivilGeCompositeCurve3d out;
        sitemodel::AppendConeArcInTriangle(tin, cone, triangle, from, to, out);
        EXPECT_EQ(out.Count(), c.lines);
        EXPECT_NEAR(CheckCircle(out, apex, 2.0), a, 1e-9);
    }
}

// Start and end rays landing in one triangle: its section alone, nothing
// walked.
TEST(ConeDayLight, StartAndEndInOneTriangleGiveOneSection) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d apex(kX + 15.0, kY + 12.0, 1.0);
    CCivilGeCompositeCurve3d out;
    ASSERT_TRUE(sitemodel::ConeDayLight(tin, -0.5, apex, 0.0, 1.0, 0.5 * kDegree, 1.5 * kDegree, false, out));
    EXPECT_EQ(out.Count(), 1);
    EXPECT_NEAR(CheckCircle(out, apex, 2.0), kDegree, 1e-9);
}

TEST(FindConeEntry, TheEdgeMetFirstAfterTheStartAngle) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d apex(kX + 15.0, kY + 15.0, 1.0);
    AcGeCone cone;
    ASSERT_TRUE(sitemodel::SlopeCone(-0.5, apex, 0.0, 0.0, 2.0 * kPi, false, cone));
    // The apex at the cell's centre, on its diagonal: the circle of radius 2
    // crosses a rising diagonal at 45° and 225°, a falling one at 135° and
    // 315°; from 0° the first of the two comes first.
    CTinTriangle triangle;
    ASSERT_TRUE(tin.FindTriangle(apex.x + 2.0, apex.y + 0.5, triangle));
    CTerrainPoint v[3];
    triangle.GetVertices(v[0], v[1], v[2]);
    bool rising = false;
    for (const CTerrainPoint& p : v)
        rising = rising || p.GetPoint().isEqualTo(AcGePoint3d(kX + 10, kY + 10, 0));
    const double first = rising ? kPi / 4.0 : 3.0 * kPi / 4.0;
    TinEdge edges[3];
    triangle.GetEdges(edges[0], edges[1], edges[2]);
    AcGePoint3d point;
    const TinEdge* entry = sitemodel::FindConeEntry(cone, edges, 3, point);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(apex.x + 2.0 * std::cos(first), apex.y + 2.0 * std::sin(first), 0.0),
                                AcGeTol(kTol, kTol)));
}

// The walk's list in order: the triangle under each point along the arc is
// listed, at or after the one before, and the list ends with the triangle
// of the arc's end.
void CheckWalk(Tin& tin, const AcGeCircArc2d& arc, const AcArray<CTinTriangle>& list) {
    ASSERT_GT(list.length(), 0);
    const int samples = 720;
    int at = 0;
    const AcGeVector2d toStart = arc.startPoint() - arc.center();
    const double sweep = arc.endAng() - arc.startAng();
    for (int i = 0; i <= samples; ++i) {
        // Samples exactly at a crossing may fall in either neighbour.
        const double s = sweep * (i + 0.37) / (samples + 1);
        const double a = toStart.angle() + (arc.isClockWise() ? -s : s);
        const AcGePoint2d p = arc.center() + AcGeVector2d(std::cos(a), std::sin(a)) * arc.radius();
        CTinTriangle under;
        ASSERT_TRUE(tin.FindTriangle(p.x, p.y, under));
        int k = at;
        while (k < list.length() && !(list[k] == under))
            ++k;
        ASSERT_LT(k, list.length()) << "sample " << i << " of the arc is in no listed triangle after " << at;
        at = k;
    }
    // The last listed triangle holds the arc's end.
    const double a = toStart.angle() + (arc.isClockWise() ? -sweep : sweep) * (1.0 - 1e-9);
    const AcGePoint2d end = arc.center() + AcGeVector2d(std::cos(a), std::sin(a)) * arc.radius();
    CTinTriangle last;
    ASSERT_TRUE(tin.FindTriangle(end.x, end.y, last));
    EXPECT_TRUE(list[list.length() - 1] == last);
}

TEST(WalkArcTriangles, ListsTheTrianglesAlongTheArcInOrder) {
    Tin tin;
    Grid(tin, 4, 10.0);
    struct Case {
        const char* name;
        double cx, cy, r, a0, a1;
        bool clockwise;
        int count; // 0: not checked
    };
    const Case cases[] = {
        {"counter-clockwise across angle 0", 15.0, 20.0, 8.0, 350.0 * kDegree, 370.0 * kDegree, false, 0},
        {"clockwise", 15.0, 20.0, 8.0, 0.0, 1.5 * kPi, true, 0},
        {"inside one triangle", 15.0, 12.0, 2.0, 0.0, 10.0 * kDegree, false, 1},
        {"through grid vertices, full turn", 20.0, 20.0, 10.0, 0.0, 2.0 * kPi, false, 0},
        {"centred on a vertex, through vertices", 20.0, 20.0, 10.0 * std::sqrt(2.0), 0.0, 2.0 * kPi, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGeCircArc2d arc(AcGePoint2d(kX + c.cx, kY + c.cy), c.r, c.a0, c.a1, AcGeVector2d::kXAxis, c.clockwise);
        const AcGePoint2d s = arc.startPoint();
        TinLocation at;
        ASSERT_TRUE(tin.Locate(s.x, s.y, at));
        AcArray<CTinTriangle> list;
        sitemodel::WalkArcTriangles(tin, arc, at, nullptr, nullptr, 0.0, list);
        CheckWalk(tin, arc, list);
        if (c.count != 0) {
            EXPECT_EQ(list.length(), c.count);
        }
    }
}

// A large grid: a full-turn daylight and a wide arc trace completely (the
// traces are loops, not a call per triangle).
TEST(ConeTraces, LongTracesOverALargeGridRunToTheEnd) {
    Tin tin;
    Grid(tin, 200, 1.0);
    const AcGePoint3d apex(kX + 100.0, kY + 100.0, 0.9);
    CCivilGeCompositeCurve3d out;
    ASSERT_TRUE(sitemodel::ConeDayLight(tin, -0.01, apex, 0.0, 0.9, 0.0, 2.0 * kPi, false, out));
    EXPECT_NEAR(CheckCircle(out, apex, 90.0), 2.0 * kPi, 1e-9);

    AcGeCircArc2d arc(AcGePoint2d(kX + 100.0, kY + 100.0), 95.5, 0.0, 2.0 * kPi);
    const AcGePoint2d s = arc.startPoint();
    TinLocation at;
    ASSERT_TRUE(tin.Locate(s.x, s.y, at));
    AcArray<CTinTriangle> list;
    sitemodel::WalkArcTriangles(tin, arc, at, nullptr, nullptr, 0.0, list);
    CheckWalk(tin, arc, list);
}

TEST(SplitAtSurface, ABaseSplitsWhereItCrossesTheGround) {
    Tin tin;
    Grid(tin, 4, 10.0);
    struct Case {
        const char* name;
        AcGePoint3d s, e;
        int count; // -1: any, every split on the ground and the base
    };
    const Case cases[] = {
        {"crossing once", {kX, kY + 5, 1}, {kX + 20, kY + 5, -1}, 3},
        {"starting on the ground: one piece", {kX, kY + 5, 0}, {kX + 20, kY + 5, 1}, 2},
        {"above the ground", {kX, kY + 5, 1}, {kX + 20, kY + 5, 1}, 2},
        {"in the ground: split where it leaves each triangle", {kX + 1, kY + 5, 0}, {kX + 20, kY + 5, 0}, -1},
        {"ending on the ground", {kX, kY + 5, 1}, {kX + 20, kY + 5, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3dArray splits;
        sitemodel::SplitAtSurface(tin, c.s, c.e, splits);
        if (c.count < 0) {
            ASSERT_GE(splits.length(), 3);
            double x = c.s.x;
            for (const AcGePoint3d& p : splits) {
                EXPECT_NEAR(p.z, 0.0, kTol);
                EXPECT_NEAR(p.y, c.s.y, kTol);
                EXPECT_GE(p.x, x);
                x = p.x;
            }
        } else {
            ASSERT_EQ(splits.length(), c.count);
        }
        EXPECT_TRUE(splits[0].isEqualTo(c.s));
        EXPECT_TRUE(splits[splits.length() - 1].isEqualTo(c.e));
        if (c.count == 3) {
            EXPECT_TRUE(splits[1].isEqualTo(AcGePoint3d(kX + 10, kY + 5, 0), AcGeTol(kTol, kTol)));
        }
    }
}

class SurfaceCrossingsTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
};

// Ground rising 0.1 a metre east; the line at elevation 1.5: a straight
// member from x 0 to 20 (crossing at 15) and a clockwise half circle about
// (20, 15) of radius 10 swinging west to x 10 (crossing at x 15 twice).
TEST_F(SurfaceCrossingsTest, ListsTheCrossingsOfLinesAndHelicesAndFailsOffTheSurface) {
    Tin tin;
    Grid(tin, 4, 10.0, 0.1);
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(kX, kY + 5), 0.0);
    polyline->addVertexAt(1, AcGePoint2d(kX + 20, kY + 5), -1.0);
    polyline->addVertexAt(2, AcGePoint2d(kX + 20, kY + 25), 0.0);
    polyline->setElevation(1.5);
    auto line = std::make_unique<CCivilDbFeatureLine>();
    line->CreateFromPolyline(polyline.get());
    AcGePoint3dArray out;
    ASSERT_TRUE(sitemodel::SurfaceCrossings(tin, *line, out));
    const double dy = std::sqrt(75.0);
    const AcGePoint3d expected[] = {{kX + 15, kY + 5, 1.5}, {kX + 15, kY + 15 - dy, 1.5}, {kX + 15, kY + 15 + dy, 1.5}};
    ASSERT_EQ(out.length(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(out[i].isEqualTo(expected[i], AcGeTol(kTol, kTol))) << i;

    // A helix starting west of the surface.
    auto outside = std::make_unique<AcDbPolyline>();
    outside->addVertexAt(0, AcGePoint2d(kX - 5, kY + 5), 1.0);
    outside->addVertexAt(1, AcGePoint2d(kX - 5, kY + 15), 0.0);
    auto off = std::make_unique<CCivilDbFeatureLine>();
    off->CreateFromPolyline(outside.get());
    AcGePoint3dArray none;
    EXPECT_FALSE(sitemodel::SurfaceCrossings(tin, *off, none));
}

} // namespace conetrace_test
