#!/usr/bin/env python3
"""Writes the long road of the main job's test: a road of 1.9 km in the
input formats of examples/ (the files keep the example's names, so the
job's scripts find them on the ACAD search path and in the project folder).

- road.tjd: the intersection points at survey coordinates, a start heading
  east along the first straight (where the job's scripts pick the road,
  500060,3000000), five curves with entry and exit spirals, an end: JD1
  R 200 m, JD2 R 250 m and JD3 R 100 m turning the other way after a
  tangent of 25 m (a reverse curve), JD4 R 600 m turning the same way as
  JD3 after 55 m (a broken-back pair), JD5 R 60 m.
- road.icd: the same road in block-method form, written from road.tjd by
  the plan curve dialog (pm_dx: "读取文件", then "保存文件"); with a build
  folder as argument the script runs the dialog in that build's host,
  otherwise it reads the road.icd beside it.
- road.pts: a ground survey of about 2,000 points within 55 m of the centre
  line (a name, east, north and elevation a line), the ground a smooth
  surface with a valley near JD1, a hill near JD3 and a second valley near
  JD5.
- road.bgs: the design grade line, four grade points with vertical curves
  (one sag with its lowest point on the first profile sheet).
- road.hdm: the example's standard cross-section at the start and the end.
- road.cg: the superelevation of the five curves, the carriageways turned
  about the centre line over the spirals.

The stakes of the curves' points come from road.icd, the element lengths
the suite itself gives; the road's points (for where the survey lies) from
integrating its curvature. Everything is written the same way on every
run (the survey's scatter from a seeded generator).

Usage: generate.py [BUILD]
"""
import bisect
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
X0, Y0 = 500000.0, 3000000.0
INFINITE = 100000000

# The intersection points after the start, as (heading in degrees from east
# after the point, distance to the next point), and each curve's radius and
# spiral length.
FIRST_IP = 350.0
LEGS = [(95, 480.0), (50, 261.0), (130, 330.0), (155, 300.0), (85, 360.4)]
CURVES = [(200, 50), (250, 60), (100, 35), (600, 80), (60, 30)]
# The superelevation of each curve (%), and the crown's cross slope.
SUPER = [4.0, 4.0, 5.0, 3.0, 6.0]
CROWN = 1.5

# The design grade line: stake, elevation, vertical curve radius (the end
# stake is the road's).
GRADES = [(0, 20.0, 0), (200, 15.5, 1500), (900, 32.0, 4000), (1350, 24.0, 5000), (1650, 21.5, 6000)]
END_ELEVATION = 17.0


def write(name, lines, crlf=False):
    path = os.path.join(HERE, name)
    with open(path, "w", newline="") as f:
        f.write(("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n"))


def ips():
    points = [(X0, Y0), (X0 + FIRST_IP, Y0)]
    for heading, length in LEGS:
        x, y = points[-1]
        points.append((round(x + length * math.cos(math.radians(heading)), 3),
                       round(y + length * math.sin(math.radians(heading)), 3)))
    return points


def write_tjd():
    points = ips()
    lines = ["VORL80&K", "-1 %.3f %.3f 0" % (points[0][1], points[0][0])]
    for (x, y), (radius, spiral) in zip(points[1:-1], CURVES):
        a = math.sqrt(radius * spiral)
        lines.append("1 %.3f %.3f %d %.6f %d %.6f %d" % (y, x, INFINITE, a, radius, a, INFINITE))
    lines.append("-2 %.3f %.3f" % (points[-1][1], points[-1][0]))
    write("road.tjd", lines)


def write_icd(build):
    """Runs the plan curve dialog in the host of `build` on road.tjd and
    saves its road as road.icd."""
    sys.path.insert(0, os.path.dirname(os.path.dirname(HERE)))
    from jobhost import install_job_host

    work = tempfile.mkdtemp(prefix="longroad.", dir=build)
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ)
        env.update(HOME=home, SUITE_REGISTRY_DIR=os.path.join(home, "registry"),
                   SUITE_WINDOWS_DIR=os.path.join(home, "windows"), TMPDIR=home,
                   SUITE_SESSION="longroad%d" % os.getpid())
        env = install_job_host(build, os.path.dirname(os.path.dirname(os.path.dirname(HERE))),
                               os.path.join(work, "suite"), env)
        job = os.path.join(work, "job")
        os.makedirs(job)
        shutil.copy(os.path.join(HERE, "road.tjd"), job)
        script = os.path.join(work, "icd.scr")
        with open(script, "w") as f:
            f.write("(pm_dx)\nclick 210\nfile road.tjd\nclick 215\nfile road.icd\nclick 216\nQUIT\n")
        run = subprocess.run([os.path.join(build, "bin", "cadhost"), "--load", "roadcore", "--load", "routeplan",
                              "--script", script], cwd=job, env=env, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(os.path.join(job, "road.icd")):
            raise SystemExit("the plan curve dialog wrote no road.icd:\n" + run.stdout + run.stderr)
        shutil.copy(os.path.join(job, "road.icd"), HERE)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def read_icd():
    """The road's start stake, start point, azimuth and elements (kind,
    length, start curvature, end curvature; left turns positive)."""
    with open(os.path.join(HERE, "road.icd")) as f:
        rows = [line.strip() for line in f if line.strip()]
    start = float(rows[0])
    north, east, azimuth = (float(v) for v in rows[1].split(","))
    elements = []
    for row in rows[2:]:
        fields = [float(v) for v in row.split(",")]
        kind = int(fields[0])
        if kind == 0:
            break
        if kind == 1:
            elements.append((kind, fields[1], 0.0, 0.0))
        elif kind == 2:
            k = -fields[3] / fields[1]
            elements.append((kind, fields[2], k, k))
        else:
            a, radius, turn = fields[1], fields[2], fields[3]
            k = -turn / radius
            length = a * a / radius
            elements.append((kind, length, 0.0, k) if kind == 3 else (kind, length, k, 0.0))
    return start, (east, north), math.pi / 2 - azimuth, elements


def centre_line(step=0.5):
    """The centre line's points every `step` metres: (stake, x, y, heading)."""
    stake, (x, y), heading, elements = read_icd()
    points = [(stake, x, y, heading)]
    for _, length, k0, k1 in elements:
        n = max(1, int(math.ceil(length / step)))
        h = length / n
        for i in range(n):
            # The curvature at the step's middle (it runs linearly along the
            # element), the heading at its middle for the chord.
            k = k0 + (k1 - k0) * (i + 0.5) / n
            x += h * math.cos(heading + h * k / 2)
            y += h * math.sin(heading + h * k / 2)
            heading += h * k
            stake += h
            points.append((stake, x, y, heading))
    return points


def feature_stakes():
    """Per curve (ZH, HY, YH, HZ) and its turn (1 left, -1 right), and the
    road's end stake."""
    stake, _, _, elements = read_icd()
    curves, current = [], None
    for kind, length, k0, k1 in elements:
        if kind == 3:
            current = [stake]
        elif kind == 2:
            current += [stake, stake + length]
            turn = 1 if k0 > 0 else -1
        elif kind == 4:
            current.append(stake + length)
            curves.append((current, turn))
        stake += length
    return curves, stake


def ground(x, y):
    """The ground's elevation: a plane rising gently to the east and north,
    hollows and hills on the road's way (a valley near JD1, a hill near
    JD3, a hollow near JD5) and a swell of 0.4 m."""
    u, v = x - X0, y - Y0
    z = 20.0 + 0.004 * u + 0.0005 * v
    for cx, cy, height, width in ((190, 40, -7.0, 110), (430, 660, 13.0, 190), (170, 900, 3.0, 120),
                                  (40, 1050, -4.0, 140), (0, 1330, 1.5, 130)):
        z += height * math.exp(-((u - cx) ** 2 + (v - cy) ** 2) / (width * width))
    return z + 0.4 * math.sin(u / 37.0) * math.cos(v / 53.0)


def write_survey(line):
    """Survey points about 10 m apart across and along the road out to 55 m
    on each side (scattered by up to 4 m, none within 4 m of another, which
    thins them on the inside of the curves), each at the ground's
    elevation."""
    rng = random.Random(1904)
    stakes = [p[0] for p in line]
    end = line[-1][0]
    spacing = 10.0
    kept = []
    grid = {}

    def near(x, y):
        gx, gy = int(x // spacing), int(y // spacing)
        for i in (gx - 1, gx, gx + 1):
            for j in (gy - 1, gy, gy + 1):
                for px, py in grid.get((i, j), ()):
                    if math.hypot(px - x, py - y) < 0.4 * spacing:
                        return True
        return False

    def at(stake):
        # The centre line's point at the stake, the straight carried on
        # before the start and past the end.
        s, x, y, h = line[max(0, min(len(line) - 1, bisect.bisect(stakes, stake) - 1))]
        return x + (stake - s) * math.cos(h), y + (stake - s) * math.sin(h), h

    s = -20.0
    while s <= end + 20.0:
        for row in range(11):
            offset = -55.0 + 11.0 * row + rng.uniform(-4.0, 4.0)
            stake = s + rng.uniform(-4.0, 4.0)
            cx, cy, h = at(stake)
            x, y = cx - offset * math.sin(h), cy + offset * math.cos(h)
            if near(x, y):
                continue
            kept.append((x, y))
            grid.setdefault((int(x // spacing), int(y // spacing)), []).append((x, y))
        s += spacing
    write("road.pts", ["P%d %.3f %.3f %.3f" % (i + 1, x, y, ground(x, y)) for i, (x, y) in enumerate(kept)])
    return len(kept)


def write_grades(end):
    rows = ["%g %.3f %d" % row for row in GRADES] + ["%.3f %.3f 0" % (end, END_ELEVATION)]
    write("road.bgs", rows)


def write_standard_section(end):
    section = ["Left 0", "1 7.000 -1.500 0 0.460 0.150 0.000 0", "4 3.000 1.500 0 0.200 0.000 0.000 0",
               "Right 0", "1 7.000 -1.500 0 0.460 0.150 0.000 0", "4 3.000 1.500 0 0.200 0.000 0.000 0"]
    write("road.hdm", ["VORL90&road", "[StartCross]", "[EndCross]", "K0"] + section + ["K%.3f" % end] + section,
          crlf=True)


def write_superelevation(curves):
    """A curve's rows: the crown at ZH, the outer carriageway level with
    the crown's slope reversed, full superelevation from HY to YH, and back
    the same way to HZ (the inner carriageway keeps the crown's slope until
    the outer one has reached it)."""
    lines = ["VORL40&road"]
    for number, ((zh, hy, yh, hz), turn) in enumerate(curves, 1):
        e = SUPER[number - 1]
        lead = (hy - zh) * 2 * CROWN / (CROWN + e)
        rows = [(zh, -CROWN, -CROWN), (zh + lead, -CROWN, CROWN), (hy, -e, e), (yh, -e, e),
                (hz - lead, -CROWN, CROWN), (hz, -CROWN, -CROWN)]
        lines.append("JD%d 0" % number)
        for stake, inner, outer in rows:
            left, right = (inner, outer) if turn > 0 else (outer, inner)
            lines.append("%-15s %6.3f %8.3f = %9.3f %8.3f" % ("%.3f" % stake, CROWN, left, right, CROWN))
    write("road.cg", lines, crlf=True)


def main(argv):
    write_tjd()
    if len(argv) > 1:
        write_icd(os.path.abspath(argv[1]))
    step = 0.5
    line = centre_line(step)
    curves, end = feature_stakes()
    end = round(end, 3)
    count = write_survey(line)
    write_grades(end)
    write_standard_section(end)
    write_superelevation(curves)
    print("road of %.3f m, %d survey points" % (end, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
