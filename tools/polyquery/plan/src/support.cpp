// What the queries share: the debugger trace, the argument check and the
// temporary plan curve.
#include "polyquery/plan/planquery.h"

#include "db/dbents.h"
#include "ge/plane.h"
#include "win/debugout.h"

#include <cstdarg>
#include <cwchar>

namespace polyquery {
namespace {

// The count includes the terminating null, so at most 511 characters of text go out.
constexpr size_t kTraceChars = 512;

} // namespace

void DebugTrace(const wchar_t* format, ...) {
    wchar_t text[kTraceChars];
    va_list args;
    va_start(args, format);
    const int written = std::vswprintf(text, kTraceChars, format, args);
    va_end(args);
    // vswprintf fails on text that does not fit: keep what it could write.
    if (written < 0) text[kTraceChars - 1] = L'\0';
    OutputDebugStringW(text);
}

void TraceStatus(Acad::ErrorStatus status) {
    // The status text goes in as an argument, not as the format, so a percent sign in it is
    // harmless.
    DebugTrace(L"KV:Acad ErrorStatus:%ls", acadErrorStatusText(status));
}

int CheckLispArgs(const resbuf* args, ...) {
    va_list expected;
    va_start(expected, args);
    int result = 0;
    int index = 0;
    // The closing 0 is the only end mark of the list, so callers must pass it. For RTENAME,
    // RTNONE, 0 a lone entity name gives 2, and a wrong first argument gives ~0 = -1, which cannot
    // be mistaken for the 0 of success.
    for (int type = va_arg(expected, int); type != 0; type = va_arg(expected, int), ++index) {
        if (args == nullptr) {
            result = index + 1;
            break;
        }
        if (type != RTNONE && args->restype != type) {
            result = ~index;
            break;
        }
        args = args->rbnext;
    }
    va_end(expected);
    return result;
}

// Defined here because the header only declares AcDbCurve, and deleting needs the full type.
void CurveDeleter::operator()(AcDbCurve* curve) const {
    delete curve;
}

TempCurve PlanCurve(const AcDbCurve* curve) {
    AcDbCurve* plan = nullptr;
    const Acad::ErrorStatus es = curve->getOrthoProjectedCurve(AcGePlane::kXYPlane, plan);
    if (es != Acad::eOk) {
        TraceStatus(es);
        // A copy is made only if the projection left no curve; it keeps the original's elevations.
        if (plan == nullptr) plan = AcDbCurve::cast(curve->clone());
    }
    return TempCurve(plan);
}

} // namespace polyquery
