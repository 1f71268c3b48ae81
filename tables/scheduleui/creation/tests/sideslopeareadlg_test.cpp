// The slope area table dialog: the range offered from the earthwork file
// (its smallest and largest record, whatever their order), the road that
// follows a browsed file, the refusals of a missing file and of a file
// without records, the settings that come back (also after a refused
// "绘制"), the frame list following its check alone, the table drawn
// with the chosen area under one undo step, its workbook against the
// drawn table, and its document.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/sideslopeareadlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CSideSlopeAreaTableDlg;

class SideSlopeAreaDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads({L"K1", L"主路", L"K2", L"支路"});
        WriteSlopeRecords(L"T:\\Prj\\K1.ewk", {100.0, 0.0, 300.0, 200.0});
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // Message boxes with the text since the transcript's line `from`.
    static int Boxes(std::size_t from, const std::wstring& text) {
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos) ++boxes;
        return boxes;
    }
    DialogDriver<CSideSlopeAreaTableDlg> m_driver;
};

TEST_F(SideSlopeAreaDlgTest, TheRangeIsTheSmallestAndLargestRecordAndTheRoadFollowsABrowsedFile) {
    WriteSlopeRecords(L"T:\\Prj\\K2.ewk", {40.0, 20.0});
    std::vector<std::wstring> seen;
    m_driver.onStep = [&](CSideSlopeAreaTableDlg& dialog) {
        seen.push_back(std::wstring(dialog.m_strStakeCode.GetString()) + L" " +
                       ControlText(dialog, CSideSlopeAreaTableDlg::IDC_START).GetString() + L" " +
                       ControlText(dialog, CSideSlopeAreaTableDlg::IDC_END).GetString());
    };
    Script(step::Lines({step::Click(CSideSlopeAreaTableDlg::IDC_BROWSE), L"file T:\\Prj\\K2.ewk", L"cancel"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    CBrokenChain chain;
    const auto text = [&](double stake) { return std::wstring(scheduleui::ChainStakeText(chain, stake).GetString()); };
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), L"K1 " + text(0) + L" " + text(300));
    EXPECT_EQ(seen.back(), L"K2 " + text(20) + L" " + text(40));
    EXPECT_TRUE(Pages().empty());
}

TEST_F(SideSlopeAreaDlgTest, AMissingFileOrOneWithoutRecordsIsRefusedAndTheDialogStaysOpen) {
    m_checkMessageBoxes = false;
    // A file that reads without a record.
    WriteSlopeRecords(L"T:\\Prj\\empty.ewk", {});
    const struct {
        const char* what;
        const wchar_t* path;
        std::wstring message;
    } cases[] = {
        {"not there", L"T:\\Prj\\none.ewk", L"土方结果文件不存在。"},
        {"no records", L"T:\\Prj\\empty.ewk", L"文件 T:\\Prj\\empty.ewk 缺失数据,不能进行土方计算，请检查"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        int steps = 0;
        m_driver.onStep = [&](CSideSlopeAreaTableDlg&) { ++steps; };
        Script(step::Lines({step::Set(CSideSlopeAreaTableDlg::IDC_FILE, c.path), L"ok", L"ok", L"cancel"}) + L"\n");
        Eval(L"(command \"SlopeAreaTbl\")");
        EXPECT_EQ(Boxes(from, c.message), 1);
        EXPECT_EQ(steps, 3) << "the dialog took the cancel after the message";
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SideSlopeAreaDlgTest, TheSettingsComeBackAlsoAfterARefusedDrawAndTheFrameListFollowsItsCheckAlone) {
    m_checkMessageBoxes = false;
    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_PROJECTED), step::Choose(CSideSlopeAreaTableDlg::IDC_FRAME, 1),
                        step::Check(CSideSlopeAreaTableDlg::IDC_WORD),
                        step::Set(CSideSlopeAreaTableDlg::IDC_FILE, L"T:\\Prj\\none.ewk"), L"ok", L"ok", L"cancel"}) +
           L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    bool seen = false;
    m_driver.onStep = [&](CSideSlopeAreaTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.IsDlgButtonChecked(CSideSlopeAreaTableDlg::IDC_PROJECTED), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CSideSlopeAreaTableDlg::IDC_WORD), BST_CHECKED);
        EXPECT_EQ(dialog.m_cbFrame.GetItemData(dialog.m_cbFrame.GetCurSel()), 1u);
        // Word: the check and the style button off, the list by the check
        // (on by default).
        EXPECT_FALSE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_STYLE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CSideSlopeAreaTableDlg::IDC_FRAME)->IsWindowEnabled());
    };
    Script(L"cancel\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    EXPECT_TRUE(seen);
}

TEST_F(SideSlopeAreaDlgTest, ARangeOutsideTheRecordsIsRefusedAtItsEdit) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip;
    } cases[] = {
        {"end above the last record", L"0", L"400", L"结束桩号400大于最大桩号"},
        {"end not above the start", L"200", L"200", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring tip;
        int steps = 0;
        m_driver.onStep = [&](CSideSlopeAreaTableDlg&) {
            if (++steps == 4) tip = ShownTip();
        };
        Script(step::Lines({step::Set(CSideSlopeAreaTableDlg::IDC_START, c.start),
                            step::Set(CSideSlopeAreaTableDlg::IDC_END, c.end), L"ok", L"cancel"}) +
               L"\n");
        Eval(L"(command \"SlopeAreaTbl\")");
        EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(SideSlopeAreaDlgTest, DrawMakesBothSidesOfTheFilesRoadUnderOneUndo) {
    SetEcho(1);
    Script(step::Lines({step::Uncheck(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER), L"ok", L"500000,3000000"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_FALSE(pages.empty());
    std::set<std::wstring> ids;
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kSlopeAreaTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.file, L".\\K1.ewk");
        ids.insert(page.id);
    }
    EXPECT_EQ(ids.size(), 2u) << "one identifier a side";
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
}

// A stretch of a side: its stakes and its fill and cut slope areas.
using SlopeStretch = std::tuple<std::wstring, std::wstring, double, double>;

// Numbers are drawn and written to three decimals.
constexpr double kSlopeHalfThousandth = 0.0005 + 1e-9;

// The stretches as the drawn tables show them (each table's areas between
// its stakes, its columns by their headings), of both sides together.
std::multiset<SlopeStretch> DrawnSlopeStretches(const DrawingSeen& seen) {
    std::multiset<SlopeStretch> stretches;
    for (const DrawnTable& table : seen.tables) {
        const std::vector<DrawnText> stakes = table.ColumnTexts(table.ColumnOf(L"桩号"));
        const std::vector<DrawnText> fills = table.ColumnTexts(table.ColumnOf(L"填方(平方米)"));
        const std::vector<DrawnText> cuts = table.ColumnTexts(table.ColumnOf(L"挖方(平方米)"));
        std::vector<DrawnText> shown;
        for (const DrawnText& t : stakes)
            if (t.text.rfind(L"K", 0) == 0) shown.push_back(t);
        for (std::size_t j = 0; j + 1 < shown.size(); ++j) {
            const auto between = [&](const std::vector<DrawnText>& column) {
                for (const DrawnText& t : column)
                    if (t.y < shown[j].y && t.y > shown[j + 1].y)
                        return NumberIn(t.text).value_or(std::nan(""));
                return std::nan("");
            };
            stretches.insert({shown[j].text, shown[j + 1].text, between(fills), between(cuts)});
        }
    }
    return stretches;
}

// The workbook's pages of one side (its first column `d`) against the
// side's stakes: every stretch on one page, between its stakes; each page's
// 小计 the sum of its stretches, the 总计 the sum of the pages'. The
// stretches read.
std::vector<SlopeStretch> WrittenSlopeSide(const SheetSeen& sheet, long d,
                                           const std::vector<std::wstring>& stakes) {
    std::vector<SlopeStretch> stretches;
    double fillPages = 0, cutPages = 0;
    int pages = 0;
    std::vector<std::pair<long, std::wstring>> page; // the page's stakes by row
    long last = 0;
    for (const auto& [at, value] : sheet.cells)
        if (at.second == d) last = std::max(last, at.first);
    for (long row = 1; row <= last; ++row) {
        const std::wstring text = sheet.At(row, d);
        if (text.rfind(L"K", 0) == 0) page.emplace_back(row, text);
        if (text == L"小计") {
            ++pages;
            double fill = 0, cut = 0;
            for (std::size_t j = 0; j + 1 < page.size(); ++j) {
                std::optional<double> shown[2];
                for (long r = page[j].first + 1; r < page[j + 1].first; ++r)
                    for (int k = 0; k < 2; ++k)
                        if (!shown[k]) shown[k] = NumberIn(sheet.At(r, d + 6 + k));
                EXPECT_TRUE(shown[0] && shown[1])
                    << "no areas between " << platform::WideToUtf8(page[j].second) << " and "
                    << platform::WideToUtf8(page[j + 1].second);
                stretches.emplace_back(page[j].second, page[j + 1].second, shown[0].value_or(0),
                                       shown[1].value_or(0));
                fill += shown[0].value_or(0);
                cut += shown[1].value_or(0);
            }
            EXPECT_NEAR(NumberIn(sheet.At(row, d + 6)).value_or(-1), fill, kSlopeHalfThousandth)
                << "小计 row " << row;
            EXPECT_NEAR(NumberIn(sheet.At(row, d + 7)).value_or(-1), cut, kSlopeHalfThousandth)
                << "小计 row " << row;
            fillPages += NumberIn(sheet.At(row, d + 6)).value_or(0);
            cutPages += NumberIn(sheet.At(row, d + 7)).value_or(0);
            page.clear();
        }
        if (text == L"总计") {
            EXPECT_NEAR(NumberIn(sheet.At(row, d + 6)).value_or(-1), fillPages, pages * kSlopeHalfThousandth);
            EXPECT_NEAR(NumberIn(sheet.At(row, d + 7)).value_or(-1), cutPages, pages * kSlopeHalfThousandth);
        }
    }
    EXPECT_GE(pages, 2) << "the side takes more than one page";
    EXPECT_EQ(sheet.RowsWith(d, L"总计").size(), 1u);
    std::vector<std::pair<std::wstring, std::wstring>> pairs, expected;
    for (const SlopeStretch& s : stretches)
        pairs.emplace_back(std::get<0>(s), std::get<1>(s));
    for (std::size_t j = 0; j + 1 < stakes.size(); ++j)
        expected.emplace_back(stakes[j], stakes[j + 1]);
    EXPECT_EQ(pairs, expected) << "every stretch once, in order, those where pages meet too";
    return stretches;
}

// The workbook of 36 stakes, two pages a side: each side's stretches,
// those where its pages meet among them, once, with the drawn areas; the
// pages' subtotals their stretches' sums and together the side's total.
TEST_F(SideSlopeAreaDlgTest, TheWorkbookHoldsEveryStretchOnceAndItsSubtotalsAddUpToTheTotal) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    // Fill slopes on the left and cut slopes on the right, each stake's
    // length its own.
    HDM::CEwkDataArray records;
    std::vector<std::wstring> stakes;
    for (int i = 0; i < 36; ++i) {
        HDM::CEwkDMData fill, cut;
        fill.m_dFillLength = 8 + 0.125 * i;
        fill.m_dFillWidth = 4;
        cut.m_dCutLength = 6 + 0.25 * (i % 5);
        cut.m_dCutWidth = 3;
        HDM::CEwkData record;
        record.m_dStake = 20.0 * i;
        record.m_leftDM.Add(fill);
        record.m_rightDM.Add(cut);
        records.Add(record);
        wchar_t stake[16];
        std::swprintf(stake, 16, L"K0+%03d", 20 * i);
        stakes.push_back(stake);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    Script(step::Lines({step::Uncheck(CSideSlopeAreaTableDlg::IDC_DRAW_BORDER), L"ok", L"500000,3000000"}) +
           L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    const std::multiset<SlopeStretch> drawn = DrawnSlopeStretches(ReadDrawing(Db(), L"T:\\Prj\\slopes.dxf"));
    ASSERT_EQ(drawn.size(), 2 * (stakes.size() - 1)) << "both sides drawn whole";

    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_EXCEL), L"ok"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\边坡面积表.xlsx");
    std::multiset<SlopeStretch> written;
    for (const long d : {1L, 10L}) {
        SCOPED_TRACE(d == 1 ? "left" : "right");
        for (const SlopeStretch& s : WrittenSlopeSide(sheet, d, stakes))
            written.insert(s);
    }
    // The written areas are the drawn ones, stretch by stretch.
    ASSERT_EQ(written.size(), drawn.size());
    for (auto w = written.begin(), r = drawn.begin(); w != written.end(); ++w, ++r) {
        EXPECT_EQ(std::get<0>(*w), std::get<0>(*r));
        EXPECT_EQ(std::get<1>(*w), std::get<1>(*r));
        EXPECT_NEAR(std::get<2>(*w), std::get<2>(*r), kSlopeHalfThousandth)
            << platform::WideToUtf8(std::get<0>(*w));
        EXPECT_NEAR(std::get<3>(*w), std::get<3>(*r), kSlopeHalfThousandth)
            << platform::WideToUtf8(std::get<0>(*w));
    }
}

// The document through the command: one table a page of a side, its two
// blocks of 22 stakes side by side, a stake's stake and slope lengths in
// its rows, an interval's distance, average lengths and areas in the rows
// between its stakes and the block's subtotals under its areas, the values
// the slopes of the file give (stations every 20 m from 0 to 480, on the
// left a fill slope of 1 + i/8 m, none at stations 5 and 6, on the right a
// cut slope of 2 + i/16 m, the areas their distance times their mean
// length); LibreOffice prints a page a side.
TEST_F(SideSlopeAreaDlgTest, TheDocumentHoldsAStakesAndAnIntervalsValuesInARow) {
    static const std::string python = platform::test::PythonWithModule("docx");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-docx");
    InstallShippedTemplate(L"SideSlopeArea.docx");
    constexpr int stations = 25;
    const auto lengths = [](bool left, int i) {
        return left ? std::pair<double, double>{i == 5 || i == 6 ? 0 : 1 + i / 8.0, 0}
                    : std::pair<double, double>{0, 2 + i / 16.0};
    };
    HDM::CEwkDataArray records;
    for (int i = 0; i < stations; ++i) {
        HDM::CEwkData record;
        record.m_dStake = 20.0 * i;
        for (bool left : {true, false}) {
            HDM::CEwkDMData slope;
            slope.m_nType = 5;
            slope.m_dFillLength = lengths(left, i).first;
            slope.m_dCutLength = lengths(left, i).second;
            slope.m_dFillWidth = slope.m_dFillLength / 2;
            slope.m_dCutWidth = slope.m_dCutLength / 2;
            (left ? record.m_leftDM : record.m_rightDM).Add(slope);
        }
        records.Add(record);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_WORD), L"ok"}) + L"\n");
    Eval(L"(command \"SlopeAreaTbl\")");
    const std::wstring path = L"T:\\Prj\\边坡面积表.docx";
    ASSERT_TRUE(suitetest::NativeExists(path));
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(python, path);
    ASSERT_EQ(tables.size(), 2u) << "a page a side, a table a page";
    // A cell's stake ("K0+020") or number; an empty cell shows a zero.
    const auto value = [](const std::wstring& cell) {
        int km = 0;
        double metres = 0;
        if (std::swscanf(cell.c_str(), L"K%d+%lf", &km, &metres) == 2) return 1000.0 * km + metres;
        return std::wcstod(cell.c_str(), nullptr);
    };
    const auto expect = [&](const std::wstring& cell, double expected, const std::string& where) {
        EXPECT_NEAR(value(cell), expected, 0.0005 + 1e-9) << where << ": " << platform::WideToUtf8(cell);
    };
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const auto& rows = tables[static_cast<std::size_t>(side)];
        ASSERT_EQ(rows.size(), 47u) << "two heading rows, 44 rows of 22 stakes, the subtotals";
        for (int block = 0; block < 2; ++block) {
            const std::size_t o = 8 * static_cast<std::size_t>(block);
            const int first = 21 * block, count = block == 0 ? 22 : stations - 21;
            double fillSum = 0, cutSum = 0;
            for (int k = 0; k < 22; ++k) {
                const std::string where = (left ? "left" : "right") + std::string(" block ") + std::to_string(block) +
                                          " stake " + std::to_string(k);
                const std::vector<std::wstring>& stakeRow = rows[2 + 2 * static_cast<std::size_t>(k)];
                ASSERT_EQ(stakeRow.size(), 16u) << where;
                if (k >= count) {
                    for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(stakeRow[o + c], L"") << where << " cell " << c;
                    continue;
                }
                const auto [fill, cut] = lengths(left, first + k);
                expect(stakeRow[o], 20.0 * (first + k), where);
                expect(stakeRow[o + 2], fill, where + " fill length");
                expect(stakeRow[o + 3], cut, where + " cut length");
                if (k + 1 >= count) continue;
                // The interval to the next stake, on the row between them.
                const auto [nextFill, nextCut] = lengths(left, first + k + 1);
                const std::vector<std::wstring>& row = rows[3 + 2 * static_cast<std::size_t>(k)];
                const double meanFill = (fill + nextFill) / 2, meanCut = (cut + nextCut) / 2;
                EXPECT_EQ(row[o], stakeRow[o]) << where << ": the interval's row begins on its stake";
                expect(row[o + 1], value(rows[4 + 2 * static_cast<std::size_t>(k)][o]) - value(stakeRow[o]),
                       where + " distance between its stakes");
                expect(row[o + 1], 20, where + " distance");
                expect(row[o + 4], meanFill, where + " mean fill length");
                expect(row[o + 5], meanCut, where + " mean cut length");
                expect(row[o + 6], 20 * meanFill, where + " fill area");
                expect(row[o + 7], 20 * meanCut, where + " cut area");
                fillSum += 20 * meanFill;
                cutSum += 20 * meanCut;
            }
            EXPECT_EQ(rows[46][o], L"小计");
            expect(rows[46][o + 6], fillSum, "subtotal of the fill areas");
            expect(rows[46][o + 7], cutSum, "subtotal of the cut areas");
        }
    }
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printed.pages, 2);
}

} // namespace
} // namespace scheduleuitest
