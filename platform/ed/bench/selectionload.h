// The workload of the area selection benchmark, shared with the drawing
// benchmark: drawings of lines, bulged polylines, arcs, circles and texts at
// survey coordinates on a square grid (as densely at any size), and windows
// or crossings of about 100 entities spread over them.
#pragma once

namespace selectionbench {

// A fresh document holding n entities on a square grid 10 apart.
void GridDrawing(int n);
// Seconds per selection of `count` windows ("_W") or crossings ("_C") 100 m
// wide over the drawing of n entities, and how many entities they took on
// average.
double Selections(int n, const wchar_t* mode, int count, double& taken);

} // namespace selectionbench
