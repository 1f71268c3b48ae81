#!/usr/bin/env python3
"""The main job of scripts/run, run on a fresh installation in a folder of its
own and checked from outside: every drawing loads and audits clean in ezdxf,
the survey points stand in the drawing as the survey file gives them, the
ground line equals the survey's own Delaunay triangulation interpolated at
the road's stakes, the profile sheet's band table gives the grade file's
parabolas and the ground line at its stakes and its lowest point mark
stands at the sag parabola's bottom, the cross-sections stand on
the ground sections with the standard section's boards, the slopes and
areas their geometry gives, the earthwork table (drawn and in its .xlsx,
read with openpyxl) holds those areas with their average-end-area volumes
and sums, each stake with its kilometre, the plan shows the road's edges
at the standard section's board offsets along the whole road, the plan
sheets' frames cover the whole road, numbered in road order, every stake of the road's tables and of the
sheets' titles carries its kilometre, the sheets' ranges follow each
other, no entity of a sheet is drawn twice on itself, and each paper sheet
of the plan, read in its own view, shows the road's labels reading from its
bottom or right, once each, on masks where the road's edges pass, each
stake label beside its tick and each IP's name wherever a part of its
circle shows, its masks drawn under the labels' marks and texts and under
its frame line, and none of the tables drawn beside the road.

The job runs on the example road (RoadJobTest) and on a road of 1.9 km
(LongRoadJobTest, scripts/tests/longroad), each with every check; and up to
its profile on the example road with a short chain of 50 m
(ChainRoadJobTest, scripts/tests/chainroad), the chain then entered with
dl_inputbc and the plan drawn, whose sheets label the road in the chain's
stakes along its edges; and the whole plan job on the example road, the
same chain then entered on the cut plan with the drawing's update accepted
(ChainAfterCutJobTest), whose sheets hold the labels the update left;
and plans cut where a sheet's border meets the road at a stake label a few
metres before a curve's entering spiral, the labels on either side of the
road (JoinLabelJobTest, scripts/tests/joinroad), each label beside its own
tick; and the profile of the 1.9 km road with steep grades
(SteepProfileJobTest, scripts/tests/steepprofile), its marks' numbers and
its curves' labels clear of its lines.

Usage: roadjob_test.py BUILD_DIR [TEST ...] (the build whose bin/cadhost and
modules run the job; the test classes or cases to run, all without).
Without ezdxf the test is skipped (exit 77), unless SUITE_REQUIRE_ORACLES is
set, where it fails.
"""
import bisect
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jobhost import JOB, JOB_FILES, install_job_host  # noqa: E402
import sheettext  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(ROOT, "examples")
LONGROAD = os.path.join(ROOT, "scripts", "tests", "longroad")
CHAINROAD = os.path.join(ROOT, "scripts", "tests", "chainroad")
WESTROAD = os.path.join(ROOT, "scripts", "tests", "westroad")
JOINROAD = os.path.join(ROOT, "scripts", "tests", "joinroad")
STEEPPROFILE = os.path.join(ROOT, "scripts", "tests", "steepprofile")
PROFILEMARKS = os.path.join(ROOT, "scripts", "tests", "profilemarks")
SKIPPED = 77


def oracles_required():
    return os.environ.get("SUITE_REQUIRE_ORACLES", "") not in ("", "0")


try:
    import ezdxf
    import openpyxl
    import shapely.geometry
    import shapely.ops
    import ezdxf.reorder
    from ezdxf import bbox
    from ezdxf import path as ezpath
except ImportError:
    # Debian's python3-ezdxf lives beside /usr/bin/python3, which may not be
    # the first python3 on the path.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        if subprocess.call(["/usr/bin/python3", "-c", "import ezdxf, openpyxl, shapely"], stderr=subprocess.DEVNULL) == 0:
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("python3-ezdxf, python3-openpyxl or python3-shapely is not installed")
    sys.exit(1 if oracles_required() else SKIPPED)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sheettext  # noqa: E402

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
# The pavement thickness profile.scr types: the band's cut and fill is the
# subgrade's.
PAVEMENT = 0.46
# The cross-sections' drawing: 1:500 across and 1:100 in height at the
# drawing scale 1:1000 (drawing units a metre), and the free slopes
# sections.scr puts in the slope dialog (horizontal run per metre of height).
SECTION_ACROSS, SECTION_HEIGHT = 2.0, 10.0
FILL_SLOPE, CUT_SLOPE = 1.5, 1.0
# The ditch sections.scr puts at the foot of every cut slope: 0.6 m deep
# with walls of 1:1 and a bottom of 0.4 m, its points from the edge
# (outwards, up).
DITCH = [(0.6, -0.6), (1.0, -0.6), (1.6, 0.0)]


def read_survey(road):
    points = []
    with open(os.path.join(road, "road.pts")) as f:
        for line in f:
            name, x, y, z = line.split()
            points.append((name, float(x), float(y), float(z)))
    return points


def text_at(t):
    """Where a TEXT stands as a reader places it: a justified text at its
    alignment point, any other at its position."""
    return t.dxf.align_point if t.dxf.halign or t.dxf.valign else t.dxf.insert


def piece_points(e, sagitta):
    """The points of a line, arc or polyline, chords at most `sagitta` off
    it: an arc's points on the arc itself (a path would take it as Bezier
    curves, a few centimetres long on an arc of 200 m)."""
    if e.dxftype() == "ARC":
        return list(e.flattening(sagitta))
    return list(ezpath.make_path(e).flattening(sagitta))


def road_start(road):
    """The start point (east, north) of the road's IP file: its first row
    after the heading, north then east."""
    with open(os.path.join(road, "road.tjd")) as f:
        words = f.read().split("\n")[1].split()
    return ezdxf.math.Vec3(float(words[2]), float(words[1]))


def road_line(doc, start):
    """The centre line's points in road order: the pieces on "AXIS" laid end
    to end from the one that starts at `start`."""
    pieces = [piece_points(e, 0.0001) for e in doc.modelspace().query("LINE ARC LWPOLYLINE[layer=='AXIS']")]
    first = pieces.pop(min(range(len(pieces)), key=lambda i: min(start.distance(p) for p in (pieces[i][0], pieces[i][-1]))))
    chain = [first if start.distance(first[0]) <= start.distance(first[-1]) else first[::-1]]
    while pieces:
        end = chain[-1][-1]
        i = min(range(len(pieces)), key=lambda i: min(end.distance(pieces[i][0]), end.distance(pieces[i][-1])))
        p = pieces.pop(i)
        chain.append(p if end.distance(p[0]) <= end.distance(p[-1]) else p[::-1])
    return [v for piece in chain for v in piece]


def point_at(line, stake):
    run = 0.0
    for a, b in zip(line, line[1:]):
        step = a.distance(b)
        if step > 0 and run + step >= stake:
            p = a.lerp(b, (stake - run) / step)
            return p.x, p.y
        run += step
    return line[-1].x, line[-1].y


def stake_of(line, x, y):
    """The stake of the centre line's point nearest to (x, y), and how far."""
    best, run = (math.inf, 0.0), 0.0
    for a, b in zip(line, line[1:]):
        dx, dy = b.x - a.x, b.y - a.y
        step2 = dx * dx + dy * dy
        t = 0.0 if step2 == 0 else max(0.0, min(1.0, ((x - a.x) * dx + (y - a.y) * dy) / step2))
        d = math.hypot(a.x + t * dx - x, a.y + t * dy - y)
        if d < best[0]:
            best = (d, run + t * math.sqrt(step2))
        run += math.sqrt(step2)
    return best[1], best[0]


def left_of(line, stake, offset):
    """The point `offset` left of the centre line at the stake."""
    x0, y0 = point_at(line, stake)
    x1, y1 = point_at(line, stake + 0.01)
    d = math.hypot(x1 - x0, y1 - y0)
    return x0 - (y1 - y0) / d * offset, y0 + (x1 - x0) / d * offset


def side_of(line, stake, x, y):
    """Which side of the centre line at the stake, looking along the road,
    the point (x, y) stands on: "left" or "right"."""
    x0, y0 = point_at(line, stake - 0.005)
    x1, y1 = point_at(line, stake + 0.005)
    mx, my = point_at(line, stake)
    return "left" if (x1 - x0) * (y - my) - (y1 - y0) * (x - mx) > 0 else "right"


def on_a_straight(straights, x, y):
    """Whether (x, y) lies on one of the straights (start and end points),
    more than a centimetre from its ends, where a curve may begin."""
    for a, b in straights:
        run, to_end = math.hypot(x - a.x, y - a.y), math.hypot(b.x - x, b.y - y)
        if min(run, to_end) > 0.01 and abs(run + to_end - math.hypot(b.x - a.x, b.y - a.y)) < 1e-6:
            return True
    return False


def plane_curves(entities, sagitta):
    """The lines, arcs, circles and polylines among the entities as shapely
    lines, chords at most `sagitta` off them."""
    lines = []
    for e in entities:
        if e.dxftype() not in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE"):
            continue
        points = list(e.flattening(sagitta)) if e.dxftype() == "CIRCLE" else piece_points(e, sagitta)
        if len(points) > 1:
            lines.append(shapely.geometry.LineString([(p.x, p.y) for p in points]))
    return lines


def narrow_text_box(t):
    """A TEXT's box with each narrow character half as wide as the text is
    high, as the host lays it out: inside the box a reader gives it
    (sheettext's, two thirds), from the same alignment point."""
    saved = sheettext.OTHER_WIDTH
    sheettext.OTHER_WIDTH = 0.5
    try:
        return sheettext.text_box(t)
    finally:
        sheettext.OTHER_WIDTH = saved


def sheet_outline_in_model(sheet):
    """Where a plan sheet's viewport and frame line (its view frame in the
    model) stand in the model: their corners carried back from the paper."""
    c, s = math.cos(math.radians(sheet.twist)), math.sin(math.radians(sheet.twist))

    def to_model(px, py):
        u = (px - sheet.centre.x) / sheet.scale + sheet.view_centre.x
        v = (py - sheet.centre.y) / sheet.scale + sheet.view_centre.y
        return sheet.target.x + u * c + v * s, sheet.target.y - u * s + v * c

    w, h = sheet.viewport.dxf.width / 2, sheet.viewport.dxf.height / 2
    outlines = [[to_model(sheet.centre.x + a * w, sheet.centre.y + b * h)
                 for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1), (-1, -1))]]
    for frame in sheet.layout.query("LWPOLYLINE[layer=='PP-COM']"):
        points = [to_model(p[0], p[1]) for p in frame.get_points("xy")]
        outlines.append(points + points[:1])
    return outlines


def picks_through_labels(layout, limit, clear, outlines=()):
    """Where a line, arc or polyline of the layout runs through a TEXT's box
    well inside it (inside its narrow box a quarter of the text's height
    from every side), with no
    other line, arc, polyline or text box of the layout or of its block
    references within `clear`: the point there, the label's and the curve's
    handles and the handle of the one drawn later by the layout's draw
    order; at most `limit` of them, each label and each curve once. Lines
    given as `outlines` (lists of points) count as other lines."""
    order = {e.dxf.handle: i for i, e in enumerate(ezdxf.reorder.ascending(layout, layout.get_redraw_order()))}
    curves, boxes = [], []

    def take(e, owner):
        if e.dxftype() in ("LINE", "ARC", "LWPOLYLINE", "POLYLINE"):
            points = [(p.x, p.y) for p in piece_points(e, 0.001)]
            if len(points) > 1:
                xs, ys = [x for x, _ in points], [y for _, y in points]
                curves.append((owner, points, (min(xs), min(ys), max(xs), max(ys))))
        elif e.dxftype() == "TEXT" and e.plain_text().strip():
            boxes.append((owner, sheettext.text_box(e), narrow_text_box(e)))

    for e in layout:
        if e.dxftype() == "INSERT":
            for v in e.virtual_entities():
                take(v, None)
        else:
            take(e, e)
    for points in outlines:
        xs, ys = [x for x, _ in points], [y for _, y in points]
        curves.append((None, points, (min(xs), min(ys), max(xs), max(ys))))

    def segment_distance(x, y, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        step2 = dx * dx + dy * dy
        t = 0.0 if step2 == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / step2))
        return math.hypot(a[0] + t * dx - x, a[1] + t * dy - y)

    def alone(x, y, label, curve):
        for owner, points, (lx, ly, hx, hy) in curves:
            if owner is curve or x < lx - clear or x > hx + clear or y < ly - clear or y > hy + clear:
                continue
            if any(segment_distance(x, y, a, b) <= clear for a, b in zip(points, points[1:])):
                return False
        for owner, box, _ in boxes:
            if owner is label:
                continue
            corners = box.corners
            if inside(corners, x, y) or any(segment_distance(x, y, a, b) <= clear
                                            for a, b in zip(corners, corners[1:] + corners[:1])):
                return False
        return True

    found, used = [], set()
    for label, _, box in boxes:
        if label is None or label.dxf.handle in used:
            continue
        (x0, y0), (x1, y1), _, (x3, y3) = box.corners
        w, h = math.hypot(x1 - x0, y1 - y0), math.hypot(x3 - x0, y3 - y0)
        margin = box.height / 4
        if w <= 2 * margin or h <= 2 * margin:
            continue
        u, v = ((x1 - x0) / w, (y1 - y0) / w), ((x3 - x0) / h, (y3 - y0) / h)
        xs, ys = [x for x, _ in box.corners], [y for _, y in box.corners]
        for curve, points, (lx, ly, hx, hy) in curves:
            if curve is None or hx < min(xs) or lx > max(xs) or hy < min(ys) or ly > max(ys) or curve.dxf.handle in used:
                continue
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                # The piece in the text's own axes, clipped to the inner box.
                pa = ((ax - x0) * u[0] + (ay - y0) * u[1], (ax - x0) * v[0] + (ay - y0) * v[1])
                pb = ((bx - x0) * u[0] + (by - y0) * u[1], (bx - x0) * v[0] + (by - y0) * v[1])
                t0, t1 = 0.0, 1.0
                for k, low, high in ((0, margin, w - margin), (1, margin, h - margin)):
                    d = pb[k] - pa[k]
                    if abs(d) < 1e-12:
                        if not low <= pa[k] <= high:
                            t0, t1 = 1.0, 0.0
                        continue
                    ta, tb = sorted(((low - pa[k]) / d, (high - pa[k]) / d))
                    t0, t1 = max(t0, ta), min(t1, tb)
                if t0 >= t1:
                    continue
                t = (t0 + t1) / 2
                x, y = ax + t * (bx - ax), ay + t * (by - ay)
                if not alone(x, y, label, curve):
                    continue
                l, c = label.dxf.handle, curve.dxf.handle
                found.append(((x, y), l, c, c if order[c] > order[l] else l))
                used.update((l, c))
                break
            if label.dxf.handle in used:
                break
        if len(found) >= limit:
            break
    return found

class Stations:
    """The stake of the centre line's point nearest to a point and the
    point's offset from it, positive on the left of the road; the line's
    pieces are looked up in square cells around the point, the nearest of
    a square counting once it is no farther than the square's half side."""
    CELL = 20.0

    def __init__(self, line):
        self.pieces, self.cells, run = [], {}, 0.0
        for a, b in zip(line, line[1:]):
            self.pieces.append((a, b, run))
            run += a.distance(b)
            for i in range(int(min(a.x, b.x) // self.CELL), int(max(a.x, b.x) // self.CELL) + 1):
                for j in range(int(min(a.y, b.y) // self.CELL), int(max(a.y, b.y) // self.CELL) + 1):
                    self.cells.setdefault((i, j), []).append(len(self.pieces) - 1)

    def __call__(self, x, y):
        reach = 1
        while True:
            ci, cj = int(x // self.CELL), int(y // self.CELL)
            found = {k for i in range(ci - reach, ci + reach + 1) for j in range(cj - reach, cj + reach + 1)
                     for k in self.cells.get((i, j), ())}
            if reach * self.CELL > 1e6:
                found = range(len(self.pieces))
            best = (math.inf, 0.0)
            for k in found:
                a, b, run = self.pieces[k]
                dx, dy = b.x - a.x, b.y - a.y
                step2 = dx * dx + dy * dy
                t = 0.0 if step2 == 0 else max(0.0, min(1.0, ((x - a.x) * dx + (y - a.y) * dy) / step2))
                d = math.hypot(a.x + t * dx - x, a.y + t * dy - y)
                if d < abs(best[0]):
                    side = 1.0 if dx * (y - a.y) - dy * (x - a.x) >= 0 else -1.0
                    best = (side * d, run + t * math.sqrt(step2))
            if abs(best[0]) <= reach * self.CELL or reach * self.CELL > 1e6:
                return best[1], best[0]
            reach *= 2


def edge_points(doc, step=1.0):
    """The points of the road's edges (lines, arcs and polylines on the road
    layers), along each at most `step` apart."""
    points = []
    for e in doc.modelspace().query("LINE ARC LWPOLYLINE POLYLINE"):
        if e.dxf.layer.upper() not in ("ROAD", "ROAD-1", "XROAD"):
            continue
        vertices = piece_points(e, 0.0005)
        for a, b in zip(vertices, vertices[1:]):
            n = max(1, int(math.ceil(a.distance(b) / step)))
            points += [a.lerp(b, i / n) for i in range(n)]
        points.append(vertices[-1])
    return points


def standard_offsets(road):
    """The edge offsets of road.hdm's boards from the centre line (left
    positive): the running sums of the widths of its first section."""
    sides, current = {}, None
    with open(os.path.join(road, "road.hdm")) as f:
        for line in f:
            words = line.split()
            if words and words[0] in ("Left", "Right"):
                if words[0] in sides:
                    break  # the next section
                current = words[0]
                sides[current] = []
            elif current and len(words) >= 2 and words[0].isdigit():
                sides[current].append(float(words[1]))
    offsets = []
    for name, sign in (("Left", 1), ("Right", -1)):
        total = 0.0
        for width in sides.get(name, []):
            total += width
            offsets.append(sign * total)
    return offsets


def delaunay(points):
    """Bowyer-Watson on plan points (x, y): the triangles as index triples."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 20
    # Local coordinates keep the circle tests exact enough at survey scale.
    local = [(x - cx, y - cy) for x, y in points]
    n = len(local)
    local += [(-span, -span), (span, -span), (0.0, span)]
    triangles = [(n, n + 1, n + 2)]

    def circle(t):
        (ax, ay), (bx, by), (qx, qy) = (local[i] for i in t)
        d = 2 * (ax * (by - qy) + bx * (qy - ay) + qx * (ay - by))
        ux = ((ax * ax + ay * ay) * (by - qy) + (bx * bx + by * by) * (qy - ay) + (qx * qx + qy * qy) * (ay - by)) / d
        uy = ((ax * ax + ay * ay) * (qx - bx) + (bx * bx + by * by) * (ax - qx) + (qx * qx + qy * qy) * (bx - ax)) / d
        return ux, uy, (ax - ux) ** 2 + (ay - uy) ** 2

    circles = {triangles[0]: circle(triangles[0])}
    for i in range(n):
        px, py = local[i]
        bad = [t for t in triangles if (px - circles[t][0]) ** 2 + (py - circles[t][1]) ** 2 < circles[t][2]]
        edges = {}
        for t in bad:
            for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
                key = tuple(sorted(e))
                edges[key] = edges.get(key, 0) + 1
        for t in bad:
            triangles.remove(t)
            del circles[t]
        for (a, b), count in edges.items():
            if count == 1:
                t = (a, b, i)
                triangles.append(t)
                circles[t] = circle(t)
    return [t for t in triangles if max(t) < n]


def interpolate(points, triangles, x, y):
    for t in triangles:
        (ax, ay, az), (bx, by, bz), (qx, qy, qz) = (points[i] for i in t)
        d = (by - qy) * (ax - qx) + (qx - bx) * (ay - qy)
        wa = ((by - qy) * (x - qx) + (qx - bx) * (y - qy)) / d
        wb = ((qy - ay) * (x - qx) + (ax - qx) * (y - qy)) / d
        wq = 1 - wa - wb
        if min(wa, wb, wq) >= -1e-9:
            return wa * az + wb * bz + wq * qz
    return None


def read_grade_file(road):
    """The design grade file's rows: stake, elevation, vertical curve radius."""
    with open(os.path.join(road, "road.bgs")) as f:
        return [tuple(float(v) for v in line.split()) for line in f if line.strip()]


def grade_elevation(rows, stake):
    """The design elevation at `stake` and whether the stake is on a
    vertical curve: the grade line through the grade points, raised (in a
    sag) or lowered (under a crest) on a point's curve by the parabola's
    ordinate h^2 / (2 R), h the distance to the curve's end. The curve of a
    grade point with radius R and change of grade w is the standard
    parabola: it runs from T before the point to T after it, T = R |w| / 2
    measured along the stakes, E = T^2 / (2 R) at the point."""
    line = None
    for (s0, z0, _), (s1, z1, _) in zip(rows, rows[1:]):
        if s0 <= stake <= s1:
            line = z0 + (z1 - z0) * (stake - s0) / (s1 - s0)
            break
    if line is None:
        raise ValueError("stake %.3f outside the grade file" % stake)
    for i in range(1, len(rows) - 1):
        (s0, z0, _), (s1, z1, r), (s2, z2, _) = rows[i - 1], rows[i], rows[i + 1]
        w = (z2 - z1) / (s2 - s1) - (z1 - z0) / (s1 - s0)
        h = r * abs(w) / 2 - abs(stake - s1)
        if r > 0 and h > 0:
            return line + math.copysign(h * h / (2 * r), w), True
    return line, False


def stake_value(text):
    """A band's stake text ("K0+000", "+085.543") as metres of stake."""
    km, _, metres = text.partition("+")
    return (float(km[1:]) * 1000 if km.startswith("K") else 0.0) + float(metres)


class StakeColumn:
    """Stake texts read one after the other in road order, as a reader reads
    the profile's stake band: a stake without its kilometre ("+020") is in
    the kilometre of the one before it ("K1+000", or a whole kilometre
    passed when its metres fall). A table's stakes have their kilometre
    (table_stake)."""

    def __init__(self):
        self.km, self.last = 0, -1.0

    def __call__(self, text):
        metres = stake_value(text) % 1000
        if text.startswith("K"):
            self.km = int(stake_value(text) // 1000)
        elif metres < self.last:
            self.km += 1
        self.last = metres
        return self.km * 1000 + metres


def stake_within(text, start, end):
    """A stake text as a reader of a sheet titled with the range start ~
    end reads it: one without its kilometre in the kilometre that puts it
    in the range (else the range's first)."""
    if text.startswith("K"):
        return stake_value(text)
    metres = stake_value(text)
    for km in range(int(start // 1000), int(end // 1000) + 1):
        if start - 0.0005 <= km * 1000 + metres <= end + 0.0005:
            return km * 1000 + metres
    return int(start // 1000) * 1000 + metres


def band_rows(doc):
    """The band tables of the profile sheets: for each sheet header
    (block kvvrzdbt) its row names' heights, and the rows' texts right of
    it keyed by the stake text standing at the same place. Returns a list
    of {stake: {row name: text}}, one a sheet."""
    msp = doc.modelspace()
    texts = list(msp.query("TEXT"))
    sheets = []
    # The sheets one above the other from the first, their stake rows read
    # on from one to the next.
    column = StakeColumn()
    for header in sorted((e for e in msp.query("INSERT") if e.dxf.name == "kvvrzdbt"), key=lambda e: e.dxf.insert.y):
        names = {v.dxf.text: text_at(v).y for v in header.virtual_entities() if v.dxftype() == "TEXT"}
        left = header.dxf.insert.x

        def row(name):
            return [t for t in texts if abs(text_at(t).y - names[name]) < 1e-6 and text_at(t).x > left]

        stakes = {round(text_at(t).x, 3): column(t.dxf.text) for t in sorted(row("桩号"), key=lambda t: text_at(t).x)}
        sheet = {}
        for name in names:
            if name == "桩号":
                continue
            for t in row(name):
                stake = stakes.get(round(text_at(t).x, 3))
                if stake is not None:
                    sheet.setdefault(stake, {})[name] = t.dxf.text
        sheets.append(sheet)
    return sheets


def read_ground_sections(path):
    """road.bghn: {stake: (centre elevation, [(offset, elevation) ...])}."""
    sections = {}
    with open(path, encoding="gbk") as f:
        for line in f:
            words = line.split()
            if not words or line.startswith("//"):
                continue
            values = [float(w) for w in words]
            sections[round(values[0], 3)] = (values[1], list(zip(values[2::2], values[3::2])))
    return sections


def read_standard_section(road):
    """The boards of one side of road.hdm (both sides and both stakes are
    the same): (width, cross slope %, pavement thickness, kerb height)."""
    boards = []
    with open(os.path.join(road, "road.hdm")) as f:
        lines = [line.split() for line in f]
    start = next(i for i, w in enumerate(lines) if w and w[0] == "Left")
    for words in lines[start + 1:]:
        if words[0] == "Right":
            break
        boards.append((float(words[1]), float(words[2]), float(words[4]), float(words[5])))
    return boards


def read_superelevation(road):
    """road.cg: per curve its rows (stake, left slopes, right slopes), both
    lists from the centre outwards (the file gives the left side's
    outermost first)."""
    curves = []
    with open(os.path.join(road, "road.cg")) as f:
        for line in f:
            words = line.split()
            if not words or line.startswith("VORL"):
                continue
            if words[0].startswith("JD"):
                curves.append([])
                continue
            bar = words.index("=")
            left = [float(w) for w in words[1:bar]]
            curves[-1].append((float(words[0]), left[::-1], [float(w) for w in words[bar + 1:]]))
    return curves


def board_slopes(curves, stake):
    """The boards' cross slopes (%) of each side at `stake` from the
    superelevation, linear between its rows; None off the curves."""
    for rows in curves:
        for (s0, l0, r0), (s1, l1, r1) in zip(rows, rows[1:]):
            if s0 - 0.0005 <= stake <= s1 + 0.0005:
                t = min(max((stake - s0) / (s1 - s0), 0.0), 1.0)
                return ([a + (b - a) * t for a, b in zip(l0, l1)], [a + (b - a) * t for a, b in zip(r0, r1)])
    return None


def side_profile(boards, centre, slopes=None):
    """The design line of one side from the centre outwards, (offset,
    elevation), and the subgrade line under it (the pavement taken off each
    board), both with the kerbs' steps as two points at one offset; the
    boards' cross slopes are the standard section's unless given."""
    design, subgrade = [(0.0, centre)], [(0.0, centre - boards[0][2])]
    x, z = 0.0, centre
    for i, (width, slope, thickness, kerb) in enumerate(boards):
        if slopes is not None:
            slope = slopes[i]
        subgrade.append((x, z - thickness))
        x, z = x + width, z + width * slope / 100
        design.append((x, z))
        subgrade.append((x, z - thickness))
        if kerb:
            z += kerb
            design.append((x, z))
    return design, subgrade


def between(upper, lower):
    """The areas where `upper` lies above `lower` and below it, over the
    offsets both cover: two polylines of (offset >= 0, elevation), a step
    given as two points at one offset; exact for the straight pieces."""
    xs = sorted({x for x, _ in upper} | {x for x, _ in lower})
    end = min(upper[-1][0], lower[-1][0])

    def piece(line, a, b):
        # The piece of `line` over the open interval (a, b).
        m = (a + b) / 2
        for (x0, z0), (x1, z1) in zip(line, line[1:]):
            if x0 < x1 and x0 <= m <= x1:
                return lambda x: z0 + (z1 - z0) * (x - x0) / (x1 - x0)
        raise ValueError("offset %.3f not covered" % m)

    above = below = 0.0
    for a, b in zip(xs, xs[1:]):
        if b > end or b - a <= 0:
            continue
        fu, fl = piece(upper, a, b), piece(lower, a, b)
        d0, d1 = fu(a) - fl(a), fu(b) - fl(b)
        if d0 * d1 >= 0:
            area = (d0 + d1) / 2 * (b - a)
            above, below = (above + area, below) if d0 + d1 > 0 else (above, below - area)
        else:
            t = (b - a) * d0 / (d0 - d1)
            first, second = d0 * t / 2, d1 * (b - a - t) / 2
            above += max(first, 0) + max(second, 0)
            below -= min(first, 0) + min(second, 0)
    return above, below


def drawn_sections(doc):
    """Each drawn cross-section: its centre line's middle (the design centre),
    its texts by kind, its ground and design lines and slopes per side in
    metres from the design centre (offsets outwards, elevations relative),
    keyed by the stake its text gives. A text or a ground line belongs to
    the section whose centre line its group entry names."""
    msp = doc.modelspace()
    groups = [a.dxf.name for a in doc.appids if a.dxf.name.startswith("HDMGroupEnt_")]
    lines = {layer: [[tuple(p[:2]) for p in e.get_points()] for e in msp.query("LWPOLYLINE[layer=='%s']" % layer)]
             for layer in ("VR-HDM-LMX", "VR-HDM-BPX")}
    grounds = [(section_of(e, groups), [tuple(p[:2]) for p in e.get_points()])
               for e in msp.query("LWPOLYLINE[layer=='VR-HDM-ZRX']")]
    owner = {}
    for t in msp.query("TEXT[layer=='VR-HDM-ZXX']"):
        owner.setdefault(section_of(t, groups), []).append(t.dxf.text)
    boxes = dict(sheet_frames(doc))
    titled = [(boxes[at], stakes) for _, stakes, at in sheet_titles(doc)]
    sections = {}
    for e in msp.query("LINE[layer=='VR-HDM-ZXX']"):
        cx, cy = e.dxf.start.x, (e.dxf.start.y + e.dxf.end.y) / 2
        key = section_of(e, groups)

        def metres(line):
            return [(abs(x - cx) / SECTION_ACROSS, (y - cy) / SECTION_HEIGHT) for x, y in line]

        labels = {}
        for text in owner.get(key, []):
            name, _, value = text.partition(" = ")
            labels[name if value else ("stake" if "+" in text else "ground")] = value or text
        design = [line for line in lines["VR-HDM-LMX"] if math.dist(line[0], (cx, cy)) < 1e-6]
        # The surveyed ground starts nearest to the centre (a ground after
        # soil replacement lies under it).
        starts = [line for mine, line in grounds if mine == key]
        nearest = min(abs(line[0][1] - cy) for line in starts)
        ground = [line for line in starts if abs(abs(line[0][1] - cy) - nearest) < 1e-6]
        sides = {}
        for d in design:
            side = "left" if d[-1][0] < cx else "right"
            slope = [line for line in lines["VR-HDM-BPX"] if math.dist(line[0], d[-1]) < 1e-6]
            g = [line for line in ground if (line[-1][0] < cx) == (side == "left")]
            sides[side] = (metres(g[0]), metres(d), metres(slope[0]))
        # The stake in the kilometre its sheet's title range gives.
        start, end = next(((stake_value(r[0]), stake_value(r[-1])) for box, r in titled
                           if box.extmin.x <= cx <= box.extmax.x and box.extmin.y <= cy <= box.extmax.y), (0.0, 0.0))
        sections[round(stake_within(labels["stake"], start, end), 3)] = (labels, sides)
    return sections


# The layers of a drawn section's lines: ground, design surface, subgrade,
# the pavement's edges and dividers, slopes with their ditches, the
# carriageways' extensions and the centre line.
SECTION_LINE_LAYERS = ("VR-HDM-ZRX", "VR-HDM-LMX", "VR-HDM-LJX", "VR-HDM-BCX", "VR-HDM-BPX", "VR-LMX-YCX",
                       "VR-HDM-ZXX")


def section_of(e, groups):
    """The handle of the drawn section an entity belongs to: the centre line
    its group entry names, or its own for a centre line."""
    if e.dxftype() == "LINE" and e.has_xdata("TSPROFILE_LINES"):
        return e.dxf.handle
    handles = [v for app in groups if e.has_xdata(app) for code, v in e.get_xdata(app) if code == 1005]
    return handles[0] if handles else None


def section_segments(msp, groups):
    """Every straight piece of the sections' lines, (start, end) in the
    drawing's x and y, by the section they belong to."""
    segments = {}
    for e in msp.query("LINE LWPOLYLINE"):
        if e.dxf.layer not in SECTION_LINE_LAYERS:
            continue
        mine = segments.setdefault(section_of(e, groups), [])
        if e.dxftype() == "LINE":
            mine.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
            continue
        points = [tuple(p[:2]) for p in e.get_points("xy")]
        if e.closed:
            points.append(points[0])
        mine += list(zip(points, points[1:]))
    return segments


def texts_on_lines(found, segments):
    """The (text, segment) pairs where a segment runs through a text's box
    or within a tenth of its height of it; each box is tried only against
    the segments whose extents come near its own."""
    def extent(corners):
        xs, ys = [p[0] for p in corners], [p[1] for p in corners]
        return min(xs), min(ys), max(xs), max(ys)

    order = sorted(segments, key=lambda s: min(s[0][0], s[1][0]))
    starts = [min(s[0][0], s[1][0]) for s in order]
    hits = []
    for box in found:
        x0, y0, x1, y1 = extent(box.corners)
        near = box.height / 10
        x0, y0, x1, y1 = x0 - near, y0 - near, x1 + near, y1 + near
        for s in order[:bisect.bisect_right(starts, x1)]:
            if max(s[0][0], s[1][0]) < x0 or max(s[0][1], s[1][1]) < y0 or min(s[0][1], s[1][1]) > y1:
                continue
            if sheettext.crosses(box, s[0], s[1], margin=-0.1):
                hits.append((box, s))
    return hits


def drawn_earthwork_table(doc):
    """The earthwork table drawn with its headings blocks (bl_tfjsb*, one a
    part of the table, left to right): each column's texts from the top of
    each part, the column the heading above them names. A part after the
    first begins with the stake row the one before it ends with; it is
    taken once."""
    msp = doc.modelspace()
    blocks = sorted((e for e in msp.query("INSERT") if e.dxf.name.startswith("bl_tfjsb")),
                    key=lambda e: e.dxf.insert.x)
    names = ["桩号", "填方面积", "挖方面积", "填方量", "挖方量"]
    columns = {n: [] for n in names}
    total = None
    texts = list(msp.query("TEXT"))
    for block in blocks:
        headings = {v.dxf.text: v.dxf.insert.x for v in block.virtual_entities() if v.dxftype() == "TEXT"}
        left, right = min(headings[n] for n in names) - 20, max(headings[n] for n in names) + 20
        top = min(v.dxf.insert.y for v in block.virtual_entities() if v.dxftype() == "TEXT")
        # The part's rows stand over its ruled area, which the block draws.
        bottom = bbox.extents([block]).extmin.y
        part = {n: [] for n in names}
        for t in texts:
            # An aligned text stands at its alignment point.
            at = text_at(t)
            x, y = at.x, at.y
            if not (left < x < right and bottom < y < top):
                continue
            if t.dxf.text.replace(" ", "") == "合计":
                total = y
                continue
            # Under the nearest heading (the values start left of its middle).
            column = min(names, key=lambda n: abs(headings[n] - x))
            part[column].append((y, t.dxf.text))
        part = {n: [text for _, text in sorted(part[n], reverse=True)] for n in names}
        if columns["桩号"] and part["桩号"] and part["桩号"][0] == columns["桩号"][-1]:
            for n in ("桩号", "填方面积", "挖方面积"):
                part[n] = part[n][1:]
        for n in names:
            columns[n] += part[n]
    return columns, total


def xlsx_earthwork_table(path):
    """The earthwork sheet's rows as the table module writes them, page by
    page (each from its title), the left group of five columns, then the
    right: a stake row (stake text, fill area, cut area), then the
    interval's row (fill and cut volume) ..., and the total row. A group
    that begins with the stake the one before it ends with takes it once."""
    sheet = openpyxl.load_workbook(path)["土方计算表"]
    rows = list(sheet.iter_rows(values_only=True))
    titles = [i for i, row in enumerate(rows)
              if isinstance(row[0], str) and row[0].replace(" ", "") == "土方计算表"]
    stakes, volumes, total = [], [], None
    for first, end in zip(titles, titles[1:] + [len(rows)]):
        for column in (0, 5):
            opening = True
            for row in rows[first:end]:
                cells = row[column:column + 5]
                head = cells[0] if cells else None
                if isinstance(head, str) and "+" in head:
                    repeated = opening and stakes and stakes[-1][0] == head
                    opening = False
                    if not repeated:
                        stakes.append((head, float(cells[1]), float(cells[2])))
                elif head is None and len(cells) > 3 and cells[3] is not None:
                    volumes.append((float(cells[3]), float(cells[4])))
                elif isinstance(head, str) and "合" in head:
                    total = (float(cells[3]), float(cells[4]))
    return stakes, volumes, total


def frames_of(doc):
    """Each plan sheet frame (CIVIL_VIEW_FRAME) as its number and corners,
    read from the frame's stored fields (its binary record after the
    "AcDbDwgFilerData" marker): after the version the position, the
    attachment, the direction, the scale, height and width, the number."""
    frames = []
    for e in doc.modelspace():
        if e.dxftype() != "CIVIL_VIEW_FRAME":
            continue
        data = b"".join(t.value for sub in e.xtags.subclasses if sub[0] == (100, "AcDbDwgFilerData")
                        for t in sub if t.code == 310)
        at = next(i for i in range(len(data) - 24)
                  if 4e5 < struct.unpack_from("<d", data, i)[0] < 6e5
                  and 2.9e6 < struct.unpack_from("<d", data, i + 8)[0] < 3.1e6)
        x, y, _, attachment = struct.unpack_from("<3dh", data, at)
        dx, dy, _, scale, height, width = struct.unpack_from("<6d", data, at + 26)
        (number,) = struct.unpack_from("<I", data, at + 74)
        w, h = width * scale / 1000, height * scale / 1000
        row, col = (attachment - 1) // 3, (attachment - 1) % 3
        fx, fy = 0.5 * col, 1.0 - 0.5 * row
        ux, uy = dx / math.hypot(dx, dy), dy / math.hypot(dx, dy)
        llx, lly = x - ux * fx * w + uy * fy * h, y - uy * fx * w - ux * fy * h
        corners = [(llx + ux * a * w - uy * b * h, lly + uy * a * w + ux * b * h) for a, b in ((0, 0), (1, 0), (1, 1), (0, 1))]
        frames.append((number, (x, y), corners))
    return frames


def svg_text_boxes(path):
    """Each text element of an SVG the host wrote, as (text, box): the box
    (xmin, ymin, xmax, ymax, in the picture's coordinates) that its glyphs
    cover, from its transform, its length, its size and its anchor."""
    import xml.etree.ElementTree as ET
    out = []
    for e in ET.parse(path).iter("{http://www.w3.org/2000/svg}text"):
        a, b, c, d, ox, oy = (float(v) for v in e.get("transform")[len("matrix("):-1].split())
        length, size = float(e.get("textLength")), float(e.get("font-size"))
        start = {"middle": -length / 2, "end": -length}.get(e.get("text-anchor"), 0.0)
        corners = [(a * u + c * w + ox, b * u + d * w + oy) for u in (start, start + length) for w in (0.0, -size)]
        xs, ys = [p[0] for p in corners], [p[1] for p in corners]
        out.append((e.text or "", (min(xs), min(ys), max(xs), max(ys))))
    return out


def rulings(lines):
    """Lines (ezdxf LINE entities, or any with start and end) as the
    horizontal and vertical rules of a table: (fixed, low, high) each."""
    across, down = [], []
    for line in lines:
        a, b = line.dxf.start, line.dxf.end
        if abs(a.y - b.y) < 1e-6:
            across.append((a.y, min(a.x, b.x), max(a.x, b.x)))
        elif abs(a.x - b.x) < 1e-6:
            down.append((a.x, min(a.y, b.y), max(a.y, b.y)))
    return across, down


def cell_around(x, y, across, down):
    """The cell of a table's rules around the point: the nearest rules
    left, right, below and above it that pass it; (left, bottom, right,
    top), None on a side without one."""
    def nearest(rules, at, along, below):
        passing = [fixed for fixed, low, high in rules if low - 1e-6 <= along <= high + 1e-6 and (fixed < at if below else fixed > at)]
        return (max if below else min)(passing) if passing else None
    return (nearest(down, x, y, True), nearest(across, y, x, True), nearest(down, x, y, False), nearest(across, y, x, False))


def box_extent(box):
    xs, ys = [p[0] for p in box.corners], [p[1] for p in box.corners]
    return min(xs), min(ys), max(xs), max(ys)


def svg_strokes_and_texts(path):
    """The stroke widths of an SVG's drawn lines and the heights of its
    texts (the font size through the text's transform), both in the
    picture's own units."""
    import xml.etree.ElementTree as ET
    widths, heights = [], []
    for e in ET.parse(path).iter():
        if e.tag == "{http://www.w3.org/2000/svg}text":
            a, b, c, d, _, _ = (float(v) for v in e.get("transform")[len("matrix("):-1].split())
            heights.append(float(e.get("font-size")) * math.hypot(c, d))
        elif e.get("stroke-width") is not None and e.get("stroke") != "none":
            widths.append(float(e.get("stroke-width")))
    return widths, heights


def svg_characters(path):
    import xml.etree.ElementTree as ET
    return {c for e in ET.parse(path).iter("{http://www.w3.org/2000/svg}text") for c in (e.text or "")}


# A label upright in a band row takes its text's height across the row; it
# stands 1 mm off its stake's line and 0.5 mm clear of another: at 1:1000 a
# stake closer than 2.5 + 1 + 0.5 m to another leaves no room for its label
# between them. A stake's labels may stand in the band's inset left of its
# first stake, 10 mm.
LABEL_ROOM = 4.0
BAND_INSET = 10.0


def profile_sheets(doc):
    """Each profile sheet of a drawing: its frame (an insert on
    "PP-PM-TK") with the frame's inner border and the line under its title
    strip, the boxes of the texts standing in the frame (the header
    column's too), the band table's rows (top, bottom, name) from its
    header block, the band lines and the design lines."""
    msp = doc.modelspace()
    texts = [e for e in msp if e.dxftype() in ("TEXT", "MTEXT")]
    headers = [e for e in msp.query("INSERT") if e.dxf.name == "kvvrzdbt"]
    band_lines = [e for e in msp.query("LINE[layer=='纵断_分栏线']")]
    sheets = []
    for frame in msp.query("INSERT[layer=='PP-PM-TK']"):
        parts = list(frame.virtual_entities())
        rectangles = sorted((bbox.extents([v]) for v in parts if v.dxftype() == "LWPOLYLINE"),
                            key=lambda b: -b.size.x * b.size.y)
        outer, inner = rectangles[0], rectangles[1]
        strip = max((v for v in parts if v.dxftype() == "LINE"), key=lambda v: abs(v.dxf.end.x - v.dxf.start.x))

        def within(p):
            return outer.extmin.x < p.x < outer.extmax.x and outer.extmin.y < p.y < outer.extmax.y

        header = [h for h in headers if within(h.dxf.insert)]
        names = [v for h in header for v in h.virtual_entities() if v.dxftype() == "TEXT"]
        found = [b for b in sheettext.boxes(texts + names) if within(ezdxf.math.Vec3(b.corners[0]))]
        levels = sorted({round(v.dxf.start.y, 6) for h in header for v in h.virtual_entities()
                         if v.dxftype() == "LINE" and abs(v.dxf.start.y - v.dxf.end.y) < 1e-9}, reverse=True)
        rows = []
        for top, bottom in zip(levels, levels[1:]):
            name = [t.dxf.text for t in names if bottom < text_at(t).y < top]
            rows.append((top, bottom, name[0] if name else ""))
        lines = [e for e in band_lines if within(e.dxf.start)]
        design = [list(e.get_points("xy")) for e in msp.query("LWPOLYLINE[layer=='纵断_设计线']")
                  if within(ezdxf.math.Vec3(e.get_points("xy")[0]))]
        sheets.append({"inner": inner, "strip": strip.dxf.start.y, "boxes": found, "rows": rows, "lines": lines,
                       "design": design})
    return sheets


def axis_feature_stakes(doc, start):
    """The stakes of the centre line's feature points, from its pieces on
    "AXIS" laid end to end from the one at `start` (road_start): where one
    piece meets the next (ZH, HY, YH, HZ) and the middle of each arc (QZ)."""
    entities = list(doc.modelspace().query("LINE ARC LWPOLYLINE[layer=='AXIS']"))
    pieces = [(e.dxftype(), piece_points(e, 0.0001)) for e in entities]
    first = min(range(len(pieces)), key=lambda i: min(start.distance(pieces[i][1][0]), start.distance(pieces[i][1][-1])))
    kind, points = pieces.pop(first)
    chain = [(kind, points if start.distance(points[0]) <= start.distance(points[-1]) else points[::-1])]
    while pieces:
        end = chain[-1][1][-1]
        i = min(range(len(pieces)), key=lambda i: min(end.distance(pieces[i][1][0]), end.distance(pieces[i][1][-1])))
        kind, points = pieces.pop(i)
        chain.append((kind, points if end.distance(points[0]) <= end.distance(points[-1]) else points[::-1]))
    stakes, run = [], 0.0
    for i, (kind, points) in enumerate(chain):
        length = sum(a.distance(b) for a, b in zip(points, points[1:]))
        if kind == "ARC":
            stakes.append(run + length / 2)
        run += length
        if i + 1 < len(chain):
            stakes.append(run)
    return stakes


def line_heights(lines, x0, x1):
    """The heights of polylines (lists of (x, y)) over [x0, x1]: at both ends
    and at every vertex between."""
    heights = []
    for line in lines:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            if bx <= ax or bx < x0 or ax > x1:
                continue
            heights += [ay + (by - ay) * (x - ax) / (bx - ax) for x in (max(ax, x0), min(bx, x1))]
    return heights


# The layers of a profile sheet's lines (the tangents, the design line, the
# ground line) and of the marks over them (the grade points' and the
# lowest point's).
PROFILE_LINES = ("纵断_切线", "纵断_设计线", "纵断_地面线")
PROFILE_MARKS = ("纵断_变坡点", "纵断_标注")


def profile_strokes(msp, layers):
    """The straight strokes (start, end) of the lines, polylines and circles
    (as 32 chords) on the layers."""
    strokes = []
    for e in msp.query("LINE LWPOLYLINE CIRCLE"):
        if e.dxf.layer not in layers:
            continue
        if e.dxftype() == "LINE":
            strokes.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)))
            continue
        if e.dxftype() == "CIRCLE":
            c, r = e.dxf.center, e.dxf.radius
            points = [(c.x + r * math.cos(i * math.pi / 16), c.y + r * math.sin(i * math.pi / 16)) for i in range(33)]
        else:
            points = [(p[0], p[1]) for p in e.get_points("xy")]
        strokes += list(zip(points, points[1:]))
    return strokes


def profile_mark_texts(msp):
    """The texts of a profile's marks: the grade points' elevations and the
    vertical curves' elements, stakes and elevations (on "纵断_变坡点"),
    "最低点" and the lowest point's elevation (the level number on the design
    line's layer)."""
    texts = []
    for b in sheettext.boxes(msp.query("TEXT")):
        layer, level = b.entity.dxf.layer, abs(b.entity.dxf.rotation) < 1e-9
        if layer == "纵断_变坡点" or (layer == "纵断_标注" and b.text == "最低点") or (layer == "纵断_设计线" and level):
            texts.append(b)
    return texts


def profile_rulers(msp):
    """The profile segments' rulers (right side, bottom, top): the tall
    rectangles on "纵断_表头", each left of its segment."""
    rulers = []
    for e in msp.query("LWPOLYLINE[layer=='纵断_表头']"):
        points = list(e.get_points("xy"))
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        if len(points) == 5 and max(ys) - min(ys) > 5 * (max(xs) - min(xs)):
            rulers.append((max(xs), min(ys), max(ys)))
    return rulers


def profile_grids(msp):
    """Each profile segment's grid (left, bottom, right, top): from its
    ruler's top and bottom (profile_rulers) across to the end of the band
    table's top line under it (the segment's first stake to its last)."""
    rulers = profile_rulers(msp)
    tops = [(min(e.dxf.start.x, e.dxf.end.x), max(e.dxf.start.x, e.dxf.end.x), e.dxf.start.y)
            for e in msp.query("LINE[layer=='纵断_分栏线']") if abs(e.dxf.start.y - e.dxf.end.y) < 1e-9]
    grids = []
    for x, bottom, top in rulers:
        under = [t for t in tops if t[2] < bottom and t[0] > x - 1e-6]
        if not under:
            continue
        left, right, _ = max(under, key=lambda t: (round(-t[0], 6), t[2]))
        grids.append((left, bottom, right, top))
    return grids


# The layers of a profile's texts over its band table: the grade points'
# numbers and the curves' labels, the grade labels with "最低点", and the
# lowest point's number.
PROFILE_TEXTS = ("纵断_变坡点", "纵断_标注", "纵断_设计线")


def band_stakes(sheets):
    """The stakes of the 桩号 rows of the profile sheets, read in road order
    (the sheets from the lowest, each row's labels from the left): a label
    without its kilometre ("+020") is in the kilometre of the one before it
    ("K1+000", or a whole kilometre passed when its metres fall)."""
    stakes, km, last = [], 0, -1.0
    for sheet in sorted(sheets, key=lambda s: s["inner"].extmin.y):
        top, bottom, _ = [r for r in sheet["rows"] if r[2] == "桩号"][0]
        labels = sorted((box_extent(b)[0], b.text) for b in sheet["boxes"]
                        if b.entity.dxf.layer == "纵断_分栏文字" and bottom < box_extent(b)[1] < top)
        for _, text in labels:
            metres = stake_value(text) % 1000
            if text.startswith("K"):
                km = int(stake_value(text) // 1000)
            elif metres < last:
                km += 1
            last = metres
            stakes.append(km * 1000 + metres)
    return stakes


def stake_labels(doc):
    """The plan's stake labels: the texts on "VR-ZH-DIM" with where they
    stand (to a millimetre)."""
    return sorted((t.dxf.text, round(text_at(t).x, 3), round(text_at(t).y, 3))
                  for t in doc.modelspace().query("TEXT[layer=='VR-ZH-DIM']"))


# The layers of the road's labels: its stake labels (dl_dimstake) and its
# intersection points' circles and names (hz_qxjd).
STAKE_LABELS, IP_LABELS = "VR-ZH-DIM", "pp-dl-hjdbz"
# One form for every stake label: a curve point's name and one blank, then
# the stake with its kilometre or from its "+", three decimals off a whole
# metre.
STAKE_LABEL = re.compile(r"^(?:(?:ZH|HY|QZ|YH|HZ|ZY|YZ) )?(?:K\d+)?\+\d{3}(?:\.\d{3})?$")
# The gap the stake label settings leave between a tick and its text.
TICK_TO_TEXT = 0.5


def labels_of(doc, layer):
    return list(doc.modelspace().query("TEXT[layer=='%s']" % layer))


def label_stake(text):
    """The stake a stake label names, its curve point's name left out."""
    return stake_value(text.split(" ")[-1])


def distance_to_box(box, x, y):
    """How far the point lies from the box (0 inside it)."""
    if inside(box.corners, x, y):
        return 0.0
    best = math.inf
    for (ax, ay), (bx, by) in zip(box.corners, box.corners[1:] + box.corners[:1]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(ax + t * dx - x, ay + t * dy - y))
    return best


def inside(corners, x, y):
    sides = []
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        sides.append((bx - ax) * (y - ay) - (by - ay) * (x - ax))
    return all(s >= -1e-6 for s in sides) or all(s <= 1e-6 for s in sides)


def strictly_inside(corners, x, y):
    """Whether the point lies inside the convex polygon, a millimetre's
    hundredth clear of its sides."""
    sides = []
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        d = math.hypot(bx - ax, by - ay)
        if d > 0:
            sides.append(((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / d)
    return bool(sides) and (all(v > 0.01 for v in sides) or all(v < -0.01 for v in sides))


def read_units(road):
    """The units of road.icd (the road's block-method file): each unit's
    start and end stake, from the file's start stake and its element
    lengths (a spiral's A^2 / R)."""
    with open(os.path.join(road, "road.icd")) as f:
        rows = [line.strip() for line in f if line.strip()]
    stake, units = float(rows[0]), []
    for row in rows[2:]:
        fields = [float(v) for v in row.split(",")]
        kind = int(fields[0])
        if kind == 0:
            break
        length = {1: lambda: fields[1], 2: lambda: fields[2]}.get(kind, lambda: fields[1] ** 2 / fields[2])()
        units.append((stake, stake + length))
        stake += length
    return units


# A stake as a table or a title writes it, with its kilometre ("K1+080.466"),
# and one without it ("+080.466").
FULL_STAKE = re.compile(r"^K-?\d+[+-]\d{3}(\.\d+)?$")
SHORT_STAKE = re.compile(r"^[+-]\d{3}(\.\d+)?$")


def table_stake(text):
    """A table's stake text as metres of stake: a row is read alone, so the
    text has its kilometre ("K1+160", never "+160")."""
    if not FULL_STAKE.match(text):
        raise AssertionError("a table's stake without its kilometre: %r" % text)
    return stake_value(text)


def sheet_frames(doc):
    """The sheet frames of a drawing: the blocks on "PP-PM-TK" that no other
    one holds (a table's headings block lies inside its sheet's frame), as
    (insertion point, extents)."""
    blocks = [(e, bbox.extents([e])) for e in doc.modelspace().query("INSERT[layer=='PP-PM-TK']")]

    def within(a, b):
        return a is not b and b.extmin.x <= a.extmin.x and b.extmin.y <= a.extmin.y \
            and a.extmax.x <= b.extmax.x and a.extmax.y <= b.extmax.y

    return [((round(e.dxf.insert.x, 3), round(e.dxf.insert.y, 3)), box) for e, box in blocks
            if not any(within(box, other) for _, other in blocks)]


def sheet_titles(doc, leave_out=()):
    """The sheets of a drawing (its sheet frames, but those inserted at the
    points of `leave_out`): each sheet's page number ("第 N 页") and its
    title's stake range, the texts between its brackets split at " ~ " (one
    text when the range is one stake), in page order."""
    msp = doc.modelspace()
    texts = [(t.dxf.text, text_at(t)) for t in msp.query("TEXT[layer=='PP-PM-TK']")]
    sheets = []
    for at, box in sheet_frames(doc):
        if at in leave_out:
            continue
        mine = [text for text, p in texts if box.extmin.x <= p.x <= box.extmax.x and box.extmin.y <= p.y <= box.extmax.y]
        page = [int(re.search(r"第\s*(\d+)\s*页", t).group(1)) for t in mine if re.search(r"第\s*\d+\s*页", t)]
        titles = [t for t in mine if re.search(r"\(.*\)\s*$", t)]
        if len(page) != 1 or len(titles) != 1:
            raise AssertionError("sheet at %s: pages %s, titles %s" % (at, page, titles))
        stakes = re.search(r"\((.*)\)\s*$", titles[0]).group(1).split(" ~ ")
        sheets.append((page[0], stakes, at))
    return sorted(sheets)


def sheet_entities(doc, leave_out=()):
    """Each sheet's entities (those within its frame block's extents), by
    the frame's insertion point; the frames at the points of `leave_out`
    are not taken."""
    frames = [(at, box) for at, box in sheet_frames(doc) if at not in leave_out]
    sheets = {at: [] for at, _ in frames}
    for e in doc.modelspace():
        box = bbox.extents([e])
        if not box.has_data:
            continue
        for at, frame in frames:
            if frame.inside(box.extmin) and frame.inside(box.extmax):
                sheets[at].append(e)
                break
    return sheets


def drawn_as(e):
    """What a reader sees of an entity: its kind, layer and geometry (and a
    text's string, height and turn), rounded to a thousandth."""
    def r(v):
        return tuple(round(c, 3) for c in v)

    kind = e.dxftype()
    if kind == "TEXT":
        return (kind, e.dxf.layer, e.dxf.text, r(text_at(e)), round(e.dxf.height, 3), round(e.dxf.rotation, 3))
    if kind == "LINE":
        return (kind, e.dxf.layer) + tuple(sorted((r(e.dxf.start), r(e.dxf.end))))
    if kind == "LWPOLYLINE":
        return (kind, e.dxf.layer, tuple(r(p) for p in e.get_points("xyb")))
    if kind == "INSERT":
        return (kind, e.dxf.layer, e.dxf.name, r(e.dxf.insert), round(e.dxf.rotation, 3))
    return (kind, e.dxf.handle)


class SheetView:
    """A plan sheet as its reader sees it: the layout's viewport on "PP-COM"
    showing the model through its view (the target, the view's centre and
    height, the twist) at its place on the paper, the layers frozen in it
    left out, and the layout's own paper-space entities."""

    def __init__(self, doc, layout):
        self.layout = layout
        (self.viewport,) = [v for v in layout.query("VIEWPORT") if v.dxf.layer == "PP-COM"]
        v = self.viewport
        self.frozen = {name.upper() for name in v.frozen_layers}
        self.twist = v.dxf.view_twist_angle
        self.scale = v.dxf.height / v.dxf.view_height
        self.target = v.dxf.view_target_point
        self.view_centre = v.dxf.view_center_point
        self.centre = v.dxf.center
        self.msp = doc.modelspace()

    def to_paper(self, x, y):
        """Where the model's point stands on the sheet."""
        c, s = math.cos(math.radians(self.twist)), math.sin(math.radians(self.twist))
        dx, dy = x - self.target.x, y - self.target.y
        u, v = dx * c - dy * s - self.view_centre.x, dx * s + dy * c - self.view_centre.y
        return self.centre.x + self.scale * u, self.centre.y + self.scale * v

    def shows(self, x, y):
        """Whether the model's point lies in the viewport's rectangle."""
        px, py = self.to_paper(x, y)
        return (abs(px - self.centre.x) <= self.viewport.dxf.width / 2 + 1e-6
                and abs(py - self.centre.y) <= self.viewport.dxf.height / 2 + 1e-6)

    def model_entities(self):
        """The model's entities on the layers the viewport does not freeze
        (those whose kind ezdxf does not know are left out)."""
        return [e for e in self.msp if e.dxf.is_supported("layer") and e.dxf.layer.upper() not in self.frozen]

    def texts(self):
        """Every text the sheet shows, as (box on the paper, its rotation on
        the paper in degrees, 0 to 360): the model's in the view, turned by
        the twist, and the layout's own."""
        out = [(b, b.entity.dxf.rotation % 360) for b in sheettext.boxes(self.layout)
               if b.entity.dxftype() == "TEXT"]
        for b in sheettext.boxes(self.model_entities()):
            if b.entity.dxftype() != "TEXT" or not any(self.shows(x, y) for x, y in b.corners):
                continue
            paper = sheettext.Box(b.text, b.entity, [self.to_paper(x, y) for x, y in b.corners], b.height * self.scale)
            out.append((paper, (b.entity.dxf.rotation + self.twist) % 360))
        return out


def road_edge_segments(entities, to_paper):
    """The straight pieces (start, end) of the road's edges among the
    entities (lines, arcs and polylines on the road layers), carried by
    `to_paper`."""
    out = []
    for e in entities:
        if e.dxftype() not in ("LINE", "ARC", "LWPOLYLINE", "POLYLINE") or e.dxf.layer.upper() not in ("ROAD", "ROAD-1", "XROAD"):
            continue
        points = [to_paper(p.x, p.y) for p in piece_points(e, 0.001)]
        out += list(zip(points, points[1:]))
    return out


def plan_sheets(doc):
    """The plan's sheets "平面裁图1", "平面裁图2" ... in their own views."""
    names = sorted((int(m.group(1)), name) for name in doc.layouts.names()
                   for m in [re.match(r"平面裁图(\d+)$", name)] if m)
    return [SheetView(doc, doc.layouts.get(name)) for _, name in names]


def reads_upright(rotation):
    """Whether a text at the rotation (degrees) reads as a sheet's labels do:
    its direction within -60 to +120 degrees (from the bottom, the right or,
    square to a road drawn left to right, head to the left), so that no
    label square to a road along the sheet turns on a rounding of its angle."""
    rotation %= 360
    return rotation <= 120 + 1e-6 or rotation >= 300 - 1e-6


def sheet_copies(sheet):
    """The sheet's own copies of the road's labels (stake labels, IP marks
    and names), in its layout's order."""
    layers = (STAKE_LABELS.upper(), IP_LABELS.upper())
    return [e for e in sheet.layout if e.dxf.is_supported("layer") and e.dxf.layer.upper() in layers]


def draw_order_faults(sheet):
    """How the sheet's draw order, as its reader draws it (the layout's
    redraw order), differs from a freshly cut sheet's: its masks right after
    its viewport, under everything else drawn after it (the labels' marks
    and texts, its frame line, its north arrow), and its viewport clipped by
    its frame line, the one line on "PP-COM" of the layout."""
    layout, viewport = sheet.layout, sheet.viewport
    order = list(ezdxf.reorder.ascending(layout, layout.get_redraw_order()))
    after = order[order.index(viewport) + 1:]
    masks = [i for i, e in enumerate(after) if e.dxftype() == "WIPEOUT"]
    faults = [] if masks else ["no mask"]
    faults += ["a mask over the %s %s on %s" % (e.dxftype(), e.dxf.handle, e.dxf.layer)
               for i, e in enumerate(after) if e.dxftype() != "WIPEOUT" and masks and i < max(masks)]
    frames = [e for e in layout.query("LWPOLYLINE") if e.dxf.layer.upper() == "PP-COM"]
    clip = layout.doc.entitydb.get(viewport.dxf.get("clipping_boundary_handle", "0"))
    if len(frames) != 1 or clip is not frames[0]:
        faults.append("its viewport clipped by %r, its frame lines %r" % (clip, frames))
    return faults


def mark_points(e):
    """Points along a label's mark (a circle, arc, line or polyline), a few
    centimetres of paper apart."""
    if e.dxftype() == "CIRCLE":
        c, r = e.dxf.center, e.dxf.radius
        return [(c.x + r * math.cos(i * math.pi / 36), c.y + r * math.sin(i * math.pi / 36)) for i in range(72)]
    if e.dxftype() in ("LINE", "ARC", "LWPOLYLINE"):
        points = [(p.x, p.y) for p in piece_points(e, 0.01)]
        out = []
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            n = max(1, int(math.hypot(bx - ax, by - ay) / 0.05))
            out += [(ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n + 1)]
        return out
    return []


def stake_tag(e):
    """The continuous stake a stake label's entity (its text or tick) names:
    the first real of its "AUTO_STK_" or "MANU_STK_" application; None
    without one."""
    if not e.xdata:
        return None
    for app in e.xdata.data:
        if app.upper().startswith(("AUTO_STK_", "MANU_STK_")):
            reals = [v for code, v in e.get_xdata(app) if code == 1040]
            if reals:
                return reals[0]
    return None


def circle_shows(sheet, circle):
    """Whether a part of the model's circle shows in the sheet's viewport."""
    x, y = sheet.to_paper(circle.dxf.center.x, circle.dxf.center.y)
    dx = max(abs(x - sheet.centre.x) - sheet.viewport.dxf.width / 2, 0.0)
    dy = max(abs(y - sheet.centre.y) - sheet.viewport.dxf.height / 2, 0.0)
    return math.hypot(dx, dy) < circle.dxf.radius * sheet.scale - 0.001


def label_place(label, line, circles):
    """Where a label of the model belongs: a stake label the road's point
    beside it, an IP's name its circle (the nearest within three text
    heights), else the middle of its box."""
    mx = sum(x for x, _ in label.corners) / 4
    my = sum(y for _, y in label.corners) / 4
    if label.entity.dxf.layer.upper() == STAKE_LABELS.upper():
        return point_at(line, stake_of(line, mx, my)[0])
    near = [c for c in circles if math.hypot(c.dxf.center.x - mx, c.dxf.center.y - my) - c.dxf.radius <= 3 * label.height]
    if near:
        c = min(near, key=lambda c: math.hypot(c.dxf.center.x - mx, c.dxf.center.y - my))
        return c.dxf.center.x, c.dxf.center.y
    return mx, my


def start_job(cls, steps, inputs=None, files=(), prepare=None):
    """Runs the job's `steps` (each a script and the modules it loads) on a
    fresh installation in a folder of its own, the class's road on the ACAD
    path and the job's files of JOB_FILES (and `files`) in the job's folder,
    each from the first of the folders `inputs` (one folder or several) that
    holds it, else from the class's road; `prepare`, when given, is called
    with the installation's folder before the first run; sets the
    class's work folder, job folder, environment and runs (each script's
    name and its run)."""
    cls.work = tempfile.mkdtemp(prefix="roadjob.", dir=BUILD)
    home = os.path.join(cls.work, "home")
    os.makedirs(home)
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               SUITE_REGISTRY_DIR=os.path.join(home, "registry"),
               SUITE_WINDOWS_DIR=os.path.join(home, "windows"), TMPDIR=home,
               SUITE_SESSION="roadjob%d" % os.getpid(), ACAD=cls.road)
    env = install_job_host(BUILD, ROOT, os.path.join(cls.work, "suite"), env)
    if prepare is not None:
        prepare(os.path.join(cls.work, "suite"))
    cls.env = env
    cls.job = os.path.join(cls.work, "job")
    os.makedirs(cls.job)
    folders = [inputs] if isinstance(inputs, str) else list(inputs or ())
    for name in JOB_FILES + list(files):
        given = [os.path.join(f, name) for f in folders if os.path.exists(os.path.join(f, name))]
        shutil.copy(given[0] if given else os.path.join(cls.road, name), cls.job)
    # The scripts as they are, run from a folder of their own: the host
    # looks for a file in the script's folder before the ACAD path, where
    # the road's IP file and survey are.
    scripts = os.path.join(cls.work, "scripts")
    os.makedirs(scripts)
    cls.runs = []
    for path, modules in steps:
        script = os.path.basename(path)
        shutil.copy(path, scripts)
        command = [os.path.join(BUILD, "bin", "cadhost")]
        for m in modules:
            command += ["--load", m]
        command += ["--script", os.path.join(scripts, script)]
        run = subprocess.run(command, cwd=cls.job, env=env, capture_output=True, text=True)
        cls.runs.append((script, run))


class RoadJobTest(unittest.TestCase):
    """The job on the example road of examples/; LongRoadJobTest runs every
    check on a road of 1.9 km. The job's inputs (the IP file and the survey
    the scripts find on the ACAD search path, the files its dialogs find in
    the project folder) come from the folder `road`."""
    road = EXAMPLES
    # The sag's lowest point (stake, elevation), worked out by hand from
    # the grade file.
    lowest_point = (115.526, 17.487)

    @classmethod
    def setUpClass(cls):
        start_job(cls, [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    def test_every_script_runs_as_written(self):
        for script, run in self.runs:
            self.assertEqual(run.returncode, 0, script + ":\n" + run.stdout[-3000:] + run.stderr[-3000:])
            self.assertNotIn("runtime error", run.stderr, script)
            for missing in ("此功能尚未提供", "不存在", "not exist", "找不到"):
                self.assertNotIn(missing, run.stdout, script)

    def test_every_drawing_loads_and_audits_clean(self):
        for name in ("road", "terrain", "profile", "sections", "earthwork", "plan"):
            doc = self.read(name + ".dxf")
            auditor = doc.audit()
            self.assertEqual(len(auditor.errors), 0, "%s.dxf: %s" % (name, auditor.errors))
            self.assertTrue(os.path.getsize(os.path.join(self.job, name + ".svg")) > 0, name + ".svg")

    def test_survey_points_stand_with_their_elevations(self):
        survey = read_survey(self.road)
        drawn = []
        for e in self.read("terrain.dxf").modelspace().query("POINT[layer=='PP-DX-PT']"):
            z = [v for code, v in e.get_xdata("ZRBG") if code == 1040]
            drawn.append((e.dxf.location.x, e.dxf.location.y, z[0]))
        self.assertEqual(len(drawn), len(survey))
        drawn.sort()
        for (_, x, y, z), (dx, dy, dz) in zip(sorted(survey, key=lambda p: (p[1], p[2])), drawn):
            self.assertAlmostEqual(dx, x, places=6)
            self.assertAlmostEqual(dy, y, places=6)
            self.assertAlmostEqual(dz, z, places=6)

    def test_ground_line_is_the_survey_triangulated_at_each_stake(self):
        survey = [(x, y, z) for _, x, y, z in read_survey(self.road)]
        triangles = delaunay([(x, y) for x, y, _ in survey])
        line = road_line(self.read("road.dxf"), road_start(self.road))
        length = sum(a.distance(b) for a, b in zip(line, line[1:]))
        rows = []
        with open(os.path.join(self.job, "road.bgz")) as f:
            for text in f:
                stake, elevation = (float(v) for v in text.split())
                rows.append((stake, elevation))
        # Every 20 m and the end.
        expected = [20.0 * i for i in range(int(length // 20) + 1)] + [round(length, 3)]
        self.assertEqual([s for s, _ in rows], expected)
        for stake, elevation in rows:
            x, y = point_at(line, stake)
            self.assertAlmostEqual(elevation, interpolate(survey, triangles, x, y), delta=0.003, msg="stake %.3f" % stake)
        # The valley and the rise: the ground falls by metres and rises again.
        lowest = min(rows, key=lambda r: r[1])
        self.assertLess(lowest[1], rows[0][1] - 4)
        self.assertGreater(max(e for _, e in rows), lowest[1] + 12)

    def test_profile_band_gives_the_grade_files_parabolas_and_the_ground_line(self):
        grades = read_grade_file(self.road)
        with open(os.path.join(self.job, "road.bgz")) as f:
            ground = [tuple(float(v) for v in line.split()) for line in f]
        profile = self.read("profile.dxf")
        sheets = band_rows(profile)
        self.assertGreaterEqual(len(sheets), 2)
        # Every sheet's anchor (its band header block) on the header layer,
        # the first one too.
        anchors = [e.dxf.layer for e in profile.modelspace().query("INSERT") if e.dxf.name == "kvvrzdbt"]
        self.assertEqual(anchors, ["纵断_表头"] * len(sheets))
        checked = on_curve = 0
        for sheet in sheets:
            for stake, row in sheet.items():
                if "设计高程" not in row:
                    continue
                design, curve = grade_elevation(grades, stake)
                # The band's three decimals.
                self.assertAlmostEqual(float(row["设计高程"]), design, delta=0.0005 + 1e-9, msg="stake %.3f" % stake)
                (s0, z0), (s1, z1) = next((a, b) for a, b in zip(ground, ground[1:]) if a[0] <= stake <= b[0])
                surface = z0 + (z1 - z0) * (stake - s0) / (s1 - s0)
                self.assertAlmostEqual(float(row["地面高程"]), surface, delta=0.0005 + 1e-9, msg="stake %.3f" % stake)
                self.assertAlmostEqual(float(row["填挖高度"]), float(row["设计高程"]) - PAVEMENT - float(row["地面高程"]),
                                       delta=0.0015, msg="stake %.3f" % stake)
                checked += 1
                on_curve += curve
        # Every stake of the ground line is in the band, but one left out
        # beside another stake of the band too close for its label, and
        # stakes on both vertical curves.
        listed = {round(s, 3) for sheet in sheets for s in sheet}
        for s, _ in ground:
            if round(s, 3) not in listed:
                self.assertLess(min(abs(s - other) for other in listed), LABEL_ROOM, "stake %.3f" % s)
        self.assertGreaterEqual(checked, len(ground))
        self.assertGreaterEqual(on_curve, 4)

    def test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong(self):
        # On every sheet of profile.dxf: no two texts cover each other; each
        # stands inside the frame's inner border, the profile's below its
        # title strip; a band's text inside its row, across from the
        # segment's first stake (an upright stake label as far as the band's
        # inset left of it) to its last, and no band line runs through one;
        # the vertical curves' elements over the design line.
        profile = self.read("profile.dxf")
        sheets = profile_sheets(profile)
        self.assertGreaterEqual(len(sheets), 2)
        curve_texts = 0
        for n, sheet in enumerate(sheets, 1):
            boxes = sheet["boxes"]
            self.assertGreater(len(boxes), 50)
            self.assertEqual([(a, b) for a, b in sheettext.covering_pairs(boxes)], [], "sheet %d" % n)
            inner = sheet["inner"]
            rows = sheet["rows"]
            spans = [(min(e.dxf.start.x, e.dxf.end.x), max(e.dxf.start.x, e.dxf.end.x), e.dxf.start.y)
                     for e in sheet["lines"] if abs(e.dxf.start.y - e.dxf.end.y) < 1e-9]
            for box in boxes:
                x0, y0, x1, y1 = box_extent(box)
                where = "sheet %d: %r" % (n, box)
                self.assertTrue(inner.extmin.x <= x0 and x1 <= inner.extmax.x and inner.extmin.y <= y0
                                and y1 <= inner.extmax.y, where)
                layer = box.entity.dxf.layer
                if layer.startswith("纵断"):
                    self.assertLessEqual(y1, sheet["strip"] + 1e-6, where)
                if layer == "纵断_变坡点" and box.text.startswith("R="):
                    curve_texts += 1
                    below = line_heights(sheet["design"], x0, x1)
                    self.assertTrue(below, where)
                    self.assertGreater(y0, max(below), where)
                if layer != "纵断_分栏文字":
                    continue
                row = [r for r in rows if r[1] - 1e-6 <= y0 and y1 <= r[0] + 1e-6]
                self.assertEqual(len(row), 1, where)
                inset = BAND_INSET if abs(box.entity.dxf.rotation - 90) < 1e-6 else 0.0
                self.assertTrue(any(abs(y - row[0][1]) < 1e-6 and a - inset - 1e-6 <= x0 and x1 <= b + 1e-6
                                    for a, b, y in spans), where + " past its row " + row[0][2])
                for line in sheet["lines"]:
                    self.assertFalse(sheettext.crosses(box, tuple(line.dxf.start), tuple(line.dxf.end)),
                                     "%s crossed at %s" % (where, tuple(line.dxf.start)))
        # Both vertical curves' elements (or as many as the road has).
        self.assertGreaterEqual(curve_texts, getattr(self, "curves", 2))

    def test_profile_sheets_bands_run_from_their_titles_first_stake_to_its_last(self):
        # Each profile sheet's 桩号 row, read from the left: its first label
        # the title's first stake, its last the title's last (a sheet break's
        # column on both sheets it joins).
        profile = self.read("profile.dxf")
        frames = dict(sheet_frames(profile))
        sheets = profile_sheets(profile)
        titled = sheet_titles(profile)
        self.assertEqual(len(titled), len(sheets))
        for page, stakes, at in titled:
            box = frames[at]
            (sheet,) = [s for s in sheets if box.inside(s["inner"].extmin) and box.inside(s["inner"].extmax)]
            start, end = stake_value(stakes[0]), stake_value(stakes[-1])
            top, bottom, _ = [r for r in sheet["rows"] if r[2] == "桩号"][0]
            labels = sorted((box_extent(b)[0], b.text) for b in sheet["boxes"]
                            if b.entity.dxf.layer == "纵断_分栏文字" and bottom < box_extent(b)[1] < top)
            self.assertGreater(len(labels), 2, "sheet %d" % page)
            first, last = (stake_within(labels[i][1], start, end) for i in (0, -1))
            self.assertAlmostEqual(first, start, delta=0.0005, msg="sheet %d: %r" % (page, labels[:2]))
            self.assertAlmostEqual(last, end, delta=0.0005, msg="sheet %d: %r" % (page, labels[-2:]))

    def test_no_two_texts_of_a_drawing_cover_each_other(self):
        # Every drawing the job saves as a sheet: no text of it, in whatever
        # part of it, covers another (their boxes as a CAD font draws them).
        covering = {}
        for name in ("road", "profile", "sections", "earthwork", "plan"):
            boxes = sheettext.boxes(self.read(name + ".dxf").modelspace())
            self.assertGreater(len(boxes), 10, name)
            covering[name] = sheettext.covering_pairs(boxes)
        self.assertEqual({name: pairs for name, pairs in covering.items() if pairs}, {})

    def test_profile_stake_band_holds_the_plan_curves_feature_stakes(self):
        # The plan's curve points (where the centre line's pieces of road.dxf
        # meet and its arcs' middles) are stakes of the profile's 桩号 band,
        # on one of its sheets.
        features = axis_feature_stakes(self.read("road.dxf"), road_start(self.road))
        self.assertGreaterEqual(len(features), 10)
        band = band_stakes(profile_sheets(self.read("profile.dxf")))
        for s in features:
            self.assertLess(min(abs(s - b) for b in band), 0.0015, "stake %.3f: %s" % (s, sorted(band)))

    def test_plan_stake_labels_stay_in_the_drawings_after_the_road(self):
        # The stake labels of road.dxf, every one where it stood, in the
        # drawings made from it after the profile's stake definition.
        labels = stake_labels(self.read("road.dxf"))
        self.assertGreaterEqual(len(labels), 15)
        for name in ("profile.dxf", "sections.dxf", "earthwork.dxf"):
            self.assertEqual(stake_labels(self.read(name)), labels, name)

    def test_lowest_point_mark_stands_at_the_sags_parabola_bottom(self):
        # The sag's parabola y = x^2 / (2 R) from its start, T = R |g2 - g1| / 2
        # before the grade point, has the grade g1 + x / R: level at x = R |g1|.
        grades = read_grade_file(self.road)
        (s0, z0, _), (s1, z1, r), (s2, z2, _) = grades[:3]
        g1, g2 = (z1 - z0) / (s1 - s0), (z2 - z1) / (s2 - s1)
        t = r * (g2 - g1) / 2
        x = r * abs(g1)
        stake, elevation = s1 - t + x, z1 - g1 * t + g1 * x + x * x / (2 * r)
        msp = self.read("profile.dxf").modelspace()
        self.assertEqual(len([e for e in msp.query("TEXT") if e.dxf.text == "最低点"]), 1)
        # The mark's triangle points up at the lowest point.
        marks = [list(e.get_points("xy")) for e in msp.query("LWPOLYLINE[layer=='纵断_标注']")]
        self.assertEqual(len(marks), 1)
        low = max(marks[0], key=lambda p: p[1])
        # The sheet's scales from its own drawing: the stake texts' spacing
        # across, the design line's rise between its start (the grade file's
        # first point) and a stake on the straight between the curves.
        texts = list(msp.query("TEXT"))
        header = min((e for e in msp.query("INSERT") if e.dxf.name == "kvvrzdbt"),
                     key=lambda e: abs(e.dxf.insert.y - low[1]))
        names = {v.dxf.text: text_at(v).y for v in header.virtual_entities() if v.dxftype() == "TEXT"}
        stake_x = {stake_value(e.dxf.text): text_at(e).x for e in texts
                   if abs(text_at(e).y - names["桩号"]) < 1e-6 and text_at(e).x > header.dxf.insert.x}
        # The first band stake past the sag's curve, on the grade line.
        straight = min(s for s in stake_x if s1 + t < s < s2 and not grade_elevation(grades, s)[1])
        across = (stake_x[straight] - stake_x[s0]) / (straight - s0)
        line = min((list(e.get_points("xy")) for e in msp.query("LWPOLYLINE[layer=='纵断_设计线']")),
                   key=lambda points: min(math.hypot(p[0] - low[0], p[1] - low[1]) for p in points))
        start = line[0]
        # On the straight the drawn line is straight between its vertices.
        ax = start[0] + (straight - s0) * across
        (px, py), (qx, qy) = next((p, q) for p, q in zip(line, line[1:]) if p[0] <= ax <= q[0])
        height = (py + (qy - py) * (ax - px) / (qx - px) - start[1]) / (z1 + g2 * (straight - s1) - z0)
        self.assertAlmostEqual(s0 + (low[0] - start[0]) / across, stake, delta=0.0005)
        self.assertAlmostEqual(z0 + (low[1] - start[1]) / height, elevation, delta=0.0005)
        self.assertAlmostEqual(stake, self.lowest_point[0], delta=0.0005)
        self.assertAlmostEqual(elevation, self.lowest_point[1], delta=0.0005)


    def test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines(self):
        # Every sheet of profile.dxf as its reader sees it: no grade point's
        # elevation, no "最低点" or lowest point's elevation and no text of a
        # vertical curve's labels (its elements, its grade point's stake and
        # elevation) crosses the tangents, the design line, the ground line
        # or a line or circle of the marks (another mark's leader, circle or
        # triangle, a curve's bracket); each curve's bracket stands above its
        # grade point's circle and elevation, its drop line ending over
        # them, and its elements under the top of the ruler beside them.
        msp = self.read("profile.dxf").modelspace()
        strokes = profile_strokes(msp, PROFILE_LINES + PROFILE_MARKS)
        texts = profile_mark_texts(msp)
        self.assertGreater(len(texts), 5)
        for box in texts:
            crossed = [st for st in strokes if sheettext.crosses(box, *st)]
            self.assertEqual(crossed, [], "%r crossed" % box)
        rulers = profile_rulers(msp)
        drops = [e for e in msp.query("LINE[layer=='纵断_变坡点']") if abs(e.dxf.start.x - e.dxf.end.x) < 1e-9]
        curves = 0
        for circle in msp.query("CIRCLE[layer=='纵断_变坡点']"):
            c = circle.dxf.center
            drop = [d for d in drops if abs(d.dxf.start.x - c.x) < 1e-6 and min(d.dxf.start.y, d.dxf.end.y) > c.y]
            if not drop:
                continue  # a grade point without a curve, or one the sheet's edge cuts
            curves += 1
            bottom = min(drop[0].dxf.start.y, drop[0].dxf.end.y)
            top = max(drop[0].dxf.start.y, drop[0].dxf.end.y)
            # Its elevation: the level number nearest its circle.
            number = min((b for b in texts if b.entity.dxf.layer == "纵断_变坡点" and abs(b.entity.dxf.rotation) < 1e-9
                          and not b.text.startswith("R=")),
                         key=lambda b: min(math.dist((c.x, c.y), p) for p in b.corners))
            where = "the curve at (%.3f, %.3f)" % (c.x, c.y)
            self.assertGreater(bottom, max(c.y + circle.dxf.radius, box_extent(number)[3]), where)
            # Its elements: the nearest over the drop line across its top
            # (over a short sag's ticks, and end lines, where they stand
            # under them).
            elements = sorted((b for b in texts if b.text.startswith("R=") and box_extent(b)[1] > top - 1e-6
                               and box_extent(b)[0] <= c.x <= box_extent(b)[2]), key=lambda b: box_extent(b)[1])
            self.assertTrue(elements, where)
            # The ruler of its segment: the nearest on its left whose height
            # holds the grade point.
            ruler_top = min((r for r in rulers if r[0] <= c.x and r[1] <= c.y <= r[2]), key=lambda r: c.x - r[0])[2]
            self.assertLessEqual(box_extent(elements[0])[3], ruler_top + 1e-6, where)
        self.assertGreaterEqual(curves, getattr(self, "curves", 2))

    # The stakes of the crests whose labels the profile drawing says have
    # no room under their ruler's top.
    crests_without_room = ()

    def test_profile_drawing_names_each_crest_whose_labels_its_ruler_cannot_hold_once(self):
        printed = "".join(run.stdout for script, run in self.runs if script == "profile.scr")
        named = re.findall(r"竖曲线(\S+?)的标注在标尺内放不下，压在变坡点上：标尺高度不够，请加大标尺高度。", printed)
        self.assertEqual(sorted(named), sorted(self.crests_without_room), printed[-3000:])

    def test_profile_marks_stand_clear_of_every_text_and_line_of_their_profile(self):
        # Every text of the profiles of profile.dxf as its reader sees it:
        # each grade point's number (with or without a curve), the lowest
        # point's number and "最低点", each curve's elements, stake and
        # elevation and each grade label stands a tenth of its height or more
        # from every other text of the profile (the other marks and labels,
        # the bands), no line of the profile (the grid behind them aside:
        # the ground line, the design line, the tangents, the marks' circles,
        # leaders and triangles, the curves' brackets and drop lines, the
        # band lines) runs through it, and it stands inside its segment's
        # grid, over the band table from the segment's first stake to its
        # last and within its ruler's height (each band text stands inside
        # its row, clear of the band lines:
        # test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong).
        msp = self.read("profile.dxf").modelspace()
        texts = [b for b in sheettext.boxes(msp.query("TEXT")) if b.entity.dxf.layer.startswith("纵断")]
        shapes = [shapely.geometry.Polygon(b.corners) for b in texts]
        layers = {e.dxf.layer for e in msp if e.dxf.layer.startswith("纵断") and e.dxf.layer != "纵断_高程网格"}
        strokes = profile_strokes(msp, layers)
        grids = profile_grids(msp)
        self.assertTrue(grids)
        marks = [i for i, b in enumerate(texts) if b.entity.dxf.layer in PROFILE_TEXTS]
        self.assertGreaterEqual(len([i for i in marks if texts[i].text.startswith("R=")]), getattr(self, "curves", 2))
        self.assertGreaterEqual(len([i for i in marks if texts[i].text.endswith("%")]), 2)
        self.assertGreaterEqual(len(marks), 3)
        near, crossed, outside = [], [], []
        for i in marks:
            box = texts[i]
            gap = box.height / 10
            near += ["%r %.3f from %r" % (box, shapes[i].distance(shapes[j]), texts[j]) for j in range(len(texts))
                     if j != i and shapes[i].distance(shapes[j]) < gap]
            x0, y0, x1, y1 = box_extent(box)
            middle = (x0 + x1) / 2
            grid = [g for g in grids if g[0] - 1e-6 <= middle <= g[2] + 1e-6 and g[1] - 1e-6 <= y0 and y1 <= g[3] + 1e-6]
            if not any(g[0] - 1e-6 <= x0 and x1 <= g[2] + 1e-6 for g in grid):
                outside.append("%r (%.3f, %.3f)-(%.3f, %.3f) off %r" % (box, x0, y0, x1, y1, grids))
            crossed += ["%r by %r" % (box, st) for st in strokes if sheettext.crosses(box, *st)]
        self.assertEqual(near, [])
        self.assertEqual(crossed, [])
        self.assertEqual(outside, [])

    def test_cross_sections_stand_on_the_ground_sections_with_their_boards_slopes_and_areas(self):
        grades = read_grade_file(self.road)
        ground = read_ground_sections(os.path.join(self.job, "road.bghn"))
        boards = read_standard_section(self.road)
        sections = drawn_sections(self.read("sections.dxf"))
        # A section at every stake of the ground sections and at every
        # stake of the superelevation's rows.
        curves = read_superelevation(self.road)
        super_stakes = {round(row[0], 3) for curve in curves for row in curve}
        self.assertEqual(sorted(sections), sorted(set(ground) | super_stakes))
        fills = cuts = cuts_with_ditch = 0
        turned = {"left": 0, "right": 0}
        for stake, (labels, sides) in sorted(sections.items()):
            msg = "stake %.3f" % stake
            slopes = board_slopes(curves, stake)
            design_centre = float(labels["Hs"])
            self.assertAlmostEqual(design_centre, grade_elevation(grades, stake)[0], delta=0.0005 + 1e-9, msg=msg)
            # The ground sections between the file's are the calculation's.
            centre, points = ground.get(stake, (None, None))
            if centre is not None:
                self.assertAlmostEqual(float(labels["ground"]), centre, delta=0.0005 + 1e-9, msg=msg)
            fill = cut = 0.0
            for side, (drawn_ground, drawn_design, slope) in sides.items():
                # The ground line is the file's section, the design line the
                # boards from the design elevation, both to a millimetre.
                sign = -1 if side == "left" else 1
                if centre is not None:
                    surveyed = [(0.0, centre)] + sorted((sign * o, z) for o, z in points if o * sign > 0)
                    self.assertEqual(len(drawn_ground), len(surveyed), msg)
                    for (x, y), (o, z) in zip(drawn_ground, surveyed):
                        self.assertAlmostEqual(x, o, delta=0.001, msg=msg)
                        self.assertAlmostEqual(y + design_centre, z, delta=0.001, msg=msg)
                mine = None if slopes is None else slopes[0 if side == "left" else 1]
                design, subgrade = side_profile(boards, design_centre, mine)
                self.assertEqual(len(drawn_design), len(design), msg)
                for (x, y), (o, z) in zip(drawn_design, design):
                    self.assertAlmostEqual(x, o, delta=0.001, msg=msg)
                    self.assertAlmostEqual(y + design_centre, z, delta=0.001, msg=msg)
                if mine is not None:
                    # The carriageway's crossfall on the curve is the
                    # superelevation's at the stake.
                    (ax, ay), (bx, by) = drawn_design[0], drawn_design[1]
                    crossfall = (by - ay) / (bx - ax) * 100
                    self.assertAlmostEqual(crossfall, mine[0], delta=0.01, msg=msg)
                    turned[side] += abs(crossfall - boards[0][1]) > 1
                # The slope runs from the design line's edge to its toe on
                # the ground line, at the fill slope, or in a cut behind the
                # ditch from the edge at the cut slope.
                (x0, y0), (x1, y1) = slope[0], slope[-1]
                cutting = y1 > y0
                if cutting:
                    cuts_with_ditch += 1
                    self.assertEqual(len(slope), len(DITCH) + 2, msg)
                    for (x, y), (dx, dy) in zip(slope[1:], DITCH):
                        self.assertAlmostEqual(x, x0 + dx, delta=0.001, msg=msg)
                        self.assertAlmostEqual(y, y0 + dy, delta=0.001, msg=msg)
                else:
                    self.assertEqual(len(slope), 2, msg)
                (xs, ys) = slope[-2]
                ratio = (x1 - xs) / abs(y1 - ys)
                self.assertAlmostEqual(ratio, CUT_SLOPE if cutting else FILL_SLOPE, delta=0.001, msg=msg)
                at = next(a[1] + (b[1] - a[1]) * (x1 - a[0]) / (b[0] - a[0])
                          for a, b in zip(drawn_ground, drawn_ground[1:]) if a[0] <= x1 <= b[0])
                self.assertAlmostEqual(y1, at, delta=0.001, msg=msg)
                # Fill and cut: between the drawn ground and the subgrade
                # under the drawn design line, closed by the ditch and the
                # slope.
                bottom = subgrade + [(x, y + design_centre) for x, y in slope]
                groundline = [(x, y + design_centre) for x, y in drawn_ground]
                above, below = between(groundline, bottom)
                cut += above
                fill += below
            self.assertAlmostEqual(float(labels["At"]), fill, delta=0.0015, msg=msg)
            self.assertAlmostEqual(float(labels["Aw"]), cut, delta=0.0015, msg=msg)
            fills += fill > 1
            cuts += cut > 1
        # The valley is filled and the rise cut; both curves' stakes are
        # turned from the crown on both sides.
        self.assertGreater(fills, 3)
        self.assertGreater(cuts, 3)
        self.assertGreater(cuts_with_ditch, 6)
        self.assertGreaterEqual(min(turned.values()), 4)

    def test_cross_sections_lie_within_their_sheet_frames(self):
        msp = self.read("sections.dxf").modelspace()
        boxes = [bbox.extents([frame]) for frame in msp.query("INSERT[layer=='PP-PM-TK']")]
        self.assertGreater(len(boxes), 1)
        lines = [e for layer in ("VR-HDM-ZRX", "VR-HDM-LMX", "VR-HDM-BPX")
                 for e in msp.query("LWPOLYLINE[layer=='%s']" % layer)]
        self.assertGreater(len(lines), 0)
        for line in lines:
            points = [p[:2] for p in line.get_points()]
            self.assertTrue(any(all(box.extmin.x <= x <= box.extmax.x and box.extmin.y <= y <= box.extmax.y
                                    for x, y in points) for box in boxes),
                            "%s at (%.1f, %.1f)" % (line.dxf.layer, points[0][0], points[0][1]))
        # The sections' texts stand inside a frame's inner border (the
        # frame's second rectangle, outside its line's width), a tall fill's
        # bottom row too: a justified text at most its height below its
        # alignment point.
        inners = []
        for frame in msp.query("INSERT[layer=='PP-PM-TK']"):
            rectangles = sorted((bbox.extents([v]) for v in frame.virtual_entities() if v.dxftype() == "LWPOLYLINE"),
                                key=lambda b: -b.size.x * b.size.y)
            inners.append(rectangles[1])
        texts = list(msp.query("TEXT[layer=='VR-HDM-ZXX']"))
        self.assertGreater(len(texts), 0)
        for t in texts:
            at = text_at(t)
            low, high = at.y - t.dxf.height, at.y + t.dxf.height
            self.assertTrue(any(box.extmin.x < at.x < box.extmax.x and box.extmin.y < low and high < box.extmax.y
                                for box in inners), "%s at (%.1f, %.1f)" % (t.dxf.text, at.x, at.y))

    def test_cross_section_labels_stand_as_a_reader_puts_them_and_do_not_overlap_in_the_picture(self):
        # Every label of the sections (stake, "name = value" texts, ground
        # elevation) stands in sections.svg where a reader of sections.dxf
        # puts it: a right-aligned label ends at its alignment point, a
        # centred one is centred on it, a top-aligned one hangs from it. And
        # no label runs into another (boxes may touch, by a hundredth of a
        # text's height).
        labels = list(self.read("sections.dxf").modelspace().query("TEXT[layer=='VR-HDM-ZXX']"))
        drawn = {}
        for text, box in svg_text_boxes(os.path.join(self.job, "sections.svg")):
            drawn.setdefault(text, []).append(box)
        checked = 0
        for t in labels:
            if t.dxf.rotation != 0 or t.dxf.halign in (3, 5):
                continue
            at, h = text_at(t), t.dxf.height
            # The share of the width before the anchor and its height above
            # the base line.
            share = {1: 0.5, 2: 1.0, 4: 0.5}.get(t.dxf.halign, 0.0)
            rise = h * (0.5 if t.dxf.halign == 4 else {1: -0.2, 2: 0.5, 3: 1.0}.get(t.dxf.valign, 0.0))

            def misfit(box):
                x0, y0, x1, y1 = box  # the picture's y runs down: its base line is -y1
                return math.hypot(x0 + share * (x1 - x0) - at.x, -y1 + rise - at.y)

            self.assertIn(t.dxf.text, drawn)
            best = min(drawn[t.dxf.text], key=misfit)
            self.assertLess(misfit(best), h / 100, "%r (%d, %d) at (%.3f, %.3f) drawn at %s"
                            % (t.dxf.text, t.dxf.halign, t.dxf.valign, at.x, at.y, best))
            checked += 1
        self.assertGreater(checked, len(labels) // 2)
        boxes = sorted(((text, box) for text, found in drawn.items() for box in found
                        if text in {t.dxf.text for t in labels}), key=lambda b: b[1][0])
        for i, (text, (x0, y0, x1, y1)) in enumerate(boxes):
            margin = (y1 - y0) / 100
            for other, (u0, v0, u1, v1) in boxes[i + 1:]:
                if u0 >= x1 - margin:
                    break
                overlap = min(x1, u1) - max(x0, u0) > margin and min(y1, v1) - max(y0, v0) > margin
                self.assertFalse(overlap, "%r at (%.1f, %.1f) overlaps %r at (%.1f, %.1f)"
                                 % (text, x0, -y1, other, u0, -v1))

    def test_cross_section_texts_stand_clear_of_the_sections_lines_and_of_each_other_inside_their_frames(self):
        # Every text of a section (stake, "name = value" rows, the centre
        # ground's elevation) as a reader's box: no line of its section or
        # of another on the sheets (ground, design line, subgrade, slopes
        # and ditches, centre line) runs through it or within a tenth of
        # its height, no other text covers it, and it stands inside the
        # inner border of the frame that holds its section's centre line.
        from ezdxf import bbox
        doc = self.read("sections.dxf")
        msp = doc.modelspace()
        groups = [a.dxf.name for a in doc.appids if a.dxf.name.startswith("HDMGroupEnt_")]
        found = sheettext.boxes(msp.query("TEXT[layer=='VR-HDM-ZXX']"))
        self.assertGreater(len(found), 0)
        segments = section_segments(msp, groups)
        owners = {id(box): section_of(box.entity, groups) for box in found}
        self.assertNotIn(None, owners.values())
        self.assertEqual(set(owners.values()), set(segments))
        hits = texts_on_lines(found, [s for lines in segments.values() for s in lines])
        self.assertEqual(["%r on (%.3f, %.3f)-(%.3f, %.3f)" % (box, *a, *b) for box, (a, b) in hits], [])
        self.assertEqual([(a, b) for a, b in sheettext.covering_pairs(found)], [])
        inners = []
        for frame in msp.query("INSERT[layer=='PP-PM-TK']"):
            rectangles = sorted((bbox.extents([v]) for v in frame.virtual_entities() if v.dxftype() == "LWPOLYLINE"),
                                key=lambda b: -b.size.x * b.size.y)
            inners.append(rectangles[1])

        def holding(points):
            return [i for i, b in enumerate(inners)
                    if all(b.extmin.x < x < b.extmax.x and b.extmin.y < y < b.extmax.y for x, y in points)]

        for box in found:
            key = doc.entitydb.get(owners[id(box)])
            frames = holding(box.corners)
            self.assertEqual(len(frames), 1, repr(box))
            self.assertEqual(frames, holding([(key.dxf.start.x, key.dxf.start.y), (key.dxf.end.x, key.dxf.end.y)]), repr(box))

    def check_earthwork(self, source, stakes, volumes, total):
        """One form of the earthwork table against the drawn sections: its
        areas are theirs, each interval's volumes the average of its end
        areas times its length (to the areas' and volumes' three
        decimals), the totals the sums of the volumes."""
        areas = {stake: (float(labels["At"]), float(labels["Aw"]))
                 for stake, (labels, _) in drawn_sections(self.read("sections.dxf")).items()}
        self.assertEqual([round(s, 3) for s, _, _ in stakes], sorted(areas), source)
        for stake, fill, cut in stakes:
            self.assertEqual((fill, cut), areas[round(stake, 3)], "%s: stake %.3f" % (source, stake))
        self.assertEqual(len(volumes), len(stakes) - 1, source)
        for (s0, f0, c0), (s1, f1, c1), (fill, cut) in zip(stakes, stakes[1:], volumes):
            length = s1 - s0
            rounding = 0.0005 * length + 0.0005 + 1e-9
            self.assertAlmostEqual(fill, (f0 + f1) / 2 * length, delta=rounding, msg="%s: %.3f" % (source, s0))
            self.assertAlmostEqual(cut, (c0 + c1) / 2 * length, delta=rounding, msg="%s: %.3f" % (source, s0))
        self.assertAlmostEqual(total[0], sum(f for f, _ in volumes), delta=0.0005 * len(volumes), msg=source)
        self.assertAlmostEqual(total[1], sum(c for _, c in volumes), delta=0.0005 * len(volumes), msg=source)
        self.assertGreater(total[0], 1000, source)
        self.assertGreater(total[1], 1000, source)

    def test_earthwork_table_drawn_and_in_its_workbook_sums_the_sections(self):
        columns, total_row = drawn_earthwork_table(self.read("earthwork.dxf"))
        self.assertIsNotNone(total_row)
        # The volume columns end with the totals.
        fills, cuts = [float(v) for v in columns["填方量"]], [float(v) for v in columns["挖方量"]]
        stakes = [(table_stake(s), float(f), float(c))
                  for s, f, c in zip(columns["桩号"], columns["填方面积"], columns["挖方面积"])]
        self.check_earthwork("earthwork.dxf", stakes, list(zip(fills[:-1], cuts[:-1])), (fills[-1], cuts[-1]))
        stakes, volumes, total = xlsx_earthwork_table(os.path.join(self.job, "土方计算表.xlsx"))
        self.check_earthwork("土方计算表.xlsx", [(table_stake(s), f, c) for s, f, c in stakes], volumes, total)

    def test_earthwork_table_and_workbook_write_every_stake_with_its_kilometre(self):
        # A row of the earthwork table is read alone: every stake of the
        # drawn table and of 土方计算表.xlsx has its kilometre ("K1+160",
        # between whole kilometres too), and the rows' stakes are the
        # sections' (the stakes of road.bghn and of the superelevation's
        # rows), in road order.
        sections = self.section_stakes()
        columns, _ = drawn_earthwork_table(self.read("earthwork.dxf"))
        rows, _, _ = xlsx_earthwork_table(os.path.join(self.job, "土方计算表.xlsx"))
        for source, texts in (("earthwork.dxf", columns["桩号"]), ("土方计算表.xlsx", [s for s, _, _ in rows])):
            self.assertEqual([t for t in texts if not FULL_STAKE.match(t)], [], source)
            self.assertEqual([round(stake_value(t), 3) for t in texts], sections, source)

    def test_curve_elements_table_and_ip_list_texts_fit_their_cells(self):
        # In road.dxf the curve elements table's every text stands inside
        # its cell (the cell its rules give around its middle), no two of its
        # texts cover each other, its angles carry the degree sign; the IP
        # list's texts end before the next column's begin. Text boxes as a
        # CAD font draws them (sheettext).
        msp = self.read("road.dxf").modelspace()
        outlines = [e for e in msp.query("POLYLINE[layer=='TABLE']")]
        self.assertEqual(len(outlines), 1, "one page of the curve elements table")
        corners = [v.dxf.location for v in outlines[0].vertices]
        left, right = min(p.x for p in corners), max(p.x for p in corners)
        bottom, top = min(p.y for p in corners), max(p.y for p in corners)
        across, down = rulings(e for e in msp.query("LINE[layer=='TABLE']")
                               if left - 1e-6 <= min(e.dxf.start.x, e.dxf.end.x) and max(e.dxf.start.x, e.dxf.end.x) <= right + 1e-6
                               and bottom - 1e-6 <= min(e.dxf.start.y, e.dxf.end.y) and max(e.dxf.start.y, e.dxf.end.y) <= top + 1e-6)
        across += [(bottom, left, right), (top, left, right)]
        down += [(left, bottom, top), (right, bottom, top)]
        found = [b for b in sheettext.boxes(msp.query("TEXT[layer=='TABLE']"))]
        table = [b for b in found if bottom < sum(p[1] for p in b.corners) / 4 < top]
        self.assertGreater(len(table), 100)
        for box in table:
            x0, y0, x1, y1 = box_extent(box)
            cell = cell_around((x0 + x1) / 2, (y0 + y1) / 2, across, down)
            self.assertNotIn(None, cell, repr(box))
            margin = box.height / 100
            self.assertTrue(cell[0] - margin <= x0 and x1 <= cell[2] + margin and cell[1] - margin <= y0 and y1 <= cell[3] + margin,
                            "%r past its cell (%.3f, %.3f)-(%.3f, %.3f)" % (box, cell[0], cell[1], cell[2], cell[3]))
        self.assertEqual(sheettext.covering_pairs(table), [])
        # Every angle "78°32'27\"" of the units' turns and the azimuths of
        # their start, middle and end: three or four a unit.
        units = sum(1 for b in table if b.text in ("直线", "圆曲线", "回旋线"))
        self.assertGreater(units, 0)
        angles = [b.text for b in table if re.fullmatch(r"\d+[°d]\d+'\d+\"", b.text)]
        self.assertGreaterEqual(len(angles), 3 * units)
        self.assertEqual([a for a in angles if "°" not in a], [])
        # The IP list above the table: its lines of columns a heading apart.
        listed = [b for b in found if sum(p[1] for p in b.corners) / 4 > top]
        self.assertGreater(len(listed), 9)
        self.assertEqual(sheettext.covering_pairs(listed), [])
        rows = {}
        for b in listed:
            rows.setdefault(round(b.entity.dxf.insert.y, 3), []).append(b)
        for line in rows.values():
            line.sort(key=lambda b: b.entity.dxf.insert.x)
            for b, after in zip(line, line[1:]):
                self.assertLess(box_extent(b)[2], after.entity.dxf.insert.x, "%r runs into %r" % (b, after))

    def test_earthwork_table_texts_stand_in_their_cells_clear_of_the_rules(self):
        # In earthwork.dxf no rule of the grids runs through a text of the
        # table, and each stands inside its grid: the stakes and areas on
        # their lines, the volumes between two stations in the cells of the
        # volume columns, the totals on their line.
        msp = self.read("earthwork.dxf").modelspace()
        grids = [e for e in msp.query("INSERT") if e.dxf.name.startswith("bl_tfjsb")]
        self.assertGreater(len(grids), 0)
        checked = stakes = 0
        texts = sheettext.boxes(msp.query("TEXT"))
        for grid in grids:
            lines = [v for v in grid.virtual_entities() if v.dxftype() == "LINE"]
            xs = [p.x for v in lines for p in (v.dxf.start, v.dxf.end)]
            ys = [p.y for v in lines for p in (v.dxf.start, v.dxf.end)]
            for box in texts:
                x0, y0, x1, y1 = box_extent(box)
                if not (min(xs) < (x0 + x1) / 2 < max(xs) and min(ys) < (y0 + y1) / 2 < max(ys)):
                    continue
                self.assertTrue(min(xs) <= x0 and x1 <= max(xs), "%r past the table" % box)
                for v in lines:
                    self.assertFalse(sheettext.crosses(box, tuple(v.dxf.start)[:2], tuple(v.dxf.end)[:2]),
                                     "%r under the rule %s-%s" % (box, v.dxf.start, v.dxf.end))
                checked += 1
                stakes += 1 if re.fullmatch(r"(K\d+)?\+\d{3}(\.\d+)?", box.text) else 0
        # A table's stations, three texts each, and the two volumes between
        # each two of them.
        self.assertGreater(stakes, 10)
        self.assertGreaterEqual(checked, 5 * stakes - 2 * len(grids))

    def test_earthwork_workbook_holds_its_texts_as_the_sheet_shows_them(self):
        # No cell of 土方计算表.xlsx (read with openpyxl) holds a control
        # character: the title's and the total's characters stand spaced.
        sheet = openpyxl.load_workbook(os.path.join(self.job, "土方计算表.xlsx"))["土方计算表"]
        texts = [c.value for row in sheet.iter_rows() for c in row if isinstance(c.value, str)]
        self.assertEqual([t for t in texts if any(ord(c) < 0x20 for c in t)], [])
        self.assertIn("土  方  计  算  表", texts)
        self.assertIn("本 段 合 计", texts)

    def test_pictures_keep_lines_thinner_than_texts_and_have_a_font_for_their_chinese(self):
        # Each SVG of the job draws its lines in the drawing's units, at
        # most half as wide as its smallest text is high, so that no zoom
        # lets a line hide a text; and an installed font (fontconfig's
        # fc-list, which rsvg-convert draws with) holds every Chinese
        # character its texts show.
        fc_list = shutil.which("fc-list")
        for name in ("road", "terrain", "profile", "sections", "earthwork", "plan"):
            path = os.path.join(self.job, name + ".svg")
            widths, heights = svg_strokes_and_texts(path)
            self.assertGreater(len(widths), 0, name)
            self.assertGreater(len(heights), 0, name)
            self.assertLess(max(widths), min(heights) / 2, name)
            chinese = sorted(c for c in svg_characters(path) if sheettext.is_cjk(c))
            self.assertGreater(len(chinese), 0, name)
            if fc_list is None:
                if oracles_required():
                    self.fail("fc-list (fontconfig) is not installed")
                continue
            fonts = subprocess.run([fc_list, ":charset=" + " ".join("%x" % ord(c) for c in chinese), "family"],
                                   capture_output=True, text=True).stdout
            if not fonts.strip():
                missing = [c for c in chinese if not subprocess.run([fc_list, ":charset=%x" % ord(c), "family"],
                                                                    capture_output=True, text=True).stdout.strip()]
                self.fail("%s.svg: no installed font draws %s" % (name, "".join(missing) or "all of " + "".join(chinese)))

    def test_plan_edges_lie_at_the_standard_sections_offsets_along_the_whole_road(self):
        line = road_line(self.read("road.dxf"), road_start(self.road))
        length = sum(a.distance(b) for a, b in zip(line, line[1:]))
        offsets = standard_offsets(self.road)
        self.assertEqual(sorted(offsets), [-10.0, -7.0, 7.0, 10.0])
        points = edge_points(self.read("plan.dxf"))
        self.assertGreater(len(points), 0, "the plan shows the road's edges")
        # Every edge point stands at one of the boards' offsets (arcs and
        # spirals included) ...
        covered = {o: set() for o in offsets}
        station_offset = Stations(line)
        for p in points:
            stake, off = station_offset(p.x, p.y)
            nearest = min(offsets, key=lambda o: abs(o - off))
            self.assertLess(abs(off - nearest), 0.005, "(%.3f, %.3f) at K%.3f, %.4f from the centre line" % (p.x, p.y, stake, off))
            covered[nearest].add(int(stake // 2))
        # ... and each offset has its edge along the whole road.
        for o in offsets:
            missing = [2 * k for k in range(int(length // 2)) if k not in covered[o]]
            self.assertEqual(missing, [], "no edge at %.1f m near these stakes" % o)

    def test_plan_entities_name_their_layout_and_boundary_takes_the_area_around_a_pick(self):
        """On the plan with every curve shown and two lines across the left
        sidewalk band: a filter on the layout (group 410) selects what ezdxf
        finds in the layout, and BOUNDARY picked in the band makes the one
        outline shapely finds around the pick among the same curves."""
        line = road_line(self.read("road.dxf"), road_start(self.road))
        plan = self.read("plan.dxf")
        sheet = next(name for name in plan.layout_names() if name != "Model" and len(plan.layout(name)))
        across = [(left_of(line, s, 6), left_of(line, s, 11)) for s in (60, 230)]
        pick = left_of(line, 100, 8.5)
        at = lambda p: "%.6f,%.6f" % p
        steps = ['(setvar "CMDECHO" 0)', '(command "open" "plan.dxf")', "ZOOM E"]
        steps += ['(command "line" "%s" "%s" "")' % (at(a), at(b)) for a, b in across]
        for name in ("Model", sheet):
            steps.append('(princ (strcat "\\nLayout %s: " (itoa (sslength (ssget "X" (list (cons 410 "%s")))))))'
                         % (name, name))
        steps += ['(princ (strcat "\\nLast: " (cdr (assoc 410 (entget (entlast))))))', "BOUNDARY", at(pick), "",
                  '(command "saveas" "planboundary.dxf")', "QUIT", ""]
        script = os.path.join(self.work, "planboundary.scr")
        with open(script, "w") as f:
            f.write("\n".join(steps))
        run = subprocess.run([os.path.join(BUILD, "bin", "cadhost"), "--load", "dbframe", "--load", "roadcore",
                              "--load", "planworks", "--script", script],
                             cwd=self.job, env=self.env, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])
        self.assertIn("Layout Model: %d" % (len(plan.modelspace()) + 2), run.stdout)
        self.assertIn("Layout %s: %d\n" % (sheet, len(plan.layout(sheet))), run.stdout)
        self.assertIn("Last: Model", run.stdout)
        self.assertIn("BOUNDARY created 1 polyline", run.stdout)
        after = ezdxf.readfile(os.path.join(self.job, "planboundary.dxf"))
        before = {e.dxf.handle for e in plan.modelspace()}
        made = [e for e in after.modelspace() if e.dxf.handle not in before and e.dxftype() == "LWPOLYLINE"]
        self.assertEqual(len(made), 1)
        sagitta = 0.0001
        outline = shapely.geometry.Polygon([(p.x, p.y) for p in piece_points(made[0], sagitta)])
        # The chords leave the ends that meet a curve off its chord by up to
        # the sagitta: shapely's curves are noded at whole millimetres.
        curves = [shapely.geometry.LineString([(round(x, 3), round(y, 3)) for x, y in c.coords])
                  for c in plane_curves([e for e in after.modelspace() if e.dxf.handle != made[0].dxf.handle], sagitta)]
        faces = [f for f in shapely.ops.polygonize(shapely.ops.unary_union(curves))
                 if f.contains(shapely.geometry.Point(pick))]
        self.assertEqual(len(faces), 1)
        self.assertTrue(outline.contains(shapely.geometry.Point(pick)))
        # A millimetre along the outline of a few hundred metres.
        self.assertAlmostEqual(outline.area, faces[0].area, delta=0.001 * outline.length)
        self.assertLess(outline.symmetric_difference(faces[0]).area, 0.001 * outline.length)

    def test_a_pick_where_a_line_runs_through_a_label_takes_the_one_drawn_on_top(self):
        """On the plan (plan.dxf: the road's edges drawn after its stake
        labels, and the profile beside it) and the profile (profile.dxf: its
        grid and band lines and their labels), at points where a line runs
        through a label's box with nothing else under the pick box:
        (ssget POINT), (entsel) and a typed ERASE each take the one of the
        two drawn later by the drawing's draw order, so that a line drawn
        over a label is picked on the label."""
        # A view 20 high: the pick box reaches 3 × 20 / 768 (PICKBOX 3).
        reach = 3 * 20 / 768.0
        for name in ("plan.dxf", "profile.dxf"):
            with self.subTest(name):
                doc = self.read(name)
                sheets = plan_sheets(doc)
                outlines = [points for sheet in sheets for points in sheet_outline_in_model(sheet)]
                picks = picks_through_labels(doc.modelspace(), 40, 2 * reach, outlines)
                self.assertTrue(picks)
                at = lambda x, y: "%.6f,%.6f" % (x, y)
                # hl: the names and handles of a set's entities; gone: the
                # handles of those erased.
                steps = ['(setvar "CMDECHO" 0)', '(command "open" "%s")' % name,
                         '(command "zoom" "c" "%s" 20)' % at(*picks[0][0]),
                         '(princ (strcat "\\nVIEWSIZE " (rtos (getvar "VIEWSIZE") 2 3)))',
                         '(defun hl (s / i o) (setq i 0) (if s (repeat (sslength s) (setq o (cons (cons (ssname s i)'
                         ' (cdr (assoc 5 (entget (ssname s i))))) o) i (1+ i)))) (reverse o))',
                         '(defun hs (l) (apply (quote strcat) (mapcar (quote (lambda (p) (strcat " " (cdr p)))) l)))',
                         '(defun gone (l) (hs (vl-remove-if (quote (lambda (p) (entget (car p)))) l)))']
                for k, ((x, y), label, curve, _) in enumerate(picks):
                    steps += ['(setq near (hl (ssget "_C" (list %r %r) (list %r %r))))'
                              % (x - reach, y - reach, x + reach, y + reach),
                              '(princ (strcat "\\nNEAR %d" (hs near)))' % k,
                              '(princ (strcat "\\nSSGET %d" (hs (hl (ssget (list %r %r))))))' % (k, x, y),
                              '(princ (strcat "\\nENTSEL %d " (if (setq e (entsel)) (cdr (assoc 5 (entget (car e))))'
                              ' "none")))' % k, at(x, y),
                              "ERASE", at(x, y), "",
                              '(princ (strcat "\\nERASED %d" (gone near)))' % k, "U"]
                steps += ["QUIT", ""]
                script = os.path.join(self.work, "picks-" + name + ".scr")
                with open(script, "w") as f:
                    f.write("\n".join(steps))
                run = subprocess.run([os.path.join(BUILD, "bin", "cadhost"), "--load", "dbframe", "--load",
                                      "roadcore", "--load", "planworks", "--script", script],
                                     cwd=self.job, env=self.env, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])
                self.assertIn("VIEWSIZE 20.000", run.stdout)
                said = dict(re.findall(r"^((?:NEAR|SSGET|ENTSEL|ERASED) \d+)(.*)$", run.stdout, re.M))
                # What the crossing round the pick box takes by its extents:
                # block references (their contents looked at above) and the
                # sheets' view frames (their outlines likewise, as the sheets'
                # viewports show them).
                looked_at = {e.dxf.handle for e in doc.modelspace().query("INSERT")}
                looked_at |= {e.dxf.handle for e in doc.modelspace() if e.dxftype() == "CIVIL_VIEW_FRAME"}
                self.assertEqual(bool(sheets), any(e.dxftype() == "CIVIL_VIEW_FRAME" for e in doc.modelspace()))
                taken = {"over": 0, "under": 0}
                for k, (_, label, curve, top) in enumerate(picks):
                    # Only where nothing else lies under the pick box.
                    if set(said.get("NEAR %d" % k, "").split()) - looked_at != {label, curve}:
                        continue
                    taken["over" if top == curve else "under"] += 1
                    for way in ("SSGET", "ENTSEL", "ERASED"):
                        self.assertEqual(said.get("%s %d" % (way, k), "").split(), [top],
                                         "%s at pick %d: the label %s, the line %s" % (way, k, label, curve))
                # The plan's edges do run through its stake labels, drawn
                # over them; the profile's lines run under its labels.
                self.assertGreater(taken["over" if sheets else "under"], 2, taken)

    def test_plan_and_earthwork_reopen_in_the_view_they_were_saved_in(self):
        """The *Active viewport record of plan.dxf and earthwork.dxf, as
        ezdxf reads it, is the view ZOOM E left before the save: shown on
        the host's 4:3 window it holds every entity of the model space (the
        road's centre line, the edges, the profile's tables) by ezdxf's
        extents of each, and it is no larger than their extents need."""
        for name in ("plan.dxf", "earthwork.dxf"):
            doc = self.read(name)
            view = doc.viewports.get("*Active")[0]
            cx = view.dxf.center[0] + view.dxf.target[0]
            cy = view.dxf.center[1] + view.dxf.target[1]
            h = view.dxf.height
            w = h * 1024 / 768
            cache = bbox.Cache()
            for e in doc.modelspace():
                box = bbox.extents([e], cache=cache)
                if not box.has_data:
                    continue
                for p in (box.extmin, box.extmax):
                    self.assertLessEqual(abs(p.x - cx), w / 2, "%s: %s %s outside the view" % (name, e, p))
                    self.assertLessEqual(abs(p.y - cy), h / 2, "%s: %s %s outside the view" % (name, e, p))
            whole = bbox.extents(doc.modelspace(), cache=cache)
            self.assertLess(h, 1.1 * max(whole.size.y, whole.size.x * 768 / 1024), name)

    def test_rebuild_area_picked_in_the_sidewalk_band_is_the_area_around_the_pick(self):
        """plv_areadef on the plan with every curve shown and two lines
        across the left sidewalk band, 人行道翻修 picked in the band: the
        one outline left is tagged with the area of the face shapely finds
        around the pick among the same curves; nothing else BOUNDARY made
        stays. So after ZOOM E and on the plan as it opens, in the view it
        was saved in."""
        for zoom in (["ZOOM E"], []):
            with self.subTest(zoom=zoom):
                self.rebuild_area_picked_in_the_sidewalk_band(zoom)

    def rebuild_area_picked_in_the_sidewalk_band(self, zoom):
        line = road_line(self.read("road.dxf"), road_start(self.road))
        plan = self.read("plan.dxf")
        across = [(left_of(line, s, 6), left_of(line, s, 11)) for s in (60, 230)]
        pick = left_of(line, 100, 8.5)
        at = lambda p: "%.6f,%.6f" % p
        steps = ['(setvar "CMDECHO" 0)', '(command "open" "plan.dxf")'] + zoom
        steps += ['(command "line" "%s" "%s" "")' % (at(a), at(b)) for a, b in across]
        # The dialog: the second area type (人行道翻修) without fill; then the
        # pick, Enter, and the dialog again, cancelled.
        saved = "planarea.dxf" if zoom else "planarea-opened.dxf"
        steps += ["(plv_areadef)", "choose 4211 1", "ok", at(pick), "", "cancel",
                  '(command "saveas" "%s")' % saved, "QUIT", ""]
        script = os.path.join(self.work, "planarea.scr")
        with open(script, "w") as f:
            f.write("\n".join(steps))
        run = subprocess.run([os.path.join(BUILD, "bin", "cadhost"), "--load", "dbframe", "--load", "roadcore",
                              "--load", "planworks", "--load", "refitwork", "--script", script],
                             cwd=self.job, env=self.env, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])
        after = ezdxf.readfile(os.path.join(self.job, saved))
        before = {e.dxf.handle for e in plan.modelspace()}
        made = [e for e in after.modelspace() if e.dxf.handle not in before]
        self.assertEqual(sorted(e.dxftype() for e in made), ["LINE", "LINE", "LWPOLYLINE"],
                         "the two lines and the area alone")
        area = next(e for e in made if e.dxftype() == "LWPOLYLINE")
        self.assertEqual(area.dxf.layer, "旧路_人行道翻修")
        tag = area.get_xdata("RRArea")
        self.assertEqual([v for code, v in tag if code == 1000][0], "人行道翻修")
        value = [v for code, v in tag if code == 1040][0]
        sagitta = 0.0001
        outline = shapely.geometry.Polygon([(p.x, p.y) for p in piece_points(area, sagitta)])
        self.assertTrue(outline.contains(shapely.geometry.Point(pick)))
        # shapely's curves noded at whole millimetres, as for BOUNDARY above.
        curves = [shapely.geometry.LineString([(round(x, 3), round(y, 3)) for x, y in c.coords])
                  for c in plane_curves([e for e in after.modelspace() if e.dxf.handle != area.dxf.handle], sagitta)]
        faces = [f for f in shapely.ops.polygonize(shapely.ops.unary_union(curves))
                 if f.contains(shapely.geometry.Point(pick))]
        self.assertEqual(len(faces), 1)
        # A millimetre along the outline of a few hundred metres.
        self.assertAlmostEqual(value, faces[0].area, delta=0.001 * outline.length)
        self.assertLess(outline.symmetric_difference(faces[0]).area, 0.001 * outline.length)

    def test_plan_frames_cover_the_road_numbered_in_road_order(self):
        line = road_line(self.read("road.dxf"), road_start(self.road))
        frames = frames_of(self.read("plan.dxf"))
        self.assertGreaterEqual(len(frames), 3)
        # Each frame but the first (which reaches back past the road's
        # start) stands at its sheet's start on the road; the numbers 1, 2,
        # 3 ... follow the stakes.
        starts = []
        for number, (x, y), _ in frames:
            stake, off = stake_of(line, x, y)
            if number > 1:
                self.assertLess(off, 0.01, "frame %d" % number)
            starts.append((stake, number))
        starts.sort()
        self.assertEqual([n for _, n in starts], list(range(1, len(frames) + 1)))
        self.assertAlmostEqual(starts[0][0], 0.0, delta=0.01)
        for v in line:
            self.assertTrue(any(inside(corners, v.x, v.y) for _, _, corners in frames), "(%.3f, %.3f)" % (v.x, v.y))

    def section_stakes(self):
        """The stakes of the cross-sections, in road order: every stake of
        the ground sections and of the superelevation's rows."""
        return sorted({round(s, 3) for s in read_ground_sections(os.path.join(self.job, "road.bghn"))}
                      | {round(row[0], 3) for curve in read_superelevation(self.road) for row in curve})

    def frame_points(self, name):
        return {at for at, _ in sheet_frames(self.read(name))}

    def test_tables_write_every_stake_with_its_kilometre(self):
        # The tables road.scr writes (the table of straights, curves and
        # turning angles under its headings) and draws (the curve elements
        # table), on "TABLE": every stake with its kilometre.
        units = read_units(self.road)
        end = units[-1][1]
        msp = self.read("road.dxf").modelspace()
        texts = [(t.dxf.text, t.dxf.insert) for t in msp.query("TEXT[layer=='TABLE']")]
        stakes = [(text, at) for text, at in texts if FULL_STAKE.match(text) or SHORT_STAKE.match(text)]
        self.assertGreater(len(stakes), 3 * len(units))
        self.assertEqual([text for text, _ in stakes if not FULL_STAKE.match(text)], [])
        # The written table's stake column: the start, the IPs in road order
        # each on its curve (between its first unit's start and its last's
        # end), the end.
        heading = next(at for text, at in texts if text == "Stake")
        column = sorted(((at.y, stake_value(text)) for text, at in stakes if abs(at.x - heading.x) < 1e-6),
                        reverse=True)
        values = [v for _, v in column]
        self.assertEqual(values[0], 0.0)
        self.assertAlmostEqual(values[-1], end, delta=0.0005)
        self.assertEqual(values, sorted(values))
        curves = [(a, b) for (a, _), (_, b) in zip(units[1::4], units[3::4])]
        self.assertEqual(len(values) - 2, len(curves))
        for value, (a, b) in zip(values[1:-1], curves):
            self.assertTrue(a < value < b, "IP at %.3f outside its curve %.3f ~ %.3f" % (value, a, b))
        # The elements table: a row a unit, its start, middle and end stakes.
        drawn = sorted({round(stake_value(text), 3) for text, at in stakes if abs(at.x - heading.x) > 1e-6})
        expected = sorted({round(v, 3) for a, b in units for v in (a, (a + b) / 2, b)})
        self.assertEqual(len(drawn), len(expected))
        for d, e in zip(drawn, expected):
            self.assertAlmostEqual(d, e, delta=0.0015)

    def test_sheet_titles_write_their_ranges_with_the_kilometre_each_following_the_one_before(self):
        units = read_units(self.road)
        end = round(units[-1][1], 3)
        # Every stake of every sheet title of the drawings the job saves
        # after the road (the profile, the cross-section and the earthwork
        # sheets) has its kilometre.
        seen = set()
        for name in ("profile.dxf", "sections.dxf", "earthwork.dxf"):
            for page, stakes, _ in sheet_titles(self.read(name), seen):
                for text in stakes:
                    self.assertRegex(text, FULL_STAKE, "%s, sheet %d" % (name, page))
            seen |= self.frame_points(name)
        # The profile sheets: from the road's start to its end, each from
        # the stake the one before ends at, numbered 1, 2, ...
        profile = sheet_titles(self.read("profile.dxf"))
        self.assertEqual([page for page, _, _ in profile], list(range(1, len(profile) + 1)))
        ranges = [(stake_value(s[0]), stake_value(s[-1])) for _, s, _ in profile]
        self.assertEqual(ranges[0][0], 0.0)
        self.assertAlmostEqual(ranges[-1][1], end, delta=0.0005)
        for (_, before), (start, last) in zip(ranges, ranges[1:]):
            self.assertEqual(start, before)
            self.assertLess(start, last)
        # The cross-section sheets: their ranges run through the sections'
        # stakes, a sheet from the stake after the one before ends.
        sections = self.section_stakes()
        sheets = sheet_titles(self.read("sections.dxf"), self.frame_points("profile.dxf"))
        self.assertEqual([page for page, _, _ in sheets], list(range(1, len(sheets) + 1)))
        at = 0
        for page, stakes, _ in sheets:
            start, last = round(stake_value(stakes[0]), 3), round(stake_value(stakes[-1]), 3)
            self.assertEqual(start, sections[at], "sheet %d" % page)
            self.assertIn(last, sections[at:], "sheet %d" % page)
            at = sections.index(last, at) + 1
        self.assertEqual(at, len(sections))

    def test_no_entity_of_a_sheet_is_drawn_twice(self):
        # The profile, cross-section and earthwork sheets, each drawing's
        # own: a profile sheet break on a stake of the band draws that
        # stake's column once on each sheet, as every other column.
        earlier = set()
        for name in ("profile.dxf", "sections.dxf", "earthwork.dxf"):
            doc = self.read(name)
            sheets = sheet_entities(doc, earlier)
            self.assertGreater(len(sheets), 0, name)
            for at, entities in sheets.items():
                self.assertGreater(len(entities), 20, "%s, sheet at %s" % (name, at))
                seen = set()
                for e in entities:
                    key = drawn_as(e)
                    self.assertFalse(key in seen, "%s, sheet at %s: %s twice" % (name, at, key))
                    seen.add(key)
            earlier |= {at for at, _ in sheet_frames(doc)}

    def test_stake_labels_stand_beside_their_ticks_clear_of_the_centre_line_upright_and_apart(self):
        doc = self.read("road.dxf")
        line = road_line(doc, road_start(self.road))
        segments = [((a.x, a.y), (b.x, b.y)) for a, b in zip(line, line[1:])]
        labels = sheettext.boxes(labels_of(doc, STAKE_LABELS))
        self.assertGreater(len(labels), 10)
        ticks = [[(p[0], p[1]) for p in e.get_points()] for e in doc.modelspace().query("LWPOLYLINE[layer=='%s']" % STAKE_LABELS)]
        # Each tick's end away from the centre line.
        ends = [max(t, key=lambda p: stake_of(line, *p)[1]) for t in ticks]
        for box in labels:
            # No stroke of the centre line runs through the number ...
            self.assertFalse(any(sheettext.crosses(box, a, b) for a, b in segments), box)
            # ... which reads from the bottom or the right of the sheet ...
            rotation = box.entity.dxf.rotation % 360
            self.assertTrue(rotation <= 90 + 1e-9 or rotation > 270, "%r at %.1f°" % (box, rotation))
            # ... and stands beside its tick, a text gap past its end.
            self.assertLess(min(distance_to_box(box, *end) for end in ends), TICK_TO_TEXT + 0.01, box)
        # No label of the road (stake labels, intersection points' names)
        # covers another.
        names = sheettext.boxes(labels_of(doc, IP_LABELS))
        self.assertEqual(sheettext.covering_pairs(labels + names), [])

    def test_stake_labels_share_one_form_and_the_road_ends_carry_their_kilometre(self):
        doc = self.read("road.dxf")
        line = road_line(doc, road_start(self.road))
        length = sum(a.distance(b) for a, b in zip(line, line[1:]))
        texts = [t.dxf.text for t in labels_of(doc, STAKE_LABELS)]
        self.assertEqual([t for t in texts if not STAKE_LABEL.match(t)], [])
        ends = [t for t in texts if abs(label_stake(t)) < 0.001 or abs(label_stake(t) - length) < 0.002]
        self.assertEqual(len(ends), 2, texts)
        self.assertEqual([t for t in ends if not t.startswith("K")], [])
        # A whole kilometre carries its kilometre.
        self.assertEqual([t for t in texts if round(label_stake(t), 3) % 1000 == 0 and "K" not in t], [])

    def test_plan_frames_hold_their_road_and_the_road_ends_labels(self):
        road, plan = self.read("road.dxf"), self.read("plan.dxf")
        line = road_line(road, road_start(self.road))
        frames = sorted(frames_of(plan))
        first, last = frames[0][2], frames[-1][2]
        start, end = (line[0].x, line[0].y), (line[-1].x, line[-1].y)

        def holds(corners, box):
            return all(inside(corners, x, y) for x, y in box)

        def circle_box(c):
            r, x, y = c.dxf.radius, c.dxf.center.x, c.dxf.center.y
            return [(x - r, y - r), (x + r, y - r), (x + r, y + r), (x - r, y + r)]

        length = sum(a.distance(b) for a, b in zip(line, line[1:]))
        stakes = sheettext.boxes(labels_of(plan, STAKE_LABELS))
        names = sheettext.boxes(labels_of(plan, IP_LABELS))
        circles = list(plan.modelspace().query("CIRCLE[layer=='%s']" % IP_LABELS))
        # The road's ends with their labels (the stake, the end's circle and
        # name) lie wholly in the first and the last sheet.
        for corners, at, stake, name in ((first, start, 0.0, "QD"), (last, end, length, "ZD")):
            held = [b.corners for b in stakes if abs(label_stake(b.text) - stake) < 0.002]
            held += [b.corners for b in names if b.text == name]
            held += [circle_box(c) for c in circles if math.hypot(c.dxf.center.x - at[0], c.dxf.center.y - at[1]) < 0.01]
            self.assertEqual(len(held), 3, name)
            for box in held:
                self.assertTrue(holds(corners, box), "%s: %s" % (name, box))
        # A program that does not know the frames draws their rectangles.
        for e in plan.modelspace().query("CIVIL_VIEW_FRAME"):
            drawn = [[(v[0], v[1]) for v in p.points()] for p in e.virtual_entities()]
            self.assertEqual(len(drawn), 1)
            self.assertTrue(any(all(math.hypot(x - u, y - v) < 0.001 for (x, y), (u, v) in zip(drawn[0], c + c[:1]))
                                for _, _, c in frames), drawn)

    def test_plan_sheets_show_each_frame_in_a_title_frame_with_its_stakes_and_north_arrow(self):
        from ezdxf import bbox
        plan = self.read("plan.dxf")
        line = road_line(self.read("road.dxf"), road_start(self.road))
        frames = sorted(frames_of(plan))
        ranges = []
        # A stake without its kilometre ("+050") is in the kilometre of the
        # one before it, the sheets in road order, or the next one when its
        # metres fall.
        km, last = 0, -1.0

        def along(text):
            nonlocal km, last
            metres = stake_value(text) % 1000
            if text.startswith("K"):
                km = int(stake_value(text) // 1000)
            elif metres < last:
                km += 1
            last = metres
            return km * 1000 + metres

        for number, _, corners in frames:
            layout = plan.layouts.get("平面裁图%d" % number)
            (c0, c1, c2, c3) = corners
            width, height = math.dist(c0, c1), math.dist(c0, c3)
            turn = math.degrees(math.atan2(c1[1] - c0[1], c1[0] - c0[0]))
            # The sheet's own viewport and one showing the frame: its view
            # the frame's rectangle at 1:1000 (a paper millimetre a metre),
            # turned so that the road runs across the sheet, the frames'
            # layer frozen in it.
            viewports = layout.query("VIEWPORT")
            self.assertEqual(len(viewports), 2, number)
            (view,) = [v for v in viewports if v.dxf.layer == "PP-COM"]
            centre = ((c0[0] + c2[0]) / 2, (c0[1] + c2[1]) / 2)
            # The view's centre in the model: its target moved by its
            # centre, turned back by its twist.
            twist = math.radians(view.dxf.view_twist_angle)
            vx, vy = view.dxf.view_center_point.x, view.dxf.view_center_point.y
            target = view.dxf.view_target_point
            shown = (target.x + vx * math.cos(twist) + vy * math.sin(twist),
                     target.y - vx * math.sin(twist) + vy * math.cos(twist))
            self.assertLess(math.dist(shown, centre), 0.001, number)
            self.assertAlmostEqual(view.dxf.view_height, height, delta=0.001)
            self.assertAlmostEqual(view.dxf.height, height, delta=0.001)
            self.assertAlmostEqual(view.dxf.width, width, delta=0.001)
            self.assertAlmostEqual((view.dxf.view_twist_angle + turn + 180) % 360 - 180, 0, delta=0.001)
            self.assertIn("PP-PM-BJCTK", view.frozen_layers)
            # The title frame holds the viewport; beside it the north arrow,
            # turned as the view.
            inserts = list(layout.query("INSERT[layer=='PP-PM-TK']"))
            self.assertEqual(len(inserts), 2, number)
            border = max(inserts, key=lambda i: bbox.extents([i]).size.x)
            extent = bbox.extents(border.virtual_entities())
            for dx in (-0.5, 0.5):
                for dy in (-0.5, 0.5):
                    self.assertTrue(extent.inside((view.dxf.center.x + dx * width, view.dxf.center.y + dy * height)))
            (arrow,) = [i for i in inserts if i is not border]
            self.assertAlmostEqual((arrow.dxf.rotation + turn + 180) % 360 - 180, 0, delta=0.001)
            self.assertTrue(extent.inside(arrow.dxf.insert))
            # Its page among the sheets and its stakes: from the road at the
            # frame's near edge to the road at its far edge (the road's ends
            # on the first and the last sheet).
            texts = [t.dxf.text for t in layout.query("TEXT[layer=='PP-PM-TK']")]
            self.assertIn("第 %d 页" % number, texts)
            self.assertIn("共 %d 页" % len(frames), texts)
            (stakes,) = [t for t in texts if "~" in t]
            low, high = (along(t.strip(" ()")) for t in stakes.split("~"))
            near = stake_of(line, (c0[0] + c3[0]) / 2, (c0[1] + c3[1]) / 2)[0]
            far = stake_of(line, (c1[0] + c2[0]) / 2, (c1[1] + c2[1]) / 2)[0]
            self.assertAlmostEqual(low, near, delta=0.002)
            self.assertAlmostEqual(high, far, delta=0.002)
            ranges.append((low, high))
        # The sheets join at their match lines' stakes and run from the
        # road's start to its end.
        self.assertEqual([a for a, _ in ranges[1:]], [b for _, b in ranges[:-1]])
        self.assertAlmostEqual(ranges[0][0], 0, delta=0.001)
        self.assertAlmostEqual(ranges[-1][1], sum(a.distance(b) for a, b in zip(line, line[1:])), delta=0.002)

    def test_plan_sheets_labels_read_from_the_bottom_or_the_right_each_once_where_the_model_has_it(self):
        # Each paper sheet as its reader sees it: every stake label, IP and
        # QD/ZD name reads from the bottom or the right of that sheet; each
        # label of the model the sheet's view holds is on the sheet once,
        # covering the place the model's label has there.
        plan = self.read("plan.dxf")
        layers = (STAKE_LABELS.upper(), IP_LABELS.upper())
        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3)
        total = 0
        for n, sheet in enumerate(sheets, 1):
            shown = [(box, rotation) for box, rotation in sheet.texts() if box.entity.dxf.layer.upper() in layers]
            for box, rotation in shown:
                self.assertTrue(reads_upright(rotation), "sheet %d: %r at %.1f°" % (n, box, rotation))
            self.assertEqual(sheettext.covering_pairs([box for box, _ in shown]), [], "sheet %d" % n)
            for label in sheettext.boxes(plan.modelspace().query("TEXT")):
                if label.entity.dxf.layer.upper() not in layers or not all(sheet.shows(x, y) for x, y in label.corners):
                    continue
                total += 1
                corners = [sheet.to_paper(x, y) for x, y in label.corners]
                middle = (sum(x for x, _ in corners) / 4, sum(y for _, y in corners) / 4)
                same = [box for box, _ in shown if box.text == label.text
                        and math.dist(middle, (sum(x for x, _ in box.corners) / 4, sum(y for _, y in box.corners) / 4)) < 0.001
                        and all(min(math.dist(p, q) for q in box.corners) < 0.001 for p in corners)]
                self.assertEqual(len(same), 1, "sheet %d: %r" % (n, label))
        self.assertGreater(total, 10)

    def test_plan_sheets_road_edges_cross_no_label_but_under_its_mask(self):
        # Each paper sheet as its reader sees it: where a road edge of the
        # viewport's plan runs through a stake label, IP or QD/ZD name, the
        # label stands on a mask (a wipeout of the sheet drawn over the
        # viewport, under the label) that holds its whole box.
        plan = self.read("plan.dxf")
        layers = (STAKE_LABELS.upper(), IP_LABELS.upper())
        crossed = 0
        for n, sheet in enumerate(plan_sheets(plan), 1):
            order = {e.dxf.handle: i for i, e in enumerate(sheet.layout)}
            masks = [(order[w.dxf.handle], [(p.x, p.y) for p in w.boundary_path_wcs()])
                     for w in sheet.layout.query("WIPEOUT")]
            edges = road_edge_segments(sheet.model_entities(), sheet.to_paper)
            self.assertGreater(len(edges), 0, "sheet %d shows the road's edges" % n)
            for box, _ in sheet.texts():
                if box.entity.dxf.layer.upper() not in layers:
                    continue
                if not any(sheettext.crosses(box, a, b) for a, b in edges):
                    continue
                crossed += 1
                mine = order.get(box.entity.dxf.handle)
                under = [i for i, polygon in masks if mine is not None and order[sheet.viewport.dxf.handle] < i < mine
                         and all(inside(polygon, x, y) for x, y in box.corners)]
                self.assertTrue(under, "sheet %d: %r crossed by the road's edge, unmasked" % (n, box))
        # The edges do run through labels: the masks are what keeps them clear.
        self.assertGreater(crossed, 5)

    def test_plan_sheets_show_none_of_the_tables_drawn_beside_the_road(self):
        # The IP list and the curve elements table (on "TABLE") are the
        # model's: no text or line of theirs in a sheet's view.
        plan = self.read("plan.dxf")
        for n, sheet in enumerate(plan_sheets(plan), 1):
            shown = []
            for e in sheet.model_entities():
                if e.dxf.layer.upper() != "TABLE":
                    continue
                box = bbox.extents([e])
                if box.has_data and any(sheet.shows(x, y) for x in (box.extmin.x, box.extmax.x)
                                        for y in (box.extmin.y, box.extmax.y)):
                    shown.append(e.dxftype() + " " + (e.dxf.text if e.dxftype() == "TEXT" else ""))
            self.assertEqual(shown, [], "sheet %d" % n)

    def test_plan_sheets_end_at_their_borders_and_hold_every_label_whole(self):
        # Each paper sheet as its reader sees it: nothing of its label copies
        # (stake labels and ticks, IP circles, tangent lines and names)
        # reaches past its viewport, and every stake label and IP name of
        # the model whose place (the road's point beside a stake label, an
        # IP's circle) lies in a sheet's frame stands whole on one of the
        # sheets that show that place (a join's stake on one of its two).
        plan = self.read("plan.dxf")
        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3)
        held = []
        for n, sheet in enumerate(sheets, 1):
            vp = sheet.viewport

            def within(x, y):
                return (abs(x - sheet.centre.x) <= vp.dxf.width / 2 + 0.001
                        and abs(y - sheet.centre.y) <= vp.dxf.height / 2 + 0.001)

            copies = sheet_copies(sheet)
            texts = sheettext.boxes(copies)
            for box in texts:
                self.assertTrue(all(within(x, y) for x, y in box.corners), "sheet %d: %r past its border" % (n, box))
            for e in copies:
                if e.dxftype() in ("TEXT", "MTEXT", "WIPEOUT"):
                    continue
                ext = bbox.extents([e])
                self.assertTrue(not ext.has_data or (within(ext.extmin.x, ext.extmin.y) and within(ext.extmax.x, ext.extmax.y)),
                                "sheet %d: %s %s past its border" % (n, e.dxftype(), ext))
            held.append({box.text for box in texts})
        line = road_line(plan, road_start(self.road))
        circles = list(plan.modelspace().query("CIRCLE[layer=='%s']" % IP_LABELS))
        placed = 0
        for label in sheettext.boxes(labels_of(plan, STAKE_LABELS) + labels_of(plan, IP_LABELS)):
            place = label_place(label, line, circles)
            holders = [i for i, sheet in enumerate(sheets) if sheet.shows(*place)]
            if not holders:
                continue
            placed += 1
            self.assertTrue(any(label.text in held[i] for i in holders),
                            "%r, in the frames of sheets %s, whole on none" % (label, [i + 1 for i in holders]))
        self.assertGreater(placed, 10)

    def test_plan_sheets_masks_hide_no_mark_of_a_label(self):
        # Each paper sheet as its reader sees it: a mask under a label's
        # text hides the road's edges behind it, never a mark of the
        # labels (an IP's or the road end's circle, a stake's tick, a
        # tangent line): no point of a mark drawn before a mask lies inside
        # it.
        plan = self.read("plan.dxf")
        marks = 0
        for n, sheet in enumerate(plan_sheets(plan), 1):
            order = {e.dxf.handle: i for i, e in enumerate(sheet.layout)}
            masks = [(order[w.dxf.handle], [(p.x, p.y) for p in w.boundary_path_wcs()])
                     for w in sheet.layout.query("WIPEOUT")]
            for e in sheet_copies(sheet):
                points = mark_points(e)
                if not points:
                    continue
                marks += 1
                for at, polygon in masks:
                    if at < order[e.dxf.handle]:
                        continue
                    hidden = [p for p in points if strictly_inside(polygon, *p)]
                    self.assertEqual(hidden, [], "sheet %d: the %s under the mask %s" % (n, e.dxftype(), polygon))
        self.assertGreater(marks, 10)

    def test_plan_sheets_draw_their_masks_under_the_labels_and_the_frame(self):
        # Each paper sheet as its reader draws it, as the cut drew it: its
        # masks under the labels' marks and texts, its frame line and north
        # arrow, the frame line clipping its viewport.
        plan = self.read("plan.dxf")
        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3)
        self.assertEqual({n: f for n, f in ((n, draw_order_faults(s)) for n, s in enumerate(sheets, 1)) if f}, {})

    def test_plan_sheets_keep_each_stake_labels_tick_beside_it(self):
        # Each paper sheet as its reader sees it: every stake label whose
        # stake the sheet shows has its tick there, drawn from the stake (one
        # along the border a half stroke in), and stands beside it, no
        # farther from it than the model's gap from a tick to its text and
        # half its height: the stake at a join on both sheets, however the
        # road crosses their border.
        plan = self.read("plan.dxf")
        line = road_line(plan, road_start(self.road))
        roots = {}  # each stake's tick: the end on the centre line, its width
        for e in plan.modelspace().query("LWPOLYLINE[layer=='%s']" % STAKE_LABELS):
            stake = stake_tag(e)
            if stake is not None:
                root = min(((p[0], p[1]) for p in e.get_points()), key=lambda p: stake_of(line, *p)[1])
                roots[round(stake, 6)] = (root, e.dxf.const_width)
        labels = [(b, roots.get(round(stake_tag(b.entity) or -1, 6))) for b in sheettext.boxes(labels_of(plan, STAKE_LABELS))]
        checked = 0
        for n, sheet in enumerate(plan_sheets(plan), 1):
            copies = sheet_copies(sheet)
            ticks = [[(p[0], p[1]) for p in e.get_points()] for e in copies if e.dxftype() == "LWPOLYLINE"]
            for box in sheettext.boxes(copies):
                if box.entity.dxf.layer.upper() != STAKE_LABELS.upper():
                    continue
                middle = (sum(x for x, _ in box.corners) / 4, sum(y for _, y in box.corners) / 4)
                # The model's label of the text whose stake stands nearest.
                mine = [tick for label, tick in labels if label.text == box.text and tick]
                if not mine:
                    continue
                (root, width) = min(mine, key=lambda t: math.dist(middle, sheet.to_paper(*t[0])))
                if not sheet.shows(*root):
                    continue
                checked += 1
                at = sheet.to_paper(*root)
                drawn = [t for t in ticks if min(math.dist(at, p) for p in t) <= width * sheet.scale / 2 + 0.001]
                self.assertTrue(drawn, "sheet %d: %r without its tick at %s" % (n, box, at))
                gap = min(min(distance_to_box(box, *p) for p in t) for t in drawn)
                self.assertLessEqual(gap, TICK_TO_TEXT + box.height / 2 + 1e-6, "sheet %d: %r %.3f from its tick" % (n, box, gap))
        self.assertGreater(checked, 10)

    def test_plan_sheets_name_every_mark_of_which_a_part_shows(self):
        # Each paper sheet as its reader sees it: an IP's, the start's or the
        # end's circle of which a part shows in the sheet's viewport has its
        # name on that sheet (its nearest name within three text heights).
        plan = self.read("plan.dxf")
        circles = list(plan.modelspace().query("CIRCLE[layer=='%s']" % IP_LABELS))
        names = {}
        for label in sheettext.boxes(labels_of(plan, IP_LABELS)):
            mx = sum(x for x, _ in label.corners) / 4
            my = sum(y for _, y in label.corners) / 4
            near = [c for c in circles if math.hypot(c.dxf.center.x - mx, c.dxf.center.y - my) - c.dxf.radius <= 3 * label.height]
            if near:
                names[min(near, key=lambda c: math.hypot(c.dxf.center.x - mx, c.dxf.center.y - my)).dxf.handle] = label.text
        shown = 0
        for n, sheet in enumerate(plan_sheets(plan), 1):
            held = {b.text for b in sheettext.boxes(sheet_copies(sheet))}
            for c in circles:
                if c.dxf.handle in names and circle_shows(sheet, c):
                    shown += 1
                    self.assertIn(names[c.dxf.handle], held, "sheet %d shows a part of %s's circle" % (n, names[c.dxf.handle]))
        self.assertGreater(shown, 0)


class LongRoadJobTest(RoadJobTest):
    """The same job and checks on a road of 1.9 km (scripts/tests/longroad,
    its generate.py says how it was made): five curves of 60 to 600 m with
    spirals, a reverse curve on a short tangent, a broken-back pair, a
    survey of about 2,000 points and four grade points, so that its sheets
    and tables go past the first kilometre."""
    road = LONGROAD
    # g1 = -2.25 %, g2 = 16.5 / 700, R = 1500: T = R (g2 - g1) / 2 = 34.554
    # before the grade point at 200, level x = R |g1| = 33.75 after it.
    lowest_point = (199.196, 15.898)


# The plan of a road as a designer cuts it to have its sheets' borders meet
# the road at a stake label a few metres before a curve's start: the road of
# the IP file road.tjd on the ACAD search path laid out (qqq) and saved, its
# centre line defined with the project's stake code "road" from its start
# at stake 0 (dl_definestake, as profile.scr defines it), its stakes
# labelled at an interval of the stake label settings (dl_dimstake 0, the
# interval 1004) on the road's left, the shipped settings' side, or on its
# right where POSITION_STEP sets the custom style's "位置" to "右侧", its
# edges drawn from road.hdm (xzdl, as plan.scr draws them), then its sheet
# frames of the trimming dialog "平面裁图" at a segment length (1309) and
# their paper sheets (planworks_buju_caitu), a layout a sheet; saved as
# joins.dxf in the current folder.
JOIN_SCRIPT = """(setvar "CMDECHO" 0)
(qqq (findfile "road.tjd"))
ZOOM E
(command "saveas" "joinroad.dxf")
(arxload "setupdesk")
(setq prj (strcat (getvar "DWGPREFIX") "road.dlproj"))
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
(dl_dimstake 0)
set 1004 %(interval)g
%(position)sok
(dl_dimstake 1)
(xzdl)
500060,3000000
click 1341
file road.hdm
uncheck 1462
uncheck 1449
click 1463
(planworks_buju_createframe)
500060,3000000
set 1309 %(sheet)g
click 1316
choose 1295 =A3
ok
OK
(planworks_buju_caitu)
ALL

(setvar "TILEMODE" 1)
(command "saveas" "joins.dxf")
QUIT
"""


# The step of the stake label settings dialog that puts the labels beside
# the centre line on the side the case names: none for the left, the
# settings' own; "位置" "右侧" in the custom style's property grid for the
# right. The grid is window 1202, laid over its frame 1201 (a static text,
# which a "set" step would only retitle).
POSITION_STEP = {"": "", "left": "", "right": "set 1202 位置=右侧\n"}


def box_to_line(box, points):
    """How far a polyline (its points) lies from a text's box: 0 where they
    meet."""
    def to_segment(p, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])

    pairs = list(zip(points, points[1:])) or [(points[0], points[0])]
    if any(sheettext.crosses(box, a, b, 0) for a, b in pairs):
        return 0.0
    best = min(distance_to_box(box, *p) for p in points)
    for a, b in pairs:
        best = min([best] + [to_segment(c, a, b) for c in box.corners])
    return best


class JoinLabelJobTest(unittest.TestCase):
    """Plans whose sheets' borders cut the road at a stake label a few
    metres before the start of a curve's entering spiral (JOIN_SCRIPT), the
    labels on the road's left (the settings' default) or on its right: the
    example road labelled every 79 m on sheets of 79 m, whose second sheet's
    border (turned 11.5 degrees into the curve) cuts it at K0+079, 3.877 m
    before ZH K0+082.877, and the first two curves of the 1.9 km road
    (scripts/tests/longroad) 47.517 m farther along its first straight
    (scripts/tests/joinroad/road.tjd, a road of 1,021 m) labelled every 50 m
    on sheets of 150 m, whose second sheet's border (turned 14 degrees into
    the curve) cuts it at K0+150, 3.7 m before ZH K0+153.700; and the
    example road labelled and cut every 85 m, whose borders cut it at
    K0+255, 3.416 m after ZH K0+251.584, at K0+340, 4.457 m before HZ
    K0+344.457, and at K0+425, 3.005 m before its end K0+428.005, and every
    87 m, at K0+087, 4.123 m after ZH K0+082.877; and the join road
    labelled and cut every 75 m, at K0+150, 3.7 m before ZH K0+153.700, and
    every 89 m, at K0+890, 4.058 m before HZ K0+894.058: a join label whose
    only places beside its tick have its mask meeting the feature stake's.
    Each sheet is read in its own view."""
    # (name, the road's folder, the stake interval, the sheet length, the
    # labels' side ("" the settings' own, left, for a case that does not
    # check it), the stakes of the labels beside a border with the
    # sheets that show each: a join's on both sheets of its border, the
    # feature stake's beside it on its own)
    CASES = [("example road, labels left", EXAMPLES, 79, 79, "left", [(79, [1, 2]), (82.877, [2])]),
             ("example road, labels right", EXAMPLES, 79, 79, "right", [(79, [1, 2]), (82.877, [2])]),
             ("join road, labels left", JOINROAD, 50, 150, "left", [(150, [1, 2]), (153.7, [2])]),
             ("join road, labels right", JOINROAD, 50, 150, "right", [(150, [1, 2]), (153.7, [2])]),
             ("example road every 85 m", EXAMPLES, 85, 85, "",
              [(255, [3, 4]), (251.584, [3]), (340, [4, 5]), (344.457, [5]), (425, [5, 6]), (428.005, [6])]),
             ("example road every 87 m", EXAMPLES, 87, 87, "", [(87, [1, 2]), (82.877, [1])]),
             ("join road every 75 m", JOINROAD, 75, 75, "", [(150, [2, 3]), (153.7, [3])]),
             ("join road every 89 m", JOINROAD, 89, 89, "", [(890, [10, 11]), (894.058, [11])])]

    @classmethod
    def setUpClass(cls):
        cls.jobs = []
        for name, road, interval, sheet, side, borders in cls.CASES:
            job = type("Job", (), {"road": road})
            script = os.path.join(BUILD, "joins.%d.scr" % os.getpid())
            with open(script, "w") as f:
                f.write(JOIN_SCRIPT % {"interval": interval, "sheet": sheet, "position": POSITION_STEP[side]})
            try:
                start_job(job, [(script, ["dbframe", "roadcore", "routeplan", "planworks"])], EXAMPLES)
            finally:
                os.remove(script)
            cls.jobs.append((name, job, side, borders))

    @classmethod
    def tearDownClass(cls):
        for _, job, _, _ in cls.jobs:
            shutil.rmtree(job.work, ignore_errors=True)

    def test_the_scripts_run_as_written(self):
        for name, job, _, _ in self.jobs:
            for script, run in job.runs:
                self.assertEqual(run.returncode, 0, name + ":\n" + run.stdout[-3000:] + run.stderr[-3000:])

    def test_every_stake_label_stands_beside_its_own_tick_nearer_it_than_any_other_ticks(self):
        # Each paper sheet as its reader sees it: every stake label's copy
        # has its tick at its stake (one along the border a half stroke in)
        # and stands beside it, no farther from it than the model's gap from
        # a tick to its text and half its height, and nearer to it than to
        # any other stake's tick, so that it reads as its own stake's number;
        # or, where no place beside it is clear, out along it past its end,
        # as near its tick carried on out to it, nearer that than any other
        # tick, and in the first place out there clear of the other labels:
        # its mask drawn back towards its tick by half its height meets
        # another label's; the join's label on both sheets of its border, the
        # feature stake's label beside it on its own, with the labels on
        # either side of the road; no two masks of a sheet meet.
        for name, job, _, borders in self.jobs:
            with self.subTest(name):
                self.check_join_labels(name, job, borders)

    def test_the_stake_labels_along_the_straights_stand_on_the_side_the_settings_dialog_gives(self):
        # The drawing as its reader sees it: the text of every stake label
        # along a straight of the centre line (a stake on one of its lines
        # on "AXIS", clear of the line's ends) stands on the case's side of
        # the road, where the settings dialog put it (on a curve a label
        # stands on the curve's inside whatever the settings say).
        for name, job, side, _ in (job for job in self.jobs if job[2]):
            with self.subTest(name):
                plan = ezdxf.readfile(os.path.join(job.job, "joins.dxf"))
                line = road_line(plan, road_start(job.road))
                straights = [(e.dxf.start, e.dxf.end) for e in plan.modelspace().query("LINE[layer=='AXIS']")]
                checked = []
                for e in plan.modelspace().query("TEXT[layer=='%s']" % STAKE_LABELS):
                    stake = stake_tag(e)
                    if stake is None or not on_a_straight(straights, *point_at(line, stake)):
                        continue
                    box = sheettext.text_box(e)
                    middle = (sum(x for x, _ in box.corners) / 4, sum(y for _, y in box.corners) / 4)
                    self.assertEqual(side_of(line, stake, *middle), side, "%s: %s" % (name, e.dxf.text))
                    checked.append(e.dxf.text)
                self.assertGreaterEqual(len(checked), 3, name)

    def check_join_labels(self, name, job, borders):
        plan = ezdxf.readfile(os.path.join(job.job, "joins.dxf"))
        line = road_line(plan, road_start(job.road))
        roots, texts = {}, {}
        for e in plan.modelspace().query("TEXT LWPOLYLINE[layer=='%s']" % STAKE_LABELS):
            stake = stake_tag(e)
            if stake is None:
                continue
            if e.dxftype() == "LWPOLYLINE":
                root = min(((p[0], p[1]) for p in e.get_points()), key=lambda p: stake_of(line, *p)[1])
                roots[round(stake, 6)] = (root, e.dxf.const_width)
            elif e.dxftype() == "TEXT":
                texts.setdefault(e.dxf.text, []).append(round(stake, 6))
        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3, name)
        held = {}
        for n, sheet in enumerate(sheets, 1):
            copies = sheet_copies(sheet)
            ticks = [[(p[0], p[1]) for p in e.get_points()] for e in copies
                     if e.dxftype() == "LWPOLYLINE" and e.dxf.layer.upper() == STAKE_LABELS.upper()]
            masks = [sheettext.Box("mask", m, [(p.x, p.y) for p in m.boundary_path_wcs()][:4], 1.0)
                     for m in sheet.layout.query("WIPEOUT")]
            boxes = sheettext.boxes(e for e in copies if e.dxf.layer.upper() == STAKE_LABELS.upper())
            for box in boxes:
                where = "%s, sheet %d: %r" % (name, n, box)
                # The model's label of the text whose stake stands nearest
                # ("+200" names K0+200 and K1+200).
                middle = (sum(x for x, _ in box.corners) / 4, sum(y for _, y in box.corners) / 4)
                stakes = [s for s in texts.get(box.text, []) if s in roots]
                self.assertTrue(stakes, where)
                stake = min(stakes, key=lambda s: math.dist(middle, sheet.to_paper(*roots[s][0])))
                held.setdefault(stake, []).append(n)
                (root, width) = roots[stake]
                at = sheet.to_paper(*root)
                mine = [t for t in ticks if min(math.dist(at, p) for p in t) <= width * sheet.scale / 2 + 0.001]
                self.assertTrue(mine, where + " without its tick at %s" % (at,))
                own = min(box_to_line(box, t) for t in mine)
                beside = TICK_TO_TEXT + box.height / 2 + 1e-6
                if own > beside:
                    # Out along its tick: the tick carried on from its end
                    # away from the stake, drawn on the sheet out to it
                    # (pieces along the tick's line past its end, broken
                    # where they would pass another label's text, none
                    # running through one).
                    rays = []
                    for t in mine:
                        start, end = min(t, key=lambda p: math.dist(p, at)), max(t, key=lambda p: math.dist(p, at))
                        way = ((end[0] - start[0]) / math.dist(end, start), (end[1] - start[1]) / math.dist(end, start))
                        rays.append((way, [end, (end[0] + 1e6 * way[0], end[1] + 1e6 * way[1])]))
                    (way, ray) = min(rays, key=lambda r: box_to_line(box, r[1]))
                    end = ray[0]

                    def on_ray(p):
                        dx, dy = p[0] - end[0], p[1] - end[1]
                        return abs(dx * way[1] - dy * way[0]) < 0.01 and dx * way[0] + dy * way[1] > -0.01

                    carried = [t for t in ticks if t not in mine and all(on_ray(p) for p in t)]
                    self.assertTrue(carried, where + " off its tick's end, the tick not carried on")
                    own = min(box_to_line(box, t) for t in carried)
                    self.assertLessEqual(own, beside, where + " %.3f from its tick carried on" % own)
                    self.assertLess(min(math.dist(end, p) for t in carried for p in t), 1e-3, where)
                    struck = [(b, t) for b in boxes if b is not box for t in carried
                              if any(sheettext.crosses(b, p, q) for p, q in zip(t, t[1:]))]
                    self.assertEqual(struck, [], where)
                    mine += carried
                    # No other tick stands as near it as a number stands
                    # beside its own.
                    own = beside
                    mask = [m for m in masks if sheettext.cover(m, sheettext.Box("", None, [middle] * 4, 1.0), 0)]
                    self.assertEqual(len(mask), 1, where)
                    back = sheettext.Box("mask", None, [(x - way[0] * box.height / 2, y - way[1] * box.height / 2)
                                                        for x, y in mask[0].corners], 1.0)
                    self.assertTrue([m for m in masks if m is not mask[0] and sheettext.cover(back, m, 0)],
                                    where + " out along its tick farther than the other labels leave it")
                for t in ticks:
                    if t not in mine:
                        self.assertGreater(box_to_line(box, t), own, where + " %.3f from its tick, nearer %s" % (own, t))
            self.assertEqual([(a, b) for a, b in sheettext.covering_pairs(masks, 0)], [], "%s, sheet %d" % (name, n))
        for stake, sheets_of in borders:
            found = [n for s, ns in held.items() if abs(s - stake) < 0.001 for n in ns]
            self.assertEqual(sorted(found), sheets_of, "%s: the label of %.3f" % (name, stake))


class SteepProfileJobTest(unittest.TestCase):
    """The 1.9 km road of LongRoadJobTest with a grade line of steep grades
    (scripts/tests/steepprofile/road.bgs): a sag at K0+200 of R 1500 m
    between -2.85 % and +3.36 % (its lowest point 3 m before its grade
    point, its tangents steeper than its elevation's leader on the sheet's
    1:1000 and 1:100), a crest at K0+960 of R 5315 m between +3.36 % and
    -5.15 % (T 226 m, E 4.80 m: its grade point stands 4.8 m over the curve,
    in its ruler's top margin) and a sag at K1+300; the job's scripts of the
    road, the terrain and the profile as they are written."""
    road = LONGROAD

    @classmethod
    def setUpClass(cls):
        steps = [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB
                 if script in ("road.scr", "terrain.scr", "profile.scr")]
        start_job(cls, steps, (STEEPPROFILE, LONGROAD))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines = \
        RoadJobTest.test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines
    test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong = \
        RoadJobTest.test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong


class LoneCrSettingsJobTest(unittest.TestCase):
    """The job's road script on an installation whose settings file
    (Sys/kvvrcfg.ini, which every new project copies) ends its lines in a
    carriage return alone, as an older Mac editor leaves it: its stakes are
    labelled by the file's settings as on the shipped file (three decimals,
    the road's ends with their kilometre), and every copy of the file keeps
    its sections once and its line ends."""
    road = EXAMPLES

    @staticmethod
    def lone_cr(suite):
        path = os.path.join(suite, "Sys", "kvvrcfg.ini")
        with open(path, "rb") as f:
            data = f.read()
        assert data.count(b"\r\n") > 100, path
        with open(path, "wb") as f:
            f.write(data.replace(b"\r\n", b"\r"))

    @classmethod
    def setUpClass(cls):
        steps = [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB if script == "road.scr"]
        start_job(cls, steps, prepare=cls.lone_cr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    test_stake_labels_share_one_form_and_the_road_ends_carry_their_kilometre = \
        RoadJobTest.test_stake_labels_share_one_form_and_the_road_ends_carry_their_kilometre
    test_stake_labels_stand_beside_their_ticks_clear_of_the_centre_line_upright_and_apart = \
        RoadJobTest.test_stake_labels_stand_beside_their_ticks_clear_of_the_centre_line_upright_and_apart

    def test_every_copy_of_the_settings_file_keeps_its_sections_once_and_its_line_ends(self):
        copies = []
        for folder, _, names in os.walk(self.work):
            copies += [os.path.join(folder, n) for n in names if n.lower() == "kvvrcfg.ini"]
        self.assertTrue(copies)
        for path in copies:
            with open(path, "rb") as f:
                data = f.read()
            self.assertNotIn(b"\n", data, path)
            lines = data.decode("gbk").split("\r")
            sections = [line.strip() for line in lines if line.strip().startswith("[")]
            self.assertGreaterEqual(len(sections), 20, path)
            self.assertEqual(sorted(set(sections)), sorted(sections), path)
            self.assertIn("[平面绘制桥涵]", sections, path)


class ProfileMarksJobTest(unittest.TestCase):
    """The example road's plan (road.scr) and profile (profile.scr as it is
    written) with a grade line and a ground line of its own
    (scripts/tests/profilemarks/NAME/road.bgs and road.bgz, in place of the
    survey's ground line), each showing where a mark's text stood over
    another's or a crest's labels over its grade point; `settings` are
    lines put in the dialog before its "绘   制", `answers` the lines the
    ruler span question takes, put after it; `commands` lines typed before
    the dialog opens (VRWZDX with a height: the drawing's texts that high);
    `bottom_margin`, when given, the metres the installation's band table
    (Sys/kvvrzdbt.dat) keeps under the lines in place of its 5."""
    road = EXAMPLES
    name = None
    settings = ""
    answers = ""
    commands = ""
    bottom_margin = None

    @classmethod
    def set_bottom_margin(cls, suite):
        path = os.path.join(suite, "Sys", "kvvrzdbt.dat")
        with open(path, "rb") as f:
            first, rest = f.read().split(b"\n", 1)
        fields = first.split(b" ")
        assert fields[4] == b"5.0", first
        fields[4] = b"%.1f" % cls.bottom_margin
        with open(path, "wb") as f:
            f.write(b" ".join(fields) + b"\n" + rest)

    @classmethod
    def setUpClass(cls):
        if cls.name is None:
            raise unittest.SkipTest("the cases are its subclasses")
        scripts = tempfile.mkdtemp(prefix="profilemarks.", dir=BUILD)
        with open(os.path.join(EXAMPLES, "profile.scr"), encoding="utf-8") as f:
            profile = f.read()
        if cls.settings or cls.answers:
            assert "\nclick 1\n" in profile
            profile = profile.replace("\nclick 1\n", "\n" + cls.settings + "click 1\n" + cls.answers, 1)
        if cls.commands:
            assert "\n(zdm_draw)\n" in profile
            profile = profile.replace("\n(zdm_draw)\n", "\n" + cls.commands + "(zdm_draw)\n", 1)
        with open(os.path.join(scripts, "profile.scr"), "w", encoding="utf-8") as f:
            f.write(profile)
        steps = [(os.path.join(EXAMPLES, "road.scr"), dict(JOB)["road.scr"]),
                 (os.path.join(scripts, "profile.scr"), dict(JOB)["profile.scr"])]
        try:
            start_job(cls, steps, os.path.join(PROFILEMARKS, cls.name), ["road.bgz"],
                      prepare=None if cls.bottom_margin is None else cls.set_bottom_margin)
        finally:
            shutil.rmtree(scripts, ignore_errors=True)

    @classmethod
    def tearDownClass(cls):
        if cls.name is not None:
            shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    test_profile_marks_stand_clear_of_every_text_and_line_of_their_profile = \
        RoadJobTest.test_profile_marks_stand_clear_of_every_text_and_line_of_their_profile
    test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines = \
        RoadJobTest.test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines
    test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong = \
        RoadJobTest.test_profile_sheets_texts_cover_no_other_and_stand_where_they_belong
    crests_without_room = ()
    test_profile_drawing_names_each_crest_whose_labels_its_ruler_cannot_hold_once = \
        RoadJobTest.test_profile_drawing_names_each_crest_whose_labels_its_ruler_cannot_hold_once


class NumberOverGradeLabelJobTest(ProfileMarksJobTest):
    """Grade points at K0+130 (sag, R 2000), K0+265 (crest, R 1250) and
    K0+315 (sag, R 1500) 50 m apart under a grade of 0.816 %: the crest's
    number 22.750 and the sag's 22.342 stood through the grade's label
    between them (the faults' case profile-number-over-grade-label)."""
    name = "overlabel"


class CrestAtTheRulerTopJobTest(ProfileMarksJobTest):
    """A crest at K0+360, 34.600 (R 1200), over level ground at 20.000: its
    ruler ran 15–35 m and its elements R=1200 T=55.383 E=1.278 stood struck
    by its grade point's circle, leader and number (the faults' case
    profile-crest-at-the-ruler-top); the ruler span question answered
    with the span offered."""
    name = "rulertop"
    answers = "ok\n"


class CrestUnderTheRulerTopJobTest(ProfileMarksJobTest):
    """A crest at K0+214, 43.730 (R 3000 between +4.75 % and -4.75 %: T
    142.5, E 3.384), over ground of 29.6 to 30.2 m: its grade point 0.27 m
    under the top of a ruler based on the ground's whole metre less the
    bottom margin, 24–44 m; the ruler span question answered with the span
    offered."""
    name = "undertop"
    answers = "ok\n"
    curves = 1


class CrestOverAFullRulerJobTest(ProfileMarksJobTest):
    """A crest at K0+300, 36.300 (R 1500), over level ground at 20.900,
    with the band table's bottom margin 1 m: the lines fill the ruler
    19–39 m from its bottom to its top, there is no margin to take it up
    into, and the crest's labels stand under the ruler's top over its
    grade point; the drawing names the crest on the command line."""
    name = "fullruler"
    bottom_margin = 1
    crests_without_room = ("K0+300",)
    # Its bracket stands under its grade point's mark: what the message
    # is for, so the lines' clearance is not asked of this road.
    test_profile_sheets_mark_numbers_and_curve_labels_stand_clear_of_the_lines = None


class ShortSagJobTest(ProfileMarksJobTest):
    """A sag at K0+200, 21.842 (R 1500 between -1 % and +1 %: T 15), 30 m
    long under its elements R=1500 T=15 E=0.075, 40 m wide on the sheet:
    the bracket's ticks, which a sag's point up, stood through them."""
    name = "shortsag"
    curves = 1


class ShortGradeJobTest(ProfileMarksJobTest):
    """A sag at K0+200, 21.842 (R 1000 between -1 % and +0.2 %), and a grade
    point without a curve 25 m on at K0+225, 21.892 (+0.2 % to +1.2 %), its
    grade change mark: the sag's number stood through the short grade's
    label 0.2%, its elements R=1000 T=6 E=0.018 struck by its ticks."""
    name = "shortgrade"
    curves = 1


class ShortSagEndsLabelledJobTest(ShortSagJobTest):
    """The short sag with its curve's ends labelled ("标竖曲线起终点"): the
    end lines stand on its ticks, its elements over them."""
    settings = "check 381\n"


class LowestAtTheStartJobTest(ProfileMarksJobTest):
    """A grade rising 6.9 % from the road's start at 21.000 (its lowest
    point, whose number the steep design line ran through and whose
    "最低点" reached into the ruler's strip), a shallow cut from K0+070 to
    K0+220 whose ground lies 0.4 m over the 0.616 % grade (the grade's label
    stood on the ground line), and a short crest at K0+285 (R 300, T 3.94)
    5 m before the first sheet's end (the sheet holds 5 m of its falling
    1.399 %, whose label stood on the crest's drop line and past the
    sheet's end); the drawing's texts 2.8 high (VRWZDX), at which the
    plan curves' elements in the band table's 平曲线 row (R=100.000 E=11.160
    T=67.123 Ly=47.606, R=80.000 E=6.216 T=47.981 Ly=22.873) reached over
    the row's line above them."""
    name = "startlow"
    commands = "VRWZDX\n2.8\n"
    curves = 1


class LowestAtAGradePointJobTest(ProfileMarksJobTest):
    """Grade points without curves 15 m apart about the lowest point at
    K0+100, 19.000, itself a grade point without a curve: its number stood
    twice, the grade change mark's and the lowest point's, each one's leader
    through the other."""
    name = "plainlow"
    curves = 0

    def test_the_lowest_point_at_a_grade_point_has_one_number(self):
        # The profile as its reader sees it (its band table aside): one
        # "19.000", the grade change mark's (on "纵断_变坡点"), with "最低点"
        # under the point.
        msp = self.read("profile.dxf").modelspace()
        numbers = [e for e in msp.query("TEXT") if e.dxf.text == "19.000" and e.dxf.layer in PROFILE_TEXTS]
        self.assertEqual([e.dxf.layer for e in numbers], ["纵断_变坡点"])
        names = [e for e in msp.query("TEXT") if e.dxf.text == "最低点"]
        self.assertEqual(len(names), 1)
        circles = [e.dxf.center for e in msp.query("CIRCLE[layer=='纵断_变坡点']")]
        low = min(circles, key=lambda c: math.dist((c.x, c.y), (text_at(names[0]).x, text_at(names[0]).y)))
        self.assertLess(text_at(names[0]).y, low.y)
        # No circle or leader of the lowest point's own (on "纵断_标注").
        self.assertEqual(len(msp.query("CIRCLE[layer=='纵断_标注']")), 0)


class ChainRoadJobTest(unittest.TestCase):
    """The example road with a short chain of 50 m, K0+200 = K0+250, as a
    designer has it: the job's grade file, standard cross-section and
    superelevation written in the chain's stakes (scripts/tests/chainroad;
    the IP file, the survey and the block-method file the example's), the
    job's scripts up to the profile, which defines the road's stakes, the
    chain entered for the road's stake code (chainroad/chain.scr:
    dl_inputbc, the road labelled again), then the plan of examples/plan.scr,
    whose sheets are checked in their own views."""
    road = EXAMPLES
    # The break: the stake before it and the one after it.
    back, ahead = 200.0, 250.0

    @classmethod
    def setUpClass(cls):
        steps = [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB]
        plan = steps.pop()
        steps = [step for step in steps if step[0].endswith(("road.scr", "terrain.scr", "profile.scr"))]
        start_job(cls, steps + [(os.path.join(CHAINROAD, "chain.scr"), ["roadcore"]), plan], CHAINROAD)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    # The edges stand at road.hdm's offsets along the whole road, its
    # sections at the chain's stakes K0+000 and K0+478.005 (the road's end,
    # 428.005 m from its start).
    test_plan_edges_lie_at_the_standard_sections_offsets_along_the_whole_road = \
        RoadJobTest.test_plan_edges_lie_at_the_standard_sections_offsets_along_the_whole_road

    def chain_stake(self, station):
        """The stake of the road's point `station` metres from its start."""
        return station if station < self.back else station + self.ahead - self.back

    def test_plan_sheets_label_the_road_in_the_chains_stakes(self):
        # Each paper sheet as its reader sees it: every stake label stands
        # at the point of the road its stake names in the chain's stakes
        # (the road's point nearest the middle of its text, within the
        # text's height), and the chain's two labels at the break, one on
        # either side of its tick.
        plan = self.read("plan.dxf")
        line = road_line(plan, road_start(self.road))
        length = sum(a.distance(b) for a, b in zip(line, line[1:]))
        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3)
        stakes, chains = set(), []
        for n, sheet in enumerate(sheets, 1):
            paper = [ezdxf.math.Vec3(*sheet.to_paper(v.x, v.y)) for v in line]
            for box, _ in sheet.texts():
                if box.entity.dxf.layer.upper() != STAKE_LABELS.upper():
                    continue
                middle = (sum(x for x, _ in box.corners) / 4, sum(y for _, y in box.corners) / 4)
                station = stake_of(paper, *middle)[0] / sheet.scale
                if box.text in ("K0+200=K0+250", "短链 50m"):
                    chains.append((n, box.text, station))
                    chains_height = box.height / sheet.scale
                    continue
                self.assertRegex(box.text, STAKE_LABEL, "sheet %d" % n)
                stake = label_stake(box.text)
                self.assertAlmostEqual(stake, self.chain_stake(station), delta=box.height / sheet.scale,
                                       msg="sheet %d: %r at %.3f m from the start" % (n, box, station))
                stakes.add(round(stake, 3))
        # The road's end in the chain's stakes, and the stakes past the
        # break that only the chain gives.
        self.assertIn(round(self.chain_stake(length), 3), stakes)
        self.assertIn(450.0, stakes)
        self.assertEqual(sorted({text for _, text, _ in chains}), ["K0+200=K0+250", "短链 50m"])
        for n, text, station in chains:
            self.assertAlmostEqual(station, self.back, delta=chains_height, msg="sheet %d: %s" % (n, text))


class WestRoadJobTest(unittest.TestCase):
    """A road that turns back to run west (scripts/tests/westroad, its
    generate.py says how it was made), as a designer has it: the scripts of
    the road, the terrain, the profile and the plan as they are written,
    then the road's stakes labelled again at 20 m on the cut plan
    (westroad/relabel.scr, the plan module loaded). Its sheets, turned by 0,
    -90 and 180 degrees, are checked in their own views against the model's
    labels as the relabelling left them; the tables the road's script draws
    for the model stand where no sheet shows them."""
    road = WESTROAD

    @classmethod
    def setUpClass(cls):
        steps = [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB
                 if script in ("road.scr", "terrain.scr", "profile.scr", "plan.scr")]
        relabel = (os.path.join(WESTROAD, "relabel.scr"), ["dbframe", "roadcore", "planworks"])
        start_job(cls, steps + [relabel], (WESTROAD, EXAMPLES))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    test_plan_sheets_labels_read_from_the_bottom_or_the_right_each_once_where_the_model_has_it = \
        RoadJobTest.test_plan_sheets_labels_read_from_the_bottom_or_the_right_each_once_where_the_model_has_it
    test_plan_sheets_end_at_their_borders_and_hold_every_label_whole = \
        RoadJobTest.test_plan_sheets_end_at_their_borders_and_hold_every_label_whole
    test_plan_sheets_road_edges_cross_no_label_but_under_its_mask = \
        RoadJobTest.test_plan_sheets_road_edges_cross_no_label_but_under_its_mask
    test_plan_sheets_masks_hide_no_mark_of_a_label = RoadJobTest.test_plan_sheets_masks_hide_no_mark_of_a_label
    # The relabelling refreshed the sheets: each is drawn as a freshly cut one.
    test_plan_sheets_draw_their_masks_under_the_labels_and_the_frame = \
        RoadJobTest.test_plan_sheets_draw_their_masks_under_the_labels_and_the_frame
    test_plan_sheets_show_none_of_the_tables_drawn_beside_the_road = \
        RoadJobTest.test_plan_sheets_show_none_of_the_tables_drawn_beside_the_road
    test_plan_sheets_keep_each_stake_labels_tick_beside_it = RoadJobTest.test_plan_sheets_keep_each_stake_labels_tick_beside_it
    test_plan_sheets_name_every_mark_of_which_a_part_shows = RoadJobTest.test_plan_sheets_name_every_mark_of_which_a_part_shows

    def test_plan_sheets_hold_the_stake_labels_the_relabelling_left(self):
        # The model's stake labels now run at 20 m; each sheet's stake
        # labels are the model's, each once: none is left of those the cut
        # copied at 50 m, and no set is made twice.
        plan = self.read("plan.dxf")
        model = {t.dxf.text for t in labels_of(plan, STAKE_LABELS)}
        stakes = {round(label_stake(t), 3) for t in model if STAKE_LABEL.match(t)}
        self.assertTrue({20.0, 40.0, 60.0} <= stakes, sorted(stakes))
        for n, sheet in enumerate(plan_sheets(plan), 1):
            texts = [e.dxf.text for e in sheet_copies(sheet)
                     if e.dxftype() == "TEXT" and e.dxf.layer.upper() == STAKE_LABELS.upper()]
            self.assertGreater(len(texts), 0, "sheet %d" % n)
            self.assertEqual([t for t in texts if t not in model], [], "sheet %d" % n)
            self.assertEqual(sorted(t for t in set(texts) if texts.count(t) > 1), [], "sheet %d" % n)



class ChainAfterCutJobTest(unittest.TestCase):
    """The example road whose short chain of 50 m, K0+200 = K0+250, is
    entered once its plan is cut into sheets: the job's scripts of the road,
    the terrain, the profile and the plan as they are written, then the
    chain entered with dl_inputbc on the cut plan and the drawing's update
    accepted (chainroad/cutchain.scr, the plan module loaded), which redoes
    the model's stake labels in the chain's stakes. Its sheets are checked
    in their own views against the model's labels as the update left them."""
    road = EXAMPLES

    @classmethod
    def setUpClass(cls):
        steps = [(os.path.join(EXAMPLES, script), modules) for script, modules in JOB
                 if script in ("road.scr", "terrain.scr", "profile.scr", "plan.scr")]
        chain = (os.path.join(CHAINROAD, "cutchain.scr"), ["dbframe", "roadcore", "planworks"])
        start_job(cls, steps + [chain])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def read(self, name):
        return ezdxf.readfile(os.path.join(self.job, name))

    test_every_script_runs_as_written = RoadJobTest.test_every_script_runs_as_written
    test_plan_sheets_labels_read_from_the_bottom_or_the_right_each_once_where_the_model_has_it = \
        RoadJobTest.test_plan_sheets_labels_read_from_the_bottom_or_the_right_each_once_where_the_model_has_it
    # The update refreshed the sheets: each is drawn as a freshly cut one.
    test_plan_sheets_draw_their_masks_under_the_labels_and_the_frame = \
        RoadJobTest.test_plan_sheets_draw_their_masks_under_the_labels_and_the_frame

    def test_plan_sheets_hold_the_labels_the_update_left_and_none_before_it(self):
        # The model's labels are in the chain's stakes now: the chain's two
        # labels at the break, and stakes past it that only the chain gives.
        # Each sheet's label copies, as its reader sees them, are the
        # model's labels seen through its viewport, each once: a copy's text
        # is that of a model label whose box, carried onto the sheet, the
        # copy covers (turned a half turn to read on the sheet, or moved
        # straight in where the model's box reaches past the viewport).
        plan = self.read("plan.dxf")
        layers = (STAKE_LABELS.upper(), IP_LABELS.upper())
        model = [b for b in sheettext.boxes(plan.modelspace().query("TEXT")) if b.entity.dxf.layer.upper() in layers]
        texts = {b.text for b in model}
        self.assertTrue({"K0+200=K0+250", "短链 50m", "+450"} <= texts, sorted(texts))
        self.assertNotIn("+250", texts, "the stake the chain leaves out")

        def middle(corners):
            return sum(x for x, _ in corners) / 4, sum(y for _, y in corners) / 4

        sheets = plan_sheets(plan)
        self.assertGreaterEqual(len(sheets), 3)
        held = set()
        for n, sheet in enumerate(sheets, 1):
            vp = sheet.viewport
            copies = sheettext.boxes(sheet_copies(sheet))
            self.assertGreater(len(copies), 5, "sheet %d" % n)
            for copy in copies:
                here = middle(copy.corners)
                found = []
                for label in model:
                    if label.text != copy.text:
                        continue
                    corners = [sheet.to_paper(x, y) for x, y in label.corners]
                    there = middle(corners)
                    dx, dy = here[0] - there[0], here[1] - there[1]
                    past = any(abs(x - sheet.centre.x) > vp.dxf.width / 2 or abs(y - sheet.centre.y) > vp.dxf.height / 2
                               for x, y in corners)
                    if math.hypot(dx, dy) >= 0.001 and not past:
                        continue
                    if all(min(math.dist((x + dx, y + dy), q) for q in copy.corners) < 0.001 for x, y in corners):
                        found.append(label)
                self.assertEqual(len(found), 1, "sheet %d: %r" % (n, copy))
            names = [copy.text for copy in copies]
            self.assertEqual(sorted({t for t in names if names.count(t) > 1}), [], "sheet %d holds a label twice" % n)
            held |= set(names)
        self.assertTrue({"K0+200=K0+250", "短链 50m", "+450"} <= held, sorted(held))


if __name__ == "__main__":
    # BUILD_DIR, then the test classes or cases to run (all without).
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
