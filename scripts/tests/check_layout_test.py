#!/usr/bin/env python3
"""scripts/check-layout on small source trees: two libraries, one of them with
an example folder of its own, and their layout document."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-layout")

LAYERS = """# The layers.
base:
mod: base  # the module
mod parts: low high
"""

LAYOUT = """# Layout

- `platform/base` — the base.
- `road/mod/` — the module; `road/mod/example` its example.

## Which family builds on which

```
base:
mod: base
mod parts: low high
```
"""

TREE = {
    "cmake/layers.txt": LAYERS,
    "docs/layout.md": LAYOUT,
    "platform/base/CMakeLists.txt": "",
    "road/mod/CMakeLists.txt": "",
    "road/mod/example/CMakeLists.txt": "",
    "road/mod/tests/CMakeLists.txt": "",
    "road/mod/low/src/low.cpp": "",
}


def run(changes, *flags):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **changes}.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        out = subprocess.run([sys.executable, SCRIPT, *flags, root], capture_output=True, text=True)
        with open(os.path.join(root, "docs/layout.md"), encoding="utf-8") as f:
            layout = f.read()
        return out.returncode, out.stdout + out.stderr, layout


class CheckLayoutTest(unittest.TestCase):
    def test_the_fixture_tree_passes(self):
        code, out, _ = run({})
        self.assertEqual(code, 0, out)

    def test_what_the_layout_lacks_or_gets_wrong_fails(self):
        rows = [
            ("a new library folder", {"tools/extra/CMakeLists.txt": ""},
             "tools/extra is not named"),
            ("a library's own example folder left out",
             {"docs/layout.md": LAYOUT.replace("; `road/mod/example` its example", "")},
             "road/mod/example is not named"),
            ("a family line changed in the layers",
             {"cmake/layers.txt": LAYERS.replace("mod: base", "mod: base other")},
             '"mod: base" where cmake/layers.txt has "mod: base other"'),
            ("a part added in the layers",
             {"cmake/layers.txt": LAYERS + "mod/low tests: high\n"},
             "the block has 3 lines, cmake/layers.txt 4"),
            ("no block", {"docs/layout.md": LAYOUT.split("## Which")[0]}, "no fenced block"),
            ("a module folder renamed: the layout still names the old one",
             {"road/mod/CMakeLists.txt": None, "road/mod/example/CMakeLists.txt": None,
              "road/mod/tests/CMakeLists.txt": None, "road/mod/low/src/low.cpp": None,
              "road/newmod/CMakeLists.txt": "", "road/newmod/example/CMakeLists.txt": "",
              "docs/layout.md": LAYOUT + "- `road/newmod` and `road/newmod/example`.\n"},
             "`road/mod` is named but is not a folder of the tree"),
            ("a named part folder removed", {"docs/layout.md": LAYOUT + "- `road/mod/low` and `road/mod/gone/`.\n"},
             "`road/mod/gone` is named but is not a folder of the tree"),
        ]
        for name, change, message in rows:
            with self.subTest(name):
                code, out, _ = run(change)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_write_takes_the_block_from_the_layers(self):
        code, out, layout = run({"cmake/layers.txt": LAYERS + "mod/low tests: high\n"}, "--write")
        self.assertEqual(code, 0, out)
        self.assertIn("mod parts: low high\nmod/low tests: high\n```", layout)


if __name__ == "__main__":
    unittest.main()
