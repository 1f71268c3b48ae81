// printf-style formatting with the rules of the Windows C runtime, for
// CString::Format, acutPrintf, trace output and the CRT-style helpers.
//
// Wide formats (wchar_t): "%s" and "%c" take wide arguments; "%S", "%hs",
// "%C" and "%hc" narrow ones (converted through the ANSI code page); "%ls",
// "%ws", "%lc" and "%wc" wide ones.
// Narrow formats (char): "%s" and "%c" take narrow arguments (copied as they
// are); "%S", "%ls", "%ws", "%C", "%lc" wide ones (converted to the ANSI
// code page); "%hs" narrow.
//
// Integer sizes are those of Windows: no prefix and "l" are 32 bits ("%ld"
// and "%lx" read a 32-bit value), "h" 16 bits, "hh" 8 bits, "ll", "I64",
// "I", "j", "z" and "t" 64 bits, "I32" 32 bits. "L" is accepted before a
// floating conversion and reads a double (long double is double on Windows).
// Conversions: d i u o x X c C s S f F e E g G a A p %. Flags "-", "+", " ",
// "#", "0"; width and precision as numbers or "*" (a negative width means
// left-justify, a negative precision is ignored).
//
// Output, as the current Windows runtime prints it:
// - numbers always in the "C" locale (decimal point ".");
// - exponents with at least two digits ("1.5e+20");
// - "%a" with 13 hexadecimal digits unless a precision is given
//   ("0x1.8000000000000p+0");
// - "%p" as 16 upper-case hexadecimal digits;
// - infinity as "inf", NaN as "nan", and a NaN with the sign bit set (the one
//   0/0 gives) as "-nan(ind)"; upper case for F, E, G, A; never zero-padded;
// - a null string pointer prints "(null)".
// Decisions of this platform: "%n" is refused (its argument is consumed and
// nothing is written through it); an unknown conversion is copied to the
// output as written, consuming no argument; widths and precisions above
// 1,000,000 are treated as 1,000,000.
#pragma once
#pragma GCC visibility push(default)

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// What a value becomes when it is passed to a printf-style function. On
// Windows a CString passed straight to Format("%s", text) works because the
// object is one pointer to its characters; here the variadic entry points are
// templates that pass every argument through PrintfArg: arrays decay, objects
// with GetString() (CString, CStringA) and standard strings give their
// character pointer, other trivially copyable values pass unchanged; anything
// else is refused at compile time. New printf-style functions (acutPrintf,
// trace output) should do the same.
template <class T> decltype(auto) PrintfArg(const T& value) {
    if constexpr (
        requires {
            typename T::traits_type;
            value.substr();
        } &&
        !requires { value.c_str(); }) {
        static_assert(!sizeof(T*), "a string_view has no terminator: pass a string or a character pointer");
        return value;
    } else if constexpr (std::is_array_v<T>) {
        return static_cast<const std::remove_extent_t<T>*>(value);
    } else if constexpr (requires { value.GetString(); }) {
        return value.GetString();
    } else if constexpr (requires { value.c_str(); }) {
        return value.c_str();
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        return value;
    } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
        return static_cast<const wchar_t*>(value);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        return static_cast<const char*>(value);
    } else {
        static_assert(std::is_trivially_copyable_v<T>,
                      "this type cannot be passed to a printf-style function");
        return value;
    }
}

// The formatter over arguments already in printf form (see PrintfArg).
std::wstring FormatArgs(const wchar_t* format, ...);
std::string FormatArgs(const char* format, ...);
std::wstring FormatV(const wchar_t* format, va_list args);
std::string FormatV(const char* format, va_list args);
// Appends to `out` (used by CString::AppendFormat and friends).
void AppendFormatV(std::wstring& out, const wchar_t* format, va_list args);
void AppendFormatV(std::string& out, const char* format, va_list args);

template <class... Args> std::wstring Format(const wchar_t* format, const Args&... args) {
    return FormatArgs(format, PrintfArg(args)...);
}
template <class... Args> std::string Format(const char* format, const Args&... args) {
    return FormatArgs(format, PrintfArg(args)...);
}

} // namespace platform

// Buffer-writing helpers of the Windows C runtime, with the rules above.
// _snwprintf/_snprintf: at most `count` characters, a terminator only when it
// fits; the length, or -1 when the text was cut.
// swprintf_s/sprintf_s: the text must fit with its terminator, else the
// buffer becomes "" and the result is -1.
// _scwprintf/_scprintf: the length the text would have.
int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
int vswprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args);
int _vscwprintf(const wchar_t* format, va_list args);
int _vsnprintf(char* buffer, std::size_t count, const char* format, va_list args);
int vsprintf_s(char* buffer, std::size_t size, const char* format, va_list args);
int _vscprintf(const char* format, va_list args);

namespace platform {
int WriteCounted(wchar_t* buffer, std::size_t count, const std::wstring& text);
int WriteCounted(char* buffer, std::size_t count, const std::string& text);
int WriteSecure(wchar_t* buffer, std::size_t size, const std::wstring& text);
int WriteSecure(char* buffer, std::size_t size, const std::string& text);
} // namespace platform

template <class... Args>
int _snwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, const Args&... args) {
    return platform::WriteCounted(buffer, count, platform::Format(format, args...));
}
template <class... Args>
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, const Args&... args) {
    return platform::WriteSecure(buffer, size, platform::Format(format, args...));
}
template <std::size_t N, class... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args) {
    return platform::WriteSecure(buffer, N, platform::Format(format, args...));
}
template <class... Args> int _scwprintf(const wchar_t* format, const Args&... args) {
    return static_cast<int>(platform::Format(format, args...).size());
}
template <class... Args>
int _snprintf(char* buffer, std::size_t count, const char* format, const Args&... args) {
    return platform::WriteCounted(buffer, count, platform::Format(format, args...));
}
template <class... Args>
int sprintf_s(char* buffer, std::size_t size, const char* format, const Args&... args) {
    return platform::WriteSecure(buffer, size, platform::Format(format, args...));
}
template <std::size_t N, class... Args>
int sprintf_s(char (&buffer)[N], const char* format, const Args&... args) {
    return platform::WriteSecure(buffer, N, platform::Format(format, args...));
}
template <class... Args> int _scprintf(const char* format, const Args&... args) {
    return static_cast<int>(platform::Format(format, args...).size());
}

#pragma GCC visibility pop
