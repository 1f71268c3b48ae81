#!/usr/bin/env python3
"""scripts/check-symbols on tiny libraries built here ($CXX, else c++) and
on small header trees."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-symbols")
CXX = os.environ.get("CXX") or shutil.which("c++") or "g++"

# What every fixture library holds: an inline function with a static (vague
# linkage, one across libraries) and a module entry point.
COMMON = """
inline int& Counter() { static int n = 0; return n; }
int Touch() { return ++Counter(); }
extern "C" int acrxEntryPoint(int, void*) { return 0; }
"""


def build(folder, name, source, *flags):
    os.makedirs(os.path.join(folder, "lib"), exist_ok=True)
    cpp = os.path.join(folder, name + ".cpp")
    with open(cpp, "w", encoding="utf-8") as f:
        f.write(source)
    subprocess.run([CXX, "-shared", "-fPIC", *flags, "-o", os.path.join(folder, "lib", f"lib{name}.so"), cpp],
                   check=True)


def check(build_dir, source_root):
    out = subprocess.run([sys.executable, SCRIPT, build_dir, source_root], capture_output=True, text=True)
    return out.returncode, out.stdout + out.stderr


def header_tree(root, headers):
    for path, text in headers.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckSymbolsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.empty = os.path.join(self.dir, "src")
        os.makedirs(self.empty)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_a_function_two_libraries_define_fails(self):
        build(self.dir, "one", COMMON.replace("Touch", "TouchOne") + "int Twice(int x) { return 2 * x; }\n")
        build(self.dir, "two", COMMON.replace("Touch", "TouchTwo") + "int Twice(int x) { return x + x; }\n")
        code, out = check(self.dir, self.empty)
        self.assertEqual(code, 1, out)
        self.assertIn("libone.so and libtwo.so both define Twice(int)", out)
        self.assertNotIn("Counter", out, "an inline function's copies are one")
        self.assertNotIn("acrxEntryPoint", out, "every module has its entry point")

    def test_a_class_and_a_variable_two_libraries_define_fail(self):
        source = "struct CMoveJig { virtual ~CMoveJig(); virtual int sampler(); };\n" \
                 "CMoveJig::~CMoveJig() {}\nint CMoveJig::sampler() { return %d; }\nint g_shared = %d;\n"
        build(self.dir, "drafting", COMMON + source % (1, 1))
        build(self.dir, "road", COMMON.replace("Touch", "TouchRoad") + source % (2, 2))
        code, out = check(self.dir, self.empty)
        self.assertEqual(code, 1, out)
        self.assertIn("both define CMoveJig::sampler()", out)
        self.assertIn("both define g_shared", out)

    def test_helpers_of_one_name_hidden_in_each_library_pass(self):
        helper = "int Helper() { return %d; }\nint Use%s() { return Helper(); }\n"
        build(self.dir, "one", COMMON.replace("Touch", "TouchOne") + helper % (1, "One"), "-fvisibility=hidden")
        build(self.dir, "two", COMMON.replace("Touch", "TouchTwo") + helper % (2, "Two"), "-fvisibility=hidden")
        code, out = check(self.dir, self.empty)
        self.assertEqual(code, 0, out)

    def test_a_class_defined_in_two_public_headers_fails(self):
        rows = [
            ("one namespace-scope class in two families",
             {"foundation/drafting/movejig.h": "namespace {}\nclass CMoveJig { int a; };\n",
              "road/roadcore/frame/jigs.h": "class CMoveJig {\n  int b;\n};\n"}, 1,
             "foundation/drafting/movejig.h:2: class CMoveJig is defined in two public headers "
             "(also road/roadcore/frame/jigs.h:1)"),
            ("one qualified name in two parts of a module",
             {"road/roadcore/frame/records.h": "namespace HhQx {\nstruct pt_text { double a; };\n}\n",
              "road/roadcore/curvetools/band.h": "namespace HhQx { struct pt_text { int b; }; }\n"}, 1,
             "class HhQx::pt_text is defined in two public headers"),
            ("the same name in namespaces of their own",
             {"foundation/drafting/movejig.h": "class CMoveJig { int a; };\n",
              "road/roadcore/frame/jigs.h": "namespace roadframe {\nclass CMoveJig : public Base {};\n}\n"}, 0, ""),
            ("declarations, nested classes, macros and private headers",
             {"foundation/drafting/a.h": "class CMoveJig;\nstruct Outer { struct Inner { int x; }; };\n"
                                         "#define MAKE(n) \\\n  class n { };\n",
              "road/roadcore/frame/b.h": "template <class T> struct Inner;\nenum class Outer2 { a };\n",
              "road/roadcore/frame/src/c.h": "struct Outer { int y; };\n"}, 0, ""),
            ("a top-level using of a namespaced record another header defines at the top",
             {"foundation/drafting/rows.h": "namespace schedules {\nstruct PQX_STRUCT { int a; };\n}\n"
                                            "using schedules::PQX_STRUCT;\n",
              "road/roadcore/frame/rows.h": "struct PQX_STRUCT { int b; };\n"}, 1,
             "foundation/drafting/rows.h:4: class PQX_STRUCT is defined in two public headers "
             "(also road/roadcore/frame/rows.h:1)"),
            ("usings of two targets under one name in a namespace",
             {"foundation/drafting/a.h": "namespace roadframe { using ::HhQx::pt_text; }\n",
              "road/roadcore/frame/b.h": "namespace roadframe {\nusing typename other::pt_text;\n}\n"}, 1,
             "class roadframe::pt_text is defined in two public headers"),
            ("one using in two headers, aliases, using namespace and a class's usings",
             {"foundation/drafting/a.h": "namespace s { struct R { int a; }; }\nusing s::R;\n"
                                         "using Alias = s::R;\nusing namespace s;\n"
                                         "struct D : s::B { using s::B::B; };\n",
              "road/roadcore/frame/b.h": "using s::R;\nusing Alias = t::R;\n"}, 0, ""),
        ]
        build(self.dir, "one", COMMON)
        for what, headers, code, message in rows:
            with self.subTest(what):
                root = tempfile.mkdtemp(dir=self.dir)
                header_tree(root, {"foundation/drafting/CMakeLists.txt": "", "road/roadcore/CMakeLists.txt": "",
                                   **headers})
                got, out = check(self.dir, root)
                self.assertEqual(got, code, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
