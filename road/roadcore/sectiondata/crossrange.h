// How far each intersection of a road reaches: along the road (before and
// after the crossing stake) and along the crossing road (left and right),
// from the kerb and edge lines on "Road" drawn around the crossing. The
// crossing road's centre line is a line, arc or polyline on "axis" without
// this road's stake record; the road's own edges (application "RAVOV") are
// passed over.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"

#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbCurve;

namespace crossrange {

inline constexpr double kEdgeSearchLength = 130.0; // along each diagonal
inline constexpr double kNoReach = 50.0;           // a reach that was not measured
inline constexpr double kDefaultExtent = 5.0;      // added to every reach
inline constexpr double kSampleStep = 4.0;         // of the records made
inline constexpr double kAxisWindow = 1.0;         // half the window at the crossing

} // namespace crossrange

class CParseCrossRange {
public:
    // Copies the code and the model, and reads the extension ("交叉口外推距离"
    // of "横断提取" in kvvrcfg.ini, 5 without the file or the key).
    CParseCrossRange(const wchar_t* stakeCode, const CRoadStake* road);
    virtual ~CParseCrossRange() = default;

    // One record per intersection stake of the road, ascending, with the
    // treatment; a stake that could not be measured keeps what was found
    // (traced). Always true.
    bool ParseAll(CArray<ZDM::JckData, const ZDM::JckData&>& junctions, ZDM::CrossDealType treatment);
    // The reach along the road and along the crossing road at the stake;
    // false when either has fewer than two edge ends (that reach is then 50
    // to each side) or the crossing is not found.
    bool ParseStake(double stake, CStakeRange& along, CStakeRange& across);

    double GetExtent() const { return m_dExtentDist; }

private:
    double GetExtentDist() const;
    bool SearchSubRoad(const AcGePoint3d& point, AcDbCurve*& axis) const;
    bool SearchOneEdge(const AcGePoint3d& point, AcGeVector3d direction, AcDbObjectId& edge,
                       double length) const;

    CString m_strStakeCode;
    CRoadStake m_RoadStake;
    double m_dExtentDist = crossrange::kDefaultExtent;
};

#pragma GCC visibility pop
