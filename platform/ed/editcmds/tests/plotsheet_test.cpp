// PLOT's sheet: the answers of the detailed dialogue read as paper, scale
// and offset, the window taken from the current UCS, and the page that puts
// the plot area on the paper.
#include "editfixture.h"

#include "db/dbents.h"
#include "ed/acedpickers.h"
#include "edimpl.h"
#include "editkit.h"
#include "plotsheet.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

using ed::detail::PlotSheet;

class PlotSheetTest : public EditTest {};

TEST_F(PlotSheetTest, ReadsThePaperTheScaleAndTheOffset) {
    const struct {
        const wchar_t* name;
        double shortSide, longSide; // 0: refused
    } papers[] = {
        {L"", 210, 297},
        {L"A3", 297, 420},
        {L"ISO A1 (594.00 x 841.00 MM)", 594, 841},
        {L"(420.00 x 297.00 MM)", 297, 420},
        {L"ANSI A (8.50 x 11.00 Inches)", 215.9, 279.4},
        {L"iso a0", 841, 1189},
        {L"A30", 0, 0},
        {L"Letter", 0, 0},
        {L"(0 x 297 MM)", 0, 0},
    };
    for (const auto& p : papers) {
        const auto size = ed::detail::PlotPaperSize(p.name);
        ASSERT_EQ(size.has_value(), p.shortSide > 0) << std::wstring(p.name).size();
        if (!size) continue;
        EXPECT_NEAR(size->first, p.shortSide, 1e-9);
        EXPECT_NEAR(size->second, p.longSide, 1e-9);
    }
    const struct {
        const wchar_t* answer;
        std::optional<double> paperPerUnit; // 0: fit
    } scales[] = {
        {L"", 0.0},
        {L"Fit", 0.0},
        {L"1:1000", 0.001},
        {L"1=2000", 0.0005},
        {L"100.000", 0.01},
        {L"2:1", 2.0},
        {L"0", std::nullopt},
        {L"1:0", std::nullopt},
        {L"-5", std::nullopt},
        {L"a:b", std::nullopt},
        {L"1:1000x", std::nullopt},
    };
    for (const auto& s : scales) {
        const auto got = ed::detail::PlotScale(s.answer);
        ASSERT_EQ(got.has_value(), s.paperPerUnit.has_value()) << std::wstring(s.answer).size();
        if (got) EXPECT_NEAR(*got, *s.paperPerUnit, 1e-12);
    }
    const struct {
        const wchar_t* answer;
        bool reads, centred;
        double x, y;
    } offsets[] = {
        {L"", true, false, 0, 0},     {L"20,15", true, false, 20, 15}, {L"-5.5,0", true, false, -5.5, 0},
        {L"C", true, true, 0, 0},     {L"Center", true, true, 0, 0},   {L"20", false, false, 0, 0},
        {L"x,1", false, false, 0, 0},
    };
    for (const auto& o : offsets) {
        bool centred = false;
        double x = 0, y = 0;
        EXPECT_EQ(ed::detail::PlotOffset(o.answer, centred, x, y), o.reads) << std::wstring(o.answer).size();
        if (!o.reads) continue;
        EXPECT_EQ(centred, o.centred);
        EXPECT_NEAR(x, o.x, 1e-12);
        EXPECT_NEAR(y, o.y, 1e-12);
    }
}

// The window's corners are points of the current UCS: in a UCS turned a
// quarter about its origin at a survey point the window is the world's
// rectangle they span.
TEST_F(PlotSheetTest, TheWindowComesFromTheCurrentUcs) {
    const double x0 = 500000, y0 = 3000000;
    const AcGeMatrix3d turned = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
        AcGePoint3d(x0, y0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentUCS(turned), Acad::eOk);
    PlotSheet sheet;
    const double c1[3] = {0, -420000, 0}, c2[3] = {297000, 0, 0};
    ed::detail::SetPlotWindow(sheet, c1, c2);
    EXPECT_TRUE(sheet.window);
    EXPECT_TRUE(sheet.corner1.isEqualTo(AcGePoint2d(x0 + 420000, y0), AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(sheet.corner2.isEqualTo(AcGePoint2d(x0, y0 + 297000), AcGeTol(1e-6, 1e-6)));
}

// The page puts the window's lower left corner at the offset, at the scale,
// clipped to the window; centred, fitted and upside down as asked; and says
// why a sheet cannot be plotted.
TEST_F(PlotSheetTest, PlacesTheAreaOnThePage) {
    const double x0 = 500000, y0 = 3000000;
    PlotSheet base;
    base.paper = L"A3";
    base.window = true;
    base.corner1 = AcGePoint2d(x0 + 420000, y0 + 297000);
    base.corner2 = AcGePoint2d(x0, y0);
    base.scale = L"1:1000";
    const struct {
        const char* what;
        bool portrait, upsideDown;
        const wchar_t* scale;
        const wchar_t* offset;
        double width, height;        // the page, mm
        double cornerX, cornerY;     // where the window's lower left corner goes, mm
        double eastX, eastY;         // where a point 100 m east of it goes, mm
        double clipLeft, clipBottom; // the clip's lower left corner, mm
    } rows[] = {
        {"at the corner", false, false, L"1:1000", L"", 420, 297, 0, 0, 100, 0, 0, 0},
        {"offset", false, false, L"1:1000", L"20,15", 420, 297, 20, 15, 120, 15, 20, 15},
        {"centred at half", false, false, L"1:2000", L"C", 420, 297, 105, 74.25, 155, 74.25, 105, 74.25},
        {"portrait, fitted", true, false, L"F", L"", 297, 420, 0, 0, 297.0 / 4.2, 0, 0, 0},
        {"upside down", false, true, L"1:1000", L"", 420, 297, 420, 297, 320, 297, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PlotSheet sheet = base;
        sheet.portrait = row.portrait;
        sheet.upsideDown = row.upsideDown;
        sheet.scale = row.scale;
        sheet.offset = row.offset;
        AcGiSvgOptions::Page page;
        ASSERT_TRUE(ed::detail::PlaceSheet(sheet, ed::detail::CurDb(), AcDbObjectId(), page));
        EXPECT_TRUE(page.active);
        EXPECT_NEAR(page.width, row.width, 1e-9);
        EXPECT_NEAR(page.height, row.height, 1e-9);
        const AcGePoint3d corner = page.toPage * AcGePoint3d(x0, y0, 0);
        const AcGePoint3d east = page.toPage * AcGePoint3d(x0 + 100000, y0, 0);
        EXPECT_NEAR(corner.x, row.cornerX, 1e-6);
        EXPECT_NEAR(corner.y, row.cornerY, 1e-6);
        EXPECT_NEAR(east.x, row.eastX, 1e-6);
        EXPECT_NEAR(east.y, row.eastY, 1e-6);
        EXPECT_NEAR(page.clipLeft, row.clipLeft, 1e-6);
        EXPECT_NEAR(page.clipBottom, row.clipBottom, 1e-6);
    }

    const struct {
        const char* what;
        std::function<void(PlotSheet&)> change;
        const wchar_t* message;
    } refusals[] = {
        {"an unknown paper", [](PlotSheet& s) { s.paper = L"Letter"; },
         L"The paper size \"Letter\" is not available."},
        {"a window without size", [&](PlotSheet& s) { s.corner1 = AcGePoint2d(x0 + 420000, y0); },
         L"The plot area has no size."},
        {"no scale", [](PlotSheet& s) { s.scale = L"1:x"; }, L"The plot scale \"1:x\" is not a scale."},
        {"no offset", [](PlotSheet& s) { s.offset = L"5"; }, L"The plot offset \"5\" is not an offset."},
        {"an empty drawing", [](PlotSheet& s) { s.window = false; }, L"There is nothing to plot."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        PlotSheet sheet = base;
        r.change(sheet);
        AcGiSvgOptions::Page page;
        acedClearCommandLineText();
        EXPECT_FALSE(ed::detail::PlaceSheet(sheet, ed::detail::CurDb(), AcDbObjectId(), page));
        EXPECT_FALSE(page.active);
        EXPECT_TRUE(output(r.message));
    }
    // What model space draws, without a window.
    add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x0 + 42000, y0 + 29700, 0)));
    PlotSheet extents = base;
    extents.window = false;
    extents.scale = L"F";
    AcGiSvgOptions::Page page;
    ASSERT_TRUE(ed::detail::PlaceSheet(extents, ed::detail::CurDb(), AcDbObjectId(), page));
    const AcGePoint3d far = page.toPage * AcGePoint3d(x0 + 42000, y0 + 29700, 0);
    EXPECT_NEAR(far.x, 420, 1e-6);
    EXPECT_NEAR(far.y, 297, 1e-6);
}

} // namespace
