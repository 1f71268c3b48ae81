// The boundary guard: what it reports for each kind of exception, and that
// a CException* is consumed (the leak checker sees it otherwise).
#include "base/comutil.h"
#include "base/guard.h"
#include "base/winconst.h"
#include "mfc/exceptions.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::wstring> gReports;

TEST(Guard, ReportsEachKindOfException) {
    platform::BoundaryReporter previous =
        platform::SetBoundaryReporter([](const wchar_t* where, const wchar_t* message) {
            gReports.push_back(std::wstring(where) + L"|" + message);
        });
    gReports.clear();
    EXPECT_TRUE(platform::GuardedCall(L"none", [] {}));
    EXPECT_FALSE(platform::GuardedCall(L"a", [] { AfxThrowFileException(CFileException::fileNotFound); }));
    EXPECT_FALSE(platform::GuardedCall(L"b", [] { throw std::logic_error("bad state"); }));
    EXPECT_FALSE(platform::GuardedCall(L"c", [] { throw _com_error(E_FAIL, L"no such table"); }));
    EXPECT_FALSE(platform::GuardedCall(L"d", [] { AfxThrowUserException(); }));
    EXPECT_FALSE(platform::GuardedCall(L"e", [] { throw 7; }));
    platform::SetBoundaryReporter(previous);
    ASSERT_EQ(gReports.size(), 5u);
    EXPECT_EQ(gReports[0].rfind(L"a|", 0), 0u);
    EXPECT_GT(gReports[0].size(), 2u); // the file exception's own message
    EXPECT_EQ(gReports[1], L"b|bad state");
    EXPECT_EQ(gReports[2], L"c|no such table");
    EXPECT_EQ(gReports[3], L"d|CUserException"); // no message: its class
    EXPECT_EQ(gReports[4], L"e|unknown exception");
}

TEST(Guard, CallCaughtOnlyCatches) {
    gReports.clear();
    platform::BoundaryReporter previous =
        platform::SetBoundaryReporter([](const wchar_t* where, const wchar_t* message) {
            gReports.push_back(std::wstring(where) + message);
        });
    std::wstring message = L"untouched";
    EXPECT_TRUE(platform::CallCaught([] {}, message));
    EXPECT_EQ(message, L"untouched");
    EXPECT_FALSE(platform::CallCaught([] { AfxThrowInvalidArgException(); }, message));
    EXPECT_EQ(message, L"Encountered an improper argument.");
    platform::SetBoundaryReporter(previous);
    EXPECT_TRUE(gReports.empty());
}

// A thread that ends inside a guarded call (ExitThread unwinds its stack)
// ends; the guard does not swallow it.
TEST(Guard, AThreadEndingInsideAGuardedCallEnds) {
    bool after = false;
    std::thread t([&] {
        platform::GuardedCall(L"thread", [] { pthread_exit(nullptr); });
        after = true;
    });
    t.join();
    EXPECT_FALSE(after);
}

} // namespace
