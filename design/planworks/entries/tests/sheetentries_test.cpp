// The sheet cutting entries: the segments of cut-line stakes and of the
// cut modes.
#include "planworks/entries/sheetentries.h"

#include "plantest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::P;

// Checks how cut-line stakes become overlapping sheet segments and which of its two inputs each
// cut mode uses: mode 0 the fixed segments, mode 1 the stakes, mode 2 neither. SegmentPairs turns
// the results into number pairs, so whole lists compare in order.
std::vector<std::pair<double, double>> SegmentPairs(const std::vector<StakeSeg>& segments) {
    std::vector<std::pair<double, double>> out;
    for (const StakeSeg& s : segments)
        out.emplace_back(s.start, s.end);
    return out;
}

// With overlap 10 the inner stake 300 ends one segment at 310 and starts the next at 290, whatever
// order the stakes come in. The last of several segments stops at its stake, but a lone one still
// runs on, 500 to 510. Of two stakes closer than 0.001 the one met first stays, hence 510.0005.
TEST(CutLineSegments, NeighbouringStakesOverlapIntoTheNextSheet) {
    const double step = 0.001;
    const struct {
        const char* name;
        std::vector<double> stakes;
        std::vector<std::pair<double, double>> segments;
    } rows[] = {
        {"three lines", {300, 100, 500}, {{100, 310}, {290, 500}}},
        {"two lines", {100, 500}, {{100, 510}}},
        {"four lines", {100, 300, 500, 700}, {{100, 310}, {290, 510}, {490, 700}}},
        {"a near stake met second is dropped", {100, 500, 500.0005}, {{100, 510}}},
        {"and met first the same", {100, 500.0005, 500}, {{100, 510.0005}}},
        {"one line", {100}, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SegmentPairs(planworks::CutLineSegments(row.stakes, 10, step)), row.segments) << row.name;
}

TEST(SheetSegmentsByMode, FixedLengthCutLinesAndTheFrameModeThatCutsNothing) {
    const std::vector<StakeSeg> fixed = {StakeSeg(0, 280), StakeSeg(280, 560)};
    const std::vector<double> stakes = {100, 300, 500};
    EXPECT_EQ(SegmentPairs(planworks::SheetSegmentsByMode(0, fixed, stakes, 10, 0.001)),
              (std::vector<std::pair<double, double>>{{0, 280}, {280, 560}}));
    EXPECT_EQ(SegmentPairs(planworks::SheetSegmentsByMode(1, fixed, stakes, 10, 0.001)),
              (std::vector<std::pair<double, double>>{{100, 310}, {290, 500}}));
    EXPECT_TRUE(planworks::SheetSegmentsByMode(2, fixed, stakes, 10, 0.001).empty());
}

} // namespace
