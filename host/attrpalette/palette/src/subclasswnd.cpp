// The hook chains, one a hooked window, in one process-wide map.
#include "attrpalette/palette/subclasswnd.h"

#include "ui/wnd.h"

#include <map>

// The chain of a window: its newest hook and the window's own procedure.
struct CDySubclassWndChain {
    // Never null while the entry is in the map once HookWindow has finished: the last hook to
    // leave erases the entry. Dispatch relies on this.
    CDySubclassWnd* newest = nullptr;
    platform::WindowProc original;

    // Allocated once and never deleted, so a hook destroyed during static destruction still finds
    // a valid map.
    static std::map<HWND, CDySubclassWndChain>& All() {
        static auto* chains = new std::map<HWND, CDySubclassWndChain>;
        return *chains;
    }
    static CDySubclassWndChain* Of(HWND hwnd) {
        auto it = All().find(hwnd);
        return it == All().end() ? nullptr : &it->second;
    }
    // Takes every hook off and gives the window its own procedure back.
    static void Dissolve(HWND hwnd) {
        CDySubclassWndChain* chain = Of(hwnd);
        if (chain == nullptr) return;
        for (CDySubclassWnd* hook = chain->newest; hook != nullptr;) {
            // Read before the hook's link is cleared, or the walk would stop after one hook.
            CDySubclassWnd* next = hook->m_pNext;
            hook->m_hWnd = nullptr;
            hook->m_pNext = nullptr;
            hook = next;
        }
        // The procedure goes back before the erase, which destroys the chain that holds it.
        platform::SetWindowProc(hwnd, chain->original);
        All().erase(hwnd);
    }
    static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        CDySubclassWndChain* chain = Of(hwnd);
        if (chain == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            // A copy, because Dissolve erases the chain and the message still has to reach the
            // window's own procedure.
            platform::WindowProc original = chain->original;
            Dissolve(hwnd);
            return original ? original(hwnd, message, wParam, lParam) : 0;
        }
        return chain->newest->Handle(message, wParam, lParam);
    }
};

// Leaves the chain, so the window cannot call a destroyed hook.
CDySubclassWnd::~CDySubclassWnd() {
    HookWindow(static_cast<HWND>(nullptr));
}

BOOL CDySubclassWnd::HookWindow(CWnd* wnd) {
    return HookWindow(wnd ? wnd->GetSafeHwnd() : static_cast<HWND>(nullptr));
}

// The old window is released first, so a call with an invalid handle returns FALSE and leaves the
// hook unhooked.
BOOL CDySubclassWnd::HookWindow(HWND hwnd) {
    if (m_hWnd != nullptr) {
        CDySubclassWndChain* chain = CDySubclassWndChain::Of(m_hWnd);
        if (chain != nullptr) {
            // Walks the links rather than the hooks, so the newest needs no special case. In C, B,
            // A, removing B sets C's link to A; removing C sets chain->newest to B.
            CDySubclassWnd** link = &chain->newest;
            while (*link != nullptr && *link != this)
                link = &(*link)->m_pNext;
            if (*link == this) *link = m_pNext;
            if (chain->newest == nullptr) {
                platform::SetWindowProc(m_hWnd, chain->original);
                CDySubclassWndChain::All().erase(m_hWnd);
            }
        }
        m_hWnd = nullptr;
        m_pNext = nullptr;
    }
    if (hwnd == nullptr) return TRUE;
    if (!::IsWindow(hwnd)) return FALSE;
    CDySubclassWndChain* chain = CDySubclassWndChain::Of(hwnd);
    if (chain == nullptr) {
        CDySubclassWndChain fresh;
        // Read before Dispatch is installed; afterwards it would be Dispatch itself, and passing a
        // message on would never end.
        fresh.original = platform::GetWindowProc(hwnd);
        chain = &CDySubclassWndChain::All().emplace(hwnd, std::move(fresh)).first->second;
        platform::SetWindowProc(hwnd, [](HWND h, UINT m, WPARAM w, LPARAM l) {
            return CDySubclassWndChain::Dispatch(h, m, w, l);
        });
    }
    m_pNext = chain->newest;
    chain->newest = this;
    m_hWnd = hwnd;
    return TRUE;
}

// While the hook handles the message, the thread's current message (what
// CWnd::GetCurrentMessage answers) is that message; both are restored after.
LRESULT CDySubclassWnd::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handling a message may send another to the same window and re-enter this hook. Restoring the
    // outer values lets a later Default() pass on the outer message.
    const UINT msg = m_msg;
    const WPARAM w = m_wParam;
    const LPARAM l = m_lParam;
    MSG* current = const_cast<MSG*>(CWnd::GetCurrentMessage());
    const MSG saved = *current;
    m_msg = message;
    m_wParam = wParam;
    m_lParam = lParam;
    current->hwnd = m_hWnd;
    current->message = message;
    current->wParam = wParam;
    current->lParam = lParam;
    const LRESULT result = WindowProc(message, wParam, lParam);
    *current = saved;
    m_msg = msg;
    m_wParam = w;
    m_lParam = l;
    return result;
}

// Goes through the next hook's Handle, not its WindowProc, so that hook records the message for
// its own Default().
LRESULT CDySubclassWnd::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pNext != nullptr) return m_pNext->Handle(message, wParam, lParam);
    CDySubclassWndChain* chain = CDySubclassWndChain::Of(m_hWnd);
    if (chain != nullptr && chain->original) return chain->original(m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CDySubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return PassOn(message, wParam, lParam);
}

// Passes on the parameters as they arrived; to forward changed ones, an override calls the base
// WindowProc with them.
LRESULT CDySubclassWnd::Default() {
    return PassOn(m_msg, m_wParam, m_lParam);
}
