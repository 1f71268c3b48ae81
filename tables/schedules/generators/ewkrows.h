// The rows of the earthwork calculation table ("土方计算表"), built once for
// both table modules: the table generator of this module (CDrawEwkTable) and
// the report tables' earthwork table take them from here. One row a station
// of the earthwork result records, with the fill and cut areas the count type
// chooses at the station and the fill and cut volumes of the interval to the
// next station by the average-end-area rule. A station on a whole kilometre
// past the range's start closes a kilometre block and carries its sums; the
// last row carries the table's totals and the last block's sums.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ewktable.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "ge/gearrays.h"

namespace schedules {

// What the earthwork rows are built of.
struct EwkRowsInput {
    // The station records, in station order, already kept to the range.
    const HDM::CEwkDataArray* records = nullptr;
    // The count type: 0 all components, 1 to 6 one component, 7 the clearing
    // (split into the fill and cut sections' clearing, or all of it as cut).
    int countType = 0;
    bool clearingSplit = false;
    // The range's start: a kilometre station at it or before is no
    // kilometre row.
    double rangeStart = 0.0;
    // The decimals of every number text.
    int decimals = 3;
    // The stake texts: a station written in its broken chain, labelled by
    // these stake settings with its kilometre (DL::StakeToFullDimStr).
    const CBrokenChain* brokenChain = nullptr;
    const CStakeDimBaseSet* stakeTexts = nullptr;
};

// The fill (T) and cut (W) area of a record for the count type (see
// EwkRowsInput); `alternative` takes the record's second clearing pair.
// Another type leaves both as they are.
void EwkStationAreas(const HDM::CEwkData& record, int countType, bool clearingSplit, bool alternative, double& T,
                     double& W);

// Whether the stake, written in its broken chain, lies within the drawing's
// precision step of a whole kilometre (on either side).
bool AtWholeKilometre(const CBrokenChain& brokenChain, double stake);

// The rows of the records (none without a record), and the station of each
// row when `stations` is given.
TFJSBArray BuildEwkRows(const EwkRowsInput& input, AcGeDoubleArray* stations = nullptr);

} // namespace schedules

#pragma GCC visibility pop
