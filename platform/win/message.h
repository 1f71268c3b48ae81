// System message texts (FormatMessage).
//
// FORMAT_MESSAGE_FROM_SYSTEM knows the common system error codes with the
// platform's English wording, each text ending in CR LF as the platform gives
// it ("The system cannot find the file specified.\r\n"); an unknown code
// fails with ERROR_MR_MID_NOT_FOUND. The language argument is accepted and
// ignored (there is one table). FORMAT_MESSAGE_FROM_STRING formats the given
// text. Inserts %1 ... %99 take the arguments in order (wide strings unless
// the insert carries a printf form: "%1!d!"); FORMAT_MESSAGE_ARGUMENT_ARRAY
// takes them from an array of DWORD_PTR; FORMAT_MESSAGE_IGNORE_INSERTS keeps
// the inserts as written. "%%" gives "%", "%n" a line break, "%0" ends the
// text without a line break.
//
// FORMAT_MESSAGE_ALLOCATE_BUFFER stores a LocalAlloc block in *(LPWSTR*)buffer
// (at least `size` characters); the caller frees it with LocalFree. Without
// it, a buffer of `size` characters that is too small fails with
// ERROR_INSUFFICIENT_BUFFER. The result is the number of characters written,
// without the terminating zero; 0 on failure (with the last error set).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdarg>

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
#ifndef MAKELANGID
#define MAKELANGID(primary, sub) ((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary))
#endif

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments);
inline DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                           DWORD size, va_list* arguments) {
    return FormatMessageW(flags, source, messageId, languageId, buffer, size, arguments);
}

namespace platform {
// The system's text for an error code with its CR LF (FORMAT_MESSAGE_FROM_SYSTEM
// without inserts); empty for a code without text.
const wchar_t* SystemMessageText(DWORD code);
} // namespace platform

#pragma GCC visibility pop
