/*
 * Writes the elevations of calculation lines as text labels with a small round dot, and lets the
 * user retype the elevation at one end of a line. DimCalcLineElevations walks a list of lines,
 * takes the end elevations from the lines themselves and those in between from the crown curve,
 * and hands the places to DrawCalcLineDim, which also draws the dot. DimCalcLineFn gathers the
 * junction, its crown values and the lines, and erases old labels in its All mode only. The label
 * layer ties this together: labels are put on it here, and the erasing finds them by it.
 */
#include "junctionwork/calclines/calclinedims.h"

#include "junctionwork/calclines/cleanup.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"
#include "junctionwork/model/roadcove.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/crt.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ed/arxdbg.h"
#include "ui/dialog.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace junctionwork {
namespace {

constexpr double kPi = std::numbers::pi;
// Points this near (in plan) share one label.
constexpr double kSameLabelPlace = 0.1;
constexpr double kDefaultLabelHeight = 0.8;
constexpr double kScaleUnit = 1000.0;
constexpr double kLabelWidthFactor = 0.7;

// Compares in plan only: two points 0.05 apart in plan but a metre apart in height count as one
// place.
bool Labelled(const AcGePoint3dArray& done, const AcGePoint3d& p) {
    for (const AcGePoint3d& q : done)
        if (ge::planDistance(q, p) < kSameLabelPlace) return true;
    return false;
}

// Takes over the entity: on success it is in the drawing and closed, on failure it is deleted, so
// the caller must not use the pointer afterwards. Colour 256 is ByLayer.
AcDbObjectId AppendLabelPart(AcDbEntity* entity) {
    entity->setLayer(kCalcLineDimLayer);
    entity->setColorIndex(256);
    AcDbObjectId id;
    if (Tarvel::addToModelSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    return id;
}

} // namespace

// The label height in drawing units, scaled by the drawing scale over 1000. A height of 0.8 at
// scale 500 gives 0.8 * 500 / 1000 = 0.4; a scale that is missing, zero or negative counts as
// 1000, which leaves the height as it is.
double CalcLineDimHeight() {
    double height = kDefaultLabelHeight;
    // The default is set again so that a failed read cannot leave some other height behind.
    if (!GetCrossWayTxtH(height)) height = kDefaultLabelHeight;
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = static_cast<int>(kScaleUnit);
    return height * scale / kScaleUnit;
}

bool DrawCalcLineDim(const AcGePoint3d& point, int justification, double h, int decimals, double rotation) {
    MakeJunctionLayer(kCalcLineDimLayer, false);
    // The label lies flat at zero; the point's elevation goes into the text alone.
    const AcGePoint3d at(point.x, point.y, 0);
    auto* text = new AcDbText();
    text->setTextString(KV::FloatToStr(point.z, decimals));
    text->setHeight(h);
    text->setWidthFactor(kLabelWidthFactor);
    text->setRotation(rotation);
    text->setTextStyle(DL::GetTextStyleID());
    int horizontal = 0, vertical = 0;
    DL::JustifyModes(justification, horizontal, vertical);
    text->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    text->setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    // Left-baseline text is placed by its position, other justifications by the alignment point,
    // so both are set to the same place.
    text->setPosition(at);
    text->setAlignmentPoint(at);
    AppendLabelPart(text);
    DrawCalcLineDot(point, h);
    return true;
}

void DrawCalcLineDot(const AcGePoint3d& point, double h) {
    MakeJunctionLayer(kCalcLineDimLayer, false);
    auto* dot = new AcDbPolyline();
    // Two half circles (bulge 1) of radius h / 8, drawn h / 4 wide, fill up to the centre and give
    // a solid disc of radius h / 4. With h = 0.4 the path has radius 0.05, the width is 0.1 and
    // the disc is 0.2 across.
    dot->addVertexAt(0, AcGePoint2d(point.x + h / 8, point.y), 1);
    dot->addVertexAt(1, AcGePoint2d(point.x - h / 8, point.y), 1);
    dot->addVertexAt(2, AcGePoint2d(point.x + h / 8, point.y), 0);
    dot->setConstantWidth(h / 4);
    AppendLabelPart(dot);
}

// Sets the point's z from the crown between the two ends; its x and y are only read. The drop is
// measured from the higher end, so the ends are swapped when the first is lower. With the higher
// end at 10.20 and a drop of 0.05 at the point's distance, z becomes 10.15. On failure the point
// stays as it was.
bool CalcCrownPointElevation(const AcGePoint3d& a0, const AcGePoint3d& b0, int crownType, double power,
                             double ratio, AcGePoint3d& point) {
    AcGePoint3d a = a0, b = b0;
    if (a.z < b.z) std::swap(a, b); // from the higher end
    CRoadCove crown;
    crown.Setup(crownType, ge::planDistance(a, b), std::fabs(a.z - b.z), power, ratio);
    double drop = 0;
    if (!crown.HeightDiffer(ge::planDistance(a, point), drop)) {
        DebugPrintf(L"\nUnexpect cal diff failed...");
        return false;
    }
    point.z = a.z - drop;
    return true;
}

// The list of labelled places lasts for the whole call, so an end shared by several lines is
// labelled once. A line that cannot be opened is skipped.
void DimCalcLineElevations(const AcDbObjectIdArray& lines, int crownType, double ratio, int parts, double power) {
    const double h = CalcLineDimHeight();
    const int decimals = DL::DrawingDecimals();
    AcGePoint3dArray done;
    for (AcDbObjectId id : lines) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        line->close();
        if (!Labelled(done, start)) {
            done.append(start);
            DrawCalcLineDim(start, DL::kBottomLeft, h, decimals, 0);
        }
        if (!Labelled(done, end)) {
            done.append(end);
            // The end's label runs along the line; the angle is brought into 0 to 2 pi and turned
            // by half a turn when the text would read upside down. For a line from (0,0) to (10,0)
            // the angle from end to start is pi, which becomes 0.
            double rotation = std::atan2(start.y - end.y, start.x - end.x);
            if (rotation < 0) rotation += 2 * kPi;
            if (rotation > kPi / 2 && rotation < 1.5 * kPi) rotation -= kPi;
            DrawCalcLineDim(end, end.x > start.x ? DL::kBottomLeft : DL::kBottomRight, h, decimals, rotation);
        }
        if (parts <= 1) continue;
        for (int i = 1; i < parts; ++i) {
            // For parts = 4 the points lie at 1/4, 1/2 and 3/4 of the line. The straight
            // interpolation supplies x and y; its z is replaced by the crown's.
            AcGePoint3d p = start + (end - start) * (static_cast<double>(i) / parts);
            if (!CalcCrownPointElevation(start, end, crownType, power, ratio, p)) continue;
            if (Labelled(done, p)) continue;
            done.append(p);
            DrawCalcLineDim(p, DL::kBottomLeft, h, decimals, 0);
        }
    }
}

// Writes only the z of the picked end, so other lines sharing that end, and labels already drawn,
// keep their values.
int ModifyCalcLineElevationFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    resbuf* filter = acutBuildList(8, kCalcLineLayer, RTDXF0, L"Line", 0);
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n回车退出 / 选择计算线的一端:", keywords, filter, picked, at);
        if (rc == 3 || rc == 4) break; // Enter; Esc ends as well, so that the command can be left
        if (rc != 2) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, picked, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        line->close();
        // The nearer end; the end point when both are as near.
        const bool atStart = ge::planDistance(start, at) < ge::planDistance(end, at);
        const AcGePoint3d chosen = atStart ? start : end;
        // The mark shows which end was taken while the user types; it is removed once the line has
        // been written.
        const double markAt[3] = {chosen.x, chosen.y, 0};
        ads_name mark = {0, 0};
        const bool marked = RoadPub::Draw_CircVector(markAt, mark);
        double z = chosen.z;
        // A number, or Enter for the current value; anything else again.
        for (;;) {
            wchar_t typed[256] = {0};
            const int answer =
                acedGetString(0, platform::Format(L"\n请输入新标高：<%.3f>", chosen.z).c_str(), typed, 256);
            // Cancelling leaves z alone; the line is still written below and the loop goes back to
            // picking.
            if (answer != RTNORM) break;
            const CString text = CString(typed).Trim();
            if (text.IsEmpty()) break;
            if (ui::ReadTypedNumber(text, z)) break;
            acutPrintf(L"\n无效,请重新输入!!!");
        }
        // Opened for writing only now, so the line is not held open during the prompts.
        if (acdbOpenObject(line, picked, AcDb::kForWrite) == Acad::eOk) {
            const AcGePoint3d moved(chosen.x, chosen.y, z);
            atStart ? line->setStartPoint(moved) : line->setEndPoint(moved);
            line->close();
        }
        if (marked) acdbEntDel(mark);
    }
    acutRelRb(filter);
    acedRetNil();
    return RTNORM;
}

int DimCalcLineFn() {
    KV::SaveCADVar();
    KV::Set0();
    CKvSysVar echo(L"CMDECHO", 0);
    MakeJunctionLayer(kCalcLineDimLayer, false);
    MakeJunctionLayer(kCalcLineLayer, false);
    // The one way out after SaveCADVar, so that the saved variables come back on each return path.
    // T or nil is the value for Lisp; the function itself returns RTNORM either way.
    auto finish = [](bool done) {
        KV::FlushAcadGraphicsQueue();
        KV::RestoreCADVar();
        done ? acedRetT() : acedRetNil();
        return RTNORM;
    };
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return finish(false);
    AcDbEntity* boundary = nullptr;
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForRead) != Acad::eOk) return finish(false);
    AcDbExtents extents;
    const bool sized = boundary->getGeomExtents(extents) == Acad::eOk;
    boundary->close();
    std::unique_ptr<CadView::CCadView> view;
    if (sized) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCrosswayEntitySet set(boundaryId);
    if (set.Load(boundaryId, AcGePoint3dArray()) != Acad::eOk) return finish(false);
    CCrosswayAttribute attribute;
    set.ReadAttribute(attribute);
    acedInitGet(0, L"Select All");
    wchar_t keyword[32] = {0};
    const int mode = acedGetKword(L"\n选择计算线 S / <全部>:", keyword, sizeof(keyword) / sizeof(keyword[0]));
    // Esc ends without touching the labels; Enter is "All".
    if (mode != RTNORM && mode != RTNONE) return finish(false);
    const bool all = mode == RTNONE || CString(keyword).CompareNoCase(L"All") == 0;
    if (all) {
        int parts = 1;
        acedInitGet(0, nullptr);
        const int rc = acedGetInt(L"\n请输入计算线等分的份数:<1>", &parts);
        if (rc != RTNORM && rc != RTNONE) return finish(true); // the old labels stay
        if (rc == RTNONE) parts = 1;
        // The window comes from the boundary's extents; when these could not be read, nothing is
        // erased.
        if (sized) EraseCalcLineDims(extents.minPoint(), extents.maxPoint());
        DimCalcLineElevations(set.GetIds(kCalcLine), attribute.m_nCrownType, attribute.m_dCircleRatio, parts,
                              attribute.m_dParabolaPower);
        return finish(true);
    }
    int parts = 1;
    // Asks for the parts and a selection in turn until E or Esc at the number prompt. The number
    // typed last becomes the next default, and an empty selection leads back to the number prompt.
    // This mode erases no labels.
    for (;;) {
        // The keyword list holds for the next input call only, so it is set again in each round.
        acedInitGet(0, L"E");
        int typed = parts;
        const int rc = acedGetInt(platform::Format(L"\n 退出 E / 请输入计算线等分的份数:<%d>", parts).c_str(), &typed);
        if (rc != RTNORM && rc != RTNONE) break;
        if (rc == RTNORM) parts = typed;
        resbuf* filter = acutBuildList(RTDXF0, L"line", 8, kCalcLineLayer, 0);
        ArxDbgSelSet lines;
        const bool chosen = lines.userSelect(L"\n请选择本交叉口中的计算线:", nullptr, filter) == ArxDbgSelSet::kSelected;
        acutRelRb(filter);
        if (!chosen) continue;
        AcDbObjectIdArray ids;
        lines.asArray(ids);
        DimCalcLineElevations(ids, attribute.m_nCrownType, attribute.m_dCircleRatio, parts,
                              attribute.m_dParabolaPower);
    }
    return finish(true);
}

} // namespace junctionwork
