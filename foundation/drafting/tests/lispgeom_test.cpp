// The geometry LISP functions and the largest fillet radius, on small
// drawings made by the tests.
#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/fillet.h"
#include "drafting/oentity.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include "drafting_test.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using draftingtest::DraftingTest;
using ge::kPi;

// Calls the drafting geometry functions from two sides: LISP expressions run through Eval, and KV
// calls on the entities those expressions left in the drawing. Value puts a result into the symbol
// r and flattens it into result buffers, Real narrows that to one number, and Line makes an entity
// and returns an expression naming it. Entities and symbols stay alive within a test, and entlast
// or acdbEntLast means the newest entity, so the order of creation matters. Printed hands over the
// messages gathered so far and starts afresh, which is why a bare call to it stands before many
// checks of a message.
class LispGeomTest : public DraftingTest {
protected:
    // Evaluates `expr` into the symbol r and returns its items (a list's
    // items, or the single value).
    std::vector<resbuf> Value(const std::wstring& expr) {
        // The result goes through a symbol because Eval gives back printed text, while the symbol
        // yields typed buffers with unrounded reals. The argument expression is evaluated before r
        // is overwritten, so it may itself use r.
        Eval(L"(setq r " + expr + L")");
        resbuf* v = nullptr;
        std::vector<resbuf> out;
        if (acedGetSym(L"r", &v) != RTNORM) return out;
        for (resbuf* rb = v; rb; rb = rb->rbnext) {
            // Dropping the list brackets flattens nesting: ((5.0 0.0 0.0) 2.0) would come out as a
            // point and a real.
            if (rb->restype == RTLB || rb->restype == RTLE) continue;
            // The copy is shallow. Its link, and a string pointer if it has one, lead into the
            // chain released below, so neither may survive in the copy; numbers and points are
            // held by value.
            resbuf copy = *rb;
            copy.rbnext = nullptr;
            if (copy.restype == RTSTR) copy.restype = RTNONE; // strings are not kept
            out.push_back(copy);
        }
        acutRelRb(v);
        return out;
    }
    // Accepts exactly one item of type RTREAL, so an integer result is a failure too. The NAN
    // returned then also fails the caller's EXPECT_NEAR, since no comparison with NAN holds.
    double Real(const std::wstring& expr) {
        auto v = Value(expr);
        EXPECT_EQ(v.size(), 1u) << platform::WideToUtf8(expr);
        if (v.size() != 1 || v[0].restype != RTREAL) {
            ADD_FAILURE() << "no real from " << platform::WideToUtf8(expr);
            return NAN;
        }
        return v[0].resval.rreal;
    }
    // The entity is made at once, while the caller is still building its own expression. The
    // returned text means the newest entity, so it must be evaluated before another one is made.
    // Fifteen digits keep a value such as 3000001.0000005 intact.
    std::wstring Line(double x1, double y1, double x2, double y2) {
        wchar_t buf[200];
        swprintf(buf, 200, L"(entmake '((0 . \"LINE\") (10 %.15g %.15g 0.0) (11 %.15g %.15g 0.0)))", x1, y1,
                 x2, y2);
        Eval(buf);
        return L"(entlast)";
    }
};

// In a corner of angle a with usable length L the largest radius is L * tan(a / 2). The right
// angle gives 10 * tan 45 = 10 and the 60 degree corner 5 * tan 30 = 2.887; the function is
// expected to return 0.1 less, 9.9 and 2.787.
TEST_F(LispGeomTest, FilletBetweenTwoLines) {
    const double c60 = std::cos(kPi / 3) * 5, s60 = std::sin(kPi / 3) * 5;
    struct Case {
        double l2x1, l2y1, l2x2, l2y2, pick2x, pick2y;
        double radius; // NAN: no radius
        const wchar_t* message;
    } cases[] = {
        {0, 0, 0, 10, 0, 9, 9.9, L""},                                            // right angle, 10 long
        {0, 0, c60, s60, c60 * 0.9, s60 * 0.9, std::tan(kPi / 6) * 5 - 0.1, L""}, // 60 degrees, 5 usable
        {0, 1, 10, 1.0000005, 9, 1, NAN, L"\n两线平行"},                          // nearly parallel
    };
    // At the origin and moved to survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}})
        for (const Case& c : cases) {
            // The first line is the same in each case. The second one of the last case climbs 5e-7
            // over a length of 10, an angle of 5e-8 radians, and must still count as parallel.
            Eval(L"(setq e1 " + Line(ox, oy, 10 + ox, oy) + L")");
            Eval(L"(setq e2 " + Line(c.l2x1 + ox, c.l2y1 + oy, c.l2x2 + ox, c.l2y2 + oy) + L")");
            // Empties the message buffer, so that the comparison at the end of the round sees the
            // fillet call's output alone.
            Printed();
            wchar_t expr[300];
            // Both picks lie nine tenths of the way along their lines, on the side away from the
            // corner.
            swprintf(expr, 300, L"(kv_js_f_max e1 '(%.15g %.15g 0.0) e2 '(%.15g %.15g 0.0))", 9 + ox, oy,
                     c.pick2x + ox, c.pick2y + oy);
            auto v = Value(expr);
            // A nil result can arrive as no item at all or as one RTNIL item, so both are
            // accepted.
            if (std::isnan(c.radius)) {
                EXPECT_TRUE(v.empty() || v[0].restype == RTNIL) << c.l2y2 << " at " << ox;
            } else {
                ASSERT_EQ(v.size(), 1u) << ox;
                ASSERT_EQ(v[0].restype, RTREAL) << ox;
                EXPECT_NEAR(v[0].resval.rreal, c.radius, 1e-9) << ox;
                // Besides returning the radius, the function leaves it in the LISP symbol t1 and
                // in the system variable FILLETRAD; callers may read either.
                EXPECT_NEAR(Real(L"t1"), c.radius, 1e-9) << ox;
                EXPECT_NEAR(Real(L"(getvar \"FILLETRAD\")"), c.radius, 1e-9) << ox;
            }
            EXPECT_EQ(Printed(), c.message) << ox;
        }
}

// The usage texts put the refused argument in capitals. The second and third calls also pass the
// circle, yet report the point: arguments are checked for their form before the entity's kind is
// looked at.
TEST_F(LispGeomTest, FilletRefusesOtherEntitiesAndBadArguments) {
    Eval(L"(setq e1 " + Line(0, 0, 10, 0) + L")");
    // The one setq assigns c twice: first the list returned by entmake, then the entity name that
    // the calls below need.
    Eval(L"(setq c (entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 2.0))) c (entlast))");
    Printed();
    EXPECT_EQ(Eval(L"(kv_js_f_max e1 '(1.0 0.0 0.0) c '(2.0 0.0 0.0))"), L"nil");
    EXPECT_EQ(Printed(), L"\n(js_f_max)ENT2 必须是线或弧");
    EXPECT_EQ(Eval(L"(kv_js_f_max e1 '(1.0 0.0) c '(2.0 0.0 0.0))"), L"nil");
    EXPECT_EQ(Printed(), L"\njs_f_max 用法: 参数:ent1 PT1 ent2 pt2");
    EXPECT_EQ(Eval(L"(kv_js_f_max e1 '(1.0 0.0 0.0) c)"), L"nil");
    EXPECT_EQ(Printed(), L"\njs_f_max 用法: 参数:ent1 pt1 ent2 PT");
}

TEST_F(LispGeomTest, FilletBetweenLineAndArc) {
    // A line y = 0 crossing the arc of radius 5 about (0, 3) at x = 4; the
    // fillet lies outside the circle, in the corner towards (8, 1).
    Eval(L"(setq e1 " + Line(0, 0, 10, 0) + L")");
    // The angles are radians and run counter-clockwise through 0, from about 281 to 86 degrees.
    // The crossing at (4, 0) lies at about -37 degrees seen from the centre, so it is on the arc.
    Eval(L"(entmake '((0 . \"ARC\") (10 0.0 3.0 0.0) (40 . 5.0) (50 . 4.9) (51 . 1.5)))");
    Eval(L"(setq e2 (entlast))");
    // The pick for the arc is about 5.29 from the centre, so it need not lie exactly on the curve.
    auto v = Value(L"(kv_js_f_max e1 '(9.0 0.0 0.0) e2 '(4.9 1.0 0.0))");
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].restype, RTREAL);
    // Adds back the 0.1 by which the function stays below the limit, to get the radius of the
    // limiting circle.
    double r = v[0].resval.rreal + 0.1;
    EXPECT_GT(r, 0.1);
    // The circle of radius r tangent to y = 0 from above and outside circle
    // (0, 3, 5): its centre (x, r) lies at 5 + r from (0, 3).
    double x = std::sqrt((5 + r) * (5 + r) - (r - 3) * (r - 3));
    // The root reduces to sqrt(16 + 16r), which is 10 at r = 5.25, so the function should return
    // about 5.15. A slack of 0.05 in x allows about 0.06 in r.
    EXPECT_NEAR(x, 10.0, 0.05); // the circle touches the line at its end
    EXPECT_NEAR(Real(L"t1"), v[0].resval.rreal, 1e-12);
}

TEST_F(LispGeomTest, PointsLinesAndPolygons) {
    // Distances are measured in plan: 3 and 4 give 5, although the heights differ by 7.
    EXPECT_NEAR(Real(L"(kv_ptpmdist '(0.0 0.0 5.0) '(3.0 4.0 -2.0))"), 5.0, 1e-12);
    EXPECT_NEAR(Real(L"(kv_ptbarea '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(4.0 3.0 0.0))"), 6.0, 1e-12);
    // Two points enclose nothing and give 0 rather than an error; a point without z is taken as
    // well.
    EXPECT_NEAR(Real(L"(kv_ptbarea '(0.0 0.0 0.0) '(4.0 0.0))"), 0.0, 1e-12);
    // A vertex counts as inside, z plays no part, and repeating the first point at the end changes
    // nothing. The two lines of kv_linepmint meet at (5, 0), beyond the end of the first: with nil
    // they are extended, with T the point must lie on both segments. The first pair of
    // kv_islinespx runs at 0.001 and pi - 0.001 radians, which is 0.002 apart as undirected lines
    // and within 0.01.
    struct {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {L"(kv_isptinrgn '(0.0 0.0 0.0) '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(4.0 4.0 0.0) '(0.0 4.0 0.0))", L"T"},
        {L"(kv_isptinrgn '(2.0 2.0 9.0) '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(4.0 4.0 0.0) '(0.0 4.0 0.0))", L"T"},
        {L"(kv_isptinrgn '(5.0 2.0 0.0) '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(4.0 4.0 0.0) '(0.0 4.0 0.0))",
         L"nil"},
        {L"(kv_isptinrgn '(2.0 2.0 0.0) '(0.0 0.0 0.0) '(4.0 0.0 0.0) '(4.0 4.0 0.0) '(0.0 4.0 0.0) '(0.0 "
         L"0.0 0.0))",
         L"T"},
        {L"(kv_isptinrgn '(2.0 2.0) '(0.0 0.0 0.0))", L"nil"},
        {L"(kv_linepmint '(0.0 0.0 0.0) '(1.0 0.0 0.0) '(5.0 -1.0 0.0) '(5.0 1.0 0.0) nil)",
         L"(5.0 0.0 0.0)"},
        {L"(kv_linepmint '(0.0 0.0 0.0) '(1.0 0.0 0.0) '(5.0 -1.0 0.0) '(5.0 1.0 0.0) T)", L"nil"},
        {L"(kv_getpmpt '(1.0 2.0 3.0))", L"(1.0 2.0 0.0)"},
        {L"(kv_islinespx '(0.0 0.0 0.0) '(1.0 0.001 0.0) '(0.0 0.0 0.0) '(-1.0 0.001 0.0) 0.01)", L"T"},
        {L"(kv_islinespx '(0.0 0.0 0.0) '(1.0 0.0 0.0) '(0.0 0.0 0.0) '(1.0 1.0 0.0) 0.01)", L"nil"},
    };
    // Results are compared as printed text, so a real must come back as 5.0 and not as the integer
    // 5.
    for (auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
    Printed();
    EXPECT_EQ(Eval(L"(kv_isptinrgn '(2.0 2.0 0.0) 5)"), L"nil");
    EXPECT_EQ(Printed(), L"\nif_pin第二个参数必须为点表!__5003__");
    Eval(L"(kv_ptpmdist '(0.0 0.0 0.0))");
    EXPECT_EQ(Printed(), L"\nError:KV_PtPMDist没有给定第二点.");
}

TEST_F(LispGeomTest, DividingArcsAndCircles) {
    // Division of a circle starts at angle 0, here the point (3, 1, 2); the centre's z carries
    // over to the points.
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 1.0 1.0 2.0) (40 . 2.0)))");
    Eval(L"(setq c (entlast))");
    // A count of n gives n + 1 points. 2.9 is cut to 2 and gives three; 0 gives two points and -3
    // the start alone, so there is at least one point to index below.
    struct {
        const wchar_t* count;
        size_t points;
    } counts[] = {{L"4", 5}, {L"2.9", 3}, {L"0", 2}, {L"-3", 1}};
    for (auto& k : counts) {
        auto v = Value(std::wstring(L"(kv_dividearc c ") + k.count + L")");
        EXPECT_EQ(v.size(), k.points) << platform::WideToUtf8(k.count);
        ASSERT_FALSE(v.empty());
        EXPECT_NEAR(v[0].resval.rpoint[0], 3.0, 1e-9);
        EXPECT_NEAR(v[0].resval.rpoint[2], 2.0, 1e-12);
    }
    // Dividing the full circle by 4 closes it: the fifth point falls on the first. The second
    // point is a quarter turn on, at (1, 3).
    auto full = Value(L"(kv_dividearc c 4)");
    EXPECT_NEAR(full[4].resval.rpoint[0], full[0].resval.rpoint[0], 1e-9);
    EXPECT_NEAR(full[4].resval.rpoint[1], full[0].resval.rpoint[1], 1e-9);
    EXPECT_NEAR(full[1].resval.rpoint[1], 3.0, 1e-9);
    // An arc across 0 degrees: 350 to 10, two parts.
    wchar_t arc[200];
    // The end angle is smaller than the start angle, so the sweep has to be taken through 0: 20
    // degrees, not -340.
    swprintf(arc, 200, L"(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . %.15g) (51 . %.15g)))",
             350 * kPi / 180, 10 * kPi / 180);
    Eval(arc);
    auto v = Value(L"(kv_dividearc (entlast) 2)");
    ASSERT_EQ(v.size(), 3u);
    // The division points in degrees; the radius is 1, so their coordinates are plain cosines and
    // sines.
    const double angles[] = {350, 0, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].resval.rpoint[0], std::cos(angles[i] * kPi / 180), 1e-9);
        EXPECT_NEAR(v[i].resval.rpoint[1], std::sin(angles[i] * kPi / 180), 1e-9);
    }
    // The mark point of that arc: middle at 0 degrees, length 20 degrees.
    auto m = Value(L"(kv_getlamarkpoint (entlast))");
    ASSERT_EQ(m.size(), 5u);
    EXPECT_NEAR(m[2].resval.rpoint[0], 1.0, 1e-9);
    EXPECT_NEAR(m[2].resval.rpoint[1], 0.0, 1e-9);
    EXPECT_NEAR(m[3].resval.rreal, kPi / 2, 1e-9);
    EXPECT_NEAR(m[4].resval.rreal, 20 * kPi / 180, 1e-9);
    // The list form: centre, radius, start, end, count.
    auto l = Value(L"(kv_dividearc '((0.0 0.0 0.0) 2.0 (2.0 0.0 0.0) (0.0 2.0 0.0) 2))");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NEAR(l[1].resval.rpoint[0], std::sqrt(2.0), 1e-9);
    Printed();
    Eval(L"(kv_dividearc (entlast))");
    // Searched for rather than compared whole, so that other text around the message does no harm.
    EXPECT_NE(Printed().find(L"[DivideArc] 参数错!\n"), std::wstring::npos);
}

TEST_F(LispGeomTest, DividingAndMeasuringCurves) {
    Eval(L"(setq e " + Line(0, 0, 10, 0) + L")");
    // Dividing takes a number of parts and includes both ends. Measuring takes a step: 4 along a
    // length of 10 gives 0, 4 and 8, and the rest of 2 yields no point. A count of 0.5, unlike
    // 4.0, leaves no whole part and gives nil, as do negative values and a step of 0.
    struct {
        const wchar_t* expr;
        std::vector<double> xs; // empty: nil
    } cases[] = {
        {L"(kv_dividecurve e 4)", {0, 2.5, 5, 7.5, 10}},
        {L"(kv_dividecurve e 4.0)", {0, 2.5, 5, 7.5, 10}},
        {L"(kv_dividecurve e 3)", {0, 10.0 / 3, 20.0 / 3, 10}},
        {L"(kv_measurecurve e 4)", {0, 4, 8}},
        {L"(kv_dividecurve e 0.5)", {}},
        {L"(kv_dividecurve e -2)", {}},
        {L"(kv_measurecurve e 0)", {}},
        {L"(kv_measurecurve e -1.0)", {}},
    };
    for (auto& c : cases) {
        auto v = Value(c.expr);
        if (c.xs.empty()) {
            EXPECT_TRUE(v.empty() || v[0].restype == RTNIL) << platform::WideToUtf8(c.expr);
            continue;
        }
        // The sizes must agree before the loop indexes both lists by the same i.
        ASSERT_EQ(v.size(), c.xs.size()) << platform::WideToUtf8(c.expr);
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i].resval.rpoint[0], c.xs[i], 1e-9) << platform::WideToUtf8(c.expr) << " " << i;
    }
    EXPECT_EQ(Eval(L"(kv_getclosestpointto e '(3.0 4.0 0.0))"), L"(3.0 0.0 0.0)");
    // The derivative comes back as a single real, not a vector; it is 0 for a line along X.
    EXPECT_NEAR(Real(L"(kv_getfirstderiv e '(3.0 0.0 0.0))"), 0.0, 1e-12);
    // A text is no curve.
    Eval(L"(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"A\")))");
    Printed();
    EXPECT_EQ(Eval(L"(kv_dividecurve (entlast) 2)"), L"nil");
    // The entity's type follows this beginning of the message, so a search is used and not an
    // exact comparison.
    EXPECT_NE(Printed().find(L"\n KV_DivideCurve 参数错!\n ***所给的实体类型："), std::wstring::npos);
}

TEST_F(LispGeomTest, PolylineVerticesAndIntersections) {
    Eval(L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) "
         L"(38 . 2.0) (10 0.0 0.0) (10 4.0 0.0) (10 4.0 4.0) (10 0.0 4.0)))");
    {
        // The elevation is set on the object: the data list's 38 is not
        // taken by entmake here.
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        // The holder lives in its own block, so it is gone before LISP reads the polyline.
        OEntity holder(last, AcDb::kForWrite);
        auto* pl = AcDbPolyline::cast(holder.GetObject());
        ASSERT_NE(pl, nullptr);
        pl->setElevation(2.0);
    }
    auto v = Value(L"(kv_getplvertex (entlast))");
    // A closed polyline of four vertices gives five points, the last repeating the first. The
    // elevation serves as the z of the points.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[4].resval.rpoint[0], v[0].resval.rpoint[0]);
    EXPECT_EQ(v[2].resval.rpoint[2], 2.0);
    Eval(L"(setq a " + Line(0, 0, 10, 10) + L")");
    Eval(L"(setq b " + Line(0, 10, 10, 0) + L")");
    EXPECT_EQ(Eval(L"(kv_intersectwith a b)"), L"((5.0 5.0 0.0))");
    // The shortened line still points at (5, 5) but ends at (1, 9). Without a mode the segments
    // must really meet; mode 2 extends the second entity, and the crossing returns.
    Eval(L"(setq b " + Line(0, 10, 1, 9) + L")");
    EXPECT_EQ(Eval(L"(kv_intersectwith a b)"), L"nil");
    EXPECT_EQ(Eval(L"(kv_intersectwith a b 2)"), L"((5.0 5.0 0.0))");
    Printed();
    Eval(L"(kv_intersectwith a b 7)");
    EXPECT_EQ(Printed(), L"\n 方式号为 0-3 之间的整数！");
}

TEST_F(LispGeomTest, RightPointAndBreaking) {
    // Along a line running +X the tangent points right: the point lies
    // towards the start for a positive distance.
    Eval(L"(setq e " + Line(0, 0, 10, 0) + L")");
    // The pick is first brought onto the curve at (5, 0). From there 2 leads to x = 3 and -2 to x
    // = 7, while 20 runs past the start and gives nil.
    struct {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {L"(kv_getrightpointatdist e '(5.0 3.0 0.0) 2.0)", L"(3.0 0.0 0.0)"},
        {L"(kv_getrightpointatdist e '(5.0 3.0) -2)", L"(7.0 0.0 0.0)"},
        {L"(kv_getrightpointatdist e '(5.0 3.0 0.0) 20.0)", L"nil"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
    Printed();
    EXPECT_EQ(Eval(L"(kv_getrightpointatdist e)"), L"nil");
    EXPECT_EQ(Printed(),
              L"\n 求曲线上右边定距离点\n KV_GetRightPointAtDist 实体名 点 距离\n 返回：点或者nil");
    // Breaking the line at 7 and 3 gives three pieces; the source goes.
    ads_name name;
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    AcGePoint3dArray at;
    // The points lie off the line and are given from right to left. They must be brought onto it
    // and sorted along it, giving pieces of 3, 4 and 3; the middle length of 4 checks both.
    at.append(AcGePoint3d(7, 1, 0));
    at.append(AcGePoint3d(3, -1, 0));
    AcDbObjectIdArray pieces;
    ASSERT_TRUE(KV::Break(id, at, true, pieces, true));
    ASSERT_EQ(pieces.length(), 3);
    double length = 0;
    ASSERT_TRUE(KV::GetCurveLength(pieces[1], length));
    EXPECT_NEAR(length, 4.0, 1e-9);
    bool erased = false;
    KV::IsErased(id, erased);
    EXPECT_TRUE(erased);
    AcGePoint3d lo, hi;
    // The bounds cover the pieces together, so x runs from 0 to 10 as on the source line. The
    // result is 1 with bounds and 0 for an empty array.
    ASSERT_EQ(KV::GetEntBound(pieces, lo, hi), 1);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    AcDbObjectIdArray none;
    EXPECT_EQ(KV::GetEntBound(none, lo, hi), 0);
}

TEST_F(LispGeomTest, RectanglesOfTexts) {
    wchar_t expr[200];
    swprintf(expr, 200,
             L"(entmake '((0 . \"TEXT\") (10 10.0 20.0 0.0) (40 . 2.0) (1 . \"ABCD\") (50 . %.15g)))",
             kPi / 6);
    Eval(expr);
    ads_name text;
    ASSERT_EQ(acdbEntLast(text), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, text), Acad::eOk);
    KV::bEntityRectStruct rect{};
    ASSERT_TRUE(KV::GetBEntityRect(id, &rect));
    // The unrotated box turned 30 degrees about the text's position: the
    // lower edge runs at 30 degrees, the sides keep their lengths.
    const double dx = rect.lowerRight.x - rect.lowerLeft.x, dy = rect.lowerRight.y - rect.lowerLeft.y;
    // The box as drawn carries the text's rotation, so its lower edge must run at pi / 6.
    EXPECT_NEAR(std::atan2(dy, dx), kPi / 6, 1e-9);
    EXPECT_GT(std::hypot(rect.upperLeft.x - rect.lowerLeft.x, rect.upperLeft.y - rect.lowerLeft.y), 0.0);
    // The user's text keeps its rotation.
    {
        OEntity holder(id, AcDb::kForRead);
        auto* t = AcDbText::cast(holder.GetObject());
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->rotation(), kPi / 6, 1e-12);
    }
    // About the centre: the centre stays where the unrotated box's centre is.
    KV::bEntityRectStruct centred{};
    // Turning about another point shifts the rectangle but leaves its direction, so the angle is
    // again pi / 6.
    centred.aboutCentre = true;
    ASSERT_TRUE(KV::GetBEntityRect(id, &centred));
    EXPECT_NEAR(
        std::atan2(centred.lowerRight.y - centred.lowerLeft.y, centred.lowerRight.x - centred.lowerLeft.x),
        kPi / 6, 1e-9);
    double base[3], lr[3], ur[3], ul[3], c[3];
    // Returns 0 on success and 1 for an entity that is no text, the reverse of the truth value of
    // GetBEntityRect.
    EXPECT_EQ(KV::GetTextRect(text, 1.0, 0.5, base, lr, ur, ul, c), 0);
    EXPECT_NEAR(std::atan2(lr[1] - base[1], lr[0] - base[0]), kPi / 6, 1e-9);
    // The left and right sides must be equally long, which holds at whatever margins are passed.
    EXPECT_NEAR(std::hypot(ul[0] - base[0], ul[1] - base[1]), std::hypot(ur[0] - lr[0], ur[1] - lr[1]), 1e-9);
    // A line through the rectangle crosses its outline twice.
    Eval(L"(entmake '((0 . \"LINE\") (10 0.0 21.0 0.0) (11 40.0 21.0 0.0)))");
    ads_name line;
    ASSERT_EQ(acdbEntLast(line), RTNORM);
    AcDbObjectId lid;
    ASSERT_EQ(acdbGetObjectId(lid, line), Acad::eOk);
    AcGePoint3dArray crossings;
    // The text takes part through its rectangle. For a box 2 high starting at (10, 20), the line y
    // = 21 enters by the left side near x = 9.42 and leaves by the lower edge near x = 11.73.
    EXPECT_EQ(KV::IntersectWith(id, lid, AcDb::kOnBothOperands, crossings), 2);
    EXPECT_EQ(crossings.length(), 2);
    // A null id gives -1, which keeps a failure apart from 0 crossings.
    EXPECT_EQ(KV::IntersectWith(id, AcDbObjectId::kNull, AcDb::kOnBothOperands, crossings), -1);
    // A circle has no rectangle.
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
    ads_name circle;
    ASSERT_EQ(acdbEntLast(circle), RTNORM);
    AcDbObjectId cid;
    ASSERT_EQ(acdbGetObjectId(cid, circle), Acad::eOk);
    KV::bEntityRectStruct none{};
    EXPECT_FALSE(KV::GetBEntityRect(cid, &none));
    EXPECT_EQ(KV::GetTextRect(circle, 0, 0, base, lr, ur, ul, c), 1);
}

TEST_F(LispGeomTest, BlockCoordinatesToWorld) {
    // A block "B" holding a line through its base point, inserted at
    // (10, 5) and turned 90 degrees.
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* def = new AcDbBlockTableRecord;
    def->setName(L"B");
    AcDbObjectId defId;
    // Once added, the record belongs to the database, so it is closed later and not deleted.
    ASSERT_EQ(table->add(defId, def), Acad::eOk);
    table->close();
    auto* inner = new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(def->appendAcDbEntity(inner), Acad::eOk);
    inner->close();
    def->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 5, 0), defId);
    ref->setRotation(kPi / 2);
    AcDbObjectId refId;
    // The reference is still open after being appended, and the caller closes it before LISP reads
    // it.
    ASSERT_EQ(KV::Append(ref, refId), Acad::eOk);
    ref->close();
    Eval(L"(setq r (entlast))");
    // Value overwrites r with the result, but only after r has been read as the argument. The
    // point (1, 0) turned by 90 degrees is (0, 1); moved by (10, 5) it is (10, 6).
    auto v = Value(L"(kv_mcs2wcs '(1.0 0.0 0.0) r)");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].resval.rpoint[0], 10, 1e-9);
    EXPECT_NEAR(v[0].resval.rpoint[1], 6, 1e-9);
    Printed();
    EXPECT_EQ(Eval(L"(kv_mcs2wcs '(1.0 0.0 0.0))"), L"nil");
    EXPECT_EQ(Printed(), L"\nError:mcs2wcs给定的第二个参数(BLOCK Ent).");
}

TEST_F(LispGeomTest, ParallelTestWrapsAroundPi) {
    // Directions are compared modulo pi. 0.001 and pi - 0.001 are 0.002 apart and pass at 0.01;
    // 0.2 and 0.25 are 0.05 apart and do not. The last two pairs are opposite directions, where
    // the tolerance has just rounding to absorb.
    struct {
        double a, b, tol;
        bool parallel;
    } cases[] = {{0.001, kPi - 0.001, 0.01, true},
                 {0.2, 0.25, 0.01, false},
                 {0.0, kPi, 1e-9, true},
                 {1.0, 1.0 + kPi, 1e-9, true}};
    for (auto& c : cases) {
        AcGePoint3d o(0, 0, 0);
        AcGePoint3d a(std::cos(c.a), std::sin(c.a), 0), b(std::cos(c.b), std::sin(c.b), 0);
        EXPECT_EQ(KV::IsLinesPX(o, a, o, b, c.tol), c.parallel) << c.a << " " << c.b;
    }
}

} // namespace
