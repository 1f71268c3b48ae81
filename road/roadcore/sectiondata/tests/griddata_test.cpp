// The older elevation-model library's regular grid: survey data answered
// with v4 as the spline solved independently gives them, every refusal
// given with its reason in the user's words, and a long v4 grid's progress
// and stop.
#include "roadcore/sectiondata/griddata.h"

#include "frame_test.h"

#include "roadstore/progressbar.h"

#include "base/winconst.h"
#include "numeric/griddata.h"
#include "testing/splineoracle.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kGridE = 500000.0, kGridN = 3000000.0;

AcGePoint3dArray GridDataInput(const std::vector<std::array<double, 3>>& points) {
    AcGePoint3dArray out;
    for (const auto& p : points) out.append(AcGePoint3d(p[0], p[1], p[2]));
    return out;
}

} // namespace

// On a square over the survey's extents, 20 cells a side: 21 × 21 nodes,
// each within the millimetre of the independent spline, and no reason.
TEST(KVDemGridData, V4AnswersSurveysAsTheIndependentSplineDoes) {
    const std::string python = platform::test::PythonWithModule("scipy");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
    for (const auto& survey : platform::test::Surveys()) {
        SCOPED_TRACE(survey.name);
        double lo[2] = {survey.points[0][0], survey.points[0][1]}, hi[2] = {lo[0], lo[1]};
        for (const auto& p : survey.points)
            for (int c = 0; c < 2; ++c) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        const double side = std::max(hi[0] - lo[0], hi[1] - lo[1]);
        AcGePoint3dArray grid;
        CString why;
        ASSERT_TRUE(KVDem::GridData(GridDataInput(survey.points), AcGePoint3d(lo[0], lo[1], 0),
                                    AcGePoint3d(lo[0] + side, lo[1] + side, 0), 20, grid, KVDem::kV4Interp, &why))
            << why.str();
        ASSERT_EQ(grid.length(), 21 * 21);
        EXPECT_TRUE(why.IsEmpty());
        std::vector<std::array<double, 2>> at;
        for (const AcGePoint3d& p : grid) at.push_back({p.x, p.y});
        const auto ref = platform::test::BiharmonicReference(python, survey.points, at);
        ASSERT_TRUE(ref.computed) << ref.command;
        double worst = 0;
        for (int k = 0; k < grid.length(); ++k) worst = std::max(worst, std::fabs(grid[k].z - ref.values[k]));
        EXPECT_LT(worst, numeric::kElevationResolution);
    }
}

// What cannot be gridded says why, which points and what to mend, and
// appends nothing.
TEST(KVDemGridData, ARefusalGivesItsReason) {
    const auto at = [](double dx, double dy, double z) { return std::array<double, 3>{kGridE + dx, kGridN + dy, z}; };
    const struct {
        const char* what;
        std::vector<std::array<double, 3>> points;
        double width, height;
        int cells;
        KVDem::Interp2Method method;
        const wchar_t* told;
    } rows[] = {
        {"two points", {at(0, 0, 1), at(10, 0, 2)}, 10, 10, 5, KVDem::kCubicInterp,
         L"只有2个点，网格插值至少需要3个点，没有插值。请补测点。"},
        {"no cells", {at(0, 0, 1), at(10, 0, 2), at(0, 10, 3)}, 10, 10, 0, KVDem::kCubicInterp,
         L"网格划分数0不是正数，没有插值。"},
        {"a box without area", {at(0, 0, 1), at(10, 0, 2), at(0, 10, 3)}, 10, 0, 5, KVDem::kCubicInterp,
         L"插值范围宽10.000、高0.000，宽或高为0，没有插值。"},
        {"collinear points, linear", {at(0, 0, 1), at(10, 10, 2), at(20, 20, 3)}, 20, 20, 5, KVDem::kLinearInterp,
         L"3个不同的点都在第1个点（500000.000, 3000000.000）和第3个点（500020.000, 3000020.000）之间的一条直线上，"
         L"按线性插值需要不在一条直线上的点，没有插值。请补测直线外的点。"},
        {"a point measured twice 1.5 mm apart among points 100 km away, v4",
         {at(0, 0, 40), at(1e5, 0, 50), at(0, 1e5, 45), at(1e5, 1e5, 55), at(0.0015, 0, 64)}, 1e5, 1e5, 5,
         KVDem::kV4Interp,
         L"第1个点（500000.000, 3000000.000）和第5个点（500000.002, 3000000.000）相距只有1.5 mm，"
         L"而测区宽100.000 km：按v4插值的高程在测点处会差到"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcGePoint3dArray grid;
        grid.append(AcGePoint3d(1, 2, 3)); // what the caller had stays
        CString why;
        EXPECT_FALSE(KVDem::GridData(GridDataInput(row.points), AcGePoint3d(kGridE, kGridN, 0),
                                     AcGePoint3d(kGridE + row.width, kGridN + row.height, 0), row.cells, grid,
                                     row.method, &why));
        EXPECT_NE(why.str().find(row.told), std::wstring::npos) << why.str();
        EXPECT_EQ(grid.length(), 1);
        // Without a place for the reason, the same answer.
        AcGePoint3dArray none;
        EXPECT_FALSE(KVDem::GridData(GridDataInput(row.points), AcGePoint3d(kGridE, kGridN, 0),
                                     AcGePoint3d(kGridE + row.width, kGridN + row.height, 0), row.cells, none,
                                     row.method));
        EXPECT_TRUE(none.isEmpty());
    }
}

namespace {

// The shared progress dialog's line of information.
std::wstring ProgressInformation() {
    wchar_t text[256] = {};
    ::GetWindowText(::GetDlgItem(CProgressBar::Window(), IDC_PROGRESS_INFO), text, 256);
    return text;
}

class KVDemGridDataProgress : public frametest::BlankDrawingTest {
protected:
    void TearDown() override {
        CProgressBar::Release();
        frametest::BlankDrawingTest::TearDown();
    }
};

} // namespace

// A v4 grid long enough to show its progress (1,500 points: about a second
// of solving) shows it in the shared progress dialog, as gridfit's window
// tells it, and stops on Esc in the host or on the dialog's "退出",
// appending nothing; a short one opens no dialog.
TEST_F(KVDemGridDataProgress, ALongV4GridShowsItsProgressAndStopsOnEsc) {
    std::vector<std::array<double, 3>> many;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 30; ++j)
            many.push_back({kGridE + 2 * i + 0.3 * (j % 3), kGridN + 3 * j + 0.2 * (i % 4), 100 + 0.01 * i});
    const std::vector<std::array<double, 3>> few{
        {kGridE, kGridN, 1}, {kGridE + 10, kGridN, 2}, {kGridE, kGridN + 10, 3}, {kGridE + 10, kGridN + 10, 4}};
    const struct {
        const char* what;
        const std::vector<std::array<double, 3>>& points;
        bool dialogBefore; // the caller's progress dialog is up, its "退出" pressed
        const wchar_t* script;
        bool gridded;
    } rows[] = {
        {"a long v4, Esc in the host", many, false, L"<break>", false},
        {"a long v4 in the caller's progress dialog, its 退出 pressed", many, true, L"", false},
        {"a short v4", few, false, L"", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.dialogBefore) {
            CProgressBar::Init(nullptr, false);
            ::PostMessage(CProgressBar::Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
        if (*row.script) Script(row.script);
        AcGePoint3dArray grid;
        grid.append(AcGePoint3d(1, 2, 3));
        CString why;
        EXPECT_EQ(KVDem::GridData(GridDataInput(row.points), AcGePoint3d(kGridE, kGridN, 0),
                                  AcGePoint3d(kGridE + 100, kGridN + 90, 0), 10, grid, KVDem::kV4Interp, &why),
                  row.gridded)
            << why.str();
        if (row.gridded) {
            EXPECT_GT(grid.length(), 1);
            EXPECT_TRUE(why.IsEmpty());
            EXPECT_EQ(CProgressBar::Window(), nullptr);
            continue;
        }
        EXPECT_EQ(grid.length(), 1);
        EXPECT_EQ(why, CString(L"已停止插值，没有插值。"));
        if (!row.dialogBefore) {
            EXPECT_EQ(CProgressBar::Window(), nullptr); // closed again
            continue;
        }
        // The caller's dialog stays, telling what v4 did, with its button.
        ASSERT_NE(CProgressBar::Window(), nullptr);
        EXPECT_EQ(ProgressInformation().rfind(L"正在按v4（双调和样条）插值1500个点，需要内存", 0), 0u)
            << ProgressInformation();
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(CProgressBar::Window(), IDCANCEL)));
        CProgressBar::Release();
    }
}
