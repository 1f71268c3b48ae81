/*
 * Converts between RTF bytes and a Document of text, character formats and alignments. Read makes
 * one pass over the input with a stack of groups: control words change the innermost group, while
 * text bytes collect in a buffer that is decoded and stored with that group's format. The buffer
 * must be emptied before anything that changes the format, the group or the code page, or the text
 * would take the wrong one. Write first gathers the fonts and colours in use, then emits their
 * tables and the paragraphs, in a form that Read accepts. Both sides keep one format per
 * character, a break "\r\n" counting as two.
 */
#include "ui/rtf.h"

#include "base/codepage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

namespace ui::rtf {

// With autoColor set on both sides the colour is left out of the comparison, so two automatic
// formats are equal whatever their color fields hold.
bool CharFormat::operator==(const CharFormat& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && autoColor == o.autoColor &&
           (autoColor || color == o.color) && halfPoints == o.halfPoints && face == o.face;
}

bool Document::operator==(const Document& o) const {
    return text == o.text && formats == o.formats && alignments == o.alignments;
}

// The first start is always 0, so even an empty text has one paragraph, and a text that ends in a
// break has an empty last one. "a\r\nb" gives {0, 3}; "a\n" gives {0, 2}.
std::vector<std::size_t> ParagraphStarts(std::wstring_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps onto the "\n" of a pair so that the pair pushes one start, behind both characters.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        if (text[i] == L'\r' || text[i] == L'\n') starts.push_back(i + 1);
    }
    return starts;
}

namespace {

constexpr std::size_t kMaxDepth = 256;
constexpr std::size_t kMaxWord = 32;
// CharFormat starts at 20 half points, so this size has to be set explicitly wherever RTF's own
// default applies: in the outermost group and at \plain.
constexpr int kRtfPlainSize = 24; // \plain's size: 12 points
// Must agree with the \ansicpg936 that Write puts in the header, since the hex escapes are encoded
// with this page.
constexpr UINT kWriteCodePage = 936;

// Where a group's content goes: into the document, nowhere, or into one of the two tables that \f
// and \cf refer to.
enum class Dest { kText, kSkip, kFontTable, kColorTable };

// The state that braces save and restore. An opening brace copies the enclosing group's state and
// a closing brace drops the copy, so a change made inside a group, the destination included, ends
// with it.
struct Group {
    Dest dest = Dest::kText;
    CharFormat format;
    int font = -1; // -1: the default font (\deff)
    int alignment = kLeft;
    int uc = 1;
};

// Destinations that hold nothing the control shows.
bool IsSkippedDestination(std::string_view w) {
    // A word missing here is merely ignored, and the text of its group then lands in the document.
    // The array size has to follow the list: surplus slots would be empty strings.
    static const std::array<std::string_view, 40> words = {"stylesheet",   "info",      "pict",
                                                           "object",       "header",    "headerl",
                                                           "headerr",      "headerf",   "footer",
                                                           "footerl",      "footerr",   "footerf",
                                                           "footnote",     "listtable", "listoverridetable",
                                                           "revtbl",       "rsidtbl",   "xmlnstbl",
                                                           "fldinst",      "themedata", "colorschememapping",
                                                           "latentstyles", "datastore", "pgdsctbl",
                                                           "generator",    "filetbl",   "nonshppict",
                                                           "shp",          "shpinst",   "annotation",
                                                           "atnid",        "atnauthor", "txe",
                                                           "xe",           "tc",        "private",
                                                           "userprops",    "docvar",    "template",
                                                           "mmathPr"};
    return std::find(words.begin(), words.end(), w) != words.end();
}

// Returns 0 for a word that is no symbol, which the caller uses as its test, so no symbol may map
// to 0.
wchar_t SymbolWord(std::string_view w) {
    static const std::pair<std::string_view, wchar_t> symbols[] = {
        {"tab", L'\t'},        {"line", L'\v'},     {"emdash", 0x2014},  {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    for (const auto& [name, ch] : symbols)
        if (w == name) return ch;
    return 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Tests ASCII ranges only, so the result does not depend on the locale and bytes from 0x80 up
// never count as part of a control word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Strips spaces only, at both ends; a string of nothing but spaces becomes empty.
std::wstring Trim(std::wstring s) {
    const auto first = s.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return s.substr(first, s.find_last_not_of(L' ') - first + 1);
}

// Parses one input once: its state is not reset between runs. It holds a view of the bytes, which
// must outlive it.
class Reader {
public:
    // The process's ANSI code page applies until an \ansicpg replaces it.
    explicit Reader(std::string_view bytes) : m_in(bytes), m_codePage(platform::AnsiCodePage()) {}

    // The document is built in m_doc and moved out only on success, which leaves the caller's
    // `out` untouched after a failure.
    bool Run(Document& out, std::wstring& error) {
        if (!Parse()) {
            error = m_error;
            return false;
        }
        out = std::move(m_doc);
        return true;
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool Fail(std::wstring why) {
        m_error = std::move(why);
        return false;
    }

    // Needs at least one open group. Parse ensures this by starting at a brace and finishing as
    // soon as the stack is empty.
    Group& Top() { return m_groups.back(); }

    bool Parse() {
        std::size_t i = 0;
        while (i < m_in.size() && (m_in[i] == ' ' || m_in[i] == '\r' || m_in[i] == '\n' || m_in[i] == '\t'))
            ++i;
        // The letter test refuses longer words such as "{\rtfx", while "{\rtf1" passes because a
        // digit follows.
        if (m_in.substr(i, 5) != "{\\rtf" || (i + 5 < m_in.size() && IsLetter(m_in[i + 5])))
            return Fail(L"not RTF: the text does not begin with {\\rtf");
        // Parsing restarts at the brace itself, so the outermost group is opened by the same code
        // as the others, and \rtf then passes as an unknown word.
        m_pos = i;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                // Pending bytes belong to the enclosing group and are decoded before the new one
                // is pushed.
                if (!FlushBytes()) return false;
                m_skip = 0;
                if (m_groups.size() >= kMaxDepth)
                    return Fail(L"groups are nested deeper than " + std::to_wstring(kMaxDepth));
                m_groups.push_back(m_groups.empty() ? Group{} : Top());
                if (m_groups.size() == 1) Top().format.halfPoints = kRtfPlainSize;
            } else if (c == '}') {
                ++m_pos;
                // The flush comes first because the bytes need the format and destination of the
                // group that is about to be popped.
                if (!FlushBytes() || !EndGroup()) return false;
                if (m_groups.empty()) return Finish();
            } else if (c == '\\') {
                if (!Control()) return false;
            } else if (c == '\r' || c == '\n') {
                // A bare line break in the source is layout, not text. It does not flush, so a
                // double-byte character may even be split across it.
                ++m_pos;
            } else {
                ++m_pos;
                Byte(c);
            }
        }
        return Fail(L"the document ends inside a group (a closing brace is missing)");
    }

    bool Finish() {
        // White space and NUL bytes may follow the last brace; anything else is an error.
        for (std::size_t i = m_pos; i < m_in.size(); ++i)
            if (m_in[i] != ' ' && m_in[i] != '\r' && m_in[i] != '\n' && m_in[i] != '\t' && m_in[i] != '\0')
                return Fail(L"text after the end of the document at byte " + std::to_wstring(i));
        // Each \par has already stored its paragraph's alignment. "a\par}" therefore only loses
        // its trailing "\r\n" and keeps one alignment, while "a\par b}" has a second paragraph
        // whose alignment is still to be added.
        if (m_endsWithPar) {
            // The last \par is the document's final paragraph mark.
            m_doc.text.resize(m_doc.text.size() - 2);
            m_doc.formats.resize(m_doc.formats.size() - 2);
        } else {
            m_doc.alignments.push_back(m_lastAlignment);
        }
        return true;
    }

    bool EndGroup() {
        if (m_groups.empty()) return Fail(L"a closing brace without its opening one");
        m_skip = 0;
        const Dest dest = Top().dest;
        FlushHigh(); // a lone high surrogate stays in its group
        // Finish runs when no group is left, so the alignment for an unterminated last paragraph
        // is saved while the outermost group still exists.
        if (m_groups.size() == 1) m_lastAlignment = Top().alignment;
        m_groups.pop_back();
        // Entries usually sit in groups of their own that inherit the font table destination. Only
        // leaving the table itself gets here, and it stores a last entry that had no closing ";".
        if (dest == Dest::kFontTable && (m_groups.empty() || Top().dest != Dest::kFontTable)) EndFont();
        return true;
    }

    // A byte of text in the current destination.
    void Byte(char c, bool escaped = false) {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        const Dest dest = Top().dest;
        if (dest == Dest::kText) {
            // Bytes are collected rather than decoded singly because a character may take two:
            // \'d6\'d0 is one character in code page 936.
            m_bytes.push_back(c);
        } else if (dest == Dest::kFontTable) {
            // A bare ";" ends the entry, but one written as \'3b is part of the name.
            if (c == ';' && !escaped) {
                FlushBytes();
                EndFont();
            } else {
                m_bytes.push_back(c);
            }
        } else if (dest == Dest::kColorTable && c == ';' && !escaped) {
            // An entry without any component is stored as nullopt, the automatic colour; that is
            // what the leading ";" of a colour table yields.
            m_colors.push_back(m_color);
            m_color.reset();
        }
    }

    // Decodes the collected bytes in the current code page and sends the characters to the current
    // group's destination.
    bool FlushBytes() {
        if (m_bytes.empty()) return true;
        const std::wstring wide = platform::ToWide(m_bytes, m_codePage);
        m_bytes.clear();
        for (wchar_t ch : wide)
            Char(ch);
        return true;
    }

    void EndFont() {
        // A negative m_font means that no entry is open, so a repeated call does nothing. A number
        // defined twice keeps the later name.
        if (m_font >= 0) m_fonts[m_font] = Trim(m_fontName);
        m_font = -1;
        m_fontName.clear();
    }

    // A character of the current destination, surrogate pairs joined.
    void Char(wchar_t ch) {
        if (ch >= 0xDC00 && ch <= 0xDFFF) {
            if (m_high) {
                // 0xD83D followed by 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, stored as a
                // single wchar_t and so with a single format.
                ch = static_cast<wchar_t>(0x10000 + ((m_high - 0xD800) << 10) + (ch - 0xDC00));
                m_high = 0;
            } else {
                // A low surrogate with no high one before it becomes the replacement character.
                ch = 0xFFFD;
            }
        } else {
            FlushHigh();
            if (ch >= 0xD800 && ch <= 0xDBFF) {
                // Held back until the next character shows whether the pair is completed; the
                // stored text thus receives no half pairs.
                m_high = ch;
                return;
            }
        }
        Put(ch);
    }

    void FlushHigh() {
        if (!m_high) return;
        // Cleared before the replacement character is put, so the same surrogate is not reported
        // again.
        m_high = 0;
        Put(0xFFFD);
    }

    void Put(wchar_t ch) {
        const Group& g = Top();
        if (g.dest == Dest::kFontTable) {
            // Control characters, tabs included, are kept out of font names.
            if (ch >= 0x20) m_fontName.push_back(ch);
            return;
        }
        if (ch < 0x20 && ch != L'\t' && ch != L'\v') return;
        if (g.dest != Dest::kText) return;
        m_doc.text.push_back(ch);
        // Pushed together with the character, which keeps formats and text the same length.
        m_doc.formats.push_back(Shown(g));
        // Text after a \par means that this \par was not the document's last mark.
        m_endsWithPar = false;
    }

    // Resolves the font number to a name when a character is stored, so a \deff may come before
    // the font table it refers to. An unknown number gives an empty face.
    CharFormat Shown(const Group& g) const {
        CharFormat f = g.format;
        const int font = g.font >= 0 ? g.font : m_defaultFont;
        const auto it = m_fonts.find(font);
        f.face = it == m_fonts.end() ? std::wstring() : it->second;
        return f;
    }

    void Paragraph() {
        FlushHigh();
        const Group& g = Top();
        if (g.dest != Dest::kText) return;
        const CharFormat f = Shown(g);
        m_doc.text += L"\r\n";
        // Two formats, one each for "\r" and "\n".
        m_doc.formats.push_back(f);
        m_doc.formats.push_back(f);
        // The alignment in force at the \par decides for the whole paragraph, not the one at its
        // start.
        m_doc.alignments.push_back(g.alignment);
        m_endsWithPar = true;
    }

    // Handles one backslash sequence: a hex escape, a control symbol, or a control word with an
    // optional number. The first and the escaped \, { and } add to the byte buffer; the rest flush
    // it first.
    bool Control() {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size()) return Fail(L"the document ends after a backslash");
        const char c = m_in[m_pos];
        if (c == '\'') {
            // Checks that both digits exist before reading them; HexValue answers -1 for anything
            // that is not one.
            if (m_pos + 2 >= m_in.size() || HexValue(m_in[m_pos + 1]) < 0 || HexValue(m_in[m_pos + 2]) < 0)
                return Fail(L"a hex escape needs two hex digits (at byte " + std::to_wstring(m_pos - 1) +
                            L")");
            // \'d6 gives 13 * 16 + 6 = 214.
            const char value = static_cast<char>(HexValue(m_in[m_pos + 1]) * 16 + HexValue(m_in[m_pos + 2]));
            m_pos += 3;
            Byte(value, true);
            return true;
        }
        if (!IsLetter(c)) {
            ++m_pos;
            if (c == '\\' || c == '{' || c == '}') {
                Byte(c);
                return true;
            }
            if (!FlushBytes()) return false;
            if (m_skip > 0) {
                --m_skip;
                return true;
            }
            // \* turns the whole group into a skipped one, including groups nested in it, which
            // inherit the destination. A backslash before a line break acts as \par; in a "\r\n"
            // the "\n" is then dropped as a bare break.
            if (c == '*')
                Top().dest = Dest::kSkip;
            else if (c == '~')
                Char(0x00A0);
            else if (c == '_')
                Char(0x2011);
            else if (c == '\r' || c == '\n')
                Paragraph();
            return true;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
            ++m_pos;
        if (m_pos - start > kMaxWord)
            return Fail(L"a control word longer than " + std::to_wstring(kMaxWord) + L" letters");
        const std::string_view word = m_in.substr(start, m_pos - start);
        std::optional<long long> param;
        const std::size_t numberStart = m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') ++m_pos;
        const std::size_t digitStart = m_pos;
        // Takes up to 11 digits, one more than allowed, so the test below can tell a number that
        // is too long while the value still fits a long long.
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9' && m_pos - digitStart <= 10)
            ++m_pos;
        if (m_pos > digitStart) {
            if (m_pos - digitStart > 10)
                return Fail(L"the number of \\" + platform::AnsiToWide(word) + L" is too long");
            long long v = 0;
            for (std::size_t k = digitStart; k < m_pos; ++k)
                v = v * 10 + (m_in[k] - '0');
            if (m_in[numberStart] == '-') v = -v;
            // Keeps the value within 32 bits, which makes the cast to int in Word exact.
            if (v < -2147483648LL || v > 2147483647LL)
                return Fail(L"the number of \\" + platform::AnsiToWide(word) + L" is out of range");
            param = v;
        } else {
            m_pos = numberStart; // a lone "-" is text
        }
        // One space delimits the word and is swallowed; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        // Text before the word is stored first, with the format that the word may be about to
        // change.
        if (!FlushBytes()) return false;
        // Handled ahead of the skip count and of any destination, because the raw bytes may
        // contain braces or backslashes that would otherwise be parsed.
        if (word == "bin") {
            const long long n = param.value_or(0);
            if (n < 0 || static_cast<unsigned long long>(n) > m_in.size() - m_pos)
                return Fail(L"\\bin runs past the end of the document");
            m_pos += static_cast<std::size_t>(n);
            return true;
        }
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        return Word(word, param);
    }

    bool Word(std::string_view w, std::optional<long long> param) {
        Group& g = Top();
        const int n = static_cast<int>(param.value_or(0));
        // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
        const bool on = !param || *param != 0;
        if (w == "u") {
            if (!param) return true;
            Char(static_cast<wchar_t>(static_cast<unsigned>(n) & 0xFFFFu));
            m_skip = g.uc;
            return true;
        }
        if (w == "uc") {
            g.uc = std::max(0, n);
            return true;
        }
        if (g.dest == Dest::kSkip) return true;
        if (g.dest == Dest::kColorTable) {
            if (w == "red" || w == "green" || w == "blue") {
                if (n < 0 || n > 255) return Fail(L"a colour component outside 0 to 255 in the colour table");
                const int shift = w == "red" ? 0 : (w == "green" ? 8 : 16);
                // Replaces one byte and keeps the others, red being the lowest:
                // \red255\green128\blue0 gives 0x0080FF. Naming a component, even as 0, makes the
                // colour explicit.
                m_color = (m_color.value_or(0) & ~(0xFFu << shift)) | (static_cast<COLORREF>(n) << shift);
            }
            return true;
        }
        if (g.dest == Dest::kFontTable) {
            if (w == "f") {
                // Stores a previous entry that was not closed by ";" before the new number
                // replaces it.
                EndFont();
                m_font = n;
            } else if (IsSkippedDestination(w)) {
                g.dest = Dest::kSkip;
            }
            return true;
        }
        if (w == "fonttbl") {
            // Only the open entry is reset; fonts already read stay and are replaced number by
            // number. A new colour table, in contrast, discards the old one, since its entries are
            // numbered by position.
            g.dest = Dest::kFontTable;
            m_font = -1;
            m_fontName.clear();
        } else if (w == "colortbl") {
            g.dest = Dest::kColorTable;
            m_colors.clear();
            m_color.reset();
        } else if (IsSkippedDestination(w)) {
            g.dest = Dest::kSkip;
        } else if (w == "ansicpg") {
            if (!platform::IsSupportedCodePage(static_cast<UINT>(n)) || n <= 0)
                return Fail(L"code page " + std::to_wstring(n) + L" is not supported");
            // Belongs to the reader, not to the group, so a closing brace does not restore the
            // former code page.
            m_codePage = static_cast<UINT>(n);
        } else if (w == "deff") {
            m_defaultFont = n;
        } else if (w == "par") {
            Paragraph();
        } else if (w == "pard") {
            // Resets only the alignment; the character format carries on, which Write relies on
            // when it omits an unchanged format.
            g.alignment = kLeft;
        } else if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            g.alignment = w == "ql" ? kLeft : w == "qc" ? kCenter : w == "qr" ? kRight : kJustify;
        } else if (w == "plain") {
            g.format = CharFormat{};
            g.format.halfPoints = kRtfPlainSize;
            // Back to the \deff font, not to font 0.
            g.font = -1;
        } else if (w == "b") {
            g.format.bold = on;
        } else if (w == "i") {
            g.format.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash") {
            g.format.underline = on;
        } else if (w == "ulnone") {
            g.format.underline = false;
        } else if (w == "fs") {
            // A size outside 1 to 3276 is ignored and the former one stays, unlike a bad colour
            // number, which fails the document.
            if (n > 0 && n <= 3276) g.format.halfPoints = n;
        } else if (w == "f") {
            g.font = n;
        } else if (w == "cf") {
            // \cf0 is accepted even without a colour table and then means the automatic colour.
            if (n < 0 || (static_cast<std::size_t>(n) >= m_colors.size() && n != 0))
                return Fail(L"colour " + std::to_wstring(n) + L" is not in the colour table");
            const std::optional<COLORREF> c =
                m_colors.empty() ? std::nullopt : m_colors[static_cast<std::size_t>(n)];
            g.format.autoColor = !c;
            g.format.color = c.value_or(0);
        } else if (wchar_t ch = SymbolWord(w)) {
            Char(ch);
        }
        return true;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    UINT m_codePage;
    // The open groups, outermost first.
    std::vector<Group> m_groups;
    std::string m_bytes;
    // A high surrogate waiting for its low half, or 0.
    wchar_t m_high = 0;
    int m_skip = 0;
    std::map<int, std::wstring> m_fonts;
    int m_font = -1;
    std::wstring m_fontName;
    int m_defaultFont = -1;
    std::vector<std::optional<COLORREF>> m_colors;
    // The entry being read; empty until one of its components is named.
    std::optional<COLORREF> m_color;
    bool m_endsWithPar = false;
    int m_lastAlignment = kLeft;
    Document m_doc;
    std::wstring m_error;
};

// --- writer

void Hex(std::string& out, unsigned char b) {
    // Room for a backslash, a quote, two digits and the terminating zero.
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\'%02x", b);
    out += buf;
}

void Unicode(std::string& out, unsigned value) {
    out += "\\u" +
           std::to_string(value >= 0x8000 ? static_cast<int>(value) - 65536 : static_cast<int>(value)) + "?";
}

// One character as RTF text (of a font's name: ";" escaped, no tabs).
void Escaped(std::string& out, wchar_t ch, bool inName = false) {
    if (ch == L'\\' || ch == L'{' || ch == L'}') {
        out += '\\';
        out += static_cast<char>(ch);
    } else if (ch == L'\t' && !inName) {
        // The space ends the control word; without it a following letter would become part of the
        // word.
        out += "\\tab ";
    } else if (ch == L'\v' && !inName) {
        out += "\\line ";
    } else if (ch < 0x20) {
        // not text
    } else if (ch < 0x7F && !(inName && ch == L';')) {
        out += static_cast<char>(ch);
    } else {
        bool lost = false;
        const wchar_t one[2] = {ch, 0};
        const std::string bytes = platform::FromWide(std::wstring_view(one, 1), kWriteCodePage, &lost);
        // Hex escapes are used only if the bytes decode to the very same character, so a code
        // page's approximation cannot silently replace it.
        if (!lost && !bytes.empty() && platform::ToWide(bytes, kWriteCodePage) == std::wstring_view(one, 1)) {
            for (char b : bytes)
                Hex(out, static_cast<unsigned char>(b));
        } else if (static_cast<unsigned>(ch) > 0xFFFF) {
            // The inverse of the joining in Char: 0x1F600 leaves 0xF600, which splits into 0xD83D
            // and 0xDE00.
            const unsigned v = static_cast<unsigned>(ch) - 0x10000;
            Unicode(out, 0xD800 + (v >> 10));
            Unicode(out, 0xDC00 + (v & 0x3FF));
        } else {
            Unicode(out, static_cast<unsigned>(ch));
        }
    }
}

} // namespace

bool Read(std::string_view bytes, Document& out, std::wstring& error) {
    return Reader(bytes).Run(out, error);
}

std::string Write(const Document& doc) {
    // Faces and colours are listed in the order they first appear, and their positions become the
    // numbers used by \f and \cf.
    std::vector<std::wstring> faces;
    std::vector<COLORREF> colors;
    for (const CharFormat& f : doc.formats) {
        if (!f.face.empty() && std::find(faces.begin(), faces.end(), f.face) == faces.end())
            faces.push_back(f.face);
        if (!f.autoColor && std::find(colors.begin(), colors.end(), f.color) == colors.end())
            colors.push_back(f.color);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\uc1";
    if (!faces.empty()) {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < faces.size(); ++i) {
            // Names are written with ";" escaped, because the bare ";" that follows marks their
            // end.
            out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset134 ";
            for (wchar_t ch : faces[i])
                Escaped(out, ch, true);
            out += ";}";
        }
        out += "}";
    }
    // The empty first entry is the automatic colour, which is why real colours are numbered from
    // 1.
    out += "{\\colortbl ;";
    for (COLORREF c : colors)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\n";

    const std::vector<std::size_t> starts = ParagraphStarts(doc.text);
    // Empty at first, so the first character writes its complete format.
    std::optional<CharFormat> current;
    // True while the output ends in a control word that text must not touch directly.
    bool afterWord = false;
    auto word = [&](const std::string& w) {
        out += w;
        afterWord = true;
    };
    for (std::size_t p = 0; p < starts.size(); ++p) {
        // A document with too few alignments gets left for the rest; missing formats likewise fall
        // back to the default.
        const int align = p < doc.alignments.size() ? doc.alignments[p] : kLeft;
        word("\\pard");
        if (align == kCenter)
            word("\\qc");
        else if (align == kRight)
            word("\\qr");
        else if (align == kJustify)
            word("\\qj");
        // The range includes the paragraph's own break, whose format is needed for \par.
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : doc.text.size();
        for (std::size_t i = starts[p]; i < end; ++i) {
            const wchar_t ch = doc.text[i];
            const bool isBreak = ch == L'\r' || ch == L'\n';
            if (isBreak && i > starts[p] && doc.text[i - 1] == L'\r') continue; // "\r\n" is one break
            const CharFormat f = i < doc.formats.size() ? doc.formats[i] : CharFormat{};
            if (!current || !(*current == f)) {
                // Starting from \plain means that only attributes differing from its state need a
                // word, and nothing of the previous format lingers.
                word("\\plain");
                if (f.bold) word("\\b");
                if (f.italic) word("\\i");
                if (f.underline) word("\\ul");
                if (!f.autoColor)
                    word("\\cf" + std::to_string(std::find(colors.begin(), colors.end(), f.color) -
                                                 colors.begin() + 1));
                // Written even for the default size, because \plain sets 24 half points and
                // CharFormat starts at 20.
                word("\\fs" + std::to_string(f.halfPoints));
                if (!f.face.empty())
                    word("\\f" +
                         std::to_string(std::find(faces.begin(), faces.end(), f.face) - faces.begin()));
                current = f;
            }
            // The break has only set the format; the \par after the loop stands for the break
            // itself.
            if (isBreak) continue;
            // Keeps "\b" and "a" from merging into "\ba". It is needed before a space too, since
            // the reader swallows one.
            if (afterWord) out += ' ';
            afterWord = false;
            Escaped(out, ch);
            afterWord = false;
        }
        // The last paragraph gets a \par as well, which Finish removes again, so no extra
        // paragraph appears on reading.
        word("\\par");
        // The line break ends the word \par and is ignored by the reader, so no space is needed.
        out += '\n';
        afterWord = false;
    }
    out += "}";
    return out;
}

} // namespace ui::rtf
