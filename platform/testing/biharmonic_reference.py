#!/usr/bin/env python3
"""The biharmonic spline (griddata's v4) computed independently, to judge
the suite's: the spline through the data, the data taken exactly as the
doubles they are, and how far off a double-precision computation of it is.

Reads the file named by the first argument: a line with the number of data
points, one "x y z" line each, a line with the number of queries and one
"x y" line each, every number a double in hexadecimal (float.hex).

Prints the error of the spline computed in double precision, then this
spline's own error at the queries (0 where it is exact), then one value of
the spline a query. The double-precision spline is LAPACK's: numpy's
dense solve (LU) of the system in double, refined once with the residual of
the spline below (exact, or in extended precision), its sums at the queries
and at the data points in double;
its error is the largest difference from the spline over the queries and
the data points, in the units of z.

Up to 40 points the spline is exact: 60-digit decimal arithmetic (the
standard library's decimal module). Beyond, its weights are solved apart
from the suite's way (a symmetric indefinite factorization, refined against
its own Green's function in two doubles): the LU factors of the
double-precision spline,
refined until the corrections stop shrinking, each residual with the
Green's function's values, the products and the sums in extended precision
(numpy's longdouble; the sums pairwise) and the weights kept in it; its
sums at the queries so too. Its error is far below the double-precision
one's (a few µm where double misses by millimetres; beside points a few
millimetres apart up to some tens of µm, which it tells: what three more
corrections move its values by).
"""
import sys
from decimal import Decimal, getcontext

import numpy as np

EXACT_UP_TO = 40
getcontext().prec = 60


def read(path):
    with open(path) as f:
        words = f.read().split()
    pos = 0

    def take():
        nonlocal pos
        pos += 1
        return words[pos - 1]

    data = [tuple(float.fromhex(take()) for _ in range(3)) for _ in range(int(take()))]
    queries = [tuple(float.fromhex(take()) for _ in range(2)) for _ in range(int(take()))]
    return np.array(data, dtype=float).reshape(-1, 3), np.array(queries, dtype=float).reshape(-1, 2)


def green(r2):
    # r^2 (ln r - 1), from the squared distance; 0 at r = 0.
    out = np.log(r2, out=np.full_like(r2, 2), where=r2 > 0)
    out *= 0.5
    out -= 1
    out *= r2
    return out


def squared(qx, qy, px, py):
    return (qx[:, None] - px[None, :]) ** 2 + (qy[:, None] - py[None, :]) ** 2


def lu_system(x, y):
    """The system in double and its LU factors."""
    import scipy.linalg

    system = green(squared(x, y, x, y))
    return system, scipy.linalg.lu_factor(system)


def double_spline(z, residual, system, factors):
    """The weights in double (LU, and one refinement with residual(w)) and
    the spline's values at the data points summed in double."""
    import scipy.linalg

    w = scipy.linalg.lu_solve(factors, z)
    w = w + scipy.linalg.lu_solve(factors, residual(w))
    return w, system @ w


def in_double(w, x, y, qx, qy):
    return green(squared(qx, qy, x, y)) @ w


def exact(data, queries):
    d = [[Decimal(v) for v in row] for row in data.tolist()]

    def g(r2):
        return Decimal(0) if r2 == 0 else r2 * (r2.ln() / 2 - 1)

    def at(qx, qy, w):
        return [sum(wj * g((a - p[0]) ** 2 + (b - p[1]) ** 2) for wj, p in zip(w, d))
                for a, b in zip(qx, qy)]

    n = len(d)
    a = [[g((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) for q in d] for p in d]
    b = [p[2] for p in d]
    lu = [row[:] for row in a]
    for k in range(n):
        p = max(range(k, n), key=lambda r: abs(lu[r][k]))
        lu[k], lu[p] = lu[p], lu[k]
        b[k], b[p] = b[p], b[k]
        for r in range(k + 1, n):
            m = lu[r][k] / lu[k][k]
            for c in range(k, n):
                lu[r][c] -= m * lu[k][c]
            b[r] -= m * b[k]
    w = [Decimal(0)] * n
    for k in reversed(range(n)):
        w[k] = (b[k] - sum(lu[k][c] * w[c] for c in range(k + 1, n))) / lu[k][k]

    def residual(wd):
        wd = [Decimal(v) for v in wd.tolist()]
        return np.array([float(p[2] - sum(aij * wj for aij, wj in zip(row, wd))) for p, row in zip(d, a)])

    x, y, z = data[:, 0], data[:, 1], data[:, 2]
    qx = [Decimal(v) for v in queries[:, 0].tolist()]
    qy = [Decimal(v) for v in queries[:, 1].tolist()]
    values = at(qx, qy, w)
    wd, at_data = double_spline(z, residual, *lu_system(x, y))
    error = 0.0
    for v, ref in zip(in_double(wd, x, y, queries[:, 0], queries[:, 1]), values):
        error = max(error, abs(float(Decimal(v) - ref)))
    for v, p in zip(at_data, d):
        error = max(error, abs(float(Decimal(v) - p[2])))
    return error, 0.0, [float(v) for v in values]


def extended(data, queries):
    import scipy.linalg

    x, y, z = data[:, 0], data[:, 1], data[:, 2]
    lx, ly = x.astype(np.longdouble), y.astype(np.longdouble)

    def values_at(qx, qy, w):
        # The terms summed pairwise (numpy's sum along a row): beside two
        # points close together the terms are eleven orders larger than
        # their sum, and a sum term by term leaves their rounding in it.
        out = np.empty(len(qx), dtype=np.longdouble)
        for s in range(0, len(qx), 256):
            out[s:s + 256] = (green(squared(qx[s:s + 256], qy[s:s + 256], lx, ly)) * w[None, :]).sum(axis=1)
        return out

    def exact_residual(w):
        return (z.astype(np.longdouble) - values_at(lx, ly, w.astype(np.longdouble))).astype(float)

    system, factors = lu_system(x, y)
    weights = scipy.linalg.lu_solve(factors, z).astype(np.longdouble)
    last = np.inf
    for _ in range(8):
        residual = (z.astype(np.longdouble) - values_at(lx, ly, weights)).astype(float)
        correction = scipy.linalg.lu_solve(factors, residual)
        size = float(np.max(np.abs(correction), initial=0.0))
        weights += correction.astype(np.longdouble)
        if not size < last / 4:
            break
        last = size
    qx, qy = queries[:, 0].astype(np.longdouble), queries[:, 1].astype(np.longdouble)
    values = values_at(qx, qy, weights)
    # Where the corrections stop shrinking, the residual has reached the
    # rounding of the sums in extended precision (beside close pairs the
    # terms are many orders larger than the values), and further corrections
    # only move the values about: how far they move is this spline's own
    # error.
    own = 0.0
    for _ in range(3):
        residual = (z.astype(np.longdouble) - values_at(lx, ly, weights)).astype(float)
        weights = weights + scipy.linalg.lu_solve(factors, residual).astype(np.longdouble)
        own = max(own, float(np.max(np.abs(values_at(qx, qy, weights) - values), initial=0.0)))

    w, at_data = double_spline(z, exact_residual, system, factors)
    error = max(np.max(np.abs(in_double(w, x, y, queries[:, 0], queries[:, 1]) - values), initial=0.0),
                np.max(np.abs(at_data - z), initial=0.0))
    return float(error), own, [float(v) for v in values]


def main(path):
    data, queries = read(path)
    error, own, values = (exact if len(data) <= EXACT_UP_TO else extended)(data, queries)
    print(repr(error))
    print(repr(own))
    for v in values:
        print(repr(v))


if __name__ == "__main__":
    main(sys.argv[1])
