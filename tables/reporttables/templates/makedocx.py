#!/usr/bin/env python3
"""Writes the report tables' own word-processor template into
../data/commres/Dat as document XML ("<name>.docx.xml"; the build zips it
into "<name>.docx"): the subgrade earth and rock table, whose tables hold
the columns of the drawn table. Its page is the schedules' subgrade
earthwork page (tables/schedules/templates/makedocx.py) with other tables.
Run it again after changing the layout.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "schedules", "templates"))

import makedocx as schedules  # noqa: E402

OUT = os.path.join(HERE, "..", "data", "commres", "Dat")

# A row's long haul after the cut surplus, its total haul (m³·km) after the
# spoil; the subtotals in the drawn order, fill by soil and by rock empty as
# drawn.
STRETCH1 = schedules.SUBGRADE_EWK_STRETCH1 + ["远运利用(m³)"]
SUMS = (schedules.SUBGRADE_EWK_SUMS[:15] + ["填方土", "填方石"] + schedules.SUBGRADE_EWK_SUMS[15:21] + ["远运利用"] +
        schedules.SUBGRADE_EWK_SUMS[21:] + ["总运量土", "总运量石"])
STRETCH2 = ["借方土(m³)", "借方石(m³)", "弃方土(m³)", "弃方石(m³)", "总运量土(m³·km)", "总运量石(m³·km)"]


def templates():
    """The stake table (texts 0 to 2), the first stretch table (texts 3 to
    26), the subtotal table (its texts 0 to 29, drawn columns 3 to 32), the
    second stretch table (texts 27 to 32)."""
    yield "lujitushifangjsb", schedules.subgrade_ewk_page(STRETCH1, SUMS, STRETCH2, 740, 1500)


if __name__ == "__main__":
    schedules.write_templates(OUT, templates())
