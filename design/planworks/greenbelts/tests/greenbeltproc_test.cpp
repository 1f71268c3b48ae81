// The green-belt processor: finding a belt's chain, the tags of its pieces,
// the road lines across a road, a rectangle's corners and the side of a
// curve.
#include "plantest.h"

#include "planworks/greenbelts/greenbeltproc.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"

#include <memory>
#include <numbers>

namespace {

using plantest::P;

class GreenBeltProcTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD-1");
        AddLayer(L"ROAD");
        acdbRegApp(L"RAVOV");
    }
    void Tag(AcDbObjectId id, const wchar_t* text, double width) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        modulekit::RbChain data(*text != 0 ? acutBuildList(1001, L"RAVOV", 1000, text, 1040, width, 0)
                                           : acutBuildList(1001, L"RAVOV", 1040, width, 0));
        entity->setXData(data.get());
    }
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        arc->setLayer(L"ROAD-1");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    // A belt 2 wide from x 0 to 20 about y 0: the edges at ±1 tagged, the
    // end arcs of radius 1 not.
    struct Belt {
        AcDbObjectId lower, upper, leftArc, rightArc;
    };
    Belt DrawBelt() {
        Belt belt;
        belt.lower = Line(P(0, -1), P(20, -1), L"ROAD-1");
        belt.upper = Line(P(20, 1), P(0, 1), L"ROAD-1");
        Tag(belt.lower, L"", 2);
        Tag(belt.upper, L"", 2);
        belt.rightArc = Arc(P(20, 0), 1, -std::numbers::pi / 2, std::numbers::pi / 2);
        belt.leftArc = Arc(P(0, 0), 1, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
        return belt;
    }
    static CString TagText(AcDbObjectId id, double& width) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        CString text;
        width = -1;
        if (entity.openStatus() != Acad::eOk) return text;
        modulekit::RbChain data(entity->xData(L"RAVOV"));
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext) {
            if (rb->restype == 1000) text = rb->resval.rstring;
            if (rb->restype == 1040) width = rb->resval.rreal;
        }
        return text;
    }
    static CString HandleOf(AcDbObjectId id) {
        CString text;
        KV::GetHandle(id, text);
        return text;
    }
};

TEST_F(GreenBeltProcTest, ADrawnBeltIsClosedOnItsLayerAndStopsAtTheEndArcsWithTheTag) {
    const Belt belt = DrawBelt();
    CLHDProc proc;
    AcDbObjectIdArray chain;
    bool closed = false;
    ASSERT_TRUE(proc.SearchChain(belt.lower, L"ROAD-1", L"", chain, closed));
    EXPECT_TRUE(closed);
    EXPECT_EQ(chain.length(), 4);
    for (AcDbObjectId id : {belt.lower, belt.upper, belt.leftArc, belt.rightArc})
        EXPECT_GE(CLHDProc::FindId(id, chain), 0);

    closed = true;
    ASSERT_TRUE(proc.SearchChain(belt.lower, L"ROAD-1", L"RAVOV", chain, closed));
    EXPECT_FALSE(closed);
    ASSERT_EQ(chain.length(), 1);
    EXPECT_EQ(chain[0], belt.lower);
}

TEST_F(GreenBeltProcTest, AChainIsOrderedEndToEndAndAForkIsNeverWalkedTwice) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"ROAD");
    const AcDbObjectId b = Line(P(10, 0), P(20, 0), L"ROAD");
    const AcDbObjectId c = Line(P(20, 0), P(30, 0), L"ROAD");
    const AcDbObjectId fork = Line(P(20, 0), P(20, 10), L"ROAD"); // a fork at b's end
    CLHDProc proc;
    AcDbObjectIdArray chain;
    ASSERT_TRUE(proc.CollectChain(b, L"ROAD,AXIS", L"", chain));
    ASSERT_EQ(chain.length(), 3);
    EXPECT_EQ(chain[1], b);
    const AcDbObjectId ahead = chain[0] == a ? chain[2] : chain[0];
    EXPECT_TRUE(chain[0] == a || chain[2] == a);
    EXPECT_TRUE(ahead == c || ahead == fork) << "one branch of the fork taken";
}

TEST_F(GreenBeltProcTest, ACurveWithoutEndsFindsNoChain) {
    CLHDProc proc;
    AcDbObjectIdArray chain;
    bool closed = false;
    EXPECT_FALSE(proc.SearchChain(AcDbObjectId(), L"ROAD-1", L"", chain, closed));
}

TEST_F(GreenBeltProcTest, PiecesTakeTheTagOfTheRoadLineBesideThemAndTheirWidth) {
    const AcDbObjectId axis = Line(P(0, 0), P(100, 0), L"AXIS");
    const AcDbObjectId edge = Line(P(0, 7), P(100, 7), L"ROAD");
    Tag(axis, L"", 0);
    Tag(edge, HandleOf(axis).GetString(), 0);
    const AcDbObjectId near = Line(P(10, 4), P(30, 4), L"ROAD-1");
    const AcDbObjectId far = Line(P(10, 40), P(30, 40), L"ROAD-1");
    CLHDProc proc;
    AcDbObjectIdArray pieces;
    pieces.append(near);
    pieces.append(far);
    proc.TagPieces(pieces, 3.5);
    double width = 0;
    // The probe meets the edge first (from the left end of the fence).
    EXPECT_EQ(TagText(near, width), HandleOf(axis));
    EXPECT_DOUBLE_EQ(width, 3.5);
    EXPECT_TRUE(TagText(far, width).IsEmpty()) << "nothing within the probe: width only";
    EXPECT_DOUBLE_EQ(width, 3.5);
}

TEST_F(GreenBeltProcTest, TheRoadLinesAcrossComeInFenceOrderFromTheLeft) {
    const AcDbObjectId axis = Line(P(0, 0), P(100, 0), L"AXIS");
    Tag(axis, L"", 0);
    const CString handle = HandleOf(axis);
    const AcDbObjectId left = Line(P(0, 7), P(100, 7), L"ROAD");
    const AcDbObjectId belt = Line(P(0, -2), P(100, -2), L"ROAD-1");
    const AcDbObjectId right = Line(P(0, -7), P(100, -7), L"ROAD");
    Line(P(0, 9), P(100, 9), L"ROAD"); // no application: no road line
    for (AcDbObjectId id : {left, belt, right}) Tag(id, handle.GetString(), 0);
    AcDbObjectIdArray lines;
    int flag = 5;
    ASSERT_TRUE(planworks::GetRoadLinesAcross(belt, P(50, -2), lines, flag));
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(lines.length(), 4);
    EXPECT_EQ(lines[0], left);
    EXPECT_EQ(lines[1], axis);
    EXPECT_EQ(lines[2], belt);
    EXPECT_EQ(lines[3], right);

    // A piece without a road tag, or one naming nothing, leaves the list.
    const AcDbObjectId untagged = Line(P(0, 20), P(100, 20), L"ROAD-1");
    const AcDbObjectId stale = Line(P(0, 30), P(100, 30), L"ROAD-1");
    Tag(stale, L"FFFFF", 0);
    for (AcDbObjectId id : {untagged, stale}) {
        flag = 5;
        EXPECT_FALSE(planworks::GetRoadLinesAcross(id, P(50, 20), lines, flag));
        EXPECT_EQ(lines.length(), 4);
    }
}

TEST_F(GreenBeltProcTest, EveryEntityIsOnTheRoadWhileNoRoadIsSet) {
    const AcDbObjectId axis = Line(P(0, 0), P(100, 0), L"Axis");
    const AcDbObjectId along = Line(P(10, 5), P(60, 5), L"ROAD-1");
    const AcDbObjectId across = Line(P(10, 20), P(10, 80), L"ROAD-1");
    CLHDProc proc;
    EXPECT_TRUE(proc.IsOnCurrentRoad(across));
    AcDbObjectIdArray road;
    road.append(axis);
    proc.SetRoadIds(road);
    proc.SetRoadIds(road);
    EXPECT_EQ(proc.roadIds.length(), 1);
    EXPECT_TRUE(proc.IsOnCurrentRoad(along));
    EXPECT_FALSE(proc.IsOnCurrentRoad(across));
}

TEST_F(GreenBeltProcTest, JoinedClonesSkipTheListedCurvesAndPlacedCurvesAreTagged) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"ROAD-1");
    const AcDbObjectId b = Line(P(10.05, 0), P(20, 0), L"ROAD-1");
    const AcDbObjectId c = Line(P(0, 50), P(20, 50), L"ROAD-1");
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {a, b, c}) ids.append(id);
    CUIntArray skipped;
    skipped.Add(2);
    CLHDProc proc;
    AcDbVoidPtrArray curves;
    proc.CloneAndJoin(ids, skipped, curves);
    ASSERT_EQ(curves.length(), 1) << "a and b touch within 0.1; c is skipped";
    const size_t before = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-BELT")).size();
    AddLayer(L"PP-BELT");
    proc.PlaceOffsetCurves(curves, 4, L"PP-BELT");
    EXPECT_EQ(curves[0], nullptr);
    const auto placed = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-BELT"));
    ASSERT_EQ(placed.size(), before + 2) << "the joined curve exploded into its two pieces";
    for (AcDbObjectId id : placed) {
        double width = 0;
        TagText(id, width);
        EXPECT_DOUBLE_EQ(width, 4);
    }
}

TEST_F(GreenBeltProcTest, RectangleCornersRunBackRightFrontRightFrontLeftBackLeft) {
    struct Row {
        double x, y, length, width, angle;
        std::vector<std::pair<double, double>> corners;
    };
    const double half = std::numbers::pi / 2;
    for (const Row& row : {Row{0, 0, 4, 2, 0, {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}},
                           Row{500000, 3000000, 4, 2, half, {{500001, 2999998}, {500001, 3000002}, {499999, 3000002}, {499999, 2999998}}}}) {
        AcGePoint3dArray corners;
        corners.append(AcGePoint3d(9, 9, 9));
        planworks::GetRectCorners(AcGePoint3d(row.x, row.y, 0), row.length, row.width, row.angle, corners);
        ASSERT_EQ(corners.length(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, row.corners[i].first, 1e-6) << row.angle << " corner " << i;
            EXPECT_NEAR(corners[i].y, row.corners[i].second, 1e-6) << row.angle << " corner " << i;
        }
    }
}

TEST_F(GreenBeltProcTest, ThePointsSideHoldsBeyondTheEndsAndAtVertices) {
    AcDbLine line(P(0, 0), P(10, 0));
    AcDbPolyline corner;
    corner.addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y));
    corner.addVertexAt(1, AcGePoint2d(P(10, 0).x, P(10, 0).y));
    corner.addVertexAt(2, AcGePoint2d(P(10, 10).x, P(10, 10).y));
    AcDbArc arc(P(0, 0), 10, 0, std::numbers::pi / 2); // counter-clockwise
    struct Row {
        const AcDbCurve* curve;
        double x, y;
        bool left;
        const char* what;
    };
    for (const Row& row : {Row{&line, 5, 3, true, "left of the middle"},
                           Row{&line, 5, -3, false, "right of the middle"},
                           Row{&line, 15, 2, true, "left beyond the end"},
                           Row{&line, -5, 2, true, "left before the start"},
                           Row{&line, 15, -2, false, "right beyond the end"},
                           Row{&line, 5, 0, false, "on the line"},
                           Row{&corner, 8, 2, true, "inside the turn near the vertex"},
                           Row{&corner, 12, -2, false, "outside the turn at the vertex"},
                           Row{&arc, 3, 3, true, "inside a counter-clockwise arc"},
                           Row{&arc, 12, -5, false, "outside the arc beyond its start"}}) {
        EXPECT_EQ(planworks::IsPointOnLeft(row.curve, P(row.x, row.y)), row.left) << row.what;
    }
    EXPECT_FALSE(planworks::IsPointOnLeft(nullptr, P(0, 0)));
}

TEST_F(GreenBeltProcTest, OpeningCornersAreCopiedIntoAnEmptiedArray) {
    CLHDProc proc;
    AcGePoint3dArray corners;
    corners.append(P(1, 1));
    EXPECT_FALSE(proc.GetOpeningCorners(corners));
    EXPECT_TRUE(corners.isEmpty());
    for (int i = 0; i < 4; ++i) proc.openingCorners.append(P(i, 0));
    EXPECT_TRUE(proc.GetOpeningCorners(corners));
    EXPECT_EQ(corners.length(), 4);
    EXPECT_DOUBLE_EQ(proc.width, 2.0);
    EXPECT_EQ(proc.layer, CString(L"ROAD-1"));
}

} // namespace
