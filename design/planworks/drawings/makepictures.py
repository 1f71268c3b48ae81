#!/usr/bin/env python3
"""Writes the pictures the plan dialogs show into ../data/commres: the slides
of Image/ (the median passages JinChuTongdao.sld and DiaoTouTongdao.sld, the
sight triangle sjsjx.sld, the three channelisation forms jck_qh1.sld to
jck_qh3.sld, the road break line breakline.sld, the kerb arc labels'
methods ArcDim_*.sld) and the preview drawings of
DlgShow/ (the bus bay GangWanTKZH.Dwg, the right-turn lane YZCD.dwg and the
five channelising islands DLDa.dwg to DLDd.dwg), whose named entities carry
the tag a dialog blinks while its value is edited.

Each picture is the construction its dialog draws, at the dialog's default
values, with its parameters dimensioned by name. Run it again after changing
a picture.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))
from drawingdata import CYAN, GREEN, RED, WHITE, YELLOW, Drawing, arc_points  # noqa: E402

DATA = os.path.join(HERE, "..", "data", "commres")
IMAGE = os.path.join(DATA, "Image")
DLGSHOW = os.path.join(DATA, "DlgShow")
TEXT = 1.8


def s_curve(d, start, length, depth, first_tag, second_tag, sign=1.0, reverse=False):
    """Two reverse arcs of one radius from `start` (heading +x) over `length`
    to a line `depth` away (below for sign 1); the first arc tagged
    first_tag, the second second_tag; mirrored along x when `reverse`."""
    x0, y0 = start
    r = (length * length + depth * depth) / (4 * depth)
    theta = math.degrees(math.asin(length / 2 / r))
    fx = -1.0 if reverse else 1.0
    arcs = []
    # First arc: centre below (or above) the start.
    c1 = (x0, y0 - sign * r)
    c2 = (x0 + fx * length, y0 - sign * depth + sign * r)
    if sign > 0 and not reverse:
        arcs = [(c1, 90 - theta, 90), (c2, 270 - theta, 270)]
    elif sign > 0 and reverse:
        arcs = [(c1, 90, 90 + theta), (c2, 270, 270 + theta)]
    elif sign < 0 and not reverse:
        arcs = [(c1, 270, 270 + theta), (c2, 90, 90 + theta)]
    else:
        arcs = [(c1, 270 - theta, 270), (c2, 90 - theta, 90)]
    for (centre, a0, a1), tag in zip(arcs, (first_tag, second_tag)):
        d.tagged_as(tag)
        d.arc(centre, r, a0, a1)
    d.tagged_as(None)
    return r, arcs


def label_arc(d, centre, r, a0, a1, tag, outward=1.0):
    mid = math.radians((a0 + a1) / 2)
    d.tagged_as(tag)
    d.text((centre[0] + (r + outward * 2.5) * math.cos(mid), centre[1] + (r + outward * 2.5) * math.sin(mid)),
           TEXT, tag)
    d.tagged_as(None)


def bus_bay():
    # The kerb along y = 0 with the bay outside it: the deceleration taper L1
    # (R1 at the kerb, R2 at the bay), the platform L at the lane width W,
    # the acceleration taper L2 (R3 at the bay, R4 at the kerb).
    w, l1, l, l2 = 3.0, 12.0, 30.0, 15.0
    d = Drawing()
    d.with_colour(WHITE)
    d.line((-15, 0), (0, 0))
    d.line((l1 + l + l2, 0), (l1 + l + l2 + 15, 0))
    d.with_colour(CYAN)
    d.line((-15, 7), (l1 + l + l2 + 15, 7))  # the lane line of the carriageway
    d.with_colour(WHITE)
    _, decel = s_curve(d, (0, 0), l1, w, "R1", "R2")
    d.line((l1, -w), (l1 + l, -w))
    _, accel = s_curve(d, (l1 + l + l2, 0), l2, w, "R4", "R3", reverse=True)
    d.with_colour(GREEN)
    d.line((l1, -w - 3), (l1 + l, -w - 3))  # the platform's back
    d.line((l1, -w), (l1, -w - 3))
    d.line((l1 + l, -w), (l1 + l, -w - 3))
    d.with_colour(YELLOW)
    for tag, a, b in (("L1", (0, -w), (l1, -w)), ("L", (l1, -w - 3), (l1 + l, -w - 3)),
                      ("L2", (l1 + l, -w), (l1 + l + l2, -w))):
        d.tagged_as(tag)
        d.dimension(a, b, -4.0 if tag != "L" else -3.0, tag, TEXT)
    d.tagged_as("W")
    d.dimension((l1 + l / 2, 0), (l1 + l / 2, -w), -3.0, "W", TEXT)
    d.tagged_as(None)
    radius = {"R1": (l1 * l1 + w * w) / (4 * w), "R2": (l1 * l1 + w * w) / (4 * w),
              "R3": (l2 * l2 + w * w) / (4 * w), "R4": (l2 * l2 + w * w) / (4 * w)}
    for (centre, a0, a1), tag in zip(decel + accel, ("R1", "R2", "R4", "R3")):
        label_arc(d, centre, radius[tag], a0, a1, tag, 1.0 if tag in ("R2", "R3") else -1.0)
    d.with_colour(WHITE)
    d.text(((l1 + l + l2) / 2, 11), TEXT * 1.4, "港湾停靠站")
    d.write(os.path.join(DLGSHOW, "GangWanTKZH.Dwg"))


def right_turn_lane():
    # Entry road along the x axis from the west (its right kerb at y = -h),
    # exit road along the y axis to the south (its right kerb at x = -h); the
    # entry lane widened by Ws over Ls with the transition Ts (Rs1 at the old
    # kerb, Rs2 at the widened one), the exit lane by We over Le with Te (Re1,
    # Re2), the corner arc R between the widened kerbs.
    h, r, ws, ts, ls, we, te, le = 7.0, 15.0, 3.5, 30.0, 40.0, 3.5, 30.0, 40.0
    d = Drawing()
    d.with_colour(CYAN)
    d.line((-h - we - r - ls - ts - 20, 0), (25, 0))  # the centre lines
    d.line((0, 25), (0, -h - ws - r - le - te - 20))
    d.with_colour(WHITE)
    corner = (-h - we - r, -h - ws - r)
    d.tagged_as("R")
    d.arc(corner, r, 0, 90)
    d.tagged_as(None)
    xa = corner[0]                      # the entry's widened kerb ends at the corner
    d.line((xa - ls, -h - ws), (xa, -h - ws))
    _, entry = s_curve(d, (xa - ls - ts, -h), ts, ws, "Rs1", "Rs2")
    d.line((xa - ls - ts - 20, -h), (xa - ls - ts, -h))
    yb = corner[1]
    d.line((-h - we, yb), (-h - we, yb - le))
    # The exit's transition as the entry's turned a quarter to the south.
    exit_start = (-h, yb - le - te)
    r2 = (te * te + we * we) / (4 * we)
    theta = math.degrees(math.asin(te / 2 / r2))
    c1 = (-h - we + r2, yb - le)
    c2 = (-h - r2, yb - le - te)
    d.tagged_as("Re2")
    d.arc(c1, r2, 180, 180 + theta)
    d.tagged_as("Re1")
    d.arc(c2, r2, 0, theta)
    d.tagged_as(None)
    d.line(exit_start, (-h, exit_start[1] - 20))
    # The far kerbs of the two roads and the other legs of the junction.
    far = -h - we - r - ls - ts - 20
    d.line((far, h), (-h, h))
    d.line((h, exit_start[1] - 20), (h, -h))
    for a, b in (((h, h), (25, h)), ((h, -h), (25, -h)), ((-h, h), (-h, 25)), ((h, h), (h, 25))):
        d.line(a, b)
    d.with_colour(YELLOW)
    for tag, a, b, off in (("Ls", (xa - ls, -h - ws), (xa, -h - ws), -4.0),
                           ("Ts", (xa - ls - ts, -h - ws), (xa - ls, -h - ws), -4.0),
                           ("Le", (-h - we, yb), (-h - we, yb - le), -4.0),
                           ("Te", (-h - we, yb - le), (-h - we, yb - le - te), -4.0)):
        d.tagged_as(tag)
        d.dimension(a, b, off, tag, TEXT)
    d.tagged_as("Ws")
    d.dimension((xa - ls / 2, -h), (xa - ls / 2, -h - ws), 3.0, "Ws", TEXT)
    d.tagged_as("We")
    d.dimension((-h, yb - le / 2), (-h - we, yb - le / 2), -3.0, "We", TEXT)
    for (centre, a0, a1), tag in zip(entry, ("Rs1", "Rs2")):
        label_arc(d, centre, (ts * ts + ws * ws) / (4 * ws), a0, a1, tag, -1.0 if tag == "Rs1" else 1.0)
    label_arc(d, c1, r2, 180, 180 + theta, "Re2", 1.0)
    label_arc(d, c2, r2, 0, theta, "Re1", -1.0)
    label_arc(d, corner, r, 0, 90, "R", -1.0)
    d.with_colour(WHITE)
    d.text((-60, 12), TEXT * 1.4, "右转车道")
    d.write(os.path.join(DLGSHOW, "YZCD.dwg"))


def _meet(p, u, q, v):
    """The point where the line p + s·u meets the line q + t·v."""
    det = u[0] * -v[1] - u[1] * -v[0]
    s_ = ((q[0] - p[0]) * -v[1] - (q[1] - p[1]) * -v[0]) / det
    return (p[0] + s_ * u[0], p[1] + s_ * u[1])


def _circle_through(a, b, c):
    ax, ay = a
    bx, by = b
    cx, cy = c
    det = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / det
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / det
    return (ux, uy), math.dist((ux, uy), a)


def arc_through(d, a, via, b):
    """The arc from `a` through `via` to `b`."""
    centre, r = _circle_through(a, via, b)
    angle = [math.degrees(math.atan2(p[1] - centre[1], p[0] - centre[0])) for p in (a, via, b)]
    if (angle[1] - angle[0]) % 360 <= (angle[2] - angle[0]) % 360:
        d.arc(centre, r, angle[0], angle[2])
    else:
        d.arc(centre, r, angle[2], angle[0])


def island(kind):
    # The lane edges of the entry (along -x from the corner K at the origin)
    # and of the exit (at 30 degrees to it) meet at K; the road edges lie W1
    # and W2 outside them. The island fills the wedge between the lane
    # edges: its corner radius at K, its axis the bisector, its tail at the
    # island length from the corner arc (type a: an arc of the island width
    # through the tail; b1, b2: a point). Types b2, c and d have the
    # right-turn lane of width W beyond the tail, c and d their sides bent
    # with the entry and exit radii R1 and R2.
    w1, w2, wedge = 3.0, 3.0, 30.0
    u_in = (-1.0, 0.0)
    u_out = (math.cos(math.radians(180 + wedge)), math.sin(math.radians(180 + wedge)))
    bis = math.radians(180 + wedge / 2)
    axis = (math.cos(bis), math.sin(bis))
    corner_tag = {"a": "Ra", "b1": "Rb", "b2": "Rb", "c": "R", "d": "R"}[kind]
    length_tag = {"a": "La", "b1": "Lb", "b2": "Lb"}.get(kind)
    rc, la = 2.0, 30.0
    c = (axis[0] * rc / math.sin(math.radians(wedge / 2)), axis[1] * rc / math.sin(math.radians(wedge / 2)))
    f1 = (c[0], 0.0)                                     # the fillet's end on the entry lane edge
    n_out = (-u_out[1], u_out[0])                        # the exit edge's normal out of the wedge
    f2 = (c[0] + n_out[0] * rc, c[1] + n_out[1] * rc)
    m = (c[0] - axis[0] * rc, c[1] - axis[1] * rc)      # the arc's middle, towards K
    t = (m[0] + axis[0] * la, m[1] + axis[1] * la)
    # The island width: four fifths of the wedge's width at the tail.
    wa = 0.8 * 2 * math.hypot(*t) * math.tan(math.radians(wedge / 2))
    d = Drawing()
    # The road edges outside the lane edges, and the lane edges.
    d.with_colour(WHITE)
    d.line((-60, w1), (12, w1))
    exit_edge = (n_out[0] * w2, n_out[1] * w2)
    d.line(_meet((0, w1), (1, 0), exit_edge, u_out), (exit_edge[0] + 60 * u_out[0], exit_edge[1] + 60 * u_out[1]))
    d.with_colour(CYAN)
    d.line((-60, 0), f1)
    d.line(f2, (60 * u_out[0], 60 * u_out[1]))
    d.with_colour(GREEN)
    d.tagged_as(corner_tag)
    a0 = math.degrees(math.atan2(f1[1] - c[1], f1[0] - c[0]))
    a1 = math.degrees(math.atan2(f2[1] - c[1], f2[0] - c[0]))
    d.arc(c, rc, a1, a0)
    d.tagged_as(None)
    perp = (axis[1], -axis[0])  # towards the entry lane edge
    if kind == "a":
        a_pt = _meet((t[0] + perp[0] * wa / 2, t[1] + perp[1] * wa / 2), axis, (0, 0), u_in)
        b_pt = _meet((t[0] - perp[0] * wa / 2, t[1] - perp[1] * wa / 2), axis, (0, 0), u_out)
        # The tail arc through A, T and B.
        d.tagged_as("Wa")
        arc_through(d, a_pt, t, b_pt)
        d.tagged_as(None)
        d.line(f1, a_pt)
        d.line(f2, b_pt)
    elif kind in ("b1", "b2"):
        a_pt = b_pt = t
        d.line(f1, t)
        d.line(f2, t)
    else:
        a_pt = _meet((t[0] + perp[0] * wa / 2, t[1] + perp[1] * wa / 2), axis, (0, 0), u_in)
        b_pt = _meet((t[0] - perp[0] * wa / 2, t[1] - perp[1] * wa / 2), axis, (0, 0), u_out)
        for tag, p, q, side in (("R1", f1, a_pt, -1.0), ("R2", f2, b_pt, 1.0)):
            mid = ((p[0] + q[0]) / 2 + perp[0] * side * 0.8, (p[1] + q[1]) / 2 + perp[1] * side * 0.8)
            d.tagged_as(tag)
            arc_through(d, p, mid, q)
            d.with_colour(YELLOW)
            d.text((mid[0] - perp[0] * side * 2.5, mid[1] - perp[1] * side * 2.5), TEXT, tag)
            d.with_colour(GREEN)
        d.tagged_as(None)
        d.line(a_pt, b_pt)
    d.with_colour(YELLOW)
    d.tagged_as("W1")
    d.dimension((-45, w1), (-45, 0), 3.0, "W1", TEXT)
    d.tagged_as("W2")
    at = (45 * u_out[0], 45 * u_out[1])
    d.dimension(at, (at[0] + n_out[0] * w2, at[1] + n_out[1] * w2), 3.0, "W2", TEXT)
    d.tagged_as(corner_tag)
    d.text((c[0] + 3.0, c[1] + 3.5), TEXT, corner_tag)
    if length_tag:
        d.tagged_as(length_tag)
        d.dimension(m, t, -5.0, length_tag, TEXT)
    if kind == "a":
        d.tagged_as("Wa")
        d.dimension(a_pt, b_pt, 3.0, "Wa", TEXT)
    if kind in ("b2", "c", "d"):
        # The right-turn lane of width W beyond the tail, its kerb outside.
        d.tagged_as(None)
        lane = 6.0
        kerb_c = (t[0] + axis[0] * (lane + 14.0), t[1] + axis[1] * (lane + 14.0))
        d.with_colour(WHITE)
        d.arc(kerb_c, 14.0, math.degrees(bis) - 70 + 180, math.degrees(bis) + 70 + 180)
        d.with_colour(YELLOW)
        d.tagged_as("W")
        d.dimension(t, (t[0] + axis[0] * lane, t[1] + axis[1] * lane), 4.0, "W", TEXT)
    if kind == "d":
        d.tagged_as(None)
        d.with_colour(CYAN)
        d.line((-60, w1 + 8.0), (12, w1 + 8.0))  # the road centre line the crossing lane meets
    d.tagged_as(None)
    d.with_colour(WHITE)
    d.text((-30, 12), TEXT * 1.4, "导流岛" + kind)
    d.write(os.path.join(DLGSHOW, "DLD" + kind + ".dwg"))


def median_passage(access):
    # The median between two carriageways: its edges at y = ±m/2, opened over
    # the width W; a U-turn opening has ends of radius R, an access opening
    # is slanted and rounded with R1 at the entry and R2 at the exit.
    m, w = 4.0, 12.0
    d = Drawing()
    d.with_colour(CYAN)
    d.line((-40, 10), (40, 10))
    d.line((-40, -10), (40, -10))
    d.with_colour(WHITE)
    if access:
        shift = 4.0
        d.line((-40, m / 2), (-w / 2 + shift, m / 2))
        d.line((-40, -m / 2), (-w / 2, -m / 2))
        d.line((w / 2 + shift, m / 2), (40, m / 2))
        d.line((w / 2, -m / 2), (40, -m / 2))
        d.line((-w / 2, -m / 2), (-w / 2 + shift, m / 2))
        d.line((w / 2, -m / 2), (w / 2 + shift, m / 2))
        d.with_colour(YELLOW)
        d.text((-w / 2 - 2, m / 2 + 2), TEXT, "R1")
        d.text((w / 2 + shift + 2, m / 2 + 2), TEXT, "R2")
        d.line((-20, -7), (20, 7))
        d.text((0, -7), TEXT * 1.4, "进出通道")
    else:
        d.line((-40, m / 2), (-w / 2 - m / 2, m / 2))
        d.line((-40, -m / 2), (-w / 2 - m / 2, -m / 2))
        d.line((w / 2 + m / 2, m / 2), (40, m / 2))
        d.line((w / 2 + m / 2, -m / 2), (40, -m / 2))
        d.arc((-w / 2 - m / 2, 0), m / 2, 270, 90)
        d.arc((w / 2 + m / 2, 0), m / 2, 90, 270)
        d.with_colour(YELLOW)
        d.text((-w / 2 - m / 2, m / 2 + 2), TEXT, "R")
        pts = arc_points(0, 2, 6, 180, 360)
        d.polyline(pts[::-1])
        d.text((0, -7), TEXT * 1.4, "调头通道")
    d.with_colour(YELLOW)
    d.dimension((-w / 2, 10), (w / 2, 10), 3.0, "W", TEXT)
    d.slide(os.path.join(IMAGE, "JinChuTongdao.sld" if access else "DiaoTouTongdao.sld"))


def sight_triangle():
    # Two lane axes crossing at the conflict point; the stopping sight
    # distances St1 and St2 back along them; the triangle between their ends.
    st1, st2 = 30.0, 20.0
    d = Drawing()
    d.with_colour(CYAN)
    d.line((-45, 0), (15, 0))
    d.line((0, -15), (0, 35))
    d.with_colour(RED)
    d.polyline([(0, 0), (-st1, 0), (0, st2)], closed=True)
    for k in range(1, 6):
        d.line((-st1 * k / 6, 0), (0, st2 * k / 6))
    d.with_colour(YELLOW)
    d.dimension((-st1, 0), (0, 0), -4.0, "St1", TEXT)
    d.dimension((0, 0), (0, st2), -4.0, "St2", TEXT)
    d.text((-st1 / 3, st2 / 3 + 4), TEXT, "视距三角形")
    d.slide(os.path.join(IMAGE, "sjsjx.sld"))


def channelisation(form):
    # A road's edge (0: widened outward over the channelised length; 1: one
    # side of the green belt moved into the belt; 2: the whole belt moved
    # sideways) with its widening, transition and channelised lengths.
    d = Drawing()
    d.with_colour(CYAN)
    d.line((-50, 0), (10, 0))  # the stop line's side: the junction at x = 10
    d.with_colour(WHITE)
    widen = 3.5
    if form == 0:
        d.polyline([(-50, -8), (-30, -8), (-20, -8 - widen), (10, -8 - widen)])
    else:
        d.line((-50, -8), (10, -8))
    d.with_colour(GREEN)
    if form == 1:
        d.polyline([(-50, 2), (-30, 2), (-20, 2 + widen), (10, 2 + widen)])
        d.line((-50, 6), (10, 6))
    elif form == 2:
        d.polyline([(-50, 2), (-30, 2), (-20, 2 + widen), (10, 2 + widen)])
        d.polyline([(-50, 6), (-30, 6), (-20, 6 + widen), (10, 6 + widen)])
    else:
        d.line((-50, 2), (10, 2))
        d.line((-50, 6), (10, 6))
    d.with_colour(YELLOW)
    d.dimension((-30, -13), (-20, -13), -3.0, "缓和段", TEXT)
    d.dimension((-20, -13), (10, -13), -3.0, "渠化段", TEXT)
    d.text((-20, 14), TEXT * 1.4, ("边线加宽", "压缩绿化带", "偏移绿化带")[form])
    d.slide(os.path.join(IMAGE, "jck_qh%d.sld" % (form + 1)))


def break_line():
    # A road's centre line and edges with the break symbol across it: the
    # zigzag A at the centre, the stroke B beyond the outer edges.
    a, b, half = 5.0, 10.0, 12.0
    d = Drawing()
    d.with_colour(CYAN)
    d.line((-30, 0), (30, 0))
    d.with_colour(WHITE)
    for y in (half, -half):
        d.line((-30, y), (30, y))
    d.with_colour(RED)
    v = [(0, half + b), (0, a / 2), (a / 3, a / 2), (-a / 3, -a / 2), (0, -a / 2), (0, -half - b)]
    d.polyline(v)
    d.with_colour(YELLOW)
    d.dimension((0, a / 2), (0, -a / 2), -6.0, "A", TEXT)
    d.dimension((0, half), (0, half + b), -6.0, "B", TEXT)
    d.slide(os.path.join(IMAGE, "breakline.sld"))


def arc_dimension(name, method, rows):
    # A kerb corner arc (radius 15) between two kerbs with its label: the
    # standard method writes the rows along the arc's bisector from the
    # middle point, the arrow method points at the middle point, the
    # leaders run from it to the rows (one line, or a line under each row).
    r = 15.0
    d = Drawing()
    d.with_colour(WHITE)
    d.line((-30, r), (0, r))
    d.line((r, 0), (r, -30))
    d.arc((0, 0), r, 0, 90)
    mid = (r * math.sqrt(0.5), r * math.sqrt(0.5))
    d.with_colour(YELLOW)
    if method == "GB":
        d.line((0, 0), mid)
        for k, row in enumerate(rows):
            d.text((mid[0] * 0.55 - 2.5 * k, mid[1] * 0.55 + 2.5 * k), TEXT, row, 45)
    else:
        end = (mid[0] + 8, mid[1] + 8)
        if method == "Arrow":
            d.line(end, mid)
            d.polyline([mid, (mid[0] + 1.4, mid[1] + 0.4), (mid[0] + 0.4, mid[1] + 1.4)], closed=True)
        else:
            d.line(mid, end)
        width = 12.0
        for k, row in enumerate(rows):
            y = end[1] + 0.6 + k * 3.0
            d.text((end[0] + width / 2, y + TEXT / 2), TEXT, row)
            if method == "Double" or k == 0:
                d.line((end[0], y - 0.6), (end[0] + width, y - 0.6))
    d.slide(os.path.join(IMAGE, name + ".sld"))


ARC_DIMENSIONS = [
    ("ArcDim_GB", "GB", ["R=15.000", "L=23.562"]),
    ("ArcDim_Arrow", "Arrow", ["R=15.000", "L=23.562"]),
    ("ArcDim_User_Single", "Single", ["R=15.000", "L=23.562"]),
    ("ArcDim_User_Double", "Double", ["R=15.000", "L=23.562"]),
    ("ArcDim_Sys_Arrow", "Arrow", ["X=3000015.000", "Y=500015.000", "R=15.000"]),
    ("ArcDim_Radius_Double", "Double", ["R=15.000"]),
]


def main():
    bus_bay()
    right_turn_lane()
    for kind in ("a", "b1", "b2", "c", "d"):
        island(kind)
    median_passage(True)
    median_passage(False)
    sight_triangle()
    for form in range(3):
        channelisation(form)
    break_line()
    for name, method, rows in ARC_DIMENSIONS:
        arc_dimension(name, method, rows)


if __name__ == "__main__":
    main()
