/*
 * Checks the calculations on ground cross sections: elevation at an offset, drawing points,
 * interpolation between sections, centre elevations along a road, generated stations and lowering
 * by soil replacement records. Offsets to the left are negative and those to the right positive. A
 * point can hold two elevations, the first on the side towards the centre and the second on the
 * outer side, and a section can likewise have a second centre elevation, which belongs to its
 * right side. The helpers turn number lists into sections and results back into plain values, so
 * that a case can state its whole outcome.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hthnfile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Bghn::CBghData;
using Bghn::CDhhData;
using Bghn::OneHDMData;

CBghData Section(double stake, double mid, std::initializer_list<CDhhData> left,
                 std::initializer_list<CDhhData> right) {
    // Only the first centre elevation is set here, and a test that needs a second one adds it. A
    // point given by two numbers has one elevation, and a point given by three is a step.
    CBghData s(stake);
    s.m_bHasMidElev = true;
    s.m_dMidElev1 = mid;
    for (const CDhhData& p : left)
        s.m_LeftArr.Add(p);
    for (const CDhhData& p : right)
        s.m_RightArr.Add(p);
    return s;
}

using Points = std::vector<std::pair<double, double>>;

// Keeps only the first elevation of each point, so a step looks like an ordinary point here.
// PointsOf shows both elevations.
Points Offsets(const Bghn::DhhArray& pts) {
    Points out;
    for (const CDhhData& p : pts)
        out.emplace_back(p.m_dPingJu, p.m_dGaoCheng1);
    return out;
}

TEST(GroundCalc, ElevationAtAnOffset) {
    // The step at 3 goes from 10 to 12 and the next point at 5 has 13, so offset 4 gives 12.5.
    // Starting from the inner elevation 10 would give 11.5.
    CBghData s = Section(100, 10.2, {{-2, 10.0}, {-4, 11.0}}, {{3, 10.0, 12.0}, {5, 13.0}});
    s.m_bHasMidElev2 = true;
    s.m_dMidElev2 = 10.6;
    struct Case {
        const char* name;
        double offset, elev;
    } cases[] = {
        {"between two left points", -3, 10.5},
        {"beyond the last right point: its elevation", 9, 13.0},
        {"beyond the last left point", -40, 11.0},
        {"just outside a step: from its outer elevation", 4, 12.5},
        {"the centre takes the first centre elevation", 0, 10.2},
        {"a tiny right offset takes the second", 1e-9, 10.6},
        {"between the centre and the first left point", -1, 10.1},
        {"on a point", -2, 10.0},
    };
    for (const Case& c : cases) {
        // The value -1 is none of the expected elevations, so a result that was never written
        // shows up. The section without data below must leave it as it is.
        double e = -1;
        ASSERT_TRUE(s.GetElev(c.offset, e)) << c.name;
        EXPECT_NEAR(e, c.elev, 1e-9) << c.name;
    }
    double e = -1;
    EXPECT_FALSE(CBghData(5).GetElev(-1, e));
    EXPECT_EQ(e, -1);
}

// The drawing test scripts a message and so needs the store fixture. GoogleTest does not allow
// TEST and TEST_F in one suite, hence the second suite name.
class GroundCalcTest : public storetest::StoreTest {};

TEST_F(GroundCalcTest, DrawingPointsAtSurveyCoordinates) {
    const DL::Point2d base(500123.25, 3000456.5);
    CBghData s = Section(100, 10, {{-2, 9.0}, {-4, 8.0, 7.0}}, {{3, 12.0}});
    CArray<DL::Point2d, const DL::Point2d&> pts;
    // Here x is the base plus the offset times 2, and y is the base plus the elevation above 5
    // times 10. The centre at 10 lies 50 above the base, and the point at -2 with 9 lies 4 to the
    // left and 40 up. The step at -4 gives two points with the same x, 30 and 20 up.
    ASSERT_TRUE(s.GetPts(pts, true, 2, 10, base, 5));
    const std::vector<std::pair<double, double>> whole = {
        {500123.25, 3000506.5}, {500119.25, 3000496.5}, {500115.25, 3000486.5}, {500115.25, 3000476.5}};
    ASSERT_EQ(pts.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(pts[i].x, whole[i].first) << i;
        EXPECT_DOUBLE_EQ(pts[i].y, whole[i].second) << i;
    }

    // From 1 to 3 m on the left: the start, the point at 2, the end.
    pts.RemoveAll();
    // The distances are given without a sign although the left offsets are negative. Both ends are
    // interpolated: 9.5 halfway from 10 to 9 at distance 1, and 8.5 halfway from 9 to 8 at
    // distance 3.
    ASSERT_TRUE(s.GetPts(pts, 1, 3, true, 1, 1, base, 0));
    ASSERT_EQ(pts.GetSize(), 3);
    EXPECT_DOUBLE_EQ(pts[0].x, base.x - 1);
    EXPECT_DOUBLE_EQ(pts[0].y, base.y + 9.5);
    EXPECT_DOUBLE_EQ(pts[1].x, base.x - 2);
    EXPECT_DOUBLE_EQ(pts[2].x, base.x - 3);
    EXPECT_DOUBLE_EQ(pts[2].y, base.y + 8.5);
    // Up to the step at 4: its first elevation ends the line.
    pts.RemoveAll();
    ASSERT_TRUE(s.GetPts(pts, 0, 4, true, 1, 1, base, 0));
    ASSERT_EQ(pts.GetSize(), 3);
    EXPECT_DOUBLE_EQ(pts[2].y, base.y + 8.0);

    pts.RemoveAll();
    Script(L"ok");
    // A section without a centre elevation cannot be drawn. The message names its stake with three
    // decimals, and no point is added.
    EXPECT_FALSE(CBghData(1234.5).GetPts(pts, false, 1, 1, base, 0));
    EXPECT_NE(
        storetest::LastMessage().find(L"桩号1234.500数据错误:请检查横断面自然标高数据文件(*.bgh)中该桩数据!"),
        std::wstring::npos);
    EXPECT_EQ(pts.GetSize(), 0);
}

TEST(GroundCalc, SectionBetweenTwoSections) {
    // The new section at 150 lies halfway between the two, so every interpolated elevation is the
    // mean of the neighbours' elevations at the same offset: 16.5 from 11 and 22, and 17 from 11
    // and 23.
    const CBghData before = Section(100, 10, {{-5, 9.0}}, {{4, 11.0}});
    const CBghData after = Section(200, 20, {{-5, 19.0}}, {{6, 23.0}});
    CBghData mid(150);
    ASSERT_TRUE(mid.NeiCha(before, after));
    // Both centre flags come out set, although Section gave the neighbours only a first centre
    // elevation.
    EXPECT_TRUE(mid.m_bHasMidElev && mid.m_bHasMidElev2);
    EXPECT_DOUBLE_EQ(mid.m_dMidElev1, 15);
    EXPECT_DOUBLE_EQ(mid.m_dMidElev2, 15);
    // Matching neighbour points give three points at their offset.
    EXPECT_EQ(Offsets(mid.m_LeftArr), (Points{{-5, 14}, {-5, 14}, {-5, 14}}));
    // Every offset of both neighbours: 4 (before: 11, after: 20 + 3·4/6 = 22)
    // and 6 (before: level at 11, after: 23).
    EXPECT_EQ(Offsets(mid.m_RightArr), (Points{{4, 16.5}, {6, 17}}));

    // Without centres anywhere the flags are cleared.
    CBghData bare(150);
    // The flags are preset to true so that their clearing can be seen. One neighbour without a
    // centre is enough for it: `after` has one, and the call still succeeds but yields no left
    // points.
    bare.m_bHasMidElev = bare.m_bHasMidElev2 = true;
    ASSERT_TRUE(bare.NeiCha(CBghData(100), after));
    EXPECT_FALSE(bare.m_bHasMidElev || bare.m_bHasMidElev2);
    EXPECT_EQ(bare.m_LeftArr.GetSize(), 0);
}

Bghn::HDMDataArray Stakes(std::initializer_list<std::pair<double, double>> sections) {
    Bghn::HDMDataArray arr;
    for (auto [stake, elev] : sections) {
        OneHDMData s;
        // Init also gives LeftArr a first point, so a point that a test adds later has index 1.
        s.Init(stake, elev);
        arr.Add(s);
    }
    return arr;
}

TEST(GroundCalc, CentreElevationAlongTheRoad) {
    double e = -1, second = -1;
    bool has = true;
    // One section is not enough, even when its own stake is asked for.
    EXPECT_FALSE(Stakes({{100, 10}}).GetElevAtStake(100, e, has, second));
    Bghn::HDMDataArray arr = Stakes({{100, 10}, {200, 20}});
    arr[1].MidElev2 = 21;
    arr[1].bHasMidElev2 = true;
    ASSERT_TRUE(arr.GetElevAtStake(150, e, has, second));
    // Between two sections the centre is interpolated and no second elevation is reported. Only
    // the exact stake 200 gives the second elevation stored there.
    EXPECT_DOUBLE_EQ(e, 15);
    EXPECT_FALSE(has);
    ASSERT_TRUE(arr.GetElevAtStake(200, e, has, second));
    EXPECT_EQ(e, 20);
    EXPECT_TRUE(has);
    EXPECT_EQ(second, 21);
    // Stakes before the first section or after the last one are refused, not extrapolated.
    EXPECT_FALSE(arr.GetElevAtStake(99, e, has, second));
    EXPECT_FALSE(arr.GetElevAtStake(201, e, has, second));
}

std::vector<double> ZhOf(const Bghn::HDMDataArray& arr) {
    std::vector<double> out;
    for (const OneHDMData& s : arr)
        out.push_back(s.Zh);
    return out;
}

TEST(GroundCalc, EmptySectionsAtAnInterval) {
    // The stations are the start, the multiples of the interval and the end. From 103 to 140 that
    // gives 103, 120 and 140, with the end not repeated. Between 105 and 110 there is no multiple
    // of 20 and the result is empty, without even the two ends. An interval of 0 also gives
    // nothing.
    struct Case {
        double from, to;
        unsigned interval;
        std::vector<double> stakes;
    } cases[] = {
        {105, 110, 20, {}},
        {100, 150, 20, {100, 120, 140, 150}},
        {103, 140, 20, {103, 120, 140}},
        {100, 150, 0, {}},
    };
    for (const Case& c : cases) {
        // The array starts with one section to show that the call replaces the contents, even with
        // an empty result. A reversed range, tested after the loop, leaves them alone.
        Bghn::HDMDataArray arr = Stakes({{1, 1}});
        arr.MakeHDMData(c.from, c.to, c.interval, nullptr);
        EXPECT_EQ(ZhOf(arr), c.stakes) << c.from << " " << c.to;
        for (const OneHDMData& s : arr) {
            ASSERT_EQ(s.LeftArr.GetSize(), 1);
            EXPECT_EQ(s.LeftArr[0].PingJu, 0);
        }
    }
    Bghn::HDMDataArray kept = Stakes({{1, 1}});
    kept.MakeHDMData(150, 100, 20, nullptr);
    EXPECT_EQ(ZhOf(kept), std::vector<double>{1});

    // After the break 1000 → 980 the written stakes 980 and 1000 come again
    // (continuous 1000 and 1020): every station of each is generated.
    CBrokenChain chain;
    chain.AddOneBC(1000, 980);
    Bghn::HDMDataArray arr;
    arr.MakeHDMData(960, 1040, 20, &chain);
    // The result lists written stakes, so 1000 stands in it twice.
    EXPECT_EQ(ZhOf(arr), (std::vector<double>{960, 980, 1000, 1000, 1020, 1040}));
    arr.MakeHDMData(965, 1050, 20, &chain);
    EXPECT_EQ(ZhOf(arr), (std::vector<double>{965, 980, 1000, 1000, 1020, 1040, 1050}));
}

TEST(GroundCalc, CentresFromProfileLines) {
    Bghn::HDMDataArray arr = Stakes({{1100, 100}});
    arr[0].LeftArr.Add(Bghn::PingJu_GaoChen(-5, 99));
    // In this mode the heights follow the centre: it rises from 100 to 101, so the point at 99
    // rises to 100.
    arr.SetElevMode(Bghn::XiangDuiMidZh);
    CStringArray lines;
    // The parentheses are ignored, and 1100.0004 is close enough to update the section at 1100.
    // Lines with one number or with four are skipped, so only 1200 and 1300 are added and three
    // sections result.
    for (const wchar_t* l : {L"(1100.0004 101)", L"1200 105.3", L"1300 106 106.5", L"1400", L"1500 1 2 3"})
        lines.Add(l);
    arr.UpdataHdmDataByZDMData(lines);
    ASSERT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr[0].MidElev1, 101);
    EXPECT_EQ(arr[0].LeftArr[1].GaoCheng, 100); // heights kept in mode 1
    EXPECT_EQ(arr[1].Zh, 1200);
    EXPECT_EQ(arr[1].MidElev1, 105.3);
    // A section created from a line has a point on each side at the centre elevation. When the
    // line gives a second elevation, the right side takes that one.
    EXPECT_EQ(arr[1].LeftArr[0].GaoCheng, 105.3);
    EXPECT_EQ(arr[1].RightArr[0].GaoCheng, 105.3);
    EXPECT_TRUE(arr[2].bHasMidElev2);
    EXPECT_EQ(arr[2].RightArr[0].GaoCheng, 106.5);
}

} // namespace

namespace {

// Sets one thickness for the whole range of stakes and leaves m_bUniform at its default, which
// Layered clears.
HDM::CHthnData Uniform(double from, double to, double t) {
    HDM::CHthnData r;
    r.m_dStartStake = from;
    r.m_dEndStake = to;
    r.m_dThick = t;
    return r;
}

// Each pair is the width of a segment and its thickness, counted outwards from the centre. The
// uniform thickness is 0, so any lowering must come from the segments.
HDM::CHthnData Layered(double from, double to, std::initializer_list<std::pair<double, double>> left,
                       std::initializer_list<std::pair<double, double>> right) {
    HDM::CHthnData r = Uniform(from, to, 0);
    r.m_bUniform = false;
    for (auto [w, t] : left)
        r.m_left.Add(HDM::CDist_High(w, t));
    for (auto [w, t] : right)
        r.m_right.Add(HDM::CDist_High(w, t));
    return r;
}

// The second elevation e2 has a meaning only when `two` is set. Otherwise PointsOf puts 0 there,
// and ExpectPoints does not compare it.
struct Pt {
    double off, e1, e2;
    bool two;
};

std::vector<Pt> PointsOf(const Bghn::DhhArray& pts) {
    std::vector<Pt> out;
    for (const CDhhData& p : pts)
        out.push_back({p.m_dPingJu, p.m_dGaoCheng1, p.m_bTwoGaoCheng ? p.m_dGaoCheng2 : 0, p.m_bTwoGaoCheng});
    return out;
}

void ExpectPoints(const Bghn::DhhArray& pts, const std::vector<Pt>& want, const char* what) {
    const std::vector<Pt> got = PointsOf(pts);
    // A wrong number of points ends the helper here, so the loop cannot index past the end of
    // `got`.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].off, want[i].off) << what << " " << i;
        EXPECT_DOUBLE_EQ(got[i].e1, want[i].e1) << what << " " << i;
        EXPECT_EQ(got[i].two, want[i].two) << what << " " << i;
        if (want[i].two) {
            EXPECT_DOUBLE_EQ(got[i].e2, want[i].e2) << what << " " << i;
        }
    }
}

} // namespace

TEST(GroundCalc, SoilReplacementRecordOfTheStake) {
    HDM::CHthnDataArray records;
    records.Add(Uniform(50, 100, 0.5));
    records.Add(Uniform(100, 150, 1.0));

    // Stake 20 lies before both records, so the call returns false and no elevation changes.
    CBghData none = Section(20, 10, {{-5, 9.0}}, {});
    int pos = -1;
    EXPECT_FALSE(none.AddHthnData(records, pos));
    EXPECT_EQ(none.m_dMidElev1, 10);
    EXPECT_EQ(none.m_LeftArr[0].m_dGaoCheng1, 9.0);

    // Uniform: every elevation, both centres included, goes down.
    CBghData s = Section(100, 10, {{-5, 9.0, 8.0}}, {{4, 11.0}});
    s.m_dMidElev2 = 10.5;
    // Both records touch stake 100. Starting from -1 the first one applies, with thickness 0.5,
    // and the position comes back as 1. A call with position 0 takes the second record and lowers
    // the centre by 1.0, from 10 to 9.
    pos = -1;
    ASSERT_TRUE(s.AddHthnData(records, pos));
    EXPECT_EQ(pos, 1); // the second record meeting at the stake
    EXPECT_DOUBLE_EQ(s.m_dMidElev1, 9.5);
    EXPECT_DOUBLE_EQ(s.m_dMidElev2, 10);
    ExpectPoints(s.m_LeftArr, {{-5, 8.5, 7.5, true}}, "uniform left");
    ExpectPoints(s.m_RightArr, {{4, 10.5, 0, false}}, "uniform right");
    // Any other position asks for the second record.
    CBghData second = Section(100, 10, {}, {});
    pos = 0;
    ASSERT_TRUE(second.AddHthnData(records, pos));
    EXPECT_DOUBLE_EQ(second.m_dMidElev1, 9);
}

TEST(GroundCalc, SoilReplacementLayersBySide) {
    // Left: one segment of width 3, thickness 1, on a line ending at -10.
    HDM::CHthnDataArray records;
    records.Add(Layered(0, 200, {{3, 1}}, {}));
    CBghData s = Section(100, 10, {{-2, 9.0}, {-3, 8.5}, {-6, 7.0}, {-10, 6.0}}, {{5, 11.0}});
    int pos = -1;
    ASSERT_TRUE(s.AddHthnData(records, pos));
    // Everything within 3 m is lowered by 1. The surveyed point at -3 falls exactly on the end of
    // the segment, so it appears lowered, then as the step from 7.5 up to 8.5, and then at its own
    // elevation. Points further out keep their heights.
    ExpectPoints(s.m_LeftArr,
                 {{-2, 8, 0, false},
                  {-3, 7.5, 0, false},
                  {-3, 7.5, 8.5, true},
                  {-3, 8.5, 0, false},
                  {-6, 7, 0, false},
                  {-10, 6, 0, false}},
                 "width 3");
    ExpectPoints(s.m_RightArr, {{5, 11, 0, false}}, "no right segments");
    // Centre: 1 under the left, none under the right.
    EXPECT_DOUBLE_EQ(s.m_dMidElev1, 9);
    // Only the left side is lowered at the centre, so the centre splits into 9 on the left and the
    // unchanged 10 on the right, and the second flag is set.
    EXPECT_DOUBLE_EQ(s.m_dMidElev2, 10);
    EXPECT_TRUE(s.m_bHasMidElev2);

    // Segments of 10 and 5 on sides ending at 10: on the right the first
    // ends on the end and counts as inside, the second steps back up there;
    // on the left the first one reaches the end and is the last walked.
    records[0] = Layered(0, 200, {{10, 1}, {5, 2}}, {{10, 1}, {5, 2}});
    CBghData t = Section(100, 10, {{-4, 10.0}, {-10, 9.0}}, {{4, 10.0}, {10, 9.0}});
    pos = -1;
    ASSERT_TRUE(t.AddHthnData(records, pos));
    // At offset 10 the ground is 9. The first thickness lowers it to 8, the second to 7, and the
    // last step returns to 9. On the left the second segment is not reached, so the step goes
    // directly from 8 to 9.
    ExpectPoints(t.m_RightArr, {{4, 9, 0, false}, {10, 8, 0, false}, {10, 8, 7, true}, {10, 7, 9, true}},
                 "right");
    ExpectPoints(t.m_LeftArr, {{-4, 9, 0, false}, {-10, 8, 0, false}, {-10, 8, 9, true}}, "left");
    double right = 0;
    ASSERT_TRUE(t.GetMidElev(right, false));
    EXPECT_DOUBLE_EQ(right, 9); // one centre, lowered by the common thickness
    EXPECT_FALSE(t.m_bHasMidElev2);

    // A symmetric record lowers the right side by the left segments.
    records[0] = Layered(0, 200, {{3, 1}}, {});
    records[0].m_bSymmetric = true;
    CBghData u = Section(100, 10, {}, {{2, 10.0}, {6, 10.0}});
    pos = -1;
    ASSERT_TRUE(u.AddHthnData(records, pos));
    // The right side has no segments of its own and uses the left ones. No ground point lies at 3,
    // so the end of the segment adds a single step point there, from 9 back up to the interpolated
    // 10.
    ExpectPoints(u.m_RightArr, {{2, 9, 0, false}, {3, 9, 10, true}, {6, 10, 0, false}}, "symmetric");
}
