// The scarp break lines' LISP functions: DefineBreakLine (the definition
// dialog with "cmdecho" and "OSMODE" off meanwhile) and EditBreakLine.
#include "shell.h"

#include "cutfill/scarps/breakline.h"
#include "cutfill/scarps/breaklinedlg.h"

#include "drafting/layerslide.h"
#include "editorkit/edutil.h"

#include "ed/acdocman.h"
#include "ed/aced.h"

namespace cutfill::shell {

int DefineBreakLineFn() {
    short cmdecho = 0, osmode = 0;
    // Remembers whether each read succeeded, so that the end of the function never writes back the
    // initial 0 in place of a setting it could not read.
    const bool hadEcho = Tarvel::getSysVar(L"cmdecho", cmdecho) == Tarvel::kSysVarOk;
    const bool hadSnap = Tarvel::getSysVar(L"OSMODE", osmode) == Tarvel::kSysVarOk;
    Tarvel::setSysVar(L"cmdecho", static_cast<short>(0));
    Tarvel::setSysVar(L"OSMODE", static_cast<short>(0));
    // Paired with the pop at the end; a return added in between would leave this module's
    // resources current and both variables at 0.
    acDocManager->pushResourceHandle(CBreakLineDefineDlg::Resources());
    KV::CreateLayer(kBreakLineLayer, L"CONTINUOUS", 4, false);
    {
        // The inner block destroys the dialog while the module's resources are still current.
        CBreakLineDefineDlg dialog;
        dialog.DoModal();
    }
    if (hadEcho) Tarvel::setSysVar(L"cmdecho", cmdecho);
    if (hadSnap) Tarvel::setSysVar(L"OSMODE", osmode);
    acDocManager->popResourceHandle();
    return RTNORM;
}

int EditBreakLineFn() {
    EditBreakLine();
    return RTNORM;
}

} // namespace cutfill::shell
