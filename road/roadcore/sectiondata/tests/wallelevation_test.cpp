// Retaining-wall elevation results: the two-sided file, the wall at a stake
// and the expansion joints.
#include "sectiontest.h"

#include "roadcore/sectiondata/wallelevation.h"

#include "base/interaction.h"

#include <string>

namespace {

using sectiontest::SectionDataTest;

const wchar_t* const kPath = L"T:\\P\\w.DtqLM";

Dtq::CDtq Wall(double hMillimetres, const wchar_t* name = L"YXS") {
    Dtq::CDtq w;
    w.m_nType = Dtq::TypeChange(CString(name));
    w.m_strName = name;
    w.m_size.h = hMillimetres;
    return w;
}

Dtq::CLiMianData Segment(double from, double to, double hFrom = 2000, double hTo = 4000) {
    Dtq::CLiMianData s;
    s.m_dSZh = from;
    s.m_dEZh = to;
    s.m_StartDtq = Wall(hFrom);
    s.m_EndDtq = Wall(hTo);
    return s;
}

// A designed side with a sketch, offsets and the given segments.
Dtq::CLiMianResult Side(std::initializer_list<Dtq::CLiMianData> segments, long top = 120) {
    Dtq::CLiMianResult r;
    r.m_bDesigned = 1;
    r.SetSZh(1000);
    r.SetEZh(1400);
    r.SetTopRuleH(top);
    r.SetBottomRuleH(90);
    AcGePoint3dArray line;
    line.append(AcGePoint3d(1000, 101.5, 0));
    line.append(AcGePoint3d(1400, 103.25, 0));
    r.SetLine1(line);
    AcGePoint2dArray offsets;
    offsets.append(AcGePoint2d(1000, 12.5));
    r.SetZh_Dist(offsets);
    for (const Dtq::CLiMianData& s : segments)
        r.m_arrLiMian.Add(s);
    return r;
}

std::wstring LastBox() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

class WallElevationTest : public SectionDataTest {};

TEST_F(WallElevationTest, NewFileHoldsTheWrittenSideAndAnEmptyOther) {
    Dtq::CLiMianData custom = Segment(1000, 1100);
    custom.m_EndDtq = Wall(3000, L"我的墙");
    custom.m_EndDtq.m_ptArr.Add(DL::Point2d(500, 1000));
    custom.InitSSFZhArr(20);
    Dtq::CLiMianResult left = Side({custom, Segment(1100, 1150)});
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, left, true, false));
    const std::string bytes = Bytes(kPath);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x64\0\0\0", 4));

    Dtq::CLiMianResult back;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, back, true, true));
    EXPECT_EQ(back.m_bDesigned, 1);
    EXPECT_EQ(back.GetTopRuleH(), 120);
    ASSERT_EQ(back.GetLine1().length(), 2);
    EXPECT_EQ(back.GetLine1()[1].y, 103.25);
    ASSERT_EQ(back.m_arrZhDist.length(), 1);
    EXPECT_EQ(back.m_arrZhDist[0].y, 12.5);
    ASSERT_EQ(back.m_arrLiMian.GetSize(), 2);
    EXPECT_EQ(back.m_arrLiMian[0].m_arrSSFZh.GetSize(), 5);
    EXPECT_EQ(back.m_arrLiMian[0].m_EndDtq.m_strName, L"我的墙");
    EXPECT_EQ(back.m_arrLiMian[0].m_EndDtq.m_size.h, 3000);
    EXPECT_EQ(back.m_arrLiMian[1].m_dEZh, 1150);

    Dtq::CLiMianResult right = Side({Segment(1, 2)});
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, right, false, true));
    EXPECT_EQ(right.m_bDesigned, 0);
    EXPECT_EQ(right.m_arrLiMian.GetSize(), 0);
    EXPECT_EQ(right.GetLine1().length(), 0);
}

TEST_F(WallElevationTest, WritingOneSideKeepsTheOtherAndClearDropsItsSegments) {
    Dtq::CLiMianResult left = Side({Segment(1000, 1100)}, 130);
    Dtq::CLiMianResult right = Side({Segment(1200, 1300), Segment(1300, 1350)}, 140);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, left, true, false));
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, right, false, false));
    left.SetTopRuleH(135);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, left, true, false));

    Dtq::CLiMianResult back;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, back, false, false));
    EXPECT_EQ(back.GetTopRuleH(), 140);
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 2);
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, back, true, false));
    EXPECT_EQ(back.GetTopRuleH(), 135);

    // The clear flag: the other side keeps its sketch and offsets only.
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, left, true, true));
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, back, false, false));
    EXPECT_EQ(back.m_bDesigned, 1);
    EXPECT_EQ(back.GetTopRuleH(), 140);
    EXPECT_EQ(back.m_arrZhDist.length(), 1);
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 0);
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kPath, back, true, false));
    EXPECT_EQ(back.m_arrLiMian.GetSize(), 1);
}

TEST_F(WallElevationTest, DamagedOrForeignFilesAreRefusedAndNeverWrittenOver) {
    Dtq::CLiMianResult stored = Side({Segment(1000, 1100), Segment(1100, 1200)});
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kPath, stored, true, false));
    const std::string whole = Bytes(kPath);
    std::string hugeCount = whole;
    // The left side's offset count sits after the flag and the sketch (4 + 4 +
    // 4 + 4 + 16 + 4 + 2·24 + 4).
    hugeCount.replace(4 + 4 + 4 + 4 + 16 + 4 + 48 + 4, 4, std::string("\xff\xff\xff\x7f", 4));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut inside a segment", whole.substr(0, whole.size() - 30)},
        {"only the version", whole.substr(0, 4)},
        {"another version", std::string("\x65\0\0\0", 4) + whole.substr(4)},
        {"a count past the end", hugeCount},
    };
    for (const Case& c : cases) {
        PutBytes(kPath, c.bytes);
        Dtq::CLiMianResult mine = Side({Segment(5, 6)}, 77);
        Script(L"ok");
        EXPECT_FALSE(Dtq::ReadDtqLiMianFile(kPath, mine, true, true)) << c.name;
        EXPECT_EQ(mine.GetTopRuleH(), 77) << c.name;
        EXPECT_EQ(mine.m_arrLiMian.GetSize(), 1) << c.name;
        EXPECT_NE(LastBox().find(L"打开挡土墙立面数据文件错误!"), std::wstring::npos) << c.name;
        EXPECT_FALSE(Dtq::WriteDtqLiMianFile(kPath, mine, false, false)) << c.name;
        EXPECT_EQ(Bytes(kPath), c.bytes) << c.name;
    }
    // Silent when not asked; a missing file reads as refused too.
    const std::size_t before = platform::Interaction::Instance().Transcript().size();
    Dtq::CLiMianResult mine;
    EXPECT_FALSE(Dtq::ReadDtqLiMianFile(L"T:\\P\\none.DtqLM", mine, true, false));
    EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before);
}

TEST_F(WallElevationTest, WallAtAStake) {
    Dtq::CLiMianResult side = Side(
        {Segment(1000, 1100, 2000, 4000), Segment(1100, 1200, 6000, 8000), Segment(1300, 1400, 1000, 1000)});
    side.m_arrLiMian[1].m_StartDtq.m_strName = L"FXS";
    struct Case {
        double stake;
        bool found;
        double h;
    };
    const Case cases[] = {
        {1000, true, 2000},      // a start
        {1050, true, 3000},      // inside: the end wall, its height interpolated
        {1100.0004, true, 4000}, // a shared stake: the earlier segment's end
        {1250, false, 0},        // between two segments
        {1400, true, 1000},      // the last end
        {999.9, false, 0},       // before the first
    };
    for (const Case& c : cases) {
        Dtq::CDtq wall = Wall(-1);
        EXPECT_EQ(side.GetDtq(c.stake, wall), c.found) << c.stake;
        EXPECT_NEAR(wall.m_size.h, c.found ? c.h : -1, 1e-9) << c.stake;
    }
    side.m_bDesigned = 0;
    Dtq::CDtq wall;
    EXPECT_FALSE(side.GetDtq(1050, wall));
}

TEST_F(WallElevationTest, ExpansionJointsAndSorting) {
    struct Case {
        double from, to, spacing;
        std::vector<double> joints;
    };
    const Case cases[] = {
        {1000, 1050, 10, {1010, 1020, 1030, 1040, 1050}},
        {1000, 1045, 10, {1010, 1020, 1030, 1040}},
        {1000, 1005, 10, {}},
        {1000, 1050, 0, {}},
        {1000, 1050, -5, {}},
    };
    for (const Case& c : cases) {
        Dtq::CLiMianData s = Segment(c.from, c.to);
        s.m_arrSSFZh.Add(1);
        s.InitSSFZhArr(c.spacing);
        std::vector<double> got;
        for (INT_PTR i = 0; i < s.m_arrSSFZh.GetSize(); ++i)
            got.push_back(s.m_arrSSFZh[i]);
        EXPECT_EQ(got, c.joints) << c.from << " " << c.to << " " << c.spacing;
    }
    Dtq::CLiMianResult side = Side({Segment(1300, 1400), Segment(1000, 1100), Segment(1200, 1300)});
    side.SortLiMianData();
    EXPECT_EQ(side.m_arrLiMian[0].m_dSZh, 1000);
    EXPECT_EQ(side.m_arrLiMian[1].m_dSZh, 1200);
    EXPECT_EQ(side.m_arrLiMian[2].m_dSZh, 1300);
}

} // namespace
