// The junction dimensions: slope arrows, entry widths, the centre's survey
// coordinates, in the "JckDim" style on "PP-DL-JCKDim".
#include "junctionwork/earthwork/crosswaydim.h"

#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/folders.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "ed/arxdbg.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/cmcolor.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "mfc/file.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace junctionwork {
namespace {

// Draws a junction's dimensions into model space from the road data stored on its boundary entity.
// CrosswayDimFn reads that data, erases the dimensions found around the boundary and builds a
// CCrosswayDim, whose constructor fixes the scale, the text height and the dimension style that
// the drawing methods share. Slope arrows, width dimensions, angle dimensions and the coordinate
// label then follow in that order. Each entity is put on the dimension layer and handed to the
// database by one helper, Append, so the layer has to exist before the drawing starts.
constexpr double kPi = std::numbers::pi;
constexpr double kScaleUnit = 1000.0;
constexpr double kDefaultJunctionTextHeight = 0.8;
constexpr double kHeadLength = 2.5;    // plotted millimetres
constexpr double kHeadWidth = 0.8333;  // plotted millimetres
constexpr double kTextWidthFactor = 0.7;
constexpr double kWidthDimOffset = 0.17; // of the first road's centre-to-entry distance
constexpr double kLinetypeScale = 8;
constexpr const wchar_t* kCentreLinetype = L"CENTER";

// "CENTER" from the installation's line type file when the drawing lacks it.
void LoadCentreLinetype(AcDbDatabase* db) {
    AcDbLinetypeTable* table = nullptr;
    // The table is opened for write at once because a record may be added below, so every later
    // exit has to close it.
    if (db == nullptr || db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return;
    if (table->has(kCentreLinetype)) {
        table->close();
        return;
    }
    CString install;
    KV::GetInstallDir(install);
    CStdioFile in;
    std::wstring description;
    std::vector<double> dashes;
    bool found = false;
    if (in.Open(install + L"Sys\\acad.lin", CFile::modeRead | CFile::typeText)) {
        CString line;
        while (in.ReadString(line)) {
            if (!found) {
                // The header's first eight characters are "*CENTER,", so Mid(8) leaves just the
                // description. Only the row straight after the header is read as the pattern.
                if (line.Left(8).CompareNoCase(L"*CENTER,") == 0) {
                    found = true;
                    description = line.Mid(8).GetString();
                }
                continue;
            }
            std::wstringstream fields(line.GetString());
            std::wstring field;
            std::getline(fields, field, L','); // "A"
            // The pattern's lengths by the row rule; a word that is no
            // number ends it.
            double dash = 0;
            while (std::getline(fields, field, L',') && KV::ReadPlainNumber(CString(field.c_str()).Trim(), dash))
                dashes.push_back(dash);
            break;
        }
        in.Close();
    }
    if (!found || dashes.empty()) {
        table->close();
        return;
    }
    auto* record = new AcDbLinetypeTableRecord();
    record->setName(kCentreLinetype);
    record->setComments(description.c_str());
    double length = 0;
    // Gaps are negative in a pattern, so the length adds magnitudes: 1.25, -0.25, 0.25, -0.25
    // gives 2.0.
    for (double d : dashes)
        length += std::fabs(d);
    record->setPatternLength(length);
    record->setNumDashes(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i)
        record->setDashLengthAt(static_cast<int>(i), dashes[i]);
    // Once added, the record belongs to the database and is only closed; if the table refuses it,
    // it is still ours to delete.
    if (table->add(record) == Acad::eOk) {
        record->close();
    } else {
        delete record;
    }
    table->close();
}

// Finds or creates the dimension style and rewrites its settings on each run, so an existing style
// follows the current scale and text height. k is drawing units per plotted millimetre, and
// lengths given in millimetres are multiplied by it. Returns a null id when the table or the
// record cannot be opened or added.
AcDbObjectId MakeDimStyle(AcDbDatabase* db, double k, double textHeight) {
    AcDbDimStyleTable* table = nullptr;
    AcDbObjectId id;
    if (db == nullptr || db->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    AcDbDimStyleTableRecord* style = nullptr;
    if (table->getAt(kDimensionStyle, id) == Acad::eOk) {
        acdbOpenObject(style, id, AcDb::kForWrite);
    } else {
        style = new AcDbDimStyleTableRecord();
        style->setName(kDimensionStyle);
        if (table->add(id, style) != Acad::eOk) {
            delete style;
            style = nullptr;
        }
    }
    table->close();
    if (style == nullptr) return AcDbObjectId::kNull;
    AcCmColor colour;
    colour.setColorIndex(kDimensionColour);
    style->setDimasz(kHeadLength * k);
    style->setDimexe(3 * k);
    // With no offset the extension lines start right at the measured points.
    style->setDimexo(0);
    style->setRealVar(43, 6 * k); // DIMDLI
    style->setDimtad(1);
    // Both flags off keep the text parallel to the dimension line, inside and outside the
    // extension lines.
    style->setDimtih(false);
    style->setDimtoh(false);
    style->setDimtxt(textHeight);
    style->setDimgap(k);
    style->setDimdec(0);
    style->setIntVar(272, 3);  // DIMTDEC
    style->setIntVar(174, 1);  // DIMTIX
    style->setIntVar(172, 1);  // DIMTOFL
    style->setDimclrd(colour);
    style->setDimclre(colour);
    style->setDimclrt(colour);
    style->setDimtxsty(DL::GetTextStyleID());
    style->close();
    // The style also becomes the drawing's current one, not just the one used by the dimensions
    // made here.
    db->setDimstyle(id);
    return id;
}

// Takes ownership of the entity: it ends up closed in the database or deleted, so a caller must
// not touch the pointer afterwards and gets only the id, null on failure.
AcDbObjectId Append(AcDbEntity* entity) {
    entity->setLayer(kDimensionLayer);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

} // namespace

// Places text by its justification point. Both the position and the alignment point get the same
// coordinates, because left baseline text is placed by the first and every other justification by
// the second. The modes are set before the points for the same reason. A null textStyle leaves the
// entity's default style.
AcDbObjectId AddDimText(const wchar_t* text, const AcGePoint2d& position, double height, double rotation,
                        int justification, AcDbObjectId textStyle) {
    auto* t = new AcDbText();
    const AcGePoint3d at(position.x, position.y, 0);
    t->setTextString(text);
    t->setHeight(height);
    t->setRotation(rotation);
    t->setWidthFactor(kTextWidthFactor);
    if (!textStyle.isNull()) t->setTextStyle(textStyle);
    int horizontal = 1, vertical = 1;
    DL::JustifyModes(justification, horizontal, vertical);
    t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    t->setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    t->setPosition(at);
    t->setAlignmentPoint(at);
    t->setColorIndex(kDimensionColour);
    return Append(t);
}

CString SlopeText(double slope) {
    return DL::FormatString(std::fabs(slope) * 100, 4) + L"%";
}

// Turns an angle by half a circle where text along it would read upside down. The angle is first
// brought into 0 to 2 pi, negative input included. Then 200 degrees becomes 20 and 100 becomes
// 280, while 45 and 300 stay as they are; exactly 90 is kept and 270 becomes 90.
double ReadableAngle(double a) {
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    if (a >= kPi && a <= 1.5 * kPi) {
        a -= kPi;
    } else if (a > kPi / 2 && a < kPi) {
        a += kPi;
    }
    return a;
}

// Prepares everything the drawing methods rely on, so it touches the database before anything is
// drawn. The attribute is only kept as a pointer and must outlive this object.
CCrosswayDim::CCrosswayDim(CCrosswayAttribute* attribute) : m_pAttrib(attribute) {
    int scale = 0;
    // A scale that cannot be read or is not positive falls back to 1:1000, where k is 1. At 1:500
    // k is 0.5, so the 2.5 mm arrow head becomes 1.25 units and the default text height 0.4.
    m_nScale = DL::GetDrawingScale(scale) && scale > 0 ? scale : static_cast<int>(kScaleUnit);
    double height = kDefaultJunctionTextHeight;
    // The default is set again because a failed read may have changed the variable.
    if (!GetCrossWayTxtH(height)) height = kDefaultJunctionTextHeight;
    const double k = m_nScale / kScaleUnit;
    m_dTextH = height * k;
    AcDbDatabase* db = acdbCurDwg();
    LoadCentreLinetype(db);
    // This scale applies to every line type in the drawing, not only to the junction's lines.
    if (db != nullptr) db->setLtscale(kLinetypeScale);
    m_idDimStyle = MakeDimStyle(db, k, m_dTextH);
}

// Draws shaft and head as one polyline, the head being a segment that tapers from full width to
// zero at the tip. Heights are ignored, so the length is the plan length.
AcDbObjectId CCrosswayDim::DrawArrowLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    const double k = m_nScale / kScaleUnit;
    const double head = kHeadLength * k, width = kHeadWidth * k;
    const AcGeVector3d dir = ge::planUnit(to - from);
    const double length = ge::withZ(to, 0).distanceTo(ge::withZ(from, 0));
    auto* pline = new AcDbPolyline();
    const AcGePoint2d start(from.x, from.y);
    // A line shorter than the head has no room for a shaft: the whole head is drawn from the start
    // and its tip passes the end point. At 1:1000 a line of 2 units gets a head of 2.5.
    if (length < head) {
        pline->addVertexAt(0, start, 0, width, 0);
        pline->addVertexAt(1, AcGePoint2d(from.x + dir.x * head, from.y + dir.y * head));
    } else {
        pline->addVertexAt(0, start);
        pline->addVertexAt(1, AcGePoint2d(from.x + dir.x * (length - head), from.y + dir.y * (length - head)), 0,
                           width, 0);
        pline->addVertexAt(2, AcGePoint2d(to.x, to.y));
    }
    pline->setColorIndex(kDimensionColour);
    return Append(pline);
}

// Draws one arrow with the slope above it and, when name is not null, the name below. The points
// come by value, so the swap for a positive slope stays local. Both texts share the middle point
// and differ only in justification, which puts them on opposite sides of the line.
void CCrosswayDim::DrawSlopeArrow(AcGePoint3d from, AcGePoint3d to, double slope, double height,
                                  const wchar_t* name) {
    if (slope > 0) std::swap(from, to); // downhill
    DrawArrowLine(from, to);
    const double a = ReadableAngle(std::atan2(to.y - from.y, to.x - from.x));
    const AcGePoint2d middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    const AcDbObjectId style = DL::GetTextStyleID();
    AddDimText(SlopeText(slope), middle, height, a, DL::kBottomCenter, style);
    if (name != nullptr) AddDimText(name, middle, height, a, DL::kTopCenter, style);
}

bool CCrosswayDim::DrawSlopeArrows() {
    if (m_pAttrib == nullptr || m_pAttrib->RoadCount() == 0) return false;
    const AcGePoint3d c = ge::withZ(m_pAttrib->m_ptCentre, 0);
    double d = 0;
    for (int i = 0; i < m_pAttrib->RoadCount(); ++i) {
        const CCrosswayRoad* road = m_pAttrib->Road(i);
        const AcGePoint3d e = ge::withZ(road->m_ptEntry, 0), l0 = ge::withZ(road->m_ptLeft[0], 0), r0 = ge::withZ(road->m_ptRight[0], 0);
        const AcGeVector3d across = ge::planUnit(l0 - r0);
        // This is the entry line's direction turned by a quarter circle. Which side it points to
        // depends on the order of left and right, so it is flipped below when it points back
        // towards the centre.
        AcGeVector3d n(-across.y, across.x, 0);
        if ((e - c).angleTo(n) >= kPi / 2) n = -n;
        // Only the first road sets the distance, so the arrows stand equally far outside each
        // entry. If the first entry is 40 from the centre, every group is moved out by 10.
        if (i == 0) d = e.distanceTo(c) / 4;
        const AcGePoint3d p = e + n * d, lp = l0 + n * d, rp = r0 + n * d;
        // Half the entry's width also sets the length of the grade arrow, which runs from 0.1 to
        // 1.0 of it.
        const double half = lp.distanceTo(rp) / 2;
        DrawSlopeArrow(p + n * (0.1 * half), p + n * half, road->m_dGrade, m_dTextH, road->m_strName);
        // The cross slope arrows cover 0.1 to 0.9 of each half, which keeps them clear of the
        // middle and of the edge.
        DrawSlopeArrow(p + (lp - p) * 0.1, p + (lp - p) * 0.9, road->m_dCrossSlope, m_dTextH, nullptr);
        DrawSlopeArrow(p + (rp - p) * 0.1, p + (rp - p) * 0.9, road->m_dCrossSlope, m_dTextH, nullptr);
    }
    return true;
}

bool CCrosswayDim::DrawWidthDims() {
    if (m_pAttrib == nullptr || m_pAttrib->RoadCount() == 0) return false;
    const AcGePoint3d c = ge::withZ(m_pAttrib->m_ptCentre, 0);
    double o = 0;
    for (int i = 0; i < m_pAttrib->RoadCount(); ++i) {
        const CCrosswayRoad* road = m_pAttrib->Road(i);
        const AcGePoint3d e = ge::withZ(road->m_ptEntry, 0), l0 = ge::withZ(road->m_ptLeft[0], 0), r0 = ge::withZ(road->m_ptRight[0], 0);
        const AcGeVector3d u = ge::planUnit(e - c);
        // The first road's offset serves all roads. The total width lies at the full offset and
        // the two halves at half of it, so they do not overlap.
        if (i == 0) o = e.distanceTo(c) * kWidthDimOffset;
        // A null text lets the dimension show its own measured value.
        Append(new AcDbAlignedDimension(l0, r0, r0 + u * o, nullptr, m_idDimStyle));
        Append(new AcDbAlignedDimension(l0, e, r0 + u * (o / 2), nullptr, m_idDimStyle));
        Append(new AcDbAlignedDimension(r0, e, r0 + u * (o / 2), nullptr, m_idDimStyle));
    }
    return true;
}

// Draws the angle dimensions first and then asks for the label point, so a false result after Esc
// still leaves the angles in the drawing.
bool CCrosswayDim::DrawAngleDims() {
    if (m_pAttrib == nullptr) return false;
    const AcGePoint3d c = ge::withZ(m_pAttrib->m_ptCentre, 0);
    // The angle between each road and the next at the centre.
    const int roads = m_pAttrib->RoadCount();
    for (int i = 0; i < roads; ++i) {
        const AcGePoint3d ei = ge::withZ(m_pAttrib->Road(i)->m_ptEntry, 0);
        // The modulo pairs the last road with the first: with four roads, road 3 is measured
        // against road 0. The roads therefore need to be stored in order around the centre.
        const AcGePoint3d ej = ge::withZ(m_pAttrib->Road((i + 1) % roads)->m_ptEntry, 0);
        const AcGePoint3d first = c + (ei - c) * 0.2, second = c + (ej - c) * 0.2;
        Append(new AcDb3PointAngularDimension(c, first, second, second, nullptr, m_idDimStyle));
    }
    // The centre's survey coordinates at a point the user gives; Esc leaves
    // them out.
    const double from[3] = {c.x, c.y, 0};
    ads_point q;
    int rc = RTNONE;
    // Enter alone returns RTNONE and asks again; only a point or a cancel ends the loop.
    while ((rc = acedGetPoint(from, L"\n选择标注点：", q)) == RTNONE) {
    }
    if (rc != RTNORM) return false;
    double survey[3] = {0, 0, 0};
    DL::TransCoord(from, survey, 0);
    const CString x = DL::FormatString(survey[0], 3);
    const CString y = DL::FormatString(survey[1], 3);
    const CString xText = L"X=" + x, yText = L"Y=" + y;
    double wx = 0, wy = 0;
    // The width is measured with the same width factor that AddDimText applies, otherwise the
    // leader's shelf would not match the text.
    KV::GetTextWidth(xText, m_dTextH, wx, kTextWidthFactor);
    KV::GetTextWidth(yText, m_dTextH, wy, kTextWidthFactor);
    const double w = std::max(wx, wy);
    // The label runs away from the centre. Centring the text at half of w from the picked point
    // makes it span the shelf, to the left for a point left of the centre and to the right
    // otherwise.
    const double sign = q[0] < c.x ? -1 : 1;
    const AcDbObjectId style = DL::GetTextStyleID();
    AddDimText(xText, AcGePoint2d(q[0] + sign * w / 2, q[1]), m_dTextH, 0, DL::kBottomCenter, style);
    AddDimText(yText, AcGePoint2d(q[0] + sign * w / 2, q[1] - 0.2 * m_dTextH), m_dTextH, 0, DL::kTopCenter, style);
    auto* leader = new AcDbPolyline();
    leader->addVertexAt(0, AcGePoint2d(c.x, c.y));
    leader->addVertexAt(1, AcGePoint2d(q[0], q[1]));
    leader->addVertexAt(2, AcGePoint2d(q[0] + sign * w, q[1]));
    leader->setColorIndex(kDimensionColour);
    Append(leader);
    return true;
}

// The command returns nil to the caller when no boundary is selected and nothing visible in all
// other cases.
int CrosswayDimFn() {
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) {
        acedRetNil();
        return RTNORM;
    }
    acedRetVoid();
    AcDbEntity* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) return RTNORM;
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    CCrosswayAttribute attribute;
    const bool read = attribute.ReadXdata(boundary);
    // Everything needed has been copied into attribute and extents, so the boundary is closed
    // before other entities are opened and erased.
    boundary->close();
    // The old dimensions go only when there is something to draw instead.
    if (!read) {
        acutPrintf(L"\n提取交叉口基本参数失败，请先输入基本参数!");
        return RTNORM;
    }
    if (sized) {
        const AcGeVector3d half = (extents.maxPoint() - extents.minPoint()) / 2;
        // The window grows on each side by half the diagonal, to reach dimensions drawn outside
        // the boundary. A 60 by 80 box has a half diagonal of 50 and is searched as 160 by 180.
        const double grow = half.length();
        const AcGeVector3d margin(grow, grow, 0);
        // The filter tests the layer alone, so anything on the dimension layer that the window
        // touches is erased, whatever its type.
        resbuf* filter = acutBuildList(8, kDimensionLayer, 0);
        ArxDbgSelSet set;
        if (set.crossingSelect(extents.minPoint() - margin, extents.maxPoint() + margin, filter) ==
            ArxDbgSelSet::kSelected) {
            AcDbObjectIdArray ids;
            set.asArray(ids);
            for (AcDbObjectId id : ids) {
                AcDbEntity* e = nullptr;
                if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
                e->erase();
                e->close();
            }
        }
        acutRelRb(filter);
    }
    KV::SaveCADVar();
    KV::Set0();
    // The layer must exist before the first Append, which assigns it by name.
    MakeJunctionLayer(kDimensionLayer, true);
    CCrosswayDim dims(&attribute);
    dims.DrawSlopeArrows();
    dims.DrawWidthDims();
    // The result is ignored on purpose of the flow: after Esc at the coordinate prompt the saved
    // variables still have to be restored.
    dims.DrawAngleDims();
    KV::RestoreCADVar();
    return RTNORM;
}

} // namespace junctionwork
