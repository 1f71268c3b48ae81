// The module's entry point: no commands of its own, only the LISP table.
// Its function codes count from 0, so the entry point defines, removes and
// dispatches the rows itself; initialisation and unloading go through
// modulekit.
#include "shell.h"

#include "rampmarks/labels/pccparamdlg.h"

#include "commonkit/debugtrace.h"
#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace rampmarks::shell {
namespace {

// The open curve parameter dialog goes with the module.
void Unload() {
    rampmarks::DestroyModelessPccParamDlg();
}

const modulekit::Module kRampmarksModule{.name = L"rampmarks", .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kRampmarksModule;
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    int status = RTNORM;
    for (size_t i = 0; i < rows.size(); ++i) {
        const short code = static_cast<short>(i);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nUnexpect rampmarks: LISP function %s (%d) not defined", rows[i].name,
                        static_cast<int>(code));
            status = RTERROR;
            continue;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return status;
}

void UndefineLispRows(std::span<const modulekit::LispFunction> rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const short code = static_cast<short>(i);
        acedUndef(rows[i].name, code);
        if (rows[i].registerForInvoke) acedRegFunc(nullptr, code);
    }
}

int DispatchLispRow(std::span<const modulekit::LispFunction> rows) {
    acedRetNil();
    const int code = acedGetFunCode();
    if (code < 0 || static_cast<size_t>(code) >= rows.size() || rows[static_cast<size_t>(code)].handler == nullptr)
        return RTERROR;
    return rows[static_cast<size_t>(code)].handler();
}

} // namespace rampmarks::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace rampmarks::shell;
    switch (msg) {
    case AcRx::kLoadDwgMsg:
        modulekit::Guard(L"rampmarks", [] { DefineLispRows(LispRows()); });
        return AcRx::kRetOK;
    case AcRx::kUnloadDwgMsg:
        modulekit::Guard(L"rampmarks", [] { UndefineLispRows(LispRows()); });
        return AcRx::kRetOK;
    case AcRx::kInvkSubrMsg:
        if (modulekit::Guard(L"rampmarks", [] { DispatchLispRow(LispRows()); })) return AcRx::kRetOK;
        acedRetNil();
        return AcRx::kRetError;
    default:
        return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    }
}
