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
    }
    void TearDown() override {
        reporttables::CurveTableRows().RemoveAll();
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
        const std::string dump = platform::WideToUtf8(suitetest::DumpWordFile(c.saved).Text());
        const std::filesystem::path golden =
            suitetest::SourceRoot() / "tables" / "reporttables" / "office" / "tests" / "data" / c.golden;
        std::ifstream in(golden, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (std::getenv("SUITE_WRITE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(golden.parent_path());
            std::ofstream(golden, std::ios::binary) << dump;
        }
        EXPECT_EQ(dump, expected) << c.golden;
        if (!soffice) continue;
        const std::filesystem::path native = suitetest::Native(c.saved);
        const std::string command = "cd '" + native.parent_path().string() + "' && HOME='" +
                                    native.parent_path().string() + "' soffice --headless --convert-to pdf '" +
                                    native.filename().string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.golden;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(native).replace_extension(".pdf"))) << c.golden;
    }
    // A second export writes the next free name.
    EXPECT_EQ(Export(reporttables::kExportCurves, true), L"\n表格已保存到：T:\\Prj\\平曲线表(2).docx");
    if (!soffice) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
}

} // namespace
