#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "win/msgbox.h"
#include "win/registry.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace suitetest {

std::optional<std::string> GetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

EnvGuard::~EnvGuard() {
    Restore();
}

void EnvGuard::Restore() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        RestoreEnv(it->first.c_str(), it->second);
    m_saved.clear();
}

void EnvGuard::Keep(const char* name) {
    for (const auto& saved : m_saved)
        if (saved.first == name) return;
    m_saved.emplace_back(name, GetEnv(name));
}

void EnvGuard::Set(const char* name, const std::string& value) {
    Keep(name);
    setenv(name, value.c_str(), 1);
}

void EnvGuard::Unset(const char* name) {
    Keep(name);
    unsetenv(name);
}

Sandbox::Sandbox(const std::string& prefix) {
    static int counter = 0;
    m_root = fs::temp_directory_path() /
             (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(m_root / "t" / "kit");
    fs::create_directories(m_root / "registry");
    fs::create_directories(m_root / "windows");
    fs::create_directories(m_root / "drives");
    fs::create_directories(m_root / "tmp");
    m_env.Keep("PATH");
    // The program's own namespace of named shared objects (the programs it
    // starts inherit it) and a temporary folder of the test's own, so that
    // test programs running side by side never see each other's.
    m_env.Set("SUITE_SESSION", "test-" + std::to_string(getpid()));
    m_env.Set("TMPDIR", (m_root / "tmp").string());
    m_env.Set("SUITE_DRIVES", (m_root / "drives").string()); // every other drive letter
    m_env.Set("SUITE_DRIVE_T", (m_root / "t").string());
    m_env.Set("SUITE_REGISTRY_DIR", (m_root / "registry").string());
    m_env.Set("SUITE_WINDOWS_DIR", (m_root / "windows").string());
    m_env.Set("XDG_DOCUMENTS_DIR", (m_root / "documents").string()); // the user's documents folder
    platform::ResetRegistry();
    platform::Interaction::Instance().Reset();
    platform::ClearMessageBoxErrors();
}

Sandbox::~Sandbox() {
    platform::Interaction::Instance().Reset();
    m_env.Restore();
    platform::ResetRegistry();
    std::error_code ec;
    // A case may have taken rights away to provoke a failure.
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_root, ec);
}

fs::path SourceRoot() {
    if (const char* dir = std::getenv("SUITE_SOURCE_DIR"); dir && *dir) return dir;
    return SUITE_SOURCE_ROOT;
}

fs::path Native(const std::wstring& path) {
    return fs::path(platform::MapPath(path));
}

bool NativeExists(const std::wstring& path) {
    return fs::exists(fs::symlink_status(platform::MapPath(path)));
}

void WriteText(const std::wstring& path, const std::wstring& text) {
    WriteBytes(path, platform::WideToAnsi(text));
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::string native = platform::MapPath(path);
    fs::create_directories(fs::path(native).parent_path());
    std::ofstream out(native, std::ios::binary);
    out << bytes;
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring ReadText(const std::wstring& path) {
    return platform::AnsiToWide(ReadBytes(path));
}

} // namespace suitetest
