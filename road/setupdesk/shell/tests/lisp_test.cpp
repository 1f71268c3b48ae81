// The module in the host: the pane by product and setting, the key that
// shows and hides it, and the project functions of the LISP table.
#include "projecttest.h"

#include "shell.h"

#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "hostui/acui.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;

class ShellTest : public projecttest::ProjectTest {
protected:
    void TearDown() override {
        Unload();
        ProjectTest::TearDown();
    }
    // The road library and this module, started for the product.
    void Load(const wchar_t* productId) {
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", productId));
        ASSERT_TRUE(
            KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProjRootDir", L"T:\\Work\\Root\\"));
        fs::create_directories(Native(L"T:\\Work\\Root"));
        fs::create_directories(Native(L"T:\\Suite"));
        Script(L"OK"); // the road library's notice of the missing installation files
        ASSERT_EQ(acedArxLoad(L"roadcore"), RTNORM);
        ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
        m_loaded = true;
    }
    void Unload() {
        if (!m_loaded) return;
        acedArxUnload(L"setupdesk");
        acedArxUnload(L"roadcore");
        m_loaded = false;
    }
    bool PaneShown() { return g_pDockPane && g_pDockPane->IsWindowVisible(); }
    void PressHotkey() {
        MSG key{};
        key.message = WM_SYSKEYDOWN;
        key.wParam = 0xC0;
        EXPECT_FALSE(hostui::FilterHostMessage(&key)); // the host still gets it
    }
    bool m_loaded = false;
};

TEST_F(ShellTest, ThePaneStartsByProductAndSettingAndTheKeyTogglesIt) {
    const struct {
        const wchar_t* product;
        const wchar_t* setting; // "OpenProjectManage"; null: none
        bool pane;
        bool shown;
        bool toggles;
    } rows[] = {
        {L"152", nullptr, true, true, true},   {L"152", L"False", true, false, true},
        {L"152", L"false", true, true, true},  {L"173", nullptr, true, false, false},
        {L"173", L"True", true, false, false}, {L"999", nullptr, false, false, false},
    };
    for (const auto& row : rows) {
        const std::string label = platform::WideToUtf8(row.product) + " " +
                                  platform::WideToUtf8(row.setting ? row.setting : L"none");
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, KV::GetSoftRegItem(), 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
            RegDeleteValue(key, L"OpenProjectManage");
            RegCloseKey(key);
        }
        if (row.setting)
            KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OpenProjectManage", row.setting);
        Load(row.product);
        EXPECT_EQ(g_pDockPane != nullptr, row.pane) << label;
        EXPECT_EQ(PaneShown(), row.shown) << label;
        PressHotkey();
        EXPECT_EQ(PaneShown(), row.toggles ? !row.shown : row.shown) << label;
        Unload();
        EXPECT_EQ(g_pDockPane, nullptr);
    }
    // The traffic-facility edition keeps its stake codes in the project root.
    EXPECT_TRUE(fs::exists(Native(L"T:\\Work\\Root\\kv_stkcd.mdb")));
}

// The host's options dialog gets the road product's tab; the
// traffic-facility edition adds none. The tab lives until the unload.
TEST_F(ShellTest, TheOptionsDialogGetsTheRoadTabOnlyInTheRoadProduct) {
    for (const auto& [product, tabs] : {std::pair{L"152", 1}, std::pair{L"173", 0}}) {
        Load(product);
        ASSERT_NE(g_pOptionTabDlg, nullptr);
        CAcUiTabMainDialog options;
        CAdUiTab tab;
        options.SetAcadTabPointer(&tab);
        CAdUiTabExtensionManager manager(&options, L"OptionsDialog");
        EXPECT_EQ(
            modulekit::EntryPoint(setupdesk::shell::ModuleDescription(), AcRx::kInitDialogMsg, &manager),
            AcRx::kRetOK);
        ASSERT_EQ(tab.GetTabCount(), tabs) << platform::WideToUtf8(product);
        if (tabs == 1) {
            EXPECT_EQ(tab.GetTabName(0), L"Tarvel市政道路");
            EXPECT_EQ(tab.GetDialogPtr(0), static_cast<CAcUiTabChildDialog*>(g_pOptionTabDlg));
        }
        Unload();
        EXPECT_EQ(g_pOptionTabDlg, nullptr);
    }
}

TEST_F(ShellTest, TwentyNineFunctionsAndNothingOutsideThem) {
    const modulekit::LispTable& table = setupdesk::shell::LispFunctions();
    EXPECT_EQ(table.Count(), 29);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(30), nullptr);
    const struct {
        int code;
        const wchar_t* name;
    } rows[] = {{1, L"dl_layermanage"},     {5, L"dl_newproject"}, {12, L"kv_addtoproject"},
                {15, L"dl_projectprodeal"}, {23, L"DL_BorderAdd"}, {29, L"setupdesk_AddDLFileToProject"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(table[row.code].name), row.name);
    Load(L"152");
    // The settings manager without its list file: told, nothing shown.
    m_checkMessageBoxes = false;
    Script(L"OK");
    Eval(L"(dl_settingmanage)");
    bool told = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told |= line.find(L"缺少配置文件\"T:\\Suite\\sys\\SettingMana.xml\"") != std::wstring::npos;
    EXPECT_TRUE(told);
    // With it, the manager opens (here without a user settings folder to
    // read its working copy from, which it says).
    suitetest::WriteText(L"T:\\Suite\\sys\\SettingMana.xml", L"<Settings/>");
    Script(L"OK\ncancel");
    Eval(L"(dl_settingmanage)");
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown |= line.find(L"导入和导出设置") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(ShellTest, ProjectsThroughLisp) {
    // The template's ground lines as the newer pattern.
    std::wstring withBghn = projecttest::kTemplate;
    withBghn.replace(withBghn.find(L"*.bgh\""), 6, L"*.bghn\"");
    RegisterTemplates(withBghn);
    Load(L"152");
    const std::string dir = Native(L"T:\\Work").string();
    const std::wstring project = platform::Utf8ToWide(dir + "/p/t.dlproj");
    const std::wstring file = platform::Utf8ToWide(dir + "/p/a.BGH");
    auto call = [&](const std::wstring& text) { return Eval(text); };
    auto quoted = [](const std::wstring& text) { return L"\"" + text + L"\""; };

    EXPECT_EQ(call(L"(dl_newproject " + quoted(project) + L")"), L"T");
    const std::wstring saved = platform::AnsiToWide(projecttest::ReadFileBytes(dir + "/p/t.dlproj"));
    EXPECT_NE(saved.find(L"<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"测试工程\">"),
              std::wstring::npos)
        << saved;
    EXPECT_TRUE(fs::exists(dir + "/p/kv_stkcd.mdb"));

    EXPECT_EQ(call(L"(kv_addtoproject " + quoted(file) + L")"), L"T");
    EXPECT_EQ(call(L"(kv_addtoproject " + quoted(file) + L")"), L"T");
    const std::wstring added = platform::AnsiToWide(projecttest::ReadFileBytes(dir + "/p/t.dlproj"));
    const std::size_t at = added.find(L"RelativePath=\".\\a.BGH\"");
    ASSERT_NE(at, std::wstring::npos) << added;
    EXPECT_EQ(added.find(L"RelativePath=\".\\a.BGH\"", at + 1), std::wstring::npos);
    EXPECT_LT(added.find(L"Filter=\"*.bghn\""), at);

    Printed();
    // Without any argument the call is wrong: told, and an error of the expression.
    std::wstring printed, error;
    EXPECT_FALSE(suitetest::EvalLisp(L"(kv_addtoproject)", &printed, &error));
    EXPECT_NE(Printed().find(L"kv_addtoproject 没输入参数"), std::wstring::npos);
    EXPECT_EQ(call(L"(kv_addtoproject 1)"), L"nil");
    EXPECT_EQ(call(L"(dl_projectprodeal)"), L"3");

    // Saving: the current file, a file named, nothing for another argument
    // or another kind of file.
    EXPECT_EQ(call(L"(dl_saveproject)"), L"T");
    EXPECT_EQ(call(L"(dl_saveproject 1)"), L"nil");
    EXPECT_EQ(call(L"(dl_saveproject " + quoted(platform::Utf8ToWide(dir + "/p/copy.dlproj")) + L")"), L"T");
    EXPECT_TRUE(fs::exists(dir + "/p/copy.dlproj"));
    EXPECT_EQ(call(L"(dl_saveproject " + quoted(platform::Utf8ToWide(dir + "/p/copy.txt")) + L")"), L"nil");
    EXPECT_FALSE(fs::exists(dir + "/p/copy.txt"));
    // Loading a file that is not there answers nil (ProjectFunctionsAnswerTOnlyForWhatTheyDid).
    EXPECT_EQ(call(L"(dl_loadproject " + quoted(platform::Utf8ToWide(dir + "/none.dlproj")) + L")"), L"nil");
    EXPECT_EQ(call(L"(dl_loadproject)"), L"nil");
    // The dynamic query by argument.
    call(L"(setupdesk_setdtcxcheck 1)");
    EXPECT_TRUE(g_pDockPane->DynamicQueryOn());
    call(L"(setupdesk_setdtcxcheck)");
    EXPECT_FALSE(g_pDockPane->DynamicQueryOn());
}

// kv_addtoproject answers T for a file the project lists (however its path
// is spelt) and nil, the file named with why, for one it cannot take: no
// project open, no folder for the file's kind.
TEST_F(ShellTest, AFileTheProjectCannotTakeIsNamedAndAnsweredNil) {
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OpenLastProject", L"False");
    Load(L"152");
    ASSERT_NE(g_pDockPane, nullptr);
    Printed();
    EXPECT_EQ(Eval(L"(kv_addtoproject \"T:\\\\Work\\\\p\\\\a.bgh\")"), L"nil");
    EXPECT_NE(Printed().find(L"文件“T:\\Work\\p\\a.bgh”没有添加到当前工程：没有打开的工程。"), std::wstring::npos);

    // A project whose folder is typed with "/".
    fs::create_directories(Native(L"T:\\Work\\p"));
    ASSERT_EQ(Eval(L"(dl_newproject \"T:/Work/p/t.dlproj\")"), L"T");
    const struct {
        const wchar_t* path;
        const wchar_t* answer;
        const wchar_t* named; // on the command line, or null
    } rows[] = {
        {L"T:\\\\Work\\\\p\\\\a.bgh", L"T", nullptr},
        {L"T:/Work/p/a.bgh", L"T", nullptr},
        {L"t:/work/P\\\\A.BGH", L"T", nullptr},
        {L"T:/Work/p/b.xyz", L"nil", L"文件“T:/Work/p/b.xyz”没有添加到当前工程：工程中没有存放*.xyz文件的文件夹。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.path));
        EXPECT_EQ(Eval(L"(kv_addtoproject \"" + std::wstring(row.path) + L"\")"), row.answer);
        const std::wstring printed = Printed();
        if (row.named)
            EXPECT_NE(printed.find(row.named), std::wstring::npos) << platform::WideToUtf8(printed);
        else
            EXPECT_EQ(printed.find(L"没有添加到当前工程"), std::wstring::npos) << platform::WideToUtf8(printed);
    }
    // The project file read back: the file once, the other not at all.
    const std::wstring saved = platform::AnsiToWide(projecttest::ReadFileBytes(Native(L"T:\\Work\\p\\t.dlproj")));
    const std::wstring entry = L"RelativePath=\".\\a.bgh\"";
    const std::size_t at = saved.find(entry);
    ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(saved);
    EXPECT_EQ(saved.find(L"a.bgh", at + entry.size()), std::wstring::npos) << platform::WideToUtf8(saved);
    EXPECT_EQ(saved.find(L"b.xyz"), std::wstring::npos);
}

class DrawingCheckTest : public ShellTest {};

TEST_F(DrawingCheckTest, TheCurrentDrawingIsCheckedAndFiledOnRequest) {
    Load(L"152");
    ASSERT_NE(g_pDockPane, nullptr);
    // Never saved: told, nil.
    Script(L"OK");
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj)"), L"nil");

    Write(L"T:\\Roads\\C\\c.dlproj",
          "<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"C\"><Files>"
          "<Filter Name=\"图纸\" Filter=\"*.dwg\"/></Files></TarvelProject>");
    {
        AcDbDatabase db(true, true);
        ASSERT_EQ(db.saveAs(L"T:\\Roads\\C\\c.dwg"), Acad::eOk);
    }
    Script(L"OK"); // the road library's notice for each drawing without installation files
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Roads\\C\\c.dwg"), Acad::eOk);
    // Not in the current project: "no" leaves it, "yes" files it in the
    // project chosen.
    Script(L"no");
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj)"), L"nil");
    Script(L"yes\nfile T:\\Roads\\C\\c.dlproj");
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj)"), L"T");
    EXPECT_NE(platform::AnsiToWide(Read(L"T:\\Roads\\C\\c.dlproj")).find(L"RelativePath=\".\\c.dwg\""),
              std::wstring::npos);
    // Now it belongs: no question.
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj)"), L"T");
}

TEST_F(DrawingCheckTest, ThePaneAndTheProjectRootThroughLisp) {
    Load(L"152");
    ASSERT_NE(g_pDockPane, nullptr);
    const bool shown = g_pDockPane->IsWindowVisible();
    Eval(L"(dl_projectmanage)");
    EXPECT_NE(g_pDockPane->IsWindowVisible(), shown);
    Write(L"T:\\Roads\\R\\r.dlproj", "<TarvelProject Name=\"R\"><Files/></TarvelProject>");
    EXPECT_EQ(Eval(L"(dl_setprjrootdir \"T:\\\\Roads\")"), L"T");
    EXPECT_NE(g_pDockPane->ProjectItemOf(L"T:\\Roads\\R\\r.dlproj"), nullptr);
    EXPECT_EQ(Eval(L"(dl_setprjrootdir 1)"), L"nil");
    // The new-project dialog cancelled: nothing is made, and the answer is
    // nil with the reason.
    Script(L"cancel");
    Printed();
    EXPECT_EQ(Eval(L"(dl_newproject)"), L"nil");
    EXPECT_NE(Printed().find(L"没有新建工程：新建工程对话框已取消。"), std::wstring::npos);
}

// T only for what was done: a missing project file, a cancelled dialog and
// an empty file name answer nil with their reason; a relative path is the
// file of the current folder and a detour is stored in its shortest form,
// each file listed once, as the project file read back shows.
TEST_F(ShellTest, ProjectFunctionsAnswerTOnlyForWhatTheyDid) {
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OpenLastProject", L"False");
    Load(L"152");
    ASSERT_NE(g_pDockPane, nullptr);
    fs::create_directories(Native(L"T:\\Roads\\A"));
    fs::create_directories(Native(L"T:\\Roads\\B"));
    ASSERT_EQ(Eval(L"(dl_newproject \"T:\\\\Roads\\\\A\\\\A.dlproj\")"), L"T");
    CString current;
    DL::GetCurPrj(current);
    Printed();

    // A project file that is not there: nil, named, the open one stays.
    EXPECT_EQ(Eval(L"(dl_loadproject \"T:\\\\Roads\\\\B\\\\B.dlproj\")"), L"nil");
    EXPECT_NE(Printed().find(L"工程没有打开：工程文件“T:\\Roads\\B\\B.dlproj”不存在。"), std::wstring::npos);
    CString after;
    DL::GetCurPrj(after);
    EXPECT_EQ(after, current);
    Script(L"cancel");
    EXPECT_EQ(Eval(L"(dl_newproject)"), L"nil");
    EXPECT_NE(Printed().find(L"没有新建工程：新建工程对话框已取消。"), std::wstring::npos);
    DL::GetCurPrj(after);
    EXPECT_EQ(after, current);

    const struct {
        const wchar_t* folder; // current while the file is given
        const wchar_t* path;   // as typed (LISP escapes doubled)
        const wchar_t* answer;
        const wchar_t* named; // on the command line, or null
    } rows[] = {
        {L"T:\\Roads\\A", L"e.bgh", L"T", nullptr},
        {L"T:\\Roads\\B", L"T:\\\\Roads\\\\A\\\\e.bgh", L"T", nullptr}, // the same file by its full path
        {L"T:\\Roads", L"A\\\\e.bgh", L"T", nullptr},                        // and relative from above
        {L"T:\\Roads\\B", L"e.bgh", L"T", nullptr},                             // another folder's e.bgh
        {L"T:\\Roads\\B", L"T:\\\\Roads\\\\X\\\\..\\\\A\\\\d.bgh", L"T", nullptr},
        {L"T:\\Roads\\B", L"T:/Roads/A/./d.bgh", L"T", nullptr},
        {L"T:\\Roads\\B", L"", L"nil", L"文件“”没有添加到当前工程：没有给出文件名。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.path));
        ASSERT_TRUE(SetCurrentDirectory(row.folder));
        EXPECT_EQ(Eval(L"(kv_addtoproject \"" + std::wstring(row.path) + L"\")"), row.answer);
        const std::wstring printed = Printed();
        if (row.named)
            EXPECT_NE(printed.find(row.named), std::wstring::npos) << platform::WideToUtf8(printed);
        else
            EXPECT_EQ(printed.find(L"没有添加到当前工程"), std::wstring::npos) << platform::WideToUtf8(printed);
    }
    // The project file read back: each file once, by its way from the
    // project's folder.
    const std::wstring saved = platform::AnsiToWide(projecttest::ReadFileBytes(Native(L"T:\\Roads\\A\\A.dlproj")));
    const auto count = [&saved](const std::wstring& text) {
        std::size_t n = 0;
        for (std::size_t at = saved.find(text); at != std::wstring::npos; at = saved.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(L"RelativePath=\".\\e.bgh\""), 1u) << platform::WideToUtf8(saved);
    EXPECT_EQ(count(L"RelativePath=\"..\\B\\e.bgh\""), 1u) << platform::WideToUtf8(saved);
    EXPECT_EQ(count(L"RelativePath=\".\\d.bgh\""), 1u) << platform::WideToUtf8(saved);
    EXPECT_EQ(count(L"e.bgh\""), 2u) << platform::WideToUtf8(saved);
    EXPECT_EQ(count(L"d.bgh\""), 1u) << platform::WideToUtf8(saved);
}

} // namespace
