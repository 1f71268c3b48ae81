// The earthwork table dialog: the range of the road's earthwork file (its
// smallest and largest stake, whatever the records' order), the checks of
// "绘制" against that range, the clearing check that follows the statistics
// table, the frame list that follows the draw-frame flag alone, the missing
// and empty files; the command "EwkTable" drawing the chosen range with the
// chosen statistics table and flags.
#include "scheduleuitest.h"

#include "scheduleui/creation/ewktbldlg.h"

#include "schedules/kinds/ewktable.h"

#include "roadstore/ewkfile.h"
#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;


class EwkTblDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        WriteEarthwork(L"T:\\Prj\\K1.ewk", {100.0, 0.0, 50.0}); // not in stake order
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static void WriteEarthwork(const wchar_t* path, std::initializer_list<double> stakes) {
        HDM::CEwkDataArray records;
        for (double stake : stakes) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(path, records));
    }
    INT_PTR Run(const std::wstring& steps) {
        Script(steps + L"\n");
        CEwkTblDlg dialog;
        dialog.m_strStakeCode = L"K1";
        const INT_PTR result = dialog.DoModal();
        m_first = dialog.m_dFirstStake;
        m_last = dialog.m_dLastStake;
        return result;
    }

    DialogDriver<CEwkTblDlg> m_driver;
    double m_first = 0.0, m_last = 0.0;
};

TEST_F(EwkTblDlgTest, TheRangeOfTheRecordsIsOfferedAndCheckedOnDraw) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip; // null: accepted
    } cases[] = {
        {"the first and last record", L"0", L"100", nullptr},
        {"inside", L"20", L"60", nullptr},
        {"an end less than the precision above the start", L"50", L"50.0005", L"结束桩号必须大于起始桩号"},
        {"an end below the start", L"60", L"20", L"结束桩号必须大于起始桩号"},
        {"a start below the smallest stake", L"-10", L"100", L"起始桩号-10小于最小桩号0"},
        {"an end above the largest stake", L"0", L"200", L"结束桩号200大于最大桩号100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool opened = false;
        std::wstring tip;
        int steps = 0;
        m_driver.onStep = [&](CEwkTblDlg& dialog) {
            if (++steps == 1) {
                opened = true;
                CString start, end;
                dialog.GetDlgItemText(CEwkTblDlg::IDC_START, start);
                dialog.GetDlgItemText(CEwkTblDlg::IDC_END, end);
                EXPECT_EQ(start, L"0");
                EXPECT_EQ(end, L"100");
            }
            if (steps == 4) tip = ShownTip();
        };
        const std::wstring steps1 = step::Lines(
            {step::Set(CEwkTblDlg::IDC_START, c.start), step::Set(CEwkTblDlg::IDC_END, c.end), L"ok"});
        const INT_PTR result = Run(c.tip == nullptr ? steps1 : steps1 + L"\ncancel");
        EXPECT_TRUE(opened);
        if (c.tip == nullptr) {
            EXPECT_EQ(result, IDOK);
            EXPECT_DOUBLE_EQ(m_first, std::wcstod(c.start, nullptr));
            EXPECT_DOUBLE_EQ(m_last, std::wcstod(c.end, nullptr));
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        }
    }
}

TEST_F(EwkTblDlgTest, TheClearingTableEnablesTheClearingCheckAndTheFrameListFollowsTheFlag) {
    int steps = 0;
    m_driver.onStep = [&](CEwkTblDlg& dialog) {
        ++steps;
        const bool clearing = dialog.GetDlgItem(CEwkTblDlg::IDC_CLEARING)->IsWindowEnabled() != FALSE;
        const bool frames = dialog.GetDlgItem(CEwkTblDlg::IDC_FRAME)->IsWindowEnabled() != FALSE;
        const bool check = dialog.GetDlgItem(CEwkTblDlg::IDC_DRAW_BORDER)->IsWindowEnabled() != FALSE;
        if (steps == 1 || steps == 3) { // at opening, after "边坡统计表"
            EXPECT_FALSE(clearing);
        }
        if (steps == 2) { // after "清表统计表"
            EXPECT_TRUE(clearing);
        }
        if (steps == 5) {                        // frame ticked, then Word
            EXPECT_FALSE(check);
            EXPECT_TRUE(frames);
        }
    };
    Run(step::Lines({step::Choose(CEwkTblDlg::IDC_KIND, L"清表统计表"), step::Choose(CEwkTblDlg::IDC_KIND, L"边坡统计表"),
                     step::Check(CEwkTblDlg::IDC_DRAW_BORDER), step::Check(CEwkTblDlg::IDC_WORD), L"cancel"}));
    EXPECT_EQ(steps, 5);
}

TEST_F(EwkTblDlgTest, AMissingOrEmptyFileIsRefusedWithItsMessage) {
    m_checkMessageBoxes = false;
    WriteEarthwork(L"T:\\Prj\\empty.ewk", {});
    for (const wchar_t* path : {L"T:\\Prj\\none.ewk", L"T:\\Prj\\empty.ewk"}) {
        SCOPED_TRACE(platform::WideToUtf8(path));
        int steps = 0;
        m_driver.onStep = [&](CEwkTblDlg&) { ++steps; };
        EXPECT_EQ(Run(step::Lines({step::Set(CEwkTblDlg::IDC_FILE, path), L"ok", L"ok", L"cancel"})), IDCANCEL);
        EXPECT_EQ(steps, 3) << "the dialog stayed open after the message";
    }
}

// What the first earthwork page of model space was drawn with.
struct EwkPageSettings {
    int countType = -1;
    bool perKm = false;
    bool clearing = false;
};

class EwkTableCommandTest : public EwkTblDlgTest {
protected:
    void SetUp() override {
        EwkTblDlgTest::SetUp();
        WriteEarthworkFile(L"K1.ewk", 200);
    }
    // The command with the range 40 to 160 of "T:\Prj\K1.ewk" and the
    // further dialog steps, the pages' upper left corner at the survey point.
    void RunCommand(std::initializer_list<std::wstring> choices = {}) {
        std::vector<std::wstring> steps = {step::Set(CEwkTblDlg::IDC_FILE, L"T:\\Prj\\K1.ewk"),
                                           step::Set(CEwkTblDlg::IDC_START, L"40"),
                                           step::Set(CEwkTblDlg::IDC_END, L"160")};
        steps.insert(steps.end(), choices.begin(), choices.end());
        std::wstring script;
        for (const std::wstring& line : steps)
            script += line + L"\n";
        Script(script + L"ok\n500000,3000000\n");
        Eval(L"(command \"EwkTable\")");
    }
    std::set<std::wstring> PageIds() {
        std::set<std::wstring> ids;
        for (const PageSeen& page : Pages())
            ids.insert(page.id);
        return ids;
    }
    EwkPageSettings FirstPageSettings() {
        EwkPageSettings seen;
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            const auto* page = dynamic_cast<const CEwkTblEnt*>(opened);
            const bool found = page != nullptr && seen.countType < 0;
            if (found) seen = {page->GetCountType(), page->GetIsKm(), page->GetIsQB()};
            opened->Close();
        }
        return seen;
    }
};

TEST_F(EwkTableCommandTest, ARunDrawsTheChosenRangeUnderOneIdentifierThatOneUndoTakesBack) {
    SetEcho(1);
    RunCommand();
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_FALSE(pages.empty());
    int rows = 0;
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.file, L".\\K1.ewk");
        EXPECT_EQ(page.project, L"Prj");
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.type, kEwkTable);
        rows += page.rows;
    }
    EXPECT_EQ(rows, 7) << "the stations 40 to 160, every 20 m";
    const std::set<std::wstring> first = PageIds();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(*first.begin(), platform::GuidToString(GUID{}));

    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TableEntities(), 0);

    RunCommand();
    const std::set<std::wstring> second = PageIds();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*second.begin(), *first.begin());
}

TEST_F(EwkTableCommandTest, TheStatisticsTableAndItsFlagsReachTheTable) {
    const struct {
        const char* what;
        std::initializer_list<std::wstring> choices;
        int countType;
        bool perKm, clearing;
    } cases[] = {
        {"the defaults", {}, 0, false, false},
        {"the slope table per kilometre",
         {step::Choose(CEwkTblDlg::IDC_KIND, L"边坡统计表"), step::Check(CEwkTblDlg::IDC_PER_KM)},
         6,
         true,
         false},
        {"the clearing table by fill and cut sections",
         {step::Choose(CEwkTblDlg::IDC_KIND, L"清表统计表"), step::Uncheck(CEwkTblDlg::IDC_PER_KM),
          step::Check(CEwkTblDlg::IDC_CLEARING)},
         CEwkTblDlg::kClearingTable,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunCommand(c.choices);
        const EwkPageSettings seen = FirstPageSettings();
        EXPECT_EQ(seen.countType, c.countType);
        EXPECT_EQ(seen.perKm, c.perKm);
        EXPECT_EQ(seen.clearing, c.clearing);
        Eval(L"(command \"_.UNDO\" \"1\")");
    }
}

} // namespace
} // namespace scheduleuitest
