// The MDI frame's window commands: cascading, tiling and arranging the
// icons of its child frames over the MDI client.
#include "ui/cmdui.h"
#include "ui/docview.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A named namespace: the test programs are built in unity batches.
namespace mdilayout_test {

// An MDI frame whose client is 800 by 600 pixels, with child frames made in
// the client and activated in the order made.
class MdiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        ASSERT_NE(frame->m_hWndMDIClient, nullptr);
        client()->MoveWindow(0, 0, 800, 600);
    }
    void TearDown() override {
        if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    }
    CWnd* client() const { return CWnd::FromHandle(frame->m_hWndMDIClient); }
    CMDIChildWnd* AddChild(const wchar_t* title) {
        auto* child = new CMDIChildWnd;
        if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600),
                           client())) {
            delete child;
            return nullptr;
        }
        frame->MDIActivate(child);
        return child;
    }
    static CRect Placed(const CWnd* child) {
        CRect r;
        child->GetWindowRect(&r);
        child->GetParent()->ScreenToClient(&r);
        return r;
    }
    std::vector<CRect> Layout(const std::vector<CMDIChildWnd*>& children) const {
        std::vector<CRect> rects;
        for (const CMDIChildWnd* child : children) rects.push_back(Placed(child));
        return rects;
    }
    CMDIFrameWnd* frame = nullptr;
};

// Cascading steps each child by the caption height, the active one in front
// (last, lowest and rightmost) reaching the client's corner; tiling divides
// the client into equal strips, the active one first. Children are made in
// order and the last made is active.
TEST_F(MdiLayoutTest, CascadeAndTilePlaceTwoAndThreeChildFrames) {
    ASSERT_EQ(::GetSystemMetrics(SM_CYCAPTION), 23);
    struct Row {
        UINT command;
        int children;
        std::vector<CRect> expected; // in the order the children were made
    };
    const Row rows[] = {
        {ID_WINDOW_CASCADE, 2, {CRect(0, 0, 777, 577), CRect(23, 23, 800, 600)}},
        {ID_WINDOW_CASCADE, 3, {CRect(0, 0, 754, 554), CRect(23, 23, 777, 577), CRect(46, 46, 800, 600)}},
        {ID_WINDOW_TILE_VERT, 2, {CRect(400, 0, 800, 600), CRect(0, 0, 400, 600)}},
        {ID_WINDOW_TILE_VERT, 3, {CRect(533, 0, 800, 600), CRect(266, 0, 533, 600), CRect(0, 0, 266, 600)}},
        {ID_WINDOW_TILE_HORZ, 2, {CRect(0, 300, 800, 600), CRect(0, 0, 800, 300)}},
        {ID_WINDOW_TILE_HORZ, 3, {CRect(0, 400, 800, 600), CRect(0, 200, 800, 400), CRect(0, 0, 800, 200)}},
    };
    for (const Row& row : rows) {
        std::vector<CMDIChildWnd*> children;
        for (int i = 0; i < row.children; ++i) children.push_back(AddChild(L"子窗口"));
        frame->SendMessage(WM_COMMAND, row.command);
        EXPECT_EQ(Layout(children), row.expected) << row.command << " with " << row.children;
        EXPECT_EQ(frame->MDIGetActive(), children.back());
        for (CMDIChildWnd* child : children) child->DestroyWindow();
    }
}

// The stack follows the activation order, not the order of making: the
// child activated again goes to the front.
TEST_F(MdiLayoutTest, CascadePutsTheActiveChildInFront) {
    CMDIChildWnd* first = AddChild(L"一");
    CMDIChildWnd* second = AddChild(L"二");
    CMDIChildWnd* third = AddChild(L"三");
    frame->MDIActivate(first);
    frame->MDICascade();
    EXPECT_EQ(Layout({second, third, first}),
              (std::vector<CRect>{CRect(0, 0, 754, 554), CRect(23, 23, 777, 577), CRect(46, 46, 800, 600)}));
}

// Many children do not shrink below half the client: past it the stack
// starts again at the corner.
TEST_F(MdiLayoutTest, ALongCascadeStartsAgainAtTheCorner) {
    client()->MoveWindow(0, 0, 400, 100);
    std::vector<CMDIChildWnd*> children;
    for (int i = 0; i < 5; ++i) children.push_back(AddChild(L"子窗口"));
    frame->MDICascade();
    // Half of 100 is two steps of 23: three positions, then again.
    EXPECT_EQ(Layout(children), (std::vector<CRect>{CRect(0, 0, 354, 54), CRect(23, 23, 377, 77),
                                                     CRect(46, 46, 400, 100), CRect(0, 0, 354, 54),
                                                     CRect(23, 23, 377, 77)}));
}

// Minimised children become a row of icons along the bottom (a new row
// above a full one); tiling and cascading keep the icons' rows free and
// leave hidden children alone; a maximised child is restored.
TEST_F(MdiLayoutTest, IconsLineTheBottomAndTheOthersTileAboveThem) {
    std::vector<CMDIChildWnd*> icons;
    for (int i = 0; i < 6; ++i) icons.push_back(AddChild(L"图标"));
    CMDIChildWnd* hidden = AddChild(L"隐藏");
    CMDIChildWnd* left = AddChild(L"左");
    CMDIChildWnd* right = AddChild(L"右");
    for (CMDIChildWnd* icon : icons) {
        icon->ShowWindow(SW_MINIMIZE);
        EXPECT_TRUE(icon->IsIconic());
    }
    hidden->ShowWindow(SW_HIDE);
    hidden->MoveWindow(10, 10, 100, 100);
    left->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(left->IsZoomed());
    frame->MDIActivate(left);

    frame->SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE);
    // Five icons of 160 by 28 fill a row of 800.
    const std::vector<CRect> iconRects = {CRect(0, 572, 160, 600),   CRect(160, 572, 320, 600),
                                          CRect(320, 572, 480, 600), CRect(480, 572, 640, 600),
                                          CRect(640, 572, 800, 600), CRect(0, 544, 160, 572)};
    EXPECT_EQ(Layout(icons), iconRects);

    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT);
    EXPECT_EQ(Placed(left), CRect(0, 0, 400, 544));
    EXPECT_EQ(Placed(right), CRect(400, 0, 800, 544));
    EXPECT_FALSE(left->IsZoomed());
    EXPECT_EQ(Placed(hidden), CRect(10, 10, 110, 110));
    EXPECT_EQ(Layout(icons), iconRects);

    // Restored, a child takes part again.
    icons[5]->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(icons[5]->IsIconic());
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(Placed(left), CRect(0, 0, 800, 190));
    EXPECT_EQ(Placed(right), CRect(0, 190, 800, 381));
    EXPECT_EQ(Placed(icons[5]), CRect(0, 381, 800, 572));
}

// Disabled children stay where they are when the caller asks to skip them.
TEST_F(MdiLayoutTest, TilingCanSkipDisabledChildren) {
    CMDIChildWnd* disabled = AddChild(L"禁用");
    CMDIChildWnd* other = AddChild(L"其他");
    disabled->EnableWindow(FALSE);
    disabled->MoveWindow(5, 5, 50, 50);
    frame->MDITile(MDITILE_VERTICAL | MDITILE_SKIPDISABLED);
    EXPECT_EQ(Placed(disabled), CRect(5, 5, 55, 55));
    EXPECT_EQ(Placed(other), CRect(0, 0, 800, 600));
    frame->MDITile(MDITILE_VERTICAL);
    EXPECT_EQ(Placed(disabled), CRect(400, 0, 800, 600));
}

// The four commands are enabled while there is a child frame; without one
// they change nothing.
TEST_F(MdiLayoutTest, TheWindowCommandsNeedAChildFrame) {
    const UINT commands[] = {ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT};
    for (UINT id : commands) {
        EXPECT_FALSE(ui::IsCommandEnabled(frame, id)) << id;
        frame->SendMessage(WM_COMMAND, id);
    }
    CMDIChildWnd* child = AddChild(L"子窗口");
    for (UINT id : commands) EXPECT_TRUE(ui::IsCommandEnabled(frame, id)) << id;
    child->DestroyWindow();
    for (UINT id : commands) EXPECT_FALSE(ui::IsCommandEnabled(frame, id)) << id;
}

} // namespace mdilayout_test
