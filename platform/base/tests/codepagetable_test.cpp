// The code pages' tables: the double-byte pages' structure (what a lead byte
// takes with it), the user-defined areas, round trips, the single-byte pages
// that must not hold a character back, and glibc's converters as an
// independent reader of the same tables.
#include "base/codepage.h"
#include "base/textlines.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

using namespace platform;

struct CodeByteRange {
    int first, last;
};

// The structure of a double-byte page: its lead and trail byte ranges.
struct DoubleBytePage {
    UINT cp;
    std::vector<CodeByteRange> leads, trails;
    const char* glibcName;
};
const DoubleBytePage kDoubleBytePages[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}, "CP932"},
    {936, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}, "CP936"},
    {949, {{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}, "CP949"},
    {950, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}, "BIG5"},
};

std::vector<int> bytesInRanges(const std::vector<CodeByteRange>& ranges) {
    std::vector<int> out;
    for (const CodeByteRange& r : ranges)
        for (int b = r.first; b <= r.last; ++b)
            out.push_back(b);
    return out;
}
bool inCodeByteRanges(const std::vector<CodeByteRange>& ranges, int b) {
    for (const CodeByteRange& r : ranges)
        if (b >= r.first && b <= r.last) return true;
    return false;
}
std::string dbcsPair(int lead, int trail) {
    return {static_cast<char>(lead), static_cast<char>(trail)};
}
bool isPrivateUse(wchar_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// glibc's converter between a code page and UTF-32, flushed at the end; 0
// for bytes or text it refuses.
class GlibcConverter {
public:
    GlibcConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~GlibcConverter() {
        if (ok()) iconv_close(cd_);
    }
    GlibcConverter(const GlibcConverter&) = delete;
    GlibcConverter& operator=(const GlibcConverter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // The bytes out, or "" when the input is refused.
    std::string convert(std::string in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[64];
        char* ip = in.data();
        std::size_t il = in.size();
        char* op = buf;
        std::size_t ol = sizeof buf;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return "";
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return "";
        return std::string(buf, static_cast<std::size_t>(op - buf));
    }

private:
    iconv_t cd_;
};

std::string toUtf32Bytes(wchar_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16 & 0xFF), static_cast<char>(u >> 8 & 0xFF),
            static_cast<char>(u & 0xFF)};
}
wchar_t fromUtf32Bytes(const std::string& s) {
    if (s.size() != 4) return 0;
    auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
    return static_cast<wchar_t>(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
}

class CodePageTables : public ::testing::Test {
protected:
    void TearDown() override { SetAnsiCodePage(0); }
};

// 936's user-defined areas read as Windows reads them, one private-use
// character a pair in byte order, and write back to their pairs; so do the
// other pairs GBK leaves free.
TEST_F(CodePageTables, UserDefinedAreasOf936ReadAsPrivateUseAndWriteBack) {
    struct Area {
        int firstLead, lastLead, firstTrail, lastTrail;
        wchar_t first;
        std::size_t count;
    } areas[] = {
        {0xAA, 0xAF, 0xA1, 0xFE, 0xE000, 564},
        {0xF8, 0xFE, 0xA1, 0xFE, 0xE234, 658},
        {0xA1, 0xA7, 0x40, 0xA0, 0xE4C6, 672},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(testing::Message() << std::hex << a.firstLead << a.firstTrail);
        wchar_t expected = a.first;
        std::size_t n = 0;
        for (int lead = a.firstLead; lead <= a.lastLead; ++lead)
            for (int trail = a.firstTrail; trail <= a.lastTrail; ++trail) {
                if (trail == 0x7F) continue;
                const std::string pair = dbcsPair(lead, trail);
                ASSERT_EQ(ToWide(pair, 936), std::wstring(1, expected)) << std::hex << lead << trail;
                bool used = true;
                ASSERT_EQ(FromWide(std::wstring(1, expected), 936, &used), pair);
                EXPECT_FALSE(used);
                ++expected;
                ++n;
            }
        EXPECT_EQ(n, a.count);
    }
    // The free pairs outside the areas, from U+E766 to U+E864 in byte order.
    EXPECT_EQ(ToWide("\xA2\xAB", 936), L"\uE766");
    EXPECT_EQ(ToWide("\xA2\xE3", 936), L"\uE76C");
    EXPECT_EQ(ToWide("\xFE\x50", 936), L"\uE815");
    EXPECT_EQ(ToWide("\xFE\xA0", 936), L"\uE864");
    EXPECT_EQ(FromWide(L"\uE864", 936), "\xFE\xA0");
    EXPECT_EQ(FromWide(L"\uE865", 936), "?"); // past the last one
}

// Every pair of 936 has its character in Windows' table (GBK's or a
// private-use one) and writes back to itself.
TEST_F(CodePageTables, EveryPairOf936RoundTrips) {
    const DoubleBytePage& page = kDoubleBytePages[1];
    std::string all;
    std::wstring allWide;
    for (int lead : bytesInRanges(page.leads))
        for (int trail : bytesInRanges(page.trails)) {
            const std::string pair = dbcsPair(lead, trail);
            const std::wstring w = ToWide(pair, 936);
            ASSERT_EQ(w.size(), 1u) << std::hex << lead << trail;
            ASSERT_NE(w[0], wchar_t(0xFFFD)) << std::hex << lead << trail;
            bool used = true;
            ASSERT_EQ(FromWide(w, 936, &used), pair) << std::hex << lead << trail;
            EXPECT_FALSE(used);
            all += pair;
            allWide += w;
        }
    EXPECT_EQ(allWide.size(), 23940u);
    EXPECT_EQ(ToWide(all, 936), allWide);
    EXPECT_EQ(FromWide(allWide, 936), all);
}

// A lead byte takes only a byte of its trail range with it: a pair is one
// character (or one U+FFFD for both bytes) and the byte after it is read on
// its own; a lead byte before any other byte is one U+FFFD and that byte is
// read on its own.
TEST_F(CodePageTables, NothingAfterAPairOrALoneLeadByteIsLost) {
    const std::string after[] = {"|", ",", "1", "A", "\n", "\x7F", "\xD7\xAE"};
    for (const DoubleBytePage& page : kDoubleBytePages) {
        SCOPED_TRACE(page.cp);
        for (int lead : bytesInRanges(page.leads)) {
            for (int trail : bytesInRanges(page.trails)) {
                const std::string pair = dbcsPair(lead, trail);
                const std::wstring w = ToWide(pair, page.cp);
                ASSERT_EQ(w.size(), 1u) << std::hex << lead << trail;
                for (const std::string& a : after)
                    ASSERT_EQ(ToWide(pair + a, page.cp), w + ToWide(a, page.cp)) << std::hex << lead << trail;
            }
            for (int b = 0; b < 0x100; ++b) {
                if (inCodeByteRanges(page.trails, b)) continue;
                const std::string s = {static_cast<char>(lead), static_cast<char>(b)};
                ASSERT_EQ(ToWide(s, page.cp), L"\uFFFD" + ToWide(std::string(1, static_cast<char>(b)), page.cp))
                    << std::hex << lead << ' ' << b;
            }
            EXPECT_EQ(ToWide(std::string(1, static_cast<char>(lead)), page.cp), L"\uFFFD");
        }
    }
}

// 936's pairs that GBK leaves free, each followed by each printable ASCII
// byte: the byte is always there after the pair's character.
TEST_F(CodePageTables, AsciiAfterAPairGbkLeavesFreeIsKept) {
    std::size_t sequences = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const std::string pair = dbcsPair(lead, trail);
            const std::wstring w = ToWide(pair, 936);
            if (!isPrivateUse(w[0])) continue;
            for (char a = 0x20; a < 0x7F; ++a) {
                ASSERT_EQ(ToWide(pair + a, 936), w + wchar_t(a)) << std::hex << lead << trail;
                ++sequences;
            }
        }
    EXPECT_EQ(sequences, 2149u * 95u);
}

// The sequences that lost their next character when a bad pair gave up only
// its lead byte, and the other structural cases of each page.
TEST_F(CodePageTables, SequencesAroundBadPairs) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {936, "\xA1\x81|", L"\uE506|"},                     // the field separator stays
        {936, "\xA1\x81\xD7\xAE\xBA\xC5", L"\uE506桩号"},    // so does 桩
        {936, "\xA1\x81\xA3\xAC\x31", L"\uE506，1"},         // and the full-width comma
        {936, "\x81\x30\xD7\xAE", L"\uFFFD0桩"},            // a lead byte before a digit
        {936, "\xD7", L"\uFFFD"},                           // a lead byte at the end
        {936, "\x80\xFF", L"\u20AC\uFFFD"},                 // the euro sign; 0xFF is no character
        {949, "\xA2\xE8", L"\uFFFD"},                       // unassigned, at the end: no crash
        {949, "\xA2\xE8\x2C\x31\x32", L"\uFFFD,12"},        // and in the middle: nothing swallowed
        {949, "\xA2\xE6\x81\x5B", L"\u20AC\uFFFD["},        // 0x5B is no trail byte of 949
        {949, "\xC9\xA1\xFE\xFE", L"\uE000\uE0BB"},         // the user-defined areas
        {932, "\x85\x40\x41", L"\uFFFDA"},                  // an unassigned pair, both bytes
        {932, "\xB1\xA0\xF0\x40", L"\uFF71\uFFFD\uE000"},   // a half-width kana, 0xA0, the user area
        {950, "\xA1\x45\xF9\xF9\xA2\xA4", L"\u2027\u2550\u2550"},
        {1255, "\x41\xE0", L"Aא"},                          // the last letter is not held back
        {1258, "\x41\xE0", L"Aà"},
        {1258, "\x41\xEC", L"A\u0301"},                     // a combining mark stays one
        {54936, "\x81\x30\x81\x30", L"\u0080"},             // GB18030 through iconv
        {54936, "\x84\x31\xA5\x30\x31", L"\uFFFD1"},        // a four-byte unit without a character
        {54936, "\x81\x30", L"\uFFFD0"},                    // a cut four-byte unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cp << " " << testing::PrintToString(c.bytes));
        EXPECT_EQ(ToWide(c.bytes, c.cp), c.wide);
        wchar_t buf[16];
        EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), buf, 16),
                  static_cast<int>(c.wide.size()));
    }
    wchar_t buf[4];
    EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "\x81\x30", 2, buf, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, "\xA2\xE8", 2, buf, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "\xAA\xA1", 2, buf, 4), 1);
    EXPECT_EQ(buf[0], wchar_t(0xE000));
}

// Text files are read a line at a time: in 1255 and 1258 each line keeps its
// last letter.
TEST_F(CodePageTables, LinesOf1255And1258KeepTheirLastLetter) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::vector<std::wstring> lines;
    } cases[] = {
        {1255, "\xF9\xEC\xE5\xED\r\nA\xE0\n\xE0", {L"שלום", L"Aא", L"א"}},
        {1258, "Vi\xEAt\r\nc\xE0\nA\xEC", {L"Viêt", L"cà", L"A\u0301"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp);
        ASSERT_TRUE(SetAnsiCodePage(c.cp));
        std::vector<std::wstring> got;
        for (const TextLine& line : SplitTextLines(c.bytes))
            got.push_back(line.text);
        EXPECT_EQ(got, c.lines);
        for (const std::wstring& line : c.lines)
            EXPECT_EQ(ToWide(FromWide(line, c.cp), c.cp), line);
    }
}

// 950 is Windows' table: its user-defined areas (which the system's Big5
// leaves out) and the spelling Windows writes for the box-drawing
// characters it has twice (Big5 writes the other).
TEST_F(CodePageTables, Cp950IsWindowsTableWhereBig5Differs) {
    struct Case {
        std::string bytes;
        wchar_t ch;
    } cases[] = {
        {"\xFA\x40", 0xE000}, {"\xFE\xFE", 0xE310}, {"\x8E\x40", 0xE311}, {"\xA0\xFE", 0xEEB7},
        {"\x81\x40", 0xEEB8}, {"\x8D\xFE", 0xF6B0}, {"\xC6\xA1", 0xF6B1}, {"\xC7\x40", 0xF70F},
        {"\xC8\xFE", 0xF848}, {"\xF9\xF9", 0x2550}, {"\xF9\xE9", 0x255E}, {"\xF9\xEB", 0x2561},
        {"\xF9\xEA", 0x256A}, {"\xA2\x7E", 0x256D}, {"\xA4\x51", 0x5341}, {"\xA1\x45", 0x2027},
    };
    GlibcConverter big5("UTF-32BE", "BIG5");
    GlibcConverter toBig5("BIG5", "UTF-32BE");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(ToWide(c.bytes, 950), std::wstring(1, c.ch));
        EXPECT_EQ(FromWide(std::wstring(1, c.ch), 950), c.bytes);
    }
    // Both spellings read as the one character.
    EXPECT_EQ(ToWide("\xA2\xA4\xA2\xCC", 950), L"\u2550\u5341");
    if (big5.ok()) {
        EXPECT_EQ(big5.convert("\xFA\x40"), "");                   // Big5 has no user-defined area
        EXPECT_EQ(toBig5.convert(toUtf32Bytes(0x2550)), "\xA2\xA4");      // and writes the other spelling
        EXPECT_EQ(fromUtf32Bytes(big5.convert("\xA1\x45")), L'\u2027'); // where they agree
    }
}

// glibc's converters read the same published tables: every pair decodes as
// glibc decodes it, except the user-defined areas (which only Windows' 936,
// 949 and 950 map), and writes as glibc writes it, except 950's four
// box-drawing characters.
TEST_F(CodePageTables, DoubleBytePagesAgreeWithGlibcOutsideTheUserDefinedAreas) {
    for (const DoubleBytePage& page : kDoubleBytePages) {
        SCOPED_TRACE(page.cp);
        GlibcConverter decoder("UTF-32BE", page.glibcName);
        GlibcConverter encoder(page.glibcName, "UTF-32BE");
        if (!decoder.ok() || !encoder.ok()) GTEST_SKIP() << "no glibc converter " << page.glibcName;
        std::size_t privateOnly = 0, spellings = 0;
        for (int lead : bytesInRanges(page.leads))
            for (int trail : bytesInRanges(page.trails)) {
                // glibc's 949 decoder crashes on A2 E8 at the end of its input
                // and takes the byte after it in the middle; it is not asked.
                if (page.cp == 949 && lead == 0xA2 && trail == 0xE8) continue;
                const std::string pair = dbcsPair(lead, trail);
                const std::wstring ours = ToWide(pair, page.cp);
                const std::string theirs = decoder.convert(pair + "\n");
                const wchar_t glibc = theirs.size() == 8 ? fromUtf32Bytes(theirs.substr(0, 4)) : wchar_t(0xFFFD);
                if (ours[0] != glibc) {
                    ASSERT_TRUE(isPrivateUse(ours[0]) && glibc == 0xFFFD) << std::hex << lead << trail;
                    ++privateOnly;
                    continue;
                }
                if (glibc == 0xFFFD) continue;
                const std::string written = FromWide(ours, page.cp);
                if (encoder.convert(toUtf32Bytes(ours[0])) != written) {
                    ASSERT_EQ(page.cp, 950u) << std::hex << lead << trail;
                    ++spellings;
                }
            }
        const std::size_t expectedPrivate = page.cp == 936 ? 2149 : page.cp == 949 ? 188 : page.cp == 950 ? 5809 : 0;
        EXPECT_EQ(privateOnly, expectedPrivate);
        EXPECT_EQ(spellings, page.cp == 950 ? 8u : 0u); // both spellings of each of the four
    }
}

// The single-byte pages read each byte as glibc's converters of the same
// tables do, except what Windows' tables have besides (1252's five bytes).
TEST_F(CodePageTables, SingleBytePagesAgreeWithGlibc) {
    const UINT pages[] = {437, 850, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    for (UINT cp : pages) {
        SCOPED_TRACE(cp);
        const std::string name = "CP" + std::to_string(cp);
        GlibcConverter decoder("UTF-32BE", name.c_str());
        if (!decoder.ok()) GTEST_SKIP() << "no glibc converter " << name;
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::wstring ours = ToWide(byte, cp);
            ASSERT_EQ(ours.size(), 1u);
            const wchar_t glibc = fromUtf32Bytes(decoder.convert(byte));
            if (cp == 1252 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)) {
                EXPECT_EQ(ours[0], wchar_t(b));
                continue;
            }
            EXPECT_EQ(ours[0], glibc ? glibc : wchar_t(0xFFFD)) << std::hex << b;
            if (ours[0] != 0xFFFD) {
                EXPECT_EQ(FromWide(ours, cp), byte) << std::hex << b;
            }
        }
    }
}

TEST_F(CodePageTables, CharacterLengthIsWhatTheDecoderReadsAsOne) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::size_t length;
    } cases[] = {
        {936, "", 0},
        {936, "A\xD7\xAE", 1},
        {936, "\xD7\xAE", 2},
        {936, "\xAA\xA1", 2},
        {936, "\x81\x30", 1},
        {936, "\xD7", 1},
        {949, "\xA2\xE8", 2},
        {949, "\x81\x5B", 1},
        {1252, "\xE9", 1},
        {CP_UTF8, "\xE6\xA1\xA9", 3},
        {CP_UTF8, "\xE6\xA1", 2},
        {CP_UTF8, "\xFF", 1},
        {54936, "\x81\x30\x81\x30", 4},
        {54936, "\x81\x30", 1},
        {54936, "\xD7\xAE", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterLength(c.bytes, c.cp), c.length) << c.cp << " " << testing::PrintToString(c.bytes);
}

} // namespace
