/*
 * Checks the conversions between wide text and bytes: the ANSI code page and how it is chosen, the
 * double-byte page 936, three ISO 8859 pages, UTF-8 and UTF-16, and the Win32 functions with their
 * size and flag rules. Most tests walk a table of inputs and put each row through several entry
 * points that must agree. Tests that rely on the ANSI code page use the fixture, which sets it to
 * 936 first; the environment test runs its checks in child processes instead. wchar_t is taken as
 * 32 bits wide, so a character above U+FFFF is one unit of wide text.
 */
#include "base/codepage.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iconv.h>

namespace {

using namespace platform;

// GBK bytes of "桩号文件" and "Tarvel提示".
const std::string kStakeFileGbk = "\xD7\xAE\xBA\xC5\xCE\xC4\xBC\xFE";
// Six ASCII bytes and two pairs: ten bytes for eight characters.
const std::string kTipGbk = "Tarvel\xCC\xE1\xCA\xBE";

// The ANSI code page outlasts a single call, so each test starts by setting 936 and does not
// depend on the environment or on a page another test chose.
class CodePage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SetAnsiCodePage(936)); }
    void TearDown() override { SetAnsiCodePage(0); }
};

TEST_F(CodePage, GbkRoundTripOfChineseText) {
    struct Case {
        std::wstring wide;
        std::string gbk;
    } cases[] = {
        {L"桩号文件", kStakeFileGbk}, {L"Tarvel提示", kTipGbk}, {L"", ""}, {L"plain ascii", "plain ascii"}};
    // Each row goes through the ANSI functions and through those that take a page, once as 936 and
    // once as CP_ACP; with 936 current all must give the same.
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiToWide(c.gbk), c.wide);
        EXPECT_EQ(WideToAnsi(c.wide), c.gbk);
        EXPECT_EQ(ToWide(c.gbk, 936), c.wide);
        EXPECT_EQ(FromWide(c.wide, CP_ACP), c.gbk);
    }
    // 0x80 is a character by itself here, not a lead byte waiting for its trail.
    EXPECT_EQ(ToWide("\x80", 936), L"\u20AC"); // the euro sign of code page 936
}

TEST_F(CodePage, AnsiCodePageIsSettable) {
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(GetOEMCP(), 936u);
    ASSERT_TRUE(SetAnsiCodePage(1252));
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(AnsiToWide("caf\xE9"), L"café");
    EXPECT_EQ(WideToAnsi(L"café"), "caf\xE9");
    EXPECT_EQ(AnsiToWide("\x81\x8D"),
              std::wstring(L"\u0081\u008D")); // undefined in 1252, kept as Windows does
    // A page without a conversion is refused and the current one stays, as the next line checks.
    EXPECT_FALSE(SetAnsiCodePage(12345));
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_TRUE(IsValidCodePage(936));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_FALSE(IsValidCodePage(12345));
}

TEST(CodePageDefault, EnvironmentVariableChoosesTheAnsiCodePage) {
    // In this style gtest runs the test program afresh for each death test, so the child reads the
    // variable itself instead of inheriting a code page already chosen in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SUITE_ANSI_CODEPAGE", "1252", 1);
    // The statement runs in the child; its exit code carries the result of the comparison back, 0
    // for a match.
    EXPECT_EXIT(std::exit(AnsiCodePage() == 1252 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    setenv("SUITE_ANSI_CODEPAGE", "bogus", 1);
    // A value that is no code page falls back to 936, the same as no value at all.
    EXPECT_EXIT(std::exit(AnsiCodePage() == 936 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    unsetenv("SUITE_ANSI_CODEPAGE");
    EXPECT_EXIT(std::exit(AnsiCodePage() == 936 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(CodePage, UnrepresentableCharactersBecomeTheDefaultCharacter) {
    bool used = false;
    EXPECT_EQ(FromWide(L"a\u0E01b", 936, &used), "a?b"); // Thai letter: not in GBK
    EXPECT_TRUE(used);
    EXPECT_EQ(FromWide(L"桩", 936, &used), "\xD7\xAE");
    // The flag is true from the call before, so this also shows that a conversion without
    // substitution clears it.
    EXPECT_FALSE(used);
    // One wide character above U+FFFF gives one '?', not one for each half of a surrogate pair.
    EXPECT_EQ(FromWide(L"\U0001F600", 936), "?");
    EXPECT_EQ(FromWide(L"\xD83D\xDE00", 65001), "\xF0\x9F\x98\x80"); // a surrogate pair is joined
    // UTF-8 can write U+FFFD itself, so a lone surrogate becomes EF BF BD and not '?'.
    EXPECT_EQ(FromWide(std::wstring(1, wchar_t(0xD800)), 65001), "\xEF\xBF\xBD");
    // Invalid multibyte input becomes U+FFFD.
    EXPECT_EQ(ToWide("a\xD7", 936), L"a\uFFFD");           // lead byte without its trail
    EXPECT_EQ(ToWide("\xE6\xA1x", 65001), L"\uFFFDx");     // truncated UTF-8 sequence: one U+FFFD
    EXPECT_EQ(ToWide("\xC0\xAF", 65001), L"\uFFFD\uFFFD"); // overlong form
}

// The ISO 8859 pages kept as the platform's own tables: every byte reads as
// the system's converter reads it and writes back as the same byte, through
// both the platform's functions and the Win32 ones; a character the page
// lacks becomes the default character.
TEST_F(CodePage, Iso8859PagesOfTheirOwnTablesReadAsTheSystemConverter) {
    const struct {
        UINT page;
        const char* iconvName;
        std::wstring sample;  // letters of the page
        // Some literals are split because a hex escape takes in every hex digit after it: \xF3
        // followed directly by d would be read as \xF3d.
        std::string bytes;    // their bytes
        // ISO-8859-15 has the euro sign at 0xA4, where ISO-8859-1 has the currency sign, so each
        // page lacks the other's character.
        std::wstring lacking; // a character the page lacks
    } cases[] = {
        {28591, "ISO-8859-1", L"café ÿ", "caf\xE9 \xFF", L"€"},
        {28592, "ISO-8859-2", L"Žďár Łódź",
         "\xAE\xEF\xE1r \xA3\xF3"
         "d\xBC",
         L"ñ€"},
        {28605, "ISO-8859-15", L"€ Œuvre Šž", "\xA4 \xBCuvre \xA6\xB8", L"¤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_TRUE(IsValidCodePage(c.page));
        // "WCHAR_T" makes iconv write the host's own wide characters, which compare directly with
        // ToWide().
        iconv_t system = iconv_open("WCHAR_T", c.iconvName);
        // iconv_open() reports failure as -1 cast to its handle type, not as null.
        ASSERT_NE(system, reinterpret_cast<iconv_t>(-1));
        for (int b = 0; b < 256; ++b) {
            char in[1] = {static_cast<char>(b)};
            // iconv() moves the pointers and counts down what is left, so all of them are set up
            // again for each byte.
            wchar_t expected[2] = {};
            char* from = in;
            std::size_t fromLeft = 1;
            char* to = reinterpret_cast<char*>(expected);
            std::size_t toLeft = sizeof expected;
            ASSERT_NE(iconv(system, &from, &fromLeft, &to, &toLeft), static_cast<std::size_t>(-1)) << b;
            const std::string byte(1, static_cast<char>(b));
            ASSERT_EQ(ToWide(byte, c.page), std::wstring(1, expected[0])) << b;
            // Starts as true so that the check below fails if the call leaves it alone.
            bool used = true;
            ASSERT_EQ(FromWide(std::wstring(1, expected[0]), c.page, &used), byte) << b;
            EXPECT_FALSE(used);
        }
        iconv_close(system);
        EXPECT_EQ(ToWide(c.bytes, c.page), c.sample);
        EXPECT_EQ(FromWide(c.sample, c.page), c.bytes);
        wchar_t wide[32] = {};
        // The strict flag must not refuse these bytes, since each has a character. With an
        // explicit count no terminator is added, so the result is the number of letters.
        EXPECT_EQ(MultiByteToWideChar(c.page, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                      static_cast<int>(c.bytes.size()), wide, 32),
                  static_cast<int>(c.sample.size()));
        EXPECT_EQ(std::wstring(wide, c.sample.size()), c.sample);
        bool used = false;
        // One default character for each one lacking: two for the 28592 row, one for the others.
        EXPECT_EQ(FromWide(c.lacking, c.page, &used), std::string(c.lacking.size(), '?'));
        EXPECT_TRUE(used);
        char narrow[8] = {};
        EXPECT_EQ(WideCharToMultiByte(c.page, 0, c.lacking.data(), static_cast<int>(c.lacking.size()), narrow,
                                      8, "#", nullptr),
                  static_cast<int>(c.lacking.size()));
        // The buffer starts zeroed, which ends the string here; the call itself wrote no
        // terminator.
        EXPECT_EQ(std::string(narrow), std::string(c.lacking.size(), '#'));
    }
    // A page with a table of its own can also serve as the ANSI code page.
    ASSERT_TRUE(SetAnsiCodePage(28592));
    EXPECT_EQ(AnsiToWide("\xAE"), L"Ž");
}

TEST(Utf, Utf8AndUtf16Forms) {
    // One, three and four bytes in UTF-8; one, one and two units in UTF-16.
    const std::wstring text = L"A中\U0001F600";
    EXPECT_EQ(WideToUtf8(text), "A\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide("A\xE4\xB8\xAD\xF0\x9F\x98\x80"), text);
    EXPECT_EQ(WideToUtf16(text), std::u16string(u"A中\U0001F600"));
    EXPECT_EQ(Utf16ToWide(u"A中\U0001F600"), text);
    const std::string le = WideToUtf16LE(text);
    // The length is given because the bytes contain zeros, where a plain literal would end. Low
    // byte first: 41 00 is U+0041, 2D 4E is U+4E2D, then the pair D83D DE00.
    EXPECT_EQ(le, std::string("\x41\x00\x2D\x4E\x3D\xD8\x00\xDE", 8));
    EXPECT_EQ(Utf16LEToWide(le.data(), le.size()), text);
    EXPECT_EQ(Utf16LEToWide(le.data(), 3), L"A"); // an odd last byte is ignored
    // 1 + 1 + 2 units; the wide text itself has three.
    EXPECT_EQ(Utf16Length(text), 4u);
    // A lone surrogate passes through both ways.
    const std::u16string lone = {u'a', char16_t(0xDC00), u'b'};
    // UTF-16 to wide and back must lose nothing, so the unit DC00 stays as it is; only the way to
    // UTF-8 replaces it.
    EXPECT_EQ(WideToUtf16(Utf16ToWide(lone)), lone);
}

// The one UTF-8 decoder: what is valid, and what each invalid form decodes to
// (one U+FFFD per maximal invalid subpart) and where it stops.
TEST(Utf, Utf8DecoderTable) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        // Offset of the first byte that is not part of a valid sequence; compared only for invalid
        // rows.
        std::size_t firstInvalid;
        // How many U+FFFD a row gets depends on how far its bytes could still begin a valid
        // character. E4 B8 could, so the cut-off pair gives one; after E0 the second byte must be
        // A0-BF, so E0 80 AF gives three. In the GBK row B5 and C0 fail singly, while C2 B7
        // happens to be valid and reads as U+00B7.
        std::wstring lenient;
    } cases[] = {
        {"ascii", "abc", true, 0, L"abc"},
        {"two bytes", "\xC2\xA9", true, 0, L"\u00A9"},
        {"three bytes", "\xE4\xB8\xAD", true, 0, L"中"},
        {"four bytes", "\xF0\x9F\x98\x80", true, 0, L"\U0001F600"},
        {"highest", "\xF4\x8F\xBF\xBF", true, 0, std::wstring(1, wchar_t(0x10FFFF))},
        {"empty", "", true, 0, L""},
        {"lone continuation", "a\x80z", false, 1, L"a\uFFFDz"},
        {"C0 overlong", "\xC0\xAF", false, 0, L"\uFFFD\uFFFD"},
        {"E0 overlong", "\xE0\x80\xAF", false, 0, L"\uFFFD\uFFFD\uFFFD"},
        {"F0 overlong", "\xF0\x8F\xBF\xBF", false, 0, L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"high surrogate", "\xED\xA0\x80", false, 0, L"\uFFFD\uFFFD\uFFFD"},
        {"low surrogate", "x\xED\xBF\xBF", false, 1, L"x\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, 0, L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 lead", "\xF5\x80", false, 0, L"\uFFFD\uFFFD"},
        {"FF byte", "\xFF", false, 0, L"\uFFFD"},
        {"truncated at end", "ab\xE4\xB8", false, 2, L"ab\uFFFD"},
        {"lead byte at end", "ab\xE4", false, 2, L"ab\uFFFD"},
        {"four-byte lead at end", "\xF0", false, 0, L"\uFFFD"},
        {"truncated before ASCII", "\xE6\xA1x", false, 0, L"\uFFFDx"},
        {"GBK bytes", "\xB5\xC0\xC2\xB7", false, 0, L"\uFFFD\uFFFD\u00B7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects 99, so an offset that was never set fails the comparison.
        std::size_t at = 99;
        EXPECT_EQ(IsValidUtf8(c.bytes, &at), c.valid);
        if (!c.valid) {
            EXPECT_EQ(at, c.firstInvalid);
        }
        // Old contents must be replaced, also by the empty result of the empty row.
        std::wstring strict = L"junk";
        EXPECT_EQ(StrictUtf8ToWide(c.bytes, strict), c.valid);
        if (c.valid) {
            // Only a successful strict conversion has its output compared; what is left in
            // `strict` after a refusal is not checked.
            EXPECT_EQ(strict, c.lenient);
        }
        // Both ways into the lenient decoder must give the same text.
        EXPECT_EQ(Utf8ToWide(c.bytes), c.lenient);
        EXPECT_EQ(ToWide(c.bytes, CP_UTF8), c.lenient);
    }
}

TEST(Utf, Utf8EncoderTable) {
    struct Case {
        // The rows sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and
        // 10000, with 10FFFF as the highest code.
        char32_t code;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},   // a lone surrogate becomes U+FFFD
        {0x110000, "\xEF\xBF\xBD"}, // beyond Unicode too
    };
    for (const Case& c : cases) {
        // AppendUtf8() adds to what the string holds, so each row needs an empty one.
        std::string out;
        AppendUtf8(out, c.code);
        // The cast makes the message print the code as a number.
        EXPECT_EQ(out, c.bytes) << std::hex << static_cast<std::uint32_t>(c.code);
    }
    // A surrogate pair kept in wide text is joined; a lone one fails strictly.
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    // D83D and DE00 make U+1F600: one sequence of four bytes, not three bytes for each half.
    EXPECT_EQ(WideToUtf8(pair), "\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToUtf8(std::wstring(1, wchar_t(0xDC00))), "\xEF\xBF\xBD");
    char buf[8] = {};
    const wchar_t lone[] = {wchar_t(0xDC00), 0};
    // With the strict flag the same lone surrogate that became U+FFFD above makes the whole call
    // fail, which is the result 0.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 1, buf, 8, nullptr, nullptr), 0);
}

TEST_F(CodePage, MultiByteToWideCharSizes) {
    wchar_t buf[16];
    struct Case {
        const char* what;
        UINT cp;
        std::string input;
        // -1 goes to the function and means "up to the terminator, which counts too"; -2 is this
        // table's own mark and is resolved in the loop.
        int inputCount; // -2: the input's size
        // 0 asks for the size needed, and the loop then passes a null buffer as well.
        int bufferCount;
        // 0 means failure. The eight GBK bytes are four characters, so with -1 the answer is 5; a
        // buffer of 5 fits, and one of 4 fails instead of cutting the text short.
        int expected;
    } cases[] = {
        {"size query with -1 counts the terminator", CP_ACP, "abc", -1, 0, 4},
        {"size query with a count", CP_ACP, "abc", 3, 0, 3},
        {"GBK, -1", CP_ACP, kStakeFileGbk, -1, 0, 5},
        {"GBK, explicit 936", 936, kStakeFileGbk, -2, 0, 4},
        {"UTF-8", CP_UTF8, "\xE6\xA1\xA9", -2, 0, 1},
        {"exact buffer", CP_ACP, kStakeFileGbk, -1, 5, 5},
        {"buffer one short", CP_ACP, kStakeFileGbk, -1, 4, 0},
        {"zero input count fails", CP_ACP, "abc", 0, 16, 0},
        {"count below -1 fails", CP_ACP, "abc", -5, 16, 0},
        {"unsupported code page fails", 12345, "abc", -1, 16, 0},
    };
    for (const Case& c : cases) {
        int count = c.inputCount == -2 ? static_cast<int>(c.input.size()) : c.inputCount;
        EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.input.c_str(), count, c.bufferCount ? buf : nullptr,
                                      c.bufferCount),
                  c.expected)
            << c.what;
    }
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, kStakeFileGbk.c_str(), -1, buf, 16), 5);
    EXPECT_STREQ(buf, L"桩号文件");
    // A null input fails, and so does a null buffer with a size other than 0.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, buf, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 16), 0);
    // Invalid input: replaced, or refused with MB_ERR_INVALID_CHARS.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, buf, 16), 2);
    EXPECT_EQ(buf[1], wchar_t(0xFFFD));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, buf, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, buf, 16), 0); // flag not allowed for UTF-8
}

TEST_F(CodePage, WideCharToMultiByteSizesAndDefaultCharacter) {
    char buf[16];
    // Four characters of two bytes and the terminator make 9; with the count of 4 in the next call
    // there is no terminator, so 8.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"桩号文件", -1, nullptr, 0, nullptr, nullptr), 9);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"桩号文件", 4, nullptr, 0, nullptr, nullptr), 8);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"桩号文件", -1, buf, 8, nullptr, nullptr),
              0); // no room for NUL
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"桩号文件", -1, buf, 9, nullptr, nullptr), 9);
    EXPECT_EQ(std::string(buf), kStakeFileGbk);

    BOOL used = FALSE;
    // 'x', the default character and the terminator make 3.
    ASSERT_EQ(WideCharToMultiByte(936, 0, L"x\u0E01", -1, buf, 16, nullptr, &used), 3);
    EXPECT_STREQ(buf, "x?");
    EXPECT_EQ(used, TRUE);
    ASSERT_EQ(WideCharToMultiByte(936, 0, L"x\u0E01", -1, buf, 16, "#", &used), 3);
    EXPECT_STREQ(buf, "x#");
    // `used` is still TRUE from the call before; this call must set it back to FALSE.
    ASSERT_EQ(WideCharToMultiByte(936, 0, L"xy", -1, buf, 16, nullptr, &used), 3);
    EXPECT_EQ(used, FALSE);
    // UTF-8 takes no default character.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"x", -1, buf, 16, nullptr, &used), 0);
    // Three bytes for the character and one for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"中", -1, buf, 16, nullptr, nullptr), 4);
    EXPECT_STREQ(buf, "\xE4\xB8\xAD");
    const wchar_t lone[] = {L'a', wchar_t(0xD800), 0};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, buf, 16, nullptr, nullptr), 0);
    // Without the strict flag the lone surrogate is replaced: 1 byte for 'a', 3 for U+FFFD and 1
    // for the terminator.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, buf, 16, nullptr, nullptr), 5);
}

} // namespace
