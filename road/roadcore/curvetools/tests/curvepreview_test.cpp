// The drag preview: the three marks in cyan, the display items coloured by
// their position, circular items as arcs or whole circles, polylines.
#include "roadcore/curvetools/curvepreview.h"

#include "ge/planegeom.h"
#include "gi/gidraw.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test fills a CDynamicBoundyLine, draws it into a recording through Draw and compares the
// recorded primitives with the points that went in. The three marks come first in the recording,
// so the primitives of the display items start at index 3. Every point is offset by this base to
// give it large coordinates. The fractions .25 and .75 are exact in binary, so sums with small
// whole numbers stay exact and can be compared with EXPECT_EQ.
constexpr double kCurvePreviewEast = 500000.25, kCurvePreviewNorth = 3000000.75;

class CurvePreview : public suitetest::DrawingTest {};

AcGePoint2d CurvePreviewAt(double x, double y) {
    return {kCurvePreviewEast + x, kCurvePreviewNorth + y};
}

ShowStruct Item(int kind, std::initializer_list<AcGePoint2d> points) {
    ShowStruct item;
    item.kind = kind;
    for (const AcGePoint2d& p : points)
        item.points.append(p);
    return item;
}

// The check on worldDraw is not fatal, so a failed draw still returns what was recorded. The
// primitives are returned by value because the recording ends with this function.
std::vector<AcGiPrimitive> Draw(CDynamicBoundyLine& preview) {
    AcGiRecordingDraw recording;
    EXPECT_TRUE(preview.worldDraw(recording.worldDraw()));
    return recording.primitives();
}

int ColorOf(const AcGiPrimitive& p) {
    return p.traits.color.colorIndex();
}

// With no items the count must be exactly three. The marks run A to B, C to D and E to F, and are
// drawn in that order at elevation 0.
TEST_F(CurvePreview, AnEmptyListDrawsTheThreeMarks) {
    CDynamicBoundyLine preview;
    EXPECT_EQ(preview.markerSize, 5.0);
    preview.markA = CurvePreviewAt(0, 0);
    preview.markB = CurvePreviewAt(12, 0);
    preview.markC = CurvePreviewAt(1, 1);
    preview.markD = CurvePreviewAt(1, -1);
    preview.markE = CurvePreviewAt(30, 2);
    preview.markF = CurvePreviewAt(30, -2);
    const std::vector<AcGiPrimitive> drawn = Draw(preview);
    ASSERT_EQ(drawn.size(), 3u);
    const AcGePoint2d ends[3][2] = {
        {preview.markA, preview.markB}, {preview.markC, preview.markD}, {preview.markE, preview.markF}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].kind, AcGiPrimitive::kPolyline);
        EXPECT_EQ(ColorOf(drawn[i]), 4);
        ASSERT_EQ(drawn[i].points.size(), 2u);
        EXPECT_EQ(drawn[i].points[0], AcGePoint3d(ends[i][0].x, ends[i][0].y, 0));
        EXPECT_EQ(drawn[i].points[1], AcGePoint3d(ends[i][1].x, ends[i][1].y, 0));
    }
}

// The kinds cycle 0, 1, 2, so items 1, 4 and 7 are circular and, having two points, become
// circles. Each item yields one primitive, which gives 3 marks + 8 items = 11.
TEST_F(CurvePreview, ItemsAreColouredByPositionYellowFromTheSixth) {
    CDynamicBoundyLine preview;
    for (int i = 0; i < 8; ++i)
        preview.shapes.Add(Item(i % 3, {CurvePreviewAt(i, 0), CurvePreviewAt(i, 5)}));
    const std::vector<AcGiPrimitive> drawn = Draw(preview);
    ASSERT_EQ(drawn.size(), 11u);
    // The colour follows the position in the list and not the kind: five separate colours, then
    // index 2 for positions 5, 6 and 7.
    const int expected[8] = {4, 1, 6, 5, 3, 2, 2, 2};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ColorOf(drawn[3 + i]), expected[i]) << i;
        // The first recorded point is the first vertex of a polyline or the centre of a circle.
        // Both are the item's first point, so one check serves all kinds.
        EXPECT_EQ(drawn[3 + i].points[0].x, kCurvePreviewEast + i) << i;
    }
}

TEST_F(CurvePreview, CircularAndOpenItems) {
    struct Row {
        const char* name;
        ShowStruct item;
        int primitives; // drawn after the marks
        AcGiPrimitive::Kind kind;
    };
    const Row rows[] = {
        {"two points: a whole circle", Item(1, {CurvePreviewAt(10, 10), CurvePreviewAt(13, 14)}), 1, AcGiPrimitive::kCircle},
        {"three points: the arc", Item(1, {CurvePreviewAt(0, 0), CurvePreviewAt(10, 10), CurvePreviewAt(20, 0)}), 1, AcGiPrimitive::kArc},
        {"four points: the arc of the first three", Item(1, {CurvePreviewAt(0, 0), CurvePreviewAt(10, 10), CurvePreviewAt(20, 0), CurvePreviewAt(50, 50)}), 1,
         AcGiPrimitive::kArc},
        {"one circular point", Item(1, {CurvePreviewAt(0, 0)}), 0, AcGiPrimitive::kPolyline},
        {"one polyline point", Item(2, {CurvePreviewAt(0, 0)}), 0, AcGiPrimitive::kPolyline},
        {"polyline", Item(0, {CurvePreviewAt(0, 0), CurvePreviewAt(5, 1), CurvePreviewAt(9, 4)}), 1, AcGiPrimitive::kPolyline},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDynamicBoundyLine preview;
        preview.shapes.Add(r.item);
        const std::vector<AcGiPrimitive> drawn = Draw(preview);
        ASSERT_EQ(drawn.size(), 3u + r.primitives);
        // An item with too few points adds nothing after the marks, so drawn[3] would be out of
        // range.
        if (r.primitives == 0) continue;
        const AcGiPrimitive& p = drawn[3];
        EXPECT_EQ(p.kind, r.kind);
        const std::vector<AcGePoint3d> world = p.worldPoints();
        if (r.kind == AcGiPrimitive::kCircle) {
            // The second point lies on the circle: from (10,10) to (13,14) is 3 across and 4 up,
            // so the radius is 5.
            EXPECT_NEAR(p.radius, 5.0, 1e-9);
            EXPECT_LT(world[0].distanceTo(AcGePoint3d(kCurvePreviewEast + 10, kCurvePreviewNorth + 10, 0)), 1e-6);
            EXPECT_EQ(p.normal, AcGeVector3d::kZAxis);
        } else if (r.kind == AcGiPrimitive::kArc) {
            // The arc through (0,0), (10,10), (20,0): centre (10,0), radius
            // 10, half a turn.
            EXPECT_NEAR(p.radius, 10.0, 1e-6);
            EXPECT_LT(world[0].distanceTo(AcGePoint3d(kCurvePreviewEast + 10, kCurvePreviewNorth, 0)), 1e-6);
            // The absolute value accepts an arc recorded in either sense.
            EXPECT_NEAR(std::fabs(p.sweep), ge::kPi, 1e-9);
        } else {
            ASSERT_EQ(p.points.size(), 3u);
            EXPECT_EQ(p.points[2], AcGePoint3d(kCurvePreviewEast + 9, kCurvePreviewNorth + 4, 0));
        }
    }
}

// Covers the copy constructor (b) and assignment (c). The source is changed afterwards, so a copy
// sharing its point storage would show (7,7) instead of (0,0).
TEST_F(CurvePreview, ItemsCopyTheirPoints) {
    ShowStruct a = Item(1, {CurvePreviewAt(0, 0), CurvePreviewAt(1, 1)});
    ShowStruct b(a);
    ShowStruct c;
    c = a;
    a.points[0] = CurvePreviewAt(7, 7);
    a.kind = 2;
    for (const ShowStruct* copy : {&b, &c}) {
        EXPECT_EQ(copy->kind, 1);
        ASSERT_EQ(copy->points.length(), 2);
        EXPECT_EQ(copy->points[0], CurvePreviewAt(0, 0));
    }
}

} // namespace
