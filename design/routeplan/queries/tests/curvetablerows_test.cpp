// The rows of the table of straights, curves and turning angles, and their
// LISP form.
#include "querytest.h"

#include "routeplan/queries/curvetablerows.h"

#include "roadcore/frame/numbertext.h"

#include "drafting/arxutil.h"
#include "ge/planegeom.h"
#include "testkit/sandbox.h"

#include <cmath>
#include <cwchar>

namespace {

using namespace querytest;

using ge::kPi;

class CurveTableRows : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        DL::SetAngForm(0);
        DL::SetAngPrec(4);
    }
    static std::vector<CurveTableRow> Rows(const Curves& curves) {
        std::vector<CurveTableRow> rows;
        EXPECT_TRUE(BuildCurveTableRows(curves, rows));
        return rows;
    }
    static std::wstring Labels(const std::vector<CurveTableRow>& rows) {
        std::wstring out;
        for (const CurveTableRow& row : rows)
            out += std::wstring(row[0].GetString()) + L" ";
        return out;
    }
    static std::wstring Num(double v) { return DL::FormatString(v, 3, true).GetString(); }
    // The number an angle text starts with, in degrees.
    static double Degrees(const CString& text) { return std::wcstod(text.GetString(), nullptr); }
};

TEST_F(CurveTableRows, OneCurve) {
    const Curves road = Road({L"1 " + YX(500, 0) + L" 100000000 120 300 120 100000000"}, 1000, -400);
    const std::vector<CurveTableRow> rows = Rows(road);
    ASSERT_EQ(Labels(rows), L"QD JD1 ZD ");
    HhQx::CQxData curve = road[1];
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(curve.CalcCurveT(T1, T2));
    double L = 0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        L += curve.m_qxdyArr[i].L;
    const CurveTableRow& jd = rows[1];
    // Survey X is the drawing's y.
    EXPECT_EQ(std::wstring(jd[2].GetString()), Num(kNorth));
    EXPECT_EQ(std::wstring(jd[3].GetString()), Num(kEast + 500));
    // A right turn.
    EXPECT_TRUE(jd[4].IsEmpty());
    EXPECT_NEAR(Degrees(jd[5]), std::atan2(400, 500) * 180 / kPi, 1e-4);
    EXPECT_EQ(std::wstring(jd[6].GetString()), L"300.000");
    EXPECT_EQ(std::wstring(jd[7].GetString()), L"120.000"); // equal spirals: one value
    EXPECT_EQ(std::wstring(jd[8].GetString()), L"48.000");
    EXPECT_EQ(std::wstring(jd[9].GetString()), Num(T1));
    EXPECT_EQ(std::wstring(jd[10].GetString()), Num(L));
    EXPECT_EQ(std::wstring(jd[12].GetString()), Num(std::fabs(T1 + T2 - L)));
    for (int c : {13, 14, 15, 16, 19, 20})
        EXPECT_FALSE(jd[c].IsEmpty()) << c;
    for (int c : {17, 18, 24, 25, 26, 27})
        EXPECT_TRUE(jd[c].IsEmpty()) << c;
    EXPECT_EQ(std::wstring(jd[21].GetString()), Num(road[0].m_spt.distanceTo(curve.m_spt)));
    EXPECT_EQ(std::wstring(jd[22].GetString()), L"500.000");
    // Leaving eastward the azimuth is 90°; the end row has none.
    EXPECT_NEAR(Degrees(rows[0][23]), 90, 1e-4);
    EXPECT_TRUE(rows[2][23].IsEmpty());
    EXPECT_EQ(std::wstring(rows[2][0].GetString()), L"ZD");
}

TEST_F(CurveTableRows, DoubleIpTakesTwoNumbersAndStraightsGiveNoRow) {
    const Curves road =
        Road({L"1 " + YX(500, 600) + L" 100000000 150 300 150 100000000",
              L"3 " + YX(1400, 600) + L" " + YX(1573.2, 700) + L" 100000000 150 400 0 500 150 100000000",
              L"1 " + YX(2200, 1500) + L" 100000000 150 300 150 100000000"},
             3200, 1500);
    const std::vector<CurveTableRow> rows = Rows(road);
    EXPECT_EQ(Labels(rows), L"QD JD1 JD2:JD3 JD4 ZD ");
    ASSERT_EQ(rows.size(), 5u);
    const CurveTableRow& two = rows[2];
    // Two tangents and the IP distance; two coordinates a column.
    int colons = 0;
    for (const wchar_t* p = two[9].GetString(); *p; ++p)
        colons += *p == L':';
    EXPECT_EQ(colons, 2);
    EXPECT_NE(two[2].Find(L':'), -1);
    EXPECT_EQ(two[6].Find(L':'), two[6].GetLength() - 8); // "400.000:500.000"
}

TEST_F(CurveTableRows, BendPointsTurnLeftOrRight) {
    const struct {
        const char* what;
        double endY;    // the end after the angle point at (500, 0)
        int column;     // where the turning goes; 0: no row
        double degrees; // its size
    } rows[] = {
        {"left", 500, 4, 45},
        {"right", -500, 5, 45},
        {"straight on", 0, 0, 0},
    };
    for (const auto& row : rows) {
        const Curves road = Road({L"0 " + YX(500, 0)}, 1000, row.endY);
        const std::vector<CurveTableRow> table = Rows(road);
        if (row.column == 0) {
            EXPECT_EQ(Labels(table), L"QD ZD ") << row.what;
            continue;
        }
        ASSERT_EQ(Labels(table), L"QD JD1 ZD ") << row.what;
        EXPECT_NEAR(Degrees(table[1][row.column]), row.degrees, 1e-4) << row.what;
        EXPECT_TRUE(table[1][row.column == 4 ? 5 : 4].IsEmpty()) << row.what;
        EXPECT_EQ(std::wstring(table[1][22].GetString()), L"500.000") << row.what;
    }
}

// A table row is read alone: its stakes keep their kilometre, between
// whole ones too.
TEST_F(CurveTableRows, StakesKeepTheirKilometre) {
    // 500 m to the bend, 1000 m (600 east, 800 north) on to the end.
    const std::vector<CurveTableRow> rows = Rows(Road({L"0 " + YX(500, 0)}, 1100, 800));
    ASSERT_EQ(Labels(rows), L"QD JD1 ZD ");
    EXPECT_EQ(std::wstring(rows[0][1].GetString()), L"K0+000");
    EXPECT_EQ(std::wstring(rows[1][1].GetString()), L"K0+500");
    EXPECT_EQ(std::wstring(rows[2][1].GetString()), L"K1+500");
}

TEST_F(CurveTableRows, ShortStraightsAreLeftOut) {
    const struct {
        double gap;
        const wchar_t* straight; // column 21 of the curve's row
    } rows[] = {{0.00009, L""}, {0.002, L"0.002"}};
    for (const auto& row : rows) {
        Curves road = Road({L"1 " + YX(500, 0) + L" 100000000 120 300 120 100000000"}, 1000, -400);
        // The previous straight ends short of the curve by the gap.
        road[0].m_ept = road[1].m_spt - AcGeVector3d(row.gap, 0, 0);
        road[0].m_qxdyArr[0].L -= row.gap;
        const std::vector<CurveTableRow> table = Rows(road);
        ASSERT_EQ(table.size(), 3u);
        // The straight before it runs from the start to the curve.
        const double straight = road[0].m_spt.distanceTo(road[1].m_spt);
        EXPECT_EQ(std::wstring(table[1][21].GetString()), Num(straight)) << row.gap;
        // A curve whose start lies the gap off the end of the last one.
        Curves two = Road({L"1 " + YX(500, 0) + L" 100000000 120 300 120 100000000"}, 1000, -400);
        two[2].m_spt = two[1].m_ept + AcGeVector3d(0, row.gap, 0);
        two[2].nQxType = 1;
        two[2].nJdType = 1;
        two[2].m_jd = two[1].m_ept;
        two[2].m_traversePts = two[1].m_traversePts;
        std::vector<CurveTableRow> out;
        ASSERT_TRUE(BuildCurveTableRows(two, out));
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(std::wstring(out[2][21].GetString()), row.straight) << row.gap;
    }
}

TEST_F(CurveTableRows, AzimuthFollowsTheRelationsNorth) {
    const struct {
        double north;   // degrees; 0: no relation
        double heading; // drawing direction of the road, degrees
        double azimuth; // expected
    } rows[] = {{0, 90, 0}, {0, 0, 90}, {120, 120, 0}, {120, 30, 90}};
    for (const auto& row : rows) {
        if (row.north != 0) {
            const double base[3] = {0, 0, 0};
            resbuf* items = acutBuildList(1, L"KV_PDXY", 10, base, 50, row.north, 0);
            ASSERT_NE(KV::SetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", items), -1);
            acutRelRb(items);
        }
        const double h = row.heading * kPi / 180;
        Curves road = Road({}, 1000 * std::cos(h), 1000 * std::sin(h));
        ASSERT_GE(road.GetSize(), 1);
        const std::vector<CurveTableRow> table = Rows(road);
        ASSERT_EQ(Labels(table), L"QD ZD ");
        double a = Degrees(table[0][23]);
        if (a > 359.99) a -= 360;
        EXPECT_NEAR(a, row.azimuth, 1e-3) << row.north << " " << row.heading;
    }
}

TEST_F(CurveTableRows, NothingToTabulate) {
    std::vector<CurveTableRow> rows(1);
    EXPECT_FALSE(BuildCurveTableRows(Curves(), rows));
    EXPECT_TRUE(rows.empty());
    Curves bare;
    bare.Add(HhQx::CQxData());
    EXPECT_FALSE(BuildCurveTableRows(bare, rows));
}

TEST_F(CurveTableRows, LispRowsFromAFile) {
    suitetest::WriteText(L"T:\\Road\\one.tjd", L"VORL80&K\r\n-1 " + YX(0, 0) + L" 0\r\n1 " + YX(500, 0) +
                                                   L" 100000000 120 300 120 100000000\r\n-2 " +
                                                   YX(1000, -400) + L"\r\n");
    Script(L"F\nfile T:\\Road\\one.tjd");
    const Value v = Call(L"(pqxb_list)");
    ASSERT_EQ(v.items.size(), 3u);
    for (const Value& row : v.items)
        ASSERT_EQ(row.items.size(), 28u);
    EXPECT_EQ(v[0][0][0].text, L"QD");
    EXPECT_EQ(v[1][0][0].text, L"JD1");
    EXPECT_TRUE(v[1][4].IsNil()); // no left turn
    for (int c = 24; c < 28; ++c)
        EXPECT_TRUE(v[1][c].IsNil()) << c;
    EXPECT_EQ(v[2][0][0].text, L"ZD");

    // Cancelled, or a file that does not read: nil.
    Script(L"F\ncancel");
    EXPECT_TRUE(Call(L"(pqxb_list)").IsNil());
    suitetest::WriteText(L"T:\\Road\\bad.tjd", L"VORL80&K\r\n-1 x y\r\n");
    Script(L"F\nfile T:\\Road\\bad.tjd\nOK");
    m_expectDry = true;
    EXPECT_TRUE(Call(L"(pqxb_list)").IsNil());
}

} // namespace
