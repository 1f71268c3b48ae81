#!/usr/bin/env python3
"""cmake/syntax-only, the header checks' compiler launcher, on one-header
translation units compiled as the build compiles them ($CXX, else c++)."""
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LAUNCHER = os.path.join(ROOT, "cmake", "syntax-only")
CXX = os.environ.get("CXX") or shutil.which("c++") or "g++"

POINT = "#pragma once\nstruct Point { double x = 0, y = 0; };\n"

# (name, header, compiles alone, what the compiler says)
CASES = [
    ("self-contained", '#pragma once\n#include "point.h"\ninline double X(const Point& p) { return p.x; }\n',
     True, ""),
    ("needs another first", "#pragma once\ninline double X(const Point& p) { return p.x; }\n",
     False, "Point"),
    ("a warning", '#pragma once\n#include "point.h"\ninline double X(const Point& p) { int unused = 1; return p.x; }\n',
     False, "unused"),
    ("a standard header missing", "#pragma once\ninline std::size_t Size(const std::vector<int>& v) { return v.size(); }\n",
     False, "vector"),
]


class SyntaxOnlyTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        with open(os.path.join(self.dir, "point.h"), "w", encoding="utf-8") as f:
            f.write(POINT)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def check(self, header):
        with open(os.path.join(self.dir, "header.h"), "w", encoding="utf-8") as f:
            f.write(header)
        unit = os.path.join(self.dir, "header_h.cpp")
        with open(unit, "w", encoding="utf-8") as f:
            f.write('#include "header.h"\n')
        obj = os.path.join(self.dir, "header_h.cpp.o")
        dep = obj + ".d"
        for path in (obj, dep):
            if os.path.exists(path):
                os.remove(path)
        out = subprocess.run([LAUNCHER, CXX, "-I", self.dir, "-std=c++20", "-Wall", "-Wextra", "-Werror",
                              "-MD", "-MT", obj, "-MF", dep, "-o", obj, "-c", unit],
                             capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr, obj, dep

    def test_each_header_compiles_alone_or_fails_the_step(self):
        for name, header, ok, said in CASES:
            with self.subTest(name):
                code, out, obj, dep = self.check(header)
                self.assertEqual(code == 0, ok, out)
                self.assertIn(said, out)
                # The build tracks the empty file left in the object's
                # place, only when the header compiled.
                self.assertEqual(os.path.exists(obj), ok)
                if ok:
                    self.assertEqual(os.path.getsize(obj), 0)
                    with open(dep, encoding="utf-8") as f:
                        self.assertIn("point.h", f.read(), "the dependencies are written for the build")


if __name__ == "__main__":
    unittest.main()
