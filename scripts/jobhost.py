"""The host for a job run from outside the build: a fresh installation laid
out in a module folder of its own, as scripts/run lays one out in its
build's lib/ folder.

The suite finds its installation through the INIT.ini beside the library
that starts it (commonkit), so an installation made elsewhere is not found
by the build's own libraries. The job's module folder therefore holds the
build's libraries (hard links where the folder is on the build's file
system, else copies: the host names a library by its real path, so a
symbolic link would lead back to the build) and the installation itself;
the host loads its libraries and modules from there (LD_LIBRARY_PATH,
SUITE_MODULE_PATH) and the build folder stays untouched. Make the folder
inside the build folder to get links.
"""
import os
import shutil
import subprocess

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
    for name in os.listdir(lib):
        source = os.path.join(lib, name)
        # The libraries and the folders the installation does not lay out
        # (the host's own support modules); files such as acad.unt come
        # from the installation.
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, name), copy_function=link_or_copy)
        elif name.endswith(".so"):
            link_or_copy(source, os.path.join(folder, name))
    run_env = dict(env)
    run_env["LD_LIBRARY_PATH"] = folder + (":" + env["LD_LIBRARY_PATH"] if env.get("LD_LIBRARY_PATH") else "")
    run_env["SUITE_MODULE_PATH"] = folder
    install = subprocess.run([os.path.join(build, "bin", "suiteinstall"), root, folder], env=run_env,
                             capture_output=True, text=True)
    if install.returncode != 0:
        raise AssertionError("installation failed:\n" + install.stdout + install.stderr)
    return run_env
