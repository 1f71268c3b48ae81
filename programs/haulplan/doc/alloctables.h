// The five earthwork allocation tables, each written into the active sheet
// of a workbook: 152 the earthwork quantity calculation table (one row per
// segment with its cut by class, fill, and what its allocations used,
// carried, borrowed and wasted), 153 the per-kilometre earthwork table, 154
// the per-kilometre haul (volume × distance, m³·km, by the kilometre of the
// source, with the job's total), 156 the haul volumes of the operation list
// and 158 the borrow and spoil pits.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include "roadstore/excelbase.h"

namespace haulplan {

// floor(x / 1000): -0.5 and -1000 lie in kilometre -1, 999.9 in 0, 1000 in 1.
int KmIndex(double x);

void WriteQuantityTable(CExcelBase& excel, const CAllocationManager& model);     // 152
void WriteKilometreTable(CExcelBase& excel, const CAllocationManager& model);    // 153
void WriteKilometreHaulTable(CExcelBase& excel, const CAllocationManager& model); // 154
void WriteHaulVolumeTable(CExcelBase& excel, const CAllocationManager& model);   // 156
void WritePitTable(CExcelBase& excel, const CAllocationManager& model);          // 158

// The table command: starts the spreadsheet application hidden, adds a
// workbook of the title, fills it, shows it and lets go of it; false when
// the application cannot be started (it reports that itself) or, for 153,
// when the job has no stake record.
bool ShowAllocationTable(UINT command, const CAllocationManager& model);

} // namespace haulplan

#pragma GCC visibility pop
