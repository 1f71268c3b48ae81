// What the shell's handlers share with the dialogs of other folders of the
// module: the current road's centre-line pieces, and the dialogs and the IP
// annotation the handlers run, each reached through a replaceable function
// (the module's own by default; tests put doubles in their place).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadlookup.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

class CWnd;
class SptIdEpt;
template <class TYPE, class ARG_TYPE> class CArray;

namespace routeplan::shell {

// The pieces of the current road, filled by "cgjksj" (cleared first, chain
// order) and "dmbzdm" (appended, selection order); the superelevation and
// section form dialogs turn stakes into places on the road with them.
AcDbObjectIdArray& RoadPieces();

// The cross-section form dialog: either on a file (`path` set, the file's
// road in `stakeCode` for ".hdm") or on a road (stakes, first piece, code).
struct SectionFormRequest {
    CWnd* parent = nullptr;
    CString path;
    CString stakeCode;
    double startStake = 0.0;
    double endStake = 0.0;
    AcDbObjectId firstPiece;
    bool flag = false;
};
// The dialog's read status: 0 it read the file, -1 it did not.
using SectionFormDialog = int (*)(const SectionFormRequest& request);
// The superelevation and widening design dialog on a road.
using SuperelevationDialog = void (*)(const AcDbObjectIdArray& pieces, double startStake, double endStake);
// The IP annotation of an ordered centre line.
using IpAnnotation = void (*)(const CArray<SptIdEpt, SptIdEpt&>& chain);

// Each setter puts the function in place (null: the module's own) and
// gives back the previous one.
SectionFormDialog SetSectionFormDialog(SectionFormDialog dialog);
SuperelevationDialog SetSuperelevationDialog(SuperelevationDialog dialog);
IpAnnotation SetIpAnnotation(IpAnnotation annotation);

int RunSectionFormDialog(const SectionFormRequest& request);
void RunSuperelevationDialog(const AcDbObjectIdArray& pieces, double startStake, double endStake);
void RunIpAnnotation(const CArray<SptIdEpt, SptIdEpt&>& chain);

// Stake codes in application filters take their wildcard characters
// literally.
using DL::EscapeWildcards;

} // namespace routeplan::shell

#pragma GCC visibility pop
