// Global and local memory blocks (GlobalAlloc, LocalAlloc and their kin).
//
// A block's handle is its address (GlobalLock gives the same pointer back);
// the block is zero-filled and its size is kept. Functions given something
// that is not a live block fail cleanly (GlobalSize 0, GlobalLock null,
// GlobalFree returns the handle) instead of touching it.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL memory); // null on success
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory); // FALSE once the lock count is back to 0 (last error 0)
SIZE_T GlobalSize(HGLOBAL memory);
HGLOBAL GlobalHandle(const void* pointer);

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalFree(HLOCAL memory); // null on success
void* LocalLock(HLOCAL memory);
BOOL LocalUnlock(HLOCAL memory);
SIZE_T LocalSize(HLOCAL memory);

#pragma GCC visibility pop
