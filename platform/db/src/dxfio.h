// Low-level pieces of the drawing file format: the group-code writer and the
// tokenizer of ASCII DXF. Internal to the database's file reader and writer.
//
// A group is a code line and a value line. The writer puts codes right-aligned
// in three columns and values as they are: reals in their shortest form that
// reads back to the same double, angles in degrees chosen so that they read
// back to the same radians, text in UTF-8 with control characters written in
// the caret form ("^J" for a line feed, "^ " for a caret).
//
// The tokenizer reads LF or CR LF lines from a buffer. It never trusts the
// input: a code line that is not a number in the DXF code range gives
// eInvalidDxfCode, a value line longer than kMaxValueLength or a file that
// ends inside a group gives eBadDxfSequence. A last value line without its
// line end is cut off (its value may have lost its end), but for the value
// of the EOF group.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dxf {

// The most bytes one binary line of a DXF file holds.
inline constexpr std::size_t kBinaryLine = 127;
// The most bytes one binary item of a chain holds (its size is a 16-bit
// count).
inline constexpr std::size_t kBinaryItemMost = 32767;
// The bytes a binary line's hexadecimal text stands for.
std::size_t binaryLineBytes(std::string_view hex);

inline constexpr std::size_t kMaxValueLength = 1u << 20;

class Writer {
public:
    explicit Writer(std::string& out) : mOut(out) {}

    void code(int c);
    void str(int c, std::string_view utf8);
    void wstr(int c, const wchar_t* s);
    void real(int c, double v);
    // An angle given in radians, written in degrees.
    void angle(int c, double radians);
    void i16(int c, int v);
    void i32(int c, long long v);
    void hex(int c, std::uint64_t h);
    void pt2(int c, double x, double y);
    void pt3(int c, double x, double y, double z);
    // Binary data as hexadecimal chunks of at most 127 bytes, each under c.
    void bin(int c, const void* data, std::size_t size);
    // One item of a chain: bin, then an empty line under c when the last
    // line is a full one (the size a multiple of 127) and the reader, which
    // joins a full line with the next line of the same code while the item
    // holds it, would join the next item to it; so each item comes back
    // whole and no line is added where none is needed. `next` is the size
    // of the item that follows under the same code, if one does.
    void binItem(int c, const void* data, std::size_t size, std::optional<std::size_t> next);
    std::string& out() { return mOut; }

private:
    void value(std::string_view v);
    std::string& mOut;
};

struct Group {
    int code = 0;
    std::string_view value;
};

class Tokenizer {
public:
    Tokenizer(const char* data, std::size_t size) : mData(data), mSize(size) {}
    // The next group: eOk, eEndOfFile when the data ends cleanly between
    // groups, or the error of a damaged group. A group that is damaged or
    // cut off in its value line leaves its code in g.code (-1 when its code
    // line is not whole).
    Acad::ErrorStatus next(Group& g);
    std::size_t pos() const { return mPos; }
    void seek(std::size_t pos) { mPos = pos; }
    // The line number of the position (for messages).
    std::size_t lineAt(std::size_t pos) const;

private:
    bool line(std::string_view& out, bool& ended);
    const char* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

// A value without the blanks, tabs and carriage return around it, as the
// reader takes a number or a name.
std::string_view trim(std::string_view s);
bool parseDouble(std::string_view s, double& v);
bool parseInt(std::string_view s, long long& v);
bool parseHex(std::string_view s, std::uint64_t& v);
// An angle value in degrees as radians, the inverse of Writer::angle.
bool parseAngle(std::string_view s, double& radians);
// UTF-8 (invalid bytes become U+FFFD) with caret escapes decoded.
std::wstring toWide(std::string_view utf8);
// Text in a code page (platform/base/codepage.h) with caret escapes decoded.
std::wstring toWide(std::string_view text, unsigned codePage);
// The code page a drawing's $DWGCODEPAGE names ("ANSI_1252", "ANSI_936",
// "DOS437" ...), 0 for a name it does not know.
unsigned codePageNamed(std::string_view name);
// Decodes the escapes of characters in text: \U+XXXX (a code point in
// hexadecimal; a surrogate pair joined) and \M+NXXXX (a double-byte
// character of code page N: 1 Shift-JIS, 2 Big5, 3 Korean, 5 GBK). Escapes
// that name no character are left as they are. In formatted text (MTEXT
// contents) "\\\\" is a backslash of the text and starts no escape.
void decodeCharEscapes(std::wstring& text, bool formatted = false);
void appendUtf8(std::string& out, const wchar_t* s);
std::string toUtf8(const wchar_t* s);
// Text in the caret form a value line holds: a control character as "^"
// and the character 64 above it ("^J" for a line feed); a caret as "^ "
// too when `carets`, else as it is (text whose carets are escapes already).
void appendCaretForm(std::string& out, std::string_view text, bool carets = true);
// Hexadecimal text to bytes appended to out; false on a bad digit.
bool appendHexBytes(std::string_view hex, std::string& out);

} // namespace dxf

#pragma GCC visibility pop
