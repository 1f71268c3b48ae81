/*
 * Scales the area search setting into run tolerances; the network's is a third of the region's.
 */
#include "cellnumbers/search/searchtol.h"

namespace cellnumbers {

double NetworkTolerance(double areaSearchTol) {
    return areaSearchTol / 3 * kSearchScale / 1000;
}

double RegionTolerance(double areaSearchTol) {
    return areaSearchTol * kSearchScale / 1000;
}

} // namespace cellnumbers
