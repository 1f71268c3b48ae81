// The calendar clock held still for tests: while a time is set, GetLocalTime
// answers it and GetSystemTime answers the same wall-clock fields (the held
// clock has no time zone). Clearing it gives the real clock back.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace platform {
// Holds the calendar clock at `time`; nullptr gives the real clock back.
void SetCalendarClock(const SYSTEMTIME* time);
} // namespace platform

#pragma GCC visibility pop
