// The curve parameter solvers of the curve design dialogs: the one missing
// value of a spiral–arc–spiral curve at one intersection point (the radius R
// or a spiral length) from a given tangent length or external distance, and
// the external distance of a curve with unequal spirals.
//
// Each solver turns the two-term spiral series into a polynomial in the
// sought value, takes its positive real roots as candidates, checks each with
// the full tangent or external-distance formula, refines a candidate that
// misses with the fixed-point solver of the curve kernel, and accepts those
// that make a curve whose spirals fit into the deflection. The first accepted
// candidate is written into the sought value and the number accepted is
// returned; 0 means no solution, the sought value then keeps its input.
// Lengths are drawing units, angles radians (the deflection alpha positive,
// below π).
#pragma once
#pragma GCC visibility push(default)

// The positive real roots of c[0] + c[1]·x + … + c[n]·x^n (c[n] not 0) in
// the order the eigenvalue step gives them, written to roots (room for n);
// a root of 1e-6 or less is no root. Returns how many were written.
int PolyPositiveRealRoots(const double* c, int n, double* roots);

// The eigenvalues of the companion matrix of the polynomial with `count`
// coefficients (lowest power first): work holds (count − 1)² doubles,
// eigen (count − 1) (real, imaginary) pairs; a pair the QR step did
// not reach is NaN. Always 0.
int CompanionEigenvalues(const double* c, int count, double* work, double* eigen);

// E = √((R + p1)² − 2(R + p1)(R + p2)·cos α + (R + p2)²) / sin α − R.
double CalcExternalDistance(double p1, double p2, double R, double alpha);
// The external distance of the curve R with spirals Ls1 and Ls2.
double CalUnsymHhqxE(double Ls1, double Ls2, double R, double alpha);

// From the entry tangent T: type 0 solves R, 1 Ls1, 2 Ls2. (An exit tangent
// is solved as the entry tangent of the curve run backwards: swap Ls1, Ls2.)
int SolveUnsymCurveByT(double T, double alpha, int type, double& R, double& Ls1, double& Ls2);
// Equal spirals Ls from the tangent T: type 0 solves R, 1 Ls; a spiral length
// whose tangent before refinement exceeds maxT is refused (1e30: no bound).
int SolveSymCurveByT(double T, double alpha, int type, double& R, double& Ls, double maxT);
// Equal spirals from the external distance E: type 0 solves R, 1 Ls.
int SolveSymCurveByE(double E, double alpha, int type, double& R, double& Ls);
// From E with R known: type 1 solves Ls1, any other Ls2.
int SolveUnsymCurveByE(double E, double R, double alpha, int type, double& Ls1, double& Ls2);

#pragma GCC visibility pop
