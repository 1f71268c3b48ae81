// "cellnumbers_tjwg": the totals table of a region the user names, drawn on
// "PP-TF-TFBZ"; command echo and object snaps are off while it runs.
#include "shell.h"

#include "cellnumbers/regions/regionnumbers.h"
#include "cellnumbers/totals/totalstable.h"

#include "modulekit/lispargs.h"

#include "roadcore/frame/roadrecords.h"

#include "ed/aced.h"

namespace cellnumbers::shell {

int TjwgFn() {
    modulekit::LispArgs args(acedGetArgs());
    CKvSysVar echo(L"CMDECHO", 0);
    CKvSysVar snaps(L"OSMODE", 0);
    const int number = AskRegionNumber(L"\n输入要统计的区域编号", true);
    if (number < 0) return RTNORM;
    const CString name = RegionName(number);
    AcDbObjectId boundary;
    if (!FindRegionBoundary(name, boundary)) return RTNORM;
    MakeGridLayer(L"PP-TF-TFBZ");
    DrawTotalsTable(name, boundary);
    return RTNORM;
}

} // namespace cellnumbers::shell
