// The extents, object-snap and intersection streams.
#include "dbframe/geomstreams.h"

#include "db/dbents.h"
#include "ge/circarc3d.h"
#include "ge/gegbl.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Doubles near 3000000 are about 5e-10 apart, so the 1e-6 tolerance used below absorbs rounding
// but not a wrong offset. A result left near the origin misses by hundreds of thousands of units.
constexpr double kX = 500000, kY = 3000000;
using ge::kPi;
const AcGeTol kTol(1e-6, 1e-6);

// Each stream built here gets this call before its first primitive, so a marker and a plot style
// are current when geometry arrives. A later PushSelectionMarker goes on top of the marker pushed
// here.
void PushMarker(Tarvel::CStreamAcad& stream, int marker) {
    stream.PushSelectionMarker(marker);
    stream.PushPlotStyle(AcDb::kPlotStyleNameByLayer, AcDbObjectId());
}

// Looks for the point anywhere in the array, so the tests that use it do not depend on the order
// in which crossings are returned. An empty array gives false.
bool Has(const AcGePoint3dArray& points, const AcGePoint3d& p) {
    for (int i = 0; i < points.length(); ++i)
        if (points[i].isEqualTo(p, kTol)) return true;
    return false;
}

using GeomStreamTest = suitetest::DrawingTest;

TEST_F(GeomStreamTest, ExtentsOfNothingStayEmpty) {
    Tarvel::CStreamExtent stream(Db());
    // Markers and plot styles are state, not geometry, so pushing them must leave the box empty.
    PushMarker(stream, 0);
    EXPECT_TRUE(stream.GetExtents().isEmpty());
}

// Each row draws one kind of primitive in untransformed coordinates and states its box there. The
// row then runs twice, plain and under a translation, and the expected corners move by the same
// vector.
TEST_F(GeomStreamTest, ExtentsApplyTheTransformToEveryPrimitive) {
    const AcGeVector3d shift(100, 200, 0);
    struct Row {
        const char* what;
        // A plain function pointer, so the rows can use only lambdas that capture nothing. They
        // reach kX and kY because those are constants at namespace scope; a local such as shift
        // could not be used in them.
        void (*draw)(Tarvel::CStreamExtent&);
        AcGePoint3d low, high; // untransformed
    };
    const Row rows[] = {
        {"line",
         [](Tarvel::CStreamExtent& s) { s.Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 4, kY + 2, 1)); },
         AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 4, kY + 2, 1)},
        {"3-d arc by its true bounds",
         [](Tarvel::CStreamExtent& s) {
             // The half turn runs over the top of the circle, so the box is 10 wide and 5 high.
             // Bounds from the end points alone would have no height, and those of the whole
             // circle would reach down to kY - 5.
             s.CircArc3d(AcGeCircArc3d(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5,
                                       0, kPi));
         },
         AcGePoint3d(kX - 5, kY, 0), AcGePoint3d(kX + 5, kY + 5, 0)},
        {"centre-form arc of a full turn",
         [](Tarvel::CStreamExtent& s) {
             // After a full turn the start and the end coincide at kX + 3, so a box from the end
             // points would shrink to one point. The expected box is 6 by 6.
             s.circularArc(AcGePoint3d(kX, kY, 0), 3, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2 * kPi);
         },
         AcGePoint3d(kX - 3, kY - 3, 0), AcGePoint3d(kX + 3, kY + 3, 0)},
        {"centre-form arc about -Z keeps its normal",
         [](Tarvel::CStreamExtent& s) {
             // Seen from +Z, a quarter turn about -Z runs clockwise, from (kX + 3, kY) to (kX, kY
             // - 3). If the normal were dropped, the arc would lie above kY instead.
             s.circularArc(AcGePoint3d(kX, kY, 0), 3, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi / 2);
         },
         AcGePoint3d(kX, kY - 3, 0), AcGePoint3d(kX + 3, kY, 0)},
        {"entity",
         [](Tarvel::CStreamExtent& s) {
             // The line lives on the stack and is gone when the lambda returns, before the extents
             // are read. Its box therefore has to be taken during the Entity call.
             AcDbLine line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 2, kY + 2, 0));
             s.Entity(&line);
         },
         AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 2, kY + 2, 0)},
        {"text box",
         [](Tarvel::CStreamExtent& s) {
             // Two characters at height 2.0 are expected to fill 2 by 2, which is one unit of
             // width for each character. The row therefore depends on how the text is measured,
             // not just on its insertion point.
             s.text(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 1.0, 0.0, L"AB");
         },
         AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 2, kY + 2, 0)},
        {"polygon",
         [](Tarvel::CStreamExtent& s) {
             const AcGePoint3d corners[3] = {{kX, kY, 0}, {kX + 6, kY, 0}, {kX, kY + 1, 0}};
             s.polygon(3, corners);
         },
         AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 6, kY + 1, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (bool moved : {false, true}) {
            // A new stream for each run, since extents accumulate and the pushed transform is not
            // popped.
            Tarvel::CStreamExtent stream(Db());
            PushMarker(stream, 0);
            // The transform has to be on the stack before the drawing call, because it is applied
            // to what is drawn after it.
            if (moved) stream.PushTransform(AcGeMatrix3d::translation(shift));
            row.draw(stream);
            const AcGeVector3d by = moved ? shift : AcGeVector3d();
            EXPECT_TRUE(stream.GetExtents().minPoint().isEqualTo(row.low + by, kTol)) << moved;
            EXPECT_TRUE(stream.GetExtents().maxPoint().isEqualTo(row.high + by, kTol)) << moved;
        }
    }
}

TEST_F(GeomStreamTest, MultilineTextsAreMeasuredOnlyWhenAsked) {
    AcDbMText mtext;
    mtext.setLocation(AcGePoint3d(kX, kY, 0));
    mtext.setContents(L"Sta. K1+200");
    mtext.setTextHeight(2.5);
    Tarvel::CStreamExtent stream(Db());
    PushMarker(stream, 0);
    // With the default setting the text is passed over and the box stays empty. Switching the
    // setting on does not bring back what was skipped, so the same entity is sent a second time.
    stream.Entity(&mtext);
    EXPECT_TRUE(stream.GetExtents().isEmpty());
    EXPECT_TRUE(stream.SetIncludeMText(true));
    stream.Entity(&mtext);
    EXPECT_FALSE(stream.GetExtents().isEmpty());
}

TEST_F(GeomStreamTest, SnapsFollowTheModeAndTheMarker) {
    const AcGePoint3d a(kX, kY, 0), b(kX + 10, kY + 4, 0);
    struct Row {
        const char* what;
        AcDb::OsnapMode mode;
        // mark is the marker the stream is built to look for, and drawnUnder is the one current
        // while the line is drawn. A mark of 0 is not a wildcard: the first row, drawn under 5,
        // gives no points.
        int mark, drawnUnder;
        int count;
    };
    const Row rows[] = {
        {"marker 5 against mark 0", AcDb::kOsModeEnd, 0, 5, 0},
        {"marker 5 against mark 5", AcDb::kOsModeEnd, 5, 5, 2},
        {"midpoint", AcDb::kOsModeMid, 0, 0, 1},
        {"no centre on a line", AcDb::kOsModeCen, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcGePoint3dArray points;
        AcDbIntArray ids;
        // The stream fills points and ids while primitives are drawn, so there is no separate call
        // to fetch the results.
        Tarvel::CStreamOSnap stream(Db(), row.mode, row.mark, a, a, AcGeMatrix3d::kIdentity, points, ids);
        PushMarker(stream, 0);
        // This lies above the 0 pushed just before, and the top marker is the one compared. Mark 5
        // with marker 5 therefore gives both ends of the line.
        stream.PushSelectionMarker(row.drawnUnder);
        stream.Line(a, b);
        EXPECT_EQ(points.length(), row.count);
    }
}

TEST_F(GeomStreamTest, SnapsOfPolylinesArcsAndEntities) {
    AcGePoint3dArray square;
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        square.append(AcGePoint3d(kX + dx, kY + dy, 0));
    // The four sides have eight ends between them, but each kind must give four points, so a
    // shared corner is not reported twice.
    for (int kind : {0, 1, 2}) {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        Tarvel::CStreamOSnap stream(Db(), AcDb::kOsModeEnd, 0, square[0], square[0], AcGeMatrix3d::kIdentity,
                                    points, ids);
        PushMarker(stream, 0);
        stream.Polyline(square, true, kind, 0);
        EXPECT_EQ(points.length(), 4) << "kind " << kind;
    }
    AcGePoint3dArray centres;
    AcDbIntArray ids;
    Tarvel::CStreamOSnap stream(Db(), AcDb::kOsModeCen, 0, square[0], square[0], AcGeMatrix3d::kIdentity,
                                centres, ids);
    PushMarker(stream, 0);
    // The stream looks for mark 0, yet the arc drawn under 9 still gives its centre. Arc centres
    // are thus not filtered by marker as the line ends above are.
    stream.PushSelectionMarker(9);
    stream.circularArc(AcGePoint3d(kX, kY, 0), 2, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi);
    ASSERT_EQ(centres.length(), 1);
    // Pushed after the arc, so it affects only the circle. The circle's own centre at kX + 50 must
    // come back at kX + 51.
    stream.PushTransform(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
    AcDbCircle circle(AcGePoint3d(kX + 50, kY, 0), AcGeVector3d::kZAxis, 2);
    stream.Entity(&circle);
    ASSERT_EQ(centres.length(), 2);
    EXPECT_TRUE(centres[1].isEqualTo(AcGePoint3d(kX + 51, kY, 0), kTol));
}

// A whole entity drawn under a transform snapped where it was not drawn: its
// snap points came back in its own coordinates.
TEST_F(GeomStreamTest, AnEntitysSnapPointsFollowTheStreamsTransform) {
    AcGePoint3dArray ends;
    AcDbIntArray ids;
    // The pick point is where the line's start lands after the translation, not where the entity's
    // own coordinates put it.
    const AcGePoint3d pick(kX + 10, kY + 10, 0);
    Tarvel::CStreamOSnap stream(Db(), AcDb::kOsModeEnd, 0, pick, pick, AcGeMatrix3d::kIdentity, ends, ids);
    PushMarker(stream, 0);
    stream.PushTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)));
    AcDbLine line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 4, kY, 0));
    stream.Entity(&line);
    ASSERT_EQ(ends.length(), 2);
    EXPECT_TRUE(ends[0].isEqualTo(AcGePoint3d(kX + 10, kY + 10, 0), kTol));
    EXPECT_TRUE(ends[1].isEqualTo(AcGePoint3d(kX + 14, kY + 10, 0), kTol));
}

TEST_F(GeomStreamTest, MidpointIsTransformed) {
    AcGePoint3dArray points;
    AcDbIntArray ids;
    const AcGePoint3d a(kX, kY, 0);
    Tarvel::CStreamOSnap stream(Db(), AcDb::kOsModeMid, 0, a, a, AcGeMatrix3d::kIdentity, points, ids);
    PushMarker(stream, 0);
    // The shift is along Z alone, so x and y show the halving and z shows the transform: 0 and 4
    // give 2, lifted to height 3.
    stream.PushTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 3)));
    stream.Line(a, AcGePoint3d(kX + 4, kY, 0));
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(kX + 2, kY, 3), kTol));
}

TEST_F(GeomStreamTest, PiecesAreCollectedUnderTheWantedMarker) {
    AcGePoint3dArray triangle;
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 0}, {0, 10}})
        triangle.append(AcGePoint3d(kX + dx, kY + dy, 5));
    Tarvel::CStreamIntersect stream(Db(), 0);
    // The stream wants marker 0, so the line drawn under 2 is dropped. The circular arc that
    // follows is kept under the same marker, which brings the count to 1.
    PushMarker(stream, 2);
    stream.Line(triangle[0], triangle[1]);
    EXPECT_EQ(stream.PieceCount(), 0);
    stream.circularArc(AcGePoint3d(kX, kY, 0), 2, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2 * kPi);
    EXPECT_EQ(stream.PieceCount(), 1);
    stream.PushSelectionMarker(0);
    stream.Polyline(triangle, true, 2, 0);
    EXPECT_EQ(stream.PieceCount(), 4); // a closed chain keeps its closing segment
    // Drawing the same triangle again adds three more pieces, 4 + 3 = 7, so duplicates are not
    // merged and kind 0 is collected like kind 2.
    stream.Polyline(triangle, true, 0, 0);
    EXPECT_EQ(stream.PieceCount(), 7);
}

TEST_F(GeomStreamTest, CrossingArcsOfTwoStreamsMeet) {
    Tarvel::CStreamIntersect mine(Db(), 0), theirs(Db(), 0);
    PushMarker(mine, 0);
    PushMarker(theirs, 0);
    // Two circles of radius 5 with centres 6 apart cross at x = 3 and y = 4 or -4, by the 3-4-5
    // triangle. Both arcs are upper halves, so only the crossing at +4 is real.
    mine.CircArc3d(
        AcGeCircArc3d(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0, kPi));
    theirs.CircArc3d(
        AcGeCircArc3d(AcGePoint3d(kX + 6, kY, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0, kPi));
    AcGePoint3dArray points;
    EXPECT_EQ(mine.IntersectStreams(&theirs, points, AcDb::kOnBothOperands), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(kX + 3, kY + 4, 0), kTol));
}

TEST_F(GeomStreamTest, ALineStoppingShortOfACircleMeetsItOnlyWhenExtended) {
    AcDbCircle circle(AcGePoint3d(kX + 20, kY, 0), AcGeVector3d::kZAxis, 5);
    struct Row {
        AcDb::Intersect type;
        int count;
    };
    // The line ends at kX + 10 and the circle starts at kX + 15. "This" is the stream and "Arg"
    // the entity, so extending the argument leaves the gap open, while extending the line reaches
    // both sides of the circle, at 15 and 25.
    for (const Row& row : {Row{AcDb::kOnBothOperands, 0}, Row{AcDb::kExtendArg, 0}, Row{AcDb::kExtendThis, 2},
                           Row{AcDb::kExtendBoth, 2}}) {
        Tarvel::CStreamIntersect stream(Db(), 0);
        PushMarker(stream, 0);
        stream.Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 10, kY, 0));
        AcGePoint3dArray points;
        EXPECT_EQ(stream.IntersectEntity(&circle, 0, points, row.type), row.count) << row.type;
        if (row.count == 2) {
            EXPECT_TRUE(Has(points, AcGePoint3d(kX + 15, kY, 0)));
            EXPECT_TRUE(Has(points, AcGePoint3d(kX + 25, kY, 0)));
        }
    }
}

TEST_F(GeomStreamTest, LinearPiecesMeetOnlyWhenBothAreLinear) {
    const AcGeLineSeg3d a(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 10, kY + 10, 0));
    const AcGeLineSeg3d b(AcGePoint3d(kX, kY + 10, 0), AcGePoint3d(kX + 10, kY, 0));
    // A full circle of radius 5 about the start of a, so it does cross a in space. The call must
    // still return 0, because one of the two curves is not linear.
    const AcGeCircArc3d arc(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, 5);
    AcGePoint3dArray points;
    EXPECT_EQ(Tarvel::CStreamIntersect::IntersectLinear(&a, &b, points), 1);
    EXPECT_TRUE(Has(points, AcGePoint3d(kX + 5, kY + 5, 0)));
    EXPECT_EQ(Tarvel::CStreamIntersect::IntersectLinear(&a, &arc, points), 0);
    // The failed call neither clears the array nor adds to it, so the earlier crossing is still
    // there.
    EXPECT_EQ(points.length(), 1);
}

} // namespace
