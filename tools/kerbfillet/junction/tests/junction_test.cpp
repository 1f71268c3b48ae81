// Opening the kerb lines at a crossing: the range, the trims at the other
// road's centre line, the meeting points of the kerb lines, the breaks, the
// pieces erased inside the range, the corners handed on, and every way out.
#include "junctiontest.h"

#include "kerbfillet/junction/kerbjunction.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kerbtest::At;
using kerbtest::HasLine;
using kerbtest::Recorded;

using kerbtest::kNoCorner;
using kerbtest::kTol;
using kerbtest::Shows;

// Runs the junction command on small drawings laid out about the survey point and checks what
// stays in the drawing, which corners are handed on, and that undo groups, selection sets and drag
// vectors are as before the run. The fixture puts RecordPass in the place of the corner filleter,
// so no fillet is made here and Recorded() gets one entry for each pass that hands corners on.
// That list outlives a run, so the tests that loop over rows clear it before each one. Corners are
// compared in any order but each must be found exactly once.
bool SameCorners(const std::vector<AcGePoint3d>& found, const std::vector<AcGePoint3d>& expected) {
    if (found.size() != expected.size()) return false;
    const AcGeTol tol(kTol, kTol);
    // With equal sizes, one match for each expected point rules out duplicates: found {A, A}
    // against {A, B} counts A twice and fails.
    for (const AcGePoint3d& e : expected) {
        int times = 0;
        for (const AcGePoint3d& f : found)
            times += f.isEqualTo(e, tol) ? 1 : 0;
        if (times != 1) return false;
    }
    return true;
}

std::string Describe(const std::vector<AcGePoint3d>& points) {
    std::string text;
    // std::to_string prints six decimals, so points closer than that look alike in the message.
    for (const AcGePoint3d& p : points)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return text;
}

class KerbJunctionTest : public kerbtest::JunctionTest {
protected:
    // Two roads crossing at the survey point: "ROAD" kerbs at y = ±10 and
    // x = ±8, each from -100 to 100, centre lines y = 0 and x = 0.
    void DrawCrossing() {
        // Four kerbs and two centre lines: the counts of 4 and 6 in the tests come from here. All
        // of them run well beyond a range of 30.
        Line(-100, 10, 100, 10);
        Line(-100, -10, 100, -10);
        Line(8, -100, 8, 100);
        Line(-8, -100, -8, 100);
        Line(-100, 0, 100, 0, L"AXIS");
        Line(0, -100, 0, 100, L"AXIS");
    }
};

TEST_F(KerbJunctionTest, TheRangePolygonHasTwelvePointsOnTheCircle) {
    const double centre[3] = {kerbtest::kX0, kerbtest::kY0, 0};
    const modulekit::RbChain polygon = kerbfillet::RangePolygon(centre, 30);
    int k = 0;
    // The type is asserted before the point is read, because resval is a union and another type
    // would make rpoint meaningless.
    for (const resbuf* rb = polygon.get(); rb != nullptr; rb = rb->rbnext, ++k) {
        ASSERT_EQ(rb->restype, RT3DPOINT);
        const double angle = k * std::numbers::pi / 6;
        EXPECT_NEAR(rb->resval.rpoint[0], kerbtest::kX0 + 30 * std::cos(angle), kTol) << k;
        EXPECT_NEAR(rb->resval.rpoint[1], kerbtest::kY0 + 30 * std::sin(angle), kTol) << k;
        EXPECT_EQ(rb->resval.rpoint[2], 0) << k;
    }
    // Steps of 30 degrees run from 0 to 330, so the first point is not repeated at the end to
    // close the polygon.
    EXPECT_EQ(k, 12);
}

TEST_F(KerbJunctionTest, ACrossingIsOpenedAtTheCentreLinesAndItsFourCornersHandedOn) {
    DrawCrossing();
    const int slots = kerbtest::FreeSetSlots();
    ed::ClearTransientGraphics();
    RunAtCentre(0, 0, 30, 0);
    const std::wstring printed = Printed();

    // The drag showed the small circle as the circle through the cursor.
    const ed::TransientRecord* drawn = nullptr;
    // Later records overwrite earlier ones, which leaves the last shape the drag drew.
    for (const ed::TransientRecord& r : ed::TransientLog())
        if (r.kind == ed::TransientRecord::kJigDraw) drawn = &r;
    ASSERT_NE(drawn, nullptr);
    // The cursor at (30, 0) gives the radius 30, so the drawn extent runs from 30 left of the
    // centre to 30 right of it and 30 above.
    EXPECT_NEAR(drawn->from[0], kerbtest::kX0 - 30, 1e-3);
    EXPECT_NEAR(drawn->to[0], kerbtest::kX0 + 30, 1e-3);
    EXPECT_NEAR(drawn->to[1], kerbtest::kY0 + 30, 1e-3);
    EXPECT_TRUE(ed::VisibleVectors().empty()) << "the rubber band is erased";

    // Each kerb line cut between the other road's kerbs.
    const std::vector<kerbtest::Piece> road = Pieces(L"ROAD");
    // Four kerbs cut in two. The line y = 10, for example, loses the stretch from x = -8 to x = 8.
    EXPECT_EQ(road.size(), 8u);
    const struct {
        double x1, y1, x2, y2;
    } kept[] = {
        {-100, 10, -8, 10}, {8, 10, 100, 10}, {-100, -10, -8, -10}, {8, -10, 100, -10},
        {8, -100, 8, -10},  {8, 10, 8, 100},  {-8, -100, -8, -10},  {-8, 10, -8, 100},
    };
    for (const auto& k : kept)
        EXPECT_TRUE(HasLine(road, AcGePoint3d(k.x1, k.y1, 0), AcGePoint3d(k.x2, k.y2, 0)))
            << k.x1 << "," << k.y1 << " - " << k.x2 << "," << k.y2;
    // Both halves must carry the road data, the newly made one too, or a filter on that data would
    // miss it in a later run.
    for (const kerbtest::Piece& piece : road)
        EXPECT_TRUE(piece.tagged);
    EXPECT_EQ(Pieces(L"AXIS").size(), 2u) << "centre lines stay";
    // Eight kerb pieces and two centre lines.
    EXPECT_EQ(ModelSpaceCount(), 10) << "no circle left";

    // One pass handed on its four corners, each once; the crossing road's
    // pass had no edge and was skipped silently.
    ASSERT_EQ(Recorded().size(), 1u);
    const kerbtest::RecordedPass& pass = Recorded()[0];
    EXPECT_EQ(pass.layer, L"ROAD");
    EXPECT_TRUE(SameCorners(pass.corners, {AcGePoint3d(8, 10, 0), AcGePoint3d(-8, 10, 0),
                                           AcGePoint3d(8, -10, 0), AcGePoint3d(-8, -10, 0)}))
        << Describe(pass.corners);
    EXPECT_TRUE(pass.processedEmpty);
    // SetUp leaves -1 in the drag state, so a 0 here was set by the run and is no leftover.
    EXPECT_EQ(pass.lastRadius, 0) << "each pass starts without a last radius";
    EXPECT_FALSE(Shows(printed, kNoCorner)) << platform::WideToUtf8(printed);

    EXPECT_FALSE(kerbtest::UndoGroupOpen());
    EXPECT_EQ(kerbtest::FreeSetSlots(), slots) << "every selection set freed";

    // One undo takes the whole run back.
    ASSERT_EQ(acedCommand(RTSTR, L"_.U", RTNONE), RTNORM);
    // The halves must be joined again, not just the count restored, so two whole lines are looked
    // up as well.
    const std::vector<kerbtest::Piece> undone = Pieces(L"ROAD");
    EXPECT_EQ(undone.size(), 4u);
    EXPECT_TRUE(HasLine(undone, AcGePoint3d(-100, 10, 0), AcGePoint3d(100, 10, 0)));
    EXPECT_TRUE(HasLine(undone, AcGePoint3d(-8, -100, 0), AcGePoint3d(-8, 100, 0)));
    EXPECT_EQ(ModelSpaceCount(), 6);
}

TEST_F(KerbJunctionTest, EnterOrEscBeforeTheRangeChangesNothing) {
    const struct {
        const char* name;
        std::wstring script;
    } rows[] = {
        {"Enter at the centre", L""},
        {"Esc at the centre", L"<esc>"},
        {"Enter during the drag", kerbtest::Answer(0, 0) + L"\ndrag " + kerbtest::Answer(30, 0) + L"\n\n"},
        {"Esc during the drag", kerbtest::Answer(0, 0) + L"\ndrag " + kerbtest::Answer(30, 0) + L"\n<esc>"},
    };
    // Drawn once for all rows: no row may change it, so each one starts from the same six
    // entities.
    DrawCrossing();
    for (const auto& row : rows) {
        // Taken anew for each row, so that a selection set left behind is charged to the row that
        // left it.
        const int slots = kerbtest::FreeSetSlots();
        Recorded().clear();
        RunKerbFillet(row.script);
        EXPECT_EQ(ModelSpaceCount(), 6) << row.name << ": no circle left, nothing cut";
        EXPECT_EQ(Pieces(L"ROAD").size(), 4u) << row.name;
        EXPECT_TRUE(Recorded().empty()) << row.name;
        EXPECT_FALSE(kerbtest::UndoGroupOpen()) << row.name;
        EXPECT_EQ(kerbtest::FreeSetSlots(), slots) << row.name;
        EXPECT_TRUE(ed::VisibleVectors().empty()) << row.name;
    }
}

TEST_F(KerbJunctionTest, TheMeetingPointsOfTheKerbPiecesGiveTheCorners) {
    // The "ROAD" count covers arcs as well, while the list of lines does not; an arc cut or lost
    // therefore shows only in the count.
    struct Row {
        const char* name;
        std::function<void()> draw;
        double cx, cy, rx, ry; // centre and drag point
        std::vector<AcGePoint3d> corners;
        std::vector<std::array<double, 4>> lines; // the "ROAD" lines after
        size_t pieces;                            // "ROAD" pieces after
    };
    // The arc's centre lies 40 below the line and its radius is 45, so x = sqrt(425), about 20.62.
    const double x = std::sqrt(45.0 * 45 - 40.0 * 40); // where the arc meets y = 0
    const Row rows[] = {
        {"two lines meeting outside the range are a corner and are not broken",
         [this] {
             // The lines meet at (12, 12), about 16.97 from the centre and so beyond the range of
             // 10.
             Line(-5, -5, 12, 12);
             Line(5, -5, 12, 12);
         },
         0,
         0,
         10,
         0,
         {AcGePoint3d(12, 12, 0)},
         {{-5, -5, 12, 12}, {5, -5, 12, 12}},
         2},
        {"a line and an arc meeting twice outside the range offer the point nearer the centre",
         [this] {
             // Seen from the centre (-3, 0) the left meeting point is about 17.62 away and the
             // right one 23.62, so the left one is the corner. A centre at x = 0 would leave a
             // tie.
             Line(-30, 0, 30, 0);
             Arc(0, -40, 45, 30, 150);
         },
         -3,
         0,
         7,
         0,
         {AcGePoint3d(-x, 0, 0)},
         {{-30, 0, 30, 0}},
         2},
        {"three crossing points two of them equal: broken between the other two, the inner pieces erased",
         [this] {
             // The long line is met at -5, 5 and 5 again. It is opened between -5 and 5, and the
             // short lines go because their far ends, about 7.81, 7.81 and 9.43 from the centre,
             // lie within the range of 10.
             Line(-20, 0, 20, 0);
             Line(-5, 0, -5, 6);
             Line(5, 0, 5, 6);
             Line(5, 0, 8, 5);
         },
         0,
         0,
         10,
         0,
         {AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0)},
         {{-20, 0, -5, 0}, {5, 0, 20, 0}},
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty drawing, or the pieces of the row before would add corners and
        // counts.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        Recorded().clear();
        row.draw();
        RunAtCentre(row.cx, row.cy, row.rx, row.ry);
        // Must hold before Recorded()[0] is read below; with no recorded pass there is no first
        // element.
        ASSERT_EQ(Recorded().size(), 1u);
        EXPECT_TRUE(SameCorners(Recorded()[0].corners, row.corners)) << Describe(Recorded()[0].corners);
        const std::vector<kerbtest::Piece> road = Pieces(L"ROAD");
        EXPECT_EQ(road.size(), row.pieces);
        for (const auto& l : row.lines)
            EXPECT_TRUE(HasLine(road, AcGePoint3d(l[0], l[1], 0), AcGePoint3d(l[2], l[3], 0)))
                << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
    }
}

TEST_F(KerbJunctionTest, APassWithEdgesButNoCornerEndsTheCommand) {
    const struct {
        const char* name;
        bool crossing;     // the "ROAD" crossing drawn (its pass finds corners)
        // A pass that finds no corner hands nothing on, so it leaves no record: 0 when the first
        // one fails, 1 when the second does.
        size_t passes;     // the passes that handed corners on
        size_t crossRoads; // "XROAD" pieces after
    } rows[] = {
        {"the first pass", false, 0, 1},
        {"the second pass after a first with corners", true, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        if (row.crossing) {
            DrawCrossing();
        } else {
            Line(-50, 5, 50, 5); // a lone kerb line: no corner
            Line(0, -100, 0, 100, L"AXIS");
        }
        // At y = 25 it crosses the "ROAD" kerbs x = ±8 inside the range of 30, yet counts as
        // alone: kerbs of the other layer give it no corner. It also stays in one piece.
        Line(-50, 25, 50, 25, L"XROAD"); // a lone crossing-road kerb
        const int slots = kerbtest::FreeSetSlots();
        Recorded().clear();
        // Takes away the text printed so far, so that a message found below belongs to this row's
        // run.
        Printed();
        RunAtCentre(0, 0, 30, 0);
        const std::wstring printed = Printed();
        EXPECT_TRUE(Shows(printed, kNoCorner)) << platform::WideToUtf8(printed);
        EXPECT_EQ(Recorded().size(), row.passes);
        EXPECT_EQ(Pieces(L"XROAD").size(), row.crossRoads);
        EXPECT_FALSE(kerbtest::UndoGroupOpen());
        EXPECT_EQ(kerbtest::FreeSetSlots(), slots) << "every selection set freed";
    }
}

TEST_F(KerbJunctionTest, TheFirstCrossingWithASetIsTheFirstMemberThatMeetsTheEdge) {
    const AcDbObjectId edge = Line(-20, 0, 20, 0);
    // The edge ends at x = 20; only its extension would reach this line, at (30, 0).
    const AcDbObjectId away = Line(30, -5, 30, 5, L"AXIS");  // beyond the edge's end
    const AcDbObjectId first = Line(10, -5, 10, 5, L"AXIS"); // meets it at (10, 0)
    // Meets the edge at (-4, 0), which is nearer both to the edge's start and to the survey point
    // than (10, 0). The expected 10 can thus come only from the order in the set.
    const AcDbObjectId second = Line(-4, -5, -4, 5, L"AXIS");
    // An ASSERT in a lambda returns from the lambda alone, and needs it to return void; the test
    // itself goes on after a failure.
    const auto nameOf = [](AcDbObjectId id, ads_name& name) {
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    };
    ads_name e, a, f, s;
    nameOf(edge, e);
    nameOf(away, a);
    nameOf(first, f);
    nameOf(second, s);
    ads_name set;
    // A null set argument makes a new set holding this entity; the calls further down pass the set
    // itself and so extend it.
    ASSERT_EQ(acedSSAdd(a, nullptr, set), RTNORM);
    double at[3] = {0, 0, 0};
    EXPECT_FALSE(kerbfillet::FirstCrossingWithSet(set, e, at)) << "bounded: no meeting beyond the end";
    acedSSAdd(f, set, set);
    acedSSAdd(s, set, set);
    ASSERT_TRUE(kerbfillet::FirstCrossingWithSet(set, e, at));
    EXPECT_NEAR(at[0], kerbtest::kX0 + 10, kTol) << "the members in set order";
    EXPECT_NEAR(at[1], kerbtest::kY0, kTol);
    // Freed before the name is used for another set, since overwriting it would lose the only
    // handle to this one.
    acedSSFree(set);

    // An edge that is no curve meets nothing.
    ads_name point;
    nameOf(Append(new AcDbPoint(At(0, 0)), L"ROAD", true), point);
    // This member is known to meet the line edge, so a false result below is due to the point.
    ASSERT_EQ(acedSSAdd(f, nullptr, set), RTNORM);
    EXPECT_FALSE(kerbfillet::FirstCrossingWithSet(set, point, at));
    acedSSFree(set);
}

} // namespace
