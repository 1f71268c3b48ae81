// The fixed-point solver with Aitken acceleration and the functions it
// iterates: basic curves from a tangent length or the external distance,
// the spiral from a line to a circle, the egg spiral, and S- and C-shaped
// pairs of spirals between two circles.
#include "roadcore/curves/curveformulas.h"

#include <cmath>

namespace HhqxGlobe {

namespace {

// Computations of one basic-curve function before it gives up.
constexpr int kMostRetries = 1001;
// What a retry adds to a value that came out not positive.
constexpr double kRetryStep = 10;

// The next value from compute(), which reads the sought value; a value that
// is not positive is written back increased by 10 and computed again.
template <class Compute> double Retry(double& sought, Compute compute) {
    for (int i = 0; i < kMostRetries; ++i) {
        const double value = compute();
        if (value > 0) return value;
        sought = value + kRetryStep;
    }
    return -1;
}

// The reference a basic-curve function seeks in this mode; null for a mode
// that seeks nothing.
double* Sought(double& R, double& L1, double& L2, int mode) {
    switch (mode) {
    case 1:
        return &R;
    case 2:
        return &L1;
    case 3:
        return &L2;
    default:
        return nullptr;
    }
}

struct Shifts {
    double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    Shifts(double R, double L1, double L2) {
        CalHhqxPQ(L1, R, p1, q1);
        CalHhqxPQ(L2, R, p2, q2);
    }
};

// The distance from the intersection point to the circle centre of a basic
// curve.
double CentreDistance(double R, const Shifts& s, double alpha) {
    const double a = R + s.p1, b = R + s.p2;
    return std::sqrt(a * a + b * b - 2 * a * b * std::cos(alpha)) / std::sin(alpha);
}

// The end of a spiral of length L at radius R in its own frame, less the
// circle's centre offsets: along the tangent and across it.
void SpiralEnd(double L, double R, double& along, double& across) {
    double x = 0, y = 0;
    CalHhqxPt(L, L, R, 20, x, y);
    const double tau = L / (2 * R);
    along = x - R * std::sin(tau);
    across = y + R * std::cos(tau);
}

// One step of the spiral-pair functions: the new estimate of `sought`.
double PairStep(double sought, double L1, double L2, double D, double R1, double R2, bool sShape,
                bool looseSign) {
    double a1 = 0, c1 = 0, a2 = 0, c2 = 0;
    SpiralEnd(L1, R1, a1, c1);
    SpiralEnd(L2, R2, a2, c2);
    const double Sx = a1 + a2;
    const double Sy = sShape ? c1 + c2 : c1 - c2;
    const double s = std::sqrt(std::fabs(D * D - Sy * Sy));
    // The loose sign takes a sum this little below zero as positive (metres).
    constexpr double kLooseSign = 0.001;
    const double sigma = (looseSign ? Sx > -kLooseSign : Sx >= 0) ? 1.0 : -1.0;
    return std::fabs(sought - Sx + sigma * s);
}

} // namespace

double fun1(double& R, double& L1, double& L2, double T1, double alpha, int mode, double x) {
    double* sought = Sought(R, L1, L2, mode);
    if (sought == nullptr) return x;
    *sought = x;
    const double c = std::cos(alpha), s = std::sin(alpha);
    if (mode == 1) {
        return Retry(R, [&] {
            const Shifts sh(R, L1, L2);
            return (sh.p1 * c + (T1 - sh.q1) * s - sh.p2) / (1 - c);
        });
    }
    if (mode == 2) {
        const double K = Shifts(R, L1, L2).p2 - T1 * s + R - R * c;
        return Retry(L1, [&] {
            const Shifts sh(R, L1, L2);
            return L1 + sh.p1 * c - sh.q1 * s - K;
        });
    }
    const Shifts fixed(R, L1, L2);
    const double K = (R + fixed.p1) * c + (T1 - fixed.q1) * s - R;
    return Retry(L2, [&] { return L2 + Shifts(R, L1, L2).p2 - K; });
}

double fun2(double& R, double& L1, double& L2, double T2, double alpha, int mode, double x) {
    double* sought = Sought(R, L1, L2, mode);
    if (sought == nullptr) return x;
    *sought = x;
    const double c = std::cos(alpha), s = std::sin(alpha);
    if (mode == 1) {
        return Retry(R, [&] {
            const Shifts sh(R, L1, L2);
            return (sh.p2 * c + (T2 - sh.q2) * s - sh.p1) / (1 - c);
        });
    }
    if (mode == 2) {
        const Shifts fixed(R, L1, L2);
        const double K = (R + fixed.p2) * c + (T2 - fixed.q2) * s - R;
        return Retry(L1, [&] { return L1 + Shifts(R, L1, L2).p1 - K; });
    }
    const double K = R + Shifts(R, L1, L2).p1 - R * c - T2 * s;
    return Retry(L2, [&] {
        const Shifts sh(R, L1, L2);
        return L2 + sh.p2 * c - sh.q2 * s - K;
    });
}

double fun3(double& R, double& L1, double& L2, double E, double alpha, int mode, double x) {
    double* sought = Sought(R, L1, L2, mode);
    if (sought == nullptr) return x;
    *sought = x;
    return Retry(*sought, [&] {
        const double D = CentreDistance(R, Shifts(R, L1, L2), alpha);
        if (mode == 1) return D - E;
        if (mode == 2) return L1 + D - R - E;
        return L2 + D - R - E;
    });
}

double fun4(double& R, double& L1, double& L2, double E, double alpha, int mode, double x) {
    double* sought = Sought(R, L1, L2, mode);
    if (sought == nullptr) return x;
    *sought = x;
    const Shifts sh(R, L1, L2);
    if (sh.p1 < 0 || sh.q1 < 0 || sh.p2 < 0 || sh.q2 < 0) return -1;
    const double r = CentreDistance(R, sh, alpha) - R - E;
    return r > 0 ? r : -1;
}

double fun5(double& L, double&, double&, double R, double d0, int, double x) {
    L = x;
    double xe = 0, ye = 0;
    CalHhqxPt(L, L, R, 20, xe, ye);
    const double beta = L / (2 * R);
    return std::sqrt(std::fabs(6 * R * (d0 - ye + L * L / (6 * R) - R * std::cos(beta))));
}

double fun6(double& A, double&, double& D, double R1, double R2, int, double x) {
    A = x;
    const double l1 = A * A / R1, l2 = A * A / R2;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CalHhqxPt(l1, l2, R2, 100, x1, y1);
    CalHhqxPt(l2, l2, R2, 100, x2, y2);
    if (y1 < 0 || y2 < 0) return -1;
    const double tau1 = l1 / (2 * R1), tau2 = l2 / (2 * R2);
    const double dy = (y1 + R1 * std::cos(tau1)) - (y2 + R2 * std::cos(tau2));
    const double dx = (x1 - R1 * std::sin(tau1)) - (x2 - R2 * std::sin(tau2));
    const double s = std::sqrt(std::fabs(D * D - dy * dy));
    return dx <= 0 ? std::fabs(A + dx + s) : std::fabs(A + dx - s);
}

double fun7(double& L2, double& k, double& D, double R1, double R2, int, double x) {
    L2 = x;
    return PairStep(L2, k * L2, L2, D, R1, R2, true, true);
}

double fun7_1(double& L2, double& L1, double& D, double R1, double R2, int, double x) {
    L2 = x;
    return PairStep(L2, L1, L2, D, R1, R2, true, true);
}

double fun7_2(double& L1, double& L2, double& D, double R1, double R2, int, double x) {
    L1 = x;
    return PairStep(L1, L1, L2, D, R1, R2, true, false);
}

double fun8(double& L2, double& k, double& D, double R1, double R2, int, double x) {
    L2 = x;
    return PairStep(L2, k * L2, L2, D, R1, R2, false, false);
}

double fun8_1(double& L2, double& L1, double& D, double R1, double R2, int, double x) {
    L2 = x;
    return PairStep(L2, L1, L2, D, R1, R2, false, false);
}

double fun8_2(double& L1, double& L2, double& D, double R1, double R2, int, double x) {
    L1 = x;
    return PairStep(L1, L1, L2, D, R1, R2, false, false);
}

namespace {

using FixedPointFunction = double (*)(double&, double&, double&, double, double, int, double);

FixedPointFunction Select(eFUN which) {
    switch (which) {
    case eFUN1:
        return fun1;
    case eFUN2:
        return fun2;
    case eFUN3:
        return fun3;
    case eFUN5:
        return fun5;
    case eFUN6:
        return fun6;
    case eFUN7:
        return fun7;
    case eFUN7_1:
        return fun7_1;
    case eFUN7_2:
        return fun7_2;
    case eFUN8:
        return fun8;
    case eFUN8_1:
        return fun8_1;
    case eFUN8_2:
        return fun8_2;
    default:
        return nullptr; // eFUN4 and anything outside the table
    }
}

// An Aitken estimate this near zero is the root.
constexpr double kZeroRoot = 1e-5;

} // namespace

double aitjin(eFUN which, double tolerance, double maxIterations, double& first, double& second,
              double& third, double a, double b, int mode, double start) {
    const FixedPointFunction phi = Select(which);
    if (phi == nullptr) return 0;
    double x = start;
    for (int count = 0; count < maxIterations; ++count) {
        const double x1 = phi(first, second, third, a, b, mode, x);
        if (which != eFUN5 && x1 < 0) return 0;
        const double x2 = phi(first, second, third, a, b, mode, x1);
        const double denominator = x2 - 2 * x1 + x;
        // A zero denominator means x, x1 and x2 stand still or move evenly:
        // x2 is then the next estimate (an exact fixed point is x2 itself).
        const double xn = denominator == 0 ? x2 : x2 - (x2 - x1) * (x2 - x1) / denominator;
        if (std::fabs(xn - x) < tolerance) return xn;
        if (std::fabs(xn) < kZeroRoot) return xn;
        x = xn;
    }
    return 0;
}

} // namespace HhqxGlobe
