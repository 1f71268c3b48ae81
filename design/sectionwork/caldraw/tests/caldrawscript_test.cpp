// The calculate-and-draw dialog in a console host session on road R1's
// files without results (ground of five stakes, design elevations,
// standard sections, slope parameters, one superelevation stretch) in a
// project open in the project pane: dlhdm_caldraw_new driven by the
// script's lines, a first "计算" writing the results and the gutter files,
// adding the results to the project and recording the basis; a second run
// declining every question writing nothing, and a third, recalculating the
// slopes with both gutter files there, writing no gutter file.
#include "caldrawtest.h"

#include "sectionwork/caldraw/calcinput.h"

#include "roadcore/sectiondata/profiledata.h"
#include "setupdesk/project/dockpane.h"

#include "testkit/drawing.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// R1's project: the results, the road elevation basis and the gutter files
// each have a folder that takes them.
constexpr const wchar_t* kCalDrawProject =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
    L"Name=\"Prj\"><Files><Filter Name=\"结果\" Filter=\"*.hdr\"/><Filter Name=\"土方\" Filter=\"*.ewk\"/>"
    L"<Filter Name=\"管线\" Filter=\"*.gx\"/><Filter Name=\"左沟\" Filter=\"*.zbg\"/>"
    L"<Filter Name=\"右沟\" Filter=\"*.ybg\"/></Files></TarvelProject>";
constexpr const wchar_t* kCalDrawProjectFile = L"T:\\Prj\\Prj.dlproj";

class CalDrawScriptTest : public caldrawtest::CalDrawTest {
protected:
    void SetUp() override {
        CalDrawTest::SetUp();
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk"})
            std::filesystem::remove(Native(name));
        DitchSlopes();
        SuperFile();
        suitetest::WriteText(kCalDrawProjectFile, kCalDrawProject);
        m_pane = std::make_unique<CDockPane>();
        ASSERT_TRUE(m_pane->Create(nullptr));
        ASSERT_TRUE(m_pane->ReloadProject(kCalDrawProjectFile));
        g_pDockPane = m_pane.get();
        // The script's lines answer the dialog; the test only looks.
        m_driver.onOpen = [this](CHDMCalDrawNewDlg& open) {
            Opened seen;
            seen.sheet = open.m_nSheet;
            seen.length = open.m_nSheetLength;
            seen.width = open.m_nSheetWidth;
            seen.listed = Listed(open);
            m_opened.push_back(seen);
        };
        CHDMCalDrawNewDlg store;
        store.SetDialogName(CHDMCalDrawNewDlg::kDialogKey);
        ASSERT_TRUE(store.SetDialogData(CHDMCalDrawNewDlg::kSheetItem, L"A1"));
    }
    void TearDown() override {
        g_pDockPane = nullptr;
        m_pane.reset();
        CalDrawTest::TearDown();
    }
    void Script(const std::wstring& text) {
        const suitetest::HostRun run = suitetest::RunHostScript(text, {L"sectionwork"}, m_root);
        EXPECT_EQ(run.status, 0);
        for (const std::wstring& failure : run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
    }
    std::filesystem::file_time_type Written(const wchar_t* path) const {
        return std::filesystem::last_write_time(Native(path));
    }
    // No two neighbouring segments of the gutter file of equal grade.
    static void GradesDiffer(const wchar_t* path) {
        ZDM::CZdmSjgFile grade;
        ASSERT_TRUE(grade.Read(path, nullptr)) << platform::WideToUtf8(path);
        EXPECT_GE(grade.gradePoints.GetSize(), 2);
        for (int i = 1; i + 1 < static_cast<int>(grade.gradePoints.GetSize()); ++i) {
            double before = 0, after = 0;
            ASSERT_TRUE(grade.BgsGetPreSlp(i, before));
            ASSERT_TRUE(grade.BgsGetSuccSlp(i, after));
            EXPECT_GE(std::fabs(before - after), kSameGutterGrade) << platform::WideToUtf8(path) << " " << i;
        }
    }

    struct Opened {
        int sheet = -1, length = 0, width = 0;
        std::vector<double> listed;
    };
    std::vector<Opened> m_opened;
    std::unique_ptr<CDockPane> m_pane;
};

TEST_F(CalDrawScriptTest, AScriptCalculatesTheRoadThenDeclinesEveryQuestionAndKeepsTheGutterFiles) {
    int length = 0, width = 0;
    ASSERT_TRUE(CalcDrawSheetSize(1, length, width));
    // No earthwork yet: no reuse question; "计算" asks nothing.
    Script(L"(dlhdm_caldraw_new)\nclick 305\nclick 2\nQUIT\n");
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].sheet, 1);
    EXPECT_EQ(m_opened[0].length, length);
    EXPECT_EQ(m_opened[0].width, width);
    // The ground's and sections' stakes, the superelevation's rows and the
    // soil replacement's ends.
    EXPECT_EQ(m_opened[0].listed, (std::vector<double>{0, 10, 15, 20, 25, 30, 40}));
    EXPECT_EQ(Shown(CHDMCalDrawNewDlg::kReuseQuestion), 0);
    for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx", L"T:\\Prj\\R1.zbg",
                                L"T:\\Prj\\R1.ybg"})
        ASSERT_TRUE(std::filesystem::is_regular_file(Native(name))) << platform::WideToUtf8(name);
    GradesDiffer(L"T:\\Prj\\R1.zbg");
    GradesDiffer(L"T:\\Prj\\R1.ybg");
    const std::wstring project = suitetest::ReadText(kCalDrawProjectFile);
    EXPECT_NE(project.find(L".\\R1.hdr"), std::wstring::npos) << platform::WideToUtf8(project);
    EXPECT_NE(project.find(L".\\R1.ewk"), std::wstring::npos);
    for (const wchar_t* name : {L"R1.gx", L"R1.zbg", L"R1.ybg"})
        EXPECT_EQ(project.find(name), std::wstring::npos) << platform::WideToUtf8(name);
    const std::wstring ini = suitetest::ReadText(drawtest::kDrawProjectIni);
    const size_t basis = ini.find(L"[HDMCalBasis_R1]");
    ASSERT_NE(basis, std::wstring::npos) << platform::WideToUtf8(ini);
    for (const wchar_t* entry : {L"BghFile=.\\R1.bghn", L"CgFile=.\\R1.cg", L"ZbgFile=.\\R1.zbg", L"ExistSet="})
        EXPECT_NE(ini.find(entry, basis), std::wstring::npos) << platform::WideToUtf8(entry);

    // Again, reusing the stakes: No to the slope results, the road elevation
    // basis and the earthwork writes nothing.
    std::vector<std::filesystem::file_time_type> before;
    for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx", L"T:\\Prj\\R1.zbg"})
        before.push_back(Written(name));
    platform::Interaction::Instance().Reset();
    Script(L"(dlhdm_caldraw_new)\nYes\nclick 305\nNo\nNo\nNo\nclick 2\nQUIT\n");
    EXPECT_EQ(Shown(CHDMCalDrawNewDlg::kReuseQuestion), 1);
    EXPECT_EQ(Shown(L"重新计算放坡结果文件 <T:\\Prj\\R1.hdr> 吗(Y/N)?"), 1);
    EXPECT_EQ(Shown(L"重新计算土方结果文件 <T:\\Prj\\R1.ewk> 吗(Y/N)?"), 1);
    int index = 0;
    for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx", L"T:\\Prj\\R1.zbg"})
        EXPECT_EQ(Written(name), before[index++]) << platform::WideToUtf8(name);

    // The slopes recalculated with both gutter files there: neither is
    // written again.
    const auto left = Written(L"T:\\Prj\\R1.zbg");
    const auto right = Written(L"T:\\Prj\\R1.ybg");
    Script(L"(dlhdm_caldraw_new)\nYes\nclick 305\nYes\nNo\nNo\nclick 2\nQUIT\n");
    EXPECT_NE(Written(L"T:\\Prj\\R1.hdr"), before[0]);
    EXPECT_EQ(Written(L"T:\\Prj\\R1.zbg"), left);
    EXPECT_EQ(Written(L"T:\\Prj\\R1.ybg"), right);
    EXPECT_EQ(m_opened.size(), 3u);
}

} // namespace
