// Curves split, trimmed and tested against closed outlines, all in plan:
// intersections are the host's, projected on the world XY plane, on both
// operands. Tolerances: 0.01 closes a boundary and matches points on pieces,
// 0.1 drops intersections at a trimmed curve's ends, the host's point
// tolerance merges split parameters.
//
// Ownership: pieces, clones and closed copies handed out are new, in no
// drawing, and the caller's. A trimming function that removes a curve which
// is in a drawing erases and closes it (the caller opened it for write and
// does not close it again); a curve that stays is left open. Pieces a trim
// appends to the drawing are closed.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/point3d.h"

class AcDbCircle;
class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;
class AcDbRegion;
template <class T> class AcArray;

namespace CurvePub {

// The points in the order of their closest curve points' parameters (a
// stable sort: equal parameters keep their order). Always eOk.
Acad::ErrorStatus SortCurvePoints(const AcDbCurve* curve, AcGePoint3dArray& points);

// Breaks a drawing curve at the points: the curve is erased, the pieces are
// appended to model space and their ids to the list. The status of opening
// or splitting it, else eOk.
Acad::ErrorStatus CurveEntBreak(const AcDbObjectId& curve, const AcGePoint3dArray& points,
                                AcDbObjectIdArray& newIds);
// Sorts the points along the curve (in the caller's array), splits there and
// appends the pieces; the array's length afterwards.
int CurveEntBreak(AcDbCurve* curve, AcGePoint3dArray& points, AcArray<AcDbCurve*>& pieces);

// Splits the curve by the closed boundaries (void pointers to AcDbCurve);
// each piece, or a clone of the whole curve, goes to inside or outside.
// false only for a null curve.
bool SplitCurves(const AcArray<void*>& boundaries, AcDbCurve* curve, AcArray<void*>& inside,
                 AcArray<void*>& outside);
// The same for one boundary polyline; false for a null argument or a failing
// intersection.
bool SplitCurves(const AcDbPolyline* boundary, AcDbCurve* curve, AcArray<void*>& inside,
                 AcArray<void*>& outside);
// Splits a clone of the curve at the points in turn and appends the pieces;
// the part left after the last split point is the last piece.
void SplitCurves(AcDbCurve* curve, const AcGePoint3dArray& points, AcArray<void*>& pieces);

// A construction line at the points (sorted along it): lines between
// neighbours and two rays outward from the outer points.
void SplitXLine(const AcDbCurve* xline, AcGePoint3dArray& points, AcArray<void*>& pieces);
// Arcs of the circle from each point to the next, the last back to the first
// (points used in the order given).
void SplitCircle(const AcDbCurve* circle, AcGePoint3dArray& points, AcArray<void*>& arcs);

// A closed clone: an open lightweight polyline or spline whose ends are
// nearer than the tolerance is closed; null when the clone is not closed.
AcDbCurve* GetCloseCurve(const AcDbCurve* curve, double tolerance);

// A copy of the piece of the curve split at the points that passes within
// 0.01 of the point; null when none does.
AcDbCurve* FindPointInCurveSeg(const AcDbCurve* curve, const AcGePoint3dArray& splitPoints,
                               const AcGePoint3d& point);
// A copy of the first piece of the curve split at the split point that does
// not pass through the point; null when none.
AcDbCurve* FindPointNotInCurveSeg(const AcDbCurve* curve, const AcGePoint3d& splitPoint,
                                  const AcGePoint3d& point);

// Removes the parts of the curve inside the boundary (a curve wholly inside
// goes whatever eraseSource says). 1, or 0 when the boundary cannot be
// closed.
int TrimInsideCurve(const AcDbCurve* boundary, AcDbCurve* curve, bool eraseSource);
// Keeps the parts of the curve inside the boundary polyline as new entities
// in the drawing; the curve goes when asked. 1, or 0 for a circle, a
// boundary that cannot be closed or is no lightweight polyline.
int TrimOutsideCurve(const AcDbCurve* boundary, AcDbCurve* curve, bool eraseSource);
// Appends the parts of the curve inside the region to the array. 1, or 0
// when the boundary cannot be closed or an explode fails.
int TrimOutsideCurve(const AcDbCurve* boundary, AcDbRegion* region, const AcDbCurve* curve,
                     AcArray<void*>& pieces);
// Keeps the arcs of the circle inside the boundary polyline (appended to the
// drawing, their ids to the list); the circle goes. 1, or 0 when the boundary
// cannot be closed or is no lightweight polyline.
int TrimCircleOutsideCurve(const AcDbCurve* boundary, AcDbCircle* circle, AcDbObjectIdArray& newIds);
// As above without the ids; the circle goes only when asked.
int TrimCircleOutsideCurve_old(const AcDbCurve* boundary, AcDbCircle* circle, bool eraseSource);

// 1 when the point lies inside or on the closed curve's outline, else 0.
int IsInsideCurve(const AcDbCurve* closedCurve, const AcGePoint3d& point);
// 1 when the point lies inside or on the region's boundary, else 0.
int IsInsideCurve(const AcDbRegion* region, const AcGePoint3d& point);
// 1 when the entity lies inside the closed curve (or crosses it and
// crossing counts), else 0.
int IsInsideCurve(const AcDbCurve* closedCurve, const AcDbEntity* entity, bool crossingCounts);
// The region is the area: state -1 inside, 0 crossing, 1 outside (left as
// it was for a null argument or an open curve); 1 when inside, else 0.
int IsInsideCurve(const AcDbCurve* closedCurve, AcDbRegion* region, const AcDbEntity* entity, int& state);
// The entity test against the closed polygon through the points.
int IsInsideCurve(const AcGePoint3dArray& outline, AcDbObjectId entity, bool crossingCounts);
int IsInsideCurve(const AcGePoint3dArray& outline, ads_name entity, bool crossingCounts);

// 1 and the winding number of a closed polyline (+1 counter-clockwise, -1
// clockwise), or 0 with the out value unchanged.
int polyWindingNumber(const AcDbPolyline* polyline, int& winding);

// Whether the point lies on the left of the curve's direction at its closest
// point. The tolerance is not used.
bool IsLeftOfCurve(const AcDbCurve* curve, AcGePoint3d point, const AcGeTol& tol = AcGeContext::gTol);

} // namespace CurvePub

#pragma GCC visibility pop
