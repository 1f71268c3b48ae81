// OFFSET as the suite drives it: a distance or "T", the object by name or
// by (name point), the side or through point, then Enter.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "edimpl.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-9;

using Vertex = std::array<double, 3>; // x, y, bulge

class OffsetTest : public EditTest {
protected:
    static AcDbObjectId lwpoly(const std::vector<Vertex>& rows, bool closed = false) {
        auto* pl = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& r : rows)
            pl->addVertexAt(i++, AcGePoint2d(r[0], r[1]), r[2]);
        pl->setClosed(closed);
        return add(pl);
    }
    static AcDbObjectId poly2d(const std::vector<Vertex>& rows) {
        auto* pl = new AcDb2dPolyline();
        for (const auto& r : rows)
            pl->appendVertex(new AcDb2dVertex(AcGePoint3d(r[0], r[1], 0), r[2]));
        return add(pl);
    }
    // Vertices of a lightweight or 2d polyline; empty for anything else.
    static std::vector<Vertex> vertices(AcDbObjectId id, bool* is2d = nullptr) {
        std::vector<Vertex> out;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return out;
        AcDbPolyline tmp;
        const AcDbPolyline* pl = AcDbPolyline::cast(e);
        auto* p2 = AcDb2dPolyline::cast(e);
        if (p2 && p2->toPolyline(tmp) == Acad::eOk) pl = &tmp;
        if (is2d) *is2d = p2 != nullptr;
        for (unsigned i = 0; pl && i < pl->numVerts(); ++i) {
            AcGePoint2d p;
            double b = 0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            out.push_back({p.x, p.y, b});
        }
        e->close();
        return out;
    }
    static void expectVertices(const std::vector<Vertex>& got, const std::vector<Vertex>& want,
                               const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[i][k], want[i][k], kTol) << what << ": vertex " << i << " value " << k;
    }
    // A LISP symbol bound to the entity's name, for (command ...) texts.
    static std::wstring handent(AcDbObjectId id) {
        static int count = 0;
        std::wstring sym = L"ent" + std::to_wstring(++count);
        resbuf rb{};
        rb.restype = RTENAME;
        nameOf(id, rb.resval.rlname);
        acedPutSym(sym.c_str(), &rb);
        return sym;
    }
};

// A line, a quarter turn (tangent arc) and a line: offsets to either side
// keep the arc's bulge and move its radius by the distance.
TEST_F(OffsetTest, PolylineWithArcToBothSides) {
    const double q = std::tan(std::acos(-1.0) / 8); // bulge of a quarter circle
    const std::vector<Vertex> source = {{0, 0, 0}, {10, 0, q}, {20, 10, 0}, {20, 20, 0}};
    const struct {
        const char* what;
        bool twoD;
        double side[2];
        std::vector<Vertex> want;
    } rows[] = {
        {"lightweight, outside", false, {5, -1}, {{0, -2, 0}, {10, -2, q}, {22, 10, 0}, {22, 20, 0}}},
        {"lightweight, inside", false, {5, 1}, {{0, 2, 0}, {10, 2, q}, {18, 10, 0}, {18, 20, 0}}},
        {"2d polyline, outside", true, {21, 15}, {{0, -2, 0}, {10, -2, q}, {22, 10, 0}, {22, 20, 0}}},
        {"2d polyline, inside", true, {19, 15}, {{0, 2, 0}, {10, 2, q}, {18, 10, 0}, {18, 20, 0}}},
    };
    // Each row at the origin and moved to survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}})
        for (const auto& row : rows) {
            auto move = [&, ox = ox, oy = oy](std::vector<Vertex> vs) {
                for (auto& v : vs)
                    v[0] += ox, v[1] += oy;
                return vs;
            };
            auto r = row;
            r.want = move(row.want);
            AcDbObjectId src = r.twoD ? poly2d(move(source)) : lwpoly(move(source));
            ASSERT_FALSE(src.isNull()) << r.what;
            ads_name n;
            nameOf(src, n);
            ads_point side = {r.side[0] + ox, r.side[1] + oy, 0};
            ASSERT_EQ(acedCommand(RTSTR, L"offset", RTREAL, 2.0, RTLB, RTENAME, n, RTPOINT, side, RTLE,
                                  RTPOINT, side, RTSTR, L"", RTNONE),
                      RTNORM)
                << r.what;
            AcDbObjectId made = last();
            ASSERT_NE(made, src) << r.what;
            bool is2d = false;
            expectVertices(vertices(made, &is2d), r.want, r.what);
            EXPECT_EQ(is2d, r.twoD) << r.what;
            EXPECT_EQ(eval(L"(getvar \"OFFSETDIST\")"), L"2.0") << r.what;
        }
}

// A closed polyline offset outwards through LISP with the entity by name.
TEST_F(OffsetTest, ClosedPolylineOutwardsFromLisp) {
    // A 10 x 10 square whose right side is a half circle outwards.
    AcDbObjectId src = lwpoly({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}, true);
    ASSERT_EQ(eval(L"(command \"offset\" 1 " + handent(src) + L" '(-3 5) \"\")"), L"nil");
    expectVertices(vertices(last()), {{-1, -1, 0}, {10, -1, 1}, {10, 11, 0}, {-1, 11, 0}}, "outwards");
}

TEST_F(OffsetTest, LineCircleAndThroughPoint) {
    AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));

    // Distance form on the line, below it.
    ASSERT_EQ(eval(L"(command \"_.offset\" 4 (list " + handent(line) + L" '(5 0)) '(5 -1) \"\")"), L"nil");
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, last(), AcDb::kForRead), Acad::eOk);
    EXPECT_LT(l->startPoint().distanceTo(AcGePoint3d(0, -4, 0)), kTol);
    EXPECT_LT(l->endPoint().distanceTo(AcGePoint3d(10, -4, 0)), kTol);
    l->close();

    // Through form: the new line passes through the point; OFFSETDIST says
    // "through" afterwards.
    ASSERT_EQ(eval(L"(command \"offset\" \"T\" " + handent(line) + L" '(3 7) \"\")"), L"nil");
    ASSERT_EQ(acdbOpenObject(l, last(), AcDb::kForRead), Acad::eOk);
    EXPECT_LT(l->startPoint().distanceTo(AcGePoint3d(0, 7, 0)), kTol);
    EXPECT_LT(l->endPoint().distanceTo(AcGePoint3d(10, 7, 0)), kTol);
    l->close();
    EXPECT_EQ(eval(L"(getvar \"OFFSETDIST\")"), L"-1.0");

    // Circles: outwards and inwards by 2.
    const struct {
        double side[2];
        double radius;
    } rows[] = {{{9, 0}, 7}, {{0, 1}, 3}};
    for (const auto& r : rows) {
        ads_name n;
        nameOf(circle, n);
        ads_point side = {r.side[0], r.side[1], 0};
        ASSERT_EQ(acedCommand(RTSTR, L"offset", RTREAL, 2.0, RTENAME, n, RTPOINT, side, RTSTR, L"", RTNONE),
                  RTNORM);
        AcDbCircle* c = nullptr;
        ASSERT_EQ(acdbOpenObject(c, last(), AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(c->radius(), r.radius, kTol);
        EXPECT_LT(c->center().distanceTo(AcGePoint3d(0, 0, 0)), kTol);
        c->close();
    }
}

// Inside a circle by more than its radius: refused, nothing made.
TEST_F(OffsetTest, InsideCircleBeyondItsRadiusIsRefused) {
    AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    ads_name n;
    nameOf(circle, n);
    const struct {
        const char* what;
        bool through;
        double side[2];
    } rows[] = {
        {"distance 6, side inside", false, {1, 0}},
        {"through the centre", true, {0, 0}},
    };
    for (const auto& r : rows) {
        ads_point side = {r.side[0], r.side[1], 0};
        int rc =
            r.through
                ? acedCommand(RTSTR, L"offset", RTSTR, L"T", RTENAME, n, RTPOINT, side, RTSTR, L"", RTNONE)
                : acedCommand(RTSTR, L"offset", RTREAL, 6.0, RTENAME, n, RTPOINT, side, RTSTR, L"", RTNONE);
        EXPECT_EQ(rc, RTERROR) << r.what;
        EXPECT_EQ(modelSpace().size(), 1u) << r.what;
        EXPECT_EQ(last(), circle) << r.what;
        EXPECT_EQ(eval(L"(getvar \"CMDACTIVE\")"), L"0") << r.what;
    }
    EXPECT_TRUE(output(L"Unable to offset."));
    // The same from LISP leaves nothing either.
    eval(L"(command \"offset\" 6 " + handent(circle) + L" '(1 0) \"\")");
    EXPECT_EQ(modelSpace().size(), 1u);
}

} // namespace
