// The exchange between the cross-section module in the CAD host and the
// ground elevation editor program: a block of memory shared by every process
// of the user that loads this library (131,072 bytes, zero when first made,
// one UTF-16 text of at most 65,535 characters).
//
// The text is a list of records separated by ";", each of seven fields
// separated by ", ": 1 the CAD main window, 2 the editor's main window, 3 the
// project folder, 4 the road's stake code, 5 the extraction request (a
// station or "循环提取"), 6 the extraction result (a ground line or the
// exchange file's path), 7 the path of the ground data file the editor saved.
// A window is written as a number that differs between the user's processes
// (their window handles may be alike). A value holding "," or ";" is written
// in double quotes (a quote inside doubled); fields are read trimmed and
// without enclosing quotes.
//
// Each operation reads the whole text, changes it and writes it back; the
// two sides alternate (the CAD side writes before it starts the editor and
// reads after it has ended). A change that would make the text longer than
// the block holds is refused, the text unchanged.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

namespace Share {

// The name under which the block is shared (the platform keeps it per user
// session).
inline constexpr const wchar_t* kBlockName = L"roadstore.TmTqExchange";
// The block's size in bytes and the longest text it holds.
inline constexpr int kBlockBytes = 131072;
inline constexpr int kMaxTextLength = kBlockBytes / 2 - 1;

// The whole shared text.
CString GetAllData();
// The exchange file "222.Temp" in the user's private folder for it (made
// with mode 0700 under the temporary folder); "" when such a folder cannot
// be had.
CString GetTmTqTempFilePath();

// CAD side: a fresh record for the window, at the end (an earlier one of
// the window removed); false when the text would not fit.
bool SetCadHWnd(HWND cadWindow);
// CAD side: removes every record of the window.
void ClearCadHWnd(HWND cadWindow);
// Editor: joins the last record (field 2); false without a record.
bool SetExeHWnd(HWND exeWindow);
// Setters and getters of the fields by window; false or "" when the window
// has no record (or its record cannot be changed).
bool SetFilePathAndFileNameByCadHWnd(HWND cadWindow, const CString& path, const CString& name);
bool GetFilePathAndFileNameByExeHWnd(HWND exeWindow, CString& path, CString& name);
bool SetTmtqZhByExeHWnd(HWND exeWindow, const CString& request);
CString GetTmtqZhByCadHWnd(HWND cadWindow);
bool SetTmtqResultByCadHWnd(HWND cadWindow, const CString& result);
CString GetTmtqResultByExeHWnd(HWND exeWindow);
bool SetBghnPathByExeHWnd(HWND exeWindow, const CString& path);
CString GetBhgnPathByCadHWnd(HWND cadWindow);

// Empties the shared text (a session starting over; the tests).
void ResetBlock();

} // namespace Share

#pragma GCC visibility pop
