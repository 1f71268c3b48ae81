#!/usr/bin/env python3
"""scripts/check-tolerances on small source trees: one library source
written with each case's line in a function."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-tolerances")
SOURCE = "road/mod/src/mod.cpp"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        out = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr


def function(body):
    return f"#include <cmath>\n\nbool Judge(double a, double b) {{\n{body}\n}}\n"


class CheckTolerancesTest(unittest.TestCase):
    def test_a_bare_tolerance_beside_a_comparison_fails(self):
        rows = [
            ("after the operator", "    return std::fabs(a - b) < 0.001;", "0.001"),
            ("an exponent", "    return std::fabs(a - b) <= 1e-6;", "1e-6"),
            ("a negative bound", "    return a - b > -0.00001;", "0.00001"),
            ("before the operator", "    return 5e-3 >= std::fabs(a);", "5e-3"),
            ("equality", "    return a - b == .0001;", ".0001"),
            ("a suffix", "    return a != 0.001f;", "0.001f"),
            ("the limit itself", "    return a > 0.005;", "0.005"),
            ("on the next line", "    return std::fabs(a - b) <\n           0.001;", "0.001"),
            ("times a scale", "    return std::fabs(a - b) < 1e-9 * std::fabs(a);", "1e-9"),
        ]
        for what, body, literal in rows:
            with self.subTest(what):
                code, out = run({SOURCE: function(body)})
                self.assertEqual(code, 1, out)
                line = 4 + body.count("\n") if what == "on the next line" else 4
                self.assertIn(f"{SOURCE}:{line}: bare tolerance {literal} in a comparison", out)

    def test_what_is_no_bare_tolerance_passes(self):
        rows = [
            ("a named constant", "    constexpr double kSame = 0.001;\n    return std::fabs(a - b) < kSame;"),
            ("a shared name", "    return std::fabs(a - b) < road::kSamePoint;"),
            ("above the limit", "    return a > 0.0051 && b < 0.01;"),
            ("zero", "    return a > 0.0 && b >= 0;"),
            ("an integer", "    return a < 1;"),
            ("not in a comparison", "    return Near(a, b, 0.001) && Scaled(a, 1e-3) > b;"),
            ("a comment", "    return a < b; // a < 0.001 would be"),
            ("a block comment", "    /* a < 0.001 */ return a < b;"),
            ("a string", '    return Say("a < 0.001") && Say(L"1e-6 > b");'),
            ("a shift and an arrow", "    return (p->x > b) && (n >> 1) > 0;"),
        ]
        for what, body in rows:
            with self.subTest(what):
                code, out = run({SOURCE: function(body)})
                self.assertEqual(code, 0, out)

    def test_the_tolerance_headers_tests_and_benchmarks_may_hold_literals(self):
        bare = function("    return std::fabs(a - b) < 0.001;")
        code, out = run({
            "platform/ge/getol.h": bare,
            "road/roadstore/roadtol.h": bare,
            "road/mod/tests/mod_test.cpp": bare,
            "road/mod/bench/mod_bench.cpp": bare,
            "scripts/other.cpp": bare,
        })
        self.assertEqual(code, 0, out)
        code, out = run({"platform/ge/src/other.h": bare})
        self.assertEqual(code, 1, out)

    def test_every_area_of_the_suite_is_checked(self):
        bare = function("    return std::fabs(a - b) < 0.001;")
        for area in ("platform", "foundation", "terrain", "road", "design", "tables", "tools", "host", "programs"):
            with self.subTest(area):
                path = f"{area}/mod/src/mod.cpp"
                code, out = run({path: bare})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:4: bare tolerance 0.001 in a comparison", out)


if __name__ == "__main__":
    unittest.main()
