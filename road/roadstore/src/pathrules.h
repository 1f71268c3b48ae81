// Path helpers of the project's stores: rooted paths split into components,
// paths compared after the path mapper, and the lock that serialises the
// index's writers between processes.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

namespace roadstore {

// A path as its root and components. The root is a drive ("T:"), a server
// share ("\\server\share"), the native root ("/", also for a path that
// begins with one separator) or empty for a relative path.
struct RootedPath {
    CString root;
    bool native = false; // the native root: components are joined with "/"
    std::vector<CString> parts;
};

// Splits at "\" and "/", runs counting as one; "." parts dropped and each
// ".." taking back the part before it where it stands (never above the root;
// leading ".." of a relative path kept).
RootedPath SplitRooted(const CString& path);
// The root, then the parts joined by the root's separator.
CString JoinRooted(const RootedPath& path);
// True when the two roots name the same drive, share or native root.
bool SameRoot(const RootedPath& a, const RootedPath& b);
// Two names or paths equal under the file system's case rule.
bool SameName(const CString& a, const CString& b);
// Two paths that map to the same native path.
bool SamePath(const CString& a, const CString& b);

// A file of the project folder: the folder, its separator and the name; ""
// when there is no project folder.
CString ProjectFile(const CString& folder, const CString& name);

// An advisory lock on a folder, held from construction to destruction; the
// other processes that take it wait. Without the folder it holds nothing.
class FolderLock {
public:
    explicit FolderLock(const CString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace roadstore

#pragma GCC visibility pop
