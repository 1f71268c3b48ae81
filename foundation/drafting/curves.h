// Geometric queries on entities of the drawing: intersections, curve length,
// points along curves, division and measuring, mark points of lines and
// arcs, a parallel test and point sorting.
#pragma once

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"

class AcDbExtents;
template <class TYPE, class ARG_TYPE> class CArray;

namespace KV {

// The entity's extents; 1 on success, 0 when it cannot be opened or has none.
int GetEntBound(const ads_name entity, AcDbExtents& extents);
int GetEntBound(AcDbObjectId id, double min[3], double max[3]);

// The intersections of a with b in the world XY plane, self-intersections of
// either removed; the number of points left (0 on failure).
int GetEntIntersect(const ads_name a, const ads_name b, AcGePoint3dArray& points);
// The intersections of a with b in the given extension mode, projected on
// the world XY plane; the number of points, -1 on failure.
int IntersectWith(AcDbObjectId a, AcDbObjectId b, AcDb::Intersect extend, AcGePoint3dArray& points);

bool GetCurveLength(AcDbObjectId curve, double& length);
// The points at distances 0, step, 2 step ... up to the length. False for a
// non-curve, fewer than one part or a step that is not positive.
bool DivideCurve(AcGePoint3dArray& points, AcDbObjectId curve, double parts);
bool MeasureCurve(AcGePoint3dArray& points, AcDbObjectId curve, double step);
bool GetARCVertex(const ads_name arc, double centre[3], double start[3], double end[3]);
// Start, end, middle point, direction at the middle and length of a LINE or
// an ARC; true for any entity (only lines and arcs fill the outputs).
bool GetLAMarkPoint(const ads_name entity, double start[3], double end[3], double mid[3], double& angle,
                    double& length);

// Line a1-a2 parallel to line b1-b2 within the tolerance (directions
// compared modulo pi, 0 and pi being the same direction).
bool IsLinesPX(AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2, double tolerance);
bool IsPointEQ(const double p[3], const double q[3], double tolerance);
// Stable ascending sort by x (0), y (1) or z (2); other keys change nothing.
void SortCArrayAcGePoint3d(int key, CArray<AcGePoint3d, const AcGePoint3d&>& points);

} // namespace KV
