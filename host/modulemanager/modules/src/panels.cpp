#include "modulemanager/modules/panels.h"

#include "modulemanager/modules/flags.h"

namespace modulemanager::modules {
namespace {

PanelHooks g_hooks;

} // namespace

PanelHooks SetPanelHooks(const PanelHooks& hooks) {
    PanelHooks previous = g_hooks;
    g_hooks = hooks;
    return previous;
}

void OpenPanel(Panel panel) {
    if (g_hooks.open) g_hooks.open(panel);
}

void CloseAllPanels() {
    if (g_hooks.closeAll) g_hooks.closeAll();
}

void ShowConfiguration() {
    if (g_hooks.configure) g_hooks.configure();
}

void OpenStartupPanels() {
    const struct {
        const wchar_t* installed;
        const wchar_t* choice;
        Panel panel;
    } rows[] = {
        {kInterchangeSetup, L"IsLoadYuxMenu", Panel::Interchange},
        {kOldRoadSetup, L"IsLoadPLVMenu", Panel::OldRoad},
        {kTrafficSetup, L"IsLoadTrafficMenu", Panel::Traffic},
    };
    for (const auto& row : rows)
        if (InstalledAndChosen(row.installed, row.choice)) OpenPanel(row.panel);
}

} // namespace modulemanager::modules
