// The display switch and its exchange with setupdesk's project pane, and
// the reload of the configuration.
#include "attrpalette/palette/propertydlg.h"

#include "modulekit/lispcalls.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

namespace {

// On at start; the reload when the palette is made turns it off.
bool g_bOZMAttrShow = true;

// Tells setupdesk's check box (its answer is not looked at; without
// setupdesk the call fails and nothing else happens).
void TellProjectPane(bool on) {
    modulekit::RbChain call(on ? acutBuildList(RTSTR, modulekit::kLispSetDtCxCheck, RTSHORT, 1, RTNONE)
                               : acutBuildList(RTSTR, modulekit::kLispSetDtCxCheck, RTNONE));
    resbuf* answer = nullptr;
    acedInvoke(call.get(), &answer);
    modulekit::RbChain released(answer);
}

} // namespace

bool OZMIsAttrShow() {
    return g_bOZMAttrShow;
}

void OZMDisplayOn() {
    g_bOZMAttrShow = true;
    TellProjectPane(true);
}

void OZMDisplayOff() {
    g_bOZMAttrShow = false;
    TellProjectPane(false);
}

void OZMReload() {
    COZMPropertyDlg* palette = OZMPropertyDlg();
    if (palette == nullptr) return;
    OZMLoadConfig(OZMConfigFile(), palette->m_config);
    g_bOZMAttrShow = false;
}
