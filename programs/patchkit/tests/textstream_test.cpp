// Text streams: encodings found from the marks, line ends, the writer's
// bytes and the file functions, on byte fixtures in the sandbox.
#include "patchkit/textstream.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarvel::CStreamReader;
using Tarvel::CStreamWriter;

const std::wstring kFile = L"T:\\kit\\text.txt";

std::vector<std::wstring> AllLines(CStreamReader& reader) {
    std::vector<std::wstring> lines;
    std::wstring line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

class TextStreamTest : public ::testing::Test {
protected:
    suitetest::Sandbox sandbox{"patchkit-text"};
};

TEST_F(TextStreamTest, FindsTheEncodingAndSplitsLines) {
    struct Case {
        const char* what;
        std::string bytes;
        int encoding;
        std::vector<std::wstring> lines;
    };
    const std::string gbkMarkLike = "\xEF\xBB" "A";
    const std::string utf8NoMark = "\xE4\xB8\xAD";
    const Case cases[] = {
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), 3, {L"a", L"b"}},
        {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b", 8), 2, {L"a", L"b"}},
        {"UTF-8", "\xEF\xBB\xBF" "a\xE4\xB8\xAD", 4, {L"a中"}},
        {"EF BB and another byte is ANSI", gbkMarkLike, 1, {platform::ToWide(gbkMarkLike, 936)}},
        {"UTF-8 without a mark reads as GBK", utf8NoMark, 1, {platform::ToWide(utf8NoMark, 936)}},
        {"GBK", "\xD6\xD0\xCE\xC4", 1, {L"中文"}},
        {"CR LF, CR and LF each end a line", "a\r\nb\rc\nd", 1, {L"a", L"b", L"c", L"d"}},
        {"LF CR ends one line and starts an empty one", "a\n\rb", 1, {L"a", L"", L"b"}},
        {"a final terminator gives an empty line", "a\r\n", 1, {L"a", L""}},
        {"an empty file gives one empty line", "", 1, {L""}},
        {"a mark alone gives one empty line", "\xEF\xBB\xBF", 4, {L""}},
        {"four UTF-8 bytes are one character", "\xEF\xBB\xBF\xF0\xA0\x80\x80!", 4, {L"\U00020000!"}},
        {"a surrogate pair is one character", std::string("\xFF\xFE\x40\xD8\x00\xDC", 6), 3, {L"\U00020000"}},
        {"a lone low surrogate is replaced", std::string("\xFE\xFF\xDC\x00\x00z", 6), 2, {L"\uFFFDz"}},
        // A high surrogate without its low half, then a whole pair.
        {"an unpaired high surrogate before a pair", std::string("\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00", 8), 2,
         {L"\uFFFD\U0001F600"}},
        {"a five-byte lead is replaced", "\xEF\xBB\xBF\xF8z", 4, {L"\uFFFDz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::WriteBytes(kFile, c.bytes);
        CStreamReader reader(kFile);
        EXPECT_EQ(reader.GetEncoding(), c.encoding);
        EXPECT_EQ(AllLines(reader), c.lines);
        std::wstring line;
        EXPECT_FALSE(reader.ReadLine(line));
    }
}

TEST_F(TextStreamTest, ReadsToTheEndAndLongLinesWhole) {
    suitetest::WriteBytes(kFile, "a\r\nb\n");
    {
        CStreamReader reader(kFile);
        std::wstring text;
        ASSERT_TRUE(reader.ReadToEnd(text));
        EXPECT_EQ(text, L"a\r\nb\r\n");
    }
    const std::string longLine(10000, 'x');
    suitetest::WriteBytes(kFile, longLine + "\r\ny");
    {
        CStreamReader reader(kFile);
        EXPECT_EQ(AllLines(reader), (std::vector<std::wstring>{std::wstring(10000, L'x'), L"y"}));
    }
    // Narrow lines of a UTF-8 file come in the ANSI code page.
    suitetest::WriteBytes(kFile, "\xEF\xBB\xBF\xE4\xB8\xAD\n");
    CStreamReader reader(kFile);
    std::string narrow;
    ASSERT_TRUE(reader.ReadToEnd(narrow));
    EXPECT_EQ(narrow, "\xD6\xD0\r\n");
}

TEST_F(TextStreamTest, AMissingFileReadsAsEmpty) {
    CStreamReader reader(L"T:\\kit\\none.txt");
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(AllLines(reader), std::vector<std::wstring>{L""});
    std::wstring text;
    EXPECT_FALSE(reader.ReadToEnd(text));
}

TEST_F(TextStreamTest, WritesMarksLineEndsAndCharacters) {
    struct Case {
        int encoding;
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {2, L"a", std::string("\xFE\xFF\0a\0\r\0\n", 8)},
        {3, L"a", std::string("\xFF\xFE" "a\0\r\0\n\0", 8)},
        {4, L"中", "\xEF\xBB\xBF\xE4\xB8\xAD\r\n"},
        {1, L"中", "\xD6\xD0\r\n"},
        {4, L"\U00020000", "\xEF\xBB\xBF\xF0\xA0\x80\x80\r\n"},
        {3, L"\U00020000", std::string("\xFF\xFE\x40\xD8\x00\xDC\r\0\n\0", 10)},
        {2, L"\U00020000", std::string("\xFE\xFF\xD8\x40\xDC\x00\0\r\0\n", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        {
            CStreamWriter writer(kFile, false, c.encoding);
            ASSERT_TRUE(writer.IsOpen());
            EXPECT_EQ(writer.GetEncoding(), c.encoding);
            writer.WriteLine(c.text);
        }
        EXPECT_EQ(suitetest::ReadBytes(kFile), c.bytes);
        CStreamReader reader(kFile);
        EXPECT_EQ(reader.GetEncoding(), c.encoding);
        EXPECT_EQ(AllLines(reader), (std::vector<std::wstring>{c.text, L""}));
    }
}

TEST_F(TextStreamTest, RecordsTheDefaultCharacterOfAnsiText) {
    struct Case {
        std::wstring text;
        bool asked;
        bool used;
    };
    const Case cases[] = {{L"中", true, false}, {L"a\U0001F600", true, true}, {L"a\U0001F600", false, false}};
    for (const Case& c : cases) {
        CStreamWriter writer(kFile, false, 1);
        writer.SetUseDefaultChar(c.asked);
        writer.Write(c.text);
        EXPECT_EQ(writer.UsedDefaultChar(), c.used);
    }
}

TEST_F(TextStreamTest, ReadsAndWritesFilesOfLines) {
    suitetest::WriteBytes(kFile, "  a  \r\n\r\n# c\r\nb  ");
    struct Case {
        const wchar_t* prefix;
        bool skipBlank;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {nullptr, false, {L"  a  ", L"", L"# c", L"b  "}},
        {nullptr, true, {L"a", L"# c", L"b"}},
        {L"#", false, {L"  a", L"", L"b"}},
        {L"#", true, {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> lines{L"kept"};
        ASSERT_TRUE(Tarvel::ReadTextFileLines(kFile, lines, c.prefix, c.skipBlank));
        std::vector<std::wstring> expected{L"kept"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, expected);
    }
    std::vector<std::wstring> none;
    EXPECT_FALSE(Tarvel::ReadTextFileLines(L"T:\\kit\\none.txt", none, nullptr, false));
    EXPECT_FALSE(Tarvel::ReadTextFileLines(L"T:\\kit", none, nullptr, false));

    ASSERT_TRUE(Tarvel::WriteTextFileLines(kFile, {L"一", L"two"}, 4));
    EXPECT_EQ(suitetest::ReadBytes(kFile), "\xEF\xBB\xBF\xE4\xB8\x80\r\ntwo\r\n");
    // A file that cannot be made: false, and nothing is written.
    EXPECT_FALSE(Tarvel::WriteTextFileLines(L"T:\\kit\\missing\\out.txt", {L"x"}, 1));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kit\\missing"));
}

} // namespace
