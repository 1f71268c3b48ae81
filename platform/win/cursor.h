// Cursors, icons and images, headless: each is an entry of a table that
// keeps what the platform would (size, hot spot, masks, the bitmaps an icon
// was made from); nothing is shown.
//
// - LoadCursor/LoadIcon with a null module and an IDC_* / IDI_* id give the
//   system's shared cursor or icon (32 by 32; the arrow's hot spot is (0, 0),
//   the others' the centre). With a module they load the RT_GROUP_CURSOR /
//   RT_CURSOR or RT_GROUP_ICON / RT_ICON resource of that name (its size read
//   from the .cur/.ico header the resource holds, else 32 by 32); null when
//   there is none.
// - CreateCursor keeps the hot spot, the size and the AND and XOR masks
//   (rows of 16-bit-aligned bits, most significant bit leftmost).
// - SetCursor makes a cursor the current one and gives the previous;
//   GetCursor gives it. Destroying the current cursor leaves none current.
// - CreateIconIndirect copies the ICONINFO's bitmaps; GetIconInfo gives new
//   copies (the caller deletes them) of sizes: colour = the icon's size,
//   mask = the icon's size, or twice its height without a colour bitmap.
// - DrawIconEx is recorded on the device context's call list as
//   "DrawIconEx(x,y,cx,cy,flags)" (cx, cy 0: the icon's own size).
// - LoadImage loads IMAGE_BITMAP, IMAGE_ICON and IMAGE_CURSOR from a module's
//   resources or, with LR_LOADFROMFILE, from a .bmp/.ico/.cur file; the size
//   is read from the data's header; a bitmap keeps the pixels of its data
//   (base/dib.h; scaled to the nearest pixels for another size, black and
//   white with LR_MONOCHROME) when the drawing layer keeps pixels (below);
//   non-zero cx/cy replace the size, and
//   LR_DEFAULTSIZE gives icons and cursors the system size. Shared images
//   (LR_SHARED, the system's) are never destroyed.
//
// Bitmaps belong to the drawing layer: platform_ui installs the functions
// that make them (platform::SetBitmapFunctions), so that a bitmap from
// LoadImage or GetIconInfo can be selected into a device context. Without it
// this library keeps bitmap sizes itself.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

inline constexpr UINT LR_MONOCHROME = 0x00000001;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x00001000;
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_COMPAT = 0x0004;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

// The system cursors and icons (as MAKEINTRESOURCE values).
#define IDC_ARROW (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32512)))
#define IDC_IBEAM (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32513)))
#define IDC_WAIT (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32514)))
#define IDC_CROSS (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32515)))
#define IDC_UPARROW (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32516)))
#define IDC_SIZENWSE (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32642)))
#define IDC_SIZENESW (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32643)))
#define IDC_SIZEWE (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32644)))
#define IDC_SIZENS (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32645)))
#define IDC_SIZEALL (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32646)))
#define IDC_NO (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32648)))
#define IDC_HAND (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32649)))
#define IDC_APPSTARTING (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32650)))
#define IDC_HELP (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32651)))
#define IDI_APPLICATION (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32512)))
#define IDI_HAND (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32513)))
#define IDI_QUESTION (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32514)))
#define IDI_EXCLAMATION (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32515)))
#define IDI_ASTERISK (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32516)))
#define IDI_WINLOGO (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32517)))
#define IDI_SHIELD (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32518)))
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name);
HCURSOR CreateCursor(HINSTANCE module, int xHotSpot, int yHotSpot, int width, int height, const void* andMask,
                     const void* xorMask);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);

HICON LoadIcon(HINSTANCE module, LPCWSTR name);
HICON CreateIconIndirect(PICONINFO info);
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL DestroyIcon(HICON icon);
HICON CopyIcon(HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);

HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags);

// The shell's information on a file type (SHGetFileInfo). With
// SHGFI_USEFILEATTRIBUTES the file is not looked at, only its name; without
// it a path that does not exist gives 0. SHGFI_ICON gives a new icon of the
// type (16 by 16 with SHGFI_SMALLICON, else 32 by 32) that the caller
// destroys, and iIcon the type's index in the shell's image list (the same
// for the same extension, letter case ignored). SHGFI_TYPENAME gives "EXT
// 文件" (the extension in capitals; "文件" without one). Non-zero on success.
inline constexpr UINT SHGFI_LARGEICON = 0x000000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000000001;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000000010;
inline constexpr UINT SHGFI_ICON = 0x000000100;
inline constexpr UINT SHGFI_TYPENAME = 0x000000400;
struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[260];
    WCHAR szTypeName[80];
};
typedef SHFILEINFOW SHFILEINFO;
DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);

#define LoadCursorW LoadCursor
#define SHGetFileInfoW SHGetFileInfo
#define LoadIconW LoadIcon
#define LoadImageW LoadImage

namespace platform {

// What the table keeps of a cursor or an icon.
struct CursorInfo {
    bool icon = false;   // an icon rather than a cursor
    bool shared = false; // a system or LR_SHARED one: never destroyed
    UINT systemId = 0;   // the IDC_/IDI_ number of a system one, else 0
    SIZE size{};
    POINT hotSpot{};
    std::vector<BYTE> andMask, xorMask; // CreateCursor's masks
};
// False when the handle is not a live cursor or icon.
bool GetCursorInfoOf(HICON handle, CursorInfo& info);
// The number of cursors and icons made and not destroyed (leak checks).
std::size_t LiveCursorCount();

// The drawing layer's bitmaps (see above).
struct BitmapFunctions {
    HBITMAP (*create)(int width, int height, int bitsPerPixel) = nullptr;
    bool (*size)(HBITMAP bitmap, SIZE& size, int& bitsPerPixel) = nullptr;
    BOOL (*destroy)(HBITMAP bitmap) = nullptr;
    // Appends a call to a device context's call list; false for an unknown DC.
    bool (*record)(HDC dc, const std::wstring& call) = nullptr;
    // Gives a bitmap its pixels (0x00RRGGBB, width × height, rows from the
    // top down); false for an unknown bitmap or another size.
    bool (*setPixels)(HBITMAP bitmap, int width, int height, const std::uint32_t* pixels) = nullptr;
};
void SetBitmapFunctions(const BitmapFunctions& functions);
HBITMAP CreateBitmapHandle(int width, int height, int bitsPerPixel);
// {0, 0} when unknown.
SIZE BitmapHandleSize(HBITMAP bitmap);
BOOL DeleteBitmapHandle(HBITMAP bitmap);

} // namespace platform

#pragma GCC visibility pop
