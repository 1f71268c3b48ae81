// Laying out gutter segments on a test-made sketch: the kerb top line a
// tagged polyline of the case's vertices, the points checked against hand
// computed stakes, kinds and elevations (kerb top less 0.18 at a gully,
// 0.12 at a watershed).
#include "guttertest.h"

#include "sawgutter/design/layout.h"

#include <initializer_list>
#include <string>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CZZCSegData;

// One point that a layout has to give, filled in member order: {20, false, 10.08} is a watershed
// at stake 20 drawn at elevation 10.08.
struct Expected {
    double stake;
    bool gully;
    double elevation;
};

class LayoutTest : public GutterTest {
protected:
    // The base set-up runs first, and the block library is written before LoadBlocks. The ranges
    // are set before WriteSketchParam so that they are what gets written; they cover the points of
    // the cases, from a gully at 9.82 to kerb vertices at 12. A failed ASSERT here keeps the case
    // from running.
    void SetUp() override {
        GutterTest::SetUp();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        MakeSketch(m_sketch);
        m_sketch.SetStakeRange(0, 200);
        m_sketch.SetHeightRange(9, 13);
        ASSERT_TRUE(m_sketch.WriteSketchParam());
        ASSERT_TRUE(m_sketch.LoadBlocks());
    }
    // The kerb top line through (stake, elevation) vertices.
    void Kerb(std::initializer_list<std::pair<double, double>> vertices) {
        // Vertices are appended in the order given, so a case lists them along the stakes. The
        // kerb is straight between them: from (0, 10) to (100, 11) it stands at 10.2 at stake 20.
        auto* line = new AcDbPolyline();
        unsigned int n = 0;
        for (auto [stake, elevation] : vertices) {
            const AcGePoint3d at = m_sketch.ToDrawingPoint(stake, elevation);
            line->addVertexAt(n++, AcGePoint2d(at.x, at.y));
        }
        AddTagged(m_sketch, line, sawgutter::kKerbLayer);
    }
    // Sets only these four fields. The gully spacing keeps its default, under which the gullies
    // below stand 40 apart; a case that needs another sets m_dGullySpace itself.
    static CZZCSegData Segment(double from, double to, bool sheds, int mode) {
        CZZCSegData segment;
        segment.m_dStartStk = from;
        segment.m_dEndStk = to;
        segment.m_bIsHaveShed = sheds;
        segment.m_nPartitionType = mode;
        return segment;
    }
    static std::string Show(const sawgutter::GutterPoints& points) {
        std::string text;
        for (const ZDM::GullyOrShed& p : points)
            text += (p.gully ? "G" : "W") + std::to_string(p.stake) + "@" + std::to_string(p.second) + " ";
        return text;
    }
    static void Expect(const sawgutter::GutterPoints& points, std::initializer_list<Expected> expected) {
        // The sizes must agree before the loop indexes points by the expected rows, or a shorter
        // list would be read past its end. A failed ASSERT leaves only this helper, and the
        // calling case goes on.
        ASSERT_EQ(points.size(), expected.size()) << Show(points);
        std::size_t i = 0;
        for (const Expected& e : expected) {
            EXPECT_NEAR(points[i].stake, e.stake, 1e-9) << i << " " << Show(points);
            EXPECT_EQ(points[i].gully, e.gully) << i << " " << Show(points);
            EXPECT_NEAR(points[i].second, e.elevation, 1e-9) << i << " " << Show(points);
            ++i;
        }
    }
    SketchProbe m_sketch;
};

TEST_F(LayoutTest, ForwardOnARisingKerbAlternatesEveryHalfSpacing) {
    Kerb({{0, 10}, {100, 11}});
    sawgutter::GutterPoints points;
    sawgutter::LayoutForward(m_sketch, points, 0, 100, Segment(0, 100, true, 1), true);
    // The half spacing is 20 and the kerb rises 1 %, so stake 40 has its top at 10.4 and its gully
    // at 10.22, stake 60 its watershed at 10.6 - 0.12 = 10.48.
    Expect(points, {{0, true, 9.82},
                    {20, false, 10.08},
                    {40, true, 10.22},
                    {60, false, 10.48},
                    {80, true, 10.62},
                    {100, false, 10.88}});
    points.clear();
    // Without watersheds the step is the whole 40. The next gully after 80 would fall at 120, so
    // the end at 100 takes one itself, at 11 - 0.18 = 10.82.
    sawgutter::LayoutForward(m_sketch, points, 0, 100, Segment(0, 100, false, 1), true);
    Expect(points, {{0, true, 9.82}, {40, true, 10.22}, {80, true, 10.62}, {100, true, 10.82}});
}

TEST_F(LayoutTest, NoWatershedStandsWithinAStepBeforeACrest) {
    Kerb({{0, 10}, {65, 10.65}, {100, 10.3}});
    sawgutter::GutterPoints points;
    sawgutter::LayoutForward(m_sketch, points, 0, 100, Segment(0, 100, true, 1), true);
    // Checked before the resize, which would pad a shorter list with default points. What follows
    // the crest is not compared.
    ASSERT_GE(points.size(), 4u) << Show(points);
    points.resize(4);
    // Half a spacing after the gully at 40 is stake 60, only 5 before the crest at 65, so the
    // watershed stands on the crest: 10.65 - 0.12 = 10.53.
    Expect(points, {{0, true, 9.82}, {20, false, 10.08}, {40, true, 10.22}, {65, false, 10.53}});
}

TEST_F(LayoutTest, ALevelTopGivesItsLastVertexAsTheAnchor) {
    Kerb({{0, 10}, {40, 10.4}, {60, 10.4}, {100, 10}});
    sawgutter::GutterPoints anchors;
    ASSERT_TRUE(sawgutter::FindAnchorPoints(m_sketch, 0, 100, Segment(0, 100, true, 1), anchors));
    Expect(anchors, {{0, true, 9.82}, {60, false, 10.28}, {100, true, 9.82}});
}

TEST_F(LayoutTest, FromTheLowestPointBackwardThenForwardWithTheLowestOnce) {
    // A sag at 60: the lowest anchor lies inside.
    Kerb({{0, 10.6}, {60, 10}, {100, 10.4}});
    sawgutter::GutterPoints points;
    sawgutter::LayoutFromLowest(m_sketch, points, 0, 100, Segment(0, 100, true, 0), true);
    // Backward from 60: W40, G20, then the start a watershed; forward: W80,
    // the end a gully.
    Expect(points, {{0, false, 10.6 - 0.12},
                    {20, true, 10.4 - 0.18},
                    {40, false, 10.2 - 0.12},
                    {60, true, 10 - 0.18},
                    {80, false, 10.2 - 0.12},
                    {100, true, 10.4 - 0.18}});
}

TEST_F(LayoutTest, ASegmentTouchingStoredOnesTakesTheirPointsOnce) {
    Kerb({{0, 10}, {200, 12}});
    sawgutter::LayoutSegment(m_sketch, Segment(0, 40, false, 1));
    sawgutter::LayoutSegment(m_sketch, Segment(80, 120, false, 1));
    ASSERT_TRUE(m_sketch.LoadFromRuler());
    ASSERT_EQ(m_sketch.m_segments.size(), 2u);
    // The gap between them filled: one segment from 0 to 120.
    CZZCSegData filler = Segment(40, 80, false, 1);
    // A spacing unlike the default puts a gully at 60 and shows below whose parameters the merged
    // segment keeps.
    filler.m_dGullySpace = 20;
    sawgutter::LayoutSegment(m_sketch, filler);
    // A second probe reads what was stored under the ruler, not what m_sketch holds in memory.
    SketchProbe back;
    ASSERT_TRUE(back.LoadFromRuler(m_sketch.GetRulerId()));
    ASSERT_EQ(back.m_segments.size(), 1u);
    EXPECT_EQ(back.m_segments[0].m_dStartStk, 0);
    EXPECT_EQ(back.m_segments[0].m_dEndStk, 120);
    EXPECT_EQ(back.m_segments[0].m_dGullySpace, 20) << "the new segment's parameters";
    ZDM::CZZCSegMent points;
    ASSERT_TRUE(back.ReadSegmentPoints(back.m_segments[0], points));
    points.SortDataArr();
    std::vector<double> stakes;
    // Rounded to 0.001 because the vectors are compared exactly.
    for (const ZDM::GullyOrShed& p : points.points)
        stakes.push_back(std::round(p.stake * 1000) / 1000);
    EXPECT_EQ(stakes, (std::vector<double>{0, 40, 60, 80, 120})) << "each shared point once";
}

TEST_F(LayoutTest, AnAdoptedWatershedKeepsItsDrawnElevation) {
    Kerb({{0, 10}, {200, 12}});
    // A stored segment G0 W20 G40 W60 ending in a watershed.
    sawgutter::LayoutSegment(m_sketch, Segment(0, 60, true, 1));
    ASSERT_TRUE(m_sketch.LoadFromRuler());
    ZDM::CZZCSegMent drawn;
    // Read before the symbol moves: the watershed is at 10.6 - 0.12 = 10.48 here, which makes the
    // kept elevation 10.43.
    m_sketch.ReadSegmentPoints(m_sketch.m_segments[0], drawn);
    drawn.SortDataArr();
    ASSERT_FALSE(drawn.points.back().gully);
    // The watershed drawn 0.05 lower than its kerb top gives.
    const AcDbObjectIdArray& symbols = m_sketch.m_segments[0].m_arrPointIds;
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, symbols[symbols.length() - 1], AcDb::kForWrite), Acad::eOk);
    // Half a drawing unit down is 0.05 in elevation, as the sketch draws ten units for one of
    // height. The circle is closed again before the layout needs to read it.
    circle->setCenter(circle->center() - AcGeVector3d(0, 0.5, 0));
    circle->close();
    const double kept = drawn.points.back().second - 0.05;
    sawgutter::GutterPoints points;
    sawgutter::LayoutForward(m_sketch, points, 60, 100, Segment(60, 100, true, 1), true);
    ASSERT_FALSE(points.empty());
    EXPECT_FALSE(points.front().gully);
    // The three possible outcomes differ: a new gully at 60 would be at 10.42, a newly computed
    // watershed at 10.48, the adopted one at 10.43.
    EXPECT_NEAR(points.front().second, kept, 1e-6);
}

} // namespace
