// CArchive: the platform's binary archive over a CFile (or a CMemFile).
//
// Byte layout (all little-endian):
// - BYTE, WORD, short: 1, 2, 2 bytes; int, LONG, long, DWORD, UINT: 4 bytes
//   (a `long` is stored as 32 bits, as on Windows); LONGLONG, ULONGLONG: 8;
//   float, double: IEEE 4 and 8 bytes; bool: one byte 0 or 1.
// - CString: the byte 0xFF and the WORD 0xFFFE (the text is UTF-16), then the
//   length in UTF-16 units (one byte when below 255; else 0xFF and a WORD when
//   below 0xFFFE; else 0xFF, the WORD 0xFFFF and a DWORD), then the text as
//   UTF-16LE without terminator. Reading also accepts the same length forms
//   without the 0xFFFE mark, followed by bytes in the ANSI code page; a
//   CStringA is written that way.
// - Counts (WriteCount/ReadCount): a WORD, or 0xFFFF and a DWORD.
// - Objects (WriteObject/ReadObject): a WORD tag. 0 is a null pointer;
//   0xFFFF a new class, followed by its schema WORD, the length WORD and the
//   ASCII class name, then the object's own data; 0x8000|i a class seen
//   before (index i), followed by the object's data; i (below 0x7FFF) an
//   object seen before. Indexes at or above 0x7FFF are written as the WORD
//   0x7FFF and a DWORD (class references with bit 31 set). Classes and
//   objects share one index sequence that starts at 1.
// - WriteString/ReadString: UTF-16LE text; lines end with CR LF.
//
// Failures throw CArchiveException* (delete it with e->Delete()): endOfFile
// when data ends early or a length or count asks for more bytes than are
// left; badClass for an unknown class or an object of the wrong class;
// badSchema for a class stored with another, non-versionable schema;
// badIndex for a back-reference that was never written; genericException for
// objects nested deeper than kMaxObjectNesting (a small hostile archive would
// otherwise exhaust the stack).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive(); // a storing archive not closed is flushed (errors are lost then: call Close)
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    void Flush();
    void Close();
    void Abort(); // closes without flushing

    // Raw bytes. Read returns how many it got (fewer at the end of the data).
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly `nCount` bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);

    // Bytes that can still be read (buffer and the rest of the file).
    ULONGLONG GetBytesLeft() const;
    // Throws endOfFile unless `count` items of at least `minBytesEach` bytes
    // each can still be read. Readers check every count they take from a file.
    void CheckCount(ULONGLONG count, ULONGLONG minBytesEach = 1) const;
    // Reads a count in the WriteCount form and checks it as CheckCount does.
    DWORD_PTR ReadCount(ULONGLONG minBytesEach = 1);
    void WriteCount(DWORD_PTR dwCount);
    // Reads a 32-bit int count (the form the road files use), refusing a
    // negative count or one the remaining bytes cannot hold.
    int ReadIntCount(ULONGLONG minBytesEach = 1);

    // Text lines in UTF-16LE. WriteString writes the text as is (add "\r\n"
    // yourself). ReadString reads up to LF and drops the CR LF; FALSE at the end.
    void WriteString(const wchar_t* lpsz);
    BOOL ReadString(CString& rString);
    wchar_t* ReadString(wchar_t* lpsz, UINT nMax);

    // Persistent objects with class tags.
    void WriteObject(const CObject* pOb);
    // Reads an object (or a back-reference); throws badClass when it is not
    // derived from `pClassRefRequested` (null accepts any class).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // The same; *pCreated tells whether this call made the object (false for a
    // null or a back-reference to an object read before).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested, bool* pCreated);
    // How deep objects may nest inside one another's data.
    static constexpr int kMaxObjectNesting = 256;
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // A reader that frees an object it read before the archive is done tells
    // the archive, so that a later back-reference to it is refused (badIndex)
    // instead of handing out a freed object.
    void ForgetLoadedObject(const CObject* pOb);
    // The objects made from a mark on (LoadedObjectMark before), in the order
    // they were made, each with the object whose data was being read when it
    // was made (null at the outermost level).
    std::size_t LoadedObjectMark() const;
    std::vector<std::pair<CObject*, const CObject*>> LoadedObjectsSince(std::size_t mark) const;
    void ForgetLoadedObjects(const std::unordered_set<const CObject*>& objects);
    // The schema stored with the object being read (once; then -1).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Text as CString archives it, and the reverse; exposed for readers that
    // decode strings themselves.
    void WriteCString(const CString& s);
    CString ReadCString();

    // Scalars.
    CArchive& operator<<(BYTE by) { return Put(&by, 1); }
    CArchive& operator<<(char ch) { return Put(&ch, 1); }
    CArchive& operator<<(signed char ch) { return Put(&ch, 1); }
    CArchive& operator<<(bool b) { return *this << static_cast<BYTE>(b ? 1 : 0); }
    CArchive& operator<<(WORD w) { return PutLE(w); }
    CArchive& operator<<(short w) { return PutLE(static_cast<WORD>(w)); }
    CArchive& operator<<(wchar_t ch) { return PutLE(static_cast<WORD>(ch)); }
    CArchive& operator<<(int i) { return PutLE(static_cast<DWORD>(i)); }
    CArchive& operator<<(unsigned u) { return PutLE(static_cast<DWORD>(u)); }
    CArchive& operator<<(long l) { return PutLE(static_cast<DWORD>(static_cast<std::int32_t>(l))); }
    CArchive& operator<<(unsigned long l) { return PutLE(static_cast<DWORD>(l)); }
    CArchive& operator<<(long long l) { return PutLE(static_cast<ULONGLONG>(l)); }
    CArchive& operator<<(unsigned long long l) { return PutLE(static_cast<ULONGLONG>(l)); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& s) {
        WriteCString(s);
        return *this;
    }
    CArchive& operator<<(const wchar_t* s) { return *this << CString(s); }
    CArchive& operator<<(const CStringA& s);

    CArchive& operator>>(BYTE& by) { return Get(&by, 1); }
    CArchive& operator>>(char& ch) { return Get(&ch, 1); }
    CArchive& operator>>(signed char& ch) { return Get(&ch, 1); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return GetLE(w); }
    CArchive& operator>>(short& w);
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(int& i);
    CArchive& operator>>(unsigned& u) { return GetLE(u); }
    CArchive& operator>>(long& l);
    CArchive& operator>>(unsigned long& l);
    CArchive& operator>>(long long& l);
    CArchive& operator>>(unsigned long long& l) { return GetLE(l); }
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& s) {
        s = ReadCString();
        return *this;
    }
    CArchive& operator>>(CStringA& s);

    // Objects: `ar << pOb` and `ar >> pOb` (any CObject class).
    CArchive& operator<<(const CObject* pOb) {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator>>(CObject*& pOb) {
        pOb = ReadObject(nullptr);
        return *this;
    }

    // Kept for code that names them.
    CString m_strFileName;

private:
    CArchive& Put(const void* p, UINT n) {
        Write(p, n);
        return *this;
    }
    CArchive& Get(void* p, UINT n) {
        EnsureRead(p, n);
        return *this;
    }
    template <class U> CArchive& PutLE(U v) {
        unsigned char b[sizeof(U)];
        for (unsigned k = 0; k < sizeof(U); ++k)
            b[k] = static_cast<unsigned char>(v >> (8 * k));
        return Put(b, sizeof(U));
    }
    template <class U> CArchive& GetLE(U& v) {
        unsigned char b[sizeof(U)];
        EnsureRead(b, sizeof(U));
        U r = 0;
        for (unsigned k = 0; k < sizeof(U); ++k)
            r = static_cast<U>(r | (static_cast<U>(b[k]) << (8 * k)));
        v = r;
        return *this;
    }
    void FillBuffer(UINT nWanted);
    void CheckLoading() const;
    void CheckStoring() const;
    void ThrowArchive(int cause) const;

    struct State;
    CFile* m_pFile;
    bool m_loading;
    bool m_closed = false;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    std::unique_ptr<State> m_state;
};

// `ar >> pDerived` for a class without DECLARE_SERIAL's own operator.
template <class T> CArchive& AfxReadObjectAs(CArchive& ar, T*& pOb) {
    pOb = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}

#pragma GCC visibility pop
