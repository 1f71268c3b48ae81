// What an intersection-point file's refusals say: the message the reader
// has always given, with the row and the reason beside it; and numbers
// written with an exponent read as the numbers they are.
#include "alignfiletest.h"

#include "roadcore/curves/ipreader.h"

#include "base/codepage.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

using namespace curvetest;

// A start on the survey grid, the rows given, an end far to the north-east.
CStringArray IpRefusalsFile(std::initializer_list<std::wstring> rows) {
    CStringArray lines;
    lines.Add(L"VORL80&K");
    lines.Add(L"-1 3000000 500000 0");
    for (const std::wstring& row : rows)
        lines.Add(row.c_str());
    lines.Add(L"-2 3000400 500900");
    return lines;
}

// The text of the message boxes shown.
std::wstring Boxes() {
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[msgbox", 0) == 0) all += line + L"\n";
    return all;
}

// The number after `label` in the text (NaN when it is not there).
double NumberAfter(const std::wstring& text, const std::wstring& label) {
    const std::size_t at = text.find(label);
    return at == std::wstring::npos ? std::nan("") : std::wcstod(text.c_str() + at + label.size(), nullptr);
}

class IpRefusalTest : public CurveTest {
protected:
    // Reads the lines; false, the box answered, when refused.
    bool Read(const CStringArray& lines) {
        platform::Interaction::Instance().Reset();
        Script(L"ok");
        Curves curves;
        CString code;
        const bool read = HhQx::ReadJdFile(lines, curves, true, code);
        if (read) platform::Interaction::Instance().Reset(); // the unused answer
        return read;
    }
};

TEST_F(IpRefusalTest, RefusedRowsSayWhy) {
    const struct {
        const char* what;
        CStringArray lines;
        std::vector<std::wstring> said;
    } rows[] = {
        // JD1's exit tangent runs past JD2, 50 m on.
        {"exit tangent past the next IP",
         IpRefusalsFile({L"1 3000000 500150 100000000 60 100 60 100000000", L"1 3000040 500180 100000000 50 80 50 100000000"}),
         {L"不能计算单元曲线!", L"第3行", L"交点 3000000 500150", L"T1 = ", L"与下一交点相距 50.000", L"切线重叠"}},
        // JD2's entry tangent and JD1's exit tangent overlap on the 120 m
        // between them, though each alone fits.
        {"entry tangent over the IP before's",
         IpRefusalsFile({L"1 3000000 500150 100000000 60 100 60 100000000",
               L"1 3000120 500150 100000000 60 100 60 100000000"}),
         {L"不能计算单元曲线!", L"第4行", L"交点 3000120 500150", L"与上一交点相距 120.000", L"上一交点的切线长 T2 = ",
          L"切线重叠"}},
        {"an arc radius at the infinite one",
         IpRefusalsFile({L"1 3000000 500150 100000000 60 1000000000 60 100000000"}),
         {L"不能计算单元曲线!", L"第3行", L"圆曲线半径 1000000000.000 过大"}},
        {"a curve of no length",
         IpRefusalsFile({L"1 3000000 500150 100000000 0 0.00001 0 100000000"}),
         {L"不能计算单元曲线!", L"第3行", L"没有单元"}},
        // The reader's row check, as ever.
        {"an exponent without digits", IpRefusalsFile({L"1 3000000 500150 100000000 60 1e 60 100000000"}),
         {L"第3行第6个数据错误，半径值必须为正数!", L"错误数据为： 1e"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Read(row.lines));
        const std::wstring shown = Boxes();
        for (const std::wstring& part : row.said)
            EXPECT_NE(shown.find(part), std::wstring::npos) << platform::WideToUtf8(part) << "\n"
                                                            << platform::WideToUtf8(shown);
    }
    // The overlap the second row names adds up: the two tangents exceed the
    // distance between the IPs.
    Read(rows[1].lines);
    const std::wstring shown = Boxes();
    EXPECT_GT(NumberAfter(shown, L"T1 = ") + NumberAfter(shown, L"上一交点的切线长 T2 = "),
              NumberAfter(shown, L"与上一交点相距 "));
}

// "1e2" is the radius 100: the file reads as the one written without the
// exponent, its curve the same.
TEST_F(IpRefusalTest, NumbersWithAnExponentRead) {
    const struct {
        const wchar_t* plain;
        const wchar_t* exponent;
    } rows[] = {
        {L"1 3000000 500150 100000000 60 100 60 100000000", L"1 3000000 500150 1e8 6.0E1 1e2 60 1E+8"},
        {L"1 3000000 500150 100000000 60 100 60 100000000", L"1 3.0e6 5.0015e5 100000000 60 100 60 100000000"},
    };
    for (const auto& row : rows) {
        Curves plain, exponent;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(IpRefusalsFile({row.plain}), plain, true, code)) << platform::WideToUtf8(Boxes());
        ASSERT_TRUE(HhQx::ReadJdFile(IpRefusalsFile({row.exponent}), exponent, true, code))
            << platform::WideToUtf8(row.exponent) << "\n"
            << platform::WideToUtf8(Boxes());
        ASSERT_EQ(plain.GetSize(), exponent.GetSize());
        for (INT_PTR i = 0; i < plain.GetSize(); ++i) {
            ASSERT_EQ(plain[i].m_qxdyArr.GetSize(), exponent[i].m_qxdyArr.GetSize());
            EXPECT_DOUBLE_EQ(plain[i].dStartStk, exponent[i].dStartStk);
            for (INT_PTR e = 0; e < plain[i].m_qxdyArr.GetSize(); ++e)
                EXPECT_DOUBLE_EQ(plain[i].m_qxdyArr[e].L, exponent[i].m_qxdyArr[e].L);
        }
    }
}

} // namespace
