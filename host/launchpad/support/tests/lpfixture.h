// The fixture of the loader's tests: the sandbox (registry, drives, the
// temporary folder), readers of the debugger output and of the loader's
// temporary folder, and writers of product entries and install folders.
#pragma once

#include "launchpad/support/support.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "win/debugout.h"
#include "win/files.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lptest {

namespace fs = std::filesystem;

inline constexpr const wchar_t* kEntries = L"Software\\Tarvel\\Common\\R17.0\\launchpad\\Applications";

// Writes string values under HKEY_LOCAL_MACHINE\<key>.
inline void WriteValues(const std::wstring& key, const std::vector<std::pair<std::wstring, std::wstring>>& values) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, text] : values)
        RegSetValueEx(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      RegStringBytes(text.size() + 1));
    RegCloseKey(handle);
}

// One product entry (subkey `name` of the entries key).
inline void WriteEntry(const std::wstring& name, const std::vector<std::pair<std::wstring, std::wstring>>& values) {
    WriteValues(std::wstring(kEntries) + L"\\" + name, values);
}

// A Product.Config with one Product element per (id, name, command); an
// empty name leaves the attribute out.
struct ProductRow {
    int id;
    std::string name;
    std::string command;
};
inline std::string ProductConfig(const std::vector<ProductRow>& rows) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarvel>\n";
    for (const ProductRow& row : rows) {
        xml += "  <Product ID=\"" + std::to_string(row.id) + "\"";
        if (!row.name.empty()) xml += " Name=\"" + row.name + "\"";
        xml += ">\n    <AppSettings><launchpad>\n      <Command>" + row.command +
               "</Command>\n      <SmallIcon>s.bmp</SmallIcon>\n      <LargeIcon>l.bmp</LargeIcon>\n"
               "      <ToolbarButtonName>Btn</ToolbarButtonName>\n      <ProfileName>Prof</ProfileName>\n"
               "      <ProfileFile>road.arg</ProfileFile>\n    </launchpad></AppSettings>\n  </Product>\n";
    }
    return xml + "</Tarvel>\n";
}

// The debugger output since the last clear, as lines.
inline std::vector<std::wstring> Traces() {
    return platform::DebugOutputLog();
}
inline std::vector<std::wstring> TracesStartingWith(const std::wstring& head) {
    std::vector<std::wstring> out;
    for (const auto& line : platform::DebugOutputLog())
        if (line.starts_with(head)) out.push_back(line);
    return out;
}

// The names in the loader's temporary folder, in name order.
inline std::vector<std::string> TempNames() {
    CString folder;
    std::vector<std::string> names;
    if (!launchpad::LoaderTempFolder(folder)) return names;
    for (const auto& entry : fs::directory_iterator(suitetest::Native(folder.GetString())))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline fs::path NativeTempFolder() {
    CString folder;
    EXPECT_TRUE(launchpad::LoaderTempFolder(folder));
    return suitetest::Native(folder.GetString());
}

class LoaderTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The loader's quarantine goes under the user's local data folder.
        SandboxEnv().Set("XDG_DATA_HOME", (m_root / "localdata").string());
        platform::ClearDebugOutputLog();
    }
};

} // namespace lptest
