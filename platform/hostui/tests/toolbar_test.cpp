// Toolbars: buttons, the owner of their commands and the window of their
// notifications.
#include "hostui/toolbar.h"

#include "ui/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that records the commands and notifications it gets.
class Recorder : public CWnd {
public:
    Recorder() {
        CreateEx(0, L"TestHost", L"recorder", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    }
    ~Recorder() override { DestroyWindow(); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        if (result) *result = 7;
        return TRUE;
    }
    std::vector<UINT> commands;
    std::vector<UINT> notifications;
};

TEST(ToolBar, CommandsGoToTheOwnerAndNotificationsToTheirWindow) {
    const UINT ids[] = {32778, ID_SEPARATOR, 32779};
    struct Row {
        bool owner;  // an owner other than the parent is given
        bool notify; // notifications go to another window
    };
    for (const Row row : {Row{false, false}, Row{true, false}, Row{true, true}}) {
        Recorder parent, owner;
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&parent));
        ASSERT_TRUE(bar.SetButtons(ids, 3));
        if (row.owner) bar.SetOwner(&owner);
        if (row.notify) bar.SetNotifyWindow(&owner);
        EXPECT_TRUE(bar.PressButton(0));
        EXPECT_FALSE(bar.PressButton(1)); // a separator
        bar.EnableButton(32779, FALSE);
        EXPECT_FALSE(bar.PressButton(2));
        EXPECT_EQ(bar.Notify(NM_CLICK), 7);
        Recorder& commands = row.owner ? owner : parent;
        Recorder& notes = row.notify ? owner : parent;
        EXPECT_EQ(commands.commands, std::vector<UINT>{32778});
        EXPECT_EQ(notes.notifications, std::vector<UINT>{NM_CLICK});
        if (!row.owner) {
            EXPECT_TRUE(owner.commands.empty());
        }
        if (!row.notify) {
            EXPECT_TRUE(owner.notifications.empty());
        }
    }
}

TEST(ToolBar, ButtonsKeepTheirInfoAndStates) {
    Recorder parent;
    CToolBar bar;
    EXPECT_FALSE(bar.Create(nullptr));
    ASSERT_TRUE(bar.Create(&parent));
    const UINT ids[] = {1, 2, 3};
    bar.SetButtons(ids, 3);
    bar.SetButtonInfo(3, 222222, TBBS_SEPARATOR, 70);
    EXPECT_EQ(bar.GetCount(), 4);
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetButtonInfo(3, id, style, width);
    EXPECT_EQ(id, 222222u);
    EXPECT_EQ(style, TBBS_SEPARATOR);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(bar.CommandToIndex(2), 1);
    EXPECT_EQ(bar.CommandToIndex(9), -1);
    bar.CheckButton(2, TRUE);
    EXPECT_TRUE(bar.IsButtonChecked(2));
    EXPECT_TRUE(bar.IsButtonEnabled(1));
    EXPECT_FALSE(bar.IsButtonEnabled(9));
}

// An owner that answers the state of one command, handles a second and
// leaves a third alone.
class StateOwner : public CWnd {
public:
    StateOwner() {
        CreateEx(0, L"TestHost", L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    }
    ~StateOwner() override { DestroyWindow(); }
    void OnUpdateFirst(CCmdUI* state) {
        state->Enable(enableFirst);
        state->SetCheck(enableFirst ? 1 : 0);
        ++updates;
    }
    void OnSecond() {}
    bool enableFirst = false;
    int updates = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StateOwner, CWnd)
ON_UPDATE_COMMAND_UI(101, &StateOwner::OnUpdateFirst)
ON_COMMAND(102, &StateOwner::OnSecond)
END_MESSAGE_MAP()

TEST(ToolBar, TheOwnerAnswersTheButtonsStates) {
    struct Row {
        BOOL disableIfNoHandler;
        bool enableFirst;
        bool first, second, third; // enabled after the update
    };
    for (const Row row : {Row{TRUE, false, false, true, false}, Row{TRUE, true, true, true, false},
                          Row{FALSE, false, false, true, true}}) {
        Recorder parent;
        StateOwner owner;
        owner.enableFirst = row.enableFirst;
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&parent));
        const UINT ids[] = {101, ID_SEPARATOR, 102, 103};
        bar.SetButtons(ids, 4);
        bar.SetOwner(&owner);
        bar.OnUpdateCmdUI(nullptr, row.disableIfNoHandler);
        EXPECT_EQ(owner.updates, 1);
        EXPECT_EQ(bar.IsButtonEnabled(101) != FALSE, row.first);
        EXPECT_EQ(bar.IsButtonChecked(101) != FALSE, row.first);
        EXPECT_EQ(bar.IsButtonEnabled(102) != FALSE, row.second);
        EXPECT_EQ(bar.IsButtonEnabled(103) != FALSE, row.third);
        // A disabled button is not pressed.
        EXPECT_EQ(bar.PressButton(0) != FALSE, row.first);
    }
}

// A check box placed on the bar reaches the bar's owner with the low word of
// its identifier, as a command message carries it; a command the bar's own
// map handles stays with the bar.
TEST(ToolBar, ChildControlsCommandsGoOnToTheOwner) {
    Recorder parent, owner;
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    bar.SetOwner(&owner);
    CButton box;
    ASSERT_TRUE(box.Create(L"box", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(72, 2, 142, 22), &bar, 222222));
    box.SendMessage(BM_CLICK);
    EXPECT_EQ(owner.commands, std::vector<UINT>{222222u & 0xFFFFu});
    EXPECT_TRUE(parent.commands.empty());
}

class StyleBar : public CToolBar {
public:
    std::vector<std::pair<DWORD, DWORD>> changes;

protected:
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override {
        changes.emplace_back(oldStyle, newStyle);
    }
};

TEST(ToolBar, StyleChangesAreToldOnceEach) {
    Recorder parent;
    StyleBar bar;
    ASSERT_TRUE(bar.Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_EQ(bar.changes.size(), 1u);
    EXPECT_EQ(bar.changes[0].second, DWORD{CBRS_TOP});
    bar.SetDockedSide(CBRS_ALIGN_LEFT); // docking replaces the alignment bits
    ASSERT_EQ(bar.changes.size(), 2u);
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, DWORD{CBRS_ALIGN_LEFT});
    bar.SetDockedSide(CBRS_ALIGN_LEFT); // no change, nothing told
    bar.SetBarStyle(bar.GetBarStyle());
    EXPECT_EQ(bar.changes.size(), 2u);
}

} // namespace
