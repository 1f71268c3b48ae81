#!/usr/bin/env python3
"""scripts/check-release-warnings on a small git project of its own: a
library of two sources and a header, a folder built only with the tests, and
the record of the last commit checked silent, in a fresh clone of its main
branch, as CI runs it."""
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD = ".ci/release-silent"

FILES = {
    ".gitignore": "/build*/\n",
    "CMakeLists.txt": "cmake_minimum_required(VERSION 3.16)\nproject(small CXX)\n"
                      "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)\nadd_compile_options(-Wall -Wextra)\n"
                      "add_subdirectory(road/mod)\nadd_subdirectory(foundation/kit)\n",
    "road/mod/CMakeLists.txt": "add_library(mod STATIC a.cpp b.cpp)\n",
    "road/mod/a.cpp": '#include "a.h"\nint A(int x) { return x + 1; }\n',
    "road/mod/b.cpp": "int B(int x) { return x * 2; }\n",
    "road/mod/a.h": "#pragma once\nint A(int x);\n",
    "foundation/kit/CMakeLists.txt": "# Built only with the tests.\nif(NOT SUITE_TESTS)\n  return()\nendif()\n"
                                     "add_library(kit STATIC kit.cpp)\n",
    "foundation/kit/kit.cpp": "int Kit() { return 1; }\n",
    "docs/notes.md": "Notes.\n",
}
WARNS = "int A(int x) { int unused = 0; return x + 1; }\n"


class Project:
    """The project's repository (main branch) and the commits made on it."""

    def __init__(self, root):
        self.origin = os.path.join(root, "origin")
        self.env = dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@t", GIT_COMMITTER_NAME="t",
                        GIT_COMMITTER_EMAIL="t@t", CCACHE_DISABLE="1")
        self.env.pop("SUITE_WARN_BUILD", None)
        os.makedirs(os.path.join(self.origin, "scripts"))
        for name in ("check-release-warnings", "lib.sh"):
            shutil.copy2(os.path.join(SCRIPTS, name), os.path.join(self.origin, "scripts", name))
        self.git(self.origin, "init", "-q", "-b", "main")
        self.commit(FILES, "start")

    def git(self, where, *args):
        return subprocess.run(["git", *args], cwd=where, env=self.env, check=True, capture_output=True,
                              text=True).stdout.strip()

    def commit(self, files, message):
        for path, text in files.items():
            full = os.path.join(self.origin, path)
            if text is None:
                os.remove(full)
                continue
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        self.git(self.origin, "add", "-A")
        self.git(self.origin, "commit", "-q", "-m", message)
        return self.git(self.origin, "rev-parse", "HEAD")

    def clone(self, where):
        """A fresh clone of main."""
        clone = os.path.join(where, "clone")
        shutil.rmtree(clone, ignore_errors=True)
        self.git(where, "clone", "-q", self.origin, clone)
        return clone

    def run_records(self, clone, commit):
        """What scripts/run does after a silent build in an empty build
        folder begun on `commit`, in the clone: (its output, the clone's
        uncommitted changes)."""
        run = subprocess.run(["bash", "-c", 'source scripts/lib.sh && suite_record_run_silent "$0"', commit],
                             cwd=clone, env=self.env, capture_output=True, text=True, check=True)
        return run.stdout + run.stderr, self.git(clone, "status", "--porcelain")

    def check(self, where, *args, uncommitted=None, clone=None):
        """Runs the check in a fresh clone of main (or in the clone given),
        with the uncommitted changes given: (status, output, the record the
        clone holds afterwards)."""
        if clone is None:
            clone = self.clone(where)
        for path, text in (uncommitted or {}).items():
            with open(os.path.join(clone, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([os.path.join(clone, "scripts", "check-release-warnings"), *args], cwd=clone,
                             env=self.env, capture_output=True, text=True)
        try:
            with open(os.path.join(clone, RECORD)) as f:
                record = f.read().strip()
        except OSError:
            record = None
        return run.returncode, run.stdout + run.stderr, record


class CheckReleaseWarningsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="release-warnings-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.project = Project(self.root)
        self.silent = self.project.git(self.project.origin, "rev-parse", "HEAD")
        self.project.commit({RECORD: self.silent + "\n"}, "the start checked silent")

    def test_a_push_is_checked_since_the_last_commit_checked_silent(self):
        # A warning in the push's first commit, a document in its last.
        p = self.project
        p.commit({"road/mod/a.cpp": '#include "a.h"\n' + WARNS}, "a warning")
        p.commit({"docs/notes.md": "More notes.\n"}, "a document")
        code, out, record = p.check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("unused variable", out)
        self.assertEqual(record, self.silent, out)

    def test_a_silent_push_passes_and_is_recorded(self):
        p = self.project
        p.commit({"road/mod/b.cpp": "int B(int x) { return x * 3; }\n"}, "a change")
        head = p.commit({"docs/notes.md": "More notes.\n"}, "a document")
        code, out, record = p.check(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("1 sources", out)
        self.assertEqual(record, head, out)

    def test_a_base_named_checks_since_it_and_records_nothing(self):
        p = self.project
        p.commit({"road/mod/a.cpp": '#include "a.h"\n' + WARNS}, "a warning")
        named = p.commit({"docs/notes.md": "More notes.\n"}, "a document")
        p.commit({"road/mod/b.cpp": "int B(int x) { return x * 3; }\n"}, "a change")
        code, out, record = p.check(self.root, named)
        self.assertEqual(code, 0, out)
        self.assertIn("1 sources", out)
        self.assertEqual(record, self.silent, out)

    def test_uncommitted_changes_are_checked_but_not_recorded(self):
        p = self.project
        p.commit({"docs/notes.md": "More notes.\n"}, "a document")
        code, out, record = p.check(self.root, uncommitted={"road/mod/b.cpp": "int B(int x) { return x * 3; }\n"})
        self.assertEqual(code, 0, out)
        self.assertIn("1 sources", out)
        self.assertEqual(record, self.silent, out)
        code, out, _ = p.check(self.root, uncommitted={"road/mod/a.cpp": '#include "a.h"\n' + WARNS})
        self.assertEqual(code, 1, out)
        self.assertIn("unused variable", out)

    def test_a_changed_header_reaches_its_sources(self):
        p = self.project
        p.commit({"road/mod/a.h": "#pragma once\nstatic int Unused() { return 0; }\nint A(int x);\n"}, "a header")
        code, out, _ = p.check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("Unused", out)

    def test_a_source_without_a_compile_command_fails_one_of_the_tests_only_does_not(self):
        p = self.project
        p.commit({"foundation/kit/kit.cpp": "int Kit() { return 2; }\n"}, "the kit")
        code, out, _ = p.check(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("1 sources of the tests only", out)
        p.commit({"road/mod/c.cpp": "int C() { return 3; }\n"}, "a source the build does not name")
        code, out, _ = p.check(self.root)
        self.assertNotEqual(code, 0, out)
        self.assertIn("road/mod/c.cpp: no compile command in the release build", out)

    def test_a_silent_run_records_in_its_build_folder_and_the_check_goes_on_from_there(self):
        # A warning, then a change; the run's release build of the change
        # was silent (as a full build that printed no warning records it).
        p = self.project
        p.commit({"road/mod/a.cpp": '#include "a.h"\n' + WARNS}, "a warning")
        head = p.commit({"docs/notes.md": "More notes.\n"}, "a document")
        clone = p.clone(self.root)
        out, changes = p.run_records(clone, head)
        self.assertEqual(changes, "", out)  # the tree is as it was
        with open(os.path.join(clone, "build-run", "release-silent")) as f:
            self.assertEqual(f.read().strip(), head)
        code, out, record = p.check(self.root, clone=clone)
        self.assertEqual(code, 0, out)
        self.assertIn("since " + head[:12], out)
        self.assertIn("(build-run/release-silent)", out)
        self.assertEqual(record, head, out)

    def test_a_run_record_before_the_tracked_one_is_not_taken(self):
        # The tracked record names a commit after the run's: the check goes
        # on from the tracked one (the warning before it is not seen again).
        p = self.project
        warned = p.commit({"road/mod/a.cpp": '#include "a.h"\n' + WARNS}, "a warning")
        p.commit({RECORD: warned + "\n"}, "recorded")
        clone = p.clone(self.root)
        os.makedirs(os.path.join(clone, "build-run"))
        with open(os.path.join(clone, "build-run", "release-silent"), "w") as f:
            f.write(self.silent + "\n")
        code, out, _ = p.check(self.root, clone=clone)
        self.assertEqual(code, 0, out)
        self.assertIn("since " + warned[:12], out)
        self.assertIn("(.ci/release-silent)", out)

    def test_without_a_record_every_source_is_checked(self):
        p = self.project
        p.commit({RECORD: None, "road/mod/b.cpp": "int B(int x) { int unused = 0; return x * 2; }\n"},
                 "a warning and no record")
        code, out, _ = p.check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("every source", out)
        self.assertIn("unused variable", out)


if __name__ == "__main__":
    unittest.main()
