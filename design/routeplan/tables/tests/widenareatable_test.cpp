// The widening area table: its grid and joint heading, the rows read from
// the road's widening file (text or workbook), the areas and their sum, and
// rows that give no area.
#include "routeplan/tables/table.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "roadstore/sheetarray.h"
#include "roadstore/stkcd.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
constexpr double kGridTol = 1e-9;

struct Line {
    AcGePoint3d from, to;
};

class WidenAreaTableTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        // A project of one road, R1, whose files are found by their title.
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        // The numbering steps back at the break: b950 lies after a1000.
        suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n1000 900\r\n");
        acedClearCommandLineText();
    }

    template <class T, class F> void ForEach(F f) { suitetest::ForEachEntity<T>(Db(), f); }

    std::vector<Line> Lines() {
        std::vector<Line> lines;
        ForEach<AcDbLine>([&](const AcDbLine& l) { lines.push_back({l.startPoint(), l.endPoint()}); });
        return lines;
    }

    // The texts drawn in data row r (from 1) and column c, by their centres.
    std::map<std::pair<int, int>, std::wstring> CellTexts(double rowH, double colW, double headH) {
        std::map<std::pair<int, int>, std::wstring> cells;
        ForEach<AcDbText>([&](const AcDbText& t) {
            const double below = kNorth - t.alignmentPoint().y - headH;
            if (below < 0) return;
            const int row = static_cast<int>(std::floor(below / rowH)) + 1;
            const int col = static_cast<int>(std::floor((t.alignmentPoint().x - kEast) / colW));
            (cells[{row, col}]) = t.textStringConst();
        });
        return cells;
    }

    static bool HasLine(const std::vector<Line>& lines, AcGePoint3d a, AcGePoint3d b) {
        AcGeTol tol;
        tol.setEqualPoint(kGridTol);
        for (const Line& l : lines)
            if ((l.from.isEqualTo(a, tol) && l.to.isEqualTo(b, tol)) ||
                (l.from.isEqualTo(b, tol) && l.to.isEqualTo(a, tol)))
                return true;
        return false;
    }
};

TEST_F(WidenAreaTableTest, GridHasAJointHeadingOverThePointColumns) {
    suitetest::WriteText(L"T:\\P\\R1.jk", L"VORL40&R1\r\nJD1 100 200 1 50 10 10\r\nJD2 300 200 1 50 10 10\r\n"
                                          L"JD3 500 200 1 50 10 10\r\n");
    CTable table(AcGePoint3d(kEast, kNorth, 0));
    ASSERT_EQ(table.DrawWidenAreaTable(L"T:\\P\\R1.jk"), RTNORM);
    ASSERT_EQ(table.m_arrRowHeight.GetSize(), 5);
    const double heights[] = {14, 7, 7, 7, 7};
    for (int r = 0; r < 5; ++r)
        EXPECT_DOUBLE_EQ(table.m_arrRowHeight[r], heights[r]) << r;
    ASSERT_EQ(table.m_arrColWidth.GetSize(), 10);
    for (int c = 0; c < 10; ++c)
        EXPECT_DOUBLE_EQ(table.m_arrColWidth[c], 20) << c;

    const auto lines = Lines();
    // The rule between the two point columns starts under the joint heading.
    EXPECT_FALSE(HasLine(lines, AcGePoint3d(kEast + 20, kNorth, 0), AcGePoint3d(kEast + 20, kNorth - 35, 0)));
    EXPECT_TRUE(
        HasLine(lines, AcGePoint3d(kEast + 20, kNorth - 7, 0), AcGePoint3d(kEast + 20, kNorth - 35, 0)));
    EXPECT_TRUE(HasLine(lines, AcGePoint3d(kEast, kNorth - 7, 0), AcGePoint3d(kEast + 40, kNorth - 7, 0)));
    // The other column rules run the whole height, the total row's included.
    EXPECT_TRUE(HasLine(lines, AcGePoint3d(kEast + 40, kNorth, 0), AcGePoint3d(kEast + 40, kNorth - 42, 0)));

    std::map<std::wstring, AcGePoint3d> heading;
    ForEach<AcDbText>([&](const AcDbText& t) { heading[t.textStringConst()] = t.alignmentPoint(); });
    ASSERT_EQ(heading.count(L"交"), 1U);
    EXPECT_NEAR(heading[L"交"].x, kEast + 10, kGridTol);
    EXPECT_NEAR(heading[L"交"].y, kNorth - 3.5, kGridTol);
    EXPECT_NEAR(heading[L"桩 号"].x, kEast + 30, kGridTol);
    EXPECT_NEAR(heading[L"桩 号"].y, kNorth - 10.5, kGridTol);
    EXPECT_NEAR(heading[L"(m^2)"].y, kNorth - 7 - 2.8, kGridTol);
    EXPECT_NEAR(heading[L"合 计"].y, kNorth - 38.5, kGridTol);
}

TEST_F(WidenAreaTableTest, AreasAreCutAndRowsWithoutAnAreaAddNothing) {
    // JD1 the worked example; "jd2" lower case without a first transition;
    // JD3 a zero radius, JD5 a transition shorter than its widening: notes,
    // no area.
    suitetest::WriteText(L"T:\\P\\R1.jk", L"VORL40&R1\r\n// widening\r\n"
                                          L"JD1 a900 200 1 50 10 10\r\n"
                                          L"jd2 b950 300 0.8 40 0 20\r\n"
                                          L"JD3 b1200 0 1 50 10 10\r\n"
                                          L"JD5 b1400 200 1 50 0.5 10\r\n");
    CTable table(AcGePoint3d(kEast, kNorth, 0));
    ASSERT_EQ(table.DrawWidenAreaTable(L"T:\\P\\R1.jk"), RTNORM);
    EXPECT_EQ(table.m_nPageRows, 4);
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"JD3"), std::wstring::npos) << printed;
    EXPECT_NE(printed.find(L"JD5"), std::wstring::npos) << printed;

    auto cells = CellTexts(7, 20, 14);
    const struct {
        int row, col;
        const wchar_t* text;
    } expected[] = {
        {1, 0, L"JD1"},    {1, 2, L"200.000"}, {1, 6, L"10.000"}, {1, 7, L"70.000"},
        {1, 8, L"59.824"}, {2, 0, L"JD2"}, {2, 7, L"60.000"}, {2, 8, L"39.950"},
        {3, 0, L"JD3"},    {4, 0, L"JD5"}, {4, 7, L"60.500"}, {5, 8, L"99.775"},
    };
    for (const auto& e : expected)
        EXPECT_EQ((cells[{e.row, e.col}]), e.text) << e.row << "," << e.col;
    EXPECT_EQ((cells.count({3, 8})), 0U);
    EXPECT_EQ((cells.count({4, 8})), 0U);
    for (const auto& [cell, text] : cells)
        EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << cell.first << "," << cell.second;
    // The stake column carries the chain letter of the stake's chain; the
    // letter is read before the row is upper-cased ("B950" is no stake text).
    // Each stake has its kilometre, between whole kilometres too.
    EXPECT_EQ((cells[{1, 1}]), L"aK0+900");
    EXPECT_EQ((cells[{2, 1}]), L"bK0+950");
    EXPECT_EQ((cells[{3, 1}]), L"bK1+200");
    EXPECT_EQ((cells[{4, 1}]), L"bK1+400");
}

TEST_F(WidenAreaTableTest, WorkbookRowsReadLikeTextRows) {
    CStringArray rows;
    rows.Add(L"VORL40&R1");
    rows.Add(L"JD1 a900 200 1 50 10 10");
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"加宽", L"T:\\P\\R1.xlsx", rows));
    CTable table(AcGePoint3d(kEast, kNorth, 0));
    ASSERT_EQ(table.DrawWidenAreaTable(L"T:\\P\\R1.xlsx"), RTNORM);
    auto cells = CellTexts(7, 20, 14);
    EXPECT_EQ((cells[{1, 0}]), L"JD1");
    EXPECT_EQ((cells[{1, 8}]), L"59.824");
    EXPECT_EQ((cells[{2, 8}]), L"59.824");
}

TEST_F(WidenAreaTableTest, SizesFollowTheScaleWithoutTruncation) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CTable table(AcGePoint3d(kEast, kNorth, 0));
    int rows = 1;
    ASSERT_EQ(table.DrawWidenAreaHead(rows), RTNORM);
    ASSERT_EQ(table.m_arrRowHeight.GetSize(), 3);
    EXPECT_DOUBLE_EQ(table.m_arrRowHeight[0], 7);
    EXPECT_DOUBLE_EQ(table.m_arrRowHeight[1], 3.5);
    EXPECT_DOUBLE_EQ(table.m_arrColWidth[0], 10);
}

TEST_F(WidenAreaTableTest, FilesThatGiveNoTable) {
    CTable table(AcGePoint3d(kEast, kNorth, 0));
    EXPECT_EQ(table.DrawWidenAreaTable(L"T:\\P\\missing.jk"), RTERROR);
    EXPECT_EQ(Printed(), L"\n读文件错误!");
    // A file without intersection rows draws nothing.
    suitetest::WriteText(L"T:\\P\\R1.jk", L"VORL40&R1\r\n");
    EXPECT_EQ(table.DrawWidenAreaTable(L"T:\\P\\R1.jk"), RTNORM);
    EXPECT_TRUE(Lines().empty());
}

// A file the sections refuse draws nothing and is named by its line and
// word: a curve line of six words (left out with a note, the table drawn
// without that curve), a radius `abc` (drawn as 0, its area empty) or
// `3e2` (drawn as 300), a file without its tag line (its first curve taken
// for the tag).
TEST_F(WidenAreaTableTest, AFileTheSectionsRefuseDrawsNothing) {
    const struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* named;
    } cases[] = {
        {"a curve line of six words", L"VORL40&R1\r\nJD1 a900 200 1 50 10 10\r\nJD4 b1300 200 1 50 10\r\n",
         L"第3行有错:  交点数据不全(有6个,交点行每行应有7个)"},
        {"faults14/jk-curve-radius-abc.jk", L"VORL40&R1\r\nJD1 146.680 abc 1.000 20.000 20.000 20.000\r\n",
         L"第2行有错:  半径 abc 表示有问题"},
        {"a radius 3e2", L"VORL40&R1\r\n// r\r\nJD1 a900 3e2 1 50 10 10\r\n", L"第3行有错:  半径 3e2 表示有问题"},
        {"no tag line", L"JD1 a900 200 1 50 10 10\r\nJD2 b950 300 0.8 40 0 20\r\n",
         L"第1行有错:  无版本行(首行应以VORL40&开头)"},
        {"a first line that is no tag line", L"no rows here\r\n", L"第1行有错:  无版本行(首行应以VORL40&开头)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteText(L"T:\\P\\R1.jk", c.text);
        acedClearCommandLineText();
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        Script(L"ok");
        CTable table(AcGePoint3d(kEast, kNorth, 0));
        EXPECT_EQ(table.DrawWidenAreaTable(L"T:\\P\\R1.jk"), RTERROR);
        EXPECT_TRUE(Lines().empty());
        std::size_t texts = 0;
        ForEach<AcDbText>([&](const AcDbText&) { ++texts; });
        EXPECT_EQ(texts, 0u);
        const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
        std::wstring boxes;
        for (std::size_t i = before; i < shown.size(); ++i)
            if (shown[i].rfind(L"[msgbox", 0) == 0) boxes += shown[i];
        EXPECT_NE(boxes.find(std::wstring(L"加宽文件T:\\P\\R1.jk") + c.named), std::wstring::npos)
            << platform::WideToUtf8(boxes);
        EXPECT_NE(Printed().find(L"不绘制加宽表"), std::wstring::npos);
    }
}

} // namespace
