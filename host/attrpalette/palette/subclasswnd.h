// A window-procedure hook with no window of its own. Hooks on one window
// chain, the newest receiving the messages first; each passes what it does
// not take on to the next and the last to the window's own procedure. At
// WM_NCDESTROY every hook leaves the window before its own procedure sees
// the message.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "win/window.h"

class CWnd;

class CDySubclassWnd {
public:
    CDySubclassWnd() = default;
    virtual ~CDySubclassWnd();
    CDySubclassWnd(const CDySubclassWnd&) = delete;
    CDySubclassWnd& operator=(const CDySubclassWnd&) = delete;

    // Hooks the window; null takes the hook off its window. False when the
    // handle is no window.
    BOOL HookWindow(HWND hwnd);
    BOOL HookWindow(CWnd* wnd);
    BOOL IsHooked() const { return m_hWnd != nullptr; }
    HWND GetHwnd() const { return m_hWnd; }

    // Every message of the hooked window; the default passes it on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled on to the next hook or the window.
    LRESULT Default();

private:
    friend struct CDySubclassWndChain;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    CDySubclassWnd* m_pNext = nullptr; // the hook before this one
    UINT m_msg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

#pragma GCC visibility pop
