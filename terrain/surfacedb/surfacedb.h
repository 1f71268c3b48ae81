// surfacedb: the terrain model extension's two functions on a triangulated
// terrain.
//
// MinimizeFlatTriangles removes flat triangles (three vertices of exactly
// one elevation, all on one contour line) from a terrain triangulated from
// contour lines, by flipping edges that are neither contour segments nor on
// the hull. WriteTinStructure writes every triangle of a terrain as a
// structure text of polyhedra, polygons and points.
//
// The caller keeps the terrain and the contour arrays; MinimizeFlatTriangles
// changes the terrain in place, WriteTinStructure only reads it.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"

class CTin;

namespace surfacedb {

// Removes flat triangles from `tin`. `contours` holds one AcGePoint3dArray*
// a contour line; a contour's elevation is the z of its first point. The
// four trailing values are not read (the road library passes 1, 0, 0, 0).
// Returns the number of triangles removed; 0 for a null terrain or contour
// list.
int MinimizeFlatTriangles(CTin* tin, AcGeVoidPointerArray* contours, int = 1, int = 0, int = 0, int = 0);

// Writes the terrain's triangles to the text file at `path` (replaced
// through a temporary file). Returns the writer's result: false when the
// file could not be written (an existing file is then kept) or the terrain
// is null.
bool WriteTinStructure(CTin* tin, const wchar_t* path);

} // namespace surfacedb

#pragma GCC visibility pop
