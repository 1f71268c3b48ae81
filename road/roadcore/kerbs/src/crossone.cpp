// One intersection: its centre, arms, their edges and its corner regions
// (crossone.h); the corner region's record (crossregion.h).
#include "roadcore/kerbs/crossone.h"
#include "edgewalks.h"

#include "roadcore/frame/layers.h"
#include "roadcore/kerbs/kerbradius.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <cmath>

namespace {

using CurvePtr = AcDbObjectPointer<AcDbCurve>;

// Along the curve this far back from the arm point when the curve gives no
// direction at it.
constexpr double kDirectionStep = 0.01;
// The circle of the arm points beyond a corner lies this far outside the
// crossing of the corner's outermost edges.
constexpr double kBeyondCorner = 1.0;

// The smaller difference of two directions, taken round the full turn.
double TurnDifference(double a, double b) {
    // Both operands of the minimum are needed because the angles wrap: 350 and 10 degrees differ
    // by 340 one way round and by 20 the other, and 20 is the answer.
    const double d = std::fabs(ge::normalizeAngle(a - b));
    return std::min(d, ge::kTwoPi - d);
}

CString LispText(const wchar_t* name, const wchar_t* fallback) {
    resbuf* value = nullptr;
    const int rc = acedGetSym(name, &value);
    // The result buffer stays held until the return because the string belongs to it; the CString
    // takes its own copy of the text first. A variable that is unset or holds something other than
    // a string gives the fallback.
    const modulekit::RbChain held(value);
    if (rc == RTNORM && held && held->restype == RTSTR && held->resval.rstring != nullptr)
        return CString(held->resval.rstring);
    return CString(fallback);
}

double LispReal(const wchar_t* name, double fallback) {
    resbuf* value = nullptr;
    const int rc = acedGetSym(name, &value);
    const modulekit::RbChain held(value);
    // Only a real counts. A variable set in AutoLISP to the integer 20 gives the fallback, while
    // 20.0 gives 20.
    if (rc == RTNORM && held && held->restype == RTREAL) return held->resval.rreal;
    return fallback;
}

// A temporary circle about the centre; null when it cannot be added.
AcDbObjectId TemporaryCircle(const AcGePoint3d& centre, double radius) {
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
    AcDbObjectId id;
    // Until the append succeeds the circle belongs to this function and has to be deleted here.
    // Afterwards the database owns it, so it is closed, and the caller must erase it by its id.
    if (KV::Append(circle, id) != Acad::eOk) {
        delete circle;
        return AcDbObjectId();
    }
    circle->close();
    return id;
}

bool SameAxis(const JckPub::CAxisIds& a, const JckPub::CAxisIds& b) {
    // The ids are compared in order, so the same entities listed in another order count as a
    // different axis.
    if (a.m_ids.length() != b.m_ids.length()) return false;
    for (int i = 0; i < a.m_ids.length(); ++i)
        if (a.m_ids[i] != b.m_ids[i]) return false;
    return true;
}

// The first crossing of the axis with the circle whose direction toward the
// centre agrees with the arm's. A line ending inside (a T's stem) has its
// one crossing, though the walk beyond its end finds nothing.
bool ArmPointOnCircle(JckPub::RegionAxis& arm, AcDbObjectId circle, AcGePoint3d& point) {
    AcGePoint3dArray points;
    arm.m_axisIds.GetCircleInter(circle, points);
    for (const AcGePoint3d& p : points) {
        // The vector runs from the crossing in to the centre, the same sense in which
        // CalCrossDirect measured the arm's angle. On a through road this rejects the crossing on
        // the opposite side.
        if (!DL::IsSameDirect(ge::planAngle(arm.m_centerPt - p), arm.m_angle)) continue;
        point = p;
        return true;
    }
    return false;
}

// The road's width between its "ROAD" edges; false when it has none.
bool RoadWidth(const Road& road, double& width) {
    int left = -1, right = -1;
    if (JckPub::GetLastRoadIndex(road, left, right) == 0) return false;
    // A side without a "ROAD" edge adds nothing: edges at 7 on the left and 9 on the right give
    // 16, the right one alone gives 9.
    width = 0;
    if (left >= 0) width += road.m_LRoadEnt[left].dist;
    if (right >= 0) width += road.m_RRoadEnt[right].dist;
    return true;
}

} // namespace

namespace JckPub {

// With mode true the region asks GetFilletRadius for its radius in FilletRoad; with false it keeps
// the m_radius already set. The arms are copied, so their roads must be complete before this call.
bool CCrossRegionProc::SetRegion(const RegionAxis& one, const RegionAxis& two, bool mode) {
    m_axis1 = one;
    m_axis2 = two;
    m_bMode = mode;
    return true;
}

// Member by member: a field added to the class must be added here too, or assignment leaves the
// target's old value in place.
CCrossOneProc& CCrossOneProc::operator=(const CCrossOneProc& other) {
    if (this == &other) return *this;
    m_centerGreens = other.m_centerGreens;
    m_centerPt = other.m_centerPt;
    m_axes = other.m_axes;
    m_axisIds = other.m_axisIds;
    m_bCenterSet = other.m_bCenterSet;
    m_regions = other.m_regions;
    m_rxddef = other.m_rxddef;
    m_djbjdef = other.m_djbjdef;
    m_hxdef = other.m_hxdef;
    m_centerGreenBackLength = other.m_centerGreenBackLength;
    m_rlGreenBackLength = other.m_rlGreenBackLength;
    m_rightSpeedModulus = other.m_rightSpeedModulus;
    m_djbj = other.m_djbj;
    m_lkb = other.m_lkb;
    m_csb = other.m_csb;
    return *this;
}

void CCrossOneProc::InitValue() {
    m_centerGreens.RemoveAll();
    m_axes.RemoveAll();
    m_axisIds.RemoveAll();
    m_centerPt = AcGePoint3d::kOrigin;
    m_bCenterSet = false;
    // These three texts steer CalRadius: any rxddef other than "rxddj" turns the outer corners
    // into straight chords, "hxqj" does so for simple roads, and "cs" takes the radius from the
    // speed table instead of the widths.
    m_rxddef = LispText(L"rxddef", L"rxddj");
    m_hxdef = LispText(L"hxdef", L"hxqj");
    m_djbjdef = LispText(L"djbjdef", L"cs");
    m_centerGreenBackLength = LispReal(L"centergreenbacklength", 5.0);
    m_rlGreenBackLength = LispReal(L"rlgreenbacklength", 5.0);
    m_rightSpeedModulus = LispReal(L"rightspeedmodulus", 0.7);
    // The radius used when neither table yields one.
    m_djbj = LispReal(L"djbj", 15.0);
    m_lkb.RemoveAll();
    m_csb.RemoveAll();
}

void CCrossOneProc::Set(const AcGePoint3d& centre) {
    m_centerPt = centre;
    m_bCenterSet = true;
}

void CCrossOneProc::SetAxisIds(const AxisIdsArray& axes) {
    // Too short a list is ignored and the axes set earlier stay.
    if (axes.GetSize() < 2) return;
    m_axisIds = axes;
}

void CCrossOneProc::SetLkbCsb(const BDataArray& widths, const BDataArray& speeds) {
    m_lkb = widths;
    m_csb = speeds;
}

bool CCrossOneProc::CalCrossCenterPt() {
    // A centre given through Set wins and is not checked against the axes. Otherwise only the
    // first two axes count, and where they cross more than once the first crossing found is taken.
    if (m_bCenterSet) return true;
    if (m_axisIds.GetSize() < 2) return false;
    AcGePoint3dArray points;
    if (!m_axisIds[0].GetInterPts(m_axisIds[1], points) || points.isEmpty()) return false;
    m_centerPt = points[0];
    return true;
}

// Finds the arms by cutting each axis with a circle about the centre. It returns true even when
// the circle cannot be made; m_axes is then empty and InitCrossRegion stops for lack of arms.
bool CCrossOneProc::CalCrossDirect() {
    m_axes.RemoveAll();
    const AcDbObjectId circle = TemporaryCircle(m_centerPt, kArmCircleRadius);
    if (circle.isNull()) return true;
    for (INT_PTR i = 0; i < m_axisIds.GetSize(); ++i) {
        AcGePoint3dArray points;
        m_axisIds[i].GetCircleInter(circle, points);
        if (points.isEmpty()) continue;
        // Exactly two crossings mean a road going through and give two arms. With any other number
        // only the first crossing becomes an arm.
        const int arms = points.length() == 2 ? 2 : 1;
        for (int k = 0; k < arms; ++k) {
            RegionAxis arm;
            arm.m_centerPt = m_centerPt;
            arm.m_axisIds = m_axisIds[i];
            arm.m_armPt = points[k];
            // The angle points inward, from the arm point to the centre: an arm lying due east has
            // the angle pi, not 0. The later tests of "toward the centre" rely on this sense.
            arm.m_angle = ge::planAngle(m_centerPt - points[k]);
            m_axes.Add(arm);
        }
    }
    KV::Erase(circle);
    return true;
}

bool CCrossOneProc::SortAxis() {
    // Going down from the end keeps the indexes still to be visited valid after a removal. The
    // inner loop must stop once arm s is gone, and of two arms in the same direction the one found
    // earlier stays.
    for (INT_PTR s = m_axes.GetSize() - 1; s >= 1; --s) {
        for (INT_PTR j = s - 1; j >= 0; --j) {
            if (TurnDifference(m_axes[s].m_angle, m_axes[j].m_angle) < kSameArmAngle) {
                m_axes.RemoveAt(s);
                break;
            }
        }
    }
    if (m_axes.GetSize() < 2) return false;
    for (INT_PTR i = 0; i < m_axes.GetSize(); ++i) {
        for (INT_PTR j = i + 1; j < m_axes.GetSize(); ++j) {
            // The order follows the direction outward from the centre, the reverse of m_angle,
            // rising round the turn: arms at 270, 0 and 90 degrees become 0, 90, 270.
            // InitCrossRegion takes list neighbours as the two sides of a corner, so it needs this
            // order.
            const double ai = ge::planAngle(m_axes[i].m_armPt - m_axes[i].m_centerPt);
            const double aj = ge::planAngle(m_axes[j].m_armPt - m_axes[j].m_centerPt);
            if (aj < ai) {
                RegionAxis held = m_axes[i];
                m_axes[i] = m_axes[j];
                m_axes[j] = held;
            }
        }
    }
    return true;
}

// Reads the road's edges at the arm point. The early returns leave arm.m_road as it was, so an arm
// copied with a road keeps that one.
void CCrossOneProc::GetAxisRoad(RegionAxis& arm) {
    AcDbObjectId id;
    AcGePoint3d nearest;
    ads_name name;
    if (!arm.m_axisIds.GetObjectIdOnCurve(arm.m_armPt, id, nearest) ||
        acdbGetAdsName(name, id) != Acad::eOk) {
        DebugPrintf(L"\n实体无效");
        return;
    }
    AcGePoint3d start, end;
    double along = arm.m_angle;
    {
        // The curve is open only within this block and closed again before GetRoadEnt is given the
        // same entity by name.
        CurvePtr curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"\n打开实体失败");
            return;
        }
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        AcGeVector3d deriv;
        double param = 0;
        if (curve->getParamAtPoint(nearest, param) == Acad::eOk &&
            curve->getFirstDeriv(param, deriv) == Acad::eOk && !deriv.isZeroLength()) {
            along = ge::planAngle(deriv);
        } else {
            double distance = 0;
            AcGePoint3d back = start;
            if (curve->getDistAtPoint(nearest, distance) == Acad::eOk)
                curve->getPointAtDist(distance - kDirectionStep, back);
            along = ge::planAngle(arm.m_armPt - back);
        }
    }
    // Outer end first: the curve runs toward the centre when it goes the
    // arm's way.
    const bool towardCentre = DL::IsSameDirect(along, arm.m_angle);
    // Which end is outer decides which edges count as left and right. Example: a curve drawn from
    // west to east, on an arm east of the centre, has direction 0 against the arm's angle pi, so
    // its end point is the outer one.
    const AcGePoint3d outer = towardCentre ? start : end, inner = towardCentre ? end : start;
    Road road;
    if (!road.GetRoadEnt(name, outer, inner, arm.m_armPt, true, -1, -1)) DebugPrintf(L"求得道路边线失败!");
    arm.m_road = road;
}

void CCrossOneProc::FindArmRoad(RegionAxis& arm) {
    GetAxisRoad(arm);
    // A stem whose edges were trimmed back to the through road's edge has
    // none across it near the centre: look again further out along it.
    for (int step = 0; step < kArmSearchSteps; ++step) {
        // Edges on one side are enough to stop. The steps add up, since each starts from the point
        // reached by the last, and m_armPt stays moved afterwards.
        if (arm.m_road.m_LRoadEnt.GetSize() > 0 || arm.m_road.m_RRoadEnt.GetSize() > 0) return;
        AcDbObjectId id, movedId;
        AcGePoint3d nearest, moved;
        if (!arm.m_axisIds.GetObjectIdOnCurve(arm.m_armPt, id, nearest) ||
            !arm.m_axisIds.GetMovePt(id, nearest, arm.m_angle, kArmCircleRadius, moved, movedId))
            return;
        arm.m_armPt = moved;
        GetAxisRoad(arm);
    }
}

// The order is fixed: arms need the centre, roads need the arms, and regions need arms sorted and
// with their edges. True means only that a centre was found; there may still be no region.
bool CCrossOneProc::CrossProc(CrossRegionArray& regions) {
    if (!CalCrossCenterPt()) return false;
    CalCrossDirect();
    SortAxis();
    for (INT_PTR i = 0; i < m_axes.GetSize(); ++i)
        FindArmRoad(m_axes[i]);
    InitCrossRegion(regions);
    return true;
}

bool CCrossOneProc::InitCrossRegion(CrossRegionArray& regions) {
    const INT_PTR count = m_axes.GetSize();
    if (count < 2) return false;
    regions.RemoveAll();
    for (INT_PTR i = 0; i < count; ++i) {
        // Copies, because the arm points and roads are changed for this corner while the same arm
        // serves the neighbouring corner too.
        RegionAxis one = m_axes[i];
        // The last arm pairs with the first. Two roads crossing give four corners; a T with arms
        // A, B, A gives two, as its third pair is the through road with itself.
        RegionAxis two = m_axes[i + 1 < count ? i + 1 : 0];
        if (SameAxis(one.m_axisIds, two.m_axisIds)) continue; // both sides of one road
        AcGePoint3d p1, p2;
        if (!CalInterPt(one, two, p1, p2)) continue;
        one.m_armPt = p1;
        two.m_armPt = p2;
        if (!CheckRegion(one, two)) continue;
        // The edges are read again at the points just beyond the corner, and this must come before
        // CalRadius, which uses the road widths found there.
        GetAxisRoad(one);
        GetAxisRoad(two);
        CCrossRegionProc region;
        region.m_centerGreenBackLength = m_centerGreenBackLength;
        region.m_rlGreenBackLength = m_rlGreenBackLength;
        region.m_rightSpeedModulus = m_rightSpeedModulus;
        region.m_radius = m_djbj;
        CalRadius(one, two, m_lkb, m_csb, region);
        region.SetRegion(one, two, false);
        regions.Add(region);
    }
    return true;
}

bool CCrossOneProc::CalInterPt(RegionAxis& one, RegionAxis& two, AcGePoint3d& pointOne,
                               AcGePoint3d& pointTwo) {
    // Seen toward the centre, the corner lies right of the first arm and left of the second, so
    // just these two lists border it. Their last entries are the outermost lines.
    const CArray<RoadEnt, RoadEnt&>& right = one.m_road.m_RRoadEnt;
    const CArray<RoadEnt, RoadEnt&>& left = two.m_road.m_LRoadEnt;
    if (right.GetSize() == 0) {
        DebugPrintf(L"\n本区域左边求道路边线失败 LINE = %d", 1);
        return false;
    }
    if (left.GetSize() == 0) {
        DebugPrintf(L"\n本区域右边求道路边线失败 LINE = %d", 2);
        return false;
    }
    AcGePoint3d corner;
    if (!CalEnt_EntJd(right[right.GetSize() - 1].id, left[left.GetSize() - 1].id, corner)) {
        DebugPrintf(L"\n两条道路的最外边线求交点失败 LINE = %d", 3);
        return false;
    }
    // A corner at (12, 9) from the centre is 15 away, so the circle has radius 16 and the arm
    // points fall just outside the corner.
    const AcDbObjectId circle = TemporaryCircle(m_centerPt, corner.distanceTo(m_centerPt) + kBeyondCorner);
    if (circle.isNull()) return false;
    const bool found = ArmPointOnCircle(one, circle, pointOne) && ArmPointOnCircle(two, circle, pointTwo);
    KV::Erase(circle);
    return found;
}

bool CCrossOneProc::CheckRegion(const RegionAxis& one, const RegionAxis& two) {
    AcGePoint3dArray points;
    if (!one.m_axisIds.GetInterPts(two.m_axisIds, points) || points.isEmpty()) return false;
    AcDbObjectId id1, id2;
    AcGePoint3d near1, near2;
    // A corner needs two different entities at the crossing. Equal ids mean the axes share one
    // there, and two parallel directions, tested below, leave nothing to round.
    if (!one.m_axisIds.GetObjectIdOnCurve(points[0], id1, near1) ||
        !two.m_axisIds.GetObjectIdOnCurve(points[0], id2, near2) || id1 == id2)
        return false;
    CurvePtr c1(id1, AcDb::kForRead);
    if (c1.openStatus() != Acad::eOk) return false;
    CurvePtr c2(id2, AcDb::kForRead);
    if (c2.openStatus() != Acad::eOk) return false;
    AcGeVector3d d1, d2;
    if (c1->getFirstDeriv(near1, d1) != Acad::eOk || c2->getFirstDeriv(near2, d2) != Acad::eOk) return false;
    return !d1.isParallelTo(d2);
}

void CCrossOneProc::CalRadius(const RegionAxis& one, const RegionAxis& two, const BDataArray& widths,
                              const BDataArray& speeds, CCrossRegionProc& region) {
    region.m_bSimpleRoad = IsSimpleRoad(one.m_road) && IsSimpleRoad(two.m_road);
    double radius = 0;
    bool found = false;
    if (m_djbjdef.CompareNoCase(L"cs") == 0) {
        double speed = 0;
        // The speed is a real in the extended data of the first arm's first centre line; the
        // second arm's speed is not looked at. Without that data, or without a match in the table,
        // the radius falls back to m_djbj.
        if (!one.m_axisIds.m_ids.isEmpty() &&
            KV::EntGetData(one.m_axisIds.m_ids[0], 1040, speed, L"VORLZYXX"))
            found = QueryValueOfR(speed, region.m_rightSpeedModulus, speeds, true, radius);
    } else {
        double w1 = 0, w2 = 0;
        if (RoadWidth(one.m_road, w1) && RoadWidth(two.m_road, w2))
            found = QueryValueOfR(w1, w2, widths, false, radius);
    }
    region.m_radius = found ? radius : m_djbj;
    region.m_bSidewalkCut = m_rxddef.CompareNoCase(L"rxddj") != 0;
    region.m_bRedLineCut = m_hxdef.CompareNoCase(L"hxqj") == 0;
}

} // namespace JckPub
