#!/usr/bin/env python3
"""scripts/superelevation-rows: the shipped rule rows are the ones it
generates and the ones worked out here, a changed row is named, the code's
rows are left and the rule goes on below them, and a rule that cannot be
kept stops the script."""
import math
import os
import subprocess
import sys
import tempfile
import unittest
import importlib.util
from importlib.machinery import SourceFileLoader

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(SCRIPTS, "superelevation-rows")
SHIPPED = os.path.join(os.path.dirname(SCRIPTS), "road/roadcore/data/Sys/criterion.sql")
_loader = SourceFileLoader("superelevation_rows", SCRIPT)
rows = importlib.util.module_from_spec(importlib.util.spec_from_loader("superelevation_rows", _loader))
_loader.exec_module(rows)


def shipped():
    with open(SHIPPED, encoding="utf-8") as f:
        return f.read()


def run(args, text=None):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "criterion.sql")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text if text is not None else shipped())
        out = subprocess.run([sys.executable, SCRIPT, path] + args, capture_output=True, text=True)
        with open(path, encoding="utf-8") as f:
            return out.returncode, out.stdout + out.stderr, f.read()


def method5_radius(v, vr, e_max, limit, r0, e):
    """The radius at which method 5, its curvature counted from r0, gives e:
    the inverse of its two branches in closed form. Below D_PI,
    e = (S2 - S1) D - M0 D^2 / D_PI^2 (the smaller root); above it,
    e = (S2 - S1) D_PI - M0 ((D_max - D) / (D_max - D_PI))^2."""
    d_max = 1 / limit - 1 / r0
    d_pi = 127 * e_max / vr ** 2
    s1, s2 = (v * v - vr * vr) / 127, v * v / 127
    m0 = d_pi * (d_max - d_pi) * (s2 - s1) / (2 * d_max)
    if e <= (s2 - s1) * d_pi - m0:
        a, b = m0 / d_pi ** 2, s2 - s1
        d = (b - math.sqrt(b * b - 4 * a * e)) / (2 * a)
    else:
        d = d_max - (d_max - d_pi) * math.sqrt(((s2 - s1) * d_pi - e) / m0)
    return 1 / (d + 1 / r0)


def up_to_grid(radius):
    step = 10 if radius >= 1000 else 5 if radius >= 100 else 1
    return math.ceil(radius / step - 1e-9) * step


class SuperelevationRowsTest(unittest.TestCase):
    def test_the_shipped_rows_are_the_generated_ones(self):
        code, out, _ = run(["--check"])
        self.assertEqual(code, 0, out)

    def test_the_rule_rows_are_the_ones_worked_out_here(self):
        made = rows.generate(shipped())
        # 快速路 80 km/h (speed code 12): V_R 70 km/h, e_max 6 %, no
        # superelevation from 1000 m, the limit 250 m; D = 1/R - 1/1000,
        # D_max 0.003, D_PI = 127 * 0.06 / 70^2. e reaches 2 % at 636 m, 3 %
        # at 528 m, 4 % at 439 m, 5 % at 358 m, rounded up to 5 m.
        self.assertEqual([r for r in made if r[0] == 12],
                         [(12, 1000, 640, 2, 0), (12, 640, 530, 3, 0), (12, 530, 440, 4, 0), (12, 440, 360, 5, 0),
                          (12, 360, 250, 6, 0)])
        # By the closed form, from the radii of the code (and of the ramps'
        # block): code, area, design speed, average running speed, maximum,
        # limit radius, radius without superelevation, the first percent and
        # the radius it starts below (the code's last row, or the radius
        # without superelevation).
        cases = [
            (11, 0, 100, 85, 6, 400, 1600, 2, 1600),   # 快速路 100 km/h
            (14, 0, 50, 47, 4, 100, 400, 2, 400),      # 次干路 50 km/h
            (17, 0, 20, 20, 2, 20, 70, 2, 70),         # 支路 20 km/h: the maximum is the crown
            (43, 0, 60, 55, 6, 145, 1000, 2, 1000),    # city ramp 60 km/h
            (45, 0, 40, 40, 6, 60, 500, 2, 500),       # city ramp 40 km/h
            (51, 0, 80, 70, 8, 230, 2500, 2, 2500),    # highway ramp 80 km/h
            (51, 1, 80, 70, 6, 230, 2500, 2, 2500),    # the same, snowy and icy
            (5, 0, 40, 40, 8, 60, 600, 4, 310),        # 40 km/h below the code's 3 % from 310 m
            (6, 1, 30, 30, 6, 35, 350, 4, 140),        # 30 km/h, snowy and icy: Snow_Rad 35 m
            (7, 0, 20, 20, 8, 15, 150, 4, 90),         # 20 km/h below the code's 3 % from 90 m
        ]
        for code, area, v, vr, e_max, limit, r0, first, start in cases:
            with self.subTest(code=code, area=area):
                expected, upper = [], start
                for e in range(first, e_max + 1):
                    lower = limit if e == e_max else up_to_grid(method5_radius(v, vr, e_max / 100, limit, r0, e / 100))
                    expected.append((code, upper, lower, e, area))
                    upper = lower
                self.assertEqual([r for r in made if r[0] == code and r[4] == area], expected)
                # Above the crown a range never takes more than the speed
                # needs at its larger radius, unless that is the code's.
                for _, upper, _, e, _ in expected:
                    if e > 2 and upper != start:
                        self.assertGreaterEqual(v * v / (127 * upper), e / 100, (upper, e))

    def test_a_changed_or_missing_row_is_named(self):
        text = shipped()
        cases = [
            ("a range 1 % short", "  (12, 530, 440, 4, 0),", "  (12, 530, 440, 3, 0),", "Road_Super rule row"),
            ("a boundary moved", "  (12, 440, 360, 5, 0),", "  (12, 440, 355, 5, 0),", "Road_Super rule row"),
            ("a row dropped", "  (17, 70, 20, 2, 0),\n", "", "Road_Super rule row"),
        ]
        for what, old, new, message in cases:
            with self.subTest(what):
                self.assertIn(old, text)
                code, out, _ = run(["--check"], text.replace(old, new, 1))
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_writing_replaces_the_rule_rows_and_keeps_the_rest(self):
        # The shipped file with its rule rows stale (one range left of
        # them): writing gives the shipped file back, the code's rows and
        # every other table as they were.
        text = shipped()
        start = text.index(rows.MARKER)
        end = text.index(";", start) + 1
        stale = text[:start] + rows.MARKER + "\nINSERT INTO [Road_Super] VALUES\n  (12, 1000, 250, 2, 0);" + text[end:]
        code, out, written = run([], stale)
        self.assertEqual(code, 0, out)
        self.assertEqual(written, text)

    def test_the_rule_goes_on_below_the_codes_rows(self):
        # The code's 3 % of 40 km/h (code 5) ending at 300 m instead of
        # 310 m: the rule's 4 % starts there; the code's rows stay.
        text = shipped().replace("  (5, 470, 310, 3, 0),", "  (5, 470, 300, 3, 0),", 1)
        code, out, written = run([], text)
        self.assertEqual(code, 0, out)
        self.assertIn("  (5, 470, 300, 3, 0),", written)
        self.assertIn("  (5, 300, 185, 4, 0),", written[written.index(rows.MARKER):])

    def test_a_rule_that_cannot_be_kept_stops_or_bends_to_the_speed(self):
        text = shipped()
        # The code's 3 % of 40 km/h ending at 150 m, below where the
        # distribution reaches 4 % (185 m): 4 % would have no radius.
        low = text.replace("  (5, 470, 310, 3, 0),", "  (5, 470, 150, 3, 0),", 1)
        code, out, written = run([], low)
        self.assertEqual(code, 1, out)
        self.assertIn("speed code 5, area 0: 4 % has no radius left", out)
        self.assertEqual(written, low, "nothing written")
        # A city road of 30 km/h with a 6 % maximum and no superelevation
        # from 1000 m: the distribution's 2 % reaches down to 237.1 m (240 m
        # on the grid), where 30 km/h needs 900 / (127 * 240) = 2.95 %; 3 %
        # starts below 236.2 m, rounded down to 235 m.
        steep = text.replace("  (16, 2),", "  (16, 6),", 1).replace(
            "(16, 40, 85, 150, 150, NULL, NULL, NULL, NULL, NULL)",
            "(16, 40, 85, 1000, 1000, NULL, NULL, NULL, NULL, NULL)", 1)
        self.assertAlmostEqual(method5_radius(30, 30, 0.06, 40, 1000, 0.02), 237.1, places=1)
        made = [r for r in rows.generate(steep) if r[0] == 16]
        self.assertEqual(made[:2], [(16, 1000, 235, 2, 0), (16, 235, 160, 3, 0)])


if __name__ == "__main__":
    unittest.main()
