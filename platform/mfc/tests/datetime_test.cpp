/*
 * Checks the date and time classes, the rectangle and point helpers, and the exception classes.
 * CTime is tested through its local parts and through conversions from system structures,
 * COleDateTime through its day number m_dt and its valid or invalid status. Expected values are
 * fixed, except for two checks on the current time that set just a lower bound. The exception test
 * throws and catches by pointer, so the handler has to release the object.
 */
#include "mfc/datetime.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"
#include "mfc/rect.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(CTime, LocalPartsFormatAndSpans) {
    CTime t(2024, 2, 29, 13, 4, 5);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 4);
    EXPECT_EQ(t.GetSecond(), 5);
    // Days count from Sunday as 1, so Thursday is 5.
    EXPECT_EQ(t.GetDayOfWeek(), 5); // a Thursday
    EXPECT_TRUE(t.Format(L"%Y-%m-%d %H:%M:%S") == L"2024-02-29 13:04:05");
    // The # flag drops the leading zero of the month, and %% gives one percent sign.
    EXPECT_TRUE(t.Format(L"%#m月%#d日 100%%") == L"2月29日 100%");

    CTime later = t + CTimeSpan(1, 2, 3, 4);
    CTimeSpan d = later - t;
    // GetHours, GetMinutes and GetSeconds give what remains below the next larger unit, while
    // GetTotalSeconds gives the whole: 86400 + 7200 + 180 + 4 = 93784.
    EXPECT_EQ(d.GetDays(), 1);
    EXPECT_EQ(d.GetHours(), 2);
    EXPECT_EQ(d.GetMinutes(), 3);
    EXPECT_EQ(d.GetSeconds(), 4);
    EXPECT_EQ(d.GetTotalSeconds(), 93784);
    EXPECT_TRUE(d.Format(L"%D天 %H:%M:%S") == L"1天 02:03:04");
    EXPECT_TRUE(later > t);

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), t);
    FILETIME ft{0xD53E8000, 0x019DB1DE}; // 1970-01-01 00:00:00 UTC
    EXPECT_EQ(CTime(ft).GetTime(), 0);
    EXPECT_GT(CTime::GetCurrentTime().GetYear(), 2000);
}

TEST(COleDateTime, DaysSince1899AndParts) {
    COleDateTime d(2000, 1, 1, 18, 0, 0);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    // The whole part counts days from 1899-12-30, and 18:00 is three quarters of a day.
    EXPECT_DOUBLE_EQ(d.m_dt, 36526.75);
    EXPECT_EQ(d.GetYear(), 2000);
    EXPECT_EQ(d.GetHour(), 18);
    EXPECT_EQ(d.GetDayOfWeek(), 7); // a Saturday
    // Below zero the whole part counts days backwards, but the fraction still runs forward in the
    // day: -1.25 is one day before 30 December, at a quarter of the day, 06:00.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
    EXPECT_EQ(COleDateTime(-1.25).GetDay(), 29);
    EXPECT_EQ(COleDateTime(-1.25).GetHour(), 6);
    // 31 + 29 + 1 = 61 in a leap year.
    EXPECT_EQ(COleDateTime(2024, 3, 1, 0, 0, 0).GetDayOfYear(), 61);

    EXPECT_TRUE(COleDateTime(2024, 5, 1, 13, 4, 5).Format() == L"2024/5/1 13:04:05");
    // Without a format the time is left out at midnight.
    EXPECT_TRUE(COleDateTime(2024, 5, 1, 0, 0, 0).Format() == L"2024/5/1");
    EXPECT_TRUE(COleDateTime(2024, 5, 1, 9, 8, 7).Format(L"%Y年%m月%d日 %H时") == L"2024年05月01日 09时");

    // 2023 has no 29 February, so the status becomes invalid and the parts read as -1.
    COleDateTime bad(2023, 2, 29, 0, 0, 0);
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(bad.GetYear(), -1);
    COleDateTimeSpan span = COleDateTime(2024, 1, 2, 12, 0, 0) - COleDateTime(2024, 1, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), 36.0);
    EXPECT_GT(COleDateTime::GetCurrentTime().GetYear(), 2000);
}

TEST(COleDateTime, ParseDateTimeBasicForms) {
    // The default parts let a failing row give just its text and false. A time without a date,
    // such as 10:20, falls on day zero, 1899-12-30.
    struct Case {
        const wchar_t* text;
        bool ok;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    };
    const Case cases[] = {
        {L"2024-05-01", true, 2024, 5, 1, 0, 0, 0},
        {L"2024/5/1 8:30", true, 2024, 5, 1, 8, 30, 0},
        {L" 2024.12.31 23:59:58 ", true, 2024, 12, 31, 23, 59, 58},
        {L"20240501", true, 2024, 5, 1, 0, 0, 0},
        {L"2024-05-01T10:11:12", true, 2024, 5, 1, 10, 11, 12},
        {L"10:20", true, 1899, 12, 30, 10, 20, 0},
        {L"2024-13-01", false},
        {L"2024-02-30", false},
        {L"hello", false},
        {L"2024-05-01 25:00", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        COleDateTime d;
        bool ok = d.ParseDateTime(c.text);
        EXPECT_EQ(ok, c.ok) << CStringA(c.text).str();
        // Parts are compared when the text was parsed and expected to parse; otherwise the status
        // is checked.
        if (!ok || !c.ok) {
            EXPECT_EQ(d.GetStatus(), c.ok ? COleDateTime::valid : COleDateTime::invalid);
            continue;
        }
        EXPECT_EQ(d.GetYear(), c.y);
        EXPECT_EQ(d.GetMonth(), c.mo);
        EXPECT_EQ(d.GetDay(), c.d);
        EXPECT_EQ(d.GetHour(), c.h);
        EXPECT_EQ(d.GetMinute(), c.mi);
        EXPECT_EQ(d.GetSecond(), c.s);
    }
}

TEST(CRect, GeometryHelpers) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_TRUE(r.CenterPoint() == CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));
    r.OffsetRect(5, -5);
    EXPECT_TRUE(r.TopLeft() == CPoint(15, 15));
    // The offset gave (15, 15, 115, 65); growing by 5 on the four sides gives (10, 10, 120, 70).
    r.InflateRect(5, 5);
    EXPECT_TRUE(r == CRect(10, 10, 120, 70));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(&r, CRect(100, 0, 200, 20)));
    // The larger left and top and the smaller right and bottom: 100, 10, 120, 20.
    EXPECT_TRUE(i == CRect(100, 10, 120, 20));
    // Without overlap the call returns false and sets i to zeros, replacing the earlier result.
    EXPECT_FALSE(i.IntersectRect(&r, CRect(500, 500, 600, 600)));
    EXPECT_TRUE(i.IsRectNull());
    // The union is the smallest rectangle around both, including the gap between them.
    CRect u = CRect(0, 0, 10, 10) | CRect(20, 5, 30, 40);
    EXPECT_TRUE(u == CRect(0, 0, 30, 40));
    // Right is less than left, so this counts as empty until NormalizeRect swaps the sides.
    CRect n(30, 40, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_TRUE(n == u);
    RECT raw = n;
    EXPECT_EQ(raw.right, 30);
    EXPECT_TRUE(CPoint(3, 4) - CPoint(1, 1) == CSize(2, 3));
    // x is the low word and y the high word, read as signed 16-bit values so that -5 survives.
    EXPECT_TRUE(CPoint(static_cast<LPARAM>(MAKELONG(-5, 7))) == CPoint(-5, 7));
}

TEST(Exceptions, MessagesAndRuntimeClasses) {
    CFileException fe(CFileException::diskFull, 28, L"C:\\a.dat");
    EXPECT_NE(fe.GetMessage().Find(L"C:\\a.dat"), -1);
    EXPECT_TRUE(fe.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_EQ(CFileException::OsErrorToException(2), CFileException::fileNotFound); // ENOENT
    CArchiveException ae(CArchiveException::badClass, L"x.hdm");
    wchar_t buf[8];
    EXPECT_TRUE(ae.GetErrorMessage(buf, 8));
    EXPECT_EQ(std::wcslen(buf), 7u); // truncated to the buffer
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile, L"f");
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        EXPECT_EQ(e->ReportError(), 1); // IDOK from the default handler
        // Releases the exception, so e must not be used after this.
        e->Delete();
    }
}

} // namespace
