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
