// The limits of the channelising islands checked before anything is
// filleted: type d (two kerb return arcs and a crossing road's centre line).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace planworks {

// The six values of an island between three lines (types c and d): entry
// and exit lane widths, the third lane's width, entry, exit and corner
// radii (metres).
struct IslandCornerValues {
    double W1 = 3;
    double W2 = 3;
    double W = 3;
    double R1 = 1;
    double R2 = 1;
    double R = 3;
};

// The tangent points of a type d island's three fillets: R1's on the entry
// arc offset and on the centre line offset, R2's likewise on the exit arc
// offset, R's on the entry and exit arc offsets.
struct IslandTangentPoints {
    AcGePoint3d T1A, T1L, T2A, T2L, TRA1, TRA2;
};

// Type d: whether R1, R2 and R fit between the entry and exit arc offsets
// and the centre line offset, every tangent point found before anything is
// filleted. The corner centre comes from the law of cosines on the two
// offset circles grown by R. False with the reason in `message`; a centre
// line that is a polyline is not checked (printed, true, the points kept).
bool CheckIslandD(const IslandCornerValues& values, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                  AcDbObjectId centreOffset, IslandTangentPoints& tangents, CString& message);

} // namespace planworks

#pragma GCC visibility pop
