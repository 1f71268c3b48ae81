// A custom slope component taken from curves the user drew at 1:1 in the
// drawing: lines, arcs and lightweight polylines joined end to end, read
// from left to right into the straight and arc segments of a CCustomSlope.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/customslope.h"

#include "roadcore/curvepub/sptidept.h"

#include "mfc/collections.h"

class CXTPPropertyGrid;

// Appends a segment for every piece of the chain, in chain order: a line
// gives its run (always positive) and its rise in the chain's direction; an
// arc its radius, length and own angles; a polyline its children, taken in
// reverse when it runs against the chain. Pieces of other kinds add nothing.
void AddChainSegments(CCustomSlope& slope, const CArray<SptIdEpt, SptIdEpt&>& chain);

// The command of the style page: shows the drawing rules on the command
// line, asks for the curves ("请选择曲线:"), chains them rightwards and, when
// not all of them join, shows the joined ones red and asks whether to take
// them (their own colours come back either way), then asks for the name.
// The new component, bound to the grid and owned by the caller; nullptr when
// a step was cancelled or refused (the drawing then keeps its colours).
CCustomSlope* CustomSlopeFromCurves(CXTPPropertyGrid* grid);

#pragma GCC visibility pop
