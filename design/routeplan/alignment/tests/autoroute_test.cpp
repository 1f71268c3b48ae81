// The collinearity test of the IPs, its tolerance from the project's
// settings, and the removal of collinear middle points.
#include "routetest.h"

#include "routeplan/alignment/autoroute.h"

#include "base/codepage.h"
#include "ge/acarray.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kNorth = 3000000.0;
constexpr double kEast = 500000.0;

double Degrees(double degrees) {
    return degrees * ge::kPi / 180.0;
}

class AutoRouteTest : public routetest::RouteTest {};

// The directions count as lines, not as rays, and the difference is taken round the circle: 0.01°
// and 359.99° are 0.02° apart, and -170° is the reverse of 10°.
TEST_F(AutoRouteTest, DirectionsAreCollinearWhenEqualOrOppositeWithinTheTolerance) {
    const double threeMinutes = Degrees(3.0 / 60.0);
    const struct {
        double a, b, tolerance;
        bool collinear;
    } rows[] = {
        {10, 190, threeMinutes, true},      // a reversal
        {10, 10.04, threeMinutes, true},    // within 0.05°
        {10, 10.06, threeMinutes, false},   // beyond it
        {190.04, 10, threeMinutes, true},   // reversed and off
        {0.01, 359.99, threeMinutes, true}, // across 0
        {-170, 10, threeMinutes, true},     // negative directions
        {10, 100, threeMinutes, false},
        {10, 10, 0, false}, // every test is strict
        {10, 190, 0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsCollinearDirection(Degrees(row.a), Degrees(row.b), row.tolerance), row.collinear)
            << row.a << " " << row.b << " " << row.tolerance;
}

TEST_F(AutoRouteTest, TheToleranceComesFromTheProjectCopyOfTheSettings) {
    // No project copy yet: it is made from the system copy, defaults apply.
    EXPECT_DOUBLE_EQ(GetCollinearTolerance(), 0.0008726646259971648);
    EXPECT_TRUE(suitetest::NativeExists(routetest::kProjectIni));
    // The project copy rules once it exists.
    suitetest::WriteText(routetest::kProjectIni, L"[自动定线]\r\n度=1\r\n分=30\r\n秒=0\r\n");
    // One degree and 30 minutes make 1.5°, or 0.02618 radians.
    EXPECT_DOUBLE_EQ(GetCollinearTolerance(), 0.02617993877991494);
    const AutoRouteSettings read = autoroute::ReadSettings();
    // The file just written has no prefix entry, so the default prefix is returned along with the
    // values that were read.
    EXPECT_EQ(read.prefix, L"JD");
    EXPECT_EQ(read.degrees, 1);
    EXPECT_EQ(read.minutes, 30);
}

TEST_F(AutoRouteTest, WithoutAnySettingsFileTheDefaultsApply) {
    // With the system copy gone there is nothing to make a project copy from, so reading creates
    // no file and writing reports failure.
    std::filesystem::remove(Native(routetest::kSysIni));
    EXPECT_DOUBLE_EQ(GetCollinearTolerance(), 0.0008726646259971648);
    EXPECT_EQ(autoroute::ReadSettings().prefix, L"JD");
    EXPECT_FALSE(suitetest::NativeExists(routetest::kProjectIni));
    EXPECT_FALSE(autoroute::WriteSettings(AutoRouteSettings{}));
}

// One prefix is stored under two keys. Neither key text contains the other, so each search proves
// its own entry. The tolerance then follows the seconds alone: 30 of them are 30/3600 of a degree.
TEST_F(AutoRouteTest, WritingTheSettingsAlsoSetsThePrefixOfTheIpLabels) {
    AutoRouteSettings settings;
    settings.prefix = L"IP";
    settings.degrees = 0;
    settings.minutes = 0;
    settings.seconds = 30;
    ASSERT_TRUE(autoroute::WriteSettings(settings));
    const std::wstring text = suitetest::ReadText(routetest::kProjectIni);
    EXPECT_NE(text.find(L"交点编号前缀=IP"), std::wstring::npos) << platform::WideToUtf8(text);
    EXPECT_NE(text.find(L"交点前缀=IP"), std::wstring::npos);
    EXPECT_DOUBLE_EQ(GetCollinearTolerance(), Degrees(30.0 / 3600.0));
}

// Survey points (X north, Y east) along a bearing, d metres apart.
Pt_Ang At(double along, double bearingDegrees, double offset = 0) {
    Pt_Ang p;
    const double b = Degrees(bearingDegrees);
    // A positive offset lies to the right of the bearing: At(200, 0, 30) is 200 m north and 30 m
    // east of the origin.
    p.x = kNorth + along * std::cos(b) - offset * std::sin(b);
    p.y = kEast + along * std::sin(b) + offset * std::cos(b);
    return p;
}

// Both removal functions get the same points and must keep the same ones. On a straight run only
// the ends stay, however many points lie between. In a reversal the turning point goes as well,
// although it lies beyond both remaining points.
TEST_F(AutoRouteTest, CollinearMiddlePointsGoAllAtOnce) {
    const struct {
        const char* label;
        std::vector<Pt_Ang> points;
        std::vector<int> kept; // indices of the input
    } rows[] = {
        {"four on a line", {At(0, 37), At(100, 37), At(250, 37), At(400, 37)}, {0, 3}},
        {"a bend", {At(0, 37), At(100, 37), At(200, 37, 30)}, {0, 1, 2}},
        {"a reversal", {At(0, 37), At(100, 37), At(50, 37)}, {0, 2}},
        {"line, bend, line", {At(0, 0), At(100, 0), At(200, 0), At(200, 0, 100), At(200, 0, 200)}, {0, 2, 4}},
        {"two points", {At(0, 0), At(100, 0)}, {0, 1}},
    };
    for (const auto& row : rows) {
        PtAngArray ips;
        AcArray<AcGePoint3d> points;
        for (const Pt_Ang& p : row.points) {
            ips.Add(p);
            // Drawing points have east as x and north as y, so below, the y of a drawn point is
            // compared with the survey X.
            points.append(AcGePoint3d(p.y, p.x, 0)); // as drawn
        }
        RemoveCollinearIps(ips);
        RemoveCollinearPoints(points);
        ASSERT_EQ(ips.GetSize(), static_cast<INT_PTR>(row.kept.size())) << row.label;
        ASSERT_EQ(points.length(), static_cast<int>(row.kept.size())) << row.label;
        for (size_t i = 0; i < row.kept.size(); ++i) {
            // Exact comparison is right here, because points that stay must not be recalculated.
            EXPECT_EQ(ips[i].x, row.points[row.kept[i]].x) << row.label << " " << i;
            EXPECT_EQ(points[static_cast<int>(i)].y, row.points[row.kept[i]].x) << row.label << " " << i;
        }
    }
}

// Directions must differ by less than the tolerance, and no difference is less than 0, so a zero
// setting switches the removal off.
TEST_F(AutoRouteTest, ToleranceZeroKeepsEvenAnExactLine) {
    suitetest::WriteText(routetest::kProjectIni, L"[自动定线]\r\n度=0\r\n分=0\r\n秒=0\r\n");
    PtAngArray ips;
    for (double along : {0.0, 100.0, 200.0})
        ips.Add(At(along, 0));
    RemoveCollinearIps(ips);
    EXPECT_EQ(ips.GetSize(), 3);
}

} // namespace
