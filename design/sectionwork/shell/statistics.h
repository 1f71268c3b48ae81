// The slope-protection statistics of hdm_drawtongjihupo: its dialog, which
// gives back the earthwork result file, the decimals and the stake range
// chosen, and the statistics table drawn from them. Both come with the
// module's quantity table share; until they are in place their stand-ins
// record the call (dialogs.h): the dialog's answers Cancel.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace sectionwork::shell {

// What CTongJiHuPoDlg holds after OK.
struct TongJiHuPoChoice {
    CString earthworkPath; // the earthwork result file, its records and protection definitions
    int decimals = 3;
    double start = 0, end = 0;
};
// The dialog, given the minimum slope height: IDOK with `choice`, or
// IDCANCEL. Null: the recording stand-in ("CTongJiHuPoDlg minHeight=<h>").
using TongJiHuPoDialog = int (*)(double minHeight, TongJiHuPoChoice& choice);
TongJiHuPoDialog SetTongJiHuPoDialog(TongJiHuPoDialog dialog);

// SlopeProtectionTable: builds and draws the table for the range from the
// earthwork file's records, stakes through the road's broken chains. Null:
// the recording stand-in ("SlopeProtectionTable <code> <rows> <decimals>
// <start> <end> <file>").
using SlopeProtectionTableDraw = void (*)(const CString& stakeCode, int rowsPerPage,
                                          const TongJiHuPoChoice& choice);
SlopeProtectionTableDraw SetSlopeProtectionTable(SlopeProtectionTableDraw draw);

} // namespace sectionwork::shell

#pragma GCC visibility pop
