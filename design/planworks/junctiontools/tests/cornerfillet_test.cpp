// Road corner fillets: two crossing roads' centre lines and board edges.
#include "plantest.h"

#include "planworks/junctiontools/cornerfillet.h"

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
    void Roads(double west) {
        m_one = Line(P(west, 0), P(150, 0), L"Axis");
        for (double y : {7.5, -7.5})
            Line(P(west, y), P(150, y), L"Road");
        for (double y : {12.0, -12.0})
            Line(P(west, y), P(150, y), L"XRoad");
        m_two = Line(P(100, -50), P(100, 300), L"Axis");
        for (double dx : {7.5, -7.5})
            Line(P(100 + dx, -50), P(100 + dx, 300), L"Road");
        for (double dx : {10.5, -10.5})
            m_twoWalks.push_back(Line(P(100 + dx, -50), P(100 + dx, 300), L"XRoad"));
    }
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
            if (CString(arc.layer()).CompareNoCase(layer) == 0) radii.push_back(std::round(arc.radius() * 1000) / 1000);
        });
        std::sort(radii.begin(), radii.end());
        return radii;
    }
    size_t EntityTotal() { return suitetest::Entities(Db()).size(); }
    AcGePoint3d EndOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line.openStatus() == Acad::eOk ? line->endPoint() : AcGePoint3d::kOrigin;
    }
    AcDbObjectId m_one, m_two;
    std::vector<AcDbObjectId> m_twoWalks;
};

TEST_F(CornerFilletTest, TheRadiusIsAskedBetweenTheWidestEdgeAndTheLargestFit) {
    Roads(-200);
    Script(L"\n");
    Printed();
    ASSERT_TRUE(Fillet(P(20, 0), P(100, 60)));
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"(最小17.000 最大"), std::wstring::npos) << "5 beyond road 1's outermost edge at 12";
    EXPECT_NE(shown.find(L"米)<100.000>"), std::wstring::npos) << shown;
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{100}));
    // A left turn: the left edges are inside the corner.
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{92.5, 107.5}));
    EXPECT_EQ(ArcRadii(L"XRoad"), (std::vector<double>{88, 112}));
}

TEST_F(CornerFilletTest, ARightTurnSwapsTheInnerAndOuterEdges) {
    Roads(-200);
    Script(L"40\n");
    ASSERT_TRUE(Fillet(P(20, 0), P(100, -40)));
    EXPECT_EQ(ArcRadii(L"Axis"), (std::vector<double>{40}));
    EXPECT_EQ(ArcRadii(L"Road"), (std::vector<double>{32.5, 47.5}));
    EXPECT_EQ(ArcRadii(L"XRoad"), (std::vector<double>{28, 52}));
}

TEST_F(CornerFilletTest, ZMakesASharpCornerAndAnOutOfRangeRadiusIsAskedAgain) {
    Roads(-200);
    Script(L"5\nz\n");
    Printed();
    ASSERT_TRUE(Fillet(P(20, 0), P(100, 60)));
    EXPECT_NE(Printed().find(L"\n 输入错误!!!请重输!!!"), std::wstring::npos);
    EXPECT_TRUE(ArcRadii(L"Axis").empty());
    EXPECT_TRUE(ArcRadii(L"Road").empty());
    EXPECT_TRUE(ArcRadii(L"XRoad").empty());
    AcDbObjectPointer<AcDbLine> one(m_one, AcDb::kForRead);
    ASSERT_EQ(one.openStatus(), Acad::eOk);
    EXPECT_TRUE(one->endPoint().isEqualTo(P(100, 0)) || one->startPoint().isEqualTo(P(100, 0)));
}

// The outer sidewalk edge of road 2 ends 80 along it: its fillet of radius
// 112 cannot be made, and the whole corner goes back.
TEST_F(CornerFilletTest, AFailingEdgeFilletTakesTheWholeCornerBack) {
    Roads(-200);
    {
        AcDbObjectPointer<AcDbLine> walk(m_twoWalks[0], AcDb::kForWrite);
        ASSERT_EQ(walk.openStatus(), Acad::eOk);
        walk->setEndPoint(P(110.5, 80));
    }
    const size_t before = EntityTotal();
    Script(L"\n");
    EXPECT_FALSE(Fillet(P(20, 0), P(100, 60)));
    EXPECT_EQ(EntityTotal(), before);
    EXPECT_TRUE(ArcRadii(L"Axis").empty());
    EXPECT_TRUE(ArcRadii(L"Road").empty());
    EXPECT_TRUE(EndOf(m_one).isEqualTo(P(150, 0)));
    EXPECT_TRUE(EndOf(m_two).isEqualTo(P(100, 300)));
}

TEST_F(CornerFilletTest, NoRadiusFitsBetweenShortCentreLines) {
    // Road 1 reaches only 12 before the corner: nothing fits beyond the
    // widest edge.
    Roads(88);
    const size_t before = EntityTotal();
    EXPECT_FALSE(Fillet(P(90, 0), P(100, 60)));
    EXPECT_EQ(EntityTotal(), before);
}

// A line within 1.0 of touching the arc's circle is refused before the
// radius is asked.
TEST_F(CornerFilletTest, ALineNearlyTangentToTheArcHasNoCorner) {
    m_one = Line(P(-100, 0), P(100, 0), L"Axis");
    for (const double lift : {-0.5, -0.9}) {
        auto* arc = new AcDbArc(P(0, 50 + lift), 50, std::numbers::pi, 2 * std::numbers::pi);
        arc->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(arc, true, m_two), Acad::eOk);
        Printed();
        ads_name one, two;
        ASSERT_EQ(acdbGetAdsName(one, m_one), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(two, m_two), Acad::eOk);
        EXPECT_FALSE(planworks::FilletRoadLineArc(one, P(-80, 0), two, P(-30, 10)));
        EXPECT_FALSE(planworks::FilletRoadLineArc(two, P(-30, 10), one, P(-80, 0)));
        EXPECT_EQ(Printed().find(L"转弯半径"), std::wstring::npos) << lift;
    }
}

TEST_F(CornerFilletTest, ParallelCentreLinesHaveNoCorner) {
    m_one = Line(P(0, 0), P(100, 0), L"Axis");
    m_two = Line(P(0, 50), P(100, 50), L"Axis");
    EXPECT_FALSE(Fillet(P(20, 0), P(20, 50)));
}

} // namespace
