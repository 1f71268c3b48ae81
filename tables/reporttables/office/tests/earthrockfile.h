// The tests' subgrade earth and rock table file, as the table's run writes
// it for the office writers.
#pragma once

#include "reporttables/records/tablefiles.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace reporttest {

// The subgrade earth and rock table file: quoted fields; a row line of 31
// fields (an older file's) or 34 (with the long haul and the total haul), a
// closing row of 19, subtotal lines of 26, the allocation line.
class EarthRockFile {
public:
    EarthRockFile() { m_lines.Add(L"\"主路\""); }
    // A row line: the stake, then texts named after their field ("f3" ...),
    // the page-end flag last.
    void Row(const wchar_t* stake, std::size_t fields = 31) {
        CString line = Quoted(stake);
        for (int f = 1; f < static_cast<int>(fields) - 1; ++f)
            line += L" " + Quoted(FieldText(L"f", f));
        line += L" \"0\"";
        m_lines.Add(line);
    }
    void Closing(const wchar_t* stake, bool pageEnd) {
        CString line = Quoted(stake) + L" \"1.5\" \"2.5\"";
        for (int f = 3; f < 18; ++f)
            line += L" \"\"";
        line += pageEnd ? L" \"1\"" : L" \"0\"";
        m_lines.Add(line);
    }
    // A subtotal line whose texts are named after the line ("s1.3" ...).
    void Subtotal(const wchar_t* label, int number) {
        CString line = Quoted(label);
        for (int f = 1; f < 26; ++f) {
            CString text;
            text.Format(L"s%d.%d", number, f);
            line += L" " + Quoted(text);
        }
        m_lines.Add(line);
    }
    void Allocation(const wchar_t* text) { m_lines.Add(L"\"纵向调配示意\" " + Quoted(text)); }
    CString Write() {
        EXPECT_TRUE(m_file.Ok());
        EXPECT_TRUE(m_file.WriteLines(m_lines));
        return m_file.Path();
    }

private:
    static CString Quoted(const CString& text) { return L"\"" + text + L"\""; }
    static CString FieldText(const wchar_t* prefix, int field) {
        CString text;
        text.Format(L"%s%d", prefix, field);
        return text;
    }
    CStringArray m_lines;
    reporttables::CTableTempFile m_file{L"Ljtsfjsb", L".dat"};
};

} // namespace reporttest
