// The modeless dialogs' teardown at the module's unload and the sketch
// forgotten at a drawing's unload.
#include "modeless.h"

#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"

#include "ed/acdocman.h"
#include "win/files.h"

namespace gradeworks::shell {
namespace {

ModelessDialogs g_modelessDialogs;

} // namespace

ModelessDialogs SetModelessDialogs(const ModelessDialogs& dialogs) {
    const ModelessDialogs previous = g_modelessDialogs;
    g_modelessDialogs = dialogs;
    return previous;
}

CString GradeDesignTempFolder() {
    CString project;
    DL::GetCurPrjDir(project);
    const CString folder = project + L"\\kvvrtemp";
    if (!KV::IsExist(folder.GetString())) CreateDirectory(folder.GetString(), nullptr);
    return folder;
}

void DestroyModelessDialogs() {
    const ModelessDialogs& dialogs = g_modelessDialogs;
    if (dialogs.destroyOverlay) dialogs.destroyOverlay();
    if (dialogs.destroyGradeDesign && dialogs.destroyGradeDesign()) {
        const CString drawing = GradeDesignTempFolder() + L"\\lpct.dwg";
        if (KV::IsExist(drawing.GetString())) DeleteFile(drawing.GetString());
    }
    if (dialogs.destroySectionDesign) dialogs.destroySectionDesign();
}

void ForgetSketchOfCurrentDocument() {
    if (g_modelessDialogs.sectionSketch == nullptr) return;
    SketchRecord* sketch = g_modelessDialogs.sectionSketch();
    if (sketch == nullptr || sketch->document == nullptr) return;
    if (sketch->document != acDocManager->curDocument()) return;
    sketch->document = nullptr;
    sketch->sketchId = AcDbObjectId::kNull;
}

} // namespace gradeworks::shell
