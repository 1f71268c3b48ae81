// Sketches of the slope components: the end point of every kind on both
// sides, the points and entities handed to a preview view, and the drawing
// when there is no view.
#include "slopetest.h"

#include "sectionwork/slopes/customslope.h"
#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/simpleslopes.h"
#include "sectionwork/slopes/stepslope.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbhatch.h"
#include "ge/planegeom.h"

#include <functional>

namespace {

using slopetest::SlopeTest;

const AcGePoint3d kSketchStart(500000.0, 3000000.0, 0.0);

void ExpectSketchPoint(const AcGePoint3d& actual, double dx, double dy) {
    // Near 3000000 neighbouring doubles are about 4.7e-10 apart, so 1e-9 allows roughly two steps
    // of rounding in y. A tighter tolerance could fail on correct results.
    EXPECT_NEAR(actual.x - kSketchStart.x, dx, 1e-9);
    EXPECT_NEAR(actual.y - kSketchStart.y, dy, 1e-9);
}

TEST_F(SlopeTest, EachKindEndsWhereItsSketchEndsMirroredOnTheLeft) {
    auto rectPlatform = [] {
        auto* s = new CStepSlope;
        CRectGutter gutter;
        gutter.SetValues(1.0, 1.5, 1.0);
        s->Steps.clear();
        s->AddStep(2.0, 1.5, gutter, 0.5, 0.5);
        return static_cast<CSlopeModule*>(s);
    };
    auto thinMargins = [] {
        auto* s = new CStepSlope;
        // The steps are cleared first so that the end and the point count come from the one added
        // step.
        s->Steps.clear();
        s->AddStep(2.0, 1.0, CRectGutter(), 0.0001, 0.0001);
        return static_cast<CSlopeModule*>(s);
    };
    const struct {
        const char* name;
        std::function<CSlopeModule*()> make;
        bool fill;
        double dx, dy; // of the end on the right side
        int points;
    } rows[] = {
        {"shoulder, -2 %: up", [] {
             auto* s = new CShoulder;
             // A grade of -2 % over 1.5 m gives 1.5 * 0.02 = 0.03, and the negative sign means
             // rising.
             s->SetValues(1.5, -2);
             return static_cast<CSlopeModule*>(s);
         }, true, 1.5, 0.03, 2},
        {"rectangular gutter", [] { return new CRectGutter; }, true, 1.0, 0.0, 4},
        {"trapezoidal gutter", [] { return new CTrapeGutter; }, true, 2 + 0.5 + 2, 0.0, 4},
        {"fixed height", [] { return new CLimitHight; }, true, 12.0, 8.0, 2},
        {"fixed height downward", [] {
             auto* s = new CLimitHight;
             // The height of 8 at 1:1.5 runs 12 across; the downward mode changes the sign of the
             // height and leaves the run alone.
             s->SetDownward();
             return static_cast<CSlopeModule*>(s);
         }, true, 12.0, -8.0, 2},
        {"free slope in fill", [] { return new CFreeSlope; }, true, 1.5, -1.0, 2},
        {"free slope in cut, at the fill grade", [] { return new CFreeSlope; }, false, 1.5, 1.0, 2},
        {"straight down", [] {
             auto* s = new CStraightUp;
             s->SetDownward();
             return static_cast<CSlopeModule*>(s);
         }, true, 0.0, -1.0, 2},
        {"fixed distance", [] { return new CLimitDist; }, true, 8.0, 0.0, 2},
        {"river bank by width", [] { return new CRiverBank; }, true, 7.0, 2.0, 2},
        {"river bank by grade", [] {
             auto* s = new CRiverBank;
             s->CalcByWidth = false;
             return static_cast<CSlopeModule*>(s);
         }, true, 1.5, 1.0, 2},
        // Step 2 m at 1:1.5 down to L = -2, margin, gutter 1.0 down and 1.5
        // up, then the right margin back down to L.
        {"graded slope, rectangular platform", rectPlatform, true, 3 + 0.5 + 1 + 0.5, -2.0, 2 + 2 + 4 + 2},
        {"graded slope, margins of 0.0001 draw none", thinMargins, false, 2 + 1, 2.0, 2 + 4},
        {"ditch, level push-out", [] { return new CIntercepWatertDitch; }, false, 5 + 1, 0.0, 2 + 4},
        {"custom line", [] {
             auto* s = new CCustomSlope;
             s->AddLine(2, -1);
             return static_cast<CSlopeModule*>(s);
         }, true, 2.0, -1.0, 2},
        {"custom, no segments", [] { return new CCustomSlope; }, true, 0.0, 0.0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool left : {false, true}) {
            SlopeModulePtr component(row.make());
            // The context comes before the drawing, as it decides the view, fill or cut, and the
            // side. On the left just the x offset changes sign; heights and point counts stay as
            // on the right.
            component->SetPreviewContext(View(), nullptr, row.fill, left);
            const AcGePoint3d end = component->DrawPreview(kSketchStart, 3);
            ExpectSketchPoint(end, left ? -row.dx : row.dx, row.dy);
            EXPECT_EQ(component->GetPreviewPoints().length(), row.points) << left;
            EXPECT_EQ(static_cast<int>(acgs::Drawables(View()).size()),
                      static_cast<int>(component->GetPreviewEntities().size()));
            // The pointers are copied out before the reset. On destruction the component takes its
            // drawables out of the view, but the entities themselves are left for the caller to
            // delete.
            const std::vector<AcDbEntity*> entities = component->GetPreviewEntities();
            component.reset();
            for (AcDbEntity* e : entities)
                delete e;
        }
    }
    EXPECT_TRUE(acgs::Drawables(View()).empty()) << "each component took its drawables back";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SlopeTest, GradedRightMarginReturnsToThePlatformLevel) {
    CStepSlope graded;
    graded.Steps.clear();
    CRectGutter gutter;
    gutter.SetValues(1.0, 1.5, 1.0);
    graded.AddStep(2.0, 1.5, gutter, 0.5, 0.5);
    graded.SetPreviewContext(View(), nullptr, true, false);
    graded.DrawPreview(kSketchStart, 1);
    const AcGePoint3dArray points = graded.GetPreviewPoints();
    // The ten points are 2 for the slope, 2 for the left margin, 4 for the gutter and 2 for the
    // right margin, so indices 8 and 9 are the right margin. Its start is at -2 - 1.0 + 1.5 =
    // -1.5, and over its width of 0.5 it falls back to -2.
    ASSERT_EQ(points.length(), 10);
    // The gutter ends 0.5 above the platform; the margin runs down from there.
    ExpectSketchPoint(points[8], 3 + 0.5 + 1, -2 + 0.5);
    ExpectSketchPoint(points[9], 3 + 0.5 + 1 + 0.5, -2);
    for (AcDbEntity* e : graded.GetPreviewEntities())
        delete e;
}

TEST_F(SlopeTest, CustomArcsArePlacedWithAnEndOnTheStart) {
    // A quarter arc from pi/2 to pi: its end at pi on S, its other end one
    // radius right and one up.
    CCustomSlope quarter;
    quarter.AddArc(2.0, ge::kPi, ge::kPi / 2, ge::kPi);
    quarter.SetPreviewContext(View(), nullptr, true, false);
    // With radius 2 and the end at pi on the start point, the centre lies at (2, 0) from the
    // start. The other end, at pi/2, is 2 above the centre, hence (2, 2).
    ExpectSketchPoint(quarter.DrawPreview(kSketchStart, 1), 2.0, 2.0);
    ASSERT_EQ(quarter.GetPreviewEntities().size(), 1u);
    auto* arc = AcDbArc::cast(quarter.GetPreviewEntities()[0]);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->center().x - kSketchStart.x, 2.0, 1e-9);
    EXPECT_NEAR(arc->center().y - kSketchStart.y, 0.0, 1e-9);
    EXPECT_EQ(quarter.GetPreviewPoints().length(), 2) << "the extents' corners";

    // On the left, a start angle above pi mirrors below 0 and is brought
    // into 0 to 2 pi: 4 -> pi - 4 + 2 pi.
    CCustomSlope mirrored;
    mirrored.AddArc(1.0, 1.0, 4.0, 5.0);
    mirrored.SetPreviewContext(View(), nullptr, true, true);
    mirrored.DrawPreview(kSketchStart, 1);
    auto* left = AcDbArc::cast(mirrored.GetPreviewEntities()[0]);
    ASSERT_TRUE(left);
    // Mirroring turns an angle a into pi - a and reverses the direction, so start and end change
    // places to keep the arc counterclockwise. The old end 5 gives the new start, about 4.42, and
    // the old start 4 the new end, about 5.42; the sweep is still 1.
    EXPECT_NEAR(left->startAngle(), ge::kPi - 5.0 + ge::kTwoPi, 1e-9);
    EXPECT_NEAR(left->endAngle(), ge::kPi - 4.0 + ge::kTwoPi, 1e-9);
    for (const AcDbEntity* e : quarter.GetPreviewEntities())
        delete e;
    for (const AcDbEntity* e : mirrored.GetPreviewEntities())
        delete e;
}

TEST_F(SlopeTest, RetainingWallNeedsAViewAndACloneDrawsIntoTheDrawing) {
    CEarthRetainingWall wall;
    // The answer to the message box has to be queued before the drawing call that shows it.
    Script(L"ok");
    // Without a view the wall returns the start point unchanged, shows its message and adds no
    // hatch to the drawing.
    ExpectSketchPoint(wall.DrawPreview(kSketchStart, 2), 0, 0);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 抱歉，该组件无法绘制预览。"});
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbHatch>(Db()).empty());

    wall.SetPreviewContext(View(), nullptr, true, true);
    ExpectSketchPoint(wall.DrawPreview(kSketchStart, 2), -1, 0);
    ASSERT_EQ(wall.GetPreviewEntities().size(), 1u);
    EXPECT_TRUE(AcDbHatch::cast(wall.GetPreviewEntities()[0]));
    EXPECT_EQ(wall.GetPreviewPoints().length(), 5);
    // The wall is drawn on the left here, so its third outline point lies 1 to the left of the
    // start and 1 below it.
    ExpectSketchPoint(wall.GetPreviewPoints()[2], -1, -1);
    delete wall.GetPreviewEntities()[0];

    // A clone has no view: left and cut of its source are not taken.
    CLimitDist source;
    source.SetPreviewContext(View(), nullptr, false, true);
    SlopeModulePtr clone(source.Clone());
    EXPECT_EQ(clone->GetPreviewView(), nullptr);
    EXPECT_TRUE(clone->IsFill());
    EXPECT_FALSE(clone->IsLeft());
    // The clone is back to fill on the right side, so it ends at +8 although its source was set to
    // the left.
    ExpectSketchPoint(clone->DrawPreview(kSketchStart, 4), 8, 0);
    const auto lines = suitetest::EntitiesOf<AcDbLine>(Db());
    ASSERT_EQ(lines.size(), 1u);
    // Lacking a view, the clone put its line into the drawing's database, which owns it; the
    // preview list stays empty and there is nothing to delete here.
    EXPECT_TRUE(clone->GetPreviewEntities().empty());
    // The one box is still the wall's from above; the clone drew without a message.
    EXPECT_EQ(Boxes().size(), 1u);
}

} // namespace
