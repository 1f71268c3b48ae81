/*
 * Keeps a process-wide table of window classes and answers the class calls from it. The Register
 * calls fill one WNDCLASSEXW form and store a copy under a lower-cased name with a fresh atom;
 * later calls find that entry by name or atom. Calls that start from a window first ask for its
 * class name, then look that name up. One mutex guards the table, and lookups run with it already
 * held. The functions for the minimised and maximised state use the window's style bits and
 * ShowWindow, not the table.
 */
#include "win/windowclass.h"

#include "base/winconst.h"
#include "win/handle.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace {

struct WindowClass {
    // Zero is also what a failed registration returns, so a stored entry always gets its atom from
    // nextAtom.
    ATOM atom = 0;
    std::wstring name;
    WNDCLASSEXW values{};
};

// Folds a name so that "Button" and "BUTTON" both become "button". Inserting, finding and erasing
// must all go through it, or an entry could not be found again.
std::wstring Key(LPCWSTR name) {
    std::wstring key = name ? name : L"";
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towlower(c));
    return key;
}

struct Classes {
    std::mutex lock;
    std::map<std::wstring, WindowClass> byName;
    // Counts up with each registration: the first class gets 0xC000, the third 0xC002.
    // Unregistering does not give an atom back.
    ATOM nextAtom = 0xC000;
};

Classes& C() {
    // Allocated once and not deleted, so calls made while static objects are being destroyed still
    // find a live table and mutex.
    static Classes* c = new Classes;
    return *c;
}

// A name given as an atom (MAKEINTATOM) is looked up by that atom.
bool IsAtom(LPCWSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

// The caller must hold the lock, which is not recursive, and may use the returned pointer only
// while holding it. Null is turned away before IsAtom, which would count it as atom 0.
WindowClass* FindLocked(LPCWSTR name) {
    Classes& c = C();
    if (!name) return nullptr;
    if (IsAtom(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& [key, wc] : c.byName)
            if (wc.atom == atom) return &wc;
        return nullptr;
    }
    auto it = c.byName.find(Key(name));
    return it == c.byName.end() ? nullptr : &it->second;
}

ATOM Register(const WNDCLASSEXW& wc) {
    // IsAtom is tested before the name is read, because an atom value is not an address that can
    // be dereferenced.
    if (!wc.lpszClassName || IsAtom(wc.lpszClassName) || !*wc.lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Classes& c = C();
    std::lock_guard<std::mutex> lock(c.lock);
    // The check and the insertion share one lock, so two threads cannot both register the same
    // name.
    if (FindLocked(wc.lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    WindowClass& entry = c.byName[Key(wc.lpszClassName)];
    entry.atom = c.nextAtom++;
    entry.name = wc.lpszClassName;
    entry.values = wc;
    entry.values.lpszClassName = nullptr; // the caller's pointer is not kept
    entry.values.lpszMenuName = nullptr;
    return entry.atom;
}

// The registered class of a window; false when it has none.
bool ClassOfWindow(HWND hwnd, WindowClass& out) {
    // The name is fetched before the lock is taken, and the entry is copied out so that the caller
    // can read it unlocked.
    const std::wstring name = platform::WindowClassName(hwnd);
    if (name.empty()) return false;
    Classes& c = C();
    std::lock_guard<std::mutex> lock(c.lock);
    WindowClass* wc = FindLocked(name.c_str());
    if (!wc) return false;
    out = *wc;
    return true;
}

} // namespace

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A WNDCLASSW has no small icon, so that last field is null.
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                   wc->hInstance,       wc->hIcon, wc->hCursor,     wc->hbrBackground, wc->lpszMenuName,
                   wc->lpszClassName,   nullptr};
    return Register(ex);
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wc);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    Classes& c = C();
    std::lock_guard<std::mutex> lock(c.lock);
    WindowClass* wc = FindLocked(className);
    if (!wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The key comes from the stored name, because className may be an atom.
    c.byName.erase(Key(wc->name.c_str()));
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, LPWNDCLASSEXW out) {
    Classes& c = C();
    std::lock_guard<std::mutex> lock(c.lock);
    WindowClass* wc = FindLocked(className);
    if (!wc || !out) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = wc->values;
    out->cbSize = sizeof(WNDCLASSEXW);
    // The stored pointer is null, so the caller's own value goes back, even when it is an atom.
    out->lpszClassName = className;
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW out) {
    WNDCLASSEXW ex{};
    if (!out || !GetClassInfoExW(instance, className, &ex)) return FALSE;
    *out = WNDCLASSW{ex.style,   ex.lpfnWndProc,   ex.cbClsExtra,   ex.cbWndExtra, ex.hInstance,
                     ex.hIcon,   ex.hCursor,       ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    WindowClass wc;
    if (!ClassOfWindow(hwnd, wc)) return 0;
    const WNDCLASSEXW& v = wc.values;
    switch (index) {
    case GCL_STYLE:
        return v.style;
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(v.hIcon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(v.hIconSm);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(v.hCursor);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(v.hbrBackground);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(v.hInstance);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(v.lpfnWndProc);
    case GCW_ATOM:
        return wc.atom;
    default:
        return 0;
    }
}

// Changes the table entry itself rather than a copy, so later reads for any window of this class
// see the new value. An index without a case changes nothing and returns 0.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    const std::wstring name = platform::WindowClassName(hwnd);
    Classes& c = C();
    std::lock_guard<std::mutex> lock(c.lock);
    WindowClass* wc = name.empty() ? nullptr : FindLocked(name.c_str());
    if (!wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return 0;
    }
    WNDCLASSEXW& v = wc->values;
    ULONG_PTR old = 0;
    switch (index) {
    case GCL_STYLE:
        old = v.style;
        v.style = static_cast<UINT>(value);
        break;
    case GCLP_HICON:
        old = reinterpret_cast<ULONG_PTR>(v.hIcon);
        v.hIcon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        old = reinterpret_cast<ULONG_PTR>(v.hIconSm);
        v.hIconSm = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HCURSOR:
        old = reinterpret_cast<ULONG_PTR>(v.hCursor);
        v.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HBRBACKGROUND:
        old = reinterpret_cast<ULONG_PTR>(v.hbrBackground);
        v.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    default:
        break;
    }
    return old;
}

BOOL IsIconic(HWND hwnd) {
    return ::IsWindow(hwnd) && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hwnd) {
    return ::IsWindow(hwnd) && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
}

BOOL CloseWindow(HWND hwnd) {
    if (!::IsWindow(hwnd)) return FALSE;
    ::ShowWindow(hwnd, SW_MINIMIZE);
    // TRUE says only that the window existed; ShowWindow's result is not looked at.
    return TRUE;
}

BOOL OpenIcon(HWND hwnd) {
    if (!::IsWindow(hwnd)) return FALSE;
    ::ShowWindow(hwnd, SW_RESTORE);
    return TRUE;
}

namespace platform {

HICON QueryDragIcon(HWND hwnd) {
    if (!IsIconic(hwnd)) return nullptr;
    return reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0));
}

} // namespace platform
