#!/usr/bin/env python3
"""The installed suite as a user works with it on a fresh installation: the
suite installed by the installation step of scripts/run into a folder of its
own, with a registry, drives and documents folder of its own (two such
installations: one for the job and the sessions, one for the sweep), then

- the main job (README "The main job", the scripts of examples/ in the order
  scripts/run runs them) in an empty project folder;
- for each design module a console host session on the job's drawings and
  project that runs the module's main commands as a user would: dialogs
  confirmed with OK or their action button, prompts answered (the road
  picked on its first straight, points beside the sheets, Enter for the
  defaults) (SESSIONS);
- every other LISP function and command of every module called once with no
  arguments on an empty drawing, each call followed by Esc presses (a
  prompt, a dialog, a file dialog or a message box closes as by Esc), one
  session a module: the modules the design modules stand on (BASE) loaded
  first, the calls those the host lists for the module (HELP) in a first
  session that loads every module.

It fails on a crash (a signal, a sanitizer report), a hang (a session over
its time; a call that keeps asking, so that the next line is taken as its
answer and the call never returns to the command prompt), any text on
standard error, a message naming missing installed data anywhere in a
session's output, the modules' loading included (MISSING_DATA), a job or
module session that does not run as written (exit status 1), and a listing
the test cannot read (no module's calls in it, or a session's call not
listed).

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
import jobhost  # noqa: E402
from jobhost import install_job_host  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(ROOT, "examples")
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
CADHOST = os.path.join(BUILD, "bin", "cadhost")

# What the suite prints when a layer, table or file the installation should
# hold is not there: the layer standard's refusal of a layer it lacks, the
# database's missing table, the texts of a missing or damaged file or
# installation, a function the installation lacks, a failed file search.
MISSING_DATA = [re.compile(p) for p in (
    r"图层标准中没有图层.*或不能读取", r"no such table", r"不存在", r"被破坏", r"安装破坏", r"请重新安装",
    r"此功能尚未提供", r"找不到文件", r"没有找到文件", r"Can't find file in search path")]
# Answers with those words that a module gives to a call with no arguments
# on an empty drawing, as its own messages word them, where nothing is
# missing from the installation.
EMPTY_DRAWING_ANSWERS = [
    ("gradeworks", "主桩号定义信息被破坏，提取主桩号代号失败!", "no main road defined in the drawing yet"),
    ("scheduleui", "样式不存在", "STYLETEST on a library without an earthwork table style"),
]
CRASHES = ["ERROR: AddressSanitizer", "runtime error:", "terminate called", "Segmentation fault"]
# What the sanitizer runtime itself says on standard error in every session
# of the sanitizer build (the host's fibres): no text of the suite.
# How the host's report of a message box the script did not answer ends.
BOX_ANSWER = re.compile(r"\s*\[[^\]]*\] \(taken as \w+\)$")
SANITIZER_NOTES = re.compile(r"^==\d+==WARNING: ASan doesn't fully support makecontext/swapcontext.*\n?", re.M)
# The modules the others stand on, loaded first in every session.
BASE = ["drafting", "dbframe", "editorkit", "roadcore", "setupdesk"]
# Esc presses after every call of the sweep: a call asks at most this many
# times before it ends.
ESCAPES = 4
# The main job as scripts/run runs it: each script with its modules, in the
# project folder, with examples/ on the ACAD search path and the job's
# inputs copied there.
JOB = [("example.scr", ["drafting"])] + jobhost.JOB
JOB_INPUTS = jobhost.JOB_FILES
# The first lines of every module session: the job's drawing opened, the
# project pane loaded after it (as the job's scripts do) and the job's
# project opened by its whole path.
OPEN_PROJECT = [
    '(command "open" "{drawing}")',
    '(arxload "setupdesk")',
    '(dl_loadproject (strcat (getvar "DWGPREFIX") "road.dlproj"))',
]
# The design modules' sessions: the job's drawing each works on and its
# main calls, each with the lines that answer it as a user would ({examples}
# and {project} name those folders). The road's first straight passes
# 500060,3000000; the job's sheets lie east of the road up to x 502700.
ROAD = "500060,3000000"
SESSIONS = {
    "routeplan": ("earthwork.dxf", [
        # The plan curve dialog: the road searched along its line, saved
        # as a block-method file, closed.
        ("(pm_dx)", ["click 208", ROAD, "click 215", "file plan-out.icd", "click 216"]),
        # The plan check of the road's IP file as a main road of 60 km/h,
        # then of 50 km/h and as a city and a highway interchange ramp of
        # 60 km/h, each report replacing the last.
        ("(routeplan_guifanjiancha)", ["set 1069 {examples}/road.tjd", "choose 1126 =主干路", "choose 1132 =60",
                                       "click 1", "choose 1132 =50", "click 1", "Yes",
                                       "choose 1126 =城市立交匝道", "choose 1132 =60", "click 1", "Yes",
                                       "choose 1126 =公路立交匝道", "choose 1132 =60", "click 1", "Yes",
                                       "click 2"]),
        # Superelevation and widening: calculated afresh, the log not
        # opened, confirmed.
        ("(cgjksj)", ["click 1018", "Yes", "No", "click 1260"]),
    ]),
    "gradeworks": ("earthwork.dxf", [
        # The profile check of the project's design grade file as a main
        # road of 60 km/h, then as a city and a highway interchange ramp of
        # 60 km/h (each report replacing the last), then closed.
        ("(zdm_guifanjiancha)", ["choose 336 =主干路", "choose 337 =60", "click 1",
                                 "choose 336 =城市立交匝道", "choose 337 =60", "click 1", "Yes",
                                 "choose 336 =公路立交匝道", "choose 337 =60", "click 1", "Yes", "click 2"]),
        ("(zdm_jszb)", ["click 1"]),
    ]),
    "sectionwork": ("earthwork.dxf", [
        # The subgrade protection table of the project's earthwork, its
        # frame's corner beside the sheets.
        ("(hdm_tongjihupo_xmszydz)", ["click 514", "503300,2999700"]),
        # The slope protection quantities of every slope (the default
        # least height), both sides' tables placed.
        ("(hdm_drawtongjihupo)", ["", "click 1", "503800,2999700", "504100,2999700"]),
        ("(dlhdm_areatable)", ["click 431"]),
        ("(hdm_drawbpstatistics)", ["click 1", "504800,2999700", "505100,2999700"]),
    ]),
    "planworks": ("plan.dxf", [
        # A coordinate and elevation label beside the road: the point, its
        # elevation by default, the label's place, then Enter.
        ("(planworks_coordelevdim)", ["click 1", "500100,3000000", "", "500120,3000020", ""]),
        # The board names across the road: the road picked on its first
        # straight, the label point south of it, then Enter.
        ("(dimroadway)", [ROAD, "500060,2999980", ""]),
        # A channelisation on the carriageway's north edge, 40 m long,
        # toward the edge's end: the job's plan has no junction there, so
        # the construction fails, is undone and the dialog comes back with
        # its hint; cancelled then.
        ("(dl_lkqh)", [ROAD, "set 1009 40", "click 1183", "500060,3000007", "500080,3000012", "click 2"]),
    ]),
    "rampmarks": ("earthwork.dxf", [
        ("(icdim_singlestake)", ["", ROAD, "500060,3000020", ""]),
        # The road's name given in the road information dialog the label
        # asks for when the road has none.
        ("(icdim_roadname)", [ROAD, "set 1032 示例路", "click 1", "500100,3000010"]),
        ("(icdim_route)", [ROAD, "check 178", "click 1"]),
        # The length between two stations: the dialog's end station
        # given (its default "0" equals the road's first station, which
        # the dialog refuses), confirmed.
        ("(icdim_stakedist)", [ROAD, "set 229 100", "click 1"]),
    ]),
    "rampwork": ("earthwork.dxf", [
        # A line unit by the element method from a point beside the sheets.
        ("(ic_aeamline)", ["503000,2998000", "503100,2998000", "ok"]),
    ]),
    "refitwork": ("earthwork.dxf", [
        ("(plv_settings)", ["click 1"]),
        ("(plv_drawlegendtable)", ["click 1", "503000,2999000"]),
        ("(plv_total)", ["ALL", ""]),
    ]),
    "sawgutter": ("earthwork.dxf", [
        ("(jcjg_sj_predata)", ["click 1"]),
        ("(jcjg_sj_drawct)", ["503000,2998500"]),
    ]),
    "junctionwork": ("earthwork.dxf", [
        # A junction area drawn around the road's first straight (the road
        # alone makes no junction: the module says so).
        ("(dljck_autocreateboundary)", ["500150,2999900", "500350,3000150", ""]),
    ]),
    "cutfill": ("terrain.dxf", [
        # The natural terrain's network from the job's survey points, then
        # its contours every metre (the network kept).
        ('(make_tin "ZR")', []),
        ('(make_contour "ZR")', ["", "1"]),
    ]),
    "cellnumbers": ("earthwork.dxf", [
        # A cell region: the point inside the earthwork table's sheet.
        ("(cellnumbers_dywg)", ["502300,2999800", ""]),
    ]),
}
# The user's copies a first start makes from the installed system copies
# (installation path of the copy, of the system copy): the phrase library
# when the phrase dialog opens, the road library's list of user files at its
# start.
FIRST_START_COPIES = [("Using/ziku.txt", "User/ziku.txt"), ("Using/tqset.cfg", "User/tqset.cfg"),
                      ("Using/ljtsfjsb.dat", "User/ljtsfjsb.dat"), ("Using/DLbkxx.dat", "User/DLbkxx.dat")]
# The layer standard to ship instead of the build's: a setupdesk.sql, built
# into the installations' Sys/setupdesk.mdb as the build builds its own (the
# test's own test ships one that lacks a layer the main job makes).
LAYER_STANDARD = os.environ.get("SUITE_FRESHINSTALL_LAYER_STANDARD")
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


class Run:
    def __init__(self, name, status, output, errors):
        self.name, self.status, self.output, self.errors = name, status, output, errors


def run_host(env, cwd, modules, lines=None, name="session", script=None):
    """One host session: the modules loaded in order, then the lines (or the
    script file) run."""
    if script is None:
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
        return Run(name, None, (e.stdout or b"").decode("utf-8", "replace"),
                   (e.stderr or b"").decode("utf-8", "replace"))
    return Run(name, done.returncode, done.stdout.decode("utf-8", "replace"),
               done.stderr.decode("utf-8", "replace"))


def listing(help_text):
    """Module → the calls HELP lists for it: its commands, then its LISP
    functions as expressions."""
    calls = {}
    current = None
    for line in help_text.splitlines():
        m = re.match(r"(Commands|LISP functions) of (\S+):$", line)
        if m:
            current = m.group(2)
            calls.setdefault(current, [])
            continue
        if current and line.startswith("  "):
            calls[current] += line.split()
        else:
            current = None
    return calls


def listed_name(call):
    """The name HELP lists a call under: a LISP call with its arguments as
    the function's expression."""
    return "(" + call[1:-1].split()[0] + ")" if call.startswith("(") else call


def reached(call, typed):
    """Whether a line typed at the command prompt is the call: the whole
    line, or the call followed by what it printed on the same line, never
    the beginning of a longer name (KV and KVAPP)."""
    if typed == call:
        return True
    return typed.startswith(call) and (call.endswith(")") or not re.match(r"[\w-]", typed[len(call)]))


def segments(output):
    """The output split at the command prompt: (line typed, what followed);
    the first part, before any prompt (the modules' loading), as ("", text)."""
    parts = output.split("\nCommand: ")
    return [("", parts[0])] + [(p.split("\n", 1)[0].strip(), p) for p in parts[1:]]


def session_faults(run, calls=(), module=None):
    """The faults of one session, as lines of text: how it ended, standard
    error, the calls that never came back to the command prompt, the
    missing-data messages anywhere in its output. `module` names the sweep's
    module (its empty-drawing answers pass); a job or module session must
    also run as written."""
    name = run.name
    seen = segments(run.output)
    last = seen[-1][0] if len(seen) > 1 else "(none)"
    faults = []
    if run.status is None:
        faults.append(f"{name}: the session did not end within {SESSION_SECONDS} s; the last line begun: {last}")
    elif run.status < 0:
        faults.append(f"{name}: the host ended by signal {-run.status}; the last line begun: {last}")
    elif run.status == 2:
        faults.append(f"{name}: the session did not start:\n{run.output[-2000:]}{run.errors[-2000:]}")
    elif run.status != 0 and module is None:
        faults.append(f"{name}: the session did not run as written (status {run.status}):\n"
                      f"{run.output[-3000:]}{run.errors[-2000:]}")
    for crash in CRASHES:
        for text in (run.output, run.errors):
            if crash in text:
                at = text.index(crash)
                faults.append(f"{name}: {crash}:\n{text[max(0, at - 600):at + 1500]}")
                break
    errors = SANITIZER_NOTES.sub("", run.errors)
    if module is not None:
        # The sweep's Esc presses and calls without arguments fail lines
        # of its script, which the host reports ("cadhost: failed: LINE:
        # ...", a message box's further lines as the box printed them on
        # standard output); any other line is the suite's own.
        errors = "\n".join(line for line in errors.splitlines()
                           if not line.startswith("cadhost: failed: ")
                           and BOX_ANSWER.sub("", line).strip() not in run.output)
    if errors.strip() and not any(crash in errors for crash in CRASHES):
        faults.append(f"{name}: standard error:\n{errors[-2000:]}")
    if run.status is not None and run.status >= 0 and run.status != 2:
        # Each call is the whole line typed at a prompt of its own: a call
        # whose name begins another's (KV, KVAPP) is not taken for it.
        typed = [line for line, _ in seen[1:]]
        for call in calls:
            if not any(reached(call, line) for line in typed):
                faults.append(f"{name}: {call} never reached the command prompt: the call before it went on "
                              "asking")
    for line, text in seen:
        if line == "<ESC>":
            continue
        for said in text.splitlines():
            if any(p.search(said) for p in MISSING_DATA) and \
                    not any(module == m and answer in said for m, answer, _ in EMPTY_DRAWING_ANSWERS):
                faults.append(f"{name}: {line or 'loading'} answered {said.strip()!r}")
                break
    return faults


def run_job(env, project):
    """The main job's scripts in the project folder: their faults."""
    for name in JOB_INPUTS:
        shutil.copy(os.path.join(EXAMPLES, name), project)
    job_env = dict(env, ACAD=EXAMPLES)
    faults = []
    for script, modules in JOB:
        run = run_host(job_env, project, modules, name="job " + script, script=os.path.join(EXAMPLES, script))
        faults += session_faults(run)
        if run.status != 0:
            break  # the later scripts stand on this one's drawing
    return faults


def run_session(module, env, project, listed):
    """One design module's session on the job's drawings and project."""
    drawing, steps = SESSIONS[module]
    lines = [line.format(drawing=drawing) for line in OPEN_PROJECT]
    calls = []
    for call, answers in steps:
        lines.append(call)
        lines += [a.format(examples=EXAMPLES, project=project) for a in answers]
        calls.append(call)
    faults = [f"{module}: {call} is not in the host's listing of the module" for call in calls
              if listed_name(call) not in listed.get(module, [])]
    modules = [m for m in BASE if m not in (module, "setupdesk")] + [module]
    run = run_host(dict(env, ACAD=EXAMPLES), project, modules, lines, "session " + module)
    return faults + session_faults(run, calls)


def sweep_module(module, calls, env, root):
    """The module's calls with no arguments on an empty drawing, each
    followed by Esc presses."""
    cwd = os.path.join(root, "projects", module)
    os.makedirs(cwd)
    lines = []
    for call in calls:
        lines.append(call)
        lines += ["<ESC>"] * ESCAPES
    modules = [m for m in BASE if m != module] + [module]
    run = run_host(env, cwd, modules, lines, "sweep " + module)
    return session_faults(run, calls, module)


def fresh_installation(root, name):
    """A fresh installation of the suite with a registry, drives and
    documents folder of its own: (the environment to run the host in, the
    installation's folder)."""
    base = os.path.join(root, name)
    env = dict(os.environ)
    for variable, sub in (("SUITE_REGISTRY_DIR", "registry"), ("SUITE_DRIVES", "drives"),
                          ("XDG_DOCUMENTS_DIR", "documents"), ("XDG_DATA_HOME", "data"),
                          ("XDG_CONFIG_HOME", "config"), ("TMPDIR", "tmp"), ("HOME", "home")):
        env[variable] = os.path.join(base, sub)
        os.makedirs(env[variable], exist_ok=True)
    env["SUITE_SESSION"] = f"freshinstall-{name}-{os.getpid()}"
    # Crashes and hangs are what count here; what a session leaves
    # allocated at its end is the modules' own tests' business.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    env.pop("ACAD", None)
    folder = os.path.join(base, "suite")
    env = install_job_host(BUILD, ROOT, folder, env)
    if LAYER_STANDARD:
        target = installed(folder, "Sys/setupdesk.mdb")
        os.remove(target)
        subprocess.run([os.path.join(BUILD, "bin", "mkdb"), target, LAYER_STANDARD], check=True,
                       capture_output=True)
    return env, folder


def job_and_sessions(env, root, listed):
    """The main job in an empty project folder, then the design modules'
    sessions one after another on its project (each saves nothing)."""
    project = os.path.join(root, "projects", "job")
    os.makedirs(project)
    faults = run_job(env, project)
    if faults:
        return faults
    for module in SESSIONS:
        faults += run_session(module, env, project, listed)
    return faults


def main():
    if not os.path.exists(CADHOST):
        print("no host program in " + BUILD)
        return 1
    root = tempfile.mkdtemp(prefix="freshinstall-", dir=BUILD)
    try:
        # Two fresh installations: one for the main job and the modules'
        # sessions, one for the sweep (whose first start makes the user's
        # copies, checked against the system copies at its end).
        job_env, _ = fresh_installation(root, "job")
        env, folder = fresh_installation(root, "sweep")
        modules = modules_of(folder)
        if not modules:
            print("no host module found in " + folder + " (nm lists no acrxEntryPoint)")
            return 1
        listed_dir = os.path.join(root, "projects", "listing")
        os.makedirs(listed_dir)
        help_run = run_host(env, listed_dir, BASE + [m for m in modules if m not in BASE], ["HELP"], "listing")
        calls = listing(help_run.output)
        faults = session_faults(help_run)
        if "No module is loaded" in help_run.output or not any(calls.values()):
            faults.append("the host's listing names no module's calls (status %s):\n%s"
                          % (help_run.status, help_run.output[-3000:]))
        faults += [f"{m}: no such module in the installation" for m in SESSIONS if m not in modules]
        if faults:
            print("\n".join(["cannot list the modules' calls:"] + faults))
            return 1
        # The sweep: what the sessions do not call.
        scripted = {m: {listed_name(call) for call, _ in SESSIONS.get(m, ("", []))[1]} for m in calls}
        rest = {m: [c for c in calls[m] if c not in scripted[m]] for m in calls}
        swept = [m for m in modules if rest.get(m)]
        jobs = max(1, min(2, int(os.environ.get("SUITE_JOBS", "2"))))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            work = [pool.submit(job_and_sessions, job_env, root, calls)]
            work += [pool.submit(sweep_module, m, rest[m], env, root) for m in swept]
            for done in work:
                faults += done.result()
        for copy, system in FIRST_START_COPIES:
            made, shipped = installed(folder, copy), installed(folder, system)
            if not os.path.isfile(made):
                faults.append(f"the first start made no {copy} from {system}")
            elif open(made, "rb").read() != open(shipped, "rb").read():
                faults.append(f"{copy} is not the installed {system}")
        count = sum(len(rest[m]) for m in swept)
        if faults:
            print(f"{len(faults)} faults (the main job, {len(SESSIONS)} module sessions, "
                  f"{count} calls of {len(swept)} modules):")
            for f in faults:
                print("  " + f)
            return 1
        print(f"the main job, {len(SESSIONS)} module sessions and {count} calls of {len(swept)} modules on a "
              "fresh installation: no missing data, crash, hang or error output")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
