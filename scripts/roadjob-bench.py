#!/usr/bin/env python3
"""The main job on a long road, timed step by step: scripts/bench roadjob runs
it on the release build. A road of 5 km (and one of 2.5 km for the growth
figure) is generated as the example's is made: an IP file of curves with
spirals turning left and right at survey coordinates and a ground survey
around it (about 10^5 points at 5 km, with valleys and rises). Each step is
a host run on the job's drawing: the layout with stakes and labels
(qqq, dl_dimstake), the terrain model with the ground line at every 20 m
stake (dl_inittriangle, getptbg_triangle), and the plan sheets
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
(setq out (open "road.bgz" "w") s 0.0)
(while (< s end)
  (write-line (ground-row s) out)
  (setq s (+ s %g)))
(write-line (ground-row end) out)
(close out)
(command "saveas" "terrain.dxf")
QUIT
""" % STAKE_STEP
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
            # The plan step needs the road's length, known after the terrain step.
            total = 0.0
            for name, modules, text in scripts(0)[:2]:
                seconds = max(0.0, host(folder, env, modules, text, name)[0] - empty[name])
                times[(name, km)] = seconds
                total += seconds
            name, modules, text = scripts(road_length(folder))[2]
            seconds, printed = host(folder, env, modules, text, name)
            seconds = max(0.0, seconds - empty[name])
            times[(name, km)] = seconds
            times[("job", km)] = total + seconds
            sheets = [line for line in printed.splitlines() if line.startswith("Plan sheets: ")]
            if not sheets or sheets[0] == "Plan sheets: 0":
                sys.exit("roadjob: no plan sheets made:\n" + printed[-2000:])
            print("roadjob_survey_points_%gkm: %d points" % (km, points))
            print("roadjob_plan_sheets_%gkm: %s sheets" % (km, sheets[0].split()[-1]))
        for name in ("layout", "terrain", "plan", "job"):
            print("roadjob_%s_5km: %.2f s" % (name, times[(name, 5.0)]))
        for name in ("layout", "terrain", "plan", "job"):
            small = times[(name, 2.5)]
            ratio = times[(name, 5.0)] / small if small > 0 else float("nan")
            print("roadjob_%s_5km_over_2.5km: %.2f ratio" % (name, ratio))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
