// Environment variables and the names of the machine and the user.
//
// Variable names match without regard to case, as on Windows ("Path" finds
// PATH): an exact match wins, else the first variable whose name differs only
// in case. Values are UTF-8 in the process environment. The functions hold a
// lock of their own; other code should not change the environment directly
// while threads use these.
//
// Buffer rules are the platform's:
// - GetEnvironmentVariable: the length without the terminator, or the size
//   needed including it when the buffer is too small; 0 with
//   ERROR_ENVVAR_NOT_FOUND for a missing variable.
// - ExpandEnvironmentStrings: replaces each %NAME% by the variable's value (a
//   reference to a missing variable stays as written); returns the number of
//   characters stored INCLUDING the terminator, or the size needed when the
//   buffer is too small (the buffer is then left unchanged).
// - GetComputerName: in/out size in characters; on success the length without
//   the terminator, else FALSE with ERROR_BUFFER_OVERFLOW and the size needed.
// - GetUserName: on success the length including the terminator, else FALSE
//   with ERROR_INSUFFICIENT_BUFFER and the size needed.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size);
// A NULL value removes the variable.
BOOL SetEnvironmentVariable(LPCWSTR name, LPCWSTR value);
DWORD ExpandEnvironmentStrings(LPCWSTR source, LPWSTR destination, DWORD size);
BOOL GetComputerName(LPWSTR buffer, LPDWORD size);
BOOL GetUserName(LPWSTR buffer, LPDWORD size);

#define GetEnvironmentVariableW GetEnvironmentVariable
#define SetEnvironmentVariableW SetEnvironmentVariable
#define ExpandEnvironmentStringsW ExpandEnvironmentStrings
#define GetComputerNameW GetComputerName
#define GetUserNameW GetUserName

#pragma GCC visibility pop
