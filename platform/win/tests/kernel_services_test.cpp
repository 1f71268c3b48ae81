// Clipboard, memory blocks, debug output, time, files on handles, threads and TLS.
#include "base/codepage.h"
#include "base/winconst.h"
#include "win/clipboard.h"
#include "win/debugout.h"
#include "win/fileio.h"
#include "win/memory.h"
#include "win/sync.h"
#include "win/testclock.h"
#include "win/thread.h"
#include "win/time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Exercises the clipboard, memory blocks, debug output, clocks, file handles, threads and
// thread-local slots through their Windows calls. TextBlock makes the movable block that the
// clipboard tests hand over. Once SetClipboardData accepts it, the block belongs to the clipboard,
// so a test frees it only after a refusal. Tests that change a clock or an environment variable
// undo that themselves, while the two fixtures empty the clipboard and delete the test folder.
HGLOBAL TextBlock(const void* bytes, std::size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

TEST_F(ClipboardTest, TextPlacedAsAnsiIsReadInBothForms) {
    const std::string gbk = platform::WideToAnsi(L"桩号 K1+200");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // The extra byte carries the terminator into the block, which the string comparison below
    // relies on.
    HGLOBAL block = TextBlock(gbk.c_str(), gbk.size() + 1);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());

    // Only CF_TEXT was placed, so the Unicode form has to be derived from it. The question is
    // allowed while the clipboard is closed.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), gbk.c_str());
    GlobalUnlock(text);
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(wide))), L"桩号 K1+200");
    GlobalUnlock(wide);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    CloseClipboard();
}

TEST_F(ClipboardTest, DataCallsNeedItOpenAndOneThreadAtATime) {
    HGLOBAL block = TextBlock("x", 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(EmptyClipboard());
    // The refused block still belongs to the test and is freed here.
    GlobalFree(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The other thread tries while this one holds the clipboard open, and passes the outcome back
    // as its exit code.
    HANDLE t = CreateThread(
        nullptr, 0, [](void*) -> DWORD { return OpenClipboard(nullptr) ? 1 : 0; }, nullptr, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    // Starts at 1, so a failed query cannot pass for the expected 0.
    DWORD code = 1;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(t);
    CloseClipboard();
}

TEST(Memory, BlocksKeepTheirSizeAndRefuseStrangers) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 10u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p[9], 0); // zero-filled
    // FALSE is no failure here: it says that the last lock is gone.
    EXPECT_FALSE(GlobalUnlock(h));
    int local = 0;
    EXPECT_EQ(GlobalSize(&local), 0u);
    EXPECT_EQ(GlobalLock(&local), nullptr);
    // GlobalFree returns null on success and the handle itself on failure, the reverse of most
    // calls.
    EXPECT_EQ(GlobalFree(&local), &local);
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u); // freed
}

TEST(DebugOutput, KeptInTheLogUnlessSentToStandardError) {
    ::unsetenv("SUITE_DEBUG_OUTPUT");
    platform::ClearDebugOutputLog();
    OutputDebugStringW(L"第一行\n");
    OutputDebugStringA(platform::WideToAnsi(L"第二行").c_str());
    // Each call makes one entry, with its line break kept and ANSI text turned into wide text.
    EXPECT_EQ(platform::DebugOutputLog(), (std::vector<std::wstring>{L"第一行\n", L"第二行"}));
    ::setenv("SUITE_DEBUG_OUTPUT", "1", 1);
    testing::internal::CaptureStderr();
    OutputDebugStringW(L"to stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr");
    ::unsetenv("SUITE_DEBUG_OUTPUT");
    // Still two entries: with the variable set, the text went to standard error instead of the
    // log.
    EXPECT_EQ(platform::DebugOutputLog().size(), 2u);
}

TEST(Time, TickCountWrapsAt32Bits) {
    // The base lies 16 ms before the 32-bit limit, so the 40 ms sleep crosses it. Unsigned
    // subtraction still gives the right time: 0x18 - 0xFFFFFFF0 is 0x28, or 40.
    platform::SetTickCountBase(0xFFFFFFF0u);
    DWORD start = GetTickCount();
    Sleep(40);
    DWORD now = GetTickCount();
    EXPECT_LT(now, start); // wrapped
    DWORD elapsed = now - start;
    EXPECT_GE(elapsed, 40u);
    EXPECT_LT(elapsed, 10000u);
    EXPECT_GT(GetTickCount64(), 0xFFFFFFFFull);
    platform::SetTickCountBase(0);
}

TEST(Time, CalendarAndPerformanceCounter) {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    EXPECT_GE(st.wYear, 2024);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    LARGE_INTEGER f{}, a{}, b{};
    EXPECT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 10000000);
    QueryPerformanceCounter(&a);
    QueryPerformanceCounter(&b);
    // Equal values are allowed, as both reads may fall within one 100 ns tick.
    EXPECT_LE(a.QuadPart, b.QuadPart);
}

TEST(Time, TheHeldCalendarClockIsAnsweredUntilCleared) {
    SYSTEMTIME held{};
    held.wYear = 2012;
    held.wMonth = 3;
    held.wDay = 5;
    held.wHour = 9;
    platform::SetCalendarClock(&held);
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    platform::SetCalendarClock(nullptr);
    // Both calls give the held hour, so no time zone shift is applied between local time and UTC.
    for (const SYSTEMTIME& got : {local, utc}) {
        EXPECT_EQ(got.wYear, 2012);
        EXPECT_EQ(got.wMonth, 3);
        EXPECT_EQ(got.wDay, 5);
        EXPECT_EQ(got.wHour, 9);
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2024) << "cleared: the real clock again";
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/win_fileio_XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    // Gives the native path in wide form, with forward slashes and no drive, which CreateFileW
    // must accept as well.
    std::wstring Path(const char* name) const { return platform::Utf8ToWide(dir + "/" + name); }
    std::string dir;
};

TEST_F(FileTest, DispositionsAsThePlatformHasThem) {
    std::wstring p = Path("a.dat");
    // The rows run in order on one file and build on each other: the first two need it missing,
    // the third creates it and the rest find it there.
    struct Case {
        DWORD disposition;
        bool ok;
        // Checked after successes too. CREATE_ALWAYS and OPEN_ALWAYS succeed but report that the
        // file was there; the other successes set 0.
        DWORD error; // after the call
    } cases[] = {
        {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
        {TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND},
        {CREATE_NEW, true, 0},
        {CREATE_NEW, false, ERROR_FILE_EXISTS},
        {CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS},
        {OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
        {OPEN_EXISTING, true, 0},
    };
    for (const Case& c : cases) {
        HANDLE h =
            CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok) << c.disposition;
        EXPECT_EQ(GetLastError(), c.error) << c.disposition;
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    HANDLE h =
        CreateFileW(Path("no/such/folder.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileTest, ReadWriteSeekAndSize) {
    std::wstring p = Path("b.dat");
    HANDLE h = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(GetFileSize(h, nullptr), 10u);
    // Four back from the end of 10 bytes is offset 6, which leaves "6789" to read.
    EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
    // Zero-filled, so the four bytes read end up as a terminated string.
    char buf[8] = {};
    EXPECT_TRUE(ReadFile(h, buf, 8, &n, nullptr));
    EXPECT_EQ(n, 4u); // short read at the end is a success
    EXPECT_STREQ(buf, "6789");
    EXPECT_TRUE(ReadFile(h, buf, 8, &n, nullptr));
    // The end of the file shows as success with zero bytes, so a read loop must test the count and
    // not just the result.
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    SetFilePointer(h, 3, nullptr, FILE_BEGIN);
    // Cuts the file at the current position, which the call above moved to 3.
    EXPECT_TRUE(SetEndOfFile(h));
    LARGE_INTEGER size{};
    EXPECT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 3);
    CloseHandle(h);
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HANDLE ro = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(WriteFile(ro, "x", 1, &n, nullptr));
    CloseHandle(ro);
}

TEST_F(FileTest, WindowsPathsAreMapped) {
    std::string native = dir + "/Sub";
    ASSERT_EQ(::mkdir(native.c_str(), 0755), 0);
    std::wstring winPath = platform::Utf8ToWide(dir) + L"\\sub\\Data.TXT"; // backslashes, other case
    HANDLE h = CreateFileW(winPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    // The existing folder is found as Sub although the path said sub, while the new file keeps the
    // case it was given.
    EXPECT_EQ(::access((native + "/Data.TXT").c_str(), F_OK), 0);
}

TEST(Threads, SuspendedUntilResumedAndExitThreadCode) {
    static LONG ran = 0;
    // A static starts at zero just once per process, so it is reset for repeated runs. It is
    // static because the thread function captures nothing.
    ran = 0;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            InterlockedIncrement(&ran);
            ExitThread(17);
        },
        nullptr, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(WaitForSingleObject(t, 30), WAIT_TIMEOUT);
    EXPECT_EQ(ran, 0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The result is the suspend count before the call; 1 means that the thread now runs.
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 17u);
    CloseHandle(t);
}

unsigned __stdcall Worker(void* p) {
    return *static_cast<unsigned*>(p) * 2;
}

TEST(Threads, BeginThreadExAndIds) {
    unsigned value = 21, id = 0;
    auto h = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &Worker, &value, 0, &id));
    ASSERT_NE(h, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(h), id);
    WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(h, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(h);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

TEST(Threads, LastErrorAndTlsArePerThread) {
    static DWORD slot; // read by the thread below
    slot = TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);
    // This thread's error and slot value are set before the other thread starts, so anything
    // shared would show up there.
    SetLastError(5);
    TlsSetValue(slot, reinterpret_cast<void*>(0x10));
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            DWORD seen = GetLastError();
            bool empty = TlsGetValue(slot) == nullptr;
            SetLastError(99);
            // A new thread must see error 0 and an empty slot; the exit code carries both answers
            // back.
            return seen == 0 && empty ? 1 : 0;
        },
        nullptr, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(t);
    EXPECT_EQ(TlsGetValue(slot), reinterpret_cast<void*>(0x10));
    // Set again because the calls since then may have changed this thread's error code.
    SetLastError(5);
    EXPECT_EQ(GetLastError(), 5u);
    // The slot can be freed once; the second attempt is refused.
    EXPECT_TRUE(TlsFree(slot));
    EXPECT_FALSE(TlsFree(slot));
}

} // namespace
