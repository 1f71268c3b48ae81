/*
 * Scans the whole token once to check its shape, then lets strtoll or strtod compute the value.
 */
#include "base/lispnumber.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

LispNumber ReadLispNumber(std::wstring_view w) {
    LispNumber out;
    size_t i = 0;
    if (i < w.size() && (w[i] == L'+' || w[i] == L'-')) ++i;
    size_t digits = 0, dots = 0;
    bool exp = false, ok = i < w.size();
    for (size_t j = i; j < w.size() && ok; ++j) {
        const wchar_t c = w[j];
        if (IsDigit(c))
            ++digits;
        else if (c == L'.' && !exp)
            ++dots;
        else if ((c == L'e' || c == L'E') && digits && !exp) {
            exp = true;
            if (j + 1 < w.size() && (w[j + 1] == L'+' || w[j + 1] == L'-')) ++j;
            // An exponent needs something after its optional sign, so "1e" and "1e+" fail here;
            // later characters still go through the loop.
            if (j + 1 >= w.size()) ok = false;
        } else
            ok = false;
    }
    if (!ok || !digits || dots > 1) return out;
    // Only ASCII characters are left: the C parsers read the narrowed text.
    const std::string n(w.begin(), w.end());
    if (!dots && !exp) {
        errno = 0;
        const long long v = std::strtoll(n.c_str(), nullptr, 10);
        // errno catches values beyond 64 bits, the range test those beyond 32. Both fall through
        // to strtod, so 2147483647 is an integer and 2147483648 a real.
        if (errno == 0 && v >= INT32_MIN && v <= INT32_MAX) {
            out.kind = LispNumber::kInteger;
            out.integer = static_cast<std::int32_t>(v);
            return out;
        }
    }
    out.kind = LispNumber::kReal;
    out.real = std::strtod(n.c_str(), nullptr);
    return out;
}

} // namespace platform
