/*
 * Answers GetVolumeInformation from the native file system behind a Windows root path. The root is
 * either given by the caller, who must pass exactly a root, or cut from the current folder, and is
 * then mapped to a native folder. statvfs and stat on that folder give the serial number, the name
 * limit and the read-only flag, while the type name comes from the mount table. Nothing is kept
 * between calls.
 */
#include "win/volume.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool IsSep(wchar_t c) {
    return platform::IsPathSeparator(c);
}

// Whether the text names a root: "X:\", "\\server\share\" or "\".
bool IsVolumeRoot(const std::wstring& p) {
    if (p.size() == 1) return IsSep(p[0]);
    if (p.size() == 3 && std::iswalpha(p[0]) && p[1] == L':' && IsSep(p[2])) return true;
    if (p.size() > 2 && IsSep(p[0]) && IsSep(p[1])) {
        // server, share, each non-empty, then the final separator.
        std::size_t parts = 0, at = 2;
        // For "\\srv\data\" the separators are found at 5 and 10, which makes two parts and a
        // root. A further folder makes three parts and "\\srv\" one, and both are refused.
        while (at < p.size()) {
            const std::size_t next = p.find_first_of(platform::kPathSeparators, at);
            if (next == at || next == std::wstring::npos) return false;
            ++parts;
            at = next + 1;
        }
        return parts == 2;
    }
    return false;
}

// The root of a Windows path: "X:\", "\\server\share\" or "\".
std::wstring RootOf(const std::wstring& p) {
    // Works on the text alone: "c:\a\b" gives "c:\" and "\\srv\data\x" gives "\\srv\data\". A
    // share without its last separator gets one, so the result ends in a separator.
    if (p.size() >= 2 && p[1] == L':') return p.substr(0, 2) + L"\\";
    if (p.size() > 2 && IsSep(p[0]) && IsSep(p[1])) {
        std::size_t a = p.find_first_of(platform::kPathSeparators, 2);
        if (a == std::wstring::npos) return p + L"\\";
        std::size_t b = p.find_first_of(platform::kPathSeparators, a + 1);
        return b == std::wstring::npos ? p + L"\\" : p.substr(0, b + 1);
    }
    return L"\\";
}

// A mount table field: "\040" and the like stand for their octal bytes.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs three characters after the backslash: "/mnt/my\040disk" becomes "/mnt/my
        // disk". A backslash nearer the end is kept.
        if (s[i] == '\\' && i + 3 < s.size()) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The type of the file system mounted on the longest mount point above the
// native path.
std::string FileSystemType(const std::string& native) {
    char resolved[PATH_MAX];
    // Mount points are compared as text, so links in the path are resolved first. If that fails,
    // the path is used as given.
    const std::string path = ::realpath(native.c_str(), resolved) != nullptr ? resolved : native;
    std::ifstream mounts("/proc/self/mounts");
    std::string line, best, type;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, point, kind;
        if (!(fields >> device >> point >> kind)) continue;
        point = Unescape(point);
        // The character after the mount point must be a slash: "/mnt/a" is above "/mnt/a/x" but
        // not above "/mnt/ab".
        const bool above = point == "/" || path == point ||
                           (path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
                            path[point.size()] == '/');
        // On equal length the later line wins, since a file system mounted over another at the
        // same point is listed after it and hides it.
        if (above && point.size() >= best.size()) {
            best = point;
            type = kind;
        }
    }
    // Empty when the table cannot be read; the caller then reports an empty name, not an error.
    return type;
}

bool CopyName(const std::wstring& text, LPWSTR buffer, DWORD size) {
    // A null buffer counts as success, because the output is optional. Otherwise the terminator
    // must fit too: "ext4" needs a size of 5.
    if (buffer == nullptr) return true;
    if (size < text.size() + 1) return false;
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return true;
}

} // namespace

BOOL GetVolumeInformation(LPCWSTR lpRootPathName, LPWSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                          LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength,
                          LPDWORD lpFileSystemFlags, LPWSTR lpFileSystemNameBuffer,
                          DWORD nFileSystemNameSize) {
    std::wstring root;
    if (lpRootPathName == nullptr) {
        wchar_t current[MAX_PATH];
        const DWORD n = GetCurrentDirectory(MAX_PATH, current);
        if (n == 0 || n >= MAX_PATH) return FALSE;
        root = RootOf(current);
    } else {
        root = lpRootPathName;
        if (root.empty() || !IsSep(root.back())) {
            SetLastError(ERROR_INVALID_NAME);
            return FALSE;
        }
        if (!IsVolumeRoot(root)) {
            SetLastError(ERROR_DIR_NOT_ROOT);
            return FALSE;
        }
    }
    const std::string native = platform::MapPath(root);
    struct statvfs vfs {};
    struct stat st {};
    if (native.empty() || ::statvfs(native.c_str(), &vfs) != 0 || ::stat(native.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // An id of 0x0000000200000005 folds to 5 ^ 2 = 7. Two equal halves cancel to 0 just as a
    // missing id does, and both cases fall back to the device number.
    const unsigned long long id = vfs.f_fsid;
    DWORD serial = static_cast<DWORD>(id ^ (id >> 32));
    if (serial == 0) {
        const unsigned long long dev = st.st_dev;
        serial = static_cast<DWORD>(dev ^ (dev >> 32));
    }
    const std::wstring type = platform::Utf8ToWide(FileSystemType(native));
    // The names come before the numbers, so a buffer that is too small leaves the numeric outputs
    // untouched.
    if (!CopyName(L"", lpVolumeNameBuffer, nVolumeNameSize) ||
        !CopyName(type, lpFileSystemNameBuffer, nFileSystemNameSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (lpVolumeSerialNumber != nullptr) *lpVolumeSerialNumber = serial;
    if (lpMaximumComponentLength != nullptr) *lpMaximumComponentLength = static_cast<DWORD>(vfs.f_namemax);
    if (lpFileSystemFlags != nullptr)
        *lpFileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK |
                             ((vfs.f_flag & ST_RDONLY) != 0 ? FILE_READ_ONLY_VOLUME : 0);
    return TRUE;
}
