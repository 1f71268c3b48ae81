// The stake ranges of the curved plan elements: straights only advance the
// running stake, arcs and spirals give their ranges.
#include "roadcore/sectiondata/curvestakes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// A curve of elements (kind, length) in travel order.
HhQx::CQxData Curve(std::initializer_list<std::pair<int, double>> elements) {
    HhQx::CQxData curve;
    for (const auto& [kind, length] : elements) {
        HhQx::CQxdy element;
        element.nType = kind;
        element.L = length;
        curve.m_qxdyArr.Add(element);
    }
    return curve;
}

TEST(CurveElementStakes, StraightsAdvanceTheStakeAndCurvesGiveTheirRanges) {
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    // Line 100, spiral 40, arc 60, spiral 40; then line 50, arc 30.
    curves.Add(Curve({{0, 100}, {2, 40}, {1, 60}, {2, 40}}));
    curves.Add(Curve({{0, 50}, {1, 30}}));
    CArray<ZDM::EntStake, const ZDM::EntStake&> stakes;
    stakes.Add(ZDM::EntStake{1, 2, true}); // emptied first
    ZDM::CurveElementStakes(curves, 1000, stakes);
    const struct {
        double start, end;
        bool arc;
    } want[] = {{1100, 1140, false}, {1140, 1200, true}, {1200, 1240, false}, {1290, 1320, true}};
    ASSERT_EQ(stakes.GetSize(), static_cast<INT_PTR>(std::size(want)));
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        EXPECT_DOUBLE_EQ(stakes[i].m_dStartStake, want[i].start) << i;
        EXPECT_DOUBLE_EQ(stakes[i].m_dEndStake, want[i].end) << i;
        EXPECT_EQ(stakes[i].m_bArc, want[i].arc) << i;
    }
    // Only straights: nothing.
    CArray<HhQx::CQxData, const HhQx::CQxData&> straight;
    straight.Add(Curve({{0, 100}}));
    ZDM::CurveElementStakes(straight, 0, stakes);
    EXPECT_EQ(stakes.GetSize(), 0);
}

} // namespace
