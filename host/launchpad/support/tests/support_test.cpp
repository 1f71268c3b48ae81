// The loader's private temporary folder, its numbered files, the trace and
// the registry helpers.
#include "lpfixture.h"

#include "win/fileio.h"
#include "win/handle.h"

#include <sys/stat.h>

#include <fstream>

namespace lptest {
namespace {

using SupportTest = LoaderTest;

// Plants files, links and registry values, calls the support helpers on them, and checks both the
// answer and what had to stay untouched. The folder tests compare the helpers' work with the
// native file system through suitetest::Native, so modes and links are seen as the system keeps
// them. The trace test counts on the fixture's SetUp having emptied the debugger log. The registry
// test writes with the helpers before it reads with them.
TEST_F(SupportTest, TheFolderIsMadeOwnerOnlyAndNumberedNamesPassOverWhatExists) {
    const fs::path folder = NativeTempFolder();
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folder.filename(), "launchpad");
    EXPECT_EQ(folder.parent_path().filename(), "Tarvel");
    for (const fs::path& level : {folder, folder.parent_path()}) {
        struct stat info{};
        ASSERT_EQ(::lstat(level.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
    }
    std::ofstream(folder / "KvApp0.arg") << "left over";
    // A link planted at the next free name is passed over; its target stays.
    const fs::path target = fs::path(m_root) / "target.txt";
    std::ofstream(target) << "untouched";
    fs::create_symlink(target, folder / "KvApp1.arg");

    // Numbers 0 and 1 are taken by the file and the link, so the call tries 0, 1 and 2, creates
    // KvApp2.arg and leaves the counter at 3.
    int counter = 0;
    CString path;
    const HANDLE file = launchpad::CreateNumberedFile(L"KvApp", L".arg", counter, path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(suitetest::Native(path.GetString()).filename(), "KvApp2.arg");
    EXPECT_EQ(counter, 3);
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "untouched");
}

TEST_F(SupportTest, AFolderThatIsALinkOrAFileIsRefusedAndNoFileIsMade) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, temp);
    // The path is put together by hand because NativeTempFolder would create the folder and expect
    // it to be accepted.
    const fs::path tarvel = suitetest::Native(std::wstring(temp) + L"Tarvel");
    const fs::path elsewhere = fs::path(m_root) / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        void (*plant)(const fs::path& tarvel, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"Tarvel is a link", [](const fs::path& t, const fs::path& e) { fs::create_directory_symlink(e, t); }},
        {"launchpad is a link",
         [](const fs::path& t, const fs::path& e) {
             fs::create_directories(t);
             fs::create_directory_symlink(e, t / "launchpad");
         }},
        {"launchpad is a file",
         [](const fs::path& t, const fs::path&) {
             fs::create_directories(t);
             std::ofstream(t / "launchpad") << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case or the set-up left. remove_all deletes a link without
        // following it, so elsewhere survives for the next case.
        fs::remove_all(tarvel);
        c.plant(tarvel, elsewhere);
        CString folder;
        EXPECT_FALSE(launchpad::LoaderTempFolder(folder));
        int counter = 0;
        CString path;
        EXPECT_EQ(launchpad::CreateNumberedFile(L"KvApp", L".bmp", counter, path), INVALID_HANDLE_VALUE);
        // Had a link been followed, a launchpad folder or a KvApp file would now lie in elsewhere.
        EXPECT_TRUE(fs::is_empty(elsewhere));
        fs::remove_all(tarvel);
    }
}

TEST_F(SupportTest, TraceIsCutAt511CharactersWithoutALineEnd) {
    const std::wstring longText(600, L'x');
    launchpad::DebugTrace(L"KV::%s", longText.c_str());
    launchpad::DebugTrace(L"KV::Error:GetProductName SubKey=%s", L"Software\\Demo");
    const auto lines = Traces();
    // Each DebugTrace call makes one entry. The first text is 4 + 600 = 604 characters long and is
    // cut to 511; the second is short and arrives whole.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 511u);
    EXPECT_EQ(lines[1], L"KV::Error:GetProductName SubKey=Software\\Demo");
}

TEST_F(SupportTest, RegistryHelpersLeaveTheOutputAsItWasOnFailure) {
    const wchar_t* key = L"Software\\Demo";
    EXPECT_TRUE(launchpad::WriteRegString(HKEY_LOCAL_MACHINE, key, L"Name", L"道路"));
    EXPECT_TRUE(launchpad::WriteRegDword(HKEY_LOCAL_MACHINE, key, L"Count", 4));
    // Values that no stored entry holds, so a helper that wrote to its output on failure would
    // show up below.
    CString text = L"kept";
    DWORD number = 7;
    EXPECT_FALSE(launchpad::ReadRegString(HKEY_LOCAL_MACHINE, key, L"Missing", text));
    EXPECT_FALSE(launchpad::ReadRegString(HKEY_LOCAL_MACHINE, L"Software\\None", L"Name", text));
    EXPECT_FALSE(launchpad::ReadRegDword(HKEY_LOCAL_MACHINE, key, L"Missing", number));
    EXPECT_EQ(text, L"kept");
    EXPECT_EQ(number, 7u);
    EXPECT_TRUE(launchpad::ReadRegString(HKEY_LOCAL_MACHINE, key, L"Name", text));
    EXPECT_TRUE(launchpad::ReadRegDword(HKEY_LOCAL_MACHINE, key, L"Count", number));
    EXPECT_EQ(text, L"道路");
    EXPECT_EQ(number, 4u);
}

} // namespace
} // namespace lptest
