// Stake label styles: the style keys of the project's settings resolved into
// a style code and the members the stake dimensioning reads.
#include "frame_test.h"

#include "roadcore/curvetools/stakedimstyle.h"

#include "testkit/sandbox.h"

#include <string>

namespace {

constexpr const wchar_t* kDimStyleProjectIni = L"T:\\Prj\\kvvrcfg.ini";

class StakeDimStyleTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
    // The section holding `lines` ("key=value" each).
    static void Section(const std::wstring& lines) {
        suitetest::WriteText(kDimStyleProjectIni, L"[桩号标注设置]\r\n" + lines);
    }
};

TEST_F(StakeDimStyleTest, DefaultsAreCentredOnTheCentreLineAndKeepWhatTheyDoNotRead) {
    Section(L"");
    CStakeDimSet set;
    set.m_bParallel = 1;
    set.m_bAlignBottom = 1;
    set.m_bUnderline = true;
    set.m_dMarkToStakeLine = 7;
    set.m_dMarkToText = 9;
    set.GetSet();
    EXPECT_EQ(set.m_nDimStyle, 0);
    EXPECT_EQ(set.m_nMarkType, 0);
    EXPECT_DOUBLE_EQ(set.m_dMarkLen, 2.5);
    EXPECT_DOUBLE_EQ(set.m_dMarkWidth, 0.25);
    EXPECT_DOUBLE_EQ(set.m_dRadius, 1);
    EXPECT_EQ(set.m_bLargeSide, 0);
    // The centred position reads no further word of "路中".
    EXPECT_EQ(set.m_bParallel, 1);
    EXPECT_EQ(set.m_bAlignBottom, 1);
    EXPECT_TRUE(set.m_bUnderline);
    EXPECT_DOUBLE_EQ(set.m_dMarkToStakeLine, 7);
    EXPECT_DOUBLE_EQ(set.m_dMarkToText, 0.5);
    EXPECT_EQ(set.m_BaseSet.m_nStyleTab, 0);
    EXPECT_EQ(std::wstring(set.StakeToDimStr(1234.5, nullptr, nullptr, nullptr)), L"+234.5");
}

TEST_F(StakeDimStyleTest, StyleKeysResolveToTheirCode) {
    const struct {
        const wchar_t* lines;
        int code, marker, largeSide, parallel;
        double markLen, markWidth, radius;
        int named = 0; // the values named as no number
    } rows[] = {
        {L"标注参数=2 1 3 0.3 1.5\r\n引出=1 0 0 1 80 12\r\n", 6, 1, 1, 1, 3, 0.3, 1.5},
        {L"标注参数=2 0\r\n引出=0 1 1 0 100 10\r\n", 5, 0, 0, 0, 2.5, 0.25, 1},
        {L"标注参数=0 2 2 0.2 3\r\n路中=5 1 1 1 0 0.5 0\r\n", 2, 2, 0, 0, 2, 0.2, 3},
        {L"标注参数=0 0 2.5 0.25 1\r\n路中=1 0 0 0 1 0.8 0.6\r\n", 1, 0, 1, 1, 2.5, 0.25, 1},
        {L"标注参数=1 1 2.5 0.25 1\r\n路外=0 1 0 0.7 12\r\n", 3, 1, 0, 1, 2.5, 0.25, 1},
        {L"标注参数=1 1 2.5 0.25 1\r\n路外=1 0 1 0.7 12\r\n", 4, 1, 1, 0, 2.5, 0.25, 1},
        // A word that is no number is named (once) and reads as 0.
        {L"标注参数=abc 0 2.5 0.25 1\r\n路中=x 1\r\n", 0, 0, 0, -1, 2.5, 0.25, 1, 2},
    };
    for (const auto& r : rows) {
        Section(r.lines);
        for (int k = 0; k < r.named; ++k)
            Script(L"ok");
        CStakeDimSet set;
        set.m_bParallel = -1;
        set.GetSet();
        EXPECT_EQ(set.m_nDimStyle, r.code) << r.lines;
        EXPECT_EQ(set.m_BaseSet.m_nStyleTab, r.code) << r.lines;
        EXPECT_EQ(set.m_nMarkType, r.marker) << r.lines;
        EXPECT_EQ(set.m_bLargeSide, r.largeSide) << r.lines;
        EXPECT_EQ(set.m_bParallel, r.parallel) << r.lines;
        EXPECT_DOUBLE_EQ(set.m_dMarkLen, r.markLen) << r.lines;
        EXPECT_DOUBLE_EQ(set.m_dMarkWidth, r.markWidth) << r.lines;
        EXPECT_DOUBLE_EQ(set.m_dRadius, r.radius) << r.lines;
    }
}

TEST_F(StakeDimStyleTest, EachStyleReadsItsOwnSpacings) {
    Section(L"标注参数=2 1 3 0.3 1.5\r\n引出=1 0 0 1 80 12\r\n");
    CStakeDimSet set;
    set.GetSet();
    EXPECT_EQ(set.m_bAddRoadWidth, 1);
    EXPECT_DOUBLE_EQ(set.m_dLeaderLen, 80);
    EXPECT_DOUBLE_EQ(set.m_dLeaderOffset, 12);
    EXPECT_DOUBLE_EQ(set.m_dMarkToText, 0.5);

    Section(L"标注参数=0 0 2.5 0.25 1\r\n路中=2 1 1 1 1 0.8 0.6\r\n");
    set.GetSet();
    EXPECT_EQ(set.m_nDimStyle, 2);
    EXPECT_EQ(set.m_bAlignBottom, 0);
    EXPECT_TRUE(set.m_bUnderline);
    EXPECT_DOUBLE_EQ(set.m_dMarkToText, 0.8);
    EXPECT_DOUBLE_EQ(set.m_dMarkToStakeLine, 0.6);

    Section(L"标注参数=1 0 2.5 0.25 1\r\n路外=0 1 1 0.7 12\r\n");
    set.GetSet();
    EXPECT_DOUBLE_EQ(set.m_dMarkToText, 0.7);
    EXPECT_DOUBLE_EQ(set.m_dMarkToEdge, 12);
}

TEST_F(StakeDimStyleTest, TheEicadTabReadsOnlyItsOwnKey) {
    // The other style keys would give code 6; word 10 set makes it 7.
    Section(L"基本参数=1000 50 1 0 1 0 1 1 K 0 1 0 0 0 1 3\r\n标注参数=2 1 3 0.3 1.5\r\n"
            L"引出=1 0 0 1 80 12\r\n");
    CStakeDimSet set;
    set.GetSet();
    EXPECT_EQ(set.m_nDimStyle, 7);
    EXPECT_EQ(set.m_nMarkType, 0) << "标注参数 is not read";
    EXPECT_DOUBLE_EQ(set.m_dMarkLen, 2.5);
    EXPECT_EQ(set.m_bAddRoadWidth, 0) << "引出 is not read";
    EXPECT_DOUBLE_EQ(set.m_dLeaderLen, 100);
    EXPECT_EQ(set.m_nLeaderDir, 0);
    EXPECT_DOUBLE_EQ(set.m_dLeaderTextHeight, 2.5);
    EXPECT_EQ(set.m_BaseSet.m_nStyleTab, 7);

    Section(L"基本参数=1000 50 1 0 1 0 1 1 K 0 1 0 0 0 1 3\r\n居中和引出=1 60 1 3.5 1\r\n");
    set.GetSet();
    EXPECT_EQ(set.m_bLargeSide, 1) << "the EICAD side is taken as stored";
    EXPECT_DOUBLE_EQ(set.m_dLeaderLen, 60);
    EXPECT_EQ(set.m_nLeaderDir, 1);
    EXPECT_DOUBLE_EQ(set.m_dLeaderTextHeight, 3.5);
}

TEST_F(StakeDimStyleTest, ASecondLoadReadsTheStyleTabAfresh) {
    Section(L"标注参数=2 1 3 0.3 1.5\r\n引出=1 0 0 1 80 12\r\n");
    CStakeDimSet set;
    set.GetSet();
    ASSERT_EQ(set.m_BaseSet.m_nStyleTab, 6);
    set.GetSet();
    EXPECT_EQ(set.m_nDimStyle, 6) << "the code left in word 10 is not taken for the EICAD tab";
    CStakeDimSet copy = set;
    EXPECT_EQ(copy.m_nDimStyle, 6);
    EXPECT_DOUBLE_EQ(copy.m_dLeaderLen, 80);
}

} // namespace
