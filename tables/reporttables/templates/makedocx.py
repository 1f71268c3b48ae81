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
HEADINGS = (["桩号", "挖方面积(㎡)", "填方面积(㎡)"] + schedules.SUBGRADE_EWK_STRETCH1 + ["远运利用(天然方m³)"] +
            ["借方土(天然方m³)", "借方石(天然方m³)", "弃方土(天然方m³)", "弃方石(天然方m³)", "总运量土(m³·km)",
             "总运量石(m³·km)"])


def earth_rock_template():
    """The schedules' subgrade earthwork page in the drawn columns:
    "NewPageData2" texts 3 to 26 (to the long haul), "NewPageData4" texts
    27 to 32, "NewPageData3" the subtotals under columns 3 to 32 (their
    texts 0 to 29)."""
    return schedules.subgrade_ewk_page(HEADINGS, schedules.subgrade_ewk_widths(16), 26)


def templates():
    yield "lujitushifangjsb", earth_rock_template()


if __name__ == "__main__":
    schedules.write_templates(OUT, templates())
