// The updater's start-up, command line and settings file, in the sandbox's
// registry and drive T:.
#include "patchkit/patchkit.h"
#include "patchkit/settings.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "testkit/sandbox.h"
#include "ui/docview.h"
#include "win/files.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::wstring kSettings = L"T:\\kit\\settings.xml";

void SetMachineString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  RegStringBytes(value.size() + 1));
    RegCloseKey(h);
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { sandbox.Env().Set("PATCHKIT_DATA_ROOT", "T:\\data"); }

    CPatchkitSettings LoadText(const std::wstring& body) {
        suitetest::WriteText(kSettings, L"<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Patchkit>" + body +
                                            L"</Patchkit>\n");
        CPatchkitSettings settings;
        EXPECT_TRUE(settings.Load(kSettings.c_str()));
        return settings;
    }

    suitetest::Sandbox sandbox{"patchkit-settings"};
};

TEST_F(SettingsTest, FindsTheFileBesideTheProgramThenInTheDataRoot) {
    struct Case {
        const char* what;
        std::wstring name;
        std::vector<std::wstring> files;
        std::wstring found;
        std::wstring second;
    };
    const Case cases[] = {
        {"beside the program", L"a.xml", {L"T:\\prog\\a.xml", L"T:\\data\\Tarvel\\patchkit\\a.xml"},
         L"T:\\prog\\a.xml", L"T:\\data\\Tarvel\\patchkit\\a.xml"},
        {"in the data root", L"a.xml", {L"T:\\data\\Tarvel\\patchkit\\a.xml"}, L"T:\\data\\Tarvel\\patchkit\\a.xml",
         L"T:\\data\\Tarvel\\patchkit\\a.xml"},
        {"neither", L"a.xml", {}, L"", L"T:\\data\\Tarvel\\patchkit\\a.xml"},
        {"an absolute name is two impossible candidates", L"T:\\kit\\a.xml", {L"T:\\kit\\a.xml"}, L"",
         L"T:\\data\\Tarvel\\patchkit\\T:\\kit\\a.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::Sandbox own{"patchkit-find"};
        for (const auto& file : c.files) suitetest::WriteText(file, L"<S/>");
        CString second;
        EXPECT_EQ(std::wstring(FindSettingsFile(c.name.c_str(), L"T:\\prog\\", L"T:\\data", second).GetString()),
                  c.found);
        EXPECT_EQ(std::wstring(second.GetString()), c.second);
    }
}

TEST_F(SettingsTest, TheLastParameterNamesTheFile) {
    struct Case {
        std::vector<std::wstring> arguments;
        std::wstring file;
    };
    const Case cases[] = {
        {{L"a.xml", L"b.xml"}, L"b.xml"},
        {{L"a.xml", L"/b.xml"}, L"b.xml"},
        {{L"a.xml", L"-b.xml"}, L"b.xml"},
        {{L"  c.xml \t"}, L"c.xml"},
        {{}, L""},
    };
    for (const Case& c : cases) {
        ui::SetCommandLine(c.arguments);
        CPatchkitApp app;
        CCmdLine cmdLine;
        app.ParseCommandLine(cmdLine);
        EXPECT_EQ(std::wstring(cmdLine.m_settingsFile.GetString()), c.file);
    }
    ui::SetCommandLine({});
}

TEST_F(SettingsTest, StartUpReportsAMissingFileWithTheSecondCandidate) {
    auto& interaction = platform::Interaction::Instance();
    struct Case {
        std::vector<std::wstring> arguments;
        std::vector<std::wstring> transcript;
    };
    const Case cases[] = {
        {{}, {}},
        {{L"T:\\kit\\none.xml"},
         {L"错误：配置文件\"T:\\data\\Tarvel\\patchkit\\T:\\kit\\none.xml\"不存在！", L"IDOK"}},
    };
    for (const Case& c : cases) {
        interaction.Reset();
        if (!c.transcript.empty()) interaction.Push(L"ok");
        ui::SetCommandLine(c.arguments);
        CPatchkitApp app;
        EXPECT_FALSE(app.InitInstance());
        const auto transcript = interaction.Transcript();
        ASSERT_EQ(transcript.size(), c.transcript.size());
        for (std::size_t i = 0; i < transcript.size(); ++i)
            EXPECT_NE(transcript[i].find(c.transcript[i]), std::wstring::npos)
                << std::string(transcript[i].begin(), transcript[i].end());
        EXPECT_FALSE(interaction.RanDry());
    }
    ui::SetCommandLine({});
}

TEST_F(SettingsTest, StartUpLoadsTheFileFromTheDataRoot) {
    SetMachineString(L"Software\\Tarvel\\Road", L"Version", L"4.1");
    suitetest::WriteText(L"T:\\data\\Tarvel\\patchkit\\road.xml",
                         L"<S><ProductVersion Value=\"Software\\Tarvel\\Road\\Version\"/></S>");
    ui::SetCommandLine({L"road.xml"});
    CPatchkitApp app;
    EXPECT_FALSE(app.InitInstance());
    ui::SetCommandLine({});
    EXPECT_EQ(std::wstring(GetPatchkitSettings().GetProductVersion().GetString()), L"4.1");
}

TEST_F(SettingsTest, ReadsTheRegistryLocations) {
    SetMachineString(L"Software\\Tarvel\\Road", L"Name", L"道路设计");
    SetMachineString(L"Software\\Tarvel\\Road", L"SP", L" 2 ");
    SetMachineString(L"Software\\Tarvel\\Road", L"Blank", L"  ");
    const CPatchkitSettings settings = LoadText(L"<ProductName Value=\"Software\\Tarvel\\Road\\Name\"/>"
                                                L"<ServicePack Value=\"Software\\Tarvel\\Road\\SP\"/>");
    EXPECT_EQ(std::wstring(settings.GetProductName().GetString()), L"道路设计");
    EXPECT_EQ(std::wstring(settings.GetServicePack().GetString()), L"2");

    struct Case {
        std::wstring element;
        std::wstring servicePack;
    };
    const Case cases[] = {
        {L"<ServicePack Value=\"Software\\Tarvel\\Road\\None\"/>", L"0"},
        {L"<ServicePack Value=\"Software\\Tarvel\\Nowhere\\SP\"/>", L"0"},
        {L"<ServicePack Value=\"Software\\Tarvel\\Road\\Blank\"/>", L"0"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(LoadText(c.element).GetServicePack().GetString()), c.servicePack) << c.element;
}

TEST_F(SettingsTest, ReadsSwitchesAsNumbersGreaterThanZero) {
    struct Case {
        std::wstring enabled, beta;
        bool isEnabled, isBeta;
    };
    const Case cases[] = {
        {L"0", L"2", false, true}, {L"-1", L"0", false, false}, {L"x", L"x", false, false},
        {L"2", L"-1", true, false}, {L" 3", L"1", true, true}, {L"1x", L"1e2", false, false},
    };
    for (const Case& c : cases) {
        const CPatchkitSettings settings =
            LoadText(L"<Enabled>" + c.enabled + L"</Enabled><CheckBeta>" + c.beta + L"</CheckBeta>");
        EXPECT_EQ(settings.IsEnabled(), c.isEnabled) << c.enabled;
        EXPECT_EQ(settings.GetCheckBeta(), c.isBeta) << c.beta;
    }
    const CPatchkitSettings dated = LoadText(L"<LastCheckDate>2024/3/5</LastCheckDate><CheckPeriod>7</CheckPeriod>");
    EXPECT_EQ(dated.GetCheckPeriod(), 7);
    const std::time_t t = dated.GetLastCheckDate();
    std::tm tm{};
    ASSERT_NE(localtime_r(&t, &tm), nullptr);
    EXPECT_EQ(tm.tm_year + 1900, 2024);
    EXPECT_EQ(tm.tm_mon + 1, 3);
    EXPECT_EQ(tm.tm_mday, 5);
    EXPECT_EQ(tm.tm_hour, 0);
    // A date that is not three whole numbers reads as none.
    for (const wchar_t* text : {L"2024/3/5x", L"2024/3", L"2024/3.0/5", L"2024/1e1/5"})
        EXPECT_EQ(LoadText(std::wstring(L"<LastCheckDate>") + text + L"</LastCheckDate>").GetLastCheckDate(), 0)
            << text;
}

TEST_F(SettingsTest, JoinsTheUpdateListUrl) {
    struct Case {
        std::wstring server, updateUrl, url;
    };
    const Case cases[] = {
        {L"http://h", L"//\\list.xml", L"http://h/list.xml"},
        {L"http://h/", L"list.xml", L"http://h//list.xml"},
        {L"https://h", L"\\/list.xml", L"https://h//list.xml"},
    };
    for (const Case& c : cases) {
        const CPatchkitSettings settings =
            LoadText(L"<Server>" + c.server + L"</Server><UpdateURL>" + c.updateUrl + L"</UpdateURL>");
        EXPECT_EQ(std::wstring(settings.GetUpdateListUrl().GetString()), c.url);
    }
}

TEST_F(SettingsTest, ExpandsTheLocalFolderAndMakesItsTree) {
    const CPatchkitSettings settings = LoadText(L"<LocalFolder>%Common AppData%\\Tarvel\\下载</LocalFolder>");
    EXPECT_EQ(std::wstring(settings.GetLocalFolder().GetString()), L"T:\\data\\Tarvel\\下载");
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\data\\Tarvel\\下载"));
}

TEST_F(SettingsTest, MakesFolderTrees) {
    suitetest::WriteText(L"T:\\kit\\file", L"x");
    struct Case {
        std::wstring path;
        bool made;
    };
    const Case cases[] = {
        {L"T:\\kit\\a\\b", true}, {L"T:\\kit\\a\\b\\", true}, {L"T:\\kit\\file\\c", false},
        {L"T:\\", false},         {L"\\\\server\\share", false}, {L"relative\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeFolderTree(c.path.c_str()), c.made) << std::string(c.path.begin(), c.path.end());
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\kit\\a\\b"));
}

// The server is trusted as set by the installation only from a settings
// file beside the program that no other user may write; the shared data
// root's never is.
TEST_F(SettingsTest, OnlyTheInstallationsOwnSettingsFileIsProtected) {
    namespace fs = std::filesystem;
    suitetest::WriteText(L"T:\\prog\\a.xml", L"<S/>");
    suitetest::WriteText(L"T:\\prog\\open.xml", L"<S/>");
    suitetest::WriteText(L"T:\\data\\Tarvel\\patchkit\\a.xml", L"<S/>");
    suitetest::WriteText(L"T:\\elsewhere\\a.xml", L"<S/>");
    fs::permissions(suitetest::Native(L"T:\\prog\\open.xml"), fs::perms::others_write, fs::perm_options::add);
    fs::create_symlink(suitetest::Native(L"T:\\elsewhere\\a.xml"), suitetest::Native(L"T:\\prog\\link.xml"));
    const struct {
        const wchar_t* file;
        bool protectedFile;
    } rows[] = {
        {L"T:\\prog\\a.xml", true},
        {L"T:\\prog\\open.xml", false},
        {L"T:\\prog\\link.xml", false},
        {L"T:\\data\\Tarvel\\patchkit\\a.xml", false},
        {L"T:\\elsewhere\\a.xml", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsProtectedSettingsFile(row.file, L"T:\\prog\\"), row.protectedFile) << fs::path(row.file);
    fs::permissions(suitetest::Native(L"T:\\prog"), fs::perms::group_write, fs::perm_options::add);
    EXPECT_FALSE(IsProtectedSettingsFile(L"T:\\prog\\a.xml", L"T:\\prog\\")) << "a folder others may write";
}

// Packages go to a folder of the user's own: the configured one only when
// it is one, else the user's local data folder, made for the user alone.
TEST_F(SettingsTest, PackagesGoToAFolderOfTheUsersOwn) {
    namespace fs = std::filesystem;
    sandbox.Env().Set("XDG_DATA_HOME", suitetest::Native(L"T:\\localdata").string());
    wchar_t local[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local), S_OK);
    std::wstring own = local;
    while (!own.empty() && (own.back() == L'\\' || own.back() == L'/')) own.pop_back();
    own += L"\\Tarvel\\patchkit\\Packages";
    fs::create_directories(suitetest::Native(L"T:\\shared"));
    fs::permissions(suitetest::Native(L"T:\\shared"), fs::perms::all);
    fs::create_directories(suitetest::Native(L"T:\\mine"));
    fs::create_directory_symlink(suitetest::Native(L"T:\\mine"), suitetest::Native(L"T:\\kit\\linked"));
    const struct {
        const wchar_t* configured;
        std::wstring used;
    } rows[] = {
        {L"T:\\kit\\down", L"T:\\kit\\down"},
        {L"T:\\data\\Tarvel\\patchkit\\Packages", own},
        {L"T:\\shared", own},
        {L"T:\\kit\\linked", own},
        {L"", own},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(std::wstring(UserPackageFolder(row.configured, L"T:\\data").GetString()), row.used)
            << fs::path(row.configured);
    }
    EXPECT_EQ(fs::status(suitetest::Native(own)).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SettingsTest, ABadFileKeepsTheSettingsAndResolvesNoEntity) {
    CPatchkitSettings settings;
    suitetest::WriteText(kSettings, L"<S><Server>http://kept</Server></S>");
    ASSERT_TRUE(settings.Load(kSettings.c_str()));
    suitetest::WriteText(kSettings, L"<S><Server>http://lost</Server>");
    EXPECT_FALSE(settings.Load(kSettings.c_str()));
    EXPECT_FALSE(settings.Load(L"T:\\kit\\none.xml"));
    EXPECT_EQ(std::wstring(settings.GetServer().GetString()), L"http://kept");

    suitetest::WriteText(L"T:\\kit\\secret.txt", L"SECRET");
    const std::string secret = suitetest::Native(L"T:\\kit\\secret.txt").string();
    const std::wstring doctype = L"<!DOCTYPE S [<!ENTITY x SYSTEM \"file://" +
                                 std::wstring(secret.begin(), secret.end()) + L"\">]>";
    suitetest::WriteText(kSettings, doctype + L"<S><Server>http://h/&x;</Server></S>");
    settings.Load(kSettings.c_str());
    EXPECT_EQ(std::wstring(settings.GetServer().GetString()).find(L"SECRET"), std::wstring::npos);
}

} // namespace
