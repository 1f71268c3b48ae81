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
// - A native path longer than the system takes (kMaxNativePath bytes) is
//   refused: MapPath gives empty, MapPathChecked says why. Mapping takes
//   time linear in the path's length.
//
// UnmapPath gives the Windows-looking form back: a native path under a drive
// folder becomes "X:\..." and every "/" becomes "\".
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The separators of Windows paths, "\" and "/" alike (for find_first_of
// and the like), and the test for one.
inline constexpr wchar_t kPathSeparators[] = L"\\/";
constexpr bool IsPathSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The longest native path the system's file functions take, in bytes.
inline constexpr std::size_t kMaxNativePath = 4095;

// The native (UTF-8) path for a Windows path. Empty gives empty, and so does
// a path that is refused (too long, or kept out by the confinement below).
std::string MapPath(std::wstring_view windowsPath);
inline std::string MapPath(const wchar_t* windowsPath) {
    return MapPath(std::wstring_view(windowsPath ? windowsPath : L""));
}
inline std::string MapPath(const std::wstring& windowsPath) {
    return MapPath(std::wstring_view(windowsPath));
}

// MapPath with the reason for a refusal ("path too long ...") in `why`;
// `why` is cleared when the path is mapped.
std::string MapPathChecked(std::wstring_view windowsPath, std::wstring& why);

// A confinement of every mapped path, for a program that runs untrusted
// scripts (the LISP fuzz target keeps what its programs touch inside its
// scratch folder); ordinary programs set none. It receives each native path
// MapPath made and may change it; false refuses the path. Null removes it.
// Answers the one set before.
using PathConfinement = bool (*)(std::string& nativePath);
PathConfinement SetPathConfinement(PathConfinement confine);

// The Windows-looking form of a native path: drive folders become "X:",
// separators become backslashes.
std::wstring UnmapPath(std::string_view nativePath);

// The native folder that stands for drive `letter` (not created here).
std::string DriveRoot(wchar_t letter);

// True when two names are equal under the file system's case rule above.
bool SameFileName(std::string_view a, std::string_view b);
bool SameFileName(std::wstring_view a, std::wstring_view b);
// True when two Windows paths name one file: their native paths, trailing
// separators aside, are equal under that rule ("T:/P\a.bgz", "t:\p\A.BGZ"
// and the native path of the drive folder alike). Paths that map to
// nothing name no file.
bool SameWindowsPath(std::wstring_view a, std::wstring_view b);
// One character folded by that rule (lower case for the letters that fold).
wchar_t FoldNameChar(wchar_t c);

} // namespace platform

#pragma GCC visibility pop
