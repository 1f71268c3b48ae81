// The colour dialog: the rows of each display mode, a colour changed through
// the chooser (and kept on its Cancel), the model given the colours of the
// mode shown, and a dialog without a model.
#include "hauldialogtest.h"

#include "haulplan/dialogs/colourdlg.h"

#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;
using Colours = CSysColorSettingDlg;

// GoogleTest builds a new fixture for each test, so the model starts with its default colours
// every time. It is constructed with a null pointer, as these tests need only its colours and
// display mode.
class ColourDialogTest : public DialogTest {
protected:
    CAllocationManager model{nullptr};
};

// Mode 0 must list six classes and mode 1 the single total, each with its colour written as
// decimal red, green and blue.
TEST_F(ColourDialogTest, TheRowsOfEachDisplayMode) {
    const struct {
        int mode;
        std::vector<Row> rows;
    } cases[] = {
        {0,
         {{L"松土", L"(128, 0, 128)"},
          {L"普通土", L"(128, 0, 0)"},
          {L"硬土", L"(128, 80, 0)"},
          {L"软石", L"(0, 128, 112)"},
          {L"次坚石", L"(0, 128, 0)"},
          {L"坚石", L"(0, 181, 0)"}}},
        {1, {{L"总计", L"(0, 181, 222)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        model.SetDisplayMode(c.mode);
        Colours dialog(&model);
        std::vector<Row> rows;
        std::wstring heading;
        // The list is read inside the callback, while the dialog is open; after Run the dialog has
        // ended and only the copies taken here are compared.
        Run<Colours>(dialog, {L"cancel"}, [&](Colours& open) {
            rows = Rows(open.m_list);
            HDITEM item{};
            wchar_t text[32] = {};
            item.mask = HDI_TEXT;
            item.pszText = text;
            // One less than the buffer, so the last element stays zero and the text is terminated
            // whatever its length.
            item.cchTextMax = 31;
            open.m_list.GetHeaderCtrl()->GetItem(1, &item);
            heading = text;
        });
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(heading, L"颜色");
    }
}

TEST_F(ColourDialogTest, TheListShadesOddRowsFromFourRowsAndShowsColoursAsText) {
    const struct {
        int mode;
        bool shaded; // six rows, or the one row of the total
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        model.SetDisplayMode(c.mode);
        Colours dialog(&model);
        std::vector<ui::CustomDrawCell> cells;
        std::vector<std::wstring> painted;
        Run<Colours>(dialog, {L"cancel"}, [&](Colours& open) {
            // Emptied first so that the log holds only the calls of the painting requested next.
            ui::ClearPaintLog(open.m_list.m_hWnd);
            cells = ui::CustomDrawListView(open.m_list.m_hWnd);
            painted = ui::PaintLog(open.m_list.m_hWnd);
        });
        // Item 1 is the second row, as items count from 0. With one row nothing is found, and the
        // check against end() below keeps the missing cell from being read while still giving
        // false, as the case expects.
        const auto second = std::find_if(cells.begin(), cells.end(),
                                         [](const ui::CustomDrawCell& cell) { return cell.item == 1; });
        EXPECT_EQ(second != cells.end() && second->background == RGB(255, 255, 200), c.shaded);
        // rfind with position 0 matches only at the start of the string, so this asks that no
        // logged call is a FrameRect: the colour cells are drawn without framed swatches.
        EXPECT_TRUE(std::none_of(painted.begin(), painted.end(),
                                 [](const std::wstring& call) { return call.rfind(L"FrameRect(", 0) == 0; }));
    }
}

TEST_F(ColourDialogTest, AColourChosenGoesIntoTheModelOnOk) {
    const ClassColours classes = model.GetClassColours();
    const COLORREF total = model.GetTotalColour();
    // Only index 2 differs from the defaults, so the case also shows that the other five classes
    // are left alone.
    ClassColours thirdChanged = classes;
    thirdChanged[2] = RGB(1, 2, 3);
    const struct {
        const char* what;
        int mode;
        int row;
        const wchar_t* answer; // to the chooser
        const wchar_t* cell;
        ClassColours classes;
        COLORREF total;
    } cases[] = {
        {"the total to pure red", 1, 0, L"color 255,0,0", L"(255, 0, 0)", classes, 0x0000FF},
        {"a class", 0, 2, L"color 1,2,3", L"(1, 2, 3)", thirdChanged, total},
        {"the chooser cancelled", 0, 5, L"cancel", L"(0, 181, 0)", classes, total},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // OK writes into the model, so each case gets its own; otherwise a colour set by one case
        // would show up in the next.
        CAllocationManager fresh(nullptr);
        fresh.SetDisplayMode(c.mode);
        Colours dialog(&fresh);
        std::wstring cell;
        ASSERT_EQ(Run<Colours>(dialog, {c.answer, L"ok"},
                               [&](Colours& open) {
                                   // A click on a name opens nothing.
                                   ASSERT_TRUE(ui::ApplyStep(open, ClickCell(Colours::IDC_LIST, c.row, 0)));
                                   // A failed ASSERT here leaves only the lambda, not the test;
                                   // the cell text then stays empty and the comparison below fails
                                   // too.
                                   ASSERT_TRUE(ui::ApplyStep(open, ClickCell(Colours::IDC_LIST, c.row, 1)));
                                   cell = open.m_list.GetItemText(c.row, 1).GetString();
                                   EXPECT_EQ(open.m_list.GetEditWnd(), nullptr);
                               }),
                  IDOK);
        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(fresh.GetClassColours(), c.classes);
        EXPECT_EQ(fresh.GetTotalColour(), c.total);
        EXPECT_EQ(fresh.GetDisplayMode(), c.mode);
    }
}

TEST_F(ColourDialogTest, CancelLeavesTheModelsColours) {
    model.SetDisplayMode(1);
    Colours dialog(&model);
    // The colour is accepted in the chooser and the dialog itself is then cancelled, so a change
    // written to the model too early would show.
    EXPECT_EQ(Run<Colours>(dialog, {ClickCell(Colours::IDC_LIST, 0, 1), L"color 255,0,0", L"cancel"}), IDCANCEL);
    // The default total (0, 181, 222) as a COLORREF: blue 222 is 0xDE, green 181 is 0xB5 and red
    // is 0.
    EXPECT_EQ(model.GetTotalColour(), 0xDEB500u);
}

TEST_F(ColourDialogTest, WithoutAModelTheListIsEmptyAndOkChangesNothing) {
    Colours dialog(nullptr);
    // Starts at 1 so that the expected 0 can come only from the callback having read the list.
    std::size_t rows = 1;
    ASSERT_EQ(Run<Colours>(dialog, {L"ok"}, [&](Colours& open) { rows = Rows(open.m_list).size(); }), IDOK);
    EXPECT_EQ(rows, 0u);
}

} // namespace
