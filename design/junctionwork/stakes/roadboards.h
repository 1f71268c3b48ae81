// Boards laid along one road between two stakes: board lines on
// "PP-DL-JCKBK" parallel to the road's centre line at the board width and
// across it at the board length, lane group by lane group after the road's
// plan section and each group's cross fall.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbCurve;

namespace junctionwork {

// The plan section of a road by its number of board kinds (both sides):
// one carriageway (two or four kinds), two carriageways (six), a central
// carriageway with a slow lane each side (eight), two carriageways with a
// slow lane each (ten).
enum BoardPartitionMode : int {
    kSingleCarriageway = 0,
    kSingleCarriagewayWithVerge = 1,
    kTwoCarriageways = 2,
    kCentralWithSlowLanes = 3,
    kTwoWithSlowLanes = 4,
};
// False for a number of kinds that names none of them.
bool GetBoardPartitionMode(int kinds, BoardPartitionMode& mode);

// Copies the centre line between the two points (the pieces in stake order)
// onto "PP-DL-JCKBK"; `out` (a new set the caller frees) holds the copies.
bool CopyCenterLineBetween(const ads_name pieces, const AcGePoint3d& start, const AcGePoint3d& end, ads_name out);
// Transverse board lines along the curve every `length` and at its end,
// `left` to the left of its direction and `right` to its right.
void DrawCrossBoardLines(const AcDbCurve* curve, double length, double left, double right);
// The curve's two ends; true.
bool GetCurveEnds(const ads_name entity, AcGePoint3d& start, AcGePoint3d& end);
// A clone of the entity on the layer in model space; true.
bool CloneEntityToLayer(const ads_name entity, const wchar_t* layer);
// Of the three entities a fence along a bus bay's edge meets: A, the end of
// the first that lies off both ends of the third (by more than 0.001), B
// the same of the second; false when either has none.
bool FindBayChordEnds(const ads_name entities, AcGePoint3d& a, AcGePoint3d& b);
// Erases the entity; a failure is ignored.
void EraseEntityByName(const ads_name entity);
bool SetEntityLayer(AcDbObjectId entity, const wchar_t* layer);

// "dl_roadpartitionboard": boards along a picked road between two stakes;
// nil at once when called with an argument, no value otherwise.
int RoadPartitionBoardFn();

} // namespace junctionwork

#pragma GCC visibility pop
