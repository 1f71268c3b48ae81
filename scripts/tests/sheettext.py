"""Texts of a saved sheet as a reader sees them: the box each TEXT and MTEXT
covers, whether two boxes cover each other and whether a line runs through
one.

A box is worked out from the text alone, as a CAD font draws it: from its
insertion point, or its alignment point when it is justified, its height,
rotation and width factor, a CJK character as wide as the text is high and
every other character two thirds of the height (digits, letters and signs of
the fonts the sheets use). An MTEXT's lines are stacked at 5/3 of their
height, its attachment point placing the block. A box is a rectangle turned
with its text, given as its four corners counter-clockwise from the lower
left one.

Used by the main job's test on every sheet it saves; kept apart from it so
that the rules are tested on small drawings of their own (sheettext_test.py).
"""
import math

# A character's width over the text height.
CJK_WIDTH = 1.0
OTHER_WIDTH = 2.0 / 3.0
# The distance of an MTEXT's base lines over its character height.
MTEXT_LINE_SPACING = 5.0 / 3.0


def is_cjk(ch):
    """Whether a character is drawn as wide as it is high: the CJK
    ideographs, kana, hangul, their punctuation and the full-width forms."""
    o = ord(ch)
    return (0x2E80 <= o <= 0x9FFF or 0xAC00 <= o <= 0xD7AF or 0xF900 <= o <= 0xFAFF
            or 0xFE30 <= o <= 0xFE4F or 0xFF00 <= o <= 0xFF60 or 0xFFE0 <= o <= 0xFFE6)


def text_width(text, height, width_factor=1.0):
    """The width a line of text takes at a height."""
    return sum(CJK_WIDTH if is_cjk(c) else OTHER_WIDTH for c in text) * height * width_factor


class Box:
    """A text's box: the text, the entity it came from and its corners."""

    def __init__(self, text, entity, corners, height):
        self.text = text
        self.entity = entity
        self.corners = corners
        self.height = height

    def __repr__(self):
        x, y = self.corners[0]
        return "%r at (%.3f, %.3f)" % (self.text, x, y)


def _rectangle(origin, rotation, x0, y0, x1, y1):
    """The corners of the rectangle (x0, y0)–(x1, y1) of a text's own axes,
    turned by `rotation` (degrees) about `origin`."""
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    ox, oy = origin
    return [(ox + u * c - v * s, oy + u * s + v * c) for u, v in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]


def text_box(t):
    """The box of a TEXT (or ATTRIB) as a reader places it."""
    content = t.plain_text()
    h = t.dxf.height
    halign, valign = t.dxf.get("halign", 0), t.dxf.get("valign", 0)
    start = t.dxf.insert
    if halign in (3, 5) and t.dxf.hasattr("align_point"):
        # Aligned and fitted texts run from the insertion point to the
        # alignment point whatever their characters.
        end = t.dxf.align_point
        w = math.hypot(end.x - start.x, end.y - start.y)
        rotation = math.degrees(math.atan2(end.y - start.y, end.x - start.x)) if w > 0 else t.dxf.rotation
        return Box(content, t, _rectangle((start.x, start.y), rotation, 0.0, 0.0, w, h), h)
    w = text_width(content, h, t.dxf.get("width", 1.0))
    at = t.dxf.align_point if (halign or valign) and t.dxf.hasattr("align_point") else start
    share = {1: 0.5, 2: 1.0, 4: 0.5}.get(halign, 0.0)
    rise = 0.5 if halign == 4 else {2: 0.5, 3: 1.0}.get(valign, 0.0)
    return Box(content, t, _rectangle((at.x, at.y), t.dxf.rotation, -share * w, -rise * h, (1 - share) * w, (1 - rise) * h), h)


def mtext_box(m):
    """The box of an MTEXT: its lines stacked from the attachment point."""
    lines = m.plain_text().split("\n")
    h = m.dxf.char_height
    w = max(text_width(line, h) for line in lines)
    tall = h + (len(lines) - 1) * h * MTEXT_LINE_SPACING
    point = m.dxf.get("attachment_point", 1)
    share = (0.0, 0.5, 1.0)[(point - 1) % 3]
    rise = (1.0, 0.5, 0.0)[(point - 1) // 3]
    if m.dxf.hasattr("text_direction"):
        d = m.dxf.text_direction
        rotation = math.degrees(math.atan2(d.y, d.x))
    else:
        rotation = m.dxf.get("rotation", 0.0)
    at = m.dxf.insert
    return Box("\n".join(lines), m, _rectangle((at.x, at.y), rotation, -share * w, -rise * tall, (1 - share) * w, (1 - rise) * tall), h)


def boxes(entities):
    """The boxes of the TEXT, ATTRIB and MTEXT entities among `entities`
    (a layout or a query), empty texts left out."""
    out = []
    for e in entities:
        kind = e.dxftype()
        if kind in ("TEXT", "ATTRIB"):
            b = text_box(e)
        elif kind == "MTEXT":
            b = mtext_box(e)
        else:
            continue
        if b.text.strip():
            out.append(b)
    return out


def _axes(corners):
    return [(b[1] - a[1], a[0] - b[0]) for a, b in zip(corners, corners[1:] + corners[:1])]


def _shrunk(corners, margin):
    """The rectangle's corners moved `margin` inwards (never past its centre)."""
    cx = sum(p[0] for p in corners) / 4
    cy = sum(p[1] for p in corners) / 4
    (ax, ay), (bx, by), _, (dx, dy) = corners
    ul, vl = math.hypot(bx - ax, by - ay), math.hypot(dx - ax, dy - ay)
    su = max(0.0, ul / 2 - margin) / (ul / 2) if ul > 0 else 0.0
    sv = max(0.0, vl / 2 - margin) / (vl / 2) if vl > 0 else 0.0
    ux, uy = ((bx - ax) / 2, (by - ay) / 2)
    vx, vy = ((dx - ax) / 2, (dy - ay) / 2)
    return [(cx + a * su * ux + b * sv * vx, cy + a * su * uy + b * sv * vy) for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def _separated(p, q):
    """Whether an axis of either convex polygon separates them."""
    for ax, ay in _axes(p) + _axes(q):
        if ax == 0 and ay == 0:
            continue
        pp = [x * ax + y * ay for x, y in p]
        qq = [x * ax + y * ay for x, y in q]
        if max(pp) <= min(qq) or max(qq) <= min(pp):
            return True
    return False


def cover(a, b, margin=0.01):
    """Whether two boxes cover each other by more than `margin` of the
    smaller text's height (boxes that touch do not)."""
    m = margin * min(a.height, b.height)
    return not _separated(_shrunk(a.corners, m), _shrunk(b.corners, m))


def covering_pairs(found, margin=0.01):
    """Every pair of boxes that cover each other, in a list of boxes."""
    def extent(b):
        xs = [p[0] for p in b.corners]
        return min(xs), max(xs)

    order = sorted(found, key=lambda b: extent(b)[0])
    pairs = []
    for i, a in enumerate(order):
        _, right = extent(a)
        for b in order[i + 1:]:
            if extent(b)[0] >= right:
                break
            if cover(a, b, margin):
                pairs.append((a, b))
    return pairs


def crosses(box, start, end, margin=0.01):
    """Whether the segment start–end runs through the box (more than
    `margin` of its height inside)."""
    return not _separated(_shrunk(box.corners, margin * box.height), [tuple(start[:2]), tuple(end[:2])])
