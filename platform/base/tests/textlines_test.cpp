// The one text-line reader: a table of encodings and line ends, then the
// file form.
#include "base/codepage.h"
#include "base/textlines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using platform::TextLine;

// GBK and UTF-8 bytes of "桩号".
const std::string kGbk = "\xD7\xAE\xBA\xC5";
// Four bytes in GBK but six in UTF-8, so the byte counts in the tables also show which decoding a
// line went through.
const std::string kUtf8 = "\xE6\xA1\xA9\xE5\x8F\xB7";
const std::string kBom(platform::kUtf8ByteOrderMark);

// Sets the process-wide ANSI code page to 936 (GBK) for each test, as the expected bytes depend on
// it. The fatal assertion in SetUp keeps a test body from running without it, and TearDown passes
// 0 even after a test that chose another page.
class TextLines : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::SetAnsiCodePage(936)); }
    void TearDown() override { platform::SetAnsiCodePage(0); }
};

// Drops byte counts and offsets, so that a whole result can be compared with a list of strings in
// one check.
std::vector<std::wstring> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::wstring> texts;
    for (const TextLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

TEST_F(TextLines, EncodingsAndLineEndsTable) {
    // These rows use the default rules: CR LF, LF and a lone CR each end a line, and nothing
    // follows a final end. Sizes count source bytes, not characters, and leave out a leading mark,
    // but a mark later in the text counts: mark plus "b" is 3 + 1 = 4.
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> lines;
        std::vector<std::size_t> sizes; // bytes of each line, without its end
    } rows[] = {
        {"GBK, LF", kGbk + "\na\n", {L"桩号", L"a"}, {4, 1}},
        {"GBK, CR LF", kGbk + "\r\na\r\n", {L"桩号", L"a"}, {4, 1}},
        {"UTF-8 after the mark, LF", kBom + kUtf8 + "\na", {L"桩号", L"a"}, {6, 1}},
        {"UTF-8 after the mark, CR LF", kBom + kUtf8 + "\r\n" + kUtf8 + "\r\n", {L"桩号", L"桩号"}, {6, 6}},
        {"the mark alone", kBom, {}, {}},
        {"the mark is not part of the first line", kBom + "x\r\n", {L"x"}, {1}},
        {"UTF-8 without the mark is the ANSI code page",
         "caf\xC3\xA9",
         {platform::AnsiToWide("caf\xC3\xA9")},
         {5}},
        {"a mark after the start is text",
         "a\n" + kBom + "b",
         {L"a", platform::AnsiToWide(kBom + "b")},
         {1, 4}},
        {"mixed ends, the last line without one", "a\r\nb\nc", {L"a", L"b", L"c"}, {1, 1, 1}},
        {"a CR ending the file", "a\r", {L"a"}, {1}},
        {"empty lines are kept, none after the last end", "\n\r\n x \n", {L"", L"", L" x "}, {0, 0, 3}},
        {"a CR alone ends a line", "a\rb\n", {L"a", L"b"}, {1, 1}},
        {"CR ends only, the last line without one", "0 19.95\r20 19.912\r40", {L"0 19.95", L"20 19.912", L"40"},
         {7, 9, 2}},
        {"a CR before CR LF ends an empty line", "a\r\r\nb\r", {L"a", L"", L"b"}, {1, 0, 1}},
        {"an empty file", "", {}, {}},
        {"invalid UTF-8 after the mark", kBom + "a\xFF", {L"a\uFFFD"}, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TextLine> lines = platform::SplitTextLines(row.bytes);
        EXPECT_EQ(Texts(lines), row.lines);
        // Fatal, because the loop uses the same index for both vectors.
        ASSERT_EQ(lines.size(), row.sizes.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].bytes, row.sizes[i]) << i;
    }
}

// The text streams' rules, asked for: the UTF-16 marks, and every terminator
// ending a line with the text after the last one a line of its own.
TEST_F(TextLines, UnitsAndLineRulesOnRequestTable) {
    using platform::TextEncoding;
    // The first flag turns on recognition of the UTF-16 marks, the second the rule that text after
    // the last terminator is a line even when empty. Having one without the other shows that they
    // are independent.
    const platform::TextLineRules streams{true, true};
    const platform::TextLineRules utf16Only{true, false};
    // Offsets count from the start of the file, mark included: in the first row 2 bytes of mark, 2
    // of "a" and 4 of CR LF put "b" at 8. Strings with zero bytes need an explicit length, or they
    // would end at the first zero. The literals are split after \xFE because a following "a" would
    // be read as another hexadecimal digit.
    struct Row {
        const char* name;
        std::string bytes;
        platform::TextLineRules rules;
        TextEncoding encoding;
        std::vector<std::wstring> lines;
        std::vector<std::size_t> offsets; // where each line starts, in bytes
    } rows[] = {
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), streams, TextEncoding::Utf16LE, {L"a", L"b"}, {2, 8}},
        {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b", 8), streams, TextEncoding::Utf16BE, {L"a", L"b"}, {2, 6}},
        {"UTF-16 marks are ANSI text unless asked for", "\xFF\xFE" "a", {}, TextEncoding::Ansi,
         {platform::AnsiToWide("\xFF\xFE" "a")}, {0}},
        {"UTF-8 after its mark", kBom + kUtf8 + "\r", streams, TextEncoding::Utf8, {L"桩号", L""}, {3, 10}},
        {"CR LF, CR and LF each end a line", "a\r\nb\rc\nd", streams, TextEncoding::Ansi, {L"a", L"b", L"c", L"d"},
         {0, 3, 5, 7}},
        {"LF CR ends one line and starts an empty one", "a\n\rb", streams, TextEncoding::Ansi, {L"a", L"", L"b"},
         {0, 2, 3}},
        {"a final terminator gives an empty line", "a\r\n", streams, TextEncoding::Ansi, {L"a", L""}, {0, 3}},
        {"an empty text is one empty line", "", streams, TextEncoding::Ansi, {L""}, {0}},
        {"a mark alone is one empty line", "\xFE\xFF", streams, TextEncoding::Utf16BE, {L""}, {2}},
        {"a surrogate pair is one character", std::string("\xFF\xFE\x40\xD8\x00\xDC", 6), streams,
         TextEncoding::Utf16LE, {L"\U00020000"}, {2}},
        {"a lone low surrogate is replaced", std::string("\xFE\xFF\xDC\x00\x00z", 6), streams, TextEncoding::Utf16BE,
         {L"\uFFFDz"}, {2}},
        // The unit read after the unpaired high surrogate begins the pair.
        {"an unpaired high surrogate before a pair", std::string("\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00", 8), streams,
         TextEncoding::Utf16BE, {L"\uFFFD\U0001F600"}, {2}},
        {"an unpaired high surrogate before a line end", std::string("\xFF\xFE\x3D\xD8\n\0x\0", 8), streams,
         TextEncoding::Utf16LE, {L"\uFFFD", L"x"}, {2, 6}},
        {"a high surrogate ending the file", std::string("\xFF\xFEz\0\x3D\xD8", 6), streams, TextEncoding::Utf16LE,
         {L"z\uFFFD"}, {2}},
        {"an odd last byte is no unit", std::string("\xFF\xFE" "a\0b", 5), streams, TextEncoding::Utf16LE, {L"a"}, {2}},
        {"UTF-16 under the suite's line ends", std::string("\xFF\xFE" "a\0\r\0b\0\r\0\n\0", 12), utf16Only,
         TextEncoding::Utf16LE, {L"a", L"b"}, {2, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::DetectTextEncoding(row.bytes, row.rules), row.encoding);
        const std::vector<TextLine> lines = platform::SplitTextLines(row.bytes, row.rules);
        EXPECT_EQ(Texts(lines), row.lines);
        ASSERT_EQ(lines.size(), row.offsets.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].offset, row.offsets[i]) << i;
    }
}

// What a writer in an encoding writes reads back as text: no surrogate
// alone, U+FFFD in its place.
TEST_F(TextLines, TextIsEncodedWithoutALoneSurrogate) {
    using platform::TextEncoding;
    // The expected bytes never include a mark. The text read back differs from the input where
    // something was replaced, and usedDefault reports only the ANSI substitution by "?", not a
    // surrogate turned into U+FFFD. Two halves in a row count as one character: D83D and DE00 give
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    struct Row {
        const char* name;
        std::wstring text;
        TextEncoding encoding;
        std::string bytes;
        std::wstring readBack;
        bool usedDefault;
    } rows[] = {
        {"UTF-16 LE", L"a", TextEncoding::Utf16LE, std::string("a\0", 2), L"a", false},
        {"UTF-16 BE", L"a", TextEncoding::Utf16BE, std::string("\0a", 2), L"a", false},
        {"a pair in UTF-16 LE", L"\U00020000", TextEncoding::Utf16LE, std::string("\x40\xD8\x00\xDC", 4), L"\U00020000", false},
        {"a pair in UTF-16 BE", L"\U00020000", TextEncoding::Utf16BE, std::string("\xD8\x40\xDC\x00", 4), L"\U00020000", false},
        {"four UTF-8 bytes", L"\U00020000", TextEncoding::Utf8, "\xF0\xA0\x80\x80", L"\U00020000", false},
        {"a lone high surrogate in UTF-16", std::wstring(1, wchar_t(0xD800)) + L"z", TextEncoding::Utf16LE,
         std::string("\xFD\xFFz\0", 4), L"\uFFFDz", false},
        {"a lone low surrogate in UTF-8", std::wstring(1, wchar_t(0xDC00)), TextEncoding::Utf8, "\xEF\xBF\xBD",
         L"\uFFFD", false},
        {"halves in a row are joined", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, TextEncoding::Utf16BE,
         std::string("\xD8\x3D\xDE\x00", 4), L"\U0001F600", false},
        {"beyond U+10FFFF", std::wstring(1, wchar_t(0x110000)), TextEncoding::Utf16BE, "\xFF\xFD", L"\uFFFD", false},
        {"ANSI", L"桩号", TextEncoding::Ansi, kGbk, L"桩号", false},
        {"ANSI without the character", L"a\U0001F600", TextEncoding::Ansi, "a?", L"a?", true},
    };
    const platform::TextLineRules streams{true, true};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as the opposite of the expected value, so a call that never sets the flag fails
        // the row.
        bool usedDefault = !row.usedDefault;
        const std::string bytes = platform::EncodeText(row.text, row.encoding, 0, &usedDefault);
        EXPECT_EQ(bytes, row.bytes);
        EXPECT_EQ(usedDefault, row.usedDefault);
        // EncodeText returns the text alone, so the mark goes in front here; without it the UTF-16
        // rows would not be detected as UTF-16.
        const std::string file = std::string(platform::ByteOrderMark(row.encoding)) + bytes;
        EXPECT_EQ(platform::DetectTextEncoding(file, streams), row.encoding);
        EXPECT_EQ(Texts(platform::SplitTextLines(file, streams)), std::vector<std::wstring>{row.readBack});
    }
}

// Each line knows where it starts, so that one can be rewritten in the
// file's encoding with every other byte (blanks, line ends, the mark) kept.
TEST_F(TextLines, ALineIsReplacedWithEveryOtherByteKept) {
    struct Row {
        const char* name;
        std::string bytes;
        std::size_t line;
        std::wstring text;
        std::string result;
    } rows[] = {
        {"CR LF, the middle line", "a\r\n  b  \r\nc\r\n", 1, L"桩号", "a\r\n" + kGbk + "\r\nc\r\n"},
        {"mixed ends, a form feed and a full-width space kept", "\f\nx\xA1\xA1\r\ny\n", 2, L"z",
         "\f\nx\xA1\xA1\r\nz\n"},
        {"the last line without an end", "a\nb", 1, L"c", "a\nc"},
        {"a CR ending the file", "a\r", 0, L"bb", "bb\r"},
        {"CR ends kept", "a\rb\rc", 1, L"zz", "a\rzz\rc"},
        {"UTF-8 behind the mark", kBom + "x\r\n" + kUtf8 + "\r\n", 1, L"号", kBom + "x\r\n\xE5\x8F\xB7\r\n"},
        {"an empty line", "a\n\nb\n", 1, L"m", "a\nm\nb\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TextLine> lines = platform::SplitTextLines(row.bytes);
        ASSERT_LT(row.line, lines.size());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        const bool utf8 = row.bytes.rfind(kBom, 0) == 0;
        // Offset and length must cut out exactly the line's own bytes, or a replacement would
        // damage its neighbours. Encoding the text again can prove this because every row here
        // decodes without loss.
        for (const TextLine& line : lines)
            EXPECT_EQ(row.bytes.substr(line.offset, line.bytes),
                      utf8 ? platform::WideToUtf8(line.text) : platform::WideToAnsi(line.text));
        // No encoding is passed, yet the new text must match the file's: UTF-8 behind a mark, the
        // ANSI code page otherwise.
        EXPECT_EQ(platform::ReplaceTextLine(row.bytes, lines[row.line], row.text), row.result);
    }
}

TEST_F(TextLines, TheAnsiCodePageIsTheProcesssOne) {
    // Overrides the fixture's 936, to show that the reader follows the page in force at the time
    // of the call. Byte E9 is "é" in 1252.
    ASSERT_TRUE(platform::SetAnsiCodePage(1252));
    EXPECT_EQ(Texts(platform::SplitTextLines("caf\xE9\r\n")), std::vector<std::wstring>{L"café"});
}

TEST_F(TextLines, WhatIsEncodedReadsBackAsTheText) {
    // When encoded is false the text has a character the target lacks; the call then reports
    // failure and leaves no bytes, rather than writing a substitute.
    struct Row {
        const char* label;
        std::wstring text;
        bool utf8;
        bool encoded;
        std::string bytes;
    };
    const Row rows[] = {
        {"ANSI", L"桩号\r\n", false, true, kGbk + "\r\n"},
        {"UTF-8 behind its mark", L"桩号\r\n", true, true, kBom + kUtf8 + "\r\n"},
        {"a second mark kept as text", L"\uFEFFP\r\n", true, true, kBom + kBom + "P\r\n"},
        {"a character GBK lacks", L"\uFEFFP\r\n", false, false, ""},
        {"another one", L"a\r\n\U0001F600\r\n", false, false, ""},
        {"which UTF-8 has", L"a\r\n\U0001F600\r\n", true, true, kBom + "a\r\n\xF0\x9F\x98\x80\r\n"},
        // Two GBK characters whose bytes EF BB BF 7E would read as the mark.
        {"ANSI bytes that begin as the mark", platform::AnsiToWide("\xEF\xBB\xBF~1\r\n"), false, true,
         "\r\n\xEF\xBB\xBF~1\r\n"},
        {"empty", L"", false, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Old content shows that the output is replaced, also when encoding is refused or the text
        // is empty.
        std::string bytes = "stale";
        ASSERT_EQ(platform::EncodeTextFile(row.text, row.utf8, bytes), row.encoded);
        EXPECT_EQ(bytes, row.bytes);
        if (!row.encoded || row.text.empty()) continue;
        // Read back: the same lines, an empty one before ANSI bytes that
        // begin as the mark.
        std::vector<std::wstring> lines = Texts(platform::SplitTextLines(bytes));
        // The CR LF in front moves the mark-like bytes to offset 2, where they are read as text.
        // The extra empty line it causes is taken out before comparing.
        if (!row.utf8 && bytes.compare(0, 2, "\r\n") == 0) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), L"");
            lines.erase(lines.begin());
        }
        // Rejoining with CR LF restores the input only because every text that gets here uses CR
        // LF throughout and ends with one.
        std::wstring joined;
        for (const std::wstring& line : lines)
            joined += line + L"\r\n";
        EXPECT_EQ(joined, row.text);
    }
}

TEST_F(TextLines, FilesReadWholeAndUnreadableOnesGiveNoLines) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "textlines_test";
    // The folder name is fixed, so leftovers of an interrupted run are cleared first; a folder
    // that does not exist is no error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "t.txt").string();
    // The stream is a temporary, closed at the end of the statement, so the content is on file
    // before the reader opens it.
    std::ofstream(path, std::ios::binary) << kBom << kUtf8 << "\r\n" << std::string(70000, 'x') << "\r\n";
    std::vector<TextLine> lines;
    ASSERT_TRUE(platform::ReadTextFileLines(path, lines));
    ASSERT_EQ(lines.size(), 2u); // past one read chunk
    EXPECT_EQ(lines[0].text, L"桩号");
    EXPECT_EQ(lines[1].bytes, 70000u);

    EXPECT_FALSE(platform::ReadTextFileLines((folder / "none.txt").string(), lines));
    EXPECT_TRUE(lines.empty());
    // The failure above left the vector empty, so a line is put in to prove that this failure
    // clears it too.
    lines.push_back({L"stale", 5});
    EXPECT_FALSE(platform::ReadTextFileLines(folder.string(), lines)); // a folder
    EXPECT_TRUE(lines.empty());

    // The mark of a file, which its writer keeps.
    EXPECT_TRUE(platform::FileHasUtf8Mark(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kGbk << "\r\n";
    EXPECT_FALSE(platform::FileHasUtf8Mark(path));
    // Only the first two of the mark's three bytes: a file shorter than the mark must not pass for
    // marked.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\xEF\xBB";
    EXPECT_FALSE(platform::FileHasUtf8Mark(path));
    EXPECT_FALSE(platform::FileHasUtf8Mark((folder / "none.txt").string()));
    EXPECT_FALSE(platform::FileHasUtf8Mark(folder.string()));
    std::filesystem::remove_all(folder);
}

} // namespace
