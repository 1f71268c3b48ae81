// The handler of the rows whose table is not in the module yet.
#include "reporttables/shell/lispfunctions.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace reporttables {

int ReportTablePendingFn() {
    acutPrintf(L"\n(%s): 此表格尚未提供。", LispFunctions().CurrentName());
    return RTNORM;
}

} // namespace reporttables
