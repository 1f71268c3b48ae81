// The INI (profile) functions, with the platform's semantics.
//
// - Section and key names match without regard to case (ASCII letters fold)
//   and without the blanks around them; of two equal names the first wins.
// - Lines whose first non-blank character is ';' are comments; lines that are
//   neither a "[section]" nor a "key=value" are kept but not read as keys.
// - Values are trimmed; a value enclosed in a matching pair of double or
//   single quotes is read without them.
// - Reading a string: the return value is the number of characters copied,
//   without the terminator. A value that does not fit is cut to nSize-1
//   characters and the result is nSize-1. A missing section, key or file gives
//   the default (NULL default: ""), with its trailing blanks removed.
// - Section NULL lists the section names, key NULL the key names of a section:
//   each name ends with a zero, the list with one more zero. A list that does
//   not fit is cut, its last name ended with two zeros, and the result is
//   nSize-2. GetPrivateProfileSection lists "key=value" lines the same way.
// - Writing: NULL key deletes the section, NULL value deletes the key; a
//   missing file, section or key is created (a new key goes after the last key
//   of its section, an existing one keeps its place and its spelling). The
//   whole file is rewritten through a temporary file and a rename, in the
//   encoding it had: the ANSI code page, or UTF-16LE with a byte-order mark
//   when it was read with one. Lines end with CR LF.
// - Writes reach the disk before the call returns, so the flush form
//   (section, key and value all NULL) has nothing left to do; it reports
//   success (TRUE), so that callers checking the flush do not see a failure.
// - A file name without a folder lives in the Windows folder
//   (GetWindowsDirectory: $SUITE_WINDOWS_DIR, else <config>/roadsuite/windows,
//   config being $XDG_CONFIG_HOME or ~/.config). The GetProfile*/WriteProfile*
//   forms use win.ini there.
// - Paths go through the path mapper (base/pathmap.h). Parsed files are
//   cached by native path, size and modification time.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                              LPCWSTR fileName);
UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
DWORD GetPrivateProfileSection(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName);
DWORD GetPrivateProfileSectionNames(LPWSTR buffer, DWORD size, LPCWSTR fileName);
BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
// Replaces every key of the section by the "key=value" lines of `lines` (each
// ended by a zero, the list by one more); NULL lines deletes the section.
BOOL WritePrivateProfileSection(LPCWSTR section, LPCWSTR lines, LPCWSTR fileName);

DWORD GetProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size);
UINT GetProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue);
BOOL WriteProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value);

UINT GetWindowsDirectory(LPWSTR buffer, UINT size);

#define GetPrivateProfileStringW GetPrivateProfileString
#define GetPrivateProfileIntW GetPrivateProfileInt
#define GetPrivateProfileSectionW GetPrivateProfileSection
#define GetPrivateProfileSectionNamesW GetPrivateProfileSectionNames
#define WritePrivateProfileStringW WritePrivateProfileString
#define WritePrivateProfileSectionW WritePrivateProfileSection
#define GetProfileStringW GetProfileString
#define GetProfileIntW GetProfileInt
#define WriteProfileStringW WriteProfileString
#define GetWindowsDirectoryW GetWindowsDirectory

#pragma GCC visibility pop
