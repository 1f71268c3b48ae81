// Straight slope faces against level grids at elevation 0, at survey
// coordinates: a base b above the ground with fill f meets it at plan
// distance b / f, one below it with cut c at distance b / c; a base crossing
// the ground is split there; stations; a long base over a large grid.
#include "sitemodel/model/gradesurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace gradesurface_test {

constexpr double kX = 500000.0, kY = 3000000.0;
// How closely positions and elevations are checked.
constexpr double kTol = 1e-6;

void Grid(Tin& tin, int n, double size) {
    AcGePoint3dArray points;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            points.append(AcGePoint3d(kX + i * size, kY + j * size, 0.0));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
}

AcGePoint3d At(double x, double y, double z) {
    return AcGePoint3d(kX + x, kY + y, z);
}

// The chain's members joined end to start, on the ground, each point at the
// plan offset `offset`(x) north of the base line y = 20; its two ends.
void CheckDaylight(const CCivilGeCompositeCurve3d& chain, const std::function<double(double)>& offset,
                   AcGePoint3d& first, AcGePoint3d& last) {
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    ASSERT_GT(members.length(), 0);
    for (int i = 0; i < members.length(); ++i) {
        for (const AcGePoint3d& p : {members[i]->StartPoint(), members[i]->EndPoint()}) {
            EXPECT_NEAR(p.z, 0.0, kTol) << i;
            EXPECT_NEAR(p.y - kY - 20.0, offset(p.x - kX), kTol) << i << " at x " << p.x - kX;
        }
        if (i > 0) {
            EXPECT_TRUE(members[i - 1]->EndPoint().isEqualTo(members[i]->StartPoint(), AcGeTol(kTol, kTol))) << i;
        }
    }
    first = members[0]->StartPoint();
    last = members[members.length() - 1]->EndPoint();
}

TEST(ProjectBaseToSurface, TheDaylightLiesWhereTheSlopeMeetsTheGround) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGeVector3d north(0.0, 1.0, 0.0);
    struct Case {
        const char* name;
        double z0, z1; // the base's elevations at x 5 and 35 (y 20)
        double fill, cut;
        std::function<double(double)> offset;
        AcGePoint3d first, last;
    };
    const Case cases[] = {
        {"1 above, fill 0.5: distance 2", 1.0, 1.0, 0.5, 1.0, [](double) { return 2.0; }, At(5, 22, 0), At(35, 22, 0)},
        {"1 below, cut 1: distance 1", -1.0, -1.0, 0.5, 1.0, [](double) { return 1.0; }, At(5, 21, 0), At(35, 21, 0)},
        {"cut only above: the cut slope downward", 1.0, 1.0, 1.0, 1.0, [](double) { return 1.0; }, At(5, 21, 0),
         At(35, 21, 0)},
        {"starting on the ground: one piece in fill", 0.0, 1.5, 0.5, 1.0,
         [](double x) { return 2.0 * (x - 5.0) / 20.0; }, At(5, 20, 0), At(35, 23, 0)},
        {"crossing at x 20: fill then cut, joined there", 1.0, -1.0, 0.5, 1.0,
         [](double x) { return x <= 20.0 ? 2.0 * (20.0 - x) / 15.0 : (x - 20.0) / 15.0; }, At(5, 22, 0),
         At(35, 21, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCivilGeCompositeCurve3d out;
        bool startHit = false, endHit = false;
        sitemodel::ProjectBaseToSurface(tin, At(5, 20, c.z0), At(35, 20, c.z1), north, c.fill, c.cut, out, startHit,
                                        endHit);
        EXPECT_TRUE(startHit);
        EXPECT_TRUE(endHit);
        AcGePoint3d first, last;
        CheckDaylight(out, c.offset, first, last);
        EXPECT_TRUE(first.isEqualTo(c.first, AcGeTol(kTol, kTol)));
        EXPECT_TRUE(last.isEqualTo(c.last, AcGeTol(kTol, kTol)));
    }
}

TEST(ProjectPieceToSurface, APieceInTheGroundOrWithAZeroGradeGivesNothing) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGeVector3d north(0.0, 1.0, 0.0);
    struct Case {
        const char* name;
        AcGePoint3d a, b;
        double fill, cut;
    };
    const Case cases[] = {
        {"in the ground", At(5, 20, 0), At(35, 20, 0), 0.5, 1.0},
        {"zero fill above", At(5, 20, 1), At(35, 20, 1), 0.0, 1.0},
        {"off the surface", At(-10, 20, 1), At(-5, 20, 1), 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCivilGeCompositeCurve3d out;
        bool startHit = true, endHit = true;
        EXPECT_FALSE(sitemodel::ProjectPieceToSurface(tin, c.a, c.b, north, c.fill, c.cut, out, startHit, endHit));
        EXPECT_FALSE(startHit);
        EXPECT_FALSE(endHit);
        EXPECT_EQ(out.Count(), 0);
    }
}

TEST(ProjectPointToSurface, AStationMeetsTheGroundAlongItsSlope) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGeVector3d south(0.0, -1.0, 0.0);
    struct Case {
        const char* name;
        AcGePoint3d q;
        bool ok, hit;
        AcGePoint3d t;
    };
    const Case cases[] = {
        {"above: fill 0.5", At(10, 20, 1), true, true, At(10, 18, 0)},
        {"below: cut 1", At(10, 20, -2), true, true, At(10, 18, 0)},
        {"on the ground: itself", At(10, 20, 0), true, false, At(10, 20, 0)},
        {"off the surface", At(-1, 20, 1), false, false, {}},
        {"slope leaving the surface", At(10, 1, 1), false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3d t;
        bool hit = true;
        EXPECT_EQ(sitemodel::ProjectPointToSurface(tin, c.q, south, 0.5, 1.0, t, hit), c.ok);
        EXPECT_EQ(hit, c.hit);
        if (c.ok) {
            EXPECT_TRUE(t.isEqualTo(c.t, AcGeTol(kTol, kTol)));
        }
    }
}

// A long oblique base 1 above a 200 by 200 grid of 1 m cells: the daylight
// runs the whole length (the trace is a loop, not a call per triangle).
TEST(TracePlaneOnTin, ALongFaceTracesCompletely) {
    Tin tin;
    Grid(tin, 200, 1.0);
    const AcGePoint3d s = At(3, 5, 1), e = At(190, 150, 1);
    AcGeVector3d along = e - s;
    along.normalize();
    const AcGeVector3d left(-along.y, along.x, 0.0);
    CCivilGeCompositeCurve3d out;
    bool startHit = false, endHit = false;
    sitemodel::ProjectBaseToSurface(tin, s, e, left, 0.5, 1.0, out, startHit, endHit);
    EXPECT_TRUE(startHit && endHit);
    AcArray<CCivilGeCurve3d*> members;
    out.GetCurves(members);
    ASSERT_GT(members.length(), 100);
    for (int i = 0; i < members.length(); ++i) {
        const AcGePoint3d p = members[i]->EndPoint();
        EXPECT_NEAR((p - s).dotProduct(left), 2.0, kTol) << i;
        EXPECT_NEAR(p.z, 0.0, kTol) << i;
    }
    EXPECT_TRUE(members[0]->StartPoint().isEqualTo(s + left * 2.0 - AcGeVector3d(0, 0, 1), AcGeTol(kTol, kTol)));
    EXPECT_TRUE(members[members.length() - 1]->EndPoint().isEqualTo(e + left * 2.0 - AcGeVector3d(0, 0, 1),
                                                                    AcGeTol(kTol, kTol)));
}

// A base rising from 1 (x 5) to 3 (x 35) along y 20, each station offset 4
// north and 2 down (slope -0.5): below x 20 the ground (at 2·z north) comes
// first, beyond it the target 4 north at z - 2.
TEST(SampleBaseToSurface, TheOutlineFollowsTheGroundThenTheTargetAndTheTargetPartAlone) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const auto offset = [](const AcGePoint3d&) { return AcGeVector3d(0.0, 4.0, -2.0); };
    const auto baseZ = [](double x) { return 1.0 + (x - 5.0) / 15.0; };
    sitemodel::SampleOptions options;
    options.thinLength = 0.0; // keep every station
    options.thinAngle = 0.0;
    CCivilGeCompositeCurve3d all, target;
    sitemodel::SampleBaseToSurface(tin, At(5, 20, 1), At(35, 20, 3), offset, options, all, target);
    AcArray<CCivilGeCurve3d*> members;
    all.GetCurves(members);
    ASSERT_GT(members.length(), 0);
    bool sawGround = false, sawTarget = false;
    for (int i = 0; i < members.length(); ++i) {
        for (const AcGePoint3d& p : {members[i]->StartPoint(), members[i]->EndPoint()}) {
            const double x = p.x - kX, z = baseZ(x);
            if (z < 2.0 - kTol) {
                // On the ground where its slope met it.
                sawGround = true;
                EXPECT_NEAR(p.z, 0.0, kTol) << x;
                EXPECT_NEAR(p.y - kY - 20.0, 2.0 * z, kTol) << x;
            } else if (z > 2.0 + 0.5) {
                sawTarget = true;
                EXPECT_NEAR(p.z, z - 2.0, kTol) << x;
                EXPECT_NEAR(p.y - kY, 24.0, kTol) << x;
            }
        }
        if (i > 0) {
            EXPECT_TRUE(members[i - 1]->EndPoint().isEqualTo(members[i]->StartPoint(), AcGeTol(kTol, kTol))) << i;
        }
    }
    EXPECT_TRUE(sawGround && sawTarget);
    EXPECT_TRUE(members[0]->StartPoint().isEqualTo(At(5, 22, 0), AcGeTol(kTol, kTol)));
    EXPECT_TRUE(members[members.length() - 1]->EndPoint().isEqualTo(At(35, 24, 1), AcGeTol(kTol, kTol)));
    // The target part alone: 4 north, from about x 20 to the end.
    AcArray<CCivilGeCurve3d*> reached;
    target.GetCurves(reached);
    ASSERT_GT(reached.length(), 0);
    for (int i = 0; i < reached.length(); ++i) {
        const AcGePoint3d p = reached[i]->StartPoint();
        EXPECT_NEAR(p.y - kY, 24.0, kTol) << i;
        EXPECT_GE(p.x - kX, 20.0 - kTol) << i;
    }
    EXPECT_TRUE(reached[reached.length() - 1]->EndPoint().isEqualTo(At(35, 24, 1), AcGeTol(kTol, kTol)));
}

TEST(AddSampledPoint, ASingleStationDrawsNothing) {
    Tin tin;
    Grid(tin, 4, 10.0);
    for (const AcGeVector3d& v : {AcGeVector3d(0, 4, -2), AcGeVector3d(0, 1, -0.1)}) {
        sitemodel::SampledRun run;
        CCivilGeCompositeCurve3d all, target;
        sitemodel::AddSampledPoint(tin, At(10, 20, 1), v, run, true, all, target, sitemodel::SampleOptions());
        EXPECT_EQ(all.Count(), 0);
        EXPECT_EQ(target.Count(), 0);
    }
}

// Stations station by station: a level base 1 above the ground with fill
// 0.5 gives the line 2 north, merged into one; a base running off the
// surface adds no point for the stations off it.
TEST(ProjectBaseToSurfaceSampled, StationsMeetTheGroundAndOffSurfaceStationsAddNothing) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGeVector3d north(0.0, 1.0, 0.0);
    struct Case {
        const char* name;
        AcGePoint3d s, e;
        AcGePoint3d first, last;
    };
    const Case cases[] = {
        {"level base 1 above", At(5, 20, 1), At(35, 20, 1), At(5, 22, 0), At(35, 22, 0)},
        {"running off the surface", At(20, 20, 1), At(50, 20, 1), At(20, 22, 0), At(40, 22, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCivilGeCompositeCurve3d out;
        sitemodel::ProjectBaseToSurfaceSampled(tin, c.s, c.e, north, 0.5, 1.0, sitemodel::SampleOptions(), out);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_TRUE(out.StartPoint().isEqualTo(c.first, AcGeTol(kTol, kTol)));
        EXPECT_TRUE(out.EndPoint().isEqualTo(c.last, AcGeTol(kTol, kTol)));
    }
}

// Two stations 1 and 2 above the ground, 5 east of the centre (20, 20),
// graded toward it (or away) with a grade of -0.1: toward it the ground lies
// beyond the centre and each hit becomes the point of its ray at plan
// distance 5 (the centre, a quarter of the way down the offset); away from
// it the hits are kept.
TEST(StepPolylineDayLight, TowardTheCentreAHitBeyondItBecomesTheCentre) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const AcGePoint3d centre = At(20, 20, 0);
    struct Case {
        const char* name;
        double dx, radius; // the offset's plan part east
        AcGePoint3d first, last;
    };
    const Case cases[] = {
        {"toward", -20.0, 5.0, At(20, 20, 0.5), At(20, 20, 1.5)},
        // The first hit kept 10 from the station; the second ray leaves
        // the grid (x 45), so its target ends the outline.
        {"away", 20.0, 3.0, At(35, 20, 0), At(45, 20, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sitemodel::SampleOptions keep;
        keep.thinLength = 0.0;
        keep.thinAngle = 0.0;
        sitemodel::SampledRun run;
        CCivilGeCompositeCurve3d all, target;
        // Grade -0.1 over a run of 20: each ray falls 2.
        sitemodel::StepPolylineDayLight(tin, At(25, 20, 1), AcGeVector3d(c.dx, 0, -2), run, false, all, target, keep,
                                        centre, c.radius);
        sitemodel::StepPolylineDayLight(tin, At(25, 20, 2), AcGeVector3d(c.dx, 0, -2), run, true, all, target, keep,
                                        centre, c.radius);
        ASSERT_EQ(all.Count(), 1);
        EXPECT_TRUE(all.StartPoint().isEqualTo(c.first, AcGeTol(kTol, kTol)));
        EXPECT_TRUE(all.EndPoint().isEqualTo(c.last, AcGeTol(kTol, kTol)));
        EXPECT_EQ(target.Count(), 0);
    }
}

// A level arc of radius 5 about (20, 20) at elevation 1, graded outward 4
// with a drop of 0.5 (its exact daylight the helix of radius 9 at 0.5, above
// the ground: the target comes first) or of 2 (the ray meets the ground at
// plan distance 2 first: radius 7, elevation 0), stations every 10°.
TEST(StepExactDayLight, TargetRunsFollowTheExactHelixAndGroundRunsTheHits) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const double kPi = 3.141592653589793;
    const AcGePoint3d centre = At(20, 20, 0);
    struct Case {
        const char* name;
        double drop, radius, z;
        bool reached;
    };
    const Case cases[] = {
        {"target first", 0.5, 9.0, 0.5, true},
        {"ground first", 2.0, 7.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CCivilGeHelixSeg exact(AcGePoint2d(centre.x, centre.y), 9.0, 0.0, kPi / 2.0, 0.5, 0.5, false);
        sitemodel::SampleOptions keep;
        keep.thinLength = 0.0;
        keep.thinAngle = 0.0;
        sitemodel::SampledRun run;
        CCivilGeCompositeCurve3d all, target;
        for (int i = 0; i <= 9; ++i) {
            const double a = i * 10.0 * kPi / 180.0;
            const AcGeVector3d out(std::cos(a), std::sin(a), 0.0);
            sitemodel::StepExactDayLight(tin, centre + out * 5.0 + AcGeVector3d(0, 0, 1), out * 4.0 + AcGeVector3d(0, 0, -c.drop),
                                         run, i == 9, keep, exact, centre, 5.0, all, target);
        }
        AcArray<CCivilGeCurve3d*> members;
        all.GetCurves(members);
        ASSERT_GT(members.length(), 0);
        for (int i = 0; i < members.length(); ++i) {
            EXPECT_EQ(dynamic_cast<CCivilGeHelixSeg*>(members[i]) != nullptr, c.reached) << i;
            for (const AcGePoint3d& p : {members[i]->StartPoint(), members[i]->EndPoint()}) {
                EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), c.radius, kTol) << i;
                EXPECT_NEAR(p.z, c.z, kTol) << i;
            }
        }
        EXPECT_TRUE(all.StartPoint().isEqualTo(At(20 + c.radius, 20, c.z), AcGeTol(kTol, kTol)));
        EXPECT_TRUE(all.EndPoint().isEqualTo(At(20, 20 + c.radius, c.z), AcGeTol(kTol, kTol)));
        EXPECT_EQ(target.Count(), c.reached ? 1 : 0);
    }
}

// A sloped arc about (20, 20) rising 0.05 a degree from elevation 1, filled
// at 0.5 onto the level ground: each ray meets it at plan distance 2·z; a
// vertex per degree; rays off the grid clear the flags; toward the centre
// hits beyond it become the centre.
TEST(RaySampleToSurface, ARayADegreeMeetsTheGround) {
    Tin tin;
    Grid(tin, 4, 10.0);
    const double kPi = 3.141592653589793, kDeg = kPi / 180.0;
    struct Case {
        const char* name;
        double radius, a0, a1, z0;
        bool toward;
        int lines; // -1: not checked
        bool startFlag, endFlag;
    };
    const Case cases[] = {
        {"10 degrees: 11 stations", 5.0, 0.0, 10.0 * kDeg, 1.0, false, 10, true, true},
        {"half a degree: 2 stations", 5.0, 0.0, 0.5 * kDeg, 1.0, false, 1, true, true},
        {"starting off the grid", 18.5, 0.0, 45.0 * kDeg, 1.0, false, -1, false, true},
        // From 5 up the ground lies 10 or more away, beyond the centre.
        {"toward the centre", 5.0, 0.0, 10.0 * kDeg, 5.0, true, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double elevation1 = c.z0 + 0.05 * (c.a1 - c.a0) / kDeg;
        const CCivilGeHelixSeg base(AcGePoint2d(kX + 20, kY + 20), c.radius, c.a0, c.a1, c.z0, elevation1, false);
        CCivilGeCompositeCurve3d out;
        bool startFlag = true, endFlag = true;
        ASSERT_TRUE(sitemodel::RaySampleToSurface(tin, base, -0.5, c.a0, c.a1, c.toward, out, startFlag, endFlag));
        EXPECT_EQ(startFlag, c.startFlag);
        EXPECT_EQ(endFlag, c.endFlag);
        if (c.lines >= 0) {
            EXPECT_EQ(out.Count(), c.lines);
        }
        AcArray<CCivilGeCurve3d*> members;
        out.GetCurves(members);
        ASSERT_GT(members.length(), 0);
        for (int i = 0; i < members.length(); ++i) {
            const AcGePoint3d p = members[i]->EndPoint();
            double a = std::atan2(p.y - kY - 20, p.x - kX - 20);
            const double r = std::hypot(p.x - kX - 20, p.y - kY - 20);
            if (c.toward) {
                // The centre, 2.5 below the station's base point.
                EXPECT_NEAR(r, 0.0, kTol) << i;
                EXPECT_NEAR(p.z, c.z0 + 0.05 * (i + 1) - 2.5, kTol) << i;
                continue;
            }
            if (a < 0) a += 2 * kPi;
            const double z = c.z0 + 0.05 * (a - c.a0) / kDeg;
            EXPECT_NEAR(p.z, 0.0, kTol) << i;
            EXPECT_NEAR(r, c.radius + 2.0 * z, kTol) << i;
        }
    }
}

} // namespace gradesurface_test
