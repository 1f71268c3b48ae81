// Replacing a file as a whole: every save of the platform goes through here.
//
// The new contents go to a temporary file in the target's folder, under a
// name nobody can predict (created exclusively, so an existing file or link
// of that name is never followed). Commit flushes it to disk, gives it the
// permissions (and, where allowed, the owner) of the file it replaces (a new
// file gets 0666 less the umask), renames it over the target and flushes the
// folder. Until the rename the old file is untouched; on any failure the
// temporary is removed and the old file stays as it was.
//
// Paths are native (map Windows paths with MapPath first).
#pragma once
#pragma GCC visibility push(default)

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AtomicFile {
public:
    // Creates the temporary file beside `nativePath`; ok() tells whether it
    // could. `durable` false skips the flushes to disk (the rename stays
    // atomic; a crash of the machine may lose the new contents).
    explicit AtomicFile(std::string nativePath, bool durable = true);
    ~AtomicFile(); // an uncommitted temporary is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // True while the temporary is open and nothing has failed.
    bool ok() const { return m_fd >= 0 && m_error == 0; }
    // The temporary's descriptor, for writers that write to a descriptor; -1
    // when it could not be made.
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    const std::string& tempPath() const { return m_temp; }
    // The errno of the first failure, 0 while none.
    int error() const { return m_error; }

    // Appends bytes; false (and the file fails) when they cannot be written.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Gives the new file these permission bits instead of the old file's (a
    // copy takes its source's).
    void SetMode(unsigned mode) { m_mode = static_cast<int>(mode & 07777); }
    // Marks the file failed (the caller's own writing failed): Commit then
    // refuses and the old file stays.
    void Fail(int error);
    // Flushes, keeps the old file's permissions and renames the temporary over
    // the target. False: the old file is untouched and the temporary gone.
    bool Commit();
    // Drops the temporary; the old file stays.
    void Discard();

private:
    std::string m_path;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    int m_mode = -1; // -1: the old file's
    bool m_durable = true;
};

// `content` as the whole new `nativePath`. On failure the old file stays and
// `error` (when given) receives the errno.
bool ReplaceFileContents(const std::string& nativePath, std::string_view content, bool durable = true,
                         int* error = nullptr);

// What `write(AtomicFile&)` writes as the new `nativePath`; a false return
// from `write` (or a failed Write inside it) keeps the old file.
template <class Writer>
bool ReplaceFileWith(const std::string& nativePath, Writer&& write, bool durable = true,
                     int* error = nullptr) {
    AtomicFile file(nativePath, durable);
    bool ok = file.ok() && write(file);
    if (!ok && file.error() == 0) file.Fail(EIO);
    if (ok) ok = file.Commit();
    if (!ok) file.Discard();
    if (error) *error = file.error();
    return ok;
}

// Several files replaced together: either every target gets its new
// contents or every target stays as it was. Each new file is written to a
// temporary beside its target, under a name nobody can predict that ends in
// the target's extension (writers that choose a form by it write the right
// one), through the temporary's path. Commit flushes every temporary first,
// keeps a link to each old file, then renames the temporaries over their
// targets in the order they were added; when one rename fails, the targets
// already renamed get their old files back (a target that was new is
// removed), and the failure is reported. No temporary or kept link is left
// behind either way. A read-only target (no write permission for its owner,
// the host's read-only attribute) or a folder is refused before any rename.
class AtomicFileSet {
public:
    explicit AtomicFileSet(bool durable = true) : m_durable(durable) {}
    ~AtomicFileSet(); // uncommitted temporaries are removed
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // A new, empty temporary for `nativePath`, created exclusively; empty
    // when it cannot be made (error() and failedPath() tell; Commit then
    // refuses).
    std::string Add(const std::string& nativePath);
    // Every file in place, or none (then the old files stay and the
    // temporaries are gone). False also when nothing was added.
    bool Commit();
    // Drops every temporary; the old files stay.
    void Discard();

    // The errno of the first failure, 0 while none, and the target it
    // concerned.
    int error() const { return m_error; }
    const std::string& failedPath() const { return m_failed; }

private:
    struct Entry {
        std::string target;
        std::string temp;
        std::string kept; // a link to the old file while the files are put in place
    };
    bool Fail(const std::string& target, int error);
    void PutBack(std::size_t placed);

    std::vector<Entry> m_entries;
    std::string m_failed;
    int m_error = 0;
    bool m_durable = true;
};

} // namespace platform

#pragma GCC visibility pop
