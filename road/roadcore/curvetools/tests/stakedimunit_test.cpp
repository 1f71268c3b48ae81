// One stake label: where each style puts its flag and texts, the readable
// direction, the elevation texts and the stake text.
#include "stakedimtest.h"

#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/texts.h"

#include "roadstore/brokenchain.h"

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using stakedimtest::Drawn;
using stakedimtest::P;
using stakedimtest::StakeDimTest;

constexpr const wchar_t* kDimUnitApp = L"AUTO_STK_K";
constexpr double kDimUnitTol = 1e-6;
constexpr double kHalfPi = ge::kPi / 2;
constexpr double kHeight = 2.5;

class StakeDimUnitTest : public StakeDimTest {
protected:
    // Settings with every length different, so that a mix-up shows.
    static CStakeDimSet Settings(int style) {
        CStakeDimSet set;
        set.m_nDimStyle = style;
        set.m_BaseSet.m_bTailOnly = 0;
        set.m_BaseSet.m_sPrefix = L"K";
        set.m_BaseSet.m_bDesignElev = 1;
        set.m_BaseSet.m_bGroundElev = 1;
        set.m_BaseSet.m_nElevDigits = 3;
        set.m_dMarkLen = 2;
        set.m_dMarkWidth = 0.2;
        set.m_dMarkToStakeLine = 1;
        set.m_dMarkToText = 0.5;
        set.m_dMarkToEdge = 10;
        set.m_dLeaderOffset = 10;
        set.m_dLeaderLen = 100;
        set.m_dRadius = 1;
        set.m_dLeaderTextHeight = 2.5;
        return set;
    }
    static CStakeDimUnit Unit(double angle) {
        CStakeDimUnit unit;
        unit.m_dStake = 130;
        unit.m_dAng = angle;
        unit.m_pt = P(0, 0);
        unit.m_sAppName = kDimUnitApp;
        unit.m_dDesignElev = 12.345;
        unit.m_dGroundElev = 11.987;
        return unit;
    }
    std::vector<Drawn> Draw(CStakeDimUnit& unit, const CStakeDimSet& set) {
        EXPECT_TRUE(unit.Dim(set, 1000, kHeight));
        return Entities({kDimUnitApp});
    }
    static const Drawn* Text(const std::vector<Drawn>& elements, const std::wstring& text) {
        for (const Drawn& element : elements)
            if (element.kind == L"TEXT" && element.text == text) return &element;
        return nullptr;
    }
    static int Count(const std::vector<Drawn>& elements, const wchar_t* kind) {
        int n = 0;
        for (const Drawn& element : elements)
            n += element.kind == kind ? 1 : 0;
        return n;
    }
};

// Where the texts of each style stand for a road running east (left is +y);
// a text that would point south is turned to point north about its
// alignment point, justified from its opposite corner.
TEST_F(StakeDimUnitTest, EachStylePlacesItsFlagAndTexts) {
    const struct {
        const char* what;
        int style, mark, parallel, largeSide, bottom;
        double sx, sy;
        int sjust;
        double rotation;
        double ex, ey;
        int ejust;
        int flags, circles, lines;
    } rows[] = {
        {"centred, larger side", 0, 0, 0, 1, 0, 0.5, 0, DL::kTopCenter, kHalfPi, -0.5, 0, DL::kBottomCenter, 1,
         0, 0},
        {"centred, smaller side", 0, 1, 0, 0, 0, -0.5, 0, DL::kBottomCenter, kHalfPi, 0.5, 0, DL::kTopCenter,
         2, 0, 0},
        {"centred, circle", 0, 2, 0, 1, 0, 0.5, 0, DL::kTopCenter, kHalfPi, -0.5, 0, DL::kBottomCenter, 0, 1,
         0},
        {"left, along", 1, 0, 1, 1, 0, 0, 3.5, DL::kBottomCenter, 0, 0, 6.5, DL::kBottomCenter, 1, 0, 0},
        {"left, cross, across, middle", 1, 1, 0, 1, 0, 0, 2.5, DL::kMidLeft, kHalfPi, -3, 2, DL::kMidLeft, 2,
         0, 0},
        {"left, across, smaller side, bottom", 1, 0, 0, 0, 1, -0.5, 3.5, DL::kBottomLeft, kHalfPi, 3, 3,
         DL::kBottomLeft, 1, 0, 0},
        {"left, circle: no flag, placed as the cross", 1, 2, 1, 1, 0, 0, 2.5, DL::kBottomCenter, 0, 0, 5.5,
         DL::kBottomCenter, 0, 0, 0},
        {"right, along", 2, 0, 1, 1, 0, 0, -3.5, DL::kTopCenter, 0, 0, -6.5, DL::kTopCenter, 1, 0, 0},
        {"right, circle draws the cross", 2, 2, 0, 1, 0, 0, -2.5, DL::kMidRight, kHalfPi, -3, -2,
         DL::kMidRight, 2, 0, 0},
        {"off the road, left, along", 3, 0, 1, 1, 0, 0, 12.5, DL::kBottomCenter, 0, 0, 15, DL::kBottomCenter,
         1, 0, 0},
        {"off the road, right, across", 4, 1, 0, 0, 1, 0, -11.5, DL::kMidRight, kHalfPi, 3, -11,
         DL::kMidRight, 2, 0, 0},
        {"lead-out left, circle, along", 5, 2, 1, 1, 0, 0, 110.5, DL::kBottomCenter, 0, 0, 113,
         DL::kBottomCenter, 0, 1, 1},
        {"lead-out right, across", 6, 0, 0, 1, 0, 0.5, -110, DL::kTopLeft, kHalfPi, -0.5, -110,
         DL::kBottomLeft, 1, 0, 1},
        {"lead-out left, across, smaller side", 5, 1, 0, 0, 0, -0.5, 110, DL::kBottomRight, kHalfPi, 0.5, 110,
         DL::kTopRight, 2, 0, 1},
    };
    for (const auto& r : rows) {
        CStakeDimSet set = Settings(r.style);
        set.m_nMarkType = r.mark;
        set.m_bParallel = r.parallel;
        set.m_bLargeSide = r.largeSide;
        set.m_bAlignBottom = r.bottom;
        CStakeDimUnit unit = Unit(0);
        const std::vector<Drawn> elements = Draw(unit, set);
        const Drawn* stake = Text(elements, L"K0+130");
        const Drawn* elevation = Text(elements, L"12.345(11.987)");
        ASSERT_NE(stake, nullptr) << r.what;
        ASSERT_NE(elevation, nullptr) << r.what;
        EXPECT_NEAR(stake->at.x, P(r.sx, r.sy).x, kDimUnitTol) << r.what;
        EXPECT_NEAR(stake->at.y, P(r.sx, r.sy).y, kDimUnitTol) << r.what;
        EXPECT_EQ(stake->justify, r.sjust) << r.what;
        EXPECT_NEAR(ge::normalizeAngle(stake->rotation), ge::normalizeAngle(r.rotation), kDimUnitTol) << r.what;
        EXPECT_DOUBLE_EQ(stake->height, kHeight) << r.what;
        EXPECT_NEAR(elevation->at.x, P(r.ex, r.ey).x, kDimUnitTol) << r.what;
        EXPECT_NEAR(elevation->at.y, P(r.ex, r.ey).y, kDimUnitTol) << r.what;
        EXPECT_EQ(elevation->justify, r.ejust) << r.what;
        EXPECT_EQ(Count(elements, L"LWPOLYLINE"), r.flags) << r.what;
        EXPECT_EQ(Count(elements, L"CIRCLE"), r.circles) << r.what;
        EXPECT_EQ(Count(elements, L"LINE"), r.lines) << r.what;
        for (const Drawn& element : elements) {
            EXPECT_EQ(element.layer, L"VR-ZH-DIM") << r.what;
            EXPECT_EQ(element.style, r.style) << r.what;
            // Only the lead line names no stake.
            if (element.kind != L"LINE" || r.style < 5) {
                EXPECT_DOUBLE_EQ(element.stake, 130) << r.what;
            }
        }
        Erase(elements);
    }
}

TEST_F(StakeDimUnitTest, TheFlagSpansAcrossTheRoadAtItsWidth) {
    CStakeDimUnit unit = Unit(0);
    CStakeDimSet set = Settings(1);
    set.m_bParallel = 1;
    const std::vector<Drawn> elements = Draw(unit, set);
    ASSERT_EQ(Count(elements, L"LWPOLYLINE"), 1);
    for (const Drawn& element : elements) {
        if (element.kind != L"LWPOLYLINE") continue;
        EXPECT_NEAR(element.width, 0.2, kDimUnitTol);
        EXPECT_NEAR(element.at.distanceTo(P(0, 3)) + element.to.distanceTo(P(0, 1)), 0, kDimUnitTol);
    }
}

TEST_F(StakeDimUnitTest, DirectionsAreTurnedToReadFromTheirOwnSide) {
    const struct {
        double angle, rotation;
        int justify;
    } rows[] = {
        {kHalfPi, kHalfPi, DL::kBottomCenter},
        {3 * kHalfPi, kHalfPi, DL::kTopCenter},
        {ge::kPi, 0, DL::kTopCenter},
        {-kHalfPi / 2, 7 * kHalfPi / 2, DL::kBottomCenter},
    };
    for (const auto& r : rows) {
        CStakeDimSet set = Settings(1);
        set.m_bParallel = 1;
        CStakeDimUnit unit = Unit(r.angle);
        const std::vector<Drawn> elements = Draw(unit, set);
        const Drawn* stake = Text(elements, L"K0+130");
        ASSERT_NE(stake, nullptr) << r.angle;
        EXPECT_NEAR(ge::normalizeAngle(stake->rotation), r.rotation, kDimUnitTol) << r.angle;
        EXPECT_EQ(stake->justify, r.justify) << r.angle;
        EXPECT_NEAR(ge::normalizeAngle(unit.m_dAng), r.rotation, kDimUnitTol)
            << "the unit keeps the readable direction";
        // The text stands left of the road whichever way it reads.
        const double out = r.angle + kHalfPi;
        EXPECT_NEAR(stake->at.x, P(3.5 * std::cos(out), 0).x, kDimUnitTol) << r.angle;
        EXPECT_NEAR(stake->at.y, P(0, 3.5 * std::sin(out)).y, kDimUnitTol) << r.angle;
        Erase(elements);
    }
    EXPECT_FALSE(CStakeDimUnit::AngIs23XiangXian(kHalfPi));
    EXPECT_TRUE(CStakeDimUnit::AngIs23XiangXian(3 * kHalfPi));
    EXPECT_TRUE(CStakeDimUnit::AngIs23XiangXian(-kHalfPi - 0.1));
}

// Texts across the road read from the bottom or the right of the sheet in
// every direction of the road, and stay where the style puts them: the
// stake text starts a text gap past the flag's end on the left (1 flag to
// stake line + 2 flag + 0.5 gap out) and runs outwards from there, its
// middle on the stake, whichever way it reads.
TEST_F(StakeDimUnitTest, TextsAcrossTheRoadReadFromTheBottomOrTheRightAndStayBesideTheFlag) {
    for (double degrees : {0.0, 60.0, 90.0, 120.0, 180.0, 240.0, 270.0, 300.0}) {
        const double theta = degrees * ge::kPi / 180;
        CStakeDimSet set = Settings(1);
        set.m_bParallel = 0;
        set.m_bAlignBottom = 0;
        set.m_bLargeSide = 0;
        set.m_BaseSet.m_bDesignElev = 0;
        set.m_BaseSet.m_bGroundElev = 0;
        CStakeDimUnit unit = Unit(theta);
        const std::vector<Drawn> elements = Draw(unit, set);
        const Drawn* stake = Text(elements, L"K0+130");
        ASSERT_NE(stake, nullptr) << degrees;
        const double rotation = ge::normalizeAngle(stake->rotation);
        EXPECT_TRUE(rotation <= kHalfPi + kDimUnitTol || rotation > 3 * kHalfPi) << degrees << ": " << rotation;
        const double left = theta + kHalfPi;
        EXPECT_NEAR(stake->at.x, P(3.5 * std::cos(left), 0).x, kDimUnitTol) << degrees;
        EXPECT_NEAR(stake->at.y, P(0, 3.5 * std::sin(left)).y, kDimUnitTol) << degrees;
        // A text starts at a middle-left point and ends at a middle-right one.
        ASSERT_TRUE(stake->justify == DL::kMidLeft || stake->justify == DL::kMidRight) << degrees;
        const double runs = stake->rotation + (stake->justify == DL::kMidRight ? ge::kPi : 0);
        EXPECT_NEAR(std::cos(runs - left), 1, kDimUnitTol) << degrees;
        Erase(elements);
    }
}

TEST_F(StakeDimUnitTest, ElevationsOnlyWhenAskedExceptTheLeadOutFraction) {
    for (int style = 0; style <= 7; ++style) {
        CStakeDimSet set = Settings(style);
        set.m_bLargeSide = 1;
        set.m_nLeaderDir = 1;
        set.m_BaseSet.m_bDesignElev = 0;
        set.m_BaseSet.m_bGroundElev = 0;
        CStakeDimUnit unit = Unit(0);
        const std::vector<Drawn> elements = Draw(unit, set);
        EXPECT_EQ(Count(elements, L"TEXT"), style == 7 ? 3 : 1) << style;
        if (style == 7) {
            // The ground elevation plain below the bar, the design one in
            // parentheses above it.
            const Drawn* ground = Text(elements, L"11.987");
            const Drawn* design = Text(elements, L"(12.345)");
            ASSERT_NE(ground, nullptr);
            ASSERT_NE(design, nullptr);
            EXPECT_EQ(ground->justify, DL::kBottomCenter);
            EXPECT_EQ(design->justify, DL::kTopCenter);
            EXPECT_GT(design->at.x, ground->at.x);
        }
        Erase(elements);
    }
    // Only the ground elevation: in parentheses, no design value.
    CStakeDimSet set = Settings(0);
    set.m_BaseSet.m_bDesignElev = 0;
    set.m_BaseSet.m_nElevDigits = 2;
    CStakeDimUnit unit = Unit(0);
    EXPECT_NE(Text(Draw(unit, set), L"(11.99)"), nullptr);
}

TEST_F(StakeDimUnitTest, TheLeadOutFractionStandsAtTheLeadLinesEnd) {
    CStakeDimSet set = Settings(7);
    set.m_bLargeSide = 1;
    set.m_nLeaderDir = 1; // to the right, the text reading along the line
    CStakeDimUnit unit = Unit(0);
    std::vector<Drawn> elements = Draw(unit, set);
    const Drawn* stake = Text(elements, L"K0+130");
    ASSERT_NE(stake, nullptr);
    EXPECT_NEAR(stake->at.y, P(0, -100.5).y, kDimUnitTol);
    EXPECT_EQ(stake->justify, DL::kMidRight);
    EXPECT_EQ(Count(elements, L"LINE"), 2) << "the lead line and the bar";
    EXPECT_EQ(Count(elements, L"CIRCLE"), 1);
    Erase(elements);

    set.m_nLeaderDir = 0; // to the left: the text reads back to S1
    CStakeDimUnit left = Unit(0);
    elements = Draw(left, set);
    stake = Text(elements, L"K0+130");
    ASSERT_NE(stake, nullptr);
    EXPECT_NEAR(stake->at.y, P(0, 100.5).y, kDimUnitTol);
    EXPECT_EQ(stake->justify, DL::kMidLeft);
    Erase(elements);

    // A side that is neither: the circle alone.
    set.m_bLargeSide = 2;
    CStakeDimUnit odd = Unit(0);
    elements = Draw(odd, set);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].kind, L"CIRCLE");
}

TEST_F(StakeDimUnitTest, ACircleOfNoRadiusIsNoFlag) {
    CStakeDimSet set = Settings(5);
    set.m_nMarkType = 2;
    set.m_dRadius = 0;
    CStakeDimUnit unit = Unit(0);
    const std::vector<Drawn> elements = Draw(unit, set);
    EXPECT_EQ(Count(elements, L"CIRCLE"), 0);
    EXPECT_EQ(Count(elements, L"LINE"), 1);
}

TEST_F(StakeDimUnitTest, TheStakeTextTakesTheChainAndTheName) {
    CBrokenChain chain;
    chain.AddOneBC(100, 120);
    const struct {
        bool chained;
        const wchar_t* name;
        const wchar_t* text;
    } rows[] = {
        {false, L"", L"K0+130"},
        {true, L"", L"K0+150"},
        {false, L"QZ ", L"QZ K0+130"},
    };
    for (const auto& r : rows) {
        CStakeDimUnit unit = Unit(0);
        unit.m_sPointName = r.name;
        if (r.chained) unit.m_pBrokenChain = &chain;
        unit.m_set = Settings(0);
        unit.m_dRefStake = 1000;
        EXPECT_EQ(std::wstring(unit.GetStakeDimStr()), r.text);
    }

    // A copy takes the chain only from a unit that has one.
    CStakeDimUnit chained = Unit(0);
    chained.m_pBrokenChain = &chain;
    CStakeDimUnit plain = Unit(0);
    plain.m_dStake = 7;
    chained = plain;
    EXPECT_EQ(chained.m_pBrokenChain, &chain);
    EXPECT_DOUBLE_EQ(chained.m_dStake, 7);
    CStakeDimUnit copy(chained);
    EXPECT_EQ(copy.m_pBrokenChain, &chain);
}

TEST_F(StakeDimUnitTest, AStyleOutsideTheEightDrawsNothing) {
    CStakeDimUnit unit = Unit(0);
    EXPECT_TRUE(unit.Dim(Settings(8), 1000, kHeight));
    EXPECT_TRUE(Entities({kDimUnitApp}).empty());
}

} // namespace
