// The fixture of the slope style tests: a project whose user settings folder
// exists, and the bytes of the files the library keeps there.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace slopestoretest {

class SlopeStoreTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        ASSERT_TRUE(g_pVorlAppInfo);
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"UserSettingsDir", L"T:\\Home"));
        g_pVorlAppInfo->ReadAppInfo();
        ASSERT_STRNE(g_pVorlAppInfo->UserSettingsDir(), L"");
        std::filesystem::create_directories(Native(g_pVorlAppInfo->UserSettingsDir()));
    }
    static bool FileThere(const std::wstring& path) { return std::filesystem::exists(Native(path)); }
    static std::string FileBytes(const std::wstring& path) {
        std::ifstream in(Native(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteText(const std::wstring& path, const std::wstring& text) {
        std::ofstream(Native(path), std::ios::binary) << platform::WideToUtf8(text);
    }
};

} // namespace slopestoretest
