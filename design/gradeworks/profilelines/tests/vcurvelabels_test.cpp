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
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr double kCurveX = linejobtest::kJobX;
constexpr double kCurveY = linejobtest::kJobY;

// A crest at 100 (105.2, radius 1000) and a sag at 200, 1:1000, ruler span
// 10 without margins: the ruler from 100 at y to 110 at y + 100.
class CurveLabelsTest : public linejobtest::LineJobTest {
protected:
    void SetUp() override {
        LineJobTest::SetUp();
        m_job.m_Set.m_dRulerSpan = 10;
        Design({{0, 100, 0}, {100, 105.2, 1000}, {200, 100, 1000}, {300, 105, 0}});
    }
    // The brackets: the horizontal lines of the grade change layer longer
    // than the grade point mark's 10.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Brackets() {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> brackets;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            const AcGeVector3d d = line.endPoint() - line.startPoint();
            if (std::abs(d.y) < 1e-9 && std::abs(d.x) > 20) brackets.emplace_back(line.startPoint(), line.endPoint());
        });
        return brackets;
    }
    // The short vertical lines hanging from the brackets' ends: +1 up, -1 down.
    std::vector<int> Ticks() {
        const auto brackets = Brackets();
        std::vector<int> ticks;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            const double dy = line.endPoint().y - line.startPoint().y;
            const bool atEnd = std::any_of(brackets.begin(), brackets.end(), [&](const auto& b) {
                return line.startPoint().distanceTo(b.first) < 1e-6 || line.startPoint().distanceTo(b.second) < 1e-6;
            });
            if (atEnd && std::abs(std::abs(dy) - 3) < 1e-6) ticks.push_back(dy > 0 ? 1 : -1);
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

// Where the brackets stand: above what is drawn under each curve (the drop
// line ends over the grade point's mark and over the grade lines), their
// texts under the ruler's top, also when the ruler leaves no room above the
// lines (then under its top all the same).
TEST_F(CurveLabelsTest, TheBracketsStandInTheRulersHeightAboveTheLinesUnderTheCurve) {
    struct Row {
        double span;
        bool room; // the ruler leaves room for the labels above the lines
    };
    for (const Row& row : {Row{10, true}, Row{6, false}}) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
        m_job.m_Set.m_dRulerSpan = row.span;
        ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 300}, m_origin, 100), 1);
        const double top = kCurveY + row.span * 10;
        // Every text's box under the ruler's top: a flat text from its base
        // up, an upright one half its length (two thirds of its height a
        // character, as the sheets' fonts draw digits) about its point.
        std::vector<std::pair<double, double>> marks; // the grade point marks' x and top
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const AcGePoint3d at = text.alignmentPoint();
            const double h = text.height();
            const double length = std::wcslen(text.textStringConst()) * h * 2 / 3;
            const bool flat = std::abs(text.rotation()) < 1e-9;
            EXPECT_LE(flat ? at.y + h : at.y + length / 2, top + 1e-9) << platform::WideToUtf8(text.textStringConst());
            if (flat && text.textStringConst()[0] != L'R') marks.emplace_back(at.x, at.y + h);
        });
        ASSERT_EQ(marks.size(), 2u);
        if (!row.room) continue;
        // The drop lines (20 long, down from the bracket at the vertex) end
        // above the vertex's mark and above the grade lines at the curve's
        // ends: the crest's grade point at 105.2 (y + 52), the sag's tangents
        // at its ends, 200 -+ 1000 * 0.102 / 2 = 149 and 251: 105.2 - 0.052 *
        // 49 and 100 + 0.05 * 51 (y + 26.5).
        std::vector<AcGePoint3d> ends;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (std::abs(line.endPoint().y - line.startPoint().y + 20) < 1e-6) ends.push_back(line.endPoint());
        });
        ASSERT_EQ(ends.size(), 2u);
        std::sort(ends.begin(), ends.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
        std::sort(marks.begin(), marks.end());
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(ends[i].x, marks[i].first - 3 / std::sqrt(2.0) - 5, 1e-6);
            EXPECT_GT(ends[i].y, marks[i].second);
        }
        EXPECT_GT(ends[0].y, kCurveY + 52);
        EXPECT_GT(ends[1].y, kCurveY + (105.2 - 0.052 * 49 - 100) * 10);
    }
}

// A vertex 10 m before the segment's end: the curve's elements ("R=1000
// T=52 E=1.352", 19 characters of two thirds of 2.5) centred over it would
// run 5.8 past the segment; they stand over the segment, ending at its end.
TEST_F(CurveLabelsTest, TheElementsStandOverTheSegment) {
    ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 110}, m_origin, 100), 1);
    int elements = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (text.textStringConst()[0] != L'R') return;
        ++elements;
        const double half = std::wcslen(text.textStringConst()) * text.height() * 2 / 3 / 2;
        EXPECT_NEAR(text.alignmentPoint().x + half, kCurveX + 110, 1e-6) << platform::WideToUtf8(text.textStringConst());
    });
    EXPECT_EQ(elements, 1);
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
