// The vertical curve drag on a drawn sketch with scripted samples: the
// radius by the cursor's distance, the typed radius and its range, the
// refusals, a cancel, and two drags at one distance.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/vcurvedrag.h"

#include "base/interaction.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::VCurveRadiusAtDistance;
using sketchtest::SketchProbe;

// Each test draws a design line from stake, elevation and radius triples, queues the user's
// answers as text steps, and runs the design call on a prepared sketch. Another call to Prepared()
// then tells what reached the drawing from what only the first sketch object holds.
class VCurveDragTest : public sketchtest::SketchEditingTest {
protected:
    // The largest radius can come back with a sign, so the magnitude is taken: the drag's share is
    // worked out from that. A failed lookup marks the test as failed but does not stop it, and 0
    // is returned.
    static double MaxRadius(const SketchProbe& sketch, int index) {
        double r = 0, e = 0, t = 0;
        EXPECT_TRUE(sketch.m_sjgFile.ZdmGetMaxRET(index, r, e, t));
        return std::fabs(r);
    }
    // Six decimals keep 0.0009 and 0.002 apart from the limit they are added to. The typed test
    // compares to 1e-9, so its values must not need more decimals than are written here.
    static std::wstring Number(double value) {
        CString text;
        text.Format(L"%.6f", value);
        return text.GetString();
    }
    // Point 1's curve designed with the scripted steps; the rows shown.
    bool Design(SketchProbe& sketch, std::initializer_list<std::wstring> steps, std::vector<double>* shown = nullptr) {
        // The steps go in before the design call, which reads them in this order while it runs.
        for (const std::wstring& line : steps)
            platform::Interaction::Instance().Push(line);
        // The callback runs during the call and notes the radius of the row it is given. It holds
        // only the pointer, so the vector must outlive the call; null means the caller does not
        // look at the rows.
        return sketch.DesignVerticalCurve(1, nullptr, [shown](const ZDM::CZdmSjgFile& data, int index) {
            if (shown != nullptr) shown->push_back(data.gradePoints[index].radius);
        });
    }
};

TEST(VCurveRadiusAtDistanceTest, GrowsOverTheReachThenStaysAtTheLargest) {
    // With a reach of 200, distance 100 gives 100/200 of 8000, that is 4000, and 350 is held at
    // 8000. The last row has a negative largest radius: 50/200 of its magnitude gives 2000, not
    // -2000.
    const struct {
        double distance;
        double maxRadius;
        double radius;
    } rows[] = {{0, 8000, 0}, {100, 8000, 4000}, {200, 8000, 8000}, {350, 8000, 8000}, {50, -8000, 2000}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(VCurveRadiusAtDistance(row.distance, row.maxRadius), row.radius)
            << row.distance << " " << row.maxRadius;
}

TEST_F(VCurveDragTest, APickAtHalfTheReachGivesHalfTheLargestRadiusDrawnAndStored) {
    // The grades are +1.25% and -1.25% (3 up, then 3 down, over 240 each), so point 1 has a grade
    // change and equal room on both sides.
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    const double rMax = MaxRadius(sketch, 1);
    std::vector<double> shown;
    // The sample at 60 would give 0.3 of the largest radius. Ending at 100 shows that the pick
    // counts and not the first sample.
    ASSERT_TRUE(Design(sketch, {L"drag 60", L"drag 100", L"100"}, &shown));
    EXPECT_NEAR(sketch.m_sjgFile.gradePoints[1].radius, rMax / 2, rMax * 1e-9);
    ASSERT_FALSE(shown.empty()) << "the list row follows the drag";
    // Only the last row is compared, since earlier samples rightly show other radii.
    EXPECT_NEAR(shown.back(), rMax / 2, rMax * 1e-9);
    // A newly prepared sketch has to be asked here: the dragged one would hold the radius even if
    // nothing had been stored.
    EXPECT_NEAR(Prepared().m_sjgFile.gradePoints[1].radius, rMax / 2, rMax * 1e-9) << "VSD_GCPDATA written";
    EXPECT_EQ(sketch.m_sjgFile.gradePoints[0].elevation, 101) << "the grade line stays";
}

TEST_F(VCurveDragTest, ATypedRadiusIsTakenWithinTheLargestPlusItsSlack) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    // The limit is measured once, before the accepted rows store radii of their own.
    const double rMax = MaxRadius(Prepared(), 1);
    // The two middle rows enclose the slack: it must let 0.0009 through and stop 0.002. Zero is
    // refused as well, so typing 0 is no way to remove a curve.
    const struct {
        const char* label;
        double typed;
        bool accepted;
    } rows[] = {{"the largest", rMax, true},
                {"the largest plus 0.0009", rMax + 0.0009, true},
                {"the largest plus 0.002", rMax + 0.002, false},
                {"zero", 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        SketchProbe sketch = Prepared();
        // Without clearing, the refusal printed for the third row would still be found for the
        // fourth and hide a missing message.
        acedClearCommandLineText();
        // A refused value asks again; Esc then ends the drag.
        const bool designed = row.accepted ? Design(sketch, {L"J", Number(row.typed)})
                                           : Design(sketch, {L"J", Number(row.typed), L"<esc>"});
        EXPECT_EQ(designed, row.accepted);
        // One comparison checks both ways: the message must appear for a refused value and must be
        // absent for an accepted one.
        EXPECT_EQ(Printed().find(L"\n提示：输入的参数不在允许范围内，请重试。") != std::wstring::npos, !row.accepted);
        if (row.accepted) {
            EXPECT_NEAR(sketch.m_sjgFile.gradePoints[1].radius, row.typed, 1e-9);
        }
    }
}

TEST_F(VCurveDragTest, EndPointsAndACancelChangeNothing) {
    // Point 1 starts with a radius of 5000, so a curve reset to 0 would be noticed. With four
    // points, index 3 is the end point.
    Draw({{1000, 101, 0}, {1240, 104, 5000}, {1480, 101, 0}, {1600, 102.5, 0}});
    SketchProbe sketch = Prepared();
    const double radius = sketch.m_sjgFile.gradePoints[1].radius;
    EXPECT_FALSE(sketch.DesignVerticalCurve(0, nullptr, {}));
    EXPECT_FALSE(sketch.DesignVerticalCurve(3, nullptr, {}));
    // A sample comes before Esc, so the drag has already shown another radius when it is
    // cancelled; neither the sketch object nor the drawing may keep it.
    EXPECT_FALSE(Design(sketch, {L"drag 150", L"<esc>"}));
    EXPECT_DOUBLE_EQ(sketch.m_sjgFile.gradePoints[1].radius, radius);
    EXPECT_DOUBLE_EQ(Prepared().m_sjgFile.gradePoints[1].radius, radius);
}

TEST_F(VCurveDragTest, EqualGradesShowTheBoxAndChangeNothing) {
    // Both grades are 3/240, or 1.25%, so there is no grade change for a curve to round off.
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 107, 0}});
    SketchProbe sketch = Prepared();
    // The transcript may hold lines from earlier steps, so only those added after this count are
    // searched for the box.
    const std::size_t seen = platform::Interaction::Instance().Transcript().size();
    EXPECT_FALSE(Design(sketch, {L"OK"}));
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    bool boxShown = false;
    for (std::size_t i = seen; i < lines.size(); ++i)
        boxShown = boxShown || lines[i].find(L"该变坡点不满足设置竖曲线的条件，请查看前后变坡点的数据!") != std::wstring::npos;
    EXPECT_TRUE(boxShown);
    EXPECT_DOUBLE_EQ(Prepared().m_sjgFile.gradePoints[1].radius, 0);
}

TEST_F(VCurveDragTest, TwoDragsAtOneDistanceBothDraw) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    const double rMax = MaxRadius(Prepared(), 1);
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        // The second pass starts from the radius the first one stored, so the radius check alone
        // could pass without a drag. The check that a row was shown proves that the sample at 100
        // was handled again.
        SketchProbe sketch = Prepared();
        std::vector<double> shown;
        ASSERT_TRUE(Design(sketch, {L"drag 100", L"100"}, &shown));
        EXPECT_FALSE(shown.empty()) << "the first sample is shown";
        EXPECT_NEAR(sketch.m_sjgFile.gradePoints[1].radius, rMax / 2, rMax * 1e-9);
    }
}

} // namespace
