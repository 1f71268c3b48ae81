#!/usr/bin/env python3
"""numpy's answer to the v4 benchmark's system: the biharmonic spline's dense
system built, solved (numpy.linalg.solve: LAPACK's LU) and summed at the
queries (a block of the Green's function's values times the weights), as
griddata's v4 does, timed from the data in memory to the values.

Reads the file named by the first argument (the format of
platform/testing/biharmonic_reference.py, whose reader and Green's function
it takes) and prints the seconds taken and the values' sum. The caller sets
the number of threads (OPENBLAS_NUM_THREADS).
"""
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from biharmonic_reference import green, read, squared  # noqa: E402


def main(path):
    data, queries = read(path)
    n, m = len(data), len(queries)
    start = time.perf_counter()
    origin = (data[:, :2].min(axis=0) + data[:, :2].max(axis=0)) / 2
    px, py = data[:, 0] - origin[0], data[:, 1] - origin[1]
    qx, qy = queries[:, 0] - origin[0], queries[:, 1] - origin[1]
    w = np.linalg.solve(green(squared(px, py, px, py)), data[:, 2])
    values = np.empty(m)
    block = max(1, (1 << 22) // (8 * n))
    for s in range(0, m, block):
        values[s:s + block] = green(squared(qx[s:s + block], qy[s:s + block], px, py)) @ w
    seconds = time.perf_counter() - start
    print(seconds, float(np.sum(values)))


if __name__ == "__main__":
    main(sys.argv[1])
