// The IP annotation of a centre line.
#include "routeplan/alignment/ipannotation.h"

#include "routeplan/alignment/ipgeometry.h"
#include "routeplan/tables/curvecalc.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "commonkit/inisetting.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "modulekit/modelspacebatch.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "mfc/collections.h"
#include "win/files.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

using routeplan::alignment::ToDrawing;
using routeplan::alignment::ToSurvey;

// IPs added with the test closer than this are one.
constexpr double kSameIpDistance = 0.1;
// Half the side of the box searched for an annotation line at an IP.
constexpr double kAnnotationBox = 0.1;
// Used when the drawing gives no scale or one that isn't positive; together with the default text
// height it yields a label height of 1000 × 2.5 / 1000 = 2.5.
constexpr int kDefaultScale = 1000;
constexpr double kDefaultTextHeight = 2.5;
constexpr int kAnnotationColour = 7;

// The label height: the drawing's scale × text height / 1000.
double LabelHeight() {
    // Both settings are checked for failure and for values of zero or less, so the height is
    // always positive. A scale of 2000 with a text height of 2.5 gives 5.
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDefaultScale;
    double height = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kDefaultTextHeight;
    return scale * height / 1000.0;
}

// Appends and closes; the new id (null on failure).
AcDbObjectId Add(AcDbEntity* entity) {
    // Takes over the entity: it ends up either closed in the drawing or deleted, so the caller
    // must not touch the pointer afterwards.
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

void AddLine(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Heights are dropped, so the tangent lines lie in the plane Z = 0 like the circles and texts
    // of the labels.
    auto* line = new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    line->setLayer(kIpLabelLayer);
    Add(line);
}

// Turns a drawing point into a table record in survey coordinates, the form in which all IPs are
// collected before the labels are drawn.
Pt_Ang Record(const AcGePoint3d& drawing) {
    const AcGePoint3d survey = ToSurvey(drawing);
    Pt_Ang record;
    record.x = survey.x;
    record.y = survey.y;
    return record;
}

// The unit's start and end: of its elements flagged first and last, or of
// its only element.
bool UnitEnds(const HhQx::CQxData& unit, AcGePoint3d& start, AcGePoint3d& end) {
    const INT_PTR n = unit.m_qxdyArr.GetSize();
    if (n == 0) return false;
    // The outer elements of the array are the fallback when no element carries a flag; a flag
    // found below overrides them. An nIndex of 1 marks the first element and a negative one the
    // last.
    start = unit.m_qxdyArr[0].spt;
    end = unit.m_qxdyArr[n - 1].ept;
    for (INT_PTR i = 0; i < n; ++i) {
        if (unit.m_qxdyArr[i].nIndex == 1) start = unit.m_qxdyArr[i].spt;
        if (unit.m_qxdyArr[i].nIndex < 0) end = unit.m_qxdyArr[i].ept;
    }
    return true;
}

// The unit's IPs, in chain order, each added with the test.
void AddUnitIps(const HhQx::CQxData& unit, const CenterLineSegments& segments, PtAngArray& ips) {
    AcGePoint3dArray points;
    if (!GetCurveUnitIntersectionPoints(unit, points)) return;
    // The points come in the unit's own order. When the chain passes the unit the other way they
    // are turned, or the numbers would run backwards within the unit.
    if (!IsCurveUnitInChainOrder(unit, segments)) points.reverse();
    for (const AcGePoint3d& p : points) {
        Pt_Ang record;
        record.x = p.x;
        record.y = p.y;
        AddIpIfApart(true, record, ips);
    }
}

// The layer of the annotation, current: from the layer standard, else made
// plain.
void MakeAnnotationLayer() {
    if (DL::MakeLayer(kIpLabelLayer, true)) return;
    KV::CreateLayer(kIpLabelLayer, L"CONTINUOUS", kAnnotationColour, true);
}

// The status-bar progress meter while the segments are scanned, restored on
// every way out.
class Progress {
public:
    // Tied to the object's lifetime, so leaving the scan by a break also restores the status bar.
    // Copying is forbidden because a second destructor would restore it twice.
    explicit Progress(int count) { acedSetStatusBarProgressMeter(L"\n正在标注交点，请稍等...", 0, count); }
    ~Progress() { acedRestoreStatusBar(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void At(int k) { acedSetStatusBarProgressMeterPos(k); }
};

} // namespace

IpLabelNames ReadIpLabelNames() {
    IpLabelNames names;
    // The prefix is set before anything can fail. Each early return below hands back this prefix
    // with the start and end names as IpLabelNames initialises them.
    names.prefix = autoroute::ReadSettings().prefix;
    if (g_pVorlAppInfo == nullptr) return names;

    CString userXml, systemXml;
    userXml.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
    systemXml.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    // The user's own file is kept once it exists; the system copy only fills in when it is
    // missing.
    if (!PathFileExists(userXml) && PathFileExists(systemXml)) CopyFile(systemXml, userXml, FALSE);

    // Stays 0, the Chinese table, when there is no settings file or it can't be set.
    int kind = 0;
    const CString ini = autoroute::SettingsPath();
    if (!ini.IsEmpty()) {
        INISetting settings;
        if (settings.SetFilePath(ini))
            kind = KV::GetSettingInteger(settings, L"字符类型", 0, L"特征点标注字符设置");
    }
    // A number other than 0, 1 or 2 selects no table and leaves the names as they are.
    const wchar_t* wanted = kind == 0 ? L"Chinese" : kind == 1 ? L"English" : kind == 2 ? L"Custom" : nullptr;
    if (wanted == nullptr || !PathFileExists(userXml)) return names;
    std::vector<PPCPointDimStr> tables;
    CStakeDim::ReadFromXmlFile(userXml, tables);
    for (const PPCPointDimStr& table : tables) {
        // Compared without regard to case; the first table that matches supplies both names and
        // ends the search.
        if (table.m_sName.CompareNoCase(wanted) != 0) continue;
        names.start = table.m_sQD;
        names.end = table.m_sZD;
        break;
    }
    return names;
}

CString BuildIpLabel(const IpLabelNames& names, const AcGePoint3d&, bool numbering, int& counter,
                     int position) {
    // Without numbering the label is empty for every position, and DrawIpLabel then draws the
    // circle alone.
    if (!numbering) return CString();
    if (position < 0) return names.start;
    if (position > 0) return names.end;
    CString label;
    // The counter belongs to the caller and is raised before use, for inner points only. Starting
    // from 0, the first inner IP gets the prefix followed by 1, and the start and end names use up
    // no number.
    label.Format(L"%s%d", names.prefix.GetString(), ++counter);
    return label;
}

void DrawIpLabel(const CString& label, const AcGePoint3d& at, const AcGeVector3d& away) {
    const double h = LabelHeight();
    const AcGePoint3d centre(at.x, at.y, 0);
    // The circle has a radius of half the text height; the reach of the text below builds on the
    // same value.
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, h / 2);
    circle->setLayer(kIpLabelLayer);
    Add(circle);
    if (label.IsEmpty()) return;

    // The box of the text at the origin, then the text moved so that the
    // box lies a text height's half beyond the circle on the far side.
    auto* text = new AcDbText(AcGePoint3d::kOrigin, label, DL::GetCurTextStyleID(), h, 0);
    AcDbExtents box;
    text->getGeomExtents(box);
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    // The distance from the circle's centre to the text box's centre: the radius, a gap of the
    // same size, and the box's half extent along the direction. With h = 2.5, a box 10 wide and
    // away pointing along X this is 2.5 + 5 = 7.5, so the near edge lies 2.5 from the centre and
    // 1.25 outside the circle.
    const double reach = h / 2 + h / 2 + (high.x - low.x) / 2 * std::fabs(away.x) +
                         (high.y - low.y) / 2 * std::fabs(away.y);
    const AcGePoint3d boxCentre = centre + away * reach;
    // The text is placed by its insertion point and not by its box centre, so the box's own offset
    // from the origin is taken off again.
    text->setPosition(AcGePoint3d(boxCentre.x - (low.x + high.x) / 2, boxCentre.y - (low.y + high.y) / 2, 0));
    Add(text);
}

// Adds the unit vectors towards both neighbours, which points into the corner, and turns the sum
// round to get the outer side. For an IP at (0,0) with neighbours at (-10,0) and (0,10) the sum is
// (-1,1) and the result about (0.71,-0.71). Unit vectors keep a long leg from outweighing a short
// one.
AcGeVector3d AwayFromLegs(const AcGePoint3d& at, const AcGePoint3d* previous, const AcGePoint3d* next) {
    AcGeVector3d legs;
    // A missing neighbour, or one at the same place, is left out, as it has no direction to
    // normalise.
    for (const AcGePoint3d* p : {previous, next})
        if (p != nullptr && ge::planDistance(*p, at) > road::kSamePoint) legs += ge::planVector(at, *p).normal();
    // With a single leg, as at either end of the chain, the label lands on the extension of that
    // leg. Two opposite legs cancel to nearly zero and go on to the rule for straight lines.
    if (legs.length() > road::kSameDirection) return (-legs).normal();
    // Straight through (or no leg): beside the line, to its left.
    if (next != nullptr && ge::planDistance(*next, at) > road::kSamePoint) {
        const AcGeVector3d along = ge::planVector(at, *next).normal();
        // A quarter turn to the left: travelling along (1,0) gives (0,1).
        return AcGeVector3d(-along.y, along.x, 0);
    }
    if (previous != nullptr && ge::planDistance(*previous, at) > road::kSamePoint) {
        const AcGeVector3d along = ge::planVector(*previous, at).normal();
        return AcGeVector3d(-along.y, along.x, 0);
    }
    // No neighbour at a different place exists, so any fixed direction will do; a unit vector is
    // still needed for the reach.
    return AcGeVector3d::kXAxis;
}

// Looks for a line on the annotation layer that touches a small box around the point. Tangent
// lines meet at their IP, so one drawn earlier is found here.
bool HasIpAnnotationAt(const AcGePoint3d& at) {
    const AcGePoint3d low(at.x - kAnnotationBox, at.y - kAnnotationBox, 0);
    const AcGePoint3d high(at.x + kAnnotationBox, at.y + kAnnotationBox, 0);
    // A crossing selection by acedSSGet finds only what is displayed, so the view goes to the box
    // before the selection is made.
    CadView::ozm_zm2pt(low, high);
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, kIpLabelLayer, 0);
    const ads_point p1 = {low.x, low.y, 0}, p2 = {high.x, high.y, 0};
    ads_name set;
    const bool found = acedSSGet(L"C", p1, p2, filter, set) == RTNORM;
    acutRelRb(filter);
    if (!found) return false;
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    // Only the count is needed. The set is freed at once because AutoCAD allows a limited number
    // of open selection sets.
    acedSSFree(set);
    return length > 0;
}

void DrawArcTangentLines(const ads_name arc) {
    AcGePoint3d start, end, middle;
    ads_name name;
    name[0] = arc[0];
    name[1] = arc[1];
    if (!CurvePub::GetCurvePt(name, start, end, middle)) return;
    Pt_Ang record;
    if (!GetArcIntersectionPoint(arc, record)) return;
    // The intersection comes back in survey coordinates, while the lines and the search for an
    // existing annotation need drawing coordinates.
    const AcGePoint3d ip = ToDrawing(record.x, record.y);
    // Keeps a second run from laying the same two tangent lines over those of the first.
    if (HasIpAnnotationAt(ip)) return;
    AddLine(start, ip);
    AddLine(end, ip);
}

void DrawCurveUnitTangentLines(const HhQx::CQxData& unit) {
    AcGePoint3d start, end;
    if (!UnitEnds(unit, start, end)) return;
    // The IPs are calculated on a copy because the caller's unit is const and CalcJd writes its
    // results into the object.
    HhQx::CQxData copy(unit);
    if (!copy.CalcJd()) return;
    // A unit with two IPs gets three lines: start to first IP, first to second, second to end.
    // Otherwise both ends are joined to the one IP.
    if (copy.nJdType == 2) {
        AddLine(start, copy.m_jd1);
        AddLine(copy.m_jd1, copy.m_jd2);
        AddLine(copy.m_jd2, end);
        return;
    }
    AddLine(start, copy.m_jd);
    AddLine(end, copy.m_jd);
}

bool IsCurveUnitInChainOrder(const HhQx::CQxData& unit, const CenterLineSegments& segments) {
    // Only a unit with two IPs can come out in the wrong order; with one there is nothing to turn.
    if (unit.nJdType != 2) return true;
    AcDbObjectId first, last;
    for (INT_PTR i = 0; i < unit.m_qxdyArr.GetSize(); ++i) {
        if (unit.m_qxdyArr[i].nIndex == 1) first = unit.m_qxdyArr[i].entId;
        if (unit.m_qxdyArr[i].nIndex < 0) last = unit.m_qxdyArr[i].entId;
    }
    INT_PTR b = -1, c = -1;
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) {
        if (!first.isNull() && segments[i].id == first) b = i;
        if (!last.isNull() && segments[i].id == last) c = i;
    }
    // Compares where the unit's first and last elements stand in the chain: 4 and 7 mean in order,
    // 7 and 4 reversed. If either one isn't found the unit counts as in order.
    return b < 0 || c < 0 || b < c;
}

void AddIpIfApart(bool test, const Pt_Ang& record, PtAngArray& ips) {
    if (test) {
        const AcGePoint3d p(record.x, record.y, 0);
        // Compared with every IP collected so far and not just the last one; the one already in
        // the list stays and the new record is dropped.
        for (INT_PTR i = 0; i < ips.GetSize(); ++i)
            if (p.distanceTo(AcGePoint3d(ips[i].x, ips[i].y, 0)) < kSameIpDistance) return;
    }
    ips.Add(record);
}

bool AnnotateIntersectionPoints(const CenterLineSegments& segments, PtAngArray& ips, bool numbering,
                                int counterStart) {
    // Comes before any drawing, since the lines and circles are put on this layer by name and it
    // has to exist by then.
    MakeAnnotationLayer();
    CenterLineSegments chain;
    chain.Copy(segments);
    const INT_PTR count = chain.GetSize();
    PtAngArray found;
    {
        Progress progress(static_cast<int>(count));
        AcDbObjectIdArray handled;
        // Starts as true, but has no effect on the first segment, whose start is added by its own
        // branch.
        bool afterLine = true;
        for (INT_PTR k = 0; k < count; ++k) {
            SptIdEpt& segment = chain[k];
            // Elements of the unit handled last are passed over, so a curve made of several
            // elements is drawn and counted once.
            if (handled.contains(segment.id)) continue;
            AcDbCurve* curve = nullptr;
            // An entity that can't be opened ends the scan, not the function: the IPs found up to
            // here are still labelled.
            if (acdbOpenObject(curve, segment.id, AcDb::kForRead) != Acad::eOk || curve == nullptr) break;
            const bool isLine = AcDbLine::cast(curve) != nullptr;
            const bool isArc = AcDbArc::cast(curve) != nullptr;
            curve->close();
            const bool first = k == 0;
            const bool last = k + 1 == count;

            HhQx::CQxData unit;
            const bool isUnit = !isLine && unit.GetQxData(segment.id, true);
            ads_name name;
            const bool named = acdbGetAdsName(name, segment.id) == Acad::eOk;
            if (isLine) {
                if (first) {
                    AddIpIfApart(false, Record(segment.spt), found);
                } else if (afterLine) {
                    AddIpIfApart(true, Record(segment.spt), found);
                }
                // The test is skipped when the chain is one single line, so its end is kept
                // however short the line is.
                if (last) AddIpIfApart(!first, Record(segment.ept), found);
                afterLine = true;
            } else if (isArc) {
                if (first) AddIpIfApart(false, Record(segment.spt), found);
                afterLine = false;
                if (isUnit) {
                    DrawCurveUnitTangentLines(unit);
                    // An arc that belongs to a unit gives the unit's IPs; one standing alone gives
                    // the intersection of its own end tangents.
                    AddUnitIps(unit, chain, found);
                } else if (named) {
                    if (IsArcEnt(segment.id)) DrawArcTangentLines(name);
                    Pt_Ang record;
                    if (GetArcIntersectionPoint(name, record)) AddIpIfApart(true, record, found);
                }
                if (last) AddIpIfApart(false, Record(segment.ept), found);
            } else {
                afterLine = false;
                // Neither line nor arc, and not readable as a unit: no IP can be derived, so the
                // scan stops here with what it has.
                if (!isUnit) break;
                DrawCurveUnitTangentLines(unit);
                if (first) AddIpIfApart(false, Record(segment.spt), found);
                AddUnitIps(unit, chain, found);
                if (last) AddIpIfApart(false, Record(segment.ept), found);
            }
            // The list holds only the latest unit's elements. Segments skipped above never get
            // this far, so it survives until the next segment that is worked on.
            handled.setLogicalLength(0);
            if (isUnit)
                for (INT_PTR e = 0; e < unit.m_qxdyArr.GetSize(); ++e)
                    handled.append(unit.m_qxdyArr[e].entId);
            progress.At(static_cast<int>(k));
        }
    }
    // Done before the labels, so that points dropped here take no number and don't serve as
    // neighbours for the label direction.
    RemoveCollinearIps(found);

    const IpLabelNames names = ReadIpLabelNames();
    int counter = counterStart;
    const INT_PTR n = found.GetSize();
    const modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr()); // one open of model space for the labels
    for (INT_PTR i = 0; i < n; ++i) {
        const AcGePoint3d at = ToDrawing(found[i].x, found[i].y);
        // With five points the positions are -1, 0, 0, 0 and 1, so only the three inner ones are
        // numbered. A single point counts as the start.
        const int position = i == 0 ? -1 : i + 1 == n ? 1 : 0;
        AcGePoint3d previous, next;
        if (i > 0) previous = ToDrawing(found[i - 1].x, found[i - 1].y);
        if (i + 1 < n) next = ToDrawing(found[i + 1].x, found[i + 1].y);
        // A null pointer tells AwayFromLegs that there is no leg on that side; the empty point
        // beside it would otherwise be taken for a neighbour at the origin.
        const AcGeVector3d away = AwayFromLegs(at, i > 0 ? &previous : nullptr, i + 1 < n ? &next : nullptr);
        DrawIpLabel(BuildIpLabel(names, at, numbering, counter, position), at, away);
    }
    // The caller's list is added to, not replaced, and receives the points in survey coordinates
    // only when numbering is on.
    if (numbering) ips.Append(found);
    return false;
}
