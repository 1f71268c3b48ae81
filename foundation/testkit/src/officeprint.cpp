// Saved documents and workbooks printed by LibreOffice.
#include "testkit/officeprint.h"

#include "testkit/programrun.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace suitetest {

bool PrintWithLibreOffice(const std::wstring& path, PrintedFile& printed) {
    std::vector<PrintedFile> all;
    const bool tools = PrintWithLibreOffice(std::vector<std::wstring>{path}, all);
    printed = all.empty() ? PrintedFile{} : all.front();
    return tools;
}

bool PrintWithLibreOffice(const std::vector<std::wstring>& paths, std::vector<PrintedFile>& printed) {
    printed.assign(paths.size(), PrintedFile{});
    for (const char* tool : {"soffice", "pdfinfo", "pdftotext"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) return false;
    if (paths.empty()) return true;
    // Each file printed from a copy named by its whole name ("表.xlsx.xlsx"
    // gives "表.xlsx.pdf"), so that a workbook and a document of one name
    // print apart.
    const std::filesystem::path folder = Native(paths.front()).parent_path() / "printed";
    std::filesystem::create_directories(folder);
    std::vector<std::string> arguments = {"HOME=" + folder.string(), "soffice", "--headless", "--convert-to", "pdf",
                                          "--outdir", folder.string()};
    std::vector<std::filesystem::path> pdfs;
    for (const std::wstring& path : paths) {
        const std::filesystem::path native = Native(path);
        const std::filesystem::path copy = folder / (native.filename().string() + native.extension().string());
        const std::filesystem::path pdf = folder / (native.filename().string() + ".pdf");
        EXPECT_EQ(std::count(pdfs.begin(), pdfs.end(), pdf), 0) << "two files print as " << pdf.string();
        std::error_code error;
        std::filesystem::copy_file(native, copy, std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << native.string() << ": " << error.message();
        std::filesystem::remove(pdf);
        pdfs.push_back(pdf);
        arguments.push_back(copy.string());
    }
    // A profile of its own in the sandbox: no other session's settings, no
    // lock shared with a parallel test.
    const ProgramRun converted = RunProgram("env", arguments);
    EXPECT_TRUE(converted.Succeeded()) << converted.Failure() << "\n" << converted.output;
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        const std::filesystem::path& pdf = pdfs[i];
        if (!converted.Succeeded() || !std::filesystem::exists(pdf)) {
            ADD_FAILURE() << "LibreOffice printed no " << pdf.string() << ": " << converted.output;
            continue;
        }
        // The page count and the text as the tools print them, their
        // warnings apart.
        const ProgramRun info = RunProgram("pdfinfo", {pdf.string()}, ErrorStream::kApart);
        EXPECT_TRUE(info.Succeeded()) << info.Failure() << "\n" << info.output;
        const std::size_t at = info.output.find("Pages:");
        EXPECT_NE(at, std::string::npos) << info.output;
        if (at != std::string::npos) printed[i].pages = std::atoi(info.output.c_str() + at + 6);
        const ProgramRun text = RunProgram("pdftotext", {"-layout", pdf.string(), "-"}, ErrorStream::kApart);
        EXPECT_TRUE(text.Succeeded()) << text.Failure() << "\n" << text.output;
        printed[i].text = platform::Utf8ToWide(text.output);
    }
    return true;
}

namespace {

bool EastAsian(wchar_t ch) {
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7A3) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
           (ch >= 0xFFE0 && ch <= 0xFFE6);
}

// The printed page's text holds `text`: its blanks apart (a spaced title),
// or on one line as it reads.
void ExpectOnPage(const std::wstring& page, const std::wstring& text, bool spaced, const std::string& where) {
    const bool found = spaced ? Unspaced(page).find(Unspaced(text)) != std::wstring::npos
                              : page.find(text) != std::wstring::npos;
    EXPECT_TRUE(found) << where << ": " << platform::WideToUtf8(text) << (spaced ? "" : " whole on a line");
}

} // namespace

std::wstring Unspaced(const std::wstring& text) {
    std::wstring out;
    for (wchar_t ch : text)
        if (ch != L' ' && ch != L'\n' && ch != L'\r' && ch != L'\t' && ch != L'\f') out += ch;
    return out;
}

std::vector<std::wstring> PrintedValues(const std::wstring& text) {
    std::vector<std::wstring> values;
    std::wstring word;
    const auto take = [&] {
        const bool digit = std::any_of(word.begin(), word.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
        if (digit && word.size() >= 4 && std::none_of(word.begin(), word.end(), EastAsian)) values.push_back(word);
        word.clear();
    };
    for (wchar_t ch : text) {
        if (ch == L' ' || ch == L'\n' || ch == L'\r' || ch == L'\t')
            take();
        else
            word += ch;
    }
    take();
    return values;
}

void ExpectSheetPagesPrinted(const XlsxSheet& sheet, const PrintedFile& printed, const std::wstring& title,
                             const std::vector<std::wstring>& beside, const std::string& what) {
    std::vector<long> titles;
    for (const auto& [at, value] : sheet.cells)
        if (at.second == 1 && Unspaced(value).find(Unspaced(title)) != std::wstring::npos) titles.push_back(at.first);
    ASSERT_FALSE(titles.empty()) << what << ": no title " << platform::WideToUtf8(title);
    EXPECT_TRUE(sheet.fitToPageWidth) << what;
    // A break between each two titles, and no other.
    EXPECT_EQ(sheet.rowBreaks.size(), titles.size() - 1) << what << ": a break above every later page";
    for (std::size_t p = 1; p < titles.size(); ++p) {
        const bool between = std::any_of(sheet.rowBreaks.begin(), sheet.rowBreaks.end(), [&](long row) {
            return row >= titles[p - 1] && row < titles[p];
        });
        EXPECT_TRUE(between) << what << ": no break above the page at row " << titles[p];
    }
    const std::vector<std::wstring> pages = printed.Pages();
    ASSERT_EQ(pages.size(), titles.size()) << what << ": a table page a printed page";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string where = what + " page " + std::to_string(p + 1);
        EXPECT_EQ(pages[p].find(L"###"), std::wstring::npos) << where;
        ExpectOnPage(pages[p], title, true, where);
        for (const std::wstring& text : beside)
            ExpectOnPage(pages[p], text, true, where);
        const long end = p + 1 < titles.size() ? titles[p + 1] : std::numeric_limits<long>::max();
        for (const auto& [at, value] : sheet.cells) {
            const auto number = sheet.numbers.find(at);
            if (at.first < titles[p] || at.first >= end || (number != sheet.numbers.end() && number->second)) continue;
            for (const std::wstring& shown : PrintedValues(value))
                ExpectOnPage(pages[p], shown, false, where + " row " + std::to_string(at.first));
        }
    }
}

void ExpectDocumentPagesPrinted(const DocxGrid& tables, std::size_t perPage, const PrintedFile& printed,
                                const std::wstring& title, const std::vector<std::wstring>& beside,
                                const std::string& what) {
    ASSERT_GT(perPage, 0u);
    ASSERT_FALSE(tables.empty()) << what;
    EXPECT_EQ(tables.size() % perPage, 0u) << what << ": " << perPage << " tables a page";
    const std::vector<std::wstring> pages = printed.Pages();
    ASSERT_EQ(pages.size(), (tables.size() + perPage - 1) / perPage) << what << ": a table page a printed page";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string where = what + " page " + std::to_string(p + 1);
        ExpectOnPage(pages[p], title, true, where);
        for (const std::wstring& text : beside)
            ExpectOnPage(pages[p], text, true, where);
        for (std::size_t t = p * perPage; t < (p + 1) * perPage && t < tables.size(); ++t)
            for (const std::vector<std::wstring>& row : tables[t])
                for (std::size_t c = 0; c < row.size(); ++c)
                    for (const std::wstring& shown : PrintedValues(row[c]))
                        ExpectOnPage(pages[p], shown, false, where + " table " + std::to_string(t + 1));
    }
}

void ExpectXlsxHeadingsPrintWhole(const std::string& openpyxl, const std::wstring& path) {
    const std::filesystem::path native = Native(path);
    const std::filesystem::path pdf = native.parent_path() / "printed" / (native.filename().string() + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf.string() << " not printed";
    // A line a heading word cut or not printed: the cell, the word, where it
    // printed and where its cell's columns are (points).
    const ProgramRun run = RunPythonScript(
        openpyxl, native.parent_path() / "xlsx_headings.py",
        XlsxColumnWidthsScript("sys, re, html, subprocess") +
        "def number(v):\n"
        "    try:\n"
        "        f = float(str(v))\n"
        "        return int(f) if f == int(f) else None\n"
        "    except (TypeError, ValueError):\n"
        "        return None\n"
        "numbers, columns = None, 0\n"
        "for row in ws.iter_rows():\n"
        "    n = 0\n"
        "    while n < len(row) and number(row[n].value) == n + 1:\n"
        "        n += 1\n"
        "    if n >= 3:\n"
        "        numbers, columns = row[0].row, n\n"
        "        break\n"
        "if numbers is None:\n"
        "    print('no row of column numbers')\n"
        "    sys.exit(0)\n"
        "w = [0] + [widths.get(c, default) for c in range(1, columns + 1)]\n"
        "box = subprocess.run(['pdftotext', '-f', '1', '-l', '1', '-bbox', sys.argv[2], '-'],\n"
        "                     capture_output=True, check=True).stdout.decode('utf-8')\n"
        "words = [(float(a), float(b), float(c), float(d), html.unescape(t)) for a, b, c, d, t in\n"
        "         re.findall(r'<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*?)</word>', box)]\n"
        "rows = {}\n"
        "for x0, y0, x1, y1, t in words:\n"
        "    if number(t) is not None and 1 <= number(t) <= columns:\n"
        "        rows.setdefault(round(y0), {})[number(t)] = (x0 + x1) / 2\n"
        "full = [y for y in sorted(rows) if len(rows[y]) == columns]\n"
        "if not full:\n"
        "    print('no printed row of column numbers')\n"
        "    sys.exit(0)\n"
        "top, centre = full[0], rows[full[0]]\n"
        "scale = (centre[columns] - centre[1]) / (sum(w[1:columns]) + w[columns] / 2 - w[1] / 2)\n"
        "left = centre[1] - scale * w[1] / 2\n"
        "def edge(c):\n"
        "    return left + scale * sum(w[1:c])\n"
        "spans = {(r.min_row, r.min_col): r.max_col for r in ws.merged_cells.ranges}\n"
        "for r in range(1, numbers):\n"
        "    for c in range(1, columns + 1):\n"
        "        v = ws.cell(r, c).value\n"
        "        if not isinstance(v, str) or not v.strip():\n"
        "            continue\n"
        "        a, b = edge(c), edge(spans.get((r, c), c) + 1)\n"
        "        for word in v.replace('\\r', ' ').split():\n"
        "            seen = [x for x in words if x[4] == word and x[3] < top and a <= (x[0] + x[2]) / 2 <= b]\n"
        "            if not seen:\n"
        "                print('%s%d\\t%s\\tnot printed in %.1f to %.1f' % (get_column_letter(c), r, word, a, b))\n"
        "            elif not any(x[0] >= a - 0.5 and x[2] <= b + 0.5 for x in seen):\n"
        "                x = seen[0]\n"
        "                print('%s%d\\t%s\\tprinted %.1f to %.1f, its cell %.1f to %.1f' % (get_column_letter(c), r, word, x[0], x[2], a, b))\n",
        {native.string(), pdf.string()}, ErrorStream::kWithOutput);
    ASSERT_TRUE(run.started) << run.Failure();
    EXPECT_TRUE(run.Succeeded()) << run.Failure() << "\n" << run.output;
    EXPECT_EQ(run.output, "") << native.string() << ": cell, heading word, where it printed";
}

bool ExpectTablesPrinted(const std::string& openpyxl, const std::string& docx,
                         const std::vector<PrintedTable>& tables, std::vector<PrintedFile>& printed) {
    std::vector<std::wstring> paths;
    for (const PrintedTable& table : tables)
        paths.push_back(table.path);
    if (!PrintWithLibreOffice(paths, printed)) return false;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const PrintedTable& table = tables[i];
        SCOPED_TRACE(table.what);
        if (table.check) {
            table.check(printed[i]);
            continue;
        }
        if (table.tablesPerPage == 0) {
            const XlsxSheet sheet = ReadXlsxSheet(openpyxl, table.path);
            ExpectSheetPagesPrinted(sheet, printed[i], table.title, table.beside, table.what);
            ExpectXlsxColumnsHoldTheirTexts(openpyxl, table.path);
            if (table.oneTitleOver > 0) {
                const XlsxSheet::Range title = sheet.MergeOf(1, 1);
                EXPECT_EQ(title.col2 - title.col1 + 1, table.oneTitleOver) << "the title over its table";
            }
        } else {
            ExpectDocumentPagesPrinted(PythonDocxGrid(docx, table.path), table.tablesPerPage, printed[i],
                                       table.title, table.beside, table.what);
        }
        if (table.oneTitleOver > 0)
            EXPECT_EQ(printed[i].pages, 1);
        else
            EXPECT_GT(printed[i].pages, 1) << "several table pages";
    }
    return true;
}

} // namespace suitetest
