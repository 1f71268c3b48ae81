// Reading a text file as lines: the one rule every reader of the suite's
// text files follows.
//
// - Encoding: UTF-8 when the file starts with the UTF-8 byte-order mark
//   (the mark is not part of the first line), else the ANSI code page (GBK
//   unless SUITE_ANSI_CODEPAGE names another; base/codepage.h). Bytes that
//   do not decode become U+FFFD, as the codec does.
// - Line ends: LF, CR LF or a CR alone (the files of older Mac editors and
//   of programs that write them), so that a file reads as the same lines
//   whichever its writer used; the last line needs none, and a file ending
//   in its line end has no empty line after it.
// - Nothing else: lines are neither trimmed nor dropped. Comments and empty
//   lines are each reader's own rule.
// - Blanks, the one rule for every reader and writer of text lines: the
//   characters a reader trims from a line and a writer from a line's end are
//   kBlankCharacters, space, tab and the line-end characters. Every other
//   character is text: a form feed, a vertical tab, the full-width space
//   U+3000 (GBK A1 A1) are kept, so that a line read, written and read again
//   is the line read, and a line a reader keeps a writer writes.
//
// The text streams of the updater's kit read by other rules, asked for
// explicitly with TextLineRules: the UTF-16 marks FF FE (little-endian) and
// FE FF (big-endian) tell UTF-16; a text ending in a terminator has one
// more, empty, line after it, and an empty text is one empty line. UTF-16 is decoded by units: a high
// surrogate with a low one after it is one character; a surrogate without
// its other half is U+FFFD, and the unit after an unpaired high surrogate is
// read again on its own (it may begin a pair or end the line); an odd last
// byte is no unit.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextLineRules {
    // The marks FF FE and FE FF tell UTF-16 (else such bytes are ANSI text).
    bool utf16Marks = false;
    // The text after the last terminator, empty or not, is one more line.
    bool everyTerminator = false;
};

// The encoding the text's mark tells (ANSI without one) and the mark's bytes.
TextEncoding DetectTextEncoding(std::string_view bytes, const TextLineRules& rules = {});
std::string_view ByteOrderMark(TextEncoding encoding);

// What a line's ends are trimmed of (CString::Trim takes it as its set).
inline constexpr wchar_t kBlankCharacters[] = L" \t\r\n";

struct TextLine {
    std::wstring text;      // decoded, without its line end
    std::size_t bytes = 0;  // its length in the file, without its line end
    std::size_t offset = 0; // where it starts in the file
};

// The lines of a text file's bytes. An ANSI line is decoded in the
// process's ANSI code page; `bytes` and `offset` count bytes in every
// encoding.
std::vector<TextLine> SplitTextLines(std::string_view bytes, const TextLineRules& rules = {});

// The file's bytes with one of its lines (as SplitTextLines gave it from
// them) replaced by `text`, encoded as the file is (UTF-8 behind the mark,
// else the ANSI code page); every other byte, the line ends included, stays.
std::string ReplaceTextLine(std::string_view bytes, const TextLine& line, std::wstring_view text);

// The bytes of the file at the native path (map Windows paths with MapPath
// first); false, and no bytes, when it cannot be read (missing, a folder, a
// read error).
bool ReadTextFileBytes(const std::string& nativePath, std::string& bytes);
// The lines of the file at the native path; false, and no lines, when it
// cannot be read.
bool ReadTextFileLines(const std::string& nativePath, std::vector<TextLine>& lines, const TextLineRules& rules = {});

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

// The bytes of `text` in an encoding, without its mark, for writers that
// write whatever they are given: ANSI in `codePage` (0: the process's), a
// character it lacks becoming the default character ("?"; `usedDefault`
// tells); UTF-8 and UTF-16 with a character above U+FFFF as four bytes or a
// surrogate pair. A high and a low surrogate in a row are joined first; a
// surrogate alone, or a value above U+10FFFF, is written as U+FFFD, so that
// what is written is text every reader reads.
std::string EncodeText(std::wstring_view text, TextEncoding encoding, UINT codePage = 0, bool* usedDefault = nullptr);

} // namespace platform
#pragma GCC visibility pop
