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

// Writing, the rule every writer of whole text files follows so that what it
// writes reads back as what it was given:
// - a file that starts with the UTF-8 mark (one read as UTF-8) is written
//   again in UTF-8 behind its mark; every other file in the ANSI code page;
// - a text with a character the ANSI code page lacks (it would read back as
//   "?") is not written at all: the writer refuses and the old file stays;
// - an ANSI text whose bytes begin as the mark would read back as UTF-8, so
//   it is written after one empty line, as such a file is read (readers that
//   drop empty lines read the same lines, those that keep them find the
//   empty line the file had).
// Whether the file at the native path starts with the UTF-8 mark (false when
// it is missing or cannot be read).
bool FileHasUtf8Mark(const std::string& nativePath);
// The bytes of a text file holding `text` (its lines with their ends), UTF-8
// behind the mark when `utf8`, else ANSI, by the rule above; `lineEnd` ends
// the empty line put before ANSI bytes that begin as the mark. False, and no
// bytes, when a character would not read back.
bool EncodeTextFile(std::wstring_view text, bool utf8, std::string& bytes, std::string_view lineEnd = "\r\n");

} // namespace platform
#pragma GCC visibility pop
