// The grade check on a drawn segment and the adjustment of points, against
// hand-computed stakes and elevations (g = 0.003).
#include "guttertest.h"

#include "sawgutter/design/gradecheck.h"

#include <initializer_list>
#include <tuple>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::AdjustChoice;

ZDM::CZZCSegMent Points(std::initializer_list<std::tuple<double, double, bool>> points) {
    ZDM::CZZCSegMent segment;
    for (auto [stake, elevation, gully] : points) {
        ZDM::GullyOrShed point;
        point.stake = stake;
        point.second = elevation;
        point.gully = gully;
        segment.points.push_back(point);
    }
    segment.startStake = segment.points.front().stake;
    segment.endStake = segment.points.back().stake;
    return segment;
}

class AdjustTest : public GutterTest {};

TEST_F(AdjustTest, MovingAnInnerGullyPutsItWhereBothStretchesHaveTheGrade) {
    ZDM::CZZCSegMent segment = Points({{0, 10.10, false}, {20, 10.09, true}, {40, 10.12, false}});
    sawgutter::AdjustPoints(segment, AdjustChoice{0, true, 0}, {});
    // V = (10.10 + 10.12 - 0.003 × 40) / 2 = 10.05, at (10.10 - 10.05) / 0.003.
    EXPECT_NEAR(segment.points[1].second, 10.05, 1e-9);
    EXPECT_NEAR(segment.points[1].stake, 16.6666667, 1e-6);
    // A watershed between two gullies moves the same way up.
    ZDM::CZZCSegMent sheds = Points({{0, 10.00, true}, {20, 10.01, false}, {40, 10.02, true}});
    sawgutter::AdjustPoints(sheds, AdjustChoice{0, false, 0}, {});
    EXPECT_NEAR(sheds.points[1].second, (10.00 + 10.02 + 0.12) / 2, 1e-9);
    EXPECT_NEAR(sheds.points[1].stake, 0.07 / 0.003, 1e-6);
}

TEST_F(AdjustTest, LoweringAFirstGullyIsLimitedByTheLargestChange) {
    const struct {
        double distance; // to the watershed at 10.10
        int mode;
        double expected;
    } rows[] = {
        // A failing stretch (the gully at 10.08); e = 0.003 × 30 = 0.09
        // beyond 0.06: lowered by 0.06 from where it is.
        {30, 3, 10.02},
        // e = 0.05 within 0.06: 0.05 below the watershed.
        {50.0 / 3.0, 3, 10.10 - 0.05},
        // Chosen by hand with a target above it: a gully is not raised.
        {5, 4, 10.08},
    };
    for (const auto& row : rows) {
        ZDM::CZZCSegMent segment = Points({{0, 10.08, true}, {row.distance, 10.10, false}});
        sawgutter::AdjustPoints(segment, AdjustChoice{1, true, row.mode}, {0});
        EXPECT_NEAR(segment.points[0].second, row.expected, 1e-9) << row.distance;
        EXPECT_EQ(segment.points[0].stake, 0) << "stakes stay";
    }
}

TEST_F(AdjustTest, HandLoweringNeverRaisesAGullyAndPassingPointsStayInModeThree) {
    // A gully already far below both watersheds, chosen by hand: the target
    // (the flatter side's watershed less e) lies above it.
    ZDM::CZZCSegMent segment = Points({{0, 10.10, false}, {20, 9.50, true}, {40, 10.12, false}});
    sawgutter::AdjustPoints(segment, AdjustChoice{1, true, 4, 0.003, 0.10}, {20});
    EXPECT_NEAR(segment.points[1].second, 9.50, 1e-9);
    // Both stretches above g: mode 3 leaves the gully.
    ZDM::CZZCSegMent passing = Points({{0, 10.10, false}, {20, 10.00, true}, {40, 10.12, false}});
    sawgutter::AdjustPoints(passing, AdjustChoice{1, true, 3}, {});
    EXPECT_NEAR(passing.points[1].second, 10.00, 1e-9);
    // A point not chosen in hand mode stays.
    ZDM::CZZCSegMent unchosen = Points({{0, 10.10, false}, {20, 10.09, true}, {40, 10.12, false}});
    sawgutter::AdjustPoints(unchosen, AdjustChoice{0, true, 2}, {30});
    EXPECT_EQ(unchosen.points[1].stake, 20);
}

class CheckGradeTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        AddLayer(sawgutter::kDesignLayer);
        MakeSketch(m_sketch);
        ASSERT_TRUE(m_sketch.LoadBlocks());
        // A level kerb top at 11 over the sketch.
        auto* kerb = new AcDbPolyline();
        kerb->addVertexAt(0, AcGePoint2d(kSketchBase().x, kSketchBase().y + 10));
        kerb->addVertexAt(1, AcGePoint2d(kSketchBase().x + 200, kSketchBase().y + 10));
        AddTagged(m_sketch, kerb, sawgutter::kKerbLayer);
    }
    static AcGePoint3d kSketchBase() { return guttertest::kSketchBase; }
    // The colours of the segment's design line pieces in stake order.
    std::vector<int> Colours(const sawgutter::CZZCSegData& segment) {
        std::vector<std::pair<double, int>> pieces;
        for (int i = 0; i < segment.m_arrOtherIds.length(); ++i) {
            AcDbLine* line = nullptr;
            if (acdbOpenObject(line, segment.m_arrOtherIds[i], AcDb::kForRead) != Acad::eOk) continue;
            if (line->layer() == sawgutter::kDesignLayer)
                pieces.emplace_back(std::min(line->startPoint().x, line->endPoint().x), line->colorIndex());
            line->close();
        }
        std::sort(pieces.begin(), pieces.end());
        std::vector<int> colours;
        for (const auto& piece : pieces)
            colours.push_back(piece.second);
        return colours;
    }
    SketchProbe m_sketch;
};

TEST_F(CheckGradeTest, FlatStretchesAndPointsAboveTheKerbAreRed) {
    // Stretches of 0.3 %, 0.298 % and 1 % whose far end lies 0.002 above the
    // kerb top (11).
    ZDM::CZZCSegMent points = Points({{100, 10.70, true},
                                      {200, 11.00, false},
                                      {250, 10.851, true},
                                      {270, 11.002, false}});
    m_sketch.SetMinGrade(0);
    sawgutter::CZZCSegData segment;
    m_sketch.DrawSegment(points, segment);
    m_sketch.Segments() = {segment};
    EXPECT_EQ(Colours(segment), (std::vector<int>{256, 256, 256})) << "drawn without a minimum";
    m_sketch.SetMinGrade(0.003);
    sawgutter::CheckGrade(m_sketch);
    EXPECT_EQ(Colours(segment), (std::vector<int>{7, 1, 1}));
}

} // namespace
