// The mouse moved by hand: the watches see the window under the cursor, the
// window (or the capture) gets the move in its client coordinates.
#include "ui/wnd.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MoveRecorder : public CWnd {
public:
    std::vector<CPoint> moves;
    void OnMouseMove(UINT, CPoint point) override { moves.push_back(point); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MoveRecorder, CWnd)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

struct Seen {
    std::vector<HWND> under;
    std::vector<POINT> at;
    int removeId = 0; // a watch that removes this one when it runs
};

void Record(void* context, HWND under, POINT screen) {
    auto* seen = static_cast<Seen*>(context);
    seen->under.push_back(under);
    seen->at.push_back(screen);
    if (seen->removeId != 0) ui::RemoveMouseMoveWatch(seen->removeId);
}

class MouseMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_top.CreateEx(0, L"MoveTop", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
        ASSERT_TRUE(
            m_child.Create(L"MoveChild", L"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 120), &m_top, 7));
    }
    void TearDown() override {
        ::ReleaseCapture();
        m_top.DestroyWindow();
    }
    MoveRecorder m_top, m_child;
};

TEST_F(MouseMoveTest, TheWatchSeesTheDeepestWindowAndTheWindowGetsClientCoordinates) {
    Seen seen;
    const int id = ui::AddMouseMoveWatch(Record, &seen);
    EXPECT_EQ(ui::MoveMouse(POINT{115, 125}), m_child.GetSafeHwnd());
    EXPECT_EQ(ui::MoveMouse(POINT{300, 250}), m_top.GetSafeHwnd());
    ui::RemoveMouseMoveWatch(id);
    ui::MoveMouse(POINT{301, 250});
    ASSERT_EQ(seen.under.size(), 2u);
    EXPECT_EQ(seen.under[0], m_child.GetSafeHwnd());
    EXPECT_EQ(seen.under[1], m_top.GetSafeHwnd());
    ASSERT_EQ(m_child.moves.size(), 1u);
    EXPECT_EQ(m_child.moves[0], CPoint(5, 5));
    ASSERT_EQ(m_top.moves.size(), 2u);
    EXPECT_EQ(m_top.moves[0], CPoint(200, 150));
    POINT cursor{};
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 301);
    EXPECT_EQ(cursor.y, 250);
}

TEST_F(MouseMoveTest, TheCaptureTakesTheMoveAndOffScreenSendsNothing) {
    m_top.SetCapture();
    ui::MoveMouse(POINT{115, 125});
    EXPECT_TRUE(m_child.moves.empty());
    ASSERT_EQ(m_top.moves.size(), 1u);
    EXPECT_EQ(m_top.moves[0], CPoint(15, 25));
    ::ReleaseCapture();
    Seen seen;
    const int id = ui::AddMouseMoveWatch(Record, &seen);
    EXPECT_EQ(ui::MoveMouse(POINT{-5, 10}), nullptr);
    EXPECT_TRUE(seen.under.empty());
    ui::RemoveMouseMoveWatch(id);
}

TEST_F(MouseMoveTest, AWatchRemovedByAnEarlierOneIsNotCalled) {
    Seen first, second;
    const int a = ui::AddMouseMoveWatch(Record, &first);
    const int b = ui::AddMouseMoveWatch(Record, &second);
    first.removeId = b;
    ui::MoveMouse(POINT{300, 250});
    EXPECT_EQ(first.under.size(), 1u);
    EXPECT_TRUE(second.under.empty());
    ui::RemoveMouseMoveWatch(a);
}

} // namespace

namespace {

TEST_F(MouseMoveTest, ALayeredWindowThatLetsClicksThroughIsPassedOver) {
    CWnd above;
    ASSERT_TRUE(above.CreateEx(WS_EX_LAYERED, L"MoveAbove", L"", WS_POPUP | WS_VISIBLE,
                               CRect(100, 100, 400, 300), nullptr, 0));
    EXPECT_EQ(ui::WindowAt(POINT{300, 250}), above.GetSafeHwnd()) << "layered alone still takes the mouse";
    above.ModifyStyleEx(0, WS_EX_TRANSPARENT);
    EXPECT_EQ(ui::WindowAt(POINT{300, 250}), m_top.GetSafeHwnd());
    above.DestroyWindow();
}

} // namespace
