// Code-page conversions: UTF-8 and UTF-16 by hand, the Windows code pages by
// their tables (codepagetable.h), as are ISO-8859-1, -2 and -15
// (latinpages.cpp); GB18030 and the other ISO 8859 parts through iconv (one
// converter per thread, code page and direction).
#include "base/codepage.h"

#include "codepagetable.h"

#include "base/winconst.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <vector>

// The last-error store lives in platform/win; when that library is loaded the
// conversion functions report their failures there.
void SetLastError(DWORD code) __attribute__((weak));

namespace platform {
namespace {

constexpr UINT kDefaultAnsiCodePage = 936;
constexpr wchar_t kReplacement = 0xFFFD;

// The weak declaration lets this link without platform/win. The address is null when that library
// is absent, so the test has to come before the call, and the failure is then reported by the
// return value alone.
void setLastError(LONG code) {
    if (&SetLastError != nullptr) SetLastError(static_cast<DWORD>(code));
}

// The code pages without a table of the codec's own, converted by iconv:
// GB18030 and ISO 8859 (glibc's converters of the standards).
const char* iconvName(UINT cp) {
    switch (cp) {
    case 54936:
        return "GB18030";
    case 28593:
        return "ISO-8859-3";
    case 28594:
        return "ISO-8859-4";
    case 28595:
        return "ISO-8859-5";
    case 28596:
        return "ISO-8859-6";
    case 28597:
        return "ISO-8859-7";
    case 28598:
        return "ISO-8859-8";
    case 28599:
        return "ISO-8859-9";
    default:
        // Null means the page is not iconv's to convert. decode and encode ask for a table first
        // and treat a page with neither a table nor a name as unsupported.
        return nullptr;
    }
}

// Expects a number that ResolveCodePage has already resolved. A page added to decode and encode
// must be found here too, because SetAnsiCodePage and the Win32 functions decide by this test.
bool isConvertible(UINT cp) {
    return cp == CP_UTF8 || codec::FindCodePageTable(cp) != nullptr || iconvName(cp) != nullptr;
}

UINT defaultAnsiCodePage() {
    // The static is initialised once, by the first caller, even with several threads. Later
    // changes to the environment have no effect, and SetAnsiCodePage(0) returns to this remembered
    // value.
    static const UINT cp = [] {
        if (const char* env = std::getenv("SUITE_ANSI_CODEPAGE")) {
            char* end = nullptr;
            unsigned long v = std::strtoul(env, &end, 10);
            // The whole string must be a number: "1252" passes, while "1252x" and an empty value
            // fall through to the default. Values up to 3 are refused because they include the
            // aliases CP_ACP, CP_OEMCP and CP_THREAD_ACP, which ResolveCodePage would have to
            // resolve through this very value.
            if (end != env && *end == '\0' && v > 3 && v < 0x10000 &&
                isConvertible(static_cast<UINT>(v)))
                return static_cast<UINT>(v);
        }
        return kDefaultAnsiCodePage;
    }();
    return cp;
}

std::atomic<UINT> g_ansiCodePage{0}; // 0: not chosen yet, use the default

// One iconv converter per thread, code page and direction.
class ConverterCache {
public:
    // Runs when the owning thread ends, since the cache is thread_local. The cache owns the
    // descriptors, so callers of get must not close them.
    ~ConverterCache() {
        for (Entry& e : m_entries)
            iconv_close(e.cd);
    }
    // Returns a descriptor in its initial state, or iconv's error value of -1 when the page has no
    // name or cannot be opened. A second call with the same page and direction hands out the same
    // descriptor and resets it, so a conversion must be finished before the next one asks.
    iconv_t get(UINT cp, bool toWide) {
        for (Entry& e : m_entries)
            if (e.cp == cp && e.toWide == toWide) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state
                return e.cd;
            }
        const char* name = iconvName(cp);
        if (!name) return reinterpret_cast<iconv_t>(-1);
        iconv_t cd = toWide ? iconv_open("WCHAR_T", name) : iconv_open(name, "WCHAR_T");
        // Only opened descriptors are stored, which keeps the error value away from iconv_close. A
        // failed open is tried again at the next call.
        if (cd != reinterpret_cast<iconv_t>(-1)) m_entries.push_back({cp, toWide, cd});
        return cd;
    }

private:
    struct Entry {
        UINT cp;
        bool toWide;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

iconv_t converter(UINT cp, bool toWide) {
    // An iconv descriptor carries conversion state and cannot be used by two threads at once. One
    // cache per thread avoids a lock.
    thread_local ConverterCache cache;
    return cache.get(cp, toWide);
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
bool isAscii(std::wstring_view s) {
    for (wchar_t c : s)
        if (static_cast<std::uint32_t>(c) >= 0x80) return false;
    return true;
}

bool isHighSurrogate(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Wide text with UTF-16 surrogate pairs joined into one code point.
std::wstring joinSurrogates(std::wstring_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<std::uint32_t>(s[i]);
        // The bound is checked before s[i + 1] is read, so a high surrogate at the very end is
        // kept as it is, like any other lone surrogate.
        if (isHighSurrogate(c) && i + 1 < s.size() && isLowSurrogate(static_cast<std::uint32_t>(s[i + 1]))) {
            auto lo = static_cast<std::uint32_t>(s[i + 1]);
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00));
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
// Lets the encoders skip the copy that joinSurrogates makes. It is also true for lone surrogates,
// which joinSurrogates then leaves unchanged.
bool hasSurrogates(std::wstring_view s) {
    for (wchar_t c : s)
        if (static_cast<std::uint32_t>(c) >= 0xD800 && static_cast<std::uint32_t>(c) <= 0xDFFF) return true;
    return false;
}

// UTF-8 to wide; an invalid sequence becomes one U+FFFD per maximal invalid
// subpart, or fails (returns false) when `strict`.
bool decodeUtf8(std::string_view s, std::wstring& out, bool strict) {
    out.reserve(out.size() + s.size());
    for (std::size_t i = 0; i < s.size();) {
        // NextUtf8 moves `i` by at least one byte even on failure, which is what ends this loop.
        char32_t c = NextUtf8(s, i);
        // kUtf8Invalid lies far above U+10FFFF, so it cannot be mistaken for a decoded character.
        // A U+FFFD properly encoded in the input (EF BF BD) therefore passes the strict test.
        if (c == kUtf8Invalid) {
            if (strict) return false;
            c = kReplacement;
        }
        out += static_cast<wchar_t>(c);
    }
    return true;
}

// Wide to UTF-8; lone surrogates and values above U+10FFFF become U+FFFD, or
// fail when `strict`.
bool encodeUtf8(std::wstring_view text, std::string& out, bool strict) {
    // Declared outside the `if` because `text` is redirected to view it and is read until the end
    // of the function.
    std::wstring joined;
    if (hasSurrogates(text)) {
        joined = joinSurrogates(text);
        text = joined;
    }
    out.reserve(out.size() + text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // The test has to be made here: AppendUtf8 replaces such values without telling its
        // caller. Pairs are already joined, so a surrogate seen at this point is a lone one.
        if (strict && ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) return false;
        AppendUtf8(out, c);
    }
    return true;
}

// ToWide and FromWide retry with the ANSI code page on `unsupported`. The Win32 functions report
// `invalid` as ERROR_NO_UNICODE_TRANSLATION and `unsupported` as ERROR_INVALID_PARAMETER.
enum class Status { ok, invalid, unsupported };

// The length of the GB18030 unit at `p` (n > 0 bytes) by its form alone: 2
// for a lead byte and a two-byte trail, 4 for a lead byte, a digit, a lead
// byte and a digit, else 1.
std::size_t gb18030UnitLength(const unsigned char* p, std::size_t n) {
    auto lead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
    auto digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
    // The length never exceeds `n`, so a caller can step by it. A lead byte at the end of the text
    // counts as 1.
    if (n < 2 || !lead(p[0])) return 1;
    // 7F is left out of the trail range. The pair B0 A1 gives 2, and so does a pair of this form
    // that has no character assigned.
    if ((p[1] >= 0x40 && p[1] <= 0x7E) || (p[1] >= 0x80 && p[1] <= 0xFE)) return 2;
    // 81 30 81 30 gives 4. The same unit cut to 81 30 81 gives 1, because the form cannot be
    // confirmed without all four bytes.
    if (n >= 4 && digit(p[1]) && lead(p[2]) && digit(p[3])) return 4;
    return 1;
}

// Multibyte to wide through iconv. Whatever the converter holds is flushed
// before each reset and at the end. A unit that does not convert becomes one
// U+FFFD: a whole GB18030 unit of valid form, else one byte, after which the
// next byte is read on its own.
Status decodeByIconv(std::string_view s, UINT cp, std::wstring& out, bool strict) {
    iconv_t cd = converter(cp, true);
    // This return comes before `out` is touched, so the caller can retry with another page on the
    // same string.
    if (cd == reinterpret_cast<iconv_t>(-1)) return Status::unsupported;
    out.clear();
    out.reserve(s.size());
    char* in = const_cast<char*>(s.data());
    std::size_t inLeft = s.size();
    wchar_t chunk[256];
    // iconv moves the output pointer past what it wrote. The distance from the start of `chunk`,
    // in wchar_t units, is the number of characters to append.
    auto take = [&](char* end) { out.append(chunk, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(end) - chunk)); };
    auto flush = [&] {
        char* o = reinterpret_cast<char*>(chunk);
        std::size_t oLeft = sizeof chunk;
        iconv(cd, nullptr, nullptr, &o, &oLeft);
        take(o);
    };
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(chunk);
        std::size_t oLeft = sizeof chunk;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        // Output is taken before the result is looked at, because iconv also stores the characters
        // it converted ahead of an error.
        take(o);
        if (r != static_cast<std::size_t>(-1)) continue;
        // The chunk was full, which is no fault of the input. `in` and `inLeft` already stand at
        // the first unread byte and the next round starts with an empty chunk.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an invalid or incomplete sequence at `in`.
        flush();
        if (strict) return Status::invalid;
        out += kReplacement;
        const std::size_t skip =
            errno == EILSEQ && cp == 54936 ? gb18030UnitLength(reinterpret_cast<unsigned char*>(in), inLeft) : 1;
        in += skip;
        inLeft -= skip;
        // The next unit is read from the initial state, with nothing left over from the sequence
        // that was skipped.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    flush();
    return Status::ok;
}

// Multibyte (any supported code page, already resolved) to wide.
Status decode(std::string_view s, UINT cp, std::wstring& out, bool strict) {
    if (cp == CP_UTF8) return decodeUtf8(s, out, strict) ? Status::ok : Status::invalid;
    const codec::CodePageTable* table = codec::FindCodePageTable(cp);
    // Checked before the ASCII shortcut, so that an unknown page is reported even for plain ASCII
    // text.
    if (!table && !iconvName(cp)) return Status::unsupported;
    // Bytes below 0x80 are taken to mean the same character in each supported page, so such text
    // is widened byte by byte. A page for which that does not hold would have to be excluded here.
    if (isAscii(s)) {
        out.assign(s.begin(), s.end());
        return Status::ok;
    }
    if (table) return codec::DecodeByTable(*table, s, out, strict) ? Status::ok : Status::invalid;
    return decodeByIconv(s, cp, out, strict);
}

// Wide to multibyte (code page resolved). `defaultChar` replaces what the code
// page lacks (not used for UTF-8).
Status encode(std::wstring_view text, UINT cp, std::string& out, std::string_view defaultChar, bool strict,
              bool* usedDefault) {
    // Set first so that it has a value on each path. It stays false for UTF-8, where a replaced
    // character becomes U+FFFD and not the default character.
    if (usedDefault) *usedDefault = false;
    if (cp == CP_UTF8) return encodeUtf8(text, out, strict) ? Status::ok : Status::invalid;
    const codec::CodePageTable* table = codec::FindCodePageTable(cp);
    if (!table && !iconvName(cp)) return Status::unsupported;
    if (isAscii(text)) {
        out.assign(text.size(), '\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            out[i] = static_cast<char>(text[i]);
        return Status::ok;
    }
    // Owns the joined text that `text` views from here on; the conversion loop below reads from
    // it. Joining makes a pair one character, so it costs one default character, not two, when the
    // page lacks it.
    std::wstring joined;
    if (hasSurrogates(text)) {
        joined = joinSurrogates(text);
        text = joined;
    }
    if (table)
        return codec::EncodeByTable(*table, text, out, defaultChar, strict, usedDefault) ? Status::ok
                                                                                          : Status::invalid;
    iconv_t cd = converter(cp, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Status::unsupported;
    out.clear();
    out.reserve(text.size() * 2);
    // iconv takes a non-const pointer for its input but does not write through it.
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    // iconv counts in bytes. The length is a whole number of wchar_t units, and each skip below
    // takes one whole unit, so the input stays aligned.
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    char chunk[512];
    auto flush = [&] {
        char* o = chunk;
        std::size_t oLeft = sizeof chunk;
        iconv(cd, nullptr, nullptr, &o, &oLeft);
        out.append(chunk, static_cast<std::size_t>(o - chunk));
    };
    while (inLeft > 0) {
        char* o = chunk;
        std::size_t oLeft = sizeof chunk;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(chunk, static_cast<std::size_t>(o - chunk));
        if (r != static_cast<std::size_t>(-1)) continue;
        // Full chunk, as in decodeByIconv: the bytes are already appended and the loop goes on
        // from the advanced `in`.
        if (errno == E2BIG) continue;
        // Bytes the converter still holds must come before the default character.
        flush();
        if (strict) return Status::invalid;
        // Appended as raw bytes, without conversion, so the caller supplies it already encoded in
        // the target page.
        out += defaultChar;
        if (usedDefault) *usedDefault = true;
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    flush();
    return Status::ok;
}

} // namespace

UINT AnsiCodePage() {
    // Loaded once into a local, so a change by another thread between the test and the return
    // cannot make this return 0.
    UINT cp = g_ansiCodePage.load(std::memory_order_relaxed);
    return cp ? cp : defaultAnsiCodePage();
}

bool SetAnsiCodePage(UINT codePage) {
    if (codePage == 0) {
        g_ansiCodePage.store(0);
        return true;
    }
    // The second test is needed because IsSupportedCodePage resolves aliases: CP_OEMCP would pass
    // as 437 or 936. Storing an alias would make ResolveCodePage return a number that is itself
    // unresolved.
    if (!IsSupportedCodePage(codePage) || codePage <= CP_THREAD_ACP) return false;
    g_ansiCodePage.store(codePage);
    return true;
}

UINT OemCodePage() {
    // Depends only on the current ANSI page, so SetAnsiCodePage changes it as well. With 1252 or
    // 65001 as the ANSI page the result is 437.
    return AnsiCodePage() == 936 ? 936 : 437;
}

// One step is enough, because AnsiCodePage and OemCodePage return real page numbers and never an
// alias.
UINT ResolveCodePage(UINT codePage) {
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
        return AnsiCodePage();
    case CP_OEMCP:
        return OemCodePage();
    default:
        return codePage;
    }
}

bool IsSupportedCodePage(UINT codePage) {
    UINT cp = ResolveCodePage(codePage);
    return isConvertible(cp);
}

std::wstring ToWide(std::string_view text, UINT codePage) {
    std::wstring out;
    UINT cp = ResolveCodePage(codePage);
    // `unsupported` is returned before anything is written to `out`, so the retry starts from an
    // empty string. The second status can be ignored: the ANSI page was checked when it was
    // chosen, and decoding is not strict.
    if (decode(text, cp, out, false) == Status::unsupported) decode(text, AnsiCodePage(), out, false);
    return out;
}

std::size_t CharacterLength(std::string_view text, UINT codePage) {
    if (text.empty()) return 0;
    UINT cp = ResolveCodePage(codePage);
    // The same fallback as in ToWide, so that lengths and converted text refer to the same page.
    if (!isConvertible(cp)) cp = AnsiCodePage();
    if (cp == CP_UTF8) {
        std::size_t pos = 0;
        NextUtf8(text, pos);
        return pos;
    }
    if (const codec::CodePageTable* table = codec::FindCodePageTable(cp))
        return codec::CharacterLengthByTable(*table, text);
    if (cp == 54936) return gb18030UnitLength(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The pages left at this point are the ISO 8859 parts converted by iconv, with one byte per
    // character.
    return 1;
}

std::string FromWide(std::wstring_view text, UINT codePage, bool* usedDefault) {
    std::string out;
    UINT cp = ResolveCodePage(codePage);
    if (encode(text, cp, out, "?", false, usedDefault) == Status::unsupported)
        encode(text, AnsiCodePage(), out, "?", false, usedDefault);
    return out;
}

char32_t NextUtf8(std::string_view text, std::size_t& pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Read without a bounds check; the caller guarantees pos < text.size().
    unsigned char c = p[pos];
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int need = 0;
    char32_t cp = 0;
    // The second byte's range excludes overlong forms, surrogates and values
    // above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms. They end in the last
    // branch with F5-FF and stray continuation bytes, each invalid on its own.
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
        // E0 80 would be an overlong form. With `lo` at A0 the 80 breaks the sequence, so E0 and
        // 80 are reported as two invalid parts.
        if (c == 0xE0) lo = 0xA0;
        // ED A0 and above would encode surrogates, from U+D800 on.
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        ++pos;
        return kUtf8Invalid;
    }
    std::size_t j = pos + 1;
    for (int k = 0; k < need; ++k, ++j) {
        // The bound is tested first, so a truncated sequence ends with `pos` at the end of the
        // text. For F0 9F 98 41 the three leading bytes are one invalid part and 41 is then read
        // as "A".
        if (j >= n || p[j] < lo || p[j] > hi) {
            pos = j; // resume at the byte that broke the sequence
            return kUtf8Invalid;
        }
        // Each continuation byte adds six bits. E4 BD A0 starts with 4, becomes 0x13D and then
        // 0x4F60.
        cp = (cp << 6) | (p[j] & 0x3F);
        // The narrowed range applies to the second byte only; the bytes after it may be anything
        // from 80 to BF.
        lo = 0x80;
        hi = 0xBF;
    }
    pos = j;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    // This also catches kUtf8Invalid, so a result of NextUtf8 can be passed on unchecked and comes
    // out as EF BF BD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top 4 bits, then 6 and 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text, std::size_t* firstInvalid) {
    for (std::size_t i = 0; i < text.size();) {
        // ASCII runs first: most text is mostly ASCII.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // Remembered because NextUtf8 moves `i` on failure too, while the caller is told where the
        // bad sequence starts.
        std::size_t at = i;
        if (NextUtf8(text, i) == kUtf8Invalid) {
            if (firstInvalid) *firstInvalid = at;
            return false;
        }
    }
    return true;
}

bool StrictUtf8ToWide(std::string_view text, std::wstring& out) {
    // decodeUtf8 appends, so old content has to go first.
    out.clear();
    return decodeUtf8(text, out, true);
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    decodeUtf8(text, out, false);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    encodeUtf8(text, out, false);
    return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // Surrogates already present in the wide text take this branch and are copied as they are,
        // so a pair kept in two wchar_t units comes out as a correct pair.
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else if (c <= 0x10FFFF) {
            c -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits 0x3D give D83D, the lower ten
            // 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(kReplacement);
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // Pairs are joined, so wide text that held a pair in two units comes back from a round
        // trip through WideToUtf16 one unit shorter.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

std::string WideToUtf16LE(std::wstring_view text) {
    std::u16string units = WideToUtf16(text);
    std::string out(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The bytes are split by value, not copied from memory, so the order is little-endian on
        // any host.
        out[2 * i] = static_cast<char>(units[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return out;
}

std::wstring Utf16LEToWide(const void* bytes, std::size_t byteCount) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The division drops an odd last byte. Reading byte by byte below means `bytes` needs no
    // alignment.
    std::u16string units(byteCount / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return Utf16ToWide(units);
}

std::size_t Utf16Length(std::wstring_view text) {
    std::size_t n = text.size();
    for (wchar_t c : text)
        if (static_cast<std::uint32_t>(c) > 0xFFFF && static_cast<std::uint32_t>(c) <= 0x10FFFF) ++n;
    return n;
}

} // namespace platform

using platform::Status;

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                        int wideCount) {
    using namespace platform;
    // A count of 0 is an error here, not an empty conversion. A null output is accepted only with
    // an output size of 0, the size query.
    if (!multiByte || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 ||
        (!wide && wideCount != 0)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Resolved once, so the support check, the permitted flags and the conversion use the same
    // page even if another thread changes the ANSI page meanwhile.
    UINT cp = ResolveCodePage(codePage);
    if (!IsSupportedCodePage(cp)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const DWORD allowed = cp == CP_UTF8
                              ? MB_ERR_INVALID_CHARS
                              : (MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS);
    if ((flags & ~allowed) != 0) {
        setLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // With -1 the terminating NUL is part of the input and so of the result. With an explicit
    // count no NUL is added to the output.
    std::size_t n =
        multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(multiByteCount);
    std::wstring out;
    Status st = decode(std::string_view(multiByte, n), cp, out, (flags & MB_ERR_INVALID_CHARS) != 0);
    if (st != Status::ok) {
        setLastError(st == Status::invalid ? ERROR_NO_UNICODE_TRANSLATION : ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The result is returned as an int, so a longer one could not be reported.
    if (out.size() > 0x7FFFFFFF) {
        setLastError(ERROR_ARITHMETIC_OVERFLOW);
        return 0;
    }
    // The size query performs the full conversion, so asking first and converting afterwards does
    // the work twice.
    if (wideCount == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(wideCount)) {
        // The part that fits is still written, without a terminator, although the call fails and
        // returns 0.
        std::memcpy(wide, out.data(), static_cast<std::size_t>(wideCount) * sizeof(wchar_t));
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(wide, out.data(), out.size() * sizeof(wchar_t));
    return static_cast<int>(out.size());
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                        int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    using namespace platform;
    if (!wide || wideCount == 0 || wideCount < -1 || multiByteCount < 0 ||
        (!multiByte && multiByteCount != 0)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UINT cp = ResolveCodePage(codePage);
    if (!IsSupportedCodePage(cp)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool utf8 = cp == CP_UTF8;
    // Being passed at all is the error, whatever the arguments point to.
    if (utf8 && (defaultChar || usedDefaultChar)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WC_ERR_INVALID_CHARS is accepted only for UTF-8 and GB18030, so encode is never strict for
    // the other pages when called from here.
    const DWORD allowed =
        utf8 || cp == 54936
            ? WC_ERR_INVALID_CHARS
            : (WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS);
    if ((flags & ~allowed) != 0) {
        setLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    std::size_t n = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<std::size_t>(wideCount);
    std::string_view def = "?";
    // Takes one or two bytes, the second for a double-byte default character. An empty string
    // keeps "?", and the second byte is read only after the first is known not to be the
    // terminator.
    if (defaultChar && *defaultChar) def = std::string_view(defaultChar, defaultChar[1] ? 2 : 1);
    std::string out;
    bool used = false;
    Status st = encode(std::wstring_view(wide, n), cp, out, def, (flags & WC_ERR_INVALID_CHARS) != 0, &used);
    if (st != Status::ok) {
        setLastError(st == Status::invalid ? ERROR_NO_UNICODE_TRANSLATION : ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Written before the size checks, so the caller also gets it from a size query and when the
    // buffer is too small, but not when the conversion itself fails.
    if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
    if (out.size() > 0x7FFFFFFF) {
        setLastError(ERROR_ARITHMETIC_OVERFLOW);
        return 0;
    }
    if (multiByteCount == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(multiByteCount)) {
        // The cut is made by bytes and can fall in the middle of a multibyte character.
        std::memcpy(multiByte, out.data(), static_cast<std::size_t>(multiByteCount));
        setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(multiByte, out.data(), out.size());
    return static_cast<int>(out.size());
}

UINT GetACP() {
    return platform::AnsiCodePage();
}
UINT GetOEMCP() {
    return platform::OemCodePage();
}
BOOL IsValidCodePage(UINT codePage) {
    // The aliases are refused even though they would resolve to a supported page; only real page
    // numbers count as valid.
    return codePage > CP_THREAD_ACP && platform::IsSupportedCodePage(codePage) ? TRUE : FALSE;
}
