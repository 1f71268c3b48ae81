/*
 * Writes the local time of day and the milliseconds since the first call to the debug trace.
 */
#include "cellnumbers/search/tracestamp.h"

#include "drafting/arxtrace.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace cellnumbers {

void TraceTimeStamp() {
    using Clock = std::chrono::steady_clock;
    static std::optional<Clock::time_point> first;
    const Clock::time_point now = Clock::now();
    // The first call sets the zero point, so it prints 0 elapsed. The steady clock keeps later
    // figures from jumping when the system time is changed.
    if (!first) first = now;
    const long elapsed =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - *first).count());
    const auto wall = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count() % 1000);
    DebugARXPrintf(L"\n%02d:%02d:%02d %03d|%08ld ", local.tm_hour, local.tm_min, local.tm_sec, millis,
                   elapsed);
}

} // namespace cellnumbers
