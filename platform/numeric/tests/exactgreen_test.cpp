// The Green's function to twice the digits of double, against long double
// (64 bits of mantissa, within an ulp of its own: 2⁻⁶³).
#include "exactgreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kEast = 500000.0, kNorth = 3000000.0;

// g(r) = r²(ln r − 1) of the exact distance, in long double, and the size
// r²(|ln r| + 1) its error is measured in.
long double LongGreen(double ax, double ay, double bx, double by, long double& size) {
    const long double dx = static_cast<long double>(ax) - bx, dy = static_cast<long double>(ay) - by;
    const long double r2 = dx * dx + dy * dy;
    if (r2 == 0) {
        size = 0;
        return 0;
    }
    const long double ln = 0.5L * std::log(r2);
    size = r2 * (std::fabs(ln) + 1);
    return r2 * (ln - 1);
}

// Distances from a millimetre to 100 km at survey coordinates, in every
// direction: r = 1 and r = e (where g changes sign), powers of two, the
// mantissas at the ends of the logarithm's table and between.
TEST(ExactGreen, HoldsTwiceTheDigitsOfDouble) {
    std::vector<double> distances{0.001, 0.0015, 0.5, 1, std::exp(1.0), 2, 4, 1024, 1e5, 0.7071, 1.4142, 1.41421356};
    for (double r = 0.001; r < 2e5; r *= 1.37) distances.push_back(r);
    std::vector<double> ax, ay;
    const double bx = kEast + 123.456789, by = kNorth + 987.654321;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        const double angle = 0.7 * static_cast<double>(k);
        ax.push_back(bx + distances[k] * std::cos(angle));
        ay.push_back(by + distances[k] * std::sin(angle));
    }
    ax.push_back(bx); // the point itself: g(0) = 0
    ay.push_back(by);
    std::vector<double> hi(ax.size()), lo(ax.size());
    numeric::exactGreens(ax.data(), ay.data(), ax.size(), bx, by, hi.data(), lo.data());
    for (std::size_t k = 0; k < ax.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "r = " << std::hypot(ax[k] - bx, ay[k] - by));
        long double size = 0;
        const long double g = LongGreen(ax[k], ay[k], bx, by, size);
        const long double off = std::fabs(static_cast<long double>(hi[k]) + lo[k] - g);
        EXPECT_LE(off, std::ldexp(size, -61));
        // One at a time, the same.
        const numeric::DoubleDouble one = numeric::exactGreen(ax[k], ay[k], bx, by);
        EXPECT_EQ(one.hi, hi[k]);
        EXPECT_EQ(one.lo, lo[k]);
    }
    EXPECT_EQ(hi.back(), 0);
    EXPECT_EQ(lo.back(), 0);
}

// Products of two doubles each summed to far below double's rounding,
// against long double sums of terms that cancel to a small part of them.
TEST(ExactGreen, ExactDotKeepsWhatCancels) {
    const std::vector<double> aHi{1e10, -1e10, 3.5, 1.0 / 3}, aLo{1e-7, 0, 0, 1.0 / 3 * 0x1p-54};
    const std::vector<double> bHi{1 + 0x1p-40, 1, 2, 3}, bLo{0, 0x1p-60, 0, 0};
    const numeric::DoubleDouble dot = numeric::exactDot(aHi.data(), aLo.data(), bHi.data(), bLo.data(), aHi.size());
    long double expected = 0;
    for (std::size_t k = 0; k < aHi.size(); ++k)
        expected += (static_cast<long double>(aHi[k]) + aLo[k]) * (static_cast<long double>(bHi[k]) + bLo[k]);
    EXPECT_LE(std::fabs(static_cast<long double>(dot.hi) + dot.lo - expected), std::ldexp(2e10L, -62));
}

} // namespace
