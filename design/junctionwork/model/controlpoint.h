// Elevation control points: block references of "JCKKZD" on
// "PP-DL-JCKKZD" at (x, y, 0) whose design elevation lives only in their
// extended data "JCKBJKD" (list 20001 holding one real); the "BG"
// attributes show it with the drawing's dimension precision.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbBlockReference;
class AcDbCurve;
class AcDbEntity;

namespace junctionwork {

inline constexpr const wchar_t* kControlPointBlock = L"JCKKZD";
inline constexpr const wchar_t* kControlPointApp = L"JCKBJKD";
inline constexpr int kControlPointTag = 20001;
inline constexpr const wchar_t* kControlPointAttributeTag = L"BG";

// How a junction mark block is placed (InsertJunctionMarkBlock).
struct JunctionMarkBlock {
    double scale = 1;
    bool currentLayer = false; // the layer made current
    bool byLayer = false;      // the reference and its attributes coloured by layer
};

// The junction's mark block (the installation's "Commres\BLOCK\jckkzd.dwg")
// inserted at (x, y) with the mark's scale on the layer, and an attribute for each
// of its block's attribute definitions that is not constant: the
// definition's properties, its position and height scaled from the
// insertion point, holding the text. The reference comes back open for
// write for the caller to finish and close; null when the file could not be
// inserted (`inserted` then holds the insertion's answer, `path` the file)
// or the reference not opened.
AcDbBlockReference* InsertJunctionMarkBlock(const AcGePoint3d& at, const CString& text, const wchar_t* layer,
                                            const JunctionMarkBlock& mark, CString& path, int& inserted);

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
