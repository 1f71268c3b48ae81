// The picks of a curve design and the pick state of each drawing.
#include "routeplan/curves/traversepick.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "win/msgbox.h"

#include <cmath>
#include <map>

namespace {

constexpr const wchar_t* kCancelled = L"\n用户取消操作！\n";
constexpr const wchar_t* kCaption = L"Tarvel提示";
// Lines of this length or less at an arc's ends are the stubs
// FindArcTangentLines made; a one-IP design erases them once read.
constexpr double kArcStubLength = 0.101;
// Lines no longer than this are left-overs a two-IP design on an arc erases.
constexpr double kVanishingLength = 0.001;
// Half the side of the box searched at an arc's end (a tangent line there
// runs in road::kSameDirection).
constexpr double kEndBox = 0.001;
// Length of the stub made at an arc's end and half that of the temporary
// common tangent.
constexpr double kStubLength = 0.1;
// Slack of the tangent length between two staked outer lines.
constexpr double kStakeGapTol = road::kSameLength;

// The map is built on first use. Its keys are database addresses, so an entry has to be dropped
// with its drawing; otherwise a later database at the same address would inherit the old picks.
std::map<AcDbDatabase*, TraversePickState>& States() {
    static std::map<AcDbDatabase*, TraversePickState> states;
    return states;
}

// Null when no document is current. Null is then an ordinary key in States(), so callers still get
// a state.
AcDbDatabase* CurrentDb() {
    AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
    return doc ? doc->database() : nullptr;
}

// ads_name is an array, so the result is copied out with ads_name_set, and only on success; on
// failure the caller's name is untouched.
bool NameOfId(AcDbObjectId id, ads_name name) {
    ads_name found;
    if (id.isNull() || acdbGetAdsName(found, id) != Acad::eOk) return false;
    ads_name_set(found, name);
    return true;
}

bool HasRoadInfo(AcDbObjectId id) {
    ads_name name;
    return NameOfId(id, name) && KV::EntHaveAppName(name, RoadPub::kRoadInfoApp);
}

bool LineEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    // Opening through an AcDbLine pointer also fails for any other kind of entity, so this doubles
    // as a type check. An opened object has to be closed before it can be opened for writing.
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    start = line->startPoint();
    end = line->endPoint();
    line->close();
    return true;
}

bool Intersect(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
               AcGePoint3d& at) {
    const double p[3] = {a0.x, a0.y, a0.z}, q[3] = {a1.x, a1.y, a1.z};
    const double r[3] = {b0.x, b0.y, b0.z}, s[3] = {b1.x, b1.y, b1.z};
    double out[3];
    // The 0 makes acdbInters treat both lines as endless, so lines that stop short of their IP
    // still meet. Parallel lines give false.
    if (acdbInters(p, q, r, s, 0, out) != RTNORM) return false;
    at.set(out[0], out[1], out[2]);
    return true;
}

AcGePoint3d Foot(const AcGePoint3d& point, const AcGePoint3d& start, const AcGePoint3d& end) {
    const double p[3] = {point.x, point.y, point.z}, a[3] = {start.x, start.y, start.z},
                 b[3] = {end.x, end.y, end.z};
    double out[3];
    KV::Qtyd(p, a, b, out); // its result says only whether the line had no length
    return AcGePoint3d(out[0], out[1], out[2]);
}

// The line's ends with the far end first, seen along `towardsIp`.
void FarEndFirst(const AcGePoint3d& start, const AcGePoint3d& end, double towardsIp, AcGePoint3d& far,
                 AcGePoint3d& near) {
    // Which end is which depends on the direction, not on how the line was drawn: with `towardsIp`
    // 0 and a line from (10,0) to (0,0), the far end is (0,0) and the near end (10,0).
    const bool along = DL::IsSameDirect(KV::MakeAngleIn2PI(towardsIp), ge::planAngle(start, end));
    far = along ? start : end;
    near = along ? end : start;
}

// The line's ends with the IP end first, seen along `awayFromIp`.
void IpEndFirst(const AcGePoint3d& start, const AcGePoint3d& end, double awayFromIp, AcGePoint3d& ipEnd,
                AcGePoint3d& far) {
    const bool fromEnd = DL::IsSameDirect(KV::MakeAngleIn2PI(awayFromIp), ge::planAngle(end, start));
    ipEnd = fromEnd ? end : start;
    far = fromEnd ? start : end;
}

// Keeps the list free of empty names and duplicates, so callers may pass each pick's name without
// checking it.
void Collect(CStringArray& names, const CString& name) {
    if (name.IsEmpty()) return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i] == name) return;
    names.Add(name);
}

// The segment's stake range (x the smaller, y the larger stake).
bool StakeRange(AcDbObjectId id, const CString& app, double (&range)[3]) {
    // Group 1010 holds a point, so the buffer needs three doubles although only the first two are
    // used.
    return !app.IsEmpty() && KV::EntGetData(id, 1010, range, app.GetString());
}

bool Touch(const AcGePoint3d& s1, const AcGePoint3d& e1, const AcGePoint3d& s2, const AcGePoint3d& e2) {
    return s1.isEqualTo(s2) || s1.isEqualTo(e2) || e1.isEqualTo(s2) || e1.isEqualTo(e2);
}

// A right-hand or tangent pick.
SELTYPE PickLine(const wchar_t* prompt, AcDbObjectId& id, double point[3], CString& stakeApp,
                 AcDbObjectId TraversePickState::*field) {
    for (;;) {
        ads_name name;
        const int rc = acedEntSel(prompt, name, point);
        // RTERROR ends the pick silently and RTCAN with a message; other failures ask again, as
        // does picking something that is not a line.
        if (rc == RTERROR) return SEL_NONE;
        if (rc == RTCAN) {
            acutPrintf(L"%ls", kCancelled);
            return SEL_NONE;
        }
        if (rc != RTNORM) continue;
        if (acdbGetObjectId(id, name) != Acad::eOk) return SEL_NONE;
        if (!IsLineEnt(id)) {
            acutPrintf(L"\n 你选择的不是导线,请重新选择...");
            continue;
        }
        acedRedraw(name, 3);
        // The member pointer lets one loop serve both prompts. The id is recorded in pick order;
        // OnLines writes the fields again once it has settled which line comes first.
        CurrentTraversePickState().*field = id;
        stakeApp = GetEntStakeAppName(id);
        return HasRoadInfo(id) ? SEL_ROAD_LINE : SEL_LINE;
    }
}

double LineLength(AcDbObjectId id) {
    double length = 0;
    // -1 marks a length that could not be read, so that EraseIfShort leaves such an entity alone
    // instead of taking it for a very short one.
    return KV::GetCurveLength(id, length) ? length : -1;
}

void EraseIfShort(AcDbObjectId id, double limit) {
    const double length = LineLength(id);
    if (length >= 0 && length <= limit) KV::Erase(id);
}

// The common state of a design on lines or on an arc.
struct Pick {
    // `point` is where the user picked a line, or the middle of a line that was handed in or found
    // at an arc. It tells on which side of the IP the line is meant.
    AcDbObjectId id;
    AcGePoint3d point;
    AcGePoint3d start, end;
    CString stakeApp;
};

// Done means the traverse points are filled in, Restart that the picks did not suit and may be
// made again, and Fail that the whole selection ends with SEL_NONE.
enum class Step { Done, Restart, Fail };

void Swap(Pick& a, Pick& b) {
    const Pick t = a;
    a = b;
    b = t;
}

// The design on two outer lines and a common tangent (two IPs).
Step TwoIpTraverse(HhQx::CQxData& curve, Pick& line1, Pick& line2, const Pick& tangent) {
    AcGePoint3d ipA, ipB, ipC;
    if (!Intersect(line1.start, line1.end, tangent.start, tangent.end, ipA) ||
        !Intersect(line2.start, line2.end, tangent.start, tangent.end, ipB)) {
        acutPrintf(L"\n所选的公切线和前两条导线没有交点，请重新选择!\n");
        return Step::Restart;
    }
    const AcGePoint3d foot1 = Foot(line1.point, line1.start, line1.end);
    const AcGePoint3d foot2 = Foot(line2.point, line2.start, line2.end);
    if (!Intersect(line1.start, line1.end, line2.start, line2.end, ipC)) {
        acutPrintf(L"\n所选的两条导线没有交点，请重新选择!\n");
        return Step::Restart;
    }
    TraversePickState& state = CurrentTraversePickState();
    // Both distances come from the picked positions and the crossing of the two outer lines, not
    // from the crossings with the tangent.
    state.shortestFootToIp = std::min(foot1.distanceTo(ipC), foot2.distanceTo(ipC));
    state.footDistance = foot1.distanceTo(foot2);
    // The path foot1, ipA, ipB, foot2 must turn the same way at both IPs. (0,0), (100,0),
    // (150,50), (150,150) has directions of 0, 45 and 90 degrees, two left turns, and passes. With
    // foot2 at (250,50) the last direction is 0 again, a right turn, and the picks are refused.
    const double a1 = ge::planAngle(foot1, ipA), a2 = ge::planAngle(ipA, ipB), a3 = ge::planAngle(ipB, foot2);
    if (DL::IfTurnLeft(a1, a2) != DL::IfTurnLeft(a2, a3)) {
        acutPrintf(L"\n所选的导线转向不符合同向复曲线要求，请重新选择!\n");
        return Step::Restart;
    }
    AcGePoint3d p0, p1, p2, p3, p4, p5;
    FarEndFirst(line1.start, line1.end, a1, p0, p1);
    IpEndFirst(line2.start, line2.end, a3, p2, p3);
    FarEndFirst(tangent.start, tangent.end, a2, p4, p5);
    // The curve may arrive with points from its caller, so the array is emptied before the new
    // ones are appended.
    curve.m_traversePts.setLogicalLength(0);
    for (const AcGePoint3d& p : {p0, p1, p2, p3, p4, p5})
        curve.m_traversePts.append(p);
    return Step::Done;
}

// The traverse points of a one-IP design on two lines.
void OneIpPoints(HhQx::CQxData& curve, const Pick& line1, const Pick& line2, const AcGePoint3d& foot1,
                 const AcGePoint3d& foot2, const AcGePoint3d& ip) {
    AcGePoint3d p0, p1, p2, p3;
    FarEndFirst(line1.start, line1.end, ge::planAngle(foot1, ip), p0, p1);
    IpEndFirst(line2.start, line2.end, ge::planAngle(ip, foot2), p2, p3);
    curve.m_traversePts.setLogicalLength(0);
    if (curve.nQxType == 14) {
        for (const AcGePoint3d& p : {p1, p0, p3, p2})
            curve.m_traversePts.append(p);
        return;
    }
    for (const AcGePoint3d& p : {p0, p1, p2, p3})
        curve.m_traversePts.append(p);
}

bool ReadLine(Pick& pick) {
    return LineEnds(pick.id, pick.start, pick.end);
}

void SameLineMessage() {
    acutPrintf(L"\n 两次选择的为一根导线,请重新选择...");
}

// `first` is taken by value because it may be swapped with the second pick; the caller's copy
// keeps the original. `result` is set only when the step is Done.
Step OnLines(HhQx::CQxData& curve, CStringArray& stakeApps, Pick first, SELTYPE firstType, SELTYPE& result) {
    TraversePickState& state = CurrentTraversePickState();
    Pick second;
    double picked[3] = {0, 0, 0};
    const SELTYPE secondType = PickRightTraverseLine(second.id, picked, second.stakeApp);
    if (secondType == SEL_NONE) return Step::Fail;
    second.point.set(picked[0], picked[1], picked[2]);
    if (second.id == first.id) {
        SameLineMessage();
        return Step::Restart;
    }
    if (!ReadLine(first) || !ReadLine(second)) return Step::Fail;
    // With two IPs a third line, the common tangent, is asked for. It must differ from both outer
    // lines, and all three must lie in one plane.
    if (curve.nJdType == 2) {
        Collect(stakeApps, second.stakeApp);
        Pick tangent;
        const SELTYPE tangentType = PickCommonTangentLine(tangent.id, picked, tangent.stakeApp);
        if (tangentType == SEL_NONE) return Step::Fail;
        tangent.point.set(picked[0], picked[1], picked[2]);
        if (tangent.id == first.id || tangent.id == second.id) {
            acutPrintf(L"\n 公切线不应和前两个导线重复,请重新选择...");
            return Step::Restart;
        }
        if (!ReadLine(tangent)) return Step::Fail;
        if (!HhqxGlobe::IsSamePlane(first.id, second.id) || !HhqxGlobe::IsSamePlane(second.id, tangent.id)) {
            MessageBox(adsw_acadMainWnd(), L"所选的三条导线不在同一个平面上，无法进行设计。", kCaption,
                       MB_ICONSTOP);
            return Step::Fail;
        }
        double range1[3], range2[3];
        if (!first.stakeApp.IsEmpty() && first.stakeApp.CompareNoCase(tangent.stakeApp) == 0 &&
            StakeRange(first.id, first.stakeApp, range1) && StakeRange(second.id, first.stakeApp, range2) &&
            range1[0] > range2[0] &&
            std::fabs(range1[0] - range2[1] - tangent.start.distanceTo(tangent.end)) <= kStakeGapTol)
            Swap(first, second);
        const Step step = TwoIpTraverse(curve, first, second, tangent);
        if (step != Step::Done) return step;
        Collect(stakeApps, tangent.stakeApp);
        // The pickers stored these ids in pick order; they are stored again here because of the
        // possible swap.
        state.firstPick = first.id;
        state.tangentLine = tangent.id;
        state.rightLine = second.id;
        // The result counts as a road only if every line involved carries road information; one
        // plain line makes it SEL_LINE.
        const bool road =
            firstType == SEL_ROAD_LINE && secondType == SEL_ROAD_LINE && tangentType == SEL_ROAD_LINE;
        result = road ? SEL_ROAD_LINE : SEL_LINE;
        return Step::Done;
    }
    if (!HhqxGlobe::IsSamePlane(first.id, second.id)) {
        MessageBox(adsw_acadMainWnd(), L"所选的两条导线不在同一个平面上，无法进行设计。", kCaption,
                   MB_ICONSTOP);
        return Step::Fail;
    }
    double range1[3], range2[3];
    if (!first.stakeApp.IsEmpty() && first.stakeApp.CompareNoCase(second.stakeApp) == 0 &&
        StakeRange(first.id, first.stakeApp, range1) && StakeRange(second.id, second.stakeApp, range2) &&
        Touch(first.start, first.end, second.start, second.end) && range1[0] > range2[0])
        Swap(first, second);
    AcGePoint3d ip;
    if (!Intersect(first.start, first.end, second.start, second.end, ip)) {
        acutPrintf(L"\n所选的两条直线没有交点，请重新选择!\n");
        return Step::Restart;
    }
    // A pick can land slightly off the line, so it is projected onto it first. The direction from
    // the foot to the IP then decides which end is far, which matters when the lines cross and
    // extend on both sides.
    const AcGePoint3d foot1 = Foot(first.point, first.start, first.end);
    const AcGePoint3d foot2 = Foot(second.point, second.start, second.end);
    state.shortestFootToIp = std::min(foot1.distanceTo(ip), foot2.distanceTo(ip));
    state.footDistance = foot1.distanceTo(foot2);
    OneIpPoints(curve, first, second, foot1, foot2, ip);
    Collect(stakeApps, second.stakeApp);
    state.firstPick = first.id;
    state.rightLine = second.id;
    result = firstType == SEL_ROAD_LINE && secondType == SEL_ROAD_LINE ? SEL_ROAD_LINE : SEL_LINE;
    return Step::Done;
}

Step OnArc(HhQx::CQxData& curve, AcDbObjectId arc, SELTYPE firstType, SELTYPE& result) {
    TraversePickState& state = CurrentTraversePickState();
    // For a design on an arc, `tangentLine` holds the arc itself. The outer lines found at its
    // ends go into `firstPick` and `rightLine`, just as picked lines would.
    state.tangentLine = arc;
    Pick line1, line2;
    // The arc goes in through line1.id, and the first tangent line comes back in the same
    // variable.
    line1.id = arc;
    if (!FindArcTangentLines(line1.id, line2.id)) {
        acutPrintf(L"\n 圆弧两端可能有重合的导线,请删除重合的导线再进行设计.");
        return Step::Fail;
    }
    state.firstPick = line1.id;
    state.rightLine = line2.id;
    AcGePoint3d middle;
    if (!CurvePub::GetCurvePt(line1.id, line1.start, line1.end, line1.point) ||
        !CurvePub::GetCurvePt(line2.id, line2.start, line2.end, line2.point))
        return Step::Fail;
    if (curve.nJdType != 2) {
        AcGePoint3d ip;
        if (!Intersect(line1.start, line1.end, line2.start, line2.end, ip)) {
            acutPrintf(L"\n求得的两条直线没有交点，请重新选择曲线段!\n");
            return Step::Restart;
        }
        // The points must be taken before the lines are erased. Afterwards the pick state may
        // still hold the id of an erased stub, which NameOf turns down. A stub of 0.1 falls under
        // the limit of 0.101, while a drawn line of 0.2 stays.
        OneIpPoints(curve, line1, line2, line1.point, line2.point, ip);
        EraseIfShort(line1.id, kArcStubLength);
        EraseIfShort(line2.id, kArcStubLength);
        result = firstType;
        return Step::Done;
    }
    // Two IPs: a short common tangent touching the arc at its middle.
    AcGePoint3d arcStart, arcEnd;
    ads_name arcName;
    AcGeVector3d tangentDir;
    // A tangent of no length has no direction and could not be normalized, so it ends the design
    // here.
    if (!CurvePub::GetCurvePt(arc, arcStart, arcEnd, middle) || !NameOfId(arc, arcName) ||
        !CurvePub::GetTang(arcName, middle, tangentDir) || tangentDir.length() <= ge::kZeroLength)
        return Step::Fail;
    tangentDir.normalize();
    Pick tangent;
    // The line reaches 0.1 to each side of the arc's middle, 0.2 in all. That is enough, because
    // Intersect extends it to meet the outer lines.
    tangent.start = middle + tangentDir * kStubLength;
    tangent.end = middle - tangentDir * kStubLength;
    auto* line = new AcDbLine(tangent.start, tangent.end);
    AcDbEntity* arcEnt = nullptr;
    if (acdbOpenObject(arcEnt, arc, AcDb::kForRead) == Acad::eOk) {
        line->setLayer(arcEnt->layer());
        arcEnt->close();
    }
    // Until Append succeeds the line belongs to this function and has to be deleted; from then on
    // the database owns it and it is only closed.
    if (KV::Append(line, tangent.id) != Acad::eOk) {
        delete line;
        return Step::Fail;
    }
    line->close();
    // The id is recorded before the traverse is tried, so that EraseTempTangentLine can find the
    // line even when TwoIpTraverse refuses the picks.
    state.tempTangentLine = tangent.id;
    tangent.point = middle;
    const Step step = TwoIpTraverse(curve, line1, line2, tangent);
    if (step != Step::Done) return step;
    // Only lines of 0.001 or less go here, so unlike in the one-IP case the 0.1 stubs stay in the
    // drawing.
    EraseIfShort(line1.id, kVanishingLength);
    EraseIfShort(line2.id, kVanishingLength);
    result = firstType;
    return Step::Done;
}

} // namespace

// An id kept from an earlier pick may have been erased since, or belong to another drawing; both
// count as having no name. Callers can therefore test a stored id before relying on it.
bool TraversePickState::NameOf(AcDbObjectId id, ads_name name) {
    if (id.isNull() || id.isErased() || id.database() != CurrentDb()) return false;
    return NameOfId(id, name);
}

TraversePickState& CurrentTraversePickState() {
    // The first access for a drawing creates an empty state. Map references stay valid when other
    // drawings add theirs, so callers may hold on to one until the entry is dropped.
    return States()[CurrentDb()];
}

void DropTraversePickState(AcDbDatabase* db) {
    States().erase(db);
}

// Works on the current drawing only. The id is cleared whether or not anything was erased, so
// repeated calls do no harm.
void EraseTempTangentLine() {
    TraversePickState& state = CurrentTraversePickState();
    if (!state.tempTangentLine.isNull() && !state.tempTangentLine.isErased())
        KV::Erase(state.tempTangentLine);
    state.tempTangentLine = AcDbObjectId();
}

SELTYPE OnSelFirst(AcDbObjectId& id, double point[3], HhQx::CQxData& curve, CString& stakeApp, CString prompt,
                   AcDbObjectId givenId, bool useGiven) {
    for (;;) {
        ads_name name;
        if (useGiven) {
            // A handed-in entity has no pick position, so `point` keeps the caller's value on this
            // path.
            id = givenId;
            if (!NameOfId(id, name)) return SEL_NONE;
        } else {
            // The position is read into a local array and copied out only after a successful pick,
            // so a missed one does not disturb `point`.
            double picked[3];
            const int rc = acedEntSel(prompt.GetString(), name, picked);
            if (rc == RTERROR) {
                DebugPrintf(L"\n选择错误了！\n");
                return SEL_NONE;
            }
            if (rc == RTCAN) {
                acutPrintf(L"%ls", kCancelled);
                return SEL_NONE;
            }
            if (rc != RTNORM) continue;
            if (acdbGetObjectId(id, name) != Acad::eOk) return SEL_NONE;
            for (int i = 0; i < 3; ++i)
                point[i] = picked[i];
        }
        acedRedraw(name, 3);
        CurrentTraversePickState().firstPick = id;
        stakeApp = GetEntStakeAppName(id);

        const bool line = IsLineEnt(id), arc = IsArcEnt(id);
        HhQx::CQxData read;
        // Curve data is read into a separate object and handed over only if the read succeeds;
        // otherwise `curve` stays as the caller gave it.
        const bool designed = IsCurveDataEnt(id) && read.GetQxData(id, true);
        if (designed) curve = read;
        // The order decides the kind. Road information is looked at first, and in both groups an
        // arc with readable curve data counts as a curve, not as a bare arc.
        if (HasRoadInfo(id)) {
            if (designed) return SEL_ROAD_CURVE;
            if (line) return SEL_ROAD_LINE;
            if (arc) return SEL_ROAD_ARC;
        }
        if (line) return SEL_LINE;
        if (designed) return SEL_CURVE;
        if (arc) return SEL_ARC;
        acutPrintf(L"\n 你选择的不是导线或曲线,请重新选择...");
        // Mode 4 takes away the highlight that mode 3 set above, so a refused entity does not stay
        // marked.
        acedRedraw(name, 4);
        // A handed-in entity cannot be picked again.
        if (useGiven) return SEL_NONE;
    }
}

SELTYPE PickRightTraverseLine(AcDbObjectId& id, double point[3], CString& stakeApp) {
    return PickLine(L"\n>>请选择右侧导线，<回车>退出\n", id, point, stakeApp, &TraversePickState::rightLine);
}

SELTYPE PickCommonTangentLine(AcDbObjectId& id, double point[3], CString& stakeApp) {
    return PickLine(L"\n>>请选择公切导线，<回车>退出\n", id, point, stakeApp,
                    &TraversePickState::tangentLine);
}

bool FindArcTangentLines(AcDbObjectId& arcThenLine1, AcDbObjectId& line2) {
    // The argument is both input and output, so the arc is copied first. Both arguments are
    // written only at the very end and keep their values on failure.
    const AcDbObjectId arc = arcThenLine1;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, arc, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n打开圆弧实体失败!");
        return false;
    }
    AcGePoint3d ends[2];
    const bool read = curve->getStartPoint(ends[0]) == Acad::eOk && curve->getEndPoint(ends[1]) == Acad::eOk;
    const CString layer = curve->layer();
    curve->close();
    ads_name arcName;
    if (!read || !NameOfId(arc, arcName)) return false;

    // Only lines on the arc's own layer are considered. The one filter serves both ends and is
    // released after the loop.
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, layer.GetString(), 0);
    const AcGeTol directionTol(road::kSameDirection, road::kSameDirection);
    AcDbObjectId found[2];
    for (int end = 0; end < 2; ++end) {
        const AcGePoint3d& at = ends[end];
        const AcGePoint3d low(at.x - kEndBox, at.y - kEndBox, 0), high(at.x + kEndBox, at.y + kEndBox, 0);
        // The view is set to the search box first, since a crossing window finds only what is
        // displayed.
        CadView::ozm_zm2pt(low, high);
        AcGeVector3d tangent;
        if (!CurvePub::GetTang(arcName, at, tangent) || tangent.length() <= ge::kZeroLength) continue;
        tangent.normalize();
        ads_name set;
        const double p1[3] = {low.x, low.y, 0}, p2[3] = {high.x, high.y, 0};
        if (acedSSGet(L"C", p1, p2, filter, set) == RTNORM) {
            std::int32_t count = 0;
            acedSSLength(set, &count);
            // The search stops at the first line that fits. Lines without length are passed over
            // because they have no direction to compare.
            for (std::int32_t i = 0; i < count && found[end].isNull(); ++i) {
                ads_name member;
                AcDbObjectId id;
                AcGePoint3d s, e;
                if (acedSSName(set, i, member) != RTNORM || acdbGetObjectId(id, member) != Acad::eOk ||
                    !LineEnds(id, s, e) || s.distanceTo(e) <= ge::kZeroLength)
                    continue;
                const AcGeVector3d d = (e - s).normal();
                // A line may have been drawn towards the arc or away from it, so both signs of the
                // tangent are accepted.
                if (d.isEqualTo(tangent, directionTol) || d.isEqualTo(-tangent, directionTol))
                    found[end] = id;
            }
            acedSSFree(set);
        }
        if (!found[end].isNull()) continue;
        // Where no line continues the arc, a stub of 0.1 along the tangent takes its place. Its
        // direction is all that is needed, since Intersect extends it to the IP.
        auto* stub = new AcDbLine(at, at + tangent * kStubLength);
        stub->setLayer(layer.GetString());
        if (KV::Append(stub, found[end]) != Acad::eOk) {
            delete stub;
            continue;
        }
        stub->close();
    }
    acutRelRb(filter);
    if (found[0].isNull() || found[1].isNull()) return false;

    const CString app = GetEntStakeAppName(arc);
    if (!app.IsEmpty()) {
        int flag = 1;
        // A flag that cannot be read counts as 1. An arc without a stake name skips this step
        // altogether and keeps the order curve start, curve end.
        if (!KV::EntGetData(arc, 1070, flag, app.GetString())) flag = 1;
        double angle = 0;
        if (CurvePub::GetAngAtPt(arc, ends[0], angle)) {
            angle = KV::MakeAngleIn2PI(angle);
            const bool backwards = angle > ge::kPi / 2 && angle < 3 * ge::kPi / 2;
            // The lines are swapped when the tangent at the curve's start points to the left with
            // flag 1, or does not with another flag. At 180 degrees and flag 1 they are swapped;
            // at 30 degrees and flag 1 they stay; at 30 degrees and flag 0 they are swapped.
            // Exactly 90 or 270 degrees does not count as backwards.
            if (backwards ? flag == 1 : flag != 1) std::swap(found[0], found[1]);
        }
    }
    arcThenLine1 = found[0];
    line2 = found[1];
    return true;
}

SELTYPE PickTraverseForCurve(HhQx::CQxData& curve, CStringArray& stakeApps, CString prompt,
                             AcDbObjectId givenId, bool useGiven) {
    for (;;) {
        // The temporary tangent is erased before the reset, while its id is still in the state.
        EraseTempTangentLine();
        CurrentTraversePickState().Reset();
        Pick first;
        // The first pick works on a copy, so `curve` changes only when an existing curve was
        // picked and its data read.
        HhQx::CQxData picked(curve);
        double point[3] = {0, 0, 0};
        const SELTYPE firstType =
            OnSelFirst(first.id, point, picked, first.stakeApp, prompt, givenId, useGiven);
        if (firstType == SEL_NONE) return SEL_NONE;
        Collect(stakeApps, first.stakeApp);
        if (firstType == SEL_CURVE || firstType == SEL_ROAD_CURVE) {
            curve = picked;
            return firstType;
        }
        // The steps fill in a second copy, of which only the traverse points are taken over when
        // they succeed. An abandoned round leaves `curve` unchanged.
        HhQx::CQxData work(curve);
        SELTYPE result = SEL_NONE;
        Step step = Step::Fail;
        if (firstType == SEL_LINE || firstType == SEL_ROAD_LINE) {
            if (!ReadLine(first)) return SEL_NONE;
            // A handed-in line has no pick point: its middle stands for it.
            first.point = useGiven ? first.start + (first.end - first.start) / 2
                                   : AcGePoint3d(point[0], point[1], point[2]);
            step = OnLines(work, stakeApps, first, firstType, result);
        } else {
            step = OnArc(work, first.id, firstType, result);
        }
        if (step == Step::Done) {
            // The temporary tangent of a two-IP arc design is still in the drawing at this point;
            // it goes with the next call of EraseTempTangentLine.
            curve.m_traversePts = work.m_traversePts;
            return result;
        }
        EraseTempTangentLine();
        // After Restart a handed-in line goes round again, because the user can still pick a
        // different second line or tangent.
        if (step == Step::Fail) return SEL_NONE;
        // A handed-in arc gives the same lines again: no use starting over.
        if (useGiven && firstType != SEL_LINE && firstType != SEL_ROAD_LINE) return SEL_NONE;
    }
}
