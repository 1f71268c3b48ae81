// OutputDebugString: with the environment variable SUITE_DEBUG_OUTPUT set (to
// anything but "0"), each text goes to standard error as UTF-8; otherwise it
// is kept in an in-process log that tests read.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <vector>

void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text); // ANSI code page
inline void OutputDebugString(LPCWSTR text) {
    OutputDebugStringW(text);
}

namespace platform {
// The texts kept so far, oldest first (at most the last 10,000).
std::vector<std::wstring> DebugOutputLog();
void ClearDebugOutputLog();
} // namespace platform

#pragma GCC visibility pop
