// The subgrade design table generator: the row stakes less the bridges', the
// profile and height columns, the design line, the user's break, the read
// failures, and the slope, berm and ditch columns at and between the slope
// design results.
#include "gentest.h"

#include "schedules/generators/subgradegen.h"

#include "roadstore/hdrfile.h"
#include "roadstore/zddata.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A crest at 500 (101, +2 % then −2 %, R 5000: T 100) over level ground at
// 99; sections of one lane 3 m at −2 % a side; a bridge from 800 to 900.
constexpr const wchar_t* kSubgradeGenDesign = L"0 91\r\n500 101 5000\r\n1000 91\r\n";
constexpr const wchar_t* kSubgradeGenGround = L"0 99\r\n1000 99\r\n";
constexpr const wchar_t* kSubgradeGenSections = L"VORL90&R1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                                L"1 3 -2 0 0 0 0 0\r\nK1000\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                                L"Right\r\n1 3 -2 0 0 0 0 0\r\n";

HDM::CHdrUnit SubgradeGenUnit(HDM::CSlpData::ComType kind, double run, double rise) {
    HDM::CHdrUnit unit;
    unit.m_slpData.m_nComType = kind;
    unit.m_outline.Add(HDM::CDist_High(run, rise));
    return unit;
}

// A result with the same units on both sides.
HDM::CHdrData SubgradeGenResult(double stake, std::initializer_list<HDM::CHdrUnit> units) {
    HDM::CHdrData result;
    result.m_nVersion = 900;
    result.m_dStake = stake;
    for (const HDM::CHdrUnit& unit : units) {
        result.m_leftUnits.Add(unit);
        result.m_rightUnits.Add(unit);
    }
    return result;
}

class SubgradeGenTest : public schedulestest::GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        m_design = WriteProjectFile(L"R1.bgs", kSubgradeGenDesign);
        m_ground = WriteProjectFile(L"R1.bgz", kSubgradeGenGround);
        m_sections = WriteProjectFile(L"R1.hdm", kSubgradeGenSections);
        HDM::CHdrDataArray results;
        results.Add(SubgradeGenResult(400, {SubgradeGenUnit(HDM::CSlpData::kFree, 1.5, 1)}));
        results.Add(SubgradeGenResult(500, {SubgradeGenUnit(HDM::CSlpData::kFree, 2.5, 1)}));
        // Another kind at 600: no interpolation towards it.
        results.Add(SubgradeGenResult(600, {SubgradeGenUnit(HDM::CSlpData::kUpStraight, 0, 2)}));
        ASSERT_TRUE(HDM::WriteHdrFile(std::wstring(roadtest::kProject) + L"\\R1.hdr", results));
        m_slopes = L".\\R1.hdr";
        ZDM::CXMLReadDZGZ composite;
        composite.m_stakeCode = L"R1";
        composite.m_startStake = 0;
        composite.m_endStake = 1000;
        ZDM::FormationData bridge;
        bridge.m_type = ZDM::FormationData::kBridge;
        bridge.m_centerStake = 850; // one span of 100 m
        bridge.m_spanCounts.Add(1);
        bridge.m_spanLengths.Add(100);
        bridge.m_spanHeights.Add(8);
        composite.m_formations.Add(bridge);
        ASSERT_TRUE(composite.WriteFile(std::wstring(roadtest::kProject) + L"\\R1.ZdData", nullptr));
    }
    // A generator on the fixture's files at the stakes, 0.46 of pavement.
    void Prepare(CDrawSubgradeTable& table, std::initializer_list<double> stakes) const {
        table.m_strDesignFile = m_design;
        table.m_strGroundFile = m_ground;
        table.m_strSectionFile = m_sections;
        table.m_strSlopeFile = m_slopes;
        table.m_bCheckFileGet = false;
        table.m_dTick = 0.46;
        table.SetStakeRange(0, 1000);
        CArray<double, double> list;
        for (double stake : stakes) list.Add(stake);
        table.SetStakeList(list);
    }
    static CString Text(const CDrawSubgradeTable& table, int row, int text) { return table.m_arrRow[row].m_text[text]; }

    CString m_design, m_ground, m_sections, m_slopes;
};

TEST_F(SubgradeGenTest, StakesInsideABridgeLoseTheirRowsAndItsEndsKeepTheirs) {
    CDrawSubgradeTable table(L"R1");
    Prepare(table, {900, 850, 400, 800, 500});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    ASSERT_EQ(table.m_arrRowStake.GetSize(), 4);
    const double expected[] = {400, 500, 800, 900};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table.m_arrRowStake[i], expected[i]);
    EXPECT_EQ(Text(table, 0, 0), table.WrittenStakeText(400));
    // The grade points after the first, the one vertical curve.
    EXPECT_EQ(table.m_arrBpd.GetSize(), 2);
    ASSERT_EQ(table.m_arrSqx.GetSize(), 1);
    EXPECT_EQ(table.m_arrSqx[0].m_radius, 5000.0);
}

TEST_F(SubgradeGenTest, ProfileColumnsAndTheHeightOverThePavement) {
    CDrawSubgradeTable table(L"R1");
    Prepare(table, {400, 500});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    struct Case {
        int row;
        const wchar_t *grade, *sag, *crest, *design, *fill, *cut;
    } const cases[] = {
        // At the curve's start no correction; the design line on the
        // ground (the top 0.46 under it, the construction cut below).
        {0, L"99", L"", L"", L"99", L"", L""},
        // On the crest: 1 down; the design line 1 over the ground.
        {1, L"101", L"", L"1", L"100", L"1", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(table, c.row, 1), CString(L"99"));
        EXPECT_EQ(Text(table, c.row, 2), CString(c.grade));
        EXPECT_EQ(Text(table, c.row, 3), CString(c.sag));
        EXPECT_EQ(Text(table, c.row, 4), CString(c.crest));
        EXPECT_EQ(Text(table, c.row, 5), CString(c.design));
        EXPECT_EQ(Text(table, c.row, 6), CString(c.fill));
        EXPECT_EQ(Text(table, c.row, 7), CString(c.cut));
        EXPECT_EQ(Text(table, c.row, 8), CString(L"3"));
        EXPECT_EQ(Text(table, c.row, 10), CString(L"-0.06")); // about the centre line
        EXPECT_EQ(Text(table, c.row, 11), CString(L"0"));
    }
    // The construction heights are the subgrade top's: 100 − 0.46 − 99 + C
    // on the crest, the top 0.46 under the ground at 400.
    EXPECT_EQ(Text(table, 1, 13), CString(L"0.54"));
    EXPECT_EQ(Text(table, 0, 14), CString(L"0.46"));
    EXPECT_EQ(Text(table, 0, 13), CString());
    EXPECT_EQ(Text(table, 1, 14), CString());

    // 0.00005 into the curve the correction is below 0.0001: not shown.
    CDrawSubgradeTable near(L"R1");
    Prepare(near, {400.1});
    ASSERT_EQ(near.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(Text(near, 0, 3), CString());
    EXPECT_EQ(Text(near, 0, 4), CString()); // 0.1² / 10000 = 0.000001
}

TEST_F(SubgradeGenTest, TheLeftEdgeDesignLineGivesTheLeftEdgeNoDifference) {
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=1\r\n");
    CDrawSubgradeTable table(L"R1");
    ASSERT_EQ(table.m_nDesignLine, 1);
    Prepare(table, {400, 500});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Text(table, row, 10), CString(L"0"));
        EXPECT_EQ(Text(table, row, 11), CString(L"0.06"));
    }
}

TEST_F(SubgradeGenTest, EscapeEndsTheRunAndKeepsTheRowsMade) {
    CDrawSubgradeTable table(L"R1");
    Prepare(table, {400, 500, 550});
    Script(L"<break:1>\n"); // the second row's poll
    EXPECT_EQ(table.GetDataArr(), CDrawTable::NoData);
    ASSERT_EQ(table.m_arrRow.GetSize(), 3);
    EXPECT_EQ(Text(table, 0, 5), CString(L"99"));
    EXPECT_EQ(Text(table, 1, 5), CString());
}

TEST_F(SubgradeGenTest, MissingAndUnreadableFiles) {
    CDrawSubgradeTable missing(L"R1");
    Prepare(missing, {400});
    missing.m_strGroundFile = L".\\none.bgz";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);

    // Without messages an unreadable slope result file still fails the
    // table, and no box comes up (none is scripted).
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\bad.hdr", L"not a slope result file");
    CDrawSubgradeTable silent(L"R1");
    Prepare(silent, {400});
    silent.m_strSlopeFile = L".\\bad.hdr";
    silent.m_bShowMsg = false;
    EXPECT_EQ(silent.GetDataArr(), CDrawTable::ReadError);
    EXPECT_TRUE(silent.m_arrRow.IsEmpty());
}

TEST_F(SubgradeGenTest, SlopeColumnsAtBetweenAndBeyondTheResults) {
    CDrawSubgradeTable table(L"R1");
    Prepare(table, {400.0005, 450, 550, 600, 600.01});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    struct Case {
        int row;
        const wchar_t* slope;
    } const cases[] = {
        {0, L"1.5"}, // within 0.001 of 400: its result
        {1, L"2"},   // the same kinds between 400 and 500 interpolate
        {2, L"∞"},   // the midpoint between different kinds: the later one's
        {3, L"∞"},   // on 600
        {4, L""},    // beyond the last result
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(table, c.row, 15), CString(c.slope));
        EXPECT_EQ(Text(table, c.row, 16), CString(c.slope));
    }
    EXPECT_EQ(Text(table, 0, 27), CString(L"4.5")); // 3 of subgrade, 1.5 of slope
    EXPECT_EQ(Text(table, 4, 27), CString());
}

TEST_F(SubgradeGenTest, FollowingBermsMakeOneAndDitchesFillTheirColumns) {
    HDM::CHdrUnit first = SubgradeGenUnit(HDM::CSlpData::kBerm, 2, 0);
    first.m_slpData.m_dValue14 = 2;
    first.m_slpData.m_dValue15 = 4;
    HDM::CHdrUnit second = SubgradeGenUnit(HDM::CSlpData::kBerm, 1, 0);
    second.m_slpData.m_dValue14 = 1;
    second.m_slpData.m_dValue15 = 2;
    HDM::CHdrUnit ditch = SubgradeGenUnit(HDM::CSlpData::kTrapDitch, 1, -1);
    ditch.m_slpData.m_dValue6 = 0.4;
    ditch.m_slpData.m_dValue7 = 0.6;
    ditch.m_slpData.m_dValue8 = 1;
    ditch.m_slpData.m_dValue9 = 1.5;
    HDM::CHdrUnit down = SubgradeGenUnit(HDM::CSlpData::kDownSlope, 3, -2);
    down.m_slpData.m_dValue23 = 1.75;
    HDM::CHdrDataArray results;
    results.Add(SubgradeGenResult(400, {ditch, first, second, down}));
    ASSERT_TRUE(HDM::WriteHdrFile(std::wstring(roadtest::kProject) + L"\\R2.hdr", results));
    CDrawSubgradeTable table(L"R1");
    Prepare(table, {400});
    table.m_strSlopeFile = L".\\R2.hdr";
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(Text(table, 0, 17), CString(L"3"));
    EXPECT_EQ(Text(table, 0, 19), CString(L"30")); // 3 / (0.08 + 0.02)
    // The ditch (inner height 0.4, bottom 0.6, outer height 1, inner wall
    // 1:1.5): 底宽 0.6, 沟深 0.4, 内坡 1.5; no grade in percent.
    EXPECT_EQ(Text(table, 0, 21), CString());
    EXPECT_EQ(Text(table, 0, 22), CString());
    EXPECT_EQ(Text(table, 0, 23), CString(L"梯形边沟"));
    EXPECT_EQ(Text(table, 0, 24), CString(L"0.6"));
    EXPECT_EQ(Text(table, 0, 25), CString(L"0.4"));
    EXPECT_EQ(Text(table, 0, 26), CString(L"1.5"));
    EXPECT_EQ(Text(table, 0, 15), CString(L"-1.75"));
}

TEST_F(SubgradeGenTest, SuperelevationRemarksGoOnTheFirstControlRowAndTheRowAfter) {
    WriteProjectFile(L"R1.cg", L"VORL40&超高\r\nJD1 0\r\n300 -2 = -2\r\n700 -2 = -2\r\n");
    struct Case {
        const char* what;
        std::initializer_list<double> stakes;
        int rangeRow, rotationRow; // -1: none
    } const cases[] = {
        {"the control stake is a row", {300, 400, 700}, 0, 1},
        {"between rows 0 and 1: the rotation on row 2", {250, 400, 700}, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawSubgradeTable table(L"R1");
        Prepare(table, c.stakes);
        table.m_strSuperFile = L".\\R1.cg";
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
        ASSERT_EQ(table.m_arrSuper.GetSize(), 1);
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            CString expected;
            if (row == c.rangeRow) expected = L"超高段:300~700";
            if (row == c.rotationRow) expected = L"超高绕路基中线旋转";
            EXPECT_EQ(Text(table, row, 29), expected);
        }
    }
}

} // namespace
