// Saved workbooks read by openpyxl and by our spreadsheet layer.
#include "testkit/workbooks.h"

#include "testkit/programrun.h"
#include "testkit/readerfields.h"
#include "testkit/sandbox.h"

#include "office/excel.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace suitetest {
namespace {

// openpyxl's cells, a line each: "c", the sheet (from 1), row, column, the
// kind ("n" a number, "s" text) and the value (text with "\\", "\r", "\n"
// and "\t" escaped); "m", the sheet and the merged range's corners.
constexpr const char* kScript =
    "import sys, openpyxl\n"
    "def esc(s):\n"
    "    return s.replace('\\\\', '\\\\\\\\').replace('\\r', '\\\\r').replace('\\n', '\\\\n').replace('\\t', '\\\\t')\n"
    "out = []\n"
    "for n, ws in enumerate(openpyxl.load_workbook(sys.argv[1]).worksheets, 1):\n"
    "    for row in ws.iter_rows():\n"
    "        for c in row:\n"
    "            v = c.value\n"
    "            if v is None:\n"
    "                continue\n"
    "            if isinstance(v, bool) or not isinstance(v, (int, float)):\n"
    "                out.append('c\\t%d\\t%d\\t%d\\ts\\t%s' % (n, c.row, c.column, esc(str(v))))\n"
    "            else:\n"
    "                out.append('c\\t%d\\t%d\\t%d\\tn\\t%r' % (n, c.row, c.column, float(v)))\n"
    "    for r in ws.merged_cells.ranges:\n"
    "        out.append('m\\t%d\\t%d\\t%d\\t%d\\t%d' % (n, r.min_row, r.min_col, r.max_row, r.max_col))\n"
    "sys.stdout.buffer.write(''.join(line + '\\n' for line in out).encode('utf-8'))\n";

} // namespace

void ExpectXlsxReadersAgree(const std::string& python, const std::wstring& path) {
    const std::filesystem::path native = Native(path);
    const ProgramRun run = RunPythonScript(python, native.parent_path() / "xlsx_cells.py", kScript, {native.string()});
    ASSERT_TRUE(run.Succeeded()) << run.Failure();
    const std::string& text = run.output;

    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    Excel::_WorkbookPtr book = app->Workbooks->Open(_bstr_t(path.c_str()));
    std::istringstream lines(text);
    int cells = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = ReaderFields(line);
        ASSERT_GE(f.size(), 6u) << line;
        Excel::_WorksheetPtr sheet = book->Worksheets->Item(std::atol(f[1].c_str()));
        const long row = std::atol(f[2].c_str()), col = std::atol(f[3].c_str());
        const std::string where = f[1] + ":" + f[2] + "," + f[3];
        if (f[0] == "m") {
            const long rows = std::atol(f[4].c_str()) - row + 1, cols = std::atol(f[5].c_str()) - col + 1;
            EXPECT_EQ(sheet->Cells->Item(row, col)->GetMergeArea()->Count, rows * cols) << "merged at " << where;
            continue;
        }
        ++cells;
        const _variant_t ours = sheet->Cells->Item(row, col)->Value;
        if (f[4] == "n") {
            ASSERT_EQ(ours.vt, VT_R8) << "a number at " << where;
            EXPECT_EQ(static_cast<double>(ours), std::strtod(f[5].c_str(), nullptr)) << where;
        } else {
            ASSERT_NE(ours.vt, VT_EMPTY) << "text at " << where;
            EXPECT_EQ(platform::WideToUtf8(std::wstring(_bstr_t(ours))), f[5]) << where;
        }
    }
    EXPECT_GT(cells, 0) << "openpyxl finds no cell in " << native.string();
    book->Close(VARIANT_FALSE);
    app->Quit();
}

XlsxSheet ReadXlsxSheet(const std::string& python, const std::wstring& path) {
    XlsxSheet seen;
    const std::filesystem::path native = Native(path);
    // A line each: "S" a text or "N" a number cell (row, column, value with
    // "\\", "\r", "\n" and "\t" escaped), "M" a merged range, "W" a
    // column's width, "F" printed one page wide, "B" and "C" a row and a
    // column a printed page ends after.
    const ProgramRun run = RunPythonScript(
        python, native.parent_path() / "xlsx_sheet.py",
        "import sys, openpyxl\n"
        "def esc(s):\n"
        "    return str(s).replace('\\\\', '\\\\\\\\').replace('\\r', '\\\\r').replace('\\n', "
        "'\\\\n').replace('\\t', '\\\\t')\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "out = []\n"
        "for row in ws.iter_rows():\n"
        "    for c in row:\n"
        "        if c.value is None or c.value == '': continue\n"
        "        kind = 'N' if isinstance(c.value, (int, float)) else 'S'\n"
        "        value = repr(c.value) if kind == 'N' else c.value\n"
        "        out.append('%s\\t%d\\t%d\\t%s' % (kind, c.row, c.column, esc(value)))\n"
        "for m in ws.merged_cells.ranges:\n"
        "    out.append('M\\t%d\\t%d\\t%d\\t%d' % (m.min_row, m.min_col, m.max_row, m.max_col))\n"
        "default = ws.sheet_format.defaultColWidth or 8.43\n"
        "widths = {}\n"
        "for d in ws.column_dimensions.values():\n"
        "    if d.min is not None and d.customWidth:\n"
        "        for col in range(d.min, d.max + 1): widths[col] = d.width\n"
        "for col in range(1, ws.max_column + 1):\n"
        "    out.append('W\\t%d\\t%r' % (col, widths.get(col, default)))\n"
        "pr = ws.sheet_properties.pageSetUpPr\n"
        "if pr is not None and pr.fitToPage and ws.page_setup.fitToWidth == 1: out.append('F')\n"
        "out += ['B\\t%d' % b.id for b in ws.row_breaks.brk]\n"
        "out += ['C\\t%d' % b.id for b in ws.col_breaks.brk]\n"
        "sys.stdout.buffer.write(''.join(line + '\\n' for line in out).encode('utf-8'))\n",
        {native.string()});
    EXPECT_TRUE(run.Succeeded()) << run.Failure();
    const std::string text = run.Succeeded() ? run.output : std::string();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = ReaderFields(line);
        if ((f[0] == "S" || f[0] == "N") && f.size() == 4) {
            const std::pair<long, long> at{std::atol(f[1].c_str()), std::atol(f[2].c_str())};
            seen.cells[at] = platform::Utf8ToWide(f[3]);
            seen.numbers[at] = f[0] == "N";
        } else if (f[0] == "M" && f.size() == 5) {
            seen.merges.push_back(
                {std::atol(f[1].c_str()), std::atol(f[2].c_str()), std::atol(f[3].c_str()), std::atol(f[4].c_str())});
        } else if (f[0] == "W" && f.size() == 3) {
            seen.widths[std::atol(f[1].c_str())] = std::strtod(f[2].c_str(), nullptr);
        } else if (f[0] == "F") {
            seen.fitToPageWidth = true;
        } else if ((f[0] == "B" || f[0] == "C") && f.size() == 2) {
            (f[0] == "B" ? seen.rowBreaks : seen.colBreaks).push_back(std::atol(f[1].c_str()));
        }
    }
    return seen;
}

std::string XlsxColumnWidthsScript(const std::string& imports) {
    return "import " + imports + ", openpyxl\n"
           "from openpyxl.utils import get_column_letter\n"
           "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
           "default = ws.sheet_format.defaultColWidth or 8.43\n"
           "widths = {}\n"
           "for d in ws.column_dimensions.values():\n"
           "    if d.width and d.min and d.max:\n"
           "        for col in range(d.min, d.max + 1):\n"
           "            widths[col] = d.width\n";
}

void ExpectXlsxColumnsHoldTheirTexts(const std::string& python, const std::wstring& path) {
    const std::filesystem::path native = Native(path);
    // A line a column too narrow for a text it holds: the cell, the text,
    // the width the text needs and the column's; what the reader says on
    // its standard error among them.
    const ProgramRun run = RunPythonScript(
        python, native.parent_path() / "xlsx_widths.py",
        XlsxColumnWidthsScript("sys, re, unicodedata") +
        "spans = {}\n"
        "for r in ws.merged_cells.ranges:\n"
        "    spans[(r.min_row, r.min_col)] = r.max_col - r.min_col + 1\n"
        "def shown(c):\n"
        "    v = c.value\n"
        "    if isinstance(v, bool) or not isinstance(v, (int, float)):\n"
        "        return str(v)\n"
        "    m = re.fullmatch(r'0(?:\\.(0+))?', c.number_format or '')\n"
        "    if m:\n"
        "        return '%.*f' % (len(m.group(1) or ''), v)\n"
        "    return ('%.10g' % v)\n"
        "def units(line):\n"
        "    return sum(2 if unicodedata.east_asian_width(ch) in 'WF' else 1 for ch in line)\n"
        "cells = 0\n"
        "for row in ws.iter_rows():\n"
        "    for c in row:\n"
        "        if c.value is None or spans.get((c.row, c.column), 1) > 1:\n"
        "            continue\n"
        "        cells += 1\n"
        "        text = shown(c)\n"
        "        need = max(units(line) for line in text.split('\\n'))\n"
        "        width = widths.get(c.column, default)\n"
        "        if need > width:\n"
        "            print('%s%d\\t%s\\t%d\\t%g' % (get_column_letter(c.column), c.row, text.replace('\\n', ' '), need, width))\n"
        "if cells == 0:\n"
        "    print('no cell')\n",
        {native.string()}, ErrorStream::kWithOutput);
    ASSERT_TRUE(run.started) << run.Failure();
    EXPECT_TRUE(run.Succeeded()) << run.Failure() << "\n" << run.output;
    EXPECT_EQ(run.output, "") << native.string() << ": cell, text, width needed, column width";
}

void ExpectXlsxSheetHoldsTable(const XlsxSheet& sheet, const std::vector<std::wstring>& titles,
                               const std::vector<std::vector<std::wstring>>& rows) {
    std::vector<std::vector<std::wstring>> table = {titles};
    table.insert(table.end(), rows.begin(), rows.end());
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            EXPECT_EQ(sheet.At(long(r) + 1, long(c) + 1), table[r][c]) << "row " << r + 1 << " column " << c + 1;
    for (const auto& [at, value] : sheet.cells) {
        const std::size_t r = std::size_t(at.first) - 1, c = std::size_t(at.second) - 1;
        EXPECT_TRUE(value.empty() || (r < table.size() && c < table[r].size()))
            << "row " << at.first << " column " << at.second << " holds " << platform::WideToUtf8(value);
    }
}

std::wstring SavedTableNamed(const std::wstring& printed) {
    static const std::wstring kSaved = L"表格已保存到：";
    const std::size_t at = printed.rfind(kSaved);
    if (at == std::wstring::npos) return std::wstring();
    const std::size_t from = at + kSaved.size();
    const std::size_t end = printed.find_first_of(L"\r\n", from);
    return printed.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
}

} // namespace suitetest
