// Slope lengths per stake and slope areas per stake interval, from a road's
// earthwork records (HDM::CEwkData, one a stake, ascending): the slope
// quantity tables' rows.
//
// A side's length at a stake is the sum over its slope components of the
// fill and of the cut lengths (slope face, or with `projected` the
// horizontal widths); shoulders, rectangular and trapezoidal ditches and
// retaining walls are left out, the intercepting ditch counts. A stake
// between two records is interpolated linearly; stakes within
// DL::GetDoublePrec(-1) of a record are that record. An interval's area is
// the average of its two ends' lengths times its distance.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/ewkfile.h"

#include "mfc/collections.h"

namespace sectionwork {

// The slope lengths of one stake and side (m).
struct BPUnit {
    double stake = 0;
    double fill = 0;
    double cut = 0;
};
using BPUnitArray = CArray<BPUnit, const BPUnit&>;

// One row of a side's table: the stake, the distance from the row before,
// the stake's lengths, the interval's average lengths and areas (m²). Row 0
// has no interval: its interval fields are 0.
struct BPTableData {
    double stake = 0;
    double distance = 0;
    double fill = 0;
    double cut = 0;
    double averageFill = 0;
    double averageCut = 0;
    double fillArea = 0;
    double cutArea = 0;
};
using BPTableDataArray = CArray<BPTableData, const BPTableData&>;

// Components that carry no slope surface: shoulders, rectangular and
// trapezoidal ditches, retaining walls.
bool IsSlopeLess(int type);
// Adds the absolute height differences of all the side's components (every
// kind) to `sum`; false for a side without components.
bool SideSlopeHeight(const HDM::CEwkDMDataArray& components, double& sum);
// The unit of one side's components at the stake; always true.
bool SumSideLengths(const HDM::CEwkDMDataArray& components, double stake, bool projected, BPUnit& unit);
// The index of the record at or just below the stake, which must lie within
// the records' stakes (the records not empty). Between two records the
// units are interpolated (`interpolated` set), else left as they were.
int InterpolateBPUnit(const HDM::CEwkDataArray& records, double stake, bool projected, BPUnit& left,
                      BPUnit& right, bool& interpolated);
// Appends the units of the range's start, every record inside it and its
// end (interpolated where they fall between records) to both arrays; true.
bool CollectBPUnits(const HDM::CEwkDataArray& records, double start, double end, bool projected,
                    BPUnitArray& left, BPUnitArray& right);
// The rows of one side's units; false (no row) without a unit.
bool BuildSideTableData(const BPUnitArray& units, BPTableDataArray& rows);
// Both sides' rows, the left first; true when both have rows.
bool BuildBPTableData(const BPUnitArray& left, const BPUnitArray& right, BPTableDataArray& leftRows,
                      BPTableDataArray& rightRows);

} // namespace sectionwork

#pragma GCC visibility pop
