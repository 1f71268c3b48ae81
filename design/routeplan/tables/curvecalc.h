// The plan alignment module's curve calculation and entity test functions:
// number text for dialogs, tests of centre-line entities, tangent lengths and
// the fit test of spiral curves, the fitting of one parameter of two adjacent
// curves to the distance between their intersection points, and the roots of
// a polynomial through a companion matrix, balancing and the QR algorithm.
// All are stateless.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

// x with three decimals, then trailing zeros and a trailing point removed:
// 2.5, 100, 0; -0.0004 gives "-0".
CString FormatDoubleTrimZero(double x);

// The entity's "DOZI_*" extended-data application name ("DOZI_" and the
// road's stake code); empty when the id names no entity or none is attached.
CString GetEntStakeAppName(AcDbObjectId id);

// True for a line (or a class derived from it) / an arc; false when the
// entity cannot be opened.
bool IsLineEnt(AcDbObjectId id);
bool IsArcEnt(AcDbObjectId id);

// True for a lightweight polyline or an arc carrying the curve data of an
// application "KVVRHHQX-*"; false for other entities and when it cannot be
// opened.
bool IsCurveDataEnt(AcDbObjectId id);

// Tangent length of a circular curve of radius R (deflection alpha, radians)
// with spirals Ls1 and Ls2: the first tangent, or the second with `second`.
double CalUnsymHhqxT(double R, double Ls1, double Ls2, double alpha, bool second = false);

// True when Ls1, Ls2 >= 0, R > 0 and the two spiral angles exceed the
// deflection by at most 0.001 radians.
bool IsHhqxFit(double R, double Ls1, double Ls2, double alpha);

// Two adjacent curves (radii R1, R2, spirals Ls1, Ls2, deflections alpha1,
// alpha2) sharing the distance e between their intersection points: with
// (R1 + p1)·tan(alpha1/2) + (R2 + p2)·tan(alpha2/2) = e, kind 1 gives R1,
// 2 R2, 3 Ls1, 4 Ls2 from the others; -1 when there is none (a radius not
// above 0, a negative result or root, any other kind).
double CalTangentFitPara(double R1, double R2, double Ls1, double Ls2, double alpha1, double alpha2, double e,
                         int kind);

// Fits the parameter of CalTangentFitPara's kind by Steffensen's iteration
// from x0 (at most maxRounds rounds, done when a step is below tol) and sets
// it. Kind 5 fits R1 by kind 1, and every R1 set also sets R2 = R1·g1/g2 and
// both spiral lengths to g1·R1/2. g1 and g2 are the deflections. Returns the
// value, or -1 when a round has no value (the parameters keep their last
// values). With maxRounds at or below 0, x0 is set and returned.
double CalFitCurvePara(double tol, int maxRounds, double* R1, double* R2, double* Ls1, double* Ls2, double g1,
                       double g2, double e, int kind, double x0);

// A square matrix of `order` rows, kept row by row.
struct SquareMatrix {
    int order = 0;
    double* data = nullptr;
};

// A matrix of order n - 1 (the polynomial roots caller passes degree + 1);
// null when the order is below 1 or memory runs out.
SquareMatrix* NewSquareMatrix(int n);
void FreeSquareMatrix(SquareMatrix* matrix);

// m (n × n, row by row) := the companion matrix of a[0] + a[1]·x + … +
// a[n]·x^n: ones on the subdiagonal, last column -a[i]/a[n].
void BuildCompanionMatrix(const double* a, int n, double* m);

// Balances m (n × n) in place by powers of two.
void BalanceMatrix(double* m, int n);

// The eigenvalues of the upper Hessenberg matrix m (n × n, changed) by the
// shifted QR algorithm, as n pairs of real and imaginary part in roots
// (2n doubles); a real eigenvalue has an imaginary part of exactly 0. 0, or
// -1 when one eigenvalue takes 60 rounds: those not reached stay NaN.
int CalcHessenbergEigen(double* m, int n, double* roots);

#pragma GCC visibility pop
