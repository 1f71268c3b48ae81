// The product list: entries of both kinds, Product.Config, the images, the
// profile copies and what unload deletes.
#include "productfixture.h"

#include "launchpad/images/buttonimage.h"

#include "base/interaction.h"
#include "win/env.h"

#include <fstream>

namespace lptest {
namespace {

using launchpad::Products;
using launchpad::SOFTWARE;

class ProductsTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        launchpad::ImageCounter() = 0;
        launchpad::ProfileCounter() = 0;
    }
    void TearDown() override {
        launchpad::DeleteTempFiles();
        LoaderTest::TearDown();
    }
    static std::wstring Native(const CString& path) { return suitetest::Native(path.GetString()).wstring(); }
};

TEST_F(ProductsTest, TheStartupLispFileFollowsTheHostVersion) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"15.06s", L"Acad2000.lsp"}, {L"16.0", L"Acad2004.lsp"}, {L"16.1s", L"Acad2005.lsp"},
        {L"16.2s", L"Acad2006.lsp"},  {L"17.0s", L"Acad2007.lsp"}, {L"17.1", L"Acad2008.lsp"},
        {L"17.2s", L"Acad2009.lsp"},  {L"18.0", L"Acad2010.lsp"},  {L"18.1s", L"Acad2011.lsp"},
        {L"18.2s", L"Acad2012.lsp"},  {L"19.0s", L"Acad2000.lsp"}, {L"", L"Acad2000.lsp"},
    };
    for (const auto& [version, file] : cases) EXPECT_STREQ(launchpad::StartupLispFileName(version), file) << version;
}

TEST_F(ProductsTest, CommandsMustBePlainNames) {
    const std::pair<const wchar_t*, bool> cases[] = {{L"ROAD", true},   {L"kv_app-2", true}, {L"A;B", false},
                                                     {L"A B", false},   {L"", false},        {L"(X)", false},
                                                     {L"道路", false}, {L"^C", false}};
    for (const auto& [command, plain] : cases) EXPECT_EQ(launchpad::IsPlainCommandName(command), plain) << command;
}

TEST_F(ProductsTest, ProfileLinesExpandTheLoadersOwnVariablesFirst) {
    SandboxEnv().Set("InstallDir", "C:\\Users\\own");
    SandboxEnv().Set("DEMO_SUP", "E:\\sup");
    SOFTWARE record;
    record.InstallDir = L"D:\\Demo";
    record.ProfileName = L"RoadProf";
    struct Case {
        const wchar_t* line;
        const wchar_t* acadDir;
        const wchar_t* written;
    };
    const Case cases[] = {
        {L"  \"%InstallDir%\\sup\"", L"C:\\CAD", L"\"D:\\\\Demo\\\\sup\""},
        {L"%InstallDir%\\sup", L"C:\\CAD", L"D:\\Demo\\sup"},
        {L"\t\"%ACADDir%\\fonts\";\"%ProfileName%\"", L"C:\\CAD", L"\"C:\\\\CAD\\\\fonts\";\"RoadProf\""},
        {L"\"%ACADDir%\\fonts\"", L"", L"\"\\\\fonts\""},
        {L"%DEMO_SUP%\\a;%NOT_SET%;100%", L"", L"E:\\sup\\a;%NOT_SET%;100%"},
        {L"%installdir%", L"", L"D:\\Demo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(launchpad::ExpandProfileLine(c.line, record, c.acadDir), c.written);
    }
    // The user's own variable is not touched.
    wchar_t value[64] = {};
    GetEnvironmentVariable(L"InstallDir", value, 64);
    EXPECT_STREQ(value, L"C:\\Users\\own");
}

TEST_F(ProductsTest, ProductConfigIsFoundInTheFolderOrTheFirstSubfolder) {
    suitetest::WriteBytes(L"T:\\one\\Product.Config", "x");
    suitetest::WriteBytes(L"T:\\one\\a\\Product.Config", "x");
    suitetest::WriteBytes(L"T:\\two\\b\\Product.Config", "x");
    suitetest::WriteBytes(L"T:\\two\\c\\Product.Config", "x");
    suitetest::WriteBytes(L"T:\\three\\a\\deeper\\Product.Config", "x");
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"T:\\one", L"T:\\one\\Product.Config"},
        {L"T:\\two", L"T:\\two\\b\\Product.Config"},
        {L"T:\\three", nullptr},
        {L"T:\\none", nullptr},
    };
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(folder);
        CString path = L"unchanged";
        EXPECT_EQ(launchpad::FindProductConfig(folder, path), expected != nullptr);
        EXPECT_EQ(Native(path), expected ? suitetest::Native(expected).wstring() : Native(L"unchanged"));
    }
}

TEST_F(ProductsTest, TheListHoldsTheReadableEntriesInEnumerationOrder) {
    WriteProductFixture();
    Script(L"OK");
    launchpad::BuildApplicationList();

    struct Row {
        const wchar_t* command;
        const wchar_t* name;
        bool legacy;
        int id;
        const wchar_t* installDir;
    };
    const Row rows[] = {
        {L"ROAD", L"道路", false, 3, L"T:\\apps\\road"},   {L"SUBB", L"Tarvel软件", false, 5, L"T:\\apps\\sub"},
        {L"DEMO", L"演示", true, 0, L"T:\\legacy"},        {L"PLAIN", L"平", true, 0, L"T:\\plain"},
        {L"ROAD", L"道路", false, 3, L"T:\\apps\\road"},   {L"NOPROF", L"二", true, 0, L"T:\\plain"},
    };
    const auto& list = Products();
    ASSERT_EQ(list.GetSize(), static_cast<INT_PTR>(std::size(rows)));
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        SCOPED_TRACE(rows[i].command);
        EXPECT_EQ(list[i].Command, rows[i].command);
        EXPECT_EQ(list[i].ProductName, rows[i].name);
        EXPECT_EQ(list[i].bLegacy, rows[i].legacy);
        EXPECT_EQ(list[i].ProductId, rows[i].id);
        EXPECT_EQ(list[i].InstallDir, rows[i].installDir);
    }
    // The configured product's settings; the legacy product's paths.
    EXPECT_EQ(list[0].ToolbarButtonName, L"Btn");
    EXPECT_EQ(list[0].ProfileName, L"Prof");
    EXPECT_EQ(list[2].ProfileName, L"DemoProf");
    EXPECT_EQ(list[2].AcadRxPath, L"T:\\legacy\\boot\\Acad.rx");
    EXPECT_EQ(list[2].StartupLispPath, L"T:\\legacy\\boot\\Acad2007.lsp");
    // Images that do not exist fall back to the loader's own.
    const CString* own = launchpad::LoaderImages();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        EXPECT_EQ(list[i].SmallIcon, own[0]);
        EXPECT_EQ(list[i].LargeIcon, own[1]);
        EXPECT_TRUE(list[i].bSmallIconTemp && list[i].bLargeIconTemp);
    }
    // Profile copies: the expanded file, or none.
    EXPECT_EQ(suitetest::ReadBytes(list[0].ProfileFile.GetString()), "\"T:\\\\apps\\\\road\\\\sup\"\r\nplain\\line\r\n");
    EXPECT_EQ(suitetest::ReadBytes(list[2].ProfileFile.GetString()), "\"DemoProf\"\r\n");
    EXPECT_TRUE(list[3].ProfileFile.IsEmpty());
    EXPECT_TRUE(list[5].ProfileFile.IsEmpty());

    EXPECT_EQ(TracesStartingWith(L"KV::Error:GetProductName"),
              std::vector<std::wstring>{L"KV::Error:GetProductName SubKey=Software\\Nothing"});
    EXPECT_EQ(TracesStartingWith(L"KV::Error:GetProfileFilePath"),
              (std::vector<std::wstring>{L"KV::Error:GetProfileFilePath SubKey=Plain",
                                         L"KV::Error:GetProfileFilePath SubKey=Plain2",
                                         L"KV::Error:GetProfileFilePath SubKey=Plain3"}));
    EXPECT_EQ(TracesStartingWith(L"KV::Error:GetInstallDirRegKeyName"),
              std::vector<std::wstring>{L"KV::Error:GetInstallDirRegKeyName SubKey=Plain3"});
    EXPECT_EQ(TracesStartingWith(L"KV::Error:ReadProductConfig ID=1").size(), 1u);
    EXPECT_EQ(TracesStartingWith(L"KV::Error:Command").size(), 1u);
    EXPECT_EQ(TracesStartingWith(L"KV::Error:GetProfileName").size(), 0u);

    // One box for the malformed file, with its line and position.
    int boxes = 0;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"配置文件错误：") != std::wstring::npos) {
            ++boxes;
            EXPECT_NE(line.find(L"\nURL："), std::wstring::npos) << line;
            EXPECT_NE(line.find(L"\n第 4 行，位置："), std::wstring::npos) << line;
        }
    EXPECT_EQ(boxes, 1);
}

TEST_F(ProductsTest, ALegacyEntryWithoutAProfileNameIsLeftOutWithATrace) {
    WriteEntry(L"x", {{L"RegPath", L"Own"}, {L"InstallDirRegKeyName", L"Dir"}, {L"Command", L"X"}});
    WriteValues(L"Own", {{L"ProductName", L"x"}, {L"Dir", L"T:\\x"}});
    launchpad::BuildApplicationList();
    EXPECT_EQ(Products().GetSize(), 0);
    EXPECT_EQ(TracesStartingWith(L"KV::Error:GetProfileName"),
              std::vector<std::wstring>{L"KV::Error:GetProfileName SubKey=Own"});
}

TEST_F(ProductsTest, ProfileCopiesSkipLeftOverNamesAndUnloadDeletesWhatTheBuildMade) {
    WriteProductFixture();
    Script(L"OK");
    const fs::path folder = NativeTempFolder();
    std::ofstream(folder / "KvApp0.arg") << "old";
    std::ofstream(folder / "KvApp1.arg") << "old";
    const fs::path target = m_root / "target.txt";
    std::ofstream(target) << "untouched";
    fs::create_symlink(target, folder / "KvApp2.arg");
    launchpad::BuildApplicationList();
    ASSERT_GE(Products().GetSize(), 1);
    EXPECT_EQ(suitetest::Native(Products()[0].ProfileFile.GetString()), folder / "KvApp3.arg");
    EXPECT_EQ(suitetest::ReadBytes(target.wstring()), "untouched");
    launchpad::DeleteTempFiles();
    // Only what was there before stays.
    EXPECT_EQ(TempNames(), (std::vector<std::string>{"KvApp0.arg", "KvApp1.arg", "KvApp2.arg"}));
}

} // namespace
} // namespace lptest
