/*
 * Ties window handles to CWnd objects and carries messages between them. Each handle has a
 * UiWindow record in one table, with its rectangle, font, icons, menu and bound objects.
 * RouteMessage, the procedure of the windows made here, finds the record and calls the object's
 * WindowProc, which tries the message map and then the default handling. A new window is bound to
 * its object by its first message, through a thread-local, and its record goes after WM_NCDESTROY.
 * Geometry is computed from the records, and the ui functions use it to find the window under a
 * point and to send mouse moves.
 */
#include "ui/wnd.h"

#include "base/guard.h"
#include "controlstate.h"
#include "native.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/input.h"
#include "win/msgbox.h"
#include "win/windowpos.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <vector>

namespace ui::detail {
namespace {

// Both live as long as the process: windows may still be destroyed while
// static objects go away at exit.
std::recursive_mutex& tableMutex() {
    static auto* m = new std::recursive_mutex;
    return *m;
}
std::map<HWND, std::unique_ptr<UiWindow>>& table() {
    static auto* t = new std::map<HWND, std::unique_ptr<UiWindow>>;
    return *t;
}

// The object whose window is being created: its first message attaches it.
struct PendingCreate {
    CWnd* wnd = nullptr;
    RECT rect{};
};
// Set by CreateNative just before the window is made and taken by the first message that creates a
// record on this thread. Windows made later within the same creation therefore find no object
// waiting.
thread_local PendingCreate tlsPending;

// The objects whose windows are being created, innermost first: one that
// goes while its window is made (a frame deletes itself when its creation
// fails and its window is destroyed) is marked, so that the creation
// touches it no more.
struct Creating {
    const CWnd* wnd;
    bool gone;
    Creating* outer;
};
// The entries lie on the stack of the CreateNative calls and are linked through outer, so a
// creation nested in another's handler has its own entry and puts the outer one back when it ends.
thread_local Creating* tlsCreating = nullptr;
// The message now being handled on this thread. Default passes it on, which is why RouteMessage
// must restore it after a nested message.
thread_local MSG tlsCurrent{};

LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace

// Changes A to Z alone, so class names compare the same way under any locale.
std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

// The buffer has one place more than the length for the terminator, and the final resize cuts the
// string to what was copied.
std::wstring WindowText(HWND hwnd) {
    int n = ::GetWindowTextLengthW(hwnd);
    std::wstring s(static_cast<std::size_t>(std::max(n, 0)) + 1, L'\0');
    int got = ::GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(got, 0)));
    return s;
}

// Calls DefWindowProcW directly, so neither the window's own procedure nor its CWnd handlers see
// this WM_SETTEXT.
void SetRawText(HWND hwnd, const std::wstring& text) {
    ::DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The table owns the record and drops it when the window is destroyed. Code that sends messages
// between two uses of the pointer must look it up again, as SetWindowPos does.
UiWindow* FindRecord(HWND hwnd) {
    std::lock_guard lock(tableMutex());
    auto it = table().find(hwnd);
    return it == table().end() ? nullptr : it->second.get();
}

// Makes the record on first use. A null or dead handle gives nullptr, so the table does not gain
// entries for windows that no longer exist.
UiWindow* EnsureRecord(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    std::lock_guard lock(tableMutex());
    auto& slot = table()[hwnd];
    if (!slot) {
        slot = std::make_unique<UiWindow>();
        slot->hwnd = hwnd;
        // The class name is kept in lower case, so later comparisons use lower-case names such as
        // syslistview32.
        slot->cls = Lower(platform::WindowClassName(hwnd));
        slot->state = MakeControlState(slot->cls, hwnd);
    }
    return slot.get();
}

// The end of the line for a message no handler took. The control's own state gets it first and may
// mark it handled; then come dialog closing, fonts and icons from the record, and last the system
// default.
LRESULT NativeDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (UiWindow* rec = FindRecord(hwnd)) {
        if (rec->state) {
            bool handled = false;
            LRESULT r = rec->state->Proc(hwnd, message, wParam, lParam, handled);
            if (handled) return r;
        }
        if (rec->cls == L"#32770") {
            // Closing a dialog is turned into the Cancel command, so the close box and the Cancel
            // button run the same handler. The window is not destroyed here.
            if (message == WM_CLOSE) {
                ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return 0;
            }
        }
        if (message == WM_SETFONT) {
            rec->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        }
        if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(rec->font);
        if (message == WM_SETICON) {
            // Slot 1 holds the big icon and slot 0 the small one. The icon replaced is returned,
            // as WM_SETICON promises its sender.
            HICON old = rec->icons[wParam ? 1 : 0];
            rec->icons[wParam ? 1 : 0] = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        if (message == WM_GETICON) return reinterpret_cast<LRESULT>(rec->icons[wParam ? 1 : 0]);
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

namespace {

// Takes the record out of the table under the lock, then works on it with the lock released, since
// PostNcDestroy runs a class's own code.
void Cleanup(HWND hwnd) {
    std::unique_ptr<UiWindow> rec;
    {
        std::lock_guard lock(tableMutex());
        auto it = table().find(hwnd);
        if (it == table().end()) return;
        rec = std::move(it->second);
        table().erase(it);
    }
    // The temporary wrapper dies with the record; with its handle cleared, its destructor has no
    // window to look for.
    if (rec->temporary) rec->temporary->m_hWnd = nullptr;
    CWnd* wnd = rec->permanent;
    rec.reset();
    // The object is told only if it still holds this window. Its handle is cleared first, so an
    // object that deletes itself in PostNcDestroy does not try to destroy the window again.
    if (wnd && wnd->m_hWnd == hwnd) {
        wnd->m_hWnd = nullptr;
        wnd->PostNcDestroy(); // may delete the object
    }
}

// The procedure behind every window created through Router. It binds a new window to its object,
// hands the message to the object or, without one, to NativeDefault, and returns the answer.
LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    UiWindow* rec = FindRecord(hwnd);
    if (!rec) {
        rec = EnsureRecord(hwnd);
        // First message of a window being created: binding it here lets the object handle even its
        // creation messages. The pending entry is cleared at once, so a child made by those
        // handlers is not bound to the same object.
        if (rec && tlsPending.wnd) {
            rec->permanent = tlsPending.wnd;
            rec->rect = tlsPending.rect;
            tlsPending.wnd->m_hWnd = hwnd;
            tlsPending.wnd = nullptr;
        }
    }
    CWnd* wnd = rec ? rec->permanent : nullptr;
    // A handler may send further messages, each of which comes through here. Saving and restoring
    // the current one keeps Default right for the outer handler once the inner message is done.
    MSG saved = tlsCurrent;
    tlsCurrent = MSG{hwnd, message, wParam, lParam, 0, {}};
    // A handler that throws has failed this message (its answer is 0); the
    // failure is reported and the window goes on.
    LRESULT r = 0;
    if (wnd)
        platform::GuardedCall(L"window message handler",
                              [&] { r = wnd->WindowProc(message, wParam, lParam); });
    else
        r = NativeDefault(hwnd, message, wParam, lParam);
    tlsCurrent = saved;
    // Done after the handler, because WM_NCDESTROY is still handled with the record and object in
    // place. Neither rec nor wnd may be used from here on.
    if (message == WM_NCDESTROY) Cleanup(hwnd);
    return r;
}

} // namespace

platform::WindowProc Router() {
    return RouteMessage;
}

// For 9 points the height is (864 + 36) / 72 = 12, so the base is 6 across and 12 down. Position
// 10, 10 becomes 15, 15 and size 50 by 14 becomes 75 by 21, giving the rectangle 15, 15, 90, 36.
// Sizes are rounded apart from positions, so equal controls come out equal wherever they stand.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, int pointSize) {
    // Base units of a dialog font: its height in pixels at 96 dpi, and half
    // of it as the average character width (1 dialog unit = base/4 across,
    // base/8 down).
    int height = (std::max(pointSize, 1) * 96 + 36) / 72;
    int baseX = std::max(height / 2, 1);
    int baseY = height;
    auto mx = [&](int v) { return (v * baseX + 2) / 4; };
    auto my = [&](int v) { return (v * baseY + 4) / 8; };
    return RECT{mx(x), my(y), mx(x) + mx(cx), my(y) + my(cy)};
}

} // namespace ui::detail

using namespace ui::detail;

struct UiWindowAccess {
    static platform::WindowProc& Super(CWnd& w) { return w.m_superProc; }
};

// ---------------------------------------------------------------------------
// CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // An entry without a function ends a table; FindMessageEntry stops at it. The map's null base
    // pointer ends the walk over the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches from the object's own class towards its bases and takes the first match, so a derived
// class's entry wins. Commands and notifications match by code and id, reflected ones by code
// alone since the control is the receiver, and the rest by message number.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    bool keyed = message == WM_COMMAND || message == WM_NOTIFY;
    bool reflected = message == OCM_COMMAND || message == OCM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message) continue;
            if (reflected) {
                if (e->nCode == code) return e;
                continue;
            }
            if (!keyed) return e;
            // An entry covers a range of ids with both ends included: one from 100 to 110 takes
            // 105, and a single id has equal ends.
            if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
        }
    }
    return nullptr;
}

IDispatch* CCmdTarget::GetIDispatch(BOOL) {
    return nullptr;
}

// Runs the command handler for an id and code. TRUE means that a handler was found; what the
// handler returns is not looked at.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(code), id);
    if (!e) return FALSE;
    if (handlerInfo) return TRUE; // asked only whether a handler exists
    AFX_MSGCALL call{WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(extra), id, nullptr};
    e->pfn(this, call);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CWnd

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Every creation in progress for this object is marked, so that CreateNative, still on the
    // stack, returns without touching its members.
    for (Creating* c = tlsCreating; c; c = c->outer)
        if (c->wnd == this) c->gone = true;
    if (m_hWnd) {
        UiWindow* rec = FindRecord(m_hWnd);
        // Only the object bound to the window takes the window with it. A wrapper that is not the
        // bound one just lets go of the handle.
        if (rec && rec->permanent == this) {
            // The object goes before its window: destroy the window without
            // calling back into the object being destroyed.
            rec->permanent = nullptr;
            HWND h = m_hWnd;
            m_hWnd = nullptr;
            // A subclassed window gets its own procedure back first, so its last messages no
            // longer come through this object's route.
            if (m_superProc) platform::SetWindowProc(h, m_superProc);
            ::DestroyWindow(h);
        } else {
            m_hWnd = nullptr;
        }
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    UiWindow* rec = FindRecord(hwnd);
    return rec ? rec->permanent : nullptr;
}

// Returns the bound object or else a temporary wrapper, made once per window to suit its class and
// owned by the record. A caller must not delete the wrapper or keep it past the window's life. A
// handle that is no window gives nullptr.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    UiWindow* rec = FindRecord(hwnd);
    if (!rec) rec = EnsureRecord(hwnd);
    if (!rec) return nullptr;
    if (rec->permanent) return rec->permanent;
    if (!rec->temporary) {
        rec->temporary = MakeTemporaryWrapper(rec->cls);
        rec->temporary->m_hWnd = hwnd;
    }
    return rec->temporary.get();
}

// Keeps the binding one to one: it fails when the object already has a window or the window
// already has an object. The window's procedure is left alone.
BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd) return FALSE;
    UiWindow* rec = EnsureRecord(hwnd);
    if (!rec || rec->permanent) return FALSE;
    rec->permanent = this;
    m_hWnd = hwnd;
    return TRUE;
}

// Separates the two without destroying the window, and the caller gets the handle. Afterwards the
// object's destructor has no window to destroy.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (UiWindow* rec = FindRecord(h); rec && rec->permanent == this) rec->permanent = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!hwnd || m_hWnd || !::IsWindow(hwnd)) return FALSE;
    bool ours = FindRecord(hwnd) != nullptr;
    if (!ours) {
        // A window made outside ui: route its messages through this object
        // and keep its own procedure for DefWindowProc.
        platform::WindowProc old = platform::GetWindowProc(hwnd);
        // DefWindowProc later passes unhandled messages to this procedure, so one must be there;
        // the system default stands in when the window reports none.
        m_superProc = old ? old : platform::WindowProc(::DefWindowProcW);
        platform::SetWindowProc(hwnd, Router());
    }
    if (!Attach(hwnd)) return FALSE;
    // Called once the object is bound, so an override can already use m_hWnd.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    return SubclassWindow(parent->GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
}

// The window's own procedure goes back before the binding is cut, so later messages reach it
// directly.
HWND CWnd::UnsubclassWindow() {
    HWND h = m_hWnd;
    if (m_superProc) {
        platform::SetWindowProc(h, m_superProc);
        m_superProc = nullptr;
    }
    return Detach();
}

// Makes the window and binds this object to it. The object may be deleted by its own handlers
// during the creation, so the order of the steps after the window call matters.
BOOL CWnd::CreateNative(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                        const RECT& rect, HWND parent, int id) {
    if (m_hWnd) return FALSE;
    tlsPending = PendingCreate{this, rect};
    Creating creating{this, false, tlsCreating};
    tlsCreating = &creating;
    HWND h = platform::CreateWindowHandle(className, title ? title : L"", parent, Router(), style, id);
    tlsCreating = creating.outer;
    // If no message took the entry, it must not stay: the next window made on this thread would be
    // bound to this object. Only the pointer is compared, which is allowed even when the object is
    // gone.
    if (tlsPending.wnd == this) tlsPending.wnd = nullptr;
    if (creating.gone) return FALSE; // deleted while its window was made
    if (!h) {
        // The first message may have bound a window that then failed to be created, so the handle
        // is cleared again.
        m_hWnd = nullptr;
        return FALSE;
    }
    UiWindow* rec = EnsureRecord(h);
    // Covers a window whose creation sent no message through Router: it is bound here instead.
    if (rec && !rec->permanent) {
        rec->permanent = this;
        m_hWnd = h;
    }
    // CreateWindowHandle is given no extended style, so it is set afterwards, and handlers that
    // run during the creation do not see it yet.
    if (exStyle) ::SetWindowLongPtrW(h, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    if (rec) {
        rec->rect = rect;
        // A window that was given no font while being made takes over its parent's.
        if (parent && !rec->font)
            if (UiWindow* p = FindRecord(parent)) rec->font = p->font;
        CalcNonClient(h);
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

// Offers all the values to PreCreateWindow, which may change them or stop the creation with FALSE.
// The window is then made from the structure and not from the arguments, except for the id.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID) {
    CREATESTRUCT cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    if (!PreCreateWindow(cs)) return FALSE;
    // The class comes from the structure if it names one, then from the C++ class, and at last
    // falls back to AfxWnd.
    const wchar_t* cls = cs.lpszClass && *cs.lpszClass ? cs.lpszClass : NativeClassName();
    if (!cls || !*cls) cls = L"AfxWnd";
    RECT r{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    return CreateNative(cls, cs.lpszName, static_cast<DWORD>(cs.style), cs.dwExStyle, r, cs.hwndParent,
                        static_cast<int>(id));
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    RECT r{x, y, x + width, y + height};
    // The one parameter means two things: a child window's id, or the menu of any other window,
    // which is stored in the record once the window exists.
    UINT id = (style & WS_CHILD) ? HandleToValue(idOrMenu) : 0;
    BOOL ok = CreateEx(exStyle, className, windowName, style, r, FromHandle(parent), id, param);
    if (ok && !(style & WS_CHILD) && idOrMenu)
        if (UiWindow* rec = FindRecord(m_hWnd)) rec->menu = idOrMenu;
    return ok;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}
void CWnd::PreSubclassWindow() {}
// Cleanup calls this as its last step, with m_hWnd already null, so an override may delete the
// object.
void CWnd::PostNcDestroy() {}

// --- dialog items

CWnd* CWnd::GetDlgItem(int id) const {
    HWND h = ::GetDlgItem(m_hWnd, id);
    if (!h) {
        // The control made on demand is a Static whatever the caller expects, and a second call
        // finds it by its id. In other dialogs an unknown id gives nullptr.
        UiWindow* rec = FindRecord(m_hWnd);
        if (rec && rec->onDemand) {
            // A dialog without a template makes its controls when first asked for.
            h = platform::CreateWindowHandle(L"Static", L"", m_hWnd, Router(), WS_CHILD | WS_VISIBLE, id);
            EnsureRecord(h);
        }
    }
    return FromHandle(h);
}

void CWnd::GetDlgItem(int id, HWND* phWnd) const {
    if (phWnd) *phWnd = GetDlgItem(id)->GetSafeHwnd();
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* w = GetDlgItem(id)) w->GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const {
    CWnd* w = GetDlgItem(id);
    if (!w) {
        // The caller's buffer gets an empty string even when there is no such control, provided it
        // has room for the terminator.
        if (buffer && maxCount > 0) buffer[0] = 0;
        return 0;
    }
    return w->GetWindowText(buffer, maxCount);
}

// The sign flag chooses how the same bits are written: 0xFFFFFFFF becomes "-1" when signed and
// "4294967295" when not.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString s;
    if (isSigned)
        s = std::to_wstring(static_cast<int>(value));
    else
        s = std::to_wstring(value);
    SetDlgItemText(id, s);
}

// Accepts a whole decimal number with blanks or tabs around it; anything else gives 0. Since 0 is
// also a proper value, a caller tells the two apart by translated, which is cleared first and set
// only on success.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated) *translated = FALSE;
    CString text;
    GetDlgItemText(id, text);
    std::wstring s = text.str();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    bool neg = false;
    // A minus sign is taken only for signed values, so "-5" read as unsigned stops at the digit
    // test below.
    if (i < s.size() && s[i] == L'-' && isSigned) {
        neg = true;
        ++i;
    }
    if (i >= s.size() || s[i] < L'0' || s[i] > L'9') return 0;
    unsigned long long v = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
        v = v * 10 + static_cast<unsigned>(s[i] - L'0');
        // Checked at every digit, so a long row of digits ends here before the 64-bit sum can
        // overflow.
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    if (i != s.size()) return 0;
    // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not.
    // Unsigned values were already limited in the loop.
    if (isSigned && v > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    return neg ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(BM_SETCHECK, check, 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Sets every direct child whose id lies in the range, checking one and clearing the rest. A
// checkId outside the range leaves all of them cleared.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (HWND h : ui::ChildWindows(m_hWnd)) {
        int id = ::GetDlgCtrlID(h);
        if (id >= firstId && id <= lastId)
            ::SendMessageW(h, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The first checked one in the order of ChildWindows wins; 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) {
    for (HWND h : ui::ChildWindows(m_hWnd)) {
        int id = ::GetDlgCtrlID(h);
        if (id >= firstId && id <= lastId && ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
    }
    return 0;
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
int CWnd::SetDlgCtrlID(int id) {
    int old = GetDlgCtrlID();
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, id);
    return old;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    std::vector<HWND> stops;
    for (HWND h : ui::ChildWindows(m_hWnd))
        if ((::GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) && ::IsWindowEnabled(h) && ::IsWindowVisible(h))
            stops.push_back(h);
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control ? control->m_hWnd : nullptr);
    std::size_t n = stops.size();
    // For a control that is not a stop, the starting place is chosen so that the step below lands
    // on an end. With three stops, next starts at 2 and gives (2 + 1) % 3 = 0, the first; previous
    // starts at 0 and gives (0 + 2) % 3 = 2, the last.
    std::size_t at =
        it == stops.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(it - stops.begin());
    return FromHandle(stops[previous ? (at + n - 1) % n : (at + 1) % n]);
}

// A group runs from the nearest WS_GROUP control at or before this one up to the next such
// control. With WS_GROUP on controls 0 and 2, the group of control 1 is 0 and 1, so its next item
// wraps round to 0. Disabled and hidden controls are not skipped.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
    if (!control) return nullptr;
    std::vector<HWND> all = ui::ChildWindows(m_hWnd);
    auto it = std::find(all.begin(), all.end(), control->m_hWnd);
    if (it == all.end()) return nullptr;
    std::size_t at = static_cast<std::size_t>(it - all.begin());
    std::size_t first = at;
    while (first > 0 && !(::GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP))
        --first;
    std::size_t last = at + 1;
    while (last < all.size() && !(::GetWindowLongW(all[last], GWL_STYLE) & WS_GROUP))
        ++last;
    std::size_t n = last - first;
    std::size_t pos = at - first;
    return FromHandle(all[first + (previous ? (pos + n - 1) % n : (pos + 1) % n)]);
}

// --- state

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::ShowWindow(int cmdShow) {
    return ::ShowWindow(m_hWnd, cmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
void CWnd::SetWindowText(LPCTSTR text) {
    ::SetWindowTextW(m_hWnd, text ? text : L"");
}
void CWnd::GetWindowText(CString& text) const {
    text = WindowText(m_hWnd);
}
int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const {
    return ::GetWindowTextW(m_hWnd, buffer, maxCount);
}
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}
DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

// A style change with flags moves nothing but tells the window as those
// flags say (SWP_FRAMECHANGED: its non-client area is computed again).
constexpr UINT kStyleChangeFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// A bit in both arguments ends up set, because removal comes first. FALSE means that the style was
// already as asked, and then no message is sent.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD old = GetStyle();
    DWORD now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(now));
    if (flags) SetWindowPos(nullptr, 0, 0, 0, 0, kStyleChangeFlags | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    DWORD old = GetExStyle();
    DWORD now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(now));
    if (flags) SetWindowPos(nullptr, 0, 0, 0, 0, kStyleChangeFlags | flags);
    return TRUE;
}

CWnd* CWnd::SetFocus() {
    HWND old = ::GetFocus();
    // The window that has the focus already gets no messages, so its handlers do not see a loss
    // and gain that did not happen.
    if (old == m_hWnd) return FromHandle(old);
    ::SetFocus(m_hWnd);
    // The old window hears of the loss before the new one hears of the gain, and each is given the
    // other's handle. The old one is tested first, since it may no longer exist.
    if (old && ::IsWindow(old)) ::SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return FromHandle(old);
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
    // Starts at the parent of the window asked about, so a window is not its own child;
    // descendants at any depth count.
    for (HWND h = wnd ? ::GetParent(wnd->m_hWnd) : nullptr; h; h = ::GetParent(h))
        if (h == m_hWnd) return TRUE;
    return FALSE;
}

void CWnd::SetRedraw(BOOL redraw) {
    SendMessage(WM_SETREDRAW, redraw, 0);
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}
BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

// --- geometry

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// Changes the rectangle in the record and then tells the window. The window to insert after is
// ignored, so stacking order does not change. Messages follow in a fixed order: show or hide,
// WM_NCPAINT, WM_MOVE, WM_SIZE.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
    UiWindow* rec = EnsureRecord(m_hWnd);
    if (!rec) return FALSE;
    RECT r = rec->rect;
    if (!(flags & SWP_NOMOVE)) {
        // A move carries the size along; the size step below then measures from the new left and
        // top.
        LONG w = r.right - r.left, h = r.bottom - r.top;
        r = RECT{x, y, x + w, y + h};
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    bool resized = (r.right - r.left) != (rec->rect.right - rec->rect.left) ||
                   (r.bottom - r.top) != (rec->rect.bottom - rec->rect.top);
    const bool moved = r.left != rec->rect.left || r.top != rec->rect.top;
    const bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
    // The edge is remembered because a frame change can alter it while the outer size stays the
    // same. The client area has then changed too, and WM_SIZE must still go out.
    const RECT edgeBefore = rec->nc;
    // Stored before any message is sent, so handlers that ask for the rectangle get the new one.
    rec->rect = r;
    if (resized || frameChanged) CalcNonClient(m_hWnd);
    // The record may have gone with the window while it was asked.
    rec = FindRecord(m_hWnd);
    if (!rec) return FALSE;
    const bool edgeChanged = edgeBefore.left != rec->nc.left || edgeBefore.top != rec->nc.top ||
                             edgeBefore.right != rec->nc.right || edgeBefore.bottom != rec->nc.bottom;
    if (flags & SWP_SHOWWINDOW) ::ShowWindow(m_hWnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ::ShowWindow(m_hWnd, SW_HIDE);
    if (frameChanged && !(flags & SWP_NOREDRAW)) SendMessage(WM_NCPAINT, 1, 0);
    if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (resized || edgeChanged) {
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    return TRUE;
}

namespace {
// The screen point of the window's client origin: each window's rectangle
// lies in its parent's client area, its client area inside its edge.
POINT ClientOrigin(HWND hwnd) {
    // Adds up every level to the top. A window at 100, 50 with an edge of 4 and 20, holding an
    // edgeless child at 10, 10, gives the child the origin 114, 80.
    POINT p{0, 0};
    for (HWND h = hwnd; h; h = ::GetParent(h)) {
        if (UiWindow* rec = FindRecord(h)) {
            p.x += rec->rect.left + rec->nc.left;
            p.y += rec->rect.top + rec->nc.top;
        }
    }
    return p;
}

// The outer size less the edges, and not below zero. A 200 by 100 window with edges 4, 20, 4, 4
// has a client area of 192 by 76. A window without a record counts as empty.
SIZE ClientSize(HWND hwnd) {
    UiWindow* rec = FindRecord(hwnd);
    if (!rec) return SIZE{0, 0};
    const RECT& r = rec->rect;
    return SIZE{std::max<LONG>(0, r.right - r.left - rec->nc.left - rec->nc.right),
                std::max<LONG>(0, r.bottom - r.top - rec->nc.top - rec->nc.bottom)};
}

// ShowWindow's WM_SIZE carries the client size the records keep.
const bool g_clientSizeInstalled = [] {
    // Runs while static objects are initialised; the constant exists only to make that call
    // happen.
    platform::SetClientSizeFunction(&ClientSize);
    return true;
}();
} // namespace

void ui::detail::CalcNonClient(HWND hwnd) {
    UiWindow* rec = FindRecord(hwnd);
    if (!rec) return;
    const RECT window = rec->rect;
    NCCALCSIZE_PARAMS params{};
    // With FALSE as wParam the message carries a plain rectangle: the window's goes in and the
    // client area's comes back in the same coordinates. The difference on each side is the edge.
    params.rgrc[0] = window;
    ::SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    // The window may have been destroyed while handling the message, and the old pointer would
    // then be dangling.
    rec = FindRecord(hwnd);
    if (!rec) return;
    const RECT& client = params.rgrc[0];
    // A client area reaching beyond the window counts as no edge, so the edges in the record are
    // not negative.
    rec->nc = RECT{std::max<LONG>(0, client.left - window.left), std::max<LONG>(0, client.top - window.top),
                   std::max<LONG>(0, window.right - client.right), std::max<LONG>(0, window.bottom - client.bottom)};
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect) return;
    UiWindow* rec = FindRecord(m_hWnd);
    RECT r = rec ? rec->rect : RECT{};
    // The record's rectangle is relative to the parent's client area, so that area's screen origin
    // is added. Without a parent the origin is 0, 0.
    POINT o = ClientOrigin(::GetParent(m_hWnd));
    *rect = RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect) return;
    const SIZE size = ClientSize(m_hWnd);
    *rect = RECT{0, 0, size.cx, size.cy};
}

void CWnd::ScreenToClient(LPPOINT point) const {
    POINT o = ClientOrigin(m_hWnd);
    point->x -= o.x;
    point->y -= o.y;
}
void CWnd::ScreenToClient(LPRECT rect) const {
    POINT o = ClientOrigin(m_hWnd);
    rect->left -= o.x;
    rect->right -= o.x;
    rect->top -= o.y;
    rect->bottom -= o.y;
}
void CWnd::ClientToScreen(LPPOINT point) const {
    POINT o = ClientOrigin(m_hWnd);
    point->x += o.x;
    point->y += o.y;
}
void CWnd::ClientToScreen(LPRECT rect) const {
    POINT o = ClientOrigin(m_hWnd);
    rect->left += o.x;
    rect->right += o.x;
    rect->top += o.y;
    rect->bottom += o.y;
}

int CWnd::GetScrollPos(int bar) const {
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    UiWindow* rec = FindRecord(m_hWnd);
    if (!rec) return 0;
    // List views keep their place in their own state, across in originX and down as the top row.
    // Other windows use the record's scroll pair, horizontal first.
    if (rec->cls == L"syslistview32") {
        auto& s = StateOf<ListViewState>(m_hWnd);
        return bar == SB_HORZ ? s.originX : s.top;
    }
    return rec->scroll[bar == SB_HORZ ? 0 : 1];
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    UiWindow* rec = FindRecord(m_hWnd);
    if (!rec) return 0;
    int old = GetScrollPos(bar);
    if (rec->cls == L"syslistview32") {
        // The list moves by the difference from the old place. Vertical positions are rows of 16
        // pixels, so going from 3 to 5 scrolls by 32.
        auto* list = static_cast<CListCtrl*>(this);
        if (bar == SB_HORZ)
            list->Scroll(CSize(pos - old, 0));
        else
            list->Scroll(CSize(0, (pos - old) * 16));
    } else {
        rec->scroll[bar == SB_HORZ ? 0 : 1] = std::max(pos, 0);
    }
    if (redraw) Invalidate();
    return old;
}

void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const {
    // Windows other than list views report the range 0 to 0. For a list with columns of 100 and 50
    // the horizontal maximum is 149, and with ten rows the vertical one is 9.
    if (minPos) *minPos = 0;
    if (maxPos) *maxPos = 0;
    UiWindow* rec = FindRecord(m_hWnd);
    if (!rec || rec->cls != L"syslistview32" || !maxPos) return;
    auto& s = StateOf<ListViewState>(m_hWnd);
    if (bar == SB_HORZ) {
        int width = 0;
        for (auto& c : s.columns)
            width += c.cx;
        *maxPos = std::max(width - 1, 0);
    } else if (bar == SB_VERT) {
        *maxPos = std::max(static_cast<int>(s.rows.size()) - 1, 0);
    }
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (show)
        ModifyStyle(0, bits);
    else
        ModifyStyle(bits, 0);
}

// The furthest position that still fills the view: ten rows with four to a page give 6, and
// columns 300 wide in a client area of 200 give 100. It is 0 when everything fits.
int CWnd::GetScrollLimit(int bar) {
    UiWindow* rec = FindRecord(m_hWnd);
    if (!rec || rec->cls != L"syslistview32") return 0;
    auto& s = StateOf<ListViewState>(m_hWnd);
    RECT client;
    GetClientRect(&client);
    if (bar == SB_HORZ) {
        int width = 0;
        for (auto& c : s.columns)
            width += c.cx;
        return std::max(width - static_cast<int>(client.right), 0);
    }
    int per = static_cast<CListCtrl*>(this)->GetCountPerPage();
    return std::max(static_cast<int>(s.rows.size()) - per, 0);
}

CWnd* CWnd::SetCapture() {
    return CWnd::FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return CWnd::FromHandle(::GetCapture());
}

// A child window is centred in its parent's client area, in client coordinates. Any other is
// centred over the owner's window, or over the screen when there is none.
void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT r;
    GetWindowRect(&r);
    RECT area{0, 0, ui::kScreenWidth, ui::kScreenHeight};
    CWnd* owner = alternateOwner ? alternateOwner : GetParent();
    if (owner && (GetStyle() & WS_CHILD) == 0) owner->GetWindowRect(&area);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    if (GetStyle() & WS_CHILD) {
        RECT pc;
        GetParent()->GetClientRect(&pc);
        x = (pc.right - w) / 2;
        y = (pc.bottom - h) / 2;
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// --- looks

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT, 0, 0));
    return h ? static_cast<CFont*>(CGdiObject::FromHandle(h)) : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bigIcon ? 1 : 0, 0));
}

// Nothing is painted here: the record counts the requests, and RedrawCount reports the number.
void CWnd::Invalidate(BOOL) {
    if (UiWindow* rec = FindRecord(m_hWnd)) ++rec->redraws;
}
void CWnd::InvalidateRect(LPCRECT, BOOL erase) {
    Invalidate(erase);
}
// Asks the parent for the control's colours as a paint would, so colour handlers run; the brush is
// not used.
void CWnd::UpdateWindow() {
    Invalidate(FALSE);
    ui::ControlColor(m_hWnd);
}
BOOL CWnd::RedrawWindow(LPCRECT, CRgn*, UINT) {
    Invalidate(FALSE);
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    UiWindow* rec = FindRecord(m_hWnd);
    return rec && rec->menu ? CMenu::FromHandle(rec->menu) : nullptr;
}
BOOL CWnd::SetMenu(CMenu* menu) {
    UiWindow* rec = EnsureRecord(m_hWnd);
    if (!rec) return FALSE;
    rec->menu = menu ? menu->m_hMenu : nullptr;
    return TRUE;
}

// --- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    CWnd* w = GetDlgItem(id);
    return w ? w->SendMessage(message, wParam, lParam) : 0;
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && ::GetParent(h))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetWindow(UINT cmd) const {
    // GW_HWNDFIRST 0, GW_HWNDLAST 1, GW_HWNDNEXT 2, GW_HWNDPREV 3, GW_OWNER 4, GW_CHILD 5
    if (cmd == 5) {
        auto kids = ui::ChildWindows(m_hWnd);
        return kids.empty() ? nullptr : FromHandle(kids.front());
    }
    if (cmd == 4) return GetParent();
    // Siblings are the children of the same parent in the order of ChildWindows. A window without
    // a parent gets an empty list, and so nullptr.
    auto sibs = ui::ChildWindows(::GetParent(m_hWnd));
    if (sibs.empty()) return nullptr;
    if (cmd == 0) return FromHandle(sibs.front());
    if (cmd == 1) return FromHandle(sibs.back());
    auto it = std::find(sibs.begin(), sibs.end(), m_hWnd);
    if (it == sibs.end()) return nullptr;
    if (cmd == 2) return ++it == sibs.end() ? nullptr : FromHandle(*it);
    if (cmd == 3) return it == sibs.begin() ? nullptr : FromHandle(*--it);
    return nullptr;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Offers the message to the bound objects from its target window up to top. The first to answer
// TRUE has consumed it.
BOOL CWnd::WalkPreTranslateTree(HWND top, MSG* msg) {
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(msg)) return TRUE;
        // Tested after the offer, so top itself still gets its turn but the windows above it do
        // not.
        if (h == top) break;
    }
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage() {
    return &tlsCurrent;
}

// Passes on the message as it arrived, taken from tlsCurrent. Arguments a handler has changed are
// not used, and a call makes sense only while a message is being handled.
LRESULT CWnd::Default() {
    const MSG* m = GetCurrentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window falls back on the procedure it had before; the others go to
    // NativeDefault.
    if (m_superProc) return m_superProc(m_hWnd, message, wParam, lParam);
    return NativeDefault(m_hWnd, message, wParam, lParam);
}

// Finds the handler for a message. FALSE tells WindowProc to run the default handling; TRUE means
// that the result has been set.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    // A notification the parent has reflected back to this control. Its code sits in the high word
    // of wParam for a command and in the header for WM_NOTIFY.
    if (message == OCM_COMMAND || message == OCM_NOTIFY) {
        UINT code = 0;
        if (message == OCM_COMMAND) {
            code = HIWORD(wParam);
        } else if (auto* hdr = reinterpret_cast<NMHDR*>(lParam)) {
            code = hdr->code;
        } else {
            return FALSE;
        }
        const AFX_MSGMAP_ENTRY* r = FindMessageEntry(message, code, 0);
        if (!r) return FALSE;
        LRESULT notifyResult = 0;
        AFX_MSGCALL call{message, wParam, lParam, 0, result ? result : &notifyResult};
        // The handler's own answer is returned, so a control that handled the notification can
        // still let the parent have it by returning zero.
        return r->pfn(this, call) != 0;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (!e && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // Without a handler of its own the parent still offers the request
        // to the control, as its default OnCtlColor does.
        HBRUSH brush = OnCtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(wParam)),
                                  FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX);
        *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    if (!e && message == WM_DRAWITEM) {
        // Reflected to the owner-drawn control when the parent has no handler.
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    }
    if (!e && message == WM_MEASUREITEM) {
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *result = TRUE;
        return TRUE;
    }
    if (!e) return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0, result};
    *result = e->pfn(this, call);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_COMMAND && message != WM_NOTIFY) return FALSE;
    LRESULT ignored = 0;
    // Adding WM_REFLECT_BASE turns the parent's message into its reflected form, so the control's
    // reflected entries are searched and not those for its own children.
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result ? result : &ignored);
}

namespace {
// The child's own CWnd takes its notification first.
BOOL OfferToChild(HWND self, HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only a direct child is offered the message. The test against self also keeps a window that
    // names itself as sender from getting its own notification back.
    if (!child || child == self || ::GetParent(child) != self) return FALSE;
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    return wnd && wnd->OnChildNotify(message, wParam, lParam, result);
}
} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    // An accelerator's command (code 1, no control) is handled as a menu's.
    int code = HIWORD(wParam) == 1 && lParam == 0 ? 0 : HIWORD(wParam);
    // The control named in lParam comes first, and if it takes the notification the parent's map
    // is not searched. A menu command names no control and goes straight on.
    if (OfferToChild(m_hWnd, reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    return OnCmdMsg(id, code, reinterpret_cast<void*>(lParam), nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    if (OfferToChild(m_hWnd, hdr->hwndFrom, WM_NOTIFY, wParam, lParam, result)) return TRUE;
    UINT id = static_cast<UINT>(hdr->idFrom);
    // The parent's entry must match both the notification code and the control's id. Once one is
    // found the message counts as handled, whatever the handler returns.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, hdr->code, id);
    if (!e) return FALSE;
    AFX_MSGCALL call{WM_NOTIFY, static_cast<WPARAM>(id), lParam, id, result};
    e->pfn(this, call);
    return TRUE;
}

// This and the other default handlers ignore their arguments, because Default takes the message
// from tlsCurrent. An override that calls its base class therefore passes on the original message.
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) {
    return static_cast<BOOL>(Default());
}

// ---------------------------------------------------------------------------
// ui tools

namespace ui {

int RedrawCount(HWND hwnd) {
    UiWindow* rec = FindRecord(hwnd);
    return rec ? rec->redraws : 0;
}

// Lists direct children in the order platform::AllWindows gives. Tab stops, groups, GetWindow and
// WindowAt all take their order from this list.
std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> out;
    // Windows without a parent would otherwise match a null parent and be returned as children.
    if (!parent) return out;
    for (HWND h : platform::AllWindows())
        if (::GetParent(h) == parent) out.push_back(h);
    return out;
}

HWND FindControl(HWND parent, int id) {
    if (!parent) return nullptr;
    // A direct child with the id wins over one deeper down; after that the search goes depth
    // first.
    if (HWND h = ::GetDlgItem(parent, id)) return h;
    // Shown children first: of two pages holding the same id, the shown one's.
    const std::vector<HWND> children = ChildWindows(parent);
    for (bool shown : {true, false})
        for (HWND child : children)
            if (((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0) == shown)
                if (HWND h = FindControl(child, id)) return h;
    return nullptr;
}

namespace {
bool Contains(HWND h, POINT p) {
    CWnd* wnd = CWnd::FromHandle(h);
    if (!wnd) return false;
    RECT r;
    wnd->GetWindowRect(&r);
    // The right and bottom edges are left out, so a point on the border of two adjoining windows
    // belongs to one of them.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

// Finds the topmost visible window at a screen point, first among the top-level windows and then
// inward through the children. A point off the screen gives nullptr, and one over no window the
// desktop.
HWND WindowAt(POINT p) {
    if (p.x < 0 || p.y < 0 || p.x >= kScreenWidth || p.y >= kScreenHeight) return nullptr;
    HWND desktop = ::GetDesktopWindow();
    HWND best = nullptr;
    bool bestTopmost = false;
    for (HWND h : platform::AllWindows()) {
        if (h == desktop || (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(h)) continue;
        if (!Contains(h, p)) continue;
        // A window with both styles lets the mouse through, so what lies beneath it is taken
        // instead.
        const DWORD clickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
        if ((static_cast<DWORD>(::GetWindowLongW(h, GWL_EXSTYLE)) & clickThrough) == clickThrough) continue;
        bool topmost = (::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        // A later window covers an earlier one, except that an ordinary window does not cover a
        // topmost one. If a topmost A is followed by an ordinary B, A stays; a topmost C after
        // them wins.
        if (!best || topmost || !bestTopmost) {
            best = h;
            bestTopmost = bestTopmost || topmost;
        }
    }
    if (!best) return desktop;
    // Goes down one level a turn until no visible child contains the point.
    for (bool deeper = true; deeper;) {
        deeper = false;
        HWND found = nullptr;
        for (HWND child : ChildWindows(best))
            if (::IsWindowVisible(child) && Contains(child, p)) found = child; // the latest made is on top
        if (found) {
            best = found;
            deeper = true;
        }
    }
    return best;
}

namespace {
struct MouseWatchEntry {
    int id;
    MouseMoveWatch watch;
    void* context;
};
std::vector<MouseWatchEntry>& MouseWatches() {
    static std::vector<MouseWatchEntry> watches;
    return watches;
}
// Numbering starts at 1 because AddMouseMoveWatch returns 0 for a watch it does not accept.
int g_nextMouseWatch = 1;
} // namespace

int AddMouseMoveWatch(MouseMoveWatch watch, void* context) {
    if (watch == nullptr) return 0;
    const int id = g_nextMouseWatch++;
    MouseWatches().push_back({id, watch, context});
    return id;
}

void RemoveMouseMoveWatch(int id) {
    auto& watches = MouseWatches();
    watches.erase(
        std::remove_if(watches.begin(), watches.end(), [id](const MouseWatchEntry& e) { return e.id == id; }),
        watches.end());
}

// Moves the cursor, then calls the watches, then sends WM_MOUSEMOVE. The answer is the window
// under the point, even when another one has the mouse captured and gets the message.
HWND MoveMouse(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    HWND under = WindowAt(screen);
    if (under == nullptr) return nullptr;
    // A copy: a watch may add or remove watches; removed ones are skipped.
    const std::vector<MouseWatchEntry> watches = MouseWatches();
    for (const MouseWatchEntry& e : watches) {
        const auto& now = MouseWatches();
        const bool live =
            std::any_of(now.begin(), now.end(), [&](const MouseWatchEntry& n) { return n.id == e.id; });
        if (live) e.watch(e.context, under, screen);
    }
    // Read after the watches have run, since a watch may change the capture. The capturing window
    // gets the move wherever the cursor is, so its client coordinates can be negative.
    HWND target = ::GetCapture() != nullptr ? ::GetCapture() : under;
    // A watch may also have destroyed the target, and then no message is sent.
    if (!::IsWindow(target)) return under;
    POINT client = screen;
    if (CWnd* wnd = CWnd::FromHandle(target)) wnd->ScreenToClient(&client);
    ::SendMessageW(target, WM_MOUSEMOVE, platform::ModifierKeyFlags(), MAKELPARAM(client.x, client.y));
    return under;
}

LRESULT NotifyParentCommand(HWND control, UINT code) {
    HWND parent = ::GetParent(control);
    if (!parent) return 0;
    return ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code),
                          reinterpret_cast<LPARAM>(control));
}

// Fills in the sender's handle and id, so callers set only the code and their own fields. The
// parent's answer is returned; without a parent it is 0, which the tree control takes as consent.
LRESULT NotifyParent(HWND control, NMHDR* header) {
    HWND parent = ::GetParent(control);
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
    if (!parent) return 0;
    return ::SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

} // namespace ui

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // The control answers for itself first (ON_WM_CTLCOLOR_REFLECT).
    HWND child = wnd ? wnd->m_hWnd : nullptr;
    if (child && child != m_hWnd && ::GetParent(child) == m_hWnd)
        if (CWnd* own = FromHandlePermanent(child)) {
            LRESULT r = 0;
            // ctlColor counts from WM_CTLCOLORMSGBOX, so adding that back gives the message to
            // reflect. A null brush counts as no answer, and the default then decides.
            if (own->OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLORMSGBOX + ctlColor,
                              reinterpret_cast<WPARAM>(dc ? dc->m_hDC : nullptr),
                              reinterpret_cast<LPARAM>(child), &r) &&
                r)
                return reinterpret_cast<HBRUSH>(r);
        }
    const MSG* m = GetCurrentMessage();
    // Default would pass on whatever message is current, so it is used only when that really is a
    // colour request.
    if (m->message < WM_CTLCOLORMSGBOX || m->message > WM_CTLCOLORSTATIC) return nullptr;
    return reinterpret_cast<HBRUSH>(Default());
}

namespace ui {
HBRUSH ControlColor(HWND control) {
    HWND parent = control ? ::GetParent(control) : nullptr;
    if (!parent) return nullptr;
    std::wstring cls = platform::WindowClassName(control);
    for (auto& c : cls)
        c = static_cast<wchar_t>(std::towlower(c));
    UINT message = 0;
    if (cls == L"edit") {
        DWORD style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
        message = (style & ES_READONLY) || !::IsWindowEnabled(control) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    } else if (cls == L"static") {
        message = WM_CTLCOLORSTATIC;
    } else if (cls == L"button") {
        message = WM_CTLCOLORBTN;
    } else if (cls == L"listbox") {
        message = WM_CTLCOLORLISTBOX;
    } else {
        return nullptr;
    }
    // The device context lasts to the end of the function, so it is still valid while the parent
    // handles the message sent below.
    CClientDC dc(CWnd::FromHandle(control));
    return reinterpret_cast<HBRUSH>(::SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                   reinterpret_cast<LPARAM>(control)));
}
} // namespace ui

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    if (CWnd* control = FromHandlePermanent(dis->hwndItem)) control->DrawItem(dis);
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
    if (!mis) return;
    // The measure record names its control by id and not by window, so the window has to be looked
    // up among this window's items first.
    if (CWnd* control = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID))))
        control->MeasureItem(mis);
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // Without a caption the box shows the program's title, as the framework does.
    std::wstring title = caption ? std::wstring(caption) : platform::MessageBoxTitle();
    return ::MessageBox(m_hWnd, text, title.c_str(), type);
}

HWND WindowFromPoint(POINT point) {
    return ui::WindowAt(point);
}

HWND GetDesktopWindow() {
    static HWND desktop = nullptr;
    // Made on first use, and again if the old one has been destroyed. Its record gets the size of
    // the screen, as the creation passes no rectangle.
    if (!desktop || !::IsWindow(desktop)) {
        desktop = platform::CreateWindowHandle(L"#32769", L"", nullptr, Router(), WS_POPUP | WS_VISIBLE, 0);
        if (UiWindow* rec = EnsureRecord(desktop))
            rec->rect = RECT{0, 0, ui::kScreenWidth, ui::kScreenHeight};
    }
    return desktop;
}
