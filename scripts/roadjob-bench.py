#!/usr/bin/env python3
"""The main job on a long road, timed step by step: scripts/bench roadjob runs
it on the release build. A road of 5 km (and one of 2.5 km for the growth
figure) is generated as the example's is made: an IP file of curves with
spirals turning left and right at survey coordinates and a ground survey
around it (about 10^5 points at 5 km, with valleys and rises). Each step is
a host run on the job's drawing, as the example job's scripts run: the
layout with stakes and labels (qqq, dl_dimstake), the terrain model with the
ground line and the ground sections at every 20 m stake (dl_inittriangle,
getptbg_triangle), the profile sheets from a generated grade file
(dl_definestake, zdm_draw; the generated ground spans more than the
ruler, so the drawing asks for the ruler's height, "重新输入标尺的有效高度",
before the base point, and takes the least height the dialog offers), the
cross-sections from the example's standard section and slope parameters
over the whole road (hdm_defineslpstyle, dlhdm_caldraw_new), the earthwork
table drawn and as .xlsx (tfjsb) and the plan sheets
(planworks_buju_createframe). The host's start with the step's modules,
timed on an empty script, is taken off each step.

Prints one figure a line, "name: value unit".

Usage: roadjob-bench.py BUILD_DIR
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

from jobhost import install_job_host

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build-release")
SPACING = 250.0  # between IPs
RADIUS, SPIRAL = 300.0, 50.0
TURN = math.radians(20)
STAKE_STEP = 20.0
SURVEY_STEP = 3.2  # metres between survey points, across and along
CORRIDOR = 100.0  # survey half-width


def ground(x, y):
    return 20.0 + 6.0 * math.sin((x - 500000) / 180.0) + 4.0 * math.cos((y - 3000000) / 140.0)


def write_job(folder, length):
    """The IP file (road.tjd) and the survey (road.pts) of a road about
    `length` metres long; its IPs as plan points."""
    count = int(length // SPACING)
    ips = [(500000.0, 3000000.0)]
    heading = 0.0
    for i in range(count):
        x, y = ips[-1]
        ips.append((x + SPACING * math.cos(heading), y + SPACING * math.sin(heading)))
        heading += TURN if i % 2 == 0 else -TURN
    a = math.sqrt(RADIUS * SPIRAL)
    with open(os.path.join(folder, "road.tjd"), "w") as f:
        f.write("VORL80&K\n")
        f.write("-1 %.3f %.3f 0\n" % (ips[0][1], ips[0][0]))
        for x, y in ips[1:-1]:
            f.write("1 %.3f %.3f 100000000 %.6f %.3f %.6f 100000000\n" % (y, x, a, RADIUS, a))
        f.write("-2 %.3f %.3f\n" % (ips[-1][1], ips[-1][0]))
    n = 0
    with open(os.path.join(folder, "road.pts"), "w") as f:
        for (ax, ay), (bx, by) in zip(ips, ips[1:]):
            leg = math.hypot(bx - ax, by - ay)
            ux, uy = (bx - ax) / leg, (by - ay) / leg
            along = 0.0
            while along < leg + SURVEY_STEP:
                across = -CORRIDOR
                while across <= CORRIDOR:
                    x, y = ax + ux * along - uy * across, ay + uy * along + ux * across
                    n += 1
                    f.write("P%d %.3f %.3f %.3f\n" % (n, x, y, ground(x, y)))
                    across += SURVEY_STEP
                along += SURVEY_STEP
    return n


def write_design(folder, length):
    """The grade file (road.bgs) of a road `length` metres long, a grade
    point every 500 m with a vertical curve of 3000 m, and its standard
    section (road.hdm: the example's boards from the start to the end)."""
    stakes = [500.0 * i for i in range(int(length // 500) + 1)]
    if length - stakes[-1] < 100:
        stakes.pop()
    stakes.append(length)
    with open(os.path.join(folder, "road.bgs"), "w") as f:
        for i, stake in enumerate(stakes):
            radius = 0 if i in (0, len(stakes) - 1) else 3000
            f.write("%.3f %.3f %d\n" % (stake, 20.0 + (3.0 if i % 2 else 0.0), radius))
    with open(os.path.join(ROOT, "examples", "road.hdm")) as f:
        lines = f.read().splitlines()
    with open(os.path.join(folder, "road.hdm"), "w", newline="\r\n") as f:
        for line in lines:
            f.write(("K%.3f" % length if line.startswith("K") and line != "K0" else line) + "\n")


def slope_answers():
    """The slope dialog's answers of the example job (examples/sections.scr,
    from the dialog's call to its "确定"): free slopes and a ditch at the
    foot of the cut slopes."""
    with open(os.path.join(ROOT, "examples", "sections.scr"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index("(hdm_defineslpstyle)")
    return "\n".join(lines[start:lines.index("click 700", start) + 1]) + "\n"


def in_project(drawing):
    """A step's opening: the drawing of the step before opened, then the
    project pane and the road's project (as the example job's scripts)."""
    return """(setvar "CMDECHO" 0)
(command "open" "%s.dxf")
(arxload "setupdesk")
(dl_loadproject (strcat (getvar "DWGPREFIX") "road.dlproj"))
""" % drawing


def scripts(length):
    layout = """(setvar "CMDECHO" 0)
(qqq (findfile "road.tjd"))
(dl_dimstake 1)
(command "saveas" "road.dxf")
QUIT
"""
    terrain = """(setvar "CMDECHO" 0)
(command "open" "road.dxf")
(regapp "ZRBG")
(setq in (open "road.pts" "r"))
(while (setq line (read-line in))
  (setq p (read (strcat "(" line ")")))
  (entmake (list '(0 . "POINT") '(8 . "PP-DX-PT") (list 10 (nth 1 p) (nth 2 p) (nth 3 p))
                 (list -3 (list "ZRBG" (cons 1040 (nth 3 p)))))))
(close in)
(setq tin (dl_inittriangle "ZRBG" "PP-DX-PT"))
(setq axis (entget (ssname (ssget "X" '((8 . "AXIS"))) 0) '("DOZI_*")))
(dl_init_zh_get_pde (car (cadr (assoc -3 axis))))
(setq pieces (ssget "X" '((8 . "AXIS"))) i 0 end 0.0)
(while (< i (sslength pieces))
  (if (setq x (cadr (assoc -3 (entget (ssname pieces i) '("DOZI_*")))))
    (setq end (max end (caddr (assoc 1010 (cdr x))))))
  (setq i (1+ i)))
(defun ground-row (s) (strcat (rtos s 2 3) " " (rtos (getptbg_triangle tin (car (dl_zh_get_pde s))) 2 3)))
(setq offsets '(-40 -35 -30 -25 -20 -15 -10 -5 5 10 15 20 25 30 35 40))
(defun section-row (s / at p a line)
  (setq at (dl_zh_get_pde s) p (car at) a (+ (cadr at) (/ pi 2)))
  (setq line (strcat (rtos s 2 3) " " (rtos (getptbg_triangle tin p) 2 3)))
  (foreach d offsets
    (setq line (strcat line " " (itoa d) " " (rtos (getptbg_triangle tin (polar p a (- d))) 2 3))))
  line)
(setq out (open "road.bgz" "w") sections (open "road.bghn" "w") s 0.0)
(while (< s end)
  (write-line (ground-row s) out)
  (write-line (section-row s) sections)
  (setq s (+ s %g)))
(write-line (ground-row end) out)
(write-line (section-row end) sections)
(close out)
(close sections)
(command "saveas" "terrain.dxf")
QUIT
""" % STAKE_STEP
    profile = """(setvar "CMDECHO" 0)
(command "open" "road.dxf")
(setq prj (strcat (getvar "DWGPREFIX") "road.dlproj"))
(arxload "setupdesk")
(setq f (open prj "w"))
(write-line "<TarvelProject ProjectType=\\"KvVorl\\" Version=\\"9.00\\" Name=\\"road\\"><Files/></TarvelProject>" f)
(close f)
(dl_loadproject prj)
(dl_definestake 0)
ALL

Y
500000,3000000
0

set 2004 road
ok
(zdm_draw)
set 232 1000
set 231 100
set 234 0.46
check 237
check 239
click 1
ok
500000,2999000
(command "saveas" "profile.dxf")
QUIT
"""
    sections = in_project("profile") + slope_answers() + """(dlhdm_caldraw_new 1)
click 305
click 559
500000,2998000
(command "saveas" "sections.dxf")
QUIT
"""
    earthwork = in_project("sections") + """(tfjsb)
click 1001
ok
499000,2998000
(tfjsb)
click 1003
ok
(command "saveas" "earthwork.dxf")
QUIT
"""
    plan = """(setvar "CMDECHO" 0)
(command "open" "road.dxf")
(planworks_buju_createframe)
500060,3000000
set 1323 0
set 1324 %.3f
set 1309 150
click 1316
ok
OK
(setq frames (ssget "X" '((0 . "CIVIL_VIEW_FRAME"))))
(princ (strcat "\nPlan sheets: " (itoa (if frames (sslength frames) 0))))
(command "saveas" "plan.dxf")
QUIT
""" % length
    return [("layout", ["roadcore", "routeplan"], layout), ("terrain", ["roadcore"], terrain),
            ("profile", ["roadcore", "gradeworks"], profile),
            ("sections", ["drafting", "roadcore", "sectionwork"], sections),
            ("earthwork", ["roadcore", "reporttables"], earthwork),
            ("plan", ["dbframe", "roadcore", "planworks"], plan)]


def host(folder, env, modules, text, name):
    path = os.path.join(folder, name + ".scr")
    with open(path, "w") as f:
        f.write(text)
    command = [os.path.join(BUILD, "bin", "cadhost")]
    for m in modules:
        command += ["--load", m]
    start = time.perf_counter()
    run = subprocess.run(command + ["--script", path], cwd=folder, env=env, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit("roadjob: %s failed:\n%s%s" % (name, run.stdout[-2000:], run.stderr[-2000:]))
    return seconds, run.stdout


def road_length(folder):
    """The road's length: the last stake of its ground line, the road's end."""
    with open(os.path.join(folder, "road.bgz")) as f:
        return float(f.read().split()[-2])


def main():
    work = tempfile.mkdtemp(prefix="roadjob-bench.", dir=BUILD)
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   SUITE_REGISTRY_DIR=os.path.join(home, "registry"), SUITE_WINDOWS_DIR=os.path.join(home, "windows"),
                   TMPDIR=home, SUITE_SESSION="roadjobbench%d" % os.getpid())
        env = install_job_host(BUILD, ROOT, os.path.join(work, "suite"), env)
        times = {}
        for km in (2.5, 5.0):
            folder = os.path.join(work, "road%g" % km)
            os.makedirs(folder)
            points = write_job(folder, km * 1000)
            env["ACAD"] = folder
            # The host's start with each step's modules.
            empty = {name: host(folder, env, modules, "QUIT\n", "empty")[0] for name, modules, _ in scripts(0)}
            # The design files and the plan step need the road's length,
            # known after the terrain step.
            total = 0.0
            printed = ""
            for step in range(len(scripts(0))):
                if step == 2:
                    write_design(folder, road_length(folder))
                name, modules, text = scripts(road_length(folder) if step >= 2 else 0)[step]
                seconds, printed = host(folder, env, modules, text, name)
                times[(name, km)] = max(0.0, seconds - empty[name])
                total += times[(name, km)]
            times[("job", km)] = total
            for made in ("profile.dxf", "sections.dxf", "earthwork.dxf", "土方计算表.xlsx"):
                if not os.path.exists(os.path.join(folder, made)):
                    sys.exit("roadjob: %s not made" % made)
            sheets = [line for line in printed.splitlines() if line.startswith("Plan sheets: ")]
            if not sheets or sheets[0] == "Plan sheets: 0":
                sys.exit("roadjob: no plan sheets made:\n" + printed[-2000:])
            print("roadjob_survey_points_%gkm: %d points" % (km, points))
            print("roadjob_plan_sheets_%gkm: %s sheets" % (km, sheets[0].split()[-1]))
        steps = [name for name, _, _ in scripts(0)] + ["job"]
        for name in steps:
            print("roadjob_%s_5km: %.2f s" % (name, times[(name, 5.0)]))
        for name in steps:
            small = times[(name, 2.5)]
            ratio = times[(name, 5.0)] / small if small > 0 else float("nan")
            print("roadjob_%s_5km_over_2.5km: %.2f ratio" % (name, ratio))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
