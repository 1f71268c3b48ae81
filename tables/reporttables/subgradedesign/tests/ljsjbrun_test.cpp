// The subgrade design table through its command as a designer runs it: the
// dialog on the road's files, the table drawn (the saved drawing read back
// by ezdxf), then written to a workbook (read back by openpyxl, printed by
// LibreOffice) and to a document (read back by python-docx): both documents
// carry the plan curve, grade and vertical curve strips the drawn table
// shows beside its stakes, and every value of the workbook is visible.
#include "reporttest.h"

#include "reporttables/subgradedesign/ljsjbdlg.h"

#include "roadstore/hdrfile.h"
#include "roadstore/roadtol.h"
#include "roadtest/ditchresults.h"
#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "db/dbmain.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The drawn table on A3: 20 rows of 8 below a header of 40, 369 wide; the
// stake column 20 wide, then the plan curve band (16), the grade band (15)
// and the convex and concave vertical curve columns (8 each).
constexpr int kLjsjbSheetRows = 20;
constexpr double kLjsjbRow = 8;
constexpr double kLjsjbStripEdges[] = {20, 36, 51, 59, 67};

// A text of the strips: its strip (0 the plan curves, 1 the grades, 2 the
// convex and 3 the concave vertical curves), the data rows it may stand in
// (one, or the two either side of a row line it stands on), its text.
struct LjsjbStripText {
    int strip = 0;
    int row = 0, lastRow = 0;
    std::wstring text;
};

// The drawn table's first sheet as ezdxf reads the saved drawing: the
// stakes by row and the strips' texts.
struct LjsjbDrawn {
    std::vector<std::wstring> stakes;
    std::vector<LjsjbStripText> strips;
};

std::vector<std::wstring> LjsjbLines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (wchar_t ch : text) {
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

bool LjsjbHasLine(const std::wstring& cell, const std::wstring& line) {
    const std::vector<std::wstring> lines = LjsjbLines(cell);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The road of the fixture: east from (500000, 3000000) to its intersection
// point at 200, a circular curve of R 200 turning left by 30° (T 53.590, L
// 104.720: 146.410 to 251.130), on to the end at 420. Its profile: grade
// points at 0 (100), 150 (97, a sag of R 2500 from 100 to 200), 300 (100, a
// crest of R 5000 from 250 to 350) and 400 (100), -2 %, 2 % and 0 % between
// them; level ground at 99; one lane of 3 m a side and slopes 3.125 wide,
// so that the toes stand 6.125 off the centre; the standard sections from 0
// to 400, the table's range; a superelevation over the curve. Its rows are the stakes every 50 m and the
// curve's three points: 0, 50, 100, 146.41, 150, 198.77, 200, 250, 251.13,
// 300, 350 and 400, rows 0 to 11.
class LjsjbRunTest : public reporttest::ReportTest {
protected:
    enum Output { kScreen, kWord, kExcel };

    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        DrawIpRoad({L"-1 3000000 500000 0", L"1 3000000 500200 100000000 0 200 0 100000000",
                    L"-2 3000111.22996093 500392.65594365"});
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100 0\r\n150 97 2500\r\n300 100 5000\r\n400 100 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99\r\n420 99\r\n");
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", L"VORL90&K1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                                 L"1 3 -2 0 0 0 0 0\r\nK400\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                                 L"Right\r\n1 3 -2 0 0 0 0 0\r\n");
        HDM::CHdrDataArray results;
        for (double stake : {0.0, 400.0}) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
            unit.m_outline.Add(HDM::CDist_High(3.125, 1.25));
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = stake;
            result.m_leftUnits.Add(unit);
            result.m_rightUnits.Add(unit);
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K1.hdr", results));
        // A superelevation over the curve: its stretch is the rows' remark.
        suitetest::WriteText(L"T:\\Prj\\K1.cg", L"VORL40&超高\r\nJD1 0\r\n146.41 -2 = -2\r\n251.13 -2 = -2\r\n");
    }

    // (ljsjb): the dialog on the road's own files, the output chosen, OK;
    // the sheets from a corner away from the road.
    void Run(Output output) {
        const int radio = output == kScreen ? CLjsjbDlg::IDC_SCREEN
                          : output == kWord ? CLjsjbDlg::IDC_WORD
                                            : CLjsjbDlg::IDC_EXCEL;
        const std::wstring dialog = step::Lines({step::Check(radio), L"ok"});
        Script(output == kScreen ? step::Lines({dialog, L"500000,3001000"}) : dialog);
        EXPECT_EQ(Eval(L"(ljsjb)"), L"nil");
    }

    // The drawing saved as DXF and read back by ezdxf: the first sheet's
    // stakes and strip texts, each by the data row it stands in, found from
    // the sheet template's insertion point and scale.
    LjsjbDrawn ReadDrawing() {
        LjsjbDrawn drawn;
        const std::string python = platform::test::EzdxfPython();
        if (python.empty()) {
            ADD_FAILURE() << "python3-ezdxf";
            return drawn;
        }
        EXPECT_EQ(Db()->dxfOut(L"T:\\Prj\\ljsjb.dxf"), Acad::eOk);
        const std::filesystem::path script = suitetest::Native(L"T:\\Prj") / "ljsjb_texts.py";
        std::ofstream(script) << "import sys, ezdxf\n"
                                 "sys.stdout.reconfigure(encoding='utf-8')\n"
                                 "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                                 "    if e.dxftype() == 'TEXT':\n"
                                 "        p = e.dxf.insert\n"
                                 "        if (e.dxf.halign or e.dxf.valign) and e.dxf.hasattr('align_point'):\n"
                                 "            p = e.dxf.align_point\n"
                                 "        print('T\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], e.plain_text()))\n"
                                 "    elif e.dxftype() == 'INSERT' and e.dxf.name.startswith('bl_ljsjb'):\n"
                                 "        print('I\\t%.6f\\t%.6f\\t%.9f' % (e.dxf.insert[0], e.dxf.insert[1], "
                                 "e.dxf.xscale))\n";
        std::string out;
        EXPECT_EQ(platform::test::RunPython(python, script, suitetest::Native(L"T:\\Prj\\ljsjb.dxf").string(), out), 0)
            << out;
        struct Text {
            double x, y;
            std::wstring text;
        };
        std::vector<Text> texts;
        double px = 0, py = 0, s = 0;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> f;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                f.push_back(line.substr(start, tab - start));
            f.push_back(line.substr(start));
            if (f[0] == "T" && f.size() == 4)
                texts.push_back({std::stod(f[1]), std::stod(f[2]), platform::Utf8ToWide(f[3])});
            else if (f[0] == "I" && f.size() == 4 && s == 0) {
                px = std::stod(f[1]);
                py = std::stod(f[2]);
                s = std::stod(f[3]);
            }
        }
        EXPECT_GT(s, 0) << "the sheet's template";
        if (s <= 0) return drawn;
        // The data origin: the left end of the first data row's top edge.
        const double qx = px - 369.0 / 2 * s, qy = py + ((kLjsjbSheetRows * kLjsjbRow + 40) / 2 - 40) * s;
        const double row = kLjsjbRow * s, slack = 0.05 * row;
        const auto rowOf = [&](double y) { return static_cast<int>(std::floor((qy - y) / row)); };
        for (const Text& t : texts) {
            const double x = (t.x - qx) / s;
            if (x < 0 || x >= kLjsjbStripEdges[4] || t.y > qy || t.y < qy - kLjsjbSheetRows * row) continue;
            if (x < kLjsjbStripEdges[0]) {
                const int r = rowOf(t.y);
                if (r < 0) continue;
                if (drawn.stakes.size() <= static_cast<std::size_t>(r)) drawn.stakes.resize(static_cast<std::size_t>(r) + 1);
                drawn.stakes[static_cast<std::size_t>(r)] = t.text;
                continue;
            }
            int strip = 0;
            while (x >= kLjsjbStripEdges[strip + 1]) ++strip;
            drawn.strips.push_back({strip, rowOf(t.y + slack), rowOf(t.y - slack), t.text});
        }
        return drawn;
    }
};

// The road's strips worked out from its design, over the rows: each grade
// with its length, its point's stake and elevation from the row after the
// point before it (the first row) to its own; each vertical curve's R, E and
// T (lengths) over its rows in its convex or concave column.
const std::vector<LjsjbStripText>& LjsjbDesigned() {
    static const std::vector<LjsjbStripText> designed = {{1, 0, 4, L"-2\n150\nK0+150\n97"},
                                                         {1, 5, 9, L"2\n150\nK0+300\n100"},
                                                         {1, 10, 11, L"0\n100\nK0+400\n100"},
                                                         {3, 2, 6, L"R=2500 E=0.5 T=50"},
                                                         {2, 7, 10, L"R=5000 E=0.25 T=50"}};
    return designed;
}

// Drawn, then written to a workbook and to a document: the strips in both
// as the drawn table shows them, each drawn text in its strip's cell within
// its rows and each cell's lines drawn there, the designed cells over their
// rows; no value of the workbook wider than its column, and LibreOffice
// prints its remarks on the page of its stakes and no value as "###".
TEST_F(LjsjbRunTest, BothDocumentsCarryTheDrawnStripsEveryValueVisible) {
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    const std::string docx = platform::test::PythonWithModule("docx");
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");

    Run(kScreen);
    const LjsjbDrawn drawn = ReadDrawing();
    ASSERT_EQ(drawn.stakes.size(), 12u);
    EXPECT_EQ(drawn.stakes[0], L"K0+000");
    EXPECT_EQ(drawn.stakes[11], L"K0+400");
    // The drawing shows the designed strips, each text within its rows.
    for (const LjsjbStripText& d : LjsjbDesigned())
        for (const std::wstring& line : LjsjbLines(d.text)) {
            const bool shown = std::any_of(drawn.strips.begin(), drawn.strips.end(), [&](const LjsjbStripText& t) {
                return t.strip == d.strip && t.text == line && t.lastRow >= d.row && t.row <= d.lastRow;
            });
            EXPECT_TRUE(shown) << "drawn: " << platform::WideToUtf8(line);
        }
    EXPECT_GE(std::count_if(drawn.strips.begin(), drawn.strips.end(), [](const LjsjbStripText& t) { return t.strip == 0; }),
              2)
        << "the plan curve's texts drawn";

    // The workbook, from row 8: the stake in column 1, the plan curves over
    // columns 2 and 3, the grades in 4, the vertical curves in 5 and 6.
    Run(kExcel);
    const std::wstring workbook = L"T:\\Prj\\路基设计表.xlsx";
    ASSERT_TRUE(suitetest::NativeExists(workbook));
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, workbook);
    const long stripColumn[] = {2, 4, 5, 6};
    for (std::size_t r = 0; r < drawn.stakes.size(); ++r)
        EXPECT_EQ(sheet.At(8 + static_cast<long>(r), 1), drawn.stakes[r]) << "row " << r;
    const auto cellOf = [&](int strip, int row) { return sheet.MergeOf(8 + row, stripColumn[strip]); };
    for (const LjsjbStripText& t : drawn.strips) {
        bool found = false;
        for (int row = t.row; row <= t.lastRow; ++row) {
            const suitetest::XlsxSheet::Range cell = cellOf(t.strip, row);
            found = found || LjsjbHasLine(sheet.At(cell.row1, cell.col1), t.text);
        }
        EXPECT_TRUE(found) << "workbook: drawn " << platform::WideToUtf8(t.text) << " on row " << t.row;
    }
    // Nothing the drawing does not show.
    for (int strip = 0; strip < 4; ++strip)
        for (int row = 0; row < 12; ++row) {
            const suitetest::XlsxSheet::Range cell = cellOf(strip, row);
            if (cell.row1 != 8 + row) continue;
            for (const std::wstring& line : LjsjbLines(sheet.At(cell.row1, cell.col1))) {
                if (line.empty()) continue;
                const bool drawnThere = std::any_of(drawn.strips.begin(), drawn.strips.end(), [&](const LjsjbStripText& t) {
                    return t.strip == strip && t.text == line && t.lastRow >= cell.row1 - 8 && t.row <= cell.row2 - 8;
                });
                EXPECT_TRUE(drawnThere) << "workbook: " << platform::WideToUtf8(line) << " on row " << row;
            }
        }
    for (const LjsjbStripText& d : LjsjbDesigned()) {
        const suitetest::XlsxSheet::Range cell = cellOf(d.strip, d.row);
        EXPECT_EQ(cell.row1, 8 + d.row) << platform::WideToUtf8(d.text);
        EXPECT_EQ(cell.row2, 8 + d.lastRow) << platform::WideToUtf8(d.text);
        EXPECT_EQ(sheet.At(cell.row1, cell.col1), d.text);
    }
    EXPECT_EQ(sheet.At(8, 34), L"6.125") << "the right toe distance";
    EXPECT_NE(sheet.At(8, 35).find(L"超高段:K0+146.410~K0+251.130"), std::wstring::npos) << "the page's remarks";
    // Every value visible: no column narrower than a text it holds; printed
    // one page wide, the remarks on the page of the stakes and no "###".
    suitetest::ExpectXlsxColumnsHoldTheirTexts(openpyxl, workbook);
    EXPECT_TRUE(sheet.fitToPageWidth);
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(workbook, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printed.text.find(L"###"), std::wstring::npos) << platform::WideToUtf8(printed.text);
    bool stakesPrinted = false;
    for (const std::wstring& page : printed.Pages()) {
        if (page.find(L"K0+000") == std::wstring::npos) continue;
        stakesPrinted = true;
        EXPECT_NE(page.find(L"备注"), std::wstring::npos) << "the remarks beside the stakes";
        EXPECT_NE(page.find(L"超高段:K0+146.410~K0+251.130"), std::wstring::npos) << "the remark whole";
        EXPECT_NE(page.find(L"6.125"), std::wstring::npos) << "the toe distances beside the stakes";
    }
    EXPECT_TRUE(stakesPrinted) << platform::WideToUtf8(printed.text);

    // The document: a table a page, each column under its own heading, a
    // stake's row its stake, the strips beside it and its design values as
    // the workbook's row has them (the toe distances last), each text in
    // its strip's column within its rows, nothing the drawing does not
    // show; printed a page a table page.
    Run(kWord);
    const std::wstring document = L"T:\\Prj\\路基设计表.docx";
    ASSERT_TRUE(suitetest::NativeExists(document));
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(docx, document);
    ASSERT_EQ(tables.size(), 1u) << "one page, one table";
    const std::vector<std::wstring> headings = suitetest::DocxColumnHeadings(tables[0], 2);
    ASSERT_EQ(headings.size(), 34u);
    EXPECT_EQ(std::vector<std::wstring>(headings.begin(), headings.begin() + 5),
              (std::vector<std::wstring>{L"桩号", L"平曲线", L"纵坡(%)及坡长(米)", L"竖曲线 凸", L"竖曲线 凹"}));
    EXPECT_EQ(headings[31], L"坡脚坡口至中桩距离(m) 左");
    EXPECT_EQ(headings[33], L"备注");
    for (const std::wstring& heading : headings)
        EXPECT_EQ(std::count(headings.begin(), headings.end(), heading), 1) << platform::WideToUtf8(heading);
    const std::vector<std::vector<std::wstring>> below(tables[0].begin() + 2, tables[0].end());
    const std::vector<std::vector<std::wstring>>* stakes = &below;
    ASSERT_GE(stakes->size(), drawn.stakes.size());
    for (std::size_t r = 0; r < drawn.stakes.size(); ++r) {
        ASSERT_EQ((*stakes)[r].size(), 34u) << "row " << r;
        EXPECT_EQ((*stakes)[r][0], drawn.stakes[r]) << "row " << r;
        for (long col = 7; col <= 34; ++col) {
            const std::wstring& text = (*stakes)[r][static_cast<std::size_t>(col - 2)];
            const std::wstring written = sheet.At(8 + static_cast<long>(r), col);
            wchar_t* end = nullptr;
            const double number = std::wcstod(text.c_str(), &end);
            if (!text.empty() && *end == 0 && !written.empty())
                EXPECT_DOUBLE_EQ(number, std::wcstod(written.c_str(), nullptr)) << "row " << r << " column " << col;
            else
                EXPECT_EQ(text, written) << "row " << r << " column " << col;
        }
    }
    suitetest::PrintedFile printedDocument;
    if (!suitetest::PrintWithLibreOffice(document, printedDocument))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printedDocument.pages, 1) << "the page's values beside its stakes";
    const auto documented = [&](int strip, const std::wstring& line, int from, int to) {
        for (int row = std::max(from, 0); row <= to && row < 12; ++row)
            if (LjsjbHasLine((*stakes)[static_cast<std::size_t>(row)][1 + static_cast<std::size_t>(strip)], line))
                return true;
        return false;
    };
    // A plan curve text on its row; a grade or a vertical curve, one text
    // over its rows, in the middle one.
    for (const LjsjbStripText& t : drawn.strips)
        if (t.strip == 0)
            EXPECT_TRUE(documented(0, t.text, t.row, t.lastRow)) << "document: " << platform::WideToUtf8(t.text);
    for (const LjsjbStripText& d : LjsjbDesigned())
        for (const std::wstring& line : LjsjbLines(d.text))
            EXPECT_TRUE(documented(d.strip, line, d.row, d.lastRow)) << "document: " << platform::WideToUtf8(line);
    for (int row = 0; row < 12; ++row)
        for (int strip = 0; strip < 4; ++strip)
            for (const std::wstring& line :
                 LjsjbLines((*stakes)[static_cast<std::size_t>(row)][1 + static_cast<std::size_t>(strip)])) {
                if (line.empty()) continue;
                const bool drawnThere = std::any_of(drawn.strips.begin(), drawn.strips.end(), [&](const LjsjbStripText& t) {
                    return t.strip == strip && t.text == line;
                });
                EXPECT_TRUE(drawnThere) << "document: " << platform::WideToUtf8(line) << " on row " << row;
            }
}

// The road's ditches (roadtest/ditchresults.h), the trapezoidal one at 0,
// the rectangular one at 400; and the ground 99.8, so that at both stakes
// the design line (100) stands 0.2 above it and the subgrade's top, 0.46
// under the design line, 0.26 below it.
void WriteLjsjbDitches() {
    ASSERT_TRUE(roadtest::WriteDitchedSlopeResults(L"T:\\Prj\\K1.hdr", 0, 400));
    suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99.8\r\n420 99.8\r\n");
}

// The drawn table's first sheet by its template's headings (ezdxf on the
// saved drawing): the text of each data row under each heading.
std::map<std::wstring, std::vector<std::wstring>> LjsjbCellsByHeading(AcDbDatabase* db) {
    std::map<std::wstring, std::vector<std::wstring>> cells;
    const std::string python = platform::test::EzdxfPython();
    EXPECT_EQ(db->dxfOut(L"T:\\Prj\\ljsjb_cells.dxf"), Acad::eOk);
    const std::filesystem::path script = suitetest::Native(L"T:\\Prj") / "ljsjb_cells.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "sys.stdout.reconfigure(encoding='utf-8')\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "def at(e):\n"
                             "    if (e.dxf.halign or e.dxf.valign) and e.dxf.hasattr('align_point'):\n"
                             "        return e.dxf.align_point\n"
                             "    return e.dxf.insert\n"
                             "block = None\n"
                             "for e in doc.modelspace():\n"
                             "    if e.dxftype() == 'TEXT':\n"
                             "        p = at(e)\n"
                             "        print('T\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], e.plain_text()))\n"
                             "    elif e.dxftype() == 'INSERT' and e.dxf.name.startswith('bl_ljsjb') and not block:\n"
                             "        block = e.dxf.name\n"
                             "        print('I\\t%.6f\\t%.6f\\t%.9f' % (e.dxf.insert[0], e.dxf.insert[1], e.dxf.xscale))\n"
                             "for e in doc.blocks.get(block) if block else []:\n"
                             "    if e.dxftype() == 'TEXT':\n"
                             "        p = at(e)\n"
                             "        print('B\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], e.plain_text()))\n";
    std::string out;
    EXPECT_EQ(platform::test::RunPython(python, script, suitetest::Native(L"T:\\Prj\\ljsjb_cells.dxf").string(), out), 0)
        << out;
    struct Text {
        double x, y;
        std::wstring text;
    };
    std::vector<Text> texts, headings;
    double px = 0, py = 0, s = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            f.push_back(line.substr(start, tab - start));
        f.push_back(line.substr(start));
        if (f.size() != 4) continue;
        if (f[0] == "I") {
            px = std::stod(f[1]);
            py = std::stod(f[2]);
            s = std::stod(f[3]);
        } else {
            (f[0] == "T" ? texts : headings).push_back({std::stod(f[1]), std::stod(f[2]), platform::Utf8ToWide(f[3])});
        }
    }
    EXPECT_GT(s, 0) << "the sheet's template";
    if (s <= 0) return cells;
    // The 34 columns from the table's left edge; the data rows below the
    // heading band of 40.
    constexpr double widths[] = {20, 16, 15, 8, 8, 12, 12, 8, 8, 12, 10, 10, 10, 10, 12, 12, 12,
                                 10, 10, 10, 10, 8, 8, 8, 8, 8, 8, 10, 10, 10, 10, 8, 8, 30};
    const double top = (kLjsjbSheetRows * kLjsjbRow + 40) / 2;
    double left = -369.0 / 2;
    for (double w : widths) {
        std::wstring heading;
        for (const Text& h : headings)
            if (h.x > left && h.x < left + w && h.y > top - 40) heading = h.text;
        std::vector<std::wstring>& column = cells[heading];
        for (const Text& t : texts) {
            const double x = (t.x - px) / s, y = (t.y - py) / s;
            if (x <= left || x >= left + w || y >= top - 40) continue;
            const int row = static_cast<int>(std::floor((top - 40 - y) / kLjsjbRow));
            if (row < 0 || row >= kLjsjbSheetRows) continue;
            if (column.size() <= static_cast<std::size_t>(row)) column.resize(static_cast<std::size_t>(row) + 1);
            column[static_cast<std::size_t>(row)] = t.text;
        }
        left += w;
    }
    return cells;
}

// The number a cell shows, 0 for an empty one.
double LjsjbNumber(const std::wstring& text) {
    return text.empty() ? 0.0 : std::wcstod(text.c_str(), nullptr);
}

// Drawn and in the workbook, each ditch cell holds what its heading names:
// 底宽 the bottom width, 沟深 the depth (the inner wall's height), 内坡 the
// inner wall's 1:n (a rectangular ditch's ∞); 坡度(%) stays empty, a ditch
// having no grade in percent. 填挖高度 is the design line over the ground
// at the centre line, on every row the difference of the row's own design
// and ground cells; 施工时中桩 the subgrade top's, 0.46 under the design
// line: at 0 and 400 fill 0.2 but construction cut 0.26.
TEST_F(LjsjbRunTest, TheDitchAndHeightCellsHoldWhatTheirHeadingsName) {
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    ASSERT_NO_FATAL_FAILURE(WriteLjsjbDitches());
    struct Ditch {
        std::size_t row;
        roadtest::DitchCells cells;
    };
    const Ditch ditches[] = {{0, roadtest::kTrapDitchCells}, {11, roadtest::kRectDitchCells}};

    Run(kScreen);
    std::map<std::wstring, std::vector<std::wstring>> drawn = LjsjbCellsByHeading(Db());
    const auto cell = [&drawn](const wchar_t* heading, std::size_t row) {
        const std::vector<std::wstring>& column = drawn[heading];
        return row < column.size() ? column[row] : std::wstring();
    };
    ASSERT_EQ(cell(L"桩号", 0), L"K0+000");
    ASSERT_EQ(cell(L"桩号", 11), L"K0+400");
    for (const Ditch& d : ditches) {
        SCOPED_TRACE(d.row);
        EXPECT_EQ(cell(L"形状", d.row), d.cells.shape);
        EXPECT_NEAR(LjsjbNumber(cell(L"底宽", d.row)), d.cells.bottom, road::kSamePoint);
        EXPECT_NEAR(LjsjbNumber(cell(L"沟深", d.row)), d.cells.depth, road::kSamePoint);
        EXPECT_EQ(cell(L"内坡", d.row), d.cells.innerWall);
        EXPECT_EQ(cell(L"左沟", d.row), L"");
        EXPECT_EQ(cell(L"右沟", d.row), L"");
        EXPECT_NEAR(LjsjbNumber(cell(L"填高", d.row)), 0.2, road::kSamePoint);
        EXPECT_EQ(cell(L"挖深", d.row), L"");
        EXPECT_EQ(cell(L"施工填", d.row), L"");
        EXPECT_NEAR(LjsjbNumber(cell(L"施工挖", d.row)), 0.26, road::kSamePoint);
    }
    for (std::size_t row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        const double surface = LjsjbNumber(cell(L"设计高程", row)) - LjsjbNumber(cell(L"地面高程", row));
        const double top = surface - 0.46 + LjsjbNumber(cell(L"中高差", row));
        EXPECT_NEAR(LjsjbNumber(cell(L"填高", row)) - LjsjbNumber(cell(L"挖深", row)), surface, road::kSamePoint);
        EXPECT_NEAR(LjsjbNumber(cell(L"施工填", row)) - LjsjbNumber(cell(L"施工挖", row)), top, road::kSamePoint);
    }

    // The workbook, from row 8, each column found by its heading.
    Run(kExcel);
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, L"T:\\Prj\\路基设计表.xlsx");
    const long shape = sheet.HeadingRange(L"形状").col1, bottom = sheet.HeadingRange(L"底宽(米)").col1,
               depth = sheet.HeadingRange(L"沟深(米)").col1, inner = sheet.HeadingRange(L"内坡").col1;
    const suitetest::XlsxSheet::Range grade = sheet.HeadingRange(L"坡度(%)"),
                                      height = sheet.HeadingRange(L"填挖高度(米)"),
                                      construction = sheet.HeadingRange(L"施工时中桩(米)");
    for (long col : {shape, bottom, depth, inner, grade.col1, height.col1, construction.col1}) ASSERT_GT(col, 0);
    for (const Ditch& d : ditches) {
        const long row = 8 + static_cast<long>(d.row);
        SCOPED_TRACE(row);
        EXPECT_EQ(sheet.At(row, shape), d.cells.shape);
        EXPECT_NEAR(LjsjbNumber(sheet.At(row, bottom)), d.cells.bottom, road::kSamePoint);
        EXPECT_NEAR(LjsjbNumber(sheet.At(row, depth)), d.cells.depth, road::kSamePoint);
        EXPECT_EQ(sheet.At(row, inner), d.cells.innerWall);
        for (long col = grade.col1; col <= grade.col2; ++col) EXPECT_EQ(sheet.At(row, col), L"") << col;
        EXPECT_NEAR(LjsjbNumber(sheet.At(row, height.col1)), 0.2, road::kSamePoint);
        EXPECT_EQ(sheet.At(row, height.col2), L"");
        EXPECT_EQ(sheet.At(row, construction.col1), L"");
        EXPECT_NEAR(LjsjbNumber(sheet.At(row, construction.col2)), 0.26, road::kSamePoint);
    }
}

} // namespace
