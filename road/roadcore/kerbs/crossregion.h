// One corner region of an intersection: the two neighbouring arms
// (counter-clockwise), the kerb radius chosen for the corner and how its
// sidewalk and red-line corners are made. The intersection (crossone.h)
// makes the regions; the driver (crossproc.h) has each do its work.
#pragma once

#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/centergreen.h"
#include "roadcore/kerbs/regionaxis.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

namespace JckPub {

using CenterGreenArray = CArray<CenterGreen, CenterGreen&>;

class CCrossRegionProc {
public:
    CCrossRegionProc() = default;
    CCrossRegionProc(const CCrossRegionProc& other) = default;
    CCrossRegionProc& operator=(const CCrossRegionProc& other) = default;
    virtual ~CCrossRegionProc() = default;

    void SetMode(bool mode) { m_bMode = mode; }
    // Takes the two arms and the mode; true.
    bool SetRegion(const RegionAxis& one, const RegionAxis& two, bool mode);
    // Fillets the corner's edge, sidewalk and outer lines and sets back its
    // green strips, adding the central strip ends it leaves to `greens`.
    // Not yet done here: the region changes nothing and gives false.
    bool CrossRegionProc(CenterGreenArray& greens);

    double m_radius = 15.0;
    bool m_bSimpleRoad = false;
    bool m_bRedLineCut = false;
    bool m_bSidewalkCut = false;
    double m_centerGreenBackLength = 5.0;
    double m_rlGreenBackLength = 5.0;
    double m_rightSpeedModulus = 0.7;
    double m_curRadius = 15.0;
    double m_curOffset1 = 0;
    double m_curOffset2 = 0;
    bool m_bMode = false;
    RegionAxis m_axis1;
    RegionAxis m_axis2;
    CArray<RoadEnt, RoadEnt&> m_edges1;
    CArray<RoadEnt, RoadEnt&> m_edges2;
    int m_kerbIndex1 = -1;
    int m_kerbIndex2 = -1;
    AcDbObjectId m_edgeId1;
    AcDbObjectId m_arcId;
    AcDbObjectId m_edgeId2;
    AcGePoint3d m_tangentPt1;
    AcGePoint3d m_tangentPt2;
};

} // namespace JckPub
