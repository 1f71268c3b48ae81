// One corner region of an intersection: the two neighbouring arms
// (counter-clockwise), the kerb radius chosen for the corner and how its
// sidewalk and red-line corners are made. The intersection (crossone.h)
// makes the regions; the driver (crossproc.h) has each do its work.
#pragma once
#pragma GCC visibility push(default)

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
    // False when a list is empty, the kerb fillet fails, the corner is one
    // of two simple roads (done after the kerb fillet) or the sidewalk
    // fillet fails.
    bool CrossRegionProc(CenterGreenArray& greens);

protected:
    // The outermost "ROAD" line of each list filleted with the corner's
    // radius; false for two simple roads (their corner is then done).
    bool FilletRoad();
    // Fillets copies of the two lines (ids replaced by the filleted copies)
    // and cuts the sources back beyond the crossing or erases them.
    bool FilletEnt(AcDbObjectId& one, AcDbObjectId& two, double radius, AcDbObjectId& arc,
                   AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo);
    // The points of the lines opposite each arm's arm point; a line may be
    // replaced by the connected piece holding its point.
    bool CalInterPoint(AcDbObjectId& one, AcDbObjectId& two, AcGePoint3d& pointOne, AcGePoint3d& pointTwo);
    // The fillet tried along the pieces that continue the two lines.
    bool SearchFilletEnt(const AcDbObjectId& one, const AcDbObjectId& two, double radius,
                         const AcGePoint3d& pointOne, const AcGePoint3d& pointTwo, AcDbObjectId& arc,
                         AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo);
    // Moves the working radius to line i of the first list and line j of the
    // second: less the smaller offset step; at kSharpCornerRadius or below
    // it is 0 (a sharp corner). False, nothing changed, for an index out of
    // its list.
    bool CalRadius(double i, double j);
    // The sidewalk and outer lines paired across the corner and filleted
    // concentrically, lines without a partner broken at the crossing.
    bool FilletXroad();
    // The side green strips of one side set back and closed, the central
    // strip's break point put in `green`; true when that point was found.
    bool GreenProc(const CArray<RoadEnt, RoadEnt&>& edges, const AcGePoint3d& tangent, CenterGreen& green,
                   bool firstSide);
    // The line (or a piece met on its way) broken where it runs into the
    // crossing, between the other arm's centre line and the meeting with the
    // arc or the other list's line. False, nothing changed, without a
    // meeting point.
    bool BreakRoadEnt(const CAxisIds& otherAxis, AcDbObjectId line, AcDbObjectId arc, AcDbObjectId edge);
    // Erases the line when it is no longer than the other list's widest
    // offset (at least kNarrowestWidth) plus the working radius.
    void DeleteSmallLine(const AcDbObjectId& line, const CArray<RoadEnt, RoadEnt&>& otherEdges);

    // The fallback search, also giving the pieces it filleted.
    bool SearchFillet(const AcDbObjectId& one, const AcDbObjectId& two, double radius,
                      const AcGePoint3d& pointOne, const AcGePoint3d& pointTwo, AcDbObjectId& arc,
                      AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcDbObjectId& usedOne,
                      AcDbObjectId& usedTwo);
    // Fillets entries i and j as a pair (FilletXroad); `chordLayer` holds
    // the straight corner when sidewalk corners are cut.
    bool FilletPair(int i, int j, const wchar_t* chordLayer);
    void BreakFirst(int i);
    void BreakSecond(int j);

public:
    // The narrowest road width DeleteSmallLine counts with.
    static constexpr double kNarrowestWidth = 2.0;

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

#pragma GCC visibility pop
