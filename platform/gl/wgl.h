// The Windows binding of GL on the recording device: pixel formats, rendering
// contexts and buffer swaps.
//
// Pixel formats. The recording device offers every format asked for:
// ChoosePixelFormat gives the request its own format number (1, 2, …; equal
// requests share one), and DescribePixelFormat describes a number. A request
// of the wrong size or version is refused (0, ERROR_INVALID_PARAMETER).
// SetPixelFormat sets a format on a device context once, keeping the
// descriptor it is given (KeptPixelFormatDescriptor, gl/recorder.h); setting
// the same format again succeeds, another one fails
// (ERROR_INVALID_PIXEL_FORMAT).
//
// Rendering contexts. wglCreateContext needs a device context with a format
// that supports OpenGL. A context is current on at most one thread, and each
// thread has at most one current context (thread exit releases it).
// wglMakeCurrent fails (and leaves the thread with no current context, as
// Windows does) for an unknown context, a null device context, a context
// current on another thread (ERROR_BUSY) or a device context of another
// format. The binding sees device contexts only, not their windows: a device
// context with no format yet, made current with a context, is taken for
// another device context of the context's window and gets its format (a
// paint device context of the window, say). wglMakeCurrent with a null
// context makes the thread's context not current. wglDeleteContext of the
// thread's own current context makes it not current first; a context current
// on another thread is not deleted (ERROR_BUSY).
//
// SwapBuffers on a device context with a format succeeds; when the calling
// thread's current context draws on that device context its frame ends there
// (gl/recorder.h).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

DECLARE_HANDLE(HGLRC);

inline constexpr DWORD ERROR_INVALID_PIXEL_FORMAT = 2000;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* PPIXELFORMATDESCRIPTOR;
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

// dwFlags.
inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_STEREO = 0x00000002;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
// iPixelType.
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_TYPE_COLORINDEX = 1;
// iLayerType.
inline constexpr BYTE PFD_MAIN_PLANE = 0;
inline constexpr BYTE PFD_OVERLAY_PLANE = 1;
inline constexpr BYTE PFD_UNDERLAY_PLANE = static_cast<BYTE>(-1);

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
// The format set on the device context, 0 when none.
int GetPixelFormat(HDC hdc);
// Fills *ppfd (when given and nBytes holds it) with format iPixelFormat;
// answers the highest format number, 0 for an unknown format.
int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);

HGLRC wglCreateContext(HDC hdc);
BOOL wglDeleteContext(HGLRC hglrc);
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();

BOOL SwapBuffers(HDC hdc);

#pragma GCC visibility pop
