// The computations the curve combinations share: where two circles lie to
// each other, the circle–circle curve by that position and the type option,
// the line–circle curve, and the two curves of a combination solved on
// copies that replace them only when both succeed.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <functional>

namespace rampwork::curvemethod {

// One circle inside the other (Rmax − Rmin − D > 0), cutting or touching
// (D − Rmin − Rmax ≤ 0, touching inside included), or apart.
enum class CirclePair { kNested, kCutting, kApart };
CirclePair CirclePosition(const AcGePoint3d& centreA, double radiusA, const AcGePoint3d& centreB, double radiusB);

// The value a C- or S-type pair keeps by the lock mode ("缓和段控制"): 0 the
// ratio of the spiral lengths that gives A_first/A_second = ratio
// (ratio² × Rb / Ra, since A² = R·Ls), 1 the first spiral's length, 2 the
// second's, any other mode 0.
double KeptSpiralValue(int lockMode, double ratio, double radiusA, double radiusB, double firstLength,
                       double secondLength);

// The curve from circle a to circle b: egg-shaped for nested circles, C-type
// for cutting or touching ones whatever the type option, else C-type with
// the C flag 1 and S-type with 0; the spiral values come out of the
// computation. False with the computation's text in `error`.
bool SolveCircleCircleCurve(const AcGePoint3d& centreA, const AcGePoint3d& centreB, double radiusA,
                            double radiusB, int lockMode, double ratio, double firstLength, double secondLength,
                            int cFlag, int turn, HhQx::CQxData& curve, CString& error);
// The curve from the line to the circle: the one spiral whose shift fills
// the gap between them.
bool SolveLineCircleCurve(const AcGePoint3d& centre, const AcGePoint3d& lineStart, const AcGePoint3d& lineEnd,
                          double radius, int turn, HhQx::CQxData& curve, CString& error);

// The two curves of a combination computed on copies, the first and then
// the second; they replace the curves only when both succeed. A failure
// shows "不能生成第一段曲线：" or "不能生成第二段曲线：" with the text
// (caption "Tarvel提示", information icon) and changes nothing.
using CurveSolver = std::function<bool(HhQx::CQxData& curve, CString& error)>;
bool SolveCurvesOnCopies(HhQx::CQxData& first, HhQx::CQxData& second, const CurveSolver& solveFirst,
                         const CurveSolver& solveSecond);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
