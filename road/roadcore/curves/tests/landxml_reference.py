#!/usr/bin/env python3
# The LandXML corpus of curves/tests/landxmlcorpus_test.cpp and its expected
# geometry, computed once in 40-digit arithmetic independently of the curve
# kernel: lines and arcs in closed form, clothoids (entry, exit and egg
# spirals) by mpmath's Gauss-Legendre quadrature of the heading
#   θ(t) = θ0 − s·(κ0·t + (κ1 − κ0)·t²/(2L)),  p(t) = p0 + ∫0^t (cos θ, sin θ) dτ
# (s = 1 turning right, −1 left; κ the curvature 1/R, 0 on a straight).
#
# Writes the files into landxml/ in the shapes other programs export (units
# and direction conventions, points with elevations, attributes left out,
# features among the alignments, station equations, an ISO-8859-2 file) and
# prints the C++ rows of the expected start, middle and end point of every
# element (easting, northing).
# Run: python3 landxml_reference.py
import os

import mpmath

mpmath.mp.dps = 40
pi = mpmath.pi
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "landxml")

INF = None
# (kind, length, radius at start, radius at end, side): the road "R1".
R1 = [
    ("Line", "150", INF, INF, 0),
    ("Spiral", "80", INF, "400", 1),
    ("Curve", "120.5", "400", "400", 1),
    ("Spiral", "50", "400", "600", 1),  # egg spiral between two arcs
    ("Curve", "90", "600", "600", 1),
    ("Spiral", "70", "600", INF, 1),
    ("Line", "210", INF, INF, 0),
    ("Spiral", "60", INF, "250", -1),
    ("Curve", "95.25", "250", "250", -1),
    ("Spiral", "60", "250", INF, -1),
    ("Line", "130", INF, INF, 0),
]
# "R0": a short road of its own.
R0 = [
    ("Line", "80", INF, INF, 0),
    ("Curve", "60", "300", "300", -1),
    ("Line", "45.5", INF, INF, 0),
]
R1_START = (mpmath.mpf("500123.456"), mpmath.mpf("3000234.567"))
R1_HEADING = mpmath.mpf("0.4375")  # radians counter-clockwise from east
R0_START = (mpmath.mpf("500410.125"), mpmath.mpf("3000020.875"))
R0_HEADING = mpmath.mpf("1.9")


def curvature(r):
    return mpmath.mpf(0) if r is None else 1 / mpmath.mpf(r)


def heading(theta0, k0, k1, length, side, t):
    return theta0 - side * (k0 * t + (k1 - k0) * t * t / (2 * length))


def point_at(p0, theta0, kind, length, r1, r2, side, t):
    if kind == "Line":
        return (p0[0] + t * mpmath.cos(theta0), p0[1] + t * mpmath.sin(theta0))
    if kind == "Curve":
        r = mpmath.mpf(r1)
        c = (p0[0] + r * mpmath.cos(theta0 - side * pi / 2), p0[1] + r * mpmath.sin(theta0 - side * pi / 2))
        phi = theta0 + side * pi / 2 - side * t / r
        return (c[0] + r * mpmath.cos(phi), c[1] + r * mpmath.sin(phi))
    k0, k1 = curvature(r1), curvature(r2)
    x = mpmath.quad(lambda u: mpmath.cos(heading(theta0, k0, k1, length, side, u)), [0, t])
    y = mpmath.quad(lambda u: mpmath.sin(heading(theta0, k0, k1, length, side, u)), [0, t])
    return (p0[0] + x, p0[1] + y)


def layout(elements, start, theta):
    """Every element with its start, middle, end, centre, PI and directions."""
    out = []
    p = start
    for kind, ls, r1, r2, side in elements:
        length = mpmath.mpf(ls)
        k0, k1 = curvature(r1), curvature(r2)
        theta1 = heading(theta, k0, k1, length, side, length) if kind != "Line" else theta
        mid = point_at(p, theta, kind, length, r1, r2, side, length / 2)
        end = point_at(p, theta, kind, length, r1, r2, side, length)
        e = dict(kind=kind, length=ls, r1=r1, r2=r2, side=side, start=p, mid=mid, end=end, dir0=theta, dir1=theta1)
        if kind == "Curve":
            r = mpmath.mpf(r1)
            e["center"] = (p[0] + r * mpmath.cos(theta - side * pi / 2), p[1] + r * mpmath.sin(theta - side * pi / 2))
        if kind != "Line":
            # Where the tangents at the ends meet.
            d0 = (mpmath.cos(theta), mpmath.sin(theta))
            d1 = (mpmath.cos(theta1), mpmath.sin(theta1))
            det = d0[0] * (-d1[1]) - d0[1] * (-d1[0])
            bx, by = end[0] - p[0], end[1] - p[1]
            u = (bx * (-d1[1]) - by * (-d1[0])) / det
            e["pi"] = (p[0] + u * d0[0], p[1] + u * d0[1])
        out.append(e)
        p, theta = end, theta1
    return out


ROAD_R1 = layout(R1, R1_START, R1_HEADING)
ROAD_R0 = layout(R0, R0_START, R0_HEADING)


def fixed(v, digits):
    """v rounded to that many decimals, written out."""
    q = mpmath.nint(mpmath.mpf(v) * mpmath.mpf(10) ** digits)
    neg = q < 0
    q = abs(int(q))
    whole, frac = divmod(q, 10**digits)
    text = "%d.%0*d" % (whole, digits, frac) if digits else "%d" % whole
    return ("-" if neg else "") + text


def pt(p, elevation=None, digits=6):
    s = "%s %s" % (fixed(p[1], digits), fixed(p[0], digits))  # northing easting
    return s if elevation is None else s + " " + fixed(elevation, 3)


def angle_in(theta, unit, convention):
    """The direction θ (radians counter-clockwise from east) as a file writes it."""
    a = theta - pi / 2 if convention == "ccw north" else pi / 2 - theta if convention == "cw north" else theta
    full = 2 * pi
    a = a - full * mpmath.floor(a / full)
    if unit == "radians":
        return fixed(a, 12)
    if unit == "grads":
        return fixed(a * 200 / pi, 10)
    return fixed(a * 180 / pi, 10)  # decimal degrees


def rot(side):
    return "cw" if side > 0 else "ccw"


def radius_text(r):
    return "INF" if r is None else r


def element_xml(e, opts, index):
    """One CoordGeom child as `opts` shape it."""
    z = (lambda i: mpmath.mpf("100") + mpmath.mpf(i) / 7) if opts.get("elevations") else (lambda i: None)
    start, end = pt(e["start"], z(index)), pt(e["end"], z(index + 1))
    kind = e["kind"]
    attrs = []
    children = []
    if kind == "Line":
        if "length" not in opts.get("line_drop", ()):
            attrs.append('length="%s"' % e["length"])
        if opts.get("dir") and "dir" not in opts.get("line_drop", ()):
            attrs.append('dir="%s"' % angle_in(e["dir0"], opts["unit"], opts["dir"]))
        if "start" not in opts.get("drop", {}).get(index, ()):
            children.append("<Start>%s</Start>" % start)
        children.append("<End>%s</End>" % end)
    else:
        drop = opts.get("drop", {}).get(index, ())
        with_pi = opts.get("pi", True) and "pi" not in drop
        if kind == "Curve":
            if opts.get("crvType", True):
                attrs.append('crvType="arc"')
            attrs.append('radius="%s"' % e["r1"])
        else:
            attrs.append('spiType="clothoid"')
            attrs.append('radiusStart="%s" radiusEnd="%s"' % (radius_text(e["r1"]), radius_text(e["r2"])))
        attrs.append('length="%s"' % e["length"])
        if "rot" not in drop and opts.get("rot", True):
            attrs.append('rot="%s"' % rot(e["side"]))
        if opts.get("dir") and opts.get("dir_attributes"):
            attrs.append('dirStart="%s" dirEnd="%s"' % (angle_in(e["dir0"], opts["unit"], opts["dir"]),
                                                        angle_in(e["dir1"], opts["unit"], opts["dir"])))
        if "start" not in drop:
            children.append("<Start>%s</Start>" % start)
        if kind == "Curve" and "center" not in drop:
            children.append("<Center>%s</Center>" % pt(e["center"], z(index)))
        children.append("<End>%s</End>" % end)
        if with_pi:
            children.append("<PI>%s</PI>" % pt(e["pi"], z(index)))
    return "        <%s %s>\n          %s\n        </%s>\n" % (kind, " ".join(attrs), "\n          ".join(children), kind)


def alignment_xml(name, road, opts, first=0, count=None, sta_start="0", extra="", desc=None):
    elements = road[first:first + count] if count else road[first:]
    length = sum(mpmath.mpf(e["length"]) for e in elements)
    head = '    <Alignment name="%s" length="%s" staStart="%s"%s>\n' % (
        name, fixed(length, 6), sta_start, ' desc="%s"' % desc if desc else "")
    body = "      <CoordGeom>\n" + "".join(element_xml(e, opts, i + 1) for i, e in enumerate(elements))
    return head + body + "      </CoordGeom>\n" + extra + "    </Alignment>\n"


def document(alignments, opts, encoding="UTF-8", version="1.2"):
    units = ""
    if "unit" in opts and opts.get("units", True):
        unit_name = {"radians": "radians", "grads": "grads", "degrees": "decimal degrees"}[opts["unit"]]
        units = ('  <Units>\n    <Metric areaUnit="squareMeter" linearUnit="meter" volumeUnit="cubicMeter" '
                 'temperatureUnit="celsius" pressureUnit="milliBars" angularUnit="%s" directionUnit="%s"/>\n'
                 '  </Units>\n' % (unit_name, unit_name))
    return ('<?xml version="1.0" encoding="%s"?>\n'
            '<LandXML xmlns="http://www.landxml.org/schema/LandXML-%s" version="%s" date="2024-03-05" time="10:20:30">\n'
            '%s  <Project name="corpus"/>\n  <Alignments name="roads">\n%s  </Alignments>\n</LandXML>\n'
            % (encoding, version, version, units, alignments))


def write(name, text, encoding="utf-8"):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode(encoding))


FEATURE = ('    <Feature code="survey">\n      <Property label="source" value="total station"/>\n'
           '    </Feature>\n')
EQUATIONS = ('      <StaEquation staInternal="1300" staBack="1300" staAhead="1320" desc="ahead"/>\n'
             '      <StaEquation staInternal="1800" staAhead="1790" desc="back"/>\n')


def corpus():
    os.makedirs(HERE, exist_ok=True)
    grads = dict(unit="grads", dir="cw north", dir_attributes=True)
    write("grads_cw_north.xml", document(alignment_xml("R1", ROAD_R1, grads), grads))
    radians = dict(unit="radians", dir="ccw north", dir_attributes=True)
    write("radians_ccw_north.xml", document(alignment_xml("R1", ROAD_R1, radians), radians, version="1.0"))
    write("no_dir.xml", document(alignment_xml("R1", ROAD_R1, {}), {}))
    degrees3 = dict(unit="degrees", dir="ccw north", elevations=True)
    write("three_values.xml", document(alignment_xml("R1", ROAD_R1, degrees3), degrees3))
    no_crv = dict(unit="radians", dir="ccw north", crvType=False)
    write("no_crvtype.xml", document(alignment_xml("R1", ROAD_R1, no_crv), no_crv))
    no_length = dict(unit="grads", dir="cw north", line_drop=("length",))
    write("no_length.xml", document(alignment_xml("R1", ROAD_R1, no_length), no_length))
    write("feature_among.xml", document(FEATURE + alignment_xml("R0", ROAD_R0, grads) + FEATURE +
                                        alignment_xml("R1", ROAD_R1, grads), grads))
    no_pi = dict(unit="grads", dir="cw north", pi=False)
    write("arc_first.xml", document(alignment_xml("R1", ROAD_R1, no_pi, first=2, sta_start="230.5"), no_pi))
    write("spiral_first.xml", document(alignment_xml("R1", ROAD_R1, no_pi, first=7), no_pi))
    write("sta_equation.xml", document(alignment_xml("R1", ROAD_R1, grads, sta_start="1000", extra=EQUATIONS), grads))
    write("iso8859_2.xml", document(alignment_xml("Obchvat Žďáru", ROAD_R1, grads, desc="Silnice č. 38") +
                                    alignment_xml("Přípojka Líšeň", ROAD_R0, grads), grads,
                                    encoding="ISO-8859-2"), "iso-8859-2")
    no_start = dict(grads, drop={5: ("start",)})
    write("no_start.xml", document(alignment_xml("R1", ROAD_R1, no_start), no_start))
    no_rot_pi = dict(no_pi, rot=False)
    write("no_pi.xml", document(alignment_xml("R1", ROAD_R1, no_rot_pi, first=7), no_rot_pi))
    no_center = dict(grads, drop={3: ("center",)})
    write("no_center.xml", document(alignment_xml("R1", ROAD_R1, no_center), no_center))


def rows(name, road):
    print("// %s: kind, start, middle and end (easting, northing)." % name)
    print("const ExpectedElement k%s[] = {" % name)
    for e in road:
        values = [e["start"], e["mid"], e["end"]]
        text = ", ".join("{%s, %s}" % (mpmath.nstr(p[0], 22), mpmath.nstr(p[1], 22)) for p in values)
        print('    {"%s", %s},' % (e["kind"], text))
    print("};")


corpus()
rows("RoadR1", ROAD_R1)
rows("RoadR0", ROAD_R0)
