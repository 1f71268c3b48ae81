// Region numbers of an earthwork grid drawing. A numbered region is found by
// its number marker: a block reference on "PP-TF-BH" carrying "WGBH" data
// ({, extents text, boundary handle, picked point, 0.0, number, }) and the
// region name "A<number>" as an application of its own.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbExtents;

namespace cellnumbers {

// The layer and the application of the number markers.
inline constexpr const wchar_t* kMarkerLayer = L"PP-TF-BH";
inline constexpr const wchar_t* kMarkerApp = L"WGBH";
// The other layers of an earthwork grid: region boundaries and their
// pieces, grid lines, the layer kept in sight while a region is picked, and
// cell corner points and cell markers.
inline constexpr const wchar_t* kBoundaryLayer = L"PP-TF-BJ";
inline constexpr const wchar_t* kGridLayer = L"PP-TF-WG";
inline constexpr const wchar_t* kOutlineLayer = L"PP-TF-DTQ";
inline constexpr const wchar_t* kPointLayer = L"PP-TF-PT";
// The application naming the region of each boundary piece.
inline constexpr const wchar_t* kPieceApp = L"BH";

// "A<number>": the application every entity of the region carries.
CString RegionName(int number);

// The 1070 "WGBH" values of every marker of the drawing, in selection
// order (a marker without one adds nothing).
std::vector<int> RegionNumbers();

// Asks for a region number (positive whole numbers only, Enter takes the
// default). mustExist: the number must be one of the markers' (default the
// smallest; no marker at all: a message and -1); else it must be new
// (default the largest plus one, or 1). A refused number is said and asked
// again. -1 on cancel.
int AskRegionNumber(const wchar_t* prompt, bool mustExist);

// The boundary of the region whose name is given, through the handle its
// first marker holds; false when there is no marker or the handle leads to
// no object.
bool FindRegionBoundary(const wchar_t* regionName, AcDbObjectId& boundary);

// Makes the extents grown by a quarter of their size on each side the
// current view and appends every entity of the drawing that passes the
// filter to ids, in selection order. Always true.
bool SelectInRegionView(AcDbObjectIdArray& ids, const AcDbExtents& extents, const resbuf* filter);

// The index of the last element equal to value, or -1.
int LastIndexOf(int value, const std::vector<int>& numbers);

// Replaces the entity's data of one application by the chain (taken over;
// its first item is the 1001 application name, registered here). False
// when the entity cannot be opened for write.
bool WriteAppData(AcDbObjectId id, resbuf* chain);
// The entity's handle as text; empty for a null id.
CString HandleText(AcDbObjectId id);
// Adds the pieces of an exploded curve (entities in no drawing yet, taken
// over) to the current space and gives their ids in order; a piece the
// drawing refuses is deleted and left out.
AcDbObjectIdArray AppendPieces(const AcDbVoidPtrArray& pieces);
// Makes the layer current, from the layer standard when it holds the name,
// else a plain layer of that name (made when missing).
void MakeGridLayer(const wchar_t* name);

} // namespace cellnumbers

#pragma GCC visibility pop
