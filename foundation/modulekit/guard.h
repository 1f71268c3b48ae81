// The module side of the boundary between the host and a module (the host
// guards its side with platform::GuardedCall, base/guard.h): nothing a
// module throws may reach the host. Guard runs a piece of module code and
// catches everything; the exception is reported on the command line as
//     "\n<where>: <message>"
// (a CException* with its message, and deleted; a std::exception with its
// what(); anything else as "unknown exception").
#pragma once
#pragma GCC visibility push(default)

#include <utility>

namespace modulekit {

// Reports the exception being handled; call only inside a catch block.
// Never throws.
void ReportCurrentException(const wchar_t* where) noexcept;

// Runs fn(); false when it threw (the exception reported).
template <class Fn> bool Guard(const wchar_t* where, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        ReportCurrentException(where);
        return false;
    }
}

} // namespace modulekit

#pragma GCC visibility pop
