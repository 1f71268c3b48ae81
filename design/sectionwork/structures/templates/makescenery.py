#!/usr/bin/env python3
"""Writes the road layout drawings' installation blocks into ../../data: the
scenery of the layout drawing under Dwglib (cars, people, trees, lamps and
the median hedge, each a left and a right form where the drawing asks for
both) and the elevation mark commres/block/hdm_GC.dwg, as line drawings in
the drawing form of the report tables' templates.

Lengths are metres of the section (the drawing inserts them at its scale and
factors); every base point is (0, 0): the middle of the ground line of a
car, a person, a tree, a lamp or the hedge, the tip of the elevation mark.
Run it again after changing a figure.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tables", "reporttables", "templates"))
from maketemplates import Drawing  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data")


def chain(d, points, closed=False):
    if closed:
        points = points + [points[0]]
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        d.line(x1, y1, x2, y2)


def mirrored(points, mirror):
    return [(-x if mirror else x, y) for x, y in points]


def circle(d, cx, cy, r, sides=16):
    chain(d, [(cx + r * math.cos(2 * math.pi * k / sides), cy + r * math.sin(2 * math.pi * k / sides))
              for k in range(sides)], closed=True)


def car(mirror):
    """A car seen from the front, 1.8 m wide and 1.5 m high."""
    d = Drawing()
    chain(d, [(-0.9, 0.15), (0.9, 0.15), (0.9, 0.8), (0.7, 1.5), (-0.7, 1.5), (-0.9, 0.8)], closed=True)
    chain(d, [(-0.6, 0.9), (0.6, 0.9), (0.5, 1.35), (-0.5, 1.35)], closed=True)
    for x in (-0.7, 0.5):
        chain(d, [(x, 0), (x + 0.2, 0), (x + 0.2, 0.15), (x, 0.15)], closed=True)
    # The mirror on the driver's side.
    chain(d, mirrored([(0.9, 0.9), (1.05, 0.95), (1.05, 1.1), (0.9, 1.1)], mirror))
    return d


def person(mirror, bag):
    """A walking person 1.7 m tall; `bag` adds a bag (the sidewalk's)."""
    d = Drawing()
    circle(d, 0, 1.55, 0.12)
    chain(d, [(0, 1.43), (0, 0.85)])
    chain(d, mirrored([(-0.2, 0), (0, 0.85), (0.2, 0)], mirror))
    chain(d, mirrored([(-0.2, 0.9), (0, 1.35), (0.25, 1.0)], mirror))
    if bag:
        chain(d, mirrored([(0.25, 1.0), (0.35, 0.7), (0.15, 0.7)], mirror), closed=True)
    return d


def tree(height, crown, mirror):
    """A tree `height` m tall with a crown `crown` m wide."""
    d = Drawing()
    trunk = height * 0.4
    chain(d, [(-0.1, 0), (-0.1, trunk), (0.1, trunk), (0.1, 0)])
    # The crown an ellipse over the trunk, a little leaning to one side.
    rx, ry = crown / 2, (height - trunk) / 2
    lean = -0.1 if mirror else 0.1
    sides = 12
    chain(d, [(lean + rx * math.cos(2 * math.pi * k / sides), trunk + ry + ry * math.sin(2 * math.pi * k / sides))
              for k in range(sides)], closed=True)
    return d


def lamp(mirror):
    """A street lamp 8 m high, its arm reaching 1.5 m toward the road."""
    d = Drawing()
    chain(d, [(-0.15, 0), (0.15, 0), (0.06, 0.3), (-0.06, 0.3)], closed=True)
    chain(d, [(0, 0.3), (0, 8.0)])
    chain(d, mirrored([(0, 8.0), (1.5, 8.3)], mirror))
    chain(d, mirrored([(1.2, 8.25), (1.7, 8.35), (1.6, 8.15), (1.25, 8.1)], mirror), closed=True)
    return d


def hedge():
    """A clipped hedge 6 m long and 0.9 m high (the drawing clips it to the
    green belt)."""
    d = Drawing()
    points = [(-3.0, 0)]
    for k in range(13):
        x = -3.0 + k * 0.5
        points.append((x, 0.8 if k % 2 == 0 else 0.9))
    points.append((3.0, 0))
    chain(d, points, closed=True)
    return d


def elevation_mark():
    """The elevation mark: a triangle 0.4 m wide standing on its tip at the
    base point, with its level line."""
    d = Drawing()
    chain(d, [(0, 0), (-0.2, 0.3), (0.2, 0.3)], closed=True)
    d.line(-0.2, 0.3, 1.2, 0.3)
    return d


def main():
    blocks = {
        "Dwglib/正面汽车/hdm_h8806.dwg": car(True),
        "Dwglib/正面汽车/hdm_h8805.dwg": car(False),
        "Dwglib/人/B11026.dwg": person(True, False),
        "Dwglib/人/B11025.dwg": person(False, False),
        "Dwglib/人/B11023.dwg": person(True, True),
        "Dwglib/人/B11024.dwg": person(False, True),
        "Dwglib/立面树/B39033.dwg": tree(5.0, 2.5, True),
        "Dwglib/立面树/B39034.dwg": tree(5.0, 2.5, False),
        "Dwglib/立面树/B39031.dwg": tree(4.0, 1.6, True),
        "Dwglib/立面树/B39032.dwg": tree(4.0, 1.6, False),
        "Dwglib/立面树/B39038.dwg": tree(6.0, 1.8, False),
        "Dwglib/立面树/B39036.dwg": hedge(),
        # cd21022 and cd21023 are these two drawings (../../installcopies.txt).
        "Dwglib/三维路灯/cd21018.dwg": lamp(False),
        "Dwglib/三维路灯/cd21019.dwg": lamp(True),
        "commres/block/hdm_GC.dwg": elevation_mark(),
    }
    for relative, drawing in blocks.items():
        drawing.write(os.path.join(DATA, *relative.split("/")))


if __name__ == "__main__":
    main()
