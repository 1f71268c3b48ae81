// The board definition file and line-to-road's standard cross-section data
// file: round trips, their bytes, the lines the readers skip and damaged
// files.
#include "plantest.h"

#include "planworks/boards/boardfiles.h"

#include "base/codepage.h"

#include <string>

namespace {

// Writes board files with the module's own writers or as literal text, reads them back and
// compares the boards as one line of text. Both formats are covered: the .bk list of boards and
// the .bdm cross-section with its settings and marked side blocks. The failure tests fill the
// target with a known board before the read, then check that it is still there and that the
// message box named the trouble. The two paths are shared by the tests, each of which writes the
// content it needs.
constexpr const wchar_t* kBk = L"T:\\Prj\\a.bk";
constexpr const wchar_t* kBdm = L"T:\\Prj\\bzhd001.bdm";

// Fields without a parameter, such as thickness and curb size, keep the defaults of the board
// class.
HDM::CBlkData FileBoard(int type, double width, double slope, bool crown = false) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_bTwoWay = crown;
    return board;
}

// Gives type, width, slope and crown for each board, as in "1:7.500:-1.500:1 ". Thickness, curb
// and widening are left out, so tests that care about them compare those fields on their own.
std::wstring Listed(const HDM::CBlkDataArray& boards) {
    std::wstring text;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        CString one;
        one.Format(L"%d:%.3f:%.3f:%d ", boards[i].m_nType, boards[i].m_dWidth, boards[i].m_dCrossSlope,
                   boards[i].m_bTwoWay ? 1 : 0);
        text += one.GetString();
    }
    return text;
}

using BoardFilesTest = plantest::PlanBoxTest;

// The crown is stored in a .bk file as 2 for yes and 1 for no. The shoulder is written like the
// other boards and is dropped by the reader, so three boards go out and two come back.
TEST_F(BoardFilesTest, ABkFileReadsBackItsBoardsButTheShoulders) {
    HDM::CBlkDataArray boards;
    HDM::CBlkData lane = FileBoard(HDM::kFastLane, 7.5, -1.5, true);
    // These fields get values of their own so that two columns swapped in the file would show up
    // in the comparison.
    lane.m_dThick = 0.5;
    lane.m_dCurbWidth = 0.1;
    lane.m_dCurbHeight = 0.18;
    lane.m_nWiden = 1;
    boards.Add(lane);
    boards.Add(FileBoard(HDM::kShoulder, 0.75, -3));
    boards.Add(FileBoard(HDM::kSidewalk, 3, 2));
    ASSERT_TRUE(WriteBkFile(kBk, boards));
    const std::wstring text = suitetest::ReadText(kBk);
    // Finding the text at position 0 makes this a prefix test; the shoulder's words after its
    // crown are left unchecked.
    EXPECT_EQ(text.rfind(L"VORL80\r\n快车道 7.500 -1.500 2 0.500 0.100 0.180 1\r\n路肩 0.750 -3.000 1 ", 0),
              0u)
        << platform::WideToUtf8(text);
    HDM::CBlkDataArray read;
    ASSERT_TRUE(ReadBkFile(kBk, read));
    // The reads by index below need both boards, so a wrong count stops the test here.
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(Listed(read), L"1:7.500:-1.500:1 4:3.000:2.000:0 ");
    EXPECT_DOUBLE_EQ(read[0].m_dCurbWidth, 0.1);
    EXPECT_DOUBLE_EQ(read[0].m_dCurbHeight, 0.18);
    EXPECT_EQ(read[0].m_nWiden, 1);
}

// Without a VORL80 heading the first line is already a board and must not be skipped as one. The
// text also has bare LF line ends and runs of blanks between words, which the reader accepts.
TEST_F(BoardFilesTest, TheBkReaderKeepsAFirstBoardLineAndSkipsShoulders) {
    suitetest::WriteText(kBk, L"快车道 3.5 -1.5 1 0.5 0 0.18 0\n路肩 1 -3 1 0 0 0 0\n"
                              L"人行道  4  2 1 0 0 0 0\n");
    HDM::CBlkDataArray read;
    ASSERT_TRUE(ReadBkFile(kBk, read));
    EXPECT_EQ(Listed(read), L"1:3.500:-1.500:0 4:4.000:2.000:0 ");

    // The extra belt makes the array differ from what the file gave, so a read that cleared or
    // refilled it would not leave three boards.
    read.Add(FileBoard(HDM::kGreenBelt, 1, 0));
    EXPECT_FALSE(ReadBkFile(L"T:\\Prj\\none.bk", read));
    EXPECT_EQ(read.GetSize(), 3) << "unchanged";
    EXPECT_NE(plantest::LastMessageBox().find(L"读取板块定义文件失败!"), std::wstring::npos);
}

// A board line of a .bk or .bdm that is no row of its file (a word that is
// no plain number, a line short of its words, a name of no board) refuses
// the file, named by its line; the boards are left as they were.
TEST_F(BoardFilesTest, ABoardLineThatIsNoRowRefusesTheFile) {
    const struct {
        const char* what;
        bool bdm;
        const wchar_t* line;
        const wchar_t* named;
    } rows[] = {
        {".bk, a word", false, L"慢车道 abc -1.5 1 0.5 0 0.18 0", L"第3行有错:  宽度 abc 表示有问题"},
        {".bk, an exponent form", false, L"慢车道 3.5 -1.5 1 1e2 0 0.18 0", L"第3行有错:  结构层厚度 1e2 表示有问题"},
        {".bk, short of a word", false, L"慢车道 3.5 -1.5 1 0.5 0 0.18",
         L"第3行有错:  数据个数不对(有7个,板块定义文件每行应有8个)"},
        {".bk, no board", false, L"车道 3 -1.5 1 0 0 0 0", L"第3行有错:  板块名称 车道 表示有问题"},
        {".bdm, 3e2", true, L"慢车道=3e2 -1.500 0", L"第3行有错:  宽度 3e2 表示有问题"},
        {".bdm, a letter O", true, L"慢车道=3.5O0 -1.500 0", L"第3行有错:  宽度 3.5O0 表示有问题"},
        {".bdm, abc", true, L"慢车道=abc -1.500 0", L"第3行有错:  宽度 abc 表示有问题"},
        {".bdm, no crown", true, L"慢车道=3.5 -1.5", L"第3行有错:  数据个数不对(有2个,板块每行应有3个)"},
        {".bdm, no =", true, L"慢车道 3.5 -1.5 0", L"第3行有错:  板块 慢车道 3.5 -1.5 0 表示有问题"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        HDM::CBlkDataArray boards;
        // Both targets start with the same belt, so one expected text serves either format; the
        // target that is not read in a round stays as it is anyway.
        boards.Add(FileBoard(HDM::kGreenBelt, 9, 0));
        HDM::CSesData section;
        section.m_RightBlkArr.Add(FileBoard(HDM::kGreenBelt, 9, 0));
        if (row.bdm) {
            suitetest::WriteText(kBdm, L"板块类型=5\r\n[右侧板块开始]\r\n" + std::wstring(row.line) +
                                           L"\r\n[右侧板块结束]\r\n");
            EXPECT_FALSE(ReadBdmFile(kBdm, plantest::DefaultBoardValues(), section));
        } else {
            // The good lane before the bad line shows that boards already read are not handed over
            // when a later line fails.
            suitetest::WriteText(kBk, L"VORL80\r\n快车道 3.5 -1.5 1 0.5 0 0.18 0\r\n" + std::wstring(row.line) + L"\r\n");
            EXPECT_FALSE(ReadBkFile(kBk, boards));
        }
        EXPECT_EQ(Listed(boards), L"3:9.000:0.000:0 ");
        EXPECT_EQ(Listed(section.m_RightBlkArr), L"3:9.000:0.000:0 ");
        const std::wstring message = plantest::LastMessageBox();
        // The message is the path, the line's fault and a closing remark that the file was not
        // read in, joined without gaps.
        EXPECT_NE(message.find(std::wstring(row.bdm ? kBdm : kBk) + row.named + L"，该文件未读入。"), std::wstring::npos)
            << platform::WideToUtf8(message);
    }
}

// The scales, curb heights and remaining widths are not set in the section, yet they appear in the
// file with fixed values. In this format the crown is 1 or 0, unlike the 2 or 1 of a .bk file.
TEST_F(BoardFilesTest, ALineToRoadBdmHoldsTheFixedSettingsAndReadsBackItsBoards) {
    HDM::CSesData section;
    section.m_nRoadType = 1;
    section.m_nSymmetric = 0;
    section.m_LeftBlkArr.Add(FileBoard(HDM::kFastLane, 7.5, 1.5, true));
    section.m_LeftBlkArr.Add(FileBoard(HDM::kSidewalk, 3, 2));
    section.m_RightBlkArr.Add(FileBoard(HDM::kFastLane, 11, -1.5));
    ASSERT_TRUE(WriteBdmFile(kBdm, section, L"中山路"));
    const std::wstring text = suitetest::ReadText(kBdm);
    // The whole text is compared, so the order of the keys, the number of decimals and the empty
    // lines between blocks are all fixed by this test.
    EXPECT_EQ(text,
              L"横向比例=200.0\r\n竖向比例=50.0\r\n分隔带道牙高度M=0.180\r\n人行道道牙高度M=0.180\r\n"
              L"左侧剩余红线宽度=0.000\r\n右侧剩余红线宽度=0.000\r\n道路名称=中山路\r\n板块类型="
              L"1\r\n左右对称=0\r\n\r\n"
              L"[左侧板块开始]\r\n快车道=7.500 1.500 1\r\n人行道=3.000 2.000 0\r\n[左侧板块结束]\r\n\r\n"
              L"[右侧板块开始]\r\n快车道=11.000 -1.500 0\r\n[右侧板块结束]\r\n");
    HDM::CSesData read;
    ASSERT_TRUE(ReadBdmFile(kBdm, plantest::DefaultBoardValues(), read));
    EXPECT_EQ(read.m_nRoadType, 1);
    EXPECT_EQ(read.m_nSymmetric, 0);
    EXPECT_EQ(Listed(read.m_LeftBlkArr), L"1:7.500:1.500:1 4:3.000:2.000:0 ");
    EXPECT_EQ(Listed(read.m_RightBlkArr), L"1:11.000:-1.500:0 ");
    // A .bdm line holds only width, slope and crown; the thickness has to come from the default
    // values handed to the reader.
    EXPECT_DOUBLE_EQ(read.m_LeftBlkArr[1].m_dThick, 0.38) << "from the sidewalk's defaults";
}

// The first row puts a left start marker inside a pipe block. It must be skipped with the rest of
// that block, or it would open a side that never ends and the file would be refused.
TEST_F(BoardFilesTest, TheBdmReaderTakesCrownsPipesAndTrimmedNamesAndRefusesOpenBlocks) {
    const struct {
        const char* what;
        const wchar_t* text;
        // The sidewalk is type 4. With 3 here the reader finds no default values for it and
        // refuses the file, with 5 it finds them.
        int defaults;
        bool reads;
        const wchar_t* left;
        const wchar_t* right;
    } rows[] = {
        {"a crown given as 2, a name with blanks, a pipe block",
         L"板块类型=5\r\n[左侧板块开始]\r\n快车道 =3.5 -1.5 "
         L"2\r\n[左侧板块结束]\r\n[管沟管线开始]\r\n形状=圆形\r\n"
         L"[左侧板块开始]\r\n[管沟管线结束]\r\n",
         5, true, L"1:3.500:-1.500:1 ", L""},
        {"the left block only", L"[左侧板块开始]\r\n人行道=3 2 0\r\n[左侧板块结束]\r\n", 5, true,
         L"4:3.000:2.000:0 ", L""},
        {"a block without its end marker", L"[右侧板块开始]\r\n快车道=3 -1.5 0\r\n", 5, false, L"", L""},
        {"a pipe block without its end marker", L"[管沟管线开始]\r\n形状=圆形\r\n", 5, false, L"", L""},
        {"a type without default values", L"[左侧板块开始]\r\n人行道=3 2 0\r\n[左侧板块结束]\r\n", 3, false,
         L"", L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteText(kBdm, row.text);
        HDM::CSesData section;
        section.m_nRoadType = 3;
        // This belt serves both outcomes: a file that reads must remove it, even when it has no
        // right block, and a refused file must leave it in place.
        section.m_RightBlkArr.Add(FileBoard(HDM::kGreenBelt, 9, 0));
        const HDM::CSesData before = section;
        EXPECT_EQ(ReadBdmFile(kBdm, plantest::DefaultBoardValues(row.defaults), section), row.reads);
        if (row.reads) {
            EXPECT_EQ(Listed(section.m_LeftBlkArr), row.left);
            EXPECT_EQ(Listed(section.m_RightBlkArr), row.right);
        } else {
            EXPECT_EQ(Listed(section.m_RightBlkArr), Listed(before.m_RightBlkArr)) << "unchanged";
            // The type set before the read must also survive a refusal, not just the boards.
            EXPECT_EQ(section.m_nRoadType, 3);
            EXPECT_NE(plantest::LastMessageBox().find(L"读取标准横断面数据文件失败!"), std::wstring::npos);
        }
    }
}

TEST_F(BoardFilesTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    // The old content is there to show that the refused write below does not even empty the file.
    suitetest::WriteText(kBdm, L"旧\r\n");
    HDM::CSesData section;
    // The line break in the road name would put a second type line into the file, so the write is
    // refused before the file is opened for writing.
    EXPECT_FALSE(WriteBdmFile(kBdm, section, L"A\r\n板块类型=9"));
    EXPECT_EQ(suitetest::ReadText(kBdm), L"旧\r\n");
    // Here the name is fine and the folder is absent, which leads to the message about the failed
    // save.
    EXPECT_FALSE(WriteBdmFile(L"T:\\Prj\\NoSuchFolder\\a.bdm", section, L"A"));
    EXPECT_NE(plantest::LastMessageBox().find(L"保存标准横断面数据文件失败!"), std::wstring::npos);
    EXPECT_FALSE(WriteBkFile(L"T:\\Prj\\NoSuchFolder\\a.bk", HDM::CBlkDataArray()));
    EXPECT_NE(plantest::LastMessageBox().find(L"写板块定义文件失败!"), std::wstring::npos);
}

} // namespace
