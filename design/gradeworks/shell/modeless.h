// The module's three modeless dialogs as the shell sees them: the
// old-pavement overlay design dialog, the grade and vertical curve design
// dialog and the vertical section design dialog. Each is one per process
// and lives in its own folder of the module; the folder puts the dialog's
// teardown in place here, and the shell calls the three in this order when
// the module unloads. The vertical section design dialog also shows the
// shell the sketch it works on, which a drawing's unload may take from it.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

class AcApDocument;

namespace gradeworks::shell {

// The vertical section design dialog's sketch: the document that holds it
// and the sketch entity.
struct SketchRecord {
    AcApDocument* document = nullptr;
    AcDbObjectId sketchId;
};

struct ModelessDialogs {
    // Each destroys its dialog when it exists (the overlay dialog is also
    // deleted; the grade design dialog first erases its temporary entity)
    // and gives true when there was one. Null: that dialog never exists.
    bool (*destroyOverlay)() = nullptr;
    bool (*destroyGradeDesign)() = nullptr;
    bool (*destroySectionDesign)() = nullptr;
    // The vertical section design dialog's sketch record; null while the
    // dialog does not exist.
    SketchRecord* (*sectionSketch)() = nullptr;
};

// Puts the dialogs' teardown in place (every member at once) and gives back
// what was there.
ModelessDialogs SetModelessDialogs(const ModelessDialogs& dialogs);

// At the module's unload: the overlay dialog, the grade design dialog (then
// its temporary drawing "lpct.dwg" when the dialog existed; an error of the
// deletion is ignored) and the vertical section design dialog.
void DestroyModelessDialogs();
// At a drawing's unload (the drawing current): the vertical section design
// dialog forgets its sketch when this drawing holds it.
void ForgetSketchOfCurrentDocument();

} // namespace gradeworks::shell

#pragma GCC visibility pop
