#!/usr/bin/env python3
"""scripts/jobhost.py on a small build of its own: the module folder of a job
host holds the build's libraries, linked, and what the installation step
lays out, and nothing else of the build's lib/ folder, which after
scripts/run is an installation too, with the main job's user settings."""
import os
import shutil
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from jobhost import install_job_host  # noqa: E402

# A stand-in for bin/suiteinstall SOURCE FOLDER: lays out the system copies
# and the settings file a first start reads, as the installation step does.
INSTALLER = """#!/bin/sh
mkdir -p "$2/Sys" "$2/User"
printf 'installed\\n' > "$2/Sys/INIT.ini"
printf 'system copy\\n' > "$2/User/DLbkxx.dat"
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class JobHostTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="jobhost-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.build = os.path.join(self.root, "build")
        lib = os.path.join(self.build, "lib")
        # The build's libraries and support modules, and what the main job
        # of scripts/run left there: its installation and user settings.
        for name in ("libcommonkit.so", "libroadcore.so", "Sup/curvecraft.so"):
            write(os.path.join(lib, name), "library " + name)
        for name, text in (("acad.unt", "units"), ("libkit.a", "archive"), ("Sys/INIT.ini", "the job's"),
                           ("Using/DLbkxx.dat", "the job's copy"), ("User/DLbkxx.dat", "system copy")):
            write(os.path.join(lib, name), text)
        installer = os.path.join(self.build, "bin", "suiteinstall")
        write(installer, INSTALLER)
        os.chmod(installer, os.stat(installer).st_mode | stat.S_IXUSR)

    def test_a_job_host_holds_the_libraries_and_a_fresh_installation_only(self):
        folder = os.path.join(self.build, "job", "suite")
        env = install_job_host(self.build, self.root, folder, dict(os.environ, LD_LIBRARY_PATH="/x"))
        lib = os.path.join(self.build, "lib")
        for name in ("libcommonkit.so", "libroadcore.so", "Sup/curvecraft.so"):
            self.assertTrue(os.path.samefile(os.path.join(folder, name), os.path.join(lib, name)), name)
        for name in ("Using", "acad.unt", "libkit.a"):
            self.assertFalse(os.path.exists(os.path.join(folder, name)), name)
        self.assertEqual(read(os.path.join(folder, "Sys", "INIT.ini")), "installed\n")
        self.assertEqual(read(os.path.join(folder, "User", "DLbkxx.dat")), "system copy\n")
        # What the installation laid out is the host's own: writing it in
        # place leaves the build's lib/ as it was.
        write(os.path.join(folder, "User", "DLbkxx.dat"), "changed in a session")
        self.assertEqual(read(os.path.join(lib, "Sys", "INIT.ini")), "the job's")
        self.assertEqual(read(os.path.join(lib, "User", "DLbkxx.dat")), "system copy")
        self.assertEqual(env["LD_LIBRARY_PATH"], folder + ":/x")
        self.assertEqual(env["SUITE_MODULE_PATH"], folder)


if __name__ == "__main__":
    unittest.main()
