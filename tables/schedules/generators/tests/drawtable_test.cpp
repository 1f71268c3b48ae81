// The generators' base: paging of rows into tables and pages, the frame's
// room for rows, the kilometre test, and the pages placed in model space and
// on layouts.
#include "schedulestest.h"

#include "schedules/generators/drawtable.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <string>
#include <vector>

namespace schedulestest {
namespace {

// A kind with a given number of rows that records where its pages go.
class CountingGenerator : public CDrawTable {
public:
    explicit CountingGenerator(TableType type, int rows) : m_rows(rows) { m_nTableType = type; }
    ErrorCode GetDataArr() override { return m_result; }
    int GetDataCount() override { return m_rows; }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override {
        if (page == m_throwAt) throw std::runtime_error("page failed");
        pages.push_back(page);
        corners.push_back(point);
        owners.push_back(std::wstring(m_strOwnerName.GetString()));
        return AcDbObjectId();
    }
    int m_rows;
    int m_throwAt = -1;
    ErrorCode m_result = Success;
    std::vector<int> pages;
    std::vector<AcGePoint3d> corners;
    std::vector<std::wstring> owners;
};

class DrawTableTest : public SchedulesTest {
protected:
    void SetUp() override {
        SchedulesTest::SetUp();
        // The product's settings file, which the stake texts' settings read.
        suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[全局出图设置]\r\n工程精度=3\r\n");
    }
    // One column `width` wide, `rows` rows a table without frames.
    static CTableStyle* GeneratorStyle(double width, int rows) {
        auto* style = new CTableStyle;
        auto* root = new CTableItem;
        auto* leaf = new CTableItem;
        leaf->m_width = width;
        root->AddChild(leaf);
        style->SetData(root);
        style->SetNumRows(rows);
        style->SetRowsByData(0);
        return style;
    }
    // The suite's frames installed and the application information read.
    void InstallFrames() {
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    static void Answer(const std::wstring& step) { platform::Interaction::Instance().Push(step); }
    static std::wstring Corner() {
        wchar_t text[64];
        swprintf(text, 64, L"%.3f,%.3f", kX, kY);
        return text;
    }
};

TEST_F(DrawTableTest, TablesOfSharedAndPlainRows) {
    struct Case {
        const char* what;
        TableType type;
        int rows, perTable, tables;
    } const cases[] = {
        {"shared rows 0-3, 3-6, 6-9", kLandStkTable, 10, 4, 3},
        {"shared rows that fit one table", kLandStkTable, 4, 4, 1},
        {"shared rows: none gives no table", kLandStkTable, 0, 4, 0},
        {"plain rows 4, 4, 2", kHCurveTable, 10, 4, 3},
        {"plain rows: none gives no table", kHCurveTable, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingGenerator generator(c.type, c.rows);
        generator.m_pDefStyle = GeneratorStyle(60.0, c.perTable);
        EXPECT_TRUE(generator.CalcTblCount());
        EXPECT_EQ(generator.m_nUnitDataCount, c.perTable);
        EXPECT_EQ(generator.m_nTblCount, c.tables);
    }
}

TEST_F(DrawTableTest, AStyleOfOneRowFailsWithoutDrawing) {
    CountingGenerator generator(kHCurveTable, 5);
    generator.m_pDefStyle = GeneratorStyle(60.0, 1);
    Answer(Corner());
    EXPECT_FALSE(generator.DrawTable());
    EXPECT_TRUE(generator.pages.empty());
    platform::Interaction::Instance().Reset();
}

TEST_F(DrawTableTest, NoStyleOrNoRowsDrawsNothing) {
    CountingGenerator noStyle(kHCurveTable, 5);
    EXPECT_FALSE(noStyle.DrawTable());
    CountingGenerator noData(kHCurveTable, 5);
    noData.m_pDefStyle = GeneratorStyle(60.0, 4);
    noData.m_result = CDrawTable::NoData;
    EXPECT_FALSE(noData.DrawTable());
    EXPECT_TRUE(noData.pages.empty());
    CountingGenerator badMode(kHCurveTable, 5);
    badMode.m_pDefStyle = GeneratorStyle(60.0, 4);
    badMode.m_nDrawType = 7;
    EXPECT_FALSE(badMode.DrawTable());
}

TEST_F(DrawTableTest, WholeKilometreWithinThePrecisionStep) {
    CountingGenerator generator(kHCurveTable, 0);
    ASSERT_DOUBLE_EQ(DL::GetDoublePrec(-1), 0.001);
    const struct {
        double stake;
        bool km;
    } cases[] = {{2000.0, true}, {2000.0004, true}, {1999.9996, true}, {2000.5, false}, {1999.99, false}};
    for (const auto& c : cases) EXPECT_EQ(generator.JustifyStakeIsKm(c.stake), c.km) << c.stake;
}

TEST_F(DrawTableTest, PagesWithoutFramesStepByTheTableAndItsSpacing) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CountingGenerator generator(kHCurveTable, 7 * 4);
    generator.m_pDefStyle = GeneratorStyle(80.0, 4);
    generator.m_pDefStyle->SetTableDist(20.0);
    ASSERT_DOUBLE_EQ(generator.m_dScale, 0.5);
    const double t = generator.GetTblEntWidth();
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_EQ(generator.m_nTblCount, 7);
    EXPECT_EQ(generator.m_nPageCount, 7);
    ASSERT_EQ(generator.corners.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(generator.pages[i], i);
        EXPECT_NEAR(generator.corners[i].x, kX + i * (t + 10.0), ge::pointTol(AcGeContext::gTol, kY));
        EXPECT_NEAR(generator.corners[i].y, kY, ge::pointTol(AcGeContext::gTol, kY));
        EXPECT_EQ(generator.owners[i], L"Model");
    }
}

TEST_F(DrawTableTest, FramesHoldTablesSideBySideAndStepByTheirWidth) {
    // Tables a third of the drawing area wide (less the gaps): three to a
    // frame, so 7 tables make 3 pages, the frames one gap apart.
    InstallFrames();
    CountingGenerator probe(kHCurveTable, 0);
    ASSERT_TRUE(probe.m_BorderManager.SetBorderType(A3, false, L""));
    const AcDbExtents area = probe.m_BorderManager.GetDrawArea(AcGePoint3d::kOrigin);
    const double w = probe.m_BorderManager.GetWidth();
    const double table = (area.maxPoint().x - area.minPoint().x - 2 * 20.0) / 3.0 - 1.0;
    CountingGenerator sizing(kHCurveTable, 0);
    sizing.m_pDefStyle = GeneratorStyle(table, 2);
    sizing.m_pDefStyle->SetRowHeight(10.0);
    sizing.m_bDrawBorder = 1;
    sizing.m_nBorderType = A3;
    sizing.m_BorderManager = probe.m_BorderManager;
    ASSERT_TRUE(sizing.CalcUnitDataCount());
    const int perTable = sizing.m_nUnitDataCount;

    CountingGenerator generator(kHCurveTable, 7 * perTable);
    generator.m_pDefStyle = GeneratorStyle(table, 2);
    generator.m_pDefStyle->SetRowHeight(10.0);
    generator.m_bDrawBorder = 1;
    generator.m_nBorderType = A3;
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_EQ(generator.GetTblCountInBorder(), 3);
    EXPECT_EQ(generator.m_nTblCount, 7);
    EXPECT_EQ(generator.m_nPageCount, 3);
    ASSERT_EQ(generator.corners.size(), 3u);
    const double tol = ge::pointTol(AcGeContext::gTol, kY);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(generator.corners[i].x, kX + i * (w + 20.0), tol) << i;
    const CBorderData frame = generator.GetBorderData(generator.corners[1]);
    EXPECT_EQ(frame.borderType, A3);
    EXPECT_NEAR(frame.insertPt.y, kY - generator.m_BorderManager.GetHight(), tol);
    EXPECT_NEAR(frame.width, w, tol);

    // A frame narrower than two tables holds one, even one wider than it.
    CountingGenerator wide(kHCurveTable, 0);
    wide.m_pDefStyle = GeneratorStyle(w * 2, 2);
    wide.m_bDrawBorder = 1;
    wide.m_BorderManager = probe.m_BorderManager;
    EXPECT_EQ(wide.GetTblCountInBorder(), 1);
}

TEST_F(DrawTableTest, AFrameTooLowForOneRowTakesTheStyleRowsAndSaysSoOnce) {
    InstallFrames();
    CountingGenerator generator(kHCurveTable, 9);
    generator.m_pDefStyle = GeneratorStyle(60.0, 3);
    generator.m_pDefStyle->SetRowHeight(100000.0);
    generator.m_bDrawBorder = 1;
    acedClearCommandLineText();
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    EXPECT_TRUE(generator.CalcUnitDataCount());
    EXPECT_EQ(generator.m_nUnitDataCount, 3);
    EXPECT_EQ(generator.m_nTblCount, 3);
    const std::wstring shown = acedCommandLineText();
    const std::wstring message = L"\n图框绘图区域太小,将采用表样式中设置的每个表 3 行数据出表！";
    const auto first = shown.find(message);
    ASSERT_NE(first, std::wstring::npos) << shown;
    EXPECT_EQ(shown.find(message, first + 1), std::wstring::npos) << "said twice in one run";
}

TEST_F(DrawTableTest, OneLayoutNamedAfterTheKind) {
    CountingGenerator generator(kHCurveTable, 8);
    generator.m_pDefStyle = GeneratorStyle(60.0, 4);
    generator.m_nDrawType = 1;
    Answer(Corner());
    ASSERT_TRUE(generator.DrawTable());
    CStringArray names;
    ASSERT_TRUE(TablePub::GetLayoutNames(names));
    int index = -1;
    EXPECT_TRUE(TablePub::FindPosition(names, CString(L"平曲线表"), index));
    ASSERT_EQ(generator.owners.size(), 2u);
    EXPECT_EQ(generator.owners[0], L"平曲线表");

    // No point given: nothing drawn, and the run says so.
    CountingGenerator again(kHCurveTable, 8);
    again.m_pDefStyle = GeneratorStyle(60.0, 4);
    again.m_nDrawType = 1;
    Answer(L"<esc>");
    EXPECT_FALSE(again.DrawTable());
    EXPECT_TRUE(again.pages.empty());
}

TEST_F(DrawTableTest, ALayoutPerPageContinuesTheLargestNumber) {
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表2", false));
    ASSERT_TRUE(TablePub::CreateLayout(L"平曲线表abc", false));
    CountingGenerator generator(kHCurveTable, 8);
    generator.m_pDefStyle = GeneratorStyle(60.0, 4);
    generator.m_nDrawType = 2;
    ASSERT_TRUE(generator.DrawTable());
    ASSERT_EQ(generator.owners.size(), 2u);
    EXPECT_EQ(generator.owners[0], L"平曲线表3");
    EXPECT_EQ(generator.owners[1], L"平曲线表4");
    for (const AcGePoint3d& corner : generator.corners) EXPECT_TRUE(corner.isEqualTo(AcGePoint3d::kOrigin));
}

TEST_F(DrawTableTest, AFailingPageStopsTheRunWhichThenFails) {
    CountingGenerator generator(kHCurveTable, 12);
    generator.m_pDefStyle = GeneratorStyle(60.0, 4);
    generator.m_throwAt = 1;
    acedClearCommandLineText();
    Answer(Corner());
    EXPECT_FALSE(generator.DrawTable());
    EXPECT_EQ(generator.pages, std::vector<int>{0});
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"未知错误！"), std::wstring::npos);
}

} // namespace
} // namespace schedulestest
