// Curve parameter solvers: polynomial candidates checked against the full
// tangent and external-distance formulas.
#include "routeplan/curves/solvers.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curveformulas.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A root must exceed this to count as positive.
constexpr double kLeastPositiveRoot = 1e-6;
// How close the full formula must come to the target before a candidate is
// taken without refinement: tangents when R is sought, and external
// distances; tangents when a spiral of an unequal curve is sought.
constexpr double kCloseEnough = 0.0001;
constexpr double kCloseEnoughSpiral = 0.001;
// The fixed-point refinement: the tangent iteration and the
// external-distance iteration with their tolerances and step limit.
constexpr double kTangentRefineTol = 1e-6;
constexpr double kDistanceRefineTol = 0.001;
constexpr double kRefineSteps = 1000;
// Which of R, Ls1, Ls2 the refinement seeks.
constexpr int kSeekR = 1;
constexpr int kSeekLs1 = 2;
constexpr int kSeekLs2 = 3;

struct Refinement {
    HhqxGlobe::eFUN kind;
    double tolerance;
    int seek;
};

constexpr Refinement kByTangent{HhqxGlobe::eFUN1, kTangentRefineTol, 0};
constexpr Refinement kByDistance{HhqxGlobe::eFUN3, kDistanceRefineTol, 0};

Refinement Seeking(Refinement r, int seek) {
    r.seek = seek;
    return r;
}

// The common steps over the candidates: check, refine when it misses, test the
// curve. R, Ls1 and Ls2 are the caller's values (the sought one among them,
// `sought`); `value` gives the check value with x in the sought place and
// `fits` the validity. `admit` may refuse a candidate by its unrefined check
// value. The first accepted candidate is written into the sought value; with
// none it keeps its input. Returns the number accepted.
int Accept(const std::vector<double>& candidates, double target, double alpha, double tolerance,
           Refinement refine, double& R, double& Ls1, double& Ls2, double& sought,
           const std::function<double(double)>& value, const std::function<bool(double)>& fits,
           const std::function<bool(double)>& admit = nullptr) {
    const double input = sought;
    int accepted = 0;
    double first = input;
    for (double x : candidates) {
        const double v = value(x);
        if (!(v > 0)) continue;
        if (std::fabs(v - target) > tolerance) {
            x = HhqxGlobe::aitjin(refine.kind, refine.tolerance, kRefineSteps, R, Ls1, Ls2, target, alpha,
                                  refine.seek, x);
            // A refinement that gives up yields no candidate.
            if (!(x > 0) || !std::isfinite(x)) {
                sought = input;
                continue;
            }
            sought = x;
        }
        if (admit && !admit(v)) continue;
        if (!fits(x)) continue;
        if (accepted == 0) first = x;
        ++accepted;
    }
    sought = accepted > 0 ? first : input;
    return accepted;
}

std::vector<double> PositiveRoots(const double* c, int n) {
    std::vector<double> roots(static_cast<std::size_t>(n > 0 ? n : 0));
    const int count = PolyPositiveRealRoots(c, n, roots.data());
    roots.resize(static_cast<std::size_t>(count));
    return roots;
}

// The two-term spiral shift p and tangent offset q.
double ShortP(double L, double R) {
    return L * L / (24 * R) - std::pow(L, 4) / (2688 * std::pow(R, 3));
}
double ShortQ(double L, double R) {
    return L / 2 - std::pow(L, 3) / (240 * R * R);
}

} // namespace

int CompanionEigenvalues(const double* c, int count, double* work, double* eigen) {
    const int n = count - 1;
    if (c == nullptr || work == nullptr || eigen == nullptr || n < 1) return 0;
    BuildCompanionMatrix(c, n, work);
    BalanceMatrix(work, n);
    // A step that gives up leaves the eigenvalues it did not reach as NaN.
    CalcHessenbergEigen(work, n, eigen);
    return 0;
}

int PolyPositiveRealRoots(const double* c, int n, double* roots) {
    if (c == nullptr || roots == nullptr || n < 1 || c[n] == 0) return 0;
    std::vector<double> work(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::vector<double> eigen(2 * static_cast<std::size_t>(n));
    CompanionEigenvalues(c, n + 1, work.data(), eigen.data());
    int written = 0;
    for (int i = 0; i < n; ++i) {
        const double re = eigen[2 * i];
        const double im = eigen[2 * i + 1];
        if (re > kLeastPositiveRoot && im == 0) roots[written++] = re;
    }
    return written;
}

double CalcExternalDistance(double p1, double p2, double R, double alpha) {
    const double a = R + p1;
    const double b = R + p2;
    return std::sqrt(a * a - 2 * a * b * std::cos(alpha) + b * b) / std::sin(alpha) - R;
}

double CalUnsymHhqxE(double Ls1, double Ls2, double R, double alpha) {
    return CalcExternalDistance(HhQx::Cal_HHQX_P(R, Ls1), HhQx::Cal_HHQX_P(R, Ls2), R, alpha);
}

int SolveUnsymCurveByT(double T, double alpha, int type, double& R, double& Ls1, double& Ls2) {
    const double s = std::sin(alpha);
    const double co = std::cos(alpha);
    if (type == 0) {
        const double c[5] = {std::pow(Ls1, 4) * co - std::pow(Ls2, 4), -11.2 * std::pow(Ls1, 3) * s,
                             112 * (Ls2 * Ls2 - Ls1 * Ls1 * co), 2688 * (Ls1 / 2 - T) * s, 2688 * (1 - co)};
        return Accept(
            PositiveRoots(c, 4), T, alpha, kCloseEnough, Seeking(kByTangent, kSeekR), R, Ls1, Ls2, R,
            [&](double x) { return CalUnsymHhqxT(x, Ls1, Ls2, alpha); },
            [&](double x) { return IsHhqxFit(x, Ls1, Ls2, alpha); });
    }
    if (type == 1) {
        const double r3 = std::pow(R, 3);
        const double c[5] = {R * (1 - co) + Ls2 * Ls2 / (24 * R) - std::pow(Ls2, 4) / (2688 * r3) - T * s,
                             s / 2, -co / (24 * R), -s / (240 * R * R), co / (2688 * r3)};
        return Accept(
            PositiveRoots(c, 4), T, alpha, kCloseEnoughSpiral, Seeking(kByTangent, kSeekLs1), R, Ls1, Ls2,
            Ls1, [&](double x) { return CalUnsymHhqxT(R, x, Ls2, alpha); },
            [&](double x) { return IsHhqxFit(R, x, Ls2, alpha); });
    }
    if (type == 2) {
        const double p1 = ShortP(Ls1, R);
        const double q1 = ShortQ(Ls1, R);
        const double c[5] = {R * (1 - co) - p1 * co + q1 * s - T * s, 0, 1 / (24 * R), 0,
                             -1 / (2688 * std::pow(R, 3))};
        return Accept(
            PositiveRoots(c, 4), T, alpha, kCloseEnoughSpiral, Seeking(kByTangent, kSeekLs2), R, Ls1, Ls2,
            Ls2, [&](double x) { return CalUnsymHhqxT(R, Ls1, x, alpha); },
            [&](double x) { return IsHhqxFit(R, Ls1, x, alpha); });
    }
    return 0;
}

int SolveSymCurveByT(double T, double alpha, int type, double& R, double& Ls, double maxT) {
    const double t = std::tan(alpha / 2);
    if (type == 0) {
        const double c[5] = {t * std::pow(Ls, 4), 11.2 * std::pow(Ls, 3), -112 * t * Ls * Ls,
                             2688 * (T - Ls / 2), -2688 * t};
        return Accept(
            PositiveRoots(c, 4), T, alpha, kCloseEnough, Seeking(kByTangent, kSeekR), R, Ls, Ls, R,
            [&](double x) { return CalUnsymHhqxT(x, Ls, Ls, alpha); },
            [&](double x) { return IsHhqxFit(x, Ls, Ls, alpha); });
    }
    if (type == 1) {
        const double c[5] = {R * t - T, 0.5, t / (24 * R), -1 / (240 * R * R), -t / (2688 * std::pow(R, 3))};
        return Accept(
            PositiveRoots(c, 4), T, alpha, kCloseEnough, Seeking(kByTangent, kSeekLs1), R, Ls, Ls, Ls,
            [&](double x) { return CalUnsymHhqxT(R, x, x, alpha); },
            [&](double x) { return IsHhqxFit(R, x, x, alpha); }, [&](double v) { return v <= maxT; });
    }
    return 0;
}

int SolveSymCurveByE(double E, double alpha, int type, double& R, double& Ls) {
    const double c = std::cos(alpha / 2);
    if (type == 0) {
        const double k[5] = {std::pow(Ls, 4) / c, 0, -112 * Ls * Ls / c, 2688 * E, 2688 * (1 - 1 / c)};
        return Accept(
            PositiveRoots(k, 4), E, alpha, kCloseEnough, Seeking(kByDistance, kSeekR), R, Ls, Ls, R,
            [&](double x) { return CalUnsymHhqxE(Ls, Ls, x, alpha); },
            [&](double x) { return IsHhqxFit(x, Ls, Ls, alpha); });
    }
    if (type == 1) {
        const double k[5] = {2688 * std::pow(R, 3) * (E + (1 - 1 / c) * R), 0, -112 * R * R / c, 0, 1 / c};
        return Accept(
            PositiveRoots(k, 4), E, alpha, kCloseEnough, Seeking(kByDistance, kSeekLs1), R, Ls, Ls, Ls,
            [&](double x) { return CalUnsymHhqxE(x, x, R, alpha); },
            [&](double x) { return IsHhqxFit(R, x, x, alpha); });
    }
    return 0;
}

int SolveUnsymCurveByE(double E, double R, double alpha, int type, double& Ls1, double& Ls2) {
    const bool first = type == 1;
    const double k = ShortP(first ? Ls2 : Ls1, R);
    const double co = std::cos(alpha);
    const double s = std::sin(alpha);
    const double b = 2 * R - 2 * (R + k) * co;
    const double a = R * R + (R + k) * (R + k) - 2 * R * (R + k) * co - (E + R) * (E + R) * s * s;
    const double shiftPoly[3] = {a, b, 1};
    const std::vector<double> shifts = PositiveRoots(shiftPoly, 2);
    if (shifts.empty()) return 0;
    std::vector<double> lengths;
    for (double u : shifts) {
        const double poly[5] = {2688 * std::pow(R, 3) * u, 0, -112 * R * R, 0, 1};
        for (double x : PositiveRoots(poly, 4))
            lengths.push_back(x);
    }
    double Rv = R;
    double& sought = first ? Ls1 : Ls2;
    return Accept(
        lengths, E, alpha, kCloseEnough, Seeking(kByDistance, first ? kSeekLs1 : kSeekLs2), Rv, Ls1, Ls2,
        sought,
        [&](double x) { return first ? CalUnsymHhqxE(x, Ls2, R, alpha) : CalUnsymHhqxE(Ls1, x, R, alpha); },
        [&](double x) { return first ? IsHhqxFit(R, x, Ls2, alpha) : IsHhqxFit(R, Ls1, x, alpha); });
}
