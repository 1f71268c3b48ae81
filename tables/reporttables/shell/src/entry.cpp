// The module's entry point: no commands and no reactors; every drawing gets
// the LISP table as it loads and loses it as it unloads.
#include "reporttables/shell/lispfunctions.h"

#include "reporttables/records/moduleinstance.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "rx/dynlinker.h"

namespace reporttables {
namespace {

const platform::ResourceRegistration kReportTableStrings({.strings = {{100, L"reporttables"}}});

void InitReportTables(void* appId) {
    SetModuleInstance(static_cast<HINSTANCE>(appId));
}

const modulekit::Module kReportTablesModule{.name = L"reporttables",
                                            .lisp = &LispFunctions(),
                                            .init = InitReportTables};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kReportTablesModule;
}

} // namespace reporttables

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(reporttables::ModuleDescription(), msg, appId);
}
