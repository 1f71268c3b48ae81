// Files: CFile, CMemFile, CStdioFile, CFileFind and CFileStatus.
//
// Every path goes through the platform's path mapper (base/pathmap.h):
// backslashes, drive letters and names that differ only in case work as on
// Windows. Share flags are accepted and not enforced. Errors throw
// CFileException* (Open reports them through its optional argument instead).
//
// CStdioFile in text mode (the default) reads and writes lines in the ANSI
// code page: "\n" is written as CR LF; CR LF or LF end a line when reading.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/datetime.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

#include <string>
#include <string_view>

struct CFileStatus {
    CTime m_ctime;                     // creation (the last status change here)
    CTime m_mtime;                     // last write
    CTime m_atime;                     // last access
    ULONGLONG m_size = 0;              // bytes
    BYTE m_attribute = 0;              // CFile::Attribute bits
    TCHAR m_szFullName[MAX_PATH] = {}; // the Windows-looking full path
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
        typeUnicode = 0x400000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    // Opens or throws CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void Flush();
    virtual void Close();
    virtual void Abort(); // closes, ignoring errors
    BOOL IsOpen() const { return m_fd >= 0; }

    virtual CString GetFilePath() const { return m_strFilePath; }
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFilePath = lpszNewName; }

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Sets the last-write time and the read-only attribute.
    static void SetStatus(LPCTSTR lpszFileName, const CFileStatus& status);
    static void Remove(LPCTSTR lpszFileName);
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    HANDLE m_hFile;

protected:
    void ThrowErrno(int err) const;
    int Fd() const { return m_fd; }

    int m_fd = -1;
    UINT m_nOpenFlags = 0;
    CString m_strFilePath;
};

// A file in memory; it grows by `nGrowBytes` (0: a fixed attached buffer).
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Uses the caller's buffer; with nGrowBytes 0 it cannot grow beyond nBufferSize.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives the buffer to the caller (free it with free()) and empties the file.
    BYTE* Detach();

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The bytes written so far.
    const BYTE* GetData() const { return m_lpBuffer; }

private:
    void GrowFile(ULONGLONG dwNewLen);

    UINT m_nGrowBytes;
    ULONGLONG m_nPosition = 0;
    ULONGLONG m_nBufferSize = 0;
    ULONGLONG m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;
};

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Writes the text in the ANSI code page ("\n" as CR LF in text mode).
    virtual void WriteString(LPCTSTR lpsz);
    // The next line without its end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // Up to nMax-1 characters of the next line, keeping its "\n" (a character
    // of the ANSI code page is never cut: what does not fit is left for the
    // next call); null at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    bool TextMode() const { return (m_nOpenFlags & typeBinary) == 0; }
    int GetByte();  // -1 at the end
    int PeekByte(); // -1 at the end
    // The next `count` bytes without reading them (fewer at the end).
    std::string_view PeekBytes(std::size_t count);
    void DropReadBuffer();
    void FlushWrite();
    // The next line's bytes (without LF/CR LF); false at the end.
    bool ReadLineBytes(std::string& out, bool& hadNewline, std::size_t maxBytes);

    std::string m_rbuf;
    std::size_t m_rpos = 0;
    std::string m_wbuf;
};

// Directory search with Windows wildcards ("*", "?", "*.*" = everything),
// names matched case-insensitively; entries come in case-insensitive name
// order, "." and ".." included when the pattern matches them.
class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    // Starts a search; null or empty means "*.*" in the current folder.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next entry; FALSE when that entry is the last one.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetFileURL() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetCreationTime(CTime& refTime) const;
    BOOL GetLastAccessTime(CTime& refTime) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(CFile::directory); }
    BOOL IsReadOnly() const { return MatchesMask(CFile::readOnly); }
    BOOL IsArchived() const { return MatchesMask(CFile::archive); }
    BOOL IsHidden() const { return MatchesMask(CFile::hidden); }
    BOOL IsSystem() const { return MatchesMask(CFile::system); }
    BOOL IsCompressed() const { return FALSE; }
    BOOL IsTemporary() const { return FALSE; }
    BOOL IsNormal() const { return GetAttributes() == 0; }
    BOOL MatchesMask(DWORD dwMask) const { return (GetAttributes() & dwMask) != 0; }
    DWORD GetAttributes() const;

private:
    struct Impl;
    Impl* m_pImpl;
};

// True when `name` matches the Windows wildcard `pattern`, ignoring case.
bool AfxMatchWildcard(const wchar_t* pattern, const wchar_t* name);

#pragma GCC visibility pop
