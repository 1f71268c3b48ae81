#include "exactgreen.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace numeric {

namespace {

// ln 2 as a head of 42 bits, which any exponent times it keeps exactly, and
// its tail.
constexpr double kLn2Head = 0x1.62e42fefa38p-1;
constexpr double kLn2Tail = 0x1.ef35793c7673p-45;

// The logarithm's table: ln c (as hi + lo) and 1/c at c = i/256 for the c
// within 1/512 of a mantissa in [√½, √2).
constexpr int kTableFirst = 180, kTableLast = 363, kTableSize = kTableLast - kTableFirst + 1;
struct LogTable {
    std::array<double, kTableSize> lnHi, lnLo, inverse;
};

LogTable makeLogTable() {
    LogTable t;
    for (int i = kTableFirst; i <= kTableLast; ++i) {
        const long double c = static_cast<long double>(i) / 256;
        const long double ln = std::log(c);
        t.lnHi[i - kTableFirst] = static_cast<double>(ln);
        t.lnLo[i - kTableFirst] = static_cast<double>(ln - t.lnHi[i - kTableFirst]);
        t.inverse[i - kTableFirst] = static_cast<double>(1 / c);
    }
    return t;
}

const LogTable kLogTable = makeLogTable();

// x with the low 27 bits of its mantissa cleared: the product of two such
// heads, or of a head and a number of 27 bits, is exact.
double head(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0xFFFF'FFFF'F800'0000ULL);
}

// The Green's function of W pairs at once, each step over the W lanes
// before the next, so that the lanes' long chains of dependent operations
// overlap. Lane l is the pair (ax[l], ay[l]), (bx, by); its value is
// hi[l] + lo[l]. Every step is exact or its rounding is kept, to the end:
// - the coordinates' differences and their rounding (two-sum), the squares
//   from heads and tails, their sum: the squared distance as s + sLow (the
//   squares of the roundings are beyond it);
// - ln s: s = 2^k·m with m in [√½, √2), m = c·(1 + u) with c the nearest
//   i/256 (m − c is exact: they are within a factor of 2), |u| below 2⁻⁸·⁵,
//   u as hi + lo (its rounding found exactly: c has 9 bits), sLow's share
//   in the lo; ln(1 + u) − u by its series to u⁷ (u⁸/8 is below 2⁻⁷¹), in
//   Estrin's order; k·ln 2 + ln c + u by two-sums;
// - h = ln s/2 − 1 by a two-sum, and r²·h from heads and tails.
template <int W>
void greens(const double* ax, const double* ay, double bx, double by, double* hi, double* lo) {
    std::array<double, W> dx, dy, dxLow, dyLow, s, sLow;
    for (int l = 0; l < W; ++l) {
        dx[l] = ax[l] - bx;
        const double b = dx[l] - ax[l];
        dxLow[l] = (ax[l] - (dx[l] - b)) + (-bx - b);
        dy[l] = ay[l] - by;
        const double c = dy[l] - ay[l];
        dyLow[l] = (ay[l] - (dy[l] - c)) + (-by - c);
    }
    for (int l = 0; l < W; ++l) {
        const double xh = head(dx[l]), xt = dx[l] - xh, yh = head(dy[l]), yt = dy[l] - yh;
        const double px = xh * xh, py = yh * yh;
        const double low = xt * (2 * xh + xt) + yt * (2 * yh + yt) + 2 * (dx[l] * dxLow[l] + dy[l] * dyLow[l]);
        const double sum = px + py, b = sum - px;
        const double rounding = (px - (sum - b)) + (py - b) + low;
        s[l] = sum + rounding;
        sLow[l] = rounding - (s[l] - sum);
    }
    std::array<double, W> k, scale, m;
    std::array<int, W> index;
    for (int l = 0; l < W; ++l) {
        const auto bits = std::bit_cast<std::uint64_t>(s[l]);
        int e = static_cast<int>(bits >> 52) - 1023;
        double mantissa = std::bit_cast<double>((bits & 0x000F'FFFF'FFFF'FFFFULL) | 0x3FF0'0000'0000'0000ULL);
        if (mantissa >= M_SQRT2) {
            mantissa *= 0.5;
            ++e;
        }
        m[l] = mantissa;
        k[l] = e;
        scale[l] = std::bit_cast<double>(static_cast<std::uint64_t>(1023 - e) << 52); // 2^−k
        index[l] = static_cast<int>(mantissa * 256 + 0.5) - kTableFirst;
    }
    for (int l = 0; l < W; ++l) {
        const int i = index[l];
        const double c = (i + kTableFirst) / 256.0, f = m[l] - c, inverse = kLogTable.inverse[i];
        const double u = f * inverse, uh = head(u), ut = u - uh;
        const double uLow = (((f - uh * c) - ut * c) + sLow[l] * scale[l]) * inverse;
        const double u2 = u * u, u4 = u2 * u2;
        const double series =
            u2 * ((-0.5 + u * (1.0 / 3)) + u2 * (-0.25 + u * 0.2) + u4 * (-1.0 / 6 + u * (1.0 / 7))) - u * uLow;
        const double a = k[l] * kLn2Head, b = kLogTable.lnHi[i];
        const double s1 = a + b, b1 = s1 - a, e1 = (a - (s1 - b1)) + (b - b1);
        const double s2 = s1 + u, b2 = s2 - s1, e2 = (s1 - (s2 - b2)) + (u - b2);
        const double lnLow = e1 + e2 + (k[l] * kLn2Tail + kLogTable.lnLo[i] + uLow + series);
        // h = (s2 + lnLow)/2 − 1.
        const double half = s2 * 0.5, h = half - 1, bh = h - half;
        const double hLow = (half - (h - bh)) + (-1 - bh) + lnLow * 0.5;
        const double g = s[l] * h;
        const double sh = head(s[l]), st = s[l] - sh, hh = head(h), ht = h - hh;
        const double gLow = ((((sh * hh - g) + sh * ht) + st * hh) + st * ht) + s[l] * hLow + sLow[l] * h;
        hi[l] = g + gLow;
        lo[l] = gLow - (hi[l] - g);
    }
    // Nothing to take the logarithm of: g(0) = 0; squared distances below
    // 2⁻¹⁰⁰⁰ (not survey data) in double.
    for (int l = 0; l < W; ++l)
        if (!(s[l] >= 0x1p-1000)) {
            hi[l] = s[l] == 0 ? 0 : s[l] * (0.5 * std::log(s[l]) - 1);
            lo[l] = 0;
        }
}

constexpr int kLanes = 8;

// a·b as its rounded product and the error of that rounding, exactly (the
// heads and tails of a and b).
DoubleDouble twoProduct(double a, double b) {
    const double p = a * b;
    const double ah = head(a), at = a - ah, bh = head(b), bt = b - bh;
    return {p, (((ah * bh - p) + ah * bt) + at * bh) + at * bt};
}

} // namespace

DoubleDouble exactGreen(double ax, double ay, double bx, double by) {
    DoubleDouble g;
    greens<1>(&ax, &ay, bx, by, &g.hi, &g.lo);
    return g;
}

void exactGreens(const double* ax, const double* ay, std::size_t count, double bx, double by, double* hi,
                 double* lo) {
    std::size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) greens<kLanes>(ax + i, ay + i, bx, by, hi + i, lo + i);
    for (; i < count; ++i) greens<1>(ax + i, ay + i, bx, by, hi + i, lo + i);
}

DoubleDouble exactDot(const double* aHi, const double* aLo, const double* bHi, const double* bLo, std::size_t count) {
    double hi = 0, lo = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const DoubleDouble p = twoProduct(aHi[i], bHi[i]);
        const double s = hi + p.hi, b = s - hi;
        lo += ((hi - (s - b)) + (p.hi - b)) + p.lo + (aHi[i] * bLo[i] + aLo[i] * bHi[i]);
        hi = s;
    }
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

DoubleDouble subtractColumn(const double* gHi, const double* gLo, const double* wHi, const double* wLo,
                            std::size_t count, double wkHi, double wkLo, double* rHi, double* rLo) {
    // The column's sum in lanes, so that the lanes' chains overlap.
    constexpr int W = 4;
    std::array<double, W> sumHi{}, sumLo{};
    const double wkHead = head(wkHi), wkTail = wkHi - wkHead;
    const auto add = [&](std::size_t i, int l) {
        const double g = gHi[i], gh = head(g), gt = g - gh;
        // g·w_k from r_i.
        const double p = g * wkHi;
        const double pLow = (((gh * wkHead - p) + gh * wkTail) + gt * wkHead) + gt * wkTail + g * wkLo + gLo[i] * wkHi;
        const double s = rHi[i] - p, b = s - rHi[i];
        rLo[i] += ((rHi[i] - (s - b)) + (-p - b)) - pLow;
        rHi[i] = s;
        // g·w_i into the column's sum.
        const double wh = head(wHi[i]), wt = wHi[i] - wh;
        const double q = g * wHi[i];
        const double qLow = (((gh * wh - q) + gh * wt) + gt * wh) + gt * wt + g * wLo[i] + gLo[i] * wHi[i];
        const double t = sumHi[l] + q, c = t - sumHi[l];
        sumLo[l] += ((sumHi[l] - (t - c)) + (q - c)) + qLow;
        sumHi[l] = t;
    };
    std::size_t i = 0;
    for (; i + W <= count; i += W)
        for (int l = 0; l < W; ++l) add(i + l, l);
    for (; i < count; ++i) add(i, 0);
    double hi = 0, lo = 0;
    for (int l = 0; l < W; ++l) {
        const double s = hi + sumHi[l], b = s - hi;
        lo += ((hi - (s - b)) + (sumHi[l] - b)) + sumLo[l];
        hi = s;
    }
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

} // namespace numeric
