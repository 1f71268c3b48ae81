/*
 * Sends each debug text either to standard error or to a bounded in-memory log, choosing anew on
 * every call. The narrow variant converts its text and hands it to the wide one, so both follow
 * the same choice. One mutex guards the log.
 */
#include "win/debugout.h"

#include "base/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

constexpr std::size_t kKept = 10000;

// Allocated once and never freed, like the deque below, so output during static destruction still
// finds a live lock.
std::mutex& LogLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::deque<std::wstring>& Log() {
    static auto* l = new std::deque<std::wstring>;
    return *l;
}

bool ToStderr() {
    const char* v = std::getenv("SUITE_DEBUG_OUTPUT");
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace

void OutputDebugStringW(LPCWSTR text) {
    std::wstring s = text ? text : L"";
    if (ToStderr()) {
        std::string utf8 = platform::WideToUtf8(s);
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
        return;
    }
    std::lock_guard<std::mutex> lock(LogLock());
    Log().push_back(std::move(s));
    if (Log().size() > kKept) Log().pop_front();
}

void OutputDebugStringA(LPCSTR text) {
    std::wstring w = text ? platform::AnsiToWide(text) : std::wstring();
    OutputDebugStringW(w.c_str());
}

std::vector<std::wstring> platform::DebugOutputLog() {
    std::lock_guard<std::mutex> lock(LogLock());
    return {Log().begin(), Log().end()};
}

void platform::ClearDebugOutputLog() {
    std::lock_guard<std::mutex> lock(LogLock());
    Log().clear();
}
