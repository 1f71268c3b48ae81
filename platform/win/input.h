// Keyboard state and the mouse capture, headless.
//
// The keyboard is a table of 256 virtual keys that the UI driver and tests
// set (platform::SetKeyDown); nothing else presses keys. GetKeyState gives
// 0x8000 (as a SHORT: negative) for a key that is down and bit 0x0001 for a
// toggle key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) that is on; a key made down
// toggles it, as a press does. GetAsyncKeyState gives 0x8000 while down and
// bit 0x0001 when the key went down since the previous GetAsyncKeyState for
// it. VK_SHIFT, VK_CONTROL and VK_MENU are down while either of their left or
// right keys is.
//
// The mouse capture is one window of the process (the platform keeps one per
// input queue; the suite has one user-interface thread). SetCapture gives the
// previous capture window; the window losing the capture gets
// WM_CAPTURECHANGED (lParam: the new capture window, null on release). A
// destroyed window loses the capture.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <initializer_list>

inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;

SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// Copies the 256 key states (0x80 down, 0x01 toggled).
BOOL GetKeyboardState(BYTE* keys);

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace platform {
// Presses (true) or releases (false) a virtual key.
void SetKeyDown(int virtualKey, bool down);
bool IsKeyDown(int virtualKey);
// Releases every key and clears the toggles.
void ResetKeyboard();
// The modifier keys as the mouse messages' flags carry them (MK_SHIFT, MK_CONTROL).
UINT ModifierKeyFlags();

// Presses the keys for the life of the object (tests: Ctrl+Tab ...).
class KeysDown {
public:
    KeysDown(std::initializer_list<int> keys);
    ~KeysDown();
    KeysDown(const KeysDown&) = delete;
    KeysDown& operator=(const KeysDown&) = delete;

private:
    int m_keys[8] = {};
    int m_count = 0;
};
} // namespace platform

#pragma GCC visibility pop
