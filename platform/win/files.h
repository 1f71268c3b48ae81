// Files and folders: the Win32 and shell functions the suite calls, over the
// native file system. Every path goes through the path mapper
// (base/pathmap.h); paths handed back are in Windows form (UnmapPath).
//
// Conventions of this platform:
// - Buffer rules are the platform's: functions that fill a buffer return the
//   length without the terminator, or, when the buffer is too small, the size
//   needed including it (and leave the buffer unchanged).
// - GetTempPath gives $TMPDIR (else /tmp) in Windows form, always ending with
//   a backslash ("\tmp\"); GetTempFileName makes "<path>\<pre><hex>.TMP".
// - Attributes: FILE_ATTRIBUTE_READONLY is the absence of the owner's write
//   permission (SetFileAttributes changes the permission bits, so it survives
//   and other programs see it). Hidden, system and archive are kept in the
//   extended attribute "user.suite.attributes" where the file system offers
//   one; without it, a file reads as archive and a name starting with '.' as
//   hidden. A symbolic link reads as its target with FILE_ATTRIBUTE_REPARSE_POINT
//   added. A file with no other attribute reads as FILE_ATTRIBUTE_NORMAL.
// - DeleteFile of a read-only file fails with ERROR_ACCESS_DENIED, as there.
// - FindFirstFile matches '*' and '?' without regard to case ("*.*" matches
//   every name, also names without a dot) and returns entries in name order
//   ('.' and '..' first for folders other than the root). Short names are
//   not kept: cAlternateFileName is empty and GetShortPathName/GetLongPathName
//   give the path as it is.
// - SHFileOperation: FO_COPY, FO_MOVE, FO_RENAME and FO_DELETE on lists of
//   names (wildcards allowed); folders are copied and deleted recursively;
//   FOF_ALLOWUNDO (the recycle bin) deletes for good; confirmations are taken
//   as Yes and nothing is shown. The result is 0 or a Windows error code.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>

// A symbolic link (a junction or link there).
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;

struct SECURITY_ATTRIBUTES;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;

struct SHFILEOPSTRUCTW {
    HWND hwnd;
    UINT wFunc;
    LPCWSTR pFrom; // names, each ended by a zero, the list by one more
    LPCWSTR pTo;
    WORD fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCWSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCTW SHFILEOPSTRUCT;
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCT;
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCTW;

// Modules' files.
DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size);

// Temporary files and the current folder.
DWORD GetTempPath(DWORD size, LPWSTR buffer);
UINT GetTempFileName(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
DWORD GetCurrentDirectory(DWORD size, LPWSTR buffer);
BOOL SetCurrentDirectory(LPCWSTR path);

// Folders.
BOOL CreateDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security);
BOOL RemoveDirectory(LPCWSTR path);
// Creates the folder and every missing parent: ERROR_SUCCESS, or
// ERROR_ALREADY_EXISTS / ERROR_FILE_EXISTS, or another error.
int SHCreateDirectoryEx(HWND window, LPCWSTR path, const SECURITY_ATTRIBUTES* security);
int SHCreateDirectory(HWND window, LPCWSTR path);

// Files.
BOOL DeleteFile(LPCWSTR path);
BOOL CopyFile(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
BOOL MoveFile(LPCWSTR existing, LPCWSTR target);
BOOL MoveFileEx(LPCWSTR existing, LPCWSTR target, DWORD flags);
DWORD GetFileAttributes(LPCWSTR path);
BOOL SetFileAttributes(LPCWSTR path, DWORD attributes);
int SHFileOperation(LPSHFILEOPSTRUCT operation);

// Special folders: CSIDL_PERSONAL, the user's documents folder, is the folder
// registered as "Personal" under HKEY_CURRENT_USER\kUserShellFolders (as
// Windows keeps it; REG_EXPAND_SZ expanded), else $XDG_DOCUMENTS_DIR, else
// $HOME/Documents; CSIDL_LOCAL_APPDATA, the user's
// local application data, $XDG_DATA_HOME, else $HOME/.local/share; in
// Windows form, written into `path` (MAX_PATH characters); S_OK, E_FAIL
// without HOME, E_INVALIDARG for any other folder or no buffer. The folder
// need not exist.
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr const wchar_t* kUserShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

// Directory search.
HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE find);

// Path names.
DWORD GetFullPathName(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart);
DWORD GetLongPathName(LPCWSTR shortPath, LPWSTR buffer, DWORD size);
DWORD GetShortPathName(LPCWSTR longPath, LPWSTR buffer, DWORD size);
BOOL GetDiskFreeSpaceEx(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                        PULARGE_INTEGER totalFree);

// The shell's path helpers (shlwapi). They work on the text of Windows paths
// ("\" and "/" both count as separators); PathFileExists and PathIsDirectory
// look at the disk through the path mapper. Buffers are MAX_PATH characters.
BOOL PathFileExists(LPCWSTR path);
BOOL PathIsDirectory(LPCWSTR path);
BOOL PathIsDirectoryEmpty(LPCWSTR path);
BOOL PathIsRelative(LPCWSTR path);
BOOL PathIsRoot(LPCWSTR path);
BOOL PathAppend(LPWSTR path, LPCWSTR more);
LPWSTR PathCombine(LPWSTR dest, LPCWSTR dir, LPCWSTR file);
LPWSTR PathAddBackslash(LPWSTR path);
LPWSTR PathRemoveBackslash(LPWSTR path);
BOOL PathRemoveFileSpec(LPWSTR path);
LPWSTR PathFindFileName(LPCWSTR path);
LPWSTR PathFindExtension(LPCWSTR path);
BOOL PathRenameExtension(LPWSTR path, LPCWSTR ext);
void PathRemoveExtension(LPWSTR path);
BOOL PathAddExtension(LPWSTR path, LPCWSTR ext);
void PathStripPath(LPWSTR path);
BOOL PathStripToRoot(LPWSTR path);
void PathUnquoteSpaces(LPWSTR path);

namespace platform {
// Deletes a file or a folder with everything in it (read-only entries too);
// true when nothing is left.
bool DeleteTree(const wchar_t* path);
// The native file of the program.
std::string ExecutableFile();
} // namespace platform

#define GetModuleFileNameW GetModuleFileName
#define GetTempPathW GetTempPath
#define GetTempFileNameW GetTempFileName
#define GetCurrentDirectoryW GetCurrentDirectory
#define SetCurrentDirectoryW SetCurrentDirectory
#define CreateDirectoryW CreateDirectory
#define RemoveDirectoryW RemoveDirectory
#define SHCreateDirectoryExW SHCreateDirectoryEx
#define DeleteFileW DeleteFile
#define CopyFileW CopyFile
#define MoveFileW MoveFile
#define MoveFileExW MoveFileEx
#define GetFileAttributesW GetFileAttributes
#define SetFileAttributesW SetFileAttributes
#define SHFileOperationW SHFileOperation
#define SHGetFolderPathW SHGetFolderPath
#define FindFirstFileW FindFirstFile
#define FindNextFileW FindNextFile
#define GetFullPathNameW GetFullPathName
#define GetLongPathNameW GetLongPathName
#define GetShortPathNameW GetShortPathName
#define GetDiskFreeSpaceExW GetDiskFreeSpaceEx
#define PathFileExistsW PathFileExists
#define PathIsDirectoryW PathIsDirectory
#define PathIsDirectoryEmptyW PathIsDirectoryEmpty
#define PathIsRelativeW PathIsRelative
#define PathIsRootW PathIsRoot
#define PathAppendW PathAppend
#define PathCombineW PathCombine
#define PathAddBackslashW PathAddBackslash
#define PathRemoveBackslashW PathRemoveBackslash
#define PathRemoveFileSpecW PathRemoveFileSpec
#define PathFindFileNameW PathFindFileName
#define PathFindExtensionW PathFindExtension
#define PathRenameExtensionW PathRenameExtension
#define PathRemoveExtensionW PathRemoveExtension
#define PathAddExtensionW PathAddExtension
#define PathStripPathW PathStripPath
#define PathStripToRootW PathStripToRoot
#define PathUnquoteSpacesW PathUnquoteSpaces

#pragma GCC visibility pop
