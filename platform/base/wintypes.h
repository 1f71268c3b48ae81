// Windows scalar types and handles with their Windows sizes.
//
// LONG and DWORD are 32-bit as on Windows (not the LP64 `long`). Handles are
// pointer types whose values are small numbers that always fit in 32 bits, so
// that code which prints a handle with "%d" or stores it in a DWORD keeps its
// value, as on 64-bit Windows.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <cstdint>

// Lets code written against Windows declarations compile unchanged by giving its scalar names,
// handle types, string macros, packing macros and small structs local definitions. Fixed-width
// integers back the 16- and 32-bit names, while the `_PTR` family follows the pointer size, so a
// pointer or handle survives a trip through `WPARAM` or `LPARAM`. The packing macros build on
// those widths: values are joined in a `LONG`, widened to message-parameter size, and split again
// by `LOWORD` and `HIWORD`. Changing a base typedef therefore changes macro results and struct
// layouts too.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint8_t UCHAR;
typedef std::uint16_t WORD;
typedef std::uint16_t USHORT;
typedef std::int16_t SHORT;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef int INT;
typedef unsigned int UINT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
// As a typedef and not a keyword, this name can't be combined with `unsigned`; use `ULONGLONG` for
// that.
typedef long long __int64;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// Being signed and 32 bits wide keeps codes with the top bit set negative, which tests such as `hr
// < 0` depend on.
typedef LONG HRESULT;
typedef float FLOAT;
typedef double DOUBLE;

typedef char CHAR;
typedef wchar_t WCHAR;
typedef wchar_t TCHAR;
typedef wchar_t OLECHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef OLECHAR* BSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Calling conventions mean nothing here; the names stay for the declarations.
#define WINAPI
#define CALLBACK
#define APIENTRY
#define __stdcall

// `##` pastes before the argument is expanded, so this works on a literal only: `_T("a")` gives
// `L"a"`, but `_T(NAME)` gives the identifier `LNAME`.
#define _T(x) L##x
#define TEXT(x) L##x
#define _TEXT(x) L##x

// A separate struct per name makes each handle its own pointer type, so passing an `HMENU` for an
// `HWND` fails to compile. `HANDLE` is `void*` and accepts them all, but converting back needs a
// cast.
#define DECLARE_HANDLE(name)                                                                                 \
    struct name##__ {                                                                                        \
        int unused;                                                                                          \
    };                                                                                                       \
    typedef struct name##__* name

typedef void* HANDLE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
typedef HICON HCURSOR;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HIMAGELIST);
typedef HKEY* PHKEY;

// A handle's numeric value, and a handle made from one.
template <class H> inline DWORD HandleToValue(H h) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(h)); }
// Widens with zeros, so a handle whose value fits in 32 bits comes back unchanged from
// `HandleToValue`.
template <class H> inline H ValueToHandle(DWORD v) { return reinterpret_cast<H>(static_cast<std::uintptr_t>(v)); }

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define MAX_PATH 260

typedef DWORD COLORREF;
// Red sits in the lowest byte: `RGB(1, 2, 3)` is 0x00030201. Each component is cut to a byte, so
// 256 becomes 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The high half becomes a `DWORD` before the shift, so its top bit never shifts into a signed int.
// `MAKELONG(0x1234, 0x8000)` has the bits 0x80001234 and is negative.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// The result is unsigned: a packed -5 reads as 65531 until it is cast to `SHORT`.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The `DWORD` cast stops sign extension: with a high half of 0xFFFF and a low half of 0, the
// 64-bit result is 0xFFFF0000, with the upper 32 bits clear.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;
struct SIZE {
    LONG cx;
    LONG cy;
};
typedef SIZE* LPSIZE;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline BOOL IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
// An alias, as is `IID`, so the compiler won't notice a class id passed where an interface id
// belongs.
typedef GUID CLSID;
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const GUID& REFCLSID;
typedef const GUID& REFIID;
typedef GUID* LPGUID;
typedef CLSID* LPCLSID;
typedef IID* LPIID;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

// Two `DWORD` halves need only 4-byte alignment, so build the 64-bit value by shifting the high
// half instead of casting the struct's address.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// A 64-bit value in two 32-bit halves (file sizes, performance counters).
union LARGE_INTEGER {
    // Shares storage with `QuadPart`; on a little-endian machine 0x100000002 reads as `HighPart` 1
    // and `LowPart` 2. Only the high half is signed, as it carries the sign of the whole.
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;

#pragma GCC visibility pop
