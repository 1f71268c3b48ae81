// Board lines drawn by hand: lines parallel to a picked base line at a
// chosen distance on either side up to picked points, and lines square to a
// board line at a chosen spacing over a chosen half width; both end by
// offering to trim the new lines to the junction boundary.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace junctionwork {

// False when the user ends before a base point was given.
bool CreateBoardsByOffset(AcDbObjectId boundary);
// False when the user ends before the first line was drawn.
bool CreateBoardsByPerpendicular(AcDbObjectId boundary);
// A distance as the prompts show it: "%f" without trailing zeros and point.
CString FormatBoardDistance(double distance);

} // namespace junctionwork

#pragma GCC visibility pop
