// A module for the dynamic-linker tests, built twice (rxcyclea and rxcycleb):
// while it initialises it loads the module RX_CYCLE_LOAD_<its name> names (its
// peer, or itself) and counts its starts in RX_CYCLE_STARTS_<its name>. It refuses to
// start a fourth time, so that a linker that runs it again and again ends.
// It answers kRetError when the load it made failed.
#include "rx/dynlinker.h"

#include <cstdlib>
#include <string>

#ifndef RX_CYCLE_SELF
#error RX_CYCLE_SELF names the module
#endif

namespace {

std::wstring wide(const char* s) {
    std::wstring w;
    for (; s && *s; ++s)
        w += static_cast<wchar_t>(*s);
    return w;
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    if (msg == AcRx::kInitAppMsg) {
        const std::string counter = std::string("RX_CYCLE_STARTS_") + RX_CYCLE_SELF;
        const char* had = std::getenv(counter.c_str());
        const int starts = (had ? std::atoi(had) : 0) + 1;
        setenv(counter.c_str(), std::to_string(starts).c_str(), 1);
        if (starts > 3) return AcRx::kRetError;
        acrxUnlockApplication(appId);
        const std::string load = std::string("RX_CYCLE_LOAD_") + RX_CYCLE_SELF;
        const std::wstring other = wide(std::getenv(load.c_str()));
        if (!other.empty() && !acrxLoadModule(other.c_str(), false)) return AcRx::kRetError;
    }
    return AcRx::kRetOK;
}
