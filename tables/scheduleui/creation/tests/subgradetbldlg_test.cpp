// The subgrade design table dialog: the range of the road's standard
// cross-sections offered and checked on "绘制", the stakes handed over
// within the range widened by 0.01, the whole-road flag, the required and
// optional files, the road taken again by "选择道路"; the table's workbook
// and document with the profile strips as drawn and every value visible.
#include "officeread.h"
#include "scheduleuitest.h"

#include "scheduleui/creation/subgradetbldlg.h"

#include "schedules/kinds/subgradetable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/roadtol.h"
#include "roadstore/zddata.h"
#include "roadtest/ditchresults.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

class SubgradeTblDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        DrawRoad(L"K1", L"主路"); // stakes 0 to 500
        WriteSections(L"T:\\Prj\\K1.hdm", {0.0, 400.0});
        for (const wchar_t* file : {L"T:\\Prj\\K1.bgz", L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdr"})
            suitetest::WriteText(file, L"x\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // The dialog run on road K1 with the steps; what it handed over.
    INT_PTR Run(const std::wstring& steps) {
        Script(steps + L"\n");
        CSubgradeTblDlg dialog;
        dialog.m_strStakeCode = L"K1";
        dialog.m_strRoadName = L"主路";
        const INT_PTR result = dialog.DoModal();
        m_first = dialog.m_dFirstStake;
        m_last = dialog.m_dLastStake;
        m_whole = dialog.m_bWholeRoad;
        m_stakes.clear();
        CArray<double, double> stakes;
        dialog.GetStakeListInRange(stakes);
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            m_stakes.push_back(stakes[i]);
        return result;
    }
    bool Handed(double stake) const {
        return std::find(m_stakes.begin(), m_stakes.end(), stake) != m_stakes.end();
    }
    // Whether a message box said the text after the first `from` lines of
    // the transcript.
    static bool Told(const std::wstring& text, std::size_t from) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos)
                return true;
        return false;
    }

    DialogDriver<CSubgradeTblDlg> m_driver;
    double m_first = 0.0, m_last = 0.0;
    int m_whole = -1;
    std::vector<double> m_stakes;
};

TEST_F(SubgradeTblDlgTest, TheSectionsRangeIsOfferedAndTheStakesWithinItWidenedByAHundredthAreHandedOver) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip; // null: accepted
    } cases[] = {
        {"the sections' range", L"0", L"400", nullptr},
        {"inside", L"100", L"300", nullptr},
        {"an end above the last section", L"0", L"500", L"结束桩号500大于最大桩号400"},
        {"an end not above the start", L"300", L"300", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int steps = 0;
        std::wstring tip;
        CString start, end;
        m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
            if (++steps == 1) {
                start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
                end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
                for (double stake : {99.98, 99.99, 300.01, 300.02})
                    dialog.m_stakeList.Add(stake);
                dialog.m_stakeList.ShowData();
            }
            if (steps == 4) tip = ShownTip();
        };
        const std::wstring set = step::Lines({step::Set(CSubgradeTblDlg::IDC_START, c.start),
                                              step::Set(CSubgradeTblDlg::IDC_END, c.end), L"ok"});
        const INT_PTR result = Run(c.tip == nullptr ? set : set + L"\ncancel");
        EXPECT_EQ(start, CString(L"0"));
        EXPECT_EQ(end, CString(L"400"));
        if (c.tip != nullptr) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_DOUBLE_EQ(m_first, std::wcstod(c.start, nullptr));
        EXPECT_DOUBLE_EQ(m_last, std::wcstod(c.end, nullptr));
        EXPECT_EQ(m_whole, 0) << "the road runs to 500";
        ASSERT_FALSE(m_stakes.empty());
        for (double stake : m_stakes) {
            EXPECT_GE(stake, m_first - 0.01);
            EXPECT_LE(stake, m_last + 0.01);
        }
        if (m_first > 0) {
            EXPECT_TRUE(Handed(99.99));
            EXPECT_TRUE(Handed(300.01));
            EXPECT_FALSE(Handed(99.98));
            EXPECT_FALSE(Handed(300.02));
        }
    }
}

TEST_F(SubgradeTblDlgTest, TheRoadPickedAgainGivesItsWholeRangeAndTheWholeRoadFlag) {
    CString start, end;
    int steps = 0;
    m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
        if (++steps == 2) {
            start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
            end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
        }
    };
    // Enter at the prompt: the project's main road.
    EXPECT_EQ(Run(step::Lines({step::Click(CSubgradeTblDlg::IDC_PICK_ROAD), L"", L"ok"})), IDOK);
    EXPECT_EQ(start, CString(L"0"));
    EXPECT_EQ(end, CString(L"500"));
    EXPECT_DOUBLE_EQ(m_last, 500.0);
    EXPECT_EQ(m_whole, 1);
}

TEST_F(SubgradeTblDlgTest, WithoutASectionFileBothReadingsSayItAndTheRangeStaysAtZero) {
    m_checkMessageBoxes = false;
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.hdm"));
    const std::size_t from = platform::Interaction::Instance().Transcript().size();
    CString start, end;
    m_driver.onStep = [&](CSubgradeTblDlg& dialog) {
        start = ControlText(dialog, CSubgradeTblDlg::IDC_START);
        end = ControlText(dialog, CSubgradeTblDlg::IDC_END);
    };
    // One box for the range, one for the stake list.
    EXPECT_EQ(Run(step::Lines({L"ok", L"ok", L"cancel"})), IDCANCEL);
    int boxes = 0;
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(L"[msgbox") != std::wstring::npos &&
            lines[i].find(L"打开标准断面文件错误!") != std::wstring::npos)
            ++boxes;
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(start, CString(L"0"));
    EXPECT_EQ(end, CString(L"0"));
}

TEST_F(SubgradeTblDlgTest, ARequiredFileLeftEmptyOrAFileNotThereIsRefusedAndAnOptionalOneLeftEmptyPasses) {
    m_checkMessageBoxes = false;
    const struct {
        const char* what;
        int edit;
        const wchar_t* path;
        const wchar_t* message; // null: accepted
    } cases[] = {
        {"no ground profile", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kGround), L"",
         L"没有指定纵断自然标高文件。"},
        {"no sections", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kSections), L"", L"没有指定横断面文件。"},
        {"a widening file not there", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kWiden), L"T:\\Prj\\none.jk",
         L"指定的加宽文件：\nT:\\Prj\\none.jk\n不存在，请检查。"},
        {"no superelevation file", CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kSuper), L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        int steps = 0;
        m_driver.onStep = [&](CSubgradeTblDlg&) { ++steps; };
        const std::wstring set = step::Lines({step::Set(c.edit, c.path), L"ok"});
        const INT_PTR result = Run(c.message == nullptr ? set : set + L"\nok\ncancel");
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(steps, 3) << "the dialog stayed open after the message";
        EXPECT_TRUE(Told(c.message, from));
    }
}


TEST_F(SubgradeTblDlgTest, TheStakesListedGainABridgesEndsAndLoseTheStakesInsideIt) {
    // A bridge of one 50 m span about 255: from 230 to 280.
    ZDM::CXMLReadDZGZ composite;
    composite.m_stakeCode = L"K1";
    composite.m_startStake = 0;
    composite.m_endStake = 500;
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_centerStake = 255;
    bridge.m_spanCounts.Add(1);
    bridge.m_spanLengths.Add(50);
    bridge.m_spanHeights.Add(8);
    composite.m_formations.Add(bridge);
    ASSERT_TRUE(composite.WriteFile(L"T:\\Prj\\K1.ZdData", nullptr));

    CArray<double, double> stakes;
    EXPECT_TRUE(scheduleui::GetSubgradeStkArr(L"K1", stakes));
    std::vector<double> listed(stakes.GetData(), stakes.GetData() + stakes.GetSize());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    for (double end : {0.0, 230.0, 280.0, 400.0, 500.0})
        EXPECT_NE(std::find(listed.begin(), listed.end(), end), listed.end()) << end;
    const double p = DL::GetDoublePrec(-1);
    for (double stake : listed)
        EXPECT_FALSE(stake > 230.0 + p && stake < 280.0 - p) << stake << " lies on the bridge";
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](double s) { return s > 0.0 && s < 230.0; }))
        << "the whole stakes off the bridge stay";
}


// The command on readable files: a level line at 100 over ground at 99, the
// sections at 0 and 400, a free slope at both.
class SubgradeTblCommandTest : public SubgradeTblDlgTest {
protected:
    void SetUp() override {
        SubgradeTblDlgTest::SetUp();
        WriteSubgradeProfileAndSlopes();
    }
    // The stakes of the road within the sections' range 0 to 400.
    static int StakesInSectionsRange() {
        CArray<double, double> stakes;
        scheduleui::GetSubgradeStkArr(L"K1", stakes);
        int count = 0;
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
            if (stakes[i] >= -0.01 && stakes[i] <= 400.01) ++count;
        return count;
    }
    // The first subgrade design page of model space, null without one.
    template <class Check> void WithFirstPage(const Check& check) {
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE))) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            const auto* page = dynamic_cast<const CSubgradeTblEnt*>(opened);
            if (page != nullptr) check(*page);
            opened->Close();
            if (page != nullptr) return;
        }
        ADD_FAILURE() << "no subgrade design page";
    }
};

TEST_F(SubgradeTblCommandTest, ARunDrawsTheHandedStakesWithTheDialogsFilesThatOneUndoTakesBack) {
    SetEcho(1);
    Script(step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeTbl\")");
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    ASSERT_FALSE(pages.empty());
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.id, pages[0].id);
        EXPECT_EQ(page.type, kSubgradeTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.project, L"Prj");
        EXPECT_EQ(page.rows, StakesInSectionsRange());
    }
    WithFirstPage([](const CSubgradeTblEnt& page) {
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kGroundFile), L".\\K1.bgz");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kDesignFile), L".\\K1.bgs");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kSlopeFile), L".\\K1.hdr");
        EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kSectionFile), L".\\K1.hdm");
        EXPECT_FALSE(page.CheckFileGet());
        EXPECT_EQ(page.SkipSupFile(), 1) << "the road has no superelevation file";
        EXPECT_FALSE(page.IsByPqxFile()) << "no intersection point file";
    });

    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TableEntities(), 0);

    Script(L"cancel\n");
    Eval(L"(command \"SubgradeTbl\")");
    EXPECT_EQ(Echo(), 1);
    EXPECT_TRUE(Pages().empty());
}

// A text of the drawn strips: its strip (0 the plan curves, 1 the grades, 2
// the convex and 3 the concave vertical curves), the data rows it may
// stand in (one, or the two either side of a row line it stands on).
struct StripText {
    int strip = 0;
    int row = 0, lastRow = 0;
    std::wstring text;
};

// The texts drawn over the strips of the table's first page, by the data
// row they stand in (the row of the first stake the first).
std::vector<StripText> DrawnStrips(const DrawingSeen& seen) {
    std::vector<StripText> strips;
    if (seen.tables.empty()) return strips;
    const DrawnTable& table = seen.tables[0];
    int first = -1;
    for (const DrawnText& t : table.ColumnTexts(0))
        if (t.text == L"K0+000") first = table.Row(t.y);
    EXPECT_GE(first, 0) << "the first stake's row";
    for (const DrawnText& t : seen.loose) {
        const int column = table.Column(t.x);
        if (column < 1 || column > 5) continue;
        StripText strip{column <= 2 ? 0 : column - 2, 0, 0, t.text};
        // A text on a row line may belong to either row.
        const double slack = 0.05 * (table.ys[first] - table.ys[first + 1]);
        strip.row = table.Row(t.y + slack) - first;
        strip.lastRow = table.Row(t.y - slack) - first;
        if (strip.row < 0 || strip.lastRow < 0) continue;
        strips.push_back(strip);
    }
    return strips;
}

// The road's profile over the rows every 50 m from 0 to 400: grade points
// at 0, 150 (a sag curve of R 2500 from 100 to 200), 300 (a crest curve of
// R 5000 from 250 to 350) and 400, at -2 %, 2 % and 0 %; the plan curve of
// the road's intersection points; slopes 3.125 m wide, so the toes stand
// 10.625 m off the centre. The workbook and the document carry the drawn
// strips: each plan curve text on its row; each grade, with its length, its
// point's stake and elevation, over the rows from the point before (from the
// first row) to its own point; each vertical curve's R, E and T over its
// rows, in its convex or concave column. No value of the workbook is wider
// than its column, and its remarks print on the page of the stakes.
TEST_F(SubgradeTblCommandTest, BothDocumentsCarryTheDrawnStripsEveryValueVisible) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    InstallShippedTemplate(L"lujishejib.docx");
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100 0\r\n150 97 2500\r\n300 100 5000\r\n400 100 0\r\n");
    suitetest::WriteText(L"T:\\Prj\\K1.tjd", kCurveTableRoad);
    ASSERT_NO_FATAL_FAILURE(WriteFreeSlopeResults(3.125, 1.25));
    const std::wstring files = step::Set(CSubgradeTblDlg::FileEdit(CSubgradeTblDlg::kJd), L"T:\\Prj\\K1.tjd");
    // The strips worked out from the design: the rows of stakes 0, 50, ...
    // 400 are 0 to 8.
    const std::vector<StripText> designed = {{1, 0, 3, L"-2\n150\nK0+150\n97"},
                                             {1, 4, 6, L"2\n150\nK0+300\n100"},
                                             {1, 7, 8, L"0\n100\nK0+400\n100"},
                                             {3, 2, 4, L"R=2500 E=0.5 T=50"},
                                             {2, 5, 7, L"R=5000 E=0.25 T=50"}};

    Script(step::Lines({step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER), files}) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeTbl\")");
    const std::vector<StripText> drawn = DrawnStrips(ReadDrawing(Db(), L"T:\\Prj\\subgrade.dxf"));
    // The drawing shows the designed strips: each text within its rows.
    for (const StripText& d : designed)
        for (const std::wstring& line : LinesOf(d.text)) {
            const bool shown = std::any_of(drawn.begin(), drawn.end(), [&](const StripText& t) {
                return t.strip == d.strip && t.text == line && t.lastRow >= d.row && t.row <= d.lastRow;
            });
            EXPECT_TRUE(shown) << "drawn: " << platform::WideToUtf8(line);
        }
    const int curveTexts = static_cast<int>(
        std::count_if(drawn.begin(), drawn.end(), [](const StripText& t) { return t.strip == 0; }));
    EXPECT_GE(curveTexts, 4) << "the plan curve's texts drawn";

    // The workbook: every drawn text in its strip's cell on its row; the
    // designed cells over their rows.
    Script(step::Lines({step::Check(CSubgradeTblDlg::IDC_EXCEL), files}) + L"\nok\n");
    Eval(L"(command \"SubgradeTbl\")");
    const std::wstring workbook = L"T:\\Prj\\路基设计表.xlsx";
    const SheetSeen sheet = ReadWorkbook(workbook);
    ASSERT_EQ(sheet.At(8, 1), L"K0+000");
    ASSERT_EQ(sheet.At(16, 1), L"K0+400");
    const long stripColumn[] = {2, 4, 5, 6};
    const auto cellOf = [&](int strip, int row) {
        const SheetSeen::Range cell = sheet.MergeOf(8 + row, stripColumn[strip]);
        return std::make_pair(cell, sheet.At(cell.row1, cell.col1));
    };
    for (const StripText& t : drawn) {
        bool found = false;
        for (int row = t.row; row <= t.lastRow; ++row) {
            const std::vector<std::wstring> lines = LinesOf(cellOf(t.strip, row).second);
            found = found || std::find(lines.begin(), lines.end(), t.text) != lines.end();
        }
        EXPECT_TRUE(found) << "workbook: drawn " << platform::WideToUtf8(t.text) << " on row " << t.row;
    }
    for (const StripText& d : designed) {
        const auto [cell, text] = cellOf(d.strip, d.row);
        EXPECT_EQ(cell.row1, 8 + d.row) << platform::WideToUtf8(d.text);
        EXPECT_EQ(cell.row2, 8 + d.lastRow) << platform::WideToUtf8(d.text);
        EXPECT_EQ(text, d.text);
    }
    // No value wider than its column: every line of every cell from the
    // first stake's row on within the width of its columns.
    for (const auto& [at, value] : sheet.cells) {
        if (at.first < 8 || at.second == 35) continue;
        const SheetSeen::Range cell = sheet.MergeOf(at.first, at.second);
        EXPECT_GE(sheet.WidthOf(cell), NeededWidth(value))
            << "row " << at.first << " column " << at.second << ": " << platform::WideToUtf8(value);
    }
    EXPECT_EQ(sheet.At(8, 34), L"10.625") << "the right toe distance";
    // Printed: the remarks on the page of the stakes, no value shown as ###.
    EXPECT_TRUE(sheet.fitToPageWidth);
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(workbook, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    const std::vector<std::wstring> pages = printed.Pages();
    ASSERT_FALSE(pages.empty());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].find(L"###"), std::wstring::npos) << "page " << p + 1;
        if (pages[p].find(L"K0+000") != std::wstring::npos)
            EXPECT_NE(pages[p].find(L"备注"), std::wstring::npos) << "the remarks beside the stakes";
    }
    EXPECT_NE(pages[0].find(L"K0+000"), std::wstring::npos);

    // The document: a table a page, each column under its own heading, a
    // stake's row its stake, the strips beside it (each text on a row
    // within its cell's rows) and its design values, as the workbook's row
    // has them; printed a page a table page.
    Script(step::Lines({step::Check(CSubgradeTblDlg::IDC_WORD), files}) + L"\nok\n");
    Eval(L"(command \"SubgradeTbl\")");
    const std::wstring document = L"T:\\Prj\\路基设计表.docx";
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(platform::test::PythonWithModule("docx"), document);
    ASSERT_EQ(tables.size(), 1u) << "one page, one table";
    const std::vector<std::wstring> headings = suitetest::DocxColumnHeadings(tables[0], 2);
    ASSERT_EQ(headings.size(), 34u);
    EXPECT_EQ(std::vector<std::wstring>(headings.begin(), headings.begin() + 5),
              (std::vector<std::wstring>{L"桩号", L"平曲线", L"纵坡(%)及坡长(米)", L"竖曲线 凸", L"竖曲线 凹"}));
    EXPECT_EQ(headings[33], L"备注");
    for (std::size_t c = 0; c < headings.size(); ++c) {
        EXPECT_FALSE(headings[c].empty()) << "column " << c;
        EXPECT_EQ(std::count(headings.begin(), headings.end(), headings[c]), 1) << platform::WideToUtf8(headings[c]);
    }
    EXPECT_EQ(headings[32], L"坡脚坡口至中桩距离(m) 右");
    const std::vector<std::vector<std::wstring>> rowsBelow(tables[0].begin() + 2, tables[0].end());
    const std::vector<std::vector<std::wstring>>* stakes = &rowsBelow;
    ASSERT_GE(stakes->size(), 9u);
    EXPECT_EQ((*stakes)[0][0], L"K0+000");
    // Each stake's values on its row, as the workbook's row of that stake.
    for (long row = 8; !sheet.At(row, 1).empty() && row - 8 < static_cast<long>(stakes->size()); ++row) {
        const std::vector<std::wstring>& cells = (*stakes)[static_cast<std::size_t>(row - 8)];
        ASSERT_EQ(cells.size(), 34u);
        EXPECT_EQ(cells[0], sheet.At(row, 1));
        for (long col = 7; col <= 34; ++col) {
            const std::wstring& text = cells[static_cast<std::size_t>(col - 2)];
            const std::optional<double> number = NumberIn(text), written = NumberIn(sheet.At(row, col));
            if (number && written)
                EXPECT_DOUBLE_EQ(*number, *written) << "row " << row << " column " << col;
            else
                EXPECT_EQ(text, sheet.At(row, col)) << "row " << row << " column " << col;
        }
    }
    suitetest::PrintedFile printedDocument;
    if (!suitetest::PrintWithLibreOffice(document, printedDocument))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printedDocument.pages, 1) << "the page's values beside its stakes";
    const auto documented = [&](int strip, const std::wstring& line, int from, int to) {
        for (int row = from; row <= to; ++row) {
            const std::vector<std::wstring> lines =
                LinesOf((*stakes)[static_cast<std::size_t>(row)][1 + static_cast<std::size_t>(strip)]);
            if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
        }
        return false;
    };
    for (const StripText& t : drawn)
        if (t.strip == 0)
            EXPECT_TRUE(documented(0, t.text, t.row, t.lastRow))
                << "document: " << platform::WideToUtf8(t.text);
    for (const StripText& d : designed)
        for (const std::wstring& line : LinesOf(d.text))
            EXPECT_TRUE(documented(d.strip, line, d.row, d.lastRow))
                << "document: " << platform::WideToUtf8(line);
}

// The texts of a stake's row of the drawn table (any of its pages) by
// column, and the columns of the headings: a heading's first line, drawn
// from the left of the column it stands over (a two-column group's from its
// first column).
struct DrawnRow {
    const DrawnTable* table = nullptr;
    std::map<int, std::wstring> cells;
    int ColumnOf(const std::wstring& headingLine) const { return table == nullptr ? -1 : table->ColumnOf(headingLine); }
    std::wstring At(int column) const {
        const auto at = cells.find(column);
        return at == cells.end() ? std::wstring() : at->second;
    }
};

DrawnRow DrawnRowOf(const DrawingSeen& seen, const std::wstring& stake) {
    DrawnRow row;
    for (const DrawnTable& table : seen.tables) {
        int found = -1;
        for (const DrawnText& t : table.ColumnTexts(0))
            if (t.text == stake) found = table.Row(t.y);
        if (found < 0) continue;
        row.table = &table;
        for (const DrawnText& t : table.texts)
            if (table.Row(t.y) == found) row.cells[table.Column(t.x)] = t.text;
        break;
    }
    EXPECT_NE(row.table, nullptr) << platform::WideToUtf8(stake);
    return row;
}

// The number a cell shows, 0 for an empty one.
double CellNumber(const std::wstring& text) {
    return NumberIn(text).value_or(0.0);
}

// The road's ditches (roadtest/ditchresults.h), the trapezoidal one at 0,
// the rectangular one at 400, over ground at 99.8 under the level design
// line at 100; 0.46 of pavement. Drawn and in the workbook each ditch cell
// holds what its heading names: 底宽 the bottom width, 沟深 the depth, 内坡
// the inner wall's 1:n (a rectangular ditch's ∞); 坡度(%) stays empty, a
// ditch having no grade in percent. 填挖高度 is the design line over the
// ground at the centre line (fill 0.2), 施工时中桩 the subgrade top's,
// 0.46 under the design line (cut 0.26), on every row of the road.
TEST_F(SubgradeTblCommandTest, TheDitchAndHeightCellsHoldWhatTheirHeadingsName) {
    const std::string missing = MissingReader();
    if (!missing.empty()) SUITE_ORACLE_MISSING(missing.c_str());
    ASSERT_TRUE(roadtest::WriteDitchedSlopeResults(L"T:\\Prj\\K1.hdr", 0, 400));
    suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99.8\r\n500 99.8\r\n");
    const std::wstring thickness = step::Set(CSubgradeTblDlg::IDC_THICKNESS, L"0.46");
    struct Ditch {
        const wchar_t* stake;
        roadtest::DitchCells cells;
    };
    const Ditch ditches[] = {{L"K0+000", roadtest::kTrapDitchCells}, {L"K0+400", roadtest::kRectDitchCells}};

    Script(step::Lines({step::Uncheck(CSubgradeTblDlg::IDC_DRAW_BORDER), thickness}) + L"\nok\n500000,3000000\n");
    Eval(L"(command \"SubgradeTbl\")");
    const DrawingSeen seen = ReadDrawing(Db(), L"T:\\Prj\\subgrade.dxf");
    for (const Ditch& d : ditches) {
        SCOPED_TRACE(platform::WideToUtf8(d.stake));
        const DrawnRow row = DrawnRowOf(seen, d.stake);
        if (row.table == nullptr) continue;
        EXPECT_EQ(row.At(row.ColumnOf(L"形")), d.cells.shape);
        EXPECT_NEAR(CellNumber(row.At(row.ColumnOf(L"底"))), d.cells.bottom, road::kSamePoint);
        EXPECT_NEAR(CellNumber(row.At(row.ColumnOf(L"沟"))), d.cells.depth, road::kSamePoint);
        EXPECT_EQ(row.At(row.ColumnOf(L"内")), d.cells.innerWall);
        const int grade = row.ColumnOf(L"坡度(%)");
        ASSERT_GE(grade, 0);
        EXPECT_EQ(row.At(grade), L"");
        EXPECT_EQ(row.At(grade + 1), L"");
    }
    // Every drawn row: the fill or cut against its design cell, the
    // construction height against its centre's cell.
    int rows = 0;
    for (const DrawnTable& table : seen.tables) {
        const int height = table.ColumnOf(L"填挖高度"), construction = table.ColumnOf(L"施工时中桩");
        const int design = table.ColumnOf(L"改正后"), centre = table.ColumnOf(L"中桩");
        ASSERT_GE(height, 0);
        ASSERT_GE(construction, 0);
        for (const DrawnText& stake : table.ColumnTexts(0)) {
            if (stake.text.rfind(L"K", 0) != 0) continue;
            const DrawnRow row = DrawnRowOf(seen, stake.text);
            SCOPED_TRACE(platform::WideToUtf8(stake.text));
            const double surface = CellNumber(row.At(design)) - 99.8;
            EXPECT_NEAR(surface, 0.2, road::kSamePoint);
            EXPECT_NEAR(CellNumber(row.At(height)) - CellNumber(row.At(height + 1)), surface, road::kSamePoint);
            EXPECT_NEAR(CellNumber(row.At(construction)) - CellNumber(row.At(construction + 1)),
                        surface - 0.46 + CellNumber(row.At(centre)), road::kSamePoint);
            EXPECT_EQ(row.At(construction), L"");
            ++rows;
        }
    }
    EXPECT_EQ(rows, StakesInSectionsRange());

    // The workbook, each column found by its heading.
    Script(step::Lines({step::Check(CSubgradeTblDlg::IDC_EXCEL), thickness}) + L"\nok\n");
    Eval(L"(command \"SubgradeTbl\")");
    const SheetSeen sheet = ReadWorkbook(L"T:\\Prj\\路基设计表.xlsx");
    const long shape = sheet.HeadingRange(L"形状").col1, bottom = sheet.HeadingRange(L"底宽(米)").col1,
               depth = sheet.HeadingRange(L"沟深(米)").col1, inner = sheet.HeadingRange(L"内坡").col1;
    const SheetSeen::Range grade = sheet.HeadingRange(L"坡度(%)"), height = sheet.HeadingRange(L"填挖高度(米)"),
                           construction = sheet.HeadingRange(L"施工时中桩(米)");
    for (long col : {shape, bottom, depth, inner, grade.col1, height.col1, construction.col1}) ASSERT_GT(col, 0);
    for (const Ditch& d : ditches) {
        SCOPED_TRACE(platform::WideToUtf8(d.stake));
        const std::vector<long> found = sheet.RowsWith(1, d.stake);
        ASSERT_EQ(found.size(), 1u);
        const long row = found[0];
        EXPECT_EQ(sheet.At(row, shape), d.cells.shape);
        EXPECT_NEAR(CellNumber(sheet.At(row, bottom)), d.cells.bottom, road::kSamePoint);
        EXPECT_NEAR(CellNumber(sheet.At(row, depth)), d.cells.depth, road::kSamePoint);
        EXPECT_EQ(sheet.At(row, inner), d.cells.innerWall);
        for (long col = grade.col1; col <= grade.col2; ++col) EXPECT_EQ(sheet.At(row, col), L"") << col;
        EXPECT_NEAR(CellNumber(sheet.At(row, height.col1)), 0.2, road::kSamePoint);
        EXPECT_EQ(sheet.At(row, height.col2), L"");
        EXPECT_EQ(sheet.At(row, construction.col1), L"");
        EXPECT_NEAR(CellNumber(sheet.At(row, construction.col2)), 0.26, road::kSamePoint);
    }
}

} // namespace
} // namespace scheduleuitest
