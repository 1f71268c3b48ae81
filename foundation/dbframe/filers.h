// Filers that keep an object's filed data (dwgOutFields / dwgInFields) in
// the extended data or an extended record of a host object, the hash filer,
// and the filing functions.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "dbframe/resbuflist.h"
#include "ge/acarray.h"

class AcGePoint2d;
class AcGePoint3d;

namespace Tarvel {

// Writes and reads through the group codes of one storage kind; ids go
// through writeId/readId.
class CCodedResbufFiler : public CResbufFiler {
public:
    struct Codes {
        short hardOwner, softOwner, hardPointer, softPointer;
        short int8, string, bchunk, handle, int32, int16, uint32, uint16, uint8, boolean, real, point, bytes;
    };

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* pVal) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& val) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* pVal) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& val) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* pVal) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& val) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* pVal) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& val) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* pVal) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 val) override;
    // The caller frees the text with acutDelString.
    Acad::ErrorStatus readString(wchar_t** pVal) override;
    Acad::ErrorStatus writeString(const wchar_t* pVal) override;
    Acad::ErrorStatus readString(AcString& val) override;
    Acad::ErrorStatus writeString(const AcString& val) override;
    // Hands out a new buffer of the stored length (the caller frees it with
    // delete[]); the caller's buffer is never written into.
    Acad::ErrorStatus readBChunk(ads_binary* pVal) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& val) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* pVal) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& val) override;
    Acad::ErrorStatus readInt64(Adesk::Int64* pVal) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 val) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* pVal) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 val) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* pVal) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 val) override;
    Acad::ErrorStatus readUInt64(Adesk::UInt64* pVal) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 val) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* pVal) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 val) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* pVal) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 val) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* pVal) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 val) override;
    Acad::ErrorStatus readBoolean(Adesk::Boolean* pVal) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean val) override;
    Acad::ErrorStatus readBool(bool* pVal) override;
    Acad::ErrorStatus writeBool(bool val) override;
    Acad::ErrorStatus readDouble(double* pVal) override;
    Acad::ErrorStatus writeDouble(double val) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* pVal) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& val) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* pVal) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& val) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d* pVal) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& val) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* pVal) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& val) override;
    Acad::ErrorStatus readScale3d(AcGeScale3d* pVal) override;
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& val) override;
    // More bytes asked than stored: eEndOfObject, nothing copied.
    Acad::ErrorStatus readBytes(void* pDest, std::size_t count) override;
    Acad::ErrorStatus writeBytes(const void* pSrc, std::size_t count) override;

protected:
    explicit CCodedResbufFiler(const Codes& codes) : m_codes(codes) {}
    // Id kinds: 0 hard owner, 1 soft owner, 2 hard pointer, 3 soft pointer.
    virtual Acad::ErrorStatus writeId(int kind, const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus readId(int kind, AcDbObjectId& id) = 0;
    short idCode(int kind) const;
    Acad::ErrorStatus writeTriple(short code, double x, double y, double z);
    Acad::ErrorStatus readTriple(short code, double out[3]);
    Acad::ErrorStatus writeShortItem(short code, short value);
    Acad::ErrorStatus readShortItem(short code, short& value);
    Acad::ErrorStatus writeLongItem(short code, std::int32_t value);
    Acad::ErrorStatus readLongItem(short code, std::int32_t& value);
    Acad::ErrorStatus writeChunk(short code, const void* bytes, std::size_t count);

    Codes m_codes;
};

// Keeps the filed data as the extended data of one application: ids travel
// as handle text (1005) or, with idsAsHandles off, in the id list.
class CXdataFiler : public CCodedResbufFiler {
public:
    ACRX_DECLARE_MEMBERS(CXdataFiler);
    struct IdEntry {
        int kind = 0;
        AcDbObjectId id;
    };
    typedef AcArray<IdEntry> IdArray;

    // The working drawing, ids as handles.
    CXdataFiler();
    CXdataFiler(AcDbDatabase* db, bool idsAsHandles);

    // eKeyNotFound when the object has no data of the application.
    Acad::ErrorStatus readFrom(AcDbObject* obj, const wchar_t* appName) override;
    // Registers the application and sets the data (the object open for write).
    Acad::ErrorStatus writeTo(AcDbObject* obj, const wchar_t* appName) override;

    bool idsAsHandles() const { return m_idsAsHandles; }
    void setIdsAsHandles(bool on) { m_idsAsHandles = on; }
    void getIds(IdArray& ids) const;
    void setIds(const IdArray& ids);
    AcDbDatabase* database() const override { return m_db; }

protected:
    Acad::ErrorStatus writeId(int kind, const AcDbObjectId& id) override;
    Acad::ErrorStatus readId(int kind, AcDbObjectId& id) override;

private:
    AcDbDatabase* m_db = nullptr;
    bool m_idsAsHandles = true;
    IdArray m_ids{0, 8};
    int m_readIndex = 0;
};

// Keeps the filed data in an extended record under a key of the object's
// extension dictionary; ids as entity names (an invalid id as the null name,
// read back as the null id).
class CXrecordFiler : public CCodedResbufFiler {
public:
    ACRX_DECLARE_MEMBERS(CXrecordFiler);
    CXrecordFiler();

    Acad::ErrorStatus readFrom(AcDbObject* obj, const wchar_t* key) override;
    Acad::ErrorStatus writeTo(AcDbObject* obj, const wchar_t* key) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* pVal) override;

protected:
    Acad::ErrorStatus writeId(int kind, const AcDbObjectId& id) override;
    Acad::ErrorStatus readId(int kind, AcDbObjectId& id) override;
};

// Keeps only an MD5 digest (RFC 1321) of the written values, little-endian,
// text as UTF-16 code units. Reads change nothing and answer eOk.
class CHashFiler : public AcDbDwgFiler {
public:
    ACRX_DECLARE_MEMBERS(CHashFiler);
    CHashFiler();

    // Finishes the digest into 16 bytes and clears the context.
    void getDigest(unsigned char digest[16]);

    Acad::ErrorStatus filerStatus() const override { return Acad::eOk; }
    AcDb::FilerType filerType() const override { return AcDb::kCopyFiler; }
    void setFilerStatus(Acad::ErrorStatus) override {}
    void resetFilerStatus() override {}
    Acad::ErrorStatus seek(Adesk::Int64, int) override { return Acad::eOk; }
    Adesk::Int64 tell() const override { return 0; }

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId*) override { return Acad::eOk; }
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& val) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId*) override { return Acad::eOk; }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& val) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId*) override { return Acad::eOk; }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& val) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId*) override { return Acad::eOk; }
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& val) override;
    Acad::ErrorStatus readInt8(Adesk::Int8*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt8(Adesk::Int8 val) override { return feed(&val, 1); }
    Acad::ErrorStatus readString(wchar_t**) override { return Acad::eOk; }
    Acad::ErrorStatus writeString(const wchar_t* pVal) override;
    Acad::ErrorStatus readString(AcString&) override { return Acad::eOk; }
    Acad::ErrorStatus writeString(const AcString& val) override;
    Acad::ErrorStatus readBChunk(ads_binary*) override { return Acad::eOk; }
    Acad::ErrorStatus writeBChunk(const ads_binary& val) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle*) override { return Acad::eOk; }
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& val) override;
    Acad::ErrorStatus readInt64(Adesk::Int64*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt64(Adesk::Int64 val) override { return feed(&val, 8); }
    Acad::ErrorStatus readInt32(Adesk::Int32*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt32(Adesk::Int32 val) override { return feed(&val, 4); }
    Acad::ErrorStatus readInt16(Adesk::Int16*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt16(Adesk::Int16 val) override { return feed(&val, 2); }
    Acad::ErrorStatus readUInt64(Adesk::UInt64*) override { return Acad::eOk; }
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 val) override { return feed(&val, 8); }
    Acad::ErrorStatus readUInt32(Adesk::UInt32*) override { return Acad::eOk; }
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 val) override { return feed(&val, 4); }
    Acad::ErrorStatus readUInt16(Adesk::UInt16*) override { return Acad::eOk; }
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 val) override { return feed(&val, 2); }
    Acad::ErrorStatus readUInt8(Adesk::UInt8*) override { return Acad::eOk; }
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 val) override { return feed(&val, 1); }
    Acad::ErrorStatus readBoolean(Adesk::Boolean*) override { return Acad::eOk; }
    Acad::ErrorStatus writeBoolean(Adesk::Boolean val) override;
    Acad::ErrorStatus readBool(bool*) override { return Acad::eOk; }
    Acad::ErrorStatus writeBool(bool val) override;
    Acad::ErrorStatus readDouble(double*) override { return Acad::eOk; }
    Acad::ErrorStatus writeDouble(double val) override { return feed(&val, 8); }
    Acad::ErrorStatus readPoint2d(AcGePoint2d*) override { return Acad::eOk; }
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& val) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d*) override { return Acad::eOk; }
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& val) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d*) override { return Acad::eOk; }
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& val) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d*) override { return Acad::eOk; }
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& val) override;
    Acad::ErrorStatus readScale3d(AcGeScale3d*) override { return Acad::eOk; }
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& val) override;
    Acad::ErrorStatus readBytes(void*, std::size_t) override { return Acad::eOk; }
    Acad::ErrorStatus writeBytes(const void* pSrc, std::size_t count) override { return feed(pSrc, count); }
    Acad::ErrorStatus readAddress(void**) override { return Acad::eOk; }
    Acad::ErrorStatus writeAddress(const void*) override { return Acad::eOk; }

private:
    Acad::ErrorStatus feed(const void* bytes, std::size_t count);
    Acad::ErrorStatus feedReals(const double* values, int count);
    void transform(const unsigned char block[64]);

    std::uint32_t m_state[4];
    std::uint64_t m_bits = 0;
    unsigned char m_buffer[64] = {};
};

// The filer factories (the caller deletes the filer).
CXdataFiler* createXdataFiler(AcDbDatabase* db);
CXrecordFiler* createXrecordFiler();
// A filer's readFrom / writeTo when it is of the right class, else
// eNotThatKindOfClass.
Acad::ErrorStatus readXdata(AcDbObject* obj, const wchar_t* appName, AcDbDwgFiler* filer);
Acad::ErrorStatus writeXdata(AcDbObject* obj, const wchar_t* appName, AcDbDwgFiler* filer);
Acad::ErrorStatus readXrecord(AcDbObject* obj, const wchar_t* key, AcDbDwgFiler* filer);
Acad::ErrorStatus writeXrecord(AcDbObject* obj, const wchar_t* key, AcDbDwgFiler* filer);

// The MD5 digest of what the object files; the buffer is untouched on failure.
Acad::ErrorStatus getObjectHash(const AcDbObject* obj, unsigned char digest[16]);
Acad::ErrorStatus getObjectHash(const AcDbObjectId& id, unsigned char digest[16]);

// Point lists: a UInt16 count and the points. A list of 65,535 points or
// more is written as the count 0xFFFF followed by a UInt32 count. The
// readers append to the array, stop at the first failed read and answer its
// status.
void writePoint2dArray(AcDbDwgFiler* filer, const AcArray<AcGePoint2d>& points);
void writePoint3dArray(AcDbDwgFiler* filer, const AcArray<AcGePoint3d>& points);
Acad::ErrorStatus readPoint2dArray(AcDbDwgFiler* filer, AcArray<AcGePoint2d>& points);
Acad::ErrorStatus readPoint3dArray(AcDbDwgFiler* filer, AcArray<AcGePoint3d>& points);
// One string into a CString.
Acad::ErrorStatus readFilerString(AcDbDwgFiler* filer, CString& text);

// The run-time classes of the filers ("CResbufFiler" under "AcDbDwgFiler",
// "CXdataFiler" and "CXrecordFiler" under it, "CHashFiler"); the module's
// entry point adds them at load and removes them at unload.
void initFilerClasses();
void removeFilerClasses();

} // namespace Tarvel

#pragma GCC visibility pop
