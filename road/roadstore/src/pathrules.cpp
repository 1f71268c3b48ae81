/*
 * Splits Windows-style paths by their text alone into a root and a list of components, so that
 * callers can compare, shorten and rejoin them without touching the disk. Questions of sameness
 * between names and whole paths go to the platform's path mapper instead. The folder lock maps its
 * folder the same way and holds an flock on the opened directory until it is destroyed.
 */
#include "pathrules.h"

#include "base/pathmap.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace roadstore {
namespace {

bool IsSep(wchar_t c) {
    return c == L'\\' || c == L'/';
}

} // namespace

// "T:\a\..\b" gives root "T:" and the single part "b"; the relative "a\..\..\b" gives an empty
// root and "..", "b". Only two leading backslashes open a share; "//x" falls through to the native
// root.
RootedPath SplitRooted(const CString& path) {
    RootedPath r;
    const std::wstring& s = path.str();
    std::size_t i = 0;
    if (s.size() >= 2 && s[1] == L':') {
        r.root = CString(s.substr(0, 2));
        i = 2;
    } else if (s.size() >= 2 && s[0] == L'\\' && s[1] == L'\\') {
        // "\\server\share": the two names belong to the root.
        std::size_t pos = 2;
        CString root = L"\\\\";
        for (int name = 0; name < 2; ++name) {
            while (pos < s.size() && IsSep(s[pos]))
                ++pos;
            std::size_t end = pos;
            while (end < s.size() && !IsSep(s[end]))
                ++end;
            // Added even when no share name follows, so "\\srv" and "\\srv\" yield the same root.
            if (name == 1) root += L"\\";
            root += CString(s.substr(pos, end - pos));
            pos = end;
        }
        r.root = root;
        i = pos;
    } else if (!s.empty() && IsSep(s[0])) {
        r.root = L"/";
        r.native = true;
    }
    while (i < s.size()) {
        while (i < s.size() && IsSep(s[i]))
            ++i;
        std::size_t end = i;
        while (end < s.size() && !IsSep(s[end]))
            ++end;
        if (end > i) {
            CString part(s.substr(i, end - i));
            if (part == L"..") {
                if (!r.parts.empty() && r.parts.back() != L"..")
                    r.parts.pop_back();
                else if (r.root.IsEmpty())
                    r.parts.push_back(part);
            } else if (part != L".") {
                r.parts.push_back(part);
            }
        }
        i = end;
    }
    return r;
}

CString JoinRooted(const RootedPath& path) {
    const wchar_t* sep = path.native ? L"/" : L"\\";
    CString out = path.root;
    // The native root is itself the "/" separator, so adding another would give "//a". A drive
    // with no parts comes out as "T:\".
    if (!path.root.IsEmpty() && !path.native) out += sep;
    for (std::size_t k = 0; k < path.parts.size(); ++k) {
        if (k) out += sep;
        out += path.parts[k];
    }
    return out;
}

bool SameRoot(const RootedPath& a, const RootedPath& b) {
    if (a.native != b.native) return false;
    return a.root.CompareNoCase(b.root) == 0;
}

bool SameName(const CString& a, const CString& b) {
    return platform::SameFileName(std::wstring_view(a.str()), std::wstring_view(b.str()));
}

bool SamePath(const CString& a, const CString& b) {
    return platform::SameWindowsPath(a.str(), b.str());
}

CString ProjectFile(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return CString(); // no project folder: never the top of the file system
    const bool native = folder[0] == L'/';
    return folder + (native ? L"/" : L"\\") + name;
}

// The lock belongs to this one open of the directory, so a second FolderLock on the same folder
// waits even within the same process: never nest them.
FolderLock::FolderLock(const CString& folder) {
    const std::string native = platform::MapPath(folder.str());
    if (native.empty()) return;
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise hold
    // the lock past the destructor.
    m_fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return;
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd); // closing drops the lock
}

} // namespace roadstore
