/*
 * Chooses and runs the curve calculation for a pair of circles or for a line and a circle, and
 * lets two dependent curves be solved as one step. The position of the circles decides which
 * calculation applies.
 */
#include "rampwork/curvemethod/combinationsolve.h"

#include "dialoghelpers.h"

#include "roadcore/curves/curveconstruct.h"

#include "hostui/hostwnd.h"

#include "base/winconst.h"
#include "win/msgbox.h"

#include <algorithm>

namespace rampwork::curvemethod {

// With radii 100 and 300, a centre distance of 150 is nested, 250 is cutting and 500 is apart.
// Touching circles, at 200 or 400, count as cutting.
CirclePair CirclePosition(const AcGePoint3d& centreA, double radiusA, const AcGePoint3d& centreB, double radiusB) {
    const double d = centreA.distanceTo(centreB);
    const double rMin = std::min(radiusA, radiusB), rMax = std::max(radiusA, radiusB);
    if (rMax - rMin - d > 0) return CirclePair::kNested;
    if (d - rMin - rMax <= 0) return CirclePair::kCutting;
    return CirclePair::kApart;
}

double KeptSpiralValue(int lockMode, double ratio, double radiusA, double radiusB, double firstLength,
                       double secondLength) {
    switch (lockMode) {
    case 0:
        // For clothoids, where A² = R·Ls, this is the ratio of the two lengths: ratio 1.5 with
        // radii 200 and 400 gives 2.25 * 400 / 200 = 4.5.
        return radiusA != 0 ? ratio * ratio * radiusB / radiusA : 0;
    case 1:
        return firstLength;
    case 2:
        return secondLength;
    default:
        return 0;
    }
}

bool SolveCircleCircleCurve(const AcGePoint3d& centreA, const AcGePoint3d& centreB, double radiusA,
                            double radiusB, int lockMode, double ratio, double firstLength, double secondLength,
                            int cFlag, int turn, HhQx::CQxData& curve, CString& error) {
    const CirclePair pair = CirclePosition(centreA, radiusA, centreB, radiusB);
    if (pair == CirclePair::kNested) {
        double A = 0;
        return HhqxGlobe::CalcYYLQxData(centreA, centreB, radiusA, radiusB, A, turn, curve, error, true);
    }
    const double kept = KeptSpiralValue(lockMode, ratio, radiusA, radiusB, firstLength, secondLength);
    // An S-type curve is tried only for circles that lie apart; cutting circles get the C-type
    // whatever cFlag says.
    if (pair == CirclePair::kCutting || cFlag == 1)
        return HhqxGlobe::CalcYYCQxData(centreA, centreB, radiusA, radiusB, kept, lockMode, turn, curve, error, true);
    return HhqxGlobe::CalcYYSQxData(centreA, centreB, radiusA, radiusB, kept, lockMode, turn, curve, error, true);
}

bool SolveLineCircleCurve(const AcGePoint3d& centre, const AcGePoint3d& lineStart, const AcGePoint3d& lineEnd,
                          double radius, int turn, HhQx::CQxData& curve, CString& error) {
    double length = 0;
    return HhqxGlobe::CalcZHQxData(centre, lineStart, lineEnd, length, radius, turn, curve, error);
}

// Solves on copies and hands both back together, so a failure in either leaves the caller's curves
// as they were. solveFirst runs before solveSecond, which may therefore rely on what the first one
// recorded.
bool SolveCurvesOnCopies(HhQx::CQxData& first, HhQx::CQxData& second, const CurveSolver& solveFirst,
                         const CurveSolver& solveSecond) {
    HhQx::CQxData newFirst = first, newSecond = second;
    CString error;
    const wchar_t* which = nullptr;
    if (!solveFirst(newFirst, error))
        which = L"不能生成第一段曲线：";
    else if (!solveSecond(newSecond, error))
        which = L"不能生成第二段曲线：";
    if (which != nullptr) {
        InfoBox(CString(which) + error);
        return false;
    }
    first = newFirst;
    second = newSecond;
    return true;
}

} // namespace rampwork::curvemethod
