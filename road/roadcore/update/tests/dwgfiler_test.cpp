// The in-memory filer: the stream's bytes, reading past the end and its
// sticky status, seeking, texts of both forms, chunks and the values that
// are not filed.
#include "frame_test.h"

#include "roadcore/update/dwgfiler.h"

#include "base/codepage.h"
#include "db/acstring.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"

#include <string>

namespace {

// Copies the filer's bytes into a string by explicit length, so zero bytes inside the stream
// survive and the tests can compare it with literals.
std::string Stream(const CRDDwgFiler& filer) {
    const CRDDwgFiler::Bytes& data = filer.GetData();
    return std::string(reinterpret_cast<const char*>(data.asArrayPtr()), static_cast<size_t>(data.length()));
}

// Builds a filer over the given bytes, ready to read from the start, because SetData puts the
// position at 0 and the status at eOk.
CRDDwgFiler Reading(const std::string& bytes) {
    CRDDwgFiler::Bytes data;
    for (char c : bytes)
        data.append(static_cast<Adesk::UInt8>(c));
    CRDDwgFiler filer;
    filer.SetData(data);
    return filer;
}

// Reads one text and checks the status. The pointer starts as a bogus non-null value, so "(null)"
// can only come back if readString itself stored null. A text that was read belongs to the caller
// and is released with acutDelString once it has been copied.
std::wstring ReadText(CRDDwgFiler& filer, Acad::ErrorStatus expected = Acad::eOk) {
    wchar_t* text = reinterpret_cast<wchar_t*>(1);
    EXPECT_EQ(filer.readString(&text), expected);
    if (text == nullptr) return L"(null)";
    std::wstring out(text);
    acutDelString(text);
    return out;
}

TEST(DwgFilerTest, AnIntegerAndATextAreTheirBytesOneAfterTheOther) {
    CRDDwgFiler filer;
    ASSERT_EQ(filer.writeInt32(1), Acad::eOk);
    ASSERT_EQ(filer.writeString(L"abc"), Acad::eOk);
    // Traced: 01 00 00 00 is the integer, low byte first. 06 00 00 00 is the text's length in
    // bytes, three characters of two bytes each. 01 is the form byte for wide text, followed by
    // the characters, low byte first. That makes 4 + 4 + 1 + 6 = 15 bytes. The count is passed
    // explicitly because the literal contains zeros.
    EXPECT_EQ(Stream(filer), std::string("\x01\x00\x00\x00\x06\x00\x00\x00\x01\x61\x00\x62\x00\x63\x00", 15));
    EXPECT_EQ(filer.tell(), 15);

    CRDDwgFiler reader = Reading(Stream(filer));
    Adesk::Int32 i = 0;
    ASSERT_EQ(reader.readInt32(&i), Acad::eOk);
    EXPECT_EQ(i, 1);
    // The string starts with other content to show that the read replaces it and does not append.
    AcString s(CString(L"old"));
    ASSERT_EQ(reader.readString(s), Acad::eOk);
    EXPECT_EQ(std::wstring(s.kwszPtr()), L"abc");
}

TEST(DwgFilerTest, EmptyAndWideTextsRoundTrip) {
    CRDDwgFiler filer;
    filer.writeString(L"");
    filer.writeString(static_cast<const wchar_t*>(nullptr));
    filer.writeString(AcString(CString(L"道路 K1+234")));
    const std::string bytes = Stream(filer);
    // An empty text and a null pointer are each filed as a bare length of zero, four bytes with no
    // form byte after them.
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    // The last text has nine characters, so it takes 4 bytes of length, 1 form byte and 18 bytes
    // of characters behind the 8 bytes of the two empty texts.
    EXPECT_EQ(bytes.size(), 8u + 4 + 1 + 2 * 9);

    CRDDwgFiler reader = Reading(bytes);
    // Null and empty are the same in the stream, so the text written from a null pointer comes
    // back as an empty string, not as null.
    EXPECT_EQ(ReadText(reader), L"");
    EXPECT_EQ(ReadText(reader), L"");
    EXPECT_EQ(ReadText(reader), L"道路 K1+234");
    // Only a failed read hands back null, which lets a caller tell the end of the stream from an
    // empty text.
    EXPECT_EQ(ReadText(reader, Acad::eEndOfFile), L"(null)");
}

TEST(DwgFilerTest, AFormByteZeroMeansAnsiText) {
    const std::string gbk = platform::WideToAnsi(L"桩号");
    // The length counts encoded bytes, not characters. It is put together as one low byte and
    // three zeros, which holds as long as the text is shorter than 256 bytes.
    std::string bytes(1, static_cast<char>(gbk.size()));
    // The three zeros complete the length; the single zero after them is the form byte under test.
    bytes += std::string(3, '\0') + '\0' + gbk;
    CRDDwgFiler reader = Reading(bytes);
    EXPECT_EQ(ReadText(reader), L"桩号");
    EXPECT_EQ(reader.tell(), static_cast<Adesk::Int64>(bytes.size()));
}

TEST(DwgFilerTest, ATextLongerThanTheStreamFailsAndReadsNothing) {
    // The length announces 8 bytes, but only 2 follow the form byte. The read must give no partial
    // text, and the end-of-file status must stay in the filer afterwards.
    CRDDwgFiler reader = Reading(std::string("\x08\x00\x00\x00\x01\x61\x00", 7));
    EXPECT_EQ(ReadText(reader, Acad::eEndOfFile), L"(null)");
    EXPECT_EQ(reader.filerStatus(), Acad::eEndOfFile);
}

// Writes one value of each kind, then reads them back in the same order. The stream carries no
// type tags, so a reader that changes the order or a width misreads everything behind that point.
TEST(DwgFilerTest, EveryValueKindRoundTripsAtItsSize) {
    CRDDwgFiler filer;
    const AcGePoint3d p3(500123.25, 3000456.5, 12.75);
    const AcGePoint2d p2(500001.125, 2999999.875);
    const AcGeVector3d v3(0.6, 0.8, -1);
    const AcGeVector2d v2(-0.8, 0.6);
    const AcGeScale3d sc(1, 2, 3);
    int marker = 0;
    filer.writeInt8(-5);
    filer.writeUInt8(250);
    filer.writeInt16(-300);
    filer.writeUInt16(65000);
    filer.writeInt32(-70000);
    // This value does not fit a signed 32-bit integer, and 65000 above does not fit a signed
    // 16-bit one, so a mix-up of signed and unsigned would show in the values read back.
    filer.writeUInt32(4000000000u);
    filer.writeInt64(-5000000000LL);
    filer.writeUInt64(9000000000ULL);
    filer.writeBoolean(Adesk::kTrue);
    filer.writeBool(true);
    filer.writeDouble(500000.5);
    filer.writePoint2d(p2);
    filer.writePoint3d(p3);
    filer.writeVector2d(v2);
    filer.writeVector3d(v3);
    filer.writeScale3d(sc);
    filer.writeAddress(&marker);
    filer.writeBytes("xyz", 3);
    // The terms follow the order of the writes. Adesk::Boolean takes 4 bytes while bool takes 1,
    // points and vectors take 8 bytes per coordinate, and an address takes 4 whatever the pointer
    // size. Raw bytes are stored without a length, so the reader has to know the count.
    EXPECT_EQ(filer.GetData().length(),
              1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 1 + 8 + 16 + 24 + 16 + 24 + 24 + 4 + 3);

    CRDDwgFiler r = Reading(Stream(filer));
    Adesk::Int8 i8;
    Adesk::UInt8 u8;
    Adesk::Int16 i16;
    Adesk::UInt16 u16;
    Adesk::Int32 i32;
    Adesk::UInt32 u32;
    Adesk::Int64 i64;
    Adesk::UInt64 u64;
    Adesk::Boolean b4;
    bool b1;
    double d;
    AcGePoint2d rp2;
    AcGePoint3d rp3;
    AcGeVector2d rv2;
    AcGeVector3d rv3;
    // Starts as a uniform scale of 0, so the 2 expected in sy below has to come from the stream.
    AcGeScale3d rsc(0);
    void* address = nullptr;
    char raw[3];
    ASSERT_EQ(r.readInt8(&i8), Acad::eOk);
    r.readUInt8(&u8);
    r.readInt16(&i16);
    r.readUInt16(&u16);
    r.readInt32(&i32);
    r.readUInt32(&u32);
    r.readInt64(&i64);
    r.readUInt64(&u64);
    r.readBoolean(&b4);
    r.readBool(&b1);
    r.readDouble(&d);
    r.readPoint2d(&rp2);
    r.readPoint3d(&rp3);
    r.readVector2d(&rv2);
    r.readVector3d(&rv3);
    r.readScale3d(&rsc);
    r.readAddress(&address);
    ASSERT_EQ(r.readBytes(raw, 3), Acad::eOk);
    // Equal positions mean that the reads together consumed exactly as many bytes as the writes
    // produced.
    EXPECT_EQ(r.tell(), filer.tell());
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u8, 250);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 65000);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(i64, -5000000000LL);
    EXPECT_EQ(u64, 9000000000ULL);
    EXPECT_EQ(b4, Adesk::kTrue);
    EXPECT_TRUE(b1);
    EXPECT_EQ(d, 500000.5);
    // Filed values come back bit for bit.
    EXPECT_EQ(rp2.x, p2.x);
    EXPECT_EQ(rp2.y, p2.y);
    EXPECT_EQ(rp3.x, p3.x);
    EXPECT_EQ(rp3.y, p3.y);
    EXPECT_EQ(rp3.z, p3.z);
    EXPECT_EQ(rv2.x, v2.x);
    EXPECT_EQ(rv2.y, v2.y);
    EXPECT_EQ(rv3.x, v3.x);
    EXPECT_EQ(rv3.z, v3.z);
    EXPECT_EQ(rsc.sy, 2);
    // Only the low 32 bits of a pointer are filed. Where pointers are 64 bits wide the value read
    // back is a number to compare and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(address),
              reinterpret_cast<std::uintptr_t>(&marker) & 0xFFFFFFFFu);
    EXPECT_EQ(std::string(raw, 3), "xyz");
}

TEST(DwgFilerTest, ReadingPastTheEndSticksUntilTheStatusIsCleared) {
    CRDDwgFiler r = Reading(std::string("\x00\x41\x02", 3));
    bool b = false;
    ASSERT_EQ(r.readBool(&b), Acad::eOk);
    Adesk::Int32 i = 7;
    // Two bytes are left and four are needed. The failed read must leave both the target and the
    // position untouched, so that reading can resume at byte 1 once the status is cleared.
    EXPECT_EQ(r.readInt32(&i), Acad::eEndOfFile);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(r.tell(), 1);
    EXPECT_EQ(r.readBool(&b), Acad::eEndOfFile) << "a byte is left, but the status sticks";
    r.resetFilerStatus();
    ASSERT_EQ(r.readBool(&b), Acad::eOk);
    EXPECT_TRUE(b) << "any byte but 0 is true";

    // A write clears it as well, and a write inside the data overwrites.
    EXPECT_EQ(r.readInt32(&i), Acad::eEndOfFile);
    // The seek does two jobs: it returns to the start and clears the end-of-file status left by
    // the read before it.
    ASSERT_EQ(r.seek(0, 0), Acad::eOk);
    // This read only moves the position to 2; the value that lands in part of i is not checked.
    ASSERT_EQ(r.readInt16(reinterpret_cast<Adesk::Int16*>(&i)), Acad::eOk);
    // The status is set by hand so that the next write has something to clear.
    r.setFilerStatus(Acad::eEndOfFile);
    ASSERT_EQ(r.writeUInt16(0x3139), Acad::eOk);
    EXPECT_EQ(r.filerStatus(), Acad::eOk);
    // The write at position 2 puts 39 31, low byte first. It overwrites the old third byte 02 and
    // adds one more, so the stream grows from 3 bytes to 4.
    EXPECT_EQ(Stream(r), std::string("\x00\x41\x39\x31", 4));

    // Any other status stops writing.
    r.setFilerStatus(Acad::eInvalidInput);
    // Unlike end-of-file, this status is not cleared by a write. The write returns it and adds
    // nothing, so the length stays 4.
    EXPECT_EQ(r.writeInt8(1), Acad::eInvalidInput);
    EXPECT_EQ(r.GetData().length(), 4);
}

// Method 0 counts from the start, 1 from the current position and 2 from the end; 3 is refused.
// With six bytes and the position at 2, an offset of 4 by method 1 gives 6, which is the end and
// allowed. An offset of 5 gives 7, which fails and leaves the position at 2.
TEST(DwgFilerTest, SeekTakesTargetsFromZeroToTheLength) {
    struct Case {
        Adesk::Int64 offset;
        int method;
        Acad::ErrorStatus status;
        Adesk::Int64 position;
    } cases[] = {
        {6, 0, Acad::eOk, 6},           {7, 0, Acad::eInvalidInput, 2}, {-1, 0, Acad::eInvalidInput, 2},
        {-2, 1, Acad::eOk, 0},          {4, 1, Acad::eOk, 6},           {5, 1, Acad::eInvalidInput, 2},
        {0, 2, Acad::eOk, 6},           {-6, 2, Acad::eOk, 0},          {1, 2, Acad::eInvalidInput, 2},
        {0, 3, Acad::eInvalidInput, 2},
    };
    for (const Case& c : cases) {
        CRDDwgFiler r = Reading("abcdef");
        // Starting at 2 keeps an unmoved position distinct from both valid limits, 0 and 6.
        ASSERT_EQ(r.seek(2, 0), Acad::eOk);
        EXPECT_EQ(r.seek(c.offset, c.method), c.status) << c.offset << " from " << c.method;
        EXPECT_EQ(r.tell(), c.position) << c.offset << " from " << c.method;
        // A refused seek also leaves its error in the filer, not just in the return value.
        EXPECT_EQ(r.filerStatus(), c.status);
    }
    // A good seek clears a read past the end.
    CRDDwgFiler r = Reading("ab");
    double d;
    ASSERT_EQ(r.readDouble(&d), Acad::eEndOfFile);
    // Without the clearing done by this seek, the read below would return the stuck end-of-file
    // status although a byte is available.
    ASSERT_EQ(r.seek(1, 0), Acad::eOk);
    char c;
    ASSERT_EQ(r.readBytes(&c, 1), Acad::eOk);
    EXPECT_EQ(c, 'b');
}

// A chunk is a 16-bit signed length followed by that many bytes. A zero or negative length is
// filed as it is with no data behind it, even when a buffer was passed in, as with -3 here.
TEST(DwgFilerTest, ChunksCarryASignedLength) {
    CRDDwgFiler filer;
    char data[] = {'r', 'o', 'a', 'd'};
    filer.writeBChunk(ads_binary{4, data});
    filer.writeBChunk(ads_binary{0, nullptr});
    filer.writeBChunk(ads_binary{-3, data});
    // 04 00 and four characters, then 00 00, then -3 as FD FF: 6 + 2 + 2 = 10 bytes.
    EXPECT_EQ(Stream(filer), std::string("\x04\x00road\x00\x00\xFD\xFF", 10));

    CRDDwgFiler r = Reading(Stream(filer));
    ads_binary chunk{};
    ASSERT_EQ(r.readBChunk(&chunk), Acad::eOk);
    ASSERT_EQ(chunk.clen, 4);
    EXPECT_EQ(std::string(chunk.buf, 4), "road");
    // readBChunk allocates the buffer with new[] and the caller owns it.
    delete[] chunk.buf;
    for (short expected : {0, -3}) {
        // On the first pass chunk.buf still holds the pointer deleted above, so the null check
        // proves that the read stores null itself.
        ASSERT_EQ(r.readBChunk(&chunk), Acad::eOk);
        EXPECT_EQ(chunk.clen, expected);
        EXPECT_EQ(chunk.buf, nullptr);
    }

    // The literal is split because "abc" directly after \x00 would be taken as further hex digits
    // of the escape. The length announces 5 bytes and only 3 follow.
    CRDDwgFiler cut = Reading(std::string("\x05\x00"
                                          "abc",
                                          5));
    // A cut chunk leaves length 0 and a null buffer, so the caller has nothing to free after the
    // failure.
    EXPECT_EQ(cut.readBChunk(&chunk), Acad::eEndOfFile);
    EXPECT_EQ(chunk.clen, 0);
    EXPECT_EQ(chunk.buf, nullptr);
}

TEST(DwgFilerTest, ACopyKeepsStreamPositionStatusAndVersions) {
    CRDDwgFiler filer;
    AcDb::AcDbDwgVersion ver;
    AcDb::MaintenanceReleaseVersion rel;
    // A filer that has not been told a version still answers eOk and reports both values as
    // unknown.
    ASSERT_EQ(filer.dwgVersion(ver, rel), Acad::eOk);
    EXPECT_EQ(ver, AcDb::kDHL_Unknown);
    EXPECT_EQ(rel, AcDb::kMReleaseUnknown);
    EXPECT_EQ(filer.filerType(), AcDb::kFileFiler);
    filer.setDwgVersion(AcDb::kDHL_1021, AcDb::kMRelease1);
    filer.writeInt16(9);
    filer.setFilerStatus(Acad::eEndOfFile);

    CRDDwgFiler copy(filer);
    // Written to the source after the copy was taken. The copy must still hold only the first
    // value, which shows that it has bytes of its own.
    filer.writeInt16(10);
    EXPECT_EQ(Stream(copy), std::string("\x09\x00", 2));
    EXPECT_EQ(copy.tell(), 2);
    EXPECT_EQ(copy.filerStatus(), Acad::eEndOfFile);
    copy.dwgVersion(ver, rel);
    EXPECT_EQ(ver, AcDb::kDHL_1021);
    EXPECT_EQ(rel, AcDb::kMRelease1);

    // Replacing the data rewinds to 0 and clears the copied end-of-file status; otherwise the two
    // reads below would fail.
    copy.SetData(filer.GetData());
    EXPECT_EQ(copy.tell(), 0);
    EXPECT_EQ(copy.filerStatus(), Acad::eOk);
    Adesk::Int16 v[2];
    ASSERT_EQ(copy.readInt16(&v[0]), Acad::eOk);
    ASSERT_EQ(copy.readInt16(&v[1]), Acad::eOk);
    EXPECT_EQ(v[1], 10);
}

class DwgFilerIdsTest : public frametest::BlankDrawingTest {};

TEST_F(DwgFilerIdsTest, IdsAndHandlesAreNotFiledAndSaySo) {
    CRDDwgFiler filer;
    filer.writeInt8(1);
    // Called for its effect and not its result: the comparison at the end expects only what is
    // printed after this point.
    suitetest::CommandLineText();
    AcDbHardOwnershipId ho;
    AcDbSoftOwnershipId so;
    AcDbHardPointerId hp;
    AcDbSoftPointerId sp;
    AcDbHandle h;
    // The filer calls run inside the initialiser list, which is evaluated from left to right. The
    // messages are therefore printed in table order, and the joined text below depends on that.
    struct Case {
        const wchar_t* message;
        Acad::ErrorStatus status;
    } cases[] = {
        {L"\nCMyDwgFiler::readHardOwnershipId未实现.", filer.readHardOwnershipId(&ho)},
        {L"\nCMyDwgFiler::writeHardOwnershipId未实现.", filer.writeHardOwnershipId(ho)},
        {L"\nCMyDwgFiler::readSoftOwnershipId未实现.", filer.readSoftOwnershipId(&so)},
        {L"\nCMyDwgFiler::writeSoftOwnershipId未实现.", filer.writeSoftOwnershipId(so)},
        {L"\nCMyDwgFiler::readHardPointerId未实现.", filer.readHardPointerId(&hp)},
        {L"\nCMyDwgFiler::writeHardPointerId未实现.", filer.writeHardPointerId(hp)},
        {L"\nCMyDwgFiler::readSoftPointerId未实现.", filer.readSoftPointerId(&sp)},
        {L"\nCMyDwgFiler::writeSoftPointerId未实现.", filer.writeSoftPointerId(sp)},
    };
    std::wstring expected;
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, Acad::eNotImplementedYet) << c.message;
        expected += c.message;
    }
    // Handles are refused with the same status but print nothing, so they add nothing to the
    // expected text.
    EXPECT_EQ(filer.readAcDbHandle(&h), Acad::eNotImplementedYet);
    EXPECT_EQ(filer.writeAcDbHandle(h), Acad::eNotImplementedYet);
    EXPECT_EQ(suitetest::CommandLineText(), expected);
    // A refused id leaves the filer's own status, position and bytes as they were, so filing can
    // go on after it.
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_EQ(filer.tell(), 1);
    EXPECT_EQ(filer.GetData().length(), 1);
}

} // namespace
