// The one place where Windows paths become native paths and back.
//
// Every file function of the platform maps the Windows path it is given
// through MapPath; no other code converts separators or drive prefixes.
//
// Rules:
// - "\" and "/" are both separators; runs of separators count as one.
// - A drive prefix "X:" (any letter, either case) maps to the folder named by
//   the environment variable SUITE_DRIVE_<X> (upper-case letter) when it is
//   set, else to <SUITE_DRIVES>/<x> (lower-case letter), where SUITE_DRIVES
//   defaults to $HOME/.local/share/roadsuite/drives. "X:name" (no separator
//   after the colon) is taken as "X:\name".
// - "\\server\share\rest" maps to <SUITE_DRIVES>/unc/server/share/rest; the
//   "\\?\" prefix is dropped.
// - "." and ".." components are resolved by name first (".." above the root
//   stays at the root), as Windows does; a relative path keeps leading "..".
// - A path without a drive stays as given: "\dir\f" is absolute from the
//   native root, "dir\f" is relative to the current folder.
// - Names compare case-insensitively, as on Windows: when a component of the
//   path does not exist as spelt, the folder is searched for an entry whose
//   name differs only in case (ASCII, Latin-1, Greek and Cyrillic letters
//   fold; other text compares as is), and that entry's spelling is used. When
//   several entries match, the first in byte order wins. Components after the
//   first one that does not exist are kept as given, so the parent folder of a
//   file about to be created is found in whatever case it has on disk.
// - A trailing separator is kept.
//
// UnmapPath gives the Windows-looking form back: a native path under a drive
// folder becomes "X:\..." and every "/" becomes "\".
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <string_view>

namespace platform {

// The separators of Windows paths, "\" and "/" alike (for find_first_of
// and the like), and the test for one.
inline constexpr wchar_t kPathSeparators[] = L"\\/";
constexpr bool IsPathSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The native (UTF-8) path for a Windows path. Empty gives empty.
std::string MapPath(std::wstring_view windowsPath);
inline std::string MapPath(const wchar_t* windowsPath) {
    return MapPath(std::wstring_view(windowsPath ? windowsPath : L""));
}
inline std::string MapPath(const std::wstring& windowsPath) {
    return MapPath(std::wstring_view(windowsPath));
}

// The Windows-looking form of a native path: drive folders become "X:",
// separators become backslashes.
std::wstring UnmapPath(std::string_view nativePath);

// The native folder that stands for drive `letter` (not created here).
std::string DriveRoot(wchar_t letter);

// True when two names are equal under the file system's case rule above.
bool SameFileName(std::string_view a, std::string_view b);
// One character folded by that rule (lower case for the letters that fold).
wchar_t FoldNameChar(wchar_t c);

} // namespace platform

#pragma GCC visibility pop
