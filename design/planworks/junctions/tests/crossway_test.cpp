// The junction sides built from the road edges, saved to and loaded from
// the drawing.
#include "junctiontest.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"

#include "db/dbsymtb.h"

namespace {

using junctiontest::JunctionTest;
using plantest::P;

// Follows a junction side from its definition to its storage in the drawing. DefineSideByLine
// needs a stake code and a centre stake, then builds the side from a boundary line and the edges
// left and right of the crossing road; CloseAlongRoad completes the outline along the main road.
// SaveToDrawing stores the outline as a boundary entity with one marker block per control point. A
// CRoadCrossExtentImp constructed from that boundary's id reads it all back, which is how the
// later tests see what each change left in the drawing.
TEST_F(JunctionTest, BoundaryLineFromTheEdgesRunsAroundTheCrossingRoadWithItsFeaturePoints) {
    auto junction = LeftJunction();
    const planworks::CRoadCrossExtentImp* side = junction->Extent(0);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(junction->Extent(1), nullptr);
    EXPECT_TRUE(side->GetFeaturePoint(0).isEqualTo(P(480, 7.5)));
    EXPECT_TRUE(side->GetFeaturePoint(1).isEqualTo(P(520, 7.5)));
    EXPECT_TRUE(side->GetFeaturePoint(2).isEqualTo(P(490, 40)));
    EXPECT_TRUE(side->GetFeaturePoint(3).isEqualTo(P(510, 40)));
    // Six automatic control points: the two road-edge ends, the vertices
    // beside the boundary line and its two points.
    const auto& points = side->GetControlPoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(points[0].m_position.isEqualTo(P(480, 7.5)));
    EXPECT_TRUE(points[1].m_position.isEqualTo(P(490, 17.5)));
    EXPECT_TRUE(points[2].m_position.isEqualTo(P(490, 40)));
    EXPECT_TRUE(points[3].m_position.isEqualTo(P(510, 40)));
    EXPECT_TRUE(points[4].m_position.isEqualTo(P(510, 17.5)));
    EXPECT_TRUE(points[5].m_position.isEqualTo(P(520, 7.5)));
    // The closing points along the road on the boundary line's side.
    const AcGePoint3dArray& boundary = side->GetBoundaryPoints();
    // Points at every whole unit from x 481 to 519 make 39. The margin of 0.5 keeps the two
    // road-edge ends at 480 and 520 out of the count.
    int closing = 0;
    for (int i = 0; i < boundary.length(); ++i)
        if (std::fabs(boundary[i].y - (plantest::kN + 7.5)) < 1e-6 && boundary[i].x > P(480, 0).x + 0.5 &&
            boundary[i].x < P(520, 0).x - 0.5)
            ++closing;
    EXPECT_EQ(closing, 39);
    // Its area against the analytic one (neck plus two kerb corners; the
    // arcs are sampled every unit, so slightly less is cut off).
    EXPECT_NEAR(PolygonArea(boundary), 850 - 50 * std::numbers::pi, 1.5);
}

// Whatever the road's direction, the closing points stay on the side of
// the boundary line.
TEST_F(JunctionTest, ClosingPointsLieOnTheBoundaryLinesSideInEveryDirection) {
    struct Row {
        double angle; // of the road's rising stakes
        bool left;
    };
    int k = 0;
    for (const Row row : {Row{0, true}, Row{0, false}, Row{std::numbers::pi / 2, true},
                          Row{std::numbers::pi, false}, Row{-std::numbers::pi / 4, true}}) {
        CString code;
        code.Format(L"R%d", k);
        // Axes are 100 long and start 500 apart, each with its own stake code, so the roads
        // neither meet nor share stakes.
        const AcGePoint3d origin = P(2000 + 500 * k, 2000);
        ++k;
        StakedAxis(origin, origin + AcGeVector3d(std::cos(row.angle), std::sin(row.angle), 0) * 100, 0, 100, code);
        // The road's own rising direction and its point at stake 0.
        CRoadStake road(code, false);
        AcGePoint3d at40, at60;
        AcDbObjectId piece;
        ASSERT_TRUE(road.Zh_GetPt(40, at40, piece) && road.Zh_GetPt(60, at60, piece));
        // The direction is measured from the stakes themselves rather than from the row's angle,
        // so the check follows the way stakes rise. Going back 40 from stake 40 then gives the
        // point at stake 0.
        const AcGeVector3d u = (at60 - at40).normal();
        const AcGePoint3d start = at40 - u * 40;
        planworks::CRoadCrosswayImp junction;
        junction.SetStakeCode(code);
        // For the left side the normal is used as it is, and -1 turns it to the right. Distances
        // along it are then positive on the boundary line's side in either case.
        const AcGeVector3d n = u.perpVector() * (row.left ? 1.0 : -1.0);
        AcGePoint3dArray chain;
        chain.append(start + u * 40 + n * 7.5);
        chain.append(start + u * 50 + n * 20);
        chain.append(start + u * 60 + n * 7.5);
        ASSERT_TRUE(junction.CloseAlongRoad(chain, row.left));
        // The chain began with three points. Without this check, a call that appended nothing
        // would leave the loop below empty and the test would still pass.
        ASSERT_GT(chain.length(), 10);
        for (int i = 3; i < chain.length(); ++i) {
            const AcGeVector3d d = chain[i] - start;
            EXPECT_NEAR(d.dotProduct(n), 7.5, 1e-6) << row.angle << " " << i;
        }
    }
}

// The refusal is returned for the command to show; the model shows nothing.
TEST_F(JunctionTest, BoundaryLineNotReachingTheCentreStakeIsRefused) {
    // The line ends at x 480, 20 short of the centre stake at 500.
    const AcDbObjectId shortLine = Line(P(400, 40), P(480, 40));
    planworks::CRoadCrosswayImp junction;
    junction.SetStakeCode(L"K");
    junction.SetCentreStake(500);
    // The box text is noted before the call, so an unchanged value afterwards shows that the
    // refusal was reported through Warning() alone.
    const std::wstring before = plantest::LastMessageBox();
    EXPECT_FALSE(junction.DefineSideByLine(shortLine, Ids({m_leftEdge, m_leftArc}), Ids({m_rightEdge, m_rightArc})));
    EXPECT_EQ(junction.Extent(0), nullptr);
    EXPECT_EQ(std::wstring(junction.Warning().GetString()), L"无法构成本桩号区域内的交叉口！");
    EXPECT_EQ(plantest::LastMessageBox(), before);
    // A line that spans the centre stake clears the warning.
    EXPECT_TRUE(
        junction.DefineSideByLine(m_boundaryLine, Ids({m_leftEdge, m_leftArc}), Ids({m_rightEdge, m_rightArc})));
    EXPECT_TRUE(junction.Warning().IsEmpty());
}

TEST_F(JunctionTest, AnArcFirstInAnEdgeListGivesNoChainAndAnEdgeNotCrossingTheLineNoSide) {
    planworks::CRoadCrosswayImp junction;
    junction.SetStakeCode(L"K");
    junction.SetCentreStake(500);
    // This edge runs from y 50 to 100 at x 600 and never reaches the boundary line at y 40. The
    // arc beside it ends at y 17.5, so nothing in the left list crosses the line.
    const AcDbObjectId farLine = Line(P(600, 50), P(600, 100), L"XRoad");
    EXPECT_FALSE(junction.DefineSideByLine(m_boundaryLine, Ids({farLine, m_leftArc}), Ids({m_rightEdge, m_rightArc})));
    EXPECT_EQ(junction.Extent(0), nullptr);
    // The edge found among the list wherever it stands.
    AcGePoint3dArray lineFirst, arcFirst;
    ASSERT_TRUE(junction.TraceEdgeChain(m_boundaryLine, Ids({m_leftEdge, m_leftArc}), lineFirst));
    // An arc at the head of the list is accepted: the call succeeds and gives the same chain,
    // vertex for vertex, as with the line first.
    ASSERT_TRUE(junction.TraceEdgeChain(m_boundaryLine, Ids({m_leftArc, m_leftEdge}), arcFirst));
    ASSERT_EQ(lineFirst.length(), arcFirst.length());
    for (int i = 0; i < lineFirst.length(); ++i)
        EXPECT_TRUE(lineFirst[i].isEqualTo(arcFirst[i]));
}

TEST_F(JunctionTest, SavedSideLoadsWithTheClosingVertexItsFeaturePointsAndControlPoints) {
    auto junction = LeftJunction();
    const int saved = junction->Extent(0)->GetBoundaryPoints().length();
    ASSERT_TRUE(junction->SaveToDrawing());
    const auto boundaries = planworks::JunctionBoundaries(L"K", 500);
    ASSERT_EQ(boundaries.size(), 1u);
    planworks::CRoadCrossExtentImp loaded(boundaries[0]);
    // In memory the outline stops short of repeating its first point, while the stored boundary
    // repeats it at the end. Code that compares vertex counts across a save has to allow for this
    // one.
    EXPECT_EQ(loaded.GetBoundaryPoints().length(), saved + 1);
    EXPECT_TRUE(loaded.GetBoundaryPoints().last().isEqualTo(loaded.GetBoundaryPoints().first()));
    EXPECT_EQ(loaded.GetSide(), 0);
    EXPECT_TRUE(loaded.GetFeaturePoint(3).isEqualTo(P(510, 40)));
    ASSERT_EQ(loaded.GetControlPoints().size(), 6u);
    EXPECT_TRUE(loaded.GetControlPoints()[4].m_position.isEqualTo(P(510, 17.5)));
    bool left = false, right = false;
    planworks::JunctionSideState(L"K", 500, left, right);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(planworks::kJunctionPointLayer)).size(), 6u);
}

TEST_F(JunctionTest, SavingASideTwiceKeepsOneBoundaryAndItsMarkers) {
    LeftJunction()->SaveToDrawing();
    // The second save comes from a separate junction object, so the earlier boundary and markers
    // must be found in the drawing by stake code and stake, then replaced.
    LeftJunction()->SaveToDrawing();
    EXPECT_EQ(planworks::JunctionBoundaries(L"K", 500).size(), 1u);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(planworks::kJunctionBoundaryLayer)).size(), 1u);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(planworks::kJunctionPointLayer)).size(), 6u);
}

TEST_F(JunctionTest, MarkerWhoseHandleNoLongerResolvesIsSkippedNotTheEndOfTheList) {
    LeftJunction()->SaveToDrawing();
    const AcDbObjectId boundary = planworks::JunctionBoundaries(L"K", 500)[0];
    planworks::CRoadCrossExtentImp before(boundary);
    // Erases the marker at (490, 17.5) directly, leaving the boundary's own list untouched. On
    // loading, the later markers move up one place, so (490, 40) goes from index 2 to index 1.
    KV::Erase(before.GetControlPoints()[1].m_blockId);
    planworks::CRoadCrossExtentImp after(boundary);
    ASSERT_EQ(after.GetControlPoints().size(), 5u);
    EXPECT_TRUE(after.GetControlPoints()[1].m_position.isEqualTo(P(490, 40)));
}

TEST_F(JunctionTest, ReplacedControlPointKeepsItsIndexAndItsOldBlockDefinitionGoes) {
    LeftJunction()->SaveToDrawing();
    const AcDbObjectId boundary = planworks::JunctionBoundaries(L"K", 500)[0];
    planworks::CRoadCrossExtentImp before(boundary);
    const AcDbObjectId old = before.GetControlPoints()[2].m_blockId;
    AcDbObjectId oldDefinition;
    {
        // The definition's id is read now because the old reference is replaced below. The
        // enclosing block closes the reference before that call, which could not open it for
        // writing while it is held for reading.
        AcDbObjectPointer<AcDbBlockReference> ref(old, AcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Acad::eOk);
        oldDefinition = ref->blockTableRecord();
    }
    const AcDbObjectId fresh = planworks::ReplaceControlPointValues(old, 8, 12.5);
    ASSERT_FALSE(fresh.isNull());
    EXPECT_NE(fresh, old);
    planworks::CRoadCrossExtentImp after(boundary);
    ASSERT_EQ(after.GetControlPoints().size(), 6u);
    EXPECT_EQ(after.GetControlPoints()[2].m_blockId, fresh);
    EXPECT_DOUBLE_EQ(after.GetControlPoints()[2].m_dDesign, 12.5);
    int index = -1;
    // The position is also stored on the marker itself, as a 32-bit integer under group code 1071,
    // and the replacement must carry over the old marker's 2.
    OxData(fresh).GetxData(L"索引", 1071, index);
    EXPECT_EQ(index, 2);
    // The last argument allows erased objects to be opened. The definition counts as gone either
    // when it cannot be opened or when it opens but is marked erased.
    AcDbObjectPointer<AcDbBlockTableRecord> definition(oldDefinition, AcDb::kForRead, true);
    EXPECT_TRUE(definition.openStatus() != Acad::eOk || definition->isErased());
}

TEST_F(JunctionTest, AddedControlPointIsListedLastOnItsBoundary) {
    LeftJunction()->SaveToDrawing();
    const AcDbObjectId boundary = planworks::JunctionBoundaries(L"K", 500)[0];
    planworks::CRoadCrossExtentImp side(boundary);
    const AcDbObjectId marker = side.AddControlPoint(P(500, 20), 8.0, 11.0);
    // No save is called between adding and loading, so AddControlPoint itself must write both the
    // marker and its entry on the boundary.
    planworks::CRoadCrossExtentImp loaded(boundary);
    ASSERT_EQ(loaded.GetControlPoints().size(), 7u);
    EXPECT_EQ(loaded.GetControlPoints()[6].m_blockId, marker);
    EXPECT_DOUBLE_EQ(loaded.GetControlPoints()[6].m_dNatural, 8.0);
}

} // namespace
