// Stake codes from file titles: only a plain name may name the road's files.
#include "reporttables/records/stakecode.h"

#include <gtest/gtest.h>

namespace {

TEST(StakeCodeTest, OnlyAPlainNameNamesFiles) {
    const struct {
        const wchar_t* code;
        bool usable;
    } rows[] = {{L"K1", true},      {L"主线A", true},   {L"a.b", true},     {L"", false},
                {L"..", false},     {L".", false},      {L"..\\x", false},  {L"a/b", false},
                {L"C:x", false},    {L"a\tb", false},   {L"a\x7f", false},  {L"a?b", false}};
    for (const auto& row : rows)
        EXPECT_EQ(reporttables::IsUsableStakeCode(row.code), row.usable) << static_cast<int>(row.code[0]);
}

} // namespace
