// The 3-D curves on the cases worked out by hand, at survey coordinates:
// elevations, lengths, plan setters, the helix's angle order and sweep,
// explosion, composite joints, intersections, sides, and the filing of
// every class in both forms.
#include "sitemodel/curves/curve3d.h"

#include "dbframe/stream.h"

#include "db/acstring.h"
#include "db/dbfiler.h"
#include "ge/circarc3d.h"
#include "ge/line3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The survey offset added to the plan coordinates of every test point. Near 3,000,000 a double
// still resolves steps of about 5e-10, so the 1e-6 tolerance leaves room for rounding while
// showing up real loss of precision.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// How closely computed coordinates and lengths are checked.
constexpr double kTol = 1e-6;
const AcGeTol kGeTol(1e-6, 1e-6);

// The arguments are small offsets, so expected values can be worked out near the origin. Only x
// and y are shifted; z is the elevation as given.
AcGePoint3d P(double dx, double dy, double z) {
    return AcGePoint3d(kX + dx, kY + dy, z);
}
AcGePoint2d P2(double dx, double dy) {
    return AcGePoint2d(kX + dx, kY + dy);
}

// Uses EXPECT, so all three coordinates are reported and the test carries on. A failure is
// reported at these lines and not at the caller, which is why the tables of cases set a
// SCOPED_TRACE.
void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

class Curve3dTest : public ::testing::Test {
protected:
    // Runs before each test body, so no test depends on another having run first.
    void SetUp() override { sitemodel::AllowCurveClasses(); }
};

TEST_F(Curve3dTest, ALineSegmentGivesItsElevationsAndMovesAlongItsOwnTrace) {
    const CCivilGeLineSeg3d line(P(0, 0, 10), P(10, 0, 20));
    double z = 0.0;
    // The line climbs 10 over a run of 10, so 4 along gives 10 + 4 = 14. A point 0.001 to the side
    // is already off the trace.
    ASSERT_TRUE(line.Elevation(P2(4, 0), z));
    EXPECT_NEAR(z, 14.0, kTol);
    EXPECT_FALSE(line.Elevation(P2(4, 0.001), z));
    AcGePoint3d at;
    EXPECT_FALSE(line.GetPointAtDist(line.Length() + 0.001, at));
    ASSERT_TRUE(line.GetPointAtDist(line.Length() / 2.0, at));
    ExpectNear(at, P(5, 0, 15));

    // Five before the start, the slope of 1 carries the elevation down from 10 to 5. A point one
    // unit to the side leaves the start wholly as it was, its plan position included.
    const struct {
        const char* what;
        AcGePoint2d start;
        AcGePoint3d expected;
    } rows[] = {{"on the trace beyond the start", P2(-5, 0), P(-5, 0, 5)},
                {"off the trace", P2(-5, 1), P(0, 0, 10)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row moves a fresh copy, so the second case starts from the original line.
        CCivilGeLineSeg3d moved(line);
        moved.SetStartPoint(row.start);
        ExpectNear(moved.StartPoint(), row.expected);
    }
}

TEST_F(Curve3dTest, AQuarterHelixRisesLinearlyAlongItsArc) {
    // In order: centre, radius, start and end angle in radians, start and end elevation,
    // clockwise.
    const CCivilGeHelixSeg helix(P2(0, 0), 10.0, 0.0, kPi / 2.0, 0.0, 10.0, false);
    // The plan offset of the point at 45 degrees, about 7.071. That is half the sweep, so the
    // elevation there is half of 10.
    const double r = 10.0 / std::sqrt(2.0);
    double z = 0.0;
    ASSERT_TRUE(helix.Elevation(P2(r, r), z));
    EXPECT_NEAR(z, 5.0, kTol);
    // The length is measured along the slope: the plan arc is 10 * pi/2 = 15.708 and the rise 10,
    // giving about 18.621.
    EXPECT_NEAR(helix.Length(), std::sqrt(std::pow(5.0 * kPi, 2) + 100.0), kTol);
    // The helix is at elevation 5 here, yet 3 is accepted, so a point need not match the elevation
    // at its own angle. The refused 99 lies outside the helix's range of 0 to 10.
    EXPECT_FALSE(helix.IsOn(P(r, r, 99.0), kGeTol));
    EXPECT_TRUE(helix.IsOn(P(r, r, 3.0), kGeTol));
    ExpectNear(helix.StartPoint(), P(10, 0, 0));
    ExpectNear(helix.EndPoint(), P(0, 10, 10));
    ExpectNear(helix.MidPoint(), P(r, r, 5.0));
    // Two points off the helix have no point between them (changed).
    AcGePoint3d mid(1, 2, 3);
    EXPECT_FALSE(helix.MidPoint(P(20, 0, 0), P(0, 20, 10), mid));
    ExpectNear(mid, AcGePoint3d(1, 2, 3));
    ASSERT_TRUE(helix.MidPoint(P(10, 0, 0), P(0, 10, 10), mid));
    ExpectNear(mid, P(r, r, 5.0));
}

TEST_F(Curve3dTest, AClockwiseHelixKeepsItsEndBelowItsStart) {
    // Going clockwise the end angle must not exceed the start, so 6.0 is turned back once to about
    // -0.283. The sweep is then 0.383, not the 5.9 between the angles as given. The end point is
    // the same for either angle.
    const CCivilGeHelixSeg helix(P2(0, 0), 5.0, 0.1, 6.0, 0.0, 1.0, true);
    EXPECT_NEAR(helix.EndAngle(), 6.0 - 2.0 * kPi, kTol);
    EXPECT_NEAR(helix.Sweep(), 0.1 - (6.0 - 2.0 * kPi), kTol);
    ExpectNear(helix.StartPoint(), P(5.0 * std::cos(0.1), 5.0 * std::sin(0.1), 0.0));
    ExpectNear(helix.EndPoint(), P(5.0 * std::cos(6.0), 5.0 * std::sin(6.0), 1.0));
}

// Angles far from a turn (as a damaged record holds them) are brought
// round in one step: making or reading such a helix ends.
TEST_F(Curve3dTest, AHelixWithAnAngleFarOutOfTurnDoesNotHang) {
    // At these sizes neighbouring doubles lie further apart than a turn: about 128 at 1e18. Adding
    // or taking off 2 pi leaves the value unchanged, so a loop stepping one turn at a time would
    // never finish.
    const struct {
        double start, end;
        bool clockwise;
    } rows[] = {{-1e300, 0.0, true}, {0.0, 1e300, true}, {1e300, -1e300, false}, {-1e18, 2.0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        // Coming back at all is the check.
        const CCivilGeHelixSeg helix(P2(0, 0), 5.0, row.start, row.end, 0.0, 1.0, row.clockwise);
        helix.Sweep();
    }
    // An ordinary clockwise helix a few turns out is turned as before.
    const CCivilGeHelixSeg turned(P2(0, 0), 5.0, 0.1, 6.0 + 6.0 * kPi, 0.0, 1.0, true);
    // The end goes in as about 24.85 and needs four turns taken off, giving about -0.283. That is
    // within one turn below the start of 0.1.
    EXPECT_LE(turned.EndAngle(), 0.1);
    EXPECT_GT(turned.EndAngle(), 0.1 - 2.0 * kPi);
}

// A level helix is one arc through its own ends; a sloped one a line piece
// per degree of sweep (rounded up), in order from start to end.
TEST_F(Curve3dTest, HelicesExplodeIntoAnArcOrOneLineADegree) {
    const struct {
        const char* what;
        bool clockwise;
        double endElev;
    } rows[] = {{"level, counter-clockwise", false, 2.0},
                {"level, clockwise", true, 2.0},
                {"sloped, counter-clockwise", false, 7.0},
                {"sloped, clockwise", true, 7.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const double sweep = 0.5;
        // The end is placed on the side the direction calls for, 0.5 or 1.5, so both directions
        // sweep the same 0.5 radians. The start elevation is 2.0, so an end of 2.0 makes the helix
        // level.
        const CCivilGeHelixSeg helix(P2(0, 0), 20.0, 1.0, row.clockwise ? 1.0 - sweep : 1.0 + sweep, 2.0,
                                     row.endElev, row.clockwise);
        AcArray<void*> pieces;
        helix.Explode(pieces);
        if (row.endElev == 2.0) {
            ASSERT_EQ(pieces.length(), 1);
            auto* arc = static_cast<AcGeCircArc3d*>(pieces[0]);
            // The array holds untyped pointers, so the cast above proves nothing; this check
            // confirms the piece is an arc.
            ASSERT_EQ(arc->type(), AcGe::kCircArc3d);
            // Holds for the clockwise row too: the arc runs the way the helix does, with its ends
            // not swapped.
            ExpectNear(arc->startPoint(), helix.StartPoint());
            ExpectNear(arc->endPoint(), helix.EndPoint());
        } else {
            // Half a radian is about 28.65 degrees, which rounds up to 29 pieces.
            ASSERT_EQ(pieces.length(), static_cast<int>(std::ceil(sweep / CCivilGeHelixSeg::kSampleStep)));
            auto* first = static_cast<AcGeLineSeg3d*>(pieces.first());
            auto* last = static_cast<AcGeLineSeg3d*>(pieces.last());
            ExpectNear(first->startPoint(), helix.StartPoint());
            ExpectNear(last->endPoint(), helix.EndPoint());
        }
        // The pieces belong to the caller once Explode returns. They must be cast back to an
        // entity type, as a void pointer cannot be deleted properly.
        for (void* piece : pieces)
            delete static_cast<AcGeEntity3d*>(piece);
    }
}

TEST_F(Curve3dTest, ACompositesJointsAndTheirElevations) {
    CCivilGeCompositeCurve3d chain;
    EXPECT_EQ(chain.NumPoints(), 0);
    chain.AppendLine(P(0, 0, 1), P(10, 0, 2));
    chain.AppendLine(P(10, 0, 2), P(10, 10, 3));
    // Two members share their middle joint, so three points. Closing counts the last end and the
    // first start as one joint, leaving two, even though these ends do not meet in plan.
    EXPECT_EQ(chain.NumPoints(), 3);
    chain.SetClosed(true);
    EXPECT_EQ(chain.NumPoints(), 2);
    chain.SetClosed(false);
    // Joint 1 is the end of the first member and the start of the second; both must change or the
    // chain would break in elevation there.
    chain.SetElevation(1, 9.0);
    AcArray<CCivilGeCurve3d*> members;
    // These are the chain's own members, not copies: the later SetElevation on joint 0 is seen
    // through the same pointers. They are not to be deleted here.
    chain.GetCurves(members);
    EXPECT_EQ(members[0]->EndElev(), 9.0);
    EXPECT_EQ(members[1]->StartElev(), 9.0);
    EXPECT_EQ(members[0]->StartElev(), 1.0);
    double z = 0.0;
    chain.GetElevation(2, z);
    EXPECT_EQ(z, 3.0);
    EXPECT_NEAR(chain.Length(1), members[0]->Length(), kTol);
    // Closed, joint 0 is the last member's end and the first one's start.
    chain.SetClosed(true);
    chain.SetElevation(0, 4.0);
    EXPECT_EQ(members[1]->EndElev(), 4.0);
    EXPECT_EQ(members[0]->StartElev(), 4.0);
}

// The meeting point carries the elevation of the curve asked.
TEST_F(Curve3dTest, CrossingLinesMeetAtTheElevationOfTheLineAsked) {
    // The lines cross in plan at (5, 0) but lie 7 apart in elevation, so the meeting is found in
    // plan alone.
    const CCivilGeLineSeg3d low(P(0, 0, 1), P(10, 0, 1)), high(P(5, -5, 8), P(5, 5, 8));
    const struct {
        const CCivilGeCurve3d* asked;
        const CCivilGeCurve3d* other;
        double z;
    } rows[] = {{&low, &high, 1.0}, {&high, &low, 8.0}};
    for (const auto& row : rows) {
        AcArray<AcGePoint3d> points;
        ASSERT_TRUE(row.asked->IntersectWith(row.other, AcGePlane::kXYPlane, points));
        ASSERT_EQ(points.length(), 1);
        ExpectNear(points[0], P(5, 0, row.z));
    }
    // A line against a helix answers with the helix's elevations.
    const CCivilGeHelixSeg helix(P2(0, 0), 5.0, 0.0, kPi, 0.0, 10.0, false);
    const CCivilGeLineSeg3d across(P(0, -1, 0), P(0, 10, 0));
    AcArray<AcGePoint3d> points;
    ASSERT_TRUE(across.IntersectWith(&helix, AcGePlane::kXYPlane, points));
    ASSERT_EQ(points.length(), 1);
    ExpectNear(points[0], P(0, 5, 5));
    // Any plane but the XY plane: nothing.
    AcArray<AcGePoint3d> none;
    EXPECT_FALSE(low.IntersectWith(&high, AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis), none));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(Curve3dTest, PointsLeftAndRightOfALineAndOfAHelix) {
    const CCivilGeLineSeg3d line(P(0, 0, 0), P(10, 0, 0));
    // Left of a counter-clockwise arc is the side of its centre. (5, 5) is 7.07 from the centre,
    // inside the radius of 10; (9, 9) is 12.73, outside.
    const CCivilGeHelixSeg helix(P2(0, 0), 10.0, 0.0, kPi / 2.0, 0.0, 0.0, false);
    const struct {
        const char* what;
        const CCivilGeCurve3d* curve;
        AcGePoint3d point;
        bool left;
    } rows[] = {
        {"above the line", &line, P(5, 2, 0), true},
        {"below the line", &line, P(5, -2, 0), false},
        {"inside the counter-clockwise arc", &helix, P(5, 5, 0), true},
        {"outside the counter-clockwise arc", &helix, P(9, 9, 0), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.curve->IsLeft(row.point, kGeTol), row.left) << row.what;
}

// Every class files and reads back in the versioned and the unversioned
// form.
TEST_F(Curve3dTest, EveryCurveRoundTripsInBothForms) {
    CCivilGeCompositeCurve3d chain;
    chain.AppendLine(P(0, 0, 1), P(10, 0, 2));
    // Starts at the bottom of its circle, (10, 0) at elevation 2, exactly where the line ends, and
    // finishes at (20, 10) at elevation 4.
    chain.AppendHelix(P2(10, 10), 10.0, -kPi / 2.0, 0.0, 2.0, 4.0, false);
    chain.SetClosed(true);
    const CCivilGeLineSeg3d line(P(0, 0, 10), P(10, 0, 20));
    const CCivilGeHelixSeg helix(P2(0, 0), 10.0, 0.5, 2.0, 1.0, 3.0, false);
    const CCivilGeCurve3d* curves[] = {&line, &helix, &chain};
    for (const CCivilGeCurve3d* curve : curves) {
        SCOPED_TRACE(curve->GetRuntimeClass()->m_lpszClassName);
        for (bool versioned : {true, false}) {
            AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
            ASSERT_EQ(curve->DwgOutFields(&filer), Acad::eOk);
            // Makes an empty object of the same class as the one written, owned by the pointer, so
            // the read has to supply all its data.
            std::unique_ptr<CCivilGeCurve3d> back(
                static_cast<CCivilGeCurve3d*>(curve->GetRuntimeClass()->CreateObject()));
            if (versioned) {
                // Writing leaves the filer at its end; without going back to the start the read
                // would find nothing.
                filer.seek(0, 0);
                ASSERT_EQ(back->DwgInFields(&filer), Acad::eOk);
            } else {
                // The unversioned record: the same fields without the version
                // words (a composite's members unversioned too).
                AcDbMemoryDwgFiler plain(nullptr, AcDb::kFileFiler);
                // Cutting the front off a composite's record is not enough, since each member
                // inside has version words of its own. The record is built again here: closed
                // flag, 16-bit count, then class name and bare fields for each member.
                if (const auto* c = dynamic_cast<const CCivilGeCompositeCurve3d*>(curve)) {
                    plain.writeBool(c->IsClosed());
                    AcArray<CCivilGeCurve3d*> members;
                    c->GetCurves(members);
                    plain.writeUInt16(static_cast<Adesk::UInt16>(members.length()));
                    for (const CCivilGeCurve3d* m : members) {
                        plain.writeString(AcString(m->GetRuntimeClass()->m_lpszClassName));
                        AcDbMemoryDwgFiler one(nullptr, AcDb::kFileFiler);
                        m->DwgOutFields(&one);
                        // The 12 bytes skipped are the version words at the front of a record. If
                        // DwgOutFields changes what it writes there, this count must change here
                        // and in the branch below.
                        plain.writeBytes(one.buffer() + 12, one.size() - 12);
                    }
                } else {
                    plain.writeBytes(filer.buffer() + 12, filer.size() - 12);
                }
                plain.seek(0, 0);
                ASSERT_EQ(back->DwgInFieldsNoVersion(&plain), Acad::eOk);
            }
            ExpectNear(back->StartPoint(), curve->StartPoint());
            ExpectNear(back->EndPoint(), curve->EndPoint());
            EXPECT_NEAR(back->Length(), curve->Length(), kTol);
        }
    }
}

// A stream that counts what is drawn.
class Counter : public Tarvel::CStreamAcad {
public:
    // Goes up by one for each call to the overrides below, whatever the size of the shape passed.
    int drawn = 0;
    void Line(const AcGePoint3d&, const AcGePoint3d&) override { ++drawn; }
    void Polyline(const AcArray<AcGePoint3d>&, bool, int, double) override { ++drawn; }
    void circularArc(const AcGePoint3d&, double, const AcGeVector3d&, const AcGeVector3d&, double,
                     AcGiArcType) override {
        ++drawn;
    }
};

TEST_F(Curve3dTest, ACompositeOfNoMembersReadsEmptyAndDrawsNothing) {
    CCivilGeCompositeCurve3d empty;
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(empty.DwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilGeCompositeCurve3d back;
    back.AppendLine(P(0, 0, 0), P(1, 0, 0)); // replaced by the stored members
    ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.Count(), 0);
    Counter stream;
    EXPECT_EQ(back.Draw(&stream), Acad::eOk);
    EXPECT_EQ(stream.drawn, 0);
}

// A member stored under a class that is not a curve fails the read.
TEST_F(Curve3dTest, AMemberThatIsNoCurveFailsTheRead) {
    for (const wchar_t* stored : {L"CDisplayComponent", L"CNoSuchCurve"}) {
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        // An unversioned composite written by hand in the order the round trip uses: not closed,
        // one member, its class name, then data.
        filer.writeBool(false);
        filer.writeUInt16(1);
        filer.writeString(stored);
        filer.writePoint3d(P(0, 0, 0));
        filer.writePoint3d(P(1, 0, 0));
        filer.seek(0, 0);
        CCivilGeCompositeCurve3d chain;
        EXPECT_NE(chain.DwgInFieldsNoVersion(&filer), Acad::eOk);
        // The filer must carry the error as well as the return value, so that whoever goes on
        // reading from it sees the failure. The chain is left with no members.
        EXPECT_NE(filer.filerStatus(), Acad::eOk);
        EXPECT_EQ(chain.Count(), 0);
    }
}

} // namespace
