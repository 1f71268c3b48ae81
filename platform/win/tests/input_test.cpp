// The keyboard state and the mouse capture.
#include "base/winconst.h"
#include "win/input.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the keyboard state and the mouse capture, both of which outlast a single test, so the
// fixture resets the keys before and after and releases the capture at the end. Keys are pressed
// through SetKeyDown or KeysDown and read back through the Windows calls. Capture changes are
// observed as messages that reach a window procedure.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetKeyboard(); }
    void TearDown() override {
        platform::ResetKeyboard();
        ReleaseCapture();
    }
};

TEST_F(InputTest, KeysAreUpUntilSetDown) {
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    platform::SetKeyDown(VK_CONTROL, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(platform::ModifierKeyFlags(), MK_CONTROL);
    platform::SetKeyDown(VK_CONTROL, false);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(platform::ModifierKeyFlags(), 0u);
}

TEST_F(InputTest, LeftAndRightKeysCountForTheirModifier) {
    struct Case {
        int key;
        int modifier;
    } cases[] = {{VK_LSHIFT, VK_SHIFT},     {VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_CONTROL},
                 {VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_MENU},   {VK_RMENU, VK_MENU}};
    for (const Case& c : cases) {
        {
            // The key is held while this object lives; the inner block ends that before the second
            // check.
            platform::KeysDown held({c.key});
            EXPECT_LT(GetKeyState(c.modifier), 0) << c.key;
        }
        EXPECT_GE(GetKeyState(c.modifier), 0) << c.key;
    }
}

TEST_F(InputTest, TogglesAndAsyncPresses) {
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    platform::SetKeyDown(VK_CAPITAL, true);
    platform::SetKeyDown(VK_CAPITAL, false);
    // One press and release flips the low bit, while the sign bit, which means "down", is clear
    // again.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1); // up, toggled on
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[VK_CAPITAL], 0x01);

    platform::SetKeyDown('A', true);
    platform::SetKeyDown('A', false);
    EXPECT_EQ(GetAsyncKeyState('A'), 1); // pressed since the last ask
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    platform::SetKeyDown('A', true);
    // The high bit says the key is down now, the low bit that it was pressed since the last call.
    // The cast avoids comparing a negative short.
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState('A')), 0x8001u);
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(InputTest, TheCaptureMovesBetweenWindowsAndEndsWithThem) {
    std::vector<std::pair<HWND, LPARAM>> changes;
    // Captures the list by reference, so the list must outlive both windows.
    auto proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CAPTURECHANGED) changes.push_back({h, l});
        return DefWindowProc(h, m, w, l);
    };
    HWND a = platform::CreateWindowHandle(L"Test", L"a", nullptr, proc);
    HWND b = platform::CreateWindowHandle(L"Test", L"b", nullptr, proc);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(ReleaseCapture(), TRUE);
    EXPECT_EQ(GetCapture(), nullptr);
    // The window that loses the capture is told the new holder in the LPARAM: a gets b, and b gets
    // 0 on release.
    std::vector<std::pair<HWND, LPARAM>> expected{{a, reinterpret_cast<LPARAM>(b)}, {b, 0}};
    EXPECT_EQ(changes, expected);

    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(a), nullptr); // not a window: nothing changes
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(b);
}

} // namespace
