// Cuts, breaks, joins and crossings of edge entities, and the walks along
// chains of them.
#include "kerbfixture.h"

#include "edgewalks.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/edgetools.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace kerbtest;

// Each test draws a few small entities, runs one edge operation on them and reads the geometry
// back from the drawing through Ends, Vertices, Bulge and Gone. The first group covers operations
// on single entities or pairs; ChainTest sets up a chain of three touching lines and a target
// across it for the walks that step from one shared end to the next. Most operations edit the
// drawing in place, so the table-driven cases draw a fresh entity for each row. Refused calls are
// checked as well as successful ones, because some leave the output point alone and others still
// write to it.
class EdgeToolsTest : public KerbTest {};

// The side point chooses which part goes, and it need not lie on the curve. Cutting 0 to 10 at x =
// 4 with the side at (6, 3) drops 4 to 10, and with the side at (2, -3) it drops 0 to 4. Cut
// points 0.2 off the line still give ends at y = 0, so the cut lands on the curve itself.
TEST_F(EdgeToolsTest, ACutRemovesThePartTowardTheSidePoint) {
    const struct {
        AcGePoint3d cut, side, start, end;
    } rows[] = {
        {P(4, 0.2), P(12, 0), P(0, 0), P(4, 0)},   // side beyond the end: the end goes
        {P(4, -0.2), P(-3, 0), P(4, 0), P(10, 0)}, // side behind the start: the start goes
        {P(4, 0), P(6, 3), P(0, 0), P(4, 0)},      // side off the line, ahead
        {P(4, 0), P(2, -3), P(4, 0), P(10, 0)},    // side off the line, behind
    };
    for (const auto& row : rows) {
        const AcDbObjectId line = Line(P(0, 0), P(10, 0), L"ROAD");
        ASSERT_TRUE(JckPub::CutEnt(line, row.cut, row.side));
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(line, s, e));
        EXPECT_TRUE(Same(s, row.start) && Same(e, row.end)) << row.side.x - modeltest::kE;
    }
    // An arc (0° to 90°) cut at 45°, the side point near its end.
    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 90, L"ROAD");
    // 10 * cos 45° is about 7.071, so (c, c) is the middle of the arc. The side point (0, 11) lies
    // 1 outside the circle, past the 90° end, so the half from 45° to 90° goes.
    const double c = 10 * std::cos(ge::kPi / 4);
    ASSERT_TRUE(JckPub::CutEnt(arc, P(c, c), P(0, 11)));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(arc, s, e));
    EXPECT_TRUE(Same(s, P(10, 0)) && Same(e, P(c, c)));
}

// The overload that takes a cutter needs exactly one real crossing. The bent polyline crosses y =
// 0 at x = 2.5 and x = 3.5, which leaves the cut ambiguous; the line at x = 20 would meet only an
// extension of the road line, which does not count.
TEST_F(EdgeToolsTest, ACutterCuttingOnceCutsAndTwiceChangesNothing) {
    const AcDbObjectId line = Line(P(0, 0), P(10, 0), L"ROAD");
    const AcDbObjectId once = Line(P(6, -5), P(6, 5), L"ROAD");
    const AcDbObjectId twice = Polyline({{P(2, -5), 0}, {P(3, 5), 0}, {P(4, -5), 0}}, false, L"ROAD");
    const AcDbObjectId none = Line(P(20, -5), P(20, 5), L"ROAD");
    // The two refused cuts run first on the same line, so the successful cut below also starts
    // from the full length of 10.
    EXPECT_FALSE(JckPub::CutEnt(line, P(12, 0), twice));
    EXPECT_FALSE(JckPub::CutEnt(line, P(12, 0), none));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line, s, e));
    EXPECT_TRUE(Same(s, P(0, 0)) && Same(e, P(10, 0))) << "unchanged";
    ASSERT_TRUE(JckPub::CutEnt(line, P(12, 0), once));
    ASSERT_TRUE(Ends(line, s, e));
    EXPECT_TRUE(Same(s, P(0, 0)) && Same(e, P(6, 0)));
}

// The third argument of EntBreak names the end to move, and that end goes to the break point.
// Breaking 0 to 10 at x = 3 with the end (0, 0) leaves 3 to 10; with (10, 0) it leaves 0 to 3.
TEST_F(EdgeToolsTest, BreakingALineOrAnArcMovesTheMatchingEnd) {
    const struct {
        AcGePoint3d end;
        AcGePoint3d start, last;
        bool erased;
    } rows[] = {
        {P(0, 0), P(3, 0), P(10, 0), false},
        {P(10, 0), P(0, 0), P(3, 0), false},
        {P(5, 5), P(0, 0), P(10, 0), false}, // neither end: unchanged
    };
    for (const auto& row : rows) {
        const AcDbObjectId line = Line(P(0, 0), P(10, 0), L"ROAD");
        // The call returns true even for the row that matches neither end, so for a line the
        // result does not tell whether anything moved. A polyline answers false in the same case.
        EXPECT_TRUE(JckPub::EntBreak(line, P(3, 0), row.end));
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(line, s, e));
        EXPECT_TRUE(Same(s, row.start) && Same(e, row.last)) << row.end.x - modeltest::kE;
    }
    // A remnant under 0.01 is erased and the call still returns true, so a caller must expect the
    // id to be gone afterwards. Here 0.005 is left and erased, while the 0.02 left below stays.
    const AcDbObjectId shortLine = Line(P(0, 0), P(10, 0), L"ROAD");
    EXPECT_TRUE(JckPub::EntBreak(shortLine, P(0.005, 0), P(10, 0)));
    EXPECT_TRUE(Gone(shortLine)) << "less than 0.01 left";
    const AcDbObjectId kept = Line(P(0, 0), P(10, 0), L"ROAD");
    EXPECT_TRUE(JckPub::EntBreak(kept, P(0.02, 0), P(10, 0)));
    EXPECT_FALSE(Gone(kept));

    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 90, L"ROAD");
    // The break point lies at distance 20 from the centre, twice the radius. Just its direction,
    // 90°, matters, and since that is already the end angle the arc keeps its full sweep.
    EXPECT_TRUE(JckPub::EntBreak(arc, P(0, 20), P(0, 10)) && !Gone(arc));
    AcDbObjectPointer<AcDbArc> open(arc, AcDb::kForRead);
    EXPECT_NEAR(open->endAngle(), ge::kPi / 2, 1e-12) << "the angle of the break point seen from the centre";
    EXPECT_NEAR(open->startAngle(), 0, 1e-12);
    // The arc must be closed before the next break, because an object held open for read cannot be
    // opened for write through its id.
    open.close();
    // The angle of (10, 0.005) is about 0.0005 rad, which at radius 10 leaves an arc 0.005 long,
    // again under the 0.01 limit.
    EXPECT_TRUE(JckPub::EntBreak(arc, P(10, 0.005), P(0, 10)));
    EXPECT_TRUE(Gone(arc));
}

TEST_F(EdgeToolsTest, BreakingAPolylineKeepsTheRestUpToTheBreak) {
    // Breaking rewrites the vertices, so each case below gets its own copy of the same L-shaped
    // polyline.
    const auto polyline = [&] {
        return Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}}, false, L"ROAD");
    };
    const AcDbObjectId fromEnd = polyline();
    // The break at (10, 4) falls inside the second segment. Dropping the part toward (10, 10)
    // keeps the first two vertices and makes the break point the new last one.
    ASSERT_TRUE(JckPub::EntBreak(fromEnd, P(10, 4), P(10, 10)));
    auto v = Vertices(fromEnd);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(Same(v[0], P(0, 0)) && Same(v[1], P(10, 0)) && Same(v[2], P(10, 4)));

    const AcDbObjectId fromStart = polyline();
    // From the other end the same break drops (0, 0) and (10, 0), so the break point becomes the
    // first of two vertices.
    ASSERT_TRUE(JckPub::EntBreak(fromStart, P(10, 4), P(0, 0)));
    v = Vertices(fromStart);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(Same(v[0], P(10, 4)) && Same(v[1], P(10, 10)));

    const AcDbObjectId atVertex = polyline();
    ASSERT_TRUE(JckPub::EntBreak(atVertex, P(10, 0), P(0, 0)));
    EXPECT_EQ(Vertices(atVertex).size(), 2u) << "no doubled vertex";

    const AcDbObjectId unmatched = polyline();
    // Unlike a line, a polyline reports an unmatched end as a failure. The vertex count shows that
    // the break point is not inserted before the ends are found to mismatch.
    EXPECT_FALSE(JckPub::EntBreak(unmatched, P(10, 4), P(5, 5)));
    EXPECT_EQ(Vertices(unmatched).size(), 3u) << "nothing inserted";

    // The break is at the last vertex and the named end is the first, so the whole run between
    // them goes. A single point is no curve, so the entity is erased and the call still succeeds.
    const AcDbObjectId closing = Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(0, 0.0005), 0}}, false, L"ROAD");
    EXPECT_TRUE(JckPub::EntBreak(closing, P(0, 0.0005), P(0, 0)));
    EXPECT_TRUE(Gone(closing)) << "what is left is only the break point";
}

TEST_F(EdgeToolsTest, BreakingAnArcSegmentKeepsItsCircle) {
    // A half circle of radius 5 about (5, 0), from (0, 0) to (10, 0), then a line.
    const AcDbObjectId pl = Polyline({{P(0, 0), 1}, {P(10, 0), 0}, {P(20, 0), 0}}, false, L"ROAD");
    // A positive bulge runs counterclockwise, so the half circle from (0, 0) to (10, 0) passes
    // below the axis and (5, -5) is its lowest point, halfway along.
    ASSERT_TRUE(JckPub::EntBreak(pl, P(5, -5), P(20, 0)));
    const auto v = Vertices(pl);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(Same(v[1], P(5, -5)));
    // A bulge is the tangent of a quarter of the arc's included angle: 1 for the half circle,
    // tan(90° / 4) = tan(π / 8), about 0.414, for the quarter left. Keeping the old value of 1
    // would bend the shortened segment into a smaller half circle.
    EXPECT_NEAR(Bulge(pl, 0), std::tan(ge::kPi / 8), 1e-9) << "a quarter circle left";

    const AcDbObjectId other = Polyline({{P(0, 0), 1}, {P(10, 0), 0}, {P(20, 0), 0}}, false, L"ROAD");
    // Breaking from the start moves the first vertex onto the arc, so the bulge stored there has
    // to be worked out again for the quarter from (5, -5) to (10, 0).
    ASSERT_TRUE(JckPub::EntBreak(other, P(5, -5), P(0, 0)));
    const auto w = Vertices(other);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_TRUE(Same(w[0], P(5, -5)));
    EXPECT_NEAR(Bulge(other, 0), std::tan(ge::kPi / 8), 1e-9);
}

// Joining lengthens a curve to a point on its extension, within the tolerance of 0.001. A point
// 0.0005 off the extension is accepted and one 0.5 off is refused. A point already on the line is
// refused too, since reaching it would shorten the line. The end nearer the point moves, so (-2,
// 0) moves the start.
TEST_F(EdgeToolsTest, JoiningExtendsToAPointOnTheExtension) {
    const struct {
        AcGePoint3d point;
        bool joined;
        AcGePoint3d start, end;
    } rows[] = {
        {P(13, 0.0005), true, P(0, 0), P(13, 0)},
        {P(-2, 0), true, P(-2, 0), P(10, 0)},
        {P(13, 0.5), false, P(0, 0), P(10, 0)},
        {P(5, 0), false, P(0, 0), P(10, 0)}, // on the line itself
    };
    for (const auto& row : rows) {
        const AcDbObjectId line = Line(P(0, 0), P(10, 0), L"ROAD");
        EXPECT_EQ(JckPub::JoinCurve(line, row.point, 0.001), row.joined) << row.point.x - modeltest::kE;
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(line, s, e));
        EXPECT_TRUE(Same(s, row.start) && Same(e, row.end)) << row.point.x - modeltest::kE;
    }
    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 90, L"ROAD");
    // (-10, 0) lies on the arc's circle at 180°. It is 90° past the end but 180° from the start,
    // so the end moves and the arc becomes a half circle.
    ASSERT_TRUE(JckPub::JoinCurve(arc, P(-10, 0), 0.001));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(arc, s, e));
    EXPECT_TRUE(Same(e, P(-10, 0)) && Same(s, P(10, 0)));
}

TEST_F(EdgeToolsTest, SharedEndsAndParallelRuns) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"ROAD");
    const AcDbObjectId b = Line(P(10.00005, 0), P(20, 0), L"ROAD");
    const AcDbObjectId c = Line(P(20, 5), P(10.0005, 0), L"ROAD");
    EXPECT_TRUE(JckPub::EntsIsConnect(a, b, 0.0001));
    EXPECT_FALSE(JckPub::EntsIsConnect(a, c, 0.0001));
    EXPECT_TRUE(JckPub::EntsIsConnect(a, c, 0.001)) << "end to end";
    EXPECT_FALSE(JckPub::EntsIsConnect(a, AcDbObjectId(), 1));

    // This line runs against a and climbs 0.0005 over 10, close enough to count as parallel. Line
    // c also ends near (10, 0) but rises 5 over about 10, roughly 27°, so it is passed over
    // although it comes first in the list.
    const AcDbObjectId back = Line(P(20, 0.0005), P(10, 0), L"ROAD");
    AcDbObjectId found;
    EXPECT_TRUE(JckPub::EntsIsXQ(Ids({c, back}), a, P(10, 0), found));
    EXPECT_EQ(found, back) << "opposite directions are parallel";
    EXPECT_FALSE(JckPub::EntsIsXQ(Ids({c}), a, P(10, 0), found));
    EXPECT_FALSE(JckPub::EntsIsXQ(AcDbObjectIdArray(), a, P(10, 0), found));
    // A caller looking for a different entity has to leave its own id out of the list.
    EXPECT_TRUE(JckPub::EntsIsXQ(Ids({a}), a, P(3, 0), found)) << "the entity itself counts";
}

// The two points are the ends of a diameter, so the centre is (0, 5) and the radius 5, and the
// direction just picks the side. It need not be square to the chord: 60° still leans toward +x, so
// the middle is (5, 5) as for 0°.
TEST_F(EdgeToolsTest, AHalfCircleBulgesTowardTheDirection) {
    const struct {
        double direction;
        AcGePoint3d middle;
    } rows[] = {{0, P(5, 5)}, {ge::kPi, P(-5, 5)}, {ge::kPi / 3, P(5, 5)}};
    for (const auto& row : rows) {
        JckPub::DrawArc(P(0, 0), P(0, 10), row.direction, L"Road-1");
        // The test takes no id from DrawArc, so the new arc is fetched as the last entity in the
        // drawing.
        ads_name last = {0, 0};
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        ASSERT_EQ(arc.openStatus(), Acad::eOk);
        EXPECT_NEAR(arc->radius(), 5, kPointTol);
        EXPECT_EQ(std::wstring(arc->layer()), L"Road-1");
        AcGePoint3d start, end, middle;
        double endParam = 0;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        arc->getEndParam(endParam);
        double startParam = 0;
        arc->getStartParam(startParam);
        // An arc's parameter is its angle, so the mean of the two end parameters gives the point
        // halfway along.
        arc->getPointAtParam(0.5 * (startParam + endParam), middle);
        EXPECT_TRUE(Same(middle, row.middle)) << row.direction;
        EXPECT_NEAR(endParam - startParam, ge::kPi, 1e-9);
    }
}

// The radius reaches from the centre to the farthest corner of the two roads' outer edges. The
// corners at x = 8 and y = ±5 are sqrt(89), about 9.43, away, against about 8.60 for those at x =
// -7.
TEST_F(EdgeToolsTest, TheWidestCrossingOfTwoRoadsOutermostEdges) {
    Road one, two;
    RoadEnt inner{Line(P(-50, 2), P(50, 2), L"ROAD"), 2};
    one.m_LRoadEnt.Add(inner);
    RoadEnt left{Line(P(-50, 5), P(50, 5), L"ROAD"), 5}, right{Line(P(-50, -5), P(50, -5), L"ROAD"), 5};
    one.m_LRoadEnt.Add(left);
    one.m_RRoadEnt.Add(right);
    RoadEnt l2{Line(P(-7, -50), P(-7, 50), L"ROAD"), 7}, r2{Line(P(8, -50), P(8, 50), L"ROAD"), 8};
    two.m_LRoadEnt.Add(l2);
    // The radius starts at -1, a value no distance can have, to show that the refused call writes
    // nothing.
    double radius = -1;
    EXPECT_FALSE(JckPub::GetRangleRadius(P(0, 0), one, two, radius)) << "road two has no right side";
    EXPECT_DOUBLE_EQ(radius, -1);
    two.m_RRoadEnt.Add(r2);
    ASSERT_TRUE(JckPub::GetRangleRadius(P(0, 0), one, two, radius));
    EXPECT_NEAR(radius, std::hypot(8, 5), kPointTol);
}

// Real crossings and crossings on an extension of either line are both accepted. The last row's
// lines are parallel, so no extension helps, and the result is the end of the second line nearest
// the reference: (30, 5) is about 5.4 from (32, 0).
TEST_F(EdgeToolsTest, TheCrossingNearestTheReferenceExtendingWhenNeeded) {
    const AcDbObjectId one = Line(P(0, 0), P(10, 0), L"ROAD");
    const struct {
        AcDbObjectId two;
        AcGePoint3d reference, result;
    } rows[] = {
        {Line(P(5, -5), P(5, 5), L"ROAD"), P(5, 1), P(5, 0)},
        {Line(P(5, 2), P(5, 8), L"ROAD"), P(5, 0), P(5, 0)},      // two extended
        {Line(P(15, -5), P(15, 5), L"ROAD"), P(15, 1), P(15, 0)}, // one extended
        {Line(P(30, 5), P(40, 5), L"ROAD"), P(32, 0), P(30, 5)},  // disjoint: an end of two
    };
    for (const auto& row : rows) {
        AcGePoint3d result;
        ASSERT_TRUE(JckPub::GetInters(one, row.two, row.reference, result));
        EXPECT_TRUE(Same(result, row.result)) << row.result.x - modeltest::kE;
    }
    // The failing call shows a message, so its answer has to be queued before the call.
    Script(L"OK");
    AcGePoint3d result = P(1, 1);
    EXPECT_FALSE(JckPub::GetInters(one, AcDbObjectId(), P(0, 0), result));
    EXPECT_TRUE(Same(result, P(1, 1)));
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"打开实体失败!") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

// A chain on "ROAD": a (0,0)-(10,0), b (10,0)-(20,0), c (20,0)-(30,0); the
// target crosses c at 25.
class ChainTest : public KerbTest {
protected:
    // The base fixture has to be set up before the lines are drawn. Neighbours in the chain share
    // exact end points, which is what lets a walk step from a to b to c.
    void SetUp() override {
        KerbTest::SetUp();
        a = Line(P(0, 0), P(10, 0), L"ROAD");
        b = Line(P(10, 0), P(20, 0), L"ROAD");
        c = Line(P(20, 0), P(30, 0), L"ROAD");
        target = Line(P(25, -5), P(25, 5), L"XROAD");
    }
    // The fixture is built anew for each test, so a cut or erasure in one test does not reach the
    // next.
    AcDbObjectId a, b, c, target;
};

TEST_F(ChainTest, AChainIsCutBackToTheTargetItMeets) {
    AcGePoint3d result;
    // The target crosses c at x = 25. Everything between a and that crossing goes: b is erased
    // whole, and c loses the part from 25 to 30 on the side of (40, 0).
    ASSERT_TRUE(CutChainToMeet(Ids({target}), a, P(40, 0), P(40, 0), result));
    EXPECT_TRUE(Same(result, P(10, 0))) << "the start's end toward the direction";
    EXPECT_TRUE(Gone(b)) << "walked between";
    EXPECT_FALSE(Gone(a));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(c, s, e));
    EXPECT_TRUE(Same(s, P(20, 0)) && Same(e, P(25, 0)));
}

// A false result does not mean the point is untouched. It holds the crossing when the start itself
// meets the target, and the chain's last point when the walk runs out at x = 30.
TEST_F(ChainTest, AStartAtTheTargetOrAChainEndingShortCutsNothing) {
    AcGePoint3d result = P(99, 99);
    EXPECT_FALSE(CutChainToMeet(Ids({target}), c, P(40, 0), P(40, 0), result));
    EXPECT_TRUE(Same(result, P(25, 0))) << "the meeting point";
    const AcDbObjectId far = Line(P(50, -5), P(50, 5), L"XROAD");
    EXPECT_FALSE(CutChainToMeet(Ids({far}), a, P(40, 0), P(40, 0), result));
    EXPECT_TRUE(Same(result, P(30, 0))) << "the chain's last point toward the direction";
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(c, s, e));
    EXPECT_TRUE(Same(e, P(30, 0)) && !Gone(b));
}

TEST_F(ChainTest, ARingWalkedRoundCutsNothing) {
    // A square ring on "Road-1" that misses the target.
    const AcDbObjectId r1 = Line(P(100, 0), P(110, 0), L"Road-1");
    const AcDbObjectId r2 = Line(P(110, 0), P(110, 10), L"Road-1");
    const AcDbObjectId r3 = Line(P(110, 10), P(100, 10), L"Road-1");
    const AcDbObjectId r4 = Line(P(100, 10), P(100, 0), L"Road-1");
    AcGePoint3d result = P(1, 1);
    // Without a check for an entity already visited, a walk on a closed chain would go on for
    // ever.
    EXPECT_FALSE(CutChainToMeet(Ids({target}), r1, P(111, 0), P(0, 0), result));
    for (AcDbObjectId id : {r1, r2, r3, r4})
        EXPECT_FALSE(Gone(id));
    AcDbObjectIdArray visited;
    EXPECT_FALSE(WalkToMeet(Ids({target}), r1, P(111, 0), result, visited));
    // From r1 the walk leaves at (110, 0) and reaches r2. The end of r2 nearer to (111, 0) is that
    // same point, 1 away against about 10, so the next step leads back to r1 and the walk stops
    // with two entities visited.
    EXPECT_EQ(visited.length(), 2) << "back at the first entity";
}

TEST_F(ChainTest, WalksMeetTargetsAtCrossingsOrTouchingEnds) {
    AcGePoint3d result;
    AcDbObjectId hit;
    // The lines miss each other by 0.00005, so there is no true crossing, but ends that close
    // count as touching.
    const AcDbObjectId touching = Line(P(30.00005, 0), P(30, 8), L"XROAD");
    EXPECT_TRUE(EntsMeetPt(Ids({touching}), c, result, hit));
    EXPECT_TRUE(Same(result, P(30, 0))) << "the walked entity's end";
    EXPECT_EQ(hit, touching);
    EXPECT_FALSE(EntsMeetPt(Ids({target}), a, result, hit));

    AcDbObjectIdArray visited;
    ASSERT_TRUE(WalkToMeet(Ids({target}), a, P(40, 0), result, visited));
    EXPECT_TRUE(Same(result, P(25, 0)));
    // The list holds the start and the entity that meets the target as well as the one between
    // them: a, b and c.
    EXPECT_EQ(visited.length(), 3);
    EXPECT_FALSE(WalkToMeet(Ids({target}), AcDbObjectId(), P(40, 0), result, visited));

    // SearchEntInr takes the opened line instead of an id, so the pointer stays open for read
    // through the call.
    AcDbObjectPointer<AcDbLine> probe(target, AcDb::kForRead);
    ASSERT_TRUE(SearchEntInr(probe, a, P(40, 0), result, visited));
    EXPECT_TRUE(Same(result, P(25, 0)));
    probe.close();

    // a's chain toward (28, 3) comes nearer through b and c; the other
    // chain, a line from (25, 8) down, meets it at (25, 0).
    Line(P(30, 0), P(40, 0), L"ROAD"); // farther from the point: not taken
    // This line stops 0.5 above the chain, so the meeting point is found only by walking on to the
    // next line, which runs down past y = 0.
    const AcDbObjectId other = Line(P(25, 8), P(25, 0.5), L"XROAD");
    const AcDbObjectId more = Line(P(25, 0.5), P(25, -3), L"XROAD");
    AcDbObjectIdArray chain;
    // The free ends of a, b and c are about 18.2, 8.5 and 3.6 from (28, 3), each nearer than the
    // last. The line on to (40, 0) would be about 12.4 away, so the chain stops at three.
    ASSERT_TRUE(ChainMeetPt(a, other, P(28, 3), chain, visited, result));
    EXPECT_EQ(chain.length(), 3);
    EXPECT_TRUE(Same(result, P(25, 0)));
    EXPECT_EQ(visited.last(), more);
}

// Neither starting entity touches the other's chain at first: b ends at x = 20 and the upper line
// at y = 3. Both sides have to be walked, and no direction is given to the call.
TEST_F(ChainTest, TwoEdgeChainsCrossWhereTheyMeet) {
    // b's chain runs on into c; a line from (27, 9) down to (27, 3), then on
    // to (27, -4), crosses c at 27.
    const AcDbObjectId down = Line(P(27, 9), P(27, 3), L"XROAD");
    Line(P(27, 3), P(27, -4), L"XROAD");
    AcGePoint3d result;
    ASSERT_TRUE(CalEnt_EntJd(b, down, result));
    EXPECT_TRUE(Same(result, P(27, 0)));
    ASSERT_TRUE(CalEnt_EntJd(c, target, result));
    EXPECT_TRUE(Same(result, P(25, 0)));
    // Extended, this line would meet the axis of the chain at (200, 0). The chain ends at x = 30
    // and nothing carries on from y = 3, so there is no crossing.
    const AcDbObjectId lonely = Line(P(200, 9), P(200, 3), L"XROAD");
    EXPECT_FALSE(CalEnt_EntJd(a, lonely, result));
}

// The limit is strict: 2.999 is under 3 and goes, while exactly 3 stays. A null id is passed over
// quietly.
TEST_F(ChainTest, ShortRemnantsAreErased) {
    const AcDbObjectId three = Line(P(0, 50), P(3, 50), L"ROAD");
    const AcDbObjectId less = Line(P(0, 60), P(2.999, 60), L"ROAD");
    EraseShortCurve(three, 3);
    EraseShortCurve(less, 3);
    EraseShortCurve(AcDbObjectId(), 3);
    EXPECT_FALSE(Gone(three)) << "exactly the minimum stays";
    EXPECT_TRUE(Gone(less));
}

} // namespace
