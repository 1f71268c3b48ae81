// The vertical curve labels: the ticks of crest and sag curves, a curve cut
// by the sheet's start, the start/end switch, the trimmed and untrimmed
// elevations, the short half bracket, and the tangent clipping.
#include "gradeworks/profilelines/vcurvelabels.h"

#include "gradeworks/profilelines/designline.h"

#include "linejobtest.h"

#include "roadstore/dltools.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "drafting/layerslide.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kCurveX = linejobtest::kJobX;
constexpr double kCurveY = linejobtest::kJobY;

// A crest at 100 (105.2, radius 1000) and a sag at 200, 1:1000, ruler span
// 10 without margins: the bracket 11 m above the ruler base, y + 110.
class CurveLabelsTest : public linejobtest::LineJobTest {
protected:
    void SetUp() override {
        LineJobTest::SetUp();
        m_job.m_Set.m_dRulerSpan = 10;
        Design({{0, 100, 0}, {100, 105.2, 1000}, {200, 100, 1000}, {300, 105, 0}});
    }
    // The short vertical lines hanging from the bracket at y + 110: +1 up, -1 down.
    std::vector<int> Ticks() {
        std::vector<int> ticks;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            const double dy = line.endPoint().y - line.startPoint().y;
            if (std::abs(line.startPoint().y - kCurveY - 110) < 1e-6 && std::abs(std::abs(dy) - 3) < 1e-6)
                ticks.push_back(dy > 0 ? 1 : -1);
        });
        return ticks;
    }
    bool HasText(const std::wstring& text) {
        const std::vector<std::wstring> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(CurveLabelsTest, CrestTicksPointDownSagTicksUpTheDropLineAlwaysDown) {
    ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 300}, m_origin, 100), 1);
    EXPECT_EQ(Ticks(), (std::vector<int>{-1, -1, 1, 1}));
    size_t drops = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (std::abs(line.endPoint().y - line.startPoint().y + 20) < 1e-6) ++drops;
    });
    EXPECT_EQ(drops, 2u);
    // The switch is off: the vertex labels only, its elevation untrimmed.
    EXPECT_TRUE(HasText(L"105.200"));
    EXPECT_TRUE(HasText(L"+100"));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), gradeworks::kTangentLayer).size(), 4u);
    EXPECT_EQ(suitetest::Entities(Db()).size(),
              suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"1A2B")).size());
}

TEST_F(CurveLabelsTest, SwitchOnLabelsTheEndsWithTrimmedElevations) {
    m_job.m_Set.m_bLabelCurveEnds = 1;
    ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 150}, m_origin, 100), 1);
    const gradeworks::SQXSjBg& crest = m_job.m_arrGradePoints[1];
    const double zs = 100 + 5.2 * crest.dCurveStart / 100;
    CString full;
    full.Format(L"%.3f", zs);
    const CString trimmed = DL::TrimRight0(full);
    EXPECT_TRUE(HasText(trimmed.GetString())) << platform::WideToUtf8(trimmed.GetString());
    EXPECT_TRUE(HasText(L"105.200"));
    // The sag's start is at 150 - ... inside: its start labelled, vertex and end cut.
    EXPECT_FALSE(HasText(L"+200"));
}

TEST_F(CurveLabelsTest, CurveStartingBeforeTheSheetIsBracketedFromTheEdge) {
    m_job.m_Set.m_bLabelCurveEnds = 1;
    ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {100, 150}, m_origin, 100), 1);
    // The vertex at S0 counts as outside: no drop line and no vertex labels.
    EXPECT_FALSE(HasText(L"105.200"));
    double leftmost = 1e9;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { leftmost = std::min({leftmost, line.startPoint().x, line.endPoint().x}); },
        suitetest::EntityFilter().Layer(gradeworks::kTangentLayer));
    EXPECT_NEAR(leftmost - kCurveX, 0, 1e-6);
}

TEST_F(CurveLabelsTest, CoincidentNeighbourTakesTheVertexElevation) {
    m_job.m_Set.m_bLabelCurveEnds = 1;
    gradeworks::SQXSjBg& crest = m_job.m_arrGradePoints[1];
    crest.dPrevStake = crest.dStake;
    ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 150}, m_origin, 100), 1);
    EXPECT_TRUE(HasText(L"105.2"));
}

TEST(ClipSegmentToSheetTest, CutsToTheSheetOrLeavesOut) {
    std::vector<AcGePoint3d> points;
    gradeworks::ClipSegmentToSheet({510, 20, 0}, {490, 0, 0}, 500, 505, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 500, 1e-9);
    EXPECT_NEAR(points[0].y, 10, 1e-9);
    EXPECT_NEAR(points[1].x, 505, 1e-9);
    EXPECT_NEAR(points[1].y, 15, 1e-9);
    points.clear();
    gradeworks::ClipSegmentToSheet({480, 0, 0}, {490, 0, 0}, 500, 505, points);
    EXPECT_TRUE(points.empty());
}

} // namespace
