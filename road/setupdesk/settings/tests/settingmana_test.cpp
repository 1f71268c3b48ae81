// The settings manager over an installation, a project and backup folders
// made by the test: the list file, the backup folder rules, the expansion of
// file entries, and export and import as the dialog runs them.
#include "setupdesk/settings/settingmana.h"

#include "settingstest.h"

#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using setupdesk::FileUnit;

constexpr const wchar_t* kList = L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                                 L"<Settings>\r\n"
                                 L"  <KVSetting Function=\"图层\" Prompt=\"图层标准\" Type=\"1\">\r\n"
                                 L"    <File File=\"Using\\*.xml\" Sub=\"1\"/>\r\n"
                                 L"  </KVSetting>\r\n"
                                 L"  <group><kvsetting Function=\"出图\" Prompt=\"出图参数\" Type=\"2\">\r\n"
                                 L"    <Any File=\"kvvrcfg.ini\" Sub=\"0\"/>\r\n"
                                 L"  </kvsetting></group>\r\n"
                                 L"  <KVSetting Function=\"越界\" Prompt=\"\" Type=\"1\">\r\n"
                                 L"    <File File=\"..\\secret.txt\" Sub=\"0\"/>\r\n"
                                 L"  </KVSetting>\r\n"
                                 L"</Settings>\r\n";

class SettingManaTest : public settingstest::InstalledTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return *settingstest::InstalledTest::KitInitIni() + L"[CADCmdLine]\r\nACADVer=17.1\r\n";
    }
    void SetUp() override {
        settingstest::InstalledTest::SetUp();
        m_docs = Native(L"T:\\Docs");
        const char* saved = std::getenv("XDG_DOCUMENTS_DIR");
        m_savedDocs = saved ? std::optional<std::string>(saved) : std::nullopt;
        ::setenv("XDG_DOCUMENTS_DIR", m_docs.c_str(), 1);
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProjRootDir", L"T:\\Projects"));
        g_pVorlAppInfo->ReadAppInfo();
        suitetest::WriteText(L"T:\\Road\\Sys\\SettingMana.xml", kList);
        for (const wchar_t* file :
             {L"T:\\Road\\Using\\a.xml", L"T:\\Road\\Using\\b.txt", L"T:\\Road\\Using\\sub.xml\\c.xml",
              L"T:\\Road\\Using\\other\\d.xml", L"T:\\Road\\secret.txt", L"T:\\Projects\\P1\\kvvrcfg.ini"}) {
            fs::create_directories(fs::path(Native(file)).parent_path());
            suitetest::WriteText(file, file);
        }
        suitetest::WriteText(L"T:\\Projects\\P1\\p1.dlproj",
                             L"<?xml version=\"1.0\" encoding=\"gb2312\"?><Project Name=\"工程一\"/>");
        suitetest::WriteText(L"T:\\Projects\\P2\\deep\\p2.DLPROJ",
                             L"<?xml version=\"1.0\" encoding=\"gb2312\"?><Project Name=\"工程二\"/>");
        suitetest::WriteText(L"T:\\Projects\\P3\\bad.dlproj", L"<Project");
    }
    void TearDown() override {
        if (m_savedDocs)
            ::setenv("XDG_DOCUMENTS_DIR", m_savedDocs->c_str(), 1);
        else
            ::unsetenv("XDG_DOCUMENTS_DIR");
        settingstest::InstalledTest::TearDown();
    }
    static std::set<std::wstring> Names(const std::vector<CString>& paths) {
        std::set<std::wstring> names;
        for (const CString& path : paths)
            names.insert(path.GetString());
        return names;
    }
    bool Exists(const wchar_t* path) const { return fs::exists(Native(path)); }

    std::string m_docs;
    std::optional<std::string> m_savedDocs;
};

// The dialog with the test's steps run once it is up; the script answers
// their message boxes, then the dialog is cancelled.
struct Probe : CSettingManaDlg {
    Probe(HINSTANCE resources, std::function<void(CSettingManaDlg&)> steps)
        : CSettingManaDlg(nullptr, resources), m_steps(std::move(steps)) {}
    BOOL OnInitDialog() override {
        CSettingManaDlg::OnInitDialog();
        if (m_steps) m_steps(*this);
        return TRUE;
    }
    std::function<void(CSettingManaDlg&)> m_steps;
};

void SelectProject(CSettingManaDlg& dialog, const wchar_t* name) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CSettingManaDlg::IDC_PROJECT));
    combo->SetCurSel(combo->FindStringExact(-1, name));
}

TEST_F(SettingManaTest, TheListFileGivesGroupsWhereverTheyStand) {
    setupdesk::FunctionSetMap groups;
    ASSERT_TRUE(setupdesk::ReadSettingManaFile(L"T:\\Road\\Sys\\SettingMana.xml", groups));
    ASSERT_EQ(groups.size(), 3u);
    const setupdesk::FunctionSet& layers = groups.at(L"图层");
    EXPECT_EQ(layers.Type, 1);
    EXPECT_EQ(layers.Prompt, L"图层标准");
    ASSERT_EQ(layers.Files.size(), 1u);
    EXPECT_EQ(layers.Files[0].File, L"Using\\*.xml");
    EXPECT_EQ(layers.Files[0].Sub, 1);
    EXPECT_EQ(groups.at(L"出图").Type, 2);
    EXPECT_EQ(groups.at(L"出图").Files[0].File, L"kvvrcfg.ini");
    // Unreadable: no groups.
    suitetest::WriteText(L"T:\\Road\\Using\\SettingMana.xml", L"<Settings><KVSetting Function=\"x\">");
    EXPECT_FALSE(setupdesk::ReadSettingManaFile(L"T:\\Road\\Using\\SettingMana.xml", groups));
    EXPECT_TRUE(groups.empty());
    EXPECT_FALSE(setupdesk::ReadSettingManaFile(L"T:\\Road\\Using\\none.xml", groups));
}

TEST_F(SettingManaTest, BackupFolderNamesVersionsAndEntries) {
    EXPECT_EQ(setupdesk::GetCadVersionTag(), L"R17");
    const struct {
        const wchar_t* folder;
        const wchar_t* version;
    } versions[] = {
        {L"D:\\设置文件_R16", L"R16"},
        {L"D:\\a_b\\设置_文件_R17", L"R17"},
        {L"D:\\Backup", L""},
        {L"设置文件_R16", L""},
        {L"D:\\x_", L""},
    };
    for (const auto& row : versions)
        EXPECT_EQ(setupdesk::GetBackupFolderVersion(row.folder), CString(row.version)) << row.folder;

    fs::create_directories(Native(L"T:\\Backup"));
    fs::create_directories(Native(L"T:\\Locked"));
    fs::permissions(Native(L"T:\\Locked"), fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directories(Native(L"U:\\Mine"));
    fs::create_directories(Native(L"\\\\server\\share"));
    // A folder outside every drive, as the session's documents folder is.
    const fs::path home = fs::path(Native(L"T:\\x")).parent_path().parent_path() / "home";
    fs::create_directories(home / "Docs");
    const std::wstring outside = platform::UnmapPath((home / "Docs").string());
    ASSERT_EQ(outside.rfind(L"\\", 0), 0u) << outside;
    const struct {
        std::wstring typed;
        bool valid;
        std::wstring used;
    } folders[] = {
        {L"T:\\Backup\\", true, L"T:\\Backup"},
        {L"T:\\Backup\\\\", true, L"T:\\Backup"},
        {L"T:\\New", true, L"T:\\New"},
        {L"T:\\New\\Deeper\\", true, L"T:\\New\\Deeper"},
        {L"T:/Backup", true, L"T:/Backup"},
        {L"U:\\Mine", true, L"U:\\Mine"},
        {outside + L"\\", true, outside},
        {outside + L"\\设置文件_R17", true, outside + L"\\设置文件_R17"},
        {L"\\\\server\\share\\", true, L"\\\\server\\share"},
        {L"\\\\server\\none", false, L""},
        {L"\\\\server", false, L""},
        {L"Q:\\Backup", false, L""},
        {L"Backup", false, L""},
        {L"", false, L""},
        {L"T:\\Road\\Using\\a.xml", false, L""},
        {L"T:\\Road\\Using\\a.xml\\below", false, L""},
        {L"T:\\Locked", false, L""},
        {L"T:\\Locked\\New", false, L""},
    };
    for (const auto& row : folders) {
        CString folder = row.typed.c_str();
        EXPECT_EQ(setupdesk::CheckBackupFolder(folder), row.valid) << platform::WideToUtf8(row.typed);
        if (row.valid) {
            EXPECT_EQ(folder, CString(row.used.c_str())) << platform::WideToUtf8(row.typed);
        }
    }
    fs::permissions(Native(L"T:\\Locked"), fs::perms::owner_write, fs::perm_options::add);

    const struct {
        const wchar_t* file;
        bool safe;
    } entries[] = {
        {L"Using\\*.xml", true}, {L"a..b.ini", true}, {L"..\\x", false},      {L"Using\\..\\..\\x", false},
        {L"\\etc\\x", false},    {L"C:\\x", false},   {L"Using/../x", false}, {L"", false},
    };
    for (const auto& row : entries)
        EXPECT_EQ(setupdesk::IsSafeSettingEntry(row.file), row.safe) << row.file;
}

TEST_F(SettingManaTest, PatternsEnterOnlyMatchingSubfoldersAndStayInsideTheRoot) {
    const CString root = L"T:\\Road";
    EXPECT_EQ(Names(setupdesk::ExpandSettingSources(root, FileUnit{L"Using\\*.xml", 1})),
              (std::set<std::wstring>{L"T:\\Road\\Using\\a.xml", L"T:\\Road\\Using\\sub.xml\\c.xml"}));
    EXPECT_EQ(Names(setupdesk::ExpandSettingSources(root, FileUnit{L"Using\\*.xml", 0})),
              (std::set<std::wstring>{L"T:\\Road\\Using\\a.xml"}));
    EXPECT_EQ(Names(setupdesk::ExpandSettingSources(root, FileUnit{L"Using\\b.txt", 0})),
              (std::set<std::wstring>{L"T:\\Road\\Using\\b.txt"}));
    EXPECT_TRUE(setupdesk::ExpandSettingSources(root, FileUnit{L"Using\\none.txt", 0}).empty());
    EXPECT_TRUE(setupdesk::ExpandSettingSources(L"T:\\Road\\Using", FileUnit{L"..\\secret.txt", 0}).empty());
    // A link out of the root is not followed.
    fs::create_symlink(Native(L"T:\\Road\\secret.txt"), Native(L"T:\\Road\\Using\\link.xml"));
    EXPECT_EQ(Names(setupdesk::ExpandSettingSources(root + L"\\Using", FileUnit{L"*.xml", 0})),
              (std::set<std::wstring>{L"T:\\Road\\Using\\a.xml"}));
    // The projects by name; an unreadable project file is skipped.
    const auto projects = setupdesk::FindSettingProjects(L"T:\\Projects");
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects.at(L"工程一"), L"T:\\Projects\\P1");
    EXPECT_EQ(projects.at(L"工程二"), L"T:\\Projects\\P2\\deep");
}

TEST_F(SettingManaTest, ExportToAFolderWithoutVersionMakesTheVersionedFolder) {
    CString folder;
    Probe dialog(Resources(), [&](CSettingManaDlg& d) {
        d.GetDlgItemText(CSettingManaDlg::IDC_FOLDER, folder);
        SelectProject(d, L"工程一");
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"T:\\Backup\\");
        fs::create_directories(Native(L"T:\\Backup"));
        d.Export();
    });
    Script(L"OK\ncancel");
    dialog.DoModal();
    EXPECT_EQ(folder, CString(platform::UnmapPath(m_docs).c_str()) + L"\\Tarvel市政道路\\设置文件_R17");
    EXPECT_TRUE(fs::is_directory(m_docs + "/Tarvel市政道路/设置文件_R17"));
    // The working copy of the list was made from the system copy.
    EXPECT_TRUE(Exists(L"T:\\Road\\Using\\SettingMana.xml"));
    for (const wchar_t* copied :
         {L"T:\\Backup\\设置文件_R17\\Using\\a.xml", L"T:\\Backup\\设置文件_R17\\Using\\sub.xml\\c.xml",
          L"T:\\Backup\\设置文件_R17\\kvvrcfg.ini"})
        EXPECT_TRUE(Exists(copied)) << copied;
    EXPECT_FALSE(Exists(L"T:\\Backup\\设置文件_R17\\Using\\other\\d.xml"));
    EXPECT_FALSE(Exists(L"T:\\Backup\\secret.txt"));
    EXPECT_FALSE(Exists(L"T:\\secret.txt"));
    EXPECT_TRUE(Said(L"配置文件导出完成!"));
}

// The folder the dialog offers, in the session's documents folder (outside
// every drive, as a session's is), is taken for export and import as it is
// offered; a folder that is not one the session can write is refused with
// nothing copied.
TEST_F(SettingManaTest, TheOfferedFolderIsTakenAndABadOneRefused) {
    const fs::path documents = fs::path(Native(L"T:\\x")).parent_path().parent_path() / "home" / "Documents";
    fs::create_directories(documents);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    const fs::path offered = documents / "Tarvel市政道路" / "设置文件_R17";
    fs::create_directories(Native(L"T:\\Locked"));
    fs::permissions(Native(L"T:\\Locked"), fs::perms::owner_write, fs::perm_options::remove);
    const struct {
        const char* name;
        const wchar_t* typed; // null: as offered
        bool exported;
        std::wstring said;
    } rows[] = {
        {"a file", L"T:\\Road\\Using\\a.xml", false, L"\"T:\\Road\\Using\\a.xml\"不是一个有效的目录，请重新选择。"},
        {"a read-only folder", L"T:\\Locked", false, L"\"T:\\Locked\"不是一个有效的目录，请重新选择。"},
        {"a relative folder", L"Backup", false, L"\"Backup\"不是一个有效的目录，请重新选择。"},
        {"as offered", nullptr, true, L"配置文件导出完成!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CString folder;
        Probe dialog(Resources(), [&](CSettingManaDlg& d) {
            d.GetDlgItemText(CSettingManaDlg::IDC_FOLDER, folder);
            SelectProject(d, L"工程一");
            if (row.typed) d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, row.typed);
            EXPECT_EQ(d.Export(), row.exported);
        });
        Script(L"OK\ncancel");
        dialog.DoModal();
        EXPECT_EQ(folder, CString(platform::UnmapPath(offered.string()).c_str()));
        EXPECT_TRUE(Said(row.said));
        EXPECT_EQ(fs::exists(offered / "Using" / "a.xml"), row.exported);
        EXPECT_EQ(fs::exists(offered / "kvvrcfg.ini"), row.exported);
        EXPECT_FALSE(Exists(L"T:\\Locked\\Using\\a.xml"));
        if (!row.exported) continue;
        // And back from it as offered.
        suitetest::WriteText(L"T:\\Road\\Using\\a.xml", L"changed");
        Probe imported(Resources(), [&](CSettingManaDlg& d) {
            SelectProject(d, L"工程一");
            EXPECT_TRUE(d.Import());
        });
        // OK to the incomplete group (the climbing one) and to the report.
        Script(L"OK\nOK\ncancel");
        imported.DoModal();
        EXPECT_EQ(suitetest::ReadText(L"T:\\Road\\Using\\a.xml"), L"T:\\Road\\Using\\a.xml");
        EXPECT_TRUE(Said(L"配置文件导入完成!"));
    }
    fs::permissions(Native(L"T:\\Locked"), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SettingManaTest, AnotherVersionIsRefusedForExportAndAskedForImport) {
    fs::create_directories(Native(L"T:\\设置文件_R16\\Using"));
    suitetest::WriteText(L"T:\\设置文件_R16\\Using\\a.xml", L"old");
    suitetest::WriteText(L"T:\\设置文件_R16\\kvvrcfg.ini", L"old project");
    Probe refused(Resources(), [&](CSettingManaDlg& d) {
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"T:\\设置文件_R16");
        EXPECT_FALSE(d.Export());
        EXPECT_FALSE(d.Import()); // answered No
    });
    Script(L"OK\nNO\ncancel");
    refused.DoModal();
    EXPECT_TRUE(Said(L"您选择的设置版本与软件版本(\"R17\")不对应，请重新设置备份目录!"));
    EXPECT_TRUE(Said(L"您选择的设置版本与软件版本\"R17\"不匹配，请确认一定要导入此版本的设置吗？"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Road\\Using\\a.xml").find("old"), std::string::npos);

    Probe imported(Resources(), [&](CSettingManaDlg& d) {
        SelectProject(d, L"工程一");
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"T:\\设置文件_R16");
        EXPECT_TRUE(d.Import());
    });
    // Yes to the version, OK to the incomplete group and to the report.
    Script(L"YES\nOK\nOK\ncancel");
    imported.DoModal();
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Road\\Using\\a.xml"), "old");
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Projects\\P1\\kvvrcfg.ini"), "old project");
    EXPECT_TRUE(Said(L"配置文件导入完成!"));
}

TEST_F(SettingManaTest, TicksFollowTheTreeAndEnableTheControls) {
    Probe dialog(Resources(), [&](CSettingManaDlg& d) {
        CTreeCtrl& tree = d.Tree();
        HTREEITEM software = tree.GetRootItem();
        HTREEITEM project = tree.GetNextSiblingItem(software);
        EXPECT_EQ(tree.GetItemText(software), L"软件设置");
        EXPECT_EQ(tree.GetItemText(project), L"工程设置");
        tree.SetCheck(project, FALSE);
        d.ApplyCheck(project);
        EXPECT_FALSE(tree.GetCheck(tree.GetChildItem(project)));
        EXPECT_FALSE(d.GetDlgItem(CSettingManaDlg::IDC_PROJECT)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        for (HTREEITEM child = tree.GetChildItem(software); child; child = tree.GetNextSiblingItem(child)) {
            tree.SetCheck(child, FALSE);
            d.ApplyCheck(child);
        }
        EXPECT_FALSE(tree.GetCheck(software));
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CSettingManaDlg::IDC_IMPORT)->IsWindowEnabled());
        HTREEITEM one = tree.GetChildItem(project);
        tree.SetCheck(one, TRUE);
        d.ApplyCheck(one);
        EXPECT_TRUE(tree.GetCheck(project));
        EXPECT_TRUE(d.GetDlgItem(CSettingManaDlg::IDC_PROJECT)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    });
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(SettingManaTest, AnEntryWithDotDotCopiesNothing) {
    // Only the group whose entry climbs out of its root is ticked.
    fs::create_directories(Native(L"T:\\Backup\\设置文件_R17"));
    suitetest::WriteText(L"T:\\Backup\\secret.txt", L"planted");
    Probe dialog(Resources(), [&](CSettingManaDlg& d) {
        CTreeCtrl& tree = d.Tree();
        for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
            for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child))
                tree.SetCheck(child, tree.GetItemText(child) == L"越界");
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"T:\\Backup\\设置文件_R17");
        EXPECT_FALSE(d.Export());
        EXPECT_FALSE(d.Import());
    });
    Script(L"OK\nOK\ncancel");
    dialog.DoModal();
    EXPECT_TRUE(Said(L"要导出的文件未进行设置，配置导出失败!"));
    EXPECT_TRUE(Said(L"目录下不存在备份设置,请重新选择目录"));
    EXPECT_FALSE(Exists(L"T:\\Backup\\设置文件_R17\\secret.txt"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Road\\secret.txt").find("planted"), std::string::npos);
}

TEST_F(SettingManaTest, ImportWithoutProjectsReportsProjectFilesAsNotPlaceable) {
    fs::remove_all(Native(L"T:\\Projects"));
    fs::create_directories(Native(L"T:\\Backup\\设置文件_R17\\Using"));
    suitetest::WriteText(L"T:\\Backup\\设置文件_R17\\Using\\a.xml", L"backup");
    suitetest::WriteText(L"T:\\Backup\\设置文件_R17\\kvvrcfg.ini", L"backup project");
    Probe dialog(Resources(), [&](CSettingManaDlg& d) {
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"T:\\Backup");
        EXPECT_TRUE(d.Import());
    });
    // No project: told once; the versioned subfolder is taken; one group is
    // incomplete (the climbing one).
    Script(L"OK\nOK\nOK\ncancel");
    dialog.DoModal();
    EXPECT_TRUE(Said(L"没有找到需要被导入设置的工程，软件将会继续并且忽略掉工程设置。"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Road\\Using\\a.xml"), "backup");
    EXPECT_TRUE(Said(L"配置文件导入完成!"));
}

TEST_F(SettingManaTest, AnEmptyOrInvalidFolderIsRefused) {
    Probe dialog(Resources(), [&](CSettingManaDlg& d) {
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"");
        EXPECT_FALSE(d.Export());
        d.SetDlgItemText(CSettingManaDlg::IDC_FOLDER, L"\\\\server\\share");
        EXPECT_FALSE(d.Import());
    });
    Script(L"OK\nOK\ncancel");
    dialog.DoModal();
    EXPECT_TRUE(Said(L"备份目录不能为空!"));
    EXPECT_TRUE(Said(L"\"\\\\server\\share\"不是一个有效的目录，请重新选择。"));
}

} // namespace
