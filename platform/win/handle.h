// Kernel handles: one table for events, semaphores, mutexes, processes,
// threads, file mappings and files, so that CloseHandle, DuplicateHandle and
// the wait functions (win/sync.h) work on any of them.
//
// Handle values are small multiples of 4 that fit in 32 bits. The pseudo
// handles GetCurrentProcess() and GetCurrentThread() need no closing. The last
// error code is kept per thread.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

DWORD GetLastError();
void SetLastError(DWORD code);

BOOL CloseHandle(HANDLE handle);
// Another handle to the same object. Only the current process is supported as
// source and target; DUPLICATE_CLOSE_SOURCE closes the source handle.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
                     BOOL inherit, DWORD options);

HANDLE GetCurrentProcess(); // pseudo handle (value -1)
HANDLE GetCurrentThread();  // pseudo handle (value -2)
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId(); // the thread's system id; fits in 32 bits

namespace platform {
// Number of open kernel handles of the process (for leak checks in tests).
std::size_t OpenHandleCount();
} // namespace platform

#pragma GCC visibility pop
