// The module's entry point: at load the command "TraverDesign" and the
// stake list window class, at unload the command group goes again.
#include "shell.h"
#include "hooks.h"

#include "routeplan/alignment/autoroute.h"
#include "routeplan/alignment/directionarrow.h"
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/sectionforms/formroad.h"
#include "routeplan/superelevation/cgjkdlg.h"
#include "routeplan/traverse/traversecommand.h"
#include "routeplan/traverse/traversedsgndlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"
#include "editorkit/edutil.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"

namespace routeplan::shell {
namespace {

constexpr const wchar_t* kGroup = L"ROUTEPLAN";
constexpr const wchar_t* kTraverDesign = L"TraverDesign";
constexpr const wchar_t* kAxisLayer = L"AXIS";

// Null until Init has run; ModuleInstance covers the time before that.
HINSTANCE g_module = nullptr;

// The superelevation dialog's "横断面形式" on its road.
void RunSectionFormOfRoad(const CString& stakeCode, AcDbObjectId firstPiece, double startStake, double endStake) {
    // The path stays empty, which makes the section form handler take its road branch instead of
    // opening a file; the flag keeps its default, false.
    SectionFormRequest request;
    request.parent = acedGetAcadFrame();
    request.stakeCode = stakeCode;
    request.firstPiece = firstPiece;
    request.startStake = startStake;
    request.endStake = endStake;
    RunSectionFormDialog(request);
}

void Init(void* appId) {
    // Stored first, so whatever the following steps set up can already ask ModuleInstance for the
    // handle the host passed in.
    g_module = static_cast<HINSTANCE>(appId);
    routeplan::alignment::SetDirectionArrowDrawer(DrawDirectionArrow);
    RegisterBuiltInCurveDialogs();
    // Hands over the accessor function, not a copy of the list, so the pieces can be filled in
    // later by the LISP functions.
    SetFormRoadSegments(RoadPieces);
    SetCgjkSectionFormRunner(RunSectionFormOfRoad);
    traverse::SetTraverseDesignWindow(RunTraverseDesignDialog);
    // The flags let the command run inside another command and see the objects selected
    // beforehand. The group name is what Unload removes it by.
    acedRegCmds->addCommand(kGroup, kTraverDesign, kTraverDesign, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                            TraverDesignCommand);
}

// Also after a partial Init.
void Unload() {
    UnregisterBuiltInCurveDialogs();
    SetCgjkSectionFormRunner(nullptr);
    traverse::SetTraverseDesignWindow(nullptr);
    acedRegCmds->removeGroup(kGroup);
}

// Takes just the address of the LISP table, which sits in another source file, so the order in
// which the two static objects are built does not matter here.
const modulekit::Module kModule{
    .name = L"routeplan", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

HINSTANCE ModuleInstance() {
    // Falls back to the platform's own lookup while no handle has been stored.
    return g_module != nullptr ? g_module : platform::ThisModule();
}

void TraverDesignCommand() {
    KV::UndoM();
    KV::Set0(); // saves the variables too: one RestoreCADVar writes them back
    CString style;
    DL::GetTextStyle(style);
    // Comes after Set0, since that call saves the variables and sets neutral values.
    KV::SetCADVar(L"textstyle", style.GetString());
    DL::MakeLayer(kAxisLayer, true);
    // The layer has to exist before it can be made current, hence MakeLayer first.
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
