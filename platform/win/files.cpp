/*
 * Carries out Windows-style file, folder, search and path calls with POSIX system calls. Calls
 * that reach the disk turn the Windows path into a native one with Map, act on it with stat,
 * rename, unlink and similar calls, and report failure through SetLastError or, for the shell
 * operations, as the return value. Attributes without a POSIX mode bit live in an extended
 * attribute that AttributesOf reads back. FindFirstFile stores a finished listing in a table
 * shared under one mutex; FindNextFile steps through it until FindClose drops it. The Path helpers
 * at the end edit text in the caller's buffer, and those that lengthen it take its capacity to be
 * MAX_PATH characters.
 */
#include "win/files.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "services_internal.h"
#include "win/env.h"
#include "win/handle.h"
#include "win/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::svc;

namespace {

// The value is hexadecimal text. AttributesOf and StoreKeptAttributes must agree on the name and
// the format, while CopyRegularFile carries the text over without parsing it.
constexpr const char* kAttributeName = "user.suite.attributes";
// The mask is applied both on writing and on reading, so stored text can't turn on a bit such as
// directory or read-only, which comes from the file's mode.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool IsSep(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// A null path is mapped as an empty string, so a caller that must tell the two apart checks before
// calling.
std::string Map(LPCWSTR path) {
    return platform::MapPath(path ? path : L"");
}

std::wstring NativeToWindows(const std::string& native) {
    return platform::UnmapPath(native);
}

// Trailing slashes are ignored: "/a/b/" gives "b". The root "/" gives an empty name.
std::string BaseName(const std::string& native) {
    std::string s = native;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    auto slash = s.find_last_of('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

// "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can be joined with
// "/" and a new last part.
std::string ParentOf(const std::string& native) {
    std::string s = native;
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    auto slash = s.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : s.substr(0, slash);
}

// The caller's `st` comes from stat, which follows links, while the lstat here looks at the entry
// itself. A link to a folder therefore shows both the directory and the reparse point bit.
DWORD AttributesOf(const std::string& native, const struct stat& st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    struct stat link;
    if (::lstat(native.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    char buffer[32] = {};
    // Extended attribute values carry no terminator. Reading one byte less than the zeroed buffer
    // holds leaves a zero for strtoul; a longer value makes the call fail and the defaults below
    // apply.
    ssize_t n = ::getxattr(native.c_str(), kAttributeName, buffer, sizeof buffer - 1);
    // Any stored value replaces the defaults, even "0". That is how a dot file can be made
    // visible: clearing its attributes stores "0", and the name is then no longer looked at.
    if (n > 0) {
        attributes |= static_cast<DWORD>(std::strtoul(buffer, nullptr, 16)) & kKeptAttributes;
    } else {
        if (!S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
        std::string name = BaseName(native);
        if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    // FILE_ATTRIBUTE_NORMAL stands alone: it is reported just when no other bit is set, so the
    // result is not zero.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Hidden plus archive, 0x2 | 0x20, is stored as "22". Where the file system has no user attributes
// the call has no effect, and later reads fall back to the defaults in AttributesOf.
void StoreKeptAttributes(const std::string& native, DWORD attributes) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(attributes & kKeptAttributes));
    ::setxattr(native.c_str(), kAttributeName, buffer, std::strlen(buffer), 0); // best effort
}

// The Unix epoch becomes 116444736000000000. Times before 1970 also work: a tv_sec of -1 wraps as
// an unsigned number, and adding the offset brings it back to 11644473599.
FILETIME ToFileTime(const struct timespec& t) {
    // 100-nanosecond intervals since 1601-01-01.
    ULONGLONG v = (static_cast<ULONGLONG>(t.tv_sec) + 11644473600ULL) * 10000000ULL +
                  static_cast<ULONGLONG>(t.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

// Looks at the owner's write bit alone, the same test AttributesOf uses for
// FILE_ATTRIBUTE_READONLY, so the refusals in DeleteFile, CopyFile and MoveFileEx match what
// callers see.
bool ReadOnly(const struct stat& st) {
    return !(st.st_mode & S_IWUSR);
}

// Copies a regular file as a whole replacement of the target (base/atomicfile.h),
// keeping the source's permissions, time stamps and kept attributes.
bool CopyRegularFile(const std::string& from, const std::string& to) {
    // On failure the function returns false with the cause in errno, which CopyFile, MoveFileEx
    // and SHFileOperation translate. This early return leaves the errno of open in place.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    ::fstat(in, &st);
    platform::AtomicFile out(to, false); // as on Windows, a copy is not flushed to the disk
    char buffer[65536];
    while (out.ok()) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        // A signal can interrupt the read before any data arrives; the same read is simply tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // The read error is handed to the output, so it is reported through out.error() in the
        // same way as a write error. The next line then ends the loop, as it does at end of file.
        if (n < 0) out.Fail(errno);
        if (n <= 0) break;
        out.Write(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    if (out.ok()) {
        // Mode, times and attributes go onto the temporary file before Commit, so the target does
        // not appear under its name without them. The times are set after the last write, because
        // writing renews the modification time.
        out.SetMode(st.st_mode);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out.fd(), times);
        char attr[32] = {};
        if (::getxattr(from.c_str(), kAttributeName, attr, sizeof attr - 1) > 0)
            ::setxattr(out.tempPath().c_str(), kAttributeName, attr, std::strlen(attr), 0);
    }
    if (out.Commit()) return true;
    // Commit and the clean-up may have changed errno, so the recorded error is put back for the
    // caller.
    errno = out.error();
    return false;
}

// ---------------------------------------------------------------------------
// Windows path text.

// The length of the root of a Windows path: "X:\" 3, "X:" 2, "\\server\share\" …, "\" 1, else 0.
std::size_t RootLength(std::wstring_view p) {
    // "C:\dir" has root 3 and "C:dir" root 2. Callers use the difference to tell a path from the
    // drive's root from one relative to the drive.
    if (p.size() >= 2 && p[1] == L':') return (p.size() >= 3 && IsSep(p[2])) ? 3 : 2;
    if (p.size() >= 2 && IsSep(p[0]) && IsSep(p[1])) {
        // Takes in the server and share parts with the separator after each. For
        // "\\server\share\dir" the index goes from 2 to 9 and then to 15, where "dir" begins;
        // "\\server" alone is root to its end.
        std::size_t i = 2, parts = 0;
        while (i < p.size() && parts < 2) {
            while (i < p.size() && !IsSep(p[i]))
                ++i;
            ++parts;
            if (i < p.size()) ++i;
        }
        return i;
    }
    if (!p.empty() && IsSep(p[0])) return 1;
    return 0;
}

// Removes "." and ".." components and doubled separators; separators become "\".
std::wstring Canonicalize(std::wstring_view path) {
    // The root is set aside first, so that no ".." can remove the drive or the share. The rest is
    // split into parts, which act as a stack.
    std::size_t root = RootLength(path);
    std::wstring prefix(path.substr(0, root));
    for (auto& c : prefix)
        if (c == L'/') c = L'\\';
    std::vector<std::wstring> parts;
    std::size_t i = root;
    while (i < path.size()) {
        std::size_t j = i;
        while (j < path.size() && !IsSep(path[j]))
            ++j;
        std::wstring part(path.substr(i, j - i));
        // With a root, a ".." that has nothing to remove is dropped: "C:\a\..\..\b" gives "C:\b".
        // Without one it must stay, since it refers to a folder above: "a\..\..\b" gives "..\b".
        if (part == L"..") {
            if (!parts.empty() && parts.back() != L"..")
                parts.pop_back();
            else if (root == 0)
                parts.push_back(part);
        } else if (!part.empty() && part != L".") {
            // Doubled separators produce empty parts, which vanish here together with ".".
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::wstring out = prefix;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k) out += L'\\';
        out += parts[k];
    }
    // A trailing separator is kept, but not doubled after a root such as "C:\". When nothing is
    // left, as with "a\..\", none is added, since a lone "\" would mean the root.
    if (!path.empty() && IsSep(path.back()) && !out.empty() && out.back() != L'\\') out += L'\\';
    return out;
}

// The current folder can be unreadable, for example after it was deleted; the root then stands in
// for it.
std::wstring CurrentFolder() {
    std::error_code ec;
    auto cwd = fs::current_path(ec);
    return NativeToWindows(ec ? std::string("/") : cwd.string());
}

// ---------------------------------------------------------------------------
// Directory search.

bool WildMatch(std::wstring_view pattern, std::wstring_view name) {
    // Matches without regard to case and without recursion. starP is the place of the latest "*"
    // in the pattern, and starN is how far into the name that star reaches.
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || FoldChar(pattern[p]) == FoldChar(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            // On a mismatch the latest star takes one more character and matching resumes behind
            // it. With "*.txt" and "a.b.txt" the first dot fails at "b", so the star grows until
            // it covers "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == L'*' || pattern[p] == L'.' || pattern[p] == L'?')) {
        // A dot counts as empty only at the end or before "*", so "a.txt" and "a.?" do not match
        // "a".
        if (pattern[p] == L'.' && p + 1 < pattern.size() && pattern[p + 1] != L'*') return false;
        ++p;
    }
    return p == pattern.size();
}

// Pairs the name shown to the caller with the native path for system calls, so a listed entry need
// not go through the path mapper again.
struct FoundEntry {
    std::wstring name;
    std::string native;
};

// A listing taken once, with the index of the entry to return next. Files created later do not
// show up, and files deleted later are still listed.
struct Search {
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

// Guards the table, the position inside each search and the handle counter. A local static is
// built on first use, so a call made during the start-up of another unit also finds it ready.
std::mutex& SearchLock() {
    static std::mutex m;
    return m;
}
std::map<DWORD, Search>& Searches() {
    static std::map<DWORD, Search> s;
    return s;
}

// Entries matching `pattern` (a Windows path whose last part may hold
// wildcards); false with the last error set when the folder is missing.
bool Expand(std::wstring_view pattern, std::vector<FoundEntry>& out, bool withDots) {
    // Splits the pattern into folder and mask, then either looks up one entry or scans the folder.
    // True means `out` holds at least one entry, which lets FindFirstFile read entries[0]
    // unchecked.
    out.clear();
    std::size_t sep = pattern.find_last_of(L"\\/");
    // The folder keeps its separator, so that "\*" searches the root; without it the folder would
    // be empty and stand for the current one.
    std::wstring folder(sep == std::wstring_view::npos ? std::wstring_view() : pattern.substr(0, sep + 1));
    std::wstring mask(sep == std::wstring_view::npos ? pattern : pattern.substr(sep + 1));
    // "C:*.txt" has no separator, so the drive is split off by hand: folder "C:", mask "*.txt".
    if (sep == std::wstring_view::npos && mask.size() >= 2 && mask[1] == L':') {
        folder = mask.substr(0, 2);
        mask = mask.substr(2);
    }
    // A pattern that ends in a separator or is just a drive names no entry, and is refused instead
    // of listing the folder.
    if (mask.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::string nativeFolder = folder.empty() ? std::string(".") : Map(folder.c_str());
    struct stat st {};
    if (::stat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::string prefix = nativeFolder;
    if (prefix.back() != '/') prefix += '/';
    // A plain name gives at most one entry. lstat lets a dangling link be found, and the reported
    // name comes from the mapped path, not from the text of the pattern.
    if (mask.find_first_of(L"*?") == std::wstring::npos) {
        std::string native = Map((folder + mask).c_str());
        if (::lstat(native.c_str(), &st) == 0)
            out.push_back({platform::Utf8ToWide(BaseName(native)), native});
        if (out.empty()) SetLastError(ERROR_FILE_NOT_FOUND);
        return !out.empty();
    }
    // As on Windows, "*.*" is not limited to names with a dot: "Makefile" is listed too.
    if (mask == L"*.*") mask = L"*";
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        bool dot = name == "." || name == "..";
        // SHFileOperation passes false for withDots. Without this skip, deleting "dir\*" would
        // also take in "dir" itself and its parent. The native root lists no dot entries either,
        // as with a drive's root on Windows.
        if (dot && (!withDots || prefix == "/")) continue;
        std::wstring wide = platform::Utf8ToWide(name);
        if (WildMatch(mask, wide)) out.push_back({wide, prefix + name});
    }
    ::closedir(dir);
    // readdir promises no order. Sorting puts "." first, then "..", then the names regardless of
    // case, so results are repeatable.
    std::sort(out.begin(), out.end(), [](const FoundEntry& a, const FoundEntry& b) {
        bool ad = a.name == L"." || a.name == L"..", bd = b.name == L"." || b.name == L"..";
        if (ad != bd) return ad;
        if (ad) return a.name.size() < b.name.size();
        return Fold(a.name) < Fold(b.name);
    });
    if (out.empty()) SetLastError(ERROR_FILE_NOT_FOUND);
    return !out.empty();
}

// Details are read at the time of the call, not at the time of the listing. If the entry is gone
// or is a dangling link, it keeps its name with normal attributes and zero times and size.
void Fill(const FoundEntry& entry, LPWIN32_FIND_DATA data) {
    std::memset(data, 0, sizeof *data);
    struct stat st {};
    if (::stat(entry.native.c_str(), &st) == 0) {
        data->dwFileAttributes = AttributesOf(entry.native, st);
        // stat offers no time of birth, so the time of the last status change is used; a change of
        // permissions moves it.
        data->ftCreationTime = ToFileTime(st.st_ctim);
        data->ftLastAccessTime = ToFileTime(st.st_atim);
        data->ftLastWriteTime = ToFileTime(st.st_mtim);
        if (!S_ISDIR(st.st_mode)) {
            auto size = static_cast<ULONGLONG>(st.st_size);
            // The size is split into two 32-bit halves: 5 GiB, 0x140000000, gives high 1 and low
            // 0x40000000. Folders keep size zero.
            data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
            data->nFileSizeLow = static_cast<DWORD>(size);
        }
    } else {
        data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    // A longer name is cut to MAX_PATH - 1 characters, which leaves room for the terminator.
    std::size_t n = std::min<std::size_t>(entry.name.size(), MAX_PATH - 1);
    entry.name.copy(data->cFileName, n);
    data->cFileName[n] = 0;
}

// ---------------------------------------------------------------------------
// Copy, move and delete of whole trees.

bool MakeWritable(const std::string& native) {
    // Deleting an entry needs write and search rights on the folder around it, so the owner's
    // rights are added through the tree. The result is always true; RemoveNative learns from its
    // second attempt whether it helped.
    std::error_code ec;
    for (auto it =
             fs::recursive_directory_iterator(native, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(native, fs::perms::owner_all, fs::perm_options::add, ec);
    return true;
}

// Permissions are touched only after a plain removal has failed. remove_all treats a missing path
// as success, and so does this function.
bool RemoveNative(const std::string& native) {
    std::error_code ec;
    fs::remove_all(native, ec);
    if (!ec) return true;
    MakeWritable(native);
    ec.clear();
    fs::remove_all(native, ec);
    // The filesystem library reports through `ec`, but callers read errno, so the code is copied
    // across.
    if (ec) errno = ec.value();
    return !ec;
}

// Copies a file or, by recursion, a folder. stat follows links, so a link is copied as the file or
// folder it points to. An existing target folder is accepted, which merges the two trees.
bool CopyNative(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return CopyRegularFile(from, to);
    if (::mkdir(to.c_str(), 0777) != 0 && errno != EEXIST) return false;
    DIR* dir = ::opendir(from.c_str());
    if (!dir) return false;
    bool ok = true;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The recursive call stands before "&& ok", so one failed entry does not keep the
        // remaining ones from being copied, and yet the result stays false.
        ok = CopyNative(from + "/" + name, to + "/" + name) && ok;
    }
    ::closedir(dir);
    return ok;
}

// A rename can't cross file systems (EXDEV), so the tree is then copied, and the source is removed
// only if the whole copy succeeded. Other errors stay in errno for the caller, which looks for
// ENOTEMPTY.
bool MoveNative(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    return CopyNative(from, to) && RemoveNative(from);
}

// The list is a run of zero-terminated strings closed by an empty one: "a\0b\0\0" gives "a" and
// "b". The caller must supply that second zero, because it is what ends the walk.
std::vector<std::wstring> SplitList(LPCWSTR list) {
    std::vector<std::wstring> out;
    if (!list) return out;
    for (const wchar_t* p = list; *p; p += std::wcslen(p) + 1)
        out.emplace_back(p);
    return out;
}

// The native target of `to` (Windows form), kept in the spelling asked for
// when the file does not exist yet.
std::string MapTarget(const std::wstring& to) {
    return Map(to.c_str());
}

} // namespace

// ---------------------------------------------------------------------------
// Modules' files, temporary files, the current folder.

namespace platform {
std::string ExecutableFile() {
    return ModuleFile(ExecutableModule());
}
} // namespace platform

DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) {
    std::string file = platform::ModuleFile(module ? module : platform::ExecutableModule());
    if (file.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::wstring path = NativeToWindows(file);
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // `size` includes the terminator. A path of 10 characters needs 11; with 10 the caller gets 9
    // characters and the return value 10, so a result equal to `size` means the path was cut.
    if (path.size() >= size) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

// An empty TMPDIR counts as unset. The result ends in a backslash, so a file name can be appended
// directly.
DWORD GetTempPath(DWORD size, LPWSTR buffer) {
    const char* tmp = std::getenv("TMPDIR");
    std::wstring path = NativeToWindows(tmp && *tmp ? tmp : "/tmp");
    if (path.empty() || path.back() != L'\\') path += L'\\';
    return CopyOut(path, buffer, size);
}

UINT GetTempFileName(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (!path || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder = path;
    if (!folder.empty() && !IsSep(folder.back())) folder += L'\\';
    std::wstring pre = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
    // Builds folder, up to three characters of prefix, the low 16 bits in hexadecimal and ".TMP":
    // prefix "abcd" with 0x1F gives "abc1F.TMP".
    auto nameFor = [&](UINT n) {
        wchar_t hex[16];
        std::swprintf(hex, 16, L"%X", n & 0xFFFF);
        return folder + pre + hex + L".TMP";
    };
    auto put = [&](const std::wstring& name) -> bool {
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return false;
        }
        name.copy(tempFileName, name.size());
        tempFileName[name.size()] = 0;
        return true;
    };
    // With a number from the caller the name is only put together: no file is created, and none is
    // looked for.
    if (unique != 0) return put(nameFor(unique)) ? (unique & 0xFFFF) : 0;
    // Mixing process id and time makes processes start at different numbers, so they seldom have
    // to step over each other's files.
    UINT start = (static_cast<UINT>(::getpid()) * 7919u + static_cast<UINT>(std::time(nullptr))) & 0xFFFF;
    for (UINT k = 0; k < 0x10000; ++k) {
        // Zero is replaced by 1, because a return value of 0 means failure.
        UINT n = ((start + k) & 0xFFFF) ? ((start + k) & 0xFFFF) : 1;
        std::wstring name = nameFor(n);
        // O_EXCL makes the check and the creation one step, so two processes can't both get the
        // same name. The empty file is left in place to hold the name.
        int fd = ::open(Map(name.c_str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return put(name) ? n : 0;
        }
        // Only a name already taken is worth another try. An error such as a missing folder would
        // come back for every number.
        if (errno != EEXIST) {
            FailFromErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetCurrentDirectory(DWORD size, LPWSTR buffer) {
    return CopyOut(CurrentFolder(), buffer, size);
}

BOOL SetCurrentDirectory(LPCWSTR path) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The current folder belongs to the whole process, so the change affects relative paths in all
    // threads.
    if (::chdir(Map(path).c_str()) != 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Folders.

BOOL CreateDirectory(LPCWSTR path, SECURITY_ATTRIBUTES*) {
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(Map(path).c_str(), 0777) != 0) {
        // mkdir makes one level only, so ENOENT points to a missing parent and is reported as a
        // path error.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCWSTR path) {
    std::string native = Map(path);
    struct stat st {};
    // lstat does not follow links, so a link to a folder is refused here. A missing path passes
    // this test, and rmdir then supplies the error.
    if (::lstat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (::rmdir(native.c_str()) != 0) return FailFromErrno();
    return TRUE;
}

// Creates the folder and any missing parents. The result is an error code, with zero for success,
// not a BOOL. A path that already exists is reported as an error, even when it is a folder.
int SHCreateDirectoryEx(HWND, LPCWSTR path, const SECURITY_ATTRIBUTES*) {
    if (!path || !*path) return ERROR_BAD_PATHNAME;
    std::wstring p = path;
    std::string native = Map(p.c_str());
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    // Each prefix goes through the mapper, so existing parents are found in
    // whatever case they have.
    std::size_t i = RootLength(p);
    // For "C:\a\b" the first round handles "C:\a" and the second "C:\a\b"; `i` then passes the
    // end. The root itself is skipped, and so are empty parts.
    while (i <= p.size()) {
        std::size_t j = i;
        while (j < p.size() && !IsSep(p[j]))
            ++j;
        if (j > i) {
            std::string part = Map(p.substr(0, j).c_str());
            if (::stat(part.c_str(), &st) != 0) {
                // EEXIST is accepted, since another process may have made the folder between the
                // stat and the mkdir.
                if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
                    int rc = static_cast<int>(ErrorFromErrno(errno));
                    SetLastError(rc);
                    return rc;
                }
            } else if (!S_ISDIR(st.st_mode)) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return ERROR_PATH_NOT_FOUND;
            }
        }
        i = j + 1;
    }
    return ERROR_SUCCESS;
}

int SHCreateDirectory(HWND window, LPCWSTR path) {
    return SHCreateDirectoryEx(window, path, nullptr);
}

// ---------------------------------------------------------------------------
// Files.

BOOL DeleteFile(LPCWSTR path) {
    std::string native = Map(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return FailFromErrno();
    // unlink asks for rights on the folder, not on the file, so the Windows rule that a read-only
    // file can't be deleted must be checked here. For a link the entry itself is removed, so its
    // mode does not count.
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && ReadOnly(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(native.c_str()) != 0) return FailFromErrno();
    return TRUE;
}

// The documents folder the user's shell folders key registers ("Personal",
// a Windows path, %NAME% expanded), as Windows keeps it; empty when none.
static std::wstring RegisteredDocumentsFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    wchar_t text[MAX_PATH] = {};
    DWORD type = 0, size = RegStringBytes(text);
    const LSTATUS read = RegQueryValueEx(key, L"Personal", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
    // Registry strings need not be stored with a terminator, so one is forced before the text is
    // used.
    text[MAX_PATH - 1] = L'\0';
    if (type == REG_SZ) return text;
    wchar_t expanded[MAX_PATH] = {};
    const DWORD length = ExpandEnvironmentStrings(text, expanded, MAX_PATH);
    // The returned length counts the terminator and, when the buffer is too small, gives the size
    // needed. A value above MAX_PATH therefore means the text did not fit.
    return length > 0 && length <= MAX_PATH ? std::wstring(expanded) : std::wstring();
}

// For documents the registered folder wins, then the XDG variable, then a folder under HOME; local
// data skips the registry. The folder is neither created nor checked, and `path` must hold
// MAX_PATH characters.
HRESULT SHGetFolderPath(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    if ((folder != CSIDL_PERSONAL && folder != CSIDL_LOCAL_APPDATA) || path == nullptr) return E_INVALIDARG;
    const bool documents = folder == CSIDL_PERSONAL;
    if (documents) {
        const std::wstring registered = RegisteredDocumentsFolder();
        if (!registered.empty() && registered.size() < MAX_PATH) {
            std::copy(registered.begin(), registered.end(), path);
            path[registered.size()] = L'\0';
            return S_OK;
        }
    }
    std::string native;
    if (const char* xdg = std::getenv(documents ? "XDG_DOCUMENTS_DIR" : "XDG_DATA_HOME"); xdg && *xdg) {
        native = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') return E_FAIL;
        native = std::string(home) + (documents ? "/Documents" : "/.local/share");
    }
    const std::wstring windows = NativeToWindows(native);
    if (windows.size() >= MAX_PATH) return E_FAIL;
    std::copy(windows.begin(), windows.end(), path);
    path[windows.size()] = L'\0';
    return S_OK;
}

BOOL CopyFile(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
    std::string from = Map(existing), to = Map(target);
    struct stat st {
    }, dst{};
    if (::stat(from.c_str(), &st) != 0) return FailFromErrno();
    if (S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::stat(to.c_str(), &dst) == 0) {
        if (failIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // The target is replaced as a whole, which does not depend on its own write bit, so
        // read-only is tested here. Equal inode and device mean both names lead to one file,
        // through a link or another spelling.
        if (S_ISDIR(dst.st_mode) || ReadOnly(dst) || (dst.st_ino == st.st_ino && dst.st_dev == st.st_dev)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (!CopyRegularFile(from, to)) {
        // The source was found a moment ago, so ENOENT most likely means that the target's folder
        // is missing.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileEx(LPCWSTR existing, LPCWSTR target, DWORD flags) {
    if (!target) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string from = Map(existing), to = Map(target);
    struct stat st {
    }, dst{};
    // lstat makes a link move as a link, whatever it points to.
    if (::lstat(from.c_str(), &st) != 0) return FailFromErrno();
    bool sameEntry = false;
    if (::lstat(to.c_str(), &dst) == 0) {
        if (dst.st_ino == st.st_ino && dst.st_dev == st.st_dev) {
            sameEntry = true;
            // The same entry in another letter case: rename to the new spelling.
            std::wstring t = target;
            std::size_t sep = t.find_last_of(L"\\/");
            // The mapper returns the existing spelling, so the last part is put back as the caller
            // wrote it. If "README" exists and "readme" is asked for, the rename goes from README
            // to readme in the same folder.
            to = ParentOf(to) + "/" + platform::WideToUtf8(sep == std::wstring::npos ? t : t.substr(sep + 1));
        } else if (!(flags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(dst.st_mode) || S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        } else if (ReadOnly(dst)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Without MOVEFILE_REPLACE_EXISTING the rename itself refuses a target
    // that appeared since the check, where the file system can say so.
    int moved;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && !sameEntry) {
        moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        // The kernel or the file system may not know the flag. The plain rename then relies on the
        // lstat check above. Moving a folder into itself also gives EINVAL, and the second call
        // reports it again.
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) moved = ::rename(from.c_str(), to.c_str());
        if (moved != 0 && errno == EEXIST) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    } else {
        moved = ::rename(from.c_str(), to.c_str());
    }
    if (moved == 0) return TRUE;
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
        // The source is unlinked only once the copy is complete. If either step fails, errno holds
        // that step's error and the checks below translate it.
        if (CopyRegularFile(from, to) && ::unlink(from.c_str()) == 0) return TRUE;
    }
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (errno == EXDEV) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    return FailFromErrno();
}

// A file may move to another file system, but a folder then fails with ERROR_NOT_SAME_DEVICE. An
// existing target is not replaced.
BOOL MoveFile(LPCWSTR existing, LPCWSTR target) {
    return MoveFileEx(existing, target, MOVEFILE_COPY_ALLOWED);
}

DWORD GetFileAttributes(LPCWSTR path) {
    std::string native = Map(path);
    struct stat st {};
    if (!path || !*path || ::stat(native.c_str(), &st) != 0) {
        // ENOTDIR means that a part in the middle of the path is not a folder, so the path is at
        // fault, not the last name.
        SetLastError(errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(native, st);
}

BOOL SetFileAttributes(LPCWSTR path, DWORD attributes) {
    std::string native = Map(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return FailFromErrno();
    if (attributes == FILE_ATTRIBUTE_NORMAL) attributes = 0;
    mode_t mode = st.st_mode & 07777;
    // For folders the write bit is left alone: clearing it would stop files from being created or
    // deleted inside, which the Windows attribute does not do.
    if (!S_ISDIR(st.st_mode)) {
        // Setting read-only clears all three write bits, but clearing it restores just the
        // owner's: 0664 becomes 0444 and then 0644.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
    }
    // chmod is called only for a real change, so someone who does not own the file can still
    // change the other attributes.
    if (mode != (st.st_mode & 07777) && ::chmod(native.c_str(), mode) != 0) return FailFromErrno();
    StoreKeptAttributes(native, attributes);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Directory search.

HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATA data) {
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    Search search;
    // The folder is scanned before the lock is taken, so a long listing does not hold up other
    // searches.
    if (!Expand(pattern, search.entries, true)) return INVALID_HANDLE_VALUE;
    Fill(search.entries[0], data);
    search.next = 1;
    std::lock_guard lock(SearchLock());
    // The counter is changed only under the lock. It keeps rising, so a closed value is not given
    // out again until the counter wraps, and a stale handle fails instead of reaching another
    // search.
    static DWORD next = 0x46440000;
    DWORD value = next;
    next += 4;
    Searches()[value] = std::move(search);
    return ValueToHandle<HANDLE>(value);
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
    std::lock_guard lock(SearchLock());
    auto it = Searches().find(HandleToValue(find));
    if (it == Searches().end() || !data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Search& s = it->second;
    // Reaching the end does not free the listing; the caller still has to call FindClose.
    if (s.next >= s.entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill(s.entries[s.next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    std::lock_guard lock(SearchLock());
    // erase returns zero for an unknown value, so closing the same handle twice fails the second
    // time.
    if (Searches().erase(HandleToValue(find)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Shell operations.

int SHFileOperation(LPSHFILEOPSTRUCT op) {
    // Returns an error code, with zero for success. Sources are handled in order and the first
    // failure ends the call, leaving the work done so far in place.
    if (!op) return ERROR_INVALID_PARAMETER;
    op->fAnyOperationsAborted = FALSE;
    auto sources = SplitList(op->pFrom);
    auto targets = SplitList(op->pTo);
    if (sources.empty()) return ERROR_INVALID_PARAMETER;
    bool multiDest = (op->fFlags & FOF_MULTIDESTFILES) != 0;
    bool filesOnly = (op->fFlags & FOF_FILESONLY) != 0;

    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::wstring& source = sources[i];
        bool wild = source.find_first_of(L"*?") != std::wstring::npos;
        std::vector<FoundEntry> found;
        // Dot entries are left out, so a wildcard can't reach the folder itself or its parent.
        if (!Expand(source, found, false)) return static_cast<int>(ERROR_FILE_NOT_FOUND);
        if (wild && filesOnly) {
            std::erase_if(found, [](const FoundEntry& e) {
                struct stat st {};
                return ::stat(e.native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            });
        }
        if (op->wFunc == FO_DELETE) {
            for (auto& e : found)
                if (!RemoveNative(e.native)) return static_cast<int>(ErrorFromErrno(errno));
            continue;
        }
        if (targets.empty()) return ERROR_INVALID_PARAMETER;
        // With FOF_MULTIDESTFILES source i goes to target i; a source beyond the end of the target
        // list uses the first target.
        std::wstring target = multiDest && i < targets.size() ? targets[i] : targets[0];
        if (op->wFunc == FO_RENAME) {
            // A bare new name stays in the source's folder: "C:\d\a.txt" renamed to "b.txt"
            // becomes "C:\d\b.txt".
            if (target.find_first_of(L"\\/") == std::wstring::npos) {
                std::size_t sep = source.find_last_of(L"\\/");
                if (sep != std::wstring::npos) target = source.substr(0, sep + 1) + target;
            }
            std::string to = MapTarget(target);
            struct stat st {};
            if (::lstat(to.c_str(), &st) == 0) return ERROR_ALREADY_EXISTS;
            if (::rename(found[0].native.c_str(), to.c_str()) != 0)
                return static_cast<int>(ErrorFromErrno(errno));
            continue;
        }
        if (op->wFunc != FO_COPY && op->wFunc != FO_MOVE) return ERROR_INVALID_PARAMETER;
        std::string to = MapTarget(target);
        struct stat st {};
        bool targetIsFolder = ::stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        // Several sources, or a wildcard, into a folder that does not exist yet: make it.
        if (!targetIsFolder && !multiDest && (sources.size() > 1 || wild)) {
            if (SHCreateDirectoryEx(nullptr, target.c_str(), nullptr) != ERROR_SUCCESS)
                return static_cast<int>(ERROR_PATH_NOT_FOUND);
            // The first mapping was made before the folder existed, so the path is mapped again.
            to = MapTarget(target);
            targetIsFolder = true;
        }
        for (auto& e : found) {
            // Into a folder the entry keeps its own name: "/s/a.txt" to "/t" gives "/t/a.txt".
            // Otherwise the target is the full new name.
            std::string dest = targetIsFolder ? (to.back() == '/' ? to : to + "/") + BaseName(e.native) : to;
            struct stat ds {};
            if (::lstat(dest.c_str(), &ds) == 0) {
                // Confirmations are answered Yes: the existing entry is replaced.
                if (dest == e.native) continue;
                struct stat ss {};
                ::stat(e.native.c_str(), &ss);
                // Two folders are merged, so the existing one stays. In other cases the old entry
                // is removed first; the test for equal paths above must come before this, or the
                // source itself would be deleted.
                if (S_ISDIR(ds.st_mode) != S_ISDIR(ss.st_mode) || !S_ISDIR(ds.st_mode)) RemoveNative(dest);
            }
            bool ok = op->wFunc == FO_COPY ? CopyNative(e.native, dest) : MoveNative(e.native, dest);
            // rename refuses a target folder that has contents. The trees are then merged by
            // copying, and the source is removed only after a full copy.
            if (!ok && op->wFunc == FO_MOVE && errno == ENOTEMPTY)
                ok = CopyNative(e.native, dest) && RemoveNative(e.native);
            if (!ok) return static_cast<int>(ErrorFromErrno(errno));
        }
    }
    return 0;
}

namespace platform {
// A path that is already gone counts as success, while null or empty is refused. A link to a
// folder is removed as a link, and the folder behind it stays.
bool DeleteTree(const wchar_t* path) {
    if (!path || !*path) return false;
    std::string native = Map(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT;
    return RemoveNative(native);
}
} // namespace platform

// ---------------------------------------------------------------------------
// Path names.

DWORD GetFullPathName(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::wstring n = name;
    std::wstring full;
    std::size_t root = RootLength(n);
    if (root == 2 && n.size() >= 2 && n[1] == L':')
        full = n.substr(0, 2) + L"\\" + n.substr(2); // "X:name"
    else if (root > 0)
        full = n;
    else
        full = CurrentFolder() + L"\\" + n;
    // "\name" belongs to the current drive, so "X:" is taken from the current folder when that has
    // a drive.
    if (root == 1) {
        // "\name": the root of the current drive.
        std::wstring cwd = CurrentFolder();
        std::size_t cwdRoot = RootLength(cwd);
        full = (cwdRoot >= 2 && cwd[1] == L':' ? cwd.substr(0, 2) : std::wstring()) + n;
    }
    // Also removes the doubled separator that arises above when the current folder already ends in
    // one. No file needs to exist, as the work is done on text.
    full = Canonicalize(full);
    DWORD rc = CopyOut(full, buffer, size);
    // filePart points into the caller's buffer, so it is set only when the text fitted there. It
    // is null for a path that ends in a separator.
    if (filePart && rc < size && buffer) {
        std::size_t sep = full.find_last_of(L'\\');
        *filePart = (sep == std::wstring::npos || sep + 1 == full.size()) ? nullptr : buffer + sep + 1;
    }
    return rc;
}

DWORD GetLongPathName(LPCWSTR shortPath, LPWSTR buffer, DWORD size) {
    if (!shortPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    struct stat st {};
    if (::stat(Map(shortPath).c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // No separate short names are kept, so the path comes back as given, once it is known to
    // exist. GetShortPathName relies on the same answer.
    return CopyOut(shortPath, buffer, size);
}

DWORD GetShortPathName(LPCWSTR longPath, LPWSTR buffer, DWORD size) {
    return GetLongPathName(longPath, buffer, size);
}

BOOL GetDiskFreeSpaceEx(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                        PULARGE_INTEGER totalFree) {
    std::string native = folder && *folder ? Map(folder) : std::string(".");
    struct statvfs vfs {};
    if (::statvfs(native.c_str(), &vfs) != 0) return FailFromErrno();
    // f_bavail leaves out the blocks reserved for the superuser, while f_bfree includes them. The
    // counts are in units of f_frsize and are widened before the multiplication to avoid overflow
    // on 32-bit types.
    if (freeToCaller) freeToCaller->QuadPart = static_cast<ULONGLONG>(vfs.f_bavail) * vfs.f_frsize;
    if (total) total->QuadPart = static_cast<ULONGLONG>(vfs.f_blocks) * vfs.f_frsize;
    if (totalFree) totalFree->QuadPart = static_cast<ULONGLONG>(vfs.f_bfree) * vfs.f_frsize;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Shell path helpers.

BOOL PathFileExists(LPCWSTR path) {
    if (!path || !*path) return FALSE;
    struct stat st {};
    return ::stat(Map(path).c_str(), &st) == 0 ? TRUE : FALSE;
}

// Success returns FILE_ATTRIBUTE_DIRECTORY, which is 16, so callers must test for nonzero and not
// compare with TRUE.
BOOL PathIsDirectory(LPCWSTR path) {
    if (!path || !*path) return FALSE;
    struct stat st {};
    return ::stat(Map(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)
               ? static_cast<BOOL>(FILE_ATTRIBUTE_DIRECTORY)
               : FALSE;
}

BOOL PathIsDirectoryEmpty(LPCWSTR path) {
    if (!PathIsDirectory(path)) return FALSE;
    std::error_code ec;
    // `ec` is read after is_empty has run, so a folder that can't be opened counts as not empty.
    return fs::is_empty(Map(path), ec) && !ec ? TRUE : FALSE;
}

BOOL PathIsRelative(LPCWSTR path) {
    if (!path || !*path) return TRUE;
    // "C:name" and "\name" both count as not relative, although they still depend on the current
    // drive or folder.
    return (IsSep(path[0]) || (path[0] && path[1] == L':')) ? FALSE : TRUE;
}

BOOL PathIsRoot(LPCWSTR path) {
    if (!path || !*path) return FALSE;
    std::wstring_view p(path);
    if (p.size() == 1 && IsSep(p[0])) return TRUE;
    if (p.size() == 3 && p[1] == L':' && IsSep(p[2])) return TRUE;
    if (p.size() >= 2 && IsSep(p[0]) && IsSep(p[1])) {
        std::size_t root = RootLength(p);
        // "\\server\share" is all root and gives TRUE; "\\server\share\x" has text beyond the root
        // and gives FALSE.
        return root >= p.size() ? TRUE : FALSE;
    }
    return FALSE;
}

LPWSTR PathAddBackslash(LPWSTR path) {
    if (!path) return nullptr;
    std::size_t n = std::wcslen(path);
    if (n > 0 && !IsSep(path[n - 1])) {
        // The separator and the terminator must both fit: 258 characters still work, while 259
        // give null and leave the text unchanged. On success the result points at the terminator.
        if (n + 1 >= MAX_PATH) return nullptr;
        path[n++] = L'\\';
        path[n] = 0;
    }
    return path + n;
}

LPWSTR PathRemoveBackslash(LPWSTR path) {
    if (!path) return nullptr;
    std::size_t n = std::wcslen(path);
    if (n == 0) return path;
    // A root keeps its separator, because "C:" without it means something else than "C:\". The
    // result then points at that last character, and after a removal at the new terminator.
    if (IsSep(path[n - 1]) && !PathIsRoot(path)) {
        path[n - 1] = 0;
        return path + n - 1;
    }
    return path + n - 1;
}

BOOL PathAppend(LPWSTR path, LPCWSTR more) {
    if (!path || !more) return FALSE;
    // Leading separators are dropped, so "\x" is appended below `path` instead of being read as a
    // path from the root.
    while (IsSep(*more))
        ++more;
    // The result is built in a copy, so a text that is too long leaves `path` as it was. ".."
    // parts are not resolved here, unlike in PathCombine.
    std::wstring out = path;
    if (!out.empty() && !IsSep(out.back()) && *more) out += L'\\';
    out += more;
    if (out.size() >= MAX_PATH) return FALSE;
    out.copy(path, out.size());
    path[out.size()] = 0;
    return TRUE;
}

LPWSTR PathCombine(LPWSTR dest, LPCWSTR dir, LPCWSTR file) {
    if (!dest || (!dir && !file)) return nullptr;
    std::wstring out;
    // A file with a root of its own replaces the folder. Otherwise the two are joined and cleaned
    // up: "C:\a" with "..\b" gives "C:\b".
    if (file && *file && RootLength(file) > 0) {
        out = file;
    } else {
        out = dir ? dir : L"";
        if (file && *file) {
            if (!out.empty() && !IsSep(out.back())) out += L'\\';
            out += file;
        }
    }
    // The text is complete before `dest` is written, so `dest` may be the same buffer as `dir` or
    // `file`.
    out = Canonicalize(out);
    if (out.size() >= MAX_PATH) {
        dest[0] = 0;
        return nullptr;
    }
    out.copy(dest, out.size());
    dest[out.size()] = 0;
    return dest;
}

LPWSTR PathFindFileName(LPCWSTR path) {
    if (!path) return nullptr;
    LPCWSTR last = path;
    for (LPCWSTR p = path; *p; ++p) {
        // A separator counts only if a name follows it, so "C:\a\b\" gives "b\" and not an empty
        // string.
        if ((IsSep(*p) || *p == L':') && p[1] && !IsSep(p[1])) last = p + 1;
    }
    return const_cast<LPWSTR>(last);
}

LPWSTR PathFindExtension(LPCWSTR path) {
    if (!path) return nullptr;
    LPCWSTR dot = nullptr, p = path;
    for (; *p; ++p) {
        // A dot before a separator or a space starts no extension: "a.b\c" has none. The result is
        // then the terminator and not null, which the extension functions below build on.
        if (IsSep(*p) || *p == L' ')
            dot = nullptr;
        else if (*p == L'.')
            dot = p;
    }
    return const_cast<LPWSTR>(dot ? dot : p);
}

BOOL PathRenameExtension(LPWSTR path, LPCWSTR ext) {
    if (!path || !ext) return FALSE;
    LPWSTR at = PathFindExtension(path);
    std::size_t base = static_cast<std::size_t>(at - path);
    std::size_t n = std::wcslen(ext);
    // `ext` brings its own dot: "a.txt" with ".md" keeps 1 character and becomes "a.md". A path
    // without an extension simply gets one appended.
    if (base + n >= MAX_PATH) return FALSE;
    std::wmemcpy(at, ext, n);
    at[n] = 0;
    return TRUE;
}

void PathRemoveExtension(LPWSTR path) {
    if (path) *PathFindExtension(path) = 0;
}

BOOL PathAddExtension(LPWSTR path, LPCWSTR ext) {
    if (!path) return FALSE;
    // A lone dot at the end already counts as an extension, so "a." is left unchanged.
    if (*PathFindExtension(path)) return FALSE;
    const wchar_t* e = ext && *ext ? ext : L".exe";
    std::size_t n = std::wcslen(path), m = std::wcslen(e);
    if (n + m >= MAX_PATH) return FALSE;
    std::wmemcpy(path + n, e, m + 1);
    return TRUE;
}

void PathStripPath(LPWSTR path) {
    if (!path) return;
    LPWSTR name = PathFindFileName(path);
    // Source and destination overlap in one buffer, so wmemmove is needed; the added 1 moves the
    // terminator too.
    if (name != path) std::wmemmove(path, name, std::wcslen(name) + 1);
}

BOOL PathStripToRoot(LPWSTR path) {
    if (!path) return FALSE;
    std::size_t root = RootLength(path);
    if (root == 0) return FALSE;
    // "C:\a\b" becomes "C:\" and "C:a" becomes "C:". A path without a root is left unchanged.
    path[root] = 0;
    return TRUE;
}

BOOL PathRemoveFileSpec(LPWSTR path) {
    if (!path) return FALSE;
    std::size_t n = std::wcslen(path);
    std::size_t root = RootLength(std::wstring_view(path, n));
    std::size_t sep = std::wstring::npos;
    for (std::size_t i = root; i < n; ++i)
        if (IsSep(path[i])) sep = i;
    // The cut never goes into the root: "C:\a\b.txt" becomes "C:\a", then "C:\", and a further
    // call returns FALSE. A bare "name" becomes empty.
    std::size_t cut = sep == std::wstring::npos ? root : std::max(sep, root);
    if (cut >= n) return FALSE;
    path[cut] = 0;
    return TRUE;
}

void PathUnquoteSpaces(LPWSTR path) {
    if (!path) return;
    std::size_t n = std::wcslen(path);
    // At least two characters are required, so a single quote mark is not taken as both the
    // opening and the closing one. A pair with nothing between becomes empty.
    if (n >= 2 && path[0] == L'"' && path[n - 1] == L'"') {
        std::wmemmove(path, path + 1, n - 2);
        path[n - 2] = 0;
    }
}
