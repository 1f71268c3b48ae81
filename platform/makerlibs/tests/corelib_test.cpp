#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "mfc/object.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class CoreRegistered : public CObject {
    DECLARE_DYNCREATE(CoreRegistered)
};
IMPLEMENT_DYNCREATE(CoreRegistered, CObject)

class CorelibTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("corelib_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        platform::ResetRegistry();
        corelib::GetCoreApplication()->Reset();
    }
    void TearDown() override {
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        corelib::GetCoreApplication()->Reset();
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};

TEST_F(CorelibTest, DwordValuesRoundTripAndMissingOnesReadFalse) {
    unsigned int value = 77;
    EXPECT_FALSE(corelib::RegReadDword(HKEY_CURRENT_USER, L"Software\\Tarvel\\Test", L"DynUpdate", value));
    EXPECT_EQ(value, 77u);
    ASSERT_TRUE(corelib::RegWriteDword(HKEY_CURRENT_USER, L"Software\\Tarvel\\Test", L"DynUpdate", 0));
    ASSERT_TRUE(corelib::RegReadDword(HKEY_CURRENT_USER, L"Software\\Tarvel\\Test", L"DynUpdate", value));
    EXPECT_EQ(value, 0u);
}

TEST_F(CorelibTest, ApplicationObjectIsStableAndAnswersItsSettings) {
    corelib::CCoreApplication* app = corelib::GetCoreApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app, corelib::GetCoreApplication());
    EXPECT_TRUE(app->GetProductKey().IsEmpty());
    EXPECT_FALSE(app->GetInstallFolder().IsEmpty()); // the program's folder by default
    app->SetProductKey(L"Software\\Tarvel\\Road");
    app->SetInstallFolder(L"/opt/road");
    EXPECT_EQ(app->GetProductKey(), CString(L"Software\\Tarvel\\Road"));
    EXPECT_EQ(app->GetInstallFolder(), CString(L"/opt/road"));
    ASSERT_NE(corelib::GetBaseServices(app), nullptr);
    EXPECT_EQ(corelib::GetBaseServices(nullptr), nullptr);
    corelib::GetBaseServices(app)->SetValue(L"int.5", 12);
    EXPECT_EQ(corelib::CallIntOperation(app, 5), 12);
    EXPECT_EQ(corelib::CallIntOperation(app, 6), 0);
}

TEST_F(CorelibTest, RuntimeClassesAreFoundByNameOnly) {
    EXPECT_EQ(corelib::FindRuntimeClass(L"CoreRegistered"), RUNTIME_CLASS(CoreRegistered));
    EXPECT_EQ(corelib::FindRuntimeClass(L"NoSuchClass"), nullptr);
    EXPECT_EQ(corelib::FindRuntimeClass(nullptr), nullptr);
}

TEST_F(CorelibTest, FileExistsIsTrueForFilesOnly) {
    const std::filesystem::path file = m_dir / "DatabaseTemplate.xml";
    std::ofstream(file) << "<x/>";
    EXPECT_TRUE(corelib::FileExists(file.wstring().c_str()));
    EXPECT_FALSE(corelib::FileExists(m_dir.wstring().c_str()));
    EXPECT_FALSE(corelib::FileExists((m_dir / "missing.xml").wstring().c_str()));
    EXPECT_FALSE(corelib::FileExists(L""));
}

} // namespace
