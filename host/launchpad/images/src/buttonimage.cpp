// Image settings to bitmap files, and the bitmap file writer.
#include "launchpad/images/buttonimage.h"

#include "launchpad/support/support.h"

#include "base/dib.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/env.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/module.h"

#include <cstdint>
#include <vector>

namespace launchpad {
namespace {

constexpr DWORD kSettingChars = 1024;
constexpr std::size_t kFoundChars = 260;
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::int32_t kPixelsPerMetre = 3937;
constexpr int kPlanesCap = 14; // GetDeviceCaps index of the colour planes

// The setting trimmed and expanded; false when it does not fit.
bool Expand(const wchar_t* setting, CString& out) {
    CString text(setting ? setting : L"");
    text.Trim();
    wchar_t buffer[kSettingChars] = {};
    const DWORD stored = ::ExpandEnvironmentStrings(text, buffer, kSettingChars);
    if (stored == 0 || stored > kSettingChars) return false;
    out = buffer;
    return true;
}

// A bitmap file: the path itself when such a file exists, else the one
// found on the host's search path. A module whose resource is the image is
// code that is loaded: it is found only where code comes from (never the
// working folder or the drawing's folder, which a received drawing fills).
bool Locate(const CString& name, CString& found, bool code) {
    if (!code && FileExists(name)) {
        found = name;
        return true;
    }
    wchar_t result[kFoundChars] = {};
    if (name.IsEmpty()) return false;
    const int status =
        code ? acedFindTrustedFile(name, result, kFoundChars) : acedFindFile(name, result, kFoundChars);
    if (status != RTNORM) return false;
    found = result;
    return true;
}

} // namespace

int& ImageCounter() {
    static int counter = 0;
    return counter;
}

bool ResolveButtonImage(const wchar_t* setting, CString& path, bool& temporary) {
    temporary = true;
    CString text;
    if (!Expand(setting, text)) return false;
    const int comma = text.Find(L',');
    if (comma < 0) {
        temporary = false;
        return Locate(text, path, false);
    }
    CString module;
    if (!Locate(text.Left(comma), module, true)) return false;
    return ExtractResourceBitmap(module, text.Mid(comma + 1), path);
}

bool ExtractResourceBitmap(const wchar_t* modulePath, const wchar_t* resourceName, CString& path) {
    const HMODULE library = ::LoadLibrary(modulePath);
    if (!library) return false;
    bool made = false;
    if (const HANDLE image = ::LoadImage(library, resourceName, IMAGE_BITMAP, 0, 0, 0)) {
        CString name;
        const HANDLE file = CreateNumberedFile(L"KvApp", L".bmp", ImageCounter(), name);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            made = SaveBitmapFile(static_cast<HBITMAP>(image), name);
            if (made)
                path = name;
            else
                ::DeleteFileW(name);
        }
        ::DeleteObject(image);
    }
    ::FreeLibrary(library);
    return made;
}

bool SaveBitmapFile(HBITMAP bitmap, const wchar_t* path) {
    const SIZE size = platform::BitmapHandleSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0) return false;
    CDC display;
    display.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr);
    const int depth = display.GetDeviceCaps(kPlanesCap) * display.GetDeviceCaps(BITSPIXEL);
    std::uint16_t bits = 24;
    std::uint32_t paletteEntries = 0;
    if (depth <= 1) {
        bits = 1;
        paletteEntries = 2;
    } else if (depth <= 4) {
        bits = 4;
        paletteEntries = 16;
    } else if (depth <= 8) {
        bits = 8;
        paletteEntries = 256;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(size.cx);
    const std::uint32_t height = static_cast<std::uint32_t>(size.cy);
    const std::uint32_t rowBytes = ((bits * width + 31) / 32) * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t paletteBytes = paletteEntries * 4;

    // The info header, the palette and the rows, as the display gives the
    // pixels in RGB colours (its palette is the system's default one).
    std::vector<BYTE> dib(kInfoHeaderBytes + paletteBytes + pixelBytes, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    info->bmiHeader = BITMAPINFOHEADER{kInfoHeaderBytes, static_cast<LONG>(width), static_cast<LONG>(height), 1, bits,
                                       BI_RGB, 0, kPixelsPerMetre, kPixelsPerMetre, 0, 0};
    const int rows = ::GetDIBits(display.GetSafeHdc(), bitmap, 0, height, dib.data() + kInfoHeaderBytes + paletteBytes,
                                 info, DIB_RGB_COLORS);
    display.DeleteDC();
    if (rows != static_cast<int>(height)) return false;
    const std::vector<BYTE> out = platform::BitmapFileOf(dib);
    if (out.size() != kFileHeaderBytes + kInfoHeaderBytes + paletteBytes + pixelBytes) return false;

    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == out.size();
}

} // namespace launchpad
