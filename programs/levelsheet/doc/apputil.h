// Small pieces the editor's parts share: the reader of the program's own
// version resource, the clipboard text functions of the grid, and the debug
// trace.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "win/version.h"

#include <array>

// The running program's version resource and its file's times.
class CAppVersion {
public:
    // 1, or 0 when the program file or its version information cannot be had.
    int Read();
    // 1, or 0 when the program file cannot be opened.
    int ReadFileTimes();
    // The file-version string as stored ("1, 0, 0, 22").
    CString GetFileVersion() const { return m_strFileVersion; }

    CString m_strModulePath, m_strCompanyName, m_strLegalCopyright, m_strFileDescription, m_strFileVersion;
    CString m_strMajorVersion, m_strMinorVersion, m_strInternalName, m_strOriginalFileName, m_strProductName;
    CString m_strProductVersion, m_strFullVersion, m_strOSText, m_strTypeText, m_strSpare1, m_strSpare2;
    VS_FIXEDFILEINFO m_fixed{};
    WORD m_wLanguage = 0;
    WORD m_wCodePage = 0;
    FILETIME m_ftCreation{}, m_ftLastAccess{}, m_ftLastWrite{};
};

namespace levelsheet {
// The texts of the published file types (drivers and fonts by subtype) and
// operating systems; `text` is unchanged for values without one.
void FileTypeText(DWORD type, DWORD subtype, CString& text);
void FileOSText(DWORD os, CString& text);
} // namespace levelsheet

// The clipboard's Unicode text; each returns 1, or 0 when there is none (or
// the block cannot be had), and closes the clipboard on every path.
int CopyTextToClipboard(const CString& text, HWND window);
int GetClipboardTextSize(int& characters, HWND window);
int PasteTextFromClipboard(wchar_t* buffer, int capacity, HWND window);

// One formatted line to the debug trace (whole lines, from any thread).
void TraceOut(const wchar_t* format, ...);

#pragma GCC visibility pop
