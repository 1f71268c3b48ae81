// The module's entry point: no commands of its own; the LISP functions are
// defined in every drawing as it loads, each row on its own, and removed as
// it closes.
#include "shell.h"

#include "cutfill/earthwork/earthworkstate.h"

#include "commonkit/debugtrace.h"
#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace cutfill::shell {
namespace {

using cutfill::ForgetEarthwork;

// A closing drawing takes its earthwork state along.
void UnloadDrawing() {
    ForgetEarthwork(acdbCurDwg());
}

const modulekit::Module kCutfillModule{
    .name = L"cutfill", .lisp = &LispFunctions(), .unloadDrawing = UnloadDrawing};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kCutfillModule;
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    int status = RTNORM;
    for (size_t i = 0; i < rows.size(); ++i) {
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nUnexpect cutfill: LISP function %s (%d) not defined", rows[i].name,
                        static_cast<int>(code));
            status = RTERROR;
            continue;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return status;
}

} // namespace cutfill::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace cutfill::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    // Each row on its own: a refused name leaves the others defined.
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"cutfill", [&] {
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
