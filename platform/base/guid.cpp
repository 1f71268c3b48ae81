// GUID creation and text forms.
#include "base/guid.h"

#include "base/winconst.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>
#include <sys/random.h>

namespace {

// Asks getrandom repeatedly, since one call may deliver fewer bytes than requested, and moves p
// and n on by what arrived. A failure ends the loop, and only the bytes still missing come from
// std::random_device, one byte per draw.
void randomBytes(void* out, std::size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        ssize_t got = getrandom(p, n, 0);
        if (got <= 0) break;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    if (n > 0) { // no kernel randomness: fall back to the library's source
        std::random_device rd;
        for (; n > 0; --n)
            *p++ = static_cast<unsigned char>(rd());
    }
}

int hexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Reads `digits` hexadecimal digits at `p`, advancing it.
bool readHex(const wchar_t*& p, const wchar_t* end, int digits, std::uint32_t& value) {
    // Each digit shifts the earlier ones up four bits, so "1F" gives 1, then 0x1F. Eight digits
    // fill the 32 bits exactly; a larger count would push the first ones out.
    value = 0;
    for (int i = 0; i < digits; ++i, ++p) {
        if (p >= end) return false;
        int v = hexValue(*p);
        if (v < 0) return false;
        value = (value << 4) | static_cast<std::uint32_t>(v);
    }
    return true;
}

bool parseBare(std::wstring_view t, GUID& g) {
    // The fixed length keeps the *p++ reads below inside the view, as readHex checks its own
    // bounds but the dash tests don't.
    if (t.size() != 36) return false;
    const wchar_t* p = t.data();
    const wchar_t* end = p + t.size();
    std::uint32_t v = 0;
    if (!readHex(p, end, 8, v) || *p++ != L'-') return false;
    g.Data1 = v;
    if (!readHex(p, end, 4, v) || *p++ != L'-') return false;
    g.Data2 = static_cast<WORD>(v);
    if (!readHex(p, end, 4, v) || *p++ != L'-') return false;
    g.Data3 = static_cast<WORD>(v);
    for (int i = 0; i < 8; ++i) {
        // The fourth group holds two bytes and the last one six, so the remaining dash, at index
        // 23, comes just before Data4[2].
        if (i == 2 && *p++ != L'-') return false;
        if (!readHex(p, end, 2, v)) return false;
        g.Data4[i] = static_cast<BYTE>(v);
    }
    return p == end;
}

// The output is cleared before parsing and filled only after full success. parseBare stores fields
// as it goes, so it works on a local and a half-read GUID never reaches the caller.
HRESULT fromString(LPCOLESTR text, GUID* out, HRESULT failure) {
    if (!out) return E_INVALIDARG;
    *out = GUID_NULL;
    if (!text) return S_OK;
    std::wstring_view t(text);
    GUID g{};
    if (t.size() != 38 || t.front() != L'{' || t.back() != L'}' || !parseBare(t.substr(1, 36), g))
        return failure;
    *out = g;
    return S_OK;
}

// The 39 characters are 36 digits and dashes, two braces and the terminator. The caller owns the
// block; when allocation fails, *text is left null.
HRESULT toTaskMemString(const GUID& g, LPOLESTR* text) {
    if (!text) return E_INVALIDARG;
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc(39 * sizeof(OLECHAR)));
    if (!*text) return E_OUTOFMEMORY;
    StringFromGUID2(g, *text, 39);
    return S_OK;
}

} // namespace

HRESULT CoCreateGuid(GUID* guid) {
    if (!guid) return E_POINTER;
    unsigned char b[16];
    randomBytes(b, sizeof b);
    // Keeps the random low bits and sets the fixed high ones: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in b[8].
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // The fields are put together high byte first, so the text form shows b in order and b[6]
    // leads the third group with its 4.
    guid->Data1 = (static_cast<DWORD>(b[0]) << 24) | (static_cast<DWORD>(b[1]) << 16) |
                  (static_cast<DWORD>(b[2]) << 8) | b[3];
    guid->Data2 = static_cast<WORD>((b[4] << 8) | b[5]);
    guid->Data3 = static_cast<WORD>((b[6] << 8) | b[7]);
    std::memcpy(guid->Data4, b + 8, 8);
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int maxChars) {
    if (!buffer || maxChars < 39) return 0;
    std::wstring s = platform::GuidToString(guid);
    std::wmemcpy(buffer, s.c_str(), 39);
    return 39;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
    return toTaskMemString(clsid, text);
}
HRESULT StringFromIID(REFIID iid, LPOLESTR* text) {
    return toTaskMemString(iid, text);
}
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
    return fromString(text, clsid, CO_E_CLASSSTRING);
}
HRESULT IIDFromString(LPCOLESTR text, LPIID iid) {
    return fromString(text, iid, E_INVALIDARG);
}

void* CoTaskMemAlloc(SIZE_T size) {
    // malloc(0) may return null, which toTaskMemString and similar callers would take for lack of
    // memory.
    return std::malloc(size ? size : 1);
}
void* CoTaskMemRealloc(void* block, SIZE_T size) {
    return std::realloc(block, size ? size : 1);
}
void CoTaskMemFree(void* block) {
    std::free(block);
}

namespace platform {

std::wstring GuidToString(const GUID& g) {
    wchar_t buf[40];
    // Zero-padded fields make the result exactly 38 characters for any GUID; StringFromGUID2
    // copies a fixed 39 on that basis.
    std::swprintf(buf, 40, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

bool ParseGuid(std::wstring_view text, GUID& guid) {
    auto isSpace = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Braces come off only as a pair. A single one leaves 37 characters, which parseBare refuses.
    if (text.size() == 38 && text.front() == L'{' && text.back() == L'}') text = text.substr(1, 36);
    // Parsed into a local, so on failure the caller's guid keeps its old value, unlike
    // CLSIDFromString, which clears it.
    GUID g{};
    if (!parseBare(text, g)) return false;
    guid = g;
    return true;
}

} // namespace platform
