/*
 * Supplies no palette set, yet still frees the messages kept.
 */
#include "standins.h"

#include "roadcore/update/messages.h"

CAdUiPaletteSet* GetMessagePaletteSet(bool) {
    return nullptr;
}

void DestroyMessagePaletteSet() {
    FreeMessageData();
}
