// The sheet cutting engine's shared geometry: the road's width, the sheets'
// ranges and edges, the outline's rectangle and fence, the next sheet
// number and the layers switched for a cut.
#include "planworks/sheets/sheetcut.h"

#include "plantest.h"
#include "sheettest.h"

#include "db/dbsymtb.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using sheettest::Texts;
using plantest::P;

// A road staked 0 to 1000 along x, its edges at 7.5 and 10.5 on the left
// and 6 on the right.
class SheetCutTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"XRoad"})
            AddLayer(layer);
        m_pieces.append(StakedAxis(P(0, 0), P(1000, 0), 0, 1000));
        ASSERT_TRUE(m_road.Set(m_pieces, false));
        m_cut.m_pRoadStake = &m_road;
        m_cut.m_pCutStyle = &m_style;
    }
    void Edges() {
        Line(P(0, 7.5), P(1000, 7.5), L"Road");
        Line(P(0, 10.5), P(1000, 10.5), L"XRoad");
        Line(P(0, -6), P(1000, -6), L"Road");
    }
    void AddBlock(const wchar_t* name) { sheettest::AddBlock(Db(), name, false); }
    bool IsOff(const wchar_t* name) { return sheettest::LayerIsOff(Db(), name); }
    AcDbObjectIdArray m_pieces;
    CRoadStake m_road;
    planworks::CCutStyle m_style;
    planworks::CCutDWG m_cut;
};

TEST_F(SheetCutTest, TheSettingsComeFromTheTestFileWithTheCutLinesExcluded) {
    EXPECT_EQ(Texts(m_cut.m_ExcludedLayers), std::vector<std::wstring>{L"kv-ctx"});
    EXPECT_EQ(m_cut.m_nTrimCount, 3);
    EXPECT_EQ(m_cut.m_nSelectMode, 0);
    EXPECT_EQ(m_cut.m_RoadLayers.GetSize(), 7);
    EXPECT_EQ(m_cut.m_nStartPage, 1);
    EXPECT_DOUBLE_EQ(m_cut.m_dRoadWidth, 50);
}

TEST_F(SheetCutTest, TheRoadWidthIsTheWidestSumOfOuterEdgesAnd50WithoutEdges) {
    m_cut.SetStakeSegs({{100, 400}, {400, 700}});
    m_cut.ComputeRoadWidth();
    EXPECT_DOUBLE_EQ(m_cut.m_dRoadWidth, 50) << "no edges anywhere";
    Edges();
    m_cut.ComputeRoadWidth();
    EXPECT_NEAR(m_cut.m_dRoadWidth, 16.5, 1e-6);
}

TEST_F(SheetCutTest, TheFirstSheetStartsEarlierAndTheLastEndsLater) {
    m_style.m_dScale = 2;
    m_style.m_dPreLength = 5;
    m_style.m_dLastLength = 7;
    const struct {
        const char* name;
        std::vector<StakeSeg> segs;
        std::vector<std::pair<double, double>> ranges;
    } rows[] = {
        {"three segments", {{100, 380}, {380, 660}, {660, 900}}, {{90, 380}, {380, 660}, {660, 914}}},
        {"a single segment gets both extensions", {{100, 380}}, {{90, 394}}},
    };
    for (const auto& row : rows) {
        m_cut.SetStakeSegs(row.segs);
        std::vector<std::pair<double, double>> ranges;
        for (size_t i = 0; i < row.segs.size(); ++i) {
            const StakeSeg r = m_cut.SheetRange(i);
            ranges.emplace_back(r.start, r.end);
        }
        EXPECT_EQ(ranges, row.ranges) << row.name;
    }
}

TEST_F(SheetCutTest, SheetEdgesStandAtTheSegmentStakesWithTheRoadsEdges) {
    Edges();
    m_cut.SetStakeSegs({{100, 400}});
    planworks::CutStakeDraw start, end;
    m_cut.MakeSheetEdges(0, start, end);
    EXPECT_DOUBLE_EQ(start.m_dStake, 100);
    EXPECT_DOUBLE_EQ(end.m_dStake, 400);
    EXPECT_TRUE(end.m_ptStake.isEqualTo(P(400, 0)));
    EXPECT_NEAR(start.m_dAngle, 0, 1e-9);
    EXPECT_EQ(start.m_Road.m_LRoadEnt.GetSize(), 2);
    EXPECT_EQ(end.m_Road.m_RRoadEnt.GetSize(), 1);
}

TEST_F(SheetCutTest, TheSheetRectangleBoundsTheOutlineWidenedAlongTheRoad) {
    m_cut.m_dRoadWidth = 20;
    AcGePoint3dArray outline, rect;
    AcGePoint3d p1, p2, centre;
    double angle = 1;
    ASSERT_TRUE(m_cut.GetOutline({100, 400}, 15, 25, outline, p1, p2, angle));
    EXPECT_NEAR(angle, 0, 1e-9);
    m_cut.GetSheetRect(outline, p1, p2, angle, rect, centre);
    ASSERT_EQ(rect.length(), 5);
    const AcGePoint3d corners[] = {P(94, -25), P(406, -25), P(406, 15), P(94, 15), P(94, -25)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rect[i].x, corners[i].x, 1e-6) << i;
        EXPECT_NEAR(rect[i].y, corners[i].y, 1e-6) << i;
    }
    EXPECT_NEAR(centre.x, P(250, -5).x, 1e-6);
    EXPECT_NEAR(centre.y, P(250, -5).y, 1e-6);
}

TEST_F(SheetCutTest, TheFenceRunsOutsideThePolygonWhicheverWayItTurns) {
    m_style.m_dFenceGap = 2;
    AcGePoint3dArray ccw;
    for (const AcGePoint3d& p : {P(0, 0), P(100, 0), P(100, 50), P(0, 50)})
        ccw.append(p);
    AcGePoint3dArray cw;
    for (int i = ccw.length() - 1; i >= 0; --i)
        cw.append(ccw[i]);
    for (const AcGePoint3dArray& polygon : {ccw, cw}) {
        const AcGePoint3dArray fence = m_cut.MakeFence(polygon);
        ASSERT_GE(fence.length(), 5);
        EXPECT_TRUE(fence[0].isEqualTo(fence[fence.length() - 1])) << "closed again";
        double lowest = fence[0].y;
        for (int i = 0; i < fence.length(); ++i)
            lowest = std::min(lowest, fence[i].y);
        EXPECT_NEAR(lowest, P(0, -2).y, 1e-6);
    }
}

TEST_F(SheetCutTest, TheNextSheetNumberFollowsTheLargestOfTheSheetBlocks) {
    EXPECT_EQ(m_cut.NextSheetNumber(), 1);
    AddBlock(L"CUT5");
    EXPECT_EQ(m_cut.NextSheetNumber(), 6) << "its leading letters occur in the prefix";
    AddBlock(L"lykvvrcut12");
    AddBlock(L"ABC30");
    EXPECT_EQ(m_cut.NextSheetNumber(), 13);
}

TEST_F(SheetCutTest, ListedLayersAreSwitchedOneWayAndAllOthersTheOther) {
    AddLayer(L"Tree");
    AddLayer(L"Pipe");
    CStringArray names;
    names.Add(L"tree");
    ASSERT_TRUE(planworks::SetLayersOff(names, true));
    EXPECT_TRUE(IsOff(L"Tree"));
    EXPECT_FALSE(IsOff(L"Pipe"));
    ASSERT_TRUE(planworks::SetLayersOff(names, false));
    EXPECT_FALSE(IsOff(L"Tree"));
    EXPECT_TRUE(IsOff(L"Pipe"));
    EXPECT_TRUE(IsOff(L"Axis"));
}

} // namespace
