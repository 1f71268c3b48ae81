#include "drafting/glgeom.h"

#include "drafting_test.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ge::kPi;

linfo LineOf(double x1, double y1, double x2, double y2) {
    linfo l{};
    double p[3] = {x1, y1, 0}, q[3] = {x2, y2, 0};
    EXPECT_EQ(gl_line(&l, p, q), 1);
    EXPECT_EQ(gl_line_coef(&l, p, q), 1);
    return l;
}

TEST(GlGeomTest, LineCircleIntersections) {
    struct Case {
        double y, cx, cy, r;
        int count;
        double x0, y0, x1, y1;
    } cases[] = {
        {0, 0, 0, 1, 2, -1, 0, 1, 0}, // two points, left first
        {1, 2, 2, 1, 1, 2, 1, 0, 0},  // tangent
        {3, 0, 0, 1, 0, 0, 0, 0, 0},  // none, outputs zero
        {1, 0, 0, 1, 1, 0, 1, 0, 0},  // exact tangency about the origin: one point too
    };
    // At the origin and moved to survey coordinates (points not found stay 0).
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}})
        for (const Case& c : cases) {
            linfo l = LineOf(-5 + ox, c.y + oy, 5 + ox, c.y + oy);
            circ ci{{c.cx + ox, c.cy + oy, 0}, c.r};
            double out[2][3] = {{9, 9, 9}, {9, 9, 9}};
            ASSERT_EQ(gl_intlc_pln(out, &l, &ci), c.count) << c.y << " at " << ox;
            const double sx0 = c.count > 0 ? ox : 0, sy0 = c.count > 0 ? oy : 0;
            const double sx1 = c.count > 1 ? ox : 0, sy1 = c.count > 1 ? oy : 0;
            EXPECT_NEAR(out[0][0], c.x0 + sx0, 1e-9) << c.y << " at " << ox;
            EXPECT_NEAR(out[0][1], c.y0 + sy0, 1e-9) << c.y << " at " << ox;
            EXPECT_NEAR(out[1][0], c.x1 + sx1, 1e-9) << c.y << " at " << ox;
            EXPECT_NEAR(out[1][1], c.y1 + sy1, 1e-9) << c.y << " at " << ox;
            EXPECT_EQ(out[0][2], 0.0);
        }
    // A vertical line goes through the other branch.
    linfo v = LineOf(0.5, -5, 0.5, 5);
    circ unit{{0, 0, 0}, 1};
    double out[2][3];
    ASSERT_EQ(gl_intlc_pln(out, &v, &unit), 2);
    EXPECT_NEAR(std::fabs(out[0][1]), std::sqrt(0.75), 1e-9);
    EXPECT_NEAR(out[0][0], 0.5, 1e-12);
}

TEST(GlGeomTest, LinesAndRecords) {
    linfo l1 = LineOf(0, 0, 10, 0), l2 = LineOf(5, -5, 5, 5), l3 = LineOf(0, 1, 10, 1);
    double x[3] = {7, 7, 7};
    ASSERT_EQ(gl_intll_coef(x, &l1, &l2), 1);
    EXPECT_NEAR(x[0], 5, 1e-12);
    EXPECT_NEAR(x[1], 0, 1e-12);
    double kept[3] = {7, 7, 7};
    EXPECT_EQ(gl_intll_coef(kept, &l1, &l3), 0);
    EXPECT_EQ(kept[0], 7.0);
    // Equal points: record untouched, no coefficients.
    linfo r{};
    r.start[0] = 42;
    double p[3] = {1, 1, 0};
    EXPECT_EQ(gl_line(&r, p, p), 0);
    EXPECT_EQ(r.start[0], 42.0);
    EXPECT_EQ(gl_line_coef(&r, p, p), 0);
    EXPECT_NEAR(l2.dir[1], 1.0, 1e-12);
    // Segment membership: x for a slanted segment, y for a vertical one.
    linfo s = LineOf(0, 0, 10, 10), vert = LineOf(3, 0, 3, 4);
    double in[3] = {5, 100, 0}, out[3] = {11, 11, 0}, vy[3] = {99, 2, 0}, vout[3] = {3, 5, 0};
    EXPECT_EQ(ozm_ptseg(&s, in), 1);
    EXPECT_EQ(ozm_ptseg(&s, out), 0);
    EXPECT_EQ(ozm_ptseg(&vert, vy), 1);
    EXPECT_EQ(ozm_ptseg(&vert, vout), 0);
    double foot[3], q[3] = {3, 7, 0};
    ASSERT_EQ(gl_pt_pq2l2d(foot, q, &s), 1);
    EXPECT_NEAR(foot[0], 5, 1e-12);
    EXPECT_NEAR(foot[1], 5, 1e-12);
}

TEST(GlGeomTest, AnglesAndArcs) {
    struct {
        double in, out;
    } fix[] = {{-kPi / 2, 3 * kPi / 2}, {2 * kPi, 0}, {-2 * kPi, 2 * kPi}, {7 * kPi, kPi}, {0.5, 0.5}};
    for (auto& f : fix)
        EXPECT_NEAR(gl_fixang(f.in), f.out, 1e-12) << f.in;
    // An arc across 0 degrees: 350 to 10.
    circ c{{1, 1, 0}, 2};
    auto at = [&](double deg) {
        static double p[3];
        gl_pt_oncirc(p, &c, deg * kPi / 180);
        return p;
    };
    const double s = 350 * kPi / 180, e = 10 * kPi / 180;
    EXPECT_EQ(gl_ptarc(s, e, at(0), &c), 1);
    EXPECT_EQ(gl_ptarc(s, e, at(355), &c), 1);
    EXPECT_EQ(gl_ptarc(s, e, at(180), &c), 0);
    EXPECT_EQ(gl_ptarc(e, s, at(180), &c), 1);
    EXPECT_NEAR(gl_ang_ptcirc(at(90), &c), kPi / 2, 1e-12);
}

TEST(GlGeomTest, BulgeAndCircleCircle) {
    // Bulge 1 is a half circle: centre at the chord's midpoint.
    double p1[3] = {0, 0, 0}, p2[3] = {4, 0, 0};
    circ c{};
    ASSERT_EQ(gl_bulge_circ(&c, p1, p2, 1.0), 1);
    EXPECT_NEAR(c.cen[0], 2, 1e-12);
    EXPECT_NEAR(c.cen[1], 0, 1e-12);
    EXPECT_NEAR(c.r, 2, 1e-12);
    // A quarter circle (bulge tan(pi/8)) from (1,0) to (0,1) about the origin.
    double q1[3] = {1, 0, 0}, q2[3] = {0, 1, 0};
    ASSERT_EQ(gl_bulge_circ(&c, q1, q2, std::tan(kPi / 8)), 1);
    EXPECT_NEAR(c.cen[0], 0, 1e-12);
    EXPECT_NEAR(c.cen[1], 0, 1e-12);
    EXPECT_NEAR(c.r, 1, 1e-12);

    // Bulges and circles at the origin and at survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}}) {
        double s1[3] = {1 + ox, oy, 0}, s2[3] = {ox, 1 + oy, 0};
        ASSERT_EQ(gl_bulge_circ(&c, s1, s2, std::tan(kPi / 8)), 1);
        EXPECT_NEAR(c.cen[0], ox, 1e-9);
        EXPECT_NEAR(c.cen[1], oy, 1e-9);
        EXPECT_NEAR(c.r, 1, 1e-9);
        EXPECT_EQ(gl_bulge_circ(&c, s1, s2, 0.0), 0); // straight: no circle
        circ a{{ox, oy, 0}, 5}, b{{8 + ox, oy, 0}, 5}, same{{ox, oy, 0}, 2}, touching{{10 + ox, oy, 0}, 5};
        double out[2][3];
        ASSERT_EQ(gl_intcc_pln(out, &a, &b), 2);
        EXPECT_NEAR(out[0][0], 4 + ox, 1e-9);
        EXPECT_NEAR(std::fabs(out[0][1] - oy), 3, 1e-9);
        EXPECT_NEAR(out[0][1], oy - 3, 1e-9); // ordered by y along the common chord
        EXPECT_EQ(gl_intcc_pln(out, &a, &same), -1);
        ASSERT_EQ(gl_intcc_pln(out, &a, &touching), 1);
        EXPECT_NEAR(out[0][0], 5 + ox, 1e-9);
        EXPECT_NEAR(out[0][1], oy, 1e-9);
    }
}

TEST(GlGeomTest, TangentCircles) {
    // Line y = 0 and the circle of radius 1 about (0, 5); the circle of
    // radius 3 tangent to both (outside) on the upper side has its centre at
    // y = 3 and distance 4 from (0, 5): x = +-sqrt(12).
    linfo l = LineOf(-10, 0, 10, 0);
    atype arc{};
    arc.cen[0] = 0;
    arc.cen[1] = 5;
    arc.r = 1;
    double p[3] = {3, 1, 0}, q[3] = {3, 1, 0}, cen[3], ta[3], tl[3];
    ASSERT_EQ(ozm_al_cen(p, q, 3.0, arc, l, cen, ta, tl), RTNORM);
    EXPECT_NEAR(cen[0], std::sqrt(12.0), 1e-4);
    EXPECT_NEAR(cen[1], 3, 1e-9);
    EXPECT_NEAR(tl[0], cen[0], 1e-9);
    EXPECT_NEAR(tl[1], 0, 1e-9);
    EXPECT_NEAR(std::hypot(ta[0], ta[1] - 5), 1, 1e-9);
    // The circle through the line's tangent point found above is the same circle.
    double r = 0, cen2[3], ta2[3], tl2[3];
    ASSERT_EQ(ozm_al_circle(tl, q, arc, l, cen2, ta2, tl2, &r), RTNORM);
    EXPECT_NEAR(r, 3, 1e-2);
    EXPECT_NEAR(cen2[0], cen[0], 1e-2);
    // Points on both sides of the line: refused, outputs untouched.
    double below[3] = {3, -1, 0};
    cen2[0] = 77;
    EXPECT_EQ(ozm_al_circle(below, q, arc, l, cen2, ta2, tl2, &r), RTERROR);
    EXPECT_EQ(cen2[0], 77.0);

    // Two unit circles about (-3, 0) and (3, 0): a circle of radius 4 outside
    // both has its centre at (0, +-sqrt(16)) ... distance 5 from each: y = 4.
    atype a1{}, a2{};
    a1.cen[0] = -3;
    a1.r = 1;
    a2.cen[0] = 3;
    a2.r = 1;
    double near[3] = {0, 3, 0}, out[3] = {0, 3, 0}, t1[3], t2[3];
    ASSERT_EQ(ozm_aa_cen(near, out, 4.0, a1, a2, cen, t1, t2), RTNORM);
    EXPECT_NEAR(cen[0], 0, 1e-4);
    EXPECT_NEAR(cen[1], 4, 1e-4);
    EXPECT_NEAR(t1[0], -3 + 3.0 / 5, 1e-4);
    // Centres with the same x use the other coordinate instead of dividing by 0.
    atype b1 = a1, b2 = a2;
    b1.cen[0] = 0;
    b1.cen[1] = -3;
    b2.cen[0] = 0;
    b2.cen[1] = 3;
    double side[3] = {3, 0, 0};
    ASSERT_EQ(ozm_aa_cen(side, side, 4.0, b1, b2, cen, t1, t2), RTNORM);
    EXPECT_NEAR(cen[0], 4, 1e-4);
    EXPECT_NEAR(cen[1], 0, 1e-4);
    // Through the tangent point on circle 1: the same circle comes back.
    ASSERT_EQ(ozm_aa_circle(t1, side, b1, b2, cen2, ta2, tl2, &r), RTNORM);
    EXPECT_NEAR(r, 4, 2e-2);
    // p and both centres on one line: a vanishing determinant is an error.
    double onAxis[3] = {0, 10, 0}, axisQ[3] = {0, 10, 0};
    EXPECT_EQ(ozm_aa_circle(onAxis, axisQ, b1, b2, cen2, ta2, tl2, &r), RTERROR);
}

resbuf* Square(double ox = 0, double oy = 0) {
    double pts[4][3] = {{ox, oy, 0}, {4 + ox, oy, 0}, {4 + ox, 4 + oy, 0}, {ox, 4 + oy, 0}};
    return acutBuildList(RT3DPOINT, pts[0], RT3DPOINT, pts[1], RT3DPOINT, pts[2], RT3DPOINT, pts[3], 0);
}

TEST(GlGeomTest, Polygons) {
    // At the origin and moved to survey coordinates (not whole metres: the
    // products of such coordinates are not exact).
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.37, 3000000.81}}) {
        resbuf* sq = Square(ox, oy);
        EXPECT_NEAR(ozm_js_area(sq), 16, 1e-9) << ox;
        struct {
            double x, y;
            int rc;
        } cases[] = {{2, 2, RTNORM}, {4, 2, RTNORM}, {5, 2, RTERROR}, {-1, -1, RTERROR}, {1, 3, RTNORM}};
        for (auto& c : cases) {
            double p[3] = {c.x + ox, c.y + oy, 0};
            EXPECT_EQ(ozm_if_pin(p, sq), c.rc) << c.x << "," << c.y << " at " << ox;
        }
        acutRelRb(sq);
        // A quadrilateral off the axes: its area keeps its digits there too.
        double q[4][3] = {
            {ox, oy, 0}, {4.3 + ox, 1.1 + oy, 0}, {3.7 + ox, 5.2 + oy, 0}, {-1.1 + ox, 4.4 + oy, 0}};
        resbuf* quad = acutBuildList(RT3DPOINT, q[0], RT3DPOINT, q[1], RT3DPOINT, q[2], RT3DPOINT, q[3], 0);
        EXPECT_NEAR(ozm_js_area(quad), 20.145, 1e-8) << ox;
        acutRelRb(quad);
    }
    double p[3] = {0, 0, 0};
    EXPECT_EQ(ozm_if_pin(p, nullptr), RTERROR);
    EXPECT_EQ(ozm_js_area(nullptr), 0.0);
}

TEST(GlGeomTest, Matrices) {
    double i[4][4], t[4][4], s[4][4], m[4][4];
    gl_mat_ident(i);
    gl_mat_trans(t, 1, 2, 3);
    gl_mat_scal(s, 2.0, i);
    gl_matXmat(m, s, t);
    EXPECT_EQ(m[0][0], 2.0);
    EXPECT_EQ(m[0][3], 2.0);
    EXPECT_EQ(m[2][3], 6.0);
    EXPECT_EQ(m[3][3], 2.0);
    EXPECT_EQ(m[1][0], 0.0);
}

class GlGeomDrawingTest : public draftingtest::DraftingTest {};

TEST_F(GlGeomDrawingTest, ReadersTakeOnlyTheirKind) {
    Eval(L"(entmake '((0 . \"LINE\") (10 1.0 2.0 0.0) (11 5.0 2.0 0.0)))");
    ads_name line;
    ASSERT_EQ(acdbEntLast(line), RTNORM);
    Eval(L"(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 3.0) (50 . 0.5) (51 . 2.0)))");
    ads_name arc;
    ASSERT_EQ(acdbEntLast(arc), RTNORM);
    linfo l{};
    atype a{};
    double n[3] = {0, 0, 0};
    ASSERT_EQ(gl_getline(line, &l, n), 1);
    EXPECT_EQ(l.start[0], 1.0);
    EXPECT_EQ(l.end[0], 5.0);
    EXPECT_NEAR(l.dir[0], 1.0, 1e-12);
    EXPECT_EQ(n[2], 1.0);
    EXPECT_EQ(gl_getline(arc, &l, n), 0);
    ASSERT_EQ(ozm_getarc(arc, &a, n), 1);
    EXPECT_EQ(a.r, 3.0);
    EXPECT_NEAR(a.sa, 0.5, 1e-12);
    EXPECT_NEAR(a.ea, 2.0, 1e-12);
    EXPECT_EQ(ozm_getarc(line, &a, n), 0);
}

} // namespace
