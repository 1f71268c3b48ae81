#!/usr/bin/env python3
"""Writes the roadbed protection table's header drawing
../../data/commres/block/FENDO/bl_ljfhgclb.dwg: the grid and headings of a
header 30 high over seventeen rows 8 high (the last the sums row) in fifteen
columns, centred on the base point (0, 0), paper millimetres at 1:1000. The
drawing form is the report tables' (tables/reporttables/templates). Run it
again after changing the table's geometry.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tables", "reporttables", "templates"))
from maketemplates import Drawing, grid  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "data", "commres", "block", "FENDO", "bl_ljfhgclb.dwg")
WIDTHS = [30, 17, 17, 15, 15, 17, 22, 22, 22, 22, 22, 22, 22, 22, 33]
HEADER = 30
ROW = 8
ROWS = 17
TYPES = ["植草", "网格护坡", "护面墙", "挡土墙"]


def header_drawing():
    d = Drawing()
    width = sum(WIDTHS)
    top = (HEADER + ROWS * ROW) / 2
    left = -width / 2
    # The rows and every column's line through header and rows.
    grid(d, left, top - HEADER, WIDTHS, [ROW] * ROWS)
    d.line(left, top, left + width, top)
    x = left
    d.line(x, top, x, top - HEADER)
    for w in WIDTHS:
        x += w
        d.line(x, top, x, top - HEADER)
    # The area columns' band over their type headings.
    area_left = left + sum(WIDTHS[:6])
    d.line(area_left, top - 10, area_left + sum(WIDTHS[6:14]), top - 10)
    d.text(area_left + sum(WIDTHS[6:10]) / 2, top - 5, 3.0, "左侧防护面积(m2)")
    d.text(area_left + sum(WIDTHS[6:10]) + sum(WIDTHS[10:14]) / 2, top - 5, 3.0, "右侧防护面积(m2)")
    headings = ["桩号", "左侧坡高(m)", "右侧坡高(m)", "左侧坡率", "右侧坡率", "距离(m)"]
    x = left
    for k, w in enumerate(WIDTHS):
        if k < len(headings):
            d.text(x + w / 2, top - HEADER / 2, 2.5, headings[k])
        elif k < 14:
            d.text(x + w / 2, top - 20, 2.5, TYPES[(k - 6) % 4])
        else:
            d.text(x + w / 2, top - HEADER / 2, 2.5, "备注")
        x += w
    d.text(left + WIDTHS[0] / 2, top - HEADER - (ROWS - 0.5) * ROW, 3.0, "合计")
    d.write(OUT)


if __name__ == "__main__":
    header_drawing()
