// Threads, thread-local storage.
//
// A thread made here has a message queue from its first instruction, so
// PostThreadMessage to the id CreateThread gave works at once. When it ends,
// the windows it made are destroyed and calls still sent to it return 0. Its handle is
// signalled when it ends; GetExitCodeThread gives STILL_ACTIVE (259) until
// then. ExitThread ends the calling thread: destructors of the stack unwind,
// as with pthread_exit (a catch (...) must rethrow). TerminateThread and
// SuspendThread are not offered (they fail); CREATE_SUSPENDED holds the
// thread until ResumeThread.
#pragma once
#pragma GCC visibility push(default)

#include "win/handle.h"

#include <cstdint>

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(void* parameter);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    void* parameter, DWORD creationFlags, LPDWORD threadId);
std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*),
                              void* argument, unsigned initFlag, unsigned* threadId);
void _endthreadex(unsigned exitCode);
[[noreturn]] void ExitThread(DWORD exitCode);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD ResumeThread(HANDLE thread);                   // previous suspend count, or (DWORD)-1
DWORD SuspendThread(HANDLE thread);                  // (DWORD)-1: not offered
BOOL TerminateThread(HANDLE thread, DWORD exitCode); // FALSE: not offered
DWORD GetThreadId(HANDLE thread);
BOOL SwitchToThread();

DWORD TlsAlloc(); // TLS_OUT_OF_INDEXES when all 1,088 slots are taken
BOOL TlsFree(DWORD index);
void* TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, void* value);

#pragma GCC visibility pop
