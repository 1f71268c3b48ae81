// The kerb arc between two edge entities (entfillet.h).
#include "roadcore/kerbs/entfillet.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/stakeconv.h"

#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/fillet.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using CurvePtr = AcDbObjectPointer<AcDbCurve>;

// How far beyond an arc's tangent point the host's fillet is picked, on the
// part of the curve it keeps.
constexpr double kPickBeyondTangent = 0.1;

// The host's fillet settings and current layer, put back when it goes.
class HostStateKeeper {
public:
    HostStateKeeper() {
        m_haveRadius = KV::GetCADVar(L"FILLETRAD", m_radius) == RTNORM;
        m_haveTrim = KV::GetCADVar(L"TRIMMODE", m_trim) == RTNORM;
        m_haveLayer = KV::GetCADVar(L"CLAYER", m_layer) == RTNORM;
    }
    ~HostStateKeeper() {
        if (m_haveRadius) KV::SetCADVar(L"FILLETRAD", m_radius);
        if (m_haveTrim) KV::SetCADVar(L"TRIMMODE", m_trim);
        if (m_haveLayer) KV::SetCADVar(L"CLAYER", static_cast<const wchar_t*>(m_layer));
    }
    HostStateKeeper(const HostStateKeeper&) = delete;
    HostStateKeeper& operator=(const HostStateKeeper&) = delete;

private:
    double m_radius = 0;
    int m_trim = 0;
    CString m_layer;
    bool m_haveRadius = false, m_haveTrim = false, m_haveLayer = false;
};

AcGeTol PointTol() {
    return AcGeTol(JckPub::kFilletPointTol, JckPub::kFilletPointTol);
}

CString TypeName(const ads_name name) {
    CString type;
    KV::EntGetData(name, 0, type);
    return type;
}

bool IsLineOrArc(const CString& type) {
    return type.CompareNoCase(L"LINE") == 0 || type.CompareNoCase(L"ARC") == 0;
}

bool IsPolyline(const CString& type) {
    return type.CompareNoCase(L"LWPOLYLINE") == 0 || type.CompareNoCase(L"POLYLINE") == 0;
}

bool IdOf(const ads_name name, AcDbObjectId& id) {
    return acdbGetObjectId(id, name) == Acad::eOk && id.isValid();
}

bool NameOf(AcDbObjectId id, ads_name name) {
    ads_name made;
    if (acdbGetAdsName(made, id) != Acad::eOk) return false;
    ads_name_set(made, name);
    return true;
}

bool SameName(const ads_name a, const ads_name b) {
    return a[0] == b[0] && a[1] == b[1];
}

bool EndsOf(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    CurvePtr curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

// The crossings in the mode, nearest the corner first (stable).
bool CrossingsNear(const ads_name a, const ads_name b, AcDb::Intersect mode, const AcGePoint3d& corner,
                   AcGePoint3dArray& points) {
    if (!RoadPub::GetInsectPt(a, b, points, mode)) return false;
    std::vector<AcGePoint3d> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AcGePoint3d& p, const AcGePoint3d& q) {
        return p.distanceTo(corner) < q.distanceTo(corner);
    });
    points.setLogicalLength(0);
    for (const AcGePoint3d& p : sorted)
        points.append(p);
    return true;
}

// The largest radius the drafting library fits between the two; false
// (`largest` unchanged) when none fits. Called through the library's header:
// its LISP function is registered only where the drafting module is loaded.
bool LargestRadius(const ads_name one, const AcGePoint3d& pickOne, const ads_name two,
                   const AcGePoint3d& pickTwo, double& largest) {
    // The picks are the library's working storage: copies go in.
    double p1[3] = {pickOne.x, pickOne.y, pickOne.z}, p2[3] = {pickTwo.x, pickTwo.y, pickTwo.z};
    return KV::js_f_max(one, p1, two, p2, largest);
}

// Offsets the curve by the radius to the side of the point; the one copy.
std::unique_ptr<AcDbCurve> OffsetToward(const AcDbCurve* curve, double radius, const AcGePoint3d& toward) {
    const bool left = Tarvel::isPointOnLeft(curve, toward, AcGeTol());
    for (double distance : {radius, -radius}) {
        AcDbVoidPtrArray made;
        if (curve->getOffsetCurves(distance, made) != Acad::eOk) continue;
        std::vector<std::unique_ptr<AcDbCurve>> copies;
        for (void* p : made)
            copies.emplace_back(static_cast<AcDbCurve*>(p));
        if (copies.size() != 1) return nullptr;
        // The side at the copy's middle: a trimmed offset need not begin
        // beside the curve's start.
        double s = 0, e = 0;
        AcGePoint3d on;
        if (copies[0]->getStartParam(s) != Acad::eOk || copies[0]->getEndParam(e) != Acad::eOk ||
            copies[0]->getPointAtParam((s + e) / 2, on) != Acad::eOk)
            return nullptr;
        if (Tarvel::isPointOnLeft(curve, on, AcGeTol()) == left) return std::move(copies[0]);
    }
    return nullptr;
}

// The centre of the arc of the radius tangent to both curves on the sides of
// each other's pick, the one crossing of their offsets toward those picks,
// and its feet on the two curves; false when the offsets do not cross once.
bool TangentArc(const AcDbCurve* c1, const AcDbCurve* c2, double radius, const AcGePoint3d& pickOne,
                const AcGePoint3d& pickTwo, AcGePoint3d& centre, AcGePoint3d& tangentOne,
                AcGePoint3d& tangentTwo) {
    const std::unique_ptr<AcDbCurve> o1 = OffsetToward(c1, radius, pickTwo);
    const std::unique_ptr<AcDbCurve> o2 = o1 ? OffsetToward(c2, radius, pickOne) : nullptr;
    if (!o2) return false;
    AcGePoint3dArray crossing;
    if (o2->intersectWith(o1.get(), AcDb::kOnBothOperands, crossing) != Acad::eOk || crossing.length() != 1)
        return false;
    centre = crossing[0];
    return c1->getClosestPointTo(centre, tangentOne) == Acad::eOk &&
           c2->getClosestPointTo(centre, tangentTwo) == Acad::eOk;
}

// Where the curve goes on from the arc's tangent point, away from the arc:
// against the arc's way from this tangent point to the other.
AcGeVector3d AwayFromArc(const AcGePoint3d& centre, const AcGePoint3d& tangent, const AcGePoint3d& other) {
    const AcGeVector3d radial = tangent - centre;
    AcGeVector3d along(-radial.y, radial.x, 0);
    if (along.dotProduct(other - tangent) > 0) along.negate();
    return along.normal();
}

// The host's fillet of two lines or arcs is picked just beyond the arc's
// tangent points on the parts kept: a pick between the crossing and its
// tangent point (an acute corner's arm point often lies there) can make the
// host round the neighbouring corner instead, and refuse. The picks stay as
// given where no one arc is found (the radius does not fit, or two arcs
// could be meant).
void PicksBeyondTangents(AcDbObjectId id1, AcDbObjectId id2, double radius, AcGePoint3d& pickOne,
                         AcGePoint3d& pickTwo) {
    CurvePtr c1(id1, AcDb::kForRead);
    if (c1.openStatus() != Acad::eOk) return;
    CurvePtr c2(id2, AcDb::kForRead);
    if (c2.openStatus() != Acad::eOk) return;
    AcGePoint3d centre, t1, t2;
    if (!TangentArc(c1.object(), c2.object(), radius, pickOne, pickTwo, centre, t1, t2) ||
        t1.distanceTo(t2) <= JckPub::kFilletPointTol)
        return;
    AcGePoint3d p1, p2;
    if (c1->getClosestPointTo(t1 + AwayFromArc(centre, t1, t2) * kPickBeyondTangent, p1) != Acad::eOk ||
        c2->getClosestPointTo(t2 + AwayFromArc(centre, t2, t1) * kPickBeyondTangent, p2) != Acad::eOk)
        return;
    pickOne = p1;
    pickTwo = p2;
}

bool PolylinePair(const ads_name one, const ads_name two, double radius, const AcGePoint3d& corner,
                  ads_name arcName, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo,
                  const AcGePoint3d& pickOne, const AcGePoint3d& pickTwo) {
    AcDbObjectId id1, id2;
    if (!IdOf(one, id1) || !IdOf(two, id2)) return false;
    AcGePoint3d centre, t1, t2;
    AcDbObjectId arcId;
    {
        CurvePtr c1(id1, AcDb::kForRead);
        if (c1.openStatus() != Acad::eOk) return false;
        CurvePtr c2(id2, AcDb::kForRead);
        if (c2.openStatus() != Acad::eOk) return false;
        if (!TangentArc(c1.object(), c2.object(), radius, pickOne, pickTwo, centre, t1, t2)) return false;
        const double chord = t1.distanceTo(t2);
        if (2 * radius < chord || chord <= JckPub::kFilletPointTol) return false;

        // The arc about the offsets' crossing, the shorter way round.
        double start = ge::planAngle(centre, t1), end = ge::planAngle(centre, t2);
        if (KV::MakeAngleIn2PI(end - start) > ge::kPi) std::swap(start, end);
        auto* arc = new AcDbArc(centre, AcGeVector3d::kZAxis, radius, start, end);
        arc->setPropertiesFrom(c1.object());
        if (Tarvel::addToCurrentSpaceAndClose(arc, arcId) != Acad::eOk) {
            delete arc;
            return false;
        }
    }
    NameOf(arcId, arcName);
    tangentOne = t1;
    tangentTwo = t2;
    JckPub::JoinCurve(id1, t1, JckPub::kFilletPointTol);
    JckPub::JoinCurve(id2, t2, JckPub::kFilletPointTol);
    return JckPub::CutEnt(id1, t1, corner) && JckPub::CutEnt(id2, t2, corner);
}

// X on the segment within the point tolerance.
bool OnSegment(const _CPLineChild& segment, const AcGePoint3d& x) {
    const AcGePoint2d p(x.x, x.y);
    if (segment.bIsArc != 1)
        return ge::isOnSegment(p, AcGePoint2d(segment.ptStart.x, segment.ptStart.y),
                               AcGePoint2d(segment.ptEnd.x, segment.ptEnd.y), PointTol());
    const double r = segment.ptCenter.distanceTo(segment.ptStart);
    if (std::fabs(segment.ptCenter.distanceTo(x) - r) > JckPub::kFilletPointTol) return false;
    const double start = ge::planAngle(segment.ptCenter, segment.ptStart);
    const double sweep = ge::bulgeSweep(segment.dBulge);
    return ge::angleOnArc(ge::planAngle(segment.ptCenter, x), start, sweep,
                          JckPub::kFilletPointTol / std::max(r, 1.0));
}

// A temporary copy of the segment on the layer; null when it cannot be added.
AcDbObjectId CopySegment(const _CPLineChild& segment, const CString& layer) {
    AcDbCurve* copy = nullptr;
    if (segment.bIsArc == 1) {
        // The segment's own sweep: a clockwise segment is the arc from its end.
        double start = ge::planAngle(segment.ptCenter, segment.ptStart),
               end = ge::planAngle(segment.ptCenter, segment.ptEnd);
        if (segment.dBulge < 0) std::swap(start, end);
        copy = new AcDbArc(segment.ptCenter, AcGeVector3d::kZAxis,
                           segment.ptCenter.distanceTo(segment.ptStart), start, end);
    } else {
        copy = new AcDbLine(segment.ptStart, segment.ptEnd);
    }
    copy->setLayer(layer);
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(copy, id) != Acad::eOk) {
        delete copy;
        return AcDbObjectId();
    }
    return id;
}

bool MixedPair(const ads_name one, const ads_name two, bool polylineFirst, double radius,
               const AcGePoint3d& corner, ads_name arcName, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo,
               const AcGePoint3d& pickOne, const AcGePoint3d& pickTwo) {
    const std::int32_t* lineName = polylineFirst ? two : one;
    const std::int32_t* polyName = polylineFirst ? one : two;
    const AcGePoint3d linePick = polylineFirst ? pickTwo : pickOne;
    const AcGePoint3d polyPick = polylineFirst ? pickOne : pickTwo;

    // The corner crossing, marked when it lies on the polyline's extension.
    AcGePoint3dArray found;
    bool onExtension = false;
    if (!CrossingsNear(lineName, polyName, AcDb::kOnBothOperands, corner, found) &&
        !CrossingsNear(lineName, polyName, AcDb::kExtendThis, corner, found)) {
        onExtension = CrossingsNear(lineName, polyName, AcDb::kExtendArg, corner, found) ||
                      CrossingsNear(lineName, polyName, AcDb::kExtendBoth, corner, found);
        if (!onExtension) return false;
    }
    const AcGePoint3d x = found[0];

    AcDbObjectId polyId, oneId;
    if (!IdOf(polyName, polyId) || !IdOf(one, oneId)) return false;
    CArray<_CPLineChild, _CPLineChild&> segments;
    DL::GetPlineChildArr(polyId, segments);
    bool backward = false;
    CString layer;
    {
        CurvePtr poly(polyId, AcDb::kForRead);
        if (poly.openStatus() != Acad::eOk) return false;
        const double toX = ge::planAngle(polyPick, x);
        double along = toX;
        AcGePoint3d on;
        double param = 0;
        AcGeVector3d deriv;
        if (poly->getClosestPointTo(polyPick, on) == Acad::eOk &&
            poly->getParamAtPoint(on, param) == Acad::eOk && poly->getFirstDeriv(param, deriv) == Acad::eOk &&
            !deriv.isZeroLength())
            along = ge::angleOf(deriv.x, deriv.y);
        backward = DL::IsSameDirect(toX, along);
    }
    {
        AcDbObjectPointer<AcDbEntity> first(oneId, AcDb::kForRead);
        if (first.openStatus() != Acad::eOk) return false;
        layer = first->layer();
    }
    DL::MakeLayer(layer, true);

    const int count = static_cast<int>(segments.GetSize());
    bool met = false, filleted = false;
    AcGePoint3d tLine, tCopy;
    for (int k = 0; k < count && !filleted; ++k) {
        const int i = backward ? count - 1 - k : k;
        const _CPLineChild& segment = segments[i];
        if (!onExtension && !met) {
            if (!OnSegment(segment, x)) continue;
            met = true;
        }
        const AcDbObjectId copyId = CopySegment(segment, layer);
        ads_name copyName;
        if (copyId.isNull() || !NameOf(copyId, copyName)) continue;
        AcGePoint3d copyPick = polyPick;
        if (i != 0) {
            copyPick = segment.ptStart + (segment.ptEnd - segment.ptStart) * 0.5;
            if (!DL::IsSameDirect(ge::planAngle(x, copyPick), ge::planAngle(x, polyPick))) {
                KV::Erase(copyId);
                continue;
            }
        }
        filleted = JckPub::LineArcDj(lineName, copyName, radius, arcName, tLine, tCopy, linePick, copyPick);
        KV::Erase(copyId);
    }
    if (!filleted) return false;
    JckPub::JoinCurve(polyId, tCopy, JckPub::kFilletPointTol);
    if (!JckPub::CutEnt(polyId, tCopy, x)) return false;
    tangentOne = polylineFirst ? tCopy : tLine;
    tangentTwo = polylineFirst ? tLine : tCopy;
    return true;
}

} // namespace

namespace JckPub {

bool LineArcDj(const ads_name one, const ads_name two, double radius, ads_name arc, AcGePoint3d& tangentOne,
               AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo) {
    AcDbObjectId id1, id2;
    if (!IdOf(one, id1) || !IdOf(two, id2)) return false;
    const CString type1 = TypeName(one), type2 = TypeName(two);
    if (!IsLineOrArc(type1) || !IsLineOrArc(type2)) return false;

    const HostStateKeeper keep;
    double largest = 0;
    if (!LargestRadius(one, pickOne, two, pickTwo, largest)) return false;
    if (largest <= 0 || radius > largest) return false;

    // A sharp corner is filleted with radius 0: the host would otherwise add
    // an arc too small to see.
    const bool sharp = radius < kSharpCornerRadius;
    if (!sharp) PicksBeyondTangents(id1, id2, radius, pickOne, pickTwo);
    KV::SetCADVar(L"FILLETRAD", sharp ? 0.0 : radius);
    KV::SetCADVar(L"TRIMMODE", 1);
    ads_name before = {0, 0};
    const bool hadLast = acdbEntLast(before) == RTNORM;
    const ads_point p1 = {pickOne.x, pickOne.y, 0}, p2 = {pickTwo.x, pickTwo.y, 0};
    if (acedCommand(RTSTR, L"fillet", RTLB, RTENAME, one, RTPOINT, p1, RTLE, RTLB, RTENAME, two, RTPOINT, p2,
                    RTLE, RTNONE) != RTNORM)
        return false;

    if (sharp) {
        AcGePoint3dArray crossing;
        if (RoadPub::GetInsectPt(one, two, crossing, AcDb::kExtendBoth))
            tangentOne = tangentTwo = crossing[0];
        return true;
    }

    // The arc is what the fillet added, nothing else.
    ads_name after = {0, 0};
    if (acdbEntLast(after) != RTNORM || (hadLast && SameName(before, after))) return false;
    AcDbObjectId arcId;
    if (!IdOf(after, arcId)) return false;
    {
        AcDbObjectPointer<AcDbArc> made(arcId, AcDb::kForRead);
        if (made.openStatus() != Acad::eOk) return false;
    }
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(arcId, start, end, middle)) return false;
    AcGePoint3d s1, e1;
    if (EndsOf(id1, s1, e1) && !start.isEqualTo(s1, PointTol()) && !start.isEqualTo(e1, PointTol()))
        std::swap(start, end);
    CStringArray removed;
    OxData(arcId).DeleteXData(L"*", removed);
    ads_name_set(after, arc);
    tangentOne = start;
    tangentTwo = end;
    return true;
}

bool EntDjCopy(const ads_name one, const ads_name two, double radius, AcGePoint3d corner, ads_name arc,
               AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo) {
    AcGePoint3dArray crossing;
    if (!RoadPub::GetInsectPt(one, two, crossing, AcDb::kExtendBoth)) return false;
    const CString type1 = TypeName(one), type2 = TypeName(two);
    if (IsLineOrArc(type1) && IsLineOrArc(type2))
        return LineArcDj(one, two, radius, arc, tangentOne, tangentTwo, pickOne, pickTwo);
    const HostStateKeeper keep;
    if (IsLineOrArc(type1) && IsPolyline(type2))
        return MixedPair(one, two, false, radius, corner, arc, tangentOne, tangentTwo, pickOne, pickTwo);
    if (IsPolyline(type1) && IsLineOrArc(type2))
        return MixedPair(one, two, true, radius, corner, arc, tangentOne, tangentTwo, pickOne, pickTwo);
    if (IsPolyline(type1) && IsPolyline(type2))
        return PolylinePair(one, two, radius, corner, arc, tangentOne, tangentTwo, pickOne, pickTwo);
    return false;
}

bool EntDjCopy(AcDbObjectId one, AcDbObjectId two, double radius, AcGePoint3d corner, AcDbObjectId& arc,
               AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcGePoint3d pickOne, AcGePoint3d pickTwo) {
    ads_name n1, n2;
    if (!NameOf(one, n1) || !NameOf(two, n2)) return false;
    ads_name made = {0, 0};
    AcGePoint3d t1, t2;
    if (!EntDjCopy(n1, n2, radius, corner, made, t1, t2, pickOne, pickTwo)) return false;
    AcDbObjectId arcId;
    if (made[0] != 0 || made[1] != 0) acdbGetObjectId(arcId, made);
    arc = arcId;
    tangentOne = t1;
    tangentTwo = t2;
    return true;
}

} // namespace JckPub
