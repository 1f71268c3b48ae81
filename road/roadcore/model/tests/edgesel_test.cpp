// The edge search across a centre line and the way from an edge back to its
// centre line.
#include "modelfixture.h"

#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"

#include "db/dbmain.h"

#include <cmath>
#include <vector>

namespace {

using namespace modeltest;

// Every test gets one centre line, 100 long and running east, so north is its left side. The road
// information written on it matters as well: the width test shows that a centre line without it is
// refused.
class EdgeSelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"Xroad", L"Other"})
            AddLayer(layer);
        axis = AxisLine(P(0, 0), P(100, 0));
        HhqxGlobe::SetRoadInfo(axis, L"Main", 40, RoadPub::kMainRoad);
    }
    // Rounds to a thousandth so that the lists can be compared exactly with literals. The order is
    // kept, so each comparison also checks that the nearest edge comes first.
    static std::vector<double> Dists(const CArray<RoadEnt, RoadEnt&>& edges) {
        std::vector<double> out;
        for (int i = 0; i < edges.GetSize(); ++i)
            out.push_back(std::round(edges[i].dist * 1000) / 1000);
        return out;
    }
    // ASSERT_EQ needs a function returning void, hence the output parameter. A failure leaves only
    // this helper, and the calling test runs on.
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    AcDbObjectId axis;
};

TEST_F(EdgeSelTest, FindsBothSidesNearestFirstAndOrientsByStartAndEnd) {
    Line(P(0, 10.5), P(100, 10.5), L"Xroad");
    Line(P(0, 7.5), P(100, 7.5), L"Road");
    Line(P(0, -7.5), P(100, -7.5), L"Road");
    // Lies between the two left edges, so a search that ignored layers would return 9 between 7.5
    // and 10.5.
    Line(P(0, 9), P(100, 9), L"Other");
    Road road;
    ASSERT_TRUE(road.GetRoadEnt(axis, false, true));
    EXPECT_EQ(Dists(road.m_LRoadEnt), (std::vector<double>{7.5, 10.5}));
    EXPECT_EQ(Dists(road.m_RRoadEnt), (std::vector<double>{7.5}));

    ads_name centre;
    Name(axis, centre);
    // The same Road object is used again with start and end swapped. The sides change over, and
    // the lists must be replaced: had the search added to them, the left one would hold 7.5 and
    // 10.5 from the first call as well.
    ASSERT_TRUE(road.GetRoadEnt(centre, P(100, 0), P(0, 0), true));
    EXPECT_EQ(Dists(road.m_LRoadEnt), (std::vector<double>{7.5})) << "running west, left is south";
    EXPECT_EQ(Dists(road.m_RRoadEnt), (std::vector<double>{7.5, 10.5}));
}

// A road with edges on one side only used to have no edges at all.
TEST_F(EdgeSelTest, OneSidedRoadGivesAnEmptySide) {
    Line(P(0, 7.5), P(100, 7.5), L"Road");
    Road road;
    ASSERT_TRUE(road.GetRoadEnt(axis, false, true));
    EXPECT_EQ(Dists(road.m_LRoadEnt), (std::vector<double>{7.5}));
    EXPECT_EQ(road.m_RRoadEnt.GetSize(), 0);
    Road none;
    ads_name centre;
    Name(axis, centre);
    // The widths of 5 stop short of the only edge, at 7.5. One empty side still counts as success,
    // and only two empty sides make the call fail.
    EXPECT_FALSE(none.GetRoadEnt(centre, P(50, 0), true, 5, 5)) << "both sides empty";
}

TEST_F(EdgeSelTest, CentreOffTheAxisLayerIsRefused) {
    const AcDbObjectId edge = Line(P(0, 7.5), P(100, 7.5), L"Road");
    // This line is 7.5 from the one passed as the centre, so an edge is within reach and the
    // refusal must come from the centre's layer.
    Line(P(0, 15), P(100, 15), L"Road");
    Road road;
    // An entry put in by hand, which has to be gone after the refused call. Callers therefore
    // never see edges of an earlier search after a failure.
    RoadEnt stale{edge, 1};
    road.m_LRoadEnt.Add(stale);
    EXPECT_FALSE(road.GetRoadEnt(edge, false, true));
    EXPECT_EQ(road.m_LRoadEnt.GetSize(), 0) << "the short forms empty both lists first";
}

TEST_F(EdgeSelTest, SmallWidthsTakeTheDefaultSearchWidth) {
    Line(P(0, 40), P(100, 40), L"Road");
    Line(P(0, 60), P(100, 60), L"Road");
    Line(P(0, -0.0005), P(100, -0.0005), L"Road");
    ads_name centre;
    Name(axis, centre);
    struct Row {
        double width;
        std::vector<double> left;
    };
    // Widths up to 0.001 are replaced by the default, which reaches the edge at 40 but not the one
    // at 60. From 0.0011 on the width is taken as given: 0.0011 reaches nothing on the left, 45
    // reaches the first edge and 65 both.
    for (const Row& row :
         {Row{0, {40}}, Row{-1, {40}}, Row{0.001, {40}}, Row{0.0011, {}}, Row{45, {40}}, Row{65, {40, 60}}}) {
        SCOPED_TRACE(row.width);
        Road road;
        road.GetRoadEnt(centre, false, P(50, 0), true, row.width, row.width);
        EXPECT_EQ(Dists(road.m_LRoadEnt), row.left);
    }
}

TEST_F(EdgeSelTest, ObliqueSegmentNeedsItsNeighbourOfTheSameRoadUnlessStrict) {
    // The edge leaves the centre line's direction by 0.02 rad, which makes it climb about 1.0 over
    // its 50 length. At x = 75, half way along, it is about 7.5 + 0.5 = 8.0 from the centre line.
    const double rise = 50 * std::tan(0.02);
    Line(P(50, 7.5), P(100, 7.5 + rise), L"Road");
    ads_name centre;
    Name(axis, centre);
    Road road;
    EXPECT_FALSE(road.GetRoadEnt(centre, false, P(75, 0), false, 20, 20)) << "no neighbour";
    // The parallel neighbour ends at (50, 7.5), where the oblique segment starts. The search at x
    // = 75 does not cross it, yet its presence alone turns the refusal into a match when the
    // strict flag is off.
    Line(P(0, 7.5), P(50, 7.5), L"Road");
    EXPECT_FALSE(road.GetRoadEnt(centre, false, P(75, 0), true, 20, 20)) << "strict";
    ASSERT_TRUE(road.GetRoadEnt(centre, false, P(75, 0), false, 20, 20));
    ASSERT_EQ(road.m_LRoadEnt.GetSize(), 1);
    EXPECT_NEAR(road.m_LRoadEnt[0].dist, 7.5 + rise / 2, 0.01);
}

TEST_F(EdgeSelTest, ArcWithItsChordSquareToTheCentreIsNeverAnEdge) {
    // Both arcs cross the search line square at their top, 30 from the
    // centre line; the second one's chord runs north-south.
    Arc(P(20, 25), 5, 0, 180, L"Road");
    Arc(P(70, 25), 5, 30, 330, L"Road");
    ads_name centre;
    Name(axis, centre);
    struct Row {
        double x;
        std::vector<double> left;
    };
    // The first arc's chord runs from (25, 25) to (15, 25), along the centre line, and its top at
    // 25 + 5 = 30 is accepted. The second arc also meets its search line at the bottom, 20 away,
    // and neither crossing may appear.
    for (const Row& row : {Row{20, {30}}, Row{70, {}}}) {
        SCOPED_TRACE(row.x);
        Road road;
        road.GetRoadEnt(centre, false, P(row.x, 0), false, 40, 40);
        EXPECT_EQ(Dists(road.m_LRoadEnt), row.left);
    }
}

TEST_F(EdgeSelTest, AxisIsFoundFromAnEdgeEitherWay) {
    const AcDbObjectId edge = Line(P(100, 7.5), P(0, 7.5), L"Road"); // against the road
    const AcDbObjectId far = Line(P(0, 60), P(100, 60), L"Xroad");
    const AcDbObjectId other = Line(P(0, -7.5), P(100, -7.5), L"Other");
    ads_name name;
    Name(edge, name);
    // Both arguments work in both directions. The name goes in as the edge and comes back as the
    // centre line, and the point (30, 7.5) comes back moved square onto it, at (30, 0).
    double pt[3] = {kE + 30, kN + 7.5, 0};
    ASSERT_TRUE(RoadPub::GetAxis(name, pt));
    AcDbObjectId found;
    ASSERT_EQ(acdbGetObjectId(found, name), Acad::eOk);
    EXPECT_EQ(found, axis);
    EXPECT_NEAR(pt[0], kE + 30, kPointTol);
    EXPECT_NEAR(pt[1], kN, kPointTol);

    ads_name farName, otherName, axisName;
    AcGePoint3d axisPt;
    Name(far, farName);
    EXPECT_FALSE(RoadPub::GetAxisFromRoad(farName, P(30, 60), 0, true, axisName, axisPt)) << "60 away";
    Name(other, otherName);
    EXPECT_FALSE(RoadPub::GetAxisFromRoad(otherName, P(30, -7.5), 0, false, axisName, axisPt))
        << "not an edge";
}

} // namespace

namespace {

TEST_F(EdgeSelTest, RoadWidthAtAPointSumsTheBoardsOfEachSide) {
    Line(P(0, 7.5), P(100, 7.5), L"Road");
    Line(P(0, 10.5), P(100, 10.5), L"Xroad");
    Line(P(0, -6), P(100, -6), L"Road");
    // Starting from -1 shows up a width that is never written. On the left the boards are 7.5 and
    // 3 wide, together 10.5, which is the distance of the outer edge.
    double left = -1, right = -1;
    ASSERT_TRUE(CRoadStake::GetRoadWid(axis, P(50, 0), left, right));
    EXPECT_NEAR(left, 10.5, kPointTol);
    EXPECT_NEAR(right, 6, kPointTol);

    const AcDbObjectId bare = AxisLine(P(0, 200), P(100, 200));
    // The variables still hold 10.5 and 6 from the call before, so the zeros below prove that a
    // failing call clears both widths.
    EXPECT_FALSE(CRoadStake::GetRoadWid(bare, P(50, 200), left, right)) << "no road information";
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

} // namespace
