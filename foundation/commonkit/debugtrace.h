// Trace output to the external trace window, debug message boxes, and the
// run-mode switches (INIT.ini section "Debug") that say where trace goes.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "base/wintypes.h"

// Run-mode switches: read from INIT.ini on first use, then kept; the setters
// change the running process only.
bool GetDSCommandLineToEXE();
void SetDSCommandLineToEXE(bool on);
bool GetDSCommandLineToCAD();
void SetDSCommandLineToCAD(bool on);
bool GetDSDialogToEXE();
void SetDSDialogToEXE(bool on);
bool GetDSDialogToCAD();
void SetDSDialogToCAD(bool on);
bool GetDSMacroToEXE();
void SetDSMacroToEXE(bool on);
bool GetDSMacroToCAD();
void SetDSMacroToCAD(bool on);
bool GetDSFormatLspList();
void SetDSFormatLspList(bool on);

// The C-variadic forms behind the templates below (arguments already in
// printf form, see platform::PrintfArg).
void DebugPrintfArgs(const wchar_t* format, ...);
void DebugMsgBoxArgs(const wchar_t* format, ...);
void DebugVCMacroPrintfArgs(const wchar_t* format, ...);

// A trace line to the trace window (wide printf format; "%s" takes wide text).
template <class... Args> void DebugPrintf(const wchar_t* format, const Args&... args) {
    if (!GetDSCommandLineToEXE()) return;
    DebugPrintfArgs(format, platform::PrintfArg(args)...);
}
void DebugPrintf(int value);
void DebugPrintf(double value);

// The text in a debug message box, then (DialogToEXE) to the trace window.
template <class... Args> void DebugMsgBox(const wchar_t* format, const Args&... args) {
    DebugMsgBoxArgs(format, platform::PrintfArg(args)...);
}
void DebugMsgBox(int value);
void DebugMsgBox(double value);

// The text to the trace window first (MacroToEXE), then in a debug message box.
template <class... Args> void DebugVCMacroPrintf(const wchar_t* format, const Args&... args) {
    DebugVCMacroPrintfArgs(format, platform::PrintfArg(args)...);
}

// The system's text for an error code (negative: the thread's last error) in
// a message box owned by `owner`.
void ShowLastErrorMessageBox(int code, HWND owner);
// The same text with a line end, sent to the trace output only.
void ShowLastErrorMessage(int code, HWND owner);

#pragma GCC visibility pop
