// The biharmonic Green's function to about twice the digits of double, for
// v4's exact residual and its terms of large weights: the values in double
// carry the rounding of the squared distance, the logarithm and the
// products; these hold far more of the exact ones, at the cost of a few
// dozen operations each (the long double logarithm costs about twice as
// much). And the sum of such products.
// Private to the library; exported for its tests.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

namespace numeric {

// hi + lo, |lo| at most half an ulp of hi.
struct DoubleDouble {
    double hi = 0;
    double lo = 0;
};

// g(r) = r²(ln r − 1) (g(0) = 0) at the exact distance r between (ax, ay) and
// (bx, by), within about 2⁻⁶²·r²(|ln r| + 1).
DoubleDouble exactGreen(double ax, double ay, double bx, double by);

// The same for the `count` pairs (ax[i], ay[i]), (bx, by): g = hi[i] + lo[i];
// several at a time, about four times as fast as one by one.
void exactGreens(const double* ax, const double* ay, std::size_t count, double bx, double by, double* hi,
                 double* lo);

// Σ (aHi[i] + aLo[i])·(bHi[i] + bLo[i]) over `count` terms, within about
// 2⁻¹⁰⁰ of Σ |a|·|b|.
DoubleDouble exactDot(const double* aHi, const double* aLo, const double* bHi, const double* bLo, std::size_t count);

// One column k of a symmetric product z − G·w in two doubles: with g =
// gHi + gLo its values at the rows i < count (= k) and w = wHi + wLo,
// subtracts g_i·w_k from r_i = rHi[i] + rLo[i] for each row, and returns
// Σ_i g_i·w_i, each within about 2⁻¹⁰⁰ of its terms' sizes.
DoubleDouble subtractColumn(const double* gHi, const double* gLo, const double* wHi, const double* wLo,
                            std::size_t count, double wkHi, double wkLo, double* rHi, double* rLo);

} // namespace numeric

#pragma GCC visibility pop
