// The record a WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED message points to
// (its lParam): where the window went and the SWP_* flags of the change; and
// the record of WM_NCCALCSIZE with wParam TRUE (with FALSE lParam points to
// its first rectangle alone: the window's rectangle in its parent's client
// area, which the window turns into its client area's).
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

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    PWINDOWPOS lppos;
};
typedef NCCALCSIZE_PARAMS* LPNCCALCSIZE_PARAMS;

#pragma GCC visibility pop
