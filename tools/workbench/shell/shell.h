// The design tools module's shell: its description for the entry point and
// its LISP table {"dataTransport", "trafficratedrawing", "bulkprint"}, codes
// 1 to 3. No commands. Each function ignores its arguments, shows its tool's
// dialog modally around the module's resources and gives nil.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <functional>

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace workbench::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

// (dataTransport): the data-transfer wizard.
int DataTransportFn();
// (trafficratedrawing): the traffic-rate diagram dialog.
int TrafficRateDrawingFn();
// (bulkprint): the bulk printing dialog with CMDECHO at 0 while it runs,
// restored afterwards on every way out.
int BulkPrintFn();

// Who runs the traffic-rate and the bulk printing dialog (modally, no
// owner); an empty member shows nothing.
struct ToolDialogs {
    std::function<INT_PTR()> trafficRate;
    std::function<INT_PTR()> bulkPrint;
};
// Installs the runners; the ones they replace.
ToolDialogs SetToolDialogs(ToolDialogs dialogs);

} // namespace workbench::shell

#pragma GCC visibility pop
