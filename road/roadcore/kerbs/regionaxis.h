// One arm of an intersection: the centre line it lies on, the point on it
// where the road's edge lines are gathered, its direction into the
// intersection and those edge lines.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/axisids.h"

#include "ge/point3d.h"

namespace JckPub {

class RegionAxis {
public:
    RegionAxis() = default;
    RegionAxis(const RegionAxis& other) = default;
    RegionAxis& operator=(const RegionAxis& other) = default;
    virtual ~RegionAxis() = default;

    // The intersection centre.
    AcGePoint3d m_centerPt;
    // The centre line the arm lies on.
    CAxisIds m_axisIds;
    // Where the edges are gathered: first on the small circle about the
    // centre, for a corner region a point beyond the corner.
    AcGePoint3d m_armPt;
    // Radians in [0, 2π), from m_armPt toward m_centerPt.
    double m_angle = 0;
    // The edges facing the centre: m_LRoadEnt on the left, m_RRoadEnt on the
    // right, nearest the centre line first.
    Road m_road;
};

} // namespace JckPub

#pragma GCC visibility pop
