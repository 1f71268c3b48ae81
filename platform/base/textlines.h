// Reading a text file as lines: the one rule every reader of the suite's
// text files follows.
//
// - Encoding: UTF-8 when the file starts with the UTF-8 byte-order mark
//   (the mark is not part of the first line), else the ANSI code page (GBK
//   unless SUITE_ANSI_CODEPAGE names another; base/codepage.h). Bytes that
//   do not decode become U+FFFD, as the codec does.
// - Line ends: LF or CR LF; the last line needs none (a CR ending it is
//   dropped too), and a file ending in its line end has no empty line after
//   it. A CR inside a line stays.
// - Nothing else: lines are neither trimmed nor dropped. Comments and empty
//   lines are each reader's own rule.
// - Blanks, the one rule for every reader and writer of text lines: the
//   characters a reader trims from a line and a writer from a line's end are
//   kBlankCharacters, space, tab and the line-end characters. Every other
//   character is text: a form feed, a vertical tab, the full-width space
//   U+3000 (GBK A1 A1) are kept, so that a line read, written and read again
//   is the line read, and a line a reader keeps a writer writes.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What a line's ends are trimmed of (CString::Trim takes it as its set).
inline constexpr wchar_t kBlankCharacters[] = L" \t\r\n";

struct TextLine {
    std::wstring text;      // decoded, without its line end
    std::size_t bytes = 0;  // its length in the file, without its line end
    std::size_t offset = 0; // where it starts in the file
};

// The lines of a text file's bytes.
std::vector<TextLine> SplitTextLines(std::string_view bytes);

// The file's bytes with one of its lines (as SplitTextLines gave it from
// them) replaced by `text`, encoded as the file is (UTF-8 behind the mark,
// else the ANSI code page); every other byte, the line ends included, stays.
std::string ReplaceTextLine(std::string_view bytes, const TextLine& line, std::wstring_view text);

// The lines of the file at the native path (map Windows paths with MapPath
// first); false, and no lines, when it cannot be read (missing, a folder, a
// read error).
bool ReadTextFileLines(const std::string& nativePath, std::vector<TextLine>& lines);

} // namespace platform
#pragma GCC visibility pop
