#include "roadstore/subclasswnd.h"

#include "base/winconst.h"
#include "ui/wnd.h"

CSubclassWnd::~CSubclassWnd() {
    HookWindow(static_cast<HWND>(nullptr));
}

BOOL CSubclassWnd::HookWindow(CWnd* wnd) {
    return HookWindow(wnd != nullptr ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr));
}

BOOL CSubclassWnd::HookWindow(HWND hwnd) {
    if (m_hWnd != nullptr) {
        if (::IsWindow(m_hWnd)) platform::SetWindowProc(m_hWnd, m_previous);
        m_hWnd = nullptr;
        m_previous = nullptr;
    }
    if (hwnd == nullptr) return TRUE;
    if (!::IsWindow(hwnd)) return FALSE;
    m_previous = platform::GetWindowProc(hwnd);
    m_hWnd = hwnd;
    platform::SetWindowProc(hwnd,
                            [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Dispatch(h, m, w, l); });
    return TRUE;
}

LRESULT CSubclassWnd::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) { // the window goes: the earlier procedure ends it, the hook forgets it
        platform::WindowProc previous = m_previous;
        m_hWnd = nullptr;
        m_previous = nullptr;
        return previous ? previous(hwnd, message, wParam, lParam)
                        : ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const UINT savedMsg = m_msg;
    const WPARAM savedW = m_wParam;
    const LPARAM savedL = m_lParam;
    m_msg = message;
    m_wParam = wParam;
    m_lParam = lParam;
    const LRESULT result = WindowProc(message, wParam, lParam);
    m_msg = savedMsg;
    m_wParam = savedW;
    m_lParam = savedL;
    return result;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_previous) return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    // A copy: the handler below may unhook this object.
    platform::WindowProc previous = m_previous;
    return previous(m_hWnd, message, wParam, lParam);
}

LRESULT CSubclassWnd::Default() {
    return CSubclassWnd::WindowProc(m_msg, m_wParam, m_lParam);
}
