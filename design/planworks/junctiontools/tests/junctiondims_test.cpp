// The junction designs' dimension records, edge geometry and board names.
#include "plantest.h"

#include "planworks/junctiontools/junctiondims.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "testkit/entities.h"

#include <numbers>

namespace {

using plantest::P;

// Fixture for the dimension and edge geometry helpers. The tests fill dimension arrays, draw them
// and read the entities back, or draw a few lines and arcs and compare computed points with values
// worked out by hand.
class JunctionDimsTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The drawn dimensions are put on this layer, and an entity can only be given a layer that
        // exists in the drawing.
        AddLayer(planworks::kJunctionDesignLayer);
    }
    // Angles are in radians, counter-clockwise from the x axis. A failed post is recorded with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    AcDbObjectId ArcAt(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
};

TEST_F(JunctionDimsTest, DimensionTextsDropTrailingZerosAndThePoint) {
    struct Row {
        double value;
        const wchar_t* aligned;
        const wchar_t* radial;
    };
    // Zeros are dropped only after the decimal point: 12.300 becomes 12.3, but 100 must not shrink
    // to 1, and 0 keeps its digit.
    for (const Row row : {Row{12.345, L"12.345", L"R12.345"}, Row{12.3, L"12.3", L"R12.3"}, Row{100, L"100", L"R100"},
                          Row{0.5, L"0.5", L"R0.5"}, Row{0, L"0", L"R0"}, Row{15, L"15", L"R15"}}) {
        planworks::CAliDimArray aligned;
        planworks::CRadiuDimArray radial;
        // The points stay 10 apart in every row while the text follows row.value, so the text
        // comes from the value passed in and not from a measurement.
        planworks::AddAlignedDim(P(0, 0), P(10, 0), P(5, 3), row.value, aligned);
        planworks::AddRadialDim(P(0, 0), P(10, 0), 2, row.value, radial);
        ASSERT_EQ(aligned.GetSize(), 1);
        ASSERT_EQ(radial.GetSize(), 1);
        EXPECT_EQ(std::wstring(aligned[0].m_text), row.aligned);
        EXPECT_EQ(std::wstring(radial[0].m_text), row.radial);
        EXPECT_EQ(radial[0].m_leaderLength, 2);
    }
}

TEST_F(JunctionDimsTest, AlignedDimsAreDrawnOnTheDesignLayerInOrderAndKept) {
    planworks::CAliDimArray dims;
    // An empty array is accepted and draws nothing.
    planworks::DrawAlignedDims(dims, AcDbObjectId::kNull);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    planworks::AddAlignedDim(P(0, 0), P(10, 0), P(5, 3), 10, dims);
    planworks::AddAlignedDim(P(0, 0), P(0, 3.5), P(-2, 1), 3.5, dims);
    planworks::DrawAlignedDims(dims, AcDbObjectId::kNull);
    // Drawing leaves the records in the array, so a caller can still use them afterwards.
    EXPECT_EQ(dims.GetSize(), 2);
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbAlignedDimension>(Db(), [&](const AcDbAlignedDimension& dim) {
        EXPECT_EQ(std::wstring(dim.layer()), planworks::kJunctionDesignLayer);
        texts.push_back(static_cast<const wchar_t*>(dim.dimensionText()));
    });
    // The texts are collected in the order the entities are visited, which must match the order in
    // which the records were added.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"10", L"3.5"}));
}

TEST_F(JunctionDimsTest, RadialDimsAreDrawnOnTheDesignLayerWithTheirLeaders) {
    planworks::CRadiuDimArray dims;
    planworks::DrawRadialDims(dims, AcDbObjectId::kNull);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    planworks::AddRadialDim(P(12, 0), P(10, 0), -2, 15, dims);
    planworks::AddRadialDim(P(0, 22), P(0, 20), -2, 0.5, dims);
    planworks::DrawRadialDims(dims, AcDbObjectId::kNull);
    EXPECT_EQ(dims.GetSize(), 2);
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbRadialDimension>(Db(), [&](const AcDbRadialDimension& dim) {
        EXPECT_EQ(std::wstring(dim.layer()), planworks::kJunctionDesignLayer);
        // The negative sign of the leader length has to reach the entity unchanged.
        EXPECT_EQ(dim.leaderLength(), -2);
        texts.push_back(static_cast<const wchar_t*>(dim.dimensionText()));
    });
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"R15", L"R0.5"}));
}

TEST_F(JunctionDimsTest, BoardKindNamesCoverTheFourKindsOnly) {
    struct Row {
        int kind;
        const wchar_t* name;
    };
    // Kinds outside 0 to 3 must give an empty string and not a null pointer, from which a
    // std::wstring may not be built.
    for (const Row row : {Row{0, L"快车道"}, Row{1, L"慢车道"}, Row{2, L"绿化带"}, Row{3, L"人行道"}, Row{4, L""},
                          Row{-1, L""}})
        EXPECT_EQ(std::wstring(planworks::GetBoardKindName(row.kind)), row.name) << row.kind;
}

TEST_F(JunctionDimsTest, OrientEndToStartPutsTheNearestEndsTogether) {
    struct Row {
        AcGePoint3d aStart, aEnd, bStart, bEnd;
    };
    // The nearest ends are a1 and b0, 0.5 apart; the other pairings are more than 10 apart. The
    // four rows store each edge in both directions and must all come out as a0 to a1, then b0 to
    // b1.
    const AcGePoint3d a0 = P(0, 0), a1 = P(10, 0), b0 = P(10.5, 0), b1 = P(20, 5);
    for (const Row& row : {Row{a0, a1, b0, b1}, Row{a1, a0, b0, b1}, Row{a0, a1, b1, b0}, Row{a1, a0, b1, b0}}) {
        // The function swaps the points in place, so it works on a copy of the row.
        Row out = row;
        planworks::OrientEndToStart(out.aStart, out.aEnd, out.bStart, out.bEnd);
        EXPECT_TRUE(out.aStart.isEqualTo(a0) && out.aEnd.isEqualTo(a1));
        EXPECT_TRUE(out.bStart.isEqualTo(b0) && out.bEnd.isEqualTo(b1));
    }
}

TEST_F(JunctionDimsTest, TurnDirectionFromTheCrossingOrFromOrientedEdges) {
    // Crossing edges: in along x, out toward +y (left) or -y (right).
    const AcDbObjectId along = Line(P(0, 0), P(100, 0));
    const AcDbObjectId up = Line(P(50, -20), P(50, 20));
    // The line `up` reaches to both sides of the crossing at (50, 0), so its stored direction
    // cannot decide the turn; the second picked point does.
    EXPECT_TRUE(planworks::IsLeftTurn(along, up, P(10, 0), P(50, 15)));
    EXPECT_FALSE(planworks::IsLeftTurn(along, up, P(10, 0), P(50, -15)));
    // Edges that only touch end to end: the picked points do not count, the
    // oriented directions do (drawn backwards here).
    const AcDbObjectId first = Line(P(0, 0), P(-30, 0));
    // The nearest ends are (0, 0) and (0.5, 0). Oriented through them, the first edge runs along
    // +x and the second along (29.5, 30), which bears left.
    const AcDbObjectId second = Line(P(30, 30), P(0.5, 0));
    EXPECT_TRUE(planworks::IsLeftTurn(first, second, P(0, 0), P(30, 30)));
    // A missing edge also gives false, the same result as a right turn.
    EXPECT_FALSE(planworks::IsLeftTurn(first, AcDbObjectId::kNull, P(0, 0), P(30, 30)));
}

TEST_F(JunctionDimsTest, PointsAlongCurvesStepTowardTheSecondPoint) {
    const AcDbObjectId line = Line(P(0, 0), P(100, 0));
    AcGePoint3d out;
    ASSERT_TRUE(planworks::GetPointAlongCurve(line, P(40, 0), P(90, 0), 10, out));
    EXPECT_TRUE(out.isEqualTo(P(50, 0)));
    ASSERT_TRUE(planworks::GetPointAlongCurve(line, P(40, 0), P(10, 0), 10, out));
    EXPECT_TRUE(out.isEqualTo(P(30, 0)));
    // The second point gives only the direction: 40 + 60.0005 passes 90 and overshoots the line's
    // end by 0.0005, which is taken as the end itself. A step of 70 would reach 110 and fails.
    ASSERT_TRUE(planworks::GetPointAlongCurve(line, P(40, 0), P(90, 0), 60.0005, out));
    EXPECT_TRUE(out.isEqualTo(P(100, 0)));
    EXPECT_FALSE(planworks::GetPointAlongCurve(line, P(40, 0), P(90, 0), 70, out));

    AcGePoint3d extended;
    // The distance counts from the second point, away from the first. A negative one comes back
    // toward the first, so -4 from x = 10 gives 6.
    planworks::ExtendPoint(P(0, 0), P(10, 10), extended, std::sqrt(2.0) * 5);
    EXPECT_TRUE(extended.isEqualTo(P(15, 15)));
    planworks::ExtendPoint(P(0, 0), P(10, 0), extended, -4);
    EXPECT_TRUE(extended.isEqualTo(P(6, 0)));
}

TEST_F(JunctionDimsTest, ArcMiddleCrossingAndFoot) {
    const AcDbObjectId arc = ArcAt(P(0, 0), 10, 0, std::numbers::pi / 2);
    AcGePoint3d middle, centre;
    ASSERT_TRUE(planworks::GetArcMidAndCenter(arc, middle, centre));
    EXPECT_TRUE(centre.isEqualTo(P(0, 0)));
    EXPECT_TRUE(middle.isEqualTo(P(10 / std::sqrt(2.0), 10 / std::sqrt(2.0))));
    const AcDbObjectId line = Line(P(-20, 5), P(20, 5));
    // The curve must be an arc; a line is refused.
    EXPECT_FALSE(planworks::GetArcMidAndCenter(line, middle, centre));

    AcGePoint3d crossing;
    // The full circle would meet y = 5 twice, but this quarter arc meets it once, at about x =
    // 8.66.
    ASSERT_TRUE(planworks::IntersectCurves(arc, line, crossing));
    // P adds kN to y, so it is taken off before the comparison.
    EXPECT_NEAR(crossing.y - plantest::kN, 5, 1e-6);
    EXPECT_FALSE(planworks::IntersectCurves(arc, Line(P(-20, 30), P(20, 30)), crossing));

    AcGePoint3d foot;
    // The line's middle is (0, 5), and the nearest point of the arc is its upper end at (0, 10).
    ASSERT_TRUE(planworks::GetMidPointAndFoot(line, arc, middle, foot));
    EXPECT_TRUE(middle.isEqualTo(P(0, 5)));
    EXPECT_TRUE(foot.isEqualTo(P(0, 10)));
}

} // namespace
