#!/usr/bin/env python3
"""Writes the traffic markings' installation data into ../data/commres: the
seven guide-arrow blocks block/bx_dxjt*.dwg with their button slides
Image/bx_dxjt*.sld, and the give-way blocks block/JSRXX_XuXian.DWG (two rows
of dashes across the carriageway) and block/JSRXX_SanJiaoXing.dwg (the
triangle). Drawings are in the form of the report tables' templates, slides
in the host's slide format as MSLIDE writes it.

Block coordinates: an arrow points along +y from its base point (0, 0) at
the tail, 1 unit wide and 6 long, for a drawing at 1:1000. The give-way
blocks are inserted turned to the across direction of the road: +x runs
across the carriageway from the centre line, +y towards the junction; the
dashes lie 0 to 0.6 behind the base point, the triangle's point 3 behind it.
Run it again after changing a shape.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tables", "reporttables", "templates"))
from maketemplates import Drawing  # noqa: E402

DATA = os.path.join(HERE, "..", "data", "commres")

SHAFT, HEAD, HEAD_WIDTH, SIDE = 3.0, 6.0, 1.0, 1.5


def straight(x=0.0, top=HEAD):
    return [[(x, 0), (x, top - 1.5)], [(x - HEAD_WIDTH / 2, top - 1.5), (x, top), (x + HEAD_WIDTH / 2, top - 1.5),
                                       (x - HEAD_WIDTH / 2, top - 1.5)]]


def turn(sign):
    # A shaft to SHAFT, then a branch bent to the side with its head.
    tip = (sign * SIDE * 1.6, SHAFT + 1.2)
    return [[(0, SHAFT), (sign * SIDE, SHAFT + 1.2)],
            [(sign * SIDE, SHAFT + 1.2 - HEAD_WIDTH / 2), tip, (sign * SIDE, SHAFT + 1.2 + HEAD_WIDTH / 2),
             (sign * SIDE, SHAFT + 1.2 - HEAD_WIDTH / 2)]]


def u_turn():
    return [[(0, SHAFT), (0, SHAFT + 1.5), (-1.2, SHAFT + 1.5), (-1.2, SHAFT)],
            [(-1.7, SHAFT), (-1.2, SHAFT - 1.0), (-0.7, SHAFT), (-1.7, SHAFT)]]


ARROWS = [
    ("bx_dxjt1", straight()),                                              # ahead
    ("bx_dxjt2", [[(0, 0), (0, SHAFT)]] + turn(-1)),                       # left
    ("bx_dxjt2_1", straight() + turn(-1)),                                 # ahead or left
    ("bx_dxjt3", [[(0, 0), (0, SHAFT)]] + turn(1)),                        # right
    ("bx_dxjt3_1", straight() + turn(1)),                                  # ahead or right
    ("bx_dxjt4", [[(0, 0), (0, SHAFT)]] + u_turn()),                       # turn back
    ("bx_dxjt4_1", straight() + u_turn()),                                 # ahead or turn back
]

WIDTH, HEIGHT = 120, 200


def slide(polylines, lo, hi):
    out = bytearray(b"AutoCAD Slide\r\n\x1a\x00")
    out += bytes([0x56, 2])
    out += struct.pack("<HHIHH", WIDTH - 1, HEIGHT - 1, round(10000000 * WIDTH / HEIGHT), 0, 0x1234)
    out += bytes([2, 0xFF])  # yellow
    scale = min((WIDTH - 20) / (hi[0] - lo[0]), (HEIGHT - 20) / (hi[1] - lo[1]))

    def screen(p):
        return (round(10 + (p[0] - lo[0]) * scale), round(10 + (p[1] - lo[1]) * scale))

    for points in polylines:
        for a, b in zip(points, points[1:]):
            out += struct.pack("<HHHH", *screen(a), *screen(b))
    out += bytes([0x00, 0xFC])
    return bytes(out)


def drawing(polylines):
    d = Drawing()
    for points in polylines:
        for a, b in zip(points, points[1:]):
            d.line(a[0], a[1], b[0], b[1])
    return d


def dashes():
    # Two rows of 1 m dashes with 0.5 m gaps, 0.2 m wide strokes drawn as
    # their outlines, 0.2 and 0.6 behind the base point; 50 m across.
    lines = []
    x = 0.0
    while x < 50.0:
        for top in (0.0, -0.4):
            lines.append([(x, top), (x + 1.0, top), (x + 1.0, top - 0.2), (x, top - 0.2), (x, top)])
        x += 1.5
    return lines


def triangle():
    return [[(-0.6, 0.0), (0.6, 0.0), (0.0, -3.0), (-0.6, 0.0)]]


def main():
    os.makedirs(os.path.join(DATA, "Image"), exist_ok=True)
    for name, polylines in ARROWS:
        drawing(polylines).write(os.path.join(DATA, "block", name + ".dwg"))
        with open(os.path.join(DATA, "Image", name + ".sld"), "wb") as f:
            f.write(slide(polylines, (-3.0, -0.5), (3.0, HEAD + 0.5)))
    drawing(dashes()).write(os.path.join(DATA, "block", "JSRXX_XuXian.DWG"))
    drawing(triangle()).write(os.path.join(DATA, "block", "JSRXX_SanJiaoXing.dwg"))


if __name__ == "__main__":
    main()
