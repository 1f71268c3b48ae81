#include "levelsheet/doc/apputil.h"

#include "base/winconst.h"
#include "win/clipboard.h"
#include "win/debugout.h"
#include "win/files.h"
#include "win/memory.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <vector>

namespace levelsheet {

void FileTypeText(DWORD type, DWORD subtype, CString& text) {
    static const wchar_t* const drivers[] = {L"Unknown driver",  L"Printer driver",  L"Keyboard driver",
                                             L"Language driver", L"Display driver",  L"Mouse driver",
                                             L"Network driver",  L"System driver",   L"Installable driver",
                                             L"Sound driver"};
    static const wchar_t* const fonts[] = {L"Unknown font", L"Raster font", L"Vector font", L"Truetype font"};
    switch (type) {
    case 0: text = L"Unknown type"; break;
    case 1: text = L"Application"; break;
    case 2: text = L"Dynamic link library"; break;
    case 3:
        if (subtype < std::size(drivers)) text = drivers[subtype];
        break;
    case 4:
        if (subtype < std::size(fonts)) text = fonts[subtype];
        break;
    case 5: text = L"Virtual device"; break;
    case 7: text = L"Static link library"; break;
    default: break;
    }
}

void FileOSText(DWORD os, CString& text) {
    switch (os) {
    case 0: text = L"Unknown OS"; break;
    case 0x10000: text = L"MS-DOS"; break;
    case 0x10001: text = L"16-bit windows running on MS-DOS"; break;
    case 0x10004: text = L"Win32 API running on MS-DOS"; break;
    case 0x20000: text = L"16-bit OS/2"; break;
    case 0x20002: text = L"16-bit Presentation manager running on 16-bit OS/2"; break;
    case 0x30000: text = L"32-bit OS/2"; break;
    case 0x40000: text = L"Windows NT"; break;
    case 0x40004: text = L"Win32 API on Windows NT"; break;
    default: break;
    }
}

} // namespace levelsheet

int CAppVersion::Read() {
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileName(nullptr, path, MAX_PATH) == 0) return 0;
    m_strModulePath = path;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path, &handle);
    if (size == 0) return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfo(path, handle, size, block.data())) return 0;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block.data(), L"\\", &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    std::memcpy(&m_fixed, value, sizeof m_fixed);
    if (VerQueryValue(block.data(), L"\\VarFileInfo\\Translation", &value, &length) && value &&
        length >= 2 * sizeof(WORD)) {
        const WORD* words = static_cast<const WORD*>(value);
        m_wLanguage = words[0];
        m_wCodePage = words[1];
    }
    auto text = [&](const wchar_t* name) {
        CString query;
        query.Format(L"\\StringFileInfo\\%04x%04x\\%ls", m_wLanguage, m_wCodePage, name);
        void* found = nullptr;
        UINT chars = 0;
        if (!VerQueryValue(block.data(), query, &found, &chars) || !found) return CString();
        return CString(static_cast<const wchar_t*>(found));
    };
    m_strCompanyName = text(L"CompanyName");
    m_strLegalCopyright = text(L"LegalCopyRight");
    m_strProductName = text(L"ProductName");
    m_strProductVersion = text(L"ProductVersion");
    m_strOriginalFileName = text(L"OriginalFileName");
    m_strFileDescription = text(L"FileDescription");
    m_strFileVersion = text(L"FileVersion");
    m_strInternalName = text(L"InternalName");
    m_strMajorVersion.Format(L"%d", static_cast<int>(HIWORD(m_fixed.dwFileVersionMS)));
    m_strMinorVersion.Format(L"%d", static_cast<int>(LOWORD(m_fixed.dwFileVersionMS)));
    m_strFullVersion.Format(L"%d.%d.%d.%d", static_cast<int>(HIWORD(m_fixed.dwFileVersionMS)),
                            static_cast<int>(LOWORD(m_fixed.dwFileVersionMS)),
                            static_cast<int>(HIWORD(m_fixed.dwFileVersionLS)),
                            static_cast<int>(LOWORD(m_fixed.dwFileVersionLS)));
    levelsheet::FileTypeText(m_fixed.dwFileType, m_fixed.dwFileSubtype, m_strTypeText);
    levelsheet::FileOSText(m_fixed.dwFileOS, m_strOSText);
    return 1;
}

int CAppVersion::ReadFileTimes() {
    if (m_strModulePath.IsEmpty()) {
        wchar_t path[MAX_PATH] = {};
        if (GetModuleFileName(nullptr, path, MAX_PATH) == 0) return 0;
        m_strModulePath = path;
    }
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(m_strModulePath, &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    FindClose(find);
    m_ftCreation = data.ftCreationTime;
    m_ftLastAccess = data.ftLastAccessTime;
    m_ftLastWrite = data.ftLastWriteTime;
    return 1;
}

int CopyTextToClipboard(const CString& text, HWND window) {
    if (!OpenClipboard(window)) return 0;
    EmptyClipboard();
    const SIZE_T chars = static_cast<SIZE_T>(text.GetLength()) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(wchar_t));
    if (!block) {
        CloseClipboard();
        return 0;
    }
    auto* out = static_cast<wchar_t*>(GlobalLock(block));
    std::wmemcpy(out, text.GetString(), chars - 1);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    return 1;
}

int GetClipboardTextSize(int& characters, HWND window) {
    if (!OpenClipboard(window)) return 0;
    HANDLE block = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!block) {
        CloseClipboard();
        return 0;
    }
    characters = static_cast<int>(GlobalSize(block) / sizeof(wchar_t));
    CloseClipboard();
    return 1;
}

int PasteTextFromClipboard(wchar_t* buffer, int capacity, HWND window) {
    if (!buffer || capacity < 1 || !OpenClipboard(window)) return 0;
    HANDLE block = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    const auto* text = block ? static_cast<const wchar_t*>(GlobalLock(block)) : nullptr;
    if (!text) {
        CloseClipboard();
        return 0;
    }
    const SIZE_T held = GlobalSize(block) / sizeof(wchar_t);
    SIZE_T n = 0;
    while (n + 1 < static_cast<SIZE_T>(capacity) && n < held && text[n] != L'\0') {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = L'\0';
    GlobalUnlock(block);
    CloseClipboard();
    return 1;
}

void TraceOut(const wchar_t* format, ...) {
    // Each call formats into its own text and hands the line over in one
    // piece, so lines of several threads never interleave.
    CString line;
    va_list args;
    va_start(args, format);
    line.FormatV(format, args);
    va_end(args);
    OutputDebugStringW(line);
}
