// Knot vectors and NURBS curves (2d and 3d).
//
// Evaluation follows the standard algorithms: the knot span by binary
// search, the basis functions and their derivatives by the Cox-de Boor
// recurrence, rational derivatives from the homogeneous ones. Knot insertion
// is Boehm's; interpolation through fit points solves the banded collocation
// system (without pivoting: the B-spline collocation matrix is totally
// positive).
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/nurbcurve2d.h"
#include "ge/nurbcurve3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// ================================================================ AcGeKnotVector

AcGeKnotVector::AcGeKnotVector(int arrSize, int arrGrowSize) : mData(arrSize, arrGrowSize) {}

AcGeKnotVector::AcGeKnotVector(int size, const double source[], double tol) {
    set(size, source, tol);
}

AcGeKnotVector::AcGeKnotVector(const AcGeDoubleArray& source, double tol) : mData(source), mTol(tol) {}

AcGeKnotVector& AcGeKnotVector::set(int size, const double source[], double tol) {
    mData.removeAll();
    for (int i = 0; i < size; ++i)
        mData.append(source[i]);
    mTol = tol;
    return *this;
}

bool AcGeKnotVector::isEqualTo(const AcGeKnotVector& other) const {
    if (other.length() != length()) return false;
    for (int i = 0; i < length(); ++i)
        if (std::fabs(mData[i] - other.mData[i]) > mTol) return false;
    return true;
}

int AcGeKnotVector::multiplicityAt(int i) const {
    return multiplicityAt(mData[i]);
}

int AcGeKnotVector::multiplicityAt(double param) const {
    int m = 0;
    for (double k : mData)
        if (std::fabs(k - param) <= mTol) ++m;
    return m;
}

int AcGeKnotVector::numIntervals() const {
    int n = 0;
    for (int i = 0; i + 1 < length(); ++i)
        if (mData[i + 1] - mData[i] > mTol) ++n;
    return n;
}

int AcGeKnotVector::getInterval(int ord, double par, AcGeInterval& interval) const {
    const int p = ord - 1;
    const int n = length() - ord - 1; // last control point index
    if (n < p || p < 0) return -1;
    if (par < mData[p] - mTol || par > mData[n + 1] + mTol) return -1;
    int k = p;
    while (k < n && par >= mData[k + 1])
        ++k;
    interval.set(mData[k], mData[k + 1]);
    return k;
}

void AcGeKnotVector::getDistinctKnots(AcGeDoubleArray& knots, AcGeIntArray* multiplicity) const {
    for (int i = 0; i < length(); ++i) {
        if (!knots.isEmpty() && std::fabs(mData[i] - knots.last()) <= mTol) {
            if (multiplicity) ++multiplicity->last();
            continue;
        }
        knots.append(mData[i]);
        if (multiplicity) multiplicity->append(1);
    }
}

bool AcGeKnotVector::contains(double param) const {
    return !isEmpty() && param >= startParam() - mTol && param <= endParam() + mTol;
}

bool AcGeKnotVector::isOn(double knot) const {
    return multiplicityAt(knot) > 0;
}

AcGeKnotVector& AcGeKnotVector::reverse() {
    const double a = startParam(), b = endParam();
    mData.reverse();
    for (double& k : mData)
        k = a + b - k;
    return *this;
}

AcGeKnotVector& AcGeKnotVector::removeAt(int index) {
    mData.removeAt(index);
    return *this;
}

AcGeKnotVector& AcGeKnotVector::removeSubVector(int startIndex, int endIndex) {
    mData.removeSubArray(startIndex, endIndex);
    return *this;
}

AcGeKnotVector& AcGeKnotVector::insertAt(int index, double u, int multiplicity) {
    for (int i = 0; i < multiplicity; ++i)
        mData.insertAt(index, u);
    return *this;
}

AcGeKnotVector& AcGeKnotVector::insert(double u) {
    int i = 0;
    while (i < length() && mData[i] <= u)
        ++i;
    mData.insertAt(i, u);
    return *this;
}

int AcGeKnotVector::append(double knot) {
    return mData.append(knot);
}

AcGeKnotVector& AcGeKnotVector::setRange(double lower, double upper) {
    const double a = startParam(), b = endParam();
    if (b - a <= 0.0) return *this;
    for (double& k : mData)
        k = lower + (k - a) * (upper - lower) / (b - a);
    return *this;
}

// ================================================================ the algorithms

namespace {

template <class P> constexpr int dimOf();
template <> constexpr int dimOf<AcGePoint2d>() {
    return 2;
}
template <> constexpr int dimOf<AcGePoint3d>() {
    return 3;
}

template <class P> P makePoint(const double* c);
template <> AcGePoint2d makePoint<AcGePoint2d>(const double* c) {
    return {c[0], c[1]};
}
template <> AcGePoint3d makePoint<AcGePoint3d>(const double* c) {
    return {c[0], c[1], c[2]};
}

template <class V> V makeVector(const double* c);
template <> AcGeVector2d makeVector<AcGeVector2d>(const double* c) {
    return {c[0], c[1]};
}
template <> AcGeVector3d makeVector<AcGeVector3d>(const double* c) {
    return {c[0], c[1], c[2]};
}

int findSpan(int n, int p, double u, const AcGeKnotVector& U) {
    if (u >= U[n + 1]) {
        // The last non-empty span.
        int k = n;
        while (k > p && U[k] >= U[n + 1])
            --k;
        return k;
    }
    if (u <= U[p]) {
        int k = p;
        while (k < n && U[k + 1] <= U[p])
            ++k;
        return k;
    }
    int lo = p, hi = n + 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (u < U[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

// ders[k][j]: k-th derivative of basis function span − p + j at u.
std::vector<std::vector<double>> basisDerivs(int span, double u, int p, int nd, const AcGeKnotVector& U) {
    std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0));
    std::vector<double> left(p + 1), right(p + 1);
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    std::vector<std::vector<double>> ders(nd + 1, std::vector<double>(p + 1, 0.0));
    for (int j = 0; j <= p; ++j)
        ders[0][j] = ndu[j][p];
    std::vector<std::vector<double>> a(2, std::vector<double>(p + 1, 0.0));
    for (int r = 0; r <= p; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= std::min(nd, p); ++k) {
            double d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
                d = a[s2][0] * ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    double factor = p;
    for (int k = 1; k <= std::min(nd, p); ++k) {
        for (int j = 0; j <= p; ++j)
            ders[k][j] *= factor;
        factor *= (p - k);
    }
    return ders;
}

double binomial(int n, int k) {
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Point and derivatives of a (possibly rational) B-spline.
template <class P, class V, class PA, class VA>
P evaluate(int p, const AcGeKnotVector& U, const PA& pts, const AcGeDoubleArray& weights, double u, int nd,
           VA& derivs) {
    constexpr int D = dimOf<P>();
    const int n = pts.length() - 1;
    if (n < p || p < 0 || U.length() != n + p + 2) {
        for (int k = 0; k < nd; ++k)
            derivs.append(V());
        return pts.isEmpty() ? P() : pts[0];
    }
    const int span = findSpan(n, p, u, U);
    const auto ders = basisDerivs(span, u, p, nd, U);
    // Homogeneous derivatives A(k) (weighted coordinates) and w(k), taken
    // relative to the span's first control point: at survey coordinates the
    // derivatives would otherwise be differences of large numbers, noisy
    // enough to keep the adaptive length integration refining to its depth.
    const P origin = pts[span - p];
    std::vector<std::array<double, D + 1>> aw(nd + 1);
    for (int k = 0; k <= nd; ++k) {
        aw[k].fill(0.0);
        if (k > p) continue;
        for (int j = 0; j <= p; ++j) {
            const int i = span - p + j;
            const double w = weights.isEmpty() ? 1.0 : weights[i];
            for (int c = 0; c < D; ++c)
                aw[k][c] += ders[k][j] * (pts[i][c] - origin[c]) * w;
            aw[k][D] += ders[k][j] * w;
        }
    }
    std::vector<std::array<double, D>> ck(nd + 1);
    for (int k = 0; k <= nd; ++k) {
        std::array<double, D> v;
        for (int c = 0; c < D; ++c)
            v[c] = aw[k][c];
        for (int i = 1; i <= k; ++i)
            for (int c = 0; c < D; ++c)
                v[c] -= binomial(k, i) * aw[i][D] * ck[k - i][c];
        for (int c = 0; c < D; ++c)
            ck[k][c] = aw[0][D] != 0.0 ? v[c] / aw[0][D] : 0.0;
    }
    for (int k = 1; k <= nd; ++k)
        derivs.append(makeVector<V>(ck[k].data()));
    for (int c = 0; c < D; ++c)
        ck[0][c] += origin[c];
    return makePoint<P>(ck[0].data());
}

// Boehm insertion of one knot u in homogeneous form.
template <class P, class PA>
void insertKnotOnce(int p, AcGeKnotVector& U, PA& pts, AcGeDoubleArray& weights, double u) {
    constexpr int D = dimOf<P>();
    const int n = pts.length() - 1;
    if (n < p) return;
    const int k = findSpan(n, p, u, U);
    const bool rational = !weights.isEmpty();
    std::vector<std::array<double, D + 1>> hw(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double w = rational ? weights[i] : 1.0;
        for (int c = 0; c < D; ++c)
            hw[i][c] = pts[i][c] * w;
        hw[i][D] = w;
    }
    std::vector<std::array<double, D + 1>> q(n + 2);
    for (int i = 0; i <= n + 1; ++i) {
        if (i <= k - p) {
            q[i] = hw[i];
        } else if (i > k) {
            q[i] = hw[i - 1];
        } else {
            const double den = U[i + p] - U[i];
            const double alpha = den > 0.0 ? (u - U[i]) / den : 0.0;
            for (int c = 0; c <= D; ++c)
                q[i][c] = alpha * hw[i][c] + (1.0 - alpha) * hw[i - 1][c];
        }
    }
    PA fresh;
    AcGeDoubleArray freshW;
    for (const auto& h : q) {
        double c[D];
        for (int j = 0; j < D; ++j)
            c[j] = h[D] != 0.0 ? h[j] / h[D] : h[j];
        fresh.append(makePoint<P>(c));
        freshW.append(h[D]);
    }
    pts = fresh;
    if (rational) weights = freshW;
    U.insertAt(k + 1, u);
}

// Splits a spline at an interior u into left and right definitions.
template <class P, class PA>
bool splitSpline(int p, const AcGeKnotVector& U, const PA& pts, const AcGeDoubleArray& weights, double u,
                 AcGeKnotVector& leftU, PA& leftP, AcGeDoubleArray& leftW, AcGeKnotVector& rightU, PA& rightP,
                 AcGeDoubleArray& rightW) {
    const int n = pts.length() - 1;
    if (n < p || U.length() != n + p + 2) return false;
    if (u <= U[p] || u >= U[n + 1]) return false;
    AcGeKnotVector K = U;
    PA Q = pts;
    AcGeDoubleArray W = weights;
    int s = 0;
    for (int i = 0; i < K.length(); ++i)
        if (K[i] == u) ++s;
    for (int r = s; r < p; ++r)
        insertKnotOnce<P>(p, K, Q, W, u);
    int last = -1;
    for (int i = 0; i < K.length(); ++i)
        if (K[i] == u) last = i;
    if (last < 0) return false;
    const int leftCount = last - p + 1;
    leftU = AcGeKnotVector(0, 8);
    rightU = AcGeKnotVector(0, 8);
    leftU.setTolerance(U.tolerance());
    rightU.setTolerance(U.tolerance());
    for (int i = 0; i <= last; ++i)
        leftU.append(K[i]);
    leftU.append(u);
    rightU.append(u);
    for (int i = last - p + 1; i < K.length(); ++i)
        rightU.append(K[i]);
    // Each side ends (starts) with p + 1 copies of u; they share the control
    // point at u.
    leftP.removeAll();
    rightP.removeAll();
    leftW.removeAll();
    rightW.removeAll();
    for (int i = 0; i < Q.length(); ++i) {
        if (i < leftCount) {
            leftP.append(Q[i]);
            if (!W.isEmpty()) leftW.append(W[i]);
        }
        if (i >= leftCount - 1) {
            rightP.append(Q[i]);
            if (!W.isEmpty()) rightW.append(W[i]);
        }
    }
    return leftU.length() == leftP.length() + p + 1 && rightU.length() == rightP.length() + p + 1;
}

// Clamped uniform knots for count control points of degree p over [0, 1].
AcGeKnotVector clampedUniform(int count, int p) {
    AcGeKnotVector U;
    const int spans = std::max(count - p, 1);
    for (int i = 0; i <= p; ++i)
        U.append(0.0);
    for (int i = 1; i < spans; ++i)
        U.append(static_cast<double>(i) / spans);
    for (int i = 0; i <= p; ++i)
        U.append(1.0);
    return U;
}

// Interpolation through fit points with optional end tangents, of degree
// maxDegree (lower for fewer points).
template <class P, class V, class PA>
void interpolate(const PA& fitIn, const V& startTan, const V& endTan, bool useStart, bool useEnd, double tol,
                 int maxDegree, int& degree, AcGeKnotVector& U, PA& ctrl) {
    constexpr int D = dimOf<P>();
    PA fit;
    for (const auto& q : fitIn)
        if (fit.isEmpty() || q.distanceTo(fit.last()) > tol) fit.append(q);
    U = AcGeKnotVector();
    ctrl.removeAll();
    if (fit.length() < 2) {
        degree = 1;
        const P q = fit.isEmpty() ? P() : fit[0];
        ctrl.append(q);
        ctrl.append(q);
        U = clampedUniform(2, 1);
        return;
    }
    const int n = fit.length() - 1;
    std::vector<double> ub(n + 1, 0.0);
    double total = 0.0;
    for (int k = 1; k <= n; ++k)
        total += fit[k].distanceTo(fit[k - 1]);
    for (int k = 1; k <= n; ++k)
        ub[k] = ub[k - 1] + fit[k].distanceTo(fit[k - 1]) / total;
    ub[n] = 1.0;
    useStart = useStart && !startTan.isZeroLength();
    useEnd = useEnd && !endTan.isZeroLength();
    const int m = n + 1 + (useStart ? 1 : 0) + (useEnd ? 1 : 0); // control points
    const int p = std::max(1, std::min(maxDegree, m - 1));
    degree = p;
    // Knots by averaging the parameters, end parameters repeated for tangents.
    std::vector<double> ext;
    if (useStart) ext.push_back(0.0);
    for (double u : ub)
        ext.push_back(u);
    if (useEnd) ext.push_back(1.0);
    for (int i = 0; i <= p; ++i)
        U.append(0.0);
    for (int j = 1; j <= m - p - 1; ++j) {
        double s = 0.0;
        for (int i = j; i < j + p; ++i)
            s += ext[std::min<int>(i, static_cast<int>(ext.size()) - 1)];
        U.append(s / p);
    }
    for (int i = 0; i <= p; ++i)
        U.append(1.0);
    // Band matrix rows: point rows, with the tangent rows second and second to last.
    const int B = p + 2, W = 2 * B + 1;
    std::vector<double> band(static_cast<size_t>(m) * W, 0.0);
    std::vector<std::array<double, D>> rhs(m);
    auto at = [&](int r, int c) -> double& { return band[static_cast<size_t>(r) * W + (c - r + B)]; };
    auto fillRow = [&](int row, double u, int deriv, const double* value) {
        const int span = findSpan(m - 1, p, u, U);
        const auto ders = basisDerivs(span, u, p, deriv, U);
        for (int j = 0; j <= p; ++j) {
            const int c = span - p + j;
            if (c - row >= -B && c - row <= B) at(row, c) = ders[deriv][j];
        }
        for (int c = 0; c < D; ++c)
            rhs[row][c] = value[c];
    };
    int row = 0;
    for (int k = 0; k <= n; ++k) {
        double v[D];
        for (int c = 0; c < D; ++c)
            v[c] = fit[k][c];
        fillRow(row++, ub[k], 0, v);
        if (k == 0 && useStart) {
            const V t = startTan.normal() * total;
            double tv[D];
            for (int c = 0; c < D; ++c)
                tv[c] = t[c];
            fillRow(row++, 0.0, 1, tv);
        }
        if (k == n - 1 && useEnd) {
            // Placed before the last point row.
            const V t = endTan.normal() * total;
            double tv[D];
            for (int c = 0; c < D; ++c)
                tv[c] = t[c];
            fillRow(row++, 1.0, 1, tv);
        }
    }
    // Gaussian elimination within the band, no pivoting.
    for (int c = 0; c < m; ++c) {
        const double piv = at(c, c);
        if (piv == 0.0) continue;
        for (int r = c + 1; r < std::min(m, c + B + 1); ++r) {
            if (c - r < -B) continue;
            const double f = at(r, c) / piv;
            if (f == 0.0) continue;
            for (int j = c; j < std::min(m, c + B + 1); ++j)
                if (j - r >= -B && j - r <= B) at(r, j) -= f * at(c, j);
            for (int d = 0; d < D; ++d)
                rhs[r][d] -= f * rhs[c][d];
        }
    }
    std::vector<std::array<double, D>> x(m);
    for (int r = m - 1; r >= 0; --r) {
        for (int d = 0; d < D; ++d) {
            double s = rhs[r][d];
            for (int j = r + 1; j < std::min(m, r + B + 1); ++j)
                s -= at(r, j) * x[j][d];
            x[r][d] = at(r, r) != 0.0 ? s / at(r, r) : 0.0;
        }
    }
    for (const auto& v : x)
        ctrl.append(makePoint<P>(v.data()));
}

// Closes an open spline by a straight span from its end back to `start`,
// `span` long in parameter; the curve before it keeps its shape. The end is
// clamped first (its knot inserted up to the degree, what lies past it
// dropped), then degree-many control points follow on the chord.
template <class P, class PA>
void closeWithSpan(int p, AcGeKnotVector& U, PA& pts, AcGeDoubleArray& weights, const P& start, double span) {
    const int n = pts.length() - 1;
    if (n < p || U.length() != n + p + 2 || !(span > 0)) return;
    const double u = U[n + 1];
    int s = 0;
    for (int i = 0; i < U.length(); ++i)
        if (U[i] == u) ++s;
    for (int r = s; r < p; ++r)
        insertKnotOnce<P>(p, U, pts, weights, u);
    int a = 0;
    while (a < U.length() && U[a] != u)
        ++a;
    // The point at u is control point a − 1; keep it and what comes before.
    if (a < 1 || a > pts.length()) return;
    AcGeKnotVector K;
    K.setTolerance(U.tolerance());
    for (int i = 0; i < a + p; ++i)
        K.append(U[i]);
    PA Q;
    AcGeDoubleArray W;
    for (int i = 0; i < a; ++i) {
        Q.append(pts[i]);
        if (!weights.isEmpty()) W.append(weights[i]);
    }
    const P end = Q.last();
    for (int k = 1; k <= p; ++k) {
        Q.append(end + (start - end) * (static_cast<double>(k) / p));
        if (!weights.isEmpty()) W.append(1.0);
    }
    for (int i = 0; i <= p; ++i)
        K.append(u + span);
    U = K;
    pts = Q;
    weights = W;
}

// Rational quadratic form of an elliptical arc.
template <class E, class P, class V, class PA>
void fromEllipse(const E& e, int& degree, AcGeKnotVector& U, PA& ctrl, AcGeDoubleArray& w) {
    const double sweep = e.endAng() - e.startAng();
    const int segs = std::max(1, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2) - 1e-9)));
    const double delta = sweep / segs;
    degree = 2;
    U = AcGeKnotVector();
    ctrl.removeAll();
    w.removeAll();
    for (int i = 0; i < 3; ++i)
        U.append(e.startAng());
    for (int j = 1; j < segs; ++j) {
        U.append(e.startAng() + j * delta);
        U.append(e.startAng() + j * delta);
    }
    for (int i = 0; i < 3; ++i)
        U.append(e.endAng());
    for (int j = 0; j < segs; ++j) {
        const double t0 = e.startAng() + j * delta, tm = t0 + delta / 2;
        if (j == 0) {
            ctrl.append(e.evalPoint(t0));
            w.append(1.0);
        }
        const V mid = e.majorAxis() * (e.majorRadius() * std::cos(tm)) +
                      e.minorAxis() * (e.minorRadius() * std::sin(tm));
        ctrl.append(e.center() + mid / std::cos(delta / 2));
        w.append(std::cos(delta / 2));
        ctrl.append(e.evalPoint(t0 + delta));
        w.append(1.0);
    }
}

} // namespace

#define GE_NURBS_COMMON(Nurb, Curve, Entity, Point, Vector, PointArray, VectorArray, Matrix, Seg, Ellip)     \
    Nurb::Nurb() = default;                                                                                  \
    Nurb::Nurb(int degree, const AcGeKnotVector& knots, const PointArray& controlPoints, bool isPeriodic)    \
        : Nurb(degree, knots, controlPoints, AcGeDoubleArray(), isPeriodic) {}                               \
    Nurb::Nurb(int degree, const AcGeKnotVector& knots, const PointArray& controlPoints,                     \
               const AcGeDoubleArray& weights, bool isPeriodic)                                              \
        : mDegree(std::max(degree, 1)), mKnots(knots), mPoints(controlPoints), mPeriodic(isPeriodic) {       \
        if (weights.length() == controlPoints.length()) {                                                    \
            bool allOne = true;                                                                              \
            for (double w : weights)                                                                         \
                allOne = allOne && w == 1.0;                                                                 \
            if (!allOne) mWeights = weights;                                                                 \
        }                                                                                                    \
        if (mPoints.length() <= mDegree) mDegree = std::max(mPoints.length() - 1, 1);                        \
        if (mKnots.length() != mPoints.length() + mDegree + 1)                                               \
            mKnots = clampedUniform(mPoints.length(), mDegree);                                              \
    }                                                                                                        \
    Nurb::Nurb(const PointArray& fitPoints, const Vector& startTangent, const Vector& endTangent,            \
               bool startTangentDefined, bool endTangentDefined, const AcGeTol& fitTolerance)                \
        : mFitPoints(fitPoints), mStartTangent(startTangentDefined ? startTangent : Vector()),               \
          mEndTangent(endTangentDefined ? endTangent : Vector()),                                            \
          mTangentsExist(startTangentDefined || endTangentDefined), mFitTol(fitTolerance) {                  \
        fitCurve();                                                                                          \
    }                                                                                                        \
    Nurb::Nurb(const PointArray& fitPoints, const AcGeTol& fitTolerance)                                     \
        : Nurb(fitPoints, Vector(), Vector(), false, false, fitTolerance) {}                                 \
    Nurb::Nurb(const Seg& line) {                                                                            \
        mDegree = 1;                                                                                         \
        mPoints.append(line.startPoint());                                                                   \
        mPoints.append(line.endPoint());                                                                     \
        mKnots = clampedUniform(2, 1);                                                                       \
    }                                                                                                        \
    Nurb::Nurb(const Ellip& ellipse) {                                                                       \
        fromEllipse<Ellip, Point, Vector>(ellipse, mDegree, mKnots, mPoints, mWeights);                      \
    }                                                                                                        \
    Nurb& Nurb::setControlPointAt(int index, const Point& point) {                                           \
        mPoints[index] = point;                                                                              \
        return *this;                                                                                        \
    }                                                                                                        \
    Nurb& Nurb::setWeightAt(int index, double weight) {                                                      \
        if (mWeights.isEmpty()) {                                                                            \
            if (weight == 1.0) return *this;                                                                 \
            mWeights.setLogicalLength(mPoints.length());                                                     \
            mWeights.setAll(1.0);                                                                            \
        }                                                                                                    \
        mWeights[index] = weight;                                                                            \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Nurb::isPeriodic(double& period) const {                                                            \
        if (!mPeriodic || !endsMeet()) return false;                                                         \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        period = iv.length();                                                                                \
        return true;                                                                                         \
    }                                                                                                        \
    void Nurb::getDefinitionData(int& degree, bool& rational, bool& periodic, AcGeKnotVector& knots,         \
                                 PointArray& controlPoints, AcGeDoubleArray& weights) const {                \
        degree = mDegree;                                                                                    \
        rational = isRational();                                                                             \
        periodic = mPeriodic;                                                                                \
        knots = mKnots;                                                                                      \
        controlPoints = mPoints;                                                                             \
        weights = mWeights;                                                                                  \
    }                                                                                                        \
    bool Nurb::getFitPointAt(int index, Point& point) const {                                                \
        if (index < 0 || index >= mFitPoints.length()) return false;                                         \
        point = mFitPoints[index];                                                                           \
        return true;                                                                                         \
    }                                                                                                        \
    bool Nurb::getFitData(PointArray& fitPoints, AcGeTol& fitTolerance, bool& tangentsExist,                 \
                          Vector& startTangent, Vector& endTangent) const {                                  \
        if (mFitPoints.isEmpty()) return false;                                                              \
        fitPoints = mFitPoints;                                                                              \
        fitTolerance = mFitTol;                                                                              \
        tangentsExist = mTangentsExist;                                                                      \
        startTangent = mStartTangent;                                                                        \
        endTangent = mEndTangent;                                                                            \
        return true;                                                                                         \
    }                                                                                                        \
    Nurb& Nurb::setFitData(const PointArray& fitPoints, const Vector& startTangent,                          \
                           const Vector& endTangent, const AcGeTol& fitTol) {                                \
        mFitPoints = fitPoints;                                                                              \
        mStartTangent = startTangent;                                                                        \
        mEndTangent = endTangent;                                                                            \
        mTangentsExist = !startTangent.isZeroLength() || !endTangent.isZeroLength();                         \
        mFitTol = fitTol;                                                                                    \
        mFitDegree = 3;                                                                                      \
        fitCurve();                                                                                          \
        return *this;                                                                                        \
    }                                                                                                        \
    Nurb& Nurb::setFitData(int degree, const PointArray& fitPoints, const AcGeTol& fitTol) {                 \
        mFitPoints = fitPoints;                                                                              \
        mStartTangent = mEndTangent = Vector();                                                              \
        mTangentsExist = false;                                                                              \
        mFitTol = fitTol;                                                                                    \
        mFitDegree = std::max(degree, 1);                                                                    \
        fitCurve();                                                                                          \
        return *this;                                                                                        \
    }                                                                                                        \
    void Nurb::fitCurve() {                                                                                  \
        PointArray fit = mFitPoints;                                                                         \
        Vector start = mStartTangent, end = mEndTangent;                                                     \
        if (mClosed && fit.length() > 1) {                                                                   \
            /* Through the first point again, with one tangent at the joint: the given one, else the         \
               direction from the point before the joint to the one after it. */                             \
            if (!fit.first().isEqualTo(fit.last(), mFitTol)) fit.append(fit.first());                        \
            start = !start.isZeroLength() ? start                                                            \
                    : !end.isZeroLength() ? end                                                              \
                                          : fit[1] - fit[fit.length() - 2];                                  \
            end = start;                                                                                     \
        }                                                                                                    \
        mWeights.removeAll();                                                                                \
        interpolate<Point, Vector>(fit, start, end, true, true, mFitTol.equalPoint(), mFitDegree, mDegree,   \
                                   mKnots, mPoints);                                                         \
    }                                                                                                        \
    bool Nurb::endsMeet() const {                                                                            \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        VectorArray d;                                                                                       \
        const Point a = evaluate<Point, Vector>(mDegree, mKnots, mPoints, mWeights, iv.lowerBound(), 0, d);  \
        const Point b = evaluate<Point, Vector>(mDegree, mKnots, mPoints, mWeights, iv.upperBound(), 0, d);  \
        return a.isEqualTo(b, AcGeContext::gTol);                                                            \
    }                                                                                                        \
    double Nurb::wrapParam(double param) const {                                                             \
        if (!mPeriodic || !std::isfinite(param)) return param;                                               \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        const double lo = iv.lowerBound(), period = iv.length();                                             \
        if (!(period > 0) || (param >= lo && param <= iv.upperBound()) || !endsMeet()) return param;         \
        double t = std::fmod(param - lo, period);                                                            \
        if (t < 0) t += period;                                                                              \
        return lo + t;                                                                                       \
    }                                                                                                        \
    Nurb& Nurb::makeClosed() {                                                                               \
        mClosed = true;                                                                                      \
        if (endsMeet()) return *this;                                                                        \
        if (!mFitPoints.isEmpty()) {                                                                         \
            fitCurve();                                                                                      \
            return *this;                                                                                    \
        }                                                                                                    \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        const Point start = evalPoint(iv.lowerBound()), end = evalPoint(iv.upperBound());                    \
        /* The closing span's share of the range: its chord against the control polygon. */                  \
        double polygon = 0.0;                                                                                \
        for (int i = 1; i < mPoints.length(); ++i)                                                           \
            polygon += mPoints[i].distanceTo(mPoints[i - 1]);                                                \
        const double span = polygon > 0 ? iv.length() * start.distanceTo(end) / polygon : iv.length();       \
        closeWithSpan<Point>(mDegree, mKnots, mPoints, mWeights, start, span > 0 ? span : 1.0);              \
        return *this;                                                                                        \
    }                                                                                                        \
    Nurb& Nurb::insertKnot(double newKnot) {                                                                 \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (newKnot < iv.lowerBound() || newKnot > iv.upperBound()) return *this;                            \
        insertKnotOnce<Point>(mDegree, mKnots, mPoints, mWeights, newKnot);                                  \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Nurb::isEqualTo(const AcGeEntity##Entity& other, const AcGeTol& tol) const {                        \
        if (other.type() != type()) return false;                                                            \
        const auto& o = static_cast<const Nurb&>(other);                                                     \
        if (o.mDegree != mDegree || !o.mKnots.isEqualTo(mKnots) || o.mPoints.length() != mPoints.length())   \
            return false;                                                                                    \
        for (int i = 0; i < mPoints.length(); ++i)                                                           \
            if (!mPoints[i].isEqualTo(o.mPoints[i], tol) ||                                                  \
                std::fabs(weightAt(i) - o.weightAt(i)) > tol.equalVector())                                  \
                return false;                                                                                \
        return true;                                                                                         \
    }                                                                                                        \
    AcGeEntity##Entity& Nurb::transformBy(const Matrix& xfm) {                                               \
        for (auto& p : mPoints)                                                                              \
            p.transformBy(xfm);                                                                              \
        for (auto& p : mFitPoints)                                                                           \
            p.transformBy(xfm);                                                                              \
        mStartTangent.transformBy(xfm);                                                                      \
        mEndTangent.transformBy(xfm);                                                                        \
        return *this;                                                                                        \
    }                                                                                                        \
    void Nurb::getInterval(AcGeInterval& intrvl) const {                                                     \
        const int n = mPoints.length() - 1;                                                                  \
        if (n < mDegree || mKnots.length() != n + mDegree + 2) {                                             \
            intrvl.set(0.0, 0.0);                                                                            \
            return;                                                                                          \
        }                                                                                                    \
        intrvl.set(mKnots[mDegree], mKnots[n + 1]);                                                          \
    }                                                                                                        \
    Curve& Nurb::reverseParam() {                                                                            \
        mPoints.reverse();                                                                                   \
        mWeights.reverse();                                                                                  \
        mKnots.reverse();                                                                                    \
        mFitPoints.reverse();                                                                                \
        std::swap(mStartTangent, mEndTangent);                                                               \
        mStartTangent.negate();                                                                              \
        mEndTangent.negate();                                                                                \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Nurb::setInterval(const AcGeInterval& intrvl) {                                                     \
        if (!intrvl.isBounded()) return false;                                                               \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        const double lo = std::max(intrvl.lowerBound(), iv.lowerBound());                                    \
        const double hi = std::min(intrvl.upperBound(), iv.upperBound());                                    \
        if (!(hi > lo)) return false;                                                                        \
        AcGeKnotVector lu, ru;                                                                               \
        PointArray lp, rp;                                                                                   \
        AcGeDoubleArray lw, rw;                                                                              \
        if (hi < iv.upperBound() &&                                                                          \
            splitSpline<Point>(mDegree, mKnots, mPoints, mWeights, hi, lu, lp, lw, ru, rp, rw)) {            \
            mKnots = lu;                                                                                     \
            mPoints = lp;                                                                                    \
            mWeights = lw;                                                                                   \
        }                                                                                                    \
        if (lo > iv.lowerBound() &&                                                                          \
            splitSpline<Point>(mDegree, mKnots, mPoints, mWeights, lo, lu, lp, lw, ru, rp, rw)) {            \
            mKnots = ru;                                                                                     \
            mPoints = rp;                                                                                    \
            mWeights = rw;                                                                                   \
        }                                                                                                    \
        mFitPoints.removeAll();                                                                              \
        mClosed = false;                                                                                     \
        return true;                                                                                         \
    }                                                                                                        \
    Point Nurb::evalPoint(double param) const {                                                              \
        VectorArray d;                                                                                       \
        return evaluate<Point, Vector>(mDegree, mKnots, mPoints, mWeights, wrapParam(param), 0, d);          \
    }                                                                                                        \
    Point Nurb::evalPoint(double param, int numDeriv, VectorArray& derivArray) const {                       \
        return evaluate<Point, Vector>(mDegree, mKnots, mPoints, mWeights, wrapParam(param),                 \
                                       std::max(numDeriv, 0), derivArray);                                   \
    }                                                                                                        \
    void Nurb::getBreakParams(AcGeDoubleArray& breaks) const {                                               \
        mKnots.getDistinctKnots(breaks);                                                                     \
    }                                                                                                        \
    void Nurb::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                          \
        piece1 = piece2 = nullptr;                                                                           \
        AcGeInterval iv;                                                                                     \
        getInterval(iv);                                                                                     \
        if (param <= iv.lowerBound()) {                                                                      \
            piece2 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        if (param >= iv.upperBound()) {                                                                      \
            piece1 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        AcGeKnotVector lu, ru;                                                                               \
        PointArray lp, rp;                                                                                   \
        AcGeDoubleArray lw, rw;                                                                              \
        if (!splitSpline<Point>(mDegree, mKnots, mPoints, mWeights, param, lu, lp, lw, ru, rp, rw)) return;  \
        piece1 = new Nurb(mDegree, lu, lp, lw);                                                              \
        piece2 = new Nurb(mDegree, ru, rp, rw);                                                              \
    }

GE_NURBS_COMMON(AcGeNurbCurve2d, AcGeCurve2d, 2d, AcGePoint2d, AcGeVector2d, AcGePoint2dArray,
                AcGeVector2dArray, AcGeMatrix2d, AcGeLineSeg2d, AcGeEllipArc2d)
GE_NURBS_COMMON(AcGeNurbCurve3d, AcGeCurve3d, 3d, AcGePoint3d, AcGeVector3d, AcGePoint3dArray,
                AcGeVector3dArray, AcGeMatrix3d, AcGeLineSeg3d, AcGeEllipArc3d)
