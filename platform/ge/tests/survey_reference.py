#!/usr/bin/env python3
# Reference meetings of segments and arcs at survey coordinates for
# ge/tests/survey_test.cpp, computed once in 60-digit decimal arithmetic
# (Python's decimal module; every input double is taken exactly).
#
# Pairs near x = 500,000, y = 3,000,000 with road sizes: segments of 1 to
# 2,000 m, radii of 5 to 20,000 m, arcs up to 2,000 m long. Each family is
# built around a chosen meeting point: crossings anywhere, crossings close to
# tangency (the line or the second circle missing or cutting the first by
# 1e-10 to 1e-2 m), and curves that start where the other one ends (an end
# point rounded to doubles).
#
# An arc is ge's AcGeCircArc2d(centre, r, start, end, X axis, clockwise): its
# point at parameter t is centre + r·(cos t, ±sin t), − when clockwise, for t
# from start to end.
#
# Each row: the kind ('L' segment–arc, 'A' arc–arc), the first curve (x0, y0,
# x1, y1 of the segment; or cx, cy, r, start, end, clockwise), the arc, the
# number of meeting points and the points, then three measures for the test:
#   ends: the least distance from an end of either curve to the other curve,
#         or from a crossing of the carriers to an end;
#   tangency: how far the carriers are from touching (|h − r| for a line at
#         distance h from a circle's centre; |d − (r1 + r2)| or |d − |r1 − r2||
#         for circles whose centres are d apart);
#   sine: the least sine of the angle at which the curves cross (1 for none);
#   touch: whether the pair was built to meet at an end, and that point.
# Run: python3 survey_reference.py > survey_reference.inc
import math
import random
from decimal import Decimal as D, getcontext

getcontext().prec = 60

ONE = D(1)


def pi():
    getcontext().prec += 2
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 2
    return +s


PI = pi()
TWO_PI = 2 * PI


def series(x, odd):
    # The Taylor series of sin (odd) or cos about 0.
    getcontext().prec += 2
    x = x % TWO_PI
    i, term = (1, x) if odd else (0, ONE)
    s, lasts = term, 0
    while s != lasts:
        lasts = s
        i += 2
        term *= -x * x / (i * (i - 1))
        s += term
    getcontext().prec -= 2
    return +s


def cos(x):
    return series(x, False)


def sin(x):
    return series(x, True)


def atan(x):
    # Halve the argument until it is small, then the Taylor series.
    getcontext().prec += 4
    halvings = 0
    while abs(x) > D("0.1"):
        x = x / (1 + (1 + x * x).sqrt())
        halvings += 1
    s, term, k, lasts = x, x, 1, None
    while s != lasts:
        lasts = s
        term *= -x * x
        k += 2
        s += term / k
    s *= 2**halvings
    getcontext().prec -= 4
    return +s


def atan2(y, x):
    if x > 0:
        return atan(y / x)
    if x < 0:
        return atan(y / x) + (PI if y >= 0 else -PI)
    return PI / 2 if y > 0 else (-PI / 2 if y < 0 else D(0))


def hypot(x, y):
    return (x * x + y * y).sqrt()


class Arc:
    def __init__(self, cx, cy, r, start, end, cw):
        self.raw = (cx, cy, r, start, end, cw)
        self.c = (D(cx), D(cy))
        self.r = D(r)
        self.s = D(start)
        self.e = D(end)
        self.cw = cw

    def point(self, t):
        return (self.c[0] + self.r * cos(t), self.c[1] + self.r * (-sin(t) if self.cw else sin(t)))

    def param(self, p):
        # The arc parameter of the direction of p, in [start, start + 2π).
        a = atan2(p[1] - self.c[1], p[0] - self.c[0])
        if self.cw:
            a = -a
        rel = (a - self.s) % TWO_PI  # decimal's % keeps the dividend's sign
        return self.s + (rel + TWO_PI if rel < 0 else rel)

    def ends(self):
        return [self.point(self.s), self.point(self.e)]

    def distance(self, p):
        t = self.param(p)
        if t <= self.e:
            return abs(hypot(p[0] - self.c[0], p[1] - self.c[1]) - self.r)
        return min(dist(p, e) for e in self.ends())

    def on(self, p):
        return self.param(p) <= self.e


class Segment:
    def __init__(self, x0, y0, x1, y1):
        self.raw = (x0, y0, x1, y1)
        self.p0 = (D(x0), D(y0))
        self.p1 = (D(x1), D(y1))

    def ends(self):
        return [self.p0, self.p1]

    def fraction(self, p):
        dx, dy = self.p1[0] - self.p0[0], self.p1[1] - self.p0[1]
        return ((p[0] - self.p0[0]) * dx + (p[1] - self.p0[1]) * dy) / (dx * dx + dy * dy)

    def distance(self, p):
        f = min(max(self.fraction(p), D(0)), ONE)
        q = (self.p0[0] + (self.p1[0] - self.p0[0]) * f, self.p0[1] + (self.p1[1] - self.p0[1]) * f)
        return dist(p, q)

    def on(self, p):
        return D(0) <= self.fraction(p) <= ONE


def dist(a, b):
    return hypot(a[0] - b[0], a[1] - b[1])


def line_circle(seg, arc):
    """The carriers' crossings, the tangency measure and the sines."""
    p0, p1 = seg.p0, seg.p1
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    wx, wy = p0[0] - arc.c[0], p0[1] - arc.c[1]
    a = dx * dx + dy * dy
    b = wx * dx + wy * dy
    c = wx * wx + wy * wy - arc.r * arc.r
    h = abs(wx * dy - wy * dx) / a.sqrt()
    tangency = abs(h - arc.r)
    disc = b * b - a * c
    if disc < 0:
        return [], tangency
    root = disc.sqrt()
    pts = []
    for t in ((-b - root) / a, (-b + root) / a):
        pts.append((p0[0] + dx * t, p0[1] + dy * t))
    return pts, tangency


def circle_circle(one, two):
    dx, dy = two.c[0] - one.c[0], two.c[1] - one.c[1]
    d = hypot(dx, dy)
    tangency = min(abs(d - (one.r + two.r)), abs(d - abs(one.r - two.r)))
    a = (d * d + one.r * one.r - two.r * two.r) / (2 * d)
    h2 = one.r * one.r - a * a
    if h2 < 0:
        return [], tangency
    h = h2.sqrt()
    ux, uy = dx / d, dy / d
    mx, my = one.c[0] + ux * a, one.c[1] + uy * a
    return [(mx - uy * h, my + ux * h), (mx + uy * h, my - ux * h)], tangency


def sine_at(first, arc, p):
    rx, ry = p[0] - arc.c[0], p[1] - arc.c[1]
    if isinstance(first, Segment):
        dx, dy = first.p1[0] - first.p0[0], first.p1[1] - first.p0[1]
        return abs(rx * dx + ry * dy) / (arc.r * hypot(dx, dy))
    qx, qy = p[0] - first.c[0], p[1] - first.c[1]
    return abs(qx * ry - qy * rx) / (arc.r * first.r)


def reference(first, arc):
    if isinstance(first, Segment):
        cand, tangency = line_circle(first, arc)
    else:
        cand, tangency = circle_circle(first, arc)
    found = [p for p in cand if first.on(p) and arc.on(p)]
    if len(found) == 2 and dist(found[0], found[1]) == 0:
        found = found[:1]
    ends = min([arc.distance(e) for e in first.ends()] + [first.distance(e) for e in arc.ends()])
    for p in cand:
        ends = min([ends] + [dist(p, e) for e in first.ends() + arc.ends()])
    sine = min([sine_at(first, arc, p) for p in found] + [ONE])
    return found, ends, tangency, sine


def rnd_arc(rng, through, r, sweep_len=None):
    """An arc of radius r through the point, at a random place along it."""
    phi = rng.uniform(0, 6.283185307179586)
    cx, cy = through[0] - r * math.cos(phi), through[1] - r * math.sin(phi)
    length = sweep_len if sweep_len is not None else rng.uniform(1, 2000)
    sweep = min(length / r, 6.0)
    cw = rng.random() < 0.5
    tq = (-phi if cw else phi) % 6.283185307179586
    f = rng.uniform(-0.2, 1.2)
    start = (tq - f * sweep) % 6.283185307179586
    return Arc(cx, cy, r, start, start + sweep, cw)


def rnd_radius(rng):
    return math.exp(rng.uniform(math.log(5), math.log(20000)))


def rnd_point(rng):
    return (500000 + rng.uniform(-20000, 20000), 3000000 + rng.uniform(-20000, 20000))


def rnd_segment(rng, through, angle, length=None):
    length = length if length is not None else rng.uniform(1, 2000)
    g = rng.uniform(-0.2, 1.2)
    ux, uy = math.cos(angle), math.sin(angle)
    x0, y0 = through[0] - g * length * ux, through[1] - g * length * uy
    return Segment(x0, y0, x0 + length * ux, y0 + length * uy)


def to_float(p):
    return (float(p[0]), float(p[1]))


def cases(rng):
    out = []
    # Crossings anywhere.
    for _ in range(600):
        q = rnd_point(rng)
        arc = rnd_arc(rng, q, rnd_radius(rng))
        out.append(("L", rnd_segment(rng, q, rng.uniform(0, 2 * math.pi)), arc, None))
    for _ in range(600):
        q = rnd_point(rng)
        out.append(("A", rnd_arc(rng, q, rnd_radius(rng)), rnd_arc(rng, q, rnd_radius(rng)), None))
    # Near tangency: the line along the tangent at a point of the circle, or
    # a second circle touching there, moved in or out by 1e-10 to 1e-2.
    for _ in range(300):
        q = rnd_point(rng)
        r = rnd_radius(rng)
        arc = rnd_arc(rng, q, r, rng.uniform(1, 2000))
        dx, dy = (q[0] - float(arc.c[0])) / r, (q[1] - float(arc.c[1])) / r
        delta = 10 ** rng.uniform(-10, -2) * rng.choice([-1, 1])
        foot = (q[0] + dx * delta, q[1] + dy * delta)
        out.append(("L", rnd_segment(rng, foot, math.atan2(dx, -dy)), arc, None))
    for _ in range(300):
        q = rnd_point(rng)
        r1, r2 = rnd_radius(rng), rnd_radius(rng)
        arc = rnd_arc(rng, q, r1, rng.uniform(1, 2000))
        dx, dy = (q[0] - float(arc.c[0])) / r1, (q[1] - float(arc.c[1])) / r1
        delta = 10 ** rng.uniform(-10, -2) * rng.choice([-1, 1])
        inside = rng.random() < 0.3 and r2 < r1
        # The second centre on the normal at q: outside the first circle, or inside it.
        k = r1 + r2 + delta if not inside else r1 - r2 + delta
        c2 = (float(arc.c[0]) + dx * k, float(arc.c[1]) + dy * k)
        phi = math.atan2(q[1] - c2[1], q[0] - c2[0])
        sweep = min(rng.uniform(1, 2000) / r2, 6.0)
        cw = rng.random() < 0.5
        tq = (-phi if cw else phi) % (2 * math.pi)
        start = (tq - rng.uniform(0.1, 0.9) * sweep) % (2 * math.pi)
        out.append(("A", arc, Arc(c2[0], c2[1], r2, start, start + sweep, cw), None))
    # Touching at an end: the segment or the second arc starts at the arc's
    # end, rounded to doubles.
    for _ in range(200):
        q = rnd_point(rng)
        arc = rnd_arc(rng, q, rnd_radius(rng))
        e = to_float(arc.point(arc.e if rng.random() < 0.5 else arc.s))
        angle = rng.uniform(0, 2 * math.pi)
        length = rng.uniform(1, 2000)
        seg = Segment(e[0], e[1], e[0] + length * math.cos(angle), e[1] + length * math.sin(angle))
        if rng.random() < 0.5:
            seg = Segment(seg.raw[2], seg.raw[3], e[0], e[1])
        out.append(("L", seg, arc, e))
    for _ in range(200):
        q = rnd_point(rng)
        one = rnd_arc(rng, q, rnd_radius(rng))
        e = to_float(one.point(one.e if rng.random() < 0.5 else one.s))
        r2 = rnd_radius(rng)
        two = rnd_arc(rng, e, r2)
        # Start (or end) the second arc exactly at the rounded point's direction.
        phi = math.atan2(e[1] - float(two.c[1]), e[0] - float(two.c[0]))
        tq = (-phi if two.cw else phi) % (2 * math.pi)
        sweep = float(two.e - two.s)
        start = tq if rng.random() < 0.5 else (tq - sweep) % (2 * math.pi)
        two = Arc(two.raw[0], two.raw[1], r2, start, start + sweep, two.cw)
        out.append(("A", one, two, e))
    return out


def fmt(x):
    return format(x, ".25g")


def main():
    rng = random.Random(20240151)
    print("// Generated by survey_reference.py; do not edit.")
    for kind, first, arc, touch in cases(rng):
        found, ends, tangency, sine = reference(first, arc)
        pts = (found + [(D(0), D(0))] * 2)[:2]
        at = touch if touch is not None else (0.0, 0.0)
        raw = list(first.raw) + [0.0] * (6 - len(first.raw))
        print(
            "    {'%s', {%s}, {%s}, %d, {%s, %s, %s, %s}, %s, %s, %s, %d, {%r, %r}},"
            % (
                kind,
                ", ".join(repr(float(v)) for v in raw),
                ", ".join(repr(float(v)) for v in arc.raw),
                len(found),
                fmt(pts[0][0]),
                fmt(pts[0][1]),
                fmt(pts[1][0]),
                fmt(pts[1][1]),
                format(ends, ".6g"),
                format(tangency, ".6g"),
                format(sine, ".6g"),
                touch is not None,
                at[0],
                at[1],
            )
        )


if __name__ == "__main__":
    main()
