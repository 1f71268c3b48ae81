// The file-backed registry: values of every type, names without regard to
// case, enumeration, deletion, persistence across processes, damaged files.
#include "base/winconst.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// RunChild sets this variable in the child process only, with the registry folder as its value.
// RegistryChild takes its absence as the sign of a plain run and skips itself.
const char* const kChildDirVariable = "REGISTRY_TEST_CHILD_DIR";

// Opened in binary so that comparisons see the exact bytes. A file that can't be opened gives an
// empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a registry of its own in a fresh folder, found through SUITE_REGISTRY_DIR. That
// variable and the loaded registry belong to the whole process, so both are put back after each
// test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/registry_test_XXXXXX";
        // mkdtemp writes the chosen name over the six X's, which is why the pattern is a local
        // array and not a pointer to a literal.
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        // Comes after the variable is set, so that nothing loaded from an earlier folder answers
        // for this one.
        platform::ResetRegistry();
    }
    void TearDown() override {
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        fs::remove_all(m_dir);
    }

    // Creates every missing key along the path and returns a handle the caller must close. It uses
    // EXPECT because gtest's ASSERT macros return without a value and so don't compile in a
    // function that returns one.
    HKEY Create(HKEY root, const wchar_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // Returns the text "<error>" for any failure, a missing value included, so a test can compare
    // against it directly. A null name asks for the default value.
    static std::wstring QueryString(HKEY key, const wchar_t* name) {
        wchar_t buffer[256] = {};
        DWORD size = RegStringBytes(buffer), type = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) !=
            ERROR_SUCCESS)
            return L"<error>";
        return buffer;
    }
    static void SetString(HKEY key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
        // The size counts two bytes a character plus the ending zero, whatever the width of
        // wchar_t: L"x" is passed as (1 + 1) * 2 = 4 bytes.
        EXPECT_EQ(RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * 2)),
                  ERROR_SUCCESS);
    }
    static void SetDword(HKEY key, const wchar_t* name, DWORD value) {
        EXPECT_EQ(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
                  ERROR_SUCCESS);
    }

    std::string m_dir;
};

// Stores one value of each type, then queries each three ways: for its size alone, with a capacity
// one byte too small, and in full.
TEST_F(RegistryTest, ValuesOfEveryTypeWithTheirSizes) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Maker\\Common\\R17.0");
    SetString(key, L"Product", L"道路设计");
    SetString(key, L"Home", L"%ProgramFiles%\\Road", REG_EXPAND_SZ);
    // The literal adds a zero of its own after the written one, which closes the list: 3 + 1 + 3 +
    // 1 + 1 = 9 characters, or 18 bytes.
    const wchar_t multi[] = L"one\0two\0";
    ASSERT_EQ(RegSetValueEx(key, L"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), 18),
              ERROR_SUCCESS);
    SetDword(key, L"Count", 0x2A);
    const BYTE blob[] = {1, 2, 0xFF};
    ASSERT_EQ(RegSetValueEx(key, L"Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);

    struct Case {
        const wchar_t* name;
        DWORD type;
        DWORD size;
    };
    const Case cases[] = {
        {L"Product", REG_SZ, 10},                                  // (4 + 1) * 2: UTF-16 sizes
        {L"Home", REG_EXPAND_SZ, 40}, {L"List", REG_MULTI_SZ, 18}, // "one\0two\0\0"
        {L"Count", REG_DWORD, 4},     {L"Blob", REG_BINARY, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        DWORD type = 0, size = 0;
        // With no data pointer the call succeeds and reports only the type and the size, the way a
        // caller learns how much to allocate.
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.size);
        // One byte short: ERROR_MORE_DATA and the size needed.
        std::vector<wchar_t> buffer(64);
        // The buffer itself is large enough for every case, so the refusal comes from the stated
        // size alone: 39 for Home, which needs (19 + 1) * 2 = 40.
        size = c.size - 1;
        EXPECT_EQ(
            RegQueryValueEx(key, c.name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size),
            ERROR_MORE_DATA);
        // The same variable carries the capacity in and the needed size out, so it must be set
        // again before each query.
        EXPECT_EQ(size, c.size);
    }
    EXPECT_EQ(QueryString(key, L"product"), L"道路设计");
    // A REG_EXPAND_SZ value is returned as stored; the query doesn't replace %ProgramFiles%.
    EXPECT_EQ(QueryString(key, L"HOME"), L"%ProgramFiles%\\Road");
    wchar_t list[32];
    DWORD size = RegStringBytes(list);
    ASSERT_EQ(RegQueryValueEx(key, L"List", nullptr, nullptr, reinterpret_cast<LPBYTE>(list), &size),
              ERROR_SUCCESS);
    // Both strings are built with an explicit length of 9, because one built from a pointer alone
    // would end at the zero after "one".
    EXPECT_EQ(std::wstring(list, 9), std::wstring(L"one\0two\0\0", 9));
    DWORD count = 0;
    size = 4;
    ASSERT_EQ(RegQueryValueEx(key, L"Count", nullptr, nullptr, reinterpret_cast<LPBYTE>(&count), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 0x2Au);
    EXPECT_EQ(RegQueryValueEx(key, L"Absent", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// The second write differs only in case, so it replaces the data but not the name: enumeration
// finds a single value, still spelled InstallPath, now holding D:\Road.
TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, L"Software\\Maker\\Road");
    SetString(key, L"InstallPath", L"C:\\Road");
    SetString(key, L"INSTALLPATH", L"D:\\Road"); // the same value
    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\maker\\ROAD", 0, KEY_READ, &again), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(again, L"installpath"), L"D:\\Road");
    wchar_t name[64];
    DWORD nameSize = 64;
    ASSERT_EQ(RegEnumValue(again, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"InstallPath");
    // The size goes in as room for 64 characters and comes back as the length without the ending
    // zero, 11 for "InstallPath".
    EXPECT_EQ(nameSize, 11u);
    nameSize = 64;
    EXPECT_EQ(RegEnumValue(again, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"software\\MAKER", 0, KEY_READ, &parent), ERROR_SUCCESS);
    nameSize = 64;
    ASSERT_EQ(RegEnumKeyEx(parent, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Road");
    RegCloseKey(parent);
    RegCloseKey(again);
    RegCloseKey(key);
    // The hives are separate.
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Maker\\Road", 0, KEY_READ, &other),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(other, nullptr);
}

// The keys are created out of order to show that enumeration sorts them without regard to case.
// Sorting by character code would put Beta and Zeta before alpha.
TEST_F(RegistryTest, EnumeratesSubKeysInNameOrderAndReportsSizes) {
    HKEY apps = Create(HKEY_CURRENT_USER, L"Software\\Maker\\Applications");
    for (const wchar_t* name : {L"Zeta", L"alpha", L"Beta"})
        RegCloseKey(Create(apps, name));
    std::vector<std::wstring> names;
    wchar_t name[8];
    // The index runs until ERROR_NO_MORE_ITEMS; any other error ends the test. The size is set
    // anew on each turn because the call overwrites it with the name's length.
    for (DWORD i = 0;; ++i) {
        DWORD size = 8;
        LONG rc = RegEnumKeyEx(apps, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"alpha", L"Beta", L"Zeta"}));
    // The first key, "alpha", needs five characters and a zero, so room for three is too little.
    DWORD small = 3;
    EXPECT_EQ(RegEnumKeyEx(apps, 0, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    SetString(apps, L"Name", L"abcdef");
    DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKey(apps, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, &maxName,
                              &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    // Name lengths are in characters without the zero: 5 for "alpha" here and 4 for "Name" below.
    // Data is in bytes with the zero, so "abcdef" gives (6 + 1) * 2 = 14.
    EXPECT_EQ(maxSub, 5u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(maxName, 4u);
    EXPECT_EQ(maxData, 14u);
    RegCloseKey(apps);
}

TEST_F(RegistryTest, DeletesValuesAndKeys) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Del");
    // One call creates both Child and Grandchild. The handle is closed at once, as only the keys
    // are wanted.
    RegCloseKey(Create(key, L"Child\\Grandchild"));
    SetString(key, L"V", L"x");
    EXPECT_EQ(RegDeleteValue(key, L"v"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, L"v"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(key, L"Child"), ERROR_ACCESS_DENIED); // has a sub key
    HKEY child = nullptr;
    // Opened before the key is deleted, so that the test holds a handle that outlives its key.
    ASSERT_EQ(RegOpenKeyEx(key, L"child", 0, KEY_READ, &child), ERROR_SUCCESS);
    // RegDeleteKey takes a path below the handle and removes only its last key. The grandchild has
    // to go first, or deleting Child is refused as above.
    EXPECT_EQ(RegDeleteKey(key, L"Child\\GRANDCHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, L"Child"), ERROR_SUCCESS);
    // A handle whose key is gone.
    EXPECT_EQ(RegSetValueEx(child, L"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\0\0\0\0"), 4),
              ERROR_KEY_DELETED);
    // A handle to a deleted key still has to be closed.
    RegCloseKey(child);
    RegCloseKey(Create(key, L"Tree\\A\\B"));
    // RegDeleteTree removes Tree together with A and B, where RegDeleteKey would refuse a key that
    // has sub keys.
    EXPECT_EQ(RegDeleteTree(key, L"Tree"), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(key, L"Tree", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ShortFormsUseTheDefaultValue) {
    // Creates the .road key and sets its default value in one call. The size argument is 0, yet
    // the whole text is stored, as the 28 bytes read back below show: (13 + 1) * 2.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, L".road", REG_SZ, L"Road.Document", 0), ERROR_SUCCESS);
    wchar_t buffer[64];
    LONG size = RegStringBytes(buffer);
    ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, L".ROAD", buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"Road.Document");
    EXPECT_EQ(size, 28);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, L"Road.Document", &key), ERROR_SUCCESS);
    // Creating a key gives it no default value, so the query fails instead of returning an empty
    // text.
    EXPECT_EQ(QueryString(key, nullptr), L"<error>"); // no default value yet
    RegCloseKey(key);
}

TEST_F(RegistryTest, FileIsReadableTextAndStrangeTextSurvivesAReload) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Text");
    const std::wstring odd = L"quote \" back\\slash\nnew line\t中文";
    SetString(key, L"Odd \"name\"", odd);
    SetDword(key, L"Flag", 1);
    RegCloseKey(key);
    // The file is read with no reset or save call before it, so the writes must have reached the
    // disk by now.
    std::string text = ReadAll(m_dir + "/HKCU.reg");
    EXPECT_NE(text.find("[Software\\Text]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Flag\"=dword:00000001"), std::string::npos) << text;
    // The file escapes quotes, backslashes, line feeds and tabs, and leaves Chinese text as it is.
    // The C++ literal adds a second level: \\\" here stands for \" in the file.
    EXPECT_NE(text.find("\"Odd \\\"name\\\"\"=sz:\"quote \\\" back\\\\slash\\nnew line\\t中文\""),
              std::string::npos)
        << text;
    platform::ResetRegistry(); // read again from the file
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"software\\text", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, L"odd \"NAME\""), odd);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFileIsReportedAndKept) {
    const std::string damaged = "[Software\\Maker]\n\"Name\"=sz:\"unterminated\n";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // first open makes the registry load the hive.
    std::ofstream(m_dir + "/HKCU.reg", std::ios::binary) << damaged;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Maker", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
    // Creating a key is refused too, since saving a hive that couldn't be read would destroy what
    // the file still holds.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_REGISTRY_CORRUPT);
    std::wstring error = platform::RegistryLoadError();
    EXPECT_NE(error.find(L"HKCU.reg"), std::wstring::npos) << error;
    EXPECT_NE(error.find(L"line 2"), std::wstring::npos) << error;
    EXPECT_EQ(ReadAll(m_dir + "/HKCU.reg"), damaged); // never overwritten
    // The other hives work.
    key = Create(HKEY_LOCAL_MACHINE, L"Software\\Fine");
    RegCloseKey(key);
    // Once repaired, the hive works again.
    std::ofstream(m_dir + "/HKCU.reg", std::ios::binary) << "[Software\\Maker]\n\"Name\"=sz:\"ok\"\n";
    // No ResetRegistry comes before this, so the open must notice by itself that the file has
    // changed.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Maker", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, L"Name"), L"ok");
    RegCloseKey(key);
}

// Keys nest at most 512 deep: a deeper key is not created, and a hive file
// naming one is refused like any damaged file (and kept as it is).
TEST_F(RegistryTest, KeyPathsDeeperThanTheLimitAreRefused) {
    // Builds a path of `depth` keys whose numbers repeat after ten: path(3) is k0\k1\k2.
    auto path = [](int depth) {
        std::wstring p;
        for (int i = 0; i < depth; ++i)
            p += (i ? L"\\k" : L"k") + std::to_wstring(i % 10);
        return p;
    };
    // 512 is the deepest path allowed and 513 the first refused, so the two calls pin the limit
    // from both sides.
    HKEY key = Create(HKEY_CURRENT_USER, path(512).c_str());
    SetDword(key, L"Deep", 1);
    RegCloseKey(key);
    key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path(513).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_BADKEY);
    platform::ResetRegistry(); // the deepest key written reads back
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path(512).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    // A section header of 100000 nested keys, far over the limit, to check that the loader reports
    // it as damage.
    std::string deep = "[";
    for (int i = 0; i < 100000; ++i)
        deep += i ? "\\k" : "k";
    deep += "]\n";
    std::ofstream(m_dir + "/HKCU.reg", std::ios::binary | std::ios::trunc) << deep;
    platform::ResetRegistry();
    // The key asked for is only one deep; it fails because one bad path makes the whole hive
    // unreadable.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"k", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
    EXPECT_NE(platform::RegistryLoadError().find(L"deeper than 512"), std::wstring::npos);
    EXPECT_EQ(ReadAll(m_dir + "/HKCU.reg"), deep);
}

// Four threads write 20 values each through one shared handle. The names never collide, so fewer
// than 80 values at the end would mean that one write undid another.
TEST_F(RegistryTest, ThreadsWriteWithoutLosingValues) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, because the loop changes it while earlier
        // threads are still running.
        threads.emplace_back([key, t] {
            for (DWORD i = 0; i < 20; ++i) {
                std::wstring name = L"T" + std::to_wstring(t) + L"_" + std::to_wstring(i);
                DWORD value = static_cast<DWORD>(t * 100) + i;
                RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    platform::ResetRegistry(); // what reached the file
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Threads", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                              nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 80u);
    DWORD value = 0, size = 4;
    // The last write of the last thread: 3 * 100 + 19 = 319.
    ASSERT_EQ(RegQueryValueEx(key, L"t3_19", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 319u);
    RegCloseKey(key);
}

// Runs this test program again as a child that runs `filter` with the
// registry folder given; returns its exit status.
int RunChild(const std::string& filter, const std::string& dir) {
    // The variable is set after the fork, in the child alone, so the parent's environment never
    // holds it.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kChildDirVariable, dir.c_str(), 1);
        // The child starts the same program with just the one test selected. Exit status 127 means
        // that it couldn't be started; leaving there also keeps the child from running on through
        // the parent's tests.
        std::string arg = "--gtest_filter=" + filter;
        ::execl("/proc/self/exe", "child", arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1, which no normal exit can return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parent writes, the child checks and replies, and the parent reads the reply through the
// handle it kept open all along. A failed check in the child arrives here as a nonzero exit
// status.
TEST_F(RegistryTest, ValuesPersistAcrossProcesses) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Maker\\Persist");
    SetString(key, L"FromParent", L"父进程");
    SetDword(key, L"Number", 17);
    ASSERT_EQ(RunChild("RegistryChild.ReadsWhatTheParentWrote", m_dir), 0);
    // The child's change is seen without any reload call.
    EXPECT_EQ(QueryString(key, L"FromChild"), L"子进程");
    RegCloseKey(key);
}

// The child half of ValuesPersistAcrossProcesses; skipped when run alone.
TEST(RegistryChild, ReadsWhatTheParentWrote) {
    const char* dir = std::getenv(kChildDirVariable);
    // Without the folder there is nothing to read, so a plain run of all tests reports this one as
    // skipped, not failed.
    if (!dir) GTEST_SKIP() << "runs as the child of RegistryTest.ValuesPersistAcrossProcesses";
    ::setenv("SUITE_REGISTRY_DIR", dir, 1);
    platform::ResetRegistry();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"SOFTWARE\\Maker\\persist", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    wchar_t buffer[32];
    DWORD size = RegStringBytes(buffer);
    // The buffer isn't cleared first; the text ends properly because SetString stored the zero
    // along with it.
    ASSERT_EQ(RegQueryValueEx(key, L"fromparent", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"父进程");
    DWORD number = 0;
    size = 4;
    ASSERT_EQ(RegQueryValueEx(key, L"Number", nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 17u);
    const std::wstring reply = L"子进程";
    // Three characters and the ending zero at two bytes each make the 8.
    EXPECT_EQ(RegSetValueEx(key, L"FromChild", 0, REG_SZ, reinterpret_cast<const BYTE*>(reply.c_str()), 8),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace
