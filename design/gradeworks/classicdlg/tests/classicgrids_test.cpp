// The classic sketch's grids: the first line's stake text, the main lines
// and their elevation texts, the two densifications, and the main grid's
// switch taking the densifications with it.
#include "classictest.h"

#include "roadcore/frame/stakedimtext.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;
namespace step = suitetest::step;

// Opens the dialog on a ground file alone, draws its sketch at a scripted base point, works the
// grid check boxes and then reads the result back from the drawing's layers. SketchedWithoutDesign
// does the opening and drawing, so the grid steps must come after it. Positions are compared
// relative to the dialog's m_ptOrigin, and the grid's lines and texts are told from the rest of
// the sketch by their layer. Each case ends by destroying the dialog, after which the returned
// reference must not be used.
class ClassicGridTest : public SqxDlgTest {
protected:
    // The dialog without a design file, its sketch drawn at a survey point.
    CSqxDlg& SketchedWithoutDesign() {
        // The answer has to be queued before the click, because the click itself runs the drawing
        // command that asks for the base point.
        CSqxDlg& dialog = Open();
        platform::Interaction::Instance().Push(L"500000,3000000");
        Step(dialog, step::Click(CSqxDlg::IDC_DRAW_SKETCH));
        EXPECT_TRUE(dialog.m_bSketchDrawn);
        return dialog;
    }
    std::vector<AcDbObjectId> Lines(const wchar_t* layer) { return suitetest::EntitiesOf<AcDbLine>(Db(), layer); }
    // The texts of the main grid at x, with their heights and y.
    struct GridText {
        std::wstring text;
        double y;
        double height;
    };
    // Matches x within the point tolerance, since the position is computed from survey
    // coordinates. The texts come back in the order they are visited, so callers must not rely on
    // their order.
    std::vector<GridText> TextsAt(double x) {
        std::vector<GridText> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                if (std::fabs(text.position().x - x) < AcGeTol().equalPoint())
                    texts.push_back({text.textStringConst(), text.position().y, text.height()});
            },
            suitetest::EntityFilter().Layer(L"纵草图-网格线"));
        return texts;
    }
};

TEST_F(ClassicGridTest, TheFirstLineIsK0AtStakeZeroAndTheFormattedStakeElsewhere) {
    CStakeDimBaseSet dims;
    const struct {
        const char* label;
        const wchar_t* ground;
        double start;
    } rows[] = {
        {"start at 0", L"0 100.5\r\n240 101\r\n480 102.5\r\n", 0},
        {"start at 1000", L"1000 100.5\r\n1240 101\r\n1480 102.5\r\n", 1000},
    };
    // SetUp has already registered this path for R1, so each row only rewrites the content. That
    // must happen before the dialog is opened on it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", row.ground);
        CSqxDlg& dialog = SketchedWithoutDesign();
        Step(dialog, step::Check(CSqxDlg::IDC_GRID));
        ASSERT_TRUE(dialog.m_bDrawGrid);
        // The label settings are loaded before formatting, so the expected text follows the
        // project's stake format instead of a fixed string.
        dims.GetSet();
        const std::wstring expected =
            row.start == 0 ? L"K0" : dims.StakeToDimStr(row.start, nullptr, nullptr, nullptr).GetString();
        const std::vector<GridText> texts = TextsAt(dialog.m_ptOrigin.x);
        // Every text at the first line must be its stake; an elevation text at this x would fail
        // both the count and the comparison.
        ASSERT_EQ(texts.size(), 3u);
        for (const GridText& text : texts) {
            EXPECT_EQ(text.text, expected);
            EXPECT_NE(text.text, L"K1");
        }
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicGridTest, AThreeMetreRangeHasFourMainLinesAndElevationTextsEveryTwoMetres) {
    CSqxDlg& dialog = SketchedWithoutDesign();
    // The range is set after the sketch and before the grid is switched on, so the grid is drawn
    // from 100 to 103 and not from the range the sketch chose.
    dialog.m_nMinElev = 100;
    dialog.m_nMaxElev = 103;
    Step(dialog, step::Check(CSqxDlg::IDC_GRID));
    int horizontal = 0;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { horizontal += line.startPoint().y == line.endPoint().y ? 1 : 0; },
        suitetest::EntityFilter().Layer(L"纵草图-网格线"));
    // Lines at 100, 101, 102 and 103: three rows of one metre need four boundaries.
    EXPECT_EQ(horizontal, 4);
    // The line at 1200 (a multiple of 200): its stake above and below, and
    // the elevations 100 at the bottom and 102 two metres up.
    std::set<std::pair<std::wstring, double>> elevations;
    // The height of 2.5 picks the elevation texts out of the stakes standing at the same x. Two
    // metres give 20 drawing units, so elevations are drawn at 10 units per metre.
    for (const GridText& text : TextsAt(dialog.SketchPoint(1200, 100).x))
        if (text.height == 2.5) elevations.insert({text.text, text.y - dialog.m_ptOrigin.y});
    EXPECT_EQ(elevations, (std::set<std::pair<std::wstring, double>>{{L"100", 0}, {L"102", 20}}));
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicGridTest, TheDensificationsDivideEachCellIntoEqualParts) {
    CSqxDlg& dialog = SketchedWithoutDesign();
    dialog.m_nMinElev = 100;
    dialog.m_nMaxElev = 103;
    Step(dialog, step::Check(CSqxDlg::IDC_GRID));
    // The count is the number of parts, not of lines: 2 parts need one dividing line and 5 parts
    // need four. It is entered before the box is ticked so that the first drawing uses it.
    Step(dialog, step::Set(CSqxDlg::IDC_GRID_H_COUNT, L"2"));
    Step(dialog, step::Check(CSqxDlg::IDC_GRID_H));
    Step(dialog, step::Set(CSqxDlg::IDC_GRID_V_COUNT, L"5"));
    Step(dialog, step::Check(CSqxDlg::IDC_GRID_V));
    // One middle line in each of the three rows.
    std::vector<double> rows;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { rows.push_back(line.startPoint().y - dialog.m_ptOrigin.y); },
        suitetest::EntityFilter().Layer(L"纵草图-横向加密"));
    std::sort(rows.begin(), rows.end());
    // A row of one metre is 10 units high, so halving the rows that start at 0, 10 and 20 gives 5,
    // 15 and 25.
    EXPECT_EQ(rows, (std::vector<double>{5, 15, 25}));
    // Four lines 2 m apart in each of the 48 cells of 10 m.
    std::vector<double> columns;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { columns.push_back(line.startPoint().x - dialog.m_ptOrigin.x); },
        suitetest::EntityFilter().Layer(L"纵草图-竖向加密"));
    std::sort(columns.begin(), columns.end());
    // The ground runs from 1000 to 1480, which is 480 m or 48 cells.
    ASSERT_EQ(columns.size(), 48u * 4);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(columns[i], 2.0 * (i + 1), AcGeTol().equalPoint());
    // The fifth line is at 12, not 10, because the cell border at 10 belongs to the main grid and
    // is not repeated on this layer.
    EXPECT_NEAR(columns[4], 12, AcGeTol().equalPoint());
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicGridTest, TheMainGridOffClearsBothDensifications) {
    CSqxDlg& dialog = SketchedWithoutDesign();
    Step(dialog, step::Check(CSqxDlg::IDC_GRID));
    Step(dialog, step::Check(CSqxDlg::IDC_GRID_H));
    Step(dialog, step::Check(CSqxDlg::IDC_GRID_V));
    // Both layers must hold lines first, or finding them empty at the end would prove nothing.
    ASSERT_FALSE(Lines(L"纵草图-横向加密").empty());
    ASSERT_FALSE(Lines(L"纵草图-竖向加密").empty());
    Step(dialog, step::Uncheck(CSqxDlg::IDC_GRID));
    // The members and the check boxes are separate states, so both are checked.
    EXPECT_FALSE(dialog.m_bGridHJM);
    EXPECT_FALSE(dialog.m_bGridSJM);
    EXPECT_EQ(dialog.IsDlgButtonChecked(CSqxDlg::IDC_GRID_H), 0u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(CSqxDlg::IDC_GRID_V), 0u);
    EXPECT_FALSE(dialog.GetDlgItem(CSqxDlg::IDC_GRID_H)->IsWindowEnabled());
    // Entities of any type count here, so the grid's stake and elevation texts have to go along
    // with its lines.
    for (const wchar_t* layer : {L"纵草图-网格线", L"纵草图-横向加密", L"纵草图-竖向加密"})
        EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).empty())
            << platform::WideToUtf8(layer);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

} // namespace
