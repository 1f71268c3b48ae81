// The quantity tables: layouts, column widths at several scales, cell texts
// and where they stand, and the tables by stake range.
#include "workfixture.h"

#include "routeplan/workamount/workamount.h"

#include "roadstore/brokenchain.h"

#include "drafting/cadvar.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

using namespace worktest;

const AcGePoint3d kInsert = P(1000, 2000);

class WorkTablesTest : public WorkTest {
protected:
    // A calculation with rows of the given names and lengths.
    static void Rows(CCalcPMWorkAmount& calc,
                     std::initializer_list<std::tuple<const wchar_t*, double, double>> rows) {
        for (const auto& [name, straight, curved] : rows) {
            calc.m_arrItemName.Add(name);
            calc.m_arrStraightLen.Add(straight);
            calc.m_arrCurveLen.Add(curved);
            calc.m_arrTotalLen.Add(straight + curved);
        }
    }
    // The x offsets of the vertical lines starting at the table's top.
    std::vector<double> FullHeightVerticals() const {
        std::set<double> xs;
        for (const LineSeen& l : Lines())
            if (std::abs(l.a.x - l.b.x) < 1e-9 && std::abs(std::max(l.a.y, l.b.y) - kInsert.y) < 1e-9)
                xs.insert(std::round((l.a.x - kInsert.x) * 1e6) / 1e6);
        return {xs.begin(), xs.end()};
    }
    std::vector<double> HorizontalYs(double minWidth) const {
        std::vector<double> ys;
        for (const LineSeen& l : Lines())
            if (l.layer == L"PP-COM" && std::abs(l.a.y - l.b.y) < 1e-9 &&
                std::abs(l.a.x - l.b.x) >= minWidth - 1e-9)
                ys.push_back(std::round((l.a.y - kInsert.y) * 1e6) / 1e6);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    std::optional<TextSeen> Find(const std::wstring& text) const {
        for (const TextSeen& t : Texts())
            if (t.text == text) return t;
        return std::nullopt;
    }
};

TEST_F(WorkTablesTest, PlainTableAtHalfScaleOnItsLayer) {
    SetScale(500, 2.5);
    KV::SetCADVar(L"CLAYER", L"OTHER");
    CCalcPMWorkAmount calc;
    calc.SetCalcType(1);
    Rows(calc, {{L"车行道边石", 256.4, 0}, {L"分隔带边石", 0, 12.5}});
    calc.DrawTable(kInsert);
    EXPECT_DOUBLE_EQ(calc.m_dScale, 0.5);
    EXPECT_DOUBLE_EQ(calc.m_dTextHeight, 1.25);
    EXPECT_EQ(FullHeightVerticals(), (std::vector<double>{0, 5, 20, 35, 50, 65, 80}));
    EXPECT_EQ(HorizontalYs(80), (std::vector<double>{-11.25, -7.5, -3.75, 0}));
    const std::optional<TextSeen> value = Find(L"256.400");
    ASSERT_TRUE(value) << "trailing zeros kept";
    EXPECT_NEAR(value->at.x - kInsert.x, 20 + 1.5, 1e-9);
    EXPECT_NEAR(value->at.y - kInsert.y, -3.75 - 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(value->height, 1.25);
    const std::optional<TextSeen> number = Find(L"2");
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->at.y - kInsert.y, -7.5 - 2.5, 1e-9);
    const auto strings = Strings();
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"12.500"), 2) << "curved and total";
    EXPECT_EQ(std::find(strings.begin(), strings.end(), L"0.000"), strings.end()) << "empty cells stay empty";
    for (const TextSeen& t : Texts())
        EXPECT_EQ(t.layer, L"PP-COM");
    for (const LineSeen& l : Lines())
        EXPECT_EQ(l.layer, L"PP-COM");
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    EXPECT_EQ(std::wstring(layer), L"OTHER");
}

TEST_F(WorkTablesTest, ColumnWidthsAreExactMultiplesOfTheScale) {
    struct Row {
        int scale;
        int sortByRadius;
        std::vector<double> verticals;
    };
    const Row rows[] = {
        {50, 0, {0, 0.5, 2, 3.5, 5, 6.5, 8}},
        {500, 1, {0, 5, 20, 35, 45, 60, 75}},
        {50, 1, {0, 0.5, 2, 3.5, 4.5, 6, 7.5}},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        SetScale(row.scale, 2.5);
        CCalcPMWorkAmount calc;
        calc.SetCalcType(2);
        calc.SetSortByArcRad(row.sortByRadius);
        calc.m_arrRoadKerbIds.append(Line(P(0, 0), P(10, 0), L"ROAD"));
        Rows(calc, {{L"车行道边石", 10, 0}});
        calc.DrawTable(kInsert);
        EXPECT_EQ(FullHeightVerticals(), row.verticals);
    }
}

TEST_F(WorkTablesTest, RadiusColumnsSplitTheCurvedLength) {
    const double pi = ge::kPi;
    CCalcPMWorkAmount calc;
    calc.SetCalcType(1);
    calc.SetSortByArcRad(1);
    calc.m_arrRoadKerbIds.append(Arc(P(0, 0), 300, 0, 10, L"ROAD"));
    calc.m_arrRoadKerbIds.append(Arc(P(0, 0), 45.25, 0, 90, L"ROAD"));
    calc.m_arrRoadKerbIds.append(Circle(P(0, 0), 10, L"ROAD"));
    calc.m_arrSepKerbIds.append(Line(P(0, 0), P(10, 0), L"ROAD-1"));
    const double r300 = std::round(300 * pi / 18 * 1000) / 1000;
    const double r45 = std::round(45.25 * pi / 2 * 1000) / 1000;
    const double circle = std::round(20 * pi * 1000) / 1000;
    Rows(calc, {{L"车行道边石", 0, r300 + r45 + circle}, {L"分隔带边石", 10, 0}});
    calc.DrawTable(kInsert);
    const auto strings = Strings();
    auto has = [&strings](const CString& text) {
        return std::find(strings.begin(), strings.end(), std::wstring(text)) != strings.end();
    };
    CString text;
    for (const wchar_t* head : {L"R=45.25(m)", L"R=300(m)", L"其他", L"曲线型(m)"})
        EXPECT_TRUE(has(head)) << head;
    for (double value : {r300, r45, circle}) {
        text.Format(L"%.3f", value);
        EXPECT_TRUE(has(text)) << "cell " << value;
    }
    const std::optional<TextSeen> small = Find(L"R=45.25(m)");
    const std::optional<TextSeen> large = Find(L"R=300(m)");
    ASSERT_TRUE(small && large);
    EXPECT_LT(small->at.x, large->at.x) << "ascending radii";
    const std::optional<TextSeen> curved = Find(L"曲线型(m)");
    ASSERT_TRUE(curved);
    EXPECT_NEAR(curved->at.x - kInsert.x, 70 + 30, 1e-9) << "centred over three sub-columns";
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"10.000"), 2)
        << "the separator row: straight and total only";
}

TEST_F(WorkTablesTest, NoArcLeavesOnlyTheOtherColumn) {
    CCalcPMWorkAmount calc;
    calc.SetCalcType(1);
    calc.SetSortByArcRad(1);
    calc.m_arrFlatKerbIds.append(Line(P(0, 0), P(10, 0), L"XROAD"));
    Rows(calc, {{L"平路缘石", 10, 0}});
    calc.DrawTable(kInsert);
    const auto strings = Strings();
    EXPECT_EQ(std::count_if(strings.begin(), strings.end(),
                            [](const std::wstring& s) { return s.rfind(L"R=", 0) == 0; }),
              0);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"其他"), 1);
    EXPECT_EQ(FullHeightVerticals(), (std::vector<double>{0, 10, 40, 70, 90, 120, 150}));
}

class RangeTablesTest : public WorkTablesTest {
protected:
    void SetUp() override {
        WorkTablesTest::SetUp();
        axis = Axis(P(0, 0), P(600, 0), 0, 600);
    }
    void Ranged(CCalcPMWorkAmount& calc, std::vector<StakeSeg> ranges) {
        calc.SetCalcType(3);
        calc.SetCenterLine(axis);
        calc.SetHasStakeCode(true);
        calc.SetStakeRanges(ranges);
    }
    AcDbObjectId axis;
};

TEST_F(RangeTablesTest, BlocksOfOneSubRowPerRange) {
    CCalcPMWorkAmount calc;
    Ranged(calc, {StakeSeg(0, 100), StakeSeg(100, 200), StakeSeg(200, 300)});
    calc.m_arrRoadKerbIds.append(Line(P(50, 10), P(150, 10), L"ROAD"));
    calc.m_arrSepKerbIds.append(Line(P(220, -3), P(260, -3), L"ROAD-1"));
    Rows(calc, {{L"车行道边石", 100, 0}, {L"分隔带边石", 40, 0}});
    calc.DrawTable(kInsert);
    const double h = 7.5;
    EXPECT_EQ(FullHeightVerticals(), (std::vector<double>{0, 10, 50, 80, 110, 150, 180}));
    EXPECT_EQ(HorizontalYs(180), (std::vector<double>{-7 * h, -4 * h, -h, 0}));
    EXPECT_EQ(HorizontalYs(0).size(), 4u + 4u) << "two lines inside each block of three";
    const std::optional<TextSeen> one = Find(L"1");
    const std::optional<TextSeen> two = Find(L"2");
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(one->at.y - kInsert.y, -h - 1.5 * h, 1e-9) << "middle of the first block";
    EXPECT_NEAR(two->at.y - kInsert.y, -h - 4.5 * h, 1e-9);
    const auto strings = Strings();
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"50.000"), 4)
        << "split at the border, straight and total";
    const std::optional<TextSeen> block = Find(L"100.000");
    ASSERT_TRUE(block) << "the block total counts the line once";
    EXPECT_NEAR(block->at.x - kInsert.x, 130 + 2.5, 1e-9);
    EXPECT_NEAR(block->at.y - kInsert.y, -h - 1.5 * h, 1e-9);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"40.000"), 3) << "straight, range and block total";
}

TEST_F(RangeTablesTest, OneRangeHasNoInnerLinesAndStakesShowTheirChains) {
    CBrokenChain chain;
    chain.AddOneBC(150, 1200); // after continuous 150 the numbering goes on at 1200
    CCalcPMWorkAmount calc;
    Ranged(calc, {StakeSeg(100, 200)});
    calc.SetBrokenChain(&chain);
    calc.m_arrRoadKerbIds.append(Line(P(120, 10), P(170, 10), L"ROAD"));
    Rows(calc, {{L"车行道边石", 50, 0}});
    calc.DrawTable(kInsert);
    EXPECT_EQ(HorizontalYs(0).size(), 3u);
    const auto strings = Strings();
    const auto range = std::find_if(strings.begin(), strings.end(),
                                    [](const std::wstring& s) { return s.find(L'~') != std::wstring::npos; });
    ASSERT_NE(range, strings.end());
    EXPECT_EQ(*range, L"aK0+100~bK1+250") << "each stake with its own chain and its kilometre";
    EXPECT_EQ(std::count(strings.begin(), strings.end(), L"50.000"), 3) << "range total equals block total";
}

TEST_F(RangeTablesTest, RangeRadiusTableSplitsEachRangeByRadius) {
    CCalcPMWorkAmount calc;
    Ranged(calc, {StakeSeg(0, 540), StakeSeg(540, 600)});
    calc.SetSortByArcRad(1);
    calc.m_arrRoadKerbIds.append(Arc(P(540, 60), 20, 180, 360, L"ROAD"));
    const double half = std::round(20 * ge::kPi / 2 * 1000) / 1000;
    Rows(calc, {{L"车行道边石", 0, 2 * half}});
    calc.DrawTable(kInsert);
    const auto strings = Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), L"R=20(m)"), strings.end());
    CString text;
    text.Format(L"%.3f", half);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), std::wstring(text)), 4)
        << "radius cell and range total";
    // Columns: 10, 40, 30, then two sub-columns of 20, then 40 and 30.
    EXPECT_EQ(FullHeightVerticals(), (std::vector<double>{0, 10, 50, 80, 120, 160, 190}));
}

} // namespace
