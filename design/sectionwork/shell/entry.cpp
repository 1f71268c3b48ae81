// The module's entry point: at initialisation the host's main window, the
// four commands, the database extension roadobjects and the wall grip watch;
// at unload the wall elevation window, the module's own commands and the
// watch go again. The LISP
// functions are defined in every drawing as it loads, each row on its own.
#include "shell.h"
#include "walls.h"

#include "sectionwork/wallelev/limiandesign.h"

#include "commonkit/debugtrace.h"
#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "base/resources.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"

namespace sectionwork::shell {
namespace {

HINSTANCE g_sectionModule = nullptr;
HWND g_hAcadMainWnd = nullptr;
WatchDtqEdit* g_pWatchDtqEdit = nullptr;

struct SectionCommand {
    const wchar_t* group;
    const wchar_t* name;
    int flags;
    AcRxFunctionPtr fn;
};
// In the order they are added.
const SectionCommand kSectionCommands[] = {
    {kSharedGroup, L"HDM_DRAWDTQCHAOTU", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, DrawDtqChaoTuCommand},
    {kSharedGroup, L"HDM_DTQMODI", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, DtqModiCommand},
    {kOwnGroup, L"DTQYLB", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, DtqYlbCommand},
    {kSharedGroup, L"DLHDM_DELLMCT", ACRX_CMD_TRANSPARENT | ACRX_CMD_NOINTERNALLOCK, DelLmctCommand},
};

void Init(void* appId) {
    g_sectionModule = static_cast<HINSTANCE>(appId);
    g_hAcadMainWnd = adsw_acadMainWnd();
    for (const SectionCommand& c : kSectionCommands)
        acedRegCmds->addCommand(c.group, c.name, c.name, c.flags, c.fn); // a refusal is left as it is
    acrxLoadModule(L"roadobjects.dbx", false, true);                     // its answer is not needed
    g_pWatchDtqEdit = new WatchDtqEdit();
    KvYxsDtqLiMianEntity::installWatch(g_pWatchDtqEdit);
}

// Also after a partial Init. The group "KV" is shared with other modules:
// only this module's commands leave it.
void Unload() {
    CloseDtqElevationDesign();
    for (const SectionCommand& c : kSectionCommands)
        if (c.group == kSharedGroup) acedRegCmds->removeCmd(c.group, c.name);
    acedRegCmds->removeGroup(kOwnGroup);
    if (g_pWatchDtqEdit != nullptr) {
        if (KvYxsDtqLiMianEntity::m_pWahch == g_pWatchDtqEdit) KvYxsDtqLiMianEntity::installWatch(nullptr);
        delete g_pWatchDtqEdit;
        g_pWatchDtqEdit = nullptr;
    }
    g_hAcadMainWnd = nullptr;
}

const modulekit::Module kSectionModule{
    .name = L"sectionwork", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kSectionModule;
}

HINSTANCE ModuleInstance() {
    return g_sectionModule != nullptr ? g_sectionModule : platform::ThisModule();
}

HWND MainWindow() {
    return g_hAcadMainWnd;
}

WatchDtqEdit* InstalledWatch() {
    return g_pWatchDtqEdit;
}

int DefineLispRows(std::span<const modulekit::LispFunction> rows) {
    int status = RTNORM;
    for (size_t i = 0; i < rows.size(); ++i) {
        const short code = static_cast<short>(i + 1);
        if (acedDefun(rows[i].name, code) != RTNORM) {
            DebugPrintf(L"\nUnexpect sectionwork: LISP function %s (%d) not defined", rows[i].name,
                        static_cast<int>(code));
            status = RTERROR;
            continue;
        }
        if (rows[i].registerForInvoke) acedRegFunc(rows[i].handler, code);
    }
    return status;
}

} // namespace sectionwork::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace sectionwork::shell;
    if (msg != AcRx::kLoadDwgMsg) return modulekit::EntryPoint(ModuleDescription(), msg, appId);
    // Each row on its own: a refused name leaves the others defined.
    const modulekit::LispTable& table = LispFunctions();
    modulekit::Guard(L"sectionwork", [&] {
        std::span<const modulekit::LispFunction> rows(&table[1], static_cast<size_t>(table.Count()));
        DefineLispRows(rows);
    });
    return AcRx::kRetOK;
}
