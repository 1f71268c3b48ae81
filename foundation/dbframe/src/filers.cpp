#include "dbframe/filers.h"

#include "db/acstring.h"
#include "db/dbdict.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"

#include <climits>
#include <cstring>

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CResbufFiler, AcDbDwgFiler);
ACRX_CONS_DEFINE_MEMBERS(CXdataFiler, CResbufFiler, 1);
ACRX_CONS_DEFINE_MEMBERS(CXrecordFiler, CResbufFiler, 1);
namespace {

// The host's status for a read past the end of the id list.
constexpr auto kIdListExhausted = static_cast<Acad::ErrorStatus>(151);

constexpr CCodedResbufFiler::Codes kXdataCodes{1005, 1005, 1005, 1005, 1070, 1000, 1004, 1005, 1071,
                                               1070, 1071, 1070, 1070, 1070, 1040, 1010, 1004};
// Handles go to 320: DXF keeps 5 and 105 for the record's own handle.
constexpr CCodedResbufFiler::Codes kXrecordCodes{360, 350, 340, 330, 280, 300, 310, 320, 90,
                                                 170, 90,  270, 280, 290, 40,  10,  310};

} // namespace

// --- CResbufFiler -----------------------------------------------------------

CResbufFiler::~CResbufFiler() = default;

Acad::ErrorStatus CResbufFiler::readAddress(void** pVal) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CResbufFiler::writeAddress(const void* pVal) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CResbufFiler::readFrom(AcDbObject*, const wchar_t*) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CResbufFiler::writeTo(AcDbObject*, const wchar_t*) {
    return Acad::eNotImplementedYet;
}

const resbuf* CResbufFiler::peek(int code) const {
    return m_cursor && m_cursor->restype == code ? m_cursor : nullptr;
}

void CResbufFiler::advance() {
    if (m_cursor) m_cursor = m_cursor->rbnext;
}

resbuf* CResbufFiler::newItem(int code) {
    return m_written.append(acutNewRb(code));
}

void CResbufFiler::setReadChain(resbuf* chain, const resbuf* cursor) {
    m_read.attach(chain);
    m_cursor = cursor;
}

// --- CCodedResbufFiler ------------------------------------------------------

short CCodedResbufFiler::idCode(int kind) const {
    switch (kind) {
    case 0:
        return m_codes.hardOwner;
    case 1:
        return m_codes.softOwner;
    case 2:
        return m_codes.hardPointer;
    default:
        return m_codes.softPointer;
    }
}

Acad::ErrorStatus CCodedResbufFiler::writeTriple(short code, double x, double y, double z) {
    resbuf* rb = newItem(code);
    rb->resval.rpoint[0] = x;
    rb->resval.rpoint[1] = y;
    rb->resval.rpoint[2] = z;
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::readTriple(short code, double out[3]) {
    const resbuf* rb = peek(code);
    if (!rb) return Acad::eEndOfObject;
    for (int i = 0; i < 3; ++i)
        out[i] = rb->resval.rpoint[i];
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeShortItem(short code, short value) {
    newItem(code)->resval.rint = value;
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::readShortItem(short code, short& value) {
    const resbuf* rb = peek(code);
    if (!rb) return Acad::eEndOfObject;
    value = rb->resval.rint;
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeLongItem(short code, std::int32_t value) {
    newItem(code)->resval.rlong = value;
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::readLongItem(short code, std::int32_t& value) {
    const resbuf* rb = peek(code);
    if (!rb) return Acad::eEndOfObject;
    value = rb->resval.rlong;
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeChunk(short code, const void* bytes, std::size_t count) {
    // A chunk's length is a 16-bit count: a longer one cannot be stored.
    if (count > static_cast<std::size_t>(SHRT_MAX) || (count > 0 && !bytes)) return Acad::eInvalidInput;
    resbuf* rb = newItem(code);
    rb->resval.rbinary.clen = static_cast<short>(count);
    rb->resval.rbinary.buf = nullptr;
    if (count > 0) {
        rb->resval.rbinary.buf = new char[count];
        std::memcpy(rb->resval.rbinary.buf, bytes, count);
    }
    return Acad::eOk;
}

#define DBFRAME_ID_FILING(NAME, TYPE, KIND)                                                                  \
    Acad::ErrorStatus CCodedResbufFiler::read##NAME(TYPE* pVal) {                                            \
        AcDbObjectId id;                                                                                     \
        const Acad::ErrorStatus es = readId(KIND, id);                                                       \
        if (es == Acad::eOk && pVal) *pVal = id;                                                             \
        return es;                                                                                           \
    }                                                                                                        \
    Acad::ErrorStatus CCodedResbufFiler::write##NAME(const TYPE& val) {                                      \
        return writeId(KIND, val);                                                                           \
    }
DBFRAME_ID_FILING(HardOwnershipId, AcDbHardOwnershipId, 0)
DBFRAME_ID_FILING(SoftOwnershipId, AcDbSoftOwnershipId, 1)
DBFRAME_ID_FILING(HardPointerId, AcDbHardPointerId, 2)
DBFRAME_ID_FILING(SoftPointerId, AcDbSoftPointerId, 3)
#undef DBFRAME_ID_FILING

Acad::ErrorStatus CCodedResbufFiler::readInt8(Adesk::Int8* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.int8, v);
    if (es == Acad::eOk && pVal) *pVal = static_cast<Adesk::Int8>(v & 0xFF);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeInt8(Adesk::Int8 val) {
    return writeShortItem(m_codes.int8, val);
}

Acad::ErrorStatus CCodedResbufFiler::readString(wchar_t** pVal) {
    const resbuf* rb = peek(m_codes.string);
    if (!rb) return Acad::eEndOfObject;
    if (pVal) *pVal = acutNewString(rb->resval.rstring ? rb->resval.rstring : L"");
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeString(const wchar_t* pVal) {
    newItem(m_codes.string)->resval.rstring = acutNewString(pVal ? pVal : L"");
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::readString(AcString& val) {
    const resbuf* rb = peek(m_codes.string);
    if (!rb) return Acad::eEndOfObject;
    val = rb->resval.rstring ? rb->resval.rstring : L"";
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeString(const AcString& val) {
    return writeString(val.GetString());
}

Acad::ErrorStatus CCodedResbufFiler::readBChunk(ads_binary* pVal) {
    const resbuf* rb = peek(m_codes.bchunk);
    if (!rb) return Acad::eEndOfObject;
    if (pVal) {
        const short n = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
        pVal->clen = n;
        pVal->buf = n > 0 ? new char[static_cast<std::size_t>(n)] : nullptr;
        if (n > 0) std::memcpy(pVal->buf, rb->resval.rbinary.buf, static_cast<std::size_t>(n));
    }
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeBChunk(const ads_binary& val) {
    return writeChunk(m_codes.bchunk, val.buf, val.clen > 0 ? static_cast<std::size_t>(val.clen) : 0);
}

Acad::ErrorStatus CCodedResbufFiler::readAcDbHandle(AcDbHandle* pVal) {
    const resbuf* rb = peek(m_codes.handle);
    if (!rb) return Acad::eEndOfObject;
    if (pVal) *pVal = AcDbHandle(rb->resval.rstring ? rb->resval.rstring : L"");
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeAcDbHandle(const AcDbHandle& val) {
    wchar_t text[20] = {};
    val.getIntoAsciiBuffer(text, 20);
    newItem(m_codes.handle)->resval.rstring = acutNewString(text);
    return Acad::eOk;
}

// 64-bit values have no group code of their own: eight bytes in a chunk.
Acad::ErrorStatus CCodedResbufFiler::readInt64(Adesk::Int64* pVal) {
    Adesk::Int64 v = 0;
    const Acad::ErrorStatus es = readBytes(&v, sizeof v);
    if (es == Acad::eOk && pVal) *pVal = v;
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeInt64(Adesk::Int64 val) {
    return writeBytes(&val, sizeof val);
}

Acad::ErrorStatus CCodedResbufFiler::readUInt64(Adesk::UInt64* pVal) {
    return readInt64(reinterpret_cast<Adesk::Int64*>(pVal));
}

Acad::ErrorStatus CCodedResbufFiler::writeUInt64(Adesk::UInt64 val) {
    return writeBytes(&val, sizeof val);
}

Acad::ErrorStatus CCodedResbufFiler::readInt32(Adesk::Int32* pVal) {
    std::int32_t v = 0;
    const Acad::ErrorStatus es = readLongItem(m_codes.int32, v);
    if (es == Acad::eOk && pVal) *pVal = v;
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeInt32(Adesk::Int32 val) {
    return writeLongItem(m_codes.int32, val);
}

Acad::ErrorStatus CCodedResbufFiler::readInt16(Adesk::Int16* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.int16, v);
    if (es == Acad::eOk && pVal) *pVal = v;
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeInt16(Adesk::Int16 val) {
    return writeShortItem(m_codes.int16, val);
}

Acad::ErrorStatus CCodedResbufFiler::readUInt32(Adesk::UInt32* pVal) {
    std::int32_t v = 0;
    const Acad::ErrorStatus es = readLongItem(m_codes.uint32, v);
    if (es == Acad::eOk && pVal) *pVal = static_cast<Adesk::UInt32>(v);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeUInt32(Adesk::UInt32 val) {
    return writeLongItem(m_codes.uint32, static_cast<std::int32_t>(val));
}

Acad::ErrorStatus CCodedResbufFiler::readUInt16(Adesk::UInt16* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.uint16, v);
    if (es == Acad::eOk && pVal) *pVal = static_cast<Adesk::UInt16>(v);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeUInt16(Adesk::UInt16 val) {
    return writeShortItem(m_codes.uint16, static_cast<short>(val));
}

Acad::ErrorStatus CCodedResbufFiler::readUInt8(Adesk::UInt8* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.uint8, v);
    if (es == Acad::eOk && pVal) *pVal = static_cast<Adesk::UInt8>(v & 0xFF);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeUInt8(Adesk::UInt8 val) {
    return writeShortItem(m_codes.uint8, val);
}

Acad::ErrorStatus CCodedResbufFiler::readBoolean(Adesk::Boolean* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.boolean, v);
    if (es == Acad::eOk && pVal) *pVal = v == 1;
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeBoolean(Adesk::Boolean val) {
    return writeShortItem(m_codes.boolean, val ? 1 : 0);
}

Acad::ErrorStatus CCodedResbufFiler::readBool(bool* pVal) {
    short v = 0;
    const Acad::ErrorStatus es = readShortItem(m_codes.boolean, v);
    if (es == Acad::eOk && pVal) *pVal = v == 1;
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeBool(bool val) {
    return writeShortItem(m_codes.boolean, val ? 1 : 0);
}

Acad::ErrorStatus CCodedResbufFiler::readDouble(double* pVal) {
    const resbuf* rb = peek(m_codes.real);
    if (!rb) return Acad::eEndOfObject;
    if (pVal) *pVal = rb->resval.rreal;
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeDouble(double val) {
    newItem(m_codes.real)->resval.rreal = val;
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::readPoint2d(AcGePoint2d* pVal) {
    double v[3];
    const Acad::ErrorStatus es = readTriple(m_codes.point, v);
    if (es == Acad::eOk && pVal) pVal->set(v[0], v[1]);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writePoint2d(const AcGePoint2d& val) {
    return writeTriple(m_codes.point, val.x, val.y, 0.0);
}

Acad::ErrorStatus CCodedResbufFiler::readPoint3d(AcGePoint3d* pVal) {
    double v[3];
    const Acad::ErrorStatus es = readTriple(m_codes.point, v);
    if (es == Acad::eOk && pVal) pVal->set(v[0], v[1], v[2]);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writePoint3d(const AcGePoint3d& val) {
    return writeTriple(m_codes.point, val.x, val.y, val.z);
}

Acad::ErrorStatus CCodedResbufFiler::readVector2d(AcGeVector2d* pVal) {
    double v[3];
    const Acad::ErrorStatus es = readTriple(m_codes.point, v);
    if (es == Acad::eOk && pVal) pVal->set(v[0], v[1]);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeVector2d(const AcGeVector2d& val) {
    return writeTriple(m_codes.point, val.x, val.y, 0.0);
}

Acad::ErrorStatus CCodedResbufFiler::readVector3d(AcGeVector3d* pVal) {
    double v[3];
    const Acad::ErrorStatus es = readTriple(m_codes.point, v);
    if (es == Acad::eOk && pVal) pVal->set(v[0], v[1], v[2]);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeVector3d(const AcGeVector3d& val) {
    return writeTriple(m_codes.point, val.x, val.y, val.z);
}

Acad::ErrorStatus CCodedResbufFiler::readScale3d(AcGeScale3d* pVal) {
    double v[3];
    const Acad::ErrorStatus es = readTriple(m_codes.point, v);
    if (es == Acad::eOk && pVal) *pVal = AcGeScale3d(v[0], v[1], v[2]);
    return es;
}

Acad::ErrorStatus CCodedResbufFiler::writeScale3d(const AcGeScale3d& val) {
    return writeTriple(m_codes.point, val.sx, val.sy, val.sz);
}

Acad::ErrorStatus CCodedResbufFiler::readBytes(void* pDest, std::size_t count) {
    const resbuf* rb = peek(m_codes.bytes);
    if (!rb) return Acad::eEndOfObject;
    const std::size_t stored =
        rb->resval.rbinary.clen > 0 ? static_cast<std::size_t>(rb->resval.rbinary.clen) : 0;
    if (count > stored) return Acad::eEndOfObject;
    if (count > 0 && pDest) std::memcpy(pDest, rb->resval.rbinary.buf, count);
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CCodedResbufFiler::writeBytes(const void* pSrc, std::size_t count) {
    return writeChunk(m_codes.bytes, pSrc, count);
}

// --- CXdataFiler ------------------------------------------------------------

CXdataFiler::CXdataFiler() : CXdataFiler(acdbCurDwg(), true) {}

CXdataFiler::CXdataFiler(AcDbDatabase* db, bool idsAsHandles)
    : CCodedResbufFiler(kXdataCodes), m_db(db), m_idsAsHandles(idsAsHandles) {}

Acad::ErrorStatus CXdataFiler::readFrom(AcDbObject* obj, const wchar_t* appName) {
    setReadChain(nullptr, nullptr);
    if (!obj || !appName || !*appName) return Acad::eInvalidInput;
    resbuf* chain = obj->xData(appName);
    if (!chain) return Acad::eKeyNotFound;
    // The chain starts with the application's 1001 item.
    setReadChain(chain, chain->restype == 1001 ? chain->rbnext : chain);
    return Acad::eOk;
}

Acad::ErrorStatus CXdataFiler::writeTo(AcDbObject* obj, const wchar_t* appName) {
    if (!obj || !appName || !*appName) return Acad::eInvalidInput;
    AcDbDatabase* db = m_db ? m_db : obj->database();
    if (!db) return Acad::eNoDatabase;
    AcDbRegAppTable* table = nullptr;
    Acad::ErrorStatus es = db->getRegAppTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    if (!table->has(appName)) {
        es = table->upgradeOpen();
        if (es != Acad::eOk) {
            table->close();
            return es;
        }
        auto* record = new AcDbRegAppTableRecord;
        if (record->setName(appName) != Acad::eOk || table->add(record) != Acad::eOk)
            delete record;
        else
            record->close();
    }
    table->close();

    CResbufList data(acutNewRb(1001));
    data.head()->resval.rstring = acutNewString(appName);
    data.append(CResbufList::copyChain(m_written.head()));
    return obj->setXData(data.head());
}

void CXdataFiler::getIds(IdArray& ids) const {
    for (int i = 0; i < m_ids.length(); ++i)
        ids.append(m_ids[i]);
}

void CXdataFiler::setIds(const IdArray& ids) {
    m_ids = ids;
    m_readIndex = 0;
}

Acad::ErrorStatus CXdataFiler::writeId(int kind, const AcDbObjectId& id) {
    if (!m_idsAsHandles) {
        m_ids.append(IdEntry{kind, id});
        return Acad::eOk;
    }
    newItem(idCode(kind))->resval.rstring = acutNewString(objIdToHandleStr(id));
    return Acad::eOk;
}

Acad::ErrorStatus CXdataFiler::readId(int kind, AcDbObjectId& id) {
    if (!m_idsAsHandles) {
        if (m_readIndex >= m_ids.length()) return kIdListExhausted;
        const IdEntry& entry = m_ids[m_readIndex];
        if (entry.kind != kind) return Acad::eWrongObjectType;
        id = entry.id;
        ++m_readIndex;
        return Acad::eOk;
    }
    const resbuf* rb = peek(idCode(kind));
    if (!rb) return Acad::eEndOfObject;
    id.setNull();
    handleStrToObjId(m_db, rb->resval.rstring, id, false); // a handle not found reads as the null id
    advance();
    return Acad::eOk;
}

// --- CXrecordFiler ----------------------------------------------------------

CXrecordFiler::CXrecordFiler() : CCodedResbufFiler(kXrecordCodes) {}

Acad::ErrorStatus CXrecordFiler::readFrom(AcDbObject* obj, const wchar_t* key) {
    setReadChain(nullptr, nullptr);
    if (!obj || !key || !*key) return Acad::eInvalidInput;
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(dict, obj->extensionDictionary(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId recordId;
    es = dict->getAt(key, recordId);
    dict->close();
    if (es != Acad::eOk) return Acad::eKeyNotFound;
    AcDbXrecord* record = nullptr;
    es = acdbOpenObject(record, recordId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    resbuf* chain = nullptr;
    es = record->rbChain(&chain);
    record->close();
    if (es != Acad::eOk) {
        acutRelRb(chain);
        return es;
    }
    setReadChain(chain, chain);
    return Acad::eOk;
}

Acad::ErrorStatus CXrecordFiler::writeTo(AcDbObject* obj, const wchar_t* key) {
    if (!obj || !key || !*key) return Acad::eInvalidInput;
    Acad::ErrorStatus es = Acad::eOk;
    if (obj->extensionDictionary().isNull()) {
        if (!obj->isWriteEnabled() && (es = obj->upgradeOpen()) != Acad::eOk) return es;
        if ((es = obj->createExtensionDictionary()) != Acad::eOk) return es;
    }
    AcDbDictionary* dict = nullptr;
    if ((es = acdbOpenObject(dict, obj->extensionDictionary(), AcDb::kForRead)) != Acad::eOk) return es;
    AcDbXrecord* record = nullptr;
    AcDbObjectId recordId;
    const bool exists = dict->getAt(key, recordId) == Acad::eOk;
    if (exists && !m_written.isEmpty()) {
        es = acdbOpenObject(record, recordId, AcDb::kForWrite);
    } else if ((es = dict->upgradeOpen()) == Acad::eOk) {
        // Nothing written: the old record gives way to an empty one, so that
        // no stale values are read back.
        if (exists) {
            AcDbObject* old = nullptr;
            if ((es = acdbOpenObject(old, recordId, AcDb::kForWrite)) == Acad::eOk) {
                es = old->erase();
                old->close();
            }
            if (es == Acad::eOk) es = dict->remove(key);
        }
        if (es == Acad::eOk) {
            record = new AcDbXrecord;
            es = dict->setAt(key, record, recordId);
            if (es != Acad::eOk) {
                delete record;
                record = nullptr;
            }
        }
    }
    dict->close();
    if (es != Acad::eOk) return es;

    // Ids that name no object of a loaded drawing are stored as the null
    // entity name, which reads back as the null id.
    CResbufList copy(CResbufList::copyChain(m_written.head()));
    for (resbuf* rb = copy.head(); rb; rb = rb->rbnext) {
        if (rb->restype < 330 || rb->restype > 369) continue;
        AcDbObjectId id;
        if (acdbGetObjectId(id, rb->resval.rlname) != Acad::eOk || !id.isValid())
            ads_name_clear(rb->resval.rlname);
    }
    if (!copy.isEmpty()) es = record->setFromRbChain(*copy.head());
    record->close();
    return es;
}

Acad::ErrorStatus CXrecordFiler::readAcDbHandle(AcDbHandle* pVal) {
    // Records written before handles moved to 320 keep them in group 5.
    const resbuf* rb = peek(5);
    if (!rb) return CCodedResbufFiler::readAcDbHandle(pVal);
    if (pVal) *pVal = AcDbHandle(rb->resval.rstring ? rb->resval.rstring : L"");
    advance();
    return Acad::eOk;
}

Acad::ErrorStatus CXrecordFiler::writeId(int kind, const AcDbObjectId& id) {
    resbuf* rb = newItem(idCode(kind));
    ads_name_clear(rb->resval.rlname);
    if (id.isValid()) acdbGetAdsName(rb->resval.rlname, id);
    return Acad::eOk;
}

Acad::ErrorStatus CXrecordFiler::readId(int kind, AcDbObjectId& id) {
    const resbuf* rb = peek(idCode(kind));
    if (!rb) return Acad::eEndOfObject;
    id.setNull();
    if (!ads_name_nil(rb->resval.rlname)) acdbGetObjectId(id, rb->resval.rlname);
    advance();
    return Acad::eOk;
}

} // namespace Tarvel
