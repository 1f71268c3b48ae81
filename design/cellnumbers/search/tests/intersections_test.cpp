// Curve intersections and splitting at survey coordinates: crossings, ends
// on a curve and just short of it, corners, an arc's bulge, a figure eight,
// and the cut into pieces.
#include "searchtest.h"

#include "cellnumbers/search/bordersearch.h"

#include "ed/acedpickers.h"
#include "ed/arxdbg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using celltest::At;

constexpr double kNetTol = 0.0016667; // the network's tolerance by default

class IntersectionsTest : public celltest::SearchTest {
protected:
    AcDbObjectIdArray Crossing(AcDbObjectId curve) {
        ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"", -1));
        AcDbObjectIdArray ids;
        CBorderSearch::FindCrossingCurves(filter.data(), curve, ids, kNetTol);
        return ids;
    }
    AcGePoint3dArray Points(AcDbObjectId a, AcDbObjectId b) {
        AcGePoint3dArray points;
        CBorderSearch::GetIntersectionPoints(a, b, points, kNetTol);
        return points;
    }
};

void ExpectAt(const AcGePoint3dArray& points, const AcGePoint3d& expected, const char* what) {
    ASSERT_EQ(points.length(), 1) << what;
    EXPECT_NEAR(points[0].x, expected.x, 1e-6) << what;
    EXPECT_NEAR(points[0].y, expected.y, 1e-6) << what;
}

TEST_F(IntersectionsTest, AnXCrossesEachWayAtOnePoint) {
    const AcDbObjectId a = Line(At(0, 0), At(10, 10));
    const AcDbObjectId b = Line(At(0, 10), At(10, 0));
    EXPECT_TRUE(Crossing(a).contains(b));
    EXPECT_TRUE(Crossing(b).contains(a));
    ExpectAt(Points(a, b), At(5, 5), "a with b");
    ExpectAt(Points(b, a), At(5, 5), "b with a");
    AcGePoint3dArray untouched;
    untouched.append(At(1, 1));
    EXPECT_FALSE(CBorderSearch::GetIntersectionPoints(a, a, untouched, kNetTol));
    EXPECT_EQ(untouched.length(), 1) << "one curve twice leaves the array";
}

TEST_F(IntersectionsTest, ATeeAndEndsShortOfTheCurve) {
    const struct {
        const char* what;
        double gap; // B's end short of A, in tolerances
        bool meets;
    } rows[] = {{"on A", 0.0, true}, {"5 × tol short", 5.0, true}, {"10 × tol short", 10.0, false}};
    for (const auto& row : rows) {
        const AcDbObjectId a = Line(At(0, 0), At(10, 0));
        const AcDbObjectId b = Line(At(4, 5), At(4, row.gap * kNetTol));
        EXPECT_EQ(Crossing(a).contains(b), row.meets) << row.what;
        EXPECT_EQ(Crossing(b).contains(a), row.meets) << row.what;
        const AcGePoint3dArray ab = Points(a, b);
        if (row.meets) {
            ExpectAt(ab, At(4, 0), row.what); // the foot of B's end on A
        } else {
            EXPECT_TRUE(ab.isEmpty()) << row.what;
        }
        EXPECT_TRUE(Points(b, a).isEmpty()) << row.what << ": the point is B's own end";
        KV::Erase(a);
        KV::Erase(b);
    }
}

TEST_F(IntersectionsTest, LinesMeetingEndToEndDoNotCross) {
    const AcDbObjectId a = Line(At(0, 0), At(10, 0));
    const AcDbObjectId b = Line(At(10, 0), At(10, 10));
    const AcDbObjectId c = Line(At(10, 0.001), At(20, 0)); // within tol of the corner
    EXPECT_FALSE(Crossing(a).contains(b));
    EXPECT_FALSE(Crossing(b).contains(a));
    EXPECT_FALSE(Crossing(a).contains(c));
    EXPECT_TRUE(Points(a, b).isEmpty());
    EXPECT_TRUE(Points(b, a).isEmpty());
}

TEST_F(IntersectionsTest, ALineAcrossAnArcsBulgeFarFromItsChordIsFoundAndCut) {
    // A half circle of radius 10 above its chord; the line crosses its top.
    const AcDbObjectId arc = Arc(At(0, 0), 10.0, 0.0, M_PI);
    const AcDbObjectId line = Line(At(-2, 9), At(2, 11));
    ASSERT_TRUE(Crossing(arc).contains(line));
    ASSERT_TRUE(Crossing(line).contains(arc));
    const AcGePoint3dArray points = Points(arc, line);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(std::hypot(points[0].x - celltest::kX0, points[0].y - celltest::kY0), 10.0, 1e-6);
    AcDbObjectPointer<AcDbCurve> curve(arc, AcDb::kForRead);
    double t = 0;
    ASSERT_EQ(curve->getParamAtPoint(points[0], t), Acad::eOk);
    curve.close();
    AcDbObjectIdArray pieces;
    ASSERT_TRUE(CBorderSearch::SplitCurveAtParams(arc, {t}, false, pieces));
    EXPECT_EQ(pieces.length(), 2);
}

// In a turned user coordinate system the candidates are still those round
// the curve in the world: a line ending just above a road near its start
// (where a window between two turned corners does not reach) is found.
TEST_F(IntersectionsTest, ACurveEndingOnTheRoadIsFoundInATurnedUcs) {
    const AcDbObjectId road = Line(At(0, 0), At(10, 0));
    const AcDbObjectId post = Line(At(2 * kNetTol, 5 * kNetTol), At(2 * kNetTol, 1));
    AcGeMatrix3d turned;
    turned.setCoordSystem(At(0, 0), AcGeVector3d(1, 1, 0).normal(), AcGeVector3d(-1, 1, 0).normal(),
                          AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentUCS(turned), Acad::eOk);
    const AcDbObjectIdArray found = Crossing(road);
    acedSetCurrentUCS(AcGeMatrix3d());
    EXPECT_TRUE(found.contains(post));
    EXPECT_TRUE(Crossing(road).contains(post)) << "and in the world's";
}

TEST_F(IntersectionsTest, AFigureEightCrossesItselfOnTwoPasses) {
    // Corners (0,0) (4,4) (4,0) (0,4): the second and fourth legs cross at (2,2).
    const AcDbObjectId eight = Polyline({At(0, 0), At(4, 4), At(4, 0), At(0, 4)});
    std::set<double> params;
    ASSERT_TRUE(CBorderSearch::GetSelfIntersectionParams(eight, params, kNetTol));
    ASSERT_EQ(params.size(), 2u);
    AcDbObjectPointer<AcDbCurve> curve(eight, AcDb::kForRead);
    for (double t : params) {
        AcGePoint3d p;
        ASSERT_EQ(curve->getPointAtParam(t, p), Acad::eOk);
        // The pass the host names exactly, the other to the step of the
        // samples (within a tolerance in x and in y).
        EXPECT_LE(std::hypot(p.x - celltest::kX0 - 2, p.y - celltest::kY0 - 2), kNetTol * std::sqrt(2.0))
            << t;
    }
    EXPECT_NEAR(*params.begin(), 0.5, 1e-3) << "the first pass, half along the first leg";
    EXPECT_NEAR(*params.rbegin(), 2.5, 1e-3) << "the second, half along the third";
    curve.close();
    const AcDbObjectId kinds[] = {
        Line(At(0, 0), At(1, 1)), Arc(At(0, 0), 1.0, 0.0, 3.0),
        Post(new AcDbEllipse(At(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5), L"GRID")};
    for (const AcDbObjectId& id : kinds) {
        params = {7.0};
        EXPECT_TRUE(CBorderSearch::GetSelfIntersectionParams(id, params, kNetTol));
        EXPECT_TRUE(params.empty());
    }
    const AcDbObjectId square = Polyline({At(10, 0), At(11, 0), At(11, 1)});
    EXPECT_FALSE(CBorderSearch::GetSelfIntersectionParams(square, params, kNetTol)) << "no crossing";
}

TEST_F(IntersectionsTest, SplittingAtInnerParameters) {
    const AcDbObjectId line = Line(At(0, 0), At(10, 0));
    double start = 0, end = 0;
    {
        AcDbObjectPointer<AcDbCurve> open(line, AcDb::kForRead);
        open->getStartParam(start);
        open->getEndParam(end);
    }
    AcDbObjectIdArray pieces;
    EXPECT_FALSE(CBorderSearch::SplitCurveAtParams(line, {start, end}, true, pieces)) << "only the ends";
    EXPECT_TRUE(pieces.isEmpty());
    {
        AcDbObjectPointer<AcDbLine> open(line, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk) << "the curve stays";
    }
    double inner = 0;
    {
        AcDbObjectPointer<AcDbCurve> open(line, AcDb::kForRead);
        open->getParamAtPoint(At(4, 0), inner);
    }
    ASSERT_TRUE(CBorderSearch::SplitCurveAtParams(line, {inner}, true, pieces));
    ASSERT_EQ(pieces.length(), 2);
    AcDbObjectPointer<AcDbLine> gone(line, AcDb::kForRead);
    EXPECT_NE(gone.openStatus(), Acad::eOk) << "erased";
    gone.close();
    AcDbObjectPointer<AcDbLine> first(pieces[0], AcDb::kForRead);
    ASSERT_EQ(first.openStatus(), Acad::eOk);
    EXPECT_NEAR(first->endPoint().x, celltest::kX0 + 4, 1e-6);
    first.close();
    // Without the erase flag the cut curve stays beside its pieces.
    const AcDbObjectId kept = Line(At(0, 5), At(10, 5));
    AcDbObjectIdArray more;
    ASSERT_TRUE(CBorderSearch::SplitCurveAtParams(kept, {inner}, false, more));
    EXPECT_EQ(more.length(), 2);
    AcDbObjectPointer<AcDbLine> stays(kept, AcDb::kForRead);
    EXPECT_EQ(stays.openStatus(), Acad::eOk);
}

} // namespace
