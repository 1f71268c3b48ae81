#include "numeric/griddata.h"

#include "delaunay.h"
#include "exactgreen.h"
#include "lapack.h"

#include "ge/getol.h"
#include "ge/predicates.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>

namespace numeric {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The gradients' iteration ends when its residual has shrunk by this
// (measured in the preconditioner's norm): far below what the values show.
constexpr double kGradientTol = 1e-13;

// The data after merging points closer than kDuplicateDistance: in (x, y)
// order, each at the place of the point of its group given first, with the
// mean z and the index of that first point in the data.
struct Data {
    std::vector<PlanePoint> at;     // as given
    std::vector<PlanePoint> local;  // relative to origin
    std::vector<double> z;
    std::vector<std::size_t> first;
    PlanePoint origin{0, 0};
};

// The corners of the box around the points (not empty).
void boundingBox(const std::vector<PlanePoint>& points, double lo[2], double hi[2]) {
    for (int c = 0; c < 2; ++c) lo[c] = hi[c] = points[0][c];
    for (const auto& q : points)
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min(lo[c], q[c]);
            hi[c] = std::max(hi[c], q[c]);
        }
}

// The column of a grid of kDuplicateDistance cells that holds x (clamped far
// out, where the cells only narrow the search).
std::int64_t cellOf(double x) {
    constexpr double kFar = 0x1p62;
    return static_cast<std::int64_t>(std::clamp(std::floor(x / kDuplicateDistance), -kFar, kFar));
}

bool closerThanDuplicate(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by) < kDuplicateDistance;
}

Data mergeData(const Matrix& x, const Matrix& y, const Matrix& z) {
    const std::size_t n = x.size();
    // The pairs of points closer than the duplicate distance, found through
    // the grid's columns, each sorted by y.
    struct Keyed {
        std::int64_t column;
        double y;
        std::size_t index;
    };
    std::vector<Keyed> keyed(n);
    for (std::size_t i = 0; i < n; ++i) keyed[i] = {cellOf(x[i]), y[i], i};
    const auto before = [](const Keyed& a, const Keyed& b) {
        if (a.column != b.column) return a.column < b.column;
        if (a.y != b.y) return a.y < b.y;
        return a.index < b.index;
    };
    std::sort(keyed.begin(), keyed.end(), before);
    std::vector<std::pair<std::size_t, std::size_t>> pairs; // (later, earlier) in the data
    for (const Keyed& k : keyed) {
        for (std::int64_t dc = -1; dc <= 1; ++dc) {
            const std::int64_t column = k.column + dc;
            auto it = std::lower_bound(keyed.begin(), keyed.end(), column, [&](const Keyed& a, std::int64_t c) {
                return a.column < c || (a.column == c && a.y <= k.y - kDuplicateDistance);
            });
            for (; it != keyed.end() && it->column == column && it->y < k.y + kDuplicateDistance; ++it)
                if (it->index < k.index && closerThanDuplicate(x[it->index], y[it->index], x[k.index], y[k.index]))
                    pairs.emplace_back(k.index, it->index);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    // In the order given, a point joins the first given of the groups' first
    // points it lies near, else it starts a group of its own; so the points
    // of the result are more than the duplicate distance apart.
    std::vector<std::size_t> group(n);
    std::size_t p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        group[i] = i;
        for (; p < pairs.size() && pairs[p].first == i; ++p) {
            const std::size_t j = pairs[p].second;
            if (group[j] == j && j < group[i]) group[i] = j;
        }
    }
    std::vector<double> sum(n, 0.0);
    std::vector<std::size_t> count(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        sum[group[i]] += z[i];
        ++count[group[i]];
    }
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < n; ++i)
        if (group[i] == i) firsts.push_back(i);
    std::sort(firsts.begin(), firsts.end(), [&](std::size_t a, std::size_t b) {
        if (x[a] != x[b]) return x[a] < x[b];
        if (y[a] != y[b]) return y[a] < y[b];
        return a < b;
    });
    Data d;
    for (std::size_t i : firsts) {
        d.at.push_back({x[i], y[i]});
        d.z.push_back(sum[i] / static_cast<double>(count[i]));
        d.first.push_back(i);
    }
    // A local origin at the middle of the extents keeps the arithmetic of
    // the cubic and v4 methods at the size of the data's spread.
    if (!d.at.empty()) {
        double lo[2], hi[2];
        boundingBox(d.at, lo, hi);
        d.origin = {lo[0] + (hi[0] - lo[0]) / 2, lo[1] + (hi[1] - lo[1]) / 2};
    }
    d.local.reserve(d.at.size());
    for (const auto& q : d.at) d.local.push_back({q[0] - d.origin[0], q[1] - d.origin[1]});
    return d;
}

// The barycentric coordinates of p in the real triangle t.
std::array<double, 3> barycentric(const Delaunay& dt, const Delaunay::Triangle& t, const double* p) {
    const double* a = dt.point(t.v[0]).data();
    const double* b = dt.point(t.v[1]).data();
    const double* c = dt.point(t.v[2]).data();
    const double area = ge::orient2d(a, b, c);
    return {ge::orient2d(b, c, p) / area, ge::orient2d(c, a, p) / area, ge::orient2d(a, b, p) / area};
}

// The gradients at the vertices that make the function least curved along
// the edges of the triangulation: on each edge the cubic with the two
// values and the two gradients' slopes along it, the sum over the edges of
// the integral of its squared second derivative as small as it can be (the
// global estimate of the Clough–Tocher reference). Each vertex k gives the
// two equations
//     Σ_j (e/L³)(4 e·g_k + 2 e·g_j) = Σ_j 6 (f_j − f_k) e/L³
// over its edges e = p_j − p_k of length L; the system is symmetric and
// positive definite, solved by conjugate gradients preconditioned with its
// 2 × 2 diagonal blocks. A plane's gradient solves it exactly.
std::vector<PlanePoint> estimateGradients(const Delaunay& dt, const Data& d) {
    const auto adj = dt.neighbours();
    const std::size_t n = d.local.size();
    // The diagonal blocks (inverted) and the right-hand side.
    std::vector<std::array<double, 3>> inverse(n); // xx, xy, yy
    std::vector<PlanePoint> b(n, PlanePoint{0, 0});
    for (std::size_t k = 0; k < n; ++k) {
        double q[3] = {0, 0, 0};
        for (int j : adj[k]) {
            const double ex = d.local[j][0] - d.local[k][0], ey = d.local[j][1] - d.local[k][1];
            const double l2 = ex * ex + ey * ey;
            const double w = 1 / (l2 * std::sqrt(l2));
            q[0] += 4 * w * ex * ex;
            q[1] += 4 * w * ex * ey;
            q[2] += 4 * w * ey * ey;
            const double s = 6 * w * (d.z[j] - d.z[k]);
            b[k][0] += s * ex;
            b[k][1] += s * ey;
        }
        const double det = q[0] * q[2] - q[1] * q[1];
        inverse[k] = det > 0 ? std::array<double, 3>{q[2] / det, -q[1] / det, q[0] / det}
                             : std::array<double, 3>{0, 0, 0};
    }
    const auto multiply = [&](const std::vector<PlanePoint>& g, std::vector<PlanePoint>& out) {
        for (std::size_t k = 0; k < n; ++k) {
            double ox = 0, oy = 0;
            for (int j : adj[k]) {
                const double ex = d.local[j][0] - d.local[k][0], ey = d.local[j][1] - d.local[k][1];
                const double l2 = ex * ex + ey * ey;
                const double s = (4 * (ex * g[k][0] + ey * g[k][1]) + 2 * (ex * g[j][0] + ey * g[j][1])) /
                                 (l2 * std::sqrt(l2));
                ox += s * ex;
                oy += s * ey;
            }
            out[k] = {ox, oy};
        }
    };
    const auto precondition = [&](const std::vector<PlanePoint>& r, std::vector<PlanePoint>& out) {
        for (std::size_t k = 0; k < n; ++k)
            out[k] = {inverse[k][0] * r[k][0] + inverse[k][1] * r[k][1],
                      inverse[k][1] * r[k][0] + inverse[k][2] * r[k][1]};
    };
    const auto inner = [n](const std::vector<PlanePoint>& a, const std::vector<PlanePoint>& c) {
        double s = 0;
        for (std::size_t k = 0; k < n; ++k) s += a[k][0] * c[k][0] + a[k][1] * c[k][1];
        return s;
    };
    std::vector<PlanePoint> g(n, PlanePoint{0, 0}), r = b, zr(n), p(n), ap(n);
    precondition(r, zr);
    p = zr;
    double rz = inner(r, zr);
    const double target = rz * kGradientTol * kGradientTol;
    // Conjugate gradients end in at most 2n steps in exact arithmetic; the
    // bound leaves room for rounding.
    for (std::size_t step = 0; step < 4 * n + 16 && rz > target; ++step) {
        multiply(p, ap);
        const double pap = inner(p, ap);
        if (!(pap > 0)) break;
        const double alpha = rz / pap;
        for (std::size_t k = 0; k < n; ++k)
            for (int c = 0; c < 2; ++c) {
                g[k][c] += alpha * p[k][c];
                r[k][c] -= alpha * ap[k][c];
            }
        precondition(r, zr);
        const double next = inner(r, zr);
        const double beta = next / rz;
        rz = next;
        for (std::size_t k = 0; k < n; ++k)
            for (int c = 0; c < 2; ++c) p[k][c] = zr[k][c] + beta * p[k][c];
    }
    return g;
}

double dot(const PlanePoint& g, double x, double y) { return g[0] * x + g[1] * y; }

// The directions across the edges of the real triangle t in which the
// Clough–Tocher pieces' derivative varies linearly along each edge: from the
// triangle's centroid C to the centroid of the triangle beyond the edge (the
// same direction seen from either side, and unchanged by affine maps, so that
// thin triangles along the hull do not swing); across a hull edge, from the
// edge's middle to C. For the edge opposite vertex k, from P_i to P_j
// (i = k + 1, j = k + 2), the direction is written h + γ_k·e with
// h = C − P_i and e = P_j − P_i, and γ_k is returned.
std::array<double, 3> crossDirections(const Delaunay& dt, const Delaunay::Triangle& t, const Data& d) {
    const auto centroid = [&](const Delaunay::Triangle& u) {
        PlanePoint c{0, 0};
        for (int v : u.v)
            for (int a = 0; a < 2; ++a) c[a] += d.local[v][a] / 3;
        return c;
    };
    const PlanePoint c = centroid(t);
    std::array<double, 3> gamma{};
    for (int k = 0; k < 3; ++k) {
        if (dt.isGhost(t.n[k])) {
            gamma[k] = -0.5;
            continue;
        }
        const PlanePoint& pi = d.local[t.v[(k + 1) % 3]];
        const PlanePoint& pj = d.local[t.v[(k + 2) % 3]];
        const PlanePoint beyond = centroid(dt.triangle(t.n[k]));
        const double hx = c[0] - pi[0], hy = c[1] - pi[1], ex = pj[0] - pi[0], ey = pj[1] - pi[1];
        const double wx = beyond[0] - c[0], wy = beyond[1] - c[1];
        // w = a·h + b·e: γ = b / a.
        gamma[k] = (hx * wy - hy * wx) / (wx * ey - wy * ex);
    }
    return gamma;
}

// The Clough–Tocher value in a triangle (local coordinates P, values f,
// gradients g, cross directions gamma) at barycentric coordinates l: the
// triangle is split at its centroid into three cubic pieces joined with
// continuous gradient, whose derivative across each outer edge, in the
// edge's cross direction, varies linearly along it.
double cloughTocher(const PlanePoint* P, const double* f, const PlanePoint* g, const std::array<double, 3>& gamma,
                    const std::array<double, 3>& l) {
    const double cx = (P[0][0] + P[1][0] + P[2][0]) / 3, cy = (P[0][1] + P[1][1] + P[2][1]) / 3;
    // Control values a third of the way from each vertex to the centroid,
    // and along each edge from either end.
    double toC[3], along[3][3], inner[3];
    for (int i = 0; i < 3; ++i) {
        toC[i] = f[i] + dot(g[i], cx - P[i][0], cy - P[i][1]) / 3;
        for (int j = 0; j < 3; ++j)
            along[i][j] = f[i] + dot(g[i], P[j][0] - P[i][0], P[j][1] - P[i][1]) / 3;
    }
    // The control value inside each piece next to its outer edge i -> j.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double beta = gamma[(i + 2) % 3];
        const double alpha = -beta - 1;
        inner[i] = (alpha * f[i] + beta * along[i][j] + toC[i] + alpha * along[j][i] + beta * f[j] + toC[j]) / 2 -
                   alpha * along[i][j] - beta * along[j][i];
    }
    // Two thirds of the way to the centroid, and the centroid.
    double nearC[3];
    for (int i = 0; i < 3; ++i) nearC[i] = (toC[i] + inner[i] + inner[(i + 2) % 3]) / 3;
    const double centre = (nearC[0] + nearC[1] + nearC[2]) / 3;

    // The piece holding the point: the one opposite its smallest coordinate.
    const int k = l[0] <= l[1] && l[0] <= l[2] ? 0 : (l[1] <= l[2] ? 1 : 2);
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const double u = l[i] - l[k], v = l[j] - l[k], w = 3 * l[k];
    return f[i] * u * u * u + f[j] * v * v * v + centre * w * w * w + 3 * along[i][j] * u * u * v +
           3 * along[j][i] * u * v * v + 3 * toC[i] * u * u * w + 3 * toC[j] * v * v * w + 3 * nearC[i] * u * w * w +
           3 * nearC[j] * v * w * w + 6 * inner[i] * u * v * w;
}

// The biharmonic Green's function of the squared distance.
double green(double r2) {
    return r2 == 0 ? 0.0 : r2 * (0.5 * std::log(r2) - 1);
}

// Tells a Progress how far a computation has come, in units of work of a
// known total; it calls at most every 1/4096 of the total (and at the end),
// so that a stop is answered soon and the calls cost nothing. The share
// stays below 1 until finish; work found on the way (extend) takes the
// share still left.
class Tracker {
public:
    Tracker(Progress* progress, double total) : mProgress(progress), mTotal(total > 0 ? total : 1) {}
    // False once the Progress has said stop.
    bool add(double work) {
        mDone += work;
        mShare = std::min(kBeforeEnd, mFrom + (1 - mFrom) * (mDone - mBase) / mTotal);
        return report(mShare);
    }
    // `work` more than was foreseen, from here on.
    void extend(double work) {
        mFrom = mShare;
        mBase = mDone;
        mTotal = work > 0 ? work : 1;
    }
    bool finish() { return report(1.0); }

private:
    static constexpr double kBeforeEnd = 1 - 1.0 / 4096;

    bool report(double done) {
        if (!mProgress || mStopped) return !mStopped;
        if (done > mReported && (done - mReported >= 1.0 / 4096 || done >= 1.0)) {
            mReported = done;
            mStopped = !mProgress->advance(done);
        }
        return !mStopped;
    }

    Progress* mProgress;
    double mTotal;
    double mDone = 0;
    double mBase = 0;
    double mFrom = 0;
    double mShare = 0;
    double mReported = 0;
    bool mStopped = false;
};

// What the user needs to find the points behind a singular system: the two
// nearest distinct points (through the data's
// x order), their distance and the larger side of the extents.
void describeNearest(const Data& d, Details& told) {
    const std::size_t n = d.at.size();
    told.distinct = n;
    if (n < 2) return;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n && d.at[j][0] - d.at[i][0] < best; ++j) {
            const double r = std::hypot(d.at[j][0] - d.at[i][0], d.at[j][1] - d.at[i][1]);
            if (r < best) {
                best = r;
                told.nearest[0] = std::min(d.first[i], d.first[j]);
                told.nearest[1] = std::max(d.first[i], d.first[j]);
            }
        }
    }
    told.nearestDistance = best;
    double lo[2], hi[2];
    boundingBox(d.at, lo, hi);
    told.extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
}

// The work of v4 in multiply-adds: a value of the Green's function counts
// as kGreenWork (a logarithm), one of exactGreens with its sums in two
// doubles as kExactGreenWork, so that building the system is
// kGreenWork·n²/2, the factorization Σ m²·(panel width) over its panels,
// about n³/3, the refinement's pass over the stored system n² and its pass
// of exact values kExactGreenWork·n²/2, with three solves with the factors;
// and one query a point, a value of the Green's function and its three
// sums. A further pass of exact values (beside two points close together)
// comes as it is needed (Tracker::extend).
constexpr double kGreenWork = 10;
constexpr double kExactGreenWork = 40;
constexpr double kResidualWork = 1.5; // a pass over the upper triangle, n²/2 terms of three multiply-adds
constexpr double kSolveWork = 2;      // a solve with the factors and the update of the weights
double v4SolveWork(std::size_t n) {
    const double m = static_cast<double>(n);
    return kGreenWork * m * m / 2 + m * m * m / 3 + kResidualWork * m * m + kExactGreenWork * m * m / 2 +
           3 * kSolveWork * m * m;
}
constexpr double kQueryWorkPerPoint = kGreenWork + 3;

// OpenBLAS on one thread while v4 runs, its count restored after: its
// threads gain little on the symmetric factorization (whose panels are
// matrix–vector products) and on the sums, and lose much when the machine
// is busy (5,000 points took 16 s instead of 1.2 s with 15 threads under a
// load of 25).
class OneBlasThread {
public:
    OneBlasThread() {
        if (openblas_get_num_threads && openblas_set_num_threads) {
            mBefore = openblas_get_num_threads();
            if (mBefore != 1) openblas_set_num_threads(1);
        }
    }
    ~OneBlasThread() {
        if (mBefore > 1) openblas_set_num_threads(mBefore);
    }
    OneBlasThread(const OneBlasThread&) = delete;
    OneBlasThread& operator=(const OneBlasThread&) = delete;

private:
    int mBefore = 1;
};

// The columns of the panels the factorization is made of (LAPACK's choice,
// from its workspace query); 1 when it would factor unblocked.
int v4PanelWidth(int n) {
    int info = 0, query = -1;
    double size = 0;
    dsytrf_("L", &n, nullptr, &n, nullptr, &size, &query, &info, 1);
    const int width = n > 0 ? static_cast<int>(size) / n : 1;
    return info == 0 && width > 1 ? width : 1;
}

// The system g(|p_i − p_j|) of the spline's weights, whole: its lower
// triangle is factored in place, its upper one stays the system, which the
// refinement's residuals read.
std::vector<double> v4System(const Data& d, Tracker& tracker, bool& stopped) {
    const std::size_t n = d.local.size();
    std::vector<double> a(n * n);
    for (std::size_t c = 0; c < n; ++c) {
        a[c + c * n] = 0;
        const double cx = d.local[c][0], cy = d.local[c][1];
        for (std::size_t r = c + 1; r < n; ++r) {
            const double dx = d.local[r][0] - cx, dy = d.local[r][1] - cy;
            a[r + c * n] = green(dx * dx + dy * dy);
        }
        if (!tracker.add(kGreenWork * static_cast<double>(n - c))) {
            stopped = true;
            return a;
        }
    }
    // The upper triangle, mirrored in tiles that stay in the cache.
    constexpr std::size_t kTile = 64;
    for (std::size_t c0 = 0; c0 < n; c0 += kTile)
        for (std::size_t r0 = c0; r0 < n; r0 += kTile)
            for (std::size_t c = c0; c < std::min(c0 + kTile, n); ++c)
                for (std::size_t r = std::max(r0, c + 1); r < std::min(r0 + kTile, n); ++r)
                    a[c + r * n] = a[r + c * n];
    return a;
}

// The Bunch–Kaufman factorization L·D·Lᵀ of the system's lower triangle, as
// LAPACK's dsytrf makes it, one panel at a time (dlasyf; the last columns
// unblocked, dsytf2), so that the tracker hears of each panel and can stop
// between them. Returns LAPACK's info: > 0 when a block of D is exactly
// singular; -1 when stopped.
int v4Factor(std::vector<double>& a, int n, int panel, std::vector<int>& pivots, Tracker& tracker) {
    std::vector<double> work(static_cast<std::size_t>(n) * static_cast<std::size_t>(panel));
    int info = 0;
    for (int k = 0; k < n;) {
        const int m = n - k;
        int width = 0, step = 0;
        double* at = a.data() + static_cast<std::size_t>(k) + static_cast<std::size_t>(k) * static_cast<std::size_t>(n);
        if (panel > 1 && m > panel) {
            dlasyf_("L", &m, &panel, &width, at, &n, &pivots[k], work.data(), &n, &step, 1);
        } else {
            dsytf2_("L", &m, at, &n, &pivots[k], &step, 1);
            width = m;
        }
        if (step > 0 && info == 0) info = step + k;
        // The panel's pivots are of its trailing matrix: make them the system's
        // (LAPACK's rows count from 1, a 2 × 2 block's are negative).
        for (int j = k; j < k + width; ++j) pivots[j] += pivots[j] > 0 ? k : -k;
        k += width;
        // Σ (m − j)² over the panel's columns j.
        const double columns = width, rows = m;
        if (!tracker.add(rows * rows * columns - rows * columns * columns + columns * columns * columns / 3))
            return -1;
    }
    return info;
}

void v4Solve(const std::vector<double>& a, int n, const std::vector<int>& pivots, std::vector<double>& b) {
    const int one = 1;
    int info = 0;
    dsytrs_("L", &n, &one, a.data(), &n, pivots.data(), b.data(), &n, &info, 1);
}

// The residual z − G·w of the weights w against the system as stored (its
// upper triangle, the Green's function's values in double), each term and
// the sums in extended precision, so that it holds far more digits than the
// weights: the residual of the refinement's first step.
std::vector<long double> v4Residual(const std::vector<double>& a, const Data& d, const std::vector<double>& w,
                                    Tracker& tracker, bool& stopped) {
    const std::size_t n = w.size();
    std::vector<long double> r(d.z.begin(), d.z.end());
    for (std::size_t c = 0; c < n; ++c) {
        const double* column = a.data() + c * n;
        const long double wc = w[c];
        long double sum = 0;
        for (std::size_t i = 0; i < c; ++i) {
            const long double g = column[i];
            sum += g * w[i];
            r[i] -= g * wc;
        }
        r[c] -= sum;
        if (!tracker.add(2 * kResidualWork * static_cast<double>(c))) {
            stopped = true;
            return r;
        }
    }
    return r;
}

// r²(|ln r| + 1) from r² and g = r²(ln r − 1): |g + r²| + r², what the
// rounding of g in double is measured in.
double greenSize(double r2, double g) {
    return std::fabs(g + r2) + r2;
}

// The spline's weights in two doubles, w = hi + lo: beside two points close
// together the weights are large and of opposite signs, and double holds
// them to less than the millimetre asks.
struct Weights {
    std::vector<double> hi, lo;

    // w + c.
    void add(const std::vector<double>& c) {
        for (std::size_t j = 0; j < hi.size(); ++j) {
            const double s = hi[j] + c[j], b = s - hi[j];
            const double low = lo[j] + ((hi[j] - (s - b)) + (c[j] - b));
            hi[j] = s + low;
            lo[j] = low - (hi[j] - s);
        }
    }
};

// The residual z − G·w of the weights against the exact system: the
// Green's function's values from exactGreens (far closer than double: the
// values in double carry the rounding of the squared distance, the
// logarithm and the products, and weights that solve that system give
// values between the data points that can be off by many times that
// rounding, beside two points close together, or far out of the data), the
// products and the sums in two doubles. Also, for each point, Σ_j
// m_j·r²(|ln r| + 1) over its terms (`sizes`), what the rounding of its
// value is measured in, m the weights' `magnitude`.
std::vector<double> v4ExactResidual(const Data& d, const Weights& w, const std::vector<double>& magnitude,
                                    std::vector<double>& sizes, Tracker& tracker, bool& stopped) {
    const std::size_t n = d.local.size();
    std::vector<double> x(n), y(n), gHi(n), gLo(n), rHi = d.z, rLo(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = d.local[i][0];
        y[i] = d.local[i][1];
    }
    sizes.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        exactGreens(x.data(), y.data(), k, x[k], y[k], gHi.data(), gLo.data());
        const DoubleDouble column =
            subtractColumn(gHi.data(), gLo.data(), w.hi.data(), w.lo.data(), k, w.hi[k], w.lo[k], rHi.data(), rLo.data());
        const double s = rHi[k] - column.hi, b = s - rHi[k];
        rLo[k] += ((rHi[k] - (s - b)) + (-column.hi - b)) - column.lo;
        rHi[k] = s;
        double size = 0;
        for (std::size_t i = 0; i < k; ++i) {
            const double dx = x[i] - x[k], dy = y[i] - y[k];
            const double term = greenSize(dx * dx + dy * dy, gHi[i]);
            size += term * magnitude[i];
            sizes[i] += term * magnitude[k];
        }
        sizes[k] += size;
        if (!tracker.add(kExactGreenWork * static_cast<double>(k))) {
            stopped = true;
            return rHi;
        }
    }
    for (std::size_t i = 0; i < n; ++i) rHi[i] += rLo[i];
    return rHi;
}

// How far a value Σ_j w_j·g(r_j) can be from the exact spline's, beside the
// error of the weights, computed as v4 computes it at the queries: each
// g(r_j) and each product in double, their sum in a two-sum. `size` is
// Σ_j |w_j|·r_j²(|ln r_j| + 1) over the n terms. With u = ε/2:
// - a value of g in double is within 8u·r²(|ln r| + 1) of the exact one:
//   the squared distance (the coordinates' difference, two squares and
//   their sum) within 4 roundings, each moving g by r²(2 ln r − 1)/2 times
//   it; the logarithm within an ulp, 2u|ln r²| (glibc's is within 0.52);
//   the half less one and the product with r² a rounding each;
//   u·r²(2|2 ln r − 1| + 2|ln r| + 2|ln r − 1|) ≤ 8u·r²(|ln r| + 1);
// - the weight's own rounding to double and the product's, u·|w_j g| each;
// - the two-sum: u·|value| and (n − 1)²u²/(1 − (n − 1)u)² of Σ_j |w_j g|
//   (Ogita, Rump and Oishi's Sum2), which is below `size`.
double valueRounding(std::size_t n, double size, double value) {
    constexpr double u = std::numeric_limits<double>::epsilon() / 2;
    const double gamma = static_cast<double>(n) * u / (1 - static_cast<double>(n) * u);
    return (10 * u + gamma * gamma) * size + u * std::fabs(value);
}

// The data point k and the data point nearest it, their distance and the
// larger side of the extents, for the user to find the points behind values
// that do not hold.
void describeNeighbour(const Data& d, std::size_t k, Details& told) {
    describeNearest(d, told);
    double best = std::numeric_limits<double>::infinity();
    std::size_t nearest = k;
    for (std::size_t j = 0; j < d.at.size(); ++j) {
        const double r = std::hypot(d.at[j][0] - d.at[k][0], d.at[j][1] - d.at[k][1]);
        if (j != k && r < best) {
            best = r;
            nearest = j;
        }
    }
    told.nearest[0] = std::min(d.first[k], d.first[nearest]);
    told.nearest[1] = std::max(d.first[k], d.first[nearest]);
    told.nearestDistance = best;
}

// Refuses the data behind values that miss kElevationResolution: weights too
// large for the rest, as two points close together with different
// elevations have; the point of the largest weight and its neighbour are
// named.
Status refuseHeaviest(const Data& d, const std::vector<double>& w, Details& told) {
    const auto heaviest =
        std::max_element(w.begin(), w.end(), [](double p, double q) { return std::fabs(p) < std::fabs(q); });
    describeNeighbour(d, static_cast<std::size_t>(heaviest - w.begin()), told);
    return Status::kIllConditioned;
}

// The rounding that the terms summed in double may leave in a value (at the
// farthest distance between the points and the queries, valueRounding), so
// small that the rest of the millimetre holds the error of the weights.
constexpr double kLightRounding = kElevationResolution / 64;
// Of the rounding valueRounding allows a term summed in double, what a term
// summed exactly carries (exactGreens's value within 2⁻⁶², the weight in two
// doubles).
constexpr double kExactShare = 1.0 / 1024;
// Of what the first correction against the exact system changes, what the
// exact values' own error (2⁻⁶² beside double's 2⁻⁵³ of their sizes) may
// leave in the weights, which no correction sees.
constexpr double kExactValuesShare = 1.0 / 256;

// The points whose terms are summed exactly: those of the largest weights
// `w`, as many as leave the others' rounding within kLightRounding at the
// distance `farthest`, at most n/16 (or 8).
std::vector<bool> exactTerms(const std::vector<double>& w, double farthest) {
    const std::size_t n = w.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return std::fabs(w[a]) < std::fabs(w[b]); });
    const double r2 = farthest * farthest;
    const double budget = kLightRounding / valueRounding(n, greenSize(r2, green(r2)), 0);
    // The smallest weights, as many as the budget takes.
    std::size_t light = 0;
    for (double sum = 0; light < n && (sum += std::fabs(w[order[light]])) <= budget;) ++light;
    light = std::max(light, n - std::min(n, std::max<std::size_t>(8, n / 16)));
    std::vector<bool> exact(n, false);
    for (std::size_t k = light; k < n; ++k) exact[order[k]] = true;
    return exact;
}

// The weights as the sums at the queries take them: the terms of the
// largest weights exactly (their Green's function's values from
// exactGreens, the weights in two doubles: their rounding in double would
// be the most of the error), the others in double; and what a term's
// rounding is measured in, |w|, a share kExactShare of it for the exact
// terms.
struct SummedWeights {
    std::vector<double> light; // w, 0 for the exact terms
    std::vector<double> size;
    std::vector<double> exactX, exactY, exactHi, exactLo; // the exact terms' places and weights
};

SummedWeights summedWeights(const Data& d, const Weights& w, const std::vector<bool>& exact) {
    SummedWeights v;
    const std::size_t n = w.hi.size();
    v.light.resize(n);
    v.size.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        v.light[j] = exact[j] ? 0 : w.hi[j];
        v.size[j] = std::fabs(w.hi[j]) * (exact[j] ? kExactShare : 1);
        if (!exact[j]) continue;
        v.exactX.push_back(d.local[j][0]);
        v.exactY.push_back(d.local[j][1]);
        v.exactHi.push_back(w.hi[j]);
        v.exactLo.push_back(w.lo[j]);
    }
    return v;
}

// What the values at the queries may be off by: what the weights' last
// correction changes there and the rounding of the sums, at the most.
struct Judged {
    double error = 0;    // the largest of both together, over the queries
    double changed = 0;  // the largest change
    double rounding = 0; // the largest rounding
    std::size_t query = 0; // where the error is largest
    double at[2] = {0, 0};
};

// The sums at the queries `xi`, `yi` into `out`, and beside each value what
// the last correction `last` changes there and the size of its terms: a
// block of queries at a time, the Green's function's values of a data
// point at each of them, then their terms (the value's in a two-sum, whose
// rounding is kept beside it), then the exact terms. False when stopped.
bool v4Queries(const Data& d, const Matrix& xi, const Matrix& yi, const SummedWeights& weights,
               const std::vector<double>& last, Matrix& out, Judged& judged, Tracker& tracker) {
    const std::size_t n = d.local.size();
    const double queryWork = kQueryWorkPerPoint * static_cast<double>(n);
    judged = Judged();
    constexpr std::size_t kBlock = 32;
    const std::size_t exacts = weights.exactHi.size();
    std::vector<double> exactHi(exacts), exactLo(exacts);
    std::array<std::size_t, kBlock> at{};
    std::array<double, kBlock> qx{}, qy{}, r2{}, g{}, value{}, rounding{}, changed{}, size{};
    for (std::size_t k0 = 0; k0 < xi.size(); k0 += kBlock) {
        const std::size_t end = std::min(k0 + kBlock, xi.size());
        std::size_t count = 0;
        for (std::size_t k = k0; k < end; ++k)
            if (std::isfinite(xi[k]) && std::isfinite(yi[k])) {
                qx[count] = xi[k] - d.origin[0];
                qy[count] = yi[k] - d.origin[1];
                at[count++] = k;
            }
        if (count == 0) {
            if (!tracker.add(queryWork * static_cast<double>(end - k0))) return false;
            continue;
        }
        value.fill(0);
        rounding.fill(0);
        changed.fill(0);
        size.fill(0);
        for (std::size_t j = 0; j < n; ++j) {
            const double px = d.local[j][0], py = d.local[j][1], wj = weights.light[j], lj = last[j];
            const double sj = weights.size[j];
            for (std::size_t q = 0; q < count; ++q) {
                const double dx = qx[q] - px, dy = qy[q] - py;
                r2[q] = dx * dx + dy * dy;
                g[q] = green(r2[q]);
            }
            // The terms of a whole block each time, which the compiler takes
            // two or four at a time (lanes past `count` hold an earlier
            // block's values, never read).
            for (std::size_t q = 0; q < kBlock; ++q) {
                const double term = g[q] * wj, sum = value[q] + term, b = sum - value[q];
                rounding[q] += (value[q] - (sum - b)) + (term - b);
                value[q] = sum;
                changed[q] += g[q] * lj;
                size[q] += greenSize(r2[q], g[q]) * sj;
            }
        }
        for (std::size_t q = 0; q < count; ++q) {
            const std::size_t k = at[q];
            double total = value[q] + rounding[q];
            if (exacts > 0) {
                exactGreens(weights.exactX.data(), weights.exactY.data(), exacts, qx[q], qy[q], exactHi.data(),
                            exactLo.data());
                const DoubleDouble heavy = exactDot(weights.exactHi.data(), weights.exactLo.data(), exactHi.data(),
                                                    exactLo.data(), exacts);
                const double sum = value[q] + heavy.hi, b = sum - value[q];
                total = sum + (((value[q] - (sum - b)) + (heavy.hi - b)) + rounding[q] + heavy.lo);
            }
            out[k] = total;
            const double round = valueRounding(n, size[q], total), error = std::fabs(changed[q]) + round;
            judged.changed = std::max(judged.changed, std::fabs(changed[q]));
            judged.rounding = std::max(judged.rounding, round);
            if (!(error <= judged.error)) {
                judged.error = error;
                judged.query = k;
                judged.at[0] = xi[k];
                judged.at[1] = yi[k];
            }
        }
        if (!tracker.add(queryWork * static_cast<double>(end - k0))) return false;
    }
    return true;
}

// v4 on the merged data, its memory granted: the system built and factored
// (LAPACK's symmetric indefinite factorization), the weights solved and
// refined with the residual in extended precision against the system as
// stored, then against the exact system (v4ExactResidual), in two doubles.
// Its values are judged where they are given, at the data points and at
// every query: the error the weights had before the last correction (what
// that correction changes there; the weights it leaves are far closer), a
// share of the first such correction for the exact values' own error, and
// the rounding of the value's sum there (valueRounding; the terms of the
// largest weights summed exactly, SummedWeights) must stay within
// kElevationResolution. Where what the last correction changes misses it
// (beside two points close together, and far out of the data, the
// rounding of the stored system's values comes back many times over) the
// weights are refined against the exact system again, as long as the
// corrections shrink to a quarter, at most twice more; else the data are
// refused (Details tells the largest at the data points and at the
// queries, and on a refusal the point of the largest weight and its
// neighbour, and the query where the values miss most). kSingular when
// the factorization finds the system exactly singular or the weights are
// not finite numbers.
Status interpolateV4(const Data& d, const Matrix& xi, const Matrix& yi, int panel, Matrix& zi, Progress* progress,
                     Details& told) {
    const std::size_t n = d.local.size();
    const int order = static_cast<int>(n);
    const double m = static_cast<double>(n);
    const double queryWork = kQueryWorkPerPoint * m * static_cast<double>(xi.size());
    Tracker tracker(progress, v4SolveWork(n) + queryWork);
    const OneBlasThread oneThread;
    bool stopped = false;
    std::vector<double> a = v4System(d, tracker, stopped);
    if (stopped) return Status::kCancelled;
    std::vector<int> pivots(n);
    const int info = v4Factor(a, order, panel, pivots, tracker);
    if (info < 0) return Status::kCancelled;
    if (info > 0) {
        describeNearest(d, told);
        return Status::kSingular;
    }
    Weights w{d.z, std::vector<double>(n, 0.0)};
    v4Solve(a, order, pivots, w.hi);
    if (!tracker.add(kSolveWork * m * m)) return Status::kCancelled;
    const std::vector<long double> first = v4Residual(a, d, w.hi, tracker, stopped);
    if (stopped) return Status::kCancelled;
    std::vector<double> correction(first.begin(), first.end());
    v4Solve(a, order, pivots, correction);
    if (!tracker.add(kSolveWork * m * m)) return Status::kCancelled;
    w.add(correction);

    // The terms summed exactly, for the farthest a query or a data point
    // lies from a data point.
    double lo[2], hi[2];
    boundingBox(d.local, lo, hi);
    double span[2] = {hi[0] - lo[0], hi[1] - lo[1]};
    for (std::size_t k = 0; k < xi.size(); ++k)
        if (std::isfinite(xi[k]) && std::isfinite(yi[k])) {
            const double q[2] = {xi[k] - d.origin[0], yi[k] - d.origin[1]};
            for (int c = 0; c < 2; ++c) span[c] = std::max({span[c], q[c] - lo[c], hi[c] - q[c]});
        }
    const std::vector<bool> exactTerm = exactTerms(w.hi, std::hypot(span[0], span[1]));

    // Refined against the exact system and judged, and again while what the
    // last correction changes misses the millimetre and shrinks, and the
    // rest holds it.
    constexpr int kExactPasses = 3;
    // What the exact values' own error may leave at the data points and at
    // the queries (from the first pass).
    // What the last correction changed in the pass before, at the data
    // points and at the queries.
    double changedBefore[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
           unseen[2] = {0, 0};
    Matrix out(xi.rows(), xi.cols(), kNaN);
    // The weights as the sums take them, rebuilt after each correction.
    SummedWeights weights = summedWeights(d, w, exactTerm);
    for (int pass = 1;; ++pass) {
        std::vector<double> sizes;
        const std::vector<double> exact = v4ExactResidual(d, w, weights.size, sizes, tracker, stopped);
        if (stopped) return Status::kCancelled;
        // The last correction: what it changes is the error of the weights
        // before it, to first order.
        std::vector<double> last = exact;
        v4Solve(a, order, pivots, last);
        if (!tracker.add(kSolveWork * m * m)) return Status::kCancelled;
        w.add(last);
        weights = summedWeights(d, w, exactTerm);
        const auto refineAgain = [&](int where, double change, double rest) {
            const bool shrinking = change < changedBefore[where] / 4;
            changedBefore[where] = change;
            if (pass == kExactPasses || !shrinking || !(rest < kElevationResolution)) return false;
            tracker.extend(kExactGreenWork * m * m / 2 + kSolveWork * m * m + queryWork);
            return true;
        };

        // At the data points what the last correction changes is the exact
        // residual it was solved from.
        // A data point that misses gets another pass as a query does.
        told.valueError = 0;
        double changed = 0, rounding = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double round = valueRounding(n, sizes[i], d.z[i]);
            if (!std::isfinite(exact[i]) || !std::isfinite(round) || !std::isfinite(w.hi[i])) {
                describeNearest(d, told);
                return Status::kSingular;
            }
            changed = std::max(changed, std::fabs(exact[i]));
            rounding = std::max(rounding, round);
            told.valueError = std::max(told.valueError, std::fabs(exact[i]) + round);
        }
        if (pass == 1) unseen[0] = changed * kExactValuesShare;
        told.valueError += unseen[0];
        if (told.valueError > kElevationResolution) {
            if (refineAgain(0, changed, rounding + unseen[0])) continue;
            return refuseHeaviest(d, w.hi, told);
        }
        Judged judged;
        if (!v4Queries(d, xi, yi, weights, last, out, judged, tracker)) return Status::kCancelled;
        if (pass == 1) unseen[1] = judged.changed * kExactValuesShare;
        told.queryError = judged.error + unseen[1];
        told.query = judged.query;
        told.queryPoint[0] = judged.at[0];
        told.queryPoint[1] = judged.at[1];
        if (told.queryError > kElevationResolution) {
            if (refineAgain(1, judged.changed, judged.rounding + unseen[1])) continue;
            return refuseHeaviest(d, w.hi, told);
        }
        break;
    }
    zi = std::move(out);
    if (!tracker.finish()) {
        zi = Matrix();
        return Status::kCancelled;
    }
    return Status::kOk;
}

double squaredDistance(const PlanePoint& a, const double* q) {
    const double dx = a[0] - q[0], dy = a[1] - q[1];
    return dx * dx + dy * dy;
}

// Of two data points as near as each other, the one given first wins.
bool nearer(const Data& d, double da, std::size_t a, double db, std::size_t b) {
    return da < db || (da == db && d.first[a] < d.first[b]);
}

// Nearest on data whose hull is a point or a segment: only points on it.
double nearestDegenerate(const Data& d, const double* q) {
    const PlanePoint& a = d.at.front();
    const PlanePoint& b = d.at.back();
    if (ge::orient2d(a.data(), b.data(), q) != 0) return kNaN;
    for (int c = 0; c < 2; ++c)
        if (q[c] < std::min(a[c], b[c]) || q[c] > std::max(a[c], b[c])) return kNaN;
    std::size_t best = 0;
    double bestD = squaredDistance(d.at[0], q);
    for (std::size_t k = 1; k < d.at.size(); ++k) {
        const double dk = squaredDistance(d.at[k], q);
        if (nearer(d, dk, k, bestD, best)) {
            best = k;
            bestD = dk;
        }
    }
    return d.z[best];
}

// Nearest in a triangulated hull: down the Delaunay edges to a point no
// neighbour of which is nearer, which is the nearest; then the points as
// near as it, joined to it through each other.
double nearestTriangulated(const std::vector<std::vector<int>>& adj, const Data& d, const Delaunay::Triangle& t,
                           const double* q) {
    int best = t.v[0];
    double bestD = squaredDistance(d.at[best], q);
    for (int i = 1; i < 3; ++i) {
        const double di = squaredDistance(d.at[t.v[i]], q);
        if (di < bestD) {
            best = t.v[i];
            bestD = di;
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int j : adj[best]) {
            const double dj = squaredDistance(d.at[j], q);
            if (dj < bestD) {
                best = j;
                bestD = dj;
                moved = true;
            }
        }
    }
    std::vector<int> ties{best};
    std::size_t winner = static_cast<std::size_t>(best);
    for (std::size_t k = 0; k < ties.size(); ++k)
        for (int j : adj[ties[k]])
            if (squaredDistance(d.at[j], q) == bestD && std::find(ties.begin(), ties.end(), j) == ties.end()) {
                ties.push_back(j);
                if (d.first[j] < d.first[winner]) winner = static_cast<std::size_t>(j);
            }
    return d.z[winner];
}

} // namespace

const char* statusMessage(Status status) {
    switch (status) {
    case Status::kOk: return "interpolated";
    case Status::kSizeMismatch: return "the data vectors differ in length or the query grids in shape";
    case Status::kNonFiniteData: return "a data point has a coordinate or value that is not a finite number";
    case Status::kUnknownMethod: return "unknown interpolation method";
    case Status::kTooFewPoints: return "fewer than three distinct data points";
    case Status::kCollinear: return "the data points lie on one line";
    case Status::kNoData: return "no data points";
    case Status::kSingular: return "the biharmonic spline's system is singular";
    case Status::kIllConditioned:
        return "the biharmonic spline's values at the data points would be off by more than a millimetre";
    case Status::kTooLarge:
        return "the biharmonic spline's system needs more than its share of the memory available";
    case Status::kCancelled: return "the interpolation was stopped";
    }
    return "unknown status";
}

double physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0.0;
}

double availableMemoryBytes() {
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        double kilobytes = -1;
        while (kilobytes < 0 && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %lf kB", &kilobytes) != 1) kilobytes = -1;
        std::fclose(f);
        if (kilobytes >= 0) return kilobytes * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0.0;
}

double v4Work(std::size_t points, std::size_t queries) {
    return v4SolveWork(points) + kQueryWorkPerPoint * static_cast<double>(points) * static_cast<double>(queries);
}

double v4NeededBytes(std::size_t points) {
    const double m = static_cast<double>(points);
    const int panel = points <= static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? v4PanelWidth(static_cast<int>(points))
                          : 1;
    // The system, the factorization's workspace of one panel and the
    // vectors of the refinement and the sums (the weights and residuals in
    // two doubles or extended precision).
    return static_cast<double>(sizeof(double)) * (m * m + m * panel + 24 * m);
}

Status griddata(const Matrix& x, const Matrix& y, const Matrix& z, const Matrix& xi, const Matrix& yi,
                Method method, Matrix& zi, Progress* progress, Details* details) {
    zi = Matrix();
    Details unused;
    Details& told = details ? *details : unused;
    if (x.size() != y.size() || x.size() != z.size() || xi.rows() != yi.rows() || xi.cols() != yi.cols())
        return Status::kSizeMismatch;
    if (method != Method::kLinear && method != Method::kCubic && method != Method::kNearest && method != Method::kV4)
        return Status::kUnknownMethod;
    for (std::size_t k = 0; k < x.size(); ++k)
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k])) {
            told.point = k;
            return Status::kNonFiniteData;
        }

    const Data d = mergeData(x, y, z);
    const std::size_t n = d.at.size();

    if (method == Method::kV4) {
        if (n == 0) return Status::kNoData;
        told.distinct = n;
        // The system is refused before anything is computed when it would
        // take more than its share of what is available now.
        const bool counted = n <= static_cast<std::size_t>(std::numeric_limits<int>::max());
        const int panel = counted ? v4PanelWidth(static_cast<int>(n)) : 1;
        told.neededBytes = v4NeededBytes(n);
        told.memoryBytes = availableMemoryBytes();
        if (!counted || (told.memoryBytes > 0 && told.neededBytes > kV4MemoryShare * told.memoryBytes))
            return Status::kTooLarge;
        return interpolateV4(d, xi, yi, panel, zi, progress, told);
    }

    if (method == Method::kNearest && n == 0) return Status::kNoData;
    told.distinct = n;
    if (method != Method::kNearest && n < 3) return Status::kTooFewPoints;
    Delaunay dt;
    const bool triangulated = dt.build(d.at);
    if (!triangulated && method != Method::kNearest) {
        // In the data's (x, y) order the ends of the line come first and last.
        told.ends[0] = std::min(d.first.front(), d.first.back());
        told.ends[1] = std::max(d.first.front(), d.first.back());
        return Status::kCollinear;
    }

    std::vector<PlanePoint> grad;
    if (method == Method::kCubic) grad = estimateGradients(dt, d);
    std::vector<std::vector<int>> adj;
    if (method == Method::kNearest && triangulated) adj = dt.neighbours();
    Matrix out(xi.rows(), xi.cols(), kNaN);

    int hint = 0;
    for (std::size_t k = 0; k < xi.size(); ++k) {
        const double q[2] = {xi[k], yi[k]};
        if (!std::isfinite(q[0]) || !std::isfinite(q[1])) continue;
        if (!triangulated) {
            out[k] = nearestDegenerate(d, q);
            continue;
        }
        const int t = dt.locate(q, hint);
        if (dt.isGhost(t)) continue;
        const Delaunay::Triangle& tri = dt.triangle(t);
        switch (method) {
        case Method::kLinear: {
            const auto l = barycentric(dt, tri, q);
            const double z0 = d.z[tri.v[0]];
            out[k] = z0 + l[1] * (d.z[tri.v[1]] - z0) + l[2] * (d.z[tri.v[2]] - z0);
            break;
        }
        case Method::kCubic: {
            const auto l = barycentric(dt, tri, q);
            PlanePoint P[3], g[3];
            double f[3];
            for (int i = 0; i < 3; ++i) {
                P[i] = d.local[tri.v[i]];
                f[i] = d.z[tri.v[i]];
                g[i] = grad[tri.v[i]];
            }
            out[k] = cloughTocher(P, f, g, crossDirections(dt, tri, d), l);
            break;
        }
        case Method::kNearest: out[k] = nearestTriangulated(adj, d, tri, q); break;
        case Method::kV4: break;
        }
    }
    zi = std::move(out);
    return Status::kOk;
}

} // namespace numeric
