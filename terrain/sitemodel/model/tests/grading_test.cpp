// The grading criteria and record, the shared geometry, the dispatch to
// the projections, the element's terrain, area and filing, and the joints,
// on small cases worked by hand at survey coordinates.
#include "sitemodel/model/gradeable.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/acstring.h"
#include "db/dbents.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace grading_test {

// Results are checked at large offsets, so rounding is tested as well as the geometry. Near
// 3,000,000 neighbouring doubles lie about 5e-10 apart, which leaves room under the 1e-6
// tolerance.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// How closely computed coordinates, angles and areas are checked.
constexpr double kTol = 1e-6;

// Shifts only the plan position. Elevations stay as written, so the expected heights can be worked
// out without the offset.
AcGePoint3d At(double x, double y, double z) {
    return AcGePoint3d(kX + x, kY + y, z);
}

// Takes the expected position in the same local coordinates as At and removes the offset from the
// computed point before comparing.
void ExpectAt(const AcGePoint3d& p, double x, double y, double z) {
    EXPECT_NEAR(p.x - kX, x, kTol);
    EXPECT_NEAR(p.y - kY, y, kTol);
    EXPECT_NEAR(p.z, z, kTol);
}

// A chain of straight members through the points.
std::unique_ptr<CCivilGeCompositeCurve3d> Chain(std::initializer_list<AcGePoint3d> points, bool closed) {
    // The caller keeps the chain, so a record built from it through get() must not delete it.
    auto chain = std::make_unique<CCivilGeCompositeCurve3d>();
    const AcGePoint3d* p = points.begin();
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap round for an empty
    // list. Three points give two members.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        chain->AppendLine(p[i], p[i + 1]);
    // The caller does not repeat the first point. The closing member is appended here and the flag
    // set after it, so four points give a closed chain of four members. Closing needs a list that
    // is not empty.
    if (closed) {
        chain->AppendLine(p[points.size() - 1], p[0]);
        chain->SetClosed(true);
    }
    return chain;
}

class GradingTest : public ::testing::Test {
protected:
    // The test framework runs this before every test of the fixture, so both calls are repeated
    // within one process and have to tolerate that.
    void SetUp() override {
        sitemodel::AllowCurveClasses();
        sitemodel::AllowGradeClasses();
    }
};

// --- criteria --------------------------------------------------------------------------------

TEST_F(GradingTest, APlainCriteriaReachesAnElevationByCutAndFillAndIsValidOnlyForListedPairs) {
    // Compared exactly, not within kTol, because a default is stored rather than computed. The
    // simplify angle is one degree in radians, written as the same quotient so that the bits
    // agree.
    const CCivilGradingCriteria plain;
    EXPECT_EQ(plain.GetTarget(), kTargetElevation);
    EXPECT_EQ(plain.GetProjection(), kProjCutFillSlope);
    EXPECT_FALSE(plain.GetSampleMode());
    EXPECT_TRUE(plain.GetUseSurface());
    EXPECT_TRUE(plain.GetGradeBoundary().isNull());
    EXPECT_EQ(plain.GetSurfaceMode(), 1);
    EXPECT_EQ(plain.GetSampleStep(), 0.5);
    EXPECT_EQ(plain.GetChordTolerance(), 0.0001);
    EXPECT_EQ(plain.GetSimplifyLength(), 2.0);
    EXPECT_EQ(plain.GetSimplifyAngle(), kPi / 180.0);
    EXPECT_EQ(plain.GetSlope(), 0.0);

    // Validity belongs to the pair and not to either number alone: projection 3 is accepted with
    // target 2 but refused with targets 5 and 0.
    const struct {
        int target, projection;
        bool valid;
    } rows[] = {{3, 6, false}, {5, 3, false}, {0, 3, false}, {1, 1, true}, {4, 7, true}, {2, 3, true}, {5, 4, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.target) + "," + std::to_string(row.projection));
        EXPECT_EQ(CCivilGradingCriteria(row.target, row.projection).IsValid(), row.valid);
    }
}

// A separate fixture, because the grade boundary is an object id and needs a drawing to belong to.
class CriteriaInDrawingTest : public suitetest::DrawingTest {};

TEST_F(CriteriaInDrawingTest, AVersion3RecordKeepsTheSamplingOptionsAndBoundaryAndAVersion2OneReadsDefaults) {
    // A real entity supplies the boundary id, so the comparison after reading cannot succeed
    // merely because two ids are null.
    auto* line = new AcDbLine(At(0, 0, 0), At(10, 0, 0));
    AcDbObjectId boundary;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, boundary, Db()), Acad::eOk);

    // The sampling options, slope and boundary are set away from their defaults. A field dropped
    // in writing or reading would then show up as its default in the freshly constructed record.
    CCivilGradingCriteria criteria(kTargetBoundary, kProjSlope);
    criteria.SetSampleMode(true);
    criteria.SetSlope(0.25);
    criteria.SetSampleStep(1.5);
    criteria.SetChordTolerance(0.01);
    criteria.SetSimplifyLength(3.0);
    criteria.SetSimplifyAngle(0.1);
    criteria.SetGradeBoundary(boundary);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    ASSERT_EQ(criteria.DwgOutFields(&filer), Acad::eOk);
    // Writing and reading share one position in the memory filer, so it has to be rewound before
    // the fields can be read back.
    filer.seek(0, 0);
    CCivilGradingCriteria back;
    ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetTarget(), kTargetBoundary);
    EXPECT_EQ(back.GetProjection(), kProjSlope);
    EXPECT_TRUE(back.GetSampleMode());
    EXPECT_EQ(back.GetSlope(), 0.25);
    EXPECT_EQ(back.GetSampleStep(), 1.5);
    EXPECT_EQ(back.GetChordTolerance(), 0.01);
    EXPECT_EQ(back.GetSimplifyLength(), 3.0);
    EXPECT_EQ(back.GetSimplifyAngle(), 0.1);
    EXPECT_EQ(back.GetGradeBoundary(), boundary);

    // The same record as version 2 wrote it: no options, no boundary.
    AcDbMemoryDwgFiler old(Db(), AcDb::kFileFiler);
    // Of these two leading words the second is the version of the criteria record; the first is 2
    // in the newer stream below as well.
    old.writeUInt32(2);
    old.writeUInt32(2);
    old.writeBool(false);
    old.writeBool(true);
    old.writeInt16(kTargetDistance);
    old.writeInt16(kProjSlope);
    // Distinct values reveal the position of a field: the third, 3.0, must come back as the
    // distance and the sixth, 6.0, as the fill slope. Equal values would hide a swap.
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        old.writeDouble(v);
    old.seek(0, 0);
    // The record still holds what the version 3 read left in it: step 1.5, simplify length 3.0 and
    // a boundary. The checks below therefore show that reading an old version resets the fields it
    // lacks, instead of leaving the previous values.
    ASSERT_EQ(back.DwgInFields(&old), Acad::eOk);
    EXPECT_EQ(back.GetTarget(), kTargetDistance);
    EXPECT_EQ(back.GetDistance(), 3.0);
    EXPECT_EQ(back.GetFillSlope(), 6.0);
    EXPECT_EQ(back.GetSampleStep(), 0.5);
    EXPECT_EQ(back.GetSimplifyLength(), 2.0);
    EXPECT_TRUE(back.GetGradeBoundary().isNull());

    // Nothing follows the version word, so the refusal has to come from the version alone, before
    // further fields are read. The exact status matters, as it is the one that asks for a proxy in
    // place of the object.
    AcDbMemoryDwgFiler newer(Db(), AcDb::kFileFiler);
    newer.writeUInt32(2);
    newer.writeUInt32(4);
    newer.seek(0, 0);
    EXPECT_EQ(back.DwgInFields(&newer), Acad::eMakeMeProxy);
}

// --- shared geometry ---------------------------------------------------------------------------

TEST_F(GradingTest, SweepsRunInTheirTurningSenseAndATriangleHoldsItsVerticesAndEdges) {
    // The turning sense decides which way round is measured. Clockwise from pi to 1.5 pi goes the
    // long way, through 0, and gives 1.5 pi, not half pi. Counter-clockwise from 0 to -pi/2
    // likewise gives 1.5 pi.
    const struct {
        double a, b;
        bool clockwise;
        double sweep;
    } rows[] = {{kPi, 0, true, kPi}, {kPi, 1.5 * kPi, true, 1.5 * kPi}, {0, -kPi / 2, false, 1.5 * kPi},
                {0, kPi / 2, false, kPi / 2}};
    for (const auto& row : rows)
        EXPECT_NEAR(sitemodel::SweepAngle(row.a, row.b, row.clockwise), row.sweep, kTol) << row.a << " " << row.b;

    // The long edge runs along x + y = 10. The point (2, 2) lies inside it and (6, 6), with a sum
    // of 12, beyond it, while (5, 0) lies exactly on an edge and counts as inside.
    const AcGePoint3d a = At(0, 0, 0), b = At(10, 0, 0), c = At(0, 10, 0);
    EXPECT_TRUE(sitemodel::IsInTriangle(a, b, c, a));
    EXPECT_TRUE(sitemodel::IsInTriangle(a, b, c, At(5, 0, 0)));
    EXPECT_TRUE(sitemodel::IsInTriangle(a, b, c, At(2, 2, 0)));
    EXPECT_FALSE(sitemodel::IsInTriangle(a, b, c, At(6, 6, 0)));
    // The height difference of 9 is ignored: the plan offsets 3 and 4 alone give 5.
    EXPECT_NEAR(sitemodel::PlanDistance(At(0, 0, 0), At(3, 4, 9)), 5.0, kTol);
}

// --- the record built from a curve -------------------------------------------------------------

TEST_F(GradingTest, AJointGetsACornerOnItsOutsideAndAJointRecordOnItsInside) {
    // The path runs east and then north, a left turn at (10, 0). Left is therefore the inside,
    // where neighbouring daylights cross, and right the outside, where they leave a wedge to be
    // filled.
    auto bend = Chain({At(0, 0, 10), At(10, 0, 10), At(10, 10, 10)}, false);
    // The criteria are handed over as a bare new and not deleted by the test, so the record has to
    // own them. One criteria object must not be given to two records.
    const CCivilGrading left(bend.get(), new CCivilGradingCriteria, CCivilGradeSegment::kGradeLeft);
    EXPECT_EQ(left.GetItems().length(), 2);
    EXPECT_EQ(left.GetJoints().length(), 1);

    const CCivilGrading right(bend.get(), new CCivilGradingCriteria, CCivilGradeSegment::kGradeRight);
    ASSERT_EQ(right.GetItems().length(), 3);
    EXPECT_EQ(right.GetJoints().length(), 0);
    // The corner sits between the two lines, because the items follow the order of the curve.
    const auto* corner = dynamic_cast<const CCivilGradeCorner*>(right.GetItems()[1]);
    ASSERT_NE(corner, nullptr);
    // The angles are the directions pointing right of the two members: south, -pi/2, for the one
    // running east and east, 0, for the one running north. The corner turns counter-clockwise
    // through the quarter between them.
    EXPECT_NEAR(corner->GetStartAngle(), -kPi / 2, kTol);
    EXPECT_NEAR(corner->GetEndAngle(), 0.0, kTol);
    EXPECT_FALSE(corner->IsClockWise());
    ExpectAt(corner->GetVertex(), 10, 0, 10);

    // The members meet without a turn, so there is neither a wedge to fill nor a crossing to trim,
    // and the joint adds nothing.
    auto straight = Chain({At(0, 0, 10), At(10, 0, 10), At(20, 0, 10)}, false);
    const CCivilGrading neither(straight.get(), new CCivilGradingCriteria, CCivilGradeSegment::kGradeLeft);
    EXPECT_EQ(neither.GetItems().length(), 2);
    EXPECT_EQ(neither.GetJoints().length(), 0);

    // Counter-clockwise, so the outside is the right side.
    auto square = Chain({At(0, 0, 1), At(10, 0, 1), At(10, 10, 1), At(0, 10, 1)}, true);
    const CCivilGrading outside(square.get(), new CCivilGradingCriteria, CCivilGradeSegment::kGradeRight);
    // Four lines and four corners. The joint where the last side returns to the first point counts
    // too, so the list ends with a corner.
    ASSERT_EQ(outside.GetItems().length(), 8);
    EXPECT_EQ(outside.GetJoints().length(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dynamic_cast<const CCivilGradeCorner*>(outside.GetItems()[i]) != nullptr, i % 2 == 1) << i;
    // On the inside the four turns become joint records instead, again including the one at the
    // start point.
    const CCivilGrading inside(square.get(), new CCivilGradingCriteria, CCivilGradeSegment::kGradeLeft);
    EXPECT_EQ(inside.GetItems().length(), 4);
    EXPECT_EQ(inside.GetJoints().length(), 4);
}

TEST_F(GradingTest, ARecordFilesItsCriteriaAndItemsByClassNameAndReadsBackWithoutJoints) {
    auto bend = Chain({At(0, 0, 10), At(10, 0, 10)}, false);
    CCivilGrading record(bend.get(), new CCivilGradingCriteria(kTargetDistance, kProjSlope),
                         CCivilGradeSegment::kGradeLeft);
    ASSERT_EQ(record.GetItems().length(), 1);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(record.DwgOutFields(&filer), Acad::eOk);

    // The expected bytes are put together field by field, which pins the layout: two version
    // words, the criteria, a 16-bit item count, then a class name ahead of the item's own fields.
    // Changing this order would make stored records unreadable.
    AcDbMemoryDwgFiler expected(nullptr, AcDb::kFileFiler);
    expected.writeUInt32(2);
    expected.writeUInt32(2);
    record.GetCriteria()->DwgOutFields(&expected);
    expected.writeUInt16(1);
    expected.writeString(AcString(L"CCivilGradeLine"));
    record.GetItems()[0]->DwgOutFields(&expected);
    // The sizes must agree before the bytes are compared, or memcmp could read past the shorter
    // content.
    ASSERT_EQ(filer.size(), expected.size());
    EXPECT_EQ(std::memcmp(filer.buffer(), expected.buffer(), filer.size()), 0);

    filer.seek(0, 0);
    CCivilGrading back;
    ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(back.GetItems().length(), 1);
    EXPECT_EQ(back.GetJoints().length(), 0);
    EXPECT_EQ(back.GetCriteria()->GetTarget(), kTargetDistance);
    // The item is created from the stored class name, so the cast also checks that the name led to
    // the right class.
    const auto* line = dynamic_cast<const CCivilGradeLine*>(back.GetItems()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetGradeSide(), CCivilGradeSegment::kGradeLeft);
    ExpectAt(line->GetBaseCurve()->EndPoint(), 10, 0, 10);

    // An item stored under a class that is no grading element fails the read.
    AcDbMemoryDwgFiler foreign(nullptr, AcDb::kFileFiler);
    foreign.writeUInt32(2);
    foreign.writeUInt32(2);
    record.GetCriteria()->DwgOutFields(&foreign);
    foreign.writeUInt16(1);
    foreign.writeString(AcString(L"CCivilGeLineSeg3d"));
    foreign.seek(0, 0);
    EXPECT_NE(back.DwgInFields(&foreign), Acad::eOk);
}

TEST_F(GradingTest, DaylightsJoiningEndToStartChainIntoOneClosedCurveAndAGapStartsAnother) {
    auto square = Chain({At(0, 0, 1), At(10, 0, 1), At(10, 10, 1), At(0, 10, 1)}, true);
    // The pointer stays usable after the record takes the criteria, but only while the record
    // lives.
    auto* criteria = new CCivilGradingCriteria(kTargetDistance, kProjSlope);
    criteria->SetDistance(2.0);
    criteria->SetSlope(-0.5);
    CCivilGrading closed(square.get(), criteria, CCivilGradeSegment::kGradeRight);
    AcArray<CCivilGeCurve3d*> chains;
    ASSERT_TRUE(closed.Grade(chains, nullptr));
    ASSERT_EQ(chains.length(), 1);
    auto* chain = static_cast<CCivilGeCompositeCurve3d*>(chains[0]);
    EXPECT_TRUE(chain->IsClosed());
    // One piece for each of the eight items: four offset sides and four quarter arcs that bridge
    // them.
    EXPECT_EQ(chain->Count(), 8);
    // The first side starts at (0, 0) and its right is south, so its daylight starts 2 out at y =
    // -2. The elevation is 1 + 2 * -0.5 = 0.
    ExpectAt(chain->StartPoint(), 0, -2, 0);
    // Four sides of 10 and four quarter arcs of radius 2, which make one full circle: 40 + 12.566
    // = 52.566.
    EXPECT_NEAR(chain->Length(), 40.0 + 2.0 * kPi * 2.0, 1e-3);
    // Grade hands its chains to the caller, who has to delete them.
    delete chain;

    // A corner whose rise is too small to grade leaves a gap between the
    // two lines' daylights (each 5 out at a slope of 0.00001).
    auto bend = Chain({At(0, 0, 1), At(10, 0, 1), At(10, 10, 1)}, false);
    auto* tiny = new CCivilGradingCriteria(kTargetRelativeElevation, kProjSlope);
    tiny->SetRelativeElevation(0.00005);
    tiny->SetSlope(0.00001);
    CCivilGrading gap(bend.get(), tiny, CCivilGradeSegment::kGradeRight);
    ASSERT_EQ(gap.GetItems().length(), 3);
    AcArray<CCivilGeCurve3d*> two;
    ASSERT_TRUE(gap.Grade(two, nullptr));
    ASSERT_EQ(two.length(), 2);
    // Each line moves 5 to its right, one to the south and the other to the east, so the ends lie
    // apart at (10, -5) and (15, 0). Without the corner's arc they cannot be joined.
    ExpectAt(two[0]->EndPoint(), 10, -5, 1.00005);
    ExpectAt(two[1]->StartPoint(), 15, 0, 1.00005);
    for (CCivilGeCurve3d* c : two)
        delete c;
    // The array is used again below, so the deleted pointers are dropped from it first.
    two.setLogicalLength(0);
    AcArray<CCivilGeCurve3d*> pieces;
    // DayLight keeps one entry per item, with null for an item that has no daylight, so its
    // indexes match GetItems. Grade leaves such items out. The curves returned here are not
    // deleted by the test, unlike the chains from Grade.
    gap.DayLight(pieces);
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_EQ(pieces[1], nullptr);
    AcArray<CCivilGeCurve3d*> foot;
    gap.FootPrint(foot);
    EXPECT_EQ(foot.length(), 2);
    // A record without items reports failure and adds no chains.
    CCivilGrading empty;
    EXPECT_FALSE(empty.Grade(two, nullptr));
    EXPECT_EQ(two.length(), 0);
}

// --- dispatch ----------------------------------------------------------------------------------

// A grade line that records which projection was chosen.
class ProbeLine : public CCivilGradeLine {
public:
    // A level line running east at elevation 10. Side 1 grades to its left, so its daylights
    // appear at positive y.
    ProbeLine() : CCivilGradeLine(new CCivilGeLineSeg3d(At(0, 0, 10), At(10, 0, 10)), 1) {}
    // Stays empty until one of the overrides runs, which lets a test show that no projection was
    // reached.
    std::string called;
    bool ProjectToBoundarySampled(AcDbObjectId, double, double, Tin*, const sitemodel::SampleOptions* o) override {
        // Succeeds only if the sampling options arrive with the default step of 0.5, so the result
        // also checks that they are passed on.
        called = "boundary sampled";
        return o != nullptr && o->step == 0.5;
    }
    bool ProjectToSurfaceFill(Tin*, double fill) override {
        // The slope is recorded as text with the six decimals of std::to_string, sign included.
        called = "fill " + std::to_string(fill);
        return false;
    }
    bool ProjectToSurfaceCut(Tin*, double cut) override {
        called = "cut " + std::to_string(cut);
        return false;
    }
};

TEST_F(GradingTest, TheDispatcherTakesTheSampledFormOnlyWithASurfaceAndAListedPair) {
    ProbeLine line;
    ASSERT_TRUE(line.ProjectDistanceBySlope(5.0, -0.5));
    // Kept to show by pointer comparison that a refused projection leaves the existing daylight
    // alone.
    const CCivilGeCurve3d* kept = line.GetDayLight();
    ASSERT_NE(kept, nullptr);

    CCivilGradingCriteria sampled(kTargetDistance, kProjSlope);
    sampled.SetSampleMode(true);
    // Sample mode without a surface is refused. It does not fall back on the plain form, which
    // would have replaced the daylight.
    EXPECT_FALSE(line.Project(&sampled, nullptr));
    EXPECT_EQ(line.GetDayLight(), kept);
    EXPECT_EQ(line.GetTargetLine(), nullptr);

    Tin ground;
    CCivilGradingCriteria boundary(kTargetBoundary, kProjSlope);
    boundary.SetSampleMode(true);
    // Now there is a surface, but this pair has no sampled form. The empty name below shows that
    // the refusal comes before a projection is tried.
    EXPECT_FALSE(line.Project(&boundary, &ground));
    EXPECT_EQ(line.called, "");
    boundary.SetProjection(kProjCutFillSlope);
    EXPECT_TRUE(line.Project(&boundary, &ground));
    EXPECT_EQ(line.called, "boundary sampled");

    // Unsampled, the plain form runs.
    CCivilGradingCriteria plain(kTargetDistance, kProjSlope);
    plain.SetDistance(5.0);
    plain.SetSlope(-0.5);
    // This replaces the daylight, so the pointer kept above must not be used from here on. The new
    // one lies 5 out at 10 + 5 * -0.5 = 7.5.
    ASSERT_TRUE(line.Project(&plain, nullptr));
    ExpectAt(line.GetDayLight()->StartPoint(), 0, 5, 7.5);
    CCivilGradingCriteria invalid(kTargetBoundary, kProjDistance);
    EXPECT_FALSE(line.Project(&invalid, nullptr));
}

TEST_F(GradingTest, TheGroundPassOfAProjectionWithSurfaceTakesTheFormTheTargetsSignGives) {
    // A positive relative elevation or slope takes the cut form; zero or a negative one takes
    // fill, with the slope negated. A fall of 2 over 4 is a slope of -0.5 and so fills at 0.5. A
    // slope of 0 is negated as well, hence the minus sign in the expected text.
    const struct {
        const char* what;
        int target, projection;
        double relative, distance, slope;
        std::string ground;
    } rows[] = {
        {"relative 0 by slope: fill", kTargetRelativeElevation, kProjSlope, 0.0, 0.0, 0.5, "fill 0.500000"},
        {"relative 2 by slope: cut", kTargetRelativeElevation, kProjSlope, 2.0, 0.0, 0.5, "cut 0.500000"},
        {"relative -2 over 4: fill 0.5", kTargetRelativeElevation, kProjDistance, -2.0, 4.0, 0.0, "fill 0.500000"},
        {"distance slope 0: fill 0", kTargetDistance, kProjSlope, 0.0, 4.0, 0.0, "fill -0.000000"},
        {"distance slope 0.25: cut", kTargetDistance, kProjSlope, 0.0, 4.0, 0.25, "cut 0.250000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new line for each row, so a name recorded by an earlier row cannot satisfy a later
        // one.
        ProbeLine line;
        CCivilGradingCriteria criteria(row.target, row.projection);
        criteria.SetRelativeElevation(row.relative);
        criteria.SetDistance(row.distance);
        criteria.SetSlope(row.slope);
        Tin ground;
        // The probes return false from both ground forms, yet the call succeeds: the outcome of
        // the ground pass does not decide the result.
        EXPECT_TRUE(line.ProjectWithSurface(&criteria, &ground));
        EXPECT_EQ(line.called, row.ground);
    }
    // A distance of 0 leaves no slope for the ground pass.
    ProbeLine line;
    CCivilGradingCriteria flat(kTargetRelativeElevation, kProjDistance);
    flat.SetRelativeElevation(1.0);
    Tin ground;
    EXPECT_FALSE(line.ProjectWithSurface(&flat, &ground));
    // Other targets clear the daylight and succeed.
    ASSERT_TRUE(line.ProjectDistanceBySlope(1.0, 1.0));
    CCivilGradingCriteria surface(kTargetSurface, kProjCutSlope);
    EXPECT_TRUE(line.ProjectWithSurface(&surface, &ground));
    // The line was given a daylight just above, so null here means that it was cleared.
    EXPECT_EQ(line.GetDayLight(), nullptr);
}

// An element whose terrain data is given.
class ProbeRings : public CCivilGradeLine {
public:
    AcGePoint3dArray points;
    AcArray<AcGePoint3dArray> rings;
    // Each ring is handed over as a new copy. The element keeps its own rings for the next call,
    // and the receiver has to free what it gets.
    void AddTinData(AcGePoint3dArray& out, AcArray<AcGePoint3dArray*>&, AcArray<AcGePoint3dArray*>& bounds) override {
        out.append(points);
        for (const AcGePoint3dArray& ring : rings)
            bounds.append(new AcGePoint3dArray(ring));
    }
};

TEST_F(GradingTest, TheFirstRingBoundsTheElementsTerrainAndTheRestAreHoles) {
    ProbeRings element;
    // A level grid of 36 points, 2 apart. Some of them fall inside the hole, so it has to be cut
    // out of the terrain and does not arise from missing points.
    for (int i = 0; i <= 10; i += 2)
        for (int j = 0; j <= 10; j += 2)
            element.points.append(At(i, j, 1.0));
    AcGePoint3dArray outer;
    // The last point lies only 0.05 from the first. Taken as a vertex it would tilt the closing
    // edge and cut a sliver of 0.25 off the square, yet the plan area expected below counts the
    // full 100.
    for (const AcGePoint3d& p : {At(0, 0, 1), At(10, 0, 1), At(10, 10, 1), At(0, 10, 1), At(0.05, 0, 1)})
        outer.append(p);
    AcGePoint3dArray hole;
    for (const AcGePoint3d& p : {At(3, 3, 1), At(7, 3, 1), At(7, 7, 1), At(3, 7, 1)})
        hole.append(p);
    element.rings.append(outer);
    element.rings.append(hole);
    Tin tin;
    ASSERT_TRUE(element.BuildTin(&tin));
    double z = 0.0;
    // A result other than 0 means the position lies on the terrain and z has been set. The middle
    // of the hole gives 0.
    EXPECT_NE(tin.Interpolate(kX + 1.5, kY + 1.5, z), 0);
    EXPECT_NEAR(z, 1.0, kTol);
    EXPECT_EQ(tin.Interpolate(kX + 5, kY + 5, z), 0);

    double surface = 0.0, plan = 0.0;
    ASSERT_TRUE(element.Area(surface, plan));
    // The outer square of 100 less the 4 by 4 hole. The terrain is level, so the sloped area
    // equals the plan area.
    EXPECT_NEAR(plan, 100.0 - 16.0, kTol);
    EXPECT_NEAR(surface, plan, kTol);
}

TEST_F(GradingTest, AFaceMeasuresItsPlanAndSlopedAreaAndAnElementWithoutOneMeasuresNothing) {
    CCivilGradeLine line(new CCivilGeLineSeg3d(At(0, 0, 10), At(10, 0, 10)), 1);
    double surface = 0.0, plan = 0.0;
    // An element without a daylight has no face. That counts as success with nothing added, so a
    // sum over several elements can go on.
    ASSERT_TRUE(line.Area(surface, plan));
    EXPECT_EQ(surface, 0.0);
    EXPECT_EQ(plan, 0.0);

    ASSERT_TRUE(line.ProjectDistanceBySlope(5.0, -0.5));
    ASSERT_TRUE(line.Area(surface, plan));
    // The face is 10 long and 5 wide in plan. It falls 2.5 over that width, so its sloped width is
    // 5 * sqrt(1.25), about 5.59, and its area about 55.9.
    EXPECT_NEAR(plan, 50.0, 1e-9);
    EXPECT_NEAR(surface, 50.0 * std::sqrt(1.25), 1e-9);
    // The outputs are added to.
    ASSERT_TRUE(line.Area(surface, plan));
    EXPECT_NEAR(plan, 100.0, 1e-9);
}

TEST_F(GradingTest, AnElementFilesItsDaylightOrNoneAndVersion1ReadsLikeVersion2) {
    CCivilGradeLine line(new CCivilGeLineSeg3d(At(0, 0, 10), At(10, 0, 10)), 1);
    // The order matters: the same line is filed first without a daylight and then, once projected,
    // with one.
    for (bool projected : {false, true}) {
        SCOPED_TRACE(projected ? "with daylight" : "without");
        if (projected) ASSERT_TRUE(line.ProjectDistanceBySlope(5.0, -0.5));
        // The current code writes the stream and only the version word is patched afterwards, so
        // the test holds as long as both versions share the layout that follows it.
        for (Adesk::UInt32 version : {2u, 1u}) {
            AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
            ASSERT_EQ(line.DwgOutFields(&filer), Acad::eOk);
            // The element's class version is the second word.
            std::memcpy(const_cast<unsigned char*>(filer.buffer()) + 4, &version, 4);
            filer.seek(0, 0);
            CCivilGradeLine back;
            ASSERT_TRUE(back.ProjectDistanceBySlope(1.0, 1.0)); // replaced by the stored one
            ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
            // The reader had a daylight of its own, so in the pass without one this shows that
            // reading clears it.
            EXPECT_EQ(back.GetDayLight() != nullptr, projected);
            if (projected) ExpectAt(back.GetDayLight()->EndPoint(), 10, 5, 7.5);
            EXPECT_EQ(back.GetFaceMode(), line.GetFaceMode());
        }
    }
}

TEST_F(GradingTest, CrossingDaylightsAtAJointMeetAtTheMeanOfTheirElevations) {
    // Inside a left turn, graded on the left: the daylights cross.
    auto bend = Chain({At(0, 0, 10), At(10, 0, 10), At(10, 10, 12)}, false);
    CCivilGrading record(bend.get(), new CCivilGradingCriteria(kTargetDistance, kProjRelativeElevation),
                         CCivilGradeSegment::kGradeLeft);
    ASSERT_EQ(record.GetJoints().length(), 1);
    // Set after the record was built. The offsets still take effect because the projection reads
    // the criteria when Grade runs, not when the items are made.
    record.GetCriteria()->SetDistance(2.0);
    record.GetCriteria()->SetRelativeElevation(-1.0);
    AcArray<CCivilGeCurve3d*> chains;
    ASSERT_TRUE(record.Grade(chains, nullptr));
    // The trimmed daylights share an end point, so they join into a single chain.
    ASSERT_EQ(chains.length(), 1);
    // Grade leaves the trimmed daylights on the items themselves, so the joint can be checked
    // there as well as in the chains.
    const CCivilGeCurve3d* first = record.GetItems()[0]->GetDayLight();
    const CCivilGeCurve3d* second = record.GetItems()[1]->GetDayLight();
    // The first daylight runs at 9 along y 2, the second rises from 9 to 11
    // along x 8: they meet at (8, 2) at 9 and 9 + 2·0.2 = 9.4.
    ExpectAt(first->EndPoint(), 8, 2, 9.2);
    // Both ends take the mean, (9 + 9.4) / 2 = 9.2, which closes the step of 0.4 between them.
    // Trimming only in plan would leave the ends apart in height and break the chain.
    ExpectAt(second->StartPoint(), 8, 2, 9.2);
    for (CCivilGeCurve3d* c : chains)
        delete c;
}

// Projections repeated on the same elements free what they replace (the
// sanitizer's leak check).
TEST_F(GradingTest, RepeatedProjectionsReplaceTheirDaylights) {
    auto square = Chain({At(0, 0, 1), At(10, 0, 1), At(10, 10, 1), At(0, 10, 1)}, true);
    CCivilGrading record(square.get(), new CCivilGradingCriteria(kTargetDistance, kProjSlope),
                         CCivilGradeSegment::kGradeRight);
    record.GetCriteria()->SetDistance(2.0);
    record.GetCriteria()->SetSlope(-0.5);
    // The first round creates the daylights and the later rounds replace them, so at least two
    // rounds are needed to exercise the freeing.
    for (int round = 0; round < 3; ++round) {
        AcArray<CCivilGeCurve3d*> chains;
        ASSERT_TRUE(record.Grade(chains, nullptr));
        EXPECT_EQ(chains.length(), 1);
        // The chains are deleted while the items go on being projected, so they must not share
        // curves with the items' own daylights.
        for (CCivilGeCurve3d* c : chains)
            delete c;
        Tin ground;
        // Runs the surface form over lines and corners alike on an empty terrain. The result is
        // ignored, since only the replacing of the daylights matters here.
        for (CCivilGradeable* item : record.GetItems())
            item->ProjectWithSurface(record.GetCriteria(), &ground);
    }
}

} // namespace grading_test
