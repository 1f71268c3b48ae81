// Conversions by table: each table is made into lookup arrays the first time
// it is used (once per process, whichever thread asks first).
#include "codepagetable.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::codec {
namespace {

constexpr auto kAsciiOnlyHigh = [] {
    std::array<char16_t, 128> high{};
    high.fill(kNoChar);
    return high;
}();

} // namespace

// US-ASCII: no byte above 0x7F.
extern const CodePageTable kCodePage20127 = {.codePage = 20127, .high = {kAsciiOnlyHigh.data(), kAsciiOnlyHigh.size()}};

namespace {

// Every code page the codec converts by table.
const CodePageTable* const kCodePageTables[] = {
    &kCodePage437,  &kCodePage850,  &kCodePage874,  &kCodePage932,  &kCodePage936,  &kCodePage949,
    &kCodePage950,  &kCodePage1250, &kCodePage1251, &kCodePage1252, &kCodePage1253, &kCodePage1254,
    &kCodePage1255, &kCodePage1256, &kCodePage1257, &kCodePage1258, &kCodePage20127, &kCodePage28591,
    &kCodePage28592, &kCodePage28605,
};
constexpr std::size_t kCodePageTableCount = std::size(kCodePageTables);

constexpr char16_t kReplacementChar = 0xFFFD;
constexpr std::uint16_t kNotWritten = 0xFFFF; // no byte in the trail ranges is 0xFF

// A table as lookup arrays.
struct TableLookup {
    bool lead[256] = {};
    bool trail[256] = {};
    char16_t single[256] = {};
    std::vector<char16_t> pair;       // lead << 8 | trail -> character (double-byte pages)
    std::vector<std::uint16_t> bytes; // character (BMP) -> one byte, or a pair (lead << 8 | trail)
};

bool inByteRanges(unsigned b, const ByteRange* ranges, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if ((ranges[i].first != 0 || ranges[i].last != 0) && b >= ranges[i].first && b <= ranges[i].last) return true;
    return false;
}

std::unique_ptr<TableLookup> makeLookup(const CodePageTable& t) {
    auto l = std::make_unique<TableLookup>();
    l->bytes.assign(0x10000, kNotWritten);
    for (unsigned b = 0; b < 256; ++b) {
        l->lead[b] = inByteRanges(b, t.leads, std::size(t.leads));
        l->trail[b] = inByteRanges(b, t.trails, std::size(t.trails));
    }
    for (unsigned b = 0; b < 0x80; ++b) {
        l->single[b] = static_cast<char16_t>(b);
        l->bytes[b] = static_cast<std::uint16_t>(b);
    }
    for (unsigned b = 0x80; b < 256; ++b) {
        const char16_t c = b - 0x80 < t.high.size() && !l->lead[b] ? t.high[b - 0x80] : kNoChar;
        l->single[b] = c;
        if (c != kNoChar && l->bytes[c] == kNotWritten) l->bytes[c] = static_cast<std::uint16_t>(b);
    }
    if (!t.pairs.empty()) {
        l->pair.assign(0x10000, kNoChar);
        std::size_t at = 0;
        for (unsigned lead = 0x80; lead < 256; ++lead) {
            if (!l->lead[lead]) continue;
            for (unsigned trail = 0; trail < 256; ++trail) {
                if (!l->trail[trail]) continue;
                const char16_t c = at < t.pairs.size() ? t.pairs[at] : kNoChar;
                ++at;
                const auto key = static_cast<std::uint16_t>(lead << 8 | trail);
                l->pair[key] = c;
                if (c != kNoChar && l->bytes[c] == kNotWritten) l->bytes[c] = key;
            }
        }
        for (const Spelling& s : t.spellings)
            l->bytes[s.ch] = s.bytes;
    }
    return l;
}

const TableLookup& lookupOf(const CodePageTable& table) {
    static std::once_flag made[kCodePageTableCount];
    static std::unique_ptr<TableLookup> lookups[kCodePageTableCount];
    std::size_t i = 0;
    while (i < kCodePageTableCount && kCodePageTables[i] != &table)
        ++i;
    if (i == kCodePageTableCount) std::abort(); // a table not listed in kCodePageTables
    std::call_once(made[i], [&] { lookups[i] = makeLookup(table); });
    return *lookups[i];
}

} // namespace

const CodePageTable* FindCodePageTable(UINT codePage) {
    for (const CodePageTable* t : kCodePageTables)
        if (t->codePage == codePage) return t;
    return nullptr;
}

bool DecodeByTable(const CodePageTable& table, std::string_view bytes, std::wstring& out, bool strict) {
    const TableLookup& l = lookupOf(table);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    out.clear();
    out.reserve(n); // never more characters than bytes
    // A chunk at a time, so that the output is written once.
    wchar_t chunk[2048];
    for (std::size_t i = 0; i < n;) {
        wchar_t* o = chunk;
        for (wchar_t* const end = chunk + std::size(chunk); i < n && o < end;) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                *o++ = b;
                ++i;
                continue;
            }
            char16_t c;
            if (l.lead[b] && i + 1 < n && l.trail[p[i + 1]]) {
                c = l.pair[static_cast<std::size_t>(b) << 8 | p[i + 1]];
                i += 2;
            } else {
                c = l.single[b]; // a lead byte's entry is kNoChar
                ++i;
            }
            if (c == kNoChar) {
                if (strict) return false;
                c = kReplacementChar;
            }
            *o++ = static_cast<wchar_t>(c);
        }
        out.append(chunk, static_cast<std::size_t>(o - chunk));
    }
    return true;
}

bool EncodeByTable(const CodePageTable& table, std::wstring_view text, std::string& out,
                   std::string_view defaultChar, bool strict, bool* usedDefault) {
    const TableLookup& l = lookupOf(table);
    out.clear();
    out.reserve(text.size() * 2);
    for (wchar_t wc : text) {
        const auto c = static_cast<std::uint32_t>(wc);
        const std::uint16_t b = c < 0x10000 ? l.bytes[c] : kNotWritten;
        if (b == kNotWritten) {
            if (strict) return false;
            out += defaultChar;
            if (usedDefault) *usedDefault = true;
        } else if (b < 0x100) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(b >> 8);
            out += static_cast<char>(b & 0xFF);
        }
    }
    return true;
}

std::size_t CharacterLengthByTable(const CodePageTable& table, std::string_view bytes) {
    const TableLookup& l = lookupOf(table);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return bytes.size() >= 2 && l.lead[p[0]] && l.trail[p[1]] ? 2 : 1;
}

} // namespace platform::codec
