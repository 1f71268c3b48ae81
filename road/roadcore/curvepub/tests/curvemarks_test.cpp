// Extraction marks, offsets added to the drawing, offset vertices, the
// boundary around a point and spline fit points, at survey coordinates.
#include "curvefixture.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/sharedconsts.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using framecurves::P;

// The 1070 integers and the 1000 strings of one extended data chain, each list in chain order.
// Items of other group codes, such as the application name itself, are dropped, so a list's size
// counts items of its own kind.
struct Mark {
    std::vector<int> integers;
    std::vector<std::wstring> texts;
};

// The items of one application's extended data on the entity.
Mark MarkOf(AcDbObjectId id, const wchar_t* app) {
    // A failed open is recorded with EXPECT, as ASSERT cannot be used in a function that returns a
    // value. The empty mark then makes the caller's own check on the items fail too.
    Mark mark;
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    EXPECT_EQ(e.openStatus(), Acad::eOk);
    if (e.openStatus() != Acad::eOk) return mark;
    resbuf* data = e->xData(app);
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        if (rb->restype == 1070) mark.integers.push_back(rb->resval.rint);
        if (rb->restype == 1000) mark.texts.push_back(rb->resval.rstring);
    }
    // The chain from xData belongs to the caller. The strings were copied into the mark above, so
    // nothing points into the chain once it is released.
    acutRelRb(data);
    return mark;
}

class CurveMarksTest : public framecurves::CurveDrawingTest {
protected:
    // Counts what can be opened for read in one space, model space unless told otherwise. It gives
    // -1 when the table or the record cannot be opened, which keeps a failure apart from an empty
    // space. An entity still open for write is not counted, so tests close theirs first.
    int SpaceEntities(const wchar_t* space = ACDB_MODEL_SPACE) {
        AcDbBlockTable* table = nullptr;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecord* record = nullptr;
        const Acad::ErrorStatus es = table->getAt(space, record, AcDb::kForRead);
        // Closed before the status is looked at, so neither way out leaves the table open. The
        // record stays open on its own.
        table->close();
        if (es != Acad::eOk) return -1;
        int count = 0;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; it && !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) == Acad::eOk) {
                count += !e->isErased();
                e->close();
            }
        }
        // newIterator hands over a heap object. It goes before the record it walks is closed.
        delete it;
        record->close();
        return count;
    }
};

TEST_F(CurveMarksTest, ExtractPointMarkUpgradesAReadOpenAndIsReplacedByTheNext) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 0));
    {
        // Opened for read on purpose: the call has to get write access by itself. The inner scope
        // closes the curve again before the ads_name form below is tried on it.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        ASSERT_TRUE(CurvePub::MarkExtractPoint(curve.object(), CurvePub::kExtractStartPoint));
    }
    ads_name name;
    Name(id, name);
    ASSERT_TRUE(CurvePub::MarkExtractPoint(name, CurvePub::kExtractBothPoints));
    const Mark mark = MarkOf(id, g_strExtractPointMark);
    // The start point mark was written first, so an appended mark would show two integers here.
    // One integer, the value for both points, proves the replacement.
    ASSERT_EQ(mark.integers.size(), 1u);
    EXPECT_EQ(mark.integers[0], 3);

    // This mark is stored under another application name than the point mark, hence the other
    // string passed to MarkOf.
    ASSERT_TRUE(CurvePub::MarkEntAsNotExtract(id));
    EXPECT_EQ(MarkOf(id, g_strExtractEntMark).integers, std::vector<int>{10});
    // The cast picks the curve overload by type.
    EXPECT_FALSE(CurvePub::MarkExtractPoint(static_cast<AcDbCurve*>(nullptr), CurvePub::kExtractNoPoint));
    EXPECT_FALSE(CurvePub::MarkEntAsNotExtract(AcDbObjectId()));
}

TEST_F(CurveMarksTest, CurvesMarkedAsLinesTogetherShareOneGuidAndErasedOnesAreSkipped) {
    AcDbObjectIdArray ids;
    ids.append(Line(P(0, 0), P(10, 0)));
    ids.append(Line(P(0, 5), P(10, 5)));
    ids.append(Arc(P(0, 0), 3, 0, 90));
    {
        // The scope ends the write open before the ids are handed on. The id of the erased line
        // stays in the array, between two live ones.
        AcDbObjectPointer<AcDbEntity> gone(ids[1], AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    EXPECT_TRUE(CurvePub::MarkEntsAsLine(ids));
    const Mark first = MarkOf(ids[0], g_strExtractEntMark), third = MarkOf(ids[2], g_strExtractEntMark);
    EXPECT_EQ(first.integers, std::vector<int>{13});
    // Needed before the texts are compared: two empty lists would be equal as well, and texts[0]
    // below would not exist.
    ASSERT_EQ(first.texts.size(), 1u);
    EXPECT_EQ(first.texts, third.texts);
    EXPECT_FALSE(first.texts[0].empty());
    // The last argument lets an erased object be opened. MarkOf opens without it and would report
    // a failure, so the data is read directly here.
    AcDbObjectPointer<AcDbEntity> gone(ids[1], AcDb::kForRead, true);
    resbuf* data = gone->xData(g_strExtractEntMark);
    // EXPECT rather than ASSERT, so the chain is still released when the check fails.
    EXPECT_EQ(data, nullptr);
    acutRelRb(data);
}

TEST_F(CurveMarksTest, OffsetIsAddedToTheSourcesSpace) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paper;
    // This form of getAt yields the id and opens nothing, so the record can be opened for write
    // once the table is closed.
    ASSERT_EQ(table->getAt(ACDB_PAPER_SPACE, paper), Acad::eOk);
    table->close();
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, paper, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId source;
    auto* line = new AcDbLine(P(0, 0), P(10, 0));
    ASSERT_EQ(record->appendAcDbEntity(source, line), Acad::eOk);
    // After the append the database owns the line, so it is closed and not deleted. Line and
    // record are both closed before OffsetCurve has to reach them through the id.
    line->close();
    record->close();

    AcDbObjectId made;
    // The reference lies 3 below the line and the distance is 2, so the offset starts at y = -2.
    // Its owner shows the space it went to.
    ASSERT_TRUE(CurvePub::OffsetCurve(source, 2, P(5, -3), made));
    AcDbObjectPointer<AcDbLine> offset(made, AcDb::kForRead);
    ASSERT_EQ(offset.openStatus(), Acad::eOk);
    EXPECT_EQ(offset->ownerId(), paper);
    EXPECT_TRUE(offset->startPoint().isEqualTo(P(0, -2), AcGeTol(1e-6, 1e-6)));
    offset.close();

    ads_name name, result;
    Name(Line(P(0, 10), P(10, 10)), name);
    ads_point reference = {P(5, 13).x, P(5, 13).y, 0};
    ASSERT_TRUE(CurvePub::OffsetCurve(name, -1, reference, result));
    // The ads_name form with a negative distance. Model space holds the line at y = 10 and its
    // offset; the pair in paper space does not enter this count.
    EXPECT_EQ(SpaceEntities(), 2);
}

TEST_F(CurveMarksTest, OffsetVerticesAreTheSameOutlineForEitherWayRound) {
    std::vector<std::vector<AcGePoint3d>> outlines;
    for (bool ccw : {true, false}) {
        AcDbPolyline pl;
        const AcGePoint3d corners[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
        for (unsigned i = 0; i < 4; ++i) {
            // Clockwise takes the corners from the back: i = 0 gives corner 3, (0,10), and i = 3
            // gives corner 0. Both outlines cover the same square, with different first vertices.
            const AcGePoint3d& c = corners[ccw ? i : 3 - i];
            pl.addVertexAt(i, AcGePoint2d(c.x, c.y));
        }
        pl.setClosed(true);
        AcGePoint3dArray points;
        CurvePub::AsPointArray(&pl, points, 4, 1);
        std::vector<AcGePoint3d> outline(points.asArrayPtr(), points.asArrayPtr() + points.length());
        // Each pair is compared once, as b starts behind a. The minimum gap also makes the search
        // below one to one: with points 0.5 apart and a tolerance of 1e-6, two of them cannot
        // match the same partner.
        for (size_t a = 0; a < outline.size(); ++a)
            for (size_t b = a + 1; b < outline.size(); ++b)
                EXPECT_GE(std::hypot(outline[a].x - outline[b].x, outline[a].y - outline[b].y), 0.5);
        outlines.push_back(outline);
    }
    ASSERT_EQ(outlines[0].size(), outlines[1].size());
    // Without this an empty result for both ways round would pass, as the loop below would have
    // nothing to check.
    ASSERT_FALSE(outlines[0].empty());
    // The points are searched for rather than compared by index, since the two outlines may start
    // at different vertices and run opposite ways.
    for (const AcGePoint3d& p : outlines[0]) {
        bool found = false;
        for (const AcGePoint3d& q : outlines[1])
            found = found || p.isEqualTo(q, AcGeTol(1e-6, 1e-6));
        EXPECT_TRUE(found) << p.x - framecurves::kE << " " << p.y - framecurves::kN;
        // Beyond one side is enough to be outside the square: (-1,5) passes by its x alone, while
        // (5,5) fails all four comparisons.
        EXPECT_TRUE(p.x < P(0, 0).x || p.y < P(0, 0).y || p.x > P(10, 0).x || p.y > P(0, 10).y) << "outwards";
    }
}

TEST_F(CurveMarksTest, BoundaryAroundAPointAmongPolylinesAndLines) {
    AcDbObjectIdArray ids;
    // An open polyline gives two sides and the lines the other two. Together they close the 10 by
    // 10 square whose area of 100 is checked below.
    ids.append(Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(10, 10), 0}}));
    ids.append(Line(P(10, 10), P(0, 10)));
    ids.append(Line(P(0, 10), P(0, 0)));
    const int before = SpaceEntities();
    AcDbCurve* boundary = nullptr;
    ASSERT_TRUE(CurvePub::CurveFindBoundary(ids, P(5, 5), boundary)) << suitetest::CommandLineText();
    // The boundary comes back outside any database, so the test has to delete it. A resident curve
    // must not be deleted this way, which is why the database is checked next.
    std::unique_ptr<AcDbCurve> owned(boundary);
    EXPECT_EQ(boundary->database(), nullptr);
    double area = 0;
    ASSERT_EQ(boundary->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100, 1e-6);
    EXPECT_EQ(SpaceEntities(), before) << "no temporary piece nor the boundary left";

    AcDbCurve* none = nullptr;
    // (50,50) lies outside the square, so there is nothing to enclose it. The failed search must
    // leave the pointer null and the drawing as it was.
    EXPECT_FALSE(CurvePub::CurveFindBoundary(ids, P(50, 50), none));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(SpaceEntities(), before);
}

// A cubic along y = 0 from 0 to 30 defined by control points only.
std::unique_ptr<AcDbSpline> ControlPointSpline() {
    AcGePoint3dArray ctrl;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        ctrl.append(P(x, 0));
    AcGeDoubleArray knots;
    // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Four equal knots at each end make
    // the curve start and end on its outer control points.
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        knots.append(k);
    return std::make_unique<AcDbSpline>(3, false, false, false, ctrl, knots, AcGeDoubleArray());
}

TEST_F(CurveMarksTest, SplineFitPointNearestAlongIsRemoved) {
    AcGePoint3dArray fit;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        fit.append(P(x, x == 20.0 ? 2.0 : 0.0));
    AcDbSpline spline(fit);
    // Along the spline (19,5) falls nearest to the fit point at x = 20. Once that is gone, index 2
    // holds the former last point, (30,0).
    EXPECT_EQ(CurvePub::SplineDelPoint(&spline, P(19, 5)), 1);
    ASSERT_EQ(spline.numFitPoints(), 3);
    AcGePoint3d p;
    spline.getFitPointAt(2, p);
    EXPECT_EQ(p, P(30, 0));

    std::unique_ptr<AcDbSpline> controlled = ControlPointSpline();
    // With no fit points to remove the call still returns 1 and changes nothing. Zero is the
    // answer for a null spline.
    EXPECT_EQ(CurvePub::SplineDelPoint(controlled.get(), P(10, 1)), 1);
    EXPECT_EQ(controlled->numControlPoints(), 4) << "unchanged";
    EXPECT_EQ(CurvePub::SplineDelPoint(nullptr, P(0, 0)), 0);
}

TEST_F(CurveMarksTest, SplineAddPointInsertsAFitPointWhereItFallsAlong) {
    // The index is the place the new fit point takes among 0, 10, 20 and 30. (15,1) falls between
    // indices 1 and 2 and becomes 2. (10,-2) falls on index 1 and goes behind it, also as 2.
    const struct {
        const char* what;
        AcGePoint3d point;
        int index;
    } rows[] = {
        {"beside the second segment", P(15, 1), 2},
        {"beside the first segment", P(4, -1), 1},
        {"behind the start", P(-5, 0.5), 0},
        {"beyond the end", P(36, 0.5), 4},
        {"off a fit point", P(10, -2), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row builds its own spline, because the call adds to the one it is given.
        AcGePoint3dArray fit;
        for (double x : {0.0, 10.0, 20.0, 30.0})
            fit.append(P(x, 0));
        AcDbSpline spline(fit);
        const int before = SpaceEntities();
        EXPECT_EQ(CurvePub::SplineAddPoint(&spline, row.point), row.index);
        EXPECT_EQ(SpaceEntities(), before) << "nothing drawn";
        ASSERT_EQ(spline.numFitPoints(), 5);
        AcGePoint3d p;
        spline.getFitPointAt(row.index, p);
        EXPECT_EQ(p, row.point) << "the point itself, not its foot";
        AcGePoint3d on;
        ASSERT_EQ(spline.getClosestPointTo(row.point, on), Acad::eOk);
        EXPECT_LT(on.distanceTo(row.point), 1e-6) << "the spline runs through it";
    }

    // A ring keeps its repeated start last.
    AcGePoint3dArray ring;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}, {0.0, 0.0}})
        ring.append(P(x, y));
    AcDbSpline closed(ring);
    // (-1,10) lies beside the last side, from (0,20) at index 3 back to the start. It takes index
    // 4 and pushes the repeated start to index 5.
    EXPECT_EQ(CurvePub::SplineAddPoint(&closed, P(-1, 10)), 4);
    AcGePoint3d last;
    closed.getFitPointAt(closed.numFitPoints() - 1, last);
    EXPECT_EQ(last, P(0, 0));

    // A spline of control points only and none at all are left alone.
    std::unique_ptr<AcDbSpline> controlled = ControlPointSpline();
    // The refusal is -1, since 0 is a real index: the one given to a point behind the start.
    EXPECT_EQ(CurvePub::SplineAddPoint(controlled.get(), P(15, 1)), -1);
    EXPECT_EQ(controlled->numControlPoints(), 4);
    EXPECT_EQ(controlled->numFitPoints(), 0);
    EXPECT_EQ(CurvePub::SplineAddPoint(nullptr, P(0, 0)), -1);
}

} // namespace
