// Layered windows: SetLayeredWindowAttributes (declared in win/window.h)
// keeps a layered window's (WS_EX_LAYERED) colour key, opacity and flags as
// values (nothing is blended) and refuses a window that is not layered;
// GetLayeredWindowAttributes reads them back (false for a window that is not
// layered or before anything was set).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

#pragma GCC visibility pop
