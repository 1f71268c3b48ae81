// Tolerances, number formatting, number validators and text splitting.
#include "commonkit/strtools.h"

#include "commonkit/inisetting.h"
#include "internal.h"

#include "base/crt.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kSplitChars = 4095;

struct NumberCache {
    bool zeroRead = false;
    double zero = 0.000001;
    bool widthRead = false;
    double width = 0.7;
};
NumberCache& Cache() {
    static NumberCache cache;
    return cache;
}

std::wstring TrimBlanks(const std::wstring& s) {
    std::size_t b = s.find_first_not_of(L' ');
    if (b == std::wstring::npos) return {};
    std::size_t e = s.find_last_not_of(L' ');
    return s.substr(b, e - b + 1);
}

std::wstring DropEnclosingQuotes(const std::wstring& s) {
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') return s.substr(1, s.size() - 2);
    return s;
}

bool QuoteAt(const std::wstring& s, std::size_t i) {
    return s[i] == L'"' && (i == 0 || s[i - 1] != L'\\');
}

// Fields of a blank-separated text; with `nested`, blanks inside parentheses
// do not separate.
std::vector<std::wstring> BlankFields(const std::wstring& text, bool nested) {
    std::vector<std::wstring> fields;
    std::wstring current;
    int depth = 0;
    bool inField = false;
    for (wchar_t c : text) {
        if (nested) {
            if (c == L'(')
                ++depth;
            else if (c == L')')
                --depth;
        }
        if (c == L' ' && depth <= 0) {
            if (inField) fields.push_back(current);
            current.clear();
            inField = false;
        } else {
            current += c;
            inField = true;
        }
    }
    if (inField) fields.push_back(current);
    return fields;
}

} // namespace

namespace KV {

void detail::ResetNumberCaches() {
    Cache() = NumberCache{};
}

double ZERO() {
    NumberCache& c = Cache();
    if (!c.zeroRead) {
        c.zero = _wtof(CInitSetting().GetSetting(L"ZERO", L"0.000001", L"Precision"));
        c.zeroRead = true;
    }
    return c.zero;
}

bool ISZERO(double x) {
    return std::fabs(x) <= ZERO();
}

double GetDoubleEQ() {
    return _wtof(CInitSetting().GetSetting(L"DoubleEQ", L"0.000001", L"Precision"));
}

void SetDoubleEQ(double tolerance) {
    CInitSetting().SetSetting(L"DoubleEQ", FloatToStr(tolerance, 10), L"Precision");
}

bool IsDoubleEQ(double a, double b, double tolerance) {
    if (tolerance < 0) tolerance = GetDoubleEQ();
    return std::fabs(a - b) < tolerance;
}

double SetDblPrec(double x, int n) {
    // Held in a double, not a 32-bit integer, so survey coordinates in the
    // millions keep their decimals.
    double p = std::pow(10.0, std::abs(n));
    if (n < 0) p = 1.0 / p;
    return std::trunc(x * p) / p;
}

bool IsDirectAngles(double a, double b) {
    double c = std::fabs(std::fmod(b - (a + kHalfPi), kTwoPi));
    return c < kHalfPi || c > kThreeHalfPi;
}

bool IsAnglEqual(double a, double b, double tolerance) {
    double d = std::fabs(std::fmod(a - b, kTwoPi));
    return tolerance > d || kTwoPi - tolerance < d;
}

double GetTextWidthFactor() {
    NumberCache& c = Cache();
    if (!c.widthRead) {
        c.width = _wtof(CInitSetting().GetSetting(L"TextWidthFactor", L"0.7", L"Software"));
        c.widthRead = true;
    }
    if (c.width <= ZERO()) c.width = 0.7;
    return c.width;
}

CString IntToStr(int value, int hex) {
    CString s;
    s.Format(hex ? L"%X" : L"%d", value);
    return s;
}

CString FloatToStr(double x, int decimals) {
    CString format, s;
    format.Format(L"%%.%df", decimals < 0 ? 0 : decimals);
    s.Format(format.GetString(), x);
    return s;
}

CString FixLenStr(const wchar_t* text, int width, bool right) {
    CString format, s;
    format.Format(right ? L"%%%ds" : L"%%-%ds", width);
    s.Format(format.GetString(), text ? text : L"");
    return s;
}

bool IsNULL(const wchar_t* text) {
    return !text || !*text;
}

int AdjustString(const wchar_t* text, int position, bool back) {
    // The previous-character step from position + 1; one unit per character
    // in wide text.
    int p = position + 1 > 0 ? position : 0;
    if (!text) p = 0;
    if (p == position) return position;
    return back ? p : p + 2;
}

CString GetWordFromStr(const wchar_t* text, int index, wchar_t separator) {
    std::wstring s = text ? text : L"";
    std::vector<std::wstring> fields;
    if (separator == L' ') {
        fields = BlankFields(L" " + s + L"  ", false);
    } else if (separator == L'(') {
        s = TrimBlanks(s);
        s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::wstring();
        fields = BlankFields(s, true);
    } else {
        s += separator;
        std::wstring current;
        for (wchar_t c : s) {
            if (c == separator) {
                fields.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
    }
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) return CString();
    return CString(DropEnclosingQuotes(TrimBlanks(fields[static_cast<std::size_t>(index)])));
}

int SeparateString(const wchar_t* text, wchar_t separator, CStringArray& fields, bool quotes) {
    if (separator == L'(' || separator == L')') return 0;
    std::wstring s = text ? text : L"";
    if (s.size() > kSplitChars) s.resize(kSplitChars);
    std::size_t b = s.find_first_not_of(separator);
    if (b == std::wstring::npos) return static_cast<int>(fields.GetSize());
    s = s.substr(b, s.find_last_not_of(separator) - b + 1);

    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && s[i] == separator)
            ++i;
        if (i >= n) break;
        if (quotes && s[i] == L'"') {
            std::size_t j = i + 1;
            while (j < n && !QuoteAt(s, j))
                ++j;
            fields.Add(CString(s.substr(i + 1, j - i - 1)));
            i = j < n ? j + 1 : n;
            continue;
        }
        std::size_t j = i;
        while (j < n && s[j] != separator) {
            if (quotes && s[j] == L'"') {
                if (j > 0 && s[j - 1] == L'\\') {
                    std::size_t k = j + 1;
                    while (k < n && !QuoteAt(s, k))
                        ++k;
                    j = k;
                }
                break;
            }
            ++j;
        }
        if (j > i) fields.Add(CString(s.substr(i, j - i)));
        i = j;
    }
    return static_cast<int>(fields.GetSize());
}

CString SeparateString(const wchar_t* text, wchar_t separator, int index, bool quotes) {
    static CStringArray fields; // the one-field form's own array
    fields.RemoveAll();
    SeparateString(text, separator, fields, quotes);
    if (index < 0 || index >= fields.GetSize()) return CString();
    return fields[index];
}

CString Nth(const wchar_t* list, int n, bool unquote) {
    std::wstring s = list ? list : L"";
    std::size_t b = s.find_first_not_of(L' ');
    s = b == std::wstring::npos ? std::wstring() : s.substr(b);
    if (!s.empty() && s[0] == L'(') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::wstring();

    const std::size_t len = s.size();
    std::size_t pos = 0;
    std::wstring element;
    auto skipBlanks = [&] {
        while (pos < len && s[pos] == L' ')
            ++pos;
    };
    auto unescape = [](std::wstring t) {
        for (std::size_t k = t.find(L"\\\""); k != std::wstring::npos; k = t.find(L"\\\"", k + 1))
            t.erase(k, 1);
        return t;
    };
    for (int i = 0; i <= n; ++i) {
        skipBlanks();
        if (pos < len && s[pos] == L',') ++pos;
        skipBlanks();
        wchar_t c = pos < len ? s[pos] : L'\0';
        if (c == L'(') {
            int depth = 0;
            bool inString = false;
            std::size_t j = pos;
            for (; j < len; ++j) {
                if (QuoteAt(s, j))
                    inString = !inString;
                else if (!inString && s[j] == L'(')
                    ++depth;
                else if (!inString && s[j] == L')' && --depth == 0)
                    break;
            }
            std::size_t end = j < len ? j + 1 : len;
            element = unescape(s.substr(pos, end - pos));
            pos = end;
        } else if (c == L'"') {
            std::size_t j = pos + 1;
            while (j < len && !QuoteAt(s, j))
                ++j;
            std::size_t end = j < len ? j + 1 : len;
            element = unescape(s.substr(pos, end - pos));
            pos = end;
        } else if (c == L'N' || c == L'n') {
            if (len - pos >= 3 && _wcsnicmp(s.c_str() + pos, L"nil", 3) == 0) {
                element = L"Nil";
                pos += 3;
            } else {
                element.clear();
            }
        } else if (c != L'\0' && std::wstring_view(L"0123456789.+-").find(c) != std::wstring_view::npos) {
            std::wstring sign;
            if (c == L'+' || c == L'-') {
                if (c == L'-') sign = L"-";
                ++pos;
            }
            std::size_t j = pos;
            while (j < len && std::wstring_view(L"0123456789.").find(s[j]) != std::wstring_view::npos)
                ++j;
            std::wstring digits = s.substr(pos, j - pos);
            if (!digits.empty() && digits[0] == L'.') digits.insert(0, L"0");
            element = sign + digits;
            pos = j;
        } else {
            element = L"\"\"";
        }
    }
    if (unquote && element.size() >= 2 && element.front() == L'"' && element.back() == L'"') {
        std::size_t first = element.find_first_not_of(L'"');
        element = first == std::wstring::npos
                      ? std::wstring()
                      : element.substr(first, element.find_last_not_of(L'"') - first + 1);
    }
    return CString(element);
}

namespace {

struct NumberShape {
    bool notEmpty = false;
    bool wellFormed = false;
    bool nonZero = true;
    bool notNegative = true;
    bool hasPoint = false;
};

NumberShape Classify(const wchar_t* text) {
    NumberShape shape;
    shape.notEmpty = text && *text;
    std::wstring s = TrimBlanks(text ? text : L"");
    int minus = 0, plus = 0, points = 0;
    bool chars = true;
    for (wchar_t c : s) {
        if (std::wstring_view(L"0123456789.-+").find(c) == std::wstring_view::npos) chars = false;
        if (c == L'-') ++minus;
        if (c == L'+') ++plus;
        if (c == L'.') ++points;
    }
    bool signs =
        minus ? (minus == 1 && s[0] == L'-' && plus == 0) : (plus == 0 || (plus == 1 && s[0] == L'+'));
    shape.wellFormed = chars && signs && points <= 1;
    shape.hasPoint = points > 0;
    shape.notNegative = minus == 0;
    if (minus == 0 && plus == 0) {
        bool zero = shape.hasPoint ? _wtof(s.c_str()) == 0.0 : _wtoi64(s.c_str()) == 0;
        shape.nonZero = !zero;
    }
    return shape;
}

} // namespace

bool IsNum(const wchar_t* text) {
    NumberShape s = Classify(text);
    return s.notEmpty && s.wellFormed;
}
bool IsZero(const wchar_t* text) {
    NumberShape s = Classify(text);
    return s.notEmpty && s.wellFormed && !s.nonZero;
}
bool IsPlusNum(const wchar_t* text) {
    NumberShape s = Classify(text);
    return s.notEmpty && s.wellFormed && s.nonZero && s.notNegative;
}
bool IsInt(const wchar_t* text) {
    NumberShape s = Classify(text);
    return s.notEmpty && s.wellFormed && !s.hasPoint;
}
bool IsPlusInt(const wchar_t* text) {
    NumberShape s = Classify(text);
    return s.notEmpty && s.wellFormed && s.nonZero && s.notNegative && !s.hasPoint;
}
bool ReadPlainNumber(const wchar_t* text, double& value) {
    if (text == nullptr || !IsNum(text) || std::wcspbrk(text, L"0123456789") == nullptr) return false;
    const double read = std::wcstod(text, nullptr);
    if (!std::isfinite(read)) return false;
    value = read;
    return true;
}

} // namespace KV

namespace KVOLD {

CString getnumofStr(const wchar_t* text, int k) {
    std::wstring s = text ? text : L"";
    if (s.empty()) return CString(s);
    s = TrimBlanks(s);
    if (k < 1) return CString();
    std::vector<std::wstring> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = s.find(L',', start);
        if (comma == std::wstring::npos) {
            items.push_back(s.substr(start));
            break;
        }
        items.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    std::size_t index = std::min(static_cast<std::size_t>(k), items.size()) - 1;
    std::wstring item = TrimBlanks(items[index]);
    std::size_t b = item.find_first_not_of(L'"');
    if (b == std::wstring::npos) return CString();
    return CString(item.substr(b, item.find_last_not_of(L'"') - b + 1));
}

int DisCommaString(const wchar_t* text, CStringArray& items, bool stripQuotes) {
    items.RemoveAll();
    std::wstring s = text ? text : L"";
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t comma = s.find(L',', start);
        std::wstring item = s.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (stripQuotes) {
            std::size_t b = item.find_first_not_of(L'"');
            item = b == std::wstring::npos ? std::wstring()
                                           : item.substr(b, item.find_last_not_of(L'"') - b + 1);
        }
        if (!item.empty()) items.Add(CString(item));
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    return static_cast<int>(items.GetSize());
}

int DisSpaceString(const wchar_t* text, CStringArray& items) {
    std::wstring s = TrimBlanks(text ? text : L"");
    if (s.empty()) return 0;
    for (;;) {
        std::size_t cut = s.find(L' ');
        if (cut == std::wstring::npos) cut = s.find(L'\t');
        if (cut == std::wstring::npos) {
            items.Add(CString(s));
            break;
        }
        items.Add(CString(s.substr(0, cut)));
        std::size_t next = s.find_first_not_of(L" \t", cut + 1);
        if (next == std::wstring::npos) break;
        s = s.substr(next);
    }
    return static_cast<int>(items.GetSize());
}

} // namespace KVOLD
