// The worker routines of the LISP library: the line-polyline intersection
// (kv_lineplineint) with the polyline vertex and segment lists, and the
// layer and entity-type filters (if_lay, if_lx).
#include "drafting_test.h"

#include "drafting/entcreate.h"
#include "drafting/glgeom.h"
#include "drafting/lispwork.h"
#include "drafting/oentity.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"

#include <string>
#include <vector>

using draftingtest::DraftingTest;

namespace {

// Runs the line-polyline intersection and the entity filters, mostly as LISP calls on the polyline
// that the symbol e names. Pline builds a polyline and passes its id to Name, which binds e; an
// earlier polyline stays in the drawing but is no longer named. The intersection gives two lists,
// the points between the two given ones and those on the line's extension. Its vertex and segment
// lists are shared global state: the LISP function leaves them empty, while a test calling the gl_
// routines itself must fill, use and free them in that order.
class LispWorkTest : public DraftingTest {
protected:
    // A lightweight polyline through the points with the bulges (by vertex);
    // the LISP symbol e names it.
    void Pline(const std::vector<AcGePoint2d>& points, bool closed, const std::vector<double>& bulges = {}) {
        AcGePoint2dArray array;
        for (const AcGePoint2d& p : points)
            array.append(p);
        AcDbObjectId id;
        ASSERT_TRUE(KV::CreatePline(array, id));
        {
            // The holder's block ends before Name binds the polyline, so LISP does not meet it
            // while it is held for writing.
            OEntity holder(id, AcDb::kForWrite);
            ASSERT_NE(holder.GetPolyline(), nullptr);
            holder.GetPolyline()->setClosed(closed);
            // Fewer bulges than vertices are allowed; the remaining segments keep the bulge they
            // were created with.
            for (size_t i = 0; i < bulges.size(); ++i)
                holder.GetPolyline()->setBulgeAt(static_cast<unsigned>(i), bulges[i]);
        }
        Name(id);
    }
    void Name(AcDbObjectId id) {
        ads_name name;
        // A failed ASSERT leaves this helper but not the calling test, which would go on with the
        // former e.
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        resbuf* rb = acutNewRb(RTENAME);
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
        acedPutSym(L"e", rb);
        // acedPutSym does not take over the buffer, so it is released here.
        acutRelRb(rb);
    }
    // Counts over the whole drawing, not just the entities of the last call. ssget gives nil when
    // nothing matches, which the expression turns into 0; -1 stands for no answer at all and
    // cannot equal an expected count.
    int Count(const wchar_t* type) {
        std::wstring n =
            Eval(std::wstring(L"(if (setq s (ssget \"X\" '((0 . \"") + type + L"\")))) (sslength s) 0)");
        return n.empty() ? -1 : std::stoi(n);
    }
};

// The sides come in the order left, bottom, right. The top side exists only when the polyline is
// closed, which the cases with a vertical line rely on.
const std::vector<AcGePoint2d> kSquare = {{-5, 5}, {-5, -5}, {5, -5}, {5, 5}};

TEST_F(LispWorkTest, LineThroughPolylineSegments) {
    // Hits follow the order of the polyline's segments, not the direction of the line: from x = 10
    // to -10 the point at -5 still comes first. A bulge is the tangent of a quarter of the arc's
    // angle, so 1 is a half circle; positive runs counter-clockwise, from (-5, 0) through (0, -5)
    // to (5, 0).
    struct Case {
        const wchar_t* what;
        std::vector<AcGePoint2d> points;
        bool closed;
        std::vector<double> bulges;
        const wchar_t* call;
        const wchar_t* result;
    } cases[] = {
        {L"short line inside the square: both hits on the extension, in segment order",
         kSquare,
         true,
         {},
         L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0))",
         L"(nil ((-5.0 0.0 0.0) (5.0 0.0 0.0)))"},
        {L"long line across the square",
         kSquare,
         true,
         {},
         L"(kv_lineplineint e '(10.0 0.0 0.0) '(-10.0 0.0 0.0))",
         L"(((-5.0 0.0 0.0) (5.0 0.0 0.0)) nil)"},
        {L"the closing segment of a closed polyline counts",
         kSquare,
         true,
         {},
         L"(kv_lineplineint e '(0.0 -10.0 0.0) '(0.0 10.0 0.0))",
         L"(((0.0 -5.0 0.0) (0.0 5.0 0.0)) nil)"},
        {L"an open polyline has no closing segment",
         kSquare,
         false,
         {},
         L"(kv_lineplineint e '(0.0 -10.0 0.0) '(0.0 10.0 0.0))",
         L"(((0.0 -5.0 0.0)) nil)"},
        {L"a shared vertex is given once",
         {{0, 0}, {5, 5}, {10, 0}},
         false,
         {},
         L"(kv_lineplineint e '(0.0 5.0 0.0) '(10.0 5.0 0.0))",
         L"(((5.0 5.0 0.0)) nil)"},
        {L"no intersection",
         kSquare,
         true,
         {},
         L"(kv_lineplineint e '(20.0 20.0 0.0) '(30.0 20.0 0.0))",
         L"(nil nil)"},
        {L"a counter-clockwise half circle is its lower half",
         {{-5, 0}, {5, 0}},
         false,
         {1.0},
         L"(kv_lineplineint e '(0.0 -10.0 0.0) '(0.0 10.0 0.0))",
         L"(((0.0 -5.0 0.0)) nil)"},
        {L"a clockwise half circle is its upper half",
         {{-5, 0}, {5, 0}},
         false,
         {-1.0},
         L"(kv_lineplineint e '(0.0 -2.0 0.0) '(0.0 2.0 0.0))",
         L"(nil ((0.0 5.0 0.0)))"},
        {L"z of the points is ignored",
         kSquare,
         true,
         {},
         L"(kv_lineplineint e '(-2.0 0.0 7.0) '(2.0 0.0 -3.0))",
         L"(nil ((-5.0 0.0 0.0) (5.0 0.0 0.0)))"},
    };
    for (const Case& c : cases) {
        // Binds e to a new polyline in each round, so the calls can share the one symbol.
        Pline(c.points, c.closed, c.bulges);
        EXPECT_EQ(Eval(c.call), c.result) << platform::WideToUtf8(c.what);
        EXPECT_EQ(gl_vertex_list(), nullptr); // the work lists are freed
        EXPECT_EQ(gl_segment_list(), nullptr);
    }
}

TEST_F(LispWorkTest, PointsComeBackInWorldCoordinatesUnderAUserSystem) {
    Pline(kSquare, true);
    // UCS turned a quarter: the polyline's own coordinates are world ones
    // and the answer is the same as under the world system.
    Db()->setUcs(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
    ads_name name;
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    double p1[3] = {-2, 0, 0}, p2[3] = {2, 0, 0};
    resbuf* within = nullptr;
    resbuf* beyond = nullptr;
    // Called directly to get plain buffers. Both hits lie on the extension, so the first list
    // stays null; the second belongs to the caller, who releases it below.
    ASSERT_EQ(KV::LinePlineIntersect(name, p1, p2, 0, within, beyond), 1);
    EXPECT_EQ(within, nullptr);
    std::vector<double> xs;
    for (resbuf* rb = beyond; rb; rb = rb->rbnext) {
        EXPECT_NEAR(rb->resval.rpoint[1], 0.0, 1e-9);
        xs.push_back(rb->resval.rpoint[0]);
    }
    acutRelRb(beyond);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -5.0, 1e-9);
    EXPECT_NEAR(xs[1], 5.0, 1e-9);
}

TEST_F(LispWorkTest, OldStylePolylinesAreReadVertexByVertex) {
    AcGePoint3dArray points;
    for (const AcGePoint2d& p : kSquare)
        points.append(AcGePoint3d(p.x, p.y, 0));
    // The same square in the older entity type, whose vertices are objects of their own; the
    // answer must equal that of the lightweight polyline.
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0, true);
    AcDbObjectId id;
    ASSERT_EQ(KV::Append(pline, id), Acad::eOk);
    pline->close();
    Name(id);
    EXPECT_EQ(Eval(L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0))"),
              L"(nil ((-5.0 0.0 0.0) (5.0 0.0 0.0)))");
}

TEST_F(LispWorkTest, MarkingFlagsAreKeptUntilChanged) {
    Pline(kSquare, true);
    // Set beforehand to a known value, so the last check can show that marking leaves the user's
    // point style as it was.
    Eval(L"(setvar \"PDMODE\" 2)");
    Eval(L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0) 1)"); // marks the points within: none
    EXPECT_EQ(Count(L"POINT"), 0);
    Eval(L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0) 2)"); // those beyond
    EXPECT_EQ(Count(L"POINT"), 2);
    // Without a fourth argument the last flag stays in force, so two more points are added and the
    // count goes from 2 to 4. The flag 0 below ends the marking, and the count stays at 4.
    Eval(L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0))"); // still 2
    EXPECT_EQ(Count(L"POINT"), 4);
    Eval(L"(kv_lineplineint e '(-2.0 0.0 0.0) '(2.0 0.0 0.0) 0)");
    EXPECT_EQ(Count(L"POINT"), 4);
    EXPECT_EQ(Eval(L"(getvar \"PDMODE\")"), L"2");
}

TEST_F(LispWorkTest, RefusedArgumentsTellTheUsage) {
    Pline(kSquare, true);
    Eval(L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
    Eval(L"(setq ln (entlast))");
    // Points need three coordinates here, and the entity must be a polyline: the plain line ln is
    // refused. The endings of the usage text differ from check to check, so they are compared
    // exactly.
    struct Case {
        const wchar_t* call;
        const wchar_t* message;
    } cases[] = {
        {L"(kv_lineplineint)", L"\nint_l_pl 用法:(int_l_pl epl, p1 p2)"},
        {L"(kv_lineplineint 1 '(0.0 0.0 0.0) '(1.0 0.0 0.0))", L"\nint_l_pl 用法:(int_l_pl epl, p1，p2)"},
        {L"(kv_lineplineint e '(0.0 0.0 0.0))", L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)"},
        {L"(kv_lineplineint e '(0.0 0.0) '(1.0 0.0))", L"\nint_l_pl 用法:(int_l_pl epl, el)"},
        {L"(kv_lineplineint ln '(0.0 0.0 0.0) '(1.0 0.0 0.0))", L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)"},
        // A line of no length has no direction.
        {L"(kv_lineplineint e '(1.0 1.0 0.0) '(1.0 1.0 0.0))", L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)"},
    };
    for (const Case& c : cases) {
        Printed();
        Eval(c.call);
        EXPECT_EQ(Printed(), c.message) << platform::WideToUtf8(c.call);
    }
}

TEST_F(LispWorkTest, VertexListsOfPolylines) {
    // The one bulge belongs to the first vertex, so the first side is an arc and the other two are
    // straight.
    Pline({{0, 0}, {10, 0}, {10, 10}}, true, {0.5});
    ads_name name;
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    ASSERT_EQ(gl_get_lwpline_vertices(name), 1);
    std::vector<double> bulges;
    for (gl_vertex* v = gl_vertex_list(); v; v = v->next)
        bulges.push_back(v->bulge);
    // Three vertices of a closed polyline give four entries, the last with the bulge 9999.0; the
    // four entries then make three segments.
    EXPECT_EQ(bulges, (std::vector<double>{0.5, 0.0, 0.0, 9999.0}));
    // Takes no argument because it works from the global vertex list, so the vertices must have
    // been read first.
    ASSERT_EQ(gl_build_segments(), 1);
    std::vector<int> dirs;
    for (gl_segment* s = gl_segment_list(); s; s = s->next)
        dirs.push_back(s->dir);
    // The direction follows the sign of the bulge: 1 for the arc of 0.5, 0 for a straight side.
    EXPECT_EQ(dirs, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(gl_free_lists(), 1);
    EXPECT_EQ(gl_get_pline_vertices(name), 0); // not an old-style polyline
    EXPECT_EQ(gl_vertex_list(), nullptr);

    // The arc filter keeps, packed to the front, the points on the arc.
    gl_segment seg{};
    seg.dir = -1; // clockwise from (5,0) over the top to (-5,0)
    seg.line.start[0] = 5;
    seg.line.end[0] = -5;
    seg.arc.r = 5;
    double points[3][3] = {{0, -5, 0}, {0, 5, 0}, {3, 4, 0}};
    // Going clockwise from (5, 0) to (-5, 0) passes (0, -5), so one point of the three stays. It
    // already stands in front, which leaves the array fit for the next call.
    EXPECT_EQ(gl_arcseg_filter(&seg, points, 3), 1);
    seg.dir = 1; // counter-clockwise from (5,0) over the top
    // The other way round, (0, 5) and (3, 4) stay and move to places 0 and 1. The filter rewrites
    // the caller's array, and entries past the returned count have no meaning.
    EXPECT_EQ(gl_arcseg_filter(&seg, points, 3), 2);
    EXPECT_EQ(points[0][1], 5.0);
    EXPECT_EQ(points[1][0], 3.0);
    EXPECT_EQ(gl_arcseg_filter(&seg, points, 0), 0);
}

TEST_F(LispWorkTest, LayerAndTypeFilters) {
    // Makes the layer before the line below is put on it by its group 8.
    Eval(L"(command \"LAYER\" \"M\" \"ROAD-1\" \"\")");
    Eval(L"(entmake '((0 . \"LINE\") (8 . \"ROAD-1\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
    Eval(L"(setq ln (entlast))");
    // In the host's patterns # stands for one digit and a comma separates alternatives, so ROAD-1
    // matches the first part of \"ROAD-#,X\". Without wildcards the whole name has to agree, hence
    // nil for ROAD and LIN.
    struct Case {
        const wchar_t* call;
        const wchar_t* result;
    } cases[] = {
        {L"(if_lay ln \"road*\")", L"T"},    // the pattern is upper-cased
        {L"(if_lay ln \"ROAD\")", L"nil"},   // the whole name must match
        {L"(if_lay ln \"ROAD-#,X\")", L"T"}, // the host's wildcards
        {L"(if_lx ln \"line\")", L"T"},      {L"(if_lx ln \"*POLY*\")", L"nil"},
        {L"(if_lx ln \"LIN\")", L"nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.call), c.result) << platform::WideToUtf8(c.call);

    struct Refused {
        const wchar_t* call;
        const wchar_t* message;
    } refused[] = {
        {L"(if_lay)", L"\nError:if_lay没输入参数."},
        {L"(if_lay \"ln\" \"*\")", L"\nError:if_lay参数1(ent name)."},
        {L"(if_lx ln 1)", L"\nError:if_lx参数2(string)."},
        {L"(if_lx ln)", L"\nError:if_lx参数2(string)."},
    };
    // A refused call both returns nil and names the argument by its number, and a missing second
    // argument gives the same message as one of the wrong type.
    for (const Refused& r : refused) {
        Printed();
        EXPECT_EQ(Eval(r.call), L"nil") << platform::WideToUtf8(r.call);
        EXPECT_EQ(Printed(), r.message) << platform::WideToUtf8(r.call);
    }
}

} // namespace
