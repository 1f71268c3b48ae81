// Segments of a sheet that each fit the ruler, the largest step between
// neighbouring stakes, and the ruler span asked for when it does not fit.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include <vector>

namespace {

using gradeworks::CZdmDraw;
using gradeworks::SegmentEnd;
using gradeworks::SegmentPoints;

// A job with ground only: one ground point per stake, the stakes loaded.
class SegmentTest : public gradetest::GradeTest {
protected:
    void Ground(const std::vector<std::pair<double, double>>& points) {
        m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
        for (auto [stake, elevation] : points) {
            m_job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
            m_job.m_arrStakes.push_back(stake);
            m_job.m_arrGroundPoints.emplace_back(stake, elevation);
        }
    }
    // The segments of the whole stake list, each as its stakes.
    std::vector<std::vector<double>> Segments(std::vector<double>* bases = nullptr) {
        SegmentPoints remaining;
        m_job.CollectRangeData(m_job.m_arrStakes.front(), m_job.m_arrStakes.back(), remaining);
        std::vector<std::vector<double>> segments;
        SegmentPoints segment;
        segment.stakes.push_back(remaining.stakes.front());
        segment.ground.push_back(remaining.ground.front());
        remaining.stakes.erase(remaining.stakes.begin());
        remaining.ground.erase(remaining.ground.begin());
        while (true) {
            SegmentEnd end;
            EXPECT_TRUE(m_job.SplitSegment(remaining, segment, end));
            if (end.stakeLength < 0.1) break;
            segments.push_back(segment.stakes);
            if (bases) bases->push_back(end.rulerBase);
            segment.Clear();
            segment.stakes.push_back(end.lastStake);
            segment.ground.push_back(end.lastGround);
        }
        return segments;
    }
    CZdmDraw m_job;
};

TEST_F(SegmentTest, ElevationsWithinTheSpanAreOneSegment) {
    m_job.m_Set.m_dRulerSpan = 10;
    Ground({{500000, 100.2}, {500020, 104}, {500040, 109.9}, {500060, 101}});
    EXPECT_EQ(Segments(), (std::vector<std::vector<double>>{{500000, 500020, 500040, 500060}}));
}

TEST_F(SegmentTest, ASegmentEndsAtTheStakeBeforeTheOneThatLeavesTheRuler) {
    m_job.m_Set.m_dRulerSpan = 5;
    std::vector<double> bases;
    Ground({{500000, 100.5}, {500020, 103}, {500040, 106}, {500060, 107}});
    EXPECT_EQ(Segments(&bases), (std::vector<std::vector<double>>{{500000, 500020}, {500020, 500040, 500060}}));
    EXPECT_EQ(bases, (std::vector<double>{100, 103}));
}

TEST_F(SegmentTest, EverySegmentKeepsTwoStakes) {
    m_job.m_Set.m_dRulerSpan = 2;
    Ground({{500000, 100}, {500020, 120}, {500040, 140}});
    EXPECT_EQ(Segments(), (std::vector<std::vector<double>>{{500000, 500020}, {500020, 500040}}));
}

TEST_F(SegmentTest, APointThatWouldGiveTheSameBaseStays) {
    m_job.m_Set.m_dRulerSpan = 5;
    // 100.5 to 107 leaves the ruler, but a segment from 500020 (100.8)
    // would have the base 100 as well.
    Ground({{500000, 100.5}, {500020, 100.8}, {500040, 107}});
    EXPECT_EQ(Segments(), (std::vector<std::vector<double>>{{500000, 500020, 500040}}));
}

// A step over the span that a segment of its own would not take off the
// same ruler base stays in the segment and takes its ruler up into the
// bottom margin, by whole metres, as far as a metre under the lowest
// line's whole metre: its top holds the step, and a segment that fits
// keeps its base.
TEST_F(SegmentTest, AStepOverTheSpanTakesTheRulerUpIntoItsBottomMargin) {
    m_job.m_Set.m_dRulerSpan = 5;
    const struct {
        const char* name;
        double bottomMargin;
        std::vector<std::pair<double, double>> ground;
        std::vector<std::vector<double>> segments;
        std::vector<double> bases;
        bool fits; // each ruler's top over its segment's lines
    } rows[] = {
        // 100.5 to 107: 2 m over the span of 5 from 100, the margin's 3 m
        // take it whole.
        {"two metres over", 3, {{500000, 100.5}, {500020, 100.8}, {500040, 107}}, {{500000, 500020, 500040}}, {99},
         true},
        // 4 m over: the margin of 3 m gives 2, a metre kept under 100.
        {"more than the margin", 3, {{500000, 100.5}, {500020, 100.8}, {500040, 109}},
         {{500000, 500020, 500040}}, {99}, false},
        // Without a margin the ruler stays, and so does the segment.
        {"no margin", 0, {{500000, 100.5}, {500020, 100.8}, {500040, 107}}, {{500000, 500020, 500040}}, {100}, false},
        {"within the span", 3, {{500000, 100.5}, {500020, 100.8}, {500040, 104.9}},
         {{500000, 500020, 500040}}, {97}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_job.m_arrStakes.clear();
        m_job.m_arrGroundPoints.clear();
        m_job.m_GroundFile.groundPoints.RemoveAll();
        m_job.m_Table.m_dBottomMargin = row.bottomMargin;
        Ground(row.ground);
        std::vector<double> bases;
        EXPECT_EQ(Segments(&bases), row.segments);
        EXPECT_EQ(bases, row.bases);
        bool fits = bases.size() == row.segments.size();
        for (size_t i = 0; i < bases.size() && i < row.segments.size(); ++i)
            for (const auto& [stake, elevation] : row.ground)
                if (stake >= row.segments[i].front() && stake <= row.segments[i].back())
                    fits = fits && elevation <= bases[i] + m_job.RulerHeight() - m_job.m_Table.m_dTopMargin;
        EXPECT_EQ(fits, row.fits);
    }
}

TEST_F(SegmentTest, TheRulerBaseIsFlooredBelowZero) {
    m_job.m_Set.m_dRulerSpan = 10;
    m_job.m_Table.m_dBottomMargin = 2;
    std::vector<double> bases;
    Ground({{500000, -3.7}, {500020, 1}});
    Segments(&bases);
    EXPECT_EQ(bases, (std::vector<double>{-6}));
}

TEST_F(SegmentTest, TheLargestStepCountsBothGroundElevations) {
    ZDM::CZdmZrgFile ground;
    ground.groundPoints.Add(ZDM::CBgzData(500000, 100));
    ground.groundPoints.Add(ZDM::CBgzData(500020, 103));
    ground.groundPoints.Add(ZDM::CBgzData(500040, 100, 103.2));
    struct Row {
        const char* label;
        std::vector<double> stakes;
        double span;
    };
    const Row rows[] = {
        {"3.0 stays 3", {500000, 500020}, 3},
        {"the second elevation: 3.2 becomes 4", {500000, 500040}, 4},
        {"one stake", {500000}, 0},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(m_job.MaxAdjacentSpan(&ground, nullptr, row.stakes), row.span) << row.label;
}

double g_questionMinimum = 0;
int g_questionsAsked = 0;
bool g_questionAnswer = true;
bool AnswerRulerSpan(double minimum, double& span) {
    ++g_questionsAsked;
    g_questionMinimum = minimum;
    span = minimum + 2;
    return g_questionAnswer;
}

class RulerSpanTest : public SegmentTest {
protected:
    void SetUp() override {
        SegmentTest::SetUp();
        m_before = gradeworks::SetRulerSpanQuestion(AnswerRulerSpan);
        g_questionsAsked = 0;
        g_questionAnswer = true;
        m_job.m_Table.m_dRulerTotal = 12;
        m_job.m_Table.m_dTopMargin = 1;
        m_job.m_Table.m_dBottomMargin = 1;
    }
    void TearDown() override {
        gradeworks::SetRulerSpanQuestion(m_before);
        SegmentTest::TearDown();
    }
    gradeworks::RulerSpanQuestion m_before = nullptr;
};

TEST_F(RulerSpanTest, AFittingSpanIsTakenWithoutAsking) {
    Ground({{500000, 100}, {500020, 110}, {500040, 105}});
    ASSERT_TRUE(m_job.EnsureRulerSpan({500000, 500040}, m_job.m_arrStakes));
    EXPECT_EQ(g_questionsAsked, 0);
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 10);
}

TEST_F(RulerSpanTest, ALargerStepAsksFromItsWholeMetresAndCancelDrawsNothing) {
    Ground({{500000, 100}, {500020, 110.3}, {500040, 105}});
    ASSERT_TRUE(m_job.EnsureRulerSpan({500000, 500040}, m_job.m_arrStakes));
    EXPECT_EQ(g_questionsAsked, 1);
    EXPECT_DOUBLE_EQ(g_questionMinimum, 11);
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 13);
    g_questionAnswer = false;
    m_job.m_Set.m_dRulerSpan = 0;
    EXPECT_FALSE(m_job.EnsureRulerSpan({500000, 500040}, m_job.m_arrStakes));
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 0);
}

TEST_F(RulerSpanTest, TheAdaptiveStyleNeverAsks) {
    Ground({{500000, 100}, {500020, 104.5}});
    m_job.m_Set.m_nRulerStyle = 1;
    ASSERT_TRUE(m_job.EnsureRulerSpan({}, m_job.m_arrStakes));
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 5);
    m_job.m_Set.m_bUseRulerTotal = 1;
    ASSERT_TRUE(m_job.EnsureRulerSpan({}, m_job.m_arrStakes));
    EXPECT_DOUBLE_EQ(m_job.m_Set.m_dRulerSpan, 10);
    EXPECT_EQ(g_questionsAsked, 0);
}

} // namespace
