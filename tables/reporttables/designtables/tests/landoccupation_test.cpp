// The land occupation table: the rows from the records or from the
// land-line file, the office outputs' repeated group ends, the sheets of
// three column groups, the land-line file rewritten, the dialog's file
// mode checks, and the document through the command.
#include "reporttest.h"

#include "reporttables/designtables/landoccupation.h"
#include "reporttables/designtables/landoccupationdlg.h"
#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablerows.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadstore/htmlview.h"

#include "drafting/oxdata.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "testing/oracle.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

class LandOccupationTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    void TearDown() override {
        reporttables::SetExportWriter({});
        ReportTest::TearDown();
    }
    // Records every 20 from 0: widths 10 and 15, areas 500.
    static ZdmjStakeArray Records(int count) {
        ZdmjStakeArray records;
        for (int i = 0; i < count; ++i) {
            ZdmjStake record;
            record.m_dStake = i * 20;
            record.m_dLeftWidth = 10;
            record.m_dRightWidth = 15;
            record.m_dArea = i == 0 ? 0 : 500;
            records.Add(record);
        }
        return records;
    }
    static void Fill(CZdmjbTable& table, int count, int paper = 3, int output = 0, bool rewrite = false) {
        table.SetStakes(Records(count), rewrite);
        table.SetBorderType(paper);
        table.m_nOutputKind = output;
        table.m_strStakeCode = L"K1";
    }
    std::vector<reporttest::ReferenceSeen> Blocks(bool tables) { return ReferencesOf(L"bl_zdmjb", tables); }
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(LandOccupationTest, OneRowDrawsNothingAndSeventyRowsOnA3MakeTwoSheets) {
    CZdmjbTable one;
    Fill(one, 1);
    EXPECT_TRUE(one.Output(1));
    EXPECT_TRUE(References().empty());
    CZdmjbTable table;
    Fill(table, 70);
    Script(L"500000,2990000");
    EXPECT_TRUE(table.Output(1));
    EXPECT_EQ(Blocks(false).size(), 2u);
    EXPECT_EQ(Blocks(true).size(), 6u);
    // Each sheet's frame tells the page total.
    std::vector<int> totals;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
        if (resbuf* data = ref.xData(L"BORDER_TRANSECT_K1")) {
            acutRelRb(data);
            int pages = 0;
            OxData(ref.objectId()).GetxData(L"BORDER_TRANSECT_K1", 1070, pages, 1);
            totals.push_back(pages);
        }
    });
    EXPECT_EQ(totals, (std::vector<int>{2, 2}));
}

TEST_F(LandOccupationTest, A4TakesTheA3BlockAndRows) {
    CZdmjbTable table;
    Fill(table, 30, 4);
    EXPECT_EQ(table.m_nRowsPerGroup, 23);
    Script(L"500000,2990000");
    EXPECT_TRUE(table.Output(1));
    const std::vector<reporttest::ReferenceSeen> groups = Blocks(true);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].block, L"bl_zdmjb_a3");
}

TEST_F(LandOccupationTest, TheOfficeOutputsRepeatGroupEndsAndTheSheetsDoNot) {
    // 26 records: 27 rows to the office outputs, the 25th twice, its second
    // time without an area.
    size_t exported = 0;
    std::wstring repeatedArea;
    bool sameStake = false;
    reporttables::SetExportWriter([&](int, bool, HWND) {
        const auto& rows = reporttables::LandUseTableRows();
        exported = static_cast<size_t>(rows.GetSize());
        if (rows.GetSize() > 25) {
            repeatedArea = rows[25].m_text[3].GetString();
            sameStake = rows[25].m_text[0] == rows[24].m_text[0];
        }
        return reporttables::ExportOutcome{};
    });
    CZdmjbTable office;
    Fill(office, 26, 3, 2);
    EXPECT_FALSE(office.Output(1)); // the stand-in writer saves nothing
    EXPECT_EQ(exported, 27u);
    EXPECT_EQ(repeatedArea, L" ");
    EXPECT_TRUE(sameStake);
    CZdmjbTable office25;
    Fill(office25, 25, 3, 2);
    office25.Output(1);
    EXPECT_EQ(exported, 25u);
    // Drawn: 26 rows, a stake at most once in each column group.
    CZdmjbTable drawn;
    Fill(drawn, 26);
    Script(L"500000,2990000");
    ASSERT_TRUE(drawn.Output(1));
    EXPECT_EQ(drawn.m_rows.GetSize(), 26);
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    for (const reporttest::ReferenceSeen& group : Blocks(true)) {
        const double x = group.position.x - 36.5 + 2.5; // the stake column
        std::multiset<std::wstring> stakes;
        for (const reporttest::TextSeen& t : texts)
            if (std::fabs(t.at.x - x) < 1e-6) stakes.insert(t.text);
        for (const std::wstring& stake : stakes)
            EXPECT_EQ(stakes.count(stake), 1u) << platform::WideToUtf8(stake);
    }
}

TEST_F(LandOccupationTest, FileRowsWithinTheRange) {
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj", L"VORL7\r\n0 10 15\r\n20 10 15 500\r\n40 10 15 500\r\n"
                                              L"60 10 15 500\r\n");
    CZdmjbTable table;
    table.m_strFilePath = L"T:\\Prj\\K1.zdmj";
    table.m_dStartStake = 0;
    table.m_dEndStake = 40;
    ASSERT_TRUE(table.MakeRows(0, false));
    ASSERT_EQ(table.m_rows.GetSize(), 3); // 0, 20 and 40
    EXPECT_EQ(table.m_rows[0].m_text[3], L" ");
    EXPECT_EQ(table.m_rows[1].m_text[3], L"500");
    EXPECT_EQ(table.m_rows[2].m_text[0], L"K0+040");
    const std::string before = Bytes(L"T:\\Prj\\K1.zdmj");
    table.m_stakes = Records(2);
    table.m_bReCreate = true;
    ASSERT_TRUE(table.MakeRows(0, false));
    EXPECT_EQ(Bytes(L"T:\\Prj\\K1.zdmj"), before) << "file mode leaves the file alone";
}

// The cross-section module writes the land acquisition file as format 9,
// with the boundary points' coordinates before the strip area: the table
// showed the left point's X as the area.
TEST_F(LandOccupationTest, AFormatNineFileShowsItsAreaNotTheLeftPointsX) {
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj",
                         L"VORL9\r\n0 10 15 500000 3000000 500025 3000000 0\r\n"
                         L"20 10 15 500000 3000020 500025 3000020 500\r\n");
    CZdmjbTable table;
    table.m_strFilePath = L"T:\\Prj\\K1.zdmj";
    table.m_dStartStake = 0;
    table.m_dEndStake = 20;
    ASSERT_TRUE(table.MakeRows(0, false));
    ASSERT_EQ(table.m_rows.GetSize(), 2);
    EXPECT_EQ(table.m_rows[1].m_text[1], L"10");
    EXPECT_EQ(table.m_rows[1].m_text[3], L"500");
}

TEST_F(LandOccupationTest, TheRecordsRewriteTheLandLineFile) {
    CZdmjbTable table;
    Fill(table, 2, 3, 0, true);
    ASSERT_TRUE(table.MakeRows(1, false));
    EXPECT_EQ(Bytes(L"T:\\Prj\\K1.zdmj"), "VORL7\r\n0 10.000000 15.000000\r\n20 10.000000 15.000000 500.000000\r\n");
}

TEST_F(LandOccupationTest, ARewriteThatCannotBeMadeIsReported) {
    // A folder where the file would go: it cannot be replaced.
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\K1.zdmj\\kept"));
    CZdmjbTable table;
    Fill(table, 2, 3, 0, true);
    CommandLine();
    ASSERT_TRUE(table.MakeRows(1, false));
    EXPECT_EQ(CommandLine(), L"\n征地线文件：T:\\Prj\\K1.zdmj 无法写入，原文件保持不变。");
    EXPECT_TRUE(std::filesystem::is_directory(suitetest::Native(L"T:\\Prj\\K1.zdmj\\kept")));
}

TEST_F(LandOccupationTest, TheFileModeRangeNeedsOneRoundingStep) {
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj", L"VORL7\r\n0 10 15\r\n20 10 15 500\r\n40 10 15 500\r\n");
    const struct {
        const char* label;
        const wchar_t* end;
        bool accepted;
    } rows[] = {{"one step", L"20.001", true}, {"less than one step", L"20.0005", false}};
    for (const auto& row : rows) {
        DL::HideToolTip();
        const std::wstring start = step::Set(CZdmjbDlg::IDC_START, L"20");
        const std::wstring end = step::Set(CZdmjbDlg::IDC_END, row.end);
        const std::wstring file = step::Check(CZdmjbDlg::IDC_FROM_FILE);
        Script(row.accepted ? step::Lines({file, start, end, L"ok"}) : step::Lines({file, start, end, L"ok", L"cancel"}));
        CZdmjbDlg dialog;
        EXPECT_EQ(dialog.DoModal(), row.accepted ? IDOK : IDCANCEL) << row.label;
        EXPECT_EQ(dialog.m_strFile, L"T:\\Prj\\K1.zdmj") << row.label;
        if (!row.accepted) {
            EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"结束桩号必须大于起始桩号"),
                      std::wstring::npos)
                << row.label;
        }
    }
}

TEST_F(LandOccupationTest, ZdmjbDrawsTheFileRowsInFileMode) {
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj", L"VORL7\r\n0 10 15\r\n20 10 15 500\r\n40 10 15 500\r\n");
    Script(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), L"ok", L"500000,2990000"}));
    EXPECT_EQ(Eval(L"(zdmjb)"), L"nil");
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const reporttest::TextSeen& t) { return t.text == L"K0+040"; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const reporttest::TextSeen& t) { return t.text == L"1000"; }));
}

// A land-line file with a line that is no row (a word, an exponent form, a
// line short of its words) is refused through the command, named by its
// line, and no table is drawn; the good file is drawn whole above.
TEST_F(LandOccupationTest, ZdmjbRefusesAFileWithALineThatIsNoRow) {
    const struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* named;
    } cases[] = {
        // The outside check's file: "abc" drew 0, "1e2" 100, the short line dropped.
        {"abc, 1e2 and a short line", L"VORL9\r\n100.000000 12.5 13.5 1000.5 2000.5 1001.5 2001.5 0\r\n"
                                      L"120.000000 abc 13.5 1000.5 2000.5 1001.5 2001.5 250\r\n"
                                      L"140.000000 1e2 13.5 1000.5 2000.5 1001.5 2001.5 250\r\n"
                                      L"160.000000 12.5 13.5 1000.5 2000.5 1001.5 2001.5\r\n",
         L"第3行有错:  左侧距离 abc 表示有问题"},
        {"an exponent form", L"VORL7\r\n0 10 15\r\n20 1e2 15 500\r\n", L"第3行有错:  左侧距离 1e2 表示有问题"},
        {"a short line", L"VORL7\r\n0 10 15\r\n20 10 15 500\r\n30 12\r\n", L"第4行有错:  数据个数不对(有2个"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteText(L"T:\\Prj\\K1.zdmj", c.text);
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        Script(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), L"ok", L"ok"}));
        EXPECT_EQ(Eval(L"(zdmjb)"), L"nil");
        const auto transcript = platform::Interaction::Instance().Transcript();
        std::wstring message;
        for (std::size_t i = before; i < transcript.size(); ++i)
            if (transcript[i].rfind(L"[msgbox", 0) == 0) message = transcript[i];
        EXPECT_NE(message.find(L"文件T:\\Prj\\K1.zdmj"), std::wstring::npos) << platform::WideToUtf8(message);
        EXPECT_NE(message.find(c.named), std::wstring::npos) << platform::WideToUtf8(message);
        EXPECT_TRUE(SheetTexts().empty());
    }
}

// The document through the command on the land-line file: one table a
// page, four groups of 25 rows side by side, a stake's stake, widths and
// area in one row of its group; each group after the first opens with the
// stake the group before closed, without its area again (as the workbook's
// groups do); LibreOffice prints a page a table.
TEST_F(LandOccupationTest, TheDocumentHoldsAStakesWidthsAndAreaInARow) {
    static const std::string python = platform::test::PythonWithModule("docx");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-docx");
    struct Land {
        double stake, left, right, area; // area < 0: none shown
    };
    std::vector<Land> file;
    std::wstring text = L"VORL7\r\n";
    for (int i = 0; i < 110; ++i) {
        const Land land{20.0 * i, 10 + 0.25 * (i % 7), 15 + 0.5 * (i % 5), i == 0 ? -1 : 400 + 1.125 * i};
        file.push_back(land);
        wchar_t line[96];
        std::swprintf(line, 96, L"%g %g %g %g\r\n", land.stake, land.left, land.right, i == 0 ? 0 : land.area);
        text += line;
    }
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj", text);
    // The rows as the document shows them: a group's last stake opens the
    // next group again.
    std::vector<Land> rows;
    for (const Land& land : file) {
        if (!rows.empty() && rows.size() % 25 == 0) rows.push_back({rows.back().stake, rows.back().left, rows.back().right, -1});
        rows.push_back(land);
    }
    Script(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), step::Check(CZdmjbDlg::IDC_WORD), L"ok"}));
    EXPECT_EQ(Eval(L"(zdmjb)"), L"nil");
    const std::wstring path = L"T:\\Prj\\占地面积表.docx";
    ASSERT_TRUE(suitetest::NativeExists(path));
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(python, path);
    ASSERT_EQ(tables.size(), 2u) << "two pages of 100 rows, a table each";
    const auto number = [](const std::wstring& cell, double expected, const std::string& where) {
        wchar_t* end = nullptr;
        const double value = std::wcstod(cell.c_str(), &end);
        EXPECT_TRUE(!cell.empty() && *end == L'\0') << where << ": " << platform::WideToUtf8(cell);
        EXPECT_NEAR(value, expected, 0.0005 + 1e-9) << where;
    };
    const std::vector<std::wstring> headings = {L"桩号", L"左侧宽度(m)", L"右侧宽度(m)", L"面积(㎡)"};
    for (std::size_t page = 0; page < tables.size(); ++page) {
        const auto& table = tables[page];
        ASSERT_EQ(table.size(), 26u) << "the headings and 25 rows";
        for (std::size_t j = 0; j < table.size(); ++j) ASSERT_EQ(table[j].size(), 16u) << "row " << j;
        for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(table[0][c], headings[c % 4]);
        for (std::size_t g = 0; g < 4; ++g)
            for (std::size_t j = 0; j < 25; ++j) {
                const std::size_t k = 100 * page + 25 * g + j;
                const std::vector<std::wstring>& row = table[j + 1];
                const std::string where = "page " + std::to_string(page + 1) + " group " + std::to_string(g + 1) +
                                          " row " + std::to_string(j);
                if (k >= rows.size()) {
                    for (std::size_t t = 0; t < 4; ++t) EXPECT_EQ(row[4 * g + t], L"") << where;
                    continue;
                }
                const Land& land = rows[k];
                wchar_t stake[32];
                std::swprintf(stake, 32, L"K%d+%03d", static_cast<int>(land.stake) / 1000,
                              static_cast<int>(land.stake) % 1000);
                EXPECT_EQ(row[4 * g], stake) << where;
                number(row[4 * g + 1], land.left, where + " left width");
                number(row[4 * g + 2], land.right, where + " right width");
                if (land.area < 0)
                    EXPECT_EQ(row[4 * g + 3].find_first_not_of(L' '), std::wstring::npos) << where << " no area";
                else
                    number(row[4 * g + 3], land.area, where + " area");
            }
    }
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printed.pages, 2);
}

// The whole run in the console host, which loads the module itself: the
// land-line file of the main road, the dialog's file mode, the frame corner
// and the drawing saved as DXF.
class LandOccupationHostTest : public LandOccupationTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

TEST_F(LandOccupationHostTest, TheHostDrawsTheLandLineFileOnTwoSheets) {
    std::wstring file = L"VORL7\r\n";
    for (int i = 0; i < 70; ++i)
        file += std::to_wstring(i * 20) + L" 10 15 500\r\n";
    suitetest::WriteText(L"T:\\Prj\\K1.zdmj", file);
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(zdmjb)\n" + step::Check(CZdmjbDlg::IDC_FROM_FILE) + L"\nok\n500000,3000000\n(command \"saveas\" \"zdmjb.dxf\")\nQUIT\n",
        {L"reporttables"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    std::ifstream in(m_root / "zdmjb.dxf", std::ios::binary);
    const std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dxf.find("bl_zdmjb_a3"), std::string::npos);
    EXPECT_NE(dxf.find(platform::WideToUtf8(L"占 地 面 积 表")), std::string::npos);
    // The last row's stake on the second sheet, a text of its own with its
    // kilometre (the sheet's title range holds it too).
    EXPECT_NE(dxf.find("\n  1\nK1+380\n"), std::string::npos);
}

} // namespace
