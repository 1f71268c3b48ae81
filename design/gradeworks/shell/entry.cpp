// The module's entry point: the elevation editor pane made at load (the
// module has no commands) and the profile sheets' ruler span question set,
// the modeless dialogs torn down at unload, and the vertical section sketch
// forgotten with the drawing that holds it.
#include "modeless.h"
#include "shell.h"
#include "smalldialogs.h"

#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/profilenotes/cgtdiagram.h"
#include "gradeworks/profilesheet/zdmdraw.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"

namespace gradeworks::shell {
namespace {

HINSTANCE g_module = nullptr;

// The elevation editor pane's window under the host frame, hidden until a
// loader shows it.
void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
    SetRulerSpanQuestion(AskRulerSpan);
    SetSuperelevationDiagram(DrawSuperelevationBandDiagram);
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
    DestroyModelessDialogs();
    if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
}

void UnloadDrawing() {
    ForgetSketchOfCurrentDocument();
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
