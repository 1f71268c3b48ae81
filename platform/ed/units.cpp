// Wildcard matching and the unit conversions of the utility layer.
#include "ed/aced.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Wildcards.
struct Tok {
    enum Kind { Lit, Digit, Alpha, NonAlnum, Star, Any, Set } kind;
    wchar_t ch = 0;
    bool negate = false;
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
};

bool tokenize(const std::wstring& pat, std::vector<Tok>& out) {
    for (size_t i = 0; i < pat.size(); ++i) {
        wchar_t c = pat[i];
        Tok t{Tok::Lit, 0, false, {}};
        switch (c) {
        case L'#':
            t.kind = Tok::Digit;
            break;
        case L'@':
            t.kind = Tok::Alpha;
            break;
        case L'.':
            t.kind = Tok::NonAlnum;
            break;
        case L'*':
            t.kind = Tok::Star;
            break;
        case L'?':
            t.kind = Tok::Any;
            break;
        case L'`':
            if (i + 1 < pat.size()) ++i;
            t.ch = pat[i];
            break;
        case L'[': {
            t.kind = Tok::Set;
            size_t j = i + 1;
            if (j < pat.size() && pat[j] == L'~') {
                t.negate = true;
                ++j;
            }
            bool first = true;
            while (j < pat.size() && (pat[j] != L']' || first)) {
                wchar_t a = pat[j];
                if (a == L'`' && j + 1 < pat.size()) a = pat[++j];
                wchar_t b = a;
                if (j + 2 < pat.size() && pat[j + 1] == L'-' && pat[j + 2] != L']') {
                    b = pat[j + 2];
                    if (b == L'`' && j + 3 < pat.size()) {
                        b = pat[j + 3];
                        ++j;
                    }
                    j += 2;
                }
                t.ranges.push_back({a, b});
                first = false;
                ++j;
            }
            if (j >= pat.size()) return false; // no closing bracket
            i = j;
            break;
        }
        default:
            t.ch = c;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool one(const Tok& t, wchar_t c) {
    switch (t.kind) {
    case Tok::Lit:
        return t.ch == c;
    case Tok::Digit:
        return c >= L'0' && c <= L'9';
    case Tok::Alpha:
        return std::iswalpha(c) != 0;
    case Tok::NonAlnum:
        return !std::iswalnum(c);
    case Tok::Any:
        return true;
    case Tok::Set: {
        bool in = false;
        for (auto& r : t.ranges)
            if (c >= r.first && c <= r.second) in = true;
        return in != t.negate;
    }
    default:
        return false;
    }
}

bool matchTokens(const std::vector<Tok>& toks, const std::wstring& s) {
    size_t ti = 0, si = 0, starT = std::wstring::npos, starS = 0;
    while (si < s.size()) {
        if (ti < toks.size() && toks[ti].kind == Tok::Star) {
            starT = ti++;
            starS = si;
        } else if (ti < toks.size() && one(toks[ti], s[si])) {
            ++ti;
            ++si;
        } else if (starT != std::wstring::npos) {
            ti = starT + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (ti < toks.size() && toks[ti].kind == Tok::Star)
        ++ti;
    return ti == toks.size();
}

int getIntVar(const wchar_t* name, int fallback) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return fallback;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTLONG) return rb.resval.rlong;
    if (rb.restype == RTSTR) delete[] rb.resval.rstring;
    return fallback;
}

int copyOut(const std::wstring& s, wchar_t* str, size_t len) {
    if (!str || len == 0) return RTERROR;
    if (s.size() + 1 > len) {
        str[0] = 0;
        return RTERROR;
    }
    std::wcsncpy(str, s.c_str(), len);
    return RTNORM;
}

// The decimal digits of |v| as the shortest text that reads back as v:
// digits "12345" and the power of ten of the first one (1 for 12.345).
void shortestDigits(double v, std::string& digits, int& exponent) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string text(buf, r.ptr);
    size_t e = text.find('e');
    exponent = std::atoi(text.c_str() + e + 1);
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
}

// Rounds the digits to `keep` of them (keep >= 0), a half away from zero;
// a carry out of the first digit raises the exponent.
void roundDigits(std::string& digits, int& exponent, int keep) {
    if (keep < 0) keep = 0;
    if (static_cast<size_t>(keep) >= digits.size()) {
        digits.append(static_cast<size_t>(keep) - digits.size(), '0');
        return;
    }
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0; --i) {
        if (digits[static_cast<size_t>(i)] != '9') {
            ++digits[static_cast<size_t>(i)];
            break;
        }
        digits[static_cast<size_t>(i)] = '0';
    }
    if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
        if (keep > 0) digits.pop_back();
    }
}

// v with prec decimals. A value halfway between two outputs rounds away
// from zero, read as the decimal number it is written as (2.5 gives "3",
// 12.345 with two decimals "12.35"), as the host writes stake and elevation
// values.
std::wstring fixed(double v, int prec) {
    if (std::fabs(v) >= 1e300) return v < 0 ? L"-1.#INF" : L"1.#INF";
    std::string digits;
    int exponent = 0;
    shortestDigits(v, digits, exponent);
    // Digits kept: those before the point and prec after it.
    int keep = exponent + 1 + prec;
    if (keep < 0) {
        digits = "0";
        exponent = 0;
    } else {
        roundDigits(digits, exponent, keep);
        if (digits.empty()) {
            digits = "0";
            exponent = 0;
        }
    }
    // digits[0] is at 10^exponent; lay them out.
    std::string whole, frac;
    for (int pos = std::max(exponent, 0); pos >= -prec; --pos) {
        int index = exponent - pos;
        char d = index >= 0 && static_cast<size_t>(index) < digits.size() ? digits[static_cast<size_t>(index)] : '0';
        (pos >= 0 ? whole : frac) += d;
    }
    std::string text = whole + (prec > 0 ? "." + frac : "");
    // "-0.000" reads as zero.
    bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (v < 0 && !zero) text.insert(text.begin(), '-');
    return std::wstring(text.begin(), text.end());
}

// Scientific: one digit, prec decimals and a signed exponent of at least two
// digits ("1.235E+03"), halves away from zero as in fixed.
std::wstring scientificText(double v, int prec) {
    if (v == 0) {
        std::wstring z = L"0";
        if (prec > 0) z += L"." + std::wstring(static_cast<size_t>(prec), L'0');
        return z + L"E+00";
    }
    std::string digits;
    int exponent = 0;
    shortestDigits(v, digits, exponent);
    roundDigits(digits, exponent, prec + 1);
    std::string text = (v < 0 ? "-" : "") + digits.substr(0, 1);
    if (prec > 0) text += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += e;
    return std::wstring(text.begin(), text.end());
}

// A fraction of an inch with denominator 2^prec, reduced: "1/2", "" for 0.
std::wstring fraction(double frac, int prec, long long& carry) {
    long long den = 1LL << std::min(prec, 8);
    long long num = std::llround(frac * static_cast<double>(den));
    carry = 0;
    if (num >= den) {
        carry = 1;
        num -= den;
    }
    if (num == 0) return L"";
    while (num % 2 == 0 && den > 1) {
        num /= 2;
        den /= 2;
    }
    return std::to_wstring(num) + L"/" + std::to_wstring(den);
}

bool parseAll(const std::wstring& s, double& v) {
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    v = std::wcstod(s.c_str(), &end);
    while (end && *end == L' ')
        ++end;
    return end && *end == 0 && end != s.c_str() && std::isfinite(v);
}

// Inches from "F'-I N/D\"" forms (every part optional).
bool parseFeetInches(std::wstring s, double& v) {
    while (!s.empty() && s.back() == L' ')
        s.pop_back();
    bool neg = !s.empty() && s[0] == L'-';
    if (neg) s.erase(0, 1);
    double feet = 0, inches = 0;
    size_t q = s.find(L'\'');
    if (q != std::wstring::npos) {
        if (!parseAll(s.substr(0, q), feet)) return false;
        s.erase(0, q + 1);
        if (!s.empty() && s[0] == L'-') s.erase(0, 1);
    }
    if (!s.empty() && s.back() == L'"') s.pop_back();
    if (!s.empty()) {
        // "I N/D", "I-N/D", "N/D" or "I".
        size_t slash = s.find(L'/');
        if (slash != std::wstring::npos) {
            size_t sp = s.find_last_of(L" -", slash);
            double whole = 0, n, d;
            if (sp != std::wstring::npos && !parseAll(s.substr(0, sp), whole)) return false;
            std::wstring fr = sp == std::wstring::npos ? s : s.substr(sp + 1);
            size_t sl = fr.find(L'/');
            if (!parseAll(fr.substr(0, sl), n) || !parseAll(fr.substr(sl + 1), d) || d == 0) return false;
            inches = whole + n / d;
        } else if (!parseAll(s, inches)) {
            return false;
        }
    } else if (q == std::wstring::npos) {
        return false;
    }
    v = feet * 12 + inches;
    if (neg) v = -v;
    return true;
}

} // namespace

int acutWcMatch(const wchar_t* string, const wchar_t* pattern) {
    if (!string || !pattern) return RTERROR;
    std::wstring s = string, pat = pattern;
    // Alternatives separated by commas that are not escaped.
    std::vector<std::wstring> alts;
    std::wstring cur;
    bool inSet = false;
    for (size_t i = 0; i < pat.size(); ++i) {
        wchar_t c = pat[i];
        if (c == L'`' && i + 1 < pat.size()) {
            cur += c;
            cur += pat[++i];
            continue;
        }
        if (c == L'[')
            inSet = true;
        else if (c == L']')
            inSet = false;
        if (c == L',' && !inSet) {
            alts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    alts.push_back(cur);
    for (auto& alt : alts) {
        bool negate = !alt.empty() && alt[0] == L'~';
        std::vector<Tok> toks;
        if (!tokenize(negate ? alt.substr(1) : alt, toks)) continue;
        if (matchTokens(toks, s) != negate) return RTNORM;
    }
    return RTNONE;
}

int acdbRToS(ads_real val, int unit, int prec, wchar_t* str, size_t len) {
    if (unit == -1) unit = getIntVar(L"LUNITS", 2);
    if (prec == -1) prec = getIntVar(L"LUPREC", 4);
    if (prec < 0 || prec > 16 || !std::isfinite(val)) return RTERROR;
    // Engineering, architectural and fractional units count whole feet or
    // units in 64 bits; a value past that cannot be written in them.
    constexpr double kMaxWholeUnits = 9.0e18;
    if (unit >= 3 && unit <= 5 && !(std::fabs(val) < kMaxWholeUnits)) return RTERROR;
    std::wstring s;
    switch (unit) {
    case 1:
        s = scientificText(val, prec);
        break;
    case 2:
        s = fixed(val, prec);
        break;
    case 3: { // engineering: feet and decimal inches
        double a = std::fabs(val);
        long long feet = static_cast<long long>(a / 12);
        double inches = a - static_cast<double>(feet) * 12;
        std::wstring in = fixed(inches, prec);
        if (std::wcstod(in.c_str(), nullptr) >= 12) {
            ++feet;
            in = fixed(0, prec);
        }
        s = (val < 0 ? L"-" : L"") + std::to_wstring(feet) + L"'-" + in + L"\"";
        break;
    }
    case 4:   // architectural: feet, inches and a fraction
    case 5: { // fractional: units and a fraction
        double a = std::fabs(val);
        long long whole = static_cast<long long>(a);
        long long carry = 0;
        std::wstring fr = fraction(a - static_cast<double>(whole), prec, carry);
        whole += carry;
        std::wstring sign = val < 0 && (whole || !fr.empty()) ? L"-" : L"";
        if (unit == 5) {
            s = sign + std::to_wstring(whole) + (fr.empty() ? L"" : L" " + fr);
        } else {
            long long feet = whole / 12, inches = whole % 12;
            s = sign + (feet ? std::to_wstring(feet) + L"'-" : L"") + std::to_wstring(inches) +
                (fr.empty() ? L"" : L" " + fr) + L"\"";
        }
        break;
    }
    default:
        return RTERROR;
    }
    return copyOut(s, str, len);
}

int acdbAngToS(ads_real val, int unit, int prec, wchar_t* str, size_t len) {
    if (unit == -1) unit = getIntVar(L"AUNITS", 0);
    if (prec == -1) prec = getIntVar(L"AUPREC", 0);
    if (prec < 0 || prec > 16 || !std::isfinite(val)) return RTERROR;
    double a = std::fmod(val, 2 * M_PI);
    if (a < 0) a += 2 * M_PI;
    double deg = a * 180.0 / M_PI;
    std::wstring s;
    switch (unit) {
    case 0:
        s = fixed(deg, prec);
        if (std::wcstod(s.c_str(), nullptr) >= 360) s = fixed(0, prec);
        break;
    case 1:
    case 4: {
        long long total = std::llround(deg * 3600);
        long long d = total / 3600 % 360, m = total / 60 % 60, sec = total % 60;
        if (unit == 1) {
            s = std::to_wstring(d) + L"d";
            if (prec > 0) s += std::to_wstring(m) + L"'";
            if (prec > 2) s += std::to_wstring(sec) + L"\"";
        } else {
            // Bearing from north or south towards east or west.
            double b = std::fmod(90.0 - deg + 360.0, 360.0);
            const wchar_t* ns = (b <= 90 || b >= 270) ? L"N" : L"S";
            const wchar_t* ew = b <= 180 ? L"E" : L"W";
            double off = b <= 90 ? b : b <= 180 ? 180 - b : b <= 270 ? b - 180 : 360 - b;
            long long t = std::llround(off * 3600);
            s = std::wstring(ns) + L" " + std::to_wstring(t / 3600) + L"d" + std::to_wstring(t / 60 % 60) +
                L"'" + std::to_wstring(t % 60) + L"\" " + ew;
        }
        break;
    }
    case 2:
        s = fixed(a * 200.0 / M_PI, prec) + L"g";
        break;
    case 3:
        s = fixed(a, prec) + L"r";
        break;
    default:
        return RTERROR;
    }
    return copyOut(s, str, len);
}

int acdbDisToF(const wchar_t* str, int unit, ads_real* v) {
    if (!str || !v) return RTERROR;
    if (unit == -1) unit = getIntVar(L"LUNITS", 2);
    std::wstring s = str;
    while (!s.empty() && s[0] == L' ')
        s.erase(0, 1);
    double r;
    switch (unit) {
    case 1:
    case 2:
        if (!parseAll(s, r)) return RTERROR;
        break;
    case 3:
    case 4:
    case 5:
        if (!parseAll(s, r) && !parseFeetInches(s, r)) return RTERROR;
        break;
    default:
        return RTERROR;
    }
    *v = r;
    return RTNORM;
}

int acdbAngToF(const wchar_t* str, int unit, ads_real* v) {
    if (!str || !v) return RTERROR;
    if (unit == -1) unit = getIntVar(L"AUNITS", 0);
    std::wstring s = str;
    double r;
    if (!s.empty() && (s.back() == L'r' || s.back() == L'g')) {
        wchar_t u = s.back();
        s.pop_back();
        if (!parseAll(s, r)) return RTERROR;
        *v = u == L'r' ? r : r * M_PI / 200.0;
        return RTNORM;
    }
    size_t d = s.find(L'd');
    if (d != std::wstring::npos) {
        double deg, min = 0, sec = 0;
        if (!parseAll(s.substr(0, d), deg)) return RTERROR;
        std::wstring rest = s.substr(d + 1);
        size_t q = rest.find(L'\'');
        if (q != std::wstring::npos) {
            if (!parseAll(rest.substr(0, q), min)) return RTERROR;
            rest = rest.substr(q + 1);
        }
        if (!rest.empty() && rest.back() == L'"') rest.pop_back();
        if (!rest.empty() && !parseAll(rest, sec)) return RTERROR;
        *v = (deg + min / 60 + sec / 3600) * M_PI / 180.0;
        return RTNORM;
    }
    if (!parseAll(s, r)) return RTERROR;
    switch (unit) {
    case 2:
        *v = r * M_PI / 200.0;
        break;
    case 3:
        *v = r;
        break;
    default:
        *v = r * M_PI / 180.0;
    }
    return RTNORM;
}
