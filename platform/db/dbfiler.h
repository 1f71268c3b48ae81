// The filers objects file their fields through.
//
// AcDbDwgFiler is the binary protocol: an object writes its fields in a fixed
// order in dwgOutFields and reads them back in the same order in
// dwgInFields. It is abstract, a run-time class (parent AcRxObject), and
// applications derive their own filers from it. AcDbMemoryDwgFiler is the
// in-memory implementation the database uses for copies, undo, transactions
// and cloning; it files ids as handles of its database.
//
// AcDbDxfFiler is the tagged protocol: each value goes with a DXF group code;
// group 100 marks the start of a class's data (atSubclassData). The drawing
// file reader and writer derive from it; AcDbResBufDxfFiler keeps the items
// as a resbuf list in memory.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "rx/rxobject.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeScale3d;
class AcString;

class AcDbDwgFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDwgFiler);
    ~AcDbDwgFiler() override;

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
    virtual void resetFilerStatus() = 0;
    virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver,
                                         AcDb::MaintenanceReleaseVersion& maintVer) const;
    // The database ids are resolved in (null when the filer has none).
    virtual AcDbDatabase* database() const { return nullptr; }

    virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* pVal) = 0;
    virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& val) = 0;
    virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* pVal) = 0;
    virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& val) = 0;
    virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* pVal) = 0;
    virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& val) = 0;
    virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* pVal) = 0;
    virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& val) = 0;

    virtual Acad::ErrorStatus readInt8(Adesk::Int8* pVal) = 0;
    virtual Acad::ErrorStatus writeInt8(Adesk::Int8 val) = 0;
    // Strings: the caller frees what readString(wchar_t**) answers with
    // acutDelString (delete[]).
    virtual Acad::ErrorStatus readString(wchar_t** pVal) = 0;
    virtual Acad::ErrorStatus writeString(const wchar_t* pVal) = 0;
    virtual Acad::ErrorStatus readString(AcString& val) = 0;
    virtual Acad::ErrorStatus writeString(const AcString& pVal) = 0;
    virtual Acad::ErrorStatus readBChunk(ads_binary* pVal) = 0;
    virtual Acad::ErrorStatus writeBChunk(const ads_binary& val) = 0;
    virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* pVal) = 0;
    virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& val) = 0;
    virtual Acad::ErrorStatus readInt64(Adesk::Int64* pVal) = 0;
    virtual Acad::ErrorStatus writeInt64(Adesk::Int64 val) = 0;
    virtual Acad::ErrorStatus readInt32(Adesk::Int32* pVal) = 0;
    virtual Acad::ErrorStatus writeInt32(Adesk::Int32 val) = 0;
    virtual Acad::ErrorStatus readInt16(Adesk::Int16* pVal) = 0;
    virtual Acad::ErrorStatus writeInt16(Adesk::Int16 val) = 0;
    virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 val) = 0;
    virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 val) = 0;
    virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 val) = 0;
    virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 val) = 0;
    virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* pVal) = 0;
    virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean val) = 0;
    virtual Acad::ErrorStatus readBool(bool* pVal) = 0;
    virtual Acad::ErrorStatus writeBool(bool val) = 0;
    virtual Acad::ErrorStatus readDouble(double* pVal) = 0;
    virtual Acad::ErrorStatus writeDouble(double val) = 0;
    virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* pVal) = 0;
    virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& val) = 0;
    virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* pVal) = 0;
    virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& val) = 0;
    virtual Acad::ErrorStatus readVector2d(AcGeVector2d* pVal) = 0;
    virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& val) = 0;
    virtual Acad::ErrorStatus readVector3d(AcGeVector3d* pVal) = 0;
    virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& val) = 0;
    virtual Acad::ErrorStatus readScale3d(AcGeScale3d* pVal) = 0;
    virtual Acad::ErrorStatus writeScale3d(const AcGeScale3d& val) = 0;
    virtual Acad::ErrorStatus readBytes(void* pDest, std::size_t count) = 0;
    virtual Acad::ErrorStatus writeBytes(const void* pSrc, std::size_t count) = 0;
    virtual Acad::ErrorStatus readAddress(void** pVal) = 0;
    virtual Acad::ErrorStatus writeAddress(const void* pVal) = 0;

    virtual Acad::ErrorStatus seek(Adesk::Int64 nOffset, int nMethod) = 0;
    virtual Adesk::Int64 tell() const = 0;

    virtual Acad::ErrorStatus addReferences(AcDbObjectIdArray& ids) { return Acad::eOk; }
    virtual bool usesReferences() const { return false; }

    // Convenience overloads in the host's style.
    Acad::ErrorStatus readItem(Adesk::Int32* p) { return readInt32(p); }
    Acad::ErrorStatus writeItem(Adesk::Int32 v) { return writeInt32(v); }
    Acad::ErrorStatus readItem(Adesk::UInt32* p) { return readUInt32(p); }
    Acad::ErrorStatus writeItem(Adesk::UInt32 v) { return writeUInt32(v); }
    Acad::ErrorStatus readItem(Adesk::Int16* p) { return readInt16(p); }
    Acad::ErrorStatus writeItem(Adesk::Int16 v) { return writeInt16(v); }
    Acad::ErrorStatus readItem(double* p) { return readDouble(p); }
    Acad::ErrorStatus writeItem(double v) { return writeDouble(v); }
    Acad::ErrorStatus readItem(bool* p) { return readBool(p); }
    Acad::ErrorStatus writeItem(bool v) { return writeBool(v); }
    Acad::ErrorStatus readItem(wchar_t** p) { return readString(p); }
    Acad::ErrorStatus writeItem(const wchar_t* p) { return writeString(p); }
    Acad::ErrorStatus readItem(AcGePoint3d* p) { return readPoint3d(p); }
    Acad::ErrorStatus writeItem(const AcGePoint3d& v) { return writePoint3d(v); }
    Acad::ErrorStatus readItem(AcGePoint2d* p) { return readPoint2d(p); }
    Acad::ErrorStatus writeItem(const AcGePoint2d& v) { return writePoint2d(v); }
    Acad::ErrorStatus readItem(AcGeVector3d* p) { return readVector3d(p); }
    Acad::ErrorStatus writeItem(const AcGeVector3d& v) { return writeVector3d(v); }
    Acad::ErrorStatus readItem(AcGeScale3d* p) { return readScale3d(p); }
    Acad::ErrorStatus writeItem(const AcGeScale3d& v) { return writeScale3d(v); }
    Acad::ErrorStatus readItem(AcDbHardOwnershipId* p) { return readHardOwnershipId(p); }
    Acad::ErrorStatus writeItem(const AcDbHardOwnershipId& v) { return writeHardOwnershipId(v); }
    Acad::ErrorStatus readItem(AcDbSoftOwnershipId* p) { return readSoftOwnershipId(p); }
    Acad::ErrorStatus writeItem(const AcDbSoftOwnershipId& v) { return writeSoftOwnershipId(v); }
    Acad::ErrorStatus readItem(AcDbHardPointerId* p) { return readHardPointerId(p); }
    Acad::ErrorStatus writeItem(const AcDbHardPointerId& v) { return writeHardPointerId(v); }
    Acad::ErrorStatus readItem(AcDbSoftPointerId* p) { return readSoftPointerId(p); }
    Acad::ErrorStatus writeItem(const AcDbSoftPointerId& v) { return writeSoftPointerId(v); }

protected:
    AcDbDwgFiler() = default;
};

// Frees a string a filer answered.
void acutDelString(wchar_t*& s);

// The database's in-memory filer: a growable byte buffer with a read
// position. Ids are filed as handles and resolved in the filer's database
// when read (a handle the database does not know yet gets a fresh id, so
// references to objects read later resolve). Reading past the end sets
// eEndOfFile and copies nothing. Values are little-endian; strings are a
// 32-bit count of UTF-32 units followed by the units. Addresses are kept by
// copy, undo and clone filers only: file filers write and read them as null.
class AcDbMemoryDwgFiler : public AcDbDwgFiler {
public:
    explicit AcDbMemoryDwgFiler(AcDbDatabase* db = nullptr, AcDb::FilerType type = AcDb::kCopyFiler);
    ~AcDbMemoryDwgFiler() override;

    Acad::ErrorStatus filerStatus() const override { return mStatus; }
    AcDb::FilerType filerType() const override { return mType; }
    void setFilerType(AcDb::FilerType type) { mType = type; }
    void setFilerStatus(Acad::ErrorStatus es) override { mStatus = es; }
    void resetFilerStatus() override { mStatus = Acad::eOk; }
    AcDbDatabase* database() const override { return mDb; }
    void setDatabase(AcDbDatabase* db) { mDb = db; }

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
    Acad::ErrorStatus readString(wchar_t** pVal) override;
    Acad::ErrorStatus writeString(const wchar_t* pVal) override;
    Acad::ErrorStatus readString(AcString& val) override;
    Acad::ErrorStatus writeString(const AcString& pVal) override;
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
    Acad::ErrorStatus readBytes(void* pDest, std::size_t count) override;
    Acad::ErrorStatus writeBytes(const void* pSrc, std::size_t count) override;
    Acad::ErrorStatus readAddress(void** pVal) override;
    Acad::ErrorStatus writeAddress(const void* pVal) override;
    // nMethod: 0 from the start, 1 from the current position, 2 from the end.
    Acad::ErrorStatus seek(Adesk::Int64 nOffset, int nMethod) override;
    Adesk::Int64 tell() const override;

    // Cloning: ids read are passed through the translator (kind says how
    // the id was filed: hard/soft pointer or ownership). Copy, undo and
    // clone filers file ids as in-process references; file filers as
    // handles.
    typedef AcDbObjectId (*IdTranslator)(void* context, AcDbObjectId id, AcDb::DwgDataType kind);
    void setIdTranslator(IdTranslator fn, void* context) {
        mXlate = fn;
        mXlateContext = context;
    }

    // The bytes written so far; setBuffer replaces them and rewinds.
    const unsigned char* buffer() const;
    std::size_t size() const;
    void setBuffer(const void* data, std::size_t size);
    void reset(); // empties the buffer and the status

private:
    Acad::ErrorStatus readId(AcDbObjectId* id, AcDb::DwgDataType kind);
    Acad::ErrorStatus writeId(const AcDbObjectId& id);
    Acad::ErrorStatus get(void* dst, std::size_t n);
    Acad::ErrorStatus put(const void* src, std::size_t n);
    struct Impl;
    Impl* mImpl;
    AcDbDatabase* mDb;
    AcDb::FilerType mType;
    Acad::ErrorStatus mStatus = Acad::eOk;
    IdTranslator mXlate = nullptr;
    void* mXlateContext = nullptr;
};

class AcDbDxfFiler {
public:
    virtual ~AcDbDxfFiler();

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
    virtual void resetFilerStatus() = 0;
    virtual AcDbDatabase* database() const = 0;
    virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver,
                                         AcDb::MaintenanceReleaseVersion& maintVer) const;
    virtual int precision() const { return 16; }
    virtual void setPrecision(int prec) {}
    // True when a class writes its groups at their default values too (an
    // entity's list for LISP); files leave them out.
    virtual bool includesDefaultValues() const { return false; }

    // Reading: the next item (a copy the caller reads; strings stay the
    // filer's until the next read), or eEndOfObject at the end of the
    // object's data.
    virtual Acad::ErrorStatus readResBuf(resbuf* pRb) = 0;
    Acad::ErrorStatus readItem(resbuf* pItem) { return readResBuf(pItem); }
    // The next read answers the item just read again.
    virtual void pushBackItem() = 0;
    // True when the next item is the subclass marker (group 100) with this
    // name; the marker is then consumed.
    virtual bool atSubclassData(const wchar_t* subClassName) = 0;
    virtual bool atEOF() = 0;
    virtual bool atEndOfObject() = 0;
    virtual bool atExtendedData() = 0;
    virtual bool atEmbeddedObjectStart() { return false; }

    // Writing: one item; the typed forms fill a resbuf of the group code.
    virtual Acad::ErrorStatus writeResBuf(const resbuf& rb) = 0;
    Acad::ErrorStatus writeItem(const resbuf& rb) { return writeResBuf(rb); }
    Acad::ErrorStatus writeItem(int code, const wchar_t* s);
    Acad::ErrorStatus writeItem(int code, double v);
    Acad::ErrorStatus writeItem(int code, const AcGePoint3d& p);
    Acad::ErrorStatus writeItem(int code, const AcGePoint2d& p);
    Acad::ErrorStatus writeItem(int code, const AcGeVector3d& v);
    Acad::ErrorStatus writeItem(int code, const AcDbObjectId& id);
    Acad::ErrorStatus writeItem(int code, const AcDbHandle& h);
    Acad::ErrorStatus writeItem(int code, const ads_binary& b);
    Acad::ErrorStatus writeInt8(int code, Adesk::Int8 v) { return writeInt16(code, v); }
    Acad::ErrorStatus writeInt16(int code, Adesk::Int16 v);
    Acad::ErrorStatus writeUInt16(int code, Adesk::UInt16 v) {
        return writeInt16(code, static_cast<Adesk::Int16>(v));
    }
    Acad::ErrorStatus writeInt32(int code, Adesk::Int32 v);
    Acad::ErrorStatus writeUInt32(int code, Adesk::UInt32 v) {
        return writeInt32(code, static_cast<Adesk::Int32>(v));
    }
    Acad::ErrorStatus writeInt64(int code, Adesk::Int64 v);
    Acad::ErrorStatus writeBool(int code, bool v) { return writeInt16(code, v ? 1 : 0); }
    Acad::ErrorStatus writeBoolean(int code, Adesk::Boolean v) { return writeInt16(code, v ? 1 : 0); }
    Acad::ErrorStatus writeDouble(int code, double v, int prec = -1) { return writeItem(code, v); }
    Acad::ErrorStatus writeString(int code, const wchar_t* s) { return writeItem(code, s); }
    Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& p, int prec = -1) {
        return writeItem(code, p);
    }
    Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& p, int prec = -1) {
        return writeItem(code, p);
    }
    Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v, int prec = -1) {
        return writeItem(code, v);
    }
    Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id) { return writeItem(code, id); }
    Acad::ErrorStatus writeAngle(int code, double angle, int prec = -1) { return writeItem(code, angle); }
    Acad::ErrorStatus writeBChunk(int code, const ads_binary& b) { return writeItem(code, b); }
    Acad::ErrorStatus writeEmbeddedObjectStart() { return writeItem(101, L"Embedded Object"); }

protected:
    AcDbDxfFiler() = default;
    // A point of the plane: DXF gives it only its x and y groups. Filers
    // that cannot tell it from a point in space write it as one.
    virtual Acad::ErrorStatus writePlanarResBuf(const resbuf& rb) { return writeResBuf(rb); }
};

// A DXF filer over an in-memory list of items. Written items are kept as a
// resbuf chain in which ids appear as entity names (rlname; see
// acdbGetAdsName) for the id group codes (330-369, 390-399, 480-481, -1,
// -2) and handles as text (5, 105, 320-329, 1005). Reading walks the same
// chain; eEndOfObject when it is used up.
class AcDbResBufDxfFiler : public AcDbDxfFiler {
public:
    explicit AcDbResBufDxfFiler(AcDbDatabase* db, AcDb::FilerType type = AcDb::kFileFiler);
    ~AcDbResBufDxfFiler() override;

    Acad::ErrorStatus filerStatus() const override { return mStatus; }
    AcDb::FilerType filerType() const override { return mType; }
    void setFilerStatus(Acad::ErrorStatus es) override { mStatus = es; }
    void resetFilerStatus() override { mStatus = Acad::eOk; }
    AcDbDatabase* database() const override { return mDb; }
    bool includesDefaultValues() const override { return mDefaults; }
    void setIncludesDefaultValues(bool defaults) { mDefaults = defaults; }

    Acad::ErrorStatus readResBuf(resbuf* pRb) override;
    void pushBackItem() override;
    bool atSubclassData(const wchar_t* subClassName) override;
    bool atEOF() override;
    bool atEndOfObject() override { return atEOF(); }
    bool atExtendedData() override;
    Acad::ErrorStatus writeResBuf(const resbuf& rb) override;

    // The items written (the filer keeps ownership) / a chain to read
    // (copied).
    const resbuf* items() const { return mHead; }
    // True for an item of items() written as a point of the plane (DXF
    // text gives it no z group).
    bool isPlanar(const resbuf* item) const;
    void setItems(const resbuf* chain);
    // Hands the written chain to the caller.
    resbuf* detachItems();
    void rewind();

protected:
    Acad::ErrorStatus writePlanarResBuf(const resbuf& rb) override;

private:
    struct Planar;
    std::unique_ptr<Planar> mPlanar; // the items written as points of the plane
    AcDbDatabase* mDb;
    AcDb::FilerType mType;
    Acad::ErrorStatus mStatus = Acad::eOk;
    bool mDefaults = false;
    resbuf* mHead = nullptr;
    resbuf* mTail = nullptr;
    resbuf* mCursor = nullptr; // next to read
    resbuf* mLast = nullptr;   // last read
};

#pragma GCC visibility pop
