// A number as LISP's reader reads a token: the rule of the LISP interpreter
// and of the suite's readers of LISP list text into result buffers.
#pragma once
#pragma GCC visibility push(default)

#include <cstdint>
#include <string_view>

namespace platform {

struct LispNumber {
    enum Kind { kNone, kInteger, kReal };
    Kind kind = kNone;
    std::int32_t integer = 0; // kInteger
    double real = 0;          // kReal
};

// The whole token is an optional sign, decimal digits with at most one full
// stop among them, and an optional exponent (e or E, an optional sign and
// at least one more character, all digits) after at least one digit. Without
// a full stop or an exponent and within 32 bits it is an integer ("-3",
// "+4"); otherwise a real ("1.", ".5", "1e2", "3000000000"). Any other token
// is no number ("", "-", "abc", "1x", "1.2.3", "1e").
LispNumber ReadLispNumber(std::wstring_view token);

} // namespace platform

#pragma GCC visibility pop
