#include "numeric/griddata.h"

#include "delaunay.h"

#include "ge/getol.h"
#include "ge/predicates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace numeric {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The data after merging points with equal x and y: in (x, y) order, each
// with the mean z and the index of its first occurrence in the data.
struct Data {
    std::vector<PlanePoint> at;     // as given
    std::vector<PlanePoint> local;  // relative to origin
    std::vector<double> z;
    std::vector<std::size_t> first;
    PlanePoint origin{0, 0};
};

Data mergeData(const Matrix& x, const Matrix& y, const Matrix& z) {
    std::vector<std::size_t> order(x.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (x[a] != x[b]) return x[a] < x[b];
        if (y[a] != y[b]) return y[a] < y[b];
        return a < b;
    });
    Data d;
    for (std::size_t k = 0; k < order.size();) {
        const std::size_t i = order[k];
        double sum = 0;
        std::size_t count = 0;
        for (; k < order.size() && x[order[k]] == x[i] && y[order[k]] == y[i]; ++k, ++count) sum += z[order[k]];
        d.at.push_back({x[i], y[i]});
        d.z.push_back(sum / static_cast<double>(count));
        d.first.push_back(i);
    }
    // A local origin at the middle of the extents keeps the arithmetic of
    // the cubic and v4 methods at the size of the data's spread.
    if (!d.at.empty()) {
        double lo[2] = {d.at[0][0], d.at[0][1]}, hi[2] = {lo[0], lo[1]};
        for (const auto& p : d.at)
            for (int c = 0; c < 2; ++c) {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        d.origin = {lo[0] + (hi[0] - lo[0]) / 2, lo[1] + (hi[1] - lo[1]) / 2};
    }
    d.local.reserve(d.at.size());
    for (const auto& p : d.at) d.local.push_back({p[0] - d.origin[0], p[1] - d.origin[1]});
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

// Least squares min |A x - b| by Householder reflections; A is m x k in
// column order (overwritten). False when A is rank deficient.
bool leastSquares(std::vector<double>& A, std::vector<double>& b, std::size_t m, std::size_t k,
                  std::vector<double>& x) {
    if (m < k) return false;
    std::vector<double> diag(k);
    for (std::size_t j = 0; j < k; ++j) {
        double norm = 0;
        for (std::size_t i = j; i < m; ++i) norm = std::hypot(norm, A[i + j * m]);
        if (norm == 0) return false;
        const double alpha = A[j + j * m] > 0 ? -norm : norm;
        A[j + j * m] -= alpha;
        double vv = 0;
        for (std::size_t i = j; i < m; ++i) vv += A[i + j * m] * A[i + j * m];
        for (std::size_t c = j + 1; c < k; ++c) {
            double s = 0;
            for (std::size_t i = j; i < m; ++i) s += A[i + j * m] * A[i + c * m];
            s = 2 * s / vv;
            for (std::size_t i = j; i < m; ++i) A[i + c * m] -= s * A[i + j * m];
        }
        double s = 0;
        for (std::size_t i = j; i < m; ++i) s += A[i + j * m] * b[i];
        s = 2 * s / vv;
        for (std::size_t i = j; i < m; ++i) b[i] -= s * A[i + j * m];
        diag[j] = alpha;
    }
    double largest = 0;
    for (double v : diag) largest = std::max(largest, std::fabs(v));
    for (double v : diag)
        if (std::fabs(v) <= ge::kRelTol * largest) return false;
    x.assign(k, 0);
    for (std::size_t j = k; j-- > 0;) {
        double s = b[j];
        for (std::size_t c = j + 1; c < k; ++c) s -= A[j + c * m] * x[c];
        x[j] = s / diag[j];
    }
    return true;
}

// The gradient at each vertex: a weighted least-squares quadratic through
// its neighbours (the ring beyond them added when they are fewer than five),
// a plane when the quadratic is undetermined.
std::vector<PlanePoint> estimateGradients(const Delaunay& dt, const Data& d) {
    const auto adj = dt.neighbours();
    const std::size_t n = d.local.size();
    std::vector<PlanePoint> grad(n, PlanePoint{0, 0});
    std::vector<int> ring;
    std::vector<double> A, b, sol;
    for (std::size_t i = 0; i < n; ++i) {
        ring.assign(adj[i].begin(), adj[i].end());
        if (ring.size() < 5) {
            for (int j : adj[i])
                for (int k : adj[j])
                    if (k != static_cast<int>(i) && std::find(ring.begin(), ring.end(), k) == ring.end())
                        ring.push_back(k);
        }
        const std::size_t m = ring.size();
        double h = 0;
        for (int j : ring)
            h += std::hypot(d.local[j][0] - d.local[i][0], d.local[j][1] - d.local[i][1]);
        h /= static_cast<double>(m);
        for (std::size_t cols : {std::size_t{5}, std::size_t{2}}) {
            A.assign(m * cols, 0);
            b.assign(m, 0);
            for (std::size_t r = 0; r < m; ++r) {
                const int j = ring[r];
                const double dx = (d.local[j][0] - d.local[i][0]) / h;
                const double dy = (d.local[j][1] - d.local[i][1]) / h;
                // Rows weighted by the inverse distance: near points count more.
                const double w = 1 / std::hypot(dx, dy);
                const double row[5] = {dx, dy, dx * dx / 2, dx * dy, dy * dy / 2};
                for (std::size_t c = 0; c < cols; ++c) A[r + c * m] = w * row[c];
                b[r] = w * (d.z[j] - d.z[i]);
            }
            if (leastSquares(A, b, m, cols, sol)) {
                grad[i] = {sol[0] / h, sol[1] / h};
                break;
            }
        }
    }
    return grad;
}

double dot(const PlanePoint& g, double x, double y) { return g[0] * x + g[1] * y; }

// The Clough–Tocher value in a triangle (local coordinates P, values f,
// gradients g) at barycentric coordinates l: the triangle is split at its
// centroid into three cubic pieces joined with continuous gradient, whose
// gradient across each outer edge varies linearly along it.
double cloughTocher(const PlanePoint* P, const double* f, const PlanePoint* g, const std::array<double, 3>& l) {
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
        const double ex = P[j][0] - P[i][0], ey = P[j][1] - P[i][1];
        const double hx = cx - P[i][0], hy = cy - P[i][1];
        const double beta = -(hx * ex + hy * ey) / (ex * ex + ey * ey);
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

bool solveV4(const Data& d, std::vector<double>& weights) {
    const std::size_t n = d.local.size();
    std::vector<double> G(n * n);
    double scale = 0;
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t r = 0; r < n; ++r) {
            const double dx = d.local[r][0] - d.local[c][0], dy = d.local[r][1] - d.local[c][1];
            const double r2 = dx * dx + dy * dy;
            G[r + c * n] = green(r2);
            // The size of the terms g is the difference of.
            if (r2 > 0) scale = std::max(scale, r2 * (std::fabs(0.5 * std::log(r2)) + 1));
        }
    weights = d.z;
    // Gaussian elimination with partial pivoting; a pivot at rounding level
    // of the entries makes the system singular.
    const double tiny = static_cast<double>(n) * std::numeric_limits<double>::epsilon() * scale;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t r = k + 1; r < n; ++r)
            if (std::fabs(G[r + k * n]) > std::fabs(G[p + k * n])) p = r;
        if (!(std::fabs(G[p + k * n]) > tiny)) return false;
        if (p != k) {
            for (std::size_t c = k; c < n; ++c) std::swap(G[k + c * n], G[p + c * n]);
            std::swap(weights[k], weights[p]);
        }
        const double pivot = G[k + k * n];
        // The multipliers replace column k below the pivot; the update runs
        // down the columns, as they are stored.
        for (std::size_t r = k + 1; r < n; ++r) {
            G[r + k * n] /= pivot;
            weights[r] -= G[r + k * n] * weights[k];
        }
        for (std::size_t c = k + 1; c < n; ++c) {
            const double top = G[k + c * n];
            if (top == 0) continue;
            for (std::size_t r = k + 1; r < n; ++r) G[r + c * n] -= G[r + k * n] * top;
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double s = weights[k];
        for (std::size_t c = k + 1; c < n; ++c) s -= G[k + c * n] * weights[c];
        weights[k] = s / G[k + k * n];
    }
    for (double w : weights)
        if (!std::isfinite(w)) return false;
    return true;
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
    }
    return "unknown status";
}

Status griddata(const Matrix& x, const Matrix& y, const Matrix& z, const Matrix& xi, const Matrix& yi,
                Method method, Matrix& zi) {
    zi = Matrix();
    if (x.size() != y.size() || x.size() != z.size() || xi.rows() != yi.rows() || xi.cols() != yi.cols())
        return Status::kSizeMismatch;
    if (method != Method::kLinear && method != Method::kCubic && method != Method::kNearest && method != Method::kV4)
        return Status::kUnknownMethod;
    for (std::size_t k = 0; k < x.size(); ++k)
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(z[k])) return Status::kNonFiniteData;

    const Data d = mergeData(x, y, z);
    const std::size_t n = d.at.size();
    Matrix out(xi.rows(), xi.cols(), kNaN);

    if (method == Method::kV4) {
        if (n == 0) return Status::kNoData;
        std::vector<double> w;
        if (!solveV4(d, w)) return Status::kSingular;
        for (std::size_t k = 0; k < xi.size(); ++k) {
            if (!std::isfinite(xi[k]) || !std::isfinite(yi[k])) continue;
            const double qx = xi[k] - d.origin[0], qy = yi[k] - d.origin[1];
            double s = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const double dx = qx - d.local[j][0], dy = qy - d.local[j][1];
                s += w[j] * green(dx * dx + dy * dy);
            }
            out[k] = s;
        }
        zi = std::move(out);
        return Status::kOk;
    }

    if (method == Method::kNearest && n == 0) return Status::kNoData;
    if (method != Method::kNearest && n < 3) return Status::kTooFewPoints;
    Delaunay dt;
    const bool triangulated = dt.build(d.at);
    if (!triangulated && method != Method::kNearest) return Status::kCollinear;

    std::vector<PlanePoint> grad;
    if (method == Method::kCubic) grad = estimateGradients(dt, d);
    std::vector<std::vector<int>> adj;
    if (method == Method::kNearest && triangulated) adj = dt.neighbours();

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
            out[k] = cloughTocher(P, f, g, l);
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
