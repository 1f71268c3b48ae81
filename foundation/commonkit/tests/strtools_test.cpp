/*
 * Pins the exact results of the kit's number and text helpers: tolerances, truncation, angles,
 * formatting, the several field splitters and the number validators. The splitters look alike but
 * differ in counting from 0 or 1, in keeping empty fields and in clearing the output array, so
 * most tests are tables of edge cases. Tests of configured values call StartKit first with the
 * INIT.ini text they need.
 */
#include "kit_test.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "mfc/collections.h"

#include <cmath>
#include <vector>

namespace {

using kittest::KitTest;

constexpr double kPi = 3.141592653589793;

// Copies the array into a vector, which has an operator== and can be compared with a literal list
// in one expectation.
std::vector<CString> ToVector(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

class NumbersTest : public KitTest {};

TEST_F(NumbersTest, TolerancesAndTheirDefaults) {
    EXPECT_DOUBLE_EQ(KV::ZERO(), 0.000001);
    // The limit itself still counts as zero; 0.0000011 lies just beyond it.
    EXPECT_TRUE(KV::ISZERO(0.000001));
    EXPECT_FALSE(KV::ISZERO(0.0000011));
    // With tolerance 0 even equal numbers do not match, while a negative tolerance selects the
    // default: a difference of 0.0000005 passes with -1.
    EXPECT_FALSE(KV::IsDoubleEQ(1.0, 1.0, 0));
    EXPECT_TRUE(KV::IsDoubleEQ(1.0, 1.0000005, -1));
    EXPECT_FALSE(KV::IsDoubleEQ(1.0, 1.000002));
}

TEST_F(NumbersTest, ConfiguredTolerancesAndSetDoubleEQ) {
    StartKit(L"[Precision]\r\nZERO=0.01\r\n[Software]\r\nTextWidthFactor=0.8\r\n");
    EXPECT_DOUBLE_EQ(KV::ZERO(), 0.01);
    EXPECT_DOUBLE_EQ(KV::GetTextWidthFactor(), 0.8);
    // The new tolerance takes effect at once and is also written to INIT.ini, with ten decimals.
    KV::SetDoubleEQ(0.0001);
    EXPECT_DOUBLE_EQ(KV::GetDoubleEQ(), 0.0001);
    EXPECT_NE(kittest::ReadText(L"T:\\kit\\INIT.ini").find(L"DoubleEQ=0.0001000000"), std::wstring::npos);
}

TEST_F(NumbersTest, TextWidthFactorNotAboveZeroGivesTheDefault) {
    // Zero and a negative factor are both refused, as text of no width or mirrored text would
    // result.
    for (const wchar_t* value : {L"0", L"-1"}) {
        StartKit(std::wstring(L"[Software]\r\nTextWidthFactor=") + value + L"\r\n");
        EXPECT_DOUBLE_EQ(KV::GetTextWidthFactor(), 0.7) << value;
    }
}

TEST_F(NumbersTest, SetDblPrecCutsTowardZero) {
    // A negative n cuts digits left of the decimal point, so 1234.5 with -2 gives 1200. Cutting is
    // not rounding: -2.567 with 1 gives -2.5. Scaled by 1000, 3000000.12345 is about 3000000123,
    // more than a 32-bit int holds.
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {3.14159, 2, 3.14},
        {-2.567, 1, -2.5},
        {1234.5, -2, 1200},
        {3000000.12345, 3, 3000000.123}, // survey coordinates do not overflow
        {-4500000.98765, 3, -4500000.987},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KV::SetDblPrec(c.x, c.n), c.expected, 1e-9) << c.x;
}

TEST_F(NumbersTest, Angles) {
    // The order of the angles matters: a quarter turn forward from the first to the second passes,
    // the same turn backward does not.
    EXPECT_TRUE(KV::IsDirectAngles(0, kPi / 2));
    EXPECT_FALSE(KV::IsDirectAngles(0, -kPi / 2));
    EXPECT_FALSE(KV::IsDirectAngles(0, 0));
    EXPECT_FALSE(KV::IsDirectAngles(0, kPi));
    // The comparison goes round the circle: the two angles lie 0.0002 apart across 0, although
    // their plain difference is almost 2 pi.
    EXPECT_TRUE(KV::IsAnglEqual(0.0001, 2 * kPi - 0.0001, 0.001));
    EXPECT_TRUE(KV::IsAnglEqual(1.0, 1.0005, 0.001));
    EXPECT_FALSE(KV::IsAnglEqual(1.0, 1.1, 0.001));
}

TEST_F(NumbersTest, Formatting) {
    // The second argument 1 selects hexadecimal, 0 decimal.
    EXPECT_EQ(KV::IntToStr(255, 1), L"FF");
    EXPECT_EQ(KV::IntToStr(-12, 0), L"-12");
    EXPECT_EQ(KV::FloatToStr(2.5, 3), L"2.500");
    EXPECT_EQ(KV::FloatToStr(0.0001, 10), L"0.0001000000");
    EXPECT_EQ(KV::FixLenStr(L"ab", 4, true), L"  ab");
    EXPECT_EQ(KV::FixLenStr(L"ab", 4, false), L"ab  ");
    // The length is a minimum: longer text is returned whole, not cut.
    EXPECT_EQ(KV::FixLenStr(L"abcdef", 4, false), L"abcdef");
    EXPECT_TRUE(KV::IsNULL(nullptr));
    EXPECT_TRUE(KV::IsNULL(L""));
    EXPECT_FALSE(KV::IsNULL(L"x"));
    EXPECT_EQ(KV::AdjustString(L"道路abc", 1, true), 1);
}

class SplitTest : public KitTest {};

TEST_F(SplitTest, GetWordFromStr) {
    // The separator changes the rules. Runs of blanks count as one and leading ones are skipped,
    // but each comma ends a field, so "a,,b" has an empty field 1. With '(' the text is read as a
    // list and a nested list is one element. Outer blanks and quotes are removed, and an index
    // past the end gives empty text.
    struct Case {
        const wchar_t* text;
        int index;
        wchar_t sep;
        const wchar_t* expected;
    } cases[] = {
        {L"  a   b c", 1, L' ', L"b"},   {L"  a   b c", 2, L' ', L"c"},
        {L"a\tb c", 0, L' ', L"a\tb"},   {L"(1 (2 3) 4)", 1, L'(', L"(2 3)"},
        {L"(1 (2 3) 4)", 2, L'(', L"4"}, {L"a,,b", 1, L',', L""},
        {L"a,,b", 2, L',', L"b"},        {L"x,\"y\"", 1, L',', L"y"},
        {L"a,b", 5, L',', L""},          {L" a , b ", 1, L',', L"b"},
        {L"a;b", 0, L';', L"a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KV::GetWordFromStr(c.text, c.index, c.sep), c.expected) << c.text << " #" << c.index;
}

TEST_F(SplitTest, SeparateStringAppends) {
    CStringArray fields;
    // The result is the size of the whole array and not the number of fields added: 2, then 4,
    // then still 4 because ",,," holds no field.
    EXPECT_EQ(KV::SeparateString(L",,a,,b,,", L',', fields, false), 2);
    EXPECT_EQ(KV::SeparateString(L",,a,,b,,", L',', fields, false), 4);
    EXPECT_EQ(KV::SeparateString(L",,,", L',', fields, false), 4);
    // A bracket is not accepted as separator; the result is 0 although the array still holds four
    // fields.
    EXPECT_EQ(KV::SeparateString(L"a(b", L'(', fields, false), 0);
}

TEST_F(SplitTest, SeparateStringQuotes) {
    // With quotes on, a quoted part is a field of its own even when no comma follows it, so "a,b"x
    // gives two fields. A quote left open takes the rest of the text, commas included.
    struct Case {
        const wchar_t* text;
        bool quotes;
        std::vector<CString> expected;
    } cases[] = {
        {L"\"a,b\",c", true, {L"a,b", L"c"}},          {L"\"a,b\",c", false, {L"\"a", L"b\"", L"c"}},
        {L"\"a,b\"x,c", true, {L"a,b", L"x", L"c"}},   {L"ab\"c,d\",e", true, {L"ab", L"c,d", L"e"}},
        {L"a\\\"b,c\",d", true, {L"a\\\"b,c", L",d"}}, {L"\"open,end", true, {L"open,end"}},
    };
    for (const Case& c : cases) {
        CStringArray fields;
        KV::SeparateString(c.text, L',', fields, c.quotes);
        EXPECT_EQ(ToVector(fields), c.expected) << c.text;
    }
    // This overload returns one field, counted from 0. The double blank makes no empty field, so c
    // is number 2, and an index outside the range gives empty text.
    EXPECT_EQ(KV::SeparateString(L"a b  c", L' ', 2, false), L"c");
    EXPECT_EQ(KV::SeparateString(L"a b  c", L' ', 3, false), L"");
    EXPECT_EQ(KV::SeparateString(L"a b  c", L' ', -1, false), L"");
}

TEST_F(SplitTest, OldSplitters) {
    CStringArray items;
    EXPECT_EQ(KVOLD::DisCommaString(L"\"x\",,\"y\"", items, true), 2);
    EXPECT_EQ(ToVector(items), (std::vector<CString>{L"x", L"y"}));
    // The array is reused on purpose: item 1 reads " b" and no longer "y", so DisCommaString
    // clears it first. The blank after the comma is kept.
    EXPECT_EQ(KVOLD::DisCommaString(L"a, b", items, false), 2);
    EXPECT_EQ(items[1], L" b");

    CStringArray words;
    words.Add(L"keep");
    // DisSpaceString appends instead, and its result 3 includes the "keep" already there.
    EXPECT_EQ(KVOLD::DisSpaceString(L"  a\tb c  ", words), 3);
    EXPECT_EQ(ToVector(words), (std::vector<CString>{L"keep", L"a\tb", L"c"}));
    EXPECT_EQ(KVOLD::DisSpaceString(L"   ", words), 0);
    CStringArray tabs;
    // Tabs separate in this text, which has no blanks, whereas the tab in "a\tb" above stayed
    // inside its word.
    EXPECT_EQ(KVOLD::DisSpaceString(L"x\t\ty", tabs), 2);

    // getnumofStr counts from 1. A number past the end gives the last field, so 7 on three fields
    // gives "c", but 0 gives empty text.
    struct Case {
        const wchar_t* text;
        int k;
        const wchar_t* expected;
    } cases[] = {
        {L"a, b ,c", 2, L"b"}, {L"a, b ,c", 7, L"c"}, {L"a, b ,c", 0, L""},
        {L"abc", 1, L"abc"},   {L"", 3, L""},         {L"1,\"q\",3", 2, L"q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVOLD::getnumofStr(c.text, c.k), c.expected) << c.text << " #" << c.k;
}

TEST_F(SplitTest, NthOfAListText) {
    // Nth counts from 0 and normalises what it reads: nil becomes Nil, .5 becomes 0.5 and +7
    // becomes 7. Strings keep their quotes unless the last argument is true.
    const wchar_t* list = L"(1 \"two\" (3 4) nil)";
    EXPECT_EQ(KV::Nth(list, 0, false), L"1");
    EXPECT_EQ(KV::Nth(list, 1, false), L"\"two\"");
    EXPECT_EQ(KV::Nth(list, 1, true), L"two");
    EXPECT_EQ(KV::Nth(list, 2, false), L"(3 4)");
    EXPECT_EQ(KV::Nth(list, 3, false), L"Nil");
    EXPECT_EQ(KV::Nth(L"(.5 +7 -.25)", 0, false), L"0.5");
    EXPECT_EQ(KV::Nth(L"(.5 +7 -.25)", 1, false), L"7");
    EXPECT_EQ(KV::Nth(L"(.5 +7 -.25)", 2, false), L"-0.25");
    EXPECT_EQ(KV::Nth(L"(1, 2)", 1, false), L"2");
    EXPECT_EQ(KV::Nth(L"(\"a\\\"b\" (\"x)\" 1))", 0, false), L"\"a\"b\"");
    // The bracket inside the quoted "x)" does not close the inner list.
    EXPECT_EQ(KV::Nth(L"(\"a\\\"b\" (\"x)\" 1))", 1, false), L"(\"x)\" 1)");
    EXPECT_EQ(KV::Nth(L"(x 1)", 1, false), L"\"\""); // an unknown element is not consumed
}

TEST_F(SplitTest, NumberValidators) {
    // The sign decides several answers: "0" is zero but not plus, while "+0" is plus but not zero.
    // Outer blanks are ignored, and exponents such as 1e5 are refused.
    struct Case {
        const wchar_t* text;
        bool num, zero, plusNum, isInt, plusInt;
    } cases[] = {
        {L"3.5", true, false, true, false, false},   {L"-0", true, false, false, true, false},
        {L"+0", true, false, true, true, true},      {L"0.0", true, true, false, false, false},
        {L".", true, true, false, false, false},     {L"1e5", false, false, false, false, false},
        {L"1-", false, false, false, false, false},  {L"1.2.3", false, false, false, false, false},
        {L"-", true, false, false, true, false},     {L"", false, false, false, false, false},
        {L" 12 ", true, false, true, true, true},    {L"   ", true, true, false, true, false},
        {L"-12", true, false, false, true, false},   {L"+-1", false, false, false, false, false},
        {L"12a", false, false, false, false, false}, {L"0", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KV::IsNum(c.text), c.num) << "[" << c.text << "]";
        EXPECT_EQ(KV::IsZero(c.text), c.zero) << "[" << c.text << "]";
        EXPECT_EQ(KV::IsPlusNum(c.text), c.plusNum) << "[" << c.text << "]";
        EXPECT_EQ(KV::IsInt(c.text), c.isInt) << "[" << c.text << "]";
        EXPECT_EQ(KV::IsPlusInt(c.text), c.plusInt) << "[" << c.text << "]";
    }
    EXPECT_FALSE(KV::IsNum(nullptr));
}

} // namespace
