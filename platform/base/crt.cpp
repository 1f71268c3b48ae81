// C-runtime string helpers: numbers in the "C" locale, ASCII case folding.
#include "base/crt.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <locale.h>
#include <type_traits>

namespace {

// The locale object is made on the first call and kept for the life of the process; later calls
// share it, so parsing a number does not create one each time.
locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

template <class Ch> Ch lower(Ch c) {
    return (c >= Ch('A') && c <= Ch('Z')) ? Ch(c - 'A' + 'a') : c;
}
template <class Ch> Ch upper(Ch c) {
    return (c >= Ch('a') && c <= Ch('z')) ? Ch(c - 'a' + 'A') : c;
}

// Compares at most `count` characters and stops early at a shared terminator, so callers that pass
// SIZE_MAX need terminated text. Characters compare as unsigned values: where char is signed, byte
// 0xE9 would be -23 and sort before 'a', while as 233 it sorts after 'z'.
template <class Ch> int compareNoCase(const Ch* a, const Ch* b, std::size_t count) {
    using U = std::make_unsigned_t<Ch>;
    // Null sorts before any text and equals only null. This is decided before `count` is looked
    // at, so null against text differs even with a count of 0.
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    for (std::size_t i = 0; i < count; ++i) {
        auto x = static_cast<U>(lower(a[i])), y = static_cast<U>(lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) break;
    }
    return 0;
}

long long parseInteger(const wchar_t* text) {
    if (!text) return 0;
    // Cleared first, so that an ERANGE found afterwards comes from this parse.
    errno = 0;
    return std::wcstoll(text, nullptr, 10); // saturates at the 64-bit limits
}

long long parseInteger(const char* text) {
    if (!text) return 0;
    errno = 0;
    return std::strtoll(text, nullptr, 10);
}

// Relies on parseInteger giving 64 bits: "3000000000" arrives whole and becomes INT_MAX, where a
// plain cast would make it negative.
int clampToInt(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

} // namespace

namespace platform {

double ParseDouble(const wchar_t* text, const wchar_t** end) {
    if (!text) {
        if (end) *end = text;
        return 0.0;
    }
    wchar_t* e = nullptr;
    double v = wcstod_l(text, &e, cLocale());
    if (end) *end = e;
    return v;
}

double ParseDouble(const char* text, const char** end) {
    if (!text) {
        if (end) *end = text;
        return 0.0;
    }
    char* e = nullptr;
    double v = strtod_l(text, &e, cLocale());
    if (end) *end = e;
    return v;
}

} // namespace platform

double _wtof(const wchar_t* text) {
    return platform::ParseDouble(text);
}
int _wtoi(const wchar_t* text) {
    return clampToInt(parseInteger(text));
}
LONG _wtol(const wchar_t* text) {
    return clampToInt(parseInteger(text));
}
__int64 _wtoi64(const wchar_t* text) {
    return parseInteger(text);
}
__int64 _atoi64(const char* text) {
    return parseInteger(text);
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
    return compareNoCase(a, b, SIZE_MAX);
}
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) {
    return compareNoCase(a, b, count);
}
int _stricmp(const char* a, const char* b) {
    return compareNoCase(a, b, SIZE_MAX);
}
int _strnicmp(const char* a, const char* b, std::size_t count) {
    return compareNoCase(a, b, count);
}

wchar_t* _wcsupr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = upper(*p);
    return text;
}

wchar_t* _wcslwr(wchar_t* text) {
    for (wchar_t* p = text; p && *p; ++p)
        *p = lower(*p);
    return text;
}
