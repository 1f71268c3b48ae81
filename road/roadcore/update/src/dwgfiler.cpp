// The in-memory binary filer.
#include "roadcore/update/dwgfiler.h"

#include "base/codepage.h"
#include "db/acstring.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"

#include <cstring>
#include <limits>
#include <string>

namespace {

// The stream grows by this much whenever it is full, so that whole files are
// filed without a reallocation per value.
constexpr int kGrowBytes = 102400;

} // namespace

// The stream starts with no storage; the first write allocates it.
CRDDwgFiler::CRDDwgFiler() : m_data(0, kGrowBytes) {}

// The base is default-constructed, so only the fields of this class are copied. The copy continues
// at the same position and with the same status, and a copy of a filer in an error state is in
// that state too.
CRDDwgFiler::CRDDwgFiler(const CRDDwgFiler& other)
    : AcDbDwgFiler(), m_status(other.m_status), m_data(other.m_data), m_pos(other.m_pos),
      m_version(other.m_version), m_release(other.m_release) {}

CRDDwgFiler& CRDDwgFiler::operator=(const CRDDwgFiler& other) {
    if (this == &other) return *this;
    m_status = other.m_status;
    m_data = other.m_data;
    m_pos = other.m_pos;
    m_version = other.m_version;
    m_release = other.m_release;
    return *this;
}

CRDDwgFiler::~CRDDwgFiler() = default;

// Replaces the whole stream and rewinds it. Clearing the status matters because a filer that
// failed earlier would otherwise refuse to read the new data.
void CRDDwgFiler::SetData(const Bytes& data) {
    m_data = data;
    // Set again after the assignment, so that later writes grow by this step whatever the assigned
    // array brought with it.
    m_data.setGrowLength(kGrowBytes);
    m_pos = 0;
    m_status = Acad::eOk;
}

Acad::ErrorStatus CRDDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& ver,
                                          AcDb::MaintenanceReleaseVersion& maintVer) const {
    ver = m_version;
    maintVer = m_release;
    return Acad::eOk;
}

// The version pair is only remembered for dwgVersion; the layout of the values filed below does
// not depend on it.
Acad::ErrorStatus CRDDwgFiler::setDwgVersion(AcDb::AcDbDwgVersion ver,
                                             AcDb::MaintenanceReleaseVersion maintVer) {
    m_version = ver;
    m_release = maintVer;
    return Acad::eOk;
}

// The comparison comes before the conversion, since a negative difference would turn into a huge
// unsigned count.
std::size_t CRDDwgFiler::Left() const {
    const int length = m_data.length();
    return m_pos < length ? static_cast<std::size_t>(length - m_pos) : 0;
}

// Every read of stream bytes into a fixed-size value ends here. A short stream copies nothing and
// leaves the position alone, but the status stays set: with 10 bytes and position 8, a 4-byte read
// fails, and a 1-byte read after it fails as well although 2 bytes are left. A successful seek, a
// successful write or SetData makes the filer readable again.
Acad::ErrorStatus CRDDwgFiler::Get(void* dst, std::size_t n) {
    if (Left() < n) m_status = Acad::eEndOfFile;
    if (m_status != Acad::eOk) return m_status;
    if (n > 0) std::memcpy(dst, m_data.asArrayPtr() + m_pos, n);
    m_pos += static_cast<int>(n);
    return Acad::eOk;
}

// Writes at the position, not at the end: bytes already there are overwritten and the stream only
// grows when the block passes its end. Having read to the end does not prevent writing, but any
// other error does. With 10 bytes and position 8, a 4-byte write replaces the last two bytes and
// makes the length 12.
Acad::ErrorStatus CRDDwgFiler::Put(const void* src, std::size_t n) {
    if (m_status != Acad::eOk && m_status != Acad::eEndOfFile) return m_status;
    // The stream's positions are 32-bit: a block that would run past them is
    // refused rather than wrapped.
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max() - m_pos)) {
        m_status = Acad::eOutOfMemory;
        return m_status;
    }
    const int end = m_pos + static_cast<int>(n);
    if (end > m_data.length()) m_data.setLogicalLength(end);
    if (n > 0) std::memcpy(m_data.asArrayPtr() + m_pos, src, n);
    m_pos = end;
    m_status = Acad::eOk;
    return Acad::eOk;
}

// Leaves status, position and stream untouched, so the caller learns of the unsupported value from
// the return code alone and later calls still work. No placeholder is filed.
Acad::ErrorStatus CRDDwgFiler::NotFiled(const wchar_t* message) {
    acutPrintf(L"%s", message);
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CRDDwgFiler::readHardOwnershipId(AcDbHardOwnershipId*) {
    return NotFiled(L"\nCMyDwgFiler::readHardOwnershipId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::writeHardOwnershipId(const AcDbHardOwnershipId&) {
    return NotFiled(L"\nCMyDwgFiler::writeHardOwnershipId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::readSoftOwnershipId(AcDbSoftOwnershipId*) {
    return NotFiled(L"\nCMyDwgFiler::readSoftOwnershipId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId&) {
    return NotFiled(L"\nCMyDwgFiler::writeSoftOwnershipId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::readHardPointerId(AcDbHardPointerId*) {
    return NotFiled(L"\nCMyDwgFiler::readHardPointerId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::writeHardPointerId(const AcDbHardPointerId&) {
    return NotFiled(L"\nCMyDwgFiler::writeHardPointerId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::readSoftPointerId(AcDbSoftPointerId*) {
    return NotFiled(L"\nCMyDwgFiler::readSoftPointerId未实现.");
}
Acad::ErrorStatus CRDDwgFiler::writeSoftPointerId(const AcDbSoftPointerId&) {
    return NotFiled(L"\nCMyDwgFiler::writeSoftPointerId未实现.");
}
// Handles are refused like the ids above, but without a message on the command line.
Acad::ErrorStatus CRDDwgFiler::readAcDbHandle(AcDbHandle*) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CRDDwgFiler::writeAcDbHandle(const AcDbHandle&) {
    return Acad::eNotImplementedYet;
}

// The numeric values from here to readDouble and writeDouble are filed as their raw memory bytes,
// without type tag or alignment. A reader must therefore ask for the same types in the same order
// as the writer; a mismatch goes unnoticed until the stream runs out. A failed read leaves the
// target unchanged.
Acad::ErrorStatus CRDDwgFiler::readInt8(Adesk::Int8* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeInt8(Adesk::Int8 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readUInt8(Adesk::UInt8* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeUInt8(Adesk::UInt8 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readInt16(Adesk::Int16* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeInt16(Adesk::Int16 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readUInt16(Adesk::UInt16* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeUInt16(Adesk::UInt16 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readInt32(Adesk::Int32* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeInt32(Adesk::Int32 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readUInt32(Adesk::UInt32* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeUInt32(Adesk::UInt32 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readInt64(Adesk::Int64* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeInt64(Adesk::Int64 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readUInt64(Adesk::UInt64* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeUInt64(Adesk::UInt64 val) {
    return Put(&val, sizeof val);
}
Acad::ErrorStatus CRDDwgFiler::readDouble(double* pVal) {
    return Get(pVal, sizeof *pVal);
}
Acad::ErrorStatus CRDDwgFiler::writeDouble(double val) {
    return Put(&val, sizeof val);
}

// Adesk::Boolean takes four bytes in the stream whatever its size in memory, unlike bool below,
// which takes one. The two are not interchangeable when reading.
Acad::ErrorStatus CRDDwgFiler::readBoolean(Adesk::Boolean* pVal) {
    Adesk::Int32 v = 0;
    const Acad::ErrorStatus es = Get(&v, sizeof v);
    if (es == Acad::eOk) *pVal = static_cast<Adesk::Boolean>(v);
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeBoolean(Adesk::Boolean val) {
    const Adesk::Int32 v = static_cast<Adesk::Int32>(val);
    return Put(&v, sizeof v);
}

// Any nonzero byte reads as true, while writeBool files only 0 or 1. The byte goes through an
// integer because copying an arbitrary value straight into a bool would be undefined.
Acad::ErrorStatus CRDDwgFiler::readBool(bool* pVal) {
    Adesk::UInt8 v = 0;
    const Acad::ErrorStatus es = Get(&v, 1);
    if (es == Acad::eOk) *pVal = v != 0;
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeBool(bool val) {
    const Adesk::UInt8 v = val ? 1 : 0;
    return Put(&v, 1);
}

Acad::ErrorStatus CRDDwgFiler::readAddress(void** pVal) {
    Adesk::UInt32 v = 0;
    const Acad::ErrorStatus es = Get(&v, sizeof v);
    if (es == Acad::eOk) *pVal = reinterpret_cast<void*>(static_cast<std::uintptr_t>(v));
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeAddress(const void* pVal) {
    const Adesk::UInt32 v = static_cast<Adesk::UInt32>(reinterpret_cast<std::uintptr_t>(pVal));
    return Put(&v, sizeof v);
}

// Reading stops at the first failing coordinate, so after an error the point may hold a new x
// beside its old y. The same goes for the other geometry readers.
Acad::ErrorStatus CRDDwgFiler::readPoint2d(AcGePoint2d* pVal) {
    Acad::ErrorStatus es = readDouble(&pVal->x);
    if (es == Acad::eOk) es = readDouble(&pVal->y);
    return es;
}
// The first result need not be checked: a refused write leaves an error status that makes the
// following one return the same error. The last result thus speaks for the whole value, here and
// in the geometry writers below.
Acad::ErrorStatus CRDDwgFiler::writePoint2d(const AcGePoint2d& val) {
    writeDouble(val.x);
    return writeDouble(val.y);
}
Acad::ErrorStatus CRDDwgFiler::readPoint3d(AcGePoint3d* pVal) {
    Acad::ErrorStatus es = readDouble(&pVal->x);
    if (es == Acad::eOk) es = readDouble(&pVal->y);
    if (es == Acad::eOk) es = readDouble(&pVal->z);
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writePoint3d(const AcGePoint3d& val) {
    writeDouble(val.x);
    writeDouble(val.y);
    return writeDouble(val.z);
}
Acad::ErrorStatus CRDDwgFiler::readVector2d(AcGeVector2d* pVal) {
    Acad::ErrorStatus es = readDouble(&pVal->x);
    if (es == Acad::eOk) es = readDouble(&pVal->y);
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeVector2d(const AcGeVector2d& val) {
    writeDouble(val.x);
    return writeDouble(val.y);
}
Acad::ErrorStatus CRDDwgFiler::readVector3d(AcGeVector3d* pVal) {
    Acad::ErrorStatus es = readDouble(&pVal->x);
    if (es == Acad::eOk) es = readDouble(&pVal->y);
    if (es == Acad::eOk) es = readDouble(&pVal->z);
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeVector3d(const AcGeVector3d& val) {
    writeDouble(val.x);
    writeDouble(val.y);
    return writeDouble(val.z);
}
Acad::ErrorStatus CRDDwgFiler::readScale3d(AcGeScale3d* pVal) {
    Acad::ErrorStatus es = readDouble(&pVal->sx);
    if (es == Acad::eOk) es = readDouble(&pVal->sy);
    if (es == Acad::eOk) es = readDouble(&pVal->sz);
    return es;
}
Acad::ErrorStatus CRDDwgFiler::writeScale3d(const AcGeScale3d& val) {
    writeDouble(val.sx);
    writeDouble(val.sy);
    return writeDouble(val.sz);
}

// Files no count; the caller has to know it when reading, usually from a value written before the
// block.
Acad::ErrorStatus CRDDwgFiler::readBytes(void* pDest, std::size_t count) {
    return Get(pDest, count);
}
Acad::ErrorStatus CRDDwgFiler::writeBytes(const void* pSrc, std::size_t count) {
    return Put(pSrc, count);
}

// Files the byte count (not the character count), a form byte of 1, then UTF-16LE text without
// terminator. "AB" takes 4 + 1 + 4 = 9 bytes. A null pointer is filed as an empty text.
Acad::ErrorStatus CRDDwgFiler::writeString(const wchar_t* pVal) {
    const std::string utf16 = platform::WideToUtf16LE(pVal != nullptr ? pVal : L"");
    Acad::ErrorStatus es = writeUInt32(static_cast<Adesk::UInt32>(utf16.size()));
    // An empty text ends after its zero count, with no form byte; readString relies on this and
    // reads the form only when the count is above zero.
    if (es != Acad::eOk || utf16.empty()) return es;
    es = writeBool(true);
    if (es != Acad::eOk) return es;
    return Put(utf16.data(), utf16.size());
}

Acad::ErrorStatus CRDDwgFiler::writeString(const AcString& val) {
    return writeString(val.kwszPtr());
}

// On success the caller owns the returned buffer, which is allocated even for an empty text; on
// failure the pointer stays null.
Acad::ErrorStatus CRDDwgFiler::readString(wchar_t** pVal) {
    *pVal = nullptr;
    Adesk::UInt32 count = 0;
    Acad::ErrorStatus es = readUInt32(&count);
    if (es != Acad::eOk) return es;
    std::wstring text;
    if (count > 0) {
        Adesk::UInt8 form = 0;
        es = readUInt8(&form);
        if (es != Acad::eOk) return es;
        // The count comes from the stream and may exceed what is left. It is checked before the
        // conversion, which reads the bytes in place and bypasses the check in Get.
        if (Left() < count) {
            m_status = Acad::eEndOfFile;
            return m_status;
        }
        const char* bytes = reinterpret_cast<const char*>(m_data.asArrayPtr() + m_pos);
        // A zero form byte marks text in the ANSI code page. writeString here never files that
        // form, but it is accepted on reading.
        text = form != 0 ? platform::Utf16LEToWide(bytes, count)
                         : platform::AnsiToWide(std::string_view(bytes, count));
        // The bytes were not taken through Get, so the position has to be moved by hand.
        m_pos += static_cast<int>(count);
    }
    wchar_t* out = new wchar_t[text.size() + 1];
    // The extra character is the terminator, which the stream does not hold.
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    *pVal = out;
    return Acad::eOk;
}

// The target is emptied first, so a failed read leaves it empty rather than with its old text.
Acad::ErrorStatus CRDDwgFiler::readString(AcString& val) {
    val.Empty();
    wchar_t* text = nullptr;
    const Acad::ErrorStatus es = readString(&text);
    if (es != Acad::eOk) return es;
    val += text;
    acutDelString(text);
    return Acad::eOk;
}

// The buffer is allocated here and passes to the caller. A zero or negative length is returned as
// it was filed, with a null buffer and no error.
Acad::ErrorStatus CRDDwgFiler::readBChunk(ads_binary* pVal) {
    pVal->clen = 0;
    pVal->buf = nullptr;
    Adesk::Int16 length = 0;
    Acad::ErrorStatus es = readInt16(&length);
    if (es != Acad::eOk) return es;
    pVal->clen = length;
    if (length <= 0) return Acad::eOk;
    // Checked before allocating, so a length running past the end yields an empty chunk and no
    // buffer; the Get below then cannot fail.
    if (Left() < static_cast<std::size_t>(length)) {
        pVal->clen = 0;
        m_status = Acad::eEndOfFile;
        return m_status;
    }
    pVal->buf = new char[static_cast<std::size_t>(length)];
    return Get(pVal->buf, static_cast<std::size_t>(length));
}

// The length is a 16-bit value, so a chunk holds at most 32767 bytes. With a length of zero or
// less only the length is filed, matching what readBChunk expects.
Acad::ErrorStatus CRDDwgFiler::writeBChunk(const ads_binary& val) {
    Acad::ErrorStatus es = writeInt16(val.clen);
    if (es != Acad::eOk || val.clen <= 0) return es;
    return Put(val.buf, static_cast<std::size_t>(val.clen));
}

// Method 0 counts from the start, 1 from the position and 2 from the end. Earlier errors are not
// consulted, so a valid seek also revives a failed filer. A refused one keeps the position but
// sets a status that blocks reads and writes.
Acad::ErrorStatus CRDDwgFiler::seek(Adesk::Int64 nOffset, int nMethod) {
    Adesk::Int64 base = 0;
    switch (nMethod) {
    case 0:
        base = 0;
        break;
    case 1:
        base = m_pos;
        break;
    case 2:
        base = m_data.length();
        break;
    default:
        m_status = Acad::eInvalidInput;
        return m_status;
    }
    const Adesk::Int64 target = base + nOffset;
    // The end itself is a valid target, for appending; beyond it is not, so no gap can arise. With
    // length 100 and position 40, offset -10 by method 1 gives 30, offset 0 by method 2 gives 100,
    // and offset 1 by method 2 is refused.
    if (target < 0 || target > m_data.length()) {
        m_status = Acad::eInvalidInput;
        return m_status;
    }
    m_pos = static_cast<int>(target);
    m_status = Acad::eOk;
    return Acad::eOk;
}
