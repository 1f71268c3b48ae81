// Workbooks that other programs wrote oddly: each either opens and saves to a
// workbook that opens again with the same sheets and values, or is refused.
#include "office/package.h"
#include "xlmodel.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::office::Package;
namespace xl = platform::office::xl;

// Declares the workbook and its one sheet. Parts a test adds, such as a string table, fall under
// the default for the xml extension.
const char* const kTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
    "PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
const char* const kRootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
// The sheet's r:id is looked up in the workbook's relationships, so rId1 must name the sheet part
// there.
const char* const kBook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
    "name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Names the sheet and no string table. A test that adds one without replacing this part gets a
// table the workbook does not refer to.
const char* const kBookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

// Both arguments are raw XML. The columns come as a whole cols element or an empty string and
// stand before sheetData, the order the format requires.
std::string Sheet(const std::string& cols, const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
           cols + "<sheetData>" + rows + "</sheetData></worksheet>";
}

// Builds workbooks part by part, so a test can hold XML that a well-behaved writer would not
// produce.
class XlsxDamagedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name depends on the process alone, so the tests of one run use the same directory in
        // turn; TearDown empties it between them.
        dir = fs::temp_directory_path() / ("xlsx_damaged_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A one-sheet workbook with the given sheet part and extra parts.
    std::string Write(const std::string& name, const std::string& sheet,
                      const std::map<std::string, std::string>& extra = {}) {
        Package pkg;
        pkg.Set("[Content_Types].xml", kTypes);
        pkg.Set("_rels/.rels", kRootRels);
        pkg.Set("xl/workbook.xml", kBook);
        pkg.Set("xl/_rels/workbook.xml.rels", kBookRels);
        pkg.Set("xl/worksheets/sheet1.xml", sheet);
        // Set after the standard parts, so an extra with the same name replaces one. The string
        // test relies on this to supply its own workbook relationships.
        for (const auto& [part, data] : extra)
            pkg.Set(part, data);
        std::string path = (dir / name).string();
        std::wstring err;
        // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(pkg.Save(path, &err)) << platform::WideToUtf8(err);
        return path;
    }
    // Opens, saves under another name and opens the saved workbook again.
    void RoundTrip(const std::string& path, xl::BookData& again) {
        // Kept in memory after the save as the measure for the reopened workbook. Sheets are
        // compared by name and cells by kind, text and number; column widths are not compared.
        xl::BookData book;
        std::wstring err;
        ASSERT_TRUE(xl::LoadBook(path, book, &err)) << platform::WideToUtf8(err);
        // Appended to the full name, "cols.xlsx.saved.xlsx" for example, so the source file stays
        // as it was.
        std::string saved = path + ".saved.xlsx";
        ASSERT_TRUE(xl::SaveBook(book, saved, &err)) << platform::WideToUtf8(err);
        ASSERT_TRUE(xl::LoadBook(saved, again, &err)) << platform::WideToUtf8(err);
        ASSERT_EQ(again.sheets.size(), book.sheets.size());
        for (std::size_t i = 0; i < book.sheets.size(); ++i) {
            EXPECT_EQ(again.sheets[i]->name, book.sheets[i]->name);
            // With equal counts, finding each position of the first workbook in the second shows
            // that no cell was lost or added.
            ASSERT_EQ(again.sheets[i]->cells.size(), book.sheets[i]->cells.size());
            for (const auto& [pos, cell] : book.sheets[i]->cells) {
                const xl::Cell& back = again.sheets[i]->cells.at(pos);
                EXPECT_EQ(back.kind, cell.kind);
                EXPECT_EQ(back.text, cell.text);
                // An exact comparison of the numbers: the file must hold enough digits to give
                // back the same value.
                EXPECT_EQ(back.number, cell.number);
            }
        }
    }

    fs::path dir;
};

// A string table that no relationship names is not the workbook's: the save
// writes its own table instead of naming the leftover one.
TEST_F(XlsxDamagedTest, LeftoverStringTableIsNotKeptAsTheWorkbooks) {
    const std::string rows = "<row r=\"1\"><c r=\"A1\"><v>2.5</v></c></row>";
    // The first leftover is not well-formed and would stop a reader that opened it; the second is
    // valid but stale. The sheet holds just a number, so neither is needed.
    for (const char* leftover : {"<sst><si><t>unclosed", "<sst><si><t>stale</t></si></sst>"}) {
        std::string path = Write("leftover.xlsx", Sheet("", rows), {{"xl/sharedStrings.xml", leftover}});
        xl::BookData again;
        RoundTrip(path, again);
        ASSERT_EQ(again.sheets.size(), 1u);
        EXPECT_EQ(again.sheets[0]->cells.at({1, 1}).number, 2.5) << leftover;
    }
}

// Column ranges: a later range wins where ranges overlap, numbers beyond
// int's range are held at the sheet's bounds, and many full-width ranges are
// read without visiting every column once per range.
TEST_F(XlsxDamagedTest, ColumnRangesOverlapAndOverflow) {
    // The many ranges are there for the time they take: 20000 of them times 16384 columns would be
    // about 328 million visits.
    std::string cols = "<cols>";
    for (int i = 0; i < 20000; ++i)
        cols += "<col min=\"1\" max=\"16384\" width=\"" + std::to_string(1 + i % 7) + "\"/>";
    // The lower bound is held at column 1, so this covers columns 1 to 3. The next one is held at
    // the last column and covers 16000 to 16384.
    cols += "<col min=\"-99999999999\" max=\"3\" width=\"20\"/>";
    cols += "<col min=\"16000\" max=\"99999999999999999999\" width=\"30\"/>";
    // Ends before it starts and so covers nothing. Columns 3 and 4 would show a width of 40 if its
    // bounds were swapped.
    cols += "<col min=\"9\" max=\"2\" width=\"40\"/></cols>";
    std::string path = Write("cols.xlsx", Sheet(cols, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    xl::BookData book;
    std::wstring err;
    ASSERT_TRUE(xl::LoadBook(path, book, &err)) << platform::WideToUtf8(err);
    const auto& c = book.sheets[0]->cols;
    // One entry for each column of the sheet, whatever the number of ranges that covered it.
    ASSERT_EQ(c.size(), 16384u);
    EXPECT_EQ(c.at(1).width, 20);
    EXPECT_EQ(c.at(3).width, 20);
    // The last of the many ranges has i = 19999, which 7 divides, so the width is 1. Columns 4 and
    // 15999 lie just inside the edges of the two later ranges.
    EXPECT_EQ(c.at(4).width, 1 + 19999 % 7);
    EXPECT_EQ(c.at(15999).width, 1 + 19999 % 7);
    EXPECT_EQ(c.at(16000).width, 30);
    EXPECT_EQ(c.at(16384).width, 30);
    xl::BookData again;
    RoundTrip(path, again);
}

// Strings of blanks, or with blanks at their ends, as the spreadsheet writes
// them (shared, in rich-text runs and inline), keep their blanks when read,
// when the workbook is saved after an edit, and when strings the edit added
// are read back.
TEST_F(XlsxDamagedTest, BlankStringsKeepTheirBlanks) {
    // The third string is split into runs with a blank as the middle one; losing that gives
    // "Roaddesign". The fourth is a tab written as a character reference.
    const std::string strings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"4\" uniqueCount=\"4\">"
        "<si><t xml:space=\"preserve\">  </t></si>"
        "<si><t xml:space=\"preserve\">  Road  </t></si>"
        "<si><r><t>Road</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> </t></r><r><t>design</t></r></si>"
        "<si><t xml:space=\"preserve\">&#9;</t></si></sst>";
    // Takes the place of the standard workbook relationships and adds the string table, which
    // makes it the workbook's own.
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>";
    // A cell of type s holds an index into the string table, counted from 0: B1's 1 is "  Road  ".
    // E1 carries its text itself.
    const std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                             "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
                             "<c r=\"E1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c></row>";
    std::string path = Write("blanks.xlsx", Sheet("", rows),
                             {{"xl/sharedStrings.xml", strings}, {"xl/_rels/workbook.xml.rels", rels}});
    const std::wstring read[] = {L"  ", L"  Road  ", L"Road design", L"\t", L" "};
    // The carriage return is the hard one: an XML reader turns a bare one into a line feed, so it
    // has to be saved as a character reference to come back.
    const std::wstring added[] = {L" ", L"\t", L"\r", L"x\t", L"\n\n"};

    xl::BookData book;
    std::wstring err;
    ASSERT_TRUE(xl::LoadBook(path, book, &err)) << platform::WideToUtf8(err);
    for (int col = 1; col <= 5; ++col) {
        // Adds the column number to a failure message, which would otherwise not say which string
        // went wrong.
        SCOPED_TRACE(col);
        EXPECT_EQ(book.sheets[0]->cells.at({1, col}).text, read[col - 1]);
    }
    for (int col = 1; col <= 5; ++col) {
        // The index operator creates the cell in the empty row 2, so its kind has to be set along
        // with the text.
        xl::Cell& cell = book.sheets[0]->cells[{2, col}];
        cell.kind = xl::Cell::Text;
        cell.text = added[col - 1];
    }
    std::string saved = path + ".saved.xlsx";
    ASSERT_TRUE(xl::SaveBook(book, saved, &err)) << platform::WideToUtf8(err);
    xl::BookData again;
    ASSERT_TRUE(xl::LoadBook(saved, again, &err)) << platform::WideToUtf8(err);
    for (int col = 1; col <= 5; ++col) {
        SCOPED_TRACE(col);
        // Row 1 shows that adding strings did not disturb those already in the table, row 2 that
        // the added ones were saved with their blanks.
        EXPECT_EQ(again.sheets[0]->cells.at({1, col}).text, read[col - 1]);
        EXPECT_EQ(again.sheets[0]->cells.at({2, col}).text, added[col - 1]);
    }
}

} // namespace
