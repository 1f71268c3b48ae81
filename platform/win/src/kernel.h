// Internal to platform_win: the kernel object model behind the handle table.
//
// One lock guards every in-process kernel object and message queue; any state
// change that may end a wait notifies one condition. Objects whose state
// changes elsewhere (another process, a child process) are polled by the
// waits in short slices.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform::kernel {

class Object {
public:
    virtual ~Object() = default;
    // Under the kernel lock: whether the object is signalled for thread `tid`;
    // with `consume`, takes the signal (auto-reset event, semaphore count,
    // mutex ownership).
    virtual bool Signalled(bool consume, DWORD tid) = 0;
    // False for objects that cannot be waited on (file mappings).
    virtual bool Waitable() const { return true; }
    // True when the state changes without notifying the kernel condition.
    virtual bool Polled() const { return false; }
    // A signalled-and-taken mutex whose owner ended without releasing it.
    virtual bool TakeAbandoned() { return false; }
    // For objects whose state is one word in shared memory: the word, so that a
    // wait on the object alone sleeps on it instead of polling.
    virtual std::atomic<std::uint32_t>* WaitWord() { return nullptr; }
};

std::mutex& Lock();
std::condition_variable& Changed();
// Wakes every waiter; call with or without the lock held.
void NotifyAll();

// Inserts an object and gives its new handle.
HANDLE Insert(std::shared_ptr<Object> object);
// The object behind a handle (null when not a handle of the table).
std::shared_ptr<Object> Get(HANDLE handle);
template <class T> std::shared_ptr<T> GetAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(Get(handle));
}

// Waits for `count` handles; `extra`, when given, is checked under the lock
// as one more condition (a message queue) and reported as WAIT_OBJECT_0+count.
DWORD Wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool (*extra)(DWORD tid));

// The descriptor behind a file handle (fileio.cpp); -1 when not a file.
int FileDescriptorOf(HANDLE handle);

// Message queues (window.cpp): made for a thread before it runs, dropped when
// it ends; QueueHasMessage is called under the kernel lock.
void EnsureQueue(DWORD tid);
void DropQueue(DWORD tid);
// Destroys the windows a thread made, as the thread ends.
void DestroyThreadWindows(DWORD tid);
bool QueueHasMessage(DWORD tid);
// Under the kernel lock: timers follow real time (platform::UseRealTimeClock).
bool TimersFollowRealTime();

// The thread id of the caller (the system thread id).
DWORD CurrentThreadId();

} // namespace platform::kernel

#pragma GCC visibility pop
