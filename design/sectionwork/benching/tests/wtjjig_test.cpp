// The drag of a benching's end point with scripted cursor samples: how the
// drag ends, which samples rebuild the line, the line beyond the ground's
// end, and a second drag that shows its first sample at once.
#include "sectionwork/benching/wtjjig.h"

#include "testkit/drawing.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/grdraw.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kJigX = 500000.0;
constexpr double kJigY = 3000000.0;
constexpr double kJigTol = 1e-6;

class WtjJigTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the ground is built; the vertices then go in by
        // increasing x, with offsets in drawing units from (kJigX, kJigY).
        DrawingTest::SetUp();
        // Level to 5, rising 1 in 2 to 11, level to 20.
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {5, 0}, {11, 3}, {20, 3}})
            ground.addVertexAt(ground.numVerts(), AcGePoint2d(kJigX + x, kJigY + y), 0, -1, -1);
    }
    // Call this before each doIt. The reset drops leftover answers, and clearing the transient log
    // makes Draws() count only the drag that follows.
    static void Script(const std::vector<std::wstring>& steps) {
        platform::Interaction::Instance().Reset();
        ed::ClearTransientGraphics();
        for (const std::wstring& step : steps) platform::Interaction::Instance().Push(step);
    }
    // A cursor position while dragging, told apart from a pick only by the "drag " prefix.
    // to_wstring writes six decimals, so 8 becomes 500008.000000.
    static std::wstring Sample(double x, double y) {
        return L"drag " + std::to_wstring(kJigX + x) + L"," + std::to_wstring(kJigY + y);
    }
    static std::wstring Pick(double x, double y) {
        return std::to_wstring(kJigX + x) + L"," + std::to_wstring(kJigY + y);
    }
    static int Draws() {
        int draws = 0;
        for (const ed::TransientRecord& record : ed::TransientLog())
            if (record.kind == ed::TransientRecord::kJigDraw) ++draws;
        return draws;
    }
    static AcGePoint3d At(double x, double y) { return AcGePoint3d(kJigX + x, kJigY + y, 0); }

    // The jigs are given the address of this curve, so it lives in the fixture and outlasts each
    // jig made in a test body.
    AcDbPolyline ground;
};

TEST_F(WtjJigTest, APickedPointEndsTheDragAnythingElseCancelsIt) {
    struct Row {
        const char* name;
        std::vector<std::wstring> steps;
        int cancelled;
    };
    const Row rows[] = {
        {"picked", {Sample(8, 9), Pick(14, 9)}, 0},
        {"Enter", {Sample(8, 9), L""}, 1},
        {"Esc", {Sample(8, 9), L"<esc>"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Script(row.steps);
        AcEdWTJJig jig(At(5, 0), 0, 2, 1, &ground, nullptr);
        jig.doIt();
        EXPECT_EQ(jig.Cancelled(), row.cancelled);
        // No step may be left over: a drag that ended at the sample instead of at the final answer
        // would leave one pending.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

TEST_F(WtjJigTest, TheLineOfThePickedPositionIsTheResultAndThePreview) {
    Script({Sample(8, 9), Pick(14, 9)});
    AcEdWTJJig jig(At(5, 0), 0, 2, 1, &ground, nullptr);
    jig.doIt();
    ASSERT_EQ(jig.Cancelled(), 0);
    const AcGePoint3dArray& result = jig.ResultPoints();
    // The pick at x = 14 projects to (14, 3). The rise from (5, 0) to (11, 3) is cut every 2 at x
    // = 7, 9 and 11, giving heights 1, 2 and 3, and each rising step goes across, then up. The
    // level run that closes the line puts its end in twice.
    const std::vector<std::pair<double, double>> expected = {{5, 0}, {7, 0}, {7, 1}, {9, 1}, {9, 2},
                                                             {11, 2}, {11, 3}, {14, 3}, {14, 3}};
    ASSERT_EQ(result.length(), static_cast<int>(expected.size()));
    const auto* preview = AcDbPolyline::cast(jig.entity());
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->numVerts(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(result[static_cast<int>(i)].x - kJigX, expected[i].first, kJigTol);
        EXPECT_NEAR(result[static_cast<int>(i)].y - kJigY, expected[i].second, kJigTol);
        AcGePoint2d vertex;
        preview->getPointAt(static_cast<unsigned>(i), vertex);
        EXPECT_NEAR(vertex.x - kJigX, expected[i].first, kJigTol);
    }
}

TEST_F(WtjJigTest, VerticalMovesGiveNoUpdateAndBeyondTheGroundTheLineReachesItsEnd) {
    // Three samples on one vertical: one drawing for them, one for the pick.
    Script({Sample(8, 9), Sample(8, 20), Sample(8, -4), Pick(30, 9)});
    AcEdWTJJig jig(At(5, 0), 1, 2, 1, &ground, nullptr);
    jig.doIt();
    ASSERT_EQ(jig.Cancelled(), 0);
    // The samples at x = 8 all project to (8, 1.5), so moves in y alone change nothing; the pick
    // at x = 30 gives the second drawing.
    EXPECT_EQ(Draws(), 2);
    ASSERT_GT(jig.ResultPoints().length(), 1);
    // The vertical at 30 misses a ground that stops at 20. Its right end is about 11.7 away and
    // its left end about 31.3, so the line ends at (20, 3).
    EXPECT_TRUE(jig.ResultPoints().last().isEqualTo(At(20, 3)));
}

TEST_F(WtjJigTest, ANewDragShowsItsFirstSampleAtOnce) {
    AcEdWTJJig jig(At(5, 0), 0, 2, 1, &ground, nullptr);
    Script({Sample(8, 9), Pick(14, 9)});
    jig.doIt();
    // The second drag starts where the first one's cursor was.
    Script({Sample(14, 9), L"<esc>"});
    jig.doIt();
    EXPECT_EQ(jig.Cancelled(), 1);
    // The cursor has not moved in x since the first drag's pick, yet the sample must be drawn: the
    // position remembered from one drag may not suppress the first update of the next. Esc adds no
    // drawing.
    EXPECT_EQ(Draws(), 1);
    AcEdWTJJig other(At(5, 0), 0, 2, 1, &ground, nullptr);
    Script({Sample(14, 9), L"<esc>"});
    other.doIt();
    // A jig that has never dragged gives the same count, so reusing a jig makes no difference to
    // what is shown.
    EXPECT_EQ(Draws(), 1);
}

} // namespace
