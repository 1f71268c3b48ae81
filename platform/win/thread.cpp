/*
 * Runs Windows-style threads on detached pthreads and hands out thread-local slots. CreateThread
 * passes a Start record to Trampoline, which publishes the thread id, waits while suspended, then
 * runs the routine. EndGuard does the closing work on both ways out, a plain return or ExitThread.
 * The creator, the new thread and handle users share one Thread object, whose state changes under
 * the kernel lock. Slot allocation uses that lock too, while slot values belong to each thread and
 * need none.
 */
#include "win/thread.h"

#include "base/winconst.h"
#include "kernel.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <pthread.h>
#include <sched.h>

namespace platform::kernel {
namespace {

class Thread : public Object {
public:
    // Nothing resets m_done, so a finished thread stays signalled for every later wait.
    bool Signalled(bool, DWORD) override { return m_done; }
    DWORD m_tid = 0;
    bool m_started = false; // the new thread has recorded its id
    // A flag, not a counter: one ResumeThread releases the thread.
    bool m_suspended = false;
    bool m_done = false;
    DWORD m_code = STILL_ACTIVE;
};

// Allocated by CreateThread and owned by Trampoline once pthread_create succeeds.
struct Start {
    std::shared_ptr<Thread> thread;
    LPTHREAD_START_ROUTINE routine;
    void* parameter;
};

// Carries the exit code to EndGuard on the same thread, set from the routine's return value or by
// ExitThread.
thread_local DWORD t_exitCode = 0;

// Marks the thread ended when its stack unwinds, by return or by ExitThread.
struct EndGuard {
    std::shared_ptr<Thread> thread;
    ~EndGuard() {
        // Windows and queue go before m_done is set, so whoever sees the thread as ended finds
        // this cleanup finished.
        DestroyThreadWindows(thread->m_tid);
        DropQueue(thread->m_tid);
        {
            std::lock_guard<std::mutex> lock(Lock());
            // The code is stored in the same locked section as m_done, so a reader never sees a
            // finished thread with the initial STILL_ACTIVE.
            thread->m_code = t_exitCode;
            thread->m_done = true;
        }
        NotifyAll();
    }
};

void* Trampoline(void* arg) {
    std::unique_ptr<Start> start(static_cast<Start*>(arg));
    const DWORD tid = CurrentThreadId();
    // The queue must exist before m_started is set, since CreateThread may then return and its
    // caller may post at once.
    EnsureQueue(tid);
    {
        std::unique_lock<std::mutex> lock(Lock());
        start->thread->m_tid = tid;
        // Set before the suspension wait; otherwise CreateThread with CREATE_SUSPENDED would block
        // until a resume that needs the handle it has not yet returned.
        start->thread->m_started = true;
        Changed().notify_all();
        // The condition is shared with other kernel state, so the predicate is tested again after
        // each wakeup.
        Changed().wait(lock, [&] { return !start->thread->m_suspended; });
    }
    // Declared before the routine is called, so its destructor also runs when pthread_exit unwinds
    // the stack.
    EndGuard guard{start->thread};
    t_exitCode = start->routine(start->parameter);
    return nullptr;
}

constexpr DWORD kTlsSlots = 1088;
// Marks which slot indexes are taken, for the whole process; guarded by the kernel lock.
std::bitset<kTlsSlots> g_tlsUsed;
// Zero-initialised for each thread, so a slot reads as null until that thread stores a value.
thread_local void* t_tls[kTlsSlots];

} // namespace
} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>();
    thread->m_suspended = (creationFlags & CREATE_SUSPENDED) != 0;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // Zero keeps the pthread default; smaller requests are raised to PTHREAD_STACK_MIN, below
    // which pthread_attr_setstacksize fails.
    if (stackSize > 0) pthread_attr_setstacksize(&attr, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
    pthread_t id;
    auto* s = new Start{thread, start, parameter};
    int rc = pthread_create(&id, &attr, &Trampoline, s);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // Trampoline never ran, so the record still belongs to this function.
        delete s;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::unique_lock<std::mutex> lock(kernel::Lock());
        // Waits until m_tid is written, so both threadId and GetThreadId give a valid id from the
        // start.
        Changed().wait(lock, [&] { return thread->m_started; });
    }
    if (threadId) *threadId = thread->m_tid;
    return Insert(thread);
}

namespace {
struct BeginArgs {
    unsigned(__stdcall* start)(void*);
    void* argument;
};
// Adapts the unsigned-returning routine to the signature CreateThread expects. The argument block
// is copied out and freed first, so it does not stay allocated while the routine runs.
DWORD WINAPI BeginTrampoline(void* p) {
    std::unique_ptr<BeginArgs> args(static_cast<BeginArgs*>(p));
    auto start = args->start;
    void* argument = args->argument;
    args.reset();
    return start(argument);
}
} // namespace

std::uintptr_t _beginthreadex(void*, unsigned stackSize, unsigned(__stdcall* start)(void*), void* argument,
                              unsigned initFlag, unsigned* threadId) {
    // Failure is reported as 0 here, not as -1.
    if (!start) return 0;
    auto* args = new BeginArgs{start, argument};
    DWORD tid = 0;
    HANDLE h = CreateThread(nullptr, stackSize, &BeginTrampoline, args, initFlag, &tid);
    if (!h) {
        delete args;
        return 0;
    }
    if (threadId) *threadId = tid;
    return reinterpret_cast<std::uintptr_t>(h);
}

void ExitThread(DWORD exitCode) {
    t_exitCode = exitCode;
    pthread_exit(nullptr);
}

void _endthreadex(unsigned exitCode) {
    ExitThread(exitCode);
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    auto thread = GetAs<Thread>(handle);
    if (!thread || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(kernel::Lock());
    *exitCode = thread->m_done ? thread->m_code : STILL_ACTIVE;
    return TRUE;
}

// Returns 1 if the thread was held and 0 if it was already running, so a second call gives 0 and
// changes nothing.
DWORD ResumeThread(HANDLE handle) {
    auto thread = GetAs<Thread>(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous;
    {
        std::lock_guard<std::mutex> lock(kernel::Lock());
        previous = thread->m_suspended ? 1 : 0;
        thread->m_suspended = false;
    }
    NotifyAll();
    return previous;
}

DWORD SuspendThread(HANDLE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return static_cast<DWORD>(-1);
}

BOOL TerminateThread(HANDLE, DWORD) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

DWORD GetThreadId(HANDLE handle) {
    // The current-thread pseudo handle is answered directly, without a lookup in the handle table.
    if (handle == GetCurrentThread()) return GetCurrentThreadId();
    auto thread = GetAs<Thread>(handle);
    return thread ? thread->m_tid : 0;
}

BOOL SwitchToThread() {
    return sched_yield() == 0;
}

DWORD TlsAlloc() {
    std::lock_guard<std::mutex> lock(kernel::Lock());
    // The lowest free index wins: with 0 and 2 taken, the next call returns 1.
    for (DWORD i = 0; i < kTlsSlots; ++i) {
        if (!g_tlsUsed[i]) {
            g_tlsUsed[i] = true;
            return i;
        }
    }
    SetLastError(ERROR_NO_MORE_ITEMS);
    return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index) {
    std::lock_guard<std::mutex> lock(kernel::Lock());
    if (index >= kTlsSlots || !g_tlsUsed[index]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    g_tlsUsed[index] = false;
    return TRUE;
}

void* TlsGetValue(DWORD index) {
    if (index >= kTlsSlots) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Null can be a stored value, so the error is cleared to let callers tell it from a bad index.
    SetLastError(0);
    return t_tls[index];
}

BOOL TlsSetValue(DWORD index, void* value) {
    if (index >= kTlsSlots) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t_tls[index] = value;
    return TRUE;
}
