// "cellnumbers_dywg": numbered regions defined one after another, with
// command echo and object snaps off while it runs.
#include "shell.h"

#include "cellnumbers/define/regiondef.h"

#include "modulekit/lispargs.h"

#include "roadcore/frame/roadrecords.h"

#include "ed/aced.h"

namespace cellnumbers::shell {

int DywgFn() {
    modulekit::LispArgs args(acedGetArgs());
    CKvSysVar echo(L"CMDECHO", 0);
    CKvSysVar snaps(L"OSMODE", 0);
    DefineRegions();
    return RTNORM;
}

} // namespace cellnumbers::shell
