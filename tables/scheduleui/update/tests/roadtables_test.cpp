// The updaters of the tables that follow the road and of the per-side and
// subgrade design tables: the curve and stake coordinate tables computed
// again whatever files changed, each with its own settings; the slope area
// table's sides each with their own rows; the subgrade design table's range
// from its cross-section file when it covers the whole road.
#include "updatetest.h"

#include "scheduleui/creation/creationflow.h"
#include "scheduleui/creation/subgradetbldlg.h"
#include "scheduleui/update/tableupdater.h"

#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/intercurvegen.h"
#include "schedules/generators/slopeareagen.h"
#include "schedules/generators/slopeworksgen.h"
#include "schedules/generators/stkcoordgen.h"
#include "schedules/kinds/subgradetable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/ewkfile.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

// The curve table road with a second curve after its first.
constexpr const wchar_t* kTwoCurves = L"VORL80&K1\r\n-1 3000000 500000 0\r\n"
                                      L"1 3000000 500200 100000000 0 100 0 100000000\r\n"
                                      L"1 3000173.20508076 500300 100000000 0 100 0 100000000\r\n"
                                      L"-2 3000173.20508076 500600\r\n";

// The helpers shared by the tests below. Draw places a table from a filled generator, a test then
// changes the road or its files and runs an update, and FirstPageTexts or ForEachPage reads the
// rows back. Reading goes through the drawing's entities and not the generator, so a check sees
// what the update stored.
class RoadTablesUpdateTest : public UpdateExportsTest {
protected:
    // Hides the base's function of the same name and fixes the file to an empty name and the
    // change to eDaoXian, so the tests here state the road alone.
    static std::unique_ptr<CDynUpdate> MakeUpdate(const wchar_t* stakeCode) {
        return UpdateExportsTest::MakeUpdate(stakeCode, L"", CDynUpdate::eDaoXian);
    }
    // The generator drawn into model space at the survey point.
    template <class Generator> void Draw(Generator& generator, TableType kind) {
        scheduleui::FillCommonFields(generator, kind, scheduleui::kModelSpace, A3, false);
        // The answer to the point prompt has to be queued before DrawTable asks for it. The ASSERT
        // on that call leaves this helper alone, so the calling test goes on after a failure.
        Script(L"500000,3000000\n");
        ASSERT_TRUE(generator.DrawTable());
    }
    // Each table page of the class in model space, in drawing order.
    template <class Entity> static void ForEachPage(AcDbDatabase* db, const std::function<void(Entity&)>& visit) {
        for (const AcDbObjectId& id : suitetest::Entities(db, suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
            Tarvel::CCivilEntity* opened = nullptr;
            // Model space also holds plain entities such as the road's line, so an id that does
            // not open as a civil entity is passed over without a failure.
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            // The id comparison keeps a page from being visited through another entity's id, which
            // would count it twice.
            if (auto* page = dynamic_cast<Entity*>(opened); page != nullptr && opened->GetObjectId() == id)
                visit(*page);
            // Closing comes before `held` frees the object at the end of the round. A fatal
            // assertion inside `visit` returns from the lambda alone, so this line is still
            // reached.
            opened->Close();
        }
    }
    // Text `text` of the rows of the first page of the class.
    template <class Entity, class Rows> std::vector<std::wstring> FirstPageTexts(int text) {
        std::vector<std::wstring> texts;
        // ForEachPage has no early exit, so the flag makes the visits after the first return at
        // once. Without a page of the class the list stays empty, and the caller's comparison
        // reports it.
        bool first = true;
        ForEachPage<Entity>(Db(), [&](Entity& page) {
            if (!first) return;
            first = false;
            Rows rows;
            page.GetData(rows);
            for (INT_PTR i = 0; i < rows.GetSize(); ++i) texts.emplace_back(rows[i].m_text[text].GetString());
        });
        return texts;
    }
};

// The road file is rewritten between drawing and updating while the update names no changed file,
// so a second curve in the rows shows that these two kinds are recomputed without a file match.
TEST_F(RoadTablesUpdateTest, TheCurveTablesAreComputedAgainWhateverFilesChanged) {
    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kCurveTableRoad);
    CDrawHCurveTable horizontal(L"K1");
    horizontal.m_strFilePath = L".\\K1.tjd";
    horizontal.m_dStartStake = 0.0;
    horizontal.m_dEndStake = 389.25;
    Draw(horizontal, kHCurveTable);
    CDrawInterCurveTable interchange(L"K1");
    interchange.m_strFilePath = L".\\K1.tjd";
    interchange.m_dEndStake = 389.25;
    Draw(interchange, kInterCurveTable);
    // The unnamed rows are the road's two ends, with JD1 between them. After the update the last
    // of them is gone, because the longer road no longer ends within 389.25.
    EXPECT_EQ((FirstPageTexts<CRDHCurveTblEnt, PQXArray>(0)), (std::vector<std::wstring>{L"", L"JD1", L""}));
    EXPECT_EQ((FirstPageTexts<CRDInterCurveTblEnt, InterCurveArray>(1)), (std::vector<std::wstring>{L"IP1"}));

    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kTwoCurves);
    const struct {
        const char* name;
        const wchar_t* report;
    } exports[] = {{"_UpdateHorzCurveTable", L"更新平曲线表成功 1 个"},
                   {"_UpdateInterCurveTable", L"更新立交曲线表成功 1 个"}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        // Without this the second round would still hold the first export's report, and neither
        // the empty log nor the single report below could be checked.
        Log().clear();
        // Another road's change leaves the tables alone.
        auto other = MakeUpdate(L"K2");
        // True does not mean that a table was recomputed. The drawing holds a table of the kind,
        // which is enough for it, and the empty log shows that none was taken for K2.
        EXPECT_TRUE(Export(e.name)(L"K2", other.get(), CDynUpdate::eDaoXian));
        EXPECT_TRUE(Log().empty());
        auto update = MakeUpdate(L"K1");
        ASSERT_NE(Export(e.name), nullptr);
        EXPECT_TRUE(Export(e.name)(L"K1", update.get(), CDynUpdate::eDaoXian));
        EXPECT_EQ(LoggedTexts(), std::vector<std::wstring>{e.report});
    }
    // The horizontal table keeps its range: the second curve's point lies
    // at its end, the road's new end beyond it.
    EXPECT_EQ((FirstPageTexts<CRDHCurveTblEnt, PQXArray>(0)), (std::vector<std::wstring>{L"", L"JD1", L"JD2"}));
    EXPECT_EQ((FirstPageTexts<CRDInterCurveTblEnt, InterCurveArray>(1)), (std::vector<std::wstring>{L"IP1", L"IP2"}));
}

// The counterpart of the fixed range above: with m_bUpdateAllRoad set, the table's end moves from
// 389.25 to the end of the road in the drawing. The line, its stake definition and the road file
// are all changed before the run, so that they agree on a longer road.
TEST_F(RoadTablesUpdateTest, AHorizontalCurveTableOfTheWholeRoadFollowsTheRoadsRange) {
    const AcDbObjectId road = DrawRoad(L"K1", L"主路", 0.0, 389.25);
    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kCurveTableRoad);
    CDrawHCurveTable table(L"K1");
    table.m_strFilePath = L".\\K1.tjd";
    table.m_dStartStake = 0.0;
    table.m_dEndStake = 389.25;
    table.m_bUpdateAllRoad = 1;
    Draw(table, kHCurveTable);
    // The road in the drawing now reaches the second curve.
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, road, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(AcGePoint3d(kX + 900.0, kY, 0));
    // The line is closed before WriteStakeDef receives the same id, because an object open for
    // write cannot be opened a second time.
    line->close();
    ASSERT_TRUE(DL::WriteStakeDef(road, L"K1", L"主路", 0.0, 900.0, 1, false));
    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kTwoCurves);
    // Run directly, with neither a dynamic update nor a changed file: the kind needs no file to be
    // listed, and the result is read from the table instead of the log.
    scheduleui::CTableUpdater updater(kHCurveTable);
    updater.SetPrjName(L"Prj");
    updater.SetStakeCode(L"K1");
    EXPECT_TRUE(updater.Run());
    // The unnamed last row is back, unlike in the test of the fixed range, because the range now
    // takes in the road's new end.
    EXPECT_EQ((FirstPageTexts<CRDHCurveTblEnt, PQXArray>(0)), (std::vector<std::wstring>{L"", L"JD1", L"JD2", L""}));
}

// The stakes and the offset are stored with the table, while the coordinates follow the road. The
// road runs east, so an offset of 5 lowers the northing: 3000000 - 5 = 2999995 before the move and
// 3000010 - 5 = 3000005 after it.
TEST_F(RoadTablesUpdateTest, TheStakeCoordinateTableKeepsItsStakesAndOffset) {
    const AcDbObjectId road = DrawRoad(L"K1", L"主路");
    CDrawStkCoordTable table(L"K1");
    table.m_dOffset = 5.0;
    for (double stake : {100.0, 200.0}) table.m_stakeArr.append(stake);
    Draw(table, kStkCoordTable);
    EXPECT_EQ((FirstPageTexts<CRDStkCoordTblEnt, ZZZBBArray>(1)), (std::vector<std::wstring>{L"2999995", L"2999995"}));
    // The road moved 10 north.
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, road, AcDb::kForWrite), Acad::eOk);
    line->setStartPoint(AcGePoint3d(kX, kY + 10.0, 0));
    line->setEndPoint(AcGePoint3d(kX + 500.0, kY + 10.0, 0));
    line->close();
    auto update = MakeUpdate(L"K1");
    ASSERT_NE(Export("_UpdateStakeCoordTable"), nullptr);
    EXPECT_TRUE(Export("_UpdateStakeCoordTable")(L"K1", update.get(), CDynUpdate::eDaoXian));
    EXPECT_EQ((FirstPageTexts<CRDStkCoordTblEnt, ZZZBBArray>(1)), (std::vector<std::wstring>{L"3000005", L"3000005"}));
    // The eastings are 500000 plus the stakes 100 and 200, which shows that the stakes were kept
    // and that the move changed the northing alone.
    EXPECT_EQ((FirstPageTexts<CRDStkCoordTblEnt, ZZZBBArray>(2)), (std::vector<std::wstring>{L"500100", L"500200"}));
    EXPECT_EQ(LoggedTexts(), std::vector<std::wstring>{L"更新逐桩坐标表成功 1 个"});
}

TEST_F(RoadTablesUpdateTest, EachSideOfASlopeAreaTableTakesItsOwnRows) {
    const auto write = [](std::initializer_list<double> stakes) { WriteSlopeRecords(L"T:\\Prj\\K1.tf", stakes); };
    write({0.0, 20.0, 40.0});
    CDrawSlopeAreaTable table(L"K1");
    table.m_strFilePath = L".\\K1.tf";
    table.m_dStartStake = 0.0;
    // The range already reaches 60 while the records stop at 40, so the record added at 60 falls
    // inside it and gives each side a fourth row.
    table.m_dEndStake = 60.0;
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\Prj\\K1.tf", table.m_arrEwk));
    Draw(table, kSlopeAreaTable);
    write({0.0, 20.0, 40.0, 60.0});
    scheduleui::CTableUpdater updater(kSlopeAreaTable);
    updater.SetPrjName(L"Prj");
    updater.SetStakeCode(L"K1");
    // The path differs in case from the table's file and must still match it.
    updater.AddFile(L"t:\\prj\\K1.TF");
    EXPECT_TRUE(updater.Run());
    std::vector<std::vector<std::wstring>> sides;
    // The lengths are collected page by page, left side first, from text 2 on a left page and text
    // 3 on a right one. Rows taken from the wrong side would show as 6 in place of 8 or the
    // reverse.
    ForEachPage<CSlopeAreaTblEnt>(Db(), [&](CSlopeAreaTblEnt& page) {
        SlopeAreaArray rows;
        page.GetData(rows);
        std::vector<std::wstring> lengths;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            lengths.emplace_back(rows[i].m_text[page.GetIsLeft() ? 2 : 3].GetString());
        sides.push_back(lengths);
    });
    // The left side's fill slopes and the right side's cut slopes.
    EXPECT_EQ(sides, (std::vector<std::vector<std::wstring>>{{L"8", L"8", L"8", L"8"}, {L"6", L"6", L"6", L"6"}}));
}

TEST_F(RoadTablesUpdateTest, ASlopeWorksTableKeepsItsProtectionSegment) {
    const auto write = [](double step) {
        HDM::CEwkDataArray records;
        // The steps used, 20 and 10, are exact in binary, so the sum reaches 40.0 precisely and
        // the last station is written: 3 records at first, 5 after the change.
        for (double stake = 0.0; stake <= 40.0; stake += step) {
            HDM::CEwkDMData slope;
            slope.m_nType = 5;
            slope.m_dFillLength = 30;
            slope.m_dRise = -30;
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_leftDM.Add(slope);
            record.m_rightDM.Add(slope);
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.tf", records));
    };
    write(20.0);
    CDrawSlopeWorksTable table(L"K1");
    table.m_strFilePath = L".\\K1.tf";
    table.m_dStartStake = 0.0;
    table.m_dEndStake = 40.0;
    table.m_FhData.m_startStake = 0.0;
    table.m_FhData.m_endStake = 40.0;
    FHType grass;
    grass.m_lower = 0.0;
    // The span 0 to 100 takes in the slopes of 30 written above, so the type applies at all the
    // stations.
    grass.m_upper = 100.0;
    HuPoCaiLiao turf;
    turf.m_name = L"草皮";
    turf.m_note = L"m2";
    turf.m_quantity = 1.0;
    grass.m_materials.Add(turf);
    table.m_FhData.m_types.Add(grass);
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\Prj\\K1.tf", table.m_arrEwk));
    Draw(table, kSlopeWorksTable);
    write(10.0);
    scheduleui::CTableUpdater updater(kSlopeWorksTable);
    updater.SetPrjName(L"Prj");
    updater.SetStakeCode(L"K1");
    updater.AddFile(L"T:\\Prj\\K1.tf");
    EXPECT_TRUE(updater.Run());
    int pages = 0;
    ForEachPage<CSlopeWorksTblEnt>(Db(), [&](CSlopeWorksTblEnt& page) {
        ++pages;
        // 0, 10, 20, 30 and 40 give five rows, where the file first drawn had three stations.
        EXPECT_EQ(page.GetDataCount(), 5) << "a row at every station";
        EXPECT_DOUBLE_EQ(page.GetFhData().m_endStake, 40.0);
        ASSERT_EQ(page.GetFhData().m_types.GetSize(), 1);
    });
    EXPECT_EQ(pages, 2); // one a side
}

// A subgrade design table of road K1 drawn by its command from readable
// files, its sections at 0 and 400.
class SubgradeDsgnUpdateTest : public RoadTablesUpdateTest {
protected:
    // The base goes first because the files and the road need its sandbox and drawing. The driver
    // is registered by address and must stay alive until TearDown takes it back.
    void SetUp() override {
        RoadTablesUpdateTest::SetUp();
        DrawRoad(L"K1", L"主路"); // stakes 0 to 500
        WriteSubgradeProfileAndSlopes();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // Unregistered before the base is torn down and before m_driver is destroyed, so that no
        // dialog can reach a driver that has gone.
        ui::SetDriver(nullptr);
        RoadTablesUpdateTest::TearDown();
    }
    template <class Check> void WithFirstPage(const Check& check) {
        bool seen = false;
        ForEachPage<CSubgradeTblEnt>(Db(), [&](CSubgradeTblEnt& page) {
            if (!seen) check(page);
            // Set after the first check, so later pages are skipped. The expectation below then
            // fails when there was no page, where the checks would otherwise be passed over
            // silently.
            seen = true;
        });
        EXPECT_TRUE(seen) << "no subgrade design page";
    }

    DialogDriver<CSubgradeTblDlg> m_driver;
};

// Both cases draw a table from 0 to 400 and then change the section file. A table of the whole
// road shrinks to the file's 300; one with its own range stays at 400, although the file now
// reaches 450.
TEST_F(SubgradeDsgnUpdateTest, AnUpdateTakesTheSectionFilesRangeOnlyForATableOfTheWholeRoad) {
    const struct {
        const char* what;
        bool wholeRoad;
        std::initializer_list<double> sections;
        double end;
    } cases[] = {
        {"the whole road", true, {0.0, 300.0}, 300.0},
        {"a range of its own", false, {0.0, 300.0, 450.0}, 400.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSections(L"T:\\Prj\\K1.hdm", {0.0, 400.0});
        Script(step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER) + L"\nok\n500000,3000000\n");
        Eval(L"(command \"SubgradeTbl\")");
        ASSERT_EQ(Pages().size(), 1u);
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForWrite) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            // The flag is set on the drawn entity itself, which is why the pages are opened for
            // write here. It has to be in place before the updater reads it.
            if (auto* page = dynamic_cast<CSubgradeTblEnt*>(opened)) page->SetIsTotalAxis(c.wholeRoad);
            opened->Close();
        }
        WriteSections(L"T:\\Prj\\K1.hdm", c.sections);
        scheduleui::CTableUpdater updater(kSubgradeTable);
        updater.SetPrjName(L"Prj");
        updater.SetStakeCode(L"K1");
        updater.AddFile(L"T:\\Prj\\k1.HDM");
        EXPECT_TRUE(updater.Run());
        CArray<double, double> stakes;
        // The expected count comes from the road's station list as it is after the run, since the
        // rows stand at these stations and not just at the sections.
        scheduleui::GetSubgradeStkArr(L"K1", stakes);
        // The tolerance lets a station at exactly 0 or at the end count in spite of rounding.
        const double step = DL::GetDoublePrec(-1);
        int inRange = 0;
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            if (stakes[i] > -step && stakes[i] < c.end + step) ++inRange;
        WithFirstPage([&](CSubgradeTblEnt& page) {
            EXPECT_DOUBLE_EQ(page.GetStartStake(), 0.0);
            EXPECT_DOUBLE_EQ(page.GetEndStake(), c.end);
            EXPECT_EQ(page.GetDataCount(), inRange);
        });
        // Everything is erased, the road included, so it is drawn again for the next case, which
        // expects a single page.
        Eval(L"(command \"_.ERASE\" (ssget \"X\") \"\")");
        DrawRoad(L"K1", L"主路");
    }
}

// The listed file is not the table's own, so the rows stay and nothing is reported. The palette
// message is set all the same, which shows that the road's table is found before the file is
// compared.
TEST_F(SubgradeDsgnUpdateTest, ATableOfTheRoadIsFoundBeforeItsFilesAreTested) {
    WriteSections(L"T:\\Prj\\K1.hdm", {0.0, 400.0});
    Script(step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeTbl\")");
    ASSERT_EQ(Pages().size(), 1u);
    const int rows = Pages()[0].rows;
    // The sections are shortened so that a table wrongly recomputed could show in the row count.
    WriteSections(L"T:\\Prj\\K1.hdm", {0.0, 300.0});
    auto update = MakeUpdate(L"K1");
    scheduleui::CTableUpdater updater(kSubgradeTable);
    updater.SetPrjName(L"Prj");
    updater.SetStakeCode(L"K1");
    updater.SetUpdate(update.get());
    updater.AddFile(L"T:\\Prj\\K2.hdm");
    EXPECT_TRUE(updater.Run());
    EXPECT_EQ(update->TipMsg(), L"动态更新：\n正在更新 路基设计表");
    EXPECT_EQ(Pages()[0].rows, rows);
    EXPECT_TRUE(Log().empty());
}

} // namespace
} // namespace scheduleuitest
