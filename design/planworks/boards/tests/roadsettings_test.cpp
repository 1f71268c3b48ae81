// The road drawing settings file: what it writes reads back, key lines with
// "=" in their value, comments, sides without an end marker and writes that
// fail or are refused.
#include "plantest.h"

#include "planworks/boards/roadsettings.h"

#include "base/codepage.h"

#include <string>

namespace {

// Writes the sample settings to a file in the sandbox, or puts hand-made text there, and compares
// what the reader returns with the sample. Sample() is the common yardstick: a value still equal
// to it after a read was left alone. Writes that fail are judged by their result and by the last
// message box, which the fixture answers with OK.
constexpr const wchar_t* kHzdl = L"T:\\Road\\User\\hzdl.dat";

CBkData SettingsBoard(CBkData::BkType kind, double width) {
    CBkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    return board;
}

// The values are picked to show losses: the name holds an "=", the speed and the first width have
// more decimals than the file keeps, and the two switches differ, so that swapping them would
// show.
HzdlSettings Sample() {
    HzdlSettings settings;
    settings.m_strRoadName = L"中山路=东段";
    settings.m_nGrade = 2;
    settings.m_dSpeed = 42.26;
    settings.m_bCrossing = true;
    settings.m_bTurning = false;
    settings.m_layout.m_nLayoutType = 5;
    settings.m_layout.m_nSymmetry = 0;
    settings.m_layout.m_leftBks.Add(SettingsBoard(CBkData::kFast, 7.4996));
    settings.m_layout.m_leftBks.Add(SettingsBoard(CBkData::kWalk, 3));
    settings.m_layout.m_rightBks.Add(SettingsBoard(CBkData::kSlow, 3.5));
    return settings;
}

using RoadSettingsTest = plantest::PlanBoxTest;

TEST_F(RoadSettingsTest, WhatIsWrittenReadsBackWithOneDecimalOfSpeedAndThreeOfWidth) {
    ASSERT_TRUE(WriteHzdlFile(kHzdl, Sample()));
    const std::wstring text = suitetest::ReadText(kHzdl);
    // rfind from position 0 matches only at the start of the text, so what follows the left boards
    // is not compared here. 42.26 is written as 42.3 and 7.4996 as 7.500.
    EXPECT_EQ(
        text.rfind(L"道路名称=中山路=东段\r\n道路等级=2\r\n设计车速=42.3\r\n板块类型=5\r\n左右对称=0\r\n"
                   L"自动倒角=1\r\n转弯处理=0\r\n\r\n[左侧板块开始]\r\n快车道=7.500\r\n人行道=3.000\r\n",
                   0),
        0u)
        << platform::WideToUtf8(text);
    HzdlSettings read;
    read.m_layout.m_leftBks.Add(SettingsBoard(CBkData::kGreen, 1)); // replaced, not added to
    ASSERT_TRUE(ReadHzdlFile(kHzdl, read));
    EXPECT_EQ(std::wstring(read.m_strRoadName.GetString()), L"中山路=东段") << "all text after the first =";
    EXPECT_EQ(read.m_nGrade, 2);
    EXPECT_DOUBLE_EQ(read.m_dSpeed, 42.3);
    EXPECT_TRUE(read.m_bCrossing);
    EXPECT_FALSE(read.m_bTurning);
    EXPECT_EQ(read.m_layout.m_nLayoutType, 5);
    EXPECT_EQ(read.m_layout.m_nSymmetry, 0);
    ASSERT_EQ(read.m_layout.GetBkNum(true), 2);
    EXPECT_DOUBLE_EQ(read.m_layout.m_leftBks[0].m_dWidth, 7.5);
    EXPECT_EQ(read.m_layout.m_leftBks[1].m_nType, CBkData::kWalk);
    ASSERT_EQ(read.m_layout.GetBkNum(false), 1);
    EXPECT_EQ(read.m_layout.m_rightBks[0].m_nType, CBkData::kSlow);
}

TEST_F(RoadSettingsTest, MissingKeysKeepTheirValuesAndADamagedSideRefusesTheFile) {
    const struct {
        const char* what;
        const wchar_t* text;
        bool reads;
        const wchar_t* name;
        int grade;
        int layoutType;
    } rows[] = {
        {"keys missing, comments",
         L"// saved by hand\r\n道路名称=A\r\n[左侧板块开始]\r\n快车道=3\r\n[左侧板块结束]\r\n", true, L"A", 2,
         0},
        {"the left list only", L"道路等级=1\n[左侧板块开始]\n快车道=3\n[左侧板块结束]\n", true,
         L"中山路=东段", 1, 0},
        {"a side without its end marker", L"道路名称=B\r\n板块类型=3\r\n[右侧板块开始]\r\n快车道=3\r\n",
         false, L"中山路=东段", 2, 5},
    };
    // A file that reads replaces the layout as a whole, hence type 0 instead of the sample's 5
    // where the type line is missing. The last row sets name B and type 3 before its broken side,
    // yet the sample's values are expected: a refused file changes nothing.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(kHzdl, row.text);
        HzdlSettings settings = Sample();
        EXPECT_EQ(ReadHzdlFile(kHzdl, settings), row.reads);
        EXPECT_EQ(std::wstring(settings.m_strRoadName.GetString()), row.name);
        EXPECT_EQ(settings.m_nGrade, row.grade);
        EXPECT_EQ(settings.m_layout.m_nLayoutType, row.layoutType);
        EXPECT_DOUBLE_EQ(settings.m_dSpeed, 42.26) << "kept";
    }
    HzdlSettings settings = Sample();
    EXPECT_FALSE(ReadHzdlFile(L"T:\\Road\\User\\none.dat", settings));
    EXPECT_EQ(settings.m_layout.m_nLayoutType, 5);
}

TEST_F(RoadSettingsTest, ANameWithALineBreakOrAnUnwritableFileIsReported) {
    suitetest::WriteText(kHzdl, L"道路名称=旧\r\n");
    HzdlSettings settings = Sample();
    // Written as it is, this name would put a second line into the file that reads back as a board
    // type.
    settings.m_strRoadName = L"A\r\n板块类型=4";
    EXPECT_FALSE(WriteHzdlFile(kHzdl, settings));
    EXPECT_EQ(suitetest::ReadText(kHzdl), L"道路名称=旧\r\n") << "nothing written";
    EXPECT_NE(plantest::LastMessageBox().find(L"道路名称不能含有换行符!"), std::wstring::npos);
    EXPECT_FALSE(WriteHzdlFile(L"T:\\Road\\NoSuchFolder\\hzdl.dat", Sample()));
    EXPECT_NE(plantest::LastMessageBox().find(L"保存绘制道路数据文件失败!"), std::wstring::npos);
}

} // namespace
