// The edges of consecutive road pieces joined at their joint, and the
// connectors of each pair of edge types.
#include "modelfixture.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/modelspace.h"
#include "roadcore/model/roadjoin.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <vector>

namespace {

using namespace modeltest;

const AcGeTol kSame(kPointTol, kPointTol);

class RoadJoinTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddLayer(L"Road");
    }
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
    static AcGePoint3d Vertex(AcDbObjectId id, unsigned i) {
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
        AcGePoint3d p;
        if (pl.openStatus() == Acad::eOk) pl->getPointAt(i, p);
        return p;
    }
    static unsigned Verts(AcDbObjectId id) {
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
        return pl.openStatus() == Acad::eOk ? pl->numVerts() : 0;
    }
    // Two edges a side of a straight centre-line piece from a to b, at the
    // distances given (left, right); none for a distance of 0.
    AcDbObjectIdArray Edges(const AcGePoint3d& a, const AcGePoint3d& b, double left, double right) {
        const AcGeVector3d along = (b - a).normal();
        const AcGeVector3d toLeft(-along.y, along.x, 0);
        AcDbObjectIdArray out;
        if (left > 0) out.append(Line(a + toLeft * left, b + toLeft * left, L"Road"));
        if (right > 0) out.append(Line(a - toLeft * right, b - toLeft * right, L"Road"));
        return out;
    }
    static double FilletRad() {
        resbuf rb;
        acedGetVar(L"FILLETRAD", &rb);
        return rb.resval.rreal;
    }
};

TEST_F(RoadJoinTest, EdgesOfPiecesMeetAtTheirJoint) {
    const double cut = 7.5 * std::tan(ge::kPi / 8);
    struct Row {
        const char* what;
        AcGePoint3d bEnd;        // the second piece runs from P(100, 0) to here
        double bLeft, bRight;    // its edges' distances
        bool joined;             // the result
        AcGePoint3d left, right; // where the first piece's edges end afterwards
    };
    const Row rows[] = {
        {"at an angle", P(200, 100), 7.5, 7.5, true, P(100 - cut, 7.5), P(100 + cut, -7.5)},
        {"layouts 0.001 apart", P(200, 100), 7.501, 7.5, true, P(107.5 - 7.501 * std::sqrt(2.0), 7.5),
         P(100 + cut, -7.5)},
        {"layouts 0.0011 apart", P(200, 100), 7.5011, 7.5, false, P(100, 7.5), P(100, -7.5)},
        {"an edge fewer", P(200, 100), 7.5, 0, false, P(100, 7.5), P(100, -7.5)},
        {"a straight continuation", P(200, 0), 7.5, 7.5, true, P(100, 7.5), P(100, -7.5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
        const AcDbObjectId b = AxisLine(P(100, 0), row.bEnd);
        const AcDbObjectIdArray ea = Edges(P(0, 0), P(100, 0), 7.5, 7.5);
        // The second piece's edges start short of the joint.
        const AcGeVector3d along = (row.bEnd - P(100, 0)).normal();
        const AcDbObjectIdArray eb = Edges(P(100, 0) + along, row.bEnd, row.bLeft, row.bRight);
        const AcGePoint3d bStart = Start(eb[0]);
        resbuf radius;
        radius.restype = RTREAL;
        radius.resval.rreal = 5.0;
        acedSetVar(L"FILLETRAD", &radius);

        EXPECT_EQ(RoadPub::RoadConnect(SptIdEpt(P(0, 0), a, P(100, 0)), SptIdEpt(P(100, 0), b, row.bEnd)),
                  row.joined);
        EXPECT_TRUE(End(ea[0]).isEqualTo(row.left, kSame)) << End(ea[0]).x - kE << " " << End(ea[0]).y - kN;
        EXPECT_TRUE(End(ea[1]).isEqualTo(row.right, kSame)) << End(ea[1]).x - kE << " " << End(ea[1]).y - kN;
        if (row.joined && row.bEnd.y != kN) {
            EXPECT_TRUE(Start(eb[0]).isEqualTo(End(ea[0]), kSame)) << "the left edges meet";
            EXPECT_TRUE(Start(eb[1]).isEqualTo(End(ea[1]), kSame)) << "the right edges meet";
        } else {
            EXPECT_TRUE(Start(eb[0]).isEqualTo(bStart, kSame)) << "the second piece's edge is untouched";
        }
        EXPECT_EQ(FilletRad(), 5.0);
        for (AcDbObjectId id : {a, b})
            RoadPub::RemoveObject(id);
        for (const AcDbObjectIdArray* ids : {&ea, &eb})
            for (AcDbObjectId id : *ids)
                RoadPub::RemoveObject(id);
    }
}

// An arc piece drawn against the road's direction (its start is the joint):
// its edges' start angles move to the joint, the next line's edges reach
// back to them.
TEST_F(RoadJoinTest, AnArcPieceRunningAgainstItsEntityJoinsAtItsStart) {
    const AcGePoint3d centre = P(100, -200);
    const AcDbObjectId a = Arc(centre, 200, 90, 120, L"Axis");
    const AcDbObjectId b = AxisLine(P(100, 0), P(200, 0));
    const AcDbObjectId outer = Arc(centre, 207.5, 91, 120, L"Road"); // north, the road's left
    const AcDbObjectId inner = Arc(centre, 192.5, 91, 120, L"Road");
    const AcDbObjectIdArray eb = Edges(P(101, 0), P(200, 0), 7.5, 7.5);
    AcGePoint3d aStart;
    {
        AcDbObjectPointer<AcDbArc> arc(a, AcDb::kForRead);
        arc->getEndPoint(aStart);
    }
    ASSERT_TRUE(RoadPub::RoadConnect(SptIdEpt(aStart, a, P(100, 0)), SptIdEpt(P(100, 0), b, P(200, 0))));
    EXPECT_TRUE(Start(outer).isEqualTo(P(100, 7.5), kSame));
    EXPECT_TRUE(Start(inner).isEqualTo(P(100, -7.5), kSame));
    EXPECT_TRUE(Start(eb[0]).isEqualTo(P(100, 7.5), kSame));
    EXPECT_TRUE(Start(eb[1]).isEqualTo(P(100, -7.5), kSame));
    AcDbObjectPointer<AcDbArc> arc(outer, AcDb::kForRead);
    EXPECT_NEAR(arc->endAngle(), 120 * ge::kPi / 180, 1e-9) << "the far end stays";
}

TEST_F(RoadJoinTest, OtherCentreLineTypesAreNotJoined) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectIdArray ea = Edges(P(0, 0), P(100, 0), 7.5, 7.5);
    AcGePoint3dArray points;
    points.append(P(100, 0));
    points.append(P(150, 30));
    points.append(P(200, 100));
    auto* heavy = new AcDb2dPolyline(AcDb::k2dSimplePoly, points);
    heavy->setLayer(L"Axis");
    AcDbObjectId heavyId;
    ASSERT_EQ(DL::postToDatabase(heavy, true, heavyId), Acad::eOk);
    auto* spline = new AcDbSpline(points);
    spline->setLayer(L"Axis");
    AcDbObjectId splineId;
    ASSERT_EQ(DL::postToDatabase(spline, true, splineId), Acad::eOk);
    const AcDbObjectId circle = Circle(P(130, 0), 30);
    Edges(P(101, 1), P(200, 100), 7.5, 7.5);
    for (AcDbObjectId b : {heavyId, splineId, circle}) {
        EXPECT_FALSE(
            RoadPub::RoadConnect(SptIdEpt(P(0, 0), a, P(100, 0)), SptIdEpt(P(100, 0), b, P(200, 100))));
        EXPECT_TRUE(End(ea[0]).isEqualTo(P(100, 7.5), kSame));
    }
}

TEST_F(RoadJoinTest, ArcsThatAlreadyMeetAreLeftAlone) {
    // Two arcs of different circles meeting 0.004 apart at (10, 0).
    const AcDbObjectId a1 = Arc(P(0, 0), 10, 90, 360);
    const AcDbObjectId a2 = Arc(P(20.004, 0), 10, 180, 270);
    ads_name n1, n2;
    Name(a1, n1);
    Name(a2, n2);
    EXPECT_TRUE(RoadPub::ArcConnectArc(n1, true, n2, true));
    EXPECT_TRUE(End(a1).isEqualTo(P(10, 0), kSame));
    EXPECT_TRUE(Start(a2).isEqualTo(P(10.004, 0), kSame));
}

TEST_F(RoadJoinTest, ArcsAreBroughtToWhereTheirCirclesMeet) {
    const AcDbObjectId a1 = Arc(P(0, 0), 10, 90, 330);
    const AcDbObjectId a2 = Arc(P(16, 0), 10, 200, 270);
    ads_name n1, n2;
    Name(a1, n1);
    Name(a2, n2);
    ASSERT_TRUE(RoadPub::ArcConnectArc(n1, true, n2, true));
    EXPECT_TRUE(End(a1).isEqualTo(P(8, -6), kSame)) << "the crossing nearer the first arc's end";
    EXPECT_TRUE(Start(a2).isEqualTo(P(8, -6), kSame));

    const AcDbObjectId far = Arc(P(100, 0), 10, 180, 270);
    ads_name nf;
    Name(far, nf);
    EXPECT_FALSE(RoadPub::ArcConnectArc(n1, true, nf, true)) << "circles that do not meet";
}

TEST_F(RoadJoinTest, ALineMeetsAnArcWhereItsRayCrossesTheCircle) {
    const AcDbObjectId line = Line(P(0, 0), P(5, 0));
    const AcDbObjectId arc = Arc(P(20, 0), 5, 90, 180);
    ads_name nl, na;
    Name(line, nl);
    Name(arc, na);
    ASSERT_TRUE(RoadPub::LineConnectArc(nl, true, na, false));
    EXPECT_TRUE(End(line).isEqualTo(P(15, 0), kSame)) << "the crossing nearer the line's joint end";
    EXPECT_TRUE(End(arc).isEqualTo(P(15, 0), kSame));

    const AcDbObjectId miss = Line(P(0, 10), P(5, 10));
    ads_name nm;
    Name(miss, nm);
    EXPECT_FALSE(RoadPub::LineConnectArc(nm, true, na, false));
    EXPECT_TRUE(End(miss).isEqualTo(P(5, 10), kSame));
    EXPECT_TRUE(End(arc).isEqualTo(P(15, 0), kSame));
}

TEST_F(RoadJoinTest, ALineJoinsAPolylineOnlyNearItsEndVertex) {
    struct Row {
        const char* what;
        double below; // how far below the line's ray the polyline's end vertex lies
        bool joined;
    };
    const Row rows[] = {{"0.0005 off", 0.0005, true}, {"0.002 off", 0.002, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId line = Line(P(0, 0), P(10, 0));
        const AcDbObjectId pl = Polyline({{P(15, -row.below), 0}, {P(15, -10), 0}});
        ads_name nl, np;
        Name(line, nl);
        Name(pl, np);
        EXPECT_EQ(RoadPub::LineConnectPline(nl, true, np, true), row.joined);
        EXPECT_TRUE(End(line).isEqualTo(row.joined ? P(15, 0) : P(10, 0), kSame));
        EXPECT_TRUE(Vertex(pl, 0).isEqualTo(row.joined ? P(15, 0) : P(15, -row.below), kSame));
    }
    // The polyline first: both go to where their rays cross.
    const AcDbObjectId pl = Polyline({{P(0, -10), 0}, {P(0, -2), 0}});
    const AcDbObjectId line = Line(P(5, 0), P(20, 0));
    ads_name np, nl;
    Name(pl, np);
    Name(line, nl);
    ASSERT_TRUE(RoadPub::PlineConnectLine(np, true, nl, true));
    EXPECT_TRUE(Vertex(pl, 1).isEqualTo(P(0, 0), kSame));
    EXPECT_TRUE(Start(line).isEqualTo(P(0, 0), kSame));
}

TEST_F(RoadJoinTest, APolylineCrossingAnArcIsCutThere) {
    const AcDbObjectId pl = Polyline({{P(0, 0), 0}, {P(10, 0), 0}, {P(20, 0), 0}});
    const AcDbObjectId arc = Arc(P(20, 8), 10, 200, 300); // crosses y = 0 at x = 14
    ads_name np, na;
    Name(pl, np);
    Name(arc, na);
    ASSERT_TRUE(RoadPub::PlineConnectArc(np, true, na, true));
    ASSERT_EQ(Verts(pl), 3u);
    EXPECT_TRUE(Vertex(pl, 2).isEqualTo(P(14, 0), kSame)) << "the crossing is the end vertex";
    AcDbObjectPointer<AcDbPolyline> p(pl, AcDb::kForRead);
    double bulge = 1;
    p->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.0) << "a straight last segment";
    p.close();
    EXPECT_TRUE(Start(arc).isEqualTo(P(14, 0), kSame));

    // Without a crossing the end vertex goes to where the circle meets its ray.
    const AcDbObjectId short_ = Polyline({{P(0, 20), 0}, {P(5, 20), 0}});
    const AcDbObjectId arc2 = Arc(P(20, 20), 5, 100, 170);
    ads_name ns, na2;
    Name(short_, ns);
    Name(arc2, na2);
    ASSERT_TRUE(RoadPub::PlineConnectArc(ns, true, na2, true));
    EXPECT_TRUE(Vertex(short_, 1).isEqualTo(P(15, 20), kSame));
    EXPECT_TRUE(Start(arc2).isEqualTo(P(15, 20), kSame));
}

TEST_F(RoadJoinTest, ParallelTests) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0));
    const AcDbObjectId b = Line(P(0, 5), P(-20, 5.00001));
    const AcDbObjectId c = Line(P(0, 5), P(10, 6));
    ads_name na, nb, nc;
    Name(a, na);
    Name(b, nb);
    Name(c, nc);
    EXPECT_EQ(RoadPub::IsPX(na, nb, 0.0001), 1);
    EXPECT_EQ(RoadPub::IsPX(na, nc, 0.0001), 0);
    EXPECT_FALSE(RoadPub::LineConnectLine(na, nb)) << "parallel lines are left alone";
    ads_point p1 = {0, 0, 0}, p2 = {1, 1, 0}, p3 = {5, 0, 0}, p4 = {3, -2, 9};
    EXPECT_EQ(RoadPub::IsPX(p1, p2, p3, p4, AcGeTol(1e-9, 1e-9)), 1);
}

} // namespace
