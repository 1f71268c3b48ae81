// The slope-protection statistics of hdm_drawtongjihupo: its dialog
// (slopetables' CTongJiHuPoDlg), which gives back the earthwork result file,
// its records, the statistics segments with their bands, the decimals and
// the stake range chosen, and the tables drawn from them (slopetables'
// CTongJiHuPoTable). Tests put their own in place.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/tongjihupotable.h"

#include "roadstore/ewkfile.h"

#include "mfc/cstring.h"

namespace sectionwork::shell {

// What CTongJiHuPoDlg holds after OK.
struct TongJiHuPoChoice {
    CString earthworkPath; // the earthwork result file
    HDM::CEwkDataArray records;
    sectionwork::fhDlgDataArray segments; // with their bands and materials
    int decimals = 3;
    double start = 0, end = 0;
};
// The dialog, given the minimum slope height: IDOK with `choice`, or
// IDCANCEL. Null: CTongJiHuPoDlg over the CAD frame.
using TongJiHuPoDialog = int (*)(double minHeight, TongJiHuPoChoice& choice);
TongJiHuPoDialog SetTongJiHuPoDialog(TongJiHuPoDialog dialog);

// The tables of the segments over the range, stakes through the broken
// chains of the road of that stake code. Null: CTongJiHuPoTable.
using SlopeProtectionTableDraw = void (*)(const CString& stakeCode, int rowsPerPage,
                                          const TongJiHuPoChoice& choice);
SlopeProtectionTableDraw SetSlopeProtectionTable(SlopeProtectionTableDraw draw);

} // namespace sectionwork::shell

#pragma GCC visibility pop
