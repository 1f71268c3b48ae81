#include "base/pathmap.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using platform::MapPath;
using platform::UnmapPath;

namespace {

// Keeps an environment variable set for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class PathMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root =
            fs::temp_directory_path() / ("pathmap_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "drives" / "c");
        m_drives.emplace("SUITE_DRIVES", (m_root / "drives").string());
        m_noD.emplace("SUITE_DRIVE_D", "");
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string C(const std::string& rest) const { return (m_root / "drives" / "c").string() + rest; }
    static void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    fs::path m_root;
    std::optional<ScopedEnv> m_drives;
    std::optional<ScopedEnv> m_noD;
};

TEST_F(PathMapTest, SeparatorsAndDrivePrefixes) {
    struct Case {
        const wchar_t* windows;
        std::string native;
    };
    const std::string drives = (m_root / "drives").string();
    const Case cases[] = {
        {L"C:\\Road\\data.txt", C("/Road/data.txt")},
        {L"c:/Road/data.txt", C("/Road/data.txt")},
        {L"C:\\\\Road\\/data.txt", C("/Road/data.txt")},
        {L"C:Road", C("/Road")},
        {L"C:\\", C("")},
        {L"C:\\temp\\", C("/temp/")},
        {L"E:\\x", drives + "/e/x"},
        {L"\\\\server\\share\\f.ini", drives + "/unc/server/share/f.ini"},
        {L"\\\\?\\C:\\long", C("/long")},
        {L"\\usr\\lib", "/usr/lib"},
        {L"/usr/lib", "/usr/lib"},
        {L"rel\\sub\\f.txt", "rel/sub/f.txt"},
        {L"..\\..\\up\\x\\..\\f", "../../up/f"},
        {L".\\", "."},
        {L"道路\\文件.txt", "道路/文件.txt"},
        {L"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapPath(c.windows), c.native) << fs::path(c.windows).string();
}

TEST_F(PathMapTest, DriveVariableWins) {
    ScopedEnv d("SUITE_DRIVE_D", (m_root / "elsewhere").string());
    EXPECT_EQ(MapPath(L"d:\\proj\\a.dwg"), (m_root / "elsewhere" / "proj" / "a.dwg").string());
    EXPECT_EQ(UnmapPath((m_root / "elsewhere" / "proj" / "a.dwg").string()), L"D:\\proj\\a.dwg");
}

TEST_F(PathMapTest, DefaultRootIsUnderHome) {
    ScopedEnv home("HOME", "/home/someone");
    ::unsetenv("SUITE_DRIVES");
    EXPECT_EQ(MapPath(L"C:\\a"), "/home/someone/.local/share/roadsuite/drives/c/a");
}

TEST_F(PathMapTest, FindsExistingNamesThatDifferOnlyInCase) {
    Touch(m_root / "drives" / "c" / "Project" / "DRAW.DWG");
    Touch(m_root / "drives" / "c" / "Project" / "Ýäß.txt");
    fs::create_directories(m_root / "drives" / "c" / "Project" / "Sub");
    struct Case {
        const wchar_t* windows;
        std::string native;
    };
    const Case cases[] = {
        {L"C:\\project\\draw.dwg", C("/Project/DRAW.DWG")},
        {L"C:\\PROJECT\\Draw.Dwg", C("/Project/DRAW.DWG")},
        {L"C:\\project\\ýäß.TXT", C("/Project/Ýäß.txt")},
        // A new file: the parent is found in its case, the new name kept.
        {L"C:\\project\\sub\\New.txt", C("/Project/Sub/New.txt")},
        // Nothing below a missing folder is looked up.
        {L"C:\\project\\missing\\SUB\\x", C("/Project/missing/SUB/x")},
        {L"C:\\project\\missing\\..\\draw.dwg", C("/Project/DRAW.DWG")},
        {L"C:\\..\\.\\project\\.\\draw.dwg", C("/Project/DRAW.DWG")},
        {L"C:\\project\\", C("/Project/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapPath(c.windows), c.native) << fs::path(c.windows).string();

    // The file is really reachable through the mapped name, and a new file
    // lands in the existing folder.
    EXPECT_TRUE(fs::exists(MapPath(L"c:\\PROJECT\\draw.dwg")));
    std::ofstream(MapPath(L"C:\\project\\SUB\\created.txt")) << "y";
    EXPECT_TRUE(fs::exists(m_root / "drives" / "c" / "Project" / "Sub" / "created.txt"));
}

TEST_F(PathMapTest, ExactNameWinsOverOtherCases) {
    Touch(m_root / "drives" / "c" / "a.txt");
    Touch(m_root / "drives" / "c" / "A.txt");
    EXPECT_EQ(MapPath(L"C:\\a.txt"), C("/a.txt"));
    EXPECT_EQ(MapPath(L"C:\\A.txt"), C("/A.txt"));
    EXPECT_EQ(MapPath(L"C:\\A.TXT"), C("/A.txt")); // first in byte order
}

TEST_F(PathMapTest, UnmapGivesWindowsForm) {
    const std::string drives = (m_root / "drives").string();
    EXPECT_EQ(UnmapPath(C("/Road/data.txt")), L"C:\\Road\\data.txt");
    EXPECT_EQ(UnmapPath(C("")), L"C:\\");
    EXPECT_EQ(UnmapPath(drives + "/unc/server/share/x"), L"\\\\server\\share\\x");
    EXPECT_EQ(UnmapPath("/usr/lib/"), L"\\usr\\lib\\");
    EXPECT_EQ(UnmapPath("rel/文件"), L"rel\\文件");
    // A folder whose name only starts like a drive folder is not that drive.
    std::wstring plain = fs::path(drives + "/cc/x").wstring();
    std::replace(plain.begin(), plain.end(), L'/', L'\\');
    EXPECT_EQ(UnmapPath(drives + "/cc/x"), plain);
    for (const wchar_t* w : {L"C:\\Road\\data.txt", L"\\tmp\\x", L"D:\\"})
        EXPECT_EQ(MapPath(UnmapPath(MapPath(w))), MapPath(w));
}

// A path longer than the system takes is refused with a reason; one that
// ".." brings back within it maps. Mapping a path of half a million parts
// (a program's "a/a/a/...") took minutes when each part copied the path.
TEST_F(PathMapTest, PathsBeyondTheSystemLimitAreRefused) {
    auto repeat = [](const std::wstring& part, size_t n) {
        std::wstring out;
        for (size_t i = 0; i < n; ++i)
            out += part;
        return out;
    };
    struct Case {
        std::wstring windows;
        std::string native; // empty: refused
    };
    const Case cases[] = {
        {repeat(L"a/", 1 << 19), ""},
        {repeat(L"a\\", 2047) + L"b", platform::WideToUtf8(repeat(L"a/", 2047)) + "b"}, // 4095 bytes
        {repeat(L"a\\", 2047) + L"bc", ""},                                // 4096
        {repeat(L"a\\", 3000) + repeat(L"..\\", 2999) + L"f", "a/f"},     // back within it
        {L"C:\\" + repeat(L"道", 1400), ""},                                // 4200 bytes of UTF-8
        {L"\\\\?\\UNC\\" + repeat(L"?\\UNC\\", 100000) + L"x", ""},       // no recursion on the prefix
    };
    for (const auto& c : cases) {
        std::wstring why;
        EXPECT_EQ(platform::MapPathChecked(c.windows, why), c.native) << c.windows.size();
        EXPECT_EQ(why, c.native.empty() ? L"path too long (more than 4095 bytes)" : L"") << c.windows.size();
        EXPECT_EQ(MapPath(c.windows), c.native) << c.windows.size();
    }
}

// The confinement sees every mapped path and may change or refuse it.
bool ConfineUnderTmp(std::string& native) {
    if (native.rfind("/etc", 0) == 0) return false;
    native = "/tmp/confined/" + native;
    return true;
}

TEST_F(PathMapTest, ConfinementChangesOrRefusesEveryPath) {
    EXPECT_EQ(platform::SetPathConfinement(ConfineUnderTmp), nullptr);
    std::wstring why;
    EXPECT_EQ(MapPath(L"rel\\f.txt"), "/tmp/confined/rel/f.txt");
    EXPECT_EQ(MapPath(L"C:\\x"), "/tmp/confined/" + C("/x"));
    EXPECT_EQ(platform::MapPathChecked(L"\\etc\\passwd", why), "");
    EXPECT_EQ(why, L"path refused: outside the folder this program may use");
    EXPECT_EQ(MapPath(L""), "");
    EXPECT_EQ(platform::SetPathConfinement(nullptr), &ConfineUnderTmp);
    EXPECT_EQ(MapPath(L"\\etc\\passwd"), "/etc/passwd");
}

// Two spellings of one file, as the suite's modules meet them: either
// separator, either case, a trailing separator, the drive or its native
// folder; other drives, other names and paths that map to nothing differ.
TEST_F(PathMapTest, TwoSpellingsOfOneFileAreOnePath) {
    const struct {
        std::wstring a, b;
        bool same;
    } rows[] = {
        {L"C:\\Road\\R\\a.bgz", L"c:/road/r/A.BGZ", true},
        {L"C:/Road/R\\a.bgz", L"C:\\Road\\R\\a.bgz", true},
        {L"C:\\Road\\R\\", L"C:\\Road\\R", true},
        {platform::Utf8ToWide(C("/Road/R/a.bgz")), L"C:\\Road\\R\\a.bgz", true},
        {L"\\srv\\roads\\a.bgz", L"/srv/roads/a.bgz", true},
        {L"C:\\Road\\R\\a.bgz", L"E:\\Road\\R\\a.bgz", false},
        {L"C:\\Road\\R\\a.bgz", L"C:\\Road\\R\\a.bgs", false},
        {L"", L"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::SameWindowsPath(row.a, row.b), row.same)
            << platform::WideToUtf8(row.a) << " | " << platform::WideToUtf8(row.b);
    EXPECT_TRUE(platform::SameFileName(std::wstring_view(L"Draw.DWG"), std::wstring_view(L"draw.dwg")));
    EXPECT_FALSE(platform::SameFileName(std::wstring_view(L"道路"), std::wstring_view(L"道")));
}

TEST(SameFileName, FoldsLettersOnly) {
    EXPECT_TRUE(platform::SameFileName("Draw.DWG", "draw.dwg"));
    EXPECT_TRUE(platform::SameFileName("ПУТЬ", "путь"));
    EXPECT_TRUE(platform::SameFileName("道路", "道路"));
    EXPECT_FALSE(platform::SameFileName("道路", "道"));
    EXPECT_FALSE(platform::SameFileName("a_b", "a-b"));
}

} // namespace
