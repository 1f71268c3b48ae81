// The subgrade design table job: the profile texts of a crest curve, cut and
// fill, and the slope results at and between their stakes.
#include "reporttest.h"

#include "reporttables/subgradedesign/ljsjbtable.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/numlists.h"

#include "roadstore/hdrfile.h"

#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// A crest at 500 (101.000, +2 % then −2 %, R 5000: T 100, E 1) over level
// ground at 99.000.
constexpr const wchar_t* kLjsjbDesign = L"0 91\r\n500 101 5000\r\n1000 91\r\n";
constexpr const wchar_t* kLjsjbGround = L"0 99\r\n1000 99\r\n";
constexpr const wchar_t* kLjsjbTableSections = L"VORL90&K1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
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
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", kLjsjbTableSections);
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
    // The fill is the design line's over the ground; the construction
    // height the top's, 0.46 under it.
    EXPECT_EQ(Text(0, 6), Num(1));
    EXPECT_EQ(Text(0, 7), L"");
    EXPECT_EQ(Text(0, 13), Num(0.54));
    // At the curve's start there is no correction, the design line on the
    // ground and the top under it.
    EXPECT_EQ(Text(2, 3), L"");
    EXPECT_EQ(Text(2, 4), L"");
    EXPECT_EQ(Text(2, 6), L"");
    EXPECT_EQ(Text(2, 7), L"");
    EXPECT_EQ(Text(2, 14), Num(0.46));
    EXPECT_EQ(Text(0, 8), Num(3));
    EXPECT_EQ(Text(0, 9), Num(3));
}

// A row is read alone: its stake has its kilometre, in the road's broken
// chain numbering (after continuous 450 the numbering goes on at 1440).
TEST_F(LjsjbTableTest, RowStakesKeepTheirKilometreInTheChainsNumbering) {
    CBrokenChain chain;
    chain.AddOneBC(450, 1440);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\K1.dl"));
    ASSERT_TRUE(Compute({400, 460, 500}));
    ASSERT_EQ(reporttables::SubgradeDesignTableRows().GetSize(), 3);
    EXPECT_EQ(Text(0, 0), L"K0+400");
    EXPECT_EQ(Text(1, 0), L"K1+450");
    EXPECT_EQ(Text(2, 0), L"K1+490");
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

// The sheets: a frame and template a page, the grade point and vertical
// curve bands beside the stake column.
struct LjsjbLineSeen {
    AcGePoint3d start, end;
};

class LjsjbSheetsTest : public LjsjbTableTest {
protected:
    // The job's rows at the stakes on the paper size, then its sheets from
    // the survey corner.
    // Each drawing of a test takes a corner of its own.
    void DrawAt(const std::vector<double>& stakes, int paper) {
        m_job.m_dialogStakes.RemoveAll();
        for (double stake : stakes)
            m_job.m_dialogStakes.Add(stake);
        ASSERT_TRUE(Compute({}));
        m_job.SetPaperSize(paper);
        NextCorner();
        ASSERT_TRUE(m_job.DrawSheets());
    }
    void NextCorner() {
        Script(std::to_wstring(500000 + 20000 * m_drawings++) + L",3000000\n");
    }
    int m_drawings = 0;
    // The templates' insertion points, in drawing order.
    std::vector<AcGePoint3d> Templates() {
        std::vector<AcGePoint3d> at;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.block.rfind(L"bl_ljsjb", 0) == 0) at.push_back(r.position);
        return at;
    }
    std::vector<LjsjbLineSeen> Lines() {
        std::vector<LjsjbLineSeen> seen;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& l) { seen.push_back({l.startPoint(), l.endPoint()}); });
        return seen;
    }
    // The data origin of the sheet whose template is at `p`.
    AcGePoint3d Origin(const AcGePoint3d& p) const {
        const double s = m_job.m_dScale;
        return p + AcGeVector3d(-369.0 / 2 * s, ((m_job.m_nRowsPerSheet * 8 + 40) / 2.0 - 40) * s, 0);
    }
    static bool Has(const std::vector<LjsjbLineSeen>& lines, const AcGePoint3d& a, const AcGePoint3d& b) {
        for (const LjsjbLineSeen& l : lines)
            if ((l.start.isEqualTo(a) && l.end.isEqualTo(b)) || (l.start.isEqualTo(b) && l.end.isEqualTo(a))) return true;
        return false;
    }
};

std::vector<double> LjsjbEvery10(int count) {
    std::vector<double> stakes;
    for (int i = 0; i < count; ++i)
        stakes.push_back(10.0 * i);
    return stakes;
}

TEST_F(LjsjbSheetsTest, A1HoldsFortyFiveRowsAndTheNextSheetsGradeLineRunsToAFullTable) {
    DrawAt(LjsjbEvery10(45), 1);
    EXPECT_EQ(Templates().size(), 1u);
    DrawAt(LjsjbEvery10(46), 1);
    std::vector<AcGePoint3d> templates = Templates();
    ASSERT_EQ(templates.size(), 3u);
    templates.erase(templates.begin());
    // The second sheet holds stake 450 only and no grade point: one line
    // over the whole band of 45 rows.
    const AcGePoint3d q = Origin(templates[1]);
    const double xc = q.x + 36 + 7.5;
    EXPECT_TRUE(Has(Lines(), AcGePoint3d(xc, q.y, 0), AcGePoint3d(xc, q.y - 45 * 8, 0)));
}

TEST_F(LjsjbSheetsTest, AGradePointNotListedIsNotDrawn) {
    struct Case {
        std::vector<double> stakes;
        bool drawn;
    } const cases[] = {{{400, 500, 600}, true}, {{400, 450, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        DrawAt(c.stakes, 3);
        const AcGePoint3d q = Origin(Templates().back());
        const double y = q.y - 1.5 * 8; // the second row's middle
        EXPECT_EQ(Has(Lines(), AcGePoint3d(q.x + 36, y, 0), AcGePoint3d(q.x + 51, y, 0)), c.drawn);
        const double xc = q.x + 36 + 7.5;
        // Without it, the band's line runs over the whole table.
        EXPECT_EQ(Has(Lines(), AcGePoint3d(xc, q.y, 0), AcGePoint3d(xc, q.y - 20 * 8, 0)), !c.drawn);
    }
}

TEST_F(LjsjbSheetsTest, VerticalCurvesStandInTheColumnOfTheirKSign) {
    struct Case {
        double k;
        double column; // left edge from the data origin
    } const cases[] = {{50, 51}, {0, 51}, {-50, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        m_job.m_dialogStakes.RemoveAll();
        for (double stake : {400.0, 500.0, 600.0})
            m_job.m_dialogStakes.Add(stake);
        ASSERT_TRUE(Compute({}));
        ASSERT_EQ(m_job.m_verticalCurves.GetSize(), 1);
        // The curve from row 0 to row 2 (the circular curve's own ends lie
        // a little inside them).
        m_job.m_verticalCurves[0].m_k = c.k;
        m_job.m_verticalCurves[0].m_startStake = 400;
        m_job.m_verticalCurves[0].m_endStake = 600;
        NextCorner();
        ASSERT_TRUE(m_job.DrawSheets());
        const AcGePoint3d q = Origin(Templates().back());
        const double x0 = q.x + c.column;
        const std::vector<LjsjbLineSeen> lines = Lines();
        EXPECT_TRUE(Has(lines, AcGePoint3d(x0, q.y - 4, 0), AcGePoint3d(x0 + 8, q.y - 4, 0)));
        EXPECT_TRUE(Has(lines, AcGePoint3d(x0, q.y - 20, 0), AcGePoint3d(x0 + 8, q.y - 20, 0)));
        bool labelled = false; // its text between the two lines
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            if (t.textStringConst() == std::wstring(L"R=5000 E=1 T=100") &&
                t.alignmentPoint().isEqualTo(AcGePoint3d(x0 + 4, q.y - 12, 0)))
                labelled = true;
        });
        EXPECT_TRUE(labelled);
    }
}

TEST_F(LjsjbSheetsTest, At2000EveryLengthDoubles) {
    SetScale(2000, 2.5);
    CLjsjbTable job; // reads the scale
    EXPECT_DOUBLE_EQ(job.m_dScale, 2);
    EXPECT_DOUBLE_EQ(job.m_dTextHeight, 5);
    m_job.m_dScale = job.m_dScale;
    m_job.m_dTextHeight = job.m_dTextHeight;
    DrawAt({400, 500, 600}, 3);
    const std::vector<reporttest::ReferenceSeen> refs = References();
    const AcGePoint3d q = Origin(Templates().at(0));
    const double y = q.y - 1.5 * 16;
    const std::vector<LjsjbLineSeen> lines = Lines();
    EXPECT_TRUE(Has(lines, AcGePoint3d(q.x + 72, y, 0), AcGePoint3d(q.x + 102, y, 0)));      // grade point
    for (const reporttest::ReferenceSeen& r : refs)
        if (r.block.rfind(L"bl_ljsjb", 0) == 0) {
            EXPECT_DOUBLE_EQ(r.scale.sx, 2);
        }
}

// Without an intersection point file the curves are the main road's centre
// line in the drawing, and the curvature band draws them.
TEST_F(LjsjbSheetsTest, WithoutAnIpFileTheCurvesComeFromTheDrawnCentreLine) {
    const HhQx::CurveArray units = DrawIpRoad(
        {L"-1 3000000 500000 0", L"1 3000000 500200 100000000 0 100 0 100000000", L"-2 3000173.20508076 500300"});
    m_job.m_strIpFile.Empty();
    DrawAt({100, 150, 200, 250, 300}, 3);
    EXPECT_EQ(m_job.m_curves.GetSize(), units.GetSize());
    EXPECT_FALSE(m_job.m_curveStakes.IsEmpty());
    // The band's polylines in its column (16 wide, 20 from the data origin).
    const AcGePoint3d q = Origin(Templates().back());
    const double tol = ge::pointTolAt(AcGeContext::gTol, q);
    int inBand = 0;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        AcDbExtents extents;
        if (line.getGeomExtents(extents) != Acad::eOk) return;
        inBand += extents.minPoint().x >= q.x + 20 - tol && extents.maxPoint().x <= q.x + 36 + tol &&
                  extents.maxPoint().y <= q.y + tol;
    });
    EXPECT_GT(inBand, 0);
}

// (ljsjb) opens the dialog; cancelled, it computes and draws nothing.
TEST_F(LjsjbSheetsTest, TheLispFunctionRunsTheDialog) {
    Script(L"cancel\n");
    Printed();
    EXPECT_EQ(Eval(L"(ljsjb)"), L"nil");
    EXPECT_EQ(Printed().find(L"此表格尚未提供"), std::wstring::npos);
    EXPECT_TRUE(References().empty());
}

TEST_F(LjsjbSheetsTest, AMissingTemplateDrawsNothing) {
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\Commres\\Block\\bl_ljsjb_a3.dwg"));
    for (double stake : {400.0, 500.0})
        m_job.m_dialogStakes.Add(stake);
    ASSERT_TRUE(Compute({}));
    EXPECT_FALSE(m_job.DrawSheets()); // no corner asked
    EXPECT_TRUE(References().empty());
    EXPECT_NE(CommandLine().find(L"bl_ljsjb_a3.dwg 不存在"), std::wstring::npos);
}

} // namespace
