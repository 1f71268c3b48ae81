// The land-line measurement that the land-use table dialogs share: the road's
// staked centre line joined into one curve and turned in the stake
// direction, the land lines picked on both sides of it ("VR-HD-ZDX", pieces
// that cross the centre line left out, each side joined into one curve),
// the stakes to measure (the land lines' vertex stakes, a stake list file's
// stakes or the road's ends, whole-interval and curve stakes, sorted with
// near ones merged), and at each stake the widths where a cross line meets
// the land lines and the area of the strip since the stake before. Every
// curve used is a copy that never enters the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/zdmjfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbCurve;
class CBrokenChain;
class CRoadStake;

namespace schedules::landlines {

// Stakes closer than this are measured once.
inline constexpr double kLandStakeGap = 0.1;

// Copies of the curves on "AXIS" ("line,arc,*polyline") that carry extended
// data of the application, joined end to end; the one curve (the caller's),
// or null (nothing left over) when they do not join into exactly one.
AcDbCurve* JoinCentreLine(const CString& appName);
// The centre line reversed when it runs against the road's stakes.
void OrientCentreLine(const CRoadStake& road, AcDbCurve* centre);

// What picking the land lines gave.
enum class LandPick { kPicked, kCancelled, kOneSide, kNotJoined };
// The message a refused pick is told with; null for the others.
const wchar_t* LandPickMessage(LandPick pick);
// The land lines picked on both sides of the centre line, each side joined
// into one curve (the caller's on kPicked; none left over otherwise).
LandPick PickLandLines(const AcDbCurve* centre, AcDbCurve*& left, AcDbCurve*& right);

// The stakes of the land line's vertices on the road (a lightweight
// polyline's vertices, an old-style polyline's at its whole parameters, a
// single line's two ends); vertices without a stake are skipped.
void AddVertexStakes(const CRoadStake& road, const AcDbCurve* landLine, CArray<double, double>& stakes);
// The stakes of a stake list file through the chains, those outside the
// road's range and lines that are no stake skipped; false when there is no
// file at the path.
bool ReadStakeFile(const CString& path, const CRoadStake& road, const CBrokenChain& chain,
                   CArray<double, double>& stakes);
// The road's ends, its whole-interval stakes and its curves' main points.
void AddRoadStakes(const CRoadStake& road, const CString& stakeCode, CArray<double, double>& stakes);
// The stakes ascending, a stake closer than the tolerance to one kept
// before it dropped.
void SortUniqueStakes(CArray<double, double>& stakes, double tolerance);
// Of the points where a cross line meets a land line, the one nearest the
// centre line and its distance from it; false without a point.
bool NearestLandPoint(const AcGePoint3dArray& points, const AcDbCurve* centre, AcGePoint3d& point, double& width);
// A record a stake where the cross line meets both land lines (others are
// skipped with a trace), each with the area of the strip since the record
// before (0 for the first).
void MeasureStakes(const CRoadStake& road, const CArray<double, double>& stakes, const AcDbCurve* centre,
                   const AcDbCurve* left, const AcDbCurve* right, HDM::CZdmjStakeArray& records);

// The whole measurement along the road's joined centre line: the line
// turned in the stake direction, the land lines picked, the stakes (the
// land lines' vertex stakes, the stake list file's or else the road's own,
// then `moreStakes`) sorted with near ones merged into `stakes`, and their
// records. kPicked when it measured (also with no record); else what the
// pick gave, nothing measured.
LandPick MeasureLand(const CRoadStake& road, const CBrokenChain& chain, const CString& stakeCode,
                     const CString& stakeFile, AcDbCurve* centre, const CArray<double, double>& moreStakes,
                     CArray<double, double>& stakes, HDM::CZdmjStakeArray& records);

} // namespace schedules::landlines

#pragma GCC visibility pop
