/*
 * Models windows, message queues and timers inside the process, held in the one State that S()
 * returns. A message reaches a window's procedure by a direct call, by a sent call that the owner
 * thread runs, or from a queue through GetMessageW and DispatchMessageW. Lock() is a plain mutex
 * that a thread must not take twice, so procedures and callbacks run after it is released, and
 * handles are looked up again afterwards. Waiting threads sleep on Changed(); posting, sending and
 * finishing a call are followed by NotifyAll() to wake them.
 */
#include "win/window.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "kernel.h"
#include "win/handle.h"
#include "win/layered.h"
#include "win/windowclass.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

constexpr std::uintptr_t kProcTokenLimit = 0x10000; // tokens for closures stand below every code address
// SetTimer raises shorter intervals to this, so an interval of 0 becomes 10 ms and AdvanceClock
// moves forward at every step.
constexpr UINT kMinTimerInterval = 10;

// Three fields describe the procedure and change together: proc is what runs, rawProc the function
// pointer it came from, procToken the number given out for a closure. At most one of the last two
// is set, and GetWindowLongPtrW relies on that to return a value that can restore the same
// procedure.
struct Window {
    std::wstring className;
    std::wstring title;
    // 0 for a top-level window, including one created under HWND_MESSAGE. This field and the
    // parent's children list describe the same link, so both must be changed under one lock.
    DWORD parent = 0;
    std::vector<DWORD> children;
    WindowProc proc;           // empty: DefWindowProc
    WNDPROC rawProc = nullptr; // when the procedure was set from a function pointer
    std::uintptr_t procToken = 0;
    // The tokens made for this window, including those of procedures replaced since. They stay
    // callable until DestroyWindow erases them.
    std::vector<std::uintptr_t> tokens;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    DWORD thread = 0;
    // Set before the first WM_DESTROY, so that a nested DestroyWindow returns at once and
    // FindWindowExW passes the window over.
    bool destroying = false;
    // Values for indexes that have no field of their own; one that was not written reads as 0.
    std::map<int, LONG_PTR> longs;
    // SetLayeredWindowAttributes: colour key, opacity and which of them hold.
    COLORREF layerKey = 0;
    BYTE layerAlpha = 255;
    DWORD layerFlags = 0;
};

// A timer puts nothing into the posted messages. TakeMessage makes the WM_TIMER from this record
// while fired is set, so ticks that are not fetched in time merge into one.
struct Timer {
    DWORD hwnd = 0;
    UINT_PTR id = 0;
    UINT interval = 0;
    // Measured on State::clock, not on the steady clock, so the same comparison serves both manual
    // and real time.
    ULONGLONG due = 0;
    TIMERPROC proc = nullptr;
    DWORD thread = 0;
    bool fired = false;    // a WM_TIMER is pending in the owner's queue
    ULONGLONG firedAt = 0; // the timer clock's reading when it last came due
};

// Shared by the sending and the receiving thread. It therefore survives a sender that times out
// while the receiver is still running the call.
struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    // Set when the receiver takes the call off its queue; from then on a timeout can no longer
    // withdraw it.
    bool taken = false;
    bool done = false;
};

// The quit request is a flag beside the posted messages, not one of them, which lets TakeMessage
// hand out matching posted messages first. A queue exists from the first QueueOf for its thread
// until DropQueue.
struct Queue {
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
};

struct State {
    std::map<DWORD, Window> windows; // ordered by value = creation order
    // Values rise by 2 and are not given back on destruction, so a handle kept too long finds no
    // window instead of a newer one.
    DWORD nextWindow = 0x10010;
    std::map<std::uintptr_t, WindowProc> tokens;
    // Starts above 0 because a procedure value of 0 stands for no procedure.
    std::uintptr_t nextToken = 0x10;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7F00;
    std::map<DWORD, Queue> queues;
    // In manual mode this moves through AdvanceClock alone; in real-time mode SyncClockLocked also
    // brings it up to the present.
    ULONGLONG clock = 0;
    bool realTime = false;
    long long realOrigin = 0; // steady milliseconds at which the clock read 0
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    POINT cursor{0, 0};
};

// Allocated once and not deleted, so the state is still usable by code that runs while static
// objects are being destroyed.
State& S() {
    static State* s = new State;
    return *s;
}

// Call with the lock held, and drop the pointer when the lock is released, since another thread
// may then erase the window. Values above 32 bits are refused before the cast; otherwise a
// sign-extended handle such as -1 would be cut down to a plausible number.
Window* Find(HWND h) {
    auto v = reinterpret_cast<std::uintptr_t>(h);
    if (v == 0 || v > 0xFFFFFFFFu) return nullptr;
    auto it = S().windows.find(static_cast<DWORD>(v));
    return it == S().windows.end() ? nullptr : &it->second;
}

HWND H(DWORD v) {
    return ValueToHandle<HWND>(v);
}

// Creates the queue when the thread has none, so code that must tell the two cases apart looks in
// the map itself. Call with the lock held.
Queue& QueueOf(DWORD tid) {
    return S().queues[tid];
}

// Milliseconds of the steady clock cut to 32 bits, so the value wraps after about 49.7 days and
// should be compared by difference.
DWORD MessageTime() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
    // Both limits at 0 mean no limit on the message number; otherwise the range includes both
    // ends.
    if (lo != 0 || hi != 0) {
        if (m.message < lo || m.message > hi) return false;
    }
    // The filter -1 asks for messages that belong to the thread and not to a window.
    if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) return m.hwnd == nullptr;
    if (filter) {
        // The window itself or one of its descendants.
        for (HWND h = m.hwnd; h;) {
            if (h == filter) return true;
            Window* w = Find(h);
            h = w ? H(w->parent) : nullptr;
        }
        return false;
    }
    return true;
}

// Calls a window's procedure outside the lock.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowProc proc;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // A copy is called, so the closure stays alive even if it replaces the window's procedure
        // or destroys the window while it runs.
        proc = w->proc;
    }
    if (!proc) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

// Runs the messages other threads sent to this thread's windows.
void ProcessSent(DWORD tid) {
    for (;;) {
        std::shared_ptr<SentMessage> m;
        {
            std::lock_guard<std::mutex> lock(Lock());
            auto it = S().queues.find(tid);
            if (it == S().queues.end() || it->second.sent.empty()) return;
            m = it->second.sent.front();
            it->second.sent.pop_front();
            m->taken = true;
        }
        // Runs without the lock, so the procedure may send, post or destroy in turn. If the window
        // has gone since the send, the result is 0 and the call still counts as done, which
        // releases the sender.
        LRESULT r = CallProc(m->hwnd, m->message, m->wParam, m->lParam);
        {
            std::lock_guard<std::mutex> lock(Lock());
            m->result = r;
            m->done = true;
        }
        NotifyAll();
    }
}

long long SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Under the lock: in real-time mode, brings the clock to the present and marks
// the timers that came due (once each, however many intervals passed).
void SyncClockLocked() {
    State& s = S();
    if (!s.realTime) return;
    // With an origin of 4800 and a steady time of 5030 the clock reads 230. A reading that is not
    // ahead of the stored one changes nothing, so the clock does not run backwards here.
    auto now = static_cast<ULONGLONG>(SteadyMs() - s.realOrigin);
    if (now <= s.clock) return;
    s.clock = now;
    for (Timer& t : s.timers) {
        // A 30 ms timer due at 100 and seen at 175 fires once and is next due at 205: the new
        // interval counts from now, not from the missed time.
        if (t.due > now) continue;
        t.fired = true;
        t.firedAt = now;
        t.due = now + t.interval;
    }
}

// Under the lock: milliseconds until the thread's next timer is due (real-time
// mode), or -1 for no limit.
long long WaitLimitLocked(DWORD tid) {
    State& s = S();
    if (!s.realTime) return -1;
    long long limit = -1;
    for (const Timer& t : s.timers) {
        if (t.thread != tid) continue;
        // Measured from the stored clock, so the clock must have just been synced; TakeMessage and
        // QueueHasMessage do that before their callers wait. A timer already overdue gives 0
        // instead of wrapping around.
        long long left = t.due > s.clock ? static_cast<long long>(t.due - s.clock) : 0;
        limit = limit < 0 ? left : std::min(limit, left);
    }
    return limit;
}

void WaitForChange(std::unique_lock<std::mutex>& lock, DWORD tid) {
    // The extra millisecond makes up for readings cut to whole milliseconds, which could otherwise
    // wake the thread just before the timer is due. A wake-up promises nothing, so callers test
    // their condition again in a loop.
    long long limit = WaitLimitLocked(tid);
    if (limit < 0)
        Changed().wait(lock);
    else
        Changed().wait_for(lock, std::chrono::milliseconds(limit + 1));
}

// Under the lock: takes the next message for the thread that matches the filter.
bool TakeMessage(DWORD tid, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    // The order is posted messages, then WM_QUIT, then timers, so a tick is delivered when nothing
    // else matches. Sent calls are not looked at here; callers run ProcessSent first, which needs
    // the lock to be free.
    SyncClockLocked();
    Queue& q = QueueOf(tid);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (Matches(*it, filter, lo, hi)) {
            *out = *it;
            if (remove) q.posted.erase(it);
            return true;
        }
    }
    // A number filter that leaves WM_QUIT out also holds the quit request back, and it stays set
    // for a later call.
    if (q.quit && (lo == 0 && hi == 0 ? true : (WM_QUIT >= lo && WM_QUIT <= hi))) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, MessageTime(), S().cursor};
        if (remove) q.quit = false;
        return true;
    }
    for (Timer& t : S().timers) {
        if (t.thread != tid || !t.fired) continue;
        // The time of a WM_TIMER message (MSG::time, a TIMERPROC's last
        // argument) is the timer clock's reading when the timer came due, so
        // that a handler measuring time between ticks sees the test clock.
        MSG m{H(t.hwnd), WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(t.firedAt),
              S().cursor};
        if (!Matches(m, filter, lo, hi)) continue;
        *out = m;
        // Clearing the flag is what removes the message. A peek without removal leaves it set and
        // gets the same tick again.
        if (remove) t.fired = false;
        return true;
    }
    return false;
}

// Call with the lock held. A pending WM_TIMER goes with its timer.
void RemoveTimersLocked(DWORD hwnd) {
    auto& timers = S().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

// Lists a window before its children. DestroyWindow depends on this: it reads the list forwards to
// reach parents first and backwards to reach children first. Call with the lock held.
void CollectSubtree(DWORD v, std::vector<DWORD>& out) {
    out.push_back(v);
    Window* w = Find(H(v));
    if (!w) return;
    for (DWORD c : w->children)
        CollectSubtree(c, out);
}

} // namespace

// The caller must hold the lock, as WaitMessage does. Sent calls count as well, so a waiting
// thread wakes up to run them even though they are not fetched as messages.
bool QueueHasMessage(DWORD tid) {
    SyncClockLocked();
    auto it = S().queues.find(tid);
    if (it != S().queues.end()) {
        const Queue& q = it->second;
        if (!q.posted.empty() || !q.sent.empty() || q.quit) return true;
    }
    for (const Timer& t : S().timers) {
        if (t.thread == tid && t.fired) return true;
    }
    return false;
}

// For code that does not hold the lock. Until a thread has a queue, PostThreadMessageW to it
// fails.
void EnsureQueue(DWORD tid) {
    std::lock_guard<std::mutex> lock(Lock());
    QueueOf(tid);
}

void DestroyThreadWindows(DWORD tid) {
    std::vector<HWND> owned;
    {
        std::lock_guard<std::mutex> lock(Lock());
        for (auto& [v, w] : S().windows) {
            Window* parent = Find(H(w.parent));
            // Takes the topmost windows of the thread, those without a parent or with a parent on
            // another thread. Their descendants go with them in DestroyWindow, whichever thread
            // owns those.
            if (w.thread == tid && (!parent || parent->thread != tid)) owned.push_back(H(v));
        }
    }
    // Runs after the lock is released, because DestroyWindow takes it and erases from the map that
    // was just walked.
    for (HWND h : owned)
        DestroyWindow(h);
}

void DropQueue(DWORD tid) {
    std::lock_guard<std::mutex> lock(Lock());
    // Senders wait for done, so each waiting call is completed with its initial result of 0 before
    // the queue goes. Without this a SendMessageW with no time limit would go on waiting.
    auto it = S().queues.find(tid);
    if (it != S().queues.end()) {
        // Calls sent to the ending thread that it never ran end with 0.
        for (auto& sent : it->second.sent)
            sent->done = true;
        S().queues.erase(it);
        NotifyAll();
    }
    // Removes the timers that belong to the thread itself. A window's timers are removed when the
    // window is destroyed.
    auto& timers = S().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.thread == tid && t.hwnd == 0; }),
                 timers.end());
}

} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

// ---------------------------------------------------------------------------
// Windows

HWND platform::CreateWindowHandle(const wchar_t* className, const wchar_t* title, HWND parent,
                                  WindowProc proc, DWORD style, int controlId) {
    const DWORD tid = CurrentThreadId();
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(Lock());
        // HWND_MESSAGE names no stored window, so it is let through here and recorded as no parent
        // below.
        if (parent && parent != HWND_MESSAGE && !Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        State& s = S();
        DWORD v = s.nextWindow;
        s.nextWindow += 2;
        Window& w = s.windows[v];
        w.className = className ? className : L"";
        w.title = title ? title : L"";
        w.parent = parent && parent != HWND_MESSAGE ? HandleToValue(parent) : 0;
        w.proc = std::move(proc);
        w.style = style;
        w.id = controlId;
        w.thread = tid;
        if (w.parent) Find(parent)->children.push_back(v);
        // The owner gets its queue with the window, so other threads can post or hand over calls
        // from the start.
        QueueOf(tid);
        hwnd = H(v);
    }
    CREATESTRUCTW cs{};
    cs.hwndParent = parent;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(controlId));
    // The window is registered before WM_CREATE, so its procedure can already use the handle. An
    // answer of -1 cancels the creation: the window is destroyed, with the usual destroy messages,
    // and the caller gets null. The CREATESTRUCTW lives on this stack, so its address is valid
    // during the call alone.
    if (CallProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int, int, int, int,
                     HWND parent, HMENU menuOrId, HINSTANCE, void*) {
    // The menu argument is read as a control id for child windows; for others the id is 0.
    int id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId)) : 0;
    // No procedure is passed, so WM_CREATE goes to DefWindowProcW, which answers 0 and lets the
    // creation succeed.
    HWND h = platform::CreateWindowHandle(className, title, parent, nullptr, style, id);
    if (h) {
        std::lock_guard<std::mutex> lock(Lock());
        if (Window* w = Find(h)) w->exStyle = exStyle;
    }
    return h;
}

void platform::DestroyWindowHandle(HWND hwnd) {
    DestroyWindow(hwnd);
}

// Works in three steps: mark the subtree under the lock, send the messages without it, then erase
// under it again. The windows stay findable during the messages, so handlers can still read their
// text, parent and children.
BOOL DestroyWindow(HWND hwnd) {
    std::vector<DWORD> subtree;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // A handler that destroys its own window again ends here with success, which prevents
        // endless recursion.
        if (w->destroying) return TRUE;
        CollectSubtree(HandleToValue(hwnd), subtree);
        for (DWORD v : subtree)
            Find(H(v))->destroying = true;
    }
    // WM_DESTROY goes to parents before children. A handler may destroy an ancestor outside this
    // subtree, and that takes these windows with it, so each handle is tested before its turn.
    for (DWORD v : subtree) {
        if (IsWindow(H(v))) CallProc(H(v), WM_DESTROY, 0, 0);
    }
    // WM_NCDESTROY runs the other way, so a parent gets it after its children.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (IsWindow(H(*it))) CallProc(H(*it), WM_NCDESTROY, 0, 0);
    }
    std::lock_guard<std::mutex> lock(Lock());
    State& s = S();
    // Children are erased before parents, so the parent is still there to have its list updated.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Window* w = Find(H(*it));
        if (!w) continue;
        if (Window* p = Find(H(w->parent))) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), *it), c.end());
        }
        // Code that still holds one of these tokens then gets 0 from CallWindowProcW instead of
        // running a closure of a window that is gone.
        for (auto t : w->tokens)
            s.tokens.erase(t);
        RemoveTimersLocked(*it);
        HWND h = H(*it);
        if (s.focus == h) s.focus = nullptr;
        if (s.active == h) s.active = nullptr;
        if (s.foreground == h) s.foreground = nullptr;
        s.windows.erase(*it);
    }
    return TRUE;
}

void platform::SetWindowProc(HWND hwnd, WindowProc proc) {
    std::lock_guard<std::mutex> lock(Lock());
    if (Window* w = Find(hwnd)) {
        w->proc = std::move(proc);
        // The old token is forgotten here but stays valid, so the next GetWindowLongPtrW makes a
        // new one for the new closure while code holding the old one can still call it.
        w->rawProc = nullptr;
        w->procToken = 0;
    }
}

WindowProc platform::GetWindowProc(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return {};
    // A window without a procedure gives a callable that forwards to DefWindowProcW, so an empty
    // result means that the window does not exist.
    if (!w->proc) return [](HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(h, m, wp, lp); };
    return w->proc;
}

// A snapshot in creation order. Windows may go after the lock is released, so callers test each
// handle again before use.
std::vector<HWND> platform::AllWindows() {
    std::lock_guard<std::mutex> lock(Lock());
    std::vector<HWND> out;
    for (auto& [v, w] : S().windows)
        out.push_back(H(v));
    return out;
}

std::wstring platform::WindowClassName(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    return w ? w->className : std::wstring();
}

BOOL IsWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    return w != nullptr;
}

HWND GetParent(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    return w ? H(w->parent) : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    // The window leaves the old parent's list and joins the end of the new one, which makes it the
    // last sibling for GetWindow. The return value is null on failure and also when the window had
    // no parent.
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(child);
    if (!w || (newParent && !Find(newParent))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A window cannot become a child of itself or of one of its descendants.
    for (HWND h = newParent; h; h = H(Find(h)->parent)) {
        if (h == child) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    HWND old = H(w->parent);
    if (Window* p = Find(old)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), HandleToValue(child)), c.end());
    }
    w->parent = newParent ? HandleToValue(newParent) : 0;
    if (Window* p = Find(newParent)) p->children.push_back(HandleToValue(child));
    return old;
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(dialog);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Looks at direct children alone, and the first one with the id wins.
    for (DWORD c : w->children) {
        if (Find(H(c))->id == id) return H(c);
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    return w ? w->id : 0;
}

// Folds the letters a to z alone: "Edit" equals "EDIT", while other letters must match exactly.
static bool SameNoCase(const std::wstring& a, const wchar_t* b) {
    std::wstring_view bv(b);
    if (a.size() != bv.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = bv[i];
        if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - 32);
        if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR title) {
    std::lock_guard<std::mutex> lock(Lock());
    DWORD parentValue = 0;
    if (parent && parent != HWND_MESSAGE) {
        if (!Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        parentValue = HandleToValue(parent);
    }
    // With childAfter given, the siblings up to and including it are skipped. If it is not met
    // among them, the search ends with null.
    bool started = childAfter == nullptr;
    for (auto& [v, w] : S().windows) {
        if (w.parent != parentValue || w.destroying) continue;
        if (!started) {
            started = H(v) == childAfter;
            continue;
        }
        // A null class or title matches anything, while an empty title matches windows with no
        // text.
        if (className && !SameNoCase(w.className, className)) continue;
        if (title && !SameNoCase(w.title, title)) continue;
        return H(v);
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    return FindWindowExW(nullptr, nullptr, className, title);
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    std::wstring name = platform::WindowClassName(hwnd);
    if (!buffer || maxCount <= 0 || !IsWindow(hwnd)) return 0;
    // One place is kept for the terminator: "Button" with a maxCount of 4 gives "But" and returns
    // 3.
    int n = std::min(static_cast<int>(name.size()), maxCount - 1);
    std::copy(name.begin(), name.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    if (!Find(parent)) return FALSE;
    // Starts at the parent, so a window is not its own child.
    for (Window* w = Find(hwnd); w && w->parent; w = Find(H(w->parent))) {
        if (H(w->parent) == parent) return TRUE;
    }
    return FALSE;
}

HWND GetWindow(HWND hwnd, UINT command) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (command == GW_CHILD) return w->children.empty() ? nullptr : H(w->children.front());
    if (command == GW_OWNER) return nullptr;
    // Children follow the order in which they were attached, and top-level windows the order of
    // creation. No stacking order is kept, so GW_HWNDFIRST means the oldest, not the frontmost.
    std::vector<DWORD> siblings;
    if (Window* p = Find(H(w->parent))) {
        siblings = p->children;
    } else {
        for (auto& [v, other] : S().windows) {
            if (other.parent == 0) siblings.push_back(v);
        }
    }
    auto at = std::find(siblings.begin(), siblings.end(), HandleToValue(hwnd));
    switch (command) {
    case GW_HWNDFIRST:
        return H(siblings.front());
    case GW_HWNDLAST:
        return H(siblings.back());
    case GW_HWNDNEXT:
        return at + 1 < siblings.end() ? H(*(at + 1)) : nullptr;
    case GW_HWNDPREV:
        return at > siblings.begin() ? H(*(at - 1)) : nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (flags == GA_PARENT) return H(w->parent);
    // Flags other than GA_PARENT all climb to the topmost window, and a window without a parent is
    // its own root.
    HWND root = hwnd;
    for (Window* cur = w; cur->parent && Find(H(cur->parent)); cur = Find(H(cur->parent)))
        root = H(cur->parent);
    return root;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    for (HWND h : platform::AllWindows()) {
        // The callback runs without the lock and may create or destroy windows. Those gone since
        // the snapshot are skipped, and new ones are not visited.
        if (IsWindow(h) && !GetParent(h) && !proc(h, lParam)) return FALSE;
    }
    return TRUE;
}

static bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<DWORD> children;
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Copied so that the callback can change the list. The walk visits a window, then its
        // descendants, then the next sibling, and a false answer stops it at every depth.
        if (Window* w = Find(parent)) children = w->children;
    }
    for (DWORD c : children) {
        if (!IsWindow(H(c))) continue;
        if (!proc(H(c), lParam)) return false;
        if (!EnumDescendants(H(c), proc, lParam)) return false;
    }
    return true;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    if (!parent) return EnumWindows(proc, lParam);
    return EnumDescendants(parent, proc, lParam) ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Sent as a message so that the window's procedure can act on the text or refuse it;
    // DefWindowProcW is what stores it. A null text is sent as an empty one.
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    // Leaves a valid empty string in the buffer even if the window is gone or its procedure does
    // not answer WM_GETTEXT.
    buffer[0] = 0;
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (enable)
            w->style &= ~static_cast<DWORD>(WS_DISABLED);
        else
            w->style |= WS_DISABLED;
    }
    // With enable true and wasDisabled false both sides are false: nothing changed, so no
    // WM_ENABLE is sent. The result tells whether the window was disabled before, not whether the
    // call succeeded.
    if (wasDisabled == !enable) return wasDisabled;
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

namespace {
// Supplies the size reported in WM_SIZE; while it is null, the size is reported as 0 by 0.
SIZE (*g_clientSize)(HWND) = nullptr;
} // namespace

void platform::SetClientSizeFunction(SIZE (*clientSize)(HWND)) {
    g_clientSize = clientSize;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    bool wasVisible;
    bool show = cmdShow != SW_HIDE;
    // At most one of these two bits is set by the cases below. Hiding and the other commands leave
    // them alone, so a maximised window that is hidden and shown again is still maximised.
    const DWORD sized = WS_MINIMIZE | WS_MAXIMIZE;
    DWORD sizedBefore = 0, sizedAfter = 0;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        sizedBefore = w->style & sized;
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        // Minimised and maximised are kept as the style bits.
        switch (cmdShow) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            w->style = (w->style & ~sized) | WS_MINIMIZE;
            break;
        case SW_SHOWMAXIMIZED:
            w->style = (w->style & ~sized) | WS_MAXIMIZE;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            w->style &= ~sized;
            break;
        default:
            break;
        }
        sizedAfter = w->style & sized;
    }
    // Sent after the lock is released, and only on a real change: showing a visible window sends
    // nothing.
    if (wasVisible != show) SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (sizedAfter != sizedBefore) {
        if (sizedAfter & WS_MINIMIZE) {
            SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        } else {
            // Restoring a maximised window changes the bits from WS_MAXIMIZE to 0 and sends
            // SIZE_RESTORED with the client size. The size is asked for after the style has
            // changed, so the function sees the new state.
            const SIZE client = g_clientSize ? g_clientSize(hwnd) : SIZE{0, 0};
            SendMessageW(hwnd, WM_SIZE, (sizedAfter & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                         MAKELPARAM(client.cx, client.cy));
        }
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // A window counts as visible when it and all its ancestors have the style bit, so hiding a
    // parent hides its children without touching their styles.
    for (; w; w = Find(H(w->parent))) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(::getpid());
    return w->thread;
}

// ---------------------------------------------------------------------------
// Messages

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The end of the chain for messages a procedure does not handle. The lock is taken inside the
    // text cases alone, because the others call functions that take it themselves.
    switch (msg) {
    case WM_SETTEXT: {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w->title = text ? text : L"";
        return TRUE;
    }
    case WM_GETTEXT: {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        auto buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!w || !buffer || wParam == 0) return 0;
        // wParam counts the terminator: a title of 6 characters with a wParam of 4 copies 3 and
        // returns 3. The test for 0 above keeps this subtraction from wrapping.
        std::size_t n = std::min(w->title.size(), static_cast<std::size_t>(wParam) - 1);
        std::copy(w->title.begin(), w->title.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        return w ? static_cast<LRESULT>(w->title.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are for internal use and must be masked off:
        // 0xF012 compares as 0xF010.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_CLOSE:
            // Goes through WM_CLOSE instead of destroying directly, so the window's procedure can
            // refuse to close.
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
        return 0;
    case WM_QUERYDRAGICON:
        return static_cast<LRESULT>(GetClassLongPtrW(hwnd, GCLP_HICON));
    default:
        return 0;
    }
}

// Sends, waiting at most `timeout` ms for another thread's window (INFINITE: no limit).
static bool SendWithin(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeout, LRESULT& result) {
    result = 0;
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : platform::AllWindows()) {
            LRESULT ignored;
            // Each top-level window gets the full timeout, so a broadcast can take that long
            // several times over. Single results and failures are dropped.
            if (!GetParent(h) && IsWindow(h)) SendWithin(h, msg, wParam, lParam, timeout, ignored);
        }
        return true;
    }
    const DWORD tid = CurrentThreadId();
    std::shared_ptr<SentMessage> sent;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return false;
        }
        // A window of another live thread that has a queue: hand the call over.
        if (w->thread != tid && S().queues.count(w->thread) &&
            (::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(w->thread), 0) == 0)) {
            // Signal 0 sends nothing and just tests that the thread exists. A window whose owner
            // has ended or has no queue is called directly on this thread, since nobody would pick
            // the call up.
            sent = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam});
            S().queues[w->thread].sent.push_back(sent);
        }
    }
    if (!sent) {
        result = CallProc(hwnd, msg, wParam, lParam);
        return true;
    }
    NotifyAll();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        // Two threads that send to each other would otherwise both wait without end.
        ProcessSent(tid); // meanwhile answer what is sent to this thread
        std::unique_lock<std::mutex> lock(Lock());
        if (sent->done) {
            result = sent->result;
            return true;
        }
        if (timeout != INFINITE && std::chrono::steady_clock::now() >= deadline) {
            // A call not yet taken is removed, so it does not run after the sender has given up.
            // One already running goes on, and its result is lost.
            if (!sent->taken) {
                // Not started yet: withdraw it.
                for (auto& [t, q] : S().queues) {
                    q.sent.erase(std::remove(q.sent.begin(), q.sent.end(), sent), q.sent.end());
                }
            }
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
        auto it = S().queues.find(tid);
        // A call may arrive between ProcessSent and taking the lock. Waiting then could miss its
        // notice, so the loop goes round again instead.
        bool pending = it != S().queues.end() && !it->second.sent.empty();
        if (!pending) {
            // Sleeps at most 50 ms at a time, and not past the deadline, before looking again.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            if (timeout != INFINITE) until = std::min(until, deadline);
            Changed().wait_until(lock, until);
        }
    }
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    SendWithin(hwnd, msg, wParam, lParam, INFINITE, result);
    return result;
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
    LRESULT r = 0;
    bool ok = SendWithin(hwnd, msg, wParam, lParam, timeout, r);
    // Written on failure too, where it is 0, so the return value is what tells a timeout from an
    // answer of 0.
    if (result) *result = static_cast<DWORD_PTR>(r);
    return ok ? 1 : 0;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    static std::map<std::wstring, UINT>* names = new std::map<std::wstring, UINT>;
    std::lock_guard<std::mutex> lock(Lock());
    std::wstring key(name);
    // Names that differ in the case of a to z share one number, so the key is folded before the
    // lookup.
    for (auto& c : key) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    }
    // The first name gets 0xC000 and the next new one 0xC001. An existing name keeps its number,
    // because emplace does not replace an entry.
    auto [it, added] = names->emplace(key, static_cast<UINT>(0xC000 + names->size()));
    return it->second;
}

static BOOL PostTo(DWORD tid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Does not create a queue, so posting to a thread that has none fails. Callers that want
        // one made do it beforehand.
        auto it = S().queues.find(tid);
        if (it == S().queues.end()) {
            SetLastError(ERROR_INVALID_THREAD_ID);
            return FALSE;
        }
        it->second.posted.push_back(MSG{hwnd, msg, wParam, lParam, MessageTime(), S().cursor});
    }
    NotifyAll();
    return TRUE;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) {
        // The thread's first message may be this one, so its queue is made before PostTo looks for
        // it.
        EnsureQueue(CurrentThreadId());
        return PostTo(CurrentThreadId(), nullptr, msg, wParam, lParam);
    }
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : platform::AllWindows()) {
            if (!GetParent(h)) PostMessageW(h, msg, wParam, lParam);
        }
        return TRUE;
    }
    DWORD tid;
    {
        std::lock_guard<std::mutex> lock(Lock());
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        tid = w->thread;
        QueueOf(tid);
    }
    return PostTo(tid, hwnd, msg, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostTo(threadId, nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        Queue& q = QueueOf(CurrentThreadId());
        // The flag may be set again before it is taken; then one WM_QUIT comes out, with the
        // latest exit code.
        q.quit = true;
        q.quitCode = exitCode;
    }
    NotifyAll();
}

// Calls IsWindow, which takes the lock, so it must run before the caller takes it. The value -1 is
// a valid filter although it names no window.
static bool BadFilter(HWND hwnd) {
    if (!hwnd || hwnd == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) return false;
    return !IsWindow(hwnd);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    const DWORD tid = CurrentThreadId();
    // Sent calls run even when the arguments turn out to be bad or no message matches, so polling
    // with this function keeps senders served.
    ProcessSent(tid);
    if (!msg || BadFilter(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(Lock());
    return TakeMessage(tid, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    const DWORD tid = CurrentThreadId();
    if (!msg || BadFilter(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    for (;;) {
        ProcessSent(tid);
        std::unique_lock<std::mutex> lock(Lock());
        if (TakeMessage(tid, msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        // Catches a call sent after ProcessSent returned. The lock is held from here until the
        // wait begins, so nothing can be added unnoticed in between.
        if (!QueueOf(tid).sent.empty()) continue;
        WaitForChange(lock, tid);
    }
}

BOOL WaitMessage() {
    const DWORD tid = CurrentThreadId();
    std::unique_lock<std::mutex> lock(Lock());
    // Gives the thread its queue before it sleeps, so that other threads can post to it and wake
    // it.
    QueueOf(tid);
    while (!QueueHasMessage(tid))
        WaitForChange(lock, tid);
    return TRUE;
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
} // no keyboard layout: WM_CHAR is posted by callers

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback carries it in lParam and bypasses the window's procedure. One
    // without it has an lParam of 0 and goes on to the procedure like other messages.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a live timer's own callback is called, never an arbitrary lParam.
        TIMERPROC proc = nullptr;
        {
            std::lock_guard<std::mutex> lock(Lock());
            for (const Timer& t : S().timers) {
                if (H(t.hwnd) == msg->hwnd && t.id == msg->wParam &&
                    reinterpret_cast<LPARAM>(t.proc) == msg->lParam) {
                    proc = t.proc;
                }
            }
        }
        // Called without the lock, so the callback can set or kill timers, its own included. If
        // the timer was killed after its message was taken, proc is null and nothing runs.
        if (proc) proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// ---------------------------------------------------------------------------
// Window longs and subclassing

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    // Read before the lock is taken, because GetWindowLongPtrW takes it too. For GWLP_WNDPROC this
    // gives the outgoing closure a token, which subclassing code keeps and passes to
    // CallWindowProcW.
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: {
        auto v = static_cast<std::uintptr_t>(value);
        // Small values are tokens, so writing back the value got earlier restores the same closure
        // under the same token. Larger values are real function pointers, and 0 leaves the window
        // with DefWindowProcW.
        if (v != 0 && v < kProcTokenLimit) {
            auto it = S().tokens.find(v);
            w->proc = it == S().tokens.end() ? WindowProc() : it->second;
            w->rawProc = nullptr;
            w->procToken = v;
        } else {
            auto raw = reinterpret_cast<WNDPROC>(value);
            w->proc = raw ? WindowProc(raw) : WindowProc();
            w->rawProc = raw;
            w->procToken = 0;
        }
        break;
    }
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_ID:
        w->id = static_cast<int>(value);
        break;
    default:
        w->longs[index] = value;
    }
    return old;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: {
        // A procedure set from a function pointer is returned as that pointer, so callers can
        // compare it or call it themselves.
        if (w->rawProc) return reinterpret_cast<LONG_PTR>(w->rawProc);
        // The token is made on the first request and then reused, so asking twice gives the same
        // value.
        if (!w->procToken) {
            State& s = S();
            // Closures are handed out as small tokens that CallWindowProc knows.
            std::uintptr_t token = s.nextToken;
            // Skips tokens still in use and starts again at 0x10 after 0xFFFF, which keeps tokens
            // below the limit that tells them from function pointers.
            for (int guard = 0; s.tokens.count(token) && guard < 0x10000; ++guard) {
                token = token + 1 >= kProcTokenLimit ? 0x10 : token + 1;
            }
            s.nextToken = token + 1 >= kProcTokenLimit ? 0x10 : token + 1;
            WindowProc proc = w->proc;
            if (!proc)
                proc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(h, m, wp, lp); };
            s.tokens[token] = std::move(proc);
            w->tokens.push_back(token);
            w->procToken = token;
        }
        return static_cast<LONG_PTR>(w->procToken);
    }
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID:
        return w->id;
    default: {
        auto it = w->longs.find(index);
        return it == w->longs.end() ? 0 : it->second;
    }
    }
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}
LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto v = reinterpret_cast<std::uintptr_t>(proc);
    if (v == 0) return 0;
    // Sorts tokens from function pointers by the same limit as SetWindowLongPtrW. A token must not
    // be called as an address.
    if (v < kProcTokenLimit) {
        WindowProc f;
        {
            std::lock_guard<std::mutex> lock(Lock());
            auto it = S().tokens.find(v);
            if (it == S().tokens.end()) return 0;
            // Copied for the call outside the lock; the call may destroy the window and erase this
            // token.
            f = it->second;
        }
        return f(hwnd, msg, wParam, lParam);
    }
    return proc(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    const DWORD tid = CurrentThreadId();
    std::lock_guard<std::mutex> lock(Lock());
    State& s = S();
    DWORD owner = tid;
    if (hwnd) {
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // Ticks go to the thread that owns the window, even when another thread sets the timer.
        owner = w->thread;
    }
    const UINT interval = std::max(elapse, kMinTimerInterval);
    const DWORD hv = hwnd ? HandleToValue(hwnd) : 0;
    // Setting a timer again does not add a second one: it takes the new interval and callback and
    // counts from the present clock.
    for (Timer& t : s.timers) {
        // An existing timer is reset (a window's by its id; a thread timer only when
        // its id is the one SetTimer gave).
        if (t.hwnd == hv && t.id == id && (hwnd || t.thread == tid)) {
            t.interval = interval;
            t.due = s.clock + interval;
            t.proc = proc;
            return hwnd ? 1 : t.id;
        }
    }
    Timer t;
    t.hwnd = hv;
    // For a thread timer the id passed in is ignored and a new one is returned, which the caller
    // needs for KillTimer.
    t.id = hwnd ? id : s.nextTimerId++;
    t.interval = interval;
    t.due = s.clock + interval;
    t.proc = proc;
    t.thread = owner;
    s.timers.push_back(t);
    QueueOf(owner);
    return hwnd ? (id ? id : 1) : t.id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    std::lock_guard<std::mutex> lock(Lock());
    auto& timers = S().timers;
    const DWORD hv = hwnd ? HandleToValue(hwnd) : 0;
    // The window and the id must both match, so two windows can use the same id.
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hv && t.id == id; });
    if (it == timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    timers.erase(it); // its pending WM_TIMER goes with it
    return TRUE;
}

ULONGLONG platform::ClockNow() {
    std::lock_guard<std::mutex> lock(Lock());
    SyncClockLocked();
    return S().clock;
}

void platform::UseRealTimeClock(bool on) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        State& s = S();
        // Takes in the real time that has passed so far before the mode changes.
        SyncClockLocked();
        s.realTime = on;
        // Chosen so that the clock goes on from its reading: with a steady time of 5000 and a
        // clock of 200 the origin is 4800. Without this the clock would jump at the switch.
        s.realOrigin = SteadyMs() - static_cast<long long>(s.clock);
    }
    // Waiting threads chose their time limit under the old mode and must work it out again.
    NotifyAll();
}

bool platform::kernel::TimersFollowRealTime() {
    return S().realTime; // read under the kernel lock by the waits
}

void platform::AdvanceClock(UINT milliseconds) {
    const DWORD tid = CurrentThreadId();
    ULONGLONG target;
    {
        std::lock_guard<std::mutex> lock(Lock());
        SyncClockLocked();
        S().realOrigin -= milliseconds; // real time, when followed, goes on from the new reading
        target = S().clock + milliseconds;
    }
    for (;;) {
        bool mine = false;
        {
            std::lock_guard<std::mutex> lock(Lock());
            State& s = S();
            // Means that no timer is due by the target, because a due time at or before it gives a
            // smaller value.
            ULONGLONG next = target + 1;
            for (const Timer& t : s.timers)
                next = std::min(next, t.due);
            if (next > target) {
                s.clock = target;
                break;
            }
            // Stops at each due time instead of jumping to the target. On the manual clock, a 30
            // ms timer due at 30 with an advance of 100 from 0 gives stops at 30, 60 and 90; the
            // clock ends at 100 and the next tick is due at 120. Handlers run at each stop, so
            // they see the tick's own time.
            s.clock = next;
            for (Timer& t : s.timers) {
                if (t.due > next) continue;
                t.fired = true; // coalesced: at most one pending per timer
                t.firedAt = next;
                t.due += t.interval;
                mine = mine || t.thread == tid;
            }
        }
        // Timers of other threads are marked and their threads woken, but this loop does not wait
        // for them, so several of their ticks can merge into one.
        NotifyAll();
        if (mine) {
            MSG m;
            // Takes WM_TIMER alone, so other posted messages and a quit request stay for the
            // thread's own loop. Handlers may kill or set timers, since each round reads the list
            // again.
            while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
                DispatchMessageW(&m);
        }
    }
}

// ---------------------------------------------------------------------------
// Focus, activation, cursor: state only

BOOL SetForegroundWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    if (!Find(hwnd)) return FALSE;
    // The active window changes too, while the focus stays where it was. No activation messages
    // are sent.
    S().foreground = hwnd;
    S().active = hwnd;
    return TRUE;
}
HWND GetForegroundWindow() {
    std::lock_guard<std::mutex> lock(Lock());
    return S().foreground;
}
HWND GetActiveWindow() {
    std::lock_guard<std::mutex> lock(Lock());
    return S().active;
}
HWND SetActiveWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    // Null is accepted and clears the active window. Null as the result can mean a bad handle as
    // well as no earlier active window.
    if (hwnd && !Find(hwnd)) return nullptr;
    HWND old = S().active;
    S().active = hwnd;
    return old;
}
HWND SetFocus(HWND hwnd) {
    std::lock_guard<std::mutex> lock(Lock());
    // Null is accepted and clears the focus; no focus messages are sent.
    if (hwnd && !Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND old = S().focus;
    S().focus = hwnd;
    return old;
}
HWND GetFocus() {
    std::lock_guard<std::mutex> lock(Lock());
    return S().focus;
}
BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    std::lock_guard<std::mutex> lock(Lock());
    *point = S().cursor;
    return TRUE;
}
BOOL SetCursorPos(int x, int y) {
    std::lock_guard<std::mutex> lock(Lock());
    // Later posted messages and ticks carry this position in their MSG; those already posted keep
    // the old one.
    S().cursor = POINT{x, y};
    return TRUE;
}
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The extended style must be set first, through CreateWindowExW or GWL_EXSTYLE. The three
    // values are then stored as given.
    if (!(w->exStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    w->layerKey = key;
    w->layerAlpha = alpha;
    w->layerFlags = flags;
    return TRUE;
}
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    std::lock_guard<std::mutex> lock(Lock());
    Window* w = Find(hwnd);
    // Fails until attributes have been set with at least one flag. The error tells a bad handle
    // from a window without attributes.
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layerFlags) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (key) *key = w->layerKey;
    if (alpha) *alpha = w->layerAlpha;
    if (flags) *flags = w->layerFlags;
    return TRUE;
}
BOOL UpdateWindow(HWND hwnd) {
    return IsWindow(hwnd);
}
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    // Nothing is painted or queued here. A null handle is accepted, as the call allows it to mean
    // all windows.
    return hwnd == nullptr || IsWindow(hwnd);
}
