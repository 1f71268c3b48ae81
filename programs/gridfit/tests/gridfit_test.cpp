// gridfit through its two exports: the grid's layout and order, the
// methods behind the codes, the hull, and the errors that give nothing.
#include "gridfit/gridfit.h"

#include "base/format.h"
#include "base/interaction.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/getol.h"
#include "numeric/griddata.h"
#include "testing/splineoracle.h"
#include "win/input.h"
#include "win/module.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kX = 500000;
constexpr double kY = 3000000;

// One call's result, freed through the export when it goes.
struct Result {
    Result() = default;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { FreeGridPoints(points); }
    GridPoint* points = nullptr;
    int count = -1;
    std::vector<GridPoint> Records() const { return {points, points + (count > 0 ? count : 0)}; }
};

void Interpolate(const std::vector<GridPoint>& data, double x0, double y0, double x1, double y1,
                 int divisions, int method, Result& result) {
    // A stale pointer in the out parameter is replaced in every case.
    static GridPoint stale{};
    result.points = &stale;
    GridInterpolateScatter(data.data(), static_cast<int>(data.size()), x0, y0, x1, y1, divisions,
                           &result.points, &result.count, method);
    ASSERT_NE(result.points, &stale);
}

double Tol(double magnitude) {
    return ge::pointTol(AcGeContext::gTol, magnitude);
}

// z of a plane over the survey area.
double Plane(double x, double y) {
    return 100 + 0.01 * (x - kX) + 0.02 * (y - kY);
}
GridPoint OnPlane(double x, double y) {
    return {x, y, Plane(x, y)};
}

// The rectangle's corners and centre on the plane.
std::vector<GridPoint> Covering(double x0, double y0, double x1, double y1) {
    return {OnPlane(x0, y0), OnPlane(x1, y0), OnPlane(x0, y1), OnPlane(x1, y1),
            OnPlane((x0 + x1) / 2, (y0 + y1) / 2)};
}

// v4 is defined everywhere, so every grid point is returned: nx × ny
// records, column by column from (x0, y0), x ascending and within a column
// y ascending, one step apart.
TEST(GridFit, GridLinesFollowTheStepRule) {
    const struct {
        const char* what;
        double x0, y0, x1, y1;
        int divisions;
        double step;
        int nx, ny;
    } cases[] = {
        {"a whole number of steps ends at the far corner", 0, 0, 100, 50, 10, 5, 21, 11},
        {"the same at survey coordinates", kX, kY, kX + 100, kY + 50, 10, 5, 21, 11},
        {"a remainder adds the line beyond the corner", 0, 0, 12, 10, 2, 5, 4, 3},
        {"the same at survey coordinates", kX, kY, kX + 12, kY + 10, 2, 5, 4, 3},
        // 0.3 / 0.1 floors to 2 and fmod(0.3, 0.1) is nearly 0.1: four lines.
        {"a remainder just below a whole step", 0, 0, 0.3, 0.3, 3, 0.1, 4, 4},
        {"corners given the other way round run from the first", kX + 100, kY + 50, kX, kY, 10, 5, 21, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result result;
        Interpolate(
            Covering(std::min(c.x0, c.x1), std::min(c.y0, c.y1), std::max(c.x0, c.x1), std::max(c.y0, c.y1)),
            c.x0, c.y0, c.x1, c.y1, c.divisions, 4, result);
        ASSERT_EQ(result.count, c.nx * c.ny);
        const std::vector<GridPoint> records = result.Records();
        for (int i = 0; i < c.nx; ++i)
            for (int j = 0; j < c.ny; ++j) {
                const GridPoint& p = records[static_cast<std::size_t>(i * c.ny + j)];
                EXPECT_NEAR(p.x, c.x0 + i * c.step, Tol(c.x0 + c.nx * c.step)) << i << "," << j;
                EXPECT_NEAR(p.y, c.y0 + j * c.step, Tol(c.y0 + c.ny * c.step)) << i << "," << j;
                EXPECT_TRUE(std::isfinite(p.z));
            }
    }
}

// Linear gives nothing outside the data's hull: those grid points are left
// out and out count says how many records there are.
TEST(GridFit, LinearLeavesOutThePointsOutsideTheHull) {
    // A square of data over the lower-left quarter of the grid (its edges
    // are inside) and a plane's values on it.
    const std::vector<GridPoint> data = {OnPlane(kX, kY), OnPlane(kX + 50, kY), OnPlane(kX, kY + 50),
                                         OnPlane(kX + 50, kY + 50), OnPlane(kX + 20, kY + 30)};
    Result result;
    Interpolate(data, kX, kY, kX + 100, kY + 100, 10, 0, result);
    ASSERT_EQ(result.count, 6 * 6);
    for (const GridPoint& p : result.Records()) {
        EXPECT_LE(p.x, kX + 50 + Tol(kX));
        EXPECT_LE(p.y, kY + 50 + Tol(kY));
        EXPECT_NEAR(p.z, Plane(p.x, p.y), ge::kRelTol * 100) << p.x << "," << p.y;
    }
    // A grid wholly outside the hull: an empty array, still the caller's.
    Result outside;
    Interpolate(data, kX + 60, kY + 60, kX + 100, kY + 100, 4, 0, outside);
    EXPECT_EQ(outside.count, 0);
}

// Scattered points on a quadratic surface, which cubic reproduces and
// linear does not.
std::vector<GridPoint> Bowl() {
    std::vector<GridPoint> data;
    const double at[][2] = {{0, 0},  {40, 0},  {80, 0},  {5, 35},  {45, 38}, {78, 42},
                            {2, 80}, {37, 77}, {80, 80}, {20, 18}, {60, 61}, {63, 17}};
    for (const auto& a : at) {
        const double dx = a[0] - 40, dy = a[1] - 40;
        data.push_back({kX + a[0], kY + a[1], 100 + 0.002 * dx * dx + 0.001 * dy * dy + 0.0005 * dx * dy});
    }
    return data;
}

// Each method code reaches its method.
TEST(GridFit, MethodCodesReachTheirMethods) {
    // Linear and cubic reproduce a plane inside the hull.
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        Result result;
        Interpolate(Covering(kX, kY, kX + 40, kY + 20), kX, kY, kX + 40, kY + 20, 4, code, result);
        ASSERT_EQ(result.count, 9 * 5);
        for (const GridPoint& p : result.Records())
            EXPECT_NEAR(p.z, Plane(p.x, p.y), ge::kRelTol * 100) << p.x << "," << p.y;
    }
    // Nearest: the value of the nearest data point; v4 passes through its
    // data points. Grid (kX, kY) to (kX + 20, kY + 20), step 10.
    const std::vector<GridPoint> corners = {
        {kX, kY, 1}, {kX + 20, kY, 2}, {kX, kY + 20, 3}, {kX + 20, kY + 20, 4}, {kX + 9, kY + 11, 5}};
    const struct {
        int code;
        double at[2];
        double z;
    } values[] = {
        {2, {0, 0}, 1}, {2, {10, 10}, 5}, {2, {0, 10}, 5}, {2, {20, 20}, 4},
        {4, {0, 0}, 1}, {4, {20, 0}, 2},  {4, {0, 20}, 3}, {4, {20, 20}, 4},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(testing::Message() << "code " << v.code << " at " << v.at[0] << "," << v.at[1]);
        Result result;
        Interpolate(corners, kX, kY, kX + 20, kY + 20, 2, v.code, result);
        ASSERT_EQ(result.count, 9);
        const GridPoint& p =
            result.points[static_cast<int>(v.at[0] / 10) * 3 + static_cast<int>(v.at[1] / 10)];
        EXPECT_NEAR(p.z, v.z, ge::kRelTol * 10);
    }
    // Codes other than 0, 1, 2 and 4 are cubic: the same values as code 1,
    // and not linear's.
    Result cubic, linear;
    Interpolate(Bowl(), kX, kY, kX + 80, kY + 80, 8, 1, cubic);
    Interpolate(Bowl(), kX, kY, kX + 80, kY + 80, 8, 0, linear);
    ASSERT_GT(cubic.count, 0);
    ASSERT_EQ(cubic.count, linear.count);
    bool differs = false;
    for (int k = 0; k < cubic.count; ++k)
        differs |= std::fabs(cubic.points[k].z - linear.points[k].z) > ge::kRelTol * 100;
    EXPECT_TRUE(differs);
    for (int code : {3, 5, -1, 99}) {
        SCOPED_TRACE(code);
        Result other;
        Interpolate(Bowl(), kX, kY, kX + 80, kY + 80, 8, code, other);
        ASSERT_EQ(other.count, cubic.count);
        for (int k = 0; k < cubic.count; ++k)
            EXPECT_EQ(other.points[k].z, cubic.points[k].z) << k;
    }
}

// Two data points with equal x and y are one point with the mean of their z.
TEST(GridFit, EqualPointsAreMergedWithTheirMeanZ) {
    for (int code : {0, 2}) {
        SCOPED_TRACE(code);
        const std::vector<GridPoint> data = {
            {kX, kY, 1}, {kX + 10, kY, 10}, {kX, kY, 3}, {kX, kY + 10, 10}, {kX + 10, kY + 10, 10}};
        Result result;
        Interpolate(data, kX, kY, kX + 10, kY + 10, 1, code, result);
        ASSERT_EQ(result.count, 4);
        EXPECT_NEAR(result.points[0].z, 2, ge::kRelTol * 10);
    }
}

// What the numeric part cannot use, and the caller's errors, give count 0
// and a null array.
TEST(GridFit, UnusableInputGivesNothing) {
    const std::vector<GridPoint> line = {{kX, kY, 1}, {kX + 10, kY + 10, 2}, {kX + 20, kY + 20, 3}};
    const std::vector<GridPoint> area = Covering(kX, kY, kX + 10, kY + 10);
    const struct {
        const char* what;
        std::vector<GridPoint> data;
        double x1, y1;
        int divisions, method;
    } cases[] = {
        {"two data points with linear", {{kX, kY, 1}, {kX + 10, kY, 2}}, kX + 10, kY + 10, 2, 0},
        {"collinear data with cubic", line, kX + 20, kY + 20, 2, 1},
        {"collinear data with linear", line, kX + 20, kY + 20, 2, 0},
        {"no data with nearest", {}, kX + 10, kY + 10, 2, 2},
        {"no data with v4", {}, kX + 10, kY + 10, 2, 4},
        {"one point with v4 (a singular system)", {{kX, kY, 1}}, kX + 10, kY + 10, 2, 4},
        {"zero divisions", area, kX + 10, kY + 10, 0, 4},
        {"negative divisions", area, kX + 10, kY + 10, -3, 4},
        {"a rectangle of zero width", area, kX, kY + 10, 2, 4},
        {"a rectangle of zero height", area, kX + 10, kY, 2, 4},
        {"more grid lines across than an int counts", area, kX + 10, kY + 10, INT_MAX, 4},
        {"more records than an int counts", area, kX + 10, kY + 10, 100000, 4},
        {"a long side of more lines than an int counts", area, kX + 1e300, kY + 1, 1, 4},
        {"a corner that is not finite", area, INFINITY, kY + 10, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result result;
        Interpolate(c.data, kX, kY, c.x1, c.y1, c.divisions, c.method, result);
        EXPECT_EQ(result.count, 0);
        EXPECT_EQ(result.points, nullptr);
    }
    // Points missing with a count, a negative count, and no out parameters.
    Result missing, negative;
    GridInterpolateScatter(nullptr, 3, kX, kY, kX + 10, kY + 10, 2, &missing.points, &missing.count, 4);
    GridInterpolateScatter(area.data(), -1, kX, kY, kX + 10, kY + 10, 2, &negative.points, &negative.count,
                           4);
    EXPECT_EQ(missing.points, nullptr);
    EXPECT_EQ(missing.count, 0);
    EXPECT_EQ(negative.points, nullptr);
    EXPECT_EQ(negative.count, 0);
    GridInterpolateScatter(area.data(), 5, kX, kY, kX + 10, kY + 10, 2, nullptr, nullptr, 4);
    FreeGridPoints(nullptr);
}

// What the library showed the user since the transcript held `mark` lines.
std::wstring ShownSince(std::size_t mark) {
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    std::wstring shown;
    for (std::size_t i = mark; i < lines.size(); ++i) shown += lines[i] + L"\n";
    return shown;
}

std::size_t TranscriptMark() {
    return platform::Interaction::Instance().Transcript().size();
}

// A v4 interpolation long enough to show its progress (1,500 points: about
// a second of solving) opens the progress window and stops on Esc, giving
// nothing; a short one opens no window.
TEST(GridFit, ALongV4InterpolationShowsItsProgressAndStopsOnEsc) {
    std::vector<GridPoint> data;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 30; ++j) data.push_back(OnPlane(kX + 2 * i + 0.3 * (j % 3), kY + 3 * j + 0.2 * (i % 4)));
    std::size_t mark = TranscriptMark();
    {
        const platform::KeysDown esc({VK_ESCAPE});
        Result result;
        Interpolate(data, kX, kY, kX + 100, kY + 90, 10, 4, result);
        EXPECT_EQ(result.count, 0);
        EXPECT_EQ(result.points, nullptr);
    }
    EXPECT_NE(ShownSince(mark).find(L"[modeless dialog 100] 网格插值"), std::wstring::npos) << ShownSince(mark);
    // The user stopped it: nothing more is told.
    EXPECT_EQ(ShownSince(mark).find(L"没有插值"), std::wstring::npos) << ShownSince(mark);
    EXPECT_EQ(FindWindow(nullptr, L"网格插值"), nullptr);
    mark = TranscriptMark();
    Result quick;
    Interpolate(Covering(kX, kY, kX + 10, kY + 10), kX, kY, kX + 10, kY + 10, 2, 4, quick);
    EXPECT_EQ(quick.count, 9);
    EXPECT_EQ(ShownSince(mark).find(L"网格插值"), std::wstring::npos);
}

// Points the user has to mend are refused with a message that says why: a
// value that is not a number names its point; a v4 system larger than the
// machine's memory is told before anything is computed.
TEST(GridFit, RefusedPointsAreToldWhy) {
    std::vector<GridPoint> area = Covering(kX, kY, kX + 10, kY + 10);
    area[3].z = NAN;
    std::size_t mark = TranscriptMark();
    for (int code : {0, 4}) {
        Result result;
        Interpolate(area, kX, kY, kX + 10, kY + 10, 2, code, result);
        EXPECT_EQ(result.count, 0);
    }
    std::wstring shown = ShownSince(mark);
    EXPECT_NE(shown.find(L"网格插值: 第4个点（500010.000, 3000010.000）的高程不是数，没有插值。"), std::wstring::npos)
        << shown;
    area[3].z = 1;
    area[1].y = INFINITY;
    mark = TranscriptMark();
    Result coordinate;
    Interpolate(area, kX, kY, kX + 10, kY + 10, 2, 0, coordinate);
    EXPECT_NE(ShownSince(mark).find(L"第2个点的坐标不是数"), std::wstring::npos) << ShownSince(mark);

    // side² points, (side²)² doubles more than the memory.
    const auto side = static_cast<int>(std::sqrt(std::sqrt(numeric::physicalMemoryBytes() / sizeof(double)))) + 1;
    std::vector<GridPoint> many;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) many.push_back(OnPlane(kX + i, kY + j));
    mark = TranscriptMark();
    Result large;
    Interpolate(many, kX, kY, kX + side, kY + side, 4, 4, large);
    EXPECT_EQ(large.count, 0);
    shown = ShownSince(mark);
    EXPECT_NE(shown.find(platform::Format(L"按v4插值%d个点需要", side * side)), std::wstring::npos) << shown;
    EXPECT_NE(shown.find(L"本机现在可用内存只有"), std::wstring::npos) << shown;
    EXPECT_NE(shown.find(L"插值最多占用其一半（其余留给CAD），没有插值。请减少点数或分块插值。"),
              std::wstring::npos)
        << shown;
    EXPECT_EQ(shown.find(L"[modeless dialog"), std::wstring::npos) << shown;
}

// Survey points as records.
std::vector<GridPoint> Records(const std::vector<std::array<double, 3>>& points) {
    std::vector<GridPoint> records;
    for (const auto& p : points) records.push_back({p[0], p[1], p[2]});
    return records;
}

// Every other refusal is told too, once, with the points behind it and
// what to mend, where a caller sees only an empty result.
TEST(GridFit, EveryRefusalIsToldWithWhatToMend) {
    const std::vector<GridPoint> line = {{kX, kY, 1}, {kX + 10, kY + 10, 2}, {kX + 20, kY + 20, 3}};
    const std::vector<GridPoint> area = Covering(kX, kY, kX + 10, kY + 10);
    // Survey points at the corners of a 100 km square and one of them
    // measured again a short way off.
    const auto square = [](double apart) {
        return std::vector<GridPoint>{{kX, kY, 40},
                                      {kX + 1e5, kY, 50},
                                      {kX, kY + 1e5, 45},
                                      {kX + 1e5, kY + 1e5, 55},
                                      {kX + apart, kY, 64}};
    };
    const struct {
        const char* what;
        std::vector<GridPoint> data;
        double x1, y1;
        int divisions, method;
        std::vector<const wchar_t*> told;
    } cases[] = {
        {"two points with linear",
         {{kX, kY, 1}, {kX + 10, kY, 2}},
         kX + 10,
         kY + 10,
         2,
         0,
         {L"按线性插值至少需要3个不同的点，只有2个（相距不到1 mm的点算作一个），没有插值。请补测点。"}},
        {"collinear points with cubic",
         line,
         kX + 20,
         kY + 20,
         2,
         1,
         {L"3个不同的点都在第1个点（500000.000, 3000000.000）和第3个点（500020.000, "
          L"3000020.000）之间的一条直线上，"
          L"按三次插值需要不在一条直线上的点，没有插值。请补测直线外的点。"}},
        {"no points with nearest", {}, kX + 10, kY + 10, 2, 2, {L"没有测点，没有插值。"}},
        {"one point with v4",
         {{kX, kY, 1}},
         kX + 10,
         kY + 10,
         2,
         4,
         {L"按v4插值至少需要2个不同的点，只有1个（相距不到1 mm的点算作一个），没有插值。请补测点。"}},
        {"a point measured twice 1.5 mm apart in a 100 km square, v4",
         square(0.0015),
         kX + 1e5,
         kY + 1e5,
         4,
         4,
         {L"第1个点（500000.000, 3000000.000）和第5个点（500000.002, 3000000.000）相距只有1.5 mm，"
          L"而测区宽100.000 km：按v4插值的高程在测点处会差到",
          L" m，准不到1 mm，没有插值。请合并或删去其中一个点，或分块插值。"}},
        {"two points 10 mm apart in a 100 km square, v4",
         square(0.01),
         kX + 1e5,
         kY + 1e5,
         4,
         4,
         {L"第1个点（500000.000, 3000000.000）和第5个点（500000.010, 3000000.000）相距只有10.0 mm，"
          L"而测区宽100.000 km：按v4插值的高程在测点处会差到"}},
        {"a pair 1.2 mm apart in a 1 km square onto a grid 100 km wide, v4",
         Records(platform::test::SquareWithPair(1, 0.0012)),
         kX + 1e5,
         kY + 1e5,
         4,
         4,
         {L"按v4插值的高程在插值点（", L"准不到1 mm（第1个点（", L"和第32个点（", L"相距1.2 mm，测区宽",
          L"没有插值。请缩小插值范围，合并或删去相距很近的点，或分块插值。"}},
        {"two points e apart, v4 (a singular system)",
         {{0, 0, 1}, {std::exp(1.0), 0, 2}},
         kX + 10,
         kY + 10,
         2,
         4,
         {L"第1个点（0.000, 0.000）和第2个点（2.718, 0.000）相距2718.3 mm，测区宽0.003 km，"
          L"按v4插值的方程组奇异，没有插值。请合并或删去其中一个点。"}},
        {"zero divisions", area, kX + 10, kY + 10, 0, 4, {L"网格划分数0不是正数，没有插值。"}},
        {"a rectangle of zero width",
         area,
         kX,
         kY + 10,
         2,
         4,
         {L"插值范围宽0.000、高10.000，宽或高为0，没有插值。请重新指定插值范围。"}},
        {"more records than an int counts",
         area,
         kX + 10,
         kY + 10,
         100000,
         4,
         {L"网格划分数100000太大，网格点数超过2147483647个，没有插值。请减小划分数。"}},
        {"a corner that is not finite",
         area,
         INFINITY,
         kY + 10,
         2,
         4,
         {L"插值范围的角点坐标不是数，没有插值。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t mark = TranscriptMark();
        Result result;
        Interpolate(c.data, kX, kY, c.x1, c.y1, c.divisions, c.method, result);
        EXPECT_EQ(result.count, 0);
        const std::wstring shown = ShownSince(mark);
        for (const wchar_t* part : c.told)
            EXPECT_NE(shown.find(part), std::wstring::npos) << shown;
        EXPECT_EQ(shown.find(L"[msgbox"), shown.rfind(L"[msgbox")) << "told once: " << shown;
    }
    // Points missing with a count, and a negative count.
    std::size_t mark = TranscriptMark();
    Result missing, negative;
    GridInterpolateScatter(nullptr, 3, kX, kY, kX + 10, kY + 10, 2, &missing.points, &missing.count, 4);
    EXPECT_NE(ShownSince(mark).find(L"没有给出测点，没有插值。"), std::wstring::npos) << ShownSince(mark);
    mark = TranscriptMark();
    GridInterpolateScatter(area.data(), -1, kX, kY, kX + 10, kY + 10, 2, &negative.points, &negative.count,
                           4);
    EXPECT_NE(ShownSince(mark).find(L"测点数-1是负数，没有插值。"), std::wstring::npos) << ShownSince(mark);
}

// Survey data are answered with v4 on a 21 × 21 grid over a square on their
// extents, within the millimetre of the spline solved independently, and
// nothing is told.
TEST(GridFit, V4AnswersSurveysAsTheIndependentSplineDoes) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    for (const auto& survey : platform::test::Surveys()) {
        SCOPED_TRACE(survey.name);
        std::vector<GridPoint> data;
        double lo[2] = {survey.points[0][0], survey.points[0][1]}, hi[2] = {lo[0], lo[1]};
        for (const auto& p : survey.points) {
            data.push_back({p[0], p[1], p[2]});
            for (int c = 0; c < 2; ++c) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        }
        // A whole number of metres a step, so that no line is added beyond.
        const double side = 20 * std::ceil(std::max(hi[0] - lo[0], hi[1] - lo[1]) / 20);
        const std::size_t mark = TranscriptMark();
        Result result;
        Interpolate(data, lo[0], lo[1], lo[0] + side, lo[1] + side, 20, 4, result);
        ASSERT_EQ(result.count, 21 * 21);
        EXPECT_EQ(ShownSince(mark).find(L"没有插值"), std::wstring::npos) << ShownSince(mark);
        std::vector<std::array<double, 2>> at;
        for (const GridPoint& p : result.Records()) at.push_back({p.x, p.y});
        const auto ref = platform::test::BiharmonicReference(python, survey.points, at);
        ASSERT_TRUE(ref.computed) << ref.command;
        double worst = 0;
        for (int k = 0; k < result.count; ++k) worst = std::max(worst, std::fabs(result.points[k].z - ref.values[k]));
        EXPECT_LT(worst, numeric::kElevationResolution);
    }
}

// The library loads by its module name; its ordinals and its names reach
// the same two functions.
TEST(GridFit, OrdinalsAndNamesReachTheExports) {
    HMODULE module = LoadLibrary(L"gridfit.dll");
    ASSERT_NE(module, nullptr);
    const FARPROC interpolate = GetProcAddress(module, MAKEINTRESOURCEA(1));
    const FARPROC release = GetProcAddress(module, MAKEINTRESOURCEA(2));
    EXPECT_EQ(interpolate, GetProcAddress(module, "GridInterpolateScatter"));
    EXPECT_EQ(release, GetProcAddress(module, "FreeGridPoints"));
    EXPECT_EQ(interpolate, reinterpret_cast<FARPROC>(&GridInterpolateScatter));
    EXPECT_EQ(release, reinterpret_cast<FARPROC>(&FreeGridPoints));
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(3)), nullptr);
    // A call through the ordinals, its array freed through ordinal 2.
    ASSERT_NE(interpolate, nullptr);
    ASSERT_NE(release, nullptr);
    const auto call = reinterpret_cast<decltype(&GridInterpolateScatter)>(interpolate);
    const auto freePoints = reinterpret_cast<decltype(&FreeGridPoints)>(release);
    const std::vector<GridPoint> data = Covering(kX, kY, kX + 10, kY + 10);
    GridPoint* points = nullptr;
    int count = 0;
    call(data.data(), 5, kX, kY, kX + 10, kY + 10, 2, &points, &count, 4);
    EXPECT_EQ(count, 9);
    freePoints(points);
    FreeLibrary(module);
}

} // namespace
