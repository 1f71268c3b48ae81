// What the frame calls in the later parts of the road library (the message
// palette), with their signatures, until those parts are built: each answers as "nothing there"
// (an empty text, no palette) and changes nothing. The part that builds the
// real one removes its stand-in from here and from standins.cpp.
#pragma once

#include "mfc/cstring.h"

class CAdUiPaletteSet;

// The message palette set, created when asked; null while there is none.
CAdUiPaletteSet* GetMessagePaletteSet(bool create);
// Destroys the palette set and frees the messages kept (at unload).
void DestroyMessagePaletteSet();
