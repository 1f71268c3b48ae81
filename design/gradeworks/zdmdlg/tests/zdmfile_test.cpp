// The profile drawing settings file: the writer's exact lines and bytes,
// the full read and the project pane's read of the older form, the remark
// rule and the failures that keep what was there.
#include "gradetest.h"

#include "gradeworks/zdmdlg/zdmfile.h"

#include "base/codepage.h"

#include <string>
#include <vector>

namespace {

using gradeworks::ZdmSettings;

// Checks the settings writer and the two readers against each other and against literal text and
// bytes. Input is either Sample, a full setup passed through WriteZdmFile, or text a test puts at
// the path itself, often built by ZdmText. It is then read by ReadZdmFile, by ReadZdmFileForOpen,
// or by both in a loop over a pane flag. Many tests preset the settings with values the file does
// not hold, so a kept value can be told from a taken one. The path is shared, so a test writes the
// file it needs before reading it.
constexpr const wchar_t* kZdmPath = L"T:\\Prj\\R1.zdm";

// The lines of a file with these stake-list lines, the base and drawing
// sections as a complete file has them.
std::wstring ZdmText(const std::wstring& stakeLines, const std::wstring& drawLines = L"") {
    return L"[基本参数开始]\r\n主桩代号=R9\r\n道路名称=别路\r\n自然标高文件=T:\\Prj\\a.bgz\r\n"
           L"设计标高文件=T:\\Prj\\a.bgs\r\n标准图幅=A2\r\n[基本参数结束]\r\n"
           L"[绘图参数开始]\r\n是否控制首幅图桩号=1\r\n首幅图桩号=120\r\n结构层厚度(m)=0.700\r\n"
           L"分图长度(mm)=250\r\n横向比例(1:n)=2000\r\n竖向比例(1:n)=200\r\nX偏移量(mm)=7\r\n"
           L"Y偏移量(mm)=8\r\n绘网格=1\r\n绘竖线=1\r\n" +
           drawLines + L"[绘图参数结束]\r\n[桩号列表开始]\r\n" + stakeLines + L"[桩号列表结束]\r\n";
}

// Sample returns a fresh object on each call, so a test can alter its copy without touching what
// another call gets.
class ZdmFileTest : public gradetest::GradeTest {
protected:
    // A setup of road R1 with stakes in two kinds and three rows.
    static ZdmSettings Sample() {
        ZdmSettings s;
        s.m_strMainStake = L"R1";
        s.m_strRoadName = L"主路";
        s.m_strGroundFile = L"T:\\Prj\\R1.bgz";
        s.m_nBZTF_Cmb = 3;
        s.m_bFirstZh_Check = 1;
        s.m_strFirstZh = L"100";
        // The writer gives this three decimals, so the file holds 0.460, while whole values such
        // as 283 stand without a point.
        s.m_dJGCHD_Edit = 0.46;
        s.m_nFTCD_Edit = 283;
        s.m_XScale_Edit = 1000;
        s.m_YScale_Edit = 100;
        s.m_nXMove_Edit = 5;
        s.m_YMove_Edit = 5;
        s.m_bHWG_Check = 1;
        s.m_dBTDist = 2.5;
        s.m_bRuleGrad = 1;
        s.m_dRuleGrad = 2;
        s.m_nRuleHeighStyle = 1;
        s.m_bPlanDimStakes = 1;
        s.m_bOnlyExtraStakes = 1;
        s.m_bVCurveDense = 1;
        // Kind stakes are held with three decimals but written without trailing zeros: 50.000 goes
        // out as 50 and 75.500 as 75.5. Reading puts the decimals back, so the texts compare equal
        // after a round trip.
        s.KindStakes(1) = {L"0.000", L"50.000", L"100.000"};
        s.KindStakes(6) = {L"75.500"};
        // A fraction on purpose: the file holds the interval as a whole number, so 12.7 is written
        // as 13 and does not come back as 12.7.
        s.m_dIntStep = 12.7;
        s.m_Rows = {{L"0", L""}, {L"50", L"桥"}, {L"75.5", L"涵洞"}};
        return s;
    }
    // No test loads breaks into this chain, so continuous stakes and their written notation have
    // the same numbers, as with 100.000 and 100.
    CBrokenChain m_chain;
};

TEST_F(ZdmFileTest, WritesEveryLineInGbkWithCrLfAndAllEightStakeLines) {
    ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, Sample(), m_chain));
    const std::wstring expected =
        L"[基本参数开始]\r\n主桩代号=R1\r\n道路名称=主路\r\n自然标高文件=T:\\Prj\\R1.bgz\r\n设计标高文件=\r\n"
        L"纵断超高图文件=\r\nTarvel交点文件=\r\n纵断综合数据文件=\r\n标准图幅=A3\r\n[基本参数结束]\r\n\r\n"
        L"[绘图参数开始]\r\n是否控制首幅图桩号=1\r\n首幅图桩号=100\r\n结构层厚度(m)=0.460\r\n分图长度(mm)=283\r\n"
        L"横向比例(1:n)=1000\r\n竖向比例(1:n)=100\r\nX偏移量(mm)=5\r\nY偏移量(mm)=5\r\n标设计线自然线=0\r\n"
        L"绘网格=1\r\n绘竖线=0\r\n标尺与表头距离=2.500\r\n控制标尺刻度=1\r\n标尺刻度=2.000\r\n控制网格刻度=0\r\n"
        L"网格刻度=1.000\r\n标尺高度控制方式=1\r\n[绘图参数结束]\r\n\r\n"
        L"[桩号列表开始]\r\n复选框=10000101\r\n平面标注桩号=0 50 100\r\n自然高变坡点=\r\n"
        L"平曲线特征点=\r\n竖曲线特征点=\r\n整桩间距数组=\r\n加桩=75.5\r\n交叉口桩号=\r\n竖曲线加密桩号=\r\n"
        L"整桩间距值=13\r\n[表格开始]\r\n0=0,\r\n1=50,桥\r\n2=75.5,涵洞\r\n[表格结束]\r\n[桩号列表结束]\r\n";
    // The comparison is on bytes, so the code page, the CR LF ends, the blank lines between
    // sections and the order of the keys all count. Keys without a value, such as the design
    // elevation file, still have their line.
    EXPECT_EQ(suitetest::ReadBytes(kZdmPath), platform::WideToAnsi(expected));
}

TEST_F(ZdmFileTest, FullReadGivesBackWhatWasWrittenWithTheIntervalRounded) {
    ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, Sample(), m_chain));
    // Starts from the defaults, so the non-default values checked below can only have come from
    // the file.
    ZdmSettings read;
    gradeworks::ZdmReadResult result;
    ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain, &result));
    EXPECT_EQ(read.m_nBZTF_Cmb, 3);
    EXPECT_EQ(read.m_strFirstZh, L"100");
    EXPECT_DOUBLE_EQ(read.m_dJGCHD_Edit, 0.46);
    EXPECT_EQ(read.m_nFTCD_Edit, 283);
    EXPECT_EQ(read.m_XScale_Edit, 1000);
    EXPECT_EQ(read.m_bRuleGrad, 1);
    EXPECT_DOUBLE_EQ(read.m_dRuleGrad, 2);
    EXPECT_EQ(read.m_bNetGrad, 0);
    EXPECT_EQ(read.m_nRuleHeighStyle, 1);
    EXPECT_EQ(read.m_bOnlyExtraStakes, 1);
    EXPECT_EQ(read.m_bVCurveDense, 1);
    // Sample's 12.7 was rounded when written, so 13 is what the file can give back.
    EXPECT_DOUBLE_EQ(read.m_dIntStep, 13);
    EXPECT_EQ(read.KindStakes(1), (std::vector<CString>{L"0.000", L"50.000", L"100.000"}));
    EXPECT_EQ(read.KindStakes(6), (std::vector<CString>{L"75.500"}));
    ASSERT_EQ(read.m_Rows.size(), 3u);
    EXPECT_EQ(read.m_Rows[2].stake, L"75.5");
    EXPECT_EQ(read.m_Rows[2].remark, L"涵洞");
    EXPECT_TRUE(result.rowsRead);
    for (bool kind : result.kindsRead)
        EXPECT_TRUE(kind);
    // The road and its files are the dialog's, never the file's.
    EXPECT_TRUE(read.m_strMainStake.IsEmpty());
    // Still empty although the file names R1 and its ground file. A caller of the full read has to
    // supply the road and its paths itself.
    EXPECT_TRUE(read.m_strGroundFile.IsEmpty());
}

TEST_F(ZdmFileTest, ANumberKeyThatIsNoNumberRefusesTheFileNamedByItsLine) {
    // An exponent, an empty value and a letter O among the digits are refused like plain letters;
    // no leading part such as the 2.5 of 2.5O0 is used.
    const struct {
        const wchar_t* value;
        bool reads;
    } rows[] = {{L"abc", false}, {L"1e2", false}, {L"", false}, {L"2.5O0", false}, {L"2.500", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.value));
        // Line 19 of the form: the ruler's tick, after the layer thickness.
        suitetest::WriteText(kZdmPath, ZdmText(L"", std::wstring(L"标尺刻度=") + row.value + L"\r\n"));
        // Both reads must refuse the file, although the project pane's read does not take the
        // ruler's tick: the value is checked even where it is skipped.
        for (const bool pane : {false, true}) {
            ZdmSettings read;
            // Neither preset equals the file's value (2.5 for the good row, 0.700 for the
            // thickness), so a value taken by mistake would show.
            read.m_dRuleGrad = 7;
            read.m_dJGCHD_Edit = 0.25;
            gradeworks::ZdmReadResult result;
            const bool done = pane ? gradeworks::ReadZdmFileForOpen(kZdmPath, read, m_chain, &result)
                                   : gradeworks::ReadZdmFile(kZdmPath, read, m_chain, &result);
            EXPECT_EQ(done, row.reads);
            if (row.reads) {
                EXPECT_TRUE(result.fault.IsEmpty());
                EXPECT_DOUBLE_EQ(read.m_dJGCHD_Edit, 0.7);
                // The pane's read leaves the tick at the preset 7 even from a good file, so 2.5 is
                // expected from the full read alone.
                if (!pane) EXPECT_DOUBLE_EQ(read.m_dRuleGrad, 2.5);
                continue;
            }
            // The whole message is compared, including the two blanks after the colon and the
            // value as it stood in the file. For the empty value two blanks therefore meet before
            // the closing words.
            EXPECT_EQ(result.fault, CString(L"文件T:\\Prj\\R1.zdm第19行有错:  标尺刻度 ") + row.value + L" 表示有问题");
            // Nothing is taken, not even the lines before.
            EXPECT_DOUBLE_EQ(read.m_dRuleGrad, 7);
            EXPECT_DOUBLE_EQ(read.m_dJGCHD_Edit, 0.25);
        }
    }
}

TEST_F(ZdmFileTest, SixDigitSwitchesAreTakenOnlyByTheProjectPaneRead) {
    // Six digits cover the switches up to the extra stakes one. The seventh and eighth have no
    // digit here, which is why the intersection switch stays 0 in the pane's read.
    suitetest::WriteText(kZdmPath, ZdmText(L"复选框=111111\r\n"));
    ZdmSettings full;
    ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, full, m_chain));
    EXPECT_EQ(full.m_bPlanDimStakes, 0);
    EXPECT_EQ(full.m_bOnlyExtraStakes, 0);
    ZdmSettings pane;
    ASSERT_TRUE(gradeworks::ReadZdmFileForOpen(kZdmPath, pane, m_chain));
    EXPECT_EQ(pane.m_bPlanDimStakes, 1);
    EXPECT_EQ(pane.m_bIntStakes, 1);
    EXPECT_EQ(pane.m_bOnlyExtraStakes, 1);
    EXPECT_EQ(pane.m_bCrossStakes, 0);
    // The older form also names the road and its elevation files.
    EXPECT_EQ(pane.m_strMainStake, L"R9");
    EXPECT_EQ(pane.m_strRoadName, L"别路");
    EXPECT_EQ(pane.m_strDesignFile, L"T:\\Prj\\a.bgs");
}

// The eight switches in the order of the file's digits.
std::vector<int> Switches(const ZdmSettings& s) {
    // The order must match the digits in the file. The sixth entry is the switch for showing extra
    // stakes alone, not an on/off switch for kind 6.
    return {s.m_bPlanDimStakes, s.m_bGroundPoints, s.m_bHCurvePoints, s.m_bVCurvePoints,
            s.m_bIntStakes,     s.m_bOnlyExtraStakes, s.m_bCrossStakes, s.m_bVCurveDense};
}

TEST_F(ZdmFileTest, ASwitchThatIsNoDigitLeavesTheSwitchesAndTheSaveReadsBack) {
    struct DamagedRow {
        const char* label;
        std::string bytes; // the file, GBK
        bool pane;         // the project pane's read, else the full read
    };
    // "[桩号列表开始]", "复选框=", "[桩号列表结束]" in GBK.
    const std::string begin = "[\xD7\xAE\xBA\xC5\xC1\xD0\xB1\xED\xBF\xAA\xCA\xBC]\r\n";
    // A \x escape takes in every hex digit that follows it, so each one here is followed by
    // another escape or by a character that is no hex digit, such as "=".
    const std::string key = "\xB8\xB4\xD1\xA1\xBF\xF2=";
    const std::string end = "[\xD7\xAE\xBA\xC5\xC1\xD0\xB1\xED\xBD\xE1\xCA\xF8]\r\n";
    const DamagedRow rows[] = {
        {"zdm-switch-letter.zdm", begin + key + "1111111A\r\n" + end, false},
        {"zdm-switch-letter6.zdm", begin + key + "11111A\r\n" + end, true},
        {"a letter first", begin + key + "A1111111\r\n" + end, false},
        {"a blank inside", begin + key + "1111 111\r\n" + end, false},
        {"a sign", begin + key + "-1111111\r\n" + end, false},
        {"a full-width digit", begin + key + "1111111\xA3\xB1\r\n" + end, false},
        {"a letter in the pane's six", begin + key + "1x1111\r\n" + end, true},
    };
    for (const DamagedRow& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteBytes(kZdmPath, row.bytes);
        // Sample's switches are 1 0 0 0 0 1 0 1. Taking the good digits of 1111111A before meeting
        // the letter would turn the ground switch on, so the comparison also catches a partial
        // take.
        ZdmSettings read = Sample();
        const std::vector<int> before = Switches(read);
        const auto readFile = [&](ZdmSettings& into) {
            return row.pane ? gradeworks::ReadZdmFileForOpen(kZdmPath, into, m_chain)
                            : gradeworks::ReadZdmFile(kZdmPath, into, m_chain);
        };
        // A damaged switch line is no failure of the file, unlike a number key that is no number:
        // the read succeeds and just leaves the switches alone.
        ASSERT_TRUE(readFile(read));
        EXPECT_EQ(Switches(read), before);
        // Saved and read again: the same switches, and the same file.
        ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, read, m_chain));
        const std::string saved = suitetest::ReadBytes(kZdmPath);
        // The full read takes the saved eight digits (the project pane's
        // takes six only, and keeps what it had).
        ZdmSettings back = Sample();
        // Made wrong on purpose, so the full read has to bring the 1 back from the saved digits.
        // The pane's read ignores eight digits and could not repair it, so there the switch is
        // left as it was.
        if (!row.pane) back.m_bPlanDimStakes = 0;
        ASSERT_TRUE(readFile(back));
        EXPECT_EQ(Switches(back), before);
        ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, back, m_chain));
        EXPECT_EQ(suitetest::ReadBytes(kZdmPath), saved);
    }
}

TEST_F(ZdmFileTest, WriteReadWriteIsAFixedPoint) {
    for (bool pane : {false, true}) {
        SCOPED_TRACE(pane);
        ZdmSettings sample = Sample();
        // The 7 goes out as 1. The full read then gives 1, while the pane's read skips the eight
        // digits and keeps 7, which is again written as 1; the bytes agree either way.
        sample.m_bGroundPoints = 7; // a switch is written 0 or 1
        ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, sample, m_chain));
        const std::string written = suitetest::ReadBytes(kZdmPath);
        // Copied from the sample because the full read does not take the road and its files. From
        // default settings the second write would leave those lines empty and differ.
        ZdmSettings read = sample;
        ASSERT_TRUE(pane ? gradeworks::ReadZdmFileForOpen(kZdmPath, read, m_chain)
                         : gradeworks::ReadZdmFile(kZdmPath, read, m_chain));
        if (!pane) {
            EXPECT_EQ(read.m_bGroundPoints, 1);
        }
        ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, read, m_chain));
        // The settings already held the same stakes and rows before the read, so equal bytes also
        // require the read to replace these lists and not append to them.
        EXPECT_EQ(suitetest::ReadBytes(kZdmPath), written);
    }
}

TEST_F(ZdmFileTest, OlderFormKeepsTheRulerAndGridSettingsItDoesNotHold) {
    suitetest::WriteText(kZdmPath, ZdmText(L""));
    ZdmSettings read;
    // These differ from the defaults, so a reader that reset missing keys to 0 or 1 would fail
    // here.
    read.m_bRuleGrad = 1;
    read.m_dRuleGrad = 5;
    read.m_bNetGrad = 1;
    read.m_dNetGrad = 4;
    read.m_dBTDist = 3;
    ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain));
    EXPECT_EQ(read.m_nBZTF_Cmb, 2);
    EXPECT_EQ(read.m_XScale_Edit, 2000);
    EXPECT_EQ(read.m_bHSX_Check, 1);
    EXPECT_EQ(read.m_bRuleGrad, 1);
    EXPECT_DOUBLE_EQ(read.m_dRuleGrad, 5);
    EXPECT_EQ(read.m_bNetGrad, 1);
    EXPECT_DOUBLE_EQ(read.m_dNetGrad, 4);
    EXPECT_DOUBLE_EQ(read.m_dBTDist, 3);
}

TEST_F(ZdmFileTest, ProjectPaneReadSkipsTheLabelRulerAndGridLines) {
    suitetest::WriteText(kZdmPath, ZdmText(L"", L"标设计线自然线=1\r\n控制标尺刻度=1\r\n标尺刻度=7\r\n"));
    ZdmSettings read;
    ASSERT_TRUE(gradeworks::ReadZdmFileForOpen(kZdmPath, read, m_chain));
    // The Y offset is the eighth drawing value and is still taken by the pane's read. The added
    // label and ruler lines are not, so those settings keep their defaults.
    EXPECT_EQ(read.m_YMove_Edit, 8);
    EXPECT_EQ(read.m_bDim_SjxZrx, 0);
    EXPECT_EQ(read.m_bRuleGrad, 0);
    EXPECT_DOUBLE_EQ(read.m_dRuleGrad, 1);
}

TEST_F(ZdmFileTest, SheetSizeOutsideA0ToA4LeavesTheIndex) {
    for (const wchar_t* value : {L"A", L"A7", L"", L"A-"}) {
        suitetest::WriteText(kZdmPath, std::wstring(L"[基本参数开始]\r\n标准图幅=") + value + L"\r\n[基本参数结束]\r\n");
        ZdmSettings read;
        // 1 is neither the default -1 nor an index any of these values could suggest, and the read
        // still counts as successful.
        read.m_nBZTF_Cmb = 1;
        ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain)) << value;
        EXPECT_EQ(read.m_nBZTF_Cmb, 1) << value;
    }
}

TEST_F(ZdmFileTest, KindStakesAreSortedAndTheGroundKindGivesTheRange) {
    // Two blanks in a row separate stakes like one. Kinds 1 and 7 come back sorted by value, kind
    // 6 stays in the order of the file, and the ground stakes 10 to 990 set the range.
    suitetest::WriteText(kZdmPath, ZdmText(L"复选框=01000000\r\n平面标注桩号=300  20 -5\r\n自然高变坡点=10 400 990\r\n"
                                           L"加桩=300 20\r\n交叉口桩号=80 -50 7\r\n"));
    ZdmSettings read;
    ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain));
    EXPECT_EQ(read.KindStakes(1), (std::vector<CString>{L"-5.000", L"20.000", L"300.000"}));
    EXPECT_EQ(read.KindStakes(6), (std::vector<CString>{L"300.000", L"20.000"}));
    EXPECT_EQ(read.KindStakes(7), (std::vector<CString>{L"-50.000", L"7.000", L"80.000"}));
    EXPECT_DOUBLE_EQ(read.m_dRangeLow, 10);
    EXPECT_DOUBLE_EQ(read.m_dRangeHigh, 990);
    EXPECT_EQ(read.m_bGroundPoints, 1);
}

TEST_F(ZdmFileTest, TableRowsAreCutAtTheirSeparatorsAndSortedByStake) {
    // The number before "=" is just a row label and does not decide the order. The remark ends at
    // the next separator, so -50,a,b gives "a" and 20,x=y gives "x", and a row without a comma has
    // an empty remark.
    suitetest::WriteText(kZdmPath, ZdmText(L"[表格开始]\r\n0=300,终点\r\n1=-50,a,b\r\n2=-5\r\n3=20,x=y\r\n[表格结束]\r\n"));
    ZdmSettings read;
    // This row must be gone afterwards: a table in the file replaces the rows, giving four and not
    // five.
    read.m_Rows = {{L"1", L"旧"}};
    ASSERT_TRUE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain));
    ASSERT_EQ(read.m_Rows.size(), 4u);
    // Sorting is by value: as plain text "-5" would come before "-50".
    EXPECT_EQ(read.m_Rows[0].stake, L"-50");
    EXPECT_EQ(read.m_Rows[0].remark, L"a");
    EXPECT_EQ(read.m_Rows[1].stake, L"-5");
    EXPECT_TRUE(read.m_Rows[1].remark.IsEmpty());
    EXPECT_EQ(read.m_Rows[2].remark, L"x");
    EXPECT_EQ(read.m_Rows[3].stake, L"300");
}

TEST_F(ZdmFileTest, MissingOrEmptyFileLeavesTheSettings) {
    ZdmSettings read;
    read.m_XScale_Edit = 500;
    EXPECT_FALSE(gradeworks::ReadZdmFile(L"T:\\Prj\\none.zdm", read, m_chain));
    EXPECT_FALSE(gradeworks::ReadZdmFileForOpen(L"T:\\Prj\\none.zdm", read, m_chain));
    // With nothing but comments and blank lines the two reads differ: the full read reports
    // failure, the pane's read success. Neither changes the scale.
    suitetest::WriteText(kZdmPath, L"; a comment\r\n\r\n// another\r\n");
    EXPECT_FALSE(gradeworks::ReadZdmFile(kZdmPath, read, m_chain));
    EXPECT_TRUE(gradeworks::ReadZdmFileForOpen(kZdmPath, read, m_chain));
    EXPECT_EQ(read.m_XScale_Edit, 500);
}

TEST_F(ZdmFileTest, RemarkWithCommaOrEqualsIsRefusedAndTheOldFileKept) {
    struct RemarkRow {
        const wchar_t* remark;
        bool allowed;
    };
    for (const RemarkRow& row : {RemarkRow{L"桥", true}, RemarkRow{L"", true}, RemarkRow{L"a,b", false},
                                 RemarkRow{L"x=y", false}})
        EXPECT_EQ(gradeworks::ZdmRemarkAllowed(row.remark), row.allowed) << row.remark;
    ASSERT_TRUE(gradeworks::WriteZdmFile(kZdmPath, Sample(), m_chain));
    const std::string before = suitetest::ReadBytes(kZdmPath);
    ZdmSettings bad = Sample();
    // A changed scale makes any rewrite visible in the bytes, even one that dropped the refused
    // remark.
    bad.m_XScale_Edit = 2000;
    // If written, this would be read back as just the part before the comma, so the writer refuses
    // the whole file.
    bad.m_Rows[1].remark = L"桥,涵";
    EXPECT_FALSE(gradeworks::WriteZdmFile(kZdmPath, bad, m_chain));
    EXPECT_EQ(suitetest::ReadBytes(kZdmPath), before);
}

} // namespace
