// The module's entry point: no commands, only the LISP table, defined in
// every drawing in code order.
#include "polyquery/shell/shell.h"

#include "polyquery/boundary/trimlisp.h"
#include "polyquery/plan/planquery.h"

#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace polyquery::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"dwgtrimobj", LispTrimAtBoundary},
    {L"dwgbreakobj", LispBreakAtBoundary},
    {L"kv_qxpmjd", LispPlanIntersections},
    {L"kv_qxpmcd", LispPlanLength},
    {L"kv_qxpmdjl", LispPlanDistance},
    {L"kv_qxpmjld", LispPointAtPlanDistance},
    {L"kv_qxpmzjd", LispPlanNearestPoint},
    {L"kv_qxdd", LispCurveEnds},
};
const modulekit::LispTable kLisp(L"polyquery", kRows);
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
