// Drawing frames: outer border, inner frame, corner line, centring and zone
// marks, countersign and title blocks.
#include "drafting/hztk.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/outerborder.h"
#include "drafting/tksetting.h"
#include "drafting/ucs.h"

#include "base/crt.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

using ge::kPi;
// Positions along a side are compared within this (drawing units).
constexpr double kAlongTol = ge::kOnCurveTol;

// Long and short side of the standard sheets A0 to A4 at scale 1.
const double kStandard[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

// The index counts from 0, so index 2 gives "C" with letters and "3" with numbers.
CString ZoneLabel(bool letters, int index) {
    CString text;
    if (letters) {
        const wchar_t letter[2] = {static_cast<wchar_t>(L'A' + index), 0};
        text = letter;
    } else {
        text.Format(L"%d", index + 1);
    }
    return text;
}

} // namespace

// Walks the list and the zero-terminated codes in step; RTNONE in codes accepts whatever type
// stands there. Zero means all codes matched, and further list items are not looked at. A list
// that ends early gives the 1-based place of the missing item, a wrong type gives the complement
// of its 0-based place. With codes {RT3DPOINT, RTREAL, 0}, a lone point gives 2 and a point
// followed by a string gives ~1 = -2. The complement keeps a mismatch on the first item (~0 = -1)
// apart from success.
int CheckRbTypes(const resbuf* list, const int* codes) {
    if (codes == nullptr) return 0;
    int matched = 0;
    for (; codes[matched] != 0; ++matched) {
        if (list == nullptr) return matched + 1;
        if (codes[matched] != RTNONE && list->restype != codes[matched]) return ~matched;
        list = list->rbnext;
    }
    return 0;
}

// One side of the sheet for the zone marks: positions along it are measured
// from the upper left corner of the outer border.
struct CKvHztk::ZoneLayout {
    AcGePoint2d corner; // lower left corner of the outer border
    double width = 0, height = 0;
    double bindingMargin = 0, margin = 0;
    bool portrait = false;
    int across = 8, down = 8; // whole divisions along the width and the height
    double divWidth = 0, divHeight = 0;
    bool extraAcross = false, extraDown = false;
    double tickLength = -1; // not positive: across the whole margin
    // Measured from the upper left corner like all positions along a side; draw_zones applies it
    // to the binding side and gives the other sides their full length.
    double lo = 0, hi = 0;  // allowed stretch of the binding side
    double textSize = 1;
};

// The parameters are copied, so the caller's struct may go away. The widths, lengths and colour
// are starting values that DrawTitleframes replaces from the settings on each run; the two layer
// names stay until a setter changes them.
CKvHztk::CKvHztk(const tag_hztk_params& params)
    : m_params(std::make_unique<tag_hztk_params>(params)), m_centringWidth(0.35 * params.scale),
      m_markerWidth(0.3 * params.scale), m_centringOutLength(3 * params.scale),
      m_centringInLength(5 * params.scale), m_centringColour(7), m_titleLayer(L"U-ANNO-TTLB"),
      m_textLayer(L"U-ANNO-TEXT"), m_createdIds(0, 8) {}

CKvHztk::~CKvHztk() = default;

// Stores the name and touches no drawing data. Call it before DrawTitleframes, which creates the
// layer under this name.
bool CKvHztk::SetTtlbLayer(const CString& layer) {
    m_titleLayer = layer;
    return true;
}

bool CKvHztk::SetTextLayer(const CString& layer) {
    m_textLayer = layer;
    return true;
}

// Expects unscaled sizes with the long side first: 1189 x 841 gives A0, but 841 x 1189 gives A1.
// Both sides must reach the limits and the larger sheets are tested first, so a lengthened sheet
// keeps the size of its short side: 1000 x 594 is A1. What fits no test is A4.
CKvHztk::enumTF CKvHztk::get_tf(double width, double height) {
    if (width >= 1186 && height >= 838) return A0;
    if (width >= 838 && height >= 591) return A1;
    if (width >= 591 && height >= 417) return A2;
    if (width >= 347 && height >= 247) return A3;
    return A4;
}

// The inner frame is recorded among the created entities too, so it is taken out of the list and
// handed back separately. A border placed by the jig is held in m_borderId and does not appear in
// either result.
void CKvHztk::GetTkEntIds(AcDbObjectId& frameId, AcDbObjectIdArray& ids) const {
    ids.removeAll();
    ids.append(m_createdIds);
    frameId = m_frameId;
    ids.remove(m_frameId);
}

// Draws a closed outline through the points and records its id for GetTkEntIds and EraseCreated.
// The id is also passed out when the caller asks for it; on failure that argument is left
// untouched.
bool CKvHztk::draw_pline(const AcGePoint2dArray& points, double width, int colour, AcDbObjectId* id) {
    auto* pline = new AcDbPolyline(static_cast<unsigned int>(points.length()));
    for (int i = 0; i < points.length(); ++i)
        pline->addVertexAt(static_cast<unsigned int>(i), points[i]);
    pline->setConstantWidth(width);
    pline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    pline->setClosed(true);
    // Once added, the drawing owns the polyline and it must be closed, not deleted. If adding
    // fails, it still belongs to this method and has to be deleted here.
    if (KV::addToCurrentSpace(pline) != Acad::eOk) {
        delete pline;
        return false;
    }
    m_createdIds.append(pline->objectId());
    if (id != nullptr) *id = pline->objectId();
    pline->close();
    return true;
}

// The open variant for single segments: same recording and ownership as the closed one, but
// without setClosed.
bool CKvHztk::draw_pline(AcGePoint2d from, AcGePoint2d to, double width, int colour) {
    auto* pline = new AcDbPolyline(2);
    pline->addVertexAt(0, from);
    pline->addVertexAt(1, to);
    pline->setConstantWidth(width);
    pline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    if (KV::addToCurrentSpace(pline) != Acad::eOk) {
        delete pline;
        return false;
    }
    m_createdIds.append(pline->objectId());
    pline->close();
    return true;
}

namespace {
// The id of the last entity of the drawing, null when none.
AcDbObjectId LastEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}
} // namespace

// Runs the insert command and finds the new block by comparing the drawing's last entity before
// and after. The point arrives in world coordinates and the rotation in degrees; the command wants
// both in the current UCS, and the angle in radians. On success the new id is the last one in
// m_createdIds, which callers rely on.
bool CKvHztk::insert_block(const CString& file, AcGePoint3d at, double xScale, double yScale,
                           double rotation) {
    AcDbObjectId before = LastEntity();
    AcGePoint3d p = KV::wcs2ucsPt3(at);
    double pt[3] = {p.x, p.y, p.z};
    double angle = KV::ucsAngleXZ(rotation) * kPi / 180.0;
    if (acedCommand(RTSTR, L".insert", RTSTR, file.GetString(), RT3DPOINT, pt, RTREAL, xScale, RTREAL, yScale,
                    RTANG, angle, 0) != RTNORM)
        return false;
    AcDbObjectId id = LastEntity();
    // The command can end normally without having made an entity, so an unchanged last entity
    // counts as failure. Without this check an older entity would be recorded and later erased
    // with the frame.
    if (id.isNull() || id == before) return false;
    m_createdIds.append(id);
    return true;
}

// Writes middle-justified horizontal text, 3 * size high, through the text command. Unlike
// insert_block it still returns true when no new entity turns up; the id is then just not
// recorded.
bool CKvHztk::write_text(AcGePoint3d at, double size, const CString& text) {
    AcDbObjectId before = LastEntity();
    AcGePoint3d p = KV::wcs2ucsPt3(at);
    double pt[3] = {p.x, p.y, p.z};
    double angle = KV::ucsAngleXZ(0.0) * kPi / 180.0;
    if (acedCommand(RTSTR, L".text", RTSTR, L"m", RT3DPOINT, pt, RTREAL, 3.0 * size, RTANG, angle, RTSTR,
                    text.GetString(), 0) != RTNORM)
        return false;
    AcDbObjectId id = LastEntity();
    if (!id.isNull() && id != before) m_createdIds.append(id);
    return true;
}

// Gives the extents in plan, dropping z. Both points keep their old values when it returns false,
// so callers must test the result before using them.
bool CKvHztk::GetEntBound(const AcDbObjectId& id, AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const {
    ads_name name;
    if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) {
        acutPrintf(L"\nKV提示: 取对象ID失败!");
        return false;
    }
    AcDbExtents ext;
    if (!KV::GetEntBound(name, ext)) return false;
    lowerLeft.set(ext.minPoint().x, ext.minPoint().y);
    upperRight.set(ext.maxPoint().x, ext.maxPoint().y);
    return true;
}

// The jig's border is erased separately because it is not in m_createdIds. The ids are cleared
// after erasing, so a second call finds nothing left to remove.
void CKvHztk::EraseCreated() {
    KV::Erase(m_createdIds);
    if (!m_borderId.isNull()) KV::Erase(m_borderId);
    m_createdIds.removeAll();
    m_frameId.setNull();
    m_borderId.setNull();
}

// The marks sit at the middle of the outer border, not of the inner frame, which is off centre
// because the binding margin differs. On a width of 420 with margins 25 and 5 the mark stands at
// 210, while the inner frame's middle is 220. Each mark starts outside the inner frame line and
// ends inside it, or on the line when inward marks are switched off.
void CKvHztk::draw_center_line(const AcGePoint2dArray& outer, const AcGePoint2dArray& inner,
                               stuTkSet settings) {
    const double out = m_centringOutLength;
    const double in = settings.centringMarksInward ? m_centringInLength : 0.0;
    const double midX = (outer[0].x + outer[1].x) / 2;
    const double midY = (outer[0].y + outer[3].y) / 2;
    const double left = inner[0].x, right = inner[1].x, bottom = inner[0].y, top = inner[3].y;
    const double w = m_centringWidth;
    const int colour = m_centringColour;
    draw_pline(AcGePoint2d(midX, top + out), AcGePoint2d(midX, top - in), w, colour);
    draw_pline(AcGePoint2d(midX, bottom - out), AcGePoint2d(midX, bottom + in), w, colour);
    draw_pline(AcGePoint2d(left - out, midY), AcGePoint2d(left + in, midY), w, colour);
    draw_pline(AcGePoint2d(right + out, midY), AcGePoint2d(right - in, midY), w, colour);
}

// Treats the four sides alike by describing each as a line with an outward direction. Positions
// run rightwards on the top and bottom and downwards on the left and right, so opposite sides get
// matching labels.
void CKvHztk::draw_zones(const ZoneLayout& z) {
    // The four sides: top, bottom, left, right.
    struct Side {
        bool horizontal;  // runs along the width
        double outerLine; // the outer border's coordinate across the side
        double outward;   // +1 or -1: the direction out of the sheet
        bool binding;
    };
    const double x0 = z.corner.x, y0 = z.corner.y;
    // The binding side is the top of a portrait sheet and the left of the others. This must agree
    // with where DrawTitleframes puts the wide margin, or ticks on that side would miss the inner
    // frame.
    const Side sides[] = {
        {true, y0 + z.height, 1, z.portrait},
        {true, y0, -1, false},
        {false, x0, -1, !z.portrait},
        {false, x0 + z.width, 1, false},
    };
    for (const Side& side : sides) {
        const double margin = side.binding ? z.bindingMargin : z.margin;
        const double innerLine = side.outerLine - side.outward * margin;
        // Horizontal sides get numbers on a landscape sheet and letters on a portrait one; the
        // vertical sides get the other kind.
        const bool letters = side.horizontal == z.portrait;
        const int count = side.horizontal ? z.across : z.down;
        const double size = side.horizontal ? z.divWidth : z.divHeight;
        const double length = side.horizontal ? z.width : z.height;
        const bool extra = side.horizontal ? z.extraAcross : z.extraDown;
        const double lo = side.binding ? z.lo : 0.0;
        const double hi = side.binding ? z.hi : length;
        // A point `along` the side from the upper left corner, `across` it.
        auto at = [&](double along, double across) {
            return side.horizontal ? AcGePoint2d(x0 + along, across)
                                   : AcGePoint2d(across, y0 + z.height - along);
        };
        double tickFrom = side.outerLine, tickTo = innerLine, labelLine = (side.outerLine + innerLine) / 2;
        // A positive length makes the tick start at the inner frame and point outwards, with the
        // label level with its middle. On the bottom side, with the inner line at y = 5 and length
        // 4, the tick runs from 5 to 1 and the label sits at 3.
        if (z.tickLength > 0) {
            tickFrom = innerLine;
            tickTo = innerLine + side.outward * z.tickLength;
            labelLine = innerLine + side.outward * z.tickLength / 2;
        }
        // The extra division takes the rest of the side after the whole ones and ends at the
        // corner. Without it, a leftover stretch gets neither tick nor label.
        const int divisions = count + (extra ? 1 : 0);
        for (int i = 0; i < divisions; ++i) {
            const double start = i * size;
            const double end = i < count ? (i + 1) * size : length;
            // A division that begins before the allowed stretch is dropped whole, but the index
            // still counts it. With size 37.125 and lo = 65, divisions 0 and 1 are skipped and the
            // first label is the third one, so it still matches the opposite side.
            if (start < lo - kAlongTol) continue;
            // No tick at position 0, which is the sheet corner. A tick needs its own position
            // within the stretch, while a label needs the whole division: with size 37.125 and hi
            // = 232, the tick at 222.75 is drawn but the division ending at 259.875 stays without
            // a label.
            if (i > 0 && start <= hi + kAlongTol)
                draw_pline(at(start, tickFrom), at(start, tickTo), m_markerWidth, 0);
            if (end <= hi + kAlongTol) {
                AcGePoint2d mid = at((start + end) / 2, labelLine);
                write_text(ge::to3d(mid), z.textSize, ZoneLabel(letters, i));
            }
        }
    }
}

// Takes unscaled sizes, long side first, and draws the whole frame in an order where later steps
// use earlier results: placement fixes the corners, and the countersign height limits the zone
// marks. Returns a list the caller must release, or null when the sheet has no settings row,
// placement fails or the title block cannot be inserted. The list holds the outer corner, inner
// corner, inner width and height, then title block width and height.
resbuf* CKvHztk::DrawTitleframes(AcGePoint2d corner, double width, double height, int orientation,
                                 enumTQ kind, bool interactive, bool insertTitleBlock) {
    // Forgets the entities of an earlier run without erasing them, so a later EraseCreated affects
    // just this frame.
    m_createdIds.removeAll();
    m_frameId.setNull();
    m_borderId.setNull();
    const double s = m_params->scale;

    // 1. Settings of section "Tkset".
    INISetting ini(KV::TkSetIniPath());
    stuTkSet settings;
    KV::ReadTkSet(ini, s, settings);
    const wchar_t* section = L"Tkset";
    const int softType = KV::GetSettingInteger(ini, L"Tk_SoftType", 1, section);
    // One entry per sheet size, in the order of the size values: the name, the count along the
    // long side, then the count along the short side.
    const CString averNums = ini.GetSetting(
        L"Tk_AverNums", L"((\"A0\" 20 14) (\"A1\" 14 10) (\"A2\" 10 8) (\"A3\" 8 6))", section);
    m_markerWidth = KV::GetSettingNumber(ini, L"Tk_MarkerWidth", 0.3, section) * s;
    m_centringWidth = KV::GetSettingNumber(ini, L"Tk_CenterWidth", 0.35, section) * s;
    m_centringOutLength = KV::GetSettingNumber(ini, L"Tk_CenterOutLen", 3.0, section) * s;
    m_centringInLength = KV::GetSettingNumber(ini, L"Tk_CenterInLen", 5.0, section) * s;
    m_centringColour = KV::GetSettingInteger(ini, L"Tk_CenterColor", 7, section);

    // 2. The text layer.
    KV::CreateLayer(m_textLayer, L"CONTINUOUS", 3, false);

    // 3. The row of the sheet size.
    const enumTF tf = get_tf(width, height);
    CTkSettingFile table;
    CTkSettingFile::tagTkSetting row;
    if (!table.GetTkSetting(tf, row)) return nullptr;

    // 4. Zone counts (the first along the long side) and scaled lengths.
    int countLong = 8, countShort = 8;
    if (softType == 2 && tf != A4) {
        // The sheet size serves as the index into the list. For A1 the default gives ("A1" 14 10),
        // so item 1 is 14 for the long side and item 2 is 10 for the short side.
        CString sub = KV::Nth(averNums, tf, false);
        const CString where = KV::SettingPlace(ini.GetFilePath(), section, L"Tk_AverNums");
        countLong = KV::SettingInteger(KV::Nth(sub, 1, true), 8, where);
        countShort = KV::SettingInteger(KV::Nth(sub, 2, true), 8, where);
    }
    const double a = row.bindingMargin * s, c = row.margin * s;
    double w = width * s, h = height * s;

    // 5. Corners.
    const bool portrait = tf != A4 && orientation != 0;
    // A4 is turned upright whatever the orientation says, 297 x 210 becoming 210 x 297. It still
    // does not count as portrait, so its binding margin stays on the left.
    if (tf == A4 || orientation != 0) std::swap(w, h);
    AcGePoint2d p = corner;
    AcGePoint2dArray outer(0, 8), inner(0, 8);
    // Fills both arrays anticlockwise from the lower left: 0 lower left, 1 lower right, 2 upper
    // right, 3 upper left. All later steps index the corners by this order. The arrays are emptied
    // first because the corners are set again after an interactive pick.
    auto setCorners = [&](AcGePoint2d origin) {
        outer.removeAll();
        inner.removeAll();
        outer.append(origin);
        outer.append(AcGePoint2d(origin.x + w, origin.y));
        outer.append(AcGePoint2d(origin.x + w, origin.y + h));
        outer.append(AcGePoint2d(origin.x, origin.y + h));
        AcGePoint2d il =
            portrait ? AcGePoint2d(origin.x + c, origin.y + c) : AcGePoint2d(origin.x + a, origin.y + c);
        // The binding margin comes off the width, or off the height when portrait. With margins 25
        // and 5, a 420 x 297 sheet has a 390 x 287 inner frame, and turned to portrait 287 x 390.
        double iw = portrait ? w - 2 * c : w - a - c;
        double ih = portrait ? h - c - a : h - 2 * c;
        inner.append(il);
        inner.append(AcGePoint2d(il.x + iw, il.y));
        inner.append(AcGePoint2d(il.x + iw, il.y + ih));
        inner.append(AcGePoint2d(il.x, il.y + ih));
    };
    setCorners(p);

    // 6. Placement and the outer border.
    if (interactive) {
        auto jig = std::make_unique<COuterBorderJig>(outer);
        jig->SetLayerName(m_titleLayer);
        AcGePoint2d picked;
        // Returning here leaves no part of the inner frame behind, since its drawing starts after
        // placement. After a successful pick, both p and the corners must move, because the steps
        // below use both.
        if (!jig->PickCorner(picked, settings.outerBorderWidth * s, settings)) return nullptr;
        m_borderId = jig->OuterBorderId();
        p = picked;
        setCorners(p);
    } else if (settings.drawOuterBorder) {
        KV::CreateLayer(m_titleLayer, L"CONTINUOUS", -1, true);
        draw_pline(outer, settings.outerBorderWidth * s, settings.outerBorderColour);
    }

    // 7. Corner line.
    if (settings.drawCornerLine)
        draw_pline(inner[0], AcGePoint2d(inner[0].x, outer[0].y), 0.0, settings.frameColour);

    // 8. Inner frame.
    KV::CreateLayer(m_titleLayer, L"CONTINUOUS", -1, true);
    // Besides being recorded as created, the frame's id is kept in m_frameId so GetTkEntIds can
    // tell it apart.
    draw_pline(inner, row.frameLineWidth * s, settings.frameColour, &m_frameId);

    // 9. Countersign block, measured by a trial insertion first.
    double signHeight = 0;
    bool signInserted = false;
    if (row.insertCountersign) {
        CString file = path_name(get_hql_path(false), get_hql_name());
        // The trial copy is unrotated, so its vertical extent is the block height whatever way the
        // final copy is turned. It is erased and its id removed before the real insertion,
        // otherwise it would stay in the list of created entities.
        if (insert_block(file, ge::to3d(p), s, s, 0)) {
            AcDbObjectId trial = m_createdIds.last();
            AcGePoint2d ll, ur;
            if (GetEntBound(trial, ll, ur)) signHeight = ur.y - ll.y;
            KV::Erase(trial);
            m_createdIds.removeLast();
            AcGePoint2d at;
            double rotation = 0;
            // The block is placed as one that hangs down from its insertion point, so at the lower
            // end the point is raised by the block height. Turned by -90 degrees, down becomes
            // left: at the upper left corner the point therefore moves right by the same height.
            if (portrait) {
                rotation = -90;
                at = row.countersignPosition == 0 ? inner[2]
                                                  : AcGePoint2d(inner[3].x + signHeight, inner[3].y);
            } else {
                at = row.countersignPosition == 0 ? inner[3]
                                                  : AcGePoint2d(inner[0].x, inner[0].y + signHeight);
            }
            // A failed countersign does not stop the frame. The flag stays false and the zone
            // marks then use the whole binding side.
            signInserted = insert_block(file, ge::to3d(at), s, s, rotation);
        }
    }

    // 10. Title block.
    double titleWidth = 0, titleHeight = 0;
    if (insertTitleBlock) {
        const CString folder = get_tq_path(false);
        bool ok = false;
        // The pair puts one block at the upper right and one at the lower right inner corner. Both
        // must succeed; an upper block whose partner fails is removed with the rest of the frame
        // below.
        if (kind == TQ_PAIR) {
            ok = insert_block(path_name(folder, get_tq_name(tf, TQ_PAIR, true)), ge::to3d(inner[2]), s, s, 0);
            AcDbObjectId upperId = ok ? m_createdIds.last() : AcDbObjectId();
            ok = ok && insert_block(path_name(folder, get_tq_name(tf, TQ_PAIR, false)), ge::to3d(inner[1]), s,
                                    s, 0);
            AcDbObjectId lowerId = ok ? m_createdIds.last() : AcDbObjectId();
            AcGePoint2d ull, uur, lll, lur;
            if (ok && GetEntBound(upperId, ull, uur) && GetEntBound(lowerId, lll, lur)) {
                // The separator joins the two blocks along their left edges, so it is drawn when
                // those edges agree within 0.5 drawing units.
                if (KV::IsDoubleEQ(ull.x, lll.x, 0.5))
                    draw_pline(lll, AcGePoint2d(ull.x, uur.y), row.stripSeparatorWidth * s, 0);
                // For a pair, the reported width is that of the upper block and the height that of
                // the lower one.
                titleWidth = uur.x - ull.x;
                titleHeight = lur.y - lll.y;
            }
        } else {
            AcGePoint2d at = kind == TQ_UPPER ? inner[2] : inner[1];
            CString name;
            if (kind == TQ_GENERAL) {
                name = get_tq_name(tf, TQ_GENERAL, true);
            } else if (tf == A4) {
                acutPrintf(L"\n A4图幅暂不支持上、下通栏式图签,按通用式图签处理!");
                // The position must be reset as well as the name, because an upper strip would
                // have put the general block in the upper corner.
                at = inner[1];
                name = get_tq_name(A4, TQ_GENERAL, true);
            } else {
                // A portrait sheet is as wide as the next smaller sheet is long, so it takes that
                // sheet's strip: portrait A1 is 594 wide, like landscape A2. A4 was handled above,
                // so the step past A3 still lands on a valid size.
                name = get_tq_name(portrait ? static_cast<enumTF>(tf + 1) : tf, kind, true);
            }
            ok = insert_block(path_name(folder, name), ge::to3d(at), s, s, 0);
            AcGePoint2d ll, ur;
            // If the extents cannot be read, the block stays in the drawing and its size is
            // reported as 0.
            if (ok && GetEntBound(m_createdIds.last(), ll, ur)) {
                titleWidth = ur.x - ll.x;
                titleHeight = ur.y - ll.y;
            }
        }
        if (!ok) {
            // No title block: the partial frame goes again.
            EraseCreated();
            return nullptr;
        }
    }

    // 11. Centring marks.
    if (row.drawCentringMarks) draw_center_line(outer, inner, settings);

    // 12. Zone marks.
    if (row.drawZoneMarks && tf != A4) {
        ZoneLayout z;
        z.corner = p;
        z.width = w;
        z.height = h;
        z.bindingMargin = a;
        z.margin = c;
        z.portrait = portrait;
        z.tickLength = settings.centreLineLength[tf];
        z.textSize = s;
        // Divisions are sized from the standard sheet, not the actual one, so a lengthened sheet
        // gets more zones of the usual size. For landscape A1 at scale 1 with 14 along the long
        // side, each is 841 / 14 = 60.07 wide; a 1051 wide sheet holds 17 and leaves 29.8.
        if (softType == 2) {
            const double longSide = kStandard[tf][0] * s, shortSide = kStandard[tf][1] * s;
            if (portrait) {
                z.divWidth = shortSide / countShort;
                z.divHeight = longSide / countLong;
            } else {
                z.divWidth = longSide / countLong;
                z.divHeight = shortSide / countShort;
            }
            // The small tolerance keeps a quotient such as 13.9999999999 from being cut to 13 by
            // rounding error.
            z.across = static_cast<int>(std::floor(w / z.divWidth + ge::kRelTol));
            z.down = static_cast<int>(std::floor(h / z.divHeight + ge::kRelTol));
            // A remainder becomes a division of its own when it is wider than the binding margin:
            // with a margin of 25, a rest of 29.8 is marked and one of 20 is not.
            z.extraAcross = w - z.across * z.divWidth > a + kAlongTol;
            z.extraDown = h - z.down * z.divHeight > a + kAlongTol;
        } else {
            z.across = 8;
            z.down = 8;
            z.divWidth = w / 8;
            z.divHeight = h / 8;
        }
        const double side = portrait ? w : h;
        z.lo = 0;
        z.hi = side;
        if (signInserted) {
            // Positions count from the upper left, so the start of the binding side is the left
            // end of the top in portrait and the upper end of the left side otherwise. The
            // position setting has opposite meanings in the two cases, as in the insertion above.
            // The block begins at the inner frame, hence the added margin: height 100 and margin 5
            // free the side from 105 onwards.
            const bool fromStart = portrait ? row.countersignPosition != 0 : row.countersignPosition == 0;
            if (fromStart)
                z.lo = signHeight + c;
            else
                z.hi = side - signHeight - c;
        }
        draw_zones(z);
    }

    // 13. The result.
    const double outerCorner[3] = {p.x, p.y, 0};
    const double innerCorner[3] = {inner[0].x, inner[0].y, 0};
    return acutBuildList(RT3DPOINT, outerCorner, RT3DPOINT, innerCorner, RTREAL, inner[1].x - inner[0].x,
                         RTREAL, inner[3].y - inner[0].y, RTREAL, titleWidth, RTREAL, titleHeight, 0);
}

// Draws the frame, then adds a two-row text box in the inner frame's upper right corner. Box sizes
// are unscaled like the sheet's. The list comes back unchanged, and the box appears in it nowhere;
// its entities are found through GetTkEntIds.
resbuf* CKvHztk::DrawTitleframesEx(AcGePoint2d corner, double width, double height, int orientation,
                                   enumTQ kind, bool interactive, bool insertTitleBlock, const wchar_t* upper,
                                   const wchar_t* lower, double boxWidth, double boxHeight, double lineWidth,
                                   double textHeight) {
    resbuf* list = DrawTitleframes(corner, width, height, orientation, kind, interactive, insertTitleBlock);
    const int codes[] = {RT3DPOINT, RT3DPOINT, RTREAL, RTREAL, RTREAL, RTREAL, 0};
    const bool hasUpper = upper != nullptr && *upper != 0;
    const bool hasLower = lower != nullptr && *lower != 0;
    // The type check must come before the reads below, which follow the list links without testing
    // them. With no text in either row, no box is drawn.
    if (list == nullptr || CheckRbTypes(list, codes) != 0 || (!hasUpper && !hasLower)) return list;

    const double s = m_params->scale;
    const double bw = boxWidth * s, bh = boxHeight * s, lw = lineWidth * s, th = textHeight * s;
    const resbuf* innerItem = list->rbnext;
    const double iw = innerItem->rbnext->resval.rreal, ih = innerItem->rbnext->rbnext->resval.rreal;
    // Upper right inner corner, worked out from the list: the second item is the inner lower left
    // corner, followed by the inner width and height.
    const AcGePoint2d q(innerItem->resval.rpoint[0] + iw, innerItem->resval.rpoint[1] + ih);

    // Left open on purpose of shape: it covers the left and bottom sides, while the inner frame
    // itself forms the top and right ones.
    auto* box = new AcDbPolyline(3);
    box->addVertexAt(0, AcGePoint2d(q.x - bw, q.y));
    box->addVertexAt(1, AcGePoint2d(q.x - bw, q.y - bh));
    box->addVertexAt(2, AcGePoint2d(q.x, q.y - bh));
    box->setConstantWidth(lw);
    if (KV::addToCurrentSpace(box) == Acad::eOk) {
        m_createdIds.append(box->objectId());
        box->close();
    } else {
        delete box;
    }
    // Splits the box into two equal rows; colour 256 means ByLayer.
    draw_pline(AcGePoint2d(q.x, q.y - bh / 2), AcGePoint2d(q.x - bw, q.y - bh / 2), lw, 256);

    auto addText = [&](const wchar_t* text, AcGePoint2d at) {
        if (text == nullptr || *text == 0) return;
        auto* t = new AcDbText(ge::to3d(at), text, AcDbObjectId::kNull, th, 0);
        // With centre and middle justification the text is placed by its alignment point, so that
        // point has to be set in addition to the position given to the constructor.
        t->setHorizontalMode(AcDb::kTextCenter);
        t->setVerticalMode(AcDb::kTextVertMid);
        t->setAlignmentPoint(ge::to3d(at));
        t->setWidthFactor(0.7);
        if (KV::addToCurrentSpace(t) == Acad::eOk) {
            m_createdIds.append(t->objectId());
            t->close();
        } else {
            delete t;
        }
    };
    // The texts are centred in their rows, a quarter and three quarters of the way down: 5 and 15
    // below the corner for a box 20 high. An empty text leaves its row blank.
    addText(upper, AcGePoint2d(q.x - bw / 2, q.y - bh / 4));
    addText(lower, AcGePoint2d(q.x - bw / 2, q.y - 3 * bh / 4));
    return list;
}
