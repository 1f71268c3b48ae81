// The record a WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED message points to
// (its lParam): where the window went and the SWP_* flags of the change.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;
typedef WINDOWPOS* PWINDOWPOS;

#pragma GCC visibility pop
