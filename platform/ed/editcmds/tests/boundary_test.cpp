// BOUNDARY and HATCH, driven with the answer sequences programs send.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbspline.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

struct Vertex {
    double x, y, bulge;
};

class BoundaryTest : public EditTest {
protected:
    static AcDbObjectId polyline(const std::vector<Vertex>& vs, bool closed) {
        auto* pl = new AcDbPolyline();
        for (size_t i = 0; i < vs.size(); ++i)
            pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(vs[i].x, vs[i].y), vs[i].bulge);
        pl->setClosed(closed);
        return add(pl);
    }
    static AcDbObjectId line(double x0, double y0, double x1, double y1) {
        return add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
    static AcDbObjectId circle(double x, double y, double r) {
        return add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d(0, 0, 1), r));
    }
    // Model-space entities that were not there before.
    static std::vector<AcDbObjectId> madeSince(const std::vector<AcDbObjectId>& before) {
        std::vector<AcDbObjectId> out;
        for (AcDbObjectId id : modelSpace())
            if (std::find(before.begin(), before.end(), id) == before.end()) out.push_back(id);
        return out;
    }
    static void erase(const std::vector<AcDbObjectId>& ids) {
        for (AcDbObjectId id : ids) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            e->erase();
            e->close();
        }
    }
    // A closed polyline's vertices (from the one nearest to `start`), its
    // area; false when the entity is no closed polyline.
    static bool outline(AcDbObjectId id, std::vector<Vertex>& vs, double& area, double sx = 0,
                        double sy = 0) {
        AcDbPolyline* pl = nullptr;
        if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return false;
        bool closed = pl->isClosed();
        vs.clear();
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint2d p;
            double b = 0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            vs.push_back({p.x, p.y, b});
        }
        pl->getArea(area);
        pl->close();
        auto nearest = std::min_element(vs.begin(), vs.end(), [&](const Vertex& a, const Vertex& b) {
            return std::hypot(a.x - sx, a.y - sy) < std::hypot(b.x - sx, b.y - sy);
        });
        std::rotate(vs.begin(), nearest, vs.end());
        return closed;
    }
    static double entityArea(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        double a = -1;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return a;
        if (auto* c = AcDbCurve::cast(e)) c->getArea(a);
        if (auto* r = AcDbRegion::cast(e)) r->getArea(a);
        if (auto* h = AcDbHatch::cast(e)) h->getArea(a);
        e->close();
        return a;
    }
    // A ring of lines and an arc: 20 × 10 with a half circle on the right,
    // two islands inside (a circle and a square polyline).
    static void ringWithIslands() {
        line(0, 0, 20, 0);
        add(new AcDbArc(AcGePoint3d(20, 5, 0), 5, -kPi / 2, kPi / 2));
        line(20, 10, 0, 10);
        line(0, 10, 0, 0);
        circle(7, 5, 2);
        polyline({{12, 3, 0}, {15, 3, 0}, {15, 6, 0}, {12, 6, 0}}, true);
    }
};

const double kRingArea = 200 + kPi * 25 / 2;

TEST_F(BoundaryTest, RingOfLinesAndArcsWithIslands) {
    ringWithIslands();
    ads_point pt = {3, 5, 0};
    // Islands on (the default), object type polyline.
    auto before = modelSpace();
    ASSERT_EQ(acedCommand(RTSTR, L"-boundary", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"", RTPOINT,
                          pt, RTSTR, L"", RTNONE),
              RTNORM);
    auto made = madeSince(before);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(last(), made.back());
    std::vector<Vertex> vs;
    double area = 0;
    ASSERT_TRUE(outline(made.back(), vs, area));
    EXPECT_NEAR(area, kRingArea, 1e-9);
    // Counter-clockwise from the origin, the half circle as a bulge of 1.
    const Vertex want[] = {{0, 0, 0}, {20, 0, 1}, {20, 10, 0}, {0, 10, 0}};
    ASSERT_EQ(vs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(vs[i].x, want[i].x, kTol) << i;
        EXPECT_NEAR(vs[i].y, want[i].y, kTol) << i;
        EXPECT_NEAR(vs[i].bulge, want[i].bulge, kTol) << i;
    }
    std::vector<double> islands = {entityArea(made[0]), entityArea(made[1])};
    std::sort(islands.begin(), islands.end());
    EXPECT_NEAR(islands[0], 9, 1e-9);
    EXPECT_NEAR(islands[1], 4 * kPi, 1e-9);
    erase(made);

    // The forms programs send: island detection off, with and without a
    // boundary set (the outline alone), and a boundary set with islands on.
    eval(L"(setq all (ssget \"X\"))");
    const struct {
        const wchar_t* lisp;
        size_t made; // islands, then the outline
    } rows[] = {
        {L"(command \"-boundary\" \"a\" \"i\" \"n\" \"\" \"\" '(3 5) \"\")", 1},
        {L"(command \"-boundary\" \"a\" \"i\" \"n\" \"\" \"\" \"a\" \"b\" \"n\" all \"\" \"\" '(3 5) \"\")",
         1},
        {L"(command \".boundary\" \"A\" \"B\" \"N\" all \"\" \"X\" '(3 5) \"\")", 3},
        {L"(command \"-boundary\" \"_A\" \"_O\" \"_P\" \"_B\" \"_N\" all \"\" \"\" '(3 5) \"\")", 3},
    };
    for (const auto& row : rows) {
        before = modelSpace();
        EXPECT_EQ(eval(std::wstring(L"(progn ") + row.lisp +
                       L" (while (/= (getvar \"cmdnames\") \"\") (command \"y\")) (getvar \"cmdnames\"))"),
                  L"\"\"")
            << row.lisp;
        made = madeSince(before);
        ASSERT_EQ(made.size(), row.made) << row.lisp;
        EXPECT_EQ(last(), made.back()) << row.lisp;
        EXPECT_NEAR(entityArea(made.back()), kRingArea, 1e-9) << row.lisp;
        erase(made);
    }
}

TEST_F(BoundaryTest, RegionsWhenAsked) {
    ringWithIslands();
    ads_point pt = {3, 5, 0};
    auto before = modelSpace();
    ASSERT_EQ(acedCommand(RTSTR, L"-boundary", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_R", RTSTR, L"_I", RTSTR,
                          L"_N", RTSTR, L"", RTSTR, L"", RTPOINT, pt, RTSTR, L"", RTNONE),
              RTNORM);
    auto made = madeSince(before);
    ASSERT_EQ(made.size(), 1u);
    AcDbRegion* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, made[0], AcDb::kForRead), Acad::eOk);
    r->close();
    EXPECT_NEAR(entityArea(made[0]), kRingArea, 1e-9);
    EXPECT_TRUE(output(L"BOUNDARY created 1 region"));
}

TEST_F(BoundaryTest, NoClosedAreaMakesNothing) {
    // An open U: no area closes around its inside either.
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    line(0, 0, 0, 10);
    // A gap wider than the tolerance.
    polyline({{30, 0, 0}, {40, 0, 0}, {40, 10, 0}, {30, 10, 0}, {30, 0.001, 0}}, false);
    const double points[][2] = {{50, 50}, {5, 5}, {35, 5}};
    AcDbObjectId lastBefore = last();
    for (const auto& p : points) {
        acedClearCommandLineText();
        ads_point pt = {p[0], p[1], 0};
        EXPECT_EQ(acedCommand(RTSTR, L"-boundary", RTPOINT, pt, RTSTR, L"", RTNONE), RTNORM) << p[0];
        EXPECT_TRUE(output(L"Valid hatch boundary not found.")) << p[0];
        EXPECT_EQ(last(), lastBefore) << p[0];
    }
    // A LISP caller sees entlast unchanged.
    EXPECT_EQ(
        eval(L"(progn (setq e (entlast)) (command \"-boundary\" \"a\" \"i\" \"n\" \"\" \"\" '(5 5) \"\") "
             L"(eq e (entlast)))"),
        L"T");
}

TEST_F(BoundaryTest, EscAfterAPickMakesNothing) {
    ringWithIslands();
    AcDbObjectId lastBefore = last();
    ads_point pt = {3, 5, 0};
    // The answers end after the point: the next prompt is cancelled.
    EXPECT_EQ(acedCommand(RTSTR, L"-boundary", RTPOINT, pt, RTNONE), RTCAN);
    EXPECT_EQ(last(), lastBefore);
}

TEST_F(BoundaryTest, OverlapsJunctionsAndDanglingPieces) {
    // The drawing at the origin, then moved to survey coordinates.
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {500000.0, 3000000.0}}) {
        auto ln = [&, ox = ox, oy = oy](double x0, double y0, double x1, double y1) {
            line(x0 + ox, y0 + oy, x1 + ox, y1 + oy);
        };
        auto pl = [&, ox = ox, oy = oy](std::vector<Vertex> vs) {
            for (auto& v : vs)
                v.x += ox, v.y += oy;
            polyline(vs, true);
        };
        // A 10 × 10 square from lines that run past the corners, a line lying
        // over part of another, a T-junction, spurs into and out of the area.
        ln(-5, 0, 15, 0);
        ln(2, 0, 8, 0);
        ln(0, -3, 0, 10);
        ln(10, 0, 10, 10);
        ln(0, 10, 10, 10);
        ln(5, 5, 5, 10);
        ln(10, 5, 14, 5);
        // Two overlapping closed polylines at x = 100.
        pl({{100, 0, 0}, {110, 0, 0}, {110, 10, 0}, {100, 10, 0}});
        pl({{105, 5, 0}, {115, 5, 0}, {115, 15, 0}, {105, 15, 0}});
        // A circle touching the inside of a larger one at one point, x = 200;
        // a node merged across a gap far below the tolerance, x = 300.
        circle(200 + ox, oy, 5);
        circle(203 + ox, oy, 2);
        ln(300, 0, 310, 0);
        ln(310, 1e-10, 305, 8);
        ln(305, 8, 300, -1e-10);
        // Crossing lines with a fillet arc tangent to both and the lines left
        // untrimmed, in a square frame, x = 400.
        ln(390, 0, 410, 0);
        ln(400, -10, 400, 10);
        add(new AcDbArc(AcGePoint3d(402 + ox, 2 + oy, 0), 2, kPi, 1.5 * kPi));
        pl({{390, -10, 0}, {410, -10, 0}, {410, 10, 0}, {390, 10, 0}});
        // A closed 2d polyline, x = 500; a quarter disc whose arc is seen from
        // below (normal -Z), x = 600.
        AcGePoint3dArray square;
        for (auto [x, y] : {std::pair{500.0, 0.0}, {510.0, 0.0}, {510.0, 10.0}, {500.0, 10.0}})
            square.append(AcGePoint3d(x + ox, y + oy, 0));
        add(new AcDb2dPolyline(AcDb::k2dSimplePoly, square, 0, true));
        ln(600, 0, 610, 0);
        ln(600, 0, 600, 10);
        add(new AcDbArc(AcGePoint3d(600 + ox, oy, 0), AcGeVector3d(0, 0, -1), 10, kPi / 2, kPi));
        // A strip 2 mm wide across a square, x = 700: its edges stay apart
        // at survey coordinates too.
        pl({{700, 0, 0}, {710, 0, 0}, {710, 10, 0}, {700, 10, 0}});
        ln(705, 0, 705, 10);
        ln(705.002, 0, 705.002, 10);
        const struct {
            double x, y;
            double area;
            size_t vertices;
        } rows[] = {
            {2, 2, 100, 4},           {7, 7, 100, 4},        {107, 7, 25, 4},      {102, 2, 75, 6},
            {112, 12, 75, 6},         {197, 0, 21 * kPi, 0}, {203, 0, 4 * kPi, 0}, {305, 2, 40, 3},
            {400.2, 0.2, 4 - kPi, 3}, {405, 5, 96 + kPi, 0}, {395, -5, 100, 4},    {505, 5, 100, 4},
            {603, 3, 25 * kPi, 3},    {705.001, 5, 0.02, 4},
        };
        for (const auto& r : rows) {
            auto before = modelSpace();
            ads_point pt = {r.x + ox, r.y + oy, 0};
            ASSERT_EQ(acedCommand(RTSTR, L"-boundary", RTSTR, L"a", RTSTR, L"i", RTSTR, L"n", RTSTR, L"",
                                  RTSTR, L"", RTPOINT, pt, RTSTR, L"", RTNONE),
                      RTNORM);
            auto made = madeSince(before);
            ASSERT_EQ(made.size(), 1u) << r.x << "," << r.y << " at " << ox;
            std::vector<Vertex> vs;
            double area = 0;
            ASSERT_TRUE(outline(made[0], vs, area)) << r.x;
            EXPECT_NEAR(area, r.area, 1e-7) << r.x << "," << r.y << " at " << ox;
            if (r.vertices) {
                EXPECT_EQ(vs.size(), r.vertices) << r.x << "," << r.y << " at " << ox;
            }
            erase(made);
        }
        erase(modelSpace());
    }
}

// A polyline whose segments bend by a tiny bulge (as a spiral drawn as a
// polyline does near its start) has arc centres kilometres away, on the
// side of a pick beside it: at survey coordinates the boundary around the
// pick is still the square the pick lies in, not the strip beyond the
// polyline with the square as its island.
TEST_F(BoundaryTest, NearlyStraightArcsDoNotTakeInAPickBesideThem) {
    const double ox = 500000, oy = 3000000;
    const struct {
        double degrees, bulge, segment;
    } rows[] = {{30, 1e-9, 0.4}, {37, 1e-9, 0.25}, {37, 3e-10, 0.4}, {61, 3e-10, 0.25}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.degrees);
        // Along u and across it (n, to the left): the square 10 × 10 from 5
        // to 15 across, the strip 8 × 2 from 0 to 2 across, its edge on u a
        // polyline of bulged segments bending away from the square.
        const double c = std::cos(r.degrees * kPi / 180), s = std::sin(r.degrees * kPi / 180);
        auto at = [&](double along, double across) {
            return std::pair{ox + along * c - across * s, oy + along * s + across * c};
        };
        auto ln = [&](std::pair<double, double> a, std::pair<double, double> b) {
            line(a.first, a.second, b.first, b.second);
        };
        ln(at(0, 5), at(10, 5));
        ln(at(10, 5), at(10, 15));
        ln(at(10, 15), at(0, 15));
        ln(at(0, 15), at(0, 5));
        std::vector<Vertex> edge;
        const int segments = static_cast<int>(std::lround(8 / r.segment));
        for (int i = 0; i <= segments; ++i) {
            const auto [x, y] = at(1 + i * r.segment, 0);
            edge.push_back({x, y, i < segments ? r.bulge : 0.0});
        }
        polyline(edge, false);
        ln(at(9, 0), at(9, 2));
        ln(at(9, 2), at(1, 2));
        ln(at(1, 2), at(1, 0));
        auto before = modelSpace();
        const auto [px, py] = at(5, 10);
        ads_point pt = {px, py, 0};
        ASSERT_EQ(acedCommand(RTSTR, L"-boundary", RTPOINT, pt, RTSTR, L"", RTNONE), RTNORM);
        auto made = madeSince(before);
        ASSERT_EQ(made.size(), 1u) << "the square alone, no island";
        std::vector<Vertex> vs;
        double area = 0;
        ASSERT_TRUE(outline(made[0], vs, area));
        EXPECT_NEAR(area, 100, 1e-7);
        EXPECT_EQ(vs.size(), 4u);
        erase(modelSpace());
    }
}

TEST_F(BoundaryTest, HatchAreaEqualsItsBoundary) {
    ringWithIslands();
    ads_point pt = {3, 5, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"-boundary", RTSTR, L"a", RTSTR, L"i", RTSTR, L"n", RTSTR, L"", RTSTR, L"",
                          RTPOINT, pt, RTSTR, L"", RTNONE),
              RTNORM);
    AcDbObjectId outer = last();
    const double outerArea = entityArea(outer);
    ASSERT_NEAR(outerArea, kRingArea, 1e-9);

    // A pattern with scale and angle on one entity.
    EXPECT_EQ(eval(L"(command \"hatch\" \"ANSI31\" 2.0 45 (entlast) \"\")"), L"nil");
    AcDbObjectId hatch = last();
    ASSERT_NE(hatch, outer);
    AcDbHatch* h = nullptr;
    ASSERT_EQ(acdbOpenObject(h, hatch, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(h->patternName(), L"ANSI31");
    EXPECT_NEAR(h->patternScale(), 2.0, kTol);
    EXPECT_NEAR(h->patternAngle(), kPi / 4, kTol);
    EXPECT_EQ(h->numLoops(), 1);
    h->close();
    EXPECT_NEAR(entityArea(hatch), outerArea, 1e-9);

    // SOLID on a selection: the outline with the circle as its hole.
    ads_name on, island, ss;
    nameOf(outer, on);
    AcDbObjectId circleId;
    for (AcDbObjectId id : modelSpace()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbCircle::cast(e)) circleId = id;
        e->close();
    }
    nameOf(circleId, island);
    ASSERT_EQ(acedSSAdd(on, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(island, ss, ss), RTNORM);
    ASSERT_EQ(acedCommand(RTSTR, L".hatch", RTSTR, L"SOLID", RTPICKS, ss, RTSTR, L"", RTNONE), RTNORM);
    acedSSFree(ss);
    ASSERT_EQ(acdbOpenObject(h, last(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(h->isSolidFill());
    ASSERT_EQ(h->numLoops(), 2);
    EXPECT_TRUE(h->loopTypeAt(0) & AcDbHatch::kExternal);
    EXPECT_FALSE(h->loopTypeAt(1) & AcDbHatch::kExternal);
    h->close();
    EXPECT_NEAR(entityArea(last()), outerArea - 4 * kPi, 1e-9);
}

TEST_F(BoundaryTest, HatchOfCurvedAndNearlyClosedBoundaries) {
    AcGePoint3dArray fit;
    for (int i = 0; i <= 8; ++i)
        fit.append(AcGePoint3d(10 * std::cos(i * kPi / 4), 10 * std::sin(i * kPi / 4), 0));
    // Ends half a thousandth apart count as closed.
    auto* nearly = new AcDbPolyline();
    const double corners[][2] = {{100, 0}, {110, 0}, {110, 10}, {100, 10}, {100, 0.0005}};
    for (unsigned i = 0; i < 5; ++i)
        nearly->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
    const struct {
        const char* what;
        AcDbEntity* boundary;
        int edgeType; // 0: a polyline loop
        double area, slack;
    } rows[] = {
        // A smooth curve through points on a circle of radius 10.
        {"spline", new AcDbSpline(fit), AcDbHatch::kSpline, 100 * kPi, 2 * kPi},
        {"ellipse",
         new AcDbEllipse(AcGePoint3d(50, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(20, 0, 0), 0.5),
         AcDbHatch::kEllArc, 200 * kPi, kPi},
        {"nearly closed", nearly, 0, 100, 0.01},
    };
    for (const auto& r : rows) {
        ads_name n;
        nameOf(add(r.boundary), n);
        ASSERT_EQ(acedCommand(RTSTR, L"hatch", RTSTR, L"solid", RTENAME, n, RTSTR, L"", RTNONE), RTNORM)
            << r.what;
        AcDbHatch* h = nullptr;
        ASSERT_EQ(acdbOpenObject(h, last(), AcDb::kForRead), Acad::eOk) << r.what;
        ASSERT_EQ(h->numLoops(), 1) << r.what;
        Adesk::Int32 type = 0;
        AcGeVoidPointerArray edges;
        AcGeIntArray types;
        if (r.edgeType) {
            EXPECT_EQ(h->getLoopAt(0, type, edges, types), Acad::eOk) << r.what;
            EXPECT_EQ(types.length(), 1) << r.what;
            EXPECT_EQ(types.length() ? types[0] : 0, r.edgeType) << r.what;
        }
        h->close();
        EXPECT_NEAR(entityArea(last()), r.area, r.slack) << r.what;
    }
}

TEST_F(BoundaryTest, HatchWithoutClosedBoundaryFails) {
    // An open line, and a polyline whose ends are a hundredth apart: the
    // command does not complete normally and makes nothing.
    AcDbObjectId open = line(0, 0, 10, 10);
    AcDbObjectId gap = polyline({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 0.01, 0}}, false);
    for (AcDbObjectId id : {open, gap}) {
        AcDbObjectId lastBefore = last();
        ads_name n;
        nameOf(id, n);
        acedClearCommandLineText();
        EXPECT_EQ(acedCommand(RTSTR, L"hatch", RTSTR, L"ANSI31", RTREAL, 1.0, RTREAL, 0.0, RTENAME, n, RTSTR,
                              L"", RTNONE),
                  RTERROR);
        EXPECT_TRUE(output(L"Valid hatch boundary not found."));
        EXPECT_EQ(last(), lastBefore);
    }
}

} // namespace
