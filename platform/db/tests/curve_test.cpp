#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspline.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using ge::kPi;
constexpr double kTol = 1e-9;

struct Vertex {
    double x, y, bulge;
};

// The tables run at the origin and moved to survey coordinates.
const AcGeVector2d kShifts[] = {{0, 0}, {500000.37, 3000000.81}};

std::unique_ptr<AcDbPolyline> makePolyline(std::initializer_list<Vertex> vs, bool closed = false,
                                           double elev = 0, AcGeVector2d shift = {0, 0}) {
    auto pl = std::make_unique<AcDbPolyline>();
    unsigned i = 0;
    for (const auto& v : vs)
        pl->addVertexAt(i++, AcGePoint2d(v.x + shift.x, v.y + shift.y), v.bulge);
    pl->setClosed(closed);
    pl->setElevation(elev);
    return pl;
}

// A U: 10 along +X, a counter-clockwise half circle about (10,5) radius 5
// bulging to +X, then 10 back along -X.
std::unique_ptr<AcDbPolyline> uShape(AcGeVector2d shift = {0, 0}) {
    return makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}, false, 0, shift);
}
// A closed square whose right side is a clockwise half circle bulging in.
std::unique_ptr<AcDbPolyline> bittenSquare(AcGeVector2d shift = {0, 0}) {
    return makePolyline({{0, 0, 0}, {10, 0, -1}, {10, 10, 0}, {0, 10, 0}}, true, 0, shift);
}

void expectPoint(const AcGePoint3d& got, double x, double y, double z = 0) {
    EXPECT_NEAR(got.x, x, kTol);
    EXPECT_NEAR(got.y, y, kTol);
    EXPECT_NEAR(got.z, z, kTol);
}

struct PolyCase {
    const char* name;
    std::unique_ptr<AcDbPolyline> (*make)(AcGeVector2d);
    double param, dist, x, y; // a point of the curve, hand-computed
};

const PolyCase kPolyCases[] = {
    {"u-start", uShape, 0.0, 0.0, 0, 0},
    {"u-mid-line", uShape, 0.5, 5.0, 5, 0},
    {"u-arc-start", uShape, 1.0, 10.0, 10, 0},
    {"u-arc-quarter", uShape, 1.25, 10 + 5 * kPi / 4, 10 + 5 * std::cos(-kPi / 4),
     5 + 5 * std::sin(-kPi / 4)},
    {"u-arc-apex", uShape, 1.5, 10 + 5 * kPi / 2, 15, 5},
    {"u-arc-end", uShape, 2.0, 10 + 5 * kPi, 10, 10},
    {"u-back", uShape, 2.5, 15 + 5 * kPi, 5, 10},
    {"u-end", uShape, 3.0, 20 + 5 * kPi, 0, 10},
    {"bitten-arc-deepest", bittenSquare, 1.5, 10 + 5 * kPi / 2, 5, 5},
    {"bitten-top", bittenSquare, 2.5, 15 + 5 * kPi, 5, 10},
    {"bitten-closing-mid", bittenSquare, 3.5, 25 + 5 * kPi, 0, 5},
    {"bitten-end", bittenSquare, 4.0, 30 + 5 * kPi, 0, 0},
};

TEST(PolylineCurve, PointsDistancesAndParametersAgreeWithHandValues) {
    for (const AcGeVector2d& o : kShifts)
        for (const auto& c : kPolyCases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << o.x);
            auto pl = c.make(o);
            const double x = c.x + o.x, y = c.y + o.y;
            AcGePoint3d p;
            ASSERT_EQ(pl->getPointAtParam(c.param, p), Acad::eOk);
            expectPoint(p, x, y);
            double d = -1;
            ASSERT_EQ(pl->getDistAtParam(c.param, d), Acad::eOk);
            EXPECT_NEAR(d, c.dist, kTol);
            double t = -1;
            ASSERT_EQ(pl->getParamAtDist(c.dist, t), Acad::eOk);
            EXPECT_NEAR(t, c.param, kTol);
            ASSERT_EQ(pl->getPointAtDist(c.dist, p), Acad::eOk);
            expectPoint(p, x, y);
            if (c.param < 4.0) { // the closing point of a closed curve is also its start
                ASSERT_EQ(pl->getParamAtPoint(AcGePoint3d(x, y, 0), t), Acad::eOk);
                EXPECT_NEAR(t, c.param, 1e-7);
                ASSERT_EQ(pl->getDistAtPoint(AcGePoint3d(x, y, 0), d), Acad::eOk);
                EXPECT_NEAR(d, c.dist, 1e-7);
            }
        }
}

TEST(PolylineCurve, EndsLengthAndOutOfRangeQueries) {
    auto u = uShape();
    double s, e;
    ASSERT_EQ(u->getStartParam(s), Acad::eOk);
    ASSERT_EQ(u->getEndParam(e), Acad::eOk);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(e, 3.0);
    auto sq = bittenSquare();
    ASSERT_EQ(sq->getEndParam(e), Acad::eOk);
    EXPECT_EQ(e, 4.0);
    AcGePoint3d p;
    EXPECT_EQ(u->getPointAtParam(3.5, p), Acad::eInvalidInput);
    EXPECT_EQ(u->getPointAtParam(-0.5, p), Acad::eInvalidInput);
    double t;
    EXPECT_EQ(u->getParamAtDist(20 + 5 * kPi + 1, t), Acad::eInvalidInput);
    EXPECT_EQ(u->getParamAtPoint(AcGePoint3d(5, 5, 0), t), Acad::eInvalidInput); // not on the curve
    EXPECT_EQ(u->getParamAtPoint(AcGePoint3d(5, 0, 1), t), Acad::eInvalidInput); // above it
}

TEST(PolylineCurve, ElevationAndNormalPlaceTheCurveInSpace) {
    auto pl = makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}}, false, 7.5);
    AcGePoint3d p;
    ASSERT_EQ(pl->getPointAtParam(1.5, p), Acad::eOk);
    expectPoint(p, 15, 5, 7.5);
    double t;
    EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(15, 5, 7.5), t), Acad::eOk);
    EXPECT_NEAR(t, 1.5, 1e-9);
    // Seen from below (normal -Z) the OCS X axis is -X: a vertex (10,0)
    // lies at world (-10,0), the arc still turns counter-clockwise about the
    // normal, so clockwise in plan.
    pl->setNormal(AcGeVector3d(0, 0, -1));
    pl->setElevation(0);
    ASSERT_EQ(pl->getPointAtParam(1.0, p), Acad::eOk);
    expectPoint(p, -10, 0);
    ASSERT_EQ(pl->getPointAtParam(1.5, p), Acad::eOk);
    expectPoint(p, -15, 5);
}

TEST(PolylineCurve, ClosestPointsWithAndWithoutExtension) {
    struct Case {
        double gx, gy;
        bool extend;
        double x, y;
    } cases[] = {
        {20, 5, false, 15, 5},    // out from the arc's apex
        {12, 5, false, 15, 5},    // inside the half circle: the arc is nearest
        {5, -3, false, 5, 0},     // below the first leg
        {-4, 0, false, 0, 0},     // before the start: the start
        {-4, 0, true, -4, 0},     // ... or the first leg prolonged
        {-6, 10.5, true, -6, 10}, // past the end, prolonged
        {-6, 10.5, false, 0, 10},
    };
    for (const AcGeVector2d& o : kShifts) {
        auto u = uShape(o);
        for (const auto& c : cases) {
            AcGePoint3d on;
            ASSERT_EQ(u->getClosestPointTo(AcGePoint3d(c.gx + o.x, c.gy + o.y, 3), on, c.extend), Acad::eOk);
            expectPoint(on, c.x + o.x, c.y + o.y);
        }
    }
    auto u = uShape();
    auto sq = bittenSquare();
    AcGePoint3d on;
    ASSERT_EQ(sq->getClosestPointTo(AcGePoint3d(8, 5, 0), on), Acad::eOk);
    expectPoint(on, 5, 5);
    // The direction form looks along Z: a point far above still projects.
    ASSERT_EQ(u->getClosestPointTo(AcGePoint3d(20, 5, 100), AcGeVector3d::kZAxis, on), Acad::eOk);
    expectPoint(on, 15, 5);
}

TEST(PolylineCurve, DerivativesOnLinesAndArcs) {
    auto u = uShape();
    AcGeVector3d d1, d2;
    ASSERT_EQ(u->getFirstDeriv(0.5, d1), Acad::eOk);
    EXPECT_NEAR(d1.x, 10, kTol);
    EXPECT_NEAR(d1.y, 0, kTol);
    ASSERT_EQ(u->getSecondDeriv(0.5, d2), Acad::eOk);
    EXPECT_NEAR(d2.length(), 0, kTol);
    // On the half circle (sweep π, radius 5) at its apex (15,5).
    ASSERT_EQ(u->getFirstDeriv(1.5, d1), Acad::eOk);
    EXPECT_NEAR(d1.x, 0, kTol);
    EXPECT_NEAR(d1.y, 5 * kPi, kTol);
    ASSERT_EQ(u->getSecondDeriv(1.5, d2), Acad::eOk);
    EXPECT_NEAR(d2.x, -5 * kPi * kPi, kTol);
    EXPECT_NEAR(d2.y, 0, kTol);
    ASSERT_EQ(u->getFirstDeriv(AcGePoint3d(5, 10, 0), d1), Acad::eOk);
    EXPECT_NEAR(d1.x, -10, kTol);
}

void expectVertices(const AcDbPolyline* pl, std::initializer_list<Vertex> want) {
    ASSERT_EQ(pl->numVerts(), want.size());
    unsigned i = 0;
    for (const auto& v : want) {
        AcGePoint2d p;
        double b;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        EXPECT_NEAR(p.x, v.x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(p.y, v.y, 1e-9) << "vertex " << i;
        EXPECT_NEAR(b, v.bulge, 1e-9) << "bulge " << i;
        ++i;
    }
}

struct Pieces {
    AcDbVoidPtrArray items;
    ~Pieces() {
        for (void* p : items)
            delete static_cast<AcDbEntity*>(p);
    }
    AcDbPolyline* at(int i) const { return AcDbPolyline::cast(static_cast<AcDbEntity*>(items[i])); }
};

TEST(PolylineCurve, OffsetsGoRightForPositiveDistances) {
    auto u = uShape();
    {
        Pieces out;
        ASSERT_EQ(u->getOffsetCurves(1.0, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 1);
        expectVertices(out.at(0), {{0, -1, 0}, {10, -1, 1}, {10, 11, 0}, {0, 11, 0}});
    }
    {
        Pieces out;
        ASSERT_EQ(u->getOffsetCurves(-1.0, out.items), Acad::eOk);
        expectVertices(out.at(0), {{0, 1, 0}, {10, 1, 1}, {10, 9, 0}, {0, 9, 0}});
    }
    // A rectangle's corners are joined where the offset sides meet; a
    // counter-clockwise outline grows.
    auto rect = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, true);
    {
        Pieces out;
        ASSERT_EQ(rect->getOffsetCurves(1.0, out.items), Acad::eOk);
        expectVertices(out.at(0), {{-1, -1, 0}, {11, -1, 0}, {11, 6, 0}, {-1, 6, 0}});
        double area;
        out.at(0)->getArea(area);
        EXPECT_NEAR(area, 12 * 7, 1e-9);
        EXPECT_TRUE(out.at(0)->isClosed());
    }
    // 6 inside the U of width 10 every point of the offset lies within 4 of
    // the other leg: there is no offset (it was once joined across the
    // vanished arc, 4 from both legs).
    Pieces none;
    EXPECT_EQ(u->getOffsetCurves(-6.0, none.items), Acad::eInvalidInput);
    EXPECT_EQ(none.items.length(), 0);
}

TEST(PolylineCurve, OffsetsDropPiecesThatVanishOrWouldRunBackwards) {
    struct Row {
        const char* name;
        std::vector<Vertex> vertices;
        bool closed;
        double distance;
        std::vector<Vertex> offset;
    };
    const double quarter = std::tan(kPi / 8);
    // How far along the kink's second offset, from (−2, 1 − 4)/√5 along
    // (2, −1)/√5, it leaves the circle of 2 about the start (0, 0).
    const double kinkCut = 1 / std::sqrt(5.0) + std::sqrt(8 / std::sqrt(5.0) - 0.8);
    const Row rows[] = {
        // The arc of radius 5 vanishes at 8 inside; its tangents meet.
        {"an arc vanished between long tangents",
         {{0, 0, 0}, {100, 0, quarter}, {105, 5, 0}, {105, 105, 0}},
         false,
         -8,
         {{0, 8, 0}, {97, 8, 0}, {97, 105, 0}}},
        // A 10 × 6 outline with corners of radius 1, 2 inside: a rectangle.
        {"a closed outline whose rounded corners vanish",
         {{1, 0, 0},
          {9, 0, quarter},
          {10, 1, 0},
          {10, 5, quarter},
          {9, 6, 0},
          {1, 6, quarter},
          {0, 5, 0},
          {0, 1, quarter}},
         true,
         -2,
         {{2, 2, 0}, {8, 2, 0}, {8, 4, 0}, {2, 4, 0}}},
        // A 1 m segment before a sharp turn to the right, 2 to the right:
        // its offset lies within 2 of the turn, and the next one begins
        // where it leaves the circle of 2 about the start.
        {"a short segment inside a kink",
         {{0, 0, 0}, {0, 1, 0}, {10, -4, 0}},
         false,
         2,
         {{-2 / std::sqrt(5.0) + 2 * kinkCut / std::sqrt(5.0), 1 - 4 / std::sqrt(5.0) - kinkCut / std::sqrt(5.0), 0},
          {10 - 2 / std::sqrt(5.0), -4 - 4 / std::sqrt(5.0), 0}}},
    };
    for (const AcGeVector2d& o : kShifts)
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << o.x);
            auto pl = std::make_unique<AcDbPolyline>();
            for (unsigned i = 0; i < r.vertices.size(); ++i)
                pl->addVertexAt(i, AcGePoint2d(r.vertices[i].x + o.x, r.vertices[i].y + o.y),
                                r.vertices[i].bulge);
            pl->setClosed(r.closed);
            Pieces out;
            ASSERT_EQ(pl->getOffsetCurves(r.distance, out.items), Acad::eOk);
            ASSERT_EQ(out.items.length(), 1);
            const std::vector<Vertex>& want = r.offset;
            ASSERT_EQ(out.at(0)->numVerts(), want.size());
            for (unsigned i = 0; i < want.size(); ++i) {
                AcGePoint2d p;
                double b;
                out.at(0)->getPointAt(i, p);
                out.at(0)->getBulgeAt(i, b);
                EXPECT_NEAR(p.x, want[i].x + o.x, 1e-9) << "vertex " << i;
                EXPECT_NEAR(p.y, want[i].y + o.y, 1e-9) << "vertex " << i;
                EXPECT_NEAR(b, want[i].bulge, 1e-9) << "vertex " << i;
            }
        }
}

TEST(PolylineCurve, OffsetAtAKinkedCornerAtSurveyCoordinates) {
    // A 2.6 m segment, then an arc of radius 2,881 m leaving it 62° to the
    // right, offset 21.6 m to the right: the segment's offset lies within
    // the distance of the arc, and the arc's begins where it leaves the
    // circle of 21.6 m about the segment's start (ends and length from
    // 60-digit arithmetic; it once began at the vertex, 8.6 m earlier, its
    // start 0.5 m from the segment's start).
    auto pl = makePolyline({{498182.3771824232, 2998783.7582902345, 0},
                            {498181.9317161517, 2998786.3543441584, 0.13894597932175404},
                            {499124.6008583356, 3000042.8059162395, 0}});
    Pieces out;
    ASSERT_EQ(pl->getOffsetCurves(21.567809905751382, out.items), Acad::eOk);
    ASSERT_EQ(out.items.length(), 1);
    const AcDbPolyline* off = out.at(0);
    ASSERT_EQ(off->numVerts(), 2u);
    AcGePoint2d s, e;
    double bulge, end, length;
    off->getPointAt(0, s);
    off->getPointAt(1, e);
    off->getBulgeAt(0, bulge);
    EXPECT_TRUE(s.isEqualTo({498201.80846720773874, 2998774.39903835452687}, AcGeTol(1e-8, 1e-8)));
    EXPECT_TRUE(e.isEqualTo({499144.72820113756444, 3000035.05604553975038}, AcGeTol(1e-8, 1e-8)));
    EXPECT_NEAR(bulge, 0.1381938911859757, 1e-12);
    ASSERT_EQ(off->getEndParam(end), Acad::eOk);
    ASSERT_EQ(off->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 1594.2461033841, 1e-6);
}

TEST(PolylineCurve, NearlyStraightBulgesAtSurveyCoordinates) {
    // A bulge of 1e-9 over 100 m makes a radius of 2.5e10, beyond
    // ge::kMaxArcRadius: the segment is a line (the arc's start lay 3e-6 m
    // from its vertex and getDistAtPoint refused points of the curve). A
    // bulge of 2e-7 over 100 m, a radius of 1.25e8, stays an arc whose ends
    // are its vertices.
    struct Row {
        const char* name;
        double bulge;
        AcDbPolyline::SegType type;
    } rows[] = {
        {"a radius beyond the limit", 1e-9, AcDbPolyline::kLine},
        {"a radius within it", 2e-7, AcDbPolyline::kArc},
    };
    const AcGePoint2d a(501162.8535752828, 2998114.91744801), b(501248.3607569824, 2998166.768406321);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pl = makePolyline({{a.x, a.y, r.bulge}, {b.x, b.y, 0}});
        EXPECT_EQ(pl->segType(0), r.type);
        AcGePoint3d p;
        ASSERT_EQ(pl->getPointAtParam(0, p), Acad::eOk);
        EXPECT_TRUE(p.convert2d().isEqualTo(a));
        ASSERT_EQ(pl->getPointAtParam(1, p), Acad::eOk);
        EXPECT_TRUE(p.convert2d().isEqualTo(b));
        double length = 0, atMiddle = 0;
        ASSERT_EQ(pl->getDistAtParam(1, length), Acad::eOk);
        ASSERT_EQ(pl->getPointAtParam(0.5, p), Acad::eOk);
        ASSERT_EQ(pl->getDistAtPoint(p, atMiddle), Acad::eOk);
        EXPECT_NEAR(atMiddle, length / 2, 1e-6);
        EXPECT_NEAR(length, a.distanceTo(b), 1e-6);
    }
}

TEST(PolylineCurve, SplitsComeInCurveOrder) {
    auto u = uShape();
    {
        Pieces out;
        AcGeDoubleArray params;
        params.append(2.5);
        params.append(0.5);
        params.append(2.5); // duplicates are ignored
        ASSERT_EQ(u->getSplitCurves(params, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 3);
        expectVertices(out.at(0), {{0, 0, 0}, {5, 0, 0}});
        expectVertices(out.at(1), {{5, 0, 0}, {10, 0, 1}, {10, 10, 0}, {5, 10, 0}});
        expectVertices(out.at(2), {{5, 10, 0}, {0, 10, 0}});
    }
    {
        // Through the arc: each half keeps a quarter turn, bulge tan(π/8).
        Pieces out;
        AcGeDoubleArray params;
        params.append(1.5);
        ASSERT_EQ(u->getSplitCurves(params, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 2);
        double q = std::tan(kPi / 8);
        expectVertices(out.at(0), {{0, 0, 0}, {10, 0, q}, {15, 5, 0}});
        expectVertices(out.at(1), {{15, 5, q}, {10, 10, 0}, {0, 10, 0}});
        double len0, len1, e;
        out.at(0)->getEndParam(e);
        out.at(0)->getDistAtParam(e, len0);
        out.at(1)->getEndParam(e);
        out.at(1)->getDistAtParam(e, len1);
        EXPECT_NEAR(len0, 10 + 5 * kPi / 2, 1e-9);
        EXPECT_NEAR(len1, 10 + 5 * kPi / 2, 1e-9);
    }
    {
        Pieces out;
        AcGePoint3dArray points;
        points.append(AcGePoint3d(5, 10, 0));
        points.append(AcGePoint3d(5, 0, 0));
        ASSERT_EQ(u->getSplitCurves(points, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 3);
        expectVertices(out.at(0), {{0, 0, 0}, {5, 0, 0}});
        expectVertices(out.at(2), {{5, 10, 0}, {0, 10, 0}});
        AcGePoint3dArray off;
        off.append(AcGePoint3d(5, 5, 0));
        Pieces bad;
        EXPECT_EQ(u->getSplitCurves(off, bad.items), Acad::eInvalidInput);
    }
    {
        // A closed curve split twice gives two pieces; the second runs
        // through the start.
        auto sq = bittenSquare();
        Pieces out;
        AcGeDoubleArray params;
        params.append(2.5);
        params.append(0.5);
        ASSERT_EQ(sq->getSplitCurves(params, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 2);
        expectVertices(out.at(0), {{5, 0, 0}, {10, 0, -1}, {10, 10, 0}, {5, 10, 0}});
        expectVertices(out.at(1), {{5, 10, 0}, {0, 10, 0}, {0, 0, 0}, {5, 0, 0}});
        EXPECT_FALSE(out.at(1)->isClosed());
    }
}

TEST(PolylineCurve, SplitCurvesOfAConstantWidthPolylineKeepTheWidth) {
    auto u = uShape();
    ASSERT_EQ(u->setConstantWidth(0.1), Acad::eOk);
    Pieces out;
    AcGeDoubleArray params;
    params.append(0.5);
    params.append(2.5);
    ASSERT_EQ(u->getSplitCurves(params, out.items), Acad::eOk);
    ASSERT_EQ(out.items.length(), 3);
    for (int i = 0; i < out.items.length(); ++i) {
        double width = 0;
        EXPECT_EQ(out.at(i)->getConstantWidth(width), Acad::eOk) << i;
        EXPECT_EQ(width, 0.1) << i;
    }
}

TEST(PolylineCurve, AreaExtendReverseAndSegments) {
    double area;
    for (const AcGeVector2d& o : kShifts) {
        ASSERT_EQ(uShape(o)->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 100 + 25 * kPi / 2, 1e-9) << o.x;
        ASSERT_EQ(bittenSquare(o)->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 100 - 25 * kPi / 2, 1e-9) << o.x;
    }

    auto u = uShape();
    ASSERT_EQ(u->extend(true, AcGePoint3d(-3, 0, 0)), Acad::eOk);
    AcGePoint3d p;
    u->getStartPoint(p);
    expectPoint(p, -3, 0);
    ASSERT_EQ(u->extend(3.5), Acad::eOk); // half the last leg again
    u->getEndPoint(p);
    expectPoint(p, -5, 10);
    EXPECT_EQ(u->extend(1.0), Acad::eInvalidInput);

    auto r = uShape();
    ASSERT_EQ(r->reverseCurve(), Acad::eOk);
    expectVertices(r.get(), {{0, 10, 0}, {10, 10, -1}, {10, 0, 0}, {0, 0, 0}});
    ASSERT_EQ(r->getPointAtParam(1.5, p), Acad::eOk);
    expectPoint(p, 15, 5);

    auto u2 = uShape();
    EXPECT_EQ(u2->segType(0), AcDbPolyline::kLine);
    EXPECT_EQ(u2->segType(1), AcDbPolyline::kArc);
    EXPECT_EQ(u2->segType(3), AcDbPolyline::kPoint);
    AcGeCircArc2d arc;
    ASSERT_EQ(u2->getArcSegAt(1, arc), Acad::eOk);
    EXPECT_NEAR(arc.center().x, 10, kTol);
    EXPECT_NEAR(arc.center().y, 5, kTol);
    EXPECT_NEAR(arc.radius(), 5, kTol);
    EXPECT_NEAR(arc.startPoint().y, 0, kTol);
    EXPECT_NEAR(arc.endPoint().y, 10, kTol);
    AcGeCircArc3d arc3;
    ASSERT_EQ(u2->getArcSegAt(1, arc3), Acad::eOk);
    EXPECT_NEAR(arc3.startPoint().y, 0, kTol);
    EXPECT_NEAR(arc3.endPoint().y, 10, kTol);
    AcGeCircArc2d cw;
    ASSERT_EQ(bittenSquare()->getArcSegAt(1, cw), Acad::eOk);
    EXPECT_TRUE(cw.isClockWise());
    EXPECT_NEAR(cw.startPoint().y, 0, kTol);
    EXPECT_NEAR(cw.endPoint().y, 10, kTol);
    AcGeLineSeg2d ln;
    EXPECT_EQ(u2->getLineSegAt(1, ln), Acad::eInvalidIndex);
    ASSERT_EQ(u2->getLineSegAt(2, ln), Acad::eOk);
    EXPECT_NEAR(ln.startPoint().x, 10, kTol);
    double param;
    EXPECT_TRUE(u2->onSegAt(1, AcGePoint2d(15, 5), param));
    EXPECT_NEAR(param, 1.5, 1e-9);
}

TEST(PolylineCurve, TransformExplodeAndExtents) {
    auto u = uShape();
    AcDbExtents ext;
    ASSERT_EQ(u->getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.minPoint(), 0, 0);
    expectPoint(ext.maxPoint(), 15, 10);
    ASSERT_EQ(u->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
    AcGePoint3d p;
    u->getPointAtParam(1.5, p);
    expectPoint(p, -5, 15);
    ASSERT_EQ(u->transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
              Acad::eOk);
    u->getPointAtParam(1.5, p);
    expectPoint(p, 5, 15);
    EXPECT_EQ(u->normal(), AcGeVector3d::kZAxis);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(uShape()->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 3);
    AcDbArc* arc = AcDbArc::cast(static_cast<AcDbEntity*>(parts[1]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 5, kTol);
    EXPECT_NEAR(arc->length(), 5 * kPi, 1e-9);
    for (void* e : parts)
        delete static_cast<AcDbEntity*>(e);
}

TEST(Curves, LinesArcsAndCircles) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    double e, t, d;
    line.getEndParam(e);
    EXPECT_NEAR(e, 5, kTol);
    AcGePoint3d p;
    line.getPointAtDist(2.5, p);
    expectPoint(p, 1.5, 2);
    line.getParamAtPoint(AcGePoint3d(3, 4, 0), t);
    EXPECT_NEAR(t, 5, kTol);
    Pieces off;
    ASSERT_EQ(line.getOffsetCurves(5, off.items), Acad::eOk);
    AcDbLine* o = AcDbLine::cast(static_cast<AcDbEntity*>(off.items[0]));
    expectPoint(o->startPoint(), 4, -3); // right of the direction (3,4)

    AcDbArc arc(AcGePoint3d(0, 0, 0), 2, 0, kPi / 2);
    arc.getEndParam(e);
    EXPECT_NEAR(e, kPi / 2, kTol);
    arc.getDistAtParam(kPi / 4, d);
    EXPECT_NEAR(d, kPi / 2, kTol);
    arc.getPointAtParam(kPi / 4, p);
    expectPoint(p, std::sqrt(2.0), std::sqrt(2.0));
    EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(-2, 0, 0), t), Acad::eInvalidInput);
    arc.getClosestPointTo(AcGePoint3d(1, -3, 0), p);
    expectPoint(p, 2, 0); // the nearer end of the arc
    arc.getClosestPointTo(AcGePoint3d(-3, -0.1, 0), p);
    expectPoint(p, 0, 2);
    double area;
    arc.getArea(area);
    EXPECT_NEAR(area, 0.5 * 4 * (kPi / 2 - 1), kTol);
    // An arc across 0: from 350° to 10°.
    AcDbArc wrap(AcGePoint3d(0, 0, 0), 1, 350 * kPi / 180, 10 * kPi / 180);
    EXPECT_NEAR(wrap.totalAngle(), 20 * kPi / 180, 1e-12);
    ASSERT_EQ(wrap.getParamAtPoint(AcGePoint3d(1, 0, 0), t), Acad::eOk);
    EXPECT_NEAR(t, 360 * kPi / 180, 1e-9);

    AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2);
    circle.getPointAtParam(kPi / 2, p);
    expectPoint(p, 1, 3);
    Pieces arcs;
    AcGeDoubleArray params;
    params.append(kPi);
    params.append(0.0);
    ASSERT_EQ(circle.getSplitCurves(params, arcs.items), Acad::eOk);
    ASSERT_EQ(arcs.items.length(), 2);
    AcDbArc* first = AcDbArc::cast(static_cast<AcDbEntity*>(arcs.items[0]));
    EXPECT_NEAR(first->startAngle(), 0, kTol);
    EXPECT_NEAR(first->endAngle(), kPi, kTol);
}

TEST(Curves, IntersectionsInPlanWithExtensionModes) {
    auto u = uShape();
    struct Case {
        AcGePoint3d a, b;
        AcDb::Intersect mode;
        int count;
    } cases[] = {
        {{5, -5, 0}, {5, 15, 0}, AcDb::kOnBothOperands, 2},   // both legs
        {{12, -5, 0}, {12, 20, 0}, AcDb::kOnBothOperands, 2}, // the half circle twice
        {{12, 2, 0}, {12, 3, 0}, AcDb::kOnBothOperands, 0},   // too short ...
        {{12, 2, 0}, {12, 3, 0}, AcDb::kExtendThis, 2},       // ... unless prolonged
        {{12, 2, 0}, {12, 3, 0}, AcDb::kExtendArg, 0},        // the U's ends are not near
        {{-5, 5, 0}, {-1, 5, 0}, AcDb::kExtendThis, 1},       // hits the arc only (legs are parallel)
        {{-5, 5, 0}, {-1, 5, 0}, AcDb::kOnBothOperands, 0},
    };
    for (const AcGeVector2d& o : kShifts) {
        auto moved = uShape(o);
        const AcGeVector3d o3(o.x, o.y, 0);
        for (const auto& c : cases) {
            AcDbLine line(c.a + o3, c.b + o3);
            AcGePoint3dArray pts;
            ASSERT_EQ(line.intersectWith(moved.get(), c.mode, pts), Acad::eOk);
            EXPECT_EQ(pts.length(), c.count) << c.a.x << "," << c.a.y << " mode " << c.mode << " at " << o.x;
        }
    }
    AcDbLine line(AcGePoint3d(12, -5, 0), AcGePoint3d(12, 20, 0));
    AcGePoint3dArray pts;
    u->intersectWith(&line, AcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 2);
    double dy = std::sqrt(21.0);
    double lo = std::min(pts[0].y, pts[1].y), hi = std::max(pts[0].y, pts[1].y);
    EXPECT_NEAR(lo, 5 - dy, 1e-9);
    EXPECT_NEAR(hi, 5 + dy, 1e-9);
    // At different elevations they meet in plan; the points lie on `this`.
    AcDbLine high(AcGePoint3d(5, -5, 8), AcGePoint3d(5, 15, 8));
    AcGePoint3dArray inPlan;
    ASSERT_EQ(high.intersectWith(u.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, inPlan), Acad::eOk);
    ASSERT_EQ(inPlan.length(), 2);
    EXPECT_NEAR(inPlan[0].z, 8, kTol);
    AcDbCircle c1(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5),
        c2(AcGePoint3d(8, 0, 0), AcGeVector3d::kZAxis, 5);
    AcGePoint3dArray cc;
    c1.intersectWith(&c2, AcDb::kOnBothOperands, cc);
    ASSERT_EQ(cc.length(), 2);
    EXPECT_NEAR(cc[0].x, 4, kTol);
    EXPECT_NEAR(std::fabs(cc[0].y), 3, kTol);
}

// A curve with itself: where it crosses itself, not at the joints of its
// segments.
TEST(CurveIntersect, ACurveWithItselfGivesItsOwnCrossingsOnly) {
    for (const AcGeVector2d& shift : kShifts) {
        const struct {
            const char* what;
            std::vector<Vertex> corners;
            bool closed;
            int crossings;
        } rows[] = {
            {"a figure eight", {{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}}, false, 1},
            {"an L", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false, 0},
            {"a closed square", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true, 0},
            {"a closed bow tie", {{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}}, true, 1},
        };
        for (const auto& row : rows) {
            auto pl = std::make_unique<AcDbPolyline>();
            unsigned i = 0;
            for (const Vertex& v : row.corners)
                pl->addVertexAt(i++, AcGePoint2d(v.x + shift.x, v.y + shift.y), v.bulge);
            pl->setClosed(row.closed);
            AcGePoint3dArray points;
            ASSERT_EQ(pl->intersectWith(pl.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
                      Acad::eOk);
            ASSERT_EQ(points.length(), row.crossings) << row.what;
            if (row.crossings == 1) {
                EXPECT_NEAR(points[0].x - shift.x, 2, 1e-6) << row.what;
                EXPECT_NEAR(points[0].y - shift.y, 2, 1e-6) << row.what;
            }
        }
        AcDbLine line(AcGePoint3d(shift.x, shift.y, 0), AcGePoint3d(shift.x + 5, shift.y + 1, 0));
        AcGePoint3dArray none;
        ASSERT_EQ(line.intersectWith(&line, AcDb::kOnBothOperands, none), Acad::eOk);
        EXPECT_TRUE(none.isEmpty());
    }
}

// A construction line meets a polyline on both sides of its base point, a
// ray only ahead of it; neither needs extending.
TEST(CurveIntersect, ConstructionLinesAndRaysMeetPolylinesWithoutExtending) {
    for (const AcGeVector2d& shift : kShifts) {
        auto pl = makePolyline({{0, 10, 0}, {100, 20, 0}}, false, 0, shift);
        AcDbXline vertical;
        vertical.setBasePoint(AcGePoint3d(shift.x + 40, shift.y, 0));
        vertical.setUnitDir(AcGeVector3d(0, 1, 0));
        AcGePoint3dArray points;
        ASSERT_EQ(pl->intersectWith(&vertical, AcDb::kOnBothOperands, points), Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        EXPECT_NEAR(points[0].y - shift.y, 14, 1e-6);
        // A base point above the polyline: the line still meets it below.
        vertical.setBasePoint(AcGePoint3d(shift.x + 40, shift.y + 1000, 0));
        points.setLogicalLength(0);
        vertical.intersectWith(pl.get(), AcDb::kOnBothOperands, points);
        EXPECT_EQ(points.length(), 1);
        // Beyond the polyline's end there is nothing.
        vertical.setBasePoint(AcGePoint3d(shift.x + 140, shift.y, 0));
        points.setLogicalLength(0);
        pl->intersectWith(&vertical, AcDb::kOnBothOperands, points);
        EXPECT_TRUE(points.isEmpty());

        AcDbRay up;
        up.setBasePoint(AcGePoint3d(shift.x + 40, shift.y + 1000, 0));
        up.setUnitDir(AcGeVector3d(0, 1, 0));
        points.setLogicalLength(0);
        pl->intersectWith(&up, AcDb::kOnBothOperands, points);
        EXPECT_TRUE(points.isEmpty()) << "a ray looks one way only";
        up.setUnitDir(AcGeVector3d(0, -1, 0));
        pl->intersectWith(&up, AcDb::kOnBothOperands, points);
        EXPECT_EQ(points.length(), 1);
    }
}

// A curve given by its closed form: its point and its tangent at t.
struct ClosedCurve {
    std::function<AcGePoint3d(double)> at;
    std::function<AcGeVector3d(double)> tangent;
};

// The parameter in [lo, hi] of the closed form's point whose plan position
// is nearest the plan position of g: the best of a dense sampling, then the
// root of the plan distance's derivative beside it by bisection (or the end
// the sampling found).
double nearestInPlan(const ClosedCurve& curve, double lo, double hi, const AcGePoint3d& g) {
    auto planDistance = [&](double t) {
        const AcGePoint3d p = curve.at(t);
        return std::hypot(p.x - g.x, p.y - g.y);
    };
    auto slope = [&](double t) {
        const AcGeVector3d w = curve.at(t) - g, d = curve.tangent(t);
        return w.x * d.x + w.y * d.y;
    };
    const int samples = 20000;
    double best = lo;
    for (int i = 0; i <= samples; ++i) {
        const double t = lo + (hi - lo) * i / samples;
        if (planDistance(t) < planDistance(best)) best = t;
    }
    double a = std::max(lo, best - (hi - lo) / samples), b = std::min(hi, best + (hi - lo) / samples);
    if (!(slope(a) < 0 && slope(b) > 0)) return best;
    for (int i = 0; i < 100; ++i) (slope((a + b) / 2) < 0 ? a : b) = (a + b) / 2;
    return (a + b) / 2;
}

// An ellipse flat at an elevation, one tilted out of the plan and a 3-D
// spline, at survey coordinates: the point nearest in plan lies on the
// curve (its own elevation) where the closed form's dense search puts it;
// an ellipse's arc extended is its whole ellipse.
TEST(Curves, EllipsesAndSplinesNearestInPlan) {
    const AcGePoint3d c(500123.4, 3000456.7, 12);
    // Flat: a = |(24, 18)| = 30, b = 12, from 0.3 to 4.0 rad.
    const AcGeVector3d major(24, 18, 0);
    const AcDbEllipse flat(c, AcGeVector3d::kZAxis, major, 0.4, 0.3, 4.0);
    const AcGeVector3d u = major.normal(), v = AcGeVector3d::kZAxis.crossProduct(major).normal();
    const ClosedCurve onFlat{[&](double t) { return c + u * (30 * std::cos(t)) + v * (12 * std::sin(t)); },
                             [&](double t) { return u * (-30 * std::sin(t)) + v * (12 * std::cos(t)); }};
    // Tilted: its minor axis (0, 8, 6) rises; in plan an ellipse of 20 by 8.
    const AcDbEllipse tilted(c, AcGeVector3d(0, -0.6, 0.8), AcGeVector3d(20, 0, 0), 0.5, 0, 2 * kPi);
    const ClosedCurve onTilted{
        [&](double t) { return c + AcGeVector3d(20 * std::cos(t), 8 * std::sin(t), 6 * std::sin(t)); },
        [](double t) { return AcGeVector3d(-20 * std::sin(t), 8 * std::cos(t), 6 * std::cos(t)); }};
    // A cubic Bézier rising and falling, as a clamped spline.
    const AcGePoint3d bp[4] = {{500000, 3000000, 10}, {500030, 3000040, 14}, {500070, 2999980, 8},
                               {500100, 3000020, 12}};
    AcGePoint3dArray ctrl;
    for (const AcGePoint3d& q : bp) ctrl.append(q);
    AcGeDoubleArray knots;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
    const AcDbSpline spline(3, false, false, false, ctrl, knots, AcGeDoubleArray(), 0.0, 0.0);
    const ClosedCurve onSpline{[&](double t) {
                                   const double s = 1 - t, w[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
                                   AcGeVector3d sum;
                                   for (int i = 0; i < 4; ++i) sum += bp[i].asVector() * w[i];
                                   return AcGePoint3d::kOrigin + sum;
                               },
                               [&](double t) {
                                   const double s = 1 - t;
                                   return (bp[1] - bp[0]) * (3 * s * s) + (bp[2] - bp[1]) * (6 * t * s) +
                                          (bp[3] - bp[2]) * (3 * t * t);
                               }};
    struct Case {
        const char* name;
        const AcDbCurve* curve;
        ClosedCurve form;
        double lo, hi; // the range the nearest point is searched in
        AcGePoint3d given;
        bool extend;
    } cases[] = {
        {"outside the flat arc, far above it", &flat, onFlat, 0.3, 4.0, c + AcGeVector3d(10, 40, 300), false},
        {"inside the flat arc", &flat, onFlat, 0.3, 4.0, c + AcGeVector3d(-6, 2, -40), false},
        {"beside the flat arc's gap: its nearer end", &flat, onFlat, 0.3, 4.0, c + AcGeVector3d(20, -25, 0),
         false},
        {"beside the gap, extended: the whole ellipse", &flat, onFlat, 0, 2 * kPi, c + AcGeVector3d(20, -25, 0),
         true},
        {"above the tilted ellipse", &tilted, onTilted, 0, 2 * kPi, c + AcGeVector3d(5, 30, -50), false},
        {"inside the tilted ellipse in plan", &tilted, onTilted, 0, 2 * kPi, c + AcGeVector3d(-3, 4, 80), false},
        {"beside the spline, below it", &spline, onSpline, 0, 1, AcGePoint3d(500050, 3000030, 0), false},
        {"beside the spline, high above it", &spline, onSpline, 0, 1, AcGePoint3d(500090, 2999990, 500), false},
        {"before the spline's start", &spline, onSpline, 0, 1, AcGePoint3d(499990, 2999990, 0), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AcGePoint3d on;
        ASSERT_EQ(k.curve->getClosestPointTo(k.given, AcGeVector3d::kZAxis, on, k.extend), Acad::eOk);
        const AcGePoint3d want = k.form.at(nearestInPlan(k.form, k.lo, k.hi, k.given));
        EXPECT_NEAR(on.x, want.x, 1e-6);
        EXPECT_NEAR(on.y, want.y, 1e-6);
        EXPECT_NEAR(on.z, want.z, 1e-6);
    }
    // Beside the flat arc's gap, not extended: its end (at 4.0 rad, 30.8
    // away in plan; the start is 45 away).
    AcGePoint3d end, onArc;
    ASSERT_EQ(flat.getClosestPointTo(c + AcGeVector3d(20, -25, 0), AcGeVector3d::kZAxis, onArc), Acad::eOk);
    ASSERT_EQ(flat.getEndPoint(end), Acad::eOk);
    EXPECT_LT(onArc.distanceTo(end), 1e-6);
}

} // namespace
