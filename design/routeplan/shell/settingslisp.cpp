// The automatic alignment dialog and the settings of "自动定线" for LISP.
#include "shell.h"

#include "routeplan/alignment/autoroute.h"
#include "routeplan/alignment/dxdlg.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace {

// The module's resources on the host's stack while a dialog runs.
class ModuleResources {
public:
    ModuleResources() { acDocManager->pushResourceHandle(routeplan::shell::ModuleInstance()); }
    ~ModuleResources() { acDocManager->popResourceHandle(); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;
};

// The drafting variables saved with their neutral values, restored on
// every way out.
class DraftingFrame {
public:
    DraftingFrame() {
        KV::SaveCADVar();
        KV::Set0();
    }
    ~DraftingFrame() { KV::RestoreCADVar(); }
    DraftingFrame(const DraftingFrame&) = delete;
    DraftingFrame& operator=(const DraftingFrame&) = delete;
};

} // namespace

int DxdsgnFn() {
    KV::UndoM();
    DraftingFrame frame;
    DL::MakeLayer(L"AXIS", true);
    ModuleResources resources;
    CDxdlg dialog(acedGetAcadFrame(), routeplan::shell::ModuleInstance());
    dialog.DoModal();
    return RTNORM;
}

int Read3PointPrecFn() {
    return acedRetReal(GetCollinearTolerance());
}

int GetJdbhQianzhuiFn() {
    return acedRetStr(autoroute::ReadSettings().prefix);
}
