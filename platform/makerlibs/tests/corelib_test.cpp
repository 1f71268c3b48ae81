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

TEST_F(CorelibTest, StringValuesRoundTripAndMissingOnesReadEmpty) {
    const wchar_t* key = L"Software\\Tarvel\\Test";
    CString value = L"stale";
    EXPECT_FALSE(corelib::RegReadString(HKEY_CURRENT_USER, key, L"Profile", value));
    EXPECT_TRUE(value.IsEmpty());
    ASSERT_TRUE(corelib::RegWriteString(HKEY_CURRENT_USER, key, L"Profile", L"道路 设计"));
    ASSERT_TRUE(corelib::RegWriteString(HKEY_CURRENT_USER, key, L"", L"default text"));
    EXPECT_TRUE(corelib::RegReadString(HKEY_CURRENT_USER, key, L"Profile", value));
    EXPECT_EQ(value, CString(L"道路 设计"));
    EXPECT_TRUE(corelib::RegReadString(HKEY_CURRENT_USER, key, nullptr, value));
    EXPECT_EQ(value, CString(L"default text"));
    // A number is no text.
    ASSERT_TRUE(corelib::RegWriteDword(HKEY_CURRENT_USER, key, L"Count", 3));
    value = L"stale";
    EXPECT_FALSE(corelib::RegReadString(HKEY_CURRENT_USER, key, L"Count", value));
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(CorelibTest, BaseServicesSetUpDrawingsAndNameTheInstallFolderWithItsSeparator) {
    corelib::CCoreApplication* app = corelib::GetCoreApplication();
    corelib::CBaseServices* services = corelib::GetBaseServices(app);
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->SetupDrawing(), 0);
    struct Row {
        const wchar_t* folder;
        const wchar_t* dir;
    };
    const Row rows[] = {
        {L"C:\\Road", L"C:\\Road\\"},
        {L"C:\\Road\\", L"C:\\Road\\"},
        {L"/opt/road/", L"/opt/road/"},
    };
    for (const Row& row : rows) {
        app->SetInstallFolder(row.folder);
        CString dir = L"old";
        EXPECT_EQ(&services->GetInstallDir(dir), &dir);
        EXPECT_EQ(dir, CString(row.dir)) << row.folder;
    }
}

TEST_F(CorelibTest, DebugModeIsOffUntilSet) {
    EXPECT_FALSE(corelib::GetDebugMode());
    corelib::SetDebugMode(true);
    EXPECT_TRUE(corelib::GetDebugMode());
    corelib::SetDebugMode(false);
    EXPECT_FALSE(corelib::GetDebugMode());
}

TEST_F(CorelibTest, ByteBufferHoldsTheFilesBytesAndEmptiesOnAMissingFile) {
    corelib::CByteBuffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(corelib::BufferAccess(buffer), 0u);
    const std::filesystem::path file = m_dir / "thumb.bmp";
    std::ofstream(file, std::ios::binary) << std::string("BM\0\x01\xff", 5);
    ASSERT_TRUE(corelib::LoadFileIntoBuffer(buffer, file.wstring().c_str()));
    EXPECT_EQ(buffer.Bytes(), (std::vector<unsigned char>{'B', 'M', 0, 1, 0xff}));
    EXPECT_EQ(corelib::BufferAccess(buffer), reinterpret_cast<std::uint64_t>(buffer.Bytes().data()));
    EXPECT_FALSE(corelib::LoadFileIntoBuffer(buffer, (m_dir / "missing.bmp").wstring().c_str()));
    EXPECT_TRUE(buffer.IsEmpty());
}

} // namespace
