// The module's entry point: no commands, only the LISP table, defined in
// every drawing in code order.
#include "polyquery/shell/shell.h"

#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace polyquery::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"", nullptr},
};
const modulekit::LispTable kLisp(L"polyquery", std::span<const modulekit::LispFunction>(kRows, 0));
const modulekit::Module kModule{.name = L"polyquery", .lisp = &kLisp};

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace polyquery::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(polyquery::shell::ModuleDescription(), msg, appId);
}
