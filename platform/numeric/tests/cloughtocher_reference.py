#!/usr/bin/env python3
"""Clough-Tocher interpolation of scattered data by scipy, the reference the
cubic method of griddata is compared with.

Reads the data and the queries from the file named by the first argument:
a line "x0 y0" (an origin subtracted from every coordinate, so that the
reference works at the size of the data's spread), a line with the number of
data points, one "x y z" line each, a line with the number of queries and one
"x y" line each. Prints one value a query ("nan" outside the hull). The
gradients are iterated until they no longer change (tol 1e-14), so that the
values are those of the estimate itself, not of a stopped iteration.
"""
import sys

import numpy as np
from scipy.interpolate import CloughTocher2DInterpolator


def main(path):
    with open(path) as f:
        words = f.read().split()
    at = 0

    def take(count):
        nonlocal at
        values = [float(w) for w in words[at:at + count]]
        at += count
        return values

    x0, y0 = take(2)
    n = int(take(1)[0])
    data = np.array(take(3 * n)).reshape(n, 3)
    m = int(take(1)[0])
    queries = np.array(take(2 * m)).reshape(m, 2)
    points = data[:, :2] - [x0, y0]
    f = CloughTocher2DInterpolator(points, data[:, 2], tol=1e-14, maxiter=1000000)
    for v in f(queries - [x0, y0]):
        print(repr(float(v)))


if __name__ == "__main__":
    main(sys.argv[1])
