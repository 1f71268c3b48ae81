"""Drawings and slides for the modules' installation data, written by the
generators beside the modules' data folders (run one again after changing a
picture; what it writes is committed).

A drawing is a DXF text file in the suite's form: the header, tables and
objects of an empty drawing (a shipped template of the plan module) with
the entities in model space; an entity may carry a tag, the extended data
"APP_BLINK" (group 1000) by which a preview dialog finds the entity it
blinks, and a drawing may define blocks (a mark library). A slide is in the
host's slide format as MSLIDE writes it: a screen of vectors, each colour
set before the vectors drawn in it.

Geometry is given in drawing units; Drawing.slide() draws the model space
fitted into a slide of the given screen size.
"""
import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EMPTY = os.path.join(ROOT, "design", "routeplan", "data", "commres", "block", "PLNWA", "bl_lmmjb.dwg")
MODEL_SPACE = "12"  # the model space block record of the empty drawing
BLOCK_TABLE = "1"
APPID_TABLE = "8"
TAG_APP = "APP_BLINK"

# Slide colours (the host's colour numbers).
RED, YELLOW, GREEN, CYAN, BLUE, MAGENTA, WHITE = 1, 2, 3, 4, 5, 6, 7


def num(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pairs(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def arc_points(cx, cy, r, start, end, step=10.0):
    """Points along an arc from `start` to `end` (degrees, counter-clockwise)."""
    while end < start:
        end += 360.0
    n = max(2, int(math.ceil((end - start) / step)) + 1)
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / (n - 1))),
             cy + r * math.sin(math.radians(start + (end - start) * i / (n - 1)))) for i in range(n)]


class _Space:
    """Entities of one block (model space or a block definition) and the
    segments a slide draws of them."""

    def __init__(self, owner):
        self.owner = owner
        self.entities = []  # (handle placeholder index, groups)
        self.segments = []  # (colour, (x1, y1), (x2, y2))
        self.texts = []     # (colour, x, y, height, text)


class Drawing:
    def __init__(self):
        self.handle = 0x200
        self.model = _Space(MODEL_SPACE)
        self.space = self.model
        self.blocks = []  # (name, record handle, begin handle, end handle, space)
        self.tag = None
        self.colour = 256
        self.layer = "0"
        self.tagged = False

    def _next(self):
        self.handle += 1
        return format(self.handle, "X")

    # -- where entities go and what they carry ---------------------------------
    def tagged_as(self, tag):
        """Entities added until the next call carry this tag (None: no tag)."""
        self.tag = tag
        return self

    def with_colour(self, colour):
        self.colour = colour
        return self

    def block(self, name):
        """Entities added until end_block() define the block `name`."""
        record, begin, end = self._next(), self._next(), self._next()
        space = _Space(record)
        self.blocks.append((name, record, begin, end, space))
        self.space = space
        return self

    def end_block(self):
        self.space = self.model
        return self

    def _entity(self, kind, subclass, body):
        groups = [("  0", kind), ("  5", self._next()), ("330", self.space.owner), ("100", "AcDbEntity"),
                  ("  8", self.layer)]
        if self.colour != 256:
            groups.append((" 62", str(self.colour)))
        groups.append(("100", subclass))
        groups += body
        if self.tag is not None:
            self.tagged = True
            groups += [("1001", TAG_APP), ("1000", self.tag)]
        self.space.entities.append(groups)

    def _slide_colour(self):
        return WHITE if self.colour in (0, 256) else self.colour

    # -- entities ------------------------------------------------------------------
    def line(self, a, b):
        self._entity("LINE", "AcDbLine", [(" 10", num(a[0])), (" 20", num(a[1])), (" 30", "0"),
                                          (" 11", num(b[0])), (" 21", num(b[1])), (" 31", "0")])
        self.space.segments.append((self._slide_colour(), a, b))

    def polyline(self, points, closed=False):
        body = [(" 90", str(len(points))), (" 70", "1" if closed else "0"), (" 43", "0")]
        for p in points:
            body += [(" 10", num(p[0])), (" 20", num(p[1]))]
        self._entity("LWPOLYLINE", "AcDbPolyline", body)
        ring = points + [points[0]] if closed else points
        for a, b in zip(ring, ring[1:]):
            self.space.segments.append((self._slide_colour(), a, b))

    def arc(self, centre, r, start, end):
        """A counter-clockwise arc from `start` to `end` (degrees)."""
        self._entity("ARC", "AcDbCircle", [(" 10", num(centre[0])), (" 20", num(centre[1])), (" 30", "0"),
                                           (" 40", num(r)), ("100", "AcDbArc"), (" 50", num(start % 360)),
                                           (" 51", num(end % 360))])
        pts = arc_points(centre[0], centre[1], r, start, end)
        for a, b in zip(pts, pts[1:]):
            self.space.segments.append((self._slide_colour(), a, b))

    def circle(self, centre, r):
        self._entity("CIRCLE", "AcDbCircle", [(" 10", num(centre[0])), (" 20", num(centre[1])), (" 30", "0"),
                                              (" 40", num(r))])
        pts = arc_points(centre[0], centre[1], r, 0, 360)
        for a, b in zip(pts, pts[1:]):
            self.space.segments.append((self._slide_colour(), a, b))

    def text(self, at, height, text, angle=0.0):
        """A text whose middle centre stands at `at`."""
        body = [(" 10", num(at[0])), (" 20", num(at[1])), (" 30", "0"), (" 40", num(height)), ("  1", text)]
        if angle:
            body.append((" 50", num(angle)))
        body += [("  7", "Standard"), (" 72", "1"), (" 11", num(at[0])), (" 21", num(at[1])), (" 31", "0"),
                 ("100", "AcDbText"), (" 73", "2")]
        self._entity("TEXT", "AcDbText", body)
        self.space.texts.append((self._slide_colour(), at[0], at[1], height, text))

    def dimension(self, a, b, offset, label, height):
        """A dimension drawn as lines: extension lines from `a` and `b` out by
        `offset` (to the left of a→b), the dimension line with ticks and the
        label above its middle."""
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length
        a2 = (a[0] + nx * offset, a[1] + ny * offset)
        b2 = (b[0] + nx * offset, b[1] + ny * offset)
        extra = math.copysign(height * 0.5, offset)
        self.line(a, (a2[0] + nx * extra, a2[1] + ny * extra))
        self.line(b, (b2[0] + nx * extra, b2[1] + ny * extra))
        self.line(a2, b2)
        tick = height * 0.4
        for p in (a2, b2):
            self.line((p[0] - (dx / length + nx) * tick, p[1] - (dy / length + ny) * tick),
                      (p[0] + (dx / length + nx) * tick, p[1] + (dy / length + ny) * tick))
        side = 1.0 if offset >= 0 else -1.0
        mid = ((a2[0] + b2[0]) / 2 + nx * height * 0.9 * side, (a2[1] + b2[1]) / 2 + ny * height * 0.9 * side)
        angle = math.degrees(math.atan2(dy, dx))
        if angle > 90.0 or angle <= -90.0:
            angle += 180.0
        self.text(mid, height, label, angle % 360)

    # -- output -----------------------------------------------------------------
    def write(self, path):
        groups = pairs(EMPTY)
        out = []
        i = 0
        while i < len(groups):
            code, value = groups[i]
            c = code.strip()
            if c == "9" and value == "$HANDSEED":
                out += [groups[i], (groups[i + 1][0], format(self.handle + 1, "X"))]
                i += 2
                continue
            if c == "0" and value == "ENDTAB" and self._table_of(out) == APPID_TABLE and self.tagged:
                out += [("  0", "APPID"), ("  5", self._next()), ("330", APPID_TABLE),
                        ("100", "AcDbSymbolTableRecord"), ("100", "AcDbRegAppTableRecord"), ("  2", TAG_APP),
                        (" 70", "0")]
            if c == "0" and value == "ENDTAB" and self._table_of(out) == BLOCK_TABLE:
                for name, record, _, _, _ in self.blocks:
                    out += [("  0", "BLOCK_RECORD"), ("  5", record), ("330", BLOCK_TABLE),
                            ("100", "AcDbSymbolTableRecord"), ("100", "AcDbBlockTableRecord"), ("  2", name),
                            ("340", "0"), (" 70", "0"), ("280", "1"), ("281", "0")]
            if c == "0" and value == "ENDSEC" and self._section_of(out) == "BLOCKS":
                for name, record, begin, end, space in self.blocks:
                    out += [("  0", "BLOCK"), ("  5", begin), ("330", record), ("100", "AcDbEntity"),
                            ("  8", "0"), ("100", "AcDbBlockBegin"), ("  2", name), (" 70", "0"),
                            (" 10", "0"), (" 20", "0"), (" 30", "0"), ("  3", name), ("  1", "")]
                    for entity in space.entities:
                        out += entity
                    out += [("  0", "ENDBLK"), ("  5", end), ("330", record), ("100", "AcDbEntity"),
                            ("  8", "0"), ("100", "AcDbBlockEnd")]
            out.append(groups[i])
            if c == "2" and value == "ENTITIES":
                for entity in self.model.entities:
                    out += entity
                i += 1
                while not (groups[i][0].strip() == "0" and groups[i][1] == "ENDSEC"):
                    i += 1
                continue
            i += 1
        # The handle seed follows every handle given out above.
        out = [(code, format(self.handle + 1, "X")) if k > 0 and out[k - 1][1] == "$HANDSEED" else (code, value)
               for k, (code, value) in enumerate(out)]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            for code, value in out:
                f.write(code + "\n" + value + "\n")

    @staticmethod
    def _table_of(out):
        """The handle of the table whose records `out` ends in."""
        for k in range(len(out) - 1, 0, -1):
            if out[k][0].strip() == "0" and out[k][1] == "TABLE":
                for code, value in out[k + 1:k + 4]:
                    if code.strip() == "5":
                        return value
                return None
        return None

    @staticmethod
    def _section_of(out):
        for k in range(len(out) - 1, 0, -1):
            if out[k][0].strip() == "0" and out[k][1] == "SECTION":
                return out[k + 1][1] if k + 1 < len(out) else None
        return None

    def slide(self, path, width=240, height=180, margin=8, space=None):
        """The slide of a space (model space unless given): its segments and
        its texts (a text as the box of its height and its characters' width),
        fitted into a screen of width × height pixels."""
        space = space or self.model
        segments = list(space.segments)
        for colour, x, y, h, text in space.texts:
            w = h * 0.9 * len(text)
            # A text shown as a stroke under its place, the slide having no fonts.
            segments.append((colour, (x - w / 2, y - h / 2), (x + w / 2, y - h / 2)))
        write_slide(path, segments, width, height, margin)


def write_slide(path, segments, width=240, height=180, margin=8):
    xs = [p[0] for _, a, b in segments for p in (a, b)]
    ys = [p[1] for _, a, b in segments for p in (a, b)]
    lo, hi = (min(xs), min(ys)), (max(xs), max(ys))
    span_x, span_y = max(hi[0] - lo[0], 1e-9), max(hi[1] - lo[1], 1e-9)
    scale = min((width - 2 * margin) / span_x, (height - 2 * margin) / span_y)
    ox = (width - span_x * scale) / 2
    oy = (height - span_y * scale) / 2

    def screen(p):
        return (max(0, min(width - 1, round(ox + (p[0] - lo[0]) * scale))),
                max(0, min(height - 1, round(oy + (p[1] - lo[1]) * scale))))

    out = bytearray(b"AutoCAD Slide\r\n\x1a\x00")
    out += bytes([0x56, 2])
    out += struct.pack("<HHIHH", width - 1, height - 1, round(10000000 * width / height), 0, 0x1234)
    current = None
    for colour, a, b in segments:
        if colour != current:
            out += bytes([colour, 0xFF])
            current = colour
        out += struct.pack("<HHHH", *screen(a), *screen(b))
    out += bytes([0x00, 0xFC])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(out))
