// Child processes and shell execution.
//
// Nothing here goes through a shell: a command line is split into arguments
// by the platform's rules (SplitCommandLine) and the program is started
// directly. Program names are Windows paths, mapped by base/pathmap.h; a name
// without a folder is looked for in PATH; a name ending in ".exe" that does
// not exist is tried without that extension (the suite's programs are built
// without it).
//
// ShellExecute/ShellExecuteEx with the "open" verb (or none):
// - "notepad", "wordpad" or "write" (with or without ".exe" and a folder)
//   shows the parameters' files in the viewer command named by the
//   environment variable SUITE_VIEWER (each file as one argument, mapped);
// - an executable file is started with the parameters as its command line;
// - any other file (a document) is handed to the opener command named by the
//   environment variable SUITE_OPENER, with the file's native path as its last
//   argument; an address ("http://...", "mailto:...": a scheme of two or more
//   characters and a colon) is handed over as it is.
// SUITE_VIEWER and SUITE_OPENER are command lines split by the same rules.
// When the variable is not set, the request is recorded (ShellRequests) and
// nothing is started; the call still reports success. Other verbs fail with
// SE_ERR_NOASSOC. Every request is recorded, started or not.
#pragma once
#pragma GCC visibility push(default)

#include "win/handle.h"

#include <string>
#include <vector>

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFOW STARTUPINFO;
typedef STARTUPINFOW* LPSTARTUPINFOW;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFOW;

// Starts a program. `applicationName`, when given, is the program file and
// `commandLine` is passed as the child's whole argument vector (its first
// word becomes argv[0], as the child would see it on the platform); without
// it, the first word of the command line names the program. The environment
// block (wide with CREATE_UNICODE_ENVIRONMENT, else ANSI) and current folder
// are honoured; other creation flags and the start-up record are accepted.
// The process handle is signalled when the child ends; the thread handle
// stands for its main thread. Failure: FALSE with ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED or ERROR_BAD_EXE_FORMAT.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    void* environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);
inline BOOL CreateProcess(LPCWSTR a, LPWSTR c, LPSECURITY_ATTRIBUTES pa, LPSECURITY_ATTRIBUTES ta, BOOL i,
                          DWORD f, void* e, LPCWSTR d, LPSTARTUPINFOW s, LPPROCESS_INFORMATION p) {
    return CreateProcessW(a, c, pa, ta, i, f, e, d, s, p);
}
// STILL_ACTIVE (259) while the process runs. A child killed by a signal ends
// with 128 + the signal number unless TerminateProcess gave the code.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD GetProcessId(HANDLE process);
[[noreturn]] void ExitProcess(UINT exitCode);
// A value above 31 on success; ERROR_FILE_NOT_FOUND (2) or ERROR_PATH_NOT_FOUND (3) on failure.
UINT WinExec(LPCSTR commandLine, UINT show);

// A value above 32 on success (as an HINSTANCE), else an SE_ERR_* code.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int show);
BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info);
inline HINSTANCE ShellExecute(HWND h, LPCWSTR v, LPCWSTR f, LPCWSTR p, LPCWSTR d, int s) {
    return ShellExecuteW(h, v, f, p, d, s);
}
inline BOOL ShellExecuteEx(LPSHELLEXECUTEINFOW i) {
    return ShellExecuteExW(i);
}

// The argument vector of a command line (CommandLineToArgvW); free with LocalFree.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count);

namespace platform {

// The platform's command-line rules: the first word (the program) ends at the
// first blank unless it starts with a quote, and then at the next quote, with
// no escapes. In the other words, blanks (space, tab) separate outside
// quotes; 2n backslashes before a quote give n backslashes and the quote
// opens or closes a quoted part; 2n+1 backslashes before a quote give n
// backslashes and a literal quote; backslashes elsewhere are literal; inside
// a quoted part, two quotes in a row give one literal quote.
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);
// The reverse: one command line that SplitCommandLine turns back into `args`.
std::wstring JoinCommandLine(const std::vector<std::wstring>& args);

struct ShellRequest {
    std::wstring verb;       // as given ("open" when none)
    std::wstring file;       // as given
    std::wstring parameters; // as given
    std::wstring directory;  // as given
    std::wstring action;     // "run", "view", "open" or "refused"
    bool started = false;    // a process was started for it
};
// The ShellExecute requests of the process, oldest first.
std::vector<ShellRequest> ShellRequests();
void ClearShellRequests();

} // namespace platform

#pragma GCC visibility pop
