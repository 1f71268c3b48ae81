// The panel hooks of the shell's commands, installed as the module loads.
#include "modulemanager/panels/autoloaddlg.h"
#include "modulemanager/panels/menupanels.h"

#include "hostui/hostwnd.h"

namespace modulemanager::panels {
namespace {

// Modal on the host's main window; the shell has pushed the resources.
void Configure() {
    CAutoLoadDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
}

} // namespace

modules::PanelHooks PanelWindowHooks() {
    modules::PanelHooks hooks;
    hooks.open = ShowPanel;
    hooks.closeAll = CloseAllPanelWindows;
    hooks.configure = Configure;
    return hooks;
}

namespace {

struct HookInstaller {
    HookInstaller() { modules::SetPanelHooks(PanelWindowHooks()); }
};
const HookInstaller kHookInstaller;

} // namespace
} // namespace modulemanager::panels
