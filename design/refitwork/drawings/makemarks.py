#!/usr/bin/env python3
"""Writes the rebuild module's mark library ../data/VedUdedIzaduzo/sys/
UnitMark.dwg: a drawing whose block definitions are the marks a unit type
places on each counted item (a mark's name is its block name). It holds
"默认标记", the mark of the shipped unit type (RoadRebuild.xml): a circle of
diameter 2 with its two diagonals, about its base point, which the unit
definition scales by the type's InsertScale and the drawing scale / 1000.

Run it again after changing a mark.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))
from drawingdata import Drawing  # noqa: E402

LIBRARY = os.path.join(HERE, "..", "data", "VedUdedIzaduzo", "sys", "UnitMark.dwg")


def main():
    d = Drawing()
    d.block("默认标记")
    d.circle((0, 0), 1.0)
    k = math.sqrt(0.5)
    d.line((-k, -k), (k, k))
    d.line((-k, k), (k, -k))
    d.end_block()
    d.write(LIBRARY)


if __name__ == "__main__":
    main()
