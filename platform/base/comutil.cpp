// COM value types: BSTR, VARIANT, SAFEARRAY, _bstr_t, _variant_t, _com_error,
// the class registry and CoInitialize counting.
#include "base/comutil.h"

#include "base/codepage.h"
#include "comlookup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

// ---- narrow text ------------------------------------------------------------
namespace {
// Null becomes an empty string here, before the platform function is reached. The platform::
// prefix is required: an unqualified call would find this wrapper and recurse.
std::wstring AnsiToWide(const char* s) {
    return s ? platform::AnsiToWide(s) : std::wstring();
}
std::string WideToAnsi(const std::wstring& s) {
    return platform::WideToAnsi(s);
}
} // namespace

// ---- BSTR -------------------------------------------------------------------
BSTR SysAllocStringLen(const OLECHAR* s, UINT length) {
    // The block is an 8-byte prefix, the text, then one terminating character. The byte length
    // occupies the last 4 bytes of the prefix, directly in front of the text, where SysStringLen
    // reads it. The other 4 bytes are padding that puts the text on an 8-byte boundary.
    auto* block = static_cast<char*>(std::malloc(sizeof(std::uint64_t) + (length + 1) * sizeof(OLECHAR)));
    if (!block) return nullptr;
    auto* header = reinterpret_cast<std::uint32_t*>(block + sizeof(std::uint64_t) - sizeof(std::uint32_t));
    *header = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
    auto* text = reinterpret_cast<OLECHAR*>(block + sizeof(std::uint64_t));
    if (s)
        std::wmemcpy(text, s, length);
    else
        std::wmemset(text, 0, length);
    // The terminator is not counted in the header. For "abc" the header holds 3 * sizeof(OLECHAR)
    // although four characters are stored, so the text serves both as a counted string and as a C
    // string.
    text[length] = 0;
    return text;
}

// The length comes from the first terminator, so text with embedded null characters has to go
// through SysAllocStringLen instead. Null in gives null out, not an empty BSTR.
BSTR SysAllocString(const OLECHAR* s) {
    if (!s) return nullptr;
    return SysAllocStringLen(s, static_cast<UINT>(std::wcslen(s)));
}

void SysFreeString(BSTR s) {
    // malloc returned the start of the prefix, so free needs the pointer moved back by the same 8
    // bytes. Passing a literal or a pointer into the middle of a BSTR would hand free an address
    // it did not give out.
    if (s) std::free(reinterpret_cast<char*>(s) - sizeof(std::uint64_t));
}

UINT SysStringLen(BSTR s) {
    if (!s) return 0;
    // The header counts bytes, hence the division. The result covers embedded null characters,
    // which wcslen would stop at.
    auto* header =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(s) - sizeof(std::uint32_t));
    return *header / sizeof(OLECHAR);
}

// ---- dates ------------------------------------------------------------------
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before. That puts
    // the leap day at the end of the counted year, where it cannot shift the other months.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
    // round down instead of toward zero, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. The 153/5 factor reproduces the 31/30 month pattern:
    // January is month 10 there, so January 1 gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves day zero from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, era is 4, doe is
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras; a change to the
// constants of one has to be made in the other.
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Dividing doe by 365 alone would drift by the leap days passed so far, so they are taken out
    // first: one per 1460 days, restored per century, taken out again at the end of the era. For
    // doe 135080 this gives 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int>(yoe + era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 0 to 9 are March to December and 10 and 11 are January and
    // February. The latter two belong to the next calendar year, which the following step adds
    // back.
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

// Day zero of the DATE type as a 1970-based day number, -25569. Both conversion directions below
// use it, so they agree on the origin.
const long long kOleEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

int SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date) {
    // Fields are checked one by one and nothing is written to date on failure. wMilliseconds and
    // wDayOfWeek are not read, so a DATE made here has whole-second resolution.
    if (!st || !date || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 ||
        st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59)
        return FALSE;
    // The whole part counts days from the OLE epoch and the fraction is the time of day.
    // 1899-12-29 06:00 has days = -1 and frac = 0.25, and is stored as -1.25, not -0.75.
    double days = static_cast<double>(DaysFromCivil(st->wYear, st->wMonth, st->wDay) - kOleEpoch);
    double frac = (st->wHour * 3600.0 + st->wMinute * 60.0 + st->wSecond) / 86400.0;
    // OLE dates before 1899-12-30 count the day negative and the time positive.
    *date = days >= 0 ? days + frac : days - frac;
    return TRUE;
}

int VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
    if (!st || !std::isfinite(date)) return FALSE;
    // trunc and fabs undo the sign rule for early dates: -1.25 splits into day -1 and time 0.25,
    // which is 06:00. As a consequence 0.25 and -0.25 both mean 06:00 on 1899-12-30.
    double whole = std::trunc(date);
    double frac = std::fabs(date - whole);
    // Most clock times have no exact binary fraction, so the seconds are rounded to the nearest.
    // Truncating could show the second before the one that was stored.
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += date >= 0 ? 1 : -1;
    }
    int y;
    unsigned m, d;
    long long days = static_cast<long long>(whole) + kOleEpoch;
    CivilFromDays(days, y, m, d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    // Sunday is 0. Adding 7 before the last modulo keeps days before 1970 from giving a negative
    // index: day -1 yields (-1 + 7 + 4) % 7 = 3, a Wednesday.
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    st->wHour = static_cast<WORD>(secs / 3600);
    st->wMinute = static_cast<WORD>(secs / 60 % 60);
    st->wSecond = static_cast<WORD>(secs % 60);
    st->wMilliseconds = 0;
    return TRUE;
}

// ---- VARIANT conversions ------------------------------------------------------
namespace {

std::wstring FormatDouble(double v) {
    // Catches negative zero too, which printf would show as "-0".
    if (v == 0) return L"0";
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 prints as 0.3.
    // The output is plain ASCII, so widening it character by character below loses nothing.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s = buf;
    // "1E+020"-style exponents keep at least two digits, as printf gives.
    return std::wstring(s.begin(), s.end());
}

// Year comes first and month and day are unpadded, an order ParseDate accepts back. The time is
// written when it is not midnight, so a DATE at 00:00:00 comes out as a bare date.
std::wstring FormatDate(DATE d) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(d, &st)) return L"";
    wchar_t buf[64];
    if (st.wHour || st.wMinute || st.wSecond)
        std::swprintf(buf, 64, L"%d/%d/%d %d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                      st.wSecond);
    else
        std::swprintf(buf, 64, L"%d/%d/%d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

double DecimalToDouble(const DECIMAL& d) {
    // The unscaled value is a 96-bit integer, Hi32 * 2^64 + Lo64, and scale is the number of
    // decimal places: Lo64 = 12345 with scale 2 gives 123.45. A double holds about 15 digits, so
    // longer decimals are rounded.
    double v = static_cast<double>(d.Hi32) * 18446744073709551616.0 + static_cast<double>(d.Lo64);
    v /= std::pow(10.0, d.scale);
    return (d.sign & DECIMAL_NEG) ? -v : v;
}

bool DoubleToDecimal(double v, DECIMAL& d) {
    d = DECIMAL{};
    // The limit lies just under 2^96, about 7.92e28, the largest integer that the 96 bits can
    // hold. NaN and infinities are refused as well. On failure d is left zeroed.
    if (!std::isfinite(v) || std::fabs(v) >= 7.9e28) return false;
    if (v < 0) {
        d.sign = DECIMAL_NEG;
        v = -v;
    }
    int scale = 0;
    // A remainder below this fraction of the value is rounding, not a decimal.
    constexpr double kDecimalRemainder = 1e-9;
    // Moves the decimal point right until the value is whole to within a relative 1e-9. 12.5
    // becomes 125 with scale 1. The caps of 15 places and 1e13 stop the loop for values such as
    // 1/3 that do not become whole.
    while (scale < 15 && std::fabs(v - std::round(v)) > kDecimalRemainder * std::max(1.0, v) && v < 1e13) {
        v *= 10;
        ++scale;
    }
    double r = std::round(v);
    d.scale = static_cast<BYTE>(scale);
    // Splits the rounded integer into the part above 2^64 and the remainder. Values below 2^64
    // leave Hi32 at 0.
    d.Hi32 = static_cast<ULONG>(std::floor(r / 18446744073709551616.0));
    d.Lo64 = static_cast<ULONGLONG>(r - static_cast<double>(d.Hi32) * 18446744073709551616.0);
    return true;
}

// Parses the whole text (blanks around allowed) as a number.
bool ParseNumber(const wchar_t* s, double& out) {
    // out may be written even when the result is false, so callers must look at the return value.
    // Blank text is not a number and is refused.
    if (!s) return false;
    while (*s == L' ' || *s == L'\t')
        ++s;
    if (!*s) return false;
    wchar_t* end = nullptr;
    errno = 0;
    out = std::wcstod(s, &end);
    if (end == s) return false;
    while (*end == L' ' || *end == L'\t')
        ++end;
    // Trailing text fails the parse, so "12 abc" is rejected rather than read as 12. The finite
    // test turns away the "inf" and "nan" spellings that wcstod accepts, and overflow such as
    // 1e999.
    return *end == 0 && std::isfinite(out);
}

// Parses "yyyy-mm-dd[ hh:mm[:ss]]" or "yyyy/m/d[ h:mm[:ss]]" or a time alone.
bool ParseDate(const wchar_t* s, DATE& out) {
    if (!s) return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    wchar_t sep1 = 0, sep2 = 0;
    // The separators are read into variables so that one pattern serves both styles; the check
    // below then demands that they match. n is the count of fields read: 5 for a date, 7 with
    // hours and minutes, 8 with seconds.
    int n = std::swscanf(s, L" %d%lc%d%lc%d %d:%d:%d", &y, &sep1, &mo, &sep2, &d, &h, &mi, &se);
    if (n >= 5 && sep1 == sep2 && (sep1 == L'-' || sep1 == L'/')) {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(mo);
        st.wDay = static_cast<WORD>(d);
        // An hour without minutes gives n = 6 and is ignored, leaving midnight.
        if (n >= 7) {
            st.wHour = static_cast<WORD>(h);
            st.wMinute = static_cast<WORD>(mi);
            st.wSecond = static_cast<WORD>(n >= 8 ? se : 0);
        }
        return SystemTimeToVariantTime(&st, &out) != 0;
    }
    // Not a date, so the text is scanned again from its start as a time. The result has day part
    // 0: "6:00" becomes 0.25.
    n = std::swscanf(s, L" %d:%d:%d", &h, &mi, &se);
    if (n >= 2 && h < 24 && mi < 60 && se < 60) {
        out = (h * 3600.0 + mi * 60.0 + (n >= 3 ? se : 0)) / 86400.0;
        return true;
    }
    return false;
}

// The value as a double, for every numeric, date and text type.
HRESULT ToDouble(const VARIANT& v, double& out) {
    // Types without a numeric meaning, VT_NULL and object types among them, end in the default and
    // report a mismatch. VT_EMPTY counts as zero.
    switch (v.vt) {
    case VT_EMPTY:
        out = 0;
        return S_OK;
    case VT_I2:
        out = v.iVal;
        return S_OK;
    case VT_I4:
    case VT_INT:
        out = v.lVal;
        return S_OK;
    case VT_R4:
        out = v.fltVal;
        return S_OK;
    case VT_R8:
    case VT_DATE:
        out = v.dblVal;
        return S_OK;
    case VT_CY:
        // Currency is a 64-bit integer in units of 1/10000, so a stored 12345 is 1.2345.
        out = static_cast<double>(v.cyVal.int64) / 10000.0;
        return S_OK;
    case VT_BOOL:
        // True is -1, the numeric value of VARIANT_TRUE, so boolean arithmetic and the text form
        // "-1" agree.
        out = v.boolVal ? -1 : 0;
        return S_OK;
    case VT_DECIMAL:
        out = DecimalToDouble(v.decVal);
        return S_OK;
    case VT_I1:
        out = v.cVal;
        return S_OK;
    case VT_UI1:
        out = v.bVal;
        return S_OK;
    case VT_UI2:
        out = v.uiVal;
        return S_OK;
    case VT_UI4:
    case VT_UINT:
        out = v.ulVal;
        return S_OK;
    case VT_I8:
        out = static_cast<double>(v.llVal);
        return S_OK;
    case VT_UI8:
        out = static_cast<double>(v.ullVal);
        return S_OK;
    case VT_BSTR:
        // Numbers are tried first, then the words true and false in whatever case. The words must
        // fill the whole string, since blanks around them are not trimmed as they are for numbers.
        if (ParseNumber(v.bstrVal ? v.bstrVal : L"", out)) return S_OK;
        {
            std::wstring t = v.bstrVal ? v.bstrVal : L"";
            std::wstring low = t;
            std::transform(low.begin(), low.end(), low.begin(), ::towlower);
            if (low == L"true") {
                out = -1;
                return S_OK;
            }
            if (low == L"false") {
                out = 0;
                return S_OK;
            }
        }
        return DISP_E_TYPEMISMATCH;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

bool IsIntegral(VARTYPE vt) {
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_BOOL:
    case VT_EMPTY:
        return true;
    default:
        return false;
    }
}

HRESULT ToInt64(const VARIANT& v, long long& out) {
    switch (v.vt) {
    case VT_I8:
        out = v.llVal;
        return S_OK;
    case VT_UI8:
        if (v.ullVal > static_cast<ULONGLONG>(std::numeric_limits<long long>::max())) return DISP_E_OVERFLOW;
        out = static_cast<long long>(v.ullVal);
        return S_OK;
    default:
        break;
    }
    double d = 0;
    HRESULT hr = ToDouble(v, d);
    if (FAILED(hr)) return hr;
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4. Text goes this way as well, so the string "2.5" also converts to 2.
    if (!IsIntegral(v.vt)) d = std::nearbyint(d); // banker's rounding, as Windows rounds
    // The upper test is >= because the literal is 2^63 as a double, one more than the largest long
    // long. Casting such a value would be undefined behaviour.
    if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return DISP_E_OVERFLOW;
    out = static_cast<long long>(d);
    return S_OK;
}

HRESULT ToText(const VARIANT& v, std::wstring& out, USHORT flags) {
    switch (v.vt) {
    case VT_EMPTY:
        out.clear();
        return S_OK;
    case VT_BSTR:
        // The length is taken from the BSTR header, so embedded null characters survive.
        out = v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
        return S_OK;
    case VT_BOOL:
        // VARIANT_ALPHABOOL selects the words; without it the text is the numeric form. _bstr_t
        // and ChangeType pass 0 for the flags and so get "-1" or "0".
        if (flags & VARIANT_ALPHABOOL)
            out = v.boolVal ? L"True" : L"False";
        else
            out = v.boolVal ? L"-1" : L"0";
        return S_OK;
    case VT_DATE:
        out = FormatDate(v.date);
        return S_OK;
    case VT_R4: {
        char buf[64];
        // A float carries about 7 significant digits. Printing it with 15 would expose the
        // conversion error: 0.1f would read 0.100000001490116.
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v.fltVal));
        std::string s = buf;
        out.assign(s.begin(), s.end());
        return S_OK;
    }
    case VT_I8:
        // Printed directly, since digits beyond 2^53 would be lost on the way through a double.
        out = std::to_wstring(v.llVal);
        return S_OK;
    case VT_UI8:
        out = std::to_wstring(v.ullVal);
        return S_OK;
    default:
        break;
    }
    if (IsIntegral(v.vt)) {
        long long n = 0;
        HRESULT hr = ToInt64(v, n);
        if (FAILED(hr)) return hr;
        out = std::to_wstring(n);
        return S_OK;
    }
    double d = 0;
    HRESULT hr = ToDouble(v, d);
    if (FAILED(hr)) return hr;
    out = FormatDouble(d);
    return S_OK;
}

// Overwrites v without releasing what it held, so v must be freshly initialised. v owns the new
// string afterwards.
void SetBstr(VARIANT& v, const std::wstring& s) {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
}

} // namespace

// Does not release anything. It is meant for storage with no live value, or whose contents have
// just been moved elsewhere; on a VARIANT that owns a string or object it would leak it.
void VariantInit(VARIANT* v) {
    if (!v) return;
    std::memset(static_cast<void*>(v), 0, sizeof(VARIANT));
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    // The flag tests come before the type comparisons because VT_BYREF and VT_ARRAY are combined
    // with an element type. A reference to a string must not free the string it points to.
    if (v->vt & VT_BYREF) {
        // references are not owned
    } else if (v->vt & VT_ARRAY) {
        SafeArrayDestroy(v->parray);
    } else if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal) {
        v->punkVal->Release();
    }
    // Resetting to VT_EMPTY makes a second VariantClear harmless, which destructors and Clear
    // depend on.
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (dest == src) return S_OK;
    VARIANT tmp;
    VariantInit(&tmp);
    // Starts from a bitwise copy, which is complete for plain numbers and for references. The
    // branches below then replace or add a reference to whatever the copy must own for itself.
    std::memcpy(static_cast<void*>(&tmp), src, sizeof(VARIANT));
    if (src->vt & VT_BYREF) {
    } else if (src->vt & VT_ARRAY) {
        // An array inside a VARIANT is copied element by element, and SafeArrayCopy calls back
        // into VariantCopy, so nested arrays are followed to their full depth. A failure here
        // leaves dest untouched.
        HRESULT hr = SafeArrayCopy(src->parray, &tmp.parray);
        if (FAILED(hr)) return hr;
    } else if (src->vt == VT_BSTR) {
        tmp.bstrVal = src->bstrVal ? SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal)) : nullptr;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
        src->punkVal->AddRef();
    }
    // dest is cleared after the copy is finished. If both sides hold the same object, the AddRef
    // above has already happened, so this release cannot destroy it.
    VariantClear(dest);
    std::memcpy(static_cast<void*>(dest), &tmp, sizeof(VARIANT));
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    // An equal type is a plain copy, which also covers types with no conversion, such as arrays or
    // VT_NULL to VT_NULL.
    if (src->vt == vt) return VariantCopy(dest, src);
    if (src->vt == VT_NULL) return DISP_E_TYPEMISMATCH;
    if ((src->vt & (VT_ARRAY | VT_BYREF)) || src->vt == VT_ERROR || src->vt == VT_DISPATCH ||
        src->vt == VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    // The result is built in a local and moved into dest at the end. dest and src may therefore be
    // the same VARIANT, as in _variant_t::ChangeType, and dest keeps its value on failure.
    VARIANT r;
    VariantInit(&r);
    HRESULT hr = S_OK;
    switch (vt) {
    case VT_EMPTY:
        break;
    case VT_NULL:
        r.vt = VT_NULL;
        break;
    case VT_BSTR: {
        std::wstring s;
        hr = ToText(*src, s, flags);
        if (SUCCEEDED(hr)) SetBstr(r, s);
        break;
    }
    case VT_R8:
    case VT_R4:
    case VT_CY:
    case VT_DECIMAL: {
        double d = 0;
        hr = ToDouble(*src, d);
        if (FAILED(hr)) break;
        r.vt = vt;
        if (vt == VT_R8) r.dblVal = d;
        if (vt == VT_R4) {
            if (std::fabs(d) > 3.402823466e38) hr = DISP_E_OVERFLOW;
            r.fltVal = static_cast<float>(d);
        }
        if (vt == VT_CY) {
            if (std::fabs(d) >= 922337203685477.0) hr = DISP_E_OVERFLOW;
            r.cyVal.int64 = std::llround(d * 10000.0);
        }
        // Goes through a double whatever the source is, so a decimal made from text has no more
        // precision than a double.
        if (vt == VT_DECIMAL && !DoubleToDecimal(d, r.decVal)) hr = DISP_E_OVERFLOW;
        break;
    }
    case VT_DATE: {
        double d = 0;
        if (src->vt == VT_BSTR) {
            // A string is first read as a date or time; if that fails it may be a day number, so
            // "45000" becomes the DATE 45000.
            if (!ParseDate(src->bstrVal ? src->bstrVal : L"", d)) hr = ToDouble(*src, d);
        } else {
            hr = ToDouble(*src, d);
        }
        r.vt = VT_DATE;
        r.date = d;
        break;
    }
    case VT_BOOL: {
        double d = 0;
        hr = ToDouble(*src, d);
        r.vt = VT_BOOL;
        // Whatever is not zero counts as true, 0.5 included, and is normalised to VARIANT_TRUE.
        r.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_I1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8: {
        long long n = 0;
        // Integer targets share one path: get a 64-bit value, check it against the range of the
        // target type, then store it in the matching member. A new integer type needs an entry in
        // both switches below.
        hr = ToInt64(*src, n);
        if (FAILED(hr)) break;
        long long lo = 0, hi = 0;
        switch (vt) {
        case VT_I2:
            lo = -32768;
            hi = 32767;
            break;
        case VT_I4:
        case VT_INT:
            lo = std::numeric_limits<std::int32_t>::min();
            hi = std::numeric_limits<std::int32_t>::max();
            break;
        case VT_UI1:
            lo = 0;
            hi = 255;
            break;
        case VT_I1:
            lo = -128;
            hi = 127;
            break;
        case VT_UI2:
            lo = 0;
            hi = 65535;
            break;
        case VT_UI4:
        case VT_UINT:
            lo = 0;
            hi = 4294967295LL;
            break;
        case VT_UI8:
            lo = 0;
            // The intermediate is signed, so conversion to VT_UI8 stops at the signed maximum.
            // Larger values reach VT_UI8 through the equal-type copy above.
            hi = std::numeric_limits<long long>::max();
            break;
        default:
            lo = std::numeric_limits<long long>::min();
            hi = std::numeric_limits<long long>::max();
            break;
        }
        // Out of range is an error, not a wrap: 40000 to VT_I2 gives DISP_E_OVERFLOW instead of
        // -25536.
        if (n < lo || n > hi) {
            hr = DISP_E_OVERFLOW;
            break;
        }
        r.vt = vt;
        switch (vt) {
        case VT_I2:
            r.iVal = static_cast<SHORT>(n);
            break;
        case VT_UI1:
            r.bVal = static_cast<BYTE>(n);
            break;
        case VT_I1:
            r.cVal = static_cast<char>(n);
            break;
        case VT_UI2:
            r.uiVal = static_cast<USHORT>(n);
            break;
        case VT_I8:
            r.llVal = n;
            break;
        case VT_UI8:
            r.ullVal = static_cast<ULONGLONG>(n);
            break;
        case VT_UI4:
        case VT_UINT:
            r.ulVal = static_cast<ULONG>(n);
            break;
        default:
            r.lVal = static_cast<LONG>(n);
            break;
        }
        break;
    }
    default:
        hr = DISP_E_TYPEMISMATCH;
        break;
    }
    if (FAILED(hr)) {
        VariantClear(&r);
        return hr;
    }
    // From here nothing can fail. r is copied bitwise and not cleared, which passes ownership of a
    // new string to dest.
    VariantClear(dest);
    std::memcpy(static_cast<void*>(dest), &r, sizeof(VARIANT));
    return S_OK;
}

// ---- SAFEARRAY ----------------------------------------------------------------
namespace {
// Product of the dimension sizes, so a dimension of size 0 makes the whole array empty. Creation,
// copying and destruction derive the element count from here, so the bounds must not change while
// the array lives.
ULONG ElementCount(const SAFEARRAY* psa) {
    ULONG n = 1;
    for (USHORT i = 0; i < psa->cDims; ++i)
        n *= psa->rgsabound[i].cElements;
    return n;
}
// Offset of an element; dimension 1 varies fastest, as on Windows.
bool ElementOffset(const SAFEARRAY* psa, const LONG* idx, ULONG& off) {
    off = 0;
    ULONG stride = 1;
    for (USHORT i = 0; i < psa->cDims; ++i) {
        // Indices are relative to each dimension's lower bound. With bounds 1..3 and 0..1, index
        // {2, 1} gives 1 * 1 + 1 * 3 = 4.
        LONG k = idx[i] - psa->rgsabound[i].lLbound;
        if (k < 0 || static_cast<ULONG>(k) >= psa->rgsabound[i].cElements) return false;
        off += static_cast<ULONG>(k) * stride;
        stride *= psa->rgsabound[i].cElements;
    }
    return true;
}
} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds) {
    // Arrays hold VARIANT elements in one or two dimensions. The other functions cast pvData to
    // VARIANT* without looking at a type, so they depend on this check.
    if (vt != VT_VARIANT || dims < 1 || dims > 2 || !bounds) return nullptr;
    auto* psa = new SAFEARRAY{};
    psa->cDims = static_cast<USHORT>(dims);
    psa->cbElements = sizeof(VARIANT);
    for (UINT i = 0; i < dims; ++i)
        psa->rgsabound[i] = bounds[i];
    ULONG n = ElementCount(psa);
    auto* data = new VARIANT[n];
    // Elements start as VT_EMPTY. Without this, the first VariantCopy into an element would clear
    // garbage and might free a stray pointer.
    for (ULONG i = 0; i < n; ++i)
        VariantInit(&data[i]);
    psa->pvData = data;
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count) {
    SAFEARRAYBOUND b{count, lbound};
    return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (!psa) return S_OK;
    auto* data = static_cast<VARIANT*>(psa->pvData);
    ULONG n = ElementCount(psa);
    // Releases strings, objects and nested arrays held by the elements before the storage goes;
    // delete[] here does not do it for them.
    for (ULONG i = 0; i < n; ++i)
        VariantClear(&data[i]);
    delete[] data;
    delete psa;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) {
    return psa ? psa->cDims : 0;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT dim, LONG* bound) {
    if (!psa || !bound) return E_INVALIDARG;
    // Dimensions are numbered from 1 in this interface, while rgsabound is indexed from 0.
    if (dim < 1 || dim > psa->cDims) return DISP_E_BADINDEX;
    *bound = psa->rgsabound[dim - 1].lLbound;
    return S_OK;
}

// The upper bound is inclusive. A vector with lower bound 0 and no elements reports -1, so a loop
// from lower to upper bound runs zero times.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT dim, LONG* bound) {
    if (!psa || !bound) return E_INVALIDARG;
    if (dim < 1 || dim > psa->cDims) return DISP_E_BADINDEX;
    *bound = psa->rgsabound[dim - 1].lLbound + static_cast<LONG>(psa->rgsabound[dim - 1].cElements) - 1;
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* indices, void* out) {
    if (!psa || !indices || !out) return E_INVALIDARG;
    ULONG off = 0;
    if (!ElementOffset(psa, indices, off)) return DISP_E_BADINDEX;
    auto* v = static_cast<VARIANT*>(out);
    // out is treated as raw storage: a value it already held is overwritten without release. The
    // caller receives its own copy and has to clear it.
    VariantInit(v);
    return VariantCopy(v, static_cast<VARIANT*>(psa->pvData) + off);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* indices, void* value) {
    if (!psa || !indices || !value) return E_INVALIDARG;
    ULONG off = 0;
    if (!ElementOffset(psa, indices, off)) return DISP_E_BADINDEX;
    // Stores a copy after releasing the element's old value; the caller still owns value. The
    // pointer must refer to a VARIANT, not to bare data such as a BSTR.
    return VariantCopy(static_cast<VARIANT*>(psa->pvData) + off, static_cast<VARIANT*>(value));
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // A null array copies to null with success, which lets VariantCopy handle a VT_ARRAY value
    // without storage.
    if (!psa) return S_OK;
    SAFEARRAY* c = SafeArrayCreate(VT_VARIANT, psa->cDims, psa->rgsabound);
    if (!c) return E_OUTOFMEMORY;
    ULONG n = ElementCount(psa);
    for (ULONG i = 0; i < n; ++i)
        VariantCopy(static_cast<VARIANT*>(c->pvData) + i, static_cast<VARIANT*>(psa->pvData) + i);
    *out = c;
    return S_OK;
}

// ---- COM runtime -------------------------------------------------------------
namespace {
// Counted per thread, as COM initialisation is. The Co and Ole pairs share this one counter.
thread_local int t_comInit = 0;

struct ClassEntry {
    GUID clsid;
    std::wstring progId;
    platform::ComFactory factory;
};
// Guards the class registry, the active object table and g_nextActive. A function-local static is
// built on first use, so classes can be registered from static initialisers in other files. The
// mutex is not recursive: code holding it must not call a function here that takes it.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::vector<ClassEntry>& Registry() {
    static std::vector<ClassEntry> r;
    return r;
}
// ProgIDs compare without regard to case. The length test first allows the loop to index both
// views with one counter.
bool SameProgId(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}
} // namespace

const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT IUnknown::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The same address is handed out for whichever interface is accepted, so an interface that
    // Supports approves must begin at this object's IUnknown address. Success adds a reference
    // that the caller has to release.
    if (iid == IID_IUnknown || (iid == IID_IDispatch && dynamic_cast<IDispatch*>(this)) || Supports(iid)) {
        AddRef();
        *out = this;
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD, const IID& iid, void** out) {
    return platform::CreateComInstance(clsid, outer, iid, out);
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) {
    if (!progId || !clsid) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    // The first matching registration wins here, whereas the creation functions below keep
    // scanning and end with the last. Names not registered locally are passed on to the server
    // lookup.
    for (const auto& e : Registry())
        if (SameProgId(e.progId, progId)) {
            *clsid = e.clsid;
            return S_OK;
        }
    return platform::com_detail::ServerClassFromProgId(progId, clsid);
}

HRESULT OleRun(IUnknown* object) {
    return object ? S_OK : E_INVALIDARG;
}

namespace {
// The table holds one counted reference per entry, taken at registration and given back when the
// entry is revoked.
struct ActiveEntry {
    DWORD id;
    CLSID clsid;
    IUnknown* object;
};
std::vector<ActiveEntry>& ActiveTable() {
    static std::vector<ActiveEntry> t;
    return t;
}
DWORD g_nextActive = 1;
} // namespace

HRESULT RegisterActiveObject(IUnknown* object, const CLSID& clsid, DWORD, DWORD* registration) {
    if (!object || !registration) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    object->AddRef();
    *registration = g_nextActive++;
    ActiveTable().push_back({*registration, clsid, object});
    return S_OK;
}

// The entry is removed under the lock but the object is released after it. A last Release can run
// a destructor that calls back into these functions, which would deadlock on the held mutex.
HRESULT RevokeActiveObject(DWORD registration, void*) {
    IUnknown* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto& t = ActiveTable();
        for (auto it = t.begin(); it != t.end(); ++it)
            if (it->id == registration) {
                object = it->object;
                t.erase(it);
                break;
            }
    }
    if (!object) return E_INVALIDARG;
    object->Release();
    return S_OK;
}

HRESULT GetActiveObject(const CLSID& clsid, void*, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& t = ActiveTable();
    // Scans from the end, so the most recent registration of a class is returned. AddRef happens
    // under the lock; otherwise a concurrent revoke could drop the last reference before the
    // caller had its own.
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->clsid == clsid) {
            it->object->AddRef();
            *out = it->object;
            return S_OK;
        }
    return MK_E_UNAVAILABLE;
}

HRESULT CoInitialize(void*) {
    return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
HRESULT CoInitializeEx(void*, DWORD) {
    // The first call on a thread gives S_OK and later ones S_FALSE. Both are successes and both
    // raise the count, so each needs its matching CoUninitialize.
    return t_comInit++ == 0 ? S_OK : S_FALSE;
}
void CoUninitialize() {
    if (t_comInit > 0) --t_comInit;
}
HRESULT OleInitialize(void*) {
    return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
void OleUninitialize() {
    CoUninitialize();
}

int platform::ComInitCount() {
    return t_comInit;
}

void platform::RegisterComClass(const GUID& clsid, const wchar_t* progId, ComFactory factory) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back({clsid, progId ? progId : L"", factory});
}

HRESULT platform::CreateComInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregating caller may ask just for IUnknown, since the outer object needs the inner
    // one's own identity interface to control it.
    if (outer && iid != IID_IUnknown) return E_INVALIDARG;
    ComFactory f = nullptr;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        for (const auto& e : Registry())
            if (e.clsid == clsid) f = e.factory;
    }
    if (f && outer) return CLASS_E_NOAGGREGATION;
    // Locally registered classes take precedence; other class ids are left to the server side,
    // which receives the outer object as well.
    if (!f) return platform::com_detail::CreateServerInstance(clsid, outer, iid, out);
    IUnknown* object = f();
    if (!object) return E_OUTOFMEMORY;
    // The factory hands over one reference. QueryInterface adds the caller's, and the Release that
    // follows drops the factory's, so on success the caller holds exactly one and on failure the
    // new object is let go.
    HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

// Unlike CreateComInstance, this returns the factory's object directly, with the factory's
// reference and no interface query. hr is optional.
IUnknown* platform::CreateComObject(const GUID& clsid, HRESULT* hr) {
    ComFactory f = nullptr;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        for (const auto& e : Registry())
            if (e.clsid == clsid) f = e.factory;
    }
    if (!f) return platform::com_detail::CreateServerObject(clsid, hr);
    if (hr) *hr = S_OK;
    return f();
}

IUnknown* platform::CreateComObject(std::wstring_view progId, HRESULT* hr) {
    ComFactory f = nullptr;
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        // A registered name also matches when the request continues with a dot: for
        // "ADODB.Connection.6.0" the character at index 16 is the dot. Requiring it keeps
        // "ADODB.ConnectionX" from matching. The last match wins.
        for (const auto& e : Registry()) {
            // "ADODB.Connection.6.0" names the same class as "ADODB.Connection".
            if (SameProgId(e.progId, progId) ||
                (progId.size() > e.progId.size() && progId[e.progId.size()] == L'.' &&
                 SameProgId(e.progId, progId.substr(0, e.progId.size()))))
                f = e.factory;
        }
    }
    if (!f) {
        CLSID clsid{};
        // A string_view need not end in a null character, so it is copied before being passed on
        // as a C string.
        std::wstring name(progId);
        HRESULT found = platform::com_detail::ServerClassFromProgId(name.c_str(), &clsid);
        if (FAILED(found)) {
            if (hr) *hr = found;
            return nullptr;
        }
        return platform::com_detail::CreateServerObject(clsid, hr);
    }
    if (hr) *hr = S_OK;
    return f();
}

// ---- _bstr_t -----------------------------------------------------------------
struct _bstr_t::Data {
    // Owned by this block and freed by its destructor. Copies of a _bstr_t share one block through
    // m_data, and with it the cached narrow text.
    BSTR text = nullptr;
    mutable std::string narrow;
    mutable bool narrowValid = false;
    ~Data() { SysFreeString(text); }
};

void _bstr_t::own(Data* d) {
    m_data.reset(d);
}

_bstr_t::_bstr_t(const wchar_t* s) {
    // A null pointer leaves m_data empty, so GetBSTR gives null. The const char* constructor
    // differs: null there produces an allocated string of length 0.
    if (s) {
        auto* d = new Data;
        d->text = SysAllocString(s);
        own(d);
    }
}
_bstr_t::_bstr_t(const char* s) : _bstr_t(s ? AnsiToWide(s) : std::wstring()) {}
_bstr_t::_bstr_t(const std::wstring& s) : _bstr_t(std::wstring_view(s)) {}
_bstr_t::_bstr_t(std::wstring_view s) {
    auto* d = new Data;
    d->text = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    own(d);
}
_bstr_t::_bstr_t(const _variant_t& v) {
    if (v.vt == VT_BSTR) {
        *this = _bstr_t(v.bstrVal, true);
        return;
    }
    _variant_t t;
    // Other types are converted without flags, and failure is thrown as _com_error.
    HRESULT hr = VariantChangeType(&t, &v, 0, VT_BSTR);
    if (FAILED(hr)) _com_issue_error(hr);
    Attach(t.bstrVal);
    // The string now belongs to this object. Marking t empty keeps its destructor from freeing the
    // same BSTR.
    t.vt = VT_EMPTY;
}
// With copy set the caller keeps its string, and the length from the header preserves embedded
// nulls. Without it this object takes ownership and frees the string later.
_bstr_t::_bstr_t(BSTR s, bool copy) {
    if (copy) {
        if (s) *this = _bstr_t(std::wstring_view(s, SysStringLen(s)));
    } else {
        Attach(s);
    }
}
_bstr_t::~_bstr_t() = default;

_bstr_t& _bstr_t::operator=(const wchar_t* s) {
    return *this = _bstr_t(s);
}
_bstr_t& _bstr_t::operator=(const char* s) {
    return *this = _bstr_t(s);
}
_bstr_t& _bstr_t::operator=(const _variant_t& v) {
    return *this = _bstr_t(v);
}
_bstr_t& _bstr_t::operator+=(const _bstr_t& s) {
    // Builds a new string instead of growing the buffer in place, so other _bstr_t objects sharing
    // the old block are unaffected.
    std::wstring t = str() + s.str();
    return *this = _bstr_t(t);
}

_bstr_t::operator const wchar_t*() const {
    // Yields a literal instead of null when there is no text, so the result can go straight to C
    // string functions. The pointer is into the shared block and lasts no longer than that block.
    return m_data && m_data->text ? m_data->text : L"";
}
_bstr_t::operator wchar_t*() const {
    return m_data && m_data->text ? m_data->text : const_cast<wchar_t*>(L"");
}
_bstr_t::operator const char*() const {
    if (!m_data) return "";
    // Converted on first request and kept in the block, which is why the returned pointer outlives
    // this call. The mutable overload of GetBSTR marks the cache stale.
    if (!m_data->narrowValid) {
        m_data->narrow = WideToAnsi(str());
        m_data->narrowValid = true;
    }
    return m_data->narrow.c_str();
}
_bstr_t::operator char*() const {
    return const_cast<char*>(static_cast<const char*>(*this));
}

unsigned int _bstr_t::length() const {
    return m_data ? SysStringLen(m_data->text) : 0;
}
BSTR _bstr_t::GetBSTR() const {
    return m_data ? m_data->text : nullptr;
}
BSTR& _bstr_t::GetBSTR() {
    // Gives the caller a writable slot, so the block must not be shared: with other owners present
    // the text is duplicated first. An empty object gets a block with null text, ready to serve as
    // an output argument. Whatever BSTR is left in the slot is freed by the block.
    if (!m_data || m_data.use_count() > 1) {
        auto* d = new Data;
        d->text =
            m_data && m_data->text ? SysAllocStringLen(m_data->text, SysStringLen(m_data->text)) : nullptr;
        own(d);
    }
    // The caller may change or replace the text through the reference, so narrow text converted
    // earlier can no longer be relied on.
    m_data->narrowValid = false;
    return m_data->text;
}
BSTR _bstr_t::copy(bool fromStart) const {
    BSTR s = GetBSTR();
    // The caller owns the new BSTR and must free it.
    return s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
}
void _bstr_t::Assign(BSTR s) {
    *this = _bstr_t(s, true);
}
void _bstr_t::Attach(BSTR s) {
    // Starts a new block instead of altering the current one; other objects sharing the old block
    // keep their text.
    auto* d = new Data;
    d->text = s;
    own(d);
}
BSTR _bstr_t::Detach() {
    // This is a non-const method, so the mutable GetBSTR is chosen and shared text is duplicated
    // first; other owners keep theirs.
    BSTR s = GetBSTR();
    if (m_data && m_data.use_count() == 1) {
        // Nulling the text before the block goes away prevents its destructor from freeing the
        // string that is being returned.
        m_data->text = nullptr;
        m_data.reset();
        return s;
    }
    BSTR c = copy();
    m_data.reset();
    return c;
}
std::wstring _bstr_t::str() const {
    BSTR s = GetBSTR();
    return s ? std::wstring(s, SysStringLen(s)) : std::wstring();
}
int _bstr_t::compare(const _bstr_t& other) const {
    // Compares character values, with no locale or case rules. An object without text compares
    // equal to one of length 0, since str() gives an empty string for both.
    return str().compare(other.str());
}

// ---- _variant_t -----------------------------------------------------------------
_variant_t::_variant_t() {
    VariantInit(this);
}
_variant_t::_variant_t(const VARIANT& v) {
    // The base must be a valid empty VARIANT first, because VariantCopy clears its destination
    // before storing.
    VariantInit(this);
    HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr)) _com_issue_error(hr);
}
_variant_t::_variant_t(const VARIANT* v) : _variant_t() {
    if (!v) _com_issue_error(E_POINTER);
    *this = *v;
}
_variant_t::_variant_t(const _variant_t& v) : _variant_t(static_cast<const VARIANT&>(v)) {}
_variant_t::_variant_t(_variant_t&& v) noexcept {
    // Takes over strings, arrays and object references bit for bit. Emptying the source afterwards
    // leaves a single owner; otherwise both destructors would free them.
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), static_cast<VARIANT*>(&v), sizeof(VARIANT));
    VariantInit(&v);
}
_variant_t::_variant_t(VARIANT& v, bool copy) {
    VariantInit(this);
    // copy = false moves the value out of v and leaves v empty, so the caller must not go on using
    // what it contained.
    if (copy) {
        VariantCopy(this, &v);
    } else {
        std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), &v, sizeof(VARIANT));
        VariantInit(&v);
    }
}
_variant_t::_variant_t(short v, VARTYPE vt) {
    VariantInit(this);
    if (vt == VT_BOOL) {
        this->vt = VT_BOOL;
        // Normalises to the two values a VARIANT boolean may have, so 5 is stored as VARIANT_TRUE
        // and compares equal to other true values.
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vt == VT_I2) {
        this->vt = VT_I2;
        iVal = v;
    } else {
        _com_issue_error(E_INVALIDARG);
    }
}
_variant_t::_variant_t(long v, VARTYPE vt) {
    VariantInit(this);
    if (vt == VT_ERROR) {
        this->vt = VT_ERROR;
        scode = static_cast<SCODE>(v);
    } else if (vt == VT_I4 || vt == VT_INT) {
        // Where long has 64 bits a value may not fit lVal. 3000000000 is then stored as VT_I8
        // although VT_I4 was asked for, so the resulting type depends on the value.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            this->vt = vt;
            lVal = static_cast<LONG>(v);
        } else {
            this->vt = VT_I8;
            llVal = v;
        }
    } else if (vt == VT_BOOL) {
        this->vt = VT_BOOL;
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        _com_issue_error(E_INVALIDARG);
    }
}
_variant_t::_variant_t(int v, VARTYPE vt) : _variant_t(static_cast<long>(v), vt) {}
_variant_t::_variant_t(float v) {
    VariantInit(this);
    vt = VT_R4;
    fltVal = v;
}
_variant_t::_variant_t(double v, VARTYPE vt) {
    VariantInit(this);
    if (vt != VT_R8 && vt != VT_DATE) _com_issue_error(E_INVALIDARG);
    this->vt = vt;
    dblVal = v;
}
_variant_t::_variant_t(const CY& v) {
    VariantInit(this);
    vt = VT_CY;
    cyVal = v;
}
_variant_t::_variant_t(const DECIMAL& v) {
    VariantInit(this);
    vt = VT_DECIMAL;
    decVal = v;
}
_variant_t::_variant_t(bool v) {
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
_variant_t::_variant_t(BYTE v) {
    VariantInit(this);
    vt = VT_UI1;
    bVal = v;
}
_variant_t::_variant_t(long long v) {
    VariantInit(this);
    vt = VT_I8;
    llVal = v;
}
_variant_t::_variant_t(unsigned int v) {
    VariantInit(this);
    vt = VT_UI4;
    ulVal = v;
}
_variant_t::_variant_t(const _bstr_t& v) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = v.copy();
    // Text absent from v becomes an allocated BSTR, so bstrVal is not null for consumers that read
    // it directly.
    if (!bstrVal) bstrVal = SysAllocString(L"");
}
_variant_t::_variant_t(const wchar_t* v) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocString(v ? v : L"");
}
_variant_t::_variant_t(const char* v) : _variant_t(_bstr_t(v ? v : "")) {}
_variant_t::_variant_t(IDispatch* v, bool addRef) {
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = v;
    // With addRef false the variant takes over a reference the caller already holds. The
    // destructor releases one either way.
    if (v && addRef) v->AddRef();
}
_variant_t::_variant_t(IUnknown* v, bool addRef) {
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = v;
    if (v && addRef) v->AddRef();
}
_variant_t::~_variant_t() {
    VariantClear(this);
}

_variant_t& _variant_t::operator=(const _variant_t& v) {
    HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr)) _com_issue_error(hr);
    return *this;
}
_variant_t& _variant_t::operator=(_variant_t&& v) noexcept {
    // Self-assignment has to be caught, because clearing this object would destroy the value about
    // to be moved.
    if (this != &v) {
        VariantClear(this);
        std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), static_cast<VARIANT*>(&v),
                    sizeof(VARIANT));
        VariantInit(&v);
    }
    return *this;
}
_variant_t& _variant_t::operator=(const VARIANT& v) {
    HRESULT hr = VariantCopy(this, &v);
    if (FAILED(hr)) _com_issue_error(hr);
    return *this;
}
_variant_t& _variant_t::operator=(short v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(long v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(int v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(double v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(float v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(bool v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(BYTE v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(long long v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(const _bstr_t& v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(const wchar_t* v) {
    return *this = _variant_t(v);
}
_variant_t& _variant_t::operator=(const char* v) {
    return *this = _variant_t(v);
}

namespace {
// Shared by the conversion operators below. A value that cannot be converted, VT_NULL among them,
// surfaces as a thrown _com_error instead of a default.
_variant_t Converted(const _variant_t& v, VARTYPE vt) {
    _variant_t r;
    HRESULT hr = VariantChangeType(&r, &v, 0, vt);
    if (FAILED(hr)) _com_issue_error(hr);
    return r;
}
} // namespace

_variant_t::operator short() const {
    return vt == VT_I2 ? iVal : Converted(*this, VT_I2).iVal;
}
_variant_t::operator long() const {
    // The constructor from long stores wide values as VT_I8. Going through VT_I4 would reject them
    // as overflow, so they are returned directly.
    if (vt == VT_I8) return static_cast<long>(llVal);
    return vt == VT_I4 ? lVal : Converted(*this, VT_I4).lVal;
}
_variant_t::operator int() const {
    // A VT_I8 beyond 32 bits throws an overflow here, unlike in operator long.
    return vt == VT_I4 ? lVal : Converted(*this, VT_I4).lVal;
}
_variant_t::operator unsigned int() const {
    return Converted(*this, VT_UI4).ulVal;
}
_variant_t::operator long long() const {
    return Converted(*this, VT_I8).llVal;
}
_variant_t::operator BYTE() const {
    return Converted(*this, VT_UI1).bVal;
}
_variant_t::operator float() const {
    return Converted(*this, VT_R4).fltVal;
}
_variant_t::operator double() const {
    return vt == VT_R8 ? dblVal : Converted(*this, VT_R8).dblVal;
}
_variant_t::operator bool() const {
    return Converted(*this, VT_BOOL).boolVal != VARIANT_FALSE;
}
_variant_t::operator CY() const {
    return Converted(*this, VT_CY).cyVal;
}
_variant_t::operator DECIMAL() const {
    return Converted(*this, VT_DECIMAL).decVal;
}
_variant_t::operator IDispatch*() const {
    if (vt != VT_DISPATCH) _com_issue_error(DISP_E_TYPEMISMATCH);
    // The returned pointer carries a new reference that the caller must release, for example by
    // attaching it to a smart pointer without another AddRef.
    if (pdispVal) pdispVal->AddRef();
    return pdispVal;
}
_variant_t::operator IUnknown*() const {
    if (vt != VT_DISPATCH && vt != VT_UNKNOWN) _com_issue_error(DISP_E_TYPEMISMATCH);
    if (punkVal) punkVal->AddRef();
    return punkVal;
}

bool _variant_t::operator==(const _variant_t& v) const {
    // No conversion takes place: a VT_I2 of 5 and a VT_I4 of 5 are unequal.
    if (vt != v.vt) return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_BSTR:
        return _bstr_t(bstrVal, true) == _bstr_t(v.bstrVal, true);
    case VT_I2:
        return iVal == v.iVal;
    case VT_BOOL:
        return boolVal == v.boolVal;
    case VT_UI1:
        return bVal == v.bVal;
    case VT_R4:
        return fltVal == v.fltVal;
    case VT_R8:
    case VT_DATE:
        return dblVal == v.dblVal;
    case VT_CY:
        return cyVal.int64 == v.cyVal.int64;
    case VT_DECIMAL:
        // Compares representation, not value: 1 with scale 0 differs from 10 with scale 1 although
        // both mean 1.
        return std::memcmp(&decVal, &v.decVal, sizeof(DECIMAL)) == 0;
    case VT_I8:
    case VT_UI8:
        return llVal == v.llVal;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Identity of the pointer, not of the object's contents.
        return punkVal == v.punkVal;
    default:
        // Types narrower than lVal, such as VT_UI2, are compared with their neighbouring bytes,
        // which match because VariantInit zeroes the whole structure before a value is set.
        return lVal == v.lVal;
    }
}

void _variant_t::Clear() {
    VariantClear(this);
}
void _variant_t::ChangeType(VARTYPE type, const _variant_t* src) {
    // Without src the conversion is done in place. If it fails, the exception leaves the old value
    // intact.
    HRESULT hr = VariantChangeType(this, src ? src : this, 0, type);
    if (FAILED(hr)) _com_issue_error(hr);
}
void _variant_t::Attach(VARIANT& v) {
    // The old value is released, then v's contents move in and v is emptied, so v must not be this
    // same object.
    VariantClear(this);
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), &v, sizeof(VARIANT));
    VariantInit(&v);
}
VARIANT _variant_t::Detach() {
    VARIANT r;
    std::memcpy(static_cast<void*>(&r), static_cast<VARIANT*>(this), sizeof(VARIANT));
    // Resetting without clearing hands ownership to the returned VARIANT, which has no destructor
    // to free it; the caller must call VariantClear.
    VariantInit(this);
    return r;
}
void _variant_t::SetString(const char* s) {
    *this = s;
}

// The conventional COM marker for an omitted optional argument: an error-typed VARIANT carrying
// DISP_E_PARAMNOTFOUND.
const _variant_t vtMissing(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);

// ---- _com_error -------------------------------------------------------------------
_com_error::_com_error(HRESULT hr, const wchar_t* description, const wchar_t* source)
    : m_hr(hr), m_description(description), m_source(source) {}

WORD _com_error::WCode() const {
    DWORD code = static_cast<DWORD>(m_hr);
    // Recovers the 16-bit code that COM maps into this HRESULT range: 0x80040205 gives 5. Zero
    // means no such code, and 0x80040200 itself also yields 0.
    return (code >= 0x80040200u && code <= 0x8004FFFFu) ? static_cast<WORD>(code - 0x80040200u) : 0;
}

const wchar_t* _com_error::ErrorMessage() const {
    // The text is built on the first call and stored in the object, so the returned pointer stays
    // usable while the error object lives.
    if (!m_message.empty()) return m_message.c_str();
    struct Known {
        HRESULT hr;
        const wchar_t* text;
    };
    static const Known known[] = {
        {S_OK, L"操作成功完成。"},
        {E_FAIL, L"未指定的错误"},
        {E_NOTIMPL, L"未实现"},
        {E_NOINTERFACE, L"不支持此接口"},
        {E_POINTER, L"无效指针"},
        {E_ABORT, L"操作已中止"},
        {E_UNEXPECTED, L"灾难性故障"},
        {E_ACCESSDENIED, L"拒绝访问。"},
        {E_OUTOFMEMORY, L"内存不足，无法完成此操作。"},
        {E_INVALIDARG, L"参数错误。"},
        {DISP_E_TYPEMISMATCH, L"类型不匹配。"},
        {DISP_E_OVERFLOW, L"溢出。"},
        {DISP_E_PARAMNOTFOUND, L"找不到参数。"},
        {DISP_E_BADINDEX, L"无效索引。"},
        {DISP_E_BADVARTYPE, L"错误的变量类型。"},
        {CO_E_NOTINITIALIZED, L"尚未调用 CoInitialize。"},
        {CO_E_CLASSSTRING, L"无效的类字符串"},
        {REGDB_E_CLASSNOTREG, L"没有注册类"},
    };
    // The method is const but fills the m_message cache, hence the cast.
    auto* self = const_cast<_com_error*>(this);
    for (const auto& k : known)
        if (k.hr == m_hr) {
            self->m_message = k.text;
            return m_message.c_str();
        }
    wchar_t buf[64];
    // Codes missing from the table are shown as a dispatch error number when WCode gives one,
    // otherwise as hexadecimal: 0x80040205 reads "IDispatch error #5".
    if (WCode())
        std::swprintf(buf, 64, L"IDispatch error #%d", WCode());
    else
        std::swprintf(buf, 64, L"Unknown error 0x%08X", static_cast<unsigned>(m_hr));
    self->m_message = buf;
    return m_message.c_str();
}

// Does not return. Callers in _variant_t and _bstr_t rely on that and use the converted value
// right after their check.
void _com_issue_error(HRESULT hr) {
    throw _com_error(hr);
}
void _com_raise_error(HRESULT hr, const wchar_t* description, const wchar_t* source) {
    throw _com_error(hr, description, source);
}
