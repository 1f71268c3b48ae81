// Directions, lengths, projections, curve ends and the nearest curve of a
// set, on small drawings at survey coordinates.
#include "curvefixture.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"

#include "db/dbents.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>

namespace {

using framecurves::P;
using ge::kPi;
// Results are compared at the size of a survey coordinate's last digits.
constexpr double kCurveMeasureNear = 1e-6;

// Adds nothing to the base fixture. It gives these tests a suite name of their own.
class CurveMeasureTest : public framecurves::CurveDrawingTest {};

TEST_F(CurveMeasureTest, AngleFollowsThePieceNotTheEntity) {
    const AcDbObjectId id = Line(P(10, 0), P(0, 0)); // drawn right to left
    // No expected angle is -1, so the 0 checked next must have been written by the call.
    double angle = -1;
    // The piece names its own start and end on the entity, and these set the direction. (4,3) lies
    // off the line and is measured at its closest point.
    ASSERT_TRUE(CurvePub::GetAngAtPt(SptIdEpt(P(0, 0), id, P(10, 0)), P(4, 3), angle));
    EXPECT_NEAR(angle, 0, kCurveMeasureNear) << "the piece runs left to right";
    ASSERT_TRUE(CurvePub::GetAngAtPt(SptIdEpt(P(10, 0), id, P(0, 0)), P(4, 3), angle));
    EXPECT_NEAR(angle, kPi, kCurveMeasureNear);
    ASSERT_TRUE(CurvePub::GetAngAtPt(id, P(4, 3), angle)) << "the entity's own way";
    EXPECT_NEAR(angle, kPi, kCurveMeasureNear);
    ads_name name;
    Name(id, name);
    // The same piece given as an ads_name and two separate points.
    ASSERT_TRUE(CurvePub::GetAngAtPt(name, P(0, 0), P(10, 0), P(4, 3), angle));
    EXPECT_NEAR(angle, 0, kCurveMeasureNear);

    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 180); // counter-clockwise
    // (0,20) projects onto the top of the arc at (0,10), where counter-clockwise travel points
    // along negative x.
    ASSERT_TRUE(CurvePub::GetAngAtPt(arc, P(0, 20), angle));
    EXPECT_NEAR(angle, kPi, kCurveMeasureNear) << "at the top, heading west";

    // 7 is more than a full turn, about 6.28, so it cannot pass for a measured angle.
    angle = 7;
    EXPECT_FALSE(CurvePub::GetAngAtPt(SptIdEpt(), P(0, 0), angle));
    EXPECT_EQ(angle, 7) << "untouched";
}

TEST_F(CurveMeasureTest, AnglesOfManyPointsProjectOntoTheExtendedCurve) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 10));
    AcGePoint3dArray points;
    points.append(P(5, 5));
    points.append(P(20, 20)); // beyond the end
    CArray<double, double> angles;
    // An entry already in the array must survive: the results for two points follow it, which
    // makes three.
    angles.Add(9);
    // The piece runs from (10,10) back to (0,0), against the line as drawn, so its direction is
    // 225°, or 5π/4. (20,20) gets the same angle although it lies past the end.
    ASSERT_TRUE(CurvePub::GetAngAtPt(SptIdEpt(P(10, 10), id, P(0, 0)), points, angles));
    ASSERT_EQ(angles.GetSize(), 3) << "appended";
    EXPECT_NEAR(angles[1], 5 * kPi / 4, kCurveMeasureNear);
    EXPECT_NEAR(angles[2], 5 * kPi / 4, kCurveMeasureNear);
}

TEST_F(CurveMeasureTest, LengthBetweenPointsIsSignedByTheirOrder) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 0));
    // With d the distance from the curve's start to a point's projection, the length is d(first) -
    // d(second): 3 - 7 = -4 and 7 - 3 = 4. A first point on an end is a case of its own and gives
    // the positive length from that end. For (-5,0) the projection is held at the start, so that
    // row falls under this case too.
    const struct {
        AcGePoint3d first, second;
        double length;
    } rows[] = {
        {P(0, 2), P(7, 1), 7},  // first onto the start: d(second)
        {P(10, 2), P(7, 1), 3}, // first onto the end: L − d(second)
        {P(3, 0), P(7, 0), -4}, // first before second
        {P(7, 0), P(3, -1), 4}, // first after second
        {P(-5, 0), P(4, 0), 4}, // beyond the start projects onto it
    };
    for (const auto& row : rows) {
        double length = 0;
        ASSERT_TRUE(CurvePub::GetCurveLength(id, row.first, row.second, length));
        EXPECT_NEAR(length, row.length, kCurveMeasureNear)
            << row.first.x - framecurves::kE << " " << row.second.x - framecurves::kE;
        double unsigned_ = 0;
        ASSERT_TRUE(CurvePub::GetDistPt1ToPt2(id, row.first, row.second, unsigned_));
        // For the row whose first point is at the end, x = 10, the call has to succeed but its
        // value is not compared. In the other rows it is the signed length without its sign.
        if (row.first.x != P(10, 0).x) {
            EXPECT_NEAR(unsigned_, std::fabs(row.length), kCurveMeasureNear);
        }
    }
    double whole = 0;
    ASSERT_TRUE(CurvePub::GetCurveLength(id, whole));
    EXPECT_NEAR(whole, 10, kCurveMeasureNear);
    // Both refusals below are given the same variable, so the single check at the end covers them
    // together.
    double kept = 3;
    EXPECT_FALSE(CurvePub::GetCurveLength(AcDbObjectId(), kept));
    ads_name none = {0, 0};
    EXPECT_FALSE(CurvePub::GetCurveLength(none, P(0, 0), P(1, 0), kept));
    EXPECT_EQ(kept, 3);
}

TEST_F(CurveMeasureTest, ProjectionBeyondALinesEndByMode) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 0));
    // The point (15,3) lies past the end of the line. Mode 0 stops at the end point, while modes 1
    // and 2 drop the point onto the line's extension.
    const struct {
        int mode;
        AcGePoint3d expected;
    } rows[] = {{0, P(10, 0)}, {1, P(15, 0)}, {2, P(15, 0)}};
    for (const auto& row : rows) {
        AcGePoint3d on;
        ASSERT_TRUE(CurvePub::GetPtOnCurve(id, P(15, 3), on, row.mode));
        EXPECT_TRUE(on.isEqualTo(row.expected, AcGeTol(kCurveMeasureNear, kCurveMeasureNear))) << "mode " << row.mode;
    }
    AcGePoint3d kept = P(1, 1);
    EXPECT_FALSE(CurvePub::GetPtOnCurve(AcDbObjectId(), P(15, 3), kept, 1));
    EXPECT_EQ(kept, P(1, 1));
}

TEST_F(CurveMeasureTest, EndsMiddleAndPointsOnTheCurve) {
    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 90);
    AcGePoint3d s, e, m;
    ASSERT_TRUE(CurvePub::GetCurvePt(arc, s, e, m));
    const AcGeTol tol(kCurveMeasureNear, kCurveMeasureNear);
    EXPECT_TRUE(s.isEqualTo(P(10, 0), tol));
    EXPECT_TRUE(e.isEqualTo(P(0, 10), tol));
    // The middle is taken along the arc, at 45° or about (7.07,7.07), and not halfway along the
    // chord, which would be (5,5).
    EXPECT_TRUE(m.isEqualTo(P(10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)), tol));
    EXPECT_FALSE(CurvePub::GetCurvePt(static_cast<const AcDbCurve*>(nullptr), s, e, m));

    ads_name name;
    Name(arc, name);
    // 0.0005 beyond the arc's end is within the tolerance of 0.001. The next point is 0.01 off and
    // is refused.
    EXPECT_TRUE(PointPub::IsSptOrEpt(name, P(0, 10.0005), 0.001));
    EXPECT_FALSE(PointPub::IsSptOrEpt(name, P(0, 10.01), 0.001));
    EXPECT_TRUE(CurvePub::IsPtOnCurve(P(0, 10), arc));
    EXPECT_FALSE(CurvePub::IsPtOnCurve(P(50, 50), arc))
        << "the host refuses a point off the arc as invalid input";
    EXPECT_FALSE(CurvePub::IsPtOnCurve(P(50, 50), AcDbObjectId()));
}

TEST_F(CurveMeasureTest, NearestCurveOfASet) {
    AcDbObjectIdArray ids;
    ids.append(Line(P(0, 0), P(10, 0)));                                   // 0: 5 below
    // A bulge of 1 is a half circle. From (10,10) to (20,10) it runs counter-clockwise about
    // (15,10) with radius 5, so it passes below the centre.
    ids.append(Polyline({{P(0, 10), 0}, {P(10, 10), 1}, {P(20, 10), 0}})); // 1: arc bulging down to y = 5
    ids.append(Line(P(20, 5), P(20, 15)));                                 // 2
    AcDbObjectId id;
    AcGePoint3d at;
    // In plan the point is about 6.4 from the first line, 1 from the arc and 5.1 from the last
    // line. Its height of 7 does not carry over to the point found, which lies on the curve at z =
    // 0.
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, P(15, 4, 7), id, at), 1) << "the arc's lowest point is 1 away";
    EXPECT_EQ(id, ids[1]);
    EXPECT_TRUE(at.isEqualTo(P(15, 5), AcGeTol(kCurveMeasureNear, kCurveMeasureNear)));
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, P(3, -1), id, at), 0);
    EXPECT_TRUE(at.isEqualTo(P(3, 0), AcGeTol(kCurveMeasureNear, kCurveMeasureNear)));

    CArray<SptIdEpt, SptIdEpt&> pieces;
    for (int i = 0; i < ids.length(); ++i) {
        // Add takes its argument by non-const reference, so the piece needs a name. Both its ends
        // are (0,0), which shows that the search measures the entity and not the stored ends.
        SptIdEpt piece(P(0, 0), ids[i], P(0, 0));
        pieces.Add(piece);
    }
    // The last line is 1 away, and the arc about 7.2 - 5 = 2.2.
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(pieces, P(21, 6), id, at), 2);
    AcDbObjectIdArray none;
    // -1 means no curve, as 0 is the first index.
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(none, P(0, 0), id, at), -1);
}

TEST_F(CurveMeasureTest, NearestCurveTiesGoToTheEarlierOne) {
    AcDbObjectIdArray ids;
    ids.append(Line(P(0, 2), P(10, 2)));
    ids.append(Line(P(0, -2), P(10, -2)));
    AcDbObjectId id;
    AcGePoint3d at;
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, P(5, 0), id, at), 0);
    // After the swap the lower line comes first and wins as well, so the tie is settled by order
    // and not by position.
    ids.swap(0, 1);
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, P(5, 0), id, at), 0);
    EXPECT_EQ(id, ids[0]);
}

TEST_F(CurveMeasureTest, NearestCurveMeasuresALongArcOutsideItsSweepToItsEnds) {
    // A three-quarter arc (0° to 270°) whose circle passes 0.5 from the
    // point where the arc itself is missing; the line 2 away is nearer.
    AcDbObjectIdArray ids;
    ids.append(Arc(P(0, 0), 10, 0, 270));
    // The point sits at -45°, in the open quarter of the arc and 0.5 outside its circle. The arc's
    // nearest points are its ends, (10,0) and (0,-10), each about 7.9 away.
    const AcGePoint3d point = P(10.5 * std::cos(-kPi / 4), 10.5 * std::sin(-kPi / 4));
    ids.append(Line(point + AcGeVector3d(-5, 2, 0), point + AcGeVector3d(5, 2, 0)));
    AcDbObjectId id;
    AcGePoint3d at;
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, point, id, at), 1);
}

TEST_F(CurveMeasureTest, NearestCurveRefusesKindsItCannotMeasure) {
    AcDbObjectIdArray ids;
    ids.append(Line(P(0, 0), P(10, 0)));
    ids.append(Circle(P(0, 0), 3));
    // Set up before the call, so that the message is caught.
    frametest::TraceLines trace;
    AcDbObjectId id;
    AcGePoint3d at = P(1, 1);
    // The line is 1 away and could be measured, yet one circle in the set makes the whole call
    // fail and leaves the point alone.
    EXPECT_EQ(CurvePub::GetClosestObj_Pt(ids, P(0, 1), id, at), -1);
    EXPECT_TRUE(trace.Has(L"不支持的路线数据格式(1)!"));
    EXPECT_EQ(at, P(1, 1));
}

TEST_F(CurveMeasureTest, OffsetGoesToTheReferencePointsSideForEitherSign) {
    // Lives on the stack and belongs to no database.
    AcDbPolyline source;
    source.addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y));
    source.addVertexAt(1, AcGePoint2d(P(10, 0).x, P(10, 0).y));
    source.addVertexAt(2, AcGePoint2d(P(10, 10).x, P(10, 10).y));
    // The sign of the distance plays no part: the reference above or below the first segment
    // decides the side. The start moves square to that segment, from (0,0) to (0,2) or (0,-2).
    const struct {
        AcGePoint3d reference;
        double distance;
        AcGePoint3d start;
    } rows[] = {
        {P(5, 3), 2, P(0, 2)},
        {P(5, 3), -2, P(0, 2)},
        {P(5, -3), 2, P(0, -2)},
        {P(5, -3), -2, P(0, -2)},
    };
    for (const auto& row : rows) {
        // Starts at (0,0), which no row expects, so a pointer left as it was would be noticed.
        AcDbCurve* out = new AcDbLine(P(0, 0), P(1, 0)); // replaced
        ASSERT_TRUE(CurvePub::OffsetCurve(&source, row.distance, row.reference, out));
        ASSERT_NE(out, nullptr);
        AcGePoint3d s;
        out->getStartPoint(s);
        EXPECT_TRUE(s.isEqualTo(row.start, AcGeTol(kCurveMeasureNear, kCurveMeasureNear)))
            << row.reference.y - framecurves::kN << " " << row.distance << ": " << s.y - framecurves::kN;
        EXPECT_EQ(out->database(), nullptr);
        // The result is in no database, as just checked, so the test frees it.
        delete out;
    }
    AcDbCurve* none = nullptr;
    EXPECT_FALSE(CurvePub::OffsetCurve(nullptr, 1, P(0, 0), none));
}

} // namespace
