#!/usr/bin/env python3
"""numpy's answer to the v4 benchmark's system: the biharmonic spline's dense
system built, solved (numpy.linalg.solve: LAPACK's LU) and summed at the
queries (a block of the Green's function's values times the weights), as
griddata's v4 does, timed from the data in memory to the values.

Reads the file named by the first argument (a line with the number of data
points, one "x y z" line each, a line with the number of queries and one
"x y" line each, in hexadecimal) and prints the seconds taken and the
values' checksum. The caller sets the number of threads (OPENBLAS_NUM_THREADS).
"""
import sys
import time

import numpy as np


def green(r2):
    out = np.log(r2, out=np.full_like(r2, 2.0), where=r2 > 0)
    out *= 0.5
    out -= 1
    out *= r2
    return out


def main(path):
    with open(path) as f:
        words = f.read().split()
    n = int(words[0])
    data = np.array([float.fromhex(w) for w in words[1:1 + 3 * n]]).reshape(n, 3)
    m = int(words[1 + 3 * n])
    queries = np.array([float.fromhex(w) for w in words[2 + 3 * n:2 + 3 * n + 2 * m]]).reshape(m, 2)
    start = time.perf_counter()
    origin = (data[:, :2].min(axis=0) + data[:, :2].max(axis=0)) / 2
    p = data[:, :2] - origin
    q = queries - origin
    system = green((p[:, None, 0] - p[None, :, 0]) ** 2 + (p[:, None, 1] - p[None, :, 1]) ** 2)
    w = np.linalg.solve(system, data[:, 2])
    del system
    values = np.empty(m)
    block = max(1, (1 << 22) // (8 * n))
    for s in range(0, m, block):
        b = q[s:s + block]
        values[s:s + block] = green((b[:, None, 0] - p[None, :, 0]) ** 2 + (b[:, None, 1] - p[None, :, 1]) ** 2) @ w
    seconds = time.perf_counter() - start
    print(seconds, float(np.sum(values)))


if __name__ == "__main__":
    main(sys.argv[1])
