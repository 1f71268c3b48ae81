// The ".zdx" reader: good files, the count line, bad stake lines with their
// log texts, the log in the project folder and the viewer on it.
#include "gradetest.h"

#include "gradeworks/elevations/zdxfile.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "win/process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks the .zdx reader on small files: the points it appends, its result, the log it writes and
// the request it makes to open a viewer. The table tests write each row over the same path and
// read it into a fresh array, so no row sees the points of another. A read that finds errors asks
// a question or reports a failed log, so the answer is scripted before the call; reads that should
// stay silent have no script.
constexpr const wchar_t* kZdx = L"T:\\Prj\\R1.zdx";

class ZdxFileTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        // The requests are held outside the fixture, so those of an earlier test would otherwise
        // be counted in this one.
        platform::ClearShellRequests();
    }
    // This is the log's place for the project of the base fixture. The test that opens another
    // project spells out its own path.
    static std::wstring Log() { return std::wstring(gradetest::kProject) + L"\\zdxErr.log"; }
    static std::vector<std::wstring> LogLines() {
        std::vector<std::wstring> lines;
        std::wstring text = suitetest::ReadText(Log());
        for (size_t at = 0; at < text.size();) {
            // For a text ending in CR LF the position reaches the size after the last line, so no
            // empty line is added. Without a last line end, find gives npos, substr takes the rest
            // of the text and the loop stops.
            const size_t end = text.find(L"\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::wstring::npos ? text.size() : end + 2;
        }
        return lines;
    }
};

TEST_F(ZdxFileTest, AGoodFileGivesItsPointsWithoutALog) {
    const struct {
        const char* label;
        const wchar_t* text;
    } rows[] = {
        {"CR LF", L"3\r\n0 100.5\r\n20 100.8 99.9\r\n40 101.2\r\n"},
        {"LF, comments and blank lines not numbered", L"3\n; made by hand\n\n0 100.5\n// next\n20  100.8 99.9\n  40 101.2  \n"},
        // Changed: a tab was no separator, the line no point.
        {"tabs between the fields", L"3\r\n0\t100.5\r\n20 100.8\t99.9\r\n40 101.2\r\n"},
    };
    for (const auto& row : rows) {
        suitetest::WriteText(kZdx, row.text);
        ZDM::CBgzDataArray points;
        EXPECT_TRUE(ReadZdxFile(nullptr, kZdx, points)) << row.label;
        // Fatal, because the checks below index the three points.
        ASSERT_EQ(points.GetSize(), 3) << row.label;
        EXPECT_DOUBLE_EQ(points[0].stake, 0.0);
        EXPECT_DOUBLE_EQ(points[0].elevation, 100.5);
        EXPECT_EQ(points[0].hasElevation2, 0);
        EXPECT_DOUBLE_EQ(points[1].stake, 20.0);
        EXPECT_DOUBLE_EQ(points[1].elevation, 100.8);
        EXPECT_DOUBLE_EQ(points[1].elevation2, 99.9);
        EXPECT_EQ(points[1].hasElevation2, 1);
        EXPECT_DOUBLE_EQ(points[2].elevation, 101.2);
        EXPECT_EQ(points[2].hasElevation2, 0);
        EXPECT_FALSE(suitetest::NativeExists(Log())) << row.label;
    }
}

TEST_F(ZdxFileTest, BadLinesAreLoggedAndTheGoodOnesKept) {
    const struct {
        const char* label;
        const wchar_t* text;
        int points;
        std::vector<std::wstring> log;
    } rows[] = {
        {"count 4 for three lines", L"4\r\n0 100.5\r\n20 100.8 99.9\r\n40 101.2\r\n", 3,
         {L"文件第一非空行表示的桩号数4 与文件中记录的桩号数目3 不一致"}},
        {"count no whole number", L"2.5\r\n0 100.5\r\n", 1,
         {L"文件第一非空行表示的桩号数2.5错误 ，应该为 >0 的整数",
          L"文件第一非空行表示的桩号数2.5 与文件中记录的桩号数目1 不一致"}},
        {"count and lines", L"1\r\n0 100.5\r\nK0+020 100.8\r\n", 1,
         {L"文件第一非空行表示的桩号数1 与文件中记录的桩号数目2 不一致", L"文件第3行有错:  桩号 K0+020 表示有问题"}},
        {"stake in K notation", L"2\r\n0 100.5\r\nK0+020 100.8\r\n", 1, {L"文件第3行有错:  桩号 K0+020 表示有问题"}},
        {"one field", L"2\r\n0 100.5\r\n20\r\n", 1, {L"文件第3行有错:没有桩号或高程"}},
        {"a sign alone, nan", L"2\r\n- 100.5\r\n20 nan\r\n", 0,
         {L"文件第2行有错:  桩号 - 表示有问题", L"文件第3行有错:  第一标高 nan 表示有问题"}},
        {"both elevations bad", L"1\r\n20 a b\r\n", 0, {L"文件第2行有错:  第一标高 a 表示有问题  第二标高 b 表示有问题"}},
        {"comment lines not numbered", L"2\r\n; head\r\n0 100.5\r\n\r\n20 z\r\n", 1,
         {L"文件第3行有错:  第一标高 z 表示有问题"}},
    };
    for (const auto& row : rows) {
        suitetest::WriteText(kZdx, row.text);
        // Each read with errors asks once, so each row needs its own answer.
        Script(L"no\n");
        ZDM::CBgzDataArray points;
        EXPECT_FALSE(ReadZdxFile(nullptr, kZdx, points)) << row.label;
        EXPECT_EQ(points.GetSize(), row.points) << row.label;
        // The whole log is compared, so lines left from the row before would show up here.
        EXPECT_EQ(LogLines(), row.log) << row.label;
    }
    EXPECT_TRUE(platform::ShellRequests().empty()); // "No" each time
}

// Changed: four numeric fields were a point of the first two; two points
// joined by a lost line end lost the second one so.
TEST_F(ZdxFileTest, FourNumericFieldsAreNoPointAndAreLogged) {
    // The four-field line still counts as a stake line: two lines match the count 2, and the field
    // count is the only error logged.
    suitetest::WriteText(kZdx, L"2\r\n20 100.8 40 99.9\r\n60 101\r\n");
    Script(L"no\n");
    ZDM::CBgzDataArray points;
    EXPECT_FALSE(ReadZdxFile(nullptr, kZdx, points));
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_DOUBLE_EQ(points[0].stake, 60);
    EXPECT_EQ(LogLines(), std::vector<std::wstring>{L"文件第2行有错:  数据个数不对(有4个,每行应有2至3个)"});
}

TEST_F(ZdxFileTest, AMissingOrEmptyFileReadsNothingAndLogsNothing) {
    ZDM::CBgzDataArray points;
    // No answer is scripted here, since neither read may ask a question.
    EXPECT_FALSE(ReadZdxFile(nullptr, L"T:\\Prj\\missing.zdx", points));
    // With only blank and comment lines there is not even a count line, and the file is treated
    // like a missing one: false, but no log.
    suitetest::WriteText(kZdx, L"\r\n; nothing\r\n");
    EXPECT_FALSE(ReadZdxFile(nullptr, kZdx, points));
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_FALSE(suitetest::NativeExists(Log()));
}

TEST_F(ZdxFileTest, YesShowsTheLogInTheViewerAsOneArgument) {
    // A project folder with blanks: the log path stays one argument.
    std::filesystem::create_directories(Native(L"T:\\My Prj"));
    suitetest::WriteText(L"T:\\My Prj\\P.dlproj", L"<project/>");
    // The log follows the current project and not the data file, which stays in the other folder.
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\My Prj\\P.dlproj"));
    suitetest::WriteText(kZdx, L"2\r\n0 100.5\r\n");
    Script(L"yes\n");
    ZDM::CBgzDataArray points;
    EXPECT_FALSE(ReadZdxFile(nullptr, kZdx, points));
    EXPECT_EQ(ZdxErrorLogPath(), CString(L"T:\\My Prj\\zdxErr.log"));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\My Prj\\zdxErr.log"));
    const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].action, L"view");
    // A program name is put in front so that the parameters split like a real command line.
    // Without quotes the blank in the folder name would give three words instead of two.
    const std::vector<std::wstring> words = platform::SplitCommandLine(L"viewer " + requests[0].parameters);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1], L"T:\\My Prj\\zdxErr.log");
    bool asked = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        asked |= line.find(L"该.zdx文件格式有错误的地方，要查看错误日志文件T:\\My Prj\\zdxErr.log吗？") !=
                 std::wstring::npos;
    EXPECT_TRUE(asked);
}

TEST_F(ZdxFileTest, ALogThatCannotBeWrittenIsReportedAndThePointsKept) {
    // A folder where the log would go.
    std::filesystem::create_directories(Native(Log()));
    suitetest::WriteText(kZdx, L"3\r\n0 100.5\r\n");
    m_checkMessageBoxes = false;
    // The single OK answers the report of the failed log, which takes the place of the yes or no
    // question.
    Script(L"OK\n");
    ZDM::CBgzDataArray points;
    EXPECT_FALSE(ReadZdxFile(nullptr, kZdx, points));
    // The count 3 over one line is the error here; the good point is kept although neither the
    // count nor the log came out right.
    EXPECT_EQ(points.GetSize(), 1);
    bool reported = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        reported |= line.find(L"写错误文件日志错误!") != std::wstring::npos;
    EXPECT_TRUE(reported);
}

} // namespace
