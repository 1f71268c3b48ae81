// The technical indicators of a design line: both text forms character by
// character, curves filling the grades, the extreme grades by magnitude and
// the step notes of a vertical step.
#include "gradeworks/profilecheck/indicators.h"

#include "roadcore/sectiondata/profiledata.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

struct IndicatorPoint {
    double stake, elevation, radius;
};

ZDM::CZdmSjgFile IndicatorLine(std::initializer_list<IndicatorPoint> points) {
    ZDM::CZdmSjgFile line;
    for (const auto& p : points) line.gradePoints.Add(ZDM::CBgsData(p.stake, p.elevation, p.radius));
    return line;
}

std::wstring Indicators(ZDM::CZdmSjgFile line, bool titled) {
    CString text;
    FormatProfileIndicators(line, text, titled, nullptr);
    return text.GetString();
}

TEST(ProfileIndicators, TwoPointsAreOneSegmentWithoutCurvesInBothForms) {
    const auto line = IndicatorLine({{1200, 10, 0}, {1400, 14, 0}});
    EXPECT_EQ(Indicators(line, false),
              L"\r\n  路线全长(米):  200.000\r\n  纵坡段数(个):  1\r\n  平均坡长(米):  200.000\r\n"
              L"  直坡段全长(米):  200.000 \r\n  直坡段占全长(%):  100.000\r\n  曲线段全长(米):  0.000\r\n"
              L"  曲线段占全长(%):  0.000\r\n \t\t\t\t\t\t\t\r\n  最小坡长(米):  200.000\r\n  最大坡长(米):  200.000\r\n"
              L"  最小纵坡(%):  2.000\r\n  最大纵坡(%):  2.000\r\n \t\t\t\t\t\t\t\r\n"
              L"  最小凹形竖曲线半径(米):  0.000\r\n  最小凸形竖曲线半径(米):  0.000 \r\n\r\n"
              L"  最小竖曲线长度(米):  0.000");
    EXPECT_EQ(Indicators(line, true),
              L"\n纵断技术指标：\n  路线全长(米):  200.000\n  纵坡段数(个):  1 \t\t\t\t\t\t\t\n  平均坡长(米):  200.000\n"
              L"  直坡段全长(米):  200.000 \t\t\t\t\t\t\t\n  直坡段占全长(%):  100.000\n  曲线段全长(米):  0.000 "
              L"\t\t\t\t\t\t\t\n  曲线段占全长(%):  0.000\n \t\t\t\t\t\t\t\n  最小坡长(米):  200.000\n"
              L"  最大坡长(米):  200.000 \t\t\t\t\t\t\t\n  最小纵坡(%):  2.000\n  最大纵坡(%):  2.000\n \t\t\t\t\t\t\t\n"
              L"  最小凹形竖曲线半径(米):  0.000\n  最小凸形竖曲线半径(米):  0.000 \t\t\t\t\t\t\t\r\n"
              L"  最小竖曲线长度(米):  0.000");
}

TEST(ProfileIndicators, CurvesFillingEveryGradeLeaveNoStraight) {
    // A crest over ±2 % whose tangents reach both ends: its radius scaled
    // from the curve's half length under a trial one.
    auto line = IndicatorLine({{1000, 20, 0}, {1100, 22, 5000}, {1200, 20, 0}});
    double half = 0, otherHalf = 0;
    ASSERT_TRUE(line.BgsGetVCurveLen(1, half, otherHalf));
    line.gradePoints[1].radius = 5000 * 100 / half;
    const auto text = Indicators(line, false);
    EXPECT_NE(text.find(L"  直坡段全长(米):  0.000 \r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"  曲线段全长(米):  200.000\r\n  曲线段占全长(%):  100.000\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"  最小坡长(米):  0.000\r\n  最大坡长(米):  0.000\r\n"), std::wstring::npos) << text;
}

TEST(ProfileIndicators, ExtremeGradesGoByMagnitudeAndKeepTheirSign) {
    // −4.2 %, 1.5 %, 3.0 %, with a sag of 2000 m at the second point.
    const auto text = Indicators(IndicatorLine({{0, 10, 0}, {100, 5.8, 2000}, {200, 7.3, 0}, {300, 10.3, 0}}), false);
    EXPECT_NE(text.find(L"  最小纵坡(%):  1.500\r\n  最大纵坡(%):  -4.200\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"  最小凹形竖曲线半径(米):  2000.000\r\n  最小凸形竖曲线半径(米):  0.000 \r\n"),
              std::wstring::npos)
        << text;
}

TEST(ProfileIndicators, AVerticalStepEndsTheUntitledFormWithItsNotes) {
    const auto text = Indicators(IndicatorLine({{0, 10, 0}, {100, 11, 0}, {100, 13, 0}, {200, 14, 0}}), false);
    const std::wstring notes = L"\r\n  提示：第2个变坡点,第100.000桩处有陡坎。\r\n  提示：第3个变坡点,第100.000桩处有陡坎。";
    ASSERT_GE(text.size(), notes.size());
    EXPECT_EQ(text.substr(text.size() - notes.size()), notes) << text;
    EXPECT_NE(text.find(L"  纵坡段数(个):  3\r\n"), std::wstring::npos) << text;
}

TEST(ProfileIndicators, ALineOfNoLengthHasSharesOfZero) {
    const auto text = Indicators(IndicatorLine({{500, 10, 0}, {500, 12, 0}}), false);
    EXPECT_NE(text.find(L"  直坡段占全长(%):  0.000\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"  曲线段占全长(%):  0.000\r\n"), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << text;
}

} // namespace
