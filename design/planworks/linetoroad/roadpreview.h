// The road builder other modules call by name: `_CreateRoadByHdm` builds the
// plan of a road (edges, boards, width transitions) from its stake model and
// the sections of a section file, hands back unattached clones of
// everything built and leaves the drawing as it was. Neither argument is
// changed: the work is done on copies.
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"

class CRoadStake;

namespace HDM {
class CHdmDataFile;
}

extern "C" {
// True when the road was built; `created` receives the clones (the caller
// deletes them). False for sections that do not pass the section check
// (fewer than two, outside the road, ...) or a conversion that failed, the
// drawing then undone to where it was.
bool _CreateRoadByHdm(const CRoadStake& stakes, HDM::CHdmDataFile& forms, AcArray<void*>* created);
}

#pragma GCC visibility pop
