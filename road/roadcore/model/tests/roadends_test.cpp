// Road ends at survey coordinates: a centre line brought to a boundary with
// its edges, and two lines filleted after the largest radius was asked for.
#include "modelfixture.h"

#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadends.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace modeltest;

const AcGeTol kRoadEndsTol(1e-6, 1e-6);

// The roads lie at survey coordinates, far from the drawing's zero. A helper that reads nothing
// returns zeros, and these cannot be mistaken for an expected point.
class RoadEndsTest : public ModelTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"Xroad"})
            AddLayer(layer);
    }
    // The assertion leaves this helper only, not the test that called it, so a test runs on after
    // a failure here.
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    static AcGePoint3d Start(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
        AcGePoint3d p;
        if (c.openStatus() == Acad::eOk) c->getStartPoint(p);
        return p;
    }
    static AcGePoint3d End(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
        AcGePoint3d p;
        if (c.openStatus() == Acad::eOk) c->getEndPoint(p);
        return p;
    }
    static AcGePoint3d DirectionPoint(AcDbObjectId id) {
        ads_name name;
        Name(id, name);
        double p[3] = {0, 0, 0};
        // Group 1011 is a point of the drawing. It does not follow when the line's end is changed,
        // so JZ_Road_Ent has to rewrite it.
        KV::EntGetData(name, 1011, p, L"RAVOV");
        return AcGePoint3d(p[0], p[1], p[2]);
    }
    static AcGePoint3d OnCircle(double radius, double deg) {
        return P(radius * std::cos(deg * ge::kPi / 180), radius * std::sin(deg * ge::kPi / 180));
    }
};

TEST_F(RoadEndsTest, AStraightRoadEndsAtTheBoundaryWithItsEdges) {
    // The end that moves is the one nearest the boundary, provided it is nearer than the pick.
    // First row: the pick is 30 away, the end 20 and the start 120, so the end goes to 120. Last
    // row: the pick is 10 away and the end 20, so nothing moves. A pick on the boundary has
    // distance 0, and the fallback stands in for it: 50 lets the end at 20 move, 10 does not.
    struct Row {
        const char* what;
        AcGePoint3d b1, b2, pick;
        double fallback;
        bool moved;
        double from, to;  // the centre line afterwards
        double direction; // x of the "RAVOV" point
    } rows[] = {
        {"extended at the end", P(120, -50), P(120, 50), P(90, 0), 0, true, 0, 120, 10},
        {"cut at the start", P(30, -50), P(30, 50), P(-5, 0), 0, true, 30, 100, 40},
        {"both ends nearer, the start nearest", P(-10, -50), P(-10, 50), P(130, 0), 0, true, -10, 100, 0},
        {"a pick on the boundary takes the fallback", P(120, -50), P(120, 50), P(120, 5), 50, true, 0, 120,
         10},
        {"a small fallback: no end is nearer", P(120, -50), P(120, 50), P(120, 5), 10, false, 0, 100, 10},
        {"a pick no farther than either end", P(120, -50), P(120, 50), P(110, 0), 0, false, 0, 100, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const AcDbObjectId axis = AxisLine(P(0, 0), P(100, 0));
        // Recorded 10 on from the start. When the start moves the point keeps that lead: a start
        // cut to 30 gives 40, one extended to -10 gives 0.
        const double towards[3] = {kE + 10, kN, 0};
        ASSERT_TRUE(OxData(axis).SetxData(L"RAVOV", 1011, towards));
        const AcDbObjectId left = Line(P(0, 7.5), P(100, 7.5), L"Road");
        const AcDbObjectId right = Line(P(0, -7.5), P(100, -7.5), L"Road");
        const AcDbObjectId boundary = Line(r.b1, r.b2);
        ads_name c, b;
        Name(axis, c);
        Name(boundary, b);
        EXPECT_EQ(RoadPub::JZ_Road_Ent(c, b, r.pick, r.fallback), r.moved);
        EXPECT_TRUE(Start(axis).isEqualTo(P(r.from, 0), kRoadEndsTol)) << Start(axis).x - kE;
        EXPECT_TRUE(End(axis).isEqualTo(P(r.to, 0), kRoadEndsTol)) << End(axis).x - kE;
        for (AcDbObjectId edge : {left, right}) {
            // The boundary stands square to the road, so the edges end at the same x as the centre
            // line.
            EXPECT_NEAR(Start(edge).x - kE, r.from, 1e-6);
            EXPECT_NEAR(End(edge).x - kE, r.to, 1e-6);
        }
        EXPECT_TRUE(DirectionPoint(axis).isEqualTo(P(r.direction, 0), kRoadEndsTol)) << DirectionPoint(axis).x - kE;
        // The rows share one place, and edges left from one row would lie across the next row's
        // road.
        for (AcDbObjectId id : {axis, left, right, boundary})
            RoadPub::RemoveObject(id);
    }
}

TEST_F(RoadEndsTest, ABoundaryCrossedThreeTimesIsRefused) {
    const AcDbObjectId axis = AxisLine(P(0, 0), P(100, 0));
    Line(P(0, 7.5), P(100, 7.5), L"Road");
    // The centre line ends at 100 and meets the zigzag only when extended, at x = 115, 125 and
    // 135.
    const AcDbObjectId zigzag =
        Polyline({{P(110, -20), 0}, {P(120, 20), 0}, {P(130, -20), 0}, {P(140, 20), 0}});
    ads_name c, b;
    Name(axis, c);
    Name(zigzag, b);
    EXPECT_FALSE(RoadPub::JZ_Road_Ent(c, b, P(90, 0), 0));
    EXPECT_TRUE(End(axis).isEqualTo(P(100, 0), kRoadEndsTol));
}

TEST_F(RoadEndsTest, AnArcRoadTurnsItsCurvedEdgesAndLeavesStraightOnes) {
    // Arcs about the survey origin from 0° to 90°; the boundary runs out
    // from the centre. The direction point starts 10 along the tangent at
    // the start (north).
    struct Row {
        const char* what;
        double boundaryDeg, pickDeg, startDeg, endDeg;
        double directionDeg; // of the "RAVOV" point from the new start
    } rows[] = {
        {"the end turned on to 120°", 120, 60, 0, 90 + 30, 90},
        {"the start turned back to -30°", -30, 30, -30, 90, 60},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row has a centre of its own 1000 further east. The longest line reaches 200, so the
        // rows do not touch and nothing has to be removed between them.
        const AcGePoint3d c = P(1000.0 * row++, 0);
        const auto on = [&](double radius, double deg) {
            return c + AcGeVector3d(std::cos(deg * ge::kPi / 180), std::sin(deg * ge::kPi / 180), 0) * radius;
        };
        const AcDbObjectId axis = Arc(c, 100, 0, 90, L"Axis");
        const double towards[3] = {c.x + 100, c.y + 10, 0};
        ASSERT_TRUE(OxData(axis).SetxData(L"RAVOV", 1011, towards));
        const AcDbObjectId inner = Arc(c, 92.5, 0, 90, L"Road");
        const AcDbObjectId outer = Arc(c, 107.5, 0, 90, L"Road");
        // A straight line on the road layer that begins on the same ray as the arcs. It has to
        // stay where it is when the arcs are turned.
        const AcDbObjectId straight = Line(on(95, 0), on(95, 0) + AcGeVector3d(0, -50, 0), L"Road");
        const AcDbObjectId boundary = Line(c, on(200, r.boundaryDeg));
        ads_name cn, b;
        Name(axis, cn);
        Name(boundary, b);
        // The choice of the end is the same as on a straight road: the pick is 60° from the
        // boundary, the nearer end of the arc 30° and the other one 120°.
        ASSERT_TRUE(RoadPub::JZ_Road_Ent(cn, b, on(100, r.pickDeg), 0));
        for (auto [id, radius] : {std::pair{axis, 100.0}, std::pair{inner, 92.5}, std::pair{outer, 107.5}}) {
            EXPECT_TRUE(Start(id).isEqualTo(on(radius, r.startDeg), kRoadEndsTol)) << radius;
            EXPECT_TRUE(End(id).isEqualTo(on(radius, r.endDeg), kRoadEndsTol)) << radius;
        }
        EXPECT_TRUE(End(straight).isEqualTo(on(95, 0) + AcGeVector3d(0, -50, 0), kRoadEndsTol)) << "no curved edge";
        // The lead of 10 runs along the tangent at the start, which is the start's angle plus 90°:
        // from -30° it points to 60°.
        const AcGePoint3d direction =
            on(100, r.startDeg) + AcGeVector3d(std::cos(r.directionDeg * ge::kPi / 180),
                                               std::sin(r.directionDeg * ge::kPi / 180), 0) *
                                      10;
        EXPECT_TRUE(DirectionPoint(axis).isEqualTo(direction, kRoadEndsTol))
            << DirectionPoint(axis).x - direction.x << "," << DirectionPoint(axis).y - direction.y;
    }
}

TEST_F(RoadEndsTest, EdgesThatCannotMoveLeaveTheCentreLineAsItWas) {
    // No edge across the road: the move is taken back.
    const AcDbObjectId axis = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId boundary = Line(P(120, -50), P(120, 50));
    ads_name c, b;
    Name(axis, c);
    Name(boundary, b);
    // The same line, boundary and pick move the end to 120 when the road has edges. With none the
    // call fails, and the end must be back at 100.
    EXPECT_FALSE(RoadPub::JZ_Road_Ent(c, b, P(90, 0), 0));
    EXPECT_TRUE(End(axis).isEqualTo(P(100, 0), kRoadEndsTol));
}

// Two lines crossing squarely at (50, 0), each with 50 on either side of the crossing. The fillet
// radius starts at 2.5, which no test asks for, so a radius left behind by LineArcDj shows.
class LineArcFilletTest : public RoadEndsTest {
protected:
    void SetUp() override {
        RoadEndsTest::SetUp();
        first = Line(P(0, 0), P(100, 0));
        second = Line(P(50, -50), P(50, 50));
        // A mark on the second line, by which a test can tell that the line is still there with
        // its data.
        ASSERT_TRUE(OxData(second).SetxData(L"KVTEST", 1000, L"kept"));
        Name(first, e1);
        Name(second, e2);
        ASSERT_EQ(KV::SetCADVar(L"filletrad", 2.5), RTNORM);
    }
    static double FilletRad() {
        double r = 0;
        KV::GetCADVar(L"filletrad", r);
        return r;
    }
    AcDbObjectId first, second;
    ads_name e1, e2;
};

TEST_F(LineArcFilletTest, TheArcAndItsPointsOnEachLine) {
    // Crossing at (50, 0), the reference up and left: the picks fall on
    // (60, 0) and (50, -10), so the arc of 5 turns in the lower right.
    ads_name arc = {0, 0};
    AcGePoint3d on1, on2;
    ASSERT_TRUE(RoadPub::LineArcDj(e1, e2, 5, P(20, 20), arc, on1, on2));
    // Between square lines the arc touches each at its radius from the crossing: 5 east on the
    // first line, 5 south on the second.
    EXPECT_TRUE(on1.isEqualTo(P(55, 0), kRoadEndsTol)) << on1.x - kE << "," << on1.y - kN;
    EXPECT_TRUE(on2.isEqualTo(P(50, -5), kRoadEndsTol)) << on2.x - kE << "," << on2.y - kN;
    CString type;
    // Group 0 is the entity's type; the name passed in as zeros now has to be that of the new arc.
    ASSERT_TRUE(KV::EntGetData(arc, 0, type));
    EXPECT_EQ(type, CString(L"ARC"));
    EXPECT_EQ(FilletRad(), 2.5);
}

TEST_F(LineArcFilletTest, RefusalsChangeNothing) {
    struct Row {
        const char* what;
        double radius;
        bool polyline;
    } rows[] = {
        {"a radius over the largest that fits", 60, false},
        {"no arc made (radius 0)", 0, false},
        {"a polyline", 10, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ads_name other;
        if (r.polyline) {
            // Laid exactly over the second line and with a radius that would fit, so that the
            // entity's type alone is the reason for the refusal.
            Name(Polyline({{P(50, -50), 0}, {P(50, 50), 0}}), other);
        } else {
            // An entity name is an array and cannot be assigned as a whole.
            other[0] = e2[0];
            other[1] = e2[1];
        }
        ads_name arc = {0, 0};
        AcGePoint3d on1, on2;
        EXPECT_FALSE(RoadPub::LineArcDj(e1, other, r.radius, P(20, 20), arc, on1, on2));
        EXPECT_EQ(FilletRad(), 2.5);
        CString kept;
        // Looks at the second line in each row, also in the one where the polyline was passed in
        // its place.
        EXPECT_TRUE(KV::EntGetData(e2, 1000, kept, L"KVTEST"));
    }
}

} // namespace
