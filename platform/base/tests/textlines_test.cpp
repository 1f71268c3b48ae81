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
const std::string kUtf8 = "\xE6\xA1\xA9\xE5\x8F\xB7";
const std::string kBom(platform::kUtf8ByteOrderMark);

class TextLines : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::SetAnsiCodePage(936)); }
    void TearDown() override { platform::SetAnsiCodePage(0); }
};

std::vector<std::wstring> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::wstring> texts;
    for (const TextLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

TEST_F(TextLines, EncodingsAndLineEndsTable) {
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
        {"a CR inside a line stays", "a\rb\n", {L"a\rb"}, {3}},
        {"an empty file", "", {}, {}},
        {"invalid UTF-8 after the mark", kBom + "a\xFF", {L"a\uFFFD"}, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TextLine> lines = platform::SplitTextLines(row.bytes);
        EXPECT_EQ(Texts(lines), row.lines);
        ASSERT_EQ(lines.size(), row.sizes.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].bytes, row.sizes[i]) << i;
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
        {"UTF-8 behind the mark", kBom + "x\r\n" + kUtf8 + "\r\n", 1, L"号", kBom + "x\r\n\xE5\x8F\xB7\r\n"},
        {"an empty line", "a\n\nb\n", 1, L"m", "a\nm\nb\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TextLine> lines = platform::SplitTextLines(row.bytes);
        ASSERT_LT(row.line, lines.size());
        const bool utf8 = row.bytes.rfind(kBom, 0) == 0;
        for (const TextLine& line : lines)
            EXPECT_EQ(row.bytes.substr(line.offset, line.bytes),
                      utf8 ? platform::WideToUtf8(line.text) : platform::WideToAnsi(line.text));
        EXPECT_EQ(platform::ReplaceTextLine(row.bytes, lines[row.line], row.text), row.result);
    }
}

TEST_F(TextLines, TheAnsiCodePageIsTheProcesssOne) {
    ASSERT_TRUE(platform::SetAnsiCodePage(1252));
    EXPECT_EQ(Texts(platform::SplitTextLines("caf\xE9\r\n")), std::vector<std::wstring>{L"café"});
}

TEST_F(TextLines, WhatIsEncodedReadsBackAsTheText) {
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
        std::string bytes = "stale";
        ASSERT_EQ(platform::EncodeTextFile(row.text, row.utf8, bytes), row.encoded);
        EXPECT_EQ(bytes, row.bytes);
        if (!row.encoded || row.text.empty()) continue;
        // Read back: the same lines, an empty one before ANSI bytes that
        // begin as the mark.
        std::vector<std::wstring> lines = Texts(platform::SplitTextLines(bytes));
        if (!row.utf8 && bytes.compare(0, 2, "\r\n") == 0) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), L"");
            lines.erase(lines.begin());
        }
        std::wstring joined;
        for (const std::wstring& line : lines)
            joined += line + L"\r\n";
        EXPECT_EQ(joined, row.text);
    }
}

TEST_F(TextLines, FilesReadWholeAndUnreadableOnesGiveNoLines) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "textlines_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "t.txt").string();
    std::ofstream(path, std::ios::binary) << kBom << kUtf8 << "\r\n" << std::string(70000, 'x') << "\r\n";
    std::vector<TextLine> lines;
    ASSERT_TRUE(platform::ReadTextFileLines(path, lines));
    ASSERT_EQ(lines.size(), 2u); // past one read chunk
    EXPECT_EQ(lines[0].text, L"桩号");
    EXPECT_EQ(lines[1].bytes, 70000u);

    EXPECT_FALSE(platform::ReadTextFileLines((folder / "none.txt").string(), lines));
    EXPECT_TRUE(lines.empty());
    lines.push_back({L"stale", 5});
    EXPECT_FALSE(platform::ReadTextFileLines(folder.string(), lines)); // a folder
    EXPECT_TRUE(lines.empty());

    // The mark of a file, which its writer keeps.
    EXPECT_TRUE(platform::FileHasUtf8Mark(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kGbk << "\r\n";
    EXPECT_FALSE(platform::FileHasUtf8Mark(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\xEF\xBB";
    EXPECT_FALSE(platform::FileHasUtf8Mark(path));
    EXPECT_FALSE(platform::FileHasUtf8Mark((folder / "none.txt").string()));
    EXPECT_FALSE(platform::FileHasUtf8Mark(folder.string()));
    std::filesystem::remove_all(folder);
}

} // namespace
