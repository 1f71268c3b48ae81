// The automatic alignment dialog and the settings of "自动定线" for LISP.
#include "frames.h"
#include "shell.h"

#include "routeplan/alignment/autoroute.h"
#include "routeplan/alignment/dxdlg.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

using routeplan::shell::DraftingFrame;
using routeplan::shell::ModuleResources;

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
