// The file openers of the project pane: the ending test, the text viewer
// started on the path as one argument, and the dialogs opened on a file.
#include "routetest.h"

#include "hooks.h"
#include "openers.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "win/process.h"

#include <string>
#include <vector>

namespace {

std::vector<routeplan::shell::SectionFormRequest> g_sectionRequests;

int RecordSectionForm(const routeplan::shell::SectionFormRequest& request) {
    g_sectionRequests.push_back(request);
    return request.path.Find(L"bad") >= 0 ? -1 : 0;
}

class OpenersTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        platform::ClearShellRequests();
        g_sectionRequests.clear();
        m_previous = routeplan::shell::SetSectionFormDialog(RecordSectionForm);
    }
    void TearDown() override {
        routeplan::shell::SetSectionFormDialog(m_previous);
        RouteTest::TearDown();
    }
    routeplan::shell::SectionFormDialog m_previous = nullptr;
};

TEST_F(OpenersTest, TextFilesGoToTheViewerByTheirEndingOnly) {
    using Opener = int (*)(const wchar_t*);
    const struct {
        const char* label;
        Opener opener;
        const wchar_t* path;
        int result;
    } rows[] = {
        {"capital ending", OpenCg, L"T:\\Prj\\K.CG", 0},
        {"cgt is not cg", OpenCg, L"T:\\Prj\\K.cgt", -1},
        {"shorter than the ending", OpenCg, L"cg", -1},
        {"null path", OpenCg, nullptr, -1},
        {"diagram", OpenCgt, L"T:\\Prj\\K.cgt", 0},
        {"widening", OpenJk, L"T:\\Prj\\K.Jk", 0},
        {"widening refuses cg", OpenJk, L"T:\\Prj\\K.cg", -1},
        {"blanks", OpenCg, L"T:\\Prj\\my road  A.cg", 0},
    };
    for (const auto& row : rows) {
        platform::ClearShellRequests();
        EXPECT_EQ(row.opener(row.path), row.result) << row.label;
        const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
        if (row.result != 0) {
            EXPECT_TRUE(requests.empty()) << row.label;
            continue;
        }
        ASSERT_EQ(requests.size(), 1u) << row.label;
        EXPECT_EQ(requests[0].action, L"view") << row.label;
        // The parameters split back into exactly the path.
        const std::vector<std::wstring> words =
            platform::SplitCommandLine(L"viewer " + requests[0].parameters);
        ASSERT_EQ(words.size(), 2u) << row.label;
        EXPECT_EQ(words[1], row.path) << row.label;
    }
}

TEST_F(OpenersTest, SectionFilesOpenTheSectionFormDialogWithTheirRoad) {
    EXPECT_EQ(OpenSes(L"T:\\Prj\\K.hdm"), -1);
    EXPECT_EQ(OpenHdm(L"T:\\Prj\\K.ses"), -1);
    EXPECT_TRUE(g_sectionRequests.empty());

    EXPECT_EQ(OpenSes(L"T:\\Prj\\forms.SES"), 0);
    EXPECT_EQ(OpenSes(L"T:\\Prj\\bad.ses"), -1);
    ASSERT_EQ(g_sectionRequests.size(), 2u);
    EXPECT_EQ(g_sectionRequests[0].path, CString(L"T:\\Prj\\forms.SES"));
    EXPECT_TRUE(g_sectionRequests[0].stakeCode.IsEmpty());

    // A file of no road of the index: the main road (none here) stays empty.
    EXPECT_EQ(OpenHdm(L"T:\\Prj\\K.hdm"), 0);
    ASSERT_EQ(g_sectionRequests.size(), 3u);
    EXPECT_EQ(g_sectionRequests[2].path, CString(L"T:\\Prj\\K.hdm"));
}

TEST_F(OpenersTest, CurveAndAlignmentFilesOpenTheirDialogs) {
    // The curve data dialog answers 1 also when it could not read the file.
    suitetest::WriteText(L"T:\\Prj\\broken.tjd", L"not an IP file\r\n");
    m_checkMessageBoxes = false;
    Script(L"OK\n"); // "不能正确读取文件!"
    EXPECT_EQ(OpenTjd(L"T:\\Prj\\broken.tjd"), 1);
    EXPECT_EQ(OpenTjd(L"T:\\Prj\\broken.jd"), -1);

    EXPECT_EQ(OpenRcd(L"T:\\Prj\\old.tjd"), -1);
    EXPECT_EQ(OpenRcd(L"T:\\Prj\\missing.rcd"), -1);
    suitetest::WriteText(L"T:\\Prj\\R.RCD", L"1 3000000 500000\r\n2 3000000 500300 200\r\n");
    Script(L"cancel\n");
    EXPECT_EQ(OpenRcd(L"T:\\Prj\\R.RCD"), 0);
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown |= line.find(L"[dialog 200] 平面曲线数据导入导出") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

} // namespace
