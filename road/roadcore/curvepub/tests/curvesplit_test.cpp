// Curves sorted, split and trimmed against closed outlines, and the inside,
// winding and left-of tests, on small drawings at survey coordinates.
#include "frame_test.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/acarray.h"
#include "ge/gearrays.h"
#include "ge/planegeom.h"

#include <memory>
#include <vector>

namespace {

// At 3,000,000 neighbouring doubles lie about 5e-10 apart, well below the tolerance of 1e-6 on the
// next line.
constexpr double kCurveSplitE = 500000.0, kCurveSplitN = 3000000.0;
constexpr double kCurveSplitNear = 1e-6;

// Takes small local coordinates and places them at the survey origin, in the plane z = 0.
AcGePoint3d CurveSplitP(double x, double y) {
    return AcGePoint3d(kCurveSplitE + x, kCurveSplitN + y, 0);
}

// The corners are given without repeating the first one, as the closed flag supplies the last
// side. Passing false gives the same vertices as an open outline.
std::unique_ptr<AcDbPolyline> Polygon(std::initializer_list<AcGePoint3d> corners, bool closed = true) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const AcGePoint3d& c : corners)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(c.x, c.y));
    polyline->setClosed(closed);
    return polyline;
}

// The square (0,0)–(10,10) from the survey origin, counter-clockwise.
std::unique_ptr<AcDbPolyline> Square() {
    return Polygon({CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10), CurveSplitP(0, 10)});
}

// Fixture for tests that read their results back from model space. Ids lists every kind of entity,
// and Lines picks the lines out of that list.
class CurveSplitTest : public frametest::BlankDrawingTest {
protected:
    // The lines of model space as (start, end).
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Lines() {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        for (const AcDbObjectId& id : Ids()) {
            AcDbLine* line = nullptr;
            // Skips entities that are not lines, and also a line still open for write. A test
            // therefore closes its lines before it calls this, or they go missing from the result.
            if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
            lines.emplace_back(line->startPoint(), line->endPoint());
            line->close();
        }
        return lines;
    }
    // Includes arcs and circles, which Lines leaves out.
    int Count() { return Ids().length(); }
    // A line posted to model space, open for write.
    AcDbLine* Posted(const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcDbLine(a, b);
        AcDbObjectId id;
        // The database owns the line from here on. The caller must close it, unless a trim has
        // erased and closed it already.
        EXPECT_EQ(DL::postToDatabase(line, false, id), Acad::eOk);
        return line;
    }
    // The entities of model space that are not erased.
    AcDbObjectIdArray Ids() {
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
            return AcDbObjectIdArray();
        // A copy of the ids, so the space can be closed and a caller may erase entities while it
        // walks the list.
        const AcDbObjectIdArray ids = space->entityIds();
        space->close();
        return ids;
    }
};

TEST(CurveSplit, PointsSortAlongTheCurveAndEqualParametersKeepTheirOrder) {
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(10, 0));
    AcGePoint3dArray points;
    for (double x : {7.0, 2.0, 5.0})
        points.append(CurveSplitP(x, 0));
    points.append(CurveSplitP(5, 3)); // the same closest point as x = 5: after it
    // The array is sorted in place. The points keep their own coordinates: (5,3) comes back as
    // given and is not moved onto the line.
    ASSERT_EQ(CurvePub::SortCurvePoints(&line, points), Acad::eOk);
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points[0], CurveSplitP(2, 0));
    EXPECT_EQ(points[1], CurveSplitP(5, 0));
    EXPECT_EQ(points[2], CurveSplitP(5, 3));
    EXPECT_EQ(points[3], CurveSplitP(7, 0));
}

TEST(CurveSplit, ClosedCopiesCloseNearlyClosedPolylinesOnly) {
    struct Row {
        double gap;
        bool closed;
    } rows[] = {{0.005, true}, {0.02, false}};
    for (const Row& row : rows) {
        // The last corner stops short of the start by the gap. With a limit of 0.01, a gap of
        // 0.005 is closed and one of 0.02 is not.
        auto open = Polygon({CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10), CurveSplitP(0, row.gap)}, false);
        // The copy is a new object that the caller owns, and null means that nothing could be
        // closed.
        std::unique_ptr<AcDbCurve> copy(CurvePub::GetCloseCurve(open.get(), 0.01));
        EXPECT_EQ(copy != nullptr, row.closed) << row.gap;
        if (copy) {
            EXPECT_TRUE(copy->isClosed());
        }
        EXPECT_FALSE(open->isClosed()) << "the source stays open";
    }
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(1, 0));
    // A line is no polyline and gets no copy, whatever the limit.
    EXPECT_EQ(CurvePub::GetCloseCurve(&line, 0.01), nullptr);
    EXPECT_EQ(CurvePub::GetCloseCurve(nullptr, 0.01), nullptr);
}

TEST(CurveSplit, WindingNumberFollowsTheTurn) {
    // The return value reports success and the turn comes back through the argument. 7 is neither
    // of the two turns, so an unwritten result shows.
    int winding = 7;
    auto ccw = Square();
    ASSERT_EQ(CurvePub::polyWindingNumber(ccw.get(), winding), 1);
    EXPECT_EQ(winding, 1);
    auto cw = Polygon({CurveSplitP(0, 0), CurveSplitP(0, 10), CurveSplitP(10, 10), CurveSplitP(10, 0)});
    ASSERT_EQ(CurvePub::polyWindingNumber(cw.get(), winding), 1);
    EXPECT_EQ(winding, -1);
    // A counter-clockwise outline with a bulging arc side still turns once.
    auto arcSide = Square();
    // Vertex 1 starts the side from (10,0) to (10,10). A bulge of 0.5 on its half length of 5
    // pushes the arc out by 2.5, to x = 12.5.
    arcSide->setBulgeAt(1, 0.5);
    ASSERT_EQ(CurvePub::polyWindingNumber(arcSide.get(), winding), 1);
    EXPECT_EQ(winding, 1);
    // Set again, as the earlier calls have written to it. An open outline has to return 0 and
    // leave this value standing.
    winding = 7;
    auto open = Polygon({CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10)}, false);
    EXPECT_EQ(CurvePub::polyWindingNumber(open.get(), winding), 0);
    EXPECT_EQ(winding, 7);
}

TEST_F(CurveSplitTest, PointsInsideOrOnTheOutlineCount) {
    auto square = Square();
    struct Row {
        AcGePoint3d point;
        int inside;
    } rows[] = {{CurveSplitP(5, 5), 1}, {CurveSplitP(10, 5), 1}, {CurveSplitP(0, 0), 1}, {CurveSplitP(15, 5), 0}, {CurveSplitP(5, -0.01), 0}};
    for (const Row& row : rows)
        EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), row.point), row.inside)
            << row.point.x - kCurveSplitE << "," << row.point.y - kCurveSplitN;
    // A lone line encloses no area, so even its own start point is not inside. The failure is told
    // by the trace message, as 0 is also the normal answer for outside.
    AcDbLine open(CurveSplitP(0, 0), CurveSplitP(1, 1));
    frametest::TraceLines trace;
    EXPECT_EQ(CurvePub::IsInsideCurve(&open, CurveSplitP(0, 0)), 0);
    EXPECT_TRUE(trace.Has(L"\nIsInsideCurve:计算外包面域失败!"));
}

TEST_F(CurveSplitTest, EntitiesInsideCrossingOrBesideAnOutline) {
    auto square = Square();
    // This circle and the next differ in their centres. The second sits on the side x = 10 and
    // spans x = 8 to 12, so its answer depends on the crossing flag.
    AcDbCircle inside(CurveSplitP(5, 5), AcGeVector3d::kZAxis, 2);
    AcDbCircle crossing(CurveSplitP(10, 5), AcGeVector3d::kZAxis, 2);
    AcDbLine beside(CurveSplitP(12, 0), CurveSplitP(14, 10));
    // The square's corners are about 7.1 from the centre, so a radius of 20 passes clear around
    // them. Overlapping extents alone must not count as inside.
    AcDbCircle around(CurveSplitP(5, 5), AcGeVector3d::kZAxis, 20); // extents overlap, no crossing, outside
    struct Row {
        const AcDbEntity* entity;
        int withCrossing, withoutCrossing;
    } rows[] = {{&inside, 1, 1}, {&crossing, 1, 0}, {&beside, 0, 0}, {&around, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), row.entity, true), row.withCrossing)
            << row.entity->isA()->name();
        EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), row.entity, false), row.withoutCrossing)
            << row.entity->isA()->name();
    }
    auto open = Polygon({CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10)}, false);
    // The circle's centre (5,5) lies within these corners' extents, but an open outline has no
    // inside.
    EXPECT_EQ(CurvePub::IsInsideCurve(open.get(), &inside, true), 0);

    // The point-array form takes the corners without the first repeated.
    AcGePoint3dArray corners;
    for (const AcGePoint3d& c : {CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10), CurveSplitP(0, 10)})
        corners.append(c);
    auto* posted = new AcDbCircle(CurveSplitP(5, 5), AcGeVector3d::kZAxis, 2);
    AcDbObjectId id;
    // Posted with true, so no close call follows here, unlike the lines from Posted.
    ASSERT_EQ(DL::postToDatabase(posted, true, id), Acad::eOk);
    EXPECT_EQ(CurvePub::IsInsideCurve(corners, id, false), 1);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    EXPECT_EQ(CurvePub::IsInsideCurve(corners, name, false), 1);
    // Without (0,10) the closing side runs from (10,10) to (0,0), straight through the circle's
    // centre.
    corners.removeLast(); // a triangle (0,0), (10,0), (10,10): the circle crosses it
    EXPECT_EQ(CurvePub::IsInsideCurve(corners, name, false), 0);

    // The region form reports its state.
    AcArray<void*> curves, regions;
    curves.append(square.get());
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    // The array holds untyped pointers, so each is taken back to the object base class before the
    // cast down. The region is a new object that the test has to free.
    std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(static_cast<AcDbObject*>(regions[0])));
    // The state tells apart what the return value joins together: -1 is inside, 0 crossing and 1
    // outside, while the return is 1 for inside alone. The starting 5 is none of these.
    int state = 5;
    EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), region.get(), &inside, state), 1);
    EXPECT_EQ(state, -1);
    EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), region.get(), &crossing, state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(CurvePub::IsInsideCurve(square.get(), region.get(), &beside, state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(CurvePub::IsInsideCurve(region.get(), CurveSplitP(10, 5)), 1) << "on the boundary";
}

TEST_F(CurveSplitTest, TrimOutsideKeepsInsidePiecesAndDropsEdgeRunners) {
    auto square = Square();
    AcDbLine* crossing = Posted(CurveSplitP(5, 5), CurveSplitP(15, 5));
    // The line is cut at x = 10 and replaced by its inside piece from (5,5) to (10,5). The old
    // pointer must not be used after the call.
    ASSERT_EQ(CurvePub::TrimOutsideCurve(square.get(), crossing, true), 1); // erased and closed here
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].first.isEqualTo(CurveSplitP(5, 5)));
    EXPECT_TRUE(lines[0].second.isEqualTo(CurveSplitP(10, 5), AcGeTol(kCurveSplitNear, kCurveSplitNear)));

    // Along the bottom edge and beyond it: the part on the edge goes.
    AcDbLine* along = Posted(CurveSplitP(-5, 0), CurveSplitP(15, 0));
    // The cuts at x = 0 and x = 10 leave two outer parts and one that lies on the side itself. All
    // three go, so the count stays at the one piece from before.
    ASSERT_EQ(CurvePub::TrimOutsideCurve(square.get(), along, true), 1);
    EXPECT_EQ(Lines().size(), 1u);

    // Wholly inside with the erase flag off: the line stays and a copy joins it.
    AcDbLine* inside = Posted(CurveSplitP(2, 2), CurveSplitP(8, 3));
    ASSERT_EQ(CurvePub::TrimOutsideCurve(square.get(), inside, false), 1);
    // The call did not erase this line, so it is still open for write. Left that way, Lines would
    // miss it and count 2, not the 1 earlier piece, the line and its copy.
    inside->close();
    EXPECT_EQ(Lines().size(), 3u);

    AcDbCircle circle(CurveSplitP(5, 5), AcGeVector3d::kZAxis, 1);
    // Circles are refused here. TrimCircleOutsideCurve takes them.
    EXPECT_EQ(CurvePub::TrimOutsideCurve(square.get(), &circle, false), 0);
    AcDbLine boundaryLine(CurveSplitP(0, 0), CurveSplitP(1, 0));
    AcDbLine loose(CurveSplitP(1, 1), CurveSplitP(2, 2));
    // The boundary must be a closed curve, and a line is not.
    EXPECT_EQ(CurvePub::TrimOutsideCurve(&boundaryLine, &loose, false), 0);
}

TEST_F(CurveSplitTest, TrimInsideRemovesInsidePartsAndWhollyInsideCurves) {
    auto square = Square();
    AcDbLine* inside = Posted(CurveSplitP(2, 2), CurveSplitP(8, 3));
    // Taken before the call, because the trim closes the line and the pointer is of no use
    // afterwards.
    const AcDbObjectId insideId = inside->objectId();
    ASSERT_EQ(CurvePub::TrimInsideCurve(square.get(), inside, false), 1);
    EXPECT_TRUE(insideId.isErased()) << "goes whatever the flag says";

    AcDbLine* outside = Posted(CurveSplitP(12, 2), CurveSplitP(18, 3));
    // Nothing of this line is inside, so it stays even with the erase flag on, and it is still
    // open for the test to close.
    ASSERT_EQ(CurvePub::TrimInsideCurve(square.get(), outside, true), 1);
    outside->close();
    EXPECT_EQ(Lines().size(), 1u);

    AcDbLine* crossing = Posted(CurveSplitP(5, 5), CurveSplitP(15, 5));
    // The part from x = 5 to x = 10 goes. What is left, x = 10 to x = 15, is appended to model
    // space behind the outside line, hence index 1 below.
    ASSERT_EQ(CurvePub::TrimInsideCurve(square.get(), crossing, true), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].first.isEqualTo(CurveSplitP(10, 5), AcGeTol(kCurveSplitNear, kCurveSplitNear)));
    EXPECT_TRUE(lines[1].second.isEqualTo(CurveSplitP(15, 5)));

    auto open = Polygon({CurveSplitP(0, 0), CurveSplitP(10, 0), CurveSplitP(10, 10)}, false);
    AcDbLine loose(CurveSplitP(1, 1), CurveSplitP(2, 2));
    // An open outline has no inside to trim away, so the call returns 0.
    EXPECT_EQ(CurvePub::TrimInsideCurve(open.get(), &loose, false), 0);
}

// An intersection 0.05 from the trimmed curve's end does not cut it; one 0.2
// from it does.
TEST_F(CurveSplitTest, IntersectionsNearTheCurvesEndsAreIgnored) {
    auto square = Square();
    struct Row {
        double end;    // x of the line's end inside the square
        double keptTo; // x where the line in the drawing ends afterwards
    } rows[] = {{9.95, 9.95}, {9.8, 10}};
    // Both lines start at x = 12 and cross the side at x = 10. With the end at 9.95 the crossing
    // is too close to count and the whole line stays. With 9.8 the line is cut and its outer part
    // ends at 10.
    for (const Row& row : rows) {
        AcDbLine* line = Posted(CurveSplitP(12, 5), CurveSplitP(row.end, 5));
        const AcDbObjectId id = line->objectId();
        ASSERT_EQ(CurvePub::TrimInsideCurve(square.get(), line, true), 1);
        if (!id.isErased()) line->close(); // uncut: left open for the caller
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << row.end;
        EXPECT_NEAR(lines[0].second.x - kCurveSplitE, row.keptTo, kCurveSplitNear) << row.end;
        // Empties the drawing, so the next row can again expect a single line.
        for (const AcDbObjectId& left : Ids()) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, left, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
}

TEST_F(CurveSplitTest, CirclesKeepTheArcsInsideTheBoundary) {
    auto square = Square();
    auto* circle = new AcDbCircle(CurveSplitP(10, 5), AcGeVector3d::kZAxis, 2);
    AcDbObjectId circleId;
    ASSERT_EQ(DL::postToDatabase(circle, false, circleId), Acad::eOk);
    AcDbObjectIdArray ids;
    // The circle is centred on the side x = 10, so its left half is inside. The call erases the
    // circle, hands back the ids of the new arcs and leaves nothing for the test to close.
    ASSERT_EQ(CurvePub::TrimCircleOutsideCurve(square.get(), circle, ids), 1);
    EXPECT_TRUE(circleId.isErased());
    ASSERT_EQ(ids.length(), 1);
    AcDbArc* arc = nullptr;
    ASSERT_EQ(acdbOpenObject(arc, ids[0], AcDb::kForRead), Acad::eOk);
    AcGePoint3d mid;
    // An arc's parameter is its angle. The inside half runs from 90° to 270°, so the mean is 180°
    // and the point there is at x = 10 - 2 = 8.
    arc->getPointAtParam((arc->startAngle() + arc->endAngle()) / 2, mid);
    arc->close();
    EXPECT_NEAR(mid.x, kCurveSplitE + 8, kCurveSplitNear);

    // A circle that meets nothing is kept, inside or out.
    auto* away = new AcDbCircle(CurveSplitP(30, 5), AcGeVector3d::kZAxis, 2);
    ASSERT_EQ(CurvePub::TrimCircleOutsideCurve_old(square.get(), away, true), 1);
    // Count is used because neither entity is a line and Lines would find nothing.
    EXPECT_EQ(Count(), 2) << "the arc and the whole circle";
}

TEST(CurveSplit, TrimToARegionHandsOutTheInsidePieces) {
    auto square = Square();
    AcArray<void*> curves, regions;
    curves.append(square.get());
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    // The region is made from the same square that is passed beside it, so the two describe one
    // area.
    std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(static_cast<AcDbObject*>(regions[0])));

    AcDbLine crossing(CurveSplitP(5, 5), CurveSplitP(15, 5));
    AcDbLine inside(CurveSplitP(2, 2), CurveSplitP(3, 8));
    AcDbLine outside(CurveSplitP(12, 2), CurveSplitP(13, 8));
    AcGePoint3dArray vertices; // an old-style polyline: exploded, then trimmed
    for (const AcGePoint3d& v : {CurveSplitP(-5, 2), CurveSplitP(5, 2), CurveSplitP(5, 15)})
        vertices.append(v);
    // The vertices (-5,2), (5,2) and (5,15) give two segments. The first is inside from x = 0 to 5
    // and the second from y = 2 to 10, so two pieces with a total of 5 + 8 = 13 are kept.
    AcDb2dPolyline old(AcDb::k2dSimplePoly, vertices);
    struct Row {
        const AcDbCurve* curve;
        int pieces;
        double inside; // length kept
    } rows[] = {{&crossing, 1, 5}, {&inside, 1, inside.length()}, {&outside, 0, 0}, {&old, 2, 13}};
    for (const Row& row : rows) {
        AcArray<void*> pieces;
        // The return is 1 for the outside line as well. Having no pieces is a valid result and not
        // a failure.
        ASSERT_EQ(CurvePub::TrimOutsideCurve(square.get(), region.get(), row.curve, pieces), 1);
        EXPECT_EQ(pieces.length(), row.pieces) << row.curve->isA()->name();
        double length = 0;
        for (void* p : pieces) {
            const AcDbCurve* piece = AcDbCurve::cast(static_cast<AcDbObject*>(p));
            double end = 0, part = 0;
            piece->getEndParam(end);
            // The distance at the end parameter is the length of any kind of curve, so the sum
            // does not depend on the type of the pieces.
            piece->getDistAtParam(end, part);
            length += part;
        }
        EXPECT_NEAR(length, row.inside, kCurveSplitNear) << row.curve->isA()->name();
        // The pieces are in no drawing and belong to the caller.
        DL::DeleteAcDbObjectPtrArray(pieces);
    }
    AcDbLine boundaryLine(CurveSplitP(0, 0), CurveSplitP(1, 0));
    AcArray<void*> none;
    EXPECT_EQ(CurvePub::TrimOutsideCurve(&boundaryLine, region.get(), &crossing, none), 0);
}

TEST_F(CurveSplitTest, SplittingByBoundariesSortsPiecesInsideAndOutside) {
    auto square = Square();
    AcDbLine line(CurveSplitP(-5, 5), CurveSplitP(15, 5));
    AcArray<void*> inside, outside;
    // The line is cut at x = 0 and x = 10. The middle part is inside and the two ends are outside.
    ASSERT_TRUE(CurvePub::SplitCurves(square.get(), &line, inside, outside));
    EXPECT_EQ(inside.length(), 1);
    EXPECT_EQ(outside.length(), 2);
    DL::DeleteAcDbObjectPtrArray(inside);
    DL::DeleteAcDbObjectPtrArray(outside);

    AcArray<void*> boundaries;
    boundaries.append(square.get());
    AcDbLine within(CurveSplitP(1, 1), CurveSplitP(2, 2));
    // The form for several boundaries. A curve that meets none of them is still handed out, as one
    // whole piece.
    ASSERT_TRUE(CurvePub::SplitCurves(boundaries, &within, inside, outside));
    EXPECT_EQ(inside.length(), 1);
    EXPECT_TRUE(outside.isEmpty());
    DL::DeleteAcDbObjectPtrArray(inside);
    // A null curve is refused, in contrast to an uncut one.
    EXPECT_FALSE(CurvePub::SplitCurves(boundaries, nullptr, inside, outside));
}

TEST_F(CurveSplitTest, SplittingAtPointsInTurnHandsOutEveryPiece) {
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(10, 0));
    AcGePoint3dArray points;
    points.append(CurveSplitP(3, 0));
    points.append(CurveSplitP(7, 0));
    AcArray<void*> pieces;
    // The points are given in order along the line. The cuts at 3 and 7 give lengths of 3, 4 and
    // 3, which must add up to the full 10.
    CurvePub::SplitCurves(&line, points, pieces);
    ASSERT_EQ(pieces.length(), 3);
    double total = 0;
    for (void* p : pieces)
        total += AcDbLine::cast(static_cast<AcDbObject*>(p))->length();
    EXPECT_NEAR(total, 10, kCurveSplitNear);
    DL::DeleteAcDbObjectPtrArray(pieces);

    // A last point at the end: the remaining curve is the last piece.
    points.setLogicalLength(0);
    points.append(CurveSplitP(4, 0));
    points.append(CurveSplitP(10, 0));
    CurvePub::SplitCurves(&line, points, pieces);
    // The pieces run from 0 to 4 and from 4 to 10. The point on the end adds no piece of zero
    // length.
    ASSERT_EQ(pieces.length(), 2);
    DL::DeleteAcDbObjectPtrArray(pieces);
}

TEST_F(CurveSplitTest, BreakingADrawingCurveReplacesItByItsPieces) {
    AcDbLine* line = Posted(CurveSplitP(0, 0), CurveSplitP(10, 0));
    const AcDbObjectId id = line->objectId();
    // Closed first, because the break is given the id and has to open the line itself.
    line->close();
    AcGePoint3dArray points;
    points.append(CurveSplitP(6, 0));
    // Behind the first point in the array but before it on the line. The pieces are 0 to 2, 2 to 6
    // and 6 to 10.
    points.append(CurveSplitP(2, 0));
    AcDbObjectIdArray ids;
    ASSERT_EQ(CurvePub::CurveEntBreak(id, points, ids), Acad::eOk);
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(Lines().size(), 3u);

    AcDbLine loose(CurveSplitP(0, 0), CurveSplitP(10, 0));
    AcArray<AcDbCurve*> pieces;
    // For a curve outside the drawing the call returns the number of pieces rather than a status.
    // It hands out objects that the caller deletes, not ids.
    EXPECT_EQ(CurvePub::CurveEntBreak(&loose, points, pieces), 3);
    EXPECT_EQ(points[0], CurveSplitP(2, 0)) << "sorted in the caller's array";
    DL::DeleteAcDbObjectPtrArray(pieces);
}

TEST(CurveSplit, ConstructionLinesAndCirclesSplitAtPoints) {
    AcDbXline xline;
    // A construction line has no ends, so one point splits it into two rays from that point. Their
    // unit directions are opposite, which makes the dot product -1.
    xline.setBasePoint(CurveSplitP(0, 0));
    xline.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGePoint3dArray one;
    one.append(CurveSplitP(4, 0));
    AcArray<void*> pieces;
    CurvePub::SplitXLine(&xline, one, pieces);
    ASSERT_EQ(pieces.length(), 2);
    const AcDbRay* a = AcDbRay::cast(static_cast<AcDbObject*>(pieces[0]));
    const AcDbRay* b = AcDbRay::cast(static_cast<AcDbObject*>(pieces[1]));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->basePoint(), CurveSplitP(4, 0));
    EXPECT_EQ(b->basePoint(), CurveSplitP(4, 0));
    EXPECT_NEAR(a->unitDir().dotProduct(b->unitDir()), -1, kCurveSplitNear);
    DL::DeleteAcDbObjectPtrArray(pieces);

    AcGePoint3dArray two;
    // Again given against the line's direction. Two points make three pieces, and the first in the
    // array is the finite one between them.
    two.append(CurveSplitP(8, 0));
    two.append(CurveSplitP(2, 0));
    CurvePub::SplitXLine(&xline, two, pieces);
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbObject*>(pieces[0])), nullptr);
    DL::DeleteAcDbObjectPtrArray(pieces);
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(1, 0));
    // A plain line is not split by this call, and the array stays empty.
    CurvePub::SplitXLine(&line, two, pieces);
    EXPECT_TRUE(pieces.isEmpty());

    AcDbCircle circle(CurveSplitP(0, 0), AcGeVector3d::kZAxis, 5);
    AcGePoint3dArray around;
    // The points are at 90° and 180°. The arcs of a quarter and three quarters measure 2.5π and
    // 7.5π, together the whole circumference of 10π.
    around.append(CurveSplitP(0, 5));
    around.append(CurveSplitP(-5, 0));
    CurvePub::SplitCircle(&circle, around, pieces);
    ASSERT_EQ(pieces.length(), 2);
    double length = 0;
    for (void* p : pieces) {
        const AcDbArc* arc = AcDbArc::cast(static_cast<AcDbObject*>(p));
        double end = 0, part = 0;
        arc->getEndParam(end);
        arc->getDistAtParam(end, part);
        length += part;
    }
    EXPECT_NEAR(length, 10 * ge::kPi, kCurveSplitNear);
    DL::DeleteAcDbObjectPtrArray(pieces);
}

TEST(CurveSplit, PiecesThroughAndNotThroughAPoint) {
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(10, 0));
    AcGePoint3dArray splits;
    splits.append(CurveSplitP(4, 0));
    // The split at x = 4 leaves two pieces, and the point falls on the one from 4 to 10. Being
    // 0.005 off the line is accepted, while 0.5 below is not. The piece returned is new and owned
    // by the caller.
    std::unique_ptr<AcDbCurve> through(CurvePub::FindPointInCurveSeg(&line, splits, CurveSplitP(7, 0.005)));
    ASSERT_NE(through, nullptr);
    AcGePoint3d s;
    through->getStartPoint(s);
    EXPECT_TRUE(s.isEqualTo(CurveSplitP(4, 0), AcGeTol(kCurveSplitNear, kCurveSplitNear)));
    EXPECT_EQ(CurvePub::FindPointInCurveSeg(&line, splits, CurveSplitP(7, 0.5)), nullptr);
    // The opposite choice: (7,0) is on the second piece, so the first one, from 0 to 4, is
    // returned.
    std::unique_ptr<AcDbCurve> other(CurvePub::FindPointNotInCurveSeg(&line, CurveSplitP(4, 0), CurveSplitP(7, 0)));
    ASSERT_NE(other, nullptr);
    other->getStartPoint(s);
    EXPECT_EQ(s, CurveSplitP(0, 0));
}

TEST(CurveSplit, LeftOfTheCurvesDirection) {
    AcDbLine line(CurveSplitP(0, 0), CurveSplitP(10, 0));
    EXPECT_TRUE(CurvePub::IsLeftOfCurve(&line, CurveSplitP(5, 3)));
    EXPECT_FALSE(CurvePub::IsLeftOfCurve(&line, CurveSplitP(5, -3)));
    // The same point changes sides once the start and end are swapped, so the answer follows the
    // curve's direction and not its position.
    line.reverseCurve();
    EXPECT_FALSE(CurvePub::IsLeftOfCurve(&line, CurveSplitP(5, 3)));
}

} // namespace
