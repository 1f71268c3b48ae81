// The fixture of the project tests: a drawing in the sandbox, commonkit
// started over with its product key, no current project, the two templates
// of the resource library registered under a module of their own, and the
// process's current directory put back at the end.
#pragma once

#include "testkit/drawing.h"

#include "setupdesk/project/dockpane.h"

#include "base/codepage.h"
#include "base/resources.h"
#include "commonkit/regkey.h"
#include "roadstore/curprj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

namespace projecttest {

namespace fs = std::filesystem;

// A small project template: the name in three places, six groups.
inline const wchar_t* const kTemplate =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
    L"<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"$(ProjectName)\">\r\n"
    L"<!-- $(ProjectName) -->\r\n"
    L"<Files>\r\n"
    L"<Filter Name=\"图纸\" Filter=\"*.dwg\"/>\r\n"
    L"<Filter Name=\"断链文件\" Filter=\"*.dl\"/>\r\n"
    L"<Filter Name=\"Tarvel交点文件\" Filter=\"*.tjd\"/>\r\n"
    L"<Filter Name=\"纵断综合数据定义文件\" Filter=\"*.ZdData\"/>\r\n"
    L"<Filter Name=\"挡土墙定义文件\" Filter=\"*.dtq\"/>\r\n"
    L"<Filter Name=\"征地线文件\" Filter=\"*.zdmj\"/>\r\n"
    L"<Filter Name=\"地面线\" Filter=\"*.bgh\"/>\r\n"
    L"</Files>\r\n"
    L"<Note Of=\"$(ProjectName)\"/>\r\n"
    L"</TarvelProject>\r\n";

inline std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ProjectTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
                            L"[Software]\r\nInstallDir=Install,HKCU\r\nWorkDir=Work,HKCU\r\n");
    }
    void SetUp() override {
        // A case before may have left the process in a sandbox since removed.
        std::error_code lost;
        m_cwd = fs::current_path(lost);
        if (lost) m_cwd = fs::temp_directory_path();
        suitetest::DrawingTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Work", L"T:\\Work");
        fs::create_directories(Native(L"T:\\Work"));
        DL::ResetCurPrj();
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        m_emptyDatabase = ReadFileBytes(fs::path(build) / "data" / "setupdesk" / "kv_stkcd.mdb");
        ASSERT_FALSE(m_emptyDatabase.empty());
        RegisterTemplates(kTemplate);
    }
    void TearDown() override {
        m_pane.reset();
        platform::UnregisterResources(m_module);
        DL::ResetCurPrj();
        suitetest::DrawingTest::TearDown();
        fs::current_path(m_cwd);
    }
    // The resource library's templates: this project template and the
    // empty database.
    void RegisterTemplates(const std::wstring& projectTemplate) {
        platform::UnregisterResources(m_module);
        const std::string text = platform::WideToAnsi(projectTemplate);
        platform::ResourceTable table;
        table.binaries.push_back({.type = L"XML",
                                  .name = L"IDR_PROJECT_TEMPLATE",
                                  .bytes = std::vector<BYTE>(text.begin(), text.end())});
        table.binaries.push_back(
            {.type = L"MDB",
             .name = L"IDR_STKCD_MDB",
             .bytes = std::vector<BYTE>(m_emptyDatabase.begin(), m_emptyDatabase.end())});
        ASSERT_TRUE(platform::RegisterResources(m_module, std::move(table)));
    }
    // The pane, created on the host's frame.
    CDockPane& Pane() {
        if (!m_pane) {
            m_pane = std::make_unique<CDockPane>();
            EXPECT_TRUE(m_pane->Create(nullptr));
        }
        return *m_pane;
    }
    void ClosePane() { m_pane.reset(); }
    // A text file in the sandbox (made with its folders).
    void Write(const std::wstring& path, const std::string& bytes) {
        fs::create_directories(Native(path).parent_path());
        std::ofstream(Native(path), std::ios::binary) << bytes;
    }
    std::string Read(const std::wstring& path) { return ReadFileBytes(Native(path)); }

    HINSTANCE m_module = platform::ModuleForFile("/nonexistent/roadimages.so");
    std::string m_emptyDatabase;
    std::unique_ptr<CDockPane> m_pane;
    fs::path m_cwd;
};

} // namespace projecttest
