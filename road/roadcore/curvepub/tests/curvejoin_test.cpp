// Joining and ordering loose curves, reversing, and points on curves, at
// survey coordinates. The curves are in no drawing; the leak checker sees
// whether every joined or dropped curve was deleted once.
#include "curvefixture.h"

#include "roadcore/curvepub/curvejoin.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ge/acarray.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using framecurves::P;
using ge::kPi;
// Much finer than the joining tolerances of 0.01 and 0.001 used below, so an end that was moved by
// a join does not pass for the original one.
const AcGeTol kCurveJoinTol(1e-6, 1e-6);

// The caller, or the array the line is put in, owns it until a function under test deletes it.
AcDbCurve* Loose(const AcGePoint3d& a, const AcGePoint3d& b) {
    return new AcDbLine(a, b);
}

// Like the fixture's Polyline, but the result is in no drawing and belongs to the caller. The z of
// the points is dropped.
AcDbPolyline* Poly(std::initializer_list<std::pair<AcGePoint3d, double>> vertices, bool closed = false) {
    auto* pl = new AcDbPolyline();
    unsigned i = 0;
    for (const auto& [p, bulge] : vertices)
        pl->addVertexAt(i++, AcGePoint2d(p.x, p.y), bulge);
    pl->setClosed(closed);
    return pl;
}

// The array holds bare void pointers, so the entry is taken as an AcDbObject first and then cast
// down. Neither step checks the type; the tests do that with cast().
AcDbCurve* At(const AcArray<void*>& curves, int i) {
    return static_cast<AcDbCurve*>(static_cast<AcDbObject*>(curves[i]));
}

// Deletes through AcDbObject, since deleting a void pointer would run no destructor. Null entries
// do no harm, and the emptied array can be filled again.
void DeleteAll(AcArray<void*>& curves) {
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcDbObject*>(curves[i]);
    curves.setLogicalLength(0);
}

// Reads the stored vertices in order; a closed polyline does not give its first point again at the
// end.
std::vector<AcGePoint3d> Vertices(const AcDbPolyline* pl) {
    std::vector<AcGePoint3d> points;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        pl->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

class CurveJoinTest : public framecurves::CurveDrawingTest {};

TEST_F(CurveJoinTest, ChainsWithinTheToleranceBecomeOneCurve) {
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(10, 0)));
    curves.append(Loose(P(20, 20), P(30, 20)));
    curves.append(Loose(P(10, 5), P(10.005, 0))); // backwards, 0.005 off
    // The first and third lines meet with a gap of 0.005 and become one curve at index 0; the line
    // between them in the array moves to index 1, still a line.
    CurvePub::CurvesCompositeToMulti(curves, 0.01);
    ASSERT_EQ(curves.length(), 2);
    const AcDbPolyline* joined = AcDbPolyline::cast(At(curves, 0));
    ASSERT_NE(joined, nullptr);
    const auto v = Vertices(joined);
    // The count is left open upwards, because the small gap may or may not leave a vertex of its
    // own.
    ASSERT_GE(v.size(), 3u);
    // The chain may run either way, so both ends are accepted in either place. They must match to
    // 1e-6: the gap is closed at the joint, not by moving the outer ends.
    EXPECT_TRUE(v.front().isEqualTo(P(10, 5), kCurveJoinTol) || v.front().isEqualTo(P(0, 0), kCurveJoinTol));
    EXPECT_TRUE(v.back().isEqualTo(P(10, 5), kCurveJoinTol) || v.back().isEqualTo(P(0, 0), kCurveJoinTol));
    const AcDbLine* alone = AcDbLine::cast(At(curves, 1));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->startPoint(), P(20, 20));
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, JoinedPolylinesKeepEveryVertex) {
    // Each polyline of several segments is a composite of its own; the
    // joined chain used to keep only the last end.
    AcArray<void*> curves;
    curves.append(static_cast<AcDbObject*>(Poly({{P(0, 0), 0}, {P(4, 0), 0}, {P(4, 5), 0}})));
    curves.append(static_cast<AcDbObject*>(Poly({{P(4, 5), 0}, {P(10, 10), 0}, {P(12, 10), 0}})));
    CurvePub::CurvesCompositeToMulti(curves, 0.001);
    ASSERT_EQ(curves.length(), 1);
    const AcDbPolyline* joined = AcDbPolyline::cast(At(curves, 0));
    ASSERT_NE(joined, nullptr);
    std::vector<AcGePoint3d> v = Vertices(joined);
    // Brings the result into one direction before comparing, as the join may return it either way
    // round.
    if (!v.empty() && v.front().isEqualTo(P(12, 10), kCurveJoinTol)) std::reverse(v.begin(), v.end());
    // Six vertices go in and five come out, because (4, 5), where the polylines meet, is kept
    // once.
    const AcGePoint3d expected[] = {P(0, 0), P(4, 0), P(4, 5), P(10, 10), P(12, 10)};
    ASSERT_EQ(v.size(), 5u);
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_TRUE(v[i].isEqualTo(expected[i], kCurveJoinTol)) << i;
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, EndsBeyondTheToleranceStayApart) {
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(10, 0)));
    curves.append(Loose(P(10.02, 0), P(10, 5)));
    // The ends are 0.02 apart, twice the tolerance. Both curves must remain lines, not polylines
    // of one segment.
    CurvePub::CurvesCompositeToMulti(curves, 0.01);
    ASSERT_EQ(curves.length(), 2);
    EXPECT_TRUE(AcDbLine::cast(At(curves, 0)));
    EXPECT_TRUE(AcDbLine::cast(At(curves, 1)));
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, ChainThatCannotBeJoinedKeepsItsCurves) {
    // A 3D polyline has no geometry-curve form, so the chain's join fails;
    // its curves used to be deleted and a null entry left in their place.
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(10, 0)));
    AcGePoint3dArray vertices;
    vertices.append(P(10, 0));
    vertices.append(P(10, 10));
    // It starts exactly at the line's end, so the two do form a chain and the gap cannot be the
    // reason they stay separate.
    curves.append(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    CurvePub::CurvesCompositeToMulti(curves, 0.01);
    ASSERT_EQ(curves.length(), 2);
    for (int i = 0; i < curves.length(); ++i)
        EXPECT_NE(curves[i], nullptr);
    // The order of the two afterwards is left open; what counts is that both kinds are still
    // there.
    EXPECT_TRUE(AcDbLine::cast(At(curves, 0)) || AcDbLine::cast(At(curves, 1)));
    EXPECT_TRUE(AcDb3dPolyline::cast(At(curves, 0)) || AcDb3dPolyline::cast(At(curves, 1)));
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, CompositeOfCurvesThatDoNotChainLeavesThemAsTheyWere) {
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(10, 0)));
    curves.append(Loose(P(50, 0), P(60, 0)));
    // The lines are 40 apart. On failure the result is null and the array still holds both curves,
    // which stay the caller's to delete.
    EXPECT_EQ(CurvePub::CurvesComposite(curves, false, 0.01), nullptr);
    ASSERT_EQ(curves.length(), 2);
    EXPECT_EQ(AcDbLine::cast(At(curves, 1))->startPoint(), P(50, 0));

    DeleteAll(curves);
    curves.append(Loose(P(0, 0), P(10, 0)));
    curves.append(Loose(P(20, 0), P(10, 0)));
    curves.append(Poly({{P(20, 0), 0}, {P(20, 10), 0}}));
    // On success the new curve belongs to the caller, while the array is emptied and its curves
    // are gone, so no DeleteAll follows.
    std::unique_ptr<AcDbCurve> joined(CurvePub::CurvesComposite(curves, false, 0.01));
    ASSERT_TRUE(joined);
    EXPECT_TRUE(curves.isEmpty()) << "the joined curves are deleted";
    AcGePoint3d s, e;
    joined->getStartPoint(s);
    joined->getEndPoint(e);
    // The result follows the first curve's direction: (0, 0), (10, 0), (20, 0), (20, 10), with the
    // second line turned round on the way.
    EXPECT_TRUE(s.isEqualTo(P(0, 0), kCurveJoinTol));
    EXPECT_TRUE(e.isEqualTo(P(20, 10), kCurveJoinTol));
}

TEST_F(CurveJoinTest, SortTurnsCurvesIntoOneChainAndDeletesTheFarOne) {
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(10, 0)));
    curves.append(Loose(P(100, 100), P(110, 100)));
    curves.append(Loose(P(20, 0), P(10, 0)));
    // The third line meets the first at (10, 0) and moves up behind it, turned to run from 10 to
    // 20. The line at (100, 100) fits nowhere and is deleted by the sort, so the test must not
    // touch it again.
    CurvePub::SortCurveArray(curves, 0.01);
    ASSERT_EQ(curves.length(), 2);
    const AcDbLine* second = AcDbLine::cast(At(curves, 1));
    EXPECT_EQ(second->startPoint(), P(10, 0));
    EXPECT_EQ(second->endPoint(), P(20, 0));
    DeleteAll(curves);

    curves.append(Loose(P(10, 0), P(0, 0))); // its end leads nowhere: turned round
    curves.append(Loose(P(10, 0), P(20, 0)));
    CurvePub::SortCurveArray(curves, 0.01);
    ASSERT_EQ(curves.length(), 2);
    // Even the first curve may be turned: from (0, 0) to (10, 0) its end now meets the start of
    // the second.
    EXPECT_EQ(AcDbLine::cast(At(curves, 0))->startPoint(), P(0, 0));
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, NearestEndOnATieIsNotTheStart) {
    AcArray<void*> curves;
    curves.append(nullptr);
    // The circle's start at (10, 5) is about 5.39 from (5, 3), nearer than the line's ends at
    // about 5.83. Index 2 below therefore shows that the circle is passed over, as the null entry
    // is.
    curves.append(new AcDbCircle(P(5, 5), AcGeVector3d::kZAxis, 5));
    curves.append(Loose(P(0, 0), P(10, 0)));
    // Starts as true, so that the false expected after the first call must have been written by
    // it.
    bool atStart = true;
    EXPECT_EQ(CurvePub::FindNearCurveAtCurveArray(curves, P(5, 3), atStart, 10), 2);
    EXPECT_FALSE(atStart);
    // From (1, 0) the start is 1 away and the end 9, so the start is chosen.
    EXPECT_EQ(CurvePub::FindNearCurveAtCurveArray(curves, P(1, 0), atStart, 10), 2);
    EXPECT_TRUE(atStart);
    EXPECT_EQ(CurvePub::FindNearCurveAtCurveArray(curves, P(5, 3), atStart, 1), -1) << "beyond the tolerance";
    AcArray<void*> none;
    EXPECT_EQ(CurvePub::FindNearCurveAtCurveArray(none, P(5, 3), atStart, 1), -1);
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, LinesJoinIntoAPolylineNearerEndFirst) {
    AcDbPolyline* pl = Poly({{P(0, 0), 0}, {P(10, 0), 0}});
    AcDbLine line(P(20, 0), P(10, 0));
    // The line's end at (10, 0) is nearer to the polyline's last vertex, so it is added before
    // (20, 0). It repeats the vertex already there, which makes four. The polyline is extended in
    // place and returned; the line is a local object and stays the test's.
    EXPECT_EQ(CurvePub::PolylineAddLine(pl, &line), pl);
    const auto v = Vertices(pl);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2], P(10, 0));
    EXPECT_EQ(v[3], P(20, 0));
    delete pl;

    AcArray<AcDbCurve*> loose;
    loose.append(Loose(P(0, 0), P(10, 0)));
    loose.append(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 1)); // deleted too
    loose.append(Loose(P(20, 0), P(10, 0)));
    // CurveJoin takes over the curves in the array, so the test deletes none of them and owns the
    // polyline alone.
    std::unique_ptr<AcDbPolyline> joined(CurvePub::CurveJoin(loose));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->numVerts(), 4u) << "every line adds both ends";
    AcArray<AcDbCurve*> nothing;
    nothing.append(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 1));
    // With no line among the curves there is no polyline; the circle is still left to CurveJoin to
    // delete.
    EXPECT_EQ(CurvePub::CurveJoin(nothing), nullptr);
}

TEST_F(CurveJoinTest, ReversingNegatesBulgesAndSwapsWidths) {
    std::unique_ptr<AcDbPolyline> pl(Poly({{P(0, 0), 0.5}, {P(10, 0), 0}, {P(20, 0), 0}}));
    // Bulge and widths are stored at the vertex where a segment starts, so these belong to the
    // segment from (0, 0) to (10, 0).
    pl->setWidthsAt(0, 1, 2);
    ASSERT_EQ(CurvePub::reverseLWPolyline(pl.get()), 1);
    const auto v = Vertices(pl.get());
    EXPECT_EQ(v[0], P(20, 0));
    EXPECT_EQ(v[2], P(0, 0));
    // The starting values differ from the expected ones, so a read that fails cannot pass as a
    // correct result.
    double b0 = 9, b1 = 9, sw = 0, ew = 0;
    pl->getBulgeAt(0, b0);
    pl->getBulgeAt(1, b1);
    pl->getWidthsAt(1, sw, ew);
    EXPECT_EQ(b0, 0);
    // The curved segment now starts at vertex 1, (10, 0), so its bulge moves there from vertex 0.
    // The sign changes because the same arc, travelled backwards, turns the other way. The widths
    // 1 and 2 move with it and change places.
    EXPECT_EQ(b1, -0.5);
    EXPECT_EQ(sw, 2);
    EXPECT_EQ(ew, 1);
    EXPECT_EQ(CurvePub::reverseLWPolyline(nullptr), 0);

    AcDbLine line(P(0, 0), P(1, 0));
    EXPECT_EQ(CurvePub::ReverseCurve(&line), 1);
    EXPECT_EQ(line.startPoint(), P(1, 0));
    AcDbArc arc(P(0, 0), 1, 0, kPi);
    // An arc is not reversed and reports 0, as a null id does below.
    EXPECT_EQ(CurvePub::ReverseCurve(&arc), 0);
    EXPECT_EQ(CurvePub::ReverseCurve(AcDbObjectId()), 0);
}

TEST_F(CurveJoinTest, ShortCurvesAreRemoved) {
    AcArray<void*> curves;
    curves.append(Loose(P(0, 0), P(0.5, 0)));
    curves.append(Loose(P(0, 0), P(0.4, 0)));
    curves.append(Loose(P(0, 0), P(5, 0)));
    // The two short lines stand next to each other on purpose: after the first is removed the
    // second moves to index 0, and a loop that simply went on to index 1 would miss it. The
    // removed lines are deleted by the call.
    CurvePub::RemoveCurveIfToShort(curves, 1);
    ASSERT_EQ(curves.length(), 1);
    EXPECT_EQ(AcDbLine::cast(At(curves, 0))->endPoint(), P(5, 0));
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, MiddleOfAnOpenPolylineBySegments) {
    const struct {
        std::unique_ptr<AcDbPolyline> pl;
        AcGePoint3d middle;
    } rows[] = {
        {std::unique_ptr<AcDbPolyline>(Poly({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}})), P(10, 0)},
        {std::unique_ptr<AcDbPolyline>(Poly({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}, {P(20, 10), 0}})),
         P(10, 5)},
    };
    // Taken by reference, because a row owns its polyline through a unique_ptr and cannot be
    // copied.
    for (const auto& row : rows) {
        AcGePoint3d m;
        // Two segments have their middle at the vertex between them, (10, 0). With three it is
        // half way along the second one, from (10, 0) to (10, 10), which gives (10, 5).
        ASSERT_TRUE(CurvePub::FindCurveMidPoint(row.pl.get(), m));
        EXPECT_TRUE(m.isEqualTo(row.middle, kCurveJoinTol));
    }
    std::unique_ptr<AcDbPolyline> closed(Poly({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}}, true));
    AcGePoint3d m;
    // A closed polyline has no ends to lie between, so the call reports false.
    EXPECT_FALSE(CurvePub::FindCurveMidPoint(closed.get(), m));

    AcArray<void*> curves;
    curves.append(Loose(P(-10, 0), P(0, 0)));
    curves.append(new AcDbArc(P(10, 0), 10, kPi, 0)); // the lower half circle
    curves.append(Loose(P(20, 0), P(30, 0)));
    // The second of the three curves holds the middle. Its arc runs from 180° to 360° about (10,
    // 0), so half way is 270°, the point (10, -10), and not the middle of the chord at (10, 0).
    ASSERT_TRUE(CurvePub::FindCurveArrayMidPoint(curves, m));
    EXPECT_TRUE(m.isEqualTo(P(10, -10), kCurveJoinTol)) << "half way along the arc";
    DeleteAll(curves);
}

TEST_F(CurveJoinTest, SplineSamplesAndFarAndNearEnds) {
    AcGePoint3dArray fit;
    for (double x : {0.0, 5.0, 10.0})
        fit.append(P(x, 0));
    AcDbSpline spline(fit);
    AcGePoint3dArray points;
    CurvePub::GetSamplePoints(&spline, points, 3, 0.1);
    ASSERT_EQ(points.length(), 5) << "four pieces of 2.5";
    // The samples should lie at 0, 2.5, 5, 7.5 and 10, both ends included. The tolerance here is a
    // thousandth, looser than in the other checks.
    EXPECT_TRUE(points[1].isEqualTo(P(2.5, 0), AcGeTol(1e-3, 1e-3)));
    points.setLogicalLength(0);
    AcDbLine line(P(0, 0), P(10, 0));
    CurvePub::GetSamplePoints(&line, points, 5, 0.1);
    EXPECT_GE(points.length(), 3);

    AcGePoint3d end;
    // From (2, 0) the start is 2 away and the end 8, so the end is the far one.
    ASSERT_TRUE(CurvePub::GetCurveFarVert(&line, P(2, 0), end));
    EXPECT_EQ(end, P(10, 0));
    // Both ends are about 5.83 away. The tie goes to the start here, while
    // FindNearCurveAtCurveArray gives the end for the same distances.
    ASSERT_TRUE(CurvePub::GetCurveFarVert(&line, P(5, 3), end));
    EXPECT_EQ(end, P(0, 0)) << "the start on a tie";
    AcDbLine other(P(12, -5), P(12, 5));
    // The result is an end of the first curve: (10, 0) is 2 from the upright line and (0, 0) is
    // 12. The nearest point on the second line, (12, 0), is not what comes back.
    ASSERT_TRUE(CurvePub::GetTwoCurveNearPoint(&line, &other, end));
    EXPECT_EQ(end, P(10, 0));
}

TEST_F(CurveJoinTest, PointsOnAndOntoTheCurve) {
    // The line is at height 5 and the points below are at height 0, which separates the functions
    // that measure in plan from those that measure in space.
    AcDbLine line(P(0, 0, 5), P(10, 0, 5));
    AcGePoint3dArray points, found;
    points.append(P(3, 0.004));
    points.append(P(3, 0.02));
    points.append(P(12, 0));
    // In plan the first point is 0.004 off the line and counts; the second is 0.02 off and the
    // third 2 past the end. The height difference of 5 plays no part.
    EXPECT_EQ(CurvePub::FindInCurvePoints(&line, points, found, 0.01), 1);
    EXPECT_EQ(CurvePub::FindInCurvePoints(&line, points, found, 0.01, AcGePlane::kXYPlane, 1), 3);
    AcGePoint3d p = P(4, 3, -2);
    // Moves the point in plan to the nearest place on the line, from (4, 3) to (4, 0). It keeps
    // its height of -2 and does not take the line's 5.
    CurvePub::AdjustPoint(&line, p, 0, 0);
    EXPECT_TRUE(p.isEqualTo(P(4, 0, -2), kCurveJoinTol)) << "its own z kept";
    AcGePoint3d middle;
    ASSERT_TRUE(CurvePub::FindCurveMinPoint(&line, P(2, 0, 5), P(8, 0, 5), middle));
    EXPECT_TRUE(middle.isEqualTo(P(5, 0, 5), kCurveJoinTol));
    AcGeDoubleArray params;
    // The call succeeds with no parameters at all, so callers cannot assume one parameter for each
    // point. Here the 5 units of height put the points off the line.
    ASSERT_TRUE(CurvePub::CurveConvertPointsToParameters(&line, points, params));
    EXPECT_EQ(params.length(), 0) << "off the line in space";
}

TEST_F(CurveJoinTest, IntersectionsOfDrawingCurvesOnBoth) {
    // These lines are in the drawing, since GetCurveIntersect takes ids, and so the test does not
    // delete them.
    const AcDbObjectId base = Line(P(0, 0), P(10, 0));
    const AcDbObjectId apart = Line(P(20, -5), P(20, 5));
    const AcDbObjectId touching = Line(P(10.005, -5), P(10.005, 5));
    AcGePoint3dArray points;
    ASSERT_TRUE(CurvePub::GetCurveIntersect(base, apart, points, 0.01));
    EXPECT_EQ(points.length(), 0) << "they meet only when extended";
    // The gap of 0.005 is within 0.01 and counts as touching. The array was still empty after the
    // first call, so the one point comes from this one.
    ASSERT_TRUE(CurvePub::GetCurveIntersect(base, touching, points, 0.01));
    EXPECT_EQ(points.length(), 1);
    // A null id makes the call fail, which differs from the true with no points that curves lying
    // apart give.
    EXPECT_FALSE(CurvePub::GetCurveIntersect(base, AcDbObjectId(), points, 0.01));
}

TEST_F(CurveJoinTest, CornersOfPolylines) {
    std::unique_ptr<AcDbPolyline> square(
        Poly({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}, {P(0, 10), 0}}, true));
    AcGePoint3dArray points;
    CurvePub::GetCurveInflexion(square.get(), points);
    // The corner where the square starts and closes is counted once.
    EXPECT_EQ(points.length(), 4);
    std::unique_ptr<AcDbPolyline> straight(Poly({{P(0, 0), 0}, {P(10, 0), 0}, {P(20, 0), 0}}));
    points.setLogicalLength(0);
    // The middle vertex (10, 0) lies on the straight line through its neighbours and is left out,
    // so the two ends remain.
    CurvePub::GetPolylineInflexion(straight.get(), points, true);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[1], P(20, 0));
    // A line running on tangentially into an arc, then a second arc: the
    // type change counts when asked, two arcs meeting always count again.
    std::unique_ptr<AcDbPolyline> mixed(Poly({{P(0, 0), 0}, {P(10, 0), 1}, {P(10, 10), -1}, {P(10, 20), 0}}));
    // The direction does not break at either inner vertex: the first arc starts along +x like the
    // line and ends at (10, 10) along -x, which is how the second arc starts. So (10, 0) and (10,
    // 10) count for the kind of segments meeting there, not for a bend.
    points.setLogicalLength(0);
    CurvePub::GetPolylineInflexion(mixed.get(), points, true);
    EXPECT_EQ(points.length(), 2 + 1 + 1) << "ends, the type change, the two arcs";
}

} // namespace
