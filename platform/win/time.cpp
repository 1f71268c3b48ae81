/*
 * Supplies tick counts, sleeping, calendar time and a performance counter from the standard
 * clocks. Ticks and the counter use the steady clock, so changes to the system date do not disturb
 * them. Tests can shift the ticks through an atomic offset or hold the calendar at a fixed time;
 * neither affects sleeping or the performance counter.
 */
#include "win/time.h"

#include "win/testclock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <sched.h>
#include <thread>

namespace {

std::atomic<long long> g_tickOffset{0};

long long MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes 2024 and
// month 1.
void Fill(SYSTEMTIME* out, const std::tm& tm, long ms) {
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}

} // namespace

ULONGLONG GetTickCount64() {
    return static_cast<ULONGLONG>(MonotonicMs() + g_tickOffset.load());
}

DWORD GetTickCount() {
    // Keeps the low 32 bits, so a 64-bit count of 0x100000000 reads as 0.
    return static_cast<DWORD>(GetTickCount64() & 0xFFFFFFFFu);
}

void platform::SetTickCountBase(DWORD value) {
    // With the monotonic clock at 5000 and value 0xFFFFFFF0, the offset is 4294962280; 16 ms later
    // the sum is 2^32 and GetTickCount returns 0.
    g_tickOffset.store(static_cast<long long>(value) - MonotonicMs());
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        ::sched_yield();
        return;
    }
    // The all-ones value means forever, so the loop restarts the sleep each day and never returns.
    if (milliseconds == 0xFFFFFFFFu) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The alertable flag is ignored, so the full time passes and the result is 0.
DWORD SleepEx(DWORD milliseconds, BOOL) {
    Sleep(milliseconds);
    return 0;
}

namespace {

std::mutex g_heldLock;
std::optional<SYSTEMTIME> g_held;

} // namespace

// Copies the given time, so the caller's structure may go away; null returns to the real clock.
void platform::SetCalendarClock(const SYSTEMTIME* time) {
    const std::lock_guard<std::mutex> lock(g_heldLock);
    if (time) g_held = *time;
    else g_held.reset();
}

static void Now(SYSTEMTIME* out, bool local) {
    if (!out) return;
    {
        const std::lock_guard<std::mutex> lock(g_heldLock);
        // A held time is returned unchanged for both local and UTC requests, with no zone
        // conversion.
        if (g_held) {
            *out = *g_held;
            return;
        }
    }
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    if (local)
        ::localtime_r(&secs, &tm);
    else
        ::gmtime_r(&secs, &tm);
    // Nanoseconds are cut to whole milliseconds: 987654321 gives 987.
    Fill(out, tm, ts.tv_nsec / 1000000);
}

void GetLocalTime(SYSTEMTIME* time) {
    Now(time, true);
}
void GetSystemTime(SYSTEMTIME* time) {
    Now(time, false);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    using namespace std::chrono;
    // One count is 100 ns, so a second of 1000000000 ns gives 10000000 counts, matching
    // QueryPerformanceFrequency. Change both together.
    count->QuadPart = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = 10000000;
    return TRUE;
}
