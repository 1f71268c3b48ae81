// Opening a data file of a project with the program that edits its kind.
//
// The binding comes from ProjManage.ini in the installation's User folder,
// section "FileType": one key per extension (without the dot), the value a
// module relative to the installation folder ("…dll", "…arx" or "…exe"), a
// comma and the name of the opener the module exports, a C function taking
// the file's full path (const wchar_t*). The file is user-writable, so an
// entry is only followed when its module is relative and holds no "..", and
// its opener name is a plain identifier; modules are found through the
// host's one module-name mapping and openers by their exported name (a
// decorated spelling, "_OpenBdm@4", by its plain name, "OpenBdm"). A
// program entry runs only a program of the installation folder, with the
// data file as its one argument and no shell in between.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

class CWnd;

namespace setupdesk {

// One key of section "FileType": the extension and the value split at its
// first comma (no comma: an empty module and the whole value as function).
struct FileTypeEntry {
    CString extension;
    CString module;
    CString function;
};
using FileTypeTable = std::vector<FileTypeEntry>;

// Appends the entries of section "FileType" of the file; true when the
// table then holds at least one entry. Traces the file and every entry.
bool LoadFileTypeTable(const wchar_t* iniPath, FileTypeTable& table);
// The pane's table: read from "<installation>\User\ProjManage.ini" on the
// first use, or again by LoadPaneFileTypes (when the pane is created).
const FileTypeTable& PaneFileTypes();
bool LoadPaneFileTypes();

// Opens the file by the pane's table (or the one given): a spreadsheet in
// the spreadsheet application, an entry's module and opener, a drawing
// without an entry in the host (activated when open), anything else by the
// shell's "open", except a file that would run as a program (no extension,
// or a kind the system runs: ".exe", ".bat", ".lnk" ...), which is refused
// with a message naming it; messages use `owner`. Always 0.
int OpenFileByType(const wchar_t* path, CWnd* owner = nullptr);
int OpenFileByType(const FileTypeTable& table, const wchar_t* path, CWnd* owner = nullptr);

// Calls the opener of a host application module with the path: loads the
// module when the host has not (and unloads it after the call), holds its
// library for the call. Always 0.
int CallArxOpener(const wchar_t* modulePath, const wchar_t* function, const wchar_t* path);
// 2 when the host has the module loaded (file names compared without case),
// 1 when this call loaded it, 0 when it could not be loaded.
int LoadArxIfNeeded(const wchar_t* modulePath);

// A module text of the table that may be followed: not empty, relative (no
// drive, no leading separator) and without "..".
bool IsAllowedModuleText(const CString& module);
// A name that may be looked up as an opener: a letter or "_", then letters,
// digits and "_"; or such a name in its decorated spelling, "_" before it
// and "@" with the size of its arguments after it ("_OpenBdm@4").
bool IsOpenerName(const CString& name);
// The exported name of an opener: the name itself, or the plain name of a
// decorated spelling ("_OpenBdm@4" is "OpenBdm"), as the modules export
// their openers with C linkage and no decoration.
CString OpenerExportName(const CString& name);

} // namespace setupdesk

#pragma GCC visibility pop
