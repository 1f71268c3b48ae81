// The zigzag gutter result file and the gutter within a stake range.
#include "sectiontest.h"

#include "roadcore/sectiondata/gutterfile.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using sectiontest::SectionDataTest;

class GutterFileTest : public SectionDataTest {
protected:
    // The text is turned into ANSI bytes, so the Chinese keywords reach ReadFile in the code page
    // encoding. The path is the one the expected messages name.
    void Put(const std::wstring& text) { PutBytes(L"T:\\P\\g.jg", platform::WideToAnsi(text)); }
};

// gully true stands in the file as 雨水口, false as 分水点. The field fourth has no column in a point
// line.
ZDM::GullyOrShed Point(double stake, double elevation, bool gully) {
    ZDM::GullyOrShed p;
    p.stake = stake;
    p.second = elevation;
    p.gully = gully;
    p.fourth = 0;
    return p;
}

// Builds a segment whose points alternate in kind, starting with a gully, at elevation 100 + stake
// / 100; stake 340 gives 103.4. At least one stake is needed, since front and back of an empty
// list are undefined, and the stakes must ascend for the start and end to be right.
ZDM::CZZCSegMent Segment(std::initializer_list<double> stakes) {
    ZDM::CZZCSegMent s;
    bool gully = true;
    for (double stake : stakes) {
        s.points.push_back(Point(stake, 100 + stake / 100, gully));
        gully = !gully;
    }
    s.startStake = s.points.front().stake;
    s.endStake = s.points.back().stake;
    return s;
}

std::vector<double> Stakes(const ZDM::CZZCSegMent& s) {
    std::vector<double> out;
    for (const ZDM::GullyOrShed& p : s.points)
        out.push_back(p.stake);
    return out;
}

TEST_F(GutterFileTest, RoundTripSortsPointsAndSegments) {
    ZDM::CZZCData gutter;
    gutter.name = L"左侧 锯齿";
    gutter.sequence = 2;
    gutter.segments.push_back(Segment({300, 340}));
    ZDM::CZZCSegMent first = Segment({0, 40, 80});
    // The points now run 80, 40, 0 while the segment's start and end stay 0 and 80. Its place
    // after the 300 segment puts the segments out of order as well.
    std::swap(first.points[0], first.points[2]); // written out of order
    gutter.segments.push_back(first);
    gutter.offsets.emplace_back(0, 7.5);
    gutter.offsets.emplace_back(340, 8);
    ASSERT_TRUE(gutter.SaveToFile(L"T:\\P\\g.jg"));
    const std::wstring written = Text(L"T:\\P\\g.jg");
    // rfind with position 0 matches only at the start, so this is a prefix test. The 300 segment
    // comes first in the text: saving keeps the order in memory, and the sorted order is seen
    // after reading.
    EXPECT_EQ(
        written.rfind(
            L"VORL71&左侧 锯齿&2\n分段起始\n300.000000 103.000000 雨水口\n340.000000 103.400000 分水点\n"
            L"分段结束\n",
            0),
        0u)
        << written;
    EXPECT_NE(written.find(L"与中心线距离开始\n0.000000 7.500000\n340.000000 8.000000\n与中心线距离结束\n"),
              std::wstring::npos);

    ZDM::CZZCData back;
    CString message;
    ASSERT_TRUE(back.ReadFile(L"T:\\P\\g.jg", message)) << message.GetString();
    EXPECT_EQ(back.version, 71);
    EXPECT_EQ(back.sequence, 2);
    EXPECT_EQ(back.name, L"左侧 锯齿");
    ASSERT_EQ(back.segments.size(), 2u);
    EXPECT_EQ(Stakes(back.segments[0]), (std::vector<double>{0, 40, 80}));
    EXPECT_EQ(back.segments[0].startStake, 0);
    EXPECT_EQ(back.segments[0].endStake, 80);
    // Segment 1 as written is segment 0 as read. The swap left the middle point, stake 40, in
    // place, so index 1 names the same point on both sides.
    EXPECT_EQ(back.segments[0].points[1], gutter.segments[1].points[1]);
    EXPECT_EQ(back.segments[1].startStake, 300);
    ASSERT_EQ(back.offsets.size(), 2u);
    EXPECT_EQ(back.offsets[1].distance, 8);
}

TEST_F(GutterFileTest, HeaderOnlyAndEmptyBlocks) {
    // Three blocks: offsets without a line, a segment without a point, and offsets with the one
    // pair 10 and 2. Blocks may come in either order and repeat.
    Put(L"VORL71&g&1\n与中心线距离开始\n与中心线距离结束\n分段起始\n分段结束\n与中心线距离开始\n10 "
        L"2\n与中心线距离结束\n");
    ZDM::CZZCData gutter;
    CString message;
    ASSERT_TRUE(gutter.ReadFile(L"T:\\P\\g.jg", message));
    ASSERT_EQ(gutter.segments.size(), 1u);
    // The empty segment is kept, not dropped, and its start is 0 as there is no point to take it
    // from.
    EXPECT_TRUE(gutter.segments[0].points.empty());
    EXPECT_EQ(gutter.segments[0].startStake, 0);
    EXPECT_EQ(gutter.offsets.size(), 1u) << "offset blocks accumulate";
}

TEST_F(GutterFileTest, FormatErrorsNameTheLine) {
    const struct {
        const wchar_t* text;
        const wchar_t* message;
    } rows[] = {
        {L"", L"文件：“T:\\P\\g.jg”，是空文件。"},
        {L"VORL71&g\n", L"文件：“T:\\P\\g.jg”中，第1行格式错误，应该有3个字符串，而此处有2个，请检查。"},
        {L"VORL71&g&0\n", L"文件：“T:\\P\\g.jg”中，第1行格式错误，序号必须大于0，此处序号为：0，请检查。"},
        {L"VORL71&g&-2\n", L"文件：“T:\\P\\g.jg”中，第1行格式错误，序号必须大于0，此处序号为：-2，请检查。"},
        {L"VORL71&g&1\n分段起始 x\n",
         L"文件：“T:\\P\\g.jg”中，第2行格式错误，应该有1个字符串，而此处有2个，请检查。"},
        {L"VORL71&g&1\n开始\n", L"文件：“T:\\P\\g."
                                L"jg”中，第2行格式错误，请检查。\n标志文字应为“分段起始”或“与中心线距离开始”"
                                L"，而当前文件中的标志文字为：“开始”。"},
        {L"VORL71&g&1\n分段起始\n1 2 井\n",
         L"文件：“T:\\P\\g."
         L"jg”中，第3行格式错误，请检查。\n标志文字应为“雨水口”或“分水点”，而当前文件中的标志文字为：“井”。"},
        {L"VORL71&g&1\n分段起始\n1 2\n",
         L"文件：“T:\\P\\g.jg中，第3行格式错误，应该有3个字符串，而此处有2个，请检查。"},
        {L"VORL71&g&1\n分段起始\n结束\n",
         L"文件：“T:\\P\\g."
         L"jg”中，第3行格式错误，请检查。\n标志文字应为“分段结束”，而当前文件中的标志文字为：“结束”。"},
        {L"VORL71&g&1\n与中心线距离开始\n1 2 3\n",
         L"文件：“T:\\P\\g.jg”中，第3行格式错误，应该有2个字符串，而此处有3个，请检查。"},
        {L"VORL71&g&1\n与中心线距离开始\n分段结束\n", L"文件：“T:\\P\\g."
                                                      L"jg”中，第3行格式错误，请检查。\n标志文字应为“与中心线"
                                                      L"距离结束”，而当前文件中的标志文字为：“分段结束”。"},
        {L"VORL71&g&1\n分段起始\n1 2 雨水口\n",
         L"文件：“T:\\P\\g.jg”中，第4行格式错误，缺少结束标志“分段结束”，请检查。"},
        {L"VORL71&g&1\n与中心线距离开始\n",
         L"文件：“T:\\P\\g.jg”中，第3行格式错误，缺少结束标志“与中心线距离结束”，请检查。"},
    };
    for (const auto& row : rows) {
        Put(row.text);
        ZDM::CZZCData gutter;
        // The name is set beforehand so that a reader which fills the object before it has checked
        // the whole file would be caught.
        gutter.name = L"kept";
        CString message;
        EXPECT_FALSE(gutter.ReadFile(L"T:\\P\\g.jg", message)) << row.text;
        EXPECT_EQ(message, row.message) << row.text;
        EXPECT_EQ(gutter.name, L"kept") << "a refused file changes nothing";
    }
    ZDM::CZZCData gutter;
    CString message;
    // A file that cannot be read has its own message, distinct from that of an empty file.
    EXPECT_FALSE(gutter.ReadFile(L"T:\\P\\none.jg", message));
    EXPECT_EQ(message, L"读取文件：“T:\\P\\none.jg”时发生错误，请检查文件是否存在。");
}

// No word is read by its leading digits ("1O0" is no 1, "12OO" no 12). A
// gutter's segments are a design, a point left out another gutter: a
// header whose version or sequence, or a line whose stake, elevation or
// distance is no plain number refuses the file whole, its line named (as
// the file has it, comments and blank lines counted).
TEST_F(GutterFileTest, AWordThatIsNoNumberRefusesTheWholeFile) {
    const std::wstring file = L"文件：“T:\\P\\g.jg”中，";
    const struct {
        const wchar_t* text;
        const wchar_t* message; // after the file's name
    } rows[] = {
        {L"VORL71&g&1\n分段起始\n1O0.000000 10.000000 雨水口\n200 10.5 分水点\n分段结束\n",
         L"第3行有错:  桩号 1O0.000000 表示有问题，该文件未读入。"},
        {L"VORL71&g&1\n; note\n\n分段起始\n100 12OO 雨水口\n分段结束\n",
         L"第5行有错:  高程 12OO 表示有问题，该文件未读入。"},
        {L"VORL71&g&1\n分段起始\nK0+100 10 雨水口\n分段结束\n",
         L"第3行有错:  桩号 K0+100 表示有问题，该文件未读入。"},
        {L"VORL71&g&1\n分段起始\n100 10 雨水口\n分段结束\n与中心线距离开始\n0 nan\n与中心线距离结束\n",
         L"第6行有错:  距离 nan 表示有问题，该文件未读入。"},
        {L"VORL71&g&1\n与中心线距离开始\n1e400 7.5\n与中心线距离结束\n",
         L"第3行有错:  桩号 1e400 表示有问题，该文件未读入。"},
        {L"VORL71&g&1O\n", L"第1行有错:  序号 1O 表示有问题，该文件未读入。"},
        {L"VORL71&g&\n", L"第1行有错:  序号  表示有问题，该文件未读入。"},
        {L"VORL7l&g&1\n", L"第1行有错:  版本 7l 表示有问题，该文件未读入。"},
        // An empty field leaves a line short of its words.
        {L"VORL71&g&1\n分段起始\n100 雨水口\n分段结束\n",
         L"第3行格式错误，应该有3个字符串，而此处有2个，请检查。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.text));
        Put(row.text);
        ZDM::CZZCData gutter;
        gutter.name = L"kept";
        gutter.segments.push_back(Segment({0, 40}));
        CString message;
        EXPECT_FALSE(gutter.ReadFile(L"T:\\P\\g.jg", message));
        // The word count message for a point line joins the path straight to 中, so it is put
        // together with its own prefix; the other rows start with the common one.
        const std::wstring expected = std::wstring(row.message).starts_with(L"第3行格式错误")
                                          ? L"文件：“T:\\P\\g.jg中，" + std::wstring(row.message)
                                          : file + row.message;
        EXPECT_EQ(std::wstring(message), expected);
        EXPECT_EQ(gutter.name, L"kept") << "a refused file changes nothing";
        // Stops the test if the segment is gone, before it is indexed below.
        ASSERT_EQ(gutter.segments.size(), 1u);
        EXPECT_EQ(Stakes(gutter.segments[0]), (std::vector<double>{0, 40}));
    }
}

TEST_F(GutterFileTest, GuttersThatCouldNotBeReadBackAreNotSaved) {
    ZDM::CZZCData gutter;
    // ReadFile refuses a sequence below 1, so saving -1 would produce a file that cannot be read.
    EXPECT_FALSE(gutter.SaveToFile(L"T:\\P\\g.jg")) << "the constructor's sequence -1";
    gutter.sequence = 1;
    // The header is split at &, so this name would give four fields where three are expected.
    gutter.name = L"a&b";
    EXPECT_FALSE(gutter.SaveToFile(L"T:\\P\\g.jg"));
    gutter.name = L"";
    // A point or offset that is no finite number would not read back.
    gutter.segments.push_back(Segment({0, 40}));
    gutter.segments[0].points[1].second = std::nan("");
    EXPECT_FALSE(gutter.SaveToFile(L"T:\\P\\g.jg"));
    // Each fault is removed before the next is set, so every refusal has a single cause.
    gutter.segments.clear();
    gutter.offsets.emplace_back(HUGE_VAL, 7.5);
    EXPECT_FALSE(gutter.SaveToFile(L"T:\\P\\g.jg"));
    // None of the refused saves may leave a file behind; this has to be checked before the save
    // that succeeds.
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\g.jg"));
    gutter.offsets.clear();
    // With an empty name the header still has its three fields, VORL71, nothing and 1. An empty
    // sequence, by contrast, is refused on reading.
    ASSERT_TRUE(gutter.SaveToFile(L"T:\\P\\g.jg")) << "an empty name reads back";
    ZDM::CZZCData back;
    CString message;
    ASSERT_TRUE(back.ReadFile(L"T:\\P\\g.jg", message)) << message.GetString();
    EXPECT_EQ(back.name, L"");
}

TEST_F(GutterFileTest, PartsOfTheGutterInARange) {
    ZDM::CZZCData gutter;
    // The points run from 0 to 120 in steps of 40, which the ranges below are measured against.
    gutter.segments.push_back(Segment({0, 40, 80, 120}));
    const struct {
        double from, to;
        std::vector<double> stakes;
    } rows[] = {
        {50, 60, {40, 80}}, {30, 90, {0, 40, 80, 120}}, {-10, 130, {0, 40, 80, 120}},
        {40, 80, {40, 80}}, {40, 60, {40, 80}},         {130, 200, {}},
        {-50, -10, {}},
    };
    for (const auto& row : rows) {
        const std::vector<ZDM::CZZCSegMent> parts = gutter.GetSegData(row.from, row.to);
        // A range wholly off the gutter gives no part at all, not a part without points, so there
        // is no parts[0] to look at.
        if (row.stakes.empty()) {
            EXPECT_TRUE(parts.empty()) << row.from;
            continue;
        }
        ASSERT_EQ(parts.size(), 1u) << row.from;
        EXPECT_EQ(Stakes(parts[0]), row.stakes) << row.from << " to " << row.to;
        // Only the points are cut down; the part keeps the start and end of the whole segment.
        EXPECT_EQ(parts[0].startStake, 0);
        EXPECT_EQ(parts[0].endStake, 120);
    }
}

TEST_F(GutterFileTest, ReadPointsKeepTheirKind) {
    // The later stake comes first and the kinds differ, so sorting has to move each point whole: a
    // sort of the stakes alone would give the gully to stake 10.
    Put(L"VORL71&g&1\n分段起始\n10 1.5 分水点\n0 1 雨水口\n分段结束\n");
    ZDM::CZZCData gutter;
    CString message;
    ASSERT_TRUE(gutter.ReadFile(L"T:\\P\\g.jg", message));
    ASSERT_EQ(gutter.segments.at(0).points.size(), 2u);
    EXPECT_EQ(gutter.segments[0].points[0], Point(0, 1, true));
    EXPECT_EQ(gutter.segments[0].points[1], Point(10, 1.5, false));
    // The end is the highest stake, 10, although that point stood first in the file.
    EXPECT_EQ(gutter.segments[0].endStake, 10);
}

} // namespace
