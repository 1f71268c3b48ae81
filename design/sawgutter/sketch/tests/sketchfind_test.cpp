// Finding the sketch of the drawing, the sketch and segment of a picked
// entity, and the questions the design asks of a drawn sketch.
#include "guttertest.h"

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;
using sawgutter::CZZCSegData;
using sawgutter::CZZCSketchMap;

// Far enough from kSketchBase that a view of 100 by 100 around this sketch leaves the other out,
// while one of 3000 by 2000 between them shows both.
const AcGePoint3d kOtherBase(501500.0, 3000200.0, 0);

class SketchFindTest : public GutterTest {
protected:
    // A segment from 150 to 250 with a tagged line on the sketch.
    void AddSegment(SketchProbe& sketch) {
        // The segment goes to the ruler's records only; sketch.m_segments is not changed here. The
        // circle is the watershed symbol at stake 150, elevation 12, and the line rises from there
        // to 12.3 at 250.
        CZZCSegData segment;
        segment.m_dStartStk = 150;
        segment.m_dEndStk = 250;
        segment.m_arrPointIds.append(
            AddTagged(sketch, new AcDbCircle(sketch.ToDrawingPoint(150, 12), AcGeVector3d::kZAxis, 1)));
        segment.m_arrOtherIds.append(
            AddTagged(sketch, new AcDbLine(sketch.ToDrawingPoint(150, 12), sketch.ToDrawingPoint(250, 12.3))));
        ASSERT_TRUE(CZZCSketchMap::WriteSegments(sketch.GetRulerId(), {segment}));
    }
};

TEST_F(SketchFindTest, OfTwoSketchesTheOnlyOneInViewIsTakenWithoutAPrompt) {
    SketchProbe first, second;
    MakeSketch(first);
    const AcDbObjectId other = MakeSketch(second, kOtherBase);
    View(kOtherBase.x, kOtherBase.y + 20, 100, 100);
    // Clears earlier output, so the search below sees just what FindSketch prints.
    acedClearCommandLineText();
    SketchProbe found;
    ASSERT_TRUE(found.FindSketch());
    EXPECT_EQ(found.GetRulerId(), other);
    EXPECT_EQ(Printed().find(L"请选择草图"), std::wstring::npos);
}

TEST_F(SketchFindTest, BothInViewAskAndAPickOfTheOtherRulerSelectsIt) {
    SketchProbe first, second;
    MakeSketch(first);
    const AcDbObjectId other = MakeSketch(second, kOtherBase);
    View((kSketchBase.x + kOtherBase.x) / 2, kSketchBase.y + 20, 3000, 2000);
    // The pick is queued first, because FindSketch reads it while it runs. It lies 20 above the
    // base, on the ruler line itself.
    Script(At(kOtherBase + AcGeVector3d(0, 20, 0)));
    SketchProbe found;
    ASSERT_TRUE(found.FindSketch());
    EXPECT_EQ(found.GetRulerId(), other);
    EXPECT_NE(Printed().find(L"\n请选择草图:"), std::wstring::npos);
    // A tagged entity of the first sketch names its ruler.
    const AcDbObjectId text = AddTagged(first, new AcDbText(kSketchBase + AcGeVector3d(50, -20, 0), L"1.000%",
                                                            AcDbObjectId(), 2.5));
    ASSERT_FALSE(text.isNull());
    // This pick hits the text and not a ruler; the sketch is found through the tag that AddTagged
    // put on the text.
    Script(At(kSketchBase + AcGeVector3d(50, -20, 0)));
    SketchProbe picked;
    ASSERT_TRUE(picked.FindSketch());
    EXPECT_EQ(picked.GetRulerId(), first.GetRulerId());
}

TEST_F(SketchFindTest, NoRulerSaysSoAndTheSketchIsNotFound) {
    AddRuler(kSketchBase, 40); // no records: no ruler
    SketchProbe found;
    EXPECT_FALSE(found.FindSketch());
    EXPECT_NE(Printed().find(L"\n图面上没有草图，请先绘制草图再进行设计!"), std::wstring::npos);
}

TEST_F(SketchFindTest, APickedHeaderTextSelectsItsSketchAndTheSegmentAtThePick) {
    SketchProbe first, second;
    MakeSketch(first);
    MakeSketch(second, kOtherBase);
    AddSegment(first);
    // Stake 200 lies inside the segment from 150 to 250. PickSegment uses the picked entity to
    // find the sketch and the pick's stake to find the segment.
    const AcGePoint3d at = first.ToDrawingPoint(200, 9);
    AddTagged(first, new AcDbText(at, L"100.000", AcDbObjectId(), 2.5), sawgutter::kHeadLayer);
    View(kSketchBase.x + 100, kSketchBase.y, 400, 300);
    Script(At(at));
    SketchProbe sketch;
    CZZCSegData segment;
    ASSERT_TRUE(sketch.PickSegment(L"\n请选择分段:", segment));
    EXPECT_EQ(sketch.GetRulerId(), first.GetRulerId());
    EXPECT_EQ(segment.m_dStartStk, 150);
    EXPECT_EQ(segment.m_dEndStk, 250);
    // Outside every segment: no segment.
    const AcGePoint3d before = first.ToDrawingPoint(120, 9);
    AddTagged(first, new AcDbText(before, L"120", AcDbObjectId(), 2.5));
    Script(At(before));
    // Stake 120 is before 150, so the pick fails although the text belongs to the sketch.
    EXPECT_FALSE(sketch.PickSegment(L"\n请选择分段:", segment));
}

TEST_F(SketchFindTest, AKerbLineGivesTheElevationOnlyWhereTheVerticalCrossesItOnce) {
    SketchProbe sketch;
    MakeSketch(sketch);
    // Up from 100 to 200, then back to 150: the vertical at 175 crosses twice.
    auto* folded = new AcDbPolyline();
    // At 175 the first leg passes at 12.75 and the returning leg at 13.25, so the elevation is
    // ambiguous. At 120 only the first leg is crossed: 12 + 20/100 = 12.2.
    folded->addVertexAt(0, sketch.ToDrawingPoint(100, 12).convert2d(AcGePlane::kXYPlane));
    folded->addVertexAt(1, sketch.ToDrawingPoint(200, 13).convert2d(AcGePlane::kXYPlane));
    folded->addVertexAt(2, sketch.ToDrawingPoint(150, 13.5).convert2d(AcGePlane::kXYPlane));
    const AcDbObjectId kerb = AddTagged(sketch, folded, sawgutter::kKerbLayer);
    // A kerb line of no sketch is not this sketch's.
    AddLine(sketch.ToDrawingPoint(100, 11), sketch.ToDrawingPoint(300, 11), sawgutter::kKerbLayer);
    double elevation = 0;
    AcDbObjectId line;
    EXPECT_FALSE(sketch.KerbElevationAtStake(175, elevation, line));
    // The untagged line at elevation 11 spans this stake too; were it counted, there would be two
    // crossings and the call would fail.
    ASSERT_TRUE(sketch.KerbElevationAtStake(120, elevation, line));
    EXPECT_NEAR(elevation, 12.2, 1e-9);
    EXPECT_EQ(line, kerb);
    AcDbObjectIdArray lines;
    ASSERT_TRUE(sketch.FindKerbLines(lines));
    EXPECT_EQ(lines.length(), 1);
}

TEST_F(SketchFindTest, PointsOfTheSketchGiveTheirStakeAndTheSymbolAtAStake) {
    SketchProbe sketch;
    MakeSketch(sketch);
    AddSegment(sketch);
    // AddSegment wrote to the ruler only; this load fills m_segments, which is used below.
    ASSERT_TRUE(sketch.LoadFromRuler());
    AcDbObjectId symbol;
    int kind = -1;
    AcGePoint3d point;
    ASSERT_TRUE(sketch.FindPointSymbolAtStake(150, symbol, kind, point));
    EXPECT_EQ(kind, sawgutter::kWatershed);
    ZDM::EntStake stake;
    ASSERT_TRUE(sketch.GetPointStake(symbol, stake));
    EXPECT_NEAR(stake.m_dStartStake, 150, 1e-9); // the stake
    EXPECT_NEAR(stake.m_dEndStake, 12, 1e-9);    // the elevation
    EXPECT_FALSE(stake.m_bArc);                  // a watershed
    // One stake unit beside the symbol is already no match, though the segment covers 151.
    EXPECT_FALSE(sketch.FindPointSymbolAtStake(151, symbol, kind, point));
    AcDbObjectIdArray ids;
    ids.append(sketch.m_segments[0].m_arrOtherIds[0]);
    AcDbObjectId line;
    // The line was drawn from 150 to 250 and is asked for with its ends swapped, so the direction
    // must not matter.
    ASSERT_TRUE(CZZCSketchMap::FindLineByEnds(ids, sketch.ToDrawingPoint(250, 12.3), sketch.ToDrawingPoint(150, 12),
                                              line));
    EXPECT_EQ(line, ids[0]);
}

TEST_F(SketchFindTest, NeighbourKindsAreFoundInsideASegmentOnly) {
    ZDM::CZZCSegMent segment;
    // The points are not in stake order. By stake they are gully 100, watershed 120, gully 140,
    // watershed 160, so neighbours have to be found by stake and not by place in the vector.
    for (auto [stake, gully] : {std::pair{140.0, true}, {100.0, true}, {120.0, false}, {160.0, false}}) {
        ZDM::GullyOrShed point;
        point.stake = stake;
        point.gully = gully;
        segment.points.push_back(point);
    }
    // In the results 1 is a gully and 0 a watershed. The stake 120 has gullies at 100 and 140,
    // hence 1 and 1. An end point has a neighbour on one side only and 130 is no point; both give
    // false and leave -1 in place.
    const struct {
        double stake;
        bool found;
        int before;
        int after;
    } at[] = {{100, false, -1, -1}, {160, false, -1, -1}, {120, true, 1, 1}, {140, true, 0, 0}, {130, false, -1, -1}};
    for (const auto& row : at) {
        int before = -1, after = -1;
        EXPECT_EQ(CZZCSketchMap::NeighbourKindsAt(segment, row.stake, before, after), row.found) << row.stake;
        EXPECT_EQ(before, row.before) << row.stake;
        EXPECT_EQ(after, row.after) << row.stake;
    }
    int before = -1, after = -1;
    // NeighbourKindsAround also takes a stake between points: 130 has the watershed 120 before it
    // and the gully 140 after it. At 100 nothing lies before, so it fails.
    ASSERT_TRUE(CZZCSketchMap::NeighbourKindsAround(segment, 130, before, after));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(CZZCSketchMap::NeighbourKindsAround(segment, 100, before, after));
}

} // namespace
