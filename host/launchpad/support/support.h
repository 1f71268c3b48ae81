// What every part of the loader shares: the developer trace, the registry
// helpers, the test of an existing file and the loader's private temporary
// folder with its numbered files.
//
// DebugTrace formats printf-style into 512 characters (longer text is cut)
// and writes the text to the debugger output; no line end is added.
//
// The registry helpers answer true on success and leave their output as it
// was on failure. ReadRegString reads string values of up to 1023
// characters; ReadRegDword reads four bytes; the writers create the key
// when it is missing.
//
// The temporary folder is "<temp>Tarvel\launchpad". It is private to the
// user: both levels are made owner-only when this process makes them, and a
// level that is a link, is not a folder or belongs to another user is
// refused (no temporary file is made then). CreateNumberedFile takes the
// first name "<folder>\<prefix><n><ext>" that it can create exclusively,
// counting `counter` up by one with every name tried, so that an existing
// name, or one that appears in between (a planted link among them), is
// passed over and never written through.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"
#include "base/format.h"
#include "base/wintypes.h"
#include "mfc/cstring.h"

namespace launchpad {

void DebugTraceText(const wchar_t* text);
template <class... Args> void DebugTrace(const wchar_t* format, const Args&... args) {
    DebugTraceText(platform::Format(format, args...).c_str());
}

// "[launchpad] Com Error:<the error's message>" on the debugger output
// (2048 characters at most).
void TraceComError(const _com_error& error);

// The object an automation call answered, as a new reference; raises the
// automation error naming `what` when the answer is no object.
IDispatch* DispatchObject(const _variant_t& value, const wchar_t* what);

bool ReadRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& out);
bool ReadRegDword(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD& out);
bool WriteRegDword(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD value);
bool WriteRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* text);

// Takes the backslashes off the end of a folder (install folders, search
// path entries).
inline void TrimTrailingBackslashes(CString& folder) {
    folder.TrimRight(L'\\');
}

// True when a file or a folder of that path exists.
bool FileExists(const wchar_t* path);

// The loader's temporary folder, made when missing; false when it cannot be
// made or is refused (see above).
bool LoaderTempFolder(CString& folder);

// Creates "<temp folder>\<prefix><n><ext>" exclusively and answers its open
// handle (the caller closes it) and its path; INVALID_HANDLE_VALUE when the
// folder is refused or no name could be created.
HANDLE CreateNumberedFile(const wchar_t* prefix, const wchar_t* ext, int& counter, CString& path);

} // namespace launchpad

#pragma GCC visibility pop
