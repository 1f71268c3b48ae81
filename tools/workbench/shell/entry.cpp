// The module's entry point: the LISP table defined in every drawing, the
// wizard's state dropped when the module unloads; the three tools shown
// around the module's resources.
#include "shell.h"

#include "workbench/bulkprint/bulkprintdlg.h"
#include "workbench/trafficrate/trafficrate.h"
#include "workbench/wizard/dtmanager.h"
#include "workbench/wizard/wizard.h"

#include "drafting/cadvar.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <utility>

namespace workbench::shell {
namespace {

constexpr const wchar_t* kCmdEcho = L"cmdecho";

ToolDialogs& Tools() {
    static ToolDialogs tools{.trafficRate = workbench::RunTrafficRate, .bulkPrint = workbench::RunBulkPrint};
    return tools;
}

void Unload() {
    DestroyDTManager();
}

const modulekit::Module kModule{.name = L"workbench", .lisp = &LispFunctions(), .unload = Unload};

// The module's resource handle pushed on the host while it lives.
class ResourceScope {
public:
    ResourceScope() { acDocManager->pushResourceHandle(workbench::ModuleInstance()); }
    ~ResourceScope() { acDocManager->popResourceHandle(); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};

// CMDECHO at 0 from construction until Restore or destruction.
class EchoOff {
public:
    EchoOff() {
        m_read = KV::GetCADVar(kCmdEcho, m_value) == RTNORM;
        KV::SetCADVar(kCmdEcho, 0);
    }
    ~EchoOff() { Restore(); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    void Restore() {
        if (!m_read) return;
        m_read = false;
        KV::SetCADVar(kCmdEcho, m_value);
    }

private:
    int m_value = 0;
    bool m_read = false;
};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

ToolDialogs SetToolDialogs(ToolDialogs dialogs) {
    return std::exchange(Tools(), std::move(dialogs));
}

// The dispatcher has made the result void already; the arguments are not read.
int DataTransportFn() {
    acedGetArgs();
    ResourceScope resources;
    CDTBaseWizardDlg wizard(nullptr, nullptr);
    wizard.DoModal();
    return RTNORM;
}

int TrafficRateDrawingFn() {
    acedGetArgs();
    ResourceScope resources;
    if (const ToolDialogs& tools = Tools(); tools.trafficRate) tools.trafficRate();
    return RTNORM;
}

int BulkPrintFn() {
    acedGetArgs();
    EchoOff echo;
    ResourceScope resources;
    if (const ToolDialogs& tools = Tools(); tools.bulkPrint) tools.bulkPrint();
    echo.Restore();
    return RTNORM;
}

} // namespace workbench::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(workbench::shell::ModuleDescription(), msg, appId);
}
