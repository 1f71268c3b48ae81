// The boundary between the host and the code it calls back (modules'
// commands, LISP functions, entry points, reactors, dialog handlers; C
// libraries' callbacks): nothing thrown there may end the host or cross a C
// frame.
//
//   if (!platform::GuardedCall(L"command ZZDRAW", [&] { fn(); })) { ...mark it failed... }
//
// GuardedCall runs the call and, when it throws, catches whatever it threw
// (a CException* is deleted, a std::exception or _com_error gives its text,
// anything else is an unknown exception), reports it and returns false.
// Where a failure must travel on as an error instead of being shown (a LISP
// function's error goes back to its caller), CallCaught only catches; the
// message is then the caller's to pass on.
//
// CaughtExceptionMessage is for a catch (...) block of one's own (a C
// callback that answers the library with an error):
//
//   catch (...) { sqlite3_result_error(ctx, WideToUtf8(platform::CaughtExceptionMessage()).c_str(), -1); }

#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <utility>

namespace platform {

// The message of the exception being handled; only inside a catch block.
// A CException* is deleted here (it is consumed). Throws nothing, except
// that a thread's ending (ExitThread unwinds its stack) passes on, so a
// catch (...) that calls it never swallows that.
std::wstring CaughtExceptionMessage();

// Describes exception types this layer does not know: the function rethrows
// the exception being handled, and when it is of its kind sets the message
// (consuming the exception) and returns true. The class library adds the
// one for CException* when it loads.
using ExceptionTranslator = bool (*)(std::wstring& message);
void AddExceptionTranslator(ExceptionTranslator translator);

// Shows a failure caught at the boundary: `where` names the call ("command
// ZZDRAW", "reactor commandEnded"). The host installs its command line; the
// default records "error: <where>: <message>" in the interaction transcript.
// Returns the reporter it replaces.
using BoundaryReporter = void (*)(const wchar_t* where, const wchar_t* message);
BoundaryReporter SetBoundaryReporter(BoundaryReporter reporter);
void ReportBoundaryFailure(const wchar_t* where, const std::wstring& message);

// Runs fn(); true when it returned. When it threw: the exception is
// consumed, `message` says what it was, false. A thread's ending
// (ExitThread unwinds its stack) passes on.
template <class F> bool CallCaught(F&& fn, std::wstring& message) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        message = CaughtExceptionMessage();
        return false;
    }
}

// Runs fn(); true when it returned. When it threw: the exception is
// consumed and reported (ReportBoundaryFailure), false.
template <class F> bool GuardedCall(const wchar_t* where, F&& fn) {
    std::wstring message;
    if (CallCaught(std::forward<F>(fn), message)) return true;
    try {
        ReportBoundaryFailure(where, message);
    } catch (...) {
    }
    return false;
}

} // namespace platform

#pragma GCC visibility pop
