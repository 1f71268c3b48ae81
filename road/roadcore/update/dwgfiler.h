// A binary filer over a growable byte array in memory: what an object files
// into it comes out as one stream of bytes (the restore points are built
// this way), and a stream handed back is read in the same order.
//
// The stream has no header: each value is its little-endian bytes, one after
// the other. Texts are a 4-byte count of UTF-16 bytes, then (when not 0) the
// form byte 1 and the UTF-16LE text; a form byte 0 on reading means 8-bit
// ANSI text. Binary chunks are a 2-byte signed length and the bytes. Ids and
// handles are not filed (eNotImplementedYet).
//
// Reading past the end sets eEndOfFile, which sticks: every later read fails
// the same way until a write, a good seek, SetData or resetFilerStatus.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbfiler.h"
#include "ge/acarray.h"

class CRDDwgFiler : public AcDbDwgFiler {
public:
    typedef AcArray<Adesk::UInt8> Bytes;

    CRDDwgFiler();
    CRDDwgFiler(const CRDDwgFiler& other);
    CRDDwgFiler& operator=(const CRDDwgFiler& other);
    ~CRDDwgFiler() override;

    // Replaces the stream by a copy of the bytes, ready to read from the start.
    void SetData(const Bytes& data);
    // The stream; after writing its logical length is the stream's size.
    Bytes& GetData() { return m_data; }
    const Bytes& GetData() const { return m_data; }

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
    void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver,
                                 AcDb::MaintenanceReleaseVersion& maintVer) const override;
    Acad::ErrorStatus setDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer);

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
    // The caller frees the text with acutDelString; null on failure.
    Acad::ErrorStatus readString(wchar_t** pVal) override;
    Acad::ErrorStatus writeString(const wchar_t* pVal) override;
    Acad::ErrorStatus readString(AcString& val) override;
    Acad::ErrorStatus writeString(const AcString& val) override;
    // The chunk's data is new char[] the caller frees with delete[].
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
    // Four bytes, the whole integer.
    Acad::ErrorStatus readBoolean(Adesk::Boolean* pVal) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean val) override;
    // One byte; any byte but 0 reads as true.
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
    // Four bytes: the low 32 bits of the pointer (a 32-bit process's address);
    // read back zero-extended.
    Acad::ErrorStatus readAddress(void** pVal) override;
    Acad::ErrorStatus writeAddress(const void* pVal) override;

    // nMethod 0 from the start, 1 from the position, 2 from the end; a target
    // outside 0..length or another method gives eInvalidInput and keeps the
    // position.
    Acad::ErrorStatus seek(Adesk::Int64 nOffset, int nMethod) override;
    Adesk::Int64 tell() const override { return m_pos; }

private:
    Acad::ErrorStatus Get(void* dst, std::size_t n);
    Acad::ErrorStatus Put(const void* src, std::size_t n);
    std::size_t Left() const;
    Acad::ErrorStatus NotFiled(const wchar_t* message);

    Acad::ErrorStatus m_status = Acad::eOk;
    Bytes m_data;
    int m_pos = 0;
    AcDb::AcDbDwgVersion m_version = AcDb::kDHL_Unknown;
    AcDb::MaintenanceReleaseVersion m_release = AcDb::kMReleaseUnknown;
};

#pragma GCC visibility pop
