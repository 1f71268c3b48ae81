// The limits of a type b2 island: two orthogonal centre lines, the kerb arc
// of their corner, the lane edges and the right-turn lane's edge.
#include "plantest.h"

#include "planworks/islands/islandchecks.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <cmath>
#include <numbers>

namespace {

using plantest::P;

// Entry centre line y = 0, exit centre line x = 0, the kerb arc of radius 20
// about (35, 35) from (35, 15) to (15, 35); lane edges along y = 3 and x = 3
// and the right-turn lane's edge of radius 23. The bisector of the lane
// edges meets it 15.737 from the entry lane edge; its ends lie 32 from the
// other lane edge.
class IslandB2CheckTest : public plantest::PlanTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        m_entry = Line(P(-100, 0), P(100, 0));
        m_exit = Line(P(0, -100), P(0, 100));
        m_kerb = Arc(20);
        m_entryLane = Line(P(-100, 3), P(100, 3));
        m_exitLane = Line(P(3, -100), P(3, 100));
        m_kerbLane = Arc(23);
        const double inside = 35 - 20 / std::numbers::sqrt2;
        m_sides.third = P(inside, inside);
        m_sides.first = P(inside, 3);
        m_sides.second = P(3, inside);
    }
    AcDbObjectId Arc(double radius) {
        auto* arc = new AcDbArc(P(35, 35), radius, std::numbers::pi, 1.5 * std::numbers::pi);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    bool Check(const planworks::IslandB2Values& values, CString& message) {
        return planworks::CheckIslandB2(values, m_sides, m_entry, m_exit, m_kerb, m_entryLane, m_exitLane,
                                        m_kerbLane, message);
    }
    AcDbObjectId m_entry, m_exit, m_kerb, m_entryLane, m_exitLane, m_kerbLane;
    planworks::IslandSidePoints m_sides;
};

TEST_F(IslandB2CheckTest, WidthsLengthAndRadiusAgainstTheirLimits) {
    struct Row {
        double W1, W, Lb, Rb;
        const wchar_t* message; // empty: it fits
    } const rows[] = {
        {3, 3, 20, 3, L""},
        {15, 3, 20, 3, L"进口道宽度W1=15.000太大,W1必须小于15.000，请减小W1。"},
        {3, 12, 20, 3, L"当进口道宽度W1=3.000时，右转车道宽度W必须小于12.000，请减小W。"},
        {3, 3, 15, 3, L"导流岛长度Lb=15.000太小,Lb必须大于15.737，请增大Lb。"},
        {3, 3, 32, 3, L"导流岛长度Lb=32.000太大,Lb必须小于32.000，请减小Lb。"},
    };
    const std::size_t before = suitetest::Entities(Db()).size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        planworks::IslandB2Values values;
        values.W1 = row.W1;
        values.W = row.W;
        values.Lb = row.Lb;
        values.Rb = row.Rb;
        CString message;
        EXPECT_EQ(Check(values, message), *row.message == L'\0');
        EXPECT_EQ(std::wstring(message), row.message);
    }
    // Rb beyond the largest fillet of the lane edges' pieces names it.
    planworks::IslandB2Values values;
    values.Rb = 40;
    CString message;
    EXPECT_FALSE(Check(values, message));
    EXPECT_EQ(std::wstring(message).rfind(L"交会角半径Rb=40.000太大,Rb必须小于", 0), 0u) << std::wstring(message);
    // The pieces the radius was measured on are gone again.
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

TEST_F(IslandB2CheckTest, AKerbLineIsRefused) {
    m_kerb = Line(P(35, 15), P(15, 35));
    CString message;
    EXPECT_FALSE(Check(planworks::IslandB2Values(), message));
    EXPECT_EQ(std::wstring(message), L"选中的缘石边线不是圆弧，不能进行设计，请重新选择。");
}

// The evaluation on the same corner: the limits of the five slots, and the
// substitutes it goes on with.
TEST_F(IslandB2CheckTest, EvaluationStoresTheLimitsAndReplacesBrokenValues) {
    struct Row {
        const char* name;
        double W1, Lb, Rb;
        double maxW; // of the third slot
        double minLb, maxLb;
        double W1after, Lbafter;
        bool rbClamped;
    } const rows[] = {
        {"fits", 3, 20, 3, 12, 15.737, 32, 3, 20, false},
        {"Lb too short: the largest", 3, 15, 3, 12, 15.737, 32, 3, 32, false},
        // The lane edge 3.5 out moves the island's reach on the kerb.
        {"W1 too large: 3.5 and the entry lane edge again", 15, 20, 3, 11.5, 15.488, 31.5, 3.5, 20, false},
        {"Rb too large: clamped", 3, 20, 40, 12, 15.737, 32, 3, 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        planworks::IslandB2Values values;
        values.W1 = row.W1;
        values.Lb = row.Lb;
        values.Rb = row.Rb;
        planworks::IslandPicks picks;
        picks.lines[0] = m_entry;
        picks.lines[1] = m_exit;
        picks.lines[2] = m_kerb;
        picks.sides = m_sides;
        AcDbObjectId offsets[3] = {m_entryLane, m_exitLane, m_kerbLane};
        planworks::IslandSlotLimits limits;
        ASSERT_TRUE(planworks::EvaluateIslandB2(values, picks, offsets, limits));
        EXPECT_NEAR(limits.maximum[0], 15, 1e-6);
        EXPECT_NEAR(limits.maximum[1], 15, 1e-6);
        EXPECT_NEAR(limits.maximum[2], row.maxW, 1e-6);
        EXPECT_NEAR(limits.minimum[3], row.minLb, 1e-3);
        EXPECT_NEAR(limits.maximum[3], row.maxLb, 1e-6);
        EXPECT_GT(limits.maximum[4], 3);
        EXPECT_LT(limits.maximum[4], 40);
        EXPECT_NEAR(values.W1, row.W1after, 1e-9);
        EXPECT_NEAR(values.Lb, row.Lbafter, 1e-9);
        EXPECT_NEAR(values.Rb, row.rbClamped ? limits.maximum[4] : row.Rb, 1e-9);
        EXPECT_EQ(offsets[0] != m_entryLane, row.W1 != row.W1after);
    }
}

} // namespace
