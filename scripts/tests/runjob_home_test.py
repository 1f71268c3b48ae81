#!/usr/bin/env python3
"""The main job as scripts/run runs it once the build is made
(scripts/runjob), on this build's host and modules, with a home folder of
its own that holds nothing: the run leaves the home as it found it (no
registry, no documents, no settings), keeps the installations' registries
and user folders inside its build folder, and saves the job's drawings in
the folder it runs in.

The build folder the job is given is one of the test's own beside this
build (its bin/ this build's, its lib/ this build's libraries, hard-linked),
so that the installation scripts/runjob makes there leaves this build's
lib/ alone.

Usage: runjob_home_test.py BUILD_DIR.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
sys.argv[1:] = []
sys.path.insert(0, os.path.dirname(HERE))
from jobhost import link_or_copy  # noqa: E402

# Variables that name a folder the host or the suite would otherwise take
# from the home: taken out, so that a default under the home is used.
HOME_DEFAULTS = ["SUITE_REGISTRY_DIR", "SUITE_WINDOWS_DIR", "SUITE_DRIVES", "SUITE_DRIVE_T", "XDG_DOCUMENTS_DIR",
                 "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "ACAD", "SUITE_MODULE_PATH"]


def link_libraries(source, target):
    """The build's libraries (and support modules) under `target`, as a
    build's lib/ before an installation."""
    for where, _, names in os.walk(source):
        for name in names:
            if not name.endswith(".so"):
                continue
            folder = os.path.join(target, os.path.relpath(where, source))
            os.makedirs(folder, exist_ok=True)
            link_or_copy(os.path.join(where, name), os.path.join(folder, name))


def everything_under(folder):
    found = []
    for where, dirs, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(where, n), folder) for n in dirs + names]
    return sorted(found)


class RunJobHomeTest(unittest.TestCase):
    def test_the_run_writes_nothing_into_the_home(self):
        work = tempfile.mkdtemp(prefix="runjob-home.", dir=BUILD)
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        build = os.path.join(work, "build")
        os.makedirs(build)
        os.symlink(os.path.join(BUILD, "bin"), os.path.join(build, "bin"))
        link_libraries(os.path.join(BUILD, "lib"), os.path.join(build, "lib"))
        home = os.path.join(work, "home")
        job = os.path.join(work, "job")
        tmp = os.path.join(work, "tmp")
        for folder in (home, job, tmp):
            os.makedirs(folder)
        env = {k: v for k, v in os.environ.items() if k not in HOME_DEFAULTS and not k.startswith("LD_")}
        env.update(HOME=home, TMPDIR=tmp, SUITE_SESSION=f"runjobhome{os.getpid()}")
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        run = subprocess.run([os.path.join(ROOT, "scripts", "runjob"), build], cwd=job, env=env,
                             capture_output=True, text=True, timeout=1800)
        self.assertEqual(run.returncode, 0, run.stdout[-4000:] + run.stderr[-4000:])
        for name in ("example", "road", "terrain", "profile", "sections", "earthwork", "plan"):
            self.assertTrue(os.path.exists(os.path.join(job, name + ".dxf")), name)
        self.assertEqual(everything_under(home), [])
        # The registries the installations wrote: in the build folder.
        for installation in ("user", os.path.join("job", "user")):
            registry = os.path.join(build, installation, "registry")
            self.assertTrue(everything_under(registry), registry)


if __name__ == "__main__":
    unittest.main()
