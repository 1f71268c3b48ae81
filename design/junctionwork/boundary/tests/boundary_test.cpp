// The boundary methods on small drawings: the automatic build from road
// edges and centre lines, the drawn boundary, curves chained one by one,
// and the operations they share.
#include "junctionwork/boundary/boundary.h"

#include "boundarytest.h"
#include "tworoads.h"

#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::At2;
using boundarytest::Pick;

class BoundaryMethodsTest : public boundarytest::BoundaryTest {
protected:
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return std::wstring(acedCommandLineText()).find(text) != std::wstring::npos;
    }
    void CheckBoundary(AcDbObjectId id) {
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(p->isClosed());
        double width = 0;
        EXPECT_EQ(p->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 0.5);
        EXPECT_EQ(p->colorIndex(), 256);
        p->close();
    }
};

// The automatic build through dljck_createbj: Enter picks it, then the
// rectangle and the distance; E leaves the menu.
std::wstring AutoSteps(double distance = -1) {
    return L"\n" + Pick(-60, -60) + L"\n" + Pick(60, 60) + L"\n" +
           (distance < 0 ? std::wstring() : platform::Format(L"%g", distance)) + L"\nE\n";
}

TEST_F(BoundaryMethodsTest, AFourLegCrossingClosesEachArmFiveBeyondItsKerbEnd) {
    Line(-50, 0, 50, 0, L"AXIS");
    Line(0, -50, 0, 50, L"AXIS");
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1})
            Corner(sx, sy);
    }
    Script(AutoSteps());
    EXPECT_EQ(Eval(L"(dljck_createbj)"), L"nil");
    const std::vector<AcDbObjectId> made = Boundaries();
    ASSERT_EQ(made.size(), 1u);
    CheckBoundary(made[0]);
    // Each arm is crossed 5.00 beyond its kerb end (17.5 from the centre).
    const struct {
        double x, y;
    } onIt[] = {{22.5, 0}, {22.5, 7.5}, {22.5, -7.5}, {-22.5, 0}, {0, 22.5}, {0, -22.5}, {7.5, -20}, {17.5 - 7.0710678, 17.5 - 7.0710678}};
    for (const auto& p : onIt)
        EXPECT_LT(Off(made[0], p.x, p.y), 1e-6) << p.x << "," << p.y;
    // Collinear vertices are thinned: four corners of two vertices each and
    // the arcs' ends.
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, made[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(p->numVerts(), 16u);
    p->close();
}

TEST_F(BoundaryMethodsTest, ATJunctionClosesAcrossTheThroughRoadAlongItsFarEdge) {
    Line(-50, 0, 50, 0, L"AXIS");
    Line(0, 0, 0, 50, L"AXIS");
    Corner(1, 1);
    Corner(-1, 1);
    Line(-50, -7.5, 50, -7.5, L"ROAD");
    Script(AutoSteps(3));
    Eval(L"(dljck_createbj)");
    const std::vector<AcDbObjectId> made = Boundaries();
    ASSERT_EQ(made.size(), 1u);
    CheckBoundary(made[0]);
    for (const auto& [x, y] : {std::pair{20.5, 7.5}, {20.5, -7.5}, {-20.5, -7.5}, {0.0, -7.5}, {0.0, 20.5}})
        EXPECT_LT(Off(made[0], x, y), 1e-6) << x << "," << y;
    EXPECT_GT(Off(made[0], 25, -7.5), 1);
}

TEST_F(BoundaryMethodsTest, AutomaticBuildsThatCannotClose) {
    const struct {
        const char* what;
        bool kerbs;
        double axisHalf; // the horizontal axis's half length
        const wchar_t* message;
        bool box;
        int corners = 4;  // kerb returns drawn, from the south-west
        size_t left = 0;  // open pieces left on the boundary layer
    } rows[] = {
        {"road edges without kerb returns", false, 50, L"在自动构造边界线之前请先进行道路倒角!", true},
        // 17.5 + 5 lies beyond an axis 20 long each way: no closing point.
        {"an axis too short for the closing point", true, 20, L"\n不能构造交叉口边界....", false},
        // The north-east corner missing: both axes hold three edge pieces, so
        // no arm is closed and the three kerb returns stay, each open.
        {"a crossing without one of its corners", true, 50, L"\n不能构造交叉口边界....", false, 3, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        Line(-row.axisHalf, 0, row.axisHalf, 0, L"AXIS");
        Line(0, -50, 0, 50, L"AXIS");
        if (row.kerbs) {
            int drawn = 0;
            for (int sx : {-1, 1}) {
                for (int sy : {-1, 1})
                    if (drawn++ < row.corners) Corner(sx, sy);
            }
        } else {
            for (double s : {-7.5, 7.5}) {
                Line(-50, s, 50, s, L"ROAD");
                Line(s, -50, s, 50, L"ROAD");
            }
        }
        // A failed automatic build ends the menu.
        Script(L"\n" + Pick(-60, -60) + L"\n" + Pick(60, 60) + L"\n\n" + (row.box ? L"OK\n" : L""));
        acedClearCommandLineText();
        EXPECT_EQ(Eval(L"(dljck_createbj)"), L"nil");
        EXPECT_TRUE(Shown(row.message));
        EXPECT_TRUE(Shown(L"\n不能构造交叉口边界...."));
        const std::vector<AcDbObjectId> left = Boundaries();
        EXPECT_EQ(left.size(), row.left);
        for (AcDbObjectId id : left) {
            AcDbObjectPointer<AcDbPolyline> piece(id, AcDb::kForRead);
            ASSERT_EQ(piece.openStatus(), Acad::eOk);
            EXPECT_FALSE(piece->isClosed());
            double width = 0;
            EXPECT_EQ(piece->getConstantWidth(width), Acad::eOk);
            EXPECT_DOUBLE_EQ(width, 0.5);
        }
    }
}

TEST_F(BoundaryMethodsTest, TheMenuEndsWhenTheAutomaticCornerIsCancelled) {
    Script(L"\n<esc>\n");
    EXPECT_EQ(Eval(L"(dljck_createbj)"), L"nil");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(BoundaryMethodsTest, DrawnBoundaries) {
    const struct {
        const char* what;
        std::wstring steps;
        bool made;
        const wchar_t* message;
    } rows[] = {
        {"a triangle", Pick(0, 0) + L"\n" + Pick(20, 0) + L"\n" + Pick(20, 20) + L"\n\n", true, nullptr},
        {"Enter after the start point", Pick(0, 0) + L"\n\n", false, nullptr},
        {"two vertices", Pick(0, 0) + L"\n" + Pick(20, 0) + L"\n\n", false, nullptr},
        {"a bow-tie", Pick(0, 0) + L"\n" + Pick(20, 20) + L"\n" + Pick(20, 0) + L"\n" + Pick(0, 20) + L"\n\n", false,
         L"\n所绘边界有交叉,请重绘!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Script(L"H\n" + row.steps + L"E\n");
        acedClearCommandLineText();
        Eval(L"(dljck_createbj)");
        const std::vector<AcDbObjectId> all = suitetest::Entities(Db());
        ASSERT_EQ(all.size(), row.made ? 1u : 0u);
        if (row.made) {
            CheckBoundary(all[0]);
            AcDbPolyline* p = nullptr;
            ASSERT_EQ(acdbOpenObject(p, all[0], AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(std::wstring(p->layer()), L"PP-DL-JCKBJ");
            p->erase();
            p->close();
        }
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message));
        }
    }
}

TEST_F(BoundaryMethodsTest, CurvesChainedOneByOneCloseAtTheExtendedCorner) {
    Line(0, 0, 20, 0, L"OTHER");
    Line(20, 0, 20, 20, L"OTHER");
    const AcDbObjectId top = Line(20, 20, 0, 20, L"PP-DL-JCKBJ");
    Line(0, 20, 0, 2, L"OTHER");
    // A line 30 away from everything: the gap is too wide.
    Line(50, 50, 60, 50, L"OTHER");
    Script(Pick(10, 0) + L"\n" + Pick(55, 50) + L"\n" + Pick(20, 10) + L"\n" + Pick(10, 20) + L"\n" + Pick(0, 10) +
           L"\n");
    acedClearCommandLineText();
    Eval(L"(dljck_userselcurvecreateboundary)");
    EXPECT_TRUE(Shown(L"\n缺口过大!!!"));
    EXPECT_TRUE(Shown(L"\n构造边界成功!!!"));
    const std::vector<AcDbObjectId> made = Boundaries();
    ASSERT_EQ(made.size(), 1u);
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, made[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(p->isClosed());
    AcGePoint2d first, last;
    p->getPointAt(0, first);
    p->getPointAt(p->numVerts() - 1, last);
    EXPECT_LT(first.distanceTo(At2(0, 0)), 1e-6);
    EXPECT_LT(last.distanceTo(At2(0, 0)), 1e-6);
    p->close();
    // The curve on the boundary layer was used up; the others stay.
    bool erased = false;
    ASSERT_EQ(KV::IsErased(top, erased), true);
    EXPECT_TRUE(erased);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"OTHER").size(), 4u);
}

// The curves are picked as the designer sees them where a label lies under
// them: a stake label "K0+010" (2.5 high, its box over y -1 to 1.5 from
// x 8) drawn before the square's bottom and one "K0+020" before its right
// side, each pick inside a label's box on the curve drawn over it, take the
// curve and the boundary closes; a label drawn after the curve, over it,
// is what the pick takes there, and the command says what it wants and
// ends. Each row draws its square 100 further along.
TEST_F(BoundaryMethodsTest, ACurveDrawnOverALabelIsPickedOnTheLabel) {
    auto label = [&](double x, double y, const wchar_t* text) {
        return Add(new AcDbText(At(x, y), text, AcDbObjectId::kNull, 2.5, 0), L"OTHER");
    };
    const struct {
        const char* what;
        bool labelsOver; // the labels drawn after the curves
        const wchar_t* message;
        size_t boundaries; // made so far
    } rows[] = {
        {"labels drawn before the curves", false, L"\n构造边界成功!!!", 1},
        {"a label drawn over the first curve", true, L"\n请选择直线、圆弧、或者PLine线。", 1},
    };
    double dx = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<AcDbObjectId> labels;
        if (!row.labelsOver) labels = {label(dx + 8, -1, L"K0+010"), label(dx + 19, 9, L"K0+020")};
        Line(dx + 0, 0, dx + 20, 0, L"OTHER");
        Line(dx + 20, 0, dx + 20, 20, L"OTHER");
        Line(dx + 20, 20, dx + 0, 20, L"OTHER");
        Line(dx + 0, 20, dx + 0, 2, L"OTHER");
        if (row.labelsOver) {
            labels = {label(dx + 8, -1, L"K0+010")};
            Script(Pick(dx + 10, 0) + L"\n");
        } else {
            Script(Pick(dx + 10, 0) + L"\n" + Pick(dx + 20, 10) + L"\n" + Pick(dx + 10, 20) + L"\n" +
                   Pick(dx + 0, 10) + L"\n");
        }
        acedClearCommandLineText();
        Eval(L"(dljck_userselcurvecreateboundary)");
        EXPECT_TRUE(Shown(row.message));
        EXPECT_EQ(Boundaries().size(), row.boundaries);
        // The labels stay as they were.
        for (const AcDbObjectId& id : labels) {
            bool erased = true;
            ASSERT_TRUE(KV::IsErased(id, erased));
            EXPECT_FALSE(erased);
        }
        dx += 100;
    }
    const std::vector<AcDbObjectId> made = Boundaries();
    ASSERT_EQ(made.size(), 1u);
    CheckBoundary(made[0]);
    EXPECT_LT(Off(made[0], 10, 0), 1e-6);
    EXPECT_LT(Off(made[0], 20, 10), 1e-6);
}

struct Bulged {
    double x, y, bulge;
};

std::vector<Bulged> Vertices(const AcDbPolyline& p) {
    std::vector<Bulged> out;
    for (unsigned i = 0; i < p.numVerts(); ++i) {
        AcGePoint2d at;
        double b = 0;
        p.getPointAt(i, at);
        p.getBulgeAt(i, b);
        out.push_back({at.x - boundarytest::kX0, at.y - boundarytest::kY0, b});
    }
    return out;
}

TEST_F(BoundaryMethodsTest, CurvesJoinTheChainAtTheNearerEnd) {
    const double k = M_PI / 180;
    const struct {
        const char* what;
        std::shared_ptr<AcDbCurve> curve;
        bool joined;
        std::vector<Bulged> chain;
    } rows[] = {
        // The chain runs (0,0) to (10,0); the gap tolerance is 4.
        {"a line at the start, gap above 2: its near end too", std::make_shared<AcDbLine>(At(-3, 0), At(-13, 0)),
         true, {{-13, 0, 0}, {-3, 0, 0}, {0, 0, 0}, {10, 0, 0}}},
        {"a line at the start, gap 1", std::make_shared<AcDbLine>(At(-1, 0), At(-11, 0)), true,
         {{-11, 0, 0}, {0, 0, 0}, {10, 0, 0}}},
        {"a line at the end, gap 3: only its far end", std::make_shared<AcDbLine>(At(13, 0), At(23, 0)), true,
         {{0, 0, 0}, {10, 0, 0}, {23, 0, 0}}},
        {"a line at the start, forwards", std::make_shared<AcDbLine>(At(-10, 0), At(-1, 0)), true,
         {{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}}},
        {"a quarter arc at the end", std::make_shared<AcDbArc>(At(10, 5), 5, -90 * k, 0), true,
         {{0, 0, 0}, {10, 0, 0.414214}, {15, 5, 0}}},
        {"a quarter arc ending at the start", std::make_shared<AcDbArc>(At(0, 5), 5, 180 * k, 270 * k), true,
         {{-5, 5, 0.414214}, {0, 0, 0}, {10, 0, 0}}},
        {"a quarter arc starting at the start: reversed", std::make_shared<AcDbArc>(At(0, -5), 5, 90 * k, 180 * k),
         true, {{-5, -5, -0.414214}, {0, 0, 0}, {10, 0, 0}}},
        // θ 0.03: |tan(θ/4)| below 0.01, joined straight.
        {"a flat arc at the end", std::make_shared<AcDbArc>(At(10, 1000), 1000, -90 * k, -90 * k + 0.03), true,
         {{0, 0, 0}, {10, 0, 0}, {10 + 1000 * std::sin(0.03), 1000 - 1000 * std::cos(0.03), 0}}},
        {"a gap too wide", std::make_shared<AcDbLine>(At(20, 0), At(30, 0)), false, {{0, 0, 0}, {10, 0, 0}}},
        {"a circle", std::make_shared<AcDbCircle>(At(12, 0), AcGeVector3d::kZAxis, 1), false,
         {{0, 0, 0}, {10, 0, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbPolyline chain;
        chain.addVertexAt(0, At2(0, 0));
        chain.addVertexAt(1, At2(10, 0));
        EXPECT_EQ(junctionwork::AppendCurveToChain(&chain, row.curve.get(), 4.0), row.joined);
        const std::vector<Bulged> got = Vertices(chain);
        ASSERT_EQ(got.size(), row.chain.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, row.chain[i].x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, row.chain[i].y, 1e-6) << i;
            EXPECT_NEAR(got[i].bulge, row.chain[i].bulge, 1e-6) << i;
        }
    }
    // A polyline appended reversed: its bulges negated, one vertex on.
    AcDbPolyline chain, tail;
    chain.addVertexAt(0, At2(0, 0));
    chain.addVertexAt(1, At2(10, 0));
    tail.addVertexAt(0, At2(20, 0), 0.5);
    tail.addVertexAt(1, At2(15, 0), 0.25);
    tail.addVertexAt(2, At2(10, 0));
    ASSERT_TRUE(junctionwork::AppendCurveToChain(&chain, &tail, 4.0));
    const std::vector<Bulged> got = Vertices(chain);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[1].bulge, -0.25, 1e-12);
    EXPECT_NEAR(got[2].x, 15, 1e-6);
    EXPECT_NEAR(got[2].bulge, -0.5, 1e-12);
    EXPECT_NEAR(got[3].x, 20, 1e-6);
}

TEST_F(BoundaryMethodsTest, SelfCrossingAndTheClosingCorner) {
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> points;
        bool closed, simple;
    } rows[] = {
        {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true},
        {"a bow-tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, false},
        {"an open zigzag", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, false, true},
        {"an open hook crossing its first segment", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, -5}}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbPolyline p;
        for (const auto& [x, y] : row.points)
            p.addVertexAt(p.numVerts(), At2(x, y));
        p.setClosed(row.closed);
        EXPECT_EQ(junctionwork::IsSimpleBoundary(&p), row.simple);
    }
    AcDbPolyline open;
    for (const auto& [x, y] : {std::pair{1.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}, {0.0, 1.0}})
        open.addVertexAt(open.numVerts(), At2(x, y));
    AcGePoint3d corner;
    ASSERT_TRUE(junctionwork::GetChainClosingCorner(&open, corner));
    EXPECT_LT(corner.distanceTo(At(0, 0)), 1e-6);
    AcDbPolyline two;
    two.addVertexAt(0, At2(0, 0));
    two.addVertexAt(1, At2(10, 0));
    EXPECT_FALSE(junctionwork::GetChainClosingCorner(&two, corner));
}

TEST_F(BoundaryMethodsTest, TracedBoundariesAroundAPoint) {
    const struct {
        const char* what;
        const wchar_t* method;
        bool yes;
        bool made;
        const wchar_t* message;
    } rows[] = {
        {"chosen entities, confirmed", L"X", true, true, nullptr},
        {"chosen entities, declined", L"X", false, false, nullptr},
        {"road edges and closing lines", L"C", true, true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // Two road edges and two closing lines round a 20 by 10 area.
        Line(0, 0, 20, 0, L"ROAD");
        Line(0, 10, 20, 10, L"ROAD");
        Line(0, -1, 0, 11, L"OTHER");
        Line(20, -1, 20, 11, L"OTHER");
        const std::wstring edges = Pick(10, 0) + L"\n" + Pick(10, 10) + L"\n\n";
        const std::wstring closing = Pick(0, 5) + L"\n" + Pick(20, 5) + L"\n\n";
        const std::wstring chosen = std::wstring(row.method) == L"X" ? Pick(10, 0) + L"\n" + Pick(10, 10) + L"\n" +
                                                                            closing
                                                                      : edges + closing;
        Script(std::wstring(row.method) + L"\n" + chosen + Pick(10, 5) + L"\n" + (row.yes ? L"\n" : L"N\n") + L"E\n");
        Eval(L"(dljck_createbj)");
        const std::vector<AcDbObjectId> made = Boundaries();
        ASSERT_EQ(made.size(), row.made ? 1u : 0u);
        // Nothing traced is left beside the boundary.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), row.made ? 1u : 0u);
        if (!row.made) continue;
        CheckBoundary(made[0]);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 10.0}, {0.0, 10.0}})
            EXPECT_LT(Off(made[0], x, y), 1e-6) << x << "," << y;
    }
}

class TwoRoadsBoundaryTest : public tworoads::TwoRoadsTest {};

// The automatic build on a junction of two roads whose main centre line is a
// straight and then a spiral: the pieces make one axis, so any window holding
// the junction, whether or not it reaches the spiral or the road's start,
// builds the same closed boundary through the closing corners 5 beyond the
// kerb returns' ends.
TEST_F(TwoRoadsBoundaryTest, AnyWindowHoldingTheJunctionBuildsTheSameBoundary) {
    DrawRoads();
    const struct {
        const char* what;
        double x1, y1, x2, y2;
    } windows[] = {
        {"inside the first straight", 3, -60, 80, 60},
        {"over the road's start and its first spiral", -10, -70, 90, 70},
        {"over the spiral only", 3, -60, 90, 60},
    };
    // Counter-clockwise from the west arm: each arm's two closing corners and
    // the kerb returns' ends between them.
    const double vertices[16][2] = {{9, -7},  {14, -7},  {34, -27}, {34, -32}, {46, -32}, {46, -27},
                                    {66, -7}, {71, -7},  {71, 7},   {66, 7},   {46, 27},  {46, 32},
                                    {34, 32}, {34, 27},  {14, 7},   {9, 7}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        for (AcDbObjectId id : Boundaries()) {
            AcDbObjectPointer<AcDbEntity> old(id, AcDb::kForWrite);
            ASSERT_EQ(old->erase(), Acad::eOk);
        }
        acedClearCommandLineText();
        Script(L"\n" + Pick(window.x1, window.y1) + L"\n" + Pick(window.x2, window.y2) + L"\n\nE\n");
        EXPECT_EQ(Eval(L"(dljck_createbj)"), L"nil");
        EXPECT_EQ(std::wstring(acedCommandLineText()).find(L"不能构造交叉口边界"), std::wstring::npos);
        // A refused build ends the menu before its E: the next row starts afresh.
        platform::Interaction& script = platform::Interaction::Instance();
        EXPECT_EQ(script.Pending(), 0u);
        while (script.Pending() > 0) script.Next(L"prompt");
        const std::vector<AcDbObjectId> made = Boundaries();
        EXPECT_EQ(made.size(), 1u);
        if (made.size() != 1u) continue;
        AcDbObjectPointer<AcDbPolyline> boundary(made[0], AcDb::kForRead);
        ASSERT_EQ(boundary.openStatus(), Acad::eOk);
        EXPECT_TRUE(boundary->isClosed());
        double width = 0;
        EXPECT_EQ(boundary->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 0.5);
        ASSERT_EQ(boundary->numVerts(), 16u);
        for (const auto& [x, y] : vertices) {
            double nearest = 1e9;
            for (unsigned i = 0; i < boundary->numVerts(); ++i) {
                AcGePoint2d v;
                boundary->getPointAt(i, v);
                nearest = std::min(nearest, v.distanceTo(At2(x, y)));
            }
            EXPECT_LT(nearest, 1e-6) << x << "," << y;
        }
        // The arms are closed across at the closing points on the centre lines.
        for (const auto& [x, y] : {std::pair{9.0, 0.0}, {71.0, 0.0}, {40.0, -32.0}, {40.0, 32.0}})
            EXPECT_LT(Off(made[0], x, y), 1e-6) << x << "," << y;
    }
}

} // namespace
