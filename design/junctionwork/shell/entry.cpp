// The module's entry point: at initialisation the corner elevation monitor
// on the drawing current at that moment; at unload the monitor goes and the
// LISP functions leave every open drawing, so that no call reaches the
// unloaded module. The functions are defined in every drawing as it loads,
// each row on its own. The module registers no commands.
#include "shell.h"

#include "junctionwork/dialogs/inputmonitor.h"

#include "commonkit/debugtrace.h"
#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <memory>

namespace junctionwork::shell {
namespace {

HINSTANCE g_junctionModule = nullptr;
// On the drawing that was current at initialisation only.
junctionwork::KVCrosswayInputPoint* g_inputPoint = nullptr;

void Init(void* appId) {
    g_junctionModule = static_cast<HINSTANCE>(appId);
    g_inputPoint = new junctionwork::KVCrosswayInputPoint(true, acDocManager->curDocument());
}

// Also after a partial Init.
void Unload() {
    delete g_inputPoint;
    g_inputPoint = nullptr;
    AcApDocument* current = acDocManager->curDocument();
    std::unique_ptr<AcApDocumentIterator> docs(acDocManager->newAcApDocumentIterator());
    for (; docs && !docs->done(); docs->step()) {
        if (acDocManager->setCurDocument(docs->document()) != Acad::eOk) continue;
        LispFunctions().Undefine();
    }
    if (current != nullptr) acDocManager->setCurDocument(current);
}

// The monitor's drawing closing: the monitor goes with it.
void UnloadDrawing() {
    if (g_inputPoint != nullptr && g_inputPoint->Document() == acDocManager->curDocument()) {
        delete g_inputPoint;
        g_inputPoint = nullptr;
    }
}

const modulekit::Module kJunctionModule{.name = L"junctionwork",
                                        .lisp = &LispFunctions(),
                                        .init = Init,
                                        .unload = Unload,
                                        .unloadDrawing = UnloadDrawing};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kJunctionModule;
}

HINSTANCE ModuleInstance() {
    return g_junctionModule != nullptr ? g_junctionModule : platform::ThisModule();
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    int status = RTNORM;
    for (size_t i = 0; i < rows.size(); ++i) {
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nUnexpect junctionwork: LISP function %s (%d) not defined", rows[i].name,
                        static_cast<int>(code));
            status = RTERROR;
            continue;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return status;
}

} // namespace junctionwork::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace junctionwork::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    // Each row on its own: a refused name leaves the others defined.
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"junctionwork", [&] {
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
