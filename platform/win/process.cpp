#include "win/process.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "kernel.h"
#include "win/memory.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::kernel {
namespace {

class Process : public Object {
public:
    explicit Process(pid_t pid) : m_pid(pid) {}
    ~Process() override {
        if (!m_exited) {
            // Nobody waits any more: reap the child when it ends.
            pid_t pid = m_pid;
            std::thread([pid] {
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }
    // Under the kernel lock.
    bool Signalled(bool, DWORD) override {
        if (m_exited) return true;
        int status = 0;
        pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid)
            Finish(status);
        else if (r < 0 && errno == ECHILD)
            Finish(-1);
        return m_exited;
    }
    bool Polled() const override { return true; }
    void Finish(int status) {
        m_exited = true;
        if (m_forced) return;
        if (status < 0)
            m_code = 0;
        else if (WIFEXITED(status))
            m_code = static_cast<DWORD>(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            m_code = 128u + static_cast<DWORD>(WTERMSIG(status));
    }
    void Terminate(DWORD code) {
        if (m_exited) return;
        m_forced = true;
        m_code = code;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_exited = true;
    }
    pid_t Pid() const { return m_pid; }
    bool Exited() const { return m_exited; }
    DWORD Code() const { return m_code; }

private:
    pid_t m_pid;
    bool m_exited = false;
    bool m_forced = false;
    DWORD m_code = STILL_ACTIVE;
};

// The main thread of a child: signalled with the process.
class ProcessThread : public Object {
public:
    explicit ProcessThread(std::shared_ptr<Process> p) : m_process(std::move(p)) {}
    bool Signalled(bool consume, DWORD tid) override { return m_process->Signalled(consume, tid); }
    bool Polled() const override { return true; }

private:
    std::shared_ptr<Process> m_process;
};

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

bool EndsWithNoCase(const std::wstring& s, std::wstring_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        wchar_t c = s[s.size() - suffix.size() + i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
        if (c != suffix[i]) return false;
    }
    return true;
}

std::wstring BaseName(const std::wstring& path) {
    auto slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::wstring& name) {
    std::wstring base = BaseName(name);
    auto dot = base.rfind(L'.');
    return dot != std::wstring::npos && dot > 0;
}

// Whether a native file is a program to run.
DWORD CheckProgram(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ERROR_FILE_NOT_FOUND;
    if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    if (::access(path.c_str(), X_OK) != 0) return ERROR_ACCESS_DENIED;
    return 0;
}

std::string SelfFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string p(buf, static_cast<std::size_t>(n));
    auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

// The native program file for a Windows program name: as given, or without
// ".exe"; a bare name is looked for beside this program and then in PATH
// (never in the current folder).
bool ResolveProgram(const std::wstring& name, std::string& native, DWORD& error) {
    error = ERROR_FILE_NOT_FOUND;
    if (name.empty()) return false;
    std::vector<std::wstring> spellings{name};
    if (EndsWithNoCase(name, L".exe") || EndsWithNoCase(name, L".com"))
        spellings.push_back(name.substr(0, name.size() - 4));
    const bool bare = name.find_first_of(L"\\/:") == std::wstring::npos;
    for (const auto& spelling : spellings) {
        if (!bare) {
            std::string candidate = MapPath(spelling);
            DWORD e = CheckProgram(candidate);
            if (e == 0) {
                native = candidate;
                return true;
            }
            if (e != ERROR_FILE_NOT_FOUND) error = e;
            continue;
        }
        std::vector<std::string> folders;
        if (auto self = SelfFolder(); !self.empty()) folders.push_back(self);
        if (const char* path = std::getenv("PATH")) {
            std::string p(path);
            std::size_t start = 0;
            while (start <= p.size()) {
                auto colon = p.find(':', start);
                std::string dir =
                    p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
                if (!dir.empty() && dir[0] == '/') folders.push_back(dir);
                if (colon == std::string::npos) break;
                start = colon + 1;
            }
        }
        for (const auto& folder : folders) {
            std::string candidate = folder + "/" + WideToUtf8(spelling);
            if (CheckProgram(candidate) == 0) {
                native = candidate;
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> EnvironmentFrom(const void* block, bool wide) {
    std::vector<std::string> env;
    if (wide) {
        for (auto* p = static_cast<const wchar_t*>(block); *p; p += std::wcslen(p) + 1)
            env.push_back(WideToUtf8(p));
    } else {
        for (auto* p = static_cast<const char*>(block); *p; p += std::strlen(p) + 1)
            env.push_back(WideToUtf8(AnsiToWide(p)));
    }
    return env;
}

DWORD ErrorFromSpawn(int err) {
    switch (err) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

// Starts `program` with `args` (args[0] is what the child sees as its name).
bool Spawn(const std::string& program, const std::vector<std::wstring>& args,
           const std::vector<std::string>* env, const std::string& directory, pid_t& pid, DWORD& error) {
    std::vector<std::string> argStore;
    for (const auto& a : args)
        argStore.push_back(WideToUtf8(a));
    if (argStore.empty()) argStore.push_back(program);
    std::vector<char*> argv;
    for (auto& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    std::vector<char*> envp;
    if (env) {
        envStore = *env;
        for (auto& e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    int rc =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = ErrorFromSpawn(rc);
        return false;
    }
    return true;
}

std::mutex& RequestLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::vector<ShellRequest>& Requests() {
    static auto* r = new std::vector<ShellRequest>;
    return *r;
}

} // namespace
} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

std::vector<std::wstring> platform::SplitCommandLine(std::wstring_view s) {
    std::vector<std::wstring> args;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    if (i >= n) return args;
    // The program: no escapes.
    std::wstring program;
    if (s[i] == L'"') {
        ++i;
        while (i < n && s[i] != L'"')
            program += s[i++];
        if (i < n) ++i;
    }
    while (i < n && !IsBlank(s[i])) {
        if (s[i] == L'"') {
            ++i;
            while (i < n && s[i] != L'"')
                program += s[i++];
            if (i < n) ++i;
        } else {
            program += s[i++];
        }
    }
    args.push_back(program);
    for (;;) {
        while (i < n && IsBlank(s[i]))
            ++i;
        if (i >= n) break;
        std::wstring arg;
        bool quoted = false;
        while (i < n) {
            wchar_t c = s[i];
            if (!quoted && IsBlank(c)) break;
            if (c == L'\\') {
                std::size_t k = 0;
                while (i < n && s[i] == L'\\') {
                    ++k;
                    ++i;
                }
                if (i < n && s[i] == L'"') {
                    arg.append(k / 2, L'\\');
                    if (k % 2 == 1) {
                        arg += L'"';
                        ++i;
                    }
                } else {
                    arg.append(k, L'\\');
                }
                continue;
            }
            if (c == L'"') {
                if (quoted && i + 1 < n && s[i + 1] == L'"') {
                    arg += L'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            arg += c;
            ++i;
        }
        args.push_back(arg);
    }
    return args;
}

std::wstring platform::JoinCommandLine(const std::vector<std::wstring>& args) {
    std::wstring out;
    for (std::size_t a = 0; a < args.size(); ++a) {
        const std::wstring& arg = args[a];
        if (a > 0) out += L' ';
        const bool needsQuotes = arg.empty() || arg.find_first_of(L" \t\"") != std::wstring::npos;
        if (a == 0) {
            out += needsQuotes ? L"\"" + arg + L"\"" : arg; // a program name holds no quotes
            continue;
        }
        if (!needsQuotes) {
            out += arg;
            continue;
        }
        out += L'"';
        std::size_t backslashes = 0;
        for (wchar_t c : arg) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            if (c == L'"') {
                out.append(backslashes * 2 + 1, L'\\');
            } else {
                out.append(backslashes, L'\\');
            }
            backslashes = 0;
            out += c;
        }
        out.append(backslashes * 2, L'\\');
        out += L'"';
    }
    return out;
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD creationFlags, void* environment, LPCWSTR currentDirectory, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION info) {
    std::vector<std::wstring> args = SplitCommandLine(commandLine ? commandLine : L"");
    std::wstring programName = applicationName && *applicationName
                                   ? std::wstring(applicationName)
                                   : (args.empty() ? std::wstring() : args[0]);
    if (programName.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (args.empty()) args.push_back(programName);
    std::string program;
    DWORD error = 0;
    if (!ResolveProgram(programName, program, error)) {
        SetLastError(error);
        return FALSE;
    }
    std::string directory;
    if (currentDirectory && *currentDirectory) {
        directory = MapPath(currentDirectory);
        struct stat st {};
        if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    std::vector<std::string> env;
    if (environment) env = EnvironmentFrom(environment, (creationFlags & CREATE_UNICODE_ENVIRONMENT) != 0);
    pid_t pid = 0;
    if (!Spawn(program, args, environment ? &env : nullptr, directory, pid, error)) {
        SetLastError(error);
        return FALSE;
    }
    auto process = std::make_shared<Process>(pid);
    if (info) {
        info->hProcess = Insert(process);
        info->hThread = Insert(std::make_shared<ProcessThread>(process));
        info->dwProcessId = static_cast<DWORD>(pid);
        info->dwThreadId = static_cast<DWORD>(pid);
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (handle == GetCurrentProcess()) {
        *exitCode = STILL_ACTIVE;
        return TRUE;
    }
    auto process = GetAs<Process>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(kernel::Lock());
    process->Signalled(false, 0);
    *exitCode = process->Exited() ? process->Code() : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
    if (handle == GetCurrentProcess()) ::_exit(static_cast<int>(exitCode));
    auto process = GetAs<Process>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(kernel::Lock());
        if (process->Signalled(false, 0)) {
            SetLastError(ERROR_ACCESS_DENIED); // already ended, as on the platform
            return FALSE;
        }
        process->Terminate(exitCode);
    }
    NotifyAll();
    return TRUE;
}

DWORD GetProcessId(HANDLE handle) {
    if (handle == GetCurrentProcess()) return GetCurrentProcessId();
    auto process = GetAs<Process>(handle);
    return process ? static_cast<DWORD>(process->Pid()) : 0;
}

void ExitProcess(UINT exitCode) {
    std::exit(static_cast<int>(exitCode));
}

UINT WinExec(LPCSTR commandLine, UINT) {
    std::wstring line = commandLine ? AnsiToWide(commandLine) : std::wstring();
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi)) {
        DWORD e = GetLastError();
        return e == ERROR_PATH_NOT_FOUND ? 3 : e == ERROR_BAD_EXE_FORMAT ? 11 : 2;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 33;
}

namespace {

// Arguments of a parameter string (no program word in front).
std::vector<std::wstring> SplitParameters(const wchar_t* parameters) {
    if (!parameters || !*parameters) return {};
    auto args = SplitCommandLine(std::wstring(L"x ") + parameters);
    args.erase(args.begin());
    return args;
}

// Starts a configured command (SUITE_VIEWER, SUITE_OPENER) with extra arguments.
bool StartConfigured(const char* variable, const std::vector<std::wstring>& extra, HANDLE* process) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return false;
    auto args = SplitCommandLine(Utf8ToWide(value));
    if (args.empty()) return false;
    std::string program;
    DWORD error = 0;
    if (!ResolveProgram(args[0], program, error)) return false;
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = 0;
    if (!Spawn(program, args, nullptr, {}, pid, error)) return false;
    HANDLE h = Insert(std::make_shared<Process>(pid));
    if (process)
        *process = h;
    else
        CloseHandle(h);
    return true;
}

void Record(ShellRequest r) {
    std::lock_guard<std::mutex> lock(RequestLock());
    Requests().push_back(std::move(r));
}

bool SameNoCase(std::wstring a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        wchar_t c = a[i] >= L'A' && a[i] <= L'Z' ? static_cast<wchar_t>(a[i] + 32) : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// "mailto:..." and the like: a scheme of two or more letters, digits, "+",
// "-" or "." (starting with a letter) and a colon; "D:" is a drive.
bool HasUriScheme(const std::wstring& file) {
    const std::size_t colon = file.find(L':');
    if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(file[0])) return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!std::iswalnum(file[i]) && file[i] != L'+' && file[i] != L'-' && file[i] != L'.') return false;
    return true;
}

// Returns the SE_ERR code or 42, and the process when one was started.
int Execute(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, HANDLE* process) {
    if (process) *process = nullptr;
    ShellRequest r;
    r.verb = verb && *verb ? verb : L"open";
    r.file = file ? file : L"";
    r.parameters = parameters ? parameters : L"";
    r.directory = directory ? directory : L"";
    if (!SameNoCase(r.verb, L"open")) {
        r.action = L"refused";
        Record(r);
        return SE_ERR_NOASSOC;
    }
    if (r.file.empty()) {
        r.action = L"refused";
        Record(r);
        return SE_ERR_FNF;
    }
    const std::wstring base = BaseName(r.file);
    bool viewer = false;
    for (const wchar_t* v : {L"notepad", L"notepad.exe", L"wordpad", L"wordpad.exe", L"write", L"write.exe"})
        viewer = viewer || SameNoCase(base, v);
    if (viewer) {
        r.action = L"view";
        std::vector<std::wstring> files;
        for (const auto& p : SplitParameters(parameters))
            files.push_back(Utf8ToWide(MapPath(p)));
        r.started = StartConfigured("SUITE_VIEWER", files, process);
        Record(r);
        return 42;
    }
    // A program: a file with no extension or ".exe"/".com" that may be run.
    std::string program;
    DWORD error = 0;
    if ((!HasExtension(r.file) || EndsWithNoCase(r.file, L".exe") || EndsWithNoCase(r.file, L".com")) &&
        ResolveProgram(r.file, program, error)) {
        r.action = L"run";
        auto args = SplitParameters(parameters);
        args.insert(args.begin(), r.file);
        std::string dir = directory && *directory ? MapPath(directory) : std::string();
        pid_t pid = 0;
        if (!Spawn(program, args, nullptr, dir, pid, error)) {
            Record(r);
            return error == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF;
        }
        r.started = true;
        HANDLE h = Insert(std::make_shared<Process>(pid));
        if (process)
            *process = h;
        else
            CloseHandle(h);
        Record(r);
        return 42;
    }
    // A document (or an address): the configured opener.
    const bool address = r.file.find(L"://") != std::wstring::npos || HasUriScheme(r.file);
    std::wstring target = r.file;
    if (!address) {
        std::string native = MapPath(r.file);
        struct stat st {};
        if (::stat(native.c_str(), &st) != 0) {
            r.action = L"refused";
            Record(r);
            return SE_ERR_FNF;
        }
        target = Utf8ToWide(native);
    }
    r.action = L"open";
    r.started = StartConfigured("SUITE_OPENER", {target}, process);
    Record(r);
    return 42;
}

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int) {
    int code = Execute(verb, file, parameters, directory, nullptr);
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show) {
    auto w = [](LPCSTR s) { return s ? AnsiToWide(s) : std::wstring(); };
    std::wstring v = w(verb), f = w(file), p = w(parameters), d = w(directory);
    return ShellExecuteW(hwnd, verb ? v.c_str() : nullptr, file ? f.c_str() : nullptr,
                         parameters ? p.c_str() : nullptr, directory ? d.c_str() : nullptr, show);
}

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HANDLE process = nullptr;
    int code = Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory, &process);
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS) {
        info->hProcess = process;
    } else {
        info->hProcess = nullptr;
        if (process) CloseHandle(process);
    }
    if (code <= 32) {
        SetLastError(code == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : static_cast<DWORD>(code));
        return FALSE;
    }
    return TRUE;
}

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count) {
    auto args = SplitCommandLine(commandLine ? commandLine : L"");
    if (count) *count = static_cast<int>(args.size());
    // One block: the pointer table, then the strings; freed with LocalFree/free.
    std::size_t bytes = (args.size() + 1) * sizeof(LPWSTR);
    for (const auto& a : args)
        bytes += (a.size() + 1) * sizeof(wchar_t);
    auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, bytes));
    if (!block) return nullptr;
    auto* table = reinterpret_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<wchar_t*>(block + (args.size() + 1) * sizeof(LPWSTR));
    for (std::size_t i = 0; i < args.size(); ++i) {
        table[i] = text;
        std::copy(args[i].begin(), args[i].end(), text);
        text += args[i].size();
        *text++ = 0;
    }
    table[args.size()] = nullptr;
    return table;
}

std::vector<ShellRequest> platform::ShellRequests() {
    std::lock_guard<std::mutex> lock(RequestLock());
    return Requests();
}

void platform::ClearShellRequests() {
    std::lock_guard<std::mutex> lock(RequestLock());
    Requests().clear();
}
