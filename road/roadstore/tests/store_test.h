// The fixture of roadstore's tests: the test kit's sandbox with commonkit
// started over (installation folder T:\Suite, work folder T:\Work), no
// current project at the start, and the process's current directory put back
// at the end.
#pragma once

#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "commonkit/regkey.h"
#include "roadstore/curprj.h"

#include <filesystem>
#include <optional>
#include <string>

namespace storetest {

namespace fs = std::filesystem;

class StoreTest : public suitetest::KitTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
                            L"[Software]\r\nInstallDir=Install,HKCU\r\nWorkDir=Work,HKCU\r\n");
    }
    void SetUp() override {
        m_cwd = fs::current_path();
        suitetest::KitTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Work", L"T:\\Work");
        fs::create_directories(Native(L"T:\\Suite\\Sys"));
        DL::ResetCurPrj();
    }
    void TearDown() override {
        DL::ResetCurPrj();
        fs::current_path(m_cwd);
        suitetest::KitTest::TearDown();
    }
    // Makes the folder and takes it (with a trailing backslash) as the
    // current project.
    void UseProjectFolder(const std::wstring& folder) {
        fs::create_directories(Native(folder));
        ASSERT_TRUE(DL::SetCurPrj((folder + L"\\").c_str()));
    }

    fs::path m_cwd;
};

// A case file of the library's test data (tests/data), copied to `path`;
// its bytes.
inline void CopyCase(const char* name, const wchar_t* path) {
    fs::copy_file(suitetest::SourceRoot() / "road" / "roadstore" / "tests" / "data" / name, suitetest::Native(path),
                  fs::copy_options::overwrite_existing);
}
inline std::string CaseBytes(const char* name) {
    CopyCase(name, L"T:\\case.bin");
    return suitetest::ReadBytes(L"T:\\case.bin");
}

} // namespace storetest
