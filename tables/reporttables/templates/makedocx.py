#!/usr/bin/env python3
"""Writes the report tables' own word-processor template into
../data/commres/Dat as document XML ("<name>.docx.xml"; the build zips it
into "<name>.docx"): the subgrade earth and rock table, one table a page in
the columns of the drawn table, built from the pieces of the schedules'
templates (tables/schedules/templates/makedocx.py). Run it again after
changing the layout.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "schedules", "templates"))

import makedocx as schedules  # noqa: E402

OUT = os.path.join(HERE, "..", "data", "commres", "Dat")

# The drawn columns 0 to 32: a stake's areas, then a row's quantities to
# the next stake, its long haul after the cut surplus, borrow, spoil and the
# total haul (m³·km) last.
HEADINGS = (["桩号", "挖方面积(㎡)", "填方面积(㎡)"] + schedules.SUBGRADE_EWK_STRETCH1 + ["远运利用(m³)"] +
            ["借方土(m³)", "借方石(m³)", "弃方土(m³)", "弃方石(m³)", "总运量土(m³·km)", "总运量石(m³·km)"])
ROWS = 27


def earth_rock_template():
    """The page: the road name ("NewPageRoad"), one table of the headings,
    27 rows of a stake and its row's quantities, the page's sums (本页小计)
    and the kilometre's ending on it (本公里小计) under their headings; the
    allocation text ("AllocationData") and the page text. Its data areas
    are rectangles of the table: "NewPageData1" the stake columns (texts 0
    to 2), "NewPageData2" the columns of texts 3 to 26 (to the long haul),
    "NewPageData4" those of texts 27 to 32, over the 27 rows, and
    "NewPageData3" the two subtotal rows under columns 3 to 32 (their texts
    0 to 29)."""
    widths = [1000, 650, 650, 500, 740] + [400, 740] * 6 + [740] * 16
    assert len(widths) == len(HEADINGS) == 33
    rows = [(400, True, HEADINGS)] + [(260, False, [""] * 33)] * ROWS
    rows += [(300, False, [(label, 3)] + [""] * 30) for label in ("本页小计", "本公里小计")]
    marks = [(10, "NewPageData1", 1, ROWS, 0, 2), (11, "NewPageData2", 1, ROWS, 3, 26),
             (12, "NewPageData3", ROWS + 1, ROWS + 2, 3, 32), (13, "NewPageData4", 1, ROWS, 27, 32)]
    road = [schedules.paragraph(schedules.run("道路名称："), "left"),
            schedules.paragraph("<w:bookmarkStart w:id=\"1\" w:name=\"NewPageRoad\"/>" + schedules.run("道路") +
                                "<w:bookmarkEnd w:id=\"1\"/>", "left")]
    allocation = [schedules.paragraph(schedules.run("远运利用 纵向调配利用："), "left"),
                  schedules.paragraph("<w:bookmarkStart w:id=\"3\" w:name=\"AllocationData\"/>" + schedules.run("无") +
                                      "<w:bookmarkEnd w:id=\"3\"/>", "left")]
    table = schedules.grid_table(widths, rows, marks, margin=40, size=14)
    return schedules.table_page("路基土石方数量计算表", table, schedules.A3_LANDSCAPE, road, allocation)


def templates():
    yield "lujitushifangjsb", earth_rock_template()


if __name__ == "__main__":
    schedules.write_templates(OUT, templates())
