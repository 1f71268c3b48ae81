// The vertical curve table: the rows of a crest, a sag, a point without a
// curve, the two end rows, another road's code and stakes that do not
// increase; the default and the settings' layouts at two scales; the
// header's title lines, the cells of a second page and the frame.
#include "gradetest.h"
#include "notetexts.h"

#include "gradeworks/profilenotes/vcurvetable.h"
#include "gradeworks/profilenotes/vcurvetabledlg.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/startup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using VCurveFields = std::vector<std::wstring>;

constexpr double kSqxCornerX = 500000;
constexpr double kSqxCornerY = 3000000;

class VCurveRowsTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        m_formula = g_nVerticalCurveFormula;
        g_nVerticalCurveFormula = 1;
        // Stake labels with their road's code before them.
        suitetest::WriteText(std::wstring(gradetest::kProject) + L"\\kvvrcfg.ini",
                             L"[桩号标注设置]\r\n基本参数=1000 50 1 0 1 0 1 1 K 1 0 0 0 0 1 3\r\n");
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetDimPrec(3));
    }
    void TearDown() override {
        g_nVerticalCurveFormula = m_formula;
        GradeTest::TearDown();
    }
    static std::vector<VCurveFields> Rows(std::initializer_list<ZDM::CBgsData> points, CBrokenChain* chain = nullptr,
                                    const wchar_t* code = L"R1") {
        ZDM::CZdmSjgFile grades;
        for (const ZDM::CBgsData& point : points)
            grades.gradePoints.Add(point);
        CStringArray rows;
        EXPECT_EQ(BuildVCurveTableRows(grades, rows, chain, code), 1);
        std::vector<VCurveFields> split;
        for (int i = 0; i < rows.GetSize(); ++i) {
            CStringArray items;
            SplitCommaList(rows[i], items);
            VCurveFields fields;
            for (int k = 0; k < items.GetSize(); ++k) fields.emplace_back(items[k].GetString());
            split.push_back(fields);
        }
        return split;
    }

private:
    int m_formula = 1;
};

TEST_F(VCurveRowsTest, ACrestAndASagShowTheirElementsInTheirOwnColumns) {
    // 2 % up, 1 % down, R 10000: a crest; then 1 % down, 2 % up: a sag.
    const std::vector<VCurveFields> rows =
        Rows({{1000, 100, 0}, {1200, 104, 10000}, {1400, 102, 8000}, {1600, 106, 0}});
    ASSERT_EQ(rows.size(), 4u);
    // Every stake with its road's code and its kilometre.
    EXPECT_EQ(rows[0], (VCurveFields{L"0", L"起点R1 K1+000", L"100.000"}));
    // T = 150.
    const VCurveFields crest{L"1",
                       L"R1 K1+200",
                       L"104.000",
                       L"2.000",
                       L"200.000",
                       L"3.000",
                       L"10000.000",
                       L"空格",
                       L"150.000",
                       L"300.000",
                       L"1.125",
                       L"R1 K1+050",
                       L"R1 K1+350",
                       L"50.000"};
    EXPECT_EQ(rows[1], crest);
    // The sag: ω -3 %, |R| concave, T 120, L 240, E 0.9 without sign.
    ASSERT_EQ(rows[2].size(), 14u);
    EXPECT_EQ(rows[2][5], L"-3.000");
    EXPECT_EQ(rows[2][6], L"空格");
    EXPECT_EQ(rows[2][7], L"8000.000");
    EXPECT_EQ(rows[2][8], L"120.000");
    EXPECT_EQ(rows[2][9], L"240.000");
    EXPECT_EQ(rows[2][10], L"0.900");
    // The end row: grade, grade length, eight blanks, the straight length.
    VCurveFields end{L"3", L"终点R1 K1+600", L"106.000", L"2.000", L"200.000"};
    for (int k = 0; k < 8; ++k) end.push_back(L"空格");
    end.push_back(L"80.000");
    EXPECT_EQ(rows[3], end);
}

// A main road's line: K0+000 20.000, K0+140 16.500 R 1200, K0+330 29.000
// R 1200, K0+428.005 27.000. Each parabola: T = R·|Δg|/2 along the stakes,
// L = 2T, E = T²/2R, from VPI − T to VPI + T; the straights what is left.
TEST_F(VCurveRowsTest, TheExampleLinesCurvesRunFromVpiLessTToVpiPlusT) {
    const std::vector<VCurveFields> rows =
        Rows({{0, 20, 0}, {140, 16.5, 1200}, {330, 29, 1200}, {428.005, 27, 0}});
    ASSERT_EQ(rows.size(), 4u);
    const double g1 = -3.5 / 140, g2 = 12.5 / 190, g3 = -2 / 98.005;
    const double sagT = 1200 * (g2 - g1) / 2, crestT = 1200 * (g2 - g3) / 2;
    auto number = [](double value) {
        CString text;
        text.Format(L"%.3f", value);
        return std::wstring(text.GetString());
    };
    const struct {
        const char* what;
        int row;
        double t, straight;
        const wchar_t *from, *to; // VPI − T and VPI + T
    } curves[] = {
        {"sag", 1, sagT, 140 - sagT, L"R1 K0+085.526", L"R1 K0+194.474"},
        {"crest", 2, crestT, 190 - sagT - crestT, L"R1 K0+278.282", L"R1 K0+381.718"},
    };
    for (const auto& c : curves) {
        ASSERT_EQ(rows[c.row].size(), 14u) << c.what;
        const VCurveFields elements(rows[c.row].begin() + 8, rows[c.row].end());
        EXPECT_EQ(elements, (VCurveFields{number(c.t), number(2 * c.t), number(c.t * c.t / 2400), c.from, c.to,
                                          number(c.straight)}))
            << c.what;
    }
    EXPECT_EQ(rows[1][12], L"R1 K0+194.474");
    EXPECT_EQ(rows[2][11], L"R1 K0+278.282");
    EXPECT_EQ(rows[3][13], number(98.005 - crestT));
}

TEST_F(VCurveRowsTest, APointWithoutCurveShowsZerosAndItsOwnStake) {
    const std::vector<VCurveFields> rows = Rows({{1000, 100, 0}, {1200, 104, 0.0005}, {1400, 102, 0}});
    ASSERT_EQ(rows.size(), 3u);
    const VCurveFields middle{L"1",         L"R1 K1+200", L"104.000", L"2.000",      L"200.000",
                              L"3.000",     L"空格",      L"0.000",   L"0.000",      L"0.000",
                              L"0.000",     L"R1 K1+200", L"R1 K1+200", L"200.000"};
    EXPECT_EQ(rows[1], middle);
}

TEST_F(VCurveRowsTest, TwoPointsGiveAStartRowAndAnEndRowOfTheGradeLength) {
    const std::vector<VCurveFields> rows = Rows({{1000, 100, 0}, {1120, 98, 0}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 3u);
    ASSERT_EQ(rows[1].size(), 14u);
    EXPECT_EQ(rows[1][3], L"-1.667");
    EXPECT_EQ(rows[1][4], L"120.000");
    EXPECT_EQ(rows[1][13], L"120.000");
    EXPECT_EQ(Rows({{1000, 100, 0}}).size(), 1u);
}

TEST_F(VCurveRowsTest, StakeTextsCarryTheFilesRoadAndItsChains) {
    MakeRoads({L"R1", L"主路", L"R2", L"辅路"});
    // A long chain of 20 m at 1100.
    CBrokenChain chain;
    chain.AddOneBC(1100, 1080);
    const std::vector<VCurveFields> rows = Rows({{1000, 100, 0}, {1200, 104, 0}}, &chain, L"R2");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], L"终点R2 K1+180");
    EXPECT_NE(rows[1][1].find(L"R2"), std::wstring::npos);
    // Grade lengths are differences of continuous stakes.
    EXPECT_EQ(rows[1][4], L"200.000");
    // Without a code given: the main road's.
    const std::vector<VCurveFields> main = Rows({{1000, 100, 0}, {1200, 104, 0}}, nullptr, nullptr);
    EXPECT_EQ(main[1][1], L"终点R1 K1+200");
}

TEST_F(VCurveRowsTest, StakesThatDoNotIncreaseLeaveBlanksAndNameThePoint) {
    const std::vector<VCurveFields> rows = Rows({{1000, 100, 0}, {1200, 104, 3000}, {1200, 105, 0}, {1400, 102, 0}});
    ASSERT_EQ(rows.size(), 4u);
    // The point before the repeated stake: no grade after it.
    ASSERT_EQ(rows[1].size(), 14u);
    EXPECT_EQ(rows[1][3], L"2.000");
    for (int k = 5; k <= 12; ++k) EXPECT_EQ(rows[1][k], L"空格") << k;
    // The repeated stake: index, stake and elevation, blanks where nothing computes.
    ASSERT_EQ(rows[2].size(), 14u);
    EXPECT_EQ((VCurveFields{rows[2][0], rows[2][1], rows[2][2]}), (VCurveFields{L"2", L"R1 K1+200", L"105.000"}));
    for (int k = 3; k <= 13; ++k) EXPECT_EQ(rows[2][k], L"空格") << k;
    const std::wstring printed = Printed();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), L'\n'), 2) << printed;
    EXPECT_NE(printed.find(L"变坡点 1"), std::wstring::npos);
    EXPECT_NE(printed.find(L"变坡点 2"), std::wstring::npos);
}

class SqxTableTest : public gradetest::GradeTest {
protected:
    void Settings(const std::wstring& section) {
        suitetest::WriteText(std::wstring(gradetest::kProject) + L"\\kvvrcfg.ini", L"[其他]\r\nA=1\r\n" + section);
    }
    static void Scale(int scale) {
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
    }
    static std::wstring DefaultSection(int widths) {
        std::wstring list;
        const double d = 350.0 / 16;
        for (int k = 0; k < widths; ++k) {
            if (k > 0) list += L",";
            list += std::to_wstring(k == 0 ? 0.5 * d : (k == 14 ? 2.5 * d : d));
        }
        return L"[竖曲线表]\r\n表宽度=350\r\n表高度=230\r\n"
               L"表头标题=桩  号,变坡点桩号,高程 （米）,纵坡 （%）,坡长 （米）,坡差（%）,半径（凸）,半径（凹）,"
               L"T,L,E,起点,终点,直线 段长 （米）,备注\r\n每列宽度=" +
               list + L"\r\n";
    }
    using TextAt = notetest::TextAt;
    std::vector<TextAt> Texts() { return notetest::Texts(Db()); }
};

TEST_F(SqxTableTest, LayoutsFromTheDefaultsAndTheSettingsAtTwoScales) {
    struct Row {
        const char* name;
        int scale;
        int widths; // of the settings' section; 0 none
        double width, height, header, row;
        int rows;
        double first, middle, last;
    } const rows[] = {
        {"defaults", 1000, 0, 350, 230, 20, 5, 42, 10.9375, 21.875, 54.6875},
        {"settings", 1000, 15, 350, 230, 25, 7.5, 27, 10.9375, 21.875, 54.6875},
        {"defaults at 1:2000", 2000, 0, 700, 460, 40, 10, 42, 21.875, 43.75, 109.375},
        {"settings of 14 widths", 1000, 14, 350, 230, 20, 5, 42, 10.9375, 21.875, 54.6875},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Settings(row.widths > 0 ? DefaultSection(row.widths) : L"");
        Scale(row.scale);
        const CSqxTable table;
        EXPECT_DOUBLE_EQ(table.GetTableWidth(), row.width);
        EXPECT_DOUBLE_EQ(table.GetTableHeight(), row.height);
        EXPECT_DOUBLE_EQ(table.GetHeaderHeight(), row.header);
        EXPECT_DOUBLE_EQ(table.GetRowHeight(), row.row);
        EXPECT_EQ(table.GetRowsPerPage(), row.rows);
        ASSERT_EQ(table.GetColumnCount(), 15);
        EXPECT_NEAR(table.GetColumnWidth(0), row.first, 1e-6);
        for (int k = 1; k <= 13; ++k) EXPECT_NEAR(table.GetColumnWidth(k), row.middle, 1e-6) << k;
        EXPECT_NEAR(table.GetColumnWidth(14), row.last, 1e-6);
        EXPECT_EQ(std::wstring(table.GetTitles()[13].GetString()), L"直线 段长 （米）");
    }
}

TEST_F(SqxTableTest, ColumnWidthSumsAndCellPointsStayInsideTheGrid) {
    Scale(1000);
    CSqxTable table;
    table.SetInsertPoint(AcGePoint3d(kSqxCornerX, kSqxCornerY, 0));
    double sum = 0;
    ASSERT_TRUE(table.SumColumnWidths(3, 0, sum));
    EXPECT_NEAR(sum, 10.9375 + 2 * 21.875, 1e-9);
    EXPECT_TRUE(table.SumColumnWidths(0, 15, sum));
    EXPECT_NEAR(sum, 350, 1e-9);
    EXPECT_FALSE(table.SumColumnWidths(-1, 2, sum));
    EXPECT_FALSE(table.SumColumnWidths(0, 16, sum));
    AcGePoint3d at;
    EXPECT_FALSE(table.GetCellPoint(15, 0, at));
    EXPECT_FALSE(table.GetCellPoint(0, 42, at));
    EXPECT_FALSE(table.GetCellPoint(-1, 0, at));
    ASSERT_TRUE(table.GetCellPoint(0, 41, at));
    EXPECT_NEAR(at.y, kSqxCornerY - 20 - 41.5 * 5, 1e-9);
}

TEST_F(SqxTableTest, TheGridHeaderAndTheCellsOfASecondPage) {
    Scale(1000);
    CSqxTable table;
    table.SetInsertPoint(AcGePoint3d(kSqxCornerX, kSqxCornerY, 0));
    CStringArray page;
    page.Add(L"40 ,K2+000,100.000,2.000,200.000,空格,空格");
    page.Add(L"41 ,K2+200,104.000,-1.000,200.000");
    table.SetRows(page);
    ASSERT_EQ(table.DrawTable(), 1);
    const std::vector<TextAt> texts = Texts();
    auto find = [&](const std::wstring& text) {
        std::vector<AcGePoint3d> points;
        for (const TextAt& t : texts)
            if (t.text == text) points.push_back(t.at);
        return points;
    };
    // "直线 段长 （米）" on three lines in column 13's header, a single-line
    // title at its cell's centre.
    double left13 = 0;
    ASSERT_TRUE(table.SumColumnWidths(0, 13, left13));
    std::vector<double> lines;
    for (const wchar_t* line : {L"直线", L"段长", L"（米）"})
        for (const AcGePoint3d& at : find(line))
            if (std::fabs(at.x - (kSqxCornerX + left13 + 21.875 / 2)) < 1e-9) lines.push_back(at.y);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0], lines[1]);
    EXPECT_GT(lines[1], lines[2]);
    EXPECT_NEAR(lines[1], kSqxCornerY - 10, 1e-9);
    EXPECT_EQ(find(L"桩").size(), 1u);
    EXPECT_EQ(find(L"号").size(), 1u);
    ASSERT_EQ(find(L"T").size(), 1u);
    EXPECT_NEAR(find(L"T")[0].y, kSqxCornerY - 15, 1e-9);
    ASSERT_EQ(find(L"竖曲线要素及曲线位置").size(), 1u);
    // The page's first row: its grade and grade length centred in the row;
    // the second row's on the line between the two.
    double left3 = 0;
    ASSERT_TRUE(table.SumColumnWidths(0, 3, left3));
    const std::vector<AcGePoint3d> grade = find(L"2.000");
    ASSERT_EQ(grade.size(), 1u);
    EXPECT_NEAR(grade[0].x, kSqxCornerX + left3 + 21.875 / 2, 1e-9);
    EXPECT_NEAR(grade[0].y, kSqxCornerY - 20 - 2.5, 1e-9);
    ASSERT_EQ(find(L"-1.000").size(), 1u);
    EXPECT_NEAR(find(L"-1.000")[0].y, kSqxCornerY - 20 - 5, 1e-9);
    ASSERT_EQ(find(L"K2+200").size(), 1u);
    EXPECT_NEAR(find(L"K2+200")[0].y, kSqxCornerY - 20 - 7.5, 1e-9);
    EXPECT_TRUE(find(L"空格").empty());
    // Every row of the page has its lines, however few rows it holds: 5 a
    // row, the borders, the group line and the header's bottom.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 16u + 42 * 5 + 4);
}

TEST_F(SqxTableTest, TheFrameOfAPageKeepsTheHostsPolylineWidth) {
    Scale(1000);
    ASSERT_EQ(KV::SetCADVar(L"PLINEWID", 0.0), RTNORM);
    CSqxTable table;
    const AcGePoint3d corner(kSqxCornerX, kSqxCornerY, 0);
    table.SetInsertPoint(corner);
    ASSERT_EQ(table.DrawVCurveTable(corner, 2, 3, L"K2+000~K4+000"), 1);
    double width = -1;
    ASSERT_EQ(KV::GetCADVar(L"PLINEWID", width), RTNORM);
    EXPECT_EQ(width, 0);
    std::vector<double> closedWidths;
    int open = 0;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        double w = 0;
        line.getConstantWidth(w);
        if (line.isClosed())
            closedWidths.push_back(w);
        else {
            EXPECT_EQ(w, 0.25);
            ++open;
        }
    });
    EXPECT_EQ(closedWidths, (std::vector<double>{0.7, 0.7}));
    EXPECT_EQ(open, 2);
    std::vector<std::wstring> texts;
    for (const TextAt& text : Texts()) texts.push_back(text.text);
    for (const wchar_t* text : {L"第 2 张", L"共 3 张", L"K2+000~K4+000", L"竖曲线数据表", L"图 号", L"工程名称"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
}

} // namespace

namespace {

namespace step = suitetest::step;

class VCurveTableDlgTest : public gradetest::GradeTest {};

TEST_F(VCurveTableDlgTest, OnlyAnExistingFileClosesTheDialog) {
    MakeRoads();
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 100 0\r\n100 101 0\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    CVCurveTableDlg dialog;
    Script(L"ok");
    // The main road's file is proposed; OK takes it at once.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.m_strPath.GetString()), L"T:\\Prj\\R1.bgs");
    EXPECT_EQ(std::wstring(dialog.m_strMainStake.GetString()), L"R1");
    EXPECT_FALSE(Shown(L"没有指定纵断设计标高文件。"));

    CVCurveTableDlg typed;
    Script(step::Lines({step::Set(CVCurveTableDlg::IDC_PATH, L""), L"ok", L"OK",
                        step::Set(CVCurveTableDlg::IDC_PATH, L"T:\\Prj\\无.bgs"), L"ok", L"OK",
                        step::Set(CVCurveTableDlg::IDC_PATH, L"T:\\Prj\\R1.bgs"), L"ok"}));
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_TRUE(Shown(L"没有指定纵断设计标高文件。"));
    EXPECT_TRUE(Shown(L"T:\\Prj\\无.bgs"));
    EXPECT_TRUE(Shown(L"不存在，请检查。"));
}

} // namespace
