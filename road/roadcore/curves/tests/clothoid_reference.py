#!/usr/bin/env python3
# Reference points of clothoids for curves/tests/clothoid_test.cpp, computed
# once in 40-digit arithmetic with mpmath's Fresnel integrals:
#   x(l) = ∫0^l cos(s²/(2A²)) ds = A·√π·C(l/(A·√π)),
#   y(l) = ∫0^l sin(s²/(2A²)) ds = A·√π·S(l/(A·√π)),
# C and S the normalised Fresnel integrals. A row is a length l and the
# turning θ of the tangent from the origin (θ = l²/(2A²), so A = l/√(2θ)),
# over what the suite uses: turnings up to 2π, lengths up to 1,000.
# Run: python3 clothoid_reference.py (prints the C++ table rows).
import mpmath

mpmath.mp.dps = 40
lengths = ["1", "50", "200", "1000"]
turnings = ["0.001", "0.125", "0.5", "1", "pi/2", "pi", "2*pi"]
for ls in lengths:
    for ts in turnings:
        l = mpmath.mpf(ls)
        theta = mpmath.pi / 2 if ts == "pi/2" else mpmath.pi if ts == "pi" else 2 * mpmath.pi if ts == "2*pi" else mpmath.mpf(ts)
        A = l / mpmath.sqrt(2 * theta)
        k = A * mpmath.sqrt(mpmath.pi)
        x = k * mpmath.fresnelc(l / k)
        y = k * mpmath.fresnels(l / k)
        print("    {%s, %s, %s, %s}," % (ls, ts.replace("pi", "kPi"), mpmath.nstr(x, 25), mpmath.nstr(y, 25)))
