// Window properties: named handles kept per window (SetProp, GetProp,
// RemoveProp). A window's properties are its owner's to remove before the
// window goes; handles are never reused, so a property left behind is
// never seen by another window.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

// False for a window that does not exist or an empty name.
BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data);
// Null when the window has no property of that name.
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
// The property's handle, taken out of the window's list (null when none).
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);

inline BOOL SetProp(HWND h, LPCWSTR n, HANDLE d) {
    return SetPropW(h, n, d);
}
inline HANDLE GetProp(HWND h, LPCWSTR n) {
    return GetPropW(h, n);
}
inline HANDLE RemoveProp(HWND h, LPCWSTR n) {
    return RemovePropW(h, n);
}

#pragma GCC visibility pop
