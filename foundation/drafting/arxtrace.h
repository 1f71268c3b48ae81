// Trace output for code running inside the CAD host: to the debugger output
// and the command line (DebugARXPrintf), in a message box echoed to both
// (DebugARXMsgBox), and for macro tracing (DebugARXMacroPrintf), each under
// commonkit's run-mode switches.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "db/adsdef.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

void DebugARXPrintfText(const wchar_t* text);
void DebugARXMsgBoxText(const wchar_t* text);
void DebugARXMacroPrintfText(const wchar_t* text);

template <class... Args> void DebugARXPrintf(const wchar_t* format, const Args&... args) {
    DebugARXPrintfText(platform::Format(format, args...).c_str());
}
template <class... Args> void DebugARXMsgBox(const wchar_t* format, const Args&... args) {
    DebugARXMsgBoxText(platform::Format(format, args...).c_str());
}
template <class... Args> void DebugARXMacroPrintf(const wchar_t* format, const Args&... args) {
    DebugARXMacroPrintfText(platform::Format(format, args...).c_str());
}

void DebugARXPrintf(int value);
void DebugARXPrintf(double value);
void DebugARXPrintf(const resbuf* chain);
void DebugARXPrintf(const double point[3]);
void DebugARXPrintf(AcGePoint3d point);
void DebugARXPrintf(AcGePoint2d point);
void DebugARXPrintf(const AcGePoint2dArray& points);
void DebugARXPrintf(const AcGePoint3dArray& points);
void DebugARXPrintfName(const ads_name name);

void DebugARXMsgBox(int value);
void DebugARXMsgBox(double value);
void DebugARXMsgBox(const resbuf* chain);
void DebugARXMsgBox(const double point[3]);
void DebugARXMsgBox(AcGePoint3d point);
void DebugARXMsgBox(AcGePoint2d point);
void DebugARXMsgBox(const AcGePoint2dArray& points);
void DebugARXMsgBox(const AcGePoint3dArray& points);
void DebugARXMsgBoxName(const ads_name name);

#pragma GCC visibility pop
