// A road drawn point by point and the roads it meets: the new piece's ends
// moved onto crossing centre lines, and roads ending at the piece brought
// to it.
#include "plantest.h"

#include "planworks/junctiontools/crossingroads.h"

#include "drafting/oxdata.h"
#include "roadcore/model/roadinfo.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <cmath>
#include <numbers>

namespace {

using plantest::kN;
using plantest::P;

class CrossingRoadsTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
    }
    // A centre-line piece of the named road (no name: no road information).
    AcDbObjectId Axis(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* road) {
        const AcDbObjectId id = Line(a, b, L"Axis");
        if (road != nullptr) {
            EXPECT_TRUE(OxData(id).SetxData(RoadPub::kRoadInfoApp, 1000, road));
        }
        return id;
    }
    // A road of the name along the segment with edges 7.5 to either side.
    AcDbObjectId RoadAlong(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* road) {
        AcGeVector3d side = (b - a).normal().perpVector() * 7.5;
        Line(a + side, b + side, L"Road");
        Line(a - side, b - side, L"Road");
        return Axis(a, b, road);
    }
    static ads_name& Name(AcDbObjectId id, ads_name& name) {
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        return name;
    }
    bool Near(const AcGePoint3d& a, const AcGePoint3d& b) const { return a.distanceTo(b) < m_tol; }
    AcGePoint3d EndOf(AcDbObjectId id, bool start) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        if (curve.openStatus() == Acad::eOk) start ? curve->getStartPoint(p) : curve->getEndPoint(p);
        return p;
    }
    const double m_tol = ge::pointTol(AcGeContext::gTol, kN);
};

// The new piece of road "A" runs from (0, 0) to (100, 0); a centre line
// crosses its tangent at x.
TEST_F(CrossingRoadsTest, TheNewLinesEndMovesOnlyOntoANearCentreLineOfAnotherRoad) {
    struct Row {
        double x;
        const wchar_t* road;
        double end;
        const char* why;
    };
    for (const Row& row : {Row{110, L"B", 110, "another road 10 beyond the end"},
                           Row{90, L"B", 90, "another road short of the end"},
                           Row{140, L"B", 100, "40 away: farther than 35"},
                           Row{110, L"a", 100, "the same road, in another case"},
                           Row{110, nullptr, 110, "a centre line without road information"}}) {
        const AcDbObjectId other = Axis(P(row.x, -50), P(row.x, 50), row.road);
        const AcDbObjectId piece = Line(P(0, 0), P(100, 0));
        AcGePoint3d first = P(0, 0), second = P(100, 0);
        ads_name name;
        EXPECT_TRUE(planworks::ExtendAxisToCrossings(Name(piece, name), L"A", first, second));
        EXPECT_TRUE(Near(first, P(0, 0))) << row.why;
        EXPECT_TRUE(Near(second, P(row.end, 0))) << row.why;
        EXPECT_TRUE(Near(EndOf(piece, false), P(row.end, 0))) << row.why;
        EXPECT_TRUE(Near(EndOf(piece, true), P(0, 0))) << row.why;
        for (const AcDbObjectId id : {other, piece}) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            ASSERT_EQ(entity.openStatus(), Acad::eOk);
            entity->erase();
        }
    }
}

// A half circle from (50, 0) to (-50, 0); road "B" along y = -10 crosses the
// tangent at its end: the end moves round to where B meets the circle, and
// the second point (the arc's end) follows it.
TEST_F(CrossingRoadsTest, AnArcsEndMovesOntoACrossingAndTheSecondPointFollowsIt) {
    Axis(P(-80, -10), P(-20, -10), L"B");
    auto* arc = new AcDbArc(P(0, 0), 50, 0, std::numbers::pi);
    AcDbObjectId piece;
    ASSERT_EQ(DL::postToDatabase(arc, true, piece), Acad::eOk);
    AcGePoint3d first = P(50, 0), second = P(-50, 0);
    ads_name name;
    ASSERT_TRUE(planworks::ExtendAxisToCrossings(Name(piece, name), L"A", first, second));
    const AcGePoint3d crossing = P(-std::sqrt(50.0 * 50.0 - 10.0 * 10.0), -10);
    EXPECT_TRUE(Near(EndOf(piece, false), crossing));
    EXPECT_TRUE(Near(EndOf(piece, true), P(50, 0))) << "nothing crosses at the start";
    EXPECT_TRUE(Near(second, crossing));
    EXPECT_TRUE(Near(first, P(50, 0)));
}

TEST_F(CrossingRoadsTest, OnlyALineOrArcIsExtended) {
    auto* circle = new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 10);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(circle, true, id), Acad::eOk);
    AcGePoint3d first = P(10, 0), second = P(-10, 0);
    ads_name name;
    EXPECT_FALSE(planworks::ExtendAxisToCrossings(Name(id, name), L"A", first, second));
}

// Road "A" along x; road "B" ends inside it and is brought to its centre
// line; road "C" goes on through its end there and is left.
TEST_F(CrossingRoadsTest, ARoadEndingAtThePieceIsBroughtToItAndOneGoingOnIsLeft) {
    const AcDbObjectId piece = RoadAlong(P(0, 0), P(200, 0), L"A");
    const AcDbObjectId b = RoadAlong(P(60, 60), P(60, 4), L"B");
    const AcDbObjectId c = Axis(P(140, 60), P(140, 3), L"C");
    Axis(P(140, 3), P(140, -60), L"c");
    ads_name name;
    ASSERT_TRUE(planworks::ProcessCrossingRoads(Name(piece, name), L"A"));
    EXPECT_TRUE(Near(EndOf(b, false), P(60, 0))) << "B's end on A's centre line";
    EXPECT_TRUE(Near(EndOf(c, false), P(140, 3))) << "C goes on";
    EXPECT_TRUE(planworks::IsAxisConnectedAtEnd(Name(c, name), P(140, 7.5)));
    EXPECT_FALSE(planworks::IsAxisConnectedAtEnd(Name(b, name), P(60, 7.5)));
}

TEST_F(CrossingRoadsTest, APieceWithoutEdgesJoinsNothing) {
    const AcDbObjectId piece = Axis(P(0, 0), P(200, 0), L"A");
    const AcDbObjectId b = Axis(P(60, 60), P(60, 4), L"B");
    ads_name name;
    EXPECT_FALSE(planworks::ProcessCrossingRoads(Name(piece, name), L"A"));
    EXPECT_TRUE(Near(EndOf(b, false), P(60, 4)));
}

} // namespace
