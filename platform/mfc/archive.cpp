#include "mfc/archive.h"

#include "base/codepage.h"
#include "mfc/file.h"
#include "mfc/rect.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;

} // namespace

struct CArchive::State {
    std::size_t bufSize = 4096;
    std::string rbuf; // loading: bytes read ahead
    std::size_t rpos = 0;
    ULONGLONG filePos = 0; // loading: where the file is, and where it ends
    ULONGLONG fileEnd = 0;
    std::string wbuf; // storing: bytes not yet written

    // Storing: index of each class and object written.
    std::unordered_map<const void*, DWORD> stored;
    DWORD storeCount = 1;
    // Loading: what each index stands for.
    struct Entry {
        CRuntimeClass* cls;
        CObject* obj;
        const CObject* creator = nullptr; // the object being read when this one was made
    };
    std::vector<Entry> loaded{Entry{nullptr, nullptr}}; // index 0 is null
    std::vector<const CObject*> reading;                // objects being read inside one another
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_loading((nMode & load) != 0), m_state(new State) {
    if (nBufSize >= 128) m_state->bufSize = static_cast<std::size_t>(nBufSize);
    if (m_pFile) {
        m_strFileName = m_pFile->GetFilePath();
        if (m_loading) {
            m_state->filePos = m_pFile->GetPosition();
            m_state->fileEnd = m_pFile->GetLength();
        }
    }
}

CArchive::~CArchive() {
    if (!m_closed && !m_loading) {
        try {
            Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

BOOL CArchive::IsBufferEmpty() const {
    return m_loading ? m_state->rpos >= m_state->rbuf.size() : m_state->wbuf.empty();
}

void CArchive::ThrowArchive(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckLoading() const {
    if (!m_loading) ThrowArchive(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const {
    if (m_loading) ThrowArchive(CArchiveException::readOnly);
}

void CArchive::Flush() {
    if (m_loading || !m_pFile || m_state->wbuf.empty()) return;
    std::string out;
    out.swap(m_state->wbuf);
    m_pFile->Write(out.data(), static_cast<UINT>(out.size()));
}

void CArchive::Close() {
    if (m_closed) return;
    if (!m_loading) Flush();
    m_closed = true;
}

void CArchive::Abort() {
    m_state->wbuf.clear();
    m_closed = true;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    if (nMax == 0) return;
    m_state->wbuf.append(static_cast<const char*>(lpBuf), nMax);
    if (m_state->wbuf.size() >= m_state->bufSize) Flush();
}

void CArchive::FillBuffer(UINT nWanted) {
    State& s = *m_state;
    if (s.rpos > 0) {
        s.rbuf.erase(0, s.rpos);
        s.rpos = 0;
    }
    std::size_t want = std::max<std::size_t>(nWanted, s.bufSize);
    while (s.rbuf.size() < nWanted && m_pFile) {
        std::size_t old = s.rbuf.size();
        s.rbuf.resize(old + want);
        UINT got = m_pFile->Read(&s.rbuf[old], static_cast<UINT>(want));
        s.rbuf.resize(old + got);
        s.filePos += got;
        if (got == 0) break;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    State& s = *m_state;
    if (s.rbuf.size() - s.rpos < nMax) FillBuffer(nMax);
    UINT n = static_cast<UINT>(std::min<std::size_t>(nMax, s.rbuf.size() - s.rpos));
    if (n) std::memcpy(lpBuf, s.rbuf.data() + s.rpos, n);
    s.rpos += n;
    return n;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount) ThrowArchive(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetBytesLeft() const {
    if (!m_loading) return 0;
    // The file does not change while it is loaded: its length is taken once.
    ULONGLONG left = m_state->rbuf.size() - m_state->rpos;
    if (m_state->fileEnd > m_state->filePos) left += m_state->fileEnd - m_state->filePos;
    return left;
}

void CArchive::CheckCount(ULONGLONG count, ULONGLONG minBytesEach) const {
    if (minBytesEach == 0) minBytesEach = 1;
    ULONGLONG left = GetBytesLeft();
    if (count > left / minBytesEach) ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount(ULONGLONG minBytesEach) {
    WORD w = 0;
    *this >> w;
    DWORD_PTR count = w;
    if (w == 0xFFFF) {
        DWORD d = 0;
        *this >> d;
        count = d;
    }
    CheckCount(count, minBytesEach);
    return count;
}

int CArchive::ReadIntCount(ULONGLONG minBytesEach) {
    int n = 0;
    *this >> n;
    if (n < 0) ThrowArchive(CArchiveException::badIndex);
    CheckCount(static_cast<ULONGLONG>(n), minBytesEach);
    return n;
}

CArchive& CArchive::operator<<(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return PutLE(d);
}

CArchive& CArchive::operator<<(double x) {
    ULONGLONG d;
    std::memcpy(&d, &x, 8);
    return PutLE(static_cast<unsigned long long>(d));
}

CArchive& CArchive::operator>>(bool& b) {
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator>>(short& w) {
    WORD u = 0;
    GetLE(u);
    w = static_cast<short>(u);
    return *this;
}

CArchive& CArchive::operator>>(wchar_t& ch) {
    WORD u = 0;
    GetLE(u);
    ch = static_cast<wchar_t>(u);
    return *this;
}

CArchive& CArchive::operator>>(int& i) {
    DWORD u = 0;
    GetLE(u);
    i = static_cast<int>(u);
    return *this;
}

CArchive& CArchive::operator>>(long& l) {
    DWORD u = 0;
    GetLE(u);
    l = static_cast<std::int32_t>(u);
    return *this;
}

CArchive& CArchive::operator>>(unsigned long& l) {
    DWORD u = 0;
    GetLE(u);
    l = u;
    return *this;
}

CArchive& CArchive::operator>>(long long& l) {
    unsigned long long u = 0;
    GetLE(u);
    l = static_cast<long long>(u);
    return *this;
}

CArchive& CArchive::operator>>(float& f) {
    DWORD d = 0;
    GetLE(d);
    std::memcpy(&f, &d, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& x) {
    unsigned long long d = 0;
    GetLE(d);
    std::memcpy(&x, &d, 8);
    return *this;
}

// ---- strings ----------------------------------------------------------------

namespace {

void WriteLength(CArchive& ar, ULONGLONG n) {
    if (n < 0xFF) {
        ar << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    }
}

// Reads a length prefix; `wide` tells whether the 0xFFFE mark came first.
ULONGLONG ReadLength(CArchive& ar, bool& wide) {
    wide = false;
    for (;;) {
        BYTE b = 0;
        ar >> b;
        if (b < 0xFF) return b;
        WORD w = 0;
        ar >> w;
        if (w == 0xFFFE) {
            if (wide) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
            wide = true;
            continue;
        }
        if (w < 0xFFFF) return w;
        DWORD d = 0;
        ar >> d;
        if (d < 0xFFFFFFFF) return d;
        unsigned long long q = 0;
        ar >> q;
        return q;
    }
}

} // namespace

void CArchive::WriteCString(const CString& s) {
    std::string bytes = platform::WideToUtf16LE(s.str());
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    WriteLength(*this, bytes.size() / 2);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

CArchive& CArchive::operator<<(const CStringA& s) {
    WriteLength(*this, static_cast<ULONGLONG>(s.GetLength()));
    Write(s.GetString(), static_cast<UINT>(s.GetLength()));
    return *this;
}

CString CArchive::ReadCString() {
    bool wide = false;
    ULONGLONG n = ReadLength(*this, wide);
    CheckCount(n, wide ? 2 : 1);
    std::string bytes(static_cast<std::size_t>(n) * (wide ? 2 : 1), '\0');
    if (!bytes.empty()) EnsureRead(bytes.data(), static_cast<UINT>(bytes.size()));
    if (wide) return CString(platform::Utf16LEToWide(bytes.data(), bytes.size()));
    return CString(platform::AnsiToWide(bytes));
}

CArchive& CArchive::operator>>(CStringA& s) {
    bool wide = false;
    ULONGLONG n = ReadLength(*this, wide);
    CheckCount(n, wide ? 2 : 1);
    std::string bytes(static_cast<std::size_t>(n) * (wide ? 2 : 1), '\0');
    if (!bytes.empty()) EnsureRead(bytes.data(), static_cast<UINT>(bytes.size()));
    if (wide)
        s = CStringA(platform::WideToAnsi(platform::Utf16LEToWide(bytes.data(), bytes.size())));
    else
        s = CStringA(bytes);
    return *this;
}

void CArchive::WriteString(const wchar_t* lpsz) {
    if (!lpsz) return;
    std::string bytes = platform::WideToUtf16LE(lpsz);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CArchive::ReadString(CString& rString) {
    std::u16string line;
    bool any = false;
    for (;;) {
        unsigned char b[2];
        if (Read(b, 2) != 2) break;
        any = true;
        char16_t c = static_cast<char16_t>(b[0] | (b[1] << 8));
        if (c == u'\n') break;
        line += c;
    }
    if (!any) {
        rString.Empty();
        return FALSE;
    }
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    rString = CString(platform::Utf16ToWide(line));
    return TRUE;
}

wchar_t* CArchive::ReadString(wchar_t* lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) return nullptr;
    UINT n = 0;
    bool any = false;
    while (n + 1 < nMax) {
        unsigned char b[2];
        if (Read(b, 2) != 2) break;
        any = true;
        wchar_t c = static_cast<wchar_t>(b[0] | (b[1] << 8));
        if (c == L'\n') break;
        lpsz[n++] = c;
    }
    if (n > 0 && lpsz[n - 1] == L'\r') --n;
    lpsz[n] = L'\0';
    return any ? lpsz : nullptr;
}

// ---- objects ------------------------------------------------------------------

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // only serialisable classes have a tag
    State& s = *m_state;
    auto it = s.stored.find(pClassRef);
    if (it != s.stored.end()) {
        DWORD idx = it->second;
        if (idx < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | idx);
        } else {
            *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | idx);
        }
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    if (s.storeCount >= kMaxMapCount) ThrowArchive(CArchiveException::genericException);
    s.stored[pClassRef] = s.storeCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    State& s = *m_state;
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    auto it = s.stored.find(pOb);
    if (it != s.stored.end()) {
        DWORD idx = it->second;
        if (idx < kBigObjectTag) {
            *this << static_cast<WORD>(idx);
        } else {
            *this << kBigObjectTag << idx;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (s.storeCount >= kMaxMapCount) ThrowArchive(CArchiveException::genericException);
    s.stored[pOb] = s.storeCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckLoading();
    State& s = *m_state;
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == kBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    }

    if (wTag != kNewClassTag && !(obTag & kBigClassTag)) {
        // An object reference (or null), not a class.
        if (pObTag)
            *pObTag = obTag;
        else
            ThrowArchive(CArchiveException::badClass);
        return nullptr;
    }

    CRuntimeClass* pClass = nullptr;
    UINT schema = 0;
    if (wTag == kNewClassTag) {
        pClass = CRuntimeClass::Load(*this, &schema);
        if (!pClass) ThrowArchive(CArchiveException::badClass);
        UINT own = pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (own != schema && !(pClass->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowArchive(CArchiveException::badSchema);
        if (s.loaded.size() > kMaxMapCount) ThrowArchive(CArchiveException::genericException);
        s.loaded.push_back({pClass, nullptr});
    } else {
        DWORD idx = obTag & ~kBigClassTag;
        if (idx == 0 || idx >= s.loaded.size() || !s.loaded[idx].cls)
            ThrowArchive(CArchiveException::badIndex);
        pClass = s.loaded[idx].cls;
        schema = pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    }
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    if (pSchema) *pSchema = schema;
    if (pObTag) *pObTag = 0;
    return pClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    return ReadObject(pClassRefRequested, nullptr);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, bool* pCreated) {
    CheckLoading();
    if (pCreated) *pCreated = false;
    State& s = *m_state;
    UINT schema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRefRequested, &schema, &obTag);
    if (!pClass) {
        if (obTag == 0) return nullptr;
        if (obTag >= s.loaded.size() || !s.loaded[obTag].obj) ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = s.loaded[obTag].obj;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }
    if (s.reading.size() >= std::size_t(kMaxObjectNesting)) ThrowArchive(CArchiveException::genericException);
    CObject* pOb = pClass->CreateObject();
    if (!pOb) ThrowArchive(CArchiveException::badClass);
    s.loaded.push_back({nullptr, pOb, s.reading.empty() ? nullptr : s.reading.back()});
    UINT saved = m_nObjectSchema;
    m_nObjectSchema = schema;
    s.reading.push_back(pOb);
    try {
        pOb->Serialize(*this);
    } catch (...) {
        s.reading.pop_back();
        ForgetLoadedObject(pOb);
        delete pOb;
        m_nObjectSchema = saved;
        throw;
    }
    s.reading.pop_back();
    m_nObjectSchema = saved;
    if (pCreated) *pCreated = true;
    return pOb;
}

std::size_t CArchive::LoadedObjectMark() const {
    return m_state->loaded.size();
}

std::vector<std::pair<CObject*, const CObject*>> CArchive::LoadedObjectsSince(std::size_t mark) const {
    std::vector<std::pair<CObject*, const CObject*>> out;
    for (std::size_t i = mark; i < m_state->loaded.size(); ++i) {
        const auto& e = m_state->loaded[i];
        if (e.obj) out.emplace_back(e.obj, e.creator);
    }
    return out;
}

void CArchive::ForgetLoadedObjects(const std::unordered_set<const CObject*>& objects) {
    for (auto& e : m_state->loaded) {
        if (e.obj && objects.count(e.obj)) e.obj = nullptr;
    }
}

void CArchive::ForgetLoadedObject(const CObject* pOb) {
    for (auto& e : m_state->loaded) {
        if (e.obj == pOb) e.obj = nullptr;
    }
}

UINT CArchive::GetObjectSchema() {
    UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

// ---- geometry structures -------------------------------------------------------

CArchive& operator<<(CArchive& ar, const POINT& p) {
    return ar << p.x << p.y;
}
CArchive& operator>>(CArchive& ar, POINT& p) {
    return ar >> p.x >> p.y;
}
CArchive& operator<<(CArchive& ar, const SIZE& s) {
    return ar << s.cx << s.cy;
}
CArchive& operator>>(CArchive& ar, SIZE& s) {
    return ar >> s.cx >> s.cy;
}
CArchive& operator<<(CArchive& ar, const RECT& r) {
    return ar << r.left << r.top << r.right << r.bottom;
}
CArchive& operator>>(CArchive& ar, RECT& r) {
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}
