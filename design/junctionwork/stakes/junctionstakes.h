// The junction's road stakes: each road entering the junction has its ridge
// lines on "RROAD" staked like a road's centre line, under "JCKZH_" + its
// junction stake code (a centre line on "AXIS" under "DOZI_" + its code).
// The stake at a point of such a line, the chain of its pieces, and
// `CCrossWayStake`, through which the design steps find the road that
// passes a point, its stake there and its design elevation.
#pragma once
#pragma GCC visibility push(default)

#include "junctionwork/stakes/roadrecords.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "mfc/cstring.h"

#include <map>
#include <string>

class AcDbCurve;
class AcDbPolyline;
class SptIdEpt;
template <class TYPE, class ARG_TYPE> class CArray;

namespace junctionwork {

// The curve's start direction: `east` false when its plan angle lies
// strictly between 90° and 270°. False when it does not open or evaluate.
bool IsHeadingEast(AcDbObjectId curve, bool& east);
// The piece's stake-start and stake-end points, from the chain it forms
// with its neighbours of the same stake code.
bool GetStakeLineEnds(AcDbObjectId piece, AcGePoint3d& start, AcGePoint3d& end, bool junction);
// The stake of a point on the piece: its start stake plus the length from
// its stake start to the point.
bool GetStakeAtPoint(AcDbObjectId piece, const AcGePoint3d& point, double& stake, bool junction);
// The pieces of the selection ordered end to end into a chain, then
// oriented by their stakes; "\n道路中有断链!" when they do not join.
bool SortSptEntEptArr(const ads_name pieces, CArray<SptIdEpt, SptIdEpt&>& chain, bool junction, bool heading);
// One piece by its stake direction (1070) against the heading, two or more
// by the stakes of the first two pieces.
bool OrientStakeChain(CArray<SptIdEpt, SptIdEpt&>& chain, bool junction, bool heading);

class CCrossWayStake {
public:
    // Copies the boundary and collects the stake lines inside its extents.
    explicit CCrossWayStake(AcDbObjectId boundary);
    virtual ~CCrossWayStake();
    CCrossWayStake(const CCrossWayStake&) = delete;
    CCrossWayStake& operator=(const CCrossWayStake&) = delete;

    bool CollectJunctionStakeLines();
    // Asks the grade-point file of every road (the paths dialog); false
    // when it is cancelled.
    bool AskGradeFilePaths();
    // The grade-point file of a road, as the paths dialog returns it.
    void SetGradeFilePath(const CString& stakeCode, const CString& path);
    int RoadCount() const { return m_nRoadCount; }
    // The stake codes in the order the queries take them.
    void GetStakeCodes(CStringArray& codes) const;

    // The design elevation of the road at the stake, from its grade file
    // (read once in the object's life).
    bool GetRoadElevationAtStake(const CString& stakeCode, double stake, double& elev);
    // The first road and piece within 0.01 of the point giving a stake.
    bool FindStakeAtPoint(CString& stakeCode, const AcGePoint3d& point, double& stake);
    // Every road's elevation at the point (roads passing within 0.01).
    bool GetRoadElevationsAtPoint(const AcGePoint3d& point, AcGeDoubleArray& elevations);
    // The junction centre must have one elevation: asks when the roads and
    // the control point there differ by more than 0.001; false on No.
    bool CheckCtrlElev();

private:
    struct GradeLine {
        GradePointList points;
        VerticalCurveList curves;
        bool ok = false;
    };
    bool Extents(AcGePoint3d& low, AcGePoint3d& high) const;

    CString m_text;
    int m_nJunction = 1; // the stake queries' junction flag
    int m_nRoadCount = 0;
    AcGeTol m_tol;
    AcDbPolyline* m_pBoundary = nullptr;
    std::map<std::wstring, AcDbObjectIdArray*> m_lines;
    std::map<std::wstring, CString> m_bgsPaths;
    std::map<std::wstring, GradeLine> m_gradeLines;
};

// Elevations of the points along the curve: a point on a junction road's
// stake line takes that road's design elevation, any other the curve's
// interpolation between the control points. Points that get one are
// appended to `out`; true.
bool InterpolateElevationsByStakes(CCrossWayStake& stakes, const AcDbCurve* curve,
                                   const AcGePoint3dArray& controlPoints, AcGePoint3dArray& points,
                                   AcGePoint3dArray& out);

} // namespace junctionwork

#pragma GCC visibility pop
