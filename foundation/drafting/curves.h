// Geometric queries on entities of the drawing: intersections, curve length,
// points along curves, division and measuring, mark points of lines and
// arcs, a parallel test and point sorting.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"

class AcDbExtents;
class AcDbPolyline;
template <class TYPE, class ARG_TYPE> class CArray;

namespace KV {

// In and out record of GetBEntityRect; zero-initialised by its users.
struct bEntityRectStruct {
    AcGePoint2d lowerLeft;
    AcGePoint2d lowerRight;
    AcGePoint2d upperLeft;
    AcGePoint2d upperRight;
    AcGePoint2d centre;
    AcGePoint2d extMin;
    AcGePoint2d extMax;
    unsigned char flags; // bit 0: expandX given, bit 1: expandY given
    double expandX;
    double expandY;
    bool aboutCentre;
};

// The rectangle of a block reference, multi-line or single-line text,
// attribute, shape or rotated dimension in its own orientation; false for
// other entities. The user's entity is never changed.
bool GetBEntityRect(AcDbObjectId id, bEntityRectStruct* rect);
// The rectangle around a text with margins: base (lower left), lower right,
// upper right, upper left and centre. 0 on success, 1 for no text.
// A closed outline (not in the drawing) through the entity's rectangle, or
// null; the caller deletes it.
AcDbPolyline* RectOutline(AcDbObjectId id);
int GetTextRect(const ads_name text, double marginX, double marginY, double base[3], double lowerRight[3],
                double upperRight[3], double upperLeft[3], double centre[3]);

// The entity's extents; 1 on success, 0 when it cannot be opened or has none.
int GetEntBound(const ads_name entity, AcDbExtents& extents);
int GetEntBound(AcDbObjectId id, double min[3], double max[3]);

// The intersections of a with b in the world XY plane, self-intersections of
// either removed; the number of points left (0 on failure).
int GetEntIntersect(const ads_name a, const ads_name b, AcGePoint3dArray& points);
// The intersections of a (a text, block reference or dimension as its
// rectangle) with b in the given extension mode, projected on the world XY
// plane, self-intersections removed; appended to `points`. The number of
// points, -1 on failure.
int IntersectWith(AcDbObjectId a, AcDbObjectId b, AcDb::Intersect extend, AcGePoint3dArray& points);

// The union of the extents of a selection set's members, or of the ids.
int GetEntBound(const ads_name selectionSet, double min[3], double max[3]);
int GetEntBound(const AcDbObjectIdArray& ids, AcGePoint3d& min, AcGePoint3d& max);

bool GetCurveLength(AcDbObjectId curve, double& length);
// The point `dist` along the curve from the foot of `point`, towards the
// curve's right-hand direction.
bool GetRightPointAtDist(AcDbObjectId curve, const AcGePoint3d& point, double dist, AcGePoint3d& out);
// Splits the curve at the points (their nearest curve points); with
// eraseSource the source goes once the pieces are made, with addPieces the
// pieces are appended to model space and their ids returned.
bool Break(AcDbObjectId curve, const AcGePoint3dArray& points, bool eraseSource, AcDbObjectIdArray& newIds,
           bool addPieces);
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

#pragma GCC visibility pop
