// Placing a title frame by dragging its outer border.
#include "titleframes_test.h"

#include "setupdesk/titleframes/hztk.h"
#include "setupdesk/titleframes/outerborder.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/grdraw.h"
#include "gi/gidraw.h"

#include <string>

namespace {

using namespace titleframestest;
using setupdesk::COuterBorderEnt;
using setupdesk::COuterBorderJig;
using setupdesk::stuTkSet;

// Corners run counter-clockwise from the lower left. Index 0 is therefore the corner that follows
// the pick, and index 2 the one opposite.
AcGePoint2dArray Sheet(double x, double y, double w, double h) {
    AcGePoint2dArray corners;
    for (const AcGePoint2d& p :
         {AcGePoint2d(x, y), AcGePoint2d(x + w, y), AcGePoint2d(x + w, y + h), AcGePoint2d(x, y + h)})
        corners.append(p);
    return corners;
}

// Gives a point in the form the scripted input takes, to three decimals.
std::wstring At(double x, double y) {
    wchar_t text[80];
    swprintf(text, 80, L"%.3f,%.3f", x, y);
    return text;
}

// Counts over the whole log, so a case that needs an exact number has to clear the log first.
int JigDraws() {
    int n = 0;
    for (const auto& r : ed::TransientLog())
        n += r.kind == ed::TransientRecord::kJigDraw ? 1 : 0;
    return n;
}

class OuterBorderTest : public TitleFrameTest {};

TEST_F(OuterBorderTest, ThePickedCornerCarriesTheBorderOfTheGivenShape) {
    // A "drag" line moves the cursor without picking; the plain point after it is the pick.
    platform::Interaction::Instance().PushLines(L"drag " + At(kE + 40, kN + 40) + L"\n" +
                                                At(kE + 100, kN + 50));
    // The sheet is given at the origin and ends up at the pick, so the corners passed in fix its
    // shape but not its place.
    COuterBorderJig jig(Sheet(0, 0, 420, 297));
    EXPECT_TRUE(jig.SetLayer(L"U-ANNO-TTLB"));
    stuTkSet style;
    style.outerColor = 4;
    AcGePoint2d picked;
    ASSERT_TRUE(jig.DragAndDraw(picked, 0.25, style));
    EXPECT_TRUE(picked.isEqualTo(AcGePoint2d(kE + 100, kN + 50)));
    const std::vector<AcDbObjectId> drawn = ModelSpace();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(jig.BorderId(), drawn[0]);
    AcDbPolyline* border = nullptr;
    ASSERT_EQ(acdbOpenObject(border, drawn[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(border->isClosed());
    EXPECT_EQ(border->colorIndex(), 4);
    EXPECT_EQ(std::wstring(border->layer().kwszPtr()), L"U-ANNO-TTLB");
    double width = 0;
    border->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 0.25);
    // Everything is measured from the pick: the border runs from (kE + 100, kN + 50) to (kE + 520,
    // kN + 347), with nothing left over from the drag to (kE + 40, kN + 40).
    const AcGePoint2dArray expected = Sheet(kE + 100, kN + 50, 420, 297);
    ASSERT_EQ(border->numVerts(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        AcGePoint2d p;
        border->getPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(expected[static_cast<int>(i)])) << i;
    }
    border->close();
}

TEST_F(OuterBorderTest, WhatThePickDrawsByStyleAndEnding) {
    struct Case {
        const wchar_t* name;
        std::wstring script;
        bool drawBorder;
        bool fixedColour;
        bool picked;
        int borders;
        int colour;
    };
    // With the border off, a pick still succeeds and returns its point, while escape fails and
    // draws nothing. The colour is compared just where a border is expected, so the zeros in the
    // other rows mean nothing.
    const Case cases[] = {
        {L"border off", L"drag 10,10\n" + At(kE, kN), false, false, true, 0, 0},
        {L"escape", L"drag 10,10\n<esc>", true, false, false, 0, 0},
        {L"fixed colour", At(kE, kN), false, true, true, 1, 3},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().PushLines(c.script);
        COuterBorderJig jig(Sheet(kE, kN, 297, 210));
        stuTkSet style;
        style.drawOutBorder = c.drawBorder;
        AcGePoint2d picked(-1, -1);
        // The overload without a style does not see the row's drawBorder value: it draws the
        // border even though that is false, in its own colour 3.
        const bool done = c.fixedColour ? jig.DragAndDraw(picked, 0.5) : jig.DragAndDraw(picked, 0.5, style);
        EXPECT_EQ(done, c.picked) << c.name;
        EXPECT_EQ(static_cast<int>(ModelSpace().size()), c.borders) << c.name;
        EXPECT_EQ(jig.BorderId().isNull(), c.borders == 0) << c.name;
        if (c.picked) {
            EXPECT_TRUE(picked.isEqualTo(AcGePoint2d(kE, kN))) << c.name;
        } else {
            // After an escape the jig must no longer hold its preview entity.
            EXPECT_EQ(jig.entity(), nullptr) << c.name;
        }
        if (c.borders == 1) {
            AcDbEntity* border = nullptr;
            ASSERT_EQ(acdbOpenObject(border, jig.BorderId(), AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(border->colorIndex(), c.colour);
            // The border is erased, which is why it was opened for writing, so that a row added
            // after this one would again count from an empty model space.
            border->erase();
            border->close();
        }
    }
}

TEST_F(OuterBorderTest, TheSamePointTwiceKeepsThePreviewWhereItIs) {
    // The log may still hold draws from before, and the count below has to start at zero.
    ed::ClearTransientGraphics();
    platform::Interaction::Instance().PushLines(L"drag " + At(kE + 5, kN + 5) + L"\ndrag " +
                                                At(kE + 5, kN + 5) + L"\ndrag " + At(kE + 9, kN + 9) + L"\n" +
                                                At(kE + 20, kN + 20));
    COuterBorderJig jig(Sheet(0, 0, 297, 210));
    stuTkSet style;
    style.drawOutBorder = false;
    AcGePoint2d picked;
    ASSERT_TRUE(jig.DragAndDraw(picked, 0.25, style));
    // Drawn for the first sample, the third and the pick; not for the repeat.
    EXPECT_EQ(JigDraws(), 3);
    ASSERT_NE(jig.entity(), nullptr);
    const auto* outline = static_cast<COuterBorderEnt*>(jig.entity());
    // The corner opposite the pick shows that the preview followed to the end: 20 + 297 = 317 and
    // 20 + 210 = 230.
    EXPECT_TRUE(outline->Vertices()[2].isEqualTo(AcGePoint2d(kE + 317, kN + 230)));
    EXPECT_TRUE(outline->objectId().isNull());
}

TEST_F(OuterBorderTest, TheOutlineDrawsAsAClosedPolylineWithoutWidth) {
    COuterBorderEnt outline(Sheet(kE, kN, 10, 5));
    AcGiRecordingDraw draw(Db());
    EXPECT_TRUE(outline.worldDraw(draw.worldDraw()));
    ASSERT_EQ(draw.primitives().size(), 1u);
    const AcGiPrimitive& p = draw.primitives()[0];
    EXPECT_EQ(p.kind, AcGiPrimitive::kPline);
    EXPECT_TRUE(p.closed);
    // The preview has no width, whereas the placed border takes the width passed to DragAndDraw.
    EXPECT_DOUBLE_EQ(p.constantWidth, 0.0);
    const std::vector<AcGePoint3d> w = p.worldPoints();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_TRUE(w[2].isEqualTo(AcGePoint3d(kE + 10, kN + 5, 0)));
}

TEST_F(OuterBorderTest, ABorderThatCannotBeAddedFailsThePlacement) {
    // The pick itself is valid, so the failure can come just from adding the border.
    platform::Interaction::Instance().PushLines(At(kE, kN));
    COuterBorderJig jig(Sheet(kE, kN, 297, 210));
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    // Without a working database there is nowhere to add the border. The default style asks for
    // one, so the placement as a whole has to fail. The database is put back before the checks and
    // the fixture's teardown run.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcGePoint2d picked(-1, -1);
    const bool done = jig.DragAndDraw(picked, 0.5, stuTkSet());
    acdbHostApplicationServices()->setWorkingDatabase(working);
    EXPECT_FALSE(done);
    EXPECT_TRUE(jig.BorderId().isNull());
    EXPECT_TRUE(ModelSpace().empty());
}

} // namespace
