// The database's own entities drawing themselves through the world-draw
// hook, colour values in the traits, and text metrics shared with the
// database.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbhatch.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/svg.h"
#include "gi/textstyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A custom text that draws a frame and then its text through its base class.
class FramedText : public AcDbText {
public:
    using AcDbText::AcDbText;
    // The frame is emitted before the base call, so it is recorded first; the test that uses this
    // class relies on that order.
    bool worldDraw(AcGiWorldDraw* mode) override {
        AcGePoint3d frame[2] = {{0, -1, 0}, {10, -1, 0}};
        mode->geometry().polyline(2, frame);
        // The qualified call reaches the base version directly. A plain worldDraw(mode) would
        // dispatch back to this override and never end.
        return AcDbText::worldDraw(mode);
    }
};

// A custom entity that colours its geometry with a colour value.
class ValueColoured : public AcDbEntity {
public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        // The colour is set before the circle because the test reads it back from the traits
        // recorded with that primitive.
        mode->subEntityTraits().setTrueColor(AcCmEntityColor(10, 20, 30));
        mode->geometry().circle(AcGePoint3d(0, 0, 0), 1, AcGeVector3d(0, 0, 1));
        return true;
    }
};

TEST(WorldDrawHook, IsRegisteredByTheDrawingLibrary) {
    // Checks only that some hook is installed; what it draws is covered by the tests that follow.
    EXPECT_NE(acdbWorldDrawHook(), nullptr);
}

TEST(WorldDrawHook, CustomEntityDrawsItsBaseText) {
    FramedText t(AcGePoint3d(1, 2, 0), L"K0+100", AcDbObjectId::kNull, 2.0);
    AcGiRecordingDraw rec;
    rec.drawEntity(&t);
    const auto& p = rec.primitives();
    ASSERT_EQ(p.size(), 2u); // the frame, then the text once
    EXPECT_EQ(p[0].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(p[1].kind, AcGiPrimitive::kText);
    EXPECT_EQ(p[1].text, L"K0+100");
    EXPECT_NEAR(p[1].points[0].x, 1, 1e-12);
    EXPECT_NEAR(p[1].height, 2, 1e-12);
}

TEST(WorldDrawHook, BuiltinEntityDrawnOnceThroughItsOwnWorldDraw) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    AcGiRecordingDraw rec;
    // Directly through the entity's worldDraw...
    EXPECT_TRUE(line.worldDraw(rec.worldDraw()));
    ASSERT_EQ(rec.primitives().size(), 1u);
    // Without the clear, the line from the direct call would still be counted and the next size
    // check would see two primitives.
    rec.clear();
    // ...and through the context: not drawn a second time by the fallback.
    rec.drawEntity(&line);
    ASSERT_EQ(rec.primitives().size(), 1u);
    EXPECT_EQ(rec.primitives()[0].kind, AcGiPrimitive::kPolyline);
}

TEST(WorldDrawHook, UnknownEntityDrawsNothingAndDoesNotRecurse) {
    // Bare overrides nothing, so both calls below end in the inherited worldDraw. If that and the
    // fallback called each other, the test would exhaust the stack instead of failing an
    // expectation.
    struct Bare : AcDbEntity {};
    Bare bare;
    AcGiRecordingDraw rec;
    EXPECT_TRUE(bare.worldDraw(rec.worldDraw()));
    rec.drawEntity(&bare);
    EXPECT_TRUE(rec.primitives().empty());
}

TEST(WorldDrawHook, TraitsTakeAColourValue) {
    ValueColoured e;
    AcGiRecordingDraw rec;
    rec.drawEntity(&e);
    ASSERT_EQ(rec.primitives().size(), 1u);
    const AcCmColor& c = rec.primitives()[0].traits.color;
    // The value must stay an RGB colour; the three components are then compared one by one.
    EXPECT_TRUE(c.isByColor());
    EXPECT_EQ(c.red(), 10);
    EXPECT_EQ(c.green(), 20);
    EXPECT_EQ(c.blue(), 30);
}

// Text extents: the database's box and the drawing's agree.
struct TextCase {
    const wchar_t* text;
    double height, widthFactor;
    // Cells times height times width factor, with 0.5 cell for a narrow character and 1 for a wide
    // one. For "A路" that is (0.5 + 1) * 2 * 0.8 = 2.4.
    double width; // by hand
};

TEST(TextMetrics, DatabaseAndDrawingAgree) {
    // The last two cases count shown characters, not typed ones: "45%%d" is three narrow cells, 3
    // wide at height 2, and "%%c600" is four, 2 wide at height 1.
    const TextCase cases[] = {
        {L"K0+100", 2.0, 1.0, 6 * 0.5 * 2.0},
        {L"路面宽", 1.0, 1.0, 3 * 1.0},
        {L"A路", 2.0, 0.8, (0.5 + 1.0) * 2.0 * 0.8},
        {L"45%%d", 2.0, 1.0, 3 * 0.5 * 2.0},
        {L"%%c600", 1.0, 1.0, 4 * 0.5},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.widthFactor);
        EXPECT_NEAR(acdbTextCells(c.text) * c.height * c.widthFactor, c.width, 1e-12);
        AcDbText t(AcGePoint3d(0, 0, 0), c.text, AcDbObjectId::kNull, c.height);
        t.setWidthFactor(c.widthFactor);
        AcDbExtents ext;
        // A failed ASSERT leaves the whole test, so the remaining cases are not run.
        ASSERT_EQ(t.getGeomExtents(ext), Acad::eOk);
        EXPECT_NEAR(ext.maxPoint().x - ext.minPoint().x, c.width, 1e-12);
        EXPECT_NEAR(acgiTextExtents(c.text, c.height, c.widthFactor).x, c.width, 1e-12);
        AcGiRecordingDraw rec;
        rec.drawEntity(&t);
        AcGePoint3d lo, hi;
        ASSERT_TRUE(rec.extents(lo, hi));
        EXPECT_NEAR(hi.x - lo.x, c.width, 1e-9);
        // Centred on x = 10: the start moves back by half the width.
        t.setHorizontalMode(AcDb::kTextCenter);
        t.setAlignmentPoint(AcGePoint3d(10, 0, 0));
        // Runs after the mode and the alignment point are set, since the new position is derived
        // from both. "K0+100" is 6 wide, so its start lands at 10 - 3 = 7.
        t.adjustAlignment();
        EXPECT_NEAR(t.position().x, 10 - c.width / 2, 1e-12);
    }
}

TEST(TextMetrics, OneCharacterRule) {
    // Mixes ASCII, a symbol, an ideograph, full-width punctuation and a half-width katakana
    // letter, which lies outside the full-width range. The loop checks only that both functions
    // agree; the two lines after it pin actual values.
    const wchar_t chars[] = {L'A', L'1', L' ', L'\u00B0', L'路', L'，', L'ｱ'};
    for (wchar_t ch : chars)
        EXPECT_EQ(acgiCharWidth(ch), acdbCharWidth(ch));
    EXPECT_EQ(acdbCharWidth(L'A'), 0.5);
    EXPECT_EQ(acdbCharWidth(L'路'), 1.0);
}

TEST(TextMetrics, MTextExtentsUseTheSameRule) {
    AcDbMText mt;
    mt.setLocation(AcGePoint3d(0, 0, 0));
    mt.setTextHeight(2.0);
    // The C++ escape leaves \P in the string, which is MTEXT's line break. The lines are "AB", 2 *
    // 0.5 * 2 = 2 wide, and three ideographs, 3 * 2 = 6 wide, so the box is 6 wide.
    mt.setContents(L"AB\\P路面宽");
    AcDbExtents ext;
    ASSERT_EQ(mt.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.maxPoint().x - ext.minPoint().x, 3 * 2.0, 1e-12); // the longer line: three wide
}

// Dimensions and hatches draw through the hook: their pictures.
TEST(BuiltinDrawing, DimensionAndHatch) {
    // With rotation 0 the dimension measures along x only: 10, not the slanted distance of about
    // 11.18 between the two points.
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(5, 15, 0));
    AcGiRecordingDraw rec;
    rec.drawEntity(&dim);
    const auto& p = rec.primitives();
    // This has to hold before the loop and the text check index p up to 5.
    ASSERT_EQ(p.size(), 6u);
    const AcGiPrimitive::Kind kinds[] = {AcGiPrimitive::kPolyline, AcGiPrimitive::kPolyline,
                                         AcGiPrimitive::kPolyline, AcGiPrimitive::kPolygon,
                                         AcGiPrimitive::kPolygon,  AcGiPrimitive::kText};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(p[i].kind, kinds[i]) << i;
    EXPECT_EQ(p[5].text, L"10");

    AcDbHatch solid;
    AcGePoint2dArray sq;
    sq.append(AcGePoint2d(0, 0));
    sq.append(AcGePoint2d(4, 0));
    sq.append(AcGePoint2d(4, 4));
    sq.append(AcGePoint2d(0, 4));
    // The empty array supplies no bulges, so the edges of the square are straight.
    solid.appendLoop(AcDbHatch::kExternal, sq, AcGeDoubleArray());
    rec.clear();
    rec.drawEntity(&solid);
    ASSERT_EQ(rec.primitives().size(), 1u);
    EXPECT_EQ(rec.primitives()[0].kind, AcGiPrimitive::kPolygon);
    EXPECT_EQ(rec.primitives()[0].traits.fillType, kAcGiFillAlways);

    // A hole (given counter-clockwise too) stays empty: one polygon whose
    // signed area is the outer square's less the hole's.
    AcGePoint2dArray hole;
    hole.append(AcGePoint2d(1, 1));
    hole.append(AcGePoint2d(3, 1));
    hole.append(AcGePoint2d(3, 3));
    hole.append(AcGePoint2d(1, 3));
    solid.appendLoop(AcDbHatch::kDefault, hole, AcGeDoubleArray());
    rec.clear();
    rec.drawEntity(&solid);
    ASSERT_EQ(rec.primitives().size(), 1u);
    // The points are copied out of the recorder, then summed with the shoelace formula, which
    // gives a positive area for a counter-clockwise outline.
    std::vector<AcGePoint3d> w = rec.primitives()[0].worldPoints();
    double area = 0;
    for (size_t k = 0; k < w.size(); ++k) {
        // The modulo pairs the last point with the first, closing the outline.
        const AcGePoint3d &a = w[k], &b = w[(k + 1) % w.size()];
        area += (a.x * b.y - b.x * a.y) / 2;
    }
    // Edges joining the hole to the outer square are walked once each way and cancel. Had the hole
    // kept its given direction, the sum would be 16 + 4 = 20.
    EXPECT_NEAR(area, 16 - 4, 1e-9);

    AcDbHatch lines;
    lines.setPattern(AcDbHatch::kUserDefined, L"_USER");
    lines.setPatternSpace(1);
    lines.appendLoop(AcDbHatch::kExternal, sq, AcGeDoubleArray());
    rec.clear();
    rec.drawEntity(&lines);
    // A square of side 4 has room for at least three lines at spacing 1, whether or not lines
    // falling on its edges are drawn, so only a lower bound is checked.
    EXPECT_GE(rec.primitives().size(), 3u);
    for (const auto& prim : rec.primitives())
        EXPECT_EQ(prim.kind, AcGiPrimitive::kPolyline);
}

TEST(BuiltinDrawing, SvgShowsDimensionsAndHatches) {
    // The first flag builds the default drawing, which supplies the model space opened below.
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The measured points are 30 and 40 apart, so the length is 50. The third point lies square to
    // that line, 10 away from it.
    auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0), AcGePoint3d(-8, 6, 0));
    ms->appendAcDbEntity(dim);
    // Once appended, the entity belongs to the database: it is closed here, not deleted.
    dim->close();
    auto* h = new AcDbHatch;
    AcGePoint2dArray sq;
    sq.append(AcGePoint2d(0, 0));
    sq.append(AcGePoint2d(10, 0));
    sq.append(AcGePoint2d(10, 10));
    h->appendLoop(AcDbHatch::kExternal, sq, AcGeDoubleArray());
    ms->appendAcDbEntity(h);
    h->close();
    // Model space has been open for write until now; it is closed before the render, which has to
    // read it.
    ms->close();
    std::string svg;
    ASSERT_EQ(acgiRenderSvgToString(db.get(), svg), Acad::eOk);
    // The angle brackets make 50 the whole text of an element, so a coordinate or a longer number
    // such as 150 does not match.
    EXPECT_NE(svg.find(">50<"), std::string::npos) << svg; // the dimension's text
    EXPECT_NE(svg.find("<polygon"), std::string::npos) << svg;
}

} // namespace
