// CTime / CTimeSpan (seconds, local time) and COleDateTime / COleDateTimeSpan
// (days since 1899-12-30 as a double, the fraction being the time of day).
//
// Format takes strftime codes (%Y %m %d %H %M %S %y %b %B %a %A %j %p %c %x %X
// %%, in the "C" locale); "%#d" style flags drop leading zeros as on Windows.
// COleDateTime::Format() without a format gives "yyyy/m/d h:mm:ss" (the date
// alone at midnight), and ParseDateTime accepts "yyyy-m-d", "yyyy/m/d",
// "yyyy.m.d" and "yyyymmdd", optionally followed by "h:mm" or "h:mm:ss", or
// a time alone.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

typedef double DATE;

class CArchive;

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(LONGLONG seconds) : m_span(seconds) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_span(((static_cast<LONGLONG>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }
    LONGLONG GetTimeSpan() const { return m_span; }
    // %D days, %H hours, %M minutes, %S seconds, %% percent.
    CString Format(LPCTSTR pFormat) const;

    CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_span + s.m_span); }
    CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_span - s.m_span); }
    CTimeSpan& operator+=(CTimeSpan s) {
        m_span += s.m_span;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan s) {
        m_span -= s.m_span;
        return *this;
    }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    LONGLONG m_span = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(LONGLONG time) : m_time(time) {}
    // Local time; nDST < 0 lets the system decide.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    static CTime GetCurrentTime();
    LONGLONG GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    CString Format(LPCTSTR pFormat) const;    // local time
    CString FormatGmt(LPCTSTR pFormat) const; // UTC

    CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan s) {
        m_time += s.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan s) {
        m_time -= s.GetTimeSpan();
        return *this;
    }
    auto operator<=>(const CTime&) const = default;

private:
    LONGLONG m_time = 0;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };
    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_span(lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0) {}

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    LONG GetDays() const { return static_cast<LONG>(m_span); }
    DateTimeSpanStatus GetStatus() const { return m_status; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& s) const { return m_span + s.m_span; }
    COleDateTimeSpan operator-(const COleDateTimeSpan& s) const { return m_span - s.m_span; }
    bool operator==(const COleDateTimeSpan& s) const { return m_span == s.m_span; }
    bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(const CTime& t);

    static COleDateTime GetCurrentTime();
    // Sets the value; an impossible date or time leaves the status invalid.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    CString Format(LPCTSTR pFormat = nullptr) const;
    // Parses the forms listed above; false (status invalid) when it cannot.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, DWORD lcid = 0);

    operator DATE() const { return m_dt; }
    COleDateTimeSpan operator-(const COleDateTime& d) const { return COleDateTimeSpan(m_dt - d.m_dt); }
    COleDateTime operator+(const COleDateTimeSpan& s) const { return COleDateTime(m_dt + s.m_span); }
    COleDateTime operator-(const COleDateTimeSpan& s) const { return COleDateTime(m_dt - s.m_span); }
    bool operator==(const COleDateTime& d) const { return m_dt == d.m_dt; }
    bool operator!=(const COleDateTime& d) const { return m_dt != d.m_dt; }
    bool operator<(const COleDateTime& d) const { return m_dt < d.m_dt; }
    bool operator>(const COleDateTime& d) const { return m_dt > d.m_dt; }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

// Archive forms: CTime and CTimeSpan as a 64-bit count of seconds;
// COleDateTime as its 32-bit status followed by the double.
CArchive& operator<<(CArchive& ar, const CTime& t);
CArchive& operator>>(CArchive& ar, CTime& t);
CArchive& operator<<(CArchive& ar, const CTimeSpan& s);
CArchive& operator>>(CArchive& ar, CTimeSpan& s);
CArchive& operator<<(CArchive& ar, const COleDateTime& d);
CArchive& operator>>(CArchive& ar, COleDateTime& d);

#pragma GCC visibility pop
