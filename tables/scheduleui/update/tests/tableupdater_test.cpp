// The exports by name with a dynamic update: the road's drawn tables
// computed again from their changed file and reported to the palette,
// tables of another road or project left alone, a file matched without
// regard to case, the question about tables whose file has gone asked once,
// the layout current before the run current after it.
#include "updatetest.h"

#include "scheduleui/update/tableupdater.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/ewkfile.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dblayout.h"
#include "win/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

// The table has one row for each JD line, so this file gives two rows and the next one three; the
// row count alone tells which file a table was computed from.
constexpr const wchar_t* kTwoWidenings = L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n";
constexpr const wchar_t* kThreeWidenings =
    L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\nJD3 2100 200 0.8 120 40 40\r\n";

// Starts with the two-line file in place, since the command draws from it. A test then writes the
// three-line file and looks for a third row.
class TableUpdaterTest : public UpdateExportsTest {
protected:
    void SetUp() override {
        UpdateExportsTest::SetUp();
        suitetest::WriteText(L"T:\\Prj\\K1.jk", kTwoWidenings);
    }
    void DrawWidening() {
        // Accepts the dialog as it opens and then gives the insertion point; both must be queued
        // before the command runs.
        Script(L"ok\n500000,3000000\n");
        Eval(L"(command \"CreateWidenTable\")");
    }
};

// The whole path of an export: the table is recomputed in place, still one page, and leaves one
// log entry of kind 0 with areas attached, besides the palette's progress message.
TEST_F(TableUpdaterTest, TheWideningExportComputesTheRoadsTableAgainAndReportsIt) {
    DrawWidening();
    ASSERT_EQ(Pages().size(), 1u);
    ASSERT_EQ(Pages()[0].rows, 2);
    EXPECT_EQ(Pages()[0].stakeCode, L"K1");
    suitetest::WriteText(L"T:\\Prj\\K1.jk", kThreeWidenings);
    auto update = MakeUpdate(L"K1");
    const UpdateExport widen = Export("_UpdateRoadWidenTable");
    ASSERT_NE(widen, nullptr);
    EXPECT_TRUE(widen(L"K1", update.get(), CDynUpdate::eChaoGaoJiaKuan));
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].rows, 3);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, 0);
    EXPECT_EQ(Log()[0].text, L"更新加宽面积表成功 1 个");
    EXPECT_GT(Log()[0].areas, 0);
    EXPECT_EQ(update->TipMsg(), L"动态更新：\n正在更新 加宽面积表");
}

// The file is changed first, so a row count still at 2 shows that the exports left the table
// alone.
TEST_F(TableUpdaterTest, ANullUpdateAndAKindWithoutUpdaterGiveFalse) {
    DrawWidening();
    suitetest::WriteText(L"T:\\Prj\\K1.jk", kThreeWidenings);
    for (const char* name : {"_UpdateRoadWidenTable", "_UpdateEwkTable", "_UpdateBCStakeTable", "_UpdateLandUseTable"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Export(name), nullptr);
        EXPECT_FALSE(Export(name)(L"K1", nullptr, 0));
    }
    EXPECT_EQ(Pages()[0].rows, 2);
    // Road and project are both set, so false here comes from the kind having no updater.
    scheduleui::CTableUpdater controlPoints(kCtrlPntTable);
    controlPoints.SetStakeCode(L"K1");
    controlPoints.SetPrjName(L"Prj");
    EXPECT_FALSE(controlPoints.Run());
    EXPECT_TRUE(Log().empty());
}

TEST_F(TableUpdaterTest, OnlyTheTablesOfTheProjectAndTheRoadAndTheirFileInAnyCaseAreComputed) {
    DrawWidening();
    suitetest::WriteText(L"T:\\Prj\\K1.jk", kThreeWidenings);
    // The matching case has to stay last: once the table has three rows, the cases that expect two
    // could no longer be checked.
    const struct {
        const char* what;
        const wchar_t* project;
        const wchar_t* stakeCode;
        const wchar_t* file;
        int rows;
    } cases[] = {
        {"another project", L"Other", L"K1", L"T:\\Prj\\K1.jk", 2},
        {"another road", L"Prj", L"K2", L"T:\\Prj\\K1.jk", 2},
        {"another file", L"Prj", L"K1", L"T:\\Prj\\K2.jk", 2},
        {"the file in other letters", L"Prj", L"K1", L"t:\\prj\\k1.JK", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scheduleui::CTableUpdater updater(kWidenTable);
        updater.SetPrjName(c.project);
        updater.SetStakeCode(c.stakeCode);
        updater.AddFile(c.file);
        // True in all the cases, because the drawing holds a table of the kind; the row count
        // tells whether it was recomputed.
        EXPECT_TRUE(updater.Run());
        EXPECT_EQ(Pages()[0].rows, c.rows);
    }
}

TEST_F(TableUpdaterTest, TablesWhoseFileHasGoneAreAskedAboutOnceAndYesDeletesThem) {
    for (const wchar_t* answer : {L"IDNO", L"IDYES"}) {
        SCOPED_TRACE(platform::WideToUtf8(answer));
        // Written again in each round, since the round before removed it and drawing needs it.
        suitetest::WriteText(L"T:\\Prj\\K1.jk", kTwoWidenings);
        // A negative count, possible before a table was drawn, is taken as 0, so that it can equal
        // the count left after the deletion.
        const int recordsBefore = std::max(ScheduleEntries(), 0);
        DrawWidening();
        DrawWidening();
        ASSERT_EQ(Pages().size(), 2u);
        suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.jk"));
        auto update = MakeUpdate(L"K1");
        scheduleui::CTableUpdater updater(kWidenTable);
        updater.SetPrjName(L"Prj");
        updater.SetStakeCode(L"K1");
        updater.SetUpdate(update.get());
        updater.AddFile(L"T:\\Prj\\K1.jk");
        // Two tables lack their file, but one answer is queued, so the first answer must serve for
        // the second table too.
        Script(std::wstring(answer) + L"\n"); // one question for both
        EXPECT_TRUE(updater.Run());
        const bool deleted = std::wstring(answer) == L"IDYES";
        EXPECT_EQ(Pages().size(), deleted ? 0u : 2u);
        if (deleted) {
            EXPECT_EQ(ScheduleEntries(), recordsBefore);
        }
        // The failure is reported whichever answer was given: one entry of kind 1 that counts both
        // tables.
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].kind, 1);
        EXPECT_EQ(Log()[0].text, L"更新加宽面积表失败 2 个");
        Log().clear();
        // After IDNO the two tables are still there and would spoil the next round's count of
        // pages.
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
    }
}

// Both sources have a station every 20, so a file to 100 gives 100 / 20 + 1 = 6 rows and one to
// 200 gives 11. The table grows with its file's range.
TEST_F(TableUpdaterTest, TheSubgradeEarthworkExportComputesTheTableAgainFromEitherSource) {
    const struct {
        const char* what;
        CDrawSubgradeEwkTable::FileType type;
        const wchar_t* name;
        const wchar_t* changed; // the changed file as the update names it
        int rowsBefore;
        int rowsAfter;
    } cases[] = {
        {"allocation file", CDrawSubgradeEwkTable::AllocationFile, L"K1.ewh", L"T:\\Prj\\k1.EWH", 6, 11},
        {"earthwork result file", CDrawSubgradeEwkTable::EarthworkFile, L"K1.tf", L"T:\\Prj\\K1.tf", 6, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool allocation = c.type == CDrawSubgradeEwkTable::AllocationFile;
        DrawSubgradeEwkTable(allocation ? WriteAllocationFile(c.name, 100) : WriteEarthworkFile(c.name, 100), c.type);
        ASSERT_EQ(Pages().size(), 1u);
        EXPECT_EQ(Pages()[0].type, kSubgradeEwkTable);
        EXPECT_EQ(Pages()[0].rows, c.rowsBefore);
        // Taken after drawing, so that a record added by the update would show.
        const int records = ScheduleEntries();
        allocation ? WriteAllocationFile(c.name, 200) : WriteEarthworkFile(c.name, 200);
        // Another road's change leaves the table alone.
        auto other = MakeUpdate(L"K2", c.changed);
        EXPECT_TRUE(Export("_UpdateSubgradeEWKTable")(L"K2", other.get(), CDynUpdate::eTuFangJieGuo));
        EXPECT_EQ(Pages()[0].rows, c.rowsBefore);
        auto update = MakeUpdate(L"K1", c.changed);
        EXPECT_TRUE(Export("_UpdateSubgradeEWKTable")(L"K1", update.get(), CDynUpdate::eTuFangJieGuo));
        ASSERT_EQ(Pages().size(), 1u);
        EXPECT_EQ(Pages()[0].rows, c.rowsAfter);
        EXPECT_EQ(ScheduleEntries(), records); // the table's record rewritten, none added
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].kind, 0);
        EXPECT_EQ(Log()[0].text, L"更新路基土方计算表成功 1 个");
        EXPECT_EQ(update->TipMsg(), L"动态更新：\n正在更新 路基土方计算表");
        Log().clear();
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
    }
}

// The table's range stays 0 to 200 while the file becomes denser, so the rows go from 11 to 21 and
// no longer fit on one page.
TEST_F(TableUpdaterTest, TheEarthworkExportComputesTheTableAgainOnlyForItsOwnRoad) {
    // Drawn from "T:\\Prj\\K1.ewk", the main road's earthwork file, over
    // its whole range 0 to 200.
    WriteEarthworkFile(L"K1.ewk", 200);
    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"EwkTable\")");
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].type, kEwkTable);
    ASSERT_EQ(Pages()[0].rows, 11);
    const int records = ScheduleEntries();
    // A record every 10 m instead of every 20 m in the same range.
    HDM::CEwkDataArray denser;
    for (int s = 0; s <= 200; s += 10) {
        HDM::CEwkData record;
        record.m_dStake = s;
        record.m_dCutArea[0] = 2;
        denser.Add(record);
    }
    // Written before the call for K2, so 11 rows after it show that the road was compared and not
    // that the file was unchanged.
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", denser));

    auto other = MakeUpdate(L"K2", L"T:\\Prj\\K1.ewk");
    EXPECT_TRUE(Export("_UpdateEwkTable")(L"K2", other.get(), CDynUpdate::eTuFangJieGuo));
    EXPECT_EQ(Pages()[0].rows, 11);
    EXPECT_TRUE(Log().empty());

    // The changed file is named in other letters than the table's own path and must still match.
    auto update = MakeUpdate(L"K1", L"t:\\prj\\k1.EWK");
    EXPECT_TRUE(Export("_UpdateEwkTable")(L"K1", update.get(), CDynUpdate::eTuFangJieGuo));
    // The rows need a second page, added under the table's identifier.
    const std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].id, pages[0].id);
    for (const PageSeen& page : pages)
        EXPECT_EQ(page.rows, 21); // every page holds the table's rows
    EXPECT_EQ(ScheduleEntries(), records); // the table's record rewritten, none added
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, 0);
    // The count is of pages: the one table now lies on two and is reported as 2.
    EXPECT_EQ(Log()[0].text, L"更新土方计算表成功 2 个");
    EXPECT_GT(Log()[0].areas, 0);
    EXPECT_EQ(update->TipMsg(), L"动态更新：\n正在更新 土方计算表");
}

// The update names no file here; the export derives the chain file from the stake code and lists
// it without asking whether it exists. If it skipped a missing file, the table would never be
// reached and the question never asked.
TEST_F(TableUpdaterTest, TheBrokenChainExportListsTheRoadsChainFileEvenWhenItIsMissing) {
    DrawRoad(L"K1", L"主路");
    suitetest::WriteText(L"T:\\Prj\\K1.dl", L"VORL80\r\n120 100\r\n");
    Script(L"ok\n500000,3000100\n");
    Eval(L"(command \"BCStakeTbl\")");
    ASSERT_EQ(Pages().size(), 1u);
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.dl"));
    auto update = MakeUpdate(L"K1");
    Script(L"IDNO\n"); // the question about the table whose file has gone
    EXPECT_TRUE(Export("_UpdateBCStakeTable")(L"K1", update.get(), CDynUpdate::eDuanLian));
    EXPECT_EQ(Pages().size(), 1u);
    // A road of another name has no table to ask about.
    EXPECT_TRUE(Export("_UpdateBCStakeTable")(L"K2", update.get(), CDynUpdate::eDuanLian));
    // A stake code that cannot name a file lists none.
    EXPECT_FALSE(Export("_UpdateBCStakeTable")(L"..\\K1", update.get(), CDynUpdate::eDuanLian));
}

// The table lies in model space while a paper layout is current, so the run must reach the table
// without leaving the user in another layout.
TEST_F(TableUpdaterTest, TheLayoutCurrentBeforeTheRunIsCurrentAfterIt) {
    DrawWidening();
    suitetest::WriteText(L"T:\\Prj\\K1.jk", kThreeWidenings);
    AcDbLayoutManager* layouts = acdbLayoutManager();
    AcDbObjectId layout, block;
    // Created when the drawing lacks it, because an existing layout's name cannot be used a second
    // time.
    if (!layouts->layoutExists(L"布局1")) {
        ASSERT_EQ(layouts->createLayout(L"布局1", layout, block), Acad::eOk);
    }
    ASSERT_EQ(layouts->setCurrentLayout(L"布局1"), Acad::eOk);
    auto update = MakeUpdate(L"K1");
    EXPECT_TRUE(Export("_UpdateRoadWidenTable")(L"K1", update.get(), CDynUpdate::eChaoGaoJiaKuan));
    EXPECT_EQ(std::wstring(layouts->findActiveLayout(true).GetString()), L"布局1");
    // Model space is made current again before the rows are read, after the check of the restored
    // layout, which it would otherwise spoil.
    ASSERT_EQ(layouts->setCurrentLayout(L"Model"), Acad::eOk);
    EXPECT_EQ(Pages()[0].rows, 3);
}

} // namespace
} // namespace scheduleuitest
