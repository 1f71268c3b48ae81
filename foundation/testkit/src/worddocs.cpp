// Word-processor documents for the office writers' tests.
#include "testkit/worddocs.h"

#include "testkit/programrun.h"
#include "testkit/readerfields.h"
#include "testkit/sandbox.h"

#include "office/package.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace suitetest {

void WriteWordPackage(const std::wstring& path, const std::string& body) {
    platform::office::Package pkg;
    pkg.Set("[Content_Types].xml",
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
            "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    pkg.Set("_rels/.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    pkg.Set("word/document.xml",
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
                "<w:sectPr/></w:body></w:document>");
    std::filesystem::create_directories(Native(path).parent_path());
    std::wstring error;
    ASSERT_TRUE(pkg.Save(Native(path).string(), &error));
}

std::string WordCell(const std::string& text, const std::string& mark) {
    return "<w:tc><w:p>" + mark + (text.empty() ? "" : "<w:r><w:t>" + text + "</w:t></w:r>") + "</w:p></w:tc>";
}

// A table of `rows` rows of `cells` cells, each holding `text`.
std::string WordGrid(int rows, int cells, const std::string& text) {
    std::string xml = "<w:tbl><w:tblPr/><w:tblGrid>";
    for (int c = 0; c < cells; ++c) xml += "<w:gridCol w:w=\"600\"/>";
    xml += "</w:tblGrid>";
    for (int r = 0; r < rows; ++r) {
        xml += "<w:tr>";
        for (int c = 0; c < cells; ++c) xml += WordCell(text);
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

// One page: its title, the data area around `table` and the page text.
std::string WordPage(const std::string& page, const std::string& title, const std::string& table, int id,
                     bool withData) {
    const std::string n = std::to_string(id);
    const std::string data = page + "Data", info = page + "Info";
    std::string xml = "<w:p><w:bookmarkStart w:id=\"" + n + "0\" w:name=\"" + page + "\"/><w:r><w:t>" + title +
                      "</w:t></w:r></w:p>";
    xml += withData ? "<w:p><w:bookmarkStart w:id=\"" + n + "1\" w:name=\"" + data + "\"/></w:p>" : "<w:p/>";
    xml += table;
    xml += "<w:p>" + (withData ? "<w:bookmarkEnd w:id=\"" + n + "1\"/>" : std::string()) +
           "<w:bookmarkStart w:id=\"" + n + "2\" w:name=\"" + info +
           "\"/><w:r><w:t>第&lt;#Page&gt;页 共&lt;#NumPages&gt;页 (&lt;#Page&gt;/&lt;#NumPages&gt;)</w:t></w:r>"
           "<w:bookmarkEnd w:id=\"" +
           n + "2\"/><w:bookmarkEnd w:id=\"" + n + "0\"/></w:p>";
    return xml;
}

// A page of several data areas, "NewPageData<k>" around the k-th table.
std::string WordAreasPage(const std::string& title, const std::vector<std::string>& tables) {
    std::string areas;
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const std::string id = std::to_string(70 + k), name = "NewPageData" + std::to_string(k + 1);
        areas += "<w:p><w:bookmarkStart w:id=\"" + id + "\" w:name=\"" + name + "\"/></w:p>" + tables[k] +
                 "<w:p><w:bookmarkEnd w:id=\"" + id + "\"/></w:p>";
    }
    const std::string page = WordPage("NewPage", title, "", 1, false);
    const std::size_t at = page.find("<w:p/>");
    return page.substr(0, at) + areas + page.substr(at + 6);
}

std::wstring WordCellText(Word::Cell* cell) {
    std::wstring text = static_cast<const wchar_t*>(cell->GetRange()->GetText());
    while (!text.empty() && (text.back() == L'\a' || text.back() == L'\r')) text.pop_back();
    return text;
}

WordDump DumpWordFile(const std::wstring& path) {
    WordDump dump;
    platform::office::Package pkg;
    std::wstring error;
    EXPECT_TRUE(pkg.Load(Native(path).string(), &error)) << platform::WideToUtf8(error);
    if (const std::string* xml = pkg.Find("word/document.xml")) {
        for (std::size_t at = 0; (at = xml->find("w:type=\"page\"", at)) != std::string::npos; ++at)
            ++dump.pageBreaks;
        const std::size_t firstBreak = xml->find("w:type=\"page\"");
        dump.breakBeforeFirstTable = firstBreak != std::string::npos && firstBreak < xml->find("<w:tbl");
    }
    Word::_ApplicationPtr app;
    EXPECT_TRUE(SUCCEEDED(app.CreateInstance(L"Word.Application")));
    Word::_DocumentPtr doc = app->Documents->Open(_bstr_t(path.c_str()));
    const _variant_t paragraphs = doc->Get(L"Paragraphs");
    const long count =
        static_cast<long>(platform::office::Invoke(paragraphs.pdispVal, L"Count", DISPATCH_PROPERTYGET));
    for (long i = 1; i <= count; ++i) {
        const _variant_t range = platform::office::Invoke(paragraphs.pdispVal, L"Item", DISPATCH_PROPERTYGET,
                                                          {_variant_t(i)});
        std::wstring text = static_cast<const wchar_t*>(
            _bstr_t(platform::office::Invoke(range.pdispVal, L"Text", DISPATCH_PROPERTYGET)));
        while (!text.empty() && text.back() == L'\r') text.pop_back();
        if (!text.empty()) dump.paragraphs.push_back(text);
    }
    Word::TablesPtr tables = doc->Tables;
    for (long t = 1; t <= tables->GetCount(); ++t) {
        Word::TablePtr table = tables->Item(t);
        std::vector<std::wstring> rows;
        const long rowCount = table->GetRows()->GetCount();
        for (long r = 1; r <= rowCount; ++r) {
            std::wstring row;
            for (long c = 1;; ++c) {
                Word::CellPtr cell;
                try {
                    cell = table->Cell(r, c);
                } catch (const _com_error&) {
                    break;
                }
                if (c > 1) row += L"|";
                row += WordCellText(cell);
            }
            rows.push_back(row);
        }
        dump.tables.push_back(rows);
    }
    Word::BookmarksPtr marks = doc->Bookmarks;
    for (long b = 1; b <= marks->GetCount(); ++b)
        dump.bookmarks.push_back(static_cast<const wchar_t*>(marks->Item(_variant_t(b))->GetName()));
    doc->Close(_variant_t(0L));
    app->Quit();
    return dump;
}

namespace {

// The python-docx script `body` run on the document at `path` (saved beside
// it as `name`), after the imports of sys and docx and `esc`, which escapes
// "\\", "\n" and "\t" as ReaderFields reads them: its output; a script that
// fails is a test failure and gives "".
std::string RunDocxScript(const std::string& python, const std::wstring& path, const char* name, const char* body) {
    const std::filesystem::path native = Native(path);
    const ProgramRun run = RunPythonScript(
        python, native.parent_path() / name,
        std::string("import sys, docx\n"
                    "def esc(s):\n"
                    "    return s.replace('\\\\', '\\\\\\\\').replace('\\n', '\\\\n').replace('\\t', '\\\\t')\n") +
            body,
        {native.string()});
    EXPECT_TRUE(run.Succeeded()) << run.Failure();
    return run.Succeeded() ? run.output : std::string();
}

} // namespace

std::wstring PythonDocxTables(const std::string& python, const std::wstring& path) {
    return platform::Utf8ToWide(RunDocxScript(
        python, path, "docx_tables.py",
        "from docx.table import _Cell\n"
        "out = []\n"
        "for n, table in enumerate(docx.Document(sys.argv[1]).tables, 1):\n"
        "    out.append('table %d' % n)\n"
        "    for tr in table._tbl.tr_lst:\n"
        "        cells = ['\\\\n'.join(p.text.replace('\\n', '<br>') for p in _Cell(tc, table).paragraphs)\n"
        "                 for tc in tr.tc_lst]\n"
        "        out.append('  ' + '|'.join(cells))\n"
        "sys.stdout.buffer.write(('\\n'.join(out) + '\\n' if out else '').encode('utf-8'))\n"));
}

DocxGrid PythonDocxGrid(const std::string& python, const std::wstring& path) {
    // A line a row: its table (from 1), then its cells, tab-separated,
    // escaped.
    const std::string text = RunDocxScript(
        python, path, "docx_grid.py",
        "out = []\n"
        "for n, table in enumerate(docx.Document(sys.argv[1]).tables, 1):\n"
        "    for row in table.rows:\n"
        "        out.append('\\t'.join([str(n)] + [esc('\\n'.join(p.text for p in c.paragraphs)) for c in row.cells]))\n"
        "sys.stdout.buffer.write(''.join(line + '\\n' for line in out).encode('utf-8'))\n");
    DocxGrid grid;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = ReaderFields(line);
        const auto table = static_cast<std::size_t>(std::atoi(fields[0].c_str()));
        if (table == 0) continue;
        std::vector<std::wstring> cells;
        for (std::size_t f = 1; f < fields.size(); ++f)
            cells.push_back(platform::Utf8ToWide(fields[f]));
        if (grid.size() < table) grid.resize(table);
        grid[table - 1].push_back(std::move(cells));
    }
    return grid;
}

std::vector<std::wstring> PythonDocxParagraphs(const std::string& python, const std::wstring& path) {
    // A line a paragraph, escaped.
    std::istringstream lines(RunDocxScript(
        python, path, "docx_paragraphs.py",
        "out = [esc(p.text) for p in docx.Document(sys.argv[1]).paragraphs if p.text]\n"
        "sys.stdout.buffer.write(''.join(line + '\\n' for line in out).encode('utf-8'))\n"));
    std::vector<std::wstring> paragraphs;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = ReaderFields(line);
        if (!fields.empty()) paragraphs.push_back(platform::Utf8ToWide(fields[0]));
    }
    return paragraphs;
}

std::vector<std::wstring> DocxColumnHeadings(const std::vector<std::vector<std::wstring>>& table,
                                             std::size_t headingRows) {
    std::vector<std::wstring> headings;
    for (std::size_t r = 0; r < headingRows && r < table.size(); ++r) {
        if (headings.size() < table[r].size()) headings.resize(table[r].size());
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const std::wstring& text = table[r][c];
            if (text.empty() || (r > 0 && c < table[r - 1].size() && table[r - 1][c] == text)) continue;
            headings[c] += (headings[c].empty() ? L"" : L" ") + text;
        }
    }
    return headings;
}

} // namespace suitetest
