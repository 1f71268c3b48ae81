// Board types, the standard road forms of a section, the default board
// values of the project settings and the default layouts file.
#include "frame_test.h"

#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/defaultblock.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <vector>

namespace {

HDM::CBlkData Board(int type, double width = 3) {
    HDM::CBlkData b;
    b.m_nType = type;
    b.m_dWidth = width;
    return b;
}

HDM::CSesData Section(std::initializer_list<int> left, std::initializer_list<int> right) {
    HDM::CSesData s;
    for (int t : left)
        s.m_LeftBlkArr.Add(Board(t));
    for (int t : right)
        s.m_RightBlkArr.Add(Board(t));
    return s;
}

TEST(BoardTypes, NamesBothWays) {
    struct Row {
        const wchar_t* name;
        int type;
    } rows[] = {{L"快车道", 1}, {L"慢车道", 2}, {L"绿化带", 3}, {L"人行道", 4},
                {L"路肩", 5},   {L"分隔带", 5}, {L"", 5}};
    for (const Row& r : rows)
        EXPECT_EQ(RoadPub::GetBkLx(r.name), r.type) << CStringA(r.name).GetString();
    for (int type = 1; type <= 5; ++type)
        EXPECT_EQ(RoadPub::GetBkLx(RoadPub::GetBkName(type)), type);
    EXPECT_EQ(RoadPub::GetBkName(6), CString());
    EXPECT_EQ(RoadPub::GetBkName(0), CString());
}

TEST(BoardTypes, TheStandardFormOfASection) {
    struct Row {
        const char* name;
        HDM::CSesData section;
        int form;
    } rows[] = {
        {"plain road", Section({1}, {2}), 0},
        {"one board, lanes of either kind", Section({1, 4}, {2, 4}), 1},
        {"two boards", Section({3, 1, 4}, {3, 2, 4}), 2},
        {"three boards", Section({1, 3, 2, 4}, {2, 3, 1, 4}), 3},
        {"four boards", Section({3, 1, 3, 1, 4}, {3, 2, 3, 2, 4}), 4},
        {"three against two", Section({1, 3, 4}, {1, 4}), 5},
        {"a shoulder outside", Section({1, 5}, {1, 5}), 5},
        {"no boards", Section({}, {}), 5},
        {"six boards", Section({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}), 5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RoadPub::GetBklxIndex(r.section), r.form) << r.name;
}

class BoardLayoutTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
    static HDM::CBlkDataArray Defaults() {
        HDM::CBlkDataArray boards;
        RoadPub::GetDefaultBlkValue(boards);
        return boards;
    }
};

TEST_F(BoardLayoutTest, DefaultValuesFromTheSystemCopyAndTheBuiltInOnes) {
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini",
                         L"[默认板块形式]\r\n慢车道=-2.000 1 0.6 0.200 0.100 1\r\n绿化带=1 2 3\r\n"
                         L"人行道=-1.5 0 1e2 0 0 0\r\n路肩=-2 0 abc 0 0 0\r\n");
    Script(L"ok\nok\nok");
    const HDM::CBlkDataArray boards = Defaults();
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\kvvrcfg.ini")) << "the project copy is made";
    ASSERT_EQ(boards.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(boards[i].m_nType, i + 1);
    // A missing key: the built-in default.
    EXPECT_DOUBLE_EQ(boards[0].m_dCrossSlope, -1.5);
    EXPECT_FALSE(boards[0].m_bTwoWay);
    EXPECT_DOUBLE_EQ(boards[0].m_dThick, 0.5);
    EXPECT_DOUBLE_EQ(boards[0].m_dCurbHeight, 0.18);
    EXPECT_DOUBLE_EQ(boards[0].m_dCurbWidth, 0);
    EXPECT_EQ(boards[0].m_nWiden, 0);
    // The file's value.
    EXPECT_DOUBLE_EQ(boards[1].m_dCrossSlope, -2);
    EXPECT_TRUE(boards[1].m_bTwoWay);
    EXPECT_DOUBLE_EQ(boards[1].m_dThick, 0.6);
    EXPECT_DOUBLE_EQ(boards[1].m_dCurbWidth, 0.1);
    EXPECT_EQ(boards[1].m_nWiden, 1);
    // Three numbers, an exponent form, a word: each value named once, the
    // type's own built-in defaults used.
    EXPECT_DOUBLE_EQ(boards[2].m_dCrossSlope, 0);
    EXPECT_DOUBLE_EQ(boards[2].m_dCurbHeight, -0.18);
    EXPECT_EQ(boards[2].m_nWiden, 0);
    EXPECT_DOUBLE_EQ(boards[3].m_dThick, 0.38);
    EXPECT_DOUBLE_EQ(boards[4].m_dCrossSlope, -2);
    EXPECT_DOUBLE_EQ(boards[4].m_dThick, 0.35);
    std::vector<std::wstring> named;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"[默认板块形式]") != std::wstring::npos) named.push_back(line);
    ASSERT_EQ(named.size(), 3u);
    EXPECT_NE(named[0].find(L"绿化带的值1 2 3不是数,用默认值0.000 0 0.000 -0.180 0.000 0"), std::wstring::npos);
    EXPECT_NE(named[1].find(L"人行道的值-1.5 0 1e2 0 0 0不是数"), std::wstring::npos);
    EXPECT_NE(named[2].find(L"路肩的值-2 0 abc 0 0 0不是数"), std::wstring::npos);
}

TEST_F(BoardLayoutTest, WithoutAnySettingsFileTheBuiltInDefaults) {
    const HDM::CBlkDataArray boards = Defaults();
    ASSERT_EQ(boards.GetSize(), 5);
    EXPECT_DOUBLE_EQ(boards[2].m_dCurbHeight, -0.18);
    EXPECT_DOUBLE_EQ(boards[3].m_dThick, 0.38);
}

TEST_F(BoardLayoutTest, AnEmptyDefaultBoardSetTakesTheLibrarysDefaultsAFilledOneKeepsItsOwn) {
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini",
                         L"[默认板块形式]\r\n慢车道=-2.000 1 0.6 0.200 0.100 1\r\n");
    CDefaultBlockSet empty;
    empty.CheckInitStatus();
    ASSERT_EQ(empty.m_mapDefault.GetCount(), 5);
    HDM::CBlkData slow;
    ASSERT_TRUE(empty.m_mapDefault.Lookup(2, slow));
    EXPECT_DOUBLE_EQ(slow.m_dCrossSlope, -2);
    EXPECT_DOUBLE_EQ(slow.m_dThick, 0.6);

    CDefaultBlockSet filled;
    HDM::CBlkDataArray own;
    HDM::CBlkData lane;
    lane.m_nType = 1;
    lane.m_dCrossSlope = -3;
    own.Add(lane);
    filled.SetDefaultBlockData(own);
    filled.CheckInitStatus();
    ASSERT_EQ(filled.m_mapDefault.GetCount(), 1);
    HDM::CBlkData kept;
    ASSERT_TRUE(filled.m_mapDefault.Lookup(1, kept));
    EXPECT_DOUBLE_EQ(kept.m_dCrossSlope, -3);
}

TEST_F(BoardLayoutTest, LayoutsTakeTheirFormFromTheSectionName) {
    const HDM::CBlkDataArray defaults = Defaults();
    HDM::CSesDataArray layouts;
    EXPECT_FALSE(RoadPub::ReadDefaultBKXS(layouts, defaults)) << "no file";

    suitetest::WriteText(L"T:\\Home\\DLbkxx.dat",
                         L"[两块板路开始]\r\n绿化带=2\r\n快车道=7.5\r\n人行道=3\r\n[两块板路结束]\r\n");
    ASSERT_TRUE(RoadPub::ReadDefaultBKXS(layouts, defaults));
    ASSERT_EQ(layouts.GetSize(), 1);
    EXPECT_EQ(layouts[0].m_nRoadType, 2);
    EXPECT_EQ(layouts[0].m_nSymmetric, 1);
    EXPECT_EQ(layouts[0].m_nLeftBroadenType, 3);
    ASSERT_EQ(layouts[0].m_RightBlkArr.GetSize(), 3);
    EXPECT_DOUBLE_EQ(layouts[0].m_RightBlkArr[1].m_dWidth, 7.5);
    EXPECT_DOUBLE_EQ(layouts[0].m_RightBlkArr[2].m_dThick, 0.38) << "the sidewalk's defaults";
    EXPECT_EQ(RoadPub::GetBklxIndex(layouts[0]), 2);
}

TEST_F(BoardLayoutTest, ACustomRightSideAloneTakesTheLastLeftSideAndAnOpenSectionEndsWithTheFile) {
    suitetest::WriteText(L"T:\\Home\\DLbkxx.dat",
                         L"// standard forms\r\n[简绘道路开始]\r\n快车道=7\r\n[简绘道路结束]\r\n"
                         L"[单块板路开始]\r\n快车道=7.5\r\n人行道=3\r\n[单块板路结束]\r\n"
                         L"[自定义右侧开始]\r\n慢车道=3.5\r\n路肩=1\r\n[自定义右侧结束]\r\n"
                         L"[三块板路开始]\r\n快车道=7.5\r\n");
    HDM::CSesDataArray layouts;
    ASSERT_TRUE(RoadPub::ReadDefaultBKXS(layouts, Defaults()));
    ASSERT_EQ(layouts.GetSize(), 4);
    EXPECT_EQ(layouts[0].m_nRoadType, 0);
    EXPECT_EQ(layouts[1].m_nRoadType, 1);
    const HDM::CSesData& custom = layouts[2];
    EXPECT_EQ(custom.m_nRoadType, 5);
    EXPECT_EQ(custom.m_nSymmetric, 0);
    ASSERT_EQ(custom.m_LeftBlkArr.GetSize(), 2);
    EXPECT_DOUBLE_EQ(custom.m_LeftBlkArr[0].m_dWidth, 7.5) << "the one-board road's left side";
    ASSERT_EQ(custom.m_RightBlkArr.GetSize(), 2);
    EXPECT_EQ(custom.m_RightBlkArr[1].m_nType, 5);
    EXPECT_EQ(layouts[3].m_nRoadType, 3);
    EXPECT_EQ(layouts[3].m_LeftBlkArr.GetSize(), 1) << "ended at the end of the file";
}

// A line of the layouts file that is no board line refuses the file, named
// by its line (comment lines counted): no layouts at all.
TEST_F(BoardLayoutTest, ALayoutLineThatIsNoBoardRefusesTheFile) {
    const struct {
        const wchar_t* line;
        const wchar_t* named;
    } cases[] = {
        {L"快车道=abc", L"宽度 abc 表示有问题"},   {L"快车道=1e2", L"宽度 1e2 表示有问题"},
        {L"快车道=3.5O0", L"宽度 3.5O0 表示有问题"}, {L"快车道=", L"宽度  表示有问题"},
        {L"快车道 7.5", L"板块 快车道 7.5 表示有问题"}, {L"分隔带=2", L"板块名称 分隔带 表示有问题"},
    };
    const HDM::CBlkDataArray defaults = Defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.line));
        suitetest::WriteText(L"T:\\Home\\DLbkxx.dat", L"// forms\r\n\r\n[单块板路开始]\r\n人行道=3\r\n" +
                                                          std::wstring(c.line) + L"\r\n[单块板路结束]\r\n");
        HDM::CSesDataArray layouts;
        layouts.SetSize(1);
        Script(L"ok");
        EXPECT_FALSE(RoadPub::ReadDefaultBKXS(layouts, defaults));
        EXPECT_EQ(layouts.GetSize(), 0);
        const std::wstring named = L"DLbkxx.dat第5行有错:  " + std::wstring(c.named) + L"，该文件未读入。";
        bool shown = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            shown = shown || line.find(named) != std::wstring::npos;
        EXPECT_TRUE(shown);
    }
}

} // namespace
