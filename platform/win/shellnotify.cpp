/*
 * Keeps the notification area's icons in one process-wide list and plays the user's clicks on
 * them. Shell_NotifyIcon finds an icon by window and id and changes the list, with Apply copying
 * in the parts that the flags name. The platform functions hand out copies, so callers never hold
 * a reference into the list. Every access to it takes the tray's lock.
 */
#include "win/shellnotify.h"

#include "base/winconst.h"
#include "win/handle.h"
#include "win/window.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

namespace {

struct Tray {
    std::mutex lock;
    std::vector<platform::TrayIcon> icons;
};
Tray& tray() {
    static Tray t;
    return t;
}

// A fixed field's text, at most `limit` characters.
std::wstring FieldText(const WCHAR* field, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && field[n] != 0)
        ++n;
    return std::wstring(field, n);
}

std::vector<platform::TrayIcon>::iterator FindIn(std::vector<platform::TrayIcon>& icons, HWND window,
                                                 UINT id) {
    return std::find_if(icons.begin(), icons.end(),
                        [&](const platform::TrayIcon& i) { return i.window == window && i.id == id; });
}

void Apply(platform::TrayIcon& icon, const NOTIFYICONDATAW& data, bool firstForm) {
    if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP) icon.tip = FieldText(data.szTip, firstForm ? 64 : 128);
    // A short record may end after the tip, so the fields beyond it must not be read.
    if (firstForm) return;
    if (data.uFlags & NIF_STATE)
        icon.state = (icon.state & ~data.dwStateMask) | (data.dwState & data.dwStateMask);
    if (data.uFlags & NIF_INFO) {
        icon.balloon = FieldText(data.szInfo, 256);
        // Taking the balloon down clears its title and flags too, so nothing of the old one
        // remains.
        icon.balloonTitle = icon.balloon.empty() ? std::wstring() : FieldText(data.szInfoTitle, 64);
        icon.balloonFlags = icon.balloon.empty() ? 0 : data.dwInfoFlags;
    }
}

} // namespace

BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAW lpData) {
    if (lpData == nullptr || lpData->cbSize < NOTIFYICONDATAW_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const NOTIFYICONDATAW& data = *lpData;
    // Every size from the first form up to just below the full record is treated as the first
    // form.
    const bool firstForm = data.cbSize < sizeof(NOTIFYICONDATAW);
    std::lock_guard<std::mutex> hold(tray().lock);
    auto& icons = tray().icons;
    auto it = FindIn(icons, data.hWnd, data.uID);
    switch (dwMessage) {
    case NIM_ADD: {
        if (it != icons.end() || !::IsWindow(data.hWnd)) return FALSE;
        platform::TrayIcon icon;
        icon.window = data.hWnd;
        icon.id = data.uID;
        Apply(icon, data, firstForm);
        icons.push_back(std::move(icon));
        return TRUE;
    }
    case NIM_MODIFY:
        if (it == icons.end()) return FALSE;
        Apply(*it, data, firstForm);
        return TRUE;
    case NIM_DELETE:
        if (it == icons.end()) return FALSE;
        icons.erase(it);
        return TRUE;
    case NIM_SETFOCUS:
        // Changes nothing; it only tells whether the icon exists.
        return it != icons.end();
    case NIM_SETVERSION:
        // uVersion lies beyond the first form's fields, so a short record cannot set it.
        if (it == icons.end() || firstForm) return FALSE;
        it->version = data.uVersion;
        return TRUE;
    default:
        return FALSE;
    }
}

namespace platform {

std::vector<TrayIcon> TrayIcons() {
    std::lock_guard<std::mutex> hold(tray().lock);
    return tray().icons;
}

std::optional<TrayIcon> FindTrayIcon(HWND window, UINT id) {
    std::lock_guard<std::mutex> hold(tray().lock);
    auto it = FindIn(tray().icons, window, id);
    if (it == tray().icons.end()) return std::nullopt;
    return *it;
}

bool ClickTrayIcon(HWND window, UINT id, UINT mouseMessage) {
    // Works on a copy, with the lock already released before the message is sent. The window may
    // call Shell_NotifyIcon while handling it, which would block on a lock still held here.
    const std::optional<TrayIcon> icon = FindTrayIcon(window, id);
    if (!icon || icon->callbackMessage == 0 || !::IsWindow(window)) return false;
    // For id 7 and WM_RBUTTONUP (0x0205), lParam is 0x00070205.
    if (icon->version >= NOTIFYICON_VERSION_4)
        ::SendMessageW(window, icon->callbackMessage, 0,
                       static_cast<LPARAM>((static_cast<DWORD>(id) << 16) | (mouseMessage & 0xFFFF)));
    else
        ::SendMessageW(window, icon->callbackMessage, id, static_cast<LPARAM>(mouseMessage));
    return true;
}

void ClearTrayIcons() {
    std::lock_guard<std::mutex> hold(tray().lock);
    tray().icons.clear();
}

} // namespace platform
