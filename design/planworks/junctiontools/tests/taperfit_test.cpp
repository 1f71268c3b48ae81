// The room of a straight for the fillets at its ends: the taper's sum limit
// and the tangents, the proposals beside a kept radius, a passage's ends
// turning by θ and π − θ, and a taper that turns by nothing.
#include "planworks/junctiontools/taperfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(TaperFit, TheSumLimitOfATaperIsItsChordOverTheHalfAngleTangent) {
    const struct {
        double length, offset, limit;
    } rows[] = {{30, 3.5, 519.530}, {20, 3.25, 251.018}, {12, 3, 100.477}};
    for (const auto& row : rows) {
        const planworks::TaperFit fit = planworks::FitTaper(row.length, row.offset);
        EXPECT_NEAR(fit.SumLimit(), row.limit, 0.0005) << row.length << " " << row.offset;
        // The same limit as (L + g)·g / W with g the chord.
        const double chord = std::hypot(row.length, row.offset);
        EXPECT_NEAR(fit.SumLimit(), (row.length + chord) * chord / row.offset, 1e-9 * row.limit);
        EXPECT_DOUBLE_EQ(fit.room, chord);
        EXPECT_DOUBLE_EQ(fit.tangent1, fit.tangent2);
        // Radii summing to the limit take the whole chord.
        EXPECT_NEAR(fit.Slack(fit.SumLimit() / 3, fit.SumLimit() * 2 / 3), 0, 1e-9 * chord);
    }
}

TEST(TaperFit, AKeptRadiusLeavesTheOtherTheRestOfTheRoom) {
    const planworks::TaperFit fit = planworks::FitTaper(12, 3);
    const double limit = fit.SumLimit();
    EXPECT_NEAR(fit.MaxRadius2(40), limit - 40, 1e-9 * limit);
    EXPECT_NEAR(fit.MaxRadius1(30), limit - 30, 1e-9 * limit);
    EXPECT_LT(fit.MaxRadius2(limit + 1), 0) << "R1 alone too large";
    EXPECT_DOUBLE_EQ(fit.Bound1(), limit);
    EXPECT_DOUBLE_EQ(fit.Bound2(), limit);
}

TEST(TaperFit, APassageSideTurnsByTheAngleAtOneEndAndItsSupplementAtTheOther) {
    // θ 90°, side 10, R1 6, R2 5: R2 below 4 beside R1, R1 below 5 beside R2.
    const planworks::TaperFit right = planworks::FitStraight(10, std::numbers::pi / 2, std::numbers::pi / 2);
    EXPECT_NEAR(right.MaxRadius2(6), 4.0, 1e-9);
    EXPECT_NEAR(right.MaxRadius1(5), 5.0, 1e-9);
    EXPECT_LT(right.Slack(6, 5), 0);
    // θ 60°: tan 30° at the first end, 1 / tan 30° at the other.
    const double theta = std::numbers::pi / 3;
    const planworks::TaperFit acute = planworks::FitStraight(10, theta, std::numbers::pi - theta);
    const double t = std::tan(theta / 2);
    EXPECT_NEAR(acute.Needed(3, 2), t * 3 + 2 / t, 1e-9);
    EXPECT_NEAR(acute.MaxRadius2(3), t * (10 - t * 3), 1e-9);
    EXPECT_NEAR(acute.MaxRadius1(2), (10 - 2 / t) / t, 1e-9);
    EXPECT_NEAR(acute.Bound1(), 10 / t, 1e-9);
    EXPECT_NEAR(acute.Bound2(), t * 10, 1e-9);
}

TEST(TaperFit, AFilletThatTurnsByNothingTakesNoRoom) {
    const planworks::TaperFit flat = planworks::FitTaper(30, 0);
    EXPECT_DOUBLE_EQ(flat.Needed(50, 50), 0);
    EXPECT_TRUE(std::isinf(flat.SumLimit()));
    EXPECT_TRUE(std::isinf(flat.MaxRadius1(50)));
}

} // namespace
