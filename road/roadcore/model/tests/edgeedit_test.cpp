// Edge pieces cut, merged and chained: stretches broken out of curves,
// collinear lines and arcs of one circle merged, pieces chained into a
// lightweight polyline.
#include "modelfixture.h"

#include "roadcore/model/edgeedit.h"
#include "roadcore/model/modelspace.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace modeltest;

// A curve as the tests compare it: its ends from the survey origin, rounded
// to 1e-6.
using Ends = std::pair<std::pair<double, double>, std::pair<double, double>>;

double Round(double v) {
    return std::round(v * 1e6) / 1e6;
}

class EdgeEditTest : public ModelTest {
protected:
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    static Ends EndsOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
        if (c.openStatus() != Acad::eOk) return {};
        AcGePoint3d s, e;
        c->getStartPoint(s);
        c->getEndPoint(e);
        return {{Round(s.x - kE), Round(s.y - kN)}, {Round(e.x - kE), Round(e.y - kN)}};
    }
    static bool Erased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
        e->close();
        return false;
    }
    static std::vector<AcDbObjectId> All() {
        std::vector<AcDbObjectId> out;
        ads_name at;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM;) {
            AcDbObjectId id;
            if (acdbGetObjectId(id, at) == Acad::eOk && !Erased(id)) out.push_back(id);
            const ads_name here = {at[0], at[1]};
            rc = acdbEntNext(here, at);
        }
        return out;
    }
    // The curves in the drawing, by their ends, sorted.
    static std::vector<Ends> Curves() {
        std::vector<Ends> out;
        for (AcDbObjectId id : All())
            out.push_back(EndsOf(id));
        std::sort(out.begin(), out.end());
        return out;
    }
    static void EraseAll() {
        for (AcDbObjectId id : All())
            RoadPub::RemoveObject(id);
    }
    static Ends E(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }
    static std::pair<double, double> Angles(AcDbObjectId id) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return {-1, -1};
        return {std::round(arc->startAngle() * 180 / ge::kPi * 1e6) / 1e6,
                std::round(arc->endAngle() * 180 / ge::kPi * 1e6) / 1e6};
    }
};

TEST_F(EdgeEditTest, BreakingAStretchKeepsWhatLiesOutsideIt) {
    struct Row {
        const char* what;
        double x1, x2;
        std::vector<Ends> left;
    };
    const Row rows[] = {
        {"both near the ends", 0.05, 99.95, {}},
        {"both near one end", 0.02, 0.08, {}},
        {"one near an end", 40, 0.05, {E(40, 0, 100, 0)}},
        {"both inside", 60, 30, {E(0, 0, 30, 0), E(60, 0, 100, 0)}},
        {"coinciding", 50, 50, {E(0, 0, 100, 0)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId line = Line(P(0, 0), P(100, 0), L"Axis");
        ads_name name;
        Name(line, name);
        EXPECT_TRUE(RoadPub::EntBreak(name, P(row.x1, 1), P(row.x2, -1)));
        EXPECT_EQ(Curves(), row.left);
        EraseAll();
    }
    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, 90);
    ads_name name;
    Name(arc, name);
    ASSERT_TRUE(
        RoadPub::EntBreak(name, P(10, 0.01), P(std::cos(ge::kPi / 4) * 10, std::sin(ge::kPi / 4) * 10)));
    EXPECT_TRUE(Erased(arc));
    const std::vector<Ends> left = Curves();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].second, std::make_pair(0.0, 10.0)) << "the end stretch of the arc is left";
}

TEST_F(EdgeEditTest, BreakingAtAPointLeavesTwoPieces) {
    const AcDbObjectId line = Line(P(0, 0), P(100, 0), L"Axis");
    ads_name name;
    Name(line, name);
    const ads_point at = {kE + 40, kN + 0.5, 0};
    EXPECT_TRUE(RoadPub::EntBreak(name, at));
    EXPECT_EQ(Curves(), (std::vector<Ends>{E(0, 0, 40, 0), E(40, 0, 100, 0)}));
    const AcDbObjectId circle = Circle(P(200, 0), 5);
    Name(circle, name);
    EXPECT_FALSE(RoadPub::EntBreak(name, at)) << "a circle is not broken at one point";
}

TEST_F(EdgeEditTest, CollinearLinesMergeIntoTheFirst) {
    struct Row {
        const char* what;
        AcGePoint3d s2, e2;
        bool joined;
        Ends first;
    };
    const Row rows[] = {
        {"offset parallels", P(12, 1), P(20, 1), false, E(0, 0, 10, 0)},
        {"opposite directions", P(20, 0), P(8, 0), true, E(0, 0, 20, 0)},
        {"ahead, same direction", P(10, 0), P(25, 0), true, E(0, 0, 25, 0)},
        {"behind the start", P(-5, 0), P(1, 0), true, E(-5, 0, 10, 0)},
        {"contained", P(3, 0), P(6, 0), true, E(0, 0, 10, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"Road");
        const AcDbObjectId b = Line(row.s2, row.e2, L"Road");
        ads_name na, nb;
        Name(a, na);
        Name(b, nb);
        EXPECT_EQ(RoadPub::LineJoinLine(na, nb), row.joined);
        EXPECT_EQ(EndsOf(a), row.first);
        EXPECT_EQ(Erased(b), row.joined);
        RoadPub::RemoveObject(a);
        RoadPub::RemoveObject(b);
    }
}

TEST_F(EdgeEditTest, ArcsOfOneCircleMergeOnlyWhereTheyMeet) {
    struct Row {
        const char* what;
        double r1, s1, e1, r2, s2, e2;
        bool joined;
        std::pair<double, double> first;
    };
    const Row rows[] = {
        {"radii 10.0 and 10.02", 10, 0, 90, 10.02, 90, 180, false, {0, 90}},
        {"across 0 degrees, then on", 10, 350, 10, 10, 10, 40, true, {350, 40}},
        {"leading into the first across 0 degrees", 10, 10, 40, 10, 350, 10, true, {350, 40}},
        {"overlapping", 10, 0, 90, 10, 45, 180, true, {0, 180}},
        {"a gap", 10, 10, 40, 10, 50, 80, false, {10, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId a = Arc(P(0, 0), row.r1, row.s1, row.e1);
        const AcDbObjectId b = Arc(P(0, 0), row.r2, row.s2, row.e2);
        ads_name na, nb;
        Name(a, na);
        Name(b, nb);
        EXPECT_EQ(RoadPub::ArcJoinArc(na, nb), row.joined);
        EXPECT_EQ(Angles(a), row.first);
        EXPECT_EQ(Erased(b), row.joined);
        RoadPub::RemoveObject(a);
        RoadPub::RemoveObject(b);
    }
}

// A chain grows at both ends by lines, arcs and polylines either way round;
// a piece 0.001 off the chain's end stays out.
TEST_F(EdgeEditTest, PiecesChainIntoOnePolyline) {
    AddLayer(L"Road");
    const AcDbObjectId first = Line(P(0, 0), P(10, 0), L"Road");
    const AcDbObjectId near = Line(P(10.0009, 0), P(20, 0));
    const AcDbObjectId arc = Arc(P(20, 10), 10, 270, 360); // from (20, 0) to (30, 10)
    const AcDbObjectId back = Polyline({{P(30, 30), 0}, {P(30, 20), 0}, {P(30, 10), 0}});
    const AcDbObjectId before = Line(P(-10, 0), P(0, 0));
    const AcDbObjectId off = Line(P(-10, -0.001), P(-20, 0));
    const AcDbObjectId circle = Circle(P(-10, 0), 3);
    ads_name set = {0, 0};
    for (AcDbObjectId id : {near, arc, back, before, off, circle}) {
        ads_name n;
        Name(id, n);
        acedSSAdd(n, set[0] || set[1] ? set : nullptr, set);
    }
    ads_name head;
    Name(first, head);
    AcDbObjectId made;
    ASSERT_TRUE(RoadPub::PLineJoin(head, set, made));
    acedSSFree(set);
    AcDbObjectPointer<AcDbPolyline> pl(made, AcDb::kForRead);
    ASSERT_EQ(pl.openStatus(), Acad::eOk);
    std::vector<std::pair<double, double>> points, bulges;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        points.push_back({Round(p.x - kE), Round(p.y - kN)});
        bulges.push_back({static_cast<double>(i), Round(b)});
    }
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{
                          {-10, 0}, {0, 0}, {10, 0}, {20, 0}, {30, 10}, {30, 20}, {30, 30}}));
    EXPECT_NEAR(bulges[3].second, std::tan(ge::kPi / 8), 1e-6) << "the arc's quarter turn";
    EXPECT_EQ(bulges[2].second, 0.0);
    EXPECT_STREQ(pl->layer(), L"Road");
    pl.close();
    for (AcDbObjectId id : {first, near, arc, back, before})
        EXPECT_TRUE(Erased(id));
    EXPECT_FALSE(Erased(off));
    EXPECT_FALSE(Erased(circle));
}

TEST_F(EdgeEditTest, APolylineFirstGrowsInPlace) {
    const AcDbObjectId first = Polyline({{P(0, 0), 0}, {P(10, 0), 0}});
    const AcDbObjectId next = Arc(P(10, 10), 10, 270, 360);
    ads_name set = {0, 0}, n, head;
    Name(next, n);
    acedSSAdd(n, nullptr, set);
    Name(first, head);
    AcDbObjectId made;
    ASSERT_TRUE(RoadPub::PLineJoin(head, set, made));
    acedSSFree(set);
    EXPECT_EQ(made, first) << "no empty polyline is added";
    EXPECT_EQ(Curves(), (std::vector<Ends>{E(0, 0, 20, 10)}));

    const AcDbObjectId circle = Circle(P(50, 50), 2);
    Name(circle, head);
    auto pl = std::make_unique<AcDbPolyline>();
    EXPECT_FALSE(RoadPub::PLineJoin(head, nullptr, pl.get()));
    EXPECT_EQ(pl->numVerts(), 0u);
    EXPECT_FALSE(RoadPub::PLineJoin(head, nullptr, made));
    EXPECT_TRUE(made.isNull());
}

} // namespace
