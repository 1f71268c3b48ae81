// Plate dimensions along a board line between its crossings with the other
// board lines, and the junction's design points exported as points with an
// exaggerated elevation, on small junctions at survey coordinates.
#include "junctionwork/pointexport/pointexport.h"

#include "junctionwork/contours/contours.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvesplit.h"

#include "boundarytest.h"
#include "crossjunction.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbdim.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::At2;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

struct Dim {
    std::wstring text;
    double x1, y1, x2, y2; // the extension line points from the origin
};

class PlateDimTest : public boundarytest::BoundaryTest {
protected:
    // The layer is created once the base class has set up the drawing, so that the lines drawn by
    // the tests can go on it and be found by the command.
    void SetUp() override {
        BoundaryTest::SetUp();
        KV::CreateLayer(L"PP-DL-JCKBK", L"Continuous", 7, false);
    }
    // Reads back the dimensions from the plate dimension layer alone, checking the colour of each
    // on the way, with coordinates relative to the survey origin.
    std::vector<Dim> Dims() {
        std::vector<Dim> out;
        suitetest::ForEachEntity<AcDbAlignedDimension>(
            Db(),
            [&](const AcDbAlignedDimension& d) {
                EXPECT_EQ(d.colorIndex(), junctionwork::kPlateDimColour);
                out.push_back({std::wstring(d.dimensionText().kwszPtr()), d.xLine1Point().x - kX0, d.xLine1Point().y - kY0,
                               d.xLine2Point().x - kX0, d.xLine2Point().y - kY0});
            },
            suitetest::EntityFilter().Layer(junctionwork::kPlateDimLayer));
        // The sum x + y grows along a horizontal base line as well as a vertical one, so one sort
        // puts both tests' dimensions in order along the line, whatever their order in the
        // drawing.
        std::sort(out.begin(), out.end(), [](const Dim& a, const Dim& b) { return a.x1 + a.y1 < b.x1 + b.y1; });
        return out;
    }
    // Each table row starts from an empty drawing; otherwise lines and dimensions of the row
    // before would add crossings and counts.
    void ClearDrawing() {
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
};

TEST_F(PlateDimTest, DimensionsBetweenConsecutiveCrossings) {
    // Each row has one more end than texts, as n points make n - 1 dimensions. Crossings at 10,
    // 22.5 and 30 cut the 40 into 10 + 12.5 + 7.5 + 10. Crossings on an end, or within the merge
    // distance of each other, must not produce a dimension of zero length.
    const struct {
        const char* what;
        std::vector<double> crossings; // x of board lines across y = 0 from -5 to 5
        std::vector<std::wstring> texts;
        std::vector<double> ends; // x of the dimensions' points, in order
    } rows[] = {
        {"no crossing", {}, {L"40"}, {0, 40}},
        {"three crossings", {10, 22.5, 30}, {L"10", L"12.5", L"7.5", L"10"}, {0, 10, 22.5, 30, 40}},
        {"a crossing at the line's end", {40}, {L"40"}, {0, 40}},
        {"a crossing at its start and two together", {0, 20, 20.0005}, {L"20", L"20"}, {0, 20, 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ClearDrawing();
        Line(0, 0, 40, 0, L"PP-DL-JCKBK");
        for (double x : row.crossings)
            Line(x, -5, x, 5, L"PP-DL-JCKBK");
        // The position below the line: the base line through the start.
        Script(Pick(5, 0) + L"\n" + Pick(15, -8));
        Eval(L"(dljck_dimplate)");
        const std::vector<Dim> dims = Dims();
        ASSERT_EQ(dims.size(), row.texts.size());
        for (std::size_t i = 0; i < dims.size(); ++i) {
            EXPECT_EQ(dims[i].text, row.texts[i]) << i;
            EXPECT_NEAR(dims[i].x1, row.ends[i], 1e-6) << i;
            // Neighbouring dimensions share a point, so the chain has neither gaps nor overlaps.
            EXPECT_NEAR(dims[i].x2, row.ends[i + 1], 1e-6) << i;
            EXPECT_NEAR(dims[i].y1, 0, 1e-6) << i;
        }
    }
}

TEST_F(PlateDimTest, CurvedLineGetsLengthsAlongItOverProjectedPoints) {
    // A quarter circle of radius 20 about (0, 0) from (20, 0) to (0, 20),
    // crossed by the diagonal at 45 degrees: 15.708 along it either side.
    // The base line runs along the start's direction (vertical) through the
    // start, or through the end when the position lies nearer that one.
    const struct {
        const char* what;
        double px, py; // the dimension position
        double baseX;  // x of the base line the points are projected onto
    } rows[] = {
        {"nearer the start", 30, 10, 20},
        {"nearer the end", -5, 10, 0},
    };
    // Height of the crossing at 45 degrees, about 14.142, which is where it lands on a vertical
    // base line.
    const double side = 20 * std::sqrt(0.5);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ClearDrawing();
        Arc(0, 0, 20, 0, 90, L"PP-DL-JCKBK");
        Line(0, 0, 30, 30, L"PP-DL-JCKBK");
        Script(Pick(20, 5) + L"\n" + Pick(row.px, row.py));
        Eval(L"(dljck_dimplate)");
        const std::vector<Dim> dims = Dims();
        ASSERT_EQ(dims.size(), 2u);
        for (const Dim& d : dims) {
            // 20 × π / 4, the length along the arc. The projected points are 14.142 and 5.858
            // apart, so a text measured between them would be wrong for both dimensions.
            EXPECT_EQ(d.text, L"15.708");
            EXPECT_NEAR(d.x1, row.baseX, 1e-6);
            EXPECT_NEAR(d.x2, row.baseX, 1e-6);
        }
        // From the start projected (y 0) to the crossing projected (y 14.142),
        // then on to the end projected (y 20).
        EXPECT_NEAR(dims[0].y1, 0, 1e-6);
        EXPECT_NEAR(dims[0].y2, side, 1e-6);
        EXPECT_NEAR(dims[1].y1, side, 1e-6);
        EXPECT_NEAR(dims[1].y2, 20, 1e-6);
    }
}

// The second answer is empty, so no point is given. The crossing line makes sure there would be
// two dimensions to draw if the command went on.
TEST_F(PlateDimTest, NoPositionDrawsNothing) {
    Line(0, 0, 40, 0, L"PP-DL-JCKBK");
    Line(10, -5, 10, 5, L"PP-DL-JCKBK");
    Script(Pick(5, 0) + L"\n\n");
    Eval(L"(dljck_dimplate)");
    EXPECT_TRUE(Dims().empty());
}

class PointExportTest : public crossjunction::CrossJunctionTest {
protected:
    std::vector<AcGePoint3d> Points() {
        std::vector<AcGePoint3d> out;
        suitetest::ForEachEntity<AcDbPoint>(Db(), [&](const AcDbPoint& p) { out.push_back(p.position()); });
        return out;
    }
    // Removes only the point entities, since the junction itself is needed again for the next
    // call.
    void ErasePoints() {
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbPoint>(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
};

TEST_F(PointExportTest, DesignPointsWithTheVerticalFactor) {
    AcGePoint3dArray design;
    {
        // The expected points come straight from the design check, dense as in the command, so the
        // test covers the export and not the design's own numbers.
        junctionwork::CCrosswayCheck check(&m_attribute, m_boundary, m_ridges);
        ASSERT_TRUE(check.GenerateDesignPoints(design, true)) << static_cast<const wchar_t*>(check.ErrorText());
    }
    ASSERT_GT(design.length(), 0);
    // The real argument in the last row is not taken as a factor, so it must give the same result
    // as no argument at all.
    const struct {
        const wchar_t* call;
        double factor;
    } rows[] = {{L"(dljck_getpoints)", 10}, {L"(dljck_getpoints 5)", 5}, {L"(dljck_getpoints 5.0)", 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::wstring(row.call).c_str());
        ErasePoints();
        EXPECT_EQ(Eval(row.call), L"T");
        const std::vector<AcGePoint3d> points = Points();
        ASSERT_EQ(points.size(), static_cast<std::size_t>(design.length()));
        // The order of the entities in the drawing is left open: each expected point is looked for
        // among all of them. Together with the equal counts this also rules out extra points. Only
        // the elevation is multiplied.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const AcGePoint3d expected(design[i].x, design[i].y, design[i].z * row.factor);
            bool found = false;
            for (const AcGePoint3d& p : points)
                found = found || p.distanceTo(expected) < 1e-9;
            EXPECT_TRUE(found) << i;
        }
    }
}

TEST_F(PointExportTest, GridPointsInsideTheBoundaryWithTheVerticalFactor) {
    // The grid over the boundary's whole rectangle, as the command fits it.
    AcGePoint3dArray grid;
    {
        AcGePoint3dArray design;
        // The design is not dense here, unlike in the point export, because the command fits its
        // grid to the coarser points; a dense one could give a different surface.
        junctionwork::CCrosswayCheck check(&m_attribute, m_boundary, m_ridges);
        ASSERT_TRUE(check.GenerateDesignPoints(design, false));
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        int method = 0, cells = 0;
        junctionwork::GridFitOptions(m_attribute, method, cells);
        // Fixes the options this junction's attributes lead to, so a change in them shows up here
        // and not as a puzzling mismatch of points.
        EXPECT_EQ(method, 1);
        EXPECT_EQ(cells, 50);
        ASSERT_TRUE(junctionwork::FitSurfaceGrid(set, design, grid, method, cells));
    }
    AcDbCurve* boundary = nullptr;
    ASSERT_EQ(acdbOpenObject(boundary, m_boundary, AcDb::kForRead), Acad::eOk);
    std::vector<AcGePoint3d> inside;
    // Repeats the command's own filter: the position is tested at elevation 0, and the point is
    // kept with its fitted elevation.
    for (int i = 0; i < grid.length(); ++i)
        if (CurvePub::IsInsideCurve(boundary, AcGePoint3d(grid[i].x, grid[i].y, 0)) == 1) inside.push_back(grid[i]);
    boundary->close();
    // The corners of the rectangle lie outside the cross.
    ASSERT_GT(inside.size(), 0u);
    // Strictly fewer points than the grid has, which proves that the filter cuts something;
    // without this the test could pass on a command that exports the whole grid.
    ASSERT_LT(inside.size(), static_cast<std::size_t>(grid.length()));

    const struct {
        const wchar_t* call;
        double factor;
    } rows[] = {{L"(dljck_getgridpoints)", 10}, {L"(dljck_getgridpoints 5)", 5}, {L"(dljck_getgridpoints 5.0)", 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::wstring(row.call).c_str());
        ErasePoints();
        EXPECT_EQ(Eval(row.call), L"T");
        const std::vector<AcGePoint3d> points = Points();
        ASSERT_EQ(points.size(), inside.size());
        // Each expected point must be found at its scaled elevation, in whatever order the command
        // drew them.
        for (const AcGePoint3d& p : inside) {
            const AcGePoint3d expected(p.x, p.y, p.z * row.factor);
            EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                    [&](const AcGePoint3d& q) { return q.distanceTo(expected) < 1e-9; }))
                << p.x - kX0 << "," << p.y - kY0;
        }
    }
}

TEST_F(PointExportTest, NoDesignDrawsNothing) {
    // Without attributes the design fails: nil and no point.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
    e->setXData(nullptr);
    // A list holding just the application name, with no values after it, leaves the boundary
    // without attributes. The entity stays in place and can still be chosen, so the command gets
    // as far as reading them.
    resbuf* empty = acutBuildList(1001, junctionwork::kAttributeApp, 0);
    e->setXData(empty);
    // The list still belongs to the test after the call and has to be released here.
    acutRelRb(empty);
    e->close();
    EXPECT_EQ(Eval(L"(dljck_getpoints)"), L"nil");
    EXPECT_TRUE(Points().empty());
    // This command returns no value when it fails, unlike the nil of the other, so the absence of
    // points is what is checked.
    Eval(L"(dljck_getgridpoints)");
    EXPECT_TRUE(Points().empty());
}

} // namespace
