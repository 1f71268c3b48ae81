#!/usr/bin/env python3
"""scripts/check-layers on small source trees: a module of two parts (low
below high) over one platform family, each case changing one file of it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-layers")

PUSH = "#pragma GCC visibility push(default)"
POP = "#pragma GCC visibility pop"


def header(body=""):
    return f"#pragma once\n{PUSH}\n\n{body}\n{POP}\n"


LAYERS = """base:
mod: base
mod parts: low high
"""

TREE = {
    "cmake/layers.txt": LAYERS,
    "platform/base/CMakeLists.txt": "",
    "platform/base/base.h": header("int Base();"),
    "road/mod/CMakeLists.txt": "",
    "road/mod/low/low.h": header('#include "base/base.h"'),
    "road/mod/low/src/lowprivate.h": header(),
    "road/mod/low/src/low.cpp": '#include "mod/low/low.h"\n#include "lowprivate.h"\n',
    "road/mod/low/tests/lowfixture.h": "#pragma once\n",
    "road/mod/low/tests/low_test.cpp": '#include "lowfixture.h"\n',
    "road/mod/high/high.h": header('#include "mod/low/low.h"'),
    "road/mod/high/src/high.cpp": '#include "mod/high/high.h"\n',
    "road/mod/high/tests/highfixture.h": "#pragma once\n",
    "road/mod/high/tests/high_test.cpp": '#include "highfixture.h"\n#include "lowfixture.h"\n',
    "road/mod/fuzz/mod_fuzz.cpp": '#include "mod/high/high.h"\n',
}


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **changes}.items():
            full = os.path.join(root, path)
            if text is None:
                continue
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        out = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr


class CheckLayersTest(unittest.TestCase):
    def test_the_fixture_tree_passes(self):
        code, out = run({})
        self.assertEqual(code, 0, out)

    def test_a_part_including_what_breaks_the_order_fails(self):
        rows = [
            ("a lower part includes a higher part's header",
             {"road/mod/low/src/low.cpp": '#include "mod/high/high.h"\n'}, 1,
             'road/mod/low/src/low.cpp:1: mod/low may not include "mod/high/high.h"'),
            ("a lower part's public header includes a higher part's",
             {"road/mod/low/low.h": header('#include "mod/high/high.h"')}, 1,
             "high is not below low in the parts of mod"),
            ("a part includes another part's private header by name",
             {"road/mod/high/src/high.cpp": '#include "lowprivate.h"\n'}, 1,
             '"lowprivate.h" is a private header of mod/low'),
            ("a part names another part's src/ folder",
             {"road/mod/high/src/high.cpp": '#include "mod/low/src/lowprivate.h"\n'}, 1,
             "reaches into another folder's private files"),
            ("a lower part's tests include a higher part's fixture",
             {"road/mod/low/tests/low_test.cpp": '#include "highfixture.h"\n'}, 1,
             'mod/low may not include "highfixture.h" of mod/high'),
            ("a lower part's tests include a higher part's fixture through its folder",
             {"road/mod/low/tests/low_test.cpp": '#include "tests/highfixture.h"\n'}, 1,
             'mod/low may not include "tests/highfixture.h" of mod/high'),
            ("library code includes a test fixture",
             {"road/mod/high/src/high.cpp": '#include "lowfixture.h"\n'}, 1,
             '"lowfixture.h" is a test fixture of mod/low; only tests include it'),
        ]
        for what, changes, code, message in rows:
            with self.subTest(what):
                got, out = run(changes)
                self.assertEqual(got, code, out)
                self.assertIn(message, out)

    def test_a_tests_line_lets_a_part_s_tests_use_a_later_part(self):
        code, out = run({"road/mod/low/tests/low_test.cpp": '#include "highfixture.h"\n',
                         "cmake/layers.txt": LAYERS + "mod/low tests: high\n"})
        self.assertEqual(code, 0, out)

    def test_the_parts_must_be_written_down(self):
        rows = [
            ("no line for a module of parts", {"cmake/layers.txt": "base:\nmod: base\n"},
             "road/mod is made of parts"),
            ("a folder with sources that is no part", {"road/mod/extra/x.cpp": "int x;\n"},
             "road/mod/extra is not among the parts of mod"),
            ("a part without a folder", {"cmake/layers.txt": LAYERS.replace("low high", "low mid high")},
             "road/mod/mid does not exist"),
        ]
        for what, changes, message in rows:
            with self.subTest(what):
                code, out = run(changes)
                self.assertEqual(code, 2, out)
                self.assertIn(message, out)

    def test_nothing_below_reaches_a_program(self):
        program = {"programs/prog/CMakeLists.txt": "", "programs/prog/main.cpp": '#include "mod/high/high.h"\n',
                   "design/dmod/CMakeLists.txt": "", "design/dmod/d.cpp": "int d;\n"}
        base = LAYERS + "prog: mod\ndmod: mod\n"
        code, out = run({**program, "cmake/layers.txt": base})
        self.assertEqual(code, 0, out)
        rows = [
            ("a family elsewhere builds on a program", base.replace("dmod: mod", "dmod: mod prog"),
             "dmod builds on the program prog"),
            ("the tests of a family below use a program", base + "mod tests: prog\n",
             "mod tests builds on the program prog"),
            ("a program builds on a design module", base.replace("prog: mod", "prog: mod dmod"),
             "the program prog builds on dmod of design/"),
        ]
        for what, layers, message in rows:
            with self.subTest(what):
                code, out = run({**program, "cmake/layers.txt": layers})
                self.assertEqual(code, 2, out)
                self.assertIn(message, out)
        # Without a layer line that lets it, an include from below is refused as any other.
        code, out = run({**program, "cmake/layers.txt": base,
                         "road/mod/high/src/high.cpp": '#include "prog/prog.h"\n',
                         "programs/prog/prog.h": header()})
        self.assertEqual(code, 1, out)
        self.assertIn('may not include "prog/prog.h"', out)

    def test_every_library_header_declares_its_exports(self):
        rows = [
            ("no push", {"platform/base/base.h": "#pragma once\n\nint Base();\n"},
             "platform/base/base.h:2: a library header has"),
            ("no pop", {"road/mod/low/src/lowprivate.h": f"#pragma once\n{PUSH}\n\nint Low();\n"},
             f'road/mod/low/src/lowprivate.h:4: a library header ends with "{POP}"'),
        ]
        for what, changes, message in rows:
            with self.subTest(what):
                code, out = run(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
