// The widening and vertical curve tables through their shared dialog: the
// road's file offered by kind, the labels, the output settings group, the
// settings the two commands share, the refusal of a missing file, the
// table drawn into model space with one identifier a run, taken back by one
// undo, and the vertical curve table's workbook and document against the
// drawn table.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/widentabledlg.h"

#include "schedules/pages/tablepage.h"

#include "testkit/dialogsteps.h"
#include "testkit/textforms.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;


constexpr const wchar_t* kWidenLines =
    L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n";
constexpr const wchar_t* kGradeLines = L"1000 100 0\r\n1200 100 0\r\n1400 102 0\r\n";

class WidenTableDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.jk", kWidenLines);
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", kGradeLines);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The identifiers of the drawing's pages.
    std::set<std::wstring> PageIds() {
        std::set<std::wstring> ids;
        for (const PageSeen& page : Pages())
            ids.insert(page.id);
        return ids;
    }
    struct Enabling {
        bool check = false, list = false, style = false;
    };
    Enabling m_last;
    DialogDriver<CWidenTableDlg> m_driver;
};

TEST_F(WidenTableDlgTest, EachKindOffersTheMainRoadsFileUnderItsOwnCaptionAndLabel) {
    const struct {
        const wchar_t* command;
        const wchar_t* caption;
        const wchar_t* label;
        const wchar_t* path;
    } cases[] = {
        {L"CreateWidenTable", L"路面加宽表", L"加宽文件", L"T:\\Prj\\K1.jk"},
        {L"CreateVCurveTable", L"竖曲线表", L"竖曲线文件", L"T:\\Prj\\K1.bgs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.command));
        bool seen = false;
        m_driver.onStep = [&](CWidenTableDlg& dialog) {
            seen = true;
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE_LABEL), c.label);
            EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE), c.path);
            EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 3);
        };
        Script(L"cancel\n");
        Eval(std::wstring(L"(command \"") + c.command + L"\")");
        EXPECT_TRUE(seen);
    }
    EXPECT_TRUE(Pages().empty());
}

TEST_F(WidenTableDlgTest, AMainRoadWithoutTheFileOpensWithAnEmptyPath) {
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.jk"));
    bool seen = false;
    m_driver.onStep = [&](CWidenTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE), L"");
    };
    Script(L"cancel\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_TRUE(seen);
}

TEST_F(WidenTableDlgTest, TheOfficeFormatsDisableTheFrameControlsAndModelSpaceGivesThemBack) {
    const struct {
        const char* what;
        std::wstring steps;
        bool check, list, style;
    } cases[] = {
        {"opening: no frame", L"", true, false, true},
        {"frame ticked", step::Check(CWidenTableDlg::IDC_DRAW_BORDER), true, true, true},
        {"Word", step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_WORD)}),
         false, false, false},
        {"Excel", step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_EXCEL)}),
         false, false, false},
        {"Word then model space, frame ticked",
         step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_WORD),
                      step::Check(CWidenTableDlg::IDC_MODEL)}),
         true, true, true},
        {"Excel then single layout, frame not ticked",
         step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), step::Check(CWidenTableDlg::IDC_SINGLE_LAYOUT)}), true,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        m_driver.onStep = [&](CWidenTableDlg& dialog) {
            seen = true;
            // Before each step; the last one is the cancel.
            EXPECT_TRUE(Enabled(dialog, IDOK));
            m_last = {Enabled(dialog, CWidenTableDlg::IDC_DRAW_BORDER), Enabled(dialog, CWidenTableDlg::IDC_FRAME),
                      Enabled(dialog, CWidenTableDlg::IDC_STYLE)};
        };
        Script(c.steps.empty() ? L"cancel\n" : c.steps + L"\ncancel\n");
        Eval(L"(command \"CreateWidenTable\")");
        ASSERT_TRUE(seen);
        EXPECT_EQ(m_last.check, c.check);
        EXPECT_EQ(m_last.list, c.list);
        EXPECT_EQ(m_last.style, c.style);
    }
}

TEST_F(WidenTableDlgTest, TheSettingsOfOneKindComeBackInTheOther) {
    // Excel with an A1 frame for the widening table: nothing drawn.
    Script(step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Choose(CWidenTableDlg::IDC_FRAME, 1),
                        step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}) +
           L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_TRUE(Pages().empty());
    bool seen = false;
    m_driver.onStep = [&](CWidenTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.m_nDrawtype, 4);
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 1);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CWidenTableDlg::IDC_EXCEL), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CWidenTableDlg::IDC_DRAW_BORDER), BST_CHECKED);
        EXPECT_FALSE(Enabled(dialog, CWidenTableDlg::IDC_FRAME));
    };
    Script(L"cancel\n");
    Eval(L"(command \"CreateVCurveTable\")");
    EXPECT_TRUE(seen);
}

TEST_F(WidenTableDlgTest, AMissingFileKeepsTheDialogOpenWithTheMessage) {
    m_checkMessageBoxes = false;
    int steps = 0;
    m_driver.onStep = [&](CWidenTableDlg&) { ++steps; };
    Script(step::Lines({step::Set(CWidenTableDlg::IDC_FILE, L"T:\\Prj\\none.jk"), L"ok", L"ok", L"cancel"}) + L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_EQ(steps, 3) << "the dialog took the cancel after the message";
    EXPECT_TRUE(Pages().empty());
}

TEST_F(WidenTableDlgTest, ARunDrawsIntoModelSpaceUnderOneIdentifierThatOneUndoTakesBack) {
    SetEcho(1);
    int echoInDialog = -1;
    m_driver.onStep = [&](CWidenTableDlg&) { echoInDialog = Echo(); };
    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_EQ(echoInDialog, 0);
    EXPECT_EQ(Echo(), 1);
    ASSERT_FALSE(Pages().empty());
    const std::set<std::wstring> first = PageIds();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(*first.begin(), platform::GuidToString(GUID{}));
    for (const PageSeen& page : Pages()) {
        EXPECT_EQ(page.file, L".\\K1.jk");
        EXPECT_EQ(page.project, L"Prj");
        EXPECT_EQ(page.type, kWidenTable);
    }

    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TableEntities(), 0);

    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateWidenTable\")");
    const std::set<std::wstring> second = PageIds();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*second.begin(), *first.begin());
}

// A stretch between two grade points, by their stakes ("起点" and "终点"
// left off): its rising grade, falling grade, distance and straight length.
using GradeStretches = std::map<std::pair<std::wstring, std::wstring>, std::array<std::wstring, 4>>;

std::wstring BareStake(std::wstring stake) {
    for (const std::wstring end : {L"起点", L"终点"})
        if (stake.rfind(end, 0) == 0) stake = stake.substr(end.size());
    return stake;
}

// The drawn table's stretches: each between-point value by the two stakes
// above and below it, the columns by their headings.
GradeStretches DrawnGradeStretches(const DrawnTable& table) {
    GradeStretches stretches;
    std::vector<DrawnText> points;
    for (const DrawnText& t : table.ColumnTexts(table.ColumnOf(L"变坡点桩号")))
        if (t.text.find(L"K") != std::wstring::npos) points.push_back(t);
    const int columns[] = {table.ColumnOf(L"＋"), table.ColumnOf(L"－"), table.ColumnOf(L"变坡点间距（m）"),
                           table.ColumnOf(L"直线段长")};
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        std::array<std::wstring, 4>& values =
            stretches[{BareStake(points[j].text), BareStake(points[j + 1].text)}];
        for (int k = 0; k < 4; ++k)
            for (const DrawnText& t : table.ColumnTexts(columns[k]))
                if (t.y < points[j].y && t.y > points[j + 1].y) values[k] = t.text;
    }
    return stretches;
}

// The grade points of the grade file: -2.5 % over 140 m, 6.579 % over 190
// m and -2.041 % over 98.005 m, with vertical curves of R = 1200 at the two
// inner points. Each stretch's grade, its distance and its straight length
// (the distance less the tangents T = R × |grade change| / 2 at its ends),
// worked out here, stand between its points in the drawn table, in the
// workbook under their headings on the band between the two points' rows,
// and in the document's stretch table on the row naming the two stakes.
TEST_F(WidenTableDlgTest, EachGradeStandsBetweenItsOwnGradePointsUnderItsHeading) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"VCurve.docx");
    const double stake[] = {0, 140, 330, 428.005}, elevation[] = {100, 96.5, 109, 107},
                 radius[] = {0, 1200, 1200, 0};
    suitetest::WriteText(L"T:\\Prj\\K1.bgs",
                         L"0 100 0\r\n140 96.5 1200\r\n330 109 1200\r\n428.005 107 0\r\n");
    const std::wstring names[] = {L"K0+000", L"K0+140", L"K0+330", L"K0+428.005"};
    double grade[4] = {}, tangent[4] = {};
    for (int k = 1; k < 4; ++k)
        grade[k] = (elevation[k] - elevation[k - 1]) / (stake[k] - stake[k - 1]);
    for (int k = 1; k < 3; ++k)
        tangent[k] = radius[k] * std::fabs(grade[k + 1] - grade[k]) / 2;
    struct Expected {
        double rising, falling, distance, straight; // NaN: empty
    };
    std::map<std::pair<std::wstring, std::wstring>, Expected> expected;
    for (int k = 1; k < 4; ++k)
        expected[{names[k - 1], names[k]}] = {
            grade[k] > 0 ? 100 * grade[k] : std::nan(""), grade[k] > 0 ? std::nan("") : -100 * grade[k],
            stake[k] - stake[k - 1], stake[k] - stake[k - 1] - tangent[k - 1] - tangent[k]};
    const auto expect = [&](const GradeStretches& seen, const char* where) {
        ASSERT_EQ(seen.size(), expected.size()) << where;
        for (const auto& [points, values] : seen) {
            const auto e = expected.find(points);
            ASSERT_NE(e, expected.end()) << where << ": " << platform::WideToUtf8(points.first) << "~"
                                         << platform::WideToUtf8(points.second) << " is no stretch";
            const double wanted[] = {e->second.rising, e->second.falling, e->second.distance,
                                     e->second.straight};
            for (int k = 0; k < 4; ++k) {
                const std::string at = std::string(where) + " " + platform::WideToUtf8(points.first) + "~" +
                                       platform::WideToUtf8(points.second) + " column " + std::to_string(k);
                if (std::isnan(wanted[k]))
                    EXPECT_EQ(values[k], L"") << at;
                else
                    EXPECT_NEAR(NumberIn(values[k]).value_or(std::nan("")), wanted[k], 0.0005 + 1e-9) << at;
            }
        }
    };

    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateVCurveTable\")");
    const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\vcurve.dxf");
    ASSERT_EQ(drawing.tables.size(), 1u);
    expect(DrawnGradeStretches(drawing.tables[0]), "drawn");

    // The workbook: the points on their bands of two rows, each stretch's
    // values on the band between.
    Script(step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}) + L"\n");
    Eval(L"(command \"CreateVCurveTable\")");
    const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\竖曲线表.xlsx");
    const long columns[] = {10, 11, 12, 13};
    EXPECT_EQ(sheet.At(4, 10), L"＋");
    EXPECT_EQ(sheet.At(4, 11), L"－");
    EXPECT_EQ(sheet.At(3, 12), L"交点间距\n（m）");
    EXPECT_EQ(sheet.At(3, 13), L"直线段长\n（m）");
    std::vector<std::pair<long, std::wstring>> rows;
    for (long row = 5; row < 80; ++row)
        if (sheet.At(row, 2).find(L"K") != std::wstring::npos)
            rows.emplace_back(row, BareStake(sheet.At(row, 2)));
    GradeStretches written;
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        std::array<std::wstring, 4>& values = written[{rows[j].second, rows[j + 1].second}];
        for (int k = 0; k < 4; ++k)
            for (long row = rows[j].first; row <= rows[j + 1].first; ++row) {
                const SheetSeen::Range cell = sheet.MergeOf(row, columns[k]);
                // A value between the points: its cell below the first and
                // above the second point's band.
                if (!sheet.At(row, columns[k]).empty() && cell.row1 > rows[j].first &&
                    cell.row2 <= rows[j + 1].first)
                    values[k] = sheet.At(row, columns[k]);
            }
    }
    for (long row = 1; row < 80; ++row)
        for (const long col : columns) {
            if (row <= 4 || sheet.At(row, col).empty()) continue;
            const SheetSeen::Range cell = sheet.MergeOf(row, col);
            bool between = false;
            for (std::size_t j = 0; j + 1 < rows.size(); ++j)
                between = between || (cell.row1 > rows[j].first && cell.row2 <= rows[j + 1].first);
            EXPECT_TRUE(between) << "the value at row " << row << " column " << col
                                 << " stands by no stretch";
        }
    expect(written, "workbook");

    // The document: the stretch table under its headings, a row a stretch.
    Script(step::Lines({step::Check(CWidenTableDlg::IDC_WORD), L"ok"}) + L"\n");
    Eval(L"(command \"CreateVCurveTable\")");
    const std::vector<DocTable> tables = ReadDocument(L"T:\\Prj\\竖曲线表.docx");
    GradeStretches documented;
    bool headed = false;
    for (std::size_t t = 0; t + 1 < tables.size(); ++t) {
        if (tables[t].size() != 1 ||
            tables[t][0] != std::vector<std::wstring>{L"坡段（桩号）", L"纵坡（%）＋", L"纵坡（%）－",
                                                      L"交点间距（m）", L"直线段长（m）"})
            continue;
        headed = true;
        for (const std::vector<std::wstring>& row : tables[t + 1]) {
            if (row.size() != 5 || row[0].empty()) continue;
            const std::size_t tilde = row[0].find(L'~');
            ASSERT_NE(tilde, std::wstring::npos) << platform::WideToUtf8(row[0]);
            documented[{row[0].substr(0, tilde), row[0].substr(tilde + 1)}] = {row[1], row[2], row[3],
                                                                               row[4]};
        }
    }
    EXPECT_TRUE(headed) << "the stretches stand under their headings";
    expect(documented, "document");
}

// The main job's road widened on its first curve (faults14/jk-*.jk), the
// curve line's radius given as `radius` and the 122.877 row's width as
// `width`, its line ends as `end`.
std::wstring MainJobWidening(const wchar_t* radius, const wchar_t* width, const std::wstring& end = L"\r\n",
                             bool tabs = false) {
    return suitetest::InTextForm(std::wstring(L"VORL40&road\r\nJD1 146.680 ") + radius +
                                     L" 1.000 20.000 20.000 20.000\r\n82.877 3.000 7.000 = 7.000 3.000\r\n"
                                     L"122.877 3.000 " + width +
                                     L" = 7.000 3.000\r\n170.483 3.000 8.000 = 7.000 3.000\r\n"
                                     L"210.483 3.000 7.000 = 7.000 3.000\r\n",
                                 end, tabs);
}

// The text of the last message box shown ("" when none).
std::wstring LastMessageBox() {
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// The texts of a row after its first text `first`, left to right.
std::vector<std::wstring> RowAfter(const std::vector<DrawnText>& texts, const std::wstring& first) {
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == first; });
    if (at == texts.end()) return {};
    std::vector<DrawnText> row;
    for (const DrawnText& t : texts)
        if (std::fabs(t.y - at->y) < 1e-6 && t.x > at->x) row.push_back(t);
    std::sort(row.begin(), row.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    std::vector<std::wstring> out;
    for (const DrawnText& t : row)
        out.push_back(t.text);
    return out;
}

// The widening table reads the road's widening file as the sections read
// it, one reading of one file: a file the sections refuse (a radius `abc`
// drawn as 0 with its area empty, `3e2` as 300, a row's width `abc`, a
// curve line short of its words) is named by file and line and draws and
// writes nothing; a good file of every line end gives the curve's row, its
// stake, its five values as the file has them, the total length and the
// widened area worked out here, read back by ezdxf from the drawing and by
// openpyxl from the workbook.
TEST_F(WidenTableDlgTest, TheTableReadsTheFileAsTheSectionsDoAndARefusedFileDrawsNothing) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    const struct {
        const char* name;
        std::wstring text;
        const wchar_t* named;
    } refused[] = {
        {"faults14/jk-curve-radius-abc.jk", MainJobWidening(L"abc", L"8.000"), L"第2行有错:  半径 abc 表示有问题"},
        {"a radius 3e2", MainJobWidening(L"3e2", L"8.000"), L"第2行有错:  半径 3e2 表示有问题"},
        {"faults14/jk-row-width-abc.jk", MainJobWidening(L"100.000", L"abc"), L"第4行有错:  宽度 abc 表示有问题"},
        {"faults14/jk-short-curve-line.jk", L"VORL40&K1\r\nJD2 500 300 0.5\r\n100 3.5 = 3.5\r\n",
         L"第2行有错:  交点数据不全"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        suitetest::WriteText(L"T:\\Prj\\K1.jk", c.text);
        for (const int output : {CWidenTableDlg::IDC_MODEL, CWidenTableDlg::IDC_EXCEL}) {
            suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\路面加宽表.xlsx"));
            suitetest::CommandLineText();
            Script(step::Lines({step::Check(output), L"ok", L"ok"}) + L"\n");
            Eval(L"(command \"CreateWidenTable\")");
            const std::wstring message = LastMessageBox();
            EXPECT_NE(message.find(std::wstring(L"加宽文件T:\\Prj\\K1.jk") + c.named), std::wstring::npos) << platform::WideToUtf8(message);
            EXPECT_NE(message.find(L"，该文件未读入。"), std::wstring::npos) << platform::WideToUtf8(message);
            EXPECT_NE(suitetest::CommandLineText().find(L"未读入, 不生成路面加宽表"), std::wstring::npos);
            EXPECT_TRUE(Pages().empty());
            EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\路面加宽表.xlsx"));
        }
    }

    // R 100, b 1, Lc 20, L1 = L2 = 20: a triangle over each transition and
    // the ring sector of width b along the circular curve.
    const double r = 100, b = 1, lc = 20, l1 = 20, l2 = 20;
    const double area = 0.5 * b * std::sqrt(l1 * l1 - b * b) + 0.5 * b * std::sqrt(l2 * l2 - b * b) +
                        0.5 * (lc / r) * (r * r - (r - b) * (r - b));
    const std::vector<double> values = {r, b, lc, l1, l2, lc + l1 + l2, area};
    const auto expectRow = [&](const std::vector<std::wstring>& row, const char* where) {
        ASSERT_GE(row.size(), values.size() + 1) << where;
        EXPECT_NE(row[0].find(L"146.68"), std::wstring::npos) << where << ": " << platform::WideToUtf8(row[0]);
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(NumberIn(row[k + 1]).value_or(std::nan("")), values[k], 0.0005 + 1e-9)
                << where << " value " << k << ": " << platform::WideToUtf8(row[k + 1]);
    };
    const struct {
        const char* name;
        std::wstring end;
        bool tabs;
    } forms[] = {{"CR LF", L"\r\n", false}, {"LF", L"\n", false}, {"a lone CR", L"\r", false}, {"tabs", L"\r\n", true}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        suitetest::WriteText(L"T:\\Prj\\K1.jk", MainJobWidening(L"100.000", L"8.000", f.end, f.tabs));
        Script(step::Lines({step::Check(CWidenTableDlg::IDC_MODEL), L"ok"}) + L"\n500000,3000000\n");
        Eval(L"(command \"CreateWidenTable\")");
        const DrawingSeen drawing = ReadDrawing(Db(), L"T:\\Prj\\widen.dxf");
        ASSERT_FALSE(drawing.tables.empty());
        expectRow(RowAfter(drawing.tables.back().texts, L"JD1"), "drawn");
        Eval(L"(command \"_.UNDO\" \"1\")");
    }
    // No final line end, into the workbook.
    std::wstring last = MainJobWidening(L"100.000", L"8.000");
    last.resize(last.size() - 2);
    suitetest::WriteText(L"T:\\Prj\\K1.jk", last);
    Script(step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}) + L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\路面加宽表.xlsx");
    std::vector<std::wstring> written;
    for (long row = 1; row < 40 && written.empty(); ++row)
        for (long col = 1; col < 20; ++col)
            if (sheet.At(row, col) == L"JD1") {
                for (long next = col + 1; next < col + 12; ++next)
                    if (!sheet.At(row, next).empty()) written.push_back(sheet.At(row, next));
                break;
            }
    expectRow(written, "workbook");
}

} // namespace
} // namespace scheduleuitest
