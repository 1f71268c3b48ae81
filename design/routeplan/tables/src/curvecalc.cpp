// Curve calculation and entity test functions of the plan alignment module.
#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/numbertext.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "drafting/rbutil.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

namespace {

// How far the two spiral angles may exceed the deflection of their curve.
constexpr double kSpiralAngleSlack = 0.001;
// Below this the Steffensen denominator counts as 0 and the plain step is taken.
constexpr double kSteffensenFlat = 0.0001;
// A subdiagonal value this small against its diagonal neighbours is 0.
constexpr double kMachineEps = std::numeric_limits<double>::epsilon();
// Rounds of the QR algorithm on one eigenvalue: an exceptional shift every
// kExceptionalShiftEvery rounds, failure after kMaxQrRounds.
constexpr int kExceptionalShiftEvery = 10;
constexpr int kMaxQrRounds = 60;

bool EntityName(AcDbObjectId id, ads_name& name) {
    return id.isValid() && acdbGetAdsName(name, id) == Acad::eOk;
}

// True when the entity is of one of the classes T (or derived from one).
template <class... T> bool IsKind(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (!id.isValid() || acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool kind = (entity->isKindOf(T::desc()) || ...);
    entity->close();
    return kind;
}

} // namespace

CString FormatDoubleTrimZero(double x) {
    return DL::FormatString(x, 3, false);
}

CString GetEntStakeAppName(AcDbObjectId id) {
    ads_name name;
    if (!EntityName(id, name)) return CString();
    // Goes in as the pattern to look for and comes back as the name found.
    CString app = L"DOZI_*";
    if (!KV::GetEntAppName(name, app)) return CString();
    return app;
}

bool IsLineEnt(AcDbObjectId id) {
    return IsKind<AcDbLine>(id);
}

bool IsArcEnt(AcDbObjectId id) {
    return IsKind<AcDbArc>(id);
}

bool IsCurveDataEnt(AcDbObjectId id) {
    if (!IsKind<AcDbPolyline, AcDbArc>(id)) return false;
    ads_name name;
    if (!EntityName(id, name)) return false;
    CString app = L"KVVRHHQX-*";
    return KV::GetEntAppName(name, app);
}

// Each tangent combines the shifts p of both ends with the q of its own end. With equal spirals
// both forms reduce to (R + p)·tan(alpha/2) + q. The sine of alpha must not be 0, as both forms
// divide by it.
double CalUnsymHhqxT(double R, double Ls1, double Ls2, double alpha, bool second) {
    double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    HhqxGlobe::CalHhqxPQ(Ls1, R, p1, q1);
    HhqxGlobe::CalHhqxPQ(Ls2, R, p2, q2);
    if (second) return (R + p1 - (R + p2) * std::cos(alpha)) / std::sin(alpha) + q2;
    return (R + p2 - (R + p1) * std::cos(alpha)) / std::sin(alpha) + q1;
}

// With R = 300 and alpha = 0.7, spirals of 210 each turn 0.35 + 0.35 and just fit, with no arc
// between them; 211 each exceed the deflection by 0.0033 and do not. The sign of alpha plays no
// part.
bool IsHhqxFit(double R, double Ls1, double Ls2, double alpha) {
    if (Ls1 < 0 || Ls2 < 0 || R <= 0) return false;
    return Ls1 / (2 * R) + Ls2 / (2 * R) - std::fabs(alpha) <= kSpiralAngleSlack;
}

// The shifts p1 and p2 come from the values passed in. For kinds 1 and 2 the shift of the sought
// radius is therefore that of the old radius, and the result is only one step towards the
// solution; CalFitCurvePara repeats it. For kinds 3 and 4 the old length matters only through the
// sign test of its shift.
double CalTangentFitPara(double R1, double R2, double Ls1, double Ls2, double alpha1, double alpha2, double e,
                         int kind) {
    const double p1 = HhQx::Cal_HHQX_P(R1, Ls1);
    const double p2 = HhQx::Cal_HHQX_P(R2, Ls2);
    if (p1 < 0 || p2 < 0) return -1;
    const double t1 = std::tan(alpha1 / 2);
    const double t2 = std::tan(alpha2 / 2);
    double result = -1;
    switch (kind) {
    case 1:
        result = (e - (R2 + p2) * t2) / t1 - p1;
        break;
    case 2:
        result = (e - (R1 + p1) * t1) / t2 - p2;
        break;
    // o is the R1 + p1 that the equation asks for. Taking p1 as Ls1²/(24·R1) then gives the
    // length: R1 = 300 and o = 300.5 lead to √(24·300·0.5) = 60. With o below R1 there is no real
    // length.
    case 3: {
        const double o = (e - (R2 + p2) * t2) / t1;
        const double radicand = 24 * R1 * (o - R1);
        if (radicand < 0) return -1;
        result = std::sqrt(radicand);
        break;
    }
    case 4: {
        const double o = (e - (R1 + p1) * t1) / t2;
        const double radicand = 24 * R2 * (o - R2);
        if (radicand < 0) return -1;
        result = std::sqrt(radicand);
        break;
    }
    default:
        return -1;
    }
    // A division by a zero tangent gives no number: no value either.
    if (!(result >= 0) || !std::isfinite(result)) return -1;
    return result;
}

namespace {

// The parameters of CalFitCurvePara and the one its kind fits.
struct FitParams {
    double *R1, *R2, *Ls1, *Ls2;
    double g1, g2, e;
    int kind;

    void Set(double x) const {
        switch (kind) {
        case 1:
            *R1 = x;
            break;
        case 2:
            *R2 = x;
            break;
        case 3:
            *Ls1 = x;
            break;
        case 4:
            *Ls2 = x;
            break;
        // The spirals take half of each deflection: g1 = 0.6, g2 = 0.3 and x = 200 give R2 = 400
        // and lengths of 60, so each spiral turns 0.15 on the first curve and 0.075 on the second.
        case 5:
            *R1 = x;
            *R2 = x * g1 / g2;
            *Ls1 = *Ls2 = g1 * x / 2;
            break;
        default:
            break;
        }
    }
    double Eval() const { return CalTangentFitPara(*R1, *R2, *Ls1, *Ls2, g1, g2, e, kind == 5 ? 1 : kind); }
};

} // namespace

// Each round applies CalTangentFitPara twice, from x to c to w, and extrapolates to the value the
// step would leave unchanged. For a step 0.5·x + 10 from x = 0, c = 10, w = 15 and n = -5, so next
// = 15 + 5 = 20, the exact answer. After maxRounds rounds the last value is returned whether or
// not tol was met.
double CalFitCurvePara(double tol, int maxRounds, double* R1, double* R2, double* Ls1, double* Ls2, double g1,
                       double g2, double e, int kind, double x0) {
    if (R1 == nullptr || R2 == nullptr || Ls1 == nullptr || Ls2 == nullptr) return -1;
    const FitParams fit{R1, R2, Ls1, Ls2, g1, g2, e, kind};
    double x = x0;
    for (int round = 0; round < maxRounds; ++round) {
        fit.Set(x);
        const double c = fit.Eval();
        if (c == -1) return -1;
        fit.Set(c);
        const double w = fit.Eval();
        if (w == -1) return -1;
        fit.Set(w);
        const double n = x + w - 2 * c;
        // n goes to 0 as the three values draw together, so close to the solution w is taken
        // without the division.
        const double next = std::fabs(n) < kSteffensenFlat ? w : w - (w - c) * (w - c) / n;
        const bool done = std::fabs(next - x) < tol;
        x = next;
        if (done) break;
    }
    // The loop leaves w in the parameters; this puts the extrapolated value there.
    fit.Set(x);
    return x;
}

SquareMatrix* NewSquareMatrix(int n) {
    const int order = n - 1;
    if (order < 1) return nullptr;
    const auto side = static_cast<std::size_t>(order);
    // Dividing the limit twice tests side · side · sizeof(double) without forming a product that
    // could overflow.
    if (side > std::numeric_limits<std::size_t>::max() / sizeof(double) / side)
        return nullptr; // no such buffer
    const std::size_t count = side * side;
    auto* matrix = new (std::nothrow) SquareMatrix;
    if (matrix == nullptr) return nullptr;
    matrix->data = new (std::nothrow) double[count]();
    if (matrix->data == nullptr) {
        delete matrix;
        return nullptr;
    }
    matrix->order = order;
    return matrix;
}

void FreeSquareMatrix(SquareMatrix* matrix) {
    if (matrix == nullptr) return;
    delete[] matrix->data;
    delete matrix;
}

// n is the degree, so a holds n + 1 values and a[n] must not be 0. For x² - 3x + 2 the rows are 0,
// -2 and 1, 3, with the roots 1 and 2 as eigenvalues. The result is upper Hessenberg, the form
// CalcHessenbergEigen needs.
void BuildCompanionMatrix(const double* a, int n, double* m) {
    if (a == nullptr || m == nullptr || n < 1) return;
    for (int i = 0; i < n * n; ++i)
        m[i] = 0;
    for (int i = 0; i + 1 < n; ++i)
        m[(i + 1) * n + i] = 1;
    for (int i = 0; i < n; ++i)
        m[i * n + n - 1] = -a[i] / a[n];
}

// Dividing row i and multiplying column i by the same f keeps the eigenvalues and the diagonal
// while bringing the two sums together. Zeros stay zeros, so a Hessenberg matrix remains one.
void BalanceMatrix(double* m, int n) {
    if (m == nullptr || n < 1) return;
    constexpr double radix = 2;
    constexpr double radixSquared = radix * radix;
    bool scaled = true;
    while (scaled) {
        scaled = false;
        for (int i = 0; i < n; ++i) {
            double r = 0, c = 0;
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                c += std::fabs(m[j * n + i]);
                r += std::fabs(m[i * n + j]);
            }
            // With a column sum of 0 and a row sum above 0, the first loop below would never end.
            if (c == 0 || r == 0) continue;
            const double before = c + r;
            double f = 1;
            while (c < r / radix) {
                f *= radix;
                c *= radixSquared;
            }
            while (c > r * radix) {
                f /= radix;
                c /= radixSquared;
            }
            // c = 1 and r = 16 give f = 4: both sums become 4, and 8 is below 0.95 · 17, so the
            // scaling is applied. Asking for a clear gain keeps the sweeps from going on for tiny
            // improvements.
            if ((c + r) / f < 0.95 * before) {
                scaled = true;
                for (int j = 0; j < n; ++j)
                    m[i * n + j] /= f;
                for (int j = 0; j < n; ++j)
                    m[j * n + i] *= f;
            }
        }
    }
}

// Works from the bottom up: last ends the part still unsolved, and low starts the block cut off by
// a negligible subdiagonal value. A block of one or two rows yields its roots directly and is
// dropped; a larger one gets another QR step.
int CalcHessenbergEigen(double* m, int n, double* roots) {
    if (m == nullptr || roots == nullptr || n < 1) return -1;
    for (int i = 0; i < 2 * n; ++i)
        roots[i] = std::numeric_limits<double>::quiet_NaN();
    auto a = [m, n](int i, int j) -> double& { return m[i * n + j]; };
    auto setRoot = [roots](int i, double re, double im) {
        roots[2 * i] = re;
        roots[2 * i + 1] = im;
    };
    auto withSign = [](double magnitude, double sign) {
        return sign >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude);
    };

    // A scale for a subdiagonal whose diagonal neighbours are both 0.
    double norm = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i > 0 ? i - 1 : 0; j < n; ++j)
            norm += std::fabs(a(i, j));

    int last = n - 1;
    // Sum of what the exceptional shifts took from the diagonal, added back to each root.
    double shift = 0;
    double p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0;
    while (last >= 0) {
        int rounds = 0;
        int low = 0;
        do {
            // Look for a negligible subdiagonal value from the bottom.
            for (low = last; low >= 1; --low) {
                double diag = std::fabs(a(low - 1, low - 1)) + std::fabs(a(low, low));
                if (diag == 0) diag = norm;
                const double sub = std::fabs(a(low, low - 1));
                if (sub == 0 || sub < kMachineEps * diag) {
                    a(low, low - 1) = 0;
                    break;
                }
            }
            if (low < 0) low = 0;
            x = a(last, last);
            if (low == last) { // one real root
                setRoot(last, x + shift, 0);
                --last;
                break;
            }
            y = a(last - 1, last - 1);
            w = a(last, last - 1) * a(last - 1, last);
            if (low == last - 1) { // a 2 × 2 block: a real or complex pair
                p = 0.5 * (y - x);
                q = p * p + w;
                z = std::sqrt(std::fabs(q));
                x += shift;
                if (q >= 0) {
                    // Giving both terms the same sign avoids cancellation; the other root follows
                    // from w. For the rows 0, -2 and 1, 3: p = -1.5 and w = -2 give z = -2, hence
                    // the roots 3 - 2 = 1 and 3 - 1 = 2.
                    z = p + withSign(z, p);
                    const double second = z != 0 ? x - w / z : x + z;
                    setRoot(last - 1, x + z, 0);
                    setRoot(last, second, 0);
                } else {
                    setRoot(last - 1, x + p, z);
                    setRoot(last, x + p, -z);
                }
                last -= 2;
                break;
            }
            if (rounds == kMaxQrRounds) return -1;
            if (rounds > 0 && rounds % kExceptionalShiftEvery == 0) {
                shift += x;
                for (int i = 0; i <= last; ++i)
                    a(i, i) -= x;
                s = std::fabs(a(last, last - 1)) + std::fabs(a(last - 1, last - 2));
                // Replaces the shifts from the last 2 × 2 block by a complex pair with sum 1.5·s
                // and product s², to break a cycle that makes no progress.
                x = y = 0.75 * s;
                w = -0.4375 * s * s;
            }
            ++rounds;
            // Where the double-shift step starts: two small subdiagonals in a row.
            int start = last - 2;
            for (; start >= low; --start) {
                z = a(start, start);
                r = x - z;
                s = y - z;
                // The division is possible because the search above found no negligible
                // subdiagonal value inside the block, so a(start + 1, start) is not 0.
                p = (r * s - w) / a(start + 1, start) + a(start, start + 1);
                q = a(start + 1, start + 1) - z - r - s;
                r = a(start + 2, start + 1);
                s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                p /= s;
                q /= s;
                r /= s;
                // Leaves before start - 1 is used, which would be outside the matrix when low is
                // 0.
                if (start == low) break;
                const double u = std::fabs(a(start, start - 1)) * (std::fabs(q) + std::fabs(r));
                const double v = std::fabs(p) * (std::fabs(a(start - 1, start - 1)) + std::fabs(z) +
                                                 std::fabs(a(start + 1, start + 1)));
                if (u <= kMachineEps * v) break;
            }
            for (int i = start + 2; i <= last; ++i) {
                a(i, i - 2) = 0;
                if (i != start + 2) a(i, i - 3) = 0;
            }
            // The double-shift QR step on rows and columns low..last.
            for (int k = start; k <= last - 1; ++k) {
                // After the first pass, p, q and r are the bulge that the previous reflection
                // pushed down. The last pass has only two rows left, so r is 0.
                if (k != start) {
                    p = a(k, k - 1);
                    q = a(k + 1, k - 1);
                    r = k != last - 1 ? a(k + 2, k - 1) : 0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    if (x != 0) {
                        p /= x;
                        q /= x;
                        r /= x;
                    }
                }
                // s takes the sign of p so that p += s below cannot cancel.
                s = withSign(std::sqrt(p * p + q * q + r * r), p);
                if (s == 0) continue;
                if (k == start) {
                    if (low != start) a(k, k - 1) = -a(k, k - 1);
                } else {
                    // x still holds the scale divided out above, and multiplying by it restores
                    // the entry's true size.
                    a(k, k - 1) = -s * x;
                }
                p += s;
                x = p / s;
                y = q / s;
                z = r / s;
                q /= p;
                r /= p;
                // Columns beyond last and rows above low are left alone: the eigenvalues of the
                // block do not need them, but m does not end as a full triangular form.
                for (int j = k; j <= last; ++j) {
                    p = a(k, j) + q * a(k + 1, j);
                    if (k != last - 1) {
                        p += r * a(k + 2, j);
                        a(k + 2, j) -= p * z;
                    }
                    a(k + 1, j) -= p * y;
                    a(k, j) -= p * x;
                }
                const int rowEnd = last < k + 3 ? last : k + 3;
                for (int i = low; i <= rowEnd; ++i) {
                    p = x * a(i, k) + y * a(i, k + 1);
                    if (k != last - 1) {
                        p += z * a(i, k + 2);
                        a(i, k + 2) -= p * r;
                    }
                    a(i, k + 1) -= p * q;
                    a(i, k) -= p;
                }
            }
        } while (low < last - 1);
    }
    return 0;
}
