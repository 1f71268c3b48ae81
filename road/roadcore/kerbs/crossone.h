// One at-grade intersection of two (or more) road centre lines: its centre,
// its arms sorted counter-clockwise with the edge lines of each, and the
// corner regions between neighbouring arms of different roads, each with its
// kerb radius (by right-turn speed or by road widths, from the settings
// tables) and its corner options, as the kerb radius settings dialog left
// them in the AutoLISP variables "rxddef", "hxdef", "djbjdef",
// "centergreenbacklength", "rlgreenbacklength", "rightspeedmodulus" and
// "djbj".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/kerbs/axisids.h"
#include "roadcore/kerbs/crossregion.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadcore/kerbs/regionaxis.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace JckPub {

using CrossRegionArray = CArray<CCrossRegionProc, CCrossRegionProc&>;
using AxisIdsArray = CArray<CAxisIds, CAxisIds&>;
using RegionAxisArray = CArray<RegionAxis, RegionAxis&>;

// The radius of the circle about the centre on which the arms start.
inline constexpr double kArmCircleRadius = 5.0;
// Two arms whose directions differ by less than this (radians, taken round
// the full turn) are one arm.
inline constexpr double kSameArmAngle = 1e-6;
// An arm without edges across it at its arm point is looked at again this
// many times, each kArmCircleRadius further out (a T's stem whose edges stop
// at the through road's edge).
inline constexpr int kArmSearchSteps = 20;

class CCrossOneProc {
public:
    CCrossOneProc() { InitValue(); }
    CCrossOneProc(const CCrossOneProc& other) { *this = other; }
    CCrossOneProc& operator=(const CCrossOneProc& other);
    virtual ~CCrossOneProc() = default;

    // The centre is given: it is not computed from the axes.
    void Set(const AcGePoint3d& centre);
    // Takes the axes when there are at least two.
    void SetAxisIds(const AxisIdsArray& axes);
    void SetLkbCsb(const BDataArray& widths, const BDataArray& speeds);
    // The centre, the arms and their edges, then the corner regions into
    // `regions`. False, `regions` untouched, when no centre is found.
    bool CrossProc(CrossRegionArray& regions);
    // Closes the central green strip ends the regions left. Not yet done
    // here: changes nothing.
    static void CenterGreenProc(const CenterGreenArray& greens);

    // The centre lines crossing here.
    const AxisIdsArray& AxisIds() const { return m_axisIds; }

protected:
    void InitValue();
    bool CalCrossCenterPt();
    bool CalCrossDirect();
    bool SortAxis();
    void GetAxisRoad(RegionAxis& arm);
    // GetAxisRoad, moving out along the arm while it finds no edges.
    void FindArmRoad(RegionAxis& arm);
    bool InitCrossRegion(CrossRegionArray& regions);
    bool CalInterPt(RegionAxis& one, RegionAxis& two, AcGePoint3d& pointOne, AcGePoint3d& pointTwo);
    bool CheckRegion(const RegionAxis& one, const RegionAxis& two);
    void CalRadius(const RegionAxis& one, const RegionAxis& two, const BDataArray& widths,
                   const BDataArray& speeds, CCrossRegionProc& region);

    CrossRegionArray m_regions;
    CenterGreenArray m_centerGreens;
    AcGePoint3d m_centerPt;
    RegionAxisArray m_axes;
    AxisIdsArray m_axisIds;
    bool m_bCenterSet = false;
    CString m_rxddef;
    CString m_djbjdef;
    CString m_hxdef;
    double m_djbj = 15.0;
    double m_centerGreenBackLength = 5.0;
    double m_rlGreenBackLength = 5.0;
    double m_rightSpeedModulus = 0.7;
    BDataArray m_lkb;
    BDataArray m_csb;
};

} // namespace JckPub

#pragma GCC visibility pop
