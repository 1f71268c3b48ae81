#include "roadstore/subclasswnd.h"

#include "base/winconst.h"
#include "ui/wnd.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
// The hooks of each window, the earliest first: each one's earlier procedure
// is the dispatcher of the one before it.
std::map<HWND, std::vector<CSubclassWnd*>>& Chains() {
    static std::map<HWND, std::vector<CSubclassWnd*>> chains;
    return chains;
}
} // namespace

CSubclassWnd::~CSubclassWnd() {
    Unhook();
}

BOOL CSubclassWnd::HookWindow(CWnd* wnd) {
    return HookWindow(wnd != nullptr ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr));
}

// Out of the window's chain: the latest hook gives the window its earlier
// procedure back; one further down hands it to the hook above.
void CSubclassWnd::Unhook() {
    if (m_hWnd == nullptr) return;
    auto found = Chains().find(m_hWnd);
    if (found != Chains().end()) {
        std::vector<CSubclassWnd*>& chain = found->second;
        auto self = std::find(chain.begin(), chain.end(), this);
        if (self != chain.end()) {
            if (self + 1 == chain.end()) {
                if (::IsWindow(m_hWnd)) platform::SetWindowProc(m_hWnd, m_previous);
            } else {
                (*(self + 1))->m_previous = m_previous;
            }
            chain.erase(self);
        }
        if (chain.empty()) Chains().erase(found);
    }
    m_hWnd = nullptr;
    m_previous = nullptr;
}

BOOL CSubclassWnd::HookWindow(HWND hwnd) {
    Unhook();
    if (hwnd == nullptr) return TRUE;
    if (!::IsWindow(hwnd)) return FALSE;
    m_previous = platform::GetWindowProc(hwnd);
    m_hWnd = hwnd;
    platform::SetWindowProc(hwnd,
                            [this](HWND h, UINT m, WPARAM w, LPARAM l) { return Dispatch(h, m, w, l); });
    Chains()[hwnd].push_back(this);
    return TRUE;
}

LRESULT CSubclassWnd::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) { // the window goes: the earlier procedure ends it, the hook forgets it
        platform::WindowProc previous = m_previous;
        auto found = Chains().find(m_hWnd);
        if (found != Chains().end()) {
            std::erase(found->second, this);
            if (found->second.empty()) Chains().erase(found);
        }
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
