// FILLET ("r" radius, then two (name point) picks; FILLETRAD, TRIMMODE)
// and BREAK (one or two points, the "F" form) as the suite drives them.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "edimpl.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Absolute tolerance for radii, angles and system variables. The distance checks below write the
// same 1e-9 out literally, so changing this constant does not loosen them.
constexpr double kTol = 1e-9;
const double kPi = std::acos(-1.0);

// End points of a line in the XY plane. The order matters: expectLine compares start with start
// and end with end, so a line that came back reversed would fail.
struct Seg {
    double x0, y0, x1, y1;
};

// Helpers shared by both command families. They draw objects, hand their names to LISP command
// texts, and read the result back either exactly (expectLine) or as a rounded one-line summary
// (drawing).
class FilletBreakTest : public EditTest {
protected:
    static AcDbObjectId line(const Seg& s) {
        return add(new AcDbLine(AcGePoint3d(s.x0, s.y0, 0), AcGePoint3d(s.x1, s.y1, 0)));
    }
    // A LISP symbol bound to the entity's name, for (command ...) texts.
    static std::wstring handent(AcDbObjectId id) {
        // The counter is static, so symbols run ent1, ent2 and so on across the whole test
        // process. Two objects named in one command text therefore never share a symbol.
        static int count = 0;
        std::wstring sym = L"ent" + std::to_wstring(++count);
        resbuf rb{};
        rb.restype = RTENAME;
        nameOf(id, rb.resval.rlname);
        acedPutSym(sym.c_str(), &rb);
        return sym;
    }
    // A failed ASSERT in here returns from this helper alone, so the calling test goes on with its
    // next statement.
    static void expectLine(AcDbObjectId id, const Seg& s, const std::string& what) {
        AcDbLine* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk) << what;
        // Both points are copied out so that the line can be closed before anything is compared.
        AcGePoint3d a = l->startPoint(), b = l->endPoint();
        l->close();
        EXPECT_LT(a.distanceTo(AcGePoint3d(s.x0, s.y0, 0)), 1e-9) << what << ": start " << a.x << "," << a.y;
        EXPECT_LT(b.distanceTo(AcGePoint3d(s.x1, s.y1, 0)), 1e-9) << what << ": end " << b.x << "," << b.y;
    }
    // Every live entity of model space as text, coordinates rounded to
    // 1e-4 (the tests' tolerance for these summaries), angles in degrees.
    static std::string drawing() {
        std::string out;
        // Rounding to four decimals keeps the expected strings short: sqrt(175) = 13.22875...
        // becomes 13.2288. A tiny negative such as -0.00001 rounds to minus zero, and the
        // comparison with 0 turns that into a plain "0" instead of "-0".
        auto num = [](double v) {
            char buf[32];
            double r = std::round(v * 1e4) / 1e4;
            std::snprintf(buf, sizeof buf, "%.10g", r == 0 ? 0.0 : r);
            return std::string(buf);
        };
        for (AcDbObjectId id : modelSpace()) {
            AcDbEntity* e = nullptr;
            // An id that cannot be opened for reading adds nothing to the text, not even a
            // separator.
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (!out.empty()) out += "; ";
            if (auto* l = AcDbLine::cast(e)) {
                out += "line " + num(l->startPoint().x) + "," + num(l->startPoint().y) + " " +
                       num(l->endPoint().x) + "," + num(l->endPoint().y);
            } else if (auto* a = AcDbArc::cast(e)) {
                // The angles are printed as stored, counter-clockwise from start to end. An arc
                // that runs up to the positive X axis may thus read 270..0, with an end smaller
                // than its start.
                out += "arc " + num(a->center().x) + "," + num(a->center().y) + " r" + num(a->radius()) +
                       " " + num(a->startAngle() * 180 / kPi) + ".." + num(a->endAngle() * 180 / kPi);
            } else if (auto* c = AcDbCircle::cast(e)) {
                out += "circle " + num(c->center().x) + "," + num(c->center().y) + " r" + num(c->radius());
            } else if (AcDbPolyline::cast(e) || AcDb2dPolyline::cast(e)) {
                // An old-style 2d polyline is converted into this temporary so that one vertex
                // loop serves both kinds. The "2d " prefix keeps them apart in the text, so a
                // break that changed the entity type would show.
                AcDbPolyline tmp;
                const AcDbPolyline* pl = AcDbPolyline::cast(e);
                if (auto* p2 = AcDb2dPolyline::cast(e)) {
                    p2->toPolyline(tmp);
                    pl = &tmp;
                    out += "2d ";
                }
                out += pl->isClosed() ? "closed pline" : "pline";
                // Vertex positions are all that is written for a polyline; bulges and widths do
                // not appear in the summary.
                for (unsigned i = 0; i < pl->numVerts(); ++i) {
                    AcGePoint2d p;
                    pl->getPointAt(i, p);
                    out += " " + num(p.x) + "," + num(p.y);
                }
            } else {
                out += "other";
            }
            e->close();
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// FILLET

TEST_F(FilletBreakTest, FilletOfTwoLinesWithRadiusFive) {
    // With this factor the line from the origin to (10, 10 * r3) is 20 long and stands at 60
    // degrees to the X axis.
    const double r3 = std::sqrt(3.0);
    // The sweep is 180 degrees minus the angle between the legs, and each tangent point lies
    // radius / tan(half that angle) from the corner. For sixty degrees this is 5 / tan(30) = 5 *
    // r3 = 8.66 along both legs, which on the slanted one gives (2.5 * r3, 7.5). In the second row
    // line A grows from x = 12 to 15 while line B loses its part below y = 5. In the third the
    // picks choose the arms that survive, although they lie nearer the crossing than the tangent
    // points.
    const struct {
        const char* what;
        Seg a, b;
        double pickA[2], pickB[2];
        double centre[2];
        double sweep; // of the fillet arc, degrees
        Seg trimmedA, trimmedB;
        double tangentA[2], tangentB[2];
    } rows[] = {
        {"right angle, meeting at the corner",
         {0, 0, 20, 0},
         {20, 0, 20, 20},
         {2, 0},
         {20, 18},
         {15, 5},
         90,
         {0, 0, 15, 0},
         {20, 5, 20, 20},
         {15, 0},
         {20, 5}},
        {"crossing and falling short",
         {0, 0, 12, 0},
         {20, -10, 20, 20},
         {2, 0},
         {20, 18},
         {15, 5},
         90,
         {0, 0, 15, 0},
         {20, 5, 20, 20},
         {15, 0},
         {20, 5}},
        {"crossing, picked between the crossing and the tangent points",
         {-20, 0, 40, 0},
         {0, -20, 0, 40},
         {2, 0},
         {0, 2},
         {5, 5},
         90,
         {5, 0, 40, 0},
         {0, 5, 0, 40},
         {5, 0},
         {0, 5}},
        {"sixty degrees at the origin",
         {0, 0, 20, 0},
         {0, 0, 10, 10 * r3},
         {18, 0},
         {9, 9 * r3},
         {5 * r3, 5},
         120,
         {5 * r3, 0, 20, 0},
         {2.5 * r3, 7.5, 10, 10 * r3},
         {5 * r3, 0},
         {2.5 * r3, 7.5}},
    };
    // Each row at the origin and moved to survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}})
        for (const auto& row : rows) {
            // The offsets are captured as new variables because C++17 does not let a lambda
            // capture structured bindings directly.
            auto move = [&, ox = ox, oy = oy](Seg q) { return Seg{q.x0 + ox, q.y0 + oy, q.x1 + ox, q.y1 + oy}; };
            // The shift is applied to a copy, so the table row stays at the origin for the second
            // pass.
            auto r = row;
            r.a = move(row.a), r.b = move(row.b), r.trimmedA = move(row.trimmedA),
            r.trimmedB = move(row.trimmedB);
            // The arrays decay to pointers into r, so the additions change the copy in place.
            for (double* xy : {r.pickA, r.pickB, r.centre, r.tangentA, r.tangentB})
                xy[0] += ox, xy[1] += oy;
            // Model space is emptied so that lines and arcs of the previous row cannot be picked
            // up or counted as part of this one.
            for (AcDbObjectId id : modelSpace()) {
                AcDbEntity* e = nullptr;
                if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
                    e->erase();
                    e->close();
                }
            }
            AcDbObjectId a = line(r.a), b = line(r.b);
            ads_name na, nb;
            nameOf(a, na);
            nameOf(b, nb);
            ads_point pa = {r.pickA[0], r.pickA[1], 0}, pb = {r.pickB[0], r.pickB[1], 0};
            // Setting the radius is a complete command of its own. The value has to persist in
            // FILLETRAD for the separate call below to use it.
            ASSERT_EQ(acedCommand(RTSTR, L"fillet", RTSTR, L"r", RTREAL, 5.0, RTNONE), RTNORM) << r.what;
            EXPECT_NEAR(ed::detail::GetVarNumber(L"FILLETRAD"), 5.0, kTol);
            // RTLB and RTLE wrap name and point into one list, the form (entsel) returns. The
            // point tells FILLET which side of the line to keep.
            ASSERT_EQ(acedCommand(RTSTR, L"fillet", RTLB, RTENAME, na, RTPOINT, pa, RTLE, RTLB, RTENAME, nb,
                                  RTPOINT, pb, RTLE, RTNONE),
                      RTNORM)
                << r.what;
            AcDbArc* arc = nullptr;
            // The new arc is expected to be the newest entity, which is how the test finds it
            // without an id.
            ASSERT_EQ(acdbOpenObject(arc, last(), AcDb::kForRead), Acad::eOk) << r.what;
            EXPECT_NEAR(arc->radius(), 5.0, kTol) << r.what;
            // At y = 3000000 neighbouring doubles are about 4.7e-10 apart, so this limit allows
            // roughly two rounding steps. Arithmetic that loses precision far from the origin
            // would fail here while passing at the origin.
            EXPECT_LT(arc->center().distanceTo(AcGePoint3d(r.centre[0], r.centre[1], 0)), 1e-9) << r.what;
            EXPECT_NEAR(arc->totalAngle(), r.sweep * kPi / 180, 1e-9) << r.what;
            // The arc runs between the two tangent points, where the lines end.
            AcGePoint3d s, e;
            arc->getStartPoint(s);
            arc->getEndPoint(e);
            arc->close();
            AcGePoint3d ta(r.tangentA[0], r.tangentA[1], 0), tb(r.tangentB[0], r.tangentB[1], 0);
            // Either end may be the one on line A, because arcs run counter-clockwise whatever the
            // pick order. In the first row the arc starts on A, at 270 degrees; in the third it
            // starts on B, at 180 degrees, and ends on A.
            EXPECT_LT(std::min(s.distanceTo(ta), e.distanceTo(ta)), 1e-9) << r.what;
            EXPECT_LT(std::min(s.distanceTo(tb), e.distanceTo(tb)), 1e-9) << r.what;
            // Reading through the original ids shows that the lines were edited in place and kept
            // their direction.
            expectLine(a, r.trimmedA, r.what);
            expectLine(b, r.trimmedB, r.what);
        }
}

TEST_F(FilletBreakTest, FilletOfArcAndLine) {
    // An arc about the origin (radius 10, 0° to 90°) and the line y = 13:
    // a fillet of radius 2 touches the arc from outside; its centre is on
    // the circle of radius 12 and on y = 11.
    AcDbObjectId arcId = add(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, kPi / 2));
    AcDbObjectId lineId = line({0, 13, 30, 13});
    ASSERT_EQ(eval(L"(command \"fillet\" \"r\" 2)"), L"nil");
    // The arc is picked at its 0 degree end and the line at its far right end, so those are the
    // parts that must survive.
    ASSERT_EQ(eval(L"(command \"fillet\" (list " + handent(arcId) + L" '(10 0)) (list " + handent(lineId) +
                   L" '(30 13)))"),
              L"nil");
    // The centre is 12 from the origin at height 11, so x = sqrt(144 - 121) = sqrt(23), about
    // 4.796.
    const double cx = std::sqrt(23.0);
    AcDbArc* f = nullptr;
    ASSERT_EQ(acdbOpenObject(f, last(), AcDb::kForRead), Acad::eOk);
    EXPECT_LT(f->center().distanceTo(AcGePoint3d(cx, 11, 0)), 1e-9);
    EXPECT_NEAR(f->radius(), 2, kTol);
    f->close();
    AcDbArc* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, arcId, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(a->startAngle(), 0, kTol);
    // Two touching circles meet on the line through their centres, so the arc now ends in the
    // direction of the fillet's centre, at about 66.4 degrees.
    EXPECT_NEAR(a->endAngle(), std::atan2(11, cx), 1e-9); // cut back to the tangent point
    a->close();
    // The fillet touches the line straight above its own centre, so the start moves from x = 0 to
    // cx and the picked end stays.
    expectLine(lineId, {cx, 13, 30, 13}, "line");
}

TEST_F(FilletBreakTest, FilletOfTwoArcs) {
    // Quarter arcs about (0,0) and (30,0), radius 10, facing each other; a
    // fillet of radius 10 touches both from outside: its centre is 20 from
    // both centres, at (15, sqrt(175)), and the tangent points lie at
    // acos(0.75) = 41.4096 degrees from the axis.
    AcDbObjectId a = add(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, kPi / 2));
    AcDbObjectId b = add(new AcDbArc(AcGePoint3d(30, 0, 0), 10, kPi / 2, kPi));
    // Here the radius comes from the system variable directly, without the "r" option.
    ed::detail::SetVarNumber(L"FILLETRAD", 10);
    ASSERT_EQ(
        eval(L"(command \"_fillet\" (list " + handent(a) + L" '(0 10)) (list " + handent(b) + L" '(30 10)))"),
        L"nil");
    // Both picks are at the tops of the arcs, so the lower 41.4096 degrees of each are cut away.
    // Seen from the fillet's centre the tangent points lie in the opposite directions, 180 +
    // 41.4096 and 360 - 41.4096, and the arc passes through 270 between them.
    EXPECT_EQ(drawing(),
              "arc 0,0 r10 41.4096..90; arc 30,0 r10 90..138.5904; arc 15,13.2288 r10 221.4096..318.5904");
}

TEST_F(FilletBreakTest, ImpossibleFilletChangesNothing) {
    // Parallel lines have no corner to round or, with radius 0, to join. On the right angle,
    // radius 15 would put the tangent points 15 from the corner, beyond the ends of legs that are
    // 10 long.
    const struct {
        const char* what;
        Seg a, b;
        double radius;
    } rows[] = {
        {"parallel lines", {0, 0, 10, 0}, {0, 5, 10, 5}, 5},
        {"parallel lines, radius 0", {0, 0, 10, 0}, {0, 5, 10, 5}, 0},
        {"radius too large for the legs", {0, 0, 10, 0}, {10, 0, 10, 10}, 15},
    };
    for (const auto& r : rows) {
        AcDbObjectId a = line(r.a), b = line(r.b);
        // Rows do not clear the drawing, so the count is taken after this row's lines are added
        // and compared relative to that.
        size_t before = modelSpace().size();
        ed::detail::SetVarNumber(L"FILLETRAD", r.radius);
        ads_name na, nb;
        nameOf(a, na);
        nameOf(b, nb);
        ads_point pa = {r.a.x0 + 1, r.a.y0, 0}, pb = {r.b.x1, r.b.y1 - 1, 0};
        EXPECT_EQ(acedCommand(RTSTR, L".fillet", RTLB, RTENAME, na, RTPOINT, pa, RTLE, RTLB, RTENAME, nb,
                              RTPOINT, pb, RTLE, RTNONE),
                  RTERROR)
            << r.what;
        // Count, last entity and both geometries are checked together, so a stray arc or a line
        // trimmed before the failure would be noticed.
        EXPECT_EQ(modelSpace().size(), before) << r.what;
        EXPECT_EQ(last(), b) << r.what;
        expectLine(a, r.a, r.what);
        expectLine(b, r.b, r.what);
    }
}

TEST_F(FilletBreakTest, TrimModeOffLeavesTheLinesAndRadiusZeroJoinsTheCorner) {
    AcDbObjectId a = line({0, 0, 12, 0}), b = line({20, -10, 20, 20});
    ed::detail::SetVarNumber(L"TRIMMODE", 0);
    ed::detail::SetVarNumber(L"FILLETRAD", 5);
    // The text closes the command's parenthesis itself and is used twice. The second use relies on
    // the symbols still naming the same two lines after the first fillet.
    std::wstring picks = L" (list " + handent(a) + L" '(2 0)) (list " + handent(b) + L" '(20 18)))";
    ASSERT_EQ(eval(L"(command \"fillet\"" + picks), L"nil");
    // The arc is the one trimming would also give, from (15, 0) to (20, 5), but line A still stops
    // at x = 12, short of it.
    EXPECT_EQ(drawing(), "line 0,0 12,0; line 20,-10 20,20; arc 15,5 r5 270..0");

    // Radius 0 with TRIMMODE 1: the corner is joined and no arc is made.
    const size_t before = modelSpace().size();
    ed::detail::SetVarNumber(L"TRIMMODE", 1);
    ASSERT_EQ(eval(L"(command \"fillet\" \"r\" 0.0)"), L"nil");
    ASSERT_EQ(eval(L"(command \"fillet\"" + picks), L"nil");
    // The count includes the arc of the untrimmed fillet, which stays in the drawing.
    EXPECT_EQ(modelSpace().size(), before);
    // Joining extends A from x = 12 to the crossing at 20 and cuts B back from y = -10 to 0,
    // keeping the side picked at (20, 18).
    expectLine(a, {0, 0, 20, 0}, "first");
    expectLine(b, {20, 0, 20, 20}, "second");
    EXPECT_EQ(ed::detail::GetVarNumber(L"FILLETRAD"), 0.0);
}

// ---------------------------------------------------------------------------
// BREAK

TEST_F(FilletBreakTest, BreakTable) {
    // Each row draws one object, runs BREAK with the answers and compares
    // the drawing; %s in the command stands for the object's name.
    const struct {
        const char* what;
        int kind; // 0 line 0,0-10,0; 1 arc r10 0..180; 2 circle r10; 3 open pline; 4 closed square;
                  // 5 the open pline as a 2d polyline
        const wchar_t* command;
        // RTNORM or RTERROR. The row runs through LISP, so the loop translates this into the text
        // that eval should return.
        int rc;
        // The drawing() text expected afterwards. On closed curves the part from the first point
        // to the second is removed: picks at 0 and 90 degrees leave 90..0, and the reverse order
        // leaves 0..90. The closed square loses its corner at (10, 0), and the open rest starts at
        // the second point. On open curves a gap that reaches an end leaves one piece, as with the
        // arc cut from 45 degrees to its end at (-10, 0).
        const char* after;
    } rows[] = {
        {"line, picked, second point", 0, L"(command \"break\" (list %s '(3 0)) '(7 0))", RTNORM,
         "line 0,0 3,0; line 7,0 10,0"},
        {"line, picked, same point again", 0, L"(command \".break\" (list %s '(4 0)) '(4 0))", RTNORM,
         "line 0,0 4,0; line 4,0 10,0"},
        {"line, picked at the first point, then both points", 0,
         L"(command \".break\" (list %s '(2 0)) '(2 0) '(6 0))", RTNORM, "line 0,0 2,0; line 6,0 10,0"},
        {"line by name, one point twice", 0, L"(command \"break\" %s '(6 0) '(6 0))", RTNORM,
         "line 0,0 6,0; line 6,0 10,0"},
        {"line, first-point form", 0, L"(command \"break\" (list %s '(9 0)) \"F\" '(2 0) '(5 0))", RTNORM,
         "line 0,0 2,0; line 5,0 10,0"},
        {"line by name, first-point form", 0, L"(command \"break\" %s \"f\" '(2 0) '(5 0))", RTNORM,
         "line 0,0 2,0; line 5,0 10,0"},
        {"line, gap from its start", 0, L"(command \"break\" (list %s '(0 0)) '(3 0))", RTNORM,
         "line 3,0 10,0"},
        {"line, points off the line project onto it", 0, L"(command \"break\" (list %s '(3 1)) '(8 -2))",
         RTNORM, "line 0,0 3,0; line 8,0 10,0"},
        {"arc, two points", 1,
         L"(command \"break\" (list %s '(7.0710678118654755 7.0710678118654755)) '(-10 0))", RTNORM,
         "arc 0,0 r10 0..45"},
        {"arc, inner gap", 1,
         L"(command \"break\" (list %s '(7.0710678118654755 7.0710678118654755)) '(-7.0710678118654755 "
         L"7.0710678118654755))",
         RTNORM, "arc 0,0 r10 0..45; arc 0,0 r10 135..180"},
        {"circle, counter-clockwise from first to second goes", 2,
         L"(command \"break\" (list %s '(10 0)) '(0 10))", RTNORM, "arc 0,0 r10 90..0"},
        {"circle, second point before the first", 2, L"(command \"break\" (list %s '(0 10)) '(10 0))", RTNORM,
         "arc 0,0 r10 0..90"},
        {"circle, one point cannot split it", 2, L"(command \"break\" (list %s '(10 0)) '(10 0))", RTERROR,
         "circle 0,0 r10"},
        {"open polyline across its corner", 3, L"(command \"break\" (list %s '(5 0)) '(10 5))", RTNORM,
         "pline 0,0 5,0; pline 10,5 10,10"},
        {"open polyline split at a point", 3, L"(command \"break\" %s '(10 5) '(10 5))", RTNORM,
         "pline 0,0 10,0 10,5; pline 10,5 10,10"},
        {"2d polyline across its corner", 5, L"(command \"break\" (list %s '(5 0)) '(10 5))", RTNORM,
         "2d pline 0,0 5,0; 2d pline 10,5 10,10"},
        {"closed polyline, first to second goes", 4, L"(command \"break\" (list %s '(5 0)) '(10 5))", RTNORM,
         "pline 10,5 10,10 0,10 0,0 5,0"},
    };
    for (const auto& r : rows) {
        // The comparison covers all of model space, so the previous row's pieces have to go first.
        for (AcDbObjectId id : modelSpace()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
                e->erase();
                e->close();
            }
        }
        AcDbObjectId id;
        switch (r.kind) {
        case 0:
            id = line({0, 0, 10, 0});
            break;
        case 1:
            id = add(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, kPi));
            break;
        case 2:
            id = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10));
            break;
        case 5: {
            auto* p2 = new AcDb2dPolyline();
            // The same three corners as the open lightweight polyline, so both should break alike
            // apart from the type.
            const double pts[][2] = {{0, 0}, {10, 0}, {10, 10}};
            for (const auto& q : pts)
                p2->appendVertex(new AcDb2dVertex(AcGePoint3d(q[0], q[1], 0)));
            id = add(p2);
            break;
        }
        // Kinds 3 and 4 share this branch: the open polyline takes the first three corners, the
        // closed one all four plus the closed flag.
        default: {
            auto* pl = new AcDbPolyline();
            const double pts[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
            for (unsigned i = 0; i < (r.kind == 3 ? 3u : 4u); ++i)
                pl->addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
            pl->setClosed(r.kind == 4);
            id = add(pl);
        }
        }
        std::wstring cmd = r.command;
        // One placeholder is replaced, so a command text must contain %s exactly once; without it,
        // replace would throw std::out_of_range.
        cmd.replace(cmd.find(L"%s"), 2, handent(id));
        // Reading CMDACTIVE after the command shows that BREAK has finished and is not waiting for
        // more input. When the command fails, the error ends the progn and its text is returned
        // instead.
        EXPECT_EQ(eval(L"(progn " + cmd + L" (getvar \"CMDACTIVE\"))"),
                  r.rc == RTNORM ? L"0" : L"<error: command failed>")
            << r.what;
        EXPECT_EQ(drawing(), r.after) << r.what;
        // The object keeps its id when a line, an arc or a lightweight
        // polyline is cut: the first piece stays it.
        if (r.kind != 2 && r.kind != 5 && r.rc == RTNORM) {
            AcDbEntity* e = nullptr;
            // Opening an erased object fails by default, so eOk means the original id still refers
            // to a live entity.
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk) << r.what;
            e->close();
        }
    }
}

TEST_F(FilletBreakTest, BreakThroughAcedCommandReportsFailure) {
    AcDbObjectId c = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10));
    ads_name n;
    nameOf(c, n);
    ads_point p = {10, 0, 0};
    // The pick supplies the first point and p is repeated as the second, so the gap has no length,
    // which a circle cannot be split by.
    EXPECT_EQ(acedCommand(RTSTR, L"break", RTLB, RTENAME, n, RTPOINT, p, RTLE, RTPOINT, p, RTNONE), RTERROR);
    EXPECT_EQ(drawing(), "circle 0,0 r10");

    AcDbObjectId l = line({0, 0, 10, 0});
    // The same name buffer is reused and now refers to the line; the circle stays in the drawing.
    nameOf(l, n);
    ads_point a = {2, 0, 0}, b = {5, 0, 0};
    // A bare entity name carries no pick point, so both break points have to follow it.
    ASSERT_EQ(acedCommand(RTSTR, L"break", RTENAME, n, RTPOINT, a, RTPOINT, b, RTNONE), RTNORM);
    // The piece holding the old start keeps the original id, and the remainder beyond the gap
    // becomes a new entity.
    expectLine(l, {0, 0, 2, 0}, "first piece");
    expectLine(last(), {5, 0, 10, 0}, "second piece is the last entity");
}

} // namespace
