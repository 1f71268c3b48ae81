// Saved documents and workbooks printed by LibreOffice, an independent
// reader: what a designer's printout holds.
#pragma once

#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include <functional>
#include <string>
#include <vector>

namespace suitetest {

// The saved file `path` (a sandbox path) printed to PDF by LibreOffice
// (soffice --convert-to pdf) in the folder "printed" beside it: its page
// count as pdfinfo reads it and its text as pdftotext reads it, in page
// order.
struct PrintedFile {
    int pages = 0;
    std::wstring text;

    // The text of each page, in order (pdftotext ends a page with a form
    // feed).
    std::vector<std::wstring> Pages() const {
        std::vector<std::wstring> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(L'\f', start)) != std::wstring::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        if (start < text.size()) out.push_back(text.substr(start));
        return out;
    }
};
// False when LibreOffice or poppler's tools are not installed (the caller
// skips, or fails under SUITE_REQUIRE_ORACLES); a conversion that fails is
// a test failure and leaves `printed` empty.
bool PrintWithLibreOffice(const std::wstring& path, PrintedFile& printed);
// The saved files (sandbox paths, of distinct names) printed alike in one
// LibreOffice run, in the folder "printed" beside the first: `printed`
// holds one result a file, in order.
bool PrintWithLibreOffice(const std::vector<std::wstring>& paths, std::vector<PrintedFile>& printed);

// A text without its blanks and line ends: a title a layout spaces out
// ("土  方  计  算  表") as it reads.
std::wstring Unspaced(const std::wstring& text);
// The values a cell's text shows, each of which must print whole on one
// line: its blank- and line-separated words that hold a digit, no
// character of the East Asian scripts and four characters at least (a
// stake "K1+710.536", a number "3000519.615", an angle "50°11'40"").
std::vector<std::wstring> PrintedValues(const std::wstring& text);

// The headings of a workbook's first table page as LibreOffice printed it
// (PrintWithLibreOffice on `path` just before, which leaves its PDF beside
// it): every blank-separated word of every text above the sheet's first
// row of column numbers (1, 2, 3 … from its first column) printed whole
// within the columns its cell spans, by where pdftotext places the printed
// words (-bbox) and the column widths openpyxl reads (the column numbers'
// places give the scale). A failure names each heading cut or missing.
void ExpectXlsxHeadingsPrintWhole(const std::string& openpyxl, const std::wstring& path);

// The table pages of a workbook's first sheet `sheet` (openpyxl's), stacked
// down it, each from a row holding its title in its first column (a text
// that holds `title`, blanks apart), as LibreOffice printed the workbook:
// the sheet
// printed one page wide, a manual break between each two titles and one
// printed page a table page, each holding its title, the texts `beside`
// (the headings of its first and last columns, so that every column
// prints beside its stakes), every value of its text cells whole on a line
// and no "###". A failure names `what`.
void ExpectSheetPagesPrinted(const XlsxSheet& sheet, const PrintedFile& printed, const std::wstring& title,
                             const std::vector<std::wstring>& beside, const std::string& what);
// The table pages of a document, `perPage` of python-docx's tables a page,
// as LibreOffice printed it: one printed page a table page, each holding
// the title, the texts `beside` and every value of its tables' cells whole
// on a line. A failure names `what`.
void ExpectDocumentPagesPrinted(const DocxGrid& tables, std::size_t perPage, const PrintedFile& printed,
                                const std::wstring& title, const std::vector<std::wstring>& beside,
                                const std::string& what);

// A saved table a print test checks: its workbook (`tablesPerPage` 0,
// ExpectSheetPagesPrinted, and every column as wide as the texts it holds
// need, ExpectXlsxColumnsHoldTheirTexts) or document (`tablesPerPage` of
// its tables a page, ExpectDocumentPagesPrinted); of several pages, or of
// one page whose title stands over `oneTitleOver` columns (a workbook's);
// or by a check of its own (`check`, given the file as printed) instead.
struct PrintedTable {
    std::string what;
    std::wstring path;
    std::wstring title;
    std::vector<std::wstring> beside;
    std::size_t tablesPerPage = 0;
    long oneTitleOver = 0;
    std::function<void(const PrintedFile&)> check = {};
};
// The tables printed in one LibreOffice run, each checked as it says
// (openpyxl and python-docx by the Pythons given, which import them);
// `printed` holds one result a table, in order. False when LibreOffice or
// poppler's tools are not installed.
bool ExpectTablesPrinted(const std::string& openpyxl, const std::string& docx,
                         const std::vector<PrintedTable>& tables, std::vector<PrintedFile>& printed);

} // namespace suitetest
