#!/usr/bin/env python3
"""scripts/superelevation-rows: the shipped Road_Super rows are the ones it
generates, a changed row is named, and its distribution is method 5."""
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


class SuperelevationRowsTest(unittest.TestCase):
    def test_the_shipped_rows_are_the_generated_ones(self):
        code, out, _ = run(["--check"])
        self.assertEqual(code, 0, out)

    def test_a_changed_or_missing_row_is_named(self):
        text = shipped()
        cases = [
            ("a range 1 % short", "  (3, 495, 385, 7, 0),", "  (3, 495, 385, 6, 0),", "Road_Super row"),
            ("a boundary moved", "  (3, 385, 250, 8, 0),", "  (3, 380, 250, 8, 0),", "Road_Super row"),
            ("a row dropped", "  (17, 70, 20, 2, 0),\n", "", "Road_Super"),
        ]
        for what, old, new, message in cases:
            with self.subTest(what):
                self.assertIn(old, text)
                code, out, _ = run(["--check"], text.replace(old, new, 1))
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_writing_replaces_the_rows_and_keeps_the_rest(self):
        # The shipped file with its Road_Super rows stale (one range left
        # of them): writing gives the shipped file back, every other table
        # as it was.
        text = shipped()
        start = text.index("INSERT INTO [Road_Super]")
        end = text.index(";", start) + 1
        stale = text[:start] + "INSERT INTO [Road_Super] VALUES\n  (3, 2500, 250, 2, 0);" + text[end:]
        code, out, written = run([], stale)
        self.assertEqual(code, 0, out)
        self.assertEqual(written, text)
        generated = written[start:]
        # Both areas of code 3 (80 km/h: limit 250 m, 270 m in snowy areas,
        # no superelevation from 2500 m) from 2500 m down to 250 m; code 15,
        # whose maximum is its crown (2 %), one range.
        self.assertIn("  (3, 2500, ", generated)
        self.assertIn(", 250, 8, 0)", generated)
        self.assertIn(", 250, 6, 1)", generated)
        self.assertIn("  (15, 300, 70, 2, 0),", generated)
        code, out, _ = run(["--check"], written)
        self.assertEqual(code, 0, out)

    def test_the_distribution_is_method_5(self):
        # Worked by hand from method 5's formulas: 80 km/h, V_R 70 km/h,
        # e_max 8 %, limit 250 m: D_PI = 127 * 0.08 / 70^2, S1 = (80^2 -
        # 70^2) / 127, S2 = 80^2 / 127, M0 = D_PI (D_max - D_PI) (S2 - S1) /
        # (2 D_max); e(400 m) = 0.0683, e(1000 m) = 0.0341, e(250 m) = e_max.
        dist = rows.Distribution(80, 0.08, 250)
        self.assertAlmostEqual(dist.e(400), 0.06830, places=4)
        self.assertAlmostEqual(dist.e(1000), 0.03410, places=4)
        self.assertAlmostEqual(dist.e(250), 0.08, places=12)
        self.assertAlmostEqual(dist.e(dist.radius_of(0.05)), 0.05, places=9)
        self.assertEqual(rows.running_speed(50), 47)
        self.assertEqual(rows.running_speed(35), 35)
        self.assertAlmostEqual(rows.running_speed(75), 66.5)


if __name__ == "__main__":
    unittest.main()
