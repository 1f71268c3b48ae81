// One-shot conversions for the road of a piece, and the widening edge along
// a road.
#include "modelfixture.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/model/widening.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <vector>

namespace {

using modeltest::kPointTol;
using modeltest::P;

// A road K of a line 0–100 east and a line 100–150 north.
class StakedRoadTest : public modeltest::ModelTest {
protected:
    // The road turns north at (100, 0), where the stakes carry on from 100. On the second piece
    // the stake is therefore 100 plus the distance north. The third piece lies on the same layer
    // but has no stake record, for the cases that must fail.
    void SetUp() override {
        ModelTest::SetUp();
        first = AxisLine(P(0, 0), P(100, 0));
        second = AxisLine(P(100, 0), P(100, 50));
        Stake(first, 0, 100);
        Stake(second, 100, 150);
        bare = AxisLine(P(0, 20), P(50, 20));
    }
    AcDbObjectId first, second, bare;
};

TEST_F(StakedRoadTest, OneShotConversionsBuildTheRoadOfThePiece) {
    const AcGeTol tol(kPointTol, kPointTol);
    double stake = -1, angle = -1;
    // The point is 5 to the side of the line, and the stake is that of its foot on it, at x = 30.
    ASSERT_TRUE(DLTmp::Pt_GetZh(first, P(30, 5), stake, false));
    EXPECT_NEAR(stake, 30, kPointTol);
    ASSERT_TRUE(DLTmp::GetRoadAng(second, P(103, 20), angle, false));
    EXPECT_NEAR(angle, ge::kPi / 2, kPointTol);
    AcGePoint3d point;
    AcDbObjectId piece;
    // Stake 120 lies 20 beyond the end of the piece passed in. The result is on the second piece,
    // and the piece handed back says so.
    ASSERT_TRUE(DLTmp::Zh_GetPt(first, 120, point, piece, false)) << "the whole road, from either piece";
    EXPECT_TRUE(point.isEqualTo(P(100, 20), tol));
    EXPECT_EQ(piece, second);

    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, second), Acad::eOk);
    // Set back so that the next call cannot pass on an old value.
    stake = -1;
    ASSERT_TRUE(DLTmp::Pt_GetZh(name, P(90, 40), stake, false));
    EXPECT_NEAR(stake, 140, kPointTol);

    stake = -1;
    EXPECT_FALSE(DLTmp::Pt_GetZh(bare, P(10, 20), stake, false)) << "no stake record";
    EXPECT_FALSE(DLTmp::GetRoadAng(bare, P(10, 20), angle, false));
    EXPECT_FALSE(DLTmp::Zh_GetPt(bare, 10, point, piece, false));
    // The last argument asks for a junction record. This piece has an ordinary one only, so the
    // call fails, and the stake keeps its -1 through all the failures.
    EXPECT_FALSE(DLTmp::Pt_GetZh(first, P(30, 5), stake, true)) << "no junction record";
    EXPECT_EQ(stake, -1);
}

class WideningRoadTest : public StakedRoadTest {
protected:
    // Anything that cannot be opened as a polyline gives an empty list, so the size check in the
    // test fails before a point is read.
    std::vector<AcGePoint3d> Vertices(AcDbObjectId id, CString* layer = nullptr) {
        std::vector<AcGePoint3d> points;
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
        if (pl.openStatus() != Acad::eOk) return points;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            points.push_back(p);
        }
        if (layer != nullptr) *layer = pl->layer();
        return points;
    }
};

TEST_F(WideningRoadTest, TheEdgeRunsAlongTheRoadAtTheChangingDistance) {
    AddLayer(L"JK");
    const CRoadStake road(L"K", false);
    ASSERT_TRUE(road.InitStatus());
    const AcGeTol tol(kPointTol, kPointTol);
    // Stakes 20 to 60 in 4 divisions give a step of 10 and five points, with the distance going
    // from 3 to 5. Type 0 is linear: at a quarter of the way 3 + 2 × 0.25 = 3.5. The type 1 values
    // follow 4t³ - 3t⁴: at t = 0.5 that is 0.3125, and 3 + 2 × 0.3125 = 3.625.
    struct Row {
        bool left;
        int type;
        std::vector<AcGePoint3d> expected;
    } rows[] = {
        {true, 0, {P(20, 3), P(30, 3.5), P(40, 4), P(50, 4.5), P(60, 5)}},
        {false, 0, {P(20, -3), P(30, -3.5), P(40, -4), P(50, -4.5), P(60, -5)}},
        {true, 1, {P(20, 3), P(30, 3.1015625), P(40, 3.625), P(50, 4.4765625), P(60, 5)}},
    };
    for (const Row& row : rows) {
        CLFBKData edge(road, 20, 60, 3, 5, 4, row.type, L"JK");
        const AcDbObjectId id = edge.DrawGDCurveByZH(row.left);
        ASSERT_FALSE(id.isNull());
        CString layer;
        const std::vector<AcGePoint3d> points = Vertices(id, &layer);
        EXPECT_EQ(layer, L"JK");
        ASSERT_EQ(points.size(), row.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(points[i].isEqualTo(row.expected[i], tol)) << row.left << " " << row.type << " " << i;
    }

    // Round the corner: the distance is kept square to each piece.
    CLFBKData corner(road, 90, 110, 2, 2, 2, 1, L"JK");
    const std::vector<AcGePoint3d> around = Vertices(corner.DrawGDCurveByZH(true));
    ASSERT_EQ(around.size(), 3u);
    EXPECT_TRUE(around[0].isEqualTo(P(90, 2), tol));
    EXPECT_TRUE(around[2].isEqualTo(P(98, 10), tol));
}

TEST_F(WideningRoadTest, NoDivisionsOrATooShortStepDrawNothing) {
    const CRoadStake road(L"K", false);
    struct Row {
        double start, end;
        int divide;
    } rows[] = {{20, 60, 0}, {20, 60, -2}, {20, 20.0004, 1}, {20, 60, 100000}};
    for (const Row& row : rows) {
        ads_name last;
        // The last entity of the drawing is noted before the call, because a null id alone would
        // not show that nothing was added.
        acdbEntLast(last);
        CLFBKData edge(road, row.start, row.end, 3, 5, row.divide, 0, L"0");
        EXPECT_TRUE(edge.DrawGDCurveByZH(true).isNull()) << row.divide;
        ads_name after;
        acdbEntLast(after);
        EXPECT_TRUE(ads_name_equal(last, after)) << "nothing drawn";
    }
    CLFBKData empty;
    EXPECT_TRUE(empty.m_strLayer.IsEmpty());
    CLFBKData noRoad(CRoadStake(), 20, 60, 3, 5, 4, 0, L"0");
    EXPECT_TRUE(noRoad.DrawGDCurveByZH(true).isNull()) << "a model without a road gives no points";
}

} // namespace
