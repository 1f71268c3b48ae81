/*
 * Maps handle values to shared kernel objects and lets threads wait for them. Creating, looking
 * up, duplicating and closing handles all go through one table guarded by Lock(). Wait first takes
 * its own references to the objects, then tests them under the same lock and sleeps on Changed()
 * between tests; a single object with a wait word is slept on through that word instead. Code that
 * changes an object's state has to call NotifyAll, or a sleeping waiter sees the change only at
 * its next timed look. Error codes are kept per thread.
 */
#include "win/handle.h"

#include "base/winconst.h"
#include "kernel.h"
#include "shared.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace platform::kernel {
namespace {

// Guarded by Lock(). Several values may share one object after DuplicateHandle; the object lives
// as long as some reference to it remains.
struct Table {
    std::unordered_map<DWORD, std::shared_ptr<Object>> objects;
    DWORD next = 0x100;
};

Table& TheTable() {
    static Table* table = new Table; // never destroyed: handles may be closed from static destructors
    return *table;
}

thread_local DWORD t_lastError = 0;
// Zero means not looked up yet.
thread_local DWORD t_threadId = 0;

} // namespace

// Not recursive: a thread that holds it must use GetLocked, not Get. Like the table, it is never
// destroyed.
std::mutex& Lock() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::condition_variable& Changed() {
    static std::condition_variable* c = new std::condition_variable;
    return *c;
}

// Wakes every waiter, since all share one condition and waking just one could pick a thread that
// waits for another object.
void NotifyAll() {
    Changed().notify_all();
}

DWORD CurrentThreadId() {
    static const bool registered = [] {
        // A forked child is another thread: forget the id the parent cached.
        ::pthread_atfork(nullptr, nullptr, [] { t_threadId = 0; });
        return true;
    }();
    (void)registered;
    if (t_threadId == 0) t_threadId = static_cast<DWORD>(::syscall(SYS_gettid));
    return t_threadId;
}

HANDLE Insert(std::shared_ptr<Object> object) {
    std::lock_guard<std::mutex> lock(Lock());
    Table& t = TheTable();
    // Values are multiples of 4 below 2^31, reused only after the counter wraps.
    for (;;) {
        DWORD value = t.next;
        // Values run 0x100, 0x104 and so on, and start again at 0x100 from 0x7FFFFFF0; the loop
        // then skips those still open.
        t.next = (t.next >= 0x7FFFFFF0u) ? 0x100 : t.next + 4;
        if (!t.objects.count(value)) {
            t.objects.emplace(value, std::move(object));
            return ValueToHandle<HANDLE>(value);
        }
    }
}

// The returned reference keeps the object alive even if another thread closes the handle
// meanwhile. Unknown handles give null, as do those wider than 32 bits, whose low half might match
// a table key.
std::shared_ptr<Object> Get(HANDLE handle) {
    std::lock_guard<std::mutex> lock(Lock());
    auto& objects = TheTable().objects;
    auto it = objects.find(HandleToValue(handle));
    if (it == objects.end() || reinterpret_cast<std::uintptr_t>(handle) > 0xFFFFFFFFu) return nullptr;
    return it->second;
}

// Same lookup for callers that already hold Lock().
static std::shared_ptr<Object> GetLocked(HANDLE handle) {
    if (reinterpret_cast<std::uintptr_t>(handle) > 0xFFFFFFFFu) return nullptr;
    auto& objects = TheTable().objects;
    auto it = objects.find(HandleToValue(handle));
    return it == objects.end() ? nullptr : it->second;
}

// Returns WAIT_OBJECT_0 plus the index of the object taken, or plus count when `extra` reports
// true. `extra` is called with Lock() held, so it must not take that lock itself.
DWORD Wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool (*extra)(DWORD)) {
    if ((count == 0 && !extra) || count > 64 || (count && !handles)) {
        t_lastError = ERROR_INVALID_PARAMETER;
        return WAIT_FAILED;
    }
    const DWORD tid = CurrentThreadId();
    // These references keep the objects alive for the whole wait, even if their handles are
    // closed. One bad handle fails the call before any object is taken.
    std::vector<std::shared_ptr<Object>> objects;
    bool polled = false;
    {
        std::lock_guard<std::mutex> lock(Lock());
        for (DWORD i = 0; i < count; ++i) {
            auto object = GetLocked(handles[i]);
            if (!object || !object->Waitable()) {
                t_lastError = ERROR_INVALID_HANDLE;
                return WAIT_FAILED;
            }
            polled = polled || object->Polled();
            objects.push_back(std::move(object));
        }
        // A queue whose timers follow real time needs looking at as they come due.
        polled = polled || (extra && TimersFollowRealTime());
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (count == 1 && !extra) {
        if (auto* word = objects[0]->WaitWord()) {
            // One shared event: sleep on its word until it is set or the time is up.
            for (;;) {
                if (objects[0]->Signalled(true, tid)) return WAIT_OBJECT_0;
                // Sleeps last at most 100 ms, so a missed wake-up costs no more than that: a 250
                // ms wait sleeps about 100, 100 and 50.
                DWORD slice = 100;
                if (milliseconds != INFINITE) {
                    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                                    .count();
                    if (left <= 0) return WAIT_TIMEOUT;
                    slice = static_cast<DWORD>(std::min<long long>(left, slice));
                }
                FutexWait(word, 0, slice);
            }
        }
    }
    std::unique_lock<std::mutex> lock(Lock());
    int pollMs = 1;
    for (;;) {
        if (waitAll && count > 0) {
            // The first pass tests without taking, so if one of three objects is not ready the
            // other two stay untouched.
            bool all = std::all_of(objects.begin(), objects.end(), [&](const std::shared_ptr<Object>& o) {
                return o->Signalled(false, tid);
            });
            if (all) {
                bool abandoned = false;
                for (auto& o : objects) {
                    o->Signalled(true, tid);
                    // TakeAbandoned stands first so that it runs for every object, even once one
                    // was found abandoned.
                    abandoned = o->TakeAbandoned() || abandoned;
                }
                NotifyAll();
                return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
            }
        } else {
            // The lowest ready index wins and only that object is taken.
            for (DWORD i = 0; i < count; ++i) {
                if (objects[i]->Signalled(true, tid)) {
                    NotifyAll();
                    return (objects[i]->TakeAbandoned() ? WAIT_ABANDONED : WAIT_OBJECT_0) + i;
                }
            }
        }
        if (extra && extra(tid)) return WAIT_OBJECT_0 + count;
        // Checked after the tests, so a zero timeout still takes what is ready now.
        if (milliseconds == 0) return WAIT_TIMEOUT;
        auto now = Clock::now();
        if (milliseconds != INFINITE && now >= deadline) return WAIT_TIMEOUT;
        auto until = milliseconds == INFINITE ? now + std::chrono::hours(1) : deadline;
        if (polled) {
            // Objects changed by other processes are looked at again soon, less
            // often the longer the wait lasts.
            until = std::min(until, now + std::chrono::milliseconds(pollMs));
            // The pause grows 1, 2, 4, 8, 16 and then stays at 20 ms.
            pollMs = std::min(pollMs * 2, 20);
        }
        // Releases the lock while asleep. The reason for waking does not matter, as the loop tests
        // everything again.
        Changed().wait_until(lock, until);
    }
}

} // namespace platform::kernel

using namespace platform;

DWORD GetLastError() {
    return kernel::t_lastError;
}
void SetLastError(DWORD code) {
    kernel::t_lastError = code;
}

namespace {
// The values GetCurrentProcess and GetCurrentThread return; they are never in the table, so
// closing them does nothing and succeeds.
bool IsPseudo(HANDLE h) {
    auto v = reinterpret_cast<std::intptr_t>(h);
    return v == -1 || v == -2;
}
} // namespace

BOOL CloseHandle(HANDLE handle) {
    if (IsPseudo(handle)) return TRUE;
    std::shared_ptr<kernel::Object> object; // released outside the lock
    {
        std::lock_guard<std::mutex> lock(kernel::Lock());
        auto& objects = kernel::TheTable().objects;
        auto it = reinterpret_cast<std::uintptr_t>(handle) > 0xFFFFFFFFu
                      ? objects.end()
                      : objects.find(HandleToValue(handle));
        if (it == objects.end()) {
            kernel::t_lastError = ERROR_INVALID_HANDLE;
            return FALSE;
        }
        // Moved out first so that erasing the entry cannot run the object's destructor under the
        // lock, where it would deadlock if it took Lock().
        object = std::move(it->second);
        objects.erase(it);
    }
    return TRUE;
}

// Adds a second handle to the same object, not a copy of it. Both process arguments must be the
// value -1 from GetCurrentProcess.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
                     BOOL inherit, DWORD options) {
    auto self = [](HANDLE p) { return reinterpret_cast<std::intptr_t>(p) == -1; };
    if (!self(sourceProcess) || !self(targetProcess) || !target) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = kernel::Get(source);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *target = kernel::Insert(object);
    if (options & 1 /* DUPLICATE_CLOSE_SOURCE */) CloseHandle(source);
    return TRUE;
}

HANDLE GetCurrentProcess() {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}
HANDLE GetCurrentThread() {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2));
}
DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}
DWORD GetCurrentThreadId() {
    return kernel::CurrentThreadId();
}

// Counts handles, not objects: a duplicated object counts twice.
std::size_t platform::OpenHandleCount() {
    std::lock_guard<std::mutex> lock(kernel::Lock());
    return kernel::TheTable().objects.size();
}
