// Grades, vertical curves and design elevations of a grade line.
#include "sectiontest.h"

#include "roadcore/sectiondata/profiledata.h"

#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using sectiontest::SectionDataTest;

// Survey origin of the drawn profile.
const AcGePoint3d kOrigin(500000.0, 3000000.0, 0.0);
constexpr double kTol = 1e-9;

ZDM::CZdmSjgFile Line(std::initializer_list<ZDM::CBgsData> points) {
    ZDM::CZdmSjgFile line;
    for (const ZDM::CBgsData& p : points)
        line.gradePoints.Add(p);
    return line;
}

// Grades 0.02 and -0.03 around a crest at stake 1100 with R = 2000.
ZDM::CZdmSjgFile Crest(double radius = 2000) {
    return Line({{1000, 100, 0}, {1100, 102, radius}, {1200, 99, 0}});
}

class GradeGeometryTest : public SectionDataTest {};

// A main road's grade line: a sag at K0+140 and a crest at K0+330, R 1200.
ZDM::CZdmSjgFile ExampleLine() {
    return Line({{0, 20, 0}, {140, 16.5, 1200}, {330, 29, 1200}, {428.005, 27, 0}});
}

struct ExampleCurve {
    const char* what;
    int index;
    double vpi, z, g1, g2;
};
constexpr double kExampleR = 1200;
const ExampleCurve kExampleCurves[] = {
    {"sag", 1, 140, 16.5, -3.5 / 140, 12.5 / 190},
    {"crest", 2, 330, 29, 12.5 / 190, -2 / 98.005},
};

// The standard parabola: T = R·|g2 − g1|/2 along the stakes; the curve from
// its start at VPI − T follows the grade before plus x²/2R (up on a sag).
double ParabolaT(const ExampleCurve& c) {
    return kExampleR * std::fabs(c.g2 - c.g1) / 2;
}
double ParabolaZ(const ExampleCurve& c, double stake) {
    const double t = ParabolaT(c), x = stake - (c.vpi - t);
    const double bend = x * x / (2 * kExampleR);
    return c.z - c.g1 * t + c.g1 * x + (c.g2 > c.g1 ? bend : -bend);
}

TEST_F(GradeGeometryTest, TheExampleLinesParabolasRunFromVpiLessTToVpiPlusT) {
    Parabolic(true);
    const ZDM::CZdmSjgFile line = ExampleLine();
    for (const ExampleCurve& c : kExampleCurves) {
        SCOPED_TRACE(c.what);
        const double t = ParabolaT(c);
        const double e = t * t / (2 * kExampleR);
        double before = 0, after = 0, from = 0, to = 0, half = 0, y = 7;
        ASSERT_TRUE(line.BgsGetVCurveLen(c.index, before, after));
        EXPECT_NEAR(before, t, 1e-6);
        EXPECT_NEAR(after, t, 1e-6);
        ASSERT_TRUE(line.BgsGetRange(c.index, from, to));
        EXPECT_NEAR(from, c.vpi - t, 1e-6);
        EXPECT_NEAR(to, c.vpi + t, 1e-6);
        ASSERT_TRUE(line.BgsGetDeltaX(c.index, half));
        EXPECT_NEAR(half, t, 1e-6);
        // Exactly E at the VPI, nothing at the curve's ends.
        ASSERT_TRUE(line.BgsGetDeltaY(c.index, 0, y));
        EXPECT_NEAR(y, c.g2 > c.g1 ? e : -e, 1e-9);
        for (double dx : {-t, t}) {
            line.BgsGetDeltaY(c.index, dx, y);
            EXPECT_NEAR(y, 0, 1e-9) << dx;
            EXPECT_FALSE(line.BgsGetDeltaY(c.index, dx * 1.001, y)) << "beyond the end";
        }
        // The design elevation along the curve, on either side of the VPI.
        for (int k = 0; k <= 8; ++k) {
            const double stake = c.vpi - t + k * t / 4;
            double z = 0;
            ASSERT_TRUE(line.ZdmCalSjElev(stake, z, true)) << stake;
            EXPECT_NEAR(z, ParabolaZ(c, stake), 1e-6) << stake;
        }
    }
    // As the sheet prints them: the sag ends at K0+194.474, the crest starts
    // at K0+278.282; the straight between them is what is left.
    double from = 0, to = 0, before = 0, after = 0;
    ASSERT_TRUE(line.BgsGetRange(1, from, to));
    EXPECT_NEAR(from, 85.526, 0.0005);
    EXPECT_NEAR(to, 194.474, 0.0005);
    ASSERT_TRUE(line.BgsGetRange(2, from, to));
    EXPECT_NEAR(from, 278.282, 0.0005);
    ASSERT_TRUE(line.BgsGetPreSuccLen(1, before, after));
    EXPECT_NEAR(before, 140 - ParabolaT(kExampleCurves[0]), 1e-6);
    EXPECT_NEAR(after, 190 - ParabolaT(kExampleCurves[0]) - ParabolaT(kExampleCurves[1]), 1e-6);
}

TEST_F(GradeGeometryTest, ParabolicCrest) {
    Parabolic(true);
    const ZDM::CZdmSjgFile line = Crest();
    double w = 0, t = 0, e = 0, k = 0, before = 0, after = 0, from = 0, to = 0;
    ASSERT_TRUE(line.BgsGetAngle(1, w));
    EXPECT_NEAR(w, 0.05, kTol);
    ASSERT_TRUE(line.BgsGetT(1, t));
    EXPECT_NEAR(t, 50, kTol);
    ASSERT_TRUE(line.BgsGetE(1, e));
    EXPECT_NEAR(e, 0.625, kTol);
    ASSERT_TRUE(line.BgsGetK(1, k));
    EXPECT_NEAR(k, 100, kTol);
    // The parabola's T is horizontal: the curve runs from 1050 to 1150.
    ASSERT_TRUE(line.BgsGetVCurveLen(1, before, after));
    EXPECT_NEAR(before, 50, kTol);
    EXPECT_NEAR(after, 50, kTol);
    ASSERT_TRUE(line.BgsGetRange(1, from, to));
    EXPECT_NEAR(from, 1050, kTol);
    EXPECT_NEAR(to, 1150, kTol);
    double length = 0;
    ASSERT_TRUE(line.BgsGetDeltaX(1, length));
    EXPECT_NEAR(length, 50, kTol);
}

TEST_F(GradeGeometryTest, CircularCrest) {
    Parabolic(false);
    const ZDM::CZdmSjgFile line = Crest();
    double w = 0, t = 0, e = 0, length = 0;
    ASSERT_TRUE(line.BgsGetAngle(1, w));
    EXPECT_NEAR(w, 0.049988338830028435, kTol); // atan 0.02 + atan 0.03
    ASSERT_TRUE(line.BgsGetT(1, t));
    EXPECT_NEAR(t, 49.99875081195273, kTol); // 2000 tan(w/2)
    ASSERT_TRUE(line.BgsGetE(1, e));
    EXPECT_NEAR(e, 0.6248711546992247, kTol);
    ASSERT_TRUE(line.BgsGetDeltaX(1, length));
    EXPECT_NEAR(length, t, 1e-6) << "the circular half length is T";
    // The circle's tangents lie along the grades: their projections.
    double before = 0, after = 0, from = 0, to = 0, y = 0;
    ASSERT_TRUE(line.BgsGetVCurveLen(1, before, after));
    EXPECT_NEAR(before, t / std::sqrt(1 + 0.02 * 0.02), kTol);
    EXPECT_NEAR(after, t / std::sqrt(1 + 0.03 * 0.03), kTol);
    ASSERT_TRUE(line.BgsGetRange(1, from, to));
    EXPECT_NEAR(from, 1100 - before, kTol);
    EXPECT_NEAR(to, 1100 + after, kTol);
    const double l = std::sqrt(2 * e * 2000 + e * e);
    ASSERT_TRUE(line.BgsGetDeltaY(1, 20, y));
    EXPECT_NEAR(y, -(l - 20) * (l - 20) / 4000, kTol);
}

TEST_F(GradeGeometryTest, SagHasNegativeValuesAndAPositiveOrdinate) {
    Parabolic(true);
    const ZDM::CZdmSjgFile line = Line({{1000, 100, 0}, {1100, 98, 2000}, {1200, 99, 0}});
    double w = 0, t = 0, e = 0, k = 0, y = 0;
    ASSERT_TRUE(line.BgsGetAngle(1, w));
    EXPECT_NEAR(w, -0.03, kTol);
    ASSERT_TRUE(line.BgsGetT(1, t));
    EXPECT_NEAR(t, -30, kTol);
    ASSERT_TRUE(line.BgsGetE(1, e));
    EXPECT_NEAR(e, -0.225, kTol);
    ASSERT_TRUE(line.BgsGetK(1, k));
    EXPECT_NEAR(k, -60, kTol);
    ASSERT_TRUE(line.BgsGetDeltaY(1, 10, y));
    EXPECT_GT(y, 0);
    double z = 0;
    ASSERT_TRUE(line.ZdmCalSjElev(1100, z, true));
    EXPECT_NEAR(z, 98 + 0.225, kTol) << "the parabola's ordinate at the point is E";
}

TEST_F(GradeGeometryTest, DesignElevationAlongTheLine) {
    Parabolic(true);
    const ZDM::CZdmSjgFile line = Crest();
    struct Row {
        double stake;
        bool withCurve;
        double elevation;
    } rows[] = {
        {900, true, 100},
        {1000, true, 100},
        {1200, true, 99},
        {1300, false, 99},
        {1050, false, 101},
        {1150, false, 100.5},
        {1100, false, 102},
        {1100, true, 102 - 0.625}, // at the grade point: z − E
        {1000.0004, false, 100}, // within the stake tolerance of a point: its elevation
    };
    for (const Row& row : rows) {
        double z = -1;
        ASSERT_TRUE(line.ZdmCalSjElev(row.stake, z, row.withCurve)) << row.stake;
        EXPECT_NEAR(z, row.elevation, kTol) << row.stake;
    }
    double y = 0;
    line.BgsGetDeltaY(1, -30, y);
    double z = 0;
    ASSERT_TRUE(line.ZdmCalSjElev(1070, z, true));
    EXPECT_NEAR(z, 101.4 + y, kTol);
    EXPECT_LT(y, 0) << "a crest's curve lies below the tangents";
    double none = 7;
    EXPECT_FALSE(ZDM::CZdmSjgFile().ZdmCalSjElev(1000, none, true));
    EXPECT_EQ(none, 7);
}

TEST_F(GradeGeometryTest, StakePositions) {
    const ZDM::CZdmSjgFile line = Crest();
    struct Row {
        double stake;
        bool found;
        int behind, ahead;
    } rows[] = {
        {1000, true, 0, 0},     {1050, true, 0, 1},      {1100.0004, true, 1, 1}, {1099.9996, true, 1, 1},
        {999.9995, true, 0, 0}, {1200.0009, true, 2, 2}, {999, false, -1, -1},    {1201, false, -1, -1},
    };
    for (const Row& row : rows) {
        int behind = 5, ahead = 5;
        EXPECT_EQ(line.StkGetPosition(row.stake, behind, ahead), row.found) << row.stake;
        EXPECT_EQ(behind, row.behind) << row.stake;
        EXPECT_EQ(ahead, row.ahead) << row.stake;
    }
    int behind = 5, ahead = 5;
    EXPECT_FALSE(Line({{1000, 1, 0}}).StkGetPosition(1000, behind, ahead));
    EXPECT_EQ(behind, -1);
}

TEST_F(GradeGeometryTest, OverlappingCurvesTakeTheOneBehind) {
    Parabolic(true);
    // A crest at 1100 (T 100) and a sag at 1200 (T −80) overlap from 1120 on.
    const ZDM::CZdmSjgFile line = Line({{1000, 100, 0}, {1100, 102, 4000}, {1200, 99, 4000}, {1300, 100, 0}});
    double before = 0, after = 0;
    ASSERT_TRUE(line.BgsGetPreSuccLen(2, before, after));
    EXPECT_LT(before, 0) << "overlapping curves leave a negative straight";
    double crest = 0, sag = 0;
    ASSERT_TRUE(line.BgsGetDeltaY(1, 30, crest));
    ASSERT_TRUE(line.BgsGetDeltaY(2, -70, sag));
    EXPECT_NEAR(line.ZdmCalDeltaY(1130), crest, kTol);
    ASSERT_TRUE(line.BgsGetDeltaY(2, 30, sag));
    EXPECT_NEAR(line.ZdmCalDeltaY(1230), sag, kTol);
    EXPECT_EQ(Crest().ZdmCalDeltaY(1010), 0) << "outside every curve";
    EXPECT_EQ(line.ZdmCalDeltaY(2000), 0) << "off the line";
}

TEST_F(GradeGeometryTest, LargestCurveAndInverseRelations) {
    Parabolic(true);
    double r = -1, e = -1, t = -1;
    ASSERT_TRUE(Crest().ZdmGetMaxRET(1, r, e, t));
    EXPECT_NEAR(t, 100, kTol);
    EXPECT_NEAR(r, 4000, kTol);
    EXPECT_NEAR(e, 1.25, kTol);
    // The neighbour's curve takes all the room.
    const ZDM::CZdmSjgFile full = Line({{1000, 100, 0}, {1100, 102, 5000}, {1200, 99, 0}, {1300, 100, 0}});
    ASSERT_FALSE(full.ZdmGetMaxRET(2, r, e, t));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(e, 0);
    EXPECT_LT(t, 0);

    const ZDM::CZdmSjgFile line = Crest();
    ASSERT_TRUE(line.ZdmGetRTFromE(1, r, 0.625, t));
    EXPECT_NEAR(r, 2000, kTol);
    EXPECT_NEAR(t, 50, kTol);
    ASSERT_TRUE(line.ZdmGetREFromT(1, r, e, 50));
    EXPECT_NEAR(r, 2000, kTol);
    EXPECT_NEAR(e, 0.625, kTol);
    ASSERT_TRUE(line.ZdmGetRET(1, r, e, t));
    EXPECT_EQ(r, 2000);
    Parabolic(false);
    ASSERT_TRUE(line.ZdmGetREFromT(0.05, 50, r, e));
    EXPECT_NEAR(r, 1999.5833159711888, 1e-7);
    EXPECT_NEAR(e, 0.6250325541180183, kTol);
    ASSERT_TRUE(line.ZdmGetRTFromE(0.05, 0.625, r, t));
    EXPECT_NEAR(r, 1999.4791699217924, 1e-7);
    r = 7;
    EXPECT_FALSE(line.ZdmGetRTFromE(0.0, 0.625, r, t)) << "no angle, no curve";
    EXPECT_FALSE(line.ZdmGetREFromT(1e-9, 50, r, e));
    EXPECT_EQ(r, 7);
    // A line without an interior point, and degenerate stakes.
    const ZDM::CZdmSjgFile twin = Line({{1000, 100, 0}, {1000, 101, 2000}, {1200, 99, 0}});
    double w = 0;
    EXPECT_FALSE(twin.BgsGetAngle(1, w));
    EXPECT_FALSE(twin.ZdmGetRET(1, r, e, t));
    EXPECT_EQ(r, 2000) << "the radius is given even when the curve is not";
}

TEST_F(GradeGeometryTest, IndexesOutsideTheLine) {
    const ZDM::CZdmSjgFile line = Crest();
    for (int index : {-1, 3}) {
        double a = 7, b = 7, c = 7;
        EXPECT_FALSE(line.BgsGetPreSlp(index, a));
        EXPECT_FALSE(line.BgsGetSuccSlp(index, a));
        EXPECT_FALSE(line.BgsGetAngle(index, a));
        EXPECT_FALSE(line.BgsGetT(index, a));
        EXPECT_FALSE(line.BgsGetE(index, a));
        EXPECT_FALSE(line.BgsGetK(index, a));
        EXPECT_FALSE(line.BgsGetVCurveLen(index, a, b));
        EXPECT_FALSE(line.BgsGetRange(index, a, b));
        EXPECT_FALSE(line.BgsGetPreSuccLen(index, a, b));
        EXPECT_FALSE(line.BgsGetDeltaY(index, 0, a));
        EXPECT_FALSE(line.ZdmGetRET(index, a, b, c));
        EXPECT_FALSE(line.ZdmGetMaxRET(index, a, b, c));
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, 7);
        EXPECT_TRUE(line.BgsGetDeltaX(index, a));
        EXPECT_EQ(a, 0);
        EXPECT_EQ(line.GetVtclCurve(kOrigin, 1, 1, 0, 0, index), nullptr);
    }
    double before = 7, after = 7;
    ASSERT_TRUE(line.BgsGetPreSuccLen(0, before, after)) << "the first point has no straight behind";
    EXPECT_EQ(before, 0);
    EXPECT_NEAR(after, 100 - 50, kTol);
}

TEST_F(GradeGeometryTest, DrawnGradePolygonAndCurve) {
    Parabolic(true);
    const ZDM::CZdmSjgFile line = Crest(396); // T = 9.9
    std::unique_ptr<AcDbPolyline> polygon(line.GetDsgnLine(kOrigin, 1, 10, 1000, 90));
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->numVerts(), 3u);
    AcGePoint2d at;
    polygon->getPointAt(1, at);
    EXPECT_NEAR(at.x, 500100, kTol);
    EXPECT_NEAR(at.y, 3000120, 1e-6);

    std::unique_ptr<AcDbPolyline> curve(line.GetVtclCurve(kOrigin, 1, 10, 1000, 90, 1));
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->numVerts(), 11u);
    const double xs[] = {100 - 9.9, 92, 94, 96, 98, 100, 102, 104, 106, 108, 100 + 9.9};
    for (unsigned i = 0; i < 11; ++i) {
        curve->getPointAt(i, at);
        EXPECT_NEAR(at.x, 500000 + xs[i], 1e-6) << i;
    }
    double e = 0;
    line.BgsGetE(1, e);
    curve->getPointAt(5, at);
    EXPECT_NEAR(at.y, 3000000 + (102 - e - 90) * 10, 1e-6) << "the apex at z − E";
    double z = 0;
    line.ZdmCalSjElev(1092, z, true);
    curve->getPointAt(1, at);
    EXPECT_NEAR(at.y, 3000000 + (z - 90) * 10, 1e-6);

    EXPECT_EQ(Crest(76).GetVtclCurve(kOrigin, 1, 1, 1000, 90, 1), nullptr) << "T = 1.9";
    EXPECT_EQ(Crest(0).GetVtclCurve(kOrigin, 1, 1, 1000, 90, 1), nullptr);
}

// A grade file may hold any number as an elevation or a radius: the angle of
// a jump no grade line has must not hang the lookups that fold it, and a
// curve whose tangent no drawing can sample is refused.
TEST_F(GradeGeometryTest, AbsurdElevationsAndRadiiFromAFile) {
    Parabolic(true);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double elevation;
        double radius;
        bool angleKnown;
        bool drawn;
    } rows[] = {
        {"grades of 1e300 either side", 1e300, 2000, true, true},
        {"an infinite elevation", kInf, 2000, false, false},
        {"an elevation that is not a number", std::nan(""), 2000, false, false},
        {"a radius of 1e300", 101, 1e300, true, false},
    };
    for (const auto& row : rows) {
        const ZDM::CZdmSjgFile line =
            Line({{1000, 100, 0}, {1001, row.elevation, row.radius}, {1002, 100, 0}});
        double w = 7;
        EXPECT_EQ(line.BgsGetAngle(1, w), row.angleKnown) << row.what;
        if (row.angleKnown) {
            EXPECT_LE(std::fabs(w), ge::kPi) << row.what;
        }
        double z = 0;
        line.ZdmCalSjElev(1000.5, z, true); // returns at all
        std::unique_ptr<AcDbPolyline> curve(line.GetVtclCurve(kOrigin, 1, 1, 1000, 90, 1));
        EXPECT_EQ(curve != nullptr, row.drawn) << row.what;
    }
}

} // namespace
