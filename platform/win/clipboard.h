// The clipboard, kept in the process.
//
// Data is placed as memory blocks from GlobalAlloc: SetClipboardData takes
// the block over (the caller must not free it) and GetClipboardData lends a
// block that stays the clipboard's. CF_UNICODETEXT holds wchar_t text;
// CF_TEXT (and CF_OEMTEXT) text in the ANSI code page; either text form is
// made from the other when only one was placed. The clipboard is opened by
// one thread at a time; the data calls need it open (else
// ERROR_CLIPBOARD_NOT_OPEN).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE memory);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
UINT RegisterClipboardFormatW(LPCWSTR name);
inline UINT RegisterClipboardFormat(LPCWSTR name) {
    return RegisterClipboardFormatW(name);
}

#pragma GCC visibility pop
