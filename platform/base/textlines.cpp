/*
 * Turns the bytes of a text file into decoded lines and turns text back into bytes. Reading goes
 * from ReadTextFileBytes through SplitTextLines, which takes the encoding from the mark, cuts at
 * line ends in the raw bytes and decodes each piece on its own. Because each line keeps its byte
 * offset and length, ReplaceTextLine can swap one line without touching the rest. Writing goes
 * through EncodeText, which encodes whatever it is given, or through EncodeTextFile, which decodes
 * its result again and refuses text that would not come back the same.
 */
#include "base/textlines.h"

#include "base/codepage.h"

#include <cstdio>
#include <memory>

namespace platform {

namespace {

// Stands in for a surrogate without its partner, on reading and on writing, and on writing also
// for a value past the last Unicode character.
constexpr char32_t kReplacement = 0xFFFD;

// substr cuts at the end of the text, so fewer than three bytes compare unequal rather than
// reading past the end.
bool HasByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The unit of UTF-16 bytes at `at` (at + 1 < bytes.size()).
char32_t Utf16Unit(std::string_view bytes, std::size_t at, bool bigEndian) {
    // Through unsigned char first: a plain char may be signed, and a byte such as 0xFF would widen
    // to -1 and fill the upper bits of the unit.
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? static_cast<char32_t>((first << 8) | second) : static_cast<char32_t>((second << 8) | first);
}

std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring text;
    const std::size_t units = bytes.size() / 2;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = Utf16Unit(bytes, 2 * i, bigEndian);
        // Looks one unit ahead only while there is one; a high surrogate in the last unit falls
        // through to the replacement.
        if (IsHighSurrogate(unit) && i + 1 < units) {
            const char32_t low = Utf16Unit(bytes, 2 * (i + 1), bigEndian);
            if (IsLowSurrogate(low)) {
                // Ten bits from each half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The result goes into one wchar_t, so this needs wchar_t to be wider
                // than 16 bits.
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                ++i;
                continue;
            }
            // The unit after it is read again on its own.
        }
        text.push_back(static_cast<wchar_t>(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit));
    }
    return text;
}

std::wstring DecodeLine(std::string_view raw, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return Utf8ToWide(raw);
    case TextEncoding::Utf16LE:
        return DecodeUtf16(raw, false);
    case TextEncoding::Utf16BE:
        return DecodeUtf16(raw, true);
    case TextEncoding::Ansi:
        break;
    }
    return AnsiToWide(raw);
}

void PutUtf16(std::string& out, char32_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string EncodeUtf16(std::wstring_view text, bool bigEndian) {
    std::string out;
    out.reserve(2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // Two surrogates that already form a pair are written as they stand; the pre-increment
        // below consumes the second.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            PutUtf16(out, c, bigEndian);
            PutUtf16(out, static_cast<char32_t>(text[++i]), bigEndian);
            continue;
        }
        if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) c = kReplacement;
        if (c < 0x10000) {
            PutUtf16(out, c, bigEndian);
        } else {
            // The reverse of the joining in DecodeUtf16: 0x1F600 leaves 0xF600, whose upper part
            // 0x3D gives D83D and whose low ten bits 0x200 give DE00.
            const char32_t v = c - 0x10000;
            PutUtf16(out, 0xD800 + (v >> 10), bigEndian);
            PutUtf16(out, 0xDC00 + (v & 0x3FF), bigEndian);
        }
    }
    return out;
}

} // namespace

TextEncoding DetectTextEncoding(std::string_view bytes, const TextLineRules& rules) {
    if (HasByteOrderMark(bytes)) return TextEncoding::Utf8;
    if (rules.utf16Marks && bytes.size() >= 2) {
        if (bytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::Utf16LE;
        if (bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::Utf16BE;
    }
    return TextEncoding::Ansi;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return kUtf8ByteOrderMark;
    case TextEncoding::Utf16LE:
        return "\xFF\xFE";
    case TextEncoding::Utf16BE:
        return "\xFE\xFF";
    case TextEncoding::Ansi:
        break;
    }
    return {};
}

// Cuts before decoding, since the byte positions of the lines would be lost in decoded text.
std::vector<TextLine> SplitTextLines(std::string_view bytes, const TextLineRules& rules) {
    const TextEncoding encoding = DetectTextEncoding(bytes, rules);
    std::size_t offset = ByteOrderMark(encoding).size();
    bytes.remove_prefix(offset);
    const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    const std::size_t step = utf16 ? 2 : 1;
    // Whole units only: an odd last byte of UTF-16 is none.
    const std::size_t size = bytes.size() - bytes.size() % step;
    auto unitAt = [&](std::size_t at) -> char32_t {
        return utf16 ? Utf16Unit(bytes, at, encoding == TextEncoding::Utf16BE) : static_cast<unsigned char>(bytes[at]);
    };
    std::vector<TextLine> lines;
    // `start` and `end` count from behind the mark; adding `offset` makes the stored position one
    // in the whole file, mark included.
    auto take = [&](std::size_t start, std::size_t end) {
        const std::string_view raw = bytes.substr(start, end - start);
        lines.push_back({DecodeLine(raw, encoding), raw.size(), offset + start});
    };
    // CR LF, a CR alone and an LF alone each end a line.
    std::size_t start = 0;
    for (std::size_t at = 0; at < size; at += step) {
        const char32_t c = unitAt(at);
        if (c != U'\r' && c != U'\n') continue;
        take(start, at);
        // Skips the LF of a CR LF pair; without this the pair would end two lines and give an
        // empty one between.
        if (c == U'\r' && at + step < size && unitAt(at + step) == U'\n') at += step;
        start = at + step;
    }
    // The last line, without an end.
    if (rules.everyTerminator || start < size) take(start, size);
    return lines;
}

// Looks for the UTF-8 mark only, so the line must come from a split without utf16Marks. A text of
// another length shifts the bytes behind it, and the offsets of later lines from the old split no
// longer fit.
std::string ReplaceTextLine(std::string_view bytes, const TextLine& line, std::wstring_view text) {
    std::string out(bytes);
    out.replace(line.offset, line.bytes, HasByteOrderMark(bytes) ? WideToUtf8(text) : WideToAnsi(text));
    return out;
}

bool ReadTextFileBytes(const std::string& nativePath, std::string& bytes) {
    bytes.clear();
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(nativePath.c_str(), "rb"));
    if (!file) return false;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
        bytes.append(chunk, got);
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart, and
    // what was read so far is dropped.
    if (std::ferror(file.get())) { // a folder, or the read failed
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadTextFileLines(const std::string& nativePath, std::vector<TextLine>& lines, const TextLineRules& rules) {
    lines.clear();
    std::string bytes;
    if (!ReadTextFileBytes(nativePath, bytes)) return false;
    lines = SplitTextLines(bytes, rules);
    return true;
}

bool FileHasUtf8Mark(const std::string& nativePath) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(nativePath.c_str(), "rb"));
    if (!file) return false;
    // Sized to the mark, so the file's content is not read; a shorter file leaves `got` below
    // three and doesn't match.
    char head[kUtf8ByteOrderMark.size()] = {};
    const std::size_t got = std::fread(head, 1, sizeof(head), file.get());
    return HasByteOrderMark(std::string_view(head, got));
}

bool EncodeTextFile(std::wstring_view text, bool utf8, std::string& bytes, std::string_view lineEnd) {
    bytes.clear();
    if (utf8) {
        std::string encoded = EncodeText(text, TextEncoding::Utf8);
        // Decoding the result and comparing catches what encoding changed, such as a surrogate
        // alone that became U+FFFD. `bytes` is still empty at this point.
        if (Utf8ToWide(encoded) != text) return false;
        bytes.assign(kUtf8ByteOrderMark);
        bytes += encoded;
        return true;
    }
    std::string encoded = EncodeText(text, TextEncoding::Ansi);
    if (AnsiToWide(encoded) != text) return false;
    // The line end comes first so that the file no longer starts with the three bytes of the mark.
    if (HasByteOrderMark(encoded)) bytes.assign(lineEnd);
    bytes += encoded;
    return true;
}

std::string EncodeText(std::wstring_view text, TextEncoding encoding, UINT codePage, bool* usedDefault) {
    if (usedDefault) *usedDefault = false;
    switch (encoding) {
    case TextEncoding::Utf8:
        return WideToUtf8(text);
    case TextEncoding::Utf16LE:
        return EncodeUtf16(text, false);
    case TextEncoding::Utf16BE:
        return EncodeUtf16(text, true);
    case TextEncoding::Ansi:
        break;
    }
    // Reached for Ansi alone; the flag was cleared above, so it also reads false for encodings
    // that have no default character.
    return FromWide(text, codePage, usedDefault);
}

} // namespace platform
