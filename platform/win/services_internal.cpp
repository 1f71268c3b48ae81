/*
 * Gives the service code its shared helpers for text, files and error codes. Text is folded,
 * compared, trimmed and converted between wide strings and bytes. Failures of system calls travel
 * in errno: ReadWholeFile leaves it set for its caller, and FailFromErrno turns it into the
 * thread's last error through ErrorFromErrno.
 */
#include "services_internal.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform::svc {

// Folds ASCII letters only, so the result does not depend on the locale; an accented letter equals
// only itself.
wchar_t FoldChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

std::wstring Fold(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out)
        c = FoldChar(c);
    return out;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i])) return false;
    return true;
}

std::wstring TrimBlanks(std::wstring_view s) {
    auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return std::wstring(s.substr(b, e - b));
}

std::wstring FromAnsi(std::string_view s) {
    return platform::AnsiToWide(s);
}
std::string ToAnsi(std::wstring_view s) {
    return platform::WideToAnsi(s);
}
std::wstring FromUtf16Le(std::string_view bytes) {
    return platform::Utf16LEToWide(bytes.data(), bytes.size());
}
std::string ToUtf16Le(std::wstring_view s) {
    return platform::WideToUtf16LE(s);
}

std::optional<std::string> ReadWholeFile(const std::string& nativePath) {
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // On Linux a folder can be opened read-only and fails only when read, so it is turned away
    // here with a definite errno.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        // Reads until end of file instead of relying on the reported size, which is 0 for files
        // such as those in /proc.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the read's error is kept across it for the caller.
            int err = errno;
            ::close(fd);
            errno = err;
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

std::string ConfigFolder() {
    // A variable that is set but empty counts as unset. Without HOME as well, the result is
    // "/tmp/.config".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config";
}

DWORD ErrorFromErrno(int err) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
        return ERROR_BUSY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    // Errors not listed still become a failure code, never ERROR_SUCCESS.
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Call it straight after the failed system call, as another call in between may overwrite errno.
// The fixed FALSE lets a caller return it directly.
BOOL FailFromErrno() {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
}

// The two results count differently: the length without the terminator on success, the size needed
// with it when the buffer is null or too small. "abc" with size 3 writes nothing and returns 4;
// with size 4 it returns 3.
DWORD CopyOut(std::wstring_view text, LPWSTR buffer, DWORD size) {
    if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

} // namespace platform::svc
