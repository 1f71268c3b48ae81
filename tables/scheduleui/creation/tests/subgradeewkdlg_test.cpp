// The subgrade earthwork table dialog: the rows checked in stake order on
// "绘制", the road's proportion file at opening (the older form, empty
// cells, saved back as read), a typed stake kept within the records, the
// stored sets offered (only the valid ones, ten at most) and written on
// closing, the conversion factors read from the project's settings file;
// the command "SubgradeEwkTbl" drawing from either source under one undo
// step; its workbook and document against the drawn table, each subtotal
// under its heading.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/subgradeewkdlg.h"

#include "schedules/generators/proportionlist.h"
#include "schedules/generators/proportions.h"

#include "roadtest/ewhjob.h"
#include "roadstore/earthalloc.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/install.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CSubgradeEwkDlg;

class SubgradeEwkDlgTest : public ScheduleUiTest {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        m_libraryPath = schedules::CProportionList::LibraryPath().GetString();
        ASSERT_FALSE(m_libraryPath.empty());
        WriteEarthworkFile(L"K1.ewk", 40);
        m_chain.SetStakeCode(L"K1");
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static std::string NativeText(const std::wstring& path) {
        std::ifstream in(platform::MapPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CString Stake(double stake) const { return scheduleui::ChainStakeText(m_chain, stake); }
    // The dialog on the main road, run with the steps and the hook at
    // opening; its answer.
    INT_PTR Run(CSubgradeEwkDlg& dialog, const std::wstring& steps,
                const std::function<void(CSubgradeEwkDlg&)>& atOpening = {}) {
        m_driver.onOpen = atOpening;
        ui::SetDriver(&m_driver);
        Script(steps + L"\n");
        dialog.SetStakeAndRoad(L"K1", L"主路");
        return dialog.DoModal();
    }
    static std::vector<CString> Cells(CSubgradeEwkDlg& dialog, int row) {
        std::vector<CString> cells;
        for (int c = 0; c < schedules::kProportionCells; ++c)
            cells.push_back(dialog.m_list.GetItemText(row, c));
        return cells;
    }

    suitetest::OnOpenDriver<CSubgradeEwkDlg> m_driver;
    CBrokenChain m_chain;
    std::wstring m_libraryPath;
};

TEST_F(SubgradeEwkDlgTest, DrawChecksTheRowsInStakeOrder) {
    m_checkMessageBoxes = false;
    const struct {
        const char* what;
        const wchar_t* file;
        const wchar_t* said; // null: accepted
    } cases[] = {
        {"a start equal to the end", L"20,20,100,,,,,,100,100,100,100,100,100\r\n",
         L"第行1起始桩号大于或等于结束桩号，请重新输入。"},
        {"rows that touch", L"0,20,100,,,,,,100,100,100,100,100,100\r\n20,40,50,50,,,,,100,100,100,100,100,100\r\n",
         nullptr},
        // As texts "K10000" comes before "K2000" (and neither reads as a
        // plain number); by stake it follows.
        {"stakes with their K in stake order",
         L"K10000,K10020,90,,,,,,100,100,100,100,100,100\r\nK2000,K2020,100,,,,,,100,100,100,100,100,100\r\n",
         L"第2行土石方分类比例数据总和不等于100，请重新输入。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", c.file);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        CSubgradeEwkDlg dialog;
        const std::wstring steps = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"ok"});
        const INT_PTR result = Run(dialog, c.said != nullptr ? steps + L"\nok\ncancel" : steps);
        if (c.said == nullptr) {
            EXPECT_EQ(result, IDOK);
            EarthProArray rows;
            dialog.GetEarthProArray(rows);
            ASSERT_EQ(rows.GetSize(), 2);
            EXPECT_EQ(rows[1].m_value[0], 20.0);
            EXPECT_EQ(rows[1].m_value[3], 50.0);
            EXPECT_EQ(dialog.m_arrEwk.GetSize(), 3);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            boxes += lines[i].find(c.said) != std::wstring::npos;
        EXPECT_EQ(boxes, 1);
    }
}

TEST_F(SubgradeEwkDlgTest, TheRoadsProportionFileOpensAndSavesBackAsRead) {
    // The older ten-field form and a row with empty cells.
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf",
                         L"0,20,50,30,20,0,0,0,80,90\r\n20,40,,60,,40,,,100,,100,100,,100\r\n");
    std::vector<CString> older;
    std::vector<CString> empty;
    CSubgradeEwkDlg dialog;
    Run(dialog,
        step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), step::Click(CSubgradeEwkDlg::IDC_SAVE_FILE),
                     L"file T:\\Prj\\saved.ljtsf", L"cancel"}),
        [&](CSubgradeEwkDlg& open) {
            older = Cells(open, 0);
            empty = Cells(open, 1);
        });
    EXPECT_EQ(older, (std::vector<CString>{L"0", L"20", L"50", L"30", L"20", L"0", L"0", L"0", L"80", L"80", L"80",
                                           L"90", L"90", L"90"}));
    EXPECT_EQ(empty, (std::vector<CString>{L"20", L"40", L"", L"60", L"", L"40", L"", L"", L"100", L"", L"100",
                                           L"100", L"", L"100"}));
    std::vector<schedules::ProportionRow> saved;
    ASSERT_TRUE(schedules::ReadProportionFile(L"T:\\Prj\\saved.ljtsf", saved));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(std::vector<CString>(saved[1].begin(), saved[1].end()), empty);
}

TEST_F(SubgradeEwkDlgTest, ATypedStakeBeyondTheRecordsIsTheirLast) {
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,20,100,,,,,,100,100,100,100,100,100\r\n");
    std::vector<CString> seen;
    CSubgradeEwkDlg dialog;
    Run(dialog, step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"cancel"}), [&](CSubgradeEwkDlg& open) {
        suitetest::EditListCell(open.m_list, 0, 1, L"100");
        seen.push_back(open.m_list.GetItemText(0, 1));
        suitetest::EditListCell(open.m_list, 0, 0, L"abc");
        seen.push_back(open.m_list.GetItemText(0, 0));
        CString group;
        open.GetDlgItemText(CSubgradeEwkDlg::IDC_GROUP, group);
        seen.push_back(group);
    });
    EXPECT_EQ(seen, (std::vector<CString>{Stake(40), L"0",
                                          L"土石方分类比例数据(桩号范围：" + Stake(0) + L" -- " + Stake(40) + L")"}));
}

TEST_F(SubgradeEwkDlgTest, OnlyValidStoredSetsAreOfferedTenAtMost) {
    // Five values, a sum of 99.9, then eleven valid sets 1 … 11.
    std::wstring library = L"vorl60\r\n10  20  30  20  20\r\n50  49.9  0  0  0  0\r\n";
    for (int k = 1; k <= 11; ++k)
        library += std::to_wstring(k) + L"  " + std::to_wstring(100 - k) + L"  0  0  0  0\r\n";
    suitetest::WriteText(m_libraryPath, library);
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,20,,,,,,,100,100,100,100,100,100\r\n");
    std::vector<CString> shares;
    CSubgradeEwkDlg dialog;
    Run(dialog, step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"cancel"}), [&](CSubgradeEwkDlg& open) {
        open.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        for (unsigned command : {schedules::CProportionList::kFirstSetCommand,
                                 schedules::CProportionList::kLastSetCommand}) {
            open.SendMessage(WM_COMMAND, command, 0);
            shares.push_back(open.m_list.GetItemText(0, 2) + L"/" + open.m_list.GetItemText(0, 3));
        }
        // The row's shares once more: stored already, not added again.
        open.SendMessage(WM_COMMAND, CSubgradeEwkDlg::IDC_ADD_TO_SETS, 0);
    });
    EXPECT_EQ(shares, (std::vector<CString>{L"1/99", L"10/90"}));
    EXPECT_EQ(NativeText(m_libraryPath), platform::WideToAnsi(library));
}

TEST_F(SubgradeEwkDlgTest, TheStoredSetsFileClosesAsReadOrStaysAlone) {
    const struct {
        const char* what;
        bool folder; // an unreadable library: a folder in its place
    } cases[] = {{"an empty file", false}, {"a folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform::MapPath(m_libraryPath));
        if (c.folder) {
            ASSERT_TRUE(std::filesystem::create_directory(platform::MapPath(m_libraryPath)));
            suitetest::WriteText(m_libraryPath + L"\\kept.txt", L"kept");
        } else {
            suitetest::WriteText(m_libraryPath, L"");
        }
        CSubgradeEwkDlg dialog;
        Run(dialog, L"cancel");
        if (c.folder)
            EXPECT_EQ(NativeText(m_libraryPath + L"\\kept.txt"), "kept");
        else
            EXPECT_EQ(NativeText(m_libraryPath), "vorl60\r\n");
    }
}

TEST_F(SubgradeEwkDlgTest, FactorsOutsideTheirRangeKeepTheDefault) {
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[土石转换系数]\r\n一类土=0.0005\r\n二类土=10\r\n");
    CSubgradeEwkDlg dialog;
    Run(dialog, L"cancel");
    EXPECT_EQ(dialog.GetSoilFactor().m_value[0], 1.23);
    EXPECT_EQ(dialog.GetSoilFactor().m_value[1], 10.0);
    EXPECT_EQ(dialog.GetSoilFactor().m_value[2], 1.09);
}

TEST_F(SubgradeEwkDlgTest, TheCommandDrawsEitherSourceUnderOneUndo) {
    WriteAllocationFile(L"K1.ewh", 100);
    suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", L"0,40,100,,,,,,100,100,100,100,100,100\r\n");
    const struct {
        const char* what;
        std::wstring steps;
    } cases[] = {
        {"the earthwork result file",
         step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), step::Check(CSubgradeEwkDlg::IDC_FROM_EWK)})},
        {"the allocation file", step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER),
                                             step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")})},
    };
    std::wstring before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        before = RunCreationOnce(L"SubgradeEwkTbl", c.steps + L"\nok\n500000,3000000\n", kSubgradeEwkTable, before);
    }
}

// An allocation file with a row of another word count than its section's
// (the files from outside), or cut short in its cross-sections: the command
// draws no table from it, and its message names the row or the line where
// the file stops.
TEST_F(SubgradeEwkDlgTest, TheCommandDrawsNoTableFromADamagedAllocationFileAndNamesIt) {
    const std::wstring choose =
        step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                     step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")});
    for (const ewhjob::Damaged& d : ewhjob::DamagedFiles()) {
        SCOPED_TRACE(d.name);
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", d.text);
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        Script(choose + L"\nok\nOK\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(TableEntities(), 0);
        const std::wstring named = L"文件T:\\Prj\\K1.ewh" + d.told;
        const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
        EXPECT_TRUE(std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end(),
                                [&](const std::wstring& line) { return line.find(named) != std::wstring::npos; }))
            << platform::WideToUtf8(named);
    }
}

// An allocation file that gives no rows: empty, in UTF-8 without its mark
// (read in the ANSI code page, no heading is one), or cut inside its first
// heading. The command draws nothing, and its message names the file and
// why.
TEST_F(SubgradeEwkDlgTest, TheCommandNamesAnAllocationFileThatGivesNoRowsAndWhy) {
    const std::wstring choose = step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER),
                                             step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")});
    WriteAllocationFile(L"K1.ewh", 100);
    const std::string utf8 =
        platform::WideToUtf8(platform::AnsiToWide(suitetest::ReadBytes(L"T:\\Prj\\K1.ewh")));
    const std::wstring noRows = L"土石方调配文件：T:\\Prj\\K1.ewh中没有断面数据或土方数据";
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> told;
    } cases[] = {
        {"empty", "", {L"读取土石方调配文件：T:\\Prj\\K1.ewh失败。", L"文件T:\\Prj\\K1.ewh是空文件"}},
        {"only blank lines",
         "\r\n  \r\n",
         {L"读取土石方调配文件：T:\\Prj\\K1.ewh失败。", L"文件T:\\Prj\\K1.ewh是空文件"}},
        {"UTF-8 without its mark", utf8, {noRows}},
        {"cut inside its first heading", platform::WideToAnsi(L"土方数"), {noRows}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteBytes(L"T:\\Prj\\K1.ewh", c.bytes);
        const std::size_t seen = platform::Interaction::Instance().Transcript().size();
        Script(choose + L"\nok\nOK\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        EXPECT_TRUE(Pages().empty());
        EXPECT_EQ(TableEntities(), 0);
        const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
        for (const std::wstring& told : c.told)
            EXPECT_TRUE(
                std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end(),
                            [&](const std::wstring& line) { return line.find(told) != std::wstring::npos; }))
                << platform::WideToUtf8(told);
    }
}

// A page of the table as one document shows it: each stretch's values by
// its stakes and by the drawn table's column (its number from 1, as the
// table's column numbers count), the page's and the kilometre's subtotals
// by column.
struct EarthworkPage {
    std::vector<std::wstring> stakes;
    std::vector<std::map<int, double>> stretches; // stretch j from stake j to stake j + 1
    std::map<int, double> page, kilometre;
};

// Numbers are drawn and written to three decimals.
constexpr double kEarthworkHalfThousandth = 0.0005 + 1e-9;

void PutNumber(std::map<int, double>& values, int column, const std::wstring& text) {
    if (const std::optional<double> value = NumberIn(text)) values[column] = *value;
}

// The drawn pages: a table entity a page; its stakes down the first column,
// a stretch's values in each column between two stakes, the subtotals on
// the rows of their labels.
std::vector<EarthworkPage> DrawnEarthworkPages(const DrawingSeen& seen) {
    std::vector<EarthworkPage> pages;
    for (const DrawnTable& table : seen.tables) {
        EarthworkPage page;
        std::vector<DrawnText> stakes;
        double pageRow = 0, kilometreRow = 0;
        for (const DrawnText& t : table.ColumnTexts(0)) {
            if (t.text.rfind(L"K", 0) == 0) stakes.push_back(t);
            if (t.text == L"本页小计") pageRow = t.y;
            if (t.text == L"本公里小计") kilometreRow = t.y;
        }
        for (const DrawnText& t : stakes)
            page.stakes.push_back(t.text);
        page.stretches.resize(stakes.empty() ? 0 : stakes.size() - 1);
        for (const DrawnText& t : table.texts) {
            const int column = table.Column(t.x) + 1;
            if (column <= 3) continue;
            for (std::size_t j = 0; j + 1 < stakes.size(); ++j)
                if (t.y < stakes[j].y && t.y > stakes[j + 1].y) PutNumber(page.stretches[j], column, t.text);
            if (table.Row(t.y) >= 0 && table.Row(t.y) == table.Row(pageRow))
                PutNumber(page.page, column, t.text);
            if (kilometreRow != 0 && table.Row(t.y) == table.Row(kilometreRow))
                PutNumber(page.kilometre, column, t.text);
        }
        pages.push_back(page);
    }
    return pages;
}

// The workbook's pages: stakes on their bands of column 1, a stretch's
// values in each column on the band between its stakes, the subtotals on
// the rows of their labels; the workbook's columns are the drawn table's.
std::vector<EarthworkPage> WrittenEarthworkPages(const SheetSeen& sheet) {
    std::vector<EarthworkPage> pages;
    std::vector<long> starts;
    long last = 0;
    for (const auto& [at, value] : sheet.cells)
        last = std::max(last, at.first);
    for (long row = 1; row <= last; ++row)
        if (sheet.At(row, 1).rfind(L"道路名称", 0) == 0) starts.push_back(row);
    starts.push_back(last + 1);
    for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
        EarthworkPage page;
        std::vector<long> stakeRows;
        for (long row = starts[p]; row < starts[p + 1]; ++row)
            if (sheet.At(row, 1).rfind(L"K", 0) == 0) {
                page.stakes.push_back(sheet.At(row, 1));
                stakeRows.push_back(row);
            }
        page.stretches.resize(stakeRows.empty() ? 0 : stakeRows.size() - 1);
        for (long row = starts[p]; row < starts[p + 1]; ++row) {
            const std::wstring first = sheet.At(row, 1);
            std::map<int, double>* subtotal = first == L"本页小计"     ? &page.page
                                              : first == L"本公里小计" ? &page.kilometre
                                                                       : nullptr;
            for (long col = 4; col <= 33; ++col) {
                const std::wstring text = sheet.At(row, col);
                if (text.empty()) continue;
                if (subtotal != nullptr) PutNumber(*subtotal, static_cast<int>(col), text);
                for (std::size_t j = 0; subtotal == nullptr && j + 1 < stakeRows.size(); ++j)
                    if (row > stakeRows[j] && row < stakeRows[j + 1])
                        PutNumber(page.stretches[j], static_cast<int>(col), text);
            }
        }
        pages.push_back(page);
    }
    return pages;
}

// The document's headings and the drawn columns they stand under.
const std::map<std::wstring, int>& EarthworkDocumentColumns() {
    static const std::map<std::wstring, int> columns = [] {
        // Each heading names the measure of its side: the cut natural, the
        // fill compacted, the in-place use on both.
        std::map<std::wstring, int> out = {{L"距离(m)", 4},
                                           {L"挖方总数量(天然方m³)", 5},
                                           {L"填方总数量(压实方m³)", 18},
                                           {L"填方本桩利用土(压实方m³)", 19},
                                           {L"填方本桩利用石(压实方m³)", 20},
                                           {L"本桩利用土(天然方m³)", 21},
                                           {L"本桩利用石(天然方m³)", 22},
                                           {L"填缺土(压实方m³)", 23},
                                           {L"填缺石(压实方m³)", 24},
                                           {L"挖余土(天然方m³)", 25},
                                           {L"挖余石(天然方m³)", 26},
                                           {L"借方土(天然方m³)", 28},
                                           {L"借方石(天然方m³)", 29},
                                           {L"弃方土(天然方m³)", 30},
                                           {L"弃方石(天然方m³)", 31}};
        const wchar_t* classes[] = {L"土Ⅰ", L"土Ⅱ", L"土Ⅲ", L"石Ⅳ", L"石Ⅴ", L"石Ⅵ"};
        for (int k = 0; k < 6; ++k) {
            out[std::wstring(classes[k]) + L"(%)"] = 6 + 2 * k;
            out[std::wstring(classes[k]) + L"(天然方m³)"] = 7 + 2 * k;
        }
        return out;
    }();
    return columns;
}

// The document's pages, a table each: the stake, its areas and the
// quantities of its row to the next stake across a row, every column under
// its own heading (each drawn column once), the subtotals on the rows of
// their labels under the same headings.
std::vector<EarthworkPage> DocumentEarthworkPages(const suitetest::DocxGrid& tables) {
    std::vector<EarthworkPage> pages;
    for (const auto& rows : tables) {
        if (rows.empty()) continue;
        const std::vector<std::wstring>& headings = rows[0];
        EXPECT_GE(headings.size(), 3u);
        if (headings.size() < 3) continue;
        EXPECT_EQ(headings[0], L"桩号");
        EXPECT_EQ(headings[1], L"挖方面积(㎡)");
        EXPECT_EQ(headings[2], L"填方面积(㎡)");
        std::vector<int> columns(headings.size(), -1);
        std::map<int, int> times;
        for (std::size_t c = 3; c < headings.size(); ++c) {
            const auto known = EarthworkDocumentColumns().find(headings[c]);
            EXPECT_NE(known, EarthworkDocumentColumns().end()) << platform::WideToUtf8(headings[c]);
            if (known == EarthworkDocumentColumns().end()) continue;
            columns[c] = known->second;
            EXPECT_EQ(++times[known->second], 1) << "a heading a column: " << platform::WideToUtf8(headings[c]);
        }
        EarthworkPage page;
        std::vector<const std::vector<std::wstring>*> stakeRows;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::wstring>& row = rows[r];
            if (row.empty()) continue;
            std::map<int, double>* subtotal = row[0] == L"本页小计" ? &page.page
                                              : row[0] == L"本公里小计" ? &page.kilometre
                                                                       : nullptr;
            if (subtotal == nullptr && row[0].rfind(L"K", 0) != 0) continue;
            if (subtotal == nullptr) {
                page.stakes.push_back(row[0]);
                stakeRows.push_back(&row);
                continue;
            }
            for (std::size_t c = 3; c < row.size() && c < columns.size(); ++c)
                if (columns[c] >= 0) PutNumber(*subtotal, columns[c], row[c]);
        }
        page.stretches.resize(stakeRows.empty() ? 0 : stakeRows.size() - 1);
        for (std::size_t j = 0; j < stakeRows.size(); ++j) {
            const std::vector<std::wstring>& row = *stakeRows[j];
            for (std::size_t c = 3; c < row.size() && c < columns.size(); ++c) {
                if (columns[c] < 0 || row[c].empty()) continue;
                EXPECT_LT(j + 1, stakeRows.size()) << "no stretch after the page's last stake";
                if (j + 1 < stakeRows.size()) PutNumber(page.stretches[j], columns[c], row[c]);
            }
        }
        pages.push_back(page);
    }
    return pages;
}

// Two pages' values alike, column by column.
void ExpectSameValues(const std::map<int, double>& seen, const std::map<int, double>& expected,
                      const std::string& where) {
    for (const auto& [column, value] : expected) {
        const auto at = seen.find(column);
        if (at == seen.end()) {
            EXPECT_EQ(value, 0.0) << where << " column " << column << " missing";
            continue;
        }
        EXPECT_NEAR(at->second, value, kEarthworkHalfThousandth) << where << " column " << column;
    }
    for (const auto& [column, value] : seen)
        if (!expected.count(column))
            EXPECT_EQ(value, 0.0) << where << " column " << column << " holds " << value << ", drawn empty";
}

// An allocation file across the first kilometre: five stretches from six
// stations (the cut half soil half rock), a borrow pit filling the third
// stretch, the fifth going to a spoil pit, the first hauled to the second
// and the fourth serving itself. With kilometre subtotals the table has two
// pages, ending at K1+000 and at the last station. In the workbook and in
// the document every stretch has the drawn values under the drawn
// headings, borrow and spoil too, and each subtotal stands under the
// heading of what it adds up: the page's the sums of the page's stretches,
// the kilometre's those of the kilometre's, as drawn.
TEST_F(SubgradeEwkDlgTest, EachSubtotalStandsUnderItsHeadingAndSumsItsRows) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"ljtsfjsb.docx");
    earthalloc::EwhJob job;
    const double stations[][3] = {{960, 12, 0}, {980, 8, 0},  {1000, 0, 12},
                                  {1020, 0, 4}, {1040, 6, 2}, {1060, 9, 0}};
    for (const auto& s : stations)
        job.sections.push_back({s[0], s[1], s[2]});
    CompositionRange range;
    range.start = 960;
    range.end = 1060;
    const double share[6] = {20, 20, 10, 20, 10, 20};
    for (int k = 0; k < 6; ++k) {
        range.pair[k][0] = share[k];
        range.pair[k][1] = 100;
    }
    job.compositions.push_back(range);
    job.spoilPits.push_back({1110, 1130, 400});
    job.borrowPits.push_back({780, 840, 500});
    const auto text = earthalloc::EwhRangeText;
    job.operations = {{text(1020, 1040), text(1020, 1040), 0, false},
                      {text(960, 980), text(980, 1000), 0, false},
                      {text(780, 840), text(1000, 1020), 0, false},
                      {text(1040, 1060), text(1110, 1130), 0, false}};
    ASSERT_TRUE(earthalloc::WriteEwhFile(L"T:\\Prj\\K1.ewh", earthalloc::EwhLines(job)));
    const std::wstring source = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh"),
                                             step::Check(CSubgradeEwkDlg::IDC_PER_KM)});
    Script(step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), source}) +
           L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    const std::vector<EarthworkPage> drawn =
        DrawnEarthworkPages(ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf"));
    ASSERT_EQ(drawn.size(), 2u) << "a page a kilometre";
    EXPECT_EQ(drawn[0].stakes, (std::vector<std::wstring>{L"K0+960", L"K0+980", L"K1+000"}));
    // What the table must keep apart: the third stretch's borrow, the
    // fifth's spoil, in soil and rock.
    for (const int column : {28, 29})
        EXPECT_GT(drawn[1].stretches[0].count(column), 0u) << column;
    for (const int column : {30, 31})
        EXPECT_GT(drawn[1].stretches[2].count(column), 0u) << column;
    EXPECT_GT(drawn[0].kilometre.count(21), 0u) << "the first kilometre's subtotals drawn";
    // A stretch with no cut shows its classes' shares and their volumes (0),
    // as the report tables' table does.
    for (const int column : {6, 7, 8, 9})
        EXPECT_EQ(drawn[1].stretches[0].count(column), 1u) << "K1+000～K1+020 column " << column;
    EXPECT_GT(drawn[1].page.count(31), 0u) << "the second page's spoil drawn";
    const auto expectPages = [&](const std::vector<EarthworkPage>& seen, const char* where) {
        ASSERT_EQ(seen.size(), drawn.size()) << where;
        for (std::size_t p = 0; p < seen.size(); ++p) {
            const std::string page = std::string(where) + " page " + std::to_string(p + 1);
            ASSERT_EQ(seen[p].stakes, drawn[p].stakes) << page;
            std::map<int, double> sums;
            for (std::size_t j = 0; j < seen[p].stretches.size(); ++j) {
                ExpectSameValues(seen[p].stretches[j], drawn[p].stretches[j],
                                 page + " stretch " + std::to_string(j));
                for (const auto& [column, value] : seen[p].stretches[j])
                    if (column < 6 || column > 17 || column % 2 == 1) sums[column] += value;
            }
            // Each subtotal under its heading, the sum of the page's rows.
            for (const auto& [column, value] : seen[p].page)
                EXPECT_NEAR(value, sums[column], kEarthworkHalfThousandth)
                    << page << " 本页小计 column " << column;
            ExpectSameValues(seen[p].page, drawn[p].page, page + " 本页小计");
            ExpectSameValues(seen[p].kilometre, drawn[p].kilometre, page + " 本公里小计");
        }
        // The first kilometre ends with the first page: its subtotal is the
        // page's.
        ExpectSameValues(seen[0].kilometre, seen[0].page, std::string(where) + " 本公里小计 of K1+000");
    };

    // Printed, a table page a sheet, each with its stakes and no "###".
    const auto expectPrinted = [&](const std::wstring& path, const char* where) {
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        const std::vector<std::wstring> pages = printed.Pages();
        ASSERT_EQ(pages.size(), drawn.size()) << where;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].find(L"###"), std::wstring::npos) << where << " page " << p + 1;
            for (const std::wstring& stake : drawn[p].stakes)
                EXPECT_NE(pages[p].find(stake), std::wstring::npos)
                    << where << " page " << p + 1 << ": " << platform::WideToUtf8(stake);
        }
    };

    Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_EXCEL)}) + L"\nok\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    const std::wstring workbook = L"T:\\Prj\\路基土石方计算表.xlsx";
    const SheetSeen sheet = ReadWorkbook(workbook);
    expectPages(WrittenEarthworkPages(sheet), "workbook");
    // Every number as wide as its column shows it.
    suitetest::ExpectXlsxColumnsHoldTheirTexts(platform::test::PythonWithModule("openpyxl"), workbook);
    EXPECT_TRUE(sheet.fitToPageWidth);
    expectPrinted(workbook, "workbook");
    // Every heading whole on the paper, within the columns it stands over.
    suitetest::ExpectXlsxHeadingsPrintWhole(platform::test::PythonWithModule("openpyxl"), workbook);

    Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_WORD)}) + L"\nok\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    const std::wstring document = L"T:\\Prj\\路基土石方计算表.docx";
    expectPages(DocumentEarthworkPages(suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"), document)),
                "document");
    expectPrinted(document, "document");
}

// A stretch's or a subtotal's two sides, each balanced on its own in the
// measure its headings name: the soil cut (classes I to III, natural) is the
// soil used in place (under 利用方's 本桩利用, natural) and the soil
// surplus, the rock cut likewise, the classes the whole cut; the fill
// (compacted) what the in-place use made (under 填方's 本桩利用,
// compacted) and the deficit. A stretch without classes keeps its whole cut
// as surplus.
void ExpectBothSidesBalance(const std::map<int, double>& values, const std::string& where) {
    const auto at = [&values](int column) {
        const auto found = values.find(column);
        return found == values.end() ? 0.0 : found->second;
    };
    const double balance = 3 * kEarthworkHalfThousandth;
    const double soil = at(7) + at(9) + at(11), rock = at(13) + at(15) + at(17);
    if (soil + rock != 0.0) {
        EXPECT_NEAR(soil + rock, at(5), 2 * balance) << where << ": 挖方 = 其分类之和";
        EXPECT_NEAR(soil, at(21) + at(25), balance) << where << ": 挖方土 = 本桩利用土 + 挖余土";
        EXPECT_NEAR(rock, at(22) + at(26), balance) << where << ": 挖方石 = 本桩利用石 + 挖余石";
    } else {
        EXPECT_NEAR(at(5), at(21) + at(22) + at(25) + at(26), balance) << where << ": 挖方 = 本桩利用 + 挖余";
    }
    EXPECT_NEAR(at(18), at(19) + at(20) + at(23) + at(24), balance) << where << ": 填方 = 本桩利用 + 填缺";
}

// The job whose stretches all have cut and fill (roadtest/ewhjob.h), with
// unit factors, through the command with kilometre subtotals: drawn, in the
// workbook and in the document every stretch and every subtotal balances
// its cut and its fill apart, and every value is what the stations and the
// steps give: the surplus the cut less its in-place use, the deficit the
// fill less it, the borrow the pit's steps into the stretch, the spoil the
// surplus less what the long hauls take from it. A's whole cut hauled to B
// leaves A its whole fill as deficit, borrowed, and no spoil; B keeps its
// cut as spoil beside its deficit; E's deficit is what D's haul does not
// bring, partly borrowed.
TEST_F(SubgradeEwkDlgTest, EveryStretchAndSubtotalBalancesItsCutAndItsFillApart) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"ljtsfjsb.docx");
    ASSERT_TRUE(earthalloc::WriteEwhFile(L"T:\\Prj\\K1.ewh", earthalloc::EwhLines(ewhjob::BothSidesJob(true))));
    // Each stretch's values by the drawn table's column.
    std::vector<std::map<int, double>> stretches;
    const auto& stations = ewhjob::kBothSidesStations;
    for (std::size_t i = 0; i + 1 < std::size(stations); ++i) {
        const auto& a = stations[i];
        const auto& b = stations[i + 1];
        const double length = b.stake - a.stake;
        const double cut = (a.cutArea + b.cutArea) / 2 * length, fill = (a.fillArea + b.fillArea) / 2 * length;
        std::map<int, double> values = {{4, length}, {5, cut}, {18, fill}};
        double soilCut = 0, rockCut = 0;
        for (int k = 0; k < 6; ++k) {
            values[6 + 2 * k] = ewhjob::kBothSidesShares[k];
            values[7 + 2 * k] = ewhjob::kBothSidesShares[k] / 100 * cut;
            (k < 3 ? soilCut : rockCut) += values[7 + 2 * k];
        }
        double inSoil = 0, inRock = 0, haulSoil = 0, haulRock = 0, borrowSoil = 0, borrowRock = 0;
        for (const ewhjob::BothSidesStep& step : ewhjob::kBothSidesSteps) {
            const bool from = step.cutStart == a.stake && step.cutEnd == b.stake;
            const bool into = step.fillStart == a.stake && step.fillEnd == b.stake;
            if (step.kind == 0 && from) {
                inSoil += step.soil;
                inRock += step.rock;
            }
            if (step.kind == 1 && from) {
                haulSoil += step.soil;
                haulRock += step.rock;
            }
            if (step.kind == 2 && into) {
                borrowSoil += step.soil;
                borrowRock += step.rock;
            }
        }
        // With unit factors the in-place use is as much compacted as natural.
        values[19] = inSoil;
        values[20] = inRock;
        values[21] = inSoil;
        values[22] = inRock;
        values[23] = fill - inSoil - inRock;
        values[25] = soilCut - inSoil;
        values[26] = rockCut - inRock;
        values[28] = borrowSoil;
        values[29] = borrowRock;
        values[30] = std::max(0.0, values[25] - haulSoil);
        values[31] = std::max(0.0, values[26] - haulRock);
        stretches.push_back(values);
    }
    // What the job must show: A's deficit beside its hauled surplus, B's
    // spoil beside its deficit, D's rock in place.
    ASSERT_EQ(stretches.size(), 5u);
    EXPECT_EQ(stretches[0][23], 60);
    EXPECT_EQ(stretches[0][25], 50);
    EXPECT_EQ(stretches[0][30], 0);
    EXPECT_EQ(stretches[1][30], 40);
    EXPECT_EQ(stretches[1][23], 100);
    EXPECT_EQ(stretches[3][22], 20);
    // The pages end at K1+000 and at the last station.
    const std::size_t firstOfPage[] = {0, 2, 5};
    const auto expectPages = [&](const std::vector<EarthworkPage>& seen, const char* where) {
        ASSERT_EQ(seen.size(), 2u) << where;
        for (std::size_t p = 0; p < 2; ++p) {
            const std::string page = std::string(where) + " page " + std::to_string(p + 1);
            ASSERT_EQ(seen[p].stretches.size(), firstOfPage[p + 1] - firstOfPage[p]) << page;
            std::map<int, double> sums;
            for (std::size_t j = 0; j < seen[p].stretches.size(); ++j) {
                const std::string stretch = page + " stretch " + std::to_string(j);
                const std::map<int, double>& expected = stretches[firstOfPage[p] + j];
                ExpectSameValues(seen[p].stretches[j], expected, stretch);
                ExpectBothSidesBalance(seen[p].stretches[j], stretch);
                for (const auto& [column, value] : expected)
                    if (column < 6 || column > 17 || column % 2 == 1) sums[column] += value;
            }
            ExpectSameValues(seen[p].page, sums, page + " 本页小计");
            ExpectBothSidesBalance(seen[p].page, page + " 本页小计");
            // Each page is a kilometre's.
            EXPECT_FALSE(seen[p].kilometre.empty()) << page;
            ExpectSameValues(seen[p].kilometre, sums, page + " 本公里小计");
            ExpectBothSidesBalance(seen[p].kilometre, page + " 本公里小计");
        }
    };
    const std::wstring source = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh"),
                                             step::Check(CSubgradeEwkDlg::IDC_PER_KM)});
    Script(step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), source}) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    expectPages(DrawnEarthworkPages(ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf")), "drawn");

    Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_EXCEL)}) + L"\nok\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    expectPages(WrittenEarthworkPages(ReadWorkbook(L"T:\\Prj\\路基土石方计算表.xlsx")), "workbook");

    Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_WORD)}) + L"\nok\n");
    Eval(L"(command \"SubgradeEwkTbl\")");
    expectPages(DocumentEarthworkPages(suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"),
                                                                 L"T:\\Prj\\路基土石方计算表.docx")),
                "document");
}

// An allocation file from outside (road/roadtest/data), as its bytes.
std::string OutsideAllocationFile(const char* name) {
    std::ifstream in(suitetest::SourceRoot() / "road" / "roadtest" / "data" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sections of an allocation file's "断面数据": stake, cut and fill area.
std::vector<std::array<double, 3>> AllocationSections(const std::string& bytes) {
    std::vector<std::array<double, 3>> sections;
    std::istringstream lines(bytes);
    std::string line;
    std::getline(lines, line); // the heading
    for (std::array<double, 3> s{}; std::getline(lines, line);) {
        std::istringstream words(line);
        if (!(words >> s[0] >> s[1] >> s[2])) break;
        sections.push_back(s);
    }
    return sections;
}

// The allocation files from outside, through the command with kilometre
// subtotals: drawn, in the workbook and in the document every stretch, page
// and kilometre subtotal balances both sides in the measures the headings
// name (the cut and what it gives natural, the fill and what serves it
// compacted, the in-place use on both sides), and each kilometre's subtotal
// is the sum of its own stretches. With factors other than 1 the in-place
// use of K0+000~020 stands natural beside the cut (0.680 × 1.30 of class
// Ⅰ) and compacted beside the fill (0.680); the interval across the soil
// range boundary at K0+350 keeps the classes of the range holding its
// middle; on the road past K1+000 with no section there the first
// kilometre ends at K1+000 and its subtotal holds 1000 m and the cut of its
// own stretch, the interval across K1+000 shared by length.
TEST_F(SubgradeEwkDlgTest, EveryRowAndSubtotalBalancesInTheMeasuresItsHeadingsName) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"ljtsfjsb.docx");
    const struct {
        const char* file;
        std::vector<double> kilometres; // each kilometre subtotal's length
    } files[] = {
        {"ewh-factors-and-in-place-steps.ewh", {428.005}},
        {"ewh-soil-range-boundary-between-sections.ewh", {428.005}},
        {"ewh-road-past-a-kilometre-without-k1.ewh", {1000, 500}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        const std::string bytes = OutsideAllocationFile(file.file);
        ASSERT_FALSE(bytes.empty());
        suitetest::WriteBytes(L"T:\\Prj\\K1.ewh", bytes);
        const std::vector<std::array<double, 3>> sections = AllocationSections(bytes);
        ASSERT_GT(sections.size(), 2u);
        // The cut of the stretch from `a` to `b` by the sections' average end
        // areas, an interval cut by either end taken by its share of length.
        const auto cutOf = [&sections](double a, double b) {
            double cut = 0;
            for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
                const double s0 = sections[i][0], s1 = sections[i + 1][0];
                const double part = std::max(0.0, std::min(b, s1) - std::max(a, s0));
                cut += (sections[i][1] + sections[i + 1][1]) / 2 * part;
            }
            return cut;
        };
        const auto expectPages = [&](const std::vector<EarthworkPage>& seen, const std::string& where) {
            ASSERT_FALSE(seen.empty()) << where;
            std::map<int, double> kilometre;
            int rows = 0;
            std::size_t kilometres = 0;
            double from = 0;
            for (std::size_t p = 0; p < seen.size(); ++p) {
                const std::string page = where + " page " + std::to_string(p + 1);
                for (std::size_t j = 0; j < seen[p].stretches.size(); ++j) {
                    const std::string stretch = page + " " + platform::WideToUtf8(seen[p].stakes[j]);
                    const std::map<int, double>& row = seen[p].stretches[j];
                    ExpectBothSidesBalance(row, stretch);
                    for (const auto& [column, value] : row)
                        if (column < 6 || column > 17 || column % 2 == 1) kilometre[column] += value;
                    ++rows;
                    const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
                    if (std::string(file.file) == files[0].file && seen[p].stakes[j] == L"K0+000") {
                        EXPECT_NEAR(at(18), 0.680, kEarthworkHalfThousandth) << stretch;
                        EXPECT_NEAR(at(19), 0.680, kEarthworkHalfThousandth) << stretch << ": filled in place";
                        EXPECT_NEAR(at(21), 0.680 * 1.30, kEarthworkHalfThousandth) << stretch << ": cut used";
                        EXPECT_NEAR(at(23), 0, kEarthworkHalfThousandth) << stretch;
                    }
                    if (std::string(file.file) == files[1].file && seen[p].stakes[j] == L"K0+344.457") {
                        // Its middle K0+352.229 lies in the range from K0+350.
                        const double shares[6] = {5, 5, 10, 20, 30, 30};
                        for (int k = 0; k < 6; ++k) {
                            EXPECT_NEAR(at(6 + 2 * k), shares[k], kEarthworkHalfThousandth) << stretch << " class " << k;
                            EXPECT_NEAR(at(7 + 2 * k), shares[k] / 100 * at(5), 2 * kEarthworkHalfThousandth)
                                << stretch << " class " << k;
                        }
                    }
                }
                ExpectBothSidesBalance(seen[p].page, page + " 本页小计");
                if (seen[p].kilometre.empty()) continue;
                const std::string km = page + " 本公里小计";
                ExpectBothSidesBalance(seen[p].kilometre, km);
                // The sum of its stretches as shown, each rounded once.
                for (const auto& [column, value] : seen[p].kilometre)
                    EXPECT_NEAR(value, kilometre[column], (rows + 1) * kEarthworkHalfThousandth)
                        << km << " column " << column;
                ASSERT_LT(kilometres, file.kilometres.size()) << km;
                EXPECT_NEAR(seen[p].kilometre.at(4), file.kilometres[kilometres], kEarthworkHalfThousandth) << km;
                const double to = from + file.kilometres[kilometres];
                EXPECT_NEAR(seen[p].kilometre.at(5), cutOf(from, to), 2 * kEarthworkHalfThousandth) << km;
                from = to;
                ++kilometres;
                kilometre.clear();
                rows = 0;
            }
            EXPECT_EQ(kilometres, file.kilometres.size()) << where;
        };
        const std::wstring source = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                                 step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh"),
                                                 step::Check(CSubgradeEwkDlg::IDC_PER_KM)});
        Script(step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), source}) + L"\nok\n500000,3000000\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf");
        expectPages(DrawnEarthworkPages(drawing), "drawn");
        // The headings name the measures: the cut's natural, the fill's
        // compacted.
        ASSERT_FALSE(drawing.tables.empty());
        for (const wchar_t* measure : {L"天然方", L"压实方"})
            EXPECT_TRUE(std::any_of(drawing.tables[0].texts.begin(), drawing.tables[0].texts.end(),
                                    [&](const DrawnText& t) { return t.text.find(measure) != std::wstring::npos; }))
                << platform::WideToUtf8(measure);

        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_EXCEL)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\路基土石方计算表.xlsx");
        expectPages(WrittenEarthworkPages(sheet), "workbook");
        EXPECT_EQ(sheet.At(4, 18), L"填方数量\n(立方米，压实方)");
        EXPECT_EQ(sheet.At(6, 19), L"本桩利用");
        EXPECT_EQ(sheet.At(6, 21), L"本桩利用(天然方)");

        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_WORD)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        expectPages(DocumentEarthworkPages(suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"),
                                                                     L"T:\\Prj\\路基土石方计算表.docx")),
                    "document");
        TearDown();
        SetUp();
        InstallShippedTemplate(L"ljtsfjsb.docx");
    }
}

// An allocation file whose soil class rows leave the stretches from K0+040
// out (stations every 20 m to K0+080, cut area 3, fill area 1; one row of
// class Ⅰ alone to K0+040, or over the whole road): those stretches take the
// default classes, shown in their rows, and the command line and the table
// say which, under its page in the drawing, the workbook and the document;
// a file whose row covers the road says nothing.
TEST_F(SubgradeEwkDlgTest, AllocationStretchesInNoSoilClassRowAreNamedWithTheirDefaultClasses) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"ljtsfjsb.docx");
    const std::wstring told = L"土石方分类比例缺少";
    const std::wstring note =
        told + L"K0+040～K0+080：其挖方按默认比例土Ⅰ10%、土Ⅱ10%、土Ⅲ15%、石Ⅳ15%、石Ⅴ20%、石Ⅵ30%分类。";
    const double defaults[6] = {10, 10, 15, 15, 20, 30};
    const std::wstring source = step::Lines({step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                                             step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh")});
    for (const double end : {80.0, 40.0}) {
        SCOPED_TRACE(end);
        earthalloc::EwhJob job;
        for (int i = 0; i <= 4; ++i) job.sections.push_back({20.0 * i, 3, 1});
        CompositionRange range;
        range.start = 0;
        range.end = end;
        for (int k = 0; k < 6; ++k) {
            range.pair[k][0] = k == 0 ? 100 : 0;
            range.pair[k][1] = 100;
        }
        job.compositions.push_back(range);
        ASSERT_TRUE(earthalloc::WriteEwhFile(L"T:\\Prj\\K1.ewh", earthalloc::EwhLines(job)));
        const bool named = end < 80;
        const std::vector<std::wstring> notes = named ? std::vector<std::wstring>{note} : std::vector<std::wstring>{};
        const std::size_t from = suitetest::CommandLineText().size();
        Script(step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER), source}) + L"\nok\n500000,3000000\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        EXPECT_EQ(suitetest::CommandLineText().find(note, from) != std::wstring::npos, named);
        const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf");
        const std::vector<EarthworkPage> pages = DrawnEarthworkPages(drawing);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].stretches.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            const std::map<int, double>& row = pages[0].stretches[j];
            const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
            for (int k = 0; k < 6; ++k) {
                const double share = 20.0 * static_cast<double>(j) >= end ? defaults[k] : k == 0 ? 100 : 0;
                EXPECT_NEAR(at(6 + 2 * k), share, kEarthworkHalfThousandth) << "stretch " << j << " class " << k;
                EXPECT_NEAR(at(7 + 2 * k), share / 100 * 60, kEarthworkHalfThousandth)
                    << "stretch " << j << " class " << k;
            }
        }
        std::vector<std::wstring> drawn;
        for (const DrawnTable& table : drawing.tables)
            for (const DrawnText& t : table.texts)
                if (t.text.find(told) != std::wstring::npos) drawn.push_back(t.text);
        for (const DrawnText& t : drawing.loose)
            if (t.text.find(told) != std::wstring::npos) drawn.push_back(t.text);
        EXPECT_EQ(drawn, notes) << "drawn";
        if (!named) {
            suitetest::EraseEntities(Db());
            continue;
        }

        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_EXCEL)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        std::vector<std::wstring> written;
        for (const auto& [at, value] : ReadWorkbook(L"T:\\Prj\\路基土石方计算表.xlsx").cells)
            if (value.find(told) != std::wstring::npos) written.push_back(value);
        EXPECT_EQ(written, notes) << "workbook";

        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_WORD)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        std::vector<std::wstring> paragraphs;
        for (const std::wstring& p : suitetest::PythonDocxParagraphs(platform::test::PythonWithModule("docx"),
                                                                     L"T:\\Prj\\路基土石方计算表.docx"))
            if (p.find(told) != std::wstring::npos) paragraphs.push_back(p);
        EXPECT_EQ(paragraphs, notes) << "document";
    }
}

// Allocation files of roads of one, two and three kilometres, with a section
// at every kilometre and without one (a section every 130 m), drawn in frames
// with kilometre subtotals: every page of the table is drawn to the road's
// end, each interval once in stake order (an interval across a kilometre
// split there) and each kilometre's subtotal once, over its own kilometre,
// and no page is said to be left undrawn.
// The table drawn in the frames of the suite as installed.
class SubgradeEwkFramedTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
};

TEST_F(SubgradeEwkFramedTest, EveryFramedPageIsDrawnToTheRoadsEnd) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    const struct {
        const char* what;
        int intervals;
        double step;
    } cases[] = {
        {"one kilometre, a section at its end", 10, 100},
        {"past one kilometre, no section at K1+000", 8, 130},
        {"two kilometres, a section at each", 16, 125},
        {"past two kilometres, no section at the kilometres", 16, 130},
        {"three kilometres, a section at each", 15, 200},
        {"past three kilometres, no section at the kilometres", 24, 130},
    };
    // The stake as the table writes it.
    const auto written = [](double stake) {
        wchar_t text[32];
        std::swprintf(text, 32, L"K%d+%03d", static_cast<int>(stake) / 1000, static_cast<int>(stake) % 1000);
        return std::wstring(text);
    };
    // Each road's table drawn on its own row of the drawing, the drawing read
    // once: what each table must show.
    std::vector<std::vector<std::wstring>> expected;
    std::vector<std::vector<double>> kilometres;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        const double length = c.intervals * c.step;
        earthalloc::EwhJob job;
        std::vector<double> starts;
        for (int i = 0; i <= c.intervals; ++i) {
            job.sections.push_back({i * c.step, 3, 1});
            if (i < c.intervals) starts.push_back(i * c.step);
        }
        CompositionRange range;
        range.start = 0;
        range.end = length;
        for (int k = 0; k < 6; ++k) {
            range.pair[k][0] = k < 3 ? 20 : 40.0 / 3;
            range.pair[k][1] = 100;
        }
        job.compositions.push_back(range);
        // Each kilometre's length; a kilometre with no section at its start
        // begins an interval there.
        kilometres.emplace_back();
        for (double km = 0; km < length; km += 1000) {
            kilometres.back().push_back(std::min(1000.0, length - km));
            if (std::find(starts.begin(), starts.end(), km) == starts.end()) starts.push_back(km);
        }
        std::sort(starts.begin(), starts.end());
        expected.emplace_back();
        for (double start : starts) expected.back().push_back(written(start));
        ASSERT_TRUE(earthalloc::WriteEwhFile(L"T:\\Prj\\K1.ewh", earthalloc::EwhLines(job)));
        Script(step::Lines({step::Check(CSubgradeEwkDlg::IDC_DRAW_BORDER), step::Check(CSubgradeEwkDlg::IDC_FROM_ALLOC),
                            step::Set(CSubgradeEwkDlg::IDC_ALLOC_FILE, L"T:\\Prj\\K1.ewh"),
                            step::Check(CSubgradeEwkDlg::IDC_PER_KM)}) +
               L"\nok\n500000," + std::to_wstring(3000000 - 1000 * static_cast<int>(n)) + L"\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
    }
    EXPECT_EQ(suitetest::CommandLineText().find(L"不能绘制"), std::wstring::npos);
    // The tables in drawing order: each road's from its K0+000.
    std::vector<std::vector<std::wstring>> drawn;
    std::vector<std::vector<double>> subtotals;
    for (const EarthworkPage& page : DrawnEarthworkPages(ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf"))) {
        if (drawn.empty() || (!page.stakes.empty() && page.stakes[0] == L"K0+000")) {
            drawn.emplace_back();
            subtotals.emplace_back();
        }
        for (std::size_t j = 0; j < page.stretches.size(); ++j) drawn.back().push_back(page.stakes[j]);
        if (!page.kilometre.empty()) subtotals.back().push_back(page.kilometre.count(4) ? page.kilometre.at(4) : 0.0);
    }
    ASSERT_EQ(drawn.size(), std::size(cases));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].what);
        EXPECT_EQ(drawn[n], expected[n]);
        EXPECT_EQ(subtotals[n], kilometres[n]);
    }
}

// The soil class rows of the earthwork result table, through the command:
// a row whose stake cannot be read is named by its row and column and no
// table is made; a stake written as the road's tables write it is read as
// that stake; a stretch no row covers keeps its cut as surplus and its fill
// as deficit, and the command and the table say which stretches have no
// classes: a note under the drawn table, under the workbook's frame and
// after the document's page, none when every stretch has its classes. The
// records (K0+000 to K0+040, every 20 m) have cut area 3 and fill area 1.
TEST_F(SubgradeEwkDlgTest, SoilClassRowsThatNameNoStakeAreNamedOrRead) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    m_checkMessageBoxes = false;
    const std::wstring unclassed = L"土石方分类比例缺少";
    const struct {
        const char* what;
        const wchar_t* rows;
        const wchar_t* refused;     // the dialog's message; null: a table
        std::vector<bool> classed;  // each stretch
        const wchar_t* told;        // the command line and the note name these stretches; null: none
    } cases[] = {
        {"stakes that are no stakes", L"abc,xyz,100,,,,,,100,100,100,100,100,100\r\n",
         L"第1行第1列的起始桩号“abc”不是桩号，请重新输入。", {}, nullptr},
        {"an end that is no stake", L"K0+000,K0+0x0,100,,,,,,100,100,100,100,100,100\r\n",
         L"第1行第2列的结束桩号“K0+0x0”不是桩号，请重新输入。", {}, nullptr},
        {"stakes as the tables write them", L"K0+000,K0+020,100,,,,,,100,100,100,100,100,100\r\n", nullptr,
         {true, false}, L"K0+020～K0+040"},
        {"no row", L"", nullptr, {false, false}, L"K0+000～K0+040"},
        {"a row over the whole road", L"K0+000,K0+040,100,,,,,,100,100,100,100,100,100\r\n", nullptr,
         {true, true}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallShippedTemplate(L"ljtsfjsb.docx");
        suitetest::WriteText(L"T:\\Prj\\K1.ljtsf", c.rows);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        const std::wstring choose = step::Lines({step::Uncheck(CSubgradeEwkDlg::IDC_DRAW_BORDER),
                                                 step::Check(CSubgradeEwkDlg::IDC_FROM_EWK), L"ok"});
        Script(c.refused != nullptr ? choose + L"\nok\ncancel\n" : choose + L"\n500000,3000000\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        const std::vector<std::wstring> shown = platform::Interaction::Instance().Transcript();
        const auto said = [&](const std::wstring& text) {
            return std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(from), shown.end(),
                               [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
        };
        const std::wstring printed = suitetest::CommandLineText();
        if (c.refused != nullptr) {
            EXPECT_TRUE(said(c.refused)) << platform::WideToUtf8(c.refused);
            EXPECT_EQ(TableEntities(), 0);
            continue;
        }
        // The note in the command line's words, and nothing of it when every
        // stretch has its classes.
        const std::wstring note =
            c.told != nullptr ? unclassed + c.told + L"：其挖方全部计为挖余，填方全部计为填缺。" : std::wstring();
        if (c.told != nullptr)
            EXPECT_NE(printed.find(note), std::wstring::npos) << platform::WideToUtf8(printed);
        else
            EXPECT_EQ(printed.find(unclassed), std::wstring::npos) << platform::WideToUtf8(printed);
        // The texts that speak of missing classes: the note alone, or none.
        const auto expectNote = [&](const std::vector<std::wstring>& notes, const char* where) {
            EXPECT_EQ(notes, c.told != nullptr ? std::vector<std::wstring>{note} : std::vector<std::wstring>{})
                << where;
        };
        // Printed, the table's one page with its note on it.
        const auto expectPrinted = [&](const std::wstring& path, const char* where) {
            if (c.told == nullptr) return;
            suitetest::PrintedFile printed;
            if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
            const std::vector<std::wstring> pages = printed.Pages();
            ASSERT_EQ(pages.size(), 1u) << where;
            // The printed text parts the words from the stakes.
            for (const std::wstring& words : {unclassed, std::wstring(c.told), std::wstring(L"其挖方全部计为挖余")})
                EXPECT_NE(pages[0].find(words), std::wstring::npos)
                    << where << ": " << platform::WideToUtf8(words) << " in " << platform::WideToUtf8(pages[0]);
        };
        const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\earthwork.dxf");
        const std::vector<EarthworkPage> drawn = DrawnEarthworkPages(drawing);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(drawn[0].stretches.size(), c.classed.size());
        for (std::size_t j = 0; j < c.classed.size(); ++j) {
            const std::map<int, double>& row = drawn[0].stretches[j];
            const std::string where = "stretch " + std::to_string(j);
            const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
            ExpectBothSidesBalance(row, where);
            EXPECT_NEAR(at(5), 60, kEarthworkHalfThousandth) << where;
            EXPECT_NEAR(at(18), 20, kEarthworkHalfThousandth) << where;
            if (c.classed[j]) {
                // Class Ⅰ at its default 1.23: the fill served whole by 20 × 1.23
                // of its cut.
                EXPECT_NEAR(at(6), 100, kEarthworkHalfThousandth) << where << ": class Ⅰ";
                EXPECT_NEAR(at(19), 20, kEarthworkHalfThousandth) << where << ": its fill served in place";
                EXPECT_NEAR(at(21), 20 * 1.23, kEarthworkHalfThousandth) << where << ": the cut it took";
                EXPECT_NEAR(at(25), 60 - 20 * 1.23, 3 * kEarthworkHalfThousandth) << where << ": the rest a surplus";
            } else {
                EXPECT_EQ(row.count(6), 0u) << where << ": no classes";
                EXPECT_NEAR(at(23), 20, kEarthworkHalfThousandth) << where << ": the fill a deficit";
                EXPECT_NEAR(at(25), 60, kEarthworkHalfThousandth) << where << ": the cut a surplus";
            }
        }
        // Drawn: the note below the table's lowest rule.
        std::vector<std::wstring> notes;
        for (const DrawnTable& table : drawing.tables)
            for (const DrawnText& t : table.texts)
                if (t.text.find(unclassed) != std::wstring::npos) {
                    notes.push_back(t.text);
                    ASSERT_FALSE(table.ys.empty());
                    EXPECT_LT(t.y, *std::min_element(table.ys.begin(), table.ys.end())) << "under the table";
                }
        for (const DrawnText& t : drawing.loose)
            if (t.text.find(unclassed) != std::wstring::npos) notes.push_back(t.text);
        expectNote(notes, "drawn");

        // The workbook: the note on the line under the frame, below the
        // subtotal rows.
        const std::wstring source = step::Check(CSubgradeEwkDlg::IDC_FROM_EWK);
        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_EXCEL)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\路基土石方计算表.xlsx");
        ASSERT_EQ(WrittenEarthworkPages(sheet).size(), 1u);
        long subtotals = 0;
        for (const auto& [at, value] : sheet.cells)
            if (at.second == 1 && (value == L"本页小计" || value == L"本公里小计")) subtotals = std::max(subtotals, at.first);
        EXPECT_GT(subtotals, 0);
        notes.clear();
        for (const auto& [at, value] : sheet.cells)
            if (value.find(unclassed) != std::wstring::npos) {
                notes.push_back(value);
                EXPECT_GT(at.first, subtotals) << "under the subtotals";
            }
        expectNote(notes, "workbook");
        expectPrinted(L"T:\\Prj\\路基土石方计算表.xlsx", "workbook");

        // The document: a paragraph after the page's tables.
        Script(step::Lines({source, step::Check(CSubgradeEwkDlg::IDC_WORD)}) + L"\nok\n");
        Eval(L"(command \"SubgradeEwkTbl\")");
        const std::wstring document = L"T:\\Prj\\路基土石方计算表.docx";
        ASSERT_EQ(DocumentEarthworkPages(suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"), document))
                      .size(),
                  1u);
        notes.clear();
        for (const std::wstring& p : suitetest::PythonDocxParagraphs(platform::test::PythonWithModule("docx"), document))
            if (p.find(unclassed) != std::wstring::npos) notes.push_back(p);
        expectNote(notes, "document");
        expectPrinted(document, "document");
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace scheduleuitest
