// The subgrade earth and rock table's input dialog and its conversion
// factor dialog: what opening finds, the OK checks, the proportion list's
// edits, the library of sets, the factors in the project's settings file and
// the run from the LISP function to the drawn table.
#include "reporttest.h"

#include "reporttables/earthwork/tsfbdlg.h"

#include "reporttables/records/stakerange.h"
#include "schedules/generators/soilfactordlg.h"

#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"

#include "commonkit/inisetting.h"
#include "roadtest/ewhjob.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Volumes are drawn to three decimals.
constexpr double kDrawnHalfThousandth = 0.0005;

schedules::ProportionRow TsfbRow(std::initializer_list<const wchar_t*> cells) {
    schedules::ProportionRow row;
    int c = 0;
    for (const wchar_t* cell : cells)
        row[c++] = cell;
    return row;
}

class TsfbDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        m_libraryPath = CBl_tsfbDlg::LibraryPath().GetString();
        ASSERT_FALSE(m_libraryPath.empty());
        m_userFolder = m_libraryPath.substr(0, m_libraryPath.rfind(L'\\'));
        std::filesystem::create_directories(suitetest::Native(m_userFolder));
        HDM::CEwkDataArray records;
        for (double stake : {0.0, 20.0, 40.0}) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_bValid = true;
            record.m_dCutArea[0] = 50;
            record.m_dFillArea[0] = 30;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
        m_chain.SetStakeCode(L"K1");
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ReportTest::TearDown();
    }
    static void Proportions(const std::vector<schedules::ProportionRow>& rows) {
        ASSERT_TRUE(schedules::WriteProportionFile(L"T:\\Prj\\K1.ljtsf", rows));
    }
    static std::string NativeText(const wchar_t* path) {
        std::ifstream in(platform::MapPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The dialog run with the script; its answer.
    INT_PTR Run(CBl_tsfbDlg& dialog, const std::wstring& script) {
        Script(script);
        return dialog.DoModal();
    }
    CString Stake(double stake) const { return reporttables::RangeStakeText(m_chain, stake); }

    CBrokenChain m_chain;
    suitetest::OnOpenDriver<CBl_tsfbDlg> m_driver;
    // The library in the user settings folder.
    std::wstring m_libraryPath;
    std::wstring m_userFolder;
};

TEST_F(TsfbDlgTest, OkHandsOnTheMainRoadsResultsAndProportions) {
    Proportions({TsfbRow({Stake(0), Stake(40), L"50", L"30", L"20", L"0", L"0", L"0", L"100", L"100", L"100", L"90",
                          L"90", L"90"})});
    CString group;
    m_driver.onOpen = [&](CBl_tsfbDlg& open) { open.GetDlgItemText(CBl_tsfbDlg::IDC_GROUP, group); };
    ui::SetDriver(&m_driver);
    CBl_tsfbDlg dialog;
    ASSERT_EQ(Run(dialog, step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), step::Check(CBl_tsfbDlg::IDC_EXCEL),
                                       step::Check(CBl_tsfbDlg::IDC_TOPSOIL), L"ok"})),
              IDOK);
    EXPECT_EQ(group, L"土石方分类比例数据(桩号范围：" + Stake(0) + L" -- " + Stake(40) + L")");
    const LjtsfjsbInput input = dialog.Input();
    EXPECT_EQ(input.fileType, 1);
    EXPECT_EQ(input.outputType, 2);
    EXPECT_EQ(input.topsoil, 1);
    EXPECT_EQ(input.perKm, 1);
    EXPECT_EQ(input.roadName, L"主路");
    EXPECT_EQ(input.stakeCode, L"K1");
    EXPECT_EQ(input.records.GetSize(), 3);
    ASSERT_EQ(input.proportions.GetSize(), 1);
    EXPECT_EQ(input.proportions[0].m_value[1], 40.0);
    EXPECT_EQ(input.proportions[0].m_value[2], 50.0);
    EXPECT_EQ(input.proportions[0].m_value[11], 90.0);
    EXPECT_EQ(input.factors.m_value[0], 1.23);
    // The factors' settings file came from the installation on first use.
    EXPECT_TRUE(std::filesystem::exists(suitetest::Native(L"T:\\Prj\\kvvrcfg.ini")));
    // Closing wrote the library, the tag alone.
    EXPECT_EQ(NativeText(m_libraryPath.c_str()), "vorl60\r\n");
}

TEST_F(TsfbDlgTest, OkRefusesWhatItCannotUse) {
    const wchar_t* full[] = {L"100", L"0", L"0", L"0", L"0", L"0"};
    const auto row = [&](const CString& start, const CString& end, const wchar_t* first = L"100") {
        schedules::ProportionRow r = TsfbRow({start, end, first, full[1], full[2], full[3], full[4], full[5]});
        return r;
    };
    const struct {
        const char* label;
        std::vector<schedules::ProportionRow> rows;
        std::wstring steps;
        const wchar_t* said;
    } cases[] = {
        {"an empty start", {row(L"", Stake(40))}, step::Check(CBl_tsfbDlg::IDC_RESULTS),
         L"第行1第1列没有输入起始桩号，请重新输入。"},
        {"overlapping ranges", {row(Stake(0), Stake(30)), row(Stake(20), Stake(40))},
         step::Check(CBl_tsfbDlg::IDC_RESULTS), L"第1行与第2行桩号范围重叠，请重新输入。"},
        // Sorted by their stations, 2000 is the first row (by its text it would follow 10000).
        {"stakes in station order", {row(L"10000", L"10020"), row(L"2000", L"2020", L"90")},
         step::Check(CBl_tsfbDlg::IDC_RESULTS), L"第1行土石方分类比例数据总和不等于100，请重新输入。"},
        {"no allocation file", {}, step::Check(CBl_tsfbDlg::IDC_ALLOCATION), L"请选择土方调配文件。"},
        {"a missing allocation file", {},
         step::Lines({step::Check(CBl_tsfbDlg::IDC_ALLOCATION), step::Set(CBl_tsfbDlg::IDC_ALLOCATION_FILE, L"T:\\Prj\\none.ewh")}),
         L"指定的土方调配文件不存在，请重新选择。"},
        {"a missing result file", {},
         step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), step::Set(CBl_tsfbDlg::IDC_RESULT_FILE, L"T:\\Prj\\none.ewk")}),
         L"指定的土方结果文件不存在，请重新选择。"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (!c.rows.empty()) Proportions(c.rows);
        CBl_tsfbDlg dialog;
        EXPECT_EQ(Run(dialog, step::Lines({c.steps, L"ok", L"ok", L"cancel"})), IDCANCEL) << c.label;
        EXPECT_TRUE(Shown(c.said)) << c.label;
    }
}

TEST_F(TsfbDlgTest, StakeEditsKeepToTheRecordsAndAddedRowsFollowOn) {
    Proportions({TsfbRow({Stake(0), Stake(20), L"100"})});
    std::vector<CString> seen;
    m_driver.onOpen = [&](CBl_tsfbDlg& open) {
        suitetest::EditListCell(open.m_list, 0, 1, L"100"); // beyond the records: their end
        seen.push_back(open.m_list.GetItemText(0, 1));
        suitetest::EditListCell(open.m_list, 0, 1, L"40.0001"); // the same stake written otherwise
        seen.push_back(open.m_list.GetItemText(0, 1));
        suitetest::EditListCell(open.m_list, 0, 0, L"abc"); // no stake: dropped
        seen.push_back(open.m_list.GetItemText(0, 0));
        suitetest::EditListCell(open.m_list, 0, 3, L"");
        seen.push_back(open.m_list.GetItemText(0, 3));
        open.SendMessage(WM_COMMAND, CBl_tsfbDlg::IDC_ADD_ROW, 0);
        for (int c : {0, 1, 2, 8, 13})
            seen.push_back(open.m_list.GetItemText(1, c));
    };
    ui::SetDriver(&m_driver);
    CBl_tsfbDlg dialog;
    Run(dialog, step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), L"ok", L"ok", L"cancel"}));
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], Stake(40));
    EXPECT_EQ(seen[1], Stake(40));
    EXPECT_EQ(seen[2], Stake(0));
    EXPECT_EQ(seen[3], L"");
    // The added row: from the last row's end to the records' end, every
    // class used in full, no shares yet.
    EXPECT_EQ((std::vector<CString>(seen.begin() + 4, seen.end())),
              (std::vector<CString>{Stake(40), Stake(40), L"", L"100", L"100"}));
    // The added row starts where the first now ends, at the records' end,
    // and ends there too: OK stops at it.
    EXPECT_TRUE(Shown(L"第行2起始桩号大于或等于结束桩号，请重新输入。"));
}

TEST_F(TsfbDlgTest, LibrarySetsFillTheSelectedRowsAndAreKeptOnce) {
    suitetest::WriteText(m_libraryPath.c_str(), L"vorl60\r\n30  30  40  0  0  0\r\n1  2  3\r\n");
    Proportions({TsfbRow({Stake(0), Stake(20)}), TsfbRow({Stake(20), Stake(40), L"50", L"50"})});
    std::vector<CString> cells;
    m_driver.onOpen = [&](CBl_tsfbDlg& open) {
        open.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        open.SendMessage(WM_COMMAND, CBl_tsfbDlg::IDC_CHOOSE_SET, 0); // the "menu 241" step answers
        for (int c = 2; c < 8; ++c)
            cells.push_back(open.m_list.GetItemText(0, c));
        open.SendMessage(WM_COMMAND, CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, 0); // known already
        open.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        open.SendMessage(WM_COMMAND, CBl_tsfbDlg::IDC_ADD_TO_LIBRARY, 0); // 50 50 added
    };
    ui::SetDriver(&m_driver);
    CBl_tsfbDlg dialog;
    Run(dialog, step::Lines({L"menu 241", L"cancel"}));
    EXPECT_EQ(cells, (std::vector<CString>{L"30", L"30", L"40", L"0", L"0", L"0"}));
    EXPECT_EQ(NativeText(m_libraryPath.c_str()), "vorl60\r\n30  30  40  0  0  0\r\n1  2  3\r\n50  50  0  0  0  0\r\n");
}

TEST_F(TsfbDlgTest, TheListsMenuDeletesTheSelectedRowAndAnEmptyLibraryTellsSo) {
    Proportions({TsfbRow({Stake(0), Stake(20), L"100"}), TsfbRow({Stake(20), Stake(40), L"100"})});
    int left = -1;
    CString tip;
    m_driver.onOpen = [&](CBl_tsfbDlg& open) {
        open.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        open.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(open.m_list.GetSafeHwnd()), 0); // "menu 32773"
        left = open.m_list.GetItemCount();
        open.SendMessage(WM_COMMAND, CBl_tsfbDlg::IDC_CHOOSE_SET, 0);
        tip = DL::BalloonToolTip().ShownText();
    };
    ui::SetDriver(&m_driver);
    CBl_tsfbDlg dialog;
    Run(dialog, step::Lines({L"menu 32773", L"cancel"}));
    EXPECT_EQ(left, 1);
    EXPECT_NE(std::wstring(tip.GetString()).find(L"没有找到配比记录，请先添加配比"), std::wstring::npos);
}

TEST_F(TsfbDlgTest, AnUnreadableLibraryIsLeftAsItIsWithoutAsking) {
    // A folder where the library should be: there, and it does not read.
    ASSERT_TRUE(std::filesystem::create_directory(platform::MapPath(m_libraryPath.c_str())));
    suitetest::WriteText(std::wstring(m_libraryPath.c_str()) + L"\\kept.txt", L"kept");
    CBl_tsfbDlg dialog;
    Run(dialog, L"cancel");
    EXPECT_FALSE(Shown(L"时发生错误")); // not the write failure's box
    EXPECT_EQ(NativeText((std::wstring(m_libraryPath.c_str()) + L"\\kept.txt").c_str()), "kept");
}

TEST_F(TsfbDlgTest, ALibraryThatCannotBeWrittenAsksToRetry) {
    std::filesystem::remove_all(suitetest::Native(m_userFolder));
    CBl_tsfbDlg dialog;
    Run(dialog, step::Lines({L"cancel", L"retry", L"cancel"}));
    int asked = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        asked += line.find(L"提示：写入文件：" + m_libraryPath + L"时发生错误。") != std::wstring::npos;
    EXPECT_EQ(asked, 2); // once more after Retry
}

TEST_F(TsfbDlgTest, OptionsComeBackAtTheNextOpening) {
    suitetest::WriteText(L"T:\\Prj\\K1.ewh", L"土方数据\n");
    CBl_tsfbDlg first;
    ASSERT_EQ(Run(first, step::Lines({step::Check(CBl_tsfbDlg::IDC_ALLOCATION),
                                      step::Set(CBl_tsfbDlg::IDC_ALLOCATION_FILE, L"T:\\Prj\\K1.ewh"),
                                      step::Choose(CBl_tsfbDlg::IDC_SHEET_SIZE, 1), step::Uncheck(CBl_tsfbDlg::IDC_PER_KM),
                                      step::Check(CBl_tsfbDlg::IDC_INTEGER), step::Check(CBl_tsfbDlg::IDC_WORD), L"ok"})),
              IDOK);
    EXPECT_EQ(first.Input().allocationPath, L"T:\\Prj\\K1.ewh");
    CBl_tsfbDlg second;
    Run(second, L"cancel");
    EXPECT_EQ(second.m_nSheetSize, 1);
    EXPECT_FALSE(second.m_bPerKm);
    EXPECT_TRUE(second.m_bInteger);
    EXPECT_EQ(second.m_nOutputType, 1);
    EXPECT_EQ(second.m_nFileType, 0);
}

class SoilFactorDlgTest : public TsfbDlgTest {
protected:
    suitetest::OnOpenDriver<CSoilFactorDlg> m_factorDriver;
};

TEST_F(SoilFactorDlgTest, TheFactorsAreReadInRangeAndWrittenBackAfterOk) {
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[土石转换系数]\r\n一类土=20\r\n二类土=1.5\r\n");
    std::vector<CString> shown;
    m_factorDriver.onOpen = [&](CSoilFactorDlg& open) {
        for (int k = 0; k < 2; ++k)
            shown.push_back(open.m_list.GetItemText(k, 1));
        suitetest::EditListCell(open.m_list, 2, 1, L"1.3");
        suitetest::EditListCell(open.m_list, 3, 1, L"11"); // beyond 10: dropped
    };
    ui::SetDriver(&m_factorDriver);
    CBl_tsfbDlg dialog;
    Run(dialog, step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), step::Click(CBl_tsfbDlg::IDC_SOIL_FACTOR), L"ok",
                             L"cancel"}));
    EXPECT_EQ(shown, (std::vector<CString>{L"1.23", L"1.5"}));
    EXPECT_EQ(dialog.m_factors.m_value[2], 1.3);
    EXPECT_EQ(dialog.m_factors.m_value[3], 0.92);
    INISetting settings(L"T:\\Prj\\kvvrcfg.ini");
    EXPECT_EQ(settings.GetSetting(L"三类土", L"", L"土石转换系数"), L"1.3");
    EXPECT_EQ(settings.GetSetting(L"一类土", L"", L"土石转换系数"), L"1.23");
    EXPECT_EQ(settings.GetSetting(L"一类石", L"", L"土石转换系数"), L"0.92");
}

TEST_F(TsfbDlgTest, TheLispFunctionDrawsTheResultsTable) {
    Proportions({TsfbRow({Stake(0), Stake(40), L"50", L"30", L"20", L"0", L"0", L"0", L"100", L"100", L"100", L"100",
                          L"100", L"100"})});
    Script(step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), L"ok", L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(bl_lujitushifangjsb)"), L"5100");
    bool table = false;
    for (const reporttest::ReferenceSeen& r : References())
        table = table || r.block.find(L"bl_ljtsfjsb_a3") != std::wstring::npos;
    EXPECT_TRUE(table);
    long soil = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { soil += std::wstring(t.textStringConst()) == L"600"; });
    EXPECT_GE(soil, 1); // the first row's soil used in place

    // Cancelled: nothing more is drawn and nothing printed.
    const std::size_t drawn = References().size();
    Script(L"cancel");
    Printed();
    EXPECT_EQ(Eval(L"(bl_lujitushifangjsb)"), L"-5002");
    EXPECT_EQ(References().size(), drawn);
    EXPECT_EQ(Printed(), L"");
}

// Drawn by the table command from an allocation file: the row a borrow
// pit served shows what the allocation borrowed, soil and rock.
TEST_F(TsfbDlgTest, TheCommandDrawsTheBorrowTheAllocationMade) {
    // (0, 20) serves (40, 60) with its 100 m³, the pit at −150 the rest.
    suitetest::WriteText(L"T:\\Prj\\K1.ewh",
                         ewhjob::ThreeStretches(100, false,
                                                L"(0.000~20.000) (40.000~60.000) 0\r\n"
                                                L"(-180.000~-120.000) (40.000~60.000) 0\r\n"));
    double fill = 0;
    for (int k = 0; k < 6; ++k) fill += 100 * ewhjob::kShare[k] / ewhjob::kFactor[k];
    double left = 300 - fill, soil = 0, rock = 0;
    for (int k = 0; k < 6 && left > 0; ++k) {
        const double gives = 500 * ewhjob::kShare[k] / ewhjob::kFactor[k];
        (k < 3 ? soil : rock) += gives <= left ? 500 * ewhjob::kShare[k] : left * ewhjob::kFactor[k];
        left -= std::min(gives, left);
    }
    Script(step::Lines({step::Check(CBl_tsfbDlg::IDC_ALLOCATION),
                        step::Set(CBl_tsfbDlg::IDC_ALLOCATION_FILE, L"T:\\Prj\\K1.ewh"), L"ok", L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(bl_lujitushifangjsb)"), L"5100");
    // The drawn numbers, to the table's three decimals.
    bool soilShown = false, rockShown = false;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
        const std::wstring text = t.textStringConst();
        wchar_t* end = nullptr;
        const double value = std::wcstod(text.c_str(), &end);
        if (text.empty() || *end != 0) return;
        soilShown = soilShown || std::fabs(value - soil) <= kDrawnHalfThousandth;
        rockShown = rockShown || std::fabs(value - rock) <= kDrawnHalfThousandth;
    });
    EXPECT_TRUE(soilShown) << soil;
    EXPECT_TRUE(rockShown) << rock;
}

// Drawn by the table command from an allocation file: each row shows the
// cut it hauled to another stretch (long haul, in the schematic's column)
// and the total haul of the steps leaving its cut or reaching its fill,
// volume × distance in m³·km, soil and rock apart; the page sums them.
TEST_F(TsfbDlgTest, TheCommandDrawsEachRowsLongHaulAndTotalHaul) {
    // (0, 20) to the fill (40, 60) whole, (20, 40) to the spoil pit at 120,
    // then the borrow pit at −150 to (40, 60).
    suitetest::WriteText(L"T:\\Prj\\K1.ewh",
                         ewhjob::ThreeStretches(100, false,
                                                L"(0.000~20.000) (40.000~60.000) 0\r\n"
                                                L"(20.000~40.000) (90.000~150.000) 0\r\n"
                                                L"(-180.000~-120.000) (40.000~60.000) 0\r\n"));
    const double soilShare = ewhjob::kShare[0] + ewhjob::kShare[1] + ewhjob::kShare[2];
    // (0, 20) yields less than (40, 60) lacks: its 100 m³ go whole, 40 m
    // from middle to middle.
    double fill = 0;
    for (int k = 0; k < 6; ++k)
        fill += 100 * ewhjob::kShare[k] / ewhjob::kFactor[k];
    const double haulSoil = 100 * soilShare, haulRock = 100 - haulSoil;
    // The spoil pit takes the 50 m³ of (20, 40) as they are, 90 m away.
    const double spoilSoil = 50 * soilShare, spoilRock = 50 - spoilSoil;
    // The pit 200 m away gives class by class what the fill still lacks.
    double left = 300 - fill, borrowSoil = 0, borrowRock = 0;
    for (int k = 0; k < 6 && left > 0; ++k) {
        const double gives = 500 * ewhjob::kShare[k] / ewhjob::kFactor[k];
        (k < 3 ? borrowSoil : borrowRock) +=
            gives <= left ? 500 * ewhjob::kShare[k] : left * ewhjob::kFactor[k];
        left -= std::min(gives, left);
    }
    const struct {
        int slot;        // of the A3 sheet: data row j at 5 + j, the page's sums at 28
        double drop;     // a data row's quantities stand half a row below its station
        double longHaul; // 0: none drawn
        double soilKm, rockKm;
    } cells[] = {
        {5, 0.5, 100, haulSoil * 40 / 1000, haulRock * 40 / 1000},
        {6, 0.5, 0, spoilSoil * 90 / 1000, spoilRock * 90 / 1000},
        {7, 0.5, 0, borrowSoil * 200 / 1000, borrowRock * 200 / 1000},
        {28, 0, 100, (haulSoil * 40 + spoilSoil * 90 + borrowSoil * 200) / 1000,
         (haulRock * 40 + spoilRock * 90 + borrowRock * 200) / 1000},
    };
    Script(step::Lines({step::Check(CBl_tsfbDlg::IDC_ALLOCATION),
                        step::Set(CBl_tsfbDlg::IDC_ALLOCATION_FILE, L"T:\\Prj\\K1.ewh"), L"ok",
                        L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(bl_lujitushifangjsb)"), L"5100");

    // The A3 table's columns and rows (sheet millimetres); the block stands
    // at the table's centre, scaled by the drawing unit.
    const double widths[34] = {16.8,   10,     10,     11.8578, 11.8578, 6.9752,  9.0677, 6.9752, 9.0677,
                               6.9752, 9.0677, 6.9752, 9.0677,  6.9752,  9.0677,  6.9752, 9.0677, 11.8578,
                               9.0677, 9.0677, 9.0677, 9.0677,  9.0677,  9.0677,  9.0677, 9.0677, 22.3205,
                               9.0677, 9.0677, 9.0677, 9.0677,  11.8578, 11.8578, 22.3205};
    const double rowHeight = 6.88235, tableHeight = 206.47;
    double tableWidth = 0;
    for (double w : widths)
        tableWidth += w;
    std::vector<reporttest::ReferenceSeen> sheets;
    for (const reporttest::ReferenceSeen& r : References())
        if (r.block.find(L"bl_ljtsfjsb_a3") != std::wstring::npos) sheets.push_back(r);
    ASSERT_EQ(sheets.size(), 1u);
    const double unit = sheets[0].scale.sx;
    const double left0 = sheets[0].position.x - tableWidth / 2 * unit;
    const double top = sheets[0].position.y + tableHeight / 2 * unit;
    const auto columnX = [&](int column) {
        double x = 1;
        for (int c = 0; c < column; ++c)
            x += widths[c];
        return left0 + x * unit;
    };
    // The number drawn with its bottom left there; NaN when none.
    const auto numberAt = [&](int column, int slot, double drop) {
        const double x = columnX(column), y = top + (-(slot + drop) * rowHeight - 5.5) * unit;
        double found = std::nan("");
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            const std::wstring text = t.textStringConst();
            wchar_t* end = nullptr;
            const double value = std::wcstod(text.c_str(), &end);
            if (text.empty() || *end != 0) return;
            const AcGePoint3d at = t.alignmentPoint();
            if (std::fabs(at.x - x) <= road::kSamePoint && std::fabs(at.y - y) <= road::kSamePoint)
                found = value;
        });
        return found;
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.slot);
        if (cell.longHaul > 0)
            EXPECT_NEAR(numberAt(26, cell.slot, cell.drop), cell.longHaul, kDrawnHalfThousandth);
        else
            EXPECT_TRUE(std::isnan(numberAt(26, cell.slot, cell.drop)));
        EXPECT_NEAR(numberAt(31, cell.slot, cell.drop), cell.soilKm, kDrawnHalfThousandth);
        EXPECT_NEAR(numberAt(32, cell.slot, cell.drop), cell.rockKm, kDrawnHalfThousandth);
    }
}

// The console host loads the module, runs the dialog and saves the drawn
// table as DXF.
class TsfbHostTest : public TsfbDlgTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

TEST_F(TsfbHostTest, TheHostDrawsTheTableFromTheDialog) {
    Proportions({TsfbRow({Stake(0), Stake(40), L"50", L"30", L"20", L"0", L"0", L"0", L"100", L"100", L"100", L"100",
                          L"100", L"100"})});
    const std::wstring script = L"(bl_lujitushifangjsb)\n" + step::Check(CBl_tsfbDlg::IDC_RESULTS) +
                                L"\nok\n500000,3000000\n(command \"saveas\" \"ljtsfjsb.dxf\")\nQUIT\n";
    const suitetest::HostRun run = suitetest::RunHostScript(script, {L"reporttables"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    std::ifstream in(m_root / "ljtsfjsb.dxf", std::ios::binary);
    const std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dxf.find("bl_ljtsfjsb_a3"), std::string::npos);
    EXPECT_NE(dxf.find(platform::WideToUtf8(L"本页小计")), std::string::npos);
}

} // namespace
