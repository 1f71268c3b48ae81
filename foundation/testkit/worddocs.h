// Word-processor documents for the tests of the office writers: small
// templates written as .docx packages (cells, grids, a page with its data
// area and page text, a page of several data areas) and a saved document
// read back as text (paragraphs, tables, bookmarks left, page breaks), the
// oracle of the writers' golden dumps.
#pragma once

#include "office/word.h"

#include <string>
#include <vector>

namespace suitetest {

// Writes a document of `body` (the body's XML) as the .docx package `path`
// (a path of the sandbox), its folder made.
void WriteWordPackage(const std::wstring& path, const std::string& body);
// A cell holding `text`, `mark` (bookmark XML) before its text.
std::string WordCell(const std::string& text, const std::string& mark = "");
// A table of `rows` rows of `cells` cells, each holding `text`.
std::string WordGrid(int rows, int cells, const std::string& text = "");
// One page "page": its title, the data area "<page>Data" around `table`
// (none without `withData`) and the page text "<page>Info" reading
// "第<#Page>页 共<#NumPages>页 (<#Page>/<#NumPages>)"; bookmark ids from `id`.
std::string WordPage(const std::string& page, const std::string& title, const std::string& table, int id,
                     bool withData = true);
// A page "NewPage" of several data areas, "NewPageData<k>" around the k-th table.
std::string WordAreasPage(const std::string& title, const std::vector<std::string>& tables);
// A cell's text without its end marks.
std::wstring WordCellText(Word::Cell* cell);

// A saved document as text: its paragraphs' texts, each table's rows (cells
// separated by "|"), the bookmarks left and the page breaks.
struct WordDump {
    std::vector<std::wstring> paragraphs;
    std::vector<std::vector<std::wstring>> tables;
    std::vector<std::wstring> bookmarks;
    int pageBreaks = 0;
    bool breakBeforeFirstTable = false;
    // Paragraph ends inside a cell read "\\n", a line break "<br>", a page
    // break "<page>".
    static std::wstring Shown(const std::wstring& text) {
        std::wstring out;
        for (wchar_t ch : text)
            out += ch == L'\r'   ? std::wstring(L"\\n")
                   : ch == L'\f' ? std::wstring(L"<page>")
                   : ch == L'\v' ? std::wstring(L"<br>")
                                  : std::wstring(1, ch);
        return out;
    }
    // The tables: "table <n>", then each row indented, its cells' texts
    // separated by "|".
    std::wstring TablesText() const {
        std::wstring out;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            out += L"table " + std::to_wstring(t + 1) + L"\n";
            for (const std::wstring& row : tables[t]) out += L"  " + Shown(row) + L"\n";
        }
        return out;
    }
    std::wstring Text() const {
        std::wstring out;
        for (const std::wstring& p : paragraphs) out += L"p " + Shown(p) + L"\n";
        out += TablesText();
        for (const std::wstring& b : bookmarks) out += L"bookmark " + b + L"\n";
        out += L"page breaks " + std::to_wstring(pageBreaks) + L"\n";
        return out;
    }
};

// The saved document `path` read back.
WordDump DumpWordFile(const std::wstring& path);

// The tables of the saved document `path` as python-docx, an independent
// reader, gives them, in the form of WordDump::TablesText (a cell's
// paragraphs separated by "\\n", a line break "<br>"); `python` is a Python
// that imports docx (platform::test::PythonWithModule("docx")). A reader
// that fails is a test failure and gives "".
std::wstring PythonDocxTables(const std::string& python, const std::wstring& path);

// The tables of the saved document `path` as python-docx lays out their
// rows (`row.cells`): a cell in each grid column it covers, a cell merged
// down from the row above as that cell, a cell's paragraphs joined by "\n".
// Tables, then rows, then cells; a reader that fails is a test failure and
// gives none.
using DocxGrid = std::vector<std::vector<std::vector<std::wstring>>>;
DocxGrid PythonDocxGrid(const std::string& python, const std::wstring& path);
// The body's paragraphs of the saved document `path` (those outside its
// tables) as python-docx gives them, in order, the empty ones left out; a
// reader that fails is a test failure and gives none.
std::vector<std::wstring> PythonDocxParagraphs(const std::string& python, const std::wstring& path);
// The heading of each grid column of a table of such a grid: the texts of
// its first `headingRows` rows down the column, each text once (a cell
// merged across columns or down rows repeats it), joined by a blank.
std::vector<std::wstring> DocxColumnHeadings(const std::vector<std::vector<std::wstring>>& table,
                                             std::size_t headingRows);

} // namespace suitetest
