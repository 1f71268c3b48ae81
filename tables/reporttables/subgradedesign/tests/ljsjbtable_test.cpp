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
        m_job.m_strSectionFile = L"T:\\Prj\\K1.hdm";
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

} // namespace
