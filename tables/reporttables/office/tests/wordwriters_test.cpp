// The report tables' word-processor writers: the curve and stake coordinate
// tables on small templates made here (page counts, kept template texts,
// a page's own layout, the page texts), the failures that save nothing, and
// the project's templates read back as text dumps.
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/shell/tablefiles.h"

#include "testkit/worddocs.h"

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
        reporttables::CurveTableRows().RemoveAll();
        reporttables::EarthworkTableRows().RemoveAll();
    }
    void TearDown() override {
        reporttables::CurveTableRows().RemoveAll();
        reporttables::EarthworkTableRows().RemoveAll();
        reporttables::EarthworkWordOptions() = TfjsbOutputOptions{};
        ReportTest::TearDown();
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
    // The saved document `saved` against the golden dump `golden`, and
    // converted by LibreOffice when it is there.
    static void ExpectGoldenDump(const wchar_t* saved, const char* golden, bool soffice) {
        const std::string dump = platform::WideToUtf8(suitetest::DumpWordFile(saved).Text());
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
        TFJSB_STRUCT row;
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

// The project's templates: each export read back as its dump, and
// LibreOffice converts it.
TEST_F(WordWriterTest, TheProjectTemplatesGiveTheirGoldenDumps) {
    ASSERT_TRUE(suitetest::NativeExists(TemplatePath(L"pqxb.docx")));
    AddCurveRows(25);
    reporttables::CTableTempFile file(L"zzzbb_temp", L".dat");
    ASSERT_TRUE(file.Ok());
    WriteStakeFile(file, 185);
    struct Case {
        int table;
        CString data;
        const wchar_t* saved;
        const char* golden;
    };
    const bool soffice = std::system("command -v soffice >/dev/null 2>&1") == 0;
    for (const Case& c : {Case{reporttables::kExportCurves, L"", L"T:\\Prj\\平曲线表.docx", "pqxb.dump"},
                          Case{reporttables::kExportStakeCoordinates, file.Path(), L"T:\\Prj\\逐桩坐标表.docx",
                               "zzzbb.dump"}}) {
        EXPECT_EQ(Export(c.table, true, c.data), std::wstring(L"\n表格已保存到：") + c.saved);
        ExpectGoldenDump(c.saved, c.golden, soffice);
    }
    // The earthwork table, plain and with kilometre subtotals of the
    // topsoil clearing split.
    AddEarthworkRows(80, {30});
    for (const TfjsbOutputOptions& options : {TfjsbOutputOptions{0, false, false}, TfjsbOutputOptions{7, true, true}}) {
        reporttables::EarthworkWordOptions() = options;
        const wchar_t* saved = options.m_bKmSubtotals ? L"T:\\Prj\\土方计算表(2).docx" : L"T:\\Prj\\土方计算表.docx";
        EXPECT_EQ(Export(reporttables::kExportEarthwork, true), std::wstring(L"\n表格已保存到：") + saved);
        ExpectGoldenDump(saved, options.m_bKmSubtotals ? "tfjsbqbkm.dump" : "tfjsb.dump", soffice);
    }
    // A second export writes the next free name.
    EXPECT_EQ(Export(reporttables::kExportCurves, true), L"\n表格已保存到：T:\\Prj\\平曲线表(2).docx");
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
        // Six tables a page: heading, stakes, intervals for each half.
        ASSERT_EQ(static_cast<int>(dump.tables.size()), 6 * c.pages) << c.rows;
        for (int p = 0; p < c.pages; ++p) {
            const auto& left = dump.tables[static_cast<std::size_t>(6 * p + 1)];
            const auto& right = dump.tables[static_cast<std::size_t>(6 * p + 4)];
            const auto& leftIntervals = dump.tables[static_cast<std::size_t>(6 * p + 2)];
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
        const std::size_t stakes = static_cast<std::size_t>(6 * page + (at < 35 ? 1 : 4));
        const int row = at < 35 ? at : at - 34;
        EXPECT_EQ(dump.tables[stakes][static_cast<std::size_t>(row)], EarthworkStake(last)) << c.rows;
        if (row + 1 < 35) {
            EXPECT_EQ(dump.tables[stakes][static_cast<std::size_t>(row + 1)], L"||") << c.rows;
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
        ASSERT_EQ(dump.tables.size(), km ? 8u : 6u) << c.options.m_nTableType;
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
    // Eight tables a page: heading, stakes, intervals, kilometre per half.
    ASSERT_EQ(dump.tables.size(), 16u) << dump.Text();
    const auto& left = dump.tables[1];
    const auto& leftIntervals = dump.tables[2];
    const auto& right = dump.tables[5];
    EXPECT_EQ(left[10], EarthworkStake(10));
    for (std::size_t j = 11; j < 35; ++j) EXPECT_EQ(left[j], L"||") << j;
    EXPECT_EQ(leftIntervals[9], EarthworkInterval(9));
    EXPECT_EQ(leftIntervals[10], L"||");
    EXPECT_EQ(dump.tables[3], (std::vector<std::wstring>{L"KF10|KC10"}));
    EXPECT_EQ(right[0], EarthworkStake(10));
    EXPECT_EQ(right[1], EarthworkStake(11));
    EXPECT_EQ(right[34], EarthworkStake(44));
    EXPECT_EQ(dump.tables[7], (std::vector<std::wstring>{L"KF44|KC44"}));
    const auto& last = dump.tables[9];
    EXPECT_EQ(last[0], EarthworkStake(44));
    EXPECT_EQ(last[1], EarthworkStake(45));
    EXPECT_EQ(last[5], EarthworkStake(49));
    EXPECT_EQ(last[6], L"||");
    EXPECT_EQ(dump.tables[11], (std::vector<std::wstring>{L"KF49|KC49"}));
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

} // namespace
