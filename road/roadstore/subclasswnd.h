// CSubclassWnd: watches the messages of a window that belongs to someone
// else (a control with its own CWnd, say) without being its CWnd. The hook
// replaces the window's procedure; WindowProc sees each message first and
// passes it on with Default (or the base WindowProc), which calls the
// procedure the window had before. Several hooks on one window form a chain
// (the latest sees a message first); any of them may unhook at any time, the
// rest of the chain passing messages on as before. A destroyed window
// unhooks every hook.
#pragma once
#pragma GCC visibility push(default)

#include "win/window.h"

class CWnd;

class CSubclassWnd {
public:
    CSubclassWnd() = default;
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Hooks the window (null: unhooks). False when it is no window.
    BOOL HookWindow(HWND hwnd);
    BOOL HookWindow(CWnd* wnd);
    BOOL IsHooked() const { return m_hWnd != nullptr; }
    HWND GetHwnd() const { return m_hWnd; }

protected:
    // Every message of the hooked window; the default passes it on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled on to the window's earlier procedure.
    LRESULT Default();

private:
    LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unhook();

    HWND m_hWnd = nullptr;
    platform::WindowProc m_previous;
    UINT m_msg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

#pragma GCC visibility pop
