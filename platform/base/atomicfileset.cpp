// Several files replaced together: temporaries flushed first, then renamed
// over their targets, the old files put back when a rename fails.
#include "base/atomicfile.h"

#include "tempnames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace platform {
namespace {

// "<folder>/<stem>.~<random><extension>" for "<folder>/<stem><extension>".
std::string SetTempName(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = target.find_last_of('.');
    // A dot in a folder name or at the start of the file name begins no extension: for "/d.x/plan"
    // and "/d/.profile" the random part goes at the end. "/d/plan.txt" becomes
    // "/d/plan.~<random>.txt".
    if (dot == std::string::npos || dot <= nameStart) dot = target.size();
    return target.substr(0, dot) + ".~" + tempnames::RandomSuffix() + target.substr(dot);
}

} // namespace

AtomicFileSet::~AtomicFileSet() {
    Discard();
}

std::string AtomicFileSet::Add(const std::string& nativePath) {
    if (nativePath.empty() || nativePath.back() == '/') {
        Fail(nativePath, EINVAL);
        return {};
    }
    // Only a name already taken is worth another try; any other error would come back with each
    // new name.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = SetTempName(nativePath);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            ::close(fd);
            // The descriptor is not kept: the caller writes through the returned path, and Commit
            // reopens the file by name.
            m_entries.push_back({nativePath, temp, {}});
            return temp;
        }
        if (errno != EEXIST) break;
    }
    Fail(nativePath, errno ? errno : EEXIST);
    return {};
}

// Keeps the first failure, as later ones are often its consequences. A zero errno becomes EIO so
// that m_error cannot read as success. Returns false for callers to pass on.
bool AtomicFileSet::Fail(const std::string& target, int error) {
    if (m_error == 0) {
        m_error = error ? error : EIO;
        m_failed = target;
    }
    return false;
}

bool AtomicFileSet::Commit() {
    // If an earlier Add failed and left no entries, its error is the one that stays reported.
    if (m_entries.empty()) return Fail({}, EINVAL);
    // Fail copies the target's name before Discard clears the entries, which matters because
    // callers pass a reference into them.
    auto refuse = [this](const std::string& target, int error) {
        Fail(target, error);
        Discard();
        return false;
    };
    if (m_error != 0) return refuse(m_failed, m_error);
    // Every new file complete on disk, with its old file's permissions, and a
    // link kept to every old file, before any target changes.
    for (Entry& entry : m_entries) {
        // Read access is enough, since fchmod and fsync act on the file itself. When the target
        // does not exist, the temporary keeps the mode it was created with.
        const int fd = ::open(entry.temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return refuse(entry.target, errno);
        struct stat old {};
        int failure = 0;
        if (::stat(entry.target.c_str(), &old) == 0) {
            if (S_ISDIR(old.st_mode)) {
                failure = EISDIR;
            } else if ((old.st_mode & S_IWUSR) == 0) {
                failure = EACCES; // read-only: not replaced, as the host's files are not
            } else if (::fchmod(fd, old.st_mode & 07777) != 0) {
                failure = errno;
            } else {
                struct stat mine {};
                if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
                    (void)::fchown(fd, old.st_uid, old.st_gid); // only where allowed
            }
        }
        // Flushed after the mode and owner are set, so those are covered too.
        if (failure == 0 && m_durable && ::fsync(fd) != 0) failure = errno;
        if (::close(fd) != 0 && failure == 0) failure = errno;
        if (failure != 0) return refuse(entry.target, failure);
        struct stat present {};
        // lstat and not stat, so that a symbolic link counts as present even when it points
        // nowhere; the kept link then preserves the link itself.
        if (::lstat(entry.target.c_str(), &present) == 0) {
            std::string kept = entry.target + ".~" + tempnames::RandomSuffix() + ".old";
            if (::link(entry.target.c_str(), kept.c_str()) != 0) return refuse(entry.target, errno);
            // Recorded only once the link exists, so Discard has no name to remove that was not
            // made here.
            entry.kept = std::move(kept);
        }
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (::rename(entry.temp.c_str(), entry.target.c_str()) != 0) {
            // Saved first, because the calls in PutBack and Discard can change errno.
            const int error = errno;
            // Entries before i are in place: if the third rename fails, i is 2 and entries 0 and 1
            // go back. This must precede refuse, whose Discard removes the kept links.
            PutBack(i);
            return refuse(entry.target, error);
        }
        // The temporary's name is gone after the rename; an empty string makes Discard skip it.
        entry.temp.clear();
    }
    // A set, so a folder holding several targets is flushed once.
    std::set<std::string> folders;
    for (Entry& entry : m_entries) {
        if (!entry.kept.empty()) ::unlink(entry.kept.c_str());
        folders.insert(tempnames::FolderOf(entry.target));
    }
    m_entries.clear();
    if (m_durable) {
        // The renames reach the disk with the folders' entries.
        for (const std::string& folder : folders) {
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                (void)::fsync(dir);
                ::close(dir);
            }
        }
    }
    return true;
}

// `placed` counts the entries already renamed, from the front. Later entries still have their old
// targets, so their links are left for Discard.
void AtomicFileSet::PutBack(std::size_t placed) {
    for (std::size_t i = 0; i < placed; ++i) {
        Entry& entry = m_entries[i];
        if (entry.kept.empty()) {
            ::unlink(entry.target.c_str()); // it was new
            continue;
        }
        // An old file that cannot go back keeps its link's name rather than
        // being lost.
        (void)::rename(entry.kept.c_str(), entry.target.c_str());
        entry.kept.clear();
    }
}

// The recorded error and failed path survive this, so they can still be read after a refused
// Commit, and a later Commit on the same set refuses again.
void AtomicFileSet::Discard() {
    for (Entry& entry : m_entries) {
        if (!entry.temp.empty()) ::unlink(entry.temp.c_str());
        if (!entry.kept.empty()) ::unlink(entry.kept.c_str());
    }
    m_entries.clear();
}

} // namespace platform
