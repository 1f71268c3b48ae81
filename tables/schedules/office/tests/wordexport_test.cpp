// The schedules' word-processor export: the page procedure on small
// templates made here (page counts, page texts, page templates, the
// failures that save nothing), the cell merge of "T1Column", the horizontal
// curve and stake coordinate writers, and the project's templates read back
// as text dumps.
#include "schedulestest.h"
#include "subgradeewkpages.h"

#include "exportinput.h"
#include "schedules/office/modeldlg.h"
#include "schedules/office/wordfile.h"

#include "testkit/officeprint.h"
#include "testkit/worddocs.h"
#include "office/word.h"
#include "testing/oracle.h"

#include "base/codepage.h"

#include <cstdlib>
#include <cwctype>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Runs the Word side of the schedule export from end to end. A test writes a small template or
// copies a shipped one into the template directory, fills rows into the one shared export input,
// runs the export through the fixture and compares the saved document, read back as a dump of
// tables, paragraphs, bookmarks and page breaks. The merge test alone skips that path and calls
// CWordFile directly. Because the input is a single static object, what one test or case leaves in
// it reaches the next export unless it is cleared first. The last two tests also need outside
// programs, and report when these are absent.
constexpr const wchar_t* kWordTemplateDir = L"T:\\Road\\Commres\\DAT\\";

using suitetest::DumpWordFile;
using suitetest::WordAreasPage;
using suitetest::WordCell;
using suitetest::WordCellText;
using suitetest::WordDump;
using suitetest::WordGrid;
using suitetest::WordPage;

// The name is appended to the directory as it stands, which is why the directory constant ends in
// a separator. It has to be the exact file name that the exported type looks for, such as
// pqxb.docx for the horizontal curves; under another name the export reports its template as
// absent.
void WriteWordTemplate(const std::wstring& file, const std::string& body) {
    suitetest::WriteWordPackage(kWordTemplateDir + file, body);
}


// Brackets each test with an emptied export input, since the object behind TestExportInput() is a
// function-local static that lives as long as the test program. Tests that export several times in
// one body must call ClearBuffers, or empty the one buffer they use, between the exports
// themselves.
class WordExportTest : public schedulestest::SchedulesTest {
protected:
    void SetUp() override {
        SchedulesTest::SetUp();
        ClearBuffers();
    }
    // Undoes SetUp in reverse order: the rows go first, while the base fixture is still up, and
    // the base is torn down last.
    void TearDown() override {
        ClearBuffers();
        SchedulesTest::TearDown();
    }
    // Besides the row buffers this resets the scalar settings, which steer an export just as much:
    // a leftover isKm, for instance, would end subgrade earthwork pages at flagged stakes in a
    // test that expects full pages. A field that a new test fills has to be added here, or its
    // value carries over into the tests that run later.
    static void ClearBuffers() {
        schedulestest::TestExportInput().pqx.RemoveAll();
        schedulestest::TestExportInput().zzzbb.RemoveAll();
        schedulestest::TestExportInput().bcStake.RemoveAll();
        schedulestest::TestExportInput().vCurve.RemoveAll();
        schedulestest::TestExportInput().roadWiden.RemoveAll();
        schedulestest::TestExportInput().zdmjb.RemoveAll();
        schedulestest::TestExportInput().ctrlPtb.RemoveAll();
        schedulestest::TestExportInput().ljsjb.RemoveAll();
        schedulestest::TestExportInput().interCurve.RemoveAll();
        schedulestest::TestExportInput().tfjsb.RemoveAll();
        schedulestest::TestExportInput().subgradeEwk.RemoveAll();
        schedulestest::TestExportInput().slopeAreaLeft.RemoveAll();
        schedulestest::TestExportInput().slopeAreaRight.RemoveAll();
        schedulestest::TestExportInput().slopeWorksLeft.RemoveAll();
        schedulestest::TestExportInput().slopeWorksRight.RemoveAll();
        // Assigning a default-constructed value drops the names set by index, such as m_name[0]
        // and m_name[7], without having to know which ones a test has used.
        schedulestest::TestExportInput().materialName = CMaterialName();
        schedulestest::TestExportInput().subgradeEwkRemarks.RemoveAll();
        schedulestest::TestExportInput().roadName.Empty();
        schedulestest::TestExportInput().ewkCountType = 0;
        schedulestest::TestExportInput().isKm = false;
        schedulestest::TestExportInput().isQB = false;
    }
    // The project's template from the build, in the installation.
    void InstallProjectTemplate(const wchar_t* name) {
        // The build directory comes from the environment, so a run started by hand must set
        // SUITE_BUILD_DIR. The assertion is fatal for this helper only: it returns from here, and
        // the calling test goes on to its export without the template.
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::create_directories(suitetest::Native(kWordTemplateDir));
        // Without overwrite_existing, copy_file reports an error when the target is already there.
        // With it, a template left under the same name is replaced by the one from the build.
        std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "commres" / "Dat" /
                                       platform::WideToUtf8(name),
                                   suitetest::Native(kWordTemplateDir + std::wstring(name)),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Exports the type into the word processor; the saved path or the
    // failure printed.
    std::wstring Export(int type, bool expectSaved) {
        // The first call's result is dropped on purpose: it takes away whatever was printed
        // before, so the returned text holds this export's messages alone and callers can compare
        // it whole, leading line feed included.
        Printed();
        // The check does not stop the test, so the printed text is still returned when the result
        // is not the expected one, and the caller's comparison then shows the message that was
        // given.
        EXPECT_EQ(schedules::RunTableExport(type, true, schedulestest::TestExportInput()), expectSaved);
        return Printed();
    }
};

// The name counts from 1 and the third text from 0, so record 2 reads JD2, nil, 1. Tests rely on
// that when they expect count - 1 beside the last name. The "nil" in the second text stands for a
// cell that the curve writer leaves as the template has it.
void AddWordCurveRows(int count) {
    for (int i = 0; i < count; ++i) {
        PQX_STRUCT row;
        row.m_text[0].Format(L"JD%d", i + 1);
        row.m_text[1] = L"nil";
        row.m_text[2].Format(L"%d", i);
        schedulestest::TestExportInput().pqx.Add(row);
    }
}

// Text 9 is the value of the stretch that ends at the row, not of the one that starts there: the
// stretch K0+000~K1+000 is expected with "+1", which is row 1's text. Rows numbered from 0 make a
// slip by one row visible.
void AddWordVCurveRows(int count) {
    for (int i = 0; i < count; ++i) {
        VCURVE_STRUCT row;
        row.m_text[0].Format(L"%d", i);
        row.m_text[1].Format(L"K%d+000", i);
        row.m_text[9].Format(L"+%d", i);
        row.m_text[13] = L"nil";
        schedulestest::TestExportInput().vCurve.Add(row);
    }
}

// One record for each string, named JD1, JD2 and so on. The area goes in unchanged, so that an
// empty text, a unit after the number or a text that is no number reaches the export's own reading
// of it.
void AddWordWidenRows(std::initializer_list<const wchar_t*> areas) {
    int i = 0;
    for (const wchar_t* area : areas) {
        ROADWIDEN_STRUCT row;
        row.m_text[0].Format(L"JD%d", ++i);
        row.m_text[8] = area;
        schedulestest::TestExportInput().roadWiden.Add(row);
    }
}

// Only the first record has "nil" in text 8, the others an empty text, so one table shows both
// forms side by side in its golden dump.
void AddWordBCStakeRows(int count) {
    for (int i = 0; i < count; ++i) {
        BCSTAKE_STRUCT row;
        row.m_text[0].Format(L"K%d", i);
        row.m_text[1].Format(L"K%d+500", i);
        row.m_text[8] = i == 0 ? L"nil" : L"";
        schedulestest::TestExportInput().bcStake.Add(row);
    }
}

// The angle is assigned and not formatted, so both percent signs stay in the text; the export is
// expected to turn the %%d code into a degree sign. Stakes go up by 20, and the coordinates differ
// from record to record in their last digits, which ties each printed group to one record.
void AddWordStakeRows(int count) {
    for (int i = 0; i < count; ++i) {
        ZZZBB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[1].Format(L"%d", 3000000 + i);
        row.m_text[2].Format(L"%d", 500000 + i);
        row.m_text[3] = L"45%%d30'00\"";
        schedulestest::TestExportInput().zzzbb.Add(row);
    }
}

// The number of records on a page is taken from the rows of the template's own table, here two.
// The pages are thus the record count divided by two and rounded up: 2 records give 1 page, 3 give
// 2 and 5 give 3.
TEST_F(WordExportTest, PagesFollowTheRowCountOfTheTemplatesDataTable) {
    // Two data rows a page; the template's second cell reads "模板".
    WriteWordTemplate(L"pqxb.docx", WordPage("NewPage", "平曲线表", WordGrid(2, 3, "模板"), 1));
    struct Case {
        int rows;
        int pages;
    };
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{5, 3}}) {
        schedulestest::TestExportInput().pqx.RemoveAll();
        AddWordCurveRows(c.rows);
        // An export does not replace a file that is already there but saves beside it with a
        // number, as in "(2).docx". The earlier case's file must go first, or the expected path
        // would be wrong and the dump would be of the older document.
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\平曲线表.docx"));
        EXPECT_EQ(Export(kHCurveTable, true), L"\n表格已保存到：T:\\Prj\\平曲线表.docx") << c.rows;
        const WordDump dump = DumpWordFile(L"T:\\Prj\\平曲线表.docx");
        ASSERT_EQ(static_cast<int>(dump.tables.size()), c.pages) << dump.Text();
        // Breaks stand between pages only, so three pages have two. One before the first table or
        // after the last page would show up as an additional, empty page.
        EXPECT_EQ(dump.pageBreaks, c.pages - 1);
        EXPECT_FALSE(dump.breakBeforeFirstTable);
        // The bookmarks mark the template's parts for the writer and must not remain in the saved
        // document, where the copies made for each page would otherwise leave their traces.
        EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
        std::vector<std::wstring> infos;
        for (const std::wstring& p : dump.paragraphs)
            if (p.find(L"页") != std::wstring::npos) infos.push_back(p);
        // Fatal, because the loop below indexes infos by page number. The table's title does not
        // contain the character searched for, so only the page texts are collected.
        ASSERT_EQ(static_cast<int>(infos.size()), c.pages) << dump.Text();
        for (int p = 1; p <= c.pages; ++p) {
            const std::wstring n = std::to_wstring(p), all = std::to_wstring(c.pages);
            EXPECT_EQ(infos[p - 1], L"第" + n + L"页 共" + all + L"页 (" + n + L"/" + all + L")");
        }
        // "nil" keeps the template's text; rows without a record keep the template's cells.
        EXPECT_EQ(dump.tables[0][0], L"JD1|模板|0");
        // An odd count leaves the last page's second row without a record: with 3 records it holds
        // the template's text in all three cells. With 2 records the row is filled and reads JD2,
        // the kept template text, and 1.
        const std::wstring last = c.rows % 2 == 1 ? L"模板|模板|模板" : L"JD" + std::to_wstring(c.rows) +
                                                                             L"|模板|" + std::to_wstring(c.rows - 1);
        EXPECT_EQ(dump.tables.back()[1], last) << c.rows;
    }
}

// Page 1 comes from the template part "Page1" with a single row, later pages from "NewPage" with
// two. Four records therefore split as 1, 2 and 1, which holds only if each page's capacity is
// read from its own part and the next page starts where the last one stopped.
TEST_F(WordExportTest, APageTemplateOfItsOwnServesItsPageOnly) {
    WriteWordTemplate(L"pqxb.docx", WordPage("Page1", "首页", WordGrid(1, 1), 1) +
                                        WordPage("NewPage", "续页", WordGrid(2, 1), 2));
    AddWordCurveRows(4);
    Export(kHCurveTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\平曲线表.docx");
    // One record on the first page, two on each further page.
    ASSERT_EQ(dump.tables.size(), 3u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"JD1"}));
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"JD2", L"JD3"}));
    EXPECT_EQ(dump.tables[2], (std::vector<std::wstring>{L"JD4", L""}));
    std::vector<std::wstring> titles;
    for (const std::wstring& p : dump.paragraphs)
        if (p == L"首页" || p == L"续页") titles.push_back(p);
    // The titles prove which part each page was made from, something the tables alone would not
    // show: the first page's once, then the continuation's twice.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"首页", L"续页", L"续页"}));
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

// Goes through templates that fail at different stages: no file, no page part, no data area, a
// table of unsuitable shape, an area that is absent, and a row too short for its records. In each
// case the export must return false, print exactly one message and leave no document behind.
TEST_F(WordExportTest, BrokenTemplatesEndTheExportWithOneFailureAndNoFile) {
    struct Case {
        const char* what;
        const wchar_t* file;
        std::string body;
        int type;
        std::wstring printed;
    };
    const std::wstring missing = L"\n平曲线表Word模板文件: T:\\Road\\Commres\\DAT\\pqxb.docx 不存在, 请重装软件";
    // In the two merged cases a row of two cells is followed by one cell that spans both columns,
    // so the table has no uniform grid to address by row and column. That is reported as a table
    // that does not meet the requirements, before any record is written.
    const Case cases[] = {
        {"no template", nullptr, "", kHCurveTable, missing},
        {"no NewPage", L"pqxb.docx", "<w:p><w:r><w:t>空</w:t></w:r></w:p>" + WordGrid(2, 2), kHCurveTable,
         L"\n页的模板不存在"},
        {"no data area", L"pqxb.docx", WordPage("NewPage", "平曲线表", WordGrid(2, 2), 1, false), kHCurveTable,
         L"\n页的模板不存在"},
        {"merged stake cells", L"zzzbb.docx",
         WordPage("NewPage", "逐桩坐标表",
                  "<w:tbl><w:tblGrid><w:gridCol w:w=\"600\"/><w:gridCol w:w=\"600\"/></w:tblGrid><w:tr>" +
                      WordCell("") + WordCell("") + "</w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
                      "<w:p/></w:tc></w:tr></w:tbl>",
                  1),
         kStkCoordTable,
         L"\n逐桩坐标表Word模板文件: T:\\Road\\Commres\\DAT\\zzzbb.docx 的数据表格不合要求"},
        {"merged control point cells", L"CtrlPntTb.docx",
         WordPage("NewPage", "道路控制点坐标表",
                  "<w:tbl><w:tblGrid><w:gridCol w:w=\"600\"/><w:gridCol w:w=\"600\"/></w:tblGrid><w:tr>" +
                      WordCell("") + WordCell("") + "</w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
                      "<w:p/></w:tc></w:tr></w:tbl>",
                  1),
         kCtrlPntTable,
         L"\n道路控制点坐标表Word模板文件: T:\\Road\\Commres\\DAT\\CtrlPntTb.docx 的数据表格不合要求"},
        {"a land-use page without its seventh area", L"zdmjb.docx",
         WordAreasPage("占地面积表", {WordGrid(2, 3), WordGrid(2, 1), WordGrid(2, 3), WordGrid(2, 1), WordGrid(2, 3),
                                      WordGrid(2, 1)}),
         kLandStkTable, L"\n无此书签"},
        {"stake rows of too few cells", L"zzzbb.docx", WordPage("NewPage", "逐桩坐标表", WordGrid(2, 8), 1),
         kStkCoordTable, L"\n写入word时发生异常!!"},
    };
    AddWordCurveRows(3);
    AddWordStakeRows(5); // the fifth in the third group, past a row of 8 cells
    // A default record is enough for these two kinds. What matters is that the buffer is not
    // empty, because an export without records prints nothing at all and the template's failure
    // would not be reached.
    schedulestest::TestExportInput().zdmjb.Add(ZDMJB_STRUCT());
    schedulestest::TestExportInput().ctrlPtb.Add(CTRLPTB_STRUCT());
    for (const Case& c : cases) {
        // Clearing the whole directory leaves the case's own template as the only one, and none at
        // all where the file is null. A valid template from an earlier case could otherwise let an
        // export succeed.
        std::filesystem::remove_all(suitetest::Native(kWordTemplateDir));
        if (c.file != nullptr) WriteWordTemplate(c.file, c.body);
        EXPECT_EQ(Export(c.type, false), c.printed) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\平曲线表.docx")) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\逐桩坐标表.docx")) << c.what;
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\道路控制点坐标表.docx")) << c.what;
    }
}

// The template is valid, so the result comes from the empty buffer alone. No records means a false
// return without any message, which sets it apart from a broken template, where a message is
// printed.
TEST_F(WordExportTest, NothingToWriteStartsNothingAndSavesNothing) {
    WriteWordTemplate(L"pqxb.docx", WordPage("NewPage", "平曲线表", WordGrid(2, 2), 1));
    EXPECT_EQ(Export(kHCurveTable, false), L"");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\平曲线表.docx"));
}

// Records run down a group before they go on to the next. With two rows, record k stands in row k
// % 2 of group k / 2, so record 4 comes first in the third group. A page holds 2 times 4, that is
// 8 records.
TEST_F(WordExportTest, StakeCoordinatesFillFourGroupsTopToBottom) {
    // Two rows a page of four groups of four cells.
    WriteWordTemplate(L"zzzbb.docx", WordPage("NewPage", "逐桩坐标表", WordGrid(2, 16), 1));
    AddWordStakeRows(5);
    Export(kStkCoordTable, true);
    WordDump dump = DumpWordFile(L"T:\\Prj\\逐桩坐标表.docx");
    ASSERT_EQ(dump.tables.size(), 1u) << dump.Text();
    const std::wstring angle = L"45°30'00\"";
    // Builds the four cells expected for record k, padding the stake to three digits by hand to
    // match the %03d used when the rows were added: k = 0 gives 000, k = 2 gives 040 and k = 8
    // gives 160.
    auto group = [&](int k) {
        return L"K0+" + std::wstring(k * 20 < 100 ? (k * 20 < 10 ? L"00" : L"0") : L"") + std::to_wstring(k * 20) +
               L"|" + std::to_wstring(3000000 + k) + L"|" + std::to_wstring(500000 + k) + L"|" + angle;
    };
    // The bars at the end stand for cells left empty. Three groups fill 12 of the 16 cells, which
    // leaves four bars here; the second row has two groups and so eight bars.
    EXPECT_EQ(dump.tables[0][0], group(0) + L"|" + group(2) + L"|" + group(4) + L"||||");
    EXPECT_EQ(dump.tables[0][1], group(1) + L"|" + group(3) + L"||||||||");

    // 4R + 1 records: two pages, the second holding one record.
    schedulestest::TestExportInput().zzzbb.RemoveAll();
    AddWordStakeRows(9);
    // The first document is still in place, so this one is saved under the next free name. The
    // expected path checks that rule along with the page count.
    EXPECT_EQ(Export(kStkCoordTable, true), L"\n表格已保存到：T:\\Prj\\逐桩坐标表(2).docx");
    dump = DumpWordFile(L"T:\\Prj\\逐桩坐标表(2).docx");
    ASSERT_EQ(dump.tables.size(), 2u) << dump.Text();
    EXPECT_EQ(dump.tables[1][0], group(8) + L"||||||||||||");
    // Sixteen empty cells are joined by fifteen bars. The row is still there: a page that is only
    // partly used keeps the full height of its template.
    EXPECT_EQ(dump.tables[1][1], L"|||||||||||||||");
}

// The bookmark opens in the first cell of row 1 and closes in the first cell of row 2, so it
// covers the first column. In each covered row the cell is compared with its right neighbour: "A1"
// and "a1" are equal when case is ignored and merge, while "A1" and "B1" stay apart.
TEST_F(WordExportTest, T1ColumnMergesEqualNeighboursIgnoringCase) {
    const std::string mark = "<w:bookmarkStart w:id=\"9\" w:name=\"T1Column\"/>";
    const std::string body = "<w:tbl><w:tblGrid><w:gridCol w:w=\"600\"/><w:gridCol w:w=\"600\"/></w:tblGrid><w:tr>" +
                             WordCell("A1", mark) + WordCell("a1") + "</w:tr><w:tr>" +
                             WordCell("A1", "<w:bookmarkEnd w:id=\"9\"/>") + WordCell("B1") +
                             "</w:tr></w:tbl><w:p/>";
    WriteWordTemplate(L"t1.docx", body);
    schedules::CWordFile file(nullptr, schedulestest::TestExportInput());
    // The order matters here. StartWord has to succeed before m_pApp can be used, and
    // MergeT1Column works on m_pOutDoc, which the export would normally have set and which the
    // test sets itself from a document based on the template.
    ASSERT_TRUE(file.StartWord());
    file.m_pOutDoc = file.m_pApp->GetDocuments()->Add(_variant_t(L"T:\\Road\\Commres\\DAT\\t1.docx"));
    file.MergeT1Column();
    Word::TablePtr table = file.m_pOutDoc->Tables->Item(1);
    EXPECT_EQ(WordCellText(table->Cell(1, 1)), L"A1");
    // After the merge row 1 has one cell, so asking for a second raises a COM error. That is the
    // plainest sign that the cells were joined and not merely emptied.
    EXPECT_THROW(table->Cell(1, 2), _com_error); // merged into one cell
    EXPECT_EQ(WordCellText(table->Cell(2, 1)), L"A1");
    EXPECT_EQ(WordCellText(table->Cell(2, 2)), L"B1");
    // The merge removes its bookmark when it is done. This is also what turns the second call
    // below into the case of a document that has none.
    EXPECT_EQ(file.m_pOutDoc->Bookmarks->Exists(L"T1Column"), VARIANT_FALSE);
    // A document without the bookmark is left as it is.
    file.MergeT1Column();
    EXPECT_EQ(WordCellText(table->Cell(2, 2)), L"B1");
    // The test opened the document itself, so it also has to close it; no export runs here that
    // would do so.
    file.CloseDocuments();
}

// With three rows a page shows points b to b + 2 and the next begins at b + 2, so point 2 stands
// on both pages when there are four. Each stretch needs two neighbouring points, which gives a
// page two stretches at most and leaves the third row of its table untouched.
TEST_F(WordExportTest, VerticalCurvePagesShareTheirLastRowAndShowEachStretchOnce) {
    // Two data tables of three rows: a page advances by two; the second
    // table holds the page's stretches, one fewer than its points.
    WriteWordTemplate(L"VCurve.docx", WordAreasPage("竖曲线表", {WordGrid(3, 2), WordGrid(3, 5, "模板")}));
    struct Case {
        int rows;
        std::vector<std::wstring> points;    // the first cell of each row of the first tables, page by page
        std::vector<std::wstring> stretches; // each row of the second tables, page by page
    };
    for (const Case& c :
         {Case{2,
               {L"0", L"1", L""},
               {L"K0+000~K1+000|+1|||", L"模板|模板|模板|模板|模板", L"模板|模板|模板|模板|模板"}},
          Case{3,
               {L"0", L"1", L"2"},
               {L"K0+000~K1+000|+1|||", L"K1+000~K2+000|+2|||", L"模板|模板|模板|模板|模板"}},
          Case{4,
               {L"0", L"1", L"2", L"2", L"3", L""},
               {L"K0+000~K1+000|+1|||", L"K1+000~K2+000|+2|||", L"模板|模板|模板|模板|模板",
                L"K2+000~K3+000|+3|||", L"模板|模板|模板|模板|模板", L"模板|模板|模板|模板|模板"}}}) {
        ClearBuffers();
        AddWordVCurveRows(c.rows);
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\竖曲线表.docx"));
        Export(kVCurveTable, true);
        const WordDump dump = DumpWordFile(L"T:\\Prj\\竖曲线表.docx");
        std::vector<std::wstring> firsts, stretches;
        // A page adds two tables, points first and stretches second, so the loop walks them in
        // pairs. The bound t + 1 keeps an odd table at the end from reading past the vector.
        for (std::size_t t = 0; t + 1 < dump.tables.size(); t += 2) {
            for (const std::wstring& row : dump.tables[t]) firsts.push_back(row.substr(0, row.find(L'|')));
            stretches.insert(stretches.end(), dump.tables[t + 1].begin(), dump.tables[t + 1].end());
        }
        EXPECT_EQ(firsts, c.points) << c.rows << "\n" << dump.Text();
        EXPECT_EQ(stretches, c.stretches) << c.rows << "\n" << dump.Text();
        // Every page contributes three point rows and two tables: six expected points mean two
        // pages and four tables.
        ASSERT_EQ(dump.tables.size(), c.points.size() / 3 * 2) << dump.Text();
    }
}

TEST_F(WordExportTest, AWideningPageTotalsTheAreasItShows) {
    const std::string total =
        "<w:p><w:bookmarkStart w:id=\"60\" w:name=\"TotalArea\"/><w:r><w:t>合计</w:t></w:r>"
        "<w:bookmarkEnd w:id=\"60\"/></w:p>";
    std::string page = WordPage("NewPage", "路面加宽表", WordGrid(2, 10), 1);
    // Puts the total just before the last paragraph that opens with a bookmark. Searching from the
    // back matters, since such paragraphs can also stand earlier in the page.
    page.insert(page.rfind("<w:p><w:bookmarkStart"), total);
    WriteWordTemplate(L"WideningTbl.docx", page);
    struct Case {
        std::initializer_list<const wchar_t*> areas;
        std::vector<std::wstring> totals;
    };
    // Two records make a page and each page sums only its own. In the first case page 1 has 1.5
    // and an empty text, giving 1.500, and page 2 reads 2.25 from a text with a unit, giving
    // 2.250. In the second case neither text yields a number and the total is 0.000.
    for (const Case& c : {Case{{L"1.5", L"", L"2.25m²"}, {L"1.500", L"2.250"}}, Case{{L"", L"x"}, {L"0.000"}}}) {
        ClearBuffers();
        AddWordWidenRows(c.areas);
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\路面加宽表.docx"));
        Export(kWidenTable, true);
        const WordDump dump = DumpWordFile(L"T:\\Prj\\路面加宽表.docx");
        std::vector<std::wstring> totals;
        // Totals are recognised by a leading digit. The template's own word is collected as well,
        // so a total that was not replaced appears in the list and fails the comparison instead of
        // going unnoticed.
        for (const std::wstring& p : dump.paragraphs)
            if (!p.empty() && (std::iswdigit(p[0]) != 0 || p == L"合计")) totals.push_back(p);
        EXPECT_EQ(totals, c.totals) << dump.Text();
        EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
    }
}

// A page is four blocks, each a stake table followed by its area table, so block w uses tables 2w
// and 2w + 1 of the page. Two rows in each block give 8 records a page; the ninth opens a second
// page, making 16 tables.
TEST_F(WordExportTest, LandUseBlocksShowEachStakeBesideItsArea) {
    std::vector<std::string> tables;
    for (int w = 0; w < 4; ++w) {
        tables.push_back(WordGrid(2, 3));
        tables.push_back(WordGrid(2, 2));
    }
    WriteWordTemplate(L"zdmjb.docx", WordAreasPage("占地面积表", tables));
    // 4R + 1 records: two pages.
    for (int i = 0; i < 9; ++i) {
        ZDMJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 10);
        row.m_text[1] = L"5";
        row.m_text[2] = L"6";
        row.m_text[3].Format(L"%d.5", i);
        schedulestest::TestExportInput().zdmjb.Add(row);
    }
    Export(kLandStkTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\占地面积表.docx");
    ASSERT_EQ(dump.tables.size(), 16u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"K0+000|5|6", L"K0+010|5|6"}));
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"0.5|0.5", L"1.5|1.5"}));
    // The fourth block of page 1 holds records 6 and 7, which shows that the blocks are filled one
    // after another. The same area text is expected in both cells of a row.
    EXPECT_EQ(dump.tables[7], (std::vector<std::wstring>{L"6.5|6.5", L"7.5|7.5"}));
    EXPECT_EQ(dump.tables[8], (std::vector<std::wstring>{L"K0+080|5|6", L"||"}));
    EXPECT_EQ(dump.tables[9], (std::vector<std::wstring>{L"8.5|8.5", L"|"}));
    // Blocks of the last page without any record keep their empty template rows.
    EXPECT_EQ(dump.tables[10], (std::vector<std::wstring>{L"||", L"||"}));
}

// Eighteen cells make three groups of six, filled downwards like the stake coordinates. Text m of
// record i is "i.m", so each expected cell tells both its record and its column. Five records
// leave the third group of row 2 free, and it keeps the template's text.
TEST_F(WordExportTest, ControlPointsFillThreeGroupsOfSixCells) {
    WriteWordTemplate(L"CtrlPntTb.docx", WordPage("NewPage", "道路控制点坐标表", WordGrid(2, 18, "模板"), 1));
    for (int i = 0; i < 5; ++i) {
        CTRLPTB_STRUCT row;
        for (int m = 0; m < 6; ++m) row.m_text[m].Format(L"%d.%d", i, m);
        schedulestest::TestExportInput().ctrlPtb.Add(row);
    }
    Export(kCtrlPntTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\道路控制点坐标表.docx");
    ASSERT_EQ(dump.tables.size(), 1u) << dump.Text();
    auto group = [](int i) {
        std::wstring text;
        for (int m = 0; m < 6; ++m) text += (m > 0 ? L"|" : L"") + std::to_wstring(i) + L"." + std::to_wstring(m);
        return text;
    };
    const std::wstring kept = L"模板|模板|模板|模板|模板|模板";
    EXPECT_EQ(dump.tables[0][0], group(0) + L"|" + group(2) + L"|" + group(4));
    EXPECT_EQ(dump.tables[0][1], group(1) + L"|" + group(3) + L"|" + kept);
}

// The page's records share a single remark cell. Only records 1 and 3 have a remark, and each is
// preceded by a line break, the first one included, while records without one add nothing. The
// fifth record starts page 2, so six tables are expected.
TEST_F(WordExportTest, SubgradeDesignRemarksFollowLineFeeds) {
    WriteWordTemplate(L"lujishejib.docx", WordAreasPage("路基设计表", {WordGrid(4, 1), WordGrid(4, 2), WordGrid(1, 1)}));
    for (int i = 0; i < 5; ++i) {
        LJSJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[1].Format(L"%d.1", i);
        row.m_text[2].Format(L"%d.2", i);
        if (i == 1 || i == 3) row.m_text[29].Format(L"超高%d", i);
        schedulestest::TestExportInput().ljsjb.Add(row);
    }
    Export(kSubgradeTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\路基设计表.docx");
    ASSERT_EQ(dump.tables.size(), 6u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"K0+000", L"K0+020", L"K0+040", L"K0+060"}));
    EXPECT_EQ(dump.tables[1][3], L"3.1|3.2");
    EXPECT_EQ(WordDump::Shown(dump.tables[2][0]), L"<br>超高1<br>超高3");
    EXPECT_EQ(dump.tables[3][0], L"K0+080");
    EXPECT_EQ(dump.tables[5][0], L""); // no remark on the page
}

// Cell c takes text c + 1 of the record, so texts 5 and 6 land in the fifth and sixth cells, which
// merge where their texts are the same. A merged row reads as eight cells instead of nine. The
// "nil" in text 8 is written as it stands here, unlike in the horizontal curve table.
TEST_F(WordExportTest, InterchangeTangentsMergeWhenEqualAndEveryPageNamesTheRamp) {
    // Three rows of nine cells, "T1Column" over the fifth column.
    std::string grid = "<w:tbl><w:tblGrid>";
    for (int c = 0; c < 9; ++c) grid += "<w:gridCol w:w=\"600\"/>";
    grid += "</w:tblGrid>";
    for (int r = 0; r < 3; ++r) {
        grid += "<w:tr>";
        for (int c = 0; c < 9; ++c)
            grid += WordCell("", c != 4                ? ""
                                 : r == 0 ? "<w:bookmarkStart w:id=\"80\" w:name=\"T1Column\"/>"
                                 : r == 2 ? "<w:bookmarkEnd w:id=\"80\"/>"
                                          : "");
        grid += "</w:tr>";
    }
    grid += "</w:tbl>";
    std::string page = WordPage("NewPage", "立交曲线表", grid, 1);
    // The 6 is the length of the closing tag searched for, so the ramp's name goes in directly
    // after the page's first paragraph.
    page.insert(page.find("</w:p>") + 6,
                "<w:p><w:bookmarkStart w:id=\"81\" w:name=\"AlignName\"/><w:r><w:t>匝道</w:t></w:r>"
                "<w:bookmarkEnd w:id=\"81\"/></w:p>");
    WriteWordTemplate(L"InterCurveTbl.docx", page);
    // The pairs test that the texts are compared and not the values: 35.5 beside 35.5 merges, 35.5
    // beside 35.50 does not although the numbers are equal, nor do 12 and 13. The last pair merges
    // again, on the second page.
    const wchar_t* tangents[][2] = {{L"35.5", L"35.5"}, {L"35.5", L"35.50"}, {L"12", L"13"}, {L"8", L"8"}};
    for (int i = 0; i < 4; ++i) {
        INTERCURVE_STRUCT row;
        row.m_text[0] = i == 3 ? L"B匝道" : L"A匝道";
        row.m_text[1].Format(L"JD%d", i + 1);
        row.m_text[5] = tangents[i][0];
        row.m_text[6] = tangents[i][1];
        row.m_text[8] = L"nil";
        row.m_text[9].Format(L"A%d", 60 + i);
        schedulestest::TestExportInput().interCurve.Add(row);
    }
    Export(kInterCurveTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\立交曲线表.docx");
    ASSERT_EQ(dump.tables.size(), 2u) << dump.Text();
    EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"JD1||||35.5||nil|A60", L"JD2||||35.5|35.50||nil|A61",
                                                         L"JD3||||12|13||nil|A62"}))
        << dump.Text();
    // The rows left empty on the last page merge as well.
    EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"JD4||||8||nil|A63", L"|||||||", L"|||||||"}))
        << dump.Text();
    // The second page holds only the record of the other ramp, yet both pages are expected to show
    // the ramp of the first record.
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(), L"A匝道"), 2) << dump.Text();
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

// An earthwork page: stake tables of three rows beside volume tables of two;
// the last page from "NewPageEnd", which carries the totals.
// With kilometre subtotals the halves are 35 entries whatever the tables
// hold, and each half has a subtotal table of one row.
std::string WordEwkTemplate(bool km = false) {
    // The stakes outnumber the volumes by one without kilometre subtotals, because a volume
    // belongs to the stretch between two stakes: three stakes bound two stretches.
    const int stakes = km ? 35 : 3, volumes = km ? 35 : 2;
    std::vector<std::string> tables{WordGrid(stakes, 3), WordGrid(volumes, 3), WordGrid(stakes, 3),
                                    WordGrid(volumes, 3)};
    if (km) tables.insert(tables.end(), {WordGrid(1, 2), WordGrid(1, 2)});
    std::string page = WordAreasPage("土方计算表", tables);
    // Renames areas 5 and 6, the two subtotal tables, to the names used for the kilometre
    // subtotals. Without them the template has only four areas, nothing is found, and the check
    // skips the replacement.
    for (const char* k : {"5", "6"}) {
        const std::string from = std::string("NewPageData") + k;
        if (page.find(from) != std::string::npos)
            page.replace(page.find(from), from.size(), std::string("NewPageDataKm") + (k[0] == '5' ? "1" : "2"));
    }
    const std::string info = "第&lt;#Page&gt;页";
    // Puts a placeholder for the kind of table before the page text. The export fills it in, so
    // tests can tell from the page line whether the earthwork table or the clearing table was
    // written.
    page.replace(page.find(info), info.size(), "&lt;#BLType&gt;" + info);
    std::string end = page;
    // Gives the copied page the names of the end page. The search resumes ten characters on, past
    // the whole of "NewPageEnd"; resuming at the same place would find the new name again and the
    // loop would not end.
    for (std::size_t at = end.find("NewPage"); at != std::string::npos; at = end.find("NewPage", at + 10))
        end.replace(at, 7, "NewPageEnd");
    // Both pages stand in one document, so the copy needs bookmark ids of its own to keep its
    // starts and ends paired. Index 6 is the id's first digit: 12 becomes 22. The next loop does
    // the same for the ids that begin with 7.
    for (std::size_t at = end.find("w:id=\"1"); at != std::string::npos; at = end.find("w:id=\"1", at))
        end[at + 6] = '2';
    for (std::size_t at = end.find("w:id=\"7"); at != std::string::npos; at = end.find("w:id=\"7", at))
        end[at + 6] = '8';
    // Looks for an id that exists only after the renumbering above, so this step has to stay
    // behind those loops.
    const std::size_t endInfo = end.find("<w:p><w:bookmarkStart w:id=\"22\"");
    end.insert(endInfo, "<w:p><w:bookmarkStart w:id=\"90\" w:name=\"Total\"/><w:r><w:t>合计 &lt;#TOTAL1&gt; "
                     "&lt;#TOTAL2&gt;</w:t></w:r><w:bookmarkEnd w:id=\"90\"/></w:p>");
    return page + end;
}

// Texts 3 and 4 act as running sums, not as amounts of one stretch. The total expected at the end
// is therefore the last record's own value: five records give 40 and 80, whereas adding up the
// column would give 100 and 200.
void AddWordEwkRows(int count) {
    for (int i = 0; i < count; ++i) {
        TFJSB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[3].Format(L"%d", 10 * i);
        row.m_text[4].Format(L"%d", 20 * i);
        row.m_text[5] = L"20";
        schedulestest::TestExportInput().tfjsb.Add(row);
    }
}

TEST_F(WordExportTest, EarthworkHalvesShareTheirStakeAndOnlyTheLastPageIsTheEndPage) {
    WriteWordTemplate(L"tfjsb.docx", WordEwkTemplate());
    struct Case {
        int rows;
        int pages;
    };
    // A page shows stakes b..b+2 and b+2..b+4 and advances by four; no page
    // only repeats the last record.
    for (const Case& c : {Case{5, 1}, Case{6, 2}, Case{9, 2}, Case{10, 3}}) {
        schedulestest::TestExportInput().tfjsb.RemoveAll();
        AddWordEwkRows(c.rows);
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\土方计算表.docx"));
        EXPECT_EQ(Export(kEwkTable, true), L"\n表格已保存到：T:\\Prj\\土方计算表.docx") << c.rows;
        const WordDump dump = DumpWordFile(L"T:\\Prj\\土方计算表.docx");
        ASSERT_EQ(static_cast<int>(dump.tables.size()), 4 * c.pages) << dump.Text();
        EXPECT_EQ(dump.tables[0], (std::vector<std::wstring>{L"K0+000||", L"K0+020||", L"K0+040||"}));
        EXPECT_EQ(dump.tables[1], (std::vector<std::wstring>{L"0|0|20", L"10|20|20"}));
        EXPECT_EQ(dump.tables[2][0], L"K0+040||");
        CString last;
        last.Format(L"K0+%03d||", (c.rows - 1) * 20);
        bool shown = false;
        // Counted from the end, these are the two stake tables of the last page. The last record
        // may stand in either half, depending on how many stakes that page has.
        for (int t : {4 * c.pages - 4, 4 * c.pages - 2})
            for (const std::wstring& line : dump.tables[static_cast<std::size_t>(t)])
                shown = shown || line == last.GetString();
        EXPECT_TRUE(shown) << c.rows << dump.Text();
        int totals = 0;
        std::wstring infoLast;
        for (const std::wstring& p : dump.paragraphs) {
            if (p.rfind(L"合计", 0) == 0) {
                ++totals;
                EXPECT_EQ(p, L"合计 " + std::to_wstring(10 * (c.rows - 1)) + L" " + std::to_wstring(20 * (c.rows - 1)));
            }
            if (p.find(L"页 共") != std::wstring::npos) infoLast = p;
        }
        // The total belongs to the end page's template only. Finding it exactly once shows that no
        // earlier page was made from that part, also when there is just one page.
        EXPECT_EQ(totals, 1) << dump.Text();
        const std::wstring all = std::to_wstring(c.pages);
        EXPECT_EQ(infoLast, L"土方计算表第" + all + L"页 共" + all + L"页 (" + all + L"/" + all + L")");
    }
}

// A table row's cells.
std::vector<std::wstring> WordRowCells(const std::wstring& row) {
    std::vector<std::wstring> cells;
    std::size_t start = 0;
    // Each turn takes the text up to the next bar and moves past it; what follows the last bar is
    // added after the loop. Empty cells are kept, so "K0+000||" gives three cells and an empty row
    // gives one empty cell.
    for (std::size_t bar; (bar = row.find(L'|', start)) != std::wstring::npos; start = bar + 1)
        cells.push_back(row.substr(start, bar - start));
    cells.push_back(row.substr(start));
    return cells;
}

TEST_F(WordExportTest, TheProjectEarthworkTemplateEndsWithItsEndPageOnly) {
    // Halves of 35 stakes sharing one: a page shows stakes b to b + 68 and
    // the next starts with its last; the totals stand on the last page.
    InstallProjectTemplate(L"tfjsb.docx");
    struct Case {
        int rows;
        int pages;
    };
    // A page advances by 68, so 69 records (0 to 68) fill one page exactly, a seventieth needs a
    // second, and 140 need three, since 139 / 68 is just above 2.
    for (const Case& c : {Case{69, 1}, Case{70, 2}, Case{140, 3}}) {
        schedulestest::TestExportInput().tfjsb.RemoveAll();
        AddWordEwkRows(c.rows);
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\土方计算表.docx"));
        EXPECT_EQ(Export(kEwkTable, true), L"\n表格已保存到：T:\\Prj\\土方计算表.docx") << c.rows;
        const WordDump dump = DumpWordFile(L"T:\\Prj\\土方计算表.docx");
        std::vector<std::wstring> texts;
        for (const std::wstring& p : dump.paragraphs)
            if (p.find(L"页 共") != std::wstring::npos || p.rfind(L"合计", 0) == 0) texts.push_back(p);
        std::vector<std::wstring> expected;
        const std::wstring all = std::to_wstring(c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            // In the shipped template the total comes before the page line, so on the last page it
            // is expected first. The comparison covers the order of the texts as well as their
            // wording.
            if (p == c.pages)
                expected.push_back(L"合计：填方" + std::to_wstring(10 * (c.rows - 1)) + L"m³ 挖方" +
                                   std::to_wstring(20 * (c.rows - 1)) + L"m³");
            expected.push_back(L"土方计算表 第" + std::to_wstring(p) + L"页 共" + all + L"页");
        }
        EXPECT_EQ(texts, expected) << c.rows;
        // A table a page; the last stake stands in one of the last page's
        // halves, without an interval.
        ASSERT_EQ(static_cast<int>(dump.tables.size()), c.pages) << c.rows;
        CString last;
        last.Format(L"K0+%03d", (c.rows - 1) * 20);
        bool found = false;
        for (const std::wstring& row : dump.tables.back()) {
            const std::vector<std::wstring> cells = WordRowCells(row);
            // A data row has 12 cells, six for each half. Rows of any other length, such as
            // headings with merged cells, are passed over, because the offsets would not fit them.
            for (std::size_t half = 0; half < 2 && cells.size() == 12; ++half)
                if (cells[6 * half] == last.GetString()) {
                    found = true;
                    // The fourth cell of the half belongs to the stretch that follows the stake,
                    // and the last record has none, so it must be empty even though the record
                    // itself has a distance of 20.
                    EXPECT_EQ(cells[6 * half + 3], L"") << c.rows;
                }
        }
        EXPECT_TRUE(found) << c.rows;
    }
}

// Record 10 carries the kilometre flag. The first half shows records 0 to 10 and leaves its other
// rows blank, and the second half starts again with record 10, so record 29 falls in its row 19.
// The whole export still takes one page.
TEST_F(WordExportTest, AKilometreStakeBlanksTheRestOfItsHalfAndOpensTheNext) {
    WriteWordTemplate(L"tfjsbkm.docx", WordEwkTemplate(true));
    schedulestest::TestExportInput().isKm = true;
    // This count type changes which table is named on the page, as the last check of the test
    // shows.
    schedulestest::TestExportInput().ewkCountType = 7;
    AddWordEwkRows(30);
    schedulestest::TestExportInput().tfjsb[10].m_kmFlag = 1;
    schedulestest::TestExportInput().tfjsb[10].m_text[6] = L"K6";
    schedulestest::TestExportInput().tfjsb[10].m_text[7] = L"K7";
    // The record at the top of a half starts no blanks.
    schedulestest::TestExportInput().tfjsb[0].m_kmFlag = 1;
    Export(kEwkTable, true);
    const WordDump dump = DumpWordFile(L"T:\\Prj\\土方计算表.docx");
    ASSERT_EQ(dump.tables.size(), 6u) << dump.Text();
    EXPECT_EQ(dump.tables[0][1], L"K0+020||");
    EXPECT_EQ(dump.tables[0][10], L"K0+200||");
    EXPECT_EQ(dump.tables[0][11], L"||");
    EXPECT_EQ(dump.tables[1][9], L"90|180|20");
    EXPECT_EQ(dump.tables[1][10], L"||") << "no interval after the kilometre's last stake";
    EXPECT_EQ(dump.tables[2][0], L"K0+200||");
    EXPECT_EQ(dump.tables[2][1], L"K0+220||");
    EXPECT_EQ(dump.tables[2][19], L"K0+580||");
    EXPECT_EQ(dump.tables[3][0], L"100|200|20");
    EXPECT_EQ(dump.tables[3][19], L"||");
    // The first half's subtotal comes from texts 6 and 7 of the flagged record that ends it. The
    // second half ends with the records and not with a kilometre, so its subtotal row stays empty.
    EXPECT_EQ(dump.tables[4], (std::vector<std::wstring>{L"K6|K7"}));
    EXPECT_EQ(dump.tables[5], (std::vector<std::wstring>{L"|"}));
    bool named = false;
    for (const std::wstring& p : dump.paragraphs) named = named || p.rfind(L"清表统计表第1页 共1页", 0) == 0;
    EXPECT_TRUE(named) << dump.Text();
}

// Subgrade earthwork records 20 m apart: the stake, a cut area, the
// stretch's distance and cut volume, borrow; the kilometre sums' distance.
void AddWordSubgradeEwkRows(int count) {
    // Field(n) lands in cell n - 1 of the printed row: the stake in cell 0, the distance in cell
    // 3, the volume in cell 4 and the borrow in cell 26. As stretch i has volume i, a page's sum
    // reveals which stretches were counted.
    for (int i = 0; i < count; ++i) {
        SUBGRADEEWK_STRUCT row;
        row.Field(1).Format(L"K0+%03d", 20 * i);
        row.Field(2) = L"1.5";
        row.Field(4) = L"20";
        row.Field(5).Format(L"%d", i);
        row.Field(27).Format(L"b%d", i);
        row.Field(32) = L"1000";
        schedulestest::TestExportInput().subgradeEwk.Add(row);
    }
}

// The first cells of a dump's table rows, up to the first empty one.
std::vector<std::wstring> WordFirstCells(const std::vector<std::wstring>& table) {
    // Stopping at the first empty cell keeps the subtotal rows at the foot of the page out of the
    // result, as long as at least one row above them is empty. A page with its 27 rows full would
    // run on into the subtotals.
    std::vector<std::wstring> firsts;
    for (const std::wstring& row : table) {
        const std::wstring first = row.substr(0, row.find(L'|'));
        if (first.empty()) break;
        firsts.push_back(first);
    }
    return firsts;
}

std::vector<std::wstring> WordStakes(int first, int last) {
    // Both ends are included: 0 to 9 gives ten stakes, K0+000 to K0+180, in the format the rows
    // were added with.
    std::vector<std::wstring> stakes;
    for (int i = first; i <= last; ++i) {
        CString stake;
        stake.Format(L"K0+%03d", 20 * i);
        stakes.emplace_back(stake.GetString());
    }
    return stakes;
}

TEST_F(WordExportTest, SubgradeEarthworkPagesSumTheirRecordsAndEndAtAKilometreStake) {
    InstallProjectTemplate(L"ljtsfjsb.docx");
    schedulestest::TestExportInput().roadName = L"主线";
    schedulestest::TestExportInput().subgradeEwkRemarks.Add(L"K0+000~K0+100 调配");
    // Ten records: one page, stretches 0 to 8, the subtotal over them all.
    AddWordSubgradeEwkRows(10);
    EXPECT_EQ(Export(kSubgradeEwkTable, true), L"\n表格已保存到：T:\\Prj\\路基土石方计算表.docx");
    WordDump dump = DumpWordFile(L"T:\\Prj\\路基土石方计算表.docx");
    // One table: a stake and its stretch's values in a row, under the
    // headings; the subtotals in the two rows after the 27.
    ASSERT_EQ(dump.tables.size(), 1u) << dump.Text();
    const std::vector<std::wstring>& page = dump.tables[0];
    // One heading row, 27 rows for stakes and two subtotal rows make 30. The fixed indexes 28 and
    // 29 used below depend on this.
    ASSERT_EQ(page.size(), 30u) << dump.Text();
    EXPECT_EQ(WordRowCells(page[0]).size(), 30u);
    EXPECT_EQ(WordFirstCells(std::vector<std::wstring>(page.begin() + 1, page.end())), WordStakes(0, 9));
    EXPECT_EQ(page[1].substr(0, 11), L"K0+000|1.5|");
    for (std::size_t r = 1; r <= 10; ++r) {
        const std::vector<std::wstring> cells = WordRowCells(page[r]);
        ASSERT_EQ(cells.size(), 30u) << r;
        // Stake 9 closes the table: no stretch after it.
        EXPECT_EQ(cells[3], r < 10 ? L"20" : L"") << r;
        EXPECT_EQ(cells[4], r < 10 ? std::to_wstring(r - 1) : L"") << r;
        EXPECT_EQ(cells[26], r < 10 ? L"b" + std::to_wstring(r - 1) : L"") << "borrow under its heading, row " << r;
    }
    const std::vector<std::wstring> sums = WordRowCells(page[28]), kilometre = WordRowCells(page[29]);
    ASSERT_GE(sums.size(), 5u) << page[28];
    EXPECT_EQ(sums[0], L"本页小计");
    // The cells are counted from the end because the label at the row's start takes up more than
    // one column of the grid; 27 from the end is the distance's column. Nine stretches of 20 m
    // give 180, and the volumes 0 to 8 add up to 36.
    EXPECT_EQ(std::vector<std::wstring>(sums.end() - 27, sums.end() - 23),
              (std::vector<std::wstring>{L"180", L"36", L"", L"0"}))
        << page[28];
    EXPECT_EQ(kilometre[0], L"本公里小计");
    for (std::size_t c = 1; c < kilometre.size(); ++c)
        EXPECT_EQ(kilometre[c], L"") << "no kilometre without the option";
    EXPECT_NE(std::find(dump.paragraphs.begin(), dump.paragraphs.end(), L"主线"), dump.paragraphs.end());
    EXPECT_NE(std::find(dump.paragraphs.begin(), dump.paragraphs.end(), L"K0+000~K0+100 调配"), dump.paragraphs.end());
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();

    // A kilometre stake at row 6 ends the page's rows; its kilometre sums
    // stand in the second subtotal row, under the page's, and the next page
    // starts with it. The second page has no allocation text of its own.
    ClearBuffers();
    schedulestest::TestExportInput().isKm = true;
    schedulestest::TestExportInput().roadName = L"主线";
    schedulestest::TestExportInput().subgradeEwkRemarks.Add(L"调配一");
    AddWordSubgradeEwkRows(12);
    // Record 6 ends page 1, which then holds six stretches: 120 m and 0 + 1 + 2 + 3 + 4 + 5 = 15.
    // Record 6 appears again at the top of page 2, and its own stretch is counted there.
    schedulestest::TestExportInput().subgradeEwk[6].m_kmFlag = 1;
    schedulestest::TestExportInput().subgradeEwk[0].m_kmFlag =
        1; // a kilometre at the top of a page ends nothing
    EXPECT_EQ(Export(kSubgradeEwkTable, true), L"\n表格已保存到：T:\\Prj\\路基土石方计算表(2).docx");
    dump = DumpWordFile(L"T:\\Prj\\路基土石方计算表(2).docx");
    ASSERT_EQ(dump.tables.size(), 2u) << dump.Text();
    const std::vector<std::wstring>& first = dump.tables[0];
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(WordFirstCells(std::vector<std::wstring>(first.begin() + 1, first.end())), WordStakes(0, 6));
    // Stretches 0 to 5 on the page, none after the kilometre stake.
    EXPECT_EQ(WordRowCells(first[6])[3], L"20");
    EXPECT_EQ(WordRowCells(first[7])[3], L"");
    EXPECT_EQ(WordRowCells(first[7])[26], L"");
    const std::vector<std::wstring> firstSums = WordRowCells(first[28]), firstKm = WordRowCells(first[29]);
    EXPECT_EQ(std::vector<std::wstring>(firstSums.end() - 27, firstSums.end() - 23),
              (std::vector<std::wstring>{L"120", L"15", L"", L"0"}))
        << "the stretches from stake 0 to stake 6";
    EXPECT_EQ(*(firstKm.end() - 27), L"1000") << "the kilometre's distance under the page's: " << first[29];
    EXPECT_EQ(WordFirstCells(std::vector<std::wstring>(dump.tables[1].begin() + 1, dump.tables[1].end())),
              WordStakes(6, 11));
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(), L"主线"), 2);
    // The single allocation text goes to the first page only; the second, with none of its own,
    // prints the word for "none" instead. The road's name is repeated on both.
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(), L"调配一"), 1);
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(), L"无"), 1) << dump.Text();
    EXPECT_EQ(dump.paragraphs.back(), L"第2页 共2页");
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

// The first two sums of each page's subtotal row and, with kilometre
// subtotals, the first of its kilometre row (the rows after the page's 27,
// the sums from the distance's column, the fourth).
std::vector<std::wstring> WordSubgradeEwkSubtotals(const WordDump& dump, bool km) {
    std::vector<std::wstring> sums;
    for (const std::vector<std::wstring>& page : dump.tables) {
        if (page.size() < 30) continue;
        const std::vector<std::wstring> row = WordRowCells(page[28]), kilometre = WordRowCells(page[29]);
        // Without a kilometre sum the text after " km " is empty, which is how the shared cases
        // write a page that no kilometre ends, for example "100|40 km ". Counting from the end
        // steps over the label cells.
        sums.push_back(*(row.end() - 27) + L"|" + *(row.end() - 26) + (km ? L" km " + *(kilometre.end() - 27) : L""));
    }
    return sums;
}

// Takes the 40-record case as an example: page 1 shows stakes 0 to 26 and sums stretches 0 to 25,
// that is 520 m and 325. Page 2 starts at stake 26 and ends at the kilometre stake 27 with one
// stretch, and page 3 sums the last twelve, 240 m and 390.
TEST_F(WordExportTest, SubgradeEarthworkPageSubtotalsCountEachShownStretchOnce) {
    InstallProjectTemplate(L"ljtsfjsb.docx");
    // The pages' subtotals add up to the table's, each stretch on the page
    // whose stakes bound it (the stretch below a page's last stake is the
    // next page's), and a kilometre row only where the page's last stake
    // ends a kilometre, as in the spreadsheet.
    int saved = 0;
    for (const schedulestest::SubgradeEwkPageCase& c : schedulestest::SubgradeEwkPageCases()) {
        ClearBuffers();
        schedulestest::TestExportInput().isKm = c.km;
        schedulestest::AddSubgradeEwkPageRows(c);
        // The documents of earlier cases stay in place, so the expected name counts up. The
        // condition increments the counter before the suffix is built: the first case has no
        // number and the second already reads 2.
        const std::wstring path = saved++ == 0 ? L"T:\\Prj\\路基土石方计算表.docx"
                                               : L"T:\\Prj\\路基土石方计算表(" + std::to_wstring(saved) + L").docx";
        EXPECT_EQ(Export(kSubgradeEwkTable, true), L"\n表格已保存到：" + path);
        EXPECT_EQ(WordSubgradeEwkSubtotals(DumpWordFile(path), c.km), c.pages) << c.records;
    }
}

// Slope rows of one side: stakes "<side><i>", every interval text "1.5"
// but the first row's ("100", outside any interval).
template <class Row> void AddWordSlopeRows(schedules::kinds::RowArray<Row>& rows, const wchar_t* side, int count) {
    // The first row's 100 would stand out in any sum that wrongly included it. With 23 rows the
    // correct total is 22 times 1.5, or 33.000. Only the works rows get a negative text 9, which
    // gives their table a column whose sum must keep its sign.
    for (int i = 0; i < count; ++i) {
        Row row;
        row.m_text[0].Format(L"%s%d", side, i);
        for (int t = 1; t < Row::kTexts; ++t) row.m_text[t] = i == 0 ? L"100" : L"1.5";
        if constexpr (std::is_same_v<Row, SLOPEWORKS_STRUCT>) row.m_text[9] = i == 0 ? L"100" : L"-2";
        rows.Add(row);
    }
}

// The texts of cell `column` of a slope page's 44 data rows (under its
// `headingRows` heading rows), the empty ones left out.
std::vector<std::wstring> WordPageColumn(const std::vector<std::wstring>& table, std::size_t column,
                                         std::size_t headingRows = 2) {
    std::vector<std::wstring> values;
    // Starts below the headings and ends before the subtotals, or at the end of a shorter table.
    // As empty cells are dropped, the result's size counts the filled ones, but a value's position
    // no longer tells its row.
    for (std::size_t r = headingRows; r < headingRows + 44 && r < table.size(); ++r) {
        const std::vector<std::wstring> cells = WordRowCells(table[r]);
        if (column < cells.size() && !cells[column].empty()) values.push_back(cells[column]);
    }
    return values;
}

std::vector<std::wstring> WordSideStakes(const wchar_t* side, int first, int last) {
    std::vector<std::wstring> stakes;
    for (int i = first; i <= last; ++i) stakes.push_back(side + std::to_wstring(i));
    return stakes;
}

std::vector<std::wstring> WordTitles(const WordDump& dump) {
    std::vector<std::wstring> titles;
    // Titles are picked out by their ending, the page number's closing full-width bracket, so
    // those of both sides are found in document order.
    for (const std::wstring& p : dump.paragraphs)
        if (p.find(L"页）") != std::wstring::npos) titles.push_back(p);
    return titles;
}

// A block shows 22 stakes and so 21 stretches, and the next block repeats its last stake, which
// means a page advances by 42. The two sides are paged separately: three tables in all, each side
// counting its pages from 1.
TEST_F(WordExportTest, SlopeAreaPagesHoldTwoBlocksOfTwentyTwoStakesEachSideOnItsOwnPages) {
    InstallProjectTemplate(L"SideSlopeArea.docx");
    // 23 left rows: blocks 0-21 and 21-22 on one page; 44 right rows:
    // blocks 0-21, 21-42 and 42-43 on two pages, the second's area 2 empty.
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaLeft, L"L", 23);
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaRight, L"R", 44);
    EXPECT_EQ(Export(kSlopeAreaTable, true), L"\n表格已保存到：T:\\Prj\\边坡面积表.docx");
    const WordDump dump = DumpWordFile(L"T:\\Prj\\边坡面积表.docx");
    // A table a page: its two blocks side by side, eight cells each.
    ASSERT_EQ(dump.tables.size(), 3u) << dump.Text();
    EXPECT_EQ(WordPageColumn(dump.tables[0], 0), WordSideStakes(L"L", 0, 21));
    EXPECT_EQ(WordPageColumn(dump.tables[0], 1).size(), 21u);
    EXPECT_EQ(WordPageColumn(dump.tables[0], 8), WordSideStakes(L"L", 21, 22));
    EXPECT_EQ(WordPageColumn(dump.tables[0], 9), (std::vector<std::wstring>{L"1.5"}));
    ASSERT_EQ(dump.tables[0].size(), 47u);
    // Each block sums only its own stretches: 21 times 1.5 is 31.500 in the first, and the single
    // stretch between stakes 21 and 22 gives 1.500 in the second.
    EXPECT_EQ(dump.tables[0][46], L"小计|31.500|31.500|小计|1.500|1.500") << "each block's intervals";
    EXPECT_EQ(WordPageColumn(dump.tables[1], 0), WordSideStakes(L"R", 0, 21));
    EXPECT_EQ(WordPageColumn(dump.tables[1], 8), WordSideStakes(L"R", 21, 42));
    EXPECT_EQ(WordPageColumn(dump.tables[2], 0), WordSideStakes(L"R", 42, 43));
    EXPECT_TRUE(WordPageColumn(dump.tables[2], 8).empty());
    EXPECT_EQ(WordTitles(dump), (std::vector<std::wstring>{L"左侧边坡面积表（第1页）", L"右侧边坡面积表（第1页）",
                                                           L"右侧边坡面积表（第2页）"}));
    EXPECT_EQ(dump.pageBreaks, 2);
    // Each side's last page: its totals, the first row left out.
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(),
                         L"合计：填方边坡面积33.000㎡ 挖方边坡面积33.000㎡"), 1);
    EXPECT_EQ(std::count(dump.paragraphs.begin(), dump.paragraphs.end(),
                         L"合计：填方边坡面积64.500㎡ 挖方边坡面积64.500㎡"), 1);
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();

    // The right side alone is exported too.
    ClearBuffers();
    // With no left rows there must be no left page, not even an empty one, and the right side's
    // numbering still starts at 1.
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaRight, L"R", 3);
    EXPECT_EQ(Export(kSlopeAreaTable, true), L"\n表格已保存到：T:\\Prj\\边坡面积表(2).docx");
    EXPECT_EQ(WordTitles(DumpWordFile(L"T:\\Prj\\边坡面积表(2).docx")),
              (std::vector<std::wstring>{L"右侧边坡面积表（第1页）"}));

    // 22 rows: one block, the page's second area empty; the totals lose
    // their sign.
    ClearBuffers();
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaLeft, L"L", 22);
    // Begins at row 1 because row 0 is outside the totals. The 21 values of -1.5 sum to -31.500,
    // and the area totals are expected as 31.500, without the sign.
    for (INT_PTR k = 1; k < schedulestest::TestExportInput().slopeAreaLeft.GetSize(); ++k)
        schedulestest::TestExportInput().slopeAreaLeft[k].m_text[6] =
            schedulestest::TestExportInput().slopeAreaLeft[k].m_text[7] = L"-1.5";
    EXPECT_EQ(Export(kSlopeAreaTable, true), L"\n表格已保存到：T:\\Prj\\边坡面积表(3).docx");
    const WordDump one = DumpWordFile(L"T:\\Prj\\边坡面积表(3).docx");
    ASSERT_EQ(one.tables.size(), 1u) << one.Text();
    EXPECT_EQ(WordPageColumn(one.tables[0], 0), WordSideStakes(L"L", 0, 21));
    EXPECT_TRUE(WordPageColumn(one.tables[0], 8).empty());
    EXPECT_EQ(std::count(one.paragraphs.begin(), one.paragraphs.end(),
                         L"合计：填方边坡面积31.500㎡ 挖方边坡面积31.500㎡"), 1)
        << one.Text();
}

// A page here has one block of 22 stakes, so 43 rows fill two pages that share stake 21. Each page
// has 21 stretches: 31.500 for the columns of 1.5 and -42.000 for the column of -2. The total over
// both is 63.000 and -84.000.
TEST_F(WordExportTest, SlopeWorksPagesShareTheirEndStakeAndSumTheirIntervals) {
    InstallProjectTemplate(L"SlopeProtection.docx");
    schedulestest::TestExportInput().materialName.m_name[0] = L"浆砌片石";
    AddWordSlopeRows(schedulestest::TestExportInput().slopeWorksLeft, L"L", 43);
    EXPECT_EQ(Export(kSlopeWorksTable, true), L"\n表格已保存到：T:\\Prj\\护坡工程量表.docx");
    const WordDump dump = DumpWordFile(L"T:\\Prj\\护坡工程量表.docx");
    // A table a page: the headings with the material names, a stake and the
    // stretch's length and materials side by side, the subtotals under
    // their columns; the totals on the last.
    ASSERT_EQ(dump.tables.size(), 2u) << dump.Text();
    // This table has a single heading row, whereas the helper assumes the area table's two;
    // without the 1 the first stake row would be skipped.
    const auto column = [](const std::vector<std::wstring>& table, std::size_t c) {
        return WordPageColumn(table, c, 1);
    };
    for (const std::vector<std::wstring>& page : dump.tables) {
        const std::vector<std::wstring> headings = WordRowCells(page[0]);
        ASSERT_EQ(headings.size(), 11u);
        EXPECT_EQ(headings[0], L"桩号");
        EXPECT_EQ(headings[1], L"护坡长度(m)");
        EXPECT_EQ(headings[2], L"浆砌片石");
        EXPECT_EQ(headings[3], L"") << "empty names stay empty";
        EXPECT_EQ(headings[10], L"备注");
    }
    EXPECT_EQ(column(dump.tables[0], 0), WordSideStakes(L"L", 0, 21));
    EXPECT_EQ(column(dump.tables[1], 0), WordSideStakes(L"L", 21, 42));
    EXPECT_EQ(column(dump.tables[0], 1).size(), 21u);
    EXPECT_EQ(column(dump.tables[0], 9), std::vector<std::wstring>(21, L"-2"));
    ASSERT_EQ(dump.tables[0].size(), 46u);
    // One row more than page 1: the grand total comes after the page's own subtotal, on the last
    // page only.
    ASSERT_EQ(dump.tables[1].size(), 47u);
    EXPECT_EQ(dump.tables[0][45], L"本页小计|31.500|31.500|31.500|31.500|31.500|31.500|31.500|31.500|-42.000|");
    EXPECT_EQ(dump.tables[1][46], L"合计|63.000|63.000|63.000|63.000|63.000|63.000|63.000|63.000|-84.000|")
        << "signed totals without the first row";
    EXPECT_EQ(WordTitles(dump), (std::vector<std::wstring>{L"左侧护坡工程数量表（第1页）", L"左侧护坡工程数量表（第2页）"}));
    EXPECT_TRUE(dump.bookmarks.empty()) << dump.Text();
}

// The project's templates: each export read back as its dump, its tables
// read by python-docx as our reader reads them, and LibreOffice converts it.
TEST_F(WordExportTest, TheProjectTemplatesGiveTheirGoldenDumps) {
    for (const wchar_t* name : {L"pqxb.docx", L"zzzbb.docx", L"BCStake.docx", L"VCurve.docx", L"WideningTbl.docx",
                                L"zdmjb.docx", L"CtrlPntTb.docx", L"lujishejib.docx", L"InterCurveTbl.docx", L"tfjsb.docx", L"tfjsbqbkm.docx", L"ljtsfjsb.docx", L"SideSlopeArea.docx",
                                L"SlopeProtection.docx"})
        InstallProjectTemplate(name);
    // All buffers are filled once, before the first export. Each type reads its own rows, so one
    // set of input serves the whole list of cases below.
    for (int i = 0; i < 97; ++i) {
        ZDMJB_STRUCT land;
        land.m_text[0].Format(L"K0+%03d", i * 10);
        land.m_text[3].Format(L"%d.25", i);
        schedulestest::TestExportInput().zdmjb.Add(land);
        CTRLPTB_STRUCT point;
        point.m_text[0].Format(L"P%d", i);
        point.m_text[5].Format(L"%d.125", 100 + i);
        schedulestest::TestExportInput().ctrlPtb.Add(point);
    }
    for (int i = 0; i < 21; ++i) {
        INTERCURVE_STRUCT curve;
        curve.m_text[0] = L"A匝道";
        curve.m_text[1].Format(L"JD%d", i + 1);
        curve.m_text[5] = L"40.125";
        curve.m_text[6] = i % 2 == 0 ? L"40.125" : L"38.5";
        curve.m_text[9] = L"A80";
        schedulestest::TestExportInput().interCurve.Add(curve);
        LJSJB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", i * 20);
        row.m_text[28] = L"1:1.5";
        // Puts a remark on records 3, 10 and 17 only, so pages with several records and few
        // remarks are part of the dump.
        if (i % 7 == 3) row.m_text[29] = L"超高渐变";
        schedulestest::TestExportInput().ljsjb.Add(row);
    }
    AddWordCurveRows(25);
    AddWordStakeRows(185);
    AddWordBCStakeRows(36);
    AddWordVCurveRows(20);
    AddWordEwkRows(150);
    AddWordSubgradeEwkRows(60);
    schedulestest::TestExportInput().subgradeEwkRemarks.Add(L"K0+000~K0+520 纵向调配");
    schedulestest::TestExportInput().roadName = L"主线";
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaLeft, L"L", 23);
    AddWordSlopeRows(schedulestest::TestExportInput().slopeAreaRight, L"R", 44);
    AddWordSlopeRows(schedulestest::TestExportInput().slopeWorksLeft, L"L", 43);
    AddWordSlopeRows(schedulestest::TestExportInput().slopeWorksRight, L"R", 5);
    schedulestest::TestExportInput().materialName.m_name[0] = L"浆砌片石";
    schedulestest::TestExportInput().materialName.m_name[7] = L"草皮";
    AddWordWidenRows({L"10.5", L"", L"2.25", L"4", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1",
                      L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1", L"1",
                      L"1", L"1", L"1", L"1", L"7.125"});
    // The step in "before" changes the input just ahead of its export. It defaults to an empty
    // function, which lets the other cases leave it out and is tested before the call.
    struct Case {
        int type;
        const wchar_t* saved;
        const char* golden;
        std::function<void()> before = {};
    };
    // Kilometre subtotals with the clearing counted apart: kilometres end
    // at rows 50 and 120.
    const auto kilometres = [] {
        // These settings and flags are not taken back afterwards, so the cases listed after this
        // one run with them too.
        schedulestest::TestExportInput().isKm = true;
        schedulestest::TestExportInput().isQB = true;
        schedulestest::TestExportInput().ewkCountType = 7;
        for (int k : {50, 120}) {
            schedulestest::TestExportInput().tfjsb[k].m_kmFlag = 1;
            schedulestest::TestExportInput().tfjsb[k].m_text[6].Format(L"%d", 1000 + k);
            schedulestest::TestExportInput().tfjsb[k].m_text[7].Format(L"%d", 2000 + k);
        }
    };
    const bool soffice = std::system("command -v soffice >/dev/null 2>&1") == 0;
    const std::string docx = platform::test::PythonWithModule("docx");
    // The order is part of the expectation. The plain earthwork export has to come before the one
    // with kilometres, which changes the rows and is saved as "(2)" because the first file exists.
    // Moving a case can change both the path and the input behind a golden dump.
    for (const Case& c : {Case{kHCurveTable, L"T:\\Prj\\平曲线表.docx", "pqxb.dump"},
                          Case{kStkCoordTable, L"T:\\Prj\\逐桩坐标表.docx", "zzzbb.dump"},
                          Case{kBCStakeTable, L"T:\\Prj\\总里程及断链桩号表.docx", "BCStake.dump"},
                          Case{kVCurveTable, L"T:\\Prj\\竖曲线表.docx", "VCurve.dump"},
                          Case{kWidenTable, L"T:\\Prj\\路面加宽表.docx", "WideningTbl.dump"},
                          Case{kLandStkTable, L"T:\\Prj\\占地面积表.docx", "zdmjb.dump"},
                          Case{kCtrlPntTable, L"T:\\Prj\\道路控制点坐标表.docx", "CtrlPntTb.dump"},
                          Case{kSubgradeTable, L"T:\\Prj\\路基设计表.docx", "lujishejib.dump"},
                          Case{kInterCurveTable, L"T:\\Prj\\立交曲线表.docx", "InterCurveTbl.dump"},
                          Case{kEwkTable, L"T:\\Prj\\土方计算表.docx", "tfjsb.dump"},
                          Case{kEwkTable, L"T:\\Prj\\土方计算表(2).docx", "tfjsbqbkm.dump", kilometres},
                          Case{kSubgradeEwkTable, L"T:\\Prj\\路基土石方计算表.docx", "ljtsfjsb.dump"},
                          Case{kSlopeAreaTable, L"T:\\Prj\\边坡面积表.docx", "SideSlopeArea.dump"},
                          Case{kSlopeWorksTable, L"T:\\Prj\\护坡工程量表.docx", "SlopeProtection.dump"}}) {
        if (c.before) c.before();
        EXPECT_EQ(Export(c.type, true), std::wstring(L"\n表格已保存到：") + c.saved);
        const WordDump read = DumpWordFile(c.saved);
        const std::string dump = platform::WideToUtf8(read.Text());
        // The tables' cells as an independent reader sees them.
        if (!docx.empty()) {
            // Compares two readers on the same file, so an error in the dump's own reading of
            // tables does not get confirmed by a golden file that was made with the same code.
            EXPECT_EQ(platform::WideToUtf8(suitetest::PythonDocxTables(docx, c.saved)),
                      platform::WideToUtf8(read.TablesText()))
                << c.golden;
        }
        const std::filesystem::path golden =
            suitetest::SourceRoot() / "tables" / "schedules" / "office" / "tests" / "data" / c.golden;
        // Opened in binary so that no line ends are converted and the comparison is byte for byte.
        // A golden file that does not exist reads as an empty text and fails the comparison.
        std::ifstream in(golden, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The old content has already been read, so a run that writes the golden files still
        // compares with what was there before. When a dump has changed, that run fails and the
        // next one passes.
        if (std::getenv("SUITE_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
        EXPECT_EQ(dump, expected) << c.golden;
        if (!soffice) continue;
        const std::filesystem::path native = suitetest::Native(c.saved);
        // The command changes into the document's directory because the converter writes its PDF
        // to the current one. HOME is pointed there as well, so the program keeps its profile
        // beside the test's files and not in the user's own.
        const std::string command = "cd '" + native.parent_path().string() + "' && HOME='" +
                                    native.parent_path().string() +
                                    "' soffice --headless --convert-to pdf '" + native.filename().string() +
                                    "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.golden;
        // Asks for the file as well as for the exit status: the conversion counts only if the PDF
        // stands beside the document.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(native).replace_extension(".pdf"))) << c.golden;
    }
    // Absent tools are reported only after the loop, so that every golden comparison has been made
    // even on a machine that has neither of them.
    if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
    if (!soffice) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
}

} // namespace

namespace {

// The longest stake a table shows, K1x+xxx.xxx, one of its own for each k
// so that a stake found on a printed line is that cell's.
std::wstring LongestStake(int k) {
    // For k = 0 this gives K10+345.678 and for k = 1 K11+382.409. As 731 and 1000 have no common
    // factor, the three decimals alone differ for any thousand values of k in a row.
    CString stake;
    stake.Format(L"K1%d+%03d.%03d", k % 10, (37 * k + 345) % 1000, (731 * k + 678) % 1000);
    return stake.GetString();
}

} // namespace

// Every stake column of the project's templates as LibreOffice prints it:
// each kind's rows given a stake of the longest form (K12+345.678) in every
// text of a stake (the curve table's IP and curve points and its chain, the
// broken chain table's mileage, its two stakes and its continuous mileage,
// the vertical curves' grade points and curve ends, the land use, subgrade,
// interchange, earthwork and slope tables' stakes), each document printed,
// and every stake found whole on one printed line.
TEST_F(WordExportTest, EveryStakeColumnPrintsItsLongestStakesWholeOnALine) {
    // Each entry pairs a table type with its template and a function that adds the rows. The
    // function asks `next` for every stake it writes, so the test knows exactly which stakes to
    // look for without repeating the tables' layouts. A new stake column needs its text index
    // added here, or it goes unchecked.
    const struct {
        int type;
        const wchar_t* templateFile;
        // Puts the rows in the export input, each stake from `next`.
        std::function<void(const std::function<CString()>& next)> rows;
    } cases[] = {
        {kHCurveTable, L"pqxb.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 PQX_STRUCT row;
                 row.m_text[0].Format(L"JD%d", i + 1);
                 // Each listed text gets a stake of its own. If they all shared one, finding it in
                 // a single column would hide that another column had broken it over two lines.
                 for (int t : {1, 13, 14, 15, 16, 17, 18, 19, 20, 24}) row.m_text[t] = next();
                 schedulestest::TestExportInput().pqx.Add(row);
             }
         }},
        {kStkCoordTable, L"zzzbb.docx",
         [](const auto& next) {
             for (int i = 0; i < 12; ++i) {
                 ZZZBB_STRUCT row;
                 row.m_text[0] = next();
                 row.m_text[1] = L"3000519.615";
                 row.m_text[2] = L"500519.615";
                 row.m_text[3] = L"123%%d45'56.7\"";
                 schedulestest::TestExportInput().zzzbb.Add(row);
             }
         }},
        {kBCStakeTable, L"BCStake.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 BCSTAKE_STRUCT row;
                 for (int t : {0, 1, 2, 7}) row.m_text[t] = next();
                 row.m_text[3] = L"12.345";
                 schedulestest::TestExportInput().bcStake.Add(row);
             }
         }},
        {kVCurveTable, L"VCurve.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 VCURVE_STRUCT row;
                 row.m_text[0].Format(L"%d", i + 1);
                 for (int t : {1, 7, 8}) row.m_text[t] = next();
                 schedulestest::TestExportInput().vCurve.Add(row);
             }
         }},
        {kWidenTable, L"WideningTbl.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 ROADWIDEN_STRUCT row;
                 row.m_text[0].Format(L"JD%d", i + 1);
                 row.m_text[1] = next();
                 schedulestest::TestExportInput().roadWiden.Add(row);
             }
         }},
        {kLandStkTable, L"zdmjb.docx",
         [](const auto& next) {
             for (int i = 0; i < 30; ++i) {
                 ZDMJB_STRUCT row;
                 row.m_text[0] = next();
                 row.m_text[1] = L"12.345";
                 row.m_text[2] = L"12.345";
                 row.m_text[3] = L"12345.678";
                 schedulestest::TestExportInput().zdmjb.Add(row);
             }
         }},
        {kSubgradeTable, L"lujishejib.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 LJSJB_STRUCT row;
                 row.m_text[0] = next();
                 schedulestest::TestExportInput().ljsjb.Add(row);
             }
         }},
        {kInterCurveTable, L"InterCurveTbl.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 INTERCURVE_STRUCT row;
                 row.m_text[0] = L"A匝道";
                 row.m_text[1].Format(L"JD%d", i + 1);
                 row.m_text[2] = next();
                 schedulestest::TestExportInput().interCurve.Add(row);
             }
         }},
        {kEwkTable, L"tfjsb.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 TFJSB_STRUCT row;
                 row.m_text[0] = next();
                 row.m_text[5] = L"20";
                 schedulestest::TestExportInput().tfjsb.Add(row);
             }
         }},
        {kSubgradeEwkTable, L"ljtsfjsb.docx",
         [](const auto& next) {
             for (int i = 0; i < 6; ++i) {
                 SUBGRADEEWK_STRUCT row;
                 row.Field(1) = next();
                 row.Field(4) = L"20";
                 schedulestest::TestExportInput().subgradeEwk.Add(row);
             }
         }},
        {kSlopeAreaTable, L"SideSlopeArea.docx",
         [](const auto& next) {
             // Both sides are filled, with four different stakes each, so the pages of the right
             // side are checked as well as those of the left.
             for (auto* side : {&schedulestest::TestExportInput().slopeAreaLeft,
                                &schedulestest::TestExportInput().slopeAreaRight})
                 for (int i = 0; i < 4; ++i) {
                     SLOPEAREA_STRUCT row;
                     row.m_text[0] = next();
                     side->Add(row);
                 }
         }},
        {kSlopeWorksTable, L"SlopeProtection.docx",
         [](const auto& next) {
             for (auto* side : {&schedulestest::TestExportInput().slopeWorksLeft,
                                &schedulestest::TestExportInput().slopeWorksRight})
                 for (int i = 0; i < 4; ++i) {
                     SLOPEWORKS_STRUCT row;
                     row.m_text[0] = next();
                     side->Add(row);
                 }
         }},
    };
    // Not reset between documents. The cases use 190 stakes in total, well below the thousand for
    // which the decimals stay distinct, so no stake occurs twice in the whole run.
    int k = 0;
    std::vector<std::wstring> saved;
    std::vector<std::vector<std::wstring>> stakes;
    for (const auto& c : cases) {
        InstallProjectTemplate(c.templateFile);
        ClearBuffers();
        // The new list must exist before the rows are added, since the function passed below
        // appends to the last one. One list is added for each case, so its index also fits the
        // saved path and the printed file.
        stakes.emplace_back();
        c.rows([&] {
            stakes.back().push_back(LongestStake(k++));
            return CString(stakes.back().back().c_str());
        });
        // The path is taken from the export's own message, so the cases need not list file names.
        // The assertion comes before the cut because a failed export prints another message,
        // without the prefix to cut at.
        const std::wstring said = Export(c.type, true);
        const std::wstring prefix = L"表格已保存到：";
        const std::size_t at = said.find(prefix);
        ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(c.templateFile) << platform::WideToUtf8(said);
        saved.push_back(said.substr(at + prefix.size()));
        while (!saved.back().empty() && std::iswspace(saved.back().back())) saved.back().pop_back();
    }
    std::vector<suitetest::PrintedFile> printed;
    // The documents are printed together once they have all been saved. What comes back is matched
    // to them by position, which the size check below secures before the loop indexes both.
    if (!suitetest::PrintWithLibreOffice(saved, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    ASSERT_EQ(printed.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::string what = platform::WideToUtf8(cases[i].templateFile);
        EXPECT_GT(printed[i].pages, 0) << what;
        // A stake that wraps in a narrow column is split by a line break in the printed text, so
        // searching for the whole string finds only the ones that stayed on one line.
        for (const std::wstring& stake : stakes[i])
            EXPECT_NE(printed[i].text.find(stake), std::wstring::npos)
                << what << ": " << platform::WideToUtf8(stake) << " not whole on one line";
    }
}
