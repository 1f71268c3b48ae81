// The shared gutter operations: distances from the centre line, the order
// and overlap of segments, the X of a picked symbol and the connection
// prompt.
#include "guttertest.h"

#include "sawgutter/sketch/gutterops.h"

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;
using sawgutter::CZZCSegData;

// Only the two stakes are set and the symbol ids stay empty, which is enough for the cases below
// that compare, overlap and sort segments.
CZZCSegData Range(double from, double to) {
    CZZCSegData segment;
    segment.m_dStartStk = from;
    segment.m_dEndStk = to;
    return segment;
}

class GutterOpsTest : public GutterTest {};

TEST_F(GutterOpsTest, TheDistanceAtAStakeIsTheEntryThereOrTheInterpolationBetween) {
    // Between two entries the distance is linear: at 50 it is 5 + (7 - 5) × 50 / 100 = 6.
    const std::vector<ZDM::StakeAndDist> two = {{0, 5}, {100, 7}};
    // Two entries at one stake: when the first is 0 the second counts, so 100 gives 7. In the next
    // list the first is 3, not 0, and wins over the 7.
    const std::vector<ZDM::StakeAndDist> zeroFirst = {{0, 5}, {100, 0}, {100, 7}};
    const std::vector<ZDM::StakeAndDist> bothSet = {{0, 5}, {100, 3}, {100, 7}};
    const std::vector<ZDM::StakeAndDist> falling = {{0, 7}, {100, 5}};
    const struct {
        const std::vector<ZDM::StakeAndDist>* list;
        double stake;
        double distance;
    } rows[] = {{&two, 50, 6},       {&two, 100, 7},      {&two, 150, 0},     {&two, 0, 5},
                {&zeroFirst, 100, 7}, {&bothSet, 100, 3}, {&falling, 25, 6.5}, {&falling, 75, 5.5}};
    for (const auto& row : rows)
        EXPECT_NEAR(sawgutter::AxisDistanceAt(row.stake, *row.list), row.distance, 1e-12) << row.stake;
    // An empty list gives 0, the same as stake 150 beyond the last entry, so the result alone does
    // not tell a missing entry from a distance of 0.
    EXPECT_EQ(sawgutter::AxisDistanceAt(50, {}), 0);
    EXPECT_EQ(sawgutter::AxisDistanceAt(100, {{100, 1}, {100, 2}, {100, 3}}), 0) << "three entries at a stake";
}

// Both comparisons are strict: with a shared stake of 200 neither segment comes before the other
// and they do not overlap either, while an end of 199 is enough to be before. SegmentBefore is
// asked in both orders because false one way says nothing about the other.
TEST_F(GutterOpsTest, SegmentsTouchingAreNeitherBeforeNorOverlapping) {
    const struct {
        CZZCSegData a, b;
        bool before, after, overlap;
    } rows[] = {
        {Range(100, 200), Range(200, 300), false, false, false},
        {Range(100, 199), Range(200, 300), true, false, false},
        {Range(100, 200), Range(150, 250), false, false, true},
        {Range(100, 200), Range(50, 300), false, false, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(sawgutter::SegmentBefore(row.a, row.b), row.before) << row.b.m_dStartStk;
        EXPECT_EQ(sawgutter::SegmentBefore(row.b, row.a), row.after) << row.b.m_dStartStk;
        EXPECT_EQ(sawgutter::SegmentsOverlap(row.a, row.b), row.overlap) << row.b.m_dStartStk;
    }
    // The three lie apart (200 to 210, 250 to 300), so their order along the road is unambiguous
    // whatever the order in the array.
    sawgutter::SegDataArray segments = {Range(300, 400), Range(100, 200), Range(210, 250)};
    sawgutter::SortSegments(segments);
    EXPECT_EQ(segments[0].m_dStartStk, 100);
    EXPECT_EQ(segments[1].m_dStartStk, 210);
    EXPECT_EQ(segments[2].m_dStartStk, 300);
}

TEST_F(GutterOpsTest, ThePickedXOfASymbolIsItsPointAndOfARectangleItsStartLessTwo) {
    auto* rectangle = new AcDbPolyline();
    // Both vertices have X 12, so the case fixes the offset, 12 - 2 = 10, but not which vertex
    // supplies the X.
    rectangle->addVertexAt(0, AcGePoint2d(12, 3));
    rectangle->addVertexAt(1, AcGePoint2d(12, 4));
    const AcDbObjectId polyline = AddEntity(rectangle);
    const AcDbObjectId circle = AddEntity(new AcDbCircle(AcGePoint3d(kSketchBase.x, 5, 0), AcGeVector3d::kZAxis, 1));
    const AcDbObjectId line = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    double x = 0;
    ASSERT_TRUE(sawgutter::PickedPointX(polyline, x));
    EXPECT_EQ(x, 10);
    ASSERT_TRUE(sawgutter::PickedPointX(circle, x));
    EXPECT_EQ(x, kSketchBase.x);
    // A plain line is no symbol and has no picked X; the caller must look at the result before
    // using x.
    EXPECT_FALSE(sawgutter::PickedPointX(line, x));
    // A symbol of a segment is found by its X.
    CZZCSegData segment;
    // The line goes in first so that the search has to pass over an id without a picked X before
    // it reaches the circle.
    segment.m_arrPointIds.append(line);
    segment.m_arrPointIds.append(circle);
    AcDbObjectId found;
    ASSERT_TRUE(sawgutter::FindPointSymbolNearX(segment, kSketchBase.x, found));
    EXPECT_EQ(found, circle);
    // A hundredth off the symbol is already too far. The id still holds the circle from the call
    // before, so only the return value counts here.
    EXPECT_FALSE(sawgutter::FindPointInSegments(kSketchBase.x + 0.01, {segment}, found));
}

TEST_F(GutterOpsTest, TheNumberFormOfTheConnectionPromptTakesOneToThree) {
    const struct {
        const wchar_t* answers;
        // In the first row 0 and 4 lie outside 1 to 3 and are refused, then 2 is taken. An empty
        // answer means 1, and Esc returns false with the mode left as it was.
        bool result;
        int mode;
    } rows[] = {{L"0\n4\n2", true, 2}, {L"", true, 1}, {L"<esc>", false, 7}};
    for (const auto& row : rows) {
        Script(row.answers);
        // 7 is no valid mode, so a call that leaves the variable alone can be told from one that
        // sets it.
        int mode = 7;
        Printed();
        EXPECT_EQ(sawgutter::AskConnectMode(mode, false), row.result) << row.answers;
        EXPECT_EQ(mode, row.mode) << row.answers;
        if (row.mode == 2) {
            const std::wstring printed = Printed();
            std::size_t refused = 0;
            // Each search starts one character after the last hit, so every refusal is counted
            // once: one for 0 and one for 4.
            for (std::size_t at = printed.find(L"\n 输入有误，请重新输入！"); at != std::wstring::npos;
                 at = printed.find(L"\n 输入有误，请重新输入！", at + 1))
                ++refused;
            EXPECT_EQ(refused, 2u);
        }
    }
    const struct {
        const wchar_t* answer;
        int mode;
    } keywords[] = {{L"", -1}, {L"C", -1}, {L"B", 7}};
    for (const auto& row : keywords) {
        Script(row.answer);
        int mode = 7;
        EXPECT_TRUE(sawgutter::AskConnectMode(mode, true)) << row.answer;
        EXPECT_EQ(mode, row.mode) << row.answer;
    }
}

TEST_F(GutterOpsTest, TheTextStylesOfTheDrawingAreListed) {
    CStringArray names;
    ASSERT_TRUE(sawgutter::ListTextStyles(names));
    bool standard = false;
    // Names are compared without regard to case, and other styles may stand in the list in any
    // order.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        standard = standard || names[i].CompareNoCase(L"Standard") == 0;
    EXPECT_TRUE(standard);
}

} // namespace
