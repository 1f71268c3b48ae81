// The plan drawing module's road builder, as both sides see it: the module
// exports `_CreateRoadByHdm` with C linkage; the form dialog's preview loads
// the module for one call, looks the export up by name and frees the module
// again.
//
// The builder copies the stake model and the form file (neither is changed),
// builds the road's plan from the forms and appends the entities it made to
// `created`: entities of no drawing, which the caller owns and deletes.
// True when the road was built.
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"

class CRoadStake;

namespace HDM {
class CHdmDataFile;
}

// The module, named as the host names its modules.
inline constexpr const wchar_t* kPlanWorksModule = L"planworks.arx";
// The export's name as the module's export table holds it.
inline constexpr const char* kCreateRoadByHdmExport = "_CreateRoadByHdm";

extern "C" {
using CreateRoadByHdmFn = bool (*)(const CRoadStake& stakes, HDM::CHdmDataFile& forms,
                                   AcArray<void*>* created);
bool _CreateRoadByHdm(const CRoadStake& stakes, HDM::CHdmDataFile& forms, AcArray<void*>* created);
}

#pragma GCC visibility pop
