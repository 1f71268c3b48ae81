/*
 * Checks printf-style formatting by the Windows rules, for wide and narrow text and for the
 * helpers that write into a caller's buffer. Strings of the other width are converted through the
 * ANSI code page, so the fixture sets one before each test and resets it afterwards. The wide
 * cases are stored as calls and run in a loop, while the narrow ones are formatted as their table
 * is built.
 */
#include "base/codepage.h"
#include "base/format.h"
#include "base/wintypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

using platform::Format;

class FormatTest : public ::testing::Test {
protected:
    // The byte strings in the cases are 936 text: D7 AE BA C5 reads as 桩号. Under another page the
    // same bytes would not give the expected characters.
    void SetUp() override { platform::SetAnsiCodePage(936); }
    void TearDown() override { platform::SetAnsiCodePage(0); }
};

struct WideCase {
    std::function<std::wstring()> run;
    std::wstring expected;
    int line;
};
// The lambda captures nothing, so the arguments have to be literals or other expressions that need
// no local variable of the test. The format string travels inside the variable arguments, which
// lets a row have no others.
#define W(expected, ...)                                                                                     \
    WideCase {                                                                                               \
        [] { return Format(__VA_ARGS__); }, expected, __LINE__                                               \
    }

// The size prefixes cut the argument: 70000 with %hd keeps its low 16 bits, 70000 - 65536 = 4464.
// In wide formats a precision on %S counts characters, not bytes, so %.2S gives two whole ones.
TEST_F(FormatTest, WideFormatsFollowTheWindowsRules) {
    const WideCase cases[] = {
        // integers and their sizes
        W(L"42", L"%d", 42),
        W(L"   42|42   |00042", L"%5d|%-5d|%05d", 42, 42, 42),
        W(L"+5  5 -5", L"%+d % d % d", 5, 5, -5),
        W(L"-123456", L"%ld", LONG(-123456)),
        W(L"-2147483648", L"%ld", LONG(INT_MIN)),
        W(L"ffffffff|  abcdef|ff  |", L"%lx|%8lx|%-4lx|", LONG(-1), LONG(0xABCDEF), LONG(255)),
        W(L"4294967295", L"%u", -1),
        W(L"-9223372036854775808", L"%I64d", LLONG_MIN),
        W(L"18446744073709551615", L"%I64u", ULLONG_MAX),
        W(L"123456789abcdef0", L"%I64x", 0x123456789ABCDEF0ULL),
        W(L"1099511627776 -1", L"%lld %I32d", 1LL << 40, -1),
        W(L"4464 -1", L"%hd %hd", 70000, 0xFFFF),
        W(L"2345|0A|7f", L"%hX|%02hX|%hhx", 0x12345, 0x0A, 0x17F),
        W(L"10 010 0xff 0XFF 0", L"%o %#o %#x %#X %#x", 8, 8, 255, 255, 0),
        W(L"0x00ff", L"%#06x", 255),
        W(L"007| -007|     007||0", L"%.3d|%5.3d|%08.3d|%.0d|%#.0o", 7, -7, 7, 0, 0),
        // strings and characters
        W(L"宽字符", L"%s", L"宽字符"),
        W(L"abc|桩号文件|wide", L"%S|%hs|%ls", "abc", "\xD7\xAE\xBA\xC5\xCE\xC4\xBC\xFE", L"wide"),
        W(L"ab    |    ab|ab|桩号", L"%-6s|%6.2s|%.2s|%.2S", L"ab", L"abcdef", L"abcdef",
          "\xD7\xAE\xBA\xC5\xCE\xC4"),
        W(L"(null)", L"%s", static_cast<const wchar_t*>(nullptr)),
        W(L"中a|x|y|  z", L"%c%c|%C|%hc|%3c", L'中', L'a', 'x', 'y', L'z'),
        W(L"Tarvel提示: 3 个", L"%s: %d 个", L"Tarvel提示", 3),
        // floating point
        W(L"3.141590", L"%f", 3.14159),
        W(L"2.67|3|3.1", L"%.2f|%.0f|%.1f", 2.675, 2.9, 3.14159),
        W(L"     3.142|3.142     |", L"%10.3f|%-10.3f|", 3.14159, 3.14159),
        W(L"+2.0|-000003.50|-0.000000", L"%+.1f|%010.2f|%f", 2.0, -3.5, -0.0),
        W(L"3.|3.e+00", L"%#.0f|%#.0e", 3.0, 3.0),
        W(L"1.234568e+04|1.200000E-04|1.5e+300", L"%e|%E|%.1e", 12345.678, 0.00012, 1.5e300),
        W(L"0.0001|1e-05|123456|1.23457e+06|100|0", L"%g|%g|%g|%g|%g|%g", 0.0001, 0.00001, 123456.0,
          1234567.0, 100.0, 0.0),
        W(L"1E-10|3.14|1.00000|2.5|1e+01", L"%G|%.3g|%#g|%g|%.0g", 1e-10, 3.14159, 1.0, 2.5, 12.0),
        W(L"1E-05", L"%G", 0.00001),
        W(L"0x1.8000000000000p+0|0x1.8p+0|-0X1.0P+1", L"%a|%.1a|%.1A", 1.5, 1.5, -2.0),
        W(L"1.5", L"%Lg", 1.5), // long double is double on Windows
        W(L"inf|-INF|nan|-nan(ind)|  inf", L"%f|%F|%f|%f|%05f", INFINITY, -INFINITY, NAN, -NAN, INFINITY),
        // width and precision from arguments
        W(L"    1|2    |3.14|1   ", L"%*d|%-*d|%.*f|%*d", 5, 1, 5, 2, 2, 3.14159, -4, 1),
        W(L"3.141590", L"%.*f", -3, 3.14159), // a negative precision is ignored
        // the rest
        W(L"0000000000001234", L"%p", reinterpret_cast<void*>(0x1234)),
        W(L"100% done%", L"100%% done%%"),
        W(L"%y 5|abc%", L"%y %d|abc%", 5),
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.run(), c.expected) << "case at line " << c.line;
}

TEST_F(FormatTest, PercentNIsRefused) {
    int written = -7;
    // The pointer is still consumed, otherwise %d would not find the 5. The start value -7 would
    // show a stored count, which would be 1 here.
    EXPECT_EQ(Format(L"a%nb%d", &written, 5), L"ab5");
    EXPECT_EQ(written, -7);
}

TEST_F(FormatTest, NumbersIgnoreTheLocale) {
    // The second locale is tried only if the first is not installed.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(Format(L"%.2f %g", 1.5, 2.25), L"1.50 2.25");
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // check above is an EXPECT, which lets a failure still reach this line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST_F(FormatTest, NarrowFormatsTakeNarrowStringsAndConvertWideOnes) {
    // In narrow formats the precision of %S counts bytes: with %.3S the first character takes two,
    // and the next would need a third and a fourth, so it is left out whole.
    struct Case {
        std::string got, expected;
    } cases[] = {
        {Format("%s|%S|%ls", "abc", L"桩号", L"x"), "abc|\xD7\xAE\xBA\xC5|x"},
        {Format("%hs|%c|%C|%lc", "n", 'c', L'号', L'w'), "n|c|\xBA\xC5|w"},
        {Format("%5.1f|%-4d|%I64d|%ld", 2.26, 7, -5LL, LONG(-9)), "  2.3|7   |-5|-9"},
        {Format("%.3S|", L"桩号文"), "\xD7\xAE|"}, // never half a character
        {Format("%012.3e", 1234.56), "0001.235e+03"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(FormatTest, BufferHelpers) {
    wchar_t w[6];
    EXPECT_EQ(_snwprintf(w, 6, L"%d", 12345), 5);
    EXPECT_STREQ(w, L"12345");
    // All six places are filled with digits, which is why the next check reads the buffer by
    // length and not as a terminated string.
    EXPECT_EQ(_snwprintf(w, 6, L"%d", 1234567), -1); // cut, no terminator
    EXPECT_EQ(std::wstring(w, 6), L"123456");
    EXPECT_EQ(swprintf_s(w, L"%s", L"abcde"), 5);
    // The size comes from the array: five characters and the terminator fit in six, six characters
    // do not. The failed call leaves an empty string, not a cut one.
    EXPECT_EQ(swprintf_s(w, L"%s", L"abcdef"), -1);
    EXPECT_STREQ(w, L"");
    EXPECT_EQ(_scwprintf(L"%05d%s", 1, L"ab"), 7);
    char n[4];
    EXPECT_EQ(sprintf_s(n, "%d", 123), 3);
    EXPECT_STREQ(n, "123");
    // Exactly four characters fit and are counted, but no place is left for a terminator, so n
    // must not be read as a string after this.
    EXPECT_EQ(_snprintf(n, 4, "%s", "abcd"), 4);
    // The length is in bytes of the code page: one character, two bytes in 936.
    EXPECT_EQ(_scprintf("%S", L"桩"), 2);
}

} // namespace
