// The module's entry point: the elevation editor pane made at load (the
// module has no commands) and the profile sheets' ruler span question set,
// the modeless dialogs torn down at unload, and the vertical section sketch
// forgotten with the drawing that holds it; the vertical section design
// dialog put into the shell's tables.
#include "modeless.h"
#include "openerdialogs.h"
#include "profiledialogs.h"
#include "shell.h"
#include "smalldialogs.h"

#include "gradeworks/bandeditor/zdbtdlg.h"
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/profilelines/gradelabel.h"
#include "gradeworks/profilelines/sheetdrawers.h"
#include "gradeworks/profilelines/zdmdrawformation.h"
#include "gradeworks/profilenotes/cgtdiagram.h"
#include "gradeworks/profilesheet/zdmdraw.h"
#include "gradeworks/sheetlisp/sheetlisp.h"
#include "gradeworks/olddrawdlg/zdmdrawdlg.h"
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"

namespace gradeworks::shell {
namespace {

HINSTANCE g_module = nullptr;

// The vertical section design dialog's sketch as the shell's unload of a
// drawing sees it: taken from the dialog when asked, given back after.
SketchRecord g_sectionSketch;
designdlg::CVerticalSectionDesignDlg* g_sectionSketchOf = nullptr;

SketchRecord* SectionSketchRecord() {
    designdlg::CVerticalSectionDesignDlg* dialog = designdlg::VerticalSectionDesignDlg();
    if (dialog == nullptr) return nullptr;
    g_sectionSketch = {dialog->m_pSketchDocument, dialog->m_idSketch};
    g_sectionSketchOf = dialog;
    return &g_sectionSketch;
}

// The design dialog's entries in the shell's tables at the load, and out
// again at the unload; an entry another has put in place stays.
template <class Entry> void PutEntry(Entry& entry, Entry ours, bool in) {
    if (in && entry == nullptr) entry = ours;
    if (!in && entry == ours) entry = nullptr;
}

void PutSectionDesignDialog(bool in) {
    ProfileDialogs profile = SetProfileDialogs({});
    PutEntry(profile.showSectionDesign, &designdlg::ShowVerticalSectionDesignDlg, in);
    PutEntry(profile.showGradeDesign, &classicdlg::ShowSqxDlg, in);
    SetProfileDialogs(profile);
    ModelessDialogs modeless = SetModelessDialogs({});
    PutEntry(modeless.destroySectionDesign, &designdlg::DestroyVerticalSectionDesignDlg, in);
    PutEntry(modeless.destroyGradeDesign, &classicdlg::DestroySqxDlg, in);
    PutEntry(modeless.sectionSketch, &SectionSketchRecord, in);
    SetModelessDialogs(modeless);
}

// The grade label of dl_dimpd, one run a call.
void DrawLispGradeLabel(const AcGePoint2d& a, const AcGePoint2d& b, double scale, double grade, double height,
                        int mode, AcDbObjectIdArray& ids) {
    GradeLabelRun run;
    DrawGradeLabel(a, b, scale, grade, height, mode, ids);
}

// The grade label and the module's structures drawer for the sheet
// functions and the older drawing dialog's reset, in at the load and out at
// the unload.
void PutProfileLineDrawers(bool in) {
    sheetlisp::SheetDrawers drawers = sheetlisp::SetSheetDrawers({});
    PutEntry(drawers.gradeLabel, &DrawLispGradeLabel, in);
    PutEntry(drawers.resetStructures, &ResetStructuresDrawer, in);
    PutEntry(drawers.readGround, &ReadStructuresGround, in);
    PutEntry(drawers.readDesign, &ReadStructuresDesign, in);
    PutEntry(drawers.setFormationData, &SetStructuresData, in);
    PutEntry(drawers.setScale, &SetStructuresScale, in);
    PutEntry(drawers.placeStructures, &PlaceStructures, in);
    PutEntry(drawers.drawStructures, &DrawStructures, in);
    sheetlisp::SetSheetDrawers(drawers);
    ProfileDialogs profile = SetProfileDialogs({});
    PutEntry(profile.resetStructuresDrawer, &ResetStructuresDrawer, in);
    SetProfileDialogs(profile);
}

// The new profile drawing dialog behind zdm_draw and OpenZdm, in at the
// load and out at the unload.
void PutNewProfileDrawingDialog(bool in) {
    ProfileDialogs profile = SetProfileDialogs({});
    PutEntry(profile.newProfileDrawing, &gradeworks::ShowNewProfileDrawingDialog, in);
    SetProfileDialogs(profile);
    OpenerDialogs openers = SetOpenerDialogs({});
    PutEntry(openers.profileDrawing, &gradeworks::OpenProfileDrawingFile, in);
    SetOpenerDialogs(openers);
}

// The older profile drawing dialog behind arx_zdmdraw: its request list
// goes where the shell hands it over.
bool RunOlderProfileDrawingDialog() {
    return gradeworks::ShowProfileDrawingDialog(ProfileDrawingResult());
}

void PutOlderProfileDrawingDialog(bool in) {
    ProfileDialogs profile = SetProfileDialogs({});
    PutEntry(profile.profileDrawing, &RunOlderProfileDrawingDialog, in);
    SetProfileDialogs(profile);
}

// The band table settings dialog behind arx_zdmbtsz and the profile drawing
// dialog's "纵断表头定制", in at the load and out at the unload.
void PutBandTableDialog(bool in) {
    ProfileDialogs profile = SetProfileDialogs({});
    PutEntry(profile.bandSettings, &gradeworks::ShowBandTableDialog, in);
    SetProfileDialogs(profile);
    gradeworks::BandTableDialog drawing = gradeworks::SetBandTableDialog(nullptr);
    PutEntry(drawing, &gradeworks::RunBandTableDialogForDrawing, in);
    gradeworks::SetBandTableDialog(drawing);
}

// The elevation editor pane's window under the host frame, hidden until a
// loader shows it.
void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
    SetRulerSpanQuestion(AskRulerSpan);
    SetSuperelevationDiagram(DrawSuperelevationBandDiagram);
    SetProfileLineDrawers(ProfileLineDrawersOfModule());
    PutSectionDesignDialog(true);
    PutProfileLineDrawers(true);
    PutNewProfileDrawingDialog(true);
    PutOlderProfileDrawingDialog(true);
    PutBandTableDialog(true);
    acDocManager->pushResourceHandle(ModuleInstance());
    CBgsBgzInputDockPane& pane = ElevationPane();
    if (pane.CreatePane(acedGetAcadFrame()) && pane.IsWindowVisible())
        acedGetAcadFrame()->ShowControlBar(&pane, FALSE, FALSE);
    acDocManager->popResourceHandle();
}

// Also after a partial Init. The pane's window goes with the module's code.
void Unload() {
    SetRulerSpanQuestion(nullptr);
    SetSuperelevationDiagram(nullptr);
    SetProfileLineDrawers({});
    DestroyModelessDialogs();
    PutSectionDesignDialog(false);
    PutProfileLineDrawers(false);
    PutNewProfileDrawingDialog(false);
    PutOlderProfileDrawingDialog(false);
    PutBandTableDialog(false);
    if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
}

void UnloadDrawing() {
    g_sectionSketchOf = nullptr;
    ForgetSketchOfCurrentDocument();
    designdlg::CVerticalSectionDesignDlg* dialog = designdlg::VerticalSectionDesignDlg();
    if (dialog != nullptr && dialog == g_sectionSketchOf) {
        dialog->m_pSketchDocument = g_sectionSketch.document;
        dialog->m_idSketch = g_sectionSketch.sketchId;
        dialog->UpdateButtons();
    }
}

const modulekit::Module kGradeworksModule{.name = L"gradeworks",
                                          .lisp = &LispFunctions(),
                                          .init = Init,
                                          .unload = Unload,
                                          .unloadDrawing = UnloadDrawing};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kGradeworksModule;
}

HINSTANCE ModuleInstance() {
    return g_module != nullptr ? g_module : platform::ThisModule();
}

} // namespace gradeworks::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(gradeworks::shell::ModuleDescription(), msg, appId);
}
