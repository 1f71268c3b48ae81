#include "modulekit/guard.h"

#include "base/guard.h"
#include "ed/aced.h"

#include <string>

namespace modulekit {

// What was thrown is told by the host's one boundary guard (base/guard.h);
// the module prints it as its own line.
void ReportCurrentException(const wchar_t* where) noexcept {
    try {
        std::wstring message = platform::CaughtExceptionMessage();
        if (message.empty()) message = L"unknown error";
        acutPrintf(L"\n%s: %s", where ? where : L"", message.c_str());
    } catch (...) {
        // Nothing more can be said without memory.
    }
}

} // namespace modulekit
