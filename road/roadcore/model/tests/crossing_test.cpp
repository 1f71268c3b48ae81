// Crossing and joint queries: crossings along a line, a polyline or a curve
// sorted by distance, joined entities, edges passing a point and whether two
// centre-line pieces belong to one road.
#include "modelfixture.h"

#include "roadcore/model/crossing.h"
#include "roadcore/model/roadinfo.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <memory>

namespace {

using namespace modeltest;

class CrossingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"road", L"road-1", L"xroad", L"other"})
            AddLayer(layer);
    }
    static resbuf* Filter(const wchar_t* types, const wchar_t* layers) {
        return acutBuildList(0, types, 8, layers, 0);
    }
    static AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points) {
        AcGePoint3dArray out;
        for (const AcGePoint3d& p : points)
            out.append(p);
        return out;
    }
    static void Name(AcDbObjectId id, ads_name name) {
        ads_name got = {0, 0};
        ASSERT_EQ(acdbGetAdsName(got, id), Acad::eOk);
        name[0] = got[0];
        name[1] = got[1];
    }
    static AcDbObjectId Id(const ads_name name) {
        AcDbObjectId id;
        EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
        return id;
    }
};

struct RbFree {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Rb = std::unique_ptr<resbuf, RbFree>;

TEST_F(CrossingTest, AWindowSearchSortsByDistanceAndKeepsOneCrossingAnEntity) {
    const Rb filter(Filter(L"LINE,*POLYLINE", L"road"));
    CArray<IntEnt, IntEnt&> out;
    EXPECT_FALSE(RoadPub::GetIntSSFMode(Points({P(0, -1), P(20, 1)}), filter.get(), out, P(0, 0)))
        << "an empty window";

    Line(P(5, -3), P(5, 3), L"road");
    EXPECT_TRUE(RoadPub::GetIntSSFMode(Points({P(4, 5), P(20, 2)}), filter.get(), out, P(4, 5)));
    EXPECT_EQ(out.GetSize(), 0) << "the window reaches the line, the segment does not";

    const AcDbObjectId far = Line(P(15, -3), P(15, 3), L"road");
    const AcDbObjectId near = Line(P(5, -3), P(5, 3), L"road");
    const AcDbObjectId twice =
        Polyline({{P(10, -3), 0}, {P(10, 3), 0}, {P(12, 3), 0}, {P(12, -3), 0}}, false, L"road");
    Line(P(8, -3), P(8, 3), L"other");
    ASSERT_TRUE(RoadPub::GetIntSSFMode(Points({P(0, 0), P(20, 0)}), filter.get(), out, P(0, 0)));
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_NEAR(out[0].dist, 5, kPointTol);
    EXPECT_NEAR(out[1].dist, 5, kPointTol);
    EXPECT_EQ(out[1].id, near) << "equal distances keep the selection's order";
    EXPECT_EQ(out[2].id, twice);
    EXPECT_TRUE(out[2].pt.isEqualTo(P(10, 0), AcGeTol(kPointTol, kPointTol))) << "its first crossing";
    EXPECT_EQ(out[3].id, far);

    EXPECT_FALSE(RoadPub::GetIntSSFMode(Points({P(0, 0)}), filter.get(), out, P(0, 0)));
}

TEST_F(CrossingTest, APointListSearchKeepsTheCrossingNearestItsFirstPoint) {
    const AcDbObjectId zigzag =
        Polyline({{P(30, -3), 0}, {P(30, 3), 0}, {P(10, 3), 0}, {P(10, -3), 0}}, false, L"road");
    const AcDbObjectId line = Line(P(20, -3), P(20, 3), L"road");
    const Rb filter(Filter(L"LINE,*POLYLINE", L"road"));
    const double p40[3] = {kE + 40, kN, 0}, p35[3] = {kE + 35, kN, 0}, p0[3] = {kE, kN, 0};
    const Rb list(acutBuildList(RTSTR, L"skipped", RT3DPOINT, p40, RTPOINT, p35, RT3DPOINT, p0, 0));
    CArray<IntEnt, IntEnt&> out;
    ASSERT_TRUE(RoadPub::GetIntSSFMode(list.get(), filter.get(), out));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0].id, zigzag);
    EXPECT_TRUE(out[0].pt.isEqualTo(P(30, 0), AcGeTol(kPointTol, kPointTol)));
    EXPECT_EQ(out[1].id, line);

    const Rb one(acutBuildList(RT3DPOINT, p0, 0));
    EXPECT_FALSE(RoadPub::GetIntSSFMode(one.get(), filter.get(), out));
    const double q1[3] = {kE + 100, kN + 100, 0}, q2[3] = {kE + 110, kN + 100, 0};
    const Rb empty(acutBuildList(RT3DPOINT, q1, RT3DPOINT, q2, 0));
    EXPECT_FALSE(RoadPub::GetIntSSFMode(empty.get(), filter.get(), out)) << "nothing in the rectangle";
}

TEST_F(CrossingTest, ACurvesCrossingsAndAPieceLyingOnItFoundByItsMiddle) {
    const AcDbObjectId axis = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId crossing = Line(P(30, -5), P(30, 5), L"road");
    const AcDbObjectId overlap = Line(P(60, 0), P(80, 0), L"road");
    Line(P(50, 2), P(50, 5), L"road"); // beside, crossing nothing
    const Rb filter(Filter(L"LINE,ARC,*POLYLINE", L"*"));
    CArray<IntEnt, IntEnt&> out;
    ASSERT_TRUE(RoadPub::GetIntEntArray(axis, filter.get(), out, true, P(100, 0)));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0].id, overlap);
    EXPECT_TRUE(out[0].pt.isEqualTo(P(70, 0), AcGeTol(kPointTol, kPointTol)));
    EXPECT_EQ(out[1].id, crossing);
    EXPECT_NEAR(out[1].dist, 70, kPointTol);

    EXPECT_FALSE(
        RoadPub::GetIntEntArray(static_cast<const AcDbCurve*>(nullptr), filter.get(), out, true, P(0, 0)));
    EXPECT_FALSE(RoadPub::GetIntEntArray(AcDbObjectId(), filter.get(), out, true, P(0, 0)));
}

TEST_F(CrossingTest, CrossingPointsOfTwoCurves) {
    ads_name a, b, c;
    Name(Line(P(0, 0), P(10, 10)), a);
    Name(Line(P(0, 10), P(10, 0)), b);
    Name(Line(P(20, 0), P(30, 0)), c);
    AcGePoint3dArray points;
    ASSERT_TRUE(RoadPub::GetInsectPt(a, b, points, AcDb::kOnBothOperands));
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(P(5, 5), AcGeTol(kPointTol, kPointTol)));
    EXPECT_FALSE(RoadPub::GetInsectPt(a, c, points, AcDb::kOnBothOperands));
    EXPECT_EQ(points.length(), 0);
    EXPECT_TRUE(RoadPub::GetInsectPt(a, c, points, AcDb::kExtendBoth));
    EXPECT_FALSE(
        RoadPub::GetInsectPt(a, static_cast<const AcDbCurve*>(nullptr), points, AcDb::kOnBothOperands));
}

TEST_F(CrossingTest, TheJoinedEntityOnTheSameLayerAtTheNearerEnd) {
    const AcDbObjectId piece = Line(P(0, 0), P(100, 0), L"road");
    Line(P(100, 0), P(100, 50), L"other"); // another layer
    Line(P(100.2, 0), P(150, 0), L"road"); // 0.2 away
    const AcDbObjectId next = Arc(P(100, 50), 50, 270, 300, L"road");
    const AcDbObjectId back = Line(P(0, 0), P(-50, 0), L"road");
    AcDbObjectId joined;
    AcDbObjectIdArray all;
    ASSERT_TRUE(RoadPub::GetConectEnt(piece, P(90, 5), joined, all));
    EXPECT_EQ(joined, next);
    EXPECT_EQ(all.length(), 1);
    ASSERT_TRUE(RoadPub::GetConectEnt(piece, joined, P(10, 0)));
    EXPECT_EQ(joined, back);

    const AcDbObjectId alone = Line(P(0, 100), P(10, 100), L"road");
    EXPECT_FALSE(RoadPub::GetConectEnt(alone, joined, P(10, 100))) << "only itself there";
    ads_name name, found;
    Name(piece, name);
    ASSERT_TRUE(RoadPub::GetConectEnt(name, found, P(99, 0)));
    EXPECT_EQ(Id(found), next);
}

TEST_F(CrossingTest, AnEdgePassingThePointNotOneEndingThere) {
    Line(P(0, 0), P(0, 10), L"road"); // ends at the point
    ads_name none, edge;
    EXPECT_FALSE(RoadPub::GetCrossEnt(none, edge, P(0, 0)));
    const AcDbObjectId passing = Line(P(-5, 0.1), P(5, 0.1), L"xroad");
    Line(P(-5, -0.1), P(5, -0.1), L"other");
    ASSERT_TRUE(RoadPub::GetCrossEnt(none, edge, P(0, 0)));
    EXPECT_EQ(Id(edge), passing);
}

TEST_F(CrossingTest, ChainsOfJoinedPiecesCrossingFurtherOn) {
    const AcDbObjectId road = Line(P(0, 0), P(100, 0), L"road");
    const AcDbObjectId top = Line(P(50, 50), P(50, 30), L"road");
    Line(P(50, 30), P(50, 10), L"road");
    const AcDbObjectId through = Line(P(50, 10), P(50, -10), L"road");
    ads_name e1, e2;
    Name(road, e1);
    Name(top, e2);
    AcGePoint3d crossing;
    ASSERT_TRUE(RoadPub::GetCrossEnt(e1, e2, P(-20, 0), P(50, 60), P(50, 0), crossing));
    EXPECT_TRUE(crossing.isEqualTo(P(50, 0), AcGeTol(kPointTol, kPointTol)));
    EXPECT_EQ(Id(e2), through);

    Name(top, e2);
    EXPECT_FALSE(RoadPub::GetCrossEnt(e1, e2, P(50, 200), P(50, 60), P(50, 100), crossing))
        << "seen from beyond the point both ends of the road face away from it";
}

TEST_F(CrossingTest, AChainEndingShortMeetsTheOtherExtended) {
    const AcDbObjectId road = Line(P(0, 0), P(100, 0), L"road");
    const AcDbObjectId top = Line(P(50, 50), P(50, 30), L"road");
    const AcDbObjectId shortEnd = Line(P(50, 30), P(50, 10), L"road");
    ads_name e1, e2;
    Name(road, e1);
    Name(top, e2);
    AcGePoint3d crossing;
    ASSERT_TRUE(RoadPub::GetCrossEnt(e1, e2, P(-20, 0), P(50, 60), P(50, 0), crossing));
    EXPECT_TRUE(crossing.isEqualTo(P(50, 0), AcGeTol(kPointTol, kPointTol)));
    EXPECT_EQ(Id(e2), shortEnd);
}

TEST_F(CrossingTest, TheFirstEntityAlongAStrip) {
    const AcDbObjectId ahead = Line(P(15, -1), P(15, 1), L"road"); // 5 beyond the second point
    Line(P(25, -1), P(25, 1), L"road");                            // beyond the strip's 8
    ads_name found;
    ASSERT_TRUE(RoadPub::GetEnt(P(0, 0), P(10, 0), found, L"road", L"LINE"));
    EXPECT_EQ(Id(found), ahead);
    EXPECT_FALSE(RoadPub::GetEnt(P(0, 0), P(10, 0), found, L"xroad", L"LINE"));
}

TEST_F(CrossingTest, PiecesOfOneRoadByLayerAndName) {
    AddLayer(L"axis2");
    struct Row {
        const char* name;
        const wchar_t *layer1, *name1, *layer2, *name2;
        bool same;
    } rows[] = {
        {"same name", L"Axis", L"Main", L"Axis", L"Main", true},
        {"layer case differs", L"axis", L"Main", L"AXIS", L"Main", true},
        {"name case differs", L"Axis", L"Main", L"Axis", L"main", false},
        {"other names", L"Axis", L"Main", L"Axis", L"Side", false},
        {"not on the axis layer", L"Axis", L"Main", L"road", L"Main", false},
        {"no road information", L"Axis", L"Main", L"Axis", nullptr, false},
    };
    for (const Row& r : rows) {
        const AcDbObjectId a = Line(P(0, 0), P(10, 0), r.layer1);
        const AcDbObjectId b = Line(P(10, 0), P(20, 0), r.layer2);
        HhqxGlobe::SetRoadInfo(a, r.name1, 40, 1);
        if (r.name2 != nullptr) HhqxGlobe::SetRoadInfo(b, r.name2, 40, 1);
        ads_name na, nb;
        Name(a, na);
        Name(b, nb);
        EXPECT_EQ(RoadPub::IsSameRoad(na, nb), r.same) << r.name;
    }
}

} // namespace
