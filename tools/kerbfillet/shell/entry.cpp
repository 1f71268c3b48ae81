// The module's entry point: the LISP table defined in every drawing as it
// loads and removed as it unloads; the calls dispatched by code.
#include "shell.h"

#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "commonkit/debugtrace.h"

#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace kerbfillet::shell {
namespace {

// Only the table's address is taken and no row is read here, so this works even if the table in
// the other source file is constructed later.
const modulekit::Module kModule{.name = L"kerbfillet", .lisp = &LispFunctions()};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // A skipped row still uses up its position, so the codes behind it do not shift: with the
        // second of three handlers null, the third is still defined under 3.
        if (rows[i].handler == nullptr) continue;
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nkerbfillet: LISP function %s (%d) not defined", rows[i].name, static_cast<int>(code));
            return RTERROR;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return RTNORM;
}

} // namespace kerbfillet::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace kerbfillet::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"kerbfillet", [&] {
        // LispTable is indexed by code, so its first row is table[1]; DefineLispRows counts from 1
        // again, which gives the same codes.
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
