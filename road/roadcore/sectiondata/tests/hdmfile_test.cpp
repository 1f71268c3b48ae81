// The standard cross-section file: reading and its tolerances, writing and
// round trips, the temporary form, sorting with validation and the lookup.
#include "frame_test.h"

#include "roadcore/sectiondata/hdmfile.h"

#include "base/interaction.h"
#include "testkit/sandbox.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/excelbase.h"
#include "roadstore/sheetarray.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using HDM::CBlkData;
using HDM::CHdmDataFile;
using HDM::CSesData;

constexpr const wchar_t* kPath = L"T:\\Prj\\road.hdm";
// Values written with three decimals.
constexpr double kFileTol = 5e-4;

std::wstring File(std::initializer_list<const wchar_t*> lines) {
    std::wstring text;
    for (const wchar_t* line : lines)
        text += std::wstring(line) + L"\r\n";
    return text;
}

std::wstring LastMessage() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

CSesData Section(double stake, double leftWidth, int leftCount = 1) {
    CSesData s;
    s.m_dStake = stake;
    for (int i = 0; i < leftCount; ++i) {
        CBlkData b;
        b.m_nType = i == 0 ? 1 : 4;
        b.m_dWidth = leftWidth;
        b.m_dCrossSlope = -2;
        s.m_LeftBlkArr.Add(b);
    }
    CBlkData r;
    r.m_dWidth = 3;
    s.m_RightBlkArr.Add(r);
    return s;
}

class HdmFileTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\Prj"));
    }
    bool Read(const std::wstring& text, CHdmDataFile& file) {
        suitetest::WriteText(kPath, text);
        return file.ReadSesFile(kPath, nullptr);
    }
};

TEST_F(HdmFileTest, ReadsJunctionsSectionsAndBoardFields) {
    CHdmDataFile file;
    ASSERT_TRUE(Read(File({L"VORL90&R1", L"[StartCross]", L"350 20 30 40 50 5 1", L"[EndCross]", L"K100",
                           L"Left 1", L"1 3.5 -2 0 0.7 0.15 0.25 1", L"3 2 0 1 0 0 0 0", L"Right",
                           L"6 3 -1.5 0 0 0 0 0", L"K200", L"Left 2", L"1 3 -2 0 0 0 0 0", L"rIGHT 2",
                           L"1 3 -2 0 0 0 0 0"}),
                     file));
    EXPECT_EQ(std::wstring(file.m_strRoadCode.GetString()), L"R1");
    ASSERT_EQ(file.m_CrossArr.GetSize(), 1);
    EXPECT_EQ(file.m_CrossArr[0].m_centerStake, 350);
    EXPECT_EQ(file.m_CrossArr[0].m_backDist, 30);
    EXPECT_EQ(file.m_CrossArr[0].m_mode, 1);
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    const CSesData& s = file.m_SesArr[0];
    EXPECT_EQ(s.m_dStake, 100);
    EXPECT_EQ(s.m_nLeftBroadenType, 1);
    EXPECT_EQ(s.m_nRightBroadenType, 3);
    ASSERT_EQ(s.m_LeftBlkArr.GetSize(), 2);
    EXPECT_EQ(s.m_LeftBlkArr[0].m_dThick, 0.7);
    EXPECT_EQ(s.m_LeftBlkArr[0].m_dCurbWidth, 0.25);
    EXPECT_EQ(s.m_LeftBlkArr[0].m_nWiden, 1);
    EXPECT_TRUE(s.m_LeftBlkArr[1].m_bTwoWay);
    ASSERT_EQ(s.m_RightBlkArr.GetSize(), 1);
    EXPECT_EQ(s.m_RightBlkArr[0].m_nType, 6); // a slope board keeps its type
    EXPECT_EQ(file.m_SesArr[1].m_nRightBroadenType, 2);
}

TEST_F(HdmFileTest, HeaderAndGroupRules) {
    struct Case {
        const char* name;
        std::wstring text;
        bool ok;
        int sections;
        const wchar_t* message;
    };
    const std::vector<Case> cases = {
        {"any seven characters", File({L"ABCDEFGX9", L"K100", L"Left", L"Right"}), true, 1, nullptr},
        {"six characters", File({L"VORL90", L"K100", L"Left", L"Right"}), false, 0,
         L"横断面定义文件无版本信息!"},
        {"one line", File({L"VORL90&X"}), false, 0, nullptr},
        {"left in small letters", File({L"VORL90&X", L"K100", L"left", L"Right"}), true, 1, nullptr},
        {"no right line", File({L"VORL90&X", L"K100", L"Left 1", L"1 3 -2 0 0 0 0 0"}), false, 0,
         L"横断面定义文件T:\\Prj\\road.hdm第2行有错:  该断面没有Right行，该文件未读入。"},
        {"empty junction block",
         File({L"VORL90&X", L"[startcross]", L"[ENDCROSS]", L"K100", L"Left", L"Right"}), true, 1, nullptr},
    };
    for (const Case& c : cases) {
        CHdmDataFile file;
        if (c.message != nullptr) Script(L"ok");
        EXPECT_EQ(Read(c.text, file), c.ok) << c.name;
        EXPECT_EQ(file.m_SesArr.GetSize(), c.sections) << c.name;
        if (c.message != nullptr) {
            EXPECT_NE(LastMessage().find(c.message), std::wstring::npos) << c.name;
        }
    }
    CHdmDataFile file;
    EXPECT_FALSE(file.ReadSesFile(L"T:\\Prj\\road.dmx", nullptr));
    EXPECT_FALSE(file.ReadSesFile(L"T:\\Prj\\missing.hdm", nullptr));
}

// A case file of the module's test data (tests/data) as text.
std::wstring CaseText(const char* name) {
    const std::wstring copy = L"T:\\Prj\\case.hdm";
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
    std::filesystem::copy_file(suitetest::SourceRoot() / "road" / "roadcore" / "sectiondata" / "tests" / "data" / name,
                               suitetest::Native(copy), std::filesystem::copy_options::overwrite_existing);
    return suitetest::ReadText(copy);
}

// The main job's road.hdm, its first left carriageway width given as
// `width` (faults13/hdm-carriageway-width-abc.hdm with "abc").
std::wstring MainJobSections(const wchar_t* width) {
    return File({L"VORL90&road", L"[StartCross]", L"[EndCross]", L"K0", L"Left 0",
                 (std::wstring(L"1 ") + width + L" -1.500 0 0.460 0.150 0.000 0").c_str(),
                 L"4 3.000 1.500 0 0.200 0.000 0.000 0", L"Right 0", L"1 7.000 -1.500 0 0.460 0.150 0.000 0",
                 L"4 3.000 1.500 0 0.200 0.000 0.000 0", L"K428.005", L"Left 0",
                 L"1 7.000 -1.500 0 0.460 0.150 0.000 0", L"4 3.000 1.500 0 0.200 0.000 0.000 0", L"Right 0",
                 L"1 7.000 -1.500 0 0.460 0.150 0.000 0", L"4 3.000 1.500 0 0.200 0.000 0.000 0"});
}

// Every board, junction and widening word read by the row rule: one that is
// no plain number (a type, flag or kind no whole one, a stake that does not
// read) refuses the file, each such line named by file and line (comments
// and blank lines counted), and nothing of it is taken, where a width
// "abc" read as a carriageway of width 0, "1e2" as 100 and "5.001e5" as
// 500100.
TEST_F(HdmFileTest, AWordThatIsNoNumberRefusesTheFileAndNamesItsLine) {
    const std::wstring good = MainJobSections(L"7.000");
    // The text with the first `from` in it given as `to`.
    auto replaced = [](std::wstring text, const wchar_t* from, const wchar_t* to) {
        text.replace(text.find(from), std::wcslen(from), to);
        return text;
    };
    const struct {
        const char* name;
        std::wstring text;
        std::vector<const wchar_t*> faults; // empty: read
    } cases[] = {
        {"faults13: a carriageway width abc", MainJobSections(L"abc"), {L"第6行有错:  宽度 abc 表示有问题"}},
        {"a width in exponent form", MainJobSections(L"1e2"), {L"第6行有错:  宽度 1e2 表示有问题"}},
        {"a kerb height 5.001e5, a comment before it",
         replaced(replaced(good, L"K0\r\n", L"K0\r\n// note\r\n\r\n"), L"0.460 0.150", L"0.460 5.001e5"),
         {L"第8行有错:  道牙高度 5.001e5 表示有问题"}},
        {"a type and a flag that are no whole numbers",
         replaced(good, L"4 3.000 1.500 0 0.200", L"4.5 3.000 1.500 0.5 0.200"),
         {L"第7行有错:  板块类型 4.5 表示有问题  双坡 0.5 表示有问题"}},
        {"a widening kind abc", replaced(good, L"Right 0", L"Right abc"), {L"第8行有错:  加宽类型 abc 表示有问题"}},
        {"a junction's distance in exponent form",
         replaced(good, L"[StartCross]\r\n", L"[StartCross]\r\n200 1e2 30 7 7 5 1\r\n"),
         {L"第3行有错:  前点距离 1e2 表示有问题"}},
        {"a junction's treatment 1.5 and a stake abc",
         replaced(good, L"[StartCross]\r\n", L"[StartCross]\r\nabc 20 30 7 7 5 1.5\r\n"),
         {L"第3行有错:  中心点桩号 abc 表示有问题  交叉口处理方式 1.5 表示有问题"}},
        {"a section stake in exponent form", replaced(good, L"K428.005", L"K4.28005e2"),
         {L"第11行有错:  桩号 K4.28005e2 表示有问题"}},
        {"two lines, both named",
         replaced(replaced(good, L"K428.005\r\nLeft 0\r\n1 7.000", L"K428.005\r\nLeft 0\r\n1 7,000"), L"1 7.000",
                  L"1 abc"),
         {L"第6行有错:  宽度 abc 表示有问题", L"第13行有错:  宽度 7,000 表示有问题"}},
        // A board type the file does not know is no board of the road: 99,
        // 0 and 7 read as a carriageway. A width below zero is no board's.
        {"faults15/hdm-board-type-99.hdm", CaseText("hdm-board-type-99.hdm"), {L"第7行有错:  板块类型 99 表示有问题"}},
        {"a type 0", replaced(good, L"4 3.000 1.500 0 0.200", L"0 3.000 1.500 0 0.200"),
         {L"第7行有错:  板块类型 0 表示有问题"}},
        {"a type 7", replaced(good, L"4 3.000 1.500 0 0.200", L"7 3.000 1.500 0 0.200"),
         {L"第7行有错:  板块类型 7 表示有问题"}},
        {"a width below zero", MainJobSections(L"-7.000"), {L"第6行有错:  宽度 -7.000 表示有问题"}},
        {"good", good, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHdmDataFile file;
        file.m_strRoadCode = L"kept";
        file.m_SesArr.Add(Section(5, 1));
        if (!c.faults.empty()) Script(L"ok");
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(Read(c.text, file), c.faults.empty());
        if (!c.faults.empty()) {
            std::wstring message;
            for (const wchar_t* fault : c.faults)
                message += (message.empty() ? L"横断面定义文件T:\\Prj\\road.hdm" : L"\n横断面定义文件T:\\Prj\\road.hdm") +
                           std::wstring(fault);
            EXPECT_NE(LastMessage().find(message + L"，该文件未读入。"), std::wstring::npos) << LastMessage();
            EXPECT_EQ(std::wstring(file.m_strRoadCode.GetString()), L"kept");
            ASSERT_EQ(file.m_SesArr.GetSize(), 1);
            EXPECT_EQ(file.m_CrossArr.GetSize(), 0);
            continue;
        }
        EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before); // no message
        ASSERT_EQ(file.m_SesArr.GetSize(), 3);
        EXPECT_EQ(std::wstring(file.m_strRoadCode.GetString()), L"road");
        for (int i : {1, 2}) {
            const CSesData& s = file.m_SesArr[i];
            ASSERT_EQ(s.m_LeftBlkArr.GetSize(), 2);
            EXPECT_EQ(s.m_LeftBlkArr[0].m_dWidth, 7);
            EXPECT_EQ(s.m_LeftBlkArr[0].m_dCurbHeight, 0.15);
            EXPECT_EQ(s.m_LeftBlkArr[1].m_nType, HDM::kSidewalk);
            EXPECT_EQ(s.m_RightBlkArr[0].m_dWidth, 7);
        }
        EXPECT_EQ(file.m_SesArr[2].m_dStake, 428.005);
    }
}

// The main job's road with two sections (faults14/hdm-stake-lower-k.hdm and
// hdm-section-left-lower-case.hdm as good files), its lines joined by `end`.
std::wstring TwoSections(const wchar_t* end, const wchar_t* stake = L"K100", const wchar_t* left = L"Left 0") {
    const wchar_t* const lines[] = {L"VORL90&road", L"K0",     left,
                                    L"1 7 -1.5 0 0.46 0.15 0 0", L"Right 0", L"1 7 -1.5 0 0.46 0.15 0 0",
                                    stake,         L"Left 0", L"1 6 -1.5 0 0.46 0.15 0 0",
                                    L"Right 0",    L"1 6 -1.5 0 0.46 0.15 0 0"};
    std::wstring text;
    for (const wchar_t* line : lines)
        text += std::wstring(line) + end;
    return text;
}

// A stake line and a side line read by the stake rule and the side rule
// (a stake "k100" or "100", a side "left 0" or "LEFT 0", where "k100" put
// K100's boards on K0's right side and "left 0" dropped K0), the good file
// whole in every line end, with tabs and without a final line end; a line
// that belongs to no section (a stake of two words, a board of seven or nine
// words, a board before the first stake, a section without its "Right"
// line, a junction block without its end or a junction of six words) or a
// stake that does not read ("abc", "1e2") refuses the file, named by its
// line, where each was passed over.
TEST_F(HdmFileTest, StakeAndSideLinesReadByTheirRulesAndALineOfNoSectionRefusesTheFile) {
    auto replaced = [](std::wstring text, const wchar_t* from, const wchar_t* to) {
        text.replace(text.find(from), std::wcslen(from), to);
        return text;
    };
    const std::wstring good = TwoSections(L"\r\n");
    std::wstring tabs = good;
    for (std::size_t at = tabs.find(L" -1.5 "); at != std::wstring::npos; at = tabs.find(L" -1.5 ", at))
        tabs.replace(at, 6, L"\t-1.5\t");
    const struct {
        const char* name;
        std::wstring text;
        std::vector<const wchar_t*> faults; // empty: read as the two sections
    } cases[] = {
        {"good, CR LF", good, {}},
        {"good, LF", TwoSections(L"\n"), {}},
        {"good, a CR alone", TwoSections(L"\r"), {}},
        {"good, tabs", tabs, {}},
        {"good, no final line end", good.substr(0, good.size() - 2), {}},
        {"faults14: a stake k100", TwoSections(L"\r\n", L"k100"), {}},
        {"a stake 100", TwoSections(L"\r\n", L"100"), {}},
        {"faults14: a side left 0", TwoSections(L"\r\n", L"K100", L"left 0"), {}},
        {"a side LEFT 0", TwoSections(L"\r\n", L"K100", L"LEFT 0"), {}},
        {"a stake K 100",
         TwoSections(L"\r\n", L"K 100"),
         {L"第7行有错:  数据个数不对(有2个,板块每行应有8个)", L"第8行有错:  Left行应紧跟在桩号行之后",
          L"第10行有错:  Right行应在Left行及左侧板块之后"}},
        {"a stake abc", TwoSections(L"\r\n", L"abc"), {L"第7行有错:  桩号 abc 表示有问题"}},
        {"a stake 1e2", TwoSections(L"\r\n", L"1e2"), {L"第7行有错:  桩号 1e2 表示有问题"}},
        {"a board of seven words", replaced(good, L"1 6 -1.5 0 0.46 0.15 0 0", L"1 6 -1.5 0 0.46 0.15 0"),
         {L"第9行有错:  数据个数不对(有7个,板块每行应有8个)"}},
        {"a board of nine words", replaced(good, L"1 7 -1.5 0 0.46 0.15 0 0\r\nK100", L"1 7 -1.5 0 0.46 0.15 0 0 0\r\nK100"),
         {L"第6行有错:  数据个数不对(有9个,板块每行应有8个)"}},
        {"a board before the first stake", replaced(good, L"road\r\n", L"road\r\n1 7 -1.5 0 0.46 0.15 0 0\r\n"),
         {L"第2行有错:  该行不属于任何断面(断面从桩号行开始)"}},
        {"a section without its right line",
         replaced(good, L"Right 0\r\n1 6 -1.5 0 0.46 0.15 0 0\r\n", L""), {L"第7行有错:  该断面没有Right行"}},
        {"a junction of six words", replaced(good, L"road\r\n", L"road\r\n[StartCross]\r\n200 20 30 7 7 5\r\n[EndCross]\r\n"),
         {L"第3行有错:  数据个数不对(有6个,交叉口每行应有7个)"}},
        {"a junction block without its end", replaced(good, L"road\r\n", L"road\r\n[StartCross]\r\n200 20 30 7 7 5 1\r\n"),
         {L"第2行有错:  [StartCross]之后没有[EndCross]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHdmDataFile file;
        if (!c.faults.empty()) Script(L"ok");
        const bool read = Read(c.text, file);
        EXPECT_EQ(read, c.faults.empty());
        if (!c.faults.empty()) {
            std::wstring message;
            for (const wchar_t* fault : c.faults)
                message += (message.empty() ? L"横断面定义文件T:\\Prj\\road.hdm" : L"\n横断面定义文件T:\\Prj\\road.hdm") +
                           std::wstring(fault);
            EXPECT_EQ(LastMessage().find(message + L"，该文件未读入。") != std::wstring::npos, true) << LastMessage();
            EXPECT_EQ(file.m_SesArr.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(file.m_SesArr.GetSize(), 2);
        EXPECT_EQ(file.m_SesArr[0].m_dStake, 0);
        EXPECT_EQ(file.m_SesArr[1].m_dStake, 100);
        for (int i : {0, 1}) {
            const CSesData& s = file.m_SesArr[i];
            ASSERT_EQ(s.m_LeftBlkArr.GetSize(), 1);
            ASSERT_EQ(s.m_RightBlkArr.GetSize(), 1);
            EXPECT_EQ(s.m_LeftBlkArr[0].m_dWidth, i == 0 ? 7 : 6);
            EXPECT_EQ(s.m_RightBlkArr[0].m_dWidth, i == 0 ? 7 : 6);
            EXPECT_EQ(s.m_LeftBlkArr[0].m_dThick, 0.46);
        }
    }
}

// The sheet form (faults14/hdm-sheet-blank-row.xlsx: a blank row between
// the two sections): the rows after a blank row are read and a fault is
// named by its row on the sheet, where the blank row ended the sheet and
// K100 was lost; an empty cell before a filled one is named by its cell.
TEST_F(HdmFileTest, ABlankSheetRowIsPassedOverAndAFaultNamesItsSheetRow) {
    auto rows = [](const wchar_t* width) {
        CStringArray lines;
        for (const wchar_t* line : {L"VORL90&road", L"K0", L"Left 0", L"1 7 -1.5 0 0.46 0.15 0 0", L"Right 0",
                                    L"1 7 -1.5 0 0.46 0.15 0 0", L"", L"K100", L"Left 0", L"", L"Right 0",
                                    L"1 6 -1.5 0 0.46 0.15 0 0"})
            lines.Add(line);
        lines[9] = CString(L"1 ") + width + L" -1.5 0 0.46 0.15 0 0";
        return lines;
    };
    const CString path = L"T:\\Prj\\road.xlsx";
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面", path, rows(L"6")));
    CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(path, nullptr));
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_EQ(file.m_SesArr[1].m_dStake, 100);
    ASSERT_EQ(file.m_SesArr[1].m_LeftBlkArr.GetSize(), 1);
    EXPECT_EQ(file.m_SesArr[1].m_LeftBlkArr[0].m_dWidth, 6);
    EXPECT_EQ(file.m_SesArr[0].m_RightBlkArr.GetSize(), 1);

    // The workbook refused, its fault named by its sheet row.
    auto refused = [this, &path](const wchar_t* fault) {
        CHdmDataFile bad;
        Script(L"ok");
        EXPECT_FALSE(bad.ReadSesFile(path, nullptr));
        EXPECT_NE(LastMessage().find(std::wstring(L"横断面定义文件T:\\Prj\\road.xlsx") + fault + L"，该文件未读入。"),
                  std::wstring::npos)
            << LastMessage();
        EXPECT_EQ(bad.m_SesArr.GetSize(), 0);
    };
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面", path, rows(L"abc")));
    refused(L"第10行有错:  宽度 abc 表示有问题");

    // A board row's slope cell emptied: named by its cell, where the row
    // read as a board of two words.
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面", path, rows(L"6")));
    {
        CExcelBase xl;
        ASSERT_TRUE(xl.RunExcel(false));
        xl.OpenWorkbook(path, false);
        xl.SetText(10, 3, CString());
        xl.Save(path, true);
        xl.ExitExcel();
    }
    refused(L"第10行有错:  第3列为空");
}

TEST_F(HdmFileTest, WriteThenReadKeepsEveryFieldTypeSixIncluded) {
    CHdmDataFile file;
    file.m_strRoadCode = L"R2";
    ZDM::JckData j;
    j.m_centerStake = 1250.5;
    j.m_frontDist = 20;
    j.m_backDist = 30;
    j.m_mode = 2;
    file.m_CrossArr.Add(j);
    CSesData a = Section(1000, 3.5, 2);
    a.m_LeftBlkArr[1].m_nType = 6;
    a.m_LeftBlkArr[1].m_bTwoWay = true;
    a.m_LeftBlkArr[1].m_dThick = 0.55;
    a.m_LeftBlkArr[1].m_dCurbHeight = -0.2;
    a.m_LeftBlkArr[1].m_dCurbWidth = 0.3;
    a.m_LeftBlkArr[1].m_nWiden = 1;
    a.m_nLeftBroadenType = 0;
    a.m_nRightBroadenType = 2;
    file.m_SesArr.Add(a);
    file.m_SesArr.Add(Section(1120.25, 3.75, 2));
    ASSERT_TRUE(file.WriteSesFile(kPath, nullptr));

    CHdmDataFile back;
    ASSERT_TRUE(back.ReadSesFile(kPath, nullptr));
    EXPECT_TRUE(back.IsEqualWith(file));
    EXPECT_EQ(std::wstring(back.m_strRoadCode.GetString()), L"R2");
    EXPECT_EQ(back.m_SesArr[0].m_LeftBlkArr[1].m_nType, 6);
    EXPECT_EQ(back.m_SesArr[0].m_nLeftBroadenType, 0);
    EXPECT_EQ(back.m_SesArr[0].m_nRightBroadenType, 2);
    ASSERT_EQ(back.m_CrossArr.GetSize(), 1);
    EXPECT_TRUE(back.m_CrossArr[0] == j);
    EXPECT_NEAR(back.m_SesArr[1].m_dStake, 1120.25, kFileTol);

    // The workbook form holds the same lines.
    ASSERT_TRUE(file.WriteSesFile(L"T:\\Prj\\road.xlsx", nullptr));
    CHdmDataFile sheet;
    ASSERT_TRUE(sheet.ReadSesFile(L"T:\\Prj\\road.XLSX", nullptr));
    EXPECT_TRUE(sheet.IsEqualWith(file));
    EXPECT_EQ(sheet.m_SesArr[0].m_LeftBlkArr[1].m_nType, 6);
    EXPECT_EQ(sheet.m_SesArr[0].m_nRightBroadenType, 2);
    ASSERT_EQ(sheet.m_CrossArr.GetSize(), 1);
    EXPECT_TRUE(sheet.m_CrossArr[0] == j);
}

// A board of no width (a slope board of type 6 too) is written and read
// back as it is, text and sheet, as the widening file and the standard
// form file read it.
TEST_F(HdmFileTest, ABoardOfNoWidthReadsBackAsWritten) {
    CHdmDataFile file;
    file.m_strRoadCode = L"R2";
    CSesData a = Section(1000, 0, 2);
    a.m_LeftBlkArr[1].m_nType = HDM::kSlope;
    file.m_SesArr.Add(a);
    file.m_SesArr.Add(Section(1120.25, 3.75, 2));
    for (const wchar_t* path : {kPath, L"T:\\Prj\\road.xlsx"}) {
        SCOPED_TRACE(platform::WideToUtf8(path));
        ASSERT_TRUE(file.WriteSesFile(path, nullptr));
        CHdmDataFile back;
        ASSERT_TRUE(back.ReadSesFile(path, nullptr));
        EXPECT_TRUE(back.IsEqualWith(file));
        ASSERT_EQ(back.m_SesArr.GetSize(), 2);
        EXPECT_EQ(back.m_SesArr[0].m_LeftBlkArr[0].m_dWidth, 0);
        EXPECT_EQ(back.m_SesArr[0].m_LeftBlkArr[1].m_nType, HDM::kSlope);
    }
}

TEST_F(HdmFileTest, WritersReportFailure) {
    CHdmDataFile file;
    file.m_SesArr.Add(Section(100, 3));
    EXPECT_FALSE(file.WriteSesFile(L"T:\\Prj\\road.dmx", nullptr));
    suitetest::WriteText(L"T:\\Prj\\folder.hdm\\x.txt", L"");
    EXPECT_FALSE(file.WriteSesFile(L"T:\\Prj\\folder.hdm", nullptr));
    EXPECT_FALSE(CHdmDataFile::WriteSesToTempFile(L"T:\\Prj\\road.txt", nullptr, file.m_SesArr, L"R", false,
                                                  CSesData()));
}

TEST_F(HdmFileTest, TemporaryFormAppendsAndCarriesTheVirtualSection) {
    HDM::CSesDataArray sections;
    sections.Add(Section(100.5, 3));
    ASSERT_TRUE(CHdmDataFile::WriteSesToTempFile(kPath, nullptr, sections, L"R3", false, CSesData()));
    sections[0].m_dStake = 200;
    ASSERT_TRUE(CHdmDataFile::WriteSesToTempFile(kPath, nullptr, sections, L"R3", true, Section(150, 4)));
    CStringArray lines;
    ASSERT_TRUE(DL::ReadTextFileToStringArray(kPath, lines, true));
    EXPECT_EQ(std::wstring(lines[1].GetString()), L"K100.500");

    HDM::CSesDataArray read;
    bool hasVirtual = false;
    CSesData virtualSection;
    ASSERT_TRUE(CHdmDataFile::ReadTempSecFile(lines, nullptr, read, hasVirtual, virtualSection));
    // The second header line is no group and is passed over.
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[1].m_dStake, 200);
    EXPECT_TRUE(hasVirtual);
    EXPECT_EQ(virtualSection.m_dStake, 150);
    EXPECT_EQ(virtualSection.m_LeftBlkArr[0].m_dWidth, 4);

    // Nothing readable after the marker: no virtual section.
    CStringArray bare;
    bare.Add(L"VORL90&R3");
    bare.Add(L"VirualData");
    hasVirtual = true;
    EXPECT_TRUE(CHdmDataFile::ReadTempSecFile(bare, nullptr, read, hasVirtual, virtualSection));
    EXPECT_FALSE(hasVirtual);
}

TEST_F(HdmFileTest, SortKeepsFileOrderAtOneStakeAndReportsBadLayouts) {
    struct Case {
        const char* name;
        std::vector<CSesData> sections;
        bool ok;
        const wchar_t* message;
    };
    const std::vector<Case> cases = {
        {"one section", {Section(100, 3)}, false, L"应该有两个以上临界桩号"},
        {"two at one stake, layouts differ",
         {Section(200, 3), Section(100, 3), Section(100, 3, 2), Section(0, 3)},
         false,
         L"请检查100.000桩和200.000桩"},
        {"three at one stake",
         {Section(100, 3), Section(100, 3.5), Section(100, 4), Section(200, 3)},
         false,
         L"桩号100.000不能有超过两个的断面定义"},
        {"sudden change",
         {Section(300, 3, 2), Section(100, 3), Section(200, 3), Section(200, 3, 2)},
         true,
         nullptr},
    };
    for (const Case& c : cases) {
        CHdmDataFile file;
        for (const CSesData& s : c.sections)
            file.m_SesArr.Add(s);
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_FALSE(file.SesArrSort(nullptr, false) != c.ok) << c.name;
        EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before) << c.name;
        if (!c.ok) Script(L"ok");
        EXPECT_EQ(file.SesArrSort(nullptr, true), c.ok) << c.name;
        if (c.message != nullptr) {
            EXPECT_NE(LastMessage().find(c.message), std::wstring::npos) << c.name;
        }
    }
    // Stable: the sudden-change pair keeps its file order.
    CHdmDataFile file;
    for (const CSesData& s : cases[3].sections)
        file.m_SesArr.Add(s);
    ASSERT_TRUE(file.SesArrSort(nullptr, false));
    EXPECT_EQ(file.m_SesArr[1].m_LeftBlkArr.GetSize(), 1);
    EXPECT_EQ(file.m_SesArr[2].m_LeftBlkArr.GetSize(), 2);
}

TEST_F(HdmFileTest, LookupInterpolatesClampsAndTakesTheFirstAtASuddenChange) {
    HDM::CSesDataArray sections;
    sections.Add(Section(100, 3.0));
    sections.Add(Section(150, 3.5));
    sections.Add(Section(150, 5.0, 2));
    sections.Add(Section(250, 6.0, 2));
    CSesData out;
    struct Row {
        double stake;
        int index;
        double width;
        double outStake;
    };
    const Row rows[] = {
        {125, 0, 3.25, 125}, {50, 0, 3.0, 100}, {150, 0, 3.5, 150}, {200, 2, 5.5, 200}, {400, 2, 6.0, 250}};
    for (const Row& r : rows) {
        EXPECT_EQ(CHdmDataFile::FindSesData(sections, out, r.stake), r.index) << r.stake;
        EXPECT_NEAR(out.m_LeftBlkArr[0].m_dWidth, r.width, kFileTol) << r.stake;
        EXPECT_EQ(out.m_dStake, r.outStake) << r.stake;
    }
    // A narrowing is the same straight line taken from the lower end.
    HDM::CSesDataArray narrowing;
    narrowing.Add(Section(100, 3.5));
    narrowing.Add(Section(150, 3.0));
    EXPECT_EQ(CHdmDataFile::FindSesData(narrowing, out, 125), 0);
    EXPECT_NEAR(out.m_LeftBlkArr[0].m_dWidth, 3.25, kFileTol);
    // Two sections at one stake: the first, no division by their distance.
    HDM::CSesDataArray pair;
    pair.Add(Section(100, 3.0));
    pair.Add(Section(100, 4.0));
    EXPECT_EQ(CHdmDataFile::FindSesData(pair, out, 100), 0);
    EXPECT_EQ(out.m_LeftBlkArr[0].m_dWidth, 3.0);
    // Neighbours of different counts between two stakes: -1.
    HDM::CSesDataArray bad;
    bad.Add(Section(100, 3.0));
    bad.Add(Section(150, 3.0, 2));
    bad.Add(Section(200, 3.0, 2));
    EXPECT_EQ(CHdmDataFile::FindSesData(bad, out, 120), -1);
    HDM::CSesDataArray one;
    one.Add(Section(100, 3.0));
    EXPECT_EQ(CHdmDataFile::FindSesData(one, out, 100), -1);
}

} // namespace
