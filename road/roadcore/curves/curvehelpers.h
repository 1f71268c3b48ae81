// Small helpers around curves: the stake range a centre-line piece carries,
// showing and hiding entities, the half-turn test of a spiral, the
// coordinate conversion of curve data and a trace dump of a curve record.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

namespace HhQx {
class CQxData;
}

namespace DL {

// The stakes at the start and end of a centre-line piece, from the first
// point (group 1010) of its "DOZI_*" extended data; false when it has none.
bool GetStakeFromEnt(const ads_name entity, double& startStake, double& endStake);
bool GetStakeFromEnt(AcDbObjectId id, double& startStake, double& endStake);
// Shows or hides the entities (sub-entities included); those that cannot be
// opened are skipped.
void MakeVisible(const AcDbObjectIdArray& ids, bool visible);

} // namespace DL

namespace HhQx {

// Whether the spiral of parameter A between the radii turns by less than π.
bool IsBetaLessThanPI(double R1, double R2, double A);
// Drawing coordinates and those kept in curve data: mode 0 drawing to curve
// data, 1 back, 2 x and y exchanged only; any other mode returns the point.
AcGePoint3d TransCQxDataCoord(AcGePoint3d point, int mode);
AcGePoint2d TransCQxDataCoord(AcGePoint2d point, int mode);
// The direction at the end of the curve, from its start direction through
// its elements.
double ElementsEndDirection(const CQxData& curve);
// The record to the debug trace, with its tangents (CalcCurveT, which may
// change it as it allows).
void PrintQxData(CQxData& curve);

} // namespace HhQx

#pragma GCC visibility pop
