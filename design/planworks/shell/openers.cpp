// The file openers the project pane calls by name. A dialog not in the
// module yet says so on the command line.
#include "openers.h"
#include "shell.h"

#include "planworks/entries/planviewdlg.h"
#include "planworks/junctiontools/kerbsetdlg.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "drafting/cadvar.h"

#include "base/hostconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

namespace {

// The designer in .bdm or .dat mode on the path, with the module's
// resources on the host's stack while it runs: the mode's result, -1 when
// the file did not load.
int OpenDesigner(const wchar_t* path, bool bdm) {
    AcAxDocLock lock;
    acDocManager->pushResourceHandle(planworks::shell::ModuleInstance());
    struct PopResources {
        ~PopResources() { acDocManager->popResourceHandle(); }
    } pop;
    CHdmSjDlg dialog;
    (bdm ? dialog.m_bBdmMode : dialog.m_bDatMode) = TRUE;
    dialog.m_pszModePath = path;
    dialog.DoModal();
    return bdm ? dialog.m_nBdmResult : dialog.m_nDatResult;
}

} // namespace

extern "C" int OpenBdm(const wchar_t* path) {
    return OpenDesigner(path, true);
}

extern "C" int OpenDat(const wchar_t* path) {
    return OpenDesigner(path, false);
}

extern "C" int OpenZhd(const wchar_t* path) {
    AcAxDocLock lock;
    int blipmode = 0;
    KV::GetCADVar(L"BLIPMODE", blipmode);
    KV::SetCADVar(L"BLIPMODE", 0);
    {
        acDocManager->pushResourceHandle(planworks::shell::ModuleInstance());
        struct PopResources {
            ~PopResources() { acDocManager->popResourceHandle(); }
        } pop;
        CPlanviewDlg dialog;
        dialog.SetMode(CPlanviewEdit::kLineToRoadMode);
        dialog.m_nFileGiven = 1;
        dialog.m_pszFilePath = path;
        dialog.DoModal();
    }
    KV::SetCADVar(L"BLIPMODE", blipmode);
    return RTNORM;
}

extern "C" int OpenSet(const wchar_t* path) {
    AcAxDocLock lock;
    acDocManager->pushResourceHandle(planworks::shell::ModuleInstance());
    struct PopResources {
        ~PopResources() { acDocManager->popResourceHandle(); }
    } pop;
    return planworks::OpenKerbSetFile(path);
}
