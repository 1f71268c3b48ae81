// A test's own world: a temporary folder holding drive T:, the registry and
// the Windows folder, the environment variables that point there, and the
// platform's process-wide state (registry, interaction script, message-box
// errors) started afresh; all of it put back and removed at the end. And the
// file helpers that tests use on Windows paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace suitetest {

namespace fs = std::filesystem;

std::optional<std::string> GetEnv(const char* name);
// Sets the variable to the value, or unsets it for nullopt.
void RestoreEnv(const char* name, const std::optional<std::string>& value);

// Environment variables changed for a while: each one is saved on its first
// change and put back (or unset again) when the guard ends.
class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void Set(const char* name, const std::string& value);
    void Unset(const char* name);
    // Saves the variable without changing it (code under test changes it).
    void Keep(const char* name);
    // Puts every saved variable back now (in reverse order) and forgets them.
    void Restore();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A temporary folder "<tmp>/<prefix>-<pid>-<n>" with t/ (drive T:, with the
// folder T:\kit), drives/ (SUITE_DRIVES: every other drive and UNC share),
// registry/ (SUITE_REGISTRY_DIR), windows/ (SUITE_WINDOWS_DIR) and tmp/
// (TMPDIR: the temporary folder); SUITE_SESSION names the program's own
// namespace of named shared objects ("test-<pid>": the same for every test
// of the program and the programs it starts, another for every other test
// program, as one user session each); PATH is kept. The registry is re-read from there, the
// interaction script and the message-box errors are emptied; at the end the
// variables are put back, the registry forgotten and the folder removed.
class Sandbox {
public:
    explicit Sandbox(const std::string& prefix = "suite-test");
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const fs::path& Root() const { return m_root; }
    EnvGuard& Env() { return m_env; }

private:
    fs::path m_root;
    EnvGuard m_env;
};

// The source tree the tests were built from ($SUITE_SOURCE_DIR when set).
fs::path SourceRoot();

// The native path of a Windows path (through the path mapper).
fs::path Native(const std::wstring& path);
bool NativeExists(const std::wstring& path);
// Writes text to a Windows path in the ANSI code page (GBK), making its folder.
void WriteText(const std::wstring& path, const std::wstring& text);
// Writes the bytes as they are (a damaged file, another program's encoding).
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
// The file's text read in the ANSI code page.
std::wstring ReadText(const std::wstring& path);

} // namespace suitetest
