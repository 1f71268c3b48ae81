// Cross-wire coordinate labels: the rectangle grid, its marks' texts and
// tags, the next region, the scale, a narrow rectangle, relabelling one
// region by picking a mark, and the band along a road with its old marks
// kept when the band cannot be built.
#include "routetest.h"

#include "rampmarks/labels/crosswire.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/oxdata.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::kE;
using routetest::kN;
using routetest::P;
namespace step = suitetest::step;

constexpr double kWireTol = 1e-6;

class CrossWireTest : public routetest::RouteTest {
protected:
    // The crossings of the marks (the middles of their horizontal arms),
    // relative to the survey origin, of an application ("" for any).
    std::set<std::pair<long, long>> Marks(const wchar_t* app = L"") const {
        std::set<std::pair<long, long>> out;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                if (std::fabs(l.startPoint().y - l.endPoint().y) > kWireTol) return;
                const AcGePoint3d m = l.startPoint() + (l.endPoint() - l.startPoint()) / 2;
                out.emplace(std::lround(m.x - kE), std::lround(m.y - kN));
            },
            suitetest::EntityFilter().Layer(rampmarks::kCrossWireLayer).Tag(app));
        return out;
    }
    size_t Entities(const wchar_t* app = L"") const { return Count(rampmarks::kCrossWireLayer, app); }
};

TEST_F(CrossWireTest, ARectangleGetsAMarkAtEveryInnerCrossingTaggedWithItsRegion) {
    rampmarks::CDimCrossWire marks;
    marks.LabelRectangle(P(0, 0), P(120, 120));
    EXPECT_EQ(Marks(L"CrossWireDim1"), (std::set<std::pair<long, long>>{{50, 70}, {100, 70}, {50, 20}, {100, 20}}));
    EXPECT_EQ(Entities(L"CrossWireDim1"), 16u);
    // The record: the top-left and bottom-right corners.
    const auto ids = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(rampmarks::kCrossWireLayer));
    double tl[3] = {0, 0, 0}, br[3] = {0, 0, 0};
    OxData data(ids.front());
    ASSERT_GE(data.GetxData(L"CrossWireDim1", 1010, tl, 0), 0);
    ASSERT_GE(data.GetxData(L"CrossWireDim1", 1010, br, 1), 0);
    EXPECT_NEAR(tl[0] - kE, 0, kWireTol);
    EXPECT_NEAR(tl[1] - kN, 120, kWireTol);
    EXPECT_NEAR(br[0] - kE, 120, kWireTol);
    EXPECT_NEAR(br[1] - kN, 0, kWireTol);
    // The mark at (50, 70): its prefixes and the survey coordinates.
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(
        Db(),
        [&](const AcDbText& t) {
            if (std::fabs(t.alignmentPoint().x - (kE + 50)) < 20 && std::fabs(t.alignmentPoint().y - (kN + 70)) < 20)
                texts.emplace_back(t.textStringConst());
        },
        suitetest::EntityFilter().Layer(rampmarks::kCrossWireLayer));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"东500050.000", L"北3000070.000"}));
    marks.LabelRectangle(P(200, 0), P(320, 120));
    EXPECT_EQ(Entities(L"CrossWireDim2"), 16u) << "the next rectangle is region 2";
}

TEST_F(CrossWireTest, TheScaleDoublesArmsAndSpacingsAndANarrowRectangleGetsNothing) {
    ASSERT_TRUE(DL::SetDrawingScale(2000));
    rampmarks::CDimCrossWire marks;
    marks.LabelRectangle(P(0, 0), P(240, 240));
    EXPECT_EQ(Marks(), (std::set<std::pair<long, long>>{{100, 140}, {200, 140}, {100, 40}, {200, 40}}));
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& l) { EXPECT_NEAR(l.startPoint().distanceTo(l.endPoint()), 60, kWireTol); },
        suitetest::EntityFilter().Layer(rampmarks::kCrossWireLayer));
    Clear();
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    rampmarks::CDimCrossWire narrow;
    narrow.LabelRectangle(P(0, 0), P(40, 120));
    EXPECT_EQ(Entities(), 0u);
}

TEST_F(CrossWireTest, PickingAMarkRelabelsItsRegionOnly) {
    rampmarks::CDimCrossWire marks;
    marks.LabelRectangle(P(0, 0), P(120, 120));
    marks.LabelRectangle(P(200, 0), P(320, 120));
    marks.m_set.m_dHSpace = 30;
    // The horizontal arm of the mark at (50, 70) of region 1.
    Script(step::Lines({L"P", At(45, 70)}));
    marks.RectangleMode();
    EXPECT_EQ(Marks(L"CrossWireDim1"),
              (std::set<std::pair<long, long>>{{30, 70}, {60, 70}, {90, 70}, {30, 20}, {60, 20}, {90, 20}}));
    EXPECT_EQ(Entities(L"CrossWireDim2"), 16u) << "region 2 unchanged";
}

// A band that cannot be built, as a failing computation gives it.
class NoBand : public rampmarks::CDimCrossWire {
public:
    bool GetEpibolyOut(const AcDbObjectIdArray&, double, double, AcGePoint3dArray&) const override { return false; }
};

TEST_F(CrossWireTest, TheBandAlongARoadIsMarkedOnceAndKeepsItsMarksWhenItCannotBeBuilt) {
    auto* line = new AcDbLine(P(0, 0), P(1000, 0));
    line->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
    ASSERT_TRUE(DL::WriteStakeDef(id, L"K", routetest::kRoadName, 0, 1000, 1, false));
    AcDbObjectIdArray pieces;
    pieces.append(id);
    rampmarks::CDimCrossWire marks;
    ASSERT_TRUE(marks.LabelRoad(pieces, L"K"));
    const auto first = Marks(L"CrossWireDim_K");
    ASSERT_FALSE(first.empty());
    for (const auto& [x, y] : first) {
        EXPECT_LE(std::labs(y), 100) << "inside the band";
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 1000);
    }
    // Rows at 50, 0 and -50, columns every 50 from 50 to 950: the whole band.
    EXPECT_EQ(first.size(), 57u);
    EXPECT_EQ(first.count({500, 0}), 1u);
    const size_t entities = Entities(L"CrossWireDim_K");
    ASSERT_TRUE(marks.LabelRoad(pieces, L"K"));
    EXPECT_EQ(Entities(L"CrossWireDim_K"), entities) << "twice: one set";
    NoBand failing;
    EXPECT_FALSE(failing.LabelRoad(pieces, L"K"));
    EXPECT_EQ(Entities(L"CrossWireDim_K"), entities) << "the old marks kept";
}

} // namespace
