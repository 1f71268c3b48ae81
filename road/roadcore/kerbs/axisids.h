// One road centre line (axis) at an intersection: the ids of its
// curves (lines, arcs, polylines on "Axis" following each other end to end)
// and the questions the intersection processing asks of it: where it crosses
// another axis or a curve, where it crosses a small circle about the
// intersection (following the axis into further curves when needed), which
// curve lies nearest a point, and where a point ends up moved along it.
//
// Crossings are the host's intersections of the curves themselves (neither
// extended); entities that do not open as curves are skipped. Output lists are
// emptied first.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

namespace JckPub {

class CAxisIds {
public:
    // How many curves a walk along the axis visits at most.
    static constexpr int kMaxCurves = 100;

    CAxisIds() = default;
    CAxisIds(const CAxisIds& other) { ForOne(other); }
    CAxisIds& operator=(const CAxisIds& other) {
        if (this != &other) ForOne(other);
        return *this;
    }
    virtual ~CAxisIds() = default;

    // Empties the ids and takes the other's.
    void ForOne(const CAxisIds& other);
    void InitValue() { m_ids.setLogicalLength(0); }

    // The crossings of the other axis's curves with this axis's.
    bool GetInterPts(const CAxisIds& other, AcGePoint3dArray& points) const;
    // The crossings of the curve with this axis; false also when it does not
    // open as a curve.
    bool GetInterPt(AcDbObjectId curve, AcGePoint3dArray& points) const;
    // Where the axis crosses the circle. Two points: true. One point (the
    // axis ends inside): the axis is followed through its tangent
    // continuations out of the circle. None: it is followed from both free
    // ends, curves found from the start put in front of the ids, from the
    // end behind them. False when the id is no circle, the axis is empty, a
    // continuation is missing, or a walk comes back to a curve it holds.
    bool GetCircleInter(AcDbObjectId circle, AcGePoint3dArray& points);
    // The curve nearest the point (the first of equally near ones) and its
    // nearest point. False, outputs untouched, when no curve opens.
    bool GetObjectIdOnCurve(const AcGePoint3d& point, AcDbObjectId& id, AcGePoint3d& nearest) const;
    // The point `distance` from `start` on curve `id` moved away from the
    // intersection, that is against `inward` (radians, the direction toward
    // the intersection), on to the joined curves when the curve is too
    // short; `movedId` the curve holding it. False when a curve does not
    // open, has no direction at the start, or the axis ends first.
    bool GetMovePt(AcDbObjectId id, const AcGePoint3d& start, double inward, double distance,
                   AcGePoint3d& moved, AcDbObjectId& movedId) const;

    AcDbObjectIdArray m_ids;
};

} // namespace JckPub

#pragma GCC visibility pop
