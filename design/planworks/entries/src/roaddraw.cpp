// The road drawn while its centre line is picked (roaddraw.h).
#include "planworks/entries/roaddraw.h"

#include "planworks/entries/arcjig.h"
#include "planworks/junctiontools/cornerfillet.h"
#include "planworks/junctiontools/crossingroads.h"
#include "planworks/linetoroad/planviewfiles.h"
#include "planworks/plandraw/drawpass.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadjoin.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The letters have to agree with the branches in DrawPlanInteractive. A letter added here without
// a branch there would end the drawing.
constexpr const wchar_t* kRoadDrawKeywords = L"A U D P F V X R";
constexpr const wchar_t* kRoadDrawNextPrompt =
    L"\n 回车退出/回退U/弧A/点线定位P/参考点D/方向距离F/参考线V/两线定位X/测量坐标定位R/<直线下一点>:";
constexpr const wchar_t* kRefPointPrompt = L"\n 回车不选/选择参考点:";
constexpr const wchar_t* kRefLinePrompt = L"\n 选择参考线:";
constexpr const wchar_t* kAddedAnglePrompt = L"\n 与所选线的夹角:<0>度";
constexpr const wchar_t* kAlongPrompt = L"\n 横坐标(X)增量:";
constexpr const wchar_t* kAcrossPrompt = L"\n 横坐标(Y)增量:";
// Colour index 256 is ByLayer, so new centre lines follow the colour of the AXIS layer.
constexpr int kBylayerColour = 256;
constexpr int kMarkColour = 1;
// The temporary direction marks' length, a share of the view's height.
constexpr double kMarkShare = 0.1;

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

AcGePoint3d FromAds(const ads_point p) {
    return AcGePoint3d(p[0], p[1], p[2]);
}

// A temporary mark from the point in the direction; a redraw removes it.
void DrawDirectionMark(const AcGePoint3d& from, double angle) {
    resbuf size{};
    double length = 1.0;
    // VIEWSIZE is the height of the current view in drawing units. A view 500 units high gives a
    // mark 50 long, which keeps it readable at different zooms; the length stays 1.0 if the
    // variable cannot be read.
    if (acedGetVar(L"VIEWSIZE", &size) == RTNORM && size.restype == RTREAL) length = size.resval.rreal * kMarkShare;
    const AcGePoint3d to = ge::polar(from, angle, length);
    const ads_point a = {from.x, from.y, from.z};
    const ads_point b = {to.x, to.y, to.z};
    // acedGrDraw paints on the screen without creating an entity, so the mark does not disturb
    // NewestEntity and needs no erasing from the drawing.
    acedGrDraw(a, b, kMarkColour, 0);
}

// A picked line: its direction towards increasing x, the line and the
// pick point.
bool PickReferenceLine(const wchar_t* prompt, double& angle, AcGeLine2d* line = nullptr,
                       AcGePoint3d* pick = nullptr) {
    ads_name name;
    ads_point picked;
    if (acedEntSel(prompt, name, picked) != RTNORM) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    // Opening through AcDbLine fails for other kinds of entity, so an arc or polyline is refused
    // here like a missed pick.
    AcDbObjectPointer<AcDbLine> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    AcGePoint3d start = entity->startPoint();
    AcGePoint3d end = entity->endPoint();
    // The ends are swapped so that the direction does not depend on how the line was drawn. A line
    // from (10,0) to (0,10) is read as running from (0,10) to (10,0). A vertical line has equal x
    // values and keeps its drawn direction.
    if (end.x < start.x) std::swap(start, end);
    // A line without plan length has no direction to give.
    if (ge::planDistance(start, end) == 0.0) return false;
    angle = ge::planAngle(start, end);
    if (line != nullptr) line->set(ge::to2d(start), ge::to2d(end));
    if (pick != nullptr) *pick = FromAds(picked);
    return true;
}

// A typed number: false for a cancel (or Enter where it is refused).
bool AskReal(const wchar_t* prompt, double& value, bool allowEmpty) {
    // With RSG_NONULL AutoCAD refuses Enter and asks again. Where Enter is allowed, the value the
    // caller set beforehand stands as the answer, so it has to be initialised.
    acedInitGet(allowEmpty ? 0 : RSG_NONULL, nullptr);
    const int rc = acedGetReal(prompt, &value);
    return rc == RTNORM || (allowEmpty && rc == RTNONE);
}

// A picked line's direction plus an added angle (Enter: none).
bool LineDirection(double& angle) {
    double line = 0.0;
    if (!PickReferenceLine(kRefLinePrompt, line)) return false;
    double added = 0.0;
    if (!AskReal(kAddedAnglePrompt, added, true)) return false;
    // The typed angle is in degrees and the line's in radians. A line at 30 degrees with 15 added
    // gives 45 degrees, held as about 0.785. The caller's angle is untouched if either question is
    // cancelled.
    angle = line + Radians(added);
    return true;
}

// A direction: typed in degrees, Enter keeps `angle`, "V" a picked line's.
bool AskDirection(const wchar_t* format, double& angle) {
    CString prompt;
    // The format needs one floating-point placeholder, which shows the present angle in degrees as
    // the default.
    prompt.Format(format, Degrees(angle));
    acedInitGet(0, L"V");
    double value = 0.0;
    const int rc = acedGetReal(prompt, &value);
    if (rc == RTNORM) {
        angle = Radians(value);
        return true;
    }
    // Enter is a valid answer and leaves the angle as the caller set it, which is 0 in the callers
    // here.
    if (rc == RTNONE) return true;
    // The one keyword offered is V, so its text need not be read back. A cancel gives false.
    return rc == RTKWORD && LineDirection(angle);
}

// Enter counts as no point here and gives false like a cancel. The constructions pass that on, and
// DrawPlanInteractive then ends.
bool AskReferencePoint(AcGePoint3d& point) {
    ads_point picked;
    if (acedGetPoint(nullptr, kRefPointPrompt, picked) != RTNORM) return false;
    point = FromAds(picked);
    return true;
}

// The point moved by `along` in the direction and `across` at 90 degrees to
// it (counter-clockwise).
AcGePoint3d OnAxis(const AcGePoint3d& origin, double angle, double along, double across) {
    // From (0,0) at 90 degrees with along 10 and across 5, the first step reaches (0,10) and the
    // second, at 180 degrees, (-5,10). Negative values go the opposite way.
    return ge::polar(ge::polar(origin, angle, along), angle + std::numbers::pi / 2.0, across);
}

// Finds the element just drawn by asking for the last entity in the database. It has to be called
// before anything else is added to the drawing; a null id means there is none or it has no id.
AcDbObjectId NewestEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Adds the centre line to the current space and closes it. Once added, the line belongs to the
// database, so it is deleted here just when adding failed.
bool AddAxisLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    auto* line = new AcDbLine(from, to);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        delete line;
        return false;
    }
    return true;
}

// The larger of the layout's two sides' summed board widths.
double RoadDrawHalfWidth(const CRdSesData& layout) {
    // Left boards of 3.5 and 2.0 and one right board of 7.5 give sums of 5.5 and 7.5, and so the
    // result 7.5. Taking the wider side lets the corner search reach across the whole half road. A
    // layout without boards gives 0.
    double sides[2] = {0.0, 0.0};
    const CBkDataArray* boards[2] = {&layout.m_leftBks, &layout.m_rightBks};
    for (int i = 0; i < 2; ++i)
        for (INT_PTR k = 0; k < boards[i]->GetSize(); ++k)
            sides[i] += (*boards[i])[k].m_dWidth;
    return std::max(sides[0], sides[1]);
}

// Tests whether either end of the curve lies within the distance in plan, the limit itself
// included. A curve that cannot give both its ends counts as not within.
bool RoadDrawEndWithin(const AcDbCurve& curve, const AcGePoint3d& at, double reach) {
    AcGePoint3d start, end;
    return curve.getStartPoint(start) == Acad::eOk && curve.getEndPoint(end) == Acad::eOk &&
           (ge::planDistance(start, at) <= reach || ge::planDistance(end, at) <= reach);
}

// The first centre line but the element, of those a crossing window
// reaching `reach` about `at` selects, that has an end within `reach` of
// `at` and none within it of `away` (the element's other end).
bool RoadDrawTurnNeighbour(AcDbObjectId element, const AcGePoint3d& at, const AcGePoint3d& away, double reach,
                   ads_name neighbour) {
    const AcGeVector3d half(reach, reach, 0.0);
    // A crossing selection in AutoCAD works on what is displayed, so the view is dealt with, using
    // the same two corners, before the selection.
    CadView::ozm_zm2pt(at - half, at + half);
    // Only lines and arcs on AXIS are candidates, so a polyline centre line is not rounded
    // against.
    const modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC", 8, L"AXIS", 0));
    Tarvel::CAcSelSet set;
    if (set.crossingSelect(at - half, at + half, filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (const AcDbObjectId& id : ids) {
        if (id == element) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        // The second distance test drops curves that also end near the element's other end, such
        // as a duplicate lying over it. Such a curve forms no corner with the element.
        if (curve.openStatus() != Acad::eOk || !RoadDrawEndWithin(*curve, at, reach) || RoadDrawEndWithin(*curve, away, reach))
            continue;
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return false;
        // ads_name_set copies from its first argument to its second, so this fills the caller's
        // name.
        ads_name_set(name, neighbour);
        return true;
    }
    return false;
}

// Rounds the element's corners with the centre lines that end at its start
// and at its end (not parallel to it).
void RoadDrawTurns(AcDbObjectId element, const CRdSesData& layout, const AcGePoint3d& from, const AcGePoint3d& to) {
    // The half width serves both as the search distance and as the value passed to the fillet, so
    // corners are looked for within the reach of the road's own boards.
    const double reach = RoadDrawHalfWidth(layout);
    ads_name own;
    if (acdbGetAdsName(own, element) != Acad::eOk) return;
    ads_name other;
    // The conditions run in order: the fillet is tried when a neighbour was found and is not
    // parallel, and the message appears when that fillet fails. The neighbour comes first here and
    // the element first in the next call, in the order they are travelled from start to end.
    if (RoadDrawTurnNeighbour(element, from, to, reach, other) &&
        RoadPub::IsPX(other, own, road::kSameDirection) == 0 &&
        !planworks::FilletRoadVertex(other, own, from, reach))
        DebugPrintf(L"\nhzdl: the corner at the element's start is left sharp");
    if (RoadDrawTurnNeighbour(element, to, from, reach, other) &&
        RoadPub::IsPX(own, other, road::kSameDirection) == 0 &&
        !planworks::FilletRoadVertex(own, other, to, reach))
        DebugPrintf(L"\nhzdl: the corner at the element's end is left sharp");
}

// The newest element made a road; its ends may move onto the centre lines
// of the roads it meets (`to` then follows).
void MakeElementRoad(CPlanviewFiles& dialog, const CRdSesData& layout, RoadPub::RoadGrade grade,
                     AcGePoint3d from, AcGePoint3d& to) {
    // The id is taken first, while the element is still the last entity; the calls below may add
    // others.
    const AcDbObjectId id = NewestEntity();
    if (id.isNull()) return;
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return;
    // This runs before the road is built, because it may move the ends. The piece and the corner
    // search below use the resulting points, and the caller continues from the changed `to`.
    planworks::ExtendAxisToCrossings(name, dialog.m_strRoadName, from, to);
    {
        // The block closes the entity again before the road is built on it, as an entity left open
        // for write could not be opened by the calls that follow.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) return;
        entity->setLayer(L"AXIS");
        entity->setColorIndex(kBylayerColour);
    }
    const SptIdEpt piece(from, id, to);
    RoadPub::LineToRoad(piece, layout, grade, dialog.m_dSpeed, dialog.m_strRoadName, false);
    // The crossings are processed after LineToRoad, since they join the edges that the new road
    // has to have by then.
    if (!planworks::ProcessCrossingRoads(name, dialog.m_strRoadName))
        DebugPrintf(L"\nhzdl: the new element has no edges to join the roads it meets with");
    // Corners are rounded before crossings are processed, and both steps depend on the dialog's
    // options.
    if (dialog.m_bTurning) RoadDrawTurns(id, layout, from, to);
    if (dialog.m_bCrossing) {
        JckPub::CCrossProc crossing;
        if (crossing.SetCrossId(id)) crossing.CrossProc();
    }
}

} // namespace

// Sets the next point from a direction and a distance measured from the current point. From (5,5)
// with 90 degrees and 20 the result is (5,25). Like the other constructions it writes the point at
// the very end, so a cancel leaves it unchanged.
bool GetPointByDirDist(const AcGePoint3d& current, AcGePoint3d& point) {
    double angle = 0.0;
    if (!AskDirection(L"\n 参考线定角度 V /输入参考线角度<%.3f度>：", angle)) return false;
    DrawDirectionMark(current, angle);
    double distance = 0.0;
    if (!AskReal(L"\n 距离:", distance, false)) return false;
    point = ge::polar(current, angle, distance);
    return true;
}

// Sets the next point by offsets along and across a direction through a picked reference point.
// The current point is not used, but the parameter stays because DrawPlanInteractive calls the
// constructions through one function pointer type.
bool GetPointByRefAxis(const AcGePoint3d&, AcGePoint3d& point) {
    AcGePoint3d origin;
    if (!AskReferencePoint(origin)) return false;
    double angle = 0.0;
    if (!AskDirection(L"\n 参考线定角度 V /输入坐标系角度<%.3f度>：", angle)) return false;
    DrawDirectionMark(origin, angle);
    double along = 0.0, across = 0.0;
    if (!AskReal(kAlongPrompt, along, false) || !AskReal(kAcrossPrompt, across, false)) return false;
    point = OnAxis(origin, angle, along, across);
    return true;
}

// Works like GetPointByRefAxis but starts from direction 0, so the X offset can be typed straight
// away. The keyword Z turns the axes first, by a typed angle or a picked line.
bool GetPointByRefPoint(const AcGePoint3d&, AcGePoint3d& point) {
    AcGePoint3d origin;
    if (!AskReferencePoint(origin)) return false;
    double angle = 0.0;
    DrawDirectionMark(origin, angle);
    double along = 0.0;
    acedInitGet(RSG_NONULL, L"Z");
    const int rc = acedGetReal(L"\n 重新定义坐标系角度 Z / 横坐标(X)增量:", &along);
    // After Z no offset has been entered yet, which is why this branch asks for the X value again
    // once the axis is settled.
    if (rc == RTKWORD) {
        CString prompt;
        prompt.Format(L"\n 选择平行线 X /输入坐标系角度<%.3f度>：", Degrees(angle));
        acedInitGet(0, L"X");
        double value = 0.0;
        const int axis = acedGetReal(prompt, &value);
        if (axis == RTNORM) {
            angle = Radians(value);
        } else if (axis == RTKWORD) {
            if (!PickReferenceLine(kRefLinePrompt, angle)) return false;
        } else if (axis != RTNONE) {
            return false;
        }
        // A second mark shows the new direction. The first stays on the screen until the caller
        // redraws.
        DrawDirectionMark(origin, angle);
        if (!AskReal(kAlongPrompt, along, false)) return false;
    } else if (rc != RTNORM) {
        return false;
    }
    double across = 0.0;
    if (!AskReal(kAcrossPrompt, across, false)) return false;
    point = OnAxis(origin, angle, along, across);
    return true;
}

// Turns the snap angle to a picked line's direction plus an added angle. SNAPANG takes radians, as
// LineDirection supplies, and also turns the crosshairs and the ortho directions, so the next
// point can be picked along the line.
bool SetSnapAngleByLine() {
    double angle = 0.0;
    if (!LineDirection(angle)) return false;
    resbuf value{};
    value.restype = RTREAL;
    value.resval.rreal = angle;
    return acedSetVar(L"SNAPANG", &value) == RTNORM;
}

// Finds the point at given distances from two picked lines by shifting both lines and intersecting
// them. The side of each shift follows from the picks: for the lines y=0 and x=0 picked at (10,0)
// and (0,10), the middle is (5,5), and distances 3 and 4 give (4,3).
bool GetPointByTwoLines(const AcGePoint3d&, AcGePoint3d& point) {
    AcGeLine2d lines[2];
    AcGePoint3d picks[2];
    double distances[2] = {0.0, 0.0};
    const wchar_t* linePrompts[2] = {L"\n 请选择第一条参考线:", L"\n 请选择第二条参考线:"};
    const wchar_t* distancePrompts[2] = {L"\n 输入与第一条线的距离:", L"\n 输入与第二条线的距离:"};
    for (int i = 0; i < 2; ++i) {
        double angle = 0.0;
        if (!PickReferenceLine(linePrompts[i], angle, &lines[i], &picks[i])) return false;
        if (!AskReal(distancePrompts[i], distances[i], false)) return false;
    }
    // The midpoint between the two picks stands for the side on which the wanted point lies, so
    // where the user picks on the lines matters.
    const AcGePoint2d middle = ge::to2d(picks[0]) + (ge::to2d(picks[1]) - ge::to2d(picks[0])) / 2.0;
    for (int i = 0; i < 2; ++i) {
        const AcGePoint2d foot = lines[i].closestPointTo(middle);
        AcGeVector2d towards = middle - foot;
        // When the midpoint lies on the line there is no side to choose. The vector then stays
        // zero, and the line is not shifted whatever distance was typed.
        if (towards.length() > 0.0) towards.normalize();
        const AcGeVector2d offset = towards * distances[i];
        // The direction is kept, so the shifted line stays parallel to the picked one. A negative
        // distance moves it away from the midpoint.
        lines[i].set(lines[i].pointOnLine() + offset, lines[i].direction());
    }
    // Parallel lines have no single crossing, so the construction gives up and the point is not
    // set.
    if (lines[0].isParallelTo(lines[1])) return false;
    AcGePoint2d corner;
    if (!lines[0].intersectWith(lines[1], corner)) return false;
    point = ge::to3d(corner);
    return true;
}

// Turns typed survey coordinates into a drawing point, keeping the current point's height as the
// input height.
bool GetPointBySurveyCoord(const AcGePoint3d& current, AcGePoint3d& point) {
    double easting = 0.0, northing = 0.0;
    if (!AskReal(L"\n 输入测量横向坐标(米):", easting, false) ||
        !AskReal(L"\n 输入测量纵向坐标(米):", northing, false))
        return false;
    // The questions ask for the easting first, but the array holds the northing first. Swapping
    // the two would mirror the point about the diagonal.
    const double survey[3] = {northing, easting, current.z};
    double drawing[3] = {0.0, 0.0, 0.0};
    DL::TransCoord(survey, drawing, 1);
    point = AcGePoint3d(drawing[0], drawing[1], drawing[2]);
    return true;
}

void DrawPlanInteractive(CPlanviewFiles& dialog, RoadPub::RoadGrade grade) {
    // The layout is taken from the first segment, so an empty list has to be turned away before it
    // is indexed.
    if (dialog.m_segments.IsEmpty()) return;
    const CRdSesData layout(dialog.m_segments[0]);
    // The scope object lives until the function returns, so its ending covers the many early
    // returns below.
    const PlanPassScope scope;
    ads_point given;
    if (acedGetPoint(nullptr, L"\n 回车退出/<开始点>:", given) != RTNORM) return;
    AcGePoint3d current = FromAds(given);
    // Holds the start and the end of each element drawn so far. At the top of the loop, once the
    // push is done, its last entry equals the current point.
    std::vector<AcGePoint3d> points;
    bool steppedBack = false;
    for (;;) {
        // A step back has already left the right point at the end of the list, so pushing it again
        // would make the next U appear to do nothing.
        if (!steppedBack) points.push_back(current);
        steppedBack = false;
        const ads_point base = {current.x, current.y, current.z};
        // acedInitGet holds for just the next input call, so the keywords have to be given again
        // on each pass.
        acedInitGet(0, kRoadDrawKeywords);
        const int rc = acedGetPoint(base, kRoadDrawNextPrompt, given);
        AcGePoint3d next;
        if (rc == RTNORM) {
            // The mark is set before the line is added, so that one U takes away the line together
            // with the road built on it.
            KV::UndoM();
            next = FromAds(given);
            if (!AddAxisLine(current, next)) return;
        } else if (rc == RTKWORD) {
            wchar_t word[16] = {};
            acedGetInput(word, std::size(word));
            const std::wstring keyword(word);
            if (keyword == L"U") {
                // With a single point left there is no element to take back. Otherwise, after A, B
                // and C, one U removes C from the list, makes B current and undoes the element
                // from B to C.
                if (points.size() < 2) {
                    acutPrintf(L"\n             *************已全部回退!!!***********");
                } else {
                    points.pop_back();
                    current = points.back();
                    KV::UndoB();
                }
                steppedBack = true;
                continue;
            }
            // Constructions get their mark before the first question, as they may already change
            // the drawing or its variables on the way.
            KV::UndoM();
            bool got = false;
            if (keyword == L"A") {
                // The arc comes from the jig, so no line is added for this keyword below; just its
                // end point is needed to go on.
                ArxArcJig jig;
                got = jig.DragArc(current);
                next = jig.EndPoint();
            } else if (keyword == L"V") {
                if (SetSnapAngleByLine()) {
                    acedInitGet(RSG_NONULL, nullptr);
                    got = acedGetPoint(base, L"\n 下一点:", given) == RTNORM;
                    next = FromAds(given);
                }
            } else {
                using Construction = bool (*)(const AcGePoint3d&, AcGePoint3d&);
                Construction construction = nullptr;
                if (keyword == L"P") construction = GetPointByRefAxis;
                if (keyword == L"D") construction = GetPointByRefPoint;
                if (keyword == L"F") construction = GetPointByDirDist;
                if (keyword == L"X") construction = GetPointByTwoLines;
                if (keyword == L"R") construction = GetPointBySurveyCoord;
                // A keyword without a construction leaves the pointer null and counts as
                // cancelled.
                got = construction != nullptr && construction(current, next);
            }
            // Removes the temporary direction marks, whether or not the construction succeeded.
            acedRedraw(nullptr, 0);
            // A cancelled construction ends the whole command rather than asking for the next
            // point again. The elements drawn before it stay.
            if (!got || (keyword != L"A" && !AddAxisLine(current, next))) return;
        } else {
            return;
        }
        MakeElementRoad(dialog, layout, grade, current, next);
        // The end is taken over after the road is made, because MakeElementRoad may have moved it
        // onto a centre line it meets. The next element then starts where this one really ends.
        current = next;
    }
}
