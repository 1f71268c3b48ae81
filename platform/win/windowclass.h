// Window classes: RegisterClass and its kin, and the minimised state.
//
// A class is a name with its style (CS_*), icons, cursor and background
// brush, kept for the process; class names compare without regard to case.
// The window table makes windows of any class name, registered or not (the
// built-in controls and the framework's classes are never registered); a
// window of a registered class answers the class's values through
// GetClassLongPtr, and the default handling of the drag-icon query
// (WM_QUERYDRAGICON) gives the class icon. Nothing is drawn, so the class
// style is kept as data: CS_DBLCLKS is what a class says about double clicks,
// which the drivers send as messages of their own.
//
// Minimised windows: IsIconic and IsZoomed read the WS_MINIMIZE and
// WS_MAXIMIZE bits that ShowWindow keeps (win/window.h); a change of that
// state sends WM_SIZE with SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED
// and the window's client size (the window keeps its rectangle while it is
// minimised). The default handling of WM_SYSCOMMAND's SC_MINIMIZE,
// SC_MAXIMIZE and SC_RESTORE shows the window so. The shell asks a
// minimised window for the image to drag (platform::QueryDragIcon).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "win/window.h"

typedef WORD ATOM;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

inline constexpr int GCLP_MENUNAME = -8;
inline constexpr int GCLP_HBRBACKGROUND = -10;
inline constexpr int GCLP_HCURSOR = -12;
inline constexpr int GCLP_HICON = -14;
inline constexpr int GCLP_HMODULE = -16;
inline constexpr int GCL_CBWNDEXTRA = -18;
inline constexpr int GCL_CBCLSEXTRA = -20;
inline constexpr int GCLP_WNDPROC = -24;
inline constexpr int GCL_STYLE = -26;
inline constexpr int GCW_ATOM = -32;
inline constexpr int GCLP_HICONSM = -34;

inline constexpr UINT WM_PAINTICON = 0x0026;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
typedef WNDCLASSW WNDCLASS;
typedef WNDCLASSEXW WNDCLASSEX;
typedef WNDCLASSW* LPWNDCLASSW;
typedef WNDCLASSEXW* LPWNDCLASSEXW;

// The class's atom (from 0xC000), 0 with ERROR_CLASS_ALREADY_EXISTS when a
// class of that name is registered, or ERROR_INVALID_PARAMETER without a
// name (or with a bad cbSize).
ATOM RegisterClassW(const WNDCLASSW* wc);
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// FALSE with ERROR_CLASS_DOES_NOT_EXIST when no class of that name is registered.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// The registered class's values (the instance is not compared); FALSE with
// ERROR_CLASS_DOES_NOT_EXIST when there is none. The name pointer given back
// is the caller's.
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW wc);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc);
// A value of the window's class (GCL_STYLE, GCLP_HICON, GCLP_HICONSM,
// GCLP_HCURSOR, GCLP_HBRBACKGROUND, GCLP_HMODULE, GCLP_WNDPROC, GCW_ATOM);
// 0 for a window whose class is not registered. Set gives the old value.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);

BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Minimises the window (it stays); OpenIcon restores a minimised one.
BOOL CloseWindow(HWND hwnd);
BOOL OpenIcon(HWND hwnd);

#define RegisterClass RegisterClassW
#define RegisterClassEx RegisterClassExW
#define UnregisterClass UnregisterClassW
#define GetClassInfo GetClassInfoW
#define GetClassInfoEx GetClassInfoExW
#define GetClassLongPtr GetClassLongPtrW
#define SetClassLongPtr SetClassLongPtrW

namespace platform {

// The image the shell drags for a minimised window: the window's answer to
// WM_QUERYDRAGICON (its class icon by default). Null for a window that is
// not minimised, which the shell never asks.
HICON QueryDragIcon(HWND hwnd);

} // namespace platform

#pragma GCC visibility pop
