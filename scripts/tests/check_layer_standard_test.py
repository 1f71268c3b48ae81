#!/usr/bin/env python3
"""scripts/check-layer-standard on small source trees: a shipped standard
and one module's sources calling into it."""
import unittest

from checktree import run_check

STANDARD = "road/setupdesk/data/Sys/setupdesk.sql"
SOURCE = "design/mod/part/src/draw.cpp"

SHIPPED = """-- a comment naming 'GONE'
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
INSERT INTO [kvvrtcgl] VALUES ('AXIS', 'x', 1, 'CONTINUOUS', 0.3);
INSERT INTO [kvvrtcgl] VALUES ('VR''Q', 'x', 1, 'CONTINUOUS', 0.3);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_剖面线', 'x', 6, 'CONTINUOUS', 25, 7);
INSERT INTO [PELVALayer] VALUES ('旧路_路面铣刨', 'x', 1, 'CONTINUOUS', -3, 3);
INSERT INTO [Other] VALUES ('ELSEWHERE', 'x', 1, 'CONTINUOUS', -3);
"""


def run(files, standard=SHIPPED):
    tree = dict(files)
    if standard is not None:
        tree[STANDARD] = standard
    return run_check("check-layer-standard", tree)


def function(body, head="void Draw(bool natural)"):
    return f'#include "roadcore/frame/layers.h"\n\n{head} {{\n{body}\n}}\n'


class CheckLayerStandardTest(unittest.TestCase):
    def test_the_names_the_calls_pass_are_found_in_the_code(self):
        # Each body passes "MISSING" (and only shipped names besides) in its
        # own way: the check names it at the call.
        rows = [
            ("a literal", '    DL::MakeLayer(L"MISSING", true);', 4),
            ("a drawing step's layer", '    DL::MakeDrawingLayer(L"MISSING", true);', 4),
            ("a lookup", '    CString t; int c; double w;\n    DL::FindLayer(L"MISSING", t, c, w);', 5),
            ("either side of a condition", '    DL::MakeLayer(natural ? L"AXIS" : L"MISSING", true);', 4),
            ("a local variable", '    const wchar_t* layer = natural ? L"MISSING" : L"AXIS";\n'
                                 '    DL::MakeLayer(layer, true);', 5),
            ("an assignment", '    CString layer = L"AXIS";\n    if (natural) layer = L"MISSING";\n'
                              '    DL::MakeLayer(layer, false);', 6),
            ("a range over a list", '    for (const wchar_t* layer : {L"AXIS", L"MISSING"})\n'
                                    '        DL::MakeLayer(layer, true);', 5),
            ("the LISP function", '    acedInvoke(acutBuildList(RTSTR, L"DL_MakeLayer", RTSTR, L"MISSING", 0), &r);', 4),
            ("a LISP text", '    Eval(L"(dl_makelayer \\"MISSING\\")");', 4),
        ]
        for what, body, line in rows:
            with self.subTest(what):
                code, out = run({SOURCE: function(body)})
                self.assertEqual(code, 1, out)
                self.assertIn(f'{SOURCE}:{line}: layer "MISSING" is not in the shipped layer standard', out)
                self.assertNotIn('"AXIS"', out)

    def test_constants_arrays_and_wrappers_are_followed(self):
        header = ('#pragma once\ninline constexpr const wchar_t* kMissing = L"MISSING";\n'
                  'inline constexpr const wchar_t* kLayers[] = {L"AXIS", L"MISSING2"};\n')
        rows = [
            ("a constant of the module's header", "    DL::MakeLayer(kMissing, true);", ["MISSING"]),
            ("an array's names", "    for (const wchar_t* layer : kLayers)\n        DL::MakeLayer(layer, true);",
             ["MISSING2"]),
            ("an element of an array", "    DL::MakeLayer(kLayers[1], true);", ["MISSING2"]),
            ("a function's answer", "    DL::MakeLayer(Pick(natural), true);", ["MISSING"]),
        ]
        for what, body, missing in rows:
            with self.subTest(what):
                code, out = run({
                    "design/mod/part/names.h": header,
                    "design/mod/part/src/pick.cpp": 'CString Pick(bool a) {\n    return a ? L"AXIS" : kMissing;\n}\n',
                    SOURCE: function(body),
                })
                self.assertEqual(code, 1, out)
                for name in missing:
                    self.assertIn(f'layer "{name}" is not in the shipped layer standard', out)
        # A wrapper of the module: every call passes its names, in another
        # file and by a lambda's name too; the fault is told at the call
        # into the standard.
        wrapper = ('bool MakeModuleLayer(const wchar_t* name, bool current = true) {\n'
                   '    return DL::MakeLayer(name, current) || KV::CreateLayer(name, L"CONTINUOUS", 7, current);\n}\n')
        callers = function('    MakeModuleLayer(L"AXIS");\n    MakeModuleLayer(L"WRAPPED", false);\n'
                           '    auto make = [](const wchar_t* layer) { DL::MakeLayer(layer, true); };\n'
                           '    make(L"LAMBDA");')
        code, out = run({"design/mod/part/src/wrap.cpp": wrapper, SOURCE: callers})
        self.assertEqual(code, 1, out)
        self.assertIn('design/mod/part/src/wrap.cpp:2: layer "WRAPPED" is not in the shipped layer standard', out)
        self.assertIn(f'{SOURCE}:6: layer "LAMBDA" is not in the shipped layer standard', out)

    def test_shipped_names_pass_without_regard_to_case_in_the_three_tables(self):
        body = ('    DL::MakeLayer(L"axis", true);\n    DL::MakeLayer(L"VR\'Q", true);\n'
                '    DL::MakeLayer(L"互通式立交标注_剖面线", true);\n    DL::MakeLayer(L"旧路_路面铣刨", true);\n'
                '    // DL::MakeLayer(L"COMMENTED", true);')
        code, out = run({SOURCE: function(body)})
        self.assertEqual(code, 0, out)
        for name in ("ELSEWHERE", "GONE"):
            with self.subTest(name):
                code, out = run({SOURCE: function(f'    DL::MakeLayer(L"{name}", true);')})
                self.assertEqual(code, 1, out)
                self.assertIn(f'layer "{name}" is not in the shipped layer standard', out)

    def test_a_name_the_check_cannot_follow_fails(self):
        code, out = run({SOURCE: function("    DL::MakeLayer(m_layer, true);")})
        self.assertEqual(code, 1, out)
        self.assertIn(f"{SOURCE}:4:", out)
        self.assertIn("cannot tell which layer 'm_layer' names", out)
        code, out = run({SOURCE: function("    DL::MakeLayer(layer, true);", head="void Unused(const wchar_t* layer)")})
        self.assertEqual(code, 1, out)
        self.assertIn("'Unused' passes its parameter to the layer standard but nothing calls it", out)

    def test_a_name_built_or_filled_in_its_function_is_not_judged_by_another_declaration(self):
        # Another function of the module, and one of another module, hold a
        # variable of the same name with a shipped text: the call's own
        # variable is none of them.
        others = {
            "design/mod/part/src/other.cpp": function('    const wchar_t* layer = L"AXIS";\n    DL::MakeLayer(layer, true);',
                                                      head="void Other()"),
            "design/far/part/src/far.cpp": 'const wchar_t* Far() {\n    static const wchar_t layer[] = L"AXIS";\n'
                                           '    return layer;\n}\n',
        }
        rows = [
            ("built with +=", '    CString layer = L"AXIS";\n    layer += natural ? L"-A" : L"-B";'),
            ("formatted into a buffer", '    wchar_t layer[64];\n    swprintf(layer, 64, L"VR-%d", natural ? 1 : 2);'),
            ("copied into a buffer", '    wchar_t layer[64];\n    wcscpy(layer, Pick(natural));'),
            ("a window's text", '    CString layer;\n    GetDlgItem(100)->GetWindowText(layer);'),
            ("a control's text by its id", '    wchar_t layer[64];\n    GetDlgItemText(hwnd, 100, layer, 64);'),
            ("no initialisation at all", '    CString layer;'),
        ]
        code, out = run(others)
        self.assertEqual(code, 0, out)
        for what, body in rows:
            with self.subTest(what):
                code, out = run({**others, SOURCE: function(body + "\n    DL::MakeLayer(layer, true);")})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{SOURCE}:", out)
                self.assertIn("cannot tell which layer 'layer' names", out)
                self.assertNotIn("other.cpp", out)

    def test_a_declared_exception_covers_its_call_only(self):
        # The kerb fillet's pair takes the picked entity's layer (declared
        # as such); a call added to the same function is checked.
        path = "road/roadcore/kerbs/src/entfillet.cpp"
        declared = '    CString layer;\n    GetLayerOfPick(layer);\n    DL::MakeLayer(layer, true);'
        head = "void MixedPair(bool natural)"
        code, out = run({path: function(declared, head=head)})
        self.assertEqual(code, 0, out)
        code, out = run({path: function(declared + '\n    DL::MakeLayer(L"MISSING", true);', head=head)})
        self.assertEqual(code, 1, out)
        self.assertIn(f'{path}:7: layer "MISSING" is not in the shipped layer standard', out)
        code, out = run({path: function(declared.replace("(layer, true)", '(L"AXIS", true)'), head=head)})
        self.assertEqual(code, 1, out)
        self.assertIn(f"{path}: DECLARED names a call of MixedPair passing 'layer' that the file no longer makes", out)

    def test_the_lisp_calls_of_a_modules_data_are_checked(self):
        menu = '[图层]^C^C(dl_makelayer "AXIS") (DL_MakeLayer "MENU-LAYER")\n'
        code, out = run({"design/mod/data/Sys/Menu.tmu": menu})
        self.assertEqual(code, 1, out)
        self.assertIn('design/mod/data/Sys/Menu.tmu:1: layer "MENU-LAYER" is not in the shipped layer standard', out)
        self.assertNotIn('"AXIS"', out)

    def test_tests_and_benchmarks_are_not_checked(self):
        body = function('    DL::MakeLayer(L"MISSING", true);')
        code, out = run({"design/mod/part/tests/draw_test.cpp": body, "design/mod/bench/draw_bench.cpp": body})
        self.assertEqual(code, 0, out)

    def test_a_missing_standard_fails(self):
        code, out = run({SOURCE: function('    DL::MakeLayer(L"AXIS", true);')}, standard=None)
        self.assertEqual(code, 1, out)
        self.assertIn(STANDARD, out)


if __name__ == "__main__":
    unittest.main()
