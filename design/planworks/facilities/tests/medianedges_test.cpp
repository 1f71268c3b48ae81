// Edits of road-edge curves: the point from a foot, a stretch cut out in
// either order, pieces joined only when they meet, the radius label's side
// and the edge found at a point.
#include "plantest.h"

#include "planworks/facilities/medianedges.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "testkit/entities.h"

#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

class MedianEdgeTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD-1");
        AddLayer(L"ROAD");
    }
    // The x spans (from kE) of the lines on the layer, sorted.
    std::vector<std::pair<double, double>> Spans(const wchar_t* layer) {
        std::vector<std::pair<double, double>> spans;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                const double a = line.startPoint().x - kE, b = line.endPoint().x - kE;
                spans.emplace_back(std::round(std::min(a, b) * 1000) / 1000, std::round(std::max(a, b) * 1000) / 1000);
            },
            suitetest::EntityFilter().Layer(layer));
        std::sort(spans.begin(), spans.end());
        return spans;
    }
};

TEST_F(MedianEdgeTest, ThePointFromAFootGoesBackFirstThenOn) {
    const AcDbObjectId edge = Line(P(0, 0), P(20, 0), L"ROAD");
    const struct {
        double distance, x;
    } rows[] = {{5, 8}, {2, 1}, {-4, 7}};
    for (const auto& row : rows) {
        AcGePoint3d found;
        ASSERT_TRUE(planworks::GetPointFromFoot(edge, row.distance, P(3, 4), &found)) << row.distance;
        EXPECT_NEAR(found.x - kE, row.x, 1e-6) << row.distance;
    }
    AcGePoint3d found;
    EXPECT_FALSE(planworks::GetPointFromFoot(edge, 30, P(3, 4), &found)) << "off the edge both ways";
}

TEST_F(MedianEdgeTest, ACutRemovesTheSameStretchWhicheverPointComesFirst) {
    const struct {
        double first, second;
    } rows[] = {{4, 11}, {11, 4}};
    for (const auto& row : rows) {
        for (const AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
        const AcDbObjectId edge = Line(P(0, 0), P(20, 0), L"ROAD");
        double removed = 0;
        ASSERT_TRUE(planworks::CutCurveBetween(edge, P(row.first, 1), P(row.second, -1), removed));
        EXPECT_NEAR(removed, 7, 1e-6);
        EXPECT_EQ(Spans(L"ROAD"), (std::vector<std::pair<double, double>>{{0, 4}, {11, 20}}));
    }
}

TEST_F(MedianEdgeTest, ACutWithBothFeetAtOnePlaceChangesNothing) {
    const AcDbObjectId edge = Line(P(0, 0), P(20, 0), L"ROAD");
    double removed = -1;
    EXPECT_FALSE(planworks::CutCurveBetween(edge, P(6, 1), P(6, -1), removed));
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()), std::vector<AcDbObjectId>{edge}) << "the edge stays, no piece";
}

TEST_F(MedianEdgeTest, PiecesJoinOnlyWhenTheyMeetAndTakeTheLastOnesLayer) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"ROAD");
    const AcDbObjectId gap = Line(P(10.5, 0), P(20, 0), L"ROAD-1");
    AcDbObjectIdArray apart;
    apart.append(a);
    apart.append(gap);
    AcDbObjectId joined;
    EXPECT_FALSE(planworks::JoinCurves(apart, joined));
    EXPECT_EQ(suitetest::Entities(Db()).size(), 2u) << "nothing erased, nothing added";

    const AcDbObjectId b = Line(P(20, 0), P(10, 0), L"ROAD-1");
    AcDbObjectIdArray meeting;
    meeting.append(a);
    meeting.append(b);
    ASSERT_TRUE(planworks::JoinCurves(meeting, joined));
    const auto all = suitetest::Entities(Db());
    EXPECT_EQ(all.size(), 2u) << "the joined curve and the line left apart";
    AcDbObjectPointer<AcDbCurve> curve(joined, AcDb::kForRead);
    ASSERT_EQ(curve.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(curve->layer()), L"ROAD-1");
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    EXPECT_NEAR(length, 20, 1e-6);
}

TEST_F(MedianEdgeTest, ARadiusLabelStandsOutsideTheArcForAPositiveLeader) {
    auto* arc = new AcDbArc(P(0, 0), 12.5, 0, std::numbers::pi / 2);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
    AddLayer(L"PP-COM");
    // The dimension measures the arc from its centre to its middle; the
    // leader puts the text outside the arc (positive) or inside it.
    for (const double leader : {1.0, -1.0, 0.0}) {
        for (const AcDbObjectId dim : suitetest::EntitiesOf<AcDbRadialDimension>(Db()))
            KV::Erase(dim);
        planworks::AddArcRadiusDim(id, AcDbObjectId::kNull, L"PP-COM", leader);
        const auto dims = suitetest::EntitiesOf<AcDbRadialDimension>(Db(), L"PP-COM");
        ASSERT_EQ(dims.size(), 1u) << leader;
        AcDbObjectPointer<AcDbRadialDimension> dim(dims.front(), AcDb::kForRead);
        EXPECT_NEAR(dim->center().distanceTo(P(0, 0)), 0, 1e-6) << leader;
        EXPECT_NEAR(dim->chordPoint().distanceTo(P(0, 0)), 12.5, 1e-6) << leader;
        double measured = 0;
        ASSERT_EQ(dim->measurement(measured), Acad::eOk);
        EXPECT_NEAR(measured, 12.5, 1e-6) << leader;
        EXPECT_DOUBLE_EQ(dim->leaderLength(), leader) << leader;
        EXPECT_EQ(std::wstring(dim->dimensionText().kwszPtr()), L"R12.5");
    }
}

TEST_F(MedianEdgeTest, TheEdgeAtAPointIsTheFirstTheWindowCatches) {
    const AcDbObjectId edge = Line(P(0, 0), P(20, 0), L"ROAD-1");
    Line(P(0, 5), P(20, 5), L"ROAD-1");
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,LINE,ARC", 8, L"ROAD-1", 0));
    AcDbObjectId found;
    ASSERT_TRUE(planworks::SelectCurveAtPoint(P(7, 0.05), filter.get(), &found));
    EXPECT_EQ(found, edge);
    AcDbObjectId untouched = edge;
    EXPECT_FALSE(planworks::SelectCurveAtPoint(P(7, 2), filter.get(), &untouched));
    EXPECT_EQ(untouched, edge);
    EXPECT_TRUE(planworks::SetEntityLayer(edge, L"ROAD"));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"ROAD"), std::vector<AcDbObjectId>{edge});
}

} // namespace
