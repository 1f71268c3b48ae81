#!/usr/bin/env python3
"""The text boxes of sheettext.py on small drawings made here with ezdxf:
each case's boxes are worked out by hand from the character widths (a CJK
character as wide as the height, any other two thirds of it)."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import ezdxf
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        if subprocess.call(["/usr/bin/python3", "-c", "import ezdxf"], stderr=subprocess.DEVNULL) == 0:
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("python3-ezdxf is not installed")
    sys.exit(1 if os.environ.get("SUITE_REQUIRE_ORACLES", "") not in ("", "0") else 77)

import sheettext  # noqa: E402

X, Y = 500000.0, 3000000.0


def text(msp, content, x, y, height=3.0, rotation=0.0, halign=0, valign=0, width=1.0):
    attribs = dict(insert=(X + x, Y + y), height=height, rotation=rotation, width=width, halign=halign, valign=valign)
    if halign or valign:
        attribs["align_point"] = (X + x, Y + y)
    return msp.add_text(content, dxfattribs=attribs)


class SheetTextTest(unittest.TestCase):
    def setUp(self):
        self.msp = ezdxf.new().modelspace()

    def corners(self, e):
        return [(round(x - X, 6), round(y - Y, 6)) for x, y in sheettext.boxes([e])[0].corners]

    def test_boxes_follow_the_characters_alignment_rotation_and_width_factor(self):
        # (text, placement, expected corners from the lower left, counter-clockwise)
        rows = [
            ("12", dict(x=0, y=0), [(0, 0), (4, 0), (4, 3), (0, 3)]),
            ("路1", dict(x=0, y=0), [(0, 0), (5, 0), (5, 3), (0, 3)]),
            ("%%d", dict(x=0, y=0), [(0, 0), (2, 0), (2, 3), (0, 3)]),
            ("12", dict(x=10, y=0, halign=2), [(6, 0), (10, 0), (10, 3), (6, 3)]),
            ("12", dict(x=10, y=0, halign=1, valign=2), [(8, -1.5), (12, -1.5), (12, 1.5), (8, 1.5)]),
            ("12", dict(x=10, y=0, halign=4), [(8, -1.5), (12, -1.5), (12, 1.5), (8, 1.5)]),
            ("12", dict(x=0, y=10, valign=3), [(0, 7), (4, 7), (4, 10), (0, 10)]),
            ("12", dict(x=0, y=0, width=0.5), [(0, 0), (2, 0), (2, 3), (0, 3)]),
            ("12", dict(x=0, y=0, rotation=90), [(0, 0), (0, 4), (-3, 4), (-3, 0)]),
        ]
        for content, at, expected in rows:
            e = text(self.msp, content, **at)
            got = self.corners(e)
            for (gx, gy), (ex, ey) in zip(got, expected):
                self.assertAlmostEqual(gx, ex, places=6, msg="%s %s: %s" % (content, at, got))
                self.assertAlmostEqual(gy, ey, places=6, msg="%s %s: %s" % (content, at, got))

    def test_an_mtext_stacks_its_lines_from_its_attachment_point(self):
        m = self.msp.add_mtext("本段\\P合计", dxfattribs=dict(insert=(X, Y), char_height=2.0, attachment_point=1))
        # Two CJK characters 2 wide; two lines 2 high whose base lines are
        # 10/3 apart: 2 + 10/3 from the top.
        got = self.corners(m)
        expected = [(0, -(2 + 10 / 3)), (4, -(2 + 10 / 3)), (4, 0), (0, 0)]
        for (gx, gy), (ex, ey) in zip(got, expected):
            self.assertAlmostEqual(gx, ex, places=6)
            self.assertAlmostEqual(gy, ey, places=6)

    def test_texts_cover_each_other_only_past_the_margin(self):
        # (second text's placement, covers the first "12" at the origin, 4 × 3)
        rows = [
            (dict(x=4, y=0), False),        # touching side by side
            (dict(x=3.9, y=0), True),       # a tenth of a unit into it
            (dict(x=3.99, y=0), False),     # 0.01 in: within a hundredth of the height
            (dict(x=0, y=3), False),        # on top of it, touching
            (dict(x=0, y=2.5), True),
            (dict(x=2, y=-2, rotation=90), True),    # a vertical text through it
            (dict(x=7.5, y=-2, rotation=90), False),  # beside it (its box runs back 3 from x)
            (dict(x=4, y=0, halign=2), True),        # right-aligned at its end
        ]
        first = sheettext.boxes([text(self.msp, "12", 0, 0)])[0]
        for at, expected in rows:
            second = sheettext.boxes([text(self.msp, "12", **at)])[0]
            self.assertEqual(sheettext.cover(first, second), expected, at)
            self.assertEqual(sheettext.cover(second, first), expected, at)
        found = sheettext.boxes([text(self.msp, "12", 0, 0), text(self.msp, "34", 3, 0), text(self.msp, "56", 8, 0)])
        self.assertEqual([(a.text, b.text) for a, b in sheettext.covering_pairs(found)], [("12", "34")])

    def test_a_line_crosses_a_box_only_through_it(self):
        box = sheettext.boxes([text(self.msp, "1234", 0, 0)])[0]  # 8 × 3
        rows = [
            ((-5, 1.5), (20, 1.5), True),      # along its middle
            ((4, -5), (4, 10), True),          # across it
            ((-5, -5), (20, 10), True),        # a slant through it
            ((-5, 3), (20, 3), False),         # along its top edge
            ((-5, -0.5), (20, -0.5), False),   # under it
            ((9, -5), (9, 10), False),         # past its end
            ((2, 1), (3, 2), True),            # a short line inside it
            ((0, 10), (10, 5.5), False),       # a slant past its corner
        ]
        for start, end, expected in rows:
            self.assertEqual(sheettext.crosses(box, (X + start[0], Y + start[1]), (X + end[0], Y + end[1])), expected,
                             (start, end))


if __name__ == "__main__":
    unittest.main()
