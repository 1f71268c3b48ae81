// Headless windows: messages, copy-data, timers on the test clock, destroy
// order, subclassing, thread queues.
#include "base/winconst.h"
#include "win/handle.h"
#include "win/layered.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/window.h"
#include "win/windowclass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::CreateWindowHandle;

// Windows made by a test are destroyed at its end.
class WindowTest : public ::testing::Test {
protected:
    // Destroying a top-level window takes its children with it, so only windows without a parent
    // are destroyed here.
    void TearDown() override {
        for (HWND h : platform::AllWindows()) {
            if (!GetParent(h)) DestroyWindow(h);
        }
        MSG m;
        // The queue belongs to the thread and outlives the windows, so a message left in it would
        // turn up in the next test.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // A window that records the messages it gets as "name:msg".
    HWND Recorder(const wchar_t* cls, const char* name, HWND parent = nullptr, int id = 0) {
        std::string label = name;
        // The procedure keeps a pointer to the fixture and writes to log, even for the messages of
        // TearDown's own DestroyWindow calls. That works because the fixture outlives its
        // TearDown. The label is copied because the window may outlive the caller's string.
        return CreateWindowHandle(
            cls, L"", parent,
            [this, label](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                log.push_back(label + ":" + std::to_string(msg));
                return DefWindowProcW(h, msg, w, l);
            },
            0, id);
    }
    std::vector<std::string> log;
};

TEST_F(WindowTest, HandlesFitIn32BitsAndAreFoundByClass) {
    HWND main = CreateWindowHandle(L"MainFrame", L"Road Suite", nullptr, nullptr);
    HWND child = CreateWindowHandle(L"Edit", L"", main, nullptr, WS_CHILD, 1005);
    ASSERT_NE(main, nullptr);
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(main), 0xFFFFFFFFu);
    EXPECT_EQ(FindWindowW(L"mainframe", nullptr), main); // class names ignore case
    EXPECT_EQ(FindWindowW(nullptr, L"Road Suite"), main);
    // The Edit window exists, but as a child; FindWindowExW with its parent finds it.
    EXPECT_EQ(FindWindowW(L"Edit", nullptr), nullptr); // only top-level windows
    EXPECT_EQ(FindWindowExW(main, nullptr, L"Edit", nullptr), child);
    EXPECT_EQ(GetDlgItem(main, 1005), child);
    EXPECT_EQ(GetDlgCtrlID(child), 1005);
    EXPECT_EQ(GetParent(child), main);
    // A parent handle that names no window makes creation fail, and no window is left without its
    // parent.
    EXPECT_EQ(CreateWindowHandle(L"X", L"", reinterpret_cast<HWND>(0x7FFFFFF0), nullptr), nullptr);
}

TEST_F(WindowTest, SendRunsAtOncePostWaitsForTheLoop) {
    HWND w = Recorder(L"Order", "w");
    // Drops what creation logged, so that the checks see only the messages below.
    log.clear();
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_USER + 2, 0, 0);
    // Calls the procedure directly, so it is logged before the two messages posted earlier:
    // WM_USER is 1024, and 1024 + 3 gives "w:1027".
    SendMessageW(w, WM_USER + 3, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"w:1027"}));
    PostQuitMessage(4);
    MSG m;
    std::vector<UINT> got;
    // GetMessageW returns 0 for WM_QUIT, so the loop ends without adding it to got, while m still
    // holds it and its exit code.
    while (GetMessageW(&m, nullptr, 0, 0)) {
        got.push_back(m.message);
        DispatchMessageW(&m);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2})); // posted in order, then quit
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 4u);
    // The posted messages reached the procedure only through DispatchMessageW, in the order they
    // were posted.
    EXPECT_EQ(log, (std::vector<std::string>{"w:1027", "w:1025", "w:1026"}));
}

TEST_F(WindowTest, PeekFiltersByRangeAndLeavesTheRest) {
    HWND w = CreateWindowHandle(L"Peek", L"", nullptr, nullptr);
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_COMMAND, 0, 0);
    MSG m;
    // The filter passes over the older WM_USER + 1, and PM_NOREMOVE leaves WM_COMMAND in the queue
    // for the next call to take.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_COMMAND);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // A range of 0 to 0 means no filter, so the message passed over earlier comes out now.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7FFFFFF0), WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTest, CopyDataReachesTheSinkFoundByClass) {
    std::string received;
    ULONG_PTR tag = 0;
    // The procedure holds references to the test's locals, yet the window lives until TearDown,
    // when they are gone. It may touch them only for messages that arrive while the test runs,
    // which here means WM_COPYDATA.
    CreateWindowHandle(L"TraceWin TRACE Window", L"", nullptr,
                       [&](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                           if (msg == WM_COPYDATA) {
                               auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
                               tag = cds->dwData;
                               // The length comes from cbData because no terminator is sent. The
                               // bytes are copied out because the sender's data is only good
                               // during the call.
                               received.assign(static_cast<const char*>(cds->lpData), cds->cbData);
                               return TRUE;
                           }
                           return DefWindowProcW(h, msg, w, l);
                       });
    HWND sink = FindWindowW(L"TraceWin TRACE Window", nullptr);
    ASSERT_NE(sink, nullptr);
    const char text[] = "\xB5\xC0\xC2\xB7 line 1"; // GBK bytes, sent without the terminator
    COPYDATASTRUCT cds{0x6E697774, static_cast<DWORD>(std::strlen(text)), const_cast<char*>(text)};
    // The structure sits on this stack frame, so it has to be sent, not posted: the call returns
    // after the receiver is done with it. TRUE is the receiver's own answer.
    EXPECT_EQ(SendMessageW(sink, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
    EXPECT_EQ(tag, 0x6E697774u);
    EXPECT_EQ(received, std::string(text));
    EXPECT_EQ(FindWindowW(L"MfxTraceWindow", nullptr), nullptr);
}

TEST_F(WindowTest, TextGoesThroughMessagesSoSubclassesSeeIt) {
    HWND w = CreateWindowHandle(L"Frame", L"old", nullptr, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(w), 3);
    // Subclass: the new procedure changes WM_SETTEXT and calls the old one.
    static LONG_PTR previous = 0;
    // The unary plus turns the lambda into a plain function pointer, which can capture nothing, so
    // the old procedure is kept in a static. The saved value is only handed to CallWindowProcW or
    // back to SetWindowLongPtrW, never called directly.
    previous = SetWindowLongPtrW(
        w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_SETTEXT) {
                // The new text lives only until this call returns, so the window must keep its own
                // copy; the reads below depend on that.
                std::wstring t = std::wstring(L"[") + reinterpret_cast<LPCWSTR>(lp) + L"]";
                return CallWindowProcW(reinterpret_cast<WNDPROC>(previous), h, m, wp,
                                       reinterpret_cast<LPARAM>(t.c_str()));
            }
            return CallWindowProcW(reinterpret_cast<WNDPROC>(previous), h, m, wp, lp);
        }));
    ASSERT_NE(previous, 0);
    EXPECT_TRUE(SetWindowTextW(w, L"道路"));
    wchar_t buf[4];
    // The stored text is "[道路]", four characters, and a buffer of 4 has room for three and the
    // terminator.
    EXPECT_EQ(GetWindowTextW(w, buf, 4), 3); // truncated to the buffer
    EXPECT_EQ(std::wstring(buf), L"[道路");
    EXPECT_EQ(GetWindowTextLengthW(w), 4);
    // Restoring the saved value gives back the first procedure.
    SetWindowLongPtrW(w, GWLP_WNDPROC, previous);
    SetWindowTextW(w, L"plain");
    wchar_t full[16];
    GetWindowTextW(w, full, 16);
    EXPECT_EQ(std::wstring(full), L"plain");
}

TEST_F(WindowTest, StateKeptPerWindow) {
    HWND w = CreateWindowHandle(L"State", L"", nullptr, nullptr, WS_VISIBLE);
    HWND c = CreateWindowHandle(L"Button", L"", w, nullptr, WS_CHILD | WS_VISIBLE, 1);
    EXPECT_TRUE(IsWindowVisible(c));
    // ShowWindow returns whether the window was visible before, not whether the call worked.
    EXPECT_TRUE(ShowWindow(w, SW_HIDE)); // was visible
    EXPECT_FALSE(IsWindowVisible(c));    // a hidden parent hides its children
    // EnableWindow returns whether the window was disabled before, so disabling an enabled window
    // answers FALSE.
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_TRUE(EnableWindow(c, TRUE)); // was disabled
    SetWindowLongPtrW(w, GWLP_USERDATA, 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(c, GWL_STYLE) & WS_CHILD, static_cast<LONG_PTR>(WS_CHILD));
    SetFocus(c);
    EXPECT_EQ(GetFocus(), c);
    SetForegroundWindow(w);
    EXPECT_EQ(GetForegroundWindow(), w);
    DestroyWindow(w);
    // The focus was on the child, which went with its parent. Both the focus and the foreground
    // window must become null and not keep a dead handle.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowTest, DestroyOrderParentFirstThenChildrenFirst) {
    HWND top = Recorder(L"Top", "top");
    HWND a = Recorder(L"A", "a", top, 1);
    Recorder(L"A1", "a1", a, 2);
    Recorder(L"B", "b", top, 3);
    // Forgets the messages of the four creations, leaving the log to DestroyWindow alone.
    log.clear();
    EXPECT_TRUE(DestroyWindow(top));
    const std::string d = std::to_string(WM_DESTROY), n = std::to_string(WM_NCDESTROY);
    // WM_DESTROY goes down the tree, top, a, a1, b, and WM_NCDESTROY comes back in exactly the
    // reverse order. A parent can therefore still use its children in the first message and
    // outlives them in the second.
    EXPECT_EQ(log, (std::vector<std::string>{"top:" + d, "a:" + d, "a1:" + d, "b:" + d, "b:" + n, "a1:" + n,
                                             "a:" + n, "top:" + n}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(a));
    // AllWindows is not limited to this test, so this also depends on earlier tests having cleaned
    // up.
    EXPECT_TRUE(platform::AllWindows().empty());
}

TEST_F(WindowTest, ParentStillHasItsChildrenInWmDestroy) {
    // Declared before the parent because the parent's procedure refers to it, and filled in once
    // the child is made.
    HWND child = nullptr;
    bool childAlive = false;
    HWND top = CreateWindowHandle(L"Dlg", L"", nullptr, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Checks both that the child's handle is still good and that the parent can still find it
        // by its id.
        if (m == WM_DESTROY) childAlive = IsWindow(child) && GetDlgItem(h, 7) == child;
        return DefWindowProcW(h, m, w, l);
    });
    child = CreateWindowHandle(L"Edit", L"", top, nullptr, WS_CHILD, 7);
    DestroyWindow(top);
    EXPECT_TRUE(childAlive);
}

TEST_F(WindowTest, CreateCanBeRefused) {
    HWND h = CreateWindowHandle(L"Refuse", L"", nullptr, [](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // An answer of -1 to WM_CREATE cancels the creation: the creator gets null, and no window
        // of that class may be left behind.
        return m == WM_CREATE ? -1 : DefWindowProcW(hw, m, w, l);
    });
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(FindWindowW(L"Refuse", nullptr), nullptr);
}

TEST_F(WindowTest, WmCloseDestroysThroughDefWindowProc) {
    // With no procedure given, messages go to the default handling, which answers WM_CLOSE by
    // destroying the window.
    HWND h = CreateWindowHandle(L"Closable", L"", nullptr, nullptr);
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
}

// A timer callback gets no user pointer, so it records into a global, which a test must clear
// before it starts.
std::vector<UINT_PTR> g_ticks;
void CALLBACK Tick(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER) g_ticks.push_back(id);
}

TEST_F(WindowTest, TimersFireOnlyWhenTheClockAdvances) {
    int windowTicks = 0;
    HWND w = CreateWindowHandle(L"Blink", L"", nullptr, [&](HWND h, UINT m, WPARAM wp, LPARAM l) -> LRESULT {
        if (m == WM_TIMER && wp == 5) ++windowTicks;
        return DefWindowProcW(h, m, wp, l);
    });
    // For a window's timer the caller's id is kept and returned.
    ASSERT_EQ(SetTimer(w, 5, 100, nullptr), 5u);
    g_ticks.clear();
    // Without a window the id passed in is ignored, so the returned one must be kept to recognise
    // the ticks and to stop the timer.
    UINT_PTR threadTimer = SetTimer(nullptr, 1, 166, &Tick); // the system picks the id
    ASSERT_NE(threadTimer, 0u);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)); // no time has passed
    platform::AdvanceClock(99);
    EXPECT_EQ(windowTicks, 0);
    // 99 + 1 reaches the period of 100 exactly, and a timer is due at that moment, not after it.
    platform::AdvanceClock(1);
    EXPECT_EQ(windowTicks, 1);
    // One call covers several periods, and each gets its own tick instead of being merged into
    // one. AdvanceClock runs the procedure and the callback itself, with no message loop here.
    platform::AdvanceClock(400); // 200, 300, 400, 500 and the thread timer at 166, 332, 498
    EXPECT_EQ(windowTicks, 5);
    EXPECT_EQ(g_ticks, (std::vector<UINT_PTR>{threadTimer, threadTimer, threadTimer}));
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
    // The timer is already gone, so a second kill has nothing to remove and says so.
    EXPECT_FALSE(KillTimer(w, 5));
    // Long enough for ten more ticks of the window's timer, so a timer that had survived would
    // show in the counts.
    platform::AdvanceClock(1000);
    EXPECT_EQ(windowTicks, 5);
    EXPECT_EQ(g_ticks.size(), 3u);
}

std::vector<DWORD> g_stamps;
void CALLBACK Stamp(HWND, UINT, UINT_PTR, DWORD time) {
    g_stamps.push_back(time);
}

TEST_F(WindowTest, TimerMessagesAreStampedWithTheTimerClock) {
    g_stamps.clear();
    // The clock stands still between this line and SetTimer, so both start from the same moment.
    // Cut to a DWORD, the sums below wrap the same way as the stamps.
    const auto start = static_cast<DWORD>(platform::ClockNow());
    UINT_PTR timer = SetTimer(nullptr, 1, 100, &Stamp);
    ASSERT_NE(timer, 0u);
    // 250 takes in two periods of 100; the remaining 50 must not give a tick.
    platform::AdvanceClock(250);
    // Due at +100 and +200, whatever the machine's clock did meanwhile.
    EXPECT_EQ(g_stamps, (std::vector<DWORD>{start + 100, start + 200}));
    KillTimer(nullptr, timer);
}

TEST_F(WindowTest, RealTimeClockWakesTheMessageLoop) {
    HWND w = CreateWindowHandle(L"Clock", L"", nullptr, nullptr);
    // With real time on, the timer can come due while the loop sleeps, without AdvanceClock.
    platform::UseRealTimeClock(true);
    SetTimer(w, 3, 20, nullptr);
    const ULONGLONG start = platform::ClockNow();
    MSG m{};
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0)); // no message but the timer: it wakes the loop
    // Put back so that later tests again control the time themselves.
    platform::UseRealTimeClock(false);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 3u);
    // The clock keeps the time it had reached when real time is switched off, so the wait can
    // still be measured.
    EXPECT_GE(platform::ClockNow() - start, 20u);
    KillTimer(w, 3);
}

TEST_F(WindowTest, KillTimerDropsAPendingTick) {
    HWND w = CreateWindowHandle(L"Pending", L"", nullptr, nullptr);
    // A timer of another thread's window gets WM_TIMER queued, not dispatched here.
    DWORD tid = 0;
    // A manual-reset event, at first not set. The worker sets it once its window and timer exist.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Lives on this stack and is shared with the worker, so the test must wait for the thread
    // before it returns.
    struct Args {
        HANDLE ready;
        HWND window;
    } args{ready, nullptr};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            a->window = platform::CreateWindowHandle(L"Worker", L"", nullptr, nullptr);
            SetTimer(a->window, 9, 50, nullptr);
            // Comes after SetTimer, so the owner cannot advance the clock before the timer is
            // running.
            SetEvent(a->ready);
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0)) {
                if (m.message == WM_USER) {
                    // Only looks, and only for WM_TIMER. The answer leaves by the exit code: 1 for
                    // a tick still queued, 2 for none, and 3 if the loop ended by WM_QUIT.
                    BOOL pending = PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE);
                    DestroyWindow(a->window);
                    return pending ? 1 : 2;
                }
            }
            return 3;
        },
        &args, 0, &tid);
    WaitForSingleObject(ready, INFINITE);
    // The clock is shared by the threads, so this makes the worker's timer due, 50 after it was
    // set.
    platform::AdvanceClock(50);
    KillTimer(args.window, 9);
    // Posted after the kill, so the worker looks at its queue only once the timer has been
    // removed.
    PostThreadMessageW(tid, WM_USER, 0, 0);
    WaitForSingleObject(t, INFINITE);
    DWORD code = 0;
    // Read after the wait, since a running thread has no exit code of its own yet.
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 2u); // the pending WM_TIMER went with the timer
    CloseHandle(t);
    CloseHandle(ready);
    DestroyWindow(w);
}

TEST_F(WindowTest, ThreadMessageQueue) {
    struct Args {
        std::vector<UINT> got;
    } args;
    DWORD tid = 0;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            MSG m;
            // WM_QUIT ends the loop and is not recorded; its wParam of 11 becomes the thread's
            // exit code.
            while (GetMessageW(&m, nullptr, 0, 0))
                a->got.push_back(m.message);
            return static_cast<DWORD>(m.wParam);
        },
        &args, 0, &tid);
    ASSERT_NE(t, nullptr);
    // The queue exists as soon as CreateThread returns.
    EXPECT_TRUE(PostThreadMessageW(tid, WM_USER + 1801 - WM_USER, 1, 2));
    EXPECT_TRUE(PostThreadMessageW(tid, WM_USER + 7, 0, 0));
    // Posted last, so the thread takes the two messages before it and then stops.
    EXPECT_TRUE(PostThreadMessageW(tid, WM_QUIT, 11, 0));
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 11u);
    // Read only after the thread has ended, so the vector needs no lock.
    EXPECT_EQ(args.got, (std::vector<UINT>{1801, WM_USER + 7}));
    CloseHandle(t);
    EXPECT_FALSE(PostThreadMessageW(tid, WM_USER, 0, 0)); // the thread and its queue are gone
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(WindowTest, TreeWalks) {
    HWND top = CreateWindowHandle(L"Top", L"", nullptr, nullptr);
    HWND a = CreateWindowHandle(L"A", L"", top, nullptr, WS_CHILD, 1);
    HWND a1 = CreateWindowHandle(L"A1", L"", a, nullptr, WS_CHILD, 2);
    HWND b = CreateWindowHandle(L"B", L"", top, nullptr, WS_CHILD, 3);
    // IsChild holds for descendants at any depth, while siblings such as a and b are not each
    // other's children.
    EXPECT_TRUE(IsChild(top, a1));
    EXPECT_FALSE(IsChild(a, b));
    // Siblings are walked in the order they were created: a first, then b, then null at the end.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(a1, GA_PARENT), a);
    std::vector<HWND> seen;
    // The LPARAM carries the vector to a callback that can capture nothing, and returning TRUE
    // asks for the next window.
    EnumChildWindows(
        top,
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Each child is followed by its own children before its next sibling.
    EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
    UINT m1 = RegisterWindowMessageW(L"SuiteRefresh");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER range. The name
    // decides the number, without regard to case.
    EXPECT_GE(m1, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(L"suiterefresh"), m1);
    EXPECT_NE(RegisterWindowMessageW(L"Other"), m1);
}

TEST_F(WindowTest, SendTimeoutToAThreadThatDoesNotPump) {
    struct Args {
        HANDLE made;
        HANDLE release;
        HWND window = nullptr;
        int calls = 0;
    } args{CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            a->window = platform::CreateWindowHandle(L"Busy", L"", nullptr,
                                                     [a](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
                                                         // Counts only the test's own message. The 0 returned
                                                         // for everything else also lets WM_CREATE succeed.
                                                         if (m == WM_USER) ++a->calls;
                                                         return 0;
                                                     });
            SetEvent(a->made);
            WaitForSingleObject(a->release, INFINITE); // busy: no message loop
            MSG m;
            // Empties the queue after the release, so a call that had not been withdrawn would run
            // here and be counted.
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&m);
            DestroyWindow(a->window);
            return 0;
        },
        &args, 0, nullptr);
    WaitForSingleObject(args.made, INFINITE);
    DWORD_PTR result = 99;
    // The worker is blocked on an event, so nothing can take the message within 1 ms and the call
    // gives up with 0.
    EXPECT_EQ(SendMessageTimeoutW(args.window, WM_USER, 0, 0, SMTO_NORMAL, 1, &result), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    SetEvent(args.release);
    WaitForSingleObject(t, INFINITE);
    // The thread has ended, so its last chance to run the call has passed and the count can be
    // read without a lock.
    EXPECT_EQ(args.calls, 0); // the withdrawn call never ran
    for (HANDLE h : {t, args.made, args.release})
        CloseHandle(h);
}

TEST_F(WindowTest, WorkerPostsProgressWhileTheOwnerPumps) {
    std::vector<std::pair<WPARAM, LPARAM>> progress;
    // Posted messages are dispatched by the thread that owns the window, so the vector is touched
    // by this thread alone and needs no lock.
    HWND w = CreateWindowHandle(L"Export", L"", nullptr, [&](HWND h, UINT m, WPARAM wp, LPARAM l) -> LRESULT {
        if (m == 1801) progress.emplace_back(wp, l);
        return DefWindowProcW(h, m, wp, l);
    });
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            for (int i = 1; i <= 3; ++i)
                PostMessageW(static_cast<HWND>(p), 1801, i, 3);
            return 0;
        },
        w, 0, nullptr);
    bool done = false;
    while (!done) {
        // Wakes for the end of the thread or for a new message. The limit of 5000 ms turns a hang
        // into a failure.
        DWORD r = MsgWaitForMultipleObjects(1, &t, FALSE, 5000, QS_ALLINPUT);
        ASSERT_NE(r, WAIT_TIMEOUT);
        // The queue is emptied once more even when the thread has ended, because its last posts
        // may still be waiting. Leaving the loop at this point would lose them.
        done = r == WAIT_OBJECT_0;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    EXPECT_EQ(progress, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 3}, {2, 3}, {3, 3}}));
    CloseHandle(t);
}

TEST_F(WindowTest, WindowsOfAnEndingThreadAreDestroyed) {
    HWND made = nullptr;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            HWND top = platform::CreateWindowHandle(L"Popup", L"", nullptr, nullptr);
            platform::CreateWindowHandle(L"Edit", L"", top, nullptr, WS_CHILD, 1);
            *static_cast<HWND*>(p) = top;
            return 0;
        },
        &made, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    // The worker stored the handle before it ended, so null would mean that it never made the
    // window.
    ASSERT_NE(made, nullptr);
    // The worker never called DestroyWindow; the end of its thread took the window and its child.
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(FindWindowW(L"Popup", nullptr), nullptr);
}

TEST_F(WindowTest, SendFromAWorkerRunsOnTheOwnerThread) {
    DWORD ranOn = 0;
    HWND w =
        CreateWindowHandle(L"Progress", L"", nullptr, [&](HWND h, UINT m, WPARAM wp, LPARAM l) -> LRESULT {
            if (m == WM_USER + 5) {
                ranOn = GetCurrentThreadId();
                return static_cast<LRESULT>(wp * 2);
            }
            return DefWindowProcW(h, m, wp, l);
        });
    struct Args {
        HWND w;
        LRESULT result = 0;
    } args{w};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            // Blocks until the owner's procedure has answered, so a result is stored only if the
            // owner keeps pumping.
            a->result = SendMessageW(a->w, WM_USER + 5, 21, 0);
            return 0;
        },
        &args, 0, nullptr);
    // The owner pumps while it waits for the worker, as a progress dialog does.
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &t, FALSE, 5000, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) break;
        // One handle is waited for, so WAIT_OBJECT_0 + 1 means input in the queue. Anything else,
        // a timeout included, fails the test.
        ASSERT_EQ(r, WAIT_OBJECT_0 + 1);
        MSG m;
        // A call sent from another thread runs inside PeekMessageW, which may still return FALSE
        // because nothing was posted. A plain wait without it would leave both threads blocked.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    // 21 * 2, computed on this thread and carried back to the worker.
    EXPECT_EQ(args.result, 42);
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    CloseHandle(t);
}

} // namespace

namespace {

TEST_F(WindowTest, LayeredAttributesAreKeptForLayeredWindowsOnly) {
    HWND plain = Recorder(L"Plain", "plain");
    // Without WS_EX_LAYERED the call is refused; the next window gets the style after it is
    // created.
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 150, LWA_ALPHA)) << "not a layered window";

    HWND layered = Recorder(L"Layered", "layered");
    SetWindowLongW(layered, GWL_EXSTYLE, static_cast<LONG>(WS_EX_LAYERED | WS_EX_TRANSPARENT));
    BYTE alpha = 0;
    EXPECT_FALSE(GetLayeredWindowAttributes(layered, nullptr, &alpha, nullptr)) << "nothing set yet";
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, RGB(1, 2, 3), 150, LWA_ALPHA));
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 150);
    // Only LWA_ALPHA was set, yet the colour key is stored as well. The flags tell which of the
    // two values counts.
    EXPECT_EQ(key, RGB(1, 2, 3));
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_FALSE(SetLayeredWindowAttributes(nullptr, 0, 1, LWA_ALPHA));
}

} // namespace

namespace {

// A window whose procedure records each WM_SIZE as "type:cx,cy" and answers
// the drag-icon query itself when it has an icon of its own.
struct SizeRecorder {
    std::vector<std::string> sizes;
    HICON ownDragIcon = nullptr;
    // The window's procedure keeps a pointer to this recorder and uses it for WM_SIZE and
    // WM_QUERYDRAGICON, so the recorder must live as long as those messages can arrive.
    HWND Make(const wchar_t* cls) {
        return CreateWindowHandle(
            cls, L"", nullptr,
            [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                if (msg == WM_SIZE)
                    sizes.push_back(std::to_string(w) + ":" + std::to_string(LOWORD(l)) + "," +
                                    std::to_string(HIWORD(l)));
                // With no icon of its own the query falls through to the default handling, which
                // answers with the class icon.
                if (msg == WM_QUERYDRAGICON && ownDragIcon) return reinterpret_cast<LRESULT>(ownDragIcon);
                return DefWindowProcW(h, msg, w, l);
            },
            WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
};

class WindowClassTest : public WindowTest {
protected:
    void TearDown() override {
        // Class names outlast a test, so one left registered would make the next registration
        // fail. When the test has already removed the class, this call fails and the result is
        // ignored.
        UnregisterClassW(L"RoadFrame", nullptr);
        WindowTest::TearDown();
    }
};

} // namespace

// A registered class keeps its style and icons for its windows; a second
// registration of the name is refused, and windows of classes nobody
// registered answer nothing.
TEST_F(WindowClassTest, RegisteredClassesAnswerTheirValues) {
    // Just a number to compare with; nothing draws it.
    const HICON icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x2468));
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hIcon = icon;
    wc.lpszClassName = L"RoadFrame";
    const ATOM atom = RegisterClassW(&wc);
    ASSERT_NE(atom, 0);
    // The refusal must leave the first registration as it was, which the class queries below
    // confirm.
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    WNDCLASSEXW info{};
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"roadframe", &info)); // names ignore case
    EXPECT_EQ(info.style, CS_DBLCLKS | CS_HREDRAW);
    EXPECT_EQ(info.hIcon, icon);

    HWND frame = CreateWindowHandle(L"RoadFrame", L"", nullptr, nullptr);
    HWND other = CreateWindowHandle(L"NobodysClass", L"", nullptr, nullptr);
    EXPECT_EQ(GetClassLongPtrW(frame, GCL_STYLE), CS_DBLCLKS | CS_HREDRAW);
    EXPECT_EQ(GetClassLongPtrW(frame, GCLP_HICON), reinterpret_cast<ULONG_PTR>(icon));
    // RegisterClassW's atom can be read back from a window of the class.
    EXPECT_EQ(GetClassLongPtrW(frame, GCW_ATOM), atom);
    EXPECT_EQ(GetClassLongPtrW(other, GCL_STYLE), 0u);

    // A window of the class still exists here, and the class is removed all the same.
    EXPECT_TRUE(UnregisterClassW(L"RoadFrame", nullptr));
    EXPECT_FALSE(GetClassInfoExW(nullptr, L"RoadFrame", &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_FALSE(UnregisterClassW(L"RoadFrame", nullptr));
}

// Each way of minimising, maximising and restoring a window sets its state
// and tells it by WM_SIZE; the state's own command again tells nothing.
TEST_F(WindowTest, MinimisedAndRestoredStatesAreToldBySize) {
    // Pairs of calls that should have the same effect, so one sequence of checks serves all three.
    struct Case {
        const char* name;
        std::function<void(HWND)> minimise, restore;
    } cases[] = {
        {"ShowWindow", [](HWND h) { ShowWindow(h, SW_MINIMIZE); }, [](HWND h) { ShowWindow(h, SW_RESTORE); }},
        {"system menu", [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0); }},
        {"CloseWindow", [](HWND h) { CloseWindow(h); }, [](HWND h) { OpenIcon(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that sizes start empty.
        SizeRecorder recorder;
        HWND h = recorder.Make(L"Plain");
        EXPECT_FALSE(IsIconic(h));
        c.minimise(h);
        EXPECT_TRUE(IsIconic(h));
        EXPECT_TRUE(IsWindow(h)); // minimised, not closed
        // The window is already minimised, so this call must add no WM_SIZE.
        c.minimise(h);
        c.restore(h);
        EXPECT_FALSE(IsIconic(h));
        ShowWindow(h, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsZoomed(h));
        ShowWindow(h, SW_MINIMIZE);
        EXPECT_FALSE(IsZoomed(h));
        // This library keeps no rectangles: the client size is 0 by 0 here.
        EXPECT_EQ(recorder.sizes, (std::vector<std::string>{"1:0,0", "0:0,0", "2:0,0", "1:0,0"}));
        // Destroyed before the recorder goes out of scope, because the window's procedure points
        // to it.
        DestroyWindow(h);
    }
}

// The shell asks only minimised windows for their drag image: by default the
// class icon, else what the window answers.
TEST_F(WindowClassTest, MinimisedWindowsGiveTheirDragIcon) {
    const HICON classIcon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x1357));
    const HICON ownIcon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x9753));
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hIcon = classIcon;
    wc.lpszClassName = L"RoadFrame";
    ASSERT_NE(RegisterClassW(&wc), 0);
    SizeRecorder plain, own;
    // Both windows share one class and differ only in this, so different answers must come from
    // the window.
    own.ownDragIcon = ownIcon;
    HWND a = plain.Make(L"RoadFrame");
    HWND b = own.Make(L"RoadFrame");
    // The class has an icon, but the window is not minimised yet, so there is no answer.
    EXPECT_EQ(platform::QueryDragIcon(a), nullptr);
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(b, SW_MINIMIZE);
    EXPECT_EQ(platform::QueryDragIcon(a), classIcon);
    // The window's own answer takes the place of the class icon.
    EXPECT_EQ(platform::QueryDragIcon(b), ownIcon);
}
