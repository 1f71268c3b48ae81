// Elevation control points: block references of "JCKKZD" on
// "PP-DL-JCKKZD" at (x, y, 0) whose design elevation lives only in their
// extended data "JCKBJKD" (list 20001 holding one real); the "BG"
// attributes show it with the drawing's dimension precision.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbCurve;
class AcDbEntity;

namespace junctionwork {

inline constexpr const wchar_t* kControlPointBlock = L"JCKKZD";
inline constexpr const wchar_t* kControlPointApp = L"JCKBJKD";
inline constexpr int kControlPointTag = 20001;
inline constexpr const wchar_t* kControlPointAttributeTag = L"BG";

// The block scale of the drawing: scale / 1000, 1 when it has none.
double ControlPointScale();
// The decimals of elevation texts: the drawing's dimension precision (the
// last one read, 3 before any).
int ControlPointPrecision();
// A control point at (x, y, 0) with elevation z, the block brought in from
// the installation when the drawing lacks it. False when the reference
// does not open or the block is not there.
bool InsertControlPointBlock(const AcGePoint3d& point, AcDbObjectId* made = nullptr);
// x, y of the insertion point and z from the extended data; false for an
// entity that is no block reference or has no elevation.
bool GetControlPoint(const AcDbEntity* entity, AcGePoint3d& point);
// Stores z, moves the block (and its attributes) to (x, y, 0) and rewrites
// its "BG" texts. The entity is open for write.
bool SetControlPoint(AcDbEntity* entity, const AcGePoint3d& point);
// The index of the first point within 0.001 of the point, -1 when none.
int FindPointIndex(const AcGePoint3dArray& points, const AcGePoint3d& point);
// Appends the control points lying on the curve (within 0.05 in plan, and
// between its ends unless it is a circle), projected onto it with their
// elevations. Always true.
bool GetControlPointsOnCurve(const AcDbCurve* curve, AcGePoint3dArray& points);

} // namespace junctionwork

#pragma GCC visibility pop
