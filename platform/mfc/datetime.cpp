/*
 * Turns second counts and day-count doubles into calendar fields, text and archive data, and back.
 * CTime reaches its fields through the C library's local time, while COleDateTime uses the day
 * arithmetic below and consults no time zone. Both calendar types end in one tm-based formatter,
 * so they share the same format codes. SetDateTime is the gate for dates built from fields or
 * parsed text: it checks ranges and sets value and status together. Reading goes the other way
 * through Split, whose result counts only when the status is valid.
 */
#include "mfc/datetime.h"

#include "mfc/archive.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cwctype>
#include <string>

namespace {

// Days from 1970-01-01 to y-m-d (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its very end. 1970-01-01 becomes year 1969, day 306.
    y -= m <= 2;
    // Floor division into 400-year blocks of 146097 days. The -399 is needed because C++ division
    // rounds toward zero, which would put negative years in the wrong block.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // From March on, month lengths repeat 31, 30, 31, 30, 31, which is 153 days per five months;
    // the formula gives the days before the month. March 1 gives 0, January 1 gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years. For z = 0: the shifted day 719468
// lies in era 4 at day 135080, which is year 369 of the era and day 306 of that year. That is
// month index 10, so January 1, and the year 1969 goes up by one to 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked; SetDateTime tests it first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Add it to a DATE day number to get Unix days, subtract it for the reverse: 1970-01-01 is DATE
// 25569.
constexpr long long kOleEpochDays = -25569; // 1899-12-30 relative to 1970-01-01

std::tm LocalTm(long long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

// strftime over a wide format; "%#x" drops leading zeros as on Windows.
CString FormatTm(const std::tm& tm, const wchar_t* fmt) {
    std::wstring out;
    if (!fmt) return CString();
    for (const wchar_t* p = fmt; *p; ++p) {
        // A percent sign that ends the format has no code after it and is copied as it stands.
        if (*p != L'%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        bool noZeros = false;
        if (*p == L'#') {
            noZeros = true;
            ++p;
            if (!*p) break;
        }
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        // strftime is given narrow characters, so a code outside ASCII would be cut by the cast;
        // it is copied with its percent sign instead.
        if (*p > 0x7F) {
            out += L'%';
            out += *p;
            continue;
        }
        char code[3] = {'%', static_cast<char>(*p), '\0'};
        char buf[128];
        std::size_t n = std::strftime(buf, sizeof buf, code, &tm);
        // "%#": the zeros leading each number are dropped, a number of
        // zeros only keeps one.
        const std::size_t before = out.size();
        // True at the beginning and after any non-digit, so zeros are dropped at the front of a
        // number but kept inside it: "03/05/07" becomes "3/5/7" and "10" stays "10".
        bool start = true;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (noZeros && start && c == '0') continue;
            start = !(c >= '0' && c <= '9');
            out += static_cast<wchar_t>(static_cast<unsigned char>(c));
        }
        // A result made of zeros alone was dropped entirely; "%#H" at midnight must still print
        // "0".
        if (noZeros && out.size() == before && n > 0) out += L'0';
    }
    return CString(out);
}

} // namespace

// ---- CTimeSpan ---------------------------------------------------------------

CString CTimeSpan::Format(LPCTSTR pFormat) const {
    std::wstring out;
    if (!pFormat) return CString();
    for (const wchar_t* p = pFormat; *p; ++p) {
        if (*p != L'%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        wchar_t buf[32];
        switch (*p) {
        case L'D':
            std::swprintf(buf, 32, L"%lld", static_cast<long long>(GetDays()));
            break;
        case L'H':
            std::swprintf(buf, 32, L"%02d", static_cast<int>(GetHours()));
            break;
        case L'M':
            std::swprintf(buf, 32, L"%02d", static_cast<int>(GetMinutes()));
            break;
        case L'S':
            std::swprintf(buf, 32, L"%02d", static_cast<int>(GetSeconds()));
            break;
        case L'%':
            buf[0] = L'%', buf[1] = 0;
            break;
        default:
            // An unknown code stays in the text together with its percent sign.
            buf[0] = L'%', buf[1] = *p, buf[2] = 0;
            break;
        }
        out += buf;
    }
    return CString(out);
}

// ---- CTime ---------------------------------------------------------------------

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST < 0 ? -1 : nDST;
    m_time = static_cast<LONGLONG>(std::mktime(&tm));
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

// A FILETIME counts 100-nanosecond ticks from 1601-01-01 UTC. Ten million ticks make a second, and
// 11644473600 seconds lie between 1601 and 1970. The value is UTC already, so the daylight-saving
// argument plays no part; fractions of a second are cut off.
CTime::CTime(const FILETIME& ft, int) {
    ULONGLONG t = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    m_time = static_cast<LONGLONG>(t / 10000000ULL) - 11644473600LL;
}

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<LONGLONG>(std::time(nullptr)));
}

int CTime::GetYear() const {
    return LocalTm(m_time).tm_year + 1900;
}
int CTime::GetMonth() const {
    return LocalTm(m_time).tm_mon + 1;
}
int CTime::GetDay() const {
    return LocalTm(m_time).tm_mday;
}
int CTime::GetHour() const {
    return LocalTm(m_time).tm_hour;
}
int CTime::GetMinute() const {
    return LocalTm(m_time).tm_min;
}
int CTime::GetSecond() const {
    return LocalTm(m_time).tm_sec;
}
// tm_wday starts at 0 for Sunday; this result starts at 1, unlike wDayOfWeek in GetAsSystemTime,
// which keeps the 0.
int CTime::GetDayOfWeek() const {
    return LocalTm(m_time).tm_wday + 1;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    std::tm tm = LocalTm(m_time);
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

CString CTime::Format(LPCTSTR pFormat) const {
    return FormatTm(LocalTm(m_time), pFormat);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
    std::time_t tt = static_cast<std::time_t>(m_time);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FormatTm(tm, pFormat);
}

// ---- COleDateTime ------------------------------------------------------------------

namespace {

// A DATE split into calendar fields. Month and day start at 1; wday (0 = Sunday) and yday (0 =
// January 1) start at 0.
struct Parts {
    int y, m, d, hh, mm, ss, wday, yday;
};

bool Split(DATE dt, Parts& p) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // lower bound is one below the first day, -657434, because the time of a negative date extends
    // away from zero.
    if (!(dt > -657435.0 && dt < 2958466.0)) return false; // years 100..9999
    double whole = std::trunc(dt);
    // The fraction is the time of day whatever the sign: -1.25 is day -1 at 6:00, not 18:00.
    // Rounding is needed because most seconds have no exact binary fraction, and cutting off could
    // show one second less.
    long long secs = std::llround(std::fabs(dt - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    if (secs >= 86400) {
        secs -= 86400;
        days += dt < 0 ? -1 : 1;
    }
    long long unixDays = days + kOleEpochDays;
    CivilFromDays(unixDays, p.y, p.m, p.d);
    p.hh = static_cast<int>(secs / 3600);
    p.mm = static_cast<int>(secs / 60 % 60);
    p.ss = static_cast<int>(secs % 60);
    // Adding 7 keeps the remainder from being negative: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    p.wday = static_cast<int>(((unixDays % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    p.yday = static_cast<int>(unixDays - DaysFromCivil(p.y, 1, 1));
    return true;
}

// The weekday and day of the year are filled in by hand because strftime reads them for %a and %j
// and does not work them out from the date.
std::tm ToTm(const Parts& p) {
    std::tm tm{};
    tm.tm_year = p.y - 1900;
    tm.tm_mon = p.m - 1;
    tm.tm_mday = p.d;
    tm.tm_hour = p.hh;
    tm.tm_min = p.mm;
    tm.tm_sec = p.ss;
    tm.tm_wday = p.wday;
    tm.tm_yday = p.yday;
    tm.tm_isdst = -1;
    return tm;
}

} // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// Takes over the local wall-clock time, so the zone itself is lost.
COleDateTime::COleDateTime(const CTime& t) {
    std::tm tm = LocalTm(t.GetTime());
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime() {
    return COleDateTime(CTime::GetCurrentTime());
}

// Returns 0 on success and 1 for an impossible date or time, which also resets the value to 0.
int COleDateTime::SetDateTime(int y, int mo, int d, int h, int mi, int s) {
    // The order matters: the month is tested before DaysInMonth uses it as an index.
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - kOleEpochDays;
    double frac = (h * 3600 + mi * 60 + s) / 86400.0;
    // Before day 0 the time is subtracted, the form Split expects: 1899-12-29 12:00 is day -1 with
    // fraction 0.5, stored as -1.5.
    m_dt = days >= 0 ? days + frac : days - frac;
    m_status = valid;
    return 0;
}

// Like the other field getters, gives -1 unless the status is valid and the value in range. Split
// must come before p is read, since p is not initialized.
int COleDateTime::GetYear() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.y : -1;
}
int COleDateTime::GetMonth() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.m : -1;
}
int COleDateTime::GetDay() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.d : -1;
}
int COleDateTime::GetHour() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.hh : -1;
}
int COleDateTime::GetMinute() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.mm : -1;
}
int COleDateTime::GetSecond() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.ss : -1;
}
int COleDateTime::GetDayOfWeek() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.wday + 1 : -1;
}
int COleDateTime::GetDayOfYear() const {
    Parts p;
    return m_status == valid && Split(m_dt, p) ? p.yday + 1 : -1;
}

// On FALSE st is left untouched.
BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
    Parts p;
    if (m_status != valid || !Split(m_dt, p)) return FALSE;
    st.wYear = static_cast<WORD>(p.y);
    st.wMonth = static_cast<WORD>(p.m);
    st.wDayOfWeek = static_cast<WORD>(p.wday);
    st.wDay = static_cast<WORD>(p.d);
    st.wHour = static_cast<WORD>(p.hh);
    st.wMinute = static_cast<WORD>(p.mm);
    st.wSecond = static_cast<WORD>(p.ss);
    st.wMilliseconds = 0;
    return TRUE;
}

CString COleDateTime::Format(LPCTSTR pFormat) const {
    // Status is looked at before the format: null gives empty text, and any other status but valid
    // gives the fixed message.
    if (m_status == null) return CString();
    Parts p;
    if (m_status != valid || !Split(m_dt, p)) return CString(L"Invalid DateTime");
    if (pFormat) return FormatTm(ToTm(p), pFormat);
    wchar_t buf[64];
    // Day 0 stands for "no date", so 0.5 prints "12:00:00" and 2.5 prints "1900/1/1 12:00:00". A
    // value of exactly 0 has neither part and prints as the date "1899/12/30".
    bool hasDate = std::trunc(m_dt) != 0;
    bool hasTime = p.hh || p.mm || p.ss;
    std::wstring out;
    if (hasDate || !hasTime) {
        std::swprintf(buf, 64, L"%d/%d/%d", p.y, p.m, p.d);
        out = buf;
    }
    if (hasTime) {
        std::swprintf(buf, 64, L"%d:%02d:%02d", p.hh, p.mm, p.ss);
        if (!out.empty()) out += L' ';
        out += buf;
    }
    return CString(out);
}

namespace {

// Reads digits at `i`; false when there are none.
bool Number(const std::wstring& s, std::size_t& i, int& v, int maxDigits = 4) {
    std::size_t start = i;
    v = 0;
    while (i < s.size() && i - start < static_cast<std::size_t>(maxDigits) && s[i] >= L'0' && s[i] <= L'9')
        v = v * 10 + (s[i++] - L'0');
    // On success i stands just after the last digit taken. The digit limit also keeps v within an
    // int; the callers here ask for 8 at most.
    return i > start;
}

// Reads h:mm with optional seconds and checks form only; ranges are left to SetDateTime. A failed
// call may have moved i and changed the outputs, so the caller has to restore them.
bool ParseTime(const std::wstring& s, std::size_t& i, int& h, int& m, int& sec) {
    sec = 0;
    if (!Number(s, i, h, 2) || i >= s.size() || s[i] != L':') return false;
    ++i;
    if (!Number(s, i, m, 2)) return false;
    if (i < s.size() && s[i] == L':') {
        ++i;
        if (!Number(s, i, sec, 2)) return false;
    }
    return true;
}

} // namespace

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD, DWORD) {
    std::wstring s = lpszDate ? lpszDate : L"";
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back())))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i])))
        ++i;
    // The date defaults to day 0, so a time alone such as "6:00" gives 0.25.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;
    bool ok = false;
    std::size_t save = i;
    // A time is tried first. "2024-1-5" fails here because "20" is not followed by a colon, and
    // reading starts again from the saved position.
    if (ParseTime(s, i, h, mi, sec)) {
        ok = i == s.size();
    } else {
        i = save;
        h = mi = sec = 0;
        std::size_t start = i;
        if (Number(s, i, y, 8)) {
            if (i - start == 8) { // yyyymmdd
                // The year is divided last because day and month are taken from the same number:
                // 20240105 gives day 5, month 1, then year 2024.
                d = y % 100;
                mo = y / 100 % 100;
                y /= 10000;
                ok = true;
            } else if (i - start == 4 && i < s.size() && (s[i] == L'-' || s[i] == L'/' || s[i] == L'.')) {
                wchar_t sep = s[i++];
                // Both separators must be the same, so "2024-1/5" is refused.
                ok = Number(s, i, mo, 2) && i < s.size() && s[i] == sep && (++i, Number(s, i, d, 2));
            }
            // Whatever follows the date must be white space or "T" and then a complete time
            // reaching the end of the text.
            if (ok && i < s.size()) {
                if (!std::iswspace(static_cast<wint_t>(s[i])) && s[i] != L'T') {
                    ok = false;
                } else {
                    while (i < s.size() && (std::iswspace(static_cast<wint_t>(s[i])) || s[i] == L'T'))
                        ++i;
                    ok = ParseTime(s, i, h, mi, sec) && i == s.size();
                }
            }
        }
    }
    // Text of the wrong form never reaches SetDateTime, so the status is set here and m_dt keeps
    // its former value. An impossible date such as 2023-2-30 does reach it and leaves m_dt at 0.
    if (!ok || SetDateTime(y, mo, d, h, mi, sec) != 0) {
        m_status = invalid;
        return false;
    }
    return true;
}

// ---- archive forms -------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const CTime& t) {
    return ar << static_cast<long long>(t.GetTime());
}
CArchive& operator>>(CArchive& ar, CTime& t) {
    long long v = 0;
    ar >> v;
    t = CTime(static_cast<LONGLONG>(v));
    return ar;
}
CArchive& operator<<(CArchive& ar, const CTimeSpan& s) {
    return ar << static_cast<long long>(s.GetTimeSpan());
}
CArchive& operator>>(CArchive& ar, CTimeSpan& s) {
    long long v = 0;
    ar >> v;
    s = CTimeSpan(static_cast<LONGLONG>(v));
    return ar;
}
CArchive& operator<<(CArchive& ar, const COleDateTime& d) {
    // The status goes first and the reading operator relies on that order. The value is written
    // whatever the status is.
    return ar << static_cast<int>(d.m_status) << d.m_dt;
}
CArchive& operator>>(CArchive& ar, COleDateTime& d) {
    int status = 0;
    ar >> status >> d.m_dt;
    d.m_status = static_cast<COleDateTime::DateTimeStatus>(status);
    // A stored number outside -1 to 2 names no status and is read as invalid; m_dt stays as read.
    if (status < COleDateTime::error || status > COleDateTime::null) d.m_status = COleDateTime::invalid;
    return ar;
}
