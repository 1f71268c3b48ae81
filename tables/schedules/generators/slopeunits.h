// The slope lengths of both sides of a road at its earthwork stations within
// a range, built once for both table modules: the slope area table of this
// module (CDrawSlopeAreaTable) and the report tables' side slope area table
// take their rows from these units. One unit a station of the earthwork
// results from the range's start to its end, with an interpolated unit where
// the range begins or ends between two stations. Shoulders, ditches and
// retaining walls are no slope; a station without its section elements has
// no slope length.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/ewkfile.h"

#include "mfc/collections.h"

namespace schedules {

// The slope lengths of one side at one station.
struct SlopeUnit {
    double m_stake = 0.0;
    double m_fill = 0.0;
    double m_cut = 0.0;
};
using SlopeUnitArray = CArray<SlopeUnit, const SlopeUnit&>;

// The slope lengths of one side's elements at the station (along the slope
// face, or projected).
SlopeUnit SlopeUnitOf(const HDM::CEwkDMDataArray& elements, double stake, bool projected);

// The record at x (-1 without records): the first at or below the first
// station, the last at or beyond the last; between two records the units at x
// interpolated (`interpolated` set) and the earlier record's index.
int SlopeUnitAt(const HDM::CEwkDataArray& results, double x, bool projected, SlopeUnit& left, SlopeUnit& right,
                bool& interpolated);

// Both sides' units from first to last (appended); false without records.
bool SlopeUnits(const HDM::CEwkDataArray& results, double first, double last, bool projected, SlopeUnitArray& left,
                SlopeUnitArray& right);

} // namespace schedules

#pragma GCC visibility pop
