// Processes, command lines, shell execution, and the named event and shared
// mapping exchange with a child process.
#include "base/codepage.h"
#include "base/winconst.h"
#include "win/mapping.h"
#include "win/memory.h"
#include "win/process.h"
#include "win/sync.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The helper is expected in the same folder as the test program: /build/x gives
// /build/win_test_helper. readlink adds no terminator, so the string is cut to the returned
// length.
std::string HelperPath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/')) + "/win_test_helper";
}
std::wstring Wide(const std::string& s) {
    return platform::Utf8ToWide(s);
}

// A file that cannot be opened gives an empty list, so callers check the size before they use an
// index.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X letters, so the template has to be a writable
        // array.
        char tmpl[] = "/tmp/win_process_XXXXXX";
        m_path = ::mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct SplitCase {
    const wchar_t* line;
    std::vector<std::wstring> args;
};

TEST(CommandLine, SplitsAsThePlatformDoes) {
    // The first word follows its own rule: a backslash in it is always plain text. From the second
    // word on, backslashes count as escapes only directly before a quote; three of them there give
    // one backslash and a literal quote.
    const SplitCase cases[] = {
        {L"prog a b", {L"prog", L"a", L"b"}},
        {LR"("C:\Program Files\x.exe" -f "a b")", {LR"(C:\Program Files\x.exe)", L"-f", L"a b"}},
        {LR"(C:\dir\p\ x)", {LR"(C:\dir\p\)", L"x"}},              // the program word has no escapes
        {LR"(p a\\\"b)", {L"p", LR"(a\"b)"}},                      // 2n+1 backslashes: n and a literal quote
        {LR"(p "a\\" b)", {L"p", LR"(a\)", L"b"}},                 // 2n backslashes: n, and the quote closes
        {LR"(p a\\b c:\dir\)", {L"p", LR"(a\\b)", LR"(c:\dir\)"}}, // other backslashes are literal
        {LR"(p "a""b")", {L"p", L"a\"b"}},                         // two quotes inside quotes give one
        {LR"(p a"b c"d)", {L"p", L"ab cd"}},
        {LR"(p "")", {L"p", L""}},
        {L"  p \t a   b  ", {L"p", L"a", L"b"}},
        {L"AgentTinEvent1_7 AgentTinEvent2_7 AgentMemFile9",
         {L"AgentTinEvent1_7", L"AgentTinEvent2_7", L"AgentMemFile9"}},
        {L"", {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line;
}

// Checks the round trip and not the exact quoting, so JoinCommandLine is free in how it quotes as
// long as SplitCommandLine reads the same words back. The hard cases are an empty argument, a
// backslash at the end and backslashes before a quote.
TEST(CommandLine, JoinSplitsBackToTheSameArguments) {
    const std::vector<std::vector<std::wstring>> cases = {
        {L"prog", L"plain"},
        {LR"(C:\Program Files\x.exe)", L"two words", L""},
        {L"p", LR"(ends\)", LR"(ends in space\ )", LR"(q"uote)", LR"(\\"mixed\")", L"tab\there"},
        {L"p", L"道路 中线", L";|&$(rm -rf x)"},
    };
    for (const auto& args : cases)
        EXPECT_EQ(platform::SplitCommandLine(platform::JoinCommandLine(args)), args);
}

TEST(CommandLine, ArgvBlockIsFreedWithLocalFree) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(LR"(a "b c" d)", &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::wstring(argv[1]), L"b c");
    // The list ends with a null entry that the count leaves out.
    EXPECT_EQ(argv[3], nullptr);
    // The pointers and their texts are freed by this one call, so the arguments must not be used
    // after it.
    EXPECT_EQ(LocalFree(argv), nullptr);
}

TEST(Processes, ExitCodes) {
    // Compared with the count at the end: closing the thread and process handles in each round
    // must leave no handle open.
    const std::size_t handles = platform::OpenHandleCount();
    // 255 is the highest status that a native process can hand to its parent.
    for (int code : {0, 3, 255}) {
        // No program is passed separately, so it is taken from the first word, which is quoted in
        // case the path has spaces. CreateProcessW wants a writable command line, hence a string
        // that is not const.
        std::wstring line = L"\"" + Wide(HelperPath()) + L"\" exit " + std::to_wstring(code);
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(
            CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi))
            << GetLastError();
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
        // The thread handle must already be signaled when the process has ended, so a timeout of 0
        // is enough.
        EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
        // Starts at a value that no round expects, so a call that leaves it alone is noticed.
        DWORD exitCode = 1234;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &exitCode));
        EXPECT_EQ(exitCode, static_cast<DWORD>(code));
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    EXPECT_EQ(platform::OpenHandleCount(), handles);
}

TEST(Processes, TimeoutStillActiveAndTerminate) {
    // The program is given separately here, so the first word is just the name that the child sees
    // as its own.
    std::wstring line = L"helper sleep 20000";
    std::wstring app = Wide(HelperPath());
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    // The same call gives STILL_ACTIVE while the process runs and the real exit code afterwards.
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
    // Termination need not be complete when the call returns, so the code is read after this wait.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 9u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1)); // already ended
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(Processes, MissingProgramAndFolder) {
    std::wstring line = L"nothing";
    PROCESS_INFORMATION pi{};
    // A missing program must fail in the call itself, not as a child that starts and ends at once.
    EXPECT_FALSE(CreateProcessW(L"/nonexistent-folder/agent.exe", line.data(), nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    std::wstring bare = L"no-such-program-of-the-suite.exe x";
    EXPECT_FALSE(
        CreateProcessW(nullptr, bare.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    // WinExec has no separate error channel: results above 31 mean success, and 2 means that the
    // file was not found.
    EXPECT_EQ(WinExec("no-such-program-of-the-suite.exe", 0), 2u);
}

TEST(Processes, ArgumentsEnvironmentAndFolderReachTheChild) {
    TempDir dir;
    std::string out = dir.path() + "/args.txt";
    // The helper's file has no .exe at its end, so this also checks that the Windows name finds
    // the native program.
    std::wstring line = L"\"" + Wide(HelperPath()) + LR"(.exe" args "two words" a\"b ;rm -rf "$HOME" 道路)";
    // Each entry ends with a zero and the block with one more. The zeros are added as single
    // characters because a literal with a zero inside would be cut off there. The flag in the call
    // says that the block is made of wide characters.
    std::wstring env = L"HELPER_OUT=" + Wide(out) + L'\0' + L"OTHER=1" + L'\0' + L'\0';
    std::wstring folder = Wide(dir.path());
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                               env.data(), folder.c_str(), nullptr, &pi))
        << GetLastError();
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    auto lines = ReadLines(out);
    // The program's own name, seven arguments and the working folder.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "args");
    EXPECT_EQ(lines[2], "two words");
    EXPECT_EQ(lines[3], "a\"b");
    EXPECT_EQ(lines[4], ";rm"); // no shell: metacharacters are plain text
    EXPECT_EQ(lines[5], "-rf");
    EXPECT_EQ(lines[6], "$HOME"); // not expanded
    EXPECT_EQ(lines[7], "道路");
    EXPECT_EQ(lines[8], "cwd=" + dir.path());
}

TEST(SharedExchange, NamedEventsAndMappingBetweenTwoProcesses) {
    // The process id in the three names keeps test runs at the same time apart.
    const std::wstring id = std::to_wstring(::getpid());
    const std::wstring area = L"AgentMemFile" + id, request = L"AgentTinEvent1_" + id,
                       reply = L"AgentTinEvent2_" + id;
    // Both events are auto-reset, so each wait uses up its signal. That lets the reply event serve
    // twice, first for ready and then for done.
    HANDLE requestEvent = CreateEventW(nullptr, FALSE, FALSE, request.c_str());
    HANDLE replyEvent = CreateEventW(nullptr, FALSE, FALSE, reply.c_str());
    // The first four bytes hold the status and the text starts at byte 8, which leaves 512 bytes,
    // or 256 UTF-16 units.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 520, area.c_str());
    ASSERT_TRUE(requestEvent && replyEvent && mapping);
    auto* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // The shared text is in two-byte units, while wchar_t has four bytes here. Five characters and
    // the terminator take 12 bytes.
    std::u16string text = platform::WideToUtf16(L"道路abc");
    std::memcpy(view + 8, text.c_str(), (text.size() + 1) * 2);

    // The agent's command line holds only the three names; the program is given apart.
    std::wstring line = request + L" " + reply + L" " + area;
    std::wstring app = Wide(HelperPath());
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    ASSERT_EQ(WaitForSingleObject(replyEvent, 10000), WAIT_OBJECT_0); // ready
    EXPECT_EQ(WaitForSingleObject(replyEvent, 0), WAIT_TIMEOUT);      // auto-reset
    // The text must be in the mapping before this signal, which lets the helper start on it.
    SetEvent(requestEvent);
    ASSERT_EQ(WaitForSingleObject(replyEvent, 10000), WAIT_OBJECT_0);
    std::uint32_t status = 0;
    std::memcpy(&status, view, 4);
    EXPECT_EQ(status, 1u);
    // The helper returns the text reversed in the same place, which shows that both processes see
    // the same memory.
    EXPECT_EQ(platform::Utf16ToWide(reinterpret_cast<const char16_t*>(view + 8)), L"cba路道");
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    UnmapViewOfFile(view);
    // The child has ended and the view is unmapped, so these are the last holders of the names.
    for (HANDLE h : {pi.hThread, pi.hProcess, mapping, requestEvent, replyEvent})
        CloseHandle(h);
    // With every holder gone the names are free again.
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, area.c_str()), nullptr);
}

TEST(SharedExchange, ChildFindsNothingWithoutTheObjects) {
    std::wstring line = L"MissingEvent1 MissingEvent2 MissingArea";
    std::wstring app = Wide(HelperPath());
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    WaitForSingleObject(pi.hProcess, 10000);
    // Starts at 0 so that a failed read cannot pass for the helper's 3.
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 3u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(SharedExchange, ObjectOfAProcessThatDiedIsMadeAfresh) {
    const std::wstring id = std::to_wstring(::getpid());
    const std::wstring area = L"StaleArea" + id, ready = L"StaleReady" + id;
    HANDLE readyEvent = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
    std::wstring line = L"helper hold " + area + L" " + ready;
    std::wstring app = Wide(HelperPath());
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(app.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    // After this signal the helper has made the mapping and written its text, so the checks below
    // do not race with it.
    ASSERT_EQ(WaitForSingleObject(readyEvent, 10000), WAIT_OBJECT_0);
    // While the holder lives, the name gives its object.
    HANDLE live = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, area.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    auto* v = static_cast<const char*>(MapViewOfFile(live, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v, "dirty");
    UnmapViewOfFile(v);
    // This process must let go of the old object before the helper is killed. A handle left open
    // here would keep it in use, and the next creation would find it again.
    CloseHandle(live);
    // Killed without closing anything: the next creator gets a new, zero-filled object.
    TerminateProcess(pi.hProcess, 1);
    // The holder is certainly gone only after this wait; a creation before it could still find the
    // old object.
    WaitForSingleObject(pi.hProcess, 10000);
    HANDLE fresh = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, area.c_str());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    v = static_cast<const char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0], 0);
    UnmapViewOfFile(v);
    for (HANDLE h : {fresh, readyEvent, pi.hThread, pi.hProcess})
        CloseHandle(h);
}

// Shell execution, with the configured commands set and cleared per test.
class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("SUITE_OPENER");
        ::unsetenv("SUITE_VIEWER");
        // The list of requests belongs to the whole process, so entries of earlier tests would
        // upset the counts.
        platform::ClearShellRequests();
    }
    void TearDown() override {
        ::unsetenv("SUITE_OPENER");
        ::unsetenv("SUITE_VIEWER");
        ::unsetenv("HELPER_OUT");
    }
    // The result is a number and no real handle: above 32 means success, 32 or less is an error
    // code.
    static std::intptr_t Code(HINSTANCE h) { return reinterpret_cast<std::intptr_t>(h); }
    TempDir dir;
};

// The calls report success although nothing is started, and only the recorded requests tell the
// difference. Naming notepad is recorded as viewing the file in its parameters.
TEST_F(Shell, WithoutAnOpenerDocumentsAndNotepadAreOnlyRecorded) {
    std::string doc = dir.path() + "/report.txt";
    // The temporary stream writes and closes the file within this statement, so it exists when the
    // call looks for it.
    std::ofstream(doc) << "x";
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", Wide(doc).c_str(), nullptr, nullptr, SW_SHOW)), 32);
    EXPECT_GT(Code(ShellExecuteW(nullptr, nullptr, L"notepad.exe", Wide(doc).c_str(), nullptr, SW_SHOW)), 32);
    auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].action, L"open");
    EXPECT_FALSE(requests[0].started);
    EXPECT_EQ(requests[1].action, L"view");
    EXPECT_EQ(requests[1].parameters, Wide(doc));
    EXPECT_FALSE(requests[1].started);
}

// Addresses go to the opener as they are; a drive letter is not a scheme.
TEST_F(Shell, AddressesAreOpenedAsTheyAre) {
    struct Case {
        const wchar_t* file;
        const wchar_t* action;
    } cases[] = {
        {L"http://www.example.com/", L"open"},
        {L"mailto:support@example.com", L"open"},
        {L"ms-help:R.HTML", L"open"},
        {L"Z:\\missing\\R.HTML", L"refused"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the one expected request is at index 0.
        platform::ClearShellRequests();
        // The result is not looked at; the recorded action is what tells an opened address from a
        // refused path.
        ShellExecuteW(nullptr, L"open", c.file, nullptr, nullptr, SW_SHOW);
        const auto requests = platform::ShellRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].action, c.action) << platform::WideToUtf8(c.file);
        EXPECT_EQ(requests[0].file, c.file);
    }
}

TEST_F(Shell, RefusalsAsThePlatformReportsThem) {
    // The verb is refused before the file matters, so x.txt need not exist.
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"print", L"x.txt", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    EXPECT_EQ(
        Code(ShellExecuteW(nullptr, L"open", Wide(dir.path() + "/missing.dwg").c_str(), nullptr, nullptr, 0)),
        SE_ERR_FNF);
    SHELLEXECUTEINFOW info{};
    // The structure has to state its own size before the call.
    info.cbSize = sizeof info;
    info.lpVerb = L"edit";
    info.lpFile = L"x.txt";
    // The extended form returns FALSE and leaves the error code in hInstApp, where the short form
    // returns it directly.
    EXPECT_FALSE(ShellExecuteExW(&info));
    EXPECT_EQ(Code(info.hInstApp), SE_ERR_NOASSOC);
}

TEST_F(Shell, OpenerGetsTheDocumentAsOneArgument) {
    std::string out = dir.path() + "/opener.txt";
    // A shell would split this name at the semicolon and the ampersand, and a command line without
    // quotes would split it at the spaces. The document must still arrive as one argument.
    std::string doc = dir.path() + "/a; echo hacked & b.txt";
    std::ofstream(doc) << "x";
    ::setenv("HELPER_OUT", out.c_str(), 1);
    ::setenv("SUITE_OPENER", ("\"" + HelperPath() + "\" args").c_str(), 1);
    std::wstring winDoc = Wide(doc);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Without this flag the call gives back no process handle to wait on.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = winDoc.c_str();
    ASSERT_TRUE(ShellExecuteExW(&info));
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    auto lines = ReadLines(out);
    // The program's name, the configured word args, the document and the working folder. The
    // document is added after the words of the configured command.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "args");
    EXPECT_EQ(lines[2], doc);
    EXPECT_TRUE(platform::ShellRequests().back().started);
}

TEST_F(Shell, ProgramRunsWithItsParameters) {
    std::wstring program = Wide(HelperPath()) + L".exe"; // the Windows name of the program
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = program.c_str();
    // The parameters follow the program as further words, so the helper reads exit and 7 and ends
    // with that code.
    info.lpParameters = L"exit 7";
    ASSERT_TRUE(ShellExecuteExW(&info));
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    EXPECT_EQ(code, 7u);
    CloseHandle(info.hProcess);
    EXPECT_EQ(platform::ShellRequests().back().action, L"run");
}

TEST_F(Shell, NotepadOpensTheViewer) {
    std::string out = dir.path() + "/viewer.txt";
    std::string log = dir.path() + "/trace.log";
    std::ofstream(log) << "x";
    ::setenv("HELPER_OUT", out.c_str(), 1);
    ::setenv("SUITE_VIEWER", ("\"" + HelperPath() + "\" args").c_str(), 1);
    // The quotes are part of the command line and not of the name; the helper must get the path
    // without them, as the check of its third line shows.
    std::wstring params = L"\"" + Wide(log) + L"\"";
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    // The bare name is enough, without .exe, to be taken for the viewer.
    info.lpFile = L"notepad";
    info.lpParameters = params.c_str();
    ASSERT_TRUE(ShellExecuteExW(&info));
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    auto lines = ReadLines(out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], log);
}

} // namespace
