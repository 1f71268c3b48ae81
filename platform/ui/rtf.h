// Rich text (RTF) as the rich edit control streams it in and out: a small,
// strict reader and a writer for the part of RTF that character formats and
// paragraph alignment need.
//
// The reader takes groups, \b \i \ul (\ul0, \ulnone), \cf with the colour
// table, \fs, \f with the font table, \plain, \pard \ql \qc \qr \qj, \par,
// \line, \tab, the quote and dash symbols, \uN with its ANSI fallback (\uc),
// hex escapes (\'hh) and 8-bit text in the document's code page (\ansicpg,
// else the process's ANSI code page, GBK by default). Destinations it does
// not show (\*..., the style sheet, document information, pictures, headers
// and the like) are skipped whole, \binN with its bytes; other control words
// are ignored. A document it cannot read is refused with the reason: one that
// does not start with "{\rtf", braces that do not balance, text after the
// closing brace, a malformed escape, a colour not in the colour table, an
// unsupported code page, groups nested deeper than 256.
//
// The writer writes 8-bit RTF in code page 936: characters the code page has
// as hex escapes, others as \uN with "?" as their fallback.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui::rtf {

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool autoColor = true; // the window text colour; `color` is then unused
    COLORREF color = 0;
    int halfPoints = 20; // the size, in half points (\fs)
    std::wstring face;   // the font's name; empty for the control's default font
    bool operator==(const CharFormat& other) const;
};

// Paragraph alignment, as the rich edit's PFA_* values.
enum Alignment : int { kLeft = 1, kRight = 2, kCenter = 3, kJustify = 4 };

struct Document {
    // Paragraphs are separated by "\r\n"; the last one has no break.
    std::wstring text;
    // One format per character of `text` (the breaks included).
    std::vector<CharFormat> formats;
    // One alignment per paragraph.
    std::vector<int> alignments;
    bool operator==(const Document& other) const;
};

// Where the paragraphs of `text` begin: a paragraph ends at "\r\n", or at a
// lone "\r" or "\n".
std::vector<std::size_t> ParagraphStarts(std::wstring_view text);

// Reads `bytes`; false with the reason in `error` when they are not RTF this
// reader can read (`out` is then unchanged).
bool Read(std::string_view bytes, Document& out, std::wstring& error);
std::string Write(const Document& document);

} // namespace ui::rtf

#pragma GCC visibility pop
