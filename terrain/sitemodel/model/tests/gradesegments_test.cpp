// Grade lines, arcs and corners graded to elevations, distances and
// boundaries on small bases worked by hand at survey coordinates, their
// faces in plan and isometric views and their slope hatching.
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/slopepattern.h"

#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "gi/gidraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace gradesegments_test {

// Expected values in these tests are local and small enough to work out by hand. At and At2 add
// these offsets on the way in and ExpectAt takes them off on the way out.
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

// Unlike the point passed in, the expected x and y are local, while z is compared as it is.
void ExpectAt(const AcGePoint3d& p, double x, double y, double z) {
    EXPECT_NEAR(p.x - kX, x, kTol);
    EXPECT_NEAR(p.y - kY, y, kTol);
    EXPECT_NEAR(p.z, z, kTol);
}

// Side 1 grades to the left of the direction from start to end and side 2 to the right. For a base
// along +x that means toward +y and -y.
std::unique_ptr<CCivilGradeLine> Line(const AcGePoint3d& s, const AcGePoint3d& e, int side) {
    return std::make_unique<CCivilGradeLine>(new CCivilGeLineSeg3d(s, e), side);
}

// A quarter arc of radius 10 about the survey origin, counter-clockwise
// from angle 0, rising from z0 to z1 over the sweep.
std::unique_ptr<CCivilGradeArc> Arc(int side, double z0 = 0.0, double z1 = 0.0, double sweep = kPi / 2) {
    // The start angle is 0, so the sweep is also the end angle. On this counter-clockwise arc side
    // 1 faces the centre and side 2 faces away from it.
    return std::make_unique<CCivilGradeArc>(new CCivilGeHelixSeg(At2(0, 0), 10.0, 0.0, sweep, z0, z1, false), side);
}

// A stream that keeps the lines drawn.
class LineStream : public Tarvel::CStreamAcad {
public:
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    void Line(const AcGePoint3d& a, const AcGePoint3d& b) override { lines.emplace_back(a, b); }
    // Polylines and arcs are dropped, so the number of kept lines counts calls to Line and nothing
    // else.
    void Polyline(const AcArray<AcGePoint3d>&, bool, int, double) override {}
    void circularArc(const AcGePoint3d&, double, const AcGeVector3d&, const AcGeVector3d&, double,
                     AcGiArcType) override {}
};

TEST(GradeLine, ExactProjectionsOffsetTheBaseAcrossItsGradingSide) {
    using Op = std::function<bool(CCivilGradeLine&)>;
    // Start and end are local. The base is level at 10: a distance of 5 at slope -0.5 ends at 10 -
    // 2.5 = 7.5, and a cut to 12 at slope 0.5 lies 2 / 0.5 = 4 out. Cut refuses a target below the
    // base, fill one above it, and a relative height needs a slope other than 0.
    const struct {
        const char* what;
        int side;
        Op op;
        bool ok;
        AcGePoint3d start, end;
    } rows[] = {
        {"distance 5 slope -0.5 left", 1, [](CCivilGradeLine& l) { return l.ProjectDistanceBySlope(5, -0.5); }, true,
         AcGePoint3d(0, 5, 7.5), AcGePoint3d(10, 5, 7.5)},
        {"distance 5 slope -0.5 right", 2, [](CCivilGradeLine& l) { return l.ProjectDistanceBySlope(5, -0.5); },
         true, AcGePoint3d(0, -5, 7.5), AcGePoint3d(10, -5, 7.5)},
        {"cut to 12", 1, [](CCivilGradeLine& l) { return l.ProjectToElevationCut(12, 0.5); }, true,
         AcGePoint3d(0, 4, 12), AcGePoint3d(10, 4, 12)},
        {"cut to 8: below the base", 1, [](CCivilGradeLine& l) { return l.ProjectToElevationCut(8, 0.5); }, false,
         AcGePoint3d(), AcGePoint3d()},
        {"fill to 8", 1, [](CCivilGradeLine& l) { return l.ProjectToElevationFill(8, 0.5); }, true,
         AcGePoint3d(0, 4, 8), AcGePoint3d(10, 4, 8)},
        {"fill to 12: above the base", 1, [](CCivilGradeLine& l) { return l.ProjectToElevationFill(12, 0.5); },
         false, AcGePoint3d(), AcGePoint3d()},
        {"relative -2 by slope 0.5", 1, [](CCivilGradeLine& l) { return l.ProjectRelativeBySlope(-2, 0.5); }, true,
         AcGePoint3d(0, 4, 8), AcGePoint3d(10, 4, 8)},
        {"relative by slope 0", 1, [](CCivilGradeLine& l) { return l.ProjectRelativeBySlope(-2, 0); }, false,
         AcGePoint3d(), AcGePoint3d()},
        {"distance 3 to relative 1", 2, [](CCivilGradeLine& l) { return l.ProjectDistanceToRelative(3, 1); }, true,
         AcGePoint3d(0, -3, 11), AcGePoint3d(10, -3, 11)},
        {"distance 3 to elevation 4", 1, [](CCivilGradeLine& l) { return l.ProjectDistanceToElevation(3, 4); },
         true, AcGePoint3d(0, 3, 4), AcGePoint3d(10, 3, 4)},
        {"cut and fill to 10 with no slope: level", 1,
         [](CCivilGradeLine& l) { return l.ProjectToElevation(10, 0, 0); }, true, AcGePoint3d(0, 0, 10),
         AcGePoint3d(10, 0, 10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new line for each row, so the null daylight expected after a refusal cannot be
        // confused with the result of an earlier row.
        auto line = Line(At(0, 0, 10), At(10, 0, 10), row.side);
        ASSERT_EQ(row.op(*line), row.ok);
        if (!row.ok) {
            EXPECT_EQ(line->GetDayLight(), nullptr);
            continue;
        }
        ASSERT_NE(line->GetDayLight(), nullptr);
        ExpectAt(line->GetDayLight()->StartPoint(), row.start.x, row.start.y, row.start.z);
        ExpectAt(line->GetDayLight()->EndPoint(), row.end.x, row.end.y, row.end.z);
        EXPECT_TRUE(line->GetStartFlag());
        EXPECT_TRUE(line->GetEndFlag());
    }
}

TEST(GradeLine, ASlopedBaseCrossingTheTargetIsCutThereOrGradedBothWays) {
    // The base climbs from 0 to 10 and passes the target 5 at x = 5. Cut grades the part below the
    // target: the start needs 5 up at slope 1, so 5 out, and the offset shrinks to nothing at the
    // crossing.
    auto cut = Line(At(0, 0, 0), At(10, 0, 10), 1);
    ASSERT_TRUE(cut->ProjectToElevationCut(5, 1));
    ExpectAt(cut->GetDayLight()->StartPoint(), 0, 5, 5);
    ExpectAt(cut->GetDayLight()->EndPoint(), 5, 0, 5);
    EXPECT_TRUE(cut->GetStartFlag());
    // The daylight stops at the crossing, so the base's own end is not graded and its flag stays
    // false.
    EXPECT_FALSE(cut->GetEndFlag());

    auto fill = Line(At(0, 0, 0), At(10, 0, 10), 1);
    // Fill takes the other part, from the crossing to the end, where the base at 10 comes down 5
    // and so lies 5 out.
    ASSERT_TRUE(fill->ProjectToElevationFill(5, 1));
    ExpectAt(fill->GetDayLight()->StartPoint(), 5, 0, 5);
    ExpectAt(fill->GetDayLight()->EndPoint(), 10, 5, 5);
    EXPECT_FALSE(fill->GetStartFlag());

    auto both = Line(At(0, 0, 0), At(10, 0, 10), 1);
    ASSERT_TRUE(both->ProjectToElevation(5, 1, 1));
    // Grading both ways gives a chain of two members instead of a single segment. They meet on the
    // base at the crossing, and both end flags are set because both base ends are graded.
    const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(both->GetDayLight());
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->Count(), 2);
    AcGePoint3d joint;
    // GetPoint answers 0 for success. Index 1 is the middle vertex, the one shared by the cut and
    // the fill part.
    ASSERT_EQ(chain->GetPoint(1, joint), 0);
    ExpectAt(chain->StartPoint(), 0, 5, 5);
    ExpectAt(joint, 5, 0, 5);
    ExpectAt(chain->EndPoint(), 10, 5, 5);
    EXPECT_TRUE(both->GetStartFlag() && both->GetEndFlag());
}

class GradeInDrawingTest : public suitetest::DrawingTest {
protected:
    // The entity is handed to the drawing and closed, so callers keep the id and do not delete the
    // pointer. EXPECT is used because the function returns a value.
    AcDbObjectId Add(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(entity, id, Db()), Acad::eOk);
        return id;
    }
    // The shells drawn into a viewport looking along the direction.
    int Shells(CCivilGradeable& element, const AcGeVector3d& view) {
        // The host's view of the drawing looks along the direction.
        AcDbViewTableRecord record;
        // The direction is set on the current view here and again on the recording output below,
        // so both describe the same view when the faces are drawn.
        record.setHeight(100);
        record.setTarget(At(0, 0, 0));
        record.setViewDirection(view);
        EXPECT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
        AcGiRecordingDraw output(Db());
        output.setViewDirection(view);
        Tarvel::CStreamAcGi stream(Db(), output.viewportDraw());
        element.DrawFaces(&stream);
        int shells = 0;
        // Other kinds of primitives are passed over, so the result is the number of faces and not
        // of everything drawn.
        for (const AcGiPrimitive& p : output.primitives())
            if (p.kind == AcGiPrimitive::kShell) ++shells;
        return shells;
    }
};

TEST_F(GradeInDrawingTest, FacesShowInAnIsometricViewOnlyAsTheFaceModeSays) {
    const AcGeVector3d iso = AcGeVector3d(1, -1, 1).normal();
    auto level = Line(At(0, 0, 10), At(10, 0, 10), 1);
    EXPECT_EQ(Shells(*level, iso), 0); // no daylight yet
    // Each projection sets the face mode as well as the daylight. Grading to an elevation leaves
    // mode 2 with 8 shells; the grading by slope further down replaces it on the same line with
    // mode 1 and a single shell.
    ASSERT_TRUE(level->ProjectDistanceToElevation(5, 8));
    EXPECT_EQ(level->GetFaceMode(), 2);
    EXPECT_EQ(Shells(*level, iso), 8);
    // Looking straight down draws no faces, although the line has its daylight and the same face
    // mode as in the isometric view.
    EXPECT_EQ(Shells(*level, AcGeVector3d::kZAxis), 0);
    ASSERT_TRUE(level->ProjectDistanceBySlope(5, -0.5));
    EXPECT_EQ(level->GetFaceMode(), 1);
    EXPECT_EQ(Shells(*level, iso), 1);

    auto arc = Arc(2);
    ASSERT_TRUE(arc->ProjectDistanceBySlope(4, -0.5));
    // The quarter turn gives 90 shells, one for each degree of sweep. The corner below covers the
    // same angle and gives the same number.
    EXPECT_EQ(Shells(*arc, iso), 90);
    EXPECT_EQ(Shells(*arc, AcGeVector3d::kZAxis), 0);

    CCivilGradeCorner corner(At(0, 0, 10), -kPi / 2, 0.0, false);
    ASSERT_TRUE(corner.ProjectDistanceBySlope(4, -0.5));
    EXPECT_EQ(Shells(corner, iso), 90);
    EXPECT_EQ(Shells(corner, AcGeVector3d::kZAxis), 0);
}

TEST_F(GradeInDrawingTest, ABoundaryGradingFailsWhenAnyStationsRayMissesTheBoundary) {
    const AcDbObjectId across = Add(new AcDbLine(At(-5, 10, 0), At(15, 10, 0)));
    // This circle spans x from -0.5 to 5.5. The ray from the base's start at x = 0 meets it, but
    // the one from the end at x = 10 passes by.
    const AcDbObjectId half = Add(new AcDbCircle(At(2.5, 10, 0), AcGeVector3d::kZAxis, 3.0));
    auto line = Line(At(0, 0, 10), At(10, 0, 10), 1);
    ASSERT_TRUE(line->ProjectToBoundary(across, -0.1));
    // The boundary is 10 away, so slope -0.1 takes 10 down to 9. The boundary's own elevation of 0
    // plays no part; it is used in plan.
    ExpectAt(line->GetDayLight()->StartPoint(), 0, 10, 9);
    ExpectAt(line->GetDayLight()->EndPoint(), 10, 10, 9);
    const CCivilGeCurve3d* kept = line->GetDayLight();
    EXPECT_FALSE(line->ProjectToBoundary(half, -0.1));
    // A refused grading leaves the earlier daylight in place, down to the same object, so the
    // result of a call has to be taken from its return value and not from whether a daylight
    // exists.
    EXPECT_EQ(line->GetDayLight(), kept);
    EXPECT_FALSE(line->ProjectToBoundary(AcDbObjectId(), -0.1));

    // The arc graded outward: a ring about its centre meets every ray, a
    // small circle beside it only some.
    const AcDbObjectId ring = Add(new AcDbCircle(At(0, 0, 0), AcGeVector3d::kZAxis, 15.0));
    // Seen from the arc's centre this circle reaches about 15.5° to either side of the x axis
    // (sine 4 / 15). The rays near angle 0 meet it and the rest of the quarter misses it.
    const AcDbObjectId beside = Add(new AcDbCircle(At(15, 0, 0), AcGeVector3d::kZAxis, 4.0));
    auto arc = Arc(2);
    ASSERT_TRUE(arc->ProjectToBoundary(ring, 0.2));
    const CCivilGeCurve3d* day = arc->GetDayLight();
    ASSERT_NE(day, nullptr);
    // From radius 10 to the ring at 15 is 5 out, and slope 0.2 lifts the base from 0 to 1.
    ExpectAt(day->StartPoint(), 15, 0, 1);
    ExpectAt(day->EndPoint(), 0, 15, 1);
    EXPECT_FALSE(arc->ProjectToBoundary(beside, 0.2));

    CCivilGradeCorner corner(At(0, 0, 10), -kPi / 2, 0.0, false);
    ASSERT_TRUE(corner.ProjectToBoundary(ring, 0.2));
    // A corner's rays start at its vertex, so the distance is the ring's full radius: 10 + 15 ×
    // 0.2 = 13.
    ExpectAt(corner.GetDayLight()->StartPoint(), 0, -15, 13);
    ExpectAt(corner.GetDayLight()->EndPoint(), 15, 0, 13);
    EXPECT_FALSE(corner.ProjectToBoundary(beside, 0.2));
}

TEST(GradeLine, TheSlopeHatchingAlternatesLongAndShortLinesAndDropsNearLevelShortOnes) {
    CCivilSlopePattern pattern;
    pattern.SetPatternType(3);
    pattern.SetDivideCount(5);
    pattern.SetDistance(10);
    pattern.SetMinDistance(5);
    pattern.SetLengthType(2);
    pattern.SetPercentLength(50);
    const struct {
        const char* what;
        double slope;
        // Near level, the line falls just 0.0025 over its width of 5. The two short lines are then
        // left out, while the three long ones are still drawn.
        size_t lines;
    } rows[] = {{"slope 0.5: long at 0 10 20, short at 5 15", -0.5, 5}, {"near level: long lines only", -0.0005, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto line = Line(At(0, 0, 10), At(20, 0, 10), 1);
        ASSERT_TRUE(line->ProjectDistanceBySlope(5, row.slope));
        LineStream stream;
        line->DrawSlopePattern(&stream, &pattern);
        ASSERT_EQ(stream.lines.size(), row.lines);
        const double longs[] = {0, 10, 20};
        // Counts the long lines and picks their expected station, so they have to arrive in order
        // along the base.
        int k = 0;
        for (const auto& [a, b] : stream.lines) {
            // Long and short lines are told apart by how far they reach from the base, 5 against
            // 2.5.
            if (b.y - kY > 4.9) {
                EXPECT_NEAR(a.x - kX, longs[k++], kTol);
                ExpectAt(b, a.x - kX, 5, 10 + 5 * row.slope);
            } else {
                // Half the long line, from the station down the slope.
                EXPECT_TRUE(std::fabs(a.x - kX - 5) < kTol || std::fabs(a.x - kX - 15) < kTol);
                // Fifty percent of the width of 5 is 2.5, and the elevation follows the slope for
                // that distance: 8.75 at slope -0.5.
                ExpectAt(b, a.x - kX, 2.5, 10 + 2.5 * row.slope);
            }
        }
        EXPECT_EQ(k, 3);
    }
    // With pattern type 1 the same base and grading draw no lines, even though the daylight is
    // there.
    pattern.SetPatternType(1);
    auto line = Line(At(0, 0, 10), At(20, 0, 10), 1);
    ASSERT_TRUE(line->ProjectDistanceBySlope(5, -0.5));
    LineStream none;
    line->DrawSlopePattern(&none, &pattern);
    EXPECT_TRUE(none.lines.empty());
}

TEST(GradeArc, ALevelArcGradesToAParallelHelixUnlessTheSlopePassesItsCentre) {
    // The target lies above the base at 0, so the cut slope 0.5, the last argument, applies. Two
    // up is 4 out, giving radius 10 + 4 or 10 - 4. Six up is 12 out, which toward the centre would
    // pass it, so that row is refused.
    const struct {
        const char* what;
        int side;
        double elevation;
        bool ok;
        double radius;
    } rows[] = {{"away from the centre", 2, 2, true, 14},
                {"toward the centre", 1, 2, true, 6},
                {"toward, 12 beyond a radius of 10", 1, 6, false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto arc = Arc(row.side);
        ASSERT_EQ(arc->ProjectToElevation(row.elevation, 1.0, 0.5), row.ok);
        if (!row.ok) {
            EXPECT_EQ(arc->GetDayLight(), nullptr);
            continue;
        }
        const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(arc->GetDayLight());
        ASSERT_NE(helix, nullptr);
        EXPECT_NEAR(helix->Radius(), row.radius, kTol);
        EXPECT_NEAR(helix->StartElev(), row.elevation, kTol);
        EXPECT_NEAR(helix->EndElev(), row.elevation, kTol);
        ExpectAt(helix->EndPoint(), 0, row.radius, row.elevation);
    }

    auto a = Arc(2), b = Arc(2);
    // The two calls take the same numbers in opposite order: distance first here, relative height
    // first in the next. Both must give radius 13 at elevation -1.
    ASSERT_TRUE(a->ProjectDistanceToRelative(3, -1));
    ASSERT_TRUE(b->ProjectRelativeByDistance(-1, 3));
    const auto* ha = dynamic_cast<const CCivilGeHelixSeg*>(a->GetDayLight());
    const auto* hb = dynamic_cast<const CCivilGeHelixSeg*>(b->GetDayLight());
    ASSERT_TRUE(ha != nullptr && hb != nullptr);
    EXPECT_NEAR(ha->Radius(), 13, kTol);
    EXPECT_NEAR(ha->Radius(), hb->Radius(), kTol);
    EXPECT_NEAR(ha->StartElev(), hb->StartElev(), kTol);
    // A relative height of 0 is refused on an arc even with a distance of 3.
    EXPECT_FALSE(a->ProjectRelativeByDistance(0, 3));
}

TEST(GradeArc, ASlopedArcGetsAVertexADegreeAndStopsWhereItCrossesACutTarget) {
    // 10.5° rising 0 to 10.5: vertices at 0° … 10° and the end.
    auto arc = Arc(2, 0.0, 10.5, 10.5 * kDegree);
    ASSERT_TRUE(arc->ProjectToElevation(20, 1.0, 0.5));
    const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(arc->GetDayLight());
    ASSERT_NE(chain, nullptr);
    // Eleven whole degrees from 0 to 10, plus the end at 10.5°, make 12 vertices.
    EXPECT_EQ(chain->NumPoints(), 12);
    // At 1°, elevation 1: 19 up at 0.5 is 38 out.
    AcGePoint3d second;
    ASSERT_EQ(chain->GetPoint(1, second), 0);
    EXPECT_NEAR(std::hypot(second.x - kX, second.y - kY), 48.0, 1e-6);
    EXPECT_NEAR(second.z, 20.0, kTol);
    // The base ends at 10.5, so 9.5 up at slope 0.5 is 19 out, a radius of 29 at the end angle.
    ExpectAt(chain->EndPoint(), (10 + 2 * 9.5) * std::cos(10.5 * kDegree), (10 + 2 * 9.5) * std::sin(10.5 * kDegree),
             20);

    // Rising 0 to 10 over the quarter, cut to 5: graded up to the crossing
    // at 45°, where the daylight meets the base.
    auto cut = Arc(2, 0.0, 10.0);
    ASSERT_TRUE(cut->ProjectToElevationCut(5, 1.0));
    ExpectAt(cut->GetDayLight()->EndPoint(), 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 5);
    ExpectAt(cut->GetDayLight()->StartPoint(), 15, 0, 5);
    // As on a line, the end beyond the crossing is not graded, so its flag stays false while the
    // start, 5 up and 5 out at radius 15, has its flag set.
    EXPECT_FALSE(cut->GetEndFlag());
    EXPECT_TRUE(cut->GetStartFlag());
    auto below = Arc(2, 0.0, 10.0);
    // The target lies below the whole base, so no part of it can be cut.
    EXPECT_FALSE(below->ProjectToElevationCut(-1, 1.0));
}

TEST(GradeCorner, AFanGradesToARadiusAboutItsVertexAndRefusesATargetAtItsElevation) {
    // The vertex is at 10 and the radius is height over slope: 3 / 0.5 = 6 for a cut, 2 / 0.5 = 4
    // for a fill. Heights of 0.0001 and less by slope count as none and are refused, yet a
    // distance of 0 is accepted and gives a fan of radius 0 at the vertex's elevation.
    const struct {
        const char* what;
        std::function<bool(CCivilGradeCorner&)> op;
        bool ok;
        double radius, z;
    } rows[] = {
        {"3 above with cut 0.5", [](CCivilGradeCorner& c) { return c.ProjectToElevation(13, 1.0, 0.5); }, true, 6, 13},
        {"2 below with fill 0.5", [](CCivilGradeCorner& c) { return c.ProjectToElevation(8, 0.5, 1.0); }, true, 4, 8},
        {"at the vertex", [](CCivilGradeCorner& c) { return c.ProjectToElevation(10, 1.0, 0.5); }, false, 0, 0},
        {"cut only, 0.0001 above", [](CCivilGradeCorner& c) { return c.ProjectToElevationCut(10.0001, 0.5); }, false,
         0, 0},
        {"fill only, above", [](CCivilGradeCorner& c) { return c.ProjectToElevationFill(12, 0.5); }, false, 0, 0},
        {"distance 0", [](CCivilGradeCorner& c) { return c.ProjectDistanceBySlope(0, 1); }, true, 0, 10},
        {"relative 0 by distance 0", [](CCivilGradeCorner& c) { return c.ProjectRelativeByDistance(0, 0); }, true, 0,
         10},
        {"relative too small by slope", [](CCivilGradeCorner& c) { return c.ProjectRelativeBySlope(0.00005, 1); },
         false, 0, 0},
        {"distance 2 to relative -1", [](CCivilGradeCorner& c) { return c.ProjectDistanceToRelative(2, -1); }, true,
         2, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CCivilGradeCorner corner(At(0, 0, 10), -kPi / 2, 0.0, false);
        ASSERT_EQ(row.op(corner), row.ok);
        if (!row.ok) {
            EXPECT_EQ(corner.GetDayLight(), nullptr);
            continue;
        }
        const auto* fan = dynamic_cast<const CCivilGeHelixSeg*>(corner.GetDayLight());
        ASSERT_NE(fan, nullptr);
        EXPECT_NEAR(fan->Radius(), row.radius, kTol);
        EXPECT_NEAR(fan->StartElev(), row.z, kTol);
        // The fan turns from -90° to 0, so it starts below the vertex in plan and ends to its
        // right.
        ExpectAt(fan->StartPoint(), 0, -row.radius, row.z);
        ExpectAt(fan->EndPoint(), row.radius, 0, row.z);
    }
}

TEST(GradeCorner, AFanOfWholeDegreesHasNoDoubleEndRayAndItsHatchingStartsAndEndsLong) {
    // One ray a degree, with the end added. For 90° the last whole degree already is the end,
    // giving 91; 90.5° has 91 whole degrees plus the end, 92; 0.5° has the start and the end.
    const struct {
        double sweepDegrees;
        int rays;
    } rows[] = {{90, 91}, {90.5, 92}, {0.5, 2}};
    for (const auto& row : rows) {
        CCivilGradeCorner corner(At(0, 0, 10), 0.0, row.sweepDegrees * kDegree, false);
        AcGeVector3dArray rays;
        corner.GetRayDirections(rays, kDegree);
        ASSERT_EQ(rays.length(), row.rays) << row.sweepDegrees;
        // The last ray must point exactly along the end of the sweep, also where that is no whole
        // degree.
        EXPECT_NEAR(rays.last().x, std::cos(row.sweepDegrees * kDegree), kTol);
        EXPECT_NEAR(rays.last().y, std::sin(row.sweepDegrees * kDegree), kTol);
    }

    CCivilGradeCorner corner(At(0, 0, 10), -kPi / 2, 0.0, false);
    ASSERT_TRUE(corner.ProjectDistanceBySlope(4, 0.5));
    CCivilSlopePattern pattern;
    pattern.SetDivideCount(5);
    // The spacing is 24°, so half steps of 12° fit 7.5 times into 90°. Seven steps would put a
    // short line at the end; eight make nine lines, five long and four short.
    pattern.SetAngleSpacing(2.0 * (kPi / 2) / 7.5); // seven half steps, made eight
    pattern.SetLengthType(2);
    pattern.SetPercentLength(50);
    LineStream stream;
    corner.DrawSlopePattern(&stream, &pattern);
    ASSERT_EQ(stream.lines.size(), 9u);
    // Long lines from the vertex, the first to the fan's start and the last
    // to its end; short ones from the fan (the higher end) half way back.
    std::vector<AcGePoint3d> longEnds;
    int shorts = 0;
    for (const auto& [a, b] : stream.lines) {
        // A long line is known by its start at the vertex. A short one starts on the fan at
        // elevation 12 and stops at 11, halfway back to the vertex at 10.
        if (a.isEqualTo(At(0, 0, 10))) {
            longEnds.push_back(b);
        } else {
            ++shorts;
            EXPECT_NEAR(a.z, 12.0, kTol);
            EXPECT_NEAR(b.z, 11.0, kTol);
        }
    }
    ASSERT_EQ(longEnds.size(), 5u);
    ExpectAt(longEnds.front(), 0, -4, 12);
    ExpectAt(longEnds.back(), 4, 0, 12);
    EXPECT_EQ(shorts, 4);
}

} // namespace gradesegments_test
