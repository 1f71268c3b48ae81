// The drawer of the direction arrow.
#include "routeplan/alignment/directionarrow.h"

namespace routeplan::alignment {

namespace {
DirectionArrowDrawer g_drawer = nullptr;
}

// Returning the replaced drawer lets a caller install its own for a while and then put the old one
// back. The pointer is one shared by the whole process.
DirectionArrowDrawer SetDirectionArrowDrawer(DirectionArrowDrawer drawer) {
    const DirectionArrowDrawer previous = g_drawer;
    g_drawer = drawer;
    return previous;
}

AcDbObjectId DrawDirection(const AcGePoint3d& base, const AcGeVector3d& direction) {
    return g_drawer != nullptr ? g_drawer(base, direction) : AcDbObjectId::kNull;
}

} // namespace routeplan::alignment
