// The outline of a road between two stakes: tangents beyond the ends, the
// inner side of tight bends, the kept samples, and the loop removal.
#include "modelfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <vector>

namespace {

using namespace modeltest;

// Checks the closed outline that a road model lays around a range of stakes. The fixture draws
// axis pieces and writes their stakes, a model is built from the ids, and GetEpiboly then fills a
// point array: the left side in stake order, the right side back again, and the first point
// repeated. With n samples a side that makes 2n + 1 points, fewer where a tight bend folds the
// inner side. The later tests work on the loop removal alone and on the check command, whose
// outlines are read back from the drawing.
const AcGeTol kTol(kPointTol, kPointTol);

class RoadOutlineTest : public ModelTest {
protected:
    // A line road along y from x0 to x1, stakes 0 to its length.
    AcDbObjectId LineRoad(double y, double x0, double x1, const wchar_t* code = L"K") {
        const AcDbObjectId id = AxisLine(P(x0, y), P(x1, y));
        // The direction 1 is written because a road of one piece has no neighbour to show which
        // way its stakes grow.
        Stake(id, 0, x1 - x0, 1, code);
        return id;
    }
    // Gives the first match within kTol, or -1. The bend test uses it to find where the inner side
    // ends, as that side's length is not known beforehand.
    static int IndexOf(const AcGePoint3dArray& points, const AcGePoint3d& p) {
        for (int i = 0; i < points.length(); ++i)
            if (points[i].isEqualTo(p, kTol)) return i;
        return -1;
    }
};

TEST_F(RoadOutlineTest, StakesOutsideTheRoadRunOnAlongItsEndTangents) {
    CRoadStake model(Ids({LineRoad(0, 0, 100)}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3dArray outline;
    AcGePoint3d start, end;
    ASSERT_TRUE(model.GetEpiboly(-10, 110, 5, 4, outline, 10, start, end));
    EXPECT_TRUE(start.isEqualTo(P(-10, 0), kTol));
    EXPECT_TRUE(end.isEqualTo(P(110, 0), kTol));
    // From -10 to 110 in steps of 10 there are 13 samples: indices 0 to 12 on the left at offset
    // 5, 13 to 25 on the right at offset 4 running back, and 26 closing the ring.
    ASSERT_EQ(outline.length(), 13 + 13 + 1);
    EXPECT_TRUE(outline[0].isEqualTo(P(-10, 5), kTol));
    EXPECT_TRUE(outline[12].isEqualTo(P(110, 5), kTol));
    EXPECT_TRUE(outline[13].isEqualTo(P(110, -4), kTol));
    EXPECT_TRUE(outline[25].isEqualTo(P(-10, -4), kTol));
    EXPECT_TRUE(outline[26].isEqualTo(outline[0], kTol));
}

TEST_F(RoadOutlineTest, AnotherStepOrAnotherRoadSamplesAgain) {
    CRoadStake model(Ids({LineRoad(0, 0, 100)}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3dArray outline;
    AcGePoint3d start, end;
    ASSERT_TRUE(model.GetEpiboly(0, 100, 5, 5, outline, 50, start, end));
    // A step of 50 samples stakes 0, 50 and 100, hence 3 a side.
    EXPECT_EQ(outline.length(), 3 + 3 + 1);
    ASSERT_TRUE(model.GetEpiboly(0, 100, 5, 5, outline, 10, start, end));
    EXPECT_EQ(outline.length(), 11 + 11 + 1) << "another step samples again (it used to keep the first)";
    const CRoadStake copy(model);
    EXPECT_EQ(copy.m_arrStakePtAng.GetSize(), 11) << "the samples are copied";

    // Set to another road: that road's outline (it used to be the old one).
    ASSERT_TRUE(model.Set(Ids({LineRoad(200, 0, 100, L"B")}), false));
    // The range 10 to 50 lies within the one sampled before, so samples left over from the first
    // road would show up here at y = 0.
    ASSERT_TRUE(model.GetEpiboly(10, 50, 5, 5, outline, 1, start, end));
    EXPECT_TRUE(start.isEqualTo(P(10, 200), kTol));
    EXPECT_TRUE(outline[0].isEqualTo(P(10, 205), kTol));
    EXPECT_EQ(outline.length(), 41 + 41 + 1);
}

TEST_F(RoadOutlineTest, AToStakeNotAboveTheFromStakeGivesNoOutline) {
    CRoadStake model(Ids({LineRoad(0, 0, 100)}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3dArray outline;
    AcGePoint3d start, end;
    // Equal stakes are refused as well as reversed ones.
    EXPECT_FALSE(model.GetEpiboly(50, 50, 5, 5, outline, 10, start, end));
    EXPECT_FALSE(model.GetEpiboly(60, 50, 5, 5, outline, 10, start, end));
    CRoadStake empty;
    EXPECT_FALSE(empty.GetEpiboly(0, 50, 5, 5, outline, 10, start, end));
}

TEST_F(RoadOutlineTest, TheInnerSideOfABendTighterThanTheOffsetLeavesItsFoldOut) {
    // East 50, a left quarter turn of radius 20, north 50.
    const AcDbObjectId a = AxisLine(P(0, 0), P(50, 0));
    const AcDbObjectId b = Arc(P(50, 20), 20, -90, 0, L"Axis");
    const AcDbObjectId c = AxisLine(P(70, 20), P(70, 70));
    // A quarter of a circle of radius 20 is 10 times pi long, about 31.416. The stakes must match
    // the true lengths or the model does not build.
    const double bend = 10 * ge::kPi;
    Stake(a, 0, 50);
    Stake(b, 50, 50 + bend);
    Stake(c, 50 + bend, 100 + bend);
    CRoadStake model(Ids({a, b, c}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3dArray outline;
    AcGePoint3d start, end;
    // The offset of 30 exceeds the radius of 20, so the inner points of the arc fall 10 beyond its
    // centre and run backwards. That fold has to go from the left side, while the right side keeps
    // its samples.
    ASSERT_TRUE(model.GetEpiboly(20, 80 + bend, 30, 30, outline, 5, start, end));
    // The range ends 30 along the last line, at (70, 50). Its inner point is 30 to the left, at
    // (40, 50), and the outer side starts opposite it at (100, 50).
    const int innerLast = IndexOf(outline, P(40, 50));
    ASSERT_GT(innerLast, 0);
    const int inner = innerLast + 1;
    const int outer = outline.length() - 1 - inner;
    EXPECT_LT(inner, outer);
    EXPECT_TRUE(outline[inner].isEqualTo(P(100, 50), kTol)) << "the outer side's last point first";
    EXPECT_TRUE(outline[outline.length() - 1].isEqualTo(outline[0], kTol));
}

TEST_F(RoadOutlineTest, CrossingEndNormalsMakeTheInnerSideOnePoint) {
    const AcDbObjectId arc = Arc(P(0, 0), 5, 0, 180, L"Axis");
    Stake(arc, 0, 5 * ge::kPi, 1);
    CRoadStake model(Ids({arc}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3dArray outline;
    AcGePoint3d start, end;
    // The normals at both ends meet in the centre of the arc, and the offset of 30 lies well past
    // it on a radius of 5. The inner side shrinks to that one point, so index 1 already belongs to
    // the outer side.
    ASSERT_TRUE(model.GetEpiboly(1, 6, 30, 2, outline, 1, start, end));
    ASSERT_GE(outline.length(), 4);
    EXPECT_TRUE(outline[0].isEqualTo(P(0, 0), AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(outline[outline.length() - 1].isEqualTo(P(0, 0), AcGeTol(1e-6, 1e-6)));
    EXPECT_FALSE(outline[1].isEqualTo(P(0, 0), AcGeTol(1e-6, 1e-6)));
}

TEST_F(RoadOutlineTest, ALoopIsCutOutACrossingAtASharedEndIsKept) {
    AcGePoint3dArray loop;
    for (const AcGePoint3d& p : {P(0, 0), P(10, 0), P(12, 5), P(8, 5), P(11, -5), P(20, -5)})
        loop.append(p);
    // The segment from (8, 5) to (11, -5) crosses the first one at (9.5, 0). The points (10, 0)
    // and (12, 5) are dropped, the crossing segment keeps both its ends, and no point is added
    // where they cross.
    CRoadStake::ProcSelfIntersect(loop);
    ASSERT_EQ(loop.length(), 4);
    const AcGePoint3d kept[] = {P(0, 0), P(8, 5), P(11, -5), P(20, -5)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(loop[i].isEqualTo(kept[i], kTol)) << i;

    AcGePoint2dArray shared;
    for (const AcGePoint3d& p : {P(0, 0), P(10, 0), P(15, 5), P(5, 5), P(15, -5)})
        shared.append(AcGePoint2d(p.x, p.y));
    // The last segment, from (5, 5) to (15, -5), goes exactly through (10, 0), where the first two
    // segments join. Such a meeting does not count as a loop. This call also covers the form for
    // 2D points.
    CRoadStake::ProcSelfIntersect(shared);
    EXPECT_EQ(shared.length(), 5) << "the later segment passes through the shared end";
}

// The red outlines the check command drew, in drawing order.
std::vector<int> RedOutlineSizes(AcDbDatabase* db) {
    std::vector<int> sizes;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return sizes;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // An entity that does not open is passed over; the loop's own step still moves on.
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        // Colour index 1 is red, which tells the outlines from the axis pieces and from anything
        // else in the space.
        if (auto* pl = AcDbPolyline::cast(ent); pl != nullptr && pl->colorIndex() == 1)
            sizes.push_back(static_cast<int>(pl->numVerts()));
        ent->close();
    }
    delete it;
    space->close();
    return sizes;
}

TEST_F(RoadOutlineTest, TheCheckCommandDrawsTheRoadInStretchesOf280) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(200, 0));
    const AcDbObjectId b = AxisLine(P(200, 0), P(300, 0));
    Stake(a, 0, 200);
    Stake(b, 200, 300);
    Script(L"500100,3000000");
    CRoadStake::test_GetEpiboly();
    // 0-280: 29 samples a side; 280-300: 3.
    EXPECT_EQ(RedOutlineSizes(Db()), (std::vector<int>{29 + 29 + 1, 3 + 3 + 1}));

    Script(L"500100,3000050"); // nothing there
    CRoadStake::test_GetEpiboly();
    // Still the two outlines of the first run: a pick that finds no road draws nothing.
    EXPECT_EQ(RedOutlineSizes(Db()).size(), 2u);
}

} // namespace
