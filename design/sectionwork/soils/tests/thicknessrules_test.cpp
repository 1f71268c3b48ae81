// The soil replacement rules as tables: width rows to strips and back, the
// strips' checks, the boards' default strips and the segments' checks.
#include "sectionwork/soils/thicknessrules.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using sectionwork::ThicknessRow;
using Strip = std::pair<double, double>;
// Passed as the last argument of every segment check in these tests.
constexpr double kThickStep = 0.001;

// Copies the strips into pairs of width and thickness, in that order, so that whole lists compare
// with one EXPECT_EQ.
std::vector<Strip> StripsOf(const HDM::CDistHighArray& strips) {
    std::vector<Strip> out;
    for (INT_PTR i = 0; i < strips.GetSize(); ++i)
        out.emplace_back(strips[i].m_dDist, strips[i].m_dHigh);
    return out;
}

std::vector<std::vector<double>> RowsOf(const std::vector<ThicknessRow>& rows) {
    std::vector<std::vector<double>> out;
    for (const ThicknessRow& r : rows)
        out.push_back({r.start, r.end, r.thick});
    return out;
}

// Every segment gets the same thickness of 0.3, so the outcomes differ only through the stakes.
HDM::CHthnDataArray ThicknessSegments(std::initializer_list<std::pair<double, double>> spans) {
    HDM::CHthnDataArray segments;
    for (const auto& [start, end] : spans) {
        HDM::CHthnData d;
        d.m_dStartStake = start;
        d.m_dEndStake = end;
        d.m_dThick = 0.3;
        segments.Add(d);
    }
    return segments;
}

// The interaction object is shared by the whole process. Resetting it on both sides of a test
// keeps a queued answer from reaching the next one.
class ThicknessRulesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { platform::Interaction::Instance().Reset(); }
};

TEST_F(ThicknessRulesTest, RowsBecomeStripsAndTheStripsAreChecked) {
    struct Row {
        std::vector<ThicknessRow> rows;
        std::vector<Strip> strips;
        const wchar_t* error; // empty: the strips pass
    };
    // A strip holds a width, not a position. Rows 0-3 and 4-6 give widths 3, 1 and 2, the middle
    // one a gap of thickness 0. An overlap shows as a negative gap: 2 - 3 = -1. The row 0-0 is
    // dropped, but 1-1 stays as a strip of width 0 and fails the check.
    const Row rows[] = {
        {{{0, 3, 0.5}, {4, 6, 0.3}}, {{3, 0.5}, {1, 0}, {2, 0.3}}, L""},
        {{{4, 6, 0.3}, {0, 3, 0.5}}, {{3, 0.5}, {1, 0}, {2, 0.3}}, L""},
        {{{0, 2, 0.3}, {2, 5, 0.3}}, {{2, 0.3}, {3, 0.3}}, L""},
        {{{0, 3, 0.5}, {2, 6, 0.3}}, {{3, 0.5}, {-1, 0}, {4, 0.3}}, L"第1行和第2行的距离有重叠，请检查"},
        {{{1, 1, 0.4}}, {{1, 0}, {0, 0.4}}, L"第1行的结束距离小于起始距离，请检查"},
        {{{0, 3, 0}, {0, 0, 0.5}, {3, 5, 0.2}}, {{3, 0}, {2, 0.2}}, L""},
    };
    for (const Row& row : rows) {
        const HDM::CDistHighArray strips = sectionwork::ThicknessStripsFromRows(row.rows);
        EXPECT_EQ(StripsOf(strips), row.strips);
        CString error;
        EXPECT_EQ(sectionwork::CheckThicknessStrips(error, strips), *row.error == 0);
        EXPECT_EQ(std::wstring(error), row.error);
    }
    // The gap strip must not come back as a row, yet its width still counts: the second row starts
    // at 3 + 1 = 4.
    const auto back = sectionwork::ThicknessRowsFromStrips(
        sectionwork::ThicknessStripsFromRows({{0, 3, 0.5}, {4, 6, 0.3}}));
    EXPECT_EQ(RowsOf(back), (std::vector<std::vector<double>>{{0, 3, 0.5}, {4, 6, 0.3}})) << "shown again as typed";
}

TEST_F(ThicknessRulesTest, BoardsGiveRowsOfTwentyCentimetres) {
    // Board widths add up from 0: 7.5, then 7.5 + 3 = 10.5, then 10.5 + 2 = 12.5.
    const auto rows = sectionwork::ThicknessRowsFromStrips(sectionwork::ThicknessStripsFromBoards({7.5, 3, 2}));
    EXPECT_EQ(RowsOf(rows), (std::vector<std::vector<double>>{{0, 7.5, 0.2}, {7.5, 10.5, 0.2}, {10.5, 12.5, 0.2}}));
}

TEST_F(ThicknessRulesTest, SegmentsAsATable) {
    struct Row {
        std::initializer_list<std::pair<double, double>> spans;
        double minStake, maxStake;
        const wchar_t* error;
        int bad;
        size_t kept;
    };
    const double open = sectionwork::kOpenStakeRange;
    // The bad index counts from 0, the message from 1. The 0-0 segment is removed first, so
    // 100-100 is reported at index 0 and one segment is kept.
    const Row rows[] = {
        {{{0, 100}, {100, 200}}, -open, open, L"", -1, 2},
        {{{0, 100}, {50, 200}}, -open, open, L"第1段桩号和第2段桩号重复,请修改。", 0, 2},
        {{{0, 100}, {300, 400}, {50, 60}}, -open, open, L"第1段桩号和第3段桩号重复,请修改。", 0, 3},
        {{{0, 0}, {100, 100}}, -open, open, L"起始桩号必须小于结束桩号。", 0, 1},
        // Kept and checked: only a segment at 0 is an empty one.
        {{{-50, -10}}, -open, open, L"", -1, 1},
        // A road from K0+000 is checked as any other.
        {{{-50, -10}}, 0, 500, L"起始桩号不能小于最小桩号，\n且结束桩号不能大于最大桩号。", 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(platform::WideToUtf8(row.error)));
        platform::Interaction::Instance().Reset();
        // Declines the question about a segment outside the stake range, so that case ends in an
        // error. Rows that ask nothing leave the answer queued, hence the reset on each pass.
        platform::Interaction::Instance().Push(L"no");
        HDM::CHthnDataArray segments = ThicknessSegments(row.spans);
        CString error;
        int bad = -1;
        EXPECT_EQ(sectionwork::CheckThicknessSegments(error, bad, segments, row.minStake, row.maxStake, kThickStep),
                  *row.error == 0);
        EXPECT_EQ(std::wstring(error), row.error);
        EXPECT_EQ(bad, row.bad);
        // Counted after the check, because the check itself removes empty segments from the array.
        EXPECT_EQ(static_cast<size_t>(segments.GetSize()), row.kept);
    }
}

TEST_F(ThicknessRulesTest, ASegmentBeyondTheRoadIsSavedAfterAYes) {
    platform::Interaction::Instance().Push(L"yes");
    HDM::CHthnDataArray segments = ThicknessSegments({{100, 600}});
    CString error;
    int bad = -1;
    EXPECT_TRUE(sectionwork::CheckThicknessSegments(error, bad, segments, 0, 500, kThickStep));
    // An empty queue proves the question was put; the check returning true would not show that by
    // itself.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << "asked";
}

} // namespace
