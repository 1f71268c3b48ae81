/*
 * Shares named kernel-style objects between the processes of one user, each as a POSIX shared
 * memory object that starts with a SharedHeader. Open attaches to an object or makes it and enters
 * the process in the header's list of holders; the destructor, or the exit handler, takes the
 * process out and removes the object when no live holder is left. Within a process, one segment
 * per name is shared through a map of weak pointers. The process-local lock is taken before the
 * cross-process one everywhere, and that order must stay. The futex functions sleep and wake on a
 * word in shared memory.
 */
#include "shared.h"

#include "base/codepage.h"
#include "base/winconst.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/futex.h>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

// Written after the other header fields, so an object whose setup broke off is not taken for a
// finished one.
constexpr std::uint32_t kMagic = 0x53574B4Fu; // "OKWS"

// Serialises creation and removal between the processes of one user. flock
// is released by the system when the holder dies, so a crash never blocks
// the others.
class CrossProcessLock {
public:
    CrossProcessLock() {
        std::string path = "/dev/shm/suite-" + std::to_string(::getuid()) + ".lock";
        // Each instance opens the file itself, and flock belongs to the open file, so threads of
        // one process exclude each other too. For the same reason, nesting two instances in one
        // thread would block for ever.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~CrossProcessLock() {
        if (m_fd >= 0) ::close(m_fd); // closing drops the lock
    }
    CrossProcessLock(const CrossProcessLock&) = delete;
    CrossProcessLock& operator=(const CrossProcessLock&) = delete;

private:
    int m_fd = -1;
};

// Signal 0 only tests for existence, and EPERM means that the process exists but may not be
// signalled. The pid > 0 test matters because kill takes 0 and negative numbers as process groups.
bool Alive(std::int32_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Process-local: one attachment per name.
std::mutex& AttachLock() {
    // Never deleted, like the map below, so that both still work while exit handlers and static
    // destructors run.
    static std::mutex* m = new std::mutex;
    return *m;
}
std::map<std::string, std::weak_ptr<SharedSegment>>& Attached() {
    static auto* m = new std::map<std::string, std::weak_ptr<SharedSegment>>;
    return *m;
}

// Gives up this process's slot; true when another live process still holds
// the object. Under the cross-process lock.
bool LeaveHolders(SharedHeader* header) {
    bool anyOther = false;
    const std::int32_t self = ::getpid();
    // Only one slot is cleared per call. A process can briefly hold two, when a name is opened
    // again while its old segment is being destroyed; the second slot then counts as another
    // holder and keeps the object alive.
    bool removedSelf = false;
    for (auto& pid : header->holders) {
        if (pid == self && !removedSelf) {
            pid = 0;
            removedSelf = true;
        } else if (pid != 0 && Alive(pid)) {
            anyOther = true;
        }
    }
    return anyOther;
}

// Bytes outside [A-Za-z0-9._-] as %XX.
std::string EncodedName(std::string_view utf8) {
    std::string encoded;
    static const char* hex = "0123456789ABCDEF";
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A slash, which may not
    // occur inside a shared memory name, becomes "%2F", and "%" itself becomes "%25", so different
    // texts stay different.
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '_' || c == '-') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

// The session's part of native names: "@<session>" for $SUITE_SESSION, ""
// without it (one namespace for the user).
std::string SessionPart() {
    const char* session = std::getenv("SUITE_SESSION");
    return session && *session ? "@" + EncodedName(session) : std::string();
}

} // namespace

// At exit the process lets go of the objects it still holds (a handle never
// closed, a view never unmapped), so that the last holder's exit removes the
// object as closing it would have.
void SharedSegment::LeaveAllAtExit() {
    std::lock_guard<std::mutex> local(AttachLock());
    CrossProcessLock lock;
    for (auto& [name, attached] : Attached()) {
        const std::shared_ptr<SharedSegment> segment = attached.lock();
        if (!segment || segment->m_left) continue;
        // Tells the destructor, should it still run, that the slot has already been given up.
        segment->m_left = true;
        if (!LeaveHolders(segment->m_header)) ::shm_unlink(name.c_str());
    }
}

// Every process must derive the same name from the same text, or they would not meet in one
// object. "Global\Foo", "Local\Foo" and "Foo" all give the same name; one prefix at most is
// removed, and its case must match.
std::string SharedSegment::NativeName(const wchar_t* name) {
    std::wstring_view w(name);
    for (std::wstring_view prefix : {std::wstring_view(L"Global\\"), std::wstring_view(L"Local\\")}) {
        if (w.substr(0, prefix.size()) == prefix) {
            w.remove_prefix(prefix.size());
            break;
        }
    }
    std::string utf8 = platform::WideToUtf8(w);
    std::string encoded = EncodedName(utf8);
    // For user 1000 the name "Foo" becomes "/suite-1000-Foo", or "/suite-1000@s1-Foo" in session
    // "s1".
    std::string prefix = "/suite-" + std::to_string(::getuid()) + SessionPart() + "-";
    if (encoded.size() > 200) {
        // Long names keep a readable start and a digest of the whole name.
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : utf8)
            h = (h ^ c) * 1099511628211ull;
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
        // 160 + 1 + 16 gives 177 characters before the prefix is added. EncodedName never puts out
        // "~", so a shortened name cannot equal a short one. The cut may split a %XX, which does
        // no harm because names are not decoded here.
        encoded = encoded.substr(0, 160) + "~" + digest;
    }
    return prefix + encoded;
}

std::shared_ptr<SharedSegment> SharedSegment::Open(const wchar_t* name, SharedKind kind, bool create,
                                                   std::uint64_t dataSize, bool manualReset,
                                                   bool initialState, bool& created, DWORD& error) {
    created = false;
    error = 0;
    if (!name || !*name) {
        error = ERROR_INVALID_NAME;
        return nullptr;
    }
    const std::string native = NativeName(name);
    std::lock_guard<std::mutex> local(AttachLock());
    // When this process is already attached, only the kind is checked; the size, reset mode and
    // initial state asked for are ignored, and created stays false.
    if (auto existing = Attached()[native].lock()) {
        if (existing->m_header->kind != static_cast<std::uint32_t>(kind)) {
            error = ERROR_INVALID_HANDLE;
            return nullptr;
        }
        return existing;
    }
    static const bool leavesAtExit = std::atexit([] { SharedSegment::LeaveAllAtExit(); }) == 0;
    (void)leavesAtExit;
    // Held until Open returns, so no other process can see the object half set up or remove it
    // between the steps below.
    CrossProcessLock lock;
    int fd = ::shm_open(native.c_str(), O_RDWR | O_CLOEXEC, 0600);
    bool fresh = false;
    if (fd < 0) {
        if (errno != ENOENT) {
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        if (!create) {
            error = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        fd = ::shm_open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno == ENAMETOOLONG ? ERROR_INVALID_NAME : ERROR_ACCESS_DENIED;
            return nullptr;
        }
        fresh = true;
    }
    struct stat st {};
    // An object shorter than the header must not be read through a mapping: touching pages beyond
    // its end raises SIGBUS.
    if (!fresh && (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kSharedHeaderBytes))) {
        fresh = true; // left half-made by a process that died: make it again
    }
    // For a fresh object this mapping is neither read nor required to succeed; it is replaced once
    // the object has its size.
    auto* header = static_cast<SharedHeader*>(
        ::mmap(nullptr, kSharedHeaderBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (!fresh) {
        if (header == MAP_FAILED) {
            ::close(fd);
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        bool anyAlive = false;
        for (auto& pid : header->holders) {
            // Clearing the slots of dead processes also frees them for new holders.
            if (pid != 0 && !Alive(pid)) pid = 0;
            anyAlive = anyAlive || pid != 0;
        }
        if (header->magic != kMagic || !anyAlive) {
            fresh = true; // every holder died without closing: start over
        } else if (header->kind != static_cast<std::uint32_t>(kind)) {
            ::munmap(header, kSharedHeaderBytes);
            ::close(fd);
            error = ERROR_INVALID_HANDLE;
            return nullptr;
        }
        // A leftover without live holders counts as absent for a caller that only wants to open,
        // and is removed on the way out.
        if (fresh && !create) {
            ::munmap(header, kSharedHeaderBytes);
            ::close(fd);
            ::shm_unlink(native.c_str());
            error = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
    }
    // New, half-made and abandoned objects all meet here and are set up alike. The zero fill also
    // empties the holder list, so a free slot is certain to be found below.
    if (fresh) {
        if (header != MAP_FAILED) ::munmap(header, kSharedHeaderBytes);
        // Truncating to 0 first zero-fills whatever a dead holder left.
        if (::ftruncate(fd, 0) != 0 ||
            ::ftruncate(fd, static_cast<off_t>(kSharedHeaderBytes + dataSize)) != 0) {
            ::close(fd);
            ::shm_unlink(native.c_str());
            error = ERROR_NOT_ENOUGH_MEMORY;
            return nullptr;
        }
        // Only the header is mapped here, although the object has room for dataSize bytes after
        // it.
        header = static_cast<SharedHeader*>(
            ::mmap(nullptr, kSharedHeaderBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        if (header == MAP_FAILED) {
            ::close(fd);
            ::shm_unlink(native.c_str());
            error = ERROR_NOT_ENOUGH_MEMORY;
            return nullptr;
        }
        header->kind = static_cast<std::uint32_t>(kind);
        header->dataSize = dataSize;
        header->manualReset = manualReset ? 1 : 0;
        header->signalled.store(initialState ? 1 : 0);
        header->magic = kMagic;
        created = true;
    }
    bool registered = false;
    for (auto& pid : header->holders) {
        if (pid == 0) {
            pid = ::getpid();
            registered = true;
            break;
        }
    }
    // The object is not unlinked on this path, because other processes are still using it.
    if (!registered) {
        ::munmap(header, kSharedHeaderBytes);
        ::close(fd);
        error = ERROR_NOT_ENOUGH_MEMORY; // more than 64 processes hold it
        return nullptr;
    }
    std::shared_ptr<SharedSegment> segment(new SharedSegment);
    segment->m_name = native;
    segment->m_fd = fd;
    segment->m_header = header;
    Attached()[native] = segment;
    return segment;
}

SharedSegment::~SharedSegment() {
    std::lock_guard<std::mutex> local(AttachLock());
    auto it = Attached().find(m_name);
    // The weak pointer expires before this destructor gets the lock, so another thread may have
    // opened the name again meanwhile. Its live entry must then stay.
    if (it != Attached().end() && it->second.expired()) Attached().erase(it);
    CrossProcessLock lock;
    // After the exit handler has left, the name is not unlinked again: another process may have
    // made a new object under it since.
    const bool anyOther = m_left || LeaveHolders(m_header);
    ::munmap(m_header, kSharedHeaderBytes);
    ::close(m_fd);
    if (!anyOther) ::shm_unlink(m_name.c_str());
}

// Wakes every waiter, in other processes too, since the futex is not marked private.
void FutexWakeAll(std::atomic<std::uint32_t>* word) {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// The kernel sleeps only if the word still equals value, so a change made just before the call is
// not missed. The result is dropped: a wake-up, a timeout and a signal look the same, and the
// caller must read the word again.
void FutexWait(std::atomic<std::uint32_t>* word, std::uint32_t value, DWORD milliseconds) {
    struct timespec ts {};
    ts.tv_sec = milliseconds / 1000;
    // The timeout is relative: 1500 ms becomes 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT, value, &ts, nullptr, 0);
}

} // namespace platform::kernel
