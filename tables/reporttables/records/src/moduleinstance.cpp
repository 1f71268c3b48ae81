// The module's instance, as the entry point recorded it.
#include "reporttables/records/moduleinstance.h"

#include "base/resources.h"

namespace reporttables {
namespace {

HINSTANCE g_reportTablesModule = nullptr;

} // namespace

HINSTANCE ModuleInstance() {
    return g_reportTablesModule != nullptr ? g_reportTablesModule : platform::ThisModule();
}

void SetModuleInstance(HINSTANCE instance) {
    g_reportTablesModule = instance;
}

} // namespace reporttables
