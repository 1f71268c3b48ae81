// Tidying a junction's contours: the choice of all or picked ones, closing,
// splines from polylines, thinning and arc rounding, on a junction at survey
// coordinates.
#include "junctionwork/contouredit/contouredit.h"

#include "contouredittest.h"

#include "db/dbsymtb.h"

#include <cmath>

namespace {

using contourtest::At;
using contourtest::kX0;
using contourtest::kY0;

class ContourTidyTest : public contourtest::ContourEditTest {};

TEST_F(ContourTidyTest, ClosingTakesEndsNearerThanThePrecision) {
    Junction();
    const struct {
        const char* what;
        double gap;
        bool spline;
        bool closed;
    } rows[] = {
        {"a polyline 4.9 apart", 4.9, false, true},
        {"a polyline 5.0 apart", 5.0, false, false},
        {"a spline 4.9 apart", 4.9, true, true},
        {"a spline 5.0 apart", 5.0, true, false},
    };
    std::vector<AcDbObjectId> ids;
    for (const auto& row : rows) {
        // Each contour starts 20 above the one before, at y = 10, 30, 50 and 70, and is 10 high,
        // so the four stay apart and inside the junction.
        const double y = 10 + 20 * static_cast<double>(ids.size());
        // The last point lies on the same y as the first, so the distance between the ends is the
        // gap itself: (20, y) to (24.9, y) is 4.9.
        const auto points = {std::pair{20.0, y}, {40.0, y}, {40.0, y + 10}, {20.0 + row.gap, y}};
        ids.push_back(row.spline ? SplineContour(points) : Contour(points));
    }
    // One run of the command handles all four contours, so a row that should stay open is tested
    // beside ones that close.
    Script(L"\n\n"); // all the junction's contours, the precision 5
    EXPECT_EQ(Eval(L"(dljck_contourclosed)"), L"T");
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(IsClosed(ids[i]), rows[i].closed);
        if (rows[i].spline) {
            // Closed by coming back to its start: the fit points stay.
            const auto fit = FitPoints(ids[i]);
            // A closed spline gains a fifth fit point equal to its first, whereas a polyline
            // closes by its flag and keeps four vertices.
            ASSERT_EQ(fit.size(), rows[i].closed ? 5u : 4u);
            if (rows[i].closed) EXPECT_EQ(fit.back(), fit.front());
        } else {
            EXPECT_EQ(Vertices(ids[i]).size(), 4u) << "no vertex added or lost";
        }
    }
}

TEST_F(ContourTidyTest, TheChoiceOfContoursAndItsRefusals) {
    Junction();
    // The ends of each of the three contours are 1 apart, well within the precision of 2 given
    // below, so only the layer and the position decide which are closed.
    const AcDbObjectId inside = Contour({{20, 20}, {40, 20}, {40, 30}, {21, 20}});
    const AcDbObjectId other = Contour({{20, 50}, {40, 50}, {40, 60}, {21, 50}}, 10, L"OTHER");
    const AcDbObjectId outside = Contour({{120, 20}, {140, 20}, {140, 30}, {121, 20}});
    // In the last row S asks for a selection, ALL selects everything, the blank answer ends the
    // selection and 2 is the precision. A selection is not limited to the junction, so the contour
    // outside it closes too.
    const struct {
        const char* what;
        std::wstring answers;
        std::wstring result;
        bool inside, outside;
    } rows[] = {
        {"Esc at the choice", L"<esc>", L"nil", false, false},
        {"Esc at the precision", L"All\n<esc>", L"nil", false, false},
        {"all the junction's", L"All\n2", L"T", true, false},
        {"selected: every contour on the layer", L"S\nALL\n\n2", L"T", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share these polylines, so the closed flag set by an earlier row is cleared
        // before each run. The one on the other layer needs no reset because no row may close it.
        for (AcDbObjectId id : {inside, outside}) {
            AcDbPolyline* p = nullptr;
            ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
            p->setClosed(false);
            p->close();
        }
        Script(row.answers);
        EXPECT_EQ(Eval(L"(dljck_contourclosed)"), row.result);
        EXPECT_EQ(IsClosed(inside), row.inside);
        EXPECT_EQ(IsClosed(outside), row.outside);
        EXPECT_FALSE(IsClosed(other)) << "not a contour";
    }
}

TEST_F(ContourTidyTest, AllWithoutAJunctionGivesNil) {
    // The ends are 1 apart, so the gap would not keep this contour open; the lack of a junction
    // does.
    const AcDbObjectId contour = Contour({{20, 20}, {40, 20}, {40, 30}, {21, 20}});
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_contourclosed)"), L"nil");
    EXPECT_FALSE(IsClosed(contour));
}

TEST_F(ContourTidyTest, AClosedPolylineBecomesAClosedSplineWithItsProperties) {
    Junction();
    AcDbObjectId dashed;
    {
        AcDbLinetypeTable* table = nullptr;
        ASSERT_EQ(Db()->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLinetypeTableRecord();
        record->setName(L"JCKDASH");
        ASSERT_EQ(table->add(dashed, record), Acad::eOk);
        // After the table has taken the record, the record belongs to the database and is closed,
        // not deleted. Its id, received in dashed, is used for the ring below.
        record->close();
        table->close();
    }
    const AcDbObjectId ring = Contour({{20, 20}, {60, 20}, {60, 60}, {20, 60}}, 12.5, junctionwork::kContourLayer, true);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ring, AcDb::kForWrite), Acad::eOk);
        e->setColorIndex(3);
        e->setLinetype(dashed);
        e->close();
    }
    const AcDbObjectId open = Contour({{10, 80}, {50, 85}, {90, 80}});
    const AcDbObjectId line = Add(new AcDbLine(At(10, 90, 10), At(90, 90, 10)), junctionwork::kContourLayer);
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_convertcurvetocontour)"), L"T");
    EXPECT_TRUE(IsErased(ring));
    EXPECT_TRUE(IsErased(open));
    EXPECT_FALSE(IsErased(line)) << "only polylines are converted";

    // The splines are new entities with ids the test does not know, so they are found by type and
    // layer.
    const std::vector<AcDbObjectId> splines = suitetest::EntitiesOf<AcDbSpline>(Db(), junctionwork::kContourLayer);
    ASSERT_EQ(splines.size(), 2u);
    using Points = std::vector<std::pair<double, double>>;
    // The closed ring of four vertices gives five fit points, the last repeating the first, while
    // the open contour gives three. The loop tells the two apart by that count.
    const Points ringFit = {{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}};
    const Points openFit = {{10, 80}, {50, 85}, {90, 80}};
    for (AcDbObjectId id : splines) {
        const Points fit = FitPoints(id);
        const bool isRing = fit.size() == ringFit.size();
        SCOPED_TRACE(isRing ? "the ring" : "the open one");
        EXPECT_EQ(fit, isRing ? ringFit : openFit) << "through the vertices";
        EXPECT_EQ(IsClosed(id), isRing);
        AcDbSpline* s = nullptr;
        ASSERT_EQ(acdbOpenObject(s, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(s->degree(), 3);
        AcGePoint3d p;
        s->getFitPointAt(0, p);
        EXPECT_DOUBLE_EQ(p.z, isRing ? 12.5 : 10) << "at the contour's elevation";
        EXPECT_EQ(std::wstring(s->layer()), junctionwork::kContourLayer);
        // The ring keeps its own colour 3; the open contour was given none and stays at 256, which
        // is ByLayer.
        EXPECT_EQ(s->colorIndex(), isRing ? 3 : 256);
        if (isRing) EXPECT_EQ(s->linetypeId(), dashed);
        s->close();
    }
}

TEST_F(ContourTidyTest, ThinningRunsFromAHundredthUpToThePrecision) {
    // The steps are 0.1 apart from 0.01, and the last value is the precision itself. For 0.3 they
    // run 0.01, 0.11, 0.21, and 0.31 would pass the limit, so 0.3 ends the list. A precision of
    // 0.005 still comes after the first 0.01.
    const struct {
        double precision;
        std::vector<double> tolerances;
    } rows[] = {
        {0.1, {0.01, 0.1}},
        {0.3, {0.01, 0.11, 0.21, 0.3}},
        {0.005, {0.01, 0.005}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.precision);
        const std::vector<double> got = junctionwork::PredigestTolerances(row.precision);
        ASSERT_EQ(got.size(), row.tolerances.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], row.tolerances[i], 1e-12);
    }
    // Steps of 0.1 up to 1e9 would make ten billion entries, so this also requires that the list
    // be cut short with the precision still last.
    EXPECT_EQ(junctionwork::PredigestTolerances(1e9).back(), 1e9) << "a huge precision ends";
}

TEST_F(ContourTidyTest, ThinningDropsThePointsTheContourDoesNotNeed) {
    Junction();
    // At 0.1 the point at 30 goes, being only 0.05 off. The one at 50 is then measured against the
    // chord from 10 to 70, which passes 0.33 above it, so it stays. At 1 every inner point is
    // within the limit and only the ends remain.
    const struct {
        const char* what;
        std::wstring answers; // the choice (all), then the precision
        std::vector<std::pair<double, double>> left;
    } rows[] = {
        {"the default 0.1", L"\n\n", {{10, 50}, {50, 50}, {70, 50.5}, {90, 50}}},
        {"1", L"\n1", {{10, 50}, {90, 50}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // 30 lies 0.05 off its neighbours' chord, 50 then 0.33 off, 70 0.5.
        const AcDbObjectId pline = Contour({{10, 50}, {30, 50.05}, {50, 50}, {70, 50.5}, {90, 50}});
        Script(row.answers);
        EXPECT_EQ(Eval(L"(dljck_contourpredigest)"), L"T");
        EXPECT_EQ(Vertices(pline), row.left);
        // The next row draws the same contour again, and its answer takes all of them, so this one
        // is erased first.
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, pline, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
}

TEST_F(ContourTidyTest, ArcRoundingReplacesAPolylineAndKeepsItsWidth) {
    Junction();
    const AcDbObjectId corner = Contour({{10, 10}, {50, 10}, {50, 50}}, 11);
    {
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, corner, AcDb::kForWrite), Acad::eOk);
        p->setConstantWidth(0.1);
        p->close();
    }
    // The last leg returns almost exactly along the first, so the corner at (50, 70) has
    // practically no opening to fit an arc into.
    const AcDbObjectId folded = Contour({{10, 70}, {50, 70}, {10, 70.000001}});
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_arccontour)"), L"T");
    EXPECT_TRUE(IsErased(corner));
    EXPECT_FALSE(IsErased(folded)) << "a corner that folds back cannot be rounded";
    EXPECT_EQ(Vertices(folded).size(), 3u);
    bool found = false;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& p) {
            // The folded contour is still on the layer and has no arc, so it must be skipped
            // before the checks on the replacement.
            if (p.objectId() == folded) return;
            found = true;
            double width = 0;
            EXPECT_EQ(p.getConstantWidth(width), Acad::eOk);
            EXPECT_DOUBLE_EQ(width, 0.1);
            EXPECT_DOUBLE_EQ(p.elevation(), 11);
            bool arc = false;
            // An open polyline has one segment fewer than vertices, so the last vertex is not
            // asked for a segment type.
            for (unsigned i = 0; i + 1 < p.numVerts(); ++i)
                arc = arc || p.segType(i) == AcDbPolyline::kArc;
            EXPECT_TRUE(arc);
            AcGePoint3d start, end;
            p.getStartPoint(start);
            p.getEndPoint(end);
            // Rounding may change the corner but not the ends, which must stay at their places and
            // at elevation 11.
            EXPECT_TRUE(start.isEqualTo(At(10, 10, 11)));
            EXPECT_TRUE(end.isEqualTo(At(50, 50, 11)));
        },
        suitetest::EntityFilter().Layer(junctionwork::kContourLayer));
    // The checks above run only inside the callback; without this one the test would pass if no
    // replacement existed.
    EXPECT_TRUE(found);
}

} // namespace
