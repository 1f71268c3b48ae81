/*
 * Sends values through two kinds of filer, one kept in the extended data of an entity and one in
 * an extended record below it, and checks what comes back. The usual path is to write into one
 * filer, attach its content to a line in the test drawing, load it into a second filer and read
 * from there. Values carry no names, so reads must follow the order of the writes. The remaining
 * tests look at the stored items themselves, at ids kept in a separate list, and at the error
 * codes for missing data, short items and filers of the wrong kind.
 */
#include "dbframe/filers.h"

#include "db/acstring.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Tarvel::CXdataFiler;
using Tarvel::CXrecordFiler;

class FilersTest : public suitetest::DrawingTest {
protected:
    // Once appended, the line belongs to the database. Line and space are both closed again, so a
    // test can open the returned id in the mode it needs. The checks are EXPECT because ASSERT
    // returns without a value and cannot be used in a function that returns an id.
    AcDbObjectId AddLine(double x = 500000) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(x, 3000000, 0), AcGePoint3d(x + 10, 3000010, 0));
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
};

// Every value kind of the filer interface, written and read back in order.
struct Values {
    // These start as null ids, and a test sets the ones it wants to be real, so that null and live
    // ids go through the same round trip.
    AcDbObjectId hardOwner, softOwner, hardPointer, softPointer;
    Adesk::Int8 int8 = -7;
    // Characters outside ASCII show up a loss if the text is narrowed on the way.
    CString text = L"桩号 K1+200";
    AcString acText = L"abc";
    // The length 3 is given explicitly because the second byte is zero; without it the string
    // would end after one byte.
    std::string chunk = std::string("\x01\x00\xfe", 3);
    AcDbHandle handle{0x2Au};
    Adesk::Int32 int32 = -100000;
    Adesk::Int16 int16 = -5;
    // Above 2147483647, the largest signed 32-bit value, so it only survives if all 32 bits come
    // back unchanged.
    Adesk::UInt32 uint32 = 4000000000u;
    // Has the same 16 bits as -5, since 65536 - 5 = 65531.
    Adesk::UInt16 uint16 = 65531;
    Adesk::UInt8 uint8 = 250;
    // Deliberately neither 0 nor 1: it is stored as 1, and that is what the reader expects.
    Adesk::Boolean boolean = 7;
    bool flag = true;
    double real = 123.456;
    AcGePoint2d p2{500000.5, 3000000.5};
    AcGePoint3d p3{500001.5, 3000001.5, 12.5};
    AcGeVector2d v2{0.6, 0.8};
    AcGeVector3d v3{0, 0, -1};
    AcGeScale3d scale{1, 2, 3};
    std::string bytes = "bytes!";
    // Minus two to the power 40 does not fit in 32 bits, so a filer that kept only the lower half
    // would return 0.
    Adesk::Int64 int64 = -(Adesk::Int64(1) << 40);

    // The order here is a contract with ExpectReadBack. A value added or moved in one must be
    // added or moved in the other, or the later reads meet items of another kind.
    void Write(AcDbDwgFiler* f) const {
        f->writeHardOwnershipId(hardOwner);
        f->writeSoftOwnershipId(softOwner);
        f->writeHardPointerId(hardPointer);
        f->writeSoftPointerId(softPointer);
        f->writeInt8(int8);
        f->writeString(text.GetString());
        f->writeString(acText);
        // The chunk structure takes a short length and a pointer to non-const data, hence the two
        // casts.
        ads_binary b{static_cast<short>(chunk.size()), const_cast<char*>(chunk.data())};
        f->writeBChunk(b);
        f->writeAcDbHandle(handle);
        f->writeInt32(int32);
        f->writeInt16(int16);
        f->writeUInt32(uint32);
        f->writeUInt16(uint16);
        f->writeUInt8(uint8);
        f->writeBoolean(boolean);
        f->writeBool(flag);
        f->writeDouble(real);
        f->writePoint2d(p2);
        f->writePoint3d(p3);
        f->writeVector2d(v2);
        f->writeVector3d(v3);
        f->writeScale3d(scale);
        f->writeBytes(bytes.data(), bytes.size());
        f->writeInt64(int64);
    }
    // Reads in the order of Write and then once more past the end. Both forms of readString are
    // used, the one that allocates a buffer and the one that fills a string object.
    void ExpectReadBack(AcDbDwgFiler* f) const {
        AcDbHardOwnershipId ho;
        AcDbSoftOwnershipId so;
        AcDbHardPointerId hp;
        AcDbSoftPointerId sp;
        EXPECT_EQ(f->readHardOwnershipId(&ho), Acad::eOk);
        EXPECT_EQ(f->readSoftOwnershipId(&so), Acad::eOk);
        EXPECT_EQ(f->readHardPointerId(&hp), Acad::eOk);
        EXPECT_EQ(f->readSoftPointerId(&sp), Acad::eOk);
        EXPECT_EQ(ho, hardOwner);
        EXPECT_EQ(so, softOwner);
        EXPECT_EQ(hp, hardPointer);
        EXPECT_EQ(sp, softPointer);
        Adesk::Int8 i8 = 0;
        EXPECT_EQ(f->readInt8(&i8), Acad::eOk);
        EXPECT_EQ(i8, int8);
        wchar_t* s = nullptr;
        EXPECT_EQ(f->readString(&s), Acad::eOk);
        EXPECT_STREQ(s, text.GetString());
        // This form of readString hands over a buffer that the caller has to release.
        acutDelString(s);
        AcString as;
        EXPECT_EQ(f->readString(as), Acad::eOk);
        EXPECT_EQ(as, acText);
        // Starts without a buffer: the filer allocates one of the stored length, and the caller
        // frees it with delete[].
        ads_binary b{0, nullptr};
        EXPECT_EQ(f->readBChunk(&b), Acad::eOk);
        EXPECT_EQ(std::string(b.buf, static_cast<std::size_t>(b.clen)), chunk);
        delete[] b.buf;
        AcDbHandle h;
        EXPECT_EQ(f->readAcDbHandle(&h), Acad::eOk);
        EXPECT_EQ(h, handle);
        Adesk::Int32 i32 = 0;
        EXPECT_EQ(f->readInt32(&i32), Acad::eOk);
        EXPECT_EQ(i32, int32);
        Adesk::Int16 i16 = 0;
        EXPECT_EQ(f->readInt16(&i16), Acad::eOk);
        EXPECT_EQ(i16, int16);
        Adesk::UInt32 u32 = 0;
        EXPECT_EQ(f->readUInt32(&u32), Acad::eOk);
        EXPECT_EQ(u32, uint32);
        Adesk::UInt16 u16 = 0;
        EXPECT_EQ(f->readUInt16(&u16), Acad::eOk);
        EXPECT_EQ(u16, uint16);
        Adesk::UInt8 u8 = 0;
        EXPECT_EQ(f->readUInt8(&u8), Acad::eOk);
        EXPECT_EQ(u8, uint8);
        Adesk::Boolean bo = 0;
        EXPECT_EQ(f->readBoolean(&bo), Acad::eOk);
        EXPECT_EQ(bo, 1);
        bool fl = false;
        EXPECT_EQ(f->readBool(&fl), Acad::eOk);
        EXPECT_EQ(fl, flag);
        double r = 0;
        EXPECT_EQ(f->readDouble(&r), Acad::eOk);
        EXPECT_EQ(r, real);
        AcGePoint2d q2;
        EXPECT_EQ(f->readPoint2d(&q2), Acad::eOk);
        EXPECT_EQ(q2.x, p2.x);
        EXPECT_EQ(q2.y, p2.y);
        AcGePoint3d q3;
        EXPECT_EQ(f->readPoint3d(&q3), Acad::eOk);
        EXPECT_EQ(q3.x, p3.x);
        EXPECT_EQ(q3.z, p3.z);
        AcGeVector2d w2;
        EXPECT_EQ(f->readVector2d(&w2), Acad::eOk);
        EXPECT_EQ(w2.y, v2.y);
        AcGeVector3d w3;
        EXPECT_EQ(f->readVector3d(&w3), Acad::eOk);
        EXPECT_EQ(w3.z, v3.z);
        AcGeScale3d sc;
        EXPECT_EQ(f->readScale3d(&sc), Acad::eOk);
        EXPECT_EQ(sc.sz, scale.sz);
        std::string by(bytes.size(), '\0');
        EXPECT_EQ(f->readBytes(by.data(), by.size()), Acad::eOk);
        EXPECT_EQ(by, bytes);
        Adesk::Int64 i64 = 0;
        EXPECT_EQ(f->readInt64(&i64), Acad::eOk);
        EXPECT_EQ(i64, int64);
        // With nothing left, the read reports the end and leaves the variable at 5. The filer's
        // own status stays eOk, so the end shows only in the return value of the read.
        double past = 5;
        EXPECT_EQ(f->readDouble(&past), Acad::eEndOfObject);
        EXPECT_EQ(past, 5);
        EXPECT_EQ(f->filerStatus(), Acad::eOk);
    }
};

// The line is opened for writing to attach the data, while reading it back needs only an open for
// reading.
TEST_F(FilersTest, ExtendedDataRoundTripsEveryValueKind) {
    const AcDbObjectId line = AddLine();
    Values values;
    values.hardOwner = AddLine(500100);
    values.softPointer = AddLine(500200); // the other ids stay null
    // The create function returns a bare pointer that the caller owns.
    std::unique_ptr<CXdataFiler> out(Tarvel::createXdataFiler(Db()));
    values.Write(out.get());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(Tarvel::writeXdata(obj, L"KV_TEST", out.get()), Acad::eOk);
    obj->close();

    // With true the ids are read from the data along with the other values. With false they come
    // from a list handed over separately, as in the id list test below.
    CXdataFiler in(Db(), true);
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::readXdata(obj, L"KV_TEST", &in), Acad::eOk);
    obj->close();
    values.ExpectReadBack(&in);
}

// Here the line is open only for reading even while the record is written. A new line has no
// extension dictionary, so the write has to provide one first.
TEST_F(FilersTest, ExtendedRecordRoundTripsEveryValueKind) {
    const AcDbObjectId line = AddLine();
    Values values;
    values.hardPointer = AddLine(500100);
    std::unique_ptr<CXrecordFiler> out(Tarvel::createXrecordFiler());
    values.Write(out.get());
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::writeXrecord(obj, L"KvSubEntity", out.get()), Acad::eOk);
    obj->close();

    CXrecordFiler in;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::readXrecord(obj, L"KvSubEntity", &in), Acad::eOk);
    obj->close();
    values.ExpectReadBack(&in);
}

// Looks at the chain of items directly. The signed -5 and the unsigned 65531 become equal items of
// the same type, so the data does not tell which of the two was written; the reader decides by the
// call it makes.
TEST_F(FilersTest, SixteenBitValuesShareTheirItemAndBooleansStoreOne) {
    CXdataFiler f(Db(), true);
    f.writeInt16(-5);
    f.writeUInt16(65531);
    f.writeBoolean(7);
    const resbuf* rb = f.written().head();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 1070);
    EXPECT_EQ(rb->rbnext->restype, 1070);
    EXPECT_EQ(rb->resval.rint, rb->rbnext->resval.rint);
    EXPECT_EQ(rb->rbnext->rbnext->resval.rint, 1);

    // A 2-D point is stored as a 3-D one, with the third coordinate set to 0 and not left
    // undefined.
    CXrecordFiler record;
    record.writePoint2d(AcGePoint2d(500000, 3000000));
    EXPECT_EQ(record.written().head()->restype, 10);
    EXPECT_EQ(record.written().head()->resval.rpoint[2], 0.0);
}

// Reading true is not a test for nonzero, since a stored 2 gives false. That is why it matters
// that writeBoolean turns 7 into 1. The variable b starts as true, so the false must come from the
// read.
TEST_F(FilersTest, StoredTwoReadsFalseAndSixteenBitItemsReadEitherWay) {
    const AcDbObjectId line = AddLine();
    CXdataFiler out(Db(), true);
    out.writeInt16(-5);
    out.writeInt16(-5);
    out.writeInt16(2); // a stored 2 is no "true"
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(out.writeTo(obj, L"KV_TEST"), Acad::eOk);
    CXdataFiler in(Db(), true);
    ASSERT_EQ(in.readFrom(obj, L"KV_TEST"), Acad::eOk);
    obj->close();
    Adesk::UInt16 u = 0;
    Adesk::Int16 i = 0;
    bool b = true;
    EXPECT_EQ(in.readUInt16(&u), Acad::eOk);
    EXPECT_EQ(in.readInt16(&i), Acad::eOk);
    EXPECT_EQ(in.readBool(&b), Acad::eOk);
    EXPECT_EQ(u, 65531);
    EXPECT_EQ(i, -5);
    EXPECT_FALSE(b);
}

// With false the ids stay out of the written items and are collected, each with its kind, for
// getIds. The list begins with a soft pointer, so asking for a hard owner first fails; the
// position stays at entry 0, and the same list can then be read in the right order.
TEST_F(FilersTest, IdListReadOutOfOrderIsRefusedWithTheIndexUnchanged) {
    const AcDbObjectId a = AddLine(500100);
    const AcDbObjectId b = AddLine(500200);
    CXdataFiler out(Db(), false);
    out.writeSoftPointerId(a);
    out.writeHardOwnershipId(b);
    EXPECT_TRUE(out.written().isEmpty());
    CXdataFiler::IdArray ids;
    out.getIds(ids);
    ASSERT_EQ(ids.length(), 2);

    CXdataFiler in(Db(), false);
    in.setIds(ids);
    AcDbHardOwnershipId owner;
    AcDbSoftPointerId pointer;
    EXPECT_EQ(in.readHardOwnershipId(&owner), Acad::eWrongObjectType);
    EXPECT_EQ(in.readSoftPointerId(&pointer), Acad::eOk);
    EXPECT_EQ(pointer, a);
    EXPECT_EQ(in.readHardOwnershipId(&owner), Acad::eOk);
    EXPECT_EQ(owner, b);
    EXPECT_NE(in.readHardOwnershipId(&owner), Acad::eOk); // past the end of the list
}

// The two filers report missing data with different codes, yet both are left empty, so later reads
// simply hit the end.
TEST_F(FilersTest, ReadFromWithoutDataIsKeyNotFoundThenEndOfObject) {
    const AcDbObjectId line = AddLine();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    CXdataFiler xdata(Db(), true);
    EXPECT_EQ(xdata.readFrom(obj, L"KV_NONE"), Acad::eKeyNotFound);
    double d = 0;
    EXPECT_EQ(xdata.readDouble(&d), Acad::eEndOfObject);
    CXrecordFiler record;
    EXPECT_EQ(record.readFrom(obj, L"KvSubEntity"), Acad::eNullObjectId); // no extension dictionary
    // The null pointer does no harm because the end is noticed before anything is stored through
    // it.
    EXPECT_EQ(record.readInt16(nullptr), Acad::eEndOfObject);
    obj->close();
}

// Four bytes are stored and eight requested. The read is refused without touching the buffer and
// without using up the item, so the readBChunk that follows still gets the four bytes.
TEST_F(FilersTest, ChunksAreNeverCopiedPastTheCallersBuffer) {
    CXrecordFiler out;
    const char stored[4] = {1, 2, 3, 4};
    out.writeBytes(stored, 4);
    const AcDbObjectId line = AddLine();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(out.writeTo(obj, L"KV_BYTES"), Acad::eOk);
    CXrecordFiler in;
    ASSERT_EQ(in.readFrom(obj, L"KV_BYTES"), Acad::eOk);
    obj->close();
    char wanted[8] = {};
    EXPECT_EQ(in.readBytes(wanted, 8), Acad::eEndOfObject);
    EXPECT_EQ(wanted[0], 0);
    ads_binary chunk{1, nullptr}; // the filer hands out a buffer of the stored length
    EXPECT_EQ(in.readBChunk(&chunk), Acad::eOk);
    EXPECT_EQ(chunk.clen, 4);
    EXPECT_EQ(std::memcmp(chunk.buf, stored, 4), 0);
    delete[] chunk.buf;
}

// The id is the first item and the handle the second, hence the step to rbnext. In DXF the groups
// 5 and 105 carry an object's own handle, so a handle stored as a plain value uses some other
// group.
TEST_F(FilersTest, InvalidIdInARecordReadsBackAsTheNullIdAndHandlesAvoidGroupFive) {
    const AcDbObjectId line = AddLine();
    CXrecordFiler out;
    out.writeSoftPointerId(AcDbObjectId::kNull);
    out.writeAcDbHandle(AcDbHandle(0x2Au));
    EXPECT_NE(out.written().head()->rbnext->restype, 5);
    EXPECT_NE(out.written().head()->rbnext->restype, 105);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(out.writeTo(obj, L"KvSubEntity"), Acad::eOk);
    CXrecordFiler in;
    ASSERT_EQ(in.readFrom(obj, L"KvSubEntity"), Acad::eOk);
    obj->close();
    AcDbSoftPointerId id = line; // overwritten with the null id
    EXPECT_EQ(in.readSoftPointerId(&id), Acad::eOk);
    EXPECT_TRUE(id.isNull());
    AcDbHandle h;
    EXPECT_EQ(in.readAcDbHandle(&h), Acad::eOk);
    EXPECT_EQ(h, AcDbHandle(0x2Au));
}

// Writing an empty filer replaces the old content and leaves the record in place: loading it
// succeeds, but the first read finds the end and not the old 42.
TEST_F(FilersTest, WritingNothingOverARecordLeavesNoStaleValues) {
    const AcDbObjectId line = AddLine();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
    CXrecordFiler full;
    full.writeInt32(42);
    ASSERT_EQ(full.writeTo(obj, L"KV_REC"), Acad::eOk);
    CXrecordFiler empty;
    ASSERT_EQ(empty.writeTo(obj, L"KV_REC"), Acad::eOk);
    CXrecordFiler in;
    ASSERT_EQ(in.readFrom(obj, L"KV_REC"), Acad::eOk);
    obj->close();
    Adesk::Int32 value = 0;
    EXPECT_EQ(in.readInt32(&value), Acad::eEndOfObject);
}

// Each entry point accepts a general filer and tests its class at run time. A filer of the sibling
// class, the memory filer and a null pointer all get the same error code.
TEST_F(FilersTest, TypeTestedEntryPointsRefuseOtherFilers) {
    CXdataFiler xdata(Db(), true);
    CXrecordFiler record;
    AcDbMemoryDwgFiler memory(Db());
    const AcDbObjectId line = AddLine();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Tarvel::readXrecord(obj, L"X", &xdata), Acad::eNotThatKindOfClass);
    EXPECT_EQ(Tarvel::writeXrecord(obj, L"X", &memory), Acad::eNotThatKindOfClass);
    EXPECT_EQ(Tarvel::readXdata(obj, L"X", &record), Acad::eNotThatKindOfClass);
    EXPECT_EQ(Tarvel::writeXdata(obj, L"X", nullptr), Acad::eNotThatKindOfClass);
    obj->close();
    EXPECT_TRUE(xdata.written().isEmpty());
}

// The two filers share the parent CResbufFiler but are not kinds of each other, so casting one to
// the other gives null. The classes are removed again at the end to match the registration.
TEST_F(FilersTest, FilerClassesRegisterUnderTheirParents) {
    Tarvel::initFilerClasses();
    CXdataFiler xdata(Db(), true);
    EXPECT_EQ(CXdataFiler::cast(&xdata), &xdata);
    EXPECT_EQ(CXrecordFiler::cast(&xdata), nullptr);
    EXPECT_TRUE(xdata.isKindOf(Tarvel::CResbufFiler::desc()));
    Tarvel::removeFilerClasses();
}

} // namespace
