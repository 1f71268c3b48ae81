#!/usr/bin/env python3
"""Every module on a fresh installation, as a new user first meets it: the
suite installed by the installation step of scripts/run into a folder of its
own, with a registry, drives and documents folder of its own and an empty
project folder, and every LISP function and command of every module called
once with no arguments through the console host, each call followed by Esc
presses (a prompt, a dialog, a file dialog or a message box closes as by Esc).

It fails on an answer that names missing installed data (the messages of
NEEDS_INSTALLED_DATA), on a crash (a signal, a sanitizer report) and on a
hang (a session over its time, or a call that keeps asking after Esc, so
that the next call is taken as its answer).

One host session a module: the modules the design modules stand on
(BASE) are loaded first, then the module; the calls are those the host
lists for it (HELP) in a first session that loads every module.

Usage: freshinstall_test.py BUILD_DIR.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from jobhost import install_job_host  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
CADHOST = os.path.join(BUILD, "bin", "cadhost")

# What the suite says when a file, table or layer the installation should
# hold is not there.
NEEDS_INSTALLED_DATA = ["DL_MakeLayer", "Unexpect find layer failed", "被破坏", "请重新安装", "不存在",
                        "no such table", "找不到文件"]
# Answers with those words that a module gives on an empty drawing, as its
# own messages word them, where nothing is missing from the installation.
EMPTY_DRAWING_ANSWERS = [
    ("gradeworks", "主桩号定义信息被破坏，提取主桩号代号失败!", "no main road defined in the drawing yet"),
    ("scheduleui", "样式不存在", "STYLETEST on a library without an earthwork table style"),
]
CRASHES = ["ERROR: AddressSanitizer", "runtime error:", "terminate called", "Segmentation fault"]
# The modules the others stand on, loaded first in every session.
BASE = ["drafting", "dbframe", "editorkit", "roadcore", "setupdesk"]
# Esc presses after every call: a call asks at most this many times before
# it ends.
ESCAPES = 4
# The user's copies a first start makes from the installed system copies
# (installation path of the copy, of the system copy): the phrase library
# when the phrase dialog opens, the road library's list of user files at its
# start.
FIRST_START_COPIES = [("Using/ziku.txt", "User/ziku.txt"), ("Using/tqset.cfg", "User/tqset.cfg"),
                      ("Using/ljtsfjsb.dat", "User/ljtsfjsb.dat"), ("Using/DLbkxx.dat", "User/DLbkxx.dat")]
SESSION_SECONDS = int(os.environ.get("SUITE_FRESHINSTALL_SECONDS", "240"))
LISP_STEPS = 2000000


def modules_of(folder):
    """The host modules among the libraries: those with the host's entry point."""
    names = []
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("lib") and name.endswith(".so")):
            continue
        symbols = subprocess.run(["nm", "-D", "--defined-only", os.path.join(folder, name)],
                                 capture_output=True, text=True).stdout
        if re.search(r"\sacrxEntryPoint$", symbols, re.M):
            names.append(name[3:-3])
    return names


def installed(folder, relative):
    """The file of the installation, its folders' and name's case ignored
    as on Windows (two modules may spell one folder differently)."""
    path = folder
    for part in relative.split("/"):
        names = {n.lower(): n for n in os.listdir(path)} if os.path.isdir(path) else {}
        path = os.path.join(path, names.get(part.lower(), part))
    return path


def run_host(env, cwd, modules, lines, name):
    script = os.path.join(cwd, name + ".scr")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\nQUIT\n")
    command = [CADHOST, "--lisp-steps", str(LISP_STEPS)]
    for m in modules:
        command += ["--load", m]
    command += ["--script", script]
    try:
        done = subprocess.run(command, cwd=cwd, env=env, capture_output=True, timeout=SESSION_SECONDS)
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode("utf-8", "replace"), (e.stderr or b"").decode("utf-8", "replace")
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def listing(help_text):
    """Module → the calls HELP lists for it: its commands, then its LISP
    functions as expressions."""
    calls = {}
    current, kind = None, None
    for line in help_text.splitlines():
        m = re.match(r"(Commands|LISP functions) of (\S+):$", line)
        if m:
            kind, current = m.group(1), m.group(2)
            calls.setdefault(current, [])
            continue
        if current and line.startswith("  "):
            calls[current] += line.split()
        else:
            current = None
    return calls


def segments(output):
    """The output split at the command prompt: (line typed, what followed)."""
    parts = output.split("\nCommand: ")
    return [(p.split("\n", 1)[0].strip(), p) for p in parts[1:]]


def check_module(module, calls, env, root):
    """The faults of one module's session, as lines of text."""
    cwd = os.path.join(root, "projects", module)
    os.makedirs(cwd)
    lines = []
    for call in calls:
        lines.append(call)
        lines += ["<ESC>"] * ESCAPES
    modules = [m for m in BASE if m != module] + [module]
    status, output, errors = run_host(env, cwd, modules, lines, module)
    faults = []
    seen = segments(output)
    if status is None:
        last = seen[-1][0] if seen else "(none)"
        faults.append(f"{module}: the session did not end within {SESSION_SECONDS} s; the last call begun: {last}")
    elif status < 0:
        last = seen[-1][0] if seen else "(none)"
        faults.append(f"{module}: the host ended by signal {-status}; the last call begun: {last}")
    elif status == 2:
        faults.append(f"{module}: the session did not start:\n{output[-2000:]}")
    for crash in CRASHES:
        for text in (output, errors):
            if crash in text:
                at = text.index(crash)
                faults.append(f"{module}: {crash}:\n{text[max(0, at - 600):at + 1500]}")
                break
    typed = [line for line, _ in seen]
    if status is not None and status >= 0 and status != 2:
        for call in calls:
            if not any(line == call or line.startswith(call) for line in typed):
                faults.append(f"{module}: {call} never reached the command prompt: the call before it went on "
                              "asking after Esc")
    for line, text in seen:
        if line == "<ESC>":
            continue
        for said in text.splitlines():
            if any(phrase in said for phrase in NEEDS_INSTALLED_DATA) and \
                    not any(module == m and answer in said for m, answer, _ in EMPTY_DRAWING_ANSWERS):
                faults.append(f"{module}: {line} answered {said.strip()!r}")
                break
    return faults


def main():
    if not os.path.exists(CADHOST):
        print("no host program in " + BUILD)
        return 1
    root = tempfile.mkdtemp(prefix="freshinstall-", dir=BUILD)
    try:
        env = dict(os.environ)
        for name, sub in (("SUITE_REGISTRY_DIR", "registry"), ("SUITE_DRIVES", "drives"),
                          ("XDG_DOCUMENTS_DIR", "documents"), ("XDG_DATA_HOME", "data"),
                          ("XDG_CONFIG_HOME", "config"), ("TMPDIR", "tmp")):
            env[name] = os.path.join(root, sub)
            os.makedirs(env[name], exist_ok=True)
        env["SUITE_SESSION"] = "freshinstall-" + str(os.getpid())
        # Crashes and hangs are what count here; what a session leaves
        # allocated at its end is the modules' own tests' business.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        env.pop("ACAD", None)
        folder = os.path.join(root, "suite")
        env = install_job_host(BUILD, ROOT, folder, env)
        modules = modules_of(folder)
        if not modules:
            print("no host module found in " + folder + " (nm lists no acrxEntryPoint)")
            return 1
        listed_dir = os.path.join(root, "projects", "listing")
        os.makedirs(listed_dir)
        status, help_text, _ = run_host(env, listed_dir, [m for m in BASE] + [m for m in modules if m not in BASE],
                                     ["HELP"], "listing")
        calls = listing(help_text)
        if status is None or status < 0 or "No module is loaded" in help_text:
            print("the modules did not load in one session (status %s):\n%s" % (status, help_text[-3000:]))
            return 1
        # A module without commands or LISP functions (a database extension)
        # has nothing to call; the first session loaded it.
        modules = [m for m in modules if calls.get(m)]
        jobs = max(1, min(2, int(os.environ.get("SUITE_JOBS", "2"))))
        faults = []
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            results = pool.map(lambda m: check_module(m, calls[m], env, root), modules)
            for found in results:
                faults += found
        for copy, system in FIRST_START_COPIES:
            made, shipped = installed(folder, copy), installed(folder, system)
            if not os.path.isfile(made):
                faults.append(f"the first start made no {copy} from {system}")
            elif open(made, "rb").read() != open(shipped, "rb").read():
                faults.append(f"{copy} is not the installed {system}")
        count = sum(len(calls[m]) for m in modules)
        if faults:
            print(f"{len(faults)} faults in {count} calls of {len(modules)} modules:")
            for f in faults:
                print("  " + f)
            return 1
        print(f"{count} calls of {len(modules)} modules on a fresh installation: no missing data, crash or hang")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
