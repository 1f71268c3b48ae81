// The calculation's small helpers: the no-elevation mark, stake ranges
// clipped to another, number texts, an array of owned objects emptied.
#include "sectionwork/calc/sectionutil.h"

#include "mfc/object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The mark covers values from 9999 up to but not including 10000, on the positive side only:
// -9999.5 is an ordinary value. NaN has its own row because converting it to an integer is
// undefined in C++, so the answer false must not rest on such a cast.
TEST(SectionUtil, TheNoElevationMarkIsAnyValueWhoseIntegerPartIs9999) {
    const struct {
        double value;
        bool mark;
    } rows[] = {{9999.0, true},    {9999.999, true},
                {9998.999, false}, {10000.0, false},
                {-9999.5, false},  {0.0, false},
                {123.456, false},  {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& row : rows)
        EXPECT_EQ(IsNoElev(row.value), row.mark) << row.value;
}

TEST(SectionUtil, AStakeRangeIsClippedOrTouchesOnly) {
    const struct {
        double a, b;
        int result;
        double from, to;
    } rows[] = {
        {20, 30, 0, 10, 20},      // only touching
        {15, 30, 1, 15, 20},      //
        {0, 15, 1, 10, 15},       //
        {12, 18, 1, 12, 18},      // inside
        {19.9995, 30, 0, 10, 20}, // closer than a stake's tolerance: touching
        {-5, 9.9995, 0, 10, 20},  // the same at the start
        {30, 40, 0, 10, 20},      // apart
        {0, 100, 1, 10, 20},      // around it
    };
    for (const auto& row : rows) {
        // Set anew for each row, since the call may narrow them.
        double from = 10, to = 20;
        EXPECT_EQ(IntersectStakeRange(from, to, row.a, row.b), row.result) << row.a << " " << row.b;
        EXPECT_DOUBLE_EQ(from, row.from) << row.a << " " << row.b;
        EXPECT_DOUBLE_EQ(to, row.to) << row.a << " " << row.b;
    }
}

// The decimals are an upper limit that also rounds, so 1.23456 at 3 gives 1.235. Only zeros after
// the decimal point go: 100 keeps both of its own. FormatDouble3 trims nothing.
TEST(SectionUtil, NumberTextsLoseTheirTrailingZeros) {
    const struct {
        double value;
        int decimals;
        const wchar_t* text;
    } rows[] = {{100, 3, L"100"},   {2.5, 3, L"2.5"},       {12.300, 3, L"12.3"},
                {12.000, 3, L"12"}, {0, 3, L"0"},           {-0.25, 3, L"-0.25"},
                {10.0, 1, L"10"},   {1.23456, 3, L"1.235"}, {500000.1, 3, L"500000.1"}};
    for (const auto& row : rows)
        EXPECT_EQ(FloatToStrTrimZero(row.value, row.decimals), CString(row.text)) << row.value;
    EXPECT_EQ(FormatDouble3(2.5), CString(L"2.500"));
    EXPECT_EQ(FormatInt(-12), CString(L"-12"));
}

int g_deleted = 0;
// CPtrArray holds untyped pointers, so the count rises only if the helper deletes through a type
// whose destructor is virtual.
class CountedItem : public CObject {
public:
    ~CountedItem() override { ++g_deleted; }
};

TEST(SectionUtil, DeletingAnArrayOfOwnedObjectsSkipsItsNullEntries) {
    g_deleted = 0;
    CPtrArray items;
    items.Add(new CountedItem);
    items.Add(nullptr);
    items.Add(new CountedItem);
    items.Add(nullptr);
    DeletePtrArray(items);
    EXPECT_EQ(g_deleted, 2);
    EXPECT_EQ(items.GetSize(), 0);
    DeletePtrArray(items); // an empty array stays empty
    EXPECT_EQ(g_deleted, 2);
}

} // namespace
