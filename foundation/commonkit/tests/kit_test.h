// The fixture of commonkit's tests: a drive T: in a temporary folder, a
// registry and a Windows folder of its own, commonkit started over with an
// INIT.ini the test writes, and a check that the interaction script was used
// up without running dry.
#pragma once

#include "internal.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "win/msgbox.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

// Readable CStrings in test failures.
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << platform::WideToUtf8(s.str()) << '"';
}

namespace kittest {

namespace fs = std::filesystem;

inline std::optional<std::string> GetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

inline void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Writes text to a Windows path in the ANSI code page (GBK).
inline void WriteText(const std::wstring& path, const std::wstring& text) {
    std::string native = platform::MapPath(path);
    fs::create_directories(fs::path(native).parent_path());
    std::ofstream out(native, std::ios::binary);
    out << platform::WideToAnsi(text);
}

inline std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::wstring ReadText(const std::wstring& path) {
    return platform::AnsiToWide(ReadBytes(path));
}

inline bool NativeExists(const std::wstring& path) {
    return fs::exists(fs::symlink_status(platform::MapPath(path)));
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        m_root = fs::temp_directory_path() /
                 ("commonkit-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_root / "t" / "kit");
        fs::create_directories(m_root / "registry");
        fs::create_directories(m_root / "windows");
        m_savedDrive = GetEnv("SUITE_DRIVE_T");
        m_savedRegistry = GetEnv("SUITE_REGISTRY_DIR");
        m_savedWindows = GetEnv("SUITE_WINDOWS_DIR");
        m_savedPath = GetEnv("PATH");
        setenv("SUITE_DRIVE_T", (m_root / "t").c_str(), 1);
        setenv("SUITE_REGISTRY_DIR", (m_root / "registry").c_str(), 1);
        setenv("SUITE_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
        platform::ResetRegistry();
        platform::Interaction::Instance().Reset();
        platform::ClearMessageBoxErrors();
        StartKit(std::nullopt);
    }

    void TearDown() override {
        auto& in = platform::Interaction::Instance();
        if (!m_expectDry) {
            EXPECT_FALSE(in.RanDry()) << "the script ran dry";
        }
        EXPECT_EQ(in.Pending(), 0u) << "steps of the script were not used";
        EXPECT_TRUE(platform::MessageBoxErrors().empty());
        in.Reset();
        RestoreEnv("PATH", m_savedPath);
        RestoreEnv("SUITE_DRIVE_T", m_savedDrive);
        RestoreEnv("SUITE_REGISTRY_DIR", m_savedRegistry);
        RestoreEnv("SUITE_WINDOWS_DIR", m_savedWindows);
        platform::ResetRegistry();
        KV::detail::ResetCaches();
        std::error_code ec;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_root, ec);
    }

    // Starts commonkit over from T:\kit\ with this INIT.ini (none when nullopt).
    void StartKit(const std::optional<std::wstring>& initIni) {
        std::error_code ec;
        fs::remove(platform::MapPath(L"T:\\kit\\INIT.ini"), ec);
        if (initIni) WriteText(L"T:\\kit\\INIT.ini", *initIni);
        KV::detail::ResetCaches();
        KV::detail::StartUp(L"T:\\kit\\");
    }

    fs::path Native(const std::wstring& path) const { return fs::path(platform::MapPath(path)); }
    void Script(const std::wstring& steps) {
        if (steps.empty())
            platform::Interaction::Instance().Push(L""); // Enter
        else
            platform::Interaction::Instance().PushLines(steps, true);
    }

    fs::path m_root;
    bool m_expectDry = false;

private:
    std::optional<std::string> m_savedDrive, m_savedRegistry, m_savedWindows, m_savedPath;
};

} // namespace kittest
