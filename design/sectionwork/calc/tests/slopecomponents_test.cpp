// The slope components of one side, each a table of inputs and the (distance,
// height) pairs it lays, the left side mirrored; the choice of the component
// list, the gutter linkage, the graded slope's repetition, merge and
// failure, and the side's run with its final slope.
#include "sectionwork/calc/slopecomponents.h"
#include "sectionwork/calc/slopefields.h"

#include "roadstore/hdmboards.h"

#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<double, double>>;
using HDM::CSlpData;

// Absolute, in metres. The expected pairs are short decimal products, so only floating-point
// rounding has to fit in it.
constexpr double kSlopeTestTol = 1e-9;

// A ground line given for the right side, (offset, elevation) outward; the
// left side's is its mirror.
AcGePoint3dArray GroundLine(std::initializer_list<std::pair<double, double>> points, bool isLeft) {
    AcGePoint3dArray line;
    for (const auto& [x, y] : points)
        line.append(AcGePoint3d(isLeft ? -x : x, y, 0));
    return line;
}

// The pairs are steps, each relative to the end of the one before, not positions. A point on the
// slope is the base point plus the sum of the pairs up to it.
Pairs PairsOf(const HDM::CHdrUnit& unit) {
    Pairs pairs;
    for (INT_PTR i = 0; i < unit.m_outline.GetSize(); ++i)
        pairs.emplace_back(unit.m_outline[i].m_dDist, unit.m_outline[i].m_dHigh);
    return pairs;
}

// The pairs as laid on the right; on the left the distances change sign.
void ExpectPairs(const Pairs& got, const Pairs& right, bool isLeft, const std::string& name) {
    // The size check guards the indexing below. A failing ASSERT leaves only this helper, so the
    // calling test goes on with its next statement.
    ASSERT_EQ(got.size(), right.size()) << name << (isLeft ? " left" : " right");
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, isLeft ? -right[i].first : right[i].first, kSlopeTestTol)
            << name << (isLeft ? " left " : " right ") << i;
        EXPECT_NEAR(got[i].second, right[i].second, kSlopeTestTol) << name << (isLeft ? " left " : " right ") << i;
    }
}

// Sets only the kind and the forced mark; the dimensions keep the defaults of the record until the
// test fills them in through the slp accessors.
CSlpData Kind(CSlpData::ComType kind, bool forced = false) {
    CSlpData record;
    record.m_nComType = kind;
    slp::SetForced(record, forced);
    return record;
}

using Lay = std::function<bool(double& x, double& y, const AcGePoint3dArray& ground, HDM::CHdrUnit& unit, bool isLeft)>;

// One component laid on one ground line. Ground and pairs are given in right-side form and
// mirrored by the loop that runs the rows. The last field is the expected return value: true where
// the component ended on the ground, false where it did not, and false for a forced component even
// if it lands there.
struct StraightRow {
    std::string name;
    Lay lay;
    double y;                                   // the base elevation (the base offset is 5 m out)
    std::vector<std::pair<double, double>> ground; // right-side form
    Pairs pairs;
    bool met;
};

// Level ground far below or above: nothing is met.
const std::vector<std::pair<double, double>> kDeepGround = {{0, -100}, {50, -100}};

// Two kinds of grade occur here. Shoulder and berm take a percentage of the width: 2 m at -3 gives
// -0.06, 1.5 m at 2 gives 0.03. The slopes take the horizontal run per metre of height: 2 m high
// at 1.5 runs 3 m out.
TEST(SlopeComponents, EveryStraightKindLaysItsPairOnBothSides) {
    CSlpData shoulder = Kind(CSlpData::kShoulder);
    slp::ShoulderWidth(shoulder) = 2;
    slp::ShoulderGrade(shoulder) = -3;
    // Level and 3 m wide, so from 5 m out it would reach 8 m. The ground step at 6 m crosses its
    // level of 10, which cuts it to 1 m; the forced copy passes through the step and keeps its 3
    // m.
    CSlpData wide = shoulder;
    slp::ShoulderWidth(wide) = 3;
    slp::ShoulderGrade(wide) = 0;
    CSlpData forcedWide = wide;
    slp::SetForced(forcedWide, true);
    // The height has no sign of its own. The ground elevation handed over beside the ground line
    // gives the direction: from a base at 10 it goes down for 8 and up for 12. Both rows use the
    // deep ground line, so nothing stops the slope early.
    CSlpData fixedHeight = Kind(CSlpData::kFixedHeight);
    slp::LimitHight(fixedHeight) = 2;
    slp::LimitGrade(fixedHeight) = 1.5;
    CSlpData berm = Kind(CSlpData::kBerm);
    slp::BermWidth(berm) = 1.5;
    slp::BermGrade(berm) = 2;
    CSlpData up = Kind(CSlpData::kUpStraight);
    slp::StraightUpHight(up) = 1.2;
    CSlpData down = Kind(CSlpData::kDownStraight);
    slp::StraightDownHight(down) = 0.8;
    CSlpData upSlope = Kind(CSlpData::kUpSlope);
    slp::UpSlopeHight(upSlope) = 2;
    slp::UpSlopeGrade(upSlope) = 1.5;
    // On ground at 9 only 1 m of the 2 m height is used, and the run shrinks with it: 1 m at 1.5
    // is 1.5 m out.
    CSlpData downSlope = Kind(CSlpData::kDownSlope);
    slp::DownSlopeHight(downSlope) = 2;
    slp::DownSlopeGrade(downSlope) = 1.5;
    // The width is fixed and the height follows from the ground: 4 m out the ground is at 8, so
    // the slope falls 2 m from 10. The forced copy lays the same pair but reports that the slope
    // has not ended.
    CSlpData distance = Kind(CSlpData::kFixedWidth);
    slp::LimitDistWidth(distance) = 4;
    CSlpData forcedDistance = distance;
    slp::SetForced(forcedDistance, true);
    // The bank runs to an elevation, not over a height. By width it goes 3 m out while rising from
    // 10 to 12; by grade it rises 1 m to 11 and runs 1 × 1.5 m out. The copy still holds the width
    // of 3, so its row also shows that the switch makes the width count for nothing.
    CSlpData bankByWidth = Kind(CSlpData::kRiverBank);
    slp::BankWidth(bankByWidth) = 3;
    slp::BankElev(bankByWidth) = 12;
    slp::BankCalcByWidth(bankByWidth) = true;
    CSlpData bankByGrade = bankByWidth;
    slp::BankCalcByWidth(bankByGrade) = false;
    slp::BankElev(bankByGrade) = 11;
    slp::BankGrade(bankByGrade) = 1.5;

    const auto plain = [](bool (*fn)(double&, double&, const CSlpData&, const AcGePoint3dArray&, HDM::CHdrUnit&, bool),
                          CSlpData record) -> Lay {
        // The record is captured by value because it is a parameter of the outer lambda and is
        // gone when the row runs. A capture by reference would dangle.
        return [fn, record](double& x, double& y, const AcGePoint3dArray& g, HDM::CHdrUnit& u, bool l) {
            return fn(x, y, record, g, u, l);
        };
    };
    // The fixed height needs the ground elevation as a further argument, so it doesn't fit the
    // function pointer type above and gets its own adapter to the common row signature.
    const auto onGround = [](double groundElev, CSlpData record) -> Lay {
        return [groundElev, record](double& x, double& y, const AcGePoint3dArray& g, HDM::CHdrUnit& u, bool l) {
            return CalcSlopeFixedHeight(x, y, groundElev, record, g, u, l);
        };
    };
    // A step at 6 m out rising from 8 to 12.
    const std::vector<std::pair<double, double>> wall = {{0, 8}, {6, 8}, {6, 12}, {30, 12}};
    const std::vector<std::pair<double, double>> level8 = {{0, 8}, {50, 8}};
    const StraightRow rows[] = {
        {"shoulder", plain(CalcSlopeShoulder, shoulder), 10, kDeepGround, {{2, -0.06}}, false},
        {"shoulder stopped by rising ground", plain(CalcSlopeShoulder, wide), 10, wall, {{1, 0}}, true},
        {"forced shoulder", plain(CalcSlopeShoulder, forcedWide), 10, wall, {{3, 0}}, false},
        {"fixed height above the ground", onGround(8, fixedHeight), 10, kDeepGround, {{3, -2}}, false},
        {"fixed height below the ground", onGround(12, fixedHeight), 10, kDeepGround, {{3, 2}}, false},
        {"berm", plain(CalcSlopeBerm, berm), 10, kDeepGround, {{1.5, 0.03}}, false},
        {"straight up", plain(CalcSlopeStraightUp, up), 10, kDeepGround, {{0, 1.2}}, false},
        {"straight down", plain(CalcSlopeStraightDown, down), 10, kDeepGround, {{0, -0.8}}, false},
        {"up slope", plain(CalcSlopeUp, upSlope), 10, kDeepGround, {{3, 2}}, false},
        {"down slope", plain(CalcSlopeDown, downSlope), 10, kDeepGround, {{3, -2}}, false},
        {"down slope to the ground", plain(CalcSlopeDown, downSlope), 10, {{0, 9}, {50, 9}}, {{1.5, -1}}, true},
        {"fixed distance", plain(CalcSlopeFixedDistance, distance), 10, level8, {{4, -2}}, true},
        {"forced fixed distance", plain(CalcSlopeFixedDistance, forcedDistance), 10, level8, {{4, -2}}, false},
        {"river bank by width", plain(CalcSlopeRiverBank, bankByWidth), 10, kDeepGround, {{3, 2}}, false},
        {"river bank by grade", plain(CalcSlopeRiverBank, bankByGrade), 10, kDeepGround, {{1.5, 1}}, false},
    };
    for (const StraightRow& row : rows)
        for (bool isLeft : {false, true}) {
            AcGePoint3dArray ground;
            for (const auto& [gx, gy] : row.ground)
                ground.append(AcGePoint3d(isLeft ? -gx : gx, gy, 0));
            double x = isLeft ? -5 : 5, y = row.y;
            HDM::CHdrUnit unit;
            // The call moves x and y through its references; the starting values are therefore
            // built again below for the comparison with the summed pairs.
            EXPECT_EQ(row.lay(x, y, ground, unit, isLeft), row.met) << row.name;
            ExpectPairs(PairsOf(unit), row.pairs, isLeft, row.name);
            // The base point moved by exactly the pairs laid.
            double ex = isLeft ? -5 : 5, ey = row.y;
            for (const auto& [d, h] : PairsOf(unit)) {
                ex += d;
                ey += h;
            }
            EXPECT_NEAR(x, ex, kSlopeTestTol) << row.name;
            EXPECT_NEAR(y, ey, kSlopeTestTol) << row.name;
        }
}

// The order is inner wall down, bottom, outer wall up. In the trapezoidal ditch each wall runs
// outward by its height times its grade: 0.6 × 1 = 0.6 inside and 0.5 × 1.5 = 0.75 outside. A
// rectangular ditch with all sizes zero still gives the pair (0, 0), so its outline is not empty,
// while the trapezoidal one drops each part that is zero or negative.
TEST(SlopeComponents, ARectangularDitchAlwaysLaysItsBottomATrapezoidalOneOnlyWhatIsPositive) {
    const struct {
        const char* name;
        CSlpData::ComType kind;
        double insideH, bottomW, outsideH;
        Pairs pairs;
    } rows[] = {
        {"rectangular", CSlpData::kRectDitch, 0.6, 0.4, 0.5, {{0, -0.6}, {0.4, 0}, {0, 0.5}}},
        {"rectangular without walls", CSlpData::kRectDitch, 0, 0, 0, {{0, 0}}},
        {"trapezoidal", CSlpData::kTrapDitch, 0.6, 0.4, 0.5, {{0.6, -0.6}, {0.4, 0}, {0.75, 0.5}}},
        {"trapezoidal without inner wall or bottom", CSlpData::kTrapDitch, 0, 0, 0.5, {{0.75, 0.5}}},
        {"trapezoidal of a negative height", CSlpData::kTrapDitch, -0.2, 0.4, 0, {{0.4, 0}}},
    };
    for (const auto& row : rows)
        for (bool isLeft : {false, true}) {
            CSlpData ditch = Kind(row.kind);
            // The two kinds are filled through different accessors, and only the trapezoidal one
            // has wall grades; the rectangular walls are vertical and add no distance.
            if (row.kind == CSlpData::kRectDitch) {
                slp::RectInsideH(ditch) = row.insideH;
                slp::RectBottomW(ditch) = row.bottomW;
                slp::RectOutsideH(ditch) = row.outsideH;
            } else {
                slp::TrapeInsideH(ditch) = row.insideH;
                slp::TrapeBottomW(ditch) = row.bottomW;
                slp::TrapeOutsideH(ditch) = row.outsideH;
                slp::TrapeInsideGrade(ditch) = 1;
                slp::TrapeOutsideGrade(ditch) = 1.5;
            }
            double x = isLeft ? -5 : 5, y = 10;
            HDM::CHdrUnit unit;
            const bool met = row.kind == CSlpData::kRectDitch
                                 ? CalcSlopeRectDitch(x, y, ditch, GroundLine({{0, -100}, {50, -100}}, isLeft), unit, isLeft)
                                 : CalcSlopeTrapDitch(x, y, ditch, GroundLine({{0, -100}, {50, -100}}, isLeft), unit, isLeft);
            // The ground is 110 m below the base, so a ditch has no chance to meet it and must let
            // the slope go on.
            EXPECT_FALSE(met) << row.name;
            ExpectPairs(PairsOf(unit), row.pairs, isLeft, row.name);
        }
}

// The side of the ground on which the base lies chooses the grade. From 10 down to 8 the fill
// grade applies, 2 m × 1.5 = 3 m out; from 6 up to 8 the dig grade applies, 2 m × 1 = 2 m out.
TEST(SlopeComponents, AFreeSlopeAndTheFinalSlopeRunToTheNearestGround) {
    CSlpData free = Kind(CSlpData::kFree);
    slp::FreeFillGrade(free) = 1.5;
    slp::FreeDigGrade(free) = 1;
    for (bool isLeft : {false, true}) {
        const AcGePoint3dArray level = GroundLine({{0, 8}, {50, 8}}, isLeft);
        double x = isLeft ? -5 : 5, y = 10;
        HDM::CHdrUnit fill;
        EXPECT_TRUE(CalcSlopeFree(x, y, 8, free, level, fill, isLeft));
        ExpectPairs(PairsOf(fill), {{3, -2}}, isLeft, "fill");
        // The previous call moved the base point to the foot of the slope, so both coordinates are
        // set again before each run.
        x = isLeft ? -5 : 5;
        y = 6;
        HDM::CHdrUnit cut;
        EXPECT_TRUE(CalcSlopeFree(x, y, 8, free, level, cut, isLeft));
        ExpectPairs(PairsOf(cut), {{2, 2}}, isLeft, "cut");

        // The final slope: 1:1.5 in fill, 1:1 in cut, recorded as a free
        // slope; it never ends the slope.
        x = isLeft ? -5 : 5;
        y = 10;
        HDM::CHdrUnit finish;
        EXPECT_FALSE(CalcSlopeFinish(x, y, 8, level, finish, isLeft));
        ExpectPairs(PairsOf(finish), {{3, -2}}, isLeft, "finish fill");
        // The unit carries a record that no caller supplied: the kind and both grades are written
        // into it by the calculation, so a reader of the unit finds them as for a free slope from
        // the list.
        EXPECT_EQ(slp::Type(finish.m_slpData), CSlpData::kFree);
        EXPECT_DOUBLE_EQ(slp::FreeFillGrade(finish.m_slpData), 1.5);
        EXPECT_DOUBLE_EQ(slp::FreeDigGrade(finish.m_slpData), 1);
        x = isLeft ? -5 : 5;
        y = 7;
        HDM::CHdrUnit finishCut;
        CalcSlopeFinish(x, y, 8, level, finishCut, isLeft);
        ExpectPairs(PairsOf(finishCut), {{1, 1}}, isLeft, "finish cut");

        // A ground line that ends early: the level through its last point,
        // however far.
        x = isLeft ? -5 : 5;
        y = 10;
        HDM::CHdrUnit far;
        // The line ends at 6 m out, only 1 m beyond the base, where the slope is still far above
        // it. The run goes on to the level of -3000: 3010 m of height at 1.5 is 4515 m out.
        CalcSlopeFinish(x, y, -3000, GroundLine({{0, 12}, {6, -3000}}, isLeft), far, isLeft);
        ExpectPairs(PairsOf(far), {{4515, -3010}}, isLeft, "beyond the ground line");
    }
}

TEST(SlopeComponents, TheGroundBelowAPointIsTheNearestMeetingWithin9999m) {
    // At offset 5 this line is at -10000, and the search starts at 10. That is more than 9999 m
    // away, so the meeting does not count and the last point's -20000 is returned, although the
    // line itself passes offset 5.
    const AcGePoint3dArray ground = GroundLine({{0, 0}, {10, -20000}}, false);
    AcGePoint3d point;
    ASSERT_TRUE(VerticalGroundPoint(5, AcGePoint3d(5, 10, 0), ground, point));
    // The one meeting lies 10,010 m away: the level of the last point.
    EXPECT_NEAR(point.x, 5, kSlopeTestTol);
    EXPECT_NEAR(point.y, -20000, kSlopeTestTol);
    // Of two meetings the nearer wins.
    const AcGePoint3dArray folded = GroundLine({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, false);
    ASSERT_TRUE(VerticalGroundPoint(5, AcGePoint3d(5, 5, 0), folded, point));
    EXPECT_NEAR(point.y, 6, kSlopeTestTol);
    ASSERT_TRUE(VerticalGroundPoint(5, AcGePoint3d(5, 1, 0), folded, point));
    EXPECT_NEAR(point.y, 0, kSlopeTestTol);
    // Beyond the ground line: its last level.
    ASSERT_TRUE(VerticalGroundPoint(30, AcGePoint3d(5, 1, 0), folded, point));
    EXPECT_NEAR(point.y, 6, kSlopeTestTol);
    // With no ground points there is no last level to fall back on, so false is the one case in
    // which the caller gets no point.
    EXPECT_FALSE(VerticalGroundPoint(5, AcGePoint3d(5, 1, 0), AcGePoint3dArray(), point));
}

TEST(SlopeComponents, ACustomArcFromPiToThreeHalvesPiLays20ChordsOutwardAndDown) {
    CSlpData custom = Kind(CSlpData::kUserDefined);
    HDM::CustomSlp arc;
    slp::IsArc(arc) = true;
    slp::ArcRad(arc) = 2;
    slp::ArcSAng(arc) = ge::kPi;
    slp::ArcEAng(arc) = 1.5 * ge::kPi;
    slp::CustomSlps(custom).Add(arc);
    // A straight piece after the arc shows that the pieces are laid in list order: its pair has
    // index 20, right behind the 20 chords.
    HDM::CustomSlp straight;
    slp::Dist(straight) = 1;
    slp::Height(straight) = 0.5;
    slp::CustomSlps(custom).Add(straight);
    for (bool isLeft : {false, true}) {
        double x = isLeft ? -5 : 5, y = 10;
        HDM::CHdrUnit unit;
        EXPECT_FALSE(CalcSlopeCustomComponent(x, y, custom, GroundLine({{0, -100}, {50, -100}}, isLeft), unit, isLeft));
        const Pairs pairs = PairsOf(unit);
        ASSERT_EQ(pairs.size(), 21u);
        double dx = 0, dy = 0;
        for (std::size_t i = 0; i < 20; ++i) {
            // Each chord must go outward and down by itself. The sums alone would also accept a
            // path that swings back and still ends at the right point.
            EXPECT_GT(isLeft ? -pairs[i].first : pairs[i].first, 0) << i;
            EXPECT_LT(pairs[i].second, 0) << i;
            dx += pairs[i].first;
            dy += pairs[i].second;
        }
        EXPECT_NEAR(dx, isLeft ? -2 : 2, kSlopeTestTol);
        EXPECT_NEAR(dy, -2, kSlopeTestTol);
        // The first chord leaves the base nearly straight down.
        EXPECT_LT(std::fabs(pairs[0].first), std::fabs(pairs[0].second));
        EXPECT_NEAR(pairs[20].second, 0.5, kSlopeTestTol);
    }
}

// The record stores height over run, the reciprocal of the grade used in these tables: a grade of
// 1.5 is kept as 0.667, and a 2 m step runs 2 / 0.667 = 3 m out. The grade must not be zero. The
// platform is level.
HDM::CStepSlpData Step(double height, double grade, double platformWidth) {
    HDM::CStepSlpData step;
    slp::Height(step) = height;
    slp::Ratio(step) = 1 / grade;
    slp::PlatformWidth(step) = platformWidth;
    slp::PlatformGrade(step) = 0;
    return step;
}

TEST(SlopeComponents, AGradedSlopeRepeatsItsLastStepAndMergesAShortLastSlope) {
    // With a platform width of -1 the gully takes the platform's place: the expected pairs have
    // its five pieces after the slope and no platform pair.
    HDM::CStepSlpData gullyStep = Step(2, 1.5, -1);
    HDM::CStepSlpGully& gully = slp::Gully(gullyStep);
    slp::IsRect(gully) = true;
    slp::LeftDist(gully) = 0.5;
    slp::InsideH(gully) = 0.2;
    slp::BottomW(gully) = 0.4;
    slp::OutsideH(gully) = 0.2;
    slp::RightDist(gully) = 0.5;
    // Level, down, bottom, up, level: 1.4 m outward in total and back at the starting height, so
    // the gully doesn't change the height left to the ground.
    const Pairs gullyPairs = {{0.5, 0}, {0, -0.2}, {0.4, 0}, {0, 0.2}, {0.5, 0}};
    const auto then = [](Pairs a, const Pairs& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* name;
        HDM::CStepSlpData step;
        // The least height allowed for the last partial slope. From 10 to 3.5 the steps leave 0.5
        // m. With a minimum of 2 the partial slope, the platform before it and the full slope
        // before that are removed and replaced by one slope of 2 + 0.5 = 2.5 m, 3.75 m out. With
        // 0.4 the partial slope stays. After a gully the removal has to take its five pairs as
        // well, which makes seven.
        double minSlopeH;
        double ground;
        Pairs pairs;
    } rows[] = {
        {"the last step repeats", Step(2, 1.5, 1), 0, 3,
         {{3, -2}, {1, 0}, {3, -2}, {1, 0}, {3, -2}, {1, 0}, {1.5, -1}}},
        {"a 0.5 partial slope merged after a platform: 3 pairs go", Step(2, 1.5, 1), 2, 3.5,
         {{3, -2}, {1, 0}, {3, -2}, {1, 0}, {3.75, -2.5}}},
        {"a partial slope above MinSlopeH stays", Step(2, 1.5, 1), 0.4, 3.5,
         {{3, -2}, {1, 0}, {3, -2}, {1, 0}, {3, -2}, {1, 0}, {0.75, -0.5}}},
        {"a 0.5 partial slope merged after a gully: 7 pairs go", gullyStep, 2, 3.5,
         then(then(then({{3, -2}}, gullyPairs), then({{3, -2}}, gullyPairs)), {{3.75, -2.5}})},
    };
    for (const auto& row : rows)
        for (bool isLeft : {false, true}) {
            CSlpData graded = Kind(CSlpData::kBenched);
            slp::StepMinSlopeH(graded) = row.minSlopeH;
            slp::Steps(graded).Add(row.step);
            double x = isLeft ? -5 : 5, y = 10;
            HDM::CHdrUnit unit;
            // Starts as true so that the check below proves the call clears it on success.
            bool failed = true;
            EXPECT_TRUE(CalcSlopeGraded(x, y, graded, GroundLine({{0, row.ground}, {200, row.ground}}, isLeft), unit,
                                        isLeft, true, failed))
                << row.name;
            EXPECT_FALSE(failed) << row.name;
            ExpectPairs(PairsOf(unit), row.pairs, isLeft, row.name);
            EXPECT_NEAR(y, row.ground, kSlopeTestTol) << row.name;
        }
}

// The number of steps in a run is limited. Steps of 0.001 m would have to be repeated 110,000
// times to get from 10 down to -100, while a thousand cover 1 m. The run the other way leads away
// from the ground, so neither finds an end.
TEST(SlopeComponents, AGradedSlopeThatNeverMeetsTheGroundFailsTheSide) {
    CSlpData graded = Kind(CSlpData::kBenched);
    slp::Steps(graded).Add(Step(0.001, 1, 0));
    const AcGePoint3dArray far = GroundLine({{0, -100}, {1, -100}}, false);
    double x = 5, y = 10;
    HDM::CHdrUnit unit;
    bool failed = false;
    CalcSlopeGraded(x, y, graded, far, unit, false, true, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(unit.m_outline.GetSize(), 0); // nothing of either run stays
    // The base point is put back as well, so a caller sees neither pairs nor a moved elevation
    // from the runs given up.
    EXPECT_DOUBLE_EQ(y, 10);

    // Ground above, reached only the other way: the first run's thousand
    // steps down are discarded and the second climbs to it.
    const AcGePoint3dArray above = GroundLine({{0, 10.5}, {4.9, 10.5}}, false);
    x = 5;
    y = 10;
    HDM::CHdrUnit climbed;
    EXPECT_TRUE(CalcSlopeGraded(x, y, graded, above, climbed, false, true, failed));
    EXPECT_FALSE(failed);
    EXPECT_NEAR(y, 10.5, kSlopeTestTol);
    EXPECT_NEAR(x, 5.5, 1e-6);
    // A single falling pair here would mean that part of the discarded run down was left in the
    // outline.
    for (const auto& [d, h] : PairsOf(climbed))
        ASSERT_GE(h, 0);

    // A forced graded slope lays each step once and goes on.
    CSlpData forced = Kind(CSlpData::kBenched, true);
    slp::Steps(forced).Add(Step(2, 1.5, 1));
    slp::Steps(forced).Add(Step(3, 1, 0));
    x = 5;
    y = 10;
    HDM::CHdrUnit once;
    EXPECT_FALSE(CalcSlopeGraded(x, y, forced, GroundLine({{0, 9}, {50, 9}}, false), once, false, true, failed));
    EXPECT_FALSE(failed);
    ExpectPairs(PairsOf(once), {{3, -2}, {1, 0}, {3, -3}}, false, "forced");
}

// A band holds for the heights from low to high and has separate component lists for fill and cut.
// The components carry only their kind, which is what the selection test compares.
HDM::CFillDigSpdData Band(double low, double high, std::initializer_list<CSlpData::ComType> fill,
                          std::initializer_list<CSlpData::ComType> cut) {
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = low;
    band.m_dHighHeight = high;
    for (auto kind : fill)
        band.m_fillSlopes.Add(Kind(kind));
    for (auto kind : cut)
        band.m_cutSlopes.Add(Kind(kind));
    return band;
}

// The height is the design elevation less the ground elevation. Its size chooses the bands and its
// sign the list: -3 lies in the band from 2 to 5 and takes the cut list. Bands may overlap, as
// from 4 to 5, and their lists are then joined in band order.
TEST(SlopeComponents, TheBandsHoldingTheHeightChooseTheComponents) {
    HDM::CNewSpdData record;
    record.m_bands.Add(Band(0, 2, {CSlpData::kShoulder}, {CSlpData::kRectDitch}));
    record.m_bands.Add(Band(2, 5, {CSlpData::kBerm}, {CSlpData::kTrapDitch}));
    record.m_bands.Add(Band(4, 8, {CSlpData::kFree}, {CSlpData::kWall}));
    const struct {
        double h;
        std::vector<CSlpData::ComType> kinds;
        bool isFill;
    } rows[] = {
        {2, {CSlpData::kBerm}, true},                   // the lowest height selects, the highest not
        {1.9995, {CSlpData::kBerm}, true},              // within 0.001 below the highest: the next band
        {0.0005, {CSlpData::kRectDitch}, false},        // within 0.001 of level: cut
        {-3, {CSlpData::kTrapDitch}, false},            //
        {4.5, {CSlpData::kBerm, CSlpData::kFree}, true}, // two bands: both lists in order
        {-9, {}, true},                                 // none: empty, isFill kept
    };
    for (const auto& row : rows) {
        HDM::CSlpDataArray components;
        components.Add(Kind(CSlpData::kRiverBank)); // emptied first
        // Starts as true, so the false rows show that the flag is written. The row of -9 is deep
        // cut, yet the flag stays true because no band was found to set it; a caller must not read
        // it as the direction then.
        bool isFill = true;
        SelectFillDigSlope(record, components, 100 + row.h, 100, isFill);
        ASSERT_EQ(components.GetSize(), static_cast<INT_PTR>(row.kinds.size())) << row.h;
        for (std::size_t i = 0; i < row.kinds.size(); ++i)
            EXPECT_EQ(slp::Type(components[static_cast<INT_PTR>(i)]), row.kinds[i]) << row.h;
        EXPECT_EQ(isFill, row.isFill) << row.h;
    }
}

// A side of one board 7.5 m wide and 0.3 m thick, falling 2 %.
class SlopeSideTest : public ::testing::Test {
protected:
    // The same lane goes on both sides, so one base point serves both: its distance is taken
    // without sign and mirrored where it is used. m_baseY is the elevation at which the side's
    // slope starts, and the tests give their ground levels relative to it.
    void SetUp() override {
        HDM::CBlkData lane;
        lane.m_nType = HDM::kFastLane;
        lane.m_dWidth = 7.5;
        lane.m_dCrossSlope = -2;
        lane.m_dThick = 0.3;
        m_section.m_LeftBlkArr.Add(lane);
        m_section.m_RightBlkArr.Add(lane);
        HDM::CNodeUnit mid, end;
        bool twoWay = false;
        ASSERT_TRUE(m_section.GetBaseNode(0, mid, end, twoWay, false));
        m_baseX = std::fabs(end.m_dDist);
        m_baseY = kDesignElev + end.m_dHigh + lane.m_dThick;
    }
    // Ground level at the elevation on both sides.
    static Bghn::CBghData Level(double elev) {
        // The 100 is the stake of the cross section; a note written for this ground carries it.
        Bghn::CBghData ground(100);
        ground.m_dMidElev1 = elev;
        ground.m_bHasMidElev = true;
        ground.m_LeftArr.Add(Bghn::CDhhData(-60, elev));
        ground.m_RightArr.Add(Bghn::CDhhData(60, elev));
        return ground;
    }
    static HDM::CNewSpdData Record(const HDM::CSlpDataArray& fill) {
        HDM::CNewSpdData record;
        HDM::CFillDigSpdData band;
        band.m_dLowHeight = 0;
        band.m_dHighHeight = 100;
        // Both lists get the same components, so a test can put the ground above or below the road
        // without building another record. The band reaches to 100 m, well beyond the heights used
        // here.
        band.m_fillSlopes.Copy(fill);
        band.m_cutSlopes.Copy(fill);
        record.m_bands.Add(band);
        return record;
    }
    // Runs one side without wall data. The notes collect in the fixture, which is new for each
    // test, but several runs within one test add to the same array.
    bool Run(const HDM::CNewSpdData& record, const Bghn::CBghData& ground, bool isLeft, bool freeSlope,
             HDM::CHdrUnitArray& units, ZDM::CBgsData& gutter, bool hasGutterGrade = false) {
        double outer = 0;
        bool hasGutter = false;
        const bool ok = CalcSlopeComponents(kDesignElev, m_section, ground, record, m_wallRecord, m_wallResult, units,
                                            isLeft, outer, hasGutter, freeSlope, gutter, hasGutterGrade,
                                            CHdmCal::kNoWallData, &m_notes);
        // The outer distance must be the base distance plus the distances of all units, signed by
        // side. It is checked for every successful run, so a unit that is laid but not counted, or
        // counted twice, shows up in whichever test lays it. After a failure the units are not
        // looked at.
        if (ok) {
            double x = isLeft ? -m_baseX : m_baseX;
            for (INT_PTR u = 0; u < units.GetSize(); ++u)
                for (INT_PTR i = 0; i < units[u].m_outline.GetSize(); ++i)
                    x += units[u].m_outline[i].m_dDist;
            EXPECT_NEAR(outer, x, kSlopeTestTol);
        }
        return ok;
    }
    static constexpr double kDesignElev = 320;
    HDM::CSesData m_section;
    Dtq::CDtqFileData m_wallRecord;
    Dtq::CLiMianResult m_wallResult;
    CalcNoteArray m_notes;
    double m_baseX = 0, m_baseY = 0;
};

// A record without bands selects no components, so the flag for the free slope alone decides how
// the 3 m to the ground are covered: without it vertically, with it by the final slope at 1:1.5, 3
// × 1.5 = 4.5 m out.
TEST_F(SlopeSideTest, AnEmptyListGoesStraightDownOrFreeToTheGround) {
    for (bool isLeft : {false, true}) {
        const double ground = m_baseY - 3;
        HDM::CHdrUnitArray vertical;
        ZDM::CBgsData gutter;
        ASSERT_TRUE(Run(HDM::CNewSpdData(), Level(ground), isLeft, false, vertical, gutter));
        ASSERT_EQ(vertical.GetSize(), 1);
        ExpectPairs(PairsOf(vertical[0]), {{0, -3}}, isLeft, "vertical");

        HDM::CHdrUnitArray free;
        ASSERT_TRUE(Run(HDM::CNewSpdData(), Level(ground), isLeft, true, free, gutter));
        ASSERT_EQ(free.GetSize(), 1);
        ExpectPairs(PairsOf(free[0]), {{4.5, -3}}, isLeft, "free");
        EXPECT_EQ(slp::Type(free[0].m_slpData), CSlpData::kFree);
    }
}

// The free slope ends on the ground 2 m down, and the forced ditch is laid all the same. It goes
// 0.6 down and only 0.4 up, so its outer top is 0.2 below the ground. That makes the final slope a
// cut, although the side as a whole is in fill.
TEST_F(SlopeSideTest, AForcedDitchAfterTheSlopeMetTheGroundThenTheFinalSlopeBack) {
    HDM::CSlpDataArray list;
    CSlpData free = Kind(CSlpData::kFree);
    slp::FreeFillGrade(free) = 1;
    slp::FreeDigGrade(free) = 1;
    list.Add(free);
    CSlpData ditch = Kind(CSlpData::kRectDitch, true);
    slp::RectInsideH(ditch) = 0.6;
    slp::RectBottomW(ditch) = 0.4;
    slp::RectOutsideH(ditch) = 0.4;
    list.Add(ditch);
    for (bool isLeft : {false, true}) {
        HDM::CHdrUnitArray units;
        ZDM::CBgsData gutter;
        // A value no ditch bottom here can have, so the check at the end shows that the
        // calculation wrote the elevation.
        gutter.elevation = -1;
        ASSERT_TRUE(Run(Record(list), Level(m_baseY - 2), isLeft, true, units, gutter));
        ASSERT_EQ(units.GetSize(), 3);
        ExpectPairs(PairsOf(units[0]), {{2, -2}}, isLeft, "free slope");
        ExpectPairs(PairsOf(units[1]), {{0, -0.6}, {0.4, 0}, {0, 0.4}}, isLeft, "ditch");
        // From the outer top 0.2 below the ground: up 1:1 to it.
        ExpectPairs(PairsOf(units[2]), {{0.2, 0.2}}, isLeft, "final slope");
        EXPECT_EQ(slp::Type(units[2].m_slpData), CSlpData::kFree);
        // Without a gutter grade file the gutter point takes the ditch bottom.
        EXPECT_NEAR(gutter.elevation, m_baseY - 2.6, kSlopeTestTol);
    }
}

// With the link the inner wall is as deep as the distance from the ditch's top to the gutter
// grade: the ditch comes first in the list, its top is the base point, and a grade 1.0 below gives
// a wall of 1.0. Where the top is not more than 0.001 above the grade, the wall keeps its own 0.6.
TEST_F(SlopeSideTest, TheDitchBottomFollowsTheGutterGradeOnlyWhereTheDitchIsHighEnough) {
    HDM::CSlpDataArray list;
    CSlpData ditch = Kind(CSlpData::kRectDitch);
    slp::RectInsideH(ditch) = 0.6;
    slp::RectBottomW(ditch) = 0.4;
    slp::RectOutsideH(ditch) = 0.6;
    list.Add(ditch);
    HDM::CNewSpdData linked = Record(list);
    linked.m_bFlag = true;
    const struct {
        const char* name;
        bool link;
        double gutterBelowTop;
        double insideH;
    } rows[] = {
        {"linked", true, 1.0, 1.0},
        {"linked, the top below the grade", true, -0.5, 0.6},
        {"linked, the top within 0.001 above the grade", true, 0.0005, 0.6},
        {"not linked", false, 1.0, 0.6},
    };
    for (const auto& row : rows) {
        // A copy for each row, so the link flag of one row has no effect on the next.
        HDM::CNewSpdData record = linked;
        record.m_bFlag = row.link;
        HDM::CHdrUnitArray units;
        ZDM::CBgsData gutter;
        gutter.elevation = m_baseY - row.gutterBelowTop;
        ASSERT_TRUE(Run(record, Level(m_baseY - 5), false, true, units, gutter, true)) << row.name;
        ASSERT_GE(units.GetSize(), 1) << row.name;
        // The first pair of a rectangular ditch is its inner wall, laid downward, hence the minus
        // sign.
        EXPECT_NEAR(units[0].m_outline[0].m_dHigh, -row.insideH, kSlopeTestTol) << row.name;
        EXPECT_NEAR(gutter.elevation, m_baseY - row.gutterBelowTop, kSlopeTestTol) << row.name; // kept
        // The parameters themselves stay as they were.
        EXPECT_DOUBLE_EQ(slp::RectInsideH(record.m_bands[0].m_fillSlopes[0]), 0.6);
    }
}

// The fall of 5 m would take 50,000 steps of 0.0001 m. The failure of the one component makes the
// whole side fail, rather than letting the final slope close it.
TEST_F(SlopeSideTest, AGradedSlopeThatNeverMeetsTheGroundLeavesTheSideWithoutResult) {
    HDM::CSlpDataArray list;
    CSlpData graded = Kind(CSlpData::kBenched);
    slp::Steps(graded).Add(Step(0.0001, 1, 0));
    list.Add(graded);
    HDM::CHdrUnitArray units;
    ZDM::CBgsData gutter;
    EXPECT_FALSE(Run(Record(list), Level(m_baseY - 5), false, true, units, gutter));
}

// Missing wall data does not fail the side. The wall leaves an empty unit and one note, the base
// point stays where it was, and the final slope covers the whole 2 m from there: 2 × 1.5 = 3 m
// out.
TEST_F(SlopeSideTest, AWallWithoutWallDataLaysNothingAndIsNoted) {
    HDM::CSlpDataArray list;
    list.Add(Kind(CSlpData::kWall));
    HDM::CHdrUnitArray units;
    ZDM::CBgsData gutter;
    ASSERT_TRUE(Run(Record(list), Level(m_baseY - 2), false, true, units, gutter));
    ASSERT_EQ(units.GetSize(), 2); // the empty wall unit, then the final slope
    EXPECT_EQ(units[0].m_outline.GetSize(), 0);
    EXPECT_EQ(units[0].m_nDtqFlag, 0);
    ASSERT_EQ(m_notes.GetSize(), 1);
    EXPECT_DOUBLE_EQ(m_notes[0].stake, 100);
    ExpectPairs(PairsOf(units[1]), {{3, -2}}, false, "final slope");
}

// The ditch isn't forced, yet it follows a slope that has already met the ground. Since the cut
// slope ends on the ground, the way down to it has no length but still takes a unit, so the
// extension is the third unit and the ditch the fourth.
TEST_F(SlopeSideTest, AnInterceptDitchAboveTheTopOfACutIsLaidAndTheSlopeGoesOnFromIt) {
    HDM::CSlpDataArray list;
    CSlpData free = Kind(CSlpData::kFree);
    slp::FreeFillGrade(free) = 1;
    slp::FreeDigGrade(free) = 1;
    list.Add(free);
    CSlpData intercept = Kind(CSlpData::kInterceptDitch);
    slp::DitchIsRect(intercept) = true;
    slp::RectInsideH(intercept) = 0.5;
    slp::RectBottomW(intercept) = 0.4;
    slp::RectOutsideH(intercept) = 0.5;
    // How far the ditch is set off from the point where the slope reached the ground; on level
    // ground this is one piece of 2 m without a change in height.
    slp::DitchExDist(intercept) = 2;
    list.Add(intercept);
    for (bool isLeft : {false, true}) {
        HDM::CHdrUnitArray units;
        ZDM::CBgsData gutter;
        ASSERT_TRUE(Run(Record(list), Level(m_baseY + 2), isLeft, true, units, gutter));
        // The cut slope to the ground, the ditch's way down (none), its
        // extension along the ground, the ditch, the final slope from its top.
        ASSERT_EQ(units.GetSize(), 5);
        ExpectPairs(PairsOf(units[0]), {{2, 2}}, isLeft, "cut slope");
        ExpectPairs(PairsOf(units[2]), {{2, 0}}, isLeft, "extension");
        ExpectPairs(PairsOf(units[3]), {{0, -0.5}, {0.4, 0}, {0, 0.5}}, isLeft, "ditch");
        EXPECT_EQ(slp::Type(units[4].m_slpData), CSlpData::kFree);
        // Ground 2 m above the base, less the ditch's depth of 0.5: with no gutter grade in use
        // the gutter point takes the bottom of this ditch too.
        EXPECT_NEAR(gutter.elevation, m_baseY + 2 - 0.5, kSlopeTestTol);
    }
}

TEST(SlopeComponents, AWallInFillLaysItsFaceOutwardDownToTheGround) {
    // A gravity wall 4 m high, its top 0.5 m wide, sized by the fill height,
    // the road's edge 0.2 m out from the back's top corner, so the face's
    // top corner lies 0.3 m out from the edge. Its face runs
    // from that corner (2.0 inward of its foot P0 over 4 m: leaning into
    // the fill) down to the ground 2 m below.
    Dtq::CDtqFileData record;
    Dtq::CDtqSetData band;
    // The fill heights of a band are in metres, while the wall's own sizes below, its buried depth
    // and its set-off are in millimetres: 4000 is the 4 m wall and 200 the 0.2 m.
    band.m_dMinH = 0;
    band.m_dMaxH = 10;
    band.m_fillData.m_nType = Dtq::kYXS;
    band.m_fillData.m_nMaiShen = 1000;
    band.m_fillData.m_dN0 = 0;
    band.m_fillData.m_dN1 = 0.25;
    Dtq::DtqSizeNoN row;
    row.h = 4000;
    row.b1 = 500;
    row.b = 1500;
    band.m_fillData.m_sizeArr.Add(row);
    record.m_setArr.Add(band);
    record.m_dDingWeiDist = 200;
    for (bool isLeft : {false, true}) {
        const AcGePoint3dArray ground = GroundLine({{0, 8}, {50, 8}}, isLeft);
        double x = isLeft ? -5 : 5, y = 10;
        HDM::CHdrUnit unit;
        CalcNoteArray notes;
        // The fill here is 2 m, inside the band from 0 to 10. The base moves by the two pairs
        // checked below: 0.3 m out along the top, then 1 m out and 2 m down along the face, from 5
        // to 6.3 and from 10 to 8.
        EXPECT_TRUE(CalcSlopeRetainingWall(x, y, Kind(CSlpData::kWall), ground, unit, isLeft, record,
                                           Dtq::CLiMianResult(), 100, CHdmCal::kWallDefinitions, &notes));
        EXPECT_EQ(unit.m_nDtqFlag, 1);
        EXPECT_EQ(notes.GetSize(), 0);
        const Pairs pairs = PairsOf(unit);
        // At least two, because only the top and the face down to the ground are compared; the
        // size check protects the two indexed reads.
        ASSERT_GE(pairs.size(), 2u);
        // The top first, outward; then the face down to the ground, 1 m
        // further out.
        EXPECT_NEAR(pairs[0].first, isLeft ? -0.3 : 0.3, kSlopeTestTol);
        EXPECT_NEAR(pairs[0].second, 0, kSlopeTestTol);
        EXPECT_NEAR(pairs[1].first, isLeft ? -1 : 1, kSlopeTestTol);
        EXPECT_NEAR(pairs[1].second, -2, kSlopeTestTol);
        EXPECT_NEAR(y, 8, kSlopeTestTol);
        EXPECT_NEAR(x, isLeft ? -6.3 : 6.3, kSlopeTestTol);

        // The same wall in the other data mode is not there: nothing, noted.
        double x2 = isLeft ? -5 : 5, y2 = 10;
        HDM::CHdrUnit none;
        // The note array is the one the first call left empty, so the single entry belongs to this
        // call.
        EXPECT_FALSE(CalcSlopeRetainingWall(x2, y2, Kind(CSlpData::kWall), ground, none, isLeft, record,
                                            Dtq::CLiMianResult(), 100, CHdmCal::kWallElevations, &notes));
        EXPECT_EQ(none.m_outline.GetSize(), 0);
        EXPECT_EQ(notes.GetSize(), 1);
    }
}

// From 10 the way down at 1:1.5 meets the ground at offset 8. The extension of 3 m then either
// follows the ground, which rises 1 m until offset 10 and is level after it, or runs straight at
// its grade, falling 3 × 2 % = 0.06. The ditch is laid from wherever the extension ends.
TEST(SlopeComponents, AnInterceptDitchComesToTheGroundFollowsItOrItsGradeThenLaysItsDitch) {
    CSlpData intercept = Kind(CSlpData::kInterceptDitch);
    slp::DitchIsRect(intercept) = true;
    slp::RectInsideH(intercept) = 0.5;
    slp::RectBottomW(intercept) = 0.4;
    slp::RectOutsideH(intercept) = 0.5;
    slp::DitchExDist(intercept) = 3;
    slp::DitchGrade(intercept) = 2;
    for (bool isLeft : {false, true}) {
        const AcGePoint3dArray ground = GroundLine({{0, 8}, {8, 8}, {10, 9}, {20, 9}}, isLeft);
        for (bool byGrade : {false, true}) {
            CSlpData ditch = intercept;
            slp::DitchExpandByGrade(ditch) = byGrade;
            double x = isLeft ? -5 : 5, y = 10;
            HDM::CHdrUnitArray units;
            ZDM::CBgsData point;
            // The link only points to the gutter point, so the elevation set by the call is read
            // from that object afterwards, and the object must live as long as the link.
            const GutterLink gutter{&point, false, false};
            int lastKind = 0;
            EXPECT_FALSE(CalcSlopeInterceptDitch(x, y, 8, ditch, ground, units, isLeft, &gutter, lastKind));
            // The last kind reported is that of the ditch actually laid, not the intercept ditch
            // from the list.
            EXPECT_EQ(lastKind, CSlpData::kRectDitch);
            // The same value is expected in both modes: the ground reached at 8, less 0.06 for the
            // grade over 3 m, less the inner depth of 0.5, which is 7.44.
            EXPECT_NEAR(point.elevation, 8 - 3 * 0.02 - 0.5, kSlopeTestTol);
            const std::string name = byGrade ? "by grade" : "along the ground";
            std::vector<Pairs> expected = {{{3, -2}}};
            if (byGrade) {
                expected.push_back({{3, -0.06}});
            } else {
                // Along the ground each ground segment gives a unit of its own, so the 3 m make
                // two units and the total is one more than by grade.
                expected.push_back({{2, 1}});
                expected.push_back({{1, 0}});
            }
            expected.push_back({{0, -0.5}, {0.4, 0}, {0, 0.5}});
            ASSERT_EQ(units.GetSize(), static_cast<INT_PTR>(expected.size())) << name;
            for (std::size_t u = 0; u < expected.size(); ++u)
                ExpectPairs(PairsOf(units[static_cast<INT_PTR>(u)]), expected[u], isLeft, name);
            EXPECT_EQ(slp::Type(units[units.GetSize() - 1].m_slpData), CSlpData::kRectDitch);
            // The first piece of the extension follows the way down in both modes, and its record
            // is marked as forced.
            EXPECT_TRUE(slp::IsForced(units[1].m_slpData));
        }
    }
}

} // namespace

// The height needed is the fill plus the buried depth. With ground at 2 the fill is 8 m and the
// wall 9 m, more than the tallest size of 4 m, and the note names the side and both heights in
// metres. With ground at -2 the fill of 12 m finds no band, so the note says only that there is no
// data.
TEST(SlopeComponents, AFillWallTallerThanTheLibrarysSizesIsNotedWithItsHeightAndTheTallest) {
    // Sizes up to 4 m for fill heights 0 to 10 m, 1 m buried: a fill of 8 m
    // needs 9 m; a fill of 12 m is outside the record's heights.
    Dtq::CDtqFileData record;
    Dtq::CDtqSetData band;
    band.m_dMinH = 0;
    band.m_dMaxH = 10;
    band.m_fillData.m_nType = Dtq::kZLS;
    band.m_fillData.m_nMaiShen = 1000;
    // Two sizes, so the note has to pick the taller one as the limit.
    for (double h : {3000.0, 4000.0}) {
        Dtq::DtqSizeNoN row;
        row.h = h;
        row.b1 = 500;
        row.b = 1500;
        band.m_fillData.m_sizeArr.Add(row);
    }
    record.m_setArr.Add(band);
    const struct {
        double ground;
        bool left;
        const wchar_t* reason;
    } rows[] = {
        {2, true, L"左侧挡土墙需高9.000m，超过尺寸库最高的4.000m"},
        {2, false, L"右侧挡土墙需高9.000m，超过尺寸库最高的4.000m"},
        {-2, true, L"左侧挡土墙无数据"},
    };
    for (const auto& row : rows) {
        const AcGePoint3dArray ground = GroundLine({{0, row.ground}, {50, row.ground}}, row.left);
        double x = row.left ? -5 : 5, y = 10;
        HDM::CHdrUnit unit;
        // A new array for each row, which lets the check below expect exactly one note.
        CalcNoteArray notes;
        EXPECT_FALSE(CalcSlopeRetainingWall(x, y, Kind(CSlpData::kWall), ground, unit, row.left, record,
                                            Dtq::CLiMianResult(), 140, CHdmCal::kWallDefinitions, &notes));
        // Stops the test if there is no note, since the lines after it read the first entry.
        ASSERT_EQ(notes.GetSize(), 1);
        EXPECT_EQ(notes[0].stake, 140);
        EXPECT_EQ(notes[0].reason, CString(row.reason));
    }
}
