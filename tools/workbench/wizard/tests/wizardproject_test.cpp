// The wizard's files added to a project the project pane made from the
// suite's template, in the host with the road library, the project module
// and this module loaded: a project folder typed with "/", and the folder
// the new project dialog offers itself (a native folder as the suite writes
// it, without a drive); each converted twice onto the project folder.
#include "wizardfixture.h"

#include "setupdesk/project/newproject.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace wizardtest;
namespace step = suitetest::step;

class WizardIntoProjectTest : public WizardTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
                            L"[Software]\r\nInstallDir=Install,HKCU\r\nWorkDir=Work,HKCU\r\n");
    }
    void SetUp() override {
        WizardTest::SetUp();
        m_cwd = fs::current_path();
        ASSERT_TRUE(KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Work", L"T:\\Work"));
        fs::create_directories(Native(L"T:\\Suite"));
        fs::create_directories(Native(L"T:\\Work"));
        // The projects' root a native folder outside the drives, as the
        // suite writes one on this host: "\...\projects".
        m_projects = m_root / "projects";
        fs::create_directories(m_projects);
        m_projectRoot = platform::UnmapPath(m_projects.string());
        ASSERT_EQ(m_projectRoot.substr(0, 1), L"\\");
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProjRootDir", m_projectRoot.c_str()));
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OpenLastProject", L"False");
        UseTheConversions();
        UseTheProjectAdder();
        Script(L"OK"); // the road library's notice of the missing installation files
        m_drawing = std::make_unique<suitetest::Drawing>(
            std::vector<std::wstring>{L"roadcore", L"setupdesk", L"workbench"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    }
    void TearDown() override {
        m_drawing.reset();
        fs::current_path(m_cwd);
        WizardTest::TearDown();
    }
    static std::wstring Eval(const std::wstring& text) {
        std::wstring printed, error;
        EXPECT_TRUE(suitetest::EvalLisp(text, &printed, &error)) << platform::WideToUtf8(error);
        return printed;
    }
    // EICAD's three files converted through the wizard onto the current
    // project's folder with "将生成的文件添加到当前工程", the files there
    // already replaced; what the command line said.
    std::wstring Convert(bool again) {
        StartOver();
        const std::wstring hdx = Src(L"road.hdx", L"100\r\n2 0.5\r\n3 1\r\n");
        const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 102\r\n");
        const std::wstring sqx = Src(L"road.sqx", L"0 100 0\r\n120 103 1200\r\n200 102 0\r\n");
        WizardRun run(m_driver);
        run.Program(CDTStepComChooseDlg::IDC_COMPANY_EICAD).Next();
        run.Browse(0, hdx).Browse(1, dmx).Browse(2, sqx).Next();
        run.Step(step::Check(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_ADD_TO_PROJECT))).Next();
        if (again)
            for (int file = 0; file < 3; ++file)
                run.Answer(L"yes");
        run.Ended().Next().Next();
        Script(run.Script());
        suitetest::CommandLineText();
        EXPECT_EQ(Eval(L"(dataTransport)"), L"nil");
        return suitetest::CommandLineText();
    }

    std::unique_ptr<suitetest::Drawing> m_drawing;
    fs::path m_projects;
    std::wstring m_projectRoot;
    fs::path m_cwd;
};

TEST_F(WizardIntoProjectTest, EachFileIsAddedOnceAndTheWizardSaysSo) {
    // The dialog: the name typed, the folder as it offers it, no drawing.
    const std::wstring dialog = step::Set(CNewProjDlg::IDC_NAME, L"B") + L"\n" +
                                step::Uncheck(CNewProjDlg::IDC_NEW_DRAWING) + L"\nok";
    const struct {
        const char* name;
        std::wstring make;   // the project's making
        std::wstring dialog; // what the new project dialog takes
        std::wstring made;   // the project file
    } forms[] = {
        {"a folder typed with /", L"(dl_newproject \"T:/Roads/A/A.dlproj\")", L"", L"T:\\Roads\\A\\A.dlproj"},
        {"the new project dialog's own folder", L"(dl_newproject)", dialog, m_projectRoot + L"\\B\\B.dlproj"},
    };
    fs::create_directories(Native(L"T:\\Roads\\A"));
    const wchar_t* const kinds[] = {L"bgz", L"bghn", L"bgs"};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        if (!form.dialog.empty()) Script(form.dialog);
        ASSERT_EQ(Eval(form.make), L"T");
        ASSERT_TRUE(suitetest::NativeExists(form.made)) << platform::WideToUtf8(form.made);
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "converted again" : "converted");
            const std::wstring said = Convert(again);
            const std::vector<std::wstring> files = OutFiles();
            ASSERT_EQ(files.size(), 3u);
            for (const std::wstring& file : files) {
                const std::wstring line =
                    L"生成的文件“" + file + (again ? L"”已在当前工程中。" : L"”已添加到当前工程。");
                EXPECT_NE(said.find(line), std::wstring::npos) << platform::WideToUtf8(said);
            }
            EXPECT_EQ(said.find(L"没有添加到当前工程"), std::wstring::npos) << platform::WideToUtf8(said);
            // The project file read back: each file once, in its folder's place.
            const std::wstring project = platform::AnsiToWide(suitetest::ReadBytes(form.made));
            for (const wchar_t* kind : kinds) {
                const std::wstring entry = std::wstring(L"<File RelativePath=\".\\road.") + kind + L"\"";
                const std::size_t at = project.find(entry);
                ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(project);
                EXPECT_EQ(project.find(std::wstring(L"road.") + kind + L"\"", at + entry.size()), std::wstring::npos)
                    << platform::WideToUtf8(project);
                const std::size_t folder = project.rfind(L"<Filter ", at);
                ASSERT_NE(folder, std::wstring::npos);
                EXPECT_NE(project.substr(folder, at - folder).find(std::wstring(L"Filter=\"*.") + kind + L"\""),
                          std::wstring::npos)
                    << "in the folder of its kind";
            }
        }
    }
}

} // namespace
