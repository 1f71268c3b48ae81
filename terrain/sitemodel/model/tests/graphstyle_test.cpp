// The section view styles: their filing in both layouts, the centre line's
// defaults and the refused grid interval.
#include "sitemodel/model/graph.h"

#include "testkit/drawing.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace graphstyle_test {

// Checks the section view and band styles by filing them to memory, rewinding, and reading the
// record into a second object. Older and newer records are put together by hand from the base
// class part, a version word and raw fields, so the reader's version branches can be tested
// without a drawing. The last test does need one, because SetDefaults looks up a linetype in it.
TEST(GraphStyle, RowsAboveAndBelowAndEveryValueFileSeparately) {
    CCivilDbGraphStyleCrossSection style;
    // Three rows above and two below: the values differ, so a reader that swaps the two fields
    // fails.
    ASSERT_EQ(style.SetRowsAbove(3), Acad::eOk);
    ASSERT_EQ(style.SetRowsBelow(2), Acad::eOk);
    style.SetLabelRise(0.75);
    style.SetRulerType(3);
    style.SetTickSide(1);
    style.SetRulerWidth(4.5);
    style.SetGridInterval(2.5);
    Tarvel::CDisplayComponent red;
    red.SetColorIndex(1);
    style.SetCenterLineComponent(red);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbGraphStyleCrossSection back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetRowsAbove(), 3);
    EXPECT_EQ(back.GetRowsBelow(), 2);
    EXPECT_EQ(back.GetLabelRise(), 0.75);
    EXPECT_EQ(back.GetRulerType(), 3);
    EXPECT_EQ(back.GetTickSide(), 1);
    EXPECT_EQ(back.GetRulerWidth(), 4.5);
    EXPECT_EQ(back.GetGridInterval(), 2.5);
    // Not set above, so this is the constructor's value carried through the record.
    EXPECT_EQ(back.GetTitleTextHeight(), 3.5);
    EXPECT_EQ(back.GetCenterLineComponent().GetColorIndex(), 1);
}

TEST(GraphStyle, AVersion1StyleReadsWithTheLaterFieldsAtTheirDefaults) {
    CCivilDbGraphStyle blank;
    // Version 1: the components without their two version words, seven
    // doubles and nothing after.
    const Tarvel::CDisplayComponent component;
    AcDbMemoryDwgFiler plain(nullptr, AcDb::kFileFiler);
    // The qualified call files only the base class's part. A plain call would write the current
    // layout, version word included.
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&plain);
    plain.writeUInt32(1);
    AcDbMemoryDwgFiler one(nullptr, AcDb::kFileFiler);
    component.DwgOutFields(&one);
    // A version 1 record holds two components, and the eight bytes skipped in each are its two
    // version words of four bytes.
    for (int k = 0; k < 2; ++k)
        plain.writeBytes(one.buffer() + 8, one.size() - 8);
    plain.writeUInt16(4);
    plain.writeUInt16(5);
    for (double v : {5.0, 2.0, 0.5, 1.5, 0.5, 1.0, 2.0})
        plain.writeDouble(v);
    plain.seek(0, 0);
    CCivilDbGraphStyle read;
    // Values other than the defaults are put in first, so the 0.0 and 1 expected below prove that
    // reading resets fields the old record lacks, rather than leaving them alone.
    read.SetLabelRise(9.0);
    read.SetRulerType(2);
    ASSERT_EQ(read.dwgInFields(&plain), Acad::eOk);
    EXPECT_EQ(read.GetRowsAbove(), 4);
    EXPECT_EQ(read.GetRowsBelow(), 5);
    EXPECT_EQ(read.GetTitleTextHeight(), 5.0);
    EXPECT_EQ(read.GetGridInterval(), 0.5);
    EXPECT_EQ(read.GetLabelTextHeight(), 2.0);
    EXPECT_EQ(read.GetLabelRise(), 0.0);
    EXPECT_EQ(read.GetRulerType(), 1);
    EXPECT_EQ(read.GetTickSide(), 0);
    EXPECT_EQ(read.GetRulerWidth(), 3.0);

    // The record ends right after version 3, so the refusal has to come from the version word
    // alone. eMakeMeProxy lets the host keep such an object as a proxy instead of reading it
    // wrongly.
    AcDbMemoryDwgFiler newer(nullptr, AcDb::kFileFiler);
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&newer);
    newer.writeUInt32(3);
    newer.seek(0, 0);
    EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
}

TEST(GraphStyle, AGridIntervalOfZeroOrLessIsRefused) {
    CCivilDbGraphStyle style;
    for (double bad : {0.0, -1.0}) {
        EXPECT_EQ(style.SetGridInterval(bad), Acad::eInvalidInput) << bad;
        // A refused value must not be stored: the interval is still the default of 1.0 after each
        // attempt.
        EXPECT_EQ(style.GetGridInterval(), 1.0);
    }
    EXPECT_EQ(style.SetGridInterval(0.2), Acad::eOk);
    EXPECT_EQ(style.GetGridInterval(), 0.2);
}

TEST(BandStyles, TheBandStylesFileTheirFieldsAndTheDataKindAsAShortValue) {
    CCivilDbGraphStyleSectionDataBands style(3);
    style.SetTitleTextHeight(4.0);
    style.SetDataTextHeight(1.5);
    // The direction and both justifications differ from the defaults checked at the end of this
    // test (Y axis, 4 and 7), so a field that is not filed shows up.
    style.SetTextDirection(AcGeVector3d::kXAxis);
    style.SetTitleJustification(0);
    style.SetDataJustification(8);
    Tarvel::CDisplayComponent blue;
    blue.SetColorIndex(5);
    style.SetTickComponent(blue);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbGraphStyleSectionDataBands back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetDataKind(), 3);
    EXPECT_EQ(back.GetTitleTextHeight(), 4.0);
    EXPECT_EQ(back.GetDataTextHeight(), 1.5);
    EXPECT_TRUE(back.GetTextDirection().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_EQ(back.GetTitleJustification(), 0);
    EXPECT_EQ(back.GetDataJustification(), 8);
    EXPECT_EQ(back.GetTickComponent().GetColorIndex(), 5);
    // The kind is the record's last value, a 16-bit one.
    EXPECT_EQ(filer.buffer()[filer.size() - 2], 3);
    // The low byte comes first, so 3 is filed as the bytes 3 and 0.
    EXPECT_EQ(filer.buffer()[filer.size() - 1], 0);
    // Six bytes from the end: four of version and two of kind, so this is the version's low byte.
    // A field added after the kind would break all three checks.
    EXPECT_EQ(filer.buffer()[filer.size() - 6], 1); // its class version

    const CCivilDbGraphStyleBands plain;
    EXPECT_EQ(plain.GetTitleJustification(), 4);
    EXPECT_EQ(plain.GetDataJustification(), 7);
    EXPECT_TRUE(plain.GetTextDirection().isEqualTo(AcGeVector3d::kYAxis));
}

class GraphStyleDrawingTest : public suitetest::DrawingTest {};

TEST_F(GraphStyleDrawingTest, TheCentreLineIsRedAndVisibleAndTakesCenterOnlyWhenTheDrawingHasIt) {
    CCivilDbGraphStyleCrossSection without;
    without.SetDefaults(Db());
    EXPECT_EQ(without.GetCenterLineComponent().GetColorIndex(), 1);
    EXPECT_TRUE(without.GetCenterLineComponent().IsVisible());
    EXPECT_EQ(without.GetGridComponent().GetColorIndex(), 8);
    EXPECT_TRUE(without.GetGridComponent().IsVisible());
    // Kept from before the linetype exists, to show below that the same call then gives a
    // different result.
    const AcDbObjectId byDefault = without.GetCenterLineComponent().GetLinetypeId();

    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(Db()->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* center = new AcDbLinetypeTableRecord;
    center->setName(L"CENTER");
    AcDbObjectId centerId;
    ASSERT_EQ(table->add(centerId, center), Acad::eOk);
    // Both objects are closed before SetDefaults runs, since an object open for write cannot be
    // opened again for reading.
    center->close();
    table->close();
    CCivilDbGraphStyleCrossSection with;
    with.SetDefaults(Db());
    EXPECT_EQ(with.GetCenterLineComponent().GetLinetypeId(), centerId);
    EXPECT_NE(byDefault, centerId);
    EXPECT_EQ(with.GetCenterLineComponent().GetColorIndex(), 1);
}

} // namespace graphstyle_test
