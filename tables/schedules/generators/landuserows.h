// The rows of the land-use table ("占地面积表") from land acquisition
// records, built once for both table modules: this module's generator
// (CDrawLandStkTable, from the ".zdmj" file or the caller's records), the
// land-use command of scheduleui and the report tables' land occupation
// table (from the land lines measured in the drawing) take them from here.
// One row a record: the stake written in its broken chain with its
// kilometre (DL::StakeToFullDimStr), the two widths, the area since the
// record before and the boundary points.
//
// The two tables show the numbers by rules of their own (the rule below).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/landstktable.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/zdmjfile.h"

#include "ge/gearrays.h"

namespace schedules {

// How a table shows the numbers of its rows.
struct LandUseRowsRule {
    // The decimals of the widths and areas; kStoredDecimals keeps every
    // number at six decimals (the table module formats them by its style
    // once the boundary points are known).
    static constexpr int kStoredDecimals = 6;
    int decimals = kStoredDecimals;
    // The first row shows no area (" ").
    bool firstAreaBlank = false;
};

// The table module's land-use table.
inline constexpr LandUseRowsRule kScheduleLandUseRule{};
// The report tables' land occupation table: the drawing's dimension
// decimals, the trailing zeros cut, no area on the first row.
inline constexpr LandUseRowsRule kReportLandUseRule{-1, true};

// The rows of the records (appended), and each record's stake to `stations`
// when given.
void LandUseRows(const HDM::CZdmjStakeArray& records, const CBrokenChain& brokenChain,
                 const CStakeDimBaseSet& stakeTexts, const LandUseRowsRule& rule, ZDMJBArray& rows,
                 AcGeDoubleArray* stations = nullptr);

} // namespace schedules

#pragma GCC visibility pop
