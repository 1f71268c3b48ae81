// The module's entry point: no commands of its own, only the LISP table,
// defined in every drawing row by row and removed from it as it closes.
#include "shell.h"

#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "commonkit/debugtrace.h"

#include "base/resources.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace rampwork::shell {
namespace {

HINSTANCE g_rampModule = nullptr;

void Init(void* appId) {
    g_rampModule = static_cast<HINSTANCE>(appId);
}

const modulekit::Module kRampModule{.name = L"rampwork", .lisp = &LispFunctions(), .init = Init};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kRampModule;
}

HINSTANCE ModuleInstance() {
    return g_rampModule != nullptr ? g_rampModule : platform::ThisModule();
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    int status = RTNORM;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].handler == nullptr) continue;
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nUnexpect rampwork: LISP function %s (%d) not defined", rows[i].name,
                        static_cast<int>(code));
            status = RTERROR;
            continue;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return status;
}

} // namespace rampwork::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace rampwork::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    // Each row on its own: a refused name leaves the others defined.
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"rampwork", [&] {
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
