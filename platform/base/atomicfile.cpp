// Whole-file replacement through a temporary file and a rename.
#include "base/atomicfile.h"

#include "tempnames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace platform {
namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
constexpr std::size_t kSuffixLength = 12;

} // namespace

namespace tempnames {

std::string RandomSuffix() {
    unsigned char bytes[kSuffixLength] = {};
    ssize_t got = ::getrandom(bytes, sizeof bytes, GRND_NONBLOCK);
    if (got != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    std::string out;
    for (unsigned char b : bytes)
        out += kDigits[b & 31];
    return out;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace tempnames

namespace {

using tempnames::FolderOf;
using tempnames::RandomSuffix;

// Whether `path` still names the file open as `fd`.
bool NamesFile(const std::string& path, int fd) {
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// The temporaries of `path` that no running process holds: a writer keeps
// an exclusive lock on its temporary from its creation to its rename, and
// the lock ends with the writer, however it ends (a save killed during its
// write leaves its temporary unlocked). Another writer's temporary, locked,
// is left alone; so is every other file of the folder.
void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = FolderOf(path);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".~";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kSuffixLength + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        const std::string suffix = name.substr(prefix.size(), kSuffixLength);
        if (suffix.find_first_not_of(kDigits) != std::string::npos) continue;
        const std::string temp = folder + "/" + name;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            NamesFile(temp, fd))
            (void)::unlink(temp.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

AtomicFile::AtomicFile(std::string nativePath, bool durable)
    : m_path(std::move(nativePath)), m_durable(durable) {
    if (m_path.empty() || m_path.back() == '/') {
        m_error = EINVAL;
        return;
    }
    RemoveStaleTemporaries(m_path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = m_path + ".~" + RandomSuffix() + ".tmp";
        // 0666 less the umask for a new file; an old file's mode is given at Commit.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            // Held until the rename. Another save's clean-up may have taken
            // the new file before the lock: then it is gone, and another
            // name is tried.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesFile(temp, fd)) {
                m_fd = fd;
                m_temp = std::move(temp);
                return;
            }
            ::close(fd);
            errno = EEXIST;
            continue;
        }
        if (errno != EEXIST) break;
    }
    m_error = errno ? errno : EEXIST;
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!ok()) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void AtomicFile::Fail(int error) {
    if (m_error == 0) m_error = error ? error : EIO;
}

bool AtomicFile::Commit() {
    if (!ok()) {
        if (m_error == 0) m_error = EBADF;
        Discard();
        return false;
    }
    auto fail = [this](int error) {
        Fail(error);
        Discard();
        return false;
    };
    struct stat old {};
    if (::stat(m_path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return fail(EISDIR);
        if (m_mode < 0 && ::fchmod(m_fd, old.st_mode & 07777) != 0) return fail(errno);
        struct stat mine {};
        if (::fstat(m_fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
            (void)::fchown(m_fd, old.st_uid, old.st_gid); // only where allowed
    }
    if (m_mode >= 0 && ::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) return fail(errno);
    if (m_durable && ::fsync(m_fd) != 0) return fail(errno);
    // The lock stays through the rename on a second descriptor of the file.
    const int lock = ::dup(m_fd);
    if (lock < 0) return fail(errno);
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::close(lock);
        return fail(error);
    }
    const int renamed = ::rename(m_temp.c_str(), m_path.c_str());
    const int error = errno;
    ::close(lock);
    if (renamed != 0) return fail(error);
    m_temp.clear();
    if (m_durable) {
        // The rename itself reaches the disk with the folder's entry.
        int dir = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

void AtomicFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool ReplaceFileContents(const std::string& nativePath, std::string_view content, bool durable, int* error) {
    return ReplaceFileWith(
        nativePath, [&](AtomicFile& file) { return file.Write(content); }, durable, error);
}

} // namespace platform
