// The pick benchmark's workload: drawings of many lines under a draw-order
// table, and of many solid fills with lines over them, at survey
// coordinates, picked by point as a user picks them.
#pragma once

namespace selectionbench {

// A fresh document of n lines 10 apart on a square grid, a tenth of them
// moved to the top by the draw-order table; the view shows it whole.
void LineDrawing(int n);
// A fresh document of n solid hatch tiles 1 m square on a square grid and a
// line over every fourth row; the view is such that the pick box holds
// every tile.
void FillDrawing(int n);
// Seconds per pick by point ((ssget POINT), or acedSSNearest of the whole
// drawing when `nearest`) at `count` points spread over the drawing, and
// how many of the picks found something.
double Picks(int count, bool nearest, int& found);

} // namespace selectionbench
