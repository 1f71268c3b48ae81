/*
 * Gives files, memory buffers and folder searches a Windows-like interface over POSIX calls. Names
 * are mapped to native paths before the system sees them, and failures surface as CFileException
 * or as a FALSE result. CFile works straight on a descriptor, CMemFile offers the same operations
 * on an owned or borrowed buffer, and CStdioFile adds a read buffer, a write buffer and CR LF
 * translation in text mode. Its two buffers share one file offset, so one is settled before the
 * other is used. CFileFind reads a whole folder at once, sorts the matches and then steps through
 * that snapshot.
 */
#include "mfc/file.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

bool IsSep(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool IsAbsoluteWindows(const std::wstring& p) {
    if (!p.empty() && IsSep(p[0])) return true;
    return p.size() >= 2 && p[1] == L':';
}

std::wstring Backslashed(std::wstring p) {
    std::replace(p.begin(), p.end(), L'/', L'\\');
    return p;
}

std::wstring CurrentFolderWindows() {
    char buf[4096];
    // getcwd fails when the folder has been removed or its name does not fit the buffer; "." then
    // stands for it.
    if (!::getcwd(buf, sizeof buf)) return L".";
    return platform::UnmapPath(buf);
}

// The full Windows-looking form of a path as the caller gave it.
std::wstring FullWindowsPath(const std::wstring& given) {
    if (given.empty() || IsAbsoluteWindows(given)) return Backslashed(given);
    std::wstring cwd = CurrentFolderWindows();
    if (!cwd.empty() && cwd.back() != L'\\') cwd += L'\\';
    std::wstring rest = Backslashed(given);
    // With a current folder of C:\work, both a/b.txt and ./a/b.txt give C:\work\a\b.txt. Only one
    // leading ".\" is removed, and ".." parts stay as they are.
    if (rest.rfind(L".\\", 0) == 0) rest.erase(0, 2);
    return cwd + rest;
}

// The drive prefix is stripped only when there is no separator: C:a.txt gives a.txt. A path that
// ends in a separator gives an empty name.
std::wstring NamePart(const std::wstring& path) {
    std::size_t cut = path.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
    if (cut == std::wstring::npos && name.size() >= 2 && name[1] == L':') name.erase(0, 2);
    return name;
}

// Cuts at the last dot, so a.tar.gz gives a.tar. A dot in first place does not start an extension:
// .profile stays whole.
std::wstring TitleOf(const std::wstring& name) {
    std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

CTime TimeOf(const timespec& ts) {
    return CTime(static_cast<LONGLONG>(ts.tv_sec));
}

// Derives Windows attribute bits from the mode and the name. Read-only looks at the owner's write
// bit alone, whoever is asking. Names with a leading dot count as hidden, except "." (ruled out by
// the size test) and "..".
BYTE AttributesOf(const struct stat& st, const std::string& name) {
    BYTE a = 0;
    if (S_ISDIR(st.st_mode))
        a |= CFile::directory;
    else
        a |= CFile::archive;
    if (!(st.st_mode & S_IWUSR)) a |= CFile::readOnly;
    if (name.size() > 1 && name[0] == '.' && name != "..") a |= CFile::hidden;
    return a;
}

void FillStatus(CFileStatus& rStatus, const struct stat& st, const std::wstring& fullName) {
    rStatus.m_ctime = TimeOf(st.st_ctim);
    rStatus.m_mtime = TimeOf(st.st_mtim);
    rStatus.m_atime = TimeOf(st.st_atim);
    rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
    std::string name = platform::WideToUtf8(NamePart(fullName));
    rStatus.m_attribute = AttributesOf(st, name);
    // The copy is cut to MAX_PATH - 1 characters to leave room for the terminator; the attributes
    // above were taken from the uncut name.
    std::size_t n = std::min<std::size_t>(fullName.size(), MAX_PATH - 1);
    std::wmemcpy(rStatus.m_szFullName, fullName.data(), n);
    rStatus.m_szFullName[n] = L'\0';
}

} // namespace

// ---- CFile --------------------------------------------------------------------

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
    CFileException e;
    // The local exception dies with this scope, so its fields are copied into a heap object that
    // can be thrown as a pointer.
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// The result of close is ignored, since a destructor should not throw. Call Close first to learn
// of a failure.
CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

// An error in opening is returned as FALSE, with details in pError if one is given. A file that is
// already open is closed first, and that Close may throw.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_fd >= 0) Close();
    std::wstring given = lpszFileName ? lpszFileName : L"";
    auto fail = [&](int err) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = given.c_str();
        }
        return FALSE;
    };
    if (given.empty()) return fail(ENOENT);

    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    // The low two bits select the access; a value other than modeRead or modeWrite means both.
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    std::string native = platform::MapPath(given);
    int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) {
        // Saved at once, because the stat call below may overwrite errno.
        int err = errno;
        if (err == ENOENT) {
            // As on Windows: a missing folder is a bad path, a missing file "not found".
            std::size_t cut = native.find_last_of('/');
            struct stat parent;
            // cut > 0 leaves out names directly under the root, whose folder always exists. For
            // /data/x/a.txt with no /data/x, stat fails and the cause becomes badPath.
            if (cut != std::string::npos && cut > 0 && ::stat(native.substr(0, cut).c_str(), &parent) != 0) {
                if (pError) {
                    // fail fills all three fields and then only the cause is replaced; m_lOsError
                    // stays ENOENT.
                    fail(err);
                    pError->m_cause = CFileException::badPath;
                }
                return FALSE;
            }
        }
        return fail(err);
    }
    struct stat st;
    // open accepts a folder for reading, so the type has to be checked afterwards. Asking the
    // descriptor rather than the name tests the very object that was opened.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EACCES); // a folder is not a file
    }
    // The descriptor is stored only after the checks have passed, so an Open that returns FALSE
    // leaves the object closed.
    m_fd = fd;
    m_hFile = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
    m_nOpenFlags = nOpenFlags;
    m_strFilePath = FullWindowsPath(given).c_str();
    return TRUE;
}

void CFile::ThrowErrno(int err) const {
    AfxThrowFileException(CFileException::OsErrorToException(err), err, m_strFilePath);
}

// Loops until nCount bytes have arrived or the file ends, so a smaller result means end of file
// and not a partial read.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(m_fd, static_cast<char*>(lpBuf) + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The file is open, so EBADF here means that it was not opened for reading; it is
            // reported as accessDenied rather than invalidFile.
            ThrowErrno(errno == EBADF ? EACCES : errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// Writes all nCount bytes or throws. After a throw, part of the data may already be in the file.
void CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(lpBuf) + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno == EBADF ? EACCES : errno);
        }
        done += static_cast<UINT>(n);
    }
}

// A value of nFrom other than begin or current counts from the end: in a 100-byte file, an offset
// of -10 from there returns 90. A position beyond the end is allowed.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (r < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFilePath);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) ThrowErrno(m_fd < 0 ? EBADF : errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
    off_t r = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) ThrowErrno(m_fd < 0 ? EBADF : errno);
    return static_cast<ULONGLONG>(r);
}

// The file position does not move, so after shrinking it may lie beyond the new end.
void CFile::SetLength(ULONGLONG dwNewLen) {
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(m_fd < 0 ? EBADF : errno);
}

void CFile::Flush() {
    // fsync answers EINVAL for objects that cannot be synchronized, such as pipes; that is not
    // treated as a failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowErrno(errno);
}

void CFile::Close() {
    if (m_fd < 0) return;
    int fd = m_fd;
    // Reset before the call to close: if that fails and throws, the object already counts as
    // closed, and the destructor cannot close a number that may by then belong to another file.
    m_fd = -1;
    m_hFile = hFileNull;
    // On Linux the descriptor is released even when close reports EINTR, so there is nothing to
    // retry.
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

// Closes like Close but drops errors, so it suits cleanup while another exception is under way.
void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
    return CString(NamePart(m_strFilePath.str()));
}

CString CFile::GetFileTitle() const {
    return CString(TitleOf(NamePart(m_strFilePath.str())));
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return FALSE;
    FillStatus(rStatus, st, m_strFilePath.str());
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    if (!lpszFileName || !*lpszFileName) return FALSE;
    std::string native = platform::MapPath(lpszFileName);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return FALSE;
    // An absolute native path is turned back into its Windows form; a relative one gets the
    // current folder in front.
    std::wstring full =
        native.empty() || native[0] != '/' ? FullWindowsPath(lpszFileName) : platform::UnmapPath(native);
    FillStatus(rStatus, st, full);
    return TRUE;
}

// Of the attributes only readOnly is applied; the size and the name in status are not used.
void CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status) {
    std::string native = platform::MapPath(lpszFileName ? lpszFileName : L"");
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) CFileException::ThrowOsError(errno, lpszFileName);
    mode_t mode = st.st_mode & 07777;
    // Setting read-only strips every write bit, so 0664 becomes 0444. Clearing it gives write
    // access back to the owner alone, so 0444 becomes 0644.
    mode = (status.m_attribute & readOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    if (::chmod(native.c_str(), mode) != 0) CFileException::ThrowOsError(errno, lpszFileName);
    // A zero m_mtime leaves both times alone; a zero m_atime borrows the value of m_mtime.
    if (status.m_mtime.GetTime() != 0) {
        timespec times[2];
        times[0].tv_sec = status.m_atime.GetTime() ? status.m_atime.GetTime() : status.m_mtime.GetTime();
        times[0].tv_nsec = 0;
        times[1].tv_sec = status.m_mtime.GetTime();
        times[1].tv_nsec = 0;
        if (::utimensat(AT_FDCWD, native.c_str(), times, 0) != 0)
            CFileException::ThrowOsError(errno, lpszFileName);
    }
}

void CFile::Remove(LPCTSTR lpszFileName) {
    std::string native = platform::MapPath(lpszFileName ? lpszFileName : L"");
    struct stat st;
    // lstat examines a link itself, so a dangling link can be removed too. The read-only test has
    // to be made here, because unlink goes by the folder's permissions and not the file's.
    if (::lstat(native.c_str(), &st) != 0) CFileException::ThrowOsError(errno, lpszFileName);
    // As on Windows, a read-only file or a folder cannot be removed this way.
    if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))
        AfxThrowFileException(CFileException::accessDenied, EACCES, lpszFileName);
    if (::unlink(native.c_str()) != 0) CFileException::ThrowOsError(errno, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    std::string from = platform::MapPath(lpszOldName ? lpszOldName : L"");
    std::string to = platform::MapPath(lpszNewName ? lpszNewName : L"");
    struct stat st;
    // The source is checked first, so a missing one is reported under the old name. The target
    // needs its own test because POSIX rename silently replaces an existing file.
    if (::lstat(from.c_str(), &st) != 0) CFileException::ThrowOsError(errno, lpszOldName);
    // The new name must not exist (unless it is the same file in another case).
    if (to != from && ::lstat(to.c_str(), &st) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, lpszNewName);
    if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowOsError(errno, lpszOldName);
}

// ---- CMemFile -----------------------------------------------------------------

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    Close();
}

// The buffer remains the caller's: with m_bAutoDelete false, Close will not free it. An nGrowBytes
// of 0 fixes the size, and writing past nBufferSize then throws diskFull.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // A fixed buffer holds data to read; a growable one starts empty.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_bAutoDelete = false;
}

// Ownership passes to the caller. A buffer that this class allocated came from malloc or realloc
// and must be released with free.
BYTE* CMemFile::Detach() {
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    return p;
}

// Leaves an empty file that owns whatever it allocates next. m_nGrowBytes is kept, so it can be
// written again unless that is 0.
void CMemFile::Close() {
    if (m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

// Enlarges the capacity only; the callers update m_nFileSize and clear the new bytes where needed.
void CMemFile::GrowFile(ULONGLONG dwNewLen) {
    if (dwNewLen <= m_nBufferSize) return;
    if (m_nGrowBytes == 0) AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFilePath);
    ULONGLONG size = m_nBufferSize;
    // Each step adds half the size, or m_nGrowBytes if that is more, which keeps reallocations
    // few. From 4096 with a step of 1024, a request for 5000 gives 4096 + 2048 = 6144.
    while (size < dwNewLen)
        size += std::max<ULONGLONG>(m_nGrowBytes, size / 2);
    BYTE* p;
    if (m_bAutoDelete) {
        p = static_cast<BYTE*>(std::realloc(m_lpBuffer, static_cast<std::size_t>(size)));
        // A failed realloc leaves the old block intact and m_lpBuffer still points to it, so the
        // contents survive the exception.
        if (!p) AfxThrowMemoryException();
    } else {
        // A borrowed buffer may not come from malloc, so it cannot be passed to realloc; its
        // contents move to a new block owned by this object.
        p = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(size)));
        if (!p) AfxThrowMemoryException();
        if (m_nFileSize) std::memcpy(p, m_lpBuffer, static_cast<std::size_t>(m_nFileSize));
        m_bAutoDelete = true; // the caller's buffer is left alone from now on
    }
    m_lpBuffer = p;
    m_nBufferSize = size;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // Seek may have moved past the end. Testing that first also keeps the subtraction below from
    // wrapping around.
    if (m_nPosition >= m_nFileSize) return 0;
    UINT n = static_cast<UINT>(std::min<ULONGLONG>(nCount, m_nFileSize - m_nPosition));
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    ULONGLONG end = m_nPosition + nCount;
    GrowFile(end);
    // After a Seek past the end the gap is cleared, since GrowFile leaves new memory
    // uninitialized. With size 10 and position 16, bytes 10 to 15 become 0 before the data is
    // copied.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<std::size_t>(m_nPosition - m_nFileSize));
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize) m_nFileSize = end;
}

// Moving past the end allocates nothing; memory grows with the next Write or SetLength. A result
// below zero throws and leaves the position as it was.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == begin     ? 0
                    : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                       : static_cast<LONGLONG>(m_nFileSize);
    LONGLONG pos = base + lOff;
    if (pos < 0) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFilePath);
    m_nPosition = static_cast<ULONGLONG>(pos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<std::size_t>(dwNewLen - m_nFileSize));
    m_nFileSize = dwNewLen;
    // Unlike CFile::SetLength, this pulls the position back to the new end.
    if (m_nPosition > dwNewLen) m_nPosition = dwNewLen;
}

// ---- CStdioFile -----------------------------------------------------------------

namespace {
// Size of a read block, and the amount of pending output that triggers a write.
constexpr std::size_t kStdioBuffer = 64 * 1024;
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
    try {
        // Pending output must go out here, because the base destructor that runs next only closes
        // the descriptor. A failure is swallowed; call Close to see it.
        FlushWrite();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    m_rbuf.clear();
    m_rpos = 0;
    m_wbuf.clear();
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

// The system's offset stands at the end of the buffered block, ahead of what the caller has
// consumed. With 100 bytes buffered and 30 consumed it moves back by 70, so that the next
// operation starts at the caller's position.
void CStdioFile::DropReadBuffer() {
    std::size_t unread = m_rbuf.size() - m_rpos;
    if (unread && m_fd >= 0) ::lseek(m_fd, -static_cast<off_t>(unread), SEEK_CUR);
    m_rbuf.clear();
    m_rpos = 0;
}

void CStdioFile::FlushWrite() {
    if (m_wbuf.empty() || m_fd < 0) return;
    std::string out;
    // Emptied before the write, so that after a throw the destructor does not send the same bytes
    // again.
    out.swap(m_wbuf);
    // The CFile:: prefix is needed: a plain Write would only fill the buffer again.
    CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

// Returns the next byte without consuming it, or -1 at the end of the file. The unsigned cast
// keeps byte 0xFF apart from that -1.
int CStdioFile::PeekByte() {
    if (m_rpos >= m_rbuf.size()) {
        // Reading moves the shared offset, so pending output has to be written at its own place
        // first.
        FlushWrite();
        m_rbuf.resize(kStdioBuffer);
        m_rpos = 0;
        UINT got = CFile::Read(m_rbuf.data(), static_cast<UINT>(m_rbuf.size()));
        m_rbuf.resize(got);
        if (got == 0) return -1;
    }
    return static_cast<unsigned char>(m_rbuf[m_rpos]);
}

int CStdioFile::GetByte() {
    int c = PeekByte();
    if (c >= 0) ++m_rpos;
    return c;
}

// The line feed is consumed but not stored. False means that nothing was left to read; an empty
// line returns true with an empty out.
bool CStdioFile::ReadLineBytes(std::string& out, bool& hadNewline, std::size_t maxBytes) {
    out.clear();
    hadNewline = false;
    if (PeekByte() < 0) return false;
    while (out.size() < maxBytes) {
        int c = GetByte();
        if (c < 0) break;
        if (c == '\n') {
            hadNewline = true;
            break;
        }
        out += static_cast<char>(c);
    }
    // A CR is dropped only where it really ends the line: before the line feed or at the end of
    // the file. If maxBytes stopped the loop just after a CR and more follows, it stays.
    if (TextMode() && !out.empty() && out.back() == '\r' && (hadNewline || PeekByte() < 0)) out.pop_back();
    return true;
}

// The line comes without its line break, unlike in the buffer version below. It is converted in
// one piece, so no multibyte character is split; the -1 becomes the largest size_t and means no
// limit.
BOOL CStdioFile::ReadString(CString& rString) {
    std::string line;
    bool nl = false;
    if (!ReadLineBytes(line, nl, static_cast<std::size_t>(-1))) {
        rString.Empty();
        return FALSE;
    }
    rString = CString(platform::AnsiToWide(line));
    return TRUE;
}

// Returns the next count bytes without consuming them, or fewer near the end of the file. The view
// points into m_rbuf, so it must not be used after another read or write on this object.
std::string_view CStdioFile::PeekBytes(std::size_t count) {
    if (m_rbuf.size() - m_rpos < count) {
        FlushWrite();
        // Dropping the consumed part lets new data be appended to the unread bytes, so a character
        // that straddles two blocks becomes contiguous.
        m_rbuf.erase(0, m_rpos);
        m_rpos = 0;
        while (m_rbuf.size() < count) {
            const std::size_t have = m_rbuf.size();
            m_rbuf.resize(have + std::max(kStdioBuffer, count - have));
            const UINT got = CFile::Read(m_rbuf.data() + have, static_cast<UINT>(m_rbuf.size() - have));
            m_rbuf.resize(have + got);
            if (got == 0) break;
        }
    }
    return std::string_view(m_rbuf).substr(m_rpos, count);
}

// Works like fgets: the line feed is kept, the text is terminated, and the rest of a longer line
// waits for the next call. Null means end of file or no buffer.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) return nullptr;
    if (PeekByte() < 0) return nullptr;
    constexpr std::size_t kLongestCharacter = 4; // bytes, in any code page
    std::wstring w;
    while (w.size() + 1 < nMax) {
        // Four bytes are enough to recognize CR LF and to hold one whole character.
        const std::string_view ahead = PeekBytes(kLongestCharacter);
        if (ahead.empty()) break;
        if (ahead[0] == '\n' || (TextMode() && ahead.substr(0, 2) == "\r\n")) {
            m_rpos += ahead[0] == '\n' ? 1 : 2;
            w += L'\n';
            break;
        }
        if (TextMode() && ahead == "\r") { // a CR ending the file ends its last line
            ++m_rpos;
            // A lone CR at the very end makes no line of its own; the call reports end of file and
            // leaves lpsz untouched.
            if (w.empty()) return nullptr;
            break;
        }
        const std::size_t length = platform::CharacterLength(ahead);
        w += platform::AnsiToWide(ahead.substr(0, length));
        m_rpos += length;
    }
    std::wmemcpy(lpsz, w.data(), w.size());
    lpsz[w.size()] = L'\0';
    return lpsz;
}

// Adds no line break of its own. In text mode, Write puts a CR before each line feed in the
// converted bytes.
void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (!lpsz) AfxThrowInvalidArgException();
    std::string bytes = platform::WideToAnsi(lpsz);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    char* out = static_cast<char*>(lpBuf);
    UINT n = 0;
    while (n < nCount) {
        int c = GetByte();
        if (c < 0) break;
        // Only the CR of a CR LF pair is dropped; the LF follows in the next round. The four bytes
        // "a\r\nb" thus deliver three, so in text mode the position can advance further than the
        // count returned.
        if (TextMode() && c == '\r' && PeekByte() == '\n') continue;
        out[n++] = static_cast<char>(c);
    }
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    // When reading turns to writing, the offset must first return to the caller's position, or the
    // output would land after the block read ahead.
    if (m_rpos < m_rbuf.size() || !m_rbuf.empty()) DropReadBuffer();
    const char* p = static_cast<const char*>(lpBuf);
    if (TextMode()) {
        for (UINT i = 0; i < nCount; ++i) {
            // The byte before is not looked at, so text-mode callers must pass bare line feeds:
            // "a\r\n" would be stored as "a\r\r\n".
            if (p[i] == '\n') m_wbuf += '\r';
            m_wbuf += p[i];
        }
    } else {
        m_wbuf.append(p, nCount);
    }
    // Output waits until the buffer fills, so a disk error may surface in a later call than the
    // one that supplied the data.
    if (m_wbuf.size() >= kStdioBuffer) FlushWrite();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    FlushWrite();
    // Needed for moves relative to the current position, which lseek counts from the system's
    // offset and not from the caller's.
    DropReadBuffer();
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const {
    ULONGLONG pos = CFile::GetPosition();
    // Corrects the system's offset by what is buffered. At offset 1000, 20 bytes waiting to be
    // written give 1020, while 100 bytes read ahead with 30 consumed give 930.
    return pos + m_wbuf.size() - (m_rbuf.size() - m_rpos);
}

ULONGLONG CStdioFile::GetLength() const {
    ULONGLONG len = CFile::GetLength();
    ULONGLONG end = GetPosition();
    // Pending output may reach beyond the size on disk, so the larger of the two is the length as
    // the caller sees it.
    return std::max(len, end);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    FlushWrite();
    DropReadBuffer();
    CFile::SetLength(dwNewLen);
}

// Hands the buffer to the system but does not force it to disk, unlike CFile::Flush with its
// fsync.
void CStdioFile::Flush() {
    FlushWrite();
}

void CStdioFile::Close() {
    if (m_fd < 0) return;
    try {
        FlushWrite();
    } catch (...) {
        // The last write failed: the descriptor is still released, and the exception goes on to
        // the caller.
        CFile::Abort();
        throw;
    }
    m_rbuf.clear();
    m_rpos = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    // Output not yet written is discarded.
    m_wbuf.clear();
    m_rbuf.clear();
    m_rpos = 0;
    CFile::Abort();
}

// ---- CFileFind ------------------------------------------------------------------

namespace {

// Matches by backtracking, and both strings must be used up. For a*c against abc, the star first
// tries "c" at "bc", fails, tries it at "c" and succeeds.
bool MatchFrom(const wchar_t* p, const wchar_t* n) {
    for (; *p; ++p) {
        if (*p == L'*') {
            // A run of stars means the same as one; collapsing it avoids needless recursion.
            while (p[1] == L'*')
                ++p;
            if (!p[1]) return true;
            for (const wchar_t* s = n; *s; ++s) {
                if (MatchFrom(p + 1, s)) return true;
            }
            return MatchFrom(p + 1, n + std::wcslen(n));
        }
        if (!*n) return false;
        if (*p != L'?' && platform::FoldNameChar(*p) != platform::FoldNameChar(*n)) return false;
        ++n;
    }
    return *n == 0;
}

} // namespace

bool AfxMatchWildcard(const wchar_t* pattern, const wchar_t* name) {
    if (!pattern || !name) return false;
    std::wstring p = pattern;
    // On Windows *.* stands for every name, with or without a dot.
    if (p == L"*.*") p = L"*";
    if (MatchFrom(p.c_str(), name)) return true;
    // "x.*" also matches "x", and "*." matches names without an extension.
    std::wstring n = name;
    if (n.find(L'.') == std::wstring::npos) return MatchFrom(p.c_str(), (n + L".").c_str());
    return false;
}

// The snapshot that FindFile fills. While index is -1, Current gives null and the getters return
// empty or zero values.
struct CFileFind::Impl {
    struct Entry {
        std::wstring name;
        struct stat st;
    };
    std::wstring root; // Windows-looking folder, without a trailing separator
    std::vector<Entry> entries;
    std::ptrdiff_t index = -1;

    const Entry* Current() const {
        return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? &entries[index] : nullptr;
    }
};

CFileFind::CFileFind() : m_pImpl(new Impl) {}

CFileFind::~CFileFind() {
    delete m_pImpl;
}

void CFileFind::Close() {
    m_pImpl->entries.clear();
    m_pImpl->index = -1;
    m_pImpl->root.clear();
}

// On success no entry is current yet, so FindNextFile must be called before the getters. FALSE
// means that the folder could not be opened, that nothing matched or that the name ends without a
// pattern. The second argument is ignored.
BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
    Close();
    std::wstring fileSpec = pstrName && *pstrName ? pstrName : L"*.*";
    std::size_t cut = fileSpec.find_last_of(L"\\/");
    std::wstring folder, pattern;
    if (cut != std::wstring::npos) {
        folder = fileSpec.substr(0, cut + 1);
        pattern = fileSpec.substr(cut + 1);
    } else if (fileSpec.size() >= 2 && fileSpec[1] == L':') {
        folder = fileSpec.substr(0, 2);
        pattern = fileSpec.substr(2);
    } else {
        pattern = fileSpec;
    }
    if (pattern.empty()) return FALSE;

    std::string dir = folder.empty() ? std::string(".") : platform::MapPath(folder);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return FALSE;
    std::vector<Impl::Entry> found;
    while (const dirent* e = ::readdir(d)) {
        std::wstring name = platform::Utf8ToWide(e->d_name);
        if (!AfxMatchWildcard(pattern.c_str(), name.c_str())) continue;
        Impl::Entry entry{name, {}};
        std::string path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + e->d_name;
        // stat follows links, so a link shows its target's data; a dangling one falls back to
        // lstat. An entry that has vanished since readdir fails both and is skipped.
        if (::stat(path.c_str(), &entry.st) != 0 && ::lstat(path.c_str(), &entry.st) != 0) continue;
        found.push_back(std::move(entry));
    }
    ::closedir(d);
    auto dots = [](const std::wstring& n) { return n == L"." || n == L".."; };
    // readdir promises no order. The dot entries come first, then names compare by folded
    // characters, then by length; the raw comparison at the end settles names that differ only in
    // case.
    std::sort(found.begin(), found.end(), [&](const Impl::Entry& a, const Impl::Entry& b) {
        if (dots(a.name) != dots(b.name)) return dots(a.name);
        std::size_t n = std::min(a.name.size(), b.name.size());
        for (std::size_t i = 0; i < n; ++i) {
            wchar_t x = platform::FoldNameChar(a.name[i]), y = platform::FoldNameChar(b.name[i]);
            if (x != y) return x < y;
        }
        if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
        return a.name < b.name;
    });
    if (found.empty()) return FALSE;

    std::wstring root = FullWindowsPath(folder.empty() ? L"." : folder);
    while (root.size() > 1 && root.back() == L'\\' && !(root.size() == 3 && root[1] == L':'))
        root.pop_back();
    // Without a folder, FullWindowsPath turns "." into something like C:\work\. and this leaves
    // C:\work.
    if (root.size() >= 2 && root.substr(root.size() - 2) == L"\\.") root.resize(root.size() - 2);
    m_pImpl->root = root;
    m_pImpl->entries = std::move(found);
    m_pImpl->index = -1;
    return TRUE;
}

// The result tells whether another entry follows, not whether the current one is valid. With two
// entries the first call returns TRUE and the second FALSE, yet the second entry must still be
// handled, so callers use the getters after each call before testing the result.
BOOL CFileFind::FindNextFile() {
    if (m_pImpl->entries.empty()) return FALSE;
    if (static_cast<std::size_t>(m_pImpl->index + 1) < m_pImpl->entries.size()) ++m_pImpl->index;
    return static_cast<std::size_t>(m_pImpl->index + 1) < m_pImpl->entries.size();
}

CString CFileFind::GetFileName() const {
    const Impl::Entry* e = m_pImpl->Current();
    return e ? CString(e->name) : CString();
}

CString CFileFind::GetFilePath() const {
    const Impl::Entry* e = m_pImpl->Current();
    if (!e) return CString();
    std::wstring root = m_pImpl->root;
    // A drive root already ends in a backslash; the test avoids doubling it.
    if (!root.empty() && root.back() != L'\\') root += L'\\';
    return CString(root + e->name);
}

CString CFileFind::GetFileTitle() const {
    const Impl::Entry* e = m_pImpl->Current();
    return e ? CString(TitleOf(e->name)) : CString();
}

CString CFileFind::GetFileURL() const {
    CString path = GetFilePath();
    return path.IsEmpty() ? path : CString(L"file://") + path;
}

CString CFileFind::GetRoot() const {
    return CString(m_pImpl->root);
}

ULONGLONG CFileFind::GetLength() const {
    const Impl::Entry* e = m_pImpl->Current();
    // Folders report 0 rather than the size of their directory data.
    return e && !S_ISDIR(e->st.st_mode) ? static_cast<ULONGLONG>(e->st.st_size) : 0;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
    const Impl::Entry* e = m_pImpl->Current();
    if (!e) return FALSE;
    refTime = TimeOf(e->st.st_mtim);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
    const Impl::Entry* e = m_pImpl->Current();
    if (!e) return FALSE;
    refTime = TimeOf(e->st.st_ctim);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
    const Impl::Entry* e = m_pImpl->Current();
    if (!e) return FALSE;
    refTime = TimeOf(e->st.st_atim);
    return TRUE;
}

BOOL CFileFind::IsDots() const {
    const Impl::Entry* e = m_pImpl->Current();
    return e && (e->name == L"." || e->name == L"..");
}

DWORD CFileFind::GetAttributes() const {
    const Impl::Entry* e = m_pImpl->Current();
    if (!e) return 0;
    return AttributesOf(e->st, platform::WideToUtf8(e->name));
}
