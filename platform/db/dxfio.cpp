#include "dxfio.h"

#include "base/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dxf {

namespace {

constexpr long double kDegPerRad = 57.2957795130823208767981548141051703L;
constexpr long double kRadPerDeg = 0.0174532925199432957692369076848861271L;

void putCode(std::string& out, int c) {
    char buf[16];
    char* p = buf;
    if (c >= 0 && c < 10) {
        *p++ = ' ';
        *p++ = ' ';
    } else if (c >= 10 && c < 100) {
        *p++ = ' ';
    } else if (c < 0 && c > -10) {
        *p++ = ' ';
    }
    p = std::to_chars(p, buf + sizeof buf, c).ptr;
    *p++ = '\n';
    out.append(buf, static_cast<std::size_t>(p - buf));
}

bool readerAngle(std::string_view s, double& radians) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long double deg = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), deg);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    radians = static_cast<double>(deg * kRadPerDeg);
    return true;
}

} // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// ---------------------------------------------------------------------------
// Writer

void Writer::code(int c) {
    putCode(mOut, c);
}

void Writer::value(std::string_view v) {
    mOut.append(v);
    mOut.push_back('\n');
}

void Writer::str(int c, std::string_view utf8) {
    putCode(mOut, c);
    bool plain = true;
    for (char ch : utf8)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '^') {
            plain = false;
            break;
        }
    if (plain) {
        value(utf8);
        return;
    }
    appendCaretForm(mOut, utf8);
    mOut.push_back('\n');
}

void appendCaretForm(std::string& out, std::string_view text, bool carets) {
    for (char ch : text) {
        auto u = static_cast<unsigned char>(ch);
        if (ch == '^' && carets) {
            out.append("^ ");
        } else if (u < 0x20) {
            out.push_back('^');
            out.push_back(static_cast<char>(u + 64));
        } else {
            out.push_back(ch);
        }
    }
}

void Writer::wstr(int c, const wchar_t* s) {
    std::string u;
    appendUtf8(u, s);
    str(c, u);
}

void Writer::real(int c, double v) {
    putCode(mOut, c);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
    mOut.push_back('\n');
}

void Writer::angle(int c, double radians) {
    putCode(mOut, c);
    char buf[80];
    if (!std::isfinite(radians)) {
        auto r = std::to_chars(buf, buf + sizeof buf, radians);
        mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
        mOut.push_back('\n');
        return;
    }
    long double deg = static_cast<long double>(radians) * kDegPerRad;
    double back = 0;
    // The short form first: most angles are round numbers of degrees.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(deg));
    if (readerAngle(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), back) && back == radians) {
        mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
        mOut.push_back('\n');
        return;
    }
    // Otherwise the extended-precision value that reads back exactly.
    long double lo = deg, hi = deg;
    for (int i = 0; i < 64; ++i) {
        for (long double cand : {lo, hi}) {
            r = std::to_chars(buf, buf + sizeof buf, cand);
            if (readerAngle(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), back) &&
                back == radians) {
                mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
                mOut.push_back('\n');
                return;
            }
        }
        lo = std::nextafter(lo, -INFINITY);
        hi = std::nextafter(hi, INFINITY);
    }
    r = std::to_chars(buf, buf + sizeof buf, deg);
    mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
    mOut.push_back('\n');
}

void Writer::i16(int c, int v) {
    i32(c, v);
}

void Writer::i32(int c, long long v) {
    putCode(mOut, c);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
    mOut.push_back('\n');
}

void Writer::hex(int c, std::uint64_t h) {
    putCode(mOut, c);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    for (char* p = buf; p < r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    mOut.append(buf, static_cast<std::size_t>(r.ptr - buf));
    mOut.push_back('\n');
}

void Writer::pt2(int c, double x, double y) {
    real(c, x);
    real(c + 10, y);
}

void Writer::pt3(int c, double x, double y, double z) {
    real(c, x);
    real(c + 10, y);
    real(c + 20, z);
}

void Writer::bin(int c, const void* data, std::size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    auto* p = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    do {
        std::size_t n = size - done < kBinaryLine ? size - done : kBinaryLine;
        putCode(mOut, c);
        for (std::size_t i = 0; i < n; ++i) {
            mOut.push_back(digits[p[done + i] >> 4]);
            mOut.push_back(digits[p[done + i] & 15]);
        }
        mOut.push_back('\n');
        done += n;
    } while (done < size);
}

void Writer::binItem(int c, const void* data, std::size_t size, std::optional<std::size_t> next) {
    bin(c, data, size);
    const std::size_t nextLine = next ? std::min(*next, kBinaryLine) : 0;
    if (next && size > 0 && size % kBinaryLine == 0 && size + nextLine <= kBinaryItemMost) {
        putCode(mOut, c);
        mOut.push_back('\n');
    }
}

// ---------------------------------------------------------------------------
// Tokenizer

bool Tokenizer::line(std::string_view& out, bool& ended) {
    if (mPos >= mSize) return false;
    const char* start = mData + mPos;
    std::size_t left = mSize - mPos;
    const void* nl = std::memchr(start, '\n', left);
    std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : left;
    mPos += nl ? len + 1 : len;
    ended = nl != nullptr;
    if (len > 0 && start[len - 1] == '\r') --len;
    out = std::string_view(start, len);
    return true;
}

Acad::ErrorStatus Tokenizer::next(Group& g) {
    std::string_view c;
    bool ended = false;
    g.code = -1;
    // Blank lines between groups at the very end are tolerated.
    if (!line(c, ended)) return Acad::eEndOfFile;
    std::string_view t = trim(c);
    if (t.empty() && mPos >= mSize) return Acad::eEndOfFile;
    if (t.empty() || t.size() > 6) return Acad::eInvalidDxfCode;
    // The code: an optional minus and decimal digits.
    const char* p = t.data();
    const char* end = p + t.size();
    const bool negative = *p == '-';
    if (negative && ++p == end) return Acad::eInvalidDxfCode;
    int code = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9') return Acad::eInvalidDxfCode;
        code = code * 10 + (*p - '0');
    }
    if (negative) code = -code;
    if (code < -5 || code > 1071) return Acad::eInvalidDxfCode;
    // From here on a damaged group's code is known (its code line is whole).
    if (ended) g.code = code;
    g.value = {};
    std::string_view v;
    if (!line(v, ended)) return Acad::eBadDxfSequence;
    if (v.size() > kMaxValueLength) return Acad::eBadDxfSequence;
    // A last value line without its line end may have lost its end ("5000"
    // of "500020.0"): the group is cut off. Only the EOF group may end the
    // data so.
    if (!ended && !(code == 0 && trim(v) == "EOF")) return Acad::eBadDxfSequence;
    g.code = code;
    g.value = v;
    return Acad::eOk;
}

std::size_t Tokenizer::lineAt(std::size_t pos) const {
    std::size_t n = 1;
    for (std::size_t i = 0; i < pos && i < mSize; ++i)
        if (mData[i] == '\n') ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Values

bool parseDouble(std::string_view s, double& v) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseInt(std::string_view s, long long& v) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return true;
    // Some writers put integers as reals ("1.0").
    double d = 0;
    if (!parseDouble(s, d) || !(d >= -9.2e18 && d <= 9.2e18)) return false;
    v = static_cast<long long>(d);
    return true;
}

bool parseHex(std::string_view s, std::uint64_t& v) {
    s = trim(s);
    if (s.empty() || s.size() > 16) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseAngle(std::string_view s, double& radians) {
    return readerAngle(s, radians);
}

void appendUtf8(std::string& out, const wchar_t* s) {
    if (s == nullptr) return;
    for (; *s; ++s)
        platform::AppendUtf8(out, static_cast<char32_t>(*s));
}

std::string toUtf8(const wchar_t* s) {
    std::string out;
    appendUtf8(out, s);
    return out;
}

namespace {
void decodeCarets(std::wstring& s) {
    if (s.find(L'^') == std::wstring::npos) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        wchar_t c = s[i];
        if (c == L'^' && i + 1 < s.size()) {
            wchar_t d = s[i + 1];
            if (d == L' ') {
                s[out++] = L'^';
                ++i;
                continue;
            }
            if (d >= L'@' && d <= L'_') {
                s[out++] = static_cast<wchar_t>(d - 64);
                ++i;
                continue;
            }
        }
        s[out++] = c;
    }
    s.resize(out);
}

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// The value of count hexadecimal digits at s[at], or -1.
long hexAt(const std::wstring& s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return -1;
    long v = 0;
    for (std::size_t k = 0; k < count; ++k) {
        int d = hexDigit(s[at + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}
} // namespace

std::wstring toWide(std::string_view text, unsigned codePage) {
    std::wstring out = platform::ToWide(text, codePage);
    decodeCarets(out);
    return out;
}

unsigned codePageNamed(std::string_view name) {
    name = trim(name);
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string_view n(upper);
    for (std::string_view prefix : {"ANSI_", "DOS", "ISO8859-"}) {
        if (n.substr(0, prefix.size()) != prefix) continue;
        unsigned v = 0;
        std::string_view digits = n.substr(prefix.size());
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return 0;
        if (prefix == "ISO8859-") v += 28590;
        return platform::IsSupportedCodePage(v) ? v : 0;
    }
    if (n == "UTF8" || n == "UTF-8") return 65001;
    return 0;
}

void decodeCharEscapes(std::wstring& s, bool formatted) {
    if (s.find(L'\\') == std::wstring::npos) return;
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (formatted && s[i] == L'\\' && i + 1 < s.size() && s[i + 1] == L'\\') {
            out.append(2, L'\\');
            ++i;
            continue;
        }
        if (s[i] == L'\\' && i + 2 < s.size() && s[i + 2] == L'+') {
            wchar_t kind = s[i + 1];
            if (kind == L'U' || kind == L'u') {
                long cp = hexAt(s, i + 3, 4);
                if (cp >= 0xD800 && cp < 0xDC00 && i + 9 < s.size() && s[i + 7] == L'\\' &&
                    (s[i + 8] == L'U' || s[i + 8] == L'u') && s[i + 9] == L'+') {
                    long low = hexAt(s, i + 10, 4);
                    if (low >= 0xDC00 && low < 0xE000) {
                        out.push_back(static_cast<wchar_t>(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00)));
                        i += 13;
                        continue;
                    }
                }
                if (cp > 0 && !(cp >= 0xD800 && cp < 0xE000)) {
                    out.push_back(static_cast<wchar_t>(cp));
                    i += 6;
                    continue;
                }
            } else if (kind == L'M' || kind == L'm') {
                static const unsigned pages[] = {0, 932, 950, 949, 0, 936};
                long page = hexAt(s, i + 3, 1), code = hexAt(s, i + 4, 4);
                if (page >= 1 && page <= 5 && pages[page] != 0 && code > 0) {
                    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                    std::wstring ch = platform::ToWide(std::string_view(bytes, 2), pages[page]);
                    if (ch.size() == 1 && ch[0] != 0xFFFD) {
                        out.push_back(ch[0]);
                        i += 7;
                        continue;
                    }
                }
            }
        }
        out.push_back(s[i]);
    }
    s = std::move(out);
}

std::wstring toWide(std::string_view s) {
    std::wstring out;
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '^' && i + 1 < n) {
            auto d = static_cast<unsigned char>(s[i + 1]);
            if (d == ' ') {
                out.push_back(L'^');
                i += 2;
                continue;
            }
            if (d >= '@' && d <= '_') {
                out.push_back(static_cast<wchar_t>(d - 64));
                i += 2;
                continue;
            }
        }
        if (c < 0x80) {
            out.push_back(static_cast<wchar_t>(c));
            ++i;
            continue;
        }
        // An invalid sequence gives one U+FFFD per byte.
        std::size_t start = i;
        char32_t cp = platform::NextUtf8(s, i);
        if (cp == platform::kUtf8Invalid) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            i = start + 1;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
    }
    return out;
}

std::size_t binaryLineBytes(std::string_view hex) {
    return trim(hex).size() / 2;
}

bool appendHexBytes(std::string_view hex, std::string& out) {
    hex = trim(hex);
    if (hex.size() % 2 != 0) return false;
    auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int a = digit(hex[i]), b = digit(hex[i + 1]);
        if (a < 0 || b < 0) return false;
        out.push_back(static_cast<char>((a << 4) | b));
    }
    return true;
}

} // namespace dxf
