// What the frame calls in the later parts of the road library (stake
// labelling settings and the message palette), with their
// signatures, until those parts are built: each answers as "nothing there"
// (an empty text, no palette) and changes nothing. The part that builds the
// real one removes its stand-in from here and from standins.cpp.
#pragma once

#include "mfc/cstring.h"

class CAdUiPaletteSet;

// The stake labelling settings of the settings file.
class CStakeDimBaseSet {
public:
    void GetSet();
    // The stake formatted as dimension text; empty until labelling exists.
    CString StakeToDimStr(double stake, const double* second, const CString& text1,
                          const CString& text2) const;
};

// The message palette set, created when asked; null while there is none.
CAdUiPaletteSet* GetMessagePaletteSet(bool create);
// Destroys the palette set and frees the messages kept (at unload).
void DestroyMessagePaletteSet();

class RDMsgWnd {
public:
    static void ShowMsgWnd(bool show);
};
