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

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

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

// A row's six class volumes as a table shows them to `decimals`: each
// rounded, the rounding's difference from the rounded cut put on the
// largest class, so that the classes shown add up to the cut shown. All 0
// for a row without classes.
std::array<double, 6> ShownClassVolumes(const CTsfjsDrawData& row, int decimals);

// What a row of the subgrade earthwork table shows of its cut and fill, for
// both table modules, so that each side balances as it is read. A class is
// shown where its share is not 0, its volume as ShownClassVolumes gives it;
// the rock in place is shown in a row with rock beyond a thousandth of a
// cubic metre, the rock surplus unless the row has no rock and none is left.
// The surplus is the classes shown less the use shown (a row without classes
// keeps its surplus), the deficit the fill shown less what the use shown
// made. Volumes to `decimals`, class volumes to `classDecimals`.
struct ShownQuantities {
    bool classed = false; // the row has its six classes
    std::array<bool, 6> classShown{};
    std::array<double, 6> classVolumes{};
    bool rockInPlace = false;
    bool rockSurplusShown = true;
    double soilSurplus = 0.0, rockSurplus = 0.0, deficit = 0.0;
};
ShownQuantities ShownBalance(const CTsfjsDrawData& row, int decimals, int classDecimals);

// Splits every interval of the rows that runs across a whole kilometre of
// the chain (no row stands there) at that kilometre: a row without a
// section is put in at its station, and the interval's volumes are shared
// between the two parts by their lengths, so that a kilometre's subtotal
// covers that kilometre. Gives the stations put in.
std::vector<double> SplitAtKilometres(TsfjsDrawArray& rows, const CBrokenChain& chain);

// The intervals (start, end) of the rows that have no classes, a row of a
// length a stretch.
std::vector<std::pair<double, double>> UnclassedIntervals(const TsfjsDrawArray& rows);

// The message telling that the classes of those intervals are missing, each
// named by its stakes as `stake` writes them; empty for none.
CString UnclassedText(const std::vector<std::pair<double, double>>& intervals,
                      const std::function<CString(double)>& stake);

// The message telling that the stretches of those intervals (of the
// allocation file) took the default class shares, named as above; empty for
// none.
CString DefaultClassText(const std::vector<std::pair<double, double>>& intervals,
                         const std::function<CString(double)>& stake);

} // namespace schedules

#pragma GCC visibility pop
