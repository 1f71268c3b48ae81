// The module's entry point: no commands of its own, the LISP table defined
// in every drawing, the design panel destroyed at the unload, and a drawing's
// sketch forgotten with the drawing.
#include "sawgutter/shell/shell.h"
#include "sawgutter/dialogs/kerbpane.h"
#include "sawgutter/sketch/gutterops.h"

#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

namespace sawgutter::shell {
namespace {

void Init(void*) {
    SetDocumentSketchSource(CurrentSketchId);
}

void Unload() {
    SetDocumentSketchSource(nullptr);
    DestroyDesignPanel();
    CloseKerbPane();
    DropData();
}

void UnloadDrawing() {
    ForgetDocument(acDocManager->curDocument());
}

const modulekit::Module kModule{
    .name = L"sawgutter", .lisp = &LispFunctions(), .init = Init, .unload = Unload, .unloadDrawing = UnloadDrawing};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].handler == nullptr) continue;
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) return RTERROR;
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return RTNORM;
}

} // namespace sawgutter::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace sawgutter::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"sawgutter", [&] {
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
