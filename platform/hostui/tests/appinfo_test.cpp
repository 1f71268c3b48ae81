// The host's demand-load entries and the profile manager's reactors.
#include "hostui/appinfo.h"
#include "hostui/profile.h"

#include "base/winconst.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points the registry at a fresh temporary directory for each test. ResetRegistry runs once the
// variable names that directory, and again before the directory goes, so no test finds keys that
// another one wrote.
class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/appinfo_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        platform::ResetRegistry();
    }
    void TearDown() override {
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        std::filesystem::remove_all(m_dir);
    }
    // Lists a key's values in enumeration order as name and text. A missing key gives the same
    // empty list as a key without values, and a value that is not REG_SZ is listed with empty
    // text.
    static std::vector<std::pair<std::wstring, std::wstring>> Values(HKEY root, const std::wstring& key) {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        HKEY handle = nullptr;
        if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return out;
        for (DWORD i = 0;; ++i) {
            wchar_t name[64] = {}, data[64] = {};
            // Both sizes are in and out: the call replaces the capacity with the length found, so
            // they are set again for each value. The name counts characters, the data bytes.
            DWORD nameSize = 64, dataSize = RegStringBytes(data), type = 0;
            if (RegEnumValue(handle, i, name, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataSize) !=
                ERROR_SUCCESS)
                break;
            out.emplace_back(name, type == REG_SZ ? data : L"");
        }
        RegCloseKey(handle);
        return out;
    }
    std::string m_dir;
};

TEST_F(AppInfoTest, AnEntryIsWrittenAndReadBackWithItsGroupsAndCommands) {
    const std::wstring key = AcadAppInfo::EntryKey(L"demo");
    EXPECT_EQ(key, L"Software\\RoadSuite\\CadHost\\Applications\\demo");
    // Two failures to tell apart: an entry without a name cannot be written, and a named one that
    // was never written cannot be read.
    AcadAppInfo unnamed;
    EXPECT_EQ(unnamed.writeToRegistry(false, false), Acad::eNotApplicable);
    AcadAppInfo missing;
    missing.setAppName(L"demo");
    EXPECT_EQ(missing.readFromRegistry(), Acad::eKeyNotFound);

    AcadAppInfo info;
    info.setAppName(L"demo");
    info.setAppDesc(L"演示");
    info.setModuleName(L"C:\\Road\\demo.arx");
    info.setLoadReason(AcadApp::kOnAutoCADStartup);
    ASSERT_EQ(info.writeToRegistry(false, false), Acad::eOk);
    EXPECT_EQ(info.writeGroupNameToRegistry(L"DEMO"), Acad::eOk);
    EXPECT_EQ(info.writeCommandNameToRegistry(L"RUN", L"运行"), Acad::eOk);
    EXPECT_EQ(info.writeCommandNameToRegistry(L"", L""), Acad::eNotApplicable);
    // A group is stored with its name as both value name and data; a command has the global name
    // as value name and the local one as data.
    EXPECT_EQ(Values(HKEY_CURRENT_USER, key + L"\\Groups"), (std::vector<std::pair<std::wstring, std::wstring>>{{L"DEMO", L"DEMO"}}));
    EXPECT_EQ(Values(HKEY_CURRENT_USER, key + L"\\Commands"),
              (std::vector<std::pair<std::wstring, std::wstring>>{{L"RUN", L"运行"}}));
    EXPECT_TRUE(Values(HKEY_LOCAL_MACHINE, key).empty());

    // A new object, so what it reports comes from the registry and not from the fields set on
    // `info`.
    AcadAppInfo read;
    read.setAppName(L"demo");
    ASSERT_EQ(read.readFromRegistry(), Acad::eOk);
    EXPECT_EQ(read.loadReason(), AcadApp::kOnAutoCADStartup);
    EXPECT_STREQ(read.moduleName(), L"C:\\Road\\demo.arx");
    EXPECT_STREQ(read.appDesc(), L"演示");
    // Written again with another reason, the entry keeps the new one.
    read.setLoadReason(AcadApp::kOnCommandInvocation);
    ASSERT_EQ(read.writeToRegistry(false, false), Acad::eOk);
    AcadAppInfo again;
    again.setAppName(L"demo");
    ASSERT_EQ(again.readFromRegistry(), Acad::eOk);
    EXPECT_EQ(again.loadReason(), AcadApp::kOnCommandInvocation);
}

// One list for both events, each with a prefix, so that their order can be compared as well as
// their names.
struct RecordingReactor : AcApProfileManagerReactor {
    void currentProfileWillChange(const wchar_t* name) override { events.push_back(L"will:" + std::wstring(name)); }
    void currentProfileChanged(const wchar_t* name) override { events.push_back(L"changed:" + std::wstring(name)); }
    std::vector<std::wstring> events;
};

TEST_F(AppInfoTest, ProfileReactorsHearTheCurrentProfileChangeUntilRemoved) {
    RecordingReactor reactor;
    acProfileManager->addReactor(&reactor);
    // The second add must not count: one change gives one will/changed pair, and one removal is
    // enough.
    acProfileManager->addReactor(&reactor);
    EXPECT_TRUE(acProfileManager->hasReactor(&reactor));
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Road"), Acad::eOk);
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L""), Acad::eInvalidInput);
    EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"will:Road", L"changed:Road"}));
    // The manager keeps the bare pointer and outlives this stack object, so the reactor has to be
    // removed before the test returns.
    acProfileManager->removeReactor(&reactor);
    EXPECT_FALSE(acProfileManager->hasReactor(&reactor));
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Default"), Acad::eOk);
    // Still the two events from before the removal.
    EXPECT_EQ(reactor.events.size(), 2u);
}

} // namespace
