/*
 * Feeds ReadDecimalWhole accepted and refused wide strings and checks both the verdict it returns
 * and what it leaves in the caller's variable.
 */
#include "base/wholenumber.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalWholeTest, ReadsTheWholeTextAsASignAndDigits) {
    const struct {
        const wchar_t* text;
        bool reads;
        long long value;
    } cases[] = {
        {L"0", true, 0},
        {L"42", true, 42},
        {L" +7\t", true, 7},
        {L"-15", true, -15},
        {L"007", true, 7},
        {L"9223372036854775807", true, 9223372036854775807LL},
        {L"-9223372036854775808", true, -9223372036854775807LL - 1},
        {L"9223372036854775808", false, 0},
        {L"-9223372036854775809", false, 0},
        {L"", false, 0},
        {L"  ", false, 0},
        {L"-", false, 0},
        {L"abc", false, 0},
        {L"12x", false, 0},
        {L"1.0", false, 0},
        {L"1e2", false, 0},
        {L"--1", false, 0},
        {L"1 2", false, 0},
        {L"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // No accepted row has the value -3, so a refusal that wrote anything, even 0, fails the
        // second check below.
        long long value = -3;
        EXPECT_EQ(platform::ReadDecimalWhole(c.text, value), c.reads) << c.text;
        EXPECT_EQ(value, c.reads ? c.value : -3) << c.text;
    }
    // A null text is kept out of the table, where each row's text is streamed into the failure
    // message.
    long long value = 5;
    EXPECT_FALSE(platform::ReadDecimalWhole(nullptr, value));
    EXPECT_EQ(value, 5);
}

} // namespace
