// Time: tick counts, sleeping, the calendar clock and the performance counter.
//
// GetTickCount counts milliseconds of a monotonic clock as a 32-bit value that
// wraps around after 49.7 days, as on the platform: compute intervals as
// `GetTickCount() - start` in DWORD arithmetic. Tests can move its origin with
// SetTickCountBase to reach the wrap. The timers of win/window.h run on their
// own test clock (AdvanceClock), not on this one.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds); // 0 yields the rest of the time slice
DWORD SleepEx(DWORD milliseconds, BOOL alertable);
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time); // UTC
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency); // 10,000,000 counts a second

namespace platform {
// Makes GetTickCount return `value` now and count on from there (tests).
void SetTickCountBase(DWORD value);
} // namespace platform

#pragma GCC visibility pop
