// Gully and watershed symbols: where a plan symbol stands beside the road,
// its "ZZC_PLANEAPP" data written and read back, and the point of a symbol.
#include "guttertest.h"

#include "roadcore/model/roadstake.h"

#include "testkit/blockdata.h"

#include <cmath>

namespace {

using guttertest::GutterTest;
using guttertest::kRoadStart;
using sawgutter::CEntityOnPlane;

// Each test starts with one straight road K1. As the expected values show, it runs from kRoadStart
// along +x at angle 0, so stake s lies at x + s and +y is its left side; its stakes run from 0 to
// 400.
class SketchEntityTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        AddRoad(L"K1");
    }
    // A plan gully of K1 at the stake and distance, placed as a block
    // reference as the plan drawing places them, its data written.
    AcDbObjectId PlanGully(double stake, double offset) {
        // Code, stake and distance must be set before CalcPosition, which turns them into the
        // point where the block reference is inserted. The id can be set only after the insertion
        // and must precede WriteXdata, because the data are attached to that entity.
        CEntityOnPlane gully;
        gully.SetKind(sawgutter::kGully);
        gully.SetStake(stake);
        gully.SetElevation(12.345);
        gully.SetStakeCode(L"K1");
        gully.SetAxisOffset(offset);
        // EXPECT and not ASSERT, since a fatal assertion returns void and cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(gully.CalcPosition());
        const AcDbObjectId block = suitetest::EmptyBlock(Db(), L"2型雨水口");
        const AcDbObjectId id = AddEntity(new AcDbBlockReference(gully.GetPosition(), block));
        gully.SetEntityId(id);
        gully.WriteXdata();
        return id;
    }
};

TEST_F(SketchEntityTest, APlanPointStandsLeftOfTheRoadForANegativeDistanceAndRightForAPositiveOne) {
    // The distance and the y shift have opposite signs: with the road heading along +x, a distance
    // of -7.5 is 7.5 up in y, and 7.5 is 7.5 down.
    const struct {
        double offset;
        double north;
    } rows[] = {{-7.5, 7.5}, {7.5, -7.5}, {0, 0}};
    for (const auto& row : rows) {
        CEntityOnPlane point;
        point.SetStakeCode(L"K1");
        point.SetStake(100);
        point.SetAxisOffset(row.offset);
        ASSERT_TRUE(point.CalcPosition()) << row.offset;
        EXPECT_NEAR(point.GetPosition().x, kRoadStart.x + 100, 1e-6) << row.offset;
        EXPECT_NEAR(point.GetPosition().y, kRoadStart.y + row.north, 1e-6) << row.offset;
        EXPECT_NEAR(point.GetRoadAngle(), 0, 1e-9);
    }
    // No road is coded K9, so CalcPosition fails and the position is the origin; a caller has to
    // test the result before using the point.
    CEntityOnPlane elsewhere;
    elsewhere.SetStakeCode(L"K9");
    elsewhere.SetStake(100);
    EXPECT_FALSE(elsewhere.CalcPosition());
    EXPECT_EQ(elsewhere.GetPosition(), AcGePoint3d::kOrigin);
}

TEST_F(SketchEntityTest, ADrawnGullyIsTurnedSquareToTheRoadAndAWatershedIsACircle) {
    CEntityOnPlane gully;
    gully.SetStakeCode(L"K1");
    gully.SetStake(100);
    gully.SetAxisOffset(-7.5);
    // Draw finds the position itself: CalcPosition is not called before it here.
    const AcDbObjectId rectangle = gully.Draw();
    ASSERT_FALSE(rectangle.isNull());
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, rectangle, AcDb::kForRead), Acad::eOk);
    AcGePoint3d start;
    line->getPointAt(0, start);
    // The values are copied out while the object is open, as the pointer must not be used after
    // close().
    const int colour = line->colorIndex();
    line->close();
    // (2, 0) turned by a quarter turn about the position.
    EXPECT_NEAR(start.x, kRoadStart.x + 100, 1e-6);
    // The corner (2, 0) becomes (0, 2), so x stays at the stake and y is 7.5 for the distance plus
    // 2 for the corner, 9.5 above the road.
    EXPECT_NEAR(start.y, kRoadStart.y + 7.5 + 2, 1e-6);
    EXPECT_EQ(colour, 4);
    CEntityOnPlane shed;
    shed.SetKind(sawgutter::kWatershed);
    shed.SetStakeCode(L"K1");
    shed.SetStake(200);
    shed.SetAxisOffset(7.5);
    const AcDbObjectId circle = shed.Draw();
    AcDbCircle* round = nullptr;
    ASSERT_EQ(acdbOpenObject(round, circle, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(round->center().y, kRoadStart.y - 7.5, 1e-6);
    EXPECT_EQ(round->radius(), 1.0);
    EXPECT_EQ(round->colorIndex(), 5);
    round->close();
}

TEST_F(SketchEntityTest, APlanSymbolsDataReadsBackAndLinkedIdsOfZeroAreNull) {
    const AcDbObjectId id = PlanGully(100, -7.5);
    CEntityOnPlane back;
    // Only the id is given: kind, code, distance, elevation and position are all there after
    // ReadXdata, without a call of CalcPosition.
    back.SetEntityId(id);
    ASSERT_TRUE(back.ReadXdata());
    EXPECT_EQ(back.GetKind(), sawgutter::kGully);
    EXPECT_EQ(back.GetStakeCode(), L"K1");
    EXPECT_EQ(back.GetAxisOffset(), -7.5);
    EXPECT_EQ(back.GetElevation(), 12.345);
    EXPECT_TRUE(back.GetFirstLinkedId().isNull());
    EXPECT_TRUE(back.GetSecondLinkedId().isNull());
    EXPECT_NEAR(back.GetPosition().y, kRoadStart.y + 7.5, 1e-6);
    // Without its second real the data are not read.
    ASSERT_TRUE(suitetest::SetXData(id, acutBuildList(1001, L"ZZC_PLANEAPP", 1000, L"0", 1002, L"{", 1000, L"K1",
                                                      1000, L"0", 1002, L"}", 1040, -7.5, 0)));
    // A new object, so that no value of the earlier good read can hide a failure.
    CEntityOnPlane partial;
    partial.SetEntityId(id);
    EXPECT_FALSE(partial.ReadXdata());
    // A line is no symbol.
    CEntityOnPlane line;
    line.SetEntityId(AddLine(kRoadStart, kRoadStart + AcGeVector3d(1, 1, 0)));
    EXPECT_FALSE(line.ReadXdata());
}

TEST_F(SketchEntityTest, ASymbolOffTheRoadGivesNoStake) {
    CRoadStake road;
    ASSERT_TRUE(road.Set(CString(L"K1"), false));
    const struct {
        double stake;
        bool on;
    } rows[] = {{100, true}, {0, true}, {400, true}};
    for (const auto& row : rows) {
        CEntityOnPlane gully;
        gully.SetEntityId(PlanGully(row.stake, -7.5));
        // -1 is no stake of the road, so the row with stake 0 also shows that the result was
        // written.
        double stake = -1;
        EXPECT_EQ(gully.GetStakeOnRoad(&road, stake), row.on) << row.stake;
        EXPECT_NEAR(stake, row.stake, 1e-6);
    }
    // Beyond the road's end: the nearest road point is the end, not its foot.
    const AcDbObjectId block = suitetest::EmptyBlock(Db(), L"2型雨水口");
    CEntityOnPlane beyond;
    // At 450 the nearest road point is the end at 400; from there the symbol lies 50 along and 7.5
    // aside, so the connection is not square to the road.
    beyond.SetEntityId(AddEntity(new AcDbBlockReference(kRoadStart + AcGeVector3d(450, -7.5, 0), block)));
    suitetest::TraceLines trace;
    double stake = -1;
    EXPECT_FALSE(beyond.GetStakeOnRoad(&road, stake));
    // A refused symbol leaves the caller's stake as it was.
    EXPECT_EQ(stake, -1);
    EXPECT_TRUE(trace.Has(L"error!!!"));
    EXPECT_FALSE(beyond.GetStakeOnRoad(nullptr, stake));
}

TEST_F(SketchEntityTest, TheDrawPointOfASymbolIsItsBottomMiddleOrItsCentre) {
    auto* rectangle = new AcDbPolyline();
    const AcGePoint2d at(kRoadStart.x + 50, kRoadStart.y + 20);
    unsigned int n = 0;
    // The corners span 4 by 1, and the first is repeated as the fifth vertex to close the outline.
    // The bottom edge runs from -2 to 2, so its middle is `at` itself.
    for (const AcGeVector2d& corner : {AcGeVector2d(2, 0), AcGeVector2d(2, 1), AcGeVector2d(-2, 1),
                                       AcGeVector2d(-2, 0), AcGeVector2d(2, 0)})
        rectangle->addVertexAt(n++, at + corner);
    const AcDbObjectId gully = AddEntity(rectangle);
    const AcDbObjectId shed = AddEntity(new AcDbCircle(AcGePoint3d(at.x, at.y, 0), AcGeVector3d::kZAxis, 1));
    const AcDbObjectId line = AddLine(kRoadStart, kRoadStart + AcGeVector3d(5, 0, 0));
    int kind = -1;
    AcGePoint3d point;
    ASSERT_TRUE(sawgutter::CalcEntDrawPoint(gully, kind, point));
    EXPECT_EQ(kind, sawgutter::kGully);
    EXPECT_EQ(point.x, at.x);
    ASSERT_TRUE(sawgutter::CalcEntDrawPoint(shed, kind, point));
    EXPECT_EQ(kind, sawgutter::kWatershed);
    EXPECT_EQ(point, AcGePoint3d(at.x, at.y, 0));
    EXPECT_FALSE(sawgutter::CalcEntDrawPoint(line, kind, point));
    suitetest::TraceLines trace;
    // A null id cannot be opened, which gives false and a trace message.
    EXPECT_FALSE(sawgutter::CalcEntDrawPoint(AcDbObjectId(), kind, point));
    EXPECT_TRUE(trace.Has(L"CalcEntDrawPoint:打开实体失败"));
}

TEST_F(SketchEntityTest, ARoadCodedWithWildcardsSelectsNoOtherRoad) {
    AddRoad(L"AXB", kRoadStart + AcGeVector3d(0, 500, 0));
    CEntityOnPlane point;
    // Taken as a pattern, A*B would match the road AXB; the code has to be compared literally, so
    // no road is found.
    point.SetStakeCode(L"A*B");
    point.SetStake(100);
    EXPECT_FALSE(point.CalcPosition());
    point.SetStakeCode(L"AXB");
    EXPECT_TRUE(point.CalcPosition());
}

} // namespace

namespace {

TEST_F(SketchEntityTest, AStakeBeyondTheRoadsEndsIsNoPlace) {
    // Both ends count as on the road, but 0.002 past the end is already refused, so any tolerance
    // at that end is smaller than that.
    const struct {
        double stake;
        bool placed;
    } rows[] = {{0, true}, {400, true}, {400.002, false}, {-1, false}, {450, false}};
    for (const auto& row : rows) {
        CEntityOnPlane point;
        point.SetStakeCode(L"K1");
        point.SetStake(row.stake);
        EXPECT_EQ(point.CalcPosition(), row.placed) << row.stake;
    }
}

} // namespace
