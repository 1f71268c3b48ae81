// The closed-boundary geometry behind trimming and breaking: the point in
// region test, the side of an entity that is no curve and the pieces of a
// curve cut at the boundary.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ge/gearrays.h"

namespace polyquery {

// Whether p lies inside the closed boundary (a point on it counts as
// inside); a fitted or splined 2-D polyline contains nothing.
bool InsideClosedCurve(const AcDbCurve* boundary, const AcGePoint3d& p);
// How the curve runs at t relative to the ray direction d about the
// normal n: 0 or 1 for either side, 2 when it cannot be told.
int CrossingSide(const AcDbCurve* curve, double t, const AcGeVector3d& d, const AcGeVector3d& n);
// The side of an entity that is no curve: 1 outside, -1 inside, 0 crossing;
// false when it cannot be placed.
bool ClassifyEntity(const AcDbCurve* boundary, const AcDbEntity* entity, int& side);
// Cuts the curve at the boundary into new pieces (not in the database),
// sorted into the inside and outside lists; false for a missing or open
// boundary.
bool SplitByBoundary(const AcDbCurve* boundary, const AcDbCurve* curve, AcDbVoidPtrArray& inside,
                     AcDbVoidPtrArray& outside);
// Orders the points along the curve.
void SortByCurveParam(const AcDbCurve* curve, AcGePoint3dArray& points);
// Drops each value closer than tolerance to the one after it.
void RemoveNearDuplicates(AcGeDoubleArray& params, double tolerance);
// Deletes the entities of the list (not in the database) and empties it.
void DeletePieces(AcDbVoidPtrArray& list);
// Adds the entity to the current space of the working database.
Acad::ErrorStatus AppendToCurrentSpace(AcDbEntity* entity, bool close, AcDbObjectId& id);

} // namespace polyquery

#pragma GCC visibility pop
