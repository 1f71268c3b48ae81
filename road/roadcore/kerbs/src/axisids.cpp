// A centre line's curves and their crossings (axisids.h).
#include "roadcore/kerbs/axisids.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/model/crossing.h"

#include "commonkit/debugtrace.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"
#include "ge/vector3d.h"

namespace JckPub {

namespace {

using CurvePtr = AcDbObjectPointer<AcDbCurve>;

// Farther than any curve lies from the point asked about.
constexpr double kNoDistance = 999999;

// Appends the crossings of two curves (neither extended).
int AppendCrossings(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points) {
    // The crossings go through a local array so that the returned count is this pair's alone, even
    // when `points` already holds those of other curves. A failed intersection counts as none.
    AcGePoint3dArray found;
    if (a->intersectWith(b, AcDb::kOnBothOperands, found) != Acad::eOk) return 0;
    points.append(found);
    return found.length();
}

bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(id, start, end, middle);
}

// The curve joined to `current` at `at` that continues it tangentially.
bool Continuation(AcDbObjectId current, const AcGePoint3d& at, AcDbObjectId& found) {
    // Every curve touching at `at` is gathered and the parallel test picks among them, so a side
    // road joining at an angle is passed over. The single curve in `joined` is not used.
    AcDbObjectId joined;
    AcDbObjectIdArray all;
    return RoadPub::GetConectEnt(current, at, joined, all) && EntsIsXQ(all, current, at, found);
}

} // namespace

// The list is replaced, not added to. `other` has to be a different object, because its ids are
// read after this list is emptied.
void CAxisIds::ForOne(const CAxisIds& other) {
    m_ids.setLogicalLength(0);
    m_ids.append(other.m_ids);
}

// Points come in the order of the other axis's curves, then of this one's. A crossing at a joint
// can appear twice, once for each curve ending there. Curves that do not open are skipped.
bool CAxisIds::GetInterPts(const CAxisIds& other, AcGePoint3dArray& points) const {
    points.setLogicalLength(0);
    for (int i = 0; i < other.m_ids.length(); ++i) {
        CurvePtr theirs(other.m_ids[i], AcDb::kForRead);
        if (theirs.openStatus() != Acad::eOk) continue;
        for (int j = 0; j < m_ids.length(); ++j) {
            CurvePtr mine(m_ids[j], AcDb::kForRead);
            if (mine.openStatus() == Acad::eOk) AppendCrossings(theirs, mine, points);
        }
    }
    return points.length() > 0;
}

// False covers both a curve that does not open and one without crossings; `points` is empty in
// either case.
bool CAxisIds::GetInterPt(AcDbObjectId id, AcGePoint3dArray& points) const {
    points.setLogicalLength(0);
    CurvePtr curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    for (int j = 0; j < m_ids.length(); ++j) {
        CurvePtr mine(m_ids[j], AcDb::kForRead);
        if (mine.openStatus() == Acad::eOk) AppendCrossings(curve, mine, points);
    }
    return points.length() > 0;
}

// On a tie the earlier curve in the list is kept. When no curve can be measured the result is
// false and both outputs keep their former values.
bool CAxisIds::GetObjectIdOnCurve(const AcGePoint3d& point, AcDbObjectId& id, AcGePoint3d& nearest) const {
    double best = kNoDistance;
    bool opened = false;
    for (int i = 0; i < m_ids.length(); ++i) {
        CurvePtr curve(m_ids[i], AcDb::kForRead);
        AcGePoint3d on;
        if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(point, on) != Acad::eOk) continue;
        opened = true;
        if (on.distanceTo(point) >= best) continue;
        best = on.distanceTo(point);
        id = m_ids[i];
        nearest = on;
    }
    return opened;
}

// Not const: when the curves held give fewer than two crossings, the axis is followed through the
// drawing and the pieces met are added to m_ids. They stay there even when the result is false.
bool CAxisIds::GetCircleInter(AcDbObjectId circleId, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    AcDbObjectPointer<AcDbCircle> circle(circleId, AcDb::kForRead);
    if (circle.openStatus() != Acad::eOk) {
        DebugPrintf(L"这个函数只求与圆弧的交点!");
        return false;
    }
    if (m_ids.isEmpty()) return false;
    AcDbObjectId lastHit;
    for (int i = 0; i < m_ids.length(); ++i) {
        CurvePtr curve(m_ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        if (AppendCrossings(circle, curve, points) > 0) lastHit = m_ids[i];
    }
    if (points.length() >= 2) return true;

    // Follows the axis from `at` on curve `current`: true once a curve
    // crosses the circle (or does not open), false when it ends, comes back
    // to a curve held, or runs too long. Each next curve is left at its
    // other end, or with `far` at its end nearer that point.
    auto walk = [&](AcDbObjectId current, AcGePoint3d at, bool front, const AcGePoint3d* far) {
        for (int step = 0; step < kMaxCurves; ++step) {
            AcDbObjectId next;
            // The test against m_ids stops the walk on a closed axis, which would otherwise go
            // round again.
            if (!Continuation(current, at, next) || m_ids.contains(next)) return false;
            // The piece is listed before it is opened or tested, so the one that reaches the
            // circle belongs to the axis too.
            if (front)
                m_ids.insertAt(0, next);
            else
                m_ids.append(next);
            CurvePtr curve(next, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) return true;
            if (AppendCrossings(circle, curve, points) > 0) return true;
            AcGePoint3d s, e;
            if (!Ends(next, s, e)) return false;
            // Without `far`, the walk leaves by the end it did not come in at: entering a piece
            // from (10,0) to (30,0) at (10,0), it goes on from (30,0).
            if (far != nullptr)
                at = s.distanceTo(*far) < e.distanceTo(*far) ? s : e;
            else
                at = s.distanceTo(at) < road::kSamePoint ? e : s;
            current = next;
        }
        return false;
    };

    if (points.length() == 1) {
        // The axis ends inside the circle: on out of it, away from the point.
        const AcGePoint3d centre = circle->center();
        // The crossing mirrored through the centre. With centre (0,0) and crossing (5,0) it is
        // (-5,0); a curve from (12,0) to (1,0) is then continued from (1,0), at distance 6 rather
        // than 17.
        const AcGePoint3d far = centre + (centre - points[0]);
        AcGePoint3d s, e;
        if (!Ends(lastHit, s, e)) return false;
        return walk(lastHit, s.distanceTo(far) < e.distanceTo(far) ? s : e, false, &far);
    }

    // No curve reaches the circle: on from both free ends of the chain.
    AcGePoint3d chainStart, chainEnd;
    if (!Ends(m_ids[0], chainStart, chainEnd)) return false;
    // The outer end of the chain depends on how the end curve is joined to its neighbour, so each
    // end is sorted as a pair. If that fails, the curve's own start or end serves.
    if (m_ids.length() > 1) {
        SptIdEpt a(AcGePoint3d(), m_ids[0], AcGePoint3d()), b(AcGePoint3d(), m_ids[1], AcGePoint3d());
        if (a.GetPt() && b.GetPt() && SptIdEpt::SortPt(a, b)) chainStart = a.spt;
        const int n = m_ids.length();
        SptIdEpt c(AcGePoint3d(), m_ids[n - 2], AcGePoint3d()), d(AcGePoint3d(), m_ids[n - 1], AcGePoint3d());
        AcGePoint3d ds, de;
        if (!Ends(m_ids[n - 1], ds, de)) return false;
        chainEnd = de;
        if (c.GetPt() && d.GetPt() && SptIdEpt::SortPt(c, d)) chainEnd = d.ept;
    }
    const AcDbObjectId first = m_ids[0], last = m_ids.last();
    // Both directions have to succeed. With a single curve, `first` and `last` are the same and
    // the walks leave from its opposite ends.
    if (!walk(first, chainStart, true, nullptr)) return false;
    return walk(last, chainEnd, false, nullptr);
}

// Measures `distance` along the axis away from the intersection, passing onto connected curves as
// needed. These come from the drawing, not from m_ids, so `movedId` may be a curve outside the
// list. On failure the outputs are `start` and `id`.
bool CAxisIds::GetMovePt(AcDbObjectId id, const AcGePoint3d& start, double inward, double distance,
                         AcGePoint3d& moved, AcDbObjectId& movedId) const {
    moved = start;
    movedId = id;
    AcGePoint3d s, e, on;
    double along = 0, length = 0, endParam = 0;
    bool same = false;
    {
        CurvePtr curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"22");
            return false;
        }
        // The start point is first taken to the curve, since a distance along it can be asked only
        // for a point lying on it.
        if (curve->getEndParam(endParam) != Acad::eOk ||
            curve->getDistAtParam(endParam, length) != Acad::eOk ||
            curve->getClosestPointTo(start, on) != Acad::eOk ||
            curve->getDistAtPoint(on, along) != Acad::eOk || curve->getStartPoint(s) != Acad::eOk ||
            curve->getEndPoint(e) != Acad::eOk)
            return false;
        AcGeVector3d deriv;
        if (curve->getFirstDeriv(on, deriv) != Acad::eOk) {
            DebugPrintf(L"GetMovePt()求一阶导失败");
            return false;
        }
        // Away from the intersection: toward the start when the curve runs
        // inward, else toward its end.
        same = DL::IsSameDirect(ge::normalizeAngle(inward), ge::angleOf(deriv.x, deriv.y));
        // On a curve of length 100 with the start at 30, running inward leaves 30: a distance of
        // 50 uses it up and carries 20 over. Running outward leaves 70, and the point lies at 80.
        const double available = same ? along : length - along;
        if (distance <= available) {
            AcGePoint3d at;
            if (curve->getPointAtDist(same ? along - distance : along + distance, at) != Acad::eOk)
                return false;
            moved = at;
            return true;
        }
        distance -= available;
    }
    AcGePoint3d at = same ? s : e;
    AcDbObjectId current = id;
    // Keeps the walk from turning back or circling. Unlike the circle search, it does not ask that
    // the next curve continue tangentially.
    AcDbObjectIdArray walked;
    walked.append(id);
    for (int step = 0; step < kMaxCurves; ++step) {
        AcDbObjectId next;
        if (!RoadPub::GetConectEnt(current, next, at) || walked.contains(next)) return false;
        walked.append(next);
        CurvePtr curve(next, AcDb::kForRead);
        double curveEnd = 0, curveLength = 0;
        AcGePoint3d ns, ne;
        if (curve.openStatus() != Acad::eOk || curve->getEndParam(curveEnd) != Acad::eOk ||
            curve->getDistAtParam(curveEnd, curveLength) != Acad::eOk ||
            curve->getStartPoint(ns) != Acad::eOk || curve->getEndPoint(ne) != Acad::eOk)
            return false;
        if (distance <= curveLength) {
            AcGePoint3d point;
            // Distances count from the curve's start, so a piece entered at its end is measured
            // backwards: length 40 with 15 left gives 25.
            const double from = at.distanceTo(ne) < road::kSamePoint ? curveLength - distance : distance;
            if (curve->getPointAtDist(from, point) != Acad::eOk) return false;
            moved = point;
            movedId = next;
            return true;
        }
        distance -= curveLength;
        // The walk goes on from the end opposite the one it entered by.
        at = at.distanceTo(ns) < road::kSamePoint ? ne : ns;
        current = next;
    }
    return false;
}

} // namespace JckPub
