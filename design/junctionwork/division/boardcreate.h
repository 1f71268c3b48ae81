// Board creation: "dljck_createboard" with its six automatic methods (the
// kerb mid point methods, the grids and the roundabout rings) behind the
// automatic board division dialog, and the two board-line commands.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"

namespace junctionwork {

// True when each ridge line has exactly two of the first four points on its
// left.
bool CheckKerbMidpoints(AcDbObjectId mainRidge, AcDbObjectId secondRidge, const AcGePoint3dArray& points);
// The four kerb mid points picked by the user; false when one was not
// given (the marks drawn meanwhile go in every case).
bool PickKerbMidpoints(AcGePoint3dArray& points);
// "dljck_createboard" 0 | 1 | 2: the dialog's method, lines by offset,
// lines square to a board line.
int CreateBoardFn();

} // namespace junctionwork

#pragma GCC visibility pop
