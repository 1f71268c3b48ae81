// The slope parameter checks as tables: segments sorted, empty ones dropped,
// overlapping or reversed stake ranges, out-of-range segments asked about,
// height ranges checked pair by pair.
#include "sectionwork/slopeparams/spdchecks.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Span = std::pair<double, double>;
// The stake tolerance for the tables here, small against the whole-number stakes they use.
constexpr double kSpdStep = 0.001;

// Sets the stakes alone and keeps the order given, so a table can hold unsorted, empty or reversed
// segments.
HDM::CNewSpdArray SpdSegments(std::initializer_list<Span> spans) {
    HDM::CNewSpdArray segments;
    for (const Span& s : spans) {
        HDM::CNewSpdData d;
        d.m_dStartStake = s.first;
        d.m_dEndStake = s.second;
        segments.Add(d);
    }
    return segments;
}

// Puts the height ranges into a single segment. Bands that a new segment may bring along are
// removed first, so that the numbers in the messages match the table.
HDM::CNewSpdArray SpdBands(std::initializer_list<Span> heights) {
    HDM::CNewSpdArray segments = SpdSegments({{0, 100}});
    segments[0].m_bands.RemoveAll();
    for (const Span& h : heights) {
        HDM::CFillDigSpdData band;
        band.m_dLowHeight = h.first;
        band.m_dHighHeight = h.second;
        segments[0].m_bands.Add(band);
    }
    return segments;
}

// Turns the segments into plain pairs that can be compared whole. Exact comparison works, as the
// checks move stakes but never recalculate them.
std::vector<Span> SpdSpans(const HDM::CNewSpdArray& segments) {
    std::vector<Span> spans;
    for (INT_PTR i = 0; i < segments.GetSize(); ++i)
        spans.emplace_back(segments[i].m_dStartStake, segments[i].m_dEndStake);
    return spans;
}

class SpdChecksTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { platform::Interaction::Instance().Reset(); }
};

TEST_F(SpdChecksTest, SegmentsAsATable) {
    struct Row {
        std::initializer_list<Span> spans;
        bool left;
        const wchar_t* error; // empty: passes
        // The segments left after sorting and dropping, expected for refused rows too, since the
        // array changes either way.
        std::vector<Span> kept;
    };
    // In the fourth row the first 0 to 0 is dropped at its own turn and the second while looking
    // for the neighbour of 0 to 100. In the fifth, 100 to 100 is not empty, so it is refused.
    const Row rows[] = {
        {{{0, 100}, {100, 200}}, true, L"", {{0, 100}, {100, 200}}},
        {{{0, 100}, {99, 200}}, true, L"左侧数据:第1段桩号和第2段桩号重复,请修改。", {{0, 100}, {99, 200}}},
        {{{100, 200}, {0, 100}}, false, L"", {{0, 100}, {100, 200}}},
        {{{0, 0}, {0, 100}, {0, 0}, {100, 200}}, true, L"", {{0, 100}, {100, 200}}},
        {{{100, 100}}, false, L"右侧数据:起始桩号必须小于结束桩号。", {{100, 100}}},
        {{{0, 100}, {0, 50}}, true, L"左侧数据:第1段桩号和第2段桩号重复,请修改。", {{0, 100}, {0, 50}}},
    };
    for (const Row& row : rows) {
        HDM::CNewSpdArray segments = SpdSegments(row.spans);
        // Has to come before the check, which compares neighbours alone.
        sectionwork::SortSpdSegments(segments, kSpdStep);
        CString error;
        // The same wide limits that SpdListedStakeRange gives for an empty list, so no segment is
        // asked about and no answer is queued.
        const bool passed = sectionwork::CheckSpdSegments(error, segments, row.left, -1e30, 1e30, kSpdStep);
        SCOPED_TRACE(std::string(platform::WideToUtf8(error.GetString())));
        EXPECT_EQ(passed, *row.error == 0);
        EXPECT_EQ(std::wstring(error), row.error);
        EXPECT_EQ(SpdSpans(segments), row.kept);
    }
}

TEST_F(SpdChecksTest, ASegmentOutsideTheRoadIsAskedAbout) {
    for (const wchar_t* answer : {L"no", L"yes"}) {
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(answer);
        // Ends 100 beyond the road's 500, so the outcome hangs on the answer: No keeps the error,
        // Yes clears it.
        HDM::CNewSpdArray segments = SpdSegments({{100, 600}});
        CString error;
        const bool passed = sectionwork::CheckSpdSegments(error, segments, true, 100, 500, kSpdStep);
        EXPECT_EQ(passed, *answer == L'y');
        EXPECT_EQ(std::wstring(error),
                  passed ? L"" : L"左侧数据:起始桩号不能小于最小桩号且结束桩号不能大于最大桩号。");
        EXPECT_TRUE(platform::Interaction::Instance().Pending() == 0) << "the question was asked";
    }
    // Without a stake range nothing is asked.
    HDM::CNewSpdArray free = SpdSegments({{0, 600}});
    CString error;
    // A range of 0 to 0 has no width, which skips the question for a segment ending at 600.
    EXPECT_TRUE(sectionwork::CheckSpdSegments(error, free, true, 0, 0, kSpdStep));
}

TEST_F(SpdChecksTest, HeightRangesArePairedEveryOneWithEveryOther) {
    struct Row {
        std::initializer_list<Span> heights;
        const wchar_t* error;
    };
    // The third row needs the full pairing: 0 to 1 and 2 to 3 are apart, but 0.5 to 1.5 cuts into
    // the first range, which is not its neighbour. The first row shows that ranges meeting at 1
    // are allowed.
    const Row rows[] = {
        {{{0, 1}, {1, 3}}, L""},
        {{{0, 2}, {1, 3}}, L"右侧数据:第1段填挖范围和第2段填挖范围重复,请修改。"},
        {{{0, 1}, {2, 3}, {0.5, 1.5}}, L"右侧数据:第1段填挖范围和第3段填挖范围重复,请修改。"},
        {{{0, 0}}, L"右侧数据:填挖高范围设置错误。"},
        {{{2, 1}}, L"右侧数据:填挖高范围设置错误。"},
        {{{0, 1}, {0, 3}}, L"右侧数据:第1段填挖范围和第2段填挖范围重复,请修改。"},
    };
    for (const Row& row : rows) {
        CString error;
        const bool passed = sectionwork::CheckSpdRanges(error, SpdBands(row.heights), false);
        EXPECT_EQ(passed, *row.error == 0) << platform::WideToUtf8(row.error);
        EXPECT_EQ(std::wstring(error), row.error);
    }
}

} // namespace
