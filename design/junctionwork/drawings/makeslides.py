#!/usr/bin/env python3
"""Writes the pictures of the six board division methods, which the
automatic board division dialog shows, into ../data/commres/Image as
jckbkhf1.sld to jckbkhf6.sld: a junction with its kerbs and the joints each
method lays out.

1 方法一: a cross of roads of grades far apart: the main road's joints run
  through the junction, the minor road's stop at the main road's edge.
2 方法二: grades close: both roads' joints run through the junction.
3 方法三: the same grade: the junction square cut along its diagonals, the
  joints of each road meeting them.
4 方格网法(分区): a junction of any shape, a grid of its own in each zone.
5 方格网法(全部): one grid over the whole junction.
6 环岛: rings round the central island, cut by radial joints.

Run it again after changing a picture.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))
from drawingdata import CYAN, GREEN, WHITE, YELLOW, Drawing, arc_points  # noqa: E402

IMAGE = os.path.join(HERE, "..", "data", "commres", "Image")
HALF_MAIN, HALF_MINOR, REACH, CORNER = 12.0, 8.0, 40.0, 6.0


def kerbs(d, half_a=HALF_MAIN, half_b=HALF_MINOR):
    """A cross of a road along x (half width half_a) and one along y, its
    kerbs rounded at the corners."""
    d.with_colour(WHITE)
    for sx in (-1, 1):
        for sy in (-1, 1):
            # Along x out from the corner, along y out from it, the corner arc.
            cx, cy = sx * (half_b + CORNER), sy * (half_a + CORNER)
            d.line((sx * REACH, sy * half_a), (cx, sy * half_a))
            d.line((sx * half_b, cy), (sx * half_b, sy * REACH))
            pts = arc_points(cx, cy, CORNER, 0, 360, 10)
            arc = [p for p in pts if (p[0] - cx) * sx <= 1e-9 and (p[1] - cy) * sy <= 1e-9]
            for a, b in zip(arc, arc[1:]):
                d.line(a, b)


def joints_x(d, ys, x0, x1):
    for y in ys:
        d.line((x0, y), (x1, y))


def joints_y(d, xs, y0, y1):
    for x in xs:
        d.line((x, y0), (x, y1))


def method(n):
    d = Drawing()
    main_joints = [-8.0, -4.0, 0.0, 4.0, 8.0]
    minor_joints = [-4.0, 0.0, 4.0]
    if n in (1, 2, 3):
        kerbs(d)
        d.with_colour(YELLOW)
        if n == 1:
            joints_x(d, main_joints, -REACH, REACH)
            joints_y(d, minor_joints, HALF_MAIN, REACH)
            joints_y(d, minor_joints, -REACH, -HALF_MAIN)
        elif n == 2:
            joints_x(d, main_joints, -REACH, REACH)
            joints_y(d, minor_joints, -REACH, REACH)
        else:
            d.line((-HALF_MINOR, -HALF_MAIN), (HALF_MINOR, HALF_MAIN))
            d.line((-HALF_MINOR, HALF_MAIN), (HALF_MINOR, -HALF_MAIN))
            for y in main_joints:
                x = abs(y) * HALF_MINOR / HALF_MAIN
                d.line((-REACH, y), (-x, y))
                d.line((x, y), (REACH, y))
            for x in minor_joints:
                y = abs(x) * HALF_MAIN / HALF_MINOR
                d.line((x, -REACH), (x, -y))
                d.line((x, y), (x, REACH))
        d.with_colour(CYAN)
        d.line((-REACH, 0), (REACH, 0))
        d.line((0, -REACH), (0, REACH))
    elif n in (4, 5):
        # A skewed junction of three roads: its outline, then the grid.
        d.with_colour(WHITE)
        outline = [(-REACH, -10), (-12, -10), (-8, -REACH), (8, -REACH), (12, -8), (REACH, 4), (REACH, 18),
                   (10, 12), (6, REACH), (-8, REACH), (-12, 10), (-REACH, 10)]
        d.polyline(outline, closed=True)
        d.with_colour(YELLOW)
        if n == 5:
            step = 5.0
            for k in range(-8, 9):
                d.line((-REACH, k * step), (REACH, k * step))
                d.line((k * step, -REACH), (k * step, REACH))
        else:
            d.with_colour(GREEN)
            d.polyline([(-12, -10), (12, -8), (10, 12), (-12, 10)], closed=True)  # the zones' borders
            d.with_colour(YELLOW)
            joints_x(d, [-5.0, 0.0, 5.0], -REACH, -12)
            joints_y(d, [-4.0, 0.0, 4.0], -REACH, -9)
            for k in range(-3, 4):
                d.line((12 + k * 0.3, k * 3.0), (REACH, 11 + k * 2.0))  # the skewed road's own grid
            for k in range(-2, 3):
                d.line((-10, 2.5 * k * 1.6), (10, 2.5 * k * 1.6))
                d.line((4 * k, -9), (4 * k, 11))
            joints_y(d, [-3.0, 1.0], 11, REACH)
    else:
        d.with_colour(WHITE)
        d.circle((0, 0), 8.0)
        d.circle((0, 0), 24.0)
        for a in range(0, 360, 90):
            ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
            px, py = -uy, ux
            for side in (-1, 1):
                d.line((ux * 24 + px * side * 7, uy * 24 + py * side * 7),
                       (ux * REACH + px * side * 7, uy * REACH + py * side * 7))
        d.with_colour(YELLOW)
        for r in (12.0, 16.0, 20.0):
            d.circle((0, 0), r)
        for k in range(24):
            a = math.radians(k * 15)
            d.line((8 * math.cos(a), 8 * math.sin(a)), (24 * math.cos(a), 24 * math.sin(a)))
    d.slide(os.path.join(IMAGE, "jckbkhf%d.sld" % n))


def main():
    for n in range(1, 7):
        method(n)


if __name__ == "__main__":
    main()
