// The plan work amount: edge lines gathered per kerb kind, the result rows,
// the lengths measured whole and between two stakes, and the radii.
#include "workfixture.h"

#include "routeplan/workamount/workamount.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace worktest;

class WorkAmountTest : public WorkTest {};

TEST_F(WorkAmountTest, AllEdgeLinesGiveOneRowPerKindFound) {
    Line(P(0, 10), P(100, 10), L"ROAD");
    Line(P(0, -10), P(50, -10), L"ROAD");
    Line(P(0, 20), P(100, 20), L"OTHER");
    CCalcPMWorkAmount calc;
    calc.SetCalcType(1);
    ASSERT_TRUE(calc.Draw());
    ASSERT_EQ(calc.m_arrItemName.GetSize(), 1);
    EXPECT_EQ(std::wstring(calc.m_arrItemName[0]), L"车行道边石");
    EXPECT_DOUBLE_EQ(calc.m_arrStraightLen[0], 150);
    EXPECT_DOUBLE_EQ(calc.m_arrCurveLen[0], 0);
    EXPECT_DOUBLE_EQ(calc.m_arrTotalLen[0], 150);

    const size_t before = ModelSpace().size();
    calc.ClearHighlight();
    EXPECT_EQ(ModelSpace().size(), before) << "nothing to clear after kind 1";
    calc.DrawTable(P(1000, 1000));
    const auto strings = Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), L"1"), strings.end());
    EXPECT_EQ(std::find(strings.begin(), strings.end(), L"2"), strings.end());
}

TEST_F(WorkAmountTest, KindsFollowTheirLayersInKindOrder) {
    Line(P(0, 0), P(10, 0), L"ROAD-1");
    Circle(P(50, 50), 10, L"XROAD");
    Polyline({{P(0, 30), 0}, {P(10, 30), 0}, {P(10, 40), 0}}, L"ROAD");
    CCalcPMWorkAmount calc;
    calc.SetCalcType(1);
    ASSERT_TRUE(calc.Draw());
    ASSERT_EQ(calc.m_arrItemName.GetSize(), 3);
    const wchar_t* names[] = {L"平路缘石", L"车行道边石", L"分隔带边石"};
    const double straight[] = {0, 0, 10};
    const double curved[] = {62.832, 20, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(calc.m_arrItemName[i]), names[i]);
        EXPECT_DOUBLE_EQ(calc.m_arrStraightLen[i], straight[i]);
        EXPECT_DOUBLE_EQ(calc.m_arrCurveLen[i], curved[i]) << "circles and straight polylines are curved";
        EXPECT_DOUBLE_EQ(calc.m_arrTotalLen[i], straight[i] + curved[i]);
    }
}

TEST_F(WorkAmountTest, SelectedEdgesGoToTheListOfTheirLayer) {
    const AcDbObjectId sep = Line(P(0, 0), P(10, 0), L"ROAD-1");
    const AcDbObjectId flat1 = Line(P(0, 5), P(10, 5), L"XROAD");
    const AcDbObjectId flat2 = Line(P(0, 8), P(20, 8), L"XROAD");
    Script(L"handle " + Handle(sep) + L"\nhandle " + Handle(flat1) + L"\nhandle " + Handle(flat2) + L"\n\n");
    CCalcPMWorkAmount calc;
    calc.SetCalcType(2);
    ASSERT_TRUE(calc.Draw());
    ASSERT_EQ(calc.m_arrSepKerbIds.length(), 1);
    EXPECT_EQ(calc.m_arrSepKerbIds[0], sep);
    EXPECT_EQ(calc.m_arrFlatKerbIds.length(), 2);
    ASSERT_EQ(calc.m_arrItemName.GetSize(), 2);
    EXPECT_EQ(std::wstring(calc.m_arrItemName[0]), L"平路缘石");
    EXPECT_DOUBLE_EQ(calc.m_arrTotalLen[0], 30);
    const size_t before = ModelSpace().size();
    calc.ClearHighlight();
    EXPECT_EQ(ModelSpace().size(), before);
}

TEST_F(WorkAmountTest, NothingGatheredOrNoKindFails) {
    Line(P(0, 0), P(10, 0), L"OTHER");
    struct Row {
        int kind;
        const wchar_t* script;
        bool message;
    };
    for (const Row& row :
         {Row{1, L"", true}, Row{0, L"", false}, Row{4, L"", false}, Row{2, L"<esc>\n", false}}) {
        SCOPED_TRACE(row.kind);
        if (*row.script != 0) Script(row.script);
        Printed();
        CCalcPMWorkAmount calc;
        calc.SetCalcType(row.kind);
        EXPECT_FALSE(calc.Draw());
        const bool said = Printed().find(L"没有数据需要绘制。") != std::wstring::npos;
        EXPECT_EQ(said, row.message);
        EXPECT_EQ(calc.m_arrItemName.GetSize(), 0);
    }
}

TEST_F(WorkAmountTest, LengthsAreClassifiedAndRounded) {
    struct Row {
        const char* what;
        int regard;
        double limit;
        double straight, curved;
    };
    const AcDbObjectId arc = Arc(P(0, 0), 500, 0, 10, L"ROAD");
    const double arcLength = 500 * 10 * ge::kPi / 180;
    const double rounded = std::round(arcLength * 1000) / 1000;
    for (const Row& row :
         {Row{"limit below", 1, 400, rounded, 0}, Row{"limit within 0.001", 1, 499.9995, 0, rounded},
          Row{"option off", 0, 400, 0, rounded}}) {
        SCOPED_TRACE(row.what);
        CCalcPMWorkAmount calc;
        calc.SetRegardArcAsLine(row.regard);
        calc.SetArcRadius(row.limit);
        AcDbObjectIdArray ids;
        ids.append(arc);
        double straight = 0, curved = 0;
        calc.CalcEdgeLength(ids, straight, curved, nullptr);
        EXPECT_DOUBLE_EQ(straight, row.straight);
        EXPECT_DOUBLE_EQ(curved, row.curved);
    }
    CCalcPMWorkAmount calc;
    AcDbObjectIdArray ids;
    ids.append(Line(P(0, 0), P(12.34567, 0), L"ROAD"));
    double straight = 0, curved = 0;
    calc.CalcEdgeLength(ids, straight, curved, nullptr);
    EXPECT_DOUBLE_EQ(straight, 12.346);
}

class StakedWorkTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        axis = Axis(P(0, 0), P(600, 0), 0, 600);
    }
    AcDbObjectId axis;
};

TEST_F(StakedWorkTest, PartBetweenTwoStakesIsMeasuredAtTheCrossLines) {
    struct Row {
        double from, to, expected;
    };
    const StakeSeg range(100, 200);
    for (const Row& row :
         {Row{90, 130, 30}, Row{120, 150, 30}, Row{210, 260, 0}, Row{0, 300, 100}, Row{250, 150, 50}}) {
        SCOPED_TRACE(row.from);
        CCalcPMWorkAmount calc;
        calc.SetCalcType(3);
        calc.SetCenterLine(axis);
        AcDbObjectIdArray ids;
        ids.append(Line(P(row.from, 10), P(row.to, 10), L"ROAD"));
        double straight = 0, curved = 0;
        calc.CalcEdgeLength(ids, straight, curved, &range);
        EXPECT_NEAR(straight, row.expected, 1e-9);
        EXPECT_DOUBLE_EQ(curved, 0);
    }
    // A polyline across both borders: its middle piece.
    CCalcPMWorkAmount calc;
    calc.SetCalcType(3);
    calc.SetCenterLine(axis);
    AcDbObjectIdArray ids;
    ids.append(Polyline({{P(0, -10), 0}, {P(300, -10), 0}}, L"ROAD"));
    double straight = 0, curved = 0;
    calc.CalcEdgeLength(ids, straight, curved, &range);
    EXPECT_NEAR(curved, 100, 1e-9);
}

TEST_F(StakedWorkTest, RadiiWithinTheToleranceShareAColumn) {
    // r2 lies on the flat kerb layer, whose list is visited first.
    struct Row {
        double r1, r2;
        int columns;
        double first;
    };
    for (const Row& row :
         {Row{300.0004, 300, 1, 300}, Row{300, 300.002, 2, 300}, Row{45.25, 300, 2, 45.25}}) {
        SCOPED_TRACE(row.r2);
        CCalcPMWorkAmount calc;
        calc.SetCalcType(1);
        calc.m_arrRoadKerbIds.append(Arc(P(0, 0), row.r1, 0, 10, L"ROAD"));
        calc.m_arrFlatKerbIds.append(Arc(P(0, 0), row.r2, 20, 30, L"XROAD"));
        CArray<double, double> radii;
        calc.CollectArcRadii(radii);
        ASSERT_EQ(radii.GetSize(), row.columns);
        for (int i = 1; i < radii.GetSize(); ++i)
            EXPECT_LT(radii[i - 1], radii[i]) << "ascending";
        EXPECT_DOUBLE_EQ(radii[0], row.first) << "the first met stands for the others";
    }
}

TEST_F(StakedWorkTest, ArcRadiusCountsOnlyWhenItReachesARange) {
    // An arc from stake 520 to 560, 40 m to the left of the road.
    const AcDbObjectId arc = Arc(P(540, 60), 20, 180, 360, L"ROAD");
    struct Row {
        std::vector<StakeSeg> ranges;
        int columns;
    };
    for (const Row& row : {Row{{StakeSeg(0, 100), StakeSeg(500, 600)}, 1},
                           Row{{StakeSeg(0, 100), StakeSeg(200, 300)}, 0}, Row{{}, 1}}) {
        SCOPED_TRACE(row.ranges.size());
        CCalcPMWorkAmount calc;
        calc.SetCalcType(3);
        calc.SetCenterLine(axis);
        calc.SetStakeRanges(row.ranges);
        calc.m_arrRoadKerbIds.append(arc);
        CArray<double, double> radii;
        calc.CollectArcRadii(radii);
        EXPECT_EQ(radii.GetSize(), row.columns);
    }
    CCalcPMWorkAmount calc;
    calc.SetCalcType(3);
    calc.SetCenterLine(axis);
    AcDbObjectIdArray ids;
    ids.append(arc);
    ids.append(Arc(P(540, 60), 30, 180, 270, L"ROAD"));
    double sum = 0;
    const StakeSeg range(500, 540);
    calc.CalcArcLengthByRadius(ids, sum, &range, 20);
    EXPECT_NEAR(sum, std::round(20 * ge::kPi / 2 * 1000) / 1000, 1e-9)
        << "half of the radius-20 arc lies in the range";
    EXPECT_EQ(CCalcPMWorkAmount::FindRadius(CArray<double, double>(), 20), -1);
}

} // namespace
