#!/usr/bin/env python3
"""Every module the top README's module list names loads as written:
`cadhost --load NAME` on an installation of its own, one host session a
name, ends with status 0 and without the host's "Cannot load module" answer.

The names are those at the head of the list items of the README's section
"## The modules" (`name` or `name`, `name` before the dash).

Usage: readme_modules_test.py BUILD_DIR.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from jobhost import install_job_host  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
README = os.path.join(ROOT, "README.md")
SECTION = "## The modules"
SESSION_SECONDS = 120


def listed_modules(text):
    """The module names of the section's list items, in their order."""
    start = text.index(SECTION + "\n")
    end = text.find("\n## ", start + len(SECTION))
    names = []
    for line in text[start:end if end >= 0 else len(text)].splitlines():
        item = re.match(r"- ((?:`[^`]+`(?:, )?)+) — ", line)
        if item:
            names += re.findall(r"`([^`]+)`", item.group(1))
    return names


class ListedModulesTest(unittest.TestCase):
    def test_the_list_is_read_as_the_readme_writes_it(self):
        text = ("# Suite\n\n" + SECTION + "\n\nIntro `notaname` here.\n\nGroup\n"
                "- `alpha` — one (`alpha_fn`).\n- `beta`, `gamma` — two, with `delta` inside.\n"
                "  continued `epsilon` — not an item\n\n## Next\n\n- `zeta` — another section\n")
        self.assertEqual(listed_modules(text), ["alpha", "beta", "gamma"])


class ReadmeModulesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="readme-modules-", dir=BUILD)
        env = dict(os.environ)
        for name, sub in (("SUITE_REGISTRY_DIR", "registry"), ("SUITE_DRIVES", "drives"),
                          ("XDG_DOCUMENTS_DIR", "documents"), ("XDG_DATA_HOME", "data"),
                          ("XDG_CONFIG_HOME", "config"), ("TMPDIR", "tmp")):
            env[name] = os.path.join(cls.root, sub)
            os.makedirs(env[name], exist_ok=True)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        env.pop("ACAD", None)
        cls.env = install_job_host(BUILD, ROOT, os.path.join(cls.root, "suite"), env)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_every_listed_module_loads_by_its_listed_name(self):
        with open(README, encoding="utf-8") as f:
            names = listed_modules(f.read())
        self.assertIn("roadcore", names, "the README's module list was not found")
        script = os.path.join(self.root, "quit.scr")
        with open(script, "w", encoding="utf-8") as f:
            f.write("QUIT\n")
        work = os.path.join(self.root, "work")
        os.makedirs(work, exist_ok=True)
        for name in names:
            with self.subTest(module=name):
                done = subprocess.run([os.path.join(BUILD, "bin", "cadhost"), "--load", name, "--script", script],
                                      cwd=work, env=self.env, capture_output=True, timeout=SESSION_SECONDS)
                output = (done.stdout + done.stderr).decode("utf-8", "replace")
                self.assertEqual(done.returncode, 0, f"cadhost --load {name}:\n{output[-2000:]}")
                self.assertNotIn(f"Cannot load module {name}", output)


if __name__ == "__main__":
    unittest.main()
