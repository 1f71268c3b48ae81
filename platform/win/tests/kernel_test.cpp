// Kernel handles: waits, events, mutexes, semaphores, mappings in one process.
#include "base/winconst.h"
#include "win/fileio.h"
#include "win/mapping.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/time.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A name no other run uses.
std::wstring UniqueName(const wchar_t* stem) {
    // The process id separates runs and the counter separates calls within a run, so in process
    // 812 the stem X gives X_812_1 and the next call ends in _2 whatever its stem.
    static int counter = 0;
    return std::wstring(stem) + L"_" + std::to_wstring(::getpid()) + L"_" + std::to_wstring(++counter);
}

// Owns one handle and closes it at the end of the scope, also when an ASSERT_ macro leaves the
// test early. Hand it on through its HANDLE conversion; a copied Handle would close the same value
// a second time.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE value) : h(value) {}
    ~Handle() {
        // Both failure values are skipped, because CreateFileW reports failure with
        // INVALID_HANDLE_VALUE while the other creation calls here return null.
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    operator HANDLE() const { return h; }
};

TEST(KernelHandles, ValuesFitIn32BitsAndCloseOnce) {
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    // Handles have 32 significant bits, so code may store one in a 32-bit field and widen it
    // again. The low two bits are zero, hence the check for a multiple of 4.
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(e), 0xFFFFFFFFu);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e) % 4, 0u);
    EXPECT_TRUE(CloseHandle(e));
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A closed handle gives WAIT_FAILED, not WAIT_TIMEOUT, even with a timeout of zero.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    EXPECT_TRUE(CloseHandle(GetCurrentProcess())); // pseudo handles need no closing
}

// The source handle is closed by the duplicating call itself, so from then on the event lives
// through the copy alone. With DUPLICATE_SAME_ACCESS the access argument of 0 is ignored.
TEST(KernelHandles, DuplicateKeepsTheObjectAlive) {
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), e, GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE));
    EXPECT_NE(copy, e);
    EXPECT_FALSE(CloseHandle(e)); // closed by DUPLICATE_CLOSE_SOURCE
    EXPECT_TRUE(SetEvent(copy));
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    CloseHandle(copy);
}

// WaitForSingleObject / WaitForMultipleObjects results as a table.
struct WaitCase {
    // Printed when a check fails and also turned into the name of the test, so it has to differ
    // between cases.
    const char* what;
    bool manual;
    bool initial;
    // In milliseconds, used for both waits.
    DWORD timeout;
    DWORD first;  // result of the first wait
    DWORD second; // result of a second wait right after
};

class WaitTable : public ::testing::TestWithParam<WaitCase> {};

// Two waits in a row tell the two kinds of event apart. A manual-reset event stays set, so both
// waits succeed; an auto-reset event is cleared by the wait that succeeds, so the second one runs
// into its timeout.
TEST_P(WaitTable, EventResults) {
    const WaitCase& c = GetParam();
    Handle e(CreateEventW(nullptr, c.manual, c.initial, nullptr));
    EXPECT_EQ(WaitForSingleObject(e, c.timeout), c.first) << c.what;
    EXPECT_EQ(WaitForSingleObject(e, c.timeout), c.second) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Events, WaitTable,
    ::testing::Values(WaitCase{"manual set stays set", true, true, 0, WAIT_OBJECT_0, WAIT_OBJECT_0},
                      WaitCase{"auto set is taken once", false, true, 0, WAIT_OBJECT_0, WAIT_TIMEOUT},
                      WaitCase{"clear times out at once", true, false, 0, WAIT_TIMEOUT, WAIT_TIMEOUT},
                      WaitCase{"clear times out after a while", false, false, 30, WAIT_TIMEOUT, WAIT_TIMEOUT},
                      WaitCase{"auto set with a timeout", false, true, 30, WAIT_OBJECT_0, WAIT_TIMEOUT}),
    [](const ::testing::TestParamInfo<WaitCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "manual set
        // stays set" becomes manual_set_stays_set.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(Waits, SetFromAnotherThreadEndsAnInfiniteWait) {
    Handle e(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    // The thread gets the address of this local struct, so the test must not return before the
    // thread has ended; the wait on t below sees to that.
    struct Args {
        HANDLE e;
    } args{e};
    Handle t(CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            // The pause gives the main thread time to be blocked already. The result does not
            // depend on it, since a set event stays set until a wait takes it.
            Sleep(20);
            SetEvent(static_cast<Args*>(p)->e);
            return 7;
        },
        &args, 0, nullptr));
    EXPECT_EQ(WaitForSingleObject(e, INFINITE), WAIT_OBJECT_0);
    // The exit code has its final value only once the thread has ended; read earlier it would be
    // STILL_ACTIVE instead of 7.
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 7u);
}

TEST(Waits, MultipleObjectsAnyAndAll) {
    Handle a(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Handle b(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    HANDLE both[] = {a, b};
    // Only b is set and it has index 1, so a wait for either object returns WAIT_OBJECT_0 + 1.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    // Waiting for both runs out after 10 ms because a is still clear.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
    SetEvent(a);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0); // lowest index wins
    // Both events are manual-reset, so the waits before this one have not cleared them.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);
    // One bad entry fails the whole call, even though a stands before it and is set.
    HANDLE bad[] = {a, reinterpret_cast<HANDLE>(0x7FFFFFF0)};
    EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A wait for all objects must find every one ready before it changes the first. If it took a and
// then found b clear, the signal of a would be lost and the second check here would time out.
TEST(Waits, WaitAllTakesAutoResetEventsOnlyTogether) {
    Handle a(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    Handle b(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HANDLE both[] = {a, b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0); // not taken by the failed wait-all
}

// The TRUE makes the creating thread the owner with a count of 1 and the wait raises it to 2. Two
// releases bring it back to 0, so the third comes from a thread that no longer owns the mutex.
TEST(Mutexes, RecursiveOwnershipAndRelease) {
    Handle m(CreateMutexW(nullptr, TRUE, nullptr));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); // the owner enters again
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
}

TEST(Mutexes, OwnerThreadEndingAbandonsIt) {
    Handle m(CreateMutexW(nullptr, FALSE, nullptr));
    struct Args {
        HANDLE m;
    } args{m};
    // The mutex starts unowned, so the wait with timeout 0 succeeds at once. The thread then
    // returns without a release, which is what abandons it.
    Handle t(CreateThread(
        nullptr, 0, [](void* p) -> DWORD { return WaitForSingleObject(static_cast<Args*>(p)->m, 0); }, &args,
        0, nullptr));
    // The thread has to be gone before the next wait, or the result would depend on timing.
    WaitForSingleObject(t, INFINITE);
    // WAIT_ABANDONED still hands over ownership, which is why the release after it succeeds.
    EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(m));
}

// The count starts at 1, the first wait takes it to 0 and the release of 2 lifts it to the maximum
// of 2, so one more is refused.
TEST(Semaphores, CountsAndMaximum) {
    Handle s(CreateSemaphoreW(nullptr, 1, 2, nullptr));
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
    // Starts at a value that no count can have, so the check for 0 shows that the call wrote it.
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    // The initial count of 3 lies above the maximum of 2, so no object is made.
    EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
}

TEST(NamedEvents, SecondCreationFindsTheFirst) {
    std::wstring name = UniqueName(L"KernelTestEvent");
    Handle first(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(first.h, nullptr);
    // Success alone does not tell a new object from a found one. The last error does: 0 for a new
    // one, ERROR_ALREADY_EXISTS for one found by name. It must be read before another call changes
    // it.
    EXPECT_EQ(GetLastError(), 0u);
    Handle second(CreateEventW(nullptr, TRUE, TRUE, name.c_str())); // kind and state of the first stay
    ASSERT_NE(second.h, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The second creation asked for an event that is already set; the timeout shows that the
    // request had no effect.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);
    SetEvent(first);
    // Set through one handle and seen through the other, so both lead to the same event.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_TIMEOUT); // auto-reset: taken once
    Handle opened(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()));
    EXPECT_NE(opened.h, nullptr);
}

// Events and mappings share one set of names. Creating an event under a name held by a mapping
// therefore fails, and with ERROR_INVALID_HANDLE, not ERROR_ALREADY_EXISTS, which would mean a
// usable handle.
TEST(NamedEvents, OpenMissingAndNameHeldByAMapping) {
    std::wstring name = UniqueName(L"KernelTestMissing");
    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    Handle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str()));
    ASSERT_NE(mapping.h, nullptr);
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(NamedEvents, LastCloseRemovesTheName) {
    std::wstring name = UniqueName(L"KernelTestGone");
    // This event is created set and the later one clear, so the timeout at the end tells the new
    // object from the old. A plain HANDLE is used because the close has to happen in the middle of
    // the test.
    HANDLE e = CreateEventW(nullptr, TRUE, TRUE, name.c_str());
    CloseHandle(e);
    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    Handle again(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    EXPECT_EQ(GetLastError(), 0u); // a new object, not the old one
    EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_TIMEOUT);
}

TEST(Mappings, NamedMappingIsSharedZeroFilledAndKeepsItsSize) {
    std::wstring name = UniqueName(L"KernelTestArea");
    Handle a(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 131072, name.c_str()));
    ASSERT_NE(a.h, nullptr);
    // Asks for 8 bytes under a name whose mapping has 131072. The existing object is returned and
    // the smaller size is ignored.
    Handle b(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, name.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(platform::MappingSize(b), 131072u);
    // A byte count of 0 maps everything from the offset to the end, here all 131072 bytes.
    auto* va = static_cast<unsigned char*>(MapViewOfFile(a, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* vb = static_cast<unsigned char*>(MapViewOfFile(b, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(va, nullptr);
    ASSERT_NE(vb, nullptr);
    // The zero check has to come before the write below, which shows through both views.
    bool zero = true;
    for (int i = 0; i < 131072; ++i)
        zero = zero && vb[i] == 0;
    EXPECT_TRUE(zero);
    // Ten bytes are the nine letters and the terminator. They end at 131009, inside the mapping
    // but far beyond the 8 bytes that b asked for.
    std::memcpy(va + 131000, "roadstore", 10);
    EXPECT_STREQ(reinterpret_cast<const char*>(vb + 131000), "roadstore");
    EXPECT_TRUE(UnmapViewOfFile(va));
    EXPECT_TRUE(UnmapViewOfFile(vb));
    EXPECT_FALSE(UnmapViewOfFile(vb));
}

// A named object's file in the user's namespace (names of plain letters).
bool NamedObjectLeft(const std::wstring& name) {
    // For user 1000 and the name Abc this is /dev/shm/suite-1000-Abc. The wide characters are
    // narrowed one by one, which holds for ASCII names such as UniqueName makes from the stems
    // here.
    const std::string native = "/dev/shm/suite-" + std::to_string(::getuid()) + "-" +
                               std::string(name.begin(), name.end());
    return ::access(native.c_str(), F_OK) == 0;
}

// The session variable is switched between calls inside one process, so the expected results need
// it to be looked up at each create or open, not once at the start.
TEST(Mappings, EachSessionHasItsOwnNamedMappings) {
    const std::wstring name = UniqueName(L"KernelTestSession");
    const char* outside = std::getenv("SUITE_SESSION");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    // The optional keeps a variable that was not set apart from one that was set to nothing.
    const std::optional<std::string> saved = outside ? std::optional<std::string>(outside) : std::nullopt;
    ::setenv("SUITE_SESSION", "kernel-a", 1);
    Handle a(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str()));
    ASSERT_NE(a.h, nullptr);
    auto* va = static_cast<char*>(MapViewOfFile(a, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(va, nullptr);
    std::memcpy(va, "a's", 4);
    ::setenv("SUITE_SESSION", "kernel/b", 1); // escaped like the names
    Handle b(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str()));
    EXPECT_EQ(GetLastError(), 0u); // made anew: not a's
    auto* vb = static_cast<char*>(MapViewOfFile(b, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(vb[0], 0);
    ::setenv("SUITE_SESSION", "kernel-a", 1);
    // Back in the first session the same name leads to the first object again, which handle a has
    // kept alive.
    Handle again(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()));
    auto* vagain = static_cast<char*>(MapViewOfFile(again, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(vagain, nullptr);
    EXPECT_STREQ(vagain, "a's");
    // Later tests in this process see the same environment, so the outer value is put back, or the
    // variable removed if there was none.
    if (saved)
        ::setenv("SUITE_SESSION", saved->c_str(), 1);
    else
        ::unsetenv("SUITE_SESSION");
    EXPECT_FALSE(NamedObjectLeft(name)); // neither is in the user's namespace
    EXPECT_TRUE(UnmapViewOfFile(va));
    EXPECT_TRUE(UnmapViewOfFile(vb));
    EXPECT_TRUE(UnmapViewOfFile(vagain));
}

// The child creates the name and exits with the mapping still open; the parent waits for it and
// then looks for the file. The session variable is unset because NamedObjectLeft looks in the
// user's namespace, where names go without a session.
TEST(Mappings, AProcessExitingWithANamedMappingStillOpenLeavesNothingBehind) {
    const std::wstring name = UniqueName(L"KernelTestExit");
    const char* outside = std::getenv("SUITE_SESSION");
    const std::optional<std::string> saved = outside ? std::optional<std::string>(outside) : std::nullopt;
    ::unsetenv("SUITE_SESSION");
    const pid_t child = ::fork();
    if (child == 0) {
        HANDLE m = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
        // The child also confirms that the file was there. Without that the parent's last check
        // would pass even if the object had been made somewhere else.
        const bool made = m != nullptr && MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0) != nullptr &&
                          NamedObjectLeft(name);
        // std::exit runs exit handlers and static destructors, which _exit would skip.
        std::exit(made ? 0 : 1); // neither closed nor unmapped
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (saved) ::setenv("SUITE_SESSION", saved->c_str(), 1);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(NamedObjectLeft(name));
}

TEST(Mappings, ViewsAreBoundsChecked) {
    Handle m(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 2 * 65536, nullptr));
    ASSERT_NE(m.h, nullptr);
    // The mapping is 131072 bytes long. 65536 + 65537 = 131073 is one byte too many, and offset
    // 131072 leaves no byte to map. Offset 4096 with 16 bytes would fit, but offsets must be
    // multiples of 65536, hence the other error. A byte count of 0 means the rest.
    struct Case {
        DWORD offset;
        SIZE_T bytes;
        DWORD error; // 0: the view is made
    } cases[] = {
        {0, 0, 0},
        {65536, 65536, 0},
        {65536, 0, 0},
        {0, 2 * 65536 + 1, ERROR_ACCESS_DENIED},
        {65536, 65537, ERROR_ACCESS_DENIED},
        {2 * 65536, 1, ERROR_ACCESS_DENIED},
        {4096, 16, ERROR_MAPPED_ALIGNMENT},
    };
    for (const Case& c : cases) {
        void* v = MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, c.offset, c.bytes);
        if (c.error == 0) {
            EXPECT_NE(v, nullptr) << c.offset << "+" << c.bytes;
            if (v) UnmapViewOfFile(v);
        } else {
            EXPECT_EQ(v, nullptr) << c.offset << "+" << c.bytes;
            EXPECT_EQ(GetLastError(), c.error) << c.offset << "+" << c.bytes;
        }
    }
    // Without a file behind it there is no size to take over, so a size of 0 is refused.
    EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    Handle readOnly(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 16, nullptr));
    // A view cannot ask for more access than the mapping was created with.
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// The view holds the memory by itself, so closing the last handle does not take it away; the unmap
// at the end is what releases it.
TEST(Mappings, ViewOutlivesTheHandle) {
    HANDLE m = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, nullptr);
    auto* v = static_cast<char*>(MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(v, nullptr);
    CloseHandle(m);
    std::strcpy(v, "still mapped");
    EXPECT_STREQ(v, "still mapped");
    EXPECT_TRUE(UnmapViewOfFile(v));
}

TEST(Mappings, OverAFileSeesTheFileBytes) {
    // mkstemp writes the final name over the X letters, so this has to be a writable array. It
    // also creates the file, which is why the file is opened below with OPEN_EXISTING.
    char tmpl[] = "/tmp/win_mapping_XXXXXX";
    int fd = ::mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::wstring path(tmpl, tmpl + std::strlen(tmpl));
    Handle f(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(f.h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(f, "abcdef", 6, &written, nullptr));
    {
        // A size of 0 takes the current length of the file, so the six bytes must be written
        // before the mapping is made.
        Handle m(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr));
        ASSERT_NE(m.h, nullptr);
        EXPECT_EQ(platform::MappingSize(m), 6u);
        auto* v = static_cast<char*>(MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        ASSERT_NE(v, nullptr);
        // The file holds no terminator, so the string is built with an explicit length.
        EXPECT_EQ(std::string(v, 6), "abcdef");
        v[0] = 'X';
        UnmapViewOfFile(v);
    }
    // The file pointer still stands at 6 after the write, where a read would find the end of the
    // file.
    SetFilePointer(f, 0, nullptr, FILE_BEGIN);
    // One byte more than is read, and zeroed, so the text ends properly for the comparison.
    char buf[7] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(f, buf, 6, &read, nullptr));
    EXPECT_STREQ(buf, "Xbcdef");
    ::unlink(tmpl);
}

// The thread already inside may enter again, by trying as well. Two entries need two leaves before
// the section is deleted.
TEST(CriticalSections, RecursiveAndTry) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    DeleteCriticalSection(&cs);
}

// Increment and decrement return the new value, the other calls the old one. The exchange-add
// therefore returns 9 and leaves 12, and that 12 is what both compare-exchange calls report, of
// which only the second finds its comparand and stores 1.
TEST(Interlocked, ResultsFollowThePlatform) {
    LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 99), 12); // no match: unchanged
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 12), 12);
    EXPECT_EQ(v, 1);
}

} // namespace
