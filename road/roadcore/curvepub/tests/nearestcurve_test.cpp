// The index of the nearest curve of a set against the walk over the set
// (GetClosestObj_Pt): the same curve and the same point, to the last bit, at
// and beyond the curves' ends, on their joints, between them and far off.
#include "curvefixture.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/nearestcurve.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using framecurves::P;

class NearestCurveIndexTest : public framecurves::CurveDrawingTest {
protected:
    // The index and the walk agree at the point: curve, id and point.
    static void ExpectAsTheWalk(const AcDbObjectIdArray& curves, const CurvePub::NearestCurveIndex& index,
                                const AcGePoint3d& point, const std::string& what) {
        AcDbObjectId walkId, indexId;
        AcGePoint3d walkAt(-1, -1, -1), indexAt(-1, -1, -1);
        const int walk = CurvePub::GetClosestObj_Pt(curves, point, walkId, walkAt);
        const int found = index.Nearest(point, indexId, indexAt);
        ASSERT_EQ(found, walk) << what;
        EXPECT_EQ(indexId, walkId) << what;
        EXPECT_EQ(indexAt.x, walkAt.x) << what;
        EXPECT_EQ(indexAt.y, walkAt.y) << what;
        EXPECT_EQ(indexAt.z, walkAt.z) << what;
    }
    AcDbObjectId Poly3d(std::initializer_list<AcGePoint3d> points) {
        AcGePoint3dArray vertices;
        for (const AcGePoint3d& p : points)
            vertices.append(p);
        auto* pl = new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(pl, true, id), Acad::eOk);
        return id;
    }
};

TEST_F(NearestCurveIndexTest, ARoadOfLinesArcsAndPolylinesAnswersAsTheWalk) {
    // Pieces joined end to end, some drawn against the road, then a
    // closed polyline (its closing side not counted), a 3D polyline, the
    // same line twice and a polyline of one vertex (it only bounds the walk).
    AcDbObjectIdArray curves;
    curves.append(Line(P(0, 0), P(50, 0)));
    curves.append(Arc(P(50, 20), 20, 270, 360));
    curves.append(Polyline({{P(90, 20), 0.0}, {P(70, 20), 0.4}, {P(70, 40), 1.5}, {P(90, 60), 0.0}}));
    curves.append(Line(P(120, 60), P(90, 60)));
    curves.append(Arc(P(120, 80), 20, 180, 270));
    curves.append(Polyline({{P(150, 0), 0.0}, {P(180, 0), 0.0}, {P(180, 30), 0.0}}, true));
    curves.append(Poly3d({P(0, -30, 5), P(40, -30, -2), P(40, -60, 9)}));
    curves.append(Line(P(0, 100), P(30, 130)));
    curves.append(Line(P(0, 100), P(30, 130)));
    curves.append(Polyline({{P(60, 120), 0.0}}));
    const CurvePub::NearestCurveIndex index(curves);
    // The ends and joints themselves, points just off and beyond them.
    const AcGePoint3d exact[] = {P(0, 0),    P(50, 0),   P(70, 20),  P(90, 20),   P(70, 40),  P(90, 60),
                                 P(120, 60), P(100, 80), P(150, 0),  P(180, 30),  P(165, 15), P(-20, 0),
                                 P(50, -5),  P(60, 110), P(60, 120), P(15, 115),  P(15, 116), P(40, -45),
                                 P(400, 400), P(-900, -3), P(120, 60.0004), P(50.0002, 0)};
    for (const AcGePoint3d& p : exact)
        ExpectAsTheWalk(curves, index, p, std::to_string(p.x - framecurves::kE) + "," +
                                             std::to_string(p.y - framecurves::kN));
    // Points all over the set and around it.
    std::mt19937 random(153);
    std::uniform_real_distribution<double> x(-60, 260), y(-100, 180);
    for (int i = 0; i < 3000; ++i) {
        const AcGePoint3d p = P(x(random), y(random));
        ExpectAsTheWalk(curves, index, p, "random " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

TEST_F(NearestCurveIndexTest, EqualDistancesGoToTheEarlierCurveEitherWay) {
    // Two lines meeting at a joint, and two lines either side of a point.
    const AcDbObjectId a = Line(P(0, 0), P(10, 0)), b = Line(P(10, 0), P(20, 5));
    const AcDbObjectId upper = Line(P(0, 12), P(20, 12)), lower = Line(P(0, 8), P(20, 8));
    for (const auto& [first, second, point] :
         {std::tuple{a, b, P(10, 0)}, std::tuple{b, a, P(10, 0)}, std::tuple{a, b, P(10, -3)},
          std::tuple{upper, lower, P(7, 10)}, std::tuple{lower, upper, P(7, 10)}}) {
        AcDbObjectIdArray curves;
        curves.append(first);
        curves.append(second);
        const CurvePub::NearestCurveIndex index(curves);
        AcDbObjectId id;
        AcGePoint3d at;
        EXPECT_EQ(index.Nearest(point, id, at), 0);
        EXPECT_EQ(id, first);
        ExpectAsTheWalk(curves, index, point, "tie");
    }
}

TEST_F(NearestCurveIndexTest, WhatTheWalkLeavesOutTheIndexLeavesOut) {
    const AcDbObjectId line = Line(P(0, 0), P(10, 0));
    const AcDbObjectId gone = Line(P(0, 1), P(10, 1));
    {
        AcDbObjectPointer<AcDbEntity> entity(gone, AcDb::kForWrite);
        ASSERT_EQ(entity->erase(), Acad::eOk);
    }
    const AcDbObjectId circle = Circle(P(5, 5), 2);
    struct Row {
        const char* what;
        std::vector<AcDbObjectId> curves;
        int expected;
        const wchar_t* trace;
    } rows[] = {
        {"an erased curve is skipped", {gone, line}, 1, nullptr},
        {"no curves", {}, -1, nullptr},
        {"a kind it cannot measure refuses the set", {line, circle}, -1, L"不支持的路线数据格式(1)!"},
        {"a one-vertex polyline nearer than every segment", {line, Polyline({{P(5, 3), 0.0}})}, -1, nullptr},
    };
    for (const Row& row : rows) {
        AcDbObjectIdArray curves;
        for (AcDbObjectId id : row.curves)
            curves.append(id);
        const CurvePub::NearestCurveIndex index(curves);
        frametest::TraceLines trace;
        AcDbObjectId id;
        AcGePoint3d at = P(-1, -1);
        EXPECT_EQ(index.Nearest(P(5, 3), id, at), row.expected) << row.what;
        if (row.expected < 0) {
            EXPECT_EQ(at, P(-1, -1)) << row.what;
        }
        if (row.trace != nullptr) {
            EXPECT_TRUE(trace.Has(row.trace)) << row.what;
        }
        ExpectAsTheWalk(curves, index, P(5, 3), row.what);
    }
}

// A road of many pieces, where the index looks in the cells around a point
// first: points on and near the road, between its bends, and far off (where
// the cells give way to the tree), with pieces much longer than the rest and
// a one-vertex polyline that bounds the search.
TEST_F(NearestCurveIndexTest, ALongRoadAnswersAsTheWalkNearAndFarFromIt) {
    AcDbObjectIdArray curves;
    std::vector<AcGePoint3d> joints;
    AcGePoint3d at = P(0, 0);
    double heading = 0;
    for (int i = 0; i < 150; ++i) {
        const AcGeVector3d along(std::cos(heading), std::sin(heading), 0);
        joints.push_back(at);
        if (i % 3 == 0) {
            const AcGePoint3d next = at + along * 10;
            curves.append(i % 2 == 0 ? Line(at, next) : Line(next, at));
            at = next;
        } else if (i % 3 == 1) {
            const double turn = i % 2 == 0 ? 0.6 : -0.6, r = 12;
            const AcGeVector3d toCentre = AcGeVector3d(-along.y, along.x, 0) * (turn > 0 ? r : -r);
            const AcGePoint3d centre = at + toCentre;
            const double from = std::atan2(-toCentre.y, -toCentre.x);
            const double a0 = turn > 0 ? from : from + turn, a1 = turn > 0 ? from + turn : from;
            curves.append(Arc(centre, r, a0 * 180 / M_PI, a1 * 180 / M_PI));
            at = centre + AcGeVector3d(std::cos(from + turn), std::sin(from + turn), 0) * r;
            heading += turn;
        } else {
            const AcGePoint3d bend = at + along * 6, next = bend + along * 4;
            curves.append(Polyline({{at, 0.0}, {bend, 0.3}, {next, 0.0}}));
            at = next;
        }
    }
    joints.push_back(at);
    curves.append(Line(P(-500, -300), P(2500, -300))); // far longer than the pieces
    curves.append(Arc(P(600, 0), 900, 10, 80));
    curves.append(Polyline({{P(40, 40), 0.0}}));
    const CurvePub::NearestCurveIndex index(curves);
    for (std::size_t i = 0; i < joints.size(); ++i)
        ExpectAsTheWalk(curves, index, joints[i], "joint " + std::to_string(i));
    std::mt19937 random(255);
    std::uniform_int_distribution<std::size_t> joint(0, joints.size() - 1);
    std::uniform_real_distribution<double> off(-15, 15), far(-3000, 3000);
    for (int i = 0; i < 1500; ++i) {
        const AcGePoint3d p = joints[joint(random)] + AcGeVector3d(off(random), off(random), 0);
        ExpectAsTheWalk(curves, index, p, "near " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
    for (int i = 0; i < 200; ++i) {
        ExpectAsTheWalk(curves, index, P(far(random), far(random)), "far " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

} // namespace
