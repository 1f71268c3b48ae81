// The numerical kernel of horizontal curves: clothoid (spiral) parameters,
// the spiral shift p and tangent offset q, coordinates along a clothoid, the
// fixed-point solvers of the curve design tools and the corner directions of
// a traverse.
//
// Lengths are drawing units; angles radians counter-clockwise from +X unless
// a function says degrees. A clothoid of parameter A reaches the radius R
// after the length L from its origin (the point of infinite radius), with
// A² = R·L; its tangent turns by L/(2R) = A²/(2R²) on the way.
//
// The coordinate series here (CalHhqxPt, with its number of terms) are the
// ones the curve data of the suite has always been computed with; the
// solvers and the stored curves rest on them, so they are kept as they are.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

namespace HhQx {

enum CurvePara : int;

// The radius stored for a straight end (infinite radius), and how far below
// it a radius still counts as infinite.
inline constexpr double kInfiniteRadius = 1e8;
inline constexpr double kInfiniteRadiusTol = 0.0001;

// True for 1e8 − 0.0001 or more: the suite's one test of an infinite radius
// (the interactive constructions store 1e10, which passes too).
bool IsInfinite(double radius);

// A²/(2R²), A²/R and √(L·R); 0 unless both values are positive and R is
// finite.
double GetSpiralBeta(double A, double R);
double GetSpiralLen(double A, double R);
double GetSpiralA(double L, double R);
// The turning of the tangent along the part of one clothoid of parameter A
// between the radii R1 and R2.
double GetSpiralTurnAng(double A, double R1, double R2);
// A spiral between two radii as a piece of a clothoid with the equivalent
// radius Re (R1·R2/|R1 − R2| between finite radii, else the smaller radius):
// for kind Parameter the value is A and the result the length A²/Re; for
// Length the value is L and the result the parameter √(L·Re). 0 when there is
// no such clothoid (two equal finite radii, no positive radius).
double GetSpiralPara(double value, double R1, double R2, CurvePara kind);

// The shift p and tangent offset q of a spiral of length L at radius R
// (truncated series of three and four terms); −1 when R is not positive.
double Cal_HHQX_P(double R, double L);
double Cal_HHQX_Q(double R, double L);

// The intersection of the lines P1–P2 and P3–P4, both extended, in the XY
// plane (z of the point is 0); false when they are parallel or a line has no
// length.
bool GetJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           AcGePoint3d& point);

} // namespace HhQx

namespace HhqxGlobe {

// Which fixed-point function aitjin iterates (3 selects none).
enum eFUN : int {
    eFUN1 = 0,   // fun1: basic curve, T1 given
    eFUN2 = 1,   // fun2: basic curve, T2 given
    eFUN3 = 2,   // fun3: basic curve, E given
    eFUN4 = 3,   // nothing (fun4 is not selected)
    eFUN5 = 4,   // fun5: spiral between a straight line and a circle
    eFUN6 = 5,   // fun6: egg spiral between two circles of the same turn
    eFUN7 = 6,   // fun7: S pair, L1 = k·L2
    eFUN7_1 = 7, // fun7_1: S pair, L1 given
    eFUN7_2 = 8, // fun7_2: S pair, L2 given
    eFUN8 = 9,   // fun8: C pair, L1 = k·L2
    eFUN8_1 = 10,
    eFUN8_2 = 11,
};

// p and q of a spiral of length L at radius R; both 0 when L or R is 0.
void CalHhqxPQ(double L, double R, double& p, double& q);
// The point at arc length l of the clothoid that reaches R after Ls, in the
// frame of its origin (x along the tangent there, y towards the centre
// side), summed over N terms; (0, 0) when Ls is 0.
void CalHhqxPt(double l, double Ls, double R, double N, double& x, double& y);
// x·(x − 1)·… over the factors of at least 1; 0 for x ≤ 0.
double qjc(double x);
// The distance of the centres of the circles R1 and R2 that one clothoid of
// parameter A osculates (an egg-shaped transition).
double CalCC(double R1, double R2, double A);
// The parameter A (in: start value) of the egg spiral whose circles R1 and
// R2 lie D apart; −1 when the search fails (A then holds the last step), 0
// when the refinement fails. fast: 20 steps instead of 1000.
double Ddf(double& A, double D, double R1, double R2, bool fast);

// x ← φ(x) with Aitken acceleration from the start value, φ chosen by which;
// the root, or 0 when φ gives up (a negative estimate, except for eFUN5),
// the iterations run out or nothing is selected.
double aitjin(eFUN which, double tolerance, double maxIterations, double& first, double& second,
              double& third, double a, double b, int mode, double start);

// The fixed-point functions: the next estimate of the sought value from the
// current one x, or −1 when they give up. Each writes x into the reference
// that holds the sought value first.
// fun1–fun4: first R, second L1, third L2; a the given T1, T2 or E; b the
// deflection α; mode 1, 2, 3 seeks R, L1, L2.
double fun1(double& R, double& L1, double& L2, double T1, double alpha, int mode, double x);
double fun2(double& R, double& L1, double& L2, double T2, double alpha, int mode, double x);
double fun3(double& R, double& L1, double& L2, double E, double alpha, int mode, double x);
double fun4(double& R, double& L1, double& L2, double E, double alpha, int mode, double x);
// fun5: first L; a R; b the distance of the circle centre from the line.
double fun5(double& L, double& unused1, double& unused2, double R, double d0, int mode, double x);
// fun6: first A; third D; a R1, b R2.
double fun6(double& A, double& unused, double& D, double R1, double R2, int mode, double x);
// fun7*, fun8*: a R1, b R2, third D; fun7/fun8 first L2, second k (L1 = k·L2);
// *_1 first L2, second L1; *_2 first L1, second L2.
double fun7(double& L2, double& k, double& D, double R1, double R2, int mode, double x);
double fun7_1(double& L2, double& L1, double& D, double R1, double R2, int mode, double x);
double fun7_2(double& L1, double& L2, double& D, double R1, double R2, int mode, double x);
double fun8(double& L2, double& k, double& D, double R1, double R2, int mode, double x);
double fun8_1(double& L2, double& L1, double& D, double R1, double R2, int mode, double x);
double fun8_2(double& L1, double& L2, double& D, double R1, double R2, int mode, double x);

// The origin and axis directions in the world of a local frame in which two
// points are known at (x1, y1) and (x2, y2) (swapped, a mirrored frame, when
// the flag is clear) and in the world at world1 and world2.
void CalZbGx(double x1, double x2, double y1, double y2, const double world1[3], const double world2[3],
             bool orientation, double origin[3], double& direction1, double& direction2);

// The corners of the lines P1→P2, P5→P6 (middle) and P3→P4: corner points
// (x and y written), for each corner its entry direction, the normal towards
// the turn side at the entry line, the reversed exit direction and the normal
// at the exit line, the deflections in degrees and whether both corners turn
// the same way (1) or not (0). True when the first corner turns left.
bool CalJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           const AcGePoint3d& P5, const AcGePoint3d& P6, AcGePoint3d& corner1, AcGePoint3d& corner2,
           double directions[8], double& deflection1, double& deflection2, int& sameSide);
// The corner of the lines P1→P2 and P3→P4 (whole point written), its four
// directions and its deflection in degrees; true when it turns left.
bool CalJd(const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3, const AcGePoint3d& P4,
           AcGePoint3d& corner, double directions[4], double& deflection);

// The radius and centre of an arc or circle entity; false for any other
// entity or one that cannot be opened.
bool GetArcBjYx(AcDbObjectId id, double& radius, AcGePoint3d& centre);

} // namespace HhqxGlobe

#pragma GCC visibility pop
