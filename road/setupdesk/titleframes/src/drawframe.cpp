// Drawing a whole title frame: outer border, inner frame, lower-left line,
// countersign strip, title block, centring and zone marks, and the label
// box of DrawTitleframesEx.
#include "setupdesk/titleframes/hztk.h"
#include "setupdesk/titleframes/outerborder.h"
#include "setupdesk/titleframes/tksetting.h"

#include "base/crt.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <cmath>
#include <memory>
#include <utility>

namespace setupdesk {

namespace {

constexpr const wchar_t* kSection = L"Tkset";
// Long and short side of the standard sheets A0 ... A4, paper mm.
constexpr double kStandard[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
// Two title-block parts whose left edges lie closer than this (drawing
// units) are joined by a line.
constexpr double kJointAlign = 0.5;
// Positions along an edge are compared within this.
constexpr double kAlongTol = ge::kOnCurveTol;

// Index 0 gives "A" on a lettered edge and "1" on a numbered one.
CString ZoneLabel(bool letters, int index) {
    CString text;
    if (letters)
        text.Format(L"%c", static_cast<wchar_t>(L'A' + index));
    else
        text.Format(L"%d", index + 1);
    return text;
}

// The frame style of section "Tkset" of "User\kvzulpz.ini"; zone mark
// lengths already at the scale.
struct FrameIni {
    // Of the lengths read here only style.zoneMarkLen is already multiplied by the scale. The
    // widths and centre mark lengths below stay in paper mm until DrawTitleframes scales them.
    stuTkSet style;
    int softType = 1;
    CString averNums;
    double markerWidth = 0.3, centerWidth = 0.35, centerOut = 3.0, centerIn = 5.0;
    int centerColor = 7;
};

// Each setting has a default, so a frame can be drawn without the ini file. If the install folder
// is not found, the path becomes relative: "User\kvzulpz.ini".
FrameIni ReadFrameIni(double s) {
    CString install;
    if (!KV::GetInstallDir(install)) install.Empty();
    const INISetting ini(install + L"User\\kvzulpz.ini");
    auto get = [&](const wchar_t* key, const wchar_t* def) { return ini.GetSetting(key, def, kSection); };
    // A setting's number (one that is no number is named and its default used).
    auto place = [&](const wchar_t* key) { return KV::SettingPlace(ini.GetFilePath(), kSection, key); };
    auto real = [&](const wchar_t* key, double def) { return KV::GetSettingNumber(ini, key, def, kSection); };
    auto whole = [&](const wchar_t* key, int def) { return KV::GetSettingInteger(ini, key, def, kSection); };
    FrameIni f;
    const CString colours = get(L"Tk_ys", L"(2 7)");
    f.style.outerColor = KV::SettingInteger(KV::Nth(colours, 0, true), 2, place(L"Tk_ys"));
    f.style.innerColor = KV::SettingInteger(KV::Nth(colours, 1, true), 7, place(L"Tk_ys"));
    const CString lens =
        get(L"Tk_dzxcd", L"((\"A0\" -1.0) (\"A1\" -1.0) (\"A2\" -1.0) (\"A3\" -1.0) (\"A4\" -1.0))");
    // Entries are taken by position, the names "A0" to "A4" are not compared, so the list must
    // keep that order. The default -1.0 stays negative after scaling, which DrawTitleframes takes
    // as "use the margin as the mark length".
    for (int i = 0; i < 5; ++i)
        f.style.zoneMarkLen[i] = KV::SettingNumber(KV::Nth(KV::Nth(lens, i, false), 1, true), -1.0, place(L"Tk_dzxcd")) * s;
    CString inward = get(L"Tk_Dzx_In", L"y");
    inward.MakeUpper();
    f.style.centerMarkInward = inward == L"Y";
    CString line = get(L"Tk_Line_BL", L"N");
    line.MakeUpper();
    f.style.bottomLeftLine = line == L"Y";
    f.style.outBorderWidth = real(L"Tk_Outborder", 0.25);
    // Letter case counts: the settings dialog writes "Y".
    f.style.drawOutBorder = get(L"Tk_IsDrawOutBorder", L"Y") == L"Y";
    f.softType = whole(L"Tk_SoftType", 1);
    f.averNums = get(L"Tk_AverNums", L"((\"A0\" 20 14) (\"A1\" 14 10) (\"A2\" 10 8) (\"A3\" 8 6))");
    f.markerWidth = real(L"Tk_MarkerWidth", 0.3);
    f.centerWidth = real(L"Tk_CenterWidth", 0.35);
    f.centerOut = real(L"Tk_CenterOutLen", 3.0);
    f.centerIn = real(L"Tk_CenterInLen", 5.0);
    f.centerColor = whole(L"Tk_CenterColor", 7);
    return f;
}

// The geometric extents of a made entity (in a drawing or not).
bool Extents(const AcDbEntity* entity, AcGePoint2d& low, AcGePoint2d& high) {
    // Returns false for a null entity or failed extents, leaving low and high untouched. Otherwise
    // z is dropped.
    AcDbExtents ext;
    if (entity == nullptr || entity->getGeomExtents(ext) != Acad::eOk) return false;
    low.set(ext.minPoint().x, ext.minPoint().y);
    high.set(ext.maxPoint().x, ext.maxPoint().y);
    return true;
}

} // namespace

// The zones of the four edges; offsets along an edge run from the left
// (width) or from the top (height).
struct CKvHztk::ZoneLayout {
    AcGePoint2d origin; // the outer border's lower-left corner
    double width = 0, height = 0;
    double a = 0, m = 0;              // binding margin, margin
    double bindLen = 0, otherLen = 0; // mark lengths
    bool upright = false;
    int nx = 8, ny = 8;
    double zw = 0, zh = 0;
    bool extra = false;      // mode 2: a last, shorter zone
    double from = 0, to = 0; // the open range of the binding edge
    double textSize = 1;
};

// Walks the four edges with one loop by describing each as a position along it and a coordinate
// across it. Marks start on the inner frame and run out towards the border. Zones that collide
// with the countersign strip are left out on the binding edge only.
void CKvHztk::draw_zones(const ZoneLayout& z) {
    struct Edge {
        bool alongWidth;
        double outer;   // the outer border's coordinate across the edge
        double outward; // +1 or -1
        bool binding;
    };
    const double x0 = z.origin.x, y0 = z.origin.y;
    // The wide binding margin is at the top of an upright sheet and on the left otherwise, so
    // exactly one of the four edges is the binding one.
    const Edge edges[] = {
        {true, y0 + z.height, 1, z.upright},
        {true, y0, -1, false},
        {false, x0, -1, !z.upright},
        {false, x0 + z.width, 1, false},
    };
    for (const Edge& e : edges) {
        const double margin = e.binding ? z.a : z.m;
        // Steps back from the border by the margin to reach the inner frame line, e.g. top edge y0
        // + height - a when upright.
        const double inner = e.outer - e.outward * margin;
        const double len = e.binding ? z.bindLen : z.otherLen;
        // Letters run up the sides of a sheet that is not upright and along the top and bottom of
        // an upright one, so they stay with the same sheet side when it is turned.
        const bool letters = e.alongWidth == z.upright;
        const int count = e.alongWidth ? z.nx : z.ny;
        const double size = e.alongWidth ? z.zw : z.zh;
        const double edge = e.alongWidth ? z.width : z.height;
        const double from = e.binding ? z.from : 0.0;
        const double to = e.binding ? z.to : edge;
        // Heights are counted downwards from the top edge, so zone A or 1 starts at the top, as
        // from and to expect.
        auto at = [&](double along, double across) {
            return e.alongWidth ? AcGePoint2d(x0 + along, across)
                                : AcGePoint2d(across, y0 + z.height - along);
        };
        const double markEnd = inner + e.outward * len;
        const double labelAt = inner + e.outward * len / 2;
        // The rest beyond the whole zones becomes a zone of its own only if it is longer than the
        // binding margin. With zones of 52.5 and a margin of 25, a length of 720 holds 13 zones
        // (682.5); 695 > 682.5, so a 14th zone of 37.5 is added. At 700 it is not, as 675 < 682.5.
        const bool last = z.extra && edge - z.a > count * size + kAlongTol;
        const int zones = count + (last ? 1 : 0);
        for (int i = 0; i < zones; ++i) {
            const double o = i * size;
            const double end = i < count ? o + size : edge;
            // Skipped zones still use up their letter or number. With zones of 37.125 and from =
            // 105, starts 0, 37.125 and 74.25 are dropped and the first label is D, at 111.375.
            if (o < from - kAlongTol) continue;
            // The first zone gets no mark since it starts at the sheet corner. A mark needs only
            // the zone's start inside the range, but the label below needs its end inside too.
            if (i > 0 && o <= to + kAlongTol) draw_pline(at(o, inner), at(o, markEnd), markerWidth, 0);
            if (end <= to + kAlongTol)
                write_text(at((o + end) / 2, labelAt), z.textSize, ZoneLabel(letters, i));
        }
    }
}

// Marks sit at the middle of the outer border but are drawn across the inner frame line. The two
// middles differ: with margins 25 and 5 the inner frame's middle lies 10 off the sheet's. Both
// arrays must hold lower-left, lower-right, upper-right, upper-left, in that order.
void CKvHztk::draw_center_line(const AcGePoint2dArray& outer, const AcGePoint2dArray& inner, stuTkSet style) {
    const double out = centerOutLen;
    const double in = style.centerMarkInward ? centerInLen : 0.0;
    const double topX = (outer[3].x + outer[2].x) / 2, bottomX = (outer[0].x + outer[1].x) / 2;
    const double leftY = (outer[0].y + outer[3].y) / 2, rightY = (outer[1].y + outer[2].y) / 2;
    const double left = inner[0].x, right = inner[1].x, bottom = inner[0].y, top = inner[3].y;
    auto mark = [&](AcGePoint2d a, AcGePoint2d b) { draw_pline(a, b, centerLineWidth, centerColor); };
    mark(AcGePoint2d(topX, top + out), AcGePoint2d(topX, top - in));
    mark(AcGePoint2d(bottomX, bottom - out), AcGePoint2d(bottomX, bottom + in));
    mark(AcGePoint2d(left - out, leftY), AcGePoint2d(left + in, leftY));
    mark(AcGePoint2d(right + out, rightY), AcGePoint2d(right - in, rightY));
}

// Undoes a half-drawn frame. The ids must be erased before the array is emptied, and borderId is
// erased separately because the dragged border is recorded there by DrawTitleframes.
void CKvHztk::EraseDrawn() {
    KV::Erase(entIds);
    if (!borderId.isNull()) KV::Erase(borderId);
    entIds.setLogicalLength(0);
    DeleteVoidPtrArray(entPtrs);
    frameId.setNull();
    borderId.setNull();
}

// Draws the frame from the outside in and returns its measures for DrawTitleframesEx. Returns
// nullptr if the sheet has no settings row, the drag is not completed, or a one-part title block
// cannot be placed. The caller owns the returned list and must release it.
resbuf* CKvHztk::DrawTitleframes(AcGePoint2d insertion, double width, double height, int upright, enumTQ type,
                                 bool interactive, bool drawTitleBlock) {
    // Only forgets the ids of an earlier frame; its entities stay in the drawing, unlike with
    // EraseDrawn.
    entIds.setLogicalLength(0);
    DeleteVoidPtrArray(entPtrs);
    frameId.setNull();
    borderId.setNull();
    const double s = params->scale;

    const FrameIni ini = ReadFrameIni(s);
    const stuTkSet& style = ini.style;
    KV::CreateLayer(textLayer, L"CONTINUOUS", 3, false);

    // The sheet format is found from the unscaled size. From here on tf also serves as an index
    // into the setting lists and kStandard, so its values must follow the order A0 to A4.
    const enumTF tf = get_tf(width, height);
    CTkSettingFile file;
    CTkSettingFile::tagTkSetting row;
    if (!file.GetTkSetting(tf, row)) return nullptr;

    int nx = 8, ny = 8;
    // Only soft type 2 reads its own divisions; otherwise each edge has 8 zones. The first number
    // of a pair belongs to the long side, the second to the short one.
    if (ini.softType == 2 && tf != A4) {
        const CString pair = KV::Nth(ini.averNums, tf, false);
        nx = KV::SettingInteger(KV::Nth(pair, 1, true), 8, L"Tk_AverNums");
        ny = KV::SettingInteger(KV::Nth(pair, 2, true), 8, L"Tk_AverNums");
    }
    markerWidth = ini.markerWidth * s;
    centerLineWidth = ini.centerWidth * s;
    centerOutLen = ini.centerOut * s;
    centerInLen = ini.centerIn * s;
    centerColor = ini.centerColor;
    const double lw = row.frameLineWidth * s, a = row.bindingMargin * s, m = row.margin * s;
    const double joint = row.jointLineWidth * s;
    double W = width * s, H = height * s;

    const bool isUpright = tf != A4 && upright != 0;
    // A4 always stands on its short side, whatever upright says, yet isUpright stays false for it,
    // so its binding margin remains on the left. A 297 x 210 sheet becomes 210 wide and 297 high.
    if (tf == A4 || isUpright) std::swap(W, H);
    AcGePoint2d P = insertion;
    AcGePoint2dArray outer(0, 4), inner(0, 4);
    // Fills both rectangles counter-clockwise from the lower left; the indexes 0 to 3 used below
    // depend on that order. An A3 sheet at scale 1 with margins 25 and 5 gives an inner frame of
    // 390 x 287 starting at (25, 5) from P.
    auto corners = [&] {
        outer.setLogicalLength(0);
        inner.setLogicalLength(0);
        outer.append(P);
        outer.append(P + AcGeVector2d(W, 0));
        outer.append(P + AcGeVector2d(W, H));
        outer.append(P + AcGeVector2d(0, H));
        const AcGePoint2d i0 = isUpright ? P + AcGeVector2d(m, m) : P + AcGeVector2d(a, m);
        const double iw = isUpright ? W - 2 * m : W - a - m;
        const double ih = isUpright ? H - m - a : H - 2 * m;
        inner.append(i0);
        inner.append(i0 + AcGeVector2d(iw, 0));
        inner.append(i0 + AcGeVector2d(iw, ih));
        inner.append(i0 + AcGeVector2d(0, ih));
    };
    corners();

    if (interactive) {
        auto jig = std::make_unique<COuterBorderJig>(outer);
        jig->SetLayer(ttlbLayer);
        AcGePoint2d picked;
        const bool placed = jig->DragAndDraw(picked, style.outBorderWidth * s, style);
        borderId = jig->BorderId();
        if (!placed) return nullptr;
        P = picked;
        // Everything below is placed from P and these corners, so they must be rebuilt once the
        // user has picked the point.
        corners();
    } else if (style.drawOutBorder) {
        KV::CreateLayer(ttlbLayer, L"CONTINUOUS", -1, true);
        draw_pline(outer, style.outBorderWidth * s, style.outerColor);
    }

    if (style.bottomLeftLine) draw_pline(inner[0], AcGePoint2d(inner[0].x, P.y), 0.0, style.innerColor);

    KV::CreateLayer(ttlbLayer, L"CONTINUOUS", -1, true);
    // entIds.last() is the inner frame only until something else is drawn, so the id is taken at
    // once.
    if (draw_pline(inner, lw, style.innerColor) && drawTkEnt) frameId = entIds.last();

    // The countersign strip, measured by a trial reference first.
    double hq = 0;
    // hq is the strip's height, needed both to place it and to keep zone marks clear of it. It
    // stays 0 if the block cannot be inserted or measured. The trial reference is deleted, never
    // passed to Keep.
    if (row.countersign) {
        const CString path = path_name(get_hql_path(false), get_hql_name());
        AcDbBlockReference* ref = nullptr;
        if (insert_block(path, P, ref, s, s, 0)) {
            AcGePoint2d low, high;
            if (Extents(ref, low, high)) hq = high.y - low.y;
            delete ref;
            AcGePoint2d at;
            double rotation = 0;
            // The strip is placed by its top end and reaches hq downwards, or to the left once
            // turned by -90 degrees. That is why the lower position is shifted by hq from its
            // corner, while the other uses the corner itself.
            if (isUpright) {
                rotation = -90;
                at = row.countersignLower != 0 ? inner[3] + AcGeVector2d(hq, 0) : inner[2];
            } else {
                at = row.countersignLower != 0 ? inner[0] + AcGeVector2d(0, hq) : inner[3];
            }
            if (insert_block(path, at, ref, s, s, rotation)) Keep(ref);
        }
    }

    double tbw = 0, tbh = 0;
    if (drawTitleBlock) {
        const CString folder = get_tq_path(false);
        // A missing part does not stop the frame here, unlike in the one-part case. Extents are
        // taken before Keep gets the reference. tbw and tbh then hold the widths of the upper and
        // the lower part, not a width and a height.
        if (type == TQ_TWO) {
            AcDbBlockReference* up = nullptr;
            AcDbBlockReference* low = nullptr;
            AcGePoint2d ul, uh, ll, lh;
            bool hasUp =
                insert_block(path_name(folder, get_tq_name(tf, TQ_TWO, true)), inner[2], up, s, s, 0);
            hasUp = hasUp && Extents(up, ul, uh);
            if (up != nullptr && !Keep(up)) hasUp = false;
            bool hasLow =
                insert_block(path_name(folder, get_tq_name(tf, TQ_TWO, false)), inner[1], low, s, s, 0);
            hasLow = hasLow && Extents(low, ll, lh);
            if (low != nullptr && !Keep(low)) hasLow = false;
            if (hasUp) tbw = uh.x - ul.x;
            if (hasLow) tbh = lh.x - ll.x;
            // The joint runs from the bottom of the lower part to the top of the upper one, and
            // only when both were measured and kept.
            if (hasUp && hasLow && std::fabs(ul.x - ll.x) < kJointAlign)
                draw_pline(ll, AcGePoint2d(ul.x, uh.y), joint, 0);
        } else {
            AcGePoint2d at = type == TQ_TOP ? inner[2] : inner[1];
            CString name;
            if (type == TQ_GENERAL) {
                name = get_tq_name(tf, TQ_GENERAL, true);
            } else if (tf == A4) {
                // A4 takes the general block at the lower right for this type too, overriding the
                // upper-right corner chosen for TQ_TOP.
                at = inner[1];
                name = get_tq_name(A4, TQ_GENERAL, true);
            } else {
                // An upright sheet takes the block of the next format, e.g. A2 that of A3. A4 was
                // handled above, so tf + 1 never passes A4.
                name = get_tq_name(isUpright ? static_cast<enumTF>(tf + 1) : tf, type, true);
            }
            AcDbBlockReference* ref = nullptr;
            AcGePoint2d low, high;
            const bool ok =
                insert_block(path_name(folder, name), at, ref, s, s, 0) && Extents(ref, low, high);
            // The reference is deleted here only if Keep was never called; after a failed Keep it
            // is no longer touched.
            if (!ok || !Keep(ref)) {
                if (!ok) delete ref;
                EraseDrawn();
                return nullptr;
            }
            tbw = high.x - low.x;
            tbh = high.y - low.y;
        }
    }

    if (row.centerMarks) draw_center_line(outer, inner, style);

    if (row.zoneMarks && tf != A4) {
        ZoneLayout z;
        z.origin = P;
        z.width = W;
        z.height = H;
        z.a = a;
        z.m = m;
        // Without a positive length the marks span the whole margin, reaching the outer border.
        z.bindLen = style.zoneMarkLen[tf] > 0 ? style.zoneMarkLen[tf] : a;
        z.otherLen = style.zoneMarkLen[tf] > 0 ? style.zoneMarkLen[tf] : m;
        z.upright = isUpright;
        z.textSize = s;
        z.nx = nx;
        z.ny = ny;
        // Zones keep the size they have on the standard sheet, and a lengthened sheet gets more of
        // them. An A3 sheet 630 long with 8 divisions has zones of 420 / 8 = 52.5, hence 12.
        // kRelTol keeps rounding from turning an exact 12 into 11.
        if (ini.softType == 2) {
            const double stdW = (isUpright ? kStandard[tf][1] : kStandard[tf][0]) * s;
            const double stdH = (isUpright ? kStandard[tf][0] : kStandard[tf][1]) * s;
            if (isUpright) std::swap(z.nx, z.ny);
            z.zw = stdW / z.nx;
            z.zh = stdH / z.ny;
            z.nx = static_cast<int>(std::floor(W / z.zw + ge::kRelTol));
            z.ny = static_cast<int>(std::floor(H / z.zh + ge::kRelTol));
            z.extra = true;
        } else {
            // The actual sheet is split evenly, so a longer sheet gets longer zones, not more.
            z.zw = W / z.nx;
            z.zh = H / z.ny;
        }
        const double edge = isUpright ? W : H;
        z.from = 0;
        z.to = edge;
        if (row.countersign) {
            const bool lower = row.countersignLower != 0;
            // Offsets start at the left or the top. The strip therefore blocks the start of the
            // binding edge when it is lower on an upright sheet or upper on one that is not, and
            // the end in the other two cases.
            if (isUpright == lower)
                z.from = m + hq;
            else
                z.to = edge - hq - m;
        }
        draw_zones(z);
    }

    // DrawTitleframesEx checks and reads the list in this order: sheet corner, inner frame corner,
    // inner frame width and height, then the two title block sizes.
    const double p3[3] = {P.x, P.y, 0};
    const double i3[3] = {inner[0].x, inner[0].y, 0};
    return acutBuildList(RT3DPOINT, p3, RT3DPOINT, i3, RTREAL, inner[1].x - inner[0].x, RTREAL,
                         inner[3].y - inner[0].y, RTREAL, tbw, RTREAL, tbh, 0);
}

resbuf* CKvHztk::DrawTitleframesEx(AcGePoint2d insertion, double width, double height, int upright,
                                   enumTQ type, bool interactive, bool drawTitleBlock, const wchar_t* upper,
                                   const wchar_t* lower, double boxWidth, double boxHeight,
                                   double boxLineWidth, double textHeight) {
    resbuf* list = DrawTitleframes(insertion, width, height, upright, type, interactive, drawTitleBlock);
    // The list is walked before any value is read; a null or differently built one is returned as
    // it is, without a label box.
    const int shape[] = {RT3DPOINT, RT3DPOINT, RTREAL, RTREAL, RTREAL, RTREAL};
    const resbuf* item = list;
    for (int code : shape) {
        if (item == nullptr || item->restype != code) return list;
        item = item->rbnext;
    }
    // One non-null label is enough for the whole box. An empty string counts as given here, but
    // text() then writes nothing for it.
    if (upper == nullptr && lower == nullptr) return list;

    const double s = params->scale;
    const double bw = boxWidth * s, bh = boxHeight * s, lw = boxLineWidth * s, th = textHeight * s;
    const resbuf* i0 = list->rbnext;
    const double iw = i0->rbnext->resval.rreal, ih = i0->rbnext->rbnext->resval.rreal;
    // The upper-right corner of the inner frame, from which the box is measured left and down.
    const AcGePoint2d q(i0->resval.rpoint[0] + iw, i0->resval.rpoint[1] + ih);

    // Three vertices draw just the left and bottom sides; the inner frame already forms the top
    // and right.
    auto* box = new AcDbPolyline(3);
    box->addVertexAt(0, q - AcGeVector2d(bw, 0));
    box->addVertexAt(1, q - AcGeVector2d(bw, bh));
    box->addVertexAt(2, q - AcGeVector2d(0, bh));
    box->setConstantWidth(lw);
    Keep(box);
    auto* divider = new AcDbPolyline(2);
    divider->addVertexAt(0, q - AcGeVector2d(0, bh / 2));
    divider->addVertexAt(1, q - AcGeVector2d(bw, bh / 2));
    divider->setConstantWidth(lw);
    Keep(divider);

    auto text = [&](const wchar_t* value, AcGePoint2d at) {
        if (value == nullptr || *value == 0) return;
        const AcGePoint3d p(at.x, at.y, 0);
        auto* t = new AcDbText;
        t->setPosition(p);
        // For text that is not left-aligned on its baseline, AutoCAD places it by the alignment
        // point, so the position alone would not centre it.
        t->setAlignmentPoint(p);
        t->setHorizontalMode(AcDb::kTextCenter);
        t->setVerticalMode(AcDb::kTextVertMid);
        t->setHeight(th);
        t->setWidthFactor(0.7);
        t->setRotation(0);
        t->setTextString(value);
        Keep(t);
    };
    // Each label is centred in its half of the box: with a box 40 x 20 the centres lie 20 left of
    // the corner and 5 and 15 below it.
    text(upper, q - AcGeVector2d(bw / 2, bh / 4));
    text(lower, q - AcGeVector2d(bw / 2, 3 * bh / 4));
    return list;
}

} // namespace setupdesk
