// The drawing rows of the subgrade earthwork table from a road's earthwork
// results, built once for both table modules: this module's generator
// (CDrawSubgradeEwkTable) and the report tables' subgrade earth and rock
// table (CLuJiTuShiFangJSB) take them from here. One row a record: its
// areas, the interval to the next record with its cut (and the clearing,
// when asked) and fill by the average-end-area rule, the cut by class from
// the first proportion range that holds the station, what the classes yield
// as fill in place, the surplus and the deficit.
//
// The two tables read the results by rules of their own, which stay as they
// are (the rule below); everything else is one computation.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/ewkallocfile.h"
#include "schedules/kinds/ewkalloc.h"

#include "roadstore/ewkfile.h"

namespace schedules {

// Where the two tables differ in what they show.
struct SubgradeEwkRowsRule {
    // An interval neither of whose records has its section shows its first
    // record's areas as 0 (else the areas stay; the volumes are 0 either way).
    bool zeroAreasWithoutSection = false;
    // A counted interval's first record shows its two clearing areas in its
    // cut area whatever the clearing flag (else only with it).
    bool clearingAreaAlways = false;
    // A proportion range holds a station at its end (shifted down by the
    // rounding step) or, half-open, leaves it to the next range.
    bool rangeHoldsItsEnd = true;
    // The classes' use in place takes their loss percentage.
    bool useTakesLoss = false;
};

// The table module's subgrade earthwork table.
inline constexpr SubgradeEwkRowsRule kScheduleSubgradeEwkRule{};
// The report tables' subgrade earth and rock table.
inline constexpr SubgradeEwkRowsRule kReportSubgradeEwkRule{true, true, false, true};

// The rows of the records (appended): `clearing` adds the clearing volumes
// to the cut.
void SubgradeEwkDrawRows(const HDM::CEwkDataArray& records, const EarthProArray& proportions,
                         const SoilFactor& factors, bool clearing, const SubgradeEwkRowsRule& rule,
                         TsfjsDrawArray& rows);

} // namespace schedules

#pragma GCC visibility pop
