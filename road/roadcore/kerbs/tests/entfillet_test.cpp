// The kerb arc between two edge entities: lines and arcs through the host's
// fillet, polylines through their offsets, a polyline and a line segment by
// segment.
#include "kerbfixture.h"

#include "roadcore/kerbs/entfillet.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace kerbtest;

// Checks that EntDjCopy rounds the corner between two edge entities, trims or extends both to the
// tangent points and leaves the rest of the drawing and the host settings alone. Its arguments are
// the two entities, the radius, a point on the corner side, outputs for the arc and both tangent
// points, and a pick on each entity that shows which arm to keep. The tests compare the new arc
// and the edited entities with geometry worked out by hand. Counting entities before and after
// shows whether helper copies are left in the drawing.
class EntFilletTest : public KerbTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }

    // How many entities the drawing holds.
    static int EntityCount() {
        // The walk starts from null, which gives the first entity, and skips erased ones. An
        // ads_name is an array and cannot be assigned, so the loop step copies the next name into
        // the current one.
        int count = 0;
        ads_name at, next;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM;
             rc = acdbEntNext(at, next), ads_name_set(next, at))
            ++count;
        return count;
    }
    // The distance from the point to the curve.
    static double Off(AcDbObjectId id, const AcGePoint3d& p) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d on;
        // A failed open or query returns a huge distance, so the comparisons with a small
        // tolerance fail instead of passing on an unset point.
        if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(p, on) != Acad::eOk) return 1e9;
        return on.distanceTo(p);
    }
    // Opening as an AcDbArc fails for a null id or another kind of entity, so a true result also
    // proves that an arc was made.
    static bool ArcOf(AcDbObjectId id, AcGePoint3d& centre, double& radius) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return false;
        centre = arc->center();
        radius = arc->radius();
        return true;
    }
    // Rows in a table draw at the same place, so most loops erase their entities before the next
    // row. Ids that cannot be opened are skipped.
    static void EraseAll(std::initializer_list<AcDbObjectId> ids) {
        for (AcDbObjectId id : ids) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
    }
    // Host settings the fillet must leave as they were.
    void SetUp() override {
        // The host accepts as current layer only one that exists, so the layer is added here,
        // before SetHostState names it.
        KerbTest::SetUp();
        AddLayer(L"Other");
    }
    // The values differ from what the fillet needs: radius 3 is used by no test, trim mode 0 means
    // no trimming, and the entities lie on another layer than the current one. A fillet that
    // relied on these settings would give a wrong result, and one that failed to put them back
    // would show up in ExpectHostState.
    static void SetHostState() {
        KV::SetCADVar(L"FILLETRAD", 3.0);
        KV::SetCADVar(L"TRIMMODE", 0);
        KV::SetCADVar(L"CLAYER", L"Other");
    }
    // The variables start from values other than the expected ones, so a read that fails cannot
    // pass unnoticed.
    static void ExpectHostState() {
        double radius = 0;
        int trim = -1;
        CString layer;
        KV::GetCADVar(L"FILLETRAD", radius);
        KV::GetCADVar(L"TRIMMODE", trim);
        KV::GetCADVar(L"CLAYER", layer);
        EXPECT_EQ(radius, 3.0);
        EXPECT_EQ(trim, 0);
        EXPECT_EQ(layer, CString(L"Other"));
    }
};

// At a right angle the tangent length equals the radius. Radius 10 gives tangent points 10 from
// the crossing, while radius 60 needs 60 on arms that are 50 long and is refused. Radius 0 trims
// both lines to the crossing and draws no arc.
TEST_F(EntFilletTest, TwoLinesGetAnArcOfTheRadiusOrMeetAtASharpCorner) {
    const struct {
        double radius;
        bool ok;
        AcGePoint3d one, two; // tangent points
    } rows[] = {
        {10, true, P(10, 0), P(0, 10)},
        {0, true, P(0, 0), P(0, 0)},
        {0.00005, true, P(0, 0), P(0, 0)}, // below the sharp-corner limit: no arc either
        {60, false, {}, {}},               // larger than fits on the lines
    };
    for (const auto& row : rows) {
        SetHostState();
        const AcDbObjectId a = Line(P(-10, 0), P(50, 0), L"ROAD");
        const AcDbObjectId b = Line(P(0, -10), P(0, 50), L"ROAD");
        const int before = EntityCount();
        AcDbObjectId arc;
        // The odd starting point (1, 2, 3) shows whether a refused call has written to its
        // outputs.
        AcGePoint3d t1(1, 2, 3), t2(1, 2, 3);
        EXPECT_EQ(JckPub::EntDjCopy(a, b, row.radius, P(-1, -1), arc, t1, t2, P(30, 0), P(0, 30)), row.ok)
            << row.radius;
        // The settings are checked before the rows part ways, so the refused fillet has to restore
        // them as well.
        ExpectHostState();
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(a, s, e));
        if (!row.ok) {
            EXPECT_TRUE(Same(s, P(-10, 0)) && Same(e, P(50, 0))) << "unchanged";
            EXPECT_EQ(EntityCount(), before);
            EXPECT_TRUE(Same(t1, AcGePoint3d(1, 2, 3))) << "outputs untouched";
            continue;
        }
        EXPECT_TRUE(Same(t1, row.one) && Same(t2, row.two)) << row.radius;
        // The line ran from -10 to 50. The stub behind the corner is gone and the arm holding the
        // pick at x = 30 remains.
        EXPECT_TRUE(Same(s, row.one) && Same(e, P(50, 0))) << "trimmed to the arc";
        // Under the sharp-corner limit success means trimmed lines with a null arc id, so callers
        // have to test the id before using the arc.
        if (row.radius < JckPub::kSharpCornerRadius) {
            EXPECT_TRUE(arc.isNull());
            EXPECT_EQ(EntityCount(), before);
            continue;
        }
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_TRUE(ArcOf(arc, centre, radius));
        EXPECT_TRUE(Same(centre, P(10, 10)));
        EXPECT_NEAR(radius, row.radius, kPointTol);
    }
}

TEST_F(EntFilletTest, TwoLinesPickedShortOfTheTangentPointsAreRoundedInThePicksCorner) {
    // Two lines crossing at P(0, 0) at the angle, picked on the rays of the
    // corner at a share of the tangent length (R / tan(angle / 2)) from the
    // crossing: short of the tangent points, as an acute corner's arm points
    // lie, or beyond them. The arc's centre lies on the corner's bisector at
    // R / sin(angle / 2).
    constexpr double kRadius = 10;
    const struct {
        double angle; // degrees
        double share; // of the tangent length, where the picks lie
    } rows[] = {{60, 0.3}, {45, 0.3}, {60, 2}, {135, 0.3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.angle) + " degrees, picks at " + std::to_string(row.share));
        // Dividing by 360 instead of 180 converts to radians and halves the angle in one step.
        const double half = row.angle * ge::kPi / 360;
        const AcGeVector3d one = AcGeVector3d::kXAxis;
        const AcGeVector3d two(std::cos(2 * half), std::sin(2 * half), 0);
        const AcGePoint3d corner = P(0, 0);
        const AcDbObjectId a = Line(corner - one * 10, corner + one * 100, L"ROAD");
        const AcDbObjectId b = Line(corner - two * 10, corner + two * 100, L"ROAD");
        // At 60° this is 10 / tan 30°, about 17.32, so a share of 0.3 puts the picks about 5.20
        // from the crossing, on the part that the fillet removes. At 135° the tangent length is
        // just 4.14.
        const double tangent = kRadius / std::tan(half);
        AcDbObjectId arc;
        AcGePoint3d t1, t2;
        // The corner point lies opposite the two arms, outside the angle to be rounded. The choice
        // among the four corners of the crossing has to follow the arms even when the picks lie
        // close to it.
        ASSERT_TRUE(JckPub::EntDjCopy(a, b, kRadius, corner - (one + two), arc, t1, t2,
                                      corner + one * (row.share * tangent), corner + two * (row.share * tangent)));
        EXPECT_TRUE(Same(t1, corner + one * tangent)) << t1.x - corner.x << ", " << t1.y - corner.y;
        EXPECT_TRUE(Same(t2, corner + two * tangent)) << t2.x - corner.x << ", " << t2.y - corner.y;
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_TRUE(ArcOf(arc, centre, radius));
        // At 60° the centre lies 10 / sin 30° = 20 from the crossing along the bisector.
        EXPECT_TRUE(Same(centre, corner + (one + two).normal() * (kRadius / std::sin(half))));
        EXPECT_NEAR(radius, kRadius, kPointTol);
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(a, s, e));
        EXPECT_TRUE(Same(s, t1) && Same(e, corner + one * 100)) << "trimmed to the arc, its far part kept";
        EraseAll({a, b, arc});
    }
}

TEST_F(EntFilletTest, TangentPointOneLiesOnEntityOneWhicheverComesFirst) {
    for (bool lineFirst : {true, false}) {
        // A vertical line and an arc about (40, -30) crossing it at (0, 0).
        const AcDbObjectId line = Line(P(0, -20), P(0, 60), L"ROAD");
        // The distance from (40, -30) to (0, 0) is sqrt(1600 + 900) = 50, so the arc passes
        // through the crossing, at about 143° of its 90° to 200° sweep.
        const AcDbObjectId arc = Arc(P(40, -30), 50, 90, 200, L"ROAD");
        const double a = 110 * ge::kPi / 180;
        // The pick at 110° is about (22.9, 17.0), to the right of the line and above the crossing,
        // which selects the upper right corner.
        const AcGePoint3d onArc = P(40 + 50 * std::cos(a), -30 + 50 * std::sin(a));
        AcDbObjectId made;
        AcGePoint3d t1, t2;
        // The picks swap together with the entities, and the outputs have to follow the argument
        // order whatever order the work is done in.
        const bool ok = lineFirst ? JckPub::EntDjCopy(line, arc, 5, P(-1, -1), made, t1, t2, P(0, 30), onArc)
                                  : JckPub::EntDjCopy(arc, line, 5, P(-1, -1), made, t1, t2, onArc, P(0, 30));
        ASSERT_TRUE(ok) << lineFirst;
        // The distance is measured to the entity as edited, so the tangent point must lie on the
        // part that remains.
        EXPECT_LT(Off(lineFirst ? line : arc, t1), kPointTol) << lineFirst;
        EXPECT_LT(Off(lineFirst ? arc : line, t2), kPointTol) << lineFirst;
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_TRUE(ArcOf(made, centre, radius));
        EXPECT_NEAR(radius, 5, kPointTol);
        EXPECT_NEAR(centre.x - P(0, 0).x, 5, kPointTol) << "tangent to the line, on the corner side";
    }
}

TEST_F(EntFilletTest, TwoPolylinesAreRoundedOnTheSideOfThePicks) {
    // Corners of both orientations: the arc lies in the quadrant of the picks.
    const struct {
        // The corner point is diagonally opposite the picks' quadrant. In the second row the picks
        // point left and up, so the arc's centre is (-10, 10) and the corner point (1, -1).
        AcGePoint3d pickOne, pickTwo, corner, centre, endOne, endTwo;
    } rows[] = {
        {P(20, 0), P(0, 20), P(-1, -1), P(10, 10), P(10, 0), P(0, 10)},
        {P(-20, 0), P(0, 20), P(1, -1), P(-10, 10), P(-10, 0), P(0, 10)},
        {P(20, 0), P(0, -20), P(-1, 1), P(10, -10), P(10, 0), P(0, -10)},
    };
    for (const auto& row : rows) {
        SetHostState();
        const AcDbObjectId a = Polyline({{P(-40, 0), 0}, {P(40, 0), 0}}, false, L"ROAD");
        const AcDbObjectId b = Polyline({{P(0, -40), 0}, {P(0, 40), 0}}, false, L"ROAD");
        AcDbObjectId arc;
        AcGePoint3d t1, t2;
        ASSERT_TRUE(JckPub::EntDjCopy(a, b, 10, row.corner, arc, t1, t2, row.pickOne, row.pickTwo))
            << row.centre.x - modeltest::kE;
        ExpectHostState();
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_TRUE(ArcOf(arc, centre, radius));
        EXPECT_TRUE(Same(centre, row.centre)) << row.centre.x - modeltest::kE;
        EXPECT_TRUE(Same(t1, row.endOne) && Same(t2, row.endTwo));
        // Each polyline now ends at its tangent point, the corner side gone.
        const std::vector<AcGePoint3d> va = Vertices(a), vb = Vertices(b);
        ASSERT_EQ(va.size(), 2u);
        ASSERT_EQ(vb.size(), 2u);
        // Which end moved depends on the row: the first keeps 10 to 40 and moves the front vertex,
        // the second keeps -40 to -10 and moves the back one.
        EXPECT_TRUE(Same(va.front(), row.endOne) || Same(va.back(), row.endOne));
        EXPECT_TRUE(Same(vb.front(), row.endTwo) || Same(vb.back(), row.endTwo));
        // Each arm reached 40 from the crossing and loses the tangent length of 10, so 30 remains.
        EXPECT_NEAR(va.front().distanceTo(va.back()), 30.0, kPointTol) << "the far side kept";
        EraseAll({a, b, arc});
    }
}

// The arc's centre is where the two offsets cross, so there has to be exactly one crossing. In the
// first row the offsets lie at y = ±10 and at x = ±10 from y = 30 up, and do not meet. In the
// second, the V offset by 10 to its inside has its vertex at y = 6.67 and crosses y = 10 at x =
// -2.5 and x = 2.5.
TEST_F(EntFilletTest, PolylinesWhoseOffsetsDoNotMeetOnceAreLeftAlone) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<AcGePoint3d, double>> two;
        AcGePoint3d pickTwo;
    } rows[] = {
        {"offsets apart", {{P(0, 30), 0}, {P(0, 40), 0}}, P(0, 35)},
        {"offsets crossing twice", {{P(-30, 30), 0}, {P(0, -10), 0}, {P(30, 30), 0}}, P(-20, 16.67)},
    };
    for (const auto& row : rows) {
        const AcDbObjectId a = Polyline({{P(-40, 0), 0}, {P(40, 0), 0}}, false, L"ROAD");
        const AcDbObjectId b = Polyline(row.two, false, L"ROAD");
        const int before = EntityCount();
        AcDbObjectId arc;
        AcGePoint3d t1, t2;
        EXPECT_FALSE(JckPub::EntDjCopy(a, b, 10, P(0, 0), arc, t1, t2, P(20, 0), row.pickTwo)) << row.what;
        // An equal count shows that neither an arc nor a leftover offset curve stays behind when
        // the fillet is refused.
        EXPECT_EQ(EntityCount(), before) << row.what;
        EXPECT_EQ(Vertices(a).size(), 2u);
        EraseAll({a, b});
    }
}

TEST_F(EntFilletTest, APolylineReachingALineOnlyExtendedIsTriedSegmentBySegment) {
    for (bool polylineFirst : {false, true}) {
        SetHostState();
        const AcDbObjectId line = Line(P(0, -40), P(0, 40), L"ROAD");
        // The polyline stops 10 short of the line, so there is no crossing until its last segment
        // is extended. The pick at (50, 0) is on the first segment, yet the segment from 30 to 10
        // is the one that has to be joined.
        const AcDbObjectId poly = Polyline({{P(60, 0), 0}, {P(30, 0), 0}, {P(10, 0), 0}}, false, L"ROAD");
        const int before = EntityCount();
        AcDbObjectId arc;
        AcGePoint3d t1, t2;
        const bool ok = polylineFirst
                            ? JckPub::EntDjCopy(poly, line, 5, P(-1, -1), arc, t1, t2, P(50, 0), P(0, 20))
                            : JckPub::EntDjCopy(line, poly, 5, P(-1, -1), arc, t1, t2, P(0, 20), P(50, 0));
        ASSERT_TRUE(ok) << polylineFirst;
        ExpectHostState();
        EXPECT_EQ(EntityCount(), before + 1) << "the arc only, no copy left";
        // Putting the tangent points back by entity lets both argument orders share the checks
        // below.
        const AcGePoint3d onPoly = polylineFirst ? t1 : t2, onLine = polylineFirst ? t2 : t1;
        EXPECT_TRUE(Same(onPoly, P(5, 0)) && Same(onLine, P(0, 5))) << polylineFirst;
        const std::vector<AcGePoint3d> v = Vertices(poly);
        ASSERT_FALSE(v.empty());
        // The arc of radius 5 touches y = 0 at x = 5, so the last vertex moves from 10 to 5,
        // toward the line, and the vertex order is kept.
        EXPECT_TRUE(Same(v.back(), P(5, 0))) << "extended to the tangent point";
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_TRUE(ArcOf(arc, centre, radius));
        EXPECT_TRUE(Same(centre, P(5, 5)));
        EraseAll({line, poly, arc});
    }
}

// The two run parallel and 10 apart, so a half circle of radius 5 would just fit between them.
// With no crossing there is no corner to round, and the call has to refuse without drawing it.
TEST_F(EntFilletTest, EntitiesThatNeverCrossDrawNothing) {
    const AcDbObjectId a = Line(P(0, 0), P(50, 0), L"ROAD");
    const AcDbObjectId b = Polyline({{P(0, 10), 0}, {P(50, 10), 0}}, false, L"ROAD");
    const int before = EntityCount();
    AcDbObjectId arc;
    AcGePoint3d t1, t2;
    EXPECT_FALSE(JckPub::EntDjCopy(a, b, 5, P(0, 5), arc, t1, t2, P(20, 0), P(20, 10)));
    EXPECT_EQ(EntityCount(), before);
}

} // namespace
