// The Windows-rules printf formatter: one engine for wide and narrow output.
#include "base/format.h"

#include "base/codepage.h"
#include "base/winconst.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {
namespace {

// Upper limit for width and precision, whether written in the format or passed through '*'. It
// bounds the padding and the buffer that toChars allocates.
constexpr int kMaxField = 1000000;

// One parsed '%' specification. Engine::run fills a fresh one for each conversion, so no flag
// carries over to the next, and the handlers read their argument by it.
struct Conversion {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1; // -1: none
    // For integers none, l and I32 all mean 32 bits, while ll and I64 mean 64. For text, l and w
    // mean wide and h means narrow.
    enum Size { none, hh, h, l, ll, I64, I32, L, w } size = none;
    char conv = 0;
};

// Narrow text converted to wide output.
void appendText(std::wstring& out, std::string_view s) {
    out += ToWide(s, CP_ACP);
}

// Formats into `out` by appending. The argument list is held by pointer so that the handlers'
// va_arg calls all advance the same list; each handler must take exactly the argument its
// conversion names, or the ones after it are misread.
template <class Ch> struct Engine {
    using String = std::basic_string<Ch>;
    String& out;
    va_list* ap;

    void pad(int n, Ch c) {
        if (n > 0) out.append(static_cast<std::size_t>(n), c);
    }

    // Emits prefix (sign, 0x) and body with the conversion's width and justification.
    // `zeroPad`: zeros go between prefix and body instead of spaces in front.
    void field(const Conversion& sp, std::string_view prefix, const String& body, bool zeroPad) {
        // The sign or 0x is kept apart from the body so that zeros can go between them: -42 with
        // "%06d" has prefix "-" and body "42", a length of 3 and a fill of 3, giving "-00042".
        // Left justification is tested first and so wins over zero padding.
        int len = static_cast<int>(prefix.size() + body.size());
        int fill = sp.width > len ? sp.width - len : 0;
        if (sp.left) {
            out.append(prefix.begin(), prefix.end());
            out += body;
            pad(fill, Ch(' '));
        } else if (zeroPad) {
            out.append(prefix.begin(), prefix.end());
            pad(fill, Ch('0'));
            out += body;
        } else {
            pad(fill, Ch(' '));
            out.append(prefix.begin(), prefix.end());
            out += body;
        }
    }
    // Widens the body one char at a time without a code page, which is right for the ASCII text of
    // the number handlers.
    void field(const Conversion& sp, std::string_view prefix, std::string_view body, bool zeroPad) {
        field(sp, prefix, String(body.begin(), body.end()), zeroPad);
    }

    // Splits the value into sign and unsigned magnitude, so one digit loop serves all sizes and
    // bases, then adds precision zeros and the prefix before field() applies the width.
    void integer(const Conversion& sp) {
        const bool isSigned = sp.conv == 'd' || sp.conv == 'i';
        std::uint64_t mag = 0;
        bool negative = false;
        // Read the argument with its Windows size.
        switch (sp.size) {
        case Conversion::ll:
        case Conversion::I64:
            if (isSigned) {
                long long v = va_arg(*ap, long long);
                negative = v < 0;
                // Subtracting from 0 in unsigned arithmetic gives the lowest 64-bit value its
                // magnitude of 2^63, where negating the signed value would overflow.
                mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            } else {
                mag = va_arg(*ap, unsigned long long);
            }
            break;
        case Conversion::h:
            if (isSigned) {
                // A short is passed as an int, so the cast back keeps the low 16 bits: 65535 with
                // %hd prints -1, and with %hu 65535.
                auto v = static_cast<short>(va_arg(*ap, int));
                negative = v < 0;
                mag = static_cast<std::uint64_t>(negative ? -static_cast<int>(v) : v);
            } else {
                mag = static_cast<unsigned short>(va_arg(*ap, unsigned int));
            }
            break;
        case Conversion::hh:
            if (isSigned) {
                auto v = static_cast<signed char>(va_arg(*ap, int));
                negative = v < 0;
                mag = static_cast<std::uint64_t>(negative ? -static_cast<int>(v) : v);
            } else {
                mag = static_cast<unsigned char>(va_arg(*ap, unsigned int));
            }
            break;
        default: // none, l, I32: 32 bits
            if (isSigned) {
                // %ld also lands here and takes an int, so its argument must be a 32-bit value,
                // not a 64-bit long.
                int v = va_arg(*ap, int);
                negative = v < 0;
                mag = negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                               : static_cast<std::uint64_t>(v);
            } else {
                mag = va_arg(*ap, unsigned int);
            }
            break;
        }
        unsigned base = 10;
        const char* digitsOf = "0123456789abcdef";
        if (sp.conv == 'o') base = 8;
        if (sp.conv == 'x') base = 16;
        if (sp.conv == 'X') {
            base = 16;
            digitsOf = "0123456789ABCDEF";
        }
        // Large enough for the longest case, 22 octal digits of a 64-bit value. Digits are
        // collected lowest first and copied out in reverse.
        char buf[32];
        int n = 0;
        for (std::uint64_t v = mag; v != 0; v /= base)
            buf[n++] = digitsOf[v % base];
        std::string digits;
        // Precision is the least number of digits: "%.5d" of 42 gives 00042. Zero leaves the loop
        // above with no digits, so "%.0d" of 0 prints nothing, while without a precision it prints
        // one 0.
        if (sp.precision >= 0) {
            for (int i = n; i < sp.precision; ++i)
                digits += '0';
        } else if (n == 0) {
            digits += '0';
        }
        for (int i = n - 1; i >= 0; --i)
            digits += buf[i];
        std::string prefix;
        // The '+' and space flags act on signed conversions only; %+u shows no sign.
        if (isSigned) {
            if (negative)
                prefix = "-";
            else if (sp.plus)
                prefix = "+";
            else if (sp.space)
                prefix = " ";
        }
        if (sp.alt) {
            // Adds the octal 0 only if precision has not put one there already; "%#.0o" of 0 still
            // prints 0.
            if (sp.conv == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(digits.begin(), '0');
            if ((sp.conv == 'x' || sp.conv == 'X') && mag != 0) prefix = sp.conv == 'x' ? "0x" : "0X";
        }
        // An explicit precision switches the '0' flag off: "%08.3d" of 5 gives five spaces and
        // 005.
        field(sp, prefix, digits, sp.zero && !sp.left && sp.precision < 0);
    }

    // Prints 16 upper-case hex digits with leading zeros and no 0x, so 0x1A2B becomes
    // 0000000000001A2B. Precision is ignored and a wider field is filled with spaces.
    void pointer(const Conversion& sp) {
        auto v = reinterpret_cast<std::uintptr_t>(va_arg(*ap, void*));
        char buf[17];
        for (int i = 15; i >= 0; --i, v >>= 4)
            buf[i] = "0123456789ABCDEF"[v & 0xF];
        buf[16] = '\0';
        Conversion s = sp;
        s.zero = false;
        field(s, "", std::string_view(buf), false);
    }

    // Formats the absolute value through std::to_chars, which does not depend on the locale, and
    // keeps the sign in the prefix for field().
    void floating(const Conversion& sp) {
        double v = va_arg(*ap, double);
        const char conv = sp.conv;
        const bool upper = conv == 'F' || conv == 'E' || conv == 'G' || conv == 'A';
        std::string prefix;
        // The sign bit is tested rather than v < 0, so that -0.0 prints as -0.000000 and a NaN can
        // carry its sign.
        if (std::signbit(v))
            prefix = "-";
        else if (sp.plus)
            prefix = "+";
        else if (sp.space)
            prefix = " ";
        std::string body;
        if (std::isinf(v) || std::isnan(v)) {
            body = std::isinf(v) ? "inf" : (std::signbit(v) ? "nan(ind)" : "nan");
            if (upper)
                for (char& c : body)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Infinity and NaN are filled with spaces even under the '0' flag: "%06f" of infinity
            // gives three spaces and inf.
            field(sp, prefix, body, false);
            return;
        }
        double a = std::fabs(v);
        int p = sp.precision;
        char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(conv)));
        if (lc == 'a') {
            // 13 hex digits hold the 52 fraction bits of a double, so the default loses nothing.
            if (p < 0) p = 13;
            body = toChars(a, std::chars_format::hex, p);
            if (sp.alt && p == 0) body.insert(body.find('p'), ".");
            // Part of the prefix, so that padding zeros come after the 0x.
            prefix += upper ? "0X" : "0x";
        } else {
            if (p < 0) p = 6;
            if (lc == 'f') {
                body = toChars(a, std::chars_format::fixed, p);
                if (sp.alt && p == 0) body += '.';
            } else if (lc == 'e') {
                body = toChars(a, std::chars_format::scientific, p);
                if (sp.alt && p == 0) body.insert(body.find('e'), ".");
            } else { // g
                // For %g the precision counts significant digits, and 0 counts as 1. The exponent
                // X is read from text already rounded to P digits, because rounding can raise it:
                // 999999.9 with P = 6 becomes 1.00000e+06, so X is 6 and the result is 1e+06.
                int P = p == 0 ? 1 : p;
                std::string e = toChars(a, std::chars_format::scientific, P - 1);
                int X = std::atoi(e.c_str() + e.find('e') + 1);
                // 1234.5 with P = 6 has X = 3, so it is written with 6 - 1 - 3 = 2 decimals as
                // 1234.50 and then cut to 1234.5. With '#' the zeros stay.
                if (P > X && X >= -4) {
                    body = toChars(a, std::chars_format::fixed, P - 1 - X);
                    if (!sp.alt) {
                        stripZeros(body);
                    } else if (body.find('.') == std::string::npos) {
                        body += '.';
                    }
                } else {
                    body = e;
                    std::size_t ePos = body.find('e');
                    // The exponent is split off first, so that only the mantissa loses its
                    // trailing zeros and e+10 keeps its own.
                    std::string mant = body.substr(0, ePos), exp = body.substr(ePos);
                    if (!sp.alt)
                        stripZeros(mant);
                    else if (mant.find('.') == std::string::npos)
                        mant += '.';
                    body = mant + exp;
                }
            }
        }
        if (upper)
            for (char& c : body)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        field(sp, prefix, body, sp.zero && !sp.left);
    }

    static void stripZeros(std::string& s) {
        // Without a point the zeros belong to the whole number: 100 must not become 1.
        if (s.find('.') == std::string::npos) return;
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }

    static std::string toChars(double a, std::chars_format fmt, int precision) {
        // The largest double has 309 digits before the point, so 400 beyond the precision leaves
        // room for digits, point and exponent. The precision must not be negative here; callers
        // put in a default first.
        std::vector<char> buf(static_cast<std::size_t>(precision) + 400);
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, fmt, precision);
        return std::string(buf.data(), r.ptr);
    }

    // Is the string/char argument of this conversion wide?
    bool wideArg(const Conversion& sp) const {
        // A size prefix decides before the letter does: %ls is wide and %hs narrow in either kind
        // of format.
        if (sp.size == Conversion::l || sp.size == Conversion::w) return true;
        if (sp.size == Conversion::h) return false;
        bool upperConv = sp.conv == 'S' || sp.conv == 'C';
        // In a wide format the plain form is wide and the upper-case form
        // narrow; in a narrow format the other way round.
        return std::is_same_v<Ch, wchar_t> ? !upperConv : upperConv;
    }

    // Precision limits what is written, in units of the output: characters for wide text, bytes
    // for narrow. The argument is measured up to its terminator before it is cut, so it must be
    // terminated even when a precision is given.
    void string(const Conversion& sp) {
        String body;
        if (wideArg(sp)) {
            const wchar_t* s = va_arg(*ap, const wchar_t*);
            std::wstring_view v = s ? std::wstring_view(s) : std::wstring_view(L"(null)");
            if constexpr (std::is_same_v<Ch, wchar_t>) {
                if (sp.precision >= 0 && static_cast<std::size_t>(sp.precision) < v.size())
                    v = v.substr(0, static_cast<std::size_t>(sp.precision));
                body.assign(v.begin(), v.end());
            } else {
                body = narrowLimited(v, sp.precision);
            }
        } else {
            const char* s = va_arg(*ap, const char*);
            std::string_view v = s ? std::string_view(s) : std::string_view("(null)");
            if constexpr (std::is_same_v<Ch, wchar_t>) {
                appendText(body, v);
                // The cut comes after the conversion, because several bytes may form one character
                // and cutting them first could split it.
                if (sp.precision >= 0 && static_cast<std::size_t>(sp.precision) < body.size())
                    body.resize(static_cast<std::size_t>(sp.precision));
            } else {
                if (sp.precision >= 0 && static_cast<std::size_t>(sp.precision) < v.size())
                    v = v.substr(0, static_cast<std::size_t>(sp.precision));
                body.assign(v.begin(), v.end());
            }
        }
        field(sp, "", body, sp.zero && !sp.left);
    }

    // Wide text in the ANSI code page, no more than `limit` bytes and never
    // half a character.
    static std::string narrowLimited(std::wstring_view v, int limit) {
        // The common case, where all of it fits, is done in a single conversion.
        std::string all = FromWide(v, CP_ACP);
        if (limit < 0 || static_cast<std::size_t>(limit) >= all.size()) return all;
        std::string out;
        for (wchar_t c : v) {
            std::string one = FromWide(std::wstring_view(&c, 1), CP_ACP);
            // Stops before the first character that would pass the limit: with two-byte characters
            // and a limit of 3, one is kept and the result has 2 bytes.
            if (out.size() + one.size() > static_cast<std::size_t>(limit)) break;
            out += one;
        }
        return out;
    }

    // The argument arrives promoted to int. A body assigned a zero character still has length 1,
    // so the output can contain a terminator in its middle and counts it.
    void character(const Conversion& sp) {
        String body;
        if (wideArg(sp)) {
            auto c = static_cast<wchar_t>(va_arg(*ap, int));
            if constexpr (std::is_same_v<Ch, wchar_t>)
                body.assign(1, c);
            else
                body = FromWide(std::wstring_view(&c, 1), CP_ACP);
        } else {
            auto c = static_cast<char>(va_arg(*ap, int));
            if constexpr (std::is_same_v<Ch, wchar_t>)
                appendText(body, std::string_view(&c, 1));
            else
                body.assign(1, c);
        }
        field(sp, "", body, sp.zero && !sp.left);
    }

    // Moves `p` past all the digits even once the value has reached the limit, so that the rest of
    // a long number is not taken for a conversion letter. The test before multiplying keeps `n`
    // small, and no digits give 0.
    static int readNumber(const Ch*& p) {
        long long n = 0;
        while (*p >= Ch('0') && *p <= Ch('9')) {
            if (n <= kMaxField) n = n * 10 + (*p - Ch('0'));
            ++p;
        }
        return static_cast<int>(n > kMaxField ? kMaxField : n);
    }

    // Copies literal text up to the next '%', then parses flags, width, precision, size and letter
    // in that order and calls the handler. Width and precision given by '*' take their arguments
    // before the value does.
    void run(const Ch* f) {
        while (*f) {
            const Ch* pct = f;
            while (*pct && *pct != Ch('%'))
                ++pct;
            out.append(f, pct);
            if (!*pct) break;
            const Ch* start = pct;
            const Ch* p = pct + 1;
            // Only two adjacent signs make a literal one; "%5%" goes on through the parser and is
            // copied unchanged by the default case.
            if (*p == Ch('%')) {
                out += Ch('%');
                f = p + 1;
                continue;
            }
            Conversion sp;
            // Flags may come in any order and repeat. A leading 0 is taken here, so in "%08d" the
            // width read afterwards is 8.
            for (;; ++p) {
                if (*p == Ch('-'))
                    sp.left = true;
                else if (*p == Ch('+'))
                    sp.plus = true;
                else if (*p == Ch(' '))
                    sp.space = true;
                else if (*p == Ch('#'))
                    sp.alt = true;
                else if (*p == Ch('0'))
                    sp.zero = true;
                else
                    break;
            }
            if (*p == Ch('*')) {
                int w = va_arg(*ap, int);
                if (w < 0) {
                    // A negative width means left justification with its absolute value: -8 acts
                    // like "%-8d". INT_MIN has no positive counterpart, so it goes straight to the
                    // limit.
                    sp.left = true;
                    w = w == INT_MIN ? kMaxField : -w;
                }
                sp.width = w > kMaxField ? kMaxField : w;
                ++p;
            } else {
                sp.width = readNumber(p);
            }
            if (*p == Ch('.')) {
                ++p;
                if (*p == Ch('*')) {
                    int pr = va_arg(*ap, int);
                    // A negative precision argument counts as none given, which brings back the
                    // conversion's default.
                    sp.precision = pr < 0 ? -1 : (pr > kMaxField ? kMaxField : pr);
                    ++p;
                } else {
                    // A point without digits means precision 0, so "%.f" prints no decimals.
                    sp.precision = readNumber(p);
                }
            }
            // Size prefix.
            if (*p == Ch('h')) {
                ++p;
                sp.size = Conversion::h;
                if (*p == Ch('h')) {
                    ++p;
                    sp.size = Conversion::hh;
                }
            } else if (*p == Ch('l')) {
                ++p;
                sp.size = Conversion::l;
                if (*p == Ch('l')) {
                    ++p;
                    sp.size = Conversion::ll;
                }
            } else if (*p == Ch('w')) {
                ++p;
                sp.size = Conversion::w;
            } else if (*p == Ch('L')) {
                ++p;
                sp.size = Conversion::L;
            } else if (*p == Ch('j') || *p == Ch('z') || *p == Ch('t')) {
                ++p;
                // These sizes are read as 64 bits, so the argument has to be that wide.
                sp.size = Conversion::ll;
            } else if (*p == Ch('I')) {
                // The tests stop at the first mismatch, so p[2] is read only after a matching p[1]
                // and never lies beyond the terminator.
                if (p[1] == Ch('6') && p[2] == Ch('4')) {
                    p += 3;
                    sp.size = Conversion::I64;
                } else if (p[1] == Ch('3') && p[2] == Ch('2')) {
                    p += 3;
                    sp.size = Conversion::I32;
                } else {
                    ++p;
                    sp.size = Conversion::I64; // pointer-sized
                }
            }
            Ch c = *p;
            // Characters outside ASCII become '\0' and take the default case. A bare cast would
            // keep the low byte and read U+0164 as 'd'.
            sp.conv = (c > 0 && c < 0x80) ? static_cast<char>(c) : '\0';
            switch (sp.conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                integer(sp);
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                floating(sp);
                break;
            case 's':
            case 'S':
                string(sp);
                break;
            case 'c':
            case 'C':
                character(sp);
                break;
            case 'p':
                pointer(sp);
                break;
            // The pointer is still taken from the list, so that later conversions get their own
            // arguments.
            case 'n':
                (void)va_arg(*ap, void*); // refused: nothing is written through it
                break;
            default:
                // Unknown conversion: copied as written, no argument consumed.
                if (!*p) {
                    // The format ended inside a specification, as in "100%5": the tail is copied
                    // and `f` stays on the terminator to end the loop. Moving on to p + 1 would
                    // step past it.
                    out.append(start, p);
                    f = p;
                    continue;
                }
                out.append(start, p + 1);
                break;
            }
            f = p + 1;
        }
    }
};

} // namespace

// Works on a copy of the list, so the caller's `args` is not advanced and can be used again. The
// copy is also a true va_list object, whose address can be taken even where a va_list parameter
// decays to a pointer. An argument must not point into `out`, since appending may reallocate it
// before the argument is read. A null format appends nothing.
void AppendFormatV(std::wstring& out, const wchar_t* format, va_list args) {
    if (!format) return;
    va_list ap;
    va_copy(ap, args);
    Engine<wchar_t>{out, &ap}.run(format);
    va_end(ap);
}

void AppendFormatV(std::string& out, const char* format, va_list args) {
    if (!format) return;
    va_list ap;
    va_copy(ap, args);
    Engine<char>{out, &ap}.run(format);
    va_end(ap);
}

std::wstring FormatV(const wchar_t* format, va_list args) {
    std::wstring out;
    AppendFormatV(out, format, args);
    return out;
}

std::string FormatV(const char* format, va_list args) {
    std::string out;
    AppendFormatV(out, format, args);
    return out;
}

std::wstring FormatArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = FormatV(format, args);
    va_end(args);
    return out;
}

std::string FormatArgs(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

namespace {

// With a count of 5, "abc" is stored with its terminator and returns 3; "abcde" fills the buffer
// without a terminator and returns 5; "abcdef" leaves its first five characters, unterminated, and
// returns -1. Callers must therefore not count on a terminator unless the result is below the
// count.
template <class Ch> int writeCounted(Ch* buffer, std::size_t count, const std::basic_string<Ch>& text) {
    // With nowhere to write, only empty text counts as a success.
    if (!buffer || count == 0) return text.empty() ? 0 : -1;
    if (text.size() < count) {
        std::memcpy(buffer, text.data(), text.size() * sizeof(Ch));
        buffer[text.size()] = Ch(0);
        return static_cast<int>(text.size());
    }
    std::memcpy(buffer, text.data(), count * sizeof(Ch));
    return text.size() == count ? static_cast<int>(count) : -1;
}

// Here the size includes the terminator and text is never cut: with a size of 5, "abcd" returns 4,
// while "abcde" leaves an empty string and returns -1.
template <class Ch> int writeSecure(Ch* buffer, std::size_t size, const std::basic_string<Ch>& text) {
    if (!buffer || size == 0) return -1;
    if (text.size() >= size) {
        buffer[0] = Ch(0);
        return -1;
    }
    std::memcpy(buffer, text.data(), text.size() * sizeof(Ch));
    buffer[text.size()] = Ch(0);
    return static_cast<int>(text.size());
}

} // namespace

int WriteCounted(wchar_t* buffer, std::size_t count, const std::wstring& text) {
    return writeCounted(buffer, count, text);
}
int WriteCounted(char* buffer, std::size_t count, const std::string& text) {
    return writeCounted(buffer, count, text);
}
int WriteSecure(wchar_t* buffer, std::size_t size, const std::wstring& text) {
    return writeSecure(buffer, size, text);
}
int WriteSecure(char* buffer, std::size_t size, const std::string& text) {
    return writeSecure(buffer, size, text);
}

} // namespace platform

// The whole text is built in a temporary string before the buffer is touched, so the buffer itself
// may also be one of the arguments.
int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args) {
    return platform::WriteCounted(buffer, count, platform::FormatV(format, args));
}
int vswprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args) {
    return platform::WriteSecure(buffer, size, platform::FormatV(format, args));
}
// Formats in full just to measure. The result leaves out the terminator, so a buffer for
// vswprintf_s needs one more character.
int _vscwprintf(const wchar_t* format, va_list args) {
    return static_cast<int>(platform::FormatV(format, args).size());
}
int _vsnprintf(char* buffer, std::size_t count, const char* format, va_list args) {
    return platform::WriteCounted(buffer, count, platform::FormatV(format, args));
}
int vsprintf_s(char* buffer, std::size_t size, const char* format, va_list args) {
    return platform::WriteSecure(buffer, size, platform::FormatV(format, args));
}
int _vscprintf(const char* format, va_list args) {
    return static_cast<int>(platform::FormatV(format, args).size());
}
