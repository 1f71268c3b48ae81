// The elevation of a board corner and its label: the elevation kept in the
// corner mark's record "JCKJDBG" (list 20001: the elevation, then the
// handle of its label) and shown by a single-line text on "PP-COM" at the
// label distance from the corner in the direction of the label angle.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbEntity;
class AcDbHandle;

namespace junctionwork {

// The elevation's text: its sign, the last `digits` figures of its whole
// part (none for 0 or fewer), the point and `decimals` decimals: 123.456
// with 1 and 3 is "3.456", with 0 ".456"; −12.5 with 1 and 1 is "-2.5".
CString FormatCornerElevation(double elevation, int digits, int decimals);
// A new label at the position (current text style, "PP-COM"); its handle.
bool CreateCornerLabel(AcDbHandle& handle, const AcGePoint3d& position, double elevation, double height, int digits,
                       int decimals, double rotation);
// Stores the elevation on the corner mark (open for write) and shows it: an
// existing label keeps its place and takes the new text, a corner without
// one gets a new label. A null elevation takes the elevation and the label
// away. True when an elevation was stored; false for an entity that is no
// circle.
bool SetCornerElevation(AcDbEntity* corner, const double* elevation, double height, int digits, int decimals,
                        double angle);

} // namespace junctionwork

#pragma GCC visibility pop
