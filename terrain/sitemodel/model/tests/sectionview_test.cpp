// Section views of the sections of tilted-plane surfaces along sample line
// 7 (10 each side of a straight alignment) at survey coordinates: scales,
// the anchor of the position, the ranges rounded to the style's grid, the
// section list, hits, titles and name, copies and filing.
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/surface.h"

#include "dbframe/dbutil.h"
#include "dbframe/objrefs.h"
#include "testkit/drawing.h"

#include "db/dbfiler.h"
#include "makerlibs/corelib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace sectionview_test {

// Eastings and northings of survey size, so that lost precision would show. Near 3,000,000
// neighbouring doubles lie about 4.7e-10 apart, which is why the tests subtract kX or kY and
// compare with a tolerance instead of asking for exact equality.
constexpr double kX = 500000.0, kY = 3000000.0;
// About two double steps at kY. A tighter value would fail on rounding alone.
constexpr double kTol = 1e-9;

TEST(SectionView, WithTheDefaultsAMetreOfOffsetIsAUnitAndOfElevationTen) {
    CCivilDbGraphCrossSection view;
    EXPECT_EQ(view.ToDrawingX(1.0), 1.0);
    EXPECT_EQ(view.ToDrawingY(1.0), 10.0);
    EXPECT_EQ(view.FromDrawingY(10.0), 1.0);
    EXPECT_EQ(view.PaperToDrawing(8.0), 8.0);
    EXPECT_EQ(view.GetAnchorMode(), 3);
    // Never updated: a negative height.
    EXPECT_LT(view.GetGridHeight(), 0.0);

    // The mode picks which offset of the view sits at the position. With offsets -20 to 30 and the
    // position at x = 100, mode 1 puts the left end there (origin 100 + 20 = 120), mode 2 the
    // right end (100 - 30 = 70) and mode 3 offset zero itself (100).
    const struct {
        int mode;
        double originX;
    } rows[] = {{1, 120.0}, {2, 70.0}, {3, 100.0}};
    for (const auto& row : rows) {
        // The same view serves all rows, so mode and range are set again before the position; the
        // origin is worked out from whatever mode and range are in force.
        view.SetAnchorMode(row.mode);
        view.SetMinOffset(-20.0);
        view.SetMaxOffset(30.0);
        view.SetPosition(AcGePoint3d(100, 50, 0));
        EXPECT_EQ(view.GetOrigin(), AcGePoint3d(row.originX, 50, 0)) << row.mode;
        // The way back: from the origin, the mode and the range the view must arrive at the same
        // position again.
        view.SetOrigin(AcGePoint3d(row.originX, 50, 0));
        EXPECT_EQ(view.GetPosition(), AcGePoint3d(100, 50, 0)) << row.mode;
    }
}

TEST(SectionView, APointHitsTheViewWithinItsRangesAndAMillionthBeyond) {
    CCivilDbGraphCrossSection view;
    view.SetMinOffset(-10.0);
    view.SetMaxOffset(10.0);
    view.SetOrigin(AcGePoint3d(kX, kY, 0));
    // The elevation range of a read view: file one with 100 to 110.
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(view.dwgOutFields(&filer), Acad::eOk);
    // The view that gets the elevation range. It takes offsets and origin from the filed bytes of
    // the first view, so only the two elevations differ.
    CCivilDbGraphCrossSection ranged;
    {
        // Patch the two elevations (the last doubles before the titles).
        AcDbMemoryDwgFiler patched(nullptr, AcDb::kFileFiler);
        // A raw copy of the whole record, so the patch leaves the first filer as it was written.
        patched.writeBytes(filer.buffer(), filer.size());
        const std::size_t titles = 4 * 4; // four empty strings, each a 32-bit length
        const double low = 100.0, high = 110.0;
        // Counted back from the end: 16 bytes of titles, then 8 for the high elevation and 8 for
        // the low, so low starts 32 bytes before the end and high 24. A field filed after the
        // elevations, or a default title with text in it, would shift both places.
        std::memcpy(const_cast<unsigned char*>(patched.buffer()) + patched.size() - titles - 16, &low, 8);
        std::memcpy(const_cast<unsigned char*>(patched.buffer()) + patched.size() - titles - 8, &high, 8);
        // Back to the start, because writing left the filer at the end of the record.
        patched.seek(0, 0);
        ASSERT_EQ(ranged.dwgInFields(&patched), Acad::eOk);
    }
    ASSERT_EQ(ranged.GetMinElevation(), 100.0);
    // The origin stands for offset 0 at the lowest elevation, so 105 lies (105 - 100) * 10 = 50
    // units above it and offset 4 lies 4 units to the right.
    const AcGePoint3d at = ranged.ToDrawingPoint(4.0, 105.0);
    EXPECT_NEAR(at.x - kX, 4.0, kTol);
    EXPECT_NEAR(at.y - kY, 50.0, kTol);
    double offset = 0.0, elevation = 0.0;
    ASSERT_TRUE(ranged.HitTest(at, offset, elevation));
    EXPECT_NEAR(offset, 4.0, kTol);
    EXPECT_NEAR(elevation, 105.0, kTol);
    // The rows bracket the margin: 1e-7 beyond an edge still hits, 1e-5 beyond misses. Both axes
    // are tried, and both ends of each.
    const struct {
        double offset, elevation;
        bool hit;
    } rows[] = {{10.0 + 1e-7, 105, true}, {-10.0 - 1e-7, 105, true}, {10.0 + 1e-5, 105, false},
                {0, 110.0 + 1e-7, true}, {0, 100.0 - 1e-5, false}};
    for (const auto& row : rows) {
        // Worked out by hand with the scale of ten rather than through ToDrawingPoint, so an error
        // shared by the two conversions can't hide.
        const AcGePoint3d p(kX + row.offset, kY + (row.elevation - 100.0) * 10.0, 0);
        EXPECT_EQ(ranged.HitTest(p, offset, elevation), row.hit) << row.offset << " " << row.elevation;
    }

    // Only a uniformly scaled orthogonal matrix copies.
    AcDbEntity* copy = nullptr;
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0; // stretched along X only
    // The status is eOk although nothing was copied. A caller has to look at the pointer, not just
    // at the status.
    EXPECT_EQ(ranged.TransformedCopy(stretch, copy), Acad::eOk);
    EXPECT_EQ(copy, nullptr);
    ASSERT_EQ(ranged.TransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)), copy), Acad::eOk);
    ASSERT_NE(copy, nullptr);
    // The copy belongs to no database, so the test has to delete it.
    std::unique_ptr<AcDbEntity> owned(copy);
    auto* graph = dynamic_cast<CCivilDbGraph*>(copy);
    ASSERT_NE(graph, nullptr);
    // The copy is a plain graph, not a section view, so code that receives it can't count on
    // sample line or section list.
    EXPECT_EQ(dynamic_cast<CCivilDbGraphCrossSection*>(copy), nullptr);
    EXPECT_NEAR(graph->GetPosition().x - kX, 5.0, kTol);
}

TEST(SectionView, BandsAreOwnedClonedAndFiledByClassName) {
    sitemodel::AllowBandClasses();
    CCivilDbGraphCrossSection view;
    // Made with new and not deleted here: the view takes ownership in AddBand.
    auto* band = new CCivilBandSectionData(AcDbObjectId(), AcDbObjectId(), AcDbObjectId());
    band->SetTitle(L"自然标高");
    band->SetHeight(10.0);
    band->SetGap(2.0);
    ASSERT_EQ(view.AddBand(band), Acad::eOk);
    view.AddBand(new CCivilBand);
    // The first band counts with its height and gap, 10 + 2; the default-made one adds 8 in all,
    // giving 20.
    EXPECT_NEAR(view.GetBandsHeight(), 10.0 + 2.0 + 8.0, kTol);
    EXPECT_NEAR(view.GetBandTitleWidth(), 13.5, kTol); // the default-made band's title gap 1.5
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(view.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbGraphCrossSection back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    AcArray<CCivilBand*> bands;
    back.GetBands(bands);
    ASSERT_EQ(bands.length(), 2);
    // Each band comes back as the class it was filed with and in the order added: the section data
    // band first, then the plain one.
    ASSERT_NE(dynamic_cast<CCivilBandSectionData*>(bands[0]), nullptr);
    EXPECT_EQ(bands[0]->GetTitle(), CString(L"自然标高"));
    EXPECT_EQ(bands[0]->GetHeight(), 10.0);
    EXPECT_EQ(dynamic_cast<CCivilBandSectionData*>(bands[1]), nullptr);
    // GetBands hands out clones that the caller owns. Deleting them leaves the bands of the view
    // intact for its own destructor.
    for (CCivilBand* b : bands)
        delete b;
}

class SectionViewDrawingTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void SetUp() override {
        DrawingTest::SetUp();
        auto* alignment = new CCivilDbAlignment(0.0);
        alignment->setDatabaseDefaults(Db());
        alignment->AddLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 100, kY, 0));
        // The alignment goes in first because the sample line is constructed from its id and
        // updated against it.
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(alignment, m_alignment, Db()), Acad::eOk);
        auto* line = new CCivilDbSampleLine(7, m_alignment, AcDbObjectId(), 50.0, 10.0, 10.0);
        line->setDatabaseDefaults(Db());
        ASSERT_EQ(line->Update(), 0);
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, m_line, Db()), Acad::eOk);
    }
    void TearDown() override {
        corelib::GetCoreApplication()->Reset();
        DrawingTest::TearDown();
    }
    // A section of the plane whose ground at offset o is a + b·o.
    AcDbObjectId Section(double a, double b) {
        // Nine points reach 20 to each side, beyond the 10 of the sample line, so the section is
        // cut within the surface over its full width. The alignment runs along +X, so a positive
        // offset, to the right, is a negative dy; hence the minus in a - b * dy. For a = 13.95 and
        // b = 0.165, offset 10 is dy = -10 and gives 15.6.
        AcGePoint3dArray points;
        for (double dx : {0.0, 50.0, 100.0})
            for (double dy : {-20.0, 0.0, 20.0})
                points.append(AcGePoint3d(kX + dx, kY + dy, a - b * dy));
        auto* surface = new CCivilDbSurfaceTin(points);
        surface->setDatabaseDefaults(Db());
        AcDbObjectId surfaceId, id;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns an id.
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(surface, surfaceId, Db()), Acad::eOk);
        auto* section = new CCivilDbSection(surfaceId, m_line);
        section->setDatabaseDefaults(Db());
        // Cuts the surface, which must be in the drawing by now as the section knows it by id
        // only.
        EXPECT_EQ(section->Update(), 0);
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(section, id, Db()), Acad::eOk);
        return id;
    }
    // Adds a view of the sample line with no sections yet and returns it closed, so each test
    // opens it for write itself.
    AcDbObjectId View() {
        auto* view = new CCivilDbGraphCrossSection(m_line);
        view->setDatabaseDefaults(Db());
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(view, id, Db()), Acad::eOk);
        return id;
    }
    AcDbObjectId m_alignment, m_line;
};

TEST_F(SectionViewDrawingTest, TheRangesComeFromTheSectionsRoundedToWholeGridRowsWithOneMoreAboveAndBelow) {
    // First row: 13.95 ± 0.165 * 10 gives 12.3 to 15.6, rounded outward to 12 and 16, and one more
    // row makes 11 to 17. Second row: -6 to -4 is whole already, yet still gains a row at each
    // end.
    const struct {
        const char* what;
        double a, b;
        double low, high;
    } rows[] = {{"12.3 to 15.6: 11 to 17", 13.95, 0.165, 11.0, 17.0},
                {"below datum, -6 to -4: -7 to -3", -5.0, 0.1, -7.0, -3.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId section = Section(row.a, row.b);
        CCivilDbGraphCrossSection* view = nullptr;
        ASSERT_EQ(acdbOpenObject(view, View(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(view->GetBottomTitle(), CString(L"断面视图"));
        ASSERT_EQ(view->AddSection(section), Acad::eOk);
        // Adding a listed section again succeeds and changes nothing, so the list still holds one
        // id.
        ASSERT_EQ(view->AddSection(section), Acad::eOk);
        EXPECT_EQ(view->GetSectionIds().length(), 1);
        ASSERT_EQ(view->Update(), 0);
        EXPECT_NEAR(view->GetMinElevation(), row.low, 1e-9);
        EXPECT_NEAR(view->GetMaxElevation(), row.high, 1e-9);
        // The offsets come from the 10 each side of the sample line, without rounding or an extra
        // row.
        EXPECT_EQ(view->GetMinOffset(), -10.0);
        EXPECT_EQ(view->GetMaxOffset(), 10.0);
        // The doubled backslash is a single one in the text: \P is the paragraph break of
        // multiline text.
        EXPECT_EQ(view->GetRightTitle(), CString(L"断面图: 7-7\\P"));
        EXPECT_EQ(view->GetName(), CString(L"断面图7"));
        // Taken before close, after which the pointer must not be used.
        const AcDbObjectId viewId = view->objectId();
        view->close();
        CCivilDbSection* s = nullptr;
        ASSERT_EQ(acdbOpenObject(s, section, AcDb::kForRead), Acad::eOk);
        // AddSection links both ways: the section knows the view as well.
        EXPECT_TRUE(s->GetSectionViewIds().contains(viewId));
        s->close();
    }

    // Without vertices the range starts from 0 to 20: -1 to 21 with the
    // rows.
    auto* empty = new CCivilDbSection(AcDbObjectId(), m_line);
    // This section has no surface and is not updated, so it has no vertices to take a range from.
    empty->setDatabaseDefaults(Db());
    AcDbObjectId emptyId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(empty, emptyId, Db()), Acad::eOk);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, View(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(view->AddSection(emptyId), Acad::eOk);
    ASSERT_EQ(view->Update(), 0);
    EXPECT_EQ(view->GetMinElevation(), -1.0);
    EXPECT_EQ(view->GetMaxElevation(), 21.0);
    ASSERT_EQ(view->RemoveSection(emptyId), Acad::eOk);
    EXPECT_TRUE(view->GetSectionIds().isEmpty());
    view->close();

    // A view outside a drawing can't take sections, even one whose id is valid.
    CCivilDbGraphCrossSection outside;
    EXPECT_EQ(outside.AddSection(emptyId), Acad::eNoDatabase);
}

TEST_F(SectionViewDrawingTest, AGridIntervalOfZeroReadFromAFileLeavesTheRangeUnrounded) {
    // A section view style with interval 0, as a file may hold it.
    CCivilDbGraphStyleCrossSection blank;
    // Three filers: the whole style record, and two parts of it that are filed just to measure
    // their length.
    AcDbMemoryDwgFiler record(nullptr, AcDb::kFileFiler), base(nullptr, AcDb::kFileFiler),
        component(nullptr, AcDb::kFileFiler);
    blank.dwgOutFields(&record);
    // The qualified call files the base class part alone; an ordinary virtual call would write the
    // whole record again.
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&base);
    blank.GetGridComponent().DwgOutFields(&component);
    const std::size_t at = base.size() + 4 + 2 * component.size() + 4 + 4 * 8;
    double stored = 0.0;
    std::memcpy(&stored, record.buffer() + at, 8);
    // Checks that the computed place really holds the default interval of 1. If the layout of the
    // record changes, the test stops here instead of overwriting some other field.
    ASSERT_EQ(stored, 1.0);
    const double zero = 0.0;
    std::memcpy(const_cast<unsigned char*>(record.buffer()) + at, &zero, 8);
    record.seek(0, 0);
    auto* style = new CCivilDbGraphStyleCrossSection;
    ASSERT_EQ(style->dwgInFields(&record), Acad::eOk);
    EXPECT_EQ(style->GetGridInterval(), 0.0);
    AcDbObjectId styleId;
    ASSERT_EQ(style->AddToDatabase(L"无网格", styleId, Db()), Acad::eOk);
    style->close();

    const AcDbObjectId section = Section(13.95, 0.165);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, View(), AcDb::kForWrite), Acad::eOk);
    // Has to come before Update, which reads the interval from the style.
    ASSERT_EQ(view->SetStyleId(styleId), Acad::eOk);
    ASSERT_EQ(view->AddSection(section), Acad::eOk);
    ASSERT_EQ(view->Update(), 0);
    // With an interval of 0 there is no row to round to and none to add, so the range is the bare
    // 13.95 ± 1.65.
    EXPECT_NEAR(view->GetMinElevation(), 12.3, 1e-9);
    EXPECT_NEAR(view->GetMaxElevation(), 15.6, 1e-9);
    view->close();
}

TEST_F(SectionViewDrawingTest, The256thSectionIsRefusedAndTheFiledListKeepsItsIds) {
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, View(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId last;
    // Every section is a new object, since a repeated id would not lengthen the list. Afterwards
    // last holds the id of the 255th.
    for (int i = 0; i < CCivilDbGraphCrossSection::kMaxIds; ++i) {
        auto* section = new CCivilDbSection(AcDbObjectId(), m_line);
        section->setDatabaseDefaults(Db());
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(section, last, Db()), Acad::eOk);
        ASSERT_EQ(view->AddSection(last), Acad::eOk) << i;
    }
    auto* extra = new CCivilDbSection(AcDbObjectId(), m_line);
    extra->setDatabaseDefaults(Db());
    AcDbObjectId extraId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(extra, extraId, Db()), Acad::eOk);
    EXPECT_EQ(view->AddSection(extraId), Acad::eInvalidInput);
    // The check for a listed id comes before the check for a full list, so repeating an entry
    // succeeds even at the limit.
    EXPECT_EQ(view->AddSection(last), Acad::eOk); // listed already
    EXPECT_EQ(view->GetSectionIds().length(), 255);
    // Given the drawing, unlike the filers above, because this record carries ids of objects in
    // it.
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(view->dwgOutFields(&filer), Acad::eOk);
    view->close();
    filer.seek(0, 0);
    CCivilDbGraphCrossSection back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetSectionIds().length(), 255);
    EXPECT_EQ(back.GetSampleLineId(), m_line);
    EXPECT_EQ(back.GetBottomTitle(), CString(L"断面视图"));
}

TEST_F(SectionViewDrawingTest, TheListingNamesTheLineTwiceAndTheScalesAndTheRelationsReachLineAndSections) {
    const AcDbObjectId section = Section(13.95, 0.165);
    CCivilDbGraphCrossSection* view = nullptr;
    ASSERT_EQ(acdbOpenObject(view, View(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(view->AddSection(section), Acad::eOk);
    view->list();
    const std::wstring printed = Printed();
    // The scales agree with the default factors: 1:1000 draws a metre as one unit, 1:100 as ten.
    for (const wchar_t* part : {L"断面: 7-7", L"断面线桩号: 50.000", L"横向比例: 1000", L"竖向比例: 100"})
        EXPECT_NE(printed.find(part), std::wstring::npos) << std::string(printed.begin(), printed.end());
    Tarvel::CObjReferenceMap references(0);
    ASSERT_EQ(view->CollectReferences(references), Acad::eOk);
    // Searched by id, so the test depends neither on the order of the references nor on others
    // being among them.
    bool line = false, listed = false;
    for (int i = 0; i < references.GetCount(); ++i) {
        if (references.GetAt(i)->GetId() == m_line) line = true;
        if (references.GetAt(i)->GetId() == section) listed = true;
    }
    EXPECT_TRUE(line);
    EXPECT_TRUE(listed);
    bool update = false;
    // Code 1 asks for an update and code 2 leaves the flag alone; the flag is cleared in between
    // so the first answer can't leak into the second.
    view->OnRelationNotify(nullptr, 1, 0, update);
    EXPECT_TRUE(update);
    update = false;
    view->OnRelationNotify(nullptr, 2, 0, update);
    EXPECT_FALSE(update);
    view->close();
}

TEST_F(SectionViewDrawingTest, ASampleLineAddsItsViewsOnceItHasSectionsAndASectionFindsTheViewUnderAPoint) {
    CCivilDbSampleLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, m_line, AcDb::kForWrite), Acad::eOk);
    auto* early = new CCivilDbGraphCrossSection;
    AcDbObjectId none;
    // Refused while the sample line has no sections. The view then still belongs to the caller,
    // which deletes it.
    EXPECT_EQ(static_cast<int>(line->AddSectionView(early, none)), 2);
    delete early;
    // Closed before Section runs, because the new section needs to open the sample line and can't
    // while it is open for write.
    line->close();
    const AcDbObjectId section = Section(13.95, 0.165);
    ASSERT_EQ(acdbOpenObject(line, m_line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(line->AddSection(section), Acad::eOk);
    auto* view = new CCivilDbGraphCrossSection;
    view->setDatabaseDefaults(Db());
    view->SetOrigin(AcGePoint3d(kX, kY - 100, 0));
    AcDbObjectId viewId;
    // Adds the view to the drawing and ties it to the sample line, though it was constructed
    // without one. The view stays open and is used further until its own close.
    ASSERT_EQ(line->AddSectionView(view, viewId), Acad::eOk);
    EXPECT_EQ(view->GetSampleLineId(), m_line);
    EXPECT_TRUE(line->GetSectionViewIds().contains(viewId));
    line->close();
    // The view gets its section explicitly. This also gives the section its link to the view,
    // which the search below follows.
    ASSERT_EQ(view->AddSection(section), Acad::eOk);
    ASSERT_EQ(view->Update(), 0);
    // Closed before the search, which has to open the view to test the point.
    view->close();

    CCivilDbSection* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, section, AcDb::kForRead), Acad::eOk);
    double offset = 0.0, elevation = 0.0;
    // The view runs from 11 to 17 at ten units a metre above its origin.
    EXPECT_EQ(s->FindSectionView(AcGePoint3d(kX + 4.0, kY - 100 + 25.0, 0), offset, elevation), 0);
    // The point lies 4 right of the origin and 25 above it: 11 + 25 / 10 = 13.5.
    EXPECT_NEAR(offset, 4.0, 1e-9);
    EXPECT_NEAR(elevation, 13.5, 1e-9);
    // Offset 40 is far outside the 10 each side, so no view is found and the result is -1.
    EXPECT_EQ(s->FindSectionView(AcGePoint3d(kX + 40.0, kY - 100, 0), offset, elevation), -1);
    s->close();
}

} // namespace sectionview_test
