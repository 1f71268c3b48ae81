// Saved workbooks read by an independent reader for the tests of the
// spreadsheet writers.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace suitetest {

// A saved workbook's first sheet as openpyxl (an independent reader) reads
// it: each cell's value as Python prints it (a number by repr), which cells
// hold numbers, the merged ranges, every column's width up to the last
// written, whether it prints one page wide and its manual page breaks.
struct XlsxSheet {
    struct Range {
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    };
    std::map<std::pair<long, long>, std::wstring> cells;
    std::map<std::pair<long, long>, bool> numbers;
    std::vector<Range> merges;
    std::map<long, double> widths;
    bool fitToPageWidth = false;
    // The rows and the columns a printed page ends after, by a manual break.
    std::vector<long> rowBreaks, colBreaks;

    std::wstring At(long row, long col) const {
        const auto at = cells.find({row, col});
        return at == cells.end() ? std::wstring() : at->second;
    }
    // The merged range holding a cell (the cell itself when it is none).
    Range MergeOf(long row, long col) const {
        for (const Range& m : merges)
            if (row >= m.row1 && row <= m.row2 && col >= m.col1 && col <= m.col2) return m;
        return {row, col, row, col};
    }
    // The rows holding `text` in a column, top to bottom.
    std::vector<long> RowsWith(long col, const std::wstring& text) const {
        std::vector<long> rows;
        for (const auto& [at, value] : cells)
            if (at.second == col && value == text) rows.push_back(at.first);
        return rows;
    }
    // The merged range of the first cell (by row, then column) whose text,
    // its blanks and line breaks left out, is `heading`: the columns under
    // that heading; all 0 without one.
    Range HeadingRange(const std::wstring& heading) const {
        for (const auto& [at, value] : cells) {
            std::wstring text;
            for (wchar_t ch : value)
                if (ch != L' ' && ch != L'\n' && ch != L'\r') text += ch;
            if (text == heading) return MergeOf(at.first, at.second);
        }
        return {};
    }
    // The width a cell of the range has, its columns together.
    double WidthOf(const Range& range) const {
        double width = 0;
        for (long col = range.col1; col <= range.col2; ++col) {
            const auto at = widths.find(col);
            width += at == widths.end() ? 0.0 : at->second;
        }
        return width;
    }
};
// The first sheet of the saved workbook `path`; `python` imports openpyxl
// (platform::test::PythonWithModule("openpyxl")). A reader that fails is a
// test failure and gives an empty sheet.
XlsxSheet ReadXlsxSheet(const std::string& python, const std::wstring& path);

// Every cell that openpyxl (an independent reader; `python` imports it,
// platform::test::PythonWithModule("openpyxl")) finds in the saved workbook
// `path` holds the same value through our spreadsheet layer, on every
// worksheet: the same text, or the same number; and every merged range
// openpyxl finds is one merge area of as many cells for our layer.
void ExpectXlsxReadersAgree(const std::string& python, const std::wstring& path);

// Every column of the first worksheet of the saved workbook `path`, as
// openpyxl reads its width, is as wide as each text it holds alone (a cell
// of that column, merged or not with cells below it) needs: the text as the
// cell shows it (a number with its number format's decimals), its longest
// line counted in the sheet's character units (a character that East Asian
// scripts set full width two, any other one). A failure names the cell, its
// text and both widths.
void ExpectXlsxColumnsHoldTheirTexts(const std::string& python, const std::wstring& path);
// The Python lines the column checks open with: openpyxl and
// get_column_letter imported (with the modules `imports` names, "sys, re"
// at least), the workbook of sys.argv[1]'s first sheet as `ws`, its column
// widths by column number in `widths` and the sheet's `default` for the rest.
std::string XlsxColumnWidthsScript(const std::string& imports);

// The sheet holds the titles in its first row and the rows below it, cell
// by cell from column 1, and no text anywhere else.
void ExpectXlsxSheetHoldsTable(const XlsxSheet& sheet, const std::vector<std::wstring>& titles,
                               const std::vector<std::vector<std::wstring>>& rows);

// The file the last "表格已保存到：" line of the printed command-line text
// (a saved table's report) names; empty without one.
std::wstring SavedTableNamed(const std::wstring& printed);

} // namespace suitetest
