#!/usr/bin/env python3
"""Writes the road crown dialog's installation data into ../../data/commres:
the seven shape slides Image/<slide>.sld (the half crown of each shape from
the apex at the upper left to the road edge, with its x and y axes, in the
host's slide format as MSLIDE writes it) and the seven formula blocks
block/GS-*.dwg (the shape's formulas as texts under a heading, base point
(0, 0) at the heading's upper left, in the drawing form of the report
tables' templates). Run it again after changing a shape or a formula.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tables", "reporttables", "templates"))
from maketemplates import Drawing  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data", "commres")

# The shapes drawn in the slides: B 30 m, i 2 %, XT 5 m, n 1.5, and for the
# multi-segment shape two segments (inner 4 m at 1.5 %, outer 3 m at 2.5 %).
B, S, XT, N = 30.0, 0.02, 5.0, 1.5
SEGMENTS = [(4.0, 0.015), (3.0, 0.025)]


def parabola_n(x):
    return -(2 ** (N - 1)) * S * x ** N / B ** (N - 1)


def polyline(x):
    widths = sum(w for w, _ in SEGMENTS)
    inner = B / 2 - widths
    inner_drop = S * B / 2 - sum(w * s for w, s in SEGMENTS)
    if x <= inner:
        return -inner_drop * x / inner
    start, drop = inner, inner_drop
    for w, s in SEGMENTS:
        if x <= start + w:
            return -(drop + (x - start) * s)
        start, drop = start + w, drop + w * s
    return -S * B / 2


SHAPES = [
    # slide, formula block, heading, y(x), formulas
    ("zxlg", "GS-ZXLG", "直线形路拱", lambda x: -S * x,
     ["y = i·x", "h = B·i/2"]),
    ("pwlg", "GS-PWLG2", "二次抛物线形路拱", lambda x: -(2 * S / B) * x * x,
     ["y = 4h·x²/B²", "h = B·i/2"]),
    ("pwlg3", "GS-PWLG3", "三次抛物线形路拱",
     lambda x: -(S / 2) * x - (2 * S / (B * B)) * x ** 3,
     ["y = 4h·x³/B³ + h·x/B", "h = B·i/2"]),
    ("pwlg2", "GS-PWLGN", "N 次抛物线形路拱", parabola_n,
     ["y = 2^(n-1)·i·x^n/B^(n-1)", "h = B·i/2"]),
    ("zxpwlg", "GS-ZXPWLGN", "直线接N次抛物线形路拱",
     lambda x: parabola_n(x) if x <= XT else parabola_n(XT) - (x - XT) * S,
     ["x≤XT: y = 2^(n-1)·i·x^n/B^(n-1)", "x>XT: y = 2^(n-1)·i·XT^n/B^(n-1) + (x-XT)·i",
      "h = (B/2-XT)·i + 2^(n-1)·i·XT^n/B^(n-1)"]),
    ("zxyqlg", "GS-ZXYQLG", "直线接圆曲线形路拱",
     lambda x: -(S * x + (XT - x) ** 2 / (2 * XT / S)) if x <= XT else -S * x,
     ["R = XT/i", "x≤XT: y = i·x + (XT-x)²/(2R)", "x>XT: y = i·x", "E = XT·i/2", "h = B·i/2 - E"]),
    ("plinelg", "GS-PLINE", "多折线形路拱", polyline,
     ["y = Σ(wk·ik)", "h = B·i/2"]),
]

# The slide's screen: 400 by 300 pixels, the apex at (30, 250), the half
# road 340 pixels wide and the crown height 180 pixels deep.
WIDTH, HEIGHT = 400, 300
APEX = (30, 250)
XSCALE = 340 / (B / 2)
YSCALE = 180 / (S * B / 2)
CURVE_COLOUR, AXIS_COLOUR = 2, 7


def slide(y_of):
    out = bytearray(b"AutoCAD Slide\r\n\x1a\x00")
    out += bytes([0x56, 2])
    out += struct.pack("<HHIHH", WIDTH - 1, HEIGHT - 1, round(10000000 * WIDTH / HEIGHT), 0, 0x1234)
    colour = None

    def segment(a, b, c):
        nonlocal colour, out
        if c != colour:
            out += bytes([c, 0xFF])
            colour = c
        out += struct.pack("<HHHH", *[max(0, min(v, hi)) for v, hi in
                                      zip((round(a[0]), round(a[1]), round(b[0]), round(b[1])),
                                          (WIDTH - 1, HEIGHT - 1) * 2)])

    def screen(x, y):
        return (APEX[0] + x * XSCALE, APEX[1] + y * YSCALE)

    # The axes: x to the right, y down.
    segment(APEX, (APEX[0] + 360, APEX[1]), AXIS_COLOUR)
    segment(APEX, (APEX[0], APEX[1] - 230), AXIS_COLOUR)
    steps = 60
    points = [screen(B / 2 * k / steps, y_of(B / 2 * k / steps)) for k in range(steps + 1)]
    for a, b in zip(points, points[1:]):
        segment(a, b, CURVE_COLOUR)
    out += bytes([0x00, 0xFC])  # end of file
    return bytes(out)


def formula_block(heading, formulas):
    d = Drawing()
    width = max(60, 4 + 2.2 * max(len(f) for f in formulas))
    rows = len(formulas) + 1
    d.line(0, 0, width, 0)
    d.line(0, -8 * rows, width, -8 * rows)
    d.line(0, 0, 0, -8 * rows)
    d.line(width, 0, width, -8 * rows)
    d.line(0, -8, width, -8)
    d.text(width / 2, -4, 3.5, heading)
    for k, formula in enumerate(formulas):
        d.text(width / 2, -12 - 8 * k, 3.0, formula)
    return d


def main():
    for name, block, heading, y_of, formulas in SHAPES:
        path = os.path.join(DATA, "Image", name + ".sld")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(slide(y_of))
        formula_block(heading, formulas).write(os.path.join(DATA, "block", block + ".dwg"))


if __name__ == "__main__":
    main()
