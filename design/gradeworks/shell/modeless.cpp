// The modeless dialogs' teardown at the module's unload and the sketch
// forgotten at a drawing's unload.
#include "modeless.h"
#include "overlayhooks.h"

#include "gradeworks/sketch/sketchdocs.h"

#include "commonkit/fileutil.h"

#include "ed/acdocman.h"
#include "win/files.h"

namespace gradeworks::shell {
namespace {

// Only the overlay teardown is in place from the start; the other slots stay null until the
// module's load fills them through SetModelessDialogs.
ModelessDialogs g_modelessDialogs{.destroyOverlay = DestroyOverlayDialog};

} // namespace

ModelessDialogs SetModelessDialogs(const ModelessDialogs& dialogs) {
    const ModelessDialogs previous = g_modelessDialogs;
    g_modelessDialogs = dialogs;
    return previous;
}

// Has to run while the slots are still filled: Unload calls it before
// PutSectionDesignDialog(false), since an emptied slot is skipped and its dialog would stay.
void DestroyModelessDialogs() {
    const ModelessDialogs& dialogs = g_modelessDialogs;
    if (dialogs.destroyOverlay) dialogs.destroyOverlay();
    if (dialogs.destroyGradeDesign && dialogs.destroyGradeDesign()) {
        CString folder;
        if (sketch::GetSketchTempFolder(folder)) {
            const CString drawing = folder + L"lpct.dwg";
            if (KV::IsExist(drawing.GetString())) DeleteFile(drawing.GetString());
        }
    }
    if (dialogs.destroySectionDesign) dialogs.destroySectionDesign();
}

void ForgetSketchOfCurrentDocument() {
    if (g_modelessDialogs.sectionSketch == nullptr) return;
    SketchRecord* sketch = g_modelessDialogs.sectionSketch();
    if (sketch == nullptr || sketch->document == nullptr) return;
    // Another drawing's unload leaves the record alone. The clearing below reaches the dialog only
    // when UnloadDrawing copies the record back.
    if (sketch->document != acDocManager->curDocument()) return;
    sketch->document = nullptr;
    sketch->sketchId = AcDbObjectId::kNull;
}

} // namespace gradeworks::shell
