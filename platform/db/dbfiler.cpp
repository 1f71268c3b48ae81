#include "db/dbfiler.h"
#include "db/acstring.h"
#include "dbimpl.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"

#include <cstring>
#include <cwchar>
#include <unordered_set>
#include <vector>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDwgFiler, AcRxObject)

AcDbDwgFiler::~AcDbDwgFiler() = default;

Acad::ErrorStatus AcDbDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& ver,
                                           AcDb::MaintenanceReleaseVersion& maintVer) const {
    ver = AcDb::kDHL_CURRENT;
    maintVer = AcDb::kMReleaseCurrent;
    return Acad::eOk;
}

void acutDelString(wchar_t*& s) {
    delete[] s;
    s = nullptr;
}

// ---------------------------------------------------------------------------
// AcDbMemoryDwgFiler

struct AcDbMemoryDwgFiler::Impl {
    std::vector<unsigned char> bytes;
    std::size_t pos = 0;
};

AcDbMemoryDwgFiler::AcDbMemoryDwgFiler(AcDbDatabase* db, AcDb::FilerType type)
    : mImpl(new Impl), mDb(db), mType(type) {}
AcDbMemoryDwgFiler::~AcDbMemoryDwgFiler() {
    delete mImpl;
}

// The position never passes the end of the bytes, so the room left is
// size - pos and counts are compared with it (pos + n could wrap).
Acad::ErrorStatus AcDbMemoryDwgFiler::put(const void* src, std::size_t n) {
    if (mStatus != Acad::eOk) return mStatus;
    auto& b = mImpl->bytes;
    if (n > b.max_size() - mImpl->pos) return mStatus = Acad::eOutOfMemory;
    if (n > b.size() - mImpl->pos) b.resize(mImpl->pos + n);
    if (n) std::memcpy(b.data() + mImpl->pos, src, n);
    mImpl->pos += n;
    return Acad::eOk;
}

// Past the end nothing is copied: the readers start from zero values.
Acad::ErrorStatus AcDbMemoryDwgFiler::get(void* dst, std::size_t n) {
    if (mStatus != Acad::eOk) return mStatus;
    if (n > mImpl->bytes.size() - mImpl->pos) return mStatus = Acad::eEndOfFile;
    if (n) std::memcpy(dst, mImpl->bytes.data() + mImpl->pos, n);
    mImpl->pos += n;
    return Acad::eOk;
}

namespace {
bool filesHandles(AcDb::FilerType t) {
    return t == AcDb::kFileFiler || t == AcDb::kPageFiler;
}
} // namespace

Acad::ErrorStatus AcDbMemoryDwgFiler::writeId(const AcDbObjectId& id) {
    if (filesHandles(mType)) {
        std::uint64_t h = id.isNull() ? 0 : id.handle().value();
        return put(&h, sizeof h);
    }
    std::intptr_t p = id.asOldId();
    return put(&p, sizeof p);
}

Acad::ErrorStatus AcDbMemoryDwgFiler::readId(AcDbObjectId* id, AcDb::DwgDataType kind) {
    if (filesHandles(mType)) {
        std::uint64_t h = 0;
        Acad::ErrorStatus es = get(&h, sizeof h);
        if (es != Acad::eOk) return es;
        if (h == 0 || mDb == nullptr) {
            if (id) id->setNull();
            return Acad::eOk;
        }
        AcDbObjectId found;
        mDb->getAcDbObjectId(found, true, AcDbHandle(h));
        if (id) *id = found;
        return Acad::eOk;
    }
    std::intptr_t p = 0;
    Acad::ErrorStatus es = get(&p, sizeof p);
    AcDbObjectId got;
    got.setFromOldId(p);
    if (es == Acad::eOk && mXlate && !got.isNull()) got = mXlate(mXlateContext, got, kind);
    if (id) *id = got;
    return es;
}

Acad::ErrorStatus AcDbMemoryDwgFiler::readHardOwnershipId(AcDbHardOwnershipId* v) {
    return readId(v, AcDb::kDwgHardOwnershipId);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeHardOwnershipId(const AcDbHardOwnershipId& v) {
    return writeId(v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readSoftOwnershipId(AcDbSoftOwnershipId* v) {
    return readId(v, AcDb::kDwgSoftOwnershipId);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& v) {
    return writeId(v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readHardPointerId(AcDbHardPointerId* v) {
    return readId(v, AcDb::kDwgHardPointerId);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeHardPointerId(const AcDbHardPointerId& v) {
    return writeId(v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readSoftPointerId(AcDbSoftPointerId* v) {
    return readId(v, AcDb::kDwgSoftPointerId);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeSoftPointerId(const AcDbSoftPointerId& v) {
    return writeId(v);
}

#define MEM_SCALAR(NAME, TYPE)                                                                               \
    Acad::ErrorStatus AcDbMemoryDwgFiler::read##NAME(TYPE* pVal) {                                           \
        TYPE v{};                                                                                            \
        Acad::ErrorStatus es = get(&v, sizeof v);                                                            \
        if (pVal) *pVal = v;                                                                                 \
        return es;                                                                                           \
    }                                                                                                        \
    Acad::ErrorStatus AcDbMemoryDwgFiler::write##NAME(TYPE val) {                                            \
        return put(&val, sizeof val);                                                                        \
    }

MEM_SCALAR(Int8, Adesk::Int8)
MEM_SCALAR(Int16, Adesk::Int16)
MEM_SCALAR(Int32, Adesk::Int32)
MEM_SCALAR(Int64, Adesk::Int64)
MEM_SCALAR(UInt8, Adesk::UInt8)
MEM_SCALAR(UInt16, Adesk::UInt16)
MEM_SCALAR(UInt32, Adesk::UInt32)
MEM_SCALAR(UInt64, Adesk::UInt64)
MEM_SCALAR(Boolean, Adesk::Boolean)
MEM_SCALAR(Double, double)

Acad::ErrorStatus AcDbMemoryDwgFiler::readBool(bool* pVal) {
    Adesk::UInt8 v = 0;
    Acad::ErrorStatus es = get(&v, 1);
    if (pVal) *pVal = v != 0;
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeBool(bool val) {
    Adesk::UInt8 v = val ? 1 : 0;
    return put(&v, 1);
}

Acad::ErrorStatus AcDbMemoryDwgFiler::readString(wchar_t** pVal) {
    if (pVal) *pVal = nullptr;
    Adesk::UInt32 n = 0;
    if (Acad::ErrorStatus es = get(&n, sizeof n); es != Acad::eOk) return es;
    // A count of 4-byte units: more than the bytes left can hold is hostile.
    if (n > (mImpl->bytes.size() - mImpl->pos) / sizeof(std::uint32_t)) return mStatus = Acad::eEndOfFile;
    std::vector<std::uint32_t> units(n);
    if (Acad::ErrorStatus es = get(units.data(), n * sizeof(std::uint32_t)); es != Acad::eOk) return es;
    if (pVal) {
        *pVal = new wchar_t[n + 1];
        for (Adesk::UInt32 i = 0; i < n; ++i)
            (*pVal)[i] = static_cast<wchar_t>(units[i]);
        (*pVal)[n] = 0;
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeString(const wchar_t* pVal) {
    if (pVal == nullptr) pVal = L"";
    Adesk::UInt32 n = static_cast<Adesk::UInt32>(std::wcslen(pVal));
    put(&n, sizeof n);
    for (Adesk::UInt32 i = 0; i < n; ++i) {
        std::uint32_t u = static_cast<std::uint32_t>(pVal[i]);
        put(&u, sizeof u);
    }
    return mStatus;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readString(AcString& val) {
    wchar_t* s = nullptr;
    Acad::ErrorStatus es = readString(&s);
    val = s ? s : L"";
    delete[] s;
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeString(const AcString& pVal) {
    return writeString(pVal.GetString());
}

Acad::ErrorStatus AcDbMemoryDwgFiler::readBChunk(ads_binary* pVal) {
    Adesk::Int16 n = 0;
    if (Acad::ErrorStatus es = get(&n, sizeof n); es != Acad::eOk) return es;
    if (n < 0 || static_cast<std::size_t>(n) > mImpl->bytes.size() - mImpl->pos)
        return mStatus = Acad::eEndOfFile;
    char* buf = n > 0 ? new char[static_cast<std::size_t>(n)] : nullptr;
    Acad::ErrorStatus es = get(buf, static_cast<std::size_t>(n));
    if (pVal) {
        pVal->clen = n;
        pVal->buf = buf;
    } else {
        delete[] buf;
    }
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeBChunk(const ads_binary& val) {
    Adesk::Int16 n = val.clen > 0 ? val.clen : 0;
    put(&n, sizeof n);
    return put(val.buf, static_cast<std::size_t>(n));
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readAcDbHandle(AcDbHandle* pVal) {
    std::uint64_t v = 0;
    Acad::ErrorStatus es = get(&v, sizeof v);
    if (pVal) *pVal = AcDbHandle(v);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeAcDbHandle(const AcDbHandle& val) {
    std::uint64_t v = val.value();
    return put(&v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readPoint2d(AcGePoint2d* p) {
    double v[2]{};
    Acad::ErrorStatus es = get(v, sizeof v);
    if (p) p->set(v[0], v[1]);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writePoint2d(const AcGePoint2d& p) {
    double v[2] = {p.x, p.y};
    return put(v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readPoint3d(AcGePoint3d* p) {
    double v[3]{};
    Acad::ErrorStatus es = get(v, sizeof v);
    if (p) p->set(v[0], v[1], v[2]);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writePoint3d(const AcGePoint3d& p) {
    double v[3] = {p.x, p.y, p.z};
    return put(v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readVector2d(AcGeVector2d* p) {
    double v[2]{};
    Acad::ErrorStatus es = get(v, sizeof v);
    if (p) p->set(v[0], v[1]);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeVector2d(const AcGeVector2d& p) {
    double v[2] = {p.x, p.y};
    return put(v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readVector3d(AcGeVector3d* p) {
    double v[3]{};
    Acad::ErrorStatus es = get(v, sizeof v);
    if (p) p->set(v[0], v[1], v[2]);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeVector3d(const AcGeVector3d& p) {
    double v[3] = {p.x, p.y, p.z};
    return put(v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readScale3d(AcGeScale3d* p) {
    double v[3]{};
    Acad::ErrorStatus es = get(v, sizeof v);
    if (p) p->set(v[0], v[1], v[2]);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeScale3d(const AcGeScale3d& p) {
    double v[3] = {p.sx, p.sy, p.sz};
    return put(v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::readBytes(void* pDest, std::size_t count) {
    return get(pDest, count);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeBytes(const void* pSrc, std::size_t count) {
    return put(pSrc, count);
}
// An address means something only inside this process: file filers write
// a zero in its place and never turn bytes they read into a pointer.
Acad::ErrorStatus AcDbMemoryDwgFiler::readAddress(void** pVal) {
    std::uintptr_t v = 0;
    Acad::ErrorStatus es = get(&v, sizeof v);
    if (filesHandles(mType)) v = 0;
    if (pVal) *pVal = reinterpret_cast<void*>(v);
    return es;
}
Acad::ErrorStatus AcDbMemoryDwgFiler::writeAddress(const void* pVal) {
    std::uintptr_t v = filesHandles(mType) ? 0 : reinterpret_cast<std::uintptr_t>(pVal);
    return put(&v, sizeof v);
}
Acad::ErrorStatus AcDbMemoryDwgFiler::seek(Adesk::Int64 nOffset, int nMethod) {
    Adesk::Int64 base = nMethod == 0   ? 0
                        : nMethod == 1 ? static_cast<Adesk::Int64>(mImpl->pos)
                                       : static_cast<Adesk::Int64>(mImpl->bytes.size());
    Adesk::Int64 target = base + nOffset;
    if (target < 0 || target > static_cast<Adesk::Int64>(mImpl->bytes.size())) return Acad::eInvalidInput;
    mImpl->pos = static_cast<std::size_t>(target);
    return Acad::eOk;
}
Adesk::Int64 AcDbMemoryDwgFiler::tell() const {
    return static_cast<Adesk::Int64>(mImpl->pos);
}
const unsigned char* AcDbMemoryDwgFiler::buffer() const {
    return mImpl->bytes.data();
}
std::size_t AcDbMemoryDwgFiler::size() const {
    return mImpl->bytes.size();
}
void AcDbMemoryDwgFiler::setBuffer(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    mImpl->bytes.assign(p, p + size);
    mImpl->pos = 0;
    mStatus = Acad::eOk;
}
void AcDbMemoryDwgFiler::reset() {
    mImpl->bytes.clear();
    mImpl->pos = 0;
    mStatus = Acad::eOk;
}

// ---------------------------------------------------------------------------
// AcDbDxfFiler

AcDbDxfFiler::~AcDbDxfFiler() = default;

Acad::ErrorStatus AcDbDxfFiler::dwgVersion(AcDb::AcDbDwgVersion& ver,
                                           AcDb::MaintenanceReleaseVersion& maintVer) const {
    ver = AcDb::kDHL_CURRENT;
    maintVer = AcDb::kMReleaseCurrent;
    return Acad::eOk;
}

namespace {
struct TempRb {
    resbuf rb{};
    explicit TempRb(int code) { rb.restype = static_cast<short>(code); }
};
} // namespace

Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const wchar_t* s) {
    TempRb t(code);
    t.rb.resval.rstring = const_cast<wchar_t*>(s ? s : L"");
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, double v) {
    TempRb t(code);
    t.rb.resval.rreal = v;
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const AcGePoint3d& p) {
    TempRb t(code);
    t.rb.resval.rpoint[0] = p.x;
    t.rb.resval.rpoint[1] = p.y;
    t.rb.resval.rpoint[2] = p.z;
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const AcGePoint2d& p) {
    TempRb t(code);
    t.rb.resval.rpoint[0] = p.x;
    t.rb.resval.rpoint[1] = p.y;
    t.rb.resval.rpoint[2] = 0.0;
    return writePlanarResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const AcGeVector3d& v) {
    return writeItem(code, AcGePoint3d(v.x, v.y, v.z));
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const AcDbObjectId& id) {
    TempRb t(code);
    ads_name n = {0, 0};
    if (!id.isNull()) acdbGetAdsName(n, id);
    t.rb.resval.rlname[0] = n[0];
    t.rb.resval.rlname[1] = n[1];
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const AcDbHandle& h) {
    wchar_t buf[20];
    h.getIntoAsciiBuffer(buf, 20);
    return writeItem(code, buf);
}
Acad::ErrorStatus AcDbDxfFiler::writeItem(int code, const ads_binary& b) {
    TempRb t(code);
    t.rb.resval.rbinary = b;
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, Adesk::Int16 v) {
    TempRb t(code);
    t.rb.resval.rint = v;
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, Adesk::Int32 v) {
    TempRb t(code);
    t.rb.resval.rlong = v;
    return writeResBuf(t.rb);
}
Acad::ErrorStatus AcDbDxfFiler::writeInt64(int code, Adesk::Int64 v) {
    TempRb t(code);
    t.rb.resval.mnInt64 = v;
    return writeResBuf(t.rb);
}

// ---------------------------------------------------------------------------
// AcDbResBufDxfFiler

struct AcDbResBufDxfFiler::Planar {
    std::unordered_set<const resbuf*> items;
};

AcDbResBufDxfFiler::AcDbResBufDxfFiler(AcDbDatabase* db, AcDb::FilerType type)
    : mPlanar(std::make_unique<Planar>()), mDb(db), mType(type) {}
AcDbResBufDxfFiler::~AcDbResBufDxfFiler() {
    acutRelRb(mHead);
}

Acad::ErrorStatus AcDbResBufDxfFiler::readResBuf(resbuf* pRb) {
    if (mCursor == nullptr) return Acad::eEndOfObject;
    mLast = mCursor;
    mCursor = mCursor->rbnext;
    if (pRb) {
        resbuf* keepNext = pRb->rbnext;
        *pRb = *mLast;
        pRb->rbnext = keepNext;
    }
    return Acad::eOk;
}
void AcDbResBufDxfFiler::pushBackItem() {
    if (mLast) {
        mCursor = mLast;
        mLast = nullptr;
    }
}
bool AcDbResBufDxfFiler::atSubclassData(const wchar_t* subClassName) {
    if (mCursor == nullptr || mCursor->restype != 100 || subClassName == nullptr) return false;
    if (std::wcscmp(mCursor->resval.rstring ? mCursor->resval.rstring : L"", subClassName) != 0) return false;
    mLast = mCursor;
    mCursor = mCursor->rbnext;
    return true;
}
bool AcDbResBufDxfFiler::atEOF() {
    return mCursor == nullptr;
}
bool AcDbResBufDxfFiler::atExtendedData() {
    return mCursor != nullptr && mCursor->restype >= 1000;
}
Acad::ErrorStatus AcDbResBufDxfFiler::writeResBuf(const resbuf& rb) {
    resbuf tmp = rb;
    tmp.rbnext = nullptr;
    resbuf* copy = acutCopyRb(&tmp);
    if (mTail)
        mTail->rbnext = copy;
    else
        mHead = copy;
    mTail = copy;
    if (mCursor == nullptr && mLast == nullptr) mCursor = nullptr;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbResBufDxfFiler::writePlanarResBuf(const resbuf& rb) {
    Acad::ErrorStatus es = writeResBuf(rb);
    if (es == Acad::eOk) mPlanar->items.insert(mTail);
    return es;
}
bool AcDbResBufDxfFiler::isPlanar(const resbuf* item) const {
    return item != nullptr && mPlanar->items.count(item) != 0;
}
void AcDbResBufDxfFiler::setItems(const resbuf* chain) {
    mPlanar->items.clear();
    acutRelRb(mHead);
    mHead = acutCopyRb(chain);
    mTail = acutLastRb(mHead);
    rewind();
}
resbuf* AcDbResBufDxfFiler::detachItems() {
    resbuf* h = mHead;
    mPlanar->items.clear();
    mHead = mTail = mCursor = mLast = nullptr;
    return h;
}
void AcDbResBufDxfFiler::rewind() {
    mCursor = mHead;
    mLast = nullptr;
}
