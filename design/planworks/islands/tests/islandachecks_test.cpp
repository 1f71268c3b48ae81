// The limits of a type a island: an entry and an exit edge at a corner.
#include "plantest.h"

#include "planworks/islands/islandchecks.h"

#include "db/dbents.h"

namespace {

using plantest::P;

// The entry edge along y = 0 up to the corner, the exit edge up x = 0 from
// it; the lane edges 3 inside, along y = 3 and x = 3. The exit edge's ends
// lie 0 and 100 from the entry edge (D1 = 50), the entry edge's likewise.
class IslandACheckTest : public plantest::PlanTest {
protected:
    // The largest fillet comes from the drafting module.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        m_entry = Line(P(100, 0), P(0, 0));
        m_exit = Line(P(0, 0), P(0, 100));
        m_entryLane = Line(P(100, 3), P(3, 3));
        m_exitLane = Line(P(3, 3), P(3, 100));
    }
    bool Check(double w1, double w2, double ra, planworks::IslandAEnds& ends, CString& message) {
        return planworks::CheckIslandA(w1, w2, ra, m_entry, m_exit, m_entryLane, m_exitLane, ends, message);
    }
    AcDbObjectId m_entry, m_exit, m_entryLane, m_exitLane;
};

TEST_F(IslandACheckTest, WidthsAndTheCornerRadiusAgainstTheEdges) {
    planworks::IslandAEnds ends;
    CString message;
    ASSERT_TRUE(Check(3, 3, 10, ends, message)) << std::wstring(message);
    EXPECT_TRUE(ends.entryNear.isEqualTo(P(3, 3)));
    EXPECT_TRUE(ends.entryFar.isEqualTo(P(100, 3)));
    EXPECT_TRUE(ends.exitNear.isEqualTo(P(3, 3)));
    EXPECT_TRUE(ends.exitFar.isEqualTo(P(3, 100)));

    struct Row {
        double W1, W2;
        const wchar_t* message;
    } const rows[] = {
        {50, 3, L"进口道宽度W1=50.000太大,W1必须小于50.000，请减小W1。"},
        {3, 50, L"出口道宽度W2=50.000太大,W2必须小于50.000，请减小W2。"},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Check(row.W1, row.W2, 10, ends, message));
        EXPECT_EQ(std::wstring(message), row.message);
    }
    // Ra beyond the largest fillet between the lane edges names that radius.
    EXPECT_FALSE(Check(3, 3, 500, ends, message));
    EXPECT_EQ(std::wstring(message).rfind(L"交会角半径Ra=500.000太大,Ra必须小于", 0), 0u) << std::wstring(message);
}

TEST_F(IslandACheckTest, ParallelEdgesAndEdgesOfAnotherKind) {
    planworks::IslandAEnds ends;
    CString message;
    m_exit = Line(P(0, 20), P(100, 20));
    m_exitLane = Line(P(0, 17), P(100, 17));
    EXPECT_FALSE(Check(3, 3, 10, ends, message));
    EXPECT_EQ(std::wstring(message), L"选择的道路进口道边线和出口道边线平行或没有交点，请重新选择。");

    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y));
    polyline->addVertexAt(1, AcGePoint2d(P(0, 100).x, P(0, 100).y));
    ASSERT_EQ(DL::postToDatabase(polyline, true, m_exit), Acad::eOk);
    EXPECT_FALSE(Check(3, 3, 10, ends, message));
    EXPECT_EQ(std::wstring(message), L"选中的出口道边线不是直线或圆弧，不能进行设计，请重新选择。");
}

} // namespace
