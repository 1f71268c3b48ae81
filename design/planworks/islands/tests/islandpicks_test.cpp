// The picking of an island's lines and the side points derived from them.
#include "plantest.h"

#include "planworks/islands/islandgeometry.h"

#include "db/dbents.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using plantest::At;
using plantest::P;

class IslandPicksTest : public plantest::PlanBoxTest {
protected:
    static bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }
    AcDbObjectId PostedCurve(AcDbCurve* curve) {
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(curve, true, id), Acad::eOk);
        return id;
    }
};

// Type c: centre lines y = 0 and x = 0 and a kerb drawn as a two-vertex arc
// polyline, the quarter circle of radius 20 about (35, 35): the kerb becomes
// an arc, its middle the third side point and the first two its feet on the
// centre lines.
TEST_F(IslandPicksTest, TypeCKerbPolylineBecomesAnArcAndTheSidesFollowItsMiddle) {
    const AcDbObjectId entry = Line(P(-100, 0), P(100, 0)), exit = Line(P(0, -100), P(0, 100));
    auto* kerb = new AcDbPolyline();
    kerb->addVertexAt(0, AcGePoint2d(P(15, 35).x, P(15, 35).y), std::tan(std::numbers::pi / 8));
    kerb->addVertexAt(1, AcGePoint2d(P(35, 15).x, P(35, 15).y), 0);
    const AcDbObjectId polyline = PostedCurve(kerb);
    const double m = 35 - 20 * std::cos(std::numbers::pi / 4);
    Script(At(-50, 0) + L"\n" + At(0, -50) + L"\n" + At(m, m) + L"\n");
    planworks::IslandPicks picks;
    AcDbObjectIdArray picked;
    ASSERT_TRUE(planworks::SelectDesignLines(planworks::kIslandC, picks, picked));
    EXPECT_EQ(picks.lines[0], entry);
    EXPECT_EQ(picks.lines[1], exit);
    EXPECT_NE(picks.lines[2], polyline);
    AcDbObjectPointer<AcDbArc> arc(picks.lines[2], AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    EXPECT_NEAR(arc->radius(), 20, 1e-9);
    ASSERT_EQ(picked.length(), 3);
    EXPECT_EQ(picked[2], picks.lines[2]);
    EXPECT_TRUE(Near(picks.sides.third, P(m, m)));
    EXPECT_TRUE(Near(picks.sides.first, P(m, 0)));
    EXPECT_TRUE(Near(picks.sides.second, P(0, m)));
}

// Type b1's two entry edges must join end to end and not lie on one another
// (each row drawn 1000 further east).
TEST_F(IslandPicksTest, TypeB1EntryEdgesMustJoinWithoutCoinciding) {
    struct Row {
        const char* name;
        double fromX, toX, toY; // the second entry edge, a line; an arc with `arc`
        bool arc;
        double pickX, pickY;
        const wchar_t* box; // null: picked
    } const rows[] = {
        {"joined at the starts", 0, 40, 10, false, 20, 5, nullptr},
        {"apart", 10, 40, 10, false, 25, 5, L"选择的两条进口道边线不相连，请重新选择."},
        {"on one another", 0, -100, 0, true, -50, 50, L"选择的两条进口道边线重合，请重新选择."},
    };
    double east = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        east += 1000;
        Line(P(east, 0), P(east - 100, 0));
        if (row.arc)
            PostedCurve(new AcDbArc(P(east - 50, 0), 50, 0, std::numbers::pi));
        else
            Line(P(east + row.fromX, 0), P(east + row.toX, row.toY));
        Line(P(east + 50, -100), P(east + 50, 100));
        Script(At(east - 50, 0) + L"\n" + At(east + row.pickX, row.pickY) + L"\n" + At(east + 50, -20) + L"\n");
        planworks::IslandPicks picks;
        AcDbObjectIdArray picked;
        EXPECT_EQ(planworks::SelectDesignLines(planworks::kIslandB1, picks, picked), row.box == nullptr);
        EXPECT_EQ(picked.length(), 3);
        if (row.box != nullptr) {
            EXPECT_NE(plantest::LastMessageBox().find(row.box), std::wstring::npos);
            continue;
        }
        EXPECT_TRUE(Near(picks.corner, P(east, 0)));
        EXPECT_TRUE(Near(picks.sides.first, P(east - 50, 0)));
        EXPECT_TRUE(Near(picks.sides.second, P(east + 50, -20)));
    }
}

// Type d: the side points are the arcs' middles and the centre line's point
// nearest the point between them; a pick left unanswered ends the picking.
TEST_F(IslandPicksTest, TypeDSidesAndAnUnansweredPick) {
    Line(P(-100, 0), P(100, 0));
    PostedCurve(new AcDbArc(P(-20, 30), 15, std::numbers::pi, 2 * std::numbers::pi));
    PostedCurve(new AcDbArc(P(20, 30), 15, std::numbers::pi, 2 * std::numbers::pi));
    Script(At(-20, 15) + L"\n" + At(20, 15) + L"\n" + At(60, 0) + L"\n" + At(-20, 15) + L"\n");
    planworks::IslandPicks picks;
    AcDbObjectIdArray picked;
    ASSERT_TRUE(planworks::SelectDesignLines(planworks::kIslandD, picks, picked));
    EXPECT_TRUE(Near(picks.sides.first, P(-20, 15)));
    EXPECT_TRUE(Near(picks.sides.second, P(20, 15)));
    EXPECT_TRUE(Near(picks.sides.third, P(0, 0)));
    picked.setLogicalLength(0);
    EXPECT_FALSE(planworks::SelectDesignLines(planworks::kIslandD, picks, picked));
    EXPECT_EQ(picked.length(), 1);
}

} // namespace
