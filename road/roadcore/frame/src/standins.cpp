#include "standins.h"

CAdUiPaletteSet* GetMessagePaletteSet(bool) {
    return nullptr;
}

void DestroyMessagePaletteSet() {}

void RDMsgWnd::ShowMsgWnd(bool) {}
