// The earthwork totals of a numbered region: the fill ("TF") and cut ("WF")
// of its cell markers and of its slope pieces, drawn as a table of 4 columns
// by 3 rows at a corner the user picks.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace cellnumbers {

// Adds the "TF" and "WF" values (1040, a missing one counts 0) of the
// region's cell markers (slope false: block references on "PP-TF-PT"
// carrying the region name) or of its slope pieces (slope true: lines and
// arcs on "PP-TF-BJ" whose "BH" names the region) to fill and cut; the view
// is zoomed around the boundary. False, sums unchanged, when the boundary
// cannot be opened.
bool SumRegionEarthwork(double& fill, double& cut, const wchar_t* regionName, AcDbObjectId boundary, bool slope);

// Totals the region (the view put back afterwards), asks for the table's
// top-left corner and draws the table on the current layer. False when no
// corner was given.
bool DrawTotalsTable(const wchar_t* regionName, AcDbObjectId boundary);

} // namespace cellnumbers

#pragma GCC visibility pop
