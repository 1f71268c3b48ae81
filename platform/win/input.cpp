// The keyboard table and the mouse capture.
#include "win/input.h"

#include "base/winconst.h"
#include "win/window.h"

#include <mutex>

namespace {

struct Keyboard {
    std::mutex mutex;
    BYTE keys[256] = {};
    bool pressedSinceAsk[256] = {};
    HWND capture = nullptr;
};

Keyboard& keyboard() {
    static auto* k = new Keyboard; // lives as long as the process
    return *k;
}

bool Valid(int vk) {
    return vk >= 0 && vk < 256;
}

// Under the lock: whether a key (or one of its left and right keys) is down.
bool Down(const Keyboard& k, int vk) {
    auto down = [&](int v) { return (k.keys[v] & 0x80) != 0; };
    switch (vk) {
    case VK_SHIFT:
        return down(VK_SHIFT) || down(VK_LSHIFT) || down(VK_RSHIFT);
    case VK_CONTROL:
        return down(VK_CONTROL) || down(VK_LCONTROL) || down(VK_RCONTROL);
    case VK_MENU:
        return down(VK_MENU) || down(VK_LMENU) || down(VK_RMENU);
    default:
        return down(vk);
    }
}

} // namespace

namespace platform {

void SetKeyDown(int vk, bool down) {
    if (!Valid(vk)) return;
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    bool was = (k.keys[vk] & 0x80) != 0;
    if (down && !was) {
        k.keys[vk] = static_cast<BYTE>((k.keys[vk] ^ 0x01) | 0x80); // a press toggles
        k.pressedSinceAsk[vk] = true;
    } else if (!down) {
        k.keys[vk] = static_cast<BYTE>(k.keys[vk] & 0x01);
    }
}

bool IsKeyDown(int vk) {
    if (!Valid(vk)) return false;
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    return Down(k, vk);
}

void ResetKeyboard() {
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    for (int i = 0; i < 256; ++i) {
        k.keys[i] = 0;
        k.pressedSinceAsk[i] = false;
    }
}

UINT ModifierKeyFlags() {
    return (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
}

KeysDown::KeysDown(std::initializer_list<int> keys) {
    for (int vk : keys) {
        if (m_count == 8) break;
        m_keys[m_count++] = vk;
        SetKeyDown(vk, true);
    }
}

KeysDown::~KeysDown() {
    for (int i = m_count - 1; i >= 0; --i)
        SetKeyDown(m_keys[i], false);
}

} // namespace platform

SHORT GetKeyState(int vk) {
    if (!Valid(vk)) return 0;
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    int state = (Down(k, vk) ? 0x8000 : 0) | (k.keys[vk] & 0x01);
    return static_cast<SHORT>(state);
}

SHORT GetAsyncKeyState(int vk) {
    if (!Valid(vk)) return 0;
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    int state = (Down(k, vk) ? 0x8000 : 0) | (k.pressedSinceAsk[vk] ? 0x0001 : 0);
    k.pressedSinceAsk[vk] = false;
    return static_cast<SHORT>(state);
}

BOOL GetKeyboardState(BYTE* keys) {
    if (!keys) return FALSE;
    Keyboard& k = keyboard();
    std::lock_guard lock(k.mutex);
    for (int i = 0; i < 256; ++i)
        keys[i] = static_cast<BYTE>((Down(k, i) ? 0x80 : 0) | (k.keys[i] & 0x01));
    return TRUE;
}

HWND GetCapture() {
    Keyboard& k = keyboard();
    HWND h;
    {
        std::lock_guard lock(k.mutex);
        h = k.capture;
    }
    if (h && !::IsWindow(h)) {
        std::lock_guard lock(k.mutex);
        if (k.capture == h) k.capture = nullptr;
        return nullptr;
    }
    return h;
}

HWND SetCapture(HWND hwnd) {
    if (hwnd && !::IsWindow(hwnd)) return GetCapture();
    HWND old = GetCapture();
    {
        Keyboard& k = keyboard();
        std::lock_guard lock(k.mutex);
        k.capture = hwnd;
    }
    if (old && old != hwnd) ::SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    SetCapture(nullptr);
    return TRUE;
}
