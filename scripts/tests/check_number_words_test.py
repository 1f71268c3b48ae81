#!/usr/bin/env python3
"""scripts/check-number-words on small source trees: a library source with
each case's line in a function, the readers' files and the kept places of
the script's own tables, and the list of calls not moved yet."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-number-words")
SOURCE = "road/mod/src/mod.cpp"


def run(files, *options):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        args = [a.replace("{root}", root) for a in options]
        out = subprocess.run([sys.executable, SCRIPT, root, *args], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr


def function(body):
    return f"#include <cwchar>\n\ndouble Read(const wchar_t* text) {{\n{body}\n}}\n"


class CheckNumberWordsTest(unittest.TestCase):
    def test_a_raw_parse_outside_the_readers_fails(self):
        rows = [
            ("wcstod", "    return std::wcstod(text, nullptr);"),
            ("_wtof", "    return _wtof(text);"),
            ("_wtoi", "    return _wtoi(text);"),
            ("atof", "    return atof(\"1\") + ::atof(\"2\");"),
            ("wcstol", "    return wcstol(text, nullptr, 10);"),
            ("swscanf", "    double v; swscanf(text, L\"%lf\", &v); return v;"),
            ("stod", "    return std::stod(std::wstring(text));"),
            ("stoi", "    return std::stoi(std::wstring(text));"),
            ("from_chars", "    double v; std::from_chars(a, b, v); return v;"),
            ("strtoul", "    return std::strtoul(\"1\", nullptr, 10);"),
            ("_ttof", "    return _ttof(text);"),
        ]
        for function_name, body in rows:
            with self.subTest(function_name):
                code, out = run({SOURCE: function(body)})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{SOURCE}:4: raw number parse {function_name}()", out)

    def test_what_is_no_raw_parse_passes(self):
        rows = [
            ("the row rule", "    double v = 0; KV::ReadPlainNumber(text, v); return v;"),
            ("a typed field", "    double v = 0; ui::ReadTypedNumber(text, v); return v;"),
            ("a setting", "    return KV::SettingNumber(text, 1.0, L\"where\");"),
            ("a comment", "    return 0; // _wtof(text) would read abc as 0"),
            ("a string", "    Say(L\"wcstod(text)\"); return 0;"),
            ("a member of that name", "    return parser.stod(text) + p->atoi(text);"),
            ("a longer name", "    return my_wcstod(text) + wcstodEx(text);"),
        ]
        for what, body in rows:
            with self.subTest(what):
                code, out = run({SOURCE: function(body)})
                self.assertEqual(code, 0, out)

    def test_tests_fuzz_targets_benchmarks_and_the_readers_files_are_not_checked(self):
        body = function("    return _wtof(text);")
        files = {
            "road/mod/tests/mod_test.cpp": body,
            "road/mod/fuzz/mod_fuzz.cpp": body,
            "road/mod/bench/mod_bench.cpp": body,
            "foundation/commonkit/src/strtools.cpp": body,
            "platform/ui/dialog.cpp": body,
            "foundation/testkit/src/workbooks.cpp": body,
            "docs/notes.cpp": body,
        }
        code, out = run(files)
        self.assertEqual(code, 0, out)

    def test_a_kept_place_passes_and_a_stale_one_fails(self):
        kept = "foundation/commonkit/src/adoforvc.cpp"
        code, out = run({kept: function("    wchar_t buf[8];\n    if (std::wcstod(buf, nullptr) == v) break;")})
        self.assertEqual(code, 0, out)
        code, out = run({kept: function("    return 0;")})
        self.assertEqual(code, 1, out)
        self.assertIn("kept place", out)

    def test_the_pending_list_passes_its_calls_only_and_only_shrinks(self):
        planted = function("    return _wtof(text);")
        with tempfile.TemporaryDirectory() as folder:
            pending = os.path.join(folder, "pending.txt")
            code, out = run({SOURCE: planted}, "--write-pending", pending)
            self.assertEqual(code, 0, out)
            with open(pending, encoding="utf-8") as f:
                self.assertIn(f"{SOURCE}\treturn _wtof(text);", f.read())
            code, out = run({SOURCE: planted}, "--pending", pending)
            self.assertEqual(code, 0, out)
            # A new call beside it fails; the call moved onto a reader leaves a stale line.
            code, out = run({SOURCE: function("    return _wtof(text) + _wtoi(text);")}, "--pending", pending)
            self.assertEqual(code, 1, out)
            self.assertIn("raw number parse", out)
            code, out = run({SOURCE: function("    return 0;")}, "--pending", pending)
            self.assertEqual(code, 1, out)
            self.assertIn("is no longer there", out)

    def test_an_area_can_be_left_out(self):
        code, out = run({"design/mod/src/mod.cpp": function("    return _wtof(text);")}, "--skip", "design")
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
