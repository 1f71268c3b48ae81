/*
 * Runs a table of tokens through ReadLispNumber and compares the kind, then the value that goes
 * with that kind. A token must be a number as a whole: trailing characters, a bare sign or an
 * exponent without digits give kNone.
 */
#include "base/lispnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Narrows each character separately, with no real encoding; it serves only the failure messages,
// where a non-ASCII token may be garbled.
std::string Narrow(std::wstring_view w) {
    return std::string(w.begin(), w.end());
}

TEST(LispNumberTest, ReadsATokenAsLispsReaderDoes) {
    using K = platform::LispNumber;
    // One double column serves both kinds, since a double holds every 32-bit integer exactly.
    // 2147483647 is the last positive integer and 2147483648 already a real.
    const struct {
        const wchar_t* token;
        K::Kind kind;
        double value; // the integer's or the real's value
    } cases[] = {
        {L"0", K::kInteger, 0},
        {L"42", K::kInteger, 42},
        {L"-3", K::kInteger, -3},
        {L"+4", K::kInteger, 4},
        {L"007", K::kInteger, 7},
        {L"2147483647", K::kInteger, 2147483647.0},
        {L"-2147483648", K::kInteger, -2147483648.0},
        // Beyond 32 bits an integer token is a real.
        {L"2147483648", K::kReal, 2147483648.0},
        {L"-99999999999999999999", K::kReal, -1e20},
        {L"2.5", K::kReal, 2.5},
        {L"1.", K::kReal, 1},
        {L".5", K::kReal, 0.5},
        {L"-.5", K::kReal, -0.5},
        {L"1e2", K::kReal, 100},
        {L"1E2", K::kReal, 100},
        {L"1.5e-1", K::kReal, 0.15},
        {L"1e+3", K::kReal, 1000},
        {L"1.e1", K::kReal, 10},
        {L"1e999", K::kReal, HUGE_VAL},
        {L"", K::kNone, 0},
        {L"-", K::kNone, 0},
        {L"+", K::kNone, 0},
        {L".", K::kNone, 0},
        {L"abc", K::kNone, 0},
        {L"1x", K::kNone, 0},
        {L"x1", K::kNone, 0},
        {L"1.2.3", K::kNone, 0},
        {L"--1", K::kNone, 0},
        {L"1e", K::kNone, 0},
        {L"1e+", K::kNone, 0},
        {L"e5", K::kNone, 0},
        {L".e5", K::kNone, 0},
        {L"1e2.5", K::kNone, 0},
        {L"1e2e3", K::kNone, 0},
        {L"1 2", K::kNone, 0},
        {L"0x10", K::kNone, 0},
        {L"nan", K::kNone, 0},
        {L"inf", K::kNone, 0},
        {L"\uFF11", K::kNone, 0}, // a full-width digit
    };
    for (const auto& c : cases) {
        const platform::LispNumber n = platform::ReadLispNumber(c.token);
        EXPECT_EQ(n.kind, c.kind) << Narrow(c.token);
        // Only the member that matches the kind is compared; for kNone the value column is not
        // looked at.
        if (c.kind == K::kInteger) EXPECT_EQ(n.integer, static_cast<long long>(c.value)) << Narrow(c.token);
        if (c.kind == K::kReal) EXPECT_DOUBLE_EQ(n.real, c.value) << Narrow(c.token);
    }
}

} // namespace
