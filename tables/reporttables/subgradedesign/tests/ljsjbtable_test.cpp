// The subgrade design table job: the profile texts of a crest curve, cut and
// fill, and the slope results at and between their stakes.
#include "reporttest.h"

#include "reporttables/subgradedesign/ljsjbtable.h"

#include "roadcore/frame/numlists.h"

#include "roadstore/hdrfile.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

namespace {

// A crest at 500 (101.000, +2 % then −2 %, R 5000: T 100, E 1) over level
// ground at 99.000.
constexpr const wchar_t* kLjsjbDesign = L"0 91\r\n500 101 5000\r\n1000 91\r\n";
constexpr const wchar_t* kLjsjbGround = L"0 99\r\n1000 99\r\n";
constexpr const wchar_t* kLjsjbSections = L"VORL90&K1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                          L"1 3 -2 0 0 0 0 0\r\nK1000\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                          L"Right\r\n1 3 -2 0 0 0 0 0\r\n";

// A result with one unit a side of the kind whose first segment is (run, rise).
HDM::CHdrData LjsjbResult(double stake, int units, double run, double rise) {
    HDM::CHdrData result;
    result.m_nVersion = 900;
    result.m_dStake = stake;
    for (int i = 0; i < units; ++i) {
        HDM::CHdrUnit unit;
        unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
        unit.m_outline.Add(HDM::CDist_High(run, rise));
        result.m_leftUnits.Add(unit);
        result.m_rightUnits.Add(unit);
    }
    return result;
}

class LjsjbTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", kLjsjbDesign);
        suitetest::WriteText(L"T:\\Prj\\K1.bgz", kLjsjbGround);
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", kLjsjbSections);
        HDM::CHdrDataArray results;
        results.Add(LjsjbResult(400, 1, 1.5, 1));  // slope 1.5
        results.Add(LjsjbResult(600, 2, 2.0, -1)); // two units: not compatible with 400's
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K1.hdr", results));
    }
    // The job on the fixture's files at the stakes.
    bool Compute(std::initializer_list<double> stakes, double thickness = 0.46) {
        m_job.m_strStakeCode = L"K1";
        m_job.m_strDesignFile = L"T:\\Prj\\K1.bgs";
        m_job.m_strGroundFile = L"T:\\Prj\\K1.bgz";
        m_job.m_strSectionFile = m_sectionFile;
        m_job.m_strSuperFile = m_superFile;
        m_job.m_strSlopeFile = m_slopeFile;
        m_job.m_dThickness = thickness;
        m_job.m_nPrecision = 3;
        m_job.m_dFirstStake = 0;
        m_job.m_dLastStake = 1000;
        for (double stake : stakes)
            m_job.m_dialogStakes.Add(stake);
        m_job.m_brokenChain.SetStakeCode(L"K1");
        return m_job.LoadData() && m_job.ComputeRows();
    }
    static CString Text(int row, int text) { return reporttables::SubgradeDesignTableRows()[row].m_text[text]; }
    static CString Num(double value) { return DL::ConvertDoubleToString(value, 3); }

    CLjsjbTable m_job;
    CString m_slopeFile = L"T:\\Prj\\K1.hdr";
    CString m_sectionFile = L"T:\\Prj\\K1.hdm";
    CString m_superFile;
};

TEST_F(LjsjbTableTest, CrestCurveGivesGradeCorrectionDesignAndFill) {
    ASSERT_TRUE(Compute({500, 450, 400}));
    ASSERT_EQ(reporttables::SubgradeDesignTableRows().GetSize(), 3);
    struct Case {
        int row;
        double grade, correction, design;
    } const cases[] = {{0, 101, 1, 100}, {1, 100, 0.25, 99.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Text(c.row, 1), Num(99));
        EXPECT_EQ(Text(c.row, 2), Num(c.grade));
        EXPECT_EQ(Text(c.row, 3), L"");
        EXPECT_EQ(Text(c.row, 4), Num(c.correction));
        EXPECT_EQ(Text(c.row, 5), Num(c.design));
    }
    EXPECT_EQ(Text(0, 6), Num(0.54));
    EXPECT_EQ(Text(0, 7), L"");
    // At the curve's start there is no correction, and the top lies under the ground.
    EXPECT_EQ(Text(2, 3), L"");
    EXPECT_EQ(Text(2, 4), L"");
    EXPECT_EQ(Text(2, 6), L"");
    EXPECT_EQ(Text(2, 7), Num(0.46));
    EXPECT_EQ(Text(0, 8), Num(3));
    EXPECT_EQ(Text(0, 9), Num(3));
}

TEST_F(LjsjbTableTest, TopAtTheGroundIsNeitherFillNorCut) {
    ASSERT_TRUE(Compute({400}, 0));
    for (int text : {6, 7, 13, 14})
        EXPECT_EQ(Text(0, text), L"") << text;
}

TEST_F(LjsjbTableTest, SlopeResultsAtBetweenAndJustBeyondTheirStakes) {
    ASSERT_TRUE(Compute({400, 450, 550, 600.0005, 600.01, 399.9995}));
    struct Case {
        int row;
        double slope; // 0: none
    } const cases[] = {
        {0, 1.5}, // on the first result
        {1, 1.5}, // units differ in count: the nearer result's (400)
        {2, -2},  // the nearer is 600's
        {3, -2},  // 0.0005 beyond the last result takes it
        {4, 0},   // beyond it: no slope texts
        {5, 1.5}, // within 0.001 before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const CString expected = c.slope == 0 ? CString() : Num(c.slope);
        EXPECT_EQ(Text(c.row, 15), expected);
        EXPECT_EQ(Text(c.row, 16), expected);
    }
    EXPECT_EQ(Text(4, 27), L"");
    EXPECT_EQ(Text(0, 27), Num(1.5 + 3));
}

TEST_F(LjsjbTableTest, MissingSlopeResultsFailTheLoad) {
    m_slopeFile = L"T:\\Prj\\K2.hdr";
    Script(L"ok\n"); // the message box naming the file
    EXPECT_FALSE(Compute({500}));
    EXPECT_NE(CommandLine().find(L"打开放坡结果文件错误!"), std::wstring::npos);
}

// Sections with a lane of 3 m at −2 % on the left and, on the right, a lane
// of 4 m at −3 % behind a level green belt of 2 m when asked.
CString LjsjbSections(bool greenBelt) {
    const CString right = greenBelt ? L"3 2 0 0 0 0 0 0\r\n1 4 -3 0 0 0 0 0\r\n" : L"1 4 -3 0 0 0 0 0\r\n";
    CString text = L"VORL90&K1\r\n";
    for (const wchar_t* stake : {L"K0", L"K1000"})
        text += CString(stake) + L"\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n" + right;
    return text;
}

TEST_F(LjsjbTableTest, EdgeHeightsFollowTheDesignLinePosition) {
    struct Case {
        int position;
        bool greenBelt;
        double left, centre, right;
    } const cases[] = {
        {0, false, -0.06, 0, -0.12},   // about the centre line
        {1, false, 0, 0.06, -0.06},    // no record covers the stake: the left edge (11)
        {2, true, -0.06, 0, -0.12},    // about the median edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        m_sectionFile.Format(L"T:\\Prj\\K1_%d.hdm", c.position);
        suitetest::WriteText(m_sectionFile.GetString(), LjsjbSections(c.greenBelt).GetString());
        m_job.m_dialogStakes.RemoveAll();
        m_job.m_nDesignLinePos = c.position;
        ASSERT_TRUE(Compute({500}));
        EXPECT_EQ(Text(0, 8), Num(3));
        EXPECT_EQ(Text(0, 9), Num(c.greenBelt ? 6 : 4));
        EXPECT_EQ(Text(0, 10), Num(c.left));
        EXPECT_EQ(Text(0, 11), Num(c.centre));
        EXPECT_EQ(Text(0, 12), Num(c.right));
        EXPECT_EQ(Text(0, 13), Num(0.54 + c.centre));
    }
}

TEST_F(LjsjbTableTest, RightEdgeRotationAndTheRightEdgesHeights) {
    suitetest::WriteText(L"T:\\Prj\\K1e.hdm", LjsjbSections(false).GetString());
    suitetest::WriteText(L"T:\\Prj\\K1.cg", L"VORL40&超高\r\nJD1 2\r\n300 -2 = -3\r\n700 -2 = -3\r\n");
    m_sectionFile = L"T:\\Prj\\K1e.hdm";
    m_superFile = L"T:\\Prj\\K1.cg";
    m_job.m_nDesignLinePos = 1;
    ASSERT_TRUE(Compute({500}));
    EXPECT_EQ(Text(0, 10), Num(0.06));
    EXPECT_EQ(Text(0, 11), Num(0.12));
    EXPECT_EQ(Text(0, 12), Num(0));
}

// Rotation about a roadbed edge: each superelevation record's remark names
// its own edge; a record whose first stake is not listed gets no range text,
// but the row after its place still gets the rotation.
TEST_F(LjsjbTableTest, EdgeRotationRemarksNameTheRecordsEdge) {
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=1\r\n");
    struct Case {
        int axis;
        std::initializer_list<double> stakes;
        const wchar_t* rotation;
        bool listed;
    } const cases[] = {
        {1, {300, 400, 700}, L"超高绕路基左边线旋转", true},
        {2, {300, 400, 700}, L"超高绕路基右边线旋转", true},
        {2, {299, 400, 700}, L"超高绕路基右边线旋转", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        CString cg;
        cg.Format(L"VORL40&超高\r\nJD1 %d\r\n300 -2 = -2\r\n700 -2 = -2\r\n", c.axis);
        suitetest::WriteText(L"T:\\Prj\\K1.cg", cg.GetString());
        m_superFile = L"T:\\Prj\\K1.cg";
        m_job.m_dialogStakes.RemoveAll();
        ASSERT_TRUE(Compute(c.stakes));
        const int rotationRow = c.listed ? 1 : 2; // 300 is row 0, or would be row 1
        EXPECT_EQ(Text(rotationRow, 29), c.rotation);
        if (c.listed) {
            EXPECT_EQ(Text(0, 29), L"超高段:" + Text(0, 0) + L"~" + Text(2, 0));
        } else {
            EXPECT_EQ(Text(0, 29), L"");
            EXPECT_EQ(Text(1, 29), L"");
        }
    }
}

TEST_F(LjsjbTableTest, EscAtAStakeEndsTheRunWithNoOutput) {
    Script(L"<break:1>\n"); // the second stake's poll
    m_job.m_strStakeCode = L"K1";
    ASSERT_FALSE(Compute({500, 450, 400}));
    EXPECT_EQ(Text(0, 5), Num(100));
    EXPECT_EQ(Text(1, 5), L"");
    EXPECT_EQ(Text(2, 5), L"");
}

} // namespace
