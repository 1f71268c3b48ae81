// How the host reports a failure caught where it calls into a module.
#include "base/guard.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "win/debugout.h"

namespace ed::detail {

void TraceBoundaryFailure(const std::wstring& where, const std::wstring& message) {
    OutputDebugStringW((L"exception in " + where + L": " + message + L"\n").c_str());
}

namespace {

// A line on the command line in the host's error style, and a debug trace.
void ReportOnCommandLine(const wchar_t* where, const wchar_t* message) {
    acutPrintf(L"\n; error: exception in %s: %s", where, message);
    TraceBoundaryFailure(where, message);
}

struct ReporterInstaller {
    ReporterInstaller() { platform::SetBoundaryReporter(ReportOnCommandLine); }
} gReporterInstaller;

} // namespace
} // namespace ed::detail
