// TRIM and EXTEND driven as the suite drives them: edge sets, picks given as
// (entity point) pairs, fences, the projection and edge modes.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "edimpl.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-9;
const double kPi = std::acos(-1.0);

// Each test draws into the database EditTest sets up, runs TRIM or EXTEND through acedCommand or
// LISP, and reads the geometry back. The helpers that open an entity close it again before
// returning, so the next command can open the same object for write.
class TrimTest : public EditTest {
protected:
    // The table tests call TearDown and SetUp themselves between rows, so this also puts both
    // modes back after a row that changed them through a command option. EDGEMODE 0 takes the
    // edges as drawn, and PROJMODE 1 lets edges and objects meet in plan.
    void SetUp() override {
        EditTest::SetUp();
        ed::detail::SetVarNumber(L"EDGEMODE", 0);
        ed::detail::SetVarNumber(L"PROJMODE", 1);
    }

    // Both ends share one z. ProjectionMode is the test that passes it, to lift the edge off the
    // object's plane.
    static AcDbObjectId line(double x0, double y0, double x1, double y1, double z = 0) {
        return add(new AcDbLine(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z)));
    }
    // A lightweight polyline through (x, y, bulge) rows.
    static AcDbObjectId lwpoly(std::initializer_list<std::array<double, 3>> rows, bool closed = false) {
        // A bulge is the tangent of a quarter of the arc's sweep, positive counterclockwise, and
        // belongs to the segment that starts at its vertex: 1 is a half circle, tan(pi / 8) a
        // quarter circle, 0 a straight segment.
        auto* pl = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& r : rows)
            pl->addVertexAt(i++, AcGePoint2d(r[0], r[1]), r[2]);
        pl->setClosed(closed);
        return add(pl);
    }
    // An erased object does not open for read. The tests use this to tell an object that was
    // replaced by a new entity, such as a circle cut to an arc, from one changed in place.
    static bool live(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
        e->close();
        return true;
    }
    // The start and end points of a curve (false when it is gone).
    static bool ends(AcDbObjectId id, AcGePoint3d& s, AcGePoint3d& e) {
        AcDbCurve* c = nullptr;
        if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) return false;
        c->getStartPoint(s);
        c->getEndPoint(e);
        c->close();
        return true;
    }
    // Vertices (x, y, bulge) of a lightweight or 2d polyline.
    static std::vector<std::array<double, 3>> vertices(AcDbObjectId id) {
        // An id that does not open, or an entity that is neither kind of polyline, gives an empty
        // list, which expectVertices then reports as a wrong count.
        std::vector<std::array<double, 3>> out;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return out;
        // Holds the lightweight form of a 2d polyline. It is declared outside the cast below
        // because pl may point at it for the whole loop.
        AcDbPolyline tmp;
        const AcDbPolyline* pl = AcDbPolyline::cast(e);
        if (auto* p2 = AcDb2dPolyline::cast(e); p2 && p2->toPolyline(tmp) == Acad::eOk) pl = &tmp;
        for (unsigned i = 0; pl && i < pl->numVerts(); ++i) {
            AcGePoint2d p;
            double b = 0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            out.push_back({p.x, p.y, b});
        }
        // Closing comes after the loop because pl may point straight at the open entity.
        e->close();
        return out;
    }
    // The ASSERT leaves only this helper, not the test that called it, so a test goes on to its
    // later checks even when the object is gone.
    static void expectEnds(AcDbObjectId id, AcGePoint3d s, AcGePoint3d e, const std::string& what) {
        AcGePoint3d a, b;
        ASSERT_TRUE(ends(id, a, b)) << what;
        EXPECT_LT(a.distanceTo(s), 1e-9) << what << ": start " << a.x << "," << a.y << "," << a.z;
        EXPECT_LT(b.distanceTo(e), 1e-9) << what << ": end " << b.x << "," << b.y << "," << b.z;
    }
    static void expectVertices(AcDbObjectId id, const std::vector<std::array<double, 3>>& want,
                               const std::string& what) {
        auto got = vertices(id);
        // The counts must agree before the loop, which indexes got by the positions of want.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][static_cast<size_t>(k)], want[i][static_cast<size_t>(k)], 1e-9)
                    << what << " vertex " << i << " item " << k;
    }
    static std::wstring pick(AcDbObjectId id, double x, double y) {
        ads_name n;
        nameOf(id, n);
        double p[3] = {x, y, 0};
        return ed::detail::EntityPickToken(n, p);
    }
    // Names the last entity for LISP.
    static void keep(const wchar_t* symbol) {
        // entlast is read at the moment of the call, so keep has to follow directly after the
        // entity it names and before anything else is drawn.
        ASSERT_NE(eval(L"(setq " + std::wstring(symbol) + L" (entlast))"), L"nil");
    }
};

// Picks through acedCommand with (ename point) pairs: the piece under the
// pick goes, between the nearest edges on either side.
TEST_F(TrimTest, TrimByPick) {
    struct Row {
        const char* name;
        std::function<void()> run; // draws, trims and checks
    };
    // The rows cover an edge on one side of the pick, edges on both sides, closed objects, and
    // polylines whose pieces have to be rebuilt from vertices. An ASSERT inside a row's lambda
    // ends that row alone.
    const Row rows[] = {
        {"end piece of a line",
         [] {
             AcDbObjectId edge = line(5, -5, 5, 5);
             AcDbObjectId obj = line(0, 0, 10, 0);
             ads_name e, o;
             nameOf(edge, e);
             nameOf(obj, o);
             // The only cut, x = 5, lies before the pick at x = 8, so the second of two pieces
             // goes. The line keeps its id with a new end point, hence still two entities in model
             // space.
             ads_point p = {8, 0, 0};
             ASSERT_EQ(acedCommand(RTSTR, L".trim", RTENAME, e, RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p,
                                   RTLE, RTSTR, L"", RTNONE),
                       RTNORM);
             expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), "end piece");
             EXPECT_EQ(modelSpace().size(), 2u);
         }},
        {"middle piece of a line between two edges",
         [] {
             line(3, -5, 3, 5);
             line(7, -5, 7, 5);
             AcDbObjectId obj = line(0, 0, 10, 0);
             ads_name o;
             nameOf(obj, o);
             // The pick is 0.01 off the line, so it works only because trimAt takes the nearest
             // point on the curve. The cuts at 3 and 7 enclose it and the middle of three pieces
             // goes.
             ads_point p = {5, 0.01, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"_.trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR,
                                   L"", RTNONE),
                       RTNORM);
             expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), "first piece");
             // The first piece stays in the original entity and the second is appended, so it is
             // the last entity and the count grows from three to four.
             expectEnds(last(), AcGePoint3d(7, 0, 0), AcGePoint3d(10, 0, 0), "second piece");
             EXPECT_EQ(modelSpace().size(), 4u);
         }},
        {"circle becomes an arc",
         [] {
             line(-10, 0, 10, 0);
             AcDbObjectId c = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
             ads_name o;
             nameOf(c, o);
             // The circle is cut at angles 0 and pi. The pick at 3 pi / 2 has no cut after it
             // before the start of the circle, so the dropped piece runs from pi through the start
             // to 0, and the upper half stays.
             ads_point p = {0, -5, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"",
                                   RTNONE),
                       RTNORM);
             // A circle entity cannot hold an arc, so the old id is erased and the arc comes in as
             // a new entity.
             EXPECT_FALSE(live(c));
             AcDbArc* a = nullptr;
             ASSERT_EQ(acdbOpenObject(a, last(), AcDb::kForRead), Acad::eOk);
             EXPECT_NEAR(a->radius(), 5, kTol);
             EXPECT_NEAR(a->startAngle(), 0, kTol);
             EXPECT_NEAR(a->endAngle(), kPi, kTol);
             a->close();
         }},
        {"polyline with an arc cut inside the arc",
         [] {
             // (0,0) -> (10,0), then a half circle about (10,5) bulging to
             // x = 15, then back to (0,10); the edge y = 5 meets the arc at
             // (15,5).
             AcDbObjectId pl = lwpoly({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}});
             line(12, 5, 20, 5);
             ads_name o;
             nameOf(pl, o);
             // The pick sits at 45 degrees on the arc, past the edge hit at 0 degrees. What stays
             // of the half circle is the quarter from -90 to 0 degrees, so its bulge falls from 1
             // to tan(pi / 8), and the vertices after the hit go.
             double a = kPi / 4;
             ads_point p = {10 + 5 * std::cos(a), 5 + 5 * std::sin(a), 0};
             ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"",
                                   RTNONE),
                       RTNORM);
             expectVertices(pl, {{0, 0, 0}, {10, 0, std::tan(kPi / 8)}, {15, 5, 0}}, "polyline");
         }},
        {"closed polyline keeps the far side",
         [] {
             AcDbObjectId sq = lwpoly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
             line(5, -5, 5, 15);
             ads_name o;
             nameOf(sq, o);
             // The edge cuts the bottom side at (5,0) and the top side at (5,10), and the pick on
             // the right side drops the part with x > 5. The rest runs from the top cut through
             // the polyline's old start to the bottom cut, so it begins at (5,10) and is open.
             ads_point p = {10, 5, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"",
                                   RTNONE),
                       RTNORM);
             expectVertices(sq, {{5, 10, 0}, {0, 10, 0}, {0, 0, 0}, {5, 0, 0}}, "closed polyline");
         }},
        {"2d polyline between two edges",
         [] {
             AcGePoint3dArray pts;
             pts.append(AcGePoint3d(0, 0, 0));
             pts.append(AcGePoint3d(10, 0, 0));
             pts.append(AcGePoint3d(10, 10, 0));
             AcDbObjectId p2 = add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts));
             line(5, -5, 5, 5);
             line(5, 5, 15, 5);
             ads_name o;
             nameOf(p2, o);
             // The cuts are (5,0) on the first segment and (10,5) on the second. The pick lies
             // between them, so the dropped piece takes the corner (10,0) with it.
             ads_point p = {10, 1, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"",
                                   RTNONE),
                       RTNORM);
             expectVertices(p2, {{0, 0, 0}, {5, 0, 0}}, "first piece");
             AcDbEntity* e = nullptr;
             ASSERT_EQ(acdbOpenObject(e, last(), AcDb::kForRead), Acad::eOk);
             // The work is done on a lightweight copy, so this checks that the new piece is turned
             // back into the 2d polyline class the object had.
             EXPECT_NE(AcDb2dPolyline::cast(e), nullptr);
             e->close();
             expectVertices(last(), {{10, 5, 0}, {10, 10, 0}}, "second piece");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // gtest has already run SetUp once, so that state is torn down first. Each row then starts
        // from an empty model space, on which the entity counts and last() depend.
        TearDown();
        SetUp();
        r.run();
    }
}

// The LISP form the suite sends: every visible entity as an edge, then a
// pick pair; an object without an intersection is reported, left alone,
// and the picks go on.
TEST_F(TrimTest, LispPicksAndNoIntersection) {
    line(5, -5, 5, 5);
    AcDbObjectId obj = line(0, 0, 10, 0);
    keep(L"obj");
    AcDbObjectId far = line(20, 20, 30, 20);
    keep(L"far");
    // The failing pick comes first on purpose: the line at y = 20 meets nothing and is reported,
    // and the second pick must still cut obj at x = 5. With the pick at x = 1 the part before the
    // cut goes. The last empty string ends the command.
    EXPECT_EQ(eval(L"(command \"_.trim\" \"\" (list far '(25 20)) (list obj '(1 0)) \"\")"), L"nil");
    EXPECT_TRUE(output(L"Object does not intersect an edge."));
    expectEnds(far, AcGePoint3d(20, 20, 0), AcGePoint3d(30, 20, 0), "untouched");
    expectEnds(obj, AcGePoint3d(5, 0, 0), AcGePoint3d(10, 0, 0), "trimmed");
    // No command may be left waiting for input after the closing Enter.
    EXPECT_EQ(eval(L"(getvar \"CMDACTIVE\")"), L"0");
}

// "F" and fence points: every object crossed loses the piece at the
// crossing; a circle crossed twice loses the arc under the fence once.
TEST_F(TrimTest, TrimByFence) {
    AcDbObjectId edge = line(0, 0, 40, 0);
    std::vector<AcDbObjectId> posts;
    for (double x : {2.0, 4.0, 6.0, 8.0})
        posts.push_back(line(x, -5, x, 5));
    // The fence at y = 1 crosses this line, which starts at y = 0.5, above the edge at y = 0. It
    // is therefore tried, finds no cut and must stay whole.
    AcDbObjectId other = line(30, 0.5, 30, 5); // does not reach the edge
    AcDbObjectId ring = add(new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 2));
    ads_name e;
    nameOf(edge, e);
    // The fence runs along y = 1, parallel to the edge, so the edge itself is not crossed. After
    // the two points, one empty string ends the fence and the next ends the command.
    ads_point a = {0, 1, 0}, b = {40, 1, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"trim", RTENAME, e, RTSTR, L"", RTSTR, L"F", RTPOINT, a, RTPOINT, b, RTSTR,
                          L"", RTSTR, L"", RTNONE),
              RTNORM);
    for (size_t i = 0; i < posts.size(); ++i) {
        // Each post is crossed at y = 1 and cut at y = 0, so the part from -5 to 0 stays.
        double x = 2.0 * (i + 1);
        expectEnds(posts[i], AcGePoint3d(x, -5, 0), AcGePoint3d(x, 0, 0), "post " + std::to_string(i));
    }
    expectEnds(other, AcGePoint3d(30, 0.5, 0), AcGePoint3d(30, 5, 0), "not reaching the edge");
    expectEnds(edge, AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0), "edge");
    // The fence meets the circle twice, at x = 20 - sqrt(3) and x = 20 + sqrt(3). The first
    // crossing removes the upper half and leaves a new arc. The second no longer lies on that arc
    // and must do nothing.
    EXPECT_FALSE(live(ring));
    AcDbArc* arc = nullptr;
    ASSERT_EQ(acdbOpenObject(arc, last(), AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(arc->startAngle(), kPi, kTol);
    EXPECT_NEAR(arc->endAngle(), 0, kTol);
    arc->close();
    // One edge, four posts, the line that was not reached and the arc make seven; the erased
    // circle is not counted.
    EXPECT_EQ(modelSpace().size(), 7u);
}

// EXTEND with a fence: each object crossed grows at the end nearer the
// crossing.
TEST_F(TrimTest, ExtendByFence) {
    AcDbObjectId top = line(0, 10, 20, 10);
    std::vector<AcDbObjectId> posts;
    for (double x : {2.0, 4.0, 6.0})
        posts.push_back(line(x, 0, x, 5));
    // The posts run from y = 0 to y = 5 and the fence crosses them at y = 4, past the middle at
    // 2.5, so the upper end is the one that moves to y = 10. The posts are boundaries too but,
    // being parallel, do not meet each other.
    ASSERT_EQ(eval(L"(command \"extend\" \"\" \"F\" '(0 4) '(20 4) \"\" \"\")"), L"nil");
    for (size_t i = 0; i < posts.size(); ++i) {
        double x = 2.0 * (i + 1);
        expectEnds(posts[i], AcGePoint3d(x, 0, 0), AcGePoint3d(x, 10, 0), "post " + std::to_string(i));
    }
    expectEnds(top, AcGePoint3d(0, 10, 0), AcGePoint3d(20, 10, 0), "boundary");
}

// "P" "V" (plan) lets an edge at another elevation cut; "P" "N" does not.
TEST_F(TrimTest, ProjectionMode) {
    const struct {
        const wchar_t* option;
        bool cut;
    } rows[] = {{L"V", true}, {L"U", true}, {L"N", false}};
    for (const auto& r : rows) {
        // The option is one wide character, narrowed here to label the row.
        SCOPED_TRACE(std::string(r.option, r.option + 1));
        TearDown();
        SetUp();
        // The edge lies 3 above the object. In plan they cross at x = 5; with projection None the
        // point on the object is 3 away from the edge and does not count.
        AcDbObjectId edge = line(5, -5, 5, 5, 3.0);
        AcDbObjectId obj = line(0, 0, 10, 0);
        ads_name en, o;
        nameOf(edge, en);
        nameOf(obj, o);
        ads_point p = {9, 0, 0};
        ASSERT_EQ(acedCommand(RTSTR, L"trim", RTENAME, en, RTSTR, L"", RTSTR, L"P", RTSTR, r.option, RTLB,
                              RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"", RTNONE),
                  RTNORM);
        expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(r.cut ? 5 : 10, 0, 0), "object");
        // The message must appear exactly when nothing was cut, so the check also fails if a cut
        // is made and the message is printed as well.
        EXPECT_EQ(output(L"Object does not intersect an edge."), !r.cut);
    }
}

// EXTEND: the end nearest the pick moves to the first boundary beyond it.
TEST_F(TrimTest, ExtendToBoundary) {
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"line end",
         [] {
             line(10, -5, 10, 5);
             keep(L"b");
             // Drawn but not selected: only b is given as a boundary, so the line must stop at x =
             // 10.
             line(20, -5, 20, 5);
             AcDbObjectId obj = line(0, 0, 5, 0);
             keep(L"obj");
             // The pick at x = 4 is past the middle of the line, 2.5, so the end moves and the
             // start stays.
             ASSERT_EQ(eval(L"(command \"extend\" b \"\" (list obj '(4 0)) \"\")"), L"nil");
             expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), "line");
         }},
        {"line start, nearest of two boundaries",
         [] {
             line(-3, -5, -3, 5);
             line(-8, -5, -8, 5);
             AcDbObjectId obj = line(0, 0, 5, 0);
             keep(L"obj");
             // The pick at x = 1 is nearer the start. Reaching x = -3 adds 3 and reaching x = -8
             // adds 8, so the smaller extension wins.
             ASSERT_EQ(eval(L"(command \"_extend\" \"\" (list obj '(1 0)) \"\")"), L"nil");
             expectEnds(obj, AcGePoint3d(-3, 0, 0), AcGePoint3d(5, 0, 0), "line");
         }},
        {"arc end round its circle",
         [] {
             // Quarter arc 0..90 degrees, radius 5; the boundary from the
             // centre at 135 degrees.
             AcDbObjectId arc = add(new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, kPi / 2));
             line(0, 0, -10, 10);
             ads_name o;
             nameOf(arc, o);
             // 1.4 radians lies past the middle of the quarter arc, pi / 4, so the end angle is
             // the one that grows, from pi / 2 to 3 pi / 4.
             ads_point p = {5 * std::cos(1.4), 5 * std::sin(1.4), 0};
             ASSERT_EQ(acedCommand(RTSTR, L"extend", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR,
                                   L"", RTNONE),
                       RTNORM);
             AcDbArc* a = nullptr;
             ASSERT_EQ(acdbOpenObject(a, arc, AcDb::kForRead), Acad::eOk);
             EXPECT_NEAR(a->startAngle(), 0, kTol);
             EXPECT_NEAR(a->endAngle(), 3 * kPi / 4, kTol);
             a->close();
         }},
        {"polyline end with its arc",
         [] {
             // A line then a quarter arc about (10,5) from (10,0) to (15,5);
             // the boundary y = 8 is met further round the circle.
             AcDbObjectId pl = lwpoly({{0, 0, 0}, {10, 0, std::tan(kPi / 8)}, {15, 5, 0}});
             line(0, 8, 30, 8);
             ads_name o;
             nameOf(pl, o);
             // The circle of the last segment meets y = 8 at (14,8) and, further round, at (6,8).
             // The nearer one must win.
             ads_point p = {15, 4.9, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"extend", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR,
                                   L"", RTNONE),
                       RTNORM);
             // The arc grows from 90 degrees by asin(3 / 5), about 36.87, to 126.87 degrees, so
             // the bulge becomes tan(31.72 degrees), about 0.618. No vertex is added; the last one
             // moves.
             double ang = std::asin(3.0 / 5.0); // (10 + 4, 5 + 3)
             expectVertices(pl, {{0, 0, 0}, {10, 0, std::tan((kPi / 2 + ang) / 4)}, {14, 8, 0}}, "polyline");
         }},
        {"polyline end with its arc, at survey coordinates",
         [] {
             // Neighbouring doubles near 3000000 are about 4.7e-10 apart, so the 1e-9 comparison
             // leaves room for only about two rounding steps in y. The row catches arithmetic that
             // loses digits far from the origin.
             const double ox = 500000, oy = 3000000;
             AcDbObjectId pl = lwpoly({{ox, oy, 0}, {10 + ox, oy, std::tan(kPi / 8)}, {15 + ox, 5 + oy, 0}});
             line(ox, 8 + oy, 30 + ox, 8 + oy);
             ads_name o;
             nameOf(pl, o);
             ads_point p = {15 + ox, 4.9 + oy, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"extend", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR,
                                   L"", RTNONE),
                       RTNORM);
             double ang = std::asin(3.0 / 5.0);
             expectVertices(pl,
                            {{ox, oy, 0}, {10 + ox, oy, std::tan((kPi / 2 + ang) / 4)}, {14 + ox, 8 + oy, 0}},
                            "polyline");
         }},
        {"2d polyline end",
         [] {
             AcGePoint3dArray pts;
             pts.append(AcGePoint3d(0, 0, 0));
             pts.append(AcGePoint3d(5, 0, 0));
             pts.append(AcGePoint3d(5, 5, 0));
             AcDbObjectId p2 = add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts));
             line(0, 9, 10, 9);
             ads_name o;
             nameOf(p2, o);
             // The pick is 9 along a path of length 10, so the end moves. The last vertex goes
             // from (5,5) to (5,9) and the count stays at three.
             ads_point p = {5, 4, 0};
             ASSERT_EQ(acedCommand(RTSTR, L"extend", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR,
                                   L"", RTNONE),
                       RTNORM);
             expectVertices(p2, {{0, 0, 0}, {5, 0, 0}, {5, 9, 0}}, "2d polyline");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        r.run();
    }
}

// A boundary that stops short of the object's path: only with extended
// edges (EDGEMODE 1, or "E" "E" in the command) does the object reach it.
TEST_F(TrimTest, ExtendWithExtendedEdges) {
    // The two middle rows reach the boundary by the variable and by the option. The last starts
    // with EDGEMODE 1 and answers N, so the option has to override the variable.
    const struct {
        const char* name;
        int edgemode;
        const wchar_t* option; // answered with "E" first, or null
        bool reaches;
    } rows[] = {
        {"edges as drawn", 0, nullptr, false},
        {"EDGEMODE 1", 1, nullptr, true},
        {"E E in the command", 0, L"E", true},
        {"E N in the command", 1, L"N", false},
    };
    // At the origin and moved to survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}})
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << ox);
            TearDown();
            SetUp();
            // This has to follow SetUp, which sets EDGEMODE to 0.
            ed::detail::SetVarNumber(L"EDGEMODE", r.edgemode);
            // The boundary starts 2 above the object's path, so as drawn the two do not meet; its
            // line crosses the path at x = 10.
            AcDbObjectId b = line(10 + ox, 2 + oy, 10 + ox, 8 + oy);
            AcDbObjectId obj = line(ox, oy, 5 + ox, oy);
            ads_name bn, o;
            nameOf(b, bn);
            nameOf(obj, o);
            ads_point p = {4 + ox, oy, 0};
            // The first "E" picks the Edge option at the object prompt and r.option answers the
            // question that follows. The command then goes back to the object prompt for the pick.
            int rc = r.option ? acedCommand(RTSTR, L"extend", RTENAME, bn, RTSTR, L"", RTSTR, L"E", RTSTR,
                                            r.option, RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"", RTNONE)
                              : acedCommand(RTSTR, L"extend", RTENAME, bn, RTSTR, L"", RTLB, RTENAME, o,
                                            RTPOINT, p, RTLE, RTSTR, L"", RTNONE);
            ASSERT_EQ(rc, RTNORM);
            expectEnds(obj, AcGePoint3d(ox, oy, 0), AcGePoint3d((r.reaches ? 10 : 5) + ox, oy, 0), "object");
            EXPECT_EQ(output(L"No edge in that direction."), !r.reaches);
            // Counting the boundary as extended is for the search alone; the entity must not grow.
            expectEnds(b, AcGePoint3d(10 + ox, 2 + oy, 0), AcGePoint3d(10 + ox, 8 + oy, 0), "boundary");
        }
}

// Trimming with extended edges: the short edge cuts where its line would.
TEST_F(TrimTest, TrimWithExtendedEdge) {
    // The edge spans y = 2 to 8 and the object lies on y = 0, so the cut at x = 5 exists only with
    // the edge extended.
    ed::detail::SetVarNumber(L"EDGEMODE", 1);
    line(5, 2, 5, 8);
    AcDbObjectId obj = line(0, 0, 10, 0);
    ads_name o;
    nameOf(obj, o);
    ads_point p = {9, 0, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"", RTNONE),
              RTNORM);
    expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), "object");
}

// What cannot be trimmed or extended is reported and left as it was:
// circles have no end to extend, a line on a locked layer stays.
TEST_F(TrimTest, RefusedObjects) {
    // Serves as boundary for the circle and, later, as an edge that would cut the locked line at
    // (0,0).
    line(-10, 0, 10, 0);
    AcDbObjectId c = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    ads_name o;
    nameOf(c, o);
    ads_point p = {0, 5, 0};
    ASSERT_EQ(
        acedCommand(RTSTR, L"extend", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTSTR, L"", RTNONE),
        RTNORM);
    EXPECT_TRUE(output(L"Cannot EXTEND this object."));
    EXPECT_TRUE(live(c));

    // Making the layer also makes it current, so the line drawn next lands on it.
    ASSERT_EQ(eval(L"(command \"layer\" \"m\" \"fixed\" \"lo\" \"fixed\" \"\")"), L"nil");
    AcDbObjectId locked = line(0, -3, 0, 3); // on the current layer "fixed"
    keep(L"locked");
    // The edge on y = 0 does cross this line, so it is the lock and not a missing edge that stops
    // the trim.
    ASSERT_EQ(eval(L"(command \"trim\" \"\" (list locked '(0 2)) \"\")"), L"nil");
    EXPECT_TRUE(output(L"The object is on a locked layer."));
    expectEnds(locked, AcGePoint3d(0, -3, 0), AcGePoint3d(0, 3, 0), "locked");
}

// Splines cut as edges (through their chords, so to a small tolerance)
// but cannot be cut themselves.
TEST_F(TrimTest, SplineEdges) {
    AcGePoint3dArray fit;
    for (double y : {-6.0, -2.0, 2.0, 6.0})
        fit.append(AcGePoint3d(5, y, 0));
    AcDbObjectId spline = add(new AcDbSpline(fit));
    AcDbObjectId obj = line(0, 0, 10, 0);
    ads_name o, sp;
    nameOf(obj, o);
    nameOf(spline, sp);
    // Both picks go into one command: p trims the line against the spline, then q picks the spline
    // itself, which must be refused without undoing the first cut.
    ads_point p = {9, 0, 0}, q = {5, 3, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"trim", RTSTR, L"", RTLB, RTENAME, o, RTPOINT, p, RTLE, RTLB, RTENAME, sp,
                          RTPOINT, q, RTLE, RTSTR, L"", RTNONE),
              RTNORM);
    AcGePoint3d s, e;
    ASSERT_TRUE(ends(obj, s, e));
    EXPECT_LT(s.distanceTo(AcGePoint3d(0, 0, 0)), 1e-9);
    // The new end comes from a chord of the spline and gets the looser 1e-3; the start is
    // untouched and must still agree to 1e-9.
    EXPECT_LT(e.distanceTo(AcGePoint3d(5, 0, 0)), 1e-3);
    EXPECT_TRUE(output(L"Cannot TRIM this object."));
    EXPECT_TRUE(live(spline));
}

// Esc at the object prompt cancels; what was done before stays.
TEST_F(TrimTest, EscapeCancels) {
    line(5, -5, 5, 5);
    AcDbObjectId obj = line(0, 0, 10, 0);
    // The queued answers are an empty one, which takes every entity as an edge, and then Esc at
    // the object prompt.
    answers({L"", L"<esc>"});
    ASSERT_EQ(acedCommand(RTSTR, L"trim", RTNONE), RTCAN);
    expectEnds(obj, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), "object");
}

} // namespace
