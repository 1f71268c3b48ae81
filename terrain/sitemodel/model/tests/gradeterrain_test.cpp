// Grade lines, arcs and corners graded to a terrain, at survey coordinates:
// over level ground at 0 a slope from b above with fill f meets it at plan
// distance b / f (b / c below with cut c); a square graded outward closes
// into one daylight; a ridge crosses a level arc twice.
#include "sitemodel/model/gradeable.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace gradeterrain_test {

// Survey origin that every local coordinate in these tests is shifted by. A double near 3,000,000
// still resolves about 5e-10, so the 1e-6 tolerance below stays far above rounding at this
// distance from zero.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
// How closely computed coordinates are checked.
constexpr double kTol = 1e-6;

AcGePoint3d At(double x, double y, double z) {
    return AcGePoint3d(kX + x, kY + y, z);
}
AcGePoint2d At2(double x, double y) {
    return AcGePoint2d(kX + x, kY + y);
}

// n × n cells of the size from the survey origin, each grid point at the
// elevation `z`(y).
void Grid(Tin& tin, int n, double size, const std::function<double(double)>& z = [](double) { return 0.0; }) {
    // Yields (n + 1)² points, so n 4 with size 10 is 25 points covering local 0 to 40 both ways;
    // several tests place bases or rays past that 40 edge on purpose. `z` is sampled at grid
    // points alone and the ground is linear between them, so a profile must bend on grid lines to
    // be reproduced exactly.
    AcGePoint3dArray points;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            points.append(At(i * size, j * size, z(j * size)));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
}

// Every joint of the curve (members' ends) through the check.
void EachPoint(const CCivilGeCurve3d* curve, const std::function<void(const AcGePoint3d&)>& check) {
    // A null curve fails here and the check never runs. ASSERT needs a void function and leaves
    // only this helper, not the calling test.
    ASSERT_NE(curve, nullptr);
    AcArray<CCivilGeCurve3d*> members;
    // A curve that is not a composite is treated as a chain of one member. The const_cast is there
    // because the array holds non-const pointers; the members are only read.
    if (const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(curve))
        chain->GetCurves(members);
    else
        members.append(const_cast<CCivilGeCurve3d*>(curve));
    ASSERT_FALSE(members.isEmpty());
    for (const CCivilGeCurve3d* m : members) {
        // An inner joint is visited twice, as the end of one member and the start of the next, so
        // counts kept by a check are not numbers of distinct points.
        check(m->StartPoint());
        check(m->EndPoint());
    }
}

// Takes local coordinates: the survey origin is subtracted from the point, not added to the
// expected values.
void ExpectAt(const AcGePoint3d& p, double x, double y, double z) {
    EXPECT_NEAR(p.x - kX, x, kTol);
    EXPECT_NEAR(p.y - kY, y, kTol);
    EXPECT_NEAR(p.z, z, kTol);
}

// Elevation is ignored, so the result compares directly with a radius or a run measured in plan.
double PlanFrom(const AcGePoint3d& p, double cx, double cy) {
    return std::hypot(p.x - kX - cx, p.y - kY - cy);
}

TEST(GradeLineOnTerrain, TheDaylightRunsParallelWhereTheCutOrFillSlopeMeetsTheGround) {
    Tin tin;
    Grid(tin, 4, 10.0);
    // `op` lets three different projection methods share the same checks. The offset is the height
    // over the grade in use: 1 / 0.5 = 2, 1 / 1 = 1, 1 / 0.25 = 4. In the last two rows a single
    // grade serves whichever way the ground lies, so a cut grade may run downward and a fill grade
    // upward.
    const struct {
        const char* what;
        double z;
        std::function<bool(CCivilGradeLine&, Tin*)> op;
        double offset;
    } rows[] = {
        {"1 above, fill 0.5", 1.0, [](CCivilGradeLine& l, Tin* t) { return l.ProjectToSurface(t, 0.5, 1.0, 0); }, 2.0},
        {"1 below, cut 1", -1.0, [](CCivilGradeLine& l, Tin* t) { return l.ProjectToSurface(t, 0.5, 1.0, 0); }, 1.0},
        {"cut 0.25 only, above: downward", 1.0, [](CCivilGradeLine& l, Tin* t) { return l.ProjectToSurfaceCut(t, 0.25); },
         4.0},
        {"fill 0.5 only, below: upward", -1.0,
         [](CCivilGradeLine& l, Tin* t) { return l.ProjectToSurfaceFill(t, 0.5); }, 2.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The base runs east and side 1 grades to its left, hence the daylight at a y greater than
        // 20.
        CCivilGradeLine line(new CCivilGeLineSeg3d(At(5, 20, row.z), At(35, 20, row.z)), 1);
        ASSERT_TRUE(row.op(line, &tin));
        EXPECT_EQ(line.GetFaceMode(), 1);
        EXPECT_TRUE(line.GetStartFlag());
        EXPECT_TRUE(line.GetEndFlag());
        EachPoint(line.GetDayLight(), [&](const AcGePoint3d& p) {
            EXPECT_NEAR(p.y - kY, 20.0 + row.offset, kTol);
            EXPECT_NEAR(p.z, 0.0, kTol);
        });
        ExpectAt(line.GetDayLight()->StartPoint(), 5, 20 + row.offset, 0);
        ExpectAt(line.GetDayLight()->EndPoint(), 35, 20 + row.offset, 0);
    }
    // A base lying in the ground counts as success with nothing to draw: the call returns true and
    // the daylight is null, so a true result alone does not promise a curve.
    CCivilGradeLine onGround(new CCivilGeLineSeg3d(At(5, 20, 0), At(35, 20, 0)), 1);
    EXPECT_TRUE(onGround.ProjectToSurface(&tin, 0.5, 1.0, 0));
    EXPECT_EQ(onGround.GetDayLight(), nullptr);
}

TEST(GradeLineOnTerrain, ASampledSlopeFollowsTheTargetWhereItComesFirstAndTheGroundElsewhere) {
    Tin tin;
    Grid(tin, 4, 10.0);
    // Falling from 3 to 1: 4 out and 2 down reaches the target while the
    // base is above 2 (x < 20) and meets the ground first beyond.
    CCivilGradeLine line(new CCivilGeLineSeg3d(At(5, 20, 3), At(35, 20, 1)), 1);
    const sitemodel::SampleOptions options;
    // Over 4 out the slope falls 2. At x 5 the base is at 3, so the target is reached at elevation
    // 1; at x 35 the base is at 1 and meets the ground after 1 / 0.5 = 2, at y 22.
    ASSERT_TRUE(line.ProjectDistanceBySlopeSampled(4.0, -0.5, &tin, &options));
    const CCivilGeCurve3d* all = line.GetDayLight();
    const CCivilGeCurve3d* target = line.GetTargetLine();
    ASSERT_NE(all, nullptr);
    ASSERT_NE(target, nullptr);
    ExpectAt(all->StartPoint(), 5, 24, 1);
    ExpectAt(all->EndPoint(), 35, 22, 0);
    ExpectAt(target->StartPoint(), 5, 24, 1);
    // The base passes elevation 2 at x 20, where target and ground coincide; the bound allows half
    // a unit beyond that.
    EXPECT_LE(target->EndPoint().x - kX, 20.5);
    EachPoint(target, [](const AcGePoint3d& p) { EXPECT_NEAR(p.y - kY, 24.0, kTol); });
    EachPoint(all, [](const AcGePoint3d& p) {
        // On the target (4 out) or on the ground.
        EXPECT_TRUE(std::fabs(p.y - kY - 24.0) < kTol || std::fabs(p.z) < kTol) << p.x - kX << " " << p.y - kY;
    });

    // Through the dispatcher with the sampled mode.
    CCivilGradingCriteria criteria(kTargetDistance, kProjSlope);
    criteria.SetSampleMode(true);
    criteria.SetDistance(4.0);
    criteria.SetSlope(-0.5);
    ASSERT_TRUE(line.Project(&criteria, &tin));
    ASSERT_NE(line.GetTargetLine(), nullptr);
    ExpectAt(line.GetTargetLine()->StartPoint(), 5, 24, 1);
}

// A level counter-clockwise arc of radius 10 about (20, 20).
std::unique_ptr<CCivilGradeArc> Arc(int side, double z0, double z1, double from, double to) {
    // This helper takes the elevations before the angles, while the segment's constructor wants
    // the angles first. Unequal z0 and z1 give a sloped arc. On a counter-clockwise arc side 1
    // faces the centre and side 2 faces outward.
    return std::make_unique<CCivilGradeArc>(new CCivilGeHelixSeg(At2(20, 20), 10.0, from, to, z0, z1, false), side);
}

TEST(GradeArcOnTerrain, ALevelArcInFillGivesOneConeDaylightAndASlopedOneARayADegree) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const struct {
        const char* what;
        int side;
        double radius;
    } rows[] = {{"outward", 2, 12.0}, {"toward the centre", 1, 8.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // From 1 above with fill 0.5 the run is 2, so radius 10 becomes 12 outward and 8 toward
        // the centre.
        auto arc = Arc(row.side, 1.0, 1.0, 0.0, kPi / 2);
        ASSERT_TRUE(arc->ProjectToSurface(&tin, 0.5, 1.0, 0));
        const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(arc->GetDayLight());
        ASSERT_NE(chain, nullptr);
        // A line at most every two degrees (a step per whole degree of
        // each triangle's piece).
        AcArray<CCivilGeCurve3d*> members;
        chain->GetCurves(members);
        // The limit is the arc length of two degrees, slightly more than its chord (0.41888
        // against 0.41886 at radius 12), so a full two-degree line still passes the strict
        // comparison.
        for (const CCivilGeCurve3d* m : members)
            EXPECT_LT(m->StartPoint().distanceTo(m->EndPoint()), row.radius * 2.0 * kDegree);
        EachPoint(chain, [&](const AcGePoint3d& p) {
            EXPECT_NEAR(PlanFrom(p, 20, 20), row.radius, 1e-6);
            EXPECT_NEAR(p.z, 0.0, kTol);
        });
        ExpectAt(chain->StartPoint(), 20 + row.radius, 20, 0);
        ExpectAt(chain->EndPoint(), 20, 20 + row.radius, 0);
    }

    // Rising 1 to 2 over 10°: 11 rays, each meeting the ground at 2z out.
    const struct {
        // Ten degrees give a ray at each degree with both ends included, 11 points; a sweep below
        // one degree still needs its two ends.
        double sweepDegrees;
        int points;
    } spans[] = {{10.0, 11}, {0.5, 2}};
    for (const auto& span : spans) {
        SCOPED_TRACE(span.sweepDegrees);
        auto arc = Arc(2, 1.0, 2.0, 0.0, span.sweepDegrees * kDegree);
        ASSERT_TRUE(arc->ProjectToSurface(&tin, 0.5, 1.0, 0));
        const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(arc->GetDayLight());
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->NumPoints(), span.points);
        // The arc ends at elevation 2, so its last ray runs 2 / 0.5 = 4 and lands at radius 14 at
        // the end angle, whatever the sweep.
        ExpectAt(chain->EndPoint(), 20 + 14 * std::cos(span.sweepDegrees * kDegree),
                 20 + 14 * std::sin(span.sweepDegrees * kDegree), 0);
        EXPECT_TRUE(arc->GetStartFlag());
        EXPECT_TRUE(arc->GetEndFlag());
    }
}

TEST(GradeArcOnTerrain, ARidgeCrossingALevelArcTwiceGivesThreeSpansTheMiddleOneInCut) {
    // Ground 2 along y = 20 falling to 0 at y 10 and 30: the arc at 1 passes
    // through it at ±30°.
    Tin tin;
    // The profile bends only at y 10, 20 and 30, all grid lines, so the surface matches it
    // exactly. It stands at 1 where y is 5 from 20, which is 10·sin 30° on the arc.
    Grid(tin, 4, 10.0, [](double y) { return std::max(0.0, 2.0 - 0.2 * std::fabs(y - 20.0)); });
    auto arc = Arc(2, 1.0, 1.0, -kPi / 3, kPi / 3);
    const double fill = 0.5, cut = 1.0;
    ASSERT_TRUE(arc->ProjectToSurface(&tin, fill, cut, 0));
    // Counted so that the test cannot pass with one of the two slope branches below never reached.
    int inCut = 0, inFill = 0;
    EachPoint(arc->GetDayLight(), [&](const AcGePoint3d& p) {
        const double r = PlanFrom(p, 20, 20);
        const double angle = std::atan2(p.y - kY - 20, p.x - kX - 20);
        double ground = 0.0;
        ASSERT_TRUE(tin.Interpolate(p.x, p.y, ground));
        EXPECT_NEAR(p.z, ground, 1e-6);
        // Within 30° the ground is above the base and the face climbs at the cut grade: at angle 0
        // it meets the ridge at radius 11, elevation 2. The 1e-3 margin skips points at the
        // crossing itself, where the angle could round to either side.
        if (std::fabs(angle) < kPi / 6 - 1e-3) {
            EXPECT_NEAR(p.z, 1.0 + cut * (r - 10.0), 1e-6) << angle;
            ++inCut;
        } else if (std::fabs(angle) > kPi / 6 + 1e-3) {
            EXPECT_NEAR(p.z, 1.0 - fill * (r - 10.0), 1e-6) << angle;
            ++inFill;
        }
    });
    EXPECT_GT(inCut, 0);
    EXPECT_GT(inFill, 0);
}

TEST(GradeArcOnTerrain, TowardTheCentreAHitBeyondItBecomesTheCentreAndAMissTheBasePoint) {
    Tin tin;
    Grid(tin, 4, 10.0);
    auto toward = Arc(1, 10.0, 10.0, 0.0, kPi / 2);
    AcGePoint3d out;
    // Falling 10 at 0.5 needs a run of 20, but the centre is only 10 away. The ray stops there,
    // having fallen 5.
    ASSERT_TRUE(toward->ProjectPointToSurface(&tin, At(30, 20, 10), 0.5, 1.0, out));
    ExpectAt(out, 20, 20, 5);
    // Outward 20 is needed to fall 10; the surface ends 10 out.
    auto away = Arc(2, 10.0, 10.0, 0.0, kPi / 2);
    // A ray that leaves the surface before meeting the ground still succeeds and returns its own
    // base point. Only a base point that is itself off the surface, like x 50 below, makes the
    // call fail.
    ASSERT_TRUE(away->ProjectPointToSurface(&tin, At(30, 20, 10), 0.5, 1.0, out));
    ExpectAt(out, 30, 20, 10);
    EXPECT_FALSE(away->ProjectPointToSurface(&tin, At(50, 20, 10), 0.5, 1.0, out));

    // Sampled: a station off the surface adds nothing; the rest reach the
    // ground 2 out, or stay at the base point where the slope runs off the
    // surface first.
    auto big = std::make_unique<CCivilGradeArc>(new CCivilGeHelixSeg(At2(20, 30), 12.0, 0.0, kPi / 2, 1, 1, false), 2);
    const sitemodel::SampleOptions options;
    ASSERT_TRUE(big->ProjectToSurfaceSampled(&tin, 0.5, 1.0, 0, &options));
    int onGround = 0, atBase = 0;
    EachPoint(big->GetDayLight(), [&](const AcGePoint3d& p) {
        EXPECT_LE(p.y - kY, 40.0 + kTol);
        const double r = PlanFrom(p, 20, 30);
        // These are the two permitted outcomes; a point matching neither fails the test.
        if (std::fabs(r - 14.0) < 1e-6 && std::fabs(p.z) < kTol)
            ++onGround;
        else if (std::fabs(r - 12.0) < 1e-6 && std::fabs(p.z - 1.0) < kTol)
            ++atBase;
        else
            ADD_FAILURE() << "r " << r << " z " << p.z;
    });
    EXPECT_GT(onGround, 0);
    EXPECT_GT(atBase, 0);
}

TEST(GradeCornerOnTerrain, AFanOneAboveTheGroundMeetsItOnACircleOfTwiceTheHeightOverTheSlope) {
    Tin tin;
    Grid(tin, 4, 10.0);
    // Both rows sweep the same quarter, in opposite directions, so their ends swap. `first` and
    // `last` hold local coordinates, which ExpectAt compares after removing the survey origin.
    const struct {
        const char* what;
        double start, end;
        bool clockwise;
        AcGePoint3d first, last;
    } rows[] = {{"counter-clockwise", -kPi / 2, 0.0, false, AcGePoint3d(20, 18, 0), AcGePoint3d(22, 20, 0)},
                {"clockwise", 0.0, -kPi / 2, true, AcGePoint3d(22, 20, 0), AcGePoint3d(20, 18, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CCivilGradeCorner corner(At(20, 20, 1), row.start, row.end, row.clockwise);
        ASSERT_TRUE(corner.ProjectToSurface(&tin, 0.5, 1.0, 0));
        EachPoint(corner.GetDayLight(), [](const AcGePoint3d& p) {
            EXPECT_NEAR(PlanFrom(p, 20, 20), 2.0, 1e-6);
            EXPECT_NEAR(p.z, 0.0, kTol);
        });
        ExpectAt(corner.GetDayLight()->StartPoint(), row.first.x, row.first.y, 0);
        ExpectAt(corner.GetDayLight()->EndPoint(), row.last.x, row.last.y, 0);

        const sitemodel::SampleOptions options;
        ASSERT_TRUE(corner.ProjectToSurfaceSampled(&tin, 0.5, 1.0, 0, &options));
        ExpectAt(corner.GetDayLight()->StartPoint(), row.first.x, row.first.y, 0);
        ExpectAt(corner.GetDayLight()->EndPoint(), row.last.x, row.last.y, 0);
    }
    CCivilGradeCorner onGround(At(20, 20, 0), -kPi / 2, 0.0, false);
    // Grading by distance first means the null daylight below is checked on a corner that has been
    // graded before.
    ASSERT_TRUE(onGround.ProjectDistanceBySlope(1, 1));
    EXPECT_TRUE(onGround.ProjectToSurface(&tin, 0.5, 1.0, 0));
    EXPECT_EQ(onGround.GetDayLight(), nullptr);
    // Off the surface is a failure, unlike the corner on the ground above, which succeeds with no
    // daylight.
    CCivilGradeCorner outside(At(60, 20, 1), -kPi / 2, 0.0, false);
    EXPECT_FALSE(outside.ProjectToSurface(&tin, 0.5, 1.0, 0));
}

// The boundary is passed as an object id, so these circles must live in a drawing database, which
// the fixture supplies through Db().
class GradeTerrainDrawingTest : public suitetest::DrawingTest {};

TEST_F(GradeTerrainDrawingTest, ACornerBoundaryGradingSucceedsEmptyOnTheGroundAndFailsWhenARayMisses) {
    Tin tin;
    Grid(tin, 4, 10.0);
    AcDbObjectId ring, beside;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new AcDbCircle(At(20, 20, 0), AcGeVector3d::kZAxis, 3.0), ring, Db()),
              Acad::eOk);
    // Seen from the corner this circle fills only about 19.5° either side of east, so most rays of
    // the quarter from -90° to 0° miss it, and one miss fails the whole call.
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(new AcDbCircle(At(23, 20, 0), AcGeVector3d::kZAxis, 1.0), beside, Db()),
              Acad::eOk);
    const sitemodel::SampleOptions options;
    CCivilGradeCorner corner(At(20, 20, 1), -kPi / 2, 0.0, false);
    // 3 out falling 1.5 (fill 0.5) reaches 3 out at -0.5: the ground at 2
    // comes first.
    ASSERT_TRUE(corner.ProjectToBoundarySampled(ring, 0.5, 1.0, &tin, &options));
    EachPoint(corner.GetDayLight(), [](const AcGePoint3d& p) {
        EXPECT_NEAR(PlanFrom(p, 20, 20), 2.0, 1e-6);
        EXPECT_NEAR(p.z, 0.0, kTol);
    });
    // The ground came first on every ray, so no part of the outline reached the boundary.
    EXPECT_EQ(corner.GetTargetLine(), nullptr);
    EXPECT_FALSE(corner.ProjectToBoundarySampled(beside, 0.5, 1.0, &tin, &options));

    // Five millionths above the ground still counts as on it: success without a daylight.
    CCivilGradeCorner onGround(At(20, 20, 0.000005), -kPi / 2, 0.0, false);
    EXPECT_TRUE(onGround.ProjectToBoundarySampled(ring, 0.5, 1.0, &tin, &options));
    EXPECT_EQ(onGround.GetDayLight(), nullptr);
}

TEST(GradingOnTerrain, ASquareGradedOutwardToLevelGroundClosesRoundItsCorners) {
    Tin tin;
    Grid(tin, 4, 10.0);
    CCivilGeCompositeCurve3d square;
    // The sides run counter-clockwise, which puts the outside on the right and matches kGradeRight
    // below.
    square.AppendLine(At(15, 15, 1), At(25, 15, 1));
    square.AppendLine(At(25, 15, 1), At(25, 25, 1));
    square.AppendLine(At(25, 25, 1), At(15, 25, 1));
    square.AppendLine(At(15, 25, 1), At(15, 15, 1));
    // Closing makes the point (15, 15) a corner like the other three, so the daylight can close
    // round it too.
    square.SetClosed(true);
    auto* criteria = new CCivilGradingCriteria(kTargetSurface, kProjCutFillSlope);
    criteria->SetFillSlope(0.5);
    criteria->SetCutSlope(1.0);
    CCivilGrading grading(&square, criteria, CCivilGradeSegment::kGradeRight);
    AcArray<CCivilGeCurve3d*> chains;
    ASSERT_TRUE(grading.Grade(chains, &tin));
    ASSERT_EQ(chains.length(), 1);
    auto* chain = static_cast<CCivilGeCompositeCurve3d*>(chains[0]);
    EXPECT_TRUE(chain->IsClosed());
    EachPoint(chain, [](const AcGePoint3d& p) {
        EXPECT_NEAR(p.z, 0.0, kTol);
        // 2 off the square: along a side or round a corner.
        const double dx = std::max(std::fabs(p.x - kX - 20.0) - 5.0, 0.0);
        const double dy = std::max(std::fabs(p.y - kY - 20.0) - 5.0, 0.0);
        EXPECT_NEAR(std::hypot(dx, dy), 2.0, 1e-6);
    });
    // Four sides of 10 plus four quarter circles of radius 2, which together make one full circle
    // of 4π. The looser 0.01 leaves room for corners made of short chords.
    EXPECT_NEAR(chain->Length(), 40.0 + 4.0 * kPi, 0.01);
    // The chain is released by the caller, and Area is called afterwards, so it must not depend on
    // this curve.
    delete chain;
    double surface = 0.0, plan = 0.0;
    EXPECT_EQ(grading.Area(surface, plan), 0);
    // Four strips of 10 by 2 plus four quarter discs of radius 2, about 92.57. The sloped area is
    // larger because the face falls as it runs out.
    EXPECT_NEAR(plan, 80.0 + 4.0 * kPi, 0.01);
    EXPECT_GT(surface, plan);
}

TEST(GradingOnTerrain, ALongLineAndAWideArcOverALargeGridTraceCompletely) {
    Tin tin;
    Grid(tin, 20, 10.0);
    // The daylight crosses all 20 columns of cells, so a trace that stopped early would show in
    // the end point check.
    CCivilGradeLine line(new CCivilGeLineSeg3d(At(5, 100, 1), At(195, 100, 1)), 1);
    ASSERT_TRUE(line.ProjectToSurface(&tin, 0.5, 1.0, 0));
    ExpectAt(line.GetDayLight()->StartPoint(), 5, 102, 0);
    ExpectAt(line.GetDayLight()->EndPoint(), 195, 102, 0);

    // The daylight radius of 92 stays inside the 200 wide grid, reaching from x 8 to x 192 and up
    // to y 192, so no ray runs off the surface.
    CCivilGradeArc arc(new CCivilGeHelixSeg(At2(100, 100), 90.0, 0.0, kPi, 1, 1, false), 2);
    ASSERT_TRUE(arc.ProjectToSurface(&tin, 0.5, 1.0, 0));
    ExpectAt(arc.GetDayLight()->StartPoint(), 192, 100, 0);
    ExpectAt(arc.GetDayLight()->EndPoint(), 8, 100, 0);
    EachPoint(arc.GetDayLight(), [](const AcGePoint3d& p) { EXPECT_NEAR(PlanFrom(p, 100, 100), 92.0, 1e-6); });
}

} // namespace gradeterrain_test
