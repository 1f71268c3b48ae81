#!/usr/bin/env python3
# Reference points of clothoids that wind about themselves, for the second
# table of curves/tests/clothoid_test.cpp: turnings τ = l²/(2A²) from 3 to
# 10,000 radians, about where the kernel leaves its series for the Fresnel
# form (a half turn) and far beyond.
# Each point is computed twice, independently of the kernel and of each
# other, and printed only when both agree to 35 digits:
#   - mpmath's Fresnel integrals at 40 digits, x = A·√π·C(l/(A·√π)),
#     y = A·√π·S(l/(A·√π));
#   - the clothoid's power series x = Σ (−1)^i·l·τ^(2i)/((4i+1)·(2i)!),
#     y = Σ (−1)^i·l·τ^(2i+1)/((4i+3)·(2i+1)!) summed with τ/ln 10 + 60
#     digits, so that its terms of size e^τ cancel without loss, to a term
#     below 10^-50·l.
# A row is a length l and a parameter A, both exact in a double.
# Run: python3 clothoid_winding_reference.py (prints the C++ table rows).
import math
import mpmath

mpmath.mp.dps = 40
rows = [
    (5, "2"),         # τ = 3.125, just below a half turn: the series
    (1000, "390"),    # τ ≈ 3.287, just above: the Fresnel form
    (8, "3"),         # τ ≈ 3.556
    (1, "0.25"),      # τ = 8
    (50, "10"),       # τ = 12.5
    (200, "20"),      # τ = 50
    (1000, "50"),     # τ = 200
    (100, "2.5"),     # τ = 800
    (2500, "50"),     # τ = 1250: a .icd spiral of A 50 to radius 1
    (1000, "7.5"),    # τ ≈ 8,889
    (5000, "35.5"),   # τ ≈ 9,919
]


def by_fresnel(l, A):
    k = mpmath.mpf(A) * mpmath.sqrt(mpmath.pi)
    return k * mpmath.fresnelc(mpmath.mpf(l) / k), k * mpmath.fresnels(mpmath.mpf(l) / k)


def by_series(l, A):
    # The terms grow to about e^τ·l before they fall: carry τ/ln 10 digits
    # more than the 45 kept, so that their cancellation loses nothing.
    with mpmath.workdps(60 + int(float(tau_of(l, A)) / math.log(10))):
        tau = tau_of(l, A)
        x = y = mpmath.mpf(0)
        term = mpmath.mpf(l)  # l·τ^k/k!
        limit = mpmath.mpf(l) * mpmath.mpf(10) ** -50
        k = 0
        while True:
            if k > 0:
                term = term * tau / k
            i = k // 2
            sign = 1 if i % 2 == 0 else -1
            if k % 2 == 0:
                x += sign * term / (4 * i + 1)
            else:
                y += sign * term / (4 * i + 3)
            if k > tau and term < limit:
                break
            k += 1
        return +x, +y


def tau_of(l, A):
    return mpmath.mpf(l) ** 2 / (2 * mpmath.mpf(A) ** 2)


for l, a in rows:
    fx, fy = by_fresnel(l, mpmath.mpf(a))
    sx, sy = by_series(l, a)
    if abs(fx - sx) > mpmath.mpf(10) ** -35 * l or abs(fy - sy) > mpmath.mpf(10) ** -35 * l:
        raise SystemExit("the two ways disagree at l %s, A %s: %s %s / %s %s" % (l, a, fx, fy, sx, sy))
    print("    {%s, %s, %s, %s}, // τ %s" % (l, a, mpmath.nstr(fx, 25), mpmath.nstr(fy, 25),
                                          mpmath.nstr(mpmath.mpf(l) ** 2 / (2 * mpmath.mpf(a) ** 2), 6)))
