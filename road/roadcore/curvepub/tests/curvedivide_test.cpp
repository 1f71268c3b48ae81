// Division into points, point lists, vertices, segment counts, the hull and
// tangents, on small drawings at survey coordinates.
#include "curvefixture.h"

#include "roadcore/curvepub/curvedivide.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <vector>

namespace {

using framecurves::kE;
using framecurves::kN;
using framecurves::P;
using ge::kPi;
// Northings near 3,000,000 are stored in steps of about 4.7e-10, so 1e-6 leaves room for rounding
// over several operations while a wrong point still shows.
constexpr double kCurveDivideNear = 1e-6;
const AcGeTol kCurveDivideTol(kCurveDivideNear, kCurveDivideNear);

// A copy of one result buffer's type and point, so the assertions can run after the chain itself
// is gone.
struct Item {
    int type;
    AcGePoint3d point;
};

// The items of a chain, which is freed.
std::vector<Item> Items(resbuf* list) {
    // Takes over the chain: the caller must not use or release the list afterwards. A null list
    // gives an empty vector.
    std::vector<Item> items;
    // The point member is read whatever restype says, so this suits chains of points but not ones
    // holding numbers or strings.
    for (const resbuf* rb = list; rb; rb = rb->rbnext)
        items.push_back(
            {rb->restype, AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2])});
    // Released after the loop, because the loop still follows rbnext through the buffers.
    acutRelRb(list);
    return items;
}

// The plan angle of p about the centre, from 0 up to 2π; z is ignored. atan2 gives negative angles
// below the centre, so (0, -10) comes out as -π/2 and is raised to 3π/2.
double AngleAt(const AcGePoint3d& centre, const AcGePoint3d& p) {
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    return a < 0 ? a + 2 * kPi : a;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CurveDivideTest : public framecurves::CurveDrawingTest {};

TEST_F(CurveDivideTest, ArcsAndCirclesDivideFromStartToEnd) {
    ads_name circle, arc, line;
    Name(Circle(P(0, 0), 10), circle);
    Name(Arc(P(0, 0), 10, 350, 10), arc);
    Name(Line(P(0, 0), P(1, 0)), line);

    // Four parts give five points, at 0°, 90°, 180°, 270° and 360°: a circle's start comes again
    // as its end.
    auto round = Items(DivideArc(circle, 4));
    ASSERT_EQ(round.size(), 5u);
    EXPECT_TRUE(round.front().point.isEqualTo(P(10, 0), kCurveDivideTol));
    EXPECT_TRUE(round.back().point.isEqualTo(P(10, 0), kCurveDivideTol));
    EXPECT_TRUE(round[1].point.isEqualTo(P(0, 10), kCurveDivideTol));
    EXPECT_EQ(round[2].type, RT3DPOINT);

    // The sweep is 20°, so the points lie at 350°, 0° and 10°. Averaging the raw angles, (350 +
    // 10) / 2, would put the middle at 180°, on the far side.
    auto across = Items(DivideArc(arc, 2));
    ASSERT_EQ(across.size(), 3u);
    EXPECT_TRUE(across[1].point.isEqualTo(P(10, 0), kCurveDivideTol)) << "350° to 10° is halved at 0°";

    EXPECT_EQ(Items(DivideArc(arc, 0)).size(), 2u) << "0 parts count as one";
    // A negative count differs from 0: the list holds one point instead of the two ends.
    EXPECT_EQ(Items(DivideArc(arc, -3)).size(), 1u);
    // An entity of the wrong kind gives a null list, so there is nothing to release here.
    EXPECT_EQ(DivideArc(line, 2), nullptr);
}

TEST_F(CurveDivideTest, CentreFormStartsOrExtendsAList) {
    double centre[3] = {kE, kN, 0}, first[3] = {kE + 10, kN, 0}, second[3] = {kE, kN + 10, 0};
    // From 0° to 90° with 0 parts: the two ends alone, which are items 0 and 1 of the final list.
    resbuf* list = DivideArc(centre, 10, first, second, 0, nullptr);
    ASSERT_NE(list, nullptr) << "an empty list gets a new chain";
    // Runs from 90° on to 360° in three steps of 90°, adding items 2 to 5 at 90°, 180°, 270° and
    // 360°; items[3] is therefore the point at 180°.
    resbuf* same = DivideArc(centre, 10, second, first, 3, list);
    // The head stays the same when a list is extended, so one release through it frees the points
    // of both calls.
    EXPECT_EQ(same, list);
    auto items = Items(list);
    ASSERT_EQ(items.size(), 2u + 4u);
    EXPECT_TRUE(items[3].point.isEqualTo(P(-10, 0), kCurveDivideTol)) << "counter-clockwise from 90° to 360°";
}

TEST_F(CurveDivideTest, ChainsAppendAndReverse) {
    resbuf* empty = nullptr;
    resbuf* one = acutNewRb(RTSHORT);
    // Appending to a null list also sets the caller's variable, which the next check reads.
    EXPECT_EQ(AppendRb(empty, one), one);
    EXPECT_EQ(empty, one);
    EXPECT_EQ(reverse_buf(one), one);
    EXPECT_EQ(reverse_buf(nullptr), nullptr);
    resbuf* two = acutNewRb(RTREAL);
    // The return value is the head of the list, not the buffer just added; the chain is now one,
    // two.
    EXPECT_EQ(KV_rbAdd(empty, two), one);
    // The buffers are relinked in place, so the old head becomes the tail. The variable empty
    // still points at it, and the chain has to be released through the new head.
    resbuf* head = reverse_buf(one);
    EXPECT_EQ(head, two);
    EXPECT_EQ(head->rbnext, one);
    // The old head must end the chain; if it still pointed at two, the two buffers would form a
    // ring and a walk along it would not stop.
    EXPECT_EQ(one->rbnext, nullptr);
    acutRelRb(head);
}

TEST_F(CurveDivideTest, PolylineListDividesItsArcsInTravelOrder) {
    // A to B a half circle (bulge 1 turns left, -1 right), B to C straight.
    for (double bulge : {1.0, -1.0}) {
        ads_name pl;
        Name(Polyline({{P(0, 0), bulge}, {P(10, 0), 0}, {P(20, 0), 0}}), pl);
        // Two parts make three points of the half circle, and the straight segment adds its two
        // ends undivided: 3 + 2 = 5.
        auto items = Items(DividePLine(pl, 2));
        ASSERT_EQ(items.size(), 5u) << bulge;
        EXPECT_TRUE(items[0].point.isEqualTo(P(0, 0), kCurveDivideTol));
        // The arc has centre (5, 0) and radius 5. Turning left from (0, 0) to (10, 0) it passes
        // below the chord at (5, -5); turning right it passes above at (5, 5).
        EXPECT_TRUE(items[1].point.isEqualTo(P(5, -5 * bulge), kCurveDivideTol)) << bulge;
        EXPECT_TRUE(items[2].point.isEqualTo(P(10, 0), kCurveDivideTol));
        EXPECT_EQ(items[2].type, RT3DPOINT);
        // The item type tells the segments apart: points of an arc are RT3DPOINT, the ends of a
        // straight one RTPOINT.
        EXPECT_EQ(items[3].type, RTPOINT);
        EXPECT_TRUE(items[3].point.isEqualTo(P(10, 0), kCurveDivideTol)) << "B again, starting the line";
        EXPECT_TRUE(items[4].point.isEqualTo(P(20, 0), kCurveDivideTol));

        auto same = Items(GetDivideEntPt(pl, 2));
        EXPECT_EQ(same.size(), 5u);
    }
    ads_name line, circle;
    Name(Line(P(0, 0), P(5, 0)), line);
    Name(Circle(P(0, 0), 5), circle);
    // The count of 9 has no effect on a line, which gives its two ends.
    auto ends = Items(GetDivideEntPt(line, 9));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].type, RTPOINT);
    // Here a circle is refused, although DivideArc takes one by its entity name.
    EXPECT_EQ(GetDivideEntPt(circle, 4), nullptr);
    EXPECT_EQ(DividePLine(line, 2), nullptr);
}

TEST_F(CurveDivideTest, PlaneArcInteriorPoints) {
    // A clockwise quarter from 90° to 0° about the survey origin.
    AcGeCircArc2d arc(AcGePoint2d(kE, kN), 10, 0, kPi / 2, AcGeVector2d::kYAxis, true);
    AcGePoint3dArray points;
    // Unlike the list forms, this one leaves out the arc's ends: two parts have a single point
    // between them, at 45°.
    EXPECT_EQ(::DivideArc(arc, points, 2), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(AngleAt(P(0, 0), points[0]), kPi / 4, kCurveDivideNear);
    EXPECT_EQ(::DivideArc(arc, points, 0), -1) << "nothing for no parts";
    EXPECT_EQ(points.length(), 1);
    // The result counts the division points and not those added, so it is 1 although the array
    // does not grow.
    EXPECT_EQ(CurvePub::DivideArc(arc, points, 2), 1);
    EXPECT_EQ(points.length(), 1) << "the same point is not added twice";
}

TEST_F(CurveDivideTest, FitPointsSkipVerticesWithinHalfAUnit) {
    AcDbObjectPointer<AcDbCurve> pl(Polyline({{P(0, 0), 0}, {P(0.3, 0), 0}}), AcDb::kForRead);
    AcGePoint3dArray points;
    // The second vertex is 0.3 from the first and is dropped even though it ends the curve, so the
    // result need not reach the curve's end.
    ASSERT_EQ(CurvePub::GetCurveFitPoints(pl, points, 4), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], P(0, 0));
    pl.close();

    AcDbObjectPointer<AcDbCurve> arcs(Polyline({{P(0, 0), 1}, {P(10, 0), 0}}, true), AcDb::kForRead);
    // Emptied before each new curve, so that the lengths checked below count that curve's points
    // alone.
    points.setLogicalLength(0);
    // The points are (0, 0), (5, -5) and (10, 0). The straight closing segment adds nothing, and
    // the start is not repeated.
    ASSERT_EQ(CurvePub::GetCurveFitPoints(arcs, points, 2), Acad::eOk);
    EXPECT_EQ(points.length(), 3) << "two vertices and the half circle's middle";
    EXPECT_EQ(CurvePub::GetCurveFitPoints(nullptr, points, 2), Acad::eNullHandle);

    AcDbObjectPointer<AcDbCurve> arc(Arc(P(0, 0), 10, 0, 90), AcDb::kForRead);
    points.setLogicalLength(0);
    // An arc gives both ends as well: 0°, 30°, 60° and 90°, with points[1] at 30°, which is π/6.
    ASSERT_EQ(CurvePub::GetCurveFitPoints(arc, points, 3), Acad::eOk);
    ASSERT_EQ(points.length(), 4);
    EXPECT_NEAR(AngleAt(P(0, 0), points[1]), kPi / 6, kCurveDivideNear);
}

TEST_F(CurveDivideTest, SegmentCountRoundsTheQuotient) {
    const struct {
        double length, segment;
        int count;
    } rows[] = {{10.4, 2, 5}, {11, 2, 6}, {10, 0, 0}, {10, -2, 0}, {0.9, 2, 0}};
    // 10.4 / 2 = 5.2 gives 5, and 11 / 2 = 5.5 goes up to 6. A segment length of 0 or less gives
    // 0, and so does a short curve: 0.9 / 2 = 0.45. Callers must be ready for 0 before they divide
    // by the count.
    for (const auto& row : rows) {
        AcDbObjectPointer<AcDbCurve> line(Line(P(0, 0), P(row.length, 0)), AcDb::kForRead);
        EXPECT_EQ(CurvePub::GetCurveSegNum(line, row.segment), row.count)
            << row.length << " / " << row.segment;
    }
}

TEST_F(CurveDivideTest, DivisionByLengthAndDistanceAlong) {
    AcDbObjectPointer<AcDbCurve> line(Line(P(0, 0), P(10, 0)), AcDb::kForRead);
    AcGePoint3dArray points;
    double from = 0, to = 0;
    ASSERT_EQ(line->getParamAtPoint(P(8, 0), from), Acad::eOk);
    ASSERT_EQ(line->getParamAtPoint(P(2, 0), to), Acad::eOk);
    // The parameters are passed in falling order, 8 before 2, yet the points run along the curve
    // from 2: 6 units in three parts gives 2, 4, 6 and 8.
    ASSERT_EQ(CurvePub::DivideCurveEnt(line, from, to, points, 3), Acad::eOk);
    ASSERT_EQ(points.length(), 4);
    EXPECT_TRUE(points[0].isEqualTo(P(2, 0), kCurveDivideTol));
    EXPECT_TRUE(points[1].isEqualTo(P(4, 0), kCurveDivideTol));
    EXPECT_TRUE(points[3].isEqualTo(P(8, 0), kCurveDivideTol));
    points.setLogicalLength(0);
    // Without parameters the whole curve is divided; one part gives its two ends.
    ASSERT_EQ(CurvePub::DivideCurveEnt(line, points, 1), Acad::eOk);
    EXPECT_EQ(points.length(), 2);

    double d = -1;
    // The distance is positive although the first point lies further along the line than the
    // second.
    ASSERT_EQ(CurvePub::GetDist(line, P(7, 0), P(2, 0), d), Acad::eOk);
    EXPECT_NEAR(d, 5, kCurveDivideNear);
    // Set back to -1 so the last check can show that a failed call leaves the result untouched.
    // The point (7, 3) is 3 off the line.
    d = -1;
    EXPECT_NE(CurvePub::GetDist(line, P(7, 3), P(2, 0), d), Acad::eOk);
    EXPECT_EQ(d, -1);
}

TEST_F(CurveDivideTest, VerticesSegmentsAndNearestVertex) {
    const AcDbObjectId pl = Polyline({{P(0, 0), 0}, {P(10, 0), 1}, {P(20, 0), 0}, {P(30, 0), 0}});
    AcGePoint3dArray points;
    EXPECT_EQ(CurvePub::GetVertex(pl, points), 4);
    EXPECT_EQ(CurvePub::GetVertex(Line(P(0, 0), P(1, 1)), points), 2);
    EXPECT_EQ(CurvePub::GetVertex(Circle(P(0, 0), 1), points), -1);
    // The calls append to the same array: 4 from the polyline, 2 from the line and none from the
    // refused circle.
    EXPECT_EQ(points.length(), 6);

    // The half circle from (10, 0) to (20, 0) turns left and so has its lowest point at (15, -5).
    // The point (15, 5) below is on the same circle but not on the arc, so it belongs to no
    // segment.
    EXPECT_EQ(CurvePub::GetSegAtPoint(pl, P(15, -5), kCurveDivideTol), 1) << "on the arc";
    EXPECT_EQ(CurvePub::GetSegAtPoint(pl, P(25, 0), kCurveDivideTol), 2);
    EXPECT_EQ(CurvePub::GetSegAtPoint(pl, P(15, 5), kCurveDivideTol), -1);

    AcGePoint3d vertex;
    // Both (10, 0) and (20, 0) are about 100.12 away, from the root of 25 + 10000. The limit of 50
    // further down rules them both out.
    ASSERT_TRUE(CurvePub::GetVertexAtPoint(pl, P(15, 100), vertex, -1))
        << "a negative limit takes any distance";
    EXPECT_EQ(vertex, P(10, 0)) << "of two equally near vertices the earlier";
    EXPECT_FALSE(CurvePub::GetVertexAtPoint(pl, P(15, 100), vertex, 50));
    EXPECT_TRUE(CurvePub::GetVertexAtPoint(pl, P(29, 0), vertex, 2));
    EXPECT_EQ(vertex, P(30, 0));
}

TEST_F(CurveDivideTest, IntersectionsMustLieOnBothCurves) {
    AcDbObjectPointer<AcDbCurve> a(Line(P(0, 0), P(10, 0)), AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> apart(Line(P(20, -5), P(20, 5)), AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> touching(Line(P(10.0005, -5), P(10.0005, 5)), AcDb::kForRead);
    AcGePoint3dArray points;
    EXPECT_EQ(CurvePub::intersectWith(a, apart, points, 0.01), 0) << "they meet only when extended";
    // The gap of 0.0005 between the first line's end and the second line is within the tolerance
    // of 0.01.
    EXPECT_EQ(CurvePub::intersectWith(a, touching, points, 0.01), 1);
    ASSERT_EQ(points.length(), 1);
    // The point keeps its x of 10.0005 and is not pulled back to the first line's end at 10; the
    // check at 1e-6 can tell the two apart.
    EXPECT_TRUE(points[0].isEqualTo(P(10.0005, 0), kCurveDivideTol));
}

TEST_F(CurveDivideTest, IntervalOfAPointAmongCurvePoints) {
    AcDbObjectPointer<AcDbCurve> line(Line(P(0, 0), P(10, 0)), AcDb::kForRead);
    AcGePoint3dArray points;
    for (double x : {2.0, 5.0, 8.0})
        points.append(P(x, 0));
    // Declared ahead of the calls, because the lines they write are looked up in it after the
    // loop.
    frametest::TraceLines trace;
    const struct {
        double x;
        int interval;
    } rows[] = {{1, -1}, {3, 0}, {5, 0}, {7, 1}, {9, 2}};
    // The points at 2, 5 and 8 bound the intervals. Before the first the result is -1, and beyond
    // the last it is the last index, 2. A point exactly on 5 belongs to the interval that ends
    // there, 0, not to the one it starts.
    for (const auto& row : rows)
        EXPECT_EQ(CurvePub::FindCurvePoints(line, points, P(row.x, 0)), row.interval) << row.x;
    EXPECT_TRUE(trace.Has(L"Param:"));
    EXPECT_TRUE(trace.Has(L"index:0,StartParam:"));
    // Searched without the colon, so that "StartParam" would be found as well as "Param:".
    EXPECT_EQ(suitetest::CommandLineText().find(L"Param"), std::wstring::npos)
        << "not on the user's command line";
}

TEST_F(CurveDivideTest, HullStartsAtTheLowestRightmostPointAndTurnsLeft) {
    AcGePoint3dArray points, hull;
    for (auto [x, y] :
         {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}, {1.0, 1.0}, {1.0, 0.0}, {2.0, 2.0}})
        points.append(P(x, y));
    // Three points share the lowest y: x = 0, 1 and 2. The rightmost, (2, 0), comes first, and the
    // hull then goes counter-clockwise.
    CurvePub::ConvHull(points, hull);
    const AcGePoint3d expected[] = {P(2, 0), P(2, 2), P(0, 2), P(0, 0)};
    ASSERT_EQ(hull.length(), 4) << "the inner, the edge and the repeated point left out";
    // Checks the order as well as the set. Exact comparison works because hull points are input
    // points, not computed ones.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hull[i], expected[i]) << i;

    AcGePoint3dArray two, kept;
    two.append(P(0, 0));
    two.append(P(1, 0));
    kept.append(P(9, 9));
    // The array keeps its earlier point (9, 9): with too few points it is neither cleared nor
    // added to.
    CurvePub::ConvHull(two, kept);
    ASSERT_EQ(kept.length(), 1) << "fewer than three points change nothing";
}

TEST_F(CurveDivideTest, TangentOfALineAndOfAnArc) {
    ads_name line, arc, none = {0, 0};
    Name(Line(P(10, 0), P(0, 5)), line);
    Name(Arc(P(0, 0), 10, 0, 180), arc);
    AcGeVector3d t;
    ASSERT_TRUE(CurvePub::GetTang(line, P(100, 100), t));
    // For a line the vector is end minus start, (0 - 10, 5 - 0), at full length, and the point
    // passed in has no influence.
    EXPECT_TRUE(t.isEqualTo(AcGeVector3d(-10, 5, 0), kCurveDivideTol));
    // The point is 20 outside the arc; the nearest place on it is at 90°, where a
    // counter-clockwise arc heads towards -x. The check covers direction alone, not length.
    ASSERT_TRUE(CurvePub::GetTang(arc, P(0, 30), t));
    EXPECT_TRUE(t.isCodirectionalTo(AcGeVector3d(-1, 0, 0), kCurveDivideTol));
    EXPECT_FALSE(CurvePub::GetTang(none, P(0, 0), t));
}

} // namespace
