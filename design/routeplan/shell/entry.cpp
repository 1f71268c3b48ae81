// The module's entry point: at load the command "TraverDesign" and the
// stake list window class, at unload the command group goes again.
#include "shell.h"
#include "hooks.h"

#include "routeplan/alignment/autoroute.h"
#include "routeplan/alignment/directionarrow.h"
#include "routeplan/alignment/ipannotation.h"
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/superelevation/cgjkdlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"
#include "editorkit/edutil.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

namespace routeplan::shell {
namespace {

constexpr const wchar_t* kGroup = L"ROUTEPLAN";
constexpr const wchar_t* kTraverDesign = L"TraverDesign";
constexpr const wchar_t* kAxisLayer = L"AXIS";

HINSTANCE g_module = nullptr;

// "hz_qxjd": the IPs of the picked centre line labelled and numbered.
void AnnotateChain(const CArray<SptIdEpt, SptIdEpt&>& chain) {
    PtAngArray ips;
    AnnotateIntersectionPoints(chain, ips, true, 0);
}

// "cgjksj": the superelevation and widening design of the picked road.
void RunSuperelevation(const AcDbObjectIdArray& pieces, double startStake, double endStake) {
    RunCgjkDialog(pieces, startStake, endStake);
}

void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
    SetIpAnnotation(AnnotateChain);
    routeplan::alignment::SetDirectionArrowDrawer(DrawDirectionArrow);
    RegisterBuiltInCurveDialogs();
    SetSuperelevationDialog(RunSuperelevation);
    acedRegCmds->addCommand(kGroup, kTraverDesign, kTraverDesign, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                            TraverDesignCommand);
}

// Also after a partial Init.
void Unload() {
    UnregisterBuiltInCurveDialogs();
    acedRegCmds->removeGroup(kGroup);
}

const modulekit::Module kModule{
    .name = L"routeplan", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

HINSTANCE ModuleInstance() {
    return g_module != nullptr ? g_module : platform::ThisModule();
}

void TraverDesignCommand() {
    KV::UndoM();
    KV::Set0(); // saves the variables too: one RestoreCADVar writes them back
    CString style;
    DL::GetTextStyle(style);
    KV::SetCADVar(L"textstyle", style.GetString());
    DL::MakeLayer(kAxisLayer, true);
    layerInfo(kAxisLayer).SetCurLayer();
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    RunTraverseDesign();
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(1));
    KV::RestoreCADVar();
}

} // namespace routeplan::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(routeplan::shell::ModuleDescription(), msg, appId);
}
