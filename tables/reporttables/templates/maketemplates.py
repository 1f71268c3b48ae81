#!/usr/bin/env python3
"""Writes the report tables' template drawings into ../data/commres/block.

Each template is a drawing file in the suite's DXF form: the header, tables
and objects of an empty drawing (taken from a shipped template of the plan
module), with the grid lines and headings of one table in its entities, the
base point (0, 0) at the centre of the frame's drawing area. Lengths are
paper millimetres at 1:1000. Run it again after changing a table's geometry.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
EMPTY = os.path.join(ROOT, "design", "routeplan", "data", "commres", "block", "PLNWA", "bl_lmmjb.dwg")
OUT = os.path.join(HERE, "..", "data", "commres", "block")
MODEL_SPACE = "12"  # the model space block record of the empty drawing


def pairs(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


class Drawing:
    def __init__(self):
        self.entities = []
        self.handle = 0x200

    def _next(self):
        self.handle += 1
        return format(self.handle, "X")

    def line(self, x1, y1, x2, y2):
        self.entities += [("  0", "LINE"), ("  5", self._next()), ("330", MODEL_SPACE), ("100", "AcDbEntity"),
                          ("  8", "0"), ("100", "AcDbLine"), (" 10", num(x1)), (" 20", num(y1)), (" 30", "0"),
                          (" 11", num(x2)), (" 21", num(y2)), (" 31", "0")]

    def text(self, x, y, height, text):
        # Middle centre at the point.
        self.entities += [("  0", "TEXT"), ("  5", self._next()), ("330", MODEL_SPACE), ("100", "AcDbEntity"),
                          ("  8", "0"), ("100", "AcDbText"), (" 10", num(x)), (" 20", num(y)), (" 30", "0"),
                          (" 40", num(height)), ("  1", text), ("  7", "Standard"), (" 72", "1"),
                          (" 11", num(x)), (" 21", num(y)), (" 31", "0"), ("100", "AcDbText"), (" 73", "2")]

    def write(self, path):
        groups = pairs(EMPTY)
        out = []
        i = 0
        while i < len(groups):
            code, value = groups[i]
            if code.strip() == "9" and value == "$HANDSEED":
                out += [groups[i], (groups[i + 1][0], format(self.handle + 1, "X"))]
                i += 2
                continue
            out.append(groups[i])
            if code.strip() == "2" and value == "ENTITIES":
                out += self.entities
                i += 1
                while not (groups[i][0].strip() == "0" and groups[i][1] == "ENDSEC"):
                    i += 1
                continue
            i += 1
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            for code, value in out:
                f.write(code + "\n" + value + "\n")


def num(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def grid(drawing, left, top, widths, heights, headings=(), heading_height=None):
    """Lines of a table whose upper left corner is (left, top); the headings
    centred in the first row (of heading_height when given)."""
    width = sum(widths)
    total = sum(heights)
    y = top
    drawing.line(left, top, left + width, top)
    for h in heights:
        y -= h
        drawing.line(left, y, left + width, y)
    x = left
    drawing.line(x, top, x, top - total)
    for w in widths:
        x += w
        drawing.line(x, top, x, top - total)
    x = left
    first = heading_height or heights[0]
    for w, heading in zip(widths, headings):
        drawing.text(x + w / 2, top - first / 2, 3.0, heading)
        x += w


def culvert_table():
    # Ten columns, a heading band of two 8 mm rows and 20 rows of 8 mm; the
    # table's upper left corner 92 above the centre.
    widths = [16, 47, 47, 22.7, 43, 27.6, 31.5, 31.5, 40.5, 54.3]
    d = Drawing()
    left = -sum(widths) / 2
    grid(d, left, 92, widths, [16] + [8] * 20,
         ["序号", "中心桩号", "涵洞类型", "交角(度)", "孔数-孔径(孔-米)", "涵长(米)", "洞口形式", "进出口",
          "圬工数量(立方米)", "备注"])
    d.text(0, 100, 5.0, "涵洞数量估算表")
    d.write(os.path.join(OUT, "XMVRY", "bl_hdslgsb.dwg"))


def sign_table():
    # Seven columns, a heading row of 10 and five rows of 25 (135 in all),
    # the upper left corner at (-121.25, 57).
    widths = [17.5, 31, 48, 21, 34, 60, 31]
    d = Drawing()
    grid(d, -sum(widths) / 2, 57, widths, [10] + [25] * 5,
         ["序号", "标志图式", "标志名称", "规格", "版面尺寸", "设置位置", "数量(块)"])
    d.text(0, 65, 5.0, "交通标志一览表")
    d.write(os.path.join(OUT, "XMVRY", "bl_jtbzbsylb.dwg"))


BLANK_FORMS = [
    ("bl_bldzldb.dwg", "不良地质路段表"),
    ("bl_cqdldxb.dwg", "拆迁电力、电讯及其它管线设施表"),
    ("bl_cqjzwb.dwg", "拆迁建筑物估算表"),
    ("bl_dlydb.dwg", "道路用地估算表"),
    ("bl_hjbhgcslb.dwg", "环境保护（绿化）工程数量估算表"),
    ("bl_jtgcjcslb.dwg", "交通工程基础数量表"),
    ("bl_jtgcslb.dwg", "交通工程数量表"),
    ("bl_kswgslb.dwg", "砍树挖根数量表"),
    ("bl_lmzygcslb.dwg", "道路路面主要工程数量表"),
    ("bl_pcsmqmslb.dwg", "赔偿树木青苗数量表"),
    ("bl_szdb.dwg", "水准点表"),
]


def blank_forms():
    # An empty grid of eight columns and 20 rows of 10 under a heading row of
    # 15, its title above it, centred on the base point.
    widths = [20, 50, 50, 50, 50, 50, 50, 40]
    for name, title in BLANK_FORMS:
        d = Drawing()
        grid(d, -sum(widths) / 2, 107.5, widths, [15] + [10] * 20, ["序号"])
        d.text(0, 117.5, 6.0, title)
        d.write(os.path.join(OUT, "XMVRY", name))


PQXB_WIDTHS = [8, 22] + [14] * 11 + [15] * 8 + [14, 14, 16, 22]
PQXB_HEADINGS = ["交点号", "交点桩号", "X", "Y", "左偏角", "右偏角", "半径", "缓和曲线参数", "缓和曲线长度",
                 "切线长度", "曲线长度", "外距", "校正值", "第一缓和曲线起点", "第一圆曲线起点", "第一圆曲线中点",
                 "第一圆曲线终点", "第二圆曲线起点", "第二圆曲线中点", "第二圆曲线终点", "第二缓和曲线终点",
                 "直线段长", "交点间距", "计算方位角", "备注"]


def curve_tables():
    # 25 columns (370 wide), a heading band of 37 and the rows of the paper
    # size, the whole table centred on the base point.
    for suffix, rows in (("a0", 61), ("a1", 42), ("a2", 30), ("a3", 20)):
        d = Drawing()
        top = (rows * 8 + 37) / 2
        grid(d, -sum(PQXB_WIDTHS) / 2, top, PQXB_WIDTHS, [37] + [8] * rows, PQXB_HEADINGS)
        d.text(0, top + 8, 6.0, "平曲线表")
        d.write(os.path.join(OUT, "bl_pqxb_" + suffix + ".dwg"))


def traverse_table():
    # Seven columns (360 wide), a heading row of 16 above the table's corner
    # (-180, 80) and 22 rows of 8.
    widths = [12, 40, 50, 50, 60, 60, 88]
    d = Drawing()
    grid(d, -180, 96, widths, [16] + [8] * 22, ["序号", "点名", "X", "Y", "边长(m)", "方位角", "备注"])
    d.text(0, 104, 5.0, "导线点成果表")
    d.write(os.path.join(OUT, "XMVRY", "bl_dxdcgb.dwg"))


def stake_and_broken_chain_tables():
    # Nine columns of 41 under a heading row of 16; the first row's middle
    # at the paper size's height above the centre, its text 2.5 right of the
    # table's left edge.
    widths = [41] * 9
    folder = os.path.join(OUT, "总里程及断链桩号表")
    os.makedirs(folder, exist_ok=True)
    for suffix, rows, first in (("a0", 89, 344), ("a1", 58, 220), ("a2", 37, 136), ("a3", 22, 76)):
        d = Drawing()
        top = first + 4 + 16
        grid(d, -184.5, top, widths, [16] + [8] * rows,
             ["起终点桩号", "断链前桩号", "断链后桩号", "长链", "短链", "长链累计", "短链累计", "连续里程", "备注"])
        d.text(0, top + 8, 6.0, "总里程及断链桩号表")
        d.write(os.path.join(folder, "StakeAndBCTable_" + suffix + ".dwg"))


SSAT_WIDTHS = [17.5, 17.5, 17.5, 18.5, 16.5, 18.5, 16.5, 18.5]
SSAT_HEADINGS = ["桩号", "间距", "填方坡长", "挖方坡长", "平均填方", "平均挖方", "填方面积", "挖方面积"]


LJSJB_WIDTHS = [20, 16, 15, 8, 8, 12, 12, 8, 8, 12, 10, 10, 10, 10, 12, 12, 12, 10, 10, 10,
                10, 8, 8, 8, 8, 8, 8, 10, 10, 10, 10, 8, 8, 30]
LJSJB_HEADINGS = ["桩号", "平曲线", "变坡点", "竖曲线", "", "地面高程", "纵坡高程", "凸", "凹",
                  "设计高程", "填高", "挖深", "左宽", "右宽", "左高差", "中高差", "右高差", "施工填",
                  "施工挖", "左坡", "右坡", "左台宽", "右台宽", "左台坡", "右台坡", "左沟", "右沟",
                  "形状", "底宽", "沟深", "内坡", "左距", "右距", "备注"]


def subgrade_design_tables():
    # 34 columns (369 wide), a heading band of 40 and the rows of the paper
    # size, the whole table centred on the base point.
    for suffix, rows in (("a0", 69), ("a1", 45), ("a2", 28), ("a3", 20)):
        d = Drawing()
        top = (rows * 8 + 40) / 2
        grid(d, -sum(LJSJB_WIDTHS) / 2, top, LJSJB_WIDTHS, [40] + [8] * rows, LJSJB_HEADINGS)
        d.write(os.path.join(OUT, "bl_ljsjb_" + suffix + ".dwg"))


def side_slope_area_tables():
    # Eight columns (141 wide) from the table's upper left corner (0, 0): a
    # heading row of 15, the page's stake rows of 7.5 and its total row; the
    # closing table one row more for the grand total. Tables are placed by
    # their corner, so the corner is the base point.
    folder = os.path.join(OUT, "边坡面积表")
    os.makedirs(folder, exist_ok=True)
    for suffix, rows in (("a0", 67), ("a1", 48), ("a2", 34), ("a3", 22)):
        for name, extra in (("SideSlopeAreaTable_", 1), ("SideSlopeAreaTable2_", 2)):
            d = Drawing()
            grid(d, 0, 0, SSAT_WIDTHS, [15] + [7.5] * (rows + extra), SSAT_HEADINGS)
            d.write(os.path.join(folder, name + suffix + ".dwg"))


TFJSB_HEADINGS = ["桩号", "填方面积", "挖方面积", "填方量", "挖方量"]
TFJSB_SPLIT_HEADINGS = ["桩号", "填方段清表面积", "挖方段清表面积", "填方段清表量", "挖方段清表量"]


def earthwork_grid(drawing, widths, headings, stations, summaries):
    """The grid of an earthwork table centred on the base point: a heading
    row of 9, `stations` lines of 8 for the stations and `summaries` lines
    of 8 for the subtotal and total lines below them. A station's stake and
    areas stand in the middle of its line and the volumes of the stretch to
    the next station half a line lower, on the boundary of the two lines:
    the volume columns are ruled half a line down, so that each volume has
    a cell of its own with the boundary in its middle. A summary line's
    label spans the stake and area columns."""
    width = sum(widths)
    left = -width / 2
    top = ((stations + summaries) * 8 + 9) / 2
    body = top - 9
    foot = body - stations * 8
    bottom = foot - summaries * 8
    xs = [left]
    for w in widths:
        xs.append(xs[-1] + w)
    for y in [top, body, foot] + [foot - 8 * (k + 1) for k in range(summaries)]:
        drawing.line(left, y, left + width, y)
    drawing.line(xs[0], top, xs[0], bottom)
    drawing.line(xs[-1], top, xs[-1], bottom)
    for x in xs[1:3]:
        drawing.line(x, top, x, foot)
    for x in xs[3:5]:
        drawing.line(x, top, x, bottom)
    for k in range(1, stations):
        drawing.line(xs[0], body - 8 * k, xs[3], body - 8 * k)
    for k in range(stations):
        drawing.line(xs[3], body - 8 * k - 4, xs[5], body - 8 * k - 4)
    for x0, x1, heading in zip(xs, xs[1:], headings):
        drawing.text((x0 + x1) / 2, top - 4.5, 3.0, heading)


def earthwork_tables():
    # Five columns (30 each, 35 with the topsoil split) under a heading row
    # of 9 and lines of 8, the table centred on the base point. Per paper
    # size L lines a table: the plain grid L station lines; the grid with
    # one summary line at its foot (_1_1) L - 1 and that line; with a total
    # line after a full set of stations (_1_2) L and the line; with a
    # subtotal and a total line (_2_1) L - 2 and the two; with a full set of
    # station lines and both (_2_2) L - 1 and the two.
    folder = os.path.join(OUT, "土方计算表")
    os.makedirs(folder, exist_ok=True)
    for suffix, lines in (("a0", 75), ("a1", 46), ("a2", 33), ("a3", 23)):
        for prefix, width, headings in (("bl_tfjsb", 30, TFJSB_HEADINGS),
                                        ("bl_tfjsbqb", 35, TFJSB_SPLIT_HEADINGS)):
            for kind, stations, summaries in (("", lines, 0), ("_1_1", lines - 1, 1), ("_1_2", lines, 1),
                                              ("_2_1", lines - 2, 2), ("_2_2", lines - 1, 2)):
                d = Drawing()
                earthwork_grid(d, [width] * 5, headings, stations, summaries)
                d.write(os.path.join(folder, prefix + kind + "_" + suffix + ".dwg"))


LJTSFJSB_WIDTHS = ([16.8, 10, 10, 11.8578, 11.8578] + [6.9752, 9.0677] * 6 + [11.8578] + [9.0677] * 8 + [22.3205]
                   + [9.0677] * 4 + [11.8578, 11.8578, 22.3205])
LJTSFJSB_ROW = 6.88235
LJTSFJSB_NOTE = ("注：挖方及其分类、挖方本桩利用、挖余、远运利用、借方、弃方为天然方；"
                 "填方、填方本桩利用、填缺为压实方（立方米）。")


def earth_and_rock_tables():
    # 34 columns under five heading rows, the page's data rows and the two
    # subtotal rows, all 6.88235 high, the table centred on the base point.
    for suffix, rows in (("a0", 92), ("a1", 61), ("a2", 35), ("a3", 23)):
        d = Drawing()
        count = rows + 7
        top = count * LJTSFJSB_ROW / 2
        left = -sum(LJTSFJSB_WIDTHS) / 2
        grid(d, left, top, LJTSFJSB_WIDTHS, [LJTSFJSB_ROW] * count)
        for slot, label in ((rows + 5, "本页小计"), (rows + 6, "本公里小计")):
            d.text(left + LJTSFJSB_WIDTHS[0] / 2 + 10, top - (slot + 0.5) * LJTSFJSB_ROW, 2.5, label)
        # The note under the table names each side's measure, so that a row
        # balances as it is read.
        d.text(0, -top - LJTSFJSB_ROW / 2, 2.5, LJTSFJSB_NOTE)
        d.write(os.path.join(OUT, "bl_ljtsfjsb_" + suffix + ".dwg"))


TOPSOIL_WIDTHS = [53, 48, 48, 48, 48, 48, 64.6]


def topsoil_table():
    # Seven columns (357.6 wide) under a heading row of 16, 20 rows of 8 and
    # the total row, the grid's upper left corner W/2 left of and 92 above
    # the base point.
    d = Drawing()
    left = -sum(TOPSOIL_WIDTHS) / 2
    grid(d, left, 92, TOPSOIL_WIDTHS, [16] + [8] * 21,
         ["桩号范围", "长度(m)", "平均宽度(m)", "清表厚度(cm)", "填方段清表数量(m3)", "挖方段清表数量(m3)",
          "备注"])
    d.text(left + TOPSOIL_WIDTHS[0] / 2, 92 - 16 - 20 * 8 - 4, 3.0, "合计")
    d.text(0, 100, 5.0, "清除表土工程数量表")
    d.write(os.path.join(OUT, "Quelt", "bl_qcbtslb.dwg"))


ZZZBB_WIDTHS = [25, 25, 25, 35]


def stake_coordinate_tables():
    # Four columns (110 wide) under a heading row of 14 and the rows of the
    # paper size, 7 each, the whole grid centred on the base point.
    for suffix, rows in (("a0", 82), ("a1", 55), ("a2", 38), ("a3", 25)):
        d = Drawing()
        top = (rows * 7 + 14) / 2
        grid(d, -sum(ZZZBB_WIDTHS) / 2, top, ZZZBB_WIDTHS, [14] + [7] * rows, ["桩号", "X(N)", "Y(E)", "方位角"])
        d.write(os.path.join(OUT, "bl_zzzbb_" + suffix + ".dwg"))


ZDMJB_WIDTHS = [25, 14, 14, 20]


def land_occupation_tables():
    # Four columns (73 wide) under a heading row of 16 and the rows of the
    # paper size, 8 each, the last one the subtotal, the whole grid centred
    # on the base point.
    for suffix, rows in (("a0", 74), ("a1", 49), ("a2", 31), ("a3", 23)):
        d = Drawing()
        top = (rows * 8 + 16) / 2
        left = -sum(ZDMJB_WIDTHS) / 2
        grid(d, left, top, ZDMJB_WIDTHS, [16] + [8] * rows, ["桩号", "左宽(m)", "右宽(m)", "面积(m2)"])
        d.text(left + ZDMJB_WIDTHS[0] / 2, top - 16 - (rows - 0.5) * 8, 3.0, "小计")
        d.write(os.path.join(OUT, "bl_zdmjb_" + suffix + ".dwg"))


if __name__ == "__main__":
    curve_tables()
    culvert_table()
    sign_table()
    blank_forms()
    traverse_table()
    stake_and_broken_chain_tables()
    side_slope_area_tables()
    subgrade_design_tables()
    earthwork_tables()
    earth_and_rock_tables()
    topsoil_table()
    stake_coordinate_tables()
    land_occupation_tables()
