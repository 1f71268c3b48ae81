// The table commands' outputs as independent readers see them: the saved
// drawing through ezdxf (each table entity's texts and rules from its proxy
// graphics, the texts drawn beside the tables), a saved workbook's first
// sheet through openpyxl (its cells, merged ranges and column widths), and a
// saved document's tables through python-docx.
#pragma once

#include "testkit/programrun.h"
#include "testkit/readerfields.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "db/dbmain.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace scheduleuitest {

// The reader a machine lacks, "" when it has them all: Python with ezdxf,
// openpyxl and python-docx, LibreOffice and poppler's pdftotext.
inline std::string MissingReader() {
    static const std::string missing = [] {
        for (const char* module : {"ezdxf", "openpyxl", "docx"})
            if (platform::test::PythonWithModule(module).empty()) return std::string("python3-") + module;
        if (std::system("command -v soffice >/dev/null 2>&1") != 0)
            return std::string("LibreOffice (soffice)");
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return std::string("poppler-utils");
        return std::string();
    }();
    return missing;
}

// A Python script beside `file` run on it; what it printed (a reader that
// fails is a test failure).
inline std::string RunReader(const char* module, const std::string& script,
                             const std::filesystem::path& file) {
    const suitetest::ProgramRun run =
        suitetest::RunPythonScript(platform::test::PythonWithModule(module),
                                   file.parent_path() / (file.stem().string() + "_read.py"), script, {file.string()});
    EXPECT_TRUE(run.Succeeded()) << run.Failure() << "\n" << run.output;
    return run.output;
}

// The fields of a line a reader script printed (suitetest::ReaderFields), as
// texts.
inline std::vector<std::wstring> TextFields(const std::string& line) {
    std::vector<std::wstring> fields;
    for (const std::string& field : suitetest::ReaderFields(line))
        fields.push_back(platform::Utf8ToWide(field));
    return fields;
}

// The Python function that writes a text as TextFields reads it.
inline constexpr const char* kReaderQuote = "def q(text):\n"
                                            "    return str(text).replace('\\\\', '\\\\\\\\').replace('\\t', "
                                            "'\\\\t').replace('\\r', '').replace('\\n', "
                                            "'\\\\n')\n";

// A text of the drawing at its point (a justified text's alignment point).
struct DrawnText {
    double x = 0, y = 0;
    std::wstring text;
};

// A table entity of the drawing: its rules' positions (x ascending, y
// descending) and its texts at the corners they start from.
struct DrawnTable {
    std::vector<double> xs, ys;
    std::vector<DrawnText> texts;
    // The column or row between two rules holding a point; -1 outside.
    int Column(double x) const {
        for (std::size_t k = 0; k + 1 < xs.size(); ++k)
            if (x > xs[k] && x < xs[k + 1]) return static_cast<int>(k);
        return -1;
    }
    int Row(double y) const {
        for (std::size_t k = 0; k + 1 < ys.size(); ++k)
            if (y < ys[k] && y > ys[k + 1]) return static_cast<int>(k);
        return -1;
    }
    // The texts of a column, top to bottom.
    std::vector<DrawnText> ColumnTexts(int column) const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : texts)
            if (Column(t.x) == column) out.push_back(t);
        std::stable_sort(out.begin(), out.end(),
                         [](const DrawnText& a, const DrawnText& b) { return a.y > b.y; });
        return out;
    }
    // The column whose texts include `heading`; -1 without one.
    int ColumnOf(const std::wstring& heading) const {
        for (const DrawnText& t : texts)
            if (t.text == heading) return Column(t.x);
        return -1;
    }
};

struct DrawingSeen {
    std::vector<DrawnTable> tables; // in drawing order
    std::vector<DrawnText> loose;   // the texts outside the table entities
};

// The drawing saved as DXF at `path` and read back by ezdxf: the table
// entities from their proxy graphics, their texts as ezdxf shows them
// ("°" for the degree code).
inline DrawingSeen ReadDrawing(AcDbDatabase* db, const std::wstring& path) {
    DrawingSeen seen;
    EXPECT_EQ(db->dxfOut(path.c_str()), Acad::eOk);
    const std::string script =
        std::string("import sys, ezdxf\n") + kReaderQuote +
        "def at(e):\n"
        "    if (e.dxf.halign or e.dxf.valign) and e.dxf.hasattr('align_point'):\n"
        "        return e.dxf.align_point\n"
        "    return e.dxf.insert\n"
        "out = []\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
        "    if e.dxftype() == 'TEXT':\n"
        "        p = at(e)\n"
        "        out.append('L\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], q(e.plain_text())))\n"
        "    elif e.dxftype() == 'VORLTABLE':\n"
        "        out.append('E')\n"
        "        xs, ys = set(), set()\n"
        "        for v in e.virtual_entities():\n"
        "            if v.dxftype() == 'TEXT':\n"
        "                p = v.dxf.insert\n"
        "                out.append('T\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], q(v.plain_text())))\n"
        "            elif v.dxftype() == 'POLYLINE':\n"
        "                pts = [w.dxf.location for w in v.vertices]\n"
        "                for a, b in zip(pts, pts[1:]):\n"
        "                    if abs(a[0] - b[0]) < 1e-6: xs.add(round(a[0], 6))\n"
        "                    if abs(a[1] - b[1]) < 1e-6: ys.add(round(a[1], 6))\n"
        "        out += ['X\\t%.6f' % x for x in sorted(xs)]\n"
        "        out += ['Y\\t%.6f' % y for y in sorted(ys, reverse=True)]\n"
        "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n";
    std::istringstream lines(RunReader("ezdxf", script, suitetest::Native(path)));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::wstring> f = TextFields(line);
        if (f[0] == L"E") seen.tables.emplace_back();
        if (f[0] == L"L" && f.size() == 4) seen.loose.push_back({std::stod(f[1]), std::stod(f[2]), f[3]});
        if (seen.tables.empty()) continue;
        DrawnTable& table = seen.tables.back();
        if (f[0] == L"T" && f.size() == 4) table.texts.push_back({std::stod(f[1]), std::stod(f[2]), f[3]});
        if (f[0] == L"X" && f.size() == 2) table.xs.push_back(std::stod(f[1]));
        if (f[0] == L"Y" && f.size() == 2) table.ys.push_back(std::stod(f[1]));
    }
    return seen;
}

// A workbook's first sheet as openpyxl reads it (the test kit's reader),
// carriage returns left out of the cells' texts.
using SheetSeen = suitetest::XlsxSheet;

inline SheetSeen ReadWorkbook(const std::wstring& path) {
    SheetSeen seen = suitetest::ReadXlsxSheet(platform::test::PythonWithModule("openpyxl"), path);
    for (auto& [at, value] : seen.cells)
        value.erase(std::remove(value.begin(), value.end(), L'\r'), value.end());
    return seen;
}

// The width a text needs in a sheet's character units: its longest line,
// a wide (East Asian) character two.
inline double NeededWidth(const std::wstring& text) {
    double widest = 0, line = 0;
    for (wchar_t ch : text) {
        if (ch == L'\n') {
            line = 0;
            continue;
        }
        line += (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) ||
                        (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF) ||
                        (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
                        (ch >= 0xFFE0 && ch <= 0xFFE6)
                    ? 2
                    : 1;
        widest = std::max(widest, line);
    }
    return widest;
}

// The tables of a saved document as python-docx reads them: rows of cells,
// a cell's paragraphs and line breaks each a line of its text.
using DocTable = std::vector<std::vector<std::wstring>>;

inline std::vector<DocTable> ReadDocument(const std::wstring& path) {
    std::vector<DocTable> tables;
    std::wistringstream lines(suitetest::PythonDocxTables(platform::test::PythonWithModule("docx"), path));
    for (std::wstring line; std::getline(lines, line);) {
        if (line.rfind(L"table ", 0) == 0) {
            tables.emplace_back();
            continue;
        }
        if (tables.empty() || line.rfind(L"  ", 0) != 0) continue;
        std::vector<std::wstring> cells(1);
        for (std::size_t i = 2; i < line.size(); ++i) {
            if (line[i] == L'|') {
                cells.emplace_back();
            } else if (line.compare(i, 2, L"\\n") == 0) {
                cells.back() += L'\n';
                ++i;
            } else if (line.compare(i, 4, L"<br>") == 0) {
                cells.back() += L'\n';
                i += 3;
            } else {
                cells.back() += line[i];
            }
        }
        tables.back().push_back(cells);
    }
    return tables;
}

// A number a text shows, nothing for an empty text or one that is none.
inline std::optional<double> NumberIn(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || *end != 0) return std::nullopt;
    return value;
}

// The lines of a text.
inline std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (wchar_t ch : text) {
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

} // namespace scheduleuitest
