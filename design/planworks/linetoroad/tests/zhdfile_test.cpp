// The line-to-road data file: a round trip through the road's broken
// chains, its bytes, boards the defaults complete, and damaged files.
#include "plantest.h"

#include "planworks/linetoroad/zhdfile.h"

#include "roadstore/brokenchain.h"

#include "base/codepage.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests share this path, so each one writes the file it needs before reading it.
constexpr const wchar_t* kZhd = L"T:\\Prj\\xzdl.zhd";

// Builds equal sides, a lane and a sidewalk of 3, and sets the symmetry flag to match; the flag
// comes back on the sections as m_nSymmetric.
CXzdlSegment ZhdSegment(double from, double to, double laneWidth) {
    CXzdlSegment segment(from, to);
    segment.m_nLayoutType = 1;
    segment.m_nSymmetry = 1;
    for (CBkDataArray* side : {&segment.m_leftBks, &segment.m_rightBks}) {
        CBkData lane;
        lane.m_nType = CBkData::kFast;
        lane.m_dWidth = laneWidth;
        CBkData walk;
        walk.m_nType = CBkData::kWalk;
        walk.m_dWidth = 3;
        side->Add(lane);
        side->Add(walk);
    }
    return segment;
}

class ZhdFileTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        // Stakes past 150 are written in another form than they are held in. Reading has to use
        // the same chains, or the end at 300 would not return as 300.
        m_chains.AddOneBC(150, 160); // 150 written back as 160 ahead
    }
    CBrokenChain m_chains;
};

TEST_F(ZhdFileTest, SegmentsWrittenWithBrokenChainStakesReadBackAsSections) {
    ZhdRoad road;
    road.m_strRoadName = L"中山路";
    road.m_strStakeCode = L"K";
    road.m_nGrade = -1;
    // Written with one decimal, so 39.96 goes into the file as 40.0 and is read back as 40. The
    // round trip keeps the rounded speed, not the one set.
    road.m_dSpeed = 39.96;
    CXzdlSegmentArray segments;
    segments.Add(ZhdSegment(0, 100, 7.5));
    segments.Add(ZhdSegment(100, 300, 10.5)); // an abrupt change at 100
    ASSERT_TRUE(WriteZhdFile(kZhd, road, segments, m_chains));
    const std::string bytes = suitetest::ReadBytes(kZhd);
    // Visits each line feed and requires a carriage return before it, which the bytes show but a
    // text read might hide.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << at;
    const std::wstring text = suitetest::ReadText(kZhd);
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with these lines, in this order.
    EXPECT_EQ(text.rfind(L"道路名称=中山路\r\n桩号代号=K\r\n道路等级=-1\r\n设计车速=40.0\r\n桩号段数="
                         L"2\r\n\r\n[桩号段开始]\r\n",
                         0),
              0u)
        << platform::WideToUtf8(text);
    // The expected end stake comes from the chains themselves, so the test does not depend on how
    // they spell a stake past the break.
    EXPECT_NE(text.find(L"结束桩号=" + std::wstring(m_chains.GetBCStake(300, false).GetString())),
              std::wstring::npos);

    ZhdRoad read;
    HDM::CSesDataArray sections;
    ASSERT_TRUE(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(5), read, sections));
    EXPECT_EQ(std::wstring(read.m_strRoadName.GetString()), L"中山路");
    EXPECT_EQ(std::wstring(read.m_strStakeCode.GetString()), L"K");
    EXPECT_EQ(read.m_nGrade, -1);
    EXPECT_DOUBLE_EQ(read.m_dSpeed, 40.0);
    // Two segments with two ends each. The boards differ at 100, so both sections there remain:
    // index 1 closes the first segment and index 2 opens the second with its 10.5 lane.
    ASSERT_EQ(sections.GetSize(), 4);
    const double stakes[] = {0, 100, 100, 300};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sections[i].m_dStake, stakes[i], road::kSameStake) << i;
    EXPECT_DOUBLE_EQ(sections[2].m_LeftBlkArr[0].m_dWidth, 10.5);
    EXPECT_EQ(sections[2].m_LeftBlkArr[1].m_nType, HDM::kSidewalk);
    EXPECT_DOUBLE_EQ(sections[2].m_LeftBlkArr[1].m_dThick, 0.38) << "from the sidewalk's defaults";
    // Kind 3, no broadening, as expected of the last section, which has nothing after it to widen
    // towards.
    EXPECT_EQ(sections[3].m_nLeftBroadenType, 3);
    EXPECT_EQ(sections[0].m_nSymmetric, 1);
}

TEST_F(ZhdFileTest, EqualSegmentsMeetInOneSectionOnReading) {
    // The reader keeps every segment's end: where two equal segments meet
    // there is one section (the second start is the first end), which the
    // conversion of segments (with the road library's adjustment) drops.
    ZhdRoad road;
    road.m_strRoadName = L"A";
    CXzdlSegmentArray segments;
    segments.Add(ZhdSegment(0, 100, 7.5));
    segments.Add(ZhdSegment(100, 200, 7.5));
    ASSERT_TRUE(WriteZhdFile(kZhd, road, segments, m_chains));
    HDM::CSesDataArray sections;
    ASSERT_TRUE(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(5), road, sections));
    // Three and not four: the shared stake 100 is kept once.
    ASSERT_EQ(sections.GetSize(), 3);
    const double stakes[] = {0, 100, 200};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sections[i].m_dStake, stakes[i], road::kSameStake) << i;
}

TEST_F(ZhdFileTest, AShoulderLineGivesAShoulderAndNoSegmentGivesNoSection) {
    suitetest::WriteText(kZhd, L"道路名称=A\r\n桩号段数=0\r\n");
    ZhdRoad road;
    HDM::CSesDataArray sections;
    // A file without segments reads successfully with an empty result, so callers must test the
    // count as well as the return value.
    ASSERT_TRUE(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(5), road, sections));
    EXPECT_EQ(sections.GetSize(), 0);
    EXPECT_EQ(std::wstring(road.m_strRoadName.GetString()), L"A");

    // The text starts directly with a segment and has no road fields, no segment count and no
    // right-hand block, and still it reads. The stakes carry a letter before the number.
    suitetest::WriteText(kZhd, L"[桩号段开始]\r\n起始桩号=a0\r\n结束桩号=a50\r\n[左侧板块开始]\r\n路肩=1\r\n"
                               L"[左侧板块结束]\r\n[桩号段结束]\r\n");
    ASSERT_TRUE(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(5), road, sections));
    ASSERT_EQ(sections.GetSize(), 2);
    // The segment's boards are given to the sections at both of its ends.
    for (INT_PTR i = 0; i < 2; ++i) {
        ASSERT_EQ(sections[i].m_LeftBlkArr.GetSize(), 1);
        EXPECT_EQ(sections[i].m_LeftBlkArr[0].m_nType, HDM::kShoulder);
        EXPECT_DOUBLE_EQ(sections[i].m_LeftBlkArr[0].m_dWidth, 1.0);
    }
}

// These faults end in an exception, not in a false return. The first two rows stop inside an open
// block; the third is well formed but asks for a sidewalk, kind 4, with defaults for three kinds
// only.
TEST_F(ZhdFileTest, ADamagedFileEndsWithAnErrorAndTakesNoSection) {
    const struct {
        const char* what;
        const wchar_t* text;
        int defaults;
    } rows[] = {
        {"a segment without its end line", L"道路名称=B\r\n[桩号段开始]\r\n起始桩号=a0\r\n", 5},
        {"a board block without its end line",
         L"道路名称=B\r\n[桩号段开始]\r\n[右侧板块开始]\r\n快车道=3\r\n", 5},
        {"a kind without default values",
         L"道路名称=B\r\n[桩号段开始]\r\n[左侧板块开始]\r\n人行道=3\r\n[左侧板块结束]\r\n[桩号段结束]\r\n",
         3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(kZhd, row.text);
        ZhdRoad road;
        HDM::CSesDataArray sections;
        // One section is put in beforehand, to tell an output left alone from one emptied or
        // partly filled. The road's fields behave otherwise: they are filled as the lines are
        // read, so a caller that catches the error holds a partly read road.
        sections.Add(HDM::CSesData());
        EXPECT_THROW(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(row.defaults), road, sections),
                     std::invalid_argument);
        EXPECT_EQ(std::wstring(road.m_strRoadName.GetString()), L"B") << "the fields read stay";
        EXPECT_EQ(sections.GetSize(), 1) << "no section taken over";
    }
    ZhdRoad road;
    HDM::CSesDataArray sections;
    // A missing file is reported by a message and a false return, with no exception.
    EXPECT_FALSE(
        ReadZhdFile(L"T:\\Prj\\none.zhd", m_chains, plantest::DefaultBoardValues(5), road, sections));
    EXPECT_NE(plantest::LastMessageBox().find(L"读取线转道路数据文件失败!"), std::wstring::npos);
}

// A value that is no number by the row rule refuses the file, its line
// named, with nothing taken over; by both readers of the file.
TEST_F(ZhdFileTest, AValueThatIsNoNumberRefusesTheFileNamingItsLine) {
    const std::wstring segment = L"[桩号段开始]\r\n起始桩号=0\r\n结束桩号=50\r\n";
    const struct {
        const char* what;
        std::wstring text;
        const wchar_t* named;
    } rows[] = {
        {"a grade in exponent form", L"道路名称=B\r\n道路等级=1e2\r\n", L"第2行有错:  道路等级 1e2 表示有问题"},
        {"a speed that is a word", L"设计车速=abc\r\n", L"第1行有错:  设计车速 abc 表示有问题"},
        {"a layout kind with a point", segment + L"板块类型=1.0\r\n[桩号段结束]\r\n",
         L"第4行有错:  板块类型 1.0 表示有问题"},
        {"a symmetry flag that is empty", segment + L"左右对称=\r\n[桩号段结束]\r\n",
         L"第4行有错:  左右对称  表示有问题"},
        {"a width with a letter", segment + L"\r\n[左侧板块开始]\r\n快车道=3.5O0\r\n[左侧板块结束]\r\n[桩号段结束]\r\n",
         L"第6行有错:  宽度 3.5O0 表示有问题"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(kZhd, row.text.c_str());
        ZhdRoad road;
        HDM::CSesDataArray sections;
        sections.Add(HDM::CSesData());
        EXPECT_FALSE(ReadZhdFile(kZhd, m_chains, plantest::DefaultBoardValues(5), road, sections));
        EXPECT_EQ(sections.GetSize(), 1) << "no section taken over";
        EXPECT_NE(plantest::LastMessageBox().find(row.named), std::wstring::npos) << plantest::LastMessageBox();
        // The second reader gets its own marked outputs, a grade of 7 and one segment. Both must
        // survive, so here even the road fields read before the bad line are not handed over.
        ZhdRoad fields;
        fields.m_nGrade = 7;
        CRdSesDataArray segments;
        segments.Add(CRdSesData());
        EXPECT_FALSE(ReadZhdSegments(kZhd, fields, segments));
        EXPECT_EQ(segments.GetSize(), 1);
        EXPECT_EQ(fields.m_nGrade, 7);
        EXPECT_NE(plantest::LastMessageBox().find(row.named), std::wstring::npos) << plantest::LastMessageBox();
    }
}

TEST_F(ZhdFileTest, AWriteThatFailsOrANameWithALineBreakIsReported) {
    suitetest::WriteText(kZhd, L"道路名称=旧\r\n");
    ZhdRoad road;
    // Written as it is, this name would put a second line into the file that reads back as a
    // segment count of 9. The write is refused before the existing file is touched, as the old
    // text below shows.
    road.m_strRoadName = L"A\n桩号段数=9";
    CXzdlSegmentArray segments;
    EXPECT_FALSE(WriteZhdFile(kZhd, road, segments, m_chains));
    EXPECT_EQ(suitetest::ReadText(kZhd), L"道路名称=旧\r\n");
    road.m_strRoadName = L"A";
    // With a good name the only obstacle left is the folder that does not exist, and that failure
    // is told to the user in a message.
    EXPECT_FALSE(WriteZhdFile(L"T:\\Prj\\NoSuchFolder\\a.zhd", road, segments, m_chains));
    EXPECT_NE(plantest::LastMessageBox().find(L"保存线转道路数据文件失败!"), std::wstring::npos);
}

} // namespace
