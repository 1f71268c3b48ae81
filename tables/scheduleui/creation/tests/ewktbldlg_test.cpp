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
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"
#include "officeread.h"

#include "base/codepage.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cwchar>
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

// The document's numbers are written to three decimals.
constexpr double kHalfThousandth = 0.0005 + 1e-9;

// The earthwork document, through the command: every page one table of two
// halves side by side, each column under its own heading and unit, a
// stake's row its fill and cut areas and the volumes and distance of the
// interval to the next stake, each interval once (each half and each page
// opening with the stake the one before closed), as worked out here from
// the earthwork file: the average of the end areas times the distance. With
// kilometre subtotals the row under a half holds the fill and cut of the
// kilometre ending in it, under the volumes' headings. LibreOffice prints a
// page a table page, each with its stakes.
TEST_F(EwkTableCommandTest, TheDocumentReadsAStakeAndItsIntervalAcrossARow) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    // Stations every 20 m from 0 to 1400, areas that change along the road.
    constexpr int kStations = 71;
    const auto fill = [](int k) { return 1.0 + k % 5 * 0.25; };
    const auto cut = [](int k) { return 0.5 * (k % 3); };
    HDM::CEwkDataArray records;
    for (int k = 0; k < kStations; ++k) {
        HDM::CEwkData record;
        record.m_dStake = 20.0 * k;
        record.m_dFillArea[0] = fill(k);
        record.m_dCutArea[0] = cut(k);
        records.Add(record);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K2.ewk", records));
    const auto stakeText = [](int k) {
        wchar_t text[32];
        std::swprintf(text, 32, L"K%d+%03d", 20 * k / 1000, 20 * k % 1000);
        return std::wstring(text);
    };
    const std::vector<std::wstring> headings = {L"桩号", L"填方面积(㎡)", L"挖方面积(㎡)", L"填方数量(m³)", L"挖方数量(m³)",
                                                L"距离(m)"};
    const struct {
        const char* what;
        const wchar_t* templateFile;
        bool perKm;
        const wchar_t* saved;
    } cases[] = {{"plain", L"tfjsb.docx", false, L"T:\\Prj\\土方计算表.docx"},
                 {"kilometre subtotals", L"tfjsbkm.docx", true, L"T:\\Prj\\土方计算表(2).docx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallShippedTemplate(c.templateFile);
        Script(step::Lines({step::Set(CEwkTblDlg::IDC_FILE, L"T:\\Prj\\K2.ewk"), step::Set(CEwkTblDlg::IDC_START, L"0"),
                            step::Set(CEwkTblDlg::IDC_END, L"1400"),
                            c.perKm ? step::Check(CEwkTblDlg::IDC_PER_KM) : step::Uncheck(CEwkTblDlg::IDC_PER_KM),
                            step::Check(CEwkTblDlg::IDC_WORD)}) +
               L"\nok\n");
        Eval(L"(command \"EwkTable\")");
        ASSERT_TRUE(suitetest::NativeExists(c.saved));
        const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"), c.saved);
        ASSERT_FALSE(tables.empty());
        std::vector<int> seen; // the stations in the document's order, a half's opening repeat left out
        std::vector<std::vector<int>> pageStations;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const auto& rows = tables[t];
            ASSERT_GE(rows.size(), 36u) << "table " << t;
            ASSERT_EQ(rows[0].size(), 12u) << "table " << t;
            for (std::size_t h = 0; h < 2; ++h)
                for (std::size_t j = 0; j < 6; ++j)
                    EXPECT_EQ(rows[0][6 * h + j], headings[j]) << "table " << t << " half " << h;
            pageStations.emplace_back();
            for (std::size_t h = 0; h < 2; ++h) {
                int last = -1; // the half's last station
                double kmFill = 0, kmCut = 0;
                for (std::size_t r = 1; r <= 35; ++r) {
                    const std::vector<std::wstring>& row = rows[r];
                    const std::wstring& stake = row[6 * h];
                    if (stake.empty()) continue;
                    int k = 0;
                    while (k < kStations && stakeText(k) != stake) ++k;
                    ASSERT_LT(k, kStations) << platform::WideToUtf8(stake);
                    const std::string where = std::string(c.what) + " " + platform::WideToUtf8(stake);
                    EXPECT_NEAR(*NumberIn(row[6 * h + 1]), fill(k), kHalfThousandth) << where;
                    EXPECT_NEAR(NumberIn(row[6 * h + 2]).value_or(0), cut(k), kHalfThousandth) << where;
                    pageStations.back().push_back(k);
                    if (r > 1 || seen.empty() || seen.back() != k) seen.push_back(k);
                    // The interval to the next stake, on the stake's row; none
                    // after the last station, nor after a half's last stake
                    // (the next half repeats it).
                    const bool next = r < 35 && !rows[r + 1][6 * h].empty();
                    if (next) {
                        EXPECT_NEAR(*NumberIn(row[6 * h + 3]), (fill(k) + fill(k + 1)) / 2 * 20, kHalfThousandth) << where;
                        EXPECT_NEAR(NumberIn(row[6 * h + 4]).value_or(0), (cut(k) + cut(k + 1)) / 2 * 20, kHalfThousandth)
                            << where;
                        EXPECT_NEAR(*NumberIn(row[6 * h + 5]), 20, kHalfThousandth) << where;
                    } else {
                        for (std::size_t j = 3; j < 6; ++j) EXPECT_EQ(row[6 * h + j], L"") << where;
                    }
                    last = k;
                }
                if (!c.perKm || last < 0) continue;
                // The kilometre's subtotal under the half: the intervals of
                // the kilometre that ends on one of its stakes (the road's
                // end closes its last).
                ASSERT_GE(rows.size(), 37u);
                const std::vector<std::wstring>& km = rows[36];
                for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(km[6 * h + j], L"本公里小计(m³)");
                int end = -1;
                for (std::size_t r = 2; r <= 35; ++r)
                    for (int k = 0; k < kStations; ++k)
                        if (stakeText(k) == rows[r][6 * h] && (k * 20 % 1000 == 0 || k == kStations - 1)) end = k;
                if (end < 0) {
                    EXPECT_EQ(km[6 * h + 3], L"");
                    continue;
                }
                for (int k = (end * 20 - 1) / 1000 * 50; k < end; ++k) {
                    kmFill += (fill(k) + fill(k + 1)) / 2 * 20;
                    kmCut += (cut(k) + cut(k + 1)) / 2 * 20;
                }
                EXPECT_NEAR(NumberIn(km[6 * h + 3]).value_or(-1), kmFill, kHalfThousandth);
                EXPECT_NEAR(NumberIn(km[6 * h + 4]).value_or(-1), kmCut, kHalfThousandth);
            }
        }
        std::vector<int> all;
        for (int k = 0; k < kStations; ++k) all.push_back(k);
        EXPECT_EQ(seen, all) << "every station once, in road order";
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(c.saved, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        ASSERT_EQ(printed.pages, static_cast<int>(tables.size())) << "a printed page a table page";
        const std::vector<std::wstring> pages = printed.Pages();
        for (std::size_t p = 0; p < pages.size() && p < pageStations.size(); ++p)
            for (int k : pageStations[p])
                EXPECT_NE(pages[p].find(stakeText(k)), std::wstring::npos) << "page " << p + 1 << " " << k;
    }
}

} // namespace
} // namespace scheduleuitest
