// Road corner fillets: two crossing roads' centre lines and board edges.
#include "plantest.h"

#include "planworks/junctiontools/cornerfillet.h"

#include "drafting/oxdata.h"
#include "roadcore/model/roadinfo.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using plantest::At;
using plantest::P;

// Road 1 along x from `west` to 150 (edges at ±7.5 on "Road", ±12 on
// "XRoad"); road 2 along y from -50 to 100 at x = 100 (edges ±7.5 and
// ±10.5).
class CornerFilletTest : public plantest::PlanTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        AddLayer(L"XRoad");
    }
    // Only road 1's west end varies, and it sets how much centre line a fillet can use. Road 2
    // runs 300 north of the crossing at (100, 0) and 50 south of it. With west = -200 road 1 has
    // 300 before the corner, with west = 88 it has 12.
    void Roads(double west) {
        m_one = Line(P(west, 0), P(150, 0), L"Axis");
        for (double y : {7.5, -7.5})
            Line(P(west, y), P(150, y), L"Road");
        for (double y : {12.0, -12.0})
            Line(P(west, y), P(150, y), L"XRoad");
        m_two = Line(P(100, -50), P(100, 300), L"Axis");
        for (double dx : {7.5, -7.5})
            Line(P(100 + dx, -50), P(100 + dx, 300), L"Road");
        // The edge at x = 110.5 is stored first, so m_twoWalks[0] is the outer edge of a left turn
        // and m_twoWalks[1], at x = 89.5, the inner one.
        for (double dx : {10.5, -10.5})
            m_twoWalks.push_back(Line(P(100 + dx, -50), P(100 + dx, 300), L"XRoad"));
    }
    // A road drawn point by point: piece 1 from `length` west of the vertex
    // to it, piece 2 from it 100 north (edges ±7.5 on "Road").
    void Vertex(double length) {
        m_one = Line(P(-length, 0), P(0, 0), L"Axis");
        for (double y : {7.5, -7.5})
            Line(P(-length, y), P(0, y), L"Road");
        // The edges start or stop level with the vertex, so on a left turn the inner pair crosses
        // at (-7.5, 7.5) while the outer pair ends short of its meeting point at (7.5, -7.5). With
        // no "XRoad" lines the widest edge is 7.5, which makes the smallest radius 12.5 here.
        m_two = Line(P(0, 0), P(0, 100), L"Axis");
        for (double dx : {7.5, -7.5})
            Line(P(dx, 0), P(dx, 100), L"Road");
    }
    // No points are picked for a vertex corner: the two pieces and the vertex they share have to
    // settle which sides are joined.
    bool FilletVertex(const AcGePoint3d& vertex) {
        ads_name one, two;
        EXPECT_EQ(acdbGetAdsName(one, m_one), Acad::eOk);
        EXPECT_EQ(acdbGetAdsName(two, m_two), Acad::eOk);
        return planworks::FilletRoadVertex(one, two, vertex, 0.001);
    }
    // The picked points choose the arms of the crossing. A second pick north of road 1, such as
    // (100, 60), gives a left turn, one south of it, such as (100, -40), a right turn.
    bool Fillet(const AcGePoint3d& pickOne, const AcGePoint3d& pickTwo) {
        ads_name one, two;
        EXPECT_EQ(acdbGetAdsName(one, m_one), Acad::eOk);
        EXPECT_EQ(acdbGetAdsName(two, m_two), Acad::eOk);
        return planworks::FilletRoadLines(one, pickOne, two, pickTwo);
    }
    // The radii of the drawing's arcs on the layer, ascending.
    std::vector<double> ArcRadii(const wchar_t* layer) {
        std::vector<double> radii;
        suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) {
            // Radii are rounded to three decimals so that the tests can compare whole vectors for
            // equality, and the layer name is matched without regard to case.
            if (CString(arc.layer()).CompareNoCase(layer) == 0) radii.push_back(std::round(arc.radius() * 1000) / 1000);
        });
        // Sorting makes the result independent of the order in which the arcs were drawn, so the
        // inner edge's radius comes first in the expected lists.
        std::sort(radii.begin(), radii.end());
        return radii;
    }
    size_t EntityTotal() { return suitetest::Entities(Db()).size(); }
    // A line that cannot be opened gives the origin, which differs from the ends expected below,
    // so an erased centre line fails the test instead of passing unnoticed.
    AcGePoint3d EndOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line.openStatus() == Acad::eOk ? line->endPoint() : AcGePoint3d::kOrigin;
    }
    // The centre lines that the Fillet helpers pass on. Some tests replace them with lines or arcs
    // of their own.
    AcDbObjectId m_one, m_two;
    std::vector<AcDbObjectId> m_twoWalks;
};

TEST_F(CornerFilletTest, TheRadiusIsAskedBetweenTheWidestEdgeAndTheLargestFit) {
    Roads(-200);
    // An empty answer takes the default in the angle brackets, here 100.
    Script(L"\n");
    Printed();
    ASSERT_TRUE(Fillet(P(20, 0), P(100, 60)));
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"(最小17.000 最大"), std::wstring::npos) << "5 beyond road 1's outermost edge at 12";
    EXPECT_NE(shown.find(L"米)<100.000>"), std::wstring::npos) << shown;
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{100}));
    // A left turn: the left edges are inside the corner.
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{92.5, 107.5}));
    // Road 1's offset of 12 decides these radii although road 2's edges lie at 10.5: 100 - 12 and
    // 100 + 12.
    EXPECT_EQ(ArcRadii(L"XRoad"), (std::vector<double>{88, 112}));
}

TEST_F(CornerFilletTest, ARightTurnSwapsTheInnerAndOuterEdges) {
    Roads(-200);
    // At a right angle the tangent length equals the radius, so 40 ends at y = -40, within the 50
    // that road 2 has to the south. The outer "XRoad" arc of radius 52 starts from y = 12 and ends
    // at the same y = -40.
    Script(L"40\n");
    ASSERT_TRUE(Fillet(P(20, 0), P(100, -40)));
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{40}));
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{32.5, 47.5}));
    EXPECT_EQ(ArcRadii(L"XRoad"), (std::vector<double>{28, 52}));
}

TEST_F(CornerFilletTest, ZMakesASharpCornerAndAnOutOfRangeRadiusIsAskedAgain) {
    Roads(-200);
    // 5 lies below the smallest radius of 17, so it brings the error message and a second
    // question, which z answers.
    Script(L"5\nz\n");
    Printed();
    ASSERT_TRUE(Fillet(P(20, 0), P(100, 60)));
    EXPECT_NE(Printed().find(L"\n 输入错误!!!请重输!!!"), std::wstring::npos);
    EXPECT_TRUE(ArcRadii(L"Axis").empty());
    EXPECT_TRUE(ArcRadii(L"Road").empty());
    EXPECT_TRUE(ArcRadii(L"XRoad").empty());
    AcDbObjectPointer<AcDbLine> one(m_one, AcDb::kForRead);
    ASSERT_EQ(one.openStatus(), Acad::eOk);
    // Without an arc the centre line is cut at the crossing itself. Either end may be the one
    // there, so the check does not depend on the line's stored direction.
    EXPECT_TRUE(one->endPoint().isEqualTo(P(100, 0)) || one->startPoint().isEqualTo(P(100, 0)));
}

// The outer sidewalk edge of road 2 ends 80 along it: its fillet of radius
// 112 cannot be made, and the whole corner goes back.
TEST_F(CornerFilletTest, AFailingEdgeFilletTakesTheWholeCornerBack) {
    Roads(-200);
    {
        AcDbObjectPointer<AcDbLine> walk(m_twoWalks[0], AcDb::kForWrite);
        ASSERT_EQ(walk.openStatus(), Acad::eOk);
        // The arc of radius 112 starts on the edge y = -12, so it would touch x = 110.5 at y = -12
        // + 112 = 100, which is 20 past the shortened end.
        walk->setEndPoint(P(110.5, 80));
    }
    const size_t before = EntityTotal();
    Script(L"\n");
    EXPECT_FALSE(Fillet(P(20, 0), P(100, 60)));
    EXPECT_EQ(EntityTotal(), before);
    EXPECT_TRUE(ArcRadii(L"Axis").empty());
    EXPECT_TRUE(ArcRadii(L"Road").empty());
    // A centre arc of radius 100 touches road 1 at x = 0 and would cut the line there; an end
    // still at 150 shows that the cut was undone as well as the arcs removed.
    EXPECT_TRUE(EndOf(m_one).isEqualTo(P(150, 0)));
    EXPECT_TRUE(EndOf(m_two).isEqualTo(P(100, 300)));
}

TEST_F(CornerFilletTest, NoRadiusFitsBetweenShortCentreLines) {
    // Road 1 reaches only 12 before the corner: nothing fits beyond the
    // widest edge.
    Roads(88);
    const size_t before = EntityTotal();
    // The smallest radius of 17 would need 17 of centre line before the right-angled corner. No
    // answer is scripted, since the refusal needs none.
    EXPECT_FALSE(Fillet(P(90, 0), P(100, 60)));
    EXPECT_EQ(EntityTotal(), before);
}

// A line within 1.0 of touching the arc's circle is refused before the
// radius is asked.
TEST_F(CornerFilletTest, ALineNearlyTangentToTheArcHasNoCorner) {
    m_one = Line(P(-100, 0), P(100, 0), L"Axis");
    for (const double lift : {-0.5, -0.9}) {
        // The circle's lowest point is at y = lift, so it does cross the line: at -0.5 it cuts y =
        // 0 at about x = ±7.05, and at -0.9 at about ±9.44. Two real crossings are therefore still
        // refused when the circle passes the line by less than 1.0.
        auto* arc = new AcDbArc(P(0, 50 + lift), 50, std::numbers::pi, 2 * std::numbers::pi);
        arc->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(arc, true, m_two), Acad::eOk);
        Printed();
        ads_name one, two;
        ASSERT_EQ(acdbGetAdsName(one, m_one), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(two, m_two), Acad::eOk);
        EXPECT_FALSE(planworks::FilletRoadLineArc(one, P(-80, 0), two, P(-30, 10)));
        // The refusal must hold whichever of the two curves is given first.
        EXPECT_FALSE(planworks::FilletRoadLineArc(two, P(-30, 10), one, P(-80, 0)));
        EXPECT_EQ(Printed().find(L"转弯半径"), std::wstring::npos) << lift;
    }
}

// The largest radius between the centre lines (road 1's length to the
// corner less 0.1): lines keep 3 below it, a point-by-point vertex 5, both
// in steps of 5.
struct LargestRadiusRow {
    // The fit before the margin is taken off; the centre line is drawn 0.1 longer than this.
    double largest;
    bool vertex;
    const wchar_t* shown;
};

class CornerLargestRadiusTest : public CornerFilletTest, public testing::WithParamInterface<LargestRadiusRow> {};

TEST_P(CornerLargestRadiusTest, TheLargestOfferedRadiusFollowsTheFitLessTheVariantsMargin) {
    const LargestRadiusRow& row = GetParam();
    // Subtracting the 0.1 again can give slightly less than `largest`. For 40 at a vertex, 40 - 5
    // would then fall just under 35, and plain rounding down to a step would offer 30.
    const double toCorner = row.largest + 0.1;
    if (row.vertex)
        Vertex(toCorner);
    else
        Roads(100 - toCorner);
    // The limits are printed before the answer is read, so a sharp corner is enough and no row
    // depends on an arc being made.
    Script(L"z\n");
    Printed();
    if (row.vertex)
        EXPECT_TRUE(FilletVertex(P(0, 0)));
    else
        EXPECT_TRUE(Fillet(P(100 - toCorner + 1, 0), P(100, 60)));
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(row.shown), std::wstring::npos) << shown;
}

// Traced through the rows: 37.9 - 3 = 34.9 steps down to 30 and 38.1 - 3 = 35.1 to 35, while at a
// vertex 32.9 and 33.1 both step down to 30.
INSTANTIATE_TEST_SUITE_P(Variants, CornerLargestRadiusTest,
                         testing::Values(LargestRadiusRow{37.9, false, L"(最小17.000 最大30.000 米)<30.000>"},
                                         LargestRadiusRow{38.1, false, L"(最小17.000 最大35.000 米)<35.000>"},
                                         LargestRadiusRow{37.9, true, L"(最小12.500 最大30.000 米)<30.000>"},
                                         LargestRadiusRow{38.1, true, L"(最小12.500 最大30.000 米)<30.000>"}));

// A fit less the margin that lands on a step (40 - 5, 38 - 3 ...) is
// offered whole, also when the fit computes a hair below it.
INSTANTIATE_TEST_SUITE_P(AFitLandingOnAStepKeepsThatStep, CornerLargestRadiusTest,
                         testing::Values(LargestRadiusRow{40, true, L"(最小12.500 最大35.000 米)<35.000>"},
                                         LargestRadiusRow{45, true, L"(最小12.500 最大40.000 米)<40.000>"},
                                         LargestRadiusRow{38, false, L"(最小17.000 最大35.000 米)<35.000>"},
                                         LargestRadiusRow{43, false, L"(最小17.000 最大40.000 米)<40.000>"},
                                         LargestRadiusRow{53, false, L"(最小17.000 最大50.000 米)<50.000>"}));

TEST_F(CornerFilletTest, AVertexCornerFilletsTheEdgesAndTheArcTakesTheRoadInformation) {
    Vertex(60);
    {
        // Only piece 1 carries road information, so what the arc holds afterwards must come from
        // it. The three codes cover a string, a real and an integer.
        OxData data(m_one);
        ASSERT_TRUE(data.SetxData(RoadPub::kRoadInfoApp, 1000, L"中山路"));
        ASSERT_TRUE(data.SetxData(RoadPub::kRoadInfoApp, 1040, 40.0));
        ASSERT_TRUE(data.SetxData(RoadPub::kRoadInfoApp, 1070, 2));
    }
    Script(L"20\n");
    ASSERT_TRUE(FilletVertex(P(0, 0)));
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{20}));
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{12.5, 27.5})) << "a left turn";
    AcDbObjectId arc;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& a) {
        if (CString(a.layer()).CompareNoCase(L"Axis") == 0) arc = a.objectId();
    });
    OxData data(arc);
    CString name;
    // Both numbers start at 0, so a value that is not read cannot pass for the expected 40 or 2.
    double speed = 0;
    int grade = 0;
    EXPECT_GE(data.GetxData(RoadPub::kRoadInfoApp, 1000, name), 0);
    EXPECT_EQ(name, CString(L"中山路"));
    EXPECT_GE(data.GetxData(RoadPub::kRoadInfoApp, 1040, speed), 0);
    EXPECT_EQ(speed, 40.0);
    EXPECT_GE(data.GetxData(RoadPub::kRoadInfoApp, 1070, grade), 0);
    EXPECT_EQ(grade, 2);
}

// Piece 1 stored from the vertex outwards still runs into the corner.
TEST_F(CornerFilletTest, AVertexCornerTakesAReversedFirstPiece) {
    Vertex(60);
    {
        AcDbObjectPointer<AcDbLine> one(m_one, AcDb::kForWrite);
        ASSERT_EQ(one.openStatus(), Acad::eOk);
        // Only the centre line is turned round, its edges stay as drawn. Read in its stored
        // direction, piece 1 would head west and the turn north would look like a right turn.
        one->setStartPoint(P(0, 0));
        one->setEndPoint(P(-60, 0));
    }
    Script(L"20\n");
    ASSERT_TRUE(FilletVertex(P(0, 0)));
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{20}));
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{12.5, 27.5}));
}

TEST_F(CornerFilletTest, AVertexBetweenTwoArcsOrATangentLineHasNoCorner) {
    m_one = Line(P(-100, 0), P(0, 0), L"Axis");
    // This arc starts at (0, 0.5), so its circle stays 0.5 clear of the line, unlike the circles
    // above that dip below it.
    auto* arc = new AcDbArc(P(0, 50.5), 50, 1.5 * std::numbers::pi, 2 * std::numbers::pi);
    arc->setLayer(L"Axis");
    ASSERT_EQ(DL::postToDatabase(arc, true, m_two), Acad::eOk);
    Printed();
    EXPECT_FALSE(FilletVertex(P(0, 0))) << "the line touches the arc's circle within 1.0";
    // The first arc takes the place of piece 1 and the next one becomes piece 2, so both pieces
    // are arcs.
    m_one = m_two;
    auto* other = new AcDbArc(P(100, 0.5), 50, std::numbers::pi, 1.5 * std::numbers::pi);
    other->setLayer(L"Axis");
    ASSERT_EQ(DL::postToDatabase(other, true, m_two), Acad::eOk);
    EXPECT_FALSE(FilletVertex(P(50, 0.5)));
    EXPECT_EQ(Printed().find(L"转弯半径"), std::wstring::npos);
}

TEST_F(CornerFilletTest, ParallelCentreLinesHaveNoCorner) {
    m_one = Line(P(0, 0), P(100, 0), L"Axis");
    m_two = Line(P(0, 50), P(100, 50), L"Axis");
    EXPECT_FALSE(Fillet(P(20, 0), P(20, 50)));
}

} // namespace
