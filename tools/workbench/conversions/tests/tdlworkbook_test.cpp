// The TDL workbooks, written by the test through the workbook model: the
// sheets by name, the overview data, the intersection-point file, the
// boards of the templates, the standard sections and the ground sections.
#include "tdlbooks.h"
#include "wizardfixture.h"

#include "workbench/conversions/tdlworkbook.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/excelbase.h"
#include "roadstore/groundmodel.h"
#include "roadstore/roadtol.h"
#include "roadstore/zddata.h"

#include "testkit/workbooks.h"

#include "base/codepage.h"
#include "base/format.h"
#include "ge/planegeom.h"
#include "office/excel.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace wizardtest;

using tdltest::Book;
using tdltest::Rows;
using tdltest::Sheet;

const std::vector<std::wstring> kIpHead = {L"序号", L"交点坐标(X)", L"交点坐标(Y)",
                                           L"半径", L"缓和1",       L"缓和2"};

class TdlTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        m_cwd = fs::current_path();
        fs::create_directories(Native(L"T:\\Prj"));
        suitetest::WriteText(L"T:\\Prj\\P.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\Prj\\P.dlproj"));
        GetDTManager().SetSavePath(L"D:\\out");
    }
    void TearDown() override {
        GetDTManager().WatchProgress(nullptr);
        fs::current_path(m_cwd);
        WizardTest::TearDown();
    }
    // The workbooks converted into an empty target folder (a file left
    // there by the case before is replaced only after a question).
    static bool Convert(std::initializer_list<std::wstring> books) {
        EmptyTarget();
        CDTManager& m = GetDTManager();
        m.ResetFiles();
        int i = 0;
        for (const std::wstring& b : books) {
            if (i++ == 0)
                m.SetFile(0, b.c_str());
            else
                m.AddFile(b.c_str());
        }
        return m.ConvertTdl();
    }
    static bool Has(const std::wstring& file) {
        const std::vector<std::wstring> files = OutFiles();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
    static std::vector<std::wstring> LinesOf(const std::wstring& path) {
        std::vector<std::wstring> lines;
        const std::wstring text = suitetest::ReadText(path);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find(L"\r\n", at);
            EXPECT_NE(end, std::wstring::npos) << "a line without CR LF";
            if (end == std::wstring::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    static const Sheet& Ground() {
        static const Sheet ground{L"纵断高程",
                                  {{L"桩号", L"高程"}, {L"0", L"100"}, {L"200", L"102"}, {L"450", L"104"}}};
        return ground;
    }
    // Two junction rows, the first with distances 0 and 0.
    static const Sheet& Junctions() {
        static const Sheet junctions{
            L"交叉口",
            {{L"桩号", L"", L"", L"前", L"后"}, {L"100", L"", L"", L"0", L"0"}, {L"150", L"", L"", L"0", L"12"}}};
        return junctions;
    }
    // Four intersection points: a small one, a curve between two plain ones.
    static const Sheet& IpTable() {
        static const Sheet ip{L"IP表",
                              {kIpHead,
                               {L"1", L"3000000", L"500000", L"0", L"0", L"0"},
                               {L"2", L"3000100", L"500050", L"0.4", L"0.3", L"0.2"},
                               {L"3", L"3000200", L"500020", L"300", L"50", L"60"},
                               {L"4", L"3000300", L"500080", L"0", L"0", L"0"}}};
        return ip;
    }

private:
    fs::path m_cwd;
};

TEST_F(TdlTest, TheKnownSheetsGiveTheirFiles) {
    const Sheet& junctions = Junctions();
    const Sheet& ip = IpTable();
    const Sheet ignored{L"平曲线", {{L"序号", L"交点坐标(X)"}, {L"1", L"2"}, {L"2", L"3"}}};
    const Sheet other{L"其他", {{L"序号", L"别的"}, {L"1", L"2"}, {L"2", L"3"}}};
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {Ground(), junctions, ip, ignored, other})}));
    EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"D:\\out\\road.bgz", L"D:\\out\\IP表.tjd",
                                                     L"D:\\out\\road.zddata"}));
    EXPECT_EQ(LinesOf(L"D:\\out\\IP表.tjd"),
              (std::vector<std::wstring>{L"VORL71&road", L"-1 500000.000000 3000000.000000 0.000000",
                                         L"0 500050.000000 3000100.000000",
                                         L"1 500020.000000 3000200.000000 100000000.000000 50.000000 "
                                         L"300.000000 60.000000 100000000.000000",
                                         L"-2 500080.000000 3000300.000000"}));
    ZDM::CXMLReadDZGZ overview;
    CBrokenChain none;
    ASSERT_TRUE(overview.ReadFile(L"D:\\out\\road.zddata", &none));
    ASSERT_EQ(overview.m_junctions.GetSize(), 1);
    const ZDM::JckData& j = overview.m_junctions[0];
    EXPECT_NEAR(j.m_centerStake, 150, road::kSameStake);
    EXPECT_NEAR(j.m_frontDist, 0, road::kSameLength);
    EXPECT_NEAR(j.m_backDist, 12, road::kSameLength);
    EXPECT_NEAR(j.m_leftDist, 50, road::kSameLength);
    EXPECT_NEAR(j.m_rightDist, 50, road::kSameLength);
    EXPECT_NEAR(j.m_sampleStep, 4, road::kSameLength);
    EXPECT_EQ(j.m_mode, 0);
    EXPECT_NEAR(overview.m_startStake, 0, road::kSameStake);
    EXPECT_NEAR(overview.m_endStake, 450, road::kSameStake);
    EXPECT_EQ(std::wstring(overview.m_roadName), L"road");
}

TEST_F(TdlTest, StructuresAndGeologyReachTheOverview) {
    const Sheet structures{L"立面图例",
                           {{L"桩号", L"代码", L"底标高", L"", L"跨径", L"高", L"说明"},
                            {L"100", L"4", L"98", L"", L"2", L"2", L"不要"},
                            {L"120", L"5", L"98", L"", L"4", L"3", L"通道"},
                            {L"140", L"6", L"97", L"", L"1.5", L"1.5", L"管"},
                            {L"160", L"7", L"96", L"", L"3", L"2", L"箱"}}};
    const Sheet geology{L"地质概况", {{L"桩号", L"说明"}, {L"100", L"A"}, {L"300", L"B"}, {L"450", L"C"}}};
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {structures, geology, Ground()})}));
    ZDM::CXMLReadDZGZ overview;
    CBrokenChain none;
    ASSERT_TRUE(overview.ReadFile(L"D:\\out\\road.zddata", &none));
    ASSERT_EQ(overview.m_formations.GetSize(), 3);
    const int types[] = {14, 11, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(overview.m_formations[i].m_type, types[i]) << i;
        EXPECT_EQ(overview.m_formations[i].m_spanCounts.GetSize(), 1) << i;
    }
    EXPECT_EQ(std::wstring(overview.m_formations[0].m_label), L"通道");
    ASSERT_EQ(overview.m_geology.GetSize(), 2);
    EXPECT_NEAR(overview.m_geology[0].m_startStake, 100, road::kSameStake);
    EXPECT_NEAR(overview.m_geology[0].m_endStake, 300, road::kSameStake);
    EXPECT_EQ(std::wstring(overview.m_geology[0].m_text), L"A");
    EXPECT_NEAR(overview.m_geology[1].m_startStake, 300, road::kSameStake);
    EXPECT_NEAR(overview.m_geology[1].m_endStake, 450, road::kSameStake);
    EXPECT_EQ(std::wstring(overview.m_geology[1].m_text), L"B");
}

TEST_F(TdlTest, NoOverviewWithoutTheGroundLineAndNoTableOfOneRow) {
    const Sheet junctions{L"交叉口", {{L"桩号", L"", L"", L"前", L"后"}, {L"150", L"", L"", L"10", L"12"}}};
    const Sheet ip{L"..x", {kIpHead, {L"1", L"3000000", L"500000", L"0", L"0", L"0"}}};
    const Sheet two{L"..y", {kIpHead, {L"1", L"3000000", L"500000"}, {L"2", L"3000100", L"500050"}}};
    ASSERT_TRUE(Convert({Book(L"other.xlsx", {junctions, ip, two}), L"T:\\src\\missing.xlsx"}));
    // Changed: one data row writes no file; a name from the workbook stays in the folder.
    EXPECT_EQ(OutFiles(), std::vector<std::wstring>{L"D:\\out\\_y.tjd"});
    EXPECT_EQ(LinesOf(L"D:\\out\\_y.tjd"),
              (std::vector<std::wstring>{L"VORL71&other", L"-1 500000.000000 3000000.000000 0.000000",
                                         L"-2 500050.000000 3000100.000000"}));
}

// Each workbook's sheets count from 0 again; the conversion ends at 100.
TEST_F(TdlTest, ProgressGoesBySheets) {
    const int three[][2] = {{0, 0}, {1, 33}, {2, 66}};
    for (const auto& [j, percent] : three)
        EXPECT_EQ(workbench::SheetProgress(j, 3), percent) << j;
    EXPECT_EQ(workbench::SheetProgress(0, 0), 0);
    ASSERT_TRUE(Convert({Book(L"one.xlsx", {Ground()}), Book(L"two.xlsx", {Ground()})}));
    EXPECT_EQ(GetDTManager().GetProgress(), 100);
    EXPECT_TRUE(GetDTManager().IsFinished());
    EXPECT_TRUE(Has(L"D:\\out\\one.bgz"));
    EXPECT_TRUE(Has(L"D:\\out\\two.bgz"));
}

// Each sheet publishes its share before it is read; the next workbook
// counts from 0 again.
TEST_F(TdlTest, TheProgressIsPublishedSheetBySheet) {
    const Sheet other{L"其他", {{L"说明"}, {L"x"}}};
    const Sheet more{L"其他2", {{L"说明"}, {L"y"}}};
    const std::wstring one = Book(L"one.xlsx", {Ground(), other, more});
    const std::wstring two = Book(L"two.xlsx", {Ground()});
    std::vector<int> seen;
    GetDTManager().WatchProgress([&](int percent) { seen.push_back(percent); });
    ASSERT_TRUE(Convert({one, two}));
    EXPECT_EQ(seen, (std::vector<int>{0, 33, 66, 0, 100}));
}

// A spreadsheet program that cannot start ends the conversion at once.
TEST_F(TdlTest, ASpreadsheetProgramThatCannotStartEndsTheConversionWithFalse) {
    const std::wstring book = Book(L"road.xlsx", {Ground()});
    Script(L"ok"); // the message that it cannot start
    platform::office::SetSpreadsheetAvailable(false);
    const bool converted = Convert({book});
    platform::office::SetSpreadsheetAvailable(true);
    EXPECT_FALSE(converted);
    EXPECT_TRUE(Transcribed(L"无法启动EXCEL！"));
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_FALSE(GetDTManager().IsFinished());
}

// A sheet the workbook cannot activate is passed over: the active sheet is
// not read in its place, and the next sheet is read.
TEST_F(TdlTest, ASheetThatCannotBeActivatedIsPassedOver) {
    const std::wstring book = Book(L"road.xlsx", {Junctions()});
    CDTManager& m = GetDTManager();
    m.ResetResults();
    m.Tdl().Clear();
    m.SetRoadName(L"road");
    CExcelBase xl;
    ASSERT_TRUE(xl.RunExcel(false));
    xl.OpenWorkbook(book.c_str(), false);
    CBrokenChain none;
    m.ReadTdlSheet(xl, L"纵断高程", none); // the workbook has no such sheet; 交叉口 is the active one
    m.ReadTdlSheet(xl, L"交叉口", none);
    xl.ExitExcel();
    xl.Release();
    EXPECT_FALSE(m.Tdl().hasGround);
    EXPECT_EQ(m.Tdl().groundPoints.GetSize(), 0);
    EXPECT_TRUE(OutFiles().empty()) << "no ground line written from another sheet";
    EXPECT_EQ(m.Tdl().junctions.GetSize(), 1) << "the next sheet is read";
}

// A workbook in the older binary format, as the spreadsheet program saves
// it (tests/data/road.xls: the sheets of TheKnownSheetsGiveTheirFiles),
// gives the files the same workbook gives as .xlsx.
TEST_F(TdlTest, AnXlsWorkbookGivesTheFilesOfTheSameXlsx) {
    fs::create_directories(Native(L"T:\\src"));
    fs::copy_file(suitetest::SourceRoot() / "tools" / "workbench" / "conversions" / "tests" / "data" / "road.xls",
                  Native(L"T:\\src\\road.xls"));
    ASSERT_TRUE(Convert({L"T:\\src\\road.xls"}));
    const std::vector<std::wstring> files = {L"D:\\out\\road.bgz", L"D:\\out\\IP表.tjd", L"D:\\out\\road.zddata"};
    EXPECT_EQ(OutFiles(), files);
    std::vector<std::string> fromXls;
    for (const std::wstring& f : files)
        fromXls.push_back(suitetest::ReadBytes(f));
    EXPECT_EQ(LinesOf(L"D:\\out\\IP表.tjd").at(1), L"-1 500000.000000 3000000.000000 0.000000");
    GetDTManager().ResetResults();
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {Ground(), Junctions(), IpTable()})}));
    ASSERT_EQ(OutFiles(), files);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(suitetest::ReadBytes(files[i]), fromXls[i]) << platform::WideToUtf8(files[i]);
}

TEST_F(TdlTest, SheetNamesBecomePlainFileNames) {
    const struct {
        const wchar_t* sheet;
        const wchar_t* file;
    } cases[] = {
        {L"IP表", L"IP表"}, {L"..\\x", L"__x"}, {L"a/b:c", L"a_b_c"}, {L"", L"road_3"}, {L"..", L"_"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(workbench::PlainSheetFileName(c.sheet, L"road", 3)), c.file)
            << platform::WideToUtf8(c.sheet);
}

TEST_F(TdlTest, TemplateBoards) {
    auto section = [](std::initializer_list<double> column8) {
        DTStdSection s;
        double width = 1;
        for (double c8 : column8)
            s.rows.push_back({width++, 2.0, c8, 0.3});
        s.BuildBoards();
        return s;
    };
    struct Case {
        const char* name;
        DTStdSection section;
        std::vector<double> left, right; // the boards' widths (the rows' column 4)
        std::vector<int> leftTypes, rightTypes;
    };
    const Case cases[] = {
        {"three rows", section({0.15, 0.15, 0.15}), {2, 1}, {2, 3}, {1, 1}, {1, 1}},
        {"four rows", section({0.15, 0.15, 0.15, 0.15}), {3, 2, 1}, {4}, {1, 1, 1}, {1}},
        {"a zero and the board outwards",
         section({0.15, 0.15, 0, 0.15, 0.15}),
         {3, 2, 1},
         {3, 4, 5},
         {2, 2, 1},
         {2, 2, 1}},
        {"no rows", DTStdSection(), {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> left, right;
        std::vector<int> leftTypes, rightTypes;
        for (const HDM::CBlkData& b : c.section.leftBoards) {
            left.push_back(b.m_dWidth);
            leftTypes.push_back(b.m_nType);
        }
        for (const HDM::CBlkData& b : c.section.rightBoards) {
            right.push_back(b.m_dWidth);
            rightTypes.push_back(b.m_nType);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(leftTypes, c.leftTypes);
        EXPECT_EQ(rightTypes, c.rightTypes);
    }
    // Columns 4, 6, 9, 8 are the board row's values 2, 3, 5 and 6.
    DTStdSection one;
    one.rows.push_back({3.75, -1.5, 0.2, 0.35});
    one.BuildBoards();
    ASSERT_EQ(one.leftBoards.GetSize(), 1);
    const HDM::CBlkData& b = one.leftBoards[0];
    EXPECT_DOUBLE_EQ(b.m_dWidth, 3.75);
    EXPECT_DOUBLE_EQ(b.m_dCrossSlope, -1.5);
    EXPECT_DOUBLE_EQ(b.m_dThick, 0.35);
    EXPECT_DOUBLE_EQ(b.m_dCurbHeight, 0.2);
}

TEST_F(TdlTest, TemplateChangesGiveTheStandardSections) {
    struct Case {
        const char* name;
        Rows templates;
        std::vector<std::pair<double, int>> sections; // stake, left boards
    };
    const Rows same = {{L"名称", L"行"},
                       {L"A", L"1", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"},
                       {L"", L"2", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"},
                       {L"B", L"1", L"", L"4", L"", L"2", L"", L"0.15", L"0.3"},
                       {L"", L"2", L"", L"4", L"", L"2", L"", L"0.15", L"0.3"}};
    Rows different = same;
    different.push_back({L"", L"3", L"", L"4", L"", L"2", L"", L"0.15", L"0.3"});
    different.push_back({L"", L"4", L"", L"4", L"", L"2", L"", L"0.15", L"0.3"});
    const Case cases[] = {
        {"equal board counts", same, {{100, 2}, {300, 2}, {400, 2}}},
        {"different board counts", different, {{100, 2}, {300, 2}, {300, 3}, {400, 3}}},
    };
    const Rows ground = {{L"桩号", L"模板"}, {L"100", L"A"}, {L""},          {L"200", L"A"}, {L""},
                         {L"300", L"B"},     {L""},          {L"400", L"B"}, {L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetDTManager().ResetResults();
        fs::remove(Native(L"D:\\out\\road.hdm"));
        ASSERT_TRUE(
            Convert({Book(L"road.xlsx", {Ground(), {L"横断面", c.templates}, {L"横断高程", ground}})}));
        ASSERT_TRUE(Has(L"D:\\out\\road.hdm"));
        HDM::CHdmDataFile file;
        CBrokenChain none;
        ASSERT_TRUE(file.ReadSesFile(L"D:\\out\\road.hdm", &none));
        std::vector<std::pair<double, int>> sections;
        for (const HDM::CSesData& s : file.m_SesArr)
            sections.emplace_back(s.m_dStake, static_cast<int>(s.m_LeftBlkArr.GetSize()));
        EXPECT_EQ(sections, c.sections);
    }
}

TEST_F(TdlTest, AnUndefinedTemplateWritesNoSectionsAndTheNextWorkbookGoesOn) {
    const Rows templates = {{L"名称", L"行"}, {L"A", L"1", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"}};
    const Rows ground = {{L"桩号", L"模板"}, {L"100", L"A"}, {L""}, {L"300", L"C"}, {L""}};
    const std::wstring first = Book(L"first.xlsx", {Ground(), {L"横断面", templates}, {L"横断高程", ground}});
    const std::wstring second = Book(L"second.xlsx", {Ground()});
    EXPECT_TRUE(Convert({first, second}));
    EXPECT_FALSE(Has(L"D:\\out\\first.hdm"));
    EXPECT_TRUE(Has(L"D:\\out\\first.bghn"));
    EXPECT_TRUE(Has(L"D:\\out\\second.bgz"));
}

TEST_F(TdlTest, GroundSectionsTakeTheirCentreFromTheWorkbooksGroundLine) {
    // The cross-section sheet comes first (changed: its own ground line
    // counts whatever the order); the second section's stake lies beyond
    // it (changed: converted with its centre at 0, now named and left out).
    const Rows ground = {{L"桩号", L"模板"},
                         {L"100", L"A", L"", L"", L"", L"", L"3.5", L"101.2", L"8.0", L"100.9"},
                         {L"", L"", L"", L"", L"", L"", L"2", L"100.8", L"5", L"100.5"},
                         {L"500", L"A", L"", L"", L"", L"", L"1", L"1"},
                         {L"", L"", L"", L"", L"", L"", L"1", L"1"}};
    Script(L"ok");
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {{L"横断高程", ground}, Ground()})}));
    EXPECT_TRUE(Transcribed(L"的工作表\"横断高程\"中桩号 500 不在工作表\"纵断高程\"的范围内，这些横断面没有转换!"));
    Bghn::HDMDataArray sections;
    CBrokenChain none;
    ASSERT_TRUE(sections.InitFromBghnFile(L"D:\\out\\road.bghn", &none));
    ASSERT_EQ(sections.GetSize(), 1);
    EXPECT_NEAR(sections[0].Zh, 100, road::kSameStake);
    EXPECT_NEAR(sections[0].MidElev1, 101.0, road::kSameElevation);
    // The row pair as read: the left pairs from the last one, the right in
    // column order.
    CExcelBase xl;
    ASSERT_TRUE(xl.RunExcel(false));
    xl.OpenWorkbook(L"T:\\src\\road.xlsx", false);
    ASSERT_TRUE(xl.SetActiveSheet(L"横断高程"));
    Bghn::OneHDMData section;
    EXPECT_TRUE(GetDTManager().ReadTdlGroundSection(xl, 2, section));
    xl.ExitExcel();
    xl.Release();
    ASSERT_EQ(section.LeftArr.GetSize(), 2);
    EXPECT_DOUBLE_EQ(section.LeftArr[0].PingJu, 8.0);
    EXPECT_DOUBLE_EQ(section.LeftArr[0].GaoCheng, 100.9);
    EXPECT_DOUBLE_EQ(section.LeftArr[1].PingJu, 3.5);
    EXPECT_DOUBLE_EQ(section.LeftArr[1].GaoCheng, 101.2);
    ASSERT_EQ(section.RightArr.GetSize(), 2);
    EXPECT_DOUBLE_EQ(section.RightArr[0].PingJu, 2.0);
    EXPECT_DOUBLE_EQ(section.RightArr[1].GaoCheng, 100.5);
}

// faults12's workbooks: a section at 300 beyond a ground line of 0 to 200
// (written with its centre at 0), and one whose left side's first offset
// cell is empty (the side dropped whole, the pair after the gap with it):
// the section beyond is named as the ground line does not reach it, the
// empty cell as a bad cell, and each section left out; the others stand on
// the ground line with their pairs.
TEST_F(TdlTest, ASectionBeyondTheGroundLineOrWithAnEmptyCellIsNamedAndLeftOut) {
    const Sheet line{L"纵断高程", {{L"桩号", L"高程"}, {L"0", L"100"}, {L"100", L"101"}, {L"200", L"102"}}};
    const auto sheet = [](const wchar_t* third, const wchar_t* offset) {
        const std::wstring e;
        return Sheet{L"横断高程",
                     {{L"桩号", e, e, e, e, e, L"平距", L"高差"},
                      {L"0", e, e, e, e, e, L"2", L"100.1", L"5", L"100.2"},
                      {e, e, e, e, e, e, L"2", L"99.9", L"5", L"99.8"},
                      {L"100", e, e, e, e, e, offset, L"101.1", L"5", L"101.2"},
                      {e, e, e, e, e, e, L"2", L"100.9", L"5", L"100.8"},
                      {third, e, e, e, e, e, L"2", L"102.1", L"5", L"102.2"},
                      {e, e, e, e, e, e, L"2", L"101.9", L"5", L"101.8"}}};
    };
    const struct {
        const char* name;
        Sheet sections;
        std::wstring told;
        std::vector<double> stakes, centres;
    } books[] = {
        {"tdl-section-off-ground", sheet(L"300", L"2"),
         L"的工作表\"横断高程\"中桩号 300 不在工作表\"纵断高程\"的范围内，这些横断面没有转换!", {0, 100}, {100, 101}},
        {"tdl-left-offset-cell-empty", sheet(L"200", L""), L"\n工作表\"横断高程\"第4行第7列\"\"", {0, 200}, {100, 102}},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        ASSERT_TRUE(Convert({Book(L"road.xlsx", {line, b.sections})}));
        EXPECT_TRUE(Transcribed(b.told)) << platform::WideToUtf8(b.told);
        Bghn::HDMDataArray read;
        CBrokenChain none;
        ASSERT_TRUE(read.InitFromBghnFile(L"D:\\out\\road.bghn", &none));
        ASSERT_EQ(read.GetSize(), static_cast<INT_PTR>(b.stakes.size()));
        for (INT_PTR i = 0; i < read.GetSize(); ++i) {
            EXPECT_NEAR(read[i].Zh, b.stakes[static_cast<size_t>(i)], road::kSameStake) << i;
            EXPECT_NEAR(read[i].MidElev1, b.centres[static_cast<size_t>(i)], road::kSameElevation) << i;
            EXPECT_EQ(read[i].LeftArr.GetSize(), 2) << i;
            EXPECT_EQ(read[i].RightArr.GetSize(), 2) << i;
        }
    }
}

// Changed: on a road with a chain break the centre elevation is the ground
// line's at the section's continuous stake.
TEST_F(TdlTest, TheCentreElevationIsLookedUpAtTheContinuousStake) {
    CBrokenChain chain;
    chain.AddOneBC(50, 80);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\road.dl"));
    const double a = chain.GetRealStake(L"0", false), b = chain.GetRealStake(L"200", false);
    const double at = chain.GetRealStake(L"100", false);
    ASSERT_GT(std::fabs(at - 100.0), road::kSameStake);
    const double expected = 100.0 + (at - a) / (b - a) * 2.0;
    const Rows ground = {{L"桩号", L"模板"},
                         {L"100", L"A", L"", L"", L"", L"", L"1", L"1"},
                         {L"", L"", L"", L"", L"", L"", L"1", L"1"}};
    const Sheet line{L"纵断高程", {{L"桩号", L"高程"}, {L"0", L"100"}, {L"200", L"102"}}};
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {line, {L"横断高程", ground}})}));
    Bghn::HDMDataArray sections;
    CBrokenChain none;
    ASSERT_TRUE(sections.InitFromBghnFile(L"D:\\out\\road.bghn", &none));
    ASSERT_EQ(sections.GetSize(), 1);
    EXPECT_NEAR(sections[0].MidElev1, expected, road::kSameElevation);
}

// The designer's pass through the wizard with a chain file that runs back
// (a200 = b150) and a workbook whose stakes are in the chain's notation,
// a180 and b180 being two stakes of one number: every sheet converts
// through the chain, the cross-section sheet as its sister sheets, and the
// files read back with the chain give the workbook's stakes and values.
TEST_F(TdlTest, AWorkbookInTheChainsNotationConvertsWhole) {
    UseTheConversions();
    CBrokenChain chain;
    chain.AddOneBC(200, 150);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\src\\road.dl"));
    // b's stakes lie 50 m on from the numbers they carry.
    const std::pair<const wchar_t*, double> stakes[] = {
        {L"a0", 0}, {L"a100", 100}, {L"a180", 180}, {L"b150", 200}, {L"b180", 230}, {L"b300", 350}};
    for (const auto& [text, station] : stakes)
        ASSERT_NEAR(chain.GetRealStake(text, false), station, road::kSameStake) << platform::WideToUtf8(text);
    const Sheet ground{L"纵断高程",
                       {{L"桩号", L"高程"},
                        {L"a0", L"100"},
                        {L"a100", L"101"},
                        {L"a180", L"101.8"},
                        {L"b150", L"102"},
                        {L"b180", L"102.3"},
                        {L"b300", L"103.5"}}};
    const Sheet grades{
        L"变坡点", {{L"桩号", L"高程", L"半径"}, {L"a0", L"100", L"0"}, {L"b180", L"103", L"2000"}, {L"b300", L"104"}}};
    const Sheet templates{L"横断面",
                          {{L"名称", L"行"},
                           {L"A", L"1", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"},
                           {L"", L"2", L"", L"3.5", L"", L"1.5", L"", L"0.15", L"0.3"},
                           {L"", L"3", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"}}};
    // Each section: left pairs outwards from the centre on the first row
    // (written from the outer one in), right pairs on the second.
    struct Section {
        const wchar_t* stake;
        double station, centre;
        std::vector<std::pair<double, double>> left, right;
    };
    const Section sections[] = {
        {L"a180", 180, 101.8, {{3.5, 101.5}, {8, 101.2}}, {{2, 102.0}, {6, 102.4}}},
        {L"b150", 200, 102.0, {{3, 101.9}, {7.5, 101.6}}, {{2.5, 102.2}, {5, 102.9}}},
        {L"b180", 230, 102.3, {{4, 102.1}, {9, 101.7}}, {{1.5, 102.5}, {6.5, 102.8}}},
    };
    Rows rows = {{L"桩号", L"模板"}};
    for (const Section& at : sections) {
        std::vector<std::wstring> left = {at.stake, L"A", L"", L"", L"", L""}, right(6);
        for (auto it = at.left.rbegin(); it != at.left.rend(); ++it) {
            left.push_back(platform::Format(L"%g", it->first));
            left.push_back(platform::Format(L"%g", it->second));
        }
        for (const auto& [offset, elevation] : at.right) {
            right.push_back(platform::Format(L"%g", offset));
            right.push_back(platform::Format(L"%g", elevation));
        }
        rows.push_back(left);
        rows.push_back(right);
    }
    const std::wstring book = Book(L"road.xlsx", {ground, grades, templates, {L"横断高程", rows}});
    WizardRun run(m_driver);
    run.ChainFileBrowsed(L"T:\\src\\road.dl").Next().Browse(0, book).Next().Next();
    run.Ended().Next().Next();
    EXPECT_EQ(RunWizard(run.Script()), IDOK);
    EXPECT_FALSE(Transcribed(L"不是数字"));
    EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bgs",
                                                     L"T:\\Prj\\road.bghn", L"T:\\Prj\\road.hdm"}));

    ZDM::CZdmZrgFile line;
    ASSERT_TRUE(line.Read(L"T:\\Prj\\road.bgz", &chain));
    ASSERT_EQ(line.groundPoints.GetSize(), static_cast<INT_PTR>(std::size(stakes)));
    for (INT_PTR i = 0; i < line.groundPoints.GetSize(); ++i)
        EXPECT_NEAR(line.groundPoints[i].stake, stakes[i].second, road::kSameStake) << i;
    ZDM::CZdmSjgFile points;
    ASSERT_TRUE(points.Read(L"T:\\Prj\\road.bgs", &chain));
    ASSERT_EQ(points.gradePoints.GetSize(), 3);
    EXPECT_NEAR(points.gradePoints[1].stake, 230, road::kSameStake);
    EXPECT_NEAR(points.gradePoints[1].radius, 2000, road::kSameRadius);

    Bghn::HDMDataArray read;
    ASSERT_TRUE(read.InitFromBghnFile(L"T:\\Prj\\road.bghn", &chain));
    ASSERT_EQ(read.GetSize(), static_cast<INT_PTR>(std::size(sections)));
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        const Section& at = sections[i];
        SCOPED_TRACE(platform::WideToUtf8(at.stake));
        EXPECT_NEAR(read[i].Zh, at.station, road::kSameStake);
        EXPECT_NEAR(read[i].MidElev1, at.centre, road::kSameElevation);
        // Each side from the centre out, by distance from the centre line
        // (the file keeps the left side at negative offsets).
        const auto expectSide = [](const Bghn::PingJuArray& side, const std::vector<std::pair<double, double>>& want) {
            std::vector<std::pair<double, double>> got;
            for (const Bghn::PingJu_GaoChen& p : side)
                if (std::fabs(p.PingJu) >= road::kSameLength) got.emplace_back(std::fabs(p.PingJu), p.GaoCheng);
            ASSERT_EQ(got.size(), want.size());
            for (size_t k = 0; k < want.size(); ++k) {
                EXPECT_NEAR(got[k].first, want[k].first, road::kSameLength) << k;
                EXPECT_NEAR(got[k].second, want[k].second, road::kSameElevation) << k;
            }
        };
        expectSide(read[i].LeftArr, at.left);
        expectSide(read[i].RightArr, at.right);
    }
    // One template all along: its boards at the first and the last stake.
    HDM::CHdmDataFile file;
    ASSERT_TRUE(file.ReadSesFile(L"T:\\Prj\\road.hdm", &chain));
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_NEAR(file.m_SesArr[0].m_dStake, 180, road::kSameStake);
    EXPECT_NEAR(file.m_SesArr[1].m_dStake, 230, road::kSameStake);
    EXPECT_EQ(file.m_SesArr[1].m_LeftBlkArr.GetSize(), 2);
    EXPECT_EQ(file.m_SesArr[1].m_RightBlkArr.GetSize(), 2);
}

// A cross-section sheet that gives no section writes no file (not one of
// its heading alone) and says so, naming the workbook and the sheet, and
// the wizard does not end as a success: it stays on page 3 with the files
// the other sheets gave.
TEST_F(TdlTest, ASectionSheetThatGivesNoSectionWritesNoFileAndTheRunFails) {
    UseTheConversions();
    const struct {
        const char* name;
        Rows rows;
        std::vector<std::wstring> answers; // the worker's boxes before the run's end
    } cases[] = {
        {"every row refused",
         {{L"桩号", L"模板"},
          {L"1OO", L"A", L"", L"", L"", L"", L"3.5", L"101.2"},
          {L"", L"", L"", L"", L"", L"", L"2", L"100.8"},
          {L"200", L"A", L"", L"", L"", L"", L"3.5", L"101.O2"},
          {L"", L"", L"", L"", L"", L"", L"2", L"100.8"}},
         {L"ok", L"ok"}},
        {"its headings alone", {{L"桩号", L"模板"}}, {L"ok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        for (const wchar_t* file : {L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bghn", L"T:\\Prj\\road.hdm"})
            fs::remove(Native(file));
        const std::wstring book = Book(L"road.xlsx", {Ground(), {L"横断高程", c.rows}});
        Snapshot after;
        WizardRun run(m_driver);
        run.Next().Browse(0, book).Next().Next();
        for (const std::wstring& answer : c.answers)
            run.Answer(answer);
        run.Ended(true).Look([&](CDTBaseWizardDlg& w) { after = Take(w); }).Step(L"cancel");
        EXPECT_EQ(RunWizard(run.Script()), IDCANCEL);
        EXPECT_TRUE(Transcribed(L"Tarvel提示: TDL工作簿\"" + book +
                                L"\"的工作表\"横断高程\"中没有可转换的横断面，没有生成横断面文件!"));
        EXPECT_TRUE(Transcribed(std::wstring(L"Tarvel提示: ") + workbench::kUnfinishedMessage));
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\road.bghn"));
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\road.hdm"));
        EXPECT_EQ(OutFiles(), std::vector<std::wstring>{L"T:\\Prj\\road.bgz"});
        EXPECT_EQ(after.page, 3);
        EXPECT_EQ(after.next, L"转化");
        EXPECT_FALSE(GetDTManager().IsFinished());
    }
}

// Every number is the cell's value to its full precision, not its shown
// text (an easting with its zone number shows ten digits), and the
// intersection-point file begins with the tag line the suite's own files
// carry, so that the suite reads its curve rows as curves.
TEST_F(TdlTest, NumbersAreTheCellsValuesAndTheIpFileReadsAsTheSuitesOwn) {
    const Sheet ip{L"IP表",
                   {kIpHead,
                    {L"1", L"3512345.678", L"38512345.678", L"0", L"0", L"0"},
                    {L"2", L"3512845.125", L"38512845.679", L"600.5", L"250.25", L"250.25"},
                    {L"3", L"3513045.001", L"38513545.677", L"0", L"0", L"0"}}};
    const Sheet ground{L"纵断高程", {{L"桩号", L"高程"}, {L"0", L"3512.3456789"}, {L"200", L"3513.4001234"}}};
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {ground, ip})}));
    EXPECT_EQ(LinesOf(L"D:\\out\\IP表.tjd"),
              (std::vector<std::wstring>{L"VORL71&road", L"-1 38512345.678000 3512345.678000 0.000000",
                                         L"1 38512845.679000 3512845.125000 100000000.000000 250.250000 "
                                         L"600.500000 250.250000 100000000.000000",
                                         L"-2 38513545.677000 3513045.001000"}));
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    CString code;
    ASSERT_TRUE(HhQx::ReadJdFile(L"D:\\out\\IP表.tjd", curves, true, code));
    EXPECT_EQ(code, CString(L"road"));
    int curveRows = 0;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        if (curves[i].nQxType == 1) ++curveRows;
    EXPECT_EQ(curveRows, 1) << "the curve row read as a curve";
    ZDM::CZdmZrgFile line;
    CBrokenChain none;
    ASSERT_TRUE(line.Read(L"D:\\out\\road.bgz", &none));
    ASSERT_EQ(line.groundPoints.GetSize(), 2);
    EXPECT_NEAR(line.groundPoints[1].elevation, 3513.400, road::kSameElevation);
}

// A cell that holds no number where one is due is named by its sheet, row
// and column, and its row is left out (an intersection-point sheet is not
// written at all: a curve left out would change the road); the other rows
// are converted as they stand.
TEST_F(TdlTest, CellsThatAreNoNumbersAreNamedAndLeftOut) {
    const Sheet ground{L"纵断高程",
                       {{L"桩号", L"高程"}, {L"0", L"3512.5"}, {L"100", L"3513.4OO"}, {L"200", L"3514.25"}}};
    const Sheet grades{L"变坡点",
                       {{L"桩号", L"高程", L"半径"}, {L"0", L"3512"}, {L"100", L"3513", L"一千"}, {L"200", L"3514"}}};
    const Sheet ip{L"IP表",
                   {kIpHead,
                    {L"1", L"3000000", L"500000", L"0", L"0", L"0"},
                    {L"2", L"3000100", L"500050", L"一千", L"25O.25", L"30"},
                    {L"3", L"3000200", L"500020", L"0", L"0", L"0"}}};
    const Rows sections = {{L"桩号", L"模板"},
                           {L"50", L"A", L"", L"", L"", L"", L"3.5", L"abc"},
                           {L"", L"", L"", L"", L"", L"", L"2", L"3513.1"},
                           {L"150", L"A", L"", L"", L"", L"", L"3.5", L"3513.6"},
                           {L"", L"", L"", L"", L"", L"", L"2", L"3513.9"}};
    Script(L"ok");
    ASSERT_TRUE(Convert({Book(L"road.xlsx", {ground, grades, ip, {L"横断高程", sections}})}));
    EXPECT_TRUE(Transcribed(L"TDL工作簿\"T:\\src\\road.xlsx\"中以下单元格不是数字，所在的行没有转换（交点表整表没有转换）:"
                            L"\n工作表\"纵断高程\"第3行第2列\"3513.4OO\""
                            L"\n工作表\"变坡点\"第3行第3列\"一千\""
                            L"\n工作表\"IP表\"第3行第4列\"一千\""
                            L"\n工作表\"IP表\"第3行第5列\"25O.25\""
                            L"\n工作表\"横断高程\"第2行第8列\"abc\""));
    EXPECT_FALSE(Has(L"D:\\out\\IP表.tjd"));
    CBrokenChain none;
    ZDM::CZdmZrgFile line;
    ASSERT_TRUE(line.Read(L"D:\\out\\road.bgz", &none));
    ASSERT_EQ(line.groundPoints.GetSize(), 2);
    EXPECT_NEAR(line.groundPoints[1].stake, 200, road::kSameStake);
    ZDM::CZdmSjgFile points;
    ASSERT_TRUE(points.Read(L"D:\\out\\road.bgs", &none));
    ASSERT_EQ(points.gradePoints.GetSize(), 2);
    EXPECT_NEAR(points.gradePoints[1].stake, 200, road::kSameStake);
    Bghn::HDMDataArray read;
    ASSERT_TRUE(read.InitFromBghnFile(L"D:\\out\\road.bghn", &none));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_NEAR(read[0].Zh, 150, road::kSameStake);
}

// A ground line row left out for a cell that is no number leaves a gap:
// the section at its stake, whose centre would be interpolated over it, is
// named and left out; the one on a point of its own is converted.
TEST_F(TdlTest, ASectionWhoseOwnGroundPointWasRefusedIsNamedAndLeftOut) {
    const Sheet ground{L"纵断高程",
                       {{L"桩号", L"高程"},
                        {L"0", L"3512.5"},
                        {L"100", L"3513.4OO"},
                        {L"150", L"3513.9"},
                        {L"200", L"3514.25"}}};
    const Rows sections = {{L"桩号", L"模板"},
                           {L"100", L"A", L"", L"", L"", L"", L"3.5", L"3513.2"},
                           {L"", L"", L"", L"", L"", L"", L"2", L"3513.1"},
                           {L"150", L"A", L"", L"", L"", L"", L"3.5", L"3513.6"},
                           {L"", L"", L"", L"", L"", L"", L"2", L"3514.0"}};
    const std::wstring book = Book(L"road.xlsx", {ground, {L"横断高程", sections}});
    Script(L"ok\nok");
    ASSERT_TRUE(Convert({book}));
    EXPECT_TRUE(Transcribed(L"工作表\"纵断高程\"第3行第2列\"3513.4OO\""));
    EXPECT_TRUE(Transcribed(L"Tarvel提示: TDL工作簿\"" + book + L"\"的工作表\"横断高程\"中桩号 100 "
                            L"的中桩地面点在工作表\"纵断高程\"中有错误，这些横断面没有转换!"));
    Bghn::HDMDataArray read;
    CBrokenChain none;
    ASSERT_TRUE(read.InitFromBghnFile(L"D:\\out\\road.bghn", &none));
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_NEAR(read[0].Zh, 150, road::kSameStake);
    EXPECT_NEAR(read[0].MidElev1, 3513.9, road::kSameElevation);
}

// The designer's pass through the wizard: a ground line row whose stake
// repeats or goes back, in the stake order the chains give, is named by its
// row and left out, as the EICAD and HintCAD ground lines' lines are (a row
// appended behind once put the sections after it on its elevation); the
// section at a stake that goes back, where no other row stands, is named
// and left out, and every other section stands on the rows either side of
// it. On a chain that runs back (a200 = b150) b150 after a180 comes on in
// the chain's order, while b170 after b180 goes back.
TEST_F(TdlTest, GroundRowsOutOfStakeOrderAreNamedAndLeftOut) {
    UseTheConversions();
    CBrokenChain chain;
    chain.AddOneBC(200, 150);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\src\\road.dl"));
    struct Section {
        const wchar_t* stake;
        double station, centre;
    };
    const struct {
        const char* name;
        bool chained;
        Rows ground;
        std::vector<const wchar_t*> sections;      // the stakes of the cross-section sheet
        std::vector<std::pair<double, double>> points; // the .bgz
        std::vector<Section> converted;
        std::wstring rows, leftOut; // the rows named, the section named
    } cases[] = {
        {"a stake written twice, one behind",
         false,
         {{L"桩号", L"高程"}, {L"0", L"3510"}, {L"50", L"3511"}, {L"50", L"3500"}, {L"200", L"3512"}, {L"40", L"3600"}},
         {L"40", L"50", L"60"},
         {{0, 3510}, {50, 3511}, {200, 3512}},
         {{L"50", 50, 3511}, {L"60", 60, 3511 + 10.0 / 150}},
         L"\n第4行有错:  桩号 50 重复\n第6行有错:  桩号 40 小于前一桩号 200.000",
         L"40"},
        {"chain stakes on a chain that runs back",
         true,
         {{L"桩号", L"高程"},
          {L"a0", L"100"},
          {L"a180", L"101.8"},
          {L"b150", L"102"},
          {L"b180", L"102.3"},
          {L"b170", L"102.2"},
          {L"b300", L"104.7"}},
         {L"b150", L"b170", L"b200"},
         {{0, 100}, {180, 101.8}, {200, 102}, {230, 102.3}, {350, 104.7}},
         {{L"b150", 200, 102}, {L"b200", 250, 102.3 + 20.0 / 120 * 2.4}},
         L"\n第6行有错:  桩号 b170 小于前一桩号 230.000",
         L"b170"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        for (const wchar_t* file : {L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bghn"})
            fs::remove(Native(file));
        Rows sections = {{L"桩号", L"模板"}};
        for (const wchar_t* stake : c.sections) {
            sections.push_back({stake, L"A", L"", L"", L"", L"", L"3.5", L"0"});
            sections.push_back({L"", L"", L"", L"", L"", L"", L"2", L"0"});
        }
        const std::wstring book = Book(L"road.xlsx", {{L"纵断高程", c.ground}, {L"横断高程", sections}});
        WizardRun run(m_driver);
        if (c.chained)
            run.ChainFileBrowsed(L"T:\\src\\road.dl").Next();
        else
            run.Next();
        run.Browse(0, book).Next().Next();
        run.Answer(L"ok").Answer(L"ok").Ended().Next().Next();
        EXPECT_EQ(RunWizard(run.Script()), IDOK);
        const std::wstring sheet = L"Tarvel提示: TDL工作簿\"" + book + L"\"的工作表";
        EXPECT_TRUE(Transcribed(sheet + L"\"纵断高程\"中以下行的桩号重复或小于前一桩号，这些行没有转换:" + c.rows));
        EXPECT_TRUE(Transcribed(sheet + L"\"横断高程\"中桩号 " + c.leftOut +
                                L" 的中桩地面点在工作表\"纵断高程\"中有错误，这些横断面没有转换!"));
        EXPECT_EQ(OutFiles(), (std::vector<std::wstring>{L"T:\\Prj\\road.bgz", L"T:\\Prj\\road.bghn"}));
        CBrokenChain read = c.chained ? chain : CBrokenChain();
        ZDM::CZdmZrgFile line;
        ASSERT_TRUE(line.Read(L"T:\\Prj\\road.bgz", &read));
        ASSERT_EQ(static_cast<size_t>(line.groundPoints.GetSize()), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(line.groundPoints[static_cast<INT_PTR>(i)].stake, c.points[i].first, road::kSameStake) << i;
            EXPECT_NEAR(line.groundPoints[static_cast<INT_PTR>(i)].elevation, c.points[i].second,
                        road::kSameElevation)
                << i;
        }
        Bghn::HDMDataArray converted;
        ASSERT_TRUE(converted.InitFromBghnFile(L"T:\\Prj\\road.bghn", &read));
        ASSERT_EQ(static_cast<size_t>(converted.GetSize()), c.converted.size());
        for (size_t i = 0; i < c.converted.size(); ++i) {
            SCOPED_TRACE(platform::WideToUtf8(c.converted[i].stake));
            EXPECT_NEAR(converted[static_cast<INT_PTR>(i)].Zh, c.converted[i].station, road::kSameStake);
            EXPECT_NEAR(converted[static_cast<INT_PTR>(i)].MidElev1, c.converted[i].centre, road::kSameElevation);
        }
    }
}

// A file of the workbook that cannot be written is named and the run
// fails; the other files are written.
TEST_F(TdlTest, AFileThatCannotBeWrittenIsNamedAndTheRunFails) {
    const std::wstring book = Book(L"road.xlsx", {Ground(), Junctions()});
    EmptyTarget();
    fs::create_directories(Native(L"D:\\out\\road.bgz")); // a folder where the ground line would go
    CDTManager& m = GetDTManager();
    m.ResetFiles();
    m.SetFile(0, book.c_str());
    Script(L"ok");
    EXPECT_FALSE(m.ConvertTdl());
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 文件\"D:\\out\\road.bgz\"不能写入，数据转换没有完成!"));
    EXPECT_EQ(OutFiles(), std::vector<std::wstring>{L"D:\\out\\road.zddata"});
    EXPECT_FALSE(m.IsFinished());
}

// The alignment read back by the suite's IP reader as the workbook's
// polygon gives it: each curve at its IP with the IP's deflection and the
// tangent (R + p)·tan(Δ/2) + q of its radius and spirals (p and q of the
// clothoid of length L = A²/R, the spiral columns going to the IP file as
// its spiral parameters A; R·tan(Δ/2) for a plain arc), the last curve as
// well as the others, and no curve where the workbook has none.
TEST_F(TdlTest, TheIpFileReadsBackWithTheWorkbooksCurves) {
    struct Ip {
        double x, y, radius, spiral; // northing, easting, radius, spiral parameter A
    };
    struct Case {
        const char* name;
        std::vector<Ip> ips;
    };
    const Case cases[] = {
        {"spirals first, a plain arc last",
         {{3000000, 500000, 0, 0},
          {3000400, 500300, 300, 150},
          {3000800, 500350, 0, 0},
          {3001200, 500700, 1000.125, 0},
          {3001600, 500850, 0, 0}}},
        {"spirals at the last IP",
         {{3000000, 500000, 0, 0},
          {3000400, 500300, 1000.125, 0},
          {3000800, 500350, 0, 0},
          {3001200, 500700, 300, 150},
          {3001600, 500850, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = {kIpHead};
        for (size_t i = 0; i < c.ips.size(); ++i) {
            const Ip& ip = c.ips[i];
            rows.push_back({std::to_wstring(i + 1), platform::Format(L"%.3f", ip.x), platform::Format(L"%.3f", ip.y),
                            platform::Format(L"%.3f", ip.radius), platform::Format(L"%.3f", ip.spiral),
                            platform::Format(L"%.3f", ip.spiral)});
        }
        ASSERT_TRUE(Convert({Book(L"road.xlsx", {{L"交点表", rows}})}));
        CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(L"D:\\out\\交点表.tjd", curves, true, code));
        int found = 0;
        for (INT_PTR k = 0; k < curves.GetSize(); ++k) {
            HhQx::CQxData& curve = curves[k];
            if (curve.m_qxdyArr.GetSize() == 0 || curve.nQxType == 0) continue;
            // Which of the workbook's IPs this curve turns at (the suite's x
            // is the northing, as the workbook's X).
            size_t at = 0;
            for (size_t i = 1; i + 1 < c.ips.size(); ++i)
                if (std::hypot(curve.m_jd.x - c.ips[i].x, curve.m_jd.y - c.ips[i].y) < road::kSamePoint) at = i;
            ASSERT_NE(at, 0u) << "a curve at " << curve.m_jd.x << "," << curve.m_jd.y;
            ++found;
            const Ip &before = c.ips[at - 1], &ip = c.ips[at], &after = c.ips[at + 1];
            const double delta = std::fabs(std::remainder(
                std::atan2(after.x - ip.x, after.y - ip.y) - std::atan2(ip.x - before.x, ip.y - before.y),
                ge::kTwoPi));
            const double R = ip.radius, L = ip.spiral * ip.spiral / R;
            const double p = L * L / (24 * R) - std::pow(L, 4) / (2688 * std::pow(R, 3));
            const double q = L / 2 - std::pow(L, 3) / (240 * R * R);
            const double tangent = (R + p) * std::tan(delta / 2) + q;
            double t1 = 0, t2 = 0;
            ASSERT_TRUE(curve.CalcCurveT(t1, t2)) << at;
            EXPECT_NEAR(curve.dTurnAng1, delta, road::kSameDirection) << at;
            EXPECT_NEAR(t1, tangent, road::kSameLength) << at;
            EXPECT_NEAR(t2, tangent, road::kSameLength) << at;
        }
        EXPECT_EQ(found, 2);
    }
}

} // namespace
