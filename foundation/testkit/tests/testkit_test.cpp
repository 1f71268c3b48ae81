// The test kit itself: the sandbox puts the environment back, CStrings print
// as text, a program run keeps its standard error apart where asked, and the
// installation step lays the folder out and registers it.
#include "testkit/install.h"
#include "testkit/kittest.h"
#include "testkit/programrun.h"
#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include "install/install.h"

#include "commonkit/regkey.h"
#include "makerlibs/corelib.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include "base/winconst.h"
#include "win/env.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/mapping.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using suitetest::KitTest;

TEST(SandboxTest, PutsTheEnvironmentBackAndLeavesNothingBehind) {
    auto before = suitetest::GetEnv("SUITE_REGISTRY_DIR");
    unsetenv("SUITE_TESTKIT_PROBE");
    fs::path root;
    {
        suitetest::Sandbox box;
        root = box.Root();
        box.Env().Set("SUITE_TESTKIT_PROBE", "1");
        box.Env().Set("SUITE_TESTKIT_PROBE", "2"); // saved once, at its first change
        EXPECT_EQ(suitetest::GetEnv("SUITE_REGISTRY_DIR"), (root / "registry").string());
        EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\kit")));
        EXPECT_EQ(suitetest::Native(L"T:\\kit"), root / "t" / "kit");
    }
    EXPECT_EQ(suitetest::GetEnv("SUITE_REGISTRY_DIR"), before);
    EXPECT_EQ(suitetest::GetEnv("SUITE_TESTKIT_PROBE"), std::nullopt);
    EXPECT_FALSE(fs::exists(root));
}

// Two test programs at once: a named mapping and the temporary folder of
// one are not the other's (a fork with a sandbox of its own stands for the
// second program).
TEST(SandboxTest, TestProgramsSideBySideShareNoNamedObjectAndNoTemporaryFolder) {
    const auto sessionBefore = suitetest::GetEnv("SUITE_SESSION");
    const auto tempBefore = suitetest::GetEnv("TMPDIR");
    const std::wstring name = L"testkit.SideBySide." + std::to_wstring(::getpid());
    {
        suitetest::Sandbox box;
        EXPECT_EQ(fs::temp_directory_path(), box.Root() / "tmp");
        EXPECT_TRUE(fs::is_directory(box.Root() / "tmp"));
        HANDLE ours = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
        ASSERT_NE(ours, nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            int code = 0;
            {
                suitetest::Sandbox other;
                HANDLE seen = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
                if (seen != nullptr) code |= 1;
                if (fs::temp_directory_path() == box.Root() / "tmp") code |= 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the other program saw our mapping";
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the other program had our temporary folder";
        // Every test of the program is in the one session.
        const auto session = suitetest::GetEnv("SUITE_SESSION");
        {
            suitetest::Sandbox next;
            EXPECT_EQ(suitetest::GetEnv("SUITE_SESSION"), session);
        }
        CloseHandle(ours);
    }
    EXPECT_EQ(suitetest::GetEnv("SUITE_SESSION"), sessionBefore);
    EXPECT_EQ(suitetest::GetEnv("TMPDIR"), tempBefore);
}

// A run's standard error goes with its output, or apart from the output
// a test parses (and into the failure's words); each argument is one word,
// a quote in it kept. A reader script of the test's own is gone afterwards.
TEST(ProgramRunTest, StandardErrorStaysApartWhereAskedAndTheScriptGoes) {
    suitetest::Sandbox sandbox("programrun");
    const std::vector<std::string> words = {"-c", "printf '%s|' \"$0\"; echo err >&2; exit 3", "it's"};
    const suitetest::ProgramRun together = suitetest::RunProgram("sh", words);
    ASSERT_TRUE(together.started);
    EXPECT_TRUE(together.exited);
    EXPECT_EQ(together.code, 3);
    EXPECT_FALSE(together.Succeeded());
    EXPECT_EQ(together.output, "it's|err\n");
    EXPECT_EQ(together.errors, "");
    const suitetest::ProgramRun apart = suitetest::RunProgram("sh", words, suitetest::ErrorStream::kApart);
    EXPECT_EQ(apart.code, 3);
    EXPECT_EQ(apart.output, "it's|");
    EXPECT_EQ(apart.errors, "err\n");
    EXPECT_NE(apart.Failure().find("exit code 3\nerr\n"), std::string::npos) << apart.Failure();
    EXPECT_TRUE(fs::is_empty(fs::temp_directory_path())) << "no file of the standard error left";

    const fs::path script = sandbox.Root() / "reader.py";
    const suitetest::ProgramRun read = suitetest::RunPythonScript(
        "python3", script, "import sys\nprint(sys.argv[1])\nsys.stderr.write('note')\n", {"a b"});
    EXPECT_TRUE(read.Succeeded()) << read.Failure();
    EXPECT_EQ(read.output, "a b\n");
    EXPECT_EQ(read.errors, "note");
    EXPECT_FALSE(fs::exists(script));
}

// A sheet holds a table when each cell is the table's and no other cell has
// a text; the saved table's report names its file.
TEST(WorkbookCheckTest, ASheetHoldsATableCellByCellAndNothingBeside) {
    suitetest::XlsxSheet sheet;
    sheet.cells = {{{1, 1}, L"桩号"}, {{1, 2}, L"标高"}, {{2, 1}, L"K0+000"}, {{2, 2}, L"100"}, {{3, 1}, L""}};
    suitetest::ExpectXlsxSheetHoldsTable(sheet, {L"桩号", L"标高"}, {{L"K0+000", L"100"}});
    EXPECT_NONFATAL_FAILURE(suitetest::ExpectXlsxSheetHoldsTable(sheet, {L"桩号", L"标高"}, {{L"K0+000", L"101"}}),
                            "row 2 column 2");
    suitetest::XlsxSheet more = sheet;
    more.cells[{2, 3}] = L"x";
    EXPECT_NONFATAL_FAILURE(suitetest::ExpectXlsxSheetHoldsTable(more, {L"桩号", L"标高"}, {{L"K0+000", L"100"}}),
                            "row 2 column 3 holds x");
    EXPECT_EQ(suitetest::SavedTableNamed(L"\n表格已保存到：T:\\a.xlsx\n表格已保存到：T:\\Work\\Book1_1.xlsx\n命令:"),
              L"T:\\Work\\Book1_1.xlsx");
    EXPECT_EQ(suitetest::SavedTableNamed(L"\n没有安装excel!"), L"");
}

// A document table's column headings from its heading rows as python-docx
// lays them out: a text merged across columns or down rows counted once in
// each column, a column's own text after its group's.
TEST(DocxHeadingsTest, EachColumnTakesItsMergedAndItsOwnText) {
    const std::vector<std::vector<std::wstring>> table = {{L"桩号", L"竖曲线", L"竖曲线", L"备注"},
                                                          {L"桩号", L"凸", L"凹", L"备注"},
                                                          {L"K0+000", L"", L"", L""}};
    const struct {
        std::size_t rows;
        std::vector<std::wstring> headings;
    } cases[] = {{1, {L"桩号", L"竖曲线", L"竖曲线", L"备注"}},
                 {2, {L"桩号", L"竖曲线 凸", L"竖曲线 凹", L"备注"}},
                 {0, {}}};
    for (const auto& c : cases) EXPECT_EQ(suitetest::DocxColumnHeadings(table, c.rows), c.headings) << c.rows;
}

TEST(PrinterTest, CStringPrintsAsItsText) {
    EXPECT_EQ(testing::PrintToString(CString(L"K0+100 路")), "\"K0+100 路\"");
}

// A source tree of its own under T:\src: modules with data, one module not
// built (no CMakeLists.txt) and a family folder that is not built.
class InstallTest : public KitTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\nLocalDir=Local,HKCU\r\n";
    }
    static void Touch(const fs::path& file, const std::string& text = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path Src() const { return m_root / "t" / "src"; }
    void SetUp() override {
        KitTest::SetUp();
        for (const char* f : {"CMakeLists.txt", "lib/CMakeLists.txt", "lib/a/CMakeLists.txt",
                              "lib/b/CMakeLists.txt", "extra/c/CMakeLists.txt"})
            Touch(Src() / f);
        Touch(Src() / "lib/a/data/Sys/a.ini", "a");
        Touch(Src() / "lib/b/data/user/b.cfg", "b");
        Touch(Src() / "lib/old/data/user/old.cfg"); // module not built
        Touch(Src() / "extra/c/data/user/c.cfg");   // family not built
    }
    static std::wstring Reg(const wchar_t* name) {
        CString value;
        return KV::GetRegStr(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvel\\Road\\1", name, value) ? value.str()
                                                                                           : L"<missing>";
    }
};

TEST_F(InstallTest, LaysOutTheDataOfBuiltModulesOnce) {
    fs::path folder = m_root / "t" / "Suite";
    suite::LayOutResult laid = suite::LayOutInstallFolder(Src(), folder);
    ASSERT_TRUE(laid.Ok()) << laid.errors.front();
    EXPECT_EQ(laid.copied, 2);
    EXPECT_TRUE(fs::exists(folder / "Sys" / "a.ini"));
    EXPECT_TRUE(fs::exists(folder / "user" / "b.cfg"));
    EXPECT_FALSE(fs::exists(folder / "user" / "old.cfg"));
    EXPECT_FALSE(fs::exists(folder / "user" / "c.cfg"));

    // Again: a file changed in the installation since is kept, one newer in
    // the tree replaces the installed copy.
    Touch(folder / "Sys" / "a.ini", "changed by the user");
    fs::last_write_time(folder / "user" / "b.cfg",
                        fs::last_write_time(Src() / "lib/b/data/user/b.cfg") - std::chrono::hours(1));
    laid = suite::LayOutInstallFolder(Src(), folder);
    ASSERT_TRUE(laid.Ok());
    EXPECT_EQ(laid.copied, 1);
    EXPECT_EQ(laid.kept, 1);
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Suite\\Sys\\a.ini"), "changed by the user");
}

TEST_F(InstallTest, FoldersDifferingInCaseAreOneFolder) {
    Touch(Src() / "lib/a/data/User/lysbj.set", "kerbs");
    ASSERT_TRUE(suite::LayOutInstallFolder(Src(), m_root / "t" / "Suite").Ok());
    // lib/a is laid out first: its spelling of the folder holds both.
    EXPECT_TRUE(fs::is_regular_file(m_root / "t" / "Suite" / "User" / "b.cfg"));
    EXPECT_TRUE(fs::is_regular_file(m_root / "t" / "Suite" / "User" / "lysbj.set"));
    EXPECT_FALSE(fs::exists(m_root / "t" / "Suite" / "user"));
    // The same file in another case is shipped twice.
    Touch(Src() / "lib/a/data/USER/B.CFG", "again");
    suite::LayOutResult laid = suite::LayOutInstallFolder(Src(), m_root / "t" / "Other");
    ASSERT_EQ(laid.errors.size(), 1u);
    EXPECT_NE(laid.errors[0].find("shipped twice"), std::string::npos) << laid.errors[0];
}

TEST_F(InstallTest, AFileShippedByTwoModulesInstallsNothing) {
    Touch(Src() / "lib/b/data/Sys/a.ini", "b's");
    suite::LayOutResult laid = suite::LayOutInstallFolder(Src(), m_root / "t" / "Suite");
    ASSERT_EQ(laid.errors.size(), 1u);
    EXPECT_NE(laid.errors[0].find("shipped twice"), std::string::npos) << laid.errors[0];
    EXPECT_FALSE(fs::exists(m_root / "t" / "Suite"));
}

// A file the modules look for in several places is kept once in the tree;
// its module's copies table lays it out in each.
TEST_F(InstallTest, TheCopiesTableLaysOutOneFileInEachPlace) {
    Touch(Src() / "lib/b/installcopies.txt", "# the user's copy\nusing\\b.cfg     user\\b.cfg\n\n"
                                             "  USER/vrtq/b.cfg  user/b.cfg  (the title blocks' folder)\n");
    const fs::path folder = m_root / "t" / "Suite";
    suite::LayOutResult laid = suite::LayOutInstallFolder(Src(), folder);
    ASSERT_TRUE(laid.Ok()) << laid.errors.front();
    EXPECT_EQ(laid.copied, 4);
    for (const char* copy : {"user/b.cfg", "using/b.cfg", "user/vrtq/b.cfg"}) {
        std::ifstream in(folder / copy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "b") << copy;
    }
    EXPECT_FALSE(fs::exists(folder / "USER"));
    EXPECT_FALSE(fs::exists(folder / "installcopies.txt"));

    // A copy onto a place shipped already, of no file of data/, of a file
    // outside it, without its file, of a file built from its text: nothing
    // is installed and the error names the reason.
    Touch(Src() / "lib/b/data/Sys/b.sql", "text");
    const struct {
        const char* line;
        const char* error;
    } rows[] = {
        {"Sys\\a.ini user\\b.cfg", "Sys/a.ini is shipped twice"},
        {"using\\c.cfg user\\none.cfg", "names no file of"},
        {"using\\c.cfg ..\\..\\a\\data\\Sys\\a.ini", "names no file of"},
        {"using\\c.cfg", "names no file of"},
        {"Sys\\c.mdb Sys\\b.sql", "a file built from its text is not copied"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        Touch(Src() / "lib/b/installcopies.txt", std::string(row.line) + "\n");
        laid = suite::LayOutInstallFolder(Src(), m_root / "t" / "Other", m_root / "t" / "shipped");
        ASSERT_FALSE(laid.Ok());
        EXPECT_NE(laid.errors.back().find(row.error), std::string::npos) << laid.errors.back();
        EXPECT_FALSE(fs::exists(m_root / "t" / "Other"));
    }
}

// Every file the modules ship is in the tree once: no two files of their
// data folders hold the same bytes (a file needed in two places goes into
// its module's copies table).
TEST_F(InstallTest, NoTwoShippedFilesHoldTheSameBytes) {
    std::map<std::string, std::vector<fs::path>> byBytes;
    for (const fs::path& data : suite::ModuleDataFolders(suitetest::SourceRoot()))
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            byBytes[std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())].push_back(
                entry.path().lexically_relative(suitetest::SourceRoot()));
        }
    EXPECT_GT(byBytes.size(), 1u);
    for (const auto& [bytes, files] : byBytes) {
        if (files.size() < 2) continue;
        std::string names;
        for (const fs::path& f : files)
            names += "\n  " + f.string();
        ADD_FAILURE() << "the same " << bytes.size() << " bytes shipped " << files.size() << " times:" << names;
    }
}

TEST_F(InstallTest, RegistersTheValuesThatInitIniNames) {
    std::string error;
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite\\", error)) << error;
    EXPECT_EQ(Reg(L"Install"), L"T:\\Suite");
    EXPECT_EQ(Reg(L"Local"), L"T:\\Suite\\Local");
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\Suite\\Local")));
    EXPECT_EQ(Reg(L"WorkDir"), L"<missing>"); // INIT.ini names no work folder

    // A local folder the user chose stays; the installation folder follows.
    fs::create_directories(suitetest::Native(L"T:\\Mine"));
    KV::SetRegStr(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvel\\Road\\1", L"Local", L"T:\\Mine");
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Other", error)) << error;
    EXPECT_EQ(Reg(L"Install"), L"T:\\Other");
    EXPECT_EQ(Reg(L"Local"), L"T:\\Mine");
    // One that is gone is replaced.
    fs::remove(suitetest::Native(L"T:\\Mine"));
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Other", error)) << error;
    EXPECT_EQ(Reg(L"Local"), L"T:\\Other\\Local");
}

// The registry is shared by every installation of the user: a second one
// in another folder takes over the folders the first one chose for itself,
// and keeps those the user chose.
TEST_F(InstallTest, ASecondInstallationsFoldersFollowItsOwnFolder) {
    std::string error;
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\First", error)) << error;
    const std::wstring product = L"SOFTWARE\\Tarvel\\Road\\1";
    auto machine = [&](const wchar_t* name) {
        CString value;
        return KV::GetRegStr(HKEY_LOCAL_MACHINE, product.c_str(), name, value) ? value.str() : L"<missing>";
    };
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Second\\", error)) << error;
    EXPECT_EQ(Reg(L"Install"), L"T:\\Second");
    EXPECT_EQ(Reg(L"Local"), L"T:\\Second\\Local");
    EXPECT_EQ(machine(L"UserSettingsDir"), L"T:\\Second\\Using");
    EXPECT_EQ(machine(L"ProjRootDir"), L"T:\\Second\\Work\\Projects");
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\Second\\Using")));

    // Chosen by the user (existing folders elsewhere): kept by the next one.
    fs::create_directories(suitetest::Native(L"T:\\Mine\\Using"));
    KV::SetRegStr(HKEY_CURRENT_USER, product.c_str(), L"Local", L"T:\\Mine");
    KV::SetRegStr(HKEY_LOCAL_MACHINE, product.c_str(), L"UserSettingsDir", L"T:\\Mine\\Using");
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\First", error)) << error;
    EXPECT_EQ(Reg(L"Install"), L"T:\\First");
    EXPECT_EQ(Reg(L"Local"), L"T:\\Mine");
    EXPECT_EQ(machine(L"UserSettingsDir"), L"T:\\Mine\\Using");
    EXPECT_EQ(machine(L"ProjRootDir"), L"T:\\First\\Work\\Projects");
}

TEST_F(InstallTest, WithoutAProductNothingIsRegistered) {
    StartKit(std::nullopt);
    std::string error;
    EXPECT_FALSE(suite::RegisterInstallation(L"T:\\Suite", error));
    EXPECT_NE(error.find("no product"), std::string::npos) << error;
}

TEST_F(InstallTest, ADatabaseOrADocumentShipsAsTheFileBuiltFromItsText) {
    struct Case {
        const char* text;  // in the module's data folder
        const char* built; // in the shipped folder and the installation
        const char* folder;
        const wchar_t* installed;
    };
    for (const Case& c : {Case{"Sys/rules.sql", "Sys/rules.mdb", "Suite", L"T:\\Suite\\Sys\\rules.mdb"},
                          Case{"Dat/table.docx.xml", "Dat/table.docx", "Other", L"T:\\Other\\Dat\\table.docx"}}) {
        Touch(Src() / "lib/a/data" / c.text, "text");
        const fs::path shipped = m_root / "t" / c.folder / ".." / (std::string(c.folder) + "-shipped");
        fs::path folder = m_root / "t" / c.folder;
        // Not built yet: nothing is installed and the error names the text.
        suite::LayOutResult laid = suite::LayOutInstallFolder(Src(), folder, shipped);
        ASSERT_EQ(laid.errors.size(), 1u) << c.text;
        EXPECT_NE(laid.errors[0].find(fs::path(c.text).filename().string()), std::string::npos) << laid.errors[0];
        EXPECT_FALSE(fs::exists(folder)) << c.text;

        Touch(shipped / c.built, "built");
        laid = suite::LayOutInstallFolder(Src(), folder, shipped);
        ASSERT_TRUE(laid.Ok()) << laid.errors.front();
        EXPECT_EQ(suitetest::ReadBytes(c.installed), "built") << c.text;
        EXPECT_FALSE(fs::exists(folder / c.text)) << c.text;
        fs::remove(Src() / "lib/a/data" / c.text);
    }
}

TEST_F(InstallTest, TheApplicationInformationAndTheProductEntryAreWritten) {
    std::string error;
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
    auto machine = [](const std::wstring& key, const wchar_t* name) {
        CString value;
        return KV::GetRegStr(HKEY_LOCAL_MACHINE, key.c_str(), name, value) ? value.str() : L"<missing>";
    };
    const std::wstring product = L"SOFTWARE\\Tarvel\\Road\\1";
    EXPECT_EQ(machine(product, L"ProductName"), L"Tarvel市政道路");
    EXPECT_EQ(machine(product, L"ProductId"), L"152");
    EXPECT_EQ(machine(product, L"Release"), L"1");
    EXPECT_EQ(machine(product, L"UserSettingsDir"), L"T:\\Suite\\Using");
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\Suite\\Using")));
    // INIT.ini names no work folder: the projects lie in the default one.
    EXPECT_EQ(machine(product, L"ProjRootDir"), L"T:\\Suite\\Work\\Projects");
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\Suite\\Work\\Projects")));
    const std::wstring entry = suite::ApplicationEntryKey();
    EXPECT_EQ(entry, L"SOFTWARE\\Tarvel\\Common\\R17.0\\launchpad\\Applications\\Road");
    EXPECT_EQ(machine(entry, L"InstallDir"), L"T:\\Suite");
    EXPECT_EQ(machine(entry, L"RegPath"), L"HKEY_LOCAL_MACHINE\\" + product);
    // The maker's base library finds the product through the entry.
    EXPECT_EQ(corelib::GetCoreApplication()->GetProductKey(), product.c_str());
    EXPECT_EQ(corelib::GetCoreApplication()->GetInstallFolder(), L"T:\\Suite");

    // A user settings folder the user chose stays when installed again.
    fs::create_directories(suitetest::Native(L"T:\\Mine"));
    KV::SetRegStr(HKEY_LOCAL_MACHINE, product.c_str(), L"UserSettingsDir", L"T:\\Mine");
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
    EXPECT_EQ(machine(product, L"UserSettingsDir"), L"T:\\Mine");
}

// The installation makes the settings manager's default backup folder in
// the documents folder the session gives, and leaves the user's shell
// folders alone: no documents folder is made up from the login name.
TEST_F(InstallTest, TheSettingsBackupFolderIsMadeInTheSessionsDocumentsFolder) {
    const std::wstring shellFolders = kUserShellFolders;
    auto personal = [&] {
        CString value;
        return KV::GetRegStr(HKEY_CURRENT_USER, shellFolders.c_str(), L"Personal", value) ? value.str()
                                                                                            : L"<missing>";
    };
    // The sandbox's documents folder (XDG_DOCUMENTS_DIR), a native folder.
    ASSERT_NE(std::getenv("XDG_DOCUMENTS_DIR"), nullptr);
    const std::string session = std::getenv("XDG_DOCUMENTS_DIR");
    std::string error;
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
    EXPECT_EQ(personal(), L"<missing>");
    const std::wstring folder = suite::SettingsBackupFolder();
    EXPECT_EQ(folder, platform::UnmapPath(session) + L"\\Tarvel市政道路\\设置文件_R");
    EXPECT_TRUE(fs::is_directory(fs::path(session) / "Tarvel市政道路" / "设置文件_R"));

    // The documents folder an earlier installation made up from the login
    // name is taken away again, in whatever case it was written.
    wchar_t user[128] = {};
    DWORD size = static_cast<DWORD>(std::size(user));
    ASSERT_TRUE(GetUserName(user, &size));
    KV::SetRegStr(HKEY_CURRENT_USER, shellFolders.c_str(), L"Personal",
                  (L"c:\\users\\" + std::wstring(user) + L"\\Documents").c_str());
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
    EXPECT_EQ(personal(), L"<missing>");
    EXPECT_EQ(suite::SettingsBackupFolder(), folder);

    // A session that gives no documents folder still installs: the settings
    // manager makes its folder when it opens.
    {
        const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "", documents = session;
        ::unsetenv("HOME");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        EXPECT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
        EXPECT_EQ(personal(), L"<missing>");
        if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    }

    // A documents folder the user keeps elsewhere is the one the session
    // gives, and is used as it is.
    KV::SetRegStr(HKEY_CURRENT_USER, shellFolders.c_str(), L"Personal", L"T:\\Docs");
    ASSERT_TRUE(suite::RegisterInstallation(L"T:\\Suite", error)) << error;
    EXPECT_EQ(personal(), L"T:\\Docs");
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\Docs\\Tarvel市政道路\\设置文件_R")));
}

// The console host program of this build, run as a user runs it, with this
// sandbox's registry and drives: what it printed, and its exit status.
int RunCadhost(const std::string& arguments, const std::string& script, std::string& output) {
    const fs::path file = suitetest::Native(L"T:\\run.scr");
    std::ofstream(file) << script;
    const std::string command = std::string("'") + SUITE_CADHOST_PROGRAM + "' " + arguments + " --script '" +
                                file.string() + "' 2>&1";
    output.clear();
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p))
        output.append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstallTest, TheDynamicUpdateSwitchOutlivesTheSession) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Road"));
    std::string out;
    // Off in one session (the switch starts on) ...
    ASSERT_EQ(RunCadhost("--load editorkit", "EnableDynUpdate\nN\nQUIT\n", out), 0) << out;
    EXPECT_NE(out.find("<Y>: N"), std::string::npos) << out;
    // ... still off in the next, which asks with "no" as its default.
    ASSERT_EQ(RunCadhost("--load editorkit", "EnableDynUpdate\n\nQUIT\n", out), 0) << out;
    EXPECT_NE(out.find("<N>:"), std::string::npos) << out;
    unsigned value = 1;
    EXPECT_TRUE(corelib::RegReadDword(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"DynUpdate", value));
    EXPECT_EQ(value, 0u);
}

// The files of the modules' tables that the installation in `folder` (a
// Windows path) lacks, each as "table: path".
std::vector<std::string> MissingSystemFiles(const fs::path& sourceRoot, const std::wstring& folder) {
    std::vector<std::string> missing;
    for (const suite::SystemFile& f : suite::ListedSystemFiles(sourceRoot))
        if (!fs::is_regular_file(suitetest::Native(folder + L"\\" + f.path)))
            missing.push_back(f.table.string() + ": " + platform::WideToUtf8(f.path));
    return missing;
}

TEST_F(InstallTest, AListedSystemFileMissingFromTheInstallationIsReported) {
    Touch(Src() / "lib/a/systemfiles.txt", "# comment\nsys\\A.INI  src/a.cpp\n  Sys\\gone.ini src/a.cpp\n\n");
    Touch(Src() / "lib/b/systemfiles.txt", "# user\\old.cfg: not shipped\nuser\\b.cfg\n");
    ASSERT_TRUE(suite::LayOutInstallFolder(Src(), m_root / "t" / "Suite").Ok());
    const std::vector<std::string> missing = MissingSystemFiles(Src(), L"T:\\Suite");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], (Src() / "lib/a/systemfiles.txt").string() + ": Sys\\gone.ini");
}

TEST_F(InstallTest, EverySystemFileTheModulesNameIsInstalled) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    const std::vector<suite::SystemFile> listed = suite::ListedSystemFiles(suitetest::SourceRoot());
    EXPECT_FALSE(listed.empty());
    for (const std::string& m : MissingSystemFiles(suitetest::SourceRoot(), L"T:\\Suite"))
        ADD_FAILURE() << "not installed: " << m;
}

TEST_F(InstallTest, TheSuiteInstalledFromItsOwnInitIni) {
    // The real tree: the installed INIT.ini names the product key.
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Road"));
    CString value;
    ASSERT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"InstallDir", value));
    EXPECT_EQ(value, L"T:\\Road");
    EXPECT_TRUE(fs::exists(suitetest::Native(L"T:\\Road\\Sys\\INIT.ini")));
}

} // namespace
