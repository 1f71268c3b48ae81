#!/usr/bin/env python3
"""Writes the road that turns back west, for the main job's test: a road of
about 440 m in the input formats of examples/ (the example's file names, so
the job's scripts find them on the ACAD search path), which leaves east from
(500000, 3000000) along a first straight of 76 m (where the job's scripts
pick the road, 500060,3000000, and define its stakes from its start), turns
right through south and again right to run west, 170 m below its start: its
sheets are turned by 0, -90 and 180 degrees, and the tables the road's
script writes below its start lie in the way of its west-running part.

- road.tjd: the start, two curves of R 60 m with spirals of A 40 m, and the
  end.
- road.bgs: the design grade line, the example's grade points with the
  last moved past this road's end.
- road.pts: a ground survey on a 10 m grid, each point moved by up to 2 m
  (a seeded generator), within 60 m of the road's IP lines, the ground a
  smooth surface within a metre of the example's grade line (as the
  distance along the IP lines gives its stake), so that its profile sheets
  take the example's ruler.

The road's standard cross-section and superelevation are the example's
(road.hdm and road.cg, whose stakes end within this road); its block-method
file too (road.icd), so the curve elements table the road's script draws is
the example's road's: the tests of this road do not read it.

Usage: generate.py
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
# The IPs (east, north): the start, the two curves, the end.
IPS = [(500000.0, 3000000.0), (500150.0, 3000000.0), (500150.0, 2999830.0), (499975.0, 2999830.0)]
RADIUS, SPIRAL = 60.0, 40.0
REACH = 60.0


# The grade points (stake, elevation, vertical curve radius): the
# example's, the last beyond this road's end; the ground follows them within
# a metre, so that every profile sheet takes the example's ruler.
GRADE = [(0.0, 20.0, 0), (140.0, 16.5, 1200), (330.0, 29.0, 1200), (480.0, 26.0, 0)]


def along(east, north):
    """The distance along the IP lines of the nearest point of theirs, and
    how far the point lies from it."""
    best, run = (math.inf, 0.0), 0.0
    for (ax, ay), (bx, by) in zip(IPS, IPS[1:]):
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        t = max(0.0, min(1.0, ((east - ax) * dx + (north - ay) * dy) / (length * length)))
        d = math.hypot(ax + t * dx - east, ay + t * dy - north)
        if d < best[0]:
            best = (d, run + t * length)
        run += length
    return best[1], best[0]


def ground(east, north):
    s, off = along(east, north)
    for (s0, z0, _), (s1, z1, _) in zip(GRADE, GRADE[1:]):
        if s <= s1 or s1 == GRADE[-1][0]:
            z = z0 + (z1 - z0) * max(0.0, min(1.0, (s - s0) / (s1 - s0)))
            break
    return z - 0.3 + 0.4 * math.sin(s / 40.0) + 0.01 * off


def near_road(east, north):
    return along(east, north)[1] <= REACH


def write(name, lines):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines) + "\n")


def main():
    (sx, sy), (c1x, c1y), (c2x, c2y), (ex, ey) = IPS
    write("road.tjd", [
        "VORL80&K",
        "-1 %.6f %.6f 0" % (sy, sx),
        "1 %.6f %.6f 100000000 %.6f %.6f %.6f 100000000" % (c1y, c1x, SPIRAL, RADIUS, SPIRAL),
        "1 %.6f %.6f 100000000 %.6f %.6f %.6f 100000000" % (c2y, c2x, SPIRAL, RADIUS, SPIRAL),
        "-2 %.6f %.6f" % (ey, ex),
    ])
    rng = random.Random(319)
    points = []
    low_x, high_x = min(x for x, _ in IPS) - REACH, max(x for x, _ in IPS) + REACH
    low_y, high_y = min(y for _, y in IPS) - REACH, max(y for _, y in IPS) + REACH
    y = low_y
    while y <= high_y:
        x = low_x
        while x <= high_x:
            px, py = x + rng.uniform(-2, 2), y + rng.uniform(-2, 2)
            if near_road(px, py):
                points.append("P%d %.3f %.3f %.3f" % (len(points) + 1, px, py, ground(px, py)))
            x += 10.0
        y += 10.0
    write("road.pts", points)
    write("road.bgs", ["%g %.3f %g" % row for row in GRADE])


if __name__ == "__main__":
    main()
