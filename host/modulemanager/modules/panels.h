// The menu panels of the optional modules and the start-up configuration
// dialog, reached through one set of hooks: the panel windows install them;
// until a hook is installed, the call does nothing.
#pragma once
#pragma GCC visibility push(default)

namespace modulemanager::modules {

enum class Panel { OldRoad, Interchange, ZigzagGutter, Traffic };

struct PanelHooks {
    void (*open)(Panel panel) = nullptr; // shows the panel, closing an older one of its kind
    void (*closeAll)() = nullptr;        // closes and deletes every panel that exists
    void (*configure)() = nullptr;       // the modal start-up configuration dialog
};

// Installs the hooks; the previous ones are answered.
PanelHooks SetPanelHooks(const PanelHooks& hooks);

void OpenPanel(Panel panel);
void CloseAllPanels();
void ShowConfiguration();

// At initialisation: the panels the registry asks for (an installed module
// whose user value says so); the zigzag gutter panel never opens here.
void OpenStartupPanels();

} // namespace modulemanager::modules

#pragma GCC visibility pop
