// Events, mutexes, semaphores, waits, critical sections and Interlocked*.
//
// Unnamed objects live in the process. A named event is shared with other
// processes of the same user (see win/shared.h): its state is one word in
// shared memory. SetEvent sets it and wakes every waiter; a manual-reset event
// stays set until ResetEvent and releases every wait meanwhile; an auto-reset
// event is taken by exactly one successful wait, in whichever process, and is
// then clear again. PulseEvent is not offered. Creating a name that exists
// gives the existing object (its reset kind and state unchanged) and
// GetLastError() == ERROR_ALREADY_EXISTS; a name held by a mapping fails with
// ERROR_INVALID_HANDLE. Named mutexes and semaphores are process-local.
//
// The waits accept any handle of the kernel table (win/handle.h) and follow
// the platform's results: WAIT_OBJECT_0 + index, WAIT_TIMEOUT, WAIT_FAILED
// (GetLastError tells why), WAIT_ABANDONED + index for a mutex whose owner
// thread ended without releasing it.
#pragma once
#pragma GCC visibility push(default)

#include "win/handle.h"

// Events
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
HANDLE OpenEventW(DWORD access, BOOL inherit, LPCWSTR name);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE OpenEventA(DWORD access, BOOL inherit, LPCSTR name); // names in the ANSI code page
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES a, BOOL m, BOOL i, LPCWSTR n) {
    return CreateEventW(a, m, i, n);
}
inline HANDLE OpenEvent(DWORD a, BOOL i, LPCWSTR n) {
    return OpenEventW(a, i, n);
}

// Mutexes and semaphores
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
BOOL ReleaseMutex(HANDLE mutex);
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount, LPCWSTR name);
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES a, BOOL o, LPCWSTR n) {
    return CreateMutexW(a, o, n);
}
inline HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES a, LONG i, LONG m, LPCWSTR n) {
    return CreateSemaphoreW(a, i, m, n);
}

// Waits
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
// Also returns WAIT_OBJECT_0 + count as soon as the calling thread's queue holds
// a message (posted, sent from another thread, quit or timer), whatever the
// wake mask; the caller then pumps with PeekMessage.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags);

// Critical sections (recursive, as on the platform).
struct CRITICAL_SECTION {
    alignas(8) unsigned char opaque[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

// Interlocked operations: full barriers; results as on the platform
// (Increment/Decrement give the new value, Exchange/CompareExchange/ExchangeAdd
// the old one).
inline LONG InterlockedIncrement(LONG volatile* v) {
    return __atomic_add_fetch(v, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* v) {
    return __atomic_sub_fetch(v, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(LONG volatile* v, LONG x) {
    return __atomic_exchange_n(v, x, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(LONG volatile* v, LONG x) {
    return __atomic_fetch_add(v, x, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(LONG volatile* v, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(v, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline LONGLONG InterlockedIncrement64(LONGLONG volatile* v) {
    return __atomic_add_fetch(v, 1, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedDecrement64(LONGLONG volatile* v) {
    return __atomic_sub_fetch(v, 1, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedExchange64(LONGLONG volatile* v, LONGLONG x) {
    return __atomic_exchange_n(v, x, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedCompareExchange64(LONGLONG volatile* v, LONGLONG exchange, LONGLONG comparand) {
    __atomic_compare_exchange_n(v, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline void* InterlockedExchangePointer(void* volatile* v, void* x) {
    return __atomic_exchange_n(v, x, __ATOMIC_SEQ_CST);
}
inline void* InterlockedCompareExchangePointer(void* volatile* v, void* exchange, void* comparand) {
    __atomic_compare_exchange_n(v, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

#pragma GCC visibility pop
