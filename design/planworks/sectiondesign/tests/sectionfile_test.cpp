// The designer's standard cross-section data file: a round trip with pipes,
// its text, the designer's reading of crowns and keys, and damaged files.
#include "plantest.h"

#include "planworks/sectiondesign/sectionfile.h"

#include "base/codepage.h"

#include <string>

namespace {

constexpr const wchar_t* kDesignBdm = L"T:\\Prj\\bzhd001.bdm";

using plantest::DesignedBoard;
using plantest::Pipe;

// The two sides differ in number and type of boards, and the paired settings have different
// values, so a reader or writer that swaps left and right or two keys is caught.
StandardSection Designed() {
    StandardSection section;
    section.m_dHorScale = 1000;
    section.m_dVerScale = 100;
    section.m_dBeltKerb = 0.2;
    section.m_dWalkKerb = 0.15;
    section.m_dLeftRemain = 1.25;
    section.m_dRightRemain = 0.5;
    section.m_strRoadName = L"中山路";
    section.m_section.m_nLayoutType = 5;
    section.m_section.m_nSymmetry = 0;
    // The last argument is the crown; it becomes the third number of the board's line, here 7.500
    // 1.500 1.
    section.m_section.m_leftBks.Add(DesignedBoard(CBkData::kFast, 7.5, 1.5, true));
    section.m_section.m_leftBks.Add(DesignedBoard(CBkData::kWalk, 3, 2, false));
    section.m_section.m_rightBks.Add(DesignedBoard(CBkData::kSlow, 3.5, -1.5, false));
    section.m_pipes.Add(Pipe(L"圆形", L"雨水", 800, 800, 1.5, -6));
    section.m_pipes.Add(Pipe(L"方形", L"电力", 1000, 600, 0.7, 4.25));
    return section;
}

using SectionFileTest = plantest::PlanBoxTest;

// Checks the text as well as the round trip: a writer and reader that changed a key together would
// still agree with each other but no longer read existing files.
TEST_F(SectionFileTest, TheDesignersFileReadsBackItsSettingsBoardsAndPipes) {
    ASSERT_TRUE(WriteStandardSectionFile(kDesignBdm, Designed()));
    const std::wstring text = suitetest::ReadText(kDesignBdm);
    // rfind from position 0 can match only at the very start, so this pins the order of the keys,
    // their decimals and the first board block.
    EXPECT_EQ(
        text.rfind(L"横向比例=1000.0\r\n竖向比例=100.0\r\n分隔带道牙高度M=0.200\r\n人行道道牙高度M=0.150\r\n"
                   L"左侧剩余红线宽度=1.250\r\n右侧剩余红线宽度=0.500\r\n道路名称=中山路\r\n板块类型="
                   L"5\r\n左右对称=0\r\n\r\n"
                   L"[左侧板块开始]\r\n快车道=7.500 1.500 1\r\n",
                   0),
        0u)
        << platform::WideToUtf8(text);
    // Pins the blank line before the pipe block, the order of a pipe's keys and the end marker,
    // wherever the block stands in the file.
    EXPECT_NE(
        text.find(L"\r\n\r\n[管沟管线开始]\r\n形状=圆形\r\n性质=雨水\r\n宽度MM=800.000\r\n高度MM=800.000\r\n"
                  L"埋深M=1.500\r\n中距=-6.000\r\n[管沟管线结束]\r\n"),
        std::wstring::npos);
    // Read into a fresh section, so the values checked below must have come from the file.
    StandardSection read;
    ASSERT_TRUE(ReadStandardSectionFile(kDesignBdm, read));
    EXPECT_EQ(read.m_dHorScale, 1000);
    EXPECT_EQ(read.m_dVerScale, 100);
    EXPECT_DOUBLE_EQ(read.m_dBeltKerb, 0.2);
    EXPECT_DOUBLE_EQ(read.m_dWalkKerb, 0.15);
    EXPECT_DOUBLE_EQ(read.m_dLeftRemain, 1.25);
    EXPECT_DOUBLE_EQ(read.m_dRightRemain, 0.5);
    EXPECT_EQ(std::wstring(read.m_strRoadName.GetString()), L"中山路");
    EXPECT_EQ(read.m_section.m_nLayoutType, 5);
    ASSERT_EQ(read.m_section.GetBkNum(true), 2);
    // The crown flag is kept in m_nSpare as 1.
    EXPECT_EQ(read.m_section.m_leftBks[0].m_nSpare, 1);
    EXPECT_DOUBLE_EQ(read.m_section.m_leftBks[1].m_dCrossSlope, 2.0);
    ASSERT_EQ(read.m_section.GetBkNum(false), 1);
    EXPECT_EQ(read.m_section.m_rightBks[0].m_nType, CBkData::kSlow);
    ASSERT_EQ(read.m_pipes.GetSize(), 2);
    EXPECT_EQ(std::wstring(read.m_pipes[1].m_strKind.GetString()), L"电力");
    EXPECT_DOUBLE_EQ(read.m_pipes[1].m_dHeight, 600);
    EXPECT_DOUBLE_EQ(read.m_pipes[1].m_dDist, 4.25);
}

// Covers two rules of the reader: a crown is stored as 0 or 1 whatever number the file gives, and
// a block without its end marker makes the whole read fail.
TEST_F(SectionFileTest, AnyNonzeroCrownValueIsACrownAndDamagedBlocksRefuseTheFile) {
    const struct {
        const char* what;
        const wchar_t* text;
        bool reads;
        int crown;
    } rows[] = {
        {"a crown given as 2", L"[左侧板块开始]\r\n快车道=3.5 -1.5 2\r\n[左侧板块结束]\r\n", true, 1},
        {"a single slope", L"[左侧板块开始]\r\n快车道=3.5 -1.5 0\r\n[左侧板块结束]\r\n", true, 0},
        {"a board block without its end marker", L"[左侧板块开始]\r\n快车道=3.5 -1.5 2\r\n", false, 0},
        {"a pipe block without its end marker", L"[管沟管线开始]\r\n形状=圆形\r\n", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(kDesignBdm, row.text);
        // Filled anew for every row, so it can be told what a read replaces, what it keeps and
        // what a failed read leaves alone.
        StandardSection section = Designed();
        EXPECT_EQ(ReadStandardSectionFile(kDesignBdm, section), row.reads);
        if (row.reads) {
            // The file's single board replaces the two that were there; boards are not appended.
            ASSERT_EQ(section.m_section.GetBkNum(true), 1);
            EXPECT_EQ(section.m_section.m_leftBks[0].m_nSpare, row.crown);
            EXPECT_EQ(section.m_dHorScale, 1000) << "a key the file lacks keeps its value";
            // Unlike a missing key, a missing pipe block empties the list: the two pipes from
            // before are gone.
            EXPECT_EQ(section.m_pipes.GetSize(), 0);
        } else {
            // A refused file must not leave the section half filled, so both pipes are still
            // there.
            EXPECT_EQ(section.m_pipes.GetSize(), 2) << "unchanged";
            EXPECT_NE(plantest::LastMessageBox().find(L"读取标准横断面数据文件失败!"), std::wstring::npos);
        }
    }
}

TEST_F(SectionFileTest, AFailedOrRefusedWriteIsReportedAndKeepsTheOldFile) {
    // Known old content, to show that a refused write does not even truncate the file.
    suitetest::WriteText(kDesignBdm, L"旧\r\n");
    StandardSection section = Designed();
    // Written as it stands, this kind would break its line and end the pipe block early, so the
    // file would read back differently; the writer has to refuse it.
    section.m_pipes[0].m_strKind = L"雨水\r\n[管沟管线结束]";
    EXPECT_FALSE(WriteStandardSectionFile(kDesignBdm, section));
    EXPECT_EQ(suitetest::ReadText(kDesignBdm), L"旧\r\n");
    // The other way to fail: the data is good, but the folder does not exist.
    EXPECT_FALSE(WriteStandardSectionFile(L"T:\\Prj\\NoSuchFolder\\a.bdm", Designed()));
    EXPECT_NE(plantest::LastMessageBox().find(L"保存标准横断面数据文件失败!"), std::wstring::npos);
}

} // namespace
