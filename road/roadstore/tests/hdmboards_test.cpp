/*
 * Checks the road board records: how they compare, which defaults each type receives, how they are
 * laid out in an archive, and which layers and colours a segment's board edges get. The archive
 * tests write the expected bytes out by hand, compare them with what saving produces, and then
 * load them into a new object. Saving and loading are thus each held to a fixed layout, so a
 * matching mistake in both would still be caught. Helpers build lanes and whole segments and copy
 * MFC arrays into vectors for comparison.
 */
#include "archive_roundtrip.h"
#include "streamwriter.h"

#include "roadstore/hdmboards.h"

#include <gtest/gtest.h>

namespace {

using storetest::ArchiveBytes;
using storetest::LoadBytes;
using storetest::Stream;

// The type has to be set before SetAsDefault, which picks its values by type. The width survives
// that call, so the result is a fast lane with slope -1.5, thickness 0.5 and curb height 0.18.
HDM::CBlkData Lane(double width) {
    HDM::CBlkData b;
    b.m_nType = HDM::kFastLane;
    b.m_dWidth = width;
    b.SetAsDefault();
    return b;
}

TEST(CBlkData, EqualityTolerancesAndWhatEachComparisonSees) {
    // The widths differ by 0.0004, which lies between the two tolerances, so the operator and the
    // named comparison must disagree.
    HDM::CBlkData a = Lane(3.5), b = Lane(3.5004);
    EXPECT_TRUE(a == b);                   // within 0.001
    EXPECT_FALSE(a.IsEqualWith(b, false)); // common tolerance 0.000001
    EXPECT_FALSE(a.IsEqualWith(b, true));

    HDM::CBlkData c = Lane(3.5);
    c.m_dCrossSlope = 2;
    c.m_dThick = 0.1;
    c.m_dCurbHeight = 0;
    EXPECT_TRUE(a.IsEqualWith(c, true)); // type and width only
    EXPECT_FALSE(a.IsEqualWith(c, false));
    EXPECT_TRUE(a != c);

    HDM::CBlkData d = Lane(3.5);
    d.m_nMark1 = 4;
    d.m_nMark2 = 5;
    d.m_bSpare = false;
    EXPECT_TRUE(a.IsEqualWith(d, false)); // markers and spare flag not compared
    EXPECT_FALSE(a == d);
    d = a;
    // Unlike the markers, the two-way flag counts in the full comparison.
    d.m_bTwoWay = true;
    EXPECT_FALSE(a.IsEqualWith(d, false));
}

TEST(CBlkData, DefaultsByTypeAndNamesAndSetAsOther) {
    struct Row {
        int type;
        double slope, thick, curb;
        const wchar_t* name;
        bool lane;
    } rows[] = {
        {1, -1.5, 0.5, 0.18, L"快车道", true}, {2, -1.5, 0.42, 0.18, L"慢车道", true},
        {3, 0, 0, -0.18, L"绿化带", false},    {4, -1.5, 0.38, 0, L"人行道", false},
        {5, 2.0, 0.35, 0, L"路肩", false},
    };
    for (const Row& r : rows) {
        HDM::CBlkData b;
        // Curb width, widening and the two-way flag start at non-default values, so the checks
        // below prove that they are reset and not merely left at their initial state.
        b.m_nType = r.type;
        b.m_dWidth = 7;
        b.m_nMark1 = 3;
        b.m_dCurbWidth = 0.2;
        b.m_nWiden = 1;
        b.m_bTwoWay = true;
        ASSERT_TRUE(b.SetAsDefault()) << r.type;
        EXPECT_EQ(b.m_dCrossSlope, r.slope);
        EXPECT_EQ(b.m_dThick, r.thick);
        EXPECT_EQ(b.m_dCurbHeight, r.curb);
        EXPECT_EQ(b.m_dCurbWidth, 0);
        EXPECT_EQ(b.m_nWiden, 0);
        EXPECT_FALSE(b.m_bTwoWay);
        EXPECT_EQ(b.m_dWidth, 7); // width and markers untouched
        EXPECT_EQ(b.m_nMark1, 3);
        EXPECT_EQ(b.GetStrBkType(), CString(r.name));
        EXPECT_EQ(b.IsTypeCxd(), r.lane);
    }

    // This type has no defaults. The call reports false and must leave the board as it was,
    // including the slope of 50 and the thickness of 0.7.
    HDM::CBlkData slope;
    slope.m_nType = HDM::kSlope;
    slope.m_dCrossSlope = 50;
    slope.m_dThick = 0.7;
    HDM::CBlkData before = slope;
    EXPECT_FALSE(slope.SetAsDefault());
    EXPECT_TRUE(slope == before);
    EXPECT_EQ(slope.GetStrBkType(), CString(L"边坡"));
    slope.m_nType = 9;
    EXPECT_EQ(slope.GetStrBkType(), CString(L""));

    HDM::CBlkData first = Lane(3.75);
    first.m_dCrossSlope = -2;
    first.m_bTwoWay = true;
    first.m_nWiden = 1;
    HDM::CBlkData other;
    other.m_nType = HDM::kSlowLane;
    other.m_dWidth = 3;
    other.m_nMark2 = 8;
    other.SetAsOther(first);
    EXPECT_EQ(other.m_nType, HDM::kSlowLane);
    EXPECT_EQ(other.m_dWidth, 3);
    EXPECT_EQ(other.m_nMark2, 8);
    EXPECT_EQ(other.m_dCrossSlope, -2);
    EXPECT_TRUE(other.m_bTwoWay);
    EXPECT_EQ(other.m_nWiden, 1);
    // The 0.5 comes from the fast lane that was copied. The default for a slow lane would be 0.42,
    // so the target's own type plays no part in the value.
    EXPECT_EQ(other.m_dThick, 0.5);
}

TEST(CBlkData, ArchiveFormDropsTheTwoWayFlagAndKeepsTheMarkers) {
    HDM::CBlkData b = Lane(3.75);
    b.m_bTwoWay = true;
    b.m_nMark1 = 11;
    b.m_nMark2 = 12;
    b.m_nWiden = 1;
    b.m_dCurbWidth = 0.15;
    std::string bytes = ArchiveBytes(b);
    Stream expected;
    // Field order: type, width, cross slope, thickness, curb height, curb width, widening, then
    // the two markers. Changing this order or a field's width breaks the reading of stored data.
    expected.I32(1).F64(3.75).F64(-1.5).F64(0.5).F64(0.18).F64(0.15).I32(1).I32(11).I32(12);
    EXPECT_EQ(bytes, expected.bytes());

    HDM::CBlkData back;
    LoadBytes(bytes, back);
    EXPECT_FALSE(back.m_bTwoWay);
    EXPECT_TRUE(back.m_bSpare);
    EXPECT_EQ(back.m_nMark1, 11);
    EXPECT_EQ(back.m_nMark2, 12);
    // Compares type and width only, since the reloaded curb width and widening differ from those
    // of a default lane.
    EXPECT_TRUE(back.IsEqualWith(Lane(3.75), true));

    // A type outside 1-6 leaves the board's type as it was.
    Stream odd;
    // The unknown type is skipped, but the fields after it are still read, so the width becomes 2
    // while the type stays a sidewalk.
    odd.I32(9).F64(2).F64(0).F64(0).F64(0).F64(0).I32(0).I32(0).I32(0);
    HDM::CBlkData kept;
    kept.m_nType = HDM::kSidewalk;
    LoadBytes(odd.bytes(), kept);
    EXPECT_EQ(kept.m_nType, HDM::kSidewalk);
    EXPECT_EQ(kept.m_dWidth, 2);
}

TEST(CNodeUnitAndDistHigh, ArchiveFormsAndComparisons) {
    HDM::CNodeUnit n;
    n.m_dDist = 7.5;
    n.m_dHigh = -0.1125;
    n.m_bCurb = true;
    n.m_dHighAfter = 0.0675;
    Stream expected;
    expected.F64(7.5).F64(-0.1125).I32(1).F64(0.0675);
    EXPECT_EQ(ArchiveBytes(n), expected.bytes());
    Stream two;
    // The flag is stored as an integer. A 2 reads as false, and the value after it must still load
    // from the right position.
    two.F64(1).F64(2).I32(2).F64(3);
    HDM::CNodeUnit back;
    LoadBytes(two.bytes(), back);
    EXPECT_FALSE(back.m_bCurb); // only 1 is true
    EXPECT_EQ(back.m_dHighAfter, 3);

    HDM::CDist_High p(2.0, -1.0);
    Stream pair;
    pair.F64(2.0).F64(-1.0);
    EXPECT_EQ(ArchiveBytes(p), pair.bytes());
    EXPECT_TRUE(p == HDM::CDist_High(2.0000005, -1.0));
    EXPECT_TRUE(p != HDM::CDist_High(2.00001, -1.0));
    // Ordering has no tolerance: a difference of 0.0000001 already sorts first, while equality
    // above accepts 0.0000005.
    EXPECT_TRUE(HDM::CDist_High(1.9999999, 5) < p); // distances only, exactly
    EXPECT_FALSE(HDM::CDist_High(2.0, -9) < p);
}

TEST(IsBlockTypeSame, PatternAndOptionalSlope) {
    HDM::CBlkDataArray a, b;
    EXPECT_TRUE(HDM::IsBlockTypeSame(a, b, true));
    a.Add(Lane(3.5));
    EXPECT_FALSE(HDM::IsBlockTypeSame(a, b, false));
    // Twice the width of the other lane, to show that width is not part of the pattern.
    HDM::CBlkData other = Lane(7);
    other.m_dCrossSlope = -2;
    b.Add(other);
    EXPECT_TRUE(HDM::IsBlockTypeSame(a, b, false));
    EXPECT_FALSE(HDM::IsBlockTypeSame(a, b, true));
    // Only 0.00005 away from -1.5, which the slope check accepts, whereas -2 was refused.
    b[0].m_dCrossSlope = -1.50005;
    EXPECT_TRUE(HDM::IsBlockTypeSame(a, b, true));
    b[0].m_bTwoWay = true;
    EXPECT_FALSE(HDM::IsBlockTypeSame(a, b, false));
}

// Left boards are 3.5 wide and right boards 2, so mixed-up sides show in the widths. Boards are
// added in the listed order.
CRdSesData Segment(std::initializer_list<CBkData::BkType> left,
                   std::initializer_list<CBkData::BkType> right) {
    CRdSesData s(100, 250);
    for (CBkData::BkType t : left) {
        CBkData bk;
        bk.m_nType = t;
        bk.m_dWidth = 3.5;
        s.m_leftBks.Add(bk);
    }
    for (CBkData::BkType t : right) {
        CBkData bk;
        bk.m_nType = t;
        bk.m_dWidth = 2;
        s.m_rightBks.Add(bk);
    }
    return s;
}

std::vector<CString> Texts(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

std::vector<int> Ints(const CArray<int, int>& a) {
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

TEST(RoadBoardLayout, EdgeLayersAndColours) {
    using B = CBkData;
    // One side's boards and the entries expected for them, one per board. The last lane gets Road
    // and 7, and the boards before it get Road-1 and 75. In the first row the slow lane is last,
    // so the fast lane and the green strip become Road-1, while the sidewalk beyond it keeps Xroad
    // and 252.
    struct Row {
        std::initializer_list<B::BkType> side;
        bool ok;
        std::vector<CString> layers;
        std::vector<int> colors;
    } rows[] = {
        {{B::kFast, B::kGreen, B::kSlow, B::kWalk},
         true,
         {L"Road-1", L"Road-1", L"Road", L"Xroad"},
         {75, 75, 7, 252}},
        {{B::kFast}, true, {L"Road"}, {7}},
        {{B::kFast, B::kGreen, B::kFast}, true, {L"Road-1", L"Road-1", L"Road"}, {75, 75, 7}},
        {{B::kWalk}, true, {L"Xroad"}, {252}}, // no lane: kept as built
        {{}, true, {}, {}},
    };
    for (const Row& r : rows) {
        CStringArray left, right;
        // Left over on purpose: the call must empty the list before filling it.
        left.Add(L"stale");
        ASSERT_EQ(DL::GetRoadLayer(Segment(r.side, {B::kSlow}), left, right), r.ok);
        EXPECT_EQ(Texts(left), r.layers);
        EXPECT_EQ(Texts(right), std::vector<CString>{L"Road"});
        CArray<int, int> lc, rc;
        ASSERT_TRUE(DL::GetRoadColor(Segment(r.side, {B::kSlow}), lc, rc));
        EXPECT_EQ(Ints(lc), r.colors);
        EXPECT_EQ(Ints(rc), std::vector<int>{7});
    }

    // A lane directly after a lane: false, the lists hold what was added.
    CStringArray left, right;
    EXPECT_FALSE(DL::GetRoadLayer(Segment({B::kFast, B::kSlow}, {B::kFast}), left, right));
    EXPECT_EQ(left.GetSize(), 0);
    CArray<int, int> lc, rc;
    lc.Add(1);
    // The two adjacent lanes are refused before a colour is added for this side, even for the
    // green strip ahead of them. The old entry is still cleared, so a failed call does not
    // preserve the caller's list.
    EXPECT_FALSE(DL::GetRoadColor(Segment({B::kGreen, B::kFast, B::kFast}, {}), lc, rc));
    EXPECT_EQ(lc.GetSize(), 0);
}

TEST(RoadBoardLayout, SegmentArchiveAndBoardAccess) {
    CRdSesData s = Segment({CBkData::kFast, CBkData::kWalk}, {CBkData::kGreen});
    s.m_nLayoutType = 3;
    s.m_nSymmetry = 1;
    s.m_nSpare1 = 9;
    s.m_leftBks[0].m_dCrossSlope = -2.5;
    s.m_leftBks[0].m_nSpare = 6;

    Stream expected;
    // Stakes, layout type and symmetry come first, then each side as a board count followed by
    // type and width per board: 2 boards on the left, 1 on the right. Spare values and cross
    // slopes are not written.
    expected.F64(100).F64(250).I32(3).I32(1).I32(2).I32(1).F64(3.5).I32(4).F64(3.5).I32(1).I32(3).F64(2);
    std::string bytes = ArchiveBytes(s);
    EXPECT_EQ(bytes, expected.bytes());

    CRdSesData back;
    back.m_leftBks.Add(CBkData()); // emptied before reading
    LoadBytes(bytes, back);
    EXPECT_EQ(back.m_dStartStake, 100);
    EXPECT_EQ(back.m_dEndStake, 250);
    EXPECT_EQ(back.m_nLayoutType, 3);
    EXPECT_EQ(back.m_nSymmetry, 1);
    EXPECT_EQ(back.m_nSpare1, 0);
    ASSERT_EQ(back.GetBkNum(true), 2);
    ASSERT_EQ(back.GetBkNum(false), 1);
    // The -2.5 set before saving is lost because the slope is not in the stream; the loaded board
    // has -1.5.
    EXPECT_EQ(back.m_leftBks[0].m_dCrossSlope, -1.5);
    EXPECT_EQ(back.m_leftBks[0].m_nSpare, 0);

    double width = -1;
    CBkData::BkType type = CBkData::kSlow;
    // The last argument picks the side, 1 for left and 0 for right. The result is 1 when the board
    // exists and 0 otherwise.
    EXPECT_EQ(back.GetBk(1, width, type, 1), 1);
    EXPECT_EQ(width, 3.5);
    EXPECT_EQ(type, CBkData::kWalk);
    EXPECT_EQ(back.GetBk(0, width, type, 0), 1);
    EXPECT_EQ(type, CBkData::kGreen);
    // Reset so that the two failing calls can be seen to leave the width alone.
    width = -1;
    EXPECT_EQ(back.GetBk(2, width, type, 1), 0); // index equal to the count
    EXPECT_EQ(back.GetBk(-1, width, type, 1), 0);
    EXPECT_EQ(width, -1);

    CRdSesData range(10, 20);
    EXPECT_EQ(range.m_dStartStake, 10);
    EXPECT_EQ(range.m_dEndStake, 20);
}

TEST(RoadBoardLayout, DamagedSegmentStreamsThrowArchiveErrors) {
    Stream huge;
    // The final number is the left board count, two billion, with no board data behind it. Loading
    // must end in an archive exception; another exception type would escape the handler below and
    // fail the test.
    huge.F64(0).F64(1).I32(0).I32(0).I32(2000000000);
    CRdSesData s;
    bool thrown = false;
    try {
        LoadBytes(huge.bytes(), s);
    } catch (CArchiveException* e) {
        thrown = true;
        // MFC exceptions caught by pointer are released through Delete, not with the delete
        // operator.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

} // namespace
