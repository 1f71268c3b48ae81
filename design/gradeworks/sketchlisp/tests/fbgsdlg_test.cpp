// The raw design elevation file conversion: which lines make grade points,
// the report and its log, the target's replacement and its record.
#include "gradetest.h"

#include "gradeworks/sketchlisp/fbgsdlg.h"

#include "roadstore/projmanager.h"

#include "base/interaction.h"
#include "testkit/dialogsteps.h"

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Keeps the message area and the points as they were when the dialog closed.
class FBgsDlgUnderTest : public CFBgsDlg {
public:
    // Copies that outlive the dialog's window, for the checks after DoModal.
    std::wstring messages;
    std::vector<int> invalid;
    // Stays -1 unless the dialog closes through OnCancel, which tells a run that did not get there
    // from one with no points.
    INT_PTR points = -1;

protected:
    // The message area has to be read while its window still exists, so the copies are made before
    // the base class closes the dialog. The scripts end in "cancel" to come through here.
    void OnCancel() override {
        UpdateData(TRUE);
        messages = m_strMessages.GetString();
        for (INT_PTR i = 0; i < m_invalidLines.GetSize(); ++i)
            invalid.push_back(m_invalidLines[i]);
        points = m_points.gradePoints.GetSize();
        CFBgsDlg::OnCancel();
    }
};

class FBgsDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        // Starts the record that ProjectFilesGiven reads, so each test counts its own files.
        RecordProjectFiles(7004);
    }
    // Source and target typed, then "转  化" with the answers given.
    static std::wstring Convert(const wchar_t* source, const wchar_t* target,
                                std::initializer_list<std::wstring_view> answers = {}) {
        std::wstring steps = step::Lines({step::Set(CFBgsDlg::IDC_SOURCE, source),
                                          step::Set(CFBgsDlg::IDC_TARGET, target),
                                          step::Click(CFBgsDlg::IDC_CONVERT)});
        // The answers follow the click in the order in which the dialog asks. The step that closes
        // the dialog is left to the caller, who may add more steps first.
        for (std::wstring_view answer : answers)
            steps += L"\n" + std::wstring(answer);
        return steps;
    }
    // The design file the project has on record for road R1, which is empty while there is none.
    static std::wstring RecordedDesignFile() {
        CString path;
        CProjManager::GetFilePath(CProjManager::eBgs, L"R1", path, false);
        return path.GetString();
    }
};

// A line needs a stake and an elevation that are both numbers. A missing radius counts as 0, but a
// third item that is present and no number spoils the whole line.
TEST(FBgsRawLines, CommasBlanksAndTabsSeparateTheNumbers) {
    const struct {
        const wchar_t* line;
        bool used;
        double stake, elevation, radius;
    } rows[] = {
        {L"0.0,123.12", true, 0, 123.12, 0},
        {L"500,124.71,3000", true, 500, 124.71, 3000},
        {L"500  124.71 3000", true, 500, 124.71, 3000},
        {L"1000\t125.12 ,\t3000, 7, x", true, 1000, 125.12, 3000}, // items past the third ignored
        {L"a1000,125.12", false, 0, 0, 0},                         // a chain text is no number
        {L"2000,123.43,R", false, 0, 0, 0},
        {L"2000", false, 0, 0, 0},
        {L"  ,  ", false, 0, 0, 0},
    };
    for (const auto& row : rows) {
        // A fresh point for each row, so no value can be left over from the line before.
        ZDM::CBgsData point;
        ASSERT_EQ(CFBgsDlg::ReadRawLine(row.line, point), row.used) << row.line;
        // For a refused line just the return value is checked, not what the point holds.
        if (!row.used) continue;
        EXPECT_DOUBLE_EQ(point.stake, row.stake) << row.line;
        EXPECT_DOUBLE_EQ(point.elevation, row.elevation) << row.line;
        EXPECT_DOUBLE_EQ(point.radius, row.radius) << row.line;
    }
}

// Of the eight source lines, 1, 2, 5 and 8 make points, 4 and 6 are invalid, and 3 and 7 are
// blank. Blank lines are not reported, yet they count in the numbering, so the report names 4 and
// 6 and not 3 and 5.
TEST_F(FBgsDlgTest, TheConversionReportsAndLogsTheInvalidLinesAndRecordsTheTarget) {
    suitetest::WriteText(L"T:\\Prj\\raw.txt",
                         L"0.0,123.12\r\n500  124.71 3000\r\n\r\na1000,125.12\r\n1000,125.12,3000\r\n"
                         L"2000 123.43 x\r\n   \r\n2000 123.43\r\n");
    FBgsDlgUnderTest dialog;
    Script(step::Lines({Convert(L"T:\\Prj\\raw.txt", L"T:\\Prj\\first.bgs"),
                        // Again: the target now exists, the list starts empty.
                        step::Click(CFBgsDlg::IDC_CONVERT), L"yes", L"cancel"}));
    dialog.DoModal();
    // The file was converted twice in the same dialog. Points or line numbers carried over from
    // the first run would give 8 points and four invalid lines here.
    EXPECT_EQ(dialog.points, 4);
    EXPECT_EQ(dialog.invalid, (std::vector<int>{4, 6}));
    EXPECT_EQ(dialog.messages, L"\r\n 数据转化完成!\r\n\r\n 其中有<2>行数据无效!\r\n\r\n 请打开临时文件<T:\\Prj\\kvvrbgs.msg>察看.");
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\kvvrbgs.msg"), L" 以下为程序忽略的无效行:\r\n4\r\n6\r\n");
    // Each point is written as stake, elevation and radius with blanks between, whatever separated
    // them in the source: "0.0,123.12" comes out as "0 123.12 0".
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\first.bgs"), L"0 123.12 0\r\n500 124.71 3000\r\n1000 125.12 3000\r\n2000 123.43 0\r\n");
    EXPECT_EQ(RecordedDesignFile(), L"T:\\Prj\\first.bgs");
    // One entry after two conversions: replacing the target does not give the project the file a
    // second time.
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\first.bgs"});

    // A second target for the road: written, neither recorded nor added.
    FBgsDlgUnderTest second;
    Script(step::Lines({Convert(L"T:\\Prj\\raw.txt", L"T:\\Prj\\second.bgs"), L"cancel"}));
    second.DoModal();
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\second.bgs"));
    EXPECT_EQ(RecordedDesignFile(), L"T:\\Prj\\first.bgs");
    // Still the one file from the first dialog, as the record runs on through the whole test.
    EXPECT_EQ(gradetest::ProjectFilesGiven().size(), 1u);
}

// Each way to fail must leave the target's single line as it was. For the missing source the
// answers come as "yes" and then "OK", so the overwrite question is asked before the source is
// opened.
TEST_F(FBgsDlgTest, AFailedConversionLeavesTheOldTarget) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 10 0\r\n");
    // One line that is no number and one blank line, so the source can be read but gives no point.
    suitetest::WriteText(L"T:\\Prj\\junk.txt", L"a,b\r\n\r\n");
    const struct {
        const char* label;
        const wchar_t* source;
        std::vector<std::wstring> answers;
        const wchar_t* message; // nullptr: the report without points
    } rows[] = {
        {"an unreadable source", L"T:\\Prj\\missing.txt", {L"yes", L"OK"}, L"打开源文件失败! 请确认源文件是否存在"},
        {"overwriting refused", L"T:\\Prj\\junk.txt", {L"no"}, nullptr},
        {"no usable line", L"T:\\Prj\\junk.txt", {L"yes"}, nullptr},
    };
    for (const auto& row : rows) {
        FBgsDlgUnderTest dialog;
        std::wstring steps = Convert(row.source, L"T:\\Prj\\R1.bgs");
        for (const std::wstring& answer : row.answers)
            steps += L"\n" + answer;
        Script(steps + L"\ncancel");
        dialog.DoModal();
        EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\R1.bgs"), L"0 10 0\r\n") << row.label;
        // The rows without a message are checked by the unchanged target alone.
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message)) << row.label;
        }
    }
    // Checked after all three cases: a failed conversion gives the project no file.
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
}

// The source is asked for first. Once it is typed, the target holding a single blank is refused
// like an empty one. The help button then writes its text into the message area, which the
// dialog's closing copies.
TEST_F(FBgsDlgTest, BothPathsAreNeeded) {
    FBgsDlgUnderTest dialog;
    Script(step::Lines({step::Set(CFBgsDlg::IDC_TARGET, L" "), step::Click(CFBgsDlg::IDC_CONVERT), L"OK",
                        step::Set(CFBgsDlg::IDC_SOURCE, L"T:\\Prj\\raw.txt"), step::Click(CFBgsDlg::IDC_CONVERT),
                        L"OK", step::Click(CFBgsDlg::IDC_HELP_TEXT), L"cancel"}));
    dialog.DoModal();
    EXPECT_TRUE(Shown(L"请输入源文件名!"));
    EXPECT_TRUE(Shown(L"请输入目标文件名!"));
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // help text begins with these words.
    EXPECT_EQ(dialog.messages.rfind(L" 说明：\r\n 1. 数据文件的每一行代表一个变坡点.", 0), 0u);
    EXPECT_NE(dialog.messages.find(L"\r\n 2000 123.43"), std::wstring::npos);
}

} // namespace
