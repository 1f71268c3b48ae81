#!/usr/bin/env python3
"""Writes the system gallery into ../data/Dwglib: the libraries the gallery
dialogs open by name, each a folder of blocks, a block the pair NAME.dwg (the
drawing inserted) and NAME.sld (its thumbnail).

- 横断面 (dl_hdgallery) and 图块图框 (dl_tktk_gallery);
- the cross-section decorations of mode 1: 人, 立面树, 正面汽车, 三维路灯;
- the barrier-free facilities of mode 2: 无障碍\\坡道, 无障碍\\盲道;
- the construction details of mode 3: 道路详图, 道路详图1, 地沟构造详图,
  路边构造详图, 路构造缝详图, 坡道详图, 人行道详图, 道路断面结构, 沟道,
  围墙围栅;
- the thumbnail of the north arrow the road library ships in 指北针
  (b09031.dwg, drawn by the road library's data: a circle of radius 8, the
  arrow and "北" above).

Sizes are metres, the base point at the block's foot or centre. Run it
again after changing a block.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))
from drawingdata import Drawing  # noqa: E402

GALLERY = os.path.join(HERE, "..", "data", "Dwglib")


def rect(d, x0, y0, x1, y1):
    d.polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], closed=True)


def person(d):
    d.circle((0, 1.6), 0.12)
    d.line((0, 1.48), (0, 0.9))
    d.line((-0.3, 1.2), (0, 1.35))
    d.line((0.3, 1.2), (0, 1.35))
    d.line((0, 0.9), (-0.2, 0))
    d.line((0, 0.9), (0.2, 0))


def tree(d):
    d.line((-0.1, 0), (-0.1, 2.5))
    d.line((0.1, 0), (0.1, 2.5))
    d.circle((0, 4.0), 1.6)


def car_front(d):
    rect(d, -0.9, 0.3, 0.9, 1.0)
    d.polyline([(-0.7, 1.0), (-0.55, 1.45), (0.55, 1.45), (0.7, 1.0)])
    rect(d, -0.8, 0.0, -0.5, 0.3)
    rect(d, 0.5, 0.0, 0.8, 0.3)
    d.circle((-0.6, 0.65), 0.12)
    d.circle((0.6, 0.65), 0.12)


def street_lamp(d):
    d.line((0, 0), (0, 10))
    d.polyline([(0, 10), (1.5, 10.6), (2.5, 10.6)])
    d.polyline([(2.2, 10.6), (2.5, 10.3), (2.8, 10.6)], closed=True)
    rect(d, -0.3, 0, 0.3, 0.4)


def railing(d):
    d.line((0, 0), (3, 0))
    d.line((0, 1.1), (3, 1.1))
    for k in range(7):
        d.line((k * 0.5, 0), (k * 0.5, 1.1))


def frame_a3(d):
    rect(d, 0, 0, 420, 297)
    rect(d, 25, 5, 415, 292)
    rect(d, 235, 5, 415, 61)


def scale_bar(d):
    for k in range(4):
        rect(d, k * 10, 0, k * 10 + 10, 2)
    for k in range(5):
        d.text((k * 10, 4), 2.5, str(k * 10))


def kerb_ramp(d):
    # A kerb ramp in plan: the lowered kerb between two sloped flanks.
    d.polyline([(-2.5, 0), (-1.5, 1.5), (1.5, 1.5), (2.5, 0)], closed=True)
    for k in range(1, 6):
        x = -1.5 + k * 0.5
        d.line((x, 0), (x, 1.5))


def guide_paving(d):
    rect(d, 0, 0, 3, 0.3)
    for k in range(4):
        d.line((0.1, 0.06 + k * 0.06), (2.9, 0.06 + k * 0.06))


def warning_paving(d):
    rect(d, 0, 0, 0.6, 0.6)
    for i in range(4):
        for j in range(4):
            d.circle((0.075 + i * 0.15, 0.075 + j * 0.15), 0.03)


def pavement_layers(d, layers):
    y = 0.0
    for thickness, name in layers:
        rect(d, 0, y - thickness, 3.0, y)
        d.text((4.0, y - thickness / 2), 0.12, name)
        y -= thickness


def kerb_section(d):
    rect(d, 0, 0, 0.15, 0.4)
    rect(d, -0.1, -0.15, 0.35, 0)
    d.line((0.15, 0.25), (1.2, 0.25))
    d.line((-1.0, 0.1), (0, 0.1))


def flat_stone(d):
    rect(d, 0, 0, 0.5, 0.12)
    rect(d, -0.05, -0.1, 0.55, 0)


def ditch(d):
    d.polyline([(-1.0, 0), (-0.3, -0.6), (0.3, -0.6), (1.0, 0)])
    d.polyline([(-1.1, 0), (-0.35, -0.7), (0.35, -0.7), (1.1, 0)])


def box_drain(d):
    rect(d, -0.6, -0.8, 0.6, 0)
    rect(d, -0.4, -0.6, 0.4, 0)
    rect(d, -0.65, 0, 0.65, 0.1)


def joint(d):
    rect(d, -1.0, -0.25, 1.0, 0)
    d.line((0, -0.25), (0, 0))
    d.polyline([(-0.01, 0), (-0.01, -0.06), (0.01, -0.06), (0.01, 0)])


def ramp_profile(d):
    d.polyline([(0, 0), (1.2, 0.15), (2.0, 0.15)])
    d.line((0, -0.1), (2.0, -0.1))


def sidewalk_pavers(d):
    for i in range(6):
        for j in range(3):
            rect(d, i * 0.5, j * 0.25, i * 0.5 + 0.5, j * 0.25 + 0.25)


def fence(d):
    d.line((0, 0), (4, 0))
    d.line((0, 1.6), (4, 1.6))
    d.line((0, 0.3), (4, 0.3))
    for k in range(9):
        d.line((k * 0.5, 0), (k * 0.5, 1.8))


def north_arrow(d):
    d.circle((0, 0), 8.0)
    d.polyline([(0, 10), (3.5, -7), (0, -4), (-3.5, -7)], closed=True)
    d.line((0, 10), (0, -4))
    d.text((0, 14), 4.0, "北")


# A block that two libraries hold (立面树\\乔木 the tree of 横断面, 三维路灯\\单臂路灯
# its lamp, 路边构造详图\\侧石 the kerb of 道路详图) is drawn once; the installation
# lays it out in the other library (../installcopies.txt).
GALLERY_BLOCKS = [
    ("横断面", "人行道护栏", railing),
    ("横断面", "路灯", street_lamp),
    ("横断面", "行道树", tree),
    ("图块图框", "A3图框", frame_a3),
    ("图块图框", "比例尺", scale_bar),
    ("人", "行人", person),
    ("正面汽车", "小汽车", car_front),
    ("无障碍/坡道", "缘石坡道", kerb_ramp),
    ("无障碍/盲道", "行进盲道", guide_paving),
    ("无障碍/盲道", "提示盲道", warning_paving),
    ("道路详图", "路缘石", kerb_section),
    ("道路详图1", "平石", flat_stone),
    ("地沟构造详图", "梯形边沟", ditch),
    ("路构造缝详图", "缩缝", joint),
    ("坡道详图", "坡道纵断面", ramp_profile),
    ("人行道详图", "人行道铺装", sidewalk_pavers),
    ("道路断面结构", "沥青路面结构",
     lambda d: pavement_layers(d, [(0.04, "细粒式沥青混凝土"), (0.06, "中粒式沥青混凝土"),
                                   (0.2, "水泥稳定碎石"), (0.2, "级配碎石")])),
    ("沟道", "矩形边沟", box_drain),
    ("围墙围栅", "栅栏", fence),
]


def main():
    for library, name, draw in GALLERY_BLOCKS:
        d = Drawing()
        draw(d)
        folder = os.path.join(GALLERY, *library.split("/"))
        d.write(os.path.join(folder, name + ".dwg"))
        d.slide(os.path.join(folder, name + ".sld"), 120, 120, 6)
    d = Drawing()
    north_arrow(d)
    d.slide(os.path.join(GALLERY, "指北针", "b09031.sld"), 120, 120, 6)


if __name__ == "__main__":
    main()
