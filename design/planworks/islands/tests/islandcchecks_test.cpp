// The limits of a type c island: two orthogonal centre lines and the kerb
// arc of the corner between their road edges.
#include "plantest.h"

#include "planworks/islands/islandchecks.h"

#include "db/dbents.h"

#include <cmath>
#include <numbers>

namespace {

using plantest::P;

// Entry centre line y = 0, exit centre line x = 0, the road edges 15 out and
// the kerb arc of radius 20 about (35, 35) between them; the lane edges
// (the centre lines offset by 3) along y = 3 and x = 3. The kerb's ends lie
// 12 from the lane edges (R1min = R2min = 4.5) and 32 from their crossing.
class IslandCCheckTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_entry = Line(P(-100, 0), P(100, 0));
        m_exit = Line(P(0, -100), P(0, 100));
        m_kerb = Kerb(std::numbers::pi, 1.5 * std::numbers::pi);
        m_entryEdge = Line(P(-100, 3), P(100, 3));
        m_exitEdge = Line(P(3, -100), P(3, 100));
    }
    AcDbObjectId Kerb(double from, double to) {
        auto* arc = new AcDbArc(P(35, 35), 20, from, to);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    bool Check(const planworks::IslandCornerValues& values, CString& message) {
        return planworks::CheckIslandC(values, m_entry, m_exit, m_kerb, m_entryEdge, m_exitEdge, message);
    }
    AcDbObjectId m_entry, m_exit, m_kerb, m_entryEdge, m_exitEdge;
};

TEST_F(IslandCCheckTest, WidthsAndRadiiAgainstTheirLimits) {
    struct Row {
        double W1, W, R1, R2, R;
        const wchar_t* message; // empty: it fits
    } const rows[] = {
        {3, 3, 5, 5, 20, L""},
        {15, 3, 5, 5, 20, L"进口道宽度W1=15.000太大,W1必须小于15.000，请减小W1。"},
        {3, 15, 5, 5, 20, L"右转车道宽度W=15.000太大,W必须小于15.000，请减小W。"},
        {3, 3, 4.5, 5, 20, L"进口道半径R1=4.500太小,R1必须大于4.500，请增大R1。 "},
        {3, 3, 5, 4.5, 20, L"出口道半径R2=4.500太小,R2必须大于4.500，请增大R2。"},
        // R too large for both sides: the entry side is reported, with both remedies.
        {3, 3, 5, 5, 30,
         L"\n方案1:当右转车道宽度W=3.000，进口道半径R1=5.000时，\n交会角半径R必须小于等于24.584，请减小R。"
         L"\n方案2:当右转车道宽度W=3.000，交会角半径R=30.000时，\n进口道半径R1必须小于等于4.536，请减小R1。"},
        // The two side fillets would overlap on the kerb arc.
        {3, 3, 12, 12, 3, L"进口道半径R1(=12.000)或者出口道半径R2(=12.000)太大,请减小其中之一。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        planworks::IslandCornerValues values;
        values.W1 = row.W1;
        values.W = row.W;
        values.R1 = row.R1;
        values.R2 = row.R2;
        values.R = row.R;
        CString message;
        EXPECT_EQ(Check(values, message), *row.message == L'\0');
        EXPECT_EQ(std::wstring(message), row.message);
    }
}

// The proposed radii are bounds: fed back, the corner just fits.
TEST_F(IslandCCheckTest, TheProposedRadiiMakeTheFitAnEquality) {
    const double halfTurn = std::tan(std::numbers::pi / 4);
    struct Row {
        double R1, R;
    } const rows[] = {{5, 30}, {6, 25}, {5.5, 28}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.R);
        const planworks::IslandCornerFit fit = planworks::FitIslandCorner(20, 3, 12, 32, row.R1, row.R, halfTurn);
        ASSERT_FALSE(fit.fits);
        const planworks::IslandCornerFit side = planworks::FitIslandCorner(20, 3, 12, 32, fit.sideMax, row.R, halfTurn);
        EXPECT_NEAR(side.slack, 0, 1e-6);
        EXPECT_TRUE(side.fits);
        const planworks::IslandCornerFit corner =
            planworks::FitIslandCorner(20, 3, 12, 32, row.R1, fit.cornerMax, halfTurn);
        EXPECT_NEAR(corner.slack, 0, 1e-6);
        EXPECT_TRUE(corner.fits);
    }
}

TEST_F(IslandCCheckTest, KerbAndCentreLinesThatCannotBeChecked) {
    planworks::IslandCornerValues values;
    values.R1 = values.R2 = 5;
    values.R = 20;
    CString message;
    // A kerb line.
    m_kerb = Line(P(35, 15), P(15, 35));
    EXPECT_FALSE(Check(values, message));
    EXPECT_EQ(std::wstring(message), L"选中的缘石边线不是圆弧，不能进行设计，请重新选择。");
    // A kerb arc turning by half a circle leaves no room for R (tan 0).
    m_kerb = Kerb(std::numbers::pi / 2, 1.5 * std::numbers::pi);
    EXPECT_FALSE(Check(values, message));
    EXPECT_EQ(std::wstring(message), L"选中的缘石边线为半圆，交会角半径R无法倒角，不能进行设计，请重新选择。");
    // A polyline centre line skips every check, even with R1 far too small.
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(P(-100, 0).x, P(-100, 0).y));
    polyline->addVertexAt(1, AcGePoint2d(P(100, 0).x, P(100, 0).y));
    ASSERT_EQ(DL::postToDatabase(polyline, true, m_entry), Acad::eOk);
    Printed();
    message.Empty();
    values.R1 = 1;
    EXPECT_TRUE(Check(values, message));
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_NE(Printed().find(L"\n提示：选中的进口道中心线为多段线，不进行参数检查。"), std::wstring::npos);
}

// The evaluation on the same corner: the limits of the six slots, and the
// substitutes it goes on with where a value breaks one.
class IslandCEvaluationTest : public IslandCCheckTest {
protected:
    // The lane edges' largest fillet asks the drafting module.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    planworks::IslandPicks Picks() const {
        planworks::IslandPicks picks;
        picks.lines[0] = m_entry;
        picks.lines[1] = m_exit;
        picks.lines[2] = m_kerb;
        const double m = 35 - 20 / std::numbers::sqrt2;
        picks.sides = {P(m, 0), P(0, m), P(m, m)};
        return picks;
    }
};

TEST_F(IslandCEvaluationTest, LimitsAreStoredAndBrokenValuesReplaced) {
    struct Row {
        const char* name;
        double W1, R1, R;
        double maxW1, minR1, maxR1, maxR; // maxR -2: the lane edges' largest fillet (some positive value)
        double W1after, R1after, Rafter;
    } const rows[] = {
        {"fits", 3, 5, 20, 15, 4.5, -1, -2, 3, 5, 20},
        {"R too large", 3, 5, 30, 15, 4.5, 4.536, 24.584, 3, 4.536, 24.584},
        {"R1 too small", 3, 4, 20, 15, 4.5, -1, -2, 3, 4.5, 20},
        {"W1 too large", 15, 5, 20, 15, 4.25, -1, -2, 3.5, 5, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        planworks::IslandCornerValues values;
        values.W1 = row.W1;
        values.R1 = row.R1;
        values.R2 = 5;
        values.R = row.R;
        AcDbObjectId offsets[3] = {m_entryEdge, m_exitEdge, AcDbObjectId::kNull};
        planworks::IslandSlotLimits limits;
        ASSERT_TRUE(planworks::EvaluateIslandC(values, Picks(), offsets, limits));
        EXPECT_NEAR(limits.maximum[0], row.maxW1, 1e-3);
        EXPECT_NEAR(limits.maximum[1], 15, 1e-3);
        EXPECT_NEAR(limits.maximum[2], 15, 1e-3);
        EXPECT_NEAR(limits.minimum[3], row.minR1, 1e-3);
        EXPECT_NEAR(limits.maximum[3], row.maxR1, 1e-3);
        EXPECT_NEAR(limits.minimum[4], 4.5, 1e-3);
        if (row.maxR == -2)
            EXPECT_GT(limits.maximum[5], 0);
        else
            EXPECT_NEAR(limits.maximum[5], row.maxR, 1e-3);
        EXPECT_NEAR(values.W1, row.W1after, 1e-3);
        EXPECT_NEAR(values.R1, row.R1after, 1e-3);
        EXPECT_NEAR(values.R, row.Rafter, 1e-3);
        // A width replaced is offset again: the entry lane edge 3.5 out.
        AcDbObjectPointer<AcDbLine> entryLane(offsets[0], AcDb::kForRead);
        ASSERT_EQ(entryLane.openStatus(), Acad::eOk);
        EXPECT_NEAR(entryLane->startPoint().y - P(0, 0).y, row.W1after, 1e-9);
        EXPECT_EQ(offsets[0] == m_entryEdge, row.W1 == row.W1after);
    }
}

} // namespace
