/*
 * Checks Windows-named number parsing and string comparison at the points where another C library
 * could differ: text that is no number, values out of range, and letters outside ASCII.
 */
#include "base/crt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(Crt, NumbersParseAsWindowsDoes) {
    // Parsing is decimal and stops at the first character that does not fit, so 0x1F gives 0. Out
    // of range, the int functions clamp: 99999999999 becomes INT_MAX, while _wtoi64 keeps it.
    struct IntCase {
        const wchar_t* text;
        long long asInt, asInt64;
    } ints[] = {
        {L"42", 42, 42},
        {L"  -17abc", -17, -17},
        {L"+8", 8, 8},
        {L"abc", 0, 0},
        {L"", 0, 0},
        {L"0x1F", 0, 0},
        {L"99999999999", INT_MAX, 99999999999LL},
        {L"-99999999999", INT_MIN, -99999999999LL},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(_wtoi(c.text), c.asInt) << c.text;
        EXPECT_EQ(_wtol(c.text), c.asInt) << c.text;
        EXPECT_EQ(_wtoi64(c.text), c.asInt64) << c.text;
    }
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(_atoi64("-5000000000"), -5000000000LL);

    struct RealCase {
        const wchar_t* text;
        double value;
    } reals[] = {
        {L"3.25", 3.25}, {L" -1.5e3m", -1500.0}, {L"K12", 0.0}, {L".5", 0.5}, {L"1,5", 1.0}, {L"", 0.0},
    };
    for (const RealCase& c : reals)
        EXPECT_EQ(_wtof(c.text), c.value) << c.text;
    const wchar_t* end = nullptr;
    // The end pointer lands on the plus sign, just past the four characters of 12.5.
    const wchar_t* text = L"12.5+3";
    EXPECT_EQ(platform::ParseDouble(text, &end), 12.5);
    EXPECT_EQ(end, text + 4);
    EXPECT_TRUE(std::isinf(_wtof(L"1e999")));
}

TEST(Crt, CaseInsensitiveComparisonFoldsAsciiOnly) {
    EXPECT_EQ(_wcsicmp(L"Draw.DWG", L"draw.dwg"), 0);
    EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
    EXPECT_GT(_wcsicmp(L"a", L"_"), 0);   // compared in lower case
    EXPECT_NE(_wcsicmp(L"Ａ", L"ａ"), 0); // full-width letters do not fold
    EXPECT_EQ(_wcsicmp(L"桩号", L"桩号"), 0);
    EXPECT_EQ(_wcsnicmp(L"ABCx", L"abcy", 3), 0);
    EXPECT_EQ(_stricmp("Road", "rOAD"), 0);
    EXPECT_LT(_strnicmp("ab", "AC", 2), 0);
    // An array, not a literal, because both functions change the text in place.
    wchar_t s[] = L"abC桩";
    EXPECT_STREQ(_wcsupr(s), L"ABC桩");
    EXPECT_STREQ(_wcslwr(s), L"abc桩");
}

} // namespace
