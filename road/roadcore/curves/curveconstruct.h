// Curves built from geometry the designer picks or drags instead of from an
// intersection point: a spiral from a straight line to a circle (kind 6), an
// egg spiral between two nested circles of one turn (kind 9), two spirals
// meeting at a point of infinite radius between two circles of one turn
// (C shape, kind 8) or of opposite turns (S shape, kind 7); their refits
// while a value is dragged, the spiral length of a turn-back curve and the
// check that a curve's elements fit its intersection point.
//
// A construction sets the curve's kind, IP kind (1), turn side, ends, start
// direction, elements and a traverse of 0.01 long stubs at each end; every
// other field keeps its value. Failures are false with the message assigned
// to the caller's text; the curve may then be partly written.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

class CString;

namespace HhQx {
class CQxData;
}

namespace HhqxGlobe {

// Which value the two-spiral constructions are given.
enum SpiralPairMode : int {
    kPairRatio = 0,    // the ratio L1/L2
    kPairFirstLen = 1, // L1
    kPairSecondLen = 2 // L2
};

// The spiral from the line P1P2 to the circle (centre, R) turning `turn`; Ls
// receives the spiral length. The travel direction follows from the side of
// the circle and the turn side.
bool CalcZHQxData(const AcGePoint3d& centre, const AcGePoint3d& P1, const AcGePoint3d& P2, double& Ls,
                  double R, int turn, HhQx::CQxData& curve, CString& message);
// The egg spiral from circle 1 to circle 2, one inside the other; A receives
// the parameter. Radii equal within 0.0001 are false with the message left
// as it was.
bool CalcYYLQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double& A,
                   int turn, HhQx::CQxData& curve, CString& message, bool fast);
// The C and S pairs from circle 1 to circle 2 given the value of the mode.
bool CalcYYCQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double value,
                   int mode, int turn, HhQx::CQxData& curve, CString& message, bool fast);
bool CalcYYSQxData(const AcGePoint3d& centre1, const AcGePoint3d& centre2, double R1, double R2, double value,
                   int mode, int turn, HhQx::CQxData& curve, CString& message, bool fast);

// A line–circle curve refitted to the parameter A: the circle follows the
// curve (moveCircle), or the curve with its line follows the circle. The old
// element's entity is erased with eraseOld. False for a curve without
// elements or a spiral turning more than a full circle.
bool CalcCurveCircLineForZH(double A, bool moveCircle, bool eraseOld, AcGePoint3d& centre, AcGePoint3d& P1,
                            AcGePoint3d& P2, HhQx::CQxData& curve);
// A circle–circle curve refitted to A1 (and A2 for a pair). Refit kind 0
// moves the curve and circle 1 so that circle 2 stays, 1 moves circle 2 to
// the curve, 2 rebuilds a pair from the length of its first (firstSpiral) or
// second spiral and returns that construction's result.
bool CalcCurveAndCircForYY(double A1, double A2, double R1, double R2, int refitKind, AcGePoint3d& centre1,
                           AcGePoint3d& centre2, HhQx::CQxData& curve, bool firstSpiral, bool sShape);

// The spiral length Ls (in: start value) and radius R = 2·Ls/α of a
// turn-back curve whose tangent is T at the deflection α.
bool CalcHTQXLs(double T, double alpha, double& R, double& Ls);

// Whether the curve's elements fit its intersection point and traverse.
bool CheckQxData(HhQx::CQxData curve);

} // namespace HhqxGlobe

#pragma GCC visibility pop
