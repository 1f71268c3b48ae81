// File mappings and views.
//
// CreateFileMapping with INVALID_HANDLE_VALUE makes memory backed by the
// system: unnamed, it belongs to the process; named, it is shared with the
// other processes of the same user (see win/shared.h), zero-filled when first
// created, and lives until the last handle and view in every process is gone.
// Opening an existing name gives it with its original size and
// GetLastError() == ERROR_ALREADY_EXISTS. Over a file handle, the file's
// bytes are mapped (a larger size grows a writable file); such a mapping's
// name is known only inside the process.
//
// Views are bounds-checked: the offset must be a multiple of 65,536
// (ERROR_MAPPED_ALIGNMENT) and the view must lie within the mapping's size
// (ERROR_ACCESS_DENIED); 0 bytes maps from the offset to the end. A view
// keeps its mapping alive after CloseHandle, as on the platform.
#pragma once
#pragma GCC visibility push(default)

#include "win/handle.h"

HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
HANDLE OpenFileMappingW(DWORD access, BOOL inherit, LPCWSTR name);
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name); // names in the ANSI code page
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
BOOL FlushViewOfFile(LPCVOID baseAddress, SIZE_T bytes);
inline HANDLE CreateFileMapping(HANDLE f, LPSECURITY_ATTRIBUTES a, DWORD p, DWORD h, DWORD l, LPCWSTR n) {
    return CreateFileMappingW(f, a, p, h, l, n);
}
inline HANDLE OpenFileMapping(DWORD a, BOOL i, LPCWSTR n) {
    return OpenFileMappingW(a, i, n);
}

namespace platform {
// Size in bytes of the mapping behind a handle (0 when not a mapping).
ULONGLONG MappingSize(HANDLE mapping);
} // namespace platform

#pragma GCC visibility pop
