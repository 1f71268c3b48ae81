"""The host for a job run from outside the build: a fresh installation laid
out in a module folder of its own, as scripts/run lays one out in its
build's lib/ folder.

The suite finds its installation through the INIT.ini beside the library
that starts it (commonkit), so an installation made elsewhere is not found
by the build's own libraries. The job's module folder therefore holds the
build's libraries (hard links where the folder is on the build's file
system, else copies: the host names a library by its real path, so a
symbolic link would lead back to the build) and the installation itself,
laid out by the installation step alone: nothing else of the build's lib/
is taken, since after scripts/run that folder is an installation too,
with the main job's user settings in it, and a file linked from there would
be shared (a session writing it in place would change the build's). The
host loads its libraries and modules from there (LD_LIBRARY_PATH,
SUITE_MODULE_PATH) and the build folder stays untouched. Make the folder
inside the build folder to get links.
"""
import os
import shutil
import subprocess
import sys

# The road job's scripts in the order scripts/run runs them (after the
# drafting example), each with the modules it loads.
JOB = [
    ("road.scr", ["roadcore", "routeplan"]),
    ("terrain.scr", ["roadcore"]),
    ("profile.scr", ["roadcore", "gradeworks"]),
    ("sections.scr", ["drafting", "roadcore", "sectionwork"]),
    ("earthwork.scr", ["roadcore", "reporttables"]),
    ("plan.scr", ["dbframe", "roadcore", "planworks"]),
]
# The files of examples/ the job's dialogs find in the project folder.
JOB_FILES = ["road.icd", "road.bgs", "road.hdm", "road.cg"]


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def install_job_host(build, root, folder, env):
    """Lays out the module folder `folder` for the host of `build` and
    installs the suite of `root` into it; returns the environment to run
    `build`/bin/cadhost in. Raises AssertionError when the installation
    fails."""
    os.makedirs(folder)
    lib = os.path.join(build, "lib")
    for where, _, names in os.walk(lib):
        # The libraries, in their folders (the host's support modules in
        # Sup); every other file, such as acad.unt, comes from the
        # installation.
        for name in names:
            if name.endswith(".so"):
                target = os.path.join(folder, os.path.relpath(where, lib))
                os.makedirs(target, exist_ok=True)
                link_or_copy(os.path.join(where, name), os.path.join(target, name))
    run_env = dict(env)
    run_env["LD_LIBRARY_PATH"] = folder + (":" + env["LD_LIBRARY_PATH"] if env.get("LD_LIBRARY_PATH") else "")
    run_env["SUITE_MODULE_PATH"] = folder
    install = subprocess.run([os.path.join(build, "bin", "suiteinstall"), root, folder], env=run_env,
                             capture_output=True, text=True)
    if install.returncode != 0:
        raise AssertionError("installation failed:\n" + install.stdout + install.stderr)
    return run_env


def main(argv):
    """jobhost.py BUILD ROOT FOLDER: lays out the module folder FOLDER (made
    afresh) for the host of BUILD with the suite of ROOT installed into it,
    in the registry of $SUITE_REGISTRY_DIR, as scripts/run lays out the main
    job's; the host runs with FOLDER first in LD_LIBRARY_PATH and as
    SUITE_MODULE_PATH."""
    if len(argv) != 4:
        print("usage: jobhost.py BUILD ROOT FOLDER", file=sys.stderr)
        return 2
    build, root, folder = (os.path.abspath(a) for a in argv[1:])
    shutil.rmtree(folder, ignore_errors=True)
    try:
        install_job_host(build, root, folder, dict(os.environ))
    except AssertionError as e:
        print("jobhost: " + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
