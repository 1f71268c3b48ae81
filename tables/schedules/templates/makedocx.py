#!/usr/bin/env python3
"""Writes the schedules' word-processor templates into ../data/commres/Dat
as document XML ("<name>.docx.xml"); the build zips each into "<name>.docx".

Every template holds one page of its table: the title, the heading table and,
marked by bookmarks, the page ("NewPage"), its data area ("NewPageData",
enclosing exactly one table whose rows are the rows a page holds) and the
page information text ("NewPageInfo", with "<#Page>" and "<#NumPages>").
The report tables' writers read the same files, except the subgrade earth
and rock table's (the report tables' templates/makedocx.py writes it from
the pieces here). Run it again after changing a layout.
"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "commres", "Dat")
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

# Page sizes in twentieths of a point: A3 and A4, landscape and portrait.
A3_LANDSCAPE = (23811, 16838)
A4_PORTRAIT = (11906, 16838)
A4_LANDSCAPE = (16838, 11906)


def run(text, size=18, bold=False):
    props = "<w:b/>" if bold else ""
    return (f"<w:r><w:rPr><w:rFonts w:ascii=\"宋体\" w:eastAsia=\"宋体\" w:hAnsi=\"宋体\"/>{props}"
            f"<w:sz w:val=\"{size}\"/></w:rPr><w:t xml:space=\"preserve\">{escape(text)}</w:t></w:r>")


def paragraph(content="", align="center"):
    return f"<w:p><w:pPr><w:jc w:val=\"{align}\"/></w:pPr>{content}</w:p>"


def cell(width, text="", size=15, bold=False):
    lines = text.split("\n") if text else [""]
    paras = "".join(paragraph(run(line, size, bold)) for line in lines)
    return (f"<w:tc><w:tcPr><w:tcW w:w=\"{width}\" w:type=\"dxa\"/><w:vAlign w:val=\"center\"/></w:tcPr>"
            f"{paras}</w:tc>")


def table(widths, rows, height=280, column_mark=None, size=15, margin=None):
    """A bordered table of fixed layout; rows is a list of lists of texts (a
    row of None gives empty cells) in `size` half points. column_mark
    (name, column) marks that column's cells from the first row to the last
    with a bookmark. With `margin` the cells keep that many twips left and
    right (the word processor's own margin otherwise)."""
    borders = "".join(f"<w:{side} w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                      for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    grid = "".join(f"<w:gridCol w:w=\"{w}\"/>" for w in widths)
    body = []
    for r, texts in enumerate(rows):
        texts = texts if texts is not None else [""] * len(widths)
        cell_xml = [cell(w, t, size) for w, t in zip(widths, texts)]
        if column_mark:
            name, column = column_mark
            para = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
            if r == 0:
                cell_xml[column] = cell_xml[column].replace(
                    para, para + f"<w:bookmarkStart w:id=\"30\" w:name=\"{name}\"/>", 1)
            if r == len(rows) - 1:
                cell_xml[column] = cell_xml[column].replace("</w:p></w:tc>", "<w:bookmarkEnd w:id=\"30\"/></w:p></w:tc>", 1)
        cells = "".join(cell_xml)
        body.append(f"<w:tr><w:trPr><w:trHeight w:val=\"{height}\" w:hRule=\"atLeast\"/></w:trPr>{cells}</w:tr>")
    cell_margins = "" if margin is None else (
        f"<w:tblCellMar><w:left w:w=\"{margin}\" w:type=\"dxa\"/><w:right w:w=\"{margin}\" w:type=\"dxa\"/>"
        "</w:tblCellMar>")
    return (f"<w:tbl><w:tblPr><w:tblW w:w=\"{sum(widths)}\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>"
            f"<w:tblBorders>{borders}</w:tblBorders><w:tblLayout w:type=\"fixed\"/>{cell_margins}</w:tblPr>"
            f"<w:tblGrid>{grid}</w:tblGrid>" + "\n".join(body) + "</w:tbl>")


def page(title, headings, widths, data_rows, page_size, areas=("NewPageData",), data_widths=None, after="",
         area_rows=None, column_mark=None, before="", area_headings=None, size=15, margin=None):
    """One page: title, heading table, the data areas (one table each, of
    data_rows rows, the widths of each in data_widths) and the page text;
    `after` goes between the last data area and the page text. With
    area_headings each area has its own heading table (its rows) above it
    instead of the one over all. The tables' texts are `size` half points,
    their cells keep `margin` twips left and right (see table)."""
    w, h = page_size
    data_widths = data_widths or [widths] * len(areas)
    area_rows = area_rows or [data_rows] * len(areas)
    parts = [
        paragraph("<w:bookmarkStart w:id=\"0\" w:name=\"NewPage\"/>" + run(title, 32, True)),
    ]
    if before:
        parts.append(before)
    if not area_headings:
        parts.append(table(widths, headings, 400, size=size, margin=margin))
    for k, (name, area_widths, rows) in enumerate(zip(areas, data_widths, area_rows)):
        if area_headings:
            parts.append(table(area_widths, area_headings[k], 400, size=size, margin=margin))
        mark = 10 + k
        parts.append(paragraph(f"<w:bookmarkStart w:id=\"{mark}\" w:name=\"{name}\"/>"))
        parts.append(table(area_widths, [None] * rows, column_mark=column_mark if k == 0 else None, size=size,
                           margin=margin))
        parts.append(f"<w:p><w:bookmarkEnd w:id=\"{mark}\"/></w:p>")
    if after:
        parts.append(after)
    parts += [
        paragraph("<w:bookmarkStart w:id=\"2\" w:name=\"NewPageInfo\"/>" +
                  run("第<#Page>页 共<#NumPages>页") + "<w:bookmarkEnd w:id=\"2\"/><w:bookmarkEnd w:id=\"0\"/>",
                  "right"),
        f"<w:sectPr><w:pgSz w:w=\"{w}\" w:h=\"{h}\"" +
        (" w:orient=\"landscape\"" if w > h else "") +
        "/><w:pgMar w:top=\"720\" w:right=\"720\" w:bottom=\"720\" w:left=\"720\" w:header=\"0\" "
        "w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>",
    ]
    return (f"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"{W}\"><w:body>\n"
            + "\n".join(parts) + "\n</w:body></w:document>\n")


def grid_table(widths, rows, marks=(), margin=60, size=15):
    """One bordered table of fixed layout over the grid columns `widths`.
    rows lists (height, heading, cells), each cell a text or a tuple (text,
    span, merge): `span` grid columns, `merge` "restart" or "continue" for a
    cell merged down with the rows below; heading rows repeat on a page the
    table runs onto and hold bold texts. marks lists the data areas
    (id, name, first row, last row, first column, last column), each a
    bookmark over that rectangle of grid cells: it starts in its first
    cell, names its columns, and ends in its last cell. Texts are `size`
    half points, a heading's one less; cells keep `margin` twips left and
    right."""
    borders = "".join(f"<w:{side} w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
                      for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    grid = "".join(f"<w:gridCol w:w=\"{w}\"/>" for w in widths)
    starts, ends = {}, {}
    for mark, name, r1, r2, c1, c2 in marks:
        starts.setdefault((r1, c1), []).append(
            f"<w:bookmarkStart w:id=\"{mark}\" w:name=\"{name}\" w:colFirst=\"{c1}\" w:colLast=\"{c2}\"/>")
        ends.setdefault((r2, c2), []).append(f"<w:bookmarkEnd w:id=\"{mark}\"/>")
    body = []
    for r, (height, heading, cells) in enumerate(rows):
        column, xml = 0, []
        for item in cells:
            item = (item,) if isinstance(item, str) else tuple(item)
            text, span, merge = item + (1, None)[len(item) - 1:]
            covered = range(column, column + span)
            before = "".join(m for c in covered for m in starts.get((r, c), []))
            after = "".join(m for c in covered for m in ends.get((r, c), []))
            props = f"<w:tcW w:w=\"{sum(widths[column:column + span])}\" w:type=\"dxa\"/>"
            if span > 1:
                props += f"<w:gridSpan w:val=\"{span}\"/>"
            if merge:
                props += f"<w:vMerge w:val=\"{merge}\"/>" if merge == "restart" else "<w:vMerge/>"
            props += "<w:vAlign w:val=\"center\"/>"
            lines = text.split("\n") if text else [""]
            paras = [paragraph(run(line, size - 1 if heading else size, heading)) for line in lines]
            para = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
            paras[0] = paras[0].replace(para, para + before, 1)
            paras[-1] = paras[-1][:-len("</w:p>")] + after + "</w:p>"
            xml.append(f"<w:tc><w:tcPr>{props}</w:tcPr>{''.join(paras)}</w:tc>")
            column += span
        row_props = ("<w:tblHeader/>" if heading else "") + f"<w:trHeight w:val=\"{height}\" w:hRule=\"atLeast\"/>"
        body.append(f"<w:tr><w:trPr>{row_props}</w:trPr>{''.join(xml)}</w:tr>")
    cell_margins = (f"<w:tblCellMar><w:left w:w=\"{margin}\" w:type=\"dxa\"/><w:right w:w=\"{margin}\" "
                    f"w:type=\"dxa\"/></w:tblCellMar>")
    return (f"<w:tbl><w:tblPr><w:tblW w:w=\"{sum(widths)}\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>"
            f"<w:tblBorders>{borders}</w:tblBorders><w:tblLayout w:type=\"fixed\"/>{cell_margins}</w:tblPr>"
            f"<w:tblGrid>{grid}</w:tblGrid>" + "\n".join(body) + "</w:tbl>")


def table_page(title, table_xml, page_size, before=(), after=(), side_margin=720):
    """One page of one table: the title starting "NewPage", the paragraphs
    `before`, the table, the paragraphs `after` and the page text
    ("NewPageInfo"), which ends the page; the page's left and right margins
    `side_margin` twips."""
    w, h = page_size
    parts = [paragraph("<w:bookmarkStart w:id=\"0\" w:name=\"NewPage\"/>" + run(title, 32, True)), *before,
             table_xml, *after,
             paragraph("<w:bookmarkStart w:id=\"2\" w:name=\"NewPageInfo\"/>" + run("第<#Page>页 共<#NumPages>页") +
                       "<w:bookmarkEnd w:id=\"2\"/><w:bookmarkEnd w:id=\"0\"/>", "right"),
             f"<w:sectPr><w:pgSz w:w=\"{w}\" w:h=\"{h}\"" + (" w:orient=\"landscape\"" if w > h else "") +
             f"/><w:pgMar w:top=\"720\" w:right=\"{side_margin}\" w:bottom=\"720\" w:left=\"{side_margin}\" "
             "w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>"]
    return (f"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"{W}\"><w:body>\n"
            + "\n".join(parts) + "\n</w:body></w:document>\n")


LAND_USE_ROWS = 25


def land_use_template():
    """The land-use page: one table of four groups side by side, a stake's
    stake, left and right widths and area in one row of its group; in group
    w the stake columns are the data area "NewPageData" 2w + 1, the area
    column "NewPageData" 2w + 2, over the same rows. A group holds 25 rows,
    as a group of the workbook does (the report tables' rows open each group
    with the stake the group before closed)."""
    # Each value whole on one line: the stake ("K12+345.678"), the widths
    # and the area ("12345.678"), the cells keeping 40 twips either side.
    group = [1150, 850, 850, 950]
    headings = ["桩号", "左侧宽度(m)", "右侧宽度(m)", "面积(㎡)"]
    rows = [(400, True, headings * 4)] + [(300, False, [""] * 16)] * LAND_USE_ROWS
    marks = []
    for w in range(4):
        marks.append((10 + 2 * w, f"NewPageData{2 * w + 1}", 1, LAND_USE_ROWS, 4 * w, 4 * w + 2))
        marks.append((11 + 2 * w, f"NewPageData{2 * w + 2}", 1, LAND_USE_ROWS, 4 * w + 3, 4 * w + 3))
    return table_page("占地面积表", grid_table(group * 4, rows, marks, margin=40), A4_LANDSCAPE)


def total_paragraph(label, mark):
    """The label's paragraph, then the paragraph of the total marked by
    `mark` (the writer replaces its text)."""
    return (paragraph(run(label), "left") + "\n" +
            paragraph(f"<w:bookmarkStart w:id=\"20\" w:name=\"{mark}\"/>" + run("0.000") +
                      "<w:bookmarkEnd w:id=\"20\"/>", "left"))


HCURVE_HEADINGS = [
    "交点号\nJD", "交点桩号", "X", "Y", "左转角", "右转角", "半径R", "缓和曲线参数A", "缓和曲线长度L",
    "切线长度T", "曲线长度L", "外距", "校正值", "第一缓和曲线起点", "第一缓和曲线终点或第一圆曲线起点",
    "第一圆曲线中点", "复曲线中间缓和段起点或第一圆曲线终点", "复曲线中间缓和段终点或第二圆曲线起点",
    "第二圆曲线中点", "第二圆曲线终点或第二缓和段起点", "第二缓和段终点", "直线长度(米)", "交点间距(米)",
    "计算方位角", "断链桩号", "增长(米)", "减短(米)", "备注"]

STAKE_HEADINGS = ["桩号", "X", "Y", "方位角"] * 4


BCSTAKE_HEADINGS = ["总里程（公里号）", "测量桩号", "断链桩号", "断链增长（米）", "断链减短（米）", "长链（米）",
                    "短链（米）", "换算连续里程", "备注"]

VCURVE_HEADINGS = ["序号", "桩号", "标高（m）", "凸曲线半径R（m）", "凹曲线半径R（m）", "切线长T（m）",
                   "外距E（m）", "起点桩号", "终点桩号", "纵坡（%）＋", "纵坡（%）－", "交点间距（m）",
                   "直线段长（m）", "备注"]

WIDEN_HEADINGS = ["交点号", "桩号", "平曲线半径(m)", "加宽宽度(m)", "圆曲线长度(m)", "缓和段1长度(m)",
                  "缓和段2长度(m)", "总加宽长度(m)", "加宽总面积(㎡)", "备注"]


def landscape_document(parts):
    """The document of the body parts on A3 landscape pages."""
    w, h = A3_LANDSCAPE
    parts = parts + [f"<w:sectPr><w:pgSz w:w=\"{w}\" w:h=\"{h}\" w:orient=\"landscape\"/><w:pgMar w:top=\"720\" "
                     "w:right=\"720\" w:bottom=\"720\" w:left=\"720\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>"]
    return (f"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"{W}\"><w:body>\n"
            + "\n".join(parts) + "\n</w:body></w:document>\n")


def ewk_template(km, clearing):
    """The earthwork table: "NewPage" and the last page "NewPageEnd", each
    one table of two halves side by side, a half's row a stake, its areas
    and the volumes and distance of the interval to the next stake: the
    stake columns of 35 rows ("Data1" and "Data3" after the page's prefix)
    and the interval columns of 34 ("Data2" and "Data4"); with kilometre
    subtotals a row under them, each half's kilometre fill and cut
    ("DataKm1", "DataKm2") under the volume headings. The last page carries
    the table's totals ("Total"). The page texts name the sub-kind
    ("<#BLType>")."""
    area = "填方清表" if clearing else "填方"
    cut = "挖方清表" if clearing else "挖方"
    half = [2000, 1800, 1800, 1800, 1800, 1600]
    headings = ["桩号", area + "面积(㎡)", cut + "面积(㎡)", area + "数量(m³)", cut + "数量(m³)", "距离(m)"]
    stakes = 35
    rows = [(400, True, headings * 2)] + [(290, False, [""] * 12)] * stakes
    if km:
        rows.append((320, False, [("本公里小计(m³)", 3), "", "", ""] * 2))
    ids = iter(range(100, 200))

    def one_page(prefix, last):
        n = next(ids)
        marks = []
        for h in (0, 1):
            o = 6 * h
            marks.append((next(ids), f"{prefix}Data{2 * h + 1}", 1, stakes, o, o + 2))
            marks.append((next(ids), f"{prefix}Data{2 * h + 2}", 1, stakes - 1, o + 3, o + 5))
            if km:
                marks.append((next(ids), f"{prefix}DataKm{h + 1}", stakes + 1, stakes + 1, o + 3, o + 4))
        parts = [paragraph(f"<w:bookmarkStart w:id=\"{n}\" w:name=\"{prefix}\"/>" + run("土方数量计算表", 32, True)),
                 grid_table(half * 2, rows, marks)]
        if last:
            t = next(ids)
            parts.append(paragraph(f"<w:bookmarkStart w:id=\"{t}\" w:name=\"Total\"/>" +
                                   run("合计：填方<#TOTAL1>m³ 挖方<#TOTAL2>m³") + f"<w:bookmarkEnd w:id=\"{t}\"/>", "left"))
        i = next(ids)
        parts.append(paragraph(f"<w:bookmarkStart w:id=\"{i}\" w:name=\"{prefix}Info\"/>" +
                               run("<#BLType> 第<#Page>页 共<#NumPages>页") + f"<w:bookmarkEnd w:id=\"{i}\"/>" +
                               f"<w:bookmarkEnd w:id=\"{n}\"/>", "right"))
        return parts

    parts = one_page("NewPage", False) + ["<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"] + one_page("NewPageEnd", True)
    return landscape_document(parts)


# Each side in its own measure: the cut natural (天然方), the fill
# compacted (压实方), the in-place use on both (the fill it makes, the cut
# it takes).
SUBGRADE_EWK_STRETCH1 = ["距离(m)", "挖方总数量(天然方m³)"] + [
    f"{c}({u})" for c in ("土Ⅰ", "土Ⅱ", "土Ⅲ", "石Ⅳ", "石Ⅴ", "石Ⅵ") for u in ("%", "天然方m³")] + [
    "填方总数量(压实方m³)", "填方本桩利用土(压实方m³)", "填方本桩利用石(压实方m³)", "本桩利用土(天然方m³)",
    "本桩利用石(天然方m³)", "填缺土(压实方m³)", "填缺石(压实方m³)", "挖余土(天然方m³)", "挖余石(天然方m³)"]
# A page's stake rows (the report tables' template has as many).
SUBGRADE_EWK_ROWS = 27


# A subgrade earthwork column's width in twips by what it holds: the stake
# ("K12+345.678"), an area, the distance to the next stake, a share in
# percent and a volume (a kilometre's, "123456.789", on the subtotal row),
# each whole on one line in the pages' 6 point figures.
SUBGRADE_EWK_WIDTHS = {"stake": 960, "area": 600, "distance": 580, "share": 320, "volume": 780}


def subgrade_ewk_widths(volumes_after):
    """The widths of a subgrade earthwork page: the stake, the two areas,
    the distance, the cut total and the six classes' shares and volumes,
    then `volumes_after` volume columns."""
    w = SUBGRADE_EWK_WIDTHS
    return ([w["stake"], w["area"], w["area"], w["distance"], w["volume"]] + [w["share"], w["volume"]] * 6 +
            [w["volume"]] * volumes_after)


def subgrade_ewk_page(headings, widths, stretch_last):
    """A subgrade earthwork page: the road name ("NewPageRoad"), one table
    of the headings, 27 rows of a stake and the quantities of its row to
    the next stake, the page's sums (本页小计) and the kilometre's ending on
    it (本公里小计) under the headings of what they add up; the allocation
    text ("AllocationData") and the page text. Its data areas are
    rectangles of the table: "NewPageData1" the stake columns (texts 0 to
    2), "NewPageData2" the columns 3 to `stretch_last`, "NewPageData4" the
    columns after it, over the 27 rows, and "NewPageData3" the two subtotal
    rows under the columns from 3 on."""
    columns = len(headings)
    assert len(widths) == columns
    rows = [(400, True, headings)] + [(260, False, [""] * columns)] * SUBGRADE_EWK_ROWS
    rows += [(300, False, [(label, 3)] + [""] * (columns - 3)) for label in ("本页小计", "本公里小计")]
    last = SUBGRADE_EWK_ROWS
    marks = [(10, "NewPageData1", 1, last, 0, 2), (11, "NewPageData2", 1, last, 3, stretch_last),
             (12, "NewPageData3", last + 1, last + 2, 3, columns - 1),
             (13, "NewPageData4", 1, last, stretch_last + 1, columns - 1)]
    road = [paragraph(run("道路名称："), "left"),
            paragraph("<w:bookmarkStart w:id=\"1\" w:name=\"NewPageRoad\"/>" + run("道路") +
                      "<w:bookmarkEnd w:id=\"1\"/>", "left")]
    allocation = [paragraph(run("远运利用 纵向调配利用："), "left"),
                  paragraph("<w:bookmarkStart w:id=\"3\" w:name=\"AllocationData\"/>" + run("无") +
                            "<w:bookmarkEnd w:id=\"3\"/>", "left")]
    table = grid_table(widths, rows, marks, margin=25, size=12)
    return table_page("路基土石方数量计算表", table, A3_LANDSCAPE, road, allocation, side_margin=500)


def subgrade_ewk_template():
    """The schedules' subgrade earthwork table: the stake columns (texts 0
    to 2), the row's texts 3 to 25 and its borrow and spoil (texts 27 to
    30); the sums under the columns they add up."""
    headings = (["桩号", "挖方面积(㎡)", "填方面积(㎡)"] + SUBGRADE_EWK_STRETCH1 +
                ["借方土(天然方m³)", "借方石(天然方m³)", "弃方土(天然方m³)", "弃方石(天然方m³)"])
    return subgrade_ewk_page(headings, subgrade_ewk_widths(13), 25)


# The subgrade design table's columns after the stake and the profile
# strips, texts 1 to 28: (group heading, its columns' own headings).
SUBGRADE_VALUE_GROUPS = [
    ("地面标高(m)", [None]),
    ("设计高(m)", ["未计竖曲线设计高", "改正值+", "改正值-", "改正后的设计高"]),
    ("填挖高度(m)", ["填", "挖"]), ("路基宽(m)", ["左", "右"]),
    ("路边及中桩与设计高之差(m)", ["左", "中桩", "右"]), ("施工时中桩(m)", ["填", "挖"]),
    ("边坡(1:n)", ["左", "右"]), ("护坡道宽(m)", ["左", "右"]), ("护坡道边坡(1:n)", ["左", "右"]),
    ("边沟坡度(%)", ["左", "右"]), ("边沟", ["形状", "底宽(m)", "沟深(m)", "内坡"]),
    ("坡脚坡口至中桩距离(m)", ["左", "右"])]
SUBGRADE_ROWS = 20


def subgrade_template():
    """The subgrade design page (both modules' writers read it): one table
    under two heading rows, a stake's row its stake, the profile strips as
    drawn (the plan curves, the grades and the vertical curves), its design
    values (texts 1 to 28) and the page's remarks in one cell down the last
    column. Its data areas: "NewPageData1" the stake and strip columns,
    "NewPageData2" the value columns, over the 20 rows, "NewPageData3" the
    remark cell."""
    top = [("桩号", 1, "restart"), ("平曲线", 1, "restart"), ("纵坡(%)及坡长(米)", 1, "restart"), ("竖曲线", 2)]
    below = [("", 1, "continue")] * 3 + ["凸", "凹"]
    for group, names in SUBGRADE_VALUE_GROUPS:
        if names == [None]:
            top.append((group, 1, "restart"))
            below.append(("", 1, "continue"))
        else:
            top.append((group, len(names)))
            below += names
    top.append(("备注", 1, "restart"))
    below.append(("", 1, "continue"))
    # Each value whole on one line in the page's 6.5 point figures: an
    # elevation ("1234.567"), a length to a toe or a difference ("-12.345"),
    # the other lengths and slopes ("12.345").
    elevation, long, short = 700, 600, 540
    widths = ([1000, 1300, 1000, 950, 950] + [elevation] + [elevation, short, short, elevation] + [short] * 4 +
              [long] * 3 + [short] * 10 + [long] + [short] * 3 + [long] * 2 + [1200])
    assert len(widths) == 34 and sum(widths) <= A3_LANDSCAPE[0] - 2 * 720
    rows = [(300, True, top), (300, True, below)]
    for r in range(SUBGRADE_ROWS):
        rows.append((500, False, [""] * 33 + [("", 1, "restart" if r == 0 else "continue")]))
    marks = [(10, "NewPageData1", 2, SUBGRADE_ROWS + 1, 0, 4), (11, "NewPageData2", 2, SUBGRADE_ROWS + 1, 5, 32),
             (12, "NewPageData3", 2, 2, 33, 33)]
    return table_page("路基设计表", grid_table(widths, rows, marks, margin=30, size=13), A3_LANDSCAPE)


SLOPE_STAKES = 22


def slope_area_template():
    """The slope area pages "WholePageWithoutTotal" and "WholePageWithTotal"
    (a side's last page), each its title ("PageTittle" + kind, "<#Side>"
    and "(#Index)") over one table of the page's two blocks side by side.
    A block's stakes stand two rows each, its intervals two rows each half
    their height lower, between their stakes, as the drawn table has them:
    stake k's stake and slope lengths on rows 2k + 1 and 2k + 2 of the
    data rows, interval k's distance, average lengths and areas on rows
    2k + 2 and 2k + 3, then the block's subtotals. The data areas (the
    block's digit d and the page kind in their names) are rectangles of those
    cells that the column tables of 2 * values rows pasted over them fill:
    a value in every second row, the last column left out."""
    block = [1500] + [1300] * 7
    headings = [[("桩号", 1, "restart"), ("距离(m)", 1, "restart"), ("断面边坡长度(m)", 2), ("平均边坡长度(m)", 2),
                 ("边坡面积(㎡)", 2)],
                [("", 1, "continue"), ("", 1, "continue"), "填方", "挖方", "填方", "挖方", "填方", "挖方"]]
    data = 2 * SLOPE_STAKES
    rows = [(300, True, headings[0] * 2), (300, True, headings[1] * 2)]
    for r in range(1, data + 1):
        stake = ("", 1, "restart" if r % 2 == 1 else "continue")
        interval = ("", 1, None if r in (1, data) else "restart" if r % 2 == 0 else "continue")
        rows.append((260, False, [stake, interval, stake, stake, interval, interval, interval, interval] * 2))
    rows.append((300, False, [("小计", 6), "", ""] * 2))
    subtotal = data + 2
    ids = iter(range(100, 400))
    parts = []
    for kind in ("WithoutTotal", "WithTotal"):
        page, title = next(ids), next(ids)
        marks = []
        for d in (1, 2):
            o = 8 * (d - 1)
            for name, r1, r2, c1, c2 in ((f"Stake{d}{kind}", 2, data + 1, o, o),
                                         (f"Dist{d}{kind}", 3, data, o + 1, o + 1),
                                         (f"SectionSlop{d}{kind}", 2, data + 1, o + 2, o + 3),
                                         (f"AvaSectionSlop{d}{kind}", 3, data, o + 4, o + 5),
                                         (f"DigFill{d}{kind}", 3, data, o + 6, o + 7),
                                         (f"SubTotal{kind}{d}", subtotal, subtotal, o + 6, o + 7)):
                marks.append((next(ids), name, r1, r2, c1, c2))
        parts.append(paragraph(f"<w:bookmarkStart w:id=\"{page}\" w:name=\"WholePage{kind}\"/>"
                               f"<w:bookmarkStart w:id=\"{title}\" w:name=\"PageTittle{kind}\"/>" +
                               run("<#Side>侧边坡面积表（第(#Index)页）", 32, True) + f"<w:bookmarkEnd w:id=\"{title}\"/>"))
        parts.append(grid_table(block * 2, rows, marks))
        if kind == "WithTotal":
            total = next(ids)
            parts.append(paragraph(f"<w:bookmarkStart w:id=\"{total}\" w:name=\"TotalData\"/>" +
                                   run("合计：填方边坡面积<#TOTAL1>㎡ 挖方边坡面积<#TOTAL2>㎡") +
                                   f"<w:bookmarkEnd w:id=\"{total}\"/>", "left"))
        parts.append(f"<w:p><w:bookmarkEnd w:id=\"{page}\"/></w:p>")
        if kind == "WithoutTotal":
            parts.append("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>")
    return landscape_document(parts)


def slope_works_template():
    """The slope-protection works pages "WholePageWithoutTotal" and
    "WholePageWithTotal" (a side's last page), each its title
    ("PageTittle" + kind) over one table of the page's 22 stakes: a heading
    row of the stake, the protection length, the eight material columns
    (each heading the text of "Material<m>Name" + kind, which the writer
    sets to the material's name and unit) and the remarks; a stake on two
    rows, an interval's length and quantities on the two rows between its
    stakes, as the drawn table has them; then the page's subtotals
    ("SubTotal" + kind) and on the last page the side's totals
    ("TotalWithTotal") under the columns they add up. The data areas are
    rectangles of those cells that the column tables of 2 * values rows
    pasted over them fill: a value in every second row."""
    widths = [1600, 1400] + [2000] * 8 + [1500]
    headings = ["桩号", "护坡长度(m)"] + [f"材料{m}" for m in range(1, 9)] + ["备注"]
    data = 2 * SLOPE_STAKES
    ids = iter(range(100, 400))
    parts = []
    for kind in ("WithoutTotal", "WithTotal"):
        rows = [(600, True, headings)]
        for r in range(1, data + 1):
            stake = ("", 1, "restart" if r % 2 == 1 else "continue")
            interval = ("", 1, None if r in (1, data) else "restart" if r % 2 == 0 else "continue")
            rows.append((240, False, [stake] + [interval] * 10))
        rows.append((300, False, ["本页小计"] + [""] * 10))
        if kind == "WithTotal":
            rows.append((300, False, ["合计"] + [""] * 10))
        page, title = next(ids), next(ids)
        marks = [(next(ids), f"Material{m}Name{kind}", 0, 0, m + 1, m + 1) for m in range(1, 9)]
        marks += [(next(ids), f"Stake{kind}", 1, data, 0, 0), (next(ids), f"Length{kind}", 2, data - 1, 1, 1)]
        marks += [(next(ids), f"Material{m}{kind}", 2, data - 1, m + 1, m + 1) for m in range(1, 9)]
        marks.append((next(ids), f"SubTotal{kind}", data + 1, data + 1, 1, 9))
        if kind == "WithTotal":
            marks.append((next(ids), "TotalWithTotal", data + 2, data + 2, 1, 9))
        parts.append(paragraph(f"<w:bookmarkStart w:id=\"{page}\" w:name=\"WholePage{kind}\"/>"
                               f"<w:bookmarkStart w:id=\"{title}\" w:name=\"PageTittle{kind}\"/>" +
                               run("<#Side>侧护坡工程数量表（第(#Index)页）", 32, True) + f"<w:bookmarkEnd w:id=\"{title}\"/>"))
        parts.append(grid_table(widths, rows, marks))
        parts.append(f"<w:p><w:bookmarkEnd w:id=\"{page}\"/></w:p>")
        if kind == "WithoutTotal":
            parts.append("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>")
    return landscape_document(parts)


def templates():
    # Each column as wide as its values whole on one line in 6 point
    # figures: a stake ("K12+345.678"), a coordinate ("3000519.615"), an
    # angle ("123°45'56.7\""), a length ("1234.567"), a short length
    # ("12.345"), the point's name.
    stake, coordinate, angle, length, short = 920, 900, 800, 680, 520
    hcurve_widths = ([440, stake, coordinate, coordinate - 80, angle, angle] + [length] * 5 + [short] * 2 +
                     [stake] * 8 + [length, length, angle, stake, short, short, 600])
    assert sum(hcurve_widths) <= A3_LANDSCAPE[0] - 2 * 720
    yield "pqxb", page("平曲线表", [HCURVE_HEADINGS, [str(k) for k in range(1, 29)]], hcurve_widths, 12,
                       A3_LANDSCAPE, size=12, margin=40)
    # The four groups side by side on A3, each value whole on one line: the
    # stake, the coordinates ("3000519.615") and the bearing.
    yield "zzzbb", page("逐桩坐标表", [STAKE_HEADINGS], [1250, 1200, 1100, 1100] * 4, 46, A3_LANDSCAPE, margin=40)
    # Each stake ("K12+345.678") whole on one line: the mileage, the two
    # stakes of a chain and the continuous mileage.
    yield "BCStake", page("总里程及断链桩号表", [BCSTAKE_HEADINGS], [1300, 1300, 1300, 1000, 1000, 1000, 1000, 1300, 900],
                          35, A4_PORTRAIT, margin=40)
    # The point's name, its stake ("K12+345.678") whole, the lengths.
    widen_widths = [800, 1300, 1000, 900, 1000, 1000, 1000, 1000, 1100, 900]
    yield "WideningTbl", page("路面加宽表", [WIDEN_HEADINGS], widen_widths, 34, A4_PORTRAIT,
                              after=total_paragraph("本页加宽总面积小计(㎡)：", "TotalArea"), margin=40)
    # Land use: four groups a page, a stake's values in one row.
    yield "zdmjb", land_use_template()
    # Three groups, each coordinate ("3000519.615") and elevation whole.
    yield "CtrlPntTb", page("道路控制点坐标表", [["点号", "测量Y", "测量X", "施工B", "施工A", "设计高程"] * 3],
                            [600, 1100, 1200, 1100, 1200, 900] * 3, 35, A3_LANDSCAPE, margin=40)
    # The subgrade design table (both modules' writers read it): a stake's
    # strips and values in one row.
    yield "lujishejib", subgrade_template()
    # Interchange curves: the ramp's name above the table; T1 and T2 side by
    # side (equal ones are merged), the spiral parameter in the ninth column.
    yield "InterCurveTbl", page("立交曲线表", [["交点号", "交点桩号", "转角", "半径R(m)", "切线长T1(m)", "切线长T2(m)",
                                               "外距E(m)", "曲线长L(m)", "缓和曲线参数A"]],
                                [1000, 1300, 1300, 1100, 1100, 1100, 1000, 1100, 1100], 20, A4_PORTRAIT,
                                column_mark=("T1Column", 4),
                                before=paragraph("<w:bookmarkStart w:id=\"21\" w:name=\"AlignName\"/>" + run("匝道") +
                                                 "<w:bookmarkEnd w:id=\"21\"/>", "left"))
    # The vertical curve's two data tables, each under its headings: the
    # grade points (texts 0 to 8) and the stretches between consecutive
    # points (their stakes, then texts 9 to 12), one stretch fewer.
    # Each stake ("K12+345.678") and radius ("12000.000") whole on one line.
    first, second = [600, 1250, 1000, 1050, 1050, 950, 950, 1250, 1250], [2600, 1300, 1300, 1500, 1500]
    yield "VCurve", page("竖曲线表", [VCURVE_HEADINGS[:9]], first, 19, A4_PORTRAIT,
                         areas=("NewPageData1", "NewPageData2"), data_widths=[first, second], area_rows=[19, 18],
                         area_headings=[[VCURVE_HEADINGS[:9]], [["坡段（桩号）"] + VCURVE_HEADINGS[9:13]]], margin=40)


    for km in (False, True):
        for clearing in (False, True):
            yield "tfjsb" + ("qb" if clearing else "") + ("km" if km else ""), ewk_template(km, clearing)
    yield "ljtsfjsb", subgrade_ewk_template()
    yield "SideSlopeArea", slope_area_template()
    yield "SlopeProtection", slope_works_template()


def write_templates(folder, made):
    """Writes each (name, document XML) of `made` into `folder`."""
    os.makedirs(folder, exist_ok=True)
    for name, text in made:
        with open(os.path.join(folder, name + ".docx.xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def main():
    write_templates(OUT, templates())


if __name__ == "__main__":
    main()
