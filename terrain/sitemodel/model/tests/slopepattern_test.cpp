// The polyline set's raw filing and the slope pattern style's record.
#include "sitemodel/model/polylineset.h"
#include "sitemodel/model/slopepattern.h"

#include "testkit/drawing.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks byte layouts by filing into memory, rewinding and reading the same bytes back, either
// field by field or through a second object. Polyline sets are tested for their counts and raw
// points and for counts larger than the record. Styles are tested for the current layout, an older
// and a newer version, with the base class part written by a qualified call so that only what
// follows it is spelled out. Each filer keeps one position for writing and reading, so every read
// needs a seek first.
class SlopePatternTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
};

TEST_F(SlopePatternTest, APolylineSetFilesItsCountsAndRawPoints) {
    CCivilSetOfPolylines set;
    auto* first = new AcGePoint3dArray();
    for (int i = 0; i < 3; ++i)
        first->append(AcGePoint3d(500000.0 + i, 3000000.0 + 2 * i, 100.0 + i));
    set.append(first);
    // An empty list still files its count of 0 and must come back as a list of its own, not
    // disappear.
    set.append(new AcGePoint3dArray());
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    // The number of lists, the first count, three points of three 8-byte doubles (72) and the
    // second count: 84 bytes, with no padding.
    ASSERT_EQ(filer.size(), 4u + 4u + 72u + 4u);
    filer.seek(0, 0);
    Adesk::UInt32 lists = 0, points = 0;
    filer.readUInt32(&lists);
    filer.readUInt32(&points);
    EXPECT_EQ(lists, 2u);
    EXPECT_EQ(points, 3u);
    double raw[9] = {};
    filer.readBytes(raw, sizeof raw);
    // Elements 3 to 5 are the second point, i = 1: x + 1, y + 2, z + 1. The values are whole
    // numbers that doubles hold exactly, so they are compared without a tolerance.
    EXPECT_EQ(raw[3], 500001.0);
    EXPECT_EQ(raw[4], 3000002.0);
    EXPECT_EQ(raw[5], 101.0);

    filer.seek(0, 0);
    CCivilSetOfPolylines back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(back.length(), 2);
    ASSERT_EQ(back[0]->length(), 3);
    EXPECT_EQ((*back[0])[2], AcGePoint3d(500002.0, 3000004.0, 102.0));
    EXPECT_EQ(back[1]->length(), 0);
}

// Reading stops without reading past the record.
TEST_F(SlopePatternTest, APolylineSetCountAboveTheBytesLeftIsRefused) {
    // Each record is 16 bytes. The first row claims a million lists with 12 bytes left; the second
    // claims one list of 1000 points, 24000 bytes, with 8 left.
    const struct {
        const char* what;
        Adesk::UInt32 lists, points;
    } rows[] = {{"lists", 1000000, 0}, {"points", 1, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        filer.writeUInt32(row.lists);
        filer.writeUInt32(row.points);
        filer.writeDouble(1.0);
        filer.seek(0, 0);
        CCivilSetOfPolylines set;
        EXPECT_NE(set.dwgInFields(&filer), Acad::eOk);
        // The filer must report the failure too, not just the set's return value.
        EXPECT_NE(filer.filerStatus(), Acad::eOk);
        EXPECT_LE(filer.tell(), static_cast<Adesk::Int64>(filer.size()));
    }
}

TEST_F(SlopePatternTest, ANewStyleFilesItsDefaultPattern) {
    CCivilDbSlopePattern style;
    AcDbMemoryDwgFiler base(nullptr, AcDb::kFileFiler), filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(style.Tarvel::CCivilDbStyle::dwgOutFields(&base), Acad::eOk);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    // 58 bytes follow the base class part: three version words, two 16-bit types, two doubles, a
    // 16-bit count and three doubles, packed without gaps.
    ASSERT_EQ(filer.size(), base.size() + 4 + 4 + 4 + 2 + 2 + 8 + 8 + 2 + 8 + 8 + 8);
    // Skips the base class part, whose length was measured by filing it alone.
    filer.seek(static_cast<Adesk::Int64>(base.size()), 0);
    Adesk::UInt32 styleVersion = 0, objectVersion = 0, patternVersion = 0;
    Adesk::Int16 patternType = 0, lengthType = 0;
    Adesk::UInt16 divisions = 0;
    double angle = 0, distance = 0, fixed = 0, percent = 0, minimum = 0;
    filer.readUInt32(&styleVersion);
    filer.readUInt32(&objectVersion);
    filer.readUInt32(&patternVersion);
    filer.readInt16(&patternType);
    filer.readInt16(&lengthType);
    filer.readDouble(&angle);
    filer.readDouble(&distance);
    filer.readUInt16(&divisions);
    filer.readDouble(&fixed);
    filer.readDouble(&percent);
    filer.readDouble(&minimum);
    // The first word belongs to the style and the next two to the pattern inside it.
    EXPECT_EQ(styleVersion, 2u);
    EXPECT_EQ(objectVersion, 2u);
    EXPECT_EQ(patternVersion, 2u);
    EXPECT_EQ(patternType, 3);
    EXPECT_EQ(lengthType, 2);
    EXPECT_EQ(angle, 0.25);
    EXPECT_EQ(distance, 10.0);
    EXPECT_EQ(divisions, 5);
    EXPECT_EQ(fixed, 10.0);
    EXPECT_EQ(percent, 50.0);
    EXPECT_EQ(minimum, 5.0);
}

// Version 1 holds the pattern without its two version words; version 3 is
// newer than the class and stays a proxy.
TEST_F(SlopePatternTest, OlderStylesReadTheSameValuesAndNewerOnesStayProxies) {
    CCivilDbSlopePattern blank;
    AcDbMemoryDwgFiler old(nullptr, AcDb::kFileFiler);
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&old);
    // The fields follow this word directly. Every value differs from the default of a new style (7
    // divisions against 5, for instance), so a field that was not read would show.
    old.writeUInt32(1);
    old.writeInt16(2);
    old.writeInt16(1);
    old.writeDouble(0.5);
    old.writeDouble(12.0);
    old.writeUInt16(7);
    old.writeDouble(3.0);
    old.writeDouble(40.0);
    old.writeDouble(6.0);
    old.seek(0, 0);
    CCivilDbSlopePattern read;
    ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(read.PatternType(), 2);
    EXPECT_EQ(read.LengthType(), 1);
    EXPECT_EQ(read.AngleSpacing(), 0.5);
    EXPECT_EQ(read.Distance(), 12.0);
    EXPECT_EQ(read.DivideCount(), 7);
    EXPECT_EQ(read.LengthFixed(), 3.0);
    EXPECT_EQ(read.PercentLength(), 40.0);
    EXPECT_EQ(read.MinDistance(), 6.0);

    // Written again (version 2) it reads back the same.
    AcDbMemoryDwgFiler again(nullptr, AcDb::kFileFiler);
    // Writing uses the current version whatever was read, so this second pass goes through the
    // newer layout with the old values.
    ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
    again.seek(0, 0);
    CCivilDbSlopePattern back;
    ASSERT_EQ(back.dwgInFields(&again), Acad::eOk);
    EXPECT_EQ(back.DivideCount(), 7);
    EXPECT_EQ(back.MinDistance(), 6.0);

    AcDbMemoryDwgFiler newer(nullptr, AcDb::kFileFiler);
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&newer);
    // Nothing follows the version, so the refusal has to come from this word alone, before any
    // field is read.
    newer.writeUInt32(3);
    newer.seek(0, 0);
    CCivilDbSlopePattern proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
}

// Only the low 16 bits of the two type fields come from the record.
TEST_F(SlopePatternTest, ThePatternTypesAreSixteenBitsWide) {
    CCivilSlopePattern pattern;
    // 0x10002 is 65536 + 2. The upper part does not fit the 16-bit field, so 2 is what comes back.
    pattern.SetPatternType(0x10002);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(pattern.DwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilSlopePattern back;
    ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.PatternType(), 2);
}

} // namespace
