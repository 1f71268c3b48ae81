#include "dbframe/filers.h"

#include "db/acstring.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const unsigned char digest[16]) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

std::string DigestOf(void (*write)(Tarvel::CHashFiler&)) {
    Tarvel::CHashFiler filer;
    write(filer);
    unsigned char digest[16];
    filer.getDigest(digest);
    return Hex(digest);
}

TEST(HashFilerTest, DigestsFollowTheStandardAndTheFedBytes) {
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler&) {}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler& f) { f.writeBytes("abc", 3); }),
              "900150983cd24fb0d6963f7d28e17f72");
    // Text goes in as UTF-16 code units.
    const std::string abcUnits = DigestOf([](Tarvel::CHashFiler& f) { f.writeBytes("a\0b\0c\0", 6); });
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler& f) { f.writeString(L"abc"); }), abcUnits);
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler& f) { f.writeString(AcString(L"abc")); }), abcUnits);
    // A handle: high word, then low word.
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler& f) { f.writeAcDbHandle(AcDbHandle(0x2Au)); }),
              DigestOf([](Tarvel::CHashFiler& f) { f.writeBytes("\0\0\0\0\x2a\0\0\0", 8); }));
    EXPECT_NE(DigestOf([](Tarvel::CHashFiler& f) { f.writeInt16(1); }),
              DigestOf([](Tarvel::CHashFiler& f) { f.writeInt32(1); }));
    // Longer than one block: the million "a" vector's little brother.
    EXPECT_EQ(DigestOf([](Tarvel::CHashFiler& f) {
                  f.writeBytes(
                      "12345678901234567890123456789012345678901234567890123456789012345678901234567890", 80);
              }),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(HashFilerTest, ReadsLeaveTheCallersValues) {
    Tarvel::CHashFiler f;
    double d = 4.5;
    Adesk::Int16 i = 9;
    EXPECT_EQ(f.readDouble(&d), Acad::eOk);
    EXPECT_EQ(f.readInt16(&i), Acad::eOk);
    EXPECT_EQ(d, 4.5);
    EXPECT_EQ(i, 9);
}

class ObjectHashTest : public suitetest::DrawingTest {
protected:
    AcDbObjectId AddLine(double x) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(x, 3000000, 0), AcGePoint3d(500010, 3000010, 0));
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
};

TEST_F(ObjectHashTest, EqualFiledDataGivesEqualDigestsAndOneChangedValueDiffers) {
    const AcDbObjectId a = AddLine(500000);
    const AcDbObjectId b = AddLine(500000);
    unsigned char da[16], db[16], dc[16];
    ASSERT_EQ(Tarvel::getObjectHash(a, da), Acad::eOk);
    ASSERT_EQ(Tarvel::getObjectHash(b, db), Acad::eOk);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, b, AcDb::kForWrite), Acad::eOk);
    line->setStartPoint(AcGePoint3d(500000.001, 3000000, 0));
    ASSERT_EQ(Tarvel::getObjectHash(line, dc), Acad::eOk);
    line->close();
    EXPECT_EQ(Hex(da), Hex(db));
    EXPECT_NE(Hex(db), Hex(dc));
    AcDbObjectId none;
    EXPECT_NE(Tarvel::getObjectHash(none, da), Acad::eOk);
}

TEST(PointListTest, ListsRoundTripAtAnyLengthAndReadersStopAtTheFirstFailure) {
    for (int n : {0, 3, 65534, 65535, 70000}) {
        AcArray<AcGePoint3d> points;
        for (int i = 0; i < n; ++i)
            points.append(AcGePoint3d(500000 + i * 0.5, 3000000 - i, i % 7));
        AcDbMemoryDwgFiler filer;
        Tarvel::writePoint3dArray(&filer, points);
        filer.seek(0, 0);
        AcArray<AcGePoint3d> back;
        back.append(AcGePoint3d(1, 2, 3)); // earlier items stay
        EXPECT_EQ(Tarvel::readPoint3dArray(&filer, back), Acad::eOk) << n;
        ASSERT_EQ(back.length(), n + 1) << n;
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(back[i + 1], points[i]) << n << " " << i;
    }
    AcArray<AcGePoint2d> flat;
    flat.append(AcGePoint2d(500000, 3000000));
    flat.append(AcGePoint2d(500001, 3000001));
    AcDbMemoryDwgFiler filer;
    Tarvel::writePoint2dArray(&filer, flat);
    filer.seek(0, 0);
    // Cut after the first point: the reader keeps that point and reports the failure.
    AcDbMemoryDwgFiler cut;
    Adesk::UInt16 count = 0;
    filer.readUInt16(&count);
    AcGePoint2d first;
    filer.readPoint2d(&first);
    cut.writeUInt16(count);
    cut.writePoint2d(first);
    cut.seek(0, 0);
    AcArray<AcGePoint2d> back;
    EXPECT_NE(Tarvel::readPoint2dArray(&cut, back), Acad::eOk);
    ASSERT_EQ(back.length(), 1);
    EXPECT_EQ(back[0], first);
}

TEST(PointListTest, FilerStringsArriveInACString) {
    AcDbMemoryDwgFiler filer;
    filer.writeString(L"道路");
    filer.seek(0, 0);
    CString text;
    EXPECT_EQ(Tarvel::readFilerString(&filer, text), Acad::eOk);
    EXPECT_EQ(text, CString(L"道路"));
    EXPECT_NE(Tarvel::readFilerString(&filer, text), Acad::eOk);
}

} // namespace
