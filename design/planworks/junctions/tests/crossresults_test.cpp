// The junction results: volumes of the saved sides, the result file, the
// drawn table and the slope lines of one road.
#include "junctiontest.h"

#include "planworks/junctions/crossresults.h"

#include "roadstore/zddata.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"

#include <filesystem>
#include <set>

namespace {

using junctiontest::FileBytes;
using junctiontest::JunctionTest;
using plantest::P;

// Covers what is produced from junctions once they are defined: volumes, a result file, a drawn
// table, slope lines and the list of a road's junctions. The volume and slope line functions are
// given a stake code and a stake instead of a junction object, so their tests call SaveToDrawing
// first and the functions work from the drawing. The file and table tests skip the drawing's
// junctions and pass hand-filled JunctionResultRow values.
TEST_F(JunctionTest, SavedSidesGiveTheJunctionsVolumesAndNoJunctionNone) {
    auto junction = LeftJunction();
    planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
    for (planworks::CrossCtrlPoint& point : side.ControlPoints()) {
        point.m_dNatural = 8;
        point.m_dDesign = 10;
    }
    const double area = PolygonArea(side.GetBoundaryPoints());
    const double slack = 2 * 0.01 * Perimeter(side.GetBoundaryPoints()) + 0.01;
    ASSERT_TRUE(junction->SaveToDrawing());
    // Starting from -1 shows that the call really writes its results. At stake 600 there is no
    // junction, yet the call succeeds and replaces the earlier fill with 0.
    double cut = -1, fill = -1;
    ASSERT_TRUE(planworks::CalcJunctionVolumes(L"K", 500, cut, fill));
    EXPECT_NEAR(cut, 0, 1e-6);
    EXPECT_NEAR(fill, 2 * area, slack);
    ASSERT_TRUE(planworks::CalcJunctionVolumes(L"K", 600, cut, fill));
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(fill, 0);
}

TEST_F(JunctionTest, ResultFileHoldsNameStakeAndCutALineWithCrLf) {
    std::vector<planworks::JunctionResultRow> rows(2);
    rows[0].name = L"交叉口1";
    rows[0].stake = 500;
    rows[1].name = L"交叉口2";
    rows[1].stake = 720.5;
    // Four decimals show the rounding to three: 12.3456 is written as 12.346. The fill of 3 must
    // not appear in the file, and the first row's untouched cut comes out as 0.000.
    rows[1].cut = 12.3456;
    rows[1].fill = 3;
    CString error;
    ASSERT_TRUE(planworks::WriteJunctionResultFile(L"T:\\Prj", L"K", rows, error)) << error.GetString();
    const std::string bytes = FileBytes(L"T:\\Prj\\K.ewj");
    EXPECT_EQ(bytes, platform::FromWide(L"交叉口1 500 0.000\r\n交叉口2 720.5 12.346\r\n"));
}

TEST_F(JunctionTest, StakeCodeThatIsNoPlainFileNameWritesNoResultFile) {
    for (const wchar_t* code : {L"..\\x", L"a/b", L"", L"..", L"c:d"}) {
        CString error;
        EXPECT_FALSE(planworks::WriteJunctionResultFile(L"T:\\Prj", code, {}, error)) << code;
        EXPECT_FALSE(error.IsEmpty());
    }
    // Joined to the folder, the code "..\x" would name a file one level above T:\Prj, so that
    // place is checked for a stray result.
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\x.ewj")));
}

TEST_F(JunctionTest, DrawnTableHasItsTitleAndCutLessFillInTheLastColumn) {
    std::vector<planworks::JunctionResultRow> rows(1);
    rows[0].name = L"交叉口1";
    rows[0].stakeText = L"K0+500";
    rows[0].front = L"50";
    rows[0].back = L"50";
    rows[0].cut = 5.25;
    rows[0].fill = 2;
    planworks::DrawJunctionTable(P(0, -500), rows);
    // A set drops repeats, such as the total row showing the same figures as the single data row.
    // The test therefore proves that each text is present, not where it stands; 3.250 is 5.25 less
    // 2.
    std::set<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.insert(text.textStringConst()); });
    for (const wchar_t* expected : {L"交叉口土方结果表", L"总量", L"5.250", L"2.000", L"3.250", L"K0+500"})
        EXPECT_TRUE(texts.count(expected)) << expected;
}

TEST_F(JunctionTest, ErasingSlopeLinesOfOneRoadKeepsAnotherRoadsSlopeLines) {
    FlatTerrain(8);
    auto junction = LeftJunction();
    for (planworks::CrossCtrlPoint& point : junction->Extent(0)->ControlPoints())
        point.m_dDesign = 9;
    ASSERT_TRUE(junction->SaveToDrawing());
    ASSERT_TRUE(planworks::DrawJunctionSlopeLines(L"K", 500, 2, 2));
    const AcDbObjectId other = Line(P(0, -300), P(10, -300), L"VR-ShiPoXian");
    // The extra line shares the layer but carries stake code L. Erasing for K must go by this tag,
    // not by the layer, so the count is one less than the number drawn.
    OxData(other).SetxData(L"路线交叉口", 1000, L"L");
    const size_t drawn = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VR-ShiPoXian")).size();
    ASSERT_GT(drawn, 10u);
    EXPECT_EQ(planworks::EraseJunctionSlopeLines(L"K"), static_cast<int>(drawn) - 1);
    const auto left = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VR-ShiPoXian"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], other);
}

} // namespace

namespace {

TEST_F(JunctionTest, DrawingSourceListsTheCrossingsWithFiftyAndTheirSideState) {
    StakedAxis(P(500, -100), P(500, 100), 0, 200, L"X");
    auto rows = planworks::JunctionListRows(L"K", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, L"交叉口1");
    EXPECT_NEAR(rows[0].stake, 500, 1e-9);
    EXPECT_EQ(rows[0].front, L"50");
    EXPECT_EQ(rows[0].back, L"50");
    EXPECT_EQ(rows[0].state, L"尚未定义");
    // Saving is what changes the state from undefined to left side defined, because the list reads
    // the sides from the drawing.
    LeftJunction()->SaveToDrawing();
    rows = planworks::JunctionListRows(L"K", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].state, L"左侧定义");
    EXPECT_TRUE(planworks::JunctionListRows(L"", 0).empty());
}

TEST_F(JunctionTest, ProfileCompositeSourceListsItsJunctionsWithTheirDistances) {
    ZDM::CXMLReadDZGZ file;
    file.m_stakeCode = L"K";
    file.m_startStake = 0;
    file.m_endStake = 1000;
    ZDM::JckData junction;
    junction.m_centerStake = 500;
    junction.m_frontDist = 30;
    junction.m_backDist = 42.5;
    file.m_junctions.Add(junction);
    ASSERT_TRUE(file.WriteFile(L"T:\\Prj\\K.zddata", nullptr));
    // Setting the path is enough for source 1, with no Reload before the listing. The distances
    // come from the file with three decimals, unlike the plain 50 of the drawing source.
    planworks::GetCrossEarthInput().SetFiles(L"", L"", L"T:\\Prj\\K.zddata", L"");
    const auto rows = planworks::JunctionListRows(L"K", 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].stake, 500, 1e-9);
    EXPECT_EQ(rows[0].front, L"30.000");
    EXPECT_EQ(rows[0].back, L"42.500");
}

} // namespace
