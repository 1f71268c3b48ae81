// Loading a drawing job: the steep steps of a design file, the grade point
// table, the lowest point of a sag curve under either formula, missing data, the stakes of the
// sheets and the drawing factors.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "roadcore/frame/startup.h"

#include "testkit/drawing.h"
#include "testkit/tracelines.h"

#include <cmath>
#include <vector>

namespace {

using gradeworks::CZdmDraw;
using gradeworks::SQXSjBg;

class LoadingTest : public gradetest::GradeTest {
protected:
    // The installed band table, two bands; the layer standard and the
    // system settings file.
    void InstallBandTable() {
        UseLayerStandardAndUserSettings();
        suitetest::WriteText(L"T:\\Road\\sys\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n");
        suitetest::WriteText(gradeworks::InstalledBandTablePath().GetString(),
                             L"150 3 0 1 1 0 5 1 12 0\r\n6 10 3 桩号 桩号 1\r\n2 10 3 地面高程 地面高程 1\r\n");
    }
    // 1:1000 and 1:100, the adaptive ruler, ground from 500000 to 500200.
    static void GroundOnly(CZdmDraw& job) {
        job.m_Set.m_nHScale = 1000;
        job.m_Set.m_nVScale = 100;
        job.m_Set.m_nRulerStyle = 1;
        job.m_arrGroundFiles.Add(L"T:\\Prj\\R1.bgz");
        job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(500000, 10));
        job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(500200, 14));
    }
    CZdmDraw m_job;
};

TEST_F(LoadingTest, AStepIsListedOnceAndKeepsItsRows) {
    m_job.m_DesignFile.gradePoints.Add(ZDM::CBgsData(500000, 10, 0));
    m_job.m_DesignFile.gradePoints.Add(ZDM::CBgsData(500100, 12, 0));
    m_job.m_DesignFile.gradePoints.Add(ZDM::CBgsData(500100.00005, 13, 0));
    m_job.m_DesignFile.gradePoints.Add(ZDM::CBgsData(500300, 11, 0));
    std::vector<SQXSjBg> table;
    ASSERT_TRUE(m_job.BuildGradePointTable(m_job.m_DesignFile, table));
    ASSERT_EQ(table.size(), 4u);
    const std::wstring printed = suitetest::CommandLineText();
    const size_t at = printed.find(L"设计标高文件中(");
    ASSERT_NE(at, std::wstring::npos) << printed;
    const std::wstring listed = printed.substr(at, printed.find(L")", at) - at);
    EXPECT_EQ(listed.find(L','), std::wstring::npos) << listed;
    EXPECT_EQ(table[0].bHasPrev, 0);
    EXPECT_EQ(table[3].bHasNext, 0);
    EXPECT_EQ(table[1].nIndex, 1);
    EXPECT_DOUBLE_EQ(table[1].dPrevStake, 500000);
    EXPECT_DOUBLE_EQ(table[1].dNextElev, 13);
}

// The vertical curve formula for one case.
class FormulaScope {
public:
    explicit FormulaScope(int formula) : m_kept(g_nVerticalCurveFormula) { g_nVerticalCurveFormula = formula; }
    ~FormulaScope() { g_nVerticalCurveFormula = m_kept; }
    FormulaScope(const FormulaScope&) = delete;
    FormulaScope& operator=(const FormulaScope&) = delete;

private:
    int m_kept;
};

SQXSjBg GradeRow(double stake, double elevation, double radius) {
    SQXSjBg row;
    row.dStake = stake;
    row.dElev = elevation;
    row.dRadius = radius;
    return row;
}

// The example line's sag: K0+000 20.000, K0+140 16.500 R 1200, K0+330
// 29.000. On the parabola y = x²/2R from the curve's start (T = R·|Δg|/2
// before the VPI) the grade g1 + x/R is level at x = R·|g1|.
constexpr double kSagG1 = -3.5 / 140;
constexpr double kSagG2 = 12.5 / 190;
constexpr double kSagR = 1200;
constexpr double kSagStart = 140 - kSagR * (kSagG2 - kSagG1) / 2;
constexpr double kSagLowX = kSagR * -kSagG1;
constexpr double kSagLowStake = kSagStart + kSagLowX;
constexpr double kSagLowElev = 16.5 - kSagG1 * (140 - kSagStart) + kSagG1 * kSagLowX + kSagLowX * kSagLowX / (2 * kSagR);

TEST(SagLowestPoint, OnTheParabolaOrTheCircleAsTheFormulaSaysACrestNone) {
    const double x1 = 500200;
    const double y1 = 50;
    const double g = 0.04;
    const double r = 3000;
    const struct {
        const char* what;
        int formula;
        SQXSjBg p0, p1, p2;
        double stake, elevation;
    } rows[] = {
        // A symmetric sag: the lowest point on its axis, E above the VPI;
        // the parabola's E = R(2g)²/8, the circle's R/cos(atan g) − R.
        {"symmetric parabola", 1, GradeRow(x1 - 200, y1 + 200 * g, 0), GradeRow(x1, y1, r),
         GradeRow(x1 + 200, y1 + 200 * g, 0), x1, y1 + r * g * g / 2},
        {"symmetric circle", 0, GradeRow(x1 - 200, y1 + 200 * g, 0), GradeRow(x1, y1, r),
         GradeRow(x1 + 200, y1 + 200 * g, 0), x1, y1 + r / std::cos(std::atan(g)) - r},
        {"the example's sag", 1, GradeRow(0, 20, 0), GradeRow(140, 16.5, kSagR), GradeRow(330, 29, 0),
         kSagLowStake, kSagLowElev},
    };
    for (const auto& row : rows) {
        const FormulaScope formula(row.formula);
        double stake = 0;
        double elevation = 0;
        ASSERT_TRUE(CZdmDraw::SagLowestPoint(row.p0, row.p1, row.p2, stake, elevation)) << row.what;
        EXPECT_NEAR(stake, row.stake, 1e-6) << row.what;
        EXPECT_NEAR(elevation, row.elevation, 1e-6) << row.what;
        EXPECT_FALSE(CZdmDraw::SagLowestPoint(GradeRow(x1 - 200, y1 - 8, 0), GradeRow(x1, y1, r),
                                              GradeRow(x1 + 200, y1 - 8, 0), stake, elevation))
            << row.what << ": a crest";
    }
}

TEST_F(LoadingTest, TheExampleLinesCurvesAndLowestPointAreTheParabolas) {
    const FormulaScope formula(1);
    m_job.m_strDesignPath = L"T:\\Prj\\R1.bgs";
    for (const ZDM::CBgsData& point : {ZDM::CBgsData(0, 20, 0), ZDM::CBgsData(140, 16.5, kSagR),
                                       ZDM::CBgsData(330, 29, kSagR), ZDM::CBgsData(428.005, 27, 0)})
        m_job.m_DesignFile.gradePoints.Add(point);
    ASSERT_TRUE(m_job.BuildGradePointTable(m_job.m_DesignFile, m_job.m_arrGradePoints));
    ASSERT_EQ(m_job.m_arrGradePoints.size(), 4u);
    // The curves' brackets at VPI ± T: the sag to K0+194.474, the crest from
    // K0+278.282.
    const double crestT = kSagR * (kSagG2 + 2 / 98.005) / 2;
    EXPECT_NEAR(m_job.m_arrGradePoints[1].dCurveStart, kSagStart, 1e-6);
    EXPECT_NEAR(m_job.m_arrGradePoints[1].dCurveEnd, 280 - kSagStart, 1e-6);
    EXPECT_NEAR(m_job.m_arrGradePoints[1].dCurveEnd, 194.474, 0.0005);
    EXPECT_NEAR(m_job.m_arrGradePoints[2].dCurveStart, 330 - crestT, 1e-6);
    EXPECT_NEAR(m_job.m_arrGradePoints[2].dCurveStart, 278.282, 0.0005);
    EXPECT_NEAR(m_job.m_arrGradePoints[2].dCurveEnd, 330 + crestT, 1e-6);
    // "最低点" at K0+115.526, 17.487.
    m_job.FindLowestPoint();
    EXPECT_NEAR(m_job.m_dLowestStake, kSagLowStake, 1e-6);
    EXPECT_NEAR(m_job.m_dLowestElev, kSagLowElev, 1e-6);
    EXPECT_NEAR(m_job.m_dLowestStake, 115.526, 0.0005);
    EXPECT_NEAR(m_job.m_dLowestElev, 17.487, 0.0005);
}

TEST_F(LoadingTest, OneGroundPointAndNoDesignIsNoData) {
    suitetest::TraceLines trace;
    m_job.m_arrGroundFiles.Add(L"T:\\Prj\\R1.bgz");
    m_job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(500000, 10));
    EXPECT_FALSE(m_job.LoadData({500000, 500100}));
    EXPECT_TRUE(trace.Has(L"自然标高文件,设计标高文件同时不存在"));
    EXPECT_TRUE(m_job.m_strGroundPath.IsEmpty());
}

TEST_F(LoadingTest, StakesFactorsAndElevationsOfTheSheets) {
    InstallBandTable();
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    GroundOnly(m_job);
    m_job.m_arrStakeList = {ZDM::ZHInfo(500000, L"起点"), ZDM::ZHInfo(500050, L""), ZDM::ZHInfo(500100, L"分图"),
                            ZDM::ZHInfo(500200, L"终点")};
    ASSERT_TRUE(m_job.LoadData({500000, 500100, 500200}));
    // The listed stake on the break at 500100 is the break's column, once.
    EXPECT_EQ(m_job.m_arrStakes, (std::vector<double>{500000, 500050, 500100, 500200}));
    ASSERT_EQ(m_job.m_arrGroundPoints.size(), 4u);
    EXPECT_DOUBLE_EQ(m_job.m_arrGroundPoints[1].elevation, 11);
    EXPECT_DOUBLE_EQ(m_job.m_dScale, 1);
    EXPECT_DOUBLE_EQ(m_job.m_dHFactor, 1);
    EXPECT_DOUBLE_EQ(m_job.m_dVFactor, 10);
    EXPECT_DOUBLE_EQ(m_job.m_Table.m_dHeaderWidth, 150);
    EXPECT_EQ(m_job.m_arrBands.size(), 2u);
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 0); // the adaptive ruler is fixed per sheet
}

TEST_F(LoadingTest, SuperelevationNeedsASectionFileAndAnUnreadableSectionFileStops) {
    InstallBandTable();
    GroundOnly(m_job);
    m_job.m_strSuperFile = L"T:\\Prj\\missing.cg";
    EXPECT_TRUE(m_job.LoadData({500000, 500200}));
    EXPECT_FALSE(Shown(L"打开超高文件错误!"));

    CZdmDraw sections;
    GroundOnly(sections);
    sections.m_strSectionFile = L"T:\\Prj\\missing.hdm";
    Script(L"OK\n");
    EXPECT_FALSE(sections.LoadData({500000, 500200}));
    EXPECT_TRUE(Shown(L"打开标准断面文件T:\\Prj\\missing.hdm错误!"));
}

} // namespace
