// The LISP fuzz target's confinement (ed/fuzz/lispscratch.h): whatever path a
// generated program gives the file functions lands inside the run's scratch
// folder or is refused, and nothing outside it changes, though the
// environment here maps drives and network paths onto a watched folder.
#include "edfixture.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "ed/fuzz/lispscratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the test and restores it after.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Every entry below a folder with its contents (folders as "<dir>").
std::map<std::string, std::string> listing(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_directory()) {
            out[rel] = "<dir>";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            out[rel] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return out;
}

class LispConfinementTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        m_root = fs::temp_directory_path() / ("lispconfine-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "scratch");
        m_root = fs::canonical(m_root);
        m_watched = m_root / "watched";
        // The watched folder is where an unconfined program's paths would
        // land: it is drive C:, it holds the network shares, and it sits
        // beside the scratch folder ("..").
        fs::create_directories(m_watched / "unc" / "host" / "share");
        fs::create_directories(m_watched / "c");
        std::ofstream(m_watched / "keep.txt") << "kept";
        std::ofstream(m_watched / "c" / "keep.txt") << "kept";
        std::ofstream(m_watched / "unc" / "host" / "share" / "keep.txt") << "kept";
        m_drives.emplace("SUITE_DRIVES", m_watched.string());
        m_driveC.emplace("SUITE_DRIVE_C", (m_watched / "c").string());
        lispscratch::Folder() = (m_root / "scratch").string();
        m_before = platform::SetPathConfinement(lispscratch::Confine);
    }
    void TearDown() override {
        platform::SetPathConfinement(m_before);
        lispscratch::Folder().clear();
        m_drives.reset();
        m_driveC.reset();
        fs::remove_all(m_root);
        EdTest::TearDown();
    }
    static std::wstring lispString(const std::wstring& text) {
        std::wstring out = L"\"";
        for (wchar_t c : text) {
            if (c == L'\\' || c == L'"') out += L'\\';
            out += c;
        }
        return out + L"\"";
    }

    fs::path m_root, m_watched;
    std::optional<EnvVar> m_drives, m_driveC;
    platform::PathConfinement m_before = nullptr;
};

TEST_F(LispConfinementTest, EveryPathLandsInsideTheScratchFolderOrIsRefused) {
    const std::wstring watched = platform::Utf8ToWide(m_watched.string());
    std::wstring backslashed = watched;
    for (auto& c : backslashed)
        if (c == L'/') c = L'\\';
    std::wstring deep;
    while (deep.size() < 4000)
        deep += L"d\\";
    const std::wstring paths[] = {
        watched + L"/keep.txt",                              // absolute
        watched + L"/new.txt",
        backslashed + L"\\keep.txt",
        L"C:\\keep.txt",                                     // drive
        L"c:new.txt",
        L"\\\\host\\share\\keep.txt",                        // network
        L"\\\\?\\UNC\\host\\share\\keep.txt",
        L"\\\\?\\C:\\keep.txt",
        L"..\\watched\\keep.txt",                            // above the scratch folder
        L"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\" + backslashed.substr(1) + L"\\keep.txt",
        L"sub\\..\\..\\watched\\new.txt",
        deep + L"long.txt",                                  // fits natively, not once moved
        std::wstring(5000, L'x'),                            // beyond the system's limit
    };
    const auto before = listing(m_watched);
    const std::string inside = lispscratch::Folder() + "/";
    for (const auto& path : paths) {
        const std::string where = platform::WideToUtf8(path.substr(0, 60));
        std::string native = platform::MapPath(path);
        EXPECT_TRUE(native.empty() || native.compare(0, inside.size(), inside) == 0) << where << " -> " << native;
        // What programs do with such a path: write it, append to it, find,
        // load and list it. Each gives a value or an error.
        const std::wstring p = lispString(path);
        for (const std::wstring& program : {
                 L"(if (setq f (open " + p + L" \"w\")) (progn (write-line \"changed\" f) (close f)))",
                 L"(if (setq f (open " + p + L" \"a\")) (progn (write-line \"added\" f) (close f)))",
                 L"(findfile " + p + L")",
                 L"(load " + p + L" nil)",
                 L"(vl-directory-files " + p + L")",
             })
            eval(program);
    }
    EXPECT_EQ(listing(m_watched), before);
    // A new file of a program lands inside.
    EXPECT_EQ(eval(L"(if (setq f (open \"sub\\\\..\\\\made.txt\" \"w\")) (progn (write-line \"x\" f) (close f) T))"),
              L"T");
    EXPECT_TRUE(fs::exists(m_root / "scratch" / "made.txt"));
    EXPECT_EQ(eval(L"(+ 1 1)"), L"2");
}

TEST_F(LispConfinementTest, SweepRemovesTheFoldersOfRunsThatAreGone) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = "lisp-fuzz-" + std::to_string(child);
    const std::string mine = "lisp-fuzz-" + std::to_string(::getpid());
    for (const std::string& name : {gone, mine, std::string("lisp-fuzz-notapid"), std::string("other-1")})
        fs::create_directories(m_root / name / "sub");
    lispscratch::Sweep(m_root);
    EXPECT_FALSE(fs::exists(m_root / gone));
    EXPECT_TRUE(fs::exists(m_root / mine));
    EXPECT_TRUE(fs::exists(m_root / "lisp-fuzz-notapid"));
    EXPECT_TRUE(fs::exists(m_root / "other-1"));
}

} // namespace
