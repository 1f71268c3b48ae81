// The point edits of one contour: vertices removed by picks three pixels
// wide, the markers at the vertices, and a fit point added to a spline.
#include "junctionwork/contouredit/contouredit.h"
#include "junctionwork/contouredit/curveedit.h"

#include "contouredittest.h"

#include "roadcore/frame/cadview.h"

#include "drafting/cadvar.h"

#include "gi/gidraw.h"

#include <string>
#include <vector>

namespace {

using contourtest::At;
using contourtest::Pick;
using contourtest::PickEntity;
using Points = std::vector<std::pair<double, double>>;

class CurveEditTest : public contourtest::ContourEditTest {
protected:
    // A view of the junction whose height (VIEWSIZE) is the given one.
    static void ViewOfHeight(double height) {
        // The window is half as wide as it is high, so on any screen at least that wide in
        // proportion the height decides the zoom. The checks below confirm that VIEWSIZE came out
        // as asked.
        CadView::CCadView::SetCurrentView(At(0, 0), At(height / 2, height), 1);
        double size = 0;
        ASSERT_EQ(KV::GetCADVar(L"VIEWSIZE", size), RTNORM);
        ASSERT_NEAR(size, height, 1e-9);
    }
};

TEST_F(CurveEditTest, APickRemovesTheFirstVertexWithinThreePixels) {
    // At a view height of 256 the reach is 256 * 3 / 768 = 1, and at 128 it is 0.5. A pick 0.8
    // away therefore hits in the first view and misses in the second, as does the spline pick at
    // hypot(0.5, 0.5) = 0.71.
    const struct {
        const char* what;
        double viewHeight; // 256: three pixels are 1 unit of the 768 the screen is high
        bool spline;
        Points points;
        std::vector<std::pair<double, double>> picks;
        Points left;
    } rows[] = {
        {"3 vertices leave 2, then nothing", 256, false, {{10, 10}, {20, 10}, {30, 10}}, {{20.5, 10.5}, {10, 10}, {30, 10}},
         {{10, 10}, {30, 10}}},
        {"two in one pick square: the earlier, not the nearer", 256, false, {{10, 10}, {20, 10}, {20.6, 10}, {30, 10}},
         {{20.5, 10.2}}, {{10, 10}, {20.6, 10}, {30, 10}}},
        {"a vertex 0.8 off at VIEWSIZE 256", 256, false, {{10, 10}, {20, 10}, {30, 10}}, {{20.8, 10}},
         {{10, 10}, {30, 10}}},
        {"the same at VIEWSIZE 128: the square halves", 128, false, {{10, 10}, {20, 10}, {30, 10}}, {{20.8, 10}},
         {{10, 10}, {20, 10}, {30, 10}}},
        {"a pick beside every vertex", 256, false, {{10, 10}, {20, 10}, {30, 10}}, {{25, 10}}, {{10, 10}, {20, 10}, {30, 10}}},
        {"a spline's fit point 0.71 off in plan", 256, true, {{10, 10}, {20, 10}, {30, 10}, {40, 10}}, {{20.5, 10.5}},
         {{10, 10}, {30, 10}, {40, 10}}},
        {"the same at VIEWSIZE 128", 128, true, {{10, 10}, {20, 10}, {30, 10}, {40, 10}}, {{20.5, 10.5}},
         {{10, 10}, {20, 10}, {30, 10}, {40, 10}}},
        {"a spline of 3 fit points leaves 2, then nothing", 256, true, {{10, 10}, {20, 10}, {30, 10}}, {{20, 10}, {10, 10}},
         {{10, 10}, {30, 10}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ViewOfHeight(row.viewHeight);
        AcDbObjectId curve;
        if (row.spline) {
            AcGePoint3dArray fit;
            for (const auto& [x, y] : row.points)
                fit.append(At(x, y, 10));
            curve = Add(new AcDbSpline(fit), junctionwork::kContourLayer);
        } else {
            // Contour() takes an initializer list, which cannot be made from the vector in the
            // row, so the polyline is built here.
            auto* pline = new AcDbPolyline();
            unsigned i = 0;
            for (const auto& [x, y] : row.points)
                pline->addVertexAt(i++, AcGePoint2d(contourtest::kX0 + x, contourtest::kY0 + y));
            pline->setElevation(10);
            curve = Add(pline, junctionwork::kContourLayer);
        }
        // The cursor passing over a vertex removes nothing: only picks do.
        std::wstring steps = PickEntity(curve) + L"\ndrag " + Pick(row.points[1].first, row.points[1].second);
        for (const auto& [x, y] : row.picks)
            steps += L"\n" + Pick(x, y);
        // The blank answer after the last pick is the Enter that ends the drag loop.
        Script(steps + L"\n\n");
        // The result is T even in rows where no vertex goes, so only the comparison of the points
        // shows whether a pick had an effect.
        EXPECT_EQ(Eval(L"(dljck_contourdeletepoint)"), L"T");
        EXPECT_EQ(row.spline ? FitPoints(curve) : Vertices(curve), row.left);
    }
}

TEST_F(CurveEditTest, NothingPickedGivesNil) {
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_contourdeletepoint)"), L"nil");
}

TEST_F(CurveEditTest, MarkersAreSquaresOfThreePixelsAtTheVertices) {
    const AcDbObjectId pline = Contour({{10, 10}, {20, 10}, {30, 15}}, 12);
    // The marker entity lives on the stack and is never added to the drawing; it reaches the
    // polyline through its id alone.
    junctionwork::CCurveEdit edit(pline);
    const struct {
        const char* what;
        AcGiRegenType regen;
        size_t squares;
    } rows[] = {
        {"standard display", kAcGiStandardDisplay, 3},
        {"shading", kAcGiHideOrShadeCommand, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcGiRecordingDraw draw(Db());
        draw.setRegenType(row.regen);
        draw.setPixelsPerUnit(10); // three pixels: 0.3
        draw.drawEntity(&edit);
        // This has to stop the test on a mismatch, since the loop below indexes the recorded
        // primitives by the expected count.
        ASSERT_EQ(draw.primitives().size(), row.squares);
        const Points centres = {{10, 10}, {20, 10}, {30, 15}};
        for (size_t i = 0; i < row.squares; ++i) {
            const AcGiPrimitive& square = draw.primitives()[i];
            EXPECT_EQ(square.kind, AcGiPrimitive::kPolyline);
            EXPECT_EQ(square.traits.color.colorIndex(), junctionwork::kCurveMarkerColour);
            ASSERT_EQ(square.points.size(), 5u);
            EXPECT_TRUE(square.points.front().isEqualTo(square.points.back())) << "closed";
            const AcGePoint3d c = At(centres[i].first, centres[i].second, 12);
            // Corners 0 and 2 lie opposite each other, lower left and upper right, so checking
            // both fixes the centre and the size of the square.
            EXPECT_NEAR(square.points[0].x, c.x - 0.3, 1e-9);
            EXPECT_NEAR(square.points[0].y, c.y - 0.3, 1e-9);
            EXPECT_NEAR(square.points[2].x, c.x + 0.3, 1e-9);
            EXPECT_NEAR(square.points[2].y, c.y + 0.3, 1e-9);
        }
    }
}

TEST_F(CurveEditTest, AddingAPointGivesTheSplineAFitPointWhereItFalls) {
    const AcDbObjectId spline = SplineContour({{10, 10}, {30, 10}, {50, 10}});
    const AcDbObjectId pline = Contour({{10, 30}, {30, 30}, {50, 30}});
    // The rows share one spline and their order matters: the first two must leave it as it was,
    // and only the last adds a point. The polyline row also supplies a point, because the command
    // asks for one before it rejects the entity.
    const struct {
        const char* what;
        AcDbObjectId picked;
        std::wstring point;
        std::wstring result;
        Points splineFit;
    } rows[] = {
        {"Esc at the point", spline, L"<esc>", L"nil", {{10, 10}, {30, 10}, {50, 10}}},
        {"a polyline is no spline", pline, Pick(20, 32), L"nil", {{10, 10}, {30, 10}, {50, 10}}},
        {"between the first two", spline, Pick(20, 12), L"T", {{10, 10}, {20, 12}, {30, 10}, {50, 10}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Script(PickEntity(row.picked) + L"\n" + row.point);
        EXPECT_EQ(Eval(L"(dljck_contouraddpoint)"), row.result);
        EXPECT_EQ(FitPoints(spline), row.splineFit);
        EXPECT_EQ(Vertices(pline).size(), 3u);
    }
    AcDbSpline* s = nullptr;
    // The new point went in between the first two fit points, so it is read back at index 1.
    ASSERT_EQ(acdbOpenObject(s, spline, AcDb::kForRead), Acad::eOk);
    AcGePoint3d added;
    s->getFitPointAt(1, added);
    s->close();
    // The pick gives only a plan position, (20, 12). The elevation 10 comes from the nearest point
    // on the spline, which lies flat at 10.
    EXPECT_DOUBLE_EQ(added.z, 10) << "the picked point takes the contour's elevation";
    // Enter at the entity prompt selects nothing, so the command returns before it asks for a
    // point.
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_contouraddpoint)"), L"nil") << "nothing selected";
}

} // namespace
