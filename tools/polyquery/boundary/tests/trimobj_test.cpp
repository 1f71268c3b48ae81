// Trimming and breaking at a closed boundary through the module's exports:
// a square 100 wide, the lines and texts the tests draw across and inside
// it, and the point in region test on its own.
#include "polyquery/boundary/boundary.h"
#include "polyquery/polyquery.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "base/codepage.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Segment = std::pair<AcGePoint3d, AcGePoint3d>;

// Each test draws through Add, gathers ids into a selection set with SetOf and hands that to an
// export, then reads m_result and the erased flags back. Ids are kept rather than pointers because
// every entity is closed as soon as it is in the drawing.
class BoundaryTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"polyquery"}; }
    void TearDown() override {
        // A test whose calls all ended in RTERROR still holds {0, 0} here, since the exports touch
        // the result set only after their checks.
        acedSSFree(m_result);
        DrawingTest::TearDown();
    }

    // Appends a new entity to the current space and closes it, so the caller's pointer must not be
    // used afterwards. Closing matters: the exports open members for write and pass over one they
    // cannot open.
    AcDbObjectId Add(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    // The corners run counter-clockwise from the origin. With closed false the edge from (0, 100)
    // back to (0, 0) is missing, which makes an open boundary of the same vertices.
    AcDbObjectId Square(bool closed = true) {
        auto* square = new AcDbPolyline;
        const AcGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (unsigned i = 0; i < 4; ++i)
            square->addVertexAt(i, corners[i]);
        square->setClosed(closed);
        return Add(square);
    }
    AcDbObjectId Line(double x0, double y0, double x1, double y1) {
        return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
    // The height is 10, so a text placed at x = 95 starts inside the square and runs out over its
    // edge at x = 100.
    AcDbObjectId Text(double x, double y, const wchar_t* text) {
        return Add(new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId::kNull, 10.0));
    }
    // ASSERT_EQ needs a function returning void, hence the reference parameter. A failure ends
    // this helper only, and the test goes on.
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    // A new selection set of the entities (freed by the test's end).
    void SetOf(const std::vector<AcDbObjectId>& ids, ads_name set) {
        // Two null names create an empty set; naming the set as both source and result below then
        // grows it in place.
        acedSSAdd(nullptr, nullptr, set);
        for (const AcDbObjectId& id : ids) {
            ads_name name;
            Name(id, name);
            acedSSAdd(name, set, set);
        }
        m_sets.emplace_back(set[0], set[1]);
    }
    // The export frees m_result and starts it anew, so after several calls it holds the pieces of
    // the last one only.
    int Trim(const std::vector<AcDbObjectId>& ids, AcDbObjectId boundary, int keepInside, int keepCrossing) {
        ads_name set, edge;
        SetOf(ids, set);
        Name(boundary, edge);
        return polyquery::DwgTrimObj(set, edge, keepInside, keepCrossing, m_result);
    }
    int Break(const std::vector<AcDbObjectId>& ids, AcDbObjectId boundary) {
        ads_name set, edge;
        SetOf(ids, set);
        Name(boundary, edge);
        return polyquery::DwgBreakObj(set, edge, m_result);
    }
    // The lines of the result set, each from its lower end, in order.
    std::vector<Segment> ResultLines() {
        std::vector<Segment> lines;
        std::int32_t length = 0;
        if (acedSSLength(m_result, &length) != RTNORM) return lines;
        for (std::int32_t i = 0; i < length; ++i) {
            ads_name name;
            AcDbObjectId id;
            AcDbLine* line = nullptr;
            // The typed open also drops members that are not lines, so a piece of another kind
            // shows up as a missing segment.
            if (acedSSName(m_result, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
                acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
                continue;
            AcGePoint3d a = line->startPoint(), b = line->endPoint();
            line->close();
            // A piece may run either way along its line. Swapping puts the smaller x first, or the
            // lower y on a vertical one: (100, 50)-(0, 50) becomes (0, 50)-(100, 50).
            if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
            lines.emplace_back(a, b);
        }
        // Sorting by the first end makes the comparison independent of the order in which the
        // pieces were added to the set.
        std::sort(lines.begin(), lines.end(), [](const Segment& l, const Segment& r) {
            return l.first.x < r.first.x || (l.first.x == r.first.x && l.first.y < r.first.y);
        });
        return lines;
    }
    int ResultLength() {
        // Starting from -1 keeps a failed length call that writes nothing apart from an empty set,
        // which gives 0.
        std::int32_t length = -1;
        acedSSLength(m_result, &length);
        return length;
    }
    static bool Erased(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        // The last argument lets erased entities open too; without it an erased one would fail
        // here and be reported as not erased. An id that cannot be opened at all also answers
        // false.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) return false;
        const bool erased = entity->isErased();
        entity->close();
        return erased;
    }

    ads_name m_result = {0, 0};
    std::vector<std::pair<std::int32_t, std::int32_t>> m_sets;
};

void ExpectSegments(const std::vector<Segment>& got, const std::vector<Segment>& expected) {
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(got[i].first.isEqualTo(expected[i].first, AcGeTol(1e-9, 1e-9))) << i;
        EXPECT_TRUE(got[i].second.isEqualTo(expected[i].second, AcGeTol(1e-9, 1e-9))) << i;
    }
}

Segment S(double x0, double y0, double x1, double y1) {
    return {AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)};
}

TEST_F(BoundaryTest, LinesTrimmedAndBrokenAtTheSquare) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        int keepInside; // -1: broken
        std::vector<Segment> pieces;
    } cases[] = {
        {"across, inside kept", -50, 50, 150, 50, 1, {S(0, 50, 100, 50)}},
        {"across, outside kept", -50, 50, 150, 50, 0, {S(-50, 50, 0, 50), S(100, 50, 150, 50)}},
        {"across, broken", -50, 50, 150, 50, -1, {S(-50, 50, 0, 50), S(0, 50, 100, 50), S(100, 50, 150, 50)}},
        {"inside, inside kept", 10, 10, 20, 30, 1, {S(10, 10, 20, 30)}},
        {"inside, outside kept", 10, 10, 20, 30, 0, {}},
        {"touching a corner, outside kept", -50, 50, 50, 150, 0, {S(-50, 50, 0, 100), S(0, 100, 50, 150)}},
        {"touching a corner, inside kept", -50, 50, 50, 150, 1, {}},
        {"through a corner, inside kept", -50, -50, 50, 50, 1, {S(0, 0, 50, 50)}},
        {"through a corner, broken", -50, -50, 50, 50, -1, {S(-50, -50, 0, 0), S(0, 0, 50, 50)}},
    };
    // Every case draws its own square and line. Those of earlier cases stay in the drawing but are
    // not in the set, so they are not cut again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId square = Square();
        const AcDbObjectId line = Line(c.x0, c.y0, c.x1, c.y1);
        // A negative keepInside selects Break, because DwgTrimObj accepts only 0 and 1. The
        // keepCrossing of 1 has no effect on lines: curves are cut, never judged as crossing.
        ASSERT_EQ(c.keepInside < 0 ? Break({line}, square) : Trim({line}, square, c.keepInside, 1), RTNORM);
        // The line from (-50, 50) to (150, 50) meets the edges at x = 0 and x = 100, giving one
        // inside and two outside pieces. The one from (-50, 50) to (50, 150) meets the square only
        // at (0, 100), so it gives two outside pieces and no inside one.
        ExpectSegments(ResultLines(), c.pieces);
        // The member goes even when no piece is kept, since adding an empty list of pieces counts
        // as success.
        EXPECT_TRUE(Erased(line));
        EXPECT_FALSE(Erased(square));
    }
}

// A text is no curve, so it is kept or erased whole according to its side. The text at (300, 300)
// goes when the inside is kept and stays when the outside is; for the one at x = 95 keepCrossing
// alone decides.
TEST_F(BoundaryTest, TextsBySideAndCrossing) {
    struct Case {
        const char* what;
        double x, y;
        int keepInside, keepCrossing;
        bool erased;
    } cases[] = {
        {"apart, inside kept", 300, 300, 1, 1, true},
        {"apart, outside kept", 300, 300, 0, 1, false},
        {"inside, inside kept", 20, 40, 1, 1, false},
        {"crossing, crossing kept", 95, 40, 1, 1, false},
        {"crossing, crossing dropped", 95, 40, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId square = Square();
        const AcDbObjectId text = Text(c.x, c.y, L"K1+200");
        ASSERT_EQ(Trim({text}, square, c.keepInside, c.keepCrossing), RTNORM);
        EXPECT_EQ(Erased(text), c.erased);
        // Only cut pieces enter the result set, so a text that stays is not listed in it.
        EXPECT_EQ(ResultLength(), 0);
    }
}

TEST_F(BoundaryTest, BoundariesThatHoldNothing) {
    // Not closed: the curves stay as they are.
    const AcDbObjectId open = Square(false);
    const AcDbObjectId line = Line(-50, 50, 150, 50);
    // When the split answers false, the member is left before anything is added or erased, and the
    // call still returns RTNORM.
    ASSERT_EQ(Trim({line}, open, 1, 1), RTNORM);
    EXPECT_FALSE(Erased(line));
    EXPECT_EQ(ResultLength(), 0);
    ASSERT_EQ(Break({line}, open), RTNORM);
    EXPECT_FALSE(Erased(line));

    // A fitted 2-D polyline contains no point: every piece is outside.
    AcGePoint3dArray vertices;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0),
                                 AcGePoint3d(0, 100, 0)})
        vertices.append(p);
    auto* fitted = new AcDb2dPolyline(AcDb::k2dFitCurvePoly, vertices, 0, true);
    // Asked before Add, while the pointer still belongs to the test. The point (50, 50) lies in
    // the middle of the vertices and yet counts as outside.
    EXPECT_FALSE(polyquery::InsideClosedCurve(fitted, AcGePoint3d(50, 50, 0)));
    const AcDbObjectId fittedId = Add(fitted);
    const AcDbObjectId inner = Line(40, 40, 60, 60);
    ASSERT_EQ(Trim({inner}, fittedId, 1, 1), RTNORM);
    EXPECT_EQ(ResultLength(), 0);
    // A second line is needed because the trim above erased the first one without keeping a piece.
    const AcDbObjectId inner2 = Line(40, 40, 60, 60);
    ASSERT_EQ(Trim({inner2}, fittedId, 0, 1), RTNORM);
    EXPECT_EQ(ResultLength(), 1);
}

TEST_F(BoundaryTest, PointInRegion) {
    // This polyline lives on the stack and never enters a drawing; the region test needs only its
    // geometry.
    AcDbPolyline square;
    const AcGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned i = 0; i < 4; ++i)
        square.addVertexAt(i, corners[i]);
    square.setClosed(true);
    // Points on an edge, (100, 50), or on a corner, (0, 0), count as inside, while half a unit
    // beyond an edge is outside.
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{50, 50, true}, {100, 50, true}, {0, 0, true}, {150, 50, false},
                 {-0.5, 50, false}, {99.5, 99.5, true}, {50, 100.5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(polyquery::InsideClosedCurve(&square, AcGePoint3d(c.x, c.y, 0)), c.inside) << c.x << "," << c.y;
}

TEST_F(BoundaryTest, NearDuplicateParametersGoOnce) {
    AcGeDoubleArray params;
    for (double p : {0.5, 0.5 + 1e-12, 1.0, 2.0, 2.0})
        params.append(p);
    polyquery::RemoveNearDuplicates(params, AcGeContext::gTol.equalPoint());
    ASSERT_EQ(params.length(), 3);
    // Of a run of near-equal values the last survives: 0.5 goes and 0.5 + 1e-12 stays.
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so it tells the two apart.
    EXPECT_DOUBLE_EQ(params[0], 0.5 + 1e-12);
    EXPECT_DOUBLE_EQ(params[1], 1.0);
    EXPECT_DOUBLE_EQ(params[2], 2.0);
}

TEST_F(BoundaryTest, AKeepInsideOtherThanZeroOrOneChangesNothing) {
    const AcDbObjectId square = Square();
    const AcDbObjectId line = Line(-50, 50, 150, 50);
    const AcDbObjectId text = Text(300, 300, L"K1");
    // The value 2 is refused before the ids are read or the result set is renewed.
    EXPECT_EQ(Trim({line, text}, square, 2, 0), RTERROR);
    EXPECT_FALSE(Erased(line));
    EXPECT_FALSE(Erased(text));
    // The square, the line and the text: no piece was added either.
    EXPECT_EQ(suitetest::Entities(Db()).size(), 3u);
}

TEST_F(BoundaryTest, AnEntityWithoutIdIsRefused) {
    const AcDbObjectId square = Square();
    const AcDbObjectId line = Line(-50, 50, 150, 50);
    // The name {0, 0} belongs to no entity, so the id lookup fails before the boundary or a member
    // is opened.
    ads_name set, edge = {0, 0};
    SetOf({line}, set);
    EXPECT_EQ(polyquery::DwgTrimObj(set, edge, 1, 1, m_result), RTERROR);
    EXPECT_EQ(polyquery::DwgBreakObj(set, edge, m_result), RTERROR);
    EXPECT_FALSE(Erased(line));
    EXPECT_FALSE(Erased(square));
}

// The square picked, then a window over three lines and a text that
// leaves the square out (it reaches below the window).
TEST_F(BoundaryTest, LispFunctionsAskForTheBoundaryAndTheEntities) {
    // Trimming leaves one inside piece for each of the three lines. Breaking gives 3 + 3 pieces
    // for the two that cross and 1 for the line wholly inside, 7 in all.
    const struct {
        const wchar_t* expr;
        int lines;
    } rows[] = {{L"(dwgtrimobj)", 3}, {L"(dwgbreakobj)", 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.expr));
        const AcDbObjectId square = Square();
        const std::vector<AcDbObjectId> drawn = {Line(-50, 50, 150, 50), Line(-50, 70, 150, 70),
                                                 Line(20, 60, 40, 80)};
        const AcDbObjectId text = Text(95, 80, L"K1");
        // The first point lies on the square's right edge and picks the boundary; W and two
        // corners select the entities, and the empty line ends the selection.
        Script(L"100,30\nW\n-60,40\n160,110\n\n");
        EXPECT_EQ(Eval(row.expr), L"nil");
        for (const AcDbObjectId& id : drawn)
            EXPECT_TRUE(Erased(id));
        // The text crosses the edge at x = 100 and survives both functions: breaking passes over
        // anything that is not a curve, and trimming here keeps what crosses.
        EXPECT_FALSE(Erased(text));
        EXPECT_FALSE(Erased(square));
        int lines = 0;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            ++lines;
            if (row.lines == 3) {
                EXPECT_GE(line.startPoint().x, 0.0);
                EXPECT_LE(line.endPoint().x, 100.0);
            }
        });
        EXPECT_EQ(lines, row.lines);
        // Each call left its sets freed: the erased lines go with a new drawing.
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbLine>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
}

} // namespace
