// The exported functions over the palette's operations.
#include "exports.h"

#include "attrpalette/palette/propertydlg.h"

extern "C" {

void OZMAttrShowOn() {
    OZMDisplayOn();
}

void OZMAttrShowOff() {
    OZMDisplayOff();
}

void OZMATTRReload() {
    OZMReload();
}

// A null pointer only asks whether there is a palette; without one the caller's variable keeps its
// value, so the result must be looked at before the delay is used.
bool GetOZMAttrDelayTime(int* delay) {
    COZMPropertyDlg* palette = OZMPropertyDlg();
    if (palette == nullptr) return false;
    if (delay != nullptr) *delay = palette->m_nDelay;
    return true;
}

void SetOZMAttrDelayTime(int delay) {
    if (COZMPropertyDlg* palette = OZMPropertyDlg()) palette->m_nDelay = delay;
}

} // extern "C"
