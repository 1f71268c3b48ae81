// The module's entry point: at load the command "TraverDesign" and the
// stake list window class, at unload the command group goes again.
#include "shell.h"
#include "hooks.h"

#include "routeplan/alignment/autoroute.h"
#include "routeplan/alignment/directionarrow.h"
#include "routeplan/alignment/ipannotation.h"
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/sectionforms/formdialog.h"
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

// The cross-section form dialog: on a form file (".hdm" or an old ".ses"),
// or on the stretch of a picked road.
int RunSectionForm(const SectionFormRequest& request) {
    if (!request.path.IsEmpty()) {
        const CString lower = CString(request.path).MakeLower();
        if (lower.Right(4) == L".hdm") return OpenHdmFormDialog(request.path);
        if (lower.Right(4) == L".ses") return OpenSesFormDialog(request.path);
        return -1;
    }
    CHdmXsDlg dialog(request.parent);
    dialog.m_strStakeCode = request.stakeCode;
    dialog.m_dStartStake = request.startStake;
    dialog.m_dEndStake = request.endStake;
    dialog.m_bShortBoard = request.flag;
    if (!request.firstPiece.isNull() && acdbGetAdsName(dialog.m_roadEnt, request.firstPiece) != Acad::eOk)
        dialog.m_roadEnt[0] = dialog.m_roadEnt[1] = 0;
    dialog.DoModal();
    return 0;
}

// The superelevation dialog's "横断面形式" on its road.
void RunSectionFormOfRoad(const CString& stakeCode, AcDbObjectId firstPiece, double startStake, double endStake) {
    SectionFormRequest request;
    request.parent = acedGetAcadFrame();
    request.stakeCode = stakeCode;
    request.firstPiece = firstPiece;
    request.startStake = startStake;
    request.endStake = endStake;
    RunSectionForm(request);
}

void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
    SetIpAnnotation(AnnotateChain);
    routeplan::alignment::SetDirectionArrowDrawer(DrawDirectionArrow);
    RegisterBuiltInCurveDialogs();
    SetSuperelevationDialog(RunSuperelevation);
    SetSectionFormDialog(RunSectionForm);
    SetFormRoadSegments(RoadPieces);
    SetCgjkSectionFormRunner(RunSectionFormOfRoad);
    traverse::SetTraverseDesignWindow(RunTraverseDesignDialog);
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
