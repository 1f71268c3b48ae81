// The corners of the islands between three lines filleted once their checks
// have passed, with the group and the dimensions they leave.
#include "plantest.h"

#include "planworks/islands/islanddraw.h"
#include "planworks/junctiontools/curveedits.h"

#include "db/dbents.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::P;

class IslandCornersTest : public plantest::PlanTest {
protected:
    // The kerb fillet asks the drafting module how large a radius fits.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    static double RadiusOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        return arc.openStatus() == Acad::eOk ? arc->radius() : -1;
    }
    static std::vector<std::wstring> Texts(const planworks::IslandDrawn& drawn) {
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < drawn.aligned.GetSize(); ++i) texts.emplace_back(drawn.aligned[i].m_text);
        for (INT_PTR i = 0; i < drawn.radial.GetSize(); ++i) texts.emplace_back(drawn.radial[i].m_text);
        return texts;
    }
    // Each of the group's three arcs joins its pair of offsets tangentially
    // with its radius: third-first R1, third-second R2, first-second R.
    static void ExpectCornersOf(const planworks::IslandDrawn& drawn, const planworks::IslandCornerValues& values) {
        ASSERT_EQ(drawn.group.length(), 6);
        const AcDbObjectId first = drawn.group[0], second = drawn.group[1], third = drawn.group[2];
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[3], third, first));
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[4], third, second));
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[5], first, second));
        EXPECT_NEAR(RadiusOf(drawn.group[3]), values.R1, 1e-6);
        EXPECT_NEAR(RadiusOf(drawn.group[4]), values.R2, 1e-6);
        EXPECT_NEAR(RadiusOf(drawn.group[5]), values.R, 1e-6);
    }
};

// Type c: centre lines y = 0 and x = 0, the kerb arc of radius 20 about
// (35, 35); lane edges y = 3 and x = 3, the right-turn lane edge the kerb
// grown to 23.
TEST_F(IslandCornersTest, TypeCCornersArePickedAtTheKerbMiddleAndDimensioned) {
    const AcDbObjectId picks[3] = {Line(P(-100, 0), P(100, 0)), Line(P(0, -100), P(0, 100)),
                                   Arc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi)};
    const AcDbObjectId offsets[3] = {Line(P(-100, 3), P(100, 3)), Line(P(3, -100), P(3, 100)),
                                     Arc(P(35, 35), 23, std::numbers::pi, 1.5 * std::numbers::pi)};
    planworks::IslandCornerValues values;
    values.R1 = 5;
    values.R2 = 5.5;
    values.R = 20;
    planworks::IslandDrawn drawn;
    ASSERT_TRUE(planworks::FilletIslandCorners(planworks::kIslandC, offsets, picks, values, {}, true, drawn));
    ExpectCornersOf(drawn, values);
    EXPECT_EQ(Texts(drawn), (std::vector<std::wstring>{L"3", L"3", L"3", L"R20", L"R5", L"R5.5"}));
    // A radius's record sits 2 beyond the arc's middle, away from its centre.
    AcGePoint3d middle, centre;
    ASSERT_TRUE(planworks::GetArcMidAndCenter(drawn.group[5], middle, centre));
    EXPECT_TRUE(drawn.radial[0].m_centre.isEqualTo(middle + (middle - centre).normal() * 2));
    EXPECT_TRUE(drawn.radial[0].m_chordPoint.isEqualTo(middle));
    EXPECT_EQ(drawn.radial[0].m_leaderLength, -2);
}

// Type d: the kerb return arc offsets about (-20, 30) and (20, 30) of radius
// 12 above the centre line offset y = 0, each curve picked between the
// tangent points the check found on it (picked at a tangent point, FILLET
// kept the line's wrong side and the next corner failed); without the
// dimension switch the lists stay as they were.
TEST_F(IslandCornersTest, TypeDCornersArePickedBetweenTheCheckedTangentPoints) {
    const AcDbObjectId picks[3] = {Arc(P(-20, 30), 15, std::numbers::pi, 2 * std::numbers::pi),
                                   Arc(P(20, 30), 15, std::numbers::pi, 2 * std::numbers::pi),
                                   Line(P(-100, -3), P(100, -3))};
    const AcDbObjectId offsets[3] = {Arc(P(-20, 30), 12, std::numbers::pi, 2 * std::numbers::pi),
                                     Arc(P(20, 30), 12, std::numbers::pi, 2 * std::numbers::pi),
                                     Line(P(-100, 0), P(100, 0))};
    planworks::IslandCornerValues values;
    values.R1 = 10;
    values.R2 = 11;
    values.R = 10;
    planworks::IslandTangentPoints tangents;
    CString message;
    ASSERT_TRUE(planworks::CheckIslandD(values, offsets[0], offsets[1], offsets[2], tangents, message))
        << std::wstring(message);
    planworks::IslandDrawn drawn;
    planworks::AddRadialDim(P(0, 0), P(1, 0), -2, 7, drawn.radial);
    ASSERT_TRUE(planworks::FilletIslandCorners(planworks::kIslandD, offsets, picks, values, tangents, false, drawn))
        << Printed();
    ExpectCornersOf(drawn, values);
    EXPECT_EQ(Texts(drawn), std::vector<std::wstring>{L"R7"});
}

// Parallel lane edges give no corner: the first fillet fails and nothing
// joins the group.
TEST_F(IslandCornersTest, AFailedFilletEndsTheCornersAtOnce) {
    const AcDbObjectId picks[3] = {Line(P(-100, 0), P(100, 0)), Line(P(-100, 50), P(100, 50)),
                                   Arc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi)};
    const AcDbObjectId offsets[3] = {Line(P(-100, 3), P(100, 3)), Line(P(-100, 47), P(100, 47)),
                                     Line(P(-100, 25), P(100, 25))};
    planworks::IslandDrawn drawn;
    EXPECT_FALSE(planworks::FilletIslandCorners(planworks::kIslandC, offsets, picks, {}, {}, true, drawn));
    EXPECT_EQ(drawn.group.length(), 0);
    EXPECT_EQ(drawn.aligned.GetSize(), 0);
}

} // namespace
