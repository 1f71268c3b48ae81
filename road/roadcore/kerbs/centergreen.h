// One end of a central green strip's edge at an arm of an intersection, as
// a corner region leaves it for the closing of the strip's nose.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

namespace JckPub {

class CenterGreen {
public:
    CenterGreen() = default;
    CenterGreen(const CenterGreen& other) { *this = other; }
    CenterGreen& operator=(const CenterGreen& other) {
        if (this == &other) return *this;
        m_centerPt = other.m_centerPt;
        m_id = other.m_id;
        m_breakPt = other.m_breakPt;
        m_angle = other.m_angle;
        m_bBreakOk = other.m_bBreakOk;
        m_axisIds = other.m_axisIds;
        return *this;
    }
    virtual ~CenterGreen() = default;

    // The strip edge on this side of the arm (the stretch kept).
    AcDbObjectId m_id;
    // Where the edge was broken back from the intersection.
    AcGePoint3d m_breakPt;
    // The crossing road's centre line, toward which the strip runs.
    AcDbObjectIdArray m_axisIds;
    AcGePoint3d m_centerPt;
    bool m_bBreakOk = false;
    // The arm's direction into the intersection.
    double m_angle = 0;
};

} // namespace JckPub

#pragma GCC visibility pop
