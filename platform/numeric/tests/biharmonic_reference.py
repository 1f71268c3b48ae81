#!/usr/bin/env python3
"""The biharmonic spline (griddata's v4) computed exactly enough to judge
the double-precision one: 80-digit decimal arithmetic (the standard library's
decimal module), the data taken exactly as the doubles they are.

Reads the file named by the first argument: a line with the number of data
points, one "x y z" line each, a line with the number of queries and one
"x y" line each, every number a double in hexadecimal (float.hex). Prints
the correct digits the system's 1-norm condition number leaves in double
precision (-log10(cond * 2^-52)), then one value a query.
"""
import sys
from decimal import Decimal, getcontext

getcontext().prec = 80
EPSILON = Decimal(2) ** -52


def green(r2):
    # r^2 (ln r - 1), from the squared distance; 0 at r = 0.
    return Decimal(0) if r2 == 0 else r2 * (r2.ln() / 2 - 1)


def solve(a, b):
    n = len(b)
    a = [row[:] for row in a]
    b = b[:]
    for k in range(n):
        p = max(range(k, n), key=lambda r: abs(a[r][k]))
        a[k], a[p] = a[p], a[k]
        b[k], b[p] = b[p], b[k]
        for r in range(k + 1, n):
            m = a[r][k] / a[k][k]
            for c in range(k, n):
                a[r][c] -= m * a[k][c]
            b[r] -= m * b[k]
    x = [Decimal(0)] * n
    for k in reversed(range(n)):
        s = b[k] - sum(a[k][c] * x[c] for c in range(k + 1, n))
        x[k] = s / a[k][k]
    return x


def main(path):
    with open(path) as f:
        words = f.read().split()
    pos = 0

    def number():
        nonlocal pos
        pos += 1
        return Decimal(float.fromhex(words[pos - 1]))

    def count():
        nonlocal pos
        pos += 1
        return int(words[pos - 1])

    data = [(number(), number(), number()) for _ in range(count())]
    queries = [(number(), number()) for _ in range(count())]
    n = len(data)
    g = [[green((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) for q in data] for p in data]
    weights = solve(g, [p[2] for p in data])
    norm = max(sum(abs(g[r][c]) for r in range(n)) for c in range(n))
    inverse = 0
    for j in range(n):
        unit = [Decimal(1) if i == j else Decimal(0) for i in range(n)]
        inverse = max(inverse, sum(abs(v) for v in solve(g, unit)))
    print(-(norm * inverse * EPSILON).log10())
    for q in queries:
        print(sum(w * green((q[0] - p[0]) ** 2 + (q[1] - p[1]) ** 2) for w, p in zip(weights, data)))


if __name__ == "__main__":
    main(sys.argv[1])
