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

#include <map>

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

// Every project function, every kind of argument a user gives: T (or its
// value) only for what it did, and every failure named on the command line
// with nothing changed — the project open before stays open, no file is
// written anywhere (the files of both drives read back byte for byte) and
// the registry's last project stays. A new project never takes the place of
// a file that is there, a project with its files or a file of another kind.
TEST_F(ShellTest, EveryProjectFunctionAnswersTOnlyForWhatItDidWhateverItIsGiven) {
    KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"OpenLastProject", L"False");
    Load(L"152");
    ASSERT_NE(g_pDockPane, nullptr);
    const std::wstring a = L"T:\\Roads\\A\\A.dlproj";
    fs::create_directories(Native(L"T:\\Roads\\A"));
    fs::create_directories(Native(L"T:\\Roads\\Q"));
    ASSERT_EQ(Eval(L"(dl_newproject \"T:\\\\Roads\\\\A\\\\A.dlproj\")"), L"T");
    Write(L"T:\\Roads\\A\\e.bgh", "0 1 2\r\n");
    ASSERT_EQ(Eval(L"(kv_addtoproject \"T:\\\\Roads\\\\A\\\\e.bgh\")"), L"T");
    const std::string database = m_emptyDatabase;
    // A ground file, a text file, a damaged project file, a project of
    // another kind of root; data files; a read-only project in its folder,
    // a read-only folder with a project; a project on another drive.
    Write(L"T:\\Roads\\P\\d.bgz", "K0+000 1.0 2.0\r\n");
    Write(L"T:\\Roads\\P\\note.txt", "a note\r\n");
    Write(L"T:\\Roads\\P\\broken.dlproj", "<?xml version=\"1.0\"?><broken");
    Write(L"T:\\Roads\\P\\other.dlproj", "<?xml version=\"1.0\"?><Other Name=\"O\"/>");
    Write(L"T:\\Roads\\P\\bad.bgh", "\x01\x02 not a ground line");
    Write(L"T:\\Roads\\P\\ro.bgh", "0 1 2\r\n");
    Write(L"T:\\Roads\\P\\e2.bgh", "0 1 2\r\n");
    const std::string project = platform::WideToAnsi(
        L"<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
        L"Name=\"R\"><Files><Filter Name=\"断链文件\" Filter=\"*.dl\"/><Filter Name=\"Tarvel交点文件\" "
        L"Filter=\"*.tjd\"/><Filter Name=\"纵断综合数据定义文件\" Filter=\"*.ZdData\"/><Filter Name=\"地面线\" "
        L"Filter=\"*.bgh\"><File RelativePath=\".\\r.bgh\"/></Filter><Filter Name=\"挡土墙定义文件\" "
        L"Filter=\"*.dtq\"/><Filter Name=\"征地线文件\" Filter=\"*.zdmj\"/></Files></TarvelProject>");
    for (const wchar_t* folder : {L"T:\\Roads\\R", L"T:\\Roads\\RO", L"U:\\Roads\\U"}) {
        const std::wstring name = std::wstring(folder).substr(std::wstring(folder).rfind(L'\\') + 1);
        Write(std::wstring(folder) + L"\\" + name + L".dlproj", project);
        Write(std::wstring(folder) + L"\\kv_stkcd.mdb", database);
        Write(std::wstring(folder) + L"\\r.bgh", "0 1 2\r\n");
    }
    Write(L"U:\\Roads\\U\\u.bgh", "0 1 2\r\n");
    const auto readOnly = [](const wchar_t* path, bool on) {
        fs::permissions(Native(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        on ? fs::perm_options::remove : fs::perm_options::add);
    };
    readOnly(L"T:\\Roads\\R\\R.dlproj", true);
    readOnly(L"T:\\Roads\\P\\ro.bgh", true);
    readOnly(L"T:\\Roads\\RO", true);
    ASSERT_EQ(Eval(L"(dl_setprjrootdir \"T:\\\\Roads\")"), L"T");

    // Every file of both drives' road folders, by path.
    const auto files = [] {
        std::map<std::string, std::string> all;
        for (const wchar_t* top : {L"T:\\Roads", L"U:\\Roads"})
            for (const auto& entry : fs::recursive_directory_iterator(Native(top)))
                if (entry.is_regular_file()) all[entry.path().string()] = projecttest::ReadFileBytes(entry.path());
        return all;
    };
    const auto quoted = [](const std::wstring& path) {
        std::wstring text = L"\"";
        for (const wchar_t c : path)
            text += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        return text + L"\"";
    };
    const auto call = [&quoted](const wchar_t* function, const std::wstring& path) {
        return std::wstring(L"(") + function + L" " + quoted(path) + L")";
    };
    const std::wstring notOpened = L"工程没有打开：", notMade = L"没有新建工程：", notSaved = L"工程没有保存：",
                       noRoot = L"工程目录没有设置：";
    const auto notAdded = [](const std::wstring& typed) { return L"文件“" + typed + L"”没有添加到当前工程："; };
    // One call: what it answers and tells (empty: no failure told), and,
    // set by name, the folder current while it runs, what runs first, the
    // dialogs' answers, the project open after (else the one open before),
    // the files it may write, what the open project's file then lists and a
    // project the all-projects tree then lists.
    struct Row {
        const char* name;
        std::wstring call;
        const wchar_t* answer;
        std::wstring told;
        const wchar_t* folder = nullptr;
        std::wstring setup;
        std::wstring steps;
        const wchar_t* opens = nullptr;
        std::vector<std::wstring> written;
        std::wstring listed;
        const wchar_t* root = nullptr;
        Row In(const wchar_t* f) const { Row r = *this; r.folder = f; return r; }
        Row First(const std::wstring& lisp) const { Row r = *this; r.setup = lisp; return r; }
        Row Answering(const std::wstring& s) const { Row r = *this; r.steps = s; return r; }
        Row Opens(const wchar_t* p) const { Row r = *this; r.opens = p; return r; }
        Row Writes(std::vector<std::wstring> w) const { Row r = *this; r.written = std::move(w); return r; }
        Row Lists(const std::wstring& l) const { Row r = *this; r.listed = l; return r; }
        Row Root(const wchar_t* p) const { Row r = *this; r.root = p; return r; }
    };
    const auto row = [](const char* name, std::wstring lisp, const wchar_t* answer, std::wstring told = {}) {
        Row made{name, std::move(lisp), answer, std::move(told), nullptr, {}, {}, nullptr, {}, {}, nullptr};
        return made;
    };
    const std::wstring r = L"T:\\Roads\\R\\R.dlproj", ro = L"T:\\Roads\\RO\\RO.dlproj";
    const Row rows[] = {
        // dl_loadproject
        row("load missing", call(L"dl_loadproject", L"T:\\Roads\\B\\B.dlproj"), L"nil",
            notOpened + L"工程文件“T:\\Roads\\B\\B.dlproj”不存在。"),
        row("load a folder", call(L"dl_loadproject", L"T:/Roads/Q"), L"nil",
            notOpened + L"“T:\\Roads\\Q”是文件夹，不是工程文件。"),
        row("load a ground file", call(L"dl_loadproject", L"T:\\Roads\\P\\d.bgz"), L"nil",
            notOpened + L"“T:\\Roads\\P\\d.bgz”不是工程文件（工程文件的扩展名是.dlproj）。"),
        row("load a text file", call(L"dl_loadproject", L"T:\\Roads\\P\\note.txt"), L"nil",
            notOpened + L"“T:\\Roads\\P\\note.txt”不是工程文件（工程文件的扩展名是.dlproj）。"),
        row("load a damaged project", call(L"dl_loadproject", L"T:\\Roads\\P\\broken.dlproj"), L"nil",
            notOpened + L"工程文件“T:\\Roads\\P\\broken.dlproj”已损坏：第1行第"),
        row("load another root", call(L"dl_loadproject", L"T:\\Roads\\P\\other.dlproj"), L"nil",
            notOpened + L"“T:\\Roads\\P\\other.dlproj”不是工程文件：它的根元素是<Other>，不是<TarvelProject>。"),
        row("load read-only", call(L"dl_loadproject", r), L"T").Opens(r.c_str()).Writes({L"T:\\Roads\\R\\kv_stkcd.mdb"}),
        row("load from a read-only folder", call(L"dl_loadproject", ro), L"T")
            .Opens(ro.c_str())
            .Writes({L"T:\\Roads\\RO\\kv_stkcd.mdb"}),
        row("load empty", call(L"dl_loadproject", L""), L"nil", notOpened + L"没有给出工程文件名。"),
        row("load relative", call(L"dl_loadproject", L"..\\R\\R.dlproj"), L"T")
            .In(L"T:\\Roads\\P")
            .Opens(r.c_str())
            .Writes({L"T:\\Roads\\R\\kv_stkcd.mdb"}),
        row("load another drive", call(L"dl_loadproject", L"U:\\Roads\\U\\U.dlproj"), L"T")
            .Opens(L"U:\\Roads\\U\\U.dlproj")
            .Writes({L"U:\\Roads\\U\\kv_stkcd.mdb"}),
        row("load a number", L"(dl_loadproject 1)", L"nil", notOpened + L"参数1不是工程文件名。"),
        row("load nothing", L"(dl_loadproject)", L"nil", notOpened + L"没有给出工程文件名。"),
        // dl_newproject
        row("new", call(L"dl_newproject", L"T:\\Roads\\N\\N.dlproj"), L"T")
            .Opens(L"T:\\Roads\\N\\N.dlproj")
            .Writes({L"T:\\Roads\\N\\N.dlproj", L"T:\\Roads\\N\\kv_stkcd.mdb"}),
        row("new over a folder", call(L"dl_newproject", L"T:\\Roads\\Q"), L"nil",
            notMade + L"“T:\\Roads\\Q”是文件夹，不是工程文件。"),
        row("new over a listed project", call(L"dl_newproject", a), L"nil",
            notMade + L"工程文件“T:\\Roads\\A\\A.dlproj”已存在。"),
        row("new over a ground file", call(L"dl_newproject", L"T:/Roads/P/d.bgz"), L"nil",
            notMade + L"文件“T:\\Roads\\P\\d.bgz”已存在，它不是工程文件。"),
        row("new over a damaged project", call(L"dl_newproject", L"T:\\Roads\\P\\broken.dlproj"), L"nil",
            notMade + L"文件“T:\\Roads\\P\\broken.dlproj”已存在，它不是工程文件。"),
        row("new over a read-only project", call(L"dl_newproject", r), L"nil",
            notMade + L"工程文件“T:\\Roads\\R\\R.dlproj”已存在。"),
        row("new in a read-only folder", call(L"dl_newproject", L"T:\\Roads\\RO\\S\\S.dlproj"), L"nil",
            notMade + L"文件夹“T:\\Roads\\RO”是只读的。"),
        row("new of another kind", call(L"dl_newproject", L"T:\\Roads\\N2\\n.txt"), L"nil",
            notMade + L"“T:\\Roads\\N2\\n.txt”不是工程文件名（工程文件的扩展名是.dlproj）。"),
        row("new empty", call(L"dl_newproject", L""), L"nil", notMade + L"没有给出工程文件名。"),
        row("new relative", call(L"dl_newproject", L"M\\M.dlproj"), L"T")
            .In(L"T:\\Roads")
            .Opens(L"T:\\Roads\\M\\M.dlproj")
            .Writes({L"T:\\Roads\\M\\M.dlproj", L"T:\\Roads\\M\\kv_stkcd.mdb"}),
        row("new on another drive", call(L"dl_newproject", L"U:\\Roads\\V\\V.dlproj"), L"T")
            .Opens(L"U:\\Roads\\V\\V.dlproj")
            .Writes({L"U:\\Roads\\V\\V.dlproj", L"U:\\Roads\\V\\kv_stkcd.mdb"}),
        row("new of a number", L"(dl_newproject 1)", L"nil", notMade + L"参数1不是工程文件名。"),
        // dl_saveproject
        row("save", L"(dl_saveproject)", L"T").Writes({a}).Lists(L"RelativePath=\".\\e.bgh\""),
        row("save as", call(L"dl_saveproject", L"T:\\Roads\\A\\copy.dlproj"), L"T")
            .Writes({L"T:\\Roads\\A\\copy.dlproj"}),
        row("save into a folder", call(L"dl_saveproject", L"T:\\Roads\\Q"), L"nil",
            notSaved + L"“T:\\Roads\\Q”是文件夹，不是工程文件。"),
        row("save into a ground file", call(L"dl_saveproject", L"T:\\Roads\\P\\d.bgz"), L"nil",
            notSaved + L"“T:\\Roads\\P\\d.bgz”不是工程文件名（工程文件的扩展名是.dlproj）。"),
        row("save into a read-only project", call(L"dl_saveproject", r), L"nil",
            notSaved + L"工程文件“T:\\Roads\\R\\R.dlproj”是只读的。"),
        row("save into a read-only folder", call(L"dl_saveproject", L"T:\\Roads\\RO\\s.dlproj"), L"nil",
            notSaved + L"文件夹“T:\\Roads\\RO”是只读的。"),
        row("save into a missing folder", call(L"dl_saveproject", L"T:\\Roads\\Z\\z.dlproj"), L"nil",
            notSaved + L"文件夹“T:\\Roads\\Z”不存在。"),
        row("save empty", call(L"dl_saveproject", L""), L"nil", notSaved + L"没有给出工程文件名。"),
        row("save relative", call(L"dl_saveproject", L"rel.dlproj"), L"T")
            .In(L"T:\\Roads\\A")
            .Writes({L"T:\\Roads\\A\\rel.dlproj"}),
        row("save on another drive", call(L"dl_saveproject", L"U:\\Roads\\U\\s.dlproj"), L"T")
            .Writes({L"U:\\Roads\\U\\s.dlproj"}),
        row("save a number", L"(dl_saveproject 1)", L"nil", notSaved + L"参数1不是工程文件名。"),
        // dl_setprjrootdir
        row("root", call(L"dl_setprjrootdir", L"U:\\Roads"), L"T").Root(L"U:\\Roads\\U\\U.dlproj"),
        row("root missing", call(L"dl_setprjrootdir", L"T:\\Roads\\Z"), L"nil",
            noRoot + L"文件夹“T:\\Roads\\Z”不存在。")
            .Root(a.c_str()),
        row("root a file", call(L"dl_setprjrootdir", L"T:\\Roads\\P\\d.bgz"), L"nil",
            noRoot + L"“T:\\Roads\\P\\d.bgz”不是文件夹。")
            .Root(a.c_str()),
        row("root read-only", call(L"dl_setprjrootdir", L"T:\\Roads\\RO"), L"T").Root(ro.c_str()),
        row("root empty", call(L"dl_setprjrootdir", L""), L"nil", noRoot + L"没有给出文件夹名。").Root(a.c_str()),
        row("root relative", call(L"dl_setprjrootdir", L"Roads"), L"T").In(L"T:\\").Root(a.c_str()),
        row("root a number", L"(dl_setprjrootdir 1)", L"nil", noRoot + L"参数1不是文件夹名。").Root(a.c_str()),
        // kv_addtoproject
        row("add missing", call(L"kv_addtoproject", L"T:\\Roads\\A\\none.bgh"), L"T")
            .Writes({a})
            .Lists(L"RelativePath=\".\\none.bgh\""),
        row("add a folder", call(L"kv_addtoproject", L"T:\\Roads\\Q"), L"nil",
            notAdded(L"T:\\Roads\\Q") + L"它是文件夹。"),
        row("add a ground file", call(L"kv_addtoproject", L"T:\\Roads\\P\\d.bgz"), L"nil",
            notAdded(L"T:\\Roads\\P\\d.bgz") + L"工程中没有存放*.bgz文件的文件夹。"),
        row("add a damaged data file", call(L"kv_addtoproject", L"T:\\Roads\\P\\bad.bgh"), L"T")
            .Writes({a})
            .Lists(L"RelativePath=\"..\\P\\bad.bgh\""),
        row("add a read-only file", call(L"kv_addtoproject", L"T:\\Roads\\P\\ro.bgh"), L"T")
            .Writes({a})
            .Lists(L"RelativePath=\"..\\P\\ro.bgh\""),
        row("add to a read-only project", call(L"kv_addtoproject", L"T:\\Roads\\P\\e2.bgh"), L"nil",
            notAdded(L"T:\\Roads\\P\\e2.bgh") + L"工程文件“T:\\Roads\\R\\R.dlproj”是只读的。")
            .First(call(L"dl_loadproject", r)),
        row("add to a project in a read-only folder", call(L"kv_addtoproject", L"T:\\Roads\\P\\e2.bgh"), L"nil",
            notAdded(L"T:\\Roads\\P\\e2.bgh") + L"文件夹“T:\\Roads\\RO”是只读的。")
            .First(call(L"dl_loadproject", ro)),
        row("add empty", call(L"kv_addtoproject", L""), L"nil", notAdded(L"") + L"没有给出文件名。"),
        row("add relative", call(L"kv_addtoproject", L"e2.bgh"), L"T")
            .In(L"T:\\Roads\\P")
            .Writes({a})
            .Lists(L"RelativePath=\"..\\P\\e2.bgh\""),
        row("add from another drive", call(L"kv_addtoproject", L"U:\\Roads\\U\\u.bgh"), L"T")
            .Writes({a})
            .Lists(L"RelativePath=\"U:\\Roads\\U\\u.bgh\""),
        row("add a number", L"(kv_addtoproject 1)", L"nil", L"文件没有添加到当前工程：参数1不是文件名。"),
        // dl_openproject
        row("open cancelled", L"(dl_openproject)", L"nil", notOpened + L"打开工程对话框已取消。").Answering(L"cancel"),
        row("open a ground file", L"(dl_openproject)", L"nil",
            notOpened + L"“T:\\Roads\\P\\d.bgz”不是工程文件（工程文件的扩展名是.dlproj）。")
            .Answering(L"file T:\\Roads\\P\\d.bgz"),
        row("open a damaged project", L"(dl_openproject)", L"nil",
            notOpened + L"工程文件“T:\\Roads\\P\\broken.dlproj”已损坏：第1行第")
            .Answering(L"file T:\\Roads\\P\\broken.dlproj"),
        row("open read-only", L"(dl_openproject)", L"T")
            .Answering(L"file " + r)
            .Opens(r.c_str())
            .Writes({L"T:\\Roads\\R\\kv_stkcd.mdb"}),
        row("open with an argument", call(L"dl_openproject", a), L"nil", notOpened + L"dl_openproject不要参数。"),
        // dl_projectprodeal
        row("deal with a project", L"(dl_projectprodeal)", L"3"),
        row("deal with an argument", L"(dl_projectprodeal 1)", L"-1", notOpened + L"dl_projectprodeal不要参数。"),
    };
    const std::wstring failures[] = {notOpened, notMade, notSaved, noRoot, L"没有添加到当前工程"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.setup.empty()) Eval(row.setup);
        if (row.folder) ASSERT_TRUE(SetCurrentDirectory(row.folder));
        CString before, last;
        DL::GetCurPrj(before);
        ASSERT_TRUE(CKVProject::GetLastProject(last));
        const std::map<std::string, std::string> was = files();
        if (!row.steps.empty()) Script(row.steps);
        Printed();
        EXPECT_EQ(Eval(row.call), row.answer);
        const std::wstring printed = Printed();
        if (!row.told.empty())
            EXPECT_NE(printed.find(row.told), std::wstring::npos) << platform::WideToUtf8(printed);
        else
            for (const std::wstring& failure : failures)
                EXPECT_EQ(printed.find(failure), std::wstring::npos) << platform::WideToUtf8(printed);
        // The project open after, and the registry's last project.
        CString after, lastAfter;
        DL::GetCurPrj(after);
        EXPECT_EQ(std::wstring(after.GetString()), row.opens ? std::wstring(row.opens) : std::wstring(before));
        EXPECT_NE(g_pDockPane->CurrentTree().GetRootItem(), nullptr);
        ASSERT_TRUE(CKVProject::GetLastProject(lastAfter));
        EXPECT_EQ(std::wstring(lastAfter), row.opens ? std::wstring(row.opens) : std::wstring(last));
        // Every file as it was but those the row may write.
        std::map<std::string, std::string> now = files();
        for (const std::wstring& written : row.written) {
            const std::string path = Native(written).string();
            EXPECT_TRUE(now.count(path)) << path;
            now.erase(path);
        }
        std::map<std::string, std::string> kept = was;
        for (const std::wstring& written : row.written)
            kept.erase(Native(written).string());
        EXPECT_EQ(now.size(), kept.size());
        for (const auto& [path, bytes] : kept)
            EXPECT_TRUE(now.count(path) && now[path] == bytes) << path << " changed";
        if (!row.listed.empty()) {
            const std::wstring saved = platform::AnsiToWide(projecttest::ReadFileBytes(Native(std::wstring(after))));
            EXPECT_NE(saved.find(row.listed), std::wstring::npos) << platform::WideToUtf8(saved);
        }
        if (row.root) EXPECT_NE(g_pDockPane->ProjectItemOf(row.root), nullptr);
        // Back to the project, the root and the folder of the start.
        CString current;
        DL::GetCurPrj(current);
        if (current != a.c_str()) ASSERT_TRUE(g_pDockPane->OpenProject(a.c_str()));
        g_pDockPane->LoadAllProjects(L"T:\\Roads");
        ASSERT_TRUE(SetCurrentDirectory(L"T:\\Roads"));
    }
    // With no project current the prompt's open dialog is the argument: a
    // damaged project chosen opens nothing, named, and the answer is -1.
    DL::ResetCurPrj();
    const std::map<std::string, std::string> was = files();
    Script(L"ok\nfile T:\\Roads\\P\\broken.dlproj");
    Printed();
    EXPECT_EQ(Eval(L"(dl_projectprodeal)"), L"-1");
    EXPECT_NE(Printed().find(notOpened + L"工程文件“T:\\Roads\\P\\broken.dlproj”已损坏：第1行第"), std::wstring::npos);
    CString none;
    DL::GetCurPrj(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(files() == was);
    readOnly(L"T:\\Roads\\RO", false);
    readOnly(L"T:\\Roads\\R\\R.dlproj", false);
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
    // A project chosen that is no project, and an argument: told, nil,
    // nothing changed.
    Write(L"T:\\Roads\\C\\broken.dlproj", "<?xml version=\"1.0\"?><broken");
    CString before, after;
    DL::GetCurPrj(before);
    Script(L"yes\nfile T:\\Roads\\C\\broken.dlproj");
    Printed();
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj)"), L"nil");
    EXPECT_NE(Printed().find(L"当前图形没有加入工程：工程文件“T:\\Roads\\C\\broken.dlproj”已损坏：第1行第"),
              std::wstring::npos);
    EXPECT_EQ(Eval(L"(dl_curdrawingcheckproj 1)"), L"nil");
    EXPECT_NE(Printed().find(L"当前图形没有加入工程：dl_curdrawingcheckproj不要参数。"), std::wstring::npos);
    DL::GetCurPrj(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Read(L"T:\\Roads\\C\\broken.dlproj"), "<?xml version=\"1.0\"?><broken");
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
