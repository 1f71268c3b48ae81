// The code pages the codec converts by table, and how a table reads.
//
// A table names each byte's character; bytes 0x00-0x7F are ASCII in every
// table. A double-byte page also has lead bytes: a lead byte followed by a
// byte of the trail ranges is one pair, looked up in the lead byte's row;
// any other byte after a lead byte is not part of it.
//
// Adding a code page: define its CodePageTable in a source file of its own
// (a single-byte page needs only its number and `high`:
// `{.codePage = N, .high = ...}`), declare it below,
// and list it in kCodePageTables (codepagetable.cpp). The Windows pages are
// codepagedata.cpp, written by codepagedata.py; three ISO 8859 parts are
// latinpages.cpp.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::codec {

// A byte or pair without a character.
inline constexpr char16_t kNoChar = 0xFFFF;

struct ByteRange {
    unsigned char first = 0;
    unsigned char last = 0; // first == last == 0: no range
};

// A character a table has at two places, and the bytes written for it
// (a pair: lead byte << 8 | trail byte).
struct Spelling {
    char16_t ch;
    std::uint16_t bytes;
};

struct CodePageTable {
    UINT codePage = 0;
    // The characters of bytes 0x80-0xFF, 128 of them (kNoChar: none; the
    // entries of lead bytes are not used).
    std::u16string_view high = {};
    // Double-byte pages: the lead byte ranges, the trail byte ranges, and one
    // row a lead byte (in byte order) holding the character of each trail
    // byte (in byte order; kNoChar: unassigned).
    ByteRange leads[2] = {};
    ByteRange trails[3] = {};
    std::u16string_view pairs = {};
    // The bytes written for the characters the table has at two places.
    std::span<const Spelling> spellings = {};
};

extern const CodePageTable kCodePage437, kCodePage850, kCodePage874, kCodePage932, kCodePage936, kCodePage949,
    kCodePage950, kCodePage1250, kCodePage1251, kCodePage1252, kCodePage1253, kCodePage1254, kCodePage1255,
    kCodePage1256, kCodePage1257, kCodePage1258, kCodePage20127;
// ISO-8859-1, -2 and -15 (latinpages.cpp).
extern const CodePageTable kCodePage28591, kCodePage28592, kCodePage28605;

// The table of a code page; null for a page without one.
const CodePageTable* FindCodePageTable(UINT codePage);

// Conversions by table. Decoding: one U+FFFD for a byte without a
// character, for a lead byte not followed by a trail byte (the byte after
// it is read on its own) and for an unassigned pair (both bytes), or false
// at the first of them when `strict`. Encoding: `defaultChar` for what the
// page lacks (characters above U+FFFF and lone surrogates among them), or
// false when `strict`; `usedDefault` tells whether it was used.
bool DecodeByTable(const CodePageTable& table, std::string_view bytes, std::wstring& out, bool strict);
bool EncodeByTable(const CodePageTable& table, std::wstring_view text, std::string& out,
                   std::string_view defaultChar, bool strict, bool* usedDefault);
// The length of the character at the start of `bytes` (not empty) as
// DecodeByTable reads it: 2 for a lead byte and a trail byte, else 1.
std::size_t CharacterLengthByTable(const CodePageTable& table, std::string_view bytes);

} // namespace platform::codec
#pragma GCC visibility pop
