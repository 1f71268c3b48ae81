// Opening drawings of a project in the host, shell launch messages, shell
// icons of file types and the test whether a host module is loaded.
//
// OpenDrawing activates a drawing that is already open (names compared
// without regard to case) or opens it in the host's application context;
// outside that context (a command running) it only activates, so callers
// that must open from there defer the call with a one-shot thread timer
// whose callback is OpenDrawingTimerProc (it opens g_strDrawingToOpen).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

class AcApDocument;

// The document OpenDrawing activated or opened last; null before each call
// and when it fails or opens nothing.
extern AcApDocument* g_pOpenedDocument;
// The drawing a pending timer opens.
extern CString g_strDrawingToOpen;

AcApDocument* OpenDrawing(const wchar_t* path);
void OpenDrawingInAppContext(const wchar_t* path);
void CALLBACK OpenDrawingTimerProc(HWND hwnd, UINT message, UINT_PTR timerId, DWORD time);

// The text of a failed shell launch (codes up to 32); false, the text left
// alone, for codes above 32.
bool GetShellExecuteErrorText(INT_PTR code, CString& text);
// The large and small shell icons of the path's file type (the file is not
// touched); the caller destroys them. Always true.
bool GetFileTypeIcons(const wchar_t* path, HICON* largeIcon, HICON* smallIcon);
// True when a host application module of that file name is loaded (letter
// case ignored).
bool IsModuleLoaded(const wchar_t* moduleName);

#pragma GCC visibility pop
