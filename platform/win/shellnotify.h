// The notification area (the tray): Shell_NotifyIcon and the icons it
// keeps, in the process.
//
// An icon is known by its window and its id. NIM_ADD adds one (refused when
// that window already has an icon of that id, or the window does not
// exist), NIM_MODIFY changes the parts uFlags names, NIM_DELETE removes it,
// NIM_SETVERSION keeps uVersion. The parts: NIF_MESSAGE the callback
// message, NIF_ICON the icon, NIF_TIP the tip, NIF_STATE the state bits of
// dwStateMask, NIF_INFO the balloon (szInfo, szInfoTitle, dwInfoFlags; an
// empty text takes the balloon down). A record whose cbSize is
// NOTIFYICONDATAW_V1_SIZE (the first form of the record) has a tip of at
// most 64 characters and no state or balloon; a smaller cbSize is refused.
//
// The user's mouse on an icon (platform::ClickTrayIcon, the UI driver's
// "tray" step) reaches the icon's window as its callback message: with
// uVersion below 4, wParam is the icon's id and lParam the mouse message
// (WM_RBUTTONUP ...); with NOTIFYICON_VERSION_4, lParam carries the mouse
// message in its low word and the id in its high word, wParam the anchor
// point (0, 0). An icon without a callback message hears nothing. A window
// destroyed keeps its icons until they are deleted, as there.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr DWORD NIM_ADD = 0x00000000;
inline constexpr DWORD NIM_MODIFY = 0x00000001;
inline constexpr DWORD NIM_DELETE = 0x00000002;
inline constexpr DWORD NIM_SETFOCUS = 0x00000003;
inline constexpr DWORD NIM_SETVERSION = 0x00000004;

inline constexpr UINT NIF_MESSAGE = 0x00000001;
inline constexpr UINT NIF_ICON = 0x00000002;
inline constexpr UINT NIF_TIP = 0x00000004;
inline constexpr UINT NIF_STATE = 0x00000008;
inline constexpr UINT NIF_INFO = 0x00000010;

inline constexpr DWORD NIS_HIDDEN = 0x00000001;
inline constexpr DWORD NIS_SHAREDICON = 0x00000002;

inline constexpr DWORD NIIF_NONE = 0x00000000;
inline constexpr DWORD NIIF_INFO = 0x00000001;
inline constexpr DWORD NIIF_WARNING = 0x00000002;
inline constexpr DWORD NIIF_ERROR = 0x00000003;

inline constexpr UINT NOTIFYICON_VERSION = 3;
inline constexpr UINT NOTIFYICON_VERSION_4 = 4;

// What the balloon tells its window (in place of the mouse message).
inline constexpr UINT NIN_BALLOONUSERCLICK = 0x0400 + 5;

struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    union {
        UINT uTimeout;
        UINT uVersion;
    };
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    GUID guidItem;
    HICON hBalloonIcon;
};
typedef NOTIFYICONDATAW NOTIFYICONDATA;
typedef NOTIFYICONDATAW* PNOTIFYICONDATAW;
typedef NOTIFYICONDATAW* PNOTIFYICONDATA;

// The size of the first form of the record: up to a tip of 64 characters.
inline constexpr DWORD NOTIFYICONDATAW_V1_SIZE =
    static_cast<DWORD>(offsetof(NOTIFYICONDATAW, szTip) + 64 * sizeof(WCHAR));

BOOL Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATAW lpData);
#define Shell_NotifyIconW Shell_NotifyIcon

namespace platform {

// One icon of the notification area, as the user sees it.
struct TrayIcon {
    HWND window = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0; // 0: none
    HICON icon = nullptr;
    std::wstring tip;
    DWORD state = 0;
    std::wstring balloon; // empty: none showing
    std::wstring balloonTitle;
    DWORD balloonFlags = 0;
    UINT version = 0;
};

// The icons, in the order they were added.
std::vector<TrayIcon> TrayIcons();
std::optional<TrayIcon> FindTrayIcon(HWND window, UINT id);

// The user's mouse message (WM_LBUTTONUP, WM_RBUTTONUP, NIN_BALLOONUSERCLICK
// ...) on the icon: its window gets the callback message, sent. False when
// there is no such icon or it has no callback message.
bool ClickTrayIcon(HWND window, UINT id, UINT mouseMessage);

// Removes every icon (tests).
void ClearTrayIcons();

} // namespace platform

#pragma GCC visibility pop
