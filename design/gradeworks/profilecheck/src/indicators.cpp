#include "gradeworks/profilecheck/indicators.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "commonkit/debugtrace.h"

#include <cmath>
#include <vector>

namespace {

// Two lengths or radii within this are one figure; the figures are shown
// to the thousandth.
constexpr double kIndicatorSameLength = 1e-6;
constexpr double kIndicatorSameGrade = 1e-7;
// A radius or curve length within this is no curve.
constexpr double kIndicatorNoCurve = 0.001;

// Half of the last shown digit: a figure smaller than this shows as 0, not
// as "-0.000" from a rounding remainder.
constexpr double kIndicatorHalfDigit = 0.0005;

double IndicatorShown(double value) { return std::fabs(value) < kIndicatorHalfDigit ? 0.0 : value; }

double IndicatorMin(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double least = values.front();
    for (double v : values)
        if (v < least) least = v;
    return least;
}

// The largest value; a tie keeps the later entry.
double IndicatorMax(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double most = values.front();
    for (double v : values)
        if (v - most > -kIndicatorSameLength) most = v;
    return most;
}

// The grades of the smallest and the largest magnitude, signed; a tie keeps
// the later entry for the largest.
void IndicatorGradeRange(const std::vector<double>& grades, double& smallest, double& largest) {
    smallest = largest = 0;
    if (grades.empty()) return;
    smallest = largest = grades.front();
    for (double g : grades) {
        if (std::fabs(g) < std::fabs(smallest)) smallest = g;
        if (std::fabs(g) - std::fabs(largest) > -kIndicatorSameGrade) largest = g;
    }
}

CString IndicatorStepNote(int index, double stake, const CBrokenChain* chain) {
    CString note;
    if (chain != nullptr)
        note.Format(L"\r\n  提示：第%d个变坡点,第%s桩处有陡坎。", index + 1,
                    DL::SetBCStakePrec(chain->GetBCStake(stake, false), -1, false).GetString());
    else
        note.Format(L"\r\n  提示：第%d个变坡点,第%.3f桩处有陡坎。", index + 1, stake);
    return note;
}

} // namespace

void FormatProfileIndicators(ZDM::CZdmSjgFile& grades, CString& text, bool titled, CBrokenChain* chain) {
    const int n = static_cast<int>(grades.gradePoints.GetSize());
    text.Empty();
    if (n < 2) return;
    std::vector<double> straights, gradeList, crestRadii, sagRadii, curveLengths;
    CStringArray notes;
    double straightTotal = 0;
    double lastAfterLength = 0;
    double lastGrade = 0;
    for (int i = 1; i <= n - 2; ++i) {
        double before = 0, after = 0;
        grades.BgsGetPreSuccLen(i, before, after);
        straights.push_back(before);
        lastAfterLength = after;
        double pre = 0, succ = 0;
        if (!grades.BgsGetPreSlp(i, pre)) {
            notes.Add(IndicatorStepNote(i, grades.gradePoints[i].stake, chain));
            continue;
        }
        pre *= 100;
        gradeList.push_back(pre);
        straightTotal += before;
        if (!grades.BgsGetSuccSlp(i, succ)) {
            notes.Add(IndicatorStepNote(i, grades.gradePoints[i].stake, chain));
            continue;
        }
        succ *= 100;
        lastGrade = succ;
        const double radius = grades.gradePoints[i].radius;
        if (std::fabs(radius) > kIndicatorNoCurve) (pre - succ < 0 ? sagRadii : crestRadii).push_back(radius);
        double k = 0;
        grades.BgsGetK(i, k);
        if (std::fabs(k) > kIndicatorNoCurve) curveLengths.push_back(std::fabs(k));
    }
    if (n == 2) {
        double before = 0, after = 0;
        grades.BgsGetPreSuccLen(0, before, after);
        lastAfterLength = after;
        double succ = 0;
        grades.BgsGetSuccSlp(0, succ);
        lastGrade = succ * 100;
    }
    straightTotal += lastAfterLength;
    straights.push_back(lastAfterLength);
    gradeList.push_back(lastGrade);

    const double total = grades.gradePoints[n - 1].stake - grades.gradePoints[0].stake;
    const int segments = n - 1;
    const double mean = total / segments;
    const double curveTotal = total - straightTotal;
    const bool hasLength = std::fabs(total) > kIndicatorSameLength;
    const double straightShare = hasLength ? straightTotal * 100 / total : 0;
    const double curveShare = hasLength ? curveTotal * 100 / total : 0;
    double smallestGrade = 0, largestGrade = 0;
    IndicatorGradeRange(gradeList, smallestGrade, largestGrade);

    const wchar_t* format =
        titled ? L"\n纵断技术指标：\n  路线全长(米):  %.3f\n  纵坡段数(个):  %d \t\t\t\t\t\t\t\n  平均坡长(米):  %.3f\n"
                 L"  直坡段全长(米):  %.3f \t\t\t\t\t\t\t\n  直坡段占全长(%%):  %.3f\n  曲线段全长(米):  %.3f "
                 L"\t\t\t\t\t\t\t\n  曲线段占全长(%%):  %.3f\n \t\t\t\t\t\t\t\n  最小坡长(米):  %.3f\n  最大坡长(米):  "
                 L"%.3f \t\t\t\t\t\t\t\n  最小纵坡(%%):  %.3f\n  最大纵坡(%%):  %.3f\n \t\t\t\t\t\t\t\n  "
                 L"最小凹形竖曲线半径(米):  %.3f\n  最小凸形竖曲线半径(米):  %.3f \t\t\t\t\t\t\t\r\n  "
                 L"最小竖曲线长度(米):  %.3f"
               : L"\r\n  路线全长(米):  %.3f\r\n  纵坡段数(个):  %d\r\n  平均坡长(米):  %.3f\r\n  直坡段全长(米):  "
                 L"%.3f \r\n  直坡段占全长(%%):  %.3f\r\n  曲线段全长(米):  %.3f\r\n  曲线段占全长(%%):  %.3f\r\n "
                 L"\t\t\t\t\t\t\t\r\n  最小坡长(米):  %.3f\r\n  最大坡长(米):  %.3f\r\n  最小纵坡(%%):  %.3f\r\n  "
                 L"最大纵坡(%%):  %.3f\r\n \t\t\t\t\t\t\t\r\n  最小凹形竖曲线半径(米):  %.3f\r\n  "
                 L"最小凸形竖曲线半径(米):  %.3f \r\n\r\n  最小竖曲线长度(米):  %.3f";
    text.Format(format, IndicatorShown(total), segments, IndicatorShown(mean), IndicatorShown(straightTotal), IndicatorShown(straightShare),
                IndicatorShown(curveTotal), IndicatorShown(curveShare), IndicatorShown(IndicatorMin(straights)), IndicatorShown(IndicatorMax(straights)),
                IndicatorShown(smallestGrade), IndicatorShown(largestGrade), IndicatorShown(IndicatorMin(sagRadii)),
                IndicatorShown(IndicatorMin(crestRadii)), IndicatorShown(IndicatorMin(curveLengths)));
    DebugPrintf(L"\nnSize=%d", static_cast<int>(notes.GetSize()));
    for (int i = 0; i < notes.GetSize(); ++i) text += notes[i];
}
