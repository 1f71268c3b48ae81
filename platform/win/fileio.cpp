/*
 * Implements file handles on top of POSIX descriptors. CreateFileW maps the name to a native path,
 * opens it and registers a File object under a handle; the other calls turn the handle back into
 * that object and work on its descriptor. Reads and writes without an OVERLAPPED, seeks and
 * SetEndOfFile therefore share one file position. Failures are reported through the last error,
 * translated from errno where the cause matters.
 */
#include "win/fileio.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "kernel.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

// Owns the descriptor. Running calls hold the object through a shared_ptr, so the descriptor is
// closed, and the file deleted if asked, only when the last reference goes.
class File : public Object {
public:
    File(int fd, std::string path, bool deleteOnClose)
        : m_fd(fd), m_path(std::move(path)), m_delete(deleteOnClose) {}
    ~File() override {
        // POSIX allows unlinking an open file: the name goes at once, while other open descriptors
        // keep working on the data.
        if (m_delete) ::unlink(m_path.c_str());
        ::close(m_fd);
    }
    bool Signalled(bool, DWORD) override { return true; }
    int Fd() const { return m_fd; }

private:
    int m_fd;
    std::string m_path;
    bool m_delete;
};

DWORD ErrorOf(int err, const std::string& path) {
    switch (err) {
    case ENOENT: {
        // A missing folder on the way is "path not found", as on the platform.
        auto slash = path.find_last_of('/');
        struct stat st {};
        // For "/a/b/c.txt" a missing "/a/b" gives ERROR_PATH_NOT_FOUND; if "/a/b" exists the
        // result is ERROR_FILE_NOT_FOUND. A file directly under the root skips the test, as its
        // parent always exists.
        if (slash != std::string::npos && slash > 0 && ::stat(path.substr(0, slash).c_str(), &st) != 0)
            return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

std::shared_ptr<File> FileOf(HANDLE h) {
    auto f = GetAs<File>(h);
    if (!f) SetLastError(ERROR_INVALID_HANDLE);
    return f;
}

} // namespace

// Lends the descriptor without keeping the File alive: the caller must not close it, nor use it
// after the handle is closed. Gives -1 when the handle is not a file.
int FileDescriptorOf(HANDLE h) {
    auto f = GetAs<File>(h);
    return f ? f->Fd() : -1;
}

} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                   HANDLE) {
    if (!name || !*name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = MapPath(name);
    int mode = 0;
    const bool read = access & (GENERIC_READ | GENERIC_ALL);
    const bool write = access & (GENERIC_WRITE | GENERIC_ALL);
    mode = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    struct stat st {};
    // Noted before the open, because open does not tell whether O_CREAT made the file or found it;
    // the last error set on success depends on this.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        if (!(flags & FILE_FLAG_BACKUP_SEMANTICS)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // open refuses a directory for writing, so the requested access is replaced by read-only.
        mode = O_RDONLY | O_DIRECTORY;
    }
    switch (disposition) {
    case CREATE_NEW:
        mode |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        mode |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        mode |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!write) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        mode |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Matters only for a file this call creates, and the umask narrows it further. With 0444 the
    // new descriptor can still write; it is later opens that are restricted.
    const mode_t perms = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = ::open(path.c_str(), mode | O_CLOEXEC, perms);
    if (fd < 0) {
        SetLastError(ErrorOf(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = Insert(std::make_shared<File>(fd, path, (flags & FILE_FLAG_DELETE_ON_CLOSE) != 0));
    // Set on success too, and after Insert: with CREATE_ALWAYS and OPEN_ALWAYS it tells the caller
    // whether the file was already there.
    SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : 0);
    return h;
}

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                   DWORD flags, HANDLE templateFile) {
    std::wstring wide = name ? AnsiToWide(name) : std::wstring();
    return CreateFileW(name ? wide.c_str() : nullptr, access, share, sa, disposition, flags, templateFile);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
    if (read) *read = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toRead) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* p = static_cast<char*>(buffer);
    DWORD done = 0;
    // An OVERLAPPED only supplies the offset; the call still finishes before it returns.
    // OffsetHigh 1 and Offset 16 give 4294967312. Widening comes before the shift because shifting
    // a 32-bit value by 32 is undefined. Without an OVERLAPPED, -1 selects the descriptor's own
    // position.
    off_t offset =
        overlapped
            ? static_cast<off_t>((static_cast<ULONGLONG>(overlapped->OffsetHigh) << 32) | overlapped->Offset)
            : -1;
    while (done < toRead) {
        ssize_t n = offset >= 0 ? ::pread(f->Fd(), p + done, toRead - done, offset + done)
                                : ::read(f->Fd(), p + done, toRead - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // f keeps the descriptor open, so EBADF here means it was not opened for reading.
            SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT);
            if (read) *read = done;
            return FALSE;
        }
        if (n == 0) break; // end of file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
    if (written) *written = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* p = static_cast<const char*>(buffer);
    DWORD done = 0;
    off_t offset =
        overlapped
            ? static_cast<off_t>((static_cast<ULONGLONG>(overlapped->OffsetHigh) << 32) | overlapped->Offset)
            : -1;
    // write may take fewer bytes than asked, so the rest is sent from p + done. On failure the
    // caller still learns how many bytes were written.
    while (done < toWrite) {
        ssize_t n = offset >= 0 ? ::pwrite(f->Fd(), p + done, toWrite - done, offset + done)
                                : ::write(f->Fd(), p + done, toWrite - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(errno == ENOSPC  ? ERROR_DISK_FULL
                         : errno == EBADF ? ERROR_ACCESS_DENIED
                                          : ERROR_WRITE_FAULT);
            if (written) *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
    auto f = FileOf(file);
    if (!f || !size) return FALSE;
    struct stat st {};
    if (::fstat(f->Fd(), &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    size->QuadPart = st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
    // A size of 5368709120 splits into high part 1 and low part 1073741824.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
    SetLastError(0); // INVALID_FILE_SIZE can be a true low part
    return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
    auto f = FileOf(file);
    if (!f) return FALSE;
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Finding the end moves the position, so the current one is saved first and put back if the
    // target is negative. In a 100-byte file, FILE_END with -20 leads to 80; with -120 the target
    // is -20 and the call fails.
    off_t current = ::lseek(f->Fd(), 0, SEEK_CUR);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : ::lseek(f->Fd(), 0, SEEK_END);
    if (base + distance.QuadPart < 0) {
        ::lseek(f->Fd(), current, SEEK_SET);
        SetLastError(ERROR_NEGATIVE_SEEK);
        return FALSE;
    }
    off_t pos = ::lseek(f->Fd(), static_cast<off_t>(base + distance.QuadPart), SEEK_SET);
    if (pos < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (newPosition) newPosition->QuadPart = pos;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
    // High -1 with low -10 joins to -10, while high 0 with low -10 is 4294967286. Passing the low
    // part through DWORD keeps its sign from spreading over the high part.
    LARGE_INTEGER d{};
    // Without a high part the distance is a signed 32-bit value.
    d.QuadPart =
        distanceHigh
            ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                    static_cast<DWORD>(distance))
            : distance;
    LARGE_INTEGER pos{};
    if (!SetFilePointerEx(file, d, &pos, method)) return INVALID_SET_FILE_POINTER;
    if (distanceHigh) *distanceHigh = static_cast<LONG>(pos.QuadPart >> 32);
    // A valid position can have a low part equal to INVALID_SET_FILE_POINTER; the cleared error
    // lets callers recognise success.
    SetLastError(0);
    return static_cast<DWORD>(pos.QuadPart & 0xFFFFFFFF);
}

BOOL SetEndOfFile(HANDLE file) {
    auto f = FileOf(file);
    if (!f) return FALSE;
    // The file is cut or extended to the current position, so callers seek first. Added bytes read
    // as zeros, and the position itself does not move.
    off_t pos = ::lseek(f->Fd(), 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f->Fd(), pos) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    auto f = FileOf(file);
    if (!f) return FALSE;
    ::fsync(f->Fd());
    return TRUE;
}
