// Headless windows and messages.
//
// A window is an entry in the process's window table: class name, title,
// parent, style, control id, state flags, a window procedure and the thread
// that created it. Nothing is drawn. Handle values are small numbers that fit
// in 32 bits (they are written into shared text with "%d"). The table is the
// process's own: FindWindow finds windows of this process only, so a receiver
// of WM_COPYDATA (a trace viewer) is a window made in the same process.
//
// Messages follow the platform's rules:
// - SendMessage calls the window procedure and returns its result. From a
//   thread other than the window's own, the call is handed to the owner thread
//   and runs there the next time it looks at its queue (GetMessage,
//   PeekMessage, MsgWaitForMultipleObjects); the sender waits for the result.
// - PostMessage appends to the owner thread's queue; GetMessage/PeekMessage
//   take posted messages in order, then WM_QUIT (after PostQuitMessage), then
//   WM_TIMER. DispatchMessage calls the procedure (or a timer's callback).
// - Window procedures pass what they do not handle to DefWindowProc, which
//   keeps the window's text (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH),
//   destroys the window on WM_CLOSE, minimises, maximises and restores it on
//   WM_SYSCOMMAND (SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE; SC_CLOSE sends
//   WM_CLOSE) and answers WM_QUERYDRAGICON with the class icon.
//   SetWindowText/GetWindowText go through those messages, so a subclassed
//   procedure sees them. A window created
//   without a procedure uses DefWindowProc.
// - Creation sends WM_CREATE (lParam: a CREATESTRUCTW*); a result of -1
//   cancels it and CreateWindowHandle returns null.
// - DestroyWindow sends WM_DESTROY to the window and then to its children
//   (while all of them still exist, so a parent's handler can still read its
//   children), then WM_NCDESTROY to the children first and the window last,
//   and removes them from the table; their timers are killed.
//
// Timers run on a test clock: a SetTimer interval elapses only when the clock
// advances (AdvanceClock), so tests decide exactly when WM_TIMER fires. A
// program can make the clock follow real time (UseRealTimeClock).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <functional>
#include <string>
#include <vector>

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// The record of a WM_COPYDATA message (lParam). In-process the pointer is
// passed as is; the payload bytes are the sender's (no conversion).
struct COPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    void* lpData;
};
typedef COPYDATASTRUCT* PCOPYDATASTRUCT;

struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;

namespace platform {

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A new window in the process's window table, owned by the calling thread;
// the handle's value fits in 32 bits. Null when WM_CREATE answers -1 or the
// parent is not a window.
HWND CreateWindowHandle(const wchar_t* className, const wchar_t* title, HWND parent, WindowProc proc,
                        DWORD style = 0, int controlId = 0);
// Destroys the window and its children (see the order above). Same as DestroyWindow.
void DestroyWindowHandle(HWND hwnd);
// Subclassing: replaces the procedure; callers keep the old one (GetWindowProc).
void SetWindowProc(HWND hwnd, WindowProc proc);
WindowProc GetWindowProc(HWND hwnd);

// Test clock for timers: SetTimer intervals elapse only when the clock
// advances. Advancing steps through every due time in order; at each, the due
// timers of the calling thread fire (WM_TIMER dispatched to the window or the
// TIMERPROC called) before this returns; timers of other threads get WM_TIMER
// in their queues (at most one pending per timer, as on the platform).
void AdvanceClock(UINT milliseconds);
// Milliseconds the timer clock has advanced since the process started.
ULONGLONG ClockNow();
// For programs rather than tests: the timer clock follows real time from now
// on (true) or stands still again between AdvanceClock calls (false, the
// default). Following real time, GetMessage, WaitMessage and
// MsgWaitForMultipleObjects wake up when a timer of the thread comes due.
void UseRealTimeClock(bool on);

// Windows of the table in creation order (top-level and children).
std::vector<HWND> AllWindows();
// Window rectangles belong to the user-interface layer: platform_ui installs
// the function that answers a window's client size, which ShowWindow's
// WM_SIZE carries; without it the size is 0 by 0.
void SetClientSizeFunction(SIZE (*clientSize)(HWND));
// Class name of a window ("" when not a window).
std::wstring WindowClassName(HWND hwnd);

} // namespace platform

// Win32 names.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR title);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
BOOL IsChild(HWND parent, HWND hwnd); // a descendant at any depth
// GW_CHILD: first child; GW_HWNDFIRST/LAST/NEXT/PREV: among the siblings in
// creation order; GW_OWNER: null (owners are not kept).
HWND GetWindow(HWND hwnd, UINT command);
HWND GetAncestor(HWND hwnd, UINT flags); // GA_PARENT, GA_ROOT, GA_ROOTOWNER
// Top-level windows, then every descendant of `parent` (depth first), in
// creation order; stops when the callback returns FALSE.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable); // nonzero when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
// Nonzero when the window was visible before. The minimising commands
// (SW_MINIMIZE, SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE) set
// WS_MINIMIZE, SW_SHOWMAXIMIZED sets WS_MAXIMIZE, SW_SHOWNORMAL and
// SW_RESTORE clear both; the others keep them. A change of those bits sends
// WM_SIZE (SIZE_MINIMIZED with 0 by 0, SIZE_MAXIMIZED or SIZE_RESTORED with
// the client size) after WM_SHOWWINDOW (win/windowclass.h).
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// As SendMessage; to another thread's window it waits at most `timeout`
// milliseconds (a call not yet started is then withdrawn) and returns 0 with
// ERROR_TIMEOUT. `result` receives the procedure's result.
LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            DWORD_PTR* result);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessageW(LPCWSTR name); // 0xC000 and above; the same name gives the same number
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// GWLP_WNDPROC gives a value that CallWindowProc accepts (the current
// procedure may be a closure, not a function); setting it accepts a WNDPROC
// or such a value. GWLP_USERDATA, GWL_STYLE, GWL_EXSTYLE, GWLP_ID and any
// other index are kept per window.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG GetWindowLongW(HWND hwnd, int index);

// Focus and activation are kept as state only.
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
BOOL GetCursorPos(LPPOINT point); // the position set by SetCursorPos, (0,0) at start
BOOL SetCursorPos(int x, int y);
// Keeps a layered window's colour key, opacity and flags (win/layered.h reads
// them back; nothing is blended). Exported under its plain name, so that
// GetProcAddress can find it in a module that stands for the platform's
// user-interface library.
extern "C" BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL UpdateWindow(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

// The names without the W suffix (the suite is built wide) as functions, not
// macros, so that class members of the same names are left alone.
inline HWND FindWindow(LPCWSTR c, LPCWSTR t) {
    return FindWindowW(c, t);
}
inline HWND FindWindowEx(HWND p, HWND a, LPCWSTR c, LPCWSTR t) {
    return FindWindowExW(p, a, c, t);
}
inline int GetClassName(HWND h, LPWSTR b, int n) {
    return GetClassNameW(h, b, n);
}
inline BOOL SetWindowText(HWND h, LPCWSTR t) {
    return SetWindowTextW(h, t);
}
inline int GetWindowText(HWND h, LPWSTR b, int n) {
    return GetWindowTextW(h, b, n);
}
inline int GetWindowTextLength(HWND h) {
    return GetWindowTextLengthW(h);
}
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
    return SendMessageW(h, m, w, l);
}
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
    return PostMessageW(h, m, w, l);
}
inline BOOL PostThreadMessage(DWORD t, UINT m, WPARAM w, LPARAM l) {
    return PostThreadMessageW(t, m, w, l);
}
inline BOOL GetMessage(LPMSG m, HWND h, UINT a, UINT b) {
    return GetMessageW(m, h, a, b);
}
inline BOOL PeekMessage(LPMSG m, HWND h, UINT a, UINT b, UINT r) {
    return PeekMessageW(m, h, a, b, r);
}
inline LRESULT DispatchMessage(const MSG* m) {
    return DispatchMessageW(m);
}
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcW(h, m, w, l);
}
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) {
    return CallWindowProcW(p, h, m, w, l);
}
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) {
    return SetWindowLongPtrW(h, i, v);
}
inline LONG_PTR GetWindowLongPtr(HWND h, int i) {
    return GetWindowLongPtrW(h, i);
}
inline LONG SetWindowLong(HWND h, int i, LONG v) {
    return SetWindowLongW(h, i, v);
}
inline LONG GetWindowLong(HWND h, int i) {
    return GetWindowLongW(h, i);
}

#pragma GCC visibility pop
