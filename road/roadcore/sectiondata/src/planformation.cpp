// Structures on the road plan: the factors, the symbol (centre line,
// outline, label), its extended data, erasing and the redraw of a road.
#include "roadcore/sectiondata/planformation.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "modulekit/rbchain.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ZDM {

namespace {

// Keys of the three xdata lists on a centre line: the head with version and factors flag, the
// structure's data, and the draw factors. Readers and writers share them, so a changed key cuts
// off drawings already saved.
constexpr int kListHead = 20000, kListData = 20001, kListFactors = 20002;
constexpr int kDataVersion = 90;
using ge::kPi;
constexpr double kOutlineWidth = 0.5;
constexpr const wchar_t* kSettingsSection = L"平面绘制桥涵";

double RadToDeg(double radians) {
    return radians * 180.0 / kPi;
}

// A lightweight polyline on the layer; null when it cannot be added.
AcDbObjectId Pline(std::initializer_list<AcGePoint3d> points, double width, int colour) {
    auto* pline = new AcDbPolyline();
    unsigned index = 0;
    for (const AcGePoint3d& pt : points)
        pline->addVertexAt(index++, AcGePoint2d(pt.x, pt.y), 0, width, width);
    // The vertices keep only x and y, and one width runs along the whole line. A negative colour
    // leaves the entity's default colour.
    pline->setLayer(kFormationLayer);
    if (colour >= 0) pline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(pline, id) != Acad::eOk) {
        // An entity that did not get into the drawing has no owner there, so it is freed here.
        delete pline;
        return AcDbObjectId::kNull;
    }
    return id;
}

double LinetypeScale() {
    resbuf value{};
    double ltscale = 1;
    if (acedGetVar(L"LTSCALE", &value) == RTNORM && value.restype == RTREAL) ltscale = value.resval.rreal;
    if (ltscale <= 0) ltscale = 1;
    // AutoCAD multiplies an entity's scale by LTSCALE, so dividing by it keeps the dashes the same
    // size in every drawing: LTSCALE 1 gives 0.15 and 0.5 gives 0.3, both 0.15 in effect.
    return 0.1 / ltscale * 1.5;
}

// Dashes the entity; false when it does not open.
bool Dash(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk) return false;
    // A missing linetype is only logged: the line stays undashed and the result is still true.
    if (entity->setLinetype(L"DASHED") != Acad::eOk) DebugPrintf(L"\nUnexpect line type DASHED not set");
    entity->setLinetypeScale(LinetypeScale());
    return true;
}

} // namespace

// The length along the road before scaling. When spans are used, counts and lengths are paired up
// to the shorter array: 3 spans of 20 and 1 of 16 give 76. No spans give 0.
double CDrawFormation::StructureLength() const {
    if (!factor.useSpans) return factor.lengthL;
    double total = 0;
    const INT_PTR n = std::min(data.m_spanCounts.GetSize(), data.m_spanLengths.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
        total += data.m_spanCounts[i] * data.m_spanLengths[i];
    return total;
}

// Draws the line across the road that carries the structure's xdata. p1 lies on the left side and
// p2 on the right, each past the road edge by widthW: a left width of 12, widthW 1 and scale 2 put
// p1 26 from the base point. Both points are the frame for DrawOutline.
bool CDrawFormation::DrawCenterLine(double axis, AcDbObjectIdArray& ids, AcGePoint3d& p1, AcGePoint3d& p2) {
    const double s = factor.scale;
    p1 = factor.basePoint + ge::directionAt(axis) * ((factor.leftWidth + factor.widthW) * s);
    p2 = factor.basePoint + ge::directionAt(axis + kPi) * ((factor.rightWidth + factor.widthW) * s);
    AcDbObjectId line;
    if (!KV::CreateLine(p1, p2, line) || line.isNull()) return false;
    // Listed before anything else can fail, so that DrawPMFormation can erase the line. Being
    // first, it is also the ids[0] that DimPMFormation gets.
    ids.append(line);
    {
        // The inner block closes the line again; the xdata writers below open it for write
        // themselves.
        AcDbObjectPointer<AcDbEntity> entity(line, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) return false;
        entity->setLayer(kFormationLayer);
        entity->setColorIndex(3);
        entity->highlight();
    }
    if (!labelPositionGiven) {
        factor.labelPoint = factor.basePoint + ge::directionAt(factor.angle + kPi / 4) *
                                                   (2 * std::max(factor.leftWidth, factor.rightWidth));
    }
    // The order matters: the first call writes a head without the factors flag, and the second
    // reads the xdata back, sets the flag and adds the factors.
    return WriteFormationDataToXdata(line, data, roadCode) && WriteExDataToXdata(line, factor);
}

// Draws the outline by type around p1 and p2, adding each polyline to ids at once so that the
// caller can erase a partial outline. A type without a case draws nothing more and succeeds.
bool CDrawFormation::DrawOutline(double axis, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                 AcDbObjectIdArray& ids) {
    const double s = factor.scale;
    // The direction along the road, square to the axis. For an axis of 90 degrees it is 0: A and C
    // lie half the length to the right, E and G to the left, A and E at the p1 end, C and G at the
    // p2 end. B, D, F and H end the wings, which slant outward at 45 degrees.
    const double e = axis - kPi / 2;
    const double len = StructureLength() * s;
    const double w = factor.lengthD * s;
    const AcGePoint3d A = p1 + ge::directionAt(e) * (len / 2), B = A + ge::directionAt(e + kPi / 4) * w;
    const AcGePoint3d C = p2 + ge::directionAt(e) * (len / 2), D = C + ge::directionAt(e - kPi / 4) * w;
    const AcGePoint3d E = p1 - ge::directionAt(e) * (len / 2), F = E + ge::directionAt(e - 5 * kPi / 4) * w;
    const AcGePoint3d G = p2 - ge::directionAt(e) * (len / 2), H = G + ge::directionAt(e - 3 * kPi / 4) * w;
    auto add = [&](std::initializer_list<AcGePoint3d> points) {
        const AcDbObjectId id = Pline(points, kOutlineWidth, 1);
        if (id.isNull()) return false;
        ids.append(id);
        return true;
    };
    const int type = data.m_type;
    switch (type) {
    case FormationData::kBridge:
    case FormationData::kOverpass:
        // Two edges running along the road, one at each end of the centre line, with a wing at
        // both ends of each.
        if (!add({B, A, E, F}) || !add({D, C, G, H})) return false;
        if (type == FormationData::kOverpass) {
            // An overpass also gets a line of lengthH going outward from each end of the centre
            // line.
            const double approach = factor.lengthH * s;
            return add({p1, p1 + ge::directionAt(axis) * approach}) &&
                   add({p2, p2 + ge::directionAt(axis + kPi) * approach});
        }
        return true;
    case FormationData::kUnderpass:
        // Here the edges run across the road, joining the p1 side to the p2 side, so the road
        // passes between them.
        return add({B, A, C, D}) && add({F, E, G, H});
    case FormationData::kBoxCulvert:
    case FormationData::kPipeCulvert:
    case FormationData::kSlabCulvert:
    case FormationData::kArchCulvert:
        // Culverts ignore the structure length: each end gets a V opening outward, and one line
        // joins p1 and p2.
        if (!add({p1 + ge::directionAt(e + kPi / 4) * w, p1, p1 + ge::directionAt(e + 3 * kPi / 4) * w}) ||
            !add({p2 + ge::directionAt(e - kPi / 4) * w, p2, p2 + ge::directionAt(e - 3 * kPi / 4) * w}) ||
            !add({p1, p2})) {
            return false;
        }
        // The joining line was added last, so ids.last() is the one to dash; the wing lines stay
        // solid.
        return Dash(ids.last());
    case FormationData::kBoxPassage:
        // The wings are drawn on their own because the two sides between them are dashed, and a
        // linetype holds for a whole polyline.
        if (!add({B, A}) || !add({C, D}) || !add({F, E}) || !add({G, H})) return false;
        for (const auto& [from, to] : {std::pair{A, C}, std::pair{E, G}}) {
            if (!add({from, to})) return false;
            if (!Dash(ids.last())) {
                acutPrintf(L"打开曲线实体失败!");
                return false;
            }
        }
        return true;
    default:
        return true;
    }
}

// Draws the leader, the label above it and the spans below it. False when the point is not picked
// or the leader cannot be added; a text that fails is only left out.
bool CDrawFormation::DimPMFormation(bool interactive, AcDbObjectId centreLine, AcDbObjectIdArray& ids) {
    const double h = factor.textHeight;
    double width = 0;
    // An unmeasured or practically zero width would leave the leader without its level part, so 10
    // times the scale stands in.
    if (!DL::GetTextWidth(data.m_label, h, width) || std::fabs(width) <= road::kSameLength)
        width = factor.scale * 10;
    AcGePoint3d R;
    // The user is asked only in an interactive run without a given position. An interactive run
    // with one takes factor.labelPoint; any other run computes the point from the base point and
    // road width.
    if (interactive && !labelPositionGiven) {
        const AcGePoint3d& b = factor.basePoint;
        const ads_point from = {b.x, b.y, b.z};
        ads_point picked = {0, 0, 0};
        if (acedGetPoint(from, L"\n 点取标注点:", picked) != RTNORM) return false;
        R = AcGePoint3d(picked[0], picked[1], picked[2]);
    } else if (interactive) {
        R = factor.labelPoint;
    } else {
        R = factor.basePoint +
            ge::directionAt(factor.angle + kPi / 4) * (2 * std::max(factor.leftWidth, factor.rightWidth));
    }
    factor.labelPoint = R;
    // The leader goes from the base point to R and then runs along the text direction for the
    // label's width, underlining it.
    const AcGePoint3d M = R + ge::directionAt(factor.angle) * width;
    const AcDbObjectId leader = Pline({factor.basePoint, R, M}, 0, -1);
    if (leader.isNull()) return false;
    ids.append(leader);
    // The centre line was written before the label point was final, so its factors are stored
    // again with the point used.
    WriteExDataToXdata(centreLine, factor);
    if (!data.m_label.IsEmpty()) {
        const AcDbObjectId text =
            DL::Text(data.m_label, R + ge::directionAt(factor.angle + kPi / 2) * (h / 2), h, DL::kBottomLeft,
                     factor.angle, kFormationLayer);
        if (!text.isNull()) ids.append(text);
    }
    const CString spans =
        FormationData::CombineSpanArrToStr(data.m_spanCounts, data.m_spanLengths, data.m_spanHeights);
    if (!spans.IsEmpty()) {
        // The text hangs from its bottom left corner, so 1.5 heights below the leader leaves half
        // a height of gap, the same as above it: for a height of 5, the base is 7.5 down and the
        // top 2.5 down.
        const AcDbObjectId text = DL::Text(spans, R + ge::directionAt(factor.angle - kPi / 2) * (1.5 * h), h,
                                           DL::kBottomLeft, factor.angle, kFormationLayer);
        if (!text.isNull()) ids.append(text);
    }
    return true;
}

// Draws a whole symbol and groups it. The caller sets labelPositionGiven and roadCode beforehand,
// as they are read here but are not among the arguments. Centre line and outline must both
// succeed; a missing label or group does not undo the symbol.
bool CDrawFormation::DrawPMFormation(const FormationData& formation, const DrawFactor& factors,
                                     bool interactive, double axisAngle) {
    data = formation;
    factor = factors;
    if (!DL::MakeLayer(kFormationLayer, false)) DebugPrintf(L"\nUnexpect layer %s not made", kFormationLayer);
    // The text follows factor.angle, while the centre line is turned from it by axisAngle.
    const double axis = factor.angle + axisAngle;
    AcDbObjectIdArray ids;
    AcGePoint3d p1, p2;
    if (!DrawCenterLine(axis, ids, p1, p2) || !DrawOutline(axis, p1, p2, ids)) {
        // A half-drawn symbol would be found as a structure by later runs.
        Tarvel::eraseEntities(ids);
        return false;
    }
    AcDbObjectIdArray label;
    if (DimPMFormation(interactive, ids[0], label)) ids.append(label);
    AcDbObjectId group;
    // The group ties the outline and label to the centre line. DeleteOldEntitys finds just the
    // centre line and reaches the rest through its group.
    if (!DL::CreateGroup(ids, nullptr, group)) DebugPrintf(L"\nUnexpect structure group not made");
    return true;
}

// Writes the head and data list without reading what the object holds. The items have no names, so
// their order must match ReadFormationDataFromXdata.
bool CDrawFormation::WriteFormationDataToXdata(AcDbObject* object, const FormationData& formation,
                                               const wchar_t* stakeCode) {
    if (object == nullptr) return false;
    Tarvel::CAppXdata xdata(kFormationApp, object->database());
    Tarvel::CXdataList head;
    head.appendInteger(kDataVersion);
    xdata.setList(kListHead, head);
    Tarvel::CXdataList list;
    list.appendInteger(formation.m_type);
    list.appendString(FormationData::CombineSpanArrToStr(formation.m_spanCounts, formation.m_spanLengths,
                                                         formation.m_spanHeights));
    list.appendReal(formation.m_bottomElev);
    // Stored in degrees, though kept in radians in memory: pi/4 is written as 45 and turned back
    // on reading.
    list.appendReal(RadToDeg(formation.m_skewAngle));
    list.appendString(formation.m_label);
    list.appendReal(formation.m_centerStake);
    list.appendString(formation.m_displayParam);
    list.appendString(stakeCode);
    xdata.setList(kListData, list);
    return xdata.setXdata(object) == Acad::eOk;
}

bool CDrawFormation::WriteFormationDataToXdata(AcDbObjectId id, const FormationData& formation,
                                               const wchar_t* stakeCode) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    return object.openStatus() == Acad::eOk &&
           WriteFormationDataToXdata(object.object(), formation, stakeCode);
}

// False means no head was found. A head without a usable version or without a data list gives true
// and leaves the formation unchanged, so true alone does not prove that anything was read.
bool CDrawFormation::ReadFormationDataFromXdata(const AcDbObject* object, FormationData& formation) {
    if (object == nullptr) return false;
    Tarvel::CAppXdata xdata(kFormationApp, object->database());
    xdata.getXdata(object);
    Tarvel::CXdataList head;
    if (!xdata.getList(kListHead, head)) return false;
    Tarvel::CXdataListIterator headIt(head);
    int version = 0;
    if (!headIt.getInteger(version) || version <= 0) return true;
    Tarvel::CXdataList list;
    if (!xdata.getList(kListData, list)) return true;
    Tarvel::CXdataListIterator it(list);
    int type = 0;
    CString spans, label, display, code;
    double bottom = 0, skew = 0, centre = 0;
    it.getInteger(type);
    it.getString(spans);
    it.getReal(bottom);
    it.getReal(skew);
    it.getString(label);
    // Only the current version is read with a centre stake between label and display text. Asking
    // for it in another version would put the items after it out of step.
    if (version == kDataVersion) it.getReal(centre);
    it.getString(display);
    // The stake code is read but not handed on, as the formation has no use for it here.
    it.getString(code);
    formation.m_type = static_cast<FormationData::FormationType>(type);
    // The spans the caller's formation already held are dropped before the stored text is parsed.
    formation.m_spanCounts.RemoveAll();
    formation.m_spanLengths.RemoveAll();
    formation.m_spanHeights.RemoveAll();
    double total = 0;
    FormationData::SeprateStrToSpanArr(spans, formation.m_spanCounts, formation.m_spanLengths,
                                       formation.m_spanHeights, total);
    formation.m_bottomElev = bottom;
    formation.m_skewAngle = skew * kPi / 180.0;
    formation.m_label = label;
    // For another version the caller's centre stake stays, rather than being overwritten with 0.
    if (version == kDataVersion) formation.m_centerStake = centre;
    formation.m_displayParam = display;
    return true;
}

bool CDrawFormation::ReadFormationDataFromXdata(AcDbObjectId id, FormationData& formation) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    return object.openStatus() == Acad::eOk && ReadFormationDataFromXdata(object.object(), formation);
}

bool CDrawFormation::WriteExDataToXdata(AcDbObjectId id, const DrawFactor& f) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    if (object.openStatus() != Acad::eOk) return false;
    Tarvel::CAppXdata xdata(kFormationApp, object->database());
    // The present lists are loaded first, so that writing the factors keeps the structure's data
    // list.
    xdata.getXdata(object.object());
    Tarvel::CXdataList head;
    head.appendInteger(kDataVersion);
    // The flag ReadExDataFromXdata looks for; without it the factors are taken as not stored.
    head.appendInteger(1);
    xdata.setList(kListHead, head);
    Tarvel::CXdataList list;
    list.appendPosition(f.basePoint);
    // These seven values are read back by position, so this order and the one in
    // ReadExDataFromXdata change together.
    for (double value : {f.angle, f.textHeight, f.scale, f.lengthL, f.widthW, f.lengthD, f.lengthH})
        list.appendReal(value);
    list.appendInteger(f.useSpans ? 1 : 0);
    list.appendInteger(f.widthsGiven ? 1 : 0);
    list.appendReal(f.leftWidth);
    list.appendReal(f.rightWidth);
    list.appendPosition(f.labelPoint);
    xdata.setList(kListFactors, list);
    return xdata.setXdata(object.object()) == Acad::eOk;
}

// False when the object is null or has no head. Without the flag or the factors list it returns
// true and f keeps the caller's values.
bool CDrawFormation::ReadExDataFromXdata(const AcDbObject* object, DrawFactor& f) {
    if (object == nullptr) return false;
    Tarvel::CAppXdata xdata(kFormationApp, object->database());
    xdata.getXdata(object);
    Tarvel::CXdataList head;
    if (!xdata.getList(kListHead, head)) return false;
    Tarvel::CXdataListIterator headIt(head);
    int version = 0, stored = 0;
    headIt.getInteger(version);
    if (!headIt.getInteger(stored) || stored != 1) return true;
    Tarvel::CXdataList list;
    if (!xdata.getList(kListFactors, list)) return true;
    Tarvel::CXdataListIterator it(list);
    int useSpans = 0, widthsGiven = 0;
    // Group 1011 is an xdata position that AutoCAD transforms with its entity, so the base point
    // follows a centre line that is moved.
    it.getPoint(f.basePoint, 1011);
    for (double* value : {&f.angle, &f.textHeight, &f.scale, &f.lengthL, &f.widthW, &f.lengthD, &f.lengthH})
        it.getReal(*value);
    it.getInteger(useSpans);
    it.getInteger(widthsGiven);
    it.getReal(f.leftWidth);
    it.getReal(f.rightWidth);
    it.getPoint(f.labelPoint, 1011);
    f.useSpans = useSpans != 0;
    f.widthsGiven = widthsGiven != 0;
    return true;
}

bool CDrawFormation::ReadExDataFromXdata(AcDbObjectId id, DrawFactor& f) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    return object.openStatus() == Acad::eOk && ReadExDataFromXdata(object.object(), f);
}

// Erases the structures of one road, within the range or along the whole road when range is null.
// False when the road cannot be set or no group was found; UpdateRoadDim stops on that and redraws
// nothing.
bool CDrawFormation::DeleteOldEntitys(const CString& stakeCode, const CStakeRange* range) {
    CRoadStake road;
    if (!road.Set(stakeCode, false)) {
        DebugPrintf(L"\nUnexpect set stake failed...");
        return false;
    }
    modulekit::RbList filter;
    // Picks the centre lines alone: lines on the structure layer with this application's xdata.
    // The outline and leader are polylines and do not match.
    filter.Add(acutBuildList(RTDXF0, L"line", 8, kFormationLayer, -3, 1001, kFormationApp, 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) != RTNORM) return false;
    AcDbObjectIdArray groups;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        DrawFactor f;
        double stake = 0;
        // The stored base point, not the line's ends, gives the stake.
        if (!ReadExDataFromXdata(id, f) || !road.Pt_GetZh(f.basePoint, stake)) {
            DebugPrintf(L"\nUnexpect get xdata failed...");
            continue;
        }
        // The selection covers the whole drawing, so structures standing on other roads are passed
        // over here.
        if (!road.IsPtOnAxis(f.basePoint, kStakeTol)) continue;
        if (range != nullptr && !range->IsInRange(stake, kStakeTol)) continue;
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
        // Groups are only gathered in this loop and erased after the selection is freed, so
        // nothing is erased while the set is still being read.
        if (object.openStatus() == Acad::eOk) DL::GroupBelongTo(object.object(), groups);
    }
    acedSSFree(set);
    if (groups.isEmpty()) return false;
    for (int i = 0; i < groups.length(); ++i) {
        AcDbObjectIdArray members;
        {
            AcDbObjectPointer<AcDbGroup> group(groups[i], AcDb::kForRead);
            if (group.openStatus() != Acad::eOk) continue;
            // The inner block closes the group before its members are erased and before it is
            // opened again for write.
            group->allEntityIds(members);
        }
        Tarvel::eraseEntities(members);
        // The emptied group goes too.
        AcDbObjectPointer<AcDbGroup> group(groups[i], AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk) group->erase();
    }
    return true;
}

// Fills the factors that are the same for every structure. Angle, widths and base point are left
// alone, as GetCurrentDrawFac sets them for each one. Always true, because each setting has a
// default.
bool GetConstDrawFac(CDrawFormation::DrawFactor& f) {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    // The factor is relative to 1:1000: a 1:2000 drawing gives 2, and a text height of 2.5 becomes
    // 5 in drawing units.
    f.scale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    f.textHeight = height * f.scale;
    CString path;
    INISetting ini;
    const bool opened = DL::CheckKvvrcfgIni(path) && !path.IsEmpty();
    if (!opened) DebugPrintf(L"\nUnexpect Error:%s", path.GetString());
    if (opened) ini.SetFilePath(path);
    // A setting that is no plain number (a whole one for the choice) is
    // named and left out: its default stands.
    auto value = [&](const wchar_t* key, double def, KV::RowWordReader read) {
        if (!opened) return def;
        CString defText;
        defText.Format(L"%g", def);
        const CString text = ini.GetSetting(key, defText, kSettingsSection).Trim();
        double v = def;
        // An empty reader, passed as {}, means any plain number will do; only the choice of length
        // asks for a whole one.
        if ((read ? read(text, v) : KV::ReadPlainNumber(text, v))) return v;
        acutPrintf(L"\n设置文件%s的[%s]有错:%s，按%s绘制。", path.GetString(), kSettingsSection,
                   KV::RowWordFault(key, text).GetString(), defText.GetString());
        return def;
    };
    // A choice of 0, also the default, takes the length from the spans; other whole numbers take
    // lengthL.
    f.useSpans = value(L"L取值方式", 0, KV::ReadWholeNumber) == 0;
    f.lengthL = value(L"长度L", 10, {});
    f.widthW = value(L"宽度W", 1, {});
    f.lengthD = value(L"长度D", 2, {});
    f.lengthH = value(L"长度H", 3, {});
    return true;
}

namespace {

// A structure's display parameters (eight words joined by "*": the use-spans
// flag, L, W, D, H, the widths-given flag, the left and right widths) over
// the factors; false, the factors unchanged and the faults in `faults`,
// when a word is no plain number (a flag no whole one).
bool ReadDisplayParams(const CStringArray& parts, CDrawFormation::DrawFactor& f, CString& faults) {
    static const wchar_t* const kLabels[] = {L"L取值方式", L"长度L", L"宽度W",    L"长度D",
                                             L"长度H",     L"宽度给定", L"左侧宽度", L"右侧宽度"};
    double values[8] = {};
    for (int i = 0; i < 8; ++i) {
        CString word = parts[i];
        word.Trim();
        const bool flag = i == 0 || i == 5;
        if (!(flag ? KV::ReadWholeNumber(word, values[i]) : KV::ReadPlainNumber(word, values[i])))
            faults += KV::RowWordFault(kLabels[i], word);
    }
    if (!faults.IsEmpty()) return false;
    f.useSpans = values[0] > 0;
    f.lengthL = values[1];
    f.widthW = values[2];
    f.lengthD = values[3];
    f.lengthH = values[4];
    f.widthsGiven = values[5] > 0;
    f.leftWidth = values[6];
    f.rightWidth = values[7];
    return true;
}

} // namespace

// Sets what depends on the structure's place: base point, angle and road widths. False when its
// stake gives no point or the road has no direction there.
bool GetCurrentDrawFac(const FormationData& formation, const CRoadStake& road,
                       CDrawFormation::DrawFactor& f) {
    AcDbObjectId segment;
    if (!road.Zh_GetPt(formation.m_centerStake, f.basePoint, segment)) return false;
    double direction = 0;
    if (!road.GetRoadAng(segment, f.basePoint, direction)) return false;
    // A quarter turn is taken off here, and UpdateRoadDim adds it back as axisAngle. A road
    // heading 0 with a skew of 90 degrees gives a text angle of 0 and an axis of 90, straight
    // across the road.
    f.angle = formation.m_skewAngle + direction - kPi / 2;
    CRoadStake::GetRoadWid(segment, f.basePoint, f.leftWidth, f.rightWidth);
    return true;
}

// Redraws the structures of the update's range from the road's data file. The file is read before
// anything is erased, so a road whose data cannot be read keeps its drawn symbols.
bool UpdateRoadDim(const CString& stakeCode, CFormationUpdate& update) {
    CString path;
    CRoadStake road;
    CXMLReadDZGZ file;
    bool ready =
        CProjManager::GetFilePath(CProjManager::eZdData, stakeCode, path, true) && road.Set(stakeCode, false);
    if (ready) {
        // The broken chain must have its stake code before ReadFile, which is given the chain
        // along with the path.
        road.m_brokenChain.SetStakeCode(stakeCode);
        ready = file.ReadFile(path, &road.m_brokenChain);
    }
    if (!ready) {
        DebugPrintf(L"\n Unexpect init data failed...in update roadDim:%s", path.GetString());
        return false;
    }
    // The backup comes before the erasing, while the drawing is still unchanged.
    update.BackUpDwg();
    const CStakeRange range = update.GetStakeRange();
    CDrawFormation drawer;
    if (!drawer.DeleteOldEntitys(stakeCode, &range)) return false;
    update.SetTipMsg(L"动态更新：\n正在更新 平面构筑物标注");
    update.AddUpdateLog(0, L"更新平面构筑物标注");
    CDrawFormation::DrawFactor settings;
    GetConstDrawFac(settings);
    for (INT_PTR i = 0; i < file.m_formations.GetSize(); ++i) {
        FormationData formation = file.m_formations[i];
        // The same range and tolerance as in DeleteOldEntitys, so the stretch redrawn is the
        // stretch erased.
        if (!range.IsInRange(formation.m_centerStake, kStakeTol)) continue;
        // Each structure starts from the settings; its own display
        // parameters override them.
        CDrawFormation::DrawFactor f = settings;
        if (!GetCurrentDrawFac(formation, road, f)) continue;
        CString display = formation.m_displayParam;
        display.TrimRight();
        if (!display.IsEmpty()) {
            CStringArray parts;
            KV::SeparateString(display, L'*', parts, false);
            CString faults;
            // Texts with another number of words are passed over without a message. With eight
            // words and a fault among them, f still holds the settings, as ReadDisplayParams
            // changes nothing on failure.
            if (parts.GetSize() == 8 && !ReadDisplayParams(parts, f, faults))
                acutPrintf(L"\n构造物数据文件%s的第%d个构造物“%s”的显示参数有错:%s，按设置绘制。",
                           path.GetString(), static_cast<int>(i + 1), formation.m_label.GetString(),
                           faults.GetString());
        }
        // One drawer serves all structures. With no given position and no interaction, each label
        // point is computed from its own structure and nobody is asked to pick one.
        drawer.labelPositionGiven = false;
        drawer.roadCode = stakeCode;
        // A structure that cannot be drawn is left out and the loop goes on with the next.
        drawer.DrawPMFormation(formation, f, false, kPi / 2);
    }
    return true;
}

} // namespace ZDM
