// The stake list of the calculate-and-draw dialog on road R1's files: its
// context menu (the list's own add and delete, the ground's, the profile
// composite file's and the superelevation and widening stakes, the
// superelevation stretches densified), Enter or a click in the list marking
// it changed, and the grid following its frame when the dialog is resized.
#include "caldrawtest.h"

#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the dialog's stake list by opening the dialog in a callback, sending it real window
// messages and comparing the listed stakes and the dialog's flags afterwards. Answers to menus and
// nested dialogs travel through the shared Interaction queue, so they must be queued before the
// message that uses them. Tests that watch the changed flag clear it once the dialog is open, so
// that a set flag can only come from the step under test.
class StakeMenuTest : public caldrawtest::CalDrawTest {
protected:
    // The user's right click on the list and the command picked, then the
    // steps of what it opens.
    static void Menu(CHDMCalDrawNewDlg& open, UINT command, const std::vector<std::wstring>& then = {}) {
        // SendMessage returns only after the handler has run, so the menu choice and the later
        // answers must already be waiting, in the order they are asked for.
        platform::Interaction::Instance().Push(L"menu " + std::to_wstring(command));
        for (const std::wstring& step : then) platform::Interaction::Instance().Push(step);
        // WM_CONTEXTMENU carries screen coordinates, which GetWindowRect supplies; five pixels in
        // from the corner keeps the point inside the list.
        CRect box;
        open.m_stakeList.GetWindowRect(&box);
        open.m_stakeList.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(open.m_stakeList.GetSafeHwnd()),
                                     MAKELPARAM(box.left + 5, box.top + 5));
    }
};

// The two flags move independently. The list's own add and delete keep m_bFromStakeFile set, while
// the other commands clear it even when they add no stake. A cancelled densification still marks
// the list changed, but a superelevation command without its file does not. New stakes are merged
// in ascending order: an interval of 5 turns 10, 30 into 10, 15, 20, 25, 30.
TEST_F(StakeMenuTest, EachCommandAddsItsStakesAndMarksTheListChanged) {
    const struct {
        const char* name;
        bool super; // R1.cg written
        UINT command;
        std::vector<std::wstring> then;
        std::vector<double> listed; // from the stake list file's 10 and 30
        bool changed;
        bool fromFile;
    } rows[] = {
        {"ground", false, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_GROUND, {}, {0, 10, 20, 30, 40}, true, false},
        {"profile composite, none", false, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_ZDDATA, {}, {10, 30}, true, false},
        {"superelevation", true, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_SUPERWIDEN, {}, {10, 15, 30}, true, false},
        {"no superelevation", false, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_SUPERWIDEN, {}, {10, 30}, false, false},
        {"densified", true, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_DENSIFY, {L"set 623 5", L"ok"},
         {10, 15, 20, 25, 30}, true, false},
        {"densification cancelled", true, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_DENSIFY, {L"cancel"}, {10, 30}, true,
         false},
        {"add", false, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_ADD, {}, {10, 30}, true, true},
        {"delete", false, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_DELETE, {}, {10, 30}, true, true},
    };
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"10\r\n30\r\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The file written for one row would outlive it and give the next row superelevation data.
        // Removing a file that does not exist is no error, so the first row passes here too.
        std::filesystem::remove(Native(L"T:\\Prj\\R1.cg"));
        if (row.super) SuperFile();
        platform::Interaction::Instance().Reset();
        OpenReusing([&](CHDMCalDrawNewDlg& open) {
            // A failed ASSERT returns from this lambda only; the checks after OpenReusing still
            // run and the loop goes on.
            ASSERT_TRUE(open.m_bFromStakeFile);
            ASSERT_EQ(Listed(open), (std::vector<double>{10, 30}));
            open.m_bStakeListChanged = false;
            Menu(open, row.command, row.then);
            EXPECT_EQ(Listed(open), row.listed);
            EXPECT_EQ(open.m_bStakeListChanged, row.changed);
            EXPECT_EQ(open.m_bFromStakeFile, row.fromFile);
        });
        // Together these two checks pin the dialogue exactly: no queued step is left over, and
        // nothing asked for an answer that was not queued.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    }
}

TEST_F(StakeMenuTest, TheGroundsStakesResetTheDrawingRangeToTheGroundRange) {
    OpenReusing([&](CHDMCalDrawNewDlg& open) {
        // The range is narrowed first so that 0 and 40, the outer ground stakes, can only come
        // from the command.
        open.m_dDrawStart = 10;
        open.m_dDrawEnd = 20;
        Menu(open, CHDMCalDrawNewDlg::ID_CALDRAW_STAKE_GROUND);
        EXPECT_DOUBLE_EQ(open.m_dDrawStart, 0);
        EXPECT_DOUBLE_EQ(open.m_dDrawEnd, 40);
    });
}

// A click counts by the cursor's position, even though its message goes to the exit button. Enter
// counts when either the cursor is over the list or the message belongs to the entry field. The
// down key meets both conditions and still marks nothing, so the key itself matters.
TEST_F(StakeMenuTest, EnterOrAClickForTheListMarksItChanged) {
    const struct {
        const char* name;
        UINT message;
        WPARAM key;
        bool overList; // the cursor
        bool toList;   // the message's window: the list's entry field, else the exit button
        bool changed;
    } rows[] = {
        {"a click over the list", WM_LBUTTONDOWN, 0, true, false, true},
        {"a click elsewhere", WM_LBUTTONDOWN, 0, false, false, false},
        {"Enter with the cursor over the list", WM_KEYDOWN, VK_RETURN, true, false, true},
        {"Enter in the list's entry field", WM_KEYDOWN, VK_RETURN, false, true, true},
        {"Enter elsewhere", WM_KEYDOWN, VK_RETURN, false, false, false},
        {"another key over the list", WM_KEYDOWN, VK_DOWN, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Interaction::Instance().Reset();
        OpenReusing([&](CHDMCalDrawNewDlg& open) {
            open.m_bStakeListChanged = false;
            CRect list;
            open.m_stakeList.GetWindowRect(&list);
            CRect exit;
            open.GetDlgItem(IDCANCEL)->GetWindowRect(&exit);
            const CPoint cursor = row.overList ? list.CenterPoint() : exit.CenterPoint();
            ::SetCursorPos(cursor.x, cursor.y);
            // The message's own point stays zero, so the position set with SetCursorPos is the
            // only one that tells where the cursor is.
            MSG msg{row.toList ? open.m_stakeList.m_edit.GetSafeHwnd() : open.GetDlgItem(IDCANCEL)->GetSafeHwnd(),
                    row.message, row.key, 0, 0, {}};
            // Offers the message to PreTranslateMessage of its window and then of the parents up
            // to the dialog, the stage at which a message loop would do so before dispatching.
            CWnd::WalkPreTranslateTree(open.GetSafeHwnd(), &msg);
            EXPECT_EQ(open.m_bStakeListChanged, row.changed);
        });
    }
}

TEST_F(StakeMenuTest, TheGridFollowsItsFrameWhenTheDialogIsResized) {
    OpenReusing([&](CHDMCalDrawNewDlg& open) {
        CWnd* frame = open.GetDlgItem(CHDMCalDrawNewDlg::IDC_CALDRAW_GRID_FRAME);
        ASSERT_NE(frame, nullptr);
        const CRect moved(10, 12, 300, 420);
        frame->MoveWindow(&moved);
        // The frame is moved by hand beforehand, so the grid has to take its place from the
        // frame's rectangle and not from the 600 by 700 sent here.
        open.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 700));
        CRect grid;
        open.m_grid.GetWindowRect(&grid);
        // GetWindowRect answers in screen coordinates while MoveWindow took the dialog's client
        // coordinates; without the conversion the two rectangles could not be compared.
        open.ScreenToClient(&grid);
        EXPECT_EQ(grid, moved);
        EXPECT_EQ(open.m_grid.GetViewDivider(), 0.39);
        EXPECT_TRUE(open.m_grid.IsHelpVisible());
        // The host's resize rules: the grid's frame stretches both ways.
        const std::vector<std::wstring>& layout = open.LayoutCalls();
        EXPECT_NE(std::find(layout.begin(), layout.end(), L"SetControlProperty 558 5 100"), layout.end());
    });
}

} // namespace
