// The two label style dialogs by the UI driver: the facing radios follow the
// text direction and keep their value while disabled; "确定" copies every
// value out; the route dialog takes an edited style only on "确定".
#include "routetest.h"

#include "rampmarks/labels/labelstyledlgs.h"
#include "rampmarks/labels/routelabels.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace step = suitetest::step;
using PointDlg = rampmarks::CDimPCCPointStyleDlg;
using SpiralDlg = rampmarks::CDimSpiralParamStyleDlg;

class LabelStyleDlgTest : public routetest::RouteTest {
protected:
    // Runs the dialog with the steps; whether the two facing radios were
    // enabled when it opened.
    template <class Dialog> bool FacingEnabledAtOpen(Dialog& dialog, const std::wstring& steps, INT_PTR expected) {
        suitetest::OnOpenDriver<Dialog> driver;
        bool enabled = false;
        driver.onOpen = [&](Dialog& open) {
            const bool start = open.GetDlgItem(Dialog::IDC_TO_START)->IsWindowEnabled() != FALSE;
            const bool end = open.GetDlgItem(Dialog::IDC_TO_END)->IsWindowEnabled() != FALSE;
            EXPECT_EQ(start, end);
            enabled = start;
        };
        ui::SetDriver(&driver);
        Script(steps);
        EXPECT_EQ(dialog.DoModal(), expected);
        ui::SetDriver(nullptr);
        return enabled;
    }
};

TEST_F(LabelStyleDlgTest, ParallelTextDisablesTheFacingRadiosWhichKeepTheirValue) {
    DimPCCPointStyle point;
    point.direction = 0;
    point.facing = 1;
    point.distance = 7.5;
    point.firstLine = 2;
    point.secondLine = 3;
    point.spiralContent = 1;
    PointDlg pointDlg;
    pointDlg.Load(point);
    EXPECT_FALSE(FacingEnabledAtOpen(pointDlg, L"ok", IDOK));
    EXPECT_EQ(pointDlg.Style().facing, 1) << "copied out unchanged";
    EXPECT_EQ(pointDlg.Style().distance, 7.5);
    EXPECT_EQ(pointDlg.Style().firstLine, 2);
    EXPECT_EQ(pointDlg.Style().secondLine, 3);
    EXPECT_EQ(pointDlg.Style().spiralContent, 1);

    SpiralParamStyle spiral;
    spiral.facing = 1;
    spiral.position = 3;
    SpiralDlg spiralDlg;
    spiralDlg.Load(spiral);
    EXPECT_FALSE(FacingEnabledAtOpen(spiralDlg, L"ok", IDOK));
    EXPECT_EQ(spiralDlg.Style().facing, 1);
    EXPECT_EQ(spiralDlg.Style().position, 3);
}

TEST_F(LabelStyleDlgTest, SquareTextEnablesTheFacingRadiosAtOnce) {
    // Choosing the facing right after the direction would be refused by the
    // driver if the radios were still disabled.
    PointDlg pointDlg;
    pointDlg.Load(DimPCCPointStyle{});
    EXPECT_FALSE(FacingEnabledAtOpen(
        pointDlg,
        step::Lines({step::Check(PointDlg::IDC_SQUARE), step::Check(PointDlg::IDC_TO_END),
                     step::Check(PointDlg::IDC_RIGHT), step::Set(PointDlg::IDC_DISTANCE, L"4.5"),
                     step::Check(PointDlg::IDC_DOT), step::Choose(PointDlg::IDC_SECOND_LINE, L"上一单元参数"),
                     L"ok"}),
        IDOK));
    const DimPCCPointStyle& edited = pointDlg.Style();
    EXPECT_EQ(edited.direction, 1);
    EXPECT_EQ(edited.facing, 1);
    EXPECT_EQ(edited.position, 3);
    EXPECT_EQ(edited.distance, 4.5);
    EXPECT_EQ(edited.dot, 1);
    EXPECT_EQ(edited.secondLine, 2);

    SpiralParamStyle square;
    square.direction = 1;
    SpiralDlg spiralDlg;
    spiralDlg.Load(square);
    EXPECT_TRUE(FacingEnabledAtOpen(
        spiralDlg, step::Lines({step::Check(SpiralDlg::IDC_TO_END), step::Check(SpiralDlg::IDC_LENGTH), L"ok"}),
        IDOK));
    EXPECT_EQ(spiralDlg.Style().facing, 1);
    EXPECT_EQ(spiralDlg.Style().spiralContent, 1);
}

TEST_F(LabelStyleDlgTest, TheRouteDialogTakesAnEditedStyleOnlyOnOk) {
    using RouteDlg = rampmarks::CDimRouteDlg;
    const struct {
        const wchar_t* answer; // of the style dialog
        int pointPosition, spiralPosition;
    } cases[] = {{L"cancel", 0, 0}, {L"ok", 2, 1}};
    for (const auto& c : cases) {
        // Both style buttons need their kinds ticked to be enabled.
        Script(step::Lines({step::Check(RouteDlg::IDC_DIM_POINTS), step::Check(RouteDlg::IDC_DIM_SPIRALS),
                            step::Click(RouteDlg::IDC_POINT_STYLE), step::Check(PointDlg::IDC_LEFT), c.answer,
                            step::Click(RouteDlg::IDC_SPIRAL_STYLE), step::Check(SpiralDlg::IDC_OUTSIDE), c.answer,
                            L"cancel"}));
        RouteDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_pointStyle.position, c.pointPosition) << c.answer;
        EXPECT_EQ(dialog.m_spiralStyle.position, c.spiralPosition) << c.answer;
    }
}

} // namespace
