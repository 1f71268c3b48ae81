#!/usr/bin/env python3
"""Writes the title block items ../data/User/tqset.cfg (the system copy, which
the road library copies into the user's using folder) from the title block
drawings drafting ships (foundation/drafting/data/user/vrtq): for each of
the twelve kinds, one item a label of its block, in the drawing's order.

An item's cell is the cell of the block's lines that holds its label; when
the cell to its right holds no text (a label column beside an empty field,
as 设计, 复核 and 审核 of the general block), the item's cell is that one.
The text is written centred (中中MC) at the label's height in colour 7; the
corners are in block units from the lower-left corner of the block's lines.
The file is in the form the fill dialog writes: the item count of a kind,
its item lines, an empty line; GBK. Run it again after changing a title
block drawing.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
BLOCKS = os.path.join(ROOT, "foundation", "drafting", "data", "user", "vrtq")
OUT = os.path.join(HERE, "..", "data", "User", "tqset.cfg")
KINDS = ["vrtq_0", "vrtq_3l"] + ["vrtq_A%d_1" % i for i in range(5)] + ["vrtq_A%d_2" % i for i in range(5)]


def entities(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    groups = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    section, current, out = None, None, []
    for code, value in groups:
        if code == "2" and current is None and section is None:
            section = value
        if code == "0":
            if value == "ENDSEC":
                section = None
            if current is not None:
                out.append(current)
            current = {"type": value, "groups": []} if section == "ENTITIES" else None
            continue
        if current is not None:
            current["groups"].append((code, value))
    return out


def segments_and_texts(path):
    segments, texts = [], []
    for e in entities(path):
        g = e["groups"]
        if e["type"] == "LINE":
            v = {c: float(x) for c, x in g if c in ("10", "20", "11", "21")}
            segments.append(((v["10"], v["20"]), (v["11"], v["21"])))
        elif e["type"] == "LWPOLYLINE":
            pts, x = [], None
            closed = any(c == "70" and int(x_) & 1 for c, x_ in g)
            for c, val in g:
                if c == "10":
                    x = float(val)
                elif c == "20":
                    pts.append((x, float(val)))
            ring = pts + [pts[0]] if closed or (len(pts) == 4) else pts
            segments += list(zip(ring, ring[1:]))
        elif e["type"] == "TEXT":
            d = dict(g)
            at = (float(d.get("11", d["10"])), float(d.get("21", d["20"])))
            texts.append((d["1"], at, float(d["40"])))
    return segments, texts


def vertical_at(segments, y):
    return sorted(a[0] for a, b in segments if abs(a[0] - b[0]) < 1e-9 and min(a[1], b[1]) <= y <= max(a[1], b[1]))


def horizontal_at(segments, x):
    return sorted(a[1] for a, b in segments if abs(a[1] - b[1]) < 1e-9 and min(a[0], b[0]) <= x <= max(a[0], b[0]))


def cell(segments, p):
    xs, ys = vertical_at(segments, p[1]), horizontal_at(segments, p[0])
    left = max(x for x in xs if x < p[0])
    right = min(x for x in xs if x > p[0])
    bottom = max(y for y in ys if y < p[1])
    top = min(y for y in ys if y > p[1])
    return left, bottom, right, top


def num(v):
    return "%.2f" % v


def items(name):
    segments, texts = segments_and_texts(os.path.join(BLOCKS, name + ".dwg"))
    lo_x = min(min(a[0], b[0]) for a, b in segments)
    lo_y = min(min(a[1], b[1]) for a, b in segments)
    out = []
    for label, at, height in texts:
        left, bottom, right, top = cell(segments, at)
        beside = (right + 1e-3, (bottom + top) / 2)
        if any(x > right for x in vertical_at(segments, beside[1])):
            r_left, r_bottom, r_right, r_top = cell(segments, beside)
            empty = not any(r_left < t[0] < r_right and r_bottom < t[1] < r_top for _, t, _ in texts)
            if empty and abs(r_bottom - bottom) < 1e-9 and abs(r_top - top) < 1e-9:
                left, right = r_left, r_right
        height_text = ("%.6g" % height)
        out.append(" ".join([label, "*", num(left - lo_x) + "," + num(top - lo_y),
                             num(right - lo_x) + "," + num(bottom - lo_y), "中中MC", "0.0,0.0", height_text, "7"]))
    return out


def main():
    lines = []
    for name in KINDS:
        kind = items(name)
        lines.append(str(len(kind)))
        lines += kind
        lines.append("")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


if __name__ == "__main__":
    main()
