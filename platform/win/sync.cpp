/*
 * Backs events, mutexes and semaphores with objects in the kernel handle table, and critical
 * sections with pthread mutexes. The create and open calls insert an object and return its handle;
 * later calls look it up and cast it, so a handle of another kind ends in ERROR_INVALID_HANDLE.
 * The waits go through Wait to Signalled, which tests an object and, when consuming, takes it.
 * In-process state changes under the kernel lock and waiters are notified after it is dropped,
 * while a named event lives in a shared atomic word and also wakes futex waiters. Critical
 * sections use neither handle nor kernel lock.
 */
#include "win/sync.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "kernel.h"
#include "shared.h"

#include <cerrno>
#include <csignal>
#include <map>
#include <new>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

class LocalEvent : public Object {
public:
    LocalEvent(bool manual, bool state) : m_manual(manual), m_state(state) {}
    bool Signalled(bool consume, DWORD) override {
        if (!m_state) return false;
        // Only a consuming check clears an auto-reset event; a probe with consume false leaves it
        // set for a later take.
        if (consume && !m_manual) m_state = false;
        return true;
    }
    void Set(bool state) { m_state = state; }

private:
    bool m_manual;
    bool m_state;
};

// Holding the segment keeps the shared header mapped for as long as this object lives. The kernel
// lock does not reach other processes, so the state is changed through atomic operations alone.
class SharedEvent : public Object {
public:
    explicit SharedEvent(std::shared_ptr<SharedSegment> segment) : m_segment(std::move(segment)) {}
    bool Signalled(bool consume, DWORD) override {
        SharedHeader* h = m_segment->Header();
        if (h->manualReset || !consume) return h->signalled.load() != 0;
        std::uint32_t expected = 1;
        // Test and clear are one atomic step. If two processes see the word at 1, one swaps it to
        // 0 and the other gets false; a separate load and store could release both.
        return h->signalled.compare_exchange_strong(expected, 0);
    }
    bool Polled() const override { return true; }
    std::atomic<std::uint32_t>* WaitWord() override { return &m_segment->Header()->signalled; }
    void Set(bool state) {
        SharedHeader* h = m_segment->Header();
        h->signalled.store(state ? 1 : 0);
        // The word is stored before the wake, since a waiter woken earlier would still read 0 and
        // go back to sleep.
        if (state) FutexWakeAll(&h->signalled);
    }

private:
    std::shared_ptr<SharedSegment> m_segment;
};

bool ThreadAlive(DWORD tid) {
    // Signal 0 delivers nothing and only checks that the thread exists in this process. Any error
    // other than ESRCH counts as alive, so a mutex is not taken from its owner on a doubtful
    // answer.
    return ::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(tid), 0) == 0 || errno != ESRCH;
}

class Mutex : public Object {
public:
    bool Signalled(bool consume, DWORD tid) override {
        // The owner skips this block, which is what makes the mutex recursive. If thread 7 holds
        // it with a count of 2 and has ended, a consuming check by thread 8 resets the count to 0,
        // marks the mutex abandoned and leaves thread 8 as owner with a count of 1.
        if (m_count > 0 && m_owner != tid) {
            if (ThreadAlive(m_owner)) return false;
            m_count = 0; // the owner ended without releasing
            m_abandoned = true;
        }
        if (consume) {
            m_owner = tid;
            ++m_count;
        }
        return true;
    }
    // Reading the mark clears it, so one abandonment is reported once.
    bool TakeAbandoned() override {
        bool a = m_abandoned;
        m_abandoned = false;
        return a;
    }
    bool Release(DWORD tid) {
        if (m_count == 0 || m_owner != tid) return false;
        // Ownership ends with the last release: after two takes, the first release leaves a count
        // of 1 and the same owner.
        if (--m_count == 0) m_owner = 0;
        return true;
    }

private:
    DWORD m_owner = 0;
    unsigned m_count = 0;
    bool m_abandoned = false;
};

// Keeps 0 <= m_count <= m_max; CreateSemaphoreW checks the starting values and Release the
// increments.
class Semaphore : public Object {
public:
    Semaphore(LONG count, LONG maximum) : m_count(count), m_max(maximum) {}
    bool Signalled(bool consume, DWORD) override {
        if (m_count <= 0) return false;
        if (consume) --m_count;
        return true;
    }
    bool Release(LONG n, LONG* previous) {
        // Comparing with the room left avoids overflow in m_count + n. With a maximum of 5 and a
        // count of 3, releasing 3 fails because only 2 fit, and neither the count nor *previous is
        // touched.
        if (n <= 0 || n > m_max - m_count) return false;
        if (previous) *previous = m_count;
        m_count += n;
        return true;
    }

private:
    LONG m_count;
    LONG m_max;
};

// A null name and an empty one both mean unnamed.
bool Named(LPCWSTR name) {
    return name && *name;
}

} // namespace
} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    if (!Named(name)) {
        SetLastError(0);
        return Insert(std::make_shared<LocalEvent>(manualReset != 0, initialState != 0));
    }
    bool created = false;
    DWORD error = 0;
    auto segment = SharedSegment::Open(name, SharedKind::Event, true, 0, manualReset != 0, initialState != 0,
                                       created, error);
    if (!segment) {
        SetLastError(error);
        return nullptr;
    }
    HANDLE h = Insert(std::make_shared<SharedEvent>(std::move(segment)));
    // The handle is valid in both cases, and the last error is the caller's only sign that the
    // event already existed. It is set after Insert so that nothing done there can replace it.
    SetLastError(created ? 0 : ERROR_ALREADY_EXISTS);
    return h;
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
    if (!Named(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool created = false;
    DWORD error = 0;
    auto segment = SharedSegment::Open(name, SharedKind::Event, false, 0, false, false, created, error);
    if (!segment) {
        SetLastError(error);
        return nullptr;
    }
    return Insert(std::make_shared<SharedEvent>(std::move(segment)));
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name) {
    std::wstring w = name ? AnsiToWide(name) : std::wstring();
    return CreateEventW(attributes, manualReset, initialState, name ? w.c_str() : nullptr);
}

HANDLE OpenEventA(DWORD access, BOOL inherit, LPCSTR name) {
    std::wstring w = name ? AnsiToWide(name) : std::wstring();
    return OpenEventW(access, inherit, name ? w.c_str() : nullptr);
}

static BOOL SetEventState(HANDLE event, bool state) {
    auto object = Get(event);
    // The cast of a null object gives null, so an unknown handle falls through both branches to
    // the error at the end.
    if (auto local = std::dynamic_pointer_cast<LocalEvent>(object)) {
        {
            std::lock_guard<std::mutex> lock(kernel::Lock());
            local->Set(state);
        }
        if (state) NotifyAll();
        return TRUE;
    }
    if (auto shared = std::dynamic_pointer_cast<SharedEvent>(object)) {
        // No kernel lock is needed here because the state is a single atomic word.
        shared->Set(state);
        if (state) NotifyAll(); // waiters of this process on several objects
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL SetEvent(HANDLE event) {
    return SetEventState(event, true);
}
BOOL ResetEvent(HANDLE event) {
    return SetEventState(event, false);
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
    // Named mutexes are process-local: a second creation of a name gives the
    // same mutex, as the platform does within one process.
    static std::map<std::wstring, std::weak_ptr<Mutex>>* names =
        new std::map<std::wstring, std::weak_ptr<Mutex>>;
    std::shared_ptr<Mutex> mutex;
    bool existed = false;
    {
        // Lookup and insertion share one lock, so two threads creating the same name cannot each
        // make a mutex.
        std::lock_guard<std::mutex> lock(kernel::Lock());
        if (Named(name)) {
            // The map holds weak references and does not keep a mutex alive. An unseen name and
            // one whose mutex is gone both give null here and lead to a new mutex.
            mutex = (*names)[name].lock();
            existed = mutex != nullptr;
        }
        if (!mutex) {
            mutex = std::make_shared<Mutex>();
            if (Named(name)) (*names)[name] = mutex;
        }
        // An existing mutex is not taken even when initialOwner is set; the caller must see
        // ERROR_ALREADY_EXISTS and wait for it. A new one has no owner, so this take succeeds.
        if (initialOwner && !existed) mutex->Signalled(true, CurrentThreadId());
    }
    HANDLE h = Insert(mutex);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : 0);
    return h;
}

BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = GetAs<Mutex>(handle);
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool ok;
    {
        std::lock_guard<std::mutex> lock(kernel::Lock());
        ok = mutex->Release(CurrentThreadId());
    }
    if (!ok) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    NotifyAll();
    return TRUE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Insert(std::make_shared<Semaphore>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LONG* previousCount) {
    auto semaphore = GetAs<Semaphore>(handle);
    if (!semaphore) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool ok;
    {
        std::lock_guard<std::mutex> lock(kernel::Lock());
        ok = semaphore->Release(releaseCount, previousCount);
    }
    if (!ok) {
        // Also the error for a release count of zero or less.
        SetLastError(ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    NotifyAll();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    return Wait(count, handles, waitAll != 0, milliseconds, nullptr);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD) {
    // Unlike WaitForMultipleObjects, a count of 0 is let through, which leaves the message queue
    // as the only thing waited for.
    return Wait(count, handles, waitAll != 0, milliseconds, &QueueHasMessage);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags) {
    return MsgWaitForMultipleObjects(count, handles, (flags & 1 /* MWMO_WAITALL */) != 0, milliseconds,
                                     wakeMask);
}

// Critical sections: a recursive pthread mutex placed in the caller's storage.
static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::opaque));

static pthread_mutex_t* MutexOf(LPCRITICAL_SECTION s) {
    return reinterpret_cast<pthread_mutex_t*>(s->opaque);
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    // Placement new begins the mutex's lifetime in the caller's bytes, so the section must not be
    // copied or moved while in use.
    pthread_mutex_init(new (section->opaque) pthread_mutex_t, &attr);
    pthread_mutexattr_destroy(&attr);
}
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
    InitializeCriticalSection(section);
    return TRUE;
}
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutex_destroy(MutexOf(section));
}
void EnterCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutex_lock(MutexOf(section));
}
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
    // Returns at once when another thread holds the section; the holder itself succeeds again and
    // then owes one more LeaveCriticalSection.
    return pthread_mutex_trylock(MutexOf(section)) == 0;
}
void LeaveCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutex_unlock(MutexOf(section));
}
