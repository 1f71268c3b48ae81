// The report tables' word-processor writers: the curve and stake coordinate
// tables on small templates made here (page counts, kept template texts,
// a page's own layout, the page texts), the failures that save nothing, and
// the project's templates read back as text dumps.
#include "earthrockfile.h"
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/office/wordfile.h"
#include "reporttables/records/tablefiles.h"

#include "testkit/worddocs.h"

#include "office/package.h"

#include "testing/oracle.h"

#include "base/codepage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class WordWriterTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        ClearRows();
    }
    void TearDown() override {
        ClearRows();
        reporttables::EarthworkWordOptions() = TfjsbOutputOptions{};
        ReportTest::TearDown();
    }
    static void ClearRows() {
        reporttables::CurveTableRows().RemoveAll();
        reporttables::EarthworkTableRows().RemoveAll();
        reporttables::LandUseTableRows().RemoveAll();
        reporttables::SubgradeDesignTableRows().RemoveAll();
        reporttables::SubgradeDesignStrips().clear();
        reporttables::g_ssatRows.RemoveAll();
        reporttables::g_ssatRightRows.RemoveAll();
    }
    // The installation's template `file`.
    static std::wstring TemplatePath(const wchar_t* file) {
        return std::wstring(g_pVorlAppInfo->Location()) + L"\\Commres\\DAT\\" + file;
    }
    static void WriteTemplate(const wchar_t* file, const std::string& body) {
        suitetest::WriteWordPackage(TemplatePath(file), body);
    }
    // Exports the table into the word processor; what was printed.
    std::wstring Export(int table, bool saved, const CString& dataPath = L"") {
        CommandLine();
        EXPECT_EQ(reporttables::RunOfficeExport(dataPath, table, true), saved);
        return CommandLine();
    }
    // The saved document `saved` against the golden dump `golden`, its
    // tables read by python-docx (the Python `docx`, when it is there) as our
    // reader reads them, and converted by LibreOffice when it is there.
    static void ExpectGoldenDump(const wchar_t* saved, const char* golden, bool soffice, const std::string& docx) {
        const suitetest::WordDump read = suitetest::DumpWordFile(saved);
        const std::string dump = platform::WideToUtf8(read.Text());
        if (!docx.empty()) {
            EXPECT_EQ(platform::WideToUtf8(suitetest::PythonDocxTables(docx, saved)),
                      platform::WideToUtf8(read.TablesText()))
                << golden;
        }
        const std::filesystem::path file =
            suitetest::SourceRoot() / "tables" / "reporttables" / "office" / "tests" / "data" / golden;
        std::ifstream in(file, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (std::getenv("SUITE_WRITE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << dump;
        }
        EXPECT_EQ(dump, expected) << golden;
        if (!soffice) return;
        const std::filesystem::path native = suitetest::Native(saved);
        const std::string command = "cd '" + native.parent_path().string() + "' && HOME='" +
                                    native.parent_path().string() + "' soffice --headless --convert-to pdf '" +
                                    native.filename().string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << golden;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(native).replace_extension(".pdf"))) << golden;
    }
    // The page texts of a dump.
    static std::vector<std::wstring> PageTexts(const suitetest::WordDump& dump) {
        std::vector<std::wstring> texts;
        for (const std::wstring& p : dump.paragraphs)
            if (p.find(L"页 共") != std::wstring::npos) texts.push_back(p);
        return texts;
    }
};

void AddCurveRows(int count) {
    for (int i = 0; i < count; ++i) {
        PQX_STRUCT row;
        row.m_text[0].Format(L"JD%d", i + 1);
        row.m_text[1] = i == 0 ? L"nil" : L"NIL";
        row.m_text[2].Format(L"%d", 500000 + i);
        reporttables::CurveTableRows().Add(row);
    }
}

// A stake coordinate table file of `count` stakes, the directions in
// decimal degrees and in degrees, minutes and seconds by turns.
void WriteStakeFile(reporttables::CTableTempFile& file, int count) {
    CStringArray lines;
    for (int i = 0; i < count; ++i) {
        CString line;
        line.Format(i % 2 == 0 ? L"K0+%03d %d.000 %d.000 45.500" : L"K0+%03d %d.000 %d.000 45%%%%d30'00\"", i * 20,
                    3000000 + i, 500000 + i);
        lines.Add(line);
    }
    ASSERT_TRUE(file.WriteLines(lines));
}

// `count` earthwork rows "S<i>" with fill and cut volumes "F<i>", "C<i>"; the
// rows in `kmEnds` end a kilometre ("KF<i>", "KC<i>"); the closing row, last,
// holds the totals "TF" and "TC".
void AddEarthworkRows(int count, const std::vector<int>& kmEnds = {}) {
    auto& rows = reporttables::EarthworkTableRows();
    rows.RemoveAll();
    for (int i = 0; i < count; ++i) {
        reporttables::TFJSB_STRUCT row;
        row.m_text[0].Format(L"S%d", i);
        row.m_text[1].Format(L"A%d", i);
        row.m_text[2].Format(L"B%d", i);
        row.m_text[3].Format(L"F%d", i);
        row.m_text[4].Format(L"C%d", i);
        row.m_text[5].Format(L"KF%d", i);
        row.m_text[6].Format(L"KC%d", i);
        for (int end : kmEnds)
            if (end == i) row.m_nFlag = 1;
        if (i == count - 1) {
            row.m_text[3] = L"TF";
            row.m_text[4] = L"TC";
            row.m_nFlag = 1;
        }
        rows.Add(row);
    }
    reporttables::EarthworkTableRowCount() = count;
}

std::wstring EarthworkStake(int i) {
    return L"S" + std::to_wstring(i) + L"|A" + std::to_wstring(i) + L"|B" + std::to_wstring(i);
}

std::wstring EarthworkInterval(int i) {
    return L"F" + std::to_wstring(i) + L"|C" + std::to_wstring(i) + L"|";
}

// An earthwork page of the shipped template as a dump shows it: one table of
// two halves side by side under the headings, each half's 35 rows of a
// stake's texts and its interval's ("||" where none), and with kilometre
// subtotals each half's kilometre fill and cut ("KF|KC") in the row under
// them.
struct EarthworkPageSeen {
    std::vector<std::wstring> stakes[2], intervals[2];
    std::wstring km[2];
};

std::vector<EarthworkPageSeen> EarthworkPages(const suitetest::WordDump& dump) {
    const auto cellsOf = [](const std::wstring& row) {
        std::vector<std::wstring> cells(1);
        for (wchar_t ch : row) {
            if (ch == L'|')
                cells.emplace_back();
            else
                cells.back() += ch;
        }
        return cells;
    };
    const auto joined = [](const std::vector<std::wstring>& cells, std::size_t first) {
        return cells[first] + L"|" + cells[first + 1] + L"|" + cells[first + 2];
    };
    std::vector<EarthworkPageSeen> pages;
    for (const std::vector<std::wstring>& table : dump.tables) {
        EarthworkPageSeen page;
        for (std::size_t r = 1; r <= 35 && r < table.size(); ++r) {
            const std::vector<std::wstring> cells = cellsOf(table[r]);
            EXPECT_EQ(cells.size(), 12u) << r;
            if (cells.size() != 12) continue;
            for (std::size_t h = 0; h < 2; ++h) {
                page.stakes[h].push_back(joined(cells, 6 * h));
                page.intervals[h].push_back(joined(cells, 6 * h + 3));
            }
        }
        if (table.size() > 36) {
            const std::vector<std::wstring> cells = cellsOf(table[36]);
            for (std::size_t h = 0; h < 2 && cells.size() >= 8; ++h) page.km[h] = cells[4 * h + 1] + L"|" + cells[4 * h + 2];
        }
        pages.push_back(page);
    }
    return pages;
}

// `count` land-use rows: stake "Z<i>", widths "L<i>" and "R<i>", area
// "A<i>"; the first row's area is a single space, as the table makes it.
void AddLandUseRows(int count) {
    for (int i = 0; i < count; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"Z%d", i);
        row.m_text[1].Format(L"L%d", i);
        row.m_text[2].Format(L"R%d", i);
        if (i == 0) row.m_text[3] = L" ";
        else row.m_text[3].Format(L"A%d", i);
        reporttables::LandUseTableRows().Add(row);
    }
}

// `count` subgrade design rows: stake "S<i>", texts "<i>.<k>"; the remarks
// (text 29) of the rows in `remarks` read "R<i>".
void AddSubgradeRows(int count, const std::vector<int>& remarks) {
    for (int i = 0; i < count; ++i) {
        LJSJB_STRUCT row;
        row.m_text[0].Format(L"S%d", i);
        for (int k = 1; k < 29; ++k) row.m_text[k].Format(L"%d.%d", i, k);
        for (int r : remarks)
            if (r == i) row.m_text[29].Format(L"R%d", i);
        reporttables::SubgradeDesignTableRows().Add(row);
    }
}

// A template page of data areas "NewPageData<k>" with the road name and the
// allocation text of the earth and rock table before its page text.
std::string EarthRockTemplate(const std::vector<std::string>& tables) {
    std::string page = suitetest::WordAreasPage("路基土石方", tables);
    const std::size_t info = page.find("<w:p><w:bookmarkStart w:id=\"12\"");
    page.insert(info,
                "<w:p><w:bookmarkStart w:id=\"90\" w:name=\"NewPageRoad\"/><w:r><w:t>道路</w:t></w:r>"
                "<w:bookmarkEnd w:id=\"90\"/></w:p>"
                "<w:p><w:bookmarkStart w:id=\"91\" w:name=\"AllocationData\"/><w:r><w:t>无</w:t></w:r>"
                "<w:bookmarkEnd w:id=\"91\"/></w:p>");
    return page;
}

// A side slope record of stakes `stakes` (then zeros); interval k's fill
// area `fill` + k and cut area `cut`.
SSATData SideSlopeRecord(const std::vector<double>& stakes, double fill, double cut) {
    SSATData item;
    item.Init(22);
    for (std::size_t k = 0; k < stakes.size(); ++k) item.m_stakes[k] = stakes[k];
    for (std::size_t k = 0; k + 1 < stakes.size(); ++k) {
        item.m_spacings[k] = stakes[k + 1] - stakes[k];
        item.m_fillAreas[k] = fill + static_cast<double>(k);
        item.m_cutAreas[k] = cut;
        item.m_fillLengths[k] = 2.5;
        item.m_averageCut[k] = 0.000001; // too small to show
    }
    item.m_fillAreas[21] = 1000; // the page's total slot is no interval
    return item;
}

TEST_F(WordWriterTest, CurvePagesFollowTheRowsOfTheTemplatesTable) {
    // Two rows a page, the template's cells reading "模板".
    WriteTemplate(L"pqxb.docx", suitetest::WordPage("NewPage", "平曲线表", suitetest::WordGrid(2, 3, "模板"), 1));
    struct Case {
        int rows;
        int pages;
        const wchar_t* saved;
    };
    for (const Case& c : {Case{1, 1, L"T:\\Prj\\平曲线表.docx"}, Case{2, 1, L"T:\\Prj\\平曲线表(2).docx"},
                          Case{5, 3, L"T:\\Prj\\平曲线表(3).docx"}}) {
        reporttables::CurveTableRows().RemoveAll();
        AddCurveRows(c.rows);
        EXPECT_EQ(Export(reporttables::kExportCurves, true), std::wstring(L"\n表格已保存到：") + c.saved);
        const suitetest::WordDump dump = suitetest::DumpWordFile(c.saved);
        ASSERT_EQ(static_cast<int>(dump.tables.size()), c.pages) << dump.Text();
        EXPECT_EQ(dump.pageBreaks, c.pages - 1);
        EXPECT_FALSE(dump.breakBeforeFirstTable);
        EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
        std::vector<std::wstring> expected;
        for (int p = 1; p <= c.pages; ++p) {
            const std::wstring n = std::to_wstring(p), all = std::to_wstring(c.pages);
            expected.push_back(L"第" + n + L"页 共" + all + L"页 (" + n + L"/" + all + L")");
        }
        EXPECT_EQ(PageTexts(dump), expected);
        // "nil" keeps the template's text, "NIL" is written; rows past the
        // last keep the template's cells.
        EXPECT_EQ(dump.tables[0][0], L"JD1|模板|500000");
        if (c.rows >= 2) {
            EXPECT_EQ(dump.tables[0][1], L"JD2|NIL|500001");
        }
        if (c.rows % 2 == 1) {
            EXPECT_EQ(dump.tables.back()[1], L"模板|模板|模板") << c.rows;
        }
    }
}

TEST_F(WordWriterTest, APageLayoutOfItsOwnServesThatPageOnly) {
    WriteTemplate(L"pqxb.docx", suitetest::WordPage("NewPage", "续页", suitetest::WordGrid(2, 1), 1) +
                                    suitetest::WordPage("Page2", "第二页", suitetest::WordGrid(1, 1), 2));
    AddCurveRows(6);
    Export(reporttables::kExportCurves, true);
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\平曲线表.docx");
    ASSERT_EQ(dump.tables.size(), 4u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"JD1", L"JD2"}));
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"JD3"}));
    EXPECT_EQ(dump.tables[2], (std::vector<std::wstring>{L"JD4", L"JD5"}));
    EXPECT_EQ(dump.tables[3], (std::vector<std::wstring>{L"JD6", L""}));
    std::vector<std::wstring> titles;
    for (const std::wstring& p : dump.paragraphs)
        if (p == L"第二页" || p == L"续页") titles.push_back(p);
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"续页", L"第二页", L"续页", L"续页"}));
    EXPECT_EQ(PageTexts(dump).back(), L"第4页 共4页 (4/4)");
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

TEST_F(WordWriterTest, StakeCoordinatesComeFromTheTableFileInFourGroups) {
    WriteTemplate(L"zzzbb.docx", suitetest::WordPage("NewPage", "逐桩坐标表", suitetest::WordGrid(2, 16), 1));
    reporttables::CTableTempFile file(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(file.Ok());
    WriteStakeFile(file, 9);
    Export(reporttables::kExportStakeCoordinates, true, file.Path());
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\逐桩坐标表.docx");
    // Eight stakes a page, groups top to bottom; the ninth alone on page 2.
    ASSERT_EQ(dump.tables.size(), 2u) << dump.Text();
    EXPECT_EQ(dump.tables[0][0], L"K0+000|3000000.000|500000.000|45.500|K0+040|3000002.000|500002.000|45.500|"
                                 L"K0+080|3000004.000|500004.000|45.500|K0+120|3000006.000|500006.000|45.500");
    EXPECT_EQ(dump.tables[0][1].substr(0, 42), L"K0+020|3000001.000|500001.000|45°30'00\"|K0");
    EXPECT_EQ(dump.tables[1][0], L"K0+160|3000008.000|500008.000|45.500||||||||||||");
    EXPECT_EQ(PageTexts(dump), (std::vector<std::wstring>{L"第1页 共2页 (1/2)", L"第2页 共2页 (2/2)"}));
}

TEST_F(WordWriterTest, BrokenTemplatesAndFilesEndTheExportWithOneFailureAndNoFile) {
    reporttables::CTableTempFile bad(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(bad.Ok());
    CStringArray lines;
    lines.Add(L"K0+000 3000000.000");
    ASSERT_TRUE(bad.WriteLines(lines));
    reporttables::CTableTempFile good(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(good.Ok());
    WriteStakeFile(good, 3);
    struct Case {
        const char* what;
        const wchar_t* file;
        std::string body;
        int table;
        CString data;
        std::wstring printed;
    };
    const Case cases[] = {
        {"no template", nullptr, "", reporttables::kExportCurves, L"", L"\n写入word时发生异常!!"},
        {"no NewPage", L"pqxb.docx", "<w:p><w:r><w:t>空</w:t></w:r></w:p>" + suitetest::WordGrid(2, 2),
         reporttables::kExportCurves, L"", L"\n页的模板不存在"},
        {"no data area", L"pqxb.docx",
         suitetest::WordPage("NewPage", "平曲线表", suitetest::WordGrid(2, 2), 1, false), reporttables::kExportCurves,
         L"", L"\n页的模板不存在"},
        {"stake rows of too few cells", L"zzzbb.docx",
         suitetest::WordPage("NewPage", "逐桩坐标表", suitetest::WordGrid(1, 8), 1), reporttables::kExportStakeCoordinates,
         good.Path(), L"\n写入word时发生异常!!"},
        {"a bad stake file", L"zzzbb.docx",
         suitetest::WordPage("NewPage", "逐桩坐标表", suitetest::WordGrid(2, 16), 1),
         reporttables::kExportStakeCoordinates, bad.Path(), L"\n临时文件格式有误!"},
    };
    AddCurveRows(3);
    for (const Case& c : cases) {
        std::filesystem::remove(suitetest::Native(TemplatePath(L"pqxb.docx")));
        std::filesystem::remove(suitetest::Native(TemplatePath(L"zzzbb.docx")));
        if (c.file != nullptr) WriteTemplate(c.file, c.body);
        EXPECT_EQ(Export(c.table, false, c.data), c.printed) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\平曲线表.docx")) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\逐桩坐标表.docx")) << c.what;
    }
    // Nothing to write starts nothing and tells nothing.
    reporttables::CurveTableRows().RemoveAll();
    WriteTemplate(L"pqxb.docx", suitetest::WordPage("NewPage", "平曲线表", suitetest::WordGrid(2, 2), 1));
    EXPECT_EQ(Export(reporttables::kExportCurves, false), L"");
}

// The project's templates: each table's export read back as its dump, its
// tables read by python-docx as our reader reads them, and LibreOffice
// converts it.
TEST_F(WordWriterTest, TheProjectTemplatesGiveTheirGoldenDumps) {
    ASSERT_TRUE(suitetest::NativeExists(TemplatePath(L"pqxb.docx")));
    AddCurveRows(25);
    reporttables::CTableTempFile file(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(file.Ok());
    WriteStakeFile(file, 185);
    AddLandUseRows(50);
    AddSubgradeRows(21, {3, 20});
    reporttables::g_ssatRows.Add(SideSlopeRecord({0, 20, 40, 60}, 1, -2));
    reporttables::g_ssatRows.Add(SideSlopeRecord({60, 80}, 2, 0));
    reporttables::g_ssatRows.Add(SideSlopeRecord({80, 100}, 3, 0));
    reporttables::g_ssatRightRows.Add(SideSlopeRecord({0, 20}, 4, 1));
    reporttest::EarthRockFile earthRockFile;
    for (int i = 0; i < 30; ++i) {
        CString stake;
        stake.Format(L"K0+%03d", 20 * i);
        earthRockFile.Row(stake);
    }
    earthRockFile.Closing(L"K0+600", true);
    for (int k = 1; k <= 4; ++k) earthRockFile.Subtotal(k % 2 == 1 ? L"本页小计" : L"本公里小计", k);
    earthRockFile.Allocation(L"远运利用|纵向调配");
    const CString earthRock = earthRockFile.Write();
    struct Case {
        int table;
        CString data;
        const wchar_t* saved;
        const char* golden;
    };
    const bool soffice = std::system("command -v soffice >/dev/null 2>&1") == 0;
    const std::string docx = platform::test::PythonWithModule("docx");
    for (const Case& c : {Case{reporttables::kExportCurves, L"", L"T:\\Prj\\平曲线表.docx", "pqxb.dump"},
                          Case{reporttables::kExportStakeCoordinates, file.Path(), L"T:\\Prj\\逐桩坐标表.docx",
                               "zzzbb.dump"},
                          Case{reporttables::kExportLandUse, L"", L"T:\\Prj\\占地面积表.docx", "zdmjb.dump"},
                          Case{reporttables::kExportSubgradeDesign, L"", L"T:\\Prj\\路基设计表.docx", "lujishejib.dump"},
                          Case{reporttables::kExportEarthAndRock, earthRock, L"T:\\Prj\\路基土石方计算表.docx",
                               "ljtsfjsb.dump"},
                          Case{reporttables::kExportSideSlopes, L"", L"T:\\Prj\\边坡面积表.docx",
                               "SideSlopeArea.dump"}}) {
        EXPECT_EQ(Export(c.table, true, c.data), std::wstring(L"\n表格已保存到：") + c.saved);
        ExpectGoldenDump(c.saved, c.golden, soffice, docx);
    }
    // The earthwork table, plain and with kilometre subtotals of the
    // topsoil clearing split.
    AddEarthworkRows(80, {30});
    for (const TfjsbOutputOptions& options : {TfjsbOutputOptions{0, false, false}, TfjsbOutputOptions{7, true, true}}) {
        reporttables::EarthworkWordOptions() = options;
        const wchar_t* saved = options.m_bKmSubtotals ? L"T:\\Prj\\土方计算表(2).docx" : L"T:\\Prj\\土方计算表.docx";
        EXPECT_EQ(Export(reporttables::kExportEarthwork, true), std::wstring(L"\n表格已保存到：") + saved);
        ExpectGoldenDump(saved, options.m_bKmSubtotals ? "tfjsbqbkm.dump" : "tfjsb.dump", soffice, docx);
    }
    // A second export writes the next free name.
    EXPECT_EQ(Export(reporttables::kExportCurves, true), L"\n表格已保存到：T:\\Prj\\平曲线表(2).docx");
    if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
    if (!soffice) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
}

TEST_F(WordWriterTest, EarthworkPagesTakeSixtyEightNewRowsAndEndOnTheLastPageLayout) {
    // The project's template: stake tables of 35 rows, interval tables of 34.
    struct Case {
        int rows;
        int pages;
    };
    for (const Case& c : {Case{69, 1}, Case{70, 2}, Case{140, 3}}) {
        AddEarthworkRows(c.rows);
        reporttables::EarthworkWordOptions() = TfjsbOutputOptions{0, false, false};
        const std::wstring printed = Export(reporttables::kExportEarthwork, true);
        const std::wstring saved = printed.substr(printed.find(L"T:\\"));
        const suitetest::WordDump dump = suitetest::DumpWordFile(saved);
        // A table a page: its two halves side by side.
        const std::vector<EarthworkPageSeen> pages = EarthworkPages(dump);
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.rows;
        for (int p = 0; p < c.pages; ++p) {
            const auto& left = pages[static_cast<std::size_t>(p)].stakes[0];
            const auto& right = pages[static_cast<std::size_t>(p)].stakes[1];
            const auto& leftIntervals = pages[static_cast<std::size_t>(p)].intervals[0];
            ASSERT_EQ(left.size(), 35u);
            // A page begins with the previous page's last row, the right
            // half with the left half's last row.
            EXPECT_EQ(left[0], EarthworkStake(68 * p)) << c.rows;
            EXPECT_EQ(leftIntervals[0], EarthworkInterval(68 * p)) << c.rows;
            if (68 * p + 34 < c.rows) {
                EXPECT_EQ(right[0], EarthworkStake(68 * p + 34)) << c.rows;
            }
        }
        // The closing row stands as a stake, never as an interval; no cell
        // past it is written.
        const int last = c.rows - 1, page = c.pages - 1, at = last - 68 * page;
        const std::size_t half = at < 35 ? 0 : 1;
        const std::size_t row = static_cast<std::size_t>(at < 35 ? at : at - 34);
        const EarthworkPageSeen& closing = pages[static_cast<std::size_t>(page)];
        EXPECT_EQ(closing.stakes[half][row], EarthworkStake(last)) << c.rows;
        EXPECT_EQ(closing.intervals[half][row], L"||") << c.rows;
        if (row + 1 < 35) {
            EXPECT_EQ(closing.stakes[half][row + 1], L"||") << c.rows;
        }
        const std::wstring text = dump.Text();
        EXPECT_EQ(text.find(L"TF|TC"), std::wstring::npos) << c.rows;
        // "NewPageEnd" serves the last page only: its "Total" text with the
        // closing row's totals, the bookmark kept.
        int totals = 0;
        for (const std::wstring& p : dump.paragraphs)
            if (p.find(L"合计：") != std::wstring::npos) {
                ++totals;
                EXPECT_EQ(p, L"合计：填方TFm³ 挖方TCm³");
            }
        EXPECT_EQ(totals, 1) << c.rows;
        EXPECT_EQ(dump.bookmarks, (std::vector<std::wstring>{L"Total"})) << c.rows;
        const std::vector<std::wstring> pageTexts = PageTexts(dump);
        ASSERT_EQ(static_cast<int>(pageTexts.size()), c.pages);
        EXPECT_EQ(pageTexts.back(), L"土方计算表 第" + std::to_wstring(c.pages) + L"页 共" + std::to_wstring(c.pages) + L"页");
    }
}

TEST_F(WordWriterTest, EarthworkTemplateAndTitleFollowTheStatisticsTypeSplitAndSubtotals) {
    struct Case {
        TfjsbOutputOptions options;
        bool clearing;
        const wchar_t* title;
    };
    // The split counts only with the topsoil clearing type (7).
    for (const Case& c : {Case{{0, false, true}, false, L"土方计算表"}, Case{{7, false, false}, false, L"清表统计表"},
                          Case{{7, false, true}, true, L"清表统计表"}, Case{{7, true, true}, true, L"清表统计表"},
                          Case{{3, true, true}, false, L"绿化带统计表"}, Case{{9, false, false}, false, L"土方计算表"}}) {
        AddEarthworkRows(5);
        reporttables::EarthworkWordOptions() = c.options;
        const std::wstring printed = Export(reporttables::kExportEarthwork, true);
        const suitetest::WordDump dump = suitetest::DumpWordFile(printed.substr(printed.find(L"T:\\")));
        const bool km = c.options.m_bKmSubtotals;
        // One table: headings, 35 rows and, with kilometre subtotals, theirs.
        ASSERT_EQ(dump.tables.size(), 1u) << c.options.m_nTableType;
        EXPECT_EQ(dump.tables[0].size(), km ? 37u : 36u) << c.options.m_nTableType;
        EXPECT_EQ(dump.tables[0][0].find(L"清表") != std::wstring::npos, c.clearing) << c.options.m_nTableType;
        EXPECT_EQ(PageTexts(dump), (std::vector<std::wstring>{std::wstring(c.title) + L" 第1页 共1页"}));
    }
}

TEST_F(WordWriterTest, AKilometreEndingInTheLeftHalfBlanksItsRestAndOpensTheRightHalf) {
    // Row 10 ends a kilometre mid-half; row 44 ends one and is the first
    // entry of page 2, where it starts no blanks.
    AddEarthworkRows(50, {10, 44});
    reporttables::EarthworkWordOptions() = TfjsbOutputOptions{0, true, false};
    Export(reporttables::kExportEarthwork, true);
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\土方计算表.docx");
    // A table a page: each half's stakes, intervals and kilometre row.
    const std::vector<EarthworkPageSeen> pages = EarthworkPages(dump);
    ASSERT_EQ(pages.size(), 2u) << dump.Text();
    const auto& left = pages[0].stakes[0];
    const auto& leftIntervals = pages[0].intervals[0];
    const auto& right = pages[0].stakes[1];
    EXPECT_EQ(left[10], EarthworkStake(10));
    for (std::size_t j = 11; j < 35; ++j) EXPECT_EQ(left[j], L"||") << j;
    EXPECT_EQ(leftIntervals[9], EarthworkInterval(9));
    EXPECT_EQ(leftIntervals[10], L"||");
    EXPECT_EQ(pages[0].km[0], L"KF10|KC10");
    EXPECT_EQ(right[0], EarthworkStake(10));
    EXPECT_EQ(right[1], EarthworkStake(11));
    EXPECT_EQ(right[34], EarthworkStake(44));
    EXPECT_EQ(pages[0].km[1], L"KF44|KC44");
    const auto& last = pages[1].stakes[0];
    EXPECT_EQ(last[0], EarthworkStake(44));
    EXPECT_EQ(last[1], EarthworkStake(45));
    EXPECT_EQ(last[5], EarthworkStake(49));
    EXPECT_EQ(last[6], L"||");
    EXPECT_EQ(pages[1].km[0], L"KF49|KC49");
    EXPECT_EQ(PageTexts(dump).back(), L"土方计算表 第2页 共2页");
}

TEST_F(WordWriterTest, EarthworkWithoutItsLastPageLayoutOrDataAreaSavesNothing) {
    struct Case {
        const char* what;
        std::string body;
        std::wstring printed;
    };
    const std::string grid = suitetest::WordGrid(2, 3);
    const Case cases[] = {
        {"no NewPageEnd", suitetest::WordAreasPage("土方", {grid, grid, grid, grid}), L"\n页的模板不存在"},
        {"no interval area", suitetest::WordPage("NewPageEnd", "土方", grid, 1), L"\n无此书签"},
    };
    AddEarthworkRows(3);
    reporttables::EarthworkWordOptions() = TfjsbOutputOptions{0, false, false};
    for (const Case& c : cases) {
        WriteTemplate(L"tfjsb.docx", c.body);
        EXPECT_EQ(Export(reporttables::kExportEarthwork, false), c.printed) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\土方计算表.docx")) << c.what;
    }
}

TEST_F(WordWriterTest, LandUseBlocksPairTheStakesWithTheirAreasRowForRow) {
    std::vector<std::string> blocks;
    for (int pair = 0; pair < 4; ++pair) {
        blocks.push_back(suitetest::WordGrid(3, 3, "模板"));
        blocks.push_back(suitetest::WordGrid(3, 2, "模板"));
    }
    WriteTemplate(L"zdmjb.docx", suitetest::WordAreasPage("占地面积表", blocks));
    // Fewer rows than a block: the first pair only, the rest of the page
    // the template's.
    AddLandUseRows(2);
    EXPECT_EQ(Export(reporttables::kExportLandUse, true), L"\n表格已保存到：T:\\Prj\\占地面积表.docx");
    suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\占地面积表.docx");
    ASSERT_EQ(dump.tables.size(), 8u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"Z0|L0|R0", L"Z1|L1|R1", L"模板|模板|模板"}));
    EXPECT_EQ(dump.tables[1][1], L"A1|A1");
    EXPECT_EQ(dump.tables[1][2], L"模板|模板");
    // The first row's area of a single space stays one in both cells (the
    // document model reads a text of blanks alone as no text, so the saved
    // part is read).
    platform::office::Package saved;
    std::wstring error;
    ASSERT_TRUE(saved.Load(suitetest::Native(L"T:\\Prj\\占地面积表.docx").string(), &error));
    const std::string* xml = saved.Find("word/document.xml");
    ASSERT_NE(xml, nullptr);
    std::size_t spaces = 0;
    for (std::size_t at = 0; (at = xml->find("<w:t xml:space=\"preserve\"> </w:t>", at)) != std::string::npos; ++at)
        ++spaces;
    EXPECT_EQ(spaces, 2u);
    for (std::size_t t = 2; t < 8; ++t) EXPECT_EQ(dump.tables[t][0].substr(0, 2), L"模板") << t;
    EXPECT_EQ(PageTexts(dump), (std::vector<std::wstring>{L"第1页 共1页 (1/1)"}));
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
    // Twelve rows a page: the pairs in turn, row 12 opening page 2.
    reporttables::LandUseTableRows().RemoveAll();
    AddLandUseRows(13);
    Export(reporttables::kExportLandUse, true);
    dump = suitetest::DumpWordFile(L"T:\\Prj\\占地面积表(2).docx");
    ASSERT_EQ(dump.tables.size(), 16u) << dump.Text();
    EXPECT_EQ(dump.tables[2][0], L"Z3|L3|R3");
    EXPECT_EQ(dump.tables[7], (std::vector<std::wstring>{L"A9|A9", L"A10|A10", L"A11|A11"}));
    EXPECT_EQ(dump.tables[8], (std::vector<std::wstring>{L"Z12|L12|R12", L"模板|模板|模板", L"模板|模板|模板"}));
    EXPECT_EQ(dump.tables[9][0], L"A12|A12");
    EXPECT_EQ(PageTexts(dump), (std::vector<std::wstring>{L"第1页 共2页 (1/2)", L"第2页 共2页 (2/2)"}));
}

TEST_F(WordWriterTest, SubgradeDesignPagesTakeTheStakeBlocksRowsAndGatherTheirRemarks) {
    WriteTemplate(reporttables::kLjsjbWordTemplate,
                  suitetest::WordAreasPage("路基设计表", {suitetest::WordGrid(2, 1, "模板"), suitetest::WordGrid(3, 3, "模板"),
                                                        suitetest::WordGrid(1, 1, "模板")}));
    AddSubgradeRows(3, {0, 1});
    Export(reporttables::kExportSubgradeDesign, true);
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\路基设计表.docx");
    ASSERT_EQ(dump.tables.size(), 6u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"S0", L"S1"}));
    // The value block's third row is past the page's records: no cell
    // outside the stake block's rows is written.
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"0.1|0.2|0.3", L"1.1|1.2|1.3", L"模板|模板|模板"}));
    EXPECT_EQ(dump.tables[2], (std::vector<std::wstring>{L"\vR0\vR1"})); // each after a line break
    EXPECT_EQ(dump.tables[3], (std::vector<std::wstring>{L"S2", L"模板"}));
    EXPECT_EQ(dump.tables[4][0], L"2.1|2.2|2.3");
    // A page without remarks leaves the cell empty.
    EXPECT_EQ(dump.tables[5], (std::vector<std::wstring>{L""}));
    EXPECT_EQ(PageTexts(dump), (std::vector<std::wstring>{L"第1页 共2页 (1/2)", L"第2页 共2页 (2/2)"}));
}

TEST_F(WordWriterTest, EarthRockPagesEndAtTheirFlagAndCarryTheRoadAndTheirAllocation) {
    WriteTemplate(reporttables::kLjtsfjsbWordTemplate,
                  EarthRockTemplate({suitetest::WordGrid(3, 1, "模板"), suitetest::WordGrid(3, 2, "模板"),
                                     suitetest::WordGrid(2, 2, "模板"), suitetest::WordGrid(3, 1, "模板")}));
    reporttest::EarthRockFile file;
    file.Row(L"K0+960");
    file.Closing(L"K0+980", true); // the page ends mid-block
    file.Subtotal(L"本页小计", 1);
    file.Subtotal(L"本公里小计", 2);
    file.Allocation(L"调配一|二");
    file.Row(L"K1+000");
    file.Row(L"K1+020");
    file.Row(L"K1+040");
    file.Subtotal(L"本页小计", 3);
    file.Subtotal(L"本公里小计", 4);
    file.Row(L"K1+060");
    EXPECT_EQ(Export(reporttables::kExportEarthAndRock, true, file.Write()),
              L"\n表格已保存到：T:\\Prj\\路基土石方计算表.docx");
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\路基土石方计算表.docx");
    ASSERT_EQ(dump.tables.size(), 12u) << dump.Text();
    // Page 1 ends after its flagged row; the blocks' later rows keep the
    // template's texts.
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"K0+960", L"K0+980", L"模板"}));
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"f3|f4", L"|", L"模板|模板"}));
    EXPECT_EQ(dump.tables[2], (std::vector<std::wstring>{L"s1.1|s1.2", L"s2.1|s2.2"}));
    EXPECT_EQ(dump.tables[3], (std::vector<std::wstring>{L"f26", L"", L"模板"}));
    // A full page takes its block's three rows.
    EXPECT_EQ(dump.tables[4], (std::vector<std::wstring>{L"K1+000", L"K1+020", L"K1+040"}));
    EXPECT_EQ(dump.tables[6], (std::vector<std::wstring>{L"s3.1|s3.2", L"s4.1|s4.2"}));
    EXPECT_EQ(dump.tables[8], (std::vector<std::wstring>{L"K1+060", L"模板", L"模板"}));
    // No subtotal rows left for page 3.
    EXPECT_EQ(dump.tables[10], (std::vector<std::wstring>{L"模板|模板", L"模板|模板"}));
    // The road on every page; the one allocation text on page 1, the
    // template's on the pages after.
    std::vector<std::wstring> roads, allocations;
    for (const std::wstring& p : dump.paragraphs) {
        if (p == L"主路" || p == L"道路") roads.push_back(p);
        if (p.find(L"调配一") == 0 || p == L"无") allocations.push_back(p);
    }
    EXPECT_EQ(roads, (std::vector<std::wstring>(3, L"主路")));
    ASSERT_EQ(allocations.size(), 3u) << dump.Text();
    EXPECT_EQ(allocations[1], L"无");
    EXPECT_EQ(allocations[2], L"无");
    EXPECT_EQ(PageTexts(dump).back(), L"第3页 共3页 (3/3)");
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

TEST_F(WordWriterTest, SideSlopeSidesPageByTheirOwnRecordsTwoAPage) {
    // Three records on the left (the last half of page 2 empty), one on
    // the right: its page is the side's last.
    reporttables::g_ssatRows.Add(SideSlopeRecord({0, 20, 40}, 1, -2));
    reporttables::g_ssatRows.Add(SideSlopeRecord({40, 0, 60}, 2, -2));
    reporttables::g_ssatRows.Add(SideSlopeRecord({60, 80}, 3, -2));
    reporttables::g_ssatRightRows.Add(SideSlopeRecord({0, 20}, 0, 0));
    EXPECT_EQ(Export(reporttables::kExportSideSlopes, true), L"\n表格已保存到：T:\\Prj\\边坡面积表.docx");
    const suitetest::WordDump dump = suitetest::DumpWordFile(L"T:\\Prj\\边坡面积表.docx");
    // A table a page, its halves side by side, eight cells each: stake k's
    // stake and section slopes on its rows from row 2 + 2k, interval k's
    // distance, average slopes and areas on its rows from row 3 + 2k, the
    // subtotals on row 46.
    ASSERT_EQ(dump.tables.size(), 3u) << dump.Text();
    EXPECT_EQ(dump.pageBreaks, 2);
    for (const auto& table : dump.tables) ASSERT_EQ(table.size(), 47u) << dump.Text();
    const auto cells = [&dump](std::size_t page, std::size_t half, std::size_t row, std::size_t first,
                               std::size_t count) {
        std::vector<std::wstring> all;
        const std::wstring& line = dump.tables[page][row];
        std::size_t start = 0;
        for (std::size_t bar; (bar = line.find(L'|', start)) != std::wstring::npos; start = bar + 1)
            all.push_back(line.substr(start, bar - start));
        all.push_back(line.substr(start));
        // The subtotal row: "小计" and the two values a half.
        const std::size_t width = all.size() == 6 ? 3 : 8;
        std::wstring text;
        for (std::size_t c = 0; c < count; ++c)
            text += (c > 0 ? L"|" : L"") + all.at(width * half + first + c);
        return text;
    };
    const auto stake = [&](std::size_t page, std::size_t half, std::size_t k) { return cells(page, half, 2 + 2 * k, 0, 1); };
    const auto interval = [&](std::size_t page, std::size_t half, std::size_t first, std::size_t count, std::size_t k) {
        return cells(page, half, 3 + 2 * k, first, count);
    };
    // A zero first stake before a stake shows "0", trailing zeros nothing;
    // a zero stake between two stakes shows "0".
    EXPECT_EQ(stake(0, 0, 0), L"0");
    EXPECT_EQ(stake(0, 0, 1), L"20.000");
    EXPECT_EQ(stake(0, 0, 3), L"");
    EXPECT_EQ(stake(0, 1, 1), L"0");
    EXPECT_EQ(interval(0, 0, 1, 1, 1), L"20.000");
    // Zeros and too small values without writeSmall stay empty; areas are
    // written whatever their sign.
    EXPECT_EQ(cells(0, 0, 2, 2, 2), L"2.500|");
    EXPECT_EQ(cells(0, 0, 6, 2, 2), L"|");
    EXPECT_EQ(interval(0, 0, 4, 2, 0), L"|");
    EXPECT_EQ(interval(0, 0, 6, 2, 1), L"2.000|-2.000");
    // The subtotals of the first 21 intervals.
    EXPECT_EQ(cells(0, 0, 46, 1, 2), L"3.000|-4.000");
    EXPECT_EQ(cells(1, 0, 46, 1, 2), L"3.000|-2.000");
    // Page 2's second half: empty cells.
    for (std::size_t row = 2; row < 46; ++row) EXPECT_EQ(cells(1, 1, row, 0, 8), L"|||||||") << row;
    EXPECT_EQ(cells(1, 1, 46, 1, 2), L"|");
    std::vector<std::wstring> titles, totals;
    for (const std::wstring& p : dump.paragraphs) {
        if (p.find(L"侧边坡面积表") != std::wstring::npos) titles.push_back(p);
        if (p.find(L"合计：") == 0) totals.push_back(p);
    }
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"左侧边坡面积表（第1页）", L"左侧边坡面积表（第2页）",
                                                 L"右侧边坡面积表（第1页）"}));
    // The side's totals without sign: 3 + 5 + 3 and 10 of cut.
    EXPECT_EQ(totals, (std::vector<std::wstring>{L"合计：填方边坡面积11.000㎡ 挖方边坡面积10.000㎡",
                                                 L"合计：填方边坡面积0.000㎡ 挖方边坡面积0.000㎡"}));
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

TEST_F(WordWriterTest, FurtherTablesWithoutRowsStartNothing) {
    for (int table : {reporttables::kExportLandUse, reporttables::kExportSubgradeDesign,
                      reporttables::kExportSideSlopes}) {
        EXPECT_EQ(Export(table, false), L"") << table;
        EXPECT_FALSE(suitetest::NativeExists(std::wstring(L"T:\\Prj\\") + reporttables::ExportTableName(table) + L".docx"));
    }
    reporttest::EarthRockFile file;
    EXPECT_EQ(Export(reporttables::kExportEarthAndRock, false, file.Write()), L"");
}

TEST_F(WordWriterTest, BrokenFurtherTemplatesEndTheExportWithOneFailureAndNoFile) {
    std::vector<std::string> seven;
    for (int k = 0; k < 7; ++k) seven.push_back(suitetest::WordGrid(2, 2));
    std::string wholeWithout = suitetest::WordPage("WholePageWithoutTotal", "边坡", suitetest::WordGrid(2, 2), 1);
    struct Case {
        const char* what;
        const wchar_t* file;
        std::string body;
        int table;
        std::wstring printed;
    };
    const Case cases[] = {
        {"no land-use page", L"zdmjb.docx", "<w:p><w:r><w:t>空</w:t></w:r></w:p>", reporttables::kExportLandUse,
         L"\n页的模板不存在"},
        {"no eighth land-use block", L"zdmjb.docx", suitetest::WordAreasPage("占地", seven), reporttables::kExportLandUse,
         L"\n无此书签"},
        {"no subgrade template", nullptr, "", reporttables::kExportSubgradeDesign, L"\n写入word时发生异常!!"},
        {"no whole page", L"SideSlopeArea.docx", "<w:p><w:r><w:t>空</w:t></w:r></w:p>", reporttables::kExportSideSlopes,
         L"\n页的模板不存在"},
        {"no last whole page", L"SideSlopeArea.docx", wholeWithout, reporttables::kExportSideSlopes,
         L"\n填写表格时发生错误，错误原因："},
    };
    AddLandUseRows(3);
    AddSubgradeRows(3, {});
    reporttables::g_ssatRows.Add(SideSlopeRecord({0, 20}, 1, 1));
    for (const Case& c : cases) {
        for (const wchar_t* file : {L"zdmjb.docx", reporttables::kLjsjbWordTemplate, L"SideSlopeArea.docx"})
            std::filesystem::remove(suitetest::Native(TemplatePath(file)));
        if (c.file != nullptr) WriteTemplate(c.file, c.body);
        const std::wstring printed = Export(c.table, false);
        EXPECT_EQ(printed.substr(0, c.printed.size()), c.printed) << c.what;
        EXPECT_EQ(printed.find(L'\n', 1), std::wstring::npos) << c.what; // one failure
        EXPECT_FALSE(suitetest::NativeExists(std::wstring(L"T:\\Prj\\") + reporttables::ExportTableName(c.table) +
                                             L".docx"))
            << c.what;
    }
}

} // namespace
