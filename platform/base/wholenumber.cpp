/*
 * Reads one signed decimal number from a wide string in a single pass and stores it only once the
 * whole text has proved valid.
 */
#include "base/wholenumber.h"

#include <limits>

namespace platform {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

} // namespace

bool ReadDecimalWhole(const wchar_t* text, long long& value) {
    if (text == nullptr) return false;
    const wchar_t* p = text;
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'+' || *p == L'-') ++p;
    // Gathered as a negative number: its range holds the least long long.
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    long long read = 0;
    int digits = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p, ++digits) {
        const int digit = *p - L'0';
        // Checks before multiplying: after 922337203685477580 a digit 8 still fits, as (min + 8) /
        // 10 is exactly that negative, while 9 gives a bound one higher and is refused.
        if (read < (kLeast + digit) / 10) return false;
        read = read * 10 - digit;
    }
    while (IsBlank(*p))
        ++p;
    if (digits == 0 || *p != L'\0') return false;
    if (!negative && read == kLeast) return false;
    value = negative ? read : -read;
    return true;
}

} // namespace platform
